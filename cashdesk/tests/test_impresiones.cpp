// The cash-desk prints of the report service: the rows each one shapes, and the print itself
// captured to PDF over the seeded closed session C000000010 (income 118.00 in two lines, outflow
// 35.20, a cancelled income of 50.00, a discount of 5.00 granted that day).
#include <gtest/gtest.h>

#include <functional>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "impresion_prueba.h"
#include "plataforma/reportes.h"
#include "reports/reportes.h"

namespace {

using cashdesk::prueba::en_orden;
using datos::Reportes;

// The base brings the seeded data and the captured printer; this class only gives the tests their
// own suite name.
class Impresiones : public cashdesk::prueba::BaseImpresion {};

// The five texts of a row follow the order of the columns. The last one must read as a decimal,
// because the parsed result is used directly.
zv::Cursor documentos(std::initializer_list<std::array<const char*, 5>> filas) {
    zv::Cursor c(QString(), {{QStringLiteral("sernum")}, {QStringLiteral("tipo_doctributario")}, {QStringLiteral("razsocial")},
                             {QStringLiteral("operacion")}, {QStringLiteral("total_doc"), zv::TipoColumna::Numero}});
    for (const auto& f : filas) c.agregar_fila({f[0], f[1], f[2], f[3], *zv::Decimal::desde_texto(QString::fromLatin1(f[4]))});
    return c;
}

// The same five-text form for the discount rows, with generado_x in fourth place, the column that
// the sorting test below turns on.
zv::Cursor descuentos(std::initializer_list<std::array<const char*, 5>> filas) {
    zv::Cursor c(QString(), {{QStringLiteral("documento")}, {QStringLiteral("desc_concepto")}, {QStringLiteral("justifica")},
                             {QStringLiteral("generado_x")}, {QStringLiteral("monto_descuento"), zv::TipoColumna::Numero}});
    for (const auto& f : filas) c.agregar_fila({f[0], f[1], f[2], f[3], *zv::Decimal::desde_texto(QString::fromLatin1(f[4]))});
    return c;
}

// Both inputs come in ascending order of the fourth column, so rows passed through unsorted would
// fail. INGRESO has to come before EGRESO, and JUAN TORRES VEGA before ANA TORRES. No database is
// used.
TEST(FilasCierreCaja, DocumentosAntesQueDescuentosYCadaSeccionPorOperacionDescendente) {
    const zv::Cursor r = Reportes::filas_cierre_caja(
        documentos({{"E001-00000003", "COMPROBANTE DE EGRESO", "LIBRERIA", "EGRESO", "35.2"},
                    {"B001-000000000000000000000000000007", "BOLETA", "ANA", "INGRESO", "118"}}),
        descuentos({{"R001-00000001", "APORTE", "SOCIO FUNDADOR", "ANA TORRES", "5"},
                    {"R001-00000002", "AGUA", "ERROR DE LECTURA", "JUAN TORRES VEGA", "2.5"}}));
    ASSERT_EQ(r.num_filas(), 4);
    EXPECT_EQ(r.nombre(), "qReporteDet");
    struct Fila {
        int seccion;
        const char* ccol1;
        const char* ccol4;
        const char* monto;
    };
    // Section 1 is the documents and section 2 the discounts. The long number keeps only its
    // leading part, so its final 7 is lost, and amounts such as 35.2 are compared with two
    // decimals.
    const Fila esperadas[] = {{1, "B001-0000000000000000000000000", "INGRESO", "118.00"},
                              {1, "E001-00000003", "EGRESO", "35.20"},
                              {2, "R001-00000002", "JUAN TORRES VEGA", "2.50"},
                              {2, "R001-00000001", "ANA TORRES", "5.00"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.valor(i, "ntiporeg").entero(), esperadas[i].seccion);
        EXPECT_EQ(r.valor(i, "ccol1").texto(), QString::fromLatin1(esperadas[i].ccol1));
        EXPECT_EQ(r.valor(i, "ccol4").texto(), QString::fromLatin1(esperadas[i].ccol4));
        EXPECT_EQ(r.valor(i, "nmonto").numero().texto(2), QString::fromLatin1(esperadas[i].monto));
    }
    // Forty characters is the full length of the documents heading that the print test below looks
    // for, so that heading is not cut.
    EXPECT_EQ(r.valor(0, "cseccion").texto().size(), 40);
    EXPECT_EQ(r.valor(2, "cseccion").texto(), QStringLiteral("BITÁCORA DE DESCUENTOS Y EXCEPCIONES"));
}

// A session written as the desk writes it: an income document of three lines, an expense, a credit
// note ("N", negated, as a cancellation writes it) and an order paid at the desk (two fund
// movements). The summary keeps one row per document or payment and its totals count each once;
// the credit note in neither, as the session's own figures count it.
TEST_F(Impresiones, ResumenDeUnaSesionConSuNotaDeCreditoYSuPagoDeOrden) {
    const QString id = QStringLiteral("C000000031");
    abrir_sesion(id, QStringLiteral("004"), "300.00", "0");
    // The three lines add up to 40 + 40 + 38 = 118 and belong to one document, which must give one
    // row in the summary and not three.
    for (const char* l : {"LI00000031", "LI00000032", "LI00000033"})
        ASSERT_GT(linea(QString::fromLatin1(l), id, QLatin1String(l) == QLatin1String("LI00000033") ? "38.00" : "40.00", "I"), 0);
    ASSERT_GT(linea(QStringLiteral("LE00000031"), id, "35.20", "E"), 0);
    ASSERT_GT(linea(QStringLiteral("LN00000031"), id, "-15.00", "N"), 0);
    // A payment of 20 on an order is made through the real method, which answers with a non-empty
    // text when it succeeds. Its two fund movements must count as 20, not 40.
    ASSERT_FALSE(datos::Caja()
                     .pagar_lineas(QStringLiteral("R000000001"), {{QStringLiteral("D000000001"), dec("20")}}, QStringLiteral("004"),
                                   QDate(2026, 7, 27), dec("20"), dec("20"), zv::Decimal(0), QStringLiteral("U0001"))
                     .isEmpty());
    const auto lineas = datos::Caja().detalle_cierre(id);
    ASSERT_TRUE(lineas.has_value());
    zv::Decimal ingresos, egresos;
    // The rows are returned, while the two totals come back through the pointers.
    const zv::Cursor r = Reportes::filas_cierre(*lineas, &ingresos, &egresos);
    EXPECT_EQ(r.nombre(), "qRptTodos");
    // The three rows are the income document, the expense and the payment; the credit note has
    // none.
    EXPECT_EQ(r.num_filas(), 3);
    // 118 of the document plus 20 of the payment. Taking the note in would give 123.
    EXPECT_EQ(ingresos.texto(2), "138.00");
    EXPECT_EQ(egresos.texto(2), "35.20");
    const auto pre = datos::Caja().precalculo_cierre_caja(id);
    ASSERT_TRUE(pre && pre->num_filas() == 1);
    // The session's own figures come from a separate query and have to match the printed totals,
    // so a change to how one side counts must be made on the other too.
    EXPECT_EQ(pre->valor(0, "ingresos").numero(), ingresos);
    EXPECT_EQ(pre->valor(0, "egresos").numero(), egresos);
    // 300 + 138 - 35.20 = 402.80. The note's 15 is not taken off, which would give 387.80.
    EXPECT_EQ(pre->valor(0, "mcierre").numero().texto(2), "402.80");
}

// One rule for the credit note (negated, as a cancellation writes it): it moves no money in any
// query, print or posting that tells income from outflow; the session keeps its other figures.
TEST_F(Impresiones, LaNotaDeCreditoNoMueveDineroEnNingunaConsulta) {
    const QString id = QStringLiteral("C000000032");
    abrir_sesion(id, QStringLiteral("005"), "150.00", "100.00");
    ASSERT_GT(linea(QStringLiteral("LN00000032"), id, "-15.00", "N"), 0);
    // The note is given the fund and the month that the queries below ask for, so its absence from
    // them is not due to another fund or date.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE ctb_docemitidos_det SET id_caja = '005', fecmovcj = '2026-07-27', id_concepto = '0001'"
                                       " WHERE id_control = ?"),
                        {id}),
              0);
    // The document's id is N plus the last nine characters of the session's, here N000000032. Its
    // header gets the same date because the panel case looks at fec_emision.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE ctb_docemitidos_cab SET fec_emision = '2026-07-27' WHERE id_documento = ?"),
                        {QStringLiteral("N") + id.right(9)}),
              0);
    const QString nota = QStringLiteral("LN00000032");
    // Gives the index of the first row whose trimmed text equals the value, or -1 when no row
    // matches or there is no result. The callers turn -1 into an empty text.
    const auto fila = [](const datos::Caja::Consulta& c, const char* columna, const QString& valor) {
        for (int i = 0; c && i < c->num_filas(); ++i)
            if (c->valor(i, QLatin1String(columna)).texto().trimmed() == valor) return i;
        return -1;
    };
    // Each query names its columns and directions in its own way, so each case reduces its answer
    // to one text, direction and amount joined by a bar, that a single loop can compare.
    struct Caso {
        const char* donde;
        std::function<QString()> sentido_y_monto;  // empty when the note is not there
        const char* esperado;
    };
    // The lambdas hold references to the locals above and run only in the loop at the end of this
    // test, while those locals still exist.
    const Caso casos[] = {
        {"movimientos del fondo por línea", [&] {
             const auto c = datos::Caja().movimientos_x_idfondo(QStringLiteral("005"));
             const int i = fila(c, "id_registro", nota);
             return i < 0 ? QString() : c->valor(i, "tipo_movimiento").texto() + u'|' + c->valor(i, "monto").numero().texto(2);
         }, ""},
        {"movimientos del fondo con su saldo", [&] {
             const auto c = datos::Caja().movimiento_en_caja(QStringLiteral("005"));
             const int i = fila(c, "id_registro", nota);
             return i < 0 ? QString() : c->valor(i, "desc_movim").texto() + u'|' + c->valor(i, "monto").numero().texto(2);
         }, ""},
        {"movimientos por cierre", [&] {
             // The row is looked up by document here, not by line. Any letter other than E would
             // be reported as INGRESO.
             const auto c = datos::Caja().controles_movimientos_caja_x_control(QStringLiteral("005"));
             const int i = fila(c, "id_documento", QStringLiteral("N") + id.right(9));
             return i < 0 ? QString()
                          : (c->valor(i, "opera").texto() == u'E' ? QStringLiteral("EGRESO") : QStringLiteral("INGRESO")) + u'|' +
                                c->valor(i, "total_documento").numero().texto(2);
         }, ""},
        {"cifras de la caja", [&] {
             // The one case that expects figures: the 100.00 given when the session was opened by
             // abrir_sesion stays whole. A note taken off the income would leave 85.00, and one
             // counted as outflow would change the 0.00.
             const auto c = datos::Caja().precalculo_cierre_caja(id);
             return c && !c->vacio() ? c->valor(0, "ingresos").numero().texto(2) + u'|' + c->valor(0, "egresos").numero().texto(2)
                                     : QString();
         }, "100.00|0.00"},
        {"impresión del cierre", [&] {
             const auto c = datos::Caja().cierre_caja_detalle(id);
             const int i = fila(c, "id_documento", QStringLiteral("N") + id.right(9));
             return i < 0 ? QString() : c->valor(i, "operacion").texto() + u'|' + c->valor(i, "total_doc").numero().texto(2);
         }, ""},
        {"panel de movimientos", [&] {
             // This case has no id to search by, so the note is recognised by its amount of -15
             // together with the date set above.
             const auto c = datos::Contabilidad().ctb_movims_caja_total();
             for (int k = 0; c && k < c->num_filas(); ++k)
                 if (c->valor(k, "total").numero() == dec("-15") && c->valor(k, "fec_emision").fecha() == QDate(2026, 7, 27))
                     return (c->valor(k, "tipo_movimiento").texto() == u'E' ? QStringLiteral("EGRESO") : QStringLiteral("INGRESO")) +
                            u'|' + c->valor(k, "total").numero().texto(2);
             return QString();
         }, ""},
        {"contabilización MV", [&] {
             // The month 202607 is that of the date given to the note's line.
             const auto c = datos::Contabilidad().obtener_registros_asientos_mvcaja(QStringLiteral("202607"));
             const int i = fila(c, "id_registro", nota);
             // The first of its two lines is the cash side: an outflow is its credit.
             return i < 0 ? QString()
                          : (c->valor(i, "haber").numero() > zv::Decimal(0) ? QStringLiteral("EGRESO") : QStringLiteral("INGRESO")) +
                                u'|' + (c->valor(i, "haber").numero() + c->valor(i, "debe").numero()).texto(2);
         }, ""},
    };
    // A null QString equals an empty one, so a case where the note is not found matches the
    // expected "". EXPECT lets the remaining cases run after a failure, and the label tells which
    // query failed.
    for (const Caso& c : casos) EXPECT_EQ(c.sentido_y_monto(), QString::fromLatin1(c.esperado)) << c.donde;
}

// Every column a cash-desk layout reads is in the rows its method hands it.
TEST_F(Impresiones, CadaDisenoLeeColumnasQueSuMetodoDa) {
    const datos::Caja caja;
    const QString sesion = QStringLiteral("C000000010");
    auto cab = caja.cierre_caja_cabecera(sesion);
    auto det = caja.cierre_caja_detalle(sesion);
    auto dsc = caja.cierre_caja_descuento(sesion);
    auto lineas = caja.detalle_cierre(sesion);
    // The scope holds the connection for the two procedures called directly, and must outlive both
    // calls.
    conexion::Ambito a;
    ASSERT_TRUE(a);
    auto bita = gestor_bd::consultar(a.cn(), QStringLiteral("CALL rpt_bitacora_dsctos(?)"), {sesion});
    // An id that does not exist is enough, since only the columns of the answer matter; it still
    // has to give a result and not a failure.
    auto arqueo = caja.arqueo(QStringLiteral("NOEXISTE"));
    auto cierre = gestor_bd::consultar(a.cn(), QStringLiteral("CALL rpt_cierre_caja(?)"), {sesion});
    ASSERT_TRUE(cab && det && dsc && lineas && bita && arqueo && cierre);
    struct Caso {
        const char* diseno;
        zv::Cursor datos;
    };
    const Caso casos[] = {{"rptcierrecaja", Reportes::filas_cierre_caja(*det, *dsc)},
                          {"rptCierreNew", Reportes::filas_cierre(*lineas, nullptr, nullptr)},
                          {"rptbitadscto", *bita},
                          {"RptArqueo", *arqueo},
                          {"rptcierre", *cierre}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.diseno);
        reportes::Reporte r;
        // A layout that does not load ends the test with its own error text; columns compared
        // against it would mean nothing.
        ASSERT_TRUE(r.cargar(QString::fromLatin1(c.diseno))) << r.error().toStdString();
        // Comparing with an empty list, not just a count, makes a failure print the names of the
        // missing columns.
        EXPECT_EQ(r.columnas_faltantes(c.datos), QStringList());
    }
}

TEST_F(Impresiones, CierreDetalladoImprimeLosDocumentosYLuegoLosDescuentos) {
    // The answer to the print dialog has to be ready before the call that opens it.
    responder_impresion(QStringLiteral("rptcierrecaja"));
    Reportes().generar_cierre_caja(QStringLiteral("C000000010"));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QString t = trabajo();
    // Order matters as well as presence: the income comes before the expense and both before the
    // discounts, the same order that the rows test fixes for filas_cierre_caja.
    en_orden(t, {QStringLiteral("CAJA PRINCIPAL"), QStringLiteral("DOCUMENTOS EMITIDOS (INGRESOS Y EGRESOS)"),
                 QStringLiteral("B001-00000007"), QStringLiteral("E001-00000003"),
                 QStringLiteral("BITÁCORA DE DESCUENTOS Y EXCEPCIONES"), QStringLiteral("SOCIO FUNDADOR")});
    // The cancelled document is not the session's.
    EXPECT_FALSE(t.contains(QStringLiteral("B001-00000008"))) << t.toStdString();
    // Closed without a count row: the header says so, never a clean count.
    EXPECT_TRUE(t.contains(QStringLiteral("SIN CONTEO DE DINERO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("142.80"))) << t.toStdString();
}

TEST_F(Impresiones, ResumenDeCierreUnaFilaPorDocumentoConSusTotales) {
    responder_impresion(QStringLiteral("rptCierreNew"));
    Reportes().imprimir_cierre(QStringLiteral("C000000010"));
    const QString t = trabajo();
    ASSERT_FALSE(t.isEmpty());
    // The income document has two lines in this session, so a single occurrence of its number
    // shows that they were merged into one row.
    EXPECT_EQ(t.count(QStringLiteral("00000007")), 1) << t.toStdString();
    // The amounts are searched after their labels, so swapped totals would fail even with both
    // figures on the page.
    en_orden(t, {QStringLiteral("Ingresos"), QStringLiteral("118.00"), QStringLiteral("Egresos"), QStringLiteral("35.20")});
    EXPECT_TRUE(t.contains(QStringLiteral("JUAN TORRES VEGA"))) << t.toStdString();
}

TEST_F(Impresiones, BitacoraDeDescuentosDeLaSesion) {
    responder_impresion(QStringLiteral("rptbitadscto"));
    Reportes().bitacora_dsctos(QStringLiteral("C000000010"));
    const QString t = trabajo();
    // The 30.00 and the 5.00 discount are looked for between the concept and the reason, in the
    // order they are printed.
    en_orden(t, {QStringLiteral("CAJA PRINCIPAL"), QStringLiteral("R001-00000001"), QStringLiteral("APORTE MENSUAL"),
                 QStringLiteral("30.00"), QStringLiteral("5.00"), QStringLiteral("SOCIO FUNDADOR")});
    // A session of another day has none.
    captura->trabajos.clear();
    responder_impresion(QStringLiteral("rptbitadscto"));
    Reportes().bitacora_dsctos(QStringLiteral("C000000021"));
    EXPECT_FALSE(trabajo().contains(QStringLiteral("SOCIO FUNDADOR")));
}

TEST_F(Impresiones, UnDialogoCerradoNoImprime) {
    // The dialog is answered directly with X in place of the usual print answer, and no job may
    // reach the capture.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor(QStringLiteral("X")));
    Reportes().generar_cierre_caja(QStringLiteral("C000000010"));
    EXPECT_TRUE(captura->trabajos.empty());
}

}  // namespace
