/*
 * Registers vehicles and finds them by type, with a data dialog, a search dialog and a shared
 * routine that fills a combo with the vehicle types. The data dialog works in one of two modes
 * held in accion, N to insert and E to update, and typing a plate that already exists switches it
 * from the first to the second. It answers with the plate or X. The search dialog opens it by name
 * and, depending on mantenimiento_, either hands a new plate to its own caller or stays open and
 * refreshes the grid.
 */
#include "parking/frm_vehiculos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/frm_puestos.h"
#include "parking/coch.h"
#include "parking/frm_cochera.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"

namespace parking {

using datos::Coch;
using zv::Valor;

// Shows the description and keeps id_tipo as the value. The combo is cleared before the query, so
// a failure returns false with an empty list, not with old entries.
bool llenar_tipos_vehiculo(ui::cmb* c) {
    c->limpiar();
    const auto t = Coch().tvehic_listado();
    if (!t) return false;
    for (int f = 0; f < t->num_filas(); ++f)
        c->agregar(t->valor(f, QStringLiteral("descripcion")).texto().trimmed(),
                   t->valor(f, QStringLiteral("id_tipo")).texto().trimmed());
    c->setCurrentIndex(-1);
    return true;
}

// ---------------------------------------------------------------- vehicle

frm_vehiculo_datos::frm_vehiculo_datos(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    set_sin_cierre(true);
    txtplaca = members::con_nombre(new ui::txt(this), "txtplaca");
    txtplaca->setMaxLength(6);
    cmbtipo = members::con_nombre(new ui::cmb(this), "cmbtipo");
    txtcolor = members::con_nombre(new ui::txt(this), "txtcolor");
    txtcolor->setMaxLength(30);
    txtchofer = members::con_nombre(new ui::txt(this), "txtchofer");
    txtchofer->setMaxLength(120);
    optfpago = members::con_nombre(new ui::opts(this, Qt::Horizontal), "optfpago");
    optfpago->agregar_opcion(QStringLiteral("Contado"));
    optfpago->agregar_opcion(QStringLiteral("Crédito"));
    btngrabar = members::con_nombre(new ui::btngrabar(this), "btngrabar");
    btncancelar = members::con_nombre(new ui::btncancelar(this), "btncancelar");

    connect(txtplaca, &ui::txt::perdio_foco, this, &frm_vehiculo_datos::salir_placa);
    connect(btngrabar, &QPushButton::clicked, this, &frm_vehiculo_datos::grabar);
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        retorno = Valor(QStringLiteral("X"));
        cerrar();
    });

    auto* g = new QGridLayout;
    g->addWidget(new ui::etiqueta(QStringLiteral("Placa"), this), 0, 0);
    g->addWidget(txtplaca, 0, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Vehiculo"), this), 1, 0);
    g->addWidget(cmbtipo, 1, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Color de Vehiculo"), this), 2, 0);
    g->addWidget(txtcolor, 2, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Chofer | Propietario del Vehiculo "), this), 3, 0);
    g->addWidget(txtchofer, 3, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Forma de Pago Predeterminado"), this), 4, 0);
    g->addWidget(optfpago, 4, 1);
    g->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btngrabar);
    pie->addWidget(btncancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(pie);
    resize(520, 240);
}

bool frm_vehiculo_datos::init(const ui::Argumentos& args) {
    retorno = Valor(QStringLiteral("X"));
    llenar_tipos_vehiculo(cmbtipo);
    // The plate is padded to six here, in salir_placa and in grabar, so lookup and save use the
    // same key.
    const QString placa = args.empty() ? QString() : rellenar(args[0].texto(), 6);
    if (placa.isEmpty()) {
        setWindowTitle(QStringLiteral("Registro de Nuevo Vehiculo"));
        accion = QStringLiteral("N");
        oreg = entidades::aaaentidadesaaa(QStringLiteral("chc_vehiculos"));
        oreg.set(QStringLiteral("estado"), Valor(zv::Decimal(1)));
        txtplaca->setFocus();
        return true;
    }
    cargar(placa);
    return true;
}

// Looks the typed plate up and, on exactly one match, loads it over whatever the form holds. An
// unknown plate stays editable and the form remains in insert mode.
void frm_vehiculo_datos::salir_placa() {
    // A disabled box means cargar has already fixed the plate, so there is nothing left to look
    // up.
    if (!txtplaca->isEnabled()) return;
    const QString placa = rellenar(txtplaca->text(), 6);
    if (placa.isEmpty()) return;
    txtplaca->setText(placa);
    const auto c = Coch().vehic_obtener_x_id(placa);
    if (c && c->num_filas() == 1) cargar(placa);
}

// Called from init with the argument's plate and from salir_placa with a typed one. Both outcomes
// lock the plate box, since the plate is the record's key; without a valid record the form becomes
// an insert for that plate.
void frm_vehiculo_datos::cargar(const QString& placa) {
    const auto r = Coch().registro_a_objeto(QStringLiteral("chc_vehiculos"), placa);
    txtplaca->setText(placa);
    txtplaca->setEnabled(false);
    if (!r || !r->valido()) {
        setWindowTitle(QStringLiteral("Nuevo registro de vehiculo"));
        accion = QStringLiteral("N");
        oreg = entidades::aaaentidadesaaa(QStringLiteral("chc_vehiculos"));
        oreg.set(QStringLiteral("estado"), Valor(zv::Decimal(1)));
        return;
    }
    oreg = *r;
    setWindowTitle(QStringLiteral("Editar registro de vehiculo"));
    accion = QStringLiteral("E");
    cmbtipo->set_value(r->get(QStringLiteral("tipo")).texto().trimmed());
    txtcolor->setText(r->get(QStringLiteral("color")).texto().trimmed());
    txtchofer->setText(r->get(QStringLiteral("chofer")).texto().trimmed());
    const QString fpago = r->get(QStringLiteral("fpago")).texto().trimmed();
    // CT maps to option 1 and CR to option 2, and grabar maps them back. A record with another
    // code shows no choice, so it cannot be saved until one is picked.
    optfpago->set_value(fpago == QLatin1String("CT") ? 1 : fpago == QLatin1String("CR") ? 2 : 0);
}

// Checks run from top to bottom of the form and stop at the first gap. The record is then built
// anew from the boxes, not from oreg, and accion decides between update and insert.
void frm_vehiculo_datos::grabar() {
    const QString placa = rellenar(txtplaca->text(), 6);
    if (falta(placa.isEmpty(), txtplaca, QStringLiteral("Ingrese Placa del Vehiculo"))) return;
    if (falta(cmbtipo->value().isEmpty(), cmbtipo, QStringLiteral("Seleccione Vehiculo"))) return;
    if (falta(txtcolor->text().trimmed().isEmpty(), txtcolor, QStringLiteral("Ingrese color de vehiculo"))) return;
    if (falta(txtchofer->text().trimmed().isEmpty(), txtchofer, QStringLiteral("Ingrese Chofer | Propietario vehiculo")))
        return;
    // Without a payment form the vehicle's lines would carry none, and no voucher offers them.
    if (falta(optfpago->value() == 0, optfpago, QStringLiteral("Seleccione la Forma de Pago Predeterminado")))
        return;
    entidades::aaaentidadesaaa reg(QStringLiteral("chc_vehiculos"));
    reg.set(QStringLiteral("placa"), Valor(placa));
    reg.set(QStringLiteral("tipo"), Valor(cmbtipo->value()));
    reg.set(QStringLiteral("color"), Valor(txtcolor->text().trimmed()));
    reg.set(QStringLiteral("chofer"), Valor(txtchofer->text().trimmed()));
    reg.set(QStringLiteral("fpago"), Valor(optfpago->value() == 1 ? QStringLiteral("CT") : QStringLiteral("CR")));
    reg.set(QStringLiteral("estado"), Valor(zv::Decimal(1)));
    const Coch coch;
    const int r = accion == QLatin1String("E") ? coch.vehic_modificar(reg) : coch.vehic_insertar(reg);
    if (r <= 0) return;
    retorno = Valor(placa);
    cerrar();
}

// ---------------------------------------------------------------- search

frm_buscar_vehiculo::frm_buscar_vehiculo(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Buscar Vehiculo Registrado"));
    cmbtipo = members::con_nombre(new ui::cmb(this), "cmbtipo");
    grdvehiculos = members::con_nombre(new ui::grddatos(this), "grdvehiculos");
    btnagregar = members::con_nombre(new ui::btn(QStringLiteral("Agregar Vehiculo"), this), "btnagregar");
    btnseleccionar = members::con_nombre(new ui::btn(QStringLiteral("Seleccionar  Vehiculo"), this), "btnseleccionar");
    btneditar = members::con_nombre(new ui::btn(QStringLiteral("Editar Vehiculo"), this), "btneditar");
    auto* salir = members::con_nombre(new ui::btncancelar(this), "btnsalir");
    salir->setText(QStringLiteral("&Salir"));

    connect(cmbtipo, &ui::cmb::click, this, [this] { mostrar_vehiculos(); });
    connect(btnseleccionar, &QPushButton::clicked, this, [this] {
        const QString placa = placa_actual();
        if (placa.isEmpty()) return;
        retorno = Valor(placa);
        cerrar();
    });
    connect(btnagregar, &QPushButton::clicked, this, [this] {
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_vehiculo_datos"), {}, this);
        if (ui::es_x(r) || ui::es_falso(r)) return;
        // Outside maintenance the caller wants a single vehicle, so the one just added is returned
        // as if it had been selected.
        if (!mantenimiento_) {
            retorno = r;
            cerrar();
            return;
        }
        llenar_tipos(cmbtipo->value());
        // The grid follows the type chosen in the combo. If the new vehicle has another type, its
        // plate is not among the rows and the first row becomes current.
        mostrar_vehiculos(r.texto().trimmed());
    });
    connect(btneditar, &QPushButton::clicked, this, [this] {
        const QString placa = placa_actual();
        if (placa.isEmpty()) return;
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_vehiculo_datos"), {Valor(placa)}, this);
        if (ui::es_x(r) || ui::es_falso(r)) return;
        llenar_tipos(cmbtipo->value());
        mostrar_vehiculos(r.texto().trimmed());
        // An edit is not a selection: the dialog stays open and leaving it now still returns X.
        retorno = Valor(QStringLiteral("X"));
    });
    connect(salir, &QPushButton::clicked, this, &ui::form_base::cerrar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new ui::etiqueta(QStringLiteral("Tipo de Vehiculo"), this));
    arriba->addWidget(cmbtipo, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnagregar);
    pie->addWidget(btnseleccionar);
    pie->addWidget(btneditar);
    pie->addStretch();
    pie->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdvehiculos, 1);
    v->addLayout(pie);
    resize(620, 400);
}

bool frm_buscar_vehiculo::init(const ui::Argumentos& args) {
    // M as first argument starts maintenance, where the select button is hidden; with no argument
    // the dialog works as a picker.
    mantenimiento_ = !args.empty() && args[0].texto().trimmed() == QLatin1String("M");
    btnseleccionar->setVisible(!mantenimiento_);
    // The types go first, as mostrar_vehiculos filters by the combo's current value.
    llenar_tipos(QString());
    mostrar_vehiculos();
    retorno = Valor(QStringLiteral("X"));
    return true;
}

// Refills the combo and tries to keep elegido. Should that leave no entry selected, the last line
// goes back to the first one; an empty list is left without a selection.
void frm_buscar_vehiculo::llenar_tipos(const QString& elegido) {
    llenar_tipos_vehiculo(cmbtipo);
    if (cmbtipo->count() == 0) return;
    cmbtipo->setCurrentIndex(0);
    if (!elegido.isEmpty()) cmbtipo->set_value(elegido);
    if (cmbtipo->currentIndex() < 0) cmbtipo->setCurrentIndex(0);
}

void frm_buscar_vehiculo::mostrar_vehiculos(const QString& placa) {
    const QString tipo = cmbtipo->value();
    const auto todos = Coch().vehic_listado();
    // The filter by type runs here in memory, over the whole listing. It has to precede proyectar,
    // which drops the tipo column it tests.
    zv::Cursor filas = todos ? todos->filtrar([&](const zv::Cursor& c, int f) {
        return c.valor(f, QStringLiteral("tipo")).texto().trimmed() == tipo;
    })
                             : zv::Cursor();
    grdvehiculos->set_cursor(filas.proyectar({QStringLiteral("placa"), QStringLiteral("color"), QStringLiteral("chofer")}));
    grdvehiculos->set_encabezados({QStringLiteral("Placa"), QStringLiteral("Color"), QStringLiteral("Chofer")});
    const int f = placa.isEmpty() ? 0 : grdvehiculos->cursor().localizar(QStringLiteral("placa"), Valor(placa));
    grdvehiculos->set_fila_actual(f < 0 ? 0 : f);
}

// Gives an empty text when there is no current row or no rows at all; the select and edit handlers
// test for that and do nothing.
QString frm_buscar_vehiculo::placa_actual() const {
    const int f = grdvehiculos->fila_actual();
    return f < 0 || grdvehiculos->cursor().vacio() ? QString()
                                                   : grdvehiculos->cursor().valor(f, QStringLiteral("placa")).texto().trimmed();
}

}  // namespace parking
