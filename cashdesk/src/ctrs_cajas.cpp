/*
 * Shared parts of the cash-desk screens: pickers for open funds and sessions, read-only boxes, the
 * clock stamp, the password check, an amount box and a counter of notes and coins. usuario_actual
 * reads the logged-in user from the context and feeds both the session list and the password
 * check. cnt_dinero signals cambio when a count moves, and its total() is an exact decimal that a
 * txtimporte can show. txtimporte keeps its number apart from its text, so a grouped or masked
 * display does not alter the value read back.
 */
#include "cashdesk/ctrs_cajas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "billing/caja.h"
#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"

namespace cashdesk {

cmbfondosop::cmbfondosop(QWidget* padre)
    : members::cmb_lista({[] { return datos::Caja().fondos_aperturados(); }, nullptr, QString(), false,
                          QStringLiteral("desc_fondo"), QStringLiteral("id_ctrlfondo"), QString()},
                         padre) {}

// A lone fund is picked in code and click is emitted by hand, so connect to click before calling
// this or that choice goes unnoticed.
void cmbfondosop::llenar() {
    cargar_datos();
    if (count() == 0) {
        setEnabled(false);
    } else if (count() == 1) {
        setCurrentIndex(0);
        emit click();
        setEnabled(false);
    }
}

// The list's value joins two identifiers with a bar: "15|001" gives control "15" and fund "001".
// Without a bar the fund identifier comes back empty.
QString cmbfondosop::id_control() const { return value().section(u'|', 0, 0).trimmed(); }
QString cmbfondosop::id_fondo() const { return value().section(u'|', 1, 1).trimmed(); }

ui::txt* caja_lectura(QWidget* padre, const QString& nombre) {
    auto* t = new ui::txt(padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

QHBoxLayout* par(QWidget* a, QWidget* b) {
    auto* f = new QHBoxLayout;
    f->addWidget(a);
    f->addWidget(b);
    return f;
}

// Returns nullopt both when the read fails and when there are no sessions; only the second case
// shows `vacia`. With a single session, `elegir` runs before the cursor is returned, so the
// callback cannot count on the caller having stored it yet.
std::optional<zv::Cursor> llenar_cajas_usuario(ui::cmb* lista, const QString& vacia, const std::function<void()>& elegir) {
    auto cajas = datos::Caja().cjas_x_cerrar_x_usuario(usuario_actual());
    if (!cajas) return std::nullopt;
    if (cajas->vacio()) {
        zv::mensajes().aviso(vacia);
        return std::nullopt;
    }
    for (int i = 0; i < cajas->num_filas(); ++i)
        lista->agregar(cajas->valor(i, "fondo").texto().trimmed(), cajas->valor(i, "id_control").texto().trimmed());
    lista->setCurrentIndex(-1);
    if (cajas->num_filas() == 1) {
        lista->setCurrentIndex(0);
        lista->setEnabled(false);
        if (elegir) elegir();
    }
    return cajas;
}

// One clock reading serves both date and time, so the pair cannot straddle midnight. `dia` and
// `hh_mm` are written unconditionally and must not be null.
void marcar_ahora(ui::txt* fecha, ui::txt* hora, QDate* dia, QString* hh_mm) {
    const QDateTime ahora = zv::ahora_estacion();
    *dia = ahora.date();
    *hh_mm = ahora.time().toString(QStringLiteral("HH:mm"));
    fecha->setText(dia->toString(QStringLiteral("dd/MM/yyyy")));
    hora->setText(*hh_mm);
}

QString usuario_actual() {
    const auto& c = zv::ctx();
    return c.ouser ? c.ouser->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

bool clave_aceptada(const QString& clave) {
    if (clave.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Ingrese su clave de acceso"));
        return false;
    }
    const auto& c = zv::ctx();
    const QString id = usuario_actual();
    const QString almacenada = c.ouser ? c.ouser->get(QStringLiteral("clave_usuario")).texto() : QString();
    // With nobody logged in the identifier is empty and the check is refused without calling
    // verificar_clave; the user sees the same message as for a wrong password.
    if (id.isEmpty() || !datos::Seguridad().verificar_clave(id, almacenada, clave)) {
        zv::mensajes().aviso(QStringLiteral("La clave de acceso / autorización del usaurio no esc correcta"));
        return false;
    }
    return true;
}

// --- txtimporte ---

txtimporte::txtimporte(QWidget* padre) : ui::txt(padre) {
    // Accepts a sign, up to six whole digits and two decimals, such as -123456.78, but no
    // thousands comma. Grouped text gets in only through setText, which the validator does not
    // filter.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?\\d{0,6}(\\.\\d{0,2})?$")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    set_lectura(true);
    set_valor(zv::Decimal(0));
}

zv::Decimal txtimporte::valor() const {
    // While masked or read-only the text is just a display, so the stored number is returned
    // instead of parsing it.
    if (oculto_ || isReadOnly()) return valor_;
    QString t = text();
    t.remove(u',');
    t = t.trimmed();
    // Half-typed entries that the validator lets through count as zero; "12." loses its point
    // below and reads as 12.00.
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(".") || t == QLatin1String("-.")) return zv::Decimal(0);
    if (t.endsWith(u'.')) t.chop(1);
    return zv::Decimal::desde_texto(t).value_or(zv::Decimal(0)).redondear(2);
}

void txtimporte::set_valor(const zv::Decimal& d) {
    valor_ = d.redondear(2);
    oculto_ = false;
    // Grouping is left out while the user is editing, since the commas would fail the validator.
    // Setting a value also lifts any mask.
    setText(hasFocus() && !isReadOnly() ? valor_.texto(2) : valor_.texto_miles(2));
}

void txtimporte::set_lectura(bool si) {
    if (!si) valor_ = valor();
    setReadOnly(si);
    setFocusPolicy(si ? Qt::NoFocus : Qt::StrongFocus);
}

void txtimporte::ocultar(const QString& mascara) {
    // The value must be captured before the flag is set and the text replaced; afterwards valor()
    // answers from valor_ alone.
    valor_ = valor();
    oculto_ = true;
    setText(mascara);
}

void txtimporte::focusInEvent(QFocusEvent* e) {
    // Strips the grouping before editing starts: "1,234.50" becomes "1234.50".
    if (!isReadOnly() && !oculto_) setText(valor().texto(2));
    ui::txt::focusInEvent(e);
}

void txtimporte::focusOutEvent(QFocusEvent* e) {
    // Reads the typed text back into valor_ and regroups it, so "7." ends up as 7.00.
    if (!isReadOnly() && !oculto_) set_valor(valor());
    ui::txt::focusOutEvent(e);
}

// --- cnt_dinero ---

const std::array<cnt_dinero::Pieza, 11>& cnt_dinero::piezas() {
    // `columna` does triple duty: suffix of the counter's object name, key for contador() and
    // field name in a_registro(). The order matters too, because the first five entries form the
    // left column and contadores_ shares the same index. Values are text so that 0.10 stays exact.
    static const std::array<Pieza, 11> p = {{{"b200s", "Billetes de S/.200.00", "200"},
                                             {"b100s", "Billetes de S/.100.00", "100"},
                                             {"b050s", "Billetes de S/.50.00", "50"},
                                             {"b020s", "Billetes de S/.20.00", "20"},
                                             {"b010s", "Billetes de S/.10.00", "10"},
                                             {"m005s", "Monedas de S/5.00", "5"},
                                             {"m002s", "Monedas de S/.2.00", "2"},
                                             {"m001s", "Monedas de S/.1.00", "1"},
                                             {"m050c", "Monedas de S/.0.50", "0.50"},
                                             {"m020c", "Monedas de S/.0.20", "0.20"},
                                             {"m010c", "Monedas de S/.0.10", "0.10"}}};
    return p;
}

cnt_dinero::cnt_dinero(QWidget* padre) : QWidget(padre) {
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    // Notes on the left, coins on the right.
    for (int i = 0; i < 11; ++i) {
        auto* c = new ui::cont(this);
        c->setObjectName(QStringLiteral("spn") + QString::fromLatin1(piezas()[static_cast<std::size_t>(i)].columna));
        // With every count at 999 the total is 388411.20, which still fits the six whole digits of
        // txtimporte.
        c->setRange(0, 999);
        c->setMinimumWidth(70);
        contadores_[static_cast<std::size_t>(i)] = c;
        // Index 7, the 1.00 coin, lands in row 2 with its label in column 2 and its counter in
        // column 3.
        const int fila = i < 5 ? i : i - 5;
        const int col = i < 5 ? 0 : 2;
        rejilla->addWidget(new QLabel(QString::fromUtf8(piezas()[static_cast<std::size_t>(i)].etiqueta), this), fila, col);
        rejilla->addWidget(c, fila, col + 1);
        connect(c, &QSpinBox::valueChanged, this, &cnt_dinero::cambio);
    }
}

ui::cont* cnt_dinero::contador(const QString& columna) const {
    for (std::size_t i = 0; i < 11; ++i)
        if (columna == QLatin1String(piezas()[i].columna)) return contadores_[i];
    return nullptr;
}

// Three 50.00 notes and four 0.20 coins give 150.80. The parsed value is dereferenced unchecked,
// so each `valor` in the table must be a readable decimal.
zv::Decimal cnt_dinero::total() const {
    zv::Decimal t = 0;
    for (std::size_t i = 0; i < 11; ++i)
        t += zv::Decimal(contadores_[i]->value()) * *zv::Decimal::desde_texto(QString::fromLatin1(piezas()[i].valor));
    return t.redondear(2);
}

void cnt_dinero::reiniciar() {
    for (ui::cont* c : contadores_) {
        // Signals are held back so that listeners get one cambio after all counts are zero, not
        // one per counter with a partial total.
        const QSignalBlocker b(c);
        c->setValue(0);
    }
    emit cambio();
}

void cnt_dinero::a_registro(zv::Registro& r) const {
    for (std::size_t i = 0; i < 11; ++i) r.set(QString::fromLatin1(piezas()[i].columna), contadores_[i]->value());
}

}  // namespace cashdesk
