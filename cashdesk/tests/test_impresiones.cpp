// The cash-desk prints of the report service: the rows each one shapes, and the print itself
// captured to PDF over the seeded closed session C000000010 (income 118.00 in two lines, outflow
// 35.20, a cancelled income of 50.00, a discount of 5.00 granted that day).
#include <gtest/gtest.h>

#include "billing/caja.h"
#include "impresion_prueba.h"
#include "plataforma/reportes.h"
#include "reports/reportes.h"

namespace {

using cashdesk::prueba::en_orden;
using datos::Reportes;

class Impresiones : public cashdesk::prueba::BaseImpresion {};

zv::Cursor documentos(std::initializer_list<std::array<const char*, 5>> filas) {
    zv::Cursor c(QString(), {{QStringLiteral("sernum")}, {QStringLiteral("tipo_doctributario")}, {QStringLiteral("razsocial")},
                             {QStringLiteral("operacion")}, {QStringLiteral("total_doc"), zv::TipoColumna::Numero}});
    for (const auto& f : filas) c.agregar_fila({f[0], f[1], f[2], f[3], *zv::Decimal::desde_texto(QString::fromLatin1(f[4]))});
    return c;
}

zv::Cursor descuentos(std::initializer_list<std::array<const char*, 5>> filas) {
    zv::Cursor c(QString(), {{QStringLiteral("documento")}, {QStringLiteral("desc_concepto")}, {QStringLiteral("justifica")},
                             {QStringLiteral("generado_x")}, {QStringLiteral("monto_descuento"), zv::TipoColumna::Numero}});
    for (const auto& f : filas) c.agregar_fila({f[0], f[1], f[2], f[3], *zv::Decimal::desde_texto(QString::fromLatin1(f[4]))});
    return c;
}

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
    EXPECT_EQ(r.valor(0, "cseccion").texto().size(), 40);
    EXPECT_EQ(r.valor(2, "cseccion").texto(), QStringLiteral("BITÁCORA DE DESCUENTOS Y EXCEPCIONES"));
}

TEST(FilasCierre, UnaFilaPorDocumentoYLosTotalesCuentanCadaDocumentoUnaVez) {
    zv::Cursor lineas(QString(), {{QStringLiteral("id_documento")}, {QStringLiteral("tipo_doc")},
                                  {QStringLiteral("total_documento"), zv::TipoColumna::Numero}, {QStringLiteral("total")}});
    struct Linea {
        const char* doc;
        const char* tipo;
        const char* total;
    };
    // Two income documents (one of three lines), one outflow, and one of another type.
    const Linea ls[] = {{"D1", "E", "35.20"}, {"D2", "I", "118.00"}, {"D2", "I", "118.00"}, {"D2", "I", "118.00"},
                        {"D3", "I", "20.50"}, {"D4", "X", "99.00"}};
    for (const Linea& l : ls)
        lineas.agregar_fila({l.doc, l.tipo, *zv::Decimal::desde_texto(QString::fromLatin1(l.total)), QStringLiteral("1")});
    zv::Decimal ingresos, egresos;
    const zv::Cursor r = Reportes::filas_cierre(lineas, &ingresos, &egresos);
    EXPECT_EQ(r.nombre(), "qRptTodos");
    ASSERT_EQ(r.num_filas(), 4);
    EXPECT_EQ(ingresos.texto(2), "138.50");
    EXPECT_EQ(egresos.texto(2), "35.20");
    // Income first.
    EXPECT_EQ(r.valor(0, "tipo_doc").texto(), "X");
    EXPECT_EQ(r.valor(1, "tipo_doc").texto(), "I");
    EXPECT_EQ(r.valor(3, "tipo_doc").texto(), "E");
}

// Every column a cash-desk layout reads is in the rows its method hands it.
TEST_F(Impresiones, CadaDisenoLeeColumnasQueSuMetodoDa) {
    const datos::Caja caja;
    const QString sesion = QStringLiteral("C000000010");
    auto cab = caja.cierre_caja_cabecera(sesion);
    auto det = caja.cierre_caja_detalle(sesion);
    auto dsc = caja.cierre_caja_descuento(sesion);
    auto lineas = caja.detalle_cierre(sesion);
    conexion::Ambito a;
    ASSERT_TRUE(a);
    auto bita = gestor_bd::consultar(a.cn(), QStringLiteral("CALL rpt_bitacora_dsctos(?)"), {sesion});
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
        ASSERT_TRUE(r.cargar(QString::fromLatin1(c.diseno))) << r.error().toStdString();
        EXPECT_EQ(r.columnas_faltantes(c.datos), QStringList());
    }
}

TEST_F(Impresiones, CierreDetalladoImprimeLosDocumentosYLuegoLosDescuentos) {
    responder_impresion(QStringLiteral("rptcierrecaja"));
    Reportes().generar_cierre_caja(QStringLiteral("C000000010"));
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QString t = trabajo();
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
    EXPECT_EQ(t.count(QStringLiteral("00000007")), 1) << t.toStdString();
    en_orden(t, {QStringLiteral("Ingresos"), QStringLiteral("118.00"), QStringLiteral("Egresos"), QStringLiteral("35.20")});
    EXPECT_TRUE(t.contains(QStringLiteral("JUAN TORRES VEGA"))) << t.toStdString();
}

TEST_F(Impresiones, BitacoraDeDescuentosDeLaSesion) {
    responder_impresion(QStringLiteral("rptbitadscto"));
    Reportes().bitacora_dsctos(QStringLiteral("C000000010"));
    const QString t = trabajo();
    en_orden(t, {QStringLiteral("CAJA PRINCIPAL"), QStringLiteral("R001-00000001"), QStringLiteral("APORTE MENSUAL"),
                 QStringLiteral("30.00"), QStringLiteral("5.00"), QStringLiteral("SOCIO FUNDADOR")});
    // A session of another day has none.
    captura->trabajos.clear();
    responder_impresion(QStringLiteral("rptbitadscto"));
    Reportes().bitacora_dsctos(QStringLiteral("C000000021"));
    EXPECT_FALSE(trabajo().contains(QStringLiteral("SOCIO FUNDADOR")));
}

TEST_F(Impresiones, UnDialogoCerradoNoImprime) {
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor(QStringLiteral("X")));
    Reportes().generar_cierre_caja(QStringLiteral("C000000010"));
    EXPECT_TRUE(captura->trabajos.empty());
}

}  // namespace
