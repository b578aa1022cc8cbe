/*
 * Two dialogs show the purchase or sales register of a period and write the chosen documents out
 * through escribir_archivo. Picking a period runs cargar_periodo, which queries
 * datos::Contabilidad, adds a valido column of 1 or 0 and hands the cursor to the grid; the
 * totals, the double-click correction and the writing then read that grid cursor back. periodo_ is
 * set only after a query has succeeded, so an empty periodo_ blocks the writing. The
 * second-generation dialog sends the valid rows, the first-generation one the ticked rows. A
 * successful correction reloads the whole period.
 */
#include "books/frm_registros.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "accounting/contabilidad.h"
#include "books/comun.h"
#include "members/frm_puestos.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace books {

using members::con_nombre;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Trimming makes a cell of blanks count as empty, which the validity tests on numdoc_cliente and
// numruc rely on.
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, S(col)).texto().trimmed(); }

// totales() builds its columns and its cells from this list, so both follow one order. Its
// headings are written separately and must be kept in the same order by hand.
const char* const kSumas[] = {"total_afecto", "inafecto", "total_exonerado", "dscto_afecto", "dscto_igv", "total_impuesto", "total"};

}  // namespace

// --- cmbperiodos_registro ---

cmbperiodos_registro::cmbperiodos_registro(Fuente f, QWidget* padre) : ui::cmb(padre), fuente_(f) {}

// Shows nomperiodo and keeps id_periodo as the value. Without a connection, or after a failed
// read, the list stays empty; no period is preselected in either case, so loading waits for a
// choice.
void cmbperiodos_registro::llenar() {
    // Both lists take no value from the user; CTB03 is read on the server, trimmed.
    static const QString kContabilizados = QStringLiteral(
        "SELECT g.id_periodo, IFNULL(p.nomperiodo, g.id_periodo) AS nomperiodo "
        "FROM (SELECT DISTINCT a.id_periodo FROM ctb_asientos a "
        "WHERE a.tipo_documento = (SELECT TRIM(valor_parametro) FROM prg_parametros WHERE id_parametro = 'CTB03')) g "
        "LEFT JOIN prg_periodo p ON p.id_periodo = g.id_periodo ORDER BY g.id_periodo DESC");
    // The period is the document date cut to year and month, so 2024-03-15 gives 202403. Null
    // dates and those of the year 1900 are left out. The inner join also drops months without a
    // named row in prg_periodo, while the other statement falls back to the id as the name.
    static const QString kSustento = QStringLiteral(
        "SELECT m.id_periodo, p.nomperiodo "
        "FROM (SELECT DISTINCT DATE_FORMAT(fecemi_docsustento, '%Y%m') AS id_periodo FROM ctb_docemitidos_cab "
        "WHERE fecemi_docsustento IS NOT NULL AND YEAR(fecemi_docsustento) <> 1900) m "
        "JOIN prg_periodo p ON p.id_periodo = m.id_periodo AND TRIM(p.nomperiodo) <> '' ORDER BY m.id_periodo DESC");
    // Marked before the connection is tried, so the mark stands even when nothing could be read.
    marcar_llena();
    clear();
    conexion::Ambito a;
    if (!a) return;
    const auto c = gestor_bd::consultar(a.cn(), fuente_ == Fuente::Contabilizados ? kContabilizados : kSustento);
    for (int f = 0; c && f < c->num_filas(); ++f) agregar(texto(*c, f, "nomperiodo"), texto(*c, f, "id_periodo"));
    setCurrentIndex(-1);
}

// A document is valid when it carries a client number; a value of blanks counts as missing. The
// screens store the answer as 1 or 0 in their valido column instead of asking again.
bool documento_valido(const zv::Cursor& c, int fila) { return !texto(c, fila, "numdoc_cliente").isEmpty(); }

// --- second generation ---

frm_genera_registro::frm_genera_registro(Registro r, QWidget* padre) : ui::form_base(padre), registro_(r) {
    setWindowTitle(r == Registro::Compras ? S("Generación de Archivo de Registro de Compras")
                                          : S("Generación de Archivo de Registro de Venta"));
    // The periods offered here are those with accounting entries; the first-generation dialog
    // takes them from the dates of the documents.
    cmbperiodo = con_nombre(new cmbperiodos_registro(cmbperiodos_registro::Fuente::Contabilizados, this), "cmbperiodo");
    cmbperiodo->setMinimumWidth(220);
    grdregistro = con_nombre(new ui::grddatos(this), "grdregistro");
    grdregistro->set_columnas_fijas(3);
    grdtotales = con_nombre(new ui::grddatos(this), "grdtotales");
    grdtotales->setMaximumHeight(90);
    btngenerar = con_nombre(new ui::btn(this), "btngenerar");
    btngenerar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btngenerar->setToolTip(S("Generar archivo"));
    btnimprimir = con_nombre(new ui::btn(this), "btnimprimir");
    btnimprimir->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    btnimprimir->setToolTip(S("Imprimir"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(S("Seleccione Periodo"), this));
    arriba->addWidget(cmbperiodo);
    arriba->addStretch(1);
    arriba->addWidget(btngenerar);
    arriba->addWidget(btnimprimir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdregistro, 1);
    v->addWidget(grdtotales);
    resize(1100, 560);

    // Loading hangs on the combo's click, and the buttons then work with the loaded rows and
    // periodo_, not with the combo.
    connect(cmbperiodo, &ui::cmb::click, this, &frm_genera_registro::cargar_periodo);
    connect(grdregistro, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { corregir(i.row()); });
    connect(btngenerar, &QPushButton::clicked, this, &frm_genera_registro::generar);
    connect(btnimprimir, &QPushButton::clicked, this, &frm_genera_registro::imprimir);
    // Nothing is loaded yet, so this gives the lower grid its three rows with zeros and its
    // headings.
    totales();
}

// Empties period and grid first, so that a blank choice or a failed query leaves nothing of the
// earlier period behind. totales() runs on each way out, to keep the lower grid in step with the
// upper one.
void frm_genera_registro::cargar_periodo() {
    periodo_.clear();
    grdregistro->set_cursor(zv::Cursor());
    const QString periodo = cmbperiodo->value().trimmed();
    if (periodo.isEmpty()) {
        totales();
        return;
    }
    datos::Contabilidad ctb;
    auto c = registro_ == Registro::Compras ? ctb.libro_registro_compra(periodo) : ctb.libro_registro_venta(periodo);
    if (c) {
        periodo_ = periodo;
        // Validity is stored in the rows, so that totals, printing and writing all filter on one
        // value. The loop runs before the cursor goes to the grid.
        const int col = c->agregar_columna({QStringLiteral("valido"), zv::TipoColumna::Numero, 1, 0});
        for (int f = 0; f < c->num_filas(); ++f) c->set_valor(f, col, zv::Valor(documento_valido(*c, f) ? 1 : 0));
        // The cursor is moved into the grid, so *c must not be read below this line.
        grdregistro->set_cursor(std::move(*c));
        grdregistro->set_encabezados({S("Documento Tributario"), S("Serie"), S("Correlativo"), S("Fecha Emisión"), S("Doc."),
                                      S("Numero Documento"), S("Razón Social"), S("Total Afecto"), S("Total Inafecto"),
                                      S("Total Exonerado"), S("Descuento"), S("Descuento Impuesto"), S("Total Impuesto"),
                                      S("Total Documento")});
        // The 14 headed columns stay visible. The later ones, valido among them, are hidden but
        // remain in the cursor for the filters.
        for (int i = 0; i < grdregistro->modelo().columnCount(); ++i) grdregistro->setColumnHidden(i, i >= 14);
    }
    totales();
}

// Builds the summary from scratch with one row for all documents, one for the valid and one for
// the others. As valido is 1 or 0, the last two counts add up to the first: 10 documents of which
// 2 lack a client number give 10, 8 and 2.
void frm_genera_registro::totales() {
    const zv::Cursor& c = grdregistro->cursor();
    zv::Cursor t(zv::generar_nombre_cursor(), {{QStringLiteral("concepto")}, {QStringLiteral("cantidad"), zv::TipoColumna::Numero, 6, 0}});
    for (const char* s : kSumas) t.agregar_columna({S(s), zv::TipoColumna::Numero, 14, 2});
    // An empty grid cursor has no valido column. This test keeps the loop and the sums from asking
    // for columns that do not exist, and the rows then show zero.
    const bool hay = c.tiene_columna(QStringLiteral("valido"));
    const std::function<bool(const zv::Cursor&, int)> filtros[] = {
        [](const zv::Cursor&, int) { return true; },
        [](const zv::Cursor& x, int f) { return x.valor(f, QStringLiteral("valido")).entero() == 1; },
        [](const zv::Cursor& x, int f) { return x.valor(f, QStringLiteral("valido")).entero() == 0; },
    };
    const QString nombres[] = {S("Total Documentos"), S("Documentos  Validos"), S("Documentso no Validos")};
    for (int i = 0; i < 3; ++i) {
        // Cells must be added in column order: the caption, the count, then the sums of kSumas.
        zv::Fila fila{nombres[i]};
        int n = 0;
        for (int f = 0; hay && f < c.num_filas(); ++f) n += filtros[i](c, f) ? 1 : 0;
        fila.emplace_back(n);
        // Rounded once after adding up, so the rounding of single rows does not build up in the
        // total.
        for (const char* s : kSumas) fila.emplace_back(hay ? c.sumar(S(s), filtros[i]).redondear(2) : zv::Decimal(0));
        t.agregar_fila(std::move(fila));
    }
    grdtotales->set_cursor(std::move(t));
    grdtotales->set_encabezados({QString(), S("Cantidad"), S("Afecto"), S("Inafecto"), S("Exonerado"), S("Descuento"),
                                 S("Dscto. I.G.V."), S("Impuesto"), S("Total ")});
    // Columns 2 to 8 are the seven sums; column 1 is the count and keeps no decimals.
    for (int col = 2; col < 9; ++col) grdtotales->modelo().set_decimales(col, 2);
}

// Acts on rows that are not valid; a double-click on a valid row or outside the rows does nothing.
// When corregir_documento returns false, the loaded rows stay as they are.
void frm_genera_registro::corregir(int fila) {
    const zv::Cursor& c = grdregistro->cursor();
    if (fila < 0 || fila >= c.num_filas() || c.valor(fila, QStringLiteral("valido")).entero() == 1) return;
    // The id is copied out before the reload, because cargar_periodo replaces the cursor that c
    // refers to and the row may end up at another position. It is then used to find the document
    // again.
    const QString id = texto(c, fila, "id_documento");
    if (!corregir_documento(registro_, id)) return;
    cargar_periodo();
    ubicar_documento(grdregistro, id);
}

// Turns the valid rows into documents in grid order and writes them under a name built from the
// register, the RUC and the loaded period. The dialog closes only when the result is Escrito; with
// any other result it stays open with its rows.
void frm_genera_registro::generar() {
    if (periodo_.isEmpty()) return;
    const zv::Cursor& c = grdregistro->cursor();
    std::vector<Documento> docs;
    // Rows with valido 0 do not reach the file; the second and third rows of the totals grid tell
    // how many go in and how many stay out.
    for (int f = 0; f < c.num_filas(); ++f)
        if (c.valor(f, QStringLiteral("valido")).entero() == 1) docs.push_back(documento_de_fila(c, f, Origen::Libro));
    const QString nombre = nombre_archivo(registro_, Generacion::Actual, ruc_cooperativa(), periodo_);
    if (escribir_archivo(registro_, Generacion::Actual, periodo_, nombre, docs).resultado == Resultado::Escrito) cerrar();
}

void frm_genera_registro::imprimir() {
    const zv::Cursor& c = grdregistro->cursor();
    if (periodo_.isEmpty() || c.vacio()) {
        zv::mensajes().aviso(S("Selecciona Periodo"));
        return;
    }
    reportes::Globales g;
    g.set(QStringLiteral("plibro"), zv::Valor(registro_ == Registro::Compras ? S("REGISTRO DE COMPRAS") : S("REGISTRO DE VENTAS")));
    // The filter yields a separate cursor, so giving it the name qRpt below leaves the grid's own
    // cursor untouched.
    zv::Cursor datos = c.filtrar([](const zv::Cursor& x, int f) { return x.valor(f, QStringLiteral("valido")).entero() == 1; });
    datos.set_nombre(QStringLiteral("qRpt"));
    imprimir_reporte(QStringLiteral("RptRegVentas"), datos, g);
}

// --- first generation ---

namespace {

// A sale passes without a check. A purchase needs a numruc of exactly 11 characters after
// trimming, so a blank or a 10-character one makes the row invalid and keeps it from being ticked.
bool valido_primera(Registro r, const zv::Cursor& c, int f) {
    return r == Registro::Ventas || texto(c, f, "numruc").size() == 11;
}

}  // namespace

frm_generar_registro::frm_generar_registro(Registro r, QWidget* padre) : ui::form_base(padre), registro_(r) {
    setWindowTitle(r == Registro::Compras ? S("Generación de Registro de Compras") : S("Generación de Registro de Ventas"));
    cmbperiodo = con_nombre(new cmbperiodos_registro(cmbperiodos_registro::Fuente::Sustento, this), "cmbperiodo");
    cmbperiodo->setMinimumWidth(220);
    grdregistro = con_nombre(new ui::grddatos(this), "grdregistro");
    // The three boxes are built alike and are read-only, since their text comes from sumas() and
    // not from the user.
    auto caja = [this](const char* n) {
        auto* t = con_nombre(new ui::txt(this), n);
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
        return t;
    };
    txtsubtotal = caja("txtsubtotal");
    txtimpuesto = caja("txtimpuesto");
    txttotal = caja("txttotal");
    btngenerar = con_nombre(new ui::btn(S("Generar Archivo"), this), "btngenerar");
    btnvista = con_nombre(new ui::btn(S("Vista Previa"), this), "btnvista");

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(S("Seleccione Periodo"), this));
    arriba->addWidget(cmbperiodo);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    // Labels and boxes are created for both registers and merely hidden for sales, so sumas() can
    // write to the boxes without testing the register.
    const bool compras = r == Registro::Compras;
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others are plain braces converted to it.
    for (auto [etq, t] : {std::pair{"SubTotal", txtsubtotal}, {"Impuesto", txtimpuesto}, {"Total", txttotal}}) {
        auto* l = new QLabel(S(etq), this);
        l->setVisible(compras);
        t->setVisible(compras);
        abajo->addWidget(l);
        abajo->addWidget(t);
    }
    abajo->addStretch(1);
    btnvista->setVisible(compras);
    abajo->addWidget(btnvista);
    abajo->addWidget(btngenerar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(grdregistro, 1);
    v->addLayout(abajo);
    resize(1000, 520);

    connect(cmbperiodo, &ui::cmb::click, this, &frm_generar_registro::cargar_periodo);
    connect(grdregistro, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { marcar(i.row()); });
    // Column 0 holds the tick, so a click on its heading ticks the valid rows; the other headings
    // have no action here.
    connect(grdregistro->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col == 0) marcar_todos();
    });
    connect(btngenerar, &QPushButton::clicked, this, &frm_generar_registro::generar);
    sumas();
}

// Copies the queried rows into a new cursor with the tick in front and the validity at the end;
// the headings, the check column and the hidden range below count on this layout. With no period
// or a failed query periodo_ stays empty and the sums show zero.
void frm_generar_registro::cargar_periodo() {
    periodo_.clear();
    grdregistro->set_cursor(zv::Cursor());
    const QString periodo = cmbperiodo->value().trimmed();
    datos::Contabilidad ctb;
    auto c = periodo.isEmpty() ? std::nullopt
                               : (registro_ == Registro::Compras ? ctb.obtener_datos_registro_compras(periodo)
                                                                 : ctb.obtener_datos_registro_venta(periodo));
    if (c) {
        periodo_ = periodo;
        // The two queries name the issue date differently, so the sort key follows the register.
        // Sorting comes before the copy, which keeps the order.
        c->ordenar({{registro_ == Registro::Compras ? QStringLiteral("fecemision") : QStringLiteral("fec_emision")}});
        // The tick first, then the result's columns, then the validity.
        std::vector<zv::Columna> cols{{QStringLiteral("sel"), zv::TipoColumna::Numero, 1, 0}};
        // The tick in front moves each column of the result up by one, so what was index 6 is
        // index 7 here, the first one shown with two decimals.
        cols.insert(cols.end(), c->columnas().begin(), c->columnas().end());
        cols.push_back({QStringLiteral("valido"), zv::TipoColumna::Numero, 1, 0});
        zv::Cursor l(c->nombre(), cols);
        // The rate is a percentage: 18 gives a divisor of 1.18. Without loaded parameters it is 0
        // and the divisor 1, so the base equals the total and no tax is split off.
        const zv::Decimal igv = zv::ctx().oparametros ? zv::ctx().oparametros->numero(QStringLiteral("set05")) : zv::Decimal(0);
        const zv::Decimal divisor = zv::Decimal(1) + igv / zv::Decimal(100);
        for (int f = 0; f < c->num_filas(); ++f) {
            // Rows start unticked, so loading a period selects nothing by itself.
            zv::Fila fila{zv::Valor(0)};
            fila.insert(fila.end(), c->fila(f).begin(), c->fila(f).end());
            fila.emplace_back(valido_primera(registro_, *c, f) ? 1 : 0);
            const int i = l.agregar_fila(std::move(fila));
            // The base and tax are split here from the total, in decimals.
            const zv::Decimal total = l.valor(i, QStringLiteral("total")).numero();
            // Only rows with afecto_igv 1 are split; the others keep the whole total as base and
            // get a tax of 0. At a rate of 18, a total of 100.00 divided by 1.18 is 84.7457,
            // rounded to 84.75.
            const zv::Decimal base = l.valor(i, QStringLiteral("afecto_igv")).entero() == 1 ? (total / divisor).redondear(2) : total;
            l.set_valor(i, QStringLiteral("subtotal"), zv::Valor(base));
            // Taking the tax as the remainder makes both parts add up to the total: 100.00 - 84.75
            // is 15.25. Working it out from the base would give 15.255, which rounded up would
            // miss the total by a cent.
            l.set_valor(i, QStringLiteral("impuesto"), zv::Valor(total - base));
        }
        grdregistro->set_cursor(std::move(l));
        grdregistro->set_encabezados({QString(), S("R.U.C."), S("Razón Social"), S("Comprobante"), S("Serie"), S("Correaltivo"),
                                      S("Fecha Emisión"), S("SubTotal"), S("Impuesto"), S("Total")});
        grdregistro->modelo().set_columna_check(0);
        for (int col = 7; col <= 9; ++col) grdregistro->modelo().set_decimales(col, 2);
        // The tick and nine columns of the result have headings; everything from index 10 on,
        // valido included, is hidden but still read by the code.
        for (int i = 0; i < grdregistro->modelo().columnCount(); ++i) grdregistro->setColumnHidden(i, i >= 10);
    }
    sumas();
}

// Adds up the ticked rows only. The methods of this dialog that load rows or change sel call it
// afterwards, and a new one must do the same or the boxes go stale.
void frm_generar_registro::sumas() {
    const zv::Cursor& c = grdregistro->cursor();
    // Before the first load the cursor has no sel column, and the sums are then 0 without a look
    // at the rows.
    const bool hay = c.tiene_columna(QStringLiteral("sel"));
    auto suma = [&](const char* col) {
        return hay ? c.sumar(S(col), [](const zv::Cursor& x, int f) { return x.valor(f, QStringLiteral("sel")).entero() == 1; })
                   : zv::Decimal(0);
    };
    txtsubtotal->setText(suma("subtotal").redondear(2).texto_miles(2));
    txtimpuesto->setText(suma("impuesto").redondear(2).texto_miles(2));
    txttotal->setText(suma("total").redondear(2).texto_miles(2));
}

// Has two effects: on a valid row it flips the tick, on an invalid one it opens the correction.
// After a successful correction the period is read again, and the fresh rows start with sel 0.
void frm_generar_registro::marcar(int fila) {
    const zv::Cursor& c = grdregistro->cursor();
    if (fila < 0 || fila >= c.num_filas()) return;
    if (c.valor(fila, QStringLiteral("valido")).entero() == 1) {
        const int sel = c.valor(fila, QStringLiteral("sel")).entero() == 1 ? 0 : 1;
        // The new value is worked out beforehand from the const cursor; the change itself goes
        // through the model, and the row is made current again afterwards.
        grdregistro->modelo().modificar([&](zv::Cursor& x) { x.set_valor(fila, QStringLiteral("sel"), zv::Valor(sel)); });
        grdregistro->set_fila_actual(fila);
        sumas();
        return;
    }
    const QString id = texto(c, fila, "id_documento");
    if (!corregir_documento(registro_, id)) return;
    cargar_periodo();
    ubicar_documento(grdregistro, id);
}

// Sets ticks and does not clear them, so a second click on the heading changes nothing. Invalid
// rows are passed over, as in marcar, and with no rows the loop does nothing.
void frm_generar_registro::marcar_todos() {
    grdregistro->modelo().modificar([](zv::Cursor& x) {
        for (int f = 0; f < x.num_filas(); ++f)
            if (x.valor(f, QStringLiteral("valido")).entero() == 1) x.set_valor(f, QStringLiteral("sel"), zv::Valor(1));
    });
    sumas();
}

// Writes the ticked rows in grid order under the loaded period. The outcome of escribir_archivo is
// not looked at, and the dialog stays open whatever it is.
void frm_generar_registro::generar() {
    if (periodo_.isEmpty()) return;
    const zv::Cursor& c = grdregistro->cursor();
    std::vector<Documento> docs;
    // Tells documento_de_fila which query the row came from; the two results do not share all
    // their column names, as the date used for sorting shows.
    const Origen o = registro_ == Registro::Compras ? Origen::PrimeraCompra : Origen::PrimeraVenta;
    for (int f = 0; f < c.num_filas(); ++f)
        if (c.valor(f, QStringLiteral("sel")).entero() == 1) docs.push_back(documento_de_fila(c, f, o));
    escribir_archivo(registro_, Generacion::Primera, periodo_,
                     nombre_archivo(registro_, Generacion::Primera, ruc_cooperativa(), periodo_), docs);
}

}  // namespace books
