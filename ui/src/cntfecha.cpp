/*
 * Date pickers made of a text box, a button and a calendar panel that opens over the window. Typed
 * text, or a day clicked in the calendar, lands in the text box; the box's leaving step then
 * parses it into value_ and emits cambio_valor if the value changed. One class serves both the
 * newest control and selfecha, told apart by generacion_, while the oldest control picks its month
 * from a list of periods. The panel starts as a child of the control and moves to the window when
 * first opened, so enabling, focus and deletion have to be handled for it separately.
 */
#include "ui/cntfecha.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "zentavo/contexto.h"
#include "zentavo/datos.h"
#include "zentavo/sistema.h"

namespace ui {

namespace {

// These bound the year selector, not the value: a typed date outside them is still taken, and the
// selector stops at the nearest limit.
constexpr int kAnioMin = 1926;
constexpr int kAnioMax = 2052;
const QSize kCerrado(120, 25);

QDate hoy() { return zv::ahora_estacion().date(); }

// A date typed day/month/four-digit year; invalid otherwise.
QDate leer_fecha(const QString& t) {
    const QString s = t.trimmed();
    QDate f = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
    // Second try for zero-padded text, should the first pattern refuse it.
    if (!f.isValid()) f = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    return f;
}

// An invalid date gives an empty text.
QString texto_fecha(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

// Reads the box as it stands, so it can differ from the held value until the leaving step has run.
std::optional<QDate> fecha_de(const txt* caja) {
    const QDate f = leer_fecha(caja->text());
    return f.isValid() ? std::optional<QDate>(f) : std::nullopt;
}

const char* const kMeses[12] = {"ENERO", "FEBRERO", "MARZO",     "ABRIL",   "MAYO",      "JUNIO",
                                "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The validator limits characters and length, nothing more: "99/99" passes while typing, and
// whether the text is a date is decided in tomar_fecha.
txt* caja_fecha(QWidget* padre) {
    auto* t = new txt(padre);
    t->setObjectName(QStringLiteral("TxtFecha"));
    t->setMaxLength(10);
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9/]{0,10}$")), t));
    t->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    return t;
}

btn* boton_calendario(QWidget* padre, const QString& nombre) {
    auto* b = new btn(padre);
    b->setObjectName(nombre);
    b->setIcon(padre->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(QStringLiteral("Calendario"));
    b->setFixedSize(25, 25);
    return b;
}

// Built hidden inside the control; situar_panel gives it its final parent.
QFrame* nuevo_panel(QWidget* padre) {
    auto* p = new QFrame(padre);
    p->setObjectName(QStringLiteral("calendario"));
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAutoFillBackground(true);
    p->hide();
    return p;
}

// Places the open panel over the screen, under the date box (or above it near the bottom).
void situar_panel(QWidget* control, QFrame* panel, QSize tamano) {
    QWidget* ventana = control->window();
    // A child is clipped to its parent, and the control is only 25 pixels high, so the panel has
    // to belong to the window. setParent also hides it, hence the show() below.
    if (panel->parentWidget() != ventana) panel->setParent(ventana);
    // At least the classic size; wider where the font needs it (no clipped month names).
    tamano = tamano.expandedTo(panel->sizeHint());
    panel->resize(tamano);
    // Window coordinates just below the control. With the control at y 500, a window 600 high and
    // a panel of 150, 525 + 150 passes the bottom, so the panel goes to 525 - 25 - 150 = 350. If
    // there is no room above either, it stays below.
    QPoint p = control->mapTo(ventana, QPoint(0, control->height()));
    if (p.y() + tamano.height() > ventana->height() && p.y() - control->height() - tamano.height() >= 0) {
        p.setY(p.y() - control->height() - tamano.height());
    }
    // Shifts the panel left until its right edge fits, but not past the window's left edge.
    if (p.x() + tamano.width() > ventana->width()) p.setX(qMax(0, ventana->width() - tamano.width()));
    panel->move(p);
    panel->show();
    panel->raise();
}

// The date box's leaving step shared by the generations. An empty box clears the value (the old
// date must not be saved behind the user's back); a text that is no date is refused and the box
// goes back to the date held; a date is taken. True when a date was taken.
bool tomar_fecha(txt* caja, std::optional<QDate>& valor, bool* cambio) {
    const QString t = caja->text().trimmed();
    if (t.isEmpty()) {
        *cambio = valor.has_value();
        valor.reset();
        // Clearing counts as a change but not as a date taken, so callers must look at both the
        // result and *cambio.
        return false;
    }
    const QDate f = leer_fecha(t);
    if (!f.isValid()) {
        // *cambio is not written on this path; callers have to start it as false.
        caja->setText(valor && !zv::es_fecha_vacia(*valor) ? texto_fecha(*valor) : QString());
        return false;
    }
    // Rewrites the text in the full form: "5/3/2024" becomes "05/03/2024".
    caja->setText(texto_fecha(f));
    *cambio = valor != f;
    // Must follow the comparison above, which needs the old value.
    valor = f;
    return true;
}

// True for the container itself or a widget inside it. An opened panel is no longer inside its
// control, so callers test the two separately.
bool dentro(const QWidget* contenedor, const QWidget* w) {
    return contenedor && w && (contenedor == w || contenedor->isAncestorOf(w));
}

class ConsultaPeriodos : public datos::aaadatosaaa {
public:
    // A nullopt here leaves the period list empty.
    std::optional<zv::Cursor> periodos() const { return consultar(QStringLiteral("prg_periodo_lista")); }
};

// The one source shared by all the oldest controls, created at first use. It is returned by
// reference so that set_fuente can replace it.
ctrs_especificos::cntfecha::Fuente& fuente_periodos() {
    static ctrs_especificos::cntfecha::Fuente f = [] { return ConsultaPeriodos().periodos(); };
    return f;
}

}  // namespace

// --- buttons ---

namespace ctrs_mejorados {

btn::btn(QWidget* padre) : ui::btn(padre) {
    // Clicking a day does not pull the focus out of the date box, so the click alone does not
    // trigger its leaving step.
    setFocusPolicy(Qt::NoFocus);
    setFlat(false);
}

btncta::btncta(QWidget* padre) : ui::btn(QStringLiteral("00"), padre) {
    hide();
    // id_cuenta is read at the click, so it can be set after the button is built.
    connect(this, &QPushButton::clicked, this, [this] { emit cargar_subcuentas(id_cuenta); });
}

}  // namespace ctrs_mejorados

// --- calendario ---

calendario::calendario(QWidget* padre) : QWidget(padre) {
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(1);
    const char* const dias[7] = {"LUN", "MAR", "MIE", "JUE", "VIE", "SAB", "DOM"};
    for (int c = 0; c < 7; ++c) {
        auto* l = new QLabel(QString::fromLatin1(dias[c]), this);
        l->setObjectName(QStringLiteral("Label%1").arg(c + 1));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSize(7);
        f.setBold(true);
        l->setFont(f);
        g->addWidget(l, 0, c);
    }
    // Six weeks of seven days. The worst case, 31 days starting on a Sunday, needs 6 + 31 = 37
    // cells.
    for (int i = 0; i < 42; ++i) {
        auto* b = new ctrs_mejorados::btn(this);
        b->setObjectName(QStringLiteral("Btn%1").arg(i + 1));
        b->setFixedSize(24, 19);
        QFont f = b->font();
        f.setPointSize(7);
        b->setFont(f);
        b->hide();
        // The day number is read back from the caption, "07" giving 7, so the caption must stay a
        // plain number.
        connect(b, &QPushButton::clicked, this, [this, b] { emit dia(b->text().toInt()); });
        botones_[static_cast<size_t>(i)] = b;
        g->addWidget(b, 1 + i / 7, i % 7);
    }
}

// Refills the same 42 buttons for a month. They are hidden first, so an invalid year or month
// leaves an empty calendar; the oldest control relies on this by passing 0, 0.
void calendario::cargar(int anio, int mes, bool marcar_hoy) {
    for (auto* b : botones_) b->hide();
    const QDate primero(anio, mes, 1);
    if (!primero.isValid()) return;
    const QDate ultimo = primero.addMonths(1).addDays(-1);
    const QDate h = hoy();
    // The weekday of the 1st is also its button number. March 2024 starts on a Friday, so day 1
    // goes to button 5 and day 31 to button 35.
    int n = primero.dayOfWeek();  // Monday 1 .. Sunday 7
    for (QDate d = primero; d <= ultimo; d = d.addDays(1), ++n) {
        ctrs_mejorados::btn* b = boton(n);
        b->setText(QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
        QPalette p = b->palette();
        // Black is set explicitly because the button may still carry the blue of today from an
        // earlier month.
        p.setColor(QPalette::ButtonText, marcar_hoy && d == h ? kAzulHoy : QColor(Qt::black));
        b->setPalette(p);
        b->show();
    }
}

int calendario::primer_boton() const {
    // isHidden() tells whether the button itself was hidden, so this also works while the panel is
    // closed. 0 means no month is loaded.
    for (int i = 1; i <= 42; ++i)
        if (!boton(i)->isHidden()) return i;
    return 0;
}

int calendario::ultimo_boton() const {
    for (int i = 42; i >= 1; --i)
        if (!boton(i)->isHidden()) return i;
    return 0;
}

// --- cntfecha (newest) and selfecha ---

cntfecha::cntfecha(QWidget* padre) : cntfecha(Generacion::Nueva, Diseno{}, padre) {}

cntfecha::cntfecha(Diseno diseno, QWidget* padre) : cntfecha(Generacion::Nueva, diseno, padre) {}

// The other constructors delegate here, since construir() needs generacion_ and diseno_ already
// set.
cntfecha::cntfecha(Generacion g, Diseno diseno, QWidget* padre) : QWidget(padre), generacion_(g), diseno_(diseno) {
    construir();
}

cntfecha::~cntfecha() {
    // A panel that was opened belongs to the window and would outlive the control. One never
    // opened is still a child and goes with it.
    if (panel_ && panel_->parentWidget() != this) delete panel_.data();
}

void cntfecha::construir() {
    setFixedSize(kCerrado);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(1);
    TxtFecha = caja_fecha(this);
    Command1 = boton_calendario(this, QStringLiteral("Command1"));
    fila->addWidget(TxtFecha);
    fila->addWidget(Command1);
    // Focus given to the control goes to the text box.
    setFocusProxy(TxtFecha);

    panel_ = nuevo_panel(this);
    auto* v = new QVBoxLayout(panel_);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(1);
    Command2 = new btn(QStringLiteral("<"), panel_);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Mes anterior"));
    Command3 = new btn(QStringLiteral(">"), panel_);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setToolTip(QStringLiteral("Mes siguiente"));
    for (btn* b : {Command2, Command3}) b->setFixedSize(18, 22);
    CmbMes = new cmb(panel_);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    CmbMes->setMinimumContentsLength(10);  // "SEPTIEMBRE"
    for (int m = 0; m < 12; ++m) {
        // Each month's value is "01" to "12" while its index runs from 0 to 11; the month steps
        // below depend on that difference of one.
        CmbMes->agregar(QString::fromLatin1(kMeses[m]), QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')));
    }
    SpAnio = new QSpinBox(panel_);
    SpAnio->setObjectName(QStringLiteral("SpAnio"));
    SpAnio->setRange(kAnioMin, kAnioMax);
    cabeza->addWidget(Command2);
    cabeza->addWidget(CmbMes, 1);
    cabeza->addWidget(SpAnio);
    cabeza->addWidget(Command3);
    v->addLayout(cabeza);
    calendario_ = new calendario(panel_);
    v->addWidget(calendario_);

    if (generacion_ == Generacion::Selfecha) {
        Command2->hide();
        Command3->hide();
    }

    connect(Command1, &QPushButton::clicked, this, &cntfecha::extender);
    connect(Command2, &QPushButton::clicked, this, &cntfecha::mes_anterior);
    connect(Command3, &QPushButton::clicked, this, &cntfecha::mes_siguiente);
    connect(CmbMes, &cmb::click, this, &cntfecha::cargar_calentdario);
    connect(SpAnio, &QSpinBox::valueChanged, this, [this](int) { cargar_calentdario(); });
    connect(calendario_, &calendario::dia, this, &cntfecha::elegir_dia);
    connect(TxtFecha, &txt::perdio_foco, this, &cntfecha::salir_fecha);
    // Listens to the whole application because the focus may move between the control and a panel
    // that is not its child.
    connect(qApp, &QApplication::focusChanged, this, &cntfecha::foco_cambiado);

    // Start: the current month, then today's date where the screen asks for it.
    const QDate h = hoy();
    {
        // Without the block, the new year would load the calendar before the month is set.
        const QSignalBlocker b1(SpAnio);
        SpAnio->setValue(qBound(kAnioMin, h.year(), kAnioMax));
        CmbMes->setCurrentIndex(h.month() - 1);
    }
    cargar_calentdario();
    if (generacion_ == Generacion::Selfecha) {
        TxtFecha->setText(texto_fecha(h));
        // Set directly, without the leaving step; the newest generation goes through mostrar_fecha
        // instead, or starts blank when cargar_dia_hoy is off.
        value_ = h;
    } else if (diseno_.cargar_dia_hoy) {
        mostrar_fecha(h);
    }
}

void cntfecha::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event can arrive before construir() has made the panel. Once moved to the window, the
    // panel no longer follows the control's enabled state and must be told.
    if (e->type() != QEvent::EnabledChange || !panel_) return;
    panel_->setEnabled(isEnabled());
    if (!isEnabled() && extendido_) cerrar_panel();
}

std::optional<QDate> cntfecha::fecha_caja() const { return fecha_de(TxtFecha); }

// Goes through the leaving step as if typed, so value, calendar and cambio_valor stay in line. The
// empty date clears the value.
void cntfecha::mostrar_fecha(const QDate& f) {
    TxtFecha->setText(zv::es_fecha_vacia(f) ? QString() : texto_fecha(f));
    salir_fecha();
}

void cntfecha::cargar_calentdario() {
    const int mes = CmbMes->value().toInt();
    // No month chosen reads as 0; the calendar then keeps what it shows.
    if (mes < 1) return;
    calendario_->cargar(SpAnio->value(), mes, true);
}

void cntfecha::salir_fecha() {
    bool cambio = false;
    // tomar_fecha has to come first in the condition: both generations need the value taken, but
    // only the newest moves its calendar to it.
    if (tomar_fecha(TxtFecha, value_, &cambio) && generacion_ == Generacion::Nueva) {
        const QSignalBlocker b(SpAnio);
        SpAnio->setValue(qBound(kAnioMin, value_->year(), kAnioMax));
        CmbMes->setCurrentIndex(value_->month() - 1);
        cargar_calentdario();
    }
    // Emitted last, so a receiver finds the calendar already on the new month.
    if (cambio) emit cambio_valor();
}

void cntfecha::abrir_panel(QSize tamano) {
    situar_panel(this, panel_, tamano);
    extendido_ = true;
}

void cntfecha::cerrar_panel() {
    if (panel_) panel_->hide();
    extendido_ = false;
}

// Toggles the panel; the button and the choice of a day both come through here.
void cntfecha::extender() {
    if (!extendido_) {
        abrir_panel(generacion_ == Generacion::Nueva ? QSize(175, 150) : QSize(170, 145));
        // Takes the typed date so the calendar opens on its month. A blank box is skipped, so
        // opening the panel does not clear the held value.
        if (generacion_ == Generacion::Nueva && !TxtFecha->text().trimmed().isEmpty()) salir_fecha();
        return;
    }
    // With evita_achique, neither a second click nor choosing a day closes the panel.
    if (generacion_ == Generacion::Nueva && diseno_.evita_achique) return;
    cerrar_panel();
}

void cntfecha::mes_anterior() {
    const int mes = CmbMes->value().toInt();
    if (mes <= 1) {
        // January of the first year is the end; nothing moves.
        if (SpAnio->value() <= kAnioMin) return;
        const QSignalBlocker b(SpAnio);
        SpAnio->setValue(SpAnio->value() - 1);
        CmbMes->setCurrentIndex(11);
    } else {
        // The value counts from 1 and the index from 0: from March, 3 - 2 = 1 is FEBRERO.
        CmbMes->setCurrentIndex(mes - 2);
    }
    cargar_calentdario();
}

void cntfecha::mes_siguiente() {
    const int mes = CmbMes->value().toInt();
    if (mes >= 12) {
        if (SpAnio->value() >= kAnioMax) return;
        const QSignalBlocker b(SpAnio);
        SpAnio->setValue(SpAnio->value() + 1);
        CmbMes->setCurrentIndex(0);
    } else {
        // The month's value is already the next month's index: from March, 3 is ABRIL.
        CmbMes->setCurrentIndex(mes);
    }
    cargar_calentdario();
}

void cntfecha::elegir_dia(int dia) {
    const QDate f(SpAnio->value(), CmbMes->value().toInt(), dia);
    // Covers a combo without a month, which reads as 0.
    if (!f.isValid()) return;
    TxtFecha->setText(texto_fecha(f));
    extender();
    // The chosen day is only text so far; with the focus back in the box, leaving it later runs
    // salir_fecha and takes the value.
    TxtFecha->setFocus(Qt::OtherFocusReason);
}

// A null `ahora` means that no widget of the program has the focus, as when the user switches to
// another program; the panel then stays open.
void cntfecha::foco_cambiado(QWidget*, QWidget* ahora) {
    // The whole control losing the focus closes an open calendar (the older generation stays).
    if (generacion_ != Generacion::Nueva || !extendido_ || !ahora) return;
    if (dentro(this, ahora) || dentro(panel_, ahora)) return;
    if (!diseno_.evita_achique) cerrar_panel();
}

namespace selfecha {

cntfecha::cntfecha(QWidget* padre) : ui::cntfecha(Generacion::Selfecha, Diseno{}, padre) {}

}  // namespace selfecha

// --- ctrs_especificos::cntfecha (oldest) ---

namespace ctrs_especificos {

// Affects controls built afterwards, since the list is filled in the constructor. An empty
// function leaves the list empty.
void cntfecha::set_fuente(Fuente f) { fuente_periodos() = std::move(f); }

std::optional<QDate> cntfecha::fecha_caja() const { return fecha_de(TxtFecha); }

cntfecha::cntfecha(QWidget* padre) : QWidget(padre) {
    setFixedSize(110, 25);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(1);
    TxtFecha = caja_fecha(this);
    Btn43 = boton_calendario(this, QStringLiteral("Btn43"));
    Btn43->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    fila->addWidget(TxtFecha);
    fila->addWidget(Btn43);
    setFocusProxy(TxtFecha);
    // Lets eventFilter catch F3 before the text box handles it.
    TxtFecha->installEventFilter(this);

    panel_ = nuevo_panel(this);
    auto* v = new QVBoxLayout(panel_);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    CmbPeriodo = new cmb(panel_);
    CmbPeriodo->setObjectName(QStringLiteral("CmbPeriodo"));
    v->addWidget(CmbPeriodo);
    calendario_ = new calendario(panel_);
    v->addWidget(calendario_);

    // Every period of the server, newest first, starting at the current one.
    if (const Fuente& f = fuente_periodos()) {
        if (std::optional<zv::Cursor> periodos = f()) {
            periodos->ordenar({{QStringLiteral("id_periodo"), true}});
            for (int i = 0; i < periodos->num_filas(); ++i) {
                // Trimmed because cargar_calentdario accepts only an id of exactly six characters.
                CmbPeriodo->agregar(periodos->valor(i, QStringLiteral("nomperiodo")).texto().trimmed(),
                                    periodos->valor(i, QStringLiteral("id_periodo")).texto().trimmed());
            }
        }
    }
    CmbPeriodo->set_value(hoy().toString(QStringLiteral("yyyyMM")));

    connect(Btn43, &QPushButton::clicked, this, &cntfecha::extender);
    connect(CmbPeriodo, &cmb::click, this, &cntfecha::cargar_calentdario);
    connect(calendario_, &calendario::dia, this, &cntfecha::elegir_dia);
    connect(TxtFecha, &txt::perdio_foco, this, &cntfecha::salir_fecha);
    connect(qApp, &QApplication::focusChanged, this, &cntfecha::foco_cambiado);
}

cntfecha::~cntfecha() {
    // As in the newer control: a panel that moved to the window must be deleted here.
    if (panel_ && panel_->parentWidget() != this) delete panel_.data();
}

void cntfecha::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::EnabledChange || !panel_) return;
    panel_->setEnabled(isEnabled());
    // Hides the panel directly instead of calling extender(), so disabling the control does not
    // take the text in the box.
    if (!isEnabled() && cargado_) {
        panel_->hide();
        cargado_ = false;
    }
}

bool cntfecha::eventFilter(QObject* o, QEvent* e) {
    if (o == TxtFecha && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        // F3 opens and closes the panel like the button; returning true keeps the key from the
        // text box.
        extender();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void cntfecha::cargar_calentdario() {
    const QString periodo = CmbPeriodo->value();
    // A period is year and month, "202403" giving 2024 and 3. Without a choice the calendar is
    // emptied.
    if (periodo.size() != 6) {
        calendario_->cargar(0, 0, false);
        return;
    }
    calendario_->cargar(periodo.left(4).toInt(), periodo.mid(4, 2).toInt(), false);
}

void cntfecha::salir_fecha() {
    bool cambio = false;
    if (tomar_fecha(TxtFecha, value_, &cambio)) {
        // A date of a period the server does not list leaves the list without a choice.
        CmbPeriodo->set_value(value_->toString(QStringLiteral("yyyyMM")));
        cargar_calentdario();
    }
    if (cambio) emit cambio_valor();
}

// Opening takes the text only if there is some, while closing always runs the leaving step, so
// closing over a blank box clears the value.
void cntfecha::extender() {
    if (!cargado_) {
        situar_panel(this, panel_, QSize(170, 145));
        cargado_ = true;
        cargar_calentdario();
        if (!TxtFecha->text().trimmed().isEmpty()) salir_fecha();
        return;
    }
    salir_fecha();
    panel_->hide();
    cargado_ = false;
}

void cntfecha::elegir_dia(int dia) {
    const QString periodo = CmbPeriodo->value();
    // Year and month come from the chosen period; with none chosen the date is invalid and the
    // click is ignored.
    const QDate f(periodo.left(4).toInt(), periodo.mid(4, 2).toInt(), dia);
    if (!f.isValid()) return;
    TxtFecha->setText(texto_fecha(f));
    extender();  // closing runs the date box's leaving step: the value is taken at once
    TxtFecha->setFocus(Qt::OtherFocusReason);
}

void cntfecha::foco_cambiado(QWidget*, QWidget* ahora) {
    if (!cargado_ || !ahora) return;
    if (dentro(this, ahora) || dentro(panel_, ahora)) return;
    // Closing may run the leaving step a second time after the box's own; the text then matches
    // the value, so no second cambio_valor is emitted.
    extender();
}

}  // namespace ctrs_especificos

}  // namespace ui
