// What the server decides whatever the screens send: one open session per fund, the opening's
// refusals with several workstations at once, the open-cash checks and the opened-fund list.
#include <gtest/gtest.h>

#include <atomic>

#include "billing/caja.h"
#include "cajas_prueba.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/pantallas.h"
#include "zentavo/tareas_inicio.h"

namespace {

using datos::Caja;
using zv::prueba::en_estaciones;
using zv::prueba::llamar;

// Each test gets its own fixture object, so what one test must share between its steps is kept in
// locals or in the database rows it opens.
class Servidor : public cashdesk::prueba::BaseCajas {};

// Every workstation asks for fund 004 under a control id that carries its own n, so the refusal
// counted here is about the fund and not about a repeated id.
TEST_F(Servidor, OchoEstacionesQueAbrenUnFondoALaVezDejanUnaSolaSesion) {
    constexpr int kEstaciones = 8;
    // The lambda captures both counters by reference and workstations may run it at the same time,
    // hence the atomics.
    std::atomic<int> hechas{0};
    std::atomic<int> rechazos{0};
    en_estaciones(kEstaciones, [&](int n, conexion::MySql& cn) {
        const int r = llamar(cn, QStringLiteral("cja_aperturar_caja"),
                             {QStringLiteral("C00000070%1").arg(n), QStringLiteral("004"), QDate(2026, 7, 27),
                              QStringLiteral("08:00"), dec("300.00"), QStringLiteral("U0001")});
        hechas += r;
        // A 0 counts as a refusal only with this SQLSTATE and this text. A call that failed for
        // another reason stays uncounted, so 1 opening plus 7 refusals accounts for all eight
        // workstations.
        if (r == 0 && gestor_bd::ultimo_fallo().sqlstate == QLatin1String("45000") &&
            gestor_bd::ultimo_fallo().texto == QLatin1String("El fondo ya tiene una caja aperturada"))
            ++rechazos;
    });
    EXPECT_EQ(hechas.load(), 1);
    EXPECT_EQ(rechazos.load(), kEstaciones - 1);
    // The return values alone would not reveal a second row, so the table is counted too.
    EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE id_fondo = '004'")), 1);
}

// The unique key holds even against a write that does not go through the opening step.
TEST_F(Servidor, UnaSegundaSesionAbiertaDeUnFondoNoSeEscribeNiPorElRegistro) {
    abrir(QStringLiteral("C000000080"), QStringLiteral("003"));
    entidades::aaaentidadesaaa r(QStringLiteral("cja_control_caja"));
    r.set(QStringLiteral("id_control"), QStringLiteral("C000000081"));
    r.set(QStringLiteral("id_fondo"), QStringLiteral("003"));
    r.set(QStringLiteral("estado"), 1);
    // Emptied just before the insert, so the single message expected below belongs to the refused
    // write.
    msg().limpiar();
    EXPECT_EQ(Caja().controlcaja_insertar(r), 0);
    EXPECT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE id_fondo = '003'")), 1);
    // Closed, it leaves room for the next day's session.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE cja_control_caja SET estado = 0 WHERE id_control = 'C000000080'")), 0);
    // The same record goes in again: its id C000000081 was not stored the first time, so only the
    // fund had to become free.
    r.set(QStringLiteral("estado"), 1);
    EXPECT_GT(Caja().controlcaja_insertar(r), 0);
}

TEST_F(Servidor, LasVerificacionesDeInicioYCierreVenLasSesionesDelUsuario) {
    // These registrations live outside the fixture object, so they are cleared before the test and
    // again at its end.
    zv::inicio::limpiar();
    cashdesk::registrar_pantallas();
    // Today's session (the server's date): no start-up warning, but open now.
    abrir(QStringLiteral("C000000090"), QStringLiteral("003"), QStringLiteral("CURDATE()"), QStringLiteral("U0002"));
    EXPECT_FALSE(zv::inicio::caja_sin_cerrar_anterior(QStringLiteral("U0002")));
    EXPECT_TRUE(zv::inicio::caja_abierta_actual(QStringLiteral("U0002")));
    // Yesterday's session still open: the warning.
    abrir(QStringLiteral("C000000091"), QStringLiteral("004"), QStringLiteral("CURDATE() - INTERVAL 1 DAY"), QStringLiteral("U0002"));
    // Both sessions can be open together because their funds differ, 003 and 004.
    EXPECT_TRUE(zv::inicio::caja_sin_cerrar_anterior(QStringLiteral("U0002")));
    // Another user's sessions are not this user's.
    EXPECT_FALSE(zv::inicio::caja_abierta_actual(QStringLiteral("U0001")));
    EXPECT_FALSE(zv::inicio::caja_sin_cerrar_anterior(QStringLiteral("U0001")));
    zv::inicio::limpiar();
}

TEST_F(Servidor, LaListaDeFondosAperturadosConNingunoUnoYDos) {
    struct Caso {
        const char* caso;
        std::vector<std::pair<QString, QString>> sesiones;
        int filas, clicks;
        bool habilitada;
        QString valor;
    };
    // The cases build on each other and their order matters: each lists only the sessions it adds,
    // so "dos" opens one more and finds 2 rows.
    const std::vector<Caso> casos = {
        {"ninguno", {}, 0, 0, false, QString()},
        {"uno", {{"C000000095", "003"}}, 1, 1, false, QStringLiteral("C000000095|003")},
        {"dos", {{"C000000096", "004"}}, 2, 0, true, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const auto& [id, fondo] : c.sesiones) abrir(id, fondo);
        cashdesk::cmbfondosop lista;
        int clicks = 0;
        // Connected before preparar(), since a click raised while the list is being filled would
        // otherwise be missed.
        QObject::connect(&lista, &ui::cmb::click, [&] { ++clicks; });
        lista.preparar();
        EXPECT_EQ(lista.count(), c.filas);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(lista.isEnabled(), c.habilitada);
        // With a single fund the value joins control id and fund id with a bar; with none or two
        // nothing is chosen and it is empty.
        EXPECT_EQ(lista.value(), c.valor);
        if (c.filas == 1) {
            EXPECT_EQ(lista.id_control(), "C000000095");
            EXPECT_EQ(lista.id_fondo(), "003");
            EXPECT_EQ(lista.currentText(), "BANCO DE LA NACION");
        }
    }
}

}  // namespace
