// Income of a concept by stall and period: the export read back from its copy under TmpFiles/,
// and the screen's search and period checks.
#include <QDir>
#include <QTest>

#include "plataforma/excel.h"
#include "reportes_prueba.h"
#include "reports/frm_reporte_ingresos_x_conceptos.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"
#include "zentavo/mensajes.h"

namespace {

using reports::prueba::BaseReportes;
using zv::Valor;

// Concept 0301 (income): stall 95001 (Y-01) has 80.00 with 35.00 owed in 202507 and 40.00 paid
// in 202508, plus 1000.00 in 202509 (outside the ranges tested); stall 95002 (Y-02) 25.00 all
// owed in 202508; stall 95003 (Y-03) 60.00 in 202505, a period the table lacks. A line of 0302
// lands on 95001's 202507. 0303 is an expense concept.
void sembrar_ingresos() {
    // The flag is static, so it outlives the call and a later call in the same process hands over
    // the same flag, not a fresh false one.
    static bool hecho = false;
    // The statements run from concepts, periods and stalls to receipt headers and then their
    // lines. Each header equals the sum of its lines: R950000001 has 50 + 30 + 10 = 90 with 20 +
    // 15 + 0 = 35 owed. Concept 0301 is split over two lines there so that the export has to add
    // them up. Change a line and its header together, along with the figures expected below.
    reports::prueba::sembrar_una_vez(hecho, {
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, egreso, estado) VALUES"
        " ('0301', 'CUOTA DE LIMPIEZA', 'LIMPIEZA', 1, 0, 1), ('0302', 'CUOTA DE VIGILANCIA', 'VIGILANCIA', 1, 0, 1),"
        " ('0303', 'COMPRA DE LIMPIEZA', 'COMPRA', 0, 1, 1)",
        "INSERT INTO prg_periodo VALUES ('202507', 'JULIO - 2025', '2025-07-31'), ('202508', 'AGOSTO - 2025', '2025-08-31'),"
        " ('202509', 'SETIEMBRE - 2025', '2025-09-30')",
        "INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado) VALUES ('95001', 'Y-01', 1, 1),"
        " ('95002', 'Y-02', 1, 1), ('95003', 'Y-03', 1, 1)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo, idpuesto) VALUES"
        " ('R950000001', 'I', 'S01', 'R001', '00095001', '2025-07-05', '66666666', '202507', 90, 35, '95001'),"
        " ('R950000002', 'I', 'S01', 'R001', '00095002', '2025-08-05', '66666666', '202508', 40, 0, '95001'),"
        " ('R950000003', 'I', 'S01', 'R001', '00095003', '2025-08-05', '77777777', '202508', 25, 25, '95002'),"
        " ('R950000004', 'I', 'S01', 'R001', '00095004', '2025-09-05', '66666666', '202509', 1000, 0, '95001'),"
        " ('R950000005', 'I', 'S01', 'R001', '00095005', '2025-05-05', '77777777', '202505', 60, 0, '95003')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
        " ('D950000001', 'R950000001', '0301', 50, 20, '202507'),"
        " ('D950000002', 'R950000001', '0301', 30, 15, '202507'),"
        " ('D950000003', 'R950000001', '0302', 10, 0, '202507'),"
        " ('D950000004', 'R950000002', '0301', 40, 0, '202508'),"
        " ('D950000005', 'R950000003', '0301', 25, 25, '202508'),"
        " ('D950000006', 'R950000004', '0301', 1000, 0, '202509'),"
        " ('D950000007', 'R950000005', '0301', 60, 0, '202505')",
    });
}

// Fixture for the export and its screen. The suite seeds the rows once and each test gets its
// folder prepared anew, so tests may add or delete files under programa but should leave the
// seeded rows as they are.
class IngresosConceptos : public reports::prueba::BaseExportes {
protected:
    // A static function of the same name hides the base one, so the base setup has to be called by
    // hand. It goes first, then the context is installed on nombre_bd(), and the concept's rows
    // are sown last.
    static void SetUpTestSuite() {
        BaseReportes::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        sembrar_ingresos();
    }
    // Runs before each test. The workbook named here is the template that
    // SinPlantillaNoSeEscribeNada deletes from Plantillas/, so it has to be prepared per test and
    // not once for the suite.
    void SetUp() override {
        BaseExportes::SetUp();
        preparar_carpeta({QStringLiteral("rpt_concep_periodo.xlsx")}, {});
    }
    // entryList gives bare file names, which is why exportar puts TmpFiles/ back in front. A
    // folder that does not exist gives an empty list, so the checks for no output hold in that
    // case too.
    QStringList temporales() const {
        return QDir(programa.filePath(QStringLiteral("TmpFiles"))).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    }
    // The only export's sheet.
    std::optional<excel::Hoja> exportar(const QString& desde, const QString& hasta) {
        datos::Reportes().excel_consilidado_ingresos_persona_periodo(QStringLiteral("0301"), desde, hasta);
        const QStringList l = temporales();
        // ASSERT_EQ cannot be used in a function that returns a value. The count is therefore
        // reported here and tested again below, because first() must not be called on an empty
        // list. The caller stops on the nullopt.
        EXPECT_EQ(l.size(), 1);
        if (l.size() != 1) return std::nullopt;
        return excel::leer_hoja(programa.filePath(QStringLiteral("TmpFiles/") + l.first()));
    }
};

// Goes through the number and not the cell's text, so 80 and 80.0 both compare equal to "80.00".
QString monto(const excel::Hoja& h, const QString& celda) { return h.valor(celda).numero().texto(2); }

TEST_F(IngresosConceptos, CadaPuestoConSusGruposDePeriodoYSusTotales) {
    // Two periods in the range give two groups of three columns from D on, followed by the totals.
    const auto hoja = exportar(QStringLiteral("202507"), QStringLiteral("202508"));
    // Has to stop the test here, since the optional is dereferenced next.
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Archivo Excel Generado")});
    EXPECT_EQ(abiertos.size(), 1) << "se muestra";
    // Each heading spans its three amount columns. With n periods the totals start at column 4 +
    // 3n: for two periods that is column 10, J.
    EXPECT_EQ(h.combinadas, (QStringList{QStringLiteral("D8:F8"), QStringLiteral("G8:I8"), QStringLiteral("J8:L8")}));
    // Rows 8 and 9: white on blue, the period names centred both ways.
    for (const char* c : {"D8", "F8", "J8", "L8", "D9", "L9"}) {
        const excel::EstiloCelda& e = h.estilo(QString::fromLatin1(c));
        EXPECT_EQ(e.relleno, QColor(21, 96, 130)) << c;
        EXPECT_EQ(e.color, QColor(Qt::white)) << c;
        // c[1] is the row digit, which works because these columns have one letter. For D8 the
        // comparison expects true; for D9 it expects false, so row 9 must not be centred in both
        // directions.
        EXPECT_EQ(e.alinear == QLatin1String("centro") && e.vertical == QLatin1String("centro"), c[1] == '8') << c;
    }
    const std::pair<const char*, const char*> encabezados[] = {
        {"D8", "JULIO - 2025"}, {"G8", "AGOSTO - 2025"}, {"J8", "TOTALES"}, {"D9", "EMITIDO"}, {"E9", "SALDO"},
        {"F9", "PAGADO"},       {"J9", "EMITIDO"},       {"L9", "PAGADO"},  {"D4", "0301 - CUOTA DE LIMPIEZA"},
        {"D5", "JULIO - 2025"}, {"J5", "AGOSTO - 2025"}, {"B10", "95001"},  {"C10", "Y-01"},
        {"B11", "95002"},       {"C11", "Y-02"}};
    for (const auto& [celda, texto] : encabezados) EXPECT_EQ(h.valor(QString::fromLatin1(celda)).texto(), QString::fromUtf8(texto)) << celda;
    // Stall A: 80.00 with 35.00 owed, then 40.00 paid; the other concept's line and 202509's
    // 1000.00 count nowhere. Stall B has zeros in July.
    const std::pair<const char*, const char*> montos[] = {
        {"D10", "80.00"}, {"E10", "35.00"}, {"F10", "45.00"}, {"G10", "40.00"}, {"H10", "0.00"},  {"I10", "40.00"},
        {"J10", "120.00"}, {"K10", "35.00"}, {"L10", "85.00"}, {"D11", "0.00"}, {"E11", "0.00"}, {"F11", "0.00"},
        {"G11", "25.00"}, {"H11", "25.00"}, {"I11", "0.00"},  {"J11", "25.00"}, {"K11", "25.00"}, {"L11", "0.00"}};
    // Paid is issued less owed, 80.00 - 35.00 = 45.00, and the totals add the groups: 80.00 +
    // 40.00 = 120.00 issued, 35.00 + 0.00 = 35.00 owed, 45.00 + 40.00 = 85.00 paid. Had the line
    // of 0302 been counted, D10 would read 90.00.
    for (const auto& [celda, m] : montos) EXPECT_EQ(monto(h, QString::fromLatin1(celda)), QString::fromLatin1(m)) << celda;
    EXPECT_EQ(h.ultima_fila_con_valor(2), 11) << "the stall of May is outside the range";
    // A third period would push the totals three columns right, to M8, so an empty M8 shows that
    // 202509 did not get a group.
    EXPECT_TRUE(h.valor(QStringLiteral("M8")).es_nulo());
}

TEST_F(IngresosConceptos, UnPeriodoQueLaTablaNoTieneNoSumaNiNombra) {
    // 202505 is not in the period table: D5 stays empty, its stall is listed with nothing in it.
    const auto hoja = exportar(QStringLiteral("202505"), QStringLiteral("202507"));
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    // The start period's name comes from the period table, so a code without a row there leaves
    // the cell null, while the end period in J5 is still named.
    EXPECT_TRUE(h.valor(QStringLiteral("D5")).es_nulo());
    EXPECT_EQ(h.valor(QStringLiteral("J5")).texto(), QStringLiteral("JULIO - 2025"));
    // 202506 (in the table) and 202507 each have a group, then the totals.
    EXPECT_EQ(h.valor(QStringLiteral("D8")).texto(), QStringLiteral("JUNIO - 2025"));
    EXPECT_EQ(h.valor(QStringLiteral("G8")).texto(), QStringLiteral("JULIO - 2025"));
    EXPECT_EQ(h.valor(QStringLiteral("J8")).texto(), QStringLiteral("TOTALES"));
    EXPECT_EQ(h.valor(QStringLiteral("B10")).texto(), QStringLiteral("95001"));
    // June adds nothing and July gives 80.00. The 40.00 of 202508 lies past the end of this range.
    EXPECT_EQ(monto(h, QStringLiteral("J10")), QStringLiteral("80.00"));
    EXPECT_EQ(h.valor(QStringLiteral("B11")).texto(), QStringLiteral("95003"));
    // Stall 95003 is listed because its receipt's period falls between the two codes, yet its
    // 60.00 belongs to no group and so is missing from the totals as well. Listing and adding up
    // follow different rules.
    for (const char* c : {"D11", "G11", "J11", "K11", "L11"}) EXPECT_EQ(monto(h, QString::fromLatin1(c)), QStringLiteral("0.00")) << c;
}

TEST_F(IngresosConceptos, SinPlantillaNoSeEscribeNada) {
    // SetUp has already prepared the folder, so the template must be removed here, before the
    // call.
    QFile::remove(programa.filePath(QStringLiteral("Plantillas/rpt_concep_periodo.xlsx")));
    // Called directly because exportar would report a failure when it finds no file.
    datos::Reportes().excel_consilidado_ingresos_persona_periodo(QStringLiteral("0301"), QStringLiteral("202507"),
                                                                  QStringLiteral("202508"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
    EXPECT_TRUE(temporales().isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(IngresosConceptos, LaPantallaBuscaLosConceptosDeIngreso) {
    reports::frm_reporte_ingresos_x_conceptos f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Reporte de Emisión  Cobro y Saldo de Conceptos por Periodo"));
    // Nothing is listed until something has been searched for.
    EXPECT_EQ(f.lstconceptos->count(), 0);
    struct Caso {
        const char* escrito;
        QStringList esperados;
    };
    // The search ignores case and matches inside the name: "limpieza" finds CUOTA DE LIMPIEZA. The
    // empty search comes last on purpose: it shows that the list is emptied again and leaves the
    // box blank for the typing below.
    const Caso casos[] = {
        {"cuota de", {QStringLiteral("CUOTA DE LIMPIEZA"), QStringLiteral("CUOTA DE VIGILANCIA")}},
        {"limpieza", {QStringLiteral("CUOTA DE LIMPIEZA")}},  // the expense concept is not offered
        {"", {}},
    };
    for (const Caso& c : casos) {
        f.txtbuscar->setText(QString::fromLatin1(c.escrito));
        QStringList vistos;
        for (int i = 0; i < f.lstconceptos->count(); ++i) vistos << f.lstconceptos->item(i)->text();
        EXPECT_EQ(vistos, c.esperados) << c.escrito;
    }
    // Typed letters become capitals.
    QTest::keyClicks(f.txtbuscar, QStringLiteral("vigil"));
    EXPECT_EQ(f.txtbuscar->text(), QStringLiteral("VIGIL"));
    EXPECT_EQ(f.lstconceptos->count(), 1);
}

TEST_F(IngresosConceptos, LosPeriodosSeRevisanAntesDeLeerNada) {
    reports::frm_reporte_ingresos_x_conceptos f;
    ASSERT_TRUE(f.init({}));
    f.txtbuscar->setText(QStringLiteral("LIMPIEZA"));
    ASSERT_EQ(f.lstconceptos->count(), 1);
    // A concept is selected first, so that the rejections below can come from the periods alone.
    f.lstconceptos->setCurrentRow(0);
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* mensaje;
    };
    // With both periods empty the start is the one reported, which fixes the order of the checks.
    // The last case has both chosen but reversed, 202508 to 202507.
    const Caso casos[] = {
        {"", "", "Seleccione periodo de inicio a consultar"},
        {"", "202508", "Seleccione periodo de inicio a consultar"},
        {"202507", "", "Seleccione periodo de fin del periodo a consultar"},
        {"202508", "202507", "Error de seleccion de periodo"},
    };
    // The cast to a reference throws if the context holds another kind of notifier, so a wrong
    // setup fails the test at once.
    auto& avisos = dynamic_cast<zv::AvisosRegistro&>(*zv::ctx().avisos);
    for (const Caso& c : casos) {
        // Both records pile up between calls and must be emptied, or a case would also see the
        // messages of the one before it.
        msg().limpiar();
        avisos.avisos.clear();
        f.cmbdesde->set_value(QString::fromLatin1(c.desde));
        f.cmbhasta->set_value(QString::fromLatin1(c.hasta));
        f.generar();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromLatin1(c.mensaje)}) << c.desde << "-" << c.hasta;
        EXPECT_TRUE(avisos.avisos.isEmpty());
        EXPECT_TRUE(temporales().isEmpty());
    }
    // Equal periods are accepted; the screen stays open.
    msg().limpiar();
    f.cmbdesde->set_value(QStringLiteral("202508"));
    f.cmbhasta->set_value(QStringLiteral("202508"));
    // Emitting the signal stands in for the mouse and runs directly connected slots before
    // returning, so the results can be checked on the next line. Item 0 is the concept found
    // above.
    emit f.lstconceptos->itemDoubleClicked(f.lstconceptos->item(0));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Archivo Excel Generado")});
    // One file in total also confirms that the four rejected attempts left none behind.
    EXPECT_EQ(temporales().size(), 1);
    EXPECT_FALSE(f.cerrado());
}

}  // namespace
