// The collection screens' prints: the order, a person's pending debts and an issued document
// (electronic or not), each through the print dialog into a captured PDF.
#include "reportes_prueba.h"
#include "reports/reportes.h"

namespace {

// Seeds one person with two orders on two stalls and two issued documents, once for the suite. The
// tests share these rows and compare exact totals, so a new debt for P0000091 would change the
// 75.00 of the debt print.
class Ordenes : public reports::prueba::BaseImpresiones {
protected:
    static void SetUpTestSuite() {
        BaseImpresiones::SetUpTestSuite();
        conexion::Ambito a;
        // The balances of the lines make up those of the orders: 25 + 20 = 45 for RO00000091 and
        // 15 + 15 + 0 = 30 for RO00000092. The older order belongs to stall Z-91 and the newer to
        // Z-92, and the concepts are not inserted in alphabetical order, so sorting is really
        // tested. INSERT IGNORE keeps document types that are already there.
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres) VALUES ('P0000091', '44440091', 'ROJAS',"
            " 'PAZ', 'ELMER')",
            "INSERT INTO gen_puestos (id_puesto, codinterno) VALUES ('00091', 'Z-91'), ('00092', 'Z-92')",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga) VALUES ('0091', 'AGUA FIJA'), ('0092', 'ALQUILER'),"
            " ('0093', 'MULTA')",
            "INSERT INTO cja_recibo_cab (id_registro, serie, correlativo, fecemision, id_persona, numdni, id_periodo, monto,"
            " saldo, idpuesto, glosa) VALUES ('RO00000091', 'R001', '00000091', '2026-07-01', 'P0000091', '44440091',"
            " '202607', 60, 45, '00092', 'ORDEN DE PRUEBA'), ('RO00000092', 'R001', '00000092', '2026-06-01', 'P0000091',"
            " '44440091', '202606', 30, 30, '00091', '')",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
            " ('DO00000091', 'RO00000091', '0092', 40, 25, '202607'), ('DO00000092', 'RO00000091', '0091', 20, 20, '202607'),"
            " ('DO00000093', 'RO00000092', '0093', 15, 15, '202606'), ('DO00000094', 'RO00000092', '0091', 15, 15, '202605'),"
            " ('DO00000095', 'RO00000092', '0092', 5, 0, '202606')",
            "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion, envsunat) VALUES ('03', 'BOLETA DE VENTA', 1),"
            " ('RI', 'RECIBO DE INGRESO', 0)",
            "INSERT INTO ctb_docemitidos_cab (id_documento, id_doctrib, serie, correlativo, fec_emision, razsocial, subtotal,"
            " impuesto, total) VALUES ('DE00000091', 'RI', 'I001', '00000011', '2026-07-02', 'ROJAS PAZ ELMER', 15, 0, 15),"
            " ('DE00000092', '03', 'B001', '00000012', '2026-07-03', 'ROJAS PAZ ELMER', 12.71, 2.29, 15)",
            "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, subtotal,"
            " impuesto, total) VALUES ('DF00000091', 'DE00000091', 'DO00000091', '0092', 'ALQUILER', 15, 0, 15),"
            " ('DF00000092', 'DE00000092', 'DO00000095', '0092', 'ALQUILER JUNIO', 12.71, 2.29, 15)",
        };
        // A rejected statement is reported with its text and the rest still run, so the first
        // failure does not hide later ones.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
    }
};

// Follows one order from its id to the text of the PDF. The stall expected is Z-92 because the
// order's header points to 00092, and 60 and 45 must come out with two decimals.
TEST_F(Ordenes, OrdenDeCobroConSusLineas) {
    responder_dialogo(QStringLiteral("Rpt_oCobro|PDF|1|0"));
    EXPECT_TRUE(datos::Reportes().generar_orden(QStringLiteral("RO00000091")));
    EXPECT_EQ(dialogos(), QStringList{"Rpt_oCobro/C"});
    const QString t = unico_trabajo();
    for (const char* s : {"R001 - 00000091", "ROJAS PAZ ELMER", "Z-92", "ALQUILER", "AGUA FIJA", "60.00", "45.00", "ORDEN DE PRUEBA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // One more than in the debt print below, which expects 1 and rebuilds no menu.
    EXPECT_EQ(reconstrucciones, 2);
}

// An order built by the server from tariffs of four decimals (maintenance 1.0056 a unit, energy
// 0.5637 a kWh on 7 kWh): each line owes whole cents, the header is their sum, and the printed
// lines add up to the printed total (at four places they would print 1.01 + 3.95 under 4.95).
TEST_F(Ordenes, OrdenDeTarifasDeCuatroDecimalesSumaEnCentimos) {
    // The parameters point the order builder at the two concepts and the series made here. Given
    // the WHERE, the ELSE branch empties just CJA09 and CJA13, so that the order has only the two
    // lines whose amounts are known. The reading costs 7 × 0.5637 = 3.9459, still with four
    // decimals.
    ejecutar({"INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres) VALUES ('S0000095', '44440095',"
              " 'SOTO', 'RUIZ', 'LUZ')",
              "INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado, cnxelect, medluz, mlfunciona) VALUES"
              " ('00095', 'Z-95', 1, 1, 1, 'MP', 1)",
              "INSERT INTO cja_conceptos (id_concepto, desc_larga) VALUES ('0095', 'MANTENIMIENTO'), ('0096', 'ENERGIA')",
              "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, monto, estado) VALUES"
              " ('ZS00000095', '0095', '2024-01-01', 1.0056, 1), ('ZS00000096', '0096', '2024-01-01', 0.5637, 1)",
              "UPDATE prg_parametros SET valor_parametro = CASE id_parametro WHEN 'CJA12' THEN '0095' WHEN 'CJA05' THEN"
              " '0096' WHEN 'CJA18' THEN 'S95' ELSE '' END WHERE id_parametro IN ('CJA05', 'CJA09', 'CJA12', 'CJA13', 'CJA18')",
              "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S95', 'R095', 0, 'I', 1)",
              "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
              " monto_tarif, monto_facturar) VALUES ('ZL00000095', '00095', '202607', 10, 17, 7, 0.5637, 3.9459)"});
    // The lambda closes its connection before the checks start. A failed call becomes an empty
    // cursor, which the row count below catches and reports along with the messages shown.
    const zv::Cursor c = [] {
        conexion::Ambito a;
        auto r = gestor_bd::consultar(a.cn(), QStringLiteral("CALL cja_generar_orden_puesto('00095', '202607', 'S0000095', 'S',"
                                                             " 'ZL00000095', '', '2026-07-01', 'TARIFAS', 'U0001')"));
        return r ? *r : zv::Cursor();
    }();
    ASSERT_EQ(c.num_filas(), 1) << msg().textos().join(u'\n').toStdString();
    const QString id = c.valor(0, "id_registro").texto();
    conexion::Ambito a;
    // Lines of zero are left out, so only charged concepts are compared. Sorting by id keeps the
    // maintenance line before the energy line, as the list of amounts expects.
    const auto lineas = gestor_bd::consultar(
        a.cn(), QStringLiteral("SELECT monto FROM cja_recibo_det WHERE id_cabecera = ? AND monto <> 0 ORDER BY id_registro"), {id});
    ASSERT_TRUE(lineas);
    QStringList montos;
    zv::Decimal suma;
    for (int f = 0; f < lineas->num_filas(); ++f) {
        const zv::Decimal m = lineas->valor(f, 0).numero();
        // This has to look at the stored number: the texts gathered below have two decimals, so
        // they would look right even if 3.9459 had been stored. On failure six decimals are shown,
        // to make the excess visible.
        EXPECT_EQ(m, m.redondear(2)) << m.texto(6).toStdString();
        montos << m.texto(2);
        suma = suma + m;
    }
    EXPECT_EQ(montos, (QStringList{"1.01", "3.95"}));
    // Nothing has been paid yet, so amount and balance must both equal the sum of the lines, 1.01
    // + 3.95 = 4.96.
    const auto cab = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT monto, saldo FROM cja_recibo_cab WHERE id_registro = ?"), {id});
    ASSERT_TRUE(cab && cab->num_filas() == 1);
    EXPECT_EQ(cab->valor(0, 0).numero(), suma);
    EXPECT_EQ(cab->valor(0, 1).numero(), suma);
    responder_dialogo(QStringLiteral("Rpt_oCobro|PDF|1|0"));
    ASSERT_TRUE(datos::Reportes().generar_orden(id));
    const QString t = unico_trabajo();
    en_orden(t, {"MANTENIMIENTO", "1.01", "ENERGIA", "3.95"});
    // Adding first and rounding afterwards would give 1.0056 + 3.9459 = 4.9515, printed as 4.95.
    // The page must show 4.96 and must not show the other figure anywhere.
    EXPECT_TRUE(t.contains(QStringLiteral("4.96"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("4.95"))) << t.toStdString();
}

// By stall, then concept text, then period; paid lines left out; no menu rebuild.
TEST_F(Ordenes, DeudaPersonaPorPuestoConceptoYPeriodo) {
    responder_dialogo(QStringLiteral("RptDeudaPersona|PDF|1|0"));
    EXPECT_TRUE(datos::Reportes().deuda_persona(QStringLiteral("P0000091")));
    EXPECT_EQ(dialogos(), QStringList{"RptDeudaPersona/C"});
    const QString t = unico_trabajo();
    // "AGUA FIJA" is listed twice because each stall owes it. Under Z-91 it stands before "MULTA"
    // although its line was inserted later, which shows the sort by concept.
    const QStringList orden{"Z-91", "AGUA FIJA", "202605", "MULTA", "Z-92", "AGUA FIJA", "ALQUILER", "TOTAL DEUDA"};
    qsizetype previo = -1;
    for (const QString& n : orden) {
        // Searching from just after the last match lets the second "AGUA FIJA" find its own place
        // and not the first one again.
        const qsizetype i = t.indexOf(n, previo + 1);
        EXPECT_GT(i, previo) << n.toStdString() << " fuera de orden en:\n" << t.toStdString();
        // A text that is not found gives -1; keeping the larger position lets the remaining texts
        // be checked from the last good match, since EXPECT does not stop the loop.
        previo = std::max(previo, i);
    }
    // The four open lines add up to 15 + 15 + 20 + 25 = 75 over both orders. The paid line has a
    // balance of 0 and adds nothing.
    EXPECT_TRUE(t.contains(QStringLiteral("75.00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("JUNIO - 2026    ALQUILER"))) << "la línea pagada no sale";
    EXPECT_EQ(reconstrucciones, 1);
}

// The document's type decides the layout. RI is seeded with envsunat 0 and is expected as "L" with
// RptDocEmitido; 03 has envsunat 1 and is expected as "E" with rptcomprobante.
TEST_F(Ordenes, DocumentoEmitidoSegunSuTipo) {
    struct Caso {
        const char* documento;
        const char* tipo;
        const char* dialogo;
        int reconstrucciones;
        const char* texto;
    };
    const Caso casos[] = {
        {"DE00000091", "L", "RptDocEmitido/M", 2, "RECIBO DE INGRESO"},
        {"DE00000092", "E", "rptcomprobante/C", 1, "BOLETA DE VENTA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        // The script, the captured jobs and the counter are reset in each pass because the checks
        // below compare the full list of dialogs, a single job and an exact count.
        guion->limpiar();
        captura->trabajos.clear();
        reconstrucciones = 0;
        EXPECT_EQ(datos::Reportes().tipo_documento_emitido(c.documento), QString::fromLatin1(c.tipo));
        // The expected dialog is written as layout, slash and letter; the part before the slash is
        // the layout name that the reply needs.
        responder_dialogo(QString::fromLatin1(c.dialogo).section(u'/', 0, 0) + QStringLiteral("|PDF|1|0"));
        EXPECT_TRUE(datos::Reportes().genera_docemitido(c.documento));
        EXPECT_EQ(dialogos(), QStringList{c.dialogo});
        EXPECT_EQ(reconstrucciones, c.reconstrucciones);
        EXPECT_TRUE(unico_trabajo().contains(QString::fromLatin1(c.texto)));
    }
    // An id that matches no document falls to "L", so a caller gets a usable type and never an
    // empty one.
    EXPECT_EQ(datos::Reportes().tipo_documento_emitido(QStringLiteral("NOEXISTE00")), QStringLiteral("L"));
}

}  // namespace
