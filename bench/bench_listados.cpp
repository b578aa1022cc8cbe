// The stall listings that join each stall to its current link, at 500 and 2,000 stalls with their
// links, in one run; at the end, for each listing, the ratio of the time per stall at 2,000 to
// that at 500 (about 1 when the listing grows linearly, 4 when quadratically; it must stay <= 2).
// Run: build/bench/bench_listados   (needs db/servidor start).
//      build/bench/bench_listados --anterior   also the earlier form of each listing (the current
//      link through the stored function gen_link_actual in the join), which is quadratic: slow.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "listados_puestos.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

using members::listados::Listado;

QString nombre_bd() { return QStringLiteral("zb_listados_%1").arg(getpid()); }

// The stalls seeded now; a benchmark of another size seeds again.
int& sembrados() {
    static int n = 0;
    return n;
}

void Listar(benchmark::State& state, const Listado& l, bool anterior) {
    conexion::Ambito a;
    auto& cn = a.cn();
    const int n = static_cast<int>(state.range(0));
    if (sembrados() != n) {
        if (!members::listados::sembrar(cn, n)) {
            state.SkipWithError("no se pudo sembrar la cooperativa");
            return;
        }
        sembrados() = n;
    }
    for (auto _ : state) {
        const auto cur = gestor_bd::consultar(cn, members::listados::llamada(l, anterior), members::listados::argumentos(l));
        if (!cur || cur->num_filas() == 0) {
            state.SkipWithError("el listado falló");
            break;
        }
    }
    state.counters["puestos"] = n;
}

// Keeps every run's time per stall, to print the ratios at the end.
class Reporte : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            const auto c = r.counters.find("puestos");
            if (c == r.counters.end()) continue;
            const std::string nombre = r.run_name.function_name;
            por_puesto_[nombre][static_cast<int>(c->second.value)] = r.GetAdjustedRealTime() / c->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when every listing stays within the ratio 2.
    int imprimir_razones() const {
        int fallos = 0;
        std::printf("\nTiempo por puesto a 2000 / a 500 puestos (lineal: ~1, cuadrático: ~4; límite 2):\n");
        for (const auto& [nombre, tiempos] : por_puesto_) {
            const auto a = tiempos.find(500), b = tiempos.find(2000);
            if (a == tiempos.end() || b == tiempos.end() || a->second <= 0) continue;
            const double razon = b->second / a->second;
            const bool anterior = nombre.find("anterior") != std::string::npos;
            if (!anterior && razon > 2.0) ++fallos;
            std::printf("  %-50s %6.2f%s\n", nombre.c_str(), razon, anterior ? "" : razon > 2.0 ? "  EXCEDE" : "");
        }
        return fallos;
    }

private:
    std::map<std::string, std::map<int, double>> por_puesto_;
};

}  // namespace

int main(int argc, char** argv) {
    bool anterior = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--anterior") != 0) continue;
        anterior = true;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    {
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(),
                                      QStringLiteral("INSERT INTO gen_categoria_puestos VALUES ('001', 'ABARROTES', 1)"));
        if (anterior && !members::listados::crear_anteriores(a.cn())) {
            std::fprintf(stderr, "No se pudieron crear las formas anteriores de los listados\n");
            return 1;
        }
    }

    // All listings at one size, then at the other: the cooperative is seeded once per size.
    for (const int n : {500, 2000}) {
        for (const Listado& l : members::listados::listados()) {
            for (const bool a : {false, true}) {
                if (a && !anterior) continue;
                const std::string nombre = std::string(a ? "anterior/" : "") + l.procedimiento;
                benchmark::RegisterBenchmark(nombre.c_str(), [&l, a](benchmark::State& s) { Listar(s, l, a); })
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(a ? 0.01 : 1.0)
                    ->UseRealTime();
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    Reporte reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    const int fallos = reporte.imprimir_razones();

    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE `") + nombre_bd() + u'`');
    return fallos == 0 ? 0 : 2;
}
