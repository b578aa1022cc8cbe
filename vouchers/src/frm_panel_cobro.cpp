/*
 * Runs a collection panel for one person, with the stalls, the orders of the chosen stall and the
 * lines of the chosen order, plus two small dialogs for discounts and for the vouchers of a line.
 * Data goes down one chain, cargar_persona, cargar_ordenes, elegir_puesto and elegir_orden, and
 * the middle two select the first row before calling the next step. qordenes_ keeps all the
 * person's orders in memory, while the lines are asked of the server order by order. Commands that
 * add, discount or delete a line change the server first and then call recargar, which repeats the
 * chain and restores the selection.
 */
#include "vouchers/frm_panel_cobro.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "billing/frm_ordenes_varias.h"
#include "billing/objeto_dialogo.h"
#include "mesa_comun.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace vouchers {

namespace {

using mesa::aviso;
using mesa::campo;
using mesa::numero;
using mesa::texto;

// Id of the session user, sent along with a discount; an empty string when there is no session
// user.
QString id_usuario() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

}  // namespace

// Turns the tipoasigna code into the label of the stall grid. T and O are also assigned by
// cargar_ordenes to orders that lack a link or a stall, so both need an entry here. An unknown
// code gives an empty label, not an error.
QString frm_panel_cobro::tipo_asignacion(const QString& tipo) {
    if (tipo == QLatin1String("A")) return QStringLiteral("ALQUILER");
    if (tipo == QLatin1String("S")) return QStringLiteral("ASIGNADO");
    if (tipo == QLatin1String("T")) return QStringLiteral("CONT. TERM.");
    if (tipo == QLatin1String("O")) return QStringLiteral("OPE.VAR.");
    return QString();
}

// ---------------------------------------------------------------- frm_panel_cobro

frm_panel_cobro::frm_panel_cobro(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Panel de Cobro "));
    setModal(false);
    txtid_persona = new ui::txt(this);
    txtid_persona->setObjectName(QStringLiteral("txtid_persona"));
    txtid_persona->setMaxLength(8);
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lblpersona = new ui::etiqueta(this);
    lblpersona->setObjectName(QStringLiteral("lblpersona"));
    grdpuestos = new ui::grddatos(this);
    grdpuestos->setObjectName(QStringLiteral("grdpuestos"));
    grdordenes = new ui::grddatos(this);
    grdordenes->setObjectName(QStringLiteral("grdordenes"));
    txtglosa = new ui::txt(this);
    txtglosa->setObjectName(QStringLiteral("txtglosa"));
    txtglosa->setReadOnly(true);
    txtdeuda = new ui::txtnumdec(2, this);
    txtdeuda->setObjectName(QStringLiteral("txtdeuda"));
    txtdeuda->setReadOnly(true);
    lbldetalle = new ui::etiqueta(QStringLiteral("Detalle de la Orden: "), this);
    lbldetalle->setObjectName(QStringLiteral("lbldetalle"));
    grddetalle = new ui::grddatos(this);
    grddetalle->setObjectName(QStringLiteral("grddetalle"));
    // Key presses of this grid pass through eventFilter first, where F4 deletes the current line.
    grddetalle->installEventFilter(this);
    btnimprimir = new ui::btn(QStringLiteral("&Imprimir Orden de Cobro Seleccionada"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btncopiar = new ui::btn(QStringLiteral("Copiar Descripción Seleccionada"), this);
    btncopiar->setObjectName(QStringLiteral("btncopiar"));
    btnctacte = new ui::btn(this);
    btnctacte->setObjectName(QStringLiteral("btnctacte"));
    btnctacte->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    btnctacte->setToolTip(QStringLiteral("Cuentra Corriente de Aportaciones"));
    btnpendientes = new ui::btn(this);
    btnpendientes->setObjectName(QStringLiteral("btnpendientes"));
    btnpendientes->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnpendientes->setToolTip(QStringLiteral("Imprimir Reporte de Pendientes de Pago"));
    btnagregar = new ui::btn(QStringLiteral("Agregar Item a la Orden Actual"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btndescuento = new ui::btn(QStringLiteral("Descuento de Concepto"), this);
    btndescuento->setObjectName(QStringLiteral("btndescuento"));
    btnemitir = new ui::btn(QStringLiteral("Emitir Comprobante de Pago"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));

    for (ui::grddatos* g : {grdpuestos, grdordenes, grddetalle}) g->horizontalHeader()->setStretchLastSection(false);
    // Runs before the connections below, so filling the grids with empty tables sets off none of
    // the handlers.
    limpiar();
    // Leaving the field unchanged must not reload, or the chosen stall and order would be lost, so
    // the text is compared with the person already loaded.
    connect(txtid_persona, &QLineEdit::editingFinished, this, [this] {
        const QString id = txtid_persona->text().trimmed();
        if (!id.isEmpty() && id != campo(persona_, "id_persona")) cargar_persona(id);
    });
    connect(btnbuscar, &QPushButton::clicked, this, &frm_panel_cobro::buscar);
    // The connection belongs to the selection model the grid has at this moment. A later setModel
    // on the grid would create another one, and changing the stall would no longer refresh the
    // orders.
    connect(grdpuestos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i, const QModelIndex& antes) {
                if (i.row() != antes.row()) elegir_puesto(i.row());
            });
    // Orders react to a click, not to a change of row, so code that selects an order has to call
    // elegir_orden itself.
    connect(grdordenes, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { elegir_orden(i.row()); });
    connect(grddetalle, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { documentos_linea(i.row()); });
    connect(btnimprimir, &QPushButton::clicked, this, &frm_panel_cobro::imprimir_orden);
    connect(btncopiar, &QPushButton::clicked, this, &frm_panel_cobro::copiar);
    connect(btnctacte, &QPushButton::clicked, this, &frm_panel_cobro::cuenta_corriente);
    connect(btnpendientes, &QPushButton::clicked, this, &frm_panel_cobro::pendientes);
    connect(btnagregar, &QPushButton::clicked, this, &frm_panel_cobro::agregar_linea);
    connect(btndescuento, &QPushButton::clicked, this, &frm_panel_cobro::descuento);
    connect(btnemitir, &QPushButton::clicked, this, &frm_panel_cobro::emitir);

    auto* persona = new QHBoxLayout;
    persona->addWidget(new ui::etiqueta(QStringLiteral("Id. Persona"), this));
    persona->addWidget(txtid_persona);
    persona->addWidget(btnbuscar);
    persona->addWidget(lblpersona, 1);
    persona->addWidget(btnctacte);
    persona->addWidget(btnpendientes);
    auto* puestos = new QGroupBox(QStringLiteral("Puestos Asignados | Alquilados"), this);
    (new QVBoxLayout(puestos))->addWidget(grdpuestos);
    auto* ordenes = new QGroupBox(QStringLiteral("Ordenes Generadas para el Puesto"), this);
    auto* vo = new QVBoxLayout(ordenes);
    vo->addWidget(grdordenes);
    auto* pie = new QFormLayout;
    pie->addRow(QStringLiteral("Glosa de Orden Seleccionada"), txtglosa);
    pie->addRow(QStringLiteral("Total de Deuda"), txtdeuda);
    vo->addLayout(pie);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(puestos, 1);
    arriba->addWidget(ordenes, 3);
    auto* botones = new QHBoxLayout;
    for (ui::btn* b : {btnimprimir, btncopiar, btnagregar, btndescuento}) botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(btnemitir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(persona);
    v->addLayout(arriba, 3);
    v->addWidget(lbldetalle);
    v->addWidget(grddetalle, 2);
    v->addLayout(botones);
    resize(1000, 640);
}

// Returns the panel to the state of no person loaded, except for txtid_persona, which the callers
// empty when they need to. The stall grid is enabled again because cargar_ordenes disables it for
// a person with a single stall. Emptying persona_ makes the Valido tests in the commands fail, so
// these stop acting on the previous person.
void frm_panel_cobro::limpiar() {
    persona_ = zv::Registro();
    lblpersona->clear();
    grdpuestos->setEnabled(true);
    grdpuestos->set_cursor(mesa::tabla(QStringLiteral("qPuestos"), {"desc_puesto", "tipo", "idpuesto", "tipoasigna"}));
    grdordenes->set_cursor(mesa::tabla(QStringLiteral("qOrdenes"), {}));
    grddetalle->set_cursor(mesa::tabla(QStringLiteral("qDetalle"), {}));
    lbldetalle->setText(QStringLiteral("Detalle de la Orden: "));
    txtglosa->clear();
    txtdeuda->set_valor(zv::Decimal(0));
    qordenes_ = zv::Cursor(QStringLiteral("qOcPersona"));
}

// Loads a person by an id of exactly eight characters. The panel is cleared first, so a failed
// attempt does not leave the former person's debts under the new id. A wrong length or a failed
// query ends quietly with an empty panel; an id that is not registered gets a notice and its field
// is emptied and focused for another try.
void frm_panel_cobro::cargar_persona(const QString& id) {
    limpiar();
    if (id.size() != 8) return;
    const auto p = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("gen_personas"), id);
    if (!p) return;
    if (p->get(QStringLiteral("Valido")).texto() != QLatin1String("S")) {
        aviso(QStringLiteral("El Id. Persona /  documento de indetidad no se encuentra registrado en la base de datos"));
        limpiar();
        txtid_persona->clear();
        txtid_persona->setFocus();
        return;
    }
    persona_ = *p;
    lblpersona->setText(QStringLiteral("DNI: ") + campo(persona_, "numdni") + QStringLiteral(" RUC: ") + campo(persona_, "numruc") +
                        QStringLiteral(" - ") + campo(persona_, "nombres") + u' ' + campo(persona_, "apepat") + u' ' +
                        campo(persona_, "apemat"));
    cargar_ordenes();
}

// Fetches the person's orders and derives the stall grid from them, so a stall without orders does
// not appear. A failed query counts as no orders.
void frm_panel_cobro::cargar_ordenes() {
    const auto r = datos::Caja().oc_x_persona(campo(persona_, "id_persona"));
    qordenes_ = r ? *r : zv::Cursor(QStringLiteral("qOcPersona"));
    // An order of no stall goes under "OTRAS OP"; a stall without a current link under "T".
    zv::Cursor puestos = mesa::tabla(QStringLiteral("qPuestos"), {"desc_puesto", "tipo", "idpuesto", "tipoasigna"});
    // The replacement values are written into qordenes_ itself because elegir_puesto later picks
    // the orders by comparing these same fields. Put only in the grid, they would match no order
    // and the row would open empty.
    for (int f = 0; f < qordenes_.num_filas(); ++f) {
        if (texto(qordenes_, f, "idpuesto").isEmpty()) {
            qordenes_.set_valor(f, QStringLiteral("tipoasigna"), zv::Valor("O"));
            qordenes_.set_valor(f, QStringLiteral("idpuesto"), zv::Valor("XXXXX"));
            qordenes_.set_valor(f, QStringLiteral("desc_puesto"), zv::Valor("OTRAS OP"));
        } else if (qordenes_.valor(f, QStringLiteral("tipoasigna")).es_nulo() || texto(qordenes_, f, "tipoasigna").isEmpty()) {
            qordenes_.set_valor(f, QStringLiteral("tipoasigna"), zv::Valor("T"));
        }
        const QString id = texto(qordenes_, f, "idpuesto");
        const QString tipo = texto(qordenes_, f, "tipoasigna");
        // Stall and type together form the key: a stall with orders of types A and T gives two
        // rows, while two orders with the same pair share one.
        const int ya = puestos.localizar([&](const zv::Cursor& c, int i) {
            return texto(c, i, "idpuesto") == id && texto(c, i, "tipoasigna") == tipo;
        });
        if (ya < 0)
            puestos.agregar_fila({zv::Valor(texto(qordenes_, f, "desc_puesto")), zv::Valor(tipo_asignacion(tipo)), zv::Valor(id),
                                  zv::Valor(tipo)});
    }
    // Changing the cursor and the current row would raise currentRowChanged and run elegir_puesto
    // in between. With the model's signals held until the end of the method, the explicit call
    // below is the one that loads the orders.
    const QSignalBlocker b(grdpuestos->selectionModel());
    grdpuestos->set_cursor(std::move(puestos));
    grdpuestos->set_encabezados({QStringLiteral("Puesto"), QStringLiteral("Tipo"), QStringLiteral("Id.")});
    grdpuestos->setColumnHidden(3, true);
    if (grdpuestos->cursor().vacio()) return;
    // With a single row there is nothing to choose, so the grid is disabled; limpiar enables it
    // again for the next person.
    grdpuestos->setEnabled(grdpuestos->cursor().num_filas() > 1);
    grdpuestos->set_fila_actual(0);
    elegir_puesto(0);
}

// Key of the selected stall as id|type, or an empty string when no valid row is current. recargar
// compares rows with this text, so both must build it in the same way.
QString frm_panel_cobro::puesto_elegido() const {
    const int f = grdpuestos->fila_actual();
    if (f < 0 || f >= grdpuestos->cursor().num_filas()) return QString();
    return texto(grdpuestos->cursor(), f, "idpuesto") + u'|' + texto(grdpuestos->cursor(), f, "tipoasigna");
}

// Copies the orders of the chosen stall from qordenes_ to the grid, without asking the server, and
// adds up their balances. Settled orders are listed too, with the check set and nothing added to
// the debt: balances of 50.00, 0.00 and 30.00 give three rows and a total of 80.00.
void frm_panel_cobro::elegir_puesto(int fila) {
    const zv::Cursor& p = grdpuestos->cursor();
    if (fila < 0 || fila >= p.num_filas()) return;
    const QString id = texto(p, fila, "idpuesto");
    const QString tipo = texto(p, fila, "tipoasigna");
    zv::Cursor o = mesa::tabla(QStringLiteral("qOrdenes"), {"pagado", "orden", "fecemision", "nom_periodo", "monto", "saldo",
                                                      "fvencimiento", "glosa", "id_registro"});
    zv::Decimal deuda;
    for (int f = 0; f < qordenes_.num_filas(); ++f) {
        if (texto(qordenes_, f, "idpuesto") != id || texto(qordenes_, f, "tipoasigna") != tipo) continue;
        const zv::Decimal saldo = numero(qordenes_, f, "saldo");
        deuda += saldo;
        const zv::Valor& vence = qordenes_.valor(f, QStringLiteral("fvencimiento"));
        // A null due date or one in the year 1900 counts as not set, and the issue date is shown
        // in its place.
        const bool sin_vence = vence.es_nulo() || vence.fecha().year() == 1900;
        o.agregar_fila({zv::Valor(saldo == zv::Decimal(0) ? 1 : 0), qordenes_.valor(f, QStringLiteral("orden")),
                        qordenes_.valor(f, QStringLiteral("fecemision")), qordenes_.valor(f, QStringLiteral("nom_periodo")),
                        qordenes_.valor(f, QStringLiteral("monto")), zv::Valor(saldo),
                        sin_vence ? qordenes_.valor(f, QStringLiteral("fecemision")) : vence,
                        qordenes_.valor(f, QStringLiteral("glosa")), qordenes_.valor(f, QStringLiteral("id_registro"))});
    }
    grdordenes->set_cursor(std::move(o));
    grdordenes->set_encabezados({QString(), QStringLiteral("Orden de Cobro"), QStringLiteral("Fecha de Emsión"),
                                 QStringLiteral("Periodo"), QStringLiteral("Monto Emitido"), QStringLiteral("Saldo Deudor"),
                                 QStringLiteral("Fecha de Vencimiento")});
    grdordenes->modelo().set_columna_check(0);
    grdordenes->modelo().set_decimales(4, 2);
    grdordenes->modelo().set_decimales(5, 2);
    // Columns 7 and 8 hold glosa and id_registro. They are hidden, not left out, because
    // elegir_orden and the order commands read them from the grid's cursor.
    grdordenes->setColumnHidden(7, true);
    grdordenes->setColumnHidden(8, true);
    txtdeuda->set_valor(deuda);
    // Emptied before the check below, so a stall without orders does not keep showing the lines of
    // the previous one.
    grddetalle->set_cursor(mesa::tabla(QStringLiteral("qDetalle"), {}));
    if (grdordenes->cursor().vacio()) return;
    grdordenes->set_fila_actual(0);
    elegir_orden(0);
}

// Row of the current order, or -1 when there is none; the commands that act on an order start from
// this test.
int frm_panel_cobro::fila_orden() const {
    const int f = grdordenes->fila_actual();
    return f >= 0 && f < grdordenes->cursor().num_filas() ? f : -1;
}

// Shows the note and the lines of an order, read from the server on each call. A failed query
// leaves the detail empty while the order stays selected.
void frm_panel_cobro::elegir_orden(int fila) {
    const zv::Cursor& o = grdordenes->cursor();
    if (fila < 0 || fila >= o.num_filas()) return;
    // After a click the row is already current; when called from code, as in recargar, it has to
    // be set, because fila_orden and so the commands work on the current row.
    if (grdordenes->fila_actual() != fila) grdordenes->set_fila_actual(fila);
    txtglosa->setText(texto(o, fila, "glosa"));
    lbldetalle->setText(QStringLiteral("Detalle de la Orden: ") + texto(o, fila, "orden"));
    zv::Cursor d = mesa::tabla(QStringLiteral("qDetalle"),
                         {"descripcion", "monto", "saldo", "id_concepto", "id_registro", "id_cabecera", "id_concep_dscto"});
    if (const auto r = datos::Caja().detalle_recibo_emitido(texto(o, fila, "id_registro")))
        for (int f = 0; f < r->num_filas(); ++f) {
            // Lines with an amount of zero are left out, so row numbers of the grid may differ
            // from those of the reply; later steps read the grid's own cursor.
            if (numero(*r, f, "monto") == zv::Decimal(0)) continue;
            d.agregar_fila({zv::Valor(texto(*r, f, "desc_concepto") + u' ' + texto(*r, f, "adic_concepto")), r->valor(f, QStringLiteral("monto")),
                            r->valor(f, QStringLiteral("saldo")), r->valor(f, QStringLiteral("id_concepto")),
                            r->valor(f, QStringLiteral("id_registro")), r->valor(f, QStringLiteral("id_cabecera")),
                            r->valor(f, QStringLiteral("id_concep_dscto"))});
        }
    grddetalle->set_cursor(std::move(d));
    grddetalle->set_encabezados({QStringLiteral("Descripción del Concepto de Cobro"), QStringLiteral("Monto Emitido"),
                                 QStringLiteral("Saldo Deudor")});
    grddetalle->modelo().set_decimales(1, 2);
    grddetalle->modelo().set_decimales(2, 2);
    // From column 3 on come the ids. They stay in the cursor for documentos_linea and
    // eliminar_linea, which need id_registro.
    for (int c = 3; c < grddetalle->cursor().num_columnas(); ++c) grddetalle->setColumnHidden(c, true);
    if (!grddetalle->cursor().vacio()) grddetalle->set_fila_actual(0);
}

// Reads everything again after a change and returns to the same stall and, if orden is given, to
// the same order. The stall key and the person's id are taken first because cargar_persona starts
// by clearing both the grid and persona_.
void frm_panel_cobro::recargar(const QString& orden) {
    const QString puesto = puesto_elegido();
    const QString id = campo(persona_, "id_persona");
    cargar_persona(id);
    const zv::Cursor& p = grdpuestos->cursor();
    const int i = p.localizar([&](const zv::Cursor& c, int f) {
        return texto(c, f, "idpuesto") + u'|' + texto(c, f, "tipoasigna") == puesto;
    });
    // Row 0 needs nothing, since cargar_ordenes has just selected it. A stall that is gone gives
    // -1 and the panel stays on the first one.
    if (i > 0) {
        const QSignalBlocker b(grdpuestos->selectionModel());
        grdpuestos->set_fila_actual(i);
        elegir_puesto(i);
    }
    if (orden.isEmpty()) return;
    // Searched among the orders of the stall now shown. If the order is no longer there, the first
    // one stays selected.
    const int k = grdordenes->cursor().localizar(QStringLiteral("id_registro"), zv::Valor(orden));
    if (k >= 0) elegir_orden(k);
}

// The panel is emptied before the search opens, so cancelling leaves it without a person.
// cargar_persona is called directly because setText does not raise editingFinished.
void frm_panel_cobro::buscar() {
    txtid_persona->clear();
    limpiar();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_listado_buscar_persona"), {}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    txtid_persona->setText(r.texto().trimmed());
    cargar_persona(txtid_persona->text().trimmed());
}

// An amount equal to the balance is read as a line with no voucher yet: 50.00 against 50.00 gives
// the notice, 50.00 against 20.00 opens the list.
void frm_panel_cobro::documentos_linea(int fila) {
    const zv::Cursor& d = grddetalle->cursor();
    if (fila < 0 || fila >= d.num_filas()) return;
    if (numero(d, fila, "monto") == numero(d, fila, "saldo")) return aviso(QStringLiteral("El item no tiene documento emitido"));
    ui::abrir_pantalla(QStringLiteral("frm_comprobantes_x_item"), {texto(d, fila, "id_registro")}, this);
}

// Deletes a line for good, if the user has the cja02 permission, confirms, and the line is still
// whole. Without a session user the permission counts as missing.
void frm_panel_cobro::eliminar_linea(int fila) {
    const zv::Cursor& d = grddetalle->cursor();
    if (fila < 0 || fila >= d.num_filas()) return;
    const auto& u = zv::ctx().ouser;
    if (!u || u->get(QStringLiteral("cja02")).entero() == 0)
        return aviso(QStringLiteral("El usuario logueado no tiene acceso a esta atribución"));
    if (!zv::mensajes().preguntar(QStringLiteral("Este proceso es irreversible"))) return;
    if (numero(d, fila, "monto") != numero(d, fila, "saldo")) return aviso(QStringLiteral("Este Iten no se pude eliminar"));
    // The server checks the line again under its lock: a payment made meanwhile refuses it.
    if (datos::Caja().eliminar_linea_panel(texto(d, fila, "id_registro")) <= 0) return;
    // No order is passed, so the panel comes back on the first order of the same stall.
    recargar();
}

// Adds a concept to the current order. The dialog leaves its answer in item, and nothing is
// written unless Proceso comes back as S. The order's id is taken beforehand, both to attach the
// line and to return to that order after the reload.
void frm_panel_cobro::agregar_linea() {
    const int f = fila_orden();
    if (persona_.get(QStringLiteral("Valido")).texto() != QLatin1String("S") || f < 0) return;
    const QString orden = texto(grdordenes->cursor(), f, "id_registro");
    zv::Registro item = billing::frm_addingreso::nuevo_item();
    if (!billing::abrir_con_objeto(QStringLiteral("frm_addingreso"), item, this)) return;
    if (item.get(QStringLiteral("Proceso")).texto() != QLatin1String("S")) return;
    entidades::aaaentidadesaaa det(QStringLiteral("cja_recibo_det"));
    const zv::Decimal monto = item.get(QStringLiteral("Monto")).numero();
    // The index is requested only once the dialog has been accepted, so cancelling does not ask
    // for a number.
    det.set(QStringLiteral("id_registro"), zv::Valor(procedimientos::sistema().generar_indice(QStringLiteral("CJA05"))));
    det.set(QStringLiteral("id_cabecera"), zv::Valor(orden));
    det.set(QStringLiteral("id_concepto"), zv::Valor(item.get(QStringLiteral("Id_Concepto")).texto().trimmed()));
    // Amount and balance start out equal, which is how eliminar_linea and documentos_linea
    // recognise a line with nothing charged against it.
    det.set(QStringLiteral("monto"), zv::Valor(monto));
    det.set(QStringLiteral("saldo"), zv::Valor(monto));
    // The header rises with the line in the same server step.
    if (datos::Caja().recdet_agregar_a_orden(det) <= 0) return;
    recargar(orden);
}

// Opens the discount dialog for the current order and registers its reply. A cancelled dialog, a
// reply with fewer than three bars or an unreadable amount ends here without a call to the server.
void frm_panel_cobro::descuento() {
    const int f = fila_orden();
    if (persona_.get(QStringLiteral("Valido")).texto() != QLatin1String("S") || f < 0) return;
    const QString orden = texto(grdordenes->cursor(), f, "id_registro");
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_dscto_orden"), {orden}, this);
    if (ui::es_falso(r) || ui::es_x(r)) return;
    // Line, concept and amount end at the first three bars; the justification keeps its own.
    const QString t = r.texto();
    // For R1|0005|10.50|a|b the bars are at 2, 7 and 13: the line is R1, the amount 10.50 and the
    // justification a|b. The concept between the first two bars is not sent on. Each search
    // depends on the one before, so a missing bar carries -1 through to c.
    const int a = t.indexOf(u'|'), b = a < 0 ? -1 : t.indexOf(u'|', a + 1), c = b < 0 ? -1 : t.indexOf(u'|', b + 1);
    if (c < 0) return;
    const auto monto = zv::Decimal::desde_texto(t.mid(b + 1, c - b - 1).trimmed());
    if (!monto) return;
    const QString nueva = datos::Caja().descuento_linea(orden, t.left(a).trimmed(), monto->redondear(2), t.mid(c + 1).trimmed(),
                                                         id_usuario(), zv::ahora_estacion());
    if (nueva.isEmpty()) return;
    recargar(orden);
}

// Issues a voucher for the person loaded, whose id comes from persona_ and not from the text
// field, which here only has to be filled in.
void frm_panel_cobro::emitir() {
    const QString id = txtid_persona->text().trimmed();
    if (id.isEmpty()) return;
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_emitecomprobante"), {campo(persona_, "id_persona")}, this);
    // The dialog's answer may be a number or a text: a nonzero number, S or 1 means that a voucher
    // was issued. Anything else leaves the panel as it is and spares the reload.
    if (r.es_nulo() || !(r.es_numero() ? r.entero() != 0 : r.texto() == QLatin1String("S") || r.texto() == QLatin1String("1")))
        return;
    recargar();
}

void frm_panel_cobro::copiar() {
    const int f = grddetalle->fila_actual();
    if (f < 0 || f >= grddetalle->cursor().num_filas()) return;
    const QString t = texto(grddetalle->cursor(), f, "descripcion");
    QApplication::clipboard()->setText(t);
    aviso(QStringLiteral("SE HA COPIADO: ") + t);
}

void frm_panel_cobro::imprimir_orden() {
    const int f = fila_orden();
    if (f < 0) return;
    ui::ejecutar_programa(QStringLiteral("generar_orden"), {texto(grdordenes->cursor(), f, "id_registro")});
}

void frm_panel_cobro::cuenta_corriente() {
    if (persona_.get(QStringLiteral("Valido")).texto() != QLatin1String("S")) return;
    ui::abrir_pantalla(QStringLiteral("frm_ctacte_socio"), {campo(persona_, "id_persona")}, this);
}

// Requires both a text in the id field and a loaded person, because the field may have been
// emptied while persona_ still holds the last one.
void frm_panel_cobro::pendientes() {
    if (txtid_persona->text().trimmed().isEmpty() || persona_.get(QStringLiteral("Valido")).texto() != QLatin1String("S")) return;
    ui::ejecutar_programa(QStringLiteral("deuda_persona"), {campo(persona_, "id_persona")});
}

// F4 on the detail grid is consumed here, so the grid does not handle it as well; the rest goes to
// the base class. The current row needs no check, as eliminar_linea ignores one out of range.
bool frm_panel_cobro::eventFilter(QObject* o, QEvent* e) {
    if (o == grddetalle && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
        eliminar_linea(grddetalle->fila_actual());
        return true;
    }
    return ui::form_base::eventFilter(o, e);
}

// ---------------------------------------------------------------- frm_dscto_orden

frm_dscto_orden::frm_dscto_orden(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Descuento Autorizado"));
    txtid_concepto = new ui::txt(this);
    txtid_concepto->setObjectName(QStringLiteral("txtid_concepto"));
    txtid_concepto->setReadOnly(true);
    txtdesc_concepto = new ui::txt(this);
    txtdesc_concepto->setObjectName(QStringLiteral("txtdesc_concepto"));
    txtdesc_concepto->setReadOnly(true);
    cmbitem = new ui::cmb(this);
    cmbitem->setObjectName(QStringLiteral("cmbitem"));
    txtmonto = new ui::txtnumdec(2, this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    txtjustifica = new ui::txt(this);
    txtjustifica->setObjectName(QStringLiteral("txtjustifica"));
    txtjustifica->setMaxLength(220);
    btnregistrar = new ui::btn(QStringLiteral("&Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_dscto_orden::registrar);
    auto* concepto = new QHBoxLayout;
    concepto->addWidget(txtid_concepto);
    concepto->addWidget(txtdesc_concepto, 1);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Id. Concepto / Descripción"), concepto);
    f->addRow(QStringLiteral("Item Afecto"), cmbitem);
    f->addRow(QStringLiteral("Descuento"), txtmonto);
    f->addRow(QStringLiteral("Justificación"), txtjustifica);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnregistrar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);
    resize(520, 220);
}

// Expects the order's id_registro as first argument and lists the lines that can take a discount.
// X is preset as the result, so closing the window reads as a cancellation in descuento.
bool frm_dscto_orden::init(const ui::Argumentos& args) {
    const QString orden = args[0].texto().trimmed();
    if (orden.isEmpty()) return false;
    retorno = zv::Valor("X");
    const auto& p = zv::ctx().oparametros;
    // The concept named by parameter ctb01 is only displayed; registrar does not return it. If it
    // cannot be read, the two fields stay blank and the dialog opens all the same.
    const QString concepto = p ? p->texto(QStringLiteral("ctb01")).trimmed() : QString();
    if (const auto k = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("cja_conceptos"), concepto)) {
        txtid_concepto->setText(campo(*k, "id_concepto"));
        txtdesc_concepto->setText(campo(*k, "desc_larga"));
    }
    const auto r = datos::Caja().detalle_recibo_emitido(orden);
    if (r) qlineas_ = *r;
    cmbitem->limpiar();
    // Only lines with a balance above zero are offered, since registrar caps the discount at the
    // balance. The value of each entry is id_registro|id_concepto, which becomes the first two
    // pieces of the reply.
    for (int f = 0; f < qlineas_.num_filas(); ++f)
        if (numero(qlineas_, f, "saldo") > zv::Decimal(0))
            cmbitem->agregar(texto(qlineas_, f, "desc_concepto") + u' ' + texto(qlineas_, f, "adic_concepto"),
                             texto(qlineas_, f, "id_registro") + u'|' + texto(qlineas_, f, "id_concepto"));
    // Leaves the combo without a selection, so the line to discount has to be chosen on purpose.
    cmbitem->setCurrentIndex(-1);
    txtmonto->set_valor(zv::Decimal(0));
    return true;
}

// Checks line, justification and amount, then replies with line, concept, amount and
// justification. The dialog itself writes nothing; descuento makes the server call.
void frm_dscto_orden::registrar() {
    const QString item = cmbitem->value();
    if (item.isEmpty()) return aviso(QStringLiteral("Seleccione Item Afecto"));
    const QString justifica = txtjustifica->text().trimmed();
    if (justifica.isEmpty()) return aviso(QStringLiteral("Ingrese justificación"));
    const zv::Decimal monto = txtmonto->valor();
    if (monto == zv::Decimal(0)) return aviso(QStringLiteral("Ingrese Monto a descontar"));
    // The combo's value carries two ids, and the part before the bar identifies the line whose
    // balance is the limit.
    const int f = qlineas_.localizar(QStringLiteral("id_registro"), zv::Valor(item.section(u'|', 0, 0)));
    // A discount may use up the whole balance: with 30.00 pending, 30.00 is accepted and 30.01
    // refused.
    if (f < 0 || monto > numero(qlineas_, f, "saldo"))
        return aviso(QStringLiteral("El descuento no puede ser mayor al saldo actual"));
    // The justification goes last because it is free text and may contain bars; descuento takes
    // everything after the third one as a whole.
    retorno = zv::Valor(item + u'|' + monto.texto(2) + u'|' + justifica);
    cerrar();
}

// ---------------------------------------------------------------- frm_comprobantes_x_item

frm_comprobantes_x_item::frm_comprobantes_x_item(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Comprobantes emitodos por Item de Orden de Cobro"));
    grddocumentos = new ui::grddatos(this);
    grddocumentos->setObjectName(QStringLiteral("grddocumentos"));
    connect(grddocumentos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { imprimir(i.row()); });
    (new QVBoxLayout(this))->addWidget(grddocumentos);
    resize(860, 300);
}

// Lists the vouchers issued for one order line, whose id is the first argument. A failed query
// still opens the window, with an empty grid.
bool frm_comprobantes_x_item::init(const ui::Argumentos& args) {
    const QString linea = args[0].texto().trimmed();
    if (linea.isEmpty()) return false;
    const auto r = datos::Contabilidad().docemitidos_x_item(linea);
    grddocumentos->set_cursor(r ? *r : zv::Cursor(QStringLiteral("qDocumentos")));
    grddocumentos->set_encabezados({QStringLiteral("Documento"), QStringLiteral("Numero"), QStringLiteral("Fecha. Emisión"),
                                    QStringLiteral("Fecha Cobro"), QStringLiteral("Subtotal"), QStringLiteral("Impuesto"),
                                    QStringLiteral("Total"), QStringLiteral("Fondo de Operaciones")});
    // Columns 4 to 6 are subtotal, tax and total. The grid has eight headings, so whatever the
    // query returns beyond them is hidden but can still be read by name, as imprimir does with
    // id_documento.
    for (int c = 4; c <= 6; ++c) grddocumentos->modelo().set_decimales(c, 2);
    for (int c = 8; c < grddocumentos->cursor().num_columnas(); ++c) grddocumentos->setColumnHidden(c, true);
    return true;
}

// Prints the voucher that was double-clicked through a separate program; a row without a document
// id is ignored.
void frm_comprobantes_x_item::imprimir(int fila) {
    const zv::Cursor& c = grddocumentos->cursor();
    if (fila < 0 || fila >= c.num_filas()) return;
    const QString doc = texto(c, fila, "id_documento");
    if (doc.isEmpty()) return;
    ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {doc});
}

}  // namespace vouchers
