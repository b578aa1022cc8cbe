/*
 * Two list screens over the parking sheets: one to create, edit, summarise, bill and print them,
 * the other only to print registered ones. Both build their layout with grilla_y_botones and read
 * the selected row through actual, whose empty string stands for no selection. In the first, the
 * buttons hand the selected number to another screen or program. When a sheet dialog returns a
 * number, abrir_plantilla passes it to actualizar, which reads the list again and puts the cursor
 * back on that sheet.
 */
#include "parking/frm_plantillas_cochera.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "parking/cochera.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

namespace {

// The grid above a row of buttons, "Salir" at the right.
void grilla_y_botones(ui::form_base* pantalla, ui::grddatos* grilla, std::initializer_list<QPushButton*> botones) {
    // The exit button is made here and not by the callers, so both screens get the same name, text
    // and close action. The buttons passed in keep their order at the left, and the stretch pushes
    // this one to the right.
    auto* salir = members::con_nombre(new ui::btncancelar(pantalla), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));
    QObject::connect(salir, &QPushButton::clicked, pantalla, &ui::form_base::cerrar);
    auto* pie = new QHBoxLayout;
    for (QPushButton* b : botones) pie->addWidget(b);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(pantalla);
    v->addWidget(grilla, 1);
    v->addLayout(pie);
}

// Trimmed text of a column in the current row, or an empty string with no row or no data. Callers
// test for empty before they open or print anything.
QString actual(const ui::grddatos* g, const QString& columna) {
    const int f = g->fila_actual();
    return f < 0 || g->cursor().vacio() ? QString() : g->cursor().valor(f, columna).texto().trimmed();
}

}  // namespace

// ---------------------------------------------------------------- sheet list

frm_cochera::frm_cochera(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Listado de Plantilla"));
    grdplantillas = members::con_nombre(new ui::grddatos(this), "grdplantillas");
    btnnueva_diaria = members::con_nombre(new ui::btn(QStringLiteral("Nueva Plantilla Diaria"), this), "btnnueva_diaria");
    btnnueva_periodo = members::con_nombre(new ui::btn(QStringLiteral("Nueva Plantilla Periodo"), this), "btnnueva_periodo");
    btneditar = members::con_nombre(new ui::btn(QStringLiteral("Editar Plantilla"), this), "btneditar");
    btnresumen = members::con_nombre(new ui::btn(QStringLiteral("Resumen"), this), "btnresumen");
    btncomprobante = members::con_nombre(new ui::btn(QStringLiteral("Comprobante"), this), "btncomprobante");
    btnimprimir = members::con_nombre(new ui::btn(QStringLiteral("Imprimir Plantilla"), this), "btnimprimir");

    connect(btnnueva_diaria, &QPushButton::clicked, this,
            [this] { abrir_plantilla(QStringLiteral("frm_new_registro_cochera"), QString()); });
    connect(btnnueva_periodo, &QPushButton::clicked, this,
            [this] { abrir_plantilla(QStringLiteral("frm_new_registro_cochera_periodo"), QString()); });
    // The sheet's tipo chooses the dialog: "D" the daily one, "P" the period one. With no row
    // selected the number is empty and nothing opens.
    connect(btneditar, &QPushButton::clicked, this, [this] {
        const QString n = numero();
        if (n.isEmpty()) return;
        if (tipo() == QLatin1String("D")) abrir_plantilla(QStringLiteral("frm_new_registro_cochera"), n);
        if (tipo() == QLatin1String("P")) abrir_plantilla(QStringLiteral("frm_new_registro_cochera_periodo"), n);
    });
    // A double click goes through the button, so both ways of editing share one path and its
    // checks.
    connect(grdplantillas, &QAbstractItemView::doubleClicked, btneditar, &QPushButton::click);
    connect(btnresumen, &QPushButton::clicked, this, [this] {
        if (!numero().isEmpty()) ui::abrir_pantalla(QStringLiteral("frm_conteo_plantilla"), {Valor(numero())}, this);
    });
    connect(btncomprobante, &QPushButton::clicked, this, [this] {
        if (numero().isEmpty()) return;
        // Only "D" sheets go on to the voucher screen; the others get the notice and stop here.
        if (tipo() != QLatin1String("D")) {
            zv::mensajes().aviso(QStringLiteral("Esta plantilla se procesa por pago diferedio"));
            return;
        }
        ui::abrir_pantalla(QStringLiteral("frm_genera_comprobante_cochera"), {Valor(numero())}, this);
    });
    connect(btnimprimir, &QPushButton::clicked, this, [this] {
        if (!numero().isEmpty()) ui::ejecutar_programa(QStringLiteral("vehiculos_plantilla"), {Valor(numero())});
    });
    grilla_y_botones(this, grdplantillas,
                     {btnnueva_diaria, btnnueva_periodo, btneditar, btnresumen, btncomprobante, btnimprimir});
    resize(820, 460);
}

// Takes no arguments: the list starts at its first row, and a failed query does not stop the
// screen from opening.
bool frm_cochera::init(const ui::Argumentos&) {
    actualizar();
    return true;
}

// Reads the list again and selects the given sheet. A failed query returns early and keeps the
// rows and selection already on screen.
void frm_cochera::actualizar(const QString& numplantilla) {
    const auto c = Cochera().listado_plantillas_registrados();
    if (!c) return;
    grdplantillas->set_cursor(*c);
    grdplantillas->set_encabezados({QStringLiteral("Plantilla"), QStringLiteral("Fecha"), QStringLiteral("Tipo"),
                                    QStringLiteral("# Reg."), QStringLiteral("Responsables")});
    const int f = numplantilla.isEmpty() ? 0 : grdplantillas->cursor().localizar(QStringLiteral("numplantilla"), Valor(numplantilla));
    // localizar gives a negative row when the number is not in the list, so the first row is taken
    // instead. A sheet found at row 4 is selected at 4; a result of -1 becomes 0.
    grdplantillas->set_fila_actual(f < 0 ? 0 : f);
}

QString frm_cochera::numero() const { return actual(grdplantillas, QStringLiteral("numplantilla")); }
QString frm_cochera::tipo() const { return actual(grdplantillas, QStringLiteral("tipo")); }

// Opens a sheet dialog and refreshes the list only when it brings back a number. "X" and false
// both mean that there is nothing to read again; the period dialog, for one, starts with "X" and
// changes it to the number once it loads a sheet. An empty numplantilla is passed on as an empty
// Valor, which asks for a new sheet.
void frm_cochera::abrir_plantilla(const QString& pantalla, const QString& numplantilla) {
    const Valor r = ui::abrir_pantalla(pantalla, {numplantilla.isEmpty() ? Valor() : Valor(numplantilla)}, this);
    if (ui::es_x(r) || ui::es_falso(r)) return;
    actualizar(r.texto().trimmed());
}

// ---------------------------------------------------------------- registered sheets

frm_plantillas_registradas::frm_plantillas_registradas(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Plantillas Cochera"));
    grdplantillas = members::con_nombre(new ui::grddatos(this), "grdplantillas");
    btnimprimir = members::con_nombre(new ui::btn(QStringLiteral("Imprimir"), this), "btnimprimir");
    connect(btnimprimir, &QPushButton::clicked, this, [this] {
        // This query names its number column "plantilla", while the list in frm_cochera calls it
        // "numplantilla"; the two names are not interchangeable in actual.
        const QString n = actual(grdplantillas, QStringLiteral("plantilla"));
        if (!n.isEmpty()) ui::ejecutar_programa(QStringLiteral("vehiculos_plantilla"), {Valor(n)});
    });
    grilla_y_botones(this, grdplantillas, {btnimprimir});
    resize(420, 420);
}

// Fills the grid once, with no later refresh. If the query fails the cursor is left alone, and the
// screen still opens with its headings.
bool frm_plantillas_registradas::init(const ui::Argumentos&) {
    const auto c = Cochera().plantillas_cochera_registradas();
    if (c) grdplantillas->set_cursor(*c);
    grdplantillas->set_encabezados({QStringLiteral("Plantilla"), QStringLiteral("Fecha")});
    grdplantillas->set_fila_actual(0);
    return true;
}

}  // namespace parking
