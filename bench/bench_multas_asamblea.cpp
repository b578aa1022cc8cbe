// The assembly fine run over 3,000 members, 2,500 of them absent and under 70 (one call of
// gen_generar_multas_asamblea: the closing, the block of counters and the set-based insert of
// the headers and lines, one commit), in orders per second, against the server's own set-based
// insert of the same headers and lines in one statement per table and one commit. The target is
// at least 50% of that rate; the figure is printed with the ratio, and the exit code is 2 when it
// falls short.
// Run: build/bench/bench_multas_asamblea [members]   (needs db/servidor start).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ordenes_lote.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_multas_%1").arg(getpid()); }

// n members: one in twelve present and one in twelve aged 70 or more (absent, exempt),
// which leaves 2,500 fines of 3,000 members. Every other member holds a stall.
bool sembrar(conexion::MySql& cn, int n) {
    const QString sentencias[] = {
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 0, 'I', 1)",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
        " ('0017', 'MULTA POR INASISTENCIA', 'MULTA', 1, 1)",
        "UPDATE prg_parametros SET valor_parametro = '0017' WHERE id_parametro = 'CJA17'",
        "INSERT INTO gen_asamblea_cab (id_asamblea, tipo_asamblea, fecasamblea, horaasamble, descripcion, obligaasist,"
        " montomulta, feclimpago, estado) VALUES ('0000000001', 'O', '2026-09-01', '18:00', 'ASAMBLEA', 1, 12.50,"
        " '2026-08-25', 1)",
        QStringLiteral("INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, fecnac) "
                       "SELECT CONCAT('S', LPAD(seq, 7, '0')), LPAD(seq, 8, '0'), 'SOCIO', 'DE PRUEBA', 'NOMBRE', 1, "
                       "IF(MOD(seq, 12) = 1, '1940-01-01', '1970-01-01') FROM seq_1_to_%1").arg(n),
        QStringLiteral("INSERT INTO gen_asistencia_asamblea (id_registro, id_asamblea, id_socio) "
                       "SELECT LPAD(seq, 10, '0'), '0000000001', CONCAT('S', LPAD(seq, 7, '0')) FROM seq_1_to_%1 "
                       "WHERE MOD(seq, 12) = 0").arg(n),
        QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado) SELECT LPAD(seq, 5, '0'), "
                       "CONCAT('P-', LPAD(seq, 5, '0')), 1, 1 FROM seq_1_to_%1 WHERE MOD(seq, 2) = 0").arg(n),
        QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) "
                       "SELECT LPAD(seq, 10, '0'), '2025-01-01', 'S', CONCAT('S', LPAD(seq, 7, '0')), LPAD(seq, 5, '0'), 1 "
                       "FROM seq_1_to_%1 WHERE MOD(seq, 2) = 0").arg(n),
    };
    for (const QString& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 3000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    int salida = 0;
    {
        conexion::Ambito a;
        auto& cn = a.cn();
        if (!sembrar(cn, n)) return 1;

        auto t = std::chrono::steady_clock::now();
        {
            gestor_bd::MySql g;
            g.set_procedimiento(QStringLiteral("gen_generar_multas_asamblea"));
            for (const zv::Valor& v : {zv::Valor(QStringLiteral("0000000001")), zv::Valor(QStringLiteral("S01")),
                                       zv::Valor(QDate(2026, 9, 2)), zv::Valor(QStringLiteral("202609")),
                                       zv::Valor(QStringLiteral("U0001"))})
                g.add_parametro(v);
            if (g.ejecutar(cn) <= 0) {
                std::fprintf(stderr, "la corrida de multas falló\n");
                return 1;
            }
        }
        const double t_corrida = zv::banco::segundos_desde(t);
        const long long multas =
            gestor_bd::consultar(cn, QStringLiteral("SELECT COUNT(*) FROM cja_recibo_det WHERE id_asamblea = '0000000001'"))
                ->valor(0, 0)
                .entero();

        // The same rows again, inserted in one statement per table and one commit.
        t = std::chrono::steady_clock::now();
        if (!zv::banco::copiar_ordenes_en_lote(cn, QStringLiteral("202609"), QStringLiteral("202610"))) return 1;
        const double t_lote = zv::banco::segundos_desde(t);
        const double por_corrida = multas / t_corrida, por_lote = multas / t_lote;
        const double razon = por_corrida / por_lote;
        std::printf("Multas de una asamblea: %d socios, %lld multas\n", n, multas);
        std::printf("  corrida de multas (una transacción):     %8.1f órdenes/s (%.3f s)\n", por_corrida, t_corrida);
        std::printf("  inserción por lotes de las mismas filas: %8.1f órdenes/s (%.3f s)\n", por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * razon, razon < 0.5 ? "  NO ALCANZA" : "");
        salida = razon < 0.5 ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
