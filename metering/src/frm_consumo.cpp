/*
 * Two modal dialogs that record one stall's figures for the workstation's current period: a meter
 * reading, electricity or water by the service given at construction, and a table rental. In both,
 * init must come first: it fixes the stall and the period and loads any stored entry with its
 * identifier. registrar then checks the boxes, fills a Lectura or Alquiler and hands it to the
 * shared save routines, where an empty identifier inserts and any other updates. A refused or
 * failed save leaves the dialog open with what was typed.
 */
#include "metering/frm_consumo.h"

#include "formulario.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "metering/operaciones.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace metering {

using zv::Decimal;

// One layout serves both services; servicio_ changes the title here, the query in init and the
// table written in registrar. The previous reading is read-only, since registrar measures the new
// one against it.
frm_consumo_base::frm_consumo_base(Servicio s, QWidget* padre) : ui::form_base(padre), servicio_(s) {
    setModal(true);
    setWindowTitle(s == Servicio::Luz ? QStringLiteral("Registro de Medida en Consumo Electrico")
                                      : QStringLiteral("Registro de Medida en Consumo Agua"));
    auto* anterior = new QGroupBox(QStringLiteral("Medida Anterior"), this);
    txtperiodo_anterior = new ui::txt(anterior);
    txtperiodo_anterior->setObjectName(QStringLiteral("txtperiodo_anterior"));
    txtperiodo_anterior->setReadOnly(true);
    txtmedida_anterior = new ui::txtnumdec(2, anterior);
    txtmedida_anterior->setObjectName(QStringLiteral("txtmedida_anterior"));
    txtmedida_anterior->setReadOnly(true);
    auto* ga = new QGridLayout(anterior);
    ga->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), anterior), 0, 0);
    ga->addWidget(txtperiodo_anterior, 0, 1);
    ga->addWidget(new ui::etiqueta(QStringLiteral("Medida"), anterior), 1, 0);
    ga->addWidget(txtmedida_anterior, 1, 1);
    auto* actual = new QGroupBox(QStringLiteral("Medida Actual"), this);
    txtperiodo_actual = new ui::txt(actual);
    txtperiodo_actual->setObjectName(QStringLiteral("txtperiodo_actual"));
    txtperiodo_actual->setReadOnly(true);
    txtmedida = new ui::txtnumdec(2, actual);
    txtmedida->setObjectName(QStringLiteral("txtmedida"));
    auto* gc = new QGridLayout(actual);
    gc->addWidget(new ui::etiqueta(QStringLiteral("Periodo"), actual), 0, 0);
    gc->addWidget(txtperiodo_actual, 0, 1);
    gc->addWidget(new ui::etiqueta(QStringLiteral("Medida"), actual), 1, 0);
    gc->addWidget(txtmedida, 1, 1);
    btnregistrar = new ui::btn(QStringLiteral("&Registrar Consumo"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_consumo_base::registrar);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(anterior);
    v->addWidget(actual);
    v->addLayout(botones);
    resize(420, 260);
}

bool frm_consumo_base::init(const ui::Argumentos& args) {
    id_puesto_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_puesto_.isEmpty()) return false;
    // Held for the life of the dialog, so the save goes to the period the boxes were loaded for
    // even if the month turns while it is open.
    periodo_ = periodo_actual();
    const datos::Operaciones o;
    const auto c = servicio_ == Servicio::Luz ? o.registro_medida_luz(id_puesto_, periodo_)
                                              : o.registro_medida_agua(id_puesto_, periodo_);
    // Without a row the dialog still opens for entry, and id_medactual_ is left unset, so
    // registrar inserts a first reading.
    if (!c || c->vacio()) {
        txtperiodo_anterior->setText(QStringLiteral("SIN MEDIDA"));
        return true;
    }
    const zv::Valor& per_ant = c->valor(0, QStringLiteral("nomper_anterior"));
    txtperiodo_anterior->setText(per_ant.es_nulo() ? QStringLiteral("SIN MEDIDA") : per_ant.texto().trimmed());
    txtmedida_anterior->set_valor(c->valor(0, QStringLiteral("med_anterior")).numero());
    txtperiodo_actual->setText(c->valor(0, QStringLiteral("nomper_actual")).texto().trimmed());
    txtmedida->set_valor(c->valor(0, QStringLiteral("medida")).numero());
    // Empty when the period has no reading yet; this alone decides between insert and update.
    id_medactual_ = c->valor(0, QStringLiteral("id_medactual")).texto().trimmed();
    // A billed reading can be looked at but not saved: the server would refuse the write, so both
    // the box and the button are locked.
    const bool facturado = c->valor(0, QStringLiteral("facturado")).texto().trimmed() == QLatin1String("1");
    txtmedida->setEnabled(!facturado);
    btnregistrar->setEnabled(!facturado);
    return true;
}

void frm_consumo_base::registrar() {
    auto& msg = zv::mensajes();
    const Decimal medida = txtmedida->valor();
    const Decimal anterior = txtmedida_anterior->valor();
    // Zero counts as "nothing entered", so a reading of 0 cannot be saved here, even over a
    // previous reading of 0.
    if (medida.es_cero()) {
        msg.aviso(QStringLiteral("Debe de ingresar un valor de medida"));
        txtmedida->setFocus();
        return;
    }
    // An equal reading passes as zero consumption: with 120 before, 120 is accepted and 119
    // refused. The entry never sets cambio_medidor, so a lower reading has no way through this
    // dialog.
    if (medida < anterior) {
        msg.aviso(QStringLiteral("La medida ingresada no puede ser menor a la anterior"));
        txtmedida->setFocus();
        return;
    }
    // The amount goes unrounded: a tariff of 0.12345678 over 10 units gives 1.2345678, not
    // 1.234568. An update keeps the stored date, user, meter change and link, so the date set
    // below matters for a new record only.
    Variante v;
    v.redondea = false;
    v.carga_guardado = true;
    v.conserva_guardado = true;
    Lectura l;
    l.id_registro = id_medactual_;
    l.id_puesto = id_puesto_;
    l.id_periodo = periodo_;
    l.anterior = anterior;
    l.medida = medida;
    l.fecha = zv::ahora_estacion().date();
    if (grabar_lectura(servicio_, l, v).resultado <= 0) return;
    msg.aviso(QStringLiteral("Registro Grabado"));
    cerrar();
}

// ---------------------------------------------------------------- frm_alquiler_mesas

frm_alquiler_mesas::frm_alquiler_mesas(QWidget* padre) : ui::form_base(padre) {
    setModal(true);
    setWindowTitle(QStringLiteral("Registro Alquiler Mesas"));
    spndias = new ui::cont(this);
    spndias->setObjectName(QStringLiteral("spnnumdias"));
    spnmesas = new ui::cont(this);
    spnmesas->setObjectName(QStringLiteral("spnnummesas"));
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_alquiler_mesas::registrar);
    // Rows appear in call order; terminar installs the layout on the dialog, so it closes the
    // chain.
    Formulario(this).fila(QStringLiteral("Numero de Días"), spndias).fila(QStringLiteral("Numero de Mesas"), spnmesas)
        .terminar(btnregistrar);
    resize(320, 150);
}

bool frm_alquiler_mesas::init(const ui::Argumentos& args) {
    id_puesto_ = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_puesto_.isEmpty()) return false;
    periodo_ = periodo_actual();
    const datos::Operaciones o;
    const auto c = o.registro_alquiler_mesas(id_puesto_, periodo_);
    // With no stored rental the identifier stays empty and registrar inserts one.
    if (c && !c->vacio()) {
        id_registro_ = c->valor(0, QStringLiteral("id_registro")).texto().trimmed();
        spndias->setValue(static_cast<int>(c->valor(0, QStringLiteral("numdias")).entero()));
        spnmesas->setValue(static_cast<int>(c->valor(0, QStringLiteral("num_mesas")).entero()));
    }
    return true;
}

void frm_alquiler_mesas::registrar() {
    auto& msg = zv::mensajes();
    // Days and tables both multiply the tariff, so a zero in either would make the amount zero; 2
    // tables for 15 days are charged as 30 units.
    if (spndias->value() == 0) {
        msg.aviso(QStringLiteral("Ingrese Numero de Días"));
        spndias->setFocus();
        return;
    }
    if (spnmesas->value() == 0) {
        msg.aviso(QStringLiteral("Ingrese Mesas"));
        spnmesas->setFocus();
        return;
    }
    Variante v;
    v.redondea = false;
    v.carga_guardado = false;
    // desde and monto stay unset: no day of entry is written, and grabar_alquiler works out the
    // amount from the tariff in force.
    Alquiler a;
    a.id_registro = id_registro_;
    a.id_puesto = id_puesto_;
    a.id_periodo = periodo_;
    a.mesas = spnmesas->value();
    a.dias = spndias->value();
    const Grabacion g = grabar_alquiler(a, v);
    if (g.resultado <= 0) return;
    // Keeps the identifier drawn by an insert, so that another save from this object updates that
    // record instead of adding a second one for the period.
    id_registro_ = g.registro.get(QStringLiteral("id_registro")).texto();
    msg.aviso(QStringLiteral("Registro de Alquiler de Mesas Grabado"));
    cerrar();
}

}  // namespace metering
