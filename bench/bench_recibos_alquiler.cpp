// The start-of-day rent orders over 60,000 contract months, 3,000 of them due (the others billed
// or not yet due): the job as the program runs it (one server transaction per month), in orders
// per second, against the server's own set-based insert of the same headers and lines in two
// statements and one commit; the target is at least 30% of that rate. Then a start with nothing
// due over those rows, best of five, under 50 ms. The exit code is 2 when either falls short.
// Run: build/bench/bench_recibos_alquiler [months] [due]   (needs db/servidor start).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "contracts/contratos.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace {

// The process id keeps two benchmarks started at the same time from sharing a database. Within one
// run the value doesn't change, so creating, connecting and the final drop can each call this
// again and get the same name.
QString nombre_bd() { return QStringLiteral("zb_alquiler_%1").arg(getpid()); }

// Number of contracts the months are spread over, one stall each. With the default 60,000 months
// that gives 12 per contract.
constexpr int kContratos = 5000;

// Runs the statements in order and stops at the first that fails, printing its text. Month seq
// goes to contract 1 + MOD(seq, 5000) with number 1 + seq DIV 5000, so month 1 is contract 2,
// number 1, and month 5000 is contract 1, number 2; no contract gets the same number twice. With
// 3,000 due, month 3001 is dated a year ahead, while 3002 has a past date but carries a receipt
// id, so the date alone does not tell what is due.
bool sembrar(conexion::MySql& cn, int n, int vencidos) {
    const QString sentencias[] = {
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 0, 'I', 1)",
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio) VALUES ('87654321', '87654321',"
        " 'QUISPE', 'MAMANI', 'ROSA', 0)",
        QStringLiteral("INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, id_puesto, fec_inicio, fec_fin, "
                       "monto_mensual, estado, cod_contrato) SELECT LPAD(seq, 10, '0'), '87654321', LPAD(seq, 5, '0'), "
                       "CURDATE() - INTERVAL 1 YEAR, CURDATE() + INTERVAL 1 YEAR, 350, 1, CONCAT('2025-', LPAD(seq, 4, '0')) "
                       "FROM seq_1_to_%1")
            .arg(kContratos),
        // Months 1..vencidos due and unbilled; of the rest, half billed and half due in a year.
        QStringLiteral("INSERT INTO gen_contratos_detalle (id_registro, id_contrato, nummes, fec_inicio, fec_fin, fec_emitir, "
                       "monto, id_cabrecibo, id_detrecibo) SELECT CONCAT('M', LPAD(seq, 9, '0')), "
                       "LPAD(1 + MOD(seq, %3), 10, '0'), 1 + seq DIV %3, CURDATE() - INTERVAL 10 DAY, "
                       "CURDATE() + INTERVAL 20 DAY, IF(seq <= %2 OR MOD(seq, 2) = 0, CURDATE() - INTERVAL 13 DAY, "
                       "CURDATE() + INTERVAL 1 YEAR), 350, IF(seq > %2 AND MOD(seq, 2) = 0, 'XXXXXXXXXX', ''), "
                       "IF(seq > %2 AND MOD(seq, 2) = 0, 'XXXXXXXXXX', '') FROM seq_1_to_%1")
            .arg(n)
            .arg(vencidos)
            .arg(kContratos),
        "ANALYZE TABLE gen_contratos_detalle, gen_contratos_cabecera",
    };
    // ANALYZE has to stay last: it refreshes the optimizer's statistics after the bulk load, so
    // the timed queries are planned for the full tables and not for empty ones.
    for (const QString& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

// The steady clock does not jump when the system time is adjusted, so an interval can't come out
// negative.
double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Returns -1 when the query fails or gives no row. A real count can't be negative, so the final
// comparison with the due months then fails.
long long contar(conexion::MySql& cn, const QString& sql) {
    const auto c = gestor_bd::consultar(cn, sql);
    return c && !c->vacio() ? c->valor(0, 0).entero() : -1;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi turns text that is not a number into 0.
    const int n = argc > 1 ? std::atoi(argv[1]) : 60000;
    const int vencidos = argc > 2 ? std::atoi(argv[2]) : 3000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    auto p = std::make_shared<procedimientos::Parametros>(false);
    // S01 is the id of the series row that sembrar inserts; change both together.
    p->set(QStringLiteral("cja18"), procedimientos::Parametros::tipar(QStringLiteral("S01"), QStringLiteral("C")));
    p->set(QStringLiteral("cja04"), procedimientos::Parametros::tipar(QStringLiteral("0004"), QStringLiteral("C")));
    // The job takes no arguments, so its parameters and user are placed in the shared context
    // before it is called.
    zv::ctx().oparametros = p;
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
    zv::ctx().ouser = u;
    int salida = 0;
    {
        // The inner block ends this connection's scope before the database is dropped through
        // another one. cn is a reference obtained from a, so it must not be used after the block.
        conexion::Ambito a;
        auto& cn = a.cn();
        if (!sembrar(cn, n, vencidos)) return 1;
        // One query for both counts, before and after the idle starts, so that they can be
        // compared directly.
        const QString rent = QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab WHERE glosa LIKE 'RECIBO ALQUIER%'");

        auto t = std::chrono::steady_clock::now();
        datos::Contratos().generar_recibos_alquiler();
        // Read before counting, so the count query stays out of the job's time.
        const double t_tarea = segundos_desde(t);
        const long long ordenes = contar(cn, rent);

        // The same headers and lines again, in two statements and one commit.
        t = std::chrono::steady_clock::now();
        {
            // The new database holds just the job's rows, so the copy needs no WHERE. Ids swap
            // their first character for B, in the headers and in the lines' id_cabecera alike,
            // which keeps each copied line tied to its copied header. The commit is reached only
            // if both inserts succeed, and it is part of the measured time.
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
        const double t_lote = segundos_desde(t);
        // The copies keep their glosa, so left in place they would be counted again below: 6,000
        // orders instead of 3,000. Lines go before the headers they point to.
        gestor_bd::ejecutar_sentencia(cn, "DELETE FROM cja_recibo_det WHERE id_registro LIKE 'B%'");
        gestor_bd::ejecutar_sentencia(cn, "DELETE FROM cja_recibo_cab WHERE id_registro LIKE 'B%'");

        // A start value above any real time, so the first pass replaces it.
        double mejor = 1e9;
        // The timed run above has already billed the due months, so these passes measure the
        // search alone. Keeping the best of five filters out noise from the machine.
        for (int i = 0; i < 5; ++i) {
            t = std::chrono::steady_clock::now();
            datos::Contratos().generar_recibos_alquiler();
            mejor = std::min(mejor, segundos_desde(t));
        }
        const long long despues = contar(cn, rent);

        // Both rates divide the same count, so the ratio comes down to t_lote / t_tarea: 3,000
        // orders in 3.0 s against 1.2 s are 1,000/s and 2,500/s, or 40%.
        const double por_tarea = ordenes / t_tarea, por_lote = ordenes / t_lote;
        const double razon = por_tarea / por_lote;
        std::printf("Recibos de alquiler: %d meses, %d vencidos, %lld órdenes escritas\n", n, vencidos, ordenes);
        std::printf("  trabajo de inicio (una transacción por mes):  %9.1f órdenes/s (%.3f s)\n", por_tarea, t_tarea);
        std::printf("  inserción por lotes de las mismas filas:      %9.1f órdenes/s (%.3f s)\n", por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 30%%)%s\n", 100 * razon, razon < 0.3 ? "  NO ALCANZA" : "");
        std::printf("  inicio sin nada pendiente: %.1f ms (máximo 50 ms)%s\n", 1000 * mejor,
                    mejor >= 0.05 ? "  NO ALCANZA" : "");
        if (despues != ordenes) std::printf("  un inicio sin nada pendiente escribió %lld órdenes\n", despues - ordenes);
        // Speed is not enough: the job must also have written one order per due month, and the
        // idle starts none. If no order was written the ratio is 0/0, a NaN that passes the 0.3
        // test, and the comparison with vencidos catches it. The limits are repeated in the
        // messages above.
        salida = razon < 0.3 || mejor >= 0.05 || despues != ordenes || ordenes != vencidos ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
