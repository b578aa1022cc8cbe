// The statements computed on the workstation over a year of 100,000 journal lines: the yearly
// profit and loss, the fixed balance sheet over the year's twelve periods and the configurable
// balance sheet, each read and computed, and the server's cash flow, against reading the same
// year's lines into a Cursor.
// Three generated years; each round takes the next year. The target is at least 50% of the
// reading's rate; the exit code is 2 when a statement falls short.
// Run: build/bench/bench_estados [lines a year]   (needs db/servidor start).
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "accounting/contabilidad.h"
#include "anio_generado.h"
#include "books/estados.h"
#include "prueba.h"
#include "rondas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_estados_%1").arg(getpid()); }

double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

const char* const kAnios[zv::banco::kRondas] = {"2022", "2023", "2024"};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int lineas = (argc > 1 ? std::atoi(argv[1]) : 100000) / 24 * 24;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    const auto msg = zv::prueba::instalar_contexto_prueba(nombre_bd());
    const auto t_gen = std::chrono::steady_clock::now();
    for (const char* anio : kAnios) {
        if (!books::prueba::generar_anio({QString::fromLatin1(anio), 7, lineas / 24}, &error)) {
            std::fprintf(stderr, "No se pudo generar %s: %s\n", anio, qPrintable(error));
            return 1;
        }
    }
    std::printf("Tres años de %d líneas escritos en %.1f s\n", lineas, segundos_desde(t_gen));
    {
        // Every title the generated year posts to, on the installed lines in turn.
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral(
            "INSERT INTO ctb_bgen_config (id_registro, id_linea, id_cuenta) "
            "SELECT CONCAT('B', LPAD(ROW_NUMBER() OVER (ORDER BY t.id_cuenta), 9, '0')), "
            "       LPAD(1 + MOD(ROW_NUMBER() OVER (ORDER BY t.id_cuenta), 18), 2, '0'), t.id_cuenta "
            "  FROM ctb_plcuentas t WHERE t.tipo = 'T'"));
    }

    const auto lectura = [](int v) -> double {
        const QString anio = QString::fromLatin1(kAnios[v]);
        const auto t = std::chrono::steady_clock::now();
        const auto c = books::lineas_periodos(anio + QStringLiteral("01"), anio + QStringLiteral("12"));
        return c && !c->vacio() ? segundos_desde(t) : 0.0;
    };
    struct Estado {
        const char* nombre;
        std::function<bool(const QString& anio)> calcular;
    };
    const Estado estados[] = {
        {"Pérdidas y ganancias del año",
         [](const QString& anio) {
             const auto c = books::lineas_periodos(anio + QStringLiteral("01"), anio + QStringLiteral("12"));
             return c && books::estado_perdidas_ganancias(*c).num_filas() == 16;
         }},
        {"Balance de formato fijo, 01 a 12",
         [](const QString& anio) {
             const auto c = books::lineas_periodos(anio + QStringLiteral("01"), anio + QStringLiteral("12"));
             return c && books::balance_general(*c, anio + QStringLiteral("01"), anio + QStringLiteral("12")).num_filas() == 37;
         }},
        {"Balance configurable del año",
         [](const QString& anio) {
             const auto c = books::lineas_periodos(anio + QStringLiteral("01"), anio + QStringLiteral("12"));
             const datos::Contabilidad ctb;
             const auto config = ctb.bgenconfig_listado();
             const auto detalle = ctb.bgendetalle_listado();
             return c && config && detalle && !books::balance_configurable(*c, *detalle, *config).resultado.vacio();
         }},
        // Computed by the server: each cash line looks up the other line of its source.
        {"Flujo de efectivo del año (servidor)",
         [](const QString& anio) { return datos::Contabilidad().flujo_efectivo_anio(anio).has_value(); }},
    };
    int codigo = 0;
    for (const Estado& e : estados) {
        const auto corrida = [&](int v) -> double {
            const auto t = std::chrono::steady_clock::now();
            return e.calcular(QString::fromLatin1(kAnios[v])) ? segundos_desde(t) : 0.0;
        };
        double t_estado = 0, t_lectura = 0;
        if (!zv::banco::mejores_de_rondas(corrida, lectura, t_estado, t_lectura)) {
            std::fprintf(stderr, "una ronda falló: %s\n", qPrintable(msg->textos().join(u'\n')));
            return 1;
        }
        const double razon = t_lectura / t_estado;
        std::printf("%s\n", e.nombre);
        std::printf("  leer y calcular:           %9.0f líneas/s (%.3f s)\n", lineas / t_estado, t_estado);
        std::printf("  leer las líneas del año:   %9.0f líneas/s (%.3f s)\n", lineas / t_lectura, t_lectura);
        std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * razon, razon < 0.5 ? "  NO ALCANZA" : "");
        if (razon < 0.5) codigo = 2;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE ") + nombre_bd());
    return codigo;
}
