/*
 * Takes payments against the receipts issued to a person. The small money dialog asks for fund,
 * cash and date and answers through a record shared with its caller, while the larger form finds
 * the person and shows receipts, lines and past payments. Data flows from cargar(), which stores
 * the person and the unfiltered receipts, through filtrar(), which fills the upper grid, to
 * mostrar_recibo(), which fills the two lower ones. A payment picks its lines, has the money
 * dialog confirmed, sends both through pagar(), and then loads the person again so that the grids
 * show stored balances.
 */
#include "billing/frm_pagos_persona.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QVBoxLayout>

#include "billing/caja_abierta.h"
#include "billing/cuadro_comparativo.h"
#include "billing/objeto_dialogo.h"
#include "members/generales.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace billing {

namespace {

// The trim lets isEmpty() treat a column of blanks as absent, which the name built in cargar() and
// the id test in imprimir_ingreso() rely on.
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }
zv::Decimal numero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).numero(); }

// Without a signed-in user this gives a default value instead of following a null pointer, so
// callers can chain texto() or entero() directly.
zv::Valor usuario(const char* campo) {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QLatin1String(campo)) : zv::Valor();
}

// Returns void so that a void method can write "return aviso(...)" and have the message and the
// early exit in one statement.
void aviso(const QString& t) { zv::mensajes().aviso(t); }

}  // namespace

// ---------------------------------------------------------------- frm_recep_dinero

frm_recep_dinero::frm_recep_dinero(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Ingreso de Dinero"));
    cmbfondo = new cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    // Cash is counted in cents, whatever places other amount boxes show.
    txtporcobrar = new ui::txtnumdec(2, this);
    txtporcobrar->setObjectName(QStringLiteral("txtporcobrar"));
    txtporcobrar->setReadOnly(true);
    txtrecibido = new ui::txtnumdec(2, this);
    txtrecibido->setObjectName(QStringLiteral("txtrecibido"));
    txtvuelto = new ui::txtnumdec(2, this);
    txtvuelto->setObjectName(QStringLiteral("txtvuelto"));
    txtvuelto->setReadOnly(true);
    // What is still missing shows as missing, below zero, until the cash covers the amount.
    txtvuelto->set_con_signo(true);
    cntfecha = new ui::cntfecha(this);
    cntfecha->setObjectName(QStringLiteral("cntfecha"));
    btnconfirmar = new ui::btn(QStringLiteral("&Confirmar"), this);
    btnconfirmar->setObjectName(QStringLiteral("btnconfirmar"));
    // textChanged also fires when code sets the text, so the change shown follows the received
    // amount whichever way it was altered.
    connect(txtrecibido, &QLineEdit::textChanged, this, &frm_recep_dinero::actualizar);
    connect(cmbfondo, &QComboBox::currentIndexChanged, this, &frm_recep_dinero::actualizar);
    connect(btnconfirmar, &QPushButton::clicked, this, &frm_recep_dinero::confirmar);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Fondo de Operaciones"), cmbfondo);
    f->addRow(QStringLiteral("Monto a Cobrar"), txtporcobrar);
    f->addRow(QStringLiteral("Monto Recibido"), txtrecibido);
    f->addRow(QStringLiteral("Vuelto a Entregado"), txtvuelto);
    f->addRow(QStringLiteral("Fecha de la Operación"), cntfecha);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnconfirmar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);
    resize(420, 240);
}

// Takes the amount as a number or as text and leaves the answer record in its "not paid" state
// before anything is shown. The first argument must be present, since it is read without checking
// the count.
bool frm_recep_dinero::init(const ui::Argumentos& args) {
    const zv::Valor& m = args[0];
    // It demands, and answers, the amount as it shows it: in cents.
    por_cobrar_ = (m.es_numero() ? m.numero() : zv::Decimal::desde_texto(m.texto()).value_or(zv::Decimal(0))).redondear(2);
    // Zero means there is nothing to collect and the dialog refuses to start. That covers text
    // that does not parse and amounts that vanish in rounding: 0.004 becomes 0.00.
    if (por_cobrar_ == zv::Decimal(0)) return false;
    // With a caller's record in progress the answers go straight into it; otherwise objeto_ keeps
    // its earlier target. It is dereferenced on the next line, so it must point to a record in
    // both cases.
    if (zv::Registro* o = objeto_en_curso()) objeto_ = o;
    // Procesado stays 0 until confirmar() succeeds, so a dialog closed in some other way reads as
    // cancelled in recibir_dinero().
    objeto_->set(QStringLiteral("Procesado"), 0);
    objeto_->set(QStringLiteral("Por_Cobrar"), por_cobrar_);
    objeto_->set(QStringLiteral("Recibido"), zv::Decimal(0));
    objeto_->set(QStringLiteral("Vuelto"), zv::Decimal(0));
    objeto_->set(QStringLiteral("Fondo"), QString());
    const QDate hoy = zv::ahora_estacion().date();
    objeto_->set(QStringLiteral("Fecha"), hoy);
    retorno = zv::Valor(0);
    txtporcobrar->set_valor(por_cobrar_);
    cntfecha->mostrar_fecha(hoy);
    cmbfondo->preparar();
    // Run after por_cobrar_ is set, because the change is derived from it: with 50.00 due and 0
    // received the box shows -50.00.
    actualizar();
    return true;
}

// Brings the dependent controls in line with the fund and the cash typed. The cash box opens once
// a fund is chosen, and the change is recomputed as received minus due.
void frm_recep_dinero::actualizar() {
    const bool fondo = !cmbfondo->value().isEmpty();
    txtrecibido->setEnabled(fondo);
    txtvuelto->set_valor(txtrecibido->valor() - por_cobrar_);
    // This steers the keyboard and is no lock: a button with NoFocus is skipped by Tab but still
    // answers a mouse click, so confirmar() has to repeat both conditions.
    btnconfirmar->setFocusPolicy(fondo && txtrecibido->valor() != zv::Decimal(0) ? Qt::StrongFocus : Qt::NoFocus);
}

// Checks in the order the user fills the form, and writes the record after the last check has
// passed. A refusal therefore returns with Procesado still 0 and the dialog open for correction.
void frm_recep_dinero::confirmar() {
    if (cmbfondo->value().isEmpty()) return aviso(QStringLiteral("Seleccione Fondo de Operaciones"));
    const zv::Decimal recibido = txtrecibido->valor();
    if (recibido == zv::Decimal(0)) return aviso(QStringLiteral("Ingrese Monto Recibido"));
    const zv::Decimal vuelto = recibido - por_cobrar_;
    // With 35.50 due, 50.00 received gives 14.50 change and passes, 35.50 gives 0.00 and passes,
    // and 30.00 gives -5.50 and is refused.
    if (vuelto < zv::Decimal(0)) return aviso(QStringLiteral("El monto recibido no puede ser menor al monto a cobrar"));
    const std::optional<QDate> fecha = cntfecha->fecha_caja();
    // The order matters: the optional is tested before it is dereferenced, and the empty-date
    // value is tested apart because it is not the same as an invalid QDate.
    if (!fecha || !fecha->isValid() || zv::es_fecha_vacia(*fecha)) return aviso(QStringLiteral("Seleccione Fecha del Ingreso"));
    // Comes last because it needs a chosen fund.
    if (!caja_abierta_para_cobrar(cmbfondo->value())) return;
    // Por_Cobrar is not written here. It keeps the rounded amount from init(), which pagar() later
    // sends as the amount collected.
    objeto_->set(QStringLiteral("Procesado"), 1);
    objeto_->set(QStringLiteral("Fondo"), cmbfondo->value());
    objeto_->set(QStringLiteral("Recibido"), recibido);
    objeto_->set(QStringLiteral("Vuelto"), vuelto);
    objeto_->set(QStringLiteral("Fecha"), *fecha);
    // Set ahead of cerrar(), replacing the 0 that init() left as the answer for a cancelled
    // dialog.
    retorno = zv::Valor(1);
    cerrar();
}

// ---------------------------------------------------------------- frm_personas_deudas

frm_personas_deudas::frm_personas_deudas(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Control de Pagos de Recibos Generados"));
    setModal(false);
    txtcriterio = new ui::txt(this);
    txtcriterio->setObjectName(QStringLiteral("txtcriterio"));
    // Matches the length cargar() insists on; an id and a DNI are both searched with eight
    // characters.
    txtcriterio->setMaxLength(8);
    btncargar = new ui::btn(this);
    btncargar->setObjectName(QStringLiteral("btncargar"));
    btncargar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lblnombre = new ui::etiqueta(this);
    lblnombre->setObjectName(QStringLiteral("lblnombre"));
    grdrecibos = new ui::grddatos(this);
    grdrecibos->setObjectName(QStringLiteral("grdrecibos"));
    chkpendientes = new ui::chk(QStringLiteral("Mostrar solo recibos pendientes de cobro"), this);
    chkpendientes->setObjectName(QStringLiteral("chkpendientes"));
    btnimprimir = new ui::btn(this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btnimprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnimprimir->setToolTip(QStringLiteral("Imprimir Recibo"));
    grddetalle = new ui::grddatos(this);
    grddetalle->setObjectName(QStringLiteral("grddetalle"));
    lblrecibo = new ui::etiqueta(this);
    lblrecibo->setObjectName(QStringLiteral("lblrecibo"));
    btnpagototal = new ui::btn(this);
    btnpagototal->setObjectName(QStringLiteral("btnpagototal"));
    btnpagototal->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnpagototal->setToolTip(QStringLiteral("Pago Total del Recibo"));
    btnpagoparcial = new ui::btn(this);
    btnpagoparcial->setObjectName(QStringLiteral("btnpagoparcial"));
    btnpagoparcial->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    btnpagoparcial->setToolTip(QStringLiteral("Seleccion de Pago Parcial del Recibo"));
    btncomparativo = new ui::btn(this);
    btncomparativo->setObjectName(QStringLiteral("btncomparativo"));
    btncomparativo->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    btncomparativo->setToolTip(QStringLiteral("Cuadro Comparativo por Periodo"));
    grdpagos = new ui::grddatos(this);
    grdpagos->setObjectName(QStringLiteral("grdpagos"));

    // The grids get empty named cursors from the start, so the code that reads cursor() and
    // num_filas() has something to work on before a person is loaded.
    grdrecibos->set_cursor(zv::Cursor(QStringLiteral("qFiltrado")));
    grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
    grdpagos->set_cursor(zv::Cursor(QStringLiteral("qPagos")));
    // Texts take the spare width; the amounts keep theirs.
    for (ui::grddatos* g : {grdrecibos, grddetalle, grdpagos}) g->horizontalHeader()->setStretchLastSection(false);
    connect(txtcriterio, &QLineEdit::textChanged, this, [this](const QString& t) {
        btncargar->setFocusPolicy(t.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    });
    // The box starts empty and textChanged has not fired yet, so the starting state has to be set
    // by hand.
    btncargar->setFocusPolicy(Qt::NoFocus);
    connect(btncargar, &QPushButton::clicked, this, &frm_personas_deudas::cargar);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_personas_deudas::buscar);
    // clicked reports the user's action and is not emitted by setChecked(). Code that sets the
    // box, as limpiar() does, must refresh or empty the grids itself.
    connect(chkpendientes, &QCheckBox::clicked, this, &frm_personas_deudas::filtrar);
    // The connection belongs to the selection model the grid has now. Calling setModel() on the
    // view later would install another selection model and this handler would fall silent.
    connect(grdrecibos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i, const QModelIndex& antes) {
                // Moving between columns of one row also changes the current index; comparing rows
                // avoids repeating the two queries of mostrar_recibo() for the same receipt.
                if (i.row() != antes.row()) mostrar_recibo();
            });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_personas_deudas::imprimir_recibo);
    connect(grddetalle, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { corregir_monto(i.row()); });
    connect(btnpagototal, &QPushButton::clicked, this, &frm_personas_deudas::pago_total);
    connect(btnpagoparcial, &QPushButton::clicked, this, &frm_personas_deudas::pago_parcial);
    connect(btncomparativo, &QPushButton::clicked, this, &frm_personas_deudas::comparativo);
    connect(grdpagos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { imprimir_ingreso(i.row()); });

    auto* persona = new QHBoxLayout;
    persona->addWidget(new ui::etiqueta(QStringLiteral("Ingrese Criterio Busqueda"), this));
    persona->addWidget(txtcriterio);
    persona->addWidget(btncargar);
    persona->addWidget(btnbuscar);
    persona->addWidget(lblnombre, 1);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(chkpendientes);
    filtro->addStretch();
    filtro->addWidget(btnimprimir);
    auto* recibo = new QHBoxLayout;
    recibo->addWidget(new ui::etiqueta(QStringLiteral("Recibo :"), this));
    recibo->addWidget(lblrecibo, 1);
    recibo->addWidget(btnpagototal);
    recibo->addWidget(btnpagoparcial);
    recibo->addWidget(btncomparativo);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(grddetalle, 3);
    abajo->addWidget(grdpagos, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(persona);
    v->addLayout(filtro);
    v->addWidget(grdrecibos, 3);
    v->addLayout(recibo);
    v->addLayout(abajo, 2);
    resize(900, 600);
}

// Gives the current row, or -1 when there is none or when the index lies beyond the rows of the
// present cursor. Callers test for a negative result before reading columns.
int frm_personas_deudas::fila_recibo() const {
    const int f = grdrecibos->fila_actual();
    return f >= 0 && f < grdrecibos->cursor().num_filas() ? f : -1;
}

// Returns the screen to its starting look with the pending filter on. Since the search text goes
// too, corregir_monto() saves it before calling this.
void frm_personas_deudas::limpiar() {
    txtcriterio->clear();
    lblnombre->clear();
    lblrecibo->clear();
    chkpendientes->set_value(1);
    grdrecibos->set_cursor(zv::Cursor(QStringLiteral("qFiltrado")));
    grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
    grdpagos->set_cursor(zv::Cursor(QStringLiteral("qPagos")));
}

// Looks the text up as a person id first and as a DNI second, then fills the form from whichever
// answered. The other methods call it as the common refresh after a payment or a correction.
void frm_personas_deudas::cargar() {
    const QString criterio = txtcriterio->text().trimmed();
    if (txtcriterio->text().isEmpty()) return aviso(QStringLiteral("Ingrese Valor en Criterio de Busqueda"));
    // The length is taken after trimming, so a text of blanks passes the test above but is stopped
    // here with size 0.
    if (criterio.size() != 8) return aviso(QStringLiteral("El Criterio de busqueda debe de tener 8 caracteres"));
    // Cleared before the search, so that after a failed one comparativo() asks for a person
    // instead of using the previous one.
    id_persona_.clear();
    const datos::Generales g;
    auto p = g.persona_obtener_x_id(criterio);
    // An unset result and an empty one differ: the first ends the load here, the second means no
    // such id and leads to the DNI search.
    if (!p) return;
    if (p->vacio()) {
        p = g.persona_obterner_x_dni(criterio);
        if (!p) return;
    }
    if (p->vacio()) {
        aviso(QStringLiteral("El Id o DNI ingresado no esta registrado en la base de datos"));
        txtcriterio->clear();
        txtcriterio->setFocus();
        return;
    }
    id_persona_ = texto(*p, 0, "id_persona");
    // Kept for comparativo(), where the value 1 selects the member variant of the table.
    socio_ = static_cast<int>(p->valor(0, QStringLiteral("socio")).entero());
    numdni_ = texto(*p, 0, "numdni");
    numruc_ = texto(*p, 0, "numruc");
    QStringList nombre;
    // Empty parts are skipped so that join() leaves no double space when one of the surnames is
    // blank.
    for (const char* c : {"nombres", "apepat", "apemat"})
        if (!texto(*p, 0, c).isEmpty()) nombre << texto(*p, 0, c);
    lblnombre->setText(nombre.join(u' '));
    const auto r = datos::Caja().lista_recb_x_persona(id_persona_);
    // If the list cannot be read, an empty cursor takes its place, and filtrar() then clears the
    // previous person's receipts from the grid.
    qrecibos_ = r ? *r : zv::Cursor(QStringLiteral("qRecibos"));
    qrecibos_.set_nombre(QStringLiteral("qRecibos"));
    filtrar();
}

// Rebuilds the receipts grid from qrecibos_ without a new query, so toggling the check box shows
// the data as last loaded.
void frm_personas_deudas::filtrar() {
    // With the box ticked a receipt needs a balance above zero: 12.50 stays, while 0.00 and -0.10
    // are both left out.
    zv::Cursor q = chkpendientes->value() == 1
                       ? qrecibos_.filtrar([](const zv::Cursor& c, int f) { return numero(c, f, "saldo") > zv::Decimal(0); })
                       : qrecibos_;
    q.set_nombre(QStringLiteral("qFiltrado"));
    // The lower grids are emptied first because an empty filter result selects no receipt, and the
    // old lines would otherwise stay on view.
    grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
    grdpagos->set_cursor(zv::Cursor(QStringLiteral("qPagos")));
    lblrecibo->clear();
    grdrecibos->set_cursor(std::move(q));
    grdrecibos->set_encabezados({QStringLiteral("Fecha Emisión"), QStringLiteral("Recibo Emitido"), QStringLiteral("Monto"),
                                 QStringLiteral("Deuda")});
    grdrecibos->modelo().set_decimales(2, 2);
    grdrecibos->modelo().set_decimales(3, 2);
    // Columns from index 4 on are hidden, not removed. The cursor still gives them by name to the
    // methods that need them.
    for (int c = 0; c < grdrecibos->cursor().num_columnas(); ++c) grdrecibos->setColumnHidden(c, c >= 4);
    grdrecibos->set_anchos({110, 160, 110, 110});
    grdrecibos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (grdrecibos->cursor().num_filas() > 0) {
        grdrecibos->set_fila_actual(0);
        // Called directly so that the lower grids do not depend on the row-changed signal, whose
        // handler ignores a move within the same row.
        mostrar_recibo();
    }
}

// Shows the lines and payments of the current receipt. Both grids are emptied first, so a failed
// query leaves a blank grid instead of another receipt's data.
void frm_personas_deudas::mostrar_recibo() {
    grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
    grdpagos->set_cursor(zv::Cursor(QStringLiteral("qPagos")));
    const int f = fila_recibo();
    if (f < 0) return;
    const QString id = texto(grdrecibos->cursor(), f, "id_registro");
    lblrecibo->setText(texto(grdrecibos->cursor(), f, "sernum"));
    const datos::Caja caja;
    // The two queries stand alone: if the lines cannot be read, the payments are still tried. The
    // optional's content is moved into the grid and must not be read afterwards.
    if (auto d = caja.datos_totales_recibo(id)) {
        d->set_nombre(QStringLiteral("qDetalle"));
        grddetalle->set_cursor(std::move(*d));
        grddetalle->set_encabezados({QStringLiteral("Descripción del Concepto"), QStringLiteral("Monto Emitido"),
                                     QStringLiteral("Saldo Deudor")});
        grddetalle->modelo().set_decimales(1, 2);
        grddetalle->modelo().set_decimales(2, 2);
        for (int c = 0; c < grddetalle->cursor().num_columnas(); ++c) grddetalle->setColumnHidden(c, c >= 3);
        grddetalle->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grddetalle->setColumnWidth(1, 100);
        grddetalle->setColumnWidth(2, 100);
    }
    if (auto p = caja.lista_recibos_pago_x_recibo(id)) {
        p->set_nombre(QStringLiteral("qPagos"));
        grdpagos->set_cursor(std::move(*p));
        grdpagos->set_encabezados({QStringLiteral("Recibo"), QStringLiteral("Emitido"), QStringLiteral("Monto")});
        grdpagos->modelo().set_decimales(2, 2);
        for (int c = 0; c < grdpagos->cursor().num_columnas(); ++c) grdpagos->setColumnHidden(c, c >= 3);
        grdpagos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// Clears the form, lets the user choose a person on the search screen, and feeds the answer to the
// normal load. Cancelling leaves the form cleared.
void frm_personas_deudas::buscar() {
    limpiar();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_buscar_persona"), {}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    txtcriterio->setText(r.texto().trimmed());
    // click() runs the slot connected to the button, so a person found by search follows the same
    // path as one typed in.
    btncargar->click();
}

void frm_personas_deudas::imprimir_recibo() {
    const int f = fila_recibo();
    if (f < 0) return;
    ui::ejecutar_programa(QStringLiteral("generar_recibo"), {texto(grdrecibos->cursor(), f, "id_registro")});
}

// Opens the money dialog for the given amount and returns a copy of the answer. Failing to open
// and closing without confirming both give nullopt, so callers have a single case for "no money
// taken".
std::optional<zv::Registro> frm_personas_deudas::recibir_dinero(const zv::Decimal& monto) {
    zv::Registro dinero;
    if (!abrir_con_objeto(QStringLiteral("frm_recep_dinero"), dinero, this, {monto})) return std::nullopt;
    if (dinero.get(QStringLiteral("Procesado")).entero() != 1) return std::nullopt;
    return dinero;
}

// The amount collected is the one the money dialog demanded; the server checks it is the net of
// the lines.
QString frm_personas_deudas::pagar(const std::vector<datos::Caja::LineaPago>& lineas, const zv::Registro& dinero) {
    // There is no test for -1 here: both payment methods have already returned if no receipt was
    // current.
    const int f = fila_recibo();
    const QString id = datos::Caja().pagar_lineas(
        texto(grdrecibos->cursor(), f, "id_registro"), lineas, dinero.get(QStringLiteral("Fondo")).texto(),
        dinero.get(QStringLiteral("Fecha")).fecha(), dinero.get(QStringLiteral("Por_Cobrar")).numero(),
        dinero.get(QStringLiteral("Recibido")).numero(), dinero.get(QStringLiteral("Vuelto")).numero(),
        usuario("id_usuario").texto().trimmed());
    if (id.isEmpty()) {
        // Refused (a line paid meanwhile) or failed: the gateway has said why; show what is stored now.
        txtcriterio->setText(id_persona_);
        cargar();
    }
    // An empty id is the sign of failure. Callers must stop on it, as the form has already been
    // reloaded above.
    return id;
}

// Pays all that is open on the current receipt, in this order: balance test, confirmation, stored
// balance, money dialog, payment, optional printout, reload.
void frm_personas_deudas::pago_total() {
    const int f = fila_recibo();
    if (f < 0) return;
    const zv::Cursor& r = grdrecibos->cursor();
    // Copied out because r refers to the grid's own cursor, which cargar() replaces, while the
    // number is still wanted for later messages.
    const QString sernum = texto(r, f, "sernum");
    // A balance below zero (left by a payment that skipped a negative line) has nothing to collect either.
    if (numero(r, f, "saldo") <= zv::Decimal(0)) return aviso(QStringLiteral("Este recibo no tiene saldo a cancelar"));
    if (!zv::mensajes().preguntar(QStringLiteral("Confirma el pago de total del Recido: ") + sernum + u'?')) return;
    // The header is read again so that the dialog demands the stored balance and not the one
    // loaded into the grid earlier.
    const auto cab = datos::Caja().registro_a_objeto(QStringLiteral("cja_recibo_cab"), texto(r, f, "id_registro"));
    if (!cab) return;
    const zv::Decimal saldo = cab->get(QStringLiteral("saldo")).numero();
    const auto dinero = recibir_dinero(saldo);
    if (!dinero) return;
    // Every open line at its balance: the negative ones (discounts, rounding) with their sign.
    std::vector<datos::Caja::LineaPago> elegidas;
    // This refers to the cursor inside the grid, which a refused payment replaces through
    // cargar(). It must not be used once pagar() has run.
    const zv::Cursor& d = grddetalle->cursor();
    for (int i = 0; i < d.num_filas(); ++i)
        if (numero(d, i, "saldo") > zv::Decimal(0)) elegidas.push_back({texto(d, i, "id_registro"), numero(d, i, "saldo")});
    // The loop gathers positive balances and cobro_de() adds the negative ones from the cursor.
    // Lines of 40.00, 10.00 and -0.05 give two chosen lines and a net of 49.95, which has to agree
    // with the amount the dialog demanded.
    const QString id = pagar(datos::Caja::cobro_de(d, elegidas).lineas, *dinero);
    if (id.isEmpty()) return;
    if (zv::mensajes().preguntar(QStringLiteral("El Recibo: ") + sernum + QStringLiteral(" se cancelo, ¿Desea imprimir Recibo de Ingreso?")))
        ui::ejecutar_programa(QStringLiteral("ingreso_en_caja"), {id});
    // The box gets the person id even if a DNI was typed, so the reload succeeds at the first
    // lookup.
    txtcriterio->setText(id_persona_);
    cargar();
}

// Pays the lines ticked on the selection screen. The payment is partial in the choice of lines: a
// chosen line goes in at its whole balance.
void frm_personas_deudas::pago_parcial() {
    const int f = fila_recibo();
    if (f < 0) return;
    const QString sernum = texto(grdrecibos->cursor(), f, "sernum");
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_item_sel_pago"), {texto(grdrecibos->cursor(), f, "id_registro")}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    const zv::Cursor& d = grddetalle->cursor();
    std::vector<datos::Caja::LineaPago> elegidas;
    // The answer is a list of line ids joined by bars. "A|B|" gives A and B, since the empty piece
    // after the last bar is skipped.
    for (const QString& id : r.texto().split(u'|', Qt::SkipEmptyParts)) {
        const int i = d.localizar(QStringLiteral("id_registro"), zv::Valor(id.trimmed()));
        // An id that is not among the lines on view has no balance to read, so it is passed over.
        if (i < 0) continue;
        elegidas.push_back({id.trimmed(), numero(d, i, "saldo")});
    }
    if (elegidas.empty()) return;
    // The order's negative lines go with the first part payment, so the header never falls below zero.
    const datos::Caja::Cobro cobro = datos::Caja::cobro_de(d, elegidas);
    // Example: a chosen line of 0.50 with a pending discount of -2.00 nets -1.50, which cannot be
    // collected. Adding a line of 10.00 brings the net to 8.50 and the payment can go on.
    if (cobro.neto <= zv::Decimal(0))
        return aviso(QStringLiteral("Los descuentos y redondeos del recibo cubren las líneas elegidas: elija más líneas a pagar"));
    const auto dinero = recibir_dinero(cobro.neto);
    if (!dinero) return;
    const QString id = pagar(cobro.lineas, *dinero);
    if (id.isEmpty()) return;
    if (zv::mensajes().preguntar(QStringLiteral("El Recibo: ") + sernum +
                                 QStringLiteral(" se le proceso el pago parcial, ¿Desea Imprimir el Recibno de Ingreso?")))
        ui::ejecutar_programa(QStringLiteral("ingreso_en_caja"), {id});
    txtcriterio->setText(id_persona_);
    cargar();
}

// Opens the amount correction for a double-clicked line, for users whose cja01 is 1, and
// afterwards returns to the same receipt.
void frm_personas_deudas::corregir_monto(int fila) {
    if (usuario("cja01").entero() != 1) return;
    if (fila < 0 || fila >= grddetalle->cursor().num_filas()) return;
    const int f = fila_recibo();
    if (f < 0) return;
    // The search text and the receipt id are saved as copies now, because limpiar() and cargar()
    // wipe the places they come from.
    const QString criterio = txtcriterio->text();
    const QString orden = texto(grdrecibos->cursor(), f, "id_registro");
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_modificar_monto_a_cobrar"),
                                           {texto(grddetalle->cursor(), fila, "id_registro")}, this);
    if (r.texto() != QLatin1String("S")) return;
    limpiar();
    txtcriterio->setText(criterio);
    cargar();
    const int i = grdrecibos->cursor().localizar(QStringLiteral("id_registro"), zv::Valor(orden));
    // The reload ticks the pending filter, so a receipt whose balance was corrected to 0.00 is no
    // longer listed. filtrar() has by then shown the first row, and the lower part is emptied so
    // that another receipt's lines are not taken for the corrected one.
    if (i < 0) {
        grdrecibos->clearSelection();
        grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
        grdpagos->set_cursor(zv::Cursor(QStringLiteral("qPagos")));
        lblrecibo->clear();
        return;
    }
    grdrecibos->set_fila_actual(i);
    mostrar_recibo();
}

// Reprints the income slip of a double-clicked payment. It uses id_cabmov, the movement's id, and
// does nothing for a row without one.
void frm_personas_deudas::imprimir_ingreso(int fila) {
    if (fila < 0 || fila >= grdpagos->cursor().num_filas()) return;
    const QString id = texto(grdpagos->cursor(), fila, "id_cabmov");
    if (id.isEmpty()) return;
    ui::ejecutar_programa(QStringLiteral("ingreso_en_caja"), {id});
}

// The workbook is written and saved, then opened: a workbook left unsaved cannot be handed to the
// desktop's spreadsheet program.
void frm_personas_deudas::comparativo() {
    // cargar() empties this id before searching, so it is blank until a load has found someone.
    if (id_persona_.isEmpty()) return aviso(QStringLiteral("Debe de seleccionar una persona"));
    const auto lineas = datos::Caja().control_pagos_x_periodo_persona(id_persona_);
    if (!lineas) return;
    const auto& p = zv::ctx().oparametros;
    if (!p) return;
    // The same socio_ test picks the concept table, shapes the rows and guides the writing of the
    // sheet. The three must agree, or the values would not match their columns.
    const zv::Cursor t = cuadro_comparativo::tabla(
        *lineas, socio_ == 1, ColumnasConcepto::desde_tabla(cuadro_comparativo::tabla_conceptos(socio_ == 1), *p));
    const auto ruta = plantillas::copiar(QStringLiteral("Hist_Persona.xlsx"), QStringLiteral("Hist"));
    if (!ruta) return;
    excel::Libro libro;
    // The chain stops at the first step that fails, so nothing is saved after a failed write, and
    // libro.error() gives the text to show.
    if (!libro.abrir(*ruta) ||
        !cuadro_comparativo::escribir(libro, t, socio_ == 1, {id_persona_, numdni_, numruc_, lblnombre->text()}) ||
        !libro.guardar())
        return aviso(libro.error());
    shell::abrir_archivo(*ruta);
}

}  // namespace billing
