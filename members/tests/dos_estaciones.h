#pragma once
// Two workstations at once against the test database, each on its own connection.
#include <functional>
#include <latch>
#include <thread>

#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace members::prueba {

// Runs `trabajo` on two workstations at once, each with its own connection to the test database.
inline void en_dos_estaciones(const std::function<void(int estacion, conexion::MySql& cn)>& trabajo) {
    bool disponible = false;
    const zv::prueba::Servidor s = zv::prueba::leer_servidor(&disponible);
    ASSERT_TRUE(disponible);
    const QString bd = zv::ctx().oconexion->base_datos();
    std::latch salida(2);
    auto estacion = [&](int n) {
        auto cn = conexion::MySql::desde_valores(QStringLiteral("ESTACION%1").arg(n), QStringLiteral("MariaDB Unicode"),
                                                 s.host, bd, s.usuario, s.clave, QStringLiteral("Port=") + s.puerto);
        salida.arrive_and_wait();
        trabajo(n, *cn);
    };
    std::thread a(estacion, 0), b(estacion, 1);
    a.join();
    b.join();
}

// A call on a workstation's connection; the failure of a refused call (this thread's) in *fallo.
inline int llamar(conexion::MySql& cn, const QString& proc, const std::vector<zv::Valor>& valores,
                  gestor_bd::Fallo* fallo = nullptr) {
    conexion::Ambito a(cn);
    gestor_bd::MySql g;
    g.set_procedimiento(proc);
    for (const zv::Valor& v : valores) g.add_parametro(v);
    const int r = g.ejecutar(cn);
    if (fallo) *fallo = gestor_bd::ultimo_fallo();
    return r;
}

}  // namespace members::prueba
