/*
 * Drives three dialogs for paying part of a receipt. Two of them load the receipt lines that have
 * a positive balance into the same five-column list, where a click switches a line between paying
 * nothing and paying its full balance. frm_cobro_parcial then takes the money and stores the
 * payment, while frm_item_sel_pago only returns the chosen ids. frm_pago_a_cuenta instead edits
 * the amounts of one object already in progress and writes them back to it. In each, init has to
 * succeed before the other methods have data to work on, and it leaves a "not done" value in
 * retorno that only the final button replaces.
 */
#include "billing/frm_pagos_parciales.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/objeto_dialogo.h"
#include "metering/operaciones.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace billing {

namespace {

QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }
zv::Decimal numero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).numero(); }
// Returns void so that a void slot can warn and leave in one statement, as in "return aviso(...)".
void aviso(const QString& t) { zv::mensajes().aviso(t); }

// Gives an empty string when the context holds no user, so callers need no null check of their
// own.
QString id_usuario() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// The working list of a line picker: tick, shown text, balance, amount to pay, line id.
zv::Cursor lista_marcas(const QString& nombre) {
    // The column order is a contract: alternar, preparar_grilla and the sums address these columns
    // by index (0 tick, 2 balance, 3 payment, 4 id), so moving one means changing them too.
    return zv::Cursor(nombre, {{QStringLiteral("sel"), zv::TipoColumna::Numero},
                               {QStringLiteral("concepto"), zv::TipoColumna::Texto},
                               {QStringLiteral("saldo"), zv::TipoColumna::Numero, 12, 2},
                               {QStringLiteral("pago"), zv::TipoColumna::Numero, 12, 2},
                               {QStringLiteral("id_registro"), zv::TipoColumna::Texto}});
}

// Expects a grid whose cursor came from lista_marcas. Four headings are enough because the fifth
// column, the line id, is hidden and only read back by code.
void preparar_grilla(ui::grddatos* g, const QStringList& encabezados) {
    g->set_encabezados(encabezados);
    g->modelo().set_columna_check(0);
    g->modelo().set_decimales(2, 2);
    g->modelo().set_decimales(3, 2);
    g->setColumnHidden(4, true);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// Ticks or unticks a row: a ticked line pays its whole balance.
void alternar(ui::grddatos* g, int fila) {
    // A row outside the list is ignored, which also covers the -1 of an invalid model index and an
    // empty list.
    if (fila < 0 || fila >= g->cursor().num_filas()) return;
    g->modelo().modificar([fila](zv::Cursor& c) {
        // The old tick is read before it is overwritten, since it decides both new cells. A line
        // with balance 45.50 goes from (0, 0.00) to (1, 45.50) on the first click and back on the
        // second. Keeping unticked lines at zero is what lets frm_item_sel_pago add up the column
        // without a filter.
        const bool marcada = c.valor(fila, 0).entero() == 1;
        c.set_valor(fila, 0, zv::Valor(marcada ? 0 : 1));
        c.set_valor(fila, 3, marcada ? zv::Decimal(0) : c.valor(fila, 2).numero());
    });
}

}  // namespace

// ---------------------------------------------------------------- frm_cobro_parcial

frm_cobro_parcial::frm_cobro_parcial(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Pago Parcial"));
    lblrecibo = new ui::etiqueta(this);
    lblrecibo->setObjectName(QStringLiteral("lblrecibo"));
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    cmbfondo = new cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    btnprocesar = new ui::btn(QStringLiteral("&Procesar Pago"), this);
    btnprocesar->setObjectName(QStringLiteral("btnprocesar"));
    // Only the row is passed on, so a click on any cell of a line toggles it, not just one on the
    // tick box.
    connect(grdlineas, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btnprocesar, &QPushButton::clicked, this, &frm_cobro_parcial::procesar);
    auto* f = new QHBoxLayout;
    f->addWidget(new ui::etiqueta(QStringLiteral("Fondo Ingreso"), this));
    f->addWidget(cmbfondo, 1);
    f->addWidget(btnprocesar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblrecibo);
    v->addWidget(grdlineas, 1);
    v->addLayout(f);
    resize(640, 400);
}

// The caller must pass the order id as the first argument. A blank id or a failed query returns
// false; an order with nothing left to pay still opens, with an empty list.
bool frm_cobro_parcial::init(const ui::Argumentos& args) {
    id_orden_ = args[0].texto().trimmed();
    if (id_orden_.isEmpty()) return false;
    retorno = zv::Valor(0);
    const auto d = datos::Operaciones().datos_recibo_general(id_orden_);
    if (!d) return false;
    // Keeps every line of the order, including those the loop below leaves out of the grid,
    // because procesar needs the negative ones to work out the net amount.
    lineas_orden_ = *d;
    zv::Cursor l = lista_marcas(QStringLiteral("qLineas"));
    for (int i = 0; i < d->num_filas(); ++i) {
        // Settled and negative lines can't be ticked, so they are never offered for payment on
        // their own.
        if (numero(*d, i, "saldo") <= zv::Decimal(0)) continue;
        QStringList partes;
        // Blank parts are skipped so the joined text has no double spaces: "A", "" and "C" give "A
        // C".
        for (const char* c : {"desc_concepto", "desc_amplia_concepto", "desc_periodo"})
            if (!texto(*d, i, c).isEmpty()) partes << texto(*d, i, c);
        l.agregar_fila({zv::Valor(0), partes.join(u' '), numero(*d, i, "saldo"), zv::Decimal(0), texto(*d, i, "id_registro")});
    }
    if (!d->vacio()) lblrecibo->setText(QStringLiteral("Recibo: ") + texto(*d, 0, "sernum"));
    grdlineas->set_cursor(std::move(l));
    const int decimales = static_cast<int>(zv::ctx().oparametros->valor(QStringLiteral("set01")).entero());
    preparar_grilla(grdlineas, {QString(), QStringLiteral("Descripción Concepto"), QStringLiteral("Saldo Deudor"),
                                QStringLiteral("Monto Pagar")});
    // Must come after preparar_grilla, which sets both amount columns to 2 decimals. A positive
    // setting replaces that, so 3 shows three decimals, while 0 or less keeps 2.
    grdlineas->modelo().set_decimales(2, decimales > 0 ? decimales : 2);
    grdlineas->modelo().set_decimales(3, decimales > 0 ? decimales : 2);
    cmbfondo->preparar();
    return true;
}

void frm_cobro_parcial::marcar(int fila) { alternar(grdlineas, fila); }

// Counts ticked rows only. The sum is gross: the order's negative lines are not in it, so it can
// be higher than the amount finally charged.
zv::Decimal frm_cobro_parcial::total() const {
    return grdlineas->cursor().sumar(QStringLiteral("pago"), [](const zv::Cursor& c, int f) { return c.valor(f, 0).entero() == 1; });
}

void frm_cobro_parcial::procesar() {
    // Nothing is stored until every check here and the money dialog have passed; each early return
    // leaves the form open with its ticks intact.
    if (total() == zv::Decimal(0)) return aviso(QStringLiteral("Debe de Seleccionar al menos un concepto"));
    if (cmbfondo->value().isEmpty()) return aviso(QStringLiteral("Seleccione el Fondo de Ingreso"));
    std::vector<datos::Caja::LineaPago> elegidas;
    const zv::Cursor& c = grdlineas->cursor();
    for (int i = 0; i < c.num_filas(); ++i)
        if (c.valor(i, 0).entero() == 1 && numero(c, i, "pago") > zv::Decimal(0))
            elegidas.push_back({texto(c, i, "id_registro"), numero(c, i, "pago")});
    // The order's negative lines go with the first part payment, so the header never falls below zero.
    const datos::Caja::Cobro cobro = datos::Caja::cobro_de(lineas_orden_, elegidas);
    // A positive selection can still net to zero or less once the negative lines are taken in, and
    // then there would be nothing to collect.
    if (cobro.neto <= zv::Decimal(0))
        return aviso(QStringLiteral("Los descuentos y redondeos del recibo cubren las líneas elegidas: elija más líneas a pagar"));
    zv::Registro dinero;
    // The dialog is asked for the net amount, not for total(), and hands its answers back through
    // dinero.
    if (!abrir_con_objeto(QStringLiteral("frm_dinero"), dinero, this, {cobro.neto})) return;
    // A true result from the call above is not enough: the payment goes ahead only if the dialog
    // also left "S" in Proceso.
    if (dinero.get(QStringLiteral("Proceso")).texto() != QLatin1String("S")) return;
    // One payment: the movements and the payment row carry one CJA09 id, all in one transaction.
    const QString id = datos::Caja().pagar_lineas(id_orden_, cobro.lineas, dinero.get(QStringLiteral("Fondo_Seleccionado")).texto(),
                                                  zv::ahora_estacion().date(), dinero.get(QStringLiteral("Monto")).numero(),
                                                  dinero.get(QStringLiteral("Recibido")).numero(),
                                                  dinero.get(QStringLiteral("Vuelto")).numero(), id_usuario());
    // An empty id means no payment was recorded, so retorno stays 0 and the form remains open.
    if (id.isEmpty()) return;
    aviso(QStringLiteral("Registro de Pago Efectuado"));
    retorno = zv::Valor(1);
    cerrar();
}

// ---------------------------------------------------------------- frm_item_sel_pago

frm_item_sel_pago::frm_item_sel_pago(QWidget* padre) : ui::form_base(padre) {
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    txtseleccionado = new ui::txtnumdec(2, this);
    txtseleccionado->setObjectName(QStringLiteral("txtseleccionado"));
    txtseleccionado->setReadOnly(true);
    btnregistrar = new ui::btn(QStringLiteral("&Registrar Pago"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(grdlineas, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    connect(btnregistrar, &QPushButton::clicked, this, &frm_item_sel_pago::registrar);
    auto* b = new QHBoxLayout;
    b->addWidget(new ui::etiqueta(QStringLiteral("Monto Seleccionado"), this));
    b->addWidget(txtseleccionado);
    b->addStretch();
    b->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdlineas, 1);
    v->addLayout(b);
    resize(560, 360);
}

// Expects the receipt id as the first argument. retorno starts as "X", which tells the caller that
// nothing was chosen if the form is closed without registering.
bool frm_item_sel_pago::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    retorno = zv::Valor(QStringLiteral("X"));
    const auto d = datos::Caja().datos_totales_recibo(id);
    if (!d) return false;
    zv::Cursor l = lista_marcas(QStringLiteral("qItems"));
    for (int i = 0; i < d->num_filas(); ++i)
        if (numero(*d, i, "saldo") > zv::Decimal(0))
            l.agregar_fila({zv::Valor(0), texto(*d, i, "concepto"), numero(*d, i, "saldo"), zv::Decimal(0), texto(*d, i, "id_registro")});
    // The title data repeats on the rows, so the first one is enough; with no rows the title is
    // left alone.
    if (!d->vacio()) setWindowTitle(QStringLiteral("RECIBO: ") + texto(*d, 0, "sernum") + QStringLiteral(" - ") + texto(*d, 0, "apennom"));
    grdlineas->set_cursor(std::move(l));
    preparar_grilla(grdlineas, {QString(), QStringLiteral("Concepto"), QStringLiteral("Saldo"), QStringLiteral("Pago")});
    txtseleccionado->set_valor(zv::Decimal(0));
    return true;
}

void frm_item_sel_pago::marcar(int fila) {
    alternar(grdlineas, fila);
    // No tick filter is needed because alternar sets the payment of an unticked line to zero. This
    // field is also what registrar tests, so it has to be refreshed after each toggle.
    txtseleccionado->set_valor(grdlineas->cursor().sumar(QStringLiteral("pago")));
}

void frm_item_sel_pago::registrar() {
    if (txtseleccionado->valor() == zv::Decimal(0)) return aviso(QStringLiteral("Debe de Seleccionar al menos un item a cancelar"));
    QString r;
    const zv::Cursor& c = grdlineas->cursor();
    for (int i = 0; i < c.num_filas(); ++i)
        if (c.valor(i, 0).entero() == 1 && numero(c, i, "pago") > zv::Decimal(0)) r += texto(c, i, "id_registro") + u'|';
    retorno = zv::Valor(r);
    cerrar();
}

// ---------------------------------------------------------------- frm_pago_a_cuenta

frm_pago_a_cuenta::frm_pago_a_cuenta(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Actualización Pago a Cuenta"));
    txtdescripcion = new ui::txt(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setReadOnly(true);
    // Builds an amount box with two decimals. The tax and total boxes are read-only because they
    // are worked out from the others.
    auto caja = [this](const char* nombre, bool editable) {
        auto* t = new ui::txtnumdec(2, this);
        t->setObjectName(QLatin1String(nombre));
        t->setReadOnly(!editable);
        return t;
    };
    txtafecto = caja("txtafecto", true);
    txtinafecto = caja("txtinafecto", true);
    txtexonerado = caja("txtexonerado", true);
    txtimpuesto = caja("txtimpuesto", false);
    txttotal = caja("txttotal", false);
    btnactualizar = new ui::btn(QStringLiteral("&Actualizar"), this);
    btnactualizar->setObjectName(QStringLiteral("btnactualizar"));
    connect(txtafecto, &QLineEdit::editingFinished, this, &frm_pago_a_cuenta::salir_afecto);
    connect(txtinafecto, &QLineEdit::editingFinished, this, [this] { salir_sin_impuesto(txtinafecto); });
    connect(txtexonerado, &QLineEdit::editingFinished, this, [this] { salir_sin_impuesto(txtexonerado); });
    connect(btnactualizar, &QPushButton::clicked, this, &frm_pago_a_cuenta::actualizar);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Descripcion del Item"), txtdescripcion);
    f->addRow(QStringLiteral("Afecto"), txtafecto);
    f->addRow(QStringLiteral("Inafecto"), txtinafecto);
    f->addRow(QStringLiteral("Exonerado"), txtexonerado);
    f->addRow(QStringLiteral("Impuesto"), txtimpuesto);
    f->addRow(QStringLiteral("Total"), txttotal);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnactualizar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);
    resize(420, 280);
}

bool frm_pago_a_cuenta::init(const ui::Argumentos&) {
    // The form works on the object in progress rather than on arguments, and keeps it so that
    // actualizar can write the result back. Without one there is nothing to edit and the form
    // refuses to open.
    objeto_ = objeto_en_curso();
    if (!objeto_) return false;
    retorno = zv::Valor(QStringLiteral("N"));
    const auto n = [this](const char* p) { return objeto_->get(QLatin1String(p)).numero(); };
    txtdescripcion->setText(objeto_->get(QStringLiteral("Descripcion")).texto());
    txtafecto->set_valor(n("Afecto"));
    txtinafecto->set_valor(n("Inafecto"));
    txtexonerado->set_valor(n("Exonerado"));
    txtimpuesto->set_valor(n("Impuesto"));
    // The total box starts from the outstanding balance, not from the object's Total, which is
    // kept apart as the upper limit in actualizar.
    txttotal->set_valor(n("Saldo"));
    // Only the parts the line has can be changed.
    txtafecto->setReadOnly(n("Afecto") <= zv::Decimal(0));
    txtinafecto->setReadOnly(n("Inafecto") <= zv::Decimal(0));
    txtexonerado->setReadOnly(n("Exonerado") <= zv::Decimal(0));
    return true;
}

void frm_pago_a_cuenta::salir_afecto() {
    const zv::Decimal a = txtafecto->valor();
    if (a <= zv::Decimal(0)) return;
    const zv::Decimal igv = zv::ctx().oparametros->numero(QStringLiteral("set05"));
    const zv::Decimal total = (a * (zv::Decimal(1) + igv / zv::Decimal(100))).redondear(2);
    txttotal->set_valor(total);
    txtimpuesto->set_valor(total - a);
}

// These amounts carry no tax, so the amount typed is itself the total. The tax box is not touched.
void frm_pago_a_cuenta::salir_sin_impuesto(ui::txtnumdec* caja) {
    const zv::Decimal a = caja->valor();
    if (a <= zv::Decimal(0)) return;
    txttotal->set_valor(a);
}

void frm_pago_a_cuenta::actualizar() {
    // editingFinished fires only on Enter or when the box loses focus, so the figures are worked
    // out again here from what the boxes hold now. Read-only parts are skipped below so that they
    // don't replace the total.
    salir_afecto();
    if (!txtinafecto->isReadOnly()) salir_sin_impuesto(txtinafecto);
    if (!txtexonerado->isReadOnly()) salir_sin_impuesto(txtexonerado);
    // An editable part at or below 0.00 would hand back a negative amount beside the old tax.
    for (ui::txtnumdec* c : {txtafecto, txtinafecto, txtexonerado})
        if (!c->isReadOnly() && c->valor() <= zv::Decimal(0))
            return aviso(QStringLiteral("El monto a cobrar debe ser mayor a cero"));
    // The limit is read from the object's Total, which this form never changes, so repeated edits
    // are held to the same ceiling.
    if (txttotal->valor() > objeto_->get(QStringLiteral("Total")).numero())
        return aviso(QStringLiteral("El Pago no puede ser mayor a lo generado"));
    // Written only once all checks have passed, so a rejected amount leaves the object as it was.
    // The new total goes into Saldo, the same property init read it from.
    objeto_->set(QStringLiteral("Afecto"), txtafecto->valor());
    objeto_->set(QStringLiteral("Inafecto"), txtinafecto->valor());
    objeto_->set(QStringLiteral("Exonerado"), txtexonerado->valor());
    objeto_->set(QStringLiteral("Impuesto"), txtimpuesto->valor());
    objeto_->set(QStringLiteral("Saldo"), txttotal->valor());
    retorno = zv::Valor(QStringLiteral("S"));
    cerrar();
}

}  // namespace billing
