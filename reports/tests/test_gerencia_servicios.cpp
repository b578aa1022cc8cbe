// The yearly service statistics read back from their workbook, one stall's readings over a range
// of periods, and the management service's queries.
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "plataforma/excel.h"
#include "reportes_prueba.h"
#include "reports/frm_gerencia_servicios.h"
#include "reports/gerencia.h"
#include "reports/reportes.h"
#include "zentavo/mensajes.h"

namespace {

using reports::prueba::BaseReportes;
using zv::Decimal;
using zv::Valor;

// Year 2017. Holders: ALVA CRUZ JUAN (92000001; stalls 92001 and 92003), BRAVO DIAZ LUISA
// (92000002), CUEVA ROJAS ANA (92000003; stall 92002). Stall 92001's January reading was billed
// to BRAVO, its June reading to ALVA (20.00 still owed), September's is not billed (current
// holder ALVA); December 2016 lies outside the year. Stall 92002 has June electricity (not
// billed) and June water billed 75.00 with 15.00 owed; 92003 a March reading.
void sembrar_servicios() {
    // Static so that the year's rows go in a single time; every statement below is a plain INSERT
    // with fixed identifiers.
    static bool hecho = false;
    // A reading is tied to its receipt by id_medluz or id_medagua in the receipt line, and the
    // receipt's header says who was billed. Electricity reading E920000001 leads through
    // R920000001 to BRAVO, although the stall was assigned to ALVA from February. Readings that no
    // line mentions, such as E920000003, have only the stall's assignment to give them a holder.
    reports::prueba::sembrar_una_vez(hecho, {
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('92000001', '92000001', 'ALVA', 'CRUZ', 'JUAN', 0, 0), ('92000002', '92000002', 'BRAVO', 'DIAZ', 'LUISA', 0, 0),"
        " ('92000003', '92000003', 'CUEVA', 'ROJAS', 'ANA', 0, 0)",
        "INSERT INTO gen_puestos (id_puesto, codinterno, descripcion, numpuesto, estado) VALUES"
        " ('92001', 'G-01', 'PUESTO G-01', 1, 1), ('92002', 'G-02', 'PUESTO G-02', 1, 1), ('92003', 'G-03', '', 1, 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('9200000001', '2017-02-01', 'A', '92000001', '92001', 1), ('9200000002', '2016-01-01', 'A', '92000003', '92002', 1),"
        " ('9200000003', '2016-01-01', 'A', '92000001', '92003', 1)",
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
        " monto_facturar, fec_medida) VALUES"
        " ('E920000001', '92001', '201701', 0, 100, 100, 66.4, '2017-01-25'),"
        " ('E920000002', '92001', '201706', 100, 250, 150, 99.6, '2017-06-25'),"
        " ('E920000003', '92001', '201709', 250, 300, 50, 33.2, '2017-09-25'),"
        " ('E920000004', '92001', '201612', 0, 0, 0, 0, '2016-12-25'),"
        " ('E920000005', '92002', '201706', 500, 510, 10, 6.64, '2017-06-25'),"
        " ('E920000006', '92003', '201703', 0, 20, 20, 13.28, '2017-03-25')",
        "INSERT INTO gen_consumo_agua (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
        " monto_facturar, fec_medida) VALUES ('W920000001', '92002', '201706', 40, 45, 5, 75, '2017-06-25')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo, idpuesto) VALUES"
        " ('R920000001', 'I', 'S01', 'R001', '00092001', '2017-02-01', '92000002', '201701', 66.4, 0, '92001'),"
        " ('R920000002', 'I', 'S01', 'R001', '00092002', '2017-07-01', '92000001', '201706', 99.6, 20, '92001'),"
        " ('R920000003', 'I', 'S01', 'R001', '00092003', '2017-07-01', '92000003', '201706', 75, 15, '92002')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_medluz, id_medagua)"
        " VALUES ('D920000001', 'R920000001', '0101', 66.4, 0, '201701', 'E920000001', ''),"
        " ('D920000002', 'R920000002', '0101', 99.6, 20, '201706', 'E920000002', ''),"
        " ('D920000003', 'R920000003', '0102', 75, 15, '201706', '', 'W920000001')",
    });
}

// Fixture for the yearly statistics and the consumption history. Each case gets a fresh copy of
// both templates, one prepared by the base class and the other built by hand in SetUp.
class Servicios : public reports::prueba::BaseExportes {
protected:
    static void SetUpTestSuite() {
        BaseReportes::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        sembrar_servicios();
    }
    void SetUp() override {
        BaseExportes::SetUp();
        preparar_carpeta({QStringLiteral("Plant_Consumos.xlsx")}, {});
        // The statistics template with "Resumenes" first, so that a sheet taken by position
        // instead of by name shows.
        excel::LibroNuevo l;
        l.agregar_hoja(QStringLiteral("Resumenes"));
        // The text in A1 marks each sheet, so a case can tell that it reads a sheet filled in from
        // the template and that the export left this cell alone.
        l.celda(1, 1, QStringLiteral("RESUMEN"));
        l.agregar_hoja(QStringLiteral("Datos"));
        l.celda(1, 1, QStringLiteral("DATOS"));
        // Saved under the name and in the folder where the export looks for it; the
        // missing-template case deletes this same path.
        ASSERT_TRUE(l.guardar(programa.filePath(QStringLiteral("Plantillas/plMedidas.xlsx"))));
    }
};

// Reads the cell as a number with two decimals, so amounts are compared as fixed texts such as
// "66.40".
QString n(const excel::Hoja& h, int fila, int col) { return h.valor(fila, col).numero().texto(2); }

// Follows one export through its two sheets. Datos has one row for each pair of holder and stall,
// with ten columns per month, and Resumenes adds up the year by period.
TEST_F(Servicios, UnaFilaPorTitularYPuestoConLosDoceMesesDelPuesto) {
    reports::frm_gerencia_servicios f;
    f.spnanio->setValue(2017);
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("ya esta")});
    const QString ruta = exportado(QStringLiteral("MvCj"));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(abiertos.size(), 1);
    const auto datos = excel::leer_hoja(ruta, QStringLiteral("Datos"));
    ASSERT_TRUE(datos);
    const excel::Hoja& h = *datos;
    // By holder name: ALVA's two stalls together, then BRAVO (92001 again), then CUEVA.
    const std::pair<int, QStringList> filas[] = {
        {8, {QStringLiteral("92000001"), QStringLiteral("ALVA CRUZ JUAN"), QStringLiteral("PUESTO G-01")}},
        {9, {QStringLiteral("92000001"), QStringLiteral("ALVA CRUZ JUAN"), QStringLiteral("G-03")}},
        {10, {QStringLiteral("92000002"), QStringLiteral("BRAVO DIAZ LUISA"), QStringLiteral("PUESTO G-01")}},
        {11, {QStringLiteral("92000003"), QStringLiteral("CUEVA ROJAS ANA"), QStringLiteral("PUESTO G-02")}}};
    // The stall is shown by its description, or by its internal code when that is empty: 92003 was
    // seeded without a description and appears as G-03.
    for (const auto& [fila, textos] : filas)
        EXPECT_EQ((QStringList{h.valor(fila, 1).texto(), h.valor(fila, 2).texto(), h.valor(fila, 3).texto()}), textos) << fila;
    // Four pairs of holder and stall fill rows 8 to 11, so row 12 has to be empty.
    EXPECT_TRUE(h.valor(12, 1).es_nulo());
    EXPECT_EQ(h.valor(1, 1).texto(), QStringLiteral("DATOS"));
    // Both holders of 92001 show the stall's January, June and September; a month without a
    // reading shows zeros, and so does water.
    struct Bloque {
        // First column of a block of five: previous reading, current reading, consumption, amount
        // and what is still owed.
        int col;
        QStringList valores;
    };
    // A month's electricity starts at column 4 + 10 x (month - 1), and its water five columns
    // later. June gives 4 + 50 = 54, September 84 and February 14; June's water starts at 59.
    const Bloque g01[] = {{4, {"0.00", "100.00", "100.00", "66.40", "0.00"}},
                          {54, {"100.00", "250.00", "150.00", "99.60", "20.00"}},
                          {84, {"250.00", "300.00", "50.00", "33.20", "0.00"}},
                          {14, {"0.00", "0.00", "0.00", "0.00", "0.00"}},
                          {59, {"0.00", "0.00", "0.00", "0.00", "0.00"}}};
    // Rows 8 and 10 are ALVA and BRAVO on the same stall. Each shows the stall's whole year and
    // not just the months billed to that person, so BRAVO's row also carries the 20.00 owed on
    // ALVA's June receipt.
    for (const int fila : {8, 10}) {
        for (const Bloque& b : g01) {
            QStringList vistos;
            for (int k = 0; k < 5; ++k) vistos << n(h, fila, b.col + k);
            EXPECT_EQ(vistos, b.valores) << "fila " << fila << " columna " << b.col;
        }
    }
    // June's block of 92002: electricity in 54 to 58, water in 59 to 63.
    QStringList junio;
    for (int c = 54; c <= 63; ++c) junio << n(h, 11, c);
    // The electricity was not billed, so it shows its amount of 6.64 with nothing owed; the water
    // was billed at 75.00 and still has 15.00 pending.
    EXPECT_EQ(junio, (QStringList{"500.00", "510.00", "10.00", "6.64", "0.00", "40.00", "45.00", "5.00", "75.00", "15.00"}));
    EXPECT_EQ(n(h, 9, 24), QStringLiteral("0.00"));
    // March starts at column 4 + 20 = 24, which holds the previous reading, 0; column 25 holds the
    // current one, 20.
    EXPECT_EQ(n(h, 9, 25), QStringLiteral("20.00")) << "March of 92003";
    // Twelve months of ten columns starting at column 4 end at 4 + 120 - 1 = 123, so December's
    // water is the last block.
    EXPECT_EQ(h.ultima_columna(), 123);
    // One status note per sheet row.
    const QStringList avisos = dynamic_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos;
    for (const char* t : {"Escribiendo 8", "Escribiendo 11"}) EXPECT_TRUE(avisos.contains(QString::fromLatin1(t))) << t;

    // Resumenes: only the periods with readings, from row 4.
    const auto resumen = excel::leer_hoja(ruta, QStringLiteral("Resumenes"));
    ASSERT_TRUE(resumen);
    // Columns 2 to 5 are electricity consumption, amount, amount less debt, and debt; 6 to 9
    // repeat them for water. June adds two stalls: 150 + 10 = 160, 99.60 + 6.64 = 106.24, and
    // 106.24 - 20 = 86.24. January stays at 100.00 although stall 92001 has two rows in Datos, so
    // a reading counts once here. September, not billed, shows no debt.
    const std::pair<int, QStringList> periodos[] = {
        {4, {"100.00", "66.40", "66.40", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {5, {"20.00", "13.28", "13.28", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {6, {"160.00", "106.24", "86.24", "20.00", "5.00", "75.00", "60.00", "15.00"}},
        {7, {"50.00", "33.20", "33.20", "0.00", "0.00", "0.00", "0.00", "0.00"}}};
    for (const auto& [fila, valores] : periodos) {
        QStringList vistos;
        for (int c = 2; c <= 9; ++c) vistos << n(*resumen, fila, c);
        EXPECT_EQ(vistos, valores) << fila;
    }
    // Only January, March, June and September have readings, which fill rows 4 to 7.
    EXPECT_TRUE(resumen->valor(8, 2).es_nulo());
    EXPECT_TRUE(resumen->valor(4, 1).es_nulo()) << "column 1 belongs to the template";
}

TEST_F(Servicios, ElAnioVaDe2017AlActual) {
    reports::frm_gerencia_servicios f;
    EXPECT_EQ(f.spnanio->value(), 2026);
    struct Caso {
        int escrito, queda;
    };
    // Values set from code are brought to the nearest limit: 2016 becomes 2017 and 2027 becomes
    // 2026. The last case leaves 2020 in the box, and the typed check below relies on it.
    for (const Caso c : {Caso{2016, 2017}, Caso{2027, 2026}, Caso{2017, 2017}, Caso{2020, 2020}}) {
        f.spnanio->setValue(c.escrito);
        EXPECT_EQ(f.spnanio->value(), c.queda) << c.escrito;
    }
    // Typed: a year out of range is not taken.
    auto* caja = f.spnanio->findChild<QLineEdit*>();
    ASSERT_NE(caja, nullptr);
    // Selects the current year so that the keys replace it instead of being added to it.
    caja->selectAll();
    QTest::keyClicks(caja, QStringLiteral("2016"));
    f.spnanio->interpretText();
    // Typing behaves differently from setValue(): the year is not moved to 2017, the box returns
    // to the 2020 it had.
    EXPECT_EQ(f.spnanio->value(), 2020);
}

TEST_F(Servicios, SinPlantillaNoSeHaceArchivo) {
    // Removes the template that SetUp has just saved; the next case gets its own again.
    QFile::remove(programa.filePath(QStringLiteral("Plantillas/plMedidas.xlsx")));
    reports::frm_gerencia_servicios f;
    f.spnanio->setValue(2017);
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
    // Besides giving the message, the export must leave no workbook and open nothing.
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
}

// Exports the history of stall 92001 between two periods, both included: January and June are
// themselves the limits, and they have to appear.
TEST_F(Servicios, ConsumosDeUnPuestoSoloDelRango) {
    datos::Reportes().generar_excel_consumos(QStringLiteral("92001"), QStringLiteral("201701"), QStringLiteral("201706"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    const QString ruta = exportado(QStringLiteral("Hist"));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(abiertos.size(), 1);
    const auto hoja = excel::leer_hoja(ruta);
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    // The heading repeats the request: the stall in row 3, and the first and last period in row 4.
    EXPECT_EQ(h.valor(3, 2).texto(), QStringLiteral("92001"));
    EXPECT_EQ(h.valor(4, 2).texto(), QStringLiteral("201701"));
    EXPECT_EQ(h.valor(4, 5).texto(), QStringLiteral("201706"));
    // December 2016 and September 2017 are outside the range.
    EXPECT_EQ(h.valor(7, 1).texto(), QStringLiteral("201701"));
    EXPECT_EQ(h.valor(8, 1).texto(), QStringLiteral("201706"));
    EXPECT_TRUE(h.valor(9, 1).es_nulo());
    QStringList junio;
    for (int c = 3; c <= 10; ++c) junio << n(h, 8, c);
    // Columns 3 to 6 hold June's electricity: 100 to 250, a consumption of 150 and an amount of
    // 99.60. The other four are zero because this stall has no water reading. The 20.00 owed on
    // that month does not appear in these columns.
    EXPECT_EQ(junio, (QStringList{"100.00", "250.00", "150.00", "99.60", "0.00", "0.00", "0.00", "0.00"}));
}

// Checks directly the query behind the holder and debt rules, without a workbook in between.
TEST_F(Servicios, LasLecturasDelAnioConSuTitularYLoQueSeDebe) {
    const auto l = datos::Gerencia().todas_medidas_servicios(QStringLiteral("2017"));
    ASSERT_TRUE(l);
    // Keeps only the stalls whose code starts with 920, those of this suite, so readings of 2017
    // on other stalls would not alter the list.
    const zv::Cursor c = l->filtrar([](const zv::Cursor& x, int f) {
        return x.valor(f, QStringLiteral("id_puesto")).texto().startsWith(QLatin1String("920"));
    });
    QStringList vistos;
    for (int f = 0; f < c.num_filas(); ++f)
        vistos << QStringList{c.valor(f, QStringLiteral("id_puesto")).texto(), c.valor(f, QStringLiteral("id_periodo")).texto(),
                              c.valor(f, QStringLiteral("tipo")).texto(), c.valor(f, QStringLiteral("id_persona")).texto(),
                              c.valor(f, QStringLiteral("mon_saldo")).numero().texto(2)}
                      .join(u' ');
    // The order is stall, period and type, so water (A) precedes electricity (L) in June on stall
    // 92002. The billed person wins over the assigned one: January on 92001 belongs to 92000002.
    // September, without a receipt, goes to the current holder, 92000001, and owes 0.00. December
    // 2016 does not appear.
    EXPECT_EQ(vistos, (QStringList{"92001 201701 L 92000002 0.00", "92001 201706 L 92000001 20.00",
                                   "92001 201709 L 92000001 0.00", "92002 201706 A 92000003 15.00",
                                   "92002 201706 L 92000003 0.00", "92003 201703 L 92000001 0.00"}));
}

}  // namespace
