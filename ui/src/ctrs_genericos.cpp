/*
 * Adapts Qt widgets to habits shared by the program's screens: upper-cased text, fixed-decimal
 * numbers, lists pairing a shown text with a stored value, grids that lay out their own columns
 * and trees looked up by key. What the user does leaves as signals such as click, salida or
 * cambio, while set_value on the lists and options emits none of these. Combo rows are loaded on
 * first need through preparar. Grid layout goes in two steps: ajustar_columnas measures the
 * content, then repartir hands out the widths. The source of accounting periods is shared by the
 * period boxes of the whole process.
 */
#include "ui/ctrs_genericos.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/parametros.h"

namespace ui {

namespace {

bool es_enter(const QKeyEvent* e) {
    // The keypad's Enter carries KeypadModifier, so that one is masked out; with Shift, Ctrl or
    // Alt held the answer is false and the key keeps its Qt meaning.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

// The parameter that fixes the places of the numeric boxes, read when a box is built.
int decimales_set01() {
    const auto& p = zv::ctx().oparametros;
    // Without loaded parameters, or without this one, a box gets 2 decimals. A value outside 0 to
    // 8 is brought to the nearer end: -1 gives 0 and 12 gives 8.
    if (!p || !p->existe(QStringLiteral("set01"))) return 2;
    const long long n = p->numero(QStringLiteral("set01")).a_entero();
    return n < 0 ? 0 : (n > 8 ? 8 : static_cast<int>(n));
}

class ConsultaPeriodos : public datos::aaadatosaaa {
public:
    // An empty optional reaches cargar_periodos, which then leaves its list without rows.
    std::optional<zv::Cursor> periodos(const QString& id_tipo) const {
        return consultar(QStringLiteral("ctb_periodos_contabilizados_x_tipo_asiento"), {zv::Valor(id_tipo)});
    }
};

// Returns a reference to one static function object, so set_fuente can replace the query for the
// existing period boxes as well as for later ones. The default is built on the first call.
cmbpercontabilizados::Fuente& fuente_periodos() {
    static cmbpercontabilizados::Fuente f = [](const QString& id_tipo) { return ConsultaPeriodos().periodos(id_tipo); };
    return f;
}

}  // namespace

// --- txt ---

txt::txt(QWidget* padre) : QLineEdit(padre) {
    // textEdited comes from the user's edits and not from setText, so the setText inside
    // a_mayusculas does not call it again.
    connect(this, &QLineEdit::textEdited, this, &txt::a_mayusculas);
}

void txt::a_mayusculas(const QString& escrito) {
    if (!mayusculas_) return;
    const QString mayus = escrito.toUpper();
    if (mayus == escrito) return;
    // Read before setText, which sends the cursor to the end; without restoring it, typing in the
    // middle of a word would jump to its end after one letter.
    const int pos = cursorPosition();
    setText(mayus);
    setCursorPosition(qMin(pos, static_cast<int>(mayus.size())));
}

void txt::focusOutEvent(QFocusEvent* e) {
    // The base class handles the loss first; perdio_foco listeners then find the box already out
    // of focus.
    QLineEdit::focusOutEvent(e);
    emit perdio_foco();
}

txtclave::txtclave(QWidget* padre) : txt(padre) {
    // Upper-casing would change the password as typed. The 42 in the style sheet is the character
    // code of the asterisk that masks it.
    set_mayusculas(false);
    setEchoMode(QLineEdit::Password);
    setMaxLength(20);
    setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

// --- edtlargo ---

edtlargo::edtlargo(QWidget* padre) : QPlainTextEdit(padre) { setTabChangesFocus(true); }

// Typed keys and pasted text both come through here, so the length limit and the upper-casing hold
// for either.
void edtlargo::insertar(QString t) {
    // Done before measuring, because upper-casing can lengthen a text: "ß" becomes "SS".
    t = t.toUpper();
    // Selected text is about to be replaced, so its places count as free: with a maximum of 100,
    // 98 characters present and 5 of them selected, 7 may go in. A longer paste is cut to that
    // length.
    const int libres = maximo_ - static_cast<int>(toPlainText().size()) +
                       static_cast<int>(textCursor().selectedText().size());
    if (libres <= 0) return;
    insertPlainText(t.left(libres));
}

void edtlargo::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // Backspace, Tab and Return carry text that is not printable, and Ctrl or Alt combinations are
    // shortcuts; these go on to the base class instead of being inserted.
    const bool imprimible = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (imprimible) {
        insertar(t);
        e->accept();
        return;
    }
    if (es_enter(e)) {
        // A line break takes one place too, so a full box refuses it unless a selection gives way
        // to it.
        if (toPlainText().size() >= maximo_ && textCursor().selectedText().isEmpty()) return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

// Replaces Qt's own insertion, which knows nothing of maximo_; content without text is ignored.
void edtlargo::insertFromMimeData(const QMimeData* origen) {
    if (origen && origen->hasText()) insertar(origen->text());
}

// --- txtnumdec ---

txtnumdec::txtnumdec(QWidget* padre) : txt(padre), decimales_(decimales_set01()) { preparar(); }

txtnumdec::txtnumdec(int decimales, QWidget* padre) : txt(padre), decimales_(qBound(0, decimales, 8)) { preparar(); }

// At least 1 and at most kDigitosEnteros whole digits, and 0 to 8 decimals; values beyond are
// clamped, not refused.
txtnumdec::txtnumdec(int enteros, int decimales, QWidget* padre)
    : txt(padre), decimales_(qBound(0, decimales, 8)), enteros_(qBound(1, enteros, kDigitosEnteros)) {
    preparar();
}

// Rebuilds the validator from the digits, decimals and sign, and resets the box to zero. A caller
// that wants to keep the number must save it first, as set_con_signo does.
void txtnumdec::preparar() {
    const QString signo = con_signo_ ? QStringLiteral("-?") : QString();
    // Each arg call fills the lowest marker left, so the order of the calls matters. With 5
    // digits, 2 decimals and a sign the pattern is ^-?\d{0,5}(\.\d{0,2})?$. It admits no thousands
    // comma, which is why the box shows commas just while it lacks the focus.
    const QString patron = decimales_ > 0
                               ? QStringLiteral("^%3\\d{0,%1}(\\.\\d{0,%2})?$").arg(enteros_).arg(decimales_).arg(signo)
                               : QStringLiteral("^%2\\d{0,%1}$").arg(enteros_).arg(signo);
    // setValidator does not delete the one it replaces, which would stay as a child of the box
    // until the box itself goes.
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(patron), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    set_valor(zv::Decimal(0));
}

QString txtnumdec::mascara() const {
    QString enteros;
    for (int i = 0; i < enteros_; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: with 5 digits
        // and 2 decimals, at i = 2 three remain, giving 99,999.99.
        if (i > 0 && (enteros_ - i) % 3 == 0) enteros += u',';
        enteros += u'9';
    }
    return enteros + u'.' + QString(decimales_, u'9');
}

// Reads either form of the text, with or without thousands commas, and also a half-typed number:
// "5." gives 5, ".5" gives 0.5, and an empty box or a lone "-" in a signed box gives 0. Text that
// does not parse counts as 0.
zv::Decimal txtnumdec::valor() const {
    QString t = text();
    t.remove(u',');
    t = t.trimmed();
    const bool negativo = con_signo_ && t.startsWith(u'-');
    if (negativo) t.remove(0, 1);
    if (t.isEmpty() || t == QLatin1String(".")) return zv::Decimal(0);
    if (t.endsWith(u'.')) t.chop(1);
    if (t.startsWith(u'.')) t.prepend(u'0');
    const zv::Decimal d = zv::Decimal::desde_texto(t).value_or(zv::Decimal(0));
    return negativo ? -d : d;
}

QString txtnumdec::formateado(const zv::Decimal& d) const { return d.texto_miles(decimales_); }

void txtnumdec::set_con_signo(bool si) {
    // Taken under the old sign rule, before preparar zeroes the box. When the sign is switched
    // off, set_valor stores the absolute value, so -5 becomes 5.
    const zv::Decimal v = valor();
    con_signo_ = si;
    preparar();
    set_valor(v);
}

void txtnumdec::set_valor(const zv::Decimal& d) {
    const zv::Decimal r = (con_signo_ ? d : d.abs()).redondear(decimales_);
    // The plain form while the user is editing, since the validator refuses commas; the grouped
    // form otherwise.
    setText(hasFocus() ? r.texto(decimales_) : formateado(r));
}

void txtnumdec::focusInEvent(QFocusEvent* e) {
    // Takes the commas out before editing starts. selectAll has to come last, because setText
    // drops the selection.
    setText(valor().texto(decimales_));
    txt::focusInEvent(e);
    selectAll();
}

void txtnumdec::focusOutEvent(QFocusEvent* e) {
    // Regroups the digits before the base class emits perdio_foco, so its listeners see the final
    // text.
    setText(formateado(valor()));
    txt::focusOutEvent(e);
}

// --- cmb ---

cmb::cmb(QWidget* padre) : QComboBox(padre) {
    setear_combo();
    // activated is sent for a choice by the user and not for setCurrentIndex, so set_value emits
    // no click.
    connect(this, &QComboBox::activated, this, [this](int) { emit click(); });
}

void cmb::setear_combo() {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // Width follows the fixed minimum of 8 characters instead of the longest row, so loading long
    // rows does not stretch the screen.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

void cmb::agregar(const QString& mostrado, const QString& valor) { addItem(mostrado, valor); }

// Leaves llena_ as it is: once the first filling has taken place, emptying the box does not bring
// another one.
void cmb::limpiar() {
    clear();
    setCurrentIndex(-1);
}

void cmb::preparar() const {
    if (llena_) return;
    // Set before llenar runs, so that a llenar which calls value() or set_value() does not start a
    // second filling.
    llena_ = true;
    // The rows are a cache of the server's answer: filling them changes no observable value.
    const_cast<cmb*>(this)->llenar();
}

// An empty string means that no row is chosen.
QString cmb::value() const {
    preparar();
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void cmb::set_value(const QString& valor) {
    preparar();
    // Both sides are trimmed, so a code padded with blanks still matches. The first match wins,
    // and an unknown value leaves no row chosen.
    const QString buscado = valor.trimmed();
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString().trimmed() == buscado) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

void cmb::keyPressEvent(QKeyEvent* e) {
    preparar();
    // Enter gets its special meaning just when enter_elige_primero_ is on; then it takes the first
    // row if none is chosen, reports a click and moves on to the next control.
    if (!es_enter(e) || !enter_elige_primero_) {
        QComboBox::keyPressEvent(e);
        return;
    }
    e->accept();
    if (currentIndex() < 0 && count() > 0) setCurrentIndex(0);
    emit click();
    // Leave the list as the user would; its lost-focus step runs on the way out.
    const bool tenia_foco = hasFocus();
    if (tenia_foco) focusNextChild();
    // Moving the focus away ends in focusOutEvent, which emits salida by itself. The direct emit
    // covers a box that kept the focus, having no other control to pass it to, or that did not
    // have it.
    if (!tenia_foco || hasFocus()) emit salida();
}

void cmb::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // Opening a popup also takes the focus, but the user has not left the box.
    if (e->reason() != Qt::PopupFocusReason) emit salida();
}

void cmb::showPopup() {
    preparar();
    // Keeps the open list from being narrower than the box itself.
    view()->setMinimumWidth(width());
    QComboBox::showPopup();
}

void cmb::showEvent(QShowEvent* e) {
    // Filling waits until the box is shown, read, set or used, so one that is never reached does
    // not ask for its rows.
    preparar();
    QComboBox::showEvent(e);
}

// --- lst ---

lst::lst(QWidget* padre) : QListWidget(padre) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { emit click(); });
}

// Qt makes the pressed item current before it selects it, so a screen that reads value() when the
// current row changes would read nothing; the press selects the item first, as the arrow keys do.
void lst::mousePressEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    // The press is left to Qt alone when the row is already current or disabled, when the mode is
    // not single selection, or with Ctrl, which can deselect.
    if (i.isValid() && i != currentIndex() && (model()->flags(i) & Qt::ItemIsEnabled) &&
        selectionMode() == QAbstractItemView::SingleSelection && !(e->modifiers() & Qt::ControlModifier))
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    QListWidget::mousePressEvent(e);
}

void lst::agregar(const QString& mostrado, const QString& valor) {
    auto* item = new QListWidgetItem(mostrado, this);
    item->setData(Qt::UserRole, valor);
}

void lst::limpiar() { clear(); }

QString lst::value() const {
    const QListWidgetItem* i = currentItem();
    // The current row can remain without being selected, for instance after clearSelection; that
    // counts as no value.
    return i && i->isSelected() ? i->data(Qt::UserRole).toString() : QString();
}

void lst::set_value(const QString& valor) {
    const QString buscado = valor.trimmed();
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(Qt::UserRole).toString().trimmed() == buscado) {
            setCurrentRow(i);
            return;
        }
    }
    // Both are cleared, the current row and the selection, when no row holds the value.
    setCurrentRow(-1);
    clearSelection();
}

QString lst::texto_mostrado() const {
    const QListWidgetItem* i = currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

// --- cmbpercontabilizados ---

cmbpercontabilizados::cmbpercontabilizados(QWidget* padre) : cmb(padre) {}

void cmbpercontabilizados::set_fuente(Fuente f) { fuente_periodos() = std::move(f); }

bool cmbpercontabilizados::cargar_periodos() {
    // Without a type nothing is asked and the old rows stay; false tells the caller so.
    if (id_tipo.trimmed().isEmpty()) return false;
    limpiar();
    const std::optional<zv::Cursor> periodos = fuente_periodos() ? fuente_periodos()(id_tipo) : std::nullopt;
    // True means that the load was tried, not that rows came: without a source or an answer the
    // list is left empty.
    if (!periodos) return true;
    for (int f = 0; f < periodos->num_filas(); ++f) {
        agregar(periodos->valor(f, QStringLiteral("nomperiodo")).texto().trimmed(),
                periodos->valor(f, QStringLiteral("id_periodo")).texto().trimmed());
    }
    // Qt makes the first row current when rows enter an empty combo; undone here so that a period
    // is not chosen on the user's behalf.
    setCurrentIndex(-1);
    return true;
}

// --- grddatos ---

namespace {

// The first columns of a grid kept in view while it scrolls sideways: a second view over the same
// model and selection, laid over the grid's left edge and scrolled up and down with it.
class ColumnasFijas : public QObject {
public:
    ColumnasFijas(grddatos* g, int n) : QObject(g), g_(g), n_(n), fija_(new QTableView(g)) {
        fija_->setObjectName(QStringLiteral("grdfijas"));
        // Sharing the model and the selection makes a row picked in either view appear selected in
        // both.
        fija_->setModel(g->model());
        fija_->setSelectionModel(g->selectionModel());
        fija_->setSelectionBehavior(QAbstractItemView::SelectRows);
        fija_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        fija_->setFocusPolicy(Qt::NoFocus);
        fija_->setFont(g->font());
        fija_->horizontalHeader()->setFont(g->horizontalHeader()->font());
        fija_->horizontalHeader()->setHighlightSections(false);
        fija_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        fija_->verticalHeader()->hide();
        // Rows must be as high as the grid's, or the two views would drift apart while scrolling.
        fija_->verticalHeader()->setDefaultSectionSize(g->verticalHeader()->defaultSectionSize());
        fija_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fija_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fija_->setWordWrap(false);
        fija_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        g->horizontalHeader()->setStretchLastSection(false);
        g->viewport()->stackUnder(fija_);
        connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int) { ajustar(); });
        connect(g->model(), &QAbstractItemModel::modelReset, this, [this] { ajustar(); });
        // Linked both ways, so the wheel works over either view. The loop ends by itself, since
        // valueChanged is sent just when the value really changes.
        connect(fija_->verticalScrollBar(), &QAbstractSlider::valueChanged, g->verticalScrollBar(), &QAbstractSlider::setValue);
        connect(g->verticalScrollBar(), &QAbstractSlider::valueChanged, fija_->verticalScrollBar(), &QAbstractSlider::setValue);
        g->installEventFilter(this);
        ajustar();
    }
    QTableView* vista() const { return fija_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == g_ && e->type() == QEvent::Resize) ajustar();
        return QObject::eventFilter(o, e);
    }

private:
    // Copies the grid's widths for the first n_ columns, hides the rest and lays the view over the
    // left edge. It runs again when a section is resized, the model is reset or the grid changes
    // size.
    void ajustar() {
        int ancho = 0;
        for (int c = 0; c < g_->model()->columnCount(); ++c) {
            const bool fija = c < n_;
            fija_->setColumnHidden(c, !fija);
            if (!fija) continue;
            fija_->setColumnWidth(c, g_->columnWidth(c));
            // Two fixed columns of 60 and 120 make a strip 180 wide; a hidden one adds nothing,
            // and at 0 the strip is not shown.
            ancho += g_->isColumnHidden(c) ? 0 : g_->columnWidth(c);
        }
        const int marco = g_->frameWidth();
        // The grid's own size: its viewport is laid out only after this resize is handled.
        const QScrollBar* h = g_->horizontalScrollBar();
        // A grid 300 high with a frame of 1 and a visible bar of 15 leaves 283, so the strip does
        // not cover the scroll bar.
        fija_->setGeometry(marco, marco, ancho, g_->height() - 2 * marco - (h->isVisible() ? h->height() : 0));
        fija_->setVisible(ancho > 0);
    }

    grddatos* g_;
    int n_;
    QTableView* fija_;
};

}  // namespace

grddatos::grddatos(QWidget* padre) : QTableView(padre), modelo_(new ModeloCursor(this)) {
    setModel(modelo_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    QFont celdas = font();
    celdas.setPointSize(8);
    setFont(celdas);
    QFont encabezado = celdas;
    encabezado.setPointSize(9);
    horizontalHeader()->setFont(encabezado);

    // A model with another number of columns makes the given widths meaningless, so they are
    // dropped; set_anchos therefore belongs after the cursor whose columns it describes.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        // Qt keeps the sections' widths while the columns stay the same; so do the given ones.
        if (modelo_->columnCount() != columnas_) dados_.clear();
        columnas_ = modelo_->columnCount();
        programar_ajuste();
    });
    connect(modelo_, &QAbstractItemModel::headerDataChanged, this, [this] { programar_ajuste(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int antes, int ahora) {
        // Widths set by repartir arrive here too; recorded in dados_, they would pass for widths
        // the user chose.
        if (ajustando_) return;
        QHeaderView* h = horizontalHeader();
        // Hidden and shown again, or sized by Qt itself: the layout is laid again.
        if (h->isSectionHidden(c) || antes == 0 || ahora == 0 || h->sectionResizeMode(c) != QHeaderView::Interactive ||
            (h->stretchLastSection() && h->visualIndex(c) == h->count() - 1 - h->hiddenSectionCount())) {
            programar_ajuste();
            return;
        }
        dados_.insert(c, ahora);  // the screen's or the user's width
        // Queued, so the header finishes its own resize before its sections change again. The
        // stretched column is left out, because repartir would pull it straight back to the free
        // room while the user drags it.
        if (c != estirada_) QMetaObject::invokeMethod(this, [this] { repartir(); }, Qt::QueuedConnection);
    });
}

void grddatos::set_cursor(zv::Cursor c) { modelo_->set_cursor(std::move(c)); }

// Positions are column numbers, and zero or less hides the column: {60, 0, 200} gives 60 to column
// 0, hides column 1 and gives 200 to column 2.
void grddatos::set_anchos(const std::vector<int>& anchos) {
    for (size_t i = 0; i < anchos.size(); ++i) {
        const int c = static_cast<int>(i);
        if (anchos[i] <= 0) {
            setColumnHidden(c, true);
            continue;
        }
        setColumnWidth(c, anchos[i]);
        // Recorded here as well, since a column that already has this width sends no
        // sectionResized.
        dados_.insert(c, anchos[i]);
    }
}

void grddatos::programar_ajuste() {
    // Several changes in one turn of the event loop share a single layout.
    if (pendiente_) return;
    pendiente_ = true;
    // The flag is tested again on arrival: showEvent may have run ajustar_columnas meanwhile, and
    // that clears it.
    QMetaObject::invokeMethod(this, [this] { if (pendiente_) ajustar_columnas(); }, Qt::QueuedConnection);
}

void grddatos::showEvent(QShowEvent* e) {
    QTableView::showEvent(e);
    // Done at once instead of queued, so the grid does not first appear with the default widths.
    ajustar_columnas();
}

bool grddatos::viewportEvent(QEvent* e) {
    const bool r = QTableView::viewportEvent(e);
    // New section widths can bring or remove a scroll bar and so resize the viewport; the flag
    // stops repartir from calling itself that way.
    if (e->type() == QEvent::Resize && !ajustando_) repartir();
    return r;
}

// A text column that holds words: a code or an identifier has none.
bool grddatos::de_texto(int c) const {
    const zv::Cursor& cur = modelo_->cursor();
    // A column drawn as check boxes has no words to stretch for.
    if (modelo_->data(modelo_->index(0, c), Qt::CheckStateRole).isValid()) return false;
    if (cur.columna(c).tipo != zv::TipoColumna::Texto) return false;
    const int filas = cur.num_filas();
    // Samples long cursors: 1000 rows give a step of 5, so 200 are read; below 400 rows the step
    // is 1 and each row is read until one with a space turns up.
    const int paso = std::max(1, filas / 200);
    for (int f = 0; f < filas; f += paso)
        if (modelo_->texto(f, c).trimmed().contains(u' ')) return true;
    return false;
}

// The widest cell of a column, over up to 400 rows spread through the cursor.
int grddatos::ancho_contenido(int c) const {
    const int filas = modelo_->rowCount();
    // With 1000 rows the step is 2, so rows 0, 2, 4 and so on up to 998 are measured.
    const int paso = std::max(1, filas / 400);
    int ancho = 0;
    for (int f = 0; f < filas; f += paso) ancho = std::max(ancho, sizeHintForIndex(modelo_->index(f, c)).width());
    // One pixel more for the grid line, which is drawn inside the section's width.
    return ancho + (showGrid() ? 1 : 0);
}

// Measures the visible columns the user can resize and picks the one to stretch: the text column
// with the widest content, the first in column order on a tie. ensanchar_pantalla and repartir
// read both results, so they have to run after the loop.
void grddatos::ajustar_columnas() {
    pendiente_ = false;
    QHeaderView* h = horizontalHeader();
    naturales_.clear();
    estirada_ = -1;
    bool elige_la_pantalla = false;
    int mayor = -1;
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        if (h->sectionResizeMode(c) == QHeaderView::Stretch) elige_la_pantalla = true;
        if (h->sectionResizeMode(c) != QHeaderView::Interactive) continue;
        const int contenido = ancho_contenido(c);
        naturales_.insert(c, std::max(h->sectionSizeHint(c), contenido));
        if (de_texto(c) && contenido > mayor) {
            mayor = contenido;
            estirada_ = c;
        }
    }
    // When the screen already has Qt stretch a column, picking another here would set two columns
    // competing for the same room.
    if (elige_la_pantalla || h->stretchLastSection()) estirada_ = -1;
    if (isVisible() && !ensanchada_) ensanchar_pantalla();
    repartir();
}

// Once, when the grid is first laid out on screen: a dialog whose opening size is too narrow for
// the grid's captions and content (the stretched column counted up to a readable name) is widened
// by what is missing, as far as the screen allows.
void grddatos::ensanchar_pantalla() {
    // Set before the checks, so a grid outside a dialog does not try again either.
    ensanchada_ = true;
    auto* pantalla = qobject_cast<QDialog*>(window());
    if (!pantalla || !pantalla->screen()) return;
    QHeaderView* h = horizontalHeader();
    int hace_falta = 0;
    for (auto it = naturales_.cbegin(); it != naturales_.cend(); ++it) {
        const int c = it.key();
        const int titulo = h->sectionSizeHint(c);
        // A given width counts first, though not below the caption. A stretched column with a
        // caption of 80 and content of 500 counts as 320.
        if (dados_.contains(c)) hace_falta += std::max(titulo, dados_.value(c));
        else if (c == estirada_) hace_falta += std::max(titulo, std::min(it.value(), 320));
        else if (de_texto(c)) hace_falta += std::max(titulo, std::min(it.value(), std::max(80, viewport()->width() / 3)));
        else hace_falta += it.value();
    }
    const int falta = hace_falta - viewport()->width();
    if (falta <= 0) return;
    const QRect disponible = pantalla->screen()->availableGeometry();
    // The window borders, which take room on the screen but are not part of the dialog's own
    // width.
    const int marco = pantalla->frameGeometry().width() - pantalla->width();
    // A dialog of 600 lacking 150, on a screen of 1024 with borders of 10, becomes min(750, 1014)
    // = 750.
    const int ancho = std::min(pantalla->width() + falta, disponible.width() - marco);
    if (ancho <= pantalla->width()) return;
    pantalla->resize(ancho, pantalla->height());
    const QRect f = pantalla->frameGeometry();
    // QRect's right() is left + width - 1, hence the + 1: with a last column of 1023 and a frame
    // of 760 the left edge goes to 264. The maximum keeps the left edge on the screen when both do
    // not fit.
    if (f.right() > disponible.right()) pantalla->move(std::max(disponible.left(), disponible.right() - f.width() + 1), f.top());
}

// Every column at its natural width, or the one given; the stretched one takes what is left of
// the view, and shrinks down to its caption (or its given width) when the view is narrow.
void grddatos::repartir() {
    // Nothing has been measured yet; the first ajustar_columnas will call back here.
    if (naturales_.isEmpty()) return;
    QHeaderView* h = horizontalHeader();
    const int vista = viewport()->width();
    // A text column that does not stretch takes at most a third of the view, so one long remark
    // does not push the others out of sight.
    const int tope = std::max(80, vista / 3);
    int usado = 0;
    QHash<int, int> anchos;
    for (auto it = naturales_.cbegin(); it != naturales_.cend(); ++it) {
        const int c = it.key();
        // The measurements can be older than the model or the header, so columns that have since
        // gone, been hidden or changed mode are passed over.
        if (c >= modelo_->columnCount() || isColumnHidden(c) || h->sectionResizeMode(c) != QHeaderView::Interactive)
            continue;
        const int titulo = h->sectionSizeHint(c);
        int w = it.value();
        if (dados_.contains(c)) w = std::max(titulo, dados_.value(c));
        else if (c == estirada_) w = titulo;
        else if (de_texto(c)) w = std::max(titulo, std::min(w, tope));
        anchos.insert(c, w);
        if (c != estirada_) usado += w;
    }
    // With a view of 600 and 420 taken by the others, the stretched column gets 180, or its own
    // minimum if that is larger.
    if (estirada_ >= 0 && anchos.contains(estirada_)) anchos[estirada_] = std::max(anchos[estirada_], vista - usado);
    // Tells the sectionResized handler and viewportEvent that these changes come from the layout
    // itself.
    ajustando_ = true;
    for (auto it = anchos.cbegin(); it != anchos.cend(); ++it)
        if (h->sectionSize(it.key()) != it.value()) h->resizeSection(it.key(), it.value());
    ajustando_ = false;
}

void grddatos::set_columnas_fijas(int n) {
    // The number of fixed columns is settled by the first valid call; later ones are ignored. The
    // helper is a child of the grid and goes with it.
    if (fija_ || n <= 0) return;
    fija_ = (new ColumnasFijas(this, n))->vista();
}

int grddatos::fila_actual() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void grddatos::set_fila_actual(int fila) {
    // A row out of range, such as the -1 of fila_actual, leaves neither a selection nor a current
    // row.
    if (fila < 0 || fila >= modelo_->rowCount()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    selectRow(fila);
}

grdlista::grdlista(QWidget* padre) : grddatos(padre) {
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        // The edit button is found by its object name in the whole window, so renaming it
        // disconnects the double click. A disabled button is left alone.
        if (auto* b = window()->findChild<QAbstractButton*>(QStringLiteral("btneditar1"))) {
            if (b->isEnabled()) b->click();
        }
    });
}

void grdlista::set_cursor(zv::Cursor c) {
    grddatos::set_cursor(std::move(c));
    // Expects a cursor whose first three columns are identifier, description and active flag;
    // index 2, the flag, is drawn as a check box.
    modelo().set_encabezados({QStringLiteral("Id. "), QStringLiteral("Descripción"), QStringLiteral("Activo")});
    modelo().set_columna_check(2);
}

// --- buttons ---

btn::btn(QWidget* padre) : QPushButton(padre) {
    // In a dialog, push buttons are auto-default and would answer an Enter pressed in another
    // control.
    setAutoDefault(false);
    setDefault(false);
}

btn::btn(const QString& caption, QWidget* padre) : btn(padre) { setText(caption); }

void btn::keyPressEvent(QKeyEvent* e) {
    // With auto-default off, Qt gives Enter no effect on a focused button, so it is handled here;
    // click() does nothing on a disabled one.
    if (es_enter(e)) {
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

chk::chk(QWidget* padre) : QCheckBox(padre) {}
chk::chk(const QString& caption, QWidget* padre) : QCheckBox(caption, padre) {}

// --- opts ---

opts::opts(QWidget* padre, Qt::Orientation orientacion) : QWidget(padre), grupo_(new QButtonGroup(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    QBoxLayout* l = orientacion == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                                : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    l->setContentsMargins(2, 2, 2, 2);
    grupo_->setExclusive(true);
    // idClicked follows the user's clicks and not setChecked, so set_value emits no cambio.
    connect(grupo_, &QButtonGroup::idClicked, this, [this](int id) { emit cambio(id); });
}

QRadioButton* opts::agregar_opcion(const QString& caption) {
    auto* o = new QRadioButton(caption, this);
    // Numbers start at 1, which leaves 0 free to mean that no option is chosen.
    const int n = static_cast<int>(grupo_->buttons().size()) + 1;
    o->setObjectName(QStringLiteral("Option%1").arg(n));
    o->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    grupo_->addButton(o, n);
    layout()->addWidget(o);
    return o;
}

// checkedId gives -1 when nothing is checked; the maximum turns it into 0.
int opts::value() const { return qMax(0, grupo_->checkedId()); }

void opts::set_value(int v) {
    if (QAbstractButton* b = grupo_->button(v)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the options are cleared. A number without an option, 0 included, ends here.
    grupo_->setExclusive(false);
    for (QAbstractButton* b : grupo_->buttons()) b->setChecked(false);
    grupo_->setExclusive(true);
}

int opts::num_opciones() const { return static_cast<int>(grupo_->buttons().size()); }

QRadioButton* opts::opcion(int n) const { return qobject_cast<QRadioButton*>(grupo_->button(n)); }

// --- the rest ---

cont::cont(QWidget* padre) : QSpinBox(padre) {
    setRange(0, 99);
    setValue(0);
}

// Shows the text as written; Qt would otherwise take a text that looks like markup for rich text.
etiqueta::etiqueta(QWidget* padre) : QLabel(padre) { setTextFormat(Qt::PlainText); }
etiqueta::etiqueta(const QString& texto, QWidget* padre) : QLabel(texto, padre) { setTextFormat(Qt::PlainText); }

pf_gen::pf_gen(QWidget* padre) : QTabWidget(padre) {
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("Page1"));
    addTab(pagina, QStringLiteral("Page1"));
}

cnt::cnt(QWidget* padre) : QFrame(padre) { setFrameStyle(QFrame::StyledPanel | QFrame::Plain); }

imagen::imagen(QWidget* padre) : QLabel(padre) { setAlignment(Qt::AlignCenter); }

bool imagen::set_imagen(const QString& ruta) {
    ruta_ = QDir::isAbsolutePath(ruta) ? ruta : zv::ruta_programa(ruta);
    // A missing file yields an empty picture, which clears the label and makes the result false,
    // as does a file that Qt cannot decode.
    original_ = QFileInfo::exists(ruta_) ? QPixmap(ruta_) : QPixmap();
    pintar();
    return !original_.isNull();
}

void imagen::set_ajustar(bool si) {
    ajustar_ = si;
    pintar();
}

void imagen::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (ajustar_) pintar();
}

void imagen::pintar() {
    if (original_.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // Scaled from the untouched original each time, so repeated resizing does not blur the picture
    // further.
    setPixmap(ajustar_ ? original_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : original_);
}

cuadro::cuadro(QWidget* padre) : QFrame(padre) { setFrameStyle(QFrame::Box | QFrame::Plain); }

linea::linea(QWidget* padre, Qt::Orientation o) : QFrame(padre) {
    setFrameShape(o == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
}

lstplus::lstplus(QWidget* padre) : QTreeWidget(padre) {
    setRootIsDecorated(false);
    // Lets Qt measure one row in place of all of them, which holds as long as the rows share one
    // height.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

// --- twv ---

namespace {
// Separate data roles, so a node's key and its free label do not overwrite each other or the shown
// text.
constexpr int kClave = Qt::UserRole;
constexpr int kEtiqueta = Qt::UserRole + 1;
}  // namespace

twv::twv(QWidget* padre) : QTreeWidget(padre) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { emit nodo_click(n); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) { emit nodo_doble_click(n); });
}

void twv::limpiar() {
    // clear() destroys the nodes, so the index of pointers to them has to be emptied along with
    // it.
    nodos_.clear();
    clear();
}

QTreeWidgetItem* twv::agregar(const QString& clave, const QString& texto, const QString& clave_padre) {
    const QString k = clave.trimmed();
    // Keys are unique after trimming; an empty or repeated one adds nothing and returns null.
    if (k.isEmpty() || nodos_.contains(k)) return nullptr;
    // An unknown parent key gives null, and the node then goes to the top level; parents must be
    // added before their children.
    QTreeWidgetItem* padre = clave_padre.trimmed().isEmpty() ? nullptr : nodos_.value(clave_padre.trimmed());
    auto* n = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(this);
    n->setText(0, texto);
    n->setData(0, kClave, k);
    // Only the box of the node itself: no tristate, so a tick passes neither down nor up.
    n->setFlags((n->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
    // The box is drawn once a check state exists; the checkable flag alone does not show it.
    if (casillas_) n->setCheckState(0, Qt::Unchecked);
    nodos_.insert(k, n);
    return n;
}

QTreeWidgetItem* twv::nodo(const QString& clave) const { return nodos_.value(clave.trimmed()); }

// Goes down from each top-level node, a parent before its children and siblings in order, which is
// the order seen in the fully opened tree.
std::vector<QTreeWidgetItem*> twv::nodos() const {
    std::vector<QTreeWidgetItem*> r;
    r.reserve(nodos_.size());
    std::function<void(QTreeWidgetItem*)> bajar = [&](QTreeWidgetItem* n) {
        r.push_back(n);
        for (int i = 0; i < n->childCount(); ++i) bajar(n->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i) bajar(topLevelItem(i));
    return r;
}

void twv::set_casillas(bool si) {
    casillas_ = si;
    for (QTreeWidgetItem* n : nodos_) {
        if (si) {
            // Nodes that already have a box keep their tick when boxes are switched on again.
            if (n->data(0, Qt::CheckStateRole).isNull()) n->setCheckState(0, Qt::Unchecked);
        } else {
            // Removing the state removes the box and its tick; setting it to Unchecked would leave
            // an empty box.
            n->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

QString twv::clave(const QTreeWidgetItem* n) { return n ? n->data(0, kClave).toString() : QString(); }
QString twv::etiqueta(const QTreeWidgetItem* n) { return n ? n->data(0, kEtiqueta).toString() : QString(); }
// The readers of key, label and tick accept a null node; the setters, color and negrita need a
// real one.
void twv::set_etiqueta(QTreeWidgetItem* n, const QString& t) { n->setData(0, kEtiqueta, t); }
bool twv::marcado(const QTreeWidgetItem* n) { return n && n->checkState(0) == Qt::Checked; }
void twv::set_marcado(QTreeWidgetItem* n, bool si) { n->setCheckState(0, si ? Qt::Checked : Qt::Unchecked); }
QColor twv::color(const QTreeWidgetItem* n) { return n->foreground(0).color(); }
void twv::set_color(QTreeWidgetItem* n, const QColor& c) { n->setForeground(0, c); }
bool twv::negrita(const QTreeWidgetItem* n) { return n->font(0).bold(); }
void twv::set_negrita(QTreeWidgetItem* n, bool si) {
    // Changes a copy of the node's font, so its size and family stay.
    QFont f = n->font(0);
    f.setBold(si);
    n->setFont(0, f);
}

}  // namespace ui
