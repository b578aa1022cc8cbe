/*
 * Closes a contract and settles what its holder still owes. init loads two lists: the contract's
 * months without a collection order, kept in meses_ and ticked by the user, and the holder's open
 * orders for the same stall, kept in the grid's own cursor. pendiente adds both lists and the
 * optional penalty, and is shown again after each change. finalizar sends the ticked months, the
 * penalty choice and the refund fund in one call, then opens the document screen for the resulting
 * orders.
 */
#include "contracts/frm_terminar_contrato.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "contracts/contratos.h"
#include "members/generales.h"
#include "nombrado.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace contracts {

namespace {

// It is a position, so it must follow the column list of meses_ in init: nummes is 0, monto 3,
// saldo 4, cobrar 5 and id_registro 6. Inserting a column before cobrar means changing this value,
// the decimal settings and the hidden column as well.
constexpr int kCobrar = 5;  // the tick column of the month grid

}  // namespace

frm_terminar_contrato::frm_terminar_contrato(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Terminar Contrato"));
    txtidcontrato = nombrado(new ui::txt(this), "txtidcontrato");
    txttitular = nombrado(new ui::txt(this), "txttitular");
    txtpuesto = nombrado(new ui::txt(this), "txtpuesto");
    txtgarantia = nombrado(new ui::txtnumdec(2, this), "txtgarantia");
    txtpendiente = nombrado(new ui::txtnumdec(2, this), "txtpendiente");
    // The list type is spelled out because the pointers are of two classes, txt and txtnumdec; a
    // bare braced list could not deduce a common type.
    for (ui::txt* t : std::initializer_list<ui::txt*>{txtidcontrato, txttitular, txtpuesto, txtgarantia, txtpendiente})
        t->setReadOnly(true);
    grdmeses = nombrado(new ui::grddatos(this), "grdmeses");
    grdpendientes = nombrado(new ui::grddatos(this), "grdpendientes");
    for (ui::grddatos* g : {grdmeses, grdpendientes}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    chkpenalidad = nombrado(new ui::chk(QStringLiteral("Aplicar Penalidad por Finalización Anticipada"), this), "chkpenalidad");
    chkdevolucion = nombrado(new ui::chk(QStringLiteral("Generar Devolución de Garantia en Custodia"), this), "chkdevolucion");
    cmbfondo = nombrado(new billing::cmbfonop(this), "cmbfondo");
    btncambio = nombrado(new ui::btn(QStringLiteral("&Cambio de Monto de Linea"), this), "btncambio");
    btnfinalizar = nombrado(new ui::btn(QStringLiteral("&Finalizar Contrato"), this), "btnfinalizar");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Contrato"), txtidcontrato);
    f->addRow(QStringLiteral("Titular Contrato"), txttitular);
    f->addRow(QStringLiteral("Puesto"), txtpuesto);
    f->addRow(QStringLiteral("Garantia Custodia"), txtgarantia);
    f->addRow(QStringLiteral("Cobros Pendiente"), txtpendiente);
    auto* devolucion = new QHBoxLayout;
    devolucion->addWidget(chkdevolucion);
    devolucion->addWidget(cmbfondo, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btncambio);
    botones->addStretch();
    botones->addWidget(btnfinalizar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(new QLabel(QStringLiteral("Meses por Procesar"), this));
    v->addWidget(grdmeses, 2);
    v->addWidget(new QLabel(QStringLiteral("Pendientes por Pagar"), this));
    v->addWidget(grdpendientes, 1);
    v->addWidget(chkpenalidad);
    v->addLayout(devolucion);
    v->addLayout(botones);
    // A click on any cell of a row toggles its tick; the grid itself is not editable.
    connect(grdmeses, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(chkpenalidad, &QCheckBox::toggled, this, [this] { mostrar_total(); });
    // Unticking also clears the fund, so a choice made earlier does not come back when the box is
    // ticked again.
    connect(chkdevolucion, &QCheckBox::toggled, this, [this](bool si) {
        if (!si) cmbfondo->setCurrentIndex(-1);
        cmbfondo->setEnabled(si);
    });
    connect(btncambio, &QPushButton::clicked, this, [this] { cambiar_monto(); });
    connect(btnfinalizar, &QPushButton::clicked, this, [this] { finalizar(); });
    resize(760, 640);
}

// retorno starts as X and becomes S only at the end of finalizar, so closing the screen at any
// earlier point reports that nothing was completed.
bool frm_terminar_contrato::init(const ui::Argumentos& args) {
    retorno = QStringLiteral("X");
    id_contrato_ = args.empty() ? QString() : args.at(0).texto().trimmed();
    if (id_contrato_.isEmpty()) return false;
    const auto d = datos::Contratos().datos_terminar_contrato(id_contrato_);
    if (!d) return false;
    if (d->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No existen datos a procesar, no se puede ejecutar el proceso"));
        return false;
    }
    txtidcontrato->setText(texto(*d, 0, "id_contrato"));
    txttitular->setText(texto(*d, 0, "titular"));
    txtpuesto->setText(texto(*d, 0, "desc_puesto"));
    const zv::Decimal garantia = d->valor(0, QStringLiteral("garantia")).numero();
    txtgarantia->set_valor(garantia);
    // Two monthly rents, worked out once here: a merconduct of 150.00 gives 300.00. It enters the
    // total only while the penalty box is ticked.
    penalidad_ = d->valor(0, QStringLiteral("merconduct")).numero() * zv::Decimal(2);
    // At term when the agreed end is today or past: no penalty then.
    chkpenalidad->setEnabled(d->valor(0, QStringLiteral("fecfin_contrato")).fecha() > zv::ahora_estacion().date());
    // Without a guarantee in custody there is nothing to give back, so the refund cannot be
    // chosen.
    chkdevolucion->setEnabled(garantia > zv::Decimal(0));
    cmbfondo->setCurrentIndex(-1);
    cmbfondo->setEnabled(false);

    meses_ = zv::Cursor(QStringLiteral("qMeses"), {{QStringLiteral("nummes")},
                                                   {QStringLiteral("fec_inicio"), zv::TipoColumna::Fecha},
                                                   {QStringLiteral("fec_fin"), zv::TipoColumna::Fecha},
                                                   {QStringLiteral("monto"), zv::TipoColumna::Numero, 12, 2},
                                                   {QStringLiteral("saldo"), zv::TipoColumna::Numero, 12, 2},
                                                   {QStringLiteral("cobrar"), zv::TipoColumna::Numero},
                                                   {QStringLiteral("id_registro")}});
    for (int i = 0; i < d->num_filas(); ++i) {
        // Months that already have an order are skipped here; what is still owed on orders comes
        // from the second grid, so taking them in both places would count them twice.
        if (texto(*d, i, "ordcobro") != QLatin1String("SIN ORDEN")) continue;
        // Each month starts with cobrar at 0, so none is charged until the user ticks it.
        meses_.agregar_fila({texto(*d, i, "nummes"), d->valor(i, QStringLiteral("fec_inicio")),
                             d->valor(i, QStringLiteral("fec_fin")), d->valor(i, QStringLiteral("monto")).numero(),
                             d->valor(i, QStringLiteral("saldo")).numero(), 0, texto(*d, i, "id_registro")});
    }
    grdmeses->set_cursor(meses_);
    grdmeses->set_encabezados({QStringLiteral("Mes"), QStringLiteral("Desde"), QStringLiteral("Hasta"),
                               QStringLiteral("Monto Emitido"), QStringLiteral("Saldo Deudor"), QStringLiteral("Cobrar"),
                               QString()});
    grdmeses->modelo().set_decimales(3, 2);
    grdmeses->modelo().set_decimales(4, 2);
    grdmeses->setColumnHidden(6, true);

    // The holder's open orders of this stall, one row each.
    const QString puesto = texto(*d, 0, "id_puesto");
    zv::Cursor pendientes(QStringLiteral("qPendientes"), {{QStringLiteral("codordcobro")},
                                                          {QStringLiteral("fecemision"), zv::TipoColumna::Fecha},
                                                          {QStringLiteral("periodo")},
                                                          {QStringLiteral("total_saldo"), zv::TipoColumna::Numero, 12, 2},
                                                          {QStringLiteral("id_cabecera")}});
    if (const auto o = datos::Caja().ordenesxcobrar_x_persona(texto(*d, 0, "id_persona")))
        for (int i = 0; i < o->num_filas(); ++i) {
            // The query covers the whole person, so orders of other stalls are dropped, along with
            // those that have no balance left.
            if (texto(*o, i, "id_puesto") != puesto || o->valor(i, QStringLiteral("total_saldo")).numero() <= zv::Decimal(0))
                continue;
            // The query may repeat an order, and total_saldo belongs to the order as a whole. Only
            // its first row is kept: an order of 200.00 that arrives in two rows adds 200.00 to
            // the total, not 400.00.
            if (pendientes.localizar(QStringLiteral("id_cabecera"), texto(*o, i, "id_cabecera")) >= 0) continue;
            pendientes.agregar_fila({texto(*o, i, "codordcobro"), o->valor(i, QStringLiteral("fecemision")),
                                     texto(*o, i, "periodo"), o->valor(i, QStringLiteral("total_saldo")).numero(),
                                     texto(*o, i, "id_cabecera")});
        }
    grdpendientes->set_cursor(pendientes);
    grdpendientes->set_encabezados({QStringLiteral("Orden Cobro"), QStringLiteral("Fecha Emisión"), QStringLiteral("Periodo"),
                                    QStringLiteral("Monto"), QString()});
    grdpendientes->modelo().set_decimales(3, 2);
    grdpendientes->setColumnHidden(4, true);
    // Comes after both lists are loaded, because pendiente reads the second one from the grid.
    mostrar_total();
    return true;
}

// Sums the balances of all open orders, the balances of ticked months, and the penalty if chosen.
// Open orders of 300.00, one ticked month of 150.00 and a penalty of 300.00 give 750.00. The
// guarantee is not deducted, even when its refund is ticked.
zv::Decimal frm_terminar_contrato::pendiente() const {
    zv::Decimal total = grdpendientes->cursor().sumar(QStringLiteral("total_saldo"));
    total = total + meses_.sumar(QStringLiteral("saldo"),
                                 [](const zv::Cursor& c, int f) { return c.valor(f, kCobrar).entero() == 1; });
    if (chkpenalidad->isChecked()) total = total + penalidad_;
    return total;
}

void frm_terminar_contrato::mostrar_total() { txtpendiente->set_valor(pendiente()); }

// Flips the tick between 0 and 1. The grid's row number is used directly as the row of meses_, so
// both must stay in the same order.
void frm_terminar_contrato::marcar(int fila) {
    if (fila < 0 || fila >= meses_.num_filas()) return;
    meses_.set_valor(fila, kCobrar, meses_.valor(fila, kCobrar).entero() == 1 ? 0 : 1);
    // The change is made in meses_, so the grid is given the cursor again, and then its current
    // row is set back to the one clicked.
    grdmeses->set_cursor(meses_);
    grdmeses->set_fila_actual(fila);
    mostrar_total();
}

// Works on the current row. The month is unticked first and ticked again only once a new amount
// has been read; if the user cancels or the read fails, it stays unticked and out of the total.
void frm_terminar_contrato::cambiar_monto() {
    const int fila = grdmeses->fila_actual();
    if (fila < 0 || fila >= meses_.num_filas()) return;
    if (meses_.valor(fila, kCobrar).entero() == 1) marcar(fila);
    const QString id = texto(meses_, fila, "id_registro");
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_cambio_monto"), {id});
    if (r.texto().trimmed() != QLatin1String("S")) return;
    // The new amount is stored in the month by then.
    const auto m = datos::Generales().contratodet_obtener_x_id(id);
    if (!m || m->vacio()) return;
    const zv::Decimal monto = m->valor(0, QStringLiteral("monto")).numero();
    meses_.set_valor(fila, QStringLiteral("monto"), monto);
    // saldo has to change together with monto, since it is the column pendiente sums; otherwise
    // the total would keep the old figure.
    meses_.set_valor(fila, QStringLiteral("saldo"), monto);
    // The tick is certain to be 0 at this point, so the toggle sets it to 1; it also refreshes the
    // grid and the total.
    marcar(fila);
}

void frm_terminar_contrato::finalizar() {
    if (!zv::mensajes().preguntar(QStringLiteral("Este proceso dara por terminado el contrato, esta seguro de continuar")))
        return;
    const bool devolver = chkdevolucion->isChecked();
    // Checked before anything is stored, because the refund needs a fund to be paid from.
    if (devolver && cmbfondo->value().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Seleccione el fondo del que sale la devolución de la garantía"));
        cmbfondo->setFocus();
        return;
    }
    // Only the ids of ticked months are sent; the amounts on screen are not passed along.
    QStringList marcados;
    for (int i = 0; i < meses_.num_filas(); ++i)
        if (meses_.valor(i, kCobrar).entero() == 1) marcados << texto(meses_, i, "id_registro");
    // An empty fund tells the call that no refund was asked for. The date sent is the station's
    // current day.
    const auto r = datos::Contratos().terminar_contrato(id_contrato_, marcados, chkpenalidad->isChecked(),
                                                        devolver ? cmbfondo->value() : QString(),
                                                        zv::ahora_estacion().date(), usuario_actual());
    // No result keeps the screen open with its ticks, and retorno still says X.
    if (!r || r->vacio()) return;
    const QString orden = texto(*r, 0, "id_orden"), egreso = texto(*r, 0, "id_egreso");
    // The question appears only when a cash outflow was created; declining it skips just the
    // printing.
    if (!egreso.isEmpty() &&
        zv::mensajes().preguntar(QStringLiteral(
            "Se ha generado el egreso de caja por la devolución de la Garantia en Cuestodio, ¿Desea Imprimir?")))
        ui::ejecutar_programa(QStringLiteral("recibo_egreso_caja"), {egreso});
    zv::mensajes().aviso(QStringLiteral("Se deben de Emitir los comprobantes de pago correspondientes "));
    QStringList ordenes;
    if (!orden.isEmpty()) ordenes << orden;
    // The order created by the closing goes first, if there is one, followed by the open orders as
    // init loaded them.
    const zv::Cursor& p = grdpendientes->cursor();
    for (int i = 0; i < p.num_filas(); ++i) ordenes << texto(p, i, "id_cabecera");
    // The contract is already ended by now, so what these screens return is not looked at and
    // retorno becomes S either way.
    for (const QString& o : ordenes) ui::abrir_pantalla(QStringLiteral("frm_emision_documento"), {QStringLiteral("I"), o});
    retorno = QStringLiteral("S");
    zv::mensajes().aviso(QStringLiteral("El Contrato: ") + id_contrato_ + QStringLiteral(" ha sido resuelto con exito"));
    cerrar();
}

}  // namespace contracts
