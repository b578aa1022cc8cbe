// Recording a register version of 20,000 documents (one procedure call with the ids as one JSON
// text) against the same rows inserted by the program as multi-row inserts in 1,000-row
// transactions. The target is at least 50% of that rate; the exit code is 2 when it falls short.
// Rounds take turns (rondas.h); each round records a new register period.
// Run: build/bench/bench_versiones [documents]   (needs db/servidor start).
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "books/versiones.h"
#include "prueba.h"
#include "rondas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_versiones_%1").arg(getpid()); }

double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

QString id_documento(int ronda, int i) { return QStringLiteral("D%1%2").arg(ronda).arg(i, 8, 10, QChar(u'0')); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    const auto msg = zv::prueba::instalar_contexto_prueba(nombre_bd());
    conexion::Ambito a;
    auto& cn = a.cn();
    const books::Generacion_version g{QDate(2025, 12, 2), QStringLiteral("09:15"), QStringLiteral("ESTACION01"),
                                      QStringLiteral("U0001")};
    auto corrida = [&](int v) -> double {
        QStringList ids;
        for (int i = 0; i < n; ++i) ids << id_documento(v, i);
        const QString periodo = QStringLiteral("20250%1").arg(v + 1);
        const auto t = std::chrono::steady_clock::now();
        const int version = books::registrar_version(cn, books::Registro::Ventas, periodo,
                                                     QStringLiteral("LE20456789012") + periodo + QStringLiteral("0014010000001"), ids, g);
        return version == 1 ? segundos_desde(t) : 0.0;
    };
    // The same rows of another register letter, 1,000 to a statement and a transaction.
    auto referencia = [&](int v) -> double {
        const auto t = std::chrono::steady_clock::now();
        for (int desde = 0; desde < n; desde += 1000) {
            QString sql = QStringLiteral("INSERT INTO ctb_regcomven VALUES ");
            const int hasta = std::min(n, desde + 1000);
            for (int i = desde; i < hasta; ++i) {
                sql += QStringLiteral("%1('R%2%3', '%4', 'C', '202501', 'LEREFERENCIA%5', 1, '2025-12-02', '09:15', 'ESTACION01', 'U0001')")
                           .arg(i == desde ? QString() : QStringLiteral(","))
                           .arg(v)
                           .arg(i, 8, 10, QChar(u'0'))
                           .arg(id_documento(v, i))
                           .arg(v);
            }
            conexion::Transaccion tr(cn);
            if (!tr || gestor_bd::ejecutar_sentencia(cn, sql) < 0 || !tr.confirmar()) return 0.0;
        }
        return segundos_desde(t);
    };
    double t_version = 0, t_lote = 0;
    const bool ok = zv::banco::mejores_de_rondas(corrida, referencia, t_version, t_lote);
    if (!ok) {
        std::fprintf(stderr, "una ronda falló: %s\n", qPrintable(msg->textos().join(u'\n')));
        return 1;
    }
    const double por_version = n / t_version, por_lote = n / t_lote, razon = por_version / por_lote;
    std::printf("Versión del registro de %d documentos\n", n);
    std::printf("  un procedimiento, una transacción:           %9.1f filas/s (%.3f s)\n", por_version, t_version);
    std::printf("  inserción en lotes de 1,000 por transacción: %9.1f filas/s (%.3f s)\n", por_lote, t_lote);
    std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * razon, razon < 0.5 ? "  NO ALCANZA" : "");
    gestor_bd::ejecutar_sentencia(cn, QStringLiteral("DROP DATABASE ") + nombre_bd());
    return razon < 0.5 ? 2 : 0;
}
