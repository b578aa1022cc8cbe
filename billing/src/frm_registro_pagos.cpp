/*
 * Shows a person's collection orders with the lines, dates and balance of the selected one, and
 * offers the related reports. cargar() checks the person and hands over to listar_ordenes(), which
 * queries and filters the orders and ends in mostrar_orden() for the current row. Signals of the
 * order grid's selection model are blocked while its cursor is replaced, so the lower half is
 * refreshed by that last call and not by half-built states. The second form is a dialog that lists
 * the lines of one issued receipt with their totals.
 */
#include "billing/frm_registro_pagos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QVBoxLayout>

#include "members/ctrs_personas.h"
#include "members/generales.h"
#include "metering/operaciones.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace billing {

namespace {

QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }

// dd/mm/yyyy, blank for the empty date.
QString fecha(const zv::Valor& v) {
    const QDate d = v.fecha();
    return d.isValid() && !zv::es_fecha_vacia(d) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// NoFocus on top of read-only keeps Tab from stopping at a box that cannot be edited. The parent
// passed in owns the widget.
ui::txt* caja_lectura(const char* nombre, QWidget* padre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

// Receives a box already built, because the callers construct theirs with different number formats
// and share just the read-only setup.
ui::txtnumdec* total_lectura(const char* nombre, ui::txtnumdec* t) {
    t->setObjectName(QLatin1String(nombre));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

// An empty cursor with the grid's usual name is the way a grid is blanked here, both at the start
// and between loads.
zv::Cursor sin_ordenes() { return zv::Cursor(QStringLiteral("qOrdenes")); }
zv::Cursor sin_lineas() { return zv::Cursor(QStringLiteral("qDetalle")); }

// Counts of leading columns left visible. The columns after them are hidden but stay in the
// cursor, where their ids are read by name.
constexpr int kOrdenesMostradas = 3;
constexpr int kLineasMostradas = 3;

}  // namespace

frm_registro_pagos::frm_registro_pagos(QWidget* padre) : ui::form_base(padre) {
    setModal(false);
    txtid_persona = new members::txtvalida(this);
    txtid_persona->setObjectName(QStringLiteral("txtid_persona"));
    txtid_persona->setMaxLength(8);
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lblnombre = new ui::etiqueta(this);
    lblnombre->setObjectName(QStringLiteral("lblnombre"));
    chkdeuda = new ui::chk(QStringLiteral("Visualizar solo ordenes con deuda"), this);
    chkdeuda->setObjectName(QStringLiteral("chkdeuda"));
    chkdeuda->set_value(1);
    grdordenes = new ui::grddatos(this);
    grdordenes->setObjectName(QStringLiteral("grdordenes"));
    txtfecemision = caja_lectura("txtfecemision", this);
    txtfecvencimiento = caja_lectura("txtfecvencimiento", this);
    lblestado = new ui::etiqueta(this);
    lblestado->setObjectName(QStringLiteral("lblestado"));
    QFont negrita = lblestado->font();
    negrita.setBold(true);
    lblestado->setFont(negrita);
    grddetalle = new ui::grddatos(this);
    grddetalle->setObjectName(QStringLiteral("grddetalle"));
    txttotal = total_lectura("txttotal", new ui::txtnumdec(6, 2, this));
    txtsaldo = total_lectura("txtsaldo", new ui::txtnumdec(6, 2, this));
    btnctacte = new ui::btn(this);
    btnctacte->setObjectName(QStringLiteral("btnctacte"));
    btnctacte->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    btnctacte->setToolTip(QStringLiteral("Cuentra Corriente de Aportaciones"));
    btnpendientes = new ui::btn(this);
    btnpendientes->setObjectName(QStringLiteral("btnpendientes"));
    btnpendientes->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    btnpendientes->setToolTip(QStringLiteral("Imprimir Reporte de Pendientes de Pago"));
    btnimprimir = new ui::btn(this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btnimprimir->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_DialogSaveButton)));
    btnimprimir->setToolTip(QStringLiteral("Imprmir Orden de Cobro"));
    btnotro = new ui::btn(this);
    btnotro->setObjectName(QStringLiteral("btnotro"));

    grdordenes->set_cursor(sin_ordenes());
    grddetalle->set_cursor(sin_lineas());
    // Marks a line in red while something is owed on it: a balance of 0.01 is enough, 0.00 is not.
    // The test needs a saldo column in whatever cursor this grid receives.
    grddetalle->modelo().set_fila_roja(
        [](const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("saldo")).numero() > zv::Decimal(); });
    grdordenes->horizontalHeader()->setStretchLastSection(false);
    grddetalle->horizontalHeader()->setStretchLastSection(false);

    // The eighth character loads at once; leaving the box loads again. A message box or another
    // window taking the focus is no leaving (txtvalida), so a refusal does not repeat itself.
    connect(txtid_persona, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.trimmed().size() == 8) cargar();
    });
    // An empty box is left without a load, and the answer is true whatever the load found.
    txtid_persona->validar = [this] {
        if (!txtid_persona->text().trimmed().isEmpty()) cargar();
        return true;
    };
    // clicked is not emitted by setChecked(), so cargar() ticks the box by code and then lists the
    // orders itself.
    connect(chkdeuda, &QCheckBox::clicked, this, &frm_registro_pagos::listar_ordenes);
    // Tied to the selection model the grid has at this point; the signal blockers further down act
    // on that same object.
    connect(grdordenes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i, const QModelIndex& antes) {
                if (i.row() != antes.row()) mostrar_orden();
            });
    // Every line of the order as issued, discounts included.
    connect(grdordenes, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // The row is checked against the present cursor before its id is read.
        if (i.row() >= 0 && i.row() < grdordenes->cursor().num_filas())
            ui::abrir_pantalla(QStringLiteral("frm_detalle_recibo"), {zv::Valor(texto(grdordenes->cursor(), i.row(), "id_registro"))},
                               this);
    });
    connect(btnctacte, &QPushButton::clicked, this, &frm_registro_pagos::cuenta_corriente);
    connect(btnpendientes, &QPushButton::clicked, this, &frm_registro_pagos::imprimir_pendientes);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_registro_pagos::imprimir_orden);

    auto* persona = new QHBoxLayout;
    persona->addWidget(new ui::etiqueta(QStringLiteral("Id Persona"), this));
    persona->addWidget(txtid_persona);
    persona->addWidget(btnbuscar);
    persona->addWidget(lblnombre, 1);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(chkdeuda);
    filtro->addStretch();
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(new ui::etiqueta(QStringLiteral("Fecha Emisión:"), this));
    fechas->addWidget(txtfecemision);
    fechas->addWidget(new ui::etiqueta(QStringLiteral("Fecha Vencimiento:"), this));
    fechas->addWidget(txtfecvencimiento);
    fechas->addWidget(lblestado, 1, Qt::AlignCenter);
    auto* totales = new QHBoxLayout;
    totales->addStretch();
    totales->addWidget(txttotal);
    totales->addWidget(txtsaldo);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnctacte);
    botones->addWidget(btnpendientes);
    botones->addWidget(btnimprimir);
    botones->addWidget(btnotro);
    botones->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(persona);
    v->addLayout(filtro);
    v->addWidget(grdordenes, 2);
    v->addLayout(fechas);
    v->addWidget(grddetalle, 3);
    v->addLayout(totales);
    v->addLayout(botones);
    resize(720, 600);
}

// Builds the short list for the lower grid: a new cursor with the three visible columns first and
// the ids behind them. Callers rely on that order when they set headings and decimals by position.
zv::Cursor frm_registro_pagos::lineas_mostradas(const zv::Cursor& lineas) {
    using zv::Columna;
    using zv::TipoColumna;
    zv::Cursor q(QStringLiteral("qDetalle"),
                 {Columna{QStringLiteral("descripcion"), TipoColumna::Texto}, Columna{QStringLiteral("monto"), TipoColumna::Numero, 16, 6},
                  Columna{QStringLiteral("saldo"), TipoColumna::Numero, 16, 6}, Columna{QStringLiteral("id_periodo")},
                  Columna{QStringLiteral("id_concepto")}, Columna{QStringLiteral("id_registro")}});
    for (int f = 0; f < lineas.num_filas(); ++f) {
        // Lines at zero or below are left out, so discounts do not show and do not enter the
        // totals taken from this cursor. Lines of 100.00, -5.00 and 0.00 leave one row and a total
        // of 100.00.
        if (lineas.valor(f, QStringLiteral("monto")).numero() <= zv::Decimal()) continue;
        const QString descripcion = texto(lineas, f, "descripcion") + QStringLiteral(" - ") + texto(lineas, f, "adic_concepto");
        q.agregar_fila({zv::Valor(descripcion), zv::Valor(lineas.valor(f, QStringLiteral("monto")).numero()),
                        zv::Valor(lineas.valor(f, QStringLiteral("saldo")).numero()), zv::Valor(texto(lineas, f, "id_periodo")),
                        zv::Valor(texto(lineas, f, "id_concepto")), zv::Valor(texto(lineas, f, "id_registro"))});
    }
    return q;
}

// Blanks the form first and then looks the person up, so that an incomplete or unknown id never
// leaves the previous person's orders beside it.
void frm_registro_pagos::cargar() {
    lblestado->clear();
    lblnombre->clear();
    {
        // Replacing the cursor can move the current row, and the handler would then call
        // mostrar_orden() in the middle of the change. The inner scope ends the blocking before
        // limpiar_orden() runs.
        const QSignalBlocker b(grdordenes->selectionModel());
        grdordenes->set_cursor(sin_ordenes());
    }
    limpiar_orden();
    const QString id = txtid_persona->text().trimmed();
    // Leaving the box with a shorter text gets this far: the form stays blank and no message
    // appears.
    if (id.size() != 8) return;
    const auto p = datos::Generales().persona_obtener_x_id(id);
    // An unset result ends the load quietly here, whereas an empty one means the id does not exist
    // and is reported below.
    if (!p) return;
    if (p->vacio()) {
        zv::mensajes().aviso(QStringLiteral("El Id. Persona ingreado no existe"));
        return;
    }
    lblnombre->setText(QStringList{texto(*p, 0, "nombres"), texto(*p, 0, "apepat"), texto(*p, 0, "apemat")}.join(u' '));
    // A new person starts with the debt filter on, even if it was switched off for the previous
    // one.
    chkdeuda->set_value(1);
    listar_ordenes();
}

// Puts the lower half in its "no order" state. mostrar_orden() starts with it, so a query that
// fails afterwards leaves zeros and blanks instead of old figures.
void frm_registro_pagos::limpiar_orden() {
    grddetalle->set_cursor(sin_lineas());
    txtfecemision->clear();
    txtfecvencimiento->clear();
    lblestado->clear();
    txttotal->set_valor(zv::Decimal());
    txtsaldo->set_valor(zv::Decimal());
}

// Queries the orders again on each run, so toggling the check box also picks up payments made
// meanwhile. The grid is emptied beforehand in case the query fails.
void frm_registro_pagos::listar_ordenes() {
    {
        const QSignalBlocker b(grdordenes->selectionModel());
        grdordenes->set_cursor(sin_ordenes());
    }
    limpiar_orden();
    const QString id = txtid_persona->text().trimmed();
    if (id.isEmpty()) return;
    const auto o = datos::DocEmitir().recibos_x_persona(id);
    if (!o) return;
    qordenes_ = *o;
    const bool deuda = chkdeuda->value() == 1;
    // With the filter on, an order needs a balance above zero: 15.00 is listed, 0.00 is not.
    // Unticked, the first condition lets all orders through.
    zv::Cursor q = qordenes_.filtrar(
        [&](const zv::Cursor& c, int f) { return !deuda || c.valor(f, QStringLiteral("saldo")).numero() > zv::Decimal(); });
    q.set_nombre(QStringLiteral("qOrdenes"));
    {
        // The signals stay blocked until cursor, columns and current row are all in place; the
        // call after the block then shows the order once.
        const QSignalBlocker b(grdordenes->selectionModel());
        grdordenes->set_cursor(std::move(q));
        grdordenes->set_encabezados({QStringLiteral("Puesto"), QStringLiteral("Orden de Cobro"), QStringLiteral("Fecha Emisión")});
        for (int c = 0; c < grdordenes->cursor().num_columnas(); ++c) grdordenes->setColumnHidden(c, c >= kOrdenesMostradas);
        grdordenes->set_anchos({90, 200, 110});
        grdordenes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        // Row -1 stands for no current row, which fila_orden() passes on and mostrar_orden()
        // answers with a blank lower half.
        grdordenes->set_fila_actual(grdordenes->cursor().vacio() ? -1 : 0);
    }
    mostrar_orden();
}

// Returns the current row, or -1 if there is none or it lies outside the present cursor, so
// callers need a single test before reading an order.
int frm_registro_pagos::fila_orden() const {
    const int f = grdordenes->fila_actual();
    return f >= 0 && f < grdordenes->cursor().num_filas() ? f : -1;
}

// Fills dates, state, lines and totals from the order under the cursor. Dates come from the order
// row already loaded; the lines need a query of their own.
void frm_registro_pagos::mostrar_orden() {
    limpiar_orden();
    const int f = fila_orden();
    if (f < 0) return;
    const zv::Cursor& o = grdordenes->cursor();
    txtfecemision->setText(fecha(o.valor(f, QStringLiteral("fecemision"))));
    txtfecvencimiento->setText(fecha(o.valor(f, QStringLiteral("fvencimiento"))));
    // An order without a due date (the empty date) is not overdue: it gets no state.
    const QDate vence = o.valor(f, QStringLiteral("fvencimiento")).fecha();
    // The comparison is strict, so an order due today is still POR VENCER and turns VENCIDO
    // tomorrow.
    const bool vencido = vence < zv::ahora_estacion().date();
    if (vence.isValid() && !zv::es_fecha_vacia(vence))
        lblestado->setText(vencido ? QStringLiteral("VENCIDO") : QStringLiteral("POR VENCER"));
    QPalette color = lblestado->palette();
    color.setColor(QPalette::WindowText, vencido ? QColor(Qt::red) : QColor(Qt::black));
    lblestado->setPalette(color);
    const auto d = datos::DocEmitir().detalle_recibos(texto(o, f, "id_registro"));
    if (!d) return;
    zv::Cursor q = lineas_mostradas(*d);
    // Both sums are taken before the cursor is moved into the grid, after which q must no longer
    // be read.
    txttotal->set_valor(q.sumar(QStringLiteral("monto")));
    txtsaldo->set_valor(q.sumar(QStringLiteral("saldo")));
    grddetalle->set_cursor(std::move(q));
    grddetalle->set_encabezados({QStringLiteral("Descripción"), QStringLiteral("Monto"), QStringLiteral("Saldo")});
    grddetalle->modelo().set_decimales(1, 2);
    grddetalle->modelo().set_decimales(2, 2);
    for (int c = 0; c < grddetalle->cursor().num_columnas(); ++c) grddetalle->setColumnHidden(c, c >= kLineasMostradas);
    grddetalle->set_anchos({380, 100, 100});
    grddetalle->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grddetalle->scrollToTop();
}

// Uses the text in the box as it stands, without requiring that the person was loaded.
void frm_registro_pagos::cuenta_corriente() {
    const QString id = txtid_persona->text().trimmed();
    if (id.isEmpty()) return;
    ui::abrir_pantalla(QStringLiteral("frm_ctacte_socio"), {zv::Valor(id)}, this);
}

void frm_registro_pagos::imprimir_pendientes() {
    const QString id = txtid_persona->text().trimmed();
    if (id.isEmpty()) return;
    ui::ejecutar_programa(QStringLiteral("deuda_persona"), {zv::Valor(id)});
}

void frm_registro_pagos::imprimir_orden() {
    // Works on the selected order, unlike the report of pending debts, which needs just the
    // person.
    const int f = fila_orden();
    if (f < 0) return;
    ui::ejecutar_programa(QStringLiteral("generar_orden"), {zv::Valor(texto(grdordenes->cursor(), f, "id_registro"))});
}

// ---------------------------------------------------------------- frm_detalle_recibo

frm_detalle_recibo::frm_detalle_recibo(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Detalle de Recibo"));
    grddetalle = new ui::grddatos(this);
    grddetalle->setObjectName(QStringLiteral("grddetalle"));
    grddetalle->set_cursor(sin_lineas());
    grddetalle->horizontalHeader()->setStretchLastSection(false);
    // Built without explicit decimals, so the box decides them; init() reads them back to give the
    // grid's amounts the same places.
    txttotal = total_lectura("txttotal", new ui::txtnumdec(this));
    txtsaldo = total_lectura("txtsaldo", new ui::txtnumdec(this));
    auto* totales = new QGridLayout;
    totales->setColumnStretch(0, 1);
    totales->addWidget(new ui::etiqueta(QStringLiteral("Total Emitido"), this), 0, 1);
    totales->addWidget(txttotal, 0, 2);
    totales->addWidget(new ui::etiqueta(QStringLiteral("Saldo"), this), 1, 1);
    totales->addWidget(txtsaldo, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grddetalle, 1);
    v->addLayout(totales);
    resize(640, 380);
}

// Loads the lines of the receipt whose id is the first argument, which must be present. A blank id
// stops the dialog from opening.
bool frm_detalle_recibo::init(const ui::Argumentos& args) {
    const QString id = args.at(0).texto().trimmed();
    if (id.isEmpty()) return false;
    const auto d = datos::Operaciones().detalle_recibo_emitido(id);
    // A failed query still opens the dialog, with the empty grid set up by the constructor.
    if (!d) return true;
    zv::Cursor q = *d;
    q.set_nombre(QStringLiteral("qDetalle"));
    // The sums run over all the lines the query returned, with no filter by sign: 100.00 and -5.00
    // give 95.00 here, where the orders form would show 100.00.
    txttotal->set_valor(q.sumar(QStringLiteral("monto")));
    txtsaldo->set_valor(q.sumar(QStringLiteral("saldo")));
    grddetalle->set_cursor(std::move(q));
    grddetalle->set_encabezados({QStringLiteral("Concepto"), QStringLiteral("Descripción de Concepto"), QStringLiteral("Monto Emitido"),
                                 QStringLiteral("Saldo")});
    grddetalle->modelo().set_decimales(2, txttotal->decimales());
    grddetalle->modelo().set_decimales(3, txttotal->decimales());
    // The first four columns are the ones with headings above; anything beyond them is hidden.
    for (int c = 0; c < grddetalle->cursor().num_columnas(); ++c) grddetalle->setColumnHidden(c, c >= 4);
    grddetalle->set_anchos({70, 330, 110, 110});
    grddetalle->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return true;
}

}  // namespace billing
