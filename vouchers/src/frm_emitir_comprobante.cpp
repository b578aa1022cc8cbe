/*
 * Runs a counter screen that bills one person's pending order items and works out the change. init
 * loads the items, the document series and the orders; choosing an order rebuilds the grid and
 * splits each balance into its tax parts. Ticking a row makes totales refresh the sums and clear
 * the cash boxes, so the amount received is entered after the selection. emitir validates the
 * entries, passes the result of documento on for registration and then handles sending,
 * attachments and printing. It relies on the type record loaded by elegir_documento and on the
 * ticks held in the grid.
 */
#include "vouchers/frm_emitir_comprobante.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "mesa_comun.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "vouchers/docemitir.h"
#include "vouchers/envio.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/parametros.h"

namespace vouchers {

namespace {

using mesa::aviso;
using mesa::campo;
using mesa::importe;
using mesa::lectura;
using mesa::numero;
using mesa::texto;

// elegir_orden adds its rows in this order, and the grid relies on the positions: 0 is the tick, 2
// to 6 are amounts, 7 onwards are hidden. total is the sum of the split and is shown; saldo is the
// balance as loaded and is hidden.
const QStringList kItems = {"marca",         "descripcion", "afecto",      "inafecto",      "exonerado",
                            "impuesto",      "total",       "saldo",       "id_registro",   "id_concepto",
                            "desc_concepto", "adic_concepto", "conc_afecto_impuesto", "conc_exonerado", "id_concep_dscto",
                            "id_cabecera"};

using mesa::factor_igv;

// True when a concept is flagged both as taxed and as exempt. elegir_orden has no branch for that
// pair and leaves its amounts at zero, so emitir uses this test to stop such a line.
bool ambos_indicadores(const zv::Cursor& c, int f) {
    return c.valor(f, QStringLiteral("conc_afecto_impuesto")).entero() == 1 && c.valor(f, QStringLiteral("conc_exonerado")).entero() == 1;
}

}  // namespace

// Entry point that does not need the form class: it passes the screen name to the shared helper.
// init then expects a person id as its first argument.
void emitir_comprobante_persona() { mesa::abrir_con_persona(QStringLiteral("frm_emitir_comprobante")); }

// Creates, connects and arranges the widgets. Data is loaded by init, so the screen is empty until
// that has run.
frm_emitir_comprobante::frm_emitir_comprobante(QWidget* padre) : ui::form_base(padre) {
    setWindowTitle(QStringLiteral("Emisión de Comprobante"));
    cmbdocumento = new ui::cmb(this);
    cmbdocumento->setObjectName(QStringLiteral("cmbdocumento"));
    txtserie = lectura(this, "txtserie");
    txtnumero = lectura(this, "txtnumero");
    cntfecemision = new ui::cntfecha(this);
    cntfecemision->setObjectName(QStringLiteral("cntfecemision"));
    cmbfondo = new cashdesk::cmbfondosop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    txtid_persona = lectura(this, "txtid_persona");
    txtdni = lectura(this, "txtdni");
    txtruc = lectura(this, "txtruc");
    txtnombre = lectura(this, "txtnombre");
    cmborden = new ui::cmb(this);
    cmborden->setObjectName(QStringLiteral("cmborden"));
    grditems = new ui::grddatos(this);
    grditems->setObjectName(QStringLiteral("grditems"));
    txtafecto = importe(this, "txtafecto");
    txtinafecto = importe(this, "txtinafecto");
    txtexonerado = importe(this, "txtexonerado");
    txtimpuesto = importe(this, "txtimpuesto");
    txttotal = importe(this, "txttotal");
    txtdscto_afecto = importe(this, "txtdscto_afecto");
    txtdscto_impuesto = importe(this, "txtdscto_impuesto");
    txtrecibido = importe(this, "txtrecibido");
    // This is the one amount box opened for typing here, and it takes no sign. The others are
    // filled in by totales and recibido.
    txtrecibido->setReadOnly(false);
    txtrecibido->set_con_signo(false);
    btnigual = new ui::btn(this);
    btnigual->setObjectName(QStringLiteral("btnigual"));
    btnigual->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    txtvuelto = importe(this, "txtvuelto");
    txtglosa = new ui::txt(this);
    txtglosa->setObjectName(QStringLiteral("txtglosa"));
    btnemitir = new ui::btn(QStringLiteral("&Emitir"), this);
    btnemitir->setObjectName(QStringLiteral("btnemitir"));

    // An empty cursor with its columns in place, so that code which looks a column up by name
    // works before an order is loaded.
    grditems->set_cursor(mesa::tabla(QStringLiteral("qItems"), kItems));
    grditems->horizontalHeader()->setStretchLastSection(false);
    // activated reports choices made by the user, not indexes set by code; that is why init calls
    // elegir_orden itself after selecting the first order.
    connect(cmbdocumento, &QComboBox::activated, this, &frm_emitir_comprobante::elegir_documento);
    connect(cmborden, &QComboBox::activated, this, &frm_emitir_comprobante::elegir_orden);
    // A double click in any column toggles the row; there is no separate action for the tick
    // column.
    connect(grditems, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    // The change is worked out when the field is left or Enter is pressed, not at each digit.
    connect(txtrecibido, &QLineEdit::editingFinished, this, &frm_emitir_comprobante::recibido);
    connect(btnigual, &QPushButton::clicked, this, &frm_emitir_comprobante::igual);
    connect(txtglosa, &QLineEdit::editingFinished, this, [this] { txtglosa->setText(txtglosa->text().trimmed().toUpper()); });
    connect(btnemitir, &QPushButton::clicked, this, &frm_emitir_comprobante::emitir);

    auto* cab = new QFormLayout;
    cab->addRow(QStringLiteral("Documento a Emitir"), cmbdocumento);
    auto* num = new QHBoxLayout;
    num->addWidget(txtserie);
    num->addWidget(txtnumero);
    cab->addRow(QStringLiteral("Num. Documento"), num);
    cab->addRow(QStringLiteral("Fec.Emisión"), cntfecemision);
    cab->addRow(QStringLiteral("Fondo de Operaciones (Caja)"), cmbfondo);
    auto* per = new QFormLayout;
    per->addRow(QStringLiteral("Id. Persona"), txtid_persona);
    per->addRow(QStringLiteral("D.N.I."), txtdni);
    per->addRow(QStringLiteral("R.U.C."), txtruc);
    per->addRow(QStringLiteral("Raz. Social"), txtnombre);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(cab, 1);
    arriba->addLayout(per, 1);
    auto* tot = new QGridLayout;
    int c = 0;
    // The labels go in row 0 and the boxes in row 1; c advances once for each pair and keeps the
    // two aligned.
    for (auto [t, caja] : std::initializer_list<std::pair<const char*, ui::txtnumdec*>>{
             {"Afecto", txtafecto}, {"Inafecto", txtinafecto}, {"Exonerado", txtexonerado}, {"Impuesto", txtimpuesto},
             {"Total", txttotal}, {"Dscto Afecto", txtdscto_afecto}, {"Dscto Impuesto", txtdscto_impuesto}}) {
        tot->addWidget(new ui::etiqueta(QString::fromLatin1(t), this), 0, c);
        tot->addWidget(caja, 1, c++);
    }
    auto* dinero = new QHBoxLayout;
    dinero->addWidget(new ui::etiqueta(QStringLiteral("Recibido"), this));
    dinero->addWidget(txtrecibido);
    dinero->addWidget(btnigual);
    dinero->addWidget(new ui::etiqueta(QStringLiteral("Vuelto"), this));
    dinero->addWidget(txtvuelto);
    dinero->addStretch();
    auto* pie = new QHBoxLayout;
    pie->addWidget(new ui::etiqueta(QStringLiteral("Anotación / Glosa"), this));
    pie->addWidget(txtglosa, 1);
    pie->addWidget(btnemitir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(cmborden);
    v->addWidget(grditems, 1);
    v->addLayout(tot);
    v->addLayout(dinero);
    v->addLayout(pie);
    resize(980, 600);
}

// Prepares the screen for the person id in the first argument. It returns false for a blank id, a
// missing person or one whose Valido is not "S". A failed query for items or documents does not
// make it return false: an empty table takes its place.
bool frm_emitir_comprobante::init(const ui::Argumentos& args) {
    const QString id = args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    const auto p = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("gen_personas"), id);
    if (!p || campo(*p, "Valido") != QLatin1String("S")) return false;
    persona_ = *p;
    const datos::DocEmitir de;
    const auto items = de.items_x_facturar_x_persona(id);
    qitems_ = items ? *items : mesa::tabla(QStringLiteral("qPendientes"), {});
    const auto docs = de.doc_series_ingresos();
    qdocumentos_ = docs ? *docs : mesa::tabla(QStringLiteral("qDocumentos"), {});
    qdocumentos_.ordenar({{QStringLiteral("documento")}});
    // Each entry stands for a document together with one of its series, and its value is id_serie.
    // That is why there is no second combo, and why elegir_documento and documento search
    // qdocumentos_ by id_serie to find the document.
    for (int f = 0; f < qdocumentos_.num_filas(); ++f)
        cmbdocumento->agregar(texto(qdocumentos_, f, "documento") + QStringLiteral(" - ") + texto(qdocumentos_, f, "serie"),
                              texto(qdocumentos_, f, "id_serie"));
    cmbdocumento->setCurrentIndex(-1);
    cntfecemision->mostrar_fecha(zv::ahora_estacion().date());
    txtid_persona->setText(campo(persona_, "id_persona"));
    txtdni->setText(campo(persona_, "numdni"));
    txtruc->setText(campo(persona_, "numruc"));
    txtnombre->setText(campo(persona_, "nombres") + u' ' + campo(persona_, "apepat") + u' ' + campo(persona_, "apemat"));
    // The orders, highest first, then every order at once when there are two or more.
    zv::Cursor ordenes = qitems_.distintos({QStringLiteral("id_cabecera"), QStringLiteral("orden")});
    ordenes.ordenar({{QStringLiteral("id_cabecera"), true}});
    for (int f = 0; f < ordenes.num_filas(); ++f) cmborden->agregar(texto(ordenes, f, "orden"), texto(ordenes, f, "id_cabecera"));
    // The ten X are not an order id but a marker that elegir_orden tests for to skip its filter.
    // The two texts must stay equal.
    if (ordenes.num_filas() >= 2) cmborden->agregar(QStringLiteral("TODOS"), QStringLiteral("XXXXXXXXXX"));
    if (cmborden->count() > 0) cmborden->setCurrentIndex(0);
    // Also called when there are no orders: it then shows an empty grid with its headings and sets
    // the amounts to zero.
    elegir_orden();
    cmbfondo->preparar();
    // "X" stands until emitir replaces it with "S", so the caller can tell a closed screen from an
    // issued voucher.
    retorno = zv::Valor("X");
    return true;
}

// Shows the series and next number of the chosen entry and loads its type into tipo_, from which
// emitir takes the RUC and sending rules. The old values go first, so a failed search leaves the
// boxes blank and the type empty.
void frm_emitir_comprobante::elegir_documento() {
    tipo_ = zv::Registro();
    txtserie->clear();
    txtnumero->clear();
    const int f = qdocumentos_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbdocumento->value()));
    if (f < 0) return;
    txtserie->setText(texto(qdocumentos_, f, "serie"));
    // One more than the last number used, with zeros up to eight digits: 127 becomes "00000128".
    // This is a preview, which emitir replaces with the number actually assigned.
    txtnumero->setText(QStringLiteral("%1").arg(qdocumentos_.valor(f, QStringLiteral("correlativo")).entero() + 1, 8, 10, QChar(u'0')));
    if (const auto t = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("ctb_doctributario"), texto(qdocumentos_, f, "id_documento")))
        tipo_ = *t;
}

// Rebuilds the grid for one order, or for all of them, and derives the tax split from each
// balance. The new rows start unticked, so changing the order drops the earlier selection.
void frm_emitir_comprobante::elegir_orden() {
    const QString orden = cmborden->value();
    const zv::Decimal fx = factor_igv();
    zv::Cursor c = mesa::tabla(QStringLiteral("qItems"), kItems);
    for (int f = 0; f < qitems_.num_filas(); ++f) {
        // Leaves out items of other orders unless the marker for all orders is selected.
        if (orden != QLatin1String("XXXXXXXXXX") && texto(qitems_, f, "id_cabecera") != orden) continue;
        const zv::Decimal saldo = numero(qitems_, f, "saldo");
        const int afecto = static_cast<int>(qitems_.valor(f, QStringLiteral("conc_afecto_impuesto")).entero());
        const int exonerado = static_cast<int>(qitems_.valor(f, QStringLiteral("conc_exonerado")).entero());
        zv::Decimal a, i, e, n;
        // The balance of a taxed concept includes the tax, so dividing by the factor gives the net
        // amount. With a factor of 1.18, a balance of 100.00 gives 84.75 net and 15.25 tax.
        if (afecto == 1 && exonerado == 0) {
            a = (saldo / fx).redondear(2);
            // The tax is what remains after rounding and is not rounded by itself, so the two
            // parts add up exactly to the balance.
            n = saldo - a;
        } else if (afecto == 0 && exonerado == 1) {
            // An exempt concept carries no tax, so the whole balance goes to this one column.
            e = saldo;
        } else if (afecto == 0 && exonerado == 0) {
            // Neither flag set means the whole balance is untaxed. With both set no branch applies
            // and the four parts stay at zero; emitir looks for that case before registering.
            i = saldo;
        }
        const auto v = [&](const char* k) { return qitems_.valor(f, QLatin1String(k)); };
        // The total is added up from the parts, so it matches the balance except when both flags
        // are set, where it is zero. The concept text and its additional text are also stored
        // apart, because documento sends them as two fields.
        c.agregar_fila({zv::Valor(0),
                        zv::Valor(texto(qitems_, f, "id_concepto") + QStringLiteral(" - ") + texto(qitems_, f, "desc_concepto") + u' ' +
                                  texto(qitems_, f, "adic_concepto")),
                        zv::Valor(a), zv::Valor(i), zv::Valor(e), zv::Valor(n), zv::Valor(a + i + e + n), zv::Valor(saldo),
                        v("id_registro"), v("id_concepto"), v("desc_concepto"), v("adic_concepto"), v("conc_afecto_impuesto"),
                        v("conc_exonerado"), v("id_concep_dscto"), v("id_cabecera")});
    }
    // Replaces the whole grid, then sets headings, tick column, decimals and hidden columns for
    // the new cursor.
    grditems->set_cursor(std::move(c));
    grditems->set_encabezados({QString(), QStringLiteral("Descripción del Item"), QStringLiteral("Afecto"), QStringLiteral("Inafecto"),
                               QStringLiteral("Exonerado"), QStringLiteral("Impuesto"), QStringLiteral("Total")});
    grditems->modelo().set_columna_check(0);
    for (int k = 2; k <= 6; ++k) grditems->modelo().set_decimales(k, 2);
    for (int k = 7; k < kItems.size(); ++k) grditems->setColumnHidden(k, true);
    totales();
}

// Toggles one row and refreshes the sums. An index outside the grid is ignored.
void frm_emitir_comprobante::marcar(int fila) {
    if (fila < 0 || fila >= grditems->cursor().num_filas()) return;
    grditems->modelo().modificar([fila](zv::Cursor& c) { c.set_valor(fila, 0, zv::Valor(c.valor(fila, 0).entero() == 1 ? 0 : 1)); });
    totales();
}

// Every selection change clears the amount received and the change.
void frm_emitir_comprobante::totales() {
    // The sums start afresh from the ticked rows, so calling this twice gives the same amounts.
    // Both marcar and elegir_orden end with it.
    const zv::Cursor& c = grditems->cursor();
    const auto marcada = [](const zv::Cursor& x, int f) { return x.valor(f, 0).entero() == 1; };
    txtafecto->set_valor(c.sumar(QStringLiteral("afecto"), marcada));
    txtinafecto->set_valor(c.sumar(QStringLiteral("inafecto"), marcada));
    txtexonerado->set_valor(c.sumar(QStringLiteral("exonerado"), marcada));
    txtimpuesto->set_valor(c.sumar(QStringLiteral("impuesto"), marcada));
    txttotal->set_valor(c.sumar(QStringLiteral("total"), marcada));
    // Parameter ctb01 holds the id of the discount concept; a ticked line with that id is counted
    // as a discount below.
    const auto& p = zv::ctx().oparametros;
    const QString dscto = p ? p->texto(QStringLiteral("ctb01")).trimmed() : QString();
    const zv::Decimal fx = factor_igv();
    zv::Decimal neto, igv;
    for (int f = 0; f < c.num_filas(); ++f) {
        if (!marcada(c, f) || texto(c, f, "id_concepto") != dscto) continue;
        // The absolute value is used, so the discount boxes are positive whatever the sign of the
        // line. The line has already been counted in txttotal with its own sign.
        const zv::Decimal t = numero(c, f, "total").abs();
        // Whether a discount includes tax is decided by the concept in id_concep_dscto, not by the
        // discount concept itself. If that record cannot be read, the discount is treated as
        // untaxed and goes whole into neto.
        const auto k = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("cja_conceptos"), texto(c, f, "id_concep_dscto"));
        if (k && k->get(QStringLiteral("afecto_impuesto")).entero() == 1) {
            // Same split as in elegir_orden: with a factor of 1.18, a discount of 11.80 becomes
            // 10.00 net and 1.80 tax.
            const zv::Decimal n = (t / fx).redondear(2);
            neto += n;
            igv += t - n;
        } else {
            neto += t;
        }
    }
    txtdscto_afecto->set_valor(neto);
    txtdscto_impuesto->set_valor(igv);
    // An amount received for the old total would give a wrong change for the new one. As emitir
    // refuses a zero here, the user has to enter the cash again after changing the selection.
    txtrecibido->set_valor(zv::Decimal(0));
    txtvuelto->set_valor(zv::Decimal(0));
}

// The change is the cash received less the total: 100.00 for a total of 84.50 gives 15.50. With
// less cash than the total the result is negative, which emitir refuses. A received amount of zero
// leaves the change box as it was.
void frm_emitir_comprobante::recibido() {
    if (txtrecibido->valor() > zv::Decimal(0)) txtvuelto->set_valor(txtrecibido->valor() - txttotal->valor());
}

// For payment in the exact amount. Setting the value from code does not fire editingFinished, so
// recibido is called directly and gives a change of 0.00.
void frm_emitir_comprobante::igual() {
    txtrecibido->set_valor(txttotal->valor());
    recibido();
}

// Builds the header from the boxes and the details from the ticked rows. The issue date comes in
// as a parameter, so the date used is the one that emitir has checked.
Documento frm_emitir_comprobante::documento(const QDate& emision) const {
    Documento doc;
    zv::Registro cab = mesa::cabecera_ingreso();
    // The combo holds the series id, so the document id has to be looked up in qdocumentos_;
    // without a match it is sent as empty text.
    const int s = qdocumentos_.localizar(QStringLiteral("id_serie"), zv::Valor(cmbdocumento->value()));
    // Set over the defaults of mesa::cabecera_ingreso. fec_registro is the station's date today
    // and may be later than the issue date. The cash received and the change are recorded as they
    // stand in their boxes.
    const std::pair<const char*, zv::Valor> valores[] = {
        {"id_doctrib", zv::Valor(s < 0 ? QString() : texto(qdocumentos_, s, "id_documento"))}, {"id_serie", zv::Valor(cmbdocumento->value())},
        {"serie", zv::Valor(txtserie->text().trimmed())}, {"fec_emision", zv::Valor(emision)},
        {"id_persona", zv::Valor(txtid_persona->text())}, {"numdni", zv::Valor(txtdni->text())}, {"numruc", zv::Valor(txtruc->text())},
        {"razsocial", zv::Valor(txtnombre->text().trimmed())}, {"subtotal", zv::Valor(txtafecto->valor())},
        {"total_inafecto", zv::Valor(txtinafecto->valor())}, {"total_exonerado", zv::Valor(txtexonerado->valor())},
        {"impuesto", zv::Valor(txtimpuesto->valor())}, {"total", zv::Valor(txttotal->valor())},
        {"dscto_sinimp", zv::Valor(txtdscto_afecto->valor())}, {"dscto_impuesto", zv::Valor(txtdscto_impuesto->valor())},
        {"fec_registro", zv::Valor(zv::ahora_estacion().date())}, {"fecvenc", zv::Valor(emision)},
        {"monto_recibido", zv::Valor(txtrecibido->valor())}, {"monto_vuelto", zv::Valor(txtvuelto->valor())},
        {"glosa", zv::Valor(txtglosa->text().trimmed())}};
    for (const auto& [k, v] : valores) cab.set(QLatin1String(k), v);
    doc.oCabecera = cab;
    const zv::Cursor& c = grditems->cursor();
    for (int f = 0; f < c.num_filas(); ++f) {
        if (c.valor(f, 0).entero() != 1) continue;
        zv::Registro d = mesa::linea_ingreso();
        const auto v = [&](const char* k) { return c.valor(f, QLatin1String(k)); };
        // id_registro ties the detail to the order line being paid, while the fund and control ids
        // place it in the cash box chosen on screen.
        const std::pair<const char*, zv::Valor> linea[] = {
            {"id_detorden", v("id_registro")}, {"id_concepto", v("id_concepto")}, {"desc_concepto", zv::Valor(texto(c, f, "desc_concepto"))},
            {"adicional_concepto", zv::Valor(texto(c, f, "adic_concepto"))}, {"subtotal", v("afecto")}, {"impuesto", v("impuesto")},
            {"exonerado", v("exonerado")}, {"inafecto", v("inafecto")}, {"total", v("total")},
            {"id_caja", zv::Valor(cmbfondo->id_fondo())}, {"fecmovcj", zv::Valor(emision)}, {"id_control", zv::Valor(cmbfondo->id_control())}};
        for (const auto& [k, x] : linea) d.set(QLatin1String(k), x);
        // The loop ends if agregar refuses a line, so emitir checks the number of ticked lines
        // before it calls this.
        if (!doc.agregar(d)) break;
    }
    return doc;
}

// Goes through the checks in order and stops at the first failure, leaving the screen open with
// its data. Registration comes after all of them; the optional steps that follow need the id it
// returns.
void frm_emitir_comprobante::emitir() {
    const QDate hoy = zv::ahora_estacion().date();
    // A missing date becomes an invalid QDate. The test for future dates skips it, and the later
    // range test then reports it.
    const QDate emision = cntfecemision->fecha_caja().value_or(QDate());
    if (cmbdocumento->value().isEmpty()) return aviso(QStringLiteral("Seleccione documento a emitir"));
    if (emision.isValid() && emision > hoy) return aviso(QStringLiteral("No puede emitir a futuro"));
    if (txtrecibido->valor() == zv::Decimal(0)) return aviso(QStringLiteral("Debe de ingresar el monto recibido"));
    // The issue date may go back two days at most: on the 10th, the 8th is accepted and the 7th is
    // refused.
    if (!emision.isValid() || emision < hoy.addDays(-2)) return aviso(QStringLiteral("Fecha de emisión no valida"));
    if (txttotal->valor() <= zv::Decimal(0)) return aviso(QStringLiteral("No se puede registrar el comprobante"));
    // The combo here is not filtered by the person's RUC, so the rule of the type is applied at
    // this point. tipo_ comes from the last call to elegir_documento.
    if (tipo_.get(QStringLiteral("obliga_ruc")).entero() == 1 && txtruc->text().trimmed().isEmpty())
        return aviso(QStringLiteral("Este comprobante se debe emitir a un RUC"));
    if (cmbfondo->value().isEmpty()) return aviso(QStringLiteral("Seleccione fondo de operaciones"));
    // The cash must cover the total: a negative change would be recorded as money handed back.
    if (txtrecibido->valor() < txttotal->valor()) return aviso(QStringLiteral("Error de calculo en el vuelto"));
    const zv::Cursor& c = grditems->cursor();
    // One pass counts the ticked rows and looks for concepts with contradictory flags; unticked
    // rows with that problem do not block the voucher.
    int marcadas = 0;
    for (int f = 0; f < c.num_filas(); ++f) {
        if (c.valor(f, 0).entero() != 1) continue;
        ++marcadas;
        // Its split would be 0.00 while the order line stays owed as if collected.
        if (ambos_indicadores(c, f))
            return aviso(QStringLiteral("El concepto ") + texto(c, f, "id_concepto") + QStringLiteral(" - ") + texto(c, f, "desc_concepto") +
                         QStringLiteral(" está configurado como afecto y exonerado a la vez: corrija el concepto antes de emitir"));
    }
    // The message gives the excess: with a limit of 99 and 100 ticked rows, it asks to untick 1.
    if (marcadas > Documento::kMaxDetalles)
        return aviso(QStringLiteral("Un comprobante lleva a lo más 99 líneas: desmarque %1").arg(marcadas - Documento::kMaxDetalles));
    // An empty id means the voucher was not registered. The method then returns without closing,
    // so the selection and the amounts are kept for another try.
    const mesa::Emitido e = mesa::registrar(documento(emision), QStringLiteral("No se pudo registrar la cabecera del documento"));
    if (e.id.isEmpty()) return;
    const QString& id = e.id;
    // Replaces the previewed number with the one assigned on registration, which can differ if
    // another voucher took the previewed one first.
    txtnumero->setText(e.correlativo);
    // Invoices go one by one; a sales receipt goes later in the daily summary.
    if (tipo_.get(QStringLiteral("envsunat")).entero() == 1 && campo(tipo_, "cod_sunat") == QLatin1String("01")) enviar_comprobante(id);
    // The voucher exists by now, so the answers to these two questions do not affect the result
    // given to the caller.
    if (zv::mensajes().preguntar(QStringLiteral("¿Desea adjuntar documento escaneado?")))
        ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {id}, this);
    if (zv::mensajes().preguntar(QStringLiteral("¿Desea imprimir el Comprobante?")))
        ui::ejecutar_programa(QStringLiteral("genera_docemitido"), {id});
    // Replaces the "X" from init to report that a voucher was issued, and so must come before the
    // screen closes.
    retorno = zv::Valor("S");
    cerrar();
}

}  // namespace vouchers
