// The books' outputs against reading their rows: the journal's electronic-ledger file of 100,000
// lines (read, built and written under its name) against the same read into a Cursor; the period
// journal's spreadsheet of 20,000 rows through its screen against the filler writing the same
// cells from memory into the same template. Each target is at least 50% of its reference's rate;
// the exit code is 2 when one falls short. Rounds take turns (rondas.h).
// Run: build/bench/bench_libros [lines] [rows]   (needs db/servidor start).
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "accounting/contabilidad.h"
#include "accounting/escritura_asientos.h"
#include "books/comun.h"
#include "books/frm_libro_periodo.h"
#include "books/libro_electronico.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "prueba.h"
#include "rondas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace {

// The process id keeps simultaneous runs in separate databases; the name stays constant within a
// run, so the final DROP hits the database created at the start.
QString nombre_bd() { return QStringLiteral("zb_libros_%1").arg(getpid()); }

// The steady clock is monotonic, so a change of system time during a round can't distort the
// result.
double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// n lines of one period, two to an entry.
bool asentar(const QString& periodo, int n) {
    accounting::CorridaAsientos c;
    c.id_periodo = periodo;
    c.tipo_documento = QStringLiteral("IM");
    c.tipo = QStringLiteral("M");
    c.reemplazo = accounting::CorridaAsientos::Reemplazo::Ninguno;
    // The period is a year and a two-digit month: "202503" gives 2025 and 3, hence 1 March 2025.
    const QDate inicio(periodo.left(4).toInt(), periodo.mid(4).toInt(), 1);
    std::vector<accounting::LineaAsiento> l;
    for (int i = 0; i < n; ++i) {
        // Amounts cycle from 1.00 (i = 0) to 90.99 (i = 8999) in exact decimals. Even lines carry
        // theirs in the first amount on 1011, odd lines in the second on 7011.
        const zv::Decimal m = zv::Decimal(100 + i % 9000) / zv::Decimal(100);
        // Adding i % 28 days gives days 1 to 28, so each date stays inside its period in every
        // month, February included.
        l.push_back({i % 2 ? QStringLiteral("7011") : QStringLiteral("1011"), i % 2 ? zv::Decimal(0) : m, i % 2 ? m : zv::Decimal(0),
                     QStringLiteral("XXXXXXXXXX"), inicio.addDays(i % 28), QString(), QString(), QString()});
    }
    return accounting::escribir_asientos(c, l).ok();
}

}  // namespace

int main(int argc, char** argv) {
    // The spreadsheet goes through its screen: widgets, on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lineas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int filas = argc > 2 ? std::atoi(argv[2]) : 20000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    const auto msg = zv::prueba::instalar_contexto_prueba(nombre_bd());
    // Read before carpeta_programa is replaced below, since the link needs the real folder that
    // holds Plantillas.
    const QString repo = zv::ctx().carpeta_programa;
    const QString carpeta = QDir::temp().absoluteFilePath(QStringLiteral("bench_libros_%1").arg(getpid()));
    QDir().mkpath(carpeta);
    // The temporary folder becomes the program folder, and this link keeps the real templates
    // reachable from it.
    QFile::link(QDir(repo).absoluteFilePath(QStringLiteral("Plantillas")), carpeta + QStringLiteral("/Plantillas"));
    zv::ctx().carpeta_programa = carpeta;
    zv::ctx().avisos = nullptr;
    auto p = std::make_shared<procedimientos::Parametros>(false);
    // The same number is passed to ruta_libro and written in cell (5, 2) of the reference sheet;
    // the three must change together.
    p->set(QStringLiteral("gen01"), zv::Valor("20456789012"));
    zv::ctx().oparametros = p;
    // The launcher reports success without starting anything, so no outside program opens during a
    // timed export.
    shell::instalar_lanzador([](const QString&, const QStringList&) { return true; });
    {
        conexion::Ambito a;
        // These are the two accounts asentar posts to.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre, nivel) "
                                                             "VALUES ('1011', 'CAJA PRINCIPAL', 'D', '101', 3), "
                                                             "('7011', 'VENTA DE SERVICIOS', 'D', '701', 3)"));
    }
    // One period per round and side for the journal file; one for the spreadsheet.
    for (int v = 0; v < zv::banco::kRondas; ++v) {
        // The pattern leaves one digit for the month, so it yields six-character periods for up to
        // nine rounds: v = 0 gives "202501".
        if (!asentar(QStringLiteral("20250%1").arg(v + 1), lineas)) {
            std::fprintf(stderr, "no se pudo asentar: %s\n", qPrintable(msg->textos().join(u'\n')));
            return 1;
        }
    }
    // A period outside the 2025 ones, so the spreadsheet's row count is exactly `filas`, whatever
    // `lineas` is.
    if (!asentar(QStringLiteral("202412"), filas)) return 1;

    datos::Contabilidad ctb;
    // Times the read, the building of the lines and the write together. Zero seconds stands for a
    // failed round, as in the other three lambdas.
    auto archivo = [&](int v) -> double {
        const QString periodo = QStringLiteral("20250%1").arg(v + 1);
        const auto t = std::chrono::steady_clock::now();
        const auto datos = ctb.datos_libro_diario(periodo);
        if (!datos) return 0.0;
        const QStringList l = books::lineas_diario(*datos);
        const QString ruta = books::ruta_libro(books::Libro::Diario, QStringLiteral("20456789012"), periodo);
        if (books::escribir_libro(books::Libro::Diario, ruta, l, periodo) != books::Resultado::Escrito) return 0.0;
        return segundos_desde(t);
    };
    auto lectura = [&](int v) -> double {
        const auto t = std::chrono::steady_clock::now();
        const auto datos = ctb.datos_libro_diario(QStringLiteral("20250%1").arg(v + 1));
        // A short read counts as a failure; otherwise the reference would look faster than it is
        // for the full journal.
        return datos && datos->num_filas() == lineas ? segundos_desde(t) : 0.0;
    };
    double t_archivo = 0, t_lectura = 0;
    if (!zv::banco::mejores_de_rondas(archivo, lectura, t_archivo, t_lectura)) {
        std::fprintf(stderr, "una ronda del diario falló: %s\n", qPrintable(msg->textos().join(u'\n')));
        return 1;
    }

    books::frm_librodiario_txt f;
    f.cntperiodo->SpnAnio->setValue(2024);
    f.cntperiodo->CmbPeriodo->set_value(QStringLiteral("12"));
    // The screen is set to December 2024 and its grid loaded once, before any round is timed.
    f.actualizar_grilla();
    // Read outside the timing, so the reference fill measures only the copying, filling and saving
    // of the workbook.
    const auto hoja = ctb.libro_diario_x_periodo_xls(QStringLiteral("202412"));
    if (!hoja || hoja->num_filas() != filas) return 1;
    auto exportar = [&](int) -> double {
        const auto t = std::chrono::steady_clock::now();
        f.generar_excel();
        // Success is judged by the message list: its last entry must be exactly "Excel Generado".
        return msg->textos().endsWith(QStringLiteral("Excel Generado")) ? segundos_desde(t) : 0.0;
    };
    // The same cells from memory into a copy of the same template.
    auto relleno = [&](int) -> double {
        const auto t = std::chrono::steady_clock::now();
        // Copying and opening the template count in the reference's time.
        const auto copia = plantillas::copiar(QStringLiteral("PlLibroDiario.xlsx"), QStringLiteral("Ref"));
        excel::Libro libro;
        if (!copia || !libro.abrir(*copia)) return 0.0;
        libro.escribir_texto(4, 2, QStringLiteral("DICIEMBRE 2024"));
        libro.escribir_texto(5, 2, QStringLiteral("20456789012"));
        libro.escribir_texto(6, 2, QString());
        for (int r = 0; r < hoja->num_filas(); ++r) {
            // Cursor indexes start at 0 and data at sheet row 10, column 1: r = 0, c = 0 goes to
            // (10, 1), and r = 19999 to row 20009. Columns 0 and 3 are written as trimmed text,
            // the rest as their own values.
            for (int c = 0; c < 10; ++c) {
                const zv::Valor& x = hoja->valor(r, c);
                if (c == 0 || c == 3) libro.escribir_texto(10 + r, c + 1, x.texto().trimmed());
                else libro.escribir(10 + r, c + 1, x);
            }
        }
        // The clock is read only after guardar succeeds, so saving is included.
        return libro.guardar() ? segundos_desde(t) : 0.0;
    };
    double t_exporte = 0, t_relleno = 0;
    if (!zv::banco::mejores_de_rondas(exportar, relleno, t_exporte, t_relleno)) {
        std::fprintf(stderr, "una ronda de la hoja falló: %s\n", qPrintable(msg->textos().join(u'\n')));
        return 1;
    }
    // Both sides handle the same number of rows, so the ratio of rates is reference time over
    // measured time: 0.4 s against 0.8 s gives 0.5, just enough.
    const double r_archivo = t_lectura / t_archivo, r_hoja = t_relleno / t_exporte;
    std::printf("Archivo del libro diario de %d líneas\n", lineas);
    std::printf("  leído, armado y escrito con su nombre: %.3f s\n", t_archivo);
    std::printf("  solo leído en un Cursor:               %.3f s\n", t_lectura);
    // The mark uses the unrounded ratio: 0.496 prints as 50% and is still marked.
    std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * r_archivo, r_archivo < 0.5 ? "  NO ALCANZA" : "");
    std::printf("Hoja del libro diario de %d filas\n", filas);
    std::printf("  por la pantalla:                       %.3f s\n", t_exporte);
    std::printf("  el relleno desde memoria:              %.3f s\n", t_relleno);
    std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * r_hoja, r_hoja < 0.5 ? "  NO ALCANZA" : "");
    {
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE ") + nombre_bd());
    }
    // Qt removes the Plantillas link itself without descending into it, so the real templates
    // stay.
    QDir(carpeta).removeRecursively();
    // Failures above return 1, so 2 means that both measurements finished and at least one missed
    // its target.
    return r_archivo < 0.5 || r_hoja < 0.5 ? 2 : 0;
}
