/*
 * Maintains the vehicle types and their night and day tariffs with a list and an edit dialog over
 * Cochera. The list opens the dialog by its registered name, passing an id to edit or an empty
 * value to add, and the dialog answers through retorno: X when cancelled, or the id of the saved
 * type. On an id the list queries again and moves to that row. A new type gets its id from the
 * index generator only when it is saved, after the checks have passed.
 */
#include "parking/frm_tvehiculo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "parking/cochera.h"
#include "parking/frm_cochera.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace parking {

using datos::Cochera;
using zv::Valor;

// ---------------------------------------------------------------- list

frm_tvehiculo_listado::frm_tvehiculo_listado(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    setWindowTitle(QStringLiteral("Listado de Tipo de Vehiculos"));
    grdtipos = members::con_nombre(new ui::grddatos(this), "grdtipos");
    btnnuevo = members::con_nombre(new ui::btnnuevo(this), "btnnuevo");
    btneditar = members::con_nombre(new ui::btneditar(this), "btneditar");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(btnnuevo, &QPushButton::clicked, this, [this] { abrir(QString()); });
    connect(btneditar, &QPushButton::clicked, this, [this] {
        // Without a current row the id goes out empty, so the edit button then opens the dialog
        // for a new type.
        const int f = grdtipos->fila_actual();
        const bool hay = f >= 0 && !grdtipos->cursor().vacio();
        abrir(hay ? grdtipos->cursor().valor(f, QStringLiteral("id_tipo")).texto().trimmed() : QString());
    });
    // A double click presses the edit button, so both paths share one handler.
    connect(grdtipos, &QAbstractItemView::doubleClicked, btneditar, &QPushButton::click);
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* pie = new QHBoxLayout;
    pie->addWidget(btnnuevo);
    pie->addWidget(btneditar);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdtipos, 1);
    v->addLayout(pie);
    resize(560, 380);
}

bool frm_tvehiculo_listado::init(const ui::Argumentos&) {
    actualizar();
    return true;
}

void frm_tvehiculo_listado::actualizar() {
    const auto c = Cochera().tipo_vehiculo_listado();
    // The grid's headers go by position, so the cursor is cut to these four columns in this order;
    // a failed query gives an empty grid.
    zv::Cursor filas = c ? c->proyectar({QStringLiteral("id_tipo"), QStringLiteral("descripcion"), QStringLiteral("tarif_noct"),
                                         QStringLiteral("tarif_diur")})
                         : zv::Cursor();
    grdtipos->set_cursor(std::move(filas));
    grdtipos->set_encabezados({QStringLiteral("Id."), QStringLiteral("Descripción"), QStringLiteral("Tarifa Nocturna"),
                               QStringLiteral("Tarifa Diurna")});
    // Formats the two tariffs only when the projected columns are there, which a failed query does
    // not provide.
    if (grdtipos->cursor().num_columnas() == 4) {
        grdtipos->modelo().set_decimales(2, 2);
        grdtipos->modelo().set_decimales(3, 2);
    }
    grdtipos->set_fila_actual(0);
}

void frm_tvehiculo_listado::abrir(const QString& id_tipo) {
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_tvehiculo_datos"),
                                       {id_tipo.isEmpty() ? Valor() : Valor(id_tipo)}, this);
    // Both X and a false value mean nothing was saved, so the grid is left untouched.
    if (ui::es_x(r) || ui::es_falso(r)) return;
    // This puts the grid back on row 0, so the saved id is looked up after it; an id that is not
    // found leaves the first row current.
    actualizar();
    const int f = grdtipos->cursor().localizar(QStringLiteral("id_tipo"), r);
    if (f >= 0) grdtipos->set_fila_actual(f);
}

// ---------------------------------------------------------------- edit

frm_tvehiculo_datos::frm_tvehiculo_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtid_tipo = members::con_nombre(new ui::txt(this), "txtid_tipo");
    // The id is not typed: it comes from the stored record or from grabar.
    txtid_tipo->setEnabled(false);
    txtdescripcion = members::con_nombre(new ui::txt(this), "txtdescripcion");
    txtdescripcion->setMaxLength(60);
    txttarif_noct = members::con_nombre(new ui::txtnumdec(2, this), "txttarif_noct");
    txttarif_diur = members::con_nombre(new ui::txtnumdec(2, this), "txttarif_diur");
    // A typed sign stays, so that a negative tariff is refused rather than silently turned positive.
    txttarif_noct->set_con_signo(true);
    txttarif_diur->set_con_signo(true);
    btngrabar = members::con_nombre(new ui::btngrabar(this), "btngrabar");
    btncancelar = members::con_nombre(new ui::btncancelar(this), "btncancelar");

    connect(btngrabar, &QPushButton::clicked, this, &frm_tvehiculo_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });

    campos_y_botones(this,
                     {{"Id. Tipo", txtid_tipo},
                      {"Descripción", txtdescripcion},
                      {"Tarif. Nocturna", txttarif_noct},
                      {"Tarif. Diurna", txttarif_diur}},
                     {btngrabar, btncancelar});
    resize(420, 200);
}

bool frm_tvehiculo_datos::init(const ui::Argumentos& args) {
    // Stays X unless grabar succeeds, so every other way out reads as cancelled.
    retorno = Valor(QStringLiteral("X"));
    const QString id = args.empty() ? QString() : args[0].texto().trimmed();
    accion = QStringLiteral("N");
    setWindowTitle(QStringLiteral("Registro de Tipo de Vehiculo"));
    // Zero is the starting value for a new type; on an edit the stored tariffs replace it below.
    txttarif_noct->set_valor(zv::Decimal());
    txttarif_diur->set_valor(zv::Decimal());
    if (id.isEmpty()) return true;
    const auto c = Cochera().tipo_vehiculo_obtener_x_id(id);
    if (!c) return false;
    if (!c->vacio()) {
        txtid_tipo->setText(c->valor(0, QStringLiteral("id_tipo")).texto().trimmed());
        txtdescripcion->setText(c->valor(0, QStringLiteral("descripcion")).texto().trimmed());
        txttarif_noct->set_valor(c->valor(0, QStringLiteral("tarif_noct")).numero());
        txttarif_diur->set_valor(c->valor(0, QStringLiteral("tarif_diur")).numero());
    }
    accion = QStringLiteral("E");
    setWindowTitle(QStringLiteral("Edición de Tipo de Vehiculo"));
    return true;
}

void frm_tvehiculo_datos::grabar() {
    if (falta(txtdescripcion->text().trimmed().isEmpty(), txtdescripcion, QStringLiteral("Ingrese Descripción"))) return;
    // Only the night tariff must be nonzero; a day tariff of 0.00 is accepted. A night value of
    // -5.00 passes this test and is caught by the loop below.
    if (falta(txttarif_noct->valor().es_cero(), txttarif_noct, QStringLiteral("Debe de ingresar un monto de tarifa nocturna")))
        return;
    for (ui::txtnumdec* t : {txttarif_noct, txttarif_diur})
        if (falta(t->valor() < zv::Decimal(), t, QStringLiteral("La tarifa no puede ser menor a 0.00"))) return;
    // Only a new type draws an id, and without one nothing is written.
    if (accion != QLatin1String("E")) {
        // Drawn at every attempt: an id drawn for a failed save is not used again.
        const QString id = procedimientos::sistema().generar_indice(QStringLiteral("PRC02"));
        if (id.isEmpty()) return;
        txtid_tipo->setText(id);
    }
    entidades::aaaentidadesaaa reg(QStringLiteral("proc_tipovehiculos"));
    reg.set(QStringLiteral("id_tipo"), Valor(txtid_tipo->text().trimmed()));
    reg.set(QStringLiteral("descripcion"), Valor(txtdescripcion->text().trimmed()));
    reg.set(QStringLiteral("tarif_noct"), Valor(txttarif_noct->valor()));
    reg.set(QStringLiteral("tarif_diur"), Valor(txttarif_diur->valor()));
    // Set to 1 on edits too, not just on inserts.
    reg.set(QStringLiteral("estado"), Valor(zv::Decimal(1)));
    const Cochera cochera;
    const int r = accion == QLatin1String("E") ? cochera.tipo_vehiculo_modificar(reg) : cochera.tipo_vehiculo_insertar(reg);
    // On failure the dialog stays open with the typed data and retorno still X.
    if (r <= 0) return;
    zv::mensajes().aviso(QStringLiteral("Registro Grabado | Actualizado"));
    // The list uses this id to find the row again.
    retorno = Valor(txtid_tipo->text().trimmed());
    cerrar();
}

}  // namespace parking
