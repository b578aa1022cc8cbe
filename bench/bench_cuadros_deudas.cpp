// The debt boards over 100,000 pending lines of 2,000 persons (half members, half tenants; 50 lines
// each over twelve periods and a line without period, twelve concepts): the pending-payment export
// (the lines grouped, every person's board built and written into hist_Deudas.xlsx, the copy saved)
// and the cross table by concept (built and written into DeuConcp.xlsx), each against the
// spreadsheet filler writing the same cells with the same looks, already in memory, into a copy of
// the same template, in one run. Prints the rates in cells per second and their ratios, which must
// be at least 50%. The lines are made in memory: the screens read them once, before any of this.
// Run: build/bench/bench_cuadros_deudas
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "prueba.h"
#include "reports/cuadros_deudas.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace {

// ZENTAVO_BENCH_PERSONAS=<n> runs a smaller cooperative.
const int kPersonas = qEnvironmentVariableIsSet("ZENTAVO_BENCH_PERSONAS") ? qEnvironmentVariableIntValue("ZENTAVO_BENCH_PERSONAS") : 2000;
constexpr int kLineasPersona = 50;
const char* const kConceptos[] = {"0004", "0005", "0006", "0009", "0010", "0011",
                                  "0012", "0013", "0014", "0015", "0017", "0030"};

zv::Cursor lineas_periodo() {
    zv::Cursor c(QStringLiteral("qLineas"),
                 {{"id_persona"}, {"apenom"}, {"tipo_persona"}, {"id_periodo"}, {"nomperiodo"}, {"id_concepto"},
                  {"saldo", zv::TipoColumna::Numero, 12, 2}});
    for (int p = 0; p < kPersonas; ++p) {
        const bool socio = p % 2 == 0;
        const QString id = socio ? QStringLiteral("S%1").arg(p, 7, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(p, 8, 10, QLatin1Char('0'));
        const QString nombre = QStringLiteral("APELLIDO NUMERO %1 NOMBRE").arg(p);
        for (int l = 0; l < kLineasPersona; ++l) {
            const int mes = l % 13;  // 0: no period
            const QString per = mes == 0 ? QString() : QStringLiteral("2025%1").arg(mes, 2, 10, QLatin1Char('0'));
            c.agregar_fila({id, nombre, socio ? QStringLiteral("S") : QStringLiteral("I"),
                            mes == 0 ? zv::Valor() : zv::Valor(per), mes == 0 ? zv::Valor() : zv::Valor(QStringLiteral("MES %1 - 2025").arg(mes)),
                            QString::fromLatin1(kConceptos[(l * 7 + p) % 12]), zv::Decimal(10 + l % 9)});
        }
    }
    return c;
}

zv::Cursor lineas_totales(const zv::Cursor& base) {
    zv::Cursor c(QStringLiteral("qTotales"), {{"id_persona"}, {"apepat_persona"}, {"id_concepto"}, {"desc_concepto"},
                                              {"fecemision", zv::TipoColumna::Fecha}, {"per_asignado"},
                                              {"saldo", zv::TipoColumna::Numero, 12, 2}});
    for (int i = 0; i < base.num_filas(); ++i)
        c.agregar_fila({base.valor(i, 0), base.valor(i, 1), base.valor(i, 5), QStringLiteral("CONCEPTO"),
                        QDate(2025, 1, 1 + i % 28), base.valor(i, 3), base.valor(i, 6)});
    return c;
}

zv::Cursor catalogo() {
    zv::Cursor c(QStringLiteral("qCatalogo"), {{"id_concepto"}, {"desc_corta"}});
    for (const char* k : kConceptos) c.agregar_fila({QString::fromLatin1(k), QStringLiteral("CORTA ") + QLatin1String(k)});
    return c;
}

struct Medida {
    double segundos = 0;
    QString ruta;
};

Medida medir(const QString& plantilla, const QString& prefijo, const std::function<bool(excel::Libro&)>& llenar) {
    QElapsedTimer t;
    t.start();
    const auto ruta = plantillas::copiar(plantilla, prefijo);
    excel::Libro libro;
    if (!ruta || !libro.abrir(*ruta) || !llenar(libro) || !libro.guardar()) return {};
    return {t.nsecsElapsed() / 1e9, *ruta};
}

// The cells of a written sheet from `desde` on, with the fill each must get again: the filler's
// own run over them from memory. `relleno(fila, columna)` gives a cell's fill, if any.
struct Celda {
    int fila, columna;
    zv::Valor valor;
    std::optional<excel::Formato> formato;
};
std::vector<Celda> celdas(const excel::Hoja& h, int desde, const std::function<std::optional<excel::Formato>(int, int)>& f) {
    std::vector<Celda> r;
    const int filas = h.ultima_fila(), columnas = h.ultima_columna();  // each a walk over the sheet
    for (int fi = desde; fi <= filas; ++fi)
        for (int c = 1; c <= columnas; ++c)
            if (const zv::Valor& v = h.valor(fi, c); !v.es_nulo()) r.push_back({fi, c, v, f(fi, c)});
    return r;
}

bool informe(const char* nombre, const Medida& a, const QString& plantilla, int desde,
             const std::function<std::optional<excel::Formato>(const excel::Hoja&, int, int)>& formato) {
    const auto hoja = a.segundos > 0 ? excel::leer_hoja(a.ruta) : std::nullopt;
    if (!hoja) {
        std::fprintf(stderr, "%s: la exportación no se hizo\n", nombre);
        return false;
    }
    const auto cs = celdas(*hoja, desde, [&](int f, int c) { return formato(*hoja, f, c); });
    const Medida b = medir(plantilla, QStringLiteral("Rel"), [&](excel::Libro& l) {
        bool ok = true;
        for (const Celda& c : cs) {
            ok = ok && l.escribir(c.fila, c.columna, c.valor);
            if (c.formato) ok = ok && l.formato(c.fila, c.columna, *c.formato);
        }
        return ok;
    });
    if (b.segundos <= 0) return false;
    const double n = static_cast<double>(cs.size());
    const double ra = n / a.segundos, rb = n / b.segundos;
    std::printf("%s: %.0f celdas\n", nombre, n);
    std::printf("  el tablero (armado y escritura):        %9.0f celdas/s (%.2f s)\n", ra, a.segundos);
    std::printf("  el rellenador con las celdas en memoria: %9.0f celdas/s (%.2f s)\n", rb, b.segundos);
    std::printf("  razón: %.1f%% (mínimo 50%%)%s\n", 100 * ra / rb, ra / rb >= 0.5 ? "" : "  NO ALCANZA");
    return ra / rb >= 0.5;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zv::prueba::instalar_contexto_prueba();
    QTemporaryDir carpeta;
    const QString repo = zv::ctx().carpeta_programa;
    QDir().mkpath(carpeta.filePath(QStringLiteral("Plantillas")));
    for (const char* p : {"hist_Deudas.xlsx", "DeuConcp.xlsx"})
        QFile::copy(repo + QStringLiteral("/Plantillas/") + QLatin1String(p), carpeta.filePath(QStringLiteral("Plantillas/") + QLatin1String(p)));
    zv::ctx().carpeta_programa = carpeta.path();
    procedimientos::Parametros par(false);
    for (const char* k : {"04", "05", "06", "09", "10", "11", "12", "13", "14", "15", "17"})
        par.set(QStringLiteral("cja") + QLatin1String(k), zv::Valor(QStringLiteral("00") + QLatin1String(k)));

    zv::Cursor lineas = lineas_periodo();
    const zv::Cursor totales = lineas_totales(lineas);
    const zv::Cursor cat = catalogo();
    std::printf("%d líneas de %d personas\n", lineas.num_filas(), kPersonas);
    std::fflush(stdout);

    const Medida pendientes = medir(QStringLiteral("hist_Deudas.xlsx"), QStringLiteral("CdResumen"), [&](excel::Libro& l) {
        const reports::PendientesPago p(lineas, {QStringLiteral("0030")}, par);
        return p.escribir(l);
    });
    const excel::Formato gris{.relleno = QColor(217, 217, 217)};
    const bool a = informe("Cuadro de pagos pendientes (hist_Deudas.xlsx)", pendientes, QStringLiteral("hist_Deudas.xlsx"), 5,
                           [&](const excel::Hoja& h, int f, int c) -> std::optional<excel::Formato> {
                               // A heading row: its first cell is a person's label, not a period.
                               if (h.valor(f, 1).texto().contains(QStringLiteral(" - 2025")) ||
                                   h.valor(f, 1).texto() == QLatin1String("SIN PERIODO ASIG."))
                                   return std::nullopt;
                               (void)c;
                               return gris;
                           });

    const Medida cruce = medir(QStringLiteral("DeuConcp.xlsx"), QStringLiteral("MvCj"), [&](excel::Libro& l) {
        return reports::escribir_cruce(l, reports::cruce_conceptos(totales, cat));
    });
    const excel::Formato azul{.relleno = QColor(0, 128, 192), .color = QColor(255, 255, 255)};
    const bool b = informe("Deudas por concepto (DeuConcp.xlsx)", cruce, QStringLiteral("DeuConcp.xlsx"), 4,
                           [&](const excel::Hoja&, int f, int c) -> std::optional<excel::Formato> {
                               if (f == 4 && c >= 4) return azul;
                               return std::nullopt;
                           });
    return a && b ? 0 : 2;
}
