// The pending run's server build of the monthly orders over 2,000 held stalls, as
// frm_generar_recibo_mensual sends them: blocks of datos::kPuestosPorBloque stalls, one call of
// gen_generar_recmensual_lote and one commit per block (the stalls locked and checked again, the
// block's rows written set-wise), in orders per second, against the server's batched insert of the
// same header, line and control rows in one statement per table and one commit. Three rounds (one
// period each) take turns and each side keeps its best time. The target is at least 40% of the
// batched rate; the figure is printed with the ratio, and the exit code is 2 when it falls short.
// Run: build/bench/bench_ordenes_mensuales [stalls]   (needs db/servidor start).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "members/generales.h"
#include "ordenes_lote.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_ordenes_%1").arg(getpid()); }

bool sembrar(conexion::MySql& cn, int n) {
    return zv::banco::ejecutar_todas(cn, {
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 0, 'I', 1)",
        "INSERT INTO prg_periodo VALUES ('202607', 'JULIO - 2026', '2026-07-31'), ('202608', 'AGOSTO - 2026', '2026-08-31'),"
        " ('202609', 'SEPTIEMBRE - 2026', '2026-09-30')",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
        " ('0009', 'APORTACION', 'APORTE', 'F', 1, 0, 1), ('0010', 'LUZ FIJA', 'LUZ F', 'F', 1, 0, 1),"
        " ('0011', 'AGUA FIJA', 'AGUA F', 'F', 1, 0, 1), ('0012', 'MANTENIMIENTO', 'MANT', 'F', 1, 0, 1),"
        " ('0013', 'ASISTENCIA SOCIAL', 'ASIST', 'F', 1, 0, 1)",
        "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES"
        " ('0000000003', '0009', '2024-01-01', '1900-01-01', 12, 1), ('0000000004', '0010', '2024-01-01', '1900-01-01', 25, 1),"
        " ('0000000005', '0011', '2024-01-01', '1900-01-01', 7.5, 1), ('0000000006', '0012', '2024-01-01', '1900-01-01', 4, 1),"
        " ('0000000007', '0013', '2024-01-01', '1900-01-01', 3, 1)",
        "UPDATE prg_parametros p JOIN (SELECT 'CJA09' id, '0009' v UNION ALL SELECT 'CJA10', '0010' UNION ALL"
        " SELECT 'CJA11', '0011' UNION ALL SELECT 'CJA12', '0012' UNION ALL SELECT 'CJA13', '0013' UNION ALL"
        " SELECT 'CJA18', 'S01' UNION ALL SELECT 'CJA26', '8') v ON v.id = p.id_parametro SET p.valor_parametro = v.v",
        QStringLiteral("INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio) "
                       "SELECT CONCAT('S', LPAD(seq, 7, '0')), LPAD(seq, 8, '0'), 'SOCIO', 'DE PRUEBA', 'NOMBRE', 1 "
                       "FROM seq_1_to_%1").arg(n),
        QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado, cnxelect, medluz, mlfunciona, "
                       "cnxagua, medagua, mafunciona) SELECT LPAD(seq, 5, '0'), CONCAT('P-', LPAD(seq, 5, '0')), 1, 1, 1, "
                       "'SM', 0, 1, 'SM', 0 FROM seq_1_to_%1").arg(n),
        QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) "
                       "SELECT LPAD(seq, 10, '0'), '2025-01-01', 'S', CONCAT('S', LPAD(seq, 7, '0')), LPAD(seq, 5, '0'), 1 "
                       "FROM seq_1_to_%1").arg(n),
    }, "sembrado");
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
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

        const datos::Generales g;
        // The pending run: one call and one commit per block of stalls, for one period.
        auto por_bloques = [&](const QString& periodo) {
            const auto t = std::chrono::steady_clock::now();
            int hechas = 0;
            for (int i = 1; i <= n; i += datos::kPuestosPorBloque) {
                QStringList bloque;
                for (int j = i; j <= n && j < i + datos::kPuestosPorBloque; ++j)
                    bloque << QStringLiteral("%1").arg(j, 5, 10, QLatin1Char('0'));
                hechas += g.generar_ord_cobro_mensual_lote(bloque, periodo, QStringLiteral("U0001")).value_or(0);
            }
            const double s = zv::banco::segundos_desde(t);
            if (hechas != n) std::fprintf(stderr, "solo %d de %d órdenes de %s\n", hechas, n, qPrintable(periodo));
            return hechas == n ? s : 0.0;
        };
        // The same rows again (those of `origen`, ids led by `letra`, into `destino`), inserted in
        // one batch per table and one commit.
        auto por_lote_de = [&](const QString& origen, const QString& letra, const QString& destino) {
            return zv::banco::lote_cronometrado(
                cn, {{QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo,"
                                     " fecemision, id_persona, numdni, ruc, id_periodo, monto, saldo, idpuesto, glosa,"
                                     " fvencimiento) SELECT CONCAT(?, SUBSTRING(id_registro, 2)), tipo_recibo, id_serie, serie,"
                                     " correlativo, fecemision, id_persona, numdni, ruc, ?, monto, saldo, idpuesto, glosa,"
                                     " fvencimiento FROM cja_recibo_cab WHERE id_periodo = ?"),
                      {letra, destino, origen}},
                     zv::banco::copia_lineas(origen, letra, destino), zv::banco::copia_control(origen, letra, destino)});
        };
        // Three rounds taking turns (one period each), each side keeping its best time.
        double t_puesto = 0, t_lote = 0;
        if (!zv::banco::mejores_de_rondas([&](int v) { return por_bloques(QStringLiteral("20260%1").arg(7 + v)); },
                                          [&](int v) {
                                              return por_lote_de(QStringLiteral("20260%1").arg(7 + v),
                                                                 QString(QChar(u'B' + v)), QStringLiteral("2026%1").arg(10 + v));
                                          },
                                          t_puesto, t_lote))
            return 1;
        const double por_puesto = n / t_puesto, por_lote = n / t_lote;
        const double razon = por_puesto / por_lote;
        std::printf("Órdenes mensuales de %d puestos (%lld líneas)\n", n,
                    gestor_bd::consultar(cn, QStringLiteral("SELECT COUNT(*) FROM cja_recibo_det WHERE id_periodo = '202607'"))
                        ->valor(0, 0)
                        .entero());
        std::printf("  bloques de %d puestos, una llamada y una confirmación cada uno: %8.1f órdenes/s (%.2f s)\n",
                    datos::kPuestosPorBloque, por_puesto, t_puesto);
        std::printf("  inserción por lotes de las mismas filas:                          %8.1f órdenes/s (%.2f s)\n",
                    por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 40%%)%s\n", 100 * razon, razon < 0.4 ? "  NO ALCANZA" : "");
        salida = razon < 0.4 ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
