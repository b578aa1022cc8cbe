// A fund's movements by concept for 50,000 document lines: frm_movcaja from the movement query
// (rows fetched, shaped, balanced) to the written workbook PlMovCaja.xlsx, against the spreadsheet
// filler writing the same rows, already in memory, into a copy of the same template, in one run.
// Prints both rates in rows per second and their ratio, which must be at least 50%.
// Run: build/bench/bench_movcaja   (needs db/servidor start).
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "billing/caja.h"
#include "exportes_comun.h"
#include "cashdesk/frm_movcaja.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

constexpr int kDocumentos = 10000;
// The exit check in main requires exactly kDocumentos * kLineas rows, so it follows a change to
// either constant.
constexpr int kLineas = 5;  // per document: 50,000 lines

bool sembrar() {
    conexion::Ambito a;
    if (!a) return false;
    // arg() fills the lowest-numbered marker first, so %1 takes kDocumentos even where %2 stands
    // earlier in the text. Every fourth document is of type E and the others of type I. The day
    // advances every twenty documents, from 2020-01-01 to 2021-05-15 for number 10,000, within the
    // range named in the heading. Each document totals 50, the sum of its five lines of 10.
    // ANALYZE comes last so that the optimizer's statistics describe the loaded tables.
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual,"
                       " user_responsable, fec_cierre, estado, tipo) VALUES ('001', 'CAJA PRINCIPAL', '2020-01-01', 100, 100,"
                       " 'U0001', '1900-01-01', 1, 'C')"),
        QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
                       " id_persona, razsocial, total, estado)"
                       " SELECT CONCAT('D', LPAD(s.seq, 9, '0')), IF(s.seq MOD 4 = 0, 'E', 'I'), '03', 'B001', LPAD(s.seq, 8, '0'),"
                       " DATE '2020-01-01' + INTERVAL (s.seq DIV 20) DAY, 'S0000001', 'PEREZ ANA', %2, 1 FROM seq_1_to_%1 s")
            .arg(kDocumentos)
            .arg(kLineas * 10),
        QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, total, estado, id_caja,"
                       " id_control) SELECT CONCAT(LPAD(s.seq, 8, '0'), l.seq), CONCAT('D', LPAD(s.seq, 9, '0')), '0001',"
                       " 'APORTE MENSUAL', 10, 1, '001', '' FROM seq_1_to_%1 s JOIN seq_1_to_%2 l")
            .arg(kDocumentos)
            .arg(kLineas),
        QStringLiteral("ANALYZE TABLE ctb_docemitidos_det, ctb_docemitidos_cab"),
    };
    for (const QString& s : sentencias) {
        // Stops at the first failure, since later statements build on the earlier rows; the whole
        // statement is printed to show which one it was.
        if (gestor_bd::ejecutar_sentencia(a.cn(), s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

const QString kTitulo = QStringLiteral("REPORTE DE MOVIMIENTO DE CAJA POR CONCEPTO");

// The screen's path: query, rows, balance, workbook. Its seconds (0 on failure) and the rows.
double por_pantalla(zv::Cursor* filas) {
    // Started before the query, so fetching and shaping the rows count towards the screen's time
    // as well as the workbook.
    QElapsedTimer t;
    t.start();
    const auto movs = datos::Caja().todos_los_movimientos_x_id_fondo(QStringLiteral("001"));
    if (!movs) return 0;
    *filas = cashdesk::frm_movcaja::filas(*movs, 2, zv::Decimal(100), false, QDate(), QDate());
    // The workbook is written into a copy, so the template stays unchanged for por_relleno, which
    // makes its own copy under another prefix.
    const auto ruta = plantillas::copiar(QStringLiteral("PlMovCaja.xlsx"), QStringLiteral("MvCj"));
    excel::Libro libro;
    // The order of the || chain matters: the path is tested before it is dereferenced, the book is
    // opened before it is written, and it is saved only if the writing succeeded. Any failure
    // gives 0.
    if (!ruta || !libro.abrir(*ruta) ||
        !cashdesk::frm_movcaja::escribir_libro(libro, *filas, kTitulo, QStringLiteral("CAJA PRINCIPAL"), QStringLiteral("JUAN"),
                                               QStringLiteral("DESDE 01/01/2020 AL 31/12/2021")) ||
        !libro.guardar())
        return 0;
    return t.nsecsElapsed() / 1e9;
}

// The same cells from memory.
double por_relleno(const zv::Cursor& filas) {
    // The cells are copied out of the cursor before the timer starts, so the filler is not charged
    // for reading it. Each row must have at least ten cells, the number written below.
    std::vector<zv::Fila> celdas;
    celdas.reserve(static_cast<size_t>(filas.num_filas()));
    for (int i = 0; i < filas.num_filas(); ++i) {
        zv::Fila f(filas.fila(i).begin(), filas.fila(i).begin() + 10);
        celdas.push_back(std::move(f));
    }
    QElapsedTimer t;
    t.start();
    const auto ruta = plantillas::copiar(QStringLiteral("PlMovCaja.xlsx"), QStringLiteral("Rel"));
    excel::Libro libro;
    if (!ruta || !libro.abrir(*ruta)) return 0;
    // The same four texts that por_pantalla passes to escribir_libro.
    libro.escribir_texto(2, 1, kTitulo);
    libro.escribir_texto(4, 2, QStringLiteral("CAJA PRINCIPAL"));
    libro.escribir_texto(6, 2, QStringLiteral("JUAN"));
    libro.escribir_texto(8, 2, QStringLiteral("DESDE 01/01/2020 AL 31/12/2021"));
    // Sheet rows and columns count from 1 and the data begins at row 11: cell k = 0 of row i = 0
    // goes to row 11, column 1, and the last of 50,000 rows lands on row 50,010.
    for (size_t i = 0; i < celdas.size(); ++i)
        for (int k = 0; k < 10; ++k) libro.escribir(11 + static_cast<int>(i), k + 1, celdas[i][static_cast<size_t>(k)]);
    // Saving is inside the timed span, as it is in por_pantalla.
    if (!libro.guardar()) return 0;
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared in main so that the folder outlasts both measurements; Qt deletes it with its
    // contents when the object is destroyed.
    QTemporaryDir carpeta;
    QString bd;
    // bd receives the name of the database, which borrar() needs at the end.
    if (!bench_exportes::preparar(QStringLiteral("zb_movcaja"), carpeta, {QStringLiteral("PlMovCaja.xlsx")}, &bd)) return 1;
    int salida = 1;
    if (sembrar()) {
        zv::Cursor filas;
        const double pantalla = por_pantalla(&filas);
        // The filler needs the rows that the screen's path produced, so it is skipped when that
        // path failed and its 0 leads to the error message below.
        const double relleno = pantalla > 0 ? por_relleno(filas) : 0;
        if (pantalla > 0 && relleno > 0) {
            const double n = filas.num_filas();
            // Both rates use the same n, so the ratio is relleno / pantalla: 50,000 rows in 4 s
            // against 2 s give 12,500 and 25,000 rows/s, exactly 50%, which passes.
            const double a = n / pantalla, b = n / relleno;
            std::printf("Movimientos por concepto de un fondo: %.0f filas\n", n);
            std::printf("  frm_movcaja (consulta, armado, saldo y libro): %9.0f filas/s (%.2f s)\n", a, pantalla);
            std::printf("  el rellenador con las filas en memoria:         %9.0f filas/s (%.2f s)\n", b, relleno);
            std::printf("  razón: %.1f%% (mínimo 50%%)%s\n", 100 * a / b, a / b >= 0.5 ? "" : "  NO ALCANZA");
            // A good ratio is not enough: if the query returned a different number of rows, the
            // exit code is 2 even though the printed line shows no shortfall.
            salida = filas.num_filas() == kDocumentos * kLineas && a / b >= 0.5 ? 0 : 2;
        } else {
            std::fprintf(stderr, "la exportación no se hizo\n");
        }
    }
    // Also runs when seeding or exporting failed, so the database doesn't outlive the run.
    bench_exportes::borrar(bd);
    return salida;
}
