// The closing summary line by line and the summary of the documents issued in a range, over a
// session C000000091 with two income documents of 3 and 2 lines (120.00 and 45.50) and an expense
// of 30.00, and March 2026 documents issued in a mixed order.
#include <gtest/gtest.h>

#include "billing/caja.h"
#include "reportes_prueba.h"
#include "reports/reportes.h"

namespace {

using datos::Reportes;

// Seeds one closed cash session and a set of March documents, then follows them into the captured
// prints. Two plain tests feed the static helpers of Reportes by hand and need no database, while
// the fixture's tests run a print by name or call its method, queueing the dialog's answer first
// and reading the single captured job afterwards. The last test ties the two halves together by
// checking each layout against the cursor its own helper builds. The seeded rows are shared and
// only read, so the tests do not depend on their order.
class CierreResumen : public reports::prueba::BaseImpresiones {
protected:
    // Runs once for the whole suite, so a row added here is seen by each TEST_F below. A new
    // document dated in March 2026 would change the range summary's totals, and a new line on
    // C000000091 those of the closing.
    static void SetUpTestSuite() {
        BaseImpresiones::SetUpTestSuite();
        // The statements depend on their order: the session goes in open, its lines name it, and
        // the UPDATE closes it last. The closing amount agrees with the movements: 200 opening +
        // 165.50 income - 30.00 expense = 335.50. The lines also add up to their documents: 40 +
        // 50 + 30 = 120 and 25.5 + 20 = 45.5.
        ejecutar({
            "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('W01', 'RECIBO DE INGRESO'),"
            " ('W02', 'RECIBO DE EGRESO')",
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion) VALUES ('093', 'CAJA DEL PABELLON B')",
            // Open while its documents are taken, closed afterwards.
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, estado)"
            " VALUES ('C000000091', '093', '2026-07-27', '08:00', 200, 1)",
            "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
            " razsocial, subtotal, impuesto, total, estado) VALUES"
            " ('DK00000001', 'I', 'W01', 'R001', '00000101', '2026-07-27', 'TORRES VEGA MARIA', 120, 0, 120, 1),"
            " ('DK00000002', 'E', 'W02', 'E001', '00000102', '2026-07-27', 'LIBRERIA EL ESTUDIANTE', 30, 0, 30, 1),"
            " ('DK00000003', 'I', 'W01', 'R001', '00000103', '2026-07-27', 'BENITEZ SOTO JORGE', 45.5, 0, 45.5, 1),"
            // March: an expense whose id comes first, two income documents, one of April.
            " ('DR00000001', 'E', 'W02', 'E001', '00000031', '2026-03-05', 'FERRETERIA EL PERNO SAC', 25, 0, 25, 1),"
            " ('DR00000002', 'I', 'W01', 'R001', '00000032', '2026-03-10', 'ZAPATA LEON CARMEN', 60, 0, 60, 1),"
            " ('DR00000003', 'I', 'W01', 'R001', '00000033', '2026-03-31', 'PEREZ ROJAS ANA', 15.75, 0, 15.75, 0),"
            " ('DR00000004', 'I', 'W01', 'R001', '00000034', '2026-04-01', 'ALVAREZ QUISPE LUIS', 99, 0, 99, 1)",
            "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, desc_concepto, subtotal, total, estado, id_control)"
            " VALUES"
            " ('DL00000001', 'DK00000001', 'ALQUILER DE PUESTO JULIO', 40, 40, 1, 'C000000091'),"
            " ('DL00000002', 'DK00000001', 'CONSUMO DE AGUA JULIO', 50, 50, 1, 'C000000091'),"
            " ('DL00000003', 'DK00000001', 'CONSUMO DE LUZ JULIO', 30, 30, 1, 'C000000091'),"
            " ('DL00000004', 'DK00000002', 'UTILES DE ESCRITORIO', 30, 30, 1, 'C000000091'),"
            " ('DL00000005', 'DK00000003', 'MULTA POR INASISTENCIA', 25.5, 25.5, 1, 'C000000091'),"
            " ('DL00000006', 'DK00000003', 'CABLE JULIO', 20, 20, 1, 'C000000091')",
            "UPDATE cja_control_caja SET fecha_cierre = '2026-07-27', hora_cierre = '18:30', monto_cierre = 335.50, estado = 0"
            " WHERE id_control = 'C000000091'",
        });
    }
};

// A plain TEST, so the grouping is checked on a hand-made cursor without session or connection.
TEST(FilasCierreDetallado, CadaLineaConLosTotalesDeCadaDocumentoUnaVez) {
    // Only four columns are given, so filas_cierre_detallado must manage with these;
    // total_documento is declared numeric because it is summed.
    zv::Cursor lineas(QString(), {{QStringLiteral("id_documento")}, {QStringLiteral("tipo_doc")},
                                  {QStringLiteral("total_documento"), zv::TipoColumna::Numero}, {QStringLiteral("descripcion")}});
    struct Linea {
        const char* doc;
        const char* tipo;
        const char* total;
        const char* descripcion;
    };
    // As the server gives them (by kind, then document): a document of another kind, an expense,
    // then income documents of 3 and 2 lines.
    const Linea ls[] = {{"D4", "X", "99.00", "otro"},   {"D3", "E", "30.00", "egreso"}, {"D2", "I", "45.50", "d2-1"},
                        {"D2", "I", "45.50", "d2-2"},   {"D1", "I", "120.00", "d1-1"},  {"D1", "I", "120.00", "d1-2"},
                        {"D1", "I", "120.00", "d1-3"}};
    // Each line repeats the total of its whole document, which is what makes counting a document
    // once necessary.
    for (const Linea& l : ls)
        lineas.agregar_fila({l.doc, l.tipo, *zv::Decimal::desde_texto(QString::fromLatin1(l.total)), l.descripcion});
    zv::Decimal ingresos, egresos;
    const zv::Cursor r = Reportes::filas_cierre_detallado(lineas, &ingresos, &egresos);
    EXPECT_EQ(r.nombre(), "qRptTodos");
    // 120.00 + 45.50, one total per document. Adding it on each line would give 3 x 120.00 + 2 x
    // 45.50 = 451.00. The 99.00 of kind X belongs to neither sum.
    EXPECT_EQ(ingresos.texto(2), "165.50");
    EXPECT_EQ(egresos.texto(2), "30.00");
    QStringList orden;
    for (int i = 0; i < r.num_filas(); ++i) orden << r.valor(i, "descripcion").texto();
    // The kinds come out as X, I, E, so income precedes expense although the input has them the
    // other way round. Inside income D1 moves ahead of D2, and the lines of one document stay
    // together in their order.
    EXPECT_EQ(orden, (QStringList{"otro", "d1-1", "d1-2", "d1-3", "d2-1", "d2-2", "egreso"}));
}

TEST_F(CierreResumen, CierreDetalladoUnaFilaPorLinea) {
    // Queued before the program runs, because the dialog opens and is answered inside that call.
    responder_dialogo(QStringLiteral("rptcierredetanew|PDF|  1|0"));
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("imprimir_cierre_detallado"), {zv::Valor("C000000091")}));
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_imprimir_reporte"});
    // One rebuild comes from the dialog's close and the other follows the print.
    EXPECT_EQ(reconstrucciones, 2);
    const QString t = unico_trabajo();
    // The totals are expected twice, in the heading and again at the end, with the documents
    // between them: income first, then the expense.
    en_orden(t, {"CAJA DEL PABELLON B", "Ingresos", "165.50", "Egresos", "30.00", "R001-00000101", "ALQUILER DE PUESTO JULIO",
                 "CONSUMO DE AGUA JULIO", "CONSUMO DE LUZ JULIO", "R001-00000103", "MULTA POR INASISTENCIA", "CABLE JULIO",
                 "E001-00000102", "UTILES DE ESCRITORIO", "Total ingresos", "165.50", "Total egresos", "30.00"});
    // The ordered search would not notice a repeated row, so these are counted. R001-00000101 has
    // three lines and still prints its number once.
    for (const char* linea : {"ALQUILER DE PUESTO JULIO", "CABLE JULIO", "UTILES DE ESCRITORIO", "R001-00000101"})
        EXPECT_EQ(t.count(QString::fromLatin1(linea)), 1) << linea;
}

TEST_F(CierreResumen, ResumenDeDocumentosIngresosAntesQueEgresos) {
    responder_dialogo(QStringLiteral("Rpt_Resumen_Doc_Emitidos|PDF|  1|0"));
    // Both dates are part of the range: the document of 31 March is expected below and the one of
    // 1 April is not.
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("docemitidos_x_periodo_resumen"),
                                      {zv::Valor(QDate(2026, 3, 1)), zv::Valor(QDate(2026, 3, 31))}));
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_imprimir_reporte"});
    EXPECT_EQ(reconstrucciones, 1) << "no menu rebuild after the print";
    const QString t = unico_trabajo();
    // The voided document (estado 0) is still listed, marked ANULADO, but its 15.75 stays out of
    // the income total: the second 60.00 comes after it, where counting it would give 75.75. The
    // expense has the lowest id and yet prints last.
    en_orden(t, {"MOSTRANDO DESDE: 01/03/2026 HASTA EL 31/03/2026", "INGRESOS", "R001-00000032", "ZAPATA LEON CARMEN", "60.00",
                 "R001-00000033", "ANULADO", "60.00", "EGRESOS", "E001-00000031", "25.00"});
    EXPECT_FALSE(t.contains(QStringLiteral("R001-00000034"))) << "April is outside the range";
}

TEST_F(CierreResumen, ResumenSinDocumentosAvisaYNoAbreElDialogo) {
    // Called directly rather than by name, to see the false it returns. No dialog answer is queued
    // because none may open: the empty result has to be noticed before the dialog, leaving one
    // message and no job.
    EXPECT_FALSE(Reportes().docemitidos_x_periodo_resumen(QDate(2025, 1, 1), QDate(2025, 1, 31)));
    EXPECT_EQ(msg().textos(), QStringList{"No existe información a mostrar"});
    EXPECT_TRUE(guion->pantallas().isEmpty());
    EXPECT_TRUE(captura->trabajos.empty());
}

// Day and month are padded to two digits, so 1 March gives 01/03/2026. The same text heads the
// printed summary above.
TEST(PeriodoResumen, DesdeYHastaConDiaMesYAnio) {
    EXPECT_EQ(Reportes::periodo_resumen(QDate(2026, 3, 1), QDate(2026, 3, 31)),
              QStringLiteral("MOSTRANDO DESDE: 01/03/2026 HASTA EL 31/03/2026"));
}

// Guards against a layout naming a column its rows lack. The cursors come from the real procedures
// and helpers, so renaming a column on either side shows up here.
TEST_F(CierreResumen, CadaDisenoLeeColumnasQueSuMetodoDa) {
    const auto lineas = datos::Caja().detalle_cierre(QStringLiteral("C000000091"));
    conexion::Ambito a;
    ASSERT_TRUE(a);
    const auto docs = gestor_bd::consultar(a.cn(), QStringLiteral("CALL rpt_docemitidos_x_periodo(?, ?)"),
                                           {zv::Valor(QDate(2026, 3, 1)), zv::Valor(QDate(2026, 3, 31))});
    // Both results are dereferenced just below, so a failed query has to stop the test at this
    // point.
    ASSERT_TRUE(lineas && docs);
    struct Caso {
        const char* diseno;
        zv::Cursor datos;
    };
    // The totals are not wanted here, so both outputs are null, which filas_cierre_detallado has
    // to accept.
    const Caso casos[] = {{"rptcierredetanew", Reportes::filas_cierre_detallado(*lineas, nullptr, nullptr)},
                          {"Rpt_Resumen_Doc_Emitidos", Reportes::filas_resumen_documentos(*docs)}};
    for (const Caso& c : casos) lee_columnas_de(c.diseno, c.datos);
}

}  // namespace
