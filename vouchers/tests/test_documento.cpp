// The document text made of a document object: each kind of column written by its rule, lines
// read from their named properties, values that would break the text turned into blanks.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "vouchers/documento.h"
#include "zentavo/decimal.h"

namespace {

using vouchers::Documento;
using zv::Decimal;
using zv::Valor;

Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Field n (1 is the first after the kind) of line `linea` of a text.
QString campo(const QString& texto, int linea, int n) { return texto.split(u'\r').at(linea).split(u'|').at(n); }

TEST(TextoDocumento, CadaColumnaSeEscribeSegunSuForma) {
    struct Caso {
        const char* columna;
        Valor valor;
        int posicion;  // in the header line
        const char* esperado;
    };
    const Caso casos[] = {
        {"dscto_sinimp", Valor(dec("-7.5")), 17, "-7.50"},
        {"dscto_impuesto", Valor(dec("0.125")), 18, "0.13"},
        {"total", Valor(Decimal(250)), 16, "250.0000000000"},
        {"monto_recibido", Valor(Decimal(250)), 35, "250.000000"},
        {"porc_detraccion", Valor(Decimal(250)), 46, "250.00"},
        {"saldo", Valor(dec("-12.5")), 19, "-12.5000000000"},
        {"monto_vuelto", Valor(), 36, "0.000000"},
        {"fec_emision", Valor(QDate(2026, 7, 5)), 7, "2026-07-05"},
        {"fec_anula", Valor(), 32, "1900-01-01"},
        {"fecvenc", Valor(QDate(1900, 1, 1)), 34, "1900-01-01"},
        {"envio_sunat", Valor(1), 20, "1"},
        {"razsocial", Valor("  ROJAS LIMA JUAN "), 11, "ROJAS LIMA JUAN"},
        {"id_puesto", Valor(" "), 37, ""},
        {"glosa", Valor("PAGO DE\r\nJULIO | AGOSTO"), 39, "PAGO DE  JULIO   AGOSTO"},
        {"coddeposito", Valor("A\nB"), 48, "A B"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.columna);
        Documento d;
        d.oCabecera.set(QString::fromLatin1(c.columna), c.valor);
        const auto t = vouchers::texto_documento(d);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->count(u'|'), 49);
        EXPECT_EQ(t->count(u'\r'), 1);
        EXPECT_FALSE(t->contains(u'\n'));
        EXPECT_EQ(campo(*t, 0, c.posicion), QString::fromLatin1(c.esperado));
    }
}

TEST(TextoDocumento, LineasDesdeSusPropiedadesNumeradasYTerminaEnCR) {
    Documento d;
    zv::Registro linea;
    for (int n = 1; n <= 12; ++n) {
        linea.set(QStringLiteral("id_concepto"), Valor(QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'))));
        linea.set(QStringLiteral("adicional_concepto"), Valor(" "));
        linea.set(QStringLiteral("total"), Valor(Decimal(100)));
        ASSERT_TRUE(d.agregar(linea));
    }
    EXPECT_EQ(d.get(QStringLiteral("oDetalle07"))->get(QStringLiteral("id_concepto")).texto(), "0007");
    zv::Registro septima = *d.get(QStringLiteral("oDetalle07"));
    septima.set(QStringLiteral("desc_concepto"), Valor("SEPTIMA"));
    d.set(QStringLiteral("oDetalle07"), septima);
    const auto t = vouchers::texto_documento(d);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->endsWith(u'\r'));
    EXPECT_FALSE(t->contains(u'\n'));
    const QStringList lineas = t->split(u'\r');
    ASSERT_EQ(lineas.size(), 14);  // header, 12 lines, the empty rest after the last CR
    EXPECT_EQ(lineas.at(7), "D||||0007|SEPTIMA||0.0000000000|0.0000000000|0.0000000000|0.0000000000|100.0000000000|"
                            "|0|1900-01-01|0|||");
    EXPECT_EQ(campo(*t, 12, 4), "0012");
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(lineas.at(i).count(u'|'), 18);

    Documento sin_lineas;
    const auto solo = vouchers::texto_documento(sin_lineas);
    ASSERT_TRUE(solo);
    EXPECT_EQ(solo->count(u'\r'), 1);
    EXPECT_TRUE(solo->startsWith(QStringLiteral("C|")));
}

TEST(TextoDocumento, UnaLineaCienSeRechaza) {
    Documento d;
    for (int n = 1; n <= 99; ++n) ASSERT_TRUE(d.agregar(zv::Registro()));
    EXPECT_FALSE(d.agregar(zv::Registro()));
    EXPECT_EQ(d.ItmDet, 99);
    EXPECT_TRUE(vouchers::texto_documento(d));
    d.ItmDet = 100;
    EXPECT_FALSE(vouchers::texto_documento(d));
    // A count naming a line that was never set gives no text rather than a short one.
    Documento falta;
    falta.ItmDet = 1;
    EXPECT_FALSE(vouchers::texto_documento(falta));
}

}  // namespace
