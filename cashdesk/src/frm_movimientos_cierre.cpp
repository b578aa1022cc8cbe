/*
 * Shows the cash movements of one operating fund with a running balance, opens the lines or
 * attachments of the selected document, and exports movements to Excel workbooks copied from
 * templates. The movements query is reshaped into one working cursor that the grid, the row
 * colours and the exports read, so its column names and order tie them together. Period exports
 * reload the grid, get two dates from a range form as a single text value, and filter that cursor
 * without recomputing balances. The workbook writers return a bool, and one closing step either
 * saves and opens the file or shows its error.
 */
#include "cashdesk/frm_movimientos_cierre.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/mensajes.h"

namespace cashdesk {

namespace {

// Decodes literals as UTF-8, which accented headings such as "Razón Social" need; a Latin-1
// conversion would garble them.
QString S(const char* t) { return QString::fromUtf8(t); }
// The range form builds its result with this format and elegir_rango parses it back with the same
// pattern, so the two must change together.
QString dma(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Does nothing when the context has no notifier, so the export loops can call it for each row
// without checking.
void nota(const QString& t, int segundos = 0) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t, segundos);
}

// Zero-based position of "archivo" in the cursor built by filas(). It is also the last visible
// column: cargar() hides those after it.
constexpr int kColumnaArchivo = 6;

// Every cell in the row's colour; the "File" column draws the platform's file icon where the
// document has stored files (the mark the row carries is "2").
class DelegadoMovimientos : public QStyledItemDelegate {
public:
    DelegadoMovimientos(ui::grddatos* g) : QStyledItemDelegate(g), g_(g) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        // The view row is used directly as the cursor row, so the grid must show rows in cursor
        // order or the colours would land on the wrong movements.
        const QColor c = frm_movimientos_en_caja_x_cierre::color_fila(g_->cursor(), i.row());
        o->palette.setColor(QPalette::Text, c);
        // Selected rows use white text, since the blue or red meant for a plain background applies
        // to unselected text.
        o->palette.setColor(QPalette::HighlightedText, Qt::white);
        // Without this the raw mark "2" would be painted underneath the icon.
        if (i.column() == kColumnaArchivo) o->text.clear();
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // The base class paints first so the background and selection end up behind the icon.
        QStyledItemDelegate::paint(p, o, i);
        if (i.column() != kColumnaArchivo || g_->cursor().valor(i.row(), kColumnaArchivo).texto() != QLatin1String("2")) return;
        const QIcon icono = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        // The icon leaves a pixel above and below and stops growing at 16: a cell 14 high gets a
        // 12 pixel icon, one 30 high gets 16.
        const int lado = qMin(o.rect.height() - 2, 16);
        const QRect r(o.rect.center().x() - lado / 2, o.rect.center().y() - lado / 2, lado, lado);
        icono.paint(p, r);
    }

private:
    // Not owned. The grid is also the parent passed to the base class, so Qt destroys the delegate
    // along with it.
    ui::grddatos* g_;
};

}  // namespace

// ---------------------------------------------------------------- main screen

frm_movimientos_en_caja_x_cierre::frm_movimientos_en_caja_x_cierre(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_movimientos_en_caja_x_cierre"));
    setWindowTitle(QStringLiteral("Movimientos en Caja"));
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    cmbfondo = new billing::cmbfonop(this);
    cmbfondo->setObjectName(QStringLiteral("cmbfondo"));
    cmbfondo->setMinimumWidth(320);
    arriba->addWidget(new QLabel(QStringLiteral("Seleccione Fondo de Operaciones"), this));
    arriba->addWidget(cmbfondo);
    arriba->addStretch(1);
    capa->addLayout(arriba);
    grdmovimientos = new ui::grddatos(this);
    grdmovimientos->setObjectName(QStringLiteral("grdmovimientos"));
    grdmovimientos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdmovimientos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdmovimientos->setItemDelegate(new DelegadoMovimientos(grdmovimientos));
    capa->addWidget(grdmovimientos, 1);
    auto* botones = new QHBoxLayout;
    const auto boton = [&](const char* texto, const char* nombre) {
        auto* b = new ui::btn(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        botones->addWidget(b);
        return b;
    };
    btndetalle = boton("Detalle Documento", "btndetalle");
    btnarchivos = boton("Archivos Adjuntos", "btnarchivos");
    botones->addStretch(1);
    btntodos = boton("Excel Todos los Registros", "btntodos");
    btnperiodo = boton("Excel Datos Periodo", "btnperiodo");
    btnconceptos = boton("Excel Detalle Conceptos", "btnconceptos");
    capa->addLayout(botones);
    // The result of cargar() can be dropped here because a failed load already leaves the grid
    // empty.
    connect(cmbfondo, &ui::cmb::click, this, [this] { cargar(); });
    connect(btndetalle, &QPushButton::clicked, this, &frm_movimientos_en_caja_x_cierre::detalle_documento);
    connect(btnarchivos, &QPushButton::clicked, this, &frm_movimientos_en_caja_x_cierre::archivos_adjuntos);
    connect(btntodos, &QPushButton::clicked, this, &frm_movimientos_en_caja_x_cierre::excel_todos);
    connect(btnperiodo, &QPushButton::clicked, this, &frm_movimientos_en_caja_x_cierre::excel_periodo);
    connect(btnconceptos, &QPushButton::clicked, this, &frm_movimientos_en_caja_x_cierre::excel_detalle);
    resize(1050, 560);
}

bool frm_movimientos_en_caja_x_cierre::init(const ui::Argumentos&) {
    // The combo has to be prepared before cargar(), which reads the selected fund from it. A load
    // that brings nothing does not make init fail.
    cmbfondo->preparar();
    cargar();
    return true;
}

zv::Cursor frm_movimientos_en_caja_x_cierre::filas(const zv::Cursor& o) {
    using zv::TipoColumna;
    // The first seven columns are the ones shown, in grid order; the rest stay hidden for lookups
    // and exports. agregar_fila below fills them by position, so both lists must keep the same
    // order.
    zv::Cursor r(QStringLiteral("qMovimientos"),
                 {{S("fecha"), TipoColumna::Fecha}, {S("documento"), TipoColumna::Texto, 90}, {S("razon_social"), TipoColumna::Texto, 120},
                  {S("ingreso"), TipoColumna::Numero, 10, 2}, {S("egreso"), TipoColumna::Numero, 10, 2},
                  {S("saldo"), TipoColumna::Numero, 10, 2}, {S("archivo"), TipoColumna::Texto, 1},
                  {S("id_control"), TipoColumna::Texto, 10}, {S("id_documento"), TipoColumna::Texto, 10},
                  {S("cuenta"), TipoColumna::Numero, 7, 0}, {S("opera"), TipoColumna::Texto, 1}, {S("doc_emitido"), TipoColumna::Texto, 90},
                  {S("ser_doc"), TipoColumna::Texto, 4}, {S("cor_doc"), TipoColumna::Texto, 8}});
    zv::Decimal saldo(0);
    for (int i = 0; i < o.num_filas(); ++i) {
        const auto t = [&](const char* c) { return o.valor(i, S(c)).texto().trimmed(); };
        const QString opera = t("opera");
        if (opera != QLatin1String("I") && opera != QLatin1String("E")) continue;
        const zv::Decimal total = o.valor(i, S("total_documento")).numero();
        // The source has one amount per document; it goes to the income or the expense side and
        // the other side gets an explicit zero.
        const zv::Decimal ingreso = opera == QLatin1String("I") ? total : zv::Decimal(0);
        const zv::Decimal egreso = opera == QLatin1String("E") ? total : zv::Decimal(0);
        // Rounding at each step keeps the carried balance equal to the two-decimal figure stored
        // in the row.
        saldo = (saldo + ingreso - egreso).redondear(2);
        const bool con_archivos = o.valor(i, S("archivos")).numero() > zv::Decimal(0);
        // Texts are cut to the widths declared above. The value i + 1 stored in cuenta is the
        // source position, so dropped rows leave gaps: keeping the first and third source rows
        // gives 1 and 3.
        r.agregar_fila({o.valor(i, S("fecmov")), (t("doc_emitido") + QStringLiteral(": ") + t("ser_doc") + u'-' + t("cor_doc")).left(90),
                        t("razon_social").left(120), zv::Valor(ingreso), zv::Valor(egreso), zv::Valor(saldo),
                        con_archivos ? S("2") : S(" "), t("id_control"), t("id_documento"), zv::Valor(i + 1), opera,
                        t("doc_emitido").left(90), t("ser_doc").left(4), t("cor_doc").left(8)});
    }
    r.ordenar({{S("cuenta"), true}});
    return r;
}

QColor frm_movimientos_en_caja_x_cierre::color_fila(const zv::Cursor& c, int f) {
    if (f < 0 || f >= c.num_filas()) return QColor();
    return c.valor(f, S("opera")).texto() == QLatin1String("I") ? kAzulIngreso : kRojoEgreso;
}

// Both ends are inclusive, so equal dates select a single day. Kept rows retain the balance
// computed over the whole fund, so the first row of a period already carries the movements before
// it.
zv::Cursor frm_movimientos_en_caja_x_cierre::en_rango(const zv::Cursor& c, const QDate& desde, const QDate& hasta) {
    return c.filtrar([&](const zv::Cursor& x, int f) {
        const QDate d = x.valor(f, S("fecha")).fecha();
        return d >= desde && d <= hasta;
    });
}

// Returns false when no fund is chosen or the query fails, and true for a fund without movements.
// Callers that need rows must test for an empty cursor themselves, as elegir_rango does.
bool frm_movimientos_en_caja_x_cierre::cargar() {
    // Cleared before anything can fail, so the rows of the previous fund do not remain under a
    // newly chosen one.
    grdmovimientos->set_cursor(zv::Cursor());
    const QString fondo = cmbfondo->value();
    if (fondo.isEmpty()) return false;
    const auto o = datos::Caja().controles_movimientos_caja_x_control(fondo);
    if (!o) return false;
    grdmovimientos->set_cursor(filas(*o));
    grdmovimientos->set_encabezados({S("Fecha"), S("Documento"), S("Razón Social"), S("Ingreso"), S("Egreso"), S("Saldo"), S("File")});
    grdmovimientos->set_anchos({85, 300, 300, 90, 90, 95, 40});
    // Hidden columns stay in the cursor, where the buttons still find id_document values and the
    // exports find opera, ser_doc and cor_doc.
    for (int i = 0; i < grdmovimientos->modelo().columnCount(); ++i) grdmovimientos->setColumnHidden(i, i > kColumnaArchivo);
    return true;
}

QString frm_movimientos_en_caja_x_cierre::texto_fondo() const {
    return cmbfondo->value() + QStringLiteral(" - ") + cmbfondo->texto_mostrado();
}

void frm_movimientos_en_caja_x_cierre::detalle_documento() {
    const int f = grdmovimientos->fila_actual();
    if (f < 0) return;
    ui::abrir_pantalla(QStringLiteral("frm_detalle_documento"), {grdmovimientos->cursor().valor(f, S("id_documento"))}, this);
}

void frm_movimientos_en_caja_x_cierre::archivos_adjuntos() {
    const int f = grdmovimientos->fila_actual();
    if (f < 0) return;
    // The id is copied out before the dialog opens because the reload below replaces the cursor
    // and may move the row.
    const QString doc = grdmovimientos->cursor().valor(f, S("id_documento")).texto();
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_archivos_x_documento"), {zv::Valor(doc)}, this);
    // A result of 1 is what triggers the reload, which refreshes the file mark; a null or other
    // result leaves the grid as it is.
    if (r.es_nulo() || r.entero() != 1) return;
    if (!cargar()) return;
    // The selection is restored by document id, not by row number. If the document is no longer
    // listed, no row is selected here.
    const int otra = grdmovimientos->cursor().localizar(S("id_documento"), zv::Valor(doc));
    if (otra >= 0) grdmovimientos->set_fila_actual(otra);
}

// Writes the fund and the title on row 5 and one movement per row from row 8, so the third
// movement lands on row 10. ok is tested in both loops, so the first failed write stops the rest
// and is reported to the caller.
bool frm_movimientos_en_caja_x_cierre::escribir_libro(excel::Libro& libro, const zv::Cursor& c, const QString& fondo,
                                                      const QString& titulo) {
    bool ok = libro.escribir_texto(5, 1, fondo) && libro.escribir_texto(5, 6, titulo);
    const int n = c.num_filas();
    for (int i = 0; ok && i < n; ++i) {
        nota(S("Generanod Excel: Escribiendo ") + QString::number(i + 1) + S(" de ") + QString::number(n));
        const int fila = 8 + i;
        const bool ingreso = c.valor(i, S("opera")).texto() == QLatin1String("I");
        const zv::Valor valores[] = {c.valor(i, S("fecha")), zv::Valor(ingreso ? S("INGRESO") : S("EGRESO")), c.valor(i, S("doc_emitido")),
                                     c.valor(i, S("ser_doc")), c.valor(i, S("cor_doc")), c.valor(i, S("razon_social")),
                                     c.valor(i, S("ingreso")), c.valor(i, S("egreso")), c.valor(i, S("saldo"))};
        const excel::Formato color{.color = ingreso ? kAzulIngreso : kRojoEgreso};
        // The values fill columns 1 to 9 in array order, and each cell is coloured right after it
        // is written.
        for (int k = 0; ok && k < 9; ++k) ok = libro.escribir(fila, k + 1, valores[k]) && libro.formato(fila, k + 1, color);
    }
    return ok;
}

// Writes a grey header row per document followed by its concept lines, starting at row 9. A
// document with two lines takes rows 9 to 11 and the next header goes on row 12. The lines come
// from the callback, so this method does not know about the connection; a callback without a
// result ends the export with false.
bool frm_movimientos_en_caja_x_cierre::escribir_detalle(excel::Libro& libro, const zv::Cursor& c, const QString& fondo,
                                                        const QString& titulo, const LectorLineas& lineas) {
    bool ok = libro.escribir_texto(5, 1, fondo) && libro.escribir_texto(5, 5, titulo);
    const int n = c.num_filas();
    const excel::Formato gris{.relleno = kGrisDocumento};
    int fila = 9;
    for (int i = 0; ok && i < n; ++i) {
        nota(S("Generanod Excel: Escribiendo ") + QString::number(i + 1) + S(" de ") + QString::number(n));
        const bool ingreso = c.valor(i, S("opera")).texto() == QLatin1String("I");
        // Both %1 marks take the same row, giving A9:E9 for row 9. The merged cell holds the
        // document text, and the amounts follow in columns 6 to 8, outside the merge.
        ok = libro.combinar(QStringLiteral("A%1:E%1").arg(fila)) &&
             libro.escribir_texto(fila, 1, c.valor(i, S("documento")).texto() + QStringLiteral(" - ") + c.valor(i, S("razon_social")).texto()) &&
             libro.escribir(fila, 6, c.valor(i, S("ingreso"))) && libro.escribir(fila, 7, c.valor(i, S("egreso"))) &&
             libro.escribir(fila, 8, c.valor(i, S("saldo")));
        for (int k = 1; ok && k <= 8; ++k) ok = libro.formato(fila, k, gris);
        ++fila;
        // Leaves before querying the lines of a document whose header could not be written.
        if (!ok) break;
        const auto l = lineas(c.valor(i, S("id_documento")).texto());
        if (!l) return false;
        // fila advances together with j, so after the loop it already points at the row for the
        // next header.
        for (int j = 0; ok && j < l->num_filas(); ++j, ++fila) {
            // Line totals go to column 4 for income and column 5 for expense, following the
            // movement they belong to.
            ok = libro.escribir(fila, 1, c.valor(i, S("fecha"))) && libro.escribir(fila, 2, l->valor(j, S("id_concepto"))) &&
                 libro.escribir(fila, 3, l->valor(j, S("concepto"))) && libro.escribir(fila, ingreso ? 4 : 5, l->valor(j, S("total")));
        }
    }
    return ok;
}

// Reloads the fund, asks for a period and returns the movements inside it. nullopt covers a failed
// load, a fund without movements and a form closed without a choice. titulo is written just before
// the successful return, so callers should read it only when there is a result.
std::optional<zv::Cursor> frm_movimientos_en_caja_x_cierre::elegir_rango(QString* titulo) {
    if (!cargar()) return std::nullopt;
    const zv::Cursor& c = grdmovimientos->cursor();
    if (c.vacio()) {
        // With no movement there is no earliest date to offer the range picker.
        zv::mensajes().aviso(S("El fondo no tiene movimientos: no hay un periodo que elegir"));
        return std::nullopt;
    }
    QDate minima;
    for (int i = 0; i < c.num_filas(); ++i) {
        const QDate d = c.valor(i, S("fecha")).fecha();
        // Invalid dates are skipped so that one undated movement cannot become the minimum.
        if (d.isValid() && (!minima.isValid() || d < minima)) minima = d;
    }
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_periodo"), {zv::Valor(minima)}, this);
    // A confirmed choice is two dates joined by a bar. The "X" that frm_periodo starts with splits
    // into one part, so closing the form without choosing ends here.
    const QStringList partes = r.es_nulo() ? QStringList() : r.texto().split(u'|');
    if (partes.size() != 2) return std::nullopt;
    const QDate desde = QDate::fromString(partes[0], QStringLiteral("dd/MM/yyyy"));
    const QDate hasta = QDate::fromString(partes[1], QStringLiteral("dd/MM/yyyy"));
    if (!desde.isValid() || !hasta.isValid()) return std::nullopt;
    *titulo = S("DESDE: ") + partes[0] + S(" HASTA: ") + partes[1];
    return en_rango(c, desde, hasta);
}

namespace {

// Common ending of the three exports. Saving is attempted only when the writing succeeded, so a
// half-filled workbook is not saved here; in either failure the message comes from the workbook
// itself.
void terminar(excel::Libro& libro, bool ok, const QString& ruta) {
    if (!ok || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return;
    }
    nota(S("Excel Generado"), 1);
    zv::mensajes().aviso(S("Excel Generado"));
    shell::abrir_archivo(ruta);
}

}  // namespace

void frm_movimientos_en_caja_x_cierre::excel_todos() {
    nota(S("Generando Excel"));
    // The reload comes before the template copy, so a failed load leaves no copied file behind.
    if (!cargar()) return;
    const auto ruta = plantillas::copiar(S("PlCaja.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    terminar(libro, libro.abrir(*ruta) && escribir_libro(libro, grdmovimientos->cursor(), texto_fondo(), S("TODOS LOS MOVIMIENTOS")), *ruta);
}

void frm_movimientos_en_caja_x_cierre::excel_periodo() {
    QString titulo;
    // The period is settled before the template is copied, so cancelling the form creates no file.
    const auto filas_rango = elegir_rango(&titulo);
    if (!filas_rango) return;
    const auto ruta = plantillas::copiar(S("PlCaja.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    terminar(libro, libro.abrir(*ruta) && escribir_libro(libro, *filas_rango, texto_fondo(), titulo), *ruta);
}

void frm_movimientos_en_caja_x_cierre::excel_detalle() {
    QString titulo;
    const auto filas_rango = elegir_rango(&titulo);
    if (!filas_rango) return;
    const auto ruta = plantillas::copiar(S("PlCaja_Concepto.xlsx"), S("MvCj"));
    if (!ruta) return;
    excel::Libro libro;
    // A failed open is reported before any connection is taken.
    if (!libro.abrir(*ruta)) {
        terminar(libro, false, *ruta);
        return;
    }
    // One query per document, on one connection held for the export.
    conexion::Ambito a;
    if (!a) return;
    // Prepared once with a single parameter, the document id, and run again for each document.
    auto llamada = gestor_bd::Preparada::llamada(a.cn(), QStringLiteral("cja_detalle_documento"), 1);
    // Captures llamada by reference, so lineas must not be kept beyond this method;
    // escribir_detalle uses it before returning.
    const LectorLineas lineas = [&](const QString& id) { return llamada.consultar({zv::Valor(id)}); };
    terminar(libro, escribir_detalle(libro, *filas_rango, texto_fondo(), titulo, lineas), *ruta);
}

// ---------------------------------------------------------------- frm_detalle_documento

frm_detalle_documento::frm_detalle_documento(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_detalle_documento"));
    auto* capa = new QVBoxLayout(this);
    grdlineas = new ui::grddatos(this);
    grdlineas->setObjectName(QStringLiteral("grdlineas"));
    grdlineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(grdlineas, 1);
    resize(760, 320);
}

// Expects the document id as first argument and fails when it is missing, null or blank, or when
// the query fails. A document without lines still opens, with an empty grid and the id as title,
// because there is no first row to take the name from.
bool frm_detalle_documento::init(const ui::Argumentos& args) {
    const QString id = args.empty() || args[0].es_nulo() ? QString() : args[0].texto().trimmed();
    if (id.isEmpty()) return false;
    const auto l = datos::Caja().detalle_documento(id);
    if (!l) return false;
    setWindowTitle(l->vacio() ? id : l->valor(0, S("documento")).texto().trimmed());
    grdlineas->set_cursor(l->proyectar({S("id_concepto"), S("concepto"), S("subtotal"), S("impuesto"), S("total")}));
    grdlineas->set_encabezados({S("Id. Item"), S("Descripción"), S("SubTotal"), S("Impuesto"), S("Total")});
    // Columns 2 to 4 are subtotal, impuesto and total in the projection above; reordering it means
    // changing this range.
    for (int c = 2; c <= 4; ++c) grdlineas->modelo().set_decimales(c, 2);
    grdlineas->set_anchos({80, 360, 90, 90, 90});
    return true;
}

// ---------------------------------------------------------------- frm_periodo

frm_periodo::frm_periodo(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_periodo"));
    setWindowTitle(QStringLiteral("Seleccione Periodo de Consulta"));
    auto* capa = new QVBoxLayout(this);
    auto* fechas = new QHBoxLayout;
    ui::cntfecha::Diseno d;
    d.evita_achique = true;
    txtdesde = new ui::cntfecha(d, this);
    txtdesde->setObjectName(QStringLiteral("txtdesde"));
    txthasta = new ui::cntfecha(d, this);
    txthasta->setObjectName(QStringLiteral("txthasta"));
    fechas->addWidget(new QLabel(QStringLiteral("Desde"), this));
    fechas->addWidget(txtdesde);
    fechas->addSpacing(12);
    fechas->addWidget(new QLabel(QStringLiteral("Hasta"), this));
    fechas->addWidget(txthasta);
    capa->addLayout(fechas);
    chkrango = new ui::chk(QStringLiteral("Rango Total  o Permitido"), this);
    chkrango->setObjectName(QStringLiteral("chkrango"));
    capa->addWidget(chkrango);
    btnseleccionar = new ui::btn(QStringLiteral("Seleccionar"), this);
    btnseleccionar->setObjectName(QStringLiteral("btnseleccionar"));
    capa->addWidget(btnseleccionar, 0, Qt::AlignRight);
    connect(btnseleccionar, &QPushButton::clicked, this, &frm_periodo::seleccionar);
}

// Needs the earliest selectable date as first argument and refuses a null, invalid or empty one,
// since the checks in seleccionar() compare against it.
bool frm_periodo::init(const ui::Argumentos& args) {
    if (args.empty() || args[0].es_nulo()) return false;
    fecha_minima = args[0].fecha();
    if (!fecha_minima.isValid() || zv::es_fecha_vacia(fecha_minima)) return false;
    txtdesde->mostrar_fecha(fecha_minima);
    txthasta->mostrar_fecha(zv::ahora_estacion().date());
    chkrango->setChecked(false);
    // Stands for "nothing chosen" until seleccionar() replaces it; it contains no bar, so the
    // caller cannot take it for a period.
    retorno = zv::Valor(QStringLiteral("X"));
    return true;
}

// Stores the chosen period in retorno as two dates joined by a bar and closes the form. A rejected
// date shows a message and returns with the form open and retorno unchanged, so the user can
// correct it.
void frm_periodo::seleccionar() {
    const QDate hoy = zv::ahora_estacion().date();
    // The checkbox takes the whole span from the earliest date to today and ignores whatever the
    // two date boxes hold.
    if (chkrango->isChecked()) {
        retorno = zv::Valor(dma(fecha_minima) + u'|' + dma(hoy));
        cerrar();
        return;
    }
    auto& msg = zv::mensajes();
    const auto desde = txtdesde->value();
    const auto hasta = txthasta->value();
    // This must precede the comparisons, which dereference both optional dates.
    if (!desde || !hasta) return msg.aviso(QStringLiteral("Incoherencia de Fecha"));
    if (*desde < fecha_minima) return msg.aviso(QStringLiteral("Fecha de Inicio menor a la permitida"));
    if (*desde > *hasta) return msg.aviso(QStringLiteral("Incoherencia de Fecha"));
    if (*desde > hoy) return msg.aviso(QStringLiteral("No puede selecciona una fecha mayor a la actula"));
    retorno = zv::Valor(dma(*desde) + u'|' + dma(*hasta));
    cerrar();
}

}  // namespace cashdesk
