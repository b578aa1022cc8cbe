/*
 * Takes the cash handed over against an amount due, works out the change and leaves the outcome in
 * objeto_ and retorno. init has to run first: it fixes monto_ and writes a pending result, Proceso
 * "X", before the cashier can act. actualizar then follows the chosen fund and the cash typed in,
 * while registrar checks both again, overwrites the pending result with "S" and closes. Leaving
 * the window without registering therefore keeps "X" and the zero amounts.
 */
#include "cashdesk/frm_dinero.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "billing/caja_abierta.h"
#include "billing/objeto_dialogo.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace cashdesk {

frm_dinero::frm_dinero(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Recepción de Dinero"));
    cmbfondo = new billing::cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    // Cash is counted in cents, whatever places other amount boxes show.
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    txtmonto->setReadOnly(true);
    txtrecibido = new ui::txtnumdec(2, this);
    txtrecibido->setObjectName(QStringLiteral("txtrecibido"));
    txtvuelto = new ui::txtnumdec(2, this);
    txtvuelto->setObjectName(QStringLiteral("txtvuelto"));
    txtvuelto->setReadOnly(true);
    // What is still missing shows as missing, below zero, until the cash covers the amount.
    txtvuelto->set_con_signo(true);
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(txtrecibido, &QLineEdit::textChanged, this, &frm_dinero::actualizar);
    connect(cmbfondo, &ui::cmb::click, this, &frm_dinero::actualizar);
    // This signal also fires when the index is changed by code, so the fields follow a fund that
    // the user did not pick by hand.
    connect(cmbfondo, &QComboBox::currentIndexChanged, this, &frm_dinero::actualizar);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_dinero::registrar);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Seleccione Fondo"), cmbfondo);
    f->addRow(QStringLiteral("Total por Cobrar"), txtmonto);
    f->addRow(QStringLiteral("Monto Recibido"), txtrecibido);
    f->addRow(QStringLiteral("Vuelto "), txtvuelto);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);
    resize(380, 200);
}

bool frm_dinero::init(const ui::Argumentos& args) {
    const zv::Valor& m = args[0];
    // It demands, and answers, the amount as it shows it: in cents.
    monto_ = (m.es_numero() ? m.numero() : zv::Decimal::desde_texto(m.texto()).value_or(zv::Decimal(0))).redondear(2);
    // The test comes after the rounding, so 0.004 turns into 0.00 and is refused, as is text that
    // cannot be read as a number.
    if (monto_ == zv::Decimal(0)) return false;
    if (zv::Registro* o = billing::objeto_en_curso()) objeto_ = o;
    objeto_->set(QStringLiteral("Fondo_Seleccionado"), QString());
    objeto_->set(QStringLiteral("Monto"), monto_);
    objeto_->set(QStringLiteral("Recibido"), zv::Decimal(0));
    objeto_->set(QStringLiteral("Vuelto"), zv::Decimal(0));
    objeto_->set(QStringLiteral("Proceso"), QStringLiteral("X"));
    retorno = zv::Valor(QStringLiteral("X"));
    txtmonto->set_valor(monto_);
    cmbfondo->preparar();
    actualizar();
    cmbfondo->setFocus();
    return true;
}

void frm_dinero::actualizar() {
    const bool fondo = !cmbfondo->value().isEmpty();
    txtrecibido->setEnabled(fondo);
    // With 50.00 due, 20.00 received shows -30.00 and 60.00 shows 10.00.
    txtvuelto->set_valor(txtrecibido->valor() - monto_);
    // Cash that falls short still enables the button; registrar is what turns it down, with a
    // message.
    btnregistrar->setEnabled(fondo && txtrecibido->valor() != zv::Decimal(0));
}

void frm_dinero::registrar() {
    if (cmbfondo->value().isEmpty()) return;
    const zv::Decimal recibido = txtrecibido->valor();
    if (recibido == zv::Decimal(0)) {
        zv::mensajes().aviso(QStringLiteral("Ingrese Monto Recibido"));
        return;
    }
    // Worked out from the same two figures that are checked and stored, not read back from
    // txtvuelto.
    const zv::Decimal vuelto = recibido - monto_;
    if (vuelto < zv::Decimal(0)) {
        zv::mensajes().aviso(QStringLiteral("No puede recibir un monto menor al que se debe cobrar"));
        return;
    }
    // Asked last, once the amounts hold. A refusal returns before objeto_ is touched, so the
    // pending result stands and the window remains open.
    if (!billing::caja_abierta_para_cobrar(cmbfondo->value())) return;
    objeto_->set(QStringLiteral("Fondo_Seleccionado"), cmbfondo->value());
    objeto_->set(QStringLiteral("Recibido"), recibido);
    objeto_->set(QStringLiteral("Vuelto"), vuelto);
    objeto_->set(QStringLiteral("Proceso"), QStringLiteral("S"));
    retorno = zv::Valor(QStringLiteral("S"));
    cerrar();
}

}  // namespace cashdesk
