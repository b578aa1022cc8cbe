// docemitir_comprobante_cochera on the parking vouchers' cooperative: a text issues one document
// with its header, a line per vehicle type and the sheet lines marked; whatever no longer holds
// under the locks answers "0" and writes nothing; eight workstations bill each line once.
#include <atomic>

#include "comprobantes_prueba.h"
#include "vouchers/docemitir.h"

namespace {

using parking::ComprobanteCochera;
using parking::ItemCochera;
using zv::Decimal;
using zv::Valor;

class ProcedimientoCochera : public parking::prueba::BaseComprobantes {
protected:
    static ItemCochera item(const char* id, const char* tipo, const char* desc, const char* importe) {
        return {QString::fromLatin1(id), QString::fromLatin1(tipo), QString::fromLatin1(desc),
                *Decimal::desde_texto(QString::fromLatin1(importe))};
    }
    static ComprobanteCochera transportes(std::vector<ItemCochera> items, int opcion = 1) {
        ComprobanteCochera c;
        c.fondo = QStringLiteral("CT00000031|F03");
        c.id_doctrib = QStringLiteral("004");
        c.id_serie = QStringLiteral("S05");
        c.fec_emision = QDate(2026, 6, 10);
        c.numruc = QStringLiteral("20601234567");
        c.razsocial = QStringLiteral("TRANSPORTES ANDINOS SAC");
        c.opcion = opcion;
        c.id_usuario = QStringLiteral("US002");
        c.items = std::move(items);
        return c;
    }
    // The three lines of the example: two cars of 20.00 and a motorbike of 19.00.
    void SetUp() override {
        BaseComprobantes::SetUp();
        linea("C000000011", "AAA111", "001", "20.00");
        linea("C000000012", "AAA112", "001", "20.00");
        linea("C000000013", "MMM113", "003", "19.00");
    }
    static std::vector<ItemCochera> ejemplo() {
        return {item("C000000011", "001", "AUTO", "20.00"), item("C000000012", "001", "AUTO", "20.00"),
                item("C000000013", "003", "MOTO", "19.00")};
    }
    // estado, id_docgenerado and error of one call.
    static QStringList emitir(const QString& texto) {
        const auto r = datos::DocEmitir().emitir_comprobante_cocehera(texto);
        if (!r || r->vacio()) return {};
        return {r->valor(0, QStringLiteral("estado")).texto(), r->valor(0, QStringLiteral("id_docgenerado")).texto(),
                r->valor(0, QStringLiteral("error")).texto()};
    }
    static QString texto_de(const ComprobanteCochera& c) {
        return parking::texto_comprobante_cochera(c, Decimal(18)).value_or(QString());
    }
};

TEST_F(ProcedimientoCochera, ElTextoEmiteCabeceraLineasYMarcas) {
    const QStringList r = emitir(texto_de(transportes(ejemplo())));
    ASSERT_EQ(r.value(0), "1") << r.join(u' ').toStdString();
    const QString id = r[1];
    EXPECT_EQ(cabecera(id), "R005-00000008 50.00/9.00/59.00 0.00 59.00 CT0 10/06/2026");
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', tipo_documento, id_doctrib, id_serie, id_persona, numdni, numruc, razsocial,"
                    " id_user_genera, estado, envio_sunat, resp_sunat, estado_sunat, glosa, id_resumencomp, id_docreferencia)"
                    " FROM ctb_docemitidos_cab WHERE id_documento = ?",
                    {Valor(id)}),
              "I|004|S05|||20601234567|TRANSPORTES ANDINOS SAC|US002|1|0|0|000|COMPROBANTE GENERADO POR REGISTRO DE"
              " INGRESO A COCHERA|0000000000|0000000000");
    EXPECT_EQ(lineas(id), "002 AUTO|33.90/6.10/40.00 F03 CT00000031; 001 MOTO|16.10/2.90/19.00 F03 CT00000031");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT CONCAT(id_concepto, '|', desc_concepto, '|', fecmovcj, '|', estado))"
                    " FROM ctb_docemitidos_det WHERE id_documento = ?",
                    {Valor(id)}),
              "0190|SERVICIO DE COHERA|2026-06-10|1");
    EXPECT_EQ(marcadas(id), "C000000011,C000000012,C000000013");
    EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = 'S05'"), "8");
    // The lines billed leave the list of lines to bill.
    const auto items = datos::DocEmitir().cochera_items_x_facturar(QStringLiteral("CT"), QDate(2026, 6, 1), QDate(2026, 6, 30));
    ASSERT_TRUE(items);
    EXPECT_EQ(items->localizar(QStringLiteral("id_regitro"), Valor("C000000011")), -1);
}

TEST_F(ProcedimientoCochera, LaSegundaOpcionYElCentimoDeLasLineasEnLaMayor) {
    // Option 2 on the example; then a car and a motorbike of 5.00 under option 1: each line's base
    // is 4.24 but the header's (10.00 / 1.18) is 8.47, so the cent comes off the largest line
    // (the last of equals) and the header stays the sum of its lines.
    const QStringList r = emitir(texto_de(transportes(ejemplo(), 2)));
    ASSERT_EQ(r.value(0), "1") << r.join(u' ').toStdString();
    EXPECT_EQ(cabecera(r[1]), "R005-00000008 59.00/10.62/69.62 0.00 69.62 CT0 10/06/2026");
    EXPECT_EQ(lineas(r[1]), "002 AUTO|40.00/7.20/47.20 F03 CT00000031; 001 MOTO|19.00/3.42/22.42 F03 CT00000031");
    linea("C000000021", "AAA121", "001", "5.00");
    linea("C000000022", "MMM122", "003", "5.00");
    const QStringList s = emitir(texto_de(transportes({item("C000000021", "001", "AUTO", "5.00"), item("C000000022", "003", "MOTO", "5.00")})));
    ASSERT_EQ(s.value(0), "1") << s.join(u' ').toStdString();
    EXPECT_EQ(cabecera(s[1]), "R005-00000009 8.47/1.53/10.00 0.00 10.00 CT0 10/06/2026");
    EXPECT_EQ(lineas(s[1]), "001 AUTO|4.24/0.76/5.00 F03 CT00000031; 001 MOTO|4.23/0.77/5.00 F03 CT00000031");
}

TEST_F(ProcedimientoCochera, LoQueYaNoSeSostieneResponde0YNoEscribeNada) {
    const QString bueno = texto_de(transportes(ejemplo()));
    struct Caso {
        const char* nombre;
        std::function<QString()> preparar;  // the text to send, after changing what it needs
        const char* error;
    };
    const Caso casos[] = {
        {"una línea facturada entretanto",
         [&] {
             sentencia("UPDATE chc_cochera_detalle SET id_comprobante = 'D000000099' WHERE id_regitro = 'C000000012'");
             return bueno;
         },
         "ya está facturada"},
        {"una línea que no existe",
         [&] {
             return texto_de(transportes({item("C000000011", "001", "AUTO", "20.00"), item("C000000019", "001", "AUTO", "20.00"),
                                          item("C000000013", "003", "MOTO", "19.00")}));
         },
         "no existe"},
        {"un monto D cambiado", [&] { return QString(bueno).replace("D|002|001|40.00", "D|002|001|39.00"); }, "no suman"},
        {"una cuenta D cambiada", [&] { return QString(bueno).replace("D|002|001|40.00", "D|003|001|40.00"); }, "no suman"},
        {"el importe de una línea cambiado",
         [&] {
             sentencia("UPDATE chc_cochera_detalle SET importe = 21 WHERE id_regitro = 'C000000011'");
             return bueno;
         },
         "no suman"},
        {"un tipo de vehículo cambiado",
         [&] {
             sentencia("UPDATE chc_vehiculos SET tipo = '002' WHERE placa = 'MMM113'");
             return bueno;
         },
         "no suman"},
        {"una cabecera que no es el reparto",
         [&] { return QString(bueno).replace("|50.00|9.00|59.00|", "|50.01|8.99|59.00|"); },
         "reparto"},
        {"una caja cerrada",
         [&] {
             ComprobanteCochera c = transportes(ejemplo());
             c.fondo = QStringLiteral("CT00000030|F04");
             return texto_de(c);
         },
         "cerrada"},
        {"la caja de otro usuario",
         [&] {
             ComprobanteCochera c = transportes(ejemplo());
             c.id_usuario = QStringLiteral("US009");
             return texto_de(c);
         },
         "abierta por el usuario"},
        {"una serie de otro tipo", [&] { return QString(bueno).replace("|004|S05|", "|004|S11|"); }, "serie"},
        {"un tipo no afecto", [&] { return QString(bueno).replace("|004|S05|", "|005|S31|"); }, "afectos"},
        {"una línea dos veces", [&] { return QString(bueno).replace("I|C000000012", "I|C000000011"); }, "repetida"},
        {"un salto de línea", [&] { return QString(bueno).replace(QChar(13), QChar(10)); }, "mal escrito"},
        {"una línea vacía", [&] { return QString(bueno).replace("\rI|C000000011", "\r\rI|C000000011"); }, "mal escrito"},
        {"una D después de una I", [&] { return bueno + QStringLiteral("D|001|002|0.00\r"); }, "mal escrito"},
        {"una comilla en una línea", [&] { return QString(bueno).replace("I|C000000013", "I|C00\"0013"); }, "mal escrito"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        sentencia("UPDATE chc_cochera_detalle SET id_comprobante = '0000000000', importe = 20 WHERE id_regitro IN"
                  " ('C000000011', 'C000000012')");
        sentencia("UPDATE chc_vehiculos SET tipo = '003' WHERE placa = 'MMM113'");
        const QString t = k.preparar();
        const QStringList r = emitir(t);
        EXPECT_EQ(r.value(0), "0");
        EXPECT_EQ(r.value(1), "");
        EXPECT_TRUE(r.value(2).contains(QString::fromUtf8(k.error))) << r.value(2).toStdString();
        EXPECT_EQ(documentos(), 0);
        EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_det"), "0");
        EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = 'S05'"), "7");
        EXPECT_EQ(texto("SELECT COUNT(*) FROM chc_cochera_detalle WHERE id_comprobante NOT IN ('0000000000', 'D000000099')"), "0");
    }
}

TEST_F(ProcedimientoCochera, MarcaSoloSusLineasAunqueOtrasCaiganEntreEllas) {
    // Three lines in a row of key: a voucher of all three fills the range alone and is marked by
    // a scan of it; a line of the range that the voucher does not name (unbilled, or another
    // document's) keeps its mark.
    struct Caso {
        const char* nombre;
        std::vector<int> comprobante;
        const char* marca_de_la_2;  // the middle line's mark when the voucher leaves it out
    };
    const Caso casos[] = {
        {"un bloque entero", {1, 2, 3}, nullptr},
        {"una sin facturar en medio", {1, 3}, "0000000000"},
        {"una de otro documento en medio", {1, 3}, "D000000099"},
    };
    for (int k = 0; k < static_cast<int>(std::size(casos)); ++k) {
        const Caso& c = casos[k];
        SCOPED_TRACE(c.nombre);
        const auto id = [&](int i) { return QStringLiteral("E%1%2").arg(k, 8, 10, QChar(u'0')).arg(i); };
        for (int i = 1; i <= 3; ++i) linea(id(i), QStringLiteral("B%1%2").arg(k).arg(i), "001", "5.00");
        if (c.marca_de_la_2)
            sentencia("UPDATE chc_cochera_detalle SET id_comprobante = ? WHERE id_regitro = ?", {Valor(c.marca_de_la_2), Valor(id(2))});
        std::vector<ItemCochera> items;
        QStringList esperadas;
        for (int i : c.comprobante) {
            items.push_back(item("", "001", "AUTO", "5.00"));
            items.back().id_regitro = id(i);
            esperadas << id(i);
        }
        const QStringList r = emitir(texto_de(transportes(items)));
        ASSERT_EQ(r.value(0), "1") << r.join(u' ').toStdString();
        EXPECT_EQ(marcadas(r[1]), esperadas.join(u','));
        if (c.marca_de_la_2) {
            EXPECT_EQ(texto("SELECT id_comprobante FROM chc_cochera_detalle WHERE id_regitro = ?", {Valor(id(2))}), c.marca_de_la_2);
        }
    }
}

TEST_F(ProcedimientoCochera, UnRechazoNoDejaSusLineasAlSiguienteComprobanteDeLaConexion) {
    // The working tables stay with the server connection: what a refused voucher read (at the
    // text, under the locks, at the session) must not reach the next voucher on that connection.
    linea("C000000031", "AAA131", "001", "5.00");
    const QString siguiente = texto_de(transportes({item("C000000031", "001", "AUTO", "5.00")}));
    ComprobanteCochera cerrada = transportes(ejemplo());
    cerrada.fondo = QStringLiteral("CT00000030|F04");
    const QString rechazados[] = {
        QString(texto_de(transportes(ejemplo()))).replace("I|C000000012", "I|C000000011"),  // refused at the text
        QString(texto_de(transportes(ejemplo()))).replace("D|002|001|40.00", "D|002|001|39.00"),  // under the locks
        texto_de(cerrada),  // by the document's writer
    };
    conexion::Ambito a;
    ASSERT_TRUE(a);
    const auto llamar = [&](const QString& t) {
        const auto r = gestor_bd::consultar(a.cn(), QStringLiteral("CALL docemitir_comprobante_cochera(?)"), {Valor(t)});
        return r && !r->vacio() ? QStringList{r->valor(0, 0).texto(), r->valor(0, 1).texto(), r->valor(0, 2).texto()} : QStringList{};
    };
    for (const QString& t : rechazados) {
        SCOPED_TRACE(t.section(u'\r', 0, 0).toStdString());
        EXPECT_EQ(llamar(t).value(0), "0");
        const QStringList r = llamar(siguiente);
        ASSERT_EQ(r.value(0), "1") << r.join(u' ').toStdString();
        EXPECT_EQ(lineas(r[1]), "001 AUTO|4.24/0.76/5.00 F03 CT00000031");
        EXPECT_EQ(marcadas(r[1]), "C000000031");
        EXPECT_EQ(texto("SELECT COUNT(*) FROM chc_cochera_detalle WHERE id_comprobante <> '0000000000'"), "1");
        sentencia("UPDATE chc_cochera_detalle SET id_comprobante = '0000000000' WHERE id_regitro = 'C000000031'");
    }
}

TEST_F(ProcedimientoCochera, OchoEstacionesSobreLineasSolapadasFacturanCadaLineaUnaVez) {
    // Rounds of eight workstations started together on four lines: workstation e bills lines e
    // and e + 1 (of four, in a ring), so every pair meets two others; at most two win a round.
    constexpr int kRondas = 8;
    const auto id = [](int r, int k) { return QStringLiteral("CX%1%2").arg(r, 6, 10, QChar(u'0')).arg(k % 4, 2, 10, QChar(u'0')); };
    for (int r = 0; r < kRondas; ++r)
        for (int k = 0; k < 4; ++k)
            linea(id(r, k), QStringLiteral("P%1%2").arg(r, 3, 10, QChar(u'0')).arg(k), k % 2 ? "003" : "001", k % 2 ? "2.50" : "5.00");
    std::atomic<int> emitidos{0};
    for (int r = 0; r < kRondas; ++r) {
        std::vector<QString> textos;
        for (int e = 0; e < 8; ++e) {
            std::vector<ItemCochera> items;
            for (int k : {e, e + 1}) {
                items.push_back(item("", k % 2 ? "003" : "001", k % 2 ? "MOTO" : "AUTO", k % 2 ? "2.50" : "5.00"));
                items.back().id_regitro = id(r, k);
            }
            textos.push_back(texto_de(transportes(items)));
            ASSERT_FALSE(textos.back().isEmpty());
        }
        zv::prueba::en_estaciones(8, [&](int e, conexion::MySql& cn) {
            conexion::Ambito a(cn);
            const auto res = gestor_bd::consultar(cn, QStringLiteral("CALL docemitir_comprobante_cochera(?)"),
                                                  {Valor(textos[static_cast<size_t>(e)])});
            emitidos += res && !res->vacio() && res->valor(0, 0).texto() == QLatin1String("1");
        });
    }
    EXPECT_GE(emitidos.load(), kRondas);
    EXPECT_EQ(documentos(), emitidos.load());
    EXPECT_EQ(texto("SELECT COUNT(DISTINCT correlativo) FROM ctb_docemitidos_cab"), QString::number(emitidos.load()));
    EXPECT_EQ(texto("SELECT MAX(correlativo) FROM ctb_docemitidos_cab"), QStringLiteral("%1").arg(7 + emitidos.load(), 8, 10, QChar(u'0')));
    // Every document still names both its lines (a second voucher never took one over), and is
    // the sum of what it marked and of its own lines.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM chc_cochera_detalle WHERE id_comprobante <> '0000000000'"),
              QString::number(2 * emitidos.load()));
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_cab c WHERE c.total <> IFNULL((SELECT SUM(d.importe) FROM chc_cochera_detalle d"
                    " WHERE d.id_comprobante = c.id_documento), 0) OR c.total <> (SELECT SUM(l.total) FROM ctb_docemitidos_det l"
                    " WHERE l.id_documento = c.id_documento)"),
              "0");
}

}  // namespace
