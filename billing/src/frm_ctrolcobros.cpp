/*
 * Finds a person by an eight-character id, holds all their charge orders in qordenes_, and shows
 * them in an upper grid with the lines of the selected order below. A change of stall or of the
 * debt filter makes construir_ordenes rebuild the upper grid from that held copy, while
 * mostrar_lineas queries the lines for the order selected. Actions that change data run in other
 * dialogs or in the data classes, and then reload through cargar or recargar_y_elegir. The
 * selected row of the upper grid leads: the lines, the printing of an order and the issue of a
 * voucher all start from it.
 */
#include "billing/frm_ctrolcobros.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QStyle>
#include <QVBoxLayout>
#include <map>

#include "billing/caja.h"
#include "billing/ctrcobro.h"
#include "billing/frm_ordenes_varias.h"
#include "billing/objeto_dialogo.h"
#include "members/generales.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace billing {

namespace {

// Cells are trimmed because the results are compared as ids and tested for being empty; a padded
// blank would otherwise count as a value.
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }

// With no user in the context this gives an empty string instead of reading through a null
// pointer.
QString usuario(const char* campo) {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QLatin1String(campo)).texto().trimmed() : QString();
}

// Does nothing when the context holds no notice object, so cargar can call it without a check.
void aviso_pasajero(const QString& t, int segundos = 0) {
    if (auto* a = zv::ctx().avisos.get()) a->aviso_pasajero(t, segundos);
}

// A screen of another area opened by name answered something other than "closed".
bool respondio(const zv::Valor& r) { return !ui::es_falso(r) && !ui::es_x(r); }

// Columns from this index on are hidden, not removed, so the code can still read them by name from
// the cursor. The number has to agree with the headings and widths set in construir_ordenes.
constexpr int kOrdenesMostradas = 7;
// Same rule for the lines grid, whose headings and widths are set in mostrar_lineas.
constexpr int kLineasMostradas = 6;

}  // namespace

frm_ctrolcobros::frm_ctrolcobros(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Control de Cobros"));
    setModal(false);
    // The widgets get this form as parent, so Qt destroys them with it and no destructor has to.
    txtid_persona = new ui::txt(this);
    txtid_persona->setObjectName(QStringLiteral("txtid_persona"));
    txtid_persona->setMaxLength(8);
    btncargar = new ui::btn(this);
    btncargar->setObjectName(QStringLiteral("btncargar"));
    btncargar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnbuscar = new ui::btn(this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lblnombre = new ui::etiqueta(this);
    lblnombre->setObjectName(QStringLiteral("lblnombre"));
    cmbpuesto = new ui::cmb(this);
    cmbpuesto->setObjectName(QStringLiteral("cmbpuesto"));
    chkdeuda = new ui::chk(QStringLiteral("Mostrar solo las que mantiene deuda"), this);
    chkdeuda->setObjectName(QStringLiteral("chkdeuda"));
    grdordenes = new ui::grddatos(this);
    grdordenes->setObjectName(QStringLiteral("grdordenes"));
    grddetalle = new ui::grddatos(this);
    grddetalle->setObjectName(QStringLiteral("grddetalle"));
    btncopiar = new ui::btn(this);
    btncopiar->setObjectName(QStringLiteral("btncopiar"));
    btncopiar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btncopiar->setToolTip(QStringLiteral("Copiar concepto"));
    btnadelantado = new ui::btn(QStringLiteral("&Crear Orden Adelantado"), this);
    btnadelantado->setObjectName(QStringLiteral("btnadelantado"));
    btnimprimir = new ui::btn(QStringLiteral("Imp&rimir Orden de Cobro"), this);
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btnpendientes = new ui::btn(QStringLiteral("Imprimir Reporte de &Pendientes Pago"), this);
    btnpendientes->setObjectName(QStringLiteral("btnpendientes"));
    btnagregar = new ui::btn(QStringLiteral("&Agregar Concepto"), this);
    btnagregar->setObjectName(QStringLiteral("btnagregar"));
    btnmodificar = new ui::btn(QStringLiteral("&Modificar Monto "), this);
    btnmodificar->setObjectName(QStringLiteral("btnmodificar"));
    btnemitir = new ui::btn(QStringLiteral("&Emitir Comprobante"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));
    btnctacte = new ui::btn(QStringLiteral("Cuenta Corriente"), this);
    btnctacte->setObjectName(QStringLiteral("btnctacte"));
    // Stays off until cargar finds a person whose socio field is 1.
    btnctacte->setEnabled(false);

    // Both grids start on a named empty cursor, so fila_orden and fila_linea answer -1 until
    // something has been loaded.
    grdordenes->set_cursor(zv::Cursor(QStringLiteral("qOrds")));
    grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
    // The period and the concept take the spare width; the amounts keep theirs.
    grdordenes->horizontalHeader()->setStretchLastSection(false);
    grddetalle->horizontalHeader()->setStretchLastSection(false);
    connect(btncargar, &QPushButton::clicked, this, &frm_ctrolcobros::cargar);
    connect(btnbuscar, &QPushButton::clicked, this, &frm_ctrolcobros::buscar);
    connect(cmbpuesto, &ui::cmb::click, this, &frm_ctrolcobros::construir_ordenes);
    // Qt emits clicked for a user's click but not for setChecked, so this reacts to the user and
    // not to a state set by code.
    connect(chkdeuda, &QCheckBox::clicked, this, &frm_ctrolcobros::construir_ordenes);
    // The link is to the selection model the grid has at this moment. In Qt, giving a view another
    // model also gives it another selection model, and this link would then have to be made again.
    connect(grdordenes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i, const QModelIndex& antes) {
                // A move between columns of one row changes the current index but not the order.
                // Going from row 2, column 0 to row 2, column 3 therefore costs no query.
                if (i.row() != antes.row()) mostrar_lineas();
            });
    connect(grddetalle, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { imprimir_documento(i.row()); });
    connect(btncopiar, &QPushButton::clicked, this, &frm_ctrolcobros::copiar);
    connect(btnadelantado, &QPushButton::clicked, this, &frm_ctrolcobros::orden_adelantada);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_ctrolcobros::imprimir_orden);
    connect(btnpendientes, &QPushButton::clicked, this, &frm_ctrolcobros::imprimir_pendientes);
    connect(btnagregar, &QPushButton::clicked, this, &frm_ctrolcobros::agregar_concepto);
    connect(btnmodificar, &QPushButton::clicked, this, &frm_ctrolcobros::modificar_monto);
    connect(btnemitir, &QPushButton::clicked, this, &frm_ctrolcobros::emitir_comprobante);
    connect(btnctacte, &QPushButton::clicked, this, &frm_ctrolcobros::cuenta_corriente);

    auto* persona = new QHBoxLayout;
    persona->addWidget(new ui::etiqueta(QStringLiteral("Id. Socio | Persona"), this));
    persona->addWidget(txtid_persona);
    persona->addWidget(btncargar);
    persona->addWidget(btnbuscar);
    persona->addWidget(lblnombre, 1);
    auto* puesto = new QHBoxLayout;
    puesto->addWidget(new ui::etiqueta(QStringLiteral("Seleccione Puesto"), this));
    puesto->addWidget(cmbpuesto, 1);
    puesto->addWidget(chkdeuda);
    puesto->addStretch();
    auto* lineas = new QHBoxLayout;
    lineas->addWidget(grddetalle, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(btncopiar);
    lado->addStretch();
    lineas->addLayout(lado);
    auto* botones = new QGridLayout;
    botones->addWidget(btnadelantado, 0, 0);
    botones->addWidget(btnimprimir, 0, 1);
    botones->addWidget(btnpendientes, 0, 2);
    botones->addWidget(btnctacte, 0, 3);
    botones->addWidget(btnagregar, 1, 0);
    botones->addWidget(btnmodificar, 1, 1);
    botones->addWidget(btnemitir, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(persona);
    v->addLayout(puesto);
    // Spare height is shared 3 to 2 between orders and lines.
    v->addWidget(grdordenes, 3);
    v->addLayout(lineas, 2);
    v->addLayout(botones);
    resize(980, 640);
}

// Builds the entries of the stall list as pairs of shown name and id. The map drops repeated ids
// and sorts by id, the first row with an id gives its name, and rows without an id are left out.
// Orders with ids 0002, 0001, 0002 give 0001, 0002 and then the entry for all stalls; orders of
// one stall give just that stall, and no orders give an empty list.
std::vector<std::pair<QString, QString>> frm_ctrolcobros::puestos(const zv::Cursor& ordenes) {
    std::map<QString, QString> por_id;
    for (int f = 0; f < ordenes.num_filas(); ++f) {
        const QString id = texto(ordenes, f, "idpuesto");
        if (!id.isEmpty() && !por_id.count(id)) por_id[id] = texto(ordenes, f, "puesto");
    }
    std::vector<std::pair<QString, QString>> r;
    for (const auto& [id, puesto] : por_id) r.emplace_back(puesto, id);
    // The entry for all goes last, so index 0, which cargar selects, is a real stall.
    if (r.size() > 1) r.emplace_back(QStringLiteral("TODOS LOS PUESTOS"), todos_los_puestos());
    return r;
}

// Runs for an id of exactly eight characters and otherwise returns without a message. It is also
// the reload used after an order has been added or changed, so what it resets here is reset then
// too.
void frm_ctrolcobros::cargar() {
    if (txtid_persona->text().trimmed().size() != 8) return;
    id_persona_ = txtid_persona->text().trimmed();
    // The lines belong to an order of the previous load, so they go before the new query.
    grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
    aviso_pasajero(QStringLiteral("Cargando información de la persona"));
    // Each load returns to showing only orders with debt. After a reload, an order with a balance
    // of 0.00 is therefore out of the grid until the box is unticked.
    chkdeuda->set_value(1);
    const auto p = datos::Generales().persona_obtener_x_id(id_persona_);
    // No result at all means the query failed and ends the load here; an empty result means the id
    // is not registered, and the user is told so.
    if (!p) return;
    if (p->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No Existe el registo buscado"));
        return;
    }
    lblnombre->setText(texto(*p, 0, "nombres") + u' ' + texto(*p, 0, "apepat") + u' ' + texto(*p, 0, "apemat"));
    btnctacte->setEnabled(p->valor(0, QStringLiteral("socio")).entero() == 1);
    cmbpuesto->limpiar();
    const auto o = datos::CtrCobro().ordenes_x_idpersona(id_persona_);
    // If the orders can't be read, an empty cursor takes the place of the previous person's
    // orders, so they can't be filtered into view under the new name.
    qordenes_ = o ? *o : zv::Cursor(QStringLiteral("qOrdenes"));
    qordenes_.set_nombre(QStringLiteral("qOrdenes"));
    for (const auto& [mostrado, valor] : puestos(qordenes_)) cmbpuesto->agregar(mostrado, valor);
    if (cmbpuesto->count() > 0) cmbpuesto->setCurrentIndex(0);
    // Must come after the list is filled and an entry selected, since the filter reads the stall
    // from the list.
    construir_ordenes();
    aviso_pasajero(QStringLiteral("Datos mostrados"), 2);
}

// Clears what is shown but leaves id_persona_ and qordenes_ alone; cargar replaces them for the
// next person it finds.
void frm_ctrolcobros::limpiar() {
    txtid_persona->clear();
    lblnombre->clear();
    grdordenes->set_cursor(zv::Cursor(QStringLiteral("qOrds")));
    grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
    cmbpuesto->limpiar();
}

// The form is cleared before the search opens, so a cancelled search leaves it blank. A chosen id
// goes through the same button as a typed one and so meets the same length check.
void frm_ctrolcobros::buscar() {
    limpiar();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_listado_buscar_persona"), {}, this);
    if (!respondio(r)) return;
    txtid_persona->setText(r.texto().trimmed());
    btncargar->click();
}

// Rebuilds the upper grid from qordenes_ with no query. The filter yields a separate cursor and
// leaves qordenes_ whole, so loosening the filter later can bring rows back.
void frm_ctrolcobros::construir_ordenes() {
    const QString puesto = cmbpuesto->value();
    if (puesto.isEmpty()) {
        grdordenes->set_cursor(zv::Cursor(QStringLiteral("qOrds")));
        grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
        return;
    }
    const bool deuda = chkdeuda->value() == 1;
    // Both conditions must hold. With stall 0001 and debt only, an order of 0001 with balance
    // 15.50 stays, one of 0001 with 0.00 goes, and one of 0002 goes whatever it owes.
    zv::Cursor q = qordenes_.filtrar([&](const zv::Cursor& c, int f) {
        if (puesto != todos_los_puestos() && texto(c, f, "idpuesto") != puesto) return false;
        return !deuda || c.valor(f, QStringLiteral("saldo")).numero() > zv::Decimal();
    });
    // Sorting has to precede the filling of the grid, because row 0 of the sorted result becomes
    // the selected order.
    q.ordenar({{QStringLiteral("fecemision"), true}});
    q.set_nombre(QStringLiteral("qOrds"));
    {
        // Filling the grid and picking a row would each be able to fire currentRowChanged and
        // query the lines. With the signals held back, the call after this block loads them once.
        const QSignalBlocker b(grdordenes->selectionModel());
        grdordenes->set_cursor(std::move(q));
        grdordenes->set_encabezados({QStringLiteral("Orden de Cobro"), QStringLiteral("Tipo de Orden"), QStringLiteral("Puesto "),
                                     QStringLiteral("Fecha Emisión"), QStringLiteral("Periodo"), QStringLiteral("Monto Emitido"),
                                     QStringLiteral("Saldo Deudor")});
        // Columns 5 and 6 are the two amounts. Decimals, widths and the stretched column go by
        // position, so a change in the query's column order has to be followed here.
        grdordenes->modelo().set_decimales(5, 2);
        grdordenes->modelo().set_decimales(6, 2);
        for (int c = 0; c < grdordenes->cursor().num_columnas(); ++c) grdordenes->setColumnHidden(c, c >= kOrdenesMostradas);
        grdordenes->set_anchos({130, 95, 80, 100, 150, 110, 110});
        grdordenes->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
        // -1 leaves no row selected when the filter lets nothing through.
        grdordenes->set_fila_actual(grdordenes->cursor().vacio() ? -1 : 0);
    }
    mostrar_lineas();
}

// Gives the selected order's row, or -1 when there is none or it lies outside the cursor. Callers
// need only test for a negative value before reading cells.
int frm_ctrolcobros::fila_orden() const {
    const int f = grdordenes->fila_actual();
    return f >= 0 && f < grdordenes->cursor().num_filas() ? f : -1;
}

int frm_ctrolcobros::fila_linea() const {
    const int f = grddetalle->fila_actual();
    return f >= 0 && f < grddetalle->cursor().num_filas() ? f : -1;
}

// Empties the lines first, so that each early return leaves a blank grid and not the lines of
// another order.
void frm_ctrolcobros::mostrar_lineas() {
    grddetalle->set_cursor(zv::Cursor(QStringLiteral("qDetalle")));
    const int f = fila_orden();
    if (f < 0) return;
    auto d = datos::CtrCobro().detalle_orden_cobro(texto(grdordenes->cursor(), f, "id_registro"));
    if (!d || d->vacio()) return;
    d->set_nombre(QStringLiteral("qDetalle"));
    // Lines with no collection date get 1 January 1900 in this local copy; nothing is written
    // back. A negative index, for a result without that column, skips the loop.
    const int col = d->indice_columna(QStringLiteral("feccobro"));
    for (int i = 0; col >= 0 && i < d->num_filas(); ++i)
        if (d->valor(i, col).es_nulo()) d->set_valor(i, col, zv::Valor(QDate(1900, 1, 1)));
    grddetalle->set_cursor(std::move(*d));
    grddetalle->set_encabezados({QStringLiteral("Id."), QStringLiteral("Descripción del Concepto"), QStringLiteral("Monto"),
                                 QStringLiteral("Comprobante"), QStringLiteral("Serie - Numero"), QStringLiteral("Fecha Cobro")});
    grddetalle->modelo().set_decimales(2, 2);
    for (int c = 0; c < grddetalle->cursor().num_columnas(); ++c) grddetalle->setColumnHidden(c, c >= kLineasMostradas);
    grddetalle->set_anchos({50, 320, 90, 150, 130, 90});
    grddetalle->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// The row comes from the double click, not from the selection. A line without an issued document
// has an empty id and prints nothing.
void frm_ctrolcobros::imprimir_documento(int fila) {
    if (fila < 0 || fila >= grddetalle->cursor().num_filas()) return;
    const QString doc = texto(grddetalle->cursor(), fila, "id_docemitido");
    if (doc.isEmpty()) return;
    ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {doc});
}

void frm_ctrolcobros::copiar() {
    const int f = fila_linea();
    if (f < 0) return;
    QApplication::clipboard()->setText(texto(grddetalle->cursor(), f, "concepto"));
}

// The answer is only tested, not read, so after the reload the first row is selected and not the
// new order as such.
void frm_ctrolcobros::orden_adelantada() {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_ocobro_adelantado"),
                                           {cmbpuesto->value(), txtid_persona->text().trimmed()}, this);
    if (respondio(r)) cargar();
}

void frm_ctrolcobros::imprimir_orden() {
    const int f = fila_orden();
    if (f < 0) return;
    ui::ejecutar_programa(QStringLiteral("generar_orden"), {texto(grdordenes->cursor(), f, "id_registro")});
}

// Works from the id in the box, so no order has to be selected.
void frm_ctrolcobros::imprimir_pendientes() {
    const QString id = txtid_persona->text().trimmed();
    if (id.isEmpty()) return;
    ui::ejecutar_programa(QStringLiteral("deuda_persona"), {id});
}

// Rows can shift in a reload, so the order is found again by its id and not by its old row number.
// cargar also sets the stall list back to its first entry, and the search covers only the rows
// that pass those filters.
void frm_ctrolcobros::recargar_y_elegir(const QString& id_orden) {
    cargar();
    const int f = grdordenes->cursor().localizar(QStringLiteral("id_registro"), zv::Valor(id_orden));
    {
        // Held back so that the lines are loaded by the call below and not a second time by the
        // change of row.
        const QSignalBlocker b(grdordenes->selectionModel());
        grdordenes->set_fila_actual(f);
    }
    mostrar_lineas();
}

void frm_ctrolcobros::agregar_concepto() {
    const int f = fila_orden();
    if (f < 0) return;
    // The id is copied out now because the reload replaces the cursor it is read from.
    const QString orden = texto(grdordenes->cursor(), f, "id_registro");
    // The dialog writes its result into this record. Proceso becomes "S" only on acceptance, so
    // any other value means there is nothing to add.
    zv::Registro item = frm_addingreso::nuevo_item();
    abrir_con_objeto(QStringLiteral("frm_addingreso"), item, this);
    if (item.get(QStringLiteral("Proceso")).texto() != QLatin1String("S")) return;
    // Line and header together on the server; a failure has been shown and nothing is reloaded.
    if (datos::CtrCobro().agregar_linea(orden, item.get(QStringLiteral("Id_Concepto")).texto(),
                                        item.get(QStringLiteral("Monto")).numero()) <= 0)
        return;
    recargar_y_elegir(orden);
}

void frm_ctrolcobros::modificar_monto() {
    const int l = fila_linea();
    const int f = fila_orden();
    if (l < 0 || f < 0) return;
    const zv::Cursor& d = grddetalle->cursor();
    // A line that already has a voucher number is refused before the dialog opens, since its
    // amount is part of an issued document.
    if (!texto(d, l, "numcomprob").isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("No puede modificar este monto por que item ya esta incluido en algun documento emitido"));
        return;
    }
    const QString orden = texto(grdordenes->cursor(), f, "id_registro");
    zv::Registro obj;
    obj.set(QStringLiteral("Descripcion"), zv::Valor(texto(d, l, "concepto")));
    obj.set(QStringLiteral("Monto"), d.valor(l, QStringLiteral("monto")));
    obj.set(QStringLiteral("Id_Registro"), zv::Valor(texto(d, l, "id_registro")));
    obj.set(QStringLiteral("Justifica"), zv::Valor(QString()));
    // Starts at 0, so a dialog that is closed without confirming leaves it so and the amount is
    // not sent.
    obj.set(QStringLiteral("Procesado"), zv::Valor(0));
    abrir_con_objeto(QStringLiteral("frm_modificar_monto_id_ocobro"), obj, this);
    if (obj.get(QStringLiteral("Procesado")).entero() != 1) return;
    // The hand-change step keeps what was already paid of the line paid: the balance moves by the
    // same difference as the amount, and the header and the log row go with it.
    if (datos::Caja().recdet_modificar_monto(obj.get(QStringLiteral("Id_Registro")).texto(), QStringLiteral("M"),
                                             obj.get(QStringLiteral("Monto")).numero(),
                                             obj.get(QStringLiteral("Justifica")).texto(), usuario("id_usuario"),
                                             zv::ahora_estacion().date()) <= 0)
        return;
    recargar_y_elegir(orden);
}

void frm_ctrolcobros::emitir_comprobante() {
    const int f = fila_orden();
    if (f < 0) return;
    const zv::Cursor& o = grdordenes->cursor();
    // Uses the balance as last loaded: 0.00 is refused, 0.01 goes on to the voucher dialog.
    if (o.valor(f, QStringLiteral("saldo")).numero() <= zv::Decimal()) {
        zv::mensajes().aviso(QStringLiteral("La orden seleccionada no tiene items por cobrar"));
        return;
    }
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_emision_documento"), {zv::Valor("I"), texto(o, f, "id_registro")}, this);
    if (respondio(r)) cargar();
}

void frm_ctrolcobros::cuenta_corriente() {
    // Both are needed: limpiar empties the box but keeps id_persona_, so the id alone doesn't show
    // that a person is on screen. The account opens for the loaded id, not for text typed since.
    if (txtid_persona->text().trimmed().isEmpty() || id_persona_.isEmpty()) return;
    ui::abrir_pantalla(QStringLiteral("frm_ctacte_socio"), {id_persona_}, this);
}

}  // namespace billing
