// The payment commitment of a fractioning: the schedule and then the items, each after its own
// print dialog; closing the first still offers the second.
#include <gtest/gtest.h>

#include "reports/reportes.h"
#include "reportes_prueba.h"

namespace {

// Seeds one fractioning and runs its print program, which opens two dialogs in a row, one for the
// schedule and one for the items. The test queues both answers in that order, then compares the
// reports captured and reads the text of each. The amounts agree on both sides, 4.00 + 4.00 in
// instalments and 5.00 + 3.00 in items, so both prints end in TOTAL 8.00.
class Compromiso : public reports::prueba::BaseReportes {
protected:
    void SetUp() override {
        BaseReportes::SetUp();
        conexion::Ambito a;
        const char* filas[] = {
            "INSERT INTO cja_refinac_cab (id_refinac, id_persona, fecha, autoriza, monto_total, numletra, estado) VALUES"
            " ('FR00000001', '66666666', '2026-07-10', 'CS', 8.00, 2, 1)",
            "INSERT INTO cja_refinac_items (id_registro, id_refinac, id_caborder, id_detorden, id_item, concepto, monto) VALUES"
            " ('FI00000001', 'FR00000001', 'R000000010', 'D000000010', '0101', 'ALQUILER DE PUESTO', 5.00),"
            " ('FI00000002', 'FR00000001', 'R000000011', 'D000000011', '0102', 'CONSUMO DE AGUA', 3.00)",
            "INSERT INTO cja_refinac_cuotas (id_registro, id_refinac, numcuota, fecprograc, monto, id_documento) VALUES"
            " ('FQ00000001', 'FR00000001', 0, '2026-07-10', 4.00, ''), ('FQ00000002', 'FR00000001', 1, '2026-08-10', 4.00, '')",
        };
        // Each statement must affect at least one row. A fatal failure in SetUp keeps the test
        // body from running, so a broken seed is not mistaken for a broken print.
        for (const char* f : filas) ASSERT_GT(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(f)), 0) << f;
    }
};

TEST_F(Compromiso, ImprimeElCronogramaYLuegoLosItems) {
    struct Caso {
        const char* caso;
        const char* primera;
        std::vector<std::string> reportes;
    };
    // The answer X closes the first dialog without printing, which must leave only the items
    // report.
    const Caso casos[] = {{"los dos", "compromiso_pago|PDF|  1|0", {"compromiso_pago", "items_frac"}},
                          {"el primero cerrado", "X", {"items_frac"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        captura->trabajos.clear();
        guion->limpiar();
        // Answers are taken in the order they are queued, so the schedule's goes first.
        responder_dialogo(QString::fromLatin1(c.primera));
        responder_dialogo(QStringLiteral("items_frac|PDF|  1|0"));
        // True is expected in both cases: closing the first dialog does not make the program fail.
        ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("rpt_compromiso_fraccionamiento"), {zv::Valor("FR00000001")}));
        EXPECT_EQ(guion->pantallas(), (QStringList{"frm_imprimir_reporte", "frm_imprimir_reporte"}));
        std::vector<std::string> impresos;
        for (const auto& t : captura->trabajos) impresos.push_back(t.reporte.toStdString());
        EXPECT_EQ(impresos, c.reportes);
        for (const auto& t : captura->trabajos) {
            // Runs of blanks and line breaks become single blanks, so that a row can be matched
            // whole, with a label and its amount, whatever the space between the columns.
            const QString texto = reports::prueba::texto_pdf(t.pdf).simplified();
            if (t.reporte == QLatin1String("compromiso_pago")) {
                EXPECT_TRUE(texto.contains(QStringLiteral("TORRES VEGA MARIA"))) << texto.toStdString();
                // Instalment number 0 prints as CUOTA INICIAL, not as a number.
                EXPECT_TRUE(texto.contains(QStringLiteral("CUOTA INICIAL 10/07/2026 4.00"))) << texto.toStdString();
                EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL 8.00"))) << texto.toStdString();
            } else {
                EXPECT_TRUE(texto.contains(QStringLiteral("R001-00000010"))) << texto.toStdString();
                EXPECT_TRUE(texto.contains(QStringLiteral("CONSUMO DE AGUA 3.00"))) << texto.toStdString();
                EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL 8.00"))) << texto.toStdString();
            }
        }
    }
}

}  // namespace
