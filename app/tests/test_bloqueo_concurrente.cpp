// Two workstations asking for the posting screen's lock at the same moment: exactly one gets it.
#include <atomic>
#include <latch>
#include <thread>

#include "comun.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

namespace app::prueba {
namespace {

// Races two threads, each on its own connection, for the lock of screen CTB01 through
// seg_tomar_bloqueo, and counts how many are told they took it. Each round frees the lock, lines
// both threads up at a latch and joins them before the count is checked.
class BloqueoConcurrente : public BaseApp {};

TEST_F(BloqueoConcurrente, UnaSolaEstacionLoObtiene) {
    const auto s = zv::prueba::leer_servidor();
    auto conexion_propia = [&] {
        return conexion::MySql::desde_valores("PRUEBA", "MariaDB Unicode", s.host, nombre_bd(), s.usuario, s.clave,
                                              "Port=" + s.puerto);
    };
    // A single round could pass by luck of timing, so the race is repeated ten times.
    for (int vuelta = 0; vuelta < 10; ++vuelta) {
        sql("UPDATE prg_bloqueo_pantalla SET estado = 0 WHERE id_pantalla = 'CTB01'");
        auto a = conexion_propia(), b = conexion_propia();
        conexion::Ambito abierta_a(*a), abierta_b(*b);
        ASSERT_TRUE(abierta_a && abierta_b);
        std::latch salida(2);
        std::atomic<int> tomados{0};
        auto pedir = [&](conexion::MySql& cn, const char* equipo) {
            salida.arrive_and_wait();
            auto r = gestor_bd::consultar(cn, "CALL seg_tomar_bloqueo(?, ?, ?, ?, ?)",
                                          {"CTB01", "US001", equipo, "2026/07/27", "10:00"});
            // A failed call or an empty result counts as not taken, so two failures give 0 and
            // fail the round as surely as two winners.
            if (r && !r->vacio() && r->valor(0, "tomado").entero() == 1) ++tomados;
        };
        std::thread t1(pedir, std::ref(*a), "ESTACION01");
        std::thread t2(pedir, std::ref(*b), "ESTACION02");
        t1.join();
        t2.join();
        EXPECT_EQ(tomados.load(), 1) << "vuelta " << vuelta;
    }
}

}  // namespace
}  // namespace app::prueba
