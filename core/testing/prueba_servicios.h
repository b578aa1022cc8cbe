#pragma once
// Helpers of the data-service tests of every subsystem: reading a captured call and its answer,
// and running the same work on several workstations at once, each on its own connection.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <latch>
#include <thread>
#include <vector>

#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/cursor.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/mensajes.h"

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

// What a data-service method answers: a query's cursor, a count, or a write's result.
using RespuestaServicio = std::variant<std::optional<zv::Cursor>, std::optional<int>, int>;

// One method of a data service in a table of cases: the call it must make (for a record write
// only its procedure, with the number of values) and the first columns of its answer.
template <class Servicio>
struct CasoServicio {
    const char* metodo;
    const char* llamada;
    int valores_registro;  // > 0: a record write with that many values
    std::function<RespuestaServicio(const Servicio&)> correr;
    QStringList columnas;
};

// Runs every case in order with the calls captured: no message, the captured call, a write
// positive, a count of 1, a query with its columns.
template <class Servicio>
void correr_casos(const Servicio& servicio, const std::vector<CasoServicio<Servicio>>& casos,
                  zv::MensajesGuion& msg) {
    zv::ctx().lproduccion = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        msg.limpiar();
        const RespuestaServicio r = c.correr(servicio);
        EXPECT_TRUE(msg.cajas().empty()) << msg.textos().join(u'\n').toStdString();
        const QString proc = QString::fromUtf8(c.llamada).section(u'(', 0, 0).remove(QStringLiteral("CALL ")).trimmed();
        const auto capturada = gestor_bd::comando_capturado(proc);
        ASSERT_TRUE(capturada.has_value());
        if (c.valores_registro > 0) {
            EXPECT_EQ(zv::prueba::contar_valores(*capturada), c.valores_registro);
        } else {
            EXPECT_EQ(*capturada, QString::fromUtf8(c.llamada));
        }
        if (const int* n = std::get_if<int>(&r)) {
            EXPECT_GT(*n, 0);
        } else if (const auto* e = std::get_if<std::optional<int>>(&r)) {
            ASSERT_TRUE(e->has_value());
            EXPECT_EQ(**e, 1);
        } else {
            const auto& cur = std::get<std::optional<zv::Cursor>>(r);
            ASSERT_TRUE(cur.has_value());
            EXPECT_EQ(zv::prueba::primeras_columnas(*cur, static_cast<int>(c.columnas.size())), c.columnas);
        }
    }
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
