// The parking document text: its exact form, the two IGV options and what it refuses.
#include <gtest/gtest.h>

#include "parking/texto_cochera.h"

namespace {

using parking::ComprobanteCochera;
using parking::ItemCochera;
using zv::Decimal;

// The parse result is dereferenced unchecked, so each literal passed here must be a valid decimal.
Decimal d(const char* s) { return *Decimal::desde_texto(QString::fromLatin1(s)); }

// Valid base document that the tests copy and alter. Type 001 appears twice with a 003 between
// them, so grouping by type can't rely on equal types being adjacent; the items add up to 59.00.
ComprobanteCochera transportes() {
    ComprobanteCochera c;
    // This value carries its own bar and so fills two header fields; without the bar the document
    // is refused.
    c.fondo = QStringLiteral("CT00000031|F03");
    c.id_doctrib = QStringLiteral("004");
    c.id_serie = QStringLiteral("S05");
    c.fec_emision = QDate(2026, 6, 10);
    c.numruc = QStringLiteral("20601234567");
    c.razsocial = QStringLiteral("TRANSPORTES ANDINOS SAC");
    c.opcion = 1;
    c.id_usuario = QStringLiteral("US002");
    c.items = {{QStringLiteral("C000000011"), QStringLiteral("001"), QStringLiteral("AUTO"), d("20.00")},
               {QStringLiteral("C000000012"), QStringLiteral("003"), QStringLiteral("MOTO"), d("19.00")},
               {QStringLiteral("C000000013"), QStringLiteral("001"), QStringLiteral("AUTO"), d("20.00")}};
    return c;
}

TEST(TextoCochera, CabeceraTiposYLineasCadaUnaConSuCr) {
    const auto t = parking::texto_comprobante_cochera(transportes(), Decimal(18));
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, QStringLiteral("C|CT00000031|F03|004|S05|2026-06-10|||20601234567|TRANSPORTES ANDINOS SAC|50.00|9.00|59.00|1|US002\r"
                                 "D|002|001|40.00\rD|001|003|19.00\r"
                                 "I|C000000011\rI|C000000012\rI|C000000013\r"));
    EXPECT_FALSE(t->contains(u'\n'));
}

TEST(TextoCochera, LaSegundaOpcionSumaElImpuestoYElUsuarioVaComoEsta) {
    ComprobanteCochera c = transportes();
    c.opcion = 2;
    c.id_usuario = QStringLiteral("US002  ");
    const auto t = parking::texto_comprobante_cochera(c, Decimal(18));
    ASSERT_TRUE(t);
    // Option 2 adds the tax on top: 59.00 x 0.18 = 10.62, total 69.62. The two trailing spaces of
    // the user must survive before the carriage return.
    EXPECT_TRUE(t->startsWith(QStringLiteral("C|CT00000031|F03|004|S05|2026-06-10|||20601234567|TRANSPORTES ANDINOS SAC|"
                                             "59.00|10.62|69.62|2|US002  \rD|002|001|40.00\r")))
        << t->toStdString();
}

TEST(TextoCochera, ElRepartoDeLasDosOpciones) {
    struct Caso {
        const char* suma;
        int opcion;
        const char* esperado;
    };
    // With option 1, 100.00 / 1.18 rounds to 84.75 and the tax is the remaining 15.25, so both
    // parts still add up to the total. With option 2, 7.77 x 0.18 = 1.3986 rounds to 1.40.
    for (const Caso& k : {Caso{"100.00", 1, "84.75/15.25/100.00"}, Caso{"100.00", 2, "100.00/18.00/118.00"},
                          Caso{"0.00", 1, "0.00/0.00/0.00"}, Caso{"7.77", 2, "7.77/1.40/9.17"}}) {
        const auto m = parking::montos_cochera(d(k.suma), Decimal(18), k.opcion);
        EXPECT_EQ(m.subtotal.texto(2) + u'/' + m.impuesto.texto(2) + u'/' + m.total.texto(2), QString::fromLatin1(k.esperado))
            << k.suma << " " << k.opcion;
    }
}

TEST(TextoCochera, RechazaLoQueRompeElTextoONoCabe) {
    struct Caso {
        const char* nombre;
        std::function<void(ComprobanteCochera&)> cambio;
    };
    // Each case spoils one aspect of a valid document, so a refusal can be traced to that change.
    const Caso casos[] = {
        {"barra en el nombre", [](ComprobanteCochera& c) { c.razsocial = QStringLiteral("ANDINOS | SAC"); }},
        {"retorno en el nombre", [](ComprobanteCochera& c) { c.razsocial = QStringLiteral("ANDINOS\rSAC"); }},
        {"salto en el DNI", [](ComprobanteCochera& c) { c.numdni = QStringLiteral("4\n5"); }},
        {"barra en el usuario", [](ComprobanteCochera& c) { c.id_usuario = QStringLiteral("US|2"); }},
        {"barra en una línea", [](ComprobanteCochera& c) { c.items[0].id_regitro = QStringLiteral("C|1"); }},
        {"sin items", [](ComprobanteCochera& c) { c.items.clear(); }},
        {"fondo sin caja", [](ComprobanteCochera& c) { c.fondo = QStringLiteral("F03"); }},
        {"monto de un tipo", [](ComprobanteCochera& c) { c.items[1].importe = d("10000000.00"); }},
        {"total con impuesto",
         [](ComprobanteCochera& c) {
             // The amounts add up to 9000040.00, but the 18% on top takes the total to
             // 10620047.20, so the check has to cover the computed total as well as the type
             // amounts.
             c.opcion = 2;
             c.items[1].importe = d("9000000.00");
         }},
        {"monto negativo", [](ComprobanteCochera& c) { c.items[1].importe = d("-1.00"); }},
        {"mil de un tipo",
         [](ComprobanteCochera& c) {
             // The base already has two items of type 001, so 998 more make 1000, one beyond three
             // digits.
             for (int i = 0; i < 998; ++i)
                 c.items.push_back({QStringLiteral("X%1").arg(i), QStringLiteral("001"), QStringLiteral("AUTO"), d("1.00")});
         }},
    };
    for (const Caso& k : casos) {
        ComprobanteCochera c = transportes();
        k.cambio(c);
        // A refusal must also fill in the reason; callers that don't need it can leave the pointer
        // out, as the other tests do.
        QString motivo;
        EXPECT_FALSE(parking::texto_comprobante_cochera(c, Decimal(18), &motivo)) << k.nombre;
        EXPECT_FALSE(motivo.isEmpty()) << k.nombre;
    }
    // 999 of one type still fit: the count is three digits.
    ComprobanteCochera c = transportes();
    // Two base items plus 997 make 999, and their amount is 40.00 + 997.00 = 1037.00.
    for (int i = 0; i < 997; ++i)
        c.items.push_back({QStringLiteral("X%1").arg(i), QStringLiteral("001"), QStringLiteral("AUTO"), d("1.00")});
    const auto t = parking::texto_comprobante_cochera(c, Decimal(18));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->contains(QStringLiteral("\rD|999|001|1037.00\r")));
}

}  // namespace
