// Gateway calls per second on a trivial procedure against the private server:
//   AbrirPorLlamada/1  the system's pattern, open and close around every call, with the kept
//                      connections of conexion::MySql (what the program does)
//   AbrirPorLlamada/0  the same with every opening a real login
//   ConexionSostenida  one connection held open for the whole loop
// Run: build/bench/bench_gestor   (needs db/servidor start). With ODBCSYSINI pointing to a folder
// whose odbcinst.ini says Pooling=Yes, unixODBC pools the connections the first pattern opens.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "../core/src/odbc.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_gestor_%1").arg(getpid()); }

bool llamar(conexion::MySql& cn) {
    gestor_bd::MySql g;
    g.set_procedimiento(QStringLiteral("zb_trivial"));
    g.add_parametro(QStringLiteral("ABC"));
    const auto cur = g.ejecutar(cn, QStringLiteral("CurBench"));
    return cur && cur->num_filas() == 1;
}

void AbrirPorLlamada(benchmark::State& state) {
    auto& cn = *zv::ctx().oconexion;
    zv::odbc::reserva_activa() = state.range(0) != 0;
    zv::odbc::vaciar_reserva();
    for (auto _ : state) {
        cn.conectar();
        if (!llamar(cn)) state.SkipWithError("la llamada falló");
        cn.desconectar();
    }
    zv::odbc::reserva_activa() = true;
    state.SetItemsProcessed(state.iterations());
}

void ConexionSostenida(benchmark::State& state) {
    auto& cn = *zv::ctx().oconexion;
    cn.conectar();
    for (auto _ : state) {
        if (!llamar(cn)) state.SkipWithError("la llamada falló");
    }
    cn.desconectar();
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(AbrirPorLlamada)->Arg(1)->Arg(0)->MinTime(3.0)->UseRealTime();
BENCHMARK(ConexionSostenida)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    auto& cn = *zv::ctx().oconexion;
    cn.conectar();
    gestor_bd::ejecutar_sentencia(cn, QStringLiteral("CREATE PROCEDURE zb_trivial(p VARCHAR(10)) SELECT p AS x"));
    cn.desconectar();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    cn.conectar();
    gestor_bd::ejecutar_sentencia(cn, QStringLiteral("DROP DATABASE `") + nombre_bd() + u'`');
    cn.desconectar();
    return 0;
}
