/*
 * Issues a receipt for one charge concept and one person, with the option of recording the money
 * received at that moment. init loads the concept, sets the amount and resets the result object;
 * generar checks the input, asks the server for the receipt and copies the returned ids into that
 * object. Caller and dialog share objeto_: "obtenido" is N from init on and becomes S only once a
 * receipt exists. init has to succeed before generar runs, because it is init that refuses a form
 * without a series control.
 */
#include "billing/frm_emision_recibo.h"

#include <QDate>
#include <QGridLayout>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/caja_abierta.h"
#include "billing/objeto_dialogo.h"
#include "billing/ocobros.h"
#include "ordenes_comun.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace billing {

using zv::Valor;

frm_emision_recibo::frm_emision_recibo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Recibo de Ingreso"));
    setModal(true);
    txtconcepto = new ui::txt(this);
    txtconcepto->setObjectName(QStringLiteral("txtconcepto"));
    txtconcepto->setReadOnly(true);
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    txtmonto->setReadOnly(true);
    cntserie1 = members::cntserie::crear(QStringLiteral("I"), this);
    chkrecibe = new ui::chk(QStringLiteral("Se Recibe el dinero al momento de la Emisión"), this);
    chkrecibe->setObjectName(QStringLiteral("chkrecibe"));
    cmbfondo = new cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    txtrecibido = new ui::txtnumdec(2, this);
    txtrecibido->setObjectName(QStringLiteral("txtrecibido"));
    txtvuelto = new ui::txtnumdec(2, this);
    txtvuelto->setObjectName(QStringLiteral("txtvuelto"));
    txtvuelto->setReadOnly(true);
    // The change is negative while the amount typed is still below the receipt amount, so this
    // field must accept a sign.
    txtvuelto->set_con_signo(true);
    btngenerar = new ui::btn(this);
    btngenerar->setObjectName(QStringLiteral("btngenerar"));
    btngenerar->setText(QStringLiteral("Generar"));
    connect(chkrecibe, &QCheckBox::toggled, this, &frm_emision_recibo::marcar_recibe);
    // textEdited fires for typing only, not for text set by code, so generar works the change out
    // again before it goes on.
    connect(txtrecibido, &QLineEdit::textEdited, this, &frm_emision_recibo::calcular_vuelto);
    connect(btngenerar, &QPushButton::clicked, this, &frm_emision_recibo::generar);

    auto* g = new QGridLayout;
    int f = 0;
    g->addWidget(new ui::etiqueta(QStringLiteral("Concepto"), this), f, 0);
    g->addWidget(txtconcepto, f++, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Monto"), this), f, 0);
    g->addWidget(txtmonto, f++, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Documento Cobro"), this), f, 0);
    if (cntserie1) g->addWidget(cntserie1, f, 1);
    // The row is counted even without a series control, so the rows below keep their places.
    ++f;
    g->addWidget(chkrecibe, f++, 0, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fondo Afecto"), this), f, 0);
    g->addWidget(cmbfondo, f++, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Monto Recibido"), this), f, 0);
    g->addWidget(txtrecibido, f++, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Vuelto Entregado"), this), f, 0);
    g->addWidget(txtvuelto, f++, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addWidget(btngenerar, 0, Qt::AlignRight);
    resize(520, 300);
}

bool frm_emision_recibo::init(const ui::Argumentos& args) {
    if (zv::Registro* o = objeto_en_curso()) objeto_ = o;
    // The reset comes before the first return, so a caller reading the object after a refused or
    // cancelled dialog finds N and empty ids, not those of an earlier receipt.
    objeto_->set(QStringLiteral("obtenido"), Valor(QStringLiteral("N")));
    for (const char* p : {"Id_RecCab", "Id_Recdet", "Id_FonDet", "Id_MovCajaCab", "Id_FonCab"})
        objeto_->set(QLatin1String(p), Valor(QString()));
    id_concepto = args.empty() ? QString() : args[0].texto().trimmed();
    id_persona = args.size() < 2 ? QString() : args[1].texto().trimmed();
    if (id_concepto.isEmpty() || !cntserie1) return false;
    const auto c = datos::Caja().concepto_obtener_x_id(id_concepto);
    if (!c) return false;
    // Type M takes the amount from the third argument; for another type, or a concept without a
    // row, Sistema supplies the current value.
    const bool manual = !c->vacio() && c->valor(0, QStringLiteral("tipo_calculo")).texto().trimmed() == QLatin1String("M");
    if (!c->vacio()) txtconcepto->setText(c->valor(0, QStringLiteral("desc_larga")).texto().trimmed());
    const Valor sin = Valor();
    const Valor& monto = args.size() < 3 ? sin : args[2];
    // A null or blank amount counts as 0, which generar later refuses.
    if (manual)
        txtmonto->set_valor(monto.es_nulo() || (monto.es_texto() && monto.texto().trimmed().isEmpty()) ? zv::Decimal(0)
                                                                                                      : monto.numero());
    else
        txtmonto->set_valor(procedimientos::Sistema().obtener_valor_actual_concepto(id_concepto));
    chkrecibe->setChecked(false);
    // Unticking a box that is already unticked emits no signal, so the dependent fields are set by
    // a direct call.
    marcar_recibe();
    return true;
}

// Unticking empties the fund but leaves the received amount in its disabled field, so generar must
// go by the tick and not by what the field holds.
void frm_emision_recibo::marcar_recibe() {
    const bool si = chkrecibe->isChecked();
    if (!si) cmbfondo->set_value(QString());
    cmbfondo->setEnabled(si);
    txtrecibido->setEnabled(si);
}

// With a receipt of 80, receiving 100 gives 20 and receiving 50 gives -30.
void frm_emision_recibo::calcular_vuelto() { txtvuelto->set_valor(txtrecibido->valor() - txtmonto->valor()); }

void frm_emision_recibo::generar() {
    const bool recibe = chkrecibe->isChecked();
    calcular_vuelto();
    // The server step checks the same again; here the user gets the plain message.
    const char* falta = nullptr;
    // The first failing test sets the message and ends the chain. The series and a positive amount
    // are required in both modes, the fund and the received amount only with the tick. Receiving
    // exactly the receipt amount passes.
    if (cntserie1->CmbSerie->value().isEmpty())
        falta = "Seleccione Serie para la emisión del recibo";
    else if (recibe && cmbfondo->value().isEmpty())
        falta = "Debe de seleccionar el Fondo que se afecta con el ingreso";
    else if (txtmonto->valor() <= zv::Decimal(0))
        falta = "Debe de haber un valor o monto de la emision del recibo";
    else if (recibe && txtrecibido->valor() <= zv::Decimal(0))
        falta = "Debe de Ingresar el Monto Recibido";
    else if (recibe && txtrecibido->valor() < txtmonto->valor())
        falta = "El monto recibido es menor que el monto del recibo";
    if (falta) {
        zv::mensajes().aviso(QString::fromUtf8(falta));
        return;
    }
    // This runs after the chain because it needs a chosen fund, and only when money is taken in.
    if (recibe && !caja_abierta_para_cobrar(cmbfondo->value())) return;
    const auto r = datos::OCobros().emitir_recibo_concepto(
        id_concepto, id_persona, txtmonto->valor(), cntserie1->CmbSerie->value(), recibe,
        recibe ? cmbfondo->value() : QString(), recibe ? txtrecibido->valor() : zv::Decimal(0),
        recibe ? txtrecibido->valor() - txtmonto->valor() : zv::Decimal(0), zv::ahora_estacion().date(),
        comun::usuario("id_usuario"));
    // On failure or an empty answer the dialog stays open with its input, and "obtenido" is still
    // N.
    if (!r || r->vacio()) return;
    const auto t = [&](const char* col) { return comun::texto(*r, 0, col); };
    cntserie1->TxtNumero->setText(t("correlativo"));
    objeto_->set(QStringLiteral("Id_RecCab"), Valor(t("id_reccab")));
    objeto_->set(QStringLiteral("Id_Recdet"), Valor(t("id_recdet")));
    objeto_->set(QStringLiteral("Id_FonDet"), Valor(t("id_fondet")));
    objeto_->set(QStringLiteral("Id_MovCajaCab"), Valor(t("id_cabmov")));
    objeto_->set(QStringLiteral("Id_FonCab"), Valor(t("id_fondocab")));
    // Set after the ids, so S means that they have been filled in.
    objeto_->set(QStringLiteral("obtenido"), Valor(QStringLiteral("S")));
    zv::mensajes().aviso(QStringLiteral("Se Genero la Orden de Cobro: ") + t("serie") + QStringLiteral(" - ") + t("correlativo"));
    cerrar();
}

}  // namespace billing
