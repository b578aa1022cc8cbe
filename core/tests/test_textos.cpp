/*
 * Pins down the Spanish text helpers of Sistema and the free function texto_cp1252. Most tests
 * feed a table of inputs to a Sistema of their own, so they share no state and can run in any
 * order. Amounts in words come from two routines, numero_a_letra and numletras, whose spelling and
 * limits differ on purpose of the tables, so a change to one must not be carried into the other.
 * The scrambling tests work in pairs: round trips for freshly drawn keys, and fixed texts for the
 * stored format.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "test_valores_comun.h"
#include "zentavo/codigo_pagina.h"
#include "zentavo/sistema.h"

using procedimientos::Sistema;
using zv::Decimal;

namespace {

using zv::prueba_valores::d;

TEST(NumeroALetra, EjemplosYCasosLimite) {
    const Sistema s;
    const struct {
        // Amounts are kept as text so that a half such as 12.345 is stated exactly; a double could
        // only come near it and might round the other way.
        const char* monto;
        const char* letras;
    } casos[] = {
        {"1234.5", "MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100 SOLES"},
        {"21", "VENTIUN CON 00/100 SOLES"},
        {"100", "CIEN CON 00/100 SOLES"},
        {"101", "CIENTO UN CON 00/100 SOLES"},
        {"1000000", "UN MILLON CON 00/100 SOLES"},
        {"2500000", "DOS MILLONES QUINIENTOS MIL CON 00/100 SOLES"},
        {"100000", "CIEN MIL CON 00/100 SOLES"},
        {"0.75", "CON 75/100 SOLES"},
        {"1500", "MIL QUINIENTOS CON 00/100 SOLES"},
        {"1001000", "UN MILLON UN MIL CON 00/100 SOLES"},
        {"1100", "MIL CIENTO CON 00/100 SOLES"},
        {"100000000", "CIENTO MILLONES CON 00/100 SOLES"},
        {"200000", "DOSCIENTOS MIL CON 00/100 SOLES"},
        {"0", "CON 00/100 SOLES"},
        {"31", "TREINTA Y UN CON 00/100 SOLES"},
        {"1", "UN CON 00/100 SOLES"},
        {"10", "DIEZ CON 00/100 SOLES"},
        {"15", "QUINCE CON 00/100 SOLES"},
        {"16", "DIECISEIS CON 00/100 SOLES"},
        {"20", "VEINTE CON 00/100 SOLES"},
        {"29", "VENTINUEVE CON 00/100 SOLES"},
        {"90", "NOVENTA CON 00/100 SOLES"},
        {"99", "NOVENTA Y NUEVE CON 00/100 SOLES"},
        {"110", "CIENTO DIEZ CON 00/100 SOLES"},
        {"500", "QUINIENTOS CON 00/100 SOLES"},
        {"1000", "MIL CON 00/100 SOLES"},
        {"1100000", "UN MILLON CIENTO MIL CON 00/100 SOLES"},
        {"21000", "VENTIUN MIL CON 00/100 SOLES"},
        {"2000000", "DOS MILLONES CON 00/100 SOLES"},
        {"999999999.99", "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y "
                         "NUEVE CON 99/100 SOLES"},
        {"12.05", "DOCE CON 05/100 SOLES"},
        {"12.345", "DOCE CON 35/100 SOLES"},  // cents rounded half away from zero
        // Amounts the old routine left open:
        {"100500", "CIEN MIL QUINIENTOS CON 00/100 SOLES"},      // a hundred thousand and units
        {"100001.5", "CIEN MIL UN CON 50/100 SOLES"},
        {"0.999", "UN CON 00/100 SOLES"},                        // never 100/100
        {"99.995", "CIEN CON 00/100 SOLES"},
        {"1000000000", "MIL MILLONES CON 00/100 SOLES"},         // a thousand million and more
        {"21000000000", "VENTIUN MIL MILLONES CON 00/100 SOLES"},
        {"-15.5", "MENOS QUINCE CON 50/100 SOLES"},              // a negative amount says so
        {"-0.75", "MENOS CERO CON 75/100 SOLES"},
    };
    // fromLatin1 is enough while the expected words are plain ASCII; an accented word added to
    // this table would need fromUtf8.
    for (const auto& c : casos) EXPECT_EQ(s.numero_a_letra(d(c.monto)), QString::fromLatin1(c.letras)) << c.monto;
}

// With the second argument true, the cents and the currency are left out and the fraction is cut,
// not rounded: 12.99 gives DOCE. Zero therefore leaves an empty text.
TEST(NumeroALetra, SinCentimos) {
    const Sistema s;
    const struct {
        const char* monto;
        const char* letras;
    } casos[] = {{"12", "DOCE"}, {"0", ""}, {"12.99", "DOCE"}, {"100", "CIEN"}, {"24", "VENTICUATRO"},
                 {"1000000", "UN MILLON"}, {"-3", "MENOS TRES"}};
    for (const auto& c : casos) EXPECT_EQ(s.numero_a_letra(d(c.monto), true), QString::fromLatin1(c.letras)) << c.monto;
}

// The accepted range runs from 0 to 999999999, with any fraction dropped: 2021.7 is worded as
// 2021. The type of the Valor counts as well as its content, so the text "21" and an empty Valor
// get the same out-of-range sentence as -1.
TEST(Numletras, EnterosEnPalabras) {
    const Sistema s;
    const struct {
        zv::Valor valor;
        const char* letras;
    } casos[] = {
        {zv::Valor(0), "CERO"},
        {zv::Valor(d("0.99")), "CERO"},
        {zv::Valor(21), "VEINTE Y UNO"},
        {zv::Valor(1000000), "UNO MILLÓN"},
        {zv::Valor(-1), "Número fuera de rango"},
        {zv::Valor(d("1000000000")), "Número fuera de rango"},
        {zv::Valor("21"), "Número fuera de rango"},  // a text is not a number
        {zv::Valor(), "Número fuera de rango"},
        {zv::Valor(1), "UNO"},
        {zv::Valor(16), "DIECISÉIS"},
        {zv::Valor(30), "TREINTA"},
        {zv::Valor(100), "CIEN"},
        {zv::Valor(101), "CIENTO UNO"},
        {zv::Valor(1000), "MIL"},
        {zv::Valor(100100), "CIEN MIL CIEN"},
        {zv::Valor(d("2021.7")), "DOS MIL VEINTE Y UNO"},
        {zv::Valor(3000000), "TRES MILLONES"},
        {zv::Valor(999999999), "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS "
                               "NOVENTA Y NUEVE"},
    };
    // fromUtf8 matters here: read as Latin-1, each accented letter of MILLÓN or DIECISÉIS would
    // become two characters.
    for (const auto& c : casos) EXPECT_EQ(s.numletras(c.valor), QString::fromUtf8(c.letras)) << c.letras;
}

// Words are packed while the line still fits, the limit included. At width 12, "el arrendatario"
// needs 15, so "el" stands alone; "arrendatario" fills its line exactly; "se obliga a" takes 11
// and "pagar" would make it 17. Runs of blanks shrink to one, a word wider than the line is cut
// into pieces, and width 0 leaves the text on one line.
TEST(Justftexto, LineasNoMasAnchasQueLoPedido) {
    const Sistema s;
    const struct {
        const char* texto;
        int ancho;
        const char* esperado;
    } casos[] = {
        {"el arrendatario se obliga a pagar", 12, "el\narrendatario\nse obliga a\npagar"},
        {"  uno   dos  ", 20, "uno dos"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"", 10, ""},
        {"uno dos", 0, "uno dos"},
        {"uno dos tres", 7, "uno dos\ntres"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(s.justftexto(QString::fromLatin1(c.texto), c.ancho), QString::fromLatin1(c.esperado)) << c.texto;
    }
}

TEST(Nombres, DiasMesesPeriodosYFechaLarga) {
    const Sistema s;
    const struct {
        QDate fecha;
        const char* dia;
    } dias[] = {{QDate(2024, 3, 3), "DOMINGO  "}, {QDate(2024, 3, 4), "LUNES    "}, {QDate(2024, 3, 5), "MARTES   "},
                {QDate(2024, 3, 6), "MIÉRCOLES"}, {QDate(2024, 3, 7), "JUEVES   "}, {QDate(2024, 3, 8), "VIERNES  "},
                {QDate(2024, 3, 9), "SABADO   "}};
    for (const auto& c : dias) {
        const auto n = s.obtener_dia_semana(c.fecha);
        // ASSERT rather than EXPECT: the next lines dereference the optional, which must not be
        // empty.
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(*n, QString::fromUtf8(c.dia));
        // Names are padded to the length of MIÉRCOLES. The size counts UTF-16 units, so É is one
        // here though it takes two bytes in UTF-8.
        EXPECT_EQ(n->size(), 9);
    }
    EXPECT_FALSE(s.obtener_dia_semana(zv::fecha_vacia()).has_value());
    EXPECT_FALSE(s.obtener_dia_semana(QDate()).has_value());

    // A period must be yyyymm once outer blanks are trimmed, with a month from 01 to 12. Six
    // characters are not enough: 2024-1 and 20240A have that length and are refused.
    const struct {
        const char* periodo;
        const char* nombre;  // nullptr: false
    } periodos[] = {{"202401", "ENERO - 2024"}, {"202109", "SEPTIEMBRE - 2021"}, {"202412", "DICIEMBRE - 2024"},
                    {" 202405 ", "MAYO - 2024"}, {"202413", nullptr},           {"202400", nullptr},
                    {"", nullptr},               {"2024", nullptr},             {"20240A", nullptr},
                    {"2024-1", nullptr}};
    for (const auto& c : periodos) {
        const auto n = s.obtener_nombre_periodo(QString::fromLatin1(c.periodo));
        if (c.nombre) {
            EXPECT_EQ(n.value_or(QStringLiteral("<false>")), QString::fromLatin1(c.nombre)) << c.periodo;
        } else {
            EXPECT_FALSE(n.has_value()) << c.periodo;
        }
    }
    EXPECT_EQ(s.obtener_nombre_periodo_x_fecha(QDate(2026, 7, 27)).value_or(QString()), "JULIO - 2026");
    EXPECT_FALSE(s.obtener_nombre_periodo_x_fecha(zv::fecha_vacia()).has_value());

    EXPECT_EQ(s.fecha_larga(QDate(2024, 3, 5)), "05 de marzo del 2024");
    EXPECT_EQ(s.fecha_larga(QDate(2025, 12, 1)), "01 de diciembre del 2025");
    EXPECT_EQ(s.fecha_larga(QDate(2021, 9, 30)), "30 de septiembre del 2021");
    EXPECT_EQ(s.fecha_larga(zv::fecha_vacia()), "");

    const char* meses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                           "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // Months count from 1 and the array from 0, so December is meses[11].
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(s.nombre_mes(m), QString::fromLatin1(meses[m - 1]));
    EXPECT_EQ(s.nombre_mes(0), "");
    EXPECT_EQ(s.nombre_mes(13), "");

    EXPECT_EQ(s.fecha_a_texto(QDate(2026, 7, 27)), "20260727");
    // A null date still gives eight digits here, while fecha_larga answers an empty date with an
    // empty text.
    EXPECT_EQ(s.fecha_a_texto(QDate()), "19000101");
}

TEST(Encriptar, FormaDelTextoCifrado) {
    const Sistema s;
    QSet<QChar> simbolos;
    for (int vez = 0; vez < 50; ++vez) {
        const QString c = s.encriptar(QStringLiteral("Clave#2024"));
        // Four symbols for each of the ten characters, plus one more for the whole text: 41.
        ASSERT_EQ(c.size(), 4 * 10 + 1);
        for (QChar ch : c) {
            EXPECT_FALSE(ch.isDigit() || ch.isSpace() || !ch.isPrint()) << c.toStdString();
            simbolos.insert(ch);
        }
    }
    // The set gathers symbols over all fifty runs, so the limit covers the whole alphabet in use
    // and not just one result.
    EXPECT_LE(simbolos.size(), 10);
    EXPECT_EQ(s.encriptar(QStringLiteral("x")).size(), 5);
    EXPECT_EQ(s.encriptar(QString()).size(), 1);
    // Outer blanks are trimmed before scrambling, so a blank text has the same length as an empty
    // one.
    EXPECT_EQ(s.encriptar(QStringLiteral("   ")).size(), 1);
    EXPECT_EQ(s.desencriptar(s.encriptar(QString())), "");
    EXPECT_EQ(s.desencriptar(QString()), "");
}

TEST(Encriptar, IdaYVuelta) {
    const Sistema s;
    const char* textos[] = {"root", "  con blancos  ", "Contraseña", "ÁÉÍÓÚáéíóúÑñÜü", "localhost;puerto=3306",
                            "a|b}c'd\"e", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ", "ÿ¡¿°ª"};
    for (const char* t : textos) {
        const QString claro = QString::fromUtf8(t);
        // Drawn keys vary, so every form is tried a few times.
        for (int vez = 0; vez < 20; ++vez) {
            const QString c = s.encriptar(claro);
            ASSERT_FALSE(c.isEmpty()) << t;
            EXPECT_EQ(s.desencriptar(c), claro.trimmed()) << t;
            // Blanks of a padded stored field and stray characters are skipped.
            EXPECT_EQ(s.desencriptar(c + QStringLiteral("     ")), claro.trimmed()) << t;
            // The cut after five symbols always falls inside the text: the shortest one, root,
            // scrambles to 4 * 4 + 1 = 17.
            EXPECT_EQ(s.desencriptar(u' ' + c.left(5) + QStringLiteral("\t") + c.mid(5)), claro.trimmed()) << t;
        }
    }
    // Every character that Windows-1252 shares with Latin-1 comes back (the rest are above).
    QString todos;
    for (int b = 33; b < 256; ++b) {
        if (b < 0x7F || b >= 0xA0) todos += QChar(b);
    }
    for (int vez = 0; vez < 9; ++vez) {
        const QString c = s.encriptar(todos);
        EXPECT_EQ(s.desencriptar(c), todos);
    }
}

// Round trips would still pass if both directions changed together; only fixed scrambled texts
// show that stored values remain readable.
TEST(Encriptar, TablaDeSimbolosFija) {
    // Stored connection lists and parameters were scrambled with this table: it must not change.
    const Sistema s;
    EXPECT_EQ(s.desencriptar(QStringLiteral("WKQZK")), "A");        // key 2, 65 * 2 = 0130
    EXPECT_EQ(s.desencriptar(QStringLiteral("RWQHRQKRM")), QString::fromUtf8("ñz"));  // key 9: 241, 122
}

// A refused text gives an empty result, which differs from the single symbol an empty input gives.
// In the other direction, an empty result can mean either an unreadable text or a scrambled empty
// one.
TEST(Encriptar, FueraDelCodigoDePagina) {
    const Sistema s;
    // Characters Windows-1252 cannot hold are refused, not changed into others.
    EXPECT_EQ(s.encriptar(QStringLiteral("clave✓")), "");
    EXPECT_EQ(s.encriptar(QString::fromUtf8("Ω")), "");
    // Something that is no scrambled text of ours unscrambles to nothing rather than to noise.
    EXPECT_EQ(s.desencriptar(QStringLiteral("KQQQQ")), "");  // key 0
    EXPECT_EQ(s.desencriptar(QStringLiteral("QRRRR")), "");  // 9999 / 1 is no character
    EXPECT_EQ(s.desencriptar(QStringLiteral("hola")), "");
}

TEST(Encriptar, NombreDeCursorDelSistema) {
    const Sistema s;
    const QString a = s.generar_nombre_cursor(), b = s.generar_nombre_cursor();
    // The prefix takes four of the thirteen characters; the other nine must make two consecutive
    // names differ.
    EXPECT_TRUE(a.startsWith(QStringLiteral("NCD_")));
    EXPECT_EQ(a.size(), 13);
    EXPECT_NE(a, b);
}

}  // namespace

// Unlike encriptar, this conversion replaces what the code page lacks with a question mark. The
// character beyond the basic plane occupies two QChars yet must yield a single one.
TEST(TextoCp1252, CadaCaracterUnByte) {
    // Some literals are split because a hex escape takes in every hex digit after it: unsplit, the
    // A of AND would join \xD1.
    const std::vector<std::pair<QString, QByteArray>> casos{
        {QStringLiteral("ÑANDÚ é"), QByteArray("\xD1" "AND\xDA \xE9")},
        {QStringLiteral("€ – “x”"), QByteArray("\x80 \x96 \x93x\x94")},
        {QStringLiteral("Ł"), QByteArray("?")},
        {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), QByteArray("a?b")},  // one character beyond the basic plane
        {QString(), QByteArray()},
    };
    for (const auto& [texto, bytes] : casos) EXPECT_EQ(procedimientos::texto_cp1252(texto), bytes) << texto.toStdString();
}
