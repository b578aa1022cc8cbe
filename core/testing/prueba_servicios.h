#pragma once
// Helpers of the data-service tests of every subsystem: reading a captured call and its answer,
// and running the same work on several workstations at once, each on its own connection.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/cursor.h"
#include "zentavo/gestor_bd.h"

namespace zv::prueba {

// The number of values of a captured call "CALL p('a','b''c',...)".
inline int contar_valores(const QString& llamada) {
    const int abre = llamada.indexOf(u'(');
    if (abre < 0 || llamada.endsWith(QStringLiteral("()"))) return 0;
    int n = 1;
    bool dentro = false;
    for (int i = abre + 1; i < llamada.size(); ++i) {
        const QChar c = llamada.at(i);
        if (c == u'\'') {
            if (dentro && i + 1 < llamada.size() && llamada.at(i + 1) == u'\'') { ++i; continue; }
            dentro = !dentro;
        } else if (c == u',' && !dentro) {
            ++n;
        }
    }
    return n;
}

// The names of the first `n` result columns, in lower case.
inline QStringList primeras_columnas(const zv::Cursor& c, int n) {
    QStringList r;
    for (int i = 0; i < n && i < c.num_columnas(); ++i) r << c.columna(i).nombre.toLower();
    return r;
}

// Runs `trabajo` on `n` workstations at once, each with its own connection to the test database
// of the current context; all start together.
inline void en_estaciones(int n, const std::function<void(int estacion, conexion::MySql& cn)>& trabajo) {
    bool disponible = false;
    const Servidor s = leer_servidor(&disponible);
    ASSERT_TRUE(disponible);
    const QString bd = zv::ctx().oconexion->base_datos();
    std::latch salida(n);
    auto estacion = [&](int i) {
        auto cn = conexion::MySql::desde_valores(QStringLiteral("ESTACION%1").arg(i), QStringLiteral("MariaDB Unicode"),
                                                 s.host, bd, s.usuario, s.clave, QStringLiteral("Port=") + s.puerto);
        salida.arrive_and_wait();
        trabajo(i, *cn);
    };
    std::vector<std::thread> hilos;
    for (int i = 0; i < n; ++i) hilos.emplace_back(estacion, i);
    for (auto& h : hilos) h.join();
}

// One procedure call on a workstation's own connection: 1 on success, 0 on failure.
inline int llamar(conexion::MySql& cn, const QString& proc, const std::vector<zv::Valor>& valores) {
    conexion::Ambito a(cn);
    gestor_bd::MySql g;
    g.set_procedimiento(proc);
    for (const zv::Valor& v : valores) g.add_parametro(v);
    return g.ejecutar(cn);
}

}  // namespace zv::prueba
