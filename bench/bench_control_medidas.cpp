// The yearly control of readings of 2,000 stalls and 12 periods (24,000 sheet rows, both services
// read every period, every tenth stall without water) made by Reportes::generar_excel_medidas
// from the database (stalls, readings and periods fetched, rows built, cells written, the copy
// saved) against the spreadsheet filler writing the same cells, already in memory, into a copy of
// the same template, in one run. Prints both rates in cells per second and their ratio, which
// must be at least 50%.
// Run: build/bench/bench_control_medidas   (needs db/servidor start).
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "prueba.h"
#include "reports/reportes.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

// Sets the size of the seed through the seq_1_to_N tables, and main also expects exactly kPuestos
// * 12 sheet rows, so seed and check move together.
constexpr int kPuestos = 2000;
// Four leading columns plus two blocks of nine, columns 5 to 13 and 14 to 22; por_relleno relies
// on this layout to find the amounts.
constexpr int kColumnas = 22;

// The process id keeps simultaneous runs on separate databases. The name stays the same within a
// run, so creating, using and dropping all reach the same one.
QString nombre_bd() { return QStringLiteral("zb_control_medidas_%1").arg(getpid()); }

// Only a negative result counts as failure, so a statement that touches no rows still passes.
bool ejecutar(conexion::MySql& cn, const QString& sql) {
    if (gestor_bd::ejecutar_sentencia(cn, sql) >= 0) return true;
    std::fprintf(stderr, "falló: %s\n", qPrintable(sql.left(120)));
    return false;
}

// The inserts are chained with &&, so the first one that fails stops the seeding. Ids come from
// the same sequence number in every table: person 00000007 holds stall 00007.
bool sembrar() {
    conexion::Ambito a;
    auto& cn = a.cn();
    const QString n = QString::number(kPuestos);
    // Shared by both services: %1 is the table, %2 the id's first letter, %3 the number of stalls.
    // Stall 37 in month 5 gives 37 * 100 + 5, so L000003705; months stay below 100, so ids cannot
    // clash. Each month's previous reading equals the last month's reading, and day m * 28 of the
    // year falls inside month m (12 gives day 336, 2 December).
    const QString lecturas = QStringLiteral(
        "INSERT INTO %1 (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo, monto_facturar, fec_medida)"
        " SELECT CONCAT('%2', LPAD(p.seq * 100 + m.seq, 9, '0')), LPAD(p.seq, 5, '0'), CONCAT('2025', LPAD(m.seq, 2, '0')),"
        " 100 * m.seq, 100 * m.seq + 100, 100, 66.4, MAKEDATE(2025, m.seq * 28)"
        " FROM seq_1_to_%3 p JOIN seq_1_to_12 m");
    // Stalls 10, 20, 30 and so on get cnxagua 0, but the last insert still gives them water
    // readings like the others.
    return ejecutar(cn, QStringLiteral("INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres)"
                                       " SELECT LPAD(seq, 8, '0'), LPAD(seq, 8, '0'), 'APELLIDO', CONCAT('NUMERO ', seq),"
                                       " 'TITULAR' FROM seq_1_to_%1").arg(n)) &&
           ejecutar(cn, QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, cnxelect, medluz, mlfunciona, cnxagua,"
                                       " medagua, mafunciona, estado) SELECT LPAD(seq, 5, '0'), CONCAT('P-', LPAD(seq, 4, '0')),"
                                       " 1, 'MP', 1, IF(seq MOD 10 = 0, 0, 1), 'MP', 1, 1 FROM seq_1_to_%1").arg(n)) &&
           ejecutar(cn, QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado)"
                                       " SELECT LPAD(seq, 10, '0'), '2024-01-01', 'A', LPAD(seq, 8, '0'), LPAD(seq, 5, '0'), 1"
                                       " FROM seq_1_to_%1").arg(n)) &&
           ejecutar(cn, QStringLiteral("INSERT INTO prg_periodo (id_periodo, nomperiodo) SELECT CONCAT('2025', LPAD(seq, 2, '0')),"
                                       " CONCAT(ELT(seq, 'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO',"
                                       " 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE'), ' - 2025') FROM seq_1_to_12")) &&
           ejecutar(cn, lecturas.arg(QStringLiteral("gen_consumo_electrico"), QStringLiteral("L"), n)) &&
           ejecutar(cn, lecturas.arg(QStringLiteral("gen_consumo_agua"), QStringLiteral("A"), n));
}

// The export as the board runs it; its seconds, 0 on failure.
double por_reporte(QString* ruta) {
    QElapsedTimer t;
    t.start();
    // The call's outcome is judged by the file it leaves, looked for below once the time has been
    // taken.
    datos::Reportes().generar_excel_medidas(QStringLiteral("2025"));
    const double s = t.nsecsElapsed() / 1e9;
    const QStringList l = QDir(zv::ruta_programa(QStringLiteral("OutFile"))).entryList({QStringLiteral("Med*.xlsx")}, QDir::Files);
    // Exactly one match is required: none means no export, and with several there is no telling
    // which one was timed.
    if (l.size() != 1) return 0;
    *ruta = zv::ruta_programa(QStringLiteral("OutFile/") + l.first());
    return s;
}

// The same cells, values and looks read back from the export, written by the filler alone.
double por_relleno(const excel::Hoja& hoja) {
    // The flags are worked out before the clock starts, so the timed loop only writes and formats.
    struct Celda {
        int fila, columna;
        zv::Valor valor;
        bool monto, no_aplica;
    };
    std::vector<Celda> celdas;
    celdas.reserve(static_cast<size_t>(kPuestos) * 12 * kColumnas);
    // Data starts at row 8; main subtracts the 7 rows above it when it counts.
    for (int f = 8; f <= hoja.ultima_fila(); ++f) {
        for (int c = 1; c <= kColumnas; ++c) {
            const zv::Valor& v = hoja.valor(f, c);
            if (v.es_nulo()) continue;
            // Position inside a nine-column block, from 0 to 8 once c is at least 5. Offsets 4, 6
            // and 8 take the amount format: columns 9, 11 and 13, then 18, 20 and 22. A cell
            // reading NO APLICA takes the red fill instead, never both.
            const int k = (c - 5) % 9;
            const bool no_aplica = v.es_texto() && v.texto() == QLatin1String("NO APLICA");
            celdas.push_back({f, c, v, c >= 5 && !no_aplica && (k == 4 || k == 6 || k == 8), no_aplica});
        }
    }
    const excel::Formato monto{.numero = QStringLiteral("#,##0.00")};
    const excel::Formato rojo{.relleno = QColor(255, 215, 215)};
    // Started after the list is complete, so reading the export back is not charged to the filler.
    // Copying the template, opening it and saving are timed, as they are for the export.
    QElapsedTimer t;
    t.start();
    const auto ruta = plantillas::copiar(QStringLiteral("plMedAnio.xlsx"), QStringLiteral("Rel"));
    excel::Libro libro;
    if (!ruta || !libro.abrir(*ruta)) return 0;
    // The year sits above row 8, so the list of cells does not hold it and it is written
    // separately.
    libro.escribir_texto(4, 2, QStringLiteral("2025"));
    for (const Celda& c : celdas) {
        libro.escribir(c.fila, c.columna, c.valor);
        if (c.monto) libro.formato(c.fila, c.columna, monto);
        if (c.no_aplica) libro.formato(c.fila, c.columna, rojo);
    }
    if (!libro.guardar()) return 0;
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when it is built. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    // A program folder of its own with the template; the export is opened by nobody.
    QTemporaryDir carpeta;
    // Read before carpeta_programa is redirected below; afterwards the path to the original
    // template would be lost.
    const QString repo = zv::ctx().carpeta_programa;
    QDir().mkpath(carpeta.filePath(QStringLiteral("Plantillas")));
    QFile::copy(repo + QStringLiteral("/Plantillas/plMedAnio.xlsx"), carpeta.filePath(QStringLiteral("Plantillas/plMedAnio.xlsx")));
    zv::ctx().carpeta_programa = carpeta.path();
    // Reports success without starting anything, so no spreadsheet program opens during the
    // measurement.
    shell::instalar_lanzador([](const QString&, const QStringList&) { return true; });
    // Stays 1 if seeding or either export fails; 2 means both ran but the ratio or the row count
    // fell short.
    int salida = 1;
    QString ruta;
    if (sembrar()) {
        const double reporte = por_reporte(&ruta);
        // Each step runs only if the one before gave a result, so a failed export is neither read
        // nor compared.
        const auto hoja = reporte > 0 ? excel::leer_hoja(ruta) : std::nullopt;
        const double relleno = hoja ? por_relleno(*hoja) : 0;
        if (reporte > 0 && relleno > 0) {
            const int filas = hoja->ultima_fila() - 7;
            // Counts every position of the grid, blanks included, although the filler skips the
            // blanks. Both rates share this figure, so it cancels out and the ratio is relleno /
            // reporte: 1.2 s against 2 s gives 60%.
            const double celdas = static_cast<double>(filas) * kColumnas;
            const double a = celdas / reporte, b = celdas / relleno;
            std::printf("Control anual de %d puestos x 12 periodos: %d filas, %.0f celdas\n", kPuestos, filas, celdas);
            std::printf("  generar_excel_medidas (lectura, armado y escritura): %9.0f celdas/s (%.2f s)\n", a, reporte);
            std::printf("  el rellenador con las celdas en memoria:             %9.0f celdas/s (%.2f s)\n", b, relleno);
            std::printf("  razón: %.1f%% (mínimo 50%%)%s\n", 100 * a / b, a / b >= 0.5 ? "" : "  NO ALCANZA");
            salida = filas == kPuestos * 12 && a / b >= 0.5 ? 0 : 2;
        } else {
            std::fprintf(stderr, "la exportación no se hizo\n");
        }
    }
    // Reached whether or not the measurement worked, so the scratch database is dropped in both
    // cases.
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE `") + nombre_bd() + u'`');
    return salida;
}
