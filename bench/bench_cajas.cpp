// The cash desk's session queries (one session, and one fund's month) and the two open-cash checks at 500, 5,000 and 50,000
// closed sessions of 20 document lines and 2 fund movements each, in one run; at the end, for each call, the ratios of its
// time at 5,000 and at 50,000 to that at 500 (about 1 when it reads only the sessions it names; each must stay <= 1.5).
// Run: build/bench/bench_cajas   (needs db/servidor start).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

// The process id in the name keeps two runs at the same time from sharing a database.
QString nombre_bd() { return QStringLiteral("zb_cajas_%1").arg(getpid()); }

// Number of closed sessions now in the tables, 0 before the first seeding. It is shared by all the
// benchmarks so that they seed again only when the size changes.
int& sembradas() {
    static int n = 0;
    return n;
}

// n closed sessions over ten funds, each with one income document of 20 lines and an order paid
// at the desk in two fund movements, and one open session of today on the first fund. TRUNCATE:
// the lines of a closed session refuse a delete. The history is written directly, before its
// sessions, so the bench's own database goes without the trigger that lets a live movement into
// open sessions only.
bool sembrar(conexion::MySql& cn, int n) {
    // Every table is filled from the same sequence number, which ties the rows together. Number
    // 250 gives session 0000000250 on fund 001 (1 + 250 MOD 10), document D000000250 with 20 lines
    // of 1, and two movements of 5. The closing amount agrees: 100 + 20 + 10 = 130. The ANALYZE
    // comes last so that the optimizer plans with statistics of the new size.
    const QStringList sentencias = {
        QStringLiteral("DROP TRIGGER IF EXISTS cja_fondoopera_det_caja_bi"),
        QStringLiteral("TRUNCATE TABLE ctb_docemitidos_det"),
        QStringLiteral("TRUNCATE TABLE ctb_docemitidos_cab"),
        QStringLiteral("TRUNCATE TABLE cja_fondoopera_det"),
        QStringLiteral("TRUNCATE TABLE cja_control_caja"),
        QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, serie, correlativo, total, estado)"
                       " SELECT CONCAT('D', LPAD(s.seq, 9, '0')), 'I', 'B001', LPAD(s.seq, 8, '0'), 20, 1"
                       " FROM seq_1_to_%1 s").arg(n),
        QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado, id_caja, id_control)"
                       " SELECT CONCAT(LPAD(s.seq, 7, '0'), LPAD(l.seq, 3, '0')), CONCAT('D', LPAD(s.seq, 9, '0')), 1, 1,"
                       " LPAD(1 + s.seq MOD 10, 3, '0'), LPAD(s.seq, 10, '0')"
                       " FROM seq_1_to_%1 s JOIN seq_1_to_20 l").arg(n),
        QStringLiteral("INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, fecmov,"
                       " id_cabmov, id_control)"
                       " SELECT CONCAT('F', LPAD(s.seq, 8, '0'), l.seq), LPAD(1 + s.seq MOD 10, 3, '0'), 'I', 5, '0001',"
                       " DATE '2020-01-01' + INTERVAL s.seq DAY, CONCAT('M', LPAD(s.seq, 9, '0')), LPAD(s.seq, 10, '0')"
                       " FROM seq_1_to_%1 s JOIN seq_1_to_2 l").arg(n),
        QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura,"
                       " hora_cierre, monto_apertura, monto_cierre, id_usuario, estado)"
                       " SELECT LPAD(s.seq, 10, '0'), LPAD(1 + s.seq MOD 10, 3, '0'), DATE '2020-01-01' + INTERVAL s.seq DAY,"
                       " DATE '2020-01-01' + INTERVAL s.seq DAY, '08:00', '17:00', 100, 130, 'U0001', 0"
                       " FROM seq_1_to_%1 s").arg(n),
        QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura,"
                       " id_usuario, estado) VALUES ('9999999999', '001', CURDATE(), '08:00', 200, 'U0001', 1)"),
        QStringLiteral("ANALYZE TABLE cja_control_caja, ctb_docemitidos_det, ctb_docemitidos_cab, cja_fondoopera_det"),
    };
    // Stops at the first statement that fails. The earlier ones are not undone, so after a false
    // the tables may be partly filled.
    for (const QString& s : sentencias)
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) return false;
    return true;
}

// One stored procedure to time: the label for the report, the procedure's name and its parameters
// in call order.
struct Llamada {
    const char* nombre;
    QString procedimiento;
    std::vector<zv::Valor> valores;
};

// The arguments must name the same amount of data at each size, or the ratios would mean nothing.
// Session 250 exists from 500 upwards, and in the month 202001 fund 001 has just sessions 10, 20
// and 30, whether there are 500 or 50,000 in all.
std::vector<Llamada> llamadas() {
    return {
        {"cja_precalc_cierre", QStringLiteral("cja_precalc_cierre"), {QStringLiteral("0000000250")}},
        {"rpt_cierre_caja", QStringLiteral("rpt_cierre_caja"), {QStringLiteral("0000000250")}},
        {"cja_cierres_x_fondo_periodo", QStringLiteral("cja_cierres_x_fondo_periodo"),
         {QStringLiteral("001"), QStringLiteral("202001")}},
        {"cja_fondos_aperturados", QStringLiteral("cja_fondos_aperturados"), {}},
        {"cja_fondos_no_aperturados", QStringLiteral("cja_fondos_no_aperturados"), {}},
        {"cjas_x_cerrar_x_usuario", QStringLiteral("cjas_x_cerrar_x_usuario"), {QStringLiteral("U0001")}},
        {"verificar_caja_sin_cerrar_anterior", QStringLiteral("verificar_caja_sin_cerrar_anterior"), {QStringLiteral("U0001")}},
        {"verificar_caja_abierta_actual", QStringLiteral("verificar_caja_abierta_actual"), {QStringLiteral("U0001")}},
    };
}

// Benchmark body shared by all the calls. The connection is opened and the data seeded before the
// timed loop, so neither counts in the result.
void Llamar(benchmark::State& state, const Llamada& l) {
    conexion::Ambito a;
    auto& cn = a.cn();
    const int n = static_cast<int>(state.range(0));
    // The library may enter this function several times for one benchmark while it looks for an
    // iteration count; the check keeps those entries from seeding again.
    if (sembradas() != n) {
        if (!sembrar(cn, n)) {
            state.SkipWithError("no se pudo sembrar");
            return;
        }
        // Set only after success, so that a failed seeding is tried again by the next benchmark of
        // this size.
        sembradas() = n;
    }
    for (auto _ : state) {
        // The object is built anew in each pass, so parameters do not pile up from one call to the
        // next; building it is part of the time measured.
        gestor_bd::MySql g;
        g.set_procedimiento(l.procedimiento);
        for (const auto& v : l.valores) g.add_parametro(v);
        if (!g.ejecutar(cn, QStringLiteral("c"))) {
            state.SkipWithError("la llamada falló");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    // Carries the size to the reporter, which reads it back by this same name.
    state.counters["sesiones"] = n;
}

// Prints the usual console table and also keeps each time, so that the ratios can be worked out
// after the last run.
class Reporte : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // A failed run has no usable time and must not enter the ratios.
            if (r.error_occurred || r.iterations == 0) continue;
            const auto c = r.counters.find("sesiones");
            if (c == r.counters.end()) continue;
            // The function name leaves out the size argument, so the three sizes of a call fall
            // under one key. A later run of the same call and size replaces the earlier one.
            tiempos_[r.run_name.function_name][static_cast<int>(c->second.value)] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Returns how many ratios go over the limit. With 2.0 ms at 500 and 3.2 ms at 5,000 the ratio
    // is 1.60 and counts; exactly 1.5 does not.
    int imprimir_razones() const {
        int fallos = 0;
        std::printf("\nTiempo por llamada a 5000 y a 50000 / a 500 sesiones (límite 1.5):\n");
        for (const auto& [nombre, t] : tiempos_) {
            const auto a = t.find(500);
            // Without a positive time at 500 there is nothing to divide by, as when a command-line
            // filter leaves that size out.
            if (a == t.end() || a->second <= 0) continue;
            std::printf("  %-40s", nombre.c_str());
            for (const int n : {5000, 50000}) {
                const auto b = t.find(n);
                if (b == t.end()) continue;
                const double razon = b->second / a->second;
                if (razon > 1.5) ++fallos;
                std::printf(" %6.2f%s", razon, razon > 1.5 ? " EXCEDE" : "");
            }
            std::printf("\n");
        }
        return fallos;
    }

private:
    std::map<std::string, std::map<int, double>> tiempos_;
};

}  // namespace

int main(int argc, char** argv) {
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    {
        conexion::Ambito a;
        // The ten funds 001 to 010 are the ones the seeding spreads its sessions over. They are
        // inserted once, because sembrar does not empty this table.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado)"
                                                             " SELECT LPAD(seq, 3, '0'), CONCAT('CAJA ', seq), 1 FROM seq_1_to_10"));
    }
    // The registered lambdas hold references to these elements, so the vector must stay alive and
    // unchanged until the benchmarks have run.
    static const std::vector<Llamada> todas = llamadas();
    // The size is the outer loop so that all the calls run at one size before the next: the tables
    // are seeded three times and not once for each of the 24 benchmarks.
    for (const int n : {500, 5000, 50000})
        for (const Llamada& l : todas)
            benchmark::RegisterBenchmark(l.nombre, [&l](benchmark::State& s) { Llamar(s, l); })
                ->Arg(n)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5)
                ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    Reporte reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    const int fallos = reporte.imprimir_razones();
    // The database is dropped only after all the runs. The exit code is 2 when some ratio went
    // over the limit.
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE `") + nombre_bd() + u'`');
    return fallos == 0 ? 0 : 2;
}
