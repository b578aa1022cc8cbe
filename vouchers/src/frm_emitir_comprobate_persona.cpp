/*
 * Turns a person's outstanding items into one payment voucher and registers it. init loads the
 * document series, the person, the open items and the opened cash funds; choosing a document then
 * enables the grid and fixes the tax divisor. Marking a row or entering a partial amount writes
 * the paid column, and the totals are recomputed from it. emitir validates the form, has documento
 * build header and lines, and returns the registered id through retorno. The grid's cursor is the
 * shared state: totals, line count and final document are all read from it. The small second
 * dialog hands a partial amount back to the first.
 */
#include "vouchers/frm_emitir_comprobate_persona.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "members/generales.h"
#include "mesa_comun.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"

namespace vouchers {

namespace {

using mesa::aviso;
using mesa::numero;
using mesa::texto;

// The order matters: init fills rows by position, the decimals and the check column are set by
// index, and the headings follow the first seven names. A new visible column has to be added in
// all those places, and before the id columns.
const QStringList kItems = {"marca", "orden", "fecemision", "nomperiodo", "descripcion", "saldo", "pagado",
                            "id_concepto", "id_registro", "id_cabecera"};
// Position of "pagado" in kItems. The columns after it are hidden, so it also marks where the
// visible part of the grid ends.
constexpr int kPagado = 6;

}  // namespace

void emitir_comprobate_persona() { mesa::abrir_con_persona(QStringLiteral("frm_emitir_comprobate_persona")); }

// ---------------------------------------------------------------- frm_emitir_comprobate_persona

frm_emitir_comprobate_persona::frm_emitir_comprobate_persona(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Emisión de Comprobante de Pago"));
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    txtserie = mesa::lectura(this, "txtserie");
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    cntfecemision = mesa::fecha(this, "cntfecemision");
    txtid_persona = mesa::lectura(this, "txtid_persona");
    txtdni = mesa::lectura(this, "txtdni");
    txtruc = mesa::lectura(this, "txtruc");
    txtnombre = mesa::lectura(this, "txtnombre");
    grditems = new ui::grddatos(this);
    grditems->setObjectName(QStringLiteral("grditems"));
    txtsubtotal = mesa::importe(this, "txtsubtotal");
    txtimpuesto = mesa::importe(this, "txtimpuesto");
    txttotal = mesa::importe(this, "txttotal");
    txtrecibido = mesa::importe(this, "txtrecibido");
    // Of the five amount boxes this is the one the cashier types in; the other four are filled by
    // the code.
    txtrecibido->setReadOnly(false);
    txtrecibido->set_con_signo(false);
    btnigual = new ui::btn(this);
    btnigual->setObjectName(QStringLiteral("btnigual"));
    btnigual->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    txtvuelto = mesa::importe(this, "txtvuelto");
    txtglosa = mesa::caja(this, "txtglosa", 240);
    btnemitir = new ui::btn(QStringLiteral("Emitir"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));

    // The empty table gives the grid its columns, so that headings, decimals and hidden columns
    // can be set up before init brings the rows.
    grditems->set_cursor(mesa::tabla(QStringLiteral("qItems"), kItems));
    grditems->set_encabezados({QString(), QStringLiteral("Orden"), QStringLiteral("Emisión"), QStringLiteral("Periodo"),
                               QStringLiteral("Descripcion"), QStringLiteral("Saldo"), QStringLiteral("Monto Cobrado")});
    grditems->modelo().set_columna_check(0);
    grditems->modelo().set_decimales(5, 2);
    grditems->modelo().set_decimales(kPagado, 2);
    // Indexes 7 to 9 are the concept, record and header ids. They stay in the cursor because
    // documento needs the first two for each line.
    for (int k = kPagado + 1; k < kItems.size(); ++k) grditems->setColumnHidden(k, true);
    // Nothing can be marked until a document is chosen, since the document decides how each amount
    // splits into net and tax.
    grditems->setEnabled(false);

    connect(cmbdocumento, &QComboBox::activated, this, &frm_emitir_comprobate_persona::elegir_documento);
    connect(grditems, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    // A double click on the paid heading, not on a cell, asks for a partial payment. It applies to
    // the current row, so the row has to be selected first.
    connect(grditems->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        if (c == kPagado) pago_a_cuenta(grditems->fila_actual());
    });
    // Qt emits textEdited for typing and not for text set by code, so the resets made in totales
    // do not come back through this connection.
    connect(txtrecibido, &QLineEdit::textEdited, this, &frm_emitir_comprobate_persona::recibido);
    connect(txtrecibido, &QLineEdit::editingFinished, this, &frm_emitir_comprobate_persona::recibido);
    connect(btnigual, &QPushButton::clicked, this, &frm_emitir_comprobate_persona::igual);
    connect(txtglosa, &QLineEdit::editingFinished, this, [this] { txtglosa->setText(txtglosa->text().trimmed().toUpper()); });
    connect(btnemitir, &QPushButton::clicked, this, &frm_emitir_comprobate_persona::emitir);

    auto* doc = new QFormLayout;
    doc->addRow(QStringLiteral("Documento a Emitir"), cmbdocumento);
    doc->addRow(QStringLiteral("Serie  - Correlativo"), txtserie);
    doc->addRow(QStringLiteral("Fondo de Op. Afecto (Caja)"), cmbfondo);
    doc->addRow(QStringLiteral("Fecha de  Emisión"), cntfecemision);
    auto* per = new QFormLayout;
    per->addRow(QStringLiteral("Id. Persona"), txtid_persona);
    per->addRow(QStringLiteral("D.N.I."), txtdni);
    per->addRow(QStringLiteral("R.U.C."), txtruc);
    per->addRow(QStringLiteral("Nombres"), txtnombre);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(doc, 1);
    arriba->addLayout(per, 1);
    auto* tot = new QHBoxLayout;
    // A null label stands for a widget without text before it, here the button that copies the
    // total.
    for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{{"SubTotal", txtsubtotal},
                                                                              {"Impuesto", txtimpuesto},
                                                                              {"Total", txttotal},
                                                                              {"Monto Recibido", txtrecibido},
                                                                              {nullptr, btnigual},
                                                                              {"Calculo Vuelto", txtvuelto}}) {
        if (t) tot->addWidget(new ui::etiqueta(QString::fromUtf8(t), this));
        tot->addWidget(w);
    }
    tot->addStretch();
    auto* pie = new QHBoxLayout;
    pie->addWidget(new ui::etiqueta(QStringLiteral("Glosa | Anotación"), this));
    pie->addWidget(txtglosa, 1);
    pie->addWidget(btnemitir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grditems, 1);
    v->addLayout(tot);
    v->addLayout(pie);
    resize(1000, 600);
}

// Needs the person's id as the first argument. The four queries run before a widget is touched, so
// a missing id, a failed query or the lack of an open fund ends with false and an unfilled form.
bool frm_emitir_comprobate_persona::init(const ui::Argumentos& args) {
    id_persona_ = args[0].es_nulo() ? QString() : args[0].texto().trimmed();
    if (id_persona_.isEmpty()) return false;
    const auto docs = datos::DocEmitir().doc_series_ingresos();
    const auto persona = datos::Generales().persona_obtener_x_id(id_persona_);
    const auto items = datos::Contabilidad().items_x_cobrar_x_persona(id_persona_);
    const auto fondos = datos::Caja().fondos_aperturados();
    if (!docs || !persona || !items || !fondos) return false;
    // An empty list is not a failed query: it means no cash fund is open, and the payment lines
    // need one, so the user is told why the window does not open.
    if (fondos->vacio()) {
        aviso(QStringLiteral("No existen fondos de operaciones Aperturados"));
        return false;
    }
    qdocumentos_ = *docs;
    for (int f = 0; f < qdocumentos_.num_filas(); ++f) cmbdocumento->agregar(texto(qdocumentos_, f, "documento"), texto(qdocumentos_, f, "id_serie"));
    // No document is preselected; the user's choice is what runs elegir_documento and enables the
    // grid.
    cmbdocumento->setCurrentIndex(-1);
    cntfecemision->mostrar_fecha(zv::ahora_estacion().date());
    if (!persona->vacio()) {
        txtid_persona->setText(texto(*persona, 0, "id_persona"));
        txtdni->setText(texto(*persona, 0, "numdni"));
        txtruc->setText(texto(*persona, 0, "numruc"));
        txtnombre->setText(texto(*persona, 0, "nombres") + u' ' + texto(*persona, 0, "apepat") + u' ' + texto(*persona, 0, "apemat"));
    }
    // Rows are built by position in kItems order: mark 0, then the item's data, balance rounded to
    // two decimals, paid 0, and the three ids. Rounding here means that marking a row later copies
    // a payable figure, for example 33.33 and not 33.3333.
    zv::Cursor c = mesa::tabla(QStringLiteral("qItems"), kItems);
    for (int f = 0; f < items->num_filas(); ++f) {
        const QString adic = texto(*items, f, "adic_concepto");
        c.agregar_fila({zv::Valor(0), items->valor(f, QStringLiteral("orden")), items->valor(f, QStringLiteral("fecemision")),
                        items->valor(f, QStringLiteral("nomperiodo")), zv::Valor(texto(*items, f, "descripcion") + QStringLiteral(" - ") + adic),
                        zv::Valor(numero(*items, f, "saldo").redondear(2)), zv::Valor(zv::Decimal(0)), items->valor(f, QStringLiteral("id_concepto")),
                        items->valor(f, QStringLiteral("id_registro")), items->valor(f, QStringLiteral("id_cabecera"))});
    }
    grditems->set_cursor(std::move(c));
    // Result for a window closed without issuing; emitir replaces it with the new document's id.
    retorno = zv::Valor("X");
    return true;
}

void frm_emitir_comprobate_persona::elegir_documento() {
    // Cleared first, so that a failed lookup cannot leave the previous document's tax setting in
    // force.
    tipo_ = zv::Registro();
    txtserie->clear();
    const int f = qdocumentos_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbdocumento->value()));
    if (f >= 0) {
        // This number is a preview. emitir shows the correlative returned by the registration in
        // its place.
        txtserie->setText(texto(qdocumentos_, f, "serie") + QStringLiteral(" - ") + mesa::siguiente_numero(qdocumentos_, cmbdocumento->value()));
        if (const auto t = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("ctb_doctributario"), texto(qdocumentos_, f, "id_documento")))
            tipo_ = *t;
    }
    grditems->setEnabled(f >= 0);
    // The marks survive a change of document, but the same amounts may now split differently, so
    // the totals are worked out again.
    totales();
}

zv::Decimal frm_emitir_comprobate_persona::factor() const {
    return tipo_.get(QStringLiteral("afecto_igv")).entero() == 1 ? mesa::factor_igv() : zv::Decimal(1);
}

// Toggles a row between unpaid and paid in full. With a balance of 50, the first double click sets
// 50 and the second sets 0. A row holding a partial 20 is already marked, so one double click
// clears it and another sets the full 50.
void frm_emitir_comprobate_persona::marcar(int fila) {
    if (!grditems->isEnabled() || fila < 0 || fila >= grditems->cursor().num_filas()) return;
    grditems->modelo().modificar([fila](zv::Cursor& c) {
        // The old mark is read before it is overwritten, because both new values depend on it.
        const bool marcada = c.valor(fila, 0).entero() == 1;
        c.set_valor(fila, 0, zv::Valor(marcada ? 0 : 1));
        c.set_valor(fila, kPagado, zv::Valor(marcada ? zv::Decimal(0) : c.valor(fila, QStringLiteral("saldo")).numero()));
    });
    totales();
}

void frm_emitir_comprobate_persona::pago_a_cuenta(int fila) {
    if (!grditems->isEnabled() || fila < 0 || fila >= grditems->cursor().num_filas()) return;
    const zv::Cursor& c = grditems->cursor();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_pcta_item"), {c.valor(fila, QStringLiteral("descripcion")),
                                                                             zv::Valor(numero(c, fila, "saldo"))}, this);
    // Zero is what frm_pcta_item returns when it is closed without registering, so the row keeps
    // its earlier mark and amount.
    if (ui::es_falso(r) || r.numero() == zv::Decimal(0)) return;
    grditems->modelo().modificar([fila, &r](zv::Cursor& x) {
        x.set_valor(fila, kPagado, zv::Valor(r.numero()));
        // The row is marked as well, because an amount on an unmarked row is left out of the
        // totals and of the document. A partial 20 on a balance of 50 adds 20.
        x.set_valor(fila, 0, zv::Valor(1));
    });
    totales();
}

// Every change of document or selection clears the amount received and the change.
void frm_emitir_comprobate_persona::totales() {
    const zv::Cursor& c = grditems->cursor();
    const zv::Decimal f = factor();
    zv::Decimal sub, total;
    for (int i = 0; i < c.num_filas(); ++i) {
        const zv::Decimal p = numero(c, i, "pagado");
        if (c.valor(i, 0).entero() != 1 || p == zv::Decimal(0)) continue;
        sub += p / f;
        total += p;
    }
    txtsubtotal->set_valor(sub);
    txtimpuesto->set_valor(total - sub);
    txttotal->set_valor(total);
    // A zero here also makes emitir refuse the form until the cash is entered again for the new
    // total.
    txtrecibido->set_valor(zv::Decimal(0));
    txtvuelto->set_valor(zv::Decimal(0));
}

// The change may be negative while the user is typing: a total of 80 with 50 received shows -30,
// and emitir rejects it.
void frm_emitir_comprobate_persona::recibido() {
    if (txtrecibido->valor() > zv::Decimal(0)) txtvuelto->set_valor(txtrecibido->valor() - txttotal->valor());
}

// For payment of the exact amount. Setting the box from code raises no textEdited, so recibido is
// called directly and the change becomes 0.
void frm_emitir_comprobate_persona::igual() {
    txtrecibido->set_valor(txttotal->valor());
    recibido();
}

// Builds the record from the grid's cursor and the form fields without checking them; emitir has
// to validate first. The header is split from the overall total and each line from its own amount,
// as separate divisions.
Documento frm_emitir_comprobate_persona::documento() const {
    Documento doc;
    const QDate emision = cntfecemision->fecha_caja().value_or(QDate());
    const bool afecto = tipo_.get(QStringLiteral("afecto_igv")).entero() == 1;
    const auto division = [afecto](const zv::Decimal& m) { return afecto ? mesa::dividir_igv(m, 10) : mesa::Division{m, zv::Decimal(0)}; };
    const zv::Cursor& c = grditems->cursor();
    // The same test as in totales and in emitir's line count. The three have to stay alike, or the
    // total shown, the total stored and the number of lines would no longer agree.
    const auto pagada = [](const zv::Cursor& x, int f) { return x.valor(f, 0).entero() == 1 && x.valor(f, kPagado).numero() != zv::Decimal(0); };
    const zv::Decimal total = c.sumar(QStringLiteral("pagado"), pagada);
    const mesa::Division d = division(total);
    const int s = qdocumentos_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbdocumento->value()));
    zv::Registro cab = mesa::cabecera_ingreso();
    const std::pair<const char*, zv::Valor> valores[] = {
        {"id_doctrib", zv::Valor(s < 0 ? QString() : texto(qdocumentos_, s, "id_documento"))}, {"id_serie", zv::Valor(cmbdocumento->value())},
        {"serie", zv::Valor(s < 0 ? QString() : texto(qdocumentos_, s, "serie"))}, {"fec_emision", zv::Valor(emision)},
        {"id_persona", zv::Valor(id_persona_)}, {"numdni", zv::Valor(txtdni->text().trimmed())},
        {"numruc", zv::Valor(txtruc->text().trimmed())}, {"razsocial", zv::Valor(txtnombre->text().trimmed())},
        {"subtotal", zv::Valor(d.neto)}, {"impuesto", zv::Valor(d.impuesto)}, {"total", zv::Valor(total)},
        {"total_inafecto", zv::Valor(zv::Decimal(0))}, {"total_exonerado", zv::Valor(zv::Decimal(0))},
        {"dscto_sinimp", zv::Valor(zv::Decimal(0))}, {"estado_sunat", zv::Valor("000")},
        {"fec_registro", zv::Valor(zv::ahora_estacion().date())}, {"fecvenc", zv::Valor(emision)},
        {"monto_recibido", zv::Valor(txtrecibido->valor())}, {"monto_vuelto", zv::Valor(txtvuelto->valor())},
        {"glosa", zv::Valor(txtglosa->text().trimmed().toUpper())}};
    for (const auto& [k, v] : valores) cab.set(QLatin1String(k), v);
    doc.oCabecera = cab;
    for (int f = 0; f < c.num_filas(); ++f) {
        if (!pagada(c, f)) continue;
        const zv::Decimal p = numero(c, f, "pagado");
        const mesa::Division l = division(p);
        zv::Registro det = mesa::linea_ingreso();
        const std::pair<const char*, zv::Valor> linea[] = {
            {"id_detorden", zv::Valor(texto(c, f, "id_registro"))}, {"id_concepto", zv::Valor(texto(c, f, "id_concepto"))},
            {"desc_concepto", zv::Valor(texto(c, f, "descripcion"))}, {"adicional_concepto", zv::Valor(QString())},
            {"subtotal", zv::Valor(l.neto)}, {"impuesto", zv::Valor(l.impuesto)}, {"total", zv::Valor(p)},
            {"exonerado", zv::Valor(zv::Decimal(0))}, {"inafecto", zv::Valor(zv::Decimal(0))}, {"id_caja", zv::Valor(cmbfondo->id_fondo())},
            {"fecmovcj", zv::Valor(emision)}, {"percontab", zv::Valor("XXXXXX")}, {"id_control", zv::Valor(cmbfondo->id_control())}};
        for (const auto& [k, x] : linea) det.set(QLatin1String(k), x);
        // Stopping here would leave out lines whose amounts are already in the header total, which
        // is why emitir compares the line count with the limit before it calls this method.
        if (!doc.agregar(det)) break;
    }
    return doc;
}

void frm_emitir_comprobate_persona::emitir() {
    const zv::Decimal total = txttotal->valor(), recibido = txtrecibido->valor();
    const struct {
        bool falla;
        const char* mensaje;
    } chequeos[] = {
        {cmbdocumento->value().isEmpty(), "Seleccione Documento a Emitir"},
        {cmbfondo->value().isEmpty(), "Seleccione Fondo de Operaciones (Caja)"},
        {!cntfecemision->fecha_caja(), "Ingrese Fecha de emision"},
        {total == zv::Decimal(0), "Debe de seleccionar al menos un item para el documento"},
        {recibido == zv::Decimal(0), "Debe de Ingresar el monto recibido"},
        // The cash must cover the total: a negative change would be recorded as money handed back.
        {recibido < total, "Error de calculo en el vuelto"},
    };
    // The conditions were all evaluated when the array was built; their order decides which
    // message appears, and only the first failure is shown.
    for (const auto& ch : chequeos)
        if (ch.falla) return aviso(QString::fromUtf8(ch.mensaje));
    const zv::Cursor& c = grditems->cursor();
    int marcadas = 0;
    // Counts the rows that will become lines. With the limit of 99 named in the message, 102 such
    // rows ask the user to unmark 3.
    for (int f = 0; f < c.num_filas(); ++f) marcadas += c.valor(f, 0).entero() == 1 && numero(c, f, "pagado") != zv::Decimal(0) ? 1 : 0;
    if (marcadas > Documento::kMaxDetalles)
        return aviso(QStringLiteral("Un comprobante lleva a lo más 99 líneas: desmarque %1").arg(marcadas - Documento::kMaxDetalles));
    const mesa::Emitido e = mesa::registrar(documento(), QStringLiteral("No se pudo registrar la cabecera del documento"), true);
    // An empty id means nothing was registered; the form stays open with its data.
    if (e.id.isEmpty()) return;
    const int s = qdocumentos_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbdocumento->value()));
    txtserie->setText(texto(qdocumentos_, s, "serie") + QStringLiteral(" - ") + e.correlativo);
    retorno = zv::Valor(e.id);
    mesa::adjuntar_e_imprimir(e.id, this);
    cerrar();
}

// ---------------------------------------------------------------- frm_pcta_item

frm_pcta_item::frm_pcta_item(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Registro de Pago a Cuenta de Item"));
    txtdescripcion = mesa::lectura(this, "txtdescripcion");
    txtsaldo = mesa::importe(this, "txtsaldo");
    txtpago = new ui::txtnumdec(2, this);
    txtpago->setObjectName(QStringLiteral("txtpago"));
    btnregistrar = new ui::btn(QStringLiteral("Registrar"), this);
    btnregistrar->setObjectName(QStringLiteral("btnregistrar"));
    connect(btnregistrar, &QPushButton::clicked, this, &frm_pcta_item::registrar);
    auto* f = new QFormLayout;
    f->addRow(txtdescripcion);
    f->addRow(QStringLiteral("Monto Deudar"), txtsaldo);
    f->addRow(QStringLiteral("Pago a Cuenta"), txtpago);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnregistrar, 0, Qt::AlignRight);
    resize(460, 150);
}

// Expects the description and the balance, in the order pago_a_cuenta passes them. The initial
// zero is read by that caller as no payment made.
bool frm_pcta_item::init(const ui::Argumentos& args) {
    txtdescripcion->setText(args[0].texto().trimmed());
    txtsaldo->set_valor(args[1].numero());
    retorno = zv::Valor(zv::Decimal(0));
    return true;
}

// The amount must be strictly below the balance: with 50 owed, 49.99 is accepted and 50 is
// refused. Paying in full is done by double-clicking the row in the first window.
void frm_pcta_item::registrar() {
    if (txtsaldo->valor() <= txtpago->valor()) return aviso(QStringLiteral("Valor no permitido, debe ser menor al saldo deudor"));
    retorno = zv::Valor(txtpago->valor());
    cerrar();
}

}  // namespace vouchers
