/*
 * Pins down a decimal type that keeps ten places: reading text, rounding, arithmetic, splitting
 * out a tax and display. Operands are mostly written as text and read by d(), so they do not pass
 * through double except where that conversion is itself under test. The tests are largely tables
 * of input and expected result. Halves round away from zero, in rounding and in products too fine
 * for the tenth place.
 */
#include <gtest/gtest.h>

#include "test_valores_comun.h"
#include "zentavo/decimal.h"

using zv::Decimal;

namespace {

using zv::prueba_valores::d;

TEST(Decimal, FormaDeTextoConDiezDecimales) {
    // Digits past the tenth are rounded while reading, not refused. A zero result carries no minus
    // sign.
    const struct {
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {"18", "18.0000000000"},
        {"-2.5", "-2.5000000000"},
        {"0", "0.0000000000"},
        {"-0", "0.0000000000"},
        {"1234.5", "1234.5000000000"},
        {"0.0000000001", "0.0000000001"},
        {"999999999999.9999999999", "999999999999.9999999999"},
        {"-0.00000000005", "-0.0000000001"},  // eleventh place rounds half away from zero
        {"0.00000000004", "0.0000000000"},
    };
    for (const auto& c : casos) EXPECT_EQ(d(c.entrada).texto(10), QString::fromLatin1(c.esperado)) << c.entrada;
}

TEST(Decimal, LecturaDeTexto) {
    // Outer blanks, a plus sign, leading zeros and a missing digit on one side of the point are
    // accepted. Exponents, commas, inner blanks and a sign or point alone are refused; for those
    // the result is empty and valor is not looked at.
    const struct {
        const char* texto;
        bool valido;
        const char* valor;
    } casos[] = {
        {"-1234.5", true, "-1234.5"}, {"18.0000000000", true, "18"}, {"  7 ", true, "7"},
        {"+3", true, "3"},            {".5", true, "0.5"},           {"5.", true, "5"},
        {"007.50", true, "7.5"},      {"1e3", false, ""},           {"1,5", false, ""},
        {"", false, ""},              {"-", false, ""},             {".", false, ""},
        {"12a", false, ""},           {"1 2", false, ""},           {"--1", false, ""},
        {"1234567890123456789012345678", false, ""},  // 28 whole digits do not fit
        {"١٢", false, ""},  // only ASCII digits
    };
    for (const auto& c : casos) {
        const auto r = Decimal::desde_texto(QString::fromUtf8(c.texto));
        // ASSERT leaves the test here on a mismatch, so r is not dereferenced below while empty.
        ASSERT_EQ(r.has_value(), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_EQ(r->texto(), QString::fromLatin1(c.valor)) << c.texto;
        }
    }
}

TEST(Decimal, PrefijoNumerico) {
    // Takes the number the text starts with and ignores what follows; with no number there, the
    // result is 0. Thus "1,5" gives 1 here, though desde_texto refuses it, and "7.25.3" stops at
    // the second point.
    const struct {
        const char* texto;
        const char* valor;
    } casos[] = {{"18", "18"},      {"18.0000000000", "18"}, {"12.5%", "12.5"}, {"  -3abc", "-3"},
                 {"abc", "0"},      {"", "0"},               {"-", "0"},        {"1,5", "1"},
                 {"7.25.3", "7.25"}};
    for (const auto& c : casos) {
        EXPECT_EQ(Decimal::prefijo_numerico(QString::fromLatin1(c.texto)).texto(), QString::fromLatin1(c.valor))
            << c.texto;
    }
}

TEST(Decimal, RedondeoMitadLejosDeCero) {
    // 99.995 shows the carry running into the whole part. Asking for 12 decimals yields ten, the
    // most the type keeps.
    const struct {
        const char* valor;
        int decimales;
        const char* esperado;
    } casos[] = {
        {"2.345", 2, "2.35"},   {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"}, {"0.5", 0, "1"},        {"-0.5", 0, "-1"},    {"1.4999", 0, "1"},
        {"2.5", 0, "3"},        {"99.995", 2, "100.00"}, {"7", 2, "7.00"},    {"1.23", 12, "1.2300000000"},
        {"-0.001", 2, "0.00"},  // never "-0.00"
    };
    for (const auto& c : casos) {
        EXPECT_EQ(d(c.valor).texto(c.decimales), QString::fromLatin1(c.esperado)) << c.valor << " a " << c.decimales;
    }
}

TEST(Decimal, RedondeoAPasoYTruncado) {
    // Rounds to the nearest multiple of the step: 12.35 is 123.5 steps of 0.10, which goes to 124,
    // or 12.40. With a step of 0.50, 12.34 is 24.68 steps, which goes to 25, or 12.50.
    const Decimal paso = d("0.10");
    EXPECT_EQ(d("12.34").redondear_a(paso), d("12.30"));
    EXPECT_EQ(d("12.35").redondear_a(paso), d("12.40"));
    EXPECT_EQ(d("-12.35").redondear_a(paso), d("-12.40"));
    EXPECT_EQ(d("0.04").redondear_a(paso), Decimal());
    EXPECT_EQ(d("12.34").redondear_a(d("0.50")), d("12.50"));
    EXPECT_EQ(d("12.34").redondear_a(Decimal()), d("12.34"));  // no step: unchanged
    EXPECT_EQ(d("2.999").truncar(2), d("2.99"));
    EXPECT_EQ(d("-2.999").truncar(2), d("-2.99"));
    // Whole part and fraction both keep the sign, so -7 and -0.75 add up to the original. Cutting
    // goes towards zero, not down to -8.
    EXPECT_EQ(d("-7.75").entero(), Decimal(-7));
    EXPECT_EQ(d("-7.75").fraccion(), d("-0.75"));
    EXPECT_EQ(d("-7.75").a_entero(), -7);
    EXPECT_EQ(d("-7.75").abs(), d("7.75"));
}

TEST(Decimal, AritmeticaExacta) {
    // Ten times 0.10 is exactly 1, which double arithmetic does not give.
    Decimal suma;
    for (int i = 0; i < 10; ++i) suma += d("0.10");
    EXPECT_EQ(suma, Decimal(1));

    EXPECT_EQ(d("1.5") * d("-2.25"), d("-3.375"));
    // The exact product is one unit of the tenth place; the next two are half a unit.
    EXPECT_EQ(d("0.00001") * d("0.00001"), d("0.0000000001"));
    EXPECT_EQ(d("0.00001") * d("0.000005"), d("0.0000000001"));  // 5e-11 rounds away from zero
    EXPECT_EQ(d("-0.00001") * d("0.000005"), d("-0.0000000001"));
    EXPECT_EQ(d("123456789.12") * d("1000000"), d("123456789120000"));
    EXPECT_EQ(Decimal(10) / Decimal(4), d("2.5"));
    EXPECT_EQ(Decimal(2) / Decimal(3), d("0.6666666667"));
    EXPECT_EQ(Decimal(-2) / Decimal(3), d("-0.6666666667"));
    EXPECT_EQ(Decimal(5) / Decimal(), Decimal());  // division by zero gives 0
    // Counted in units of the tenth place this quotient is 1e28, far more than 64 bits can hold.
    EXPECT_EQ(d("1000000000000000") / d("0.001"), d("1000000000000000000"));
    EXPECT_LT(d("-0.01"), Decimal());
    EXPECT_GT(d("0.0000000001"), Decimal());
}

TEST(Decimal, DesgloseDeImpuesto) {
    // Amount with tax 118.00 at 18%: base 100.00, tax 18.00, and the parts add up to the whole.
    const struct {
        const char* total;
        const char* base;
        const char* igv;
    } casos[] = {{"118.00", "100.00", "18.00"}, {"10.00", "8.47", "1.53"}, {"0.01", "0.01", "0.00"},
                 {"59.99", "50.84", "9.15"},   {"1.18", "1.00", "0.18"}};
    const Decimal factor = d("1.18");
    for (const auto& c : casos) {
        const Decimal total = d(c.total);
        // Only the base is rounded; the tax is whatever remains, so the two cannot miss the total
        // by a cent. For 10.00, 10 / 1.18 = 8.4745..., the base is 8.47 and the tax 1.53.
        const Decimal base = (total / factor).redondear(2);
        const Decimal igv = total - base;
        EXPECT_EQ(base, d(c.base)) << c.total;
        EXPECT_EQ(igv, d(c.igv)) << c.total;
    }
}

TEST(Decimal, TextosParaMostrar) {
    EXPECT_EQ(d("1234567.5").texto_miles(), "1,234,567.50");
    EXPECT_EQ(d("-1234.5").texto_miles(), "-1,234.50");
    // Rounding comes before the thousands separator is placed, or the carry to 1,000 would lack
    // its comma.
    EXPECT_EQ(d("999.999").texto_miles(), "1,000.00");
    EXPECT_EQ(d("12").texto_miles(0), "12");
    EXPECT_EQ(d("2.50").texto(), "2.5");
    EXPECT_EQ(d("-18.000").texto(), "-18");
    EXPECT_EQ(Decimal().texto(), "0");
    // In binary 0.1 + 0.2 is slightly above 0.3 and 2.675 slightly below its written value;
    // rounding to a few decimals removes both errors.
    EXPECT_EQ(Decimal::desde_double(0.1 + 0.2), d("0.30"));
    EXPECT_EQ(Decimal::desde_double(2.675, 3), d("2.675"));
    EXPECT_DOUBLE_EQ(d("-2.5").a_double(), -2.5);
}

}  // namespace
