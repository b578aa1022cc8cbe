// The start-of-day instalment job over 40,000 instalments, 2,000 of them aid instalments due (the
// others billed or not yet due): the job as the program runs it (one server transaction per
// instalment), in orders per second, against the server's own set-based insert of the same headers
// and lines in two statements and one commit; the target is at least 30% of that rate. Then a
// start with nothing due over those rows, best of five, under 50 ms. The exit code is 2 when
// either falls short.
// Run: build/bench/bench_cuotas_prestamo [instalments] [due]   (needs db/servidor start).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "loans/tareas.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace {

// The process id separates parallel runs, and each call within a run returns the same name.
QString nombre_bd() { return QStringLiteral("zb_cuotas_%1").arg(getpid()); }

// Runs the statements in array order and stops at the first that fails. ANALYZE comes last so that
// the server's table statistics describe the loaded rows.
bool sembrar(conexion::MySql& cn, int n, int vencidas) {
    // Instalments are spread over 1,000 requests: number 1 is payment 01 of A000000002, number
    // 1000 is payment 02 of A000000001. The two-digit payment number holds up to 98,999
    // instalments. Past the due ones, odd numbers keep state C but fall due in a year and even
    // ones are past their date but G, so with 2,000 due, 2001 fails on date and 2002 on state.
    const QString sentencias[] = {
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 0, 'I', 1)",
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio) VALUES ('S0000001', '87654321',"
        " 'QUISPE', 'MAMANI', 'ROSA', 1)",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, estado) VALUES ('0051', 'AUXILIO', 1, 1)",
        "INSERT INTO ope_confauxecon (id_tipo, descripcion, id_concepto_cobro, comite) VALUES ('A', 'INYECCION', '0051', 'C')",
        "INSERT INTO aux_registro_auxilio (id_solicitud, tipo_solicitud, id_solicitante, estado)"
        " SELECT CONCAT('A', LPAD(seq, 9, '0')), 'A', 'S0000001', 'D' FROM seq_1_to_1000",
        // Instalments 1..vencidas due and "C"; the rest billed ("G") or due in a year.
        QStringLiteral("INSERT INTO crd_prestamo_cronograma (id_registro, id_solicitud, numpago, fecha_pago, capital, "
                       "interes, total, estado) SELECT LPAD(seq, 10, '0'), CONCAT('A', LPAD(1 + MOD(seq, 1000), 9, '0')), "
                       "LPAD(1 + seq DIV 1000, 2, '0'), IF(seq <= %2 OR MOD(seq, 2) = 0, CURDATE() - INTERVAL 3 DAY, "
                       "CURDATE() + INTERVAL 1 YEAR), 100, 2.5, 102.5, IF(seq <= %2 OR MOD(seq, 2) = 1, 'C', 'G') "
                       "FROM seq_1_to_%1")
            .arg(n)
            .arg(vencidas),
        "ANALYZE TABLE crd_prestamo_cronograma, aux_registro_auxilio",
    };
    for (const QString& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

// The steady clock never goes backwards, so a change of system time cannot distort a measurement.
double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Returns -1 when the query fails or gives no rows, which cannot be mistaken for a real count.
long long contar(conexion::MySql& cn, const QString& sql) {
    const auto c = gestor_bd::consultar(cn, sql);
    return c && !c->vacio() ? c->valor(0, 0).entero() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 40000;
    // Should not exceed the number of instalments: the exit code expects one order for each due
    // instalment, and the seed cannot supply more than it has rows.
    const int vencidas = argc > 2 ? std::atoi(argv[2]) : 2000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    auto p = std::make_shared<procedimientos::Parametros>(false);
    // S01 is the id of the receipt series that sembrar inserts; the two must match. Parameters and
    // user are put in the context before the job is first called.
    p->set(QStringLiteral("cja18"), procedimientos::Parametros::tipar(QStringLiteral("S01"), QStringLiteral("C")));
    zv::ctx().oparametros = p;
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
    zv::ctx().ouser = u;
    int salida = 0;
    {
        // The inner block releases this connection scope before the one at the end is opened to
        // drop the database.
        conexion::Ambito a;
        auto& cn = a.cn();
        if (!sembrar(cn, n, vencidas)) return 1;

        auto t = std::chrono::steady_clock::now();
        loans::genera_cuota_prestamo();
        const double t_tarea = segundos_desde(t);
        // Counted after the time is taken, and before the copies below exist, since they carry the
        // same glosa.
        const long long ordenes = contar(cn, "SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'");

        // The same headers and lines again, in two statements and one commit.
        t = std::chrono::steady_clock::now();
        {
            // One transaction covers both inserts, and the commit is attempted only if both
            // succeeded. The copies swap the first character of each id for B, in id_cabecera too,
            // so copied lines point at copied headers. All other columns but serie are taken over
            // as they are.
            conexion::Transaccion tr(cn);
            if (gestor_bd::ejecutar_sentencia(
                    cn, "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, "
                        "id_persona, numdni, ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, "
                        "castigado) SELECT CONCAT('B', SUBSTRING(id_registro, 2)), tipo_recibo, id_serie, 'B001', correlativo, "
                        "fecemision, id_persona, numdni, ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, "
                        "fvencimiento, castigado FROM cja_recibo_cab") < 0 ||
                gestor_bd::ejecutar_sentencia(
                    cn, "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, "
                        "id_periodo, id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato, "
                        "id_asamblea, id_fondo_cab, id_concep_dscto, fecha) SELECT CONCAT('B', SUBSTRING(id_registro, 2)), "
                        "CONCAT('B', SUBSTRING(id_cabecera, 2)), id_concepto, monto, saldo, id_regmovcaja, id_periodo, "
                        "id_user_emite, id_medluz, id_medagua, id_alqmesa, id_contrato, id_detcontrato, id_asamblea, "
                        "id_fondo_cab, id_concep_dscto, fecha FROM cja_recibo_det") < 0 ||
                !tr.confirmar()) {
                std::fprintf(stderr, "la inserción por lotes falló\n");
                return 1;
            }
        }
        // Read after the block closes, so the commit and the end of the transaction are part of
        // the batch time.
        const double t_lote = segundos_desde(t);
        // Lines go before the headers they refer to. Both must be gone before the next count, or
        // the copies would pass for orders written by an idle start.
        gestor_bd::ejecutar_sentencia(cn, "DELETE FROM cja_recibo_det WHERE id_registro LIKE 'B%'");
        gestor_bd::ejecutar_sentencia(cn, "DELETE FROM cja_recibo_cab WHERE id_registro LIKE 'B%'");

        double mejor = 1e9;
        // By now the due instalments have been processed, so these runs should find no work.
        // Keeping the fastest sets aside runs slowed by other activity on the machine.
        for (int i = 0; i < 5; ++i) {
            t = std::chrono::steady_clock::now();
            loans::genera_cuota_prestamo();
            mejor = std::min(mejor, segundos_desde(t));
        }
        const long long despues = contar(cn, "SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'Cuota:%'");

        // Both rates divide the same number of orders, so the ratio is t_lote / t_tarea: 0.6 s
        // against 1.5 s gives 40%.
        const double por_tarea = ordenes / t_tarea, por_lote = ordenes / t_lote;
        const double razon = por_tarea / por_lote;
        std::printf("Cuotas de auxilio: %d cuotas, %d vencidas, %lld órdenes escritas\n", n, vencidas, ordenes);
        std::printf("  trabajo de inicio (una transacción por cuota): %9.1f órdenes/s (%.3f s)\n", por_tarea, t_tarea);
        std::printf("  inserción por lotes de las mismas filas:       %9.1f órdenes/s (%.3f s)\n", por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 30%%)%s\n", 100 * razon, razon < 0.3 ? "  NO ALCANZA" : "");
        std::printf("  inicio sin nada pendiente: %.1f ms (máximo 50 ms)%s\n", 1000 * mejor,
                    mejor >= 0.05 ? "  NO ALCANZA" : "");
        if (despues != ordenes) std::printf("  un inicio sin nada pendiente escribió %lld órdenes\n", despues - ordenes);
        // Speed alone is not enough: the job must have written exactly one order per due
        // instalment, and the idle starts none. With no orders the ratio is 0/0, a NaN that passes
        // the 0.3 test, so the comparison with vencidas is what catches a job that wrote nothing.
        salida = razon < 0.3 || mejor >= 0.05 || despues != ordenes || ordenes != vencidas ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
