/*
 * Lists the documents still to be collected and records the collection of one of them. The list
 * passes the id of its current row to the collection form, which reads the document again, asks
 * for a date and an open fund, and sends the payment to the data layer. The two forms share no
 * state: the collection form answers 1 after a recorded payment and 0 otherwise, and the list
 * reloads only on 1.
 */
#include "vouchers/frm_ctas_cobrar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "mesa_comun.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"

namespace vouchers {

using mesa::aviso;
using zv::Valor;

namespace {

// An invalid date and the program's own empty date both come out as blank text; 5 March 2024 comes
// out as 05/03/2024.
QString dma(const Valor& v) {
    const QDate f = v.fecha();
    return f.isValid() && !zv::es_fecha_vacia(f) ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

// ---------------------------------------------------------------- list

frm_ctas_cobrar::frm_ctas_cobrar(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_ctas_cobrar"));
    setWindowTitle(QStringLiteral("Cuentas por Cobrar"));
    setModal(false);
    auto* capa = new QVBoxLayout(this);
    grddocumentos = new ui::grddatos(this);
    grddocumentos->setObjectName(QStringLiteral("grddocumentos"));
    grddocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(grddocumentos, 1);
    btncobrar = new ui::btn(QStringLiteral("Registar Cobro"), this);
    btncobrar->setObjectName(QStringLiteral("btncobrar"));
    capa->addWidget(btncobrar, 0, Qt::AlignRight);
    connect(btncobrar, &QPushButton::clicked, this, &frm_ctas_cobrar::registrar_cobro);
    resize(900, 420);
}

bool frm_ctas_cobrar::init(const ui::Argumentos&) {
    cargar();
    return true;
}

void frm_ctas_cobrar::cargar() {
    const auto c = datos::Contabilidad().documentos_x_cobrar();
    // A failed query leaves the rows already on screen untouched, and init still opens the form.
    if (!c) return;
    grddocumentos->set_cursor(*c);
    grddocumentos->set_encabezados({QStringLiteral("Documento"), QStringLiteral("Razón Social"), QStringLiteral("SubTotal"),
                                    QStringLiteral("Impuesto"), QStringLiteral("Total"), QStringLiteral("Saldo"),
                                    QStringLiteral("Fecha Emisión"), QStringLiteral("Fecha Vencimiento")});
    // Columns 2 to 5 are the four amounts, SubTotal to Saldo, counting from zero as the headings
    // do.
    for (int k = 2; k <= 5; ++k) grddocumentos->modelo().set_decimales(k, 2);
    // Whatever the query answers past the eight headed columns is hidden but stays in the cursor,
    // where registrar_cobro looks up id_documento by name.
    for (int k = 8; k < grddocumentos->modelo().columnCount(); ++k) grddocumentos->setColumnHidden(k, true);
    if (!c->vacio()) grddocumentos->set_fila_actual(0);
}

void frm_ctas_cobrar::registrar_cobro() {
    // This refers to the grid's own cursor, which cargar replaces, so it must not be read after
    // the reload at the end.
    const zv::Cursor& c = grddocumentos->cursor();
    if (c.vacio()) return aviso(QStringLiteral("No existe documentos por cobrar"));
    // With no current row the index is negative, and the first row is taken; the check above
    // guarantees that one exists.
    const int f = std::max(grddocumentos->fila_actual(), 0);
    const Valor r = ui::abrir_pantalla(QStringLiteral("frm_cobrar_doc_credito"), {c.valor(f, QStringLiteral("id_documento"))}, this);
    // The null and type checks come before entero because a form that did not open may answer
    // something other than a number.
    if (!r.es_nulo() && r.es_numero() && r.entero() == 1) cargar();
}

// ---------------------------------------------------------------- collection

frm_cobrar_doc_credito::frm_cobrar_doc_credito(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_cobrar_doc_credito"));
    setWindowTitle(QStringLiteral("Registro de Cobro de Documento"));
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    txtdocumento = mesa::lectura(this, "txtdocumento");
    txtsernum = mesa::lectura(this, "txtsernum");
    txtsubtotal = mesa::monto_lectura(this, "txtsubtotal");
    txtimpuesto = mesa::monto_lectura(this, "txtimpuesto");
    txttotal = mesa::monto_lectura(this, "txttotal");
    txtfecemision = mesa::lectura(this, "txtfecemision");
    txtfecvenc = mesa::lectura(this, "txtfecvenc");
    txtfeccobro = new ui::cntfecha(this);
    txtfeccobro->setObjectName(QStringLiteral("txtfeccobro"));
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    campos->addRow(QStringLiteral("Documento Emitido"), txtdocumento);
    campos->addRow(QStringLiteral("Serie - Numero"), txtsernum);
    campos->addRow(QStringLiteral("Sub Total"), txtsubtotal);
    campos->addRow(QStringLiteral("Impuesto"), txtimpuesto);
    campos->addRow(QStringLiteral("Total"), txttotal);
    campos->addRow(QStringLiteral("Fec. Emisión"), txtfecemision);
    campos->addRow(QStringLiteral("Fec. Vencimiento"), txtfecvenc);
    campos->addRow(QStringLiteral("Fec. Cobro"), txtfeccobro);
    campos->addRow(QStringLiteral("Fondo de Operaciones Afecto (Caja)"), cmbfondo);
    capa->addLayout(campos);
    btnregistrar = new ui::btn(QStringLiteral("Registrar Cobro"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    capa->addWidget(btnregistrar, 0, Qt::AlignRight);
    connect(btnregistrar, &QPushButton::clicked, this, &frm_cobrar_doc_credito::registrar);
    setMinimumWidth(460);
}

bool frm_cobrar_doc_credito::init(const ui::Argumentos& args) {
    id_documento_ = args.empty() ? QString() : args[0].texto().trimmed();
    // Without an id there is nothing to collect, so the form refuses to open.
    if (id_documento_.isEmpty()) return false;
    const auto d = datos::DocEmitir().obtener_documento_emitido(id_documento_);
    if (!d) return false;
    // A document that is not found leaves these fields blank and the form still opens. The blank
    // series and number then serve as the mark that nothing was loaded, tested further down and
    // again in registrar.
    if (!d->vacio()) {
        txtdocumento->setText(mesa::texto(*d, 0, "documento"));
        txtsernum->setText(mesa::texto(*d, 0, "sernum"));
        txtsubtotal->set_valor(mesa::numero(*d, 0, "subtotal"));
        txtimpuesto->set_valor(mesa::numero(*d, 0, "impuesto"));
        txttotal->set_valor(mesa::numero(*d, 0, "total"));
        txtfecemision->setText(dma(d->valor(0, QStringLiteral("fecemision"))));
        txtfecvenc->setText(dma(d->valor(0, QStringLiteral("fecvencm"))));
    }
    // The collection date starts as today by the station's clock, and the user may change it.
    txtfeccobro->mostrar_fecha(zv::ahora_estacion().date());
    const auto fondos = datos::Caja().fondos_aperturados();
    if (!fondos) return false;
    // A payment has to enter an open fund, so with none open the user is told and the form does
    // not open.
    if (fondos->vacio()) {
        aviso(QStringLiteral("No existen fondos de operaciones Aperturados"));
        return false;
    }
    cmbfondo->preparar();
    if (txtsernum->text().trimmed().isEmpty()) cmbfondo->setEnabled(false);
    // Stands for "nothing collected"; registrar changes it to 1 only after the payment is stored.
    retorno = Valor(0);
    return true;
}

void frm_cobrar_doc_credito::registrar() {
    if (txtsernum->text().trimmed().isEmpty()) return;
    // Both ids are needed by the call below, the control and the fund it belongs to.
    if (cmbfondo->id_control().isEmpty() || cmbfondo->id_fondo().isEmpty())
        return aviso(QStringLiteral("Seleccione fondo de operaciones"));
    const auto fecha = txtfeccobro->value();
    if (!fecha) return aviso(QStringLiteral("Ingrese fecha de cobro"));
    // The amount sent is the total shown on the form, not a figure typed by the user. On failure
    // the form stays open with its answer at 0, so the user can try again.
    if (!datos::DocEmitir().cobrar_documento_credito(id_documento_, cmbfondo->id_control(), cmbfondo->id_fondo(), *fecha,
                                                      txttotal->valor(), cashdesk::usuario_actual()))
        return;
    aviso(QStringLiteral("Se registro el pago del documento"));
    retorno = Valor(1);
    cerrar();
}

}  // namespace vouchers
