/*
 * Runs a screen that issues a payment voucher to one person for charges still owed, listed by
 * stall and order. init loads the person, the voucher types and the pending items; ticking an
 * order copies its items into the line grid, where lines are ticked or cut down to a part payment.
 * After such a change totales sums the ticked lines into the amount boxes. documento later reads
 * both the boxes and the grid, so the two must agree. emitir checks the input, registers the
 * document, then handles sending, attachments and printing. Orders can be ticked once a fund is
 * chosen.
 */
#include "vouchers/frm_emitecomprobante.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/objeto_dialogo.h"
#include "mesa_comun.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "vouchers/envio.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace vouchers {

namespace {

using mesa::aviso;
using mesa::campo;
using mesa::importe;
using mesa::lectura;
using mesa::numero;
using mesa::texto;

// The position of a column matters as much as its name: 0 is the tick, 2 to 6 are shown with two
// decimals, and 7 onwards are hidden. marcar_orden fills its rows in this same order, so a column
// added or moved here has to be added or moved there too. The visible heading "Total" stands over
// saldo, at position 6, while the column called total is hidden at position 10.
const QStringList kLineas = {"marca",     "descripcion", "afecto",      "inafecto", "exonerado", "impuesto",
                             "saldo",     "id_cabecera", "id_registro", "id_concepto", "total",  "id_concep_dscto"};

// Gives the id of the concept that marks a line as a discount, read from parameter ctb01 at each
// call. The text is trimmed because it is compared for equality with a line's id_concepto. Without
// a parameter object in the context the result is an empty text.
QString concepto_descuento() {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QStringLiteral("ctb01")).trimmed() : QString();
}

}  // namespace

// Builds the widgets, connects them and lays them out, but reads no data: that waits for init,
// which knows the person. The widgets get this form as parent, so Qt deletes them with it.
frm_emitecomprobante::frm_emitecomprobante(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Emisión de Comprobante de Pago"));
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    cmbserie = new ui::cmb(this);
    cmbserie->setObjectName(QStringLiteral("cmbserie"));
    txtnumero = lectura(this, "txtnumero");
    cntfecemision = new ui::cntfecha(this);
    cntfecemision->setObjectName(QStringLiteral("cntfecemision"));
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    cntfecoperacion = new ui::cntfecha(this);
    cntfecoperacion->setObjectName(QStringLiteral("cntfecoperacion"));
    txtid_persona = lectura(this, "txtid_persona");
    txtdni = lectura(this, "txtdni");
    txtruc = lectura(this, "txtruc");
    txtnombre = lectura(this, "txtnombre");
    grdselector = new ui::grddatos(this);
    grdselector->setObjectName(QStringLiteral("grdselector"));
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    txtafecto = importe(this, "txtafecto");
    txtinafecto = importe(this, "txtinafecto");
    txtexonerado = importe(this, "txtexonerado");
    txtimpuesto = importe(this, "txtimpuesto");
    txttotal = importe(this, "txttotal");
    txtdescuentos = importe(this, "txtdescuentos");
    txtglosa = new ui::txt(this);
    txtglosa->setObjectName(QStringLiteral("txtglosa"));
    txtglosa->setMaxLength(240);
    btnemitir = new ui::btn(QStringLiteral("&Emitir Comprobante"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));

    // Both grids get an empty cursor that already has its columns, because init calls totales
    // before an order has been ticked and the sums there look the columns up by name.
    grdselector->set_cursor(mesa::tabla(QStringLiteral("qSelector"), {"marca", "descripcion", "indice", "tipo", "padre", "id"}));
    grdlineas->set_cursor(mesa::tabla(QStringLiteral("qLineas"), kLineas));
    for (ui::grddatos* g : {grdselector, grdlineas}) g->horizontalHeader()->setStretchLastSection(false);
    // activated fires when the user picks an entry, not when code sets the index. This lets init
    // and elegir_documento reset the combos without running these handlers, but code that picks an
    // entry itself must call the handler too.
    connect(cmbdocumento, &QComboBox::activated, this, &frm_emitecomprobante::elegir_documento);
    connect(cmbserie, &QComboBox::activated, this, &frm_emitecomprobante::elegir_serie);
    connect(grdselector, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { marcar_orden(i.row()); });
    // On the line grid a click in the tick column toggles the line, while a double click in
    // another column opens the part payment. Keeping the columns apart stops a double click on the
    // tick from opening the dialog.
    connect(grdlineas, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0) marcar_linea(i.row());
    });
    connect(grdlineas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() != 0) pago_parcial(i.row());
    });
    connect(grdlineas->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        if (c == 0) marcar_todas();
    });
    // Trimming and upper case are applied when the field loses focus or Enter is pressed, so the
    // text is left alone while it is being typed.
    connect(txtglosa, &QLineEdit::editingFinished, this, [this] { txtglosa->setText(txtglosa->text().trimmed().toUpper()); });
    // currentIndexChanged also fires when code changes the fund, unlike activated, so the order
    // grid follows the combo however its value was set.
    connect(cmbfondo, &QComboBox::currentIndexChanged, this, [this] { grdselector->setEnabled(!cmbfondo->value().isEmpty()); });
    connect(btnemitir, &QPushButton::clicked, this, &frm_emitecomprobante::emitir);

    auto* cab = new QGroupBox(QStringLiteral("Caberera Comprobante"), this);
    auto* fc = new QFormLayout(cab);
    auto* doc = new QHBoxLayout;
    doc->addWidget(cmbdocumento, 2);
    doc->addWidget(cmbserie, 1);
    doc->addWidget(txtnumero, 1);
    fc->addRow(QStringLiteral("Comprobante"), doc);
    fc->addRow(QStringLiteral("Fec. Emisión"), cntfecemision);
    fc->addRow(QStringLiteral("Fondo de Operación"), cmbfondo);
    fc->addRow(QStringLiteral("Fec. Operación"), cntfecoperacion);
    auto* rec = new QGroupBox(QStringLiteral("Datos del Receptor"), this);
    auto* fr = new QFormLayout(rec);
    fr->addRow(QStringLiteral("Id. Persona"), txtid_persona);
    fr->addRow(QStringLiteral("D.N.I."), txtdni);
    fr->addRow(QStringLiteral("R.U.C."), txtruc);
    fr->addRow(QStringLiteral("Nombres y Apellidos"), txtnombre);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cab, 1);
    arriba->addWidget(rec, 1);
    auto* det = new QGroupBox(QStringLiteral("Detalle del Comprobante"), this);
    (new QVBoxLayout(det))->addWidget(grdlineas);
    auto* medio = new QHBoxLayout;
    medio->addWidget(grdselector, 1);
    medio->addWidget(det, 3);
    auto* tot = new QGridLayout;
    int c = 0;
    // Each pair puts its label in row 0 and its amount box in row 1 of the same grid column; c
    // moves on after the box, so a new pair needs no other change here.
    for (auto [t, caja] : std::initializer_list<std::pair<const char*, ui::txtnumdec*>>{
             {"Afecto", txtafecto}, {"Inafecto", txtinafecto}, {"Exonerado", txtexonerado}, {"Impuesto", txtimpuesto},
             {"Total", txttotal}, {"Descuentos", txtdescuentos}}) {
        tot->addWidget(new ui::etiqueta(QString::fromLatin1(t), this), 0, c);
        tot->addWidget(caja, 1, c++);
    }
    auto* pie = new QHBoxLayout;
    pie->addWidget(new ui::etiqueta(QStringLiteral("Anotación / Glosa del Documento"), this));
    pie->addWidget(txtglosa, 1);
    pie->addWidget(btnemitir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addLayout(medio, 1);
    v->addLayout(tot);
    v->addLayout(pie);
    resize(1000, 620);
}

// Prepares the screen for the person whose id is the first argument; the caller has to pass at
// least that one. Returns false when the id is blank, the person is not found or not marked "S" in
// Valido, the item query fails, or nothing is pending. Of these, the last one shows a message.
bool frm_emitecomprobante::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    const auto p = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("gen_personas"), id);
    if (!p || p->get(QStringLiteral("Valido")).texto() != QLatin1String("S")) return false;
    persona_ = *p;
    txtid_persona->setText(campo(persona_, "id_persona"));
    txtdni->setText(campo(persona_, "numdni"));
    txtruc->setText(campo(persona_, "numruc"));
    txtnombre->setText(campo(persona_, "nombres") + u' ' + campo(persona_, "apepat") + u' ' + campo(persona_, "apemat"));
    // Income types that issue and are not credit notes; a type that needs a RUC only for one.
    if (auto t = datos::Contabilidad().doctrib_listado()) {
        // A RUC counts when it has exactly 11 characters. Without one, types with obliga_ruc other
        // than 0 are left out of the combo, so emitir does not test the RUC again.
        const bool ruc = campo(persona_, "numruc").size() == 11;
        zv::Cursor tipos = t->filtrar([ruc](const zv::Cursor& c, int f) {
            const auto n = [&](const char* k) { return c.valor(f, QLatin1String(k)).entero(); };
            return n("emite") == 1 && n("ingreso") == 1 && n("valor_inverso") == 0 && (ruc || n("obliga_ruc") == 0);
        });
        tipos.ordenar({{QStringLiteral("descripcion")}});
        for (int f = 0; f < tipos.num_filas(); ++f) cmbdocumento->agregar(texto(tipos, f, "descripcion"), texto(tipos, f, "id_doctrib"));
    }
    // Leaves no type selected, so the user has to make the choice that loads the series; emitir
    // refuses an empty type.
    cmbdocumento->setCurrentIndex(-1);
    // A failed query and an empty result are kept apart: the first ends init without a message
    // here, the second tells the user that nothing can be issued.
    const auto items = datos::DocEmitir().items_x_facturar_x_persona_puesto(id);
    if (!items) return false;
    if (items->vacio()) {
        aviso(QStringLiteral("No existen items para poder emitir comprobante"));
        return false;
    }
    // The items stay in memory for the life of the screen. marcar_orden builds the line grid from
    // them again at each tick, without another query.
    qitems_ = *items;
    // One row per stall, each followed by its orders.
    zv::Cursor sel = mesa::tabla(QStringLiteral("qSelector"), {"marca", "descripcion", "indice", "tipo", "padre", "id"});
    for (int f = 0; f < qitems_.num_filas(); ++f) {
        const QString puesto = texto(qitems_, f, "id_puesto"), orden = texto(qitems_, f, "id_cabecera");
        // Items repeat their stall and order, so a row is added only if that type and id are not
        // in sel yet. The lambda holds sel by reference and therefore sees the rows added so far.
        // Three items of one stall spread over two orders give one "P" row and two "O" rows.
        const auto existe = [&sel](const char* tipo, const QString& id) {
            return sel.localizar([&](const zv::Cursor& c, int i) { return texto(c, i, "tipo") == QLatin1String(tipo) && texto(c, i, "id") == id; }) >= 0;
        };
        // Items without a stall are gathered under one "OTRAS OP" row, whose id is the empty stall
        // text.
        if (!existe("P", puesto))
            sel.agregar_fila({zv::Valor(0), zv::Valor(puesto.isEmpty() ? QStringLiteral("OTRAS OP") : texto(qitems_, f, "desc_puesto")),
                              zv::Valor(puesto), zv::Valor("P"), zv::Valor(QString()), zv::Valor(puesto)});
        if (!existe("O", orden))
            sel.agregar_fila({zv::Valor(0), zv::Valor(texto(qitems_, f, "ordcobro")), zv::Valor(puesto + orden), zv::Valor("O"),
                              zv::Valor(puesto), zv::Valor(orden)});
    }
    // The sort key of a stall is its id, and that of an order is the stall id followed by the
    // order id. As a prefix sorts before a longer text, stall "0012" comes just ahead of its order
    // "00120000345".
    sel.ordenar({{QStringLiteral("indice")}});
    grdselector->set_cursor(std::move(sel));
    grdselector->set_encabezados({QString(), QStringLiteral("Puesto / Orden")});
    grdselector->modelo().set_columna_check(0);
    // indice, tipo, padre and id are hidden but still needed: marcar_orden reads tipo and id from
    // the row that was clicked.
    for (int k = 2; k < 6; ++k) grdselector->setColumnHidden(k, true);
    const QDate hoy = zv::ahora_estacion().date();
    cntfecemision->mostrar_fecha(hoy);
    cntfecoperacion->mostrar_fecha(hoy);
    // There is no series to choose until elegir_documento has loaded those of a type.
    cmbserie->setEnabled(false);
    cmbfondo->preparar();
    // Set by hand as well as by the signal, because preparar may leave the index unchanged and
    // then no signal is sent.
    grdselector->setEnabled(!cmbfondo->value().isEmpty());
    totales();
    // retorno stays empty unless emitir succeeds and sets it to 1, so closing the screen early
    // reads as nothing issued.
    retorno = zv::Valor();
    return true;
}

// Loads the record and the series of the chosen type. The old type, series and number are cleared
// first, so an early return cannot leave those of the previous choice on screen.
void frm_emitecomprobante::elegir_documento() {
    tipo_ = zv::Registro();
    cmbserie->limpiar();
    cmbserie->setEnabled(true);
    txtnumero->clear();
    const QString id = cmbdocumento->value();
    if (id.isEmpty()) return;
    if (const auto t = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("ctb_doctributario"), id)) tipo_ = *t;
    // A failed query is turned into an empty cursor, so the branch below handles it like a type
    // without series: the combo is locked and the user is told.
    const auto s = datos::DocEmitir().series_x_documento_emitir(id);
    qseries_ = s ? *s : zv::Cursor(QStringLiteral("qSeries"));
    if (qseries_.vacio()) {
        cmbserie->setEnabled(false);
        return aviso(QStringLiteral("El documento seleccionado emitido no cuenta con habilitación de serie"));
    }
    for (int f = 0; f < qseries_.num_filas(); ++f) cmbserie->agregar(texto(qseries_, f, "serie"), texto(qseries_, f, "id_serie"));
    cmbserie->setCurrentIndex(-1);
    // A lone series is picked and locked, as there is nothing to choose. Setting the index from
    // code does not fire activated, so elegir_serie is called directly to fill in the number.
    if (qseries_.num_filas() == 1) {
        cmbserie->setCurrentIndex(0);
        cmbserie->setEnabled(false);
        elegir_serie();
    }
}

// Shows the number after the last one used, padded with zeros to eight digits: a correlativo of 41
// gives "00000042". An unknown series clears the box. The number is for display; documento does
// not put it in the header.
void frm_emitecomprobante::elegir_serie() {
    const int f = qseries_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbserie->value()));
    txtnumero->setText(f < 0 ? QString() : QStringLiteral("%1").arg(qseries_.valor(f, QStringLiteral("correlativo")).entero() + 1, 8, 10, QChar(u'0')));
}

// Toggles one order and rebuilds the line grid from all ticked orders. Stall rows, and orders
// without an id, do not react. The rebuild starts from qitems_, so line ticks are lost as well as
// part payments.
void frm_emitecomprobante::marcar_orden(int fila) {
    // Qt sends no clicks from a disabled grid, but this also covers a direct call while no fund is
    // chosen.
    if (!grdselector->isEnabled()) return;
    const zv::Cursor& s = grdselector->cursor();
    if (fila < 0 || fila >= s.num_filas()) return;
    if (texto(s, fila, "tipo") != QLatin1String("O") || texto(s, fila, "id").isEmpty()) return;
    grdselector->modelo().modificar([fila](zv::Cursor& c) {
        c.set_valor(fila, 0, zv::Valor(c.valor(fila, 0).entero() == 1 ? 0 : 1));
    });
    // The lines of every ticked order, unticked and whole: part payments made before are dropped.
    zv::Cursor l = mesa::tabla(QStringLiteral("qLineas"), kLineas);
    const zv::Cursor& sel = grdselector->cursor();
    std::vector<int> filas;
    // Collects positions in qitems_, not copies of the rows. An item is kept when the "O" row with
    // its order id is ticked.
    for (int f = 0; f < qitems_.num_filas(); ++f) {
        const QString orden = texto(qitems_, f, "id_cabecera");
        const int i = sel.localizar([&](const zv::Cursor& c, int k) { return texto(c, k, "tipo") == QLatin1String("O") && texto(c, k, "id") == orden; });
        if (i >= 0 && sel.valor(i, 0).entero() == 1) filas.push_back(f);
    }
    // Groups the lines by order id. The sort is stable, so items of one order keep the sequence in
    // which the query returned them.
    std::stable_sort(filas.begin(), filas.end(), [this](int a, int b) { return texto(qitems_, a, "id_cabecera") < texto(qitems_, b, "id_cabecera"); });
    for (int f : filas) {
        const auto v = [&](const char* k) { return qitems_.valor(f, QLatin1String(k)); };
        // The values follow the column order of kLineas. The saldo goes in twice: at position 6,
        // where a part payment may lower it, and at position 10 as total, which keeps the full
        // amount owed.
        l.agregar_fila({zv::Valor(0), zv::Valor(texto(qitems_, f, "desc_concepto") + u' ' + texto(qitems_, f, "adic_concepto")),
                        v("afecto"), v("inafecto"), v("exonerado"), v("impuesto"), v("saldo"), v("id_cabecera"), v("id_registro"),
                        v("id_concepto"), v("saldo"), v("id_concep_dscto")});
    }
    // The headings, the tick column, the decimals and the hidden columns are set again after the
    // new cursor goes in. Seven headings cover positions 0 to 6; the rest are hidden below.
    grdlineas->set_cursor(std::move(l));
    grdlineas->set_encabezados({QString(), QStringLiteral("Descripción"), QStringLiteral("Afecto"), QStringLiteral("Inafecto"),
                                QStringLiteral("Exoner."), QStringLiteral("Imp."), QStringLiteral("Total")});
    grdlineas->modelo().set_columna_check(0);
    for (int k = 2; k <= 6; ++k) grdlineas->modelo().set_decimales(k, 2);
    for (int k = 7; k < kLineas.size(); ++k) grdlineas->setColumnHidden(k, true);
    // The new lines are all unticked, so this brings the amount boxes back to zero.
    totales();
}

// Toggles the tick of one line. totales must follow, because documento takes the header amounts
// from the boxes and not from the grid.
void frm_emitecomprobante::marcar_linea(int fila) {
    if (fila < 0 || fila >= grdlineas->cursor().num_filas()) return;
    grdlineas->modelo().modificar([fila](zv::Cursor& c) { c.set_valor(fila, 0, zv::Valor(c.valor(fila, 0).entero() == 1 ? 0 : 1)); });
    totales();
}

// Ticks all lines, discounts included, and never unticks: a second double click on the heading
// changes nothing.
void frm_emitecomprobante::marcar_todas() {
    grdlineas->modelo().modificar([](zv::Cursor& c) {
        for (int f = 0; f < c.num_filas(); ++f) c.set_valor(f, 0, zv::Valor(1));
    });
    totales();
}

// Lets the user pay part of one line. The line travels to the dialog in the record o and its
// amounts come back in the same record, so the dialog must have finished when the call returns.
void frm_emitecomprobante::pago_parcial(int fila) {
    const zv::Cursor& l = grdlineas->cursor();
    if (fila < 0 || fila >= l.num_filas()) return;
    // A discount is taken whole or not at all; a part payment is refused before the dialog opens.
    if (texto(l, fila, "id_concepto") == concepto_descuento())
        return aviso(QStringLiteral("No se puede hacer generar un pago a cuenta de un descuento"));
    zv::Registro o;
    o.set(QStringLiteral("Valido"), zv::Valor("N"));
    o.set(QStringLiteral("Descripcion"), l.valor(fila, QStringLiteral("descripcion")));
    for (const auto& [p, c] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Afecto", "afecto"}, {"Inafecto", "inafecto"}, {"Exonerado", "exonerado"}, {"Impuesto", "impuesto"},
             {"Saldo", "saldo"}, {"Id_Cabecera", "id_cabecera"}, {"Id_Registro", "id_registro"}, {"Id_Concepto", "id_concepto"},
             {"Total", "total"}})
        o.set(QLatin1String(p), l.valor(fila, QLatin1String(c)));
    billing::abrir_con_objeto(QStringLiteral("frm_pago_a_cuenta"), o, this);
    // Writes back the four parts and the saldo, which totales and documento use from then on. The
    // column total is left alone, so the dialog gets the full amount again if the line is opened a
    // second time.
    grdlineas->modelo().modificar([&o, fila](zv::Cursor& c) {
        for (const auto& [p, k] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Afecto", "afecto"}, {"Inafecto", "inafecto"}, {"Exonerado", "exonerado"}, {"Impuesto", "impuesto"}, {"Saldo", "saldo"}})
            c.set_valor(fila, QLatin1String(k), zv::Valor(o.get(QLatin1String(p)).numero()));
        c.set_valor(fila, 0, zv::Valor(1));
    });
    totales();
}

// Recomputes all the boxes from the ticked lines rather than adjusting them, so it can be called
// after any change. The total is the sum of saldo, which takes part payments into account. With a
// line of 118.00 and a discount of -18.00 ticked, the total is 100.00 and the discount box shows
// 18.00.
void frm_emitecomprobante::totales() {
    const zv::Cursor& l = grdlineas->cursor();
    const QString dscto = concepto_descuento();
    const auto marcada = [](const zv::Cursor& c, int f) { return c.valor(f, 0).entero() == 1; };
    txtafecto->set_valor(l.sumar(QStringLiteral("afecto"), marcada));
    txtinafecto->set_valor(l.sumar(QStringLiteral("inafecto"), marcada));
    txtexonerado->set_valor(l.sumar(QStringLiteral("exonerado"), marcada));
    txtimpuesto->set_valor(l.sumar(QStringLiteral("impuesto"), marcada));
    txttotal->set_valor(l.sumar(QStringLiteral("saldo"), marcada));
    // Discounts are added up separately as absolute amounts. They are already inside the total
    // through their sign, so this box is information and must not be subtracted again.
    zv::Decimal d;
    for (int f = 0; f < l.num_filas(); ++f)
        if (marcada(l, f) && texto(l, f, "id_concepto") == dscto) d += numero(l, f, "saldo").abs();
    txtdescuentos->set_valor(d);
}

// Builds the voucher from what the screen shows: a header from the boxes, then one detail for each
// ticked line. It checks nothing itself, so emitir has to validate the date, total and line count
// first.
Documento frm_emitecomprobante::documento() const {
    Documento doc;
    zv::Registro cab = mesa::cabecera_ingreso();
    const QDate emision = cntfecemision->fecha_caja().value_or(QDate());
    // An operation date that cannot be read falls back to the issue date.
    const QDate operacion = cntfecoperacion->fecha_caja().value_or(emision);
    // These values are set over the defaults from mesa::cabecera_ingreso. The screen has no box
    // for cash received, so monto_recibido repeats the total, and the due date is the issue date.
    const std::pair<const char*, zv::Valor> valores[] = {
        {"id_doctrib", zv::Valor(cmbdocumento->value())}, {"id_serie", zv::Valor(cmbserie->value())},
        {"serie", zv::Valor(cmbserie->texto_mostrado().trimmed())}, {"fec_emision", zv::Valor(emision)},
        {"id_persona", zv::Valor(txtid_persona->text())}, {"numdni", zv::Valor(txtdni->text())}, {"numruc", zv::Valor(txtruc->text())},
        {"razsocial", zv::Valor(txtnombre->text().trimmed())}, {"subtotal", zv::Valor(txtafecto->valor())},
        {"total_inafecto", zv::Valor(txtinafecto->valor())}, {"total_exonerado", zv::Valor(txtexonerado->valor())},
        {"impuesto", zv::Valor(txtimpuesto->valor())}, {"total", zv::Valor(txttotal->valor())},
        {"dscto_sinimp", zv::Valor(txtdescuentos->valor())}, {"fec_registro", zv::Valor(operacion)}, {"fecvenc", zv::Valor(emision)},
        {"monto_recibido", zv::Valor(txttotal->valor())}, {"glosa", zv::Valor(txtglosa->text().trimmed())}};
    for (const auto& [k, v] : valores) cab.set(QLatin1String(k), v);
    doc.oCabecera = cab;
    const zv::Cursor& l = grdlineas->cursor();
    for (int f = 0; f < l.num_filas(); ++f) {
        if (l.valor(f, 0).entero() != 1) continue;
        zv::Registro d = mesa::linea_ingreso();
        const auto v = [&](const char* k) { return l.valor(f, QLatin1String(k)); };
        // The detail total comes from saldo, so a part payment is billed at the reduced amount.
        // adicional_concepto is a single space because descripcion already joins the concept and
        // its additional text. id_registro links the detail to the order line it pays.
        const std::pair<const char*, zv::Valor> linea[] = {
            {"id_detorden", v("id_registro")}, {"id_concepto", v("id_concepto")}, {"desc_concepto", zv::Valor(texto(l, f, "descripcion"))},
            {"adicional_concepto", zv::Valor(QStringLiteral(" "))}, {"subtotal", v("afecto")}, {"impuesto", v("impuesto")},
            {"exonerado", v("exonerado")}, {"inafecto", v("inafecto")}, {"total", v("saldo")},
            {"id_caja", zv::Valor(cmbfondo->id_fondo())}, {"fecmovcj", zv::Valor(emision)}, {"id_control", zv::Valor(cmbfondo->id_control())}};
        for (const auto& [k, x] : linea) d.set(QLatin1String(k), x);
        // Stops at the first line that agregar refuses. emitir compares the ticked lines with
        // kMaxDetalles beforehand, so that too many lines are reported instead of being left out
        // here.
        if (!doc.agregar(d)) break;
    }
    return doc;
}

// Runs the checks from top to bottom and leaves at the first one that fails, with the screen still
// open. Nothing is registered before emitir_comprobante, so a refused check or a "no" to a
// question has no effect to undo.
void frm_emitecomprobante::emitir() {
    if (cmbdocumento->value().isEmpty()) return aviso(QStringLiteral("Seleccione el comprobante a emitir"));
    if (cmbserie->value().isEmpty()) return aviso(QStringLiteral("Seleccione la serie del comprobante"));
    if (cmbfondo->value().isEmpty()) return aviso(QStringLiteral("Seleccione fondo de operaciones"));
    const QDate hoy = zv::ahora_estacion().date();
    const std::optional<QDate> fecha = cntfecemision->fecha_caja();
    if (!fecha || !fecha->isValid()) return aviso(QStringLiteral("Fecha de emisión no valida"));
    // An earlier date needs a confirmation and has no lower limit here, while a later one is
    // refused outright.
    if (*fecha < hoy &&
        !zv::mensajes().preguntar(QStringLiteral("La fecha de emisión es menor a la actual,\n¿Esta seguro de emitir con una fecha anterior a la actual")))
        return;
    if (*fecha > hoy) return aviso(QStringLiteral("No puedes emitor un documento con fecha futura"));
    if (txtglosa->text().trimmed().isEmpty() &&
        !zv::mensajes().preguntar(QStringLiteral("No ha registrado anotación o glosa del documento\n¿Confirma registrar sin glosa?")))
        return;
    // A discount line alone would go out as a negative voucher.
    if (txttotal->valor() <= zv::Decimal(0)) return aviso(QStringLiteral("No se puede registrar el comprobante"));
    const zv::Cursor& l = grdlineas->cursor();
    // Counts the ticked lines before building the document. With a limit of 99 and 102 ticked
    // lines, the message asks the user to untick 3.
    int marcadas = 0;
    for (int f = 0; f < l.num_filas(); ++f) marcadas += l.valor(f, 0).entero() == 1 ? 1 : 0;
    if (marcadas > Documento::kMaxDetalles)
        return aviso(QStringLiteral("Un comprobante lleva a lo más 99 líneas: desmarque %1").arg(marcadas - Documento::kMaxDetalles));
    // Success means a returned row with estado 1. No result, an empty one or another estado counts
    // as failure, and then the screen closes with an empty retorno instead of letting the user try
    // again.
    const auto r = datos::DocEmitir().emitir_comprobante(documento());
    if (!r || r->vacio() || r->valor(0, QStringLiteral("estado")).entero() != 1) {
        aviso(QStringLiteral("El Comprobante no se pudeo emitir"));
        retorno = zv::Valor();
        cerrar();
        return;
    }
    // On success the column named error carries the id of the new voucher; the steps below depend
    // on it.
    const QString id = texto(*r, 0, "error");
    // An invoice of an electronic type goes at once; a sales receipt later in the daily summary.
    if (const auto t = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("ctb_doctributario"), cmbdocumento->value()))
        if (t->get(QStringLiteral("envsunat")).entero() == 1 && campo(*t, "cod_sunat") == QLatin1String("01")) enviar_comprobante(id);
    // The voucher is already registered here, so declining the attachment or the printing does not
    // change the outcome.
    if (zv::mensajes().preguntar(QStringLiteral("Desea adjuntar archivo al adicionales al comprobante")))
        ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {id}, this);
    if (zv::mensajes().preguntar(QStringLiteral("¿Desea imprimir el Comprobante?")))
        ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {id});
    // Tells the caller that a voucher was issued; it has to be set before the screen closes.
    retorno = zv::Valor(1);
    cerrar();
}

}  // namespace vouchers
