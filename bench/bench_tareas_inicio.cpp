// The start-of-day jobs over 100,000 orders, 5,000 of them overdue and open with a surchargeable
// line off the 0.10 grid (95,000 paid): the surcharge and rounding jobs as the program runs them
// (batches of one server transaction each), in lines per second, against the server's own
// set-based insert of the same lines in one statement and one commit; the target is at least
// 30% of that rate. Then a start with nothing due over those orders and 20,000 billed
// instalments: the three jobs together, best of five starts, under 50 ms. The exit code is 2
// when either falls short.
// Run: build/bench/bench_tareas_inicio [orders] [overdue]   (needs db/servidor start).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "billing/tareas_caja.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace {

// Named by process id so that parallel runs don't collide; main calls it for the creation, the
// context and the drop, and gets the same name each time.
QString nombre_bd() { return QStringLiteral("zb_tareas_%1").arg(getpid()); }

// Statement order matters: the headers are selected from the detail rows, so each order has one
// line and its monto and saldo match that line exactly. Amounts are 10 + MOD(seq * 37, 5000) /
// 100: order 1 owes 10.37, order 10 owes 13.70. As 37 and 5000 share no factor, 5,000 overdue
// orders take each cent value from 10.00 to 59.99 once, 500 of them already on the 0.10 grid.
// Orders after vencidas get saldo 0.
bool sembrar(conexion::MySql& cn, int n, int vencidas) {
    const QString sentencias[] = {
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 0, 'I', 1)",
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres) VALUES ('I0000001', '87654321', 'QUISPE',"
        " 'MAMANI', 'ROSA')",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, afecto_recargo, estado) VALUES"
        " ('0001', 'ARBITRIOS', 1, 1, 1), ('0031', 'RECARGO', 1, 0, 1), ('0035', 'CUOTA', 1, 0, 1), ('0039', 'REDONDEO', 1, 0, 1)",
        // The overdue orders owe 10.00 to 59.99 (most off the grid); the others are paid.
        QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, fecha) "
                       "SELECT LPAD(seq, 10, '0'), LPAD(seq, 10, '0'), '0001', 10 + MOD(seq * 37, 5000) / 100, "
                       "IF(seq <= %2, 10 + MOD(seq * 37, 5000) / 100, 0), '202606', '2026-06-05' FROM seq_1_to_%1")
            .arg(n)
            .arg(vencidas),
        QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, "
                       "id_persona, id_periodo, monto, saldo, fvencimiento, castigado) SELECT id_registro, 'I', 'S01', 'R001', "
                       "RIGHT(id_registro, 8), '2026-06-05', 'I0000001', '202606', monto, saldo, '2026-06-30', 0 "
                       "FROM cja_recibo_det"),
        QStringLiteral("UPDATE prg_tablas SET Valor_Indice = %1 WHERE Id_Tabla IN ('CJA04', 'CJA05')").arg(n),
        "INSERT INTO cja_refinac_cab (id_refinac, id_persona, fecha, estado) VALUES ('0000000001', 'I0000001', '2025-01-01', 1)",
        "INSERT INTO cja_refinac_cuotas (id_registro, id_refinac, numcuota, fecprograc, monto, id_documento) "
        "SELECT LPAD(seq, 10, '0'), '0000000001', seq, '2025-01-01' + INTERVAL MOD(seq, 500) DAY, 20, "
        "CONCAT('D', LPAD(seq, 9, '0')) FROM seq_1_to_20000",
        "ANALYZE TABLE cja_recibo_cab, cja_recibo_det, cja_refinac_cuotas",
    };
    // The first failure ends the seeding, since later statements build on earlier rows. The
    // instalments all carry a document id, and their dates run from 2025-01-01 to 499 days later.
    for (const QString& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

// Wall time in seconds as a double, from a clock that changes to the system time don't affect.
double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// A failed or empty query gives -1, which no real count can equal, so main's check of castigadas
// against vencidas turns it into exit code 2.
long long contar(conexion::MySql& cn, const QString& sql) {
    const auto c = gestor_bd::consultar(cn, sql);
    return c && !c->vacio() ? c->valor(0, 0).entero() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    // The orders come first and the overdue ones are taken from among them, so the second number
    // should not exceed the first.
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int vencidas = argc > 2 ? std::atoi(argv[2]) : 5000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    auto p = std::make_shared<procedimientos::Parametros>(false);
    // The codes must match what sembrar inserts: S01 is the series, and 0031, 0035 and 0039 are
    // concept rows. The queries below also spell out those three concepts, so a changed code has
    // to be changed there too.
    for (const auto& [c, v] : {std::pair{"cja18", "S01"}, {"cja31", "0031"}, {"cja35", "0035"}, {"cja39", "0039"}})
        p->set(QString::fromLatin1(c), procedimientos::Parametros::tipar(QString::fromLatin1(v), QStringLiteral("C")));
    // Set apart from the loop because it is typed N, while the others are typed C.
    p->set(QStringLiteral("cja32"), procedimientos::Parametros::tipar(QStringLiteral("2"), QStringLiteral("N")));
    zv::ctx().oparametros = p;
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
    // The jobs are called without arguments, so the parameters and the user have to be in the
    // shared context by now.
    zv::ctx().ouser = u;
    int salida = 0;
    {
        // Scoped to the inner block, so this connection is given up before the drop at the end
        // asks for its own.
        conexion::Ambito a;
        auto& cn = a.cn();
        if (!sembrar(cn, n, vencidas)) return 1;

        auto t = std::chrono::steady_clock::now();
        // The surcharge goes first because a line added after rounding could move the order's
        // total off the grid again. Both jobs share one time, as their lines are counted together.
        billing::prg_carga_interes();
        billing::prg_redondear_ordenes();
        const double t_tareas = segundos_desde(t);
        // The seeded lines all use concept 0001, so this count is exactly what the two jobs wrote.
        const long long lineas = contar(cn, "SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto IN ('0031', '0039')");
        // Orders are seeded with castigado 0, so the ones at 1 were marked by the jobs; the count
        // should equal vencidas.
        const long long castigadas = contar(cn, "SELECT COUNT(*) FROM cja_recibo_cab WHERE castigado = 1");

        // The same lines again, inserted in one statement and one commit.
        t = std::chrono::steady_clock::now();
        {
            // The WHERE leaves the seeded lines out, so the server inserts the same number of rows
            // as the jobs did. The copies get a B in place of the first id character but keep
            // id_cabecera, so for now they hang from the same orders as the originals. The commit
            // runs only if the insert succeeds.
            conexion::Transaccion tr(cn);
            if (gestor_bd::ejecutar_sentencia(
                    cn, "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, "
                        "id_periodo, id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato, "
                        "id_asamblea, id_fondo_cab, id_concep_dscto, fecha) SELECT CONCAT('B', SUBSTRING(id_registro, 2)), "
                        "id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo, id_user_emite, id_medluz, id_medagua, "
                        "id_alqmesa, id_contrato, id_detcontrato, id_asamblea, id_fondo_cab, id_concep_dscto, fecha "
                        "FROM cja_recibo_det WHERE id_concepto IN ('0031', '0039')") < 0 ||
                !tr.confirmar()) {
                std::fprintf(stderr, "la inserción por lotes falló\n");
                return 1;
            }
        }
        // Taken after the block closes, so the commit is inside the time, as it is for the jobs.
        const double t_lote = segundos_desde(t);
        // Must come before the idle starts: with the copies in place, the orders would hold their
        // surcharge and rounding lines twice, and the last count would be too high.
        gestor_bd::ejecutar_sentencia(cn, "DELETE FROM cja_recibo_det WHERE id_registro LIKE 'B%'");

        // Nothing due: the three jobs of a start, best of five.
        double mejor = 1e9;
        // The first run left nothing to surcharge or round, and the instalments are billed
        // already, so each pass times the three jobs finding no work. The fastest pass is kept, as
        // the others include more noise.
        for (int i = 0; i < 5; ++i) {
            t = std::chrono::steady_clock::now();
            billing::prg_carga_interes();
            billing::prg_redondear_ordenes();
            billing::genera_cuota_fracc();
            mejor = std::min(mejor, segundos_desde(t));
        }
        // Adds 0035, the instalment concept, because genera_cuota_fracc ran in the loop. No such
        // line existed before, so the total still compares with lineas, and one instalment billed
        // by mistake would show.
        const long long despues = contar(cn, "SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto IN ('0031', '0039', '0035')");

        // With one line count in both rates, the ratio equals t_lote / t_tareas: 0.2 s for the
        // batch and 0.5 s for the jobs give 40%, above the 30% limit.
        const double por_tareas = lineas / t_tareas, por_lote = lineas / t_lote;
        const double razon = por_tareas / por_lote;
        std::printf("Tareas de inicio: %d órdenes, %d vencidas (%lld recargadas), %lld líneas escritas\n", n, vencidas,
                    castigadas, lineas);
        std::printf("  recargo y redondeo (lotes, una transacción cada uno): %9.1f líneas/s (%.3f s)\n", por_tareas, t_tareas);
        std::printf("  inserción por lotes de las mismas líneas:             %9.1f líneas/s (%.3f s)\n", por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 30%%)%s\n", 100 * razon, razon < 0.3 ? "  NO ALCANZA" : "");
        // mejor is in seconds, so it is multiplied by 1000 for display and compared with 0.05;
        // exactly 50 ms already counts as a miss.
        std::printf("  inicio sin nada pendiente (tres tareas, 20,000 cuotas facturadas): %.1f ms (máximo 50 ms)%s\n",
                    1000 * mejor, mejor >= 0.05 ? "  NO ALCANZA" : "");
        if (despues != lineas) std::printf("  un inicio sin nada pendiente escribió %lld líneas\n", despues - lineas);
        // Any one of the four conditions gives 2: too slow against the batch, too slow when idle,
        // lines written by an idle start, or a number of surcharged orders other than the overdue
        // ones. Exit code 1 is kept for setup or batch errors.
        salida = razon < 0.3 || mejor >= 0.05 || despues != lineas || castigadas != vencidas ? 2 : 0;
    }
    // A new connection scope, since the one used for the measurements ended with the block.
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
