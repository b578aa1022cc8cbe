// The start-of-day rent orders on contracts the registration wrote, and the expiry alert.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <atomic>
#include <latch>
#include <thread>

#include "contracts/contratos.h"
#include "contracts/frm_alerta_contratos_x_terminar.h"
#include "contracts/pantallas.h"
#include "contratos_prueba.h"
#include "dos_estaciones.h"
#include "ui/pantallas.h"
#include "zentavo/facturacion_bloques.h"
#include "zentavo/parametros.h"

namespace {

// Contracts are created through generar_contrato instead of hand-written inserts, so the job under
// test meets the same links between months, orders and lines that a real registration leaves.
class RecibosAlquiler : public contracts::prueba::BasePantallas {
protected:
    // A contract registered on the stall, as the registration leaves it (month 1 billed).
    static QString registrar(const QString& puesto, const QDate& inicio, const QDate& fin, int renta = 350) {
        datos::contrato k;
        k.id_persona = QStringLiteral("87654321");
        k.direccion = QStringLiteral("JR. AMAZONAS 450");
        k.id_puesto = puesto;
        k.usolocal = QStringLiteral("ABARROTES");
        k.fecinicio = inicio;
        k.fecfin = fin;
        k.monto_mensual = zv::Decimal(renta);
        // The guarantee is twice the rent, so the default 350 gives 700 and an opening order of
        // 1,050.
        k.monto_garantia = zv::Decimal(renta * 2);
        k.fec_generacion = inicio;
        k.id_user = QStringLiteral("US001");
        auto r = datos::Contratos().generar_contrato(k);
        // An ASSERT cannot be used here because it returns without a value. A refused registration
        // is therefore reported while the test goes on, and a failed call hands back an empty id.
        EXPECT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
        return r ? r->valor(0, "idcontrato").texto() : QString();
    }
    static zv::Valor uno(const char* sql, const std::vector<zv::Valor>& v = {}) { return leer(QString::fromUtf8(sql), v); }
    // Counts each order in the table, including the one a registration raises. Tests that register
    // first take this count afterwards and compare against it.
    static long long ordenes() { return uno("SELECT COUNT(*) FROM cja_recibo_cab").entero(); }
    static void job() { datos::Contratos().generar_recibos_alquiler(); }
};

TEST_F(RecibosAlquiler, UnMesVencidoDaSuOrdenYLaMarcaUnaSolaVez) {
    // The term splits into 15/08 to 14/09 and 15/09 to 14/10. The registration bills the first,
    // which leaves the job exactly one month.
    const QString id = registrar(QStringLiteral("00001"), QDate(2025, 8, 15), QDate(2025, 10, 14));
    const long long antes = ordenes();
    job();
    ASSERT_EQ(ordenes(), antes + 1);
    // The month row holds the ids of its order header and of its order line; the next two queries
    // use them to reach the rows the job wrote.
    auto m = filas(QStringLiteral("SELECT id_registro, id_cabrecibo, id_detrecibo FROM gen_contratos_detalle"
                                  " WHERE id_contrato = ? AND nummes = 2"),
                   {id});
    ASSERT_TRUE(m && m->num_filas() == 1);
    auto o = filas(QStringLiteral("SELECT fecemision, fvencimiento, id_periodo, glosa, monto, saldo, autoriza, id_serie,"
                                  " rsocial, idpuesto FROM cja_recibo_cab WHERE id_registro = ?"),
                   {m->valor(0, 1)});
    ASSERT_TRUE(o && o->num_filas() == 1);
    // The order is dated on the month's start, 15/09, and not on its issue date, which the layout
    // puts three days earlier. It falls due seven days after the start.
    EXPECT_EQ(o->valor(0, 0).fecha(), QDate(2025, 9, 15));
    EXPECT_EQ(o->valor(0, 1).fecha(), QDate(2025, 9, 22));
    EXPECT_EQ(o->valor(0, 2).texto(), QStringLiteral("202509"));
    EXPECT_EQ(o->valor(0, 3).texto(), QStringLiteral("RECIBO ALQUIER DEL 15/09/2025 AL 14/10/2025 CONTRATO: ") + id);
    EXPECT_EQ(o->valor(0, 4).numero(), zv::Decimal(350));
    EXPECT_EQ(o->valor(0, 5).numero(), zv::Decimal(350));
    // A single space, which the comparison tells apart from an empty text.
    EXPECT_EQ(o->valor(0, 6).texto(), QStringLiteral(" "));
    EXPECT_EQ(o->valor(0, 7).texto(), QStringLiteral("S02"));
    EXPECT_EQ(o->valor(0, 8).texto(), QStringLiteral("QUISPE MAMANI ROSA"));
    EXPECT_EQ(o->valor(0, 9).texto(), QStringLiteral("00001"));
    auto l = filas(QStringLiteral("SELECT id_registro, id_concepto, monto, id_contrato, id_detcontrato, fecha, id_periodo"
                                  " FROM cja_recibo_det WHERE id_cabecera = ?"),
                   {m->valor(0, 1)});
    ASSERT_TRUE(l && l->num_filas() == 1);
    // The link runs both ways: the month names its line, and the line names the month in
    // id_detcontrato.
    EXPECT_EQ(l->valor(0, 0).texto(), m->valor(0, 2).texto());
    EXPECT_EQ(l->valor(0, 1).texto(), QStringLiteral("0004"));
    EXPECT_EQ(l->valor(0, 3).texto(), id);
    EXPECT_EQ(l->valor(0, 4).texto(), m->valor(0, 0).texto());
    EXPECT_EQ(l->valor(0, 5).fecha(), QDate(2025, 9, 15));

    // Month 1 stays with the registration's order; a second start writes nothing.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cja_recibo_det WHERE id_contrato = ? AND id_concepto = '0004'", {id}).entero(), 2);
    job();
    EXPECT_EQ(ordenes(), antes + 1);
}

TEST_F(RecibosAlquiler, UnaPausaFacturaCadaMesDesdeElMasAntiguo) {
    // Every month but the first is due at the server's day, which is past December 2026.
    const QString id = registrar(QStringLiteral("00002"), QDate(2026, 8, 1), QDate(2026, 12, 31));
    // The term has five months and the job bills 2 to 5. Month 4 is set to a zero rent to show
    // that it still gets an order and a line instead of being skipped.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE gen_contratos_detalle SET monto = 0 WHERE id_contrato = ? AND nummes = 4"),
                        {id}),
              1);
    job();
    // Both joins go through the ids stored on the month, so a month lacking either its header or
    // its line drops out and the count of four fails.
    auto o = filas(QStringLiteral("SELECT c.fecemision, c.correlativo, c.monto, c.saldo, l.monto FROM gen_contratos_detalle d"
                                  " JOIN cja_recibo_cab c ON c.id_registro = d.id_cabrecibo"
                                  " JOIN cja_recibo_det l ON l.id_registro = d.id_detrecibo"
                                  " WHERE d.id_contrato = ? AND d.nummes > 1 ORDER BY d.nummes"),
                   {id});
    ASSERT_TRUE(o);
    ASSERT_EQ(o->num_filas(), 4);
    for (int i = 0; i < 4; ++i) {
        // Row i is month i + 2, which starts on the 1st of calendar month 9 + i: row 3 is month 5,
        // 01/12/2026.
        EXPECT_EQ(o->valor(i, 0).fecha(), QDate(2026, 9 + i, 1));
        if (i > 0) {
            // Rising numbers show that the older month was billed first. They are compared as
            // text, which follows numeric order only while they have the same length.
            EXPECT_GT(o->valor(i, 1).texto(), o->valor(i - 1, 1).texto());
        }
    }
    // Row 2 is month 4, the one with the zero rent: header amount, balance and line are all zero.
    EXPECT_EQ(o->valor(2, 2).numero(), zv::Decimal(0));
    EXPECT_EQ(o->valor(2, 3).numero(), zv::Decimal(0));
    EXPECT_EQ(o->valor(2, 4).numero(), zv::Decimal(0));
    // The cast is unchecked, so the fixture must have installed an AvisosRegistro as the context's
    // notices. One notice is expected per order, the zero one included.
    const auto& avisos = static_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos;
    EXPECT_EQ(avisos.count(QStringLiteral("Generando Recibo de Alquiler del Puesto B-02")), 4);
}

TEST_F(RecibosAlquiler, NadaVencidoNoEscribeNiAvisa) {
    job();
    // An absolute zero, so this test relies on the fixture starting with no orders at all.
    EXPECT_EQ(ordenes(), 0);
    EXPECT_TRUE(static_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos.isEmpty());
}

// A failure after the header undoes the header: the month stays unbilled for the next start,
// and the job ends with the server's message.
TEST_F(RecibosAlquiler, UnaFallaTrasLaCabeceraDejaElMesSinFacturar) {
    // Three months, of which the registration bills the first, leaving two for the job. The
    // trigger has to come after this call: the registration's own rent line also carries a month
    // id and would trip it.
    const QString id = registrar(QStringLiteral("00003"), QDate(2026, 10, 1), QDate(2026, 12, 31));
    // Creating a trigger affects no rows, so zero already means success and only a negative result
    // stops the test.
    ASSERT_GE(sentencia(QStringLiteral(
                  "CREATE TRIGGER prueba_falla_linea BEFORE INSERT ON cja_recibo_det FOR EACH ROW"
                  " BEGIN IF NEW.id_detcontrato <> '' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada';"
                  " END IF; END")),
              0);
    const long long antes = ordenes();
    job();
    // Dropped before the checks, so that a failing one cannot leave the trigger behind, and before
    // the second job, which needs the inserts to work.
    sentencia(QStringLiteral("DROP TRIGGER prueba_falla_linea"));
    EXPECT_EQ(ordenes(), antes);
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("falla forzada")));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_contrato = ? AND id_cabrecibo = ''", {id}).entero(),
              2);
    job();
    EXPECT_EQ(ordenes(), antes + 2);
}

// A failure at the third of four due months ends the job there: the two before keep their orders,
// the failed one and the one after it stay for the next start, and no closing notice is shown.
TEST_F(RecibosAlquiler, UnaFallaEnMedioDelBloqueGuardaLosMesesAnteriores) {
    // Months 2 to 5 are due. The trigger finds the month number through the line's id_detcontrato
    // and refuses month 4, so months 2 and 3 go through first.
    const QString id = registrar(QStringLiteral("00006"), QDate(2026, 8, 1), QDate(2026, 12, 31));
    ASSERT_GE(sentencia(QStringLiteral(
                  "CREATE TRIGGER prueba_falla_mes BEFORE INSERT ON cja_recibo_det FOR EACH ROW"
                  " BEGIN IF (SELECT nummes FROM gen_contratos_detalle WHERE id_registro = NEW.id_detcontrato) = 4 THEN"
                  " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")),
              0);
    const QString serie = QStringLiteral("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S02'");
    const long long antes = ordenes(), numero = leer(serie).entero();
    job();
    sentencia(QStringLiteral("DROP TRIGGER prueba_falla_mes"));
    EXPECT_EQ(ordenes(), antes + 2);
    // The series counter moves by two only: the number taken for the refused month is given back
    // together with its header.
    EXPECT_EQ(leer(serie).entero(), numero + 2);
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("falla forzada")));
    const QString sin_facturar = QStringLiteral(
        "SELECT GROUP_CONCAT(nummes ORDER BY nummes) FROM gen_contratos_detalle WHERE id_contrato = ? AND id_cabrecibo = ''");
    EXPECT_EQ(leer(sin_facturar, {id}).texto(), QStringLiteral("4,5"));
    // A reference to the live list and not a copy, so the same variable also sees the notices of
    // the second job below.
    const auto& avisos = static_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos;
    EXPECT_EQ(avisos.count(QStringLiteral(" Generación del recibos de alquiler pendientes terminado")), 0);
    job();
    EXPECT_EQ(ordenes(), antes + 4);
    // With no unbilled month left GROUP_CONCAT returns NULL, which is read here as an empty text.
    EXPECT_EQ(leer(sin_facturar, {id}).texto(), QString());
    EXPECT_EQ(avisos.count(QStringLiteral(" Generación del recibos de alquiler pendientes terminado")), 1);
}

// Four workstations starting together over the same due months: one order each, whether each
// month goes to the server alone or in the job's blocks.
class CuatroEstaciones : public RecibosAlquiler, public ::testing::WithParamInterface<bool> {};

TEST_P(CuatroEstaciones, FacturanCadaMesUnaVez) {
    const bool por_bloques = GetParam();
    // Seven stalls with 48 months each make 336 months. The registrations bill seven of them,
    // which leaves 329 for the workstations, above the 300 asked for below.
    for (int p = 4; p <= 10; ++p)
        registrar(QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0')), QDate(2023, 1, 1), QDate(2026, 12, 31));
    const long long vencidos =
        uno("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_cabrecibo = '' AND fec_emitir <= CURDATE()").entero();
    ASSERT_GE(vencidos, 300);
    bool disponible = false;
    const zv::prueba::Servidor s = zv::prueba::leer_servidor(&disponible);
    ASSERT_TRUE(disponible);
    const QString bd = zv::ctx().oconexion->base_datos();
    // Holds the four threads until each has read its list of due months. Without it an early
    // thread could bill months before another lists them, and they would not compete for the same
    // ones.
    std::latch salida(4);
    // Shared by the four threads, hence atomic; it is checked only after they have been joined.
    std::atomic<int> fallos{0};
    auto estacion = [&](int n) {
        auto cn = conexion::MySql::desde_valores(QStringLiteral("ESTACION%1").arg(n), QStringLiteral("MariaDB Unicode"),
                                                 s.host, bd, s.usuario, s.clave, QStringLiteral("Port=") + s.puerto);
        std::optional<zv::Cursor> meses;
        {
            // This scope closes with the braces, before the thread waits, so each later block
            // opens its own scope on the connection.
            conexion::Ambito a(*cn);
            meses = gestor_bd::consultar(*cn, QStringLiteral("CALL cont_verificar_meses_vencidos()"));
        }
        // Arrives before looking at meses: a thread that returned early on a failed read without
        // arriving would leave the other three waiting for good.
        salida.arrive_and_wait();
        if (!meses) {
            ++fallos;
            return;
        }
        if (!por_bloques) {
            // The four lists were read before any billing, so each month is requested four times.
            // A month already billed by another workstation must still answer above zero, or it
            // counts here as a failure.
            for (int f = 0; f < meses->num_filas(); ++f)
                if (members::prueba::llamar(*cn, QStringLiteral("cont_facturar_mes"),
                                            {meses->valor(f, 0), QStringLiteral("S02"), QStringLiteral("0004"),
                                             QStringLiteral("US001")}) <= 0)
                    ++fallos;
            return;
        }
        // The callback sends one block of ids in a single call and turns the reply into what
        // facturar_por_bloques expects. A workstation whose blocks do not all complete adds one
        // failure, however many months that covers.
        const bool completo = zv::inicio::facturar_por_bloques(*meses, QStringLiteral("id_registro"), {}, [&](const QStringList& ids) {
            conexion::Ambito a(*cn);
            return zv::inicio::respuesta_bloque(
                gestor_bd::consultar(*cn, QStringLiteral("CALL cont_facturar_meses(?, ?, ?, ?)"),
                                     {zv::inicio::ids_bloque(ids), QStringLiteral("S02"), QStringLiteral("0004"),
                                      QStringLiteral("US001")}));
        });
        if (!completo) ++fallos;
    };
    std::vector<std::thread> hilos;
    for (int n = 0; n < 4; ++n) hilos.emplace_back(estacion, n);
    // The lambda holds references to locals of this test, so the threads must end before those go
    // away and before the totals are read.
    for (auto& h : hilos) h.join();
    EXPECT_EQ(fallos.load(), 0);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_cabrecibo = ''").entero(), 0);
    // The seven extra lines are the first months' rent lines from the registrations, which carry a
    // month id too: 329 + 7 = 336.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cja_recibo_det WHERE id_detcontrato <> ''").entero(), vencidos + 7);
    // The total alone could hide one month billed twice and another missed, so repeated month ids
    // are looked for separately.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM (SELECT id_detcontrato FROM cja_recibo_det WHERE id_detcontrato <> ''"
                  " GROUP BY id_detcontrato HAVING COUNT(*) > 1) x")
                  .entero(),
              0);
    // Each opening order has two lines but one header, so the registrations again add just seven.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cja_recibo_cab").entero(), vencidos + 7);
}

// The generator sends false first, which runs as MesPorMes, and then true as PorBloques.
INSTANTIATE_TEST_SUITE_P(RecibosAlquiler, CuatroEstaciones, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "PorBloques" : "MesPorMes"); });

TEST_F(RecibosAlquiler, LaAlertaMuestraSeisColumnasYNoCambiaNada) {
    // With no contracts there is nothing to warn about, and the screen must not open.
    datos::Contratos().proceso_termino_contrato();
    EXPECT_TRUE(guion->pantallas().isEmpty());

    const QString id = registrar(QStringLiteral("00005"), QDate(2025, 1, 10), QDate(2025, 6, 9));
    // Starts at -1 so that a screen that never ran its handler cannot pass for one with no
    // columns.
    int columnas = -1;
    QString fila;
    // The answer has to be registered before the process opens the screen. It copies the grid's
    // headings and first row into locals, since the checks run after the form has closed.
    guion->responder(QStringLiteral("frm_alerta_contratos_x_terminar"), [&](ui::form_base& f) {
        auto& a = static_cast<contracts::frm_alerta_contratos_x_terminar&>(f);
        const auto* m = a.grddatos->model();
        columnas = m->columnCount();
        QStringList t;
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->headerData(c, Qt::Horizontal).toString() + u'=' + m->index(0, c).data().toString();
        fila = t.join(u'|');
        f.cerrar();
    });
    const QString antes = uno("CHECKSUM TABLE gen_contratos_cabecera").texto();
    datos::Contratos().proceso_termino_contrato();
    ASSERT_EQ(guion->pantallas(), QStringList{QStringLiteral("frm_alerta_contratos_x_terminar")});
    EXPECT_EQ(columnas, 6);
    // The holder owes the registration's order: 700.00 guarantee and 350.00 rent.
    EXPECT_EQ(fila, QStringLiteral("Contrato=2025-%1|Puesto=B-05|Titular=QUISPE MAMANI ROSA|Fecha Termino=09/06/2025|"
                                   "Deuda Actual=1,050.00|Garantia Custodia=700.00")
                        .arg(id.mid(6, 4)));
    // The term ended on 09/06/2025, yet the alert leaves the contract in state 1.
    EXPECT_EQ(uno("SELECT estado FROM gen_contratos_cabecera WHERE id_contrato = ?", {id}).entero(), 1);
}

}  // namespace
