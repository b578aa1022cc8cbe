// The period posting of 100,000 collection-order lines (the sources read, the lines computed by
// the rules of the entry type, staged, and moved into the journal in the write step's one
// transaction), in journal lines per second, against the server's own rate for inserting the
// same rows as multi-row inserts of 1,000 rows, each in its own transaction. The target is at
// least 50% of that rate; the figures are printed with the ratio, and the exit code is 2 when it
// falls short.
// Run: build/bench/bench_contabilizacion [source lines]   (needs db/servidor start).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "accounting/contabilizacion.h"
#include "accounting/escritura_asientos.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_contabilizacion_%1").arg(getpid()); }

// n order lines of period 202507 in n / 100 orders, alternately of a taxed and an untaxed
// concept, each concept with one rule of entry type 001.
bool sembrar(conexion::MySql& cn, int n) {
    const QString sentencias[] = {
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado, afecto_impuesto) VALUES"
        " ('0001', 'ALQUILER DE PUESTO', 'ALQUILER', 1, 1, 1), ('0002', 'APORTE MENSUAL', 'APORTE', 1, 1, 0)",
        "INSERT INTO ctb_plcuentas (id_cuenta, descripcion, tipo) VALUES ('121201', 'EMITIDAS EN CARTERA', 'D')",
        "INSERT INTO ctb_tipo_asientos VALUES ('001', 'PROVISION DE ORDENES', 1, 'R')",
        "INSERT INTO ctb_config_conceptos (id_registro, id_concepto, id_cuenta, id_tipo_asiento, columna, valor_asignar)"
        " VALUES ('0000000001', '0001', '121201', '001', 'D', 'T'), ('0000000002', '0002', '121201', '001', 'D', 'T')",
        QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_periodo, fecemision, monto, saldo) "
                       "SELECT LPAD(seq, 10, '0'), 'I', '202507', '2025-07-01', 0, 0 FROM seq_1_to_%1")
            .arg(std::max(1, n / 100)),
        QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, fecha) "
                       "SELECT LPAD(seq, 10, '0'), LPAD(1 + (seq - 1) DIV 100, 10, '0'), IF(MOD(seq, 2) = 0, '0001', '0002'),"
                       " 10 + MOD(seq, 90), 0, '202507', '2025-07-01' FROM seq_1_to_%1")
            .arg(n),
    };
    for (const QString& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

QString citado(const QString& t) { return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; }

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    int salida = 0;
    {
        {
            conexion::Ambito a;
            if (!sembrar(a.cn(), n)) return 1;
        }

        auto t = std::chrono::steady_clock::now();
        const auto calculo = accounting::calcular_periodo(QStringLiteral("202507"), QStringLiteral("001"), QStringLiteral("R"),
                                                          zv::Decimal(18));
        if (!calculo) return 1;
        const double t_calculo = segundos_desde(t);
        accounting::CorridaAsientos corrida;
        corrida.id_periodo = QStringLiteral("202507");
        corrida.tipo_documento = QStringLiteral("001");
        corrida.user_registra = QStringLiteral("U0001");
        double t_carga = 0;
        const accounting::ResultadoEscritura r =
            accounting::escribir_asientos(corrida, calculo->lineas, [&](int escritas, int total) {
                if (escritas == total) t_carga = segundos_desde(t);
            });
        if (!r.ok()) {
            std::fprintf(stderr, "la contabilización falló\n");
            return 1;
        }
        const double t_corrida = segundos_desde(t);
        const auto lineas = static_cast<long long>(calculo->lineas.size());

        // The same rows again (another period, other ids), as multi-row inserts of 1,000 rows,
        // one transaction each.
        conexion::Ambito a;
        auto& cn = a.cn();
        t = std::chrono::steady_clock::now();
        for (size_t desde = 0; desde < calculo->lineas.size(); desde += 1000) {
            QString sql = QStringLiteral(
                "INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber, tipo_documento, id_regasiento,"
                " estado, fec_asiento, fec_registro, user_registra, tipo, torigen, id_cabecera, id_detalle) VALUES ");
            const size_t hasta = std::min(calculo->lineas.size(), desde + 1000);
            for (size_t i = desde; i < hasta; ++i) {
                const accounting::LineaAsiento& l = calculo->lineas[i];
                if (i > desde) sql += u',';
                sql += u'(' + citado(QStringLiteral("B%1").arg(i, 9, 10, QChar(u'0'))) + QStringLiteral(", '202508', ") +
                       citado(l.id_cuenta) + u',' + l.debe.texto(2) + u',' + l.haber.texto(2) + QStringLiteral(", '001', ") +
                       citado(l.id_regasiento) + QStringLiteral(", 1, '2025-08-01', '2026-07-27', 'U0001', 'A', ") +
                       citado(l.torigen) + u',' + citado(l.id_cabecera) + u',' + citado(l.id_detalle) + u')';
            }
            conexion::Transaccion tr(cn);
            if (gestor_bd::ejecutar_sentencia(cn, sql) < 0 || !tr.confirmar()) {
                std::fprintf(stderr, "inserción por lotes falló\n");
                return 1;
            }
        }
        const double t_lote = segundos_desde(t);
        const double por_corrida = lineas / t_corrida, por_lote = lineas / t_lote;
        const double razon = por_corrida / por_lote;
        std::printf("Contabilización de periodo: %d líneas de origen, %lld asientos\n", n, lineas);
        std::printf("  contabilización (lectura a asientos confirmados): %9.1f asientos/s (%.3f s: lectura y cálculo %.3f s,"
                    " carga %.3f s, paso final %.3f s)\n",
                    por_corrida, t_corrida, t_calculo, t_carga - t_calculo, t_corrida - t_carga);
        std::printf("  inserción multifila de 1.000 por transacción:     %9.1f asientos/s (%.3f s)\n", por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * razon, razon < 0.5 ? "  NO ALCANZA" : "");
        salida = razon < 0.5 ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
