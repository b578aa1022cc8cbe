// The start-of-day jobs: what each order or instalment gets, what is left alone, and that several
// workstations, a second start or a failure halfway never serve one twice nor leave it half done.
#include <gtest/gtest.h>

#include <latch>
#include <memory>

#include "billing/caja.h"
#include "billing/pantallas.h"
#include "billing/tareas_caja.h"
#include "fracc_prueba.h"
#include "procesos_estacion.h"
#include "zentavo/tareas_inicio.h"

namespace {

using zv::Valor;

// Adds to the base fixture direct writers for fractionings, instalments and bulk overdue orders,
// and readers of one header. Tests seed rows with these, run a billing job, and run it again where
// a repeated start must change nothing.
class Tareas : public billing::prueba::BaseFracc {
protected:
    static QString monto(const QString& id, const char* col = "saldo") {
        return leer(QStringLiteral("SELECT %1 FROM cja_recibo_cab WHERE id_registro = ?").arg(QString::fromLatin1(col)), {id})
            .numero()
            .texto(2);
    }
    static long long castigado(const QString& id) {
        return leer(QStringLiteral("SELECT castigado FROM cja_recibo_cab WHERE id_registro = ?"), {id}).entero();
    }
    static void cuota(const QString& id, const QString& refinac, int num, const QDate& fecha, const char* importe,
                      const QString& documento = QString()) {
        EXPECT_GT(sentencia(QStringLiteral("INSERT INTO cja_refinac_cuotas (id_registro, id_refinac, numcuota, fecprograc, monto, "
                                           "id_documento) VALUES (?, ?, ?, ?, ?, ?)"),
                            {id, refinac, Valor(num), fecha, Valor(*zv::Decimal::desde_texto(QString::fromLatin1(importe))),
                             documento.isNull() ? Valor(QString()) : Valor(documento)}),
                  0);
    }
    // `n` unpaid orders CC0001.. of one surchargeable line each, due 01/07/2026.
    static void sembrar_vencidas(int n) {
        // The recursion counts from 1 to n and gives amounts that step by one cent: CC0001 owes
        // 10.04, CC0007 10.10, CC0900 19.03. About one in ten thus falls on the 0.10 grid. MySQL
        // stops a recursive query after 1000 steps by default, so n must stay under that.
        ASSERT_GT(sentencia(QStringLiteral(
                                "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                "SELECT CONCAT('CL', LPAD(i, 4, '0')), CONCAT('CC', LPAD(i, 4, '0')), '0001', 10 + i / 100 + 0.03, "
                                "10 + i / 100 + 0.03, '202506' FROM n"),
                            {Valor(n)}),
                  0);
        // The headers are built from the lines just written, one each, so they must come second.
        // The last digit of the line id picks the person: 1 or 3 gives the member, the others the
        // non-member, so both surcharge rules meet the load.
        ASSERT_GT(sentencia(QStringLiteral(
                                "INSERT INTO cja_recibo_cab (id_registro, id_serie, serie, correlativo, fecemision, id_persona, "
                                "id_periodo, monto, saldo, fvencimiento) SELECT id_cabecera, 'S01', 'R001', RIGHT(id_cabecera, 4), "
                                "'2025-06-05', IF(RIGHT(id_registro, 1) IN ('1', '3'), 'S0000001', 'I0000001'), '202506', monto, "
                                "saldo, '2026-07-01' FROM cja_recibo_det WHERE id_registro LIKE 'CL%'"),
                            {}),
                  0);
    }
    static void fraccionamiento(const QString& id, const QString& persona) {
        EXPECT_GT(sentencia(QStringLiteral("INSERT INTO cja_refinac_cab (id_refinac, id_persona, fecha, autoriza, monto_total, "
                                           "numletra, estado) VALUES (?, ?, '2025-06-30', 'CS', 0, 0, 1)"),
                            {id, persona}),
                  0);
    }
};

TEST(Redondeo, ObtenerRedondeoLlevaAlDecimoMasCercano) {
    struct Caso {
        const char* monto;
        const char* ajuste;
    };
    // The result is the adjustment, not the rounded amount: 12.34 goes down to 12.30 and gives
    // -0.04. A half goes away from zero, so 12.35 becomes 12.40 and -1.25 becomes -1.30. Six
    // decimals are compared because 7.449999 needs -0.049999 to reach 7.40.
    const Caso casos[] = {{"12.34", "-0.04"}, {"12.35", "0.05"}, {"0.04", "-0.04"}, {"3.60", "0.00"},
                          {"-1.25", "-0.05"}, {"7.449999", "-0.049999"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.monto);
        EXPECT_EQ(datos::Caja::obtener_redondeo(*zv::Decimal::desde_texto(QString::fromLatin1(c.monto))).texto(6),
                  zv::Decimal::desde_texto(QString::fromLatin1(c.ajuste))->texto(6));
    }
}

// Every balance off the 0.10 grid gets one line that brings it there; on the grid, zero or
// negative balances get nothing; with cja39 empty nothing at all is written.
TEST_F(Tareas, ElRedondeoLlevaCadaSaldoAbiertoALosDiezCentimos) {
    struct Caso {
        const char* saldo;
        const char* linea;  // "" none
    };
    // 18.27 rises to 18.30, 7.45 to 7.50, 23.61 falls to 23.60 and 0.03 falls to zero. The credit
    // of -3.41 is off the grid too but is not an open debt, so it stays.
    const Caso casos[] = {{"18.27", "0039=0.03"}, {"7.45", "0039=0.05"}, {"23.61", "0039=-0.01"}, {"0.03", "0039=-0.03"},
                          {"18.20", ""},          {"0.00", ""},          {"-3.41", ""}};
    for (int i = 0; i < 7; ++i)
        orden(QStringLiteral("RD%1").arg(i), "I0000001", QDate(2030, 1, 1), {QStringLiteral("0002=") + casos[i].saldo});

    // The run without a rounding concept comes first, while all seven orders are still as written;
    // after the real run there would be nothing left to round and the check would prove nothing.
    parametro("cja39", QString());
    billing::prg_redondear_ordenes();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto = '0039'"), 0);

    parametro("cja39", QStringLiteral("0039"));
    billing::prg_redondear_ordenes();
    for (int i = 0; i < 7; ++i) {
        const QString id = QStringLiteral("RD%1").arg(i);
        SCOPED_TRACE(casos[i].saldo);
        EXPECT_EQ(agregadas(id).toStdString(), casos[i].linea);
        EXPECT_EQ(descuadre(id), QString());
        // Rounding must leave the surcharge mark alone, or the order would later escape its
        // surcharge.
        EXPECT_EQ(castigado(id), 0);
    }
    EXPECT_EQ(monto("RD0"), QStringLiteral("18.30"));
    EXPECT_EQ(monto("RD3"), QStringLiteral("0.00"));
    EXPECT_EQ(leer("SELECT MIN(id_user_emite) FROM cja_recibo_det WHERE id_concepto = '0039'").texto(), QStringLiteral("U0001"));
    // A second run finds every open balance on the grid, so the count stays at the four lines of
    // the first.
    billing::prg_redondear_ordenes();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto = '0039'"), 4);
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
}

// cja32 2 on 27/07/2026 (the test clock): the non-member's surchargeable debt, the member's whole
// balance; due today yes, tomorrow no, an empty or missing due date never; a paid surchargeable
// line makes no candidate; a second start adds nothing.
TEST_F(Tareas, ElRecargoSeCargaUnaVezPorOrdenVencida) {
    struct Caso {
        const char* caso;
        const char* id;
        const char* persona;
        QDate vence;
        QStringList lineas;
        const char* agregadas;
        const char* saldo;
        int castigado;
    };
    // Has to be the day of the context's clock, which this test does not set: the job reads the
    // clock, not this value. Inside the test it hides the fixture's hoy().
    const QDate hoy(2026, 7, 27);
    // RC1 pays 2% of its surchargeable 58.30, 1.166 taken as 1.17; 69.30 plus 1.17 is 70.47 and
    // 0.03 more gives 70.50. RC2, a member, pays on the whole 50.00, so 1.00 and no rounding. RC3
    // goes from 47.00 to 47.94 and down to 47.90.
    const Caso casos[] = {
        {"no socio: deuda recargable", "RC1", "I0000001", hoy.addDays(-20), {"0001=58.30", "0002=11.00"}, "0031=1.17 0039=0.03",
         "70.50", 1},
        {"socio: todo el saldo", "RC2", "S0000001", hoy.addDays(-20), {"0001=20.00", "0002=30.00"}, "0031=1.00", "51.00", 1},
        {"vence hoy", "RC3", "I0000001", hoy, {"0001=47.00"}, "0031=0.94 0039=-0.04", "47.90", 1},
        {"vence mañana", "RC4", "I0000001", hoy.addDays(1), {"0001=47.00"}, "", "47.00", 0},
        {"sin vencimiento (fecha vacía)", "RC5", "I0000001", QDate(1900, 1, 1), {"0001=47.00"}, "", "47.00", 0},
        {"sólo deuda no recargable", "RC6", "I0000001", hoy.addDays(-20), {"0002=47.00"}, "", "47.00", 0},
        {"ya castigada", "RC7", "I0000001", hoy.addDays(-20), {"0001=47.00"}, "", "47.00", 1},
    };
    for (const Caso& c : casos)
        orden(QString::fromLatin1(c.id), QString::fromLatin1(c.persona), c.vence, c.lineas,
              QString::fromLatin1(c.id) == QLatin1String("RC7") ? 1 : 0);
    // A paid surchargeable line and an open other line: no candidate.
    orden("RC8", "I0000001", hoy.addDays(-20), {"0001=10.00", "0002=5.00"});
    // Line and header are both lowered, from 10.00 to 0 and from 15.00 to 5.00, so the order stays
    // balanced with only its 0002 line open.
    sentencia("UPDATE cja_recibo_det SET saldo = 0 WHERE id_registro = 'RC81'");
    sentencia("UPDATE cja_recibo_cab SET saldo = 5 WHERE id_registro = 'RC8'");

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        billing::prg_carga_interes();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.caso);
            const QString id = QString::fromLatin1(c.id);
            EXPECT_EQ(agregadas(id).toStdString(), c.agregadas);
            EXPECT_EQ(monto(id).toStdString(), c.saldo);
            // Amount and balance must rise together; a surcharge added to only one would leave the
            // header out of step with its lines.
            EXPECT_EQ(monto(id, "monto").toStdString(), c.saldo);
            EXPECT_EQ(castigado(id), c.castigado);
        }
        EXPECT_EQ(agregadas("RC8"), QString());
    }
    // The added line takes the period and date of its order, 202506 and 2025-06-05, not the day of
    // the run. The three values are joined without separators.
    EXPECT_EQ(leer("SELECT CONCAT(MIN(id_periodo), MIN(fecha), MIN(id_user_emite)) FROM cja_recibo_det WHERE "
                   "id_concepto = '0031'").texto(),
              QStringLiteral("2025062025-06-05U0001"));
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    // The progress notices go to a recording object. The total of 3 shows that RC4 to RC8 were not
    // counted as candidates.
    auto* avisos = dynamic_cast<zv::AvisosRegistro*>(zv::ctx().avisos.get());
    ASSERT_NE(avisos, nullptr);
    EXPECT_TRUE(avisos->avisos.contains(QStringLiteral("Procesando Recargo por pago a destiempo 3 de 3.")))
        << avisos->avisos.join(u'\n').toStdString();
}

// The surchargeable debt of an order: the open balances of its surchargeable lines; null without.
TEST_F(Tareas, LaDeudaRecargableEsLaDeLasLineasAfectas) {
    // DD11 is open and surchargeable, DD12 surchargeable but paid below, DD13 not surchargeable:
    // only the 58.30 of DD11 counts.
    orden("DD1", "I0000001", QDate(2026, 7, 1), {"0001=58.30", "0001=10.00", "0002=11.00"});
    sentencia("UPDATE cja_recibo_det SET saldo = 0 WHERE id_registro = 'DD12'");
    orden("DD2", "I0000001", QDate(2026, 7, 1), {"0002=11.00"});
    const datos::Caja caja;
    const auto d1 = caja.detalle_deudas_para_interes("DD1");
    const auto d2 = caja.detalle_deudas_para_interes("DD2");
    ASSERT_TRUE(d1 && d2);
    EXPECT_EQ(d1->valor(0, "deuda").numero().texto(2), QStringLiteral("58.30"));
    // Without surchargeable lines there is still one row, and its value is null, so callers must
    // look at the value and not at the row count.
    EXPECT_TRUE(d2->valor(0, "deuda").es_nulo());
}

// Nothing is charged or marked before 1 December 2024, with cja32 at 0 or without cja31; with
// cja39 empty the surcharge goes without its rounding line.
TEST_F(Tareas, SinFechaPorcentajeOConceptoNoSeCargaNada) {
    // Due before every day the cases set, so the due date alone would make it a candidate and each
    // case is stopped by its own missing condition.
    orden("RN1", "I0000001", QDate(2024, 11, 1), {"0001=47.00"});
    struct Caso {
        const char* caso;
        QDate hoy;
        const char* c31;
        const char* c32;
    };
    const Caso casos[] = {{"29/11/2024", QDate(2024, 11, 29), "0031", "2"},
                          {"cja32 0", QDate(2026, 7, 27), "0031", "0"},
                          {"cja31 vacío", QDate(2026, 7, 27), "", "2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // All three settings are written on every pass, so a case does not inherit the one changed
        // before it.
        hoy(c.hoy);
        parametro("cja31", QString::fromLatin1(c.c31));
        parametro("cja32", QString::fromLatin1(c.c32), "N");
        billing::prg_carga_interes();
        EXPECT_EQ(agregadas("RN1"), QString());
        EXPECT_EQ(castigado("RN1"), 0);
    }
    // The same order on the first day allowed: 2% of 47.00 is 0.94, and with cja39 empty 47.94
    // stays off the grid.
    hoy(QDate(2024, 12, 1));
    parametro("cja31", QStringLiteral("0031"));
    parametro("cja32", QStringLiteral("2"), "N");
    parametro("cja39", QString());
    billing::prg_carga_interes();
    EXPECT_EQ(agregadas("RN1"), QStringLiteral("0031=0.94"));
    EXPECT_EQ(monto("RN1"), QStringLiteral("47.94"));
    EXPECT_EQ(castigado("RN1"), 1);
}

// The instalment of 30/06/2025 first reached on 02/07/2025; a blank id_documento is pending, a
// billed one and one dated tomorrow wait.
TEST_F(Tareas, LaCuotaVencidaSeFacturaUnaVez) {
    fraccionamiento("FR00000001", "I0000001");
    cuota("FQ00000001", "FR00000001", 0, QDate(2025, 6, 30), "150.00");
    cuota("FQ00000002", "FR00000001", 1, QDate(2025, 7, 2), "80.00");
    sentencia("UPDATE cja_refinac_cuotas SET id_documento = '   ' WHERE id_registro = 'FQ00000002'");
    cuota("FQ00000003", "FR00000001", 2, QDate(2025, 7, 3), "70.00");
    cuota("FQ00000004", "FR00000001", 3, QDate(2025, 6, 1), "10.00", QStringLiteral("D000000009"));
    // On this day 30/06 and 02/07 have been reached and 03/07 has not; the one of 01/06 is past
    // but already holds a document.
    hoy(QDate(2025, 7, 2));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        billing::genera_cuota_fracc();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'GENERADO POR FRACCIONAMIENTO%'"), 2);
    }
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    // The mark holds the id of the order's line, not of its header, so the header is reached
    // through id_cabecera.
    const QString linea = leer("SELECT id_documento FROM cja_refinac_cuotas WHERE id_registro = 'FQ00000001'").texto();
    const QString cab = leer("SELECT id_cabecera FROM cja_recibo_det WHERE id_registro = ?", {linea}).texto();
    ASSERT_FALSE(cab.isEmpty()) << "the instalment names its order line";
    conexion::Ambito a;
    auto h = gestor_bd::consultar(a.cn(), "SELECT * FROM cja_recibo_cab WHERE id_registro = ?", {cab});
    ASSERT_TRUE(h && h->num_filas() == 1);
    // The issue date is the instalment's own, 30/06, while the period 202507 is that of the run
    // and the due date 03/07 is the day after it. The number 41 follows the 40 seeded in the
    // series.
    const std::vector<std::pair<const char*, QString>> cabecera = {
        {"tipo_recibo", "I"}, {"id_serie", "S01"}, {"serie", "R001"}, {"correlativo", "00000041"},
        {"fecemision", "2025-06-30"}, {"id_persona", "I0000001"}, {"numdni", "87654321"}, {"ruc", ""},
        {"id_periodo", "202507"}, {"monto", "150.00"}, {"saldo", "150.00"}, {"idpuesto", ""},
        {"glosa", "GENERADO POR FRACCIONAMIENTO GENERADO: FR00000001"}, {"rsocial", "ROSA QUISPE MAMANI"},
        {"autoriza", "CS"}, {"fvencimiento", "2025-07-03"}, {"castigado", "0"}};
    for (const auto& [col, esperado] : cabecera) {
        SCOPED_TRACE(col);
        const Valor v = h->valor(0, QString::fromLatin1(col));
        // Brings each column to text by its type. Numbers in columns whose name starts with c are
        // printed without decimals, so that castigado reads 0 and not 0.00.
        const QString t = v.es_fecha() ? v.fecha().toString(Qt::ISODate) : v.es_numero() ? v.numero().texto(col[0] == 'c' ? 0 : 2) : v.texto();
        EXPECT_EQ(t, esperado);
    }
    auto d = gestor_bd::consultar(a.cn(), "SELECT * FROM cja_recibo_det WHERE id_cabecera = ?", {cab});
    ASSERT_TRUE(d && d->num_filas() == 1);
    // The line points back to its source: id_contrato holds the fractioning and id_detcontrato the
    // instalment, and its own id is the mark read above.
    const std::vector<std::pair<const char*, QString>> detalle = {
        {"id_registro", linea}, {"id_concepto", "0035"}, {"monto", "150.00"}, {"saldo", "150.00"}, {"id_regmovcaja", ""},
        {"id_periodo", "202507"}, {"id_user_emite", "U0001"}, {"id_medluz", ""}, {"id_contrato", "FR00000001"},
        {"id_detcontrato", "FQ00000001"}, {"id_asamblea", ""}, {"fecha", "2025-06-30"}};
    for (const auto& [col, esperado] : detalle) {
        SCOPED_TRACE(col);
        const Valor v = d->valor(0, QString::fromLatin1(col));
        const QString t = v.es_fecha() ? v.fecha().toString(Qt::ISODate) : v.es_numero() ? v.numero().texto(2) : v.texto();
        EXPECT_EQ(t, esperado);
    }
    // The blank mark was pending and is billed in the next number; tomorrow's waits.
    EXPECT_EQ(leer("SELECT c.correlativo FROM cja_refinac_cuotas q JOIN cja_recibo_det d ON d.id_registro = q.id_documento "
                   "JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera WHERE q.id_registro = 'FQ00000002'").texto(),
              QStringLiteral("00000042"));
    EXPECT_EQ(leer("SELECT id_documento FROM cja_refinac_cuotas WHERE id_registro = 'FQ00000003'").texto(), QString());
    EXPECT_EQ(leer("SELECT id_documento FROM cja_refinac_cuotas WHERE id_registro = 'FQ00000004'").texto(),
              QStringLiteral("D000000009"));
}

// Without the series of cja18 or the concept of cja35 nothing is billed.
TEST_F(Tareas, SinSerieOConceptoNoSeFacturaNada) {
    fraccionamiento("FR00000002", "S0000001");
    cuota("FQ00000010", "FR00000002", 0, QDate(2026, 7, 27), "50.00");
    // S99 is a series that was never seeded, so a code that names nothing must stop the billing
    // just like an empty one.
    const std::pair<const char*, const char*> casos[] = {{"cja18", ""}, {"cja18", "S99"}, {"cja35", ""}};
    for (const auto& [codigo, valor] : casos) {
        SCOPED_TRACE(std::string(codigo) + "=" + valor);
        parametro("cja18", QStringLiteral("S01"));
        parametro("cja35", QStringLiteral("0035"));
        parametro(codigo, QString::fromLatin1(valor));
        billing::genera_cuota_fracc();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), 0);
        EXPECT_EQ(leer("SELECT id_documento FROM cja_refinac_cuotas WHERE id_registro = 'FQ00000010'").texto(), QString());
    }
}

// A failure forced after an order's first line leaves every order of that run untouched and
// unmarked; the next run completes them.
TEST_F(Tareas, UnRecargoQueFallaAMitadNoDejaNadaYSeCompletaDespues) {
    orden("RF1", "I0000001", QDate(2026, 7, 1), {"0001=47.00"});
    orden("RF2", "I0000001", QDate(2026, 7, 1), {"0001=58.30"});
    // The trigger refuses only the rounding line of RF2, needed because 58.30 plus 1.17 is 59.47.
    // By then its surcharge line has been inserted, so a job that kept partial work would show it
    // here or in RF1.
    ASSERT_GE(sentencia("CREATE TRIGGER zp_falla_redondeo BEFORE INSERT ON cja_recibo_det FOR EACH ROW "
                        "BEGIN IF NEW.id_concepto = '0039' AND NEW.id_cabecera = 'RF2' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; END"),
              0);
    billing::prg_carga_interes();
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("falla de prueba"))) << msg().textos().join(u'\n').toStdString();
    for (const char* id : {"RF1", "RF2"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(agregadas(id), QString());
        EXPECT_EQ(castigado(id), 0);
        EXPECT_EQ(descuadre(id), QString());
    }
    sentencia("DROP TRIGGER zp_falla_redondeo");
    billing::prg_carga_interes();
    // Both orders are charged as if the failed run had never happened; a mark left behind would
    // have kept them out.
    EXPECT_EQ(agregadas("RF1"), QStringLiteral("0031=0.94 0039=-0.04"));
    EXPECT_EQ(agregadas("RF2"), QStringLiteral("0031=1.17 0039=0.03"));
    EXPECT_EQ(castigado("RF2"), 1);
    EXPECT_EQ(descuadre("RF2"), QString());
}

// One workstation of the test below: this program run again on the test database it names
// (ZENTAVO_ESTACION_BD), a process of its own with its own context and connection, running the
// start-of-day jobs as the program's start does. A message shown fails it.
TEST(EstacionDeInicio, DISABLED_CorreLasTareasDelDia) {
    // Without the variable there is no database to work on, so a run that merely includes disabled
    // tests skips this one.
    const QString bd = qEnvironmentVariable("ZENTAVO_ESTACION_BD");
    if (bd.isEmpty()) GTEST_SKIP() << "only as a workstation of CuatroEstacionesALaVez...";
    const auto guion = zv::prueba::instalar_contexto_prueba(bd);
    // No seeding here: the parent test has already filled the database, and this process needs
    // only the user and parameters in its own context.
    billing::prueba::contexto_de_tareas();
    zv::inicio::limpiar();
    billing::registrar_pantallas();
    // The start's jobs in their order, each looked at as it ends.
    for (const auto& t : zv::inicio::tareas()) {
        t.ejecutar();
        // Read right after the job, while it still belongs to it, so the report can name the
        // database error behind a message.
        const gestor_bd::Fallo f = gestor_bd::ultimo_fallo();
        EXPECT_TRUE(guion->textos().isEmpty()) << t.nombre.toStdString() << ": " << guion->textos().join(u'\n').toStdString()
                                               << "\n" << f.sqlstate.toStdString() << " " << f.codigo << " "
                                               << f.texto.toStdString();
        // Stops at the first job that shows a message, since the texts pile up and the next job
        // would be blamed for them.
        if (!guion->textos().isEmpty()) break;
    }
    zv::inicio::limpiar();
}

// Four workstations start at once and run the three jobs' program side, each on its own
// connection (four processes of this program): 900 overdue orders off the grid, more than one
// batch of each job, and 50 due instalments. Every order is surcharged and rounded once, every
// instalment billed once, and every header equals the sums of its lines.
TEST_F(Tareas, CuatroEstacionesALaVezSirvenCadaOrdenYCuotaUnaVez) {
    sembrar_vencidas(900);
    {
        conexion::Ambito a;
        ASSERT_GT(gestor_bd::ejecutar_sentencia(a.cn(), "INSERT INTO cja_refinac_cab (id_refinac, id_persona, fecha, estado) "
                                                        "VALUES ('FR00000009', 'I0000001', '2026-07-01', 1)"),
                  0);
        ASSERT_GT(gestor_bd::ejecutar_sentencia(
                      a.cn(),
                      "INSERT INTO cja_refinac_cuotas (id_registro, id_refinac, numcuota, fecprograc, monto, id_documento) "
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                      "SELECT CONCAT('FQ', LPAD(i, 8, '0')), 'FR00000009', i, '2026-07-20', 20, '' FROM n"),
                  0);
    }
    zv::prueba::en_procesos(4, QStringLiteral("EstacionDeInicio.DISABLED_CorreLasTareasDelDia"), nombre_bd());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_registro LIKE 'CC%' AND castigado = 1"), 900);
    // Counts orders with exactly one surcharge line; one charged twice would drop out and the
    // total would fall short of 900.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM (SELECT id_cabecera FROM cja_recibo_det WHERE id_concepto = '0031' "
                     "GROUP BY id_cabecera HAVING COUNT(*) = 1) x"),
              900);
    // Two rounding lines are allowed: an order rounded before its surcharge may need another.
    // CC0900 would go from 19.03 to 19.00, then take 0.38 and need 0.02 more.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM (SELECT id_cabecera FROM cja_recibo_det WHERE id_concepto = '0039' "
                     "GROUP BY id_cabecera HAVING COUNT(*) > 2) x"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_registro LIKE 'CC%' AND saldo <> ROUND(saldo, 1)"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab c JOIN (SELECT id_cabecera, SUM(monto) m, SUM(saldo) s FROM "
                     "cja_recibo_det GROUP BY id_cabecera) d ON d.id_cabecera = c.id_registro WHERE c.monto <> d.m OR c.saldo <> d.s"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto = '0035'"), 50);
    // With the 50 lines counted above, 50 different marks show that no instalment was billed
    // twice, and 50 different numbers that no two orders share one.
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT id_documento) FROM cja_refinac_cuotas WHERE id_documento <> ''"), 50);
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT correlativo) FROM cja_recibo_cab WHERE glosa LIKE 'GENERADO POR%'"), 50);
}

// A batch takes the next orders nobody holds: while another workstation holds the first ones, the
// batch still serves a full batch of the others instead of reporting that nothing was left, which
// would end that workstation's run early (the same for the rounding batch).
TEST_F(Tareas, UnLoteSaltaLasOrdenesQueOtraEstacionTiene) {
    sembrar_vencidas(20);
    // Two latches set the order: the batches start only once the first seven orders are locked,
    // and the locks last until both batches have ended.
    std::latch tomadas(1), servido(1);
    long long procesadas[2] = {-1, -1};
    QString fallo;
    zv::prueba::en_estaciones(2, [&](int n, conexion::MySql& cn) {
        if (n == 0) {
            conexion::Transaccion t(cn);  // never confirmed: the locks go with its rollback
            const bool ok = t && gestor_bd::consultar(t.cn(),
                                                      "SELECT id_registro FROM cja_recibo_cab WHERE id_registro <= 'CC0007' "
                                                      "ORDER BY id_registro FOR UPDATE",
                                                      {})
                                     .has_value();
            if (!ok) fallo = gestor_bd::ultimo_fallo().texto;
            // The latch is released even if the locking failed, or the other station would wait
            // forever. Writing fallo before it also keeps the two stations from touching the
            // string at once.
            tomadas.count_down();
            // Leaving earlier would roll back the transaction and free the orders before the
            // batches have run.
            servido.wait();
            return;
        }
        conexion::Ambito a(cn);
        tomadas.wait();
        // Builds the call with one placeholder for each value, so three values give CALL
        // cja_redondear_lote(?,?,?). A failure returns -1 and does not end the station's work
        // early, because servido must still be counted down.
        const auto lote = [&](const char* proc, const std::vector<Valor>& v) -> long long {
            const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("CALL %1(%2)").arg(QString::fromLatin1(proc),
                                                                                     QStringList(int(v.size()), "?").join(u',')),
                                                v);
            if (!c || c->vacio()) {
                fallo = gestor_bd::ultimo_fallo().texto;
                return -1;
            }
            return c->valor(0, QStringLiteral("procesadas")).entero();
        };
        // The batch size 7 equals the number of locked orders, so a batch that picked the first
        // seven and then passed over the locked ones would serve none. The 13 free orders are
        // enough for a full batch of each job.
        procesadas[0] = lote("cja_cargar_interes_lote", {QDate(2026, 7, 27), "0031", Valor(zv::Decimal(2)), "", "U0001", Valor(7)});
        procesadas[1] = lote("cja_redondear_lote", {"0039", "U0001", Valor(7)});
        servido.count_down();
    });
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_EQ(procesadas[0], 7);
    EXPECT_EQ(procesadas[1], 7);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_registro LIKE 'CC%' AND castigado = 1"), 7);
    // None of the held orders may be marked, so the 7 counted above all come from CC0008 onwards.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_registro <= 'CC0007' AND castigado = 1"), 0);
}

// Start-up runs the three jobs after the rent orders' places and before the loan instalments.
TEST(ListaDeTareas, LosTresTrabajosEnSuOrden) {
    zv::inicio::limpiar();
    billing::registrar_pantallas();
    QStringList nombres;
    for (const auto& t : zv::inicio::tareas()) nombres << t.nombre;
    EXPECT_EQ(nombres, (QStringList{"prg_carga_interes", "prg_redondear_ordenes", "genera_cuota_fracc"}));
    std::vector<int> ordenes;
    for (const auto& t : zv::inicio::tareas()) ordenes.push_back(t.orden);
    EXPECT_EQ(ordenes, (std::vector<int>{zv::inicio::orden_carga_interes, zv::inicio::orden_redondear_ordenes,
                                         zv::inicio::orden_cuota_fracc}));
    // The list is shared by the whole program, so it is emptied again for the tests that follow.
    zv::inicio::limpiar();
}

}  // namespace
