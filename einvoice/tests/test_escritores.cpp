// The unsigned documents: the writers' procedures on documents issued by the real procedures,
// the golden files of a cash invoice, a credit invoice and a credit note, and the edge cases of
// the text forms.
#include <QFileInfo>
#include <QRegularExpression>

#include "efactura_prueba.h"
#include "einvoice/ubl.h"

namespace {

using einvoice::prueba::BaseEfactura;
using einvoice::prueba::carpeta_pruebas;
using einvoice::prueba::leer;

// Checks the unsigned XML at two levels. The first tests go through datos::Dalu and the database:
// they compare the rows of the procedures column by column, then the files written under OutFile
// with golden files. The later ones skip the database and hand made-up rows straight to the
// einvoice text functions, to reach figures and characters the issued documents do not have. Both
// rest on the same row shape: one row per document line, with the header values repeated on each.
class Escritores : public BaseEfactura {};

// Numbers appear as the decimal prints them, with no padding, so 143.50 reads 143.5. Text is
// trimmed, and an empty value still keeps its place between bars, as in "1|41111111|".
QString fila(const zv::Cursor& c, int i, const QStringList& columnas) {
    QStringList r;
    for (const QString& col : columnas) {
        const zv::Valor& v = c.valor(i, col);
        r << (v.es_numero() ? v.numero().texto() : v.texto().trimmed());
    }
    return r.join(u'|');
}

TEST_F(Escritores, LasFilasNombranCadaValorDesdeSuOrigen) {
    datos::Dalu dalu;
    const auto contado = dalu.factcont_obtener_datos(id_contado);
    ASSERT_TRUE(contado && contado->num_filas() == 2);
    const QStringList cab = {"factura_serie", "factura_correlativo", "factura_fecemision", "factura_fecvencimiento",
                             "factura_tcomprobante", "factura_moneda", "emisor_ruc", "emisor_ciudad", "emisor_departamento",
                             "emisor_distrito", "emisor_direcfiscal", "cliente_numdocumento", "totales_valorventa",
                             "totales_igv", "totales_totalpagar"};
    // The header is read from the second row on purpose, to show that it is repeated on every
    // line. The totals agree: 125.5 plus 18 is 143.5.
    EXPECT_EQ(fila(*contado, 1, cab),
              "F001|00000042|2026-07-15|2026-07-15|01|PEN|20123456789|LIMA|LIMA|ATE|AV. LOS ÁLAMOS 123|20999888777|125.5|18|143.5");
    const QStringList lin = {"item_cantidad", "item_undmedida", "item_descripcion", "item_valorventa", "item_igv",
                             "item_total", "item_precunit", "item_tipoafectacion"};
    // For an invoice the unit price comes without tax, 100 on a line that totals 118. The credit
    // note's procedure gives 118 for the same column.
    EXPECT_EQ(fila(*contado, 0, lin), "1|ZZ|MANTENIMIENTO MENSUAL JULIO 2026|100|18|118|100|10");
    // The & and < arrive raw from the rows; escaping them is left to the writers.
    EXPECT_EQ(fila(*contado, 1, lin), "1|ZZ|VENTA DE BASES & <ANEXOS>|25.5|0|25.5|25.5|30");

    const auto nota = dalu.notacredito_obtener_datos(id_nota);
    ASSERT_TRUE(nota && nota->num_filas() == 2);
    EXPECT_EQ(fila(*nota, 0, {"nc_serie", "nc_correlativo", "nc_fecemision", "docafecto_serie", "docafecto_correlativo",
                              "docafecto_tipodocumento", "docafecto_motivo", "docafecto_descmotivo", "cliente_tdocumento",
                              "cliente_numdocumento", "totales_totalpagar", "item_precunit"}),
              "FC01|00000007|2026-07-20|F001|00000042|01|01|DEVOLUCION DEL COBRO|6|20999888777|143.5|118");
    const auto dni = dalu.notacredito_obtener_datos(id_nota_dni);
    ASSERT_TRUE(dni && dni->num_filas() == 1);
    // A customer with a DNI gets type 1 where the company above has 6, and a note with no written
    // reason gives an empty last field.
    EXPECT_EQ(fila(*dni, 0, {"cliente_tdocumento", "cliente_numdocumento", "docafecto_descmotivo"}), "1|41111111|");

    const auto datos = dalu.obtener_datos_documento(id_contado);
    // One row even though the document has two lines: this query answers per document.
    ASSERT_TRUE(datos && datos->num_filas() == 1);
    EXPECT_EQ(fila(*datos, 0, {"estado", "id_doctrib", "documento", "serie", "correlativo", "fec_emision", "total", "razsocial",
                               "tipo_documento"}),
              "0|001|FACTURA ELECTRONICA|F001|00000042|2026-07-15|143.5|COMERCIAL SAN JUAN S.A.C.|I");
}

// The three documents against their golden files, byte for byte.
TEST_F(Escritores, TresDocumentosComoSusArchivosPatron) {
    datos::Dalu dalu;
    struct Caso {
        const char* nombre;
        QString ruta;
        const char* archivo;
        const char* patron;
    };
    // The three files are written while this table is built, before any check runs, so the message
    // check after the loop covers them all.
    const Caso casos[] = {
        {"contado", dalu.factcont_genera_xml(id_contado), "20123456789-01-F001-00000042.xml", "factura_contado.xml"},
        {"credito", dalu.factcred_genera_xml(id_credito), "20123456789-01-F001-00000043.xml", "factura_credito.xml"},
        {"nota", dalu.notacredito_genera_xml(id_nota), "20123456789-07-FC01-00000007.xml", "nota_credito.xml"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.ruta, QDir(programa.path()).absoluteFilePath(QStringLiteral("OutFile/") + QLatin1String(c.archivo)));
        const QByteArray patron = leer(carpeta_pruebas() + QStringLiteral("/patrones/") + QLatin1String(c.patron));
        // Stops on a golden file that reads as empty, which an empty output would otherwise match.
        ASSERT_FALSE(patron.isEmpty());
        EXPECT_EQ(QString::fromUtf8(leer(c.ruta)), QString::fromUtf8(patron));
    }
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
}

TEST_F(Escritores, SinFilasNoHayArchivoYUnSegundoReemplazaAlPrimero) {
    datos::Dalu dalu;
    // The three writers share one signature, so a single loop over member pointers holds them to
    // the same failure: X and one box.
    for (const auto& escribir : {&datos::Dalu::factcont_genera_xml, &datos::Dalu::factcred_genera_xml, &datos::Dalu::notacredito_genera_xml}) {
        msg().limpiar();
        EXPECT_EQ((dalu.*escribir)(QStringLiteral("D999999999")), "X");
        ASSERT_EQ(msg().cajas().size(), 1u);
        EXPECT_EQ(msg().cajas()[0].texto, "No se ha generado el XML");
        EXPECT_EQ(msg().cajas()[0].titulo, "Error");
    }
    // The listing is also empty when the folder does not exist, so this holds whether or not a
    // failed call creates it.
    EXPECT_TRUE(QDir(programa.filePath(QStringLiteral("OutFile"))).entryList(QDir::Files).isEmpty());

    const QString ruta = dalu.factcont_genera_xml(id_contado);
    // Fills the file with filler first. A writer that overwrote without cutting the file would
    // leave filler after the closing tag, and the comparison below would fail.
    ASSERT_TRUE(einvoice::prueba::escribir(ruta, QByteArray(100000, 'x')));
    EXPECT_EQ(dalu.factcont_genera_xml(id_contado), ruta);
    EXPECT_EQ(leer(ruta), leer(carpeta_pruebas() + QStringLiteral("/patrones/factura_contado.xml")));
}

}  // namespace

namespace {

// Rows shaped as the procedures answer them, with figures the procedures would not give (a
// quantity other than 1, amounts past ten million), for the writers' own rules.
zv::Cursor filas(const std::vector<std::vector<std::pair<const char*, zv::Valor>>>& lineas,
                 const std::vector<std::pair<const char*, zv::Valor>>& cabecera) {
    zv::Cursor c;
    for (const auto& l : lineas) {
        const int i = c.agregar_fila();
        // The header goes in before the line's own cells, so a line that repeats a header name
        // would win.
        for (const auto* grupo : {&cabecera, &l})
            for (const auto& [k, v] : *grupo) {
                // Columns appear the first time a name is seen. A later row that leaves one out,
                // as the second line does with its unit and description, keeps that cell unset.
                if (!c.tiene_columna(QLatin1String(k))) c.agregar_columna(zv::Columna{QLatin1String(k)});
                c.set_valor(i, QLatin1String(k), v);
            }
    }
    return c;
}

// The text must be a valid decimal, as the result is used unchecked. Going through text keeps
// 84.745 exact, which a double could not, and the rounding cases depend on it.
zv::Valor n(const char* t) { return zv::Valor(*zv::Decimal::desde_texto(QString::fromLatin1(t))); }

TEST(TextosUbl, CasosDeBorde) {
    // The figures sit on rounding edges: 9999999.995 must print as 10000000.00, and with
    // 1800000.004 it sums to 11799999.999, printed 11800000.00. The total to pay is 118, unrelated
    // to that sum, so it can only come from its own column. The quote in the currency tests
    // escaping inside an attribute.
    const std::vector<std::pair<const char*, zv::Valor>> cab = {
        {"factura_serie", zv::Valor("F002")}, {"factura_correlativo", zv::Valor("00000100")},
        {"factura_fecemision", zv::Valor(QDate(2026, 1, 5))}, {"factura_fecvencimiento", zv::Valor(QDate(2026, 2, 4))},
        {"factura_tcomprobante", zv::Valor("01")}, {"factura_moneda", zv::Valor("PEN\"X")},
        {"emisor_ruc", zv::Valor("20100100100")}, {"emisor_razsocial", zv::Valor("PANADERÍA & CÍA Ñoño")},
        {"cliente_razsocial", zv::Valor("  ÓPTICA ÜBER ]]> <SAC>  ")}, {"nc_moneda", zv::Valor("PEN")},
        {"totales_valorventa", n("9999999.995")}, {"totales_igv", n("1800000.004")}, {"totales_totalpagar", n("118")}};
    // The price with tax is the total over the quantity, 100 / 3 = 33.33. With quantity 0 there is
    // nothing to divide by and the total itself, 7.5, is used. The value 84.745 must give 84.75,
    // so a half rounds up.
    const zv::Cursor c = filas({{{"item_cantidad", n("3")}, {"item_total", n("100")}, {"item_valorventa", n("84.745")},
                                 {"item_precunit", n("28.2483")}, {"item_undmedida", zv::Valor("NIU")},
                                 {"item_tipoafectacion", zv::Valor("20")}, {"item_descripcion", zv::Valor("CAFÉ ]]> y más")}},
                                {{"item_cantidad", n("0")}, {"item_total", n("7.5")}, {"item_valorventa", n("7.5")},
                                 {"item_precunit", n("7.5")}, {"item_tipoafectacion", zv::Valor("30")}}},
                               cab);
    // Both texts stay in named variables because the cases below keep references to them.
    const QString f = QString::fromUtf8(einvoice::texto_factura(c, einvoice::FormaPago::Contado, QStringLiteral("CIENTO DIECIOCHO CON 00/100 SOLES")));
    const QString nc = QString::fromUtf8(einvoice::texto_nota_credito(c));
    struct Caso {
        const char* nombre;
        const QString& texto;
        const char* contiene;
    };
    // Only accented capitals lose their marks: Ñoño becomes Noño and "más" stays. In CDATA the
    // sequence ]]> would close the section early, so it is cut after ]] and the > opens a second
    // section; outside CDATA the > is written as an entity.
    const Caso casos[] = {
        {"mayusculas acentuadas se aplanan, minusculas no", f, "<cbc:Name>PANADERIA &amp; CIA Noño</cbc:Name>"},
        {"precio con impuesto de cantidad 3", f, "<cbc:PriceAmount currencyID=\"PEN&quot;X\">33.33</cbc:PriceAmount>\r\n"},
        {"cantidad 0 toma el total", f, "<cbc:PriceAmount currencyID=\"PEN&quot;X\">7.5</cbc:PriceAmount>\r\n"},
        {"valor de linea a dos decimales como mucho", f, ">84.75</cbc:LineExtensionAmount>"},
        {"precio unitario redondeado", f, "<cac:Price><cbc:PriceAmount currencyID=\"PEN&quot;X\">28.25</cbc:PriceAmount></cac:Price>"},
        {"mas de diez millones como cualquier otro", f, ">10000000.00</cbc:LineExtensionAmount>"},
        {"total con impuesto es la suma redondeada", f, ">11800000.00</cbc:TaxInclusiveAmount>"},
        {"118 con dos decimales", f, ">118.00</cbc:PayableAmount>"},
        {"exonerada sigue con 18.00 e IGV", f, "<cbc:ID>20</cbc:ID>\r\n          <cbc:Percent>18.00</cbc:Percent>"},
        {"nombre del cliente escapado y recortado", f, "<cbc:Name>OPTICA UBER ]]&gt; &lt;SAC&gt;</cbc:Name>"},
        {"]]> partido en dos CDATA", nc, "<![CDATA[OPTICA UBER ]]]]><![CDATA[> <SAC>]]>"},
        {"descripcion CDATA aplanada", nc, "<![CDATA[CAFE ]]]]><![CDATA[> y más]]>"},
        {"cantidad de la nota con dos decimales", nc, "<cbc:CreditedQuantity unitCode=\"NIU\">3.00</cbc:CreditedQuantity>"},
        {"precio de la nota es el unitario", nc, "<cbc:PriceAmount currencyID=\"PEN\">28.25</cbc:PriceAmount>\r\n        <cbc:PriceTypeCode>01</cbc:PriceTypeCode>"},
        {"categoria S con el codigo sin atributos", nc, "<cbc:TaxExemptionReasonCode>20</cbc:TaxExemptionReasonCode>"},
        {"motivo vacio da descripcion vacia", nc, "<cbc:Description></cbc:Description>"},
    };
    // Each fragment need only appear somewhere, so the ones with tags or line breaks around the
    // value also fix its place.
    for (const Caso& k : casos) EXPECT_TRUE(k.texto.contains(QString::fromUtf8(k.contiene))) << k.nombre;
    EXPECT_TRUE(nc.endsWith(QStringLiteral("</CreditNote>")));
    // The two documents end differently: the invoice with a line break, the note right at its
    // closing tag.
    EXPECT_TRUE(f.endsWith(QStringLiteral("</Invoice>\r\n")));
    // Invoice lines end in carriage return and line feed; a line feed after any other character
    // fails.
    EXPECT_FALSE(f.contains(QStringLiteral("\n\n")) || f.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

TEST(TextosUbl, UnNombreDeArchivoSoloDeLetrasYCifras) {
    struct Caso {
        const char *ruc, *tipo, *serie, *numero, *nombre;
    };
    // Blanks around the RUC are trimmed, but any other character outside plain letters and digits,
    // or an empty part, gives an empty name. The name becomes part of a path, so dots and slashes
    // must not get in, and Ñ is refused as well.
    const Caso casos[] = {
        {" 20100100100 ", "01", "F001", "00000012", "20100100100-01-F001-00000012"},
        {"20100100100", "07", "FC01", "00000001", "20100100100-07-FC01-00000001"},
        {"20100100100", "01", "../F0", "00000012", ""},
        {"20100100100", "01", "F001", "0000/012", ""},
        {"20100100100", "01", "", "00000012", ""},
        {"2010010010\\", "01", "F001", "00000012", ""},
        {"20100100100", "01", "FÑ01", "00000012", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(einvoice::nombre_documento(QString::fromUtf8(c.ruc), QLatin1String(c.tipo), QString::fromUtf8(c.serie),
                                             QLatin1String(c.numero)),
                  QLatin1String(c.nombre))
            << c.serie << " " << c.numero;
}

}  // namespace
