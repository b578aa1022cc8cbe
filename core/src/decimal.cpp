/*
 * Implements decimal numbers with ten fixed places, held as one 128-bit integer equal to the value
 * times 10^10. Addition and subtraction therefore work directly on the integers, while
 * multiplication and division have to correct the scale. Those two and the rounding methods work
 * on magnitudes and put the sign back at the end, so halves go away from zero on both sides. Text
 * is the way in and out, also for doubles, and shares a single number reader.
 */
#include "zentavo/decimal.h"

#include <algorithm>

namespace zv {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// The value 1.5 is held as 15000000000.
constexpr i128 kUno = 10000000000LL;  // 10^kEscala
// Beyond this many whole digits the held value would not fit.
constexpr int kMaxDigitosEnteros = 27;

i128 potencia10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The lowest 128-bit value has no positive counterpart, so one is added before negating and given
// back afterwards as unsigned: -5 becomes 4 and then 5.
u128 absoluto(i128 v) { return v < 0 ? static_cast<u128>(-(v + 1)) + 1 : static_cast<u128>(v); }

QString digitos(u128 v) {
    // The loop below writes nothing for zero, hence the separate case.
    if (v == 0) return QStringLiteral("0");
    char buf[48];
    int n = 0;
    while (v > 0) {
        buf[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    std::reverse(buf, buf + n);
    return QString::fromLatin1(buf, n);
}

// q rounded half away from zero, given the remainder r of a division by d (all magnitudes).
u128 redondear_cociente(u128 q, u128 r, u128 d) { return (r >= d - r) ? q + 1 : q; }

// Reads [sign] digits [. digits] from s starting at pos; the held value rounded to ten places.
// Returns the position after the number, or -1 when no digit was read or it does not fit.
int leer_numero(const QString& s, int pos, i128* salida) {
    const int n = static_cast<int>(s.size());
    bool neg = false;
    if (pos < n && (s[pos] == u'-' || s[pos] == u'+')) {
        neg = s[pos] == u'-';
        ++pos;
    }
    u128 entero = 0;
    int dig_ent = 0;
    bool hubo_entero = false;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves the ASCII ones, for
    // which subtracting '0' gives 0 to 9.
    while (pos < n && s[pos].isDigit() && s[pos].unicode() < 128) {
        hubo_entero = true;
        // Leading zeros do not use up the limit: "000123" counts as three digits.
        if (dig_ent > 0 || s[pos] != u'0') ++dig_ent;
        if (dig_ent > kMaxDigitosEnteros) return -1;
        entero = entero * 10 + static_cast<unsigned>(s[pos].unicode() - '0');
        ++pos;
    }
    u128 frac = 0;
    int dig_frac = 0;
    bool redondea = false;
    bool hubo_frac = false;
    if (pos < n && s[pos] == u'.') {
        int p = pos + 1;
        while (p < n && s[p].isDigit() && s[p].unicode() < 128) {
            const int d = s[p].unicode() - '0';
            // Ten places are kept, the eleventh decides the rounding and later ones are read but
            // have no effect. "0.12345678905" gives 1234567890 plus one.
            if (dig_frac < Decimal::kEscala) {
                frac = frac * 10 + static_cast<unsigned>(d);
                ++dig_frac;
            } else if (dig_frac == Decimal::kEscala) {
                redondea = d >= 5;
                ++dig_frac;
            }
            hubo_frac = true;
            ++p;
        }
        // "5." is read whole and ".5" is accepted, but a lone point is no number.
        if (hubo_frac || hubo_entero) pos = p;
    }
    if (!hubo_entero && !hubo_frac) return -1;
    // Missing places are filled up to ten: ".5" becomes 5000000000.
    for (int i = std::min(dig_frac, Decimal::kEscala); i < Decimal::kEscala; ++i) frac *= 10;
    // The rounding unit may carry into the whole part: eleven nines after the point give exactly
    // 1.
    u128 crudo = entero * static_cast<u128>(kUno) + frac + (redondea ? 1 : 0);
    *salida = neg ? -static_cast<i128>(crudo) : static_cast<i128>(crudo);
    return pos;
}

}  // namespace

Decimal::Decimal(int entero) : v_(static_cast<i128>(entero) * kUno) {}
Decimal::Decimal(long long entero) : v_(static_cast<i128>(entero) * kUno) {}

std::optional<Decimal> Decimal::desde_texto(const QString& texto) {
    const QString s = texto.trimmed();
    i128 v = 0;
    // The number must reach the end of the trimmed text: "12a" stops at 2 of 3 and is refused, and
    // empty text gives -1 against a size of 0.
    if (leer_numero(s, 0, &v) != static_cast<int>(s.size())) return std::nullopt;
    return desde_crudo(v);
}

// Takes what can be read at the start and ignores the rest: "12.5 kg" gives 12.5, and text with no
// leading number gives zero.
Decimal Decimal::prefijo_numerico(const QString& texto) {
    int inicio = 0;
    while (inicio < texto.size() && texto[inicio].isSpace()) ++inicio;
    i128 v = 0;
    if (leer_numero(texto, inicio, &v) < 0) return Decimal();
    return desde_crudo(v);
}

Decimal Decimal::desde_double(double valor, int decimales) {
    decimales = std::clamp(decimales, 0, kEscala);
    // A value whose text is not a number, such as NaN, or which has too many whole digits becomes
    // zero.
    return desde_texto(QString::number(valor, 'f', decimales)).value_or(Decimal());
}

Decimal Decimal::redondear(int decimales) const {
    decimales = std::clamp(decimales, 0, kEscala);
    const u128 paso = static_cast<u128>(potencia10(kEscala - decimales));
    const u128 a = absoluto(v_);
    // For 2.345 to two places the step is 10^8: the quotient is 234 and the remainder exactly half
    // a step, so it goes to 235, that is 2.35; -2.345 gives -2.35.
    const u128 r = redondear_cociente(a / paso, a % paso, paso) * paso;
    return desde_crudo(v_ < 0 ? -static_cast<i128>(r) : static_cast<i128>(r));
}

// Rounds to the nearest multiple of the step: 7.37 with 0.05 is 147.4 steps, so 7.35. The step's
// sign does not matter, and a zero step returns the value unchanged.
Decimal Decimal::redondear_a(const Decimal& paso) const {
    if (paso.v_ == 0) return *this;
    const u128 p = absoluto(paso.v_);
    const u128 a = absoluto(v_);
    const u128 r = redondear_cociente(a / p, a % p, p) * p;
    return desde_crudo(v_ < 0 ? -static_cast<i128>(r) : static_cast<i128>(r));
}

Decimal Decimal::truncar(int decimales) const {
    decimales = std::clamp(decimales, 0, kEscala);
    const i128 paso = potencia10(kEscala - decimales);
    // Integer division drops towards zero, so -2.349 to two places is -2.34.
    return desde_crudo(v_ / paso * paso);
}

Decimal Decimal::abs() const { return desde_crudo(v_ < 0 ? -v_ : v_); }
// Whole part and fraction both carry the number's sign: -2.5 splits into -2 and -0.5, which add up
// to it again.
Decimal Decimal::entero() const { return desde_crudo(v_ / kUno * kUno); }
Decimal Decimal::fraccion() const { return desde_crudo(v_ % kUno); }

QString Decimal::texto(int decimales) const {
    decimales = std::clamp(decimales, 0, kEscala);
    const Decimal r = redondear(decimales);
    const u128 a = absoluto(r.v_);
    QString s = digitos(a / static_cast<u128>(kUno));
    if (decimales > 0) {
        // Zeros lost on the left are restored before cutting: for 0.05 the fraction prints as nine
        // digits and needs a tenth in front to read "05".
        QString f = digitos(a % static_cast<u128>(kUno)).rightJustified(kEscala, u'0');
        s += u'.';
        s += f.left(decimales);
    }
    // The sign comes from the rounded value, so -0.001 with two places prints "0.00" without a
    // minus.
    if (r.v_ < 0) s.prepend(u'-');
    return s;
}

QString Decimal::texto() const {
    QString s = texto(kEscala);
    while (s.endsWith(u'0')) s.chop(1);
    // The point has stopped the removal of zeros, so 100 keeps its own and loses just the point.
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

QString Decimal::texto_miles(int decimales) const {
    QString s = texto(decimales);
    const bool neg = s.startsWith(u'-');
    if (neg) s.remove(0, 1);
    int punto = static_cast<int>(s.indexOf(u'.'));
    if (punto < 0) punto = static_cast<int>(s.size());
    // Going from right to left keeps the remaining positions valid: "1234567.50" gets commas at 4
    // and then 1. The sign was taken off so that no comma can land right behind it.
    for (int i = punto - 3; i > 0; i -= 3) s.insert(i, u',');
    if (neg) s.prepend(u'-');
    return s;
}

double Decimal::a_double() const { return texto(kEscala).toDouble(); }
long long Decimal::a_entero() const { return static_cast<long long>(v_ / kUno); }

Decimal Decimal::operator-() const { return desde_crudo(-v_); }

Decimal& Decimal::operator+=(const Decimal& o) {
    v_ += o.v_;
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& o) {
    v_ -= o.v_;
    return *this;
}

Decimal& Decimal::operator*=(const Decimal& o) {
    // (a1*U + a0)(b1*U + b0)/U = a1*b1*U + a1*b0 + a0*b1 + a0*b0/U: only the last term has a
    // fraction, and no partial product leaves 128 bits unless the result itself does.
    const bool neg = (v_ < 0) != (o.v_ < 0);
    const u128 u = static_cast<u128>(kUno);
    const u128 a = absoluto(v_), b = absoluto(o.v_);
    const u128 a1 = a / u, a0 = a % u, b1 = b / u, b0 = b % u;
    const u128 bajo = a0 * b0;
    // For 1.5 * 2.5 the terms are 2, 0.5, 1 and 0.25, adding up to 3.75.
    const u128 r = a1 * b1 * u + a1 * b0 + a0 * b1 + redondear_cociente(bajo / u, bajo % u, u);
    v_ = neg ? -static_cast<i128>(r) : static_cast<i128>(r);
    return *this;
}

Decimal& Decimal::operator/=(const Decimal& o) {
    // Dividing by zero gives zero instead of stopping the program.
    if (o.v_ == 0) {
        v_ = 0;
        return *this;
    }
    // Long division, one decimal place at a time, so that a*10^10 never has to be formed.
    const bool neg = (v_ < 0) != (o.v_ < 0);
    const u128 a = absoluto(v_), b = absoluto(o.v_);
    u128 q = a / b, r = a % b;
    // Each turn brings down one more place: 2 / 3 yields ten sixes and leaves a remainder of two
    // thirds of the divisor, which the final rounding turns into 0.6666666667.
    for (int i = 0; i < kEscala; ++i) {
        r *= 10;
        q = q * 10 + r / b;
        r %= b;
    }
    q = redondear_cociente(q, r, b);
    v_ = neg ? -static_cast<i128>(q) : static_cast<i128>(q);
    return *this;
}

}  // namespace zv
