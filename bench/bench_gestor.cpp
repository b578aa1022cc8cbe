// Gateway calls per second on a trivial procedure against the private server:
//   AbrirPorLlamada/1  the system's pattern, open and close around every call, with the kept
//                      connections of conexion::MySql (what the program does)
//   AbrirPorLlamada/0  the same with every opening a real login
//   ConexionSostenida  one connection held open for the whole loop
// Run: build/bench/bench_gestor   (needs db/servidor start).
//      build/bench/bench_gestor --pooling-unixodbc   the same with unixODBC's own pooling
//      (Pooling=Yes and CPTimeout in an odbcinst.ini of ours, found through ODBCSYSINI).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
        conexion::Ambito a(cn);
        if (!llamar(cn)) state.SkipWithError("la llamada falló");
    }
    zv::odbc::reserva_activa() = true;
    state.SetItemsProcessed(state.iterations());
}

void ConexionSostenida(benchmark::State& state) {
    auto& cn = *zv::ctx().oconexion;
    conexion::Ambito a(cn);
    for (auto _ : state) {
        if (!llamar(cn)) state.SkipWithError("la llamada falló");
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(AbrirPorLlamada)->Arg(1)->Arg(0)->MinTime(3.0)->UseRealTime();
BENCHMARK(ConexionSostenida)->MinTime(3.0)->UseRealTime();

// A copy of the system's driver list with pooling switched on, for this process only.
bool activar_pooling_unixodbc() {
    static const QString carpeta = QDir::tempPath() + QStringLiteral("/zentavo-bench-odbc");
    QDir().mkpath(carpeta);
    QFile sistema(QStringLiteral("/etc/odbcinst.ini"));
    if (!sistema.open(QIODevice::ReadOnly)) return false;
    QByteArray ini = "[ODBC]\nPooling=Yes\n\n";
    for (const QByteArray& linea : sistema.readAll().split('\n')) {
        ini += linea + '\n';
        if (linea.startsWith('[')) ini += "CPTimeout=120\n";
    }
    QFile propio(carpeta + QStringLiteral("/odbcinst.ini"));
    if (!propio.open(QIODevice::WriteOnly)) return false;
    propio.write(ini);
    propio.close();
    setenv("ODBCSYSINI", carpeta.toLocal8Bit().constData(), 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pooling-unixodbc") != 0) continue;
        if (!activar_pooling_unixodbc()) return 1;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        std::fprintf(stderr, "unixODBC: Pooling=Yes (ODBCSYSINI=%s)\n", std::getenv("ODBCSYSINI"));
        break;
    }
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    auto& cn = *zv::ctx().oconexion;
    gestor_bd::ejecutar_sentencia(conexion::Ambito(cn).cn(), QStringLiteral("CREATE PROCEDURE zb_trivial(p VARCHAR(10)) SELECT p AS x"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    gestor_bd::ejecutar_sentencia(conexion::Ambito(cn).cn(), QStringLiteral("DROP DATABASE `") + nombre_bd() + u'`');
    return 0;
}
