// The start-of-day instalment job: the order an aid instalment becomes, what it leaves alone, a
// second start, a failure halfway and four workstations starting at once.
#include <gtest/gtest.h>

#include <memory>

#include "loans/auxecon.h"
#include "loans/pantallas.h"
#include "loans/tareas.h"
#include "prestamos_prueba.h"
#include "zentavo/parametros.h"
#include "procesos_estacion.h"
#include "zentavo/tareas_inicio.h"

namespace {

using zv::Valor;

// The logged-in user U0001 and the order series S01 of cja18, in the installed context.
void contexto_de_tareas() {
    // The id set here is the one LaCuotaVencidaSeFacturaUnaVez expects in id_user_emite of the
    // billed line.
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
    zv::ctx().ouser = u;
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>(false);
    zv::ctx().oparametros->set(QStringLiteral("cja18"),
                               procedimientos::Parametros::tipar(QStringLiteral("S01"), QStringLiteral("C")));
    // A fixed clock keeps the expected issue date 2025-03-11 and period 202503 stable. It does not
    // mark a cut-off at that day: instalments dated up to 2025-03-25 are billed in these tests,
    // and the one that must stay pending is dated 2099.
    zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2025, 3, 11), QTime(9, 0)); };
}

// Seeds one aid with three instalments and one paid-out loan, then points the context at user
// U0001 and series S01 before each test. The tests count on starting from that state: instalment
// 0000000002 pending as C and the series at 40.
class Tareas : public loans::prueba::BasePrestamos {
protected:
    static void SetUpTestSuite() {
        BasePrestamos::SetUpTestSuite();
        // Google Test calls the suite set-up again when a run is repeated in one process. The flag
        // stops the plain INSERTs from running twice and failing on duplicate keys, while the base
        // set-up still runs each time.
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        // Of the aid's instalments, 01 is already G, 02 is the one to bill and 03 lies far ahead,
        // so a single start should produce exactly one order. INSERT IGNORE tolerates a type A row
        // that already exists, and GREATEST raises a counter to at least 1 without lowering one
        // that is further on.
        const char* sentencias[] = {
            "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 40, 'I', 1)",
            "INSERT IGNORE INTO ope_confauxecon (id_tipo, descripcion, monto_minimo, monto_maximo, devolucion, interes_mensual,"
            " num_min_cuota, num_max_cuota, dias_cuota01, id_concepto_egreso, id_concepto_cobro, comite, gen_orden)"
            " VALUES ('A', 'INYECCION DE CAPITAL', 100, 3000, 1, 2, 1, 6, 15, '0050', '0051', 'C', 0)",
            "INSERT INTO aux_registro_auxilio (id_solicitud, fecsolictud, tipo_solicitud, id_solicitante,"
            " monto_solicitado, fecha_aprobacion, aprobador, monto_desembolo, estado) VALUES"
            " ('A000000001', '2025-02-01', 'A', 'S0000001', 1500, '2025-02-10', 'CSAD', 1500, 'D')",
            "INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago, capital, interes, total,"
            " estado) VALUES"
            " ('0000000001', 'A000000001', '01', '2025-02-25', 500, 30, 530, 'G'),"
            " ('0000000002', 'A000000001', '02', '2025-03-12', 500, 20, 520, 'C'),"
            " ('0000000003', 'A000000001', '03', '2099-03-27', 500, 10, 510, 'C')",
            // A loan paid out: its instalments are collected elsewhere, never billed by the job.
            "INSERT INTO crd_prestamo (id_solicitud, tipo, fecsolicitud, id_solicitante, monto_solicitado, forma_pago,"
            " numpagos, estado, id_prestamo, fecha_1_pago) VALUES"
            " ('P000000001', 'A', '2025-01-02', 'S0000005', 300, 'M', 1, 'P', '0000000001', '2025-01-05')",
            "INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago, capital, interes, total,"
            " estado) VALUES ('0000000004', 'P000000001', '01', '2025-02-05', 300, 4.5, 304.5, 'S')",
            "UPDATE prg_tablas SET Valor_Indice = 4 WHERE Id_Tabla = 'CRD04'",
            "UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 1) WHERE Id_Tabla IN ('CRD01', 'CRD05')",
        };
        for (const char* s : sentencias) {
            // A negative result means the statement failed. ADD_FAILURE does not stop the loop, so
            // one run names all the seeds that failed.
            if (sentencia(QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
        }
    }
    // The base goes first because contexto_de_tareas writes into a context that must already be
    // installed.
    void SetUp() override {
        BasePrestamos::SetUp();
        contexto_de_tareas();
    }
    static long long contar(const QString& sql) { return leer(sql).entero(); }
};

TEST_F(Tareas, LaCuotaVencidaSeFacturaUnaVez) {
    // The second pass stands for another start on the same day. The first leaves the instalment as
    // G, so the count must stay at 1 rather than rise to 2.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        loans::genera_cuota_prestamo();
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'")), 1);
    }
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    auto h = filas(QStringLiteral("SELECT * FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'"));
    ASSERT_TRUE(h && h->num_filas() == 1);
    const QString cab = h->valor(0, "id_registro").texto();
    // The series stood at 40, so the order takes 41, padded to eight digits. The amount is the
    // instalment's total, 500 capital plus 20 interest, and the balance starts equal to it. The
    // expected expiry is 2025-03-13, a day after the instalment's own fecha_pago.
    const std::vector<std::pair<const char*, QString>> cabecera = {
        {"tipo_recibo", "I"}, {"id_serie", "S01"}, {"serie", "R001"}, {"correlativo", "00000041"},
        {"fecemision", "2025-03-11"}, {"id_persona", "S0000001"}, {"numdni", "11111111"},
        {"id_periodo", "202503"}, {"monto", "520.00"}, {"saldo", "520.00"}, {"idpuesto", ""},
        {"glosa", "Cuota: 02 AUXILIO ECONOMICO: A000000001"}, {"rsocial", "ANA PEREZ O'NEIL"},
        {"autoriza", "CS"}, {"fvencimiento", "2025-03-13"}, {"castigado", "0.00"}};
    for (const auto& [col, esperado] : cabecera) {
        SCOPED_TRACE(col);
        const Valor v = h->valor(0, QString::fromLatin1(col));
        // Reading by type lets one table of strings cover the whole row: dates become ISO text,
        // numbers get two decimals and the rest is compared as it is.
        const QString t = v.es_fecha() ? v.fecha().toString(Qt::ISODate) : v.es_numero() ? v.numero().texto(2) : v.texto();
        EXPECT_EQ(t, esperado);
    }
    auto d = filas(QStringLiteral("SELECT * FROM cja_recibo_det WHERE id_cabecera = ?"), {cab});
    ASSERT_TRUE(d && d->num_filas() == 1);
    // The line ties the order to its source: id_contrato holds the aid and id_detcontrato the
    // instalment, which id_regmovcaja repeats. Concept 0051 is the id_concepto_cobro seeded for
    // type A.
    const std::vector<std::pair<const char*, QString>> detalle = {
        {"id_concepto", "0051"}, {"monto", "520.00"}, {"saldo", "520.00"}, {"id_regmovcaja", "0000000002"},
        {"id_periodo", "202503"}, {"id_user_emite", "U0001"}, {"id_contrato", "A000000001"},
        {"id_detcontrato", "0000000002"}, {"fecha", "2025-03-11"}};
    for (const auto& [col, esperado] : detalle) {
        SCOPED_TRACE(col);
        const Valor v = d->valor(0, QString::fromLatin1(col));
        const QString t = v.es_fecha() ? v.fecha().toString(Qt::ISODate) : v.es_numero() ? v.numero().texto(2) : v.texto();
        EXPECT_EQ(t, esperado);
    }
    // Sorting by id_registro fixes the positions, so index 1 is 0000000002 and index 3 is the
    // loan's instalment.
    auto q = filas(QStringLiteral("SELECT id_registro, estado, iddetocobro FROM crd_prestamo_cronograma ORDER BY id_registro"));
    ASSERT_TRUE(q && q->num_filas() == 4);
    EXPECT_EQ(q->valor(1, "estado").texto(), QStringLiteral("G"));
    // Billing changes the state but leaves iddetocobro empty, so the link between the two is held
    // by the order's line and not by the schedule.
    EXPECT_EQ(q->valor(1, "iddetocobro").texto(), QString());
    EXPECT_EQ(q->valor(2, "estado").texto(), QStringLiteral("C")) << "not yet due";
    EXPECT_EQ(q->valor(3, "estado").texto(), QStringLiteral("S")) << "a loan's instalment";
    // The schedule view reads the order that bills it.
    auto c = datos::AuxEcon().crono_prestamo(QStringLiteral("A000000001"));
    ASSERT_TRUE(c && c->num_filas() == 3);
    EXPECT_EQ(c->valor(1, "orden_cobro").texto(), QStringLiteral("R001-00000041"));
    EXPECT_EQ(c->valor(1, "id_ocobro").texto(), cab);
    EXPECT_EQ(c->valor(1, "deuda").numero().texto(2), QStringLiteral("520.00"));
    EXPECT_EQ(c->valor(2, "orden_cobro").texto(), QString());
}

// Instalments at six decimals are billed in whole cents, half away from zero.
TEST_F(Tareas, LaOrdenVaEnCentimosEnteros) {
    // The total is an exact tie at the third decimal: rounding half away from zero gives 70.17,
    // while half to even would give 70.16. Header, line and line balance are checked together
    // because they must agree to the cent.
    sentencia(QStringLiteral("UPDATE crd_prestamo_cronograma SET total = 70.165000 WHERE id_registro = '0000000002'"));
    loans::genera_cuota_prestamo();
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(c.monto, '|', d.monto, '|', d.saldo) FROM cja_recibo_cab c"
                                  " JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro"))
                  .texto(),
              QStringLiteral("70.170000|70.170000|70.170000"));
}

TEST_F(Tareas, UnaFallaTrasLaCabeceraDejaLaCuotaPendiente) {
    // The trigger rejects any order line, so the job fails after the header has been inserted.
    // Finding no header, the state still C and the series still at 40 shows that header, state and
    // number are undone as one unit.
    ASSERT_GE(sentencia(QStringLiteral("CREATE TRIGGER prueba_falla_linea BEFORE INSERT ON cja_recibo_det FOR EACH ROW"
                                       " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'")),
              0);
    loans::genera_cuota_prestamo();
    sentencia(QStringLiteral("DROP TRIGGER prueba_falla_linea"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'")), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM crd_prestamo_cronograma WHERE id_registro = '0000000002'")).texto(),
              QStringLiteral("C"));
    EXPECT_EQ(leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'")).entero(), 40);
    // The next start bills it.
    loans::genera_cuota_prestamo();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'")), 1);
}

// A failure at the second of three due instalments ends the job there: the first keeps its order,
// the failed one and the one after it stay "C" with no number drawn for them.
TEST_F(Tareas, UnaFallaEnMedioDelBloqueGuardaLasCuotasAnteriores) {
    // With 0000000002 already due, these two make three, and the trigger below matches the middle
    // one by its id_detcontrato. Inserting must affect rows, hence the check above zero; creating
    // a trigger affects none, so there zero is accepted.
    ASSERT_GT(sentencia(QStringLiteral("INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago,"
                                       " capital, interes, total, estado) VALUES"
                                       " ('Q000000001', 'A000000001', '04', '2025-03-20', 100, 0, 100, 'C'),"
                                       " ('Q000000002', 'A000000001', '05', '2025-03-25', 100, 0, 100, 'C')")),
              0);
    ASSERT_GE(sentencia(QStringLiteral("CREATE TRIGGER prueba_falla_cuota BEFORE INSERT ON cja_recibo_det FOR EACH ROW"
                                       " BEGIN IF NEW.id_detcontrato = 'Q000000001' THEN"
                                       " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")),
              0);
    loans::genera_cuota_prestamo();
    sentencia(QStringLiteral("DROP TRIGGER prueba_falla_cuota"));
    // GROUP_CONCAT folds the three states into one string in date order, so a single comparison
    // covers them all.
    const QString estados = QStringLiteral("SELECT GROUP_CONCAT(id_registro, '=', estado ORDER BY fecha_pago) FROM"
                                           " crd_prestamo_cronograma WHERE id_registro IN ('0000000002', 'Q000000001', 'Q000000002')");
    EXPECT_EQ(leer(estados).texto(), QStringLiteral("0000000002=G,Q000000001=C,Q000000002=C"));
    // Going from 40 to 41 means one number was used, for the order that was kept. Instalments are
    // therefore saved one by one, and not as a block that the second failure would have undone.
    EXPECT_EQ(leer(QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'")).entero(), 41);
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("falla forzada")));
    // With the trigger gone, another start picks up the two left as C, which brings the orders to
    // three.
    loans::genera_cuota_prestamo();
    EXPECT_EQ(leer(estados).texto(), QStringLiteral("0000000002=G,Q000000001=G,Q000000002=G"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'")), 3);
}

TEST_F(Tareas, ElTrabajoOcupaSuLugarEnElInicio) {
    // The list of start-up tasks is shared by the process, so it is emptied before registering, to
    // see just what this module adds, and again afterwards, so that the task does not leak into
    // other tests. The names are copied out before that second clearing.
    zv::inicio::limpiar();
    loans::registrar_pantallas();
    QStringList nombres;
    for (const auto& t : zv::inicio::tareas()) nombres << t.nombre;
    zv::inicio::limpiar();
    EXPECT_EQ(nombres, QStringList{QStringLiteral("genera_cuota_prestamo")});
}

// The DISABLED_ prefix keeps this out of ordinary runs; it is the body of each process started by
// CuatroEstacionesALaVezFacturanCadaCuotaUnaVez, which names it in full. It is a plain TEST
// because the fixture's set-up would seed the database that the four processes share.
TEST(EstacionDeInicio, DISABLED_CorreElTrabajoDeCuotas) {
    const QString bd = qEnvironmentVariable("ZENTAVO_ESTACION_BD");
    if (bd.isEmpty()) GTEST_SKIP() << "only as a workstation of CuatroEstaciones...";
    const auto guion = zv::prueba::instalar_contexto_prueba(bd);
    contexto_de_tareas();
    loans::genera_cuota_prestamo();
    // The last fault is copied right after the job, so that a failed expectation can print the
    // database's state and code beside the messages.
    const gestor_bd::Fallo f = gestor_bd::ultimo_fallo();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'\n').toStdString() << "\n"
                                           << f.sqlstate.toStdString() << " " << f.codigo << " " << f.texto.toStdString();
}

// Four workstations start at once, each its own process and connection, over 200 due instalments:
// each becomes exactly one order with one line and its own number.
TEST_F(Tareas, CuatroEstacionesALaVezFacturanCadaCuotaUnaVez) {
    // The recursion runs from 10 to 209, which gives 200 rows, and starting at 10 keeps clear of
    // the aid's instalments 01 to 03. Ids such as Q000000010 cannot clash with the numeric ones
    // seeded earlier.
    ASSERT_GT(sentencia(QStringLiteral(
                  "INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago, capital, interes,"
                  " total, estado) WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 209)"
                  " SELECT CONCAT('Q', LPAD(i, 9, '0')), 'A000000001', i, '2025-03-01', 10, 0.5, 10.5, 'C' FROM n")),
              0);
    zv::prueba::en_procesos(4, QStringLiteral("EstacionDeInicio.DISABLED_CorreElTrabajoDeCuotas"), nombre_bd());
    // The 202 are the 200 new instalments, the pending 0000000002 and the one seeded as G. That
    // last one gets no order, so the counts below expect 201.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM crd_prestamo_cronograma WHERE estado = 'G'")), 202);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'")), 201);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(DISTINCT correlativo) FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'")), 201);
    // HAVING drops an instalment billed twice instead of counting it once, so a single duplicate
    // would bring this below 201.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM (SELECT id_detcontrato FROM cja_recibo_det"
                                    " WHERE id_contrato = 'A000000001' GROUP BY id_detcontrato HAVING COUNT(*) = 1) x")),
              201);
}

}  // namespace
