/*
 * Shows the movements of a fund in four windows, each with its own source read, columns and
 * balance rule. They share one path: choosing a fund runs cargar, which reads through datos::Caja,
 * has filas build a cursor with the balance, and gives it to the grid. The grid shows the leading
 * columns and hides the rest, which stay available for sorting, for opening attachments or for the
 * workbook. Three of the windows export: they copy a template, fill it from the grid's cursor,
 * save it and open it. cargar therefore has to succeed before an export has anything to write.
 */
#include "cashdesk/frm_movimientos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/saldo_corrido.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/parametros.h"

namespace cashdesk {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Does nothing when the context has no notifier, so callers need not check for one.
void nota(const QString& t, int segundos = 0) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t, segundos);
}

// Sets the state of each column both ways, so one hidden by an earlier load comes back if it now
// falls before the limit.
void ocultar_desde(ui::grddatos* g, int columna) {
    for (int i = 0; i < g->modelo().columnCount(); ++i) g->setColumnHidden(i, i >= columna);
}

// Editing is switched off because the cells are derived figures that are not written back. Whole
// rows are selected, since a row stands for one movement.
ui::grddatos* rejilla(QWidget* padre, const char* nombre) {
    auto* g = new ui::grddatos(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// The fund list of the older screens, captioned, at the head of the screen's top row.
billing::cmbfonop* lista_fondo(QWidget* padre, QHBoxLayout* fila, const QString& etiqueta) {
    auto* c = new billing::cmbfonop(padre);
    c->setObjectName(QStringLiteral("cmbfondo"));
    c->setMinimumWidth(300);
    fila->addWidget(new QLabel(etiqueta, padre));
    fila->addWidget(c, 1);
    fila->addSpacing(16);
    return c;
}

ui::btn* boton_excel(QWidget* padre, QVBoxLayout* capa, const QString& texto) {
    auto* b = new ui::btn(texto, padre);
    b->setObjectName(QStringLiteral("btnexcel"));
    capa->addWidget(b, 0, Qt::AlignRight);
    return b;
}

// The places the amount columns of the older screen show (parameter set01, 2 when unset).
int decimales_importes() {
    const auto& p = zv::ctx().oparametros;
    if (!p || !p->existe(QStringLiteral("set01"))) return 2;
    const long long n = p->numero(QStringLiteral("set01")).a_entero();
    // Keeps the setting between 0 and 8: -1 gives 0, 3 stays 3 and 12 gives 8.
    return n < 0 ? 0 : (n > 8 ? 8 : static_cast<int>(n));
}

// The fund's record (cja_fondoopera_cab); an empty cursor when the read failed.
zv::Cursor registro_fondo(const QString& id_fondo) {
    const auto f = datos::Caja().fondoop_obtener_x_id(id_fondo);
    return f ? *f : zv::Cursor();
}

// Reads from the first row only, which is enough for a fund's record, and gives zero when there is
// none.
zv::Decimal dec_de(const zv::Cursor& c, const char* columna) { return c.vacio() ? zv::Decimal(0) : c.valor(0, S(columna)).numero(); }

// ok carries the result of opening and filling the workbook, which the callers work out while
// passing the arguments. A false value skips the save and goes straight to the workbook's error
// text. The file is opened only after it has been saved.
bool guardar_y_abrir(excel::Libro& libro, bool ok, const QString& ruta) {
    if (!ok || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return false;
    }
    shell::abrir_archivo(ruta);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- frm_movimientos_en_caja

frm_movimientos_en_caja::frm_movimientos_en_caja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_movimientos_en_caja"));
    setWindowTitle(QStringLiteral("Movimientos en Caja"));
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    cmbcaja = new ui::cmb(this);
    cmbcaja->setObjectName(QStringLiteral("cmbcaja"));
    cmbcaja->setMinimumWidth(420);
    cmbmostrar = new ui::cmb(this);
    cmbmostrar->setObjectName(QStringLiteral("cmbmostrar"));
    cmbmostrar->agregar(QStringLiteral("DOCUMENTO"), QStringLiteral("D"));
    cmbmostrar->agregar(QStringLiteral("CONCEPTO"), QStringLiteral("C"));
    cmbmostrar->setCurrentIndex(-1);
    cmbmostrar->setMinimumWidth(140);
    arriba->addWidget(new QLabel(QStringLiteral("Seleccione Caja"), this));
    arriba->addWidget(cmbcaja, 1);
    arriba->addSpacing(16);
    arriba->addWidget(new QLabel(QStringLiteral("Mostrar por"), this));
    arriba->addWidget(cmbmostrar);
    capa->addLayout(arriba);
    grdmovimientos = rejilla(this, "grdmovimientos");
    capa->addWidget(grdmovimientos, 1);
    btnexcel = new ui::btn(QStringLiteral("Genera Excel"), this);
    btnexcel->setObjectName(QStringLiteral("btnexcel"));
    capa->addWidget(btnexcel, 0, Qt::AlignRight);
    // The view starts unselected, and cargar does nothing without one. The first choice of a cash
    // box therefore falls back to the document view, while a view already chosen is kept.
    connect(cmbcaja, &ui::cmb::click, this, [this] {
        if (cmbmostrar->value().isEmpty()) cmbmostrar->set_value(QStringLiteral("D"));
        cargar();
    });
    connect(cmbmostrar, &ui::cmb::click, this, &frm_movimientos_en_caja::cargar);
    connect(grdmovimientos, &QAbstractItemView::doubleClicked, this, &frm_movimientos_en_caja::abrir_archivos);
    connect(btnexcel, &QPushButton::clicked, this, &frm_movimientos_en_caja::generar_excel);
    resize(1180, 560);
}

// Description "CAJA 1", responsible "X" and state "A" give "CAJA 1 - X [A]". The same text goes
// into the workbook as the name of the fund.
QString frm_movimientos_en_caja::texto_fondo(const zv::Cursor& f, int i) {
    return f.valor(i, S("descripcion")).texto().trimmed() + QStringLiteral(" - ") + f.valor(i, S("responsable")).texto().trimmed() +
           QStringLiteral(" [") + f.valor(i, S("estado")).texto().trimmed() + u']';
}

bool frm_movimientos_en_caja::init(const ui::Argumentos&) {
    const auto fondos = datos::Caja().fondos_operaciones();
    if (!fondos) return false;
    for (int i = 0; i < fondos->num_filas(); ++i) cmbcaja->agregar(texto_fondo(*fondos, i), fondos->valor(i, S("id_fondo")).texto().trimmed());
    // A combo box selects its first entry when it goes from empty to filled. Clearing the
    // selection here leaves the window without a fund until the user picks one.
    cmbcaja->setCurrentIndex(-1);
    return true;
}

// Builds one row per document or one per concept line, numbers the rows, adds the balance and, for
// the document view, drops two columns. The steps depend on each other: the numbering needs the
// final order of the rows, and the balance needs the numbering.
zv::Cursor frm_movimientos_en_caja::filas(const zv::Cursor& movimientos, bool por_concepto, const QString& id_fondo) {
    using zv::TipoColumna;
    zv::Cursor r(QStringLiteral("qMovimientos"),
                 {{S("fecmovcj"), TipoColumna::Fecha}, {S("descripcion")}, {S("doc_sustento")}, {S("razon_social")},
                  {S("ingreso"), TipoColumna::Numero, 12, 2}, {S("egreso"), TipoColumna::Numero, 12, 2},
                  {S("saldo"), TipoColumna::Numero, 12, 2}, {S("filadjuntos")}, {S("id_documento")}, {S("id_persona")},
                  {S("numdni")}, {S("numruc")}, {S("ser_emitido")}, {S("cor_emitido")}, {S("docsustento")},
                  {S("ser_docsustento")}, {S("numdoc_docsustento")}, {S("docemitido")}, {S("periodo")}, {S("id_control")},
                  {S("orden"), TipoColumna::Numero, 7, 0}});
    zv::Cursor base = movimientos;
    // Newest date first, with id_registro settling equal dates. This order also decides which line
    // of a document comes first and so stands for it below.
    base.ordenar({{S("fecmovcj"), true}, {S("id_registro")}});
    QSet<QString> vistos;
    for (int i = 0; i < base.num_filas(); ++i) {
        const auto t = [&](const char* c) { return base.valor(i, S(c)).texto().trimmed(); };
        const QString doc = t("id_documento");
        // tdocumento holds the whole document's amount on each of its lines, so the document view
        // takes it once. A document of 100.00 split into 60.00 and 40.00 gives one row of 100.00
        // here, or two rows from tconcepto in the concept view.
        if (!por_concepto) {
            if (vistos.contains(doc)) continue;
            vistos.insert(doc);
        }
        const QString documento = t("docemitido") + QStringLiteral(": ") + t("sernum");
        const zv::Decimal monto = base.valor(i, S(por_concepto ? "tconcepto" : "tdocumento")).numero();
        // Only "E" counts as an expense; whatever else arrives goes to the income column.
        const bool egreso = t("tipo_movimiento") == QLatin1String("E");
        // A line without a period gets a visible filler, which the concept workbook prints in its
        // last column.
        QString periodo = t("periodo");
        if (periodo.isEmpty()) periodo = QStringLiteral("XXXXXX");
        r.agregar_fila({base.valor(i, S("fecmovcj")), por_concepto ? t("concepto") + u' ' + documento : documento, t("doc_sustento"),
                        t("razon_social"), zv::Valor(egreso ? zv::Decimal(0) : monto), zv::Valor(egreso ? monto : zv::Decimal(0)),
                        zv::Valor(), t("filadjuntos"), doc, t("id_persona"), t("numdni"), t("numruc"), t("ser_emitido"),
                        t("cor_emitido"), t("docsustento"), t("ser_docsustento"), t("numdoc_docsustento"), t("docemitido"), periodo,
                        t("id_control"), zv::Valor()});
    }
    // The document view runs oldest first; the concept view newest first, but for one fund.
    if (!por_concepto || id_fondo.trimmed() == kFondoOrdenAscendente) r.ordenar({{S("fecmovcj")}});
    // Numbers the rows from 1 in the order they now have. Dates can repeat, so this gives the
    // later display sort a key without ties.
    for (int i = 0; i < r.num_filas(); ++i) r.set_valor(i, S("orden"), zv::Valor(i + 1));
    SaldoCorrido s;
    // The balance starts at zero here, not at the fund's opening amount, so it shows what the
    // listed movements add up to. No sort key is set for it, which leaves it the sequence just
    // numbered.
    s.inicio = zv::Decimal(0);
    s.movimiento = ingreso_menos_egreso();
    // The rows are shown by descending orden, so the row numbered last comes first.
    s.mostrar = {{S("orden"), true}};
    aplicar_saldo(r, s);
    // Done after the balance, and orden stays in the result. Without periodo and id_control this
    // view has one workbook column less, which escribir_libro allows for.
    if (!por_concepto) {
        // Only the concept view carries the line's period and session.
        r = r.proyectar({S("fecmovcj"), S("descripcion"), S("doc_sustento"), S("razon_social"), S("ingreso"), S("egreso"), S("saldo"),
                         S("filadjuntos"), S("id_documento"), S("id_persona"), S("numdni"), S("numruc"), S("ser_emitido"),
                         S("cor_emitido"), S("docsustento"), S("ser_docsustento"), S("numdoc_docsustento"), S("docemitido"),
                         S("orden")});
        r.set_nombre(QStringLiteral("qMovimientos"));
    }
    return r;
}

// Runs from both combo boxes and needs both values, so it leaves quietly while either is empty.
void frm_movimientos_en_caja::cargar() {
    const QString fondo = cmbcaja->value();
    const QString vista = cmbmostrar->value();
    if (fondo.isEmpty() || vista.isEmpty()) return;
    nota(S("Procesando Información"));
    const auto movimientos = datos::Caja().movimiento_en_caja(fondo);
    if (!movimientos) {
        // A failed read empties the grid; otherwise the rows of the fund chosen before would stay
        // under the new one's name.
        grdmovimientos->set_cursor(zv::Cursor());
        return;
    }
    grdmovimientos->set_cursor(filas(*movimientos, vista == QLatin1String("C"), fondo));
    grdmovimientos->set_encabezados({S("Fecha"), S("Descripción"), S("Doc. Sustento"), S("Razón Social | Apellidos y Nombres"),
                                     S("Ingreso"), S("Egreso"), S("Saldo"), S("F.A.")});
    grdmovimientos->set_anchos({85, 420, 105, 230, 80, 80, 85, 35});
    // The eight captioned columns stay in view. The document's identifier is the first hidden one,
    // and abrir_archivos needs it.
    ocultar_desde(grdmovimientos, 8);
}

// Takes the document from a hidden column of the current row. With no current row, or a row
// without a document, the double click has no effect.
void frm_movimientos_en_caja::abrir_archivos() {
    const int f = grdmovimientos->fila_actual();
    if (f < 0) return;
    const QString doc = grdmovimientos->cursor().valor(f, S("id_documento")).texto().trimmed();
    if (doc.isEmpty()) return;
    ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {zv::Valor(doc)}, this);
}

// Fills the template by fixed cells: title, fund, then the rows from row 9 on. por_concepto must
// describe the rows in c, because it decides both the title and whether periodo is looked up.
bool frm_movimientos_en_caja::escribir_libro(excel::Libro& libro, const zv::Cursor& c, bool por_concepto, const QString& fondo) {
    bool ok = libro.escribir_texto(2, 1, por_concepto ? S("REPORTE DE MOVIMIENTO DE CAJA POR CONCEPTO")
                                                        : S("REPORTE DE MOVIMIENTO DE CAJA POR DOCUMENTO")) &&
              libro.escribir_texto(4, 2, fondo);
    static const char* const columnas[] = {"fecmovcj",  "descripcion", "id_persona", "numdni",     "numruc",
                                           "razon_social", "ingreso",   "egreso",     "saldo",      "docemitido",
                                           "ser_emitido", "cor_emitido", "docsustento", "ser_docsustento", "numdoc_docsustento",
                                           "periodo"};
    // periodo is last in the list, so the document view leaves it out simply by stopping at 15. It
    // must stay last for that to work.
    const int n = por_concepto ? 16 : 15;
    int indices[16];
    for (int k = 0; k < n; ++k) indices[k] = c.indice_columna(S(columnas[k]));
    for (int i = 0; ok && i < c.num_filas(); ++i) {
        // Column 12 is docsustento. When it is empty, the three supporting document cells are
        // skipped and keep whatever the template has there, while the other columns are still
        // written.
        const bool sustento = !c.valor(i, indices[12]).texto().trimmed().isEmpty();
        for (int k = 0; ok && k < n; ++k) {
            if (k >= 12 && k <= 14 && !sustento) continue;
            ok = libro.escribir(9 + i, k + 1, c.valor(i, indices[k]));
        }
    }
    return ok;
}

void frm_movimientos_en_caja::generar_excel() {
    const zv::Cursor& c = grdmovimientos->cursor();
    // An empty grid ends the export before a template is copied, so no useless file is left
    // behind.
    if (c.vacio()) return;
    nota(S("Generando Excel...Espere por favor"));
    const auto ruta = plantillas::copiar(S("PlMovCaja.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    // The rows come from the grid but the view comes from the combo box. The two agree because
    // choosing a view reloads the grid through cargar.
    const bool ok = libro.abrir(*ruta) && escribir_libro(libro, c, cmbmostrar->value() == QLatin1String("C"), cmbcaja->texto_mostrado());
    if (!ok || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return;
    }
    zv::mensajes().aviso(S("Archivo de Excel generado"));
    shell::abrir_archivo(*ruta);
}

// ---------------------------------------------------------------- movimiento_caja

movimiento_caja::movimiento_caja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("movimiento_caja"));
    setWindowTitle(QStringLiteral("Movimientos en Caja"));
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    cmbfondo = lista_fondo(this, arriba, QStringLiteral("Seleccione Fondo"));
    txtinicial = new txtimporte(this);
    txtinicial->setObjectName(QStringLiteral("txtinicial"));
    txtactual = new txtimporte(this);
    txtactual->setObjectName(QStringLiteral("txtactual"));
    arriba->addWidget(new QLabel(QStringLiteral("Saldo Inicial"), this));
    arriba->addWidget(txtinicial);
    arriba->addWidget(new QLabel(QStringLiteral("Saldo Actual"), this));
    arriba->addWidget(txtactual);
    capa->addLayout(arriba);
    grdmovimientos = rejilla(this, "grdmovimientos");
    capa->addWidget(grdmovimientos, 1);
    btnexcel = boton_excel(this, capa, QStringLiteral("&Generar Excel"));
    grdmovimientos->set_columnas_fijas(2);
    connect(cmbfondo, &ui::cmb::click, this, &movimiento_caja::cargar);
    connect(btnexcel, &QPushButton::clicked, this, &movimiento_caja::generar_excel);
    resize(1150, 560);
}

// Loads at once in case preparar leaves a fund selected; with none, cargar just leaves the grid
// empty.
bool movimiento_caja::init(const ui::Argumentos&) {
    cmbfondo->preparar();
    cargar();
    return true;
}

// Splits monto into income and expense by the type, adds the balance from the opening amount, and
// keeps the columns that only the workbook uses after the visible ones.
zv::Cursor movimiento_caja::filas(const zv::Cursor& m, const zv::Decimal& apertura) {
    using zv::TipoColumna;
    zv::Cursor r(QStringLiteral("qMovimientos"),
                 {{S("tipo_movimiento")}, {S("feccobro"), TipoColumna::Fecha}, {S("persona")}, {S("desc_larga")},
                  {S("documento_propio")}, {S("sernum_documento_propio")}, {S("desc_docsustento")}, {S("docsustento")},
                  {S("ingreso"), TipoColumna::Numero, 12, 2}, {S("egreso"), TipoColumna::Numero, 12, 2},
                  {S("saldo"), TipoColumna::Numero, 14, 2}, {S("id_registro")}, {S("id_documento")}, {S("desc_fondo")},
                  {S("responsable")}, {S("id_persona")}, {S("numdni")}, {S("numruc")}, {S("orden")}});
    for (int i = 0; i < m.num_filas(); ++i) {
        const auto t = [&](const char* c) { return m.valor(i, S(c)).texto().trimmed(); };
        const QString tipo = t("tipo_movimiento");
        const zv::Decimal monto = m.valor(i, S("monto")).numero();
        r.agregar_fila({tipo, m.valor(i, S("feccobro")), t("persona"), t("desc_larga"), t("documento_propio"),
                        t("sernum_documento_propio"), t("desc_docsustento"), t("docsustento"),
                        zv::Valor(tipo == QLatin1String("INGRESO") ? monto : zv::Decimal(0)),
                        zv::Valor(tipo == QLatin1String("EGRESO") ? monto : zv::Decimal(0)), zv::Valor(), t("id_registro"),
                        t("id_documento"), t("desc_fondo"), t("responsable"), t("id_persona"), t("numdni"), t("numruc"), t("orden")});
    }
    SaldoCorrido s;
    // Opening with 200.00, an INGRESO of 80.00 gives 280.00 and a later EGRESO of 50.00 gives
    // 230.00. Movements of the same date follow id_registro, which keeps the balance from
    // depending on the order of the read.
    s.inicio = apertura;
    s.orden = {{S("feccobro")}, {S("id_registro")}};
    s.movimiento = ingreso_menos_egreso();
    s.decimales = -1;
    aplicar_saldo(r, s);
    return r;
}

// Starts by forgetting the loaded fund and emptying the grid, so each early return leaves a state
// that generar_excel refuses to export.
void movimiento_caja::cargar() {
    id_fondo_.clear();
    grdmovimientos->set_cursor(zv::Cursor());
    const QString fondo = cmbfondo->value();
    if (fondo.isEmpty()) return;
    const zv::Cursor reg = registro_fondo(fondo);
    if (reg.vacio()) return;
    txtinicial->set_valor(dec_de(reg, "monto_apertura"));
    txtactual->set_valor(dec_de(reg, "saldo_actual"));
    const auto m = datos::Caja().movimientos_x_idfondo(fondo);
    if (!m) return;
    // Set only after both the fund's record and its movements were read. From here on a non-empty
    // id_fondo_ means that the grid and the two amounts belong to this fund.
    id_fondo_ = fondo;
    grdmovimientos->set_cursor(filas(*m, dec_de(reg, "monto_apertura")));
    grdmovimientos->set_encabezados({S("Tipo Movimiento"), S("Fecha Operación"), S("Persona"), S("Concepto"), S("Documento Emitido"),
                                     S("Serie - Numero"), S("Doc. Sustento"), S("Serie - Numero"), S("Ingreso"), S("Egreso"),
                                     S("Saldo")});
    grdmovimientos->set_anchos({115, 115, 220, 200, 150, 120, 130, 120, 85, 85, 90});
    // Eleven columns stay visible. The hidden ones include desc_fondo and responsable, which
    // escribir_libro reads for its heading.
    ocultar_desde(grdmovimientos, 11);
}

// The heading takes the fund and its responsible from the first row, so both cells are left with
// an empty value when there are no movements. The current balance is passed in from the fund's
// record and is not worked out from the rows.
bool movimiento_caja::escribir_libro(excel::Libro& libro, const zv::Cursor& c, const zv::Decimal& apertura,
                                     const zv::Decimal& saldo_actual) {
    const auto primero = [&](const char* col) { return c.vacio() ? zv::Valor() : zv::Valor(c.valor(0, S(col)).texto().trimmed()); };
    bool ok = libro.escribir(5, 2, primero("desc_fondo")) && libro.escribir(8, 2, primero("responsable")) &&
              libro.escribir_numero(5, 11, apertura) && libro.escribir_numero(6, 11, c.sumar(S("ingreso"))) &&
              libro.escribir_numero(7, 11, c.sumar(S("egreso"))) && libro.escribir_numero(8, 11, saldo_actual);
    // This is the order of the sheet, which differs from the grid's: orden and the identity
    // numbers come before the person. Rows start at 13 and columns at 2, so saldo, with k = 14,
    // goes to column 16.
    static const char* const columnas[] = {"tipo_movimiento", "feccobro", "orden",   "id_persona", "numdni",
                                           "numruc",          "persona",  "desc_larga", "documento_propio", "sernum_documento_propio",
                                           "desc_docsustento", "docsustento", "ingreso", "egreso", "saldo"};
    int indices[15];
    for (int k = 0; k < 15; ++k) indices[k] = c.indice_columna(S(columnas[k]));
    for (int i = 0; ok && i < c.num_filas(); ++i)
        for (int k = 0; ok && k < 15; ++k) ok = libro.escribir(13 + i, k + 2, c.valor(i, indices[k]));
    return ok;
}

void movimiento_caja::generar_excel() {
    // Tests the loaded fund, not the rows, so a fund without movements can still be exported with
    // its heading and totals.
    if (id_fondo_.isEmpty()) return;
    const auto ruta = plantillas::copiar(S("MvCjaPlant.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    guardar_y_abrir(libro,
                    libro.abrir(*ruta) && escribir_libro(libro, grdmovimientos->cursor(), txtinicial->valor(), txtactual->valor()),
                    *ruta);
}

// ---------------------------------------------------------------- frm_movimientos_caja

frm_movimientos_caja::frm_movimientos_caja(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_movimientos_caja"));
    setWindowTitle(QStringLiteral("Movimiento de Caja"));
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    cmbfondo = lista_fondo(this, arriba, QStringLiteral("Seleccione Caja"));
    txtsaldo = new txtimporte(this);
    txtsaldo->setObjectName(QStringLiteral("txtsaldo"));
    arriba->addWidget(txtsaldo);
    capa->addLayout(arriba);
    grdmovimientos = rejilla(this, "grdmovimientos");
    capa->addWidget(grdmovimientos, 1);
    btnexcel = boton_excel(this, capa, QStringLiteral("&Generar Excel"));
    connect(cmbfondo, &ui::cmb::click, this, &frm_movimientos_caja::cargar);
    connect(btnexcel, &QPushButton::clicked, this, &frm_movimientos_caja::generar_excel);
    resize(1150, 560);
}

bool frm_movimientos_caja::init(const ui::Argumentos&) {
    cmbfondo->preparar();
    cargar();
    return true;
}

// Unlike the other windows, this one puts egreso before ingreso, at positions 8 and 9. The balance
// lambda, the decimals set in cargar and the headings all count on those positions, so moving a
// column means changing them together.
zv::Cursor frm_movimientos_caja::filas(const zv::Cursor& m, const zv::Decimal& apertura) {
    using zv::TipoColumna;
    zv::Cursor r(QStringLiteral("qMovimientos"),
                 {{S("id_registro")}, {S("fecmov"), TipoColumna::Fecha}, {S("desc_movim")}, {S("numrecibo")},
                  {S("fecemision"), TipoColumna::Fecha}, {S("id_persona")}, {S("persona")}, {S("concepto")},
                  {S("egreso"), TipoColumna::Numero, 12, 2}, {S("ingreso"), TipoColumna::Numero, 12, 2},
                  {S("saldo"), TipoColumna::Numero, 14, 2}, {S("periodo_afecto")}, {S("periodo_ejecuta")}});
    for (int i = 0; i < m.num_filas(); ++i) {
        const auto t = [&](const char* c) { return m.valor(i, S(c)).texto().trimmed(); };
        const QString tipo = t("tipo_movim");
        const zv::Decimal monto = m.valor(i, S("monto")).numero();
        // "E" fills egreso and "I" fills ingreso; another type leaves both at zero and the balance
        // unchanged.
        r.agregar_fila({t("id_registro"), m.valor(i, S("fecmov")), t("desc_movim"), t("numrecibo"), m.valor(i, S("fecemision")),
                        t("id_persona"), t("persona"), t("concepto"), zv::Valor(tipo == QLatin1String("E") ? monto : zv::Decimal(0)),
                        zv::Valor(tipo == QLatin1String("I") ? monto : zv::Decimal(0)), zv::Valor(), t("periodo_afecto"),
                        t("periodo_ejecuta")});
    }
    SaldoCorrido s;
    s.inicio = apertura;
    s.orden = {{S("fecmov")}, {S("id_registro")}};
    // Reads the amounts by position: an expense of 30.00 gives -30.00 and an income of 50.00 gives
    // 50.00.
    s.movimiento = [](const zv::Cursor& c, int f) { return zv::Decimal(0) - c.valor(f, 8).numero() + c.valor(f, 9).numero(); };
    s.decimales = -1;
    // The balance is worked out from the oldest movement on but shown from the newest. Opening
    // with 100.00, an income of 50.00 and then an expense of 30.00 appear as 120.00 on top and
    // 150.00 below it, so the first row holds the latest balance.
    s.mostrar = {{S("fecmov"), true}, {S("id_registro"), true}};
    aplicar_saldo(r, s);
    return r;
}

// Keeps the fund's record and its responsible for the export as well as filling the grid.
// id_fondo_ is cleared first and set last, so it is empty unless the whole load succeeded.
void frm_movimientos_caja::cargar() {
    id_fondo_.clear();
    grdmovimientos->set_cursor(zv::Cursor());
    const QString fondo = cmbfondo->value();
    if (fondo.isEmpty()) return;
    // The whole record is kept, since the workbook heading also needs the description and the
    // opening date, which the window does not show.
    fondo_ = registro_fondo(fondo);
    if (fondo_.vacio()) return;
    txtsaldo->set_valor(dec_de(fondo_, "saldo_actual"));
    // The responsible's name as the fund list gives it: nombres, then apellidos.
    responsable_.clear();
    // The name is not essential: if the list cannot be read or lacks the fund, it stays blank and
    // the load goes on.
    if (const auto fondos = datos::Caja().fondos_operaciones()) {
        const int f = fondos->localizar(S("id_fondo"), zv::Valor(fondo));
        if (f >= 0) responsable_ = fondos->valor(f, S("responsable")).texto().trimmed();
    }
    const auto m = datos::Caja().movimiento_en_caja(fondo);
    if (!m) return;
    id_fondo_ = fondo;
    grdmovimientos->set_cursor(filas(*m, dec_de(fondo_, "monto_apertura")));
    grdmovimientos->set_encabezados({S("Id. Movimiento"), S("Fec. Movimiento"), S("Tip. Doc"), S("Num. Documento"), S("Fec. Emisión"),
                                     S("Id. Registro"), S("Nombres y Apellidos /  Razón Social"), S("Concepto"), S("Egreso"),
                                     S("Ingreso"), S("Saldo")});
    // Only the three amount columns, 8 to 10, follow the configured places.
    const int d = decimales_importes();
    for (int c = 8; c <= 10; ++c) grdmovimientos->modelo().set_decimales(c, d);
    grdmovimientos->set_anchos({100, 100, 110, 110, 95, 90, 240, 220, 85, 85, 90});
    ocultar_desde(grdmovimientos, 11);
}

// Headings come from the fund's record, not from the rows. An empty record gives empty values
// instead of a read from a row that does not exist.
bool frm_movimientos_caja::escribir_libro(excel::Libro& libro, const zv::Cursor& c, const zv::Cursor& fondo, const QString& responsable) {
    const auto v = [&](const char* col) { return fondo.vacio() ? zv::Valor() : fondo.valor(0, S(col)); };
    bool ok = libro.escribir_texto(4, 4, v("descripcion").texto().trimmed()) && libro.escribir(4, 12, v("fec_apertura")) &&
              libro.escribir_numero(5, 12, v("monto_apertura").numero()) && libro.escribir_numero(6, 12, v("saldo_actual").numero()) &&
              libro.escribir_texto(6, 4, responsable);
    // Sheet order, not grid order: periodo_afecto, hidden in the grid, goes between the concept
    // and the amounts, and periodo_ejecuta closes the row. Rows start at 10 and columns at 2, so
    // saldo, with k = 11, goes to column 13.
    static const char* const columnas[] = {"id_registro", "fecmov",  "desc_movim", "numrecibo", "fecemision", "id_persona", "persona",
                                           "concepto",    "periodo_afecto", "egreso", "ingreso", "saldo", "periodo_ejecuta"};
    int indices[13];
    for (int k = 0; k < 13; ++k) indices[k] = c.indice_columna(S(columnas[k]));
    for (int i = 0; ok && i < c.num_filas(); ++i)
        for (int k = 0; ok && k < 13; ++k) ok = libro.escribir(10 + i, k + 2, c.valor(i, indices[k]));
    return ok;
}

void frm_movimientos_caja::generar_excel() {
    // Needs a completed load and at least one movement, which is stricter than movimiento_caja,
    // where an empty list can be exported.
    if (id_fondo_.isEmpty() || grdmovimientos->cursor().vacio()) return;
    const auto ruta = plantillas::copiar(S("MvCjaPlant.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    guardar_y_abrir(libro, libro.abrir(*ruta) && escribir_libro(libro, grdmovimientos->cursor(), fondo_, responsable_), *ruta);
}

// ---------------------------------------------------------------- frm_movim_cuentas

frm_movim_cuentas::frm_movim_cuentas(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_movim_cuentas"));
    setWindowTitle(QStringLiteral("Formulario Base"));
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    cmbfondo = lista_fondo(this, arriba, QStringLiteral("Seleccionar Fondo de Operaciones"));
    txtactual = new txtimporte(this);
    txtactual->setObjectName(QStringLiteral("txtactual"));
    arriba->addWidget(new QLabel(QStringLiteral("Saldo Actual"), this));
    arriba->addWidget(txtactual);
    capa->addLayout(arriba);
    grdmovimientos = rejilla(this, "grdmovimientos");
    capa->addWidget(grdmovimientos, 1);
    connect(cmbfondo, &ui::cmb::click, this, &frm_movim_cuentas::cargar);
    resize(1000, 520);
}

bool frm_movim_cuentas::init(const ui::Argumentos&) { return true; }

// The source already brings income and expense in separate columns, so they are passed on as they
// are and the type only decides which one moves the balance. saldo is filled afterwards, then
// corrected for rows of other types, and the rows are sorted last.
zv::Cursor frm_movim_cuentas::filas(const zv::Cursor& m, const zv::Decimal& apertura) {
    using zv::TipoColumna;
    zv::Cursor r(QStringLiteral("qMovimientos"),
                 {{S("tipo_recibo")}, {S("recibo")}, {S("fecemision"), TipoColumna::Fecha}, {S("concepto")}, {S("persona")},
                  {S("ingreso"), TipoColumna::Numero, 12, 2}, {S("egreso"), TipoColumna::Numero, 12, 2},
                  {S("saldo"), TipoColumna::Numero, 14, 2}, {S("id_registro")}});
    for (int i = 0; i < m.num_filas(); ++i) {
        const auto t = [&](const char* c) { return m.valor(i, S(c)).texto().trimmed(); };
        r.agregar_fila({t("tipo_recibo"), t("recibo"), m.valor(i, S("fecemision")), t("concepto"), t("persona"),
                        zv::Valor(m.valor(i, S("ingreso")).numero()), zv::Valor(m.valor(i, S("egreso")).numero()), zv::Valor(),
                        t("id_registro")});
    }
    SaldoCorrido s;
    // No sort key is set, so the balance is given the movements in the order in which they were
    // read.
    s.inicio = apertura;
    // Columns 0, 5 and 6 are the type, the income and the expense. Only the side that matches the
    // type counts; an amount on a row of another type is shown but not added.
    s.movimiento = [](const zv::Cursor& c, int f) {
        const QString tipo = c.valor(f, 0).texto();
        if (tipo == QLatin1String("INGRESO")) return c.valor(f, 5).numero();
        if (tipo == QLatin1String("EGRESO")) return zv::Decimal(0) - c.valor(f, 6).numero();
        return zv::Decimal(0);
    };
    aplicar_saldo(r, s);
    // Rows of other types show a balance of zero without breaking the sequence. Opening with
    // 100.00, an INGRESO of 50.00 shows 150.00, a row of another type shows 0.00, and an EGRESO of
    // 30.00 shows 120.00. This has to follow aplicar_saldo, which would otherwise fill those cells
    // again.
    for (int i = 0; i < r.num_filas(); ++i) {
        const QString tipo = r.valor(i, 0).texto();
        if (tipo != QLatin1String("INGRESO") && tipo != QLatin1String("EGRESO")) r.set_valor(i, 7, zv::Valor(zv::Decimal(0)));
    }
    // Puts the highest id_registro on top. Sorting at this point moves finished rows, so each
    // keeps the balance it was given.
    r.ordenar({{S("id_registro"), true}});
    return r;
}

void frm_movim_cuentas::cargar() {
    // Emptied before anything is read, so no early return leaves another fund's movements on
    // screen.
    grdmovimientos->set_cursor(zv::Cursor());
    const QString fondo = cmbfondo->value();
    if (fondo.isEmpty()) return;
    const zv::Cursor reg = registro_fondo(fondo);
    if (reg.vacio()) return;
    txtactual->set_valor(dec_de(reg, "saldo_actual"));
    const auto m = datos::Caja().movimientos_x_caja(fondo);
    if (!m) return;
    grdmovimientos->set_cursor(filas(*m, dec_de(reg, "monto_apertura")));
    grdmovimientos->set_encabezados({S("Tipo"), S("Recibo"), S("Fecha"), S("Concepto"), S("Persona"), S("Ingreso "), S("Egreso"),
                                     S("Saldo")});
    grdmovimientos->set_anchos({90, 120, 90, 240, 240, 85, 85, 90});
    // Hides only id_registro, which is in the cursor for the sort in filas.
    ocultar_desde(grdmovimientos, 8);
}

}  // namespace cashdesk
