// The metering outputs: the yearly control of readings and one stall's history written into copies
// of their templates and read back, and the reading sheet printed to PDF.
#include <QDir>
#include <QFileInfo>

#include "plataforma/excel.h"
#include "plataforma/shell.h"
#include "reportes_prueba.h"
#include "reports/reportes.h"

namespace {

using reports::prueba::BaseReportes;
using zv::Decimal;
using zv::Valor;

// Stalls of year 2023 (holders who are neither members nor tenants, so the other lists keep
// theirs): M-01 takes both services, M-02 electricity only (with a stray water reading), M-03
// water and an electricity meter out of order, M-04 has no holder. M-01's February electricity is
// on order R001-00000901 (33.20, balance 10.00) paid in part by B001-00000077.
void sembrar_medidas() {
    // The flag lives as long as the process, so if the suite is set up again, as with gtest's
    // repeat option, the fixed ids below are not inserted a second time.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    conexion::Ambito a;
    if (!a) return;
    // Later statements refer to ids of earlier ones, so keep the order: people and stalls, then
    // assignments, periods, readings, the order and its voucher. M-01's February chain runs from
    // reading E900000002 to order line D900000001 (id_medluz) and on to voucher line DD90000001
    // (id_detorden). Its figures agree: 33.2 billed less 23.2 paid leaves the balance of 10.
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('90000001', '90000001', 'CASTRO', 'DIAZ', 'ROSA', 0, 0),"
        " ('90000002', '90000002', 'MENDOZA', 'RUIZ', 'PEDRO', 0, 0),"
        " ('90000003', '90000003', 'ARIAS', 'LUNA', 'EVA', 0, 0)",
        "INSERT INTO gen_puestos (id_puesto, codinterno, descripcion, numpuesto, cnxelect, medluz, mlfunciona, cnxagua,"
        " medagua, mafunciona, tgrasa, estado) VALUES"
        " ('90001', 'M-01', 'PUESTO M-01 CARNES', 2, 1, 'MP', 1, 1, 'MP', 1, 'A', 1),"
        " ('90002', 'M-02', 'PUESTO M-02', 1, 1, 'MP', 1, 0, 'SM', 0, 'N', 1),"
        " ('90003', 'M-03', 'PUESTO M-03', 1, 1, 'MP', 0, 1, 'MP', 1, 'N', 1),"
        " ('90004', 'M-04', 'PUESTO M-04', 1, 1, 'MP', 1, 0, '', 0, 'N', 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('9000000001', '2022-01-01', 'A', '90000001', '90001', 1),"
        " ('9000000002', '2022-01-01', 'A', '90000002', '90002', 1),"
        " ('9000000003', '2022-01-01', 'S', '90000003', '90003', 1)",
        "INSERT INTO prg_periodo VALUES ('202301', 'ENERO - 2023', '2023-01-31'), ('202302', 'FEBRERO - 2023',"
        " '2023-02-28'), ('202303', 'MARZO - 2023', '2023-03-31')",
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
        " monto_facturar, fec_medida) VALUES"
        " ('E900000001', '90001', '202301', 0, 100, 100, 66.4, '2023-01-25'),"
        " ('E900000002', '90001', '202302', 100, 150, 50, 33.2, '2023-02-25'),"
        " ('E900000003', '90002', '202301', 500, 520, 20, 13.28, '2023-01-26'),"
        " ('E900000004', '90001', '202212', 0, 0, 0, 0, '2022-12-25'),"
        " ('E900000005', '90004', '202301', 0, 10, 10, 6.64, '2023-01-25')",
        "INSERT INTO gen_consumo_agua (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
        " monto_facturar, fec_medida) VALUES"
        " ('W900000001', '90001', '202301', 0, 10, 10, 120, '2023-01-25'),"
        " ('W900000002', '90002', '202301', 5, 7, 2, 24, '2023-01-26'),"
        " ('W900000003', '90003', '202303', 40, 45, 5, 60, '2023-03-27')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo, idpuesto) VALUES"
        " ('R900000001', 'I', 'S01', 'R001', '00000901', '2023-03-01', '90000001', '202302', 33.2, 10, '90001')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_medluz) VALUES"
        " ('D900000001', 'R900000001', '0101', 33.2, 10, '202302', 'E900000002')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, id_doctrib, serie, correlativo, fec_emision, total, estado)"
        " VALUES ('DOC9000001', '03', 'B001', '00000077', '2023-03-05', 23.2, 1)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, total, estado) VALUES"
        " ('DD90000001', 'DOC9000001', 'D900000001', 23.2, 1)",
    };
    // A negative result marks a rejected statement. It is recorded as a failure with its SQL and
    // the loop goes on, so one run shows every statement that did not go in.
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
    }
}

// The readings are seeded once for the suite and read by its tests, while the folder of templates
// is prepared again before each test. A test may therefore change its folder, but a change to the
// seeded rows would shift the row numbers and totals the other tests expect.
class Medidas : public reports::prueba::BaseExportes {
protected:
    // Seeding comes last because it opens a connection without naming a database; the base set-up
    // and the context, which is given nombre_bd(), have to be in place by then.
    static void SetUpTestSuite() {
        BaseReportes::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        sembrar_medidas();
    }
    // The folder gets the two workbook templates and the one report layout that these tests use.
    // Doing this per test is what lets ControlAnualSinPlantillaNoExporta delete a template without
    // harming the tests that follow.
    void SetUp() override {
        BaseExportes::SetUp();
        preparar_carpeta({QStringLiteral("plMedAnio.xlsx"), QStringLiteral("plConsumos.xlsx")},
                         {QStringLiteral("rpt_lista_medidas.zrl")});
    }
};

// Reads a cell as text, so that numbers and strings are compared in the same way. Rows and columns
// are the sheet's own, counted from 1: column 1 of the yearly control holds the stall id.
QString celda(const excel::Hoja& h, int fila, int columna) { return h.valor(fila, columna).texto(); }

// Runs the whole export and then reads the saved workbook back, so the query, the laying-in of
// readings and the writing into the template are checked together. The rules of the middle step
// are tested alone in LecturasPorPuestoYPeriodo.
TEST_F(Medidas, ControlAnualUnaFilaPorPuestoYPeriodoConSusLecturas) {
    datos::Reportes().generar_excel_medidas(QStringLiteral("2023"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    const QString ruta = exportado(QStringLiteral("Med"));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_TRUE(QFileInfo(ruta).fileName().endsWith(QLatin1String(".xlsx")));
    EXPECT_EQ(abiertos.size(), 1) << "se muestra";
    const auto hoja = excel::leer_hoja(ruta);
    // The cells are read through this result, so the test stops here if the workbook cannot be
    // read.
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(celda(h, 4, 2), QStringLiteral("2023"));
    // Three stalls with a holder times three periods, stall after stall.
    EXPECT_EQ(h.ultima_fila_con_valor(1), 16);
    struct Fila {
        int fila;
        const char* puesto;
        const char* periodo;
    };
    // Data starts at row 8 and each stall takes three rows, one per period. The row is 8 + 3 ×
    // stall + period, both counted from 0: M-02 in March is 8 + 3 + 2 = 13, and the last, M-03 in
    // March, is 8 + 6 + 2 = 16.
    const Fila orden[] = {{8, "M-01", "ENERO - 2023"},  {9, "M-01", "FEBRERO - 2023"}, {10, "M-01", "MARZO - 2023"},
                          {11, "M-02", "ENERO - 2023"}, {13, "M-02", "MARZO - 2023"},  {14, "M-03", "ENERO - 2023"},
                          {16, "M-03", "MARZO - 2023"}};
    for (const Fila& f : orden) {
        SCOPED_TRACE(f.fila);
        EXPECT_EQ(celda(h, f.fila, 2), QString::fromLatin1(f.puesto));
        EXPECT_EQ(celda(h, f.fila, 4), QString::fromLatin1(f.periodo));
    }
    EXPECT_EQ(celda(h, 8, 1), QStringLiteral("90001"));
    EXPECT_EQ(celda(h, 8, 3), QStringLiteral("CASTRO DIAZ ROSA"));
    // M-01 February: the reading with its order, the amount billed, the voucher and the balance.
    EXPECT_EQ(h.valor(9, 5).fecha(), QDate(2023, 2, 25));
    // Columns 5 to 13 hold the electricity: date, previous and current reading, consumption,
    // computed amount, order, amount billed, voucher and balance. Here 150 - 100 gives the
    // consumption of 50. Both sides are compared as text, so a number and a string in the sheet
    // are checked alike.
    const std::pair<int, Valor> febrero[] = {{6, Valor(100)}, {7, Valor(150)}, {8, Valor(50)},
                                             {9, Valor(Decimal::desde_texto("33.2").value())},
                                             {10, Valor("R001-00000901")}, {11, Valor(Decimal::desde_texto("33.2").value())},
                                             {12, Valor("B001-00000077")}, {13, Valor(10)}};
    for (const auto& [col, v] : febrero) EXPECT_EQ(h.valor(9, col).texto(), v.texto()) << "columna " << col;
    // M-01 water of January; a period without a reading: blank date, zeros, blank order.
    EXPECT_EQ(h.valor(8, 16).texto(), QStringLiteral("10"));
    // Water repeats the electricity layout nine columns further on, from 14 to 22. The current
    // reading moves from column 7 to 16 and the computed amount from 9 to 18, which is where
    // January's 120 is found.
    EXPECT_EQ(h.valor(8, 18).texto(), QStringLiteral("120"));
    // Row 10 is M-01 in March, for which no reading was seeded. The row is there all the same,
    // because rows come from stalls and periods and not from readings.
    EXPECT_TRUE(h.valor(10, 5).es_nulo());
    EXPECT_EQ(h.valor(10, 7).texto(), QStringLiteral("0"));
    EXPECT_TRUE(celda(h, 10, 10).isEmpty());
    // M-02 takes no water: NO APLICA in columns 14 to 22 of each of its rows, its stray reading
    // not shown; its electricity is there.
    for (int fila = 11; fila <= 13; ++fila) {
        // The stray reading W900000002 went from 5 to 7 in January, so row 11 would show those
        // figures if the readings alone decided what is written. All nine water columns are
        // checked in each of the three rows.
        for (int col = 14; col <= 22; ++col) EXPECT_EQ(celda(h, fila, col), QStringLiteral("NO APLICA")) << fila << "," << col;
    }
    // Row 11 is M-02 in January. Its current electricity reading shows that marking the water
    // columns leaves the other service of the same row alone.
    EXPECT_EQ(h.valor(11, 7).texto(), QStringLiteral("520"));
    // M-03 has an electricity meter out of order: the service still applies, without readings.
    EXPECT_EQ(h.valor(14, 6).texto(), QStringLiteral("0"));
    // Row 16 is M-03 in March, the only month with a water reading for it. A meter that does not
    // work gives zeros on its own side and does not hide the other service.
    EXPECT_EQ(h.valor(16, 16).texto(), QStringLiteral("45"));
    // The progress notes, each with its percentage.
    const QStringList avisos = dynamic_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos;
    // Only the first note is checked by position. The ones below just have to be present, since
    // their number depends on how many stalls and readings the database returns; the exact
    // sequence is checked on fixed rows in the next TEST.
    EXPECT_EQ(avisos.first(), QStringLiteral("Generando Excel, Espere por favor"));
    for (const char* n : {"Recopilando datos de los puestos al 100.00%", "Cargando información de las Medidas 100.00%",
                          "Escribiendo Excel 100.00%", "Excel Generado"})
        EXPECT_TRUE(avisos.contains(QString::fromUtf8(n))) << n << "\n" << avisos.join(u'\n').toStdString();
}

// Three stalls times no periods gives no rows, yet the workbook is still written from its template
// with the year filled in. A year without data is therefore an empty control and not an error.
TEST_F(Medidas, ControlAnualSinPeriodosSoloElAnio) {
    datos::Reportes().generar_excel_medidas(QStringLiteral("2019"));
    const auto hoja = excel::leer_hoja(exportado(QStringLiteral("Med")));
    ASSERT_TRUE(hoja);
    EXPECT_EQ(celda(*hoja, 4, 2), QStringLiteral("2019"));
    EXPECT_EQ(hoja->ultima_fila_con_valor(1), 7) << "the template's headings, nothing from row 8";
}

TEST_F(Medidas, ControlAnualSinPlantillaNoExporta) {
    // The assertion also proves that SetUp had put the template there; without it, the message
    // below could come from a folder that was never prepared.
    ASSERT_TRUE(QFile::remove(programa.filePath(QStringLiteral("Plantillas/plMedAnio.xlsx"))));
    datos::Reportes().generar_excel_medidas(QStringLiteral("2023"));
    // The list is compared whole, so the missing template must give this one message and no "Excel
    // Generado" after it.
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
    EXPECT_TRUE(abiertos.isEmpty());
}

// The laying-in rules of the control, on rows made here.
TEST(ControlMedidas, LecturasPorPuestoYPeriodo) {
    // control_medidas works on cursors passed to it, so this test needs neither the fixture nor a
    // database. In these rows medluz and medagua are 0 or 1 flags, unlike the 'MP' and 'SM' codes
    // of the seeded stalls.
    zv::Cursor puestos(QString(), {{QStringLiteral("id_puesto")}, {QStringLiteral("codigo_interno")},
                                   {QStringLiteral("persona")}, {QStringLiteral("medluz")}, {QStringLiteral("medagua")}});
    // Stall 00002 is put before 00001 on purpose: the result has to keep the order of this cursor
    // and not sort by id. The blanks around the code and after the name must be gone in the
    // result, which expects "B-2" and "LUZ SOLA".
    puestos.agregar_fila({"00002", " B-2 ", "LUZ SOLA ", " 1", "0"});
    puestos.agregar_fila({"00001", "A-1", "AMBOS", "1", "1"});
    zv::Cursor periodos(QString(), {{QStringLiteral("id_periodo")}, {QStringLiteral("nomperiodo")}});
    periodos.agregar_fila({"202401", "ENERO - 2024"});
    periodos.agregar_fila({"202402", "FEBRERO - 2024"});
    // The kind in the first column chooses the side of the row: "L" fills the electricity fields,
    // whose names start with l, and "A" the water fields, which start with a.
    zv::Cursor lecturas(QString(), {{QStringLiteral("tipo")}, {QStringLiteral("id_puesto")}, {QStringLiteral("id_periodo")},
                                    {QStringLiteral("fec_medida")}, {QStringLiteral("med_anterior")},
                                    {QStringLiteral("medida")}, {QStringLiteral("calc_consumo")},
                                    {QStringLiteral("monto_facturar")}, {QStringLiteral("facturado")},
                                    {QStringLiteral("saldo")}, {QStringLiteral("orden_cobro")}, {QStringLiteral("doccobro")}});
    const auto d = [](const char* t) { return Valor(Decimal::desde_texto(QString::fromLatin1(t)).value()); };
    // A later reading of the same stall, period and kind replaces the earlier one.
    lecturas.agregar_fila({"L", "00001", "202402", QDate(2024, 2, 1), d("10"), d("20.4"), d("10.4"), d("7.005"),
                           d("0"), d("0"), " ", ""});
    // This row wins over the one before it, so result row 3 shows 31 from 30.5; had the earlier
    // one stayed, it would show 20 from 20.4. The half also fixes the rounding, since rounding to
    // the even number would give 30.
    lecturas.agregar_fila({"L", "00001", "202402", QDate(2024, 2, 2), d("10"), d("30.5"), d("20.5"), d("13.6"),
                           d("13.6"), d("1"), "R001-1", "B001-2"});
    // Lands in the row of 00001 and 202401 on the water side only, so that row ends with
    // amedactual 4 and lmedactual 0.
    lecturas.agregar_fila({"A", "00001", "202401", QDate(2024, 1, 3), d("1"), d("4"), d("3"), d("36"), d("0"), d("0"), "", ""});
    // A kind that is neither L nor A is ignored. It comes after the water reading of the same
    // stall and period, so taking it for water would turn the expected 4 into 9.
    lecturas.agregar_fila({"X", "00001", "202401", QDate(2024, 1, 3), d("9"), d("9"), d("9"), d("9"), d("0"), d("0"), "", ""});
    // This stall is not in the stalls cursor. The reading is dropped and adds no row of its own.
    lecturas.agregar_fila({"L", "00009", "202401", QDate(2024, 1, 3), d("9"), d("9"), d("9"), d("9"), d("0"), d("0"), "", ""});
    // The stall is known but the period 202412 is not listed, so this reading is dropped as well.
    lecturas.agregar_fila({"L", "00002", "202412", QDate(2024, 12, 3), d("9"), d("9"), d("9"), d("9"), d("0"), d("0"), "", ""});
    QStringList notas;
    const zv::Cursor c = datos::Reportes::control_medidas(puestos, lecturas, periodos,
                                                          [&](const QString& n) { notas << n; });
    EXPECT_EQ(c.nombre(), QStringLiteral("qResultado"));
    // Two stalls times two periods make four rows, whatever the six readings say. The checks below
    // address rows by number, so the test stops here if the count differs.
    ASSERT_EQ(c.num_filas(), 4);
    struct Caso {
        int fila;
        const char* puesto;
        const char* periodo;
        const char* lmedactual;
        const char* lmcalculo;
        const char* locobro;
        const char* amedactual;
    };
    // Rows 0 and 1 are stall 00002, whose only reading was dropped, so they hold zeros. Rows 2 and
    // 3 are 00001, with water in January and electricity in February; neither month's reading
    // leaks into the other.
    const Caso casos[] = {
        {0, "00002", "202401", "0", "0", "", "0"},
        {1, "00002", "202402", "0", "0", "", "0"},
        {2, "00001", "202401", "0", "0", "", "4"},
        {3, "00001", "202402", "31", "13.6", "R001-1", "0"},  // readings whole, amounts to 2 places
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fila);
        EXPECT_EQ(c.valor(k.fila, QStringLiteral("id_puesto")).texto(), QString::fromLatin1(k.puesto));
        EXPECT_EQ(c.valor(k.fila, QStringLiteral("id_periodo")).texto(), QString::fromLatin1(k.periodo));
        EXPECT_EQ(c.valor(k.fila, QStringLiteral("lmedactual")).texto(), QString::fromLatin1(k.lmedactual));
        EXPECT_EQ(c.valor(k.fila, QStringLiteral("lmcalculo")).texto(), QString::fromLatin1(k.lmcalculo));
        EXPECT_EQ(c.valor(k.fila, QStringLiteral("locobro")).texto(), QString::fromLatin1(k.locobro));
        EXPECT_EQ(c.valor(k.fila, QStringLiteral("amedactual")).texto(), QString::fromLatin1(k.amedactual));
    }
    EXPECT_EQ(c.valor(0, QStringLiteral("cod_interno")).texto(), QStringLiteral("B-2"));
    EXPECT_EQ(c.valor(0, QStringLiteral("titular")).texto(), QStringLiteral("LUZ SOLA"));
    EXPECT_EQ(c.valor(0, QStringLiteral("agua")).entero(), 0);
    EXPECT_EQ(c.valor(2, QStringLiteral("agua")).entero(), 1);
    // A period without a reading carries an empty date, which needs es_fecha_vacia to be
    // recognised; in the finished sheet the same case is a null cell.
    EXPECT_TRUE(zv::es_fecha_vacia(c.valor(0, QStringLiteral("lfecmed")).fecha()));
    // The date also comes from the later reading, so the whole reading is replaced and not just
    // its amounts.
    EXPECT_EQ(c.valor(3, QStringLiteral("lfecmed")).fecha(), QDate(2024, 2, 2));
    // Progress is counted per stall and then per reading. Two stalls give steps of 50%; six
    // readings give steps of 1/6, that is 16.67%, 33.33% and so on. The three dropped readings
    // count too, otherwise the notes would stop at 50%.
    EXPECT_EQ(notas, (QStringList{QStringLiteral("Recopilando datos de los puestos al 50.00%"),
                                  QStringLiteral("Recopilando datos de los puestos al 100.00%"),
                                  QStringLiteral("Cargando información de las Medidas 16.67%"),
                                  QStringLiteral("Cargando información de las Medidas 33.33%"),
                                  QStringLiteral("Cargando información de las Medidas 50.00%"),
                                  QStringLiteral("Cargando información de las Medidas 66.67%"),
                                  QStringLiteral("Cargando información de las Medidas 83.33%"),
                                  QStringLiteral("Cargando información de las Medidas 100.00%")}));
}

// Exports one stall through the other template and reads the file back. Rows 5 to 12 describe the
// stall and its holder, and the readings start at row 14, one row per period.
TEST_F(Medidas, HistorialDeUnPuesto) {
    datos::Reportes().consumo_x_puesto(QStringLiteral("90001"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Creado")});
    const QString ruta = exportado(QStringLiteral("Pdr"));
    EXPECT_EQ(abiertos.size(), 1);
    const auto hoja = excel::leer_hoja(ruta);
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    struct Caso {
        int fila, columna;
        const char* texto;
    };
    // In the block of readings, columns 2 to 4 are the previous and current reading and the
    // consumption of electricity, and 5 to 7 the same for water. February 2023 has no water
    // reading, so its column 5 is 0.
    const Caso casos[] = {
        {5, 1, "M-01"}, {5, 3, "PUESTO M-01 CARNES"}, {5, 5, "2"}, {5, 6, "SI"}, {5, 7, "PAGO DE TARIFA 01"},
        {6, 2, "CASTRO DIAZ ROSA"}, {7, 2, "ALQUILADO"}, {10, 2, "SI"}, {11, 2, "MEDIDOR COOPERATIVA"}, {12, 2, "SI"},
        {10, 5, "SI"}, {11, 5, "MEDIDOR COOPERATIVA"}, {12, 5, "SI"},
        // Oldest period first: December 2022 (electricity only), January, February 2023.
        {14, 1, "DICIEMBRE - 2022"}, {15, 1, "ENERO - 2023"}, {15, 3, "100"}, {15, 4, "100"}, {15, 6, "10"},
        {15, 7, "10"}, {16, 1, "FEBRERO - 2023"}, {16, 2, "100"}, {16, 3, "150"}, {16, 5, "0"},
    };
    for (const Caso& c : casos) EXPECT_EQ(celda(h, c.fila, c.columna), QString::fromUtf8(c.texto)) << c.fila << "," << c.columna;
    // Three periods from row 14 end at row 16. March 2023 has no row because M-01 has no reading
    // in it, whereas the yearly control lists that month with zeros.
    EXPECT_EQ(h.ultima_fila_con_valor(1), 16);
}

// A stall for which no data is found still gives a workbook and the usual message. Its heading
// cells are left null and the readings block, which would begin at row 14, stays empty.
TEST_F(Medidas, HistorialSinLecturasDejaElBloqueVacio) {
    datos::Reportes().consumo_x_puesto(QStringLiteral("00001"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Creado")});
    const auto hoja = excel::leer_hoja(exportado(QStringLiteral("Pdr")));
    ASSERT_TRUE(hoja);
    EXPECT_TRUE(hoja->valor(5, 1).es_nulo());
    EXPECT_TRUE(hoja->valor(6, 2).es_nulo());
    EXPECT_EQ(hoja->ultima_fila_con_valor(1), 13) << "the template's headings only";
}

TEST_F(Medidas, ListaDeTomaDeMedidasEnElOrdenPedido) {
    struct Caso {
        const char* orden;
        QStringList en_orden;
    };
    // The three codes must give different sequences of the same stalls. By name the round is M-03,
    // M-01, M-02, because ARIAS holds M-03; by stall code it is M-01, M-02, M-03. The seeded
    // people have the same value as id and document number, so "S" does not tell those two apart.
    const Caso casos[] = {
        {"P", {"ARIAS LUNA EVA", "CASTRO DIAZ ROSA", "MENDOZA RUIZ PEDRO"}},
        {"B", {"M-01", "M-02", "M-03"}},
        {"S", {"90000001", "90000002", "90000003"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden);
        // unico_trabajo reads the one captured job, so the job of the previous order has to be
        // dropped first.
        captura->trabajos.clear();
        // The reply has to be ready before the print call, because the dialog is answered from it
        // while the call is running.
        responder_dialogo(QStringLiteral("rpt_lista_medidas|PDF|  1|0"));
        EXPECT_TRUE(datos::Reportes().lista_toma_medida(QString::fromLatin1(c.orden)));
        const QString t = unico_trabajo();
        // Starting at -1 lets a text at position 0 pass. A text that is missing also gives -1,
        // which is never greater than previo, so one comparison checks both presence and order.
        qsizetype previo = -1;
        for (const QString& n : c.en_orden) {
            const qsizetype i = t.indexOf(n);
            ASSERT_GT(i, previo) << n.toStdString() << "\n" << t.toStdString();
            previo = i;
        }
        // M-03's electricity meter is out of order: it is on the round for water only; M-04 has no holder.
        EXPECT_FALSE(t.contains(QStringLiteral("M-04")));
        EXPECT_TRUE(t.contains(QStringLiteral("150"))) << "M-01's last electricity reading";
    }
    // Each pass cleared the jobs before printing, so the single job counted below is the one left
    // by the last pass. Another would mean that the empty code had printed.
    EXPECT_FALSE(datos::Reportes().lista_toma_medida(QString()));
    EXPECT_EQ(captura->trabajos.size(), 1u) << "an empty code prints nothing";
}

// Loads the layout and compares the columns it uses with the rows prepared for it. A column
// renamed in the procedure or in filas_lista_toma_medida shows up here by name, where a printed
// page might only show a blank.
TEST_F(Medidas, LaListaLlevaTodasLasColumnasDeSuDiseno) {
    reportes::Reporte r;
    ASSERT_TRUE(r.cargar(QStringLiteral("rpt_lista_medidas"))) << r.error().toStdString();
    gestor_bd::MySql g;
    g.set_procedimiento(QStringLiteral("rpt_lista_toma_medida"));
    conexion::Ambito a;
    // Runs the real procedure with no parameters, so the columns checked are those the server
    // returns and not a list kept in the test.
    const auto lista = g.ejecutar(a.cn(), QStringLiteral("q"));
    ASSERT_TRUE(lista);
    EXPECT_TRUE(r.columnas_faltantes(datos::Reportes::filas_lista_toma_medida(*lista, QStringLiteral("B"))).isEmpty());
}

}  // namespace
