// The grease-trap cleaning orders offscreen: one order of one line per ticked stall, the concept
// by tariff, the period and due date from the generation date, one transaction per stall.
#include <gtest/gtest.h>

#include <QDate>

#include "billing/frm_orden_tagua.h"
#include "mensual_prueba.h"
#include "ui/cntfecha.h"
#include "zentavo/mensajes.h"

namespace {

using zv::Valor;

// Sets up two priced concepts, the parameters that point to them and a mark on each stall. Mark A
// leads to concept 0030 at 40.00 and mark B to 0033 at 65.50, so 00101 and 00102 are billed alike
// and 00103 differs.
class Tagua : public billing::prueba::BaseMensual {
protected:
    void SetUp() override {
        BaseMensual::SetUp();
        // The two UPDATE statements change rows that must already exist, so the base SetUp has to
        // run first. The tariffs end on 1900-01-01, before they start, and the tests still expect
        // them to apply in 2025 and 2028: that date means no end.
        const char* sentencias[] = {
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
            " ('0030', 'TRAMPA DE GRASA 01', 'TG01', 'F', 1, 0, 1), ('0033', 'TRAMPA DE GRASA 02', 'TG02', 'F', 1, 0, 1)",
            "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES"
            " ('0000000030', '0030', '2024-01-01', '1900-01-01', 40, 1), ('0000000033', '0033', '2024-01-01', '1900-01-01', 65.5, 1)",
            "UPDATE prg_parametros SET valor_parametro = IF(id_parametro = 'CJA30', '0030', '0033')"
            " WHERE id_parametro IN ('CJA30', 'CJA33')",
            "UPDATE gen_puestos SET tgrasa = CASE id_puesto WHEN '00101' THEN 'A' WHEN '00102' THEN 'A' WHEN '00103' THEN 'B'"
            " ELSE 'N' END",
        };
        // A negative result is a failure; zero passes. A fatal failure here makes GoogleTest skip
        // the test body.
        for (const char* s : sentencias) ASSERT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
    }
    // Gives one text per order line, joined with a bar. The last figure counts the lines of the
    // order, so a second line would show both as another entry and as a 2. The inner join drops a
    // header that has no line, which is why the tests also count cja_recibo_cab directly.
    static QString ordenes() {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(),
            QStringLiteral("SELECT c.idpuesto, d.id_concepto, c.monto, d.monto, c.id_periodo, d.id_periodo, c.fvencimiento,"
                           " c.rsocial, c.glosa, (SELECT COUNT(*) FROM cja_recibo_det x WHERE x.id_cabecera = c.id_registro)"
                           " FROM cja_recibo_cab c JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro ORDER BY c.idpuesto"));
        QStringList r;
        for (int f = 0; c && f < c->num_filas(); ++f) {
            r << QStringLiteral("%1 %2 %3/%4 %5/%6 %7 %8")
                     .arg(c->valor(f, 0).texto(), c->valor(f, 1).texto(), c->valor(f, 2).numero().texto(2),
                          c->valor(f, 3).numero().texto(2), c->valor(f, 4).texto(), c->valor(f, 5).texto(),
                          c->valor(f, 6).fecha().toString(QStringLiteral("dd/MM/yyyy")), c->valor(f, 9).texto());
            EXPECT_EQ(c->valor(f, 8).texto(),
                      QStringLiteral("RECIBO DE SERVICIO DE LIMPIEZA DE TRAMPA DE GRASA - ACUERDO DEL CONSEJO ADMINISTRATIVO"));
        }
        return r.join(u'|');
    }
};

TEST_F(Tagua, UnaOrdenDeUnaLineaPorPuestoMarcado) {
    struct Caso {
        QDate fecha;
        const char* ordenes;
    };
    // Both due dates fall five days after the generation date and cross a month end, while the
    // period stays that of the generation date: 29/12/2025 gives 202512 and 03/01/2026. In 2028
    // February has 29 days, so 26/02 gives 02/03.
    const Caso casos[] = {
        {QDate(2025, 12, 29),
         "00101 0030 40.00/40.00 202512/202512 03/01/2026 1|00102 0030 40.00/40.00 202512/202512 03/01/2026 1|"
         "00103 0033 65.50/65.50 202512/202512 03/01/2026 1"},
        {QDate(2028, 2, 26),
         "00101 0030 40.00/40.00 202802/202802 02/03/2028 1|00102 0030 40.00/40.00 202802/202802 02/03/2028 1|"
         "00103 0033 65.50/65.50 202802/202802 02/03/2028 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha.toString().toStdString());
        // ordenes() reads every order in the database, so those of the previous case must go
        // first.
        sentencia("DELETE FROM cja_recibo_det");
        sentencia("DELETE FROM cja_recibo_cab");
        msg().limpiar();
        billing::frm_genera_orden_tagua f;
        ASSERT_TRUE(f.init({}));
        ASSERT_EQ(f.grdpuestos->cursor().num_filas(), 3);
        f.cntfecha->set_value(c.fecha);
        f.seleccionar_todos();
        f.generar();
        EXPECT_EQ(msg().textos(), QStringList{"Ordenes Creadas"});
        EXPECT_EQ(ordenes().toStdString(), c.ordenes);
        EXPECT_TRUE(f.cerrado());
        EXPECT_EQ(leer("SELECT rsocial FROM cja_recibo_cab WHERE idpuesto = '00103'").texto(),
                  leer("SELECT gen_apenom('QUISPE', 'MAMANI', 'ROSA')").texto());
        EXPECT_EQ(leer("SELECT fecemision FROM cja_recibo_cab WHERE idpuesto = '00103'").fecha(), c.fecha);
    }
}

TEST_F(Tagua, SinMarcaNoEscribeNadaYLaMarcaSeAlterna) {
    billing::frm_genera_orden_tagua f;
    ASSERT_TRUE(f.init({}));
    // Marking the same row twice leaves it unmarked, so generar() finds nothing chosen.
    f.marcar(1);
    f.marcar(1);
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione al menos un registro par generar orden"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), 0);
    EXPECT_FALSE(f.cerrado());
    msg().limpiar();
    // Rows count from zero, so row 2 is the third stall, 00103. The form stayed open after the
    // refusal and is used again.
    f.marcar(2);
    f.generar();
    EXPECT_EQ(ordenes().left(10), QStringLiteral("00103 0033"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), 1);
}

// A failure on the second stall's line leaves the first order whole and nothing of the second.
TEST_F(Tagua, UnFalloEnElSegundoPuestoNoDejaRastro) {
    // The trigger finds the stall through the header of the new line, so it relies on the header
    // being inserted before its line.
    ASSERT_GE(sentencia("CREATE TRIGGER zp_falla_tagua BEFORE INSERT ON cja_recibo_det FOR EACH ROW "
                        "BEGIN IF (SELECT idpuesto FROM cja_recibo_cab WHERE id_registro = NEW.id_cabecera) = '00102' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; END"),
              0);
    billing::frm_genera_orden_tagua f;
    ASSERT_TRUE(f.init({}));
    f.cntfecha->set_value(QDate(2026, 7, 27));
    f.seleccionar_todos();
    f.generar();
    // Dropped before the checks, so that it does not refuse the lines of 00102 in later tests.
    sentencia("DROP TRIGGER zp_falla_tagua");
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido ejecuta el comando\nfalla de prueba"});
    EXPECT_EQ(ordenes().toStdString(), "00101 0030 40.00/40.00 202607/202607 01/08/2026 1");
    // The header of 00102 was rolled back with its line, and 00103 was not reached because the run
    // stops at the first failure.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE idpuesto IN ('00102', '00103')"), 0);
    EXPECT_FALSE(f.cerrado());
}

}  // namespace
