/*
 * Issues the collection order for a contract and, if the user ticks the box, registers the money
 * received with it. init() loads the contract's charges and totals them, the check box opens or
 * closes the payment fields, and registrar() checks the entries and sends order and payment in one
 * call. The resulting ids go back to the caller through the shared record objeto_, where Procesado
 * tells a finished run from a cancelled one.
 */
#include "billing/frm_recibo_contrato.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "billing/caja_abierta.h"
#include "billing/objeto_dialogo.h"
#include "billing/ocobros.h"
#include "ordenes_comun.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace billing {

using zv::Valor;

frm_recibo_contrato::frm_recibo_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Generación de Orden de Cobro y Registro de Pago"));
    setModal(true);
    // This can come back null, so the layout below tests it and init() refuses to open the form
    // without it. registrar() relies on that refusal and uses the pointer untested.
    cntserie1 = members::cntserie::crear(QStringLiteral("I"), this);
    grdconceptos = new ui::grddatos(this);
    grdconceptos->setObjectName(QStringLiteral("grdconceptos"));
    cntfecha = new ui::cntfecha(ui::cntfecha::Diseno{.cargar_dia_hoy = true}, this);
    cntfecha->setObjectName(QStringLiteral("cntfecha"));
    chkrecibe = new ui::chk(QStringLiteral("Se Recibe el Dinero al Monto de la Generación del Contrato"), this);
    chkrecibe->setObjectName(QStringLiteral("chkrecibe"));
    cmbfondo = new cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    txtrecibido = new ui::txtnumdec(2, this);
    txtrecibido->setObjectName(QStringLiteral("txtrecibido"));
    txtvuelto = new ui::txtnumdec(2, this);
    txtvuelto->setObjectName(QStringLiteral("txtvuelto"));
    txtvuelto->setReadOnly(true);
    txtvuelto->set_con_signo(true);
    btnregistrar = new ui::btn(this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    btnregistrar->setText(QStringLiteral("Registrar"));
    // toggled also fires when code changes the state, unlike clicked, but it stays silent if the
    // state is already the one asked for.
    connect(chkrecibe, &QCheckBox::toggled, this, &frm_recibo_contrato::marcar_recibe);
    // textEdited reports typing and not changes made by code, so marcar_recibe() has to recompute
    // the change itself after zeroing the amount.
    connect(txtrecibido, &QLineEdit::textEdited, this, &frm_recibo_contrato::calcular_vuelto);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_recibo_contrato::registrar);

    auto* g = new QGridLayout;
    int f = 0;
    g->addWidget(new ui::etiqueta(QStringLiteral("Documento"), this), f, 0);
    if (cntserie1) g->addWidget(cntserie1, f, 1);
    ++f;
    g->addWidget(grdconceptos, f++, 0, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fec. Emisión"), this), f, 0);
    g->addWidget(cntfecha, f++, 1);
    g->addWidget(chkrecibe, f++, 0, 1, 2);
    g->addWidget(new ui::etiqueta(QStringLiteral("Fondo Operaciones"), this), f, 0);
    g->addWidget(cmbfondo, f++, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Monto Recibido"), this), f, 0);
    g->addWidget(txtrecibido, f++, 1);
    g->addWidget(new ui::etiqueta(QStringLiteral("Vuelto Entregado"), this), f, 0);
    g->addWidget(txtvuelto, f++, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g, 1);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    resize(560, 420);
}

bool frm_recibo_contrato::init(const ui::Argumentos& args) {
    if (zv::Registro* o = objeto_en_curso()) objeto_ = o;
    // The record starts as not processed, with blank ids, so a caller that reuses it cannot
    // mistake old values for a new result.
    objeto_->set(QStringLiteral("Procesado"), Valor(0));
    for (const char* p : {"Id_CabRec", "Id_DetRec", "Id_MovCja", "Id_Dinero", "Id_CabRecibo"})
        objeto_->set(QLatin1String(p), Valor(QString()));
    id_contrato = args.empty() ? QString() : args[0].texto().trimmed();
    if (id_contrato.isEmpty() || !cntserie1) return false;
    auto c = datos::OCobros().cargos_contrato(id_contrato);
    if (!c) return false;
    // Reset before adding, and summed before the total row is appended, which would otherwise
    // count twice. Charges of 100.00 and 20.00 give 120.00, taken from column 1.
    total_ = zv::Decimal(0);
    for (int f = 0; f < c->num_filas(); ++f) total_ += c->valor(f, 1).numero();
    c->agregar_fila({Valor(QStringLiteral("TOTAL A COBRAR: ")), Valor(total_), Valor(QStringLiteral("XXXX"))});
    grdconceptos->set_cursor(std::move(*c));
    grdconceptos->set_encabezados({QStringLiteral("Descripción del Concepto"), QStringLiteral("SubTotal")});
    grdconceptos->hideColumn(2);
    grdconceptos->set_anchos({360, 120});
    chkrecibe->setChecked(false);
    // Called directly because unticking a box that is already unticked emits no signal, and the
    // payment fields still need their starting state.
    marcar_recibe();
    return true;
}

// Unticking discards the fund and the amount before disabling the fields, so no leftover entry
// stays on view. With a total of 120.00 the change then shows -120.00.
void frm_recibo_contrato::marcar_recibe() {
    const bool si = chkrecibe->isChecked();
    if (!si) {
        txtrecibido->set_valor(zv::Decimal(0));
        cmbfondo->set_value(QString());
        calcular_vuelto();
    }
    cmbfondo->setEnabled(si);
    txtrecibido->setEnabled(si);
}

void frm_recibo_contrato::calcular_vuelto() { txtvuelto->set_valor(txtrecibido->valor() - total_); }

// Validates, registers through the gateway and closes. The payment checks apply when money is
// received; the series is required in both cases.
void frm_recibo_contrato::registrar() {
    const bool recibe = chkrecibe->isChecked();
    calcular_vuelto();
    // The server step checks the same again; here the user gets the plain message.
    const char* falta = nullptr;
    // The chain reports the first problem found. With a total of 120.00, 100.00 received leaves
    // -20.00 and is refused, while exactly 120.00 leaves zero and passes.
    if (recibe && txtrecibido->valor() == zv::Decimal(0))
        falta = "Debe ingresar la cantidad recibida";
    else if (recibe && txtrecibido->valor() - total_ < zv::Decimal(0))
        falta = "El Calculo de Vuelto no es correcto, rectificar";
    else if (cntserie1->CmbSerie->value().isEmpty())
        falta = "Seleccione Serie para la emisión del recibo";
    else if (recibe && cmbfondo->value().isEmpty())
        falta = "Debe de seleccionar el Fondo que se afecta con el ingreso";
    if (falta) {
        // fromUtf8 is needed because the messages are plain char literals and some carry accented
        // letters.
        zv::mensajes().aviso(QString::fromUtf8(falta));
        return;
    }
    // An order without payment touches no fund, so the cash check is skipped for it.
    if (recibe && !caja_abierta_para_cobrar(cmbfondo->value())) return;
    // Without payment the fund goes out empty and both amounts as zero, whatever the fields hold.
    // A missing issue date is replaced by the station's current date.
    const auto r = datos::OCobros().generar_orden_contrato(
        id_contrato, cntserie1->CmbSerie->value(), cntfecha->value().value_or(zv::ahora_estacion().date()), recibe,
        recibe ? cmbfondo->value() : QString(), recibe ? txtrecibido->valor() : zv::Decimal(0),
        recibe ? txtrecibido->valor() - total_ : zv::Decimal(0), comun::usuario("id_usuario"));
    if (!r || r->vacio()) {
        // The gateway has shown why; nothing was written.
        zv::mensajes().aviso(QStringLiteral("No se puedo grabar la cabecera del Recibo"));
        return;
    }
    const auto t = [&](const char* col) { return comun::texto(*r, 0, col); };
    cntserie1->TxtNumero->setText(t("correlativo"));
    objeto_->set(QStringLiteral("Id_CabRec"), Valor(t("id_cabrec")));
    objeto_->set(QStringLiteral("Id_DetRec"), Valor(t("id_detrec")));
    objeto_->set(QStringLiteral("Id_Dinero"), Valor(t("id_dinero")));
    objeto_->set(QStringLiteral("Id_CabRecibo"), Valor(t("id_cabrecibo")));
    // Set after the ids, so the record is complete by the time it is marked as processed.
    objeto_->set(QStringLiteral("Procesado"), Valor(1));
    cerrar();
}

}  // namespace billing
