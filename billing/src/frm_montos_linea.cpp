/*
 * Three small dialogs take a new amount and hand it on in three different ways. The first loads a
 * receipt line, checks the change against its issued amount and balance, has the data layer store
 * it and leaves S or N in retorno. The second writes the amount and its reason into the object
 * from objeto_en_curso and makes no data layer call. The third only returns a number limited by a
 * maximum from its caller. In each, init has to succeed before the button is used, since it loads
 * the limits or the object that the button's handler works with.
 */
#include "billing/frm_montos_linea.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/objeto_dialogo.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace billing {

namespace {

// Gives the field trimmed, or an empty string when there is no user object, so callers need not
// test the pointer.
QString usuario(const char* campo) {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QLatin1String(campo)).texto().trimmed() : QString();
}

// Returns the pointer it was given, so it can wrap the creation of a field. With no focus policy
// the field is also skipped by the Tab key.
ui::txt* solo_lectura(ui::txt* t) {
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

}  // namespace

// ---------------------------------------------------------------- frm_modificar_monto_a_cobrar

frm_modificar_monto_a_cobrar::frm_modificar_monto_a_cobrar(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Monto del Detalle de Recibo"));
    txtrecibo = solo_lectura(new ui::txt(this));
    txtrecibo->setObjectName(QStringLiteral("txtrecibo"));
    txtconcepto = solo_lectura(new ui::txt(this));
    txtconcepto->setObjectName(QStringLiteral("txtconcepto"));
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    solo_lectura(txtmonto);
    txtsaldo = new ui::txtnumdec(2, this);
    txtsaldo->setObjectName(QStringLiteral("txtsaldo"));
    solo_lectura(txtsaldo);
    optvalor = new ui::opts(this, Qt::Horizontal);
    optvalor->setObjectName(QStringLiteral("optvalor"));
    // Going by the order of adding, 1 is the issued amount and 2 the balance, while 0 means
    // nothing is chosen yet. modificar depends on these numbers.
    optvalor->agregar_opcion(QStringLiteral("Emitido"));
    optvalor->agregar_opcion(QStringLiteral("Saldo"));
    txtnuevo = new ui::txtnumdec(2, this);
    txtnuevo->setObjectName(QStringLiteral("txtnuevo"));
    txtnuevo->setEnabled(false);
    edtjustifica = new ui::edtlargo(this);
    edtjustifica->setObjectName(QStringLiteral("edtjustifica"));
    btnmodificar = new ui::btn(QStringLiteral("&Modificar"), this);
    btnmodificar->setObjectName(QStringLiteral("btnmodificar"));
    // The new value can be typed only after choosing which amount it replaces, because the limits
    // differ between the two.
    connect(optvalor, &ui::opts::cambio, this, [this](int v) { txtnuevo->setEnabled(v != 0); });
    connect(btnmodificar, &QPushButton::clicked, this, &frm_modificar_monto_a_cobrar::modificar);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Recibo "), txtrecibo);
    f->addRow(QStringLiteral("Concepto"), txtconcepto);
    f->addRow(QStringLiteral("Monto Emitido"), txtmonto);
    f->addRow(QStringLiteral("Saldo Actual"), txtsaldo);
    f->addRow(QStringLiteral("Valor Modificar"), optvalor);
    f->addRow(QStringLiteral("Nuevo Valor"), txtnuevo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(new ui::etiqueta(QStringLiteral("Justifiación Anotación de Cambio"), this));
    v->addWidget(edtjustifica, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnmodificar);
    v->addLayout(b);
    resize(520, 360);
}

bool frm_modificar_monto_a_cobrar::init(const ui::Argumentos& args) {
    id_linea_ = args[0].texto().trimmed();
    if (id_linea_.isEmpty()) return false;
    // N stands until a change has been stored, so closing the window without one reports that
    // nothing changed.
    retorno = zv::Valor("N");
    return mostrar();
}

// Runs from init and again after each stored change, so monto_ and saldo_, the limits used by
// modificar, follow the stored line.
bool frm_modificar_monto_a_cobrar::mostrar() {
    const datos::Caja caja;
    const auto linea = caja.registro_a_objeto(QStringLiteral("cja_recibo_det"), id_linea_);
    if (!linea) return false;
    const auto cab = caja.registro_a_objeto(QStringLiteral("cja_recibo_cab"), linea->get(QStringLiteral("id_cabecera")).texto());
    const auto concepto = caja.registro_a_objeto(QStringLiteral("cja_conceptos"), linea->get(QStringLiteral("id_concepto")).texto());
    // The header and the concept only feed text on the screen, so a missing one leaves its field
    // untouched. Only a missing line makes the method fail.
    if (cab)
        txtrecibo->setText(cab->get(QStringLiteral("serie")).texto().trimmed() + QStringLiteral(" - ") +
                           cab->get(QStringLiteral("correlativo")).texto().trimmed());
    if (concepto) txtconcepto->setText(concepto->get(QStringLiteral("desc_larga")).texto().trimmed());
    monto_ = linea->get(QStringLiteral("monto")).numero();
    saldo_ = linea->get(QStringLiteral("saldo")).numero();
    txtmonto->set_valor(monto_);
    txtsaldo->set_valor(saldo_);
    return true;
}

void frm_modificar_monto_a_cobrar::modificar() {
    const int opcion = optvalor->value();
    if (opcion == 0) return;
    const zv::Decimal nuevo = txtnuevo->valor();
    // Shows the message and moves the focus to the field to correct. It returns nothing, which is
    // why its call can stand in a return statement of this void method.
    auto rechazar = [this](const QString& t, QWidget* foco) {
        zv::mensajes().aviso(t);
        foco->setFocus();
    };
    // Either amount can be lowered or kept, not raised. With 100.00 issued and 40.00 in balance,
    // option 1 accepts at most 100.00 and option 2 at most 40.00.
    if (opcion == 1 && nuevo > monto_) return rechazar(QStringLiteral("El monto no puede ser mayor al emitido"), txtnuevo);
    if (opcion == 2 && nuevo > saldo_) return rechazar(QStringLiteral("El monto no puede ser mayor al saldo actual"), txtnuevo);
    if (edtjustifica->value().trimmed().isEmpty())
        return rechazar(QStringLiteral("Debe de ingresar una justificación"), edtjustifica);
    // This is the lower limit for the balance; the issued amount is held to the part already paid
    // as well, just below.
    if (nuevo.negativo()) return rechazar(QStringLiteral("El nuevo valor no puede ser menor a cero"), txtnuevo);
    // What was already paid of the line stays paid: the issued amount cannot fall below it.
    const zv::Decimal pagado = monto_ - saldo_;
    // With 100.00 issued and 40.00 in balance, pagado is 60.00: a new issued amount of 50.00 is
    // refused and 60.00 passes. The balance option skips this test, as it does not touch the
    // issued amount.
    if (opcion == 1 && nuevo < pagado)
        return rechazar(QStringLiteral("El monto emitido no puede ser menor a lo ya cobrado de la linea: S/. ") +
                            pagado.redondear(2).texto(2),
                        txtnuevo);
    // The server checks the same against the stored line and writes line, header and log together.
    if (datos::Caja().recdet_modificar_monto(id_linea_, opcion == 1 ? QStringLiteral("M") : QStringLiteral("S"), nuevo,
                                             edtjustifica->value(), usuario("id_usuario"),
                                             zv::ahora_estacion().date()) <= 0)
        return;
    // A result of zero or less has already returned, so S marks at least one stored change, and a
    // later refused attempt does not take it back. The window stays open with the figures read
    // again, ready for another change.
    retorno = zv::Valor("S");
    mostrar();
}

// ---------------------------------------------------------------- frm_modificar_monto_id_ocobro

frm_modificar_monto_id_ocobro::frm_modificar_monto_id_ocobro(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Modificación de Monto a Cobrar"));
    txtconcepto = solo_lectura(new ui::txt(this));
    txtconcepto->setObjectName(QStringLiteral("txtconcepto"));
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    edtjustifica = new ui::edtlargo(this);
    edtjustifica->setObjectName(QStringLiteral("edtjustifica"));
    btnactualizar = new ui::btn(QStringLiteral("&Actualizar Monto"), this);
    btnactualizar->setObjectName(QStringLiteral("btnactualizar"));
    connect(btnactualizar, &QPushButton::clicked, this, &frm_modificar_monto_id_ocobro::actualizar);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Concepto"), txtconcepto);
    f->addRow(QStringLiteral("Monto Emitido"), txtmonto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(new ui::etiqueta(QStringLiteral("Justificación "), this));
    v->addWidget(edtjustifica, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnactualizar);
    v->addLayout(b);
    resize(480, 300);
}

bool frm_modificar_monto_id_ocobro::init(const ui::Argumentos&) {
    // The object does not come through the arguments: it must be in place before the dialog is
    // opened, and without it init refuses.
    objeto_ = objeto_en_curso();
    if (!objeto_) return false;
    txtconcepto->setText(objeto_->get(QStringLiteral("Descripcion")).texto());
    txtmonto->set_valor(objeto_->get(QStringLiteral("Monto")).numero());
    txtmonto->setFocus();
    return true;
}

void frm_modificar_monto_id_ocobro::actualizar() {
    const QString justifica = edtjustifica->value().trimmed();
    if (justifica.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese la justificación del cambio"));
        edtjustifica->setFocus();
        return;
    }
    // Nothing is written until the reason has passed, so a refused attempt leaves the object as it
    // was. Procesado set to 1 marks a confirmed change, which closing the window by other means
    // does not set. The result travels in the object, not in retorno.
    objeto_->set(QStringLiteral("Monto"), zv::Valor(txtmonto->valor()));
    objeto_->set(QStringLiteral("Justifica"), zv::Valor(justifica));
    objeto_->set(QStringLiteral("Procesado"), zv::Valor(1));
    cerrar();
}

// ---------------------------------------------------------------- frm_actulizar_valor

frm_actulizar_valor::frm_actulizar_valor(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Actualizar  Pago"));
    set_sin_cierre(true);
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    btnactualizar = new ui::btn(QStringLiteral("&Actualizar"), this);
    btnactualizar->setObjectName(QStringLiteral("btnactualizar"));
    connect(btnactualizar, &QPushButton::clicked, this, &frm_actulizar_valor::actualizar);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Monto"), txtmonto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnactualizar, 0, Qt::AlignRight);
}

bool frm_actulizar_valor::init(const ui::Argumentos& args) {
    // The argument is the most that may be entered. Zero leaves nothing to enter, so init refuses
    // it.
    maximo_ = args[0].numero();
    if (maximo_.es_cero()) return false;
    // The field starts at zero, not at the maximum, so paying the full balance has to be typed in.
    txtmonto->set_valor(zv::Decimal());
    txtmonto->setFocus();
    return true;
}

void frm_actulizar_valor::actualizar() {
    const zv::Decimal monto = txtmonto->valor();
    // The maximum itself is accepted: with 80.00 as the limit, 80.00 passes, while 80.01 is
    // refused and the window stays open for a correction.
    if (monto > maximo_) {
        zv::mensajes().aviso(QStringLiteral("El monto es mayor al que tiene como saldo el documento"));
        txtmonto->setFocus();
        return;
    }
    // The amount is put in retorno before closing, since that is the only place this dialog leaves
    // its result; nothing is stored here.
    retorno = zv::Valor(monto);
    cerrar();
}

}  // namespace billing
