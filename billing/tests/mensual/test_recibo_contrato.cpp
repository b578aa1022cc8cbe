// A rental contract's opening charges: the guarantee by the contract's kind, then the rent, their
// order unpaid or paid at once (one movement per line and one payment under one cash-movement id,
// the fund raised by the total), one order per contract, the refusals, and a failed save that
// writes nothing.
#include <gtest/gtest.h>

#include <QDate>
#include <atomic>
#include <mutex>

#include "billing/frm_recibo_contrato.h"
#include "mensual_prueba.h"
#include "prueba_servicios.h"
#include "zentavo/mensajes.h"

namespace {

using zv::Decimal;

Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

class ReciboContrato : public billing::prueba::BaseMensual {
protected:
    void SetUp() override {
        BaseMensual::SetUp();
        const char* sentencias[] = {
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, saldo_actual, estado) VALUES ('F01', 'CAJA CENTRAL', 100, 1),"
            " ('F03', 'CAJA SIN APERTURA', 0, 1)",
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, id_usuario, estado)"
            " VALUES ('C000000001', 'F01', '2026-07-14', '08:00', 100, 'U0001', 1)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
            " ('0003', 'GARANTIA DE CONTRATO', 'GARAN', 'M', 1, 0, 1), ('0004', 'ALQUILER MENSUAL', 'ALQ', 'M', 1, 0, 1)",
            "UPDATE prg_parametros SET valor_parametro = IF(id_parametro = 'CJA03', '0003', '0004')"
            " WHERE id_parametro IN ('CJA03', 'CJA04')",
            "INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, id_puesto, monto_mensual, monto_garantia,"
            " tipo_contrato, ajuste_garantia) VALUES ('K000000001', 'S0000001', '00001', 250, 300, 'N', 0),"
            " ('K000000002', 'S0000001', '00001', 250, 0, 'N', 0), ('K000000003', 'S0000001', '00001', 250, 300, 'R', 50),"
            " ('K000000004', 'S0000001', '00001', 250, 300, 'R', 0)",
        };
        for (const char* s : sentencias) ASSERT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
    }
    // The order's lines in their order, "concept=amount/balance".
    static QString lineas(const QString& cab) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT id_concepto, monto, saldo FROM cja_recibo_det WHERE id_cabecera = ? ORDER BY id_registro"),
            {cab});
        QStringList r;
        for (int f = 0; c && f < c->num_filas(); ++f)
            r << c->valor(f, 0).texto() + u'=' + c->valor(f, 1).numero().texto(2) + u'/' + c->valor(f, 2).numero().texto(2);
        return r.join(u' ');
    }
    static long long escritos() {
        return contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM cja_recibo_cab) + (SELECT COUNT(*) FROM cja_recibo_det)"
                                     " + (SELECT COUNT(*) FROM cja_fondoopera_det) + (SELECT COUNT(*) FROM cja_recibo_pago)"));
    }
};

TEST_F(ReciboContrato, CargosYOrdenSinPago) {
    struct Caso {
        const char* contrato;
        const char* grilla;  // the grid's rows, "description=amount"
        const char* lineas;
        const char* total;
    };
    const Caso casos[] = {
        {"K000000001", "GARANTIA DE CONTRATO=300.00|ALQUILER MENSUAL=250.00|TOTAL A COBRAR: =550.00",
         "0003=300.00/300.00 0004=250.00/250.00", "550.00"},
        {"K000000002", "ALQUILER MENSUAL=250.00|TOTAL A COBRAR: =250.00", "0004=250.00/250.00", "250.00"},
        {"K000000003", "GARANTIA DE CONTRATO=50.00|ALQUILER MENSUAL=250.00|TOTAL A COBRAR: =300.00",
         "0003=50.00/50.00 0004=250.00/250.00", "300.00"},
        {"K000000004", "GARANTIA DE CONTRATO=0.00|ALQUILER MENSUAL=250.00|TOTAL A COBRAR: =250.00",
         "0003=0.00/0.00 0004=250.00/250.00", "250.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contrato);
        msg().limpiar();
        billing::frm_recibo_contrato f;
        ASSERT_TRUE(f.init({QString::fromLatin1(c.contrato)}));
        const zv::Cursor& g = f.grdconceptos->cursor();
        QStringList filas;
        for (int i = 0; i < g.num_filas(); ++i) filas << g.valor(i, 0).texto() + u'=' + g.valor(i, 1).numero().texto(2);
        EXPECT_EQ(filas.join(u'|'), QString::fromUtf8(c.grilla));
        f.cntserie1->CmbSerie->set_value(QStringLiteral("S01"));
        f.cntfecha->set_value(QDate(2026, 7, 14));
        f.registrar();
        EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
        EXPECT_TRUE(f.cerrado());
        const zv::Registro& o = f.objeto();
        EXPECT_EQ(o.get(QStringLiteral("Procesado")).entero(), 1);
        const QString cab = o.get(QStringLiteral("Id_CabRec")).texto();
        EXPECT_EQ(lineas(cab), QString::fromLatin1(c.lineas));
        EXPECT_EQ(leer("SELECT CONCAT_WS('|', monto, saldo, id_periodo, idpuesto, glosa, fecemision) FROM cja_recibo_cab"
                       " WHERE id_registro = ?", {cab})
                      .texto(),
                  QString::fromLatin1(c.total) + QStringLiteral("0000|") + QString::fromLatin1(c.total) +
                      QStringLiteral("0000||00001|Generación de Orden de Cobro por Contrato: ") +
                      QString::fromLatin1(c.contrato) + QStringLiteral("|2026-07-14"));
        EXPECT_EQ(leer("SELECT id_concepto FROM cja_recibo_det WHERE id_registro = ?", {o.get(QStringLiteral("Id_DetRec"))})
                      .texto(),
                  QStringLiteral("0004"));
        for (const char* p : {"Id_MovCja", "Id_Dinero", "Id_CabRecibo"}) EXPECT_EQ(o.get(QLatin1String(p)).texto(), QString()) << p;
        EXPECT_EQ(contar("SELECT (SELECT COUNT(*) FROM cja_fondoopera_det) + (SELECT COUNT(*) FROM cja_recibo_pago)"), 0);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera = ? AND (id_periodo <> '' OR id_user_emite <> '')",
                         {cab}),
                  0);
    }
}

TEST_F(ReciboContrato, PagadoAlMomento) {
    billing::frm_recibo_contrato f;
    ASSERT_TRUE(f.init({QStringLiteral("K000000001")}));
    f.cntserie1->CmbSerie->set_value(QStringLiteral("S01"));
    f.cntfecha->set_value(QDate(2026, 7, 14));
    f.chkrecibe->setChecked(true);
    f.cmbfondo->set_value(QStringLiteral("F01"));
    f.txtrecibido->set_valor(dec("600"));
    f.registrar();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    const zv::Registro& o = f.objeto();
    EXPECT_EQ(o.get(QStringLiteral("Procesado")).entero(), 1);
    const QString cab = o.get(QStringLiteral("Id_CabRec")).texto(), cabmov = o.get(QStringLiteral("Id_CabRecibo")).texto();
    EXPECT_FALSE(cabmov.isEmpty());
    EXPECT_EQ(o.get(QStringLiteral("Id_MovCja")).texto(), QString());
    EXPECT_EQ(lineas(cab), QStringLiteral("0003=300.00/0.00 0004=250.00/0.00"));
    EXPECT_EQ(leer("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?", {cab}).numero(), Decimal(0));
    // One movement per line, each named by its line, all under the payment's cash-movement id.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det d JOIN cja_fondoopera_det m ON m.id_registro = d.id_regmovcaja"
                     " AND m.id_detrecibo = d.id_registro AND m.monto = d.monto AND m.id_concepto = d.id_concepto"
                     " WHERE d.id_cabecera = ? AND m.id_cabmov = ? AND m.id_fondocab = 'F01' AND m.fecmov = '2026-07-14'"
                     " AND d.id_periodo = '202607' AND d.id_user_emite = 'U0001'",
                     {cab, cabmov}),
              2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det"), 2);
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', COUNT(*), MAX(id_registro), MAX(id_recibo), MAX(monto_actual), MAX(monto_recbido),"
                   " MAX(monto_vuelto), MAX(id_cabmov)) FROM cja_recibo_pago")
                  .texto(),
              QStringLiteral("1|") + o.get(QStringLiteral("Id_Dinero")).texto() + u'|' + cab +
                  QStringLiteral("|550.000000|600.000000|50.000000|") + cabmov);
    EXPECT_EQ(leer("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = 'F01'").numero(), Decimal(650));
}

// Two workstations raise the opening order of one contract at once: one order, the other refused.
TEST_F(ReciboContrato, UnaSolaOrdenPorContrato) {
    std::atomic<int> bien{0};
    std::mutex m;
    QStringList rechazos;
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
        if (zv::prueba::llamar(cn, "cja_generar_orden_contrato",
                               {QString("K000000002"), QString("S01"), QDate(2026, 7, 14), zv::Valor(1), QString("F01"),
                                zv::Valor(dec("250")), zv::Valor(Decimal(0)), QString("U0001")}) == 1) {
            ++bien;
        } else {
            std::lock_guard g(m);
            rechazos << gestor_bd::ultimo_fallo().texto;
        }
    });
    EXPECT_EQ(bien.load(), 1);
    EXPECT_EQ(rechazos, QStringList{"El contrato ya tiene su orden de cobro"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det"), 1);
    EXPECT_EQ(leer("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = 'F01'").numero(), Decimal(350));
}

TEST_F(ReciboContrato, NegativasYFalloSinRastro) {
    struct Caso {
        const char* caso;
        const char* serie;
        bool recibe;
        const char* fondo;
        const char* recibido;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"recibido 0", "S01", true, "F01", "0", {"Debe ingresar la cantidad recibida"}},
        {"recibido bajo el total", "S01", true, "F01", "549.99", {"El Calculo de Vuelto no es correcto, rectificar"}},
        {"sin serie", "", false, "", "0", {"Seleccione Serie para la emisión del recibo"}},
        {"sin fondo", "S01", true, "", "600", {"Debe de seleccionar el Fondo que se afecta con el ingreso"}},
        {"fondo sin caja aperturada del usuario", "S01", true, "F03", "600",
         {"El fondo de operaciones no tiene una caja aperturada por el usuario"}},
        {"la línea falla en el servidor", "S01", true, "F01", "600",
         {"No se ha podido obtener el cursor requerido\nfalla de prueba", "No se puedo grabar la cabecera del Recibo"}},
    };
    ASSERT_GE(sentencia("CREATE TRIGGER zp_falla_contrato BEFORE INSERT ON cja_recibo_det FOR EACH ROW "
                        "BEGIN IF NEW.id_concepto = '0004' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba';"
                        " END IF; END"),
              0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        msg().limpiar();
        billing::frm_recibo_contrato f;
        ASSERT_TRUE(f.init({QStringLiteral("K000000001")}));
        f.cntserie1->CmbSerie->set_value(QString::fromLatin1(c.serie));
        f.chkrecibe->setChecked(c.recibe);
        f.cmbfondo->set_value(QString::fromLatin1(c.fondo));
        f.txtrecibido->set_valor(dec(c.recibido));
        f.registrar();
        EXPECT_EQ(msg().textos().join(u'|').toStdString(), c.mensajes.join(u'|').toStdString());
        EXPECT_EQ(escritos(), 0);
        EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), 40);
        EXPECT_EQ(f.objeto().get(QStringLiteral("Procesado")).entero(), 0);
        EXPECT_FALSE(f.cerrado());
    }
    sentencia("DROP TRIGGER zp_falla_contrato");
    billing::frm_recibo_contrato vacio;
    EXPECT_FALSE(vacio.init({QString()}));
}

}  // namespace
