/*
 * Dialog for one period parking sheet: it lists the sheet's registrations in a grid and lets the
 * user add, edit, delete, summarise, print and export them. The sheet number comes in through init
 * or is typed and looked up by salir_numero; both lead to cargar, which reads the lines and locks
 * the number box. After a successful add, edit or delete cargar runs again, so the grid shows a
 * fresh read and not a local copy. The number box, the grid's cursor and retorno are the shared
 * state, and retorno tells the caller whether its list needs reading again.
 */
#include "parking/frm_new_registro_cochera_periodo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "parking/cochera.h"
#include "parking/frm_cochera.h"
#include "parking/frm_new_registro_cochera.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

frm_new_registro_cochera_periodo::frm_new_registro_cochera_periodo(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Registro de Ingresos en Cochera"));
    txtnumplantilla = members::con_nombre(new ui::txt(this), "txtnumplantilla");
    txtnumplantilla->setMaxLength(8);
    btnagregar = members::con_nombre(new ui::btn(QStringLiteral("Agregar Item"), this), "btnagregar");
    grddetalle = members::con_nombre(new ui::grddatos(this), "grddetalle");
    btneliminar = members::con_nombre(new ui::btn(QStringLiteral("Eliminar Registro"), this), "btneliminar");
    btnresumen = boton_icono(this, "btnresumen", QStringLiteral("Resumen de Ingreso"), QStyle::SP_FileDialogInfoView);
    btnimprimir = boton_icono(this, "btnimprimir", QStringLiteral("Imprimir Reporte"), QStyle::SP_DialogSaveButton);
    btnexportar = boton_icono(this, "btnexportar", QStringLiteral("Exportar a Excel"), QStyle::SP_FileDialogDetailedView);
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(txtnumplantilla, &ui::txt::perdio_foco, this, &frm_new_registro_cochera_periodo::salir_numero);
    connect(btnagregar, &QPushButton::clicked, this, &frm_new_registro_cochera_periodo::agregar_item);
    connect(grddetalle, &QAbstractItemView::doubleClicked, this, &frm_new_registro_cochera_periodo::editar_linea);
    connect(btneliminar, &QPushButton::clicked, this, &frm_new_registro_cochera_periodo::eliminar_linea);
    // The number goes in as a lambda, so it is read from the box when asked for and not once here,
    // while the box is still empty.
    conectar_resumen_e_impresion(this, btnresumen, btnimprimir, [this] { return numero(); });
    connect(btnexportar, &QPushButton::clicked, this, &frm_new_registro_cochera_periodo::exportar);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* datos = new QHBoxLayout;
    datos->addWidget(new ui::etiqueta(QStringLiteral("Num. Plantilla"), this));
    datos->addWidget(txtnumplantilla);
    datos->addWidget(btnagregar);
    datos->addStretch();
    for (QPushButton* b : {static_cast<QPushButton*>(btnresumen), static_cast<QPushButton*>(btnimprimir),
                           static_cast<QPushButton*>(btnexportar)})
        datos->addWidget(b);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btneliminar);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(datos);
    v->addWidget(grddetalle, 1);
    v->addLayout(pie);
    resize(900, 500);
}

// A missing or empty first argument means a new sheet: the number box stays open and the grid
// unfilled. The "X" has to be set after cargar, which puts the sheet number in retorno; a later
// cargar replaces the "X" again. A failed cargar does not change the result, which is true either
// way.
bool frm_new_registro_cochera_periodo::init(const ui::Argumentos& args) {
    const QString n = args.empty() ? QString() : rellenar(args[0].texto(), 8);
    if (!n.isEmpty()) cargar(n);
    // A sheet only opened and closed does not make the list read itself again.
    retorno = Valor(QStringLiteral("X"));
    return true;
}

// Looks a typed number up and loads the sheet only if it already has registrations. A count of 0
// leaves the box enabled and the number in place, ready for agregar_item to store the first line.
void frm_new_registro_cochera_periodo::salir_numero() {
    // Once cargar has locked the box the sheet is on screen, so there is nothing to look up.
    if (!txtnumplantilla->isEnabled()) return;
    const QString n = rellenar(txtnumplantilla->text(), 8);
    if (n.isEmpty()) return;
    txtnumplantilla->setText(n);
    const auto c = Cochera().contar_registros_x_plantilla(n);
    if (!c || c->vacio()) return;
    const auto items = zv::Decimal::desde_texto(c->valor(0, QStringLiteral("items")).texto().trimmed());
    if (items && *items > zv::Decimal()) cargar(n);
}

// Reads the sheet and fills the grid. A failed query returns false before anything is touched, so
// the number box, the grid and retorno keep their earlier state.
bool frm_new_registro_cochera_periodo::cargar(const QString& n) {
    const auto c = Cochera().registros_x_plantilla(n);
    if (!c) return false;
    txtnumplantilla->setText(n);
    txtnumplantilla->setEnabled(false);
    grddetalle->set_cursor(c->proyectar({QStringLiteral("fecha"), QStringLiteral("placa"), QStringLiteral("tipo"),
                                         QStringLiteral("color"), QStringLiteral("chofer"), QStringLiteral("turno"),
                                         QStringLiteral("fpago"), QStringLiteral("importe"), QStringLiteral("id_tipo"),
                                         QStringLiteral("id_comprobante"), QStringLiteral("id_registro")}));
    grddetalle->set_encabezados({QStringLiteral("Fecha"), QStringLiteral("Placa"), QStringLiteral("Tipo de Vehiculo"),
                                 QStringLiteral("Color de Vehiculo"), QStringLiteral("Propietario | Chofer"),
                                 QStringLiteral("Tur."), QStringLiteral("Forma Pago"), QStringLiteral("Monto")});
    // The projection has 11 columns and 8 headings: columns 0 to 7 are shown, and 8 to 10
    // (id_tipo, id_comprobante, id_registro) stay in the cursor but out of sight. A new visible
    // column must go before them and moves this 8 and the 7 below.
    for (int col = 8; col < grddetalle->cursor().num_columnas(); ++col) grddetalle->setColumnHidden(col, true);
    grddetalle->modelo().set_decimales(7, 2);
    grddetalle->set_fila_actual(0);
    // From here on the caller gets the number instead of "X", and can reselect this sheet in its
    // list.
    retorno = Valor(n);
    return true;
}

// Asks for the vehicle in a dialog, stores it as a line of this sheet and reloads. An "X" or false
// result from the dialog ends it with nothing stored.
void frm_new_registro_cochera_periodo::agregar_item() {
    const QString n = rellenar(numero(), 8);
    if (n.isEmpty()) return;
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_addvehicplant"), {}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    entidades::aaaentidadesaaa reg(QStringLiteral("proc_registro_cochera"));
    aplicar_campos(reg, partir_campos_linea(r.texto()));
    const QString id = procedimientos::sistema().generar_indice(QStringLiteral("PRC01"));
    if (id.isEmpty()) return;
    // The sheet's own fields are set after the dialog's, so they win if both carry the same name.
    reg.set(QStringLiteral("id_registro"), Valor(id));
    reg.set(QStringLiteral("numplantilla"), Valor(n));
    reg.set(QStringLiteral("responsable"), Valor(QStringLiteral("XXXXXXXX")));
    // Ten zeros mean that no voucher has billed the line yet.
    reg.set(QStringLiteral("id_comprobante"), Valor(QStringLiteral("0000000000")));
    // The sheet list picks the dialog by this letter: "P" brings the user back here, "D" opens the
    // daily one.
    reg.set(QStringLiteral("tipo"), Valor(QStringLiteral("P")));
    if (Cochera().registro_cochera_insertar(reg) > 0) cargar(n);
}

void frm_new_registro_cochera_periodo::editar_linea() {
    const int f = grddetalle->fila_actual();
    if (f < 0 || grddetalle->cursor().vacio()) return;
    // The line's own date, which the dialog keeps.
    if (editar_registro(grddetalle->cursor(), f, grddetalle->cursor().valor(f, QStringLiteral("fecha")).fecha(), this))
        cargar(rellenar(numero(), 8));
}

// The reload happens only when eliminar_registro reports true; otherwise the grid stays as it is.
void frm_new_registro_cochera_periodo::eliminar_linea() {
    if (eliminar_registro(grddetalle->cursor(), grddetalle->fila_actual())) cargar(rellenar(numero(), 8));
}

void frm_new_registro_cochera_periodo::exportar() {
    // A period sheet has neither a date nor an attendant: C6 and C8 stay empty, and so do the line dates.
    exportar_plantilla(numero(), std::nullopt, QString(), grddetalle->cursor());
}

}  // namespace parking
