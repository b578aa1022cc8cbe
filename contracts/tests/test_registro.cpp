// A contract registered in one server call: the rows it leaves, a stall let meanwhile, a failure
// part-way, two workstations letting one stall.
#include <gtest/gtest.h>

#include <atomic>

#include "contracts/contratos.h"
#include "contratos_prueba.h"
#include "dos_estaciones.h"

namespace {

using contracts::prueba::BaseContratos;

class Registro : public BaseContratos {
protected:
    // A valid contract of six months, 01/08/2025 to 31/01/2026, that differs only in its stall. It
    // is signed on 28/07, in the month before it starts, so the tests can tell values taken from
    // the signing date from those taken from the term.
    static datos::contrato nuevo(const QString& puesto) {
        datos::contrato k;
        k.id_persona = QStringLiteral("87654321");
        k.direccion = QStringLiteral("JR. AMAZONAS 450");
        k.id_puesto = puesto;
        k.usolocal = QStringLiteral("VENTA DE ABARROTES");
        k.fecinicio = QDate(2025, 8, 1);
        k.fecfin = QDate(2026, 1, 31);
        k.monto_mensual = *zv::Decimal::desde_texto(QStringLiteral("350.00"));
        k.monto_garantia = *zv::Decimal::desde_texto(QStringLiteral("700.00"));
        k.fec_generacion = QDate(2025, 7, 28);
        k.id_user = QStringLiteral("US001");
        return k;
    }
    static long long contar(const char* tabla) {
        // A placeholder cannot stand for a table name, so the name goes into the SQL text itself;
        // callers pass literals only.
        return leer(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).entero();
    }
};

TEST_F(Registro, DejaCabeceraAsignacionMesesYOrdenEnlazadaConElMes1) {
    auto r = datos::Contratos().generar_contrato(nuevo(QStringLiteral("00001")));
    ASSERT_TRUE(r && r->num_filas() == 1);
    EXPECT_EQ(r->valor(0, "ok").texto(), QStringLiteral("1"));
    const QString id = r->valor(0, "idcontrato").texto();
    // Exact numbers: this id and the order number below depend on the counters the fixture sets up
    // and on this being the first registration of the test.
    EXPECT_EQ(id, QStringLiteral("0000000457"));
    EXPECT_EQ(r->valor(0, "orden").texto(), QStringLiteral("R002-00000042"));

    auto k = filas(QStringLiteral("SELECT cod_contrato, id_asignacion, estado, tipo_contrato, devolv_garantia,"
                                  " ajuste_garantia, monto_mensual, monto_garantia, fec_gencontrato"
                                  " FROM gen_contratos_cabecera WHERE id_contrato = ?"),
                   {id});
    ASSERT_TRUE(k && k->num_filas() == 1);
    // The year is that of the signing date, followed by the last four digits of the id.
    EXPECT_EQ(k->valor(0, 0).texto(), QStringLiteral("2025-0457"));
    EXPECT_EQ(k->valor(0, 2).entero(), 1);
    EXPECT_EQ(k->valor(0, 3).texto(), QStringLiteral("N"));
    EXPECT_EQ(k->valor(0, 4).entero(), 1);
    EXPECT_EQ(k->valor(0, 5).numero(), zv::Decimal(0));
    EXPECT_EQ(k->valor(0, 8).fecha(), QDate(2025, 7, 28));
    // The header names its assignment, and the stall's row is fetched by that id, so a wrong link
    // shows up as a missing row.
    const QString asignacion = k->valor(0, 1).texto();
    auto s = filas(QStringLiteral("SELECT tipo, id_socio, id_puesto, estado, fec_asigna FROM gen_socio_puesto"
                                  " WHERE id_registro = ?"),
                   {asignacion});
    ASSERT_TRUE(s && s->num_filas() == 1);
    EXPECT_EQ(s->valor(0, 0).texto(), QStringLiteral("A"));
    EXPECT_EQ(s->valor(0, 1).texto(), QStringLiteral("87654321"));
    EXPECT_EQ(s->valor(0, 2).texto(), QStringLiteral("00001"));
    EXPECT_EQ(s->valor(0, 3).entero(), 1);

    auto m = filas(QStringLiteral("SELECT nummes, id_registro, id_cabrecibo, id_detrecibo, monto FROM gen_contratos_detalle"
                                  " WHERE id_contrato = ? ORDER BY nummes"),
                   {id});
    ASSERT_TRUE(m);
    ASSERT_EQ(m->num_filas(), 6);
    // Starts at row 1 because row 0 is month 1, which the opening order has already billed; the
    // other five must still have no order.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(m->valor(i, 2).texto(), QString()) << "mes " << i + 1;
        EXPECT_EQ(m->valor(i, 4).numero(), zv::Decimal(350));
    }
    const QString orden = m->valor(0, 2).texto();
    auto o = filas(QStringLiteral("SELECT monto, saldo, id_serie, serie, id_periodo, idpuesto, glosa, fecemision"
                                  " FROM cja_recibo_cab WHERE id_registro = ?"),
                   {orden});
    ASSERT_TRUE(o && o->num_filas() == 1);
    // Guarantee 700 plus first rent 350, with the whole amount still owed.
    EXPECT_EQ(o->valor(0, 0).numero(), zv::Decimal(1050));
    EXPECT_EQ(o->valor(0, 1).numero(), zv::Decimal(1050));
    EXPECT_EQ(o->valor(0, 2).texto(), QStringLiteral("S02"));
    EXPECT_EQ(o->valor(0, 3).texto(), QStringLiteral("R002"));
    // The order's period follows the signing date, 28/07/2025, while its rent line further down
    // carries the period of the month it bills, 202508.
    EXPECT_EQ(o->valor(0, 4).texto(), QStringLiteral("202507"));
    EXPECT_EQ(o->valor(0, 6).texto(),
              QStringLiteral("ORDEN DE COBRO POR GENERACIÓN DE NUEVO CONTRATO DE ALQUILER DEL PUESTO: B-01"));
    // The ORDER BY fixes which line is which: the guarantee was written first and so comes before
    // the rent.
    auto l = filas(QStringLiteral("SELECT id_registro, id_concepto, monto, id_contrato, id_detcontrato, id_periodo"
                                  " FROM cja_recibo_det WHERE id_cabecera = ? ORDER BY id_registro"),
                   {orden});
    ASSERT_TRUE(l && l->num_filas() == 2);
    EXPECT_EQ(l->valor(0, 1).texto(), QStringLiteral("0003"));
    EXPECT_EQ(l->valor(0, 2).numero(), zv::Decimal(700));
    EXPECT_EQ(l->valor(0, 3).texto(), id);
    EXPECT_EQ(l->valor(1, 1).texto(), QStringLiteral("0004"));
    EXPECT_EQ(l->valor(1, 2).numero(), zv::Decimal(350));
    // The rent line names month 1 by its id, and the last check confirms that month 1 names this
    // line in turn.
    EXPECT_EQ(l->valor(1, 4).texto(), m->valor(0, 1).texto());
    EXPECT_EQ(l->valor(1, 5).texto(), QStringLiteral("202508"));
    EXPECT_EQ(m->valor(0, 3).texto(), l->valor(1, 0).texto());
}

// The stall a member holds, or one let since the list was read: ok "0" and nothing written.
TEST_F(Registro, PuestoOcupadoRespondeCeroSinEscribir) {
    const long long cabeceras = contar("gen_contratos_cabecera"), ordenes = contar("cja_recibo_cab");
    // Two ways for a stall to be taken: 00011 is already held in the fixture's data, and 00002 is
    // let by the first registration inside the loop.
    for (const char* puesto : {"00011", "00002"}) {
        SCOPED_TRACE(puesto);
        if (QLatin1String(puesto) == QLatin1String("00002")) {
            auto r = datos::Contratos().generar_contrato(nuevo(QStringLiteral("00002")));
            ASSERT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
        }
        // Taken after that first registration, so it measures the refused attempt alone.
        const long long antes = contar("gen_contratos_cabecera");
        auto r = datos::Contratos().generar_contrato(nuevo(QString::fromLatin1(puesto)));
        ASSERT_TRUE(r && r->num_filas() == 1);
        EXPECT_EQ(r->valor(0, "ok").texto(), QStringLiteral("0"));
        EXPECT_EQ(contar("gen_contratos_cabecera"), antes);
    }
    // Over the whole loop only the one accepted registration of 00002 may have added a contract
    // and an order.
    EXPECT_EQ(contar("gen_contratos_cabecera"), cabeceras + 1);
    EXPECT_EQ(contar("cja_recibo_cab"), ordenes + 1);
}

// A failure at the third month undoes the header, the assignment, the months and the numbers.
TEST_F(Registro, UnaFallaEnElTercerMesNoDejaNada) {
    // The trigger lets months 1 and 2 in and stops the third, so the failure comes when part of
    // the contract has already been written.
    ASSERT_GE(sentencia(QStringLiteral(
                  "CREATE TRIGGER prueba_falla_mes3 BEFORE INSERT ON gen_contratos_detalle FOR EACH ROW"
                  " BEGIN IF NEW.nummes = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")),
              0);
    // Assignments and the series number are compared with their values before the call, because
    // the fixture's data already holds some. Contracts and orders are expected to be zero
    // outright.
    const long long socio = contar("gen_socio_puesto"), meses = contar("gen_contratos_detalle");
    const zv::Valor numero = leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S02'"));
    auto r = datos::Contratos().generar_contrato(nuevo(QStringLiteral("00003")));
    sentencia(QStringLiteral("DROP TRIGGER prueba_falla_mes3"));
    // A server failure gives no result at all, unlike a taken stall, which gives a row with ok
    // "0".
    EXPECT_FALSE(r);
    EXPECT_EQ(contar("gen_contratos_cabecera"), 0);
    EXPECT_EQ(contar("gen_socio_puesto"), socio);
    EXPECT_EQ(contar("gen_contratos_detalle"), meses);
    EXPECT_EQ(contar("cja_recibo_cab"), 0);
    // The order number is given back as well, so a failed registration leaves no gap in the
    // series.
    EXPECT_EQ(leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S02'")).entero(),
              numero.entero());
}

TEST_F(Registro, DosEstacionesNoAlquilanUnPuestoDosVeces) {
    const datos::contrato k = nuevo(QStringLiteral("00004"));
    std::atomic<int> fallos{0};
    // Both workstations send the same contract for the same stall straight to the procedure. The
    // values go by position, so their order must match its parameters.
    members::prueba::en_dos_estaciones([&](int, conexion::MySql& cn) {
        // Losing the stall is not an error: the second workstation must also get a result above
        // zero, and the row counts below show that only one contract was made.
        if (members::prueba::llamar(cn, QStringLiteral("gen_registrar_contrato"),
                                    {k.id_persona, k.direccion, k.id_puesto, k.usolocal, k.fecinicio, k.fecfin,
                                     k.monto_mensual, k.monto_garantia, k.estado, k.fec_generacion, k.tipo_contrato,
                                     k.devol_garantia, k.ajuste_garantia, k.id_user}) <= 0)
            ++fallos;
    });
    EXPECT_EQ(fallos.load(), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_cabecera WHERE id_puesto = '00004'")).entero(), 1);
    // The stall must also have a single active assignment, since a duplicate there would not show
    // in the contract count.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_puesto = '00004' AND estado = 1")).entero(),
              1);
    EXPECT_EQ(contar("cja_recibo_cab"), 1);
}

TEST_F(Registro, MantenimientoCompletaUnaVezYNoRepite) {
    // A header inserted by hand, without months or assignment, which gives both maintenance
    // processes something to complete.
    ASSERT_GE(sentencia(QStringLiteral(
                  "INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, id_puesto, fec_inicio, fec_fin,"
                  " monto_mensual, estado, fec_gencontrato, cod_contrato) VALUES"
                  " ('0000000100', '87654321', '00005', '2025-01-15', '2025-04-14', 300, 1, '2025-01-10', '2025-0100')")),
              1);
    const datos::Contratos c;
    // The second pass finds the work done; the counts must stay the same, so running the
    // maintenance again adds nothing.
    for (int corrida = 0; corrida < 2; ++corrida) {
        SCOPED_TRACE(corrida);
        ASSERT_TRUE(c.proceso_generar_detalle_contrato());
        ASSERT_TRUE(c.asignacion_automatica_contrato());
        // 15/01 to 14/04/2025 splits into months starting on 15/01, 15/02 and 15/03.
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_contrato = '0000000100'"))
                      .entero(),
                  3);
        // The assignment is dated on the day the contract was made, 10/01, and not on the start of
        // its term, 15/01.
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_socio_puesto WHERE id_puesto = '00005' AND estado = 1"
                                      " AND tipo = 'A' AND id_socio = '87654321' AND fec_asigna = '2025-01-10'"))
                      .entero(),
                  1);
    }
}

}  // namespace

namespace {

// The registration raised the opening order: the contract's order screen may not raise another.
TEST_F(Registro, LaOrdenDeAperturaNoSeRepite) {
    auto r = datos::Contratos().generar_contrato(nuevo(QStringLiteral("00008")));
    ASSERT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
    // Counted after the registration, so its own opening order is included and any further one
    // would show.
    const long long ordenes = contar("cja_recibo_cab");
    conexion::Ambito a;
    ASSERT_TRUE(a);
    gestor_bd::MySql g;
    g.set_procedimiento(QStringLiteral("cja_generar_orden_contrato"));
    // The list is typed as zv::Valor so that texts, a date and numbers can travel together; they
    // are added in the order the procedure takes them.
    for (const zv::Valor& v : std::vector<zv::Valor>{r->valor(0, "idcontrato"), QStringLiteral("S02"), QDate(2025, 7, 28),
                                                     0, QString(), 0, 0, QStringLiteral("US001")})
        g.add_parametro(v);
    // The refusal comes back as 0 from ejecutar, and the server's text reaches the user through
    // msg().
    EXPECT_EQ(g.ejecutar(a.cn()), 0);
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("El contrato ya tiene su orden de cobro")));
    EXPECT_EQ(contar("cja_recibo_cab"), ordenes);
}

}  // namespace
