// The parking prints: the vehicles of an older sheet, one plate's entries in a month and a day
// sheet of the live model.
#include <QRegularExpression>

#include "impresiones_prueba.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"

namespace {

using reports::prueba::en_orden;

// Seeds two separate sets of parking tables and prints from each: the proc_ tables feed the
// sheet's vehicle list and the entries of one plate, the chc_ tables feed the day sheet. Each test
// queues the PDF answer for its layout, runs the print by name and looks for the texts in order in
// the single captured job. The count of menu rebuilds is checked too, since it differs between the
// prints. The rows are seeded once and only read by the tests.
class Cochera : public reports::prueba::BaseListas {
protected:
    static void SetUpTestSuite() {
        reports::prueba::BaseListas::SetUpTestSuite();
        // The amounts follow the vehicle type: a night entry (N) takes the first of its two
        // numbers and a day entry (D) the second, so an AUTOMOVIL pays 8 or 6. The person and the
        // types go in before the rows that name them. The idbusca of the last row is plate, date
        // and stay joined: XYZ777 + 20260212 + N.
        sembrar_sql({
            "INSERT INTO gen_personal (numdni, apepat, apemat, nombres, estado) VALUES ('44000001', 'PONCE', 'ROJO', 'JUAN', 1)",
            "INSERT INTO proc_tipovehiculos VALUES ('001', 'AUTOMOVIL', 8, 6, 1), ('002', 'CAMIONETA', 10, 8, 1)",
            // Sheet 00000044 in no order; plate ABC123 also on other months.
            "INSERT INTO proc_registro_cochera (id_registro, numplantilla, fecha, placa, turno, id_tipo, color, chofer, fpago,"
            " importe, responsable, tipo) VALUES"
            " ('PR44000001', '00000044', '2026-02-10', 'ZZZ999', 'N', '002', 'ROJO', 'CARLOS VEGA', 'CT', 10, '44000001', 'D'),"
            " ('PR44000002', '00000044', '2026-02-10', 'ABC123', 'N', '001', 'AZUL', 'ANA SOTO', 'CR', 8, '44000001', 'D'),"
            " ('PR44000003', '00000044', '2026-02-10', 'MMM555', 'N', '001', 'NEGRO', 'LUIS PAZ', 'CT', 8, '44000001', 'D'),"
            " ('PR44000004', '00000044', '2026-02-10', 'BBB222', 'N', '001', 'GRIS', 'EVA RIOS', 'CT', 8, '44000001', 'D'),"
            " ('PR44000005', '00000045', '2026-02-28', 'ABC123', 'D', '001', 'AZUL', 'ANA SOTO', 'CR', 6, '44000001', 'D'),"
            " ('PR44000006', '00000046', '2026-03-01', 'ABC123', 'N', '001', 'AZUL', 'ANA SOTO', 'CR', 8, '44000001', 'D'),"
            " ('PR44000007', '00000043', '2026-01-31', 'ABC123', 'N', '001', 'AZUL', 'ANA SOTO', 'CR', 8, '44000001', 'D')",
            "INSERT INTO chc_tipoautos VALUES ('01', 'MOTOTAXI', 4, 3, 1)",
            "INSERT INTO chc_vehiculos VALUES ('XYZ777', '01', 'VERDE', 'RAUL CAMA', 'CT', 1)",
            "INSERT INTO chc_cochera_cabecera VALUES ('00000077', '2026-02-12', '44000001', 1)",
            "INSERT INTO chc_cochera_detalle (id_regitro, id_plantilla, placa, importe, tipo_estadia, forma_pago, fecha, idbusca)"
            " VALUES ('CD44000001', '00000077', 'XYZ777', 4, 'N', 'CT', '2026-02-12', 'XYZ77720260212N')",
        });
    }
};

TEST_F(Cochera, VehiculosDeLaPlantillaPorTipoFormaDePagoYPlaca) {
    al_pdf(QStringLiteral("RptPlantVeh"));
    // The blanks around the number are deliberate: the sheet must be found as 00000044 all the
    // same.
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("vehiculos_plantilla"), {zv::Valor(QStringLiteral(" 00000044 "))}));
    const QString t = unico_trabajo();
    // Three levels of order, none of them the order of insertion: type, payment, plate. CONTADO
    // precedes CREDITO although the code CR sorts before CT, so the order is that of the printed
    // words. The total is 10 + 8 + 8 + 8 = 34.00.
    EXPECT_TRUE(en_orden(t, {QStringLiteral("AUTOMOVIL"), QStringLiteral("CONTADO"), QStringLiteral("BBB222"),
                             QStringLiteral("MMM555"), QStringLiteral("CREDITO"), QStringLiteral("ABC123"),
                             QStringLiteral("CAMIONETA"), QStringLiteral("CONTADO"), QStringLiteral("ZZZ999"),
                             QStringLiteral("TOTAL PLANTILLA S/."), QStringLiteral("34.00")}));
    EXPECT_EQ(reconstrucciones, 2);
}

TEST_F(Cochera, IngresosDeUnaPlacaEnFebrero) {
    al_pdf(QStringLiteral("RptIngCochera"));
    // The plate carries a trailing blank, which must not keep its rows from being found.
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("ingresos_cochera_placa_periodo"),
                                      {zv::Valor(QStringLiteral("ABC123 ")), zv::Valor(QDate(2026, 2, 1)),
                                       zv::Valor(QDate(2026, 2, 28))}));
    EXPECT_EQ(dialogos(), QStringList{QStringLiteral("RptIngCochera/C")});
    const QString t = unico_trabajo();
    EXPECT_TRUE(t.contains(QStringLiteral("DESDE EL: 01/02/2026 AL 28/02/2026"))) << t.toStdString();
    // The entry of 28 February is on the last day of the range and counts, which gives 2 with the
    // one of the 10th.
    EXPECT_TRUE(en_orden(t, {QStringLiteral("10/02/2026"), QStringLiteral("00000044"), QStringLiteral("28/02/2026"),
                             QStringLiteral("00000045"), QStringLiteral("TOTAL: 2 INGRESOS")}));
    // The entries of 1 March and 31 January lie one day outside either end. They are recognised by
    // their sheet numbers, as the plate is the same in all of them.
    EXPECT_FALSE(t.contains(QStringLiteral("00000046"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("00000043"))) << t.toStdString();
    EXPECT_EQ(reconstrucciones, 2);
}

TEST_F(Cochera, LaPlantillaDelDiaNoReconstruyeElMenu) {
    al_pdf(QStringLiteral("RptPlantilla"));
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("rpt_plantilla_vehiculos"), {zv::Valor(QStringLiteral("00000077"))}));
    EXPECT_EQ(dialogos(), QStringList{QStringLiteral("RptPlantilla/C")});
    const QString t = unico_trabajo();
    // Codes must reach the paper as words: N as NOCTURNO, CT as CONTADO, type 01 as MOTOTAXI, and
    // the responsible's document number as surnames and then name.
    EXPECT_TRUE(en_orden(t, {QStringLiteral("PLANTILLA DE COCHERA N° 00000077"), QStringLiteral("12/02/2026"),
                             QStringLiteral("PONCE ROJO JUAN"), QStringLiteral("XYZ777"), QStringLiteral("MOTOTAXI"),
                             QStringLiteral("VERDE"), QStringLiteral("RAUL CAMA"), QStringLiteral("NOCTURNO"),
                             QStringLiteral("CONTADO"), QStringLiteral("4.00")}));
    // Only the dialog's close rebuilds the menu here; the two prints above rebuild it once more
    // after printing.
    EXPECT_EQ(reconstrucciones, 1);
}

}  // namespace
