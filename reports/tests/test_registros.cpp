// The registers and lists: staff attendance with its minutes, the stall register spreadsheet and
// the contract lists.
#include <QFile>
#include <QRegularExpression>

#include "impresiones_prueba.h"
#include "reports/reportes.h"

namespace {

using reports::prueba::en_orden;

// Checks the attendance register, the stall spreadsheet and the contract lists. The minute rules
// are tested on a cursor built in memory, without a database; the other tests share rows seeded
// once and read the finished PDF or workbook back. In those, al_pdf comes before the call that
// prints and unico_trabajo after it, with limpiar in between when one test produces a second
// output.
TEST(AsistenciaReglas, MinutosDeTardanzaYExtrasSegunElDia) {
    struct Caso {
        QDate fecha;
        const char *ingreso, *salida, *dia;
        int minent, minsal, mintarda, minextras;
        // Tells whether extras_reg should hold a value; minextras is computed either way.
        bool extras_impresas;
    };
    // Times become minutes since midnight: 07:52 is 7 * 60 + 52 = 472. Lateness counts from 480
    // (08:00), so that entry gives -8. Extras count from 1020 (17:00), but from 780 (13:00) on
    // Saturday: leaving at 12:40 is 760 - 780 = -20. Sunday follows the weekday limit, 1095 - 1020
    // = 75. A blank time counts as 0, hence -480, -1020 and -780.
    const Caso casos[] = {
        {QDate(2026, 2, 2), "07:52", "17:00", "LUNES", 472, 1020, -8, 0, true},
        {QDate(2026, 2, 4), "08:10", "17:30", "MIÉRCOLES", 490, 1050, 10, 30, true},
        {QDate(2026, 2, 8), "08:00", "18:15", "DOMINGO", 480, 1095, 0, 75, true},
        {QDate(2026, 2, 7), "08:00", "12:40", "SABADO", 480, 760, 0, -20, true},
        // No exit recorded: the minutes as computed, none printed.
        {QDate(2026, 2, 3), "08:05", "", "MARTES", 485, 0, 5, -1020, false},
        {QDate(2026, 2, 7), "", "", "SABADO", 0, 0, -480, -780, false},
    };
    zv::Cursor a(QStringLiteral("c"), {{QStringLiteral("fecha"), zv::TipoColumna::Fecha}, {QStringLiteral("id_persona")},
                                       {QStringLiteral("apenom")}, {QStringLiteral("cargo")}, {QStringLiteral("horingreso")},
                                       {QStringLiteral("horsalida")}});
    // The rows go in out of date order on purpose for the ordering check at the end, and they
    // share one person id, so the id cannot tell them apart.
    for (const Caso& c : casos)
        a.agregar_fila({c.fecha, QStringLiteral("1"), QString::fromLatin1(c.dia), QString(), QString::fromLatin1(c.ingreso),
                        QString::fromLatin1(c.salida)});
    const zv::Cursor q = datos::Reportes::filas_registro_asistencia(a);
    EXPECT_EQ(q.nombre(), QStringLiteral("qRptAsist"));
    ASSERT_EQ(q.num_filas(), static_cast<int>(std::size(casos)));
    for (const Caso& c : casos) {
        // Rows come by date, then name (the name is the day here, so each row is found by both).
        const int i = q.localizar([&](const zv::Cursor& k, int r) {
            // The date alone is not enough: two cases fall on 7 February and differ in their exit
            // time.
            return k.valor(r, QStringLiteral("fecha")).fecha() == c.fecha &&
                   k.valor(r, QStringLiteral("horsalida")).texto() == QString::fromLatin1(c.salida);
        });
        // Names the failing case in the test output, since the checks below are the same for each
        // row.
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString() + " " + c.salida);
        ASSERT_GE(i, 0);
        // The source text is UTF-8, which matters for the accent in MIÉRCOLES; SABADO is expected
        // without one.
        EXPECT_EQ(q.valor(i, QStringLiteral("nomdia")).texto(), QString::fromUtf8(c.dia));
        EXPECT_EQ(q.valor(i, QStringLiteral("minent")).entero(), c.minent);
        EXPECT_EQ(q.valor(i, QStringLiteral("minsal")).entero(), c.minsal);
        EXPECT_EQ(q.valor(i, QStringLiteral("mintarda")).entero(), c.mintarda);
        EXPECT_EQ(q.valor(i, QStringLiteral("minextras")).entero(), c.minextras);
        // A missing exit leaves extras_reg null, which keeps a figure such as -1020 out of the
        // print while minextras still carries it.
        EXPECT_EQ(q.valor(i, QStringLiteral("extras_reg")).es_nulo(), !c.extras_impresas);
    }
    // Comparing neighbours is enough to prove the whole cursor is in date order; equal dates are
    // allowed.
    for (int i = 1; i < q.num_filas(); ++i)
        EXPECT_LE(q.valor(i - 1, QStringLiteral("fecha")).fecha(), q.valor(i, QStringLiteral("fecha")).fecha());
}

// Fixture for the outputs that read the database. The seeded rows belong to the whole suite, so a
// test that changes them has to change them back.
class Registros : public reports::prueba::BaseListasExportes {
protected:
    static void SetUpTestSuite() {
        reports::prueba::BaseListasExportes::SetUpTestSuite();
        // The data is shaped for the checks below: one worker has no exit time, stall B-02 is
        // inserted before B-01 so that sorted output means something, and one person holds a
        // finished contract (estado 0) and a current one (estado 1) for the same stall.
        sembrar_sql({
            "INSERT INTO gen_cargos VALUES ('043', 'VIGILANTE', 1)",
            "INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado, regasistencia) VALUES"
            " ('43000001', 'ARIAS', 'GIL', 'MARCO', '043', 1, 1), ('43000002', 'BAZAN', 'DIAZ', 'OLGA', '043', 1, 1)",
            "INSERT INTO gen_regasistencia (id_registro, id_persona, id_fecha, fecha, horingreso, horsalida) VALUES"
            " ('R430000011102', '43000001', '20261102', '2026-11-02', '07:52', '17:00'),"
            " ('R430000021102', '43000002', '20261102', '2026-11-02', '08:20', '')",
            "INSERT INTO gen_puestos (id_puesto, codinterno, descripcion, numpuesto, cnxelect, medluz, mlfunciona, cnxagua,"
            " cnxcable, tgrasa, estado) VALUES"
            " ('04302', 'B-02', 'ABARROTES', 2, 1, '', 1, 0, 1, 'A', 1),"
            " ('04301', 'B-01', 'CARNES', 1, 0, '', 0, 1, 0, 'N', 1)",
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) VALUES"
            " ('43000031', '43000031', 'CHAVEZ', 'RUIZ', 'PILAR', 0, 0)",
            "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
            " ('0000004301', '2025-04-01', 'A', '43000031', '04302', 1)",
            "INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, id_puesto, fec_inicio, fec_fin, monto_mensual,"
            " monto_garantia, estado, cod_contrato) VALUES"
            " ('CT43000001', '43000031', '04302', '2025-04-01', '2026-03-31', 350, 700, 0, 'C-2025-01'),"
            " ('CT43000002', '43000031', '04302', '2026-04-01', '2027-03-31', 380, 760, 1, 'C-2026-07')",
        });
    }
    // Lays out the template and report definitions before each test, which matters because one
    // test deletes the template.
    void SetUp() override {
        reports::prueba::BaseListasExportes::SetUp();
        preparar_carpeta({QStringLiteral("PlPuestos.xlsx")}, {QStringLiteral("rptasistencia.zrl"),
                                                              QStringLiteral("RptListaContratos.zrl"),
                                                              QStringLiteral("RptHistContratos.zrl")});
    }
    // Trims the text so that padding does not break comparisons. Dates are read through valor
    // instead, to compare them as dates.
    static QString celda(const excel::Hoja& h, int fila, int columna) { return h.valor(fila, columna).texto().trimmed(); }
};

TEST_F(Registros, AsistenciaSinSalidaNoImprimeExtras) {
    al_pdf(QStringLiteral("rptasistencia"));
    // Both ends of the range are the same day, so this also shows that the range includes its
    // limits.
    EXPECT_TRUE(datos::Reportes().generar_registro_asistencia(QDate(2026, 11, 2), QDate(2026, 11, 2)));
    EXPECT_EQ(reconstrucciones, 2);
    const QString t = unico_trabajo();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("02/11/2026\\s+LUNES")))) << t.toStdString();
    // The pattern runs to the line end, so nothing may follow the two figures: 8 minutes early and
    // 0 extra.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("ARIAS GIL MARCO\\s+VIGILANTE\\s+07:52\\s+17:00\\s+-8\\s+0\\s*\\n"))))
        << t.toStdString();
    // 08:20 late by 20, no exit: no extra minutes beside it, none in the total.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("BAZAN DIAZ OLGA\\s+VIGILANTE\\s+08:20\\s+20\\s*\\n"))))
        << t.toStdString();
    // An exit read as 0 would give 0 - 1020; looking for the bare digits catches that figure
    // wherever it is printed.
    EXPECT_FALSE(t.contains(QStringLiteral("1020"))) << t.toStdString();
    // Lateness adds up with its sign, -8 + 20 = 12, so an early arrival offsets a late one. The
    // row without an exit adds nothing to the extras, leaving 0.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TOTAL MINUTOS\\s+12\\s+0\\s*\\n")))) << t.toStdString();
}

TEST_F(Registros, PadronDePuestosEnDieciseisColumnasDesdeLaFilaSeis) {
    EXPECT_TRUE(datos::Reportes().padron_puestos());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Reporte en Excel Generado")});
    const QString ruta = exportado(QStringLiteral("Pdr"));
    ASSERT_EQ(abiertos.size(), 1);
    const auto hoja = excel::leer_hoja(ruta);
    ASSERT_TRUE(hoja);
    // Every active stall, by internal code.
    QStringList codigos;
    // Row 5 holds the headings and data starts at row 6. The last row is taken from column 1,
    // while the code compared is in column 2.
    for (int f = 6; f <= hoja->ultima_fila_con_valor(1); ++f) codigos << celda(*hoja, f, 2);
    // Comparing with a sorted copy checks the order without fixing the full list of stalls.
    QStringList ordenados = codigos;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(codigos, ordenados);
    // A missing code gives index -1 and so row 5, which the next check rejects because it lies
    // above the data.
    const int b02 = 6 + static_cast<int>(codigos.indexOf(QStringLiteral("B-02")));
    ASSERT_GE(b02, 6) << codigos.join(u' ').toStdString();
    EXPECT_EQ(celda(*hoja, b02 - 1, 2), QStringLiteral("B-01"));
    // The row expected for stall 04302: yes/no flags appear as SI and NO, and the last cell joins
    // both surnames and the given name of the person assigned to it.
    const QStringList esperado = {"04302", "B-02", "ABARROTES", "2", "SI", "", "SI", "NO", "", "NO",
                                  "SI", "SI", "PAGO DE TARIFA 01", "ALQUILADO", "", "CHAVEZ RUIZ PILAR"};
    for (int c = 1; c <= 16; ++c) {
        // The blanks in esperado at these three positions are placeholders and are not compared;
        // column 15 is a date and is checked separately below.
        if (c == 6 || c == 9 || c == 15) continue;
        // Sheet columns count from 1 and the list from 0, hence c - 1.
        EXPECT_EQ(celda(*hoja, b02, c), esperado[c - 1]) << "columna " << c;
    }
    EXPECT_EQ(hoja->valor(b02, 15).fecha(), QDate(2025, 4, 1));
    EXPECT_EQ(hoja->ultima_columna(), 16);
    EXPECT_EQ(celda(*hoja, 5, 2), QStringLiteral("Cod. Interno")) << "the template's headings stay";
}

TEST_F(Registros, PadronVacioYSinPlantilla) {
    // No active stall: the copy without rows.
    sembrar_sql({"UPDATE gen_puestos SET estado = estado + 10"});
    EXPECT_TRUE(datos::Reportes().padron_puestos());
    // Restored at once because the suite shares these rows. Shifting by ten and back keeps the
    // original states apart: 1 becomes 11 and returns to 1, 0 becomes 10 and returns to 0.
    sembrar_sql({"UPDATE gen_puestos SET estado = estado - 10"});
    const auto hoja = excel::leer_hoja(exportado(QStringLiteral("Pdr")));
    ASSERT_TRUE(hoja);
    // Row 5 is the heading row, so ending there means that no data row was written. The workbook
    // is still produced and opened.
    EXPECT_EQ(hoja->ultima_fila(), 5);
    EXPECT_EQ(abiertos.size(), 1);

    // Messages and opened files from the first half would otherwise be counted in the second.
    limpiar();
    abiertos.clear();
    ASSERT_TRUE(QFile::remove(programa.filePath(QStringLiteral("Plantillas/PlPuestos.xlsx"))));
    // Removes the workbook exported above, so that finding none afterwards proves the failed call
    // wrote nothing.
    QDir(programa.filePath(QStringLiteral("OutFile"))).removeRecursively();
    EXPECT_FALSE(datos::Reportes().padron_puestos());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
    EXPECT_TRUE(exportados(QStringLiteral("Pdr")).isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(Registros, ContratosVigentesYPorPersona) {
    al_pdf(QStringLiteral("RptListaContratos"));
    EXPECT_TRUE(datos::Reportes().lista_contratos_activos());
    QString t = unico_trabajo();
    // The fragments must appear in this sequence, which ties the person, stall, dates and amounts
    // to the current contract.
    EXPECT_TRUE(en_orden(t, {QStringLiteral("C-2026-07"), QStringLiteral("CHAVEZ RUIZ PILAR"), QStringLiteral("B-02"),
                             QStringLiteral("01/04/2026"), QStringLiteral("31/03/2027"), QStringLiteral("380.00"),
                             QStringLiteral("760.00")}));
    EXPECT_FALSE(t.contains(QStringLiteral("C-2025-01"))) << "a finished contract is not in force";

    // unico_trabajo expects a single job, so the first list is cleared before the second is
    // printed.
    limpiar();
    al_pdf(QStringLiteral("RptHistContratos"));
    EXPECT_TRUE(datos::Reportes().lista_contratos_x_personas());
    // Unlike the first list's check, this one also looks at the dialog record, which holds the
    // report name and the "C" passed with it.
    EXPECT_EQ(dialogos(), QStringList{QStringLiteral("RptHistContratos/C")});
    t = unico_trabajo();
    // The history keeps both contracts under one person, the older first: estado 0 prints as
    // FINALIZADO and estado 1 as VIGENTE.
    EXPECT_TRUE(en_orden(t, {QStringLiteral("43000031 - CHAVEZ RUIZ PILAR"), QStringLiteral("C-2025-01"),
                             QStringLiteral("FINALIZADO"), QStringLiteral("C-2026-07"), QStringLiteral("VIGENTE")}));
    EXPECT_EQ(reconstrucciones, 2);
}

}  // namespace
