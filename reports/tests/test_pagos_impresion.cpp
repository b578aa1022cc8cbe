// The prints of a person's payment screen: the order with its totals and the income receipt of
// one payment (two lines paid with one cash-movement id), each into a captured PDF.
#include "reportes_prueba.h"
#include "billing/caja.h"
#include "reports/reportes.h"

namespace {

// Seeds the same three-line order twice: once fully paid, for printing what is already stored, and
// once with two lines open, for a payment made by the test itself. Keeping them apart means that
// the payment does not alter the figures of the first test.
class PagosImpresion : public reports::prueba::BaseReportes {
protected:
    static void SetUpTestSuite() {
        BaseReportes::SetUpTestSuite();
        conexion::Ambito a;
        // The order of 77.8 is 40 + 25.5 + 12.3. The first line was paid under MC00000094 and the
        // other two under MC00000095, whose payment row has 37.8 due, 50 received and 12.2 of
        // change. In the second order the two open lines have no cash movement, and its balance is
        // 77.8 - 40 = 37.8.
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres) VALUES ('P0000095', '44440095', 'LUNA',"
            " 'VEGA', 'RITA')",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga) VALUES ('0095', 'MANTENIMIENTO MENSUAL'),"
            " ('0096', 'CONSUMO ELECTRICO'), ('0097', 'APORTACION DE SOCIO')",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('095', 'CAJA DE PAGOS', 1)",
            "INSERT INTO cja_recibo_cab (id_registro, serie, correlativo, fecemision, id_persona, numdni, id_periodo, monto,"
            " saldo) VALUES ('RP00000095', 'R001', '00000095', '2026-07-01', 'P0000095', '44440095', '202607', 77.8, 0)",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo) VALUES"
            " ('DP00000095', 'RP00000095', '0097', 40, 0, 'FP00000094', '202607'),"
            " ('DP00000096', 'RP00000095', '0095', 25.5, 0, 'FP00000095', '202607'),"
            " ('DP00000097', 'RP00000095', '0096', 12.3, 0, 'FP00000096', '202607')",
            "INSERT INTO cja_fondoopera_det VALUES ('FP00000094', '095', 'I', 40, '0097', 'DP00000095', '2026-06-20', 'MC00000094'),"
            " ('FP00000095', '095', 'I', 25.5, '0095', 'DP00000096', '2026-07-27', 'MC00000095'),"
            " ('FP00000096', '095', 'I', 12.3, '0096', 'DP00000097', '2026-07-27', 'MC00000095')",
            "INSERT INTO cja_recibo_pago VALUES ('PP00000095', 'RP00000095', 37.8, 50, 12.2, 'U0001', 'MC00000095')",
            // The same order unpaid but for its first line, for a payment made through the cash desk.
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, fecemision, id_persona, numdni,"
            " id_periodo, monto, saldo) VALUES ('RP00000096', 'I', 'R001', '00000096', '2026-07-01', 'P0000095',"
            " '44440095', '202607', 77.8, 37.8)",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo) VALUES"
            " ('DP00000098', 'RP00000096', '0097', 40, 0, 'FP00000097', '202607'),"
            " ('DP00000099', 'RP00000096', '0095', 25.5, 25.5, '', '202607'),"
            " ('DP00000100', 'RP00000096', '0096', 12.3, 12.3, '', '202607')",
            "INSERT INTO cja_fondoopera_det VALUES ('FP00000097', '095', 'I', 40, '0097', 'DP00000098', '2026-06-20',"
            " 'MC00000097')",
            // The cashier's open session, in which the payment's cash enters the fund.
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, id_usuario, estado)"
            " VALUES ('CP00000095', '095', '2026-07-28', '08:00', 0, 'U0001', 1)",
        };
        // Statements run in the order written and a rejected one is reported with its SQL; the
        // rest still go in.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
    }
};

TEST_F(PagosImpresion, ReciboConSusTotalesEIngresoDeUnPago) {
    // Each case pairs a layout with the method that prints it. The order is looked up by its own
    // id, the receipt by the cash-movement id that its two lines share. no_sale lists texts that
    // must not be printed.
    const struct {
        const char* layout;
        bool (datos::Reportes::*imprimir)(const QString&) const;
        const char* id;
        std::vector<const char*> sale;
        std::vector<const char*> no_sale;
    } casos[] = {
        {"Recibo_General", &datos::Reportes::generar_recibo, "RP00000095",
         {"R001-00000095", "LUNA VEGA RITA", "APORTACION DE SOCIO", "MANTENIMIENTO MENSUAL", "CONSUMO ELECTRICO", "77.80"}, {}},
        {"rpt_ingreso_caja", &datos::Reportes::ingreso_en_caja, "MC00000095",
         {"MC00000095", "LUNA VEGA RITA", "MANTENIMIENTO MENSUAL", "CONSUMO ELECTRICO", "37.80", "50.00", "12.20", "CAJA DE PAGOS"},
         {"APORTACION DE SOCIO"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.layout);
        // Jobs and script are emptied in each pass so that the text read belongs to this layout
        // alone.
        captura->trabajos.clear();
        guion->limpiar();
        responder_dialogo(QStringLiteral("%1|PDF|1|0").arg(QLatin1String(k.layout)));
        // The inner parentheses are required: a call binds tighter than .*, so the member pointer
        // has to be joined to its object first.
        EXPECT_TRUE((datos::Reportes().*k.imprimir)(QString::fromLatin1(k.id)));
        const QString t = unico_trabajo();
        for (const char* s : k.sale) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        // The order shows all three concepts, but the receipt must leave out the 40 line, which
        // belongs to the same order and was paid by another movement.
        for (const char* s : k.no_sale) EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    }
}

// Amounts are written as text so that values such as 12.30 stay exact decimals. The text has to be
// a valid number, since the parsed result is used directly.
zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

// The receipt of a payment just made at the cash desk: the id the payment step answers prints both
// lines it paid, with the received amount and the change, and not the line paid earlier.
TEST_F(PagosImpresion, IngresoDeUnPagoRecienHecho) {
    // The amounts have to agree with each other: 25.50 + 12.30 = 37.80 to pay, and 50.00 - 37.80 =
    // 12.20 of change. Fund 095 has a session opened on the date of the payment, which the seed
    // provides for this call.
    const QString id = datos::Caja().pagar_lineas(
        QStringLiteral("RP00000096"),
        {{QStringLiteral("DP00000099"), dec("25.50")},
         {QStringLiteral("DP00000100"), dec("12.30")}},
        QStringLiteral("095"), QDate(2026, 7, 28), dec("37.80"), dec("50.00"),
        dec("12.20"), QStringLiteral("U0001"));
    // An empty id means that the payment was not made. Stopping here keeps that failure from
    // showing up as a faulty receipt.
    ASSERT_FALSE(id.isEmpty());
    captura->trabajos.clear();
    guion->limpiar();
    responder_dialogo(QStringLiteral("rpt_ingreso_caja|PDF|1|0"));
    EXPECT_TRUE(datos::Reportes().ingreso_en_caja(id));
    const QString t = unico_trabajo();
    for (const char* s : {"LUNA VEGA RITA", "MANTENIMIENTO MENSUAL", "CONSUMO ELECTRICO", "37.80", "50.00", "12.20"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The id is created during the payment, so finding it on the page ties the receipt to this
    // payment and not to the seeded one for the same amounts.
    EXPECT_TRUE(t.contains(id)) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("APORTACION DE SOCIO")));
}

}  // namespace
