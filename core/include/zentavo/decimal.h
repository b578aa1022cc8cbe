#pragma once
// Fixed-point decimal for money and quantities: exact sums, ten decimal places held,
// rounding half away from zero to the places asked. Never use double for money.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace zv {

class Decimal {
public:
    static constexpr int kEscala = 10;  // decimal places held

    constexpr Decimal() = default;
    Decimal(int entero);        // NOLINT: implicit from whole numbers is intended
    Decimal(long long entero);  // NOLINT

    // Parses "-1234.5", "18.0000000000", "  7 ", "1e3" is not accepted. Comma is not a separator.
    static std::optional<Decimal> desde_texto(const QString& texto);
    // The number a text begins with (optional sign, digits, point); 0 when it does not begin with one.
    static Decimal prefijo_numerico(const QString& texto);
    // Only for display or interfacing with APIs that need it; never for arithmetic on money.
    static Decimal desde_double(double valor, int decimales = 2);

    // Rounded half away from zero to `decimales` places (0..10).
    Decimal redondear(int decimales) const;
    // Rounded to a multiple of `paso` (e.g. 0.10), half away from zero.
    Decimal redondear_a(const Decimal& paso) const;
    Decimal truncar(int decimales) const;
    Decimal abs() const;
    Decimal entero() const;      // whole part, toward zero
    Decimal fraccion() const;    // this - entero()
    bool es_cero() const { return v_ == 0; }
    bool negativo() const { return v_ < 0; }

    // Text with exactly `decimales` places (rounded), point separator, no thousands separators.
    QString texto(int decimales) const;
    // Text without superfluous trailing zeros ("18", "2.5").
    QString texto() const;
    // "1,234.50" style for display: thousands with comma, two decimals (or `decimales`).
    QString texto_miles(int decimales = 2) const;
    double a_double() const;
    long long a_entero() const;  // whole part, toward zero

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o);
    Decimal& operator-=(const Decimal& o);
    Decimal& operator*=(const Decimal& o);  // exact product rounded half away from zero to 10 places
    Decimal& operator/=(const Decimal& o);  // quotient rounded half away from zero to 10 places; /0 gives 0
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }
    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return a.v_ <=> b.v_; }

    __int128 crudo() const { return v_; }
    static Decimal desde_crudo(__int128 v) { Decimal d; d.v_ = v; return d; }

private:
    __int128 v_ = 0;  // value times 10^kEscala
};

}  // namespace zv
