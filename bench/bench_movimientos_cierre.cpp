// "Excel Detalle Conceptos" of frm_movimientos_en_caja_x_cierre over 2,000 documents of three lines:
// from the fund's query (rows, balance, range) and one line query per document to the written
// workbook PlCaja_Concepto.xlsx, against the spreadsheet filler writing the same cells, already in
// memory, into a copy of the same template, in one run. Prints both rates in spreadsheet rows per
// second (a document row and its line rows) and their ratio, which must be at least 30%.
// Run: build/bench/bench_movimientos_cierre   (needs db/servidor start).
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>

#include "billing/caja.h"
#include "exportes_comun.h"
#include "cashdesk/frm_movimientos_cierre.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

using cashdesk::frm_movimientos_en_caja_x_cierre;

constexpr int kDocumentos = 2000;
// Each document takes one sheet row plus its three line rows, so the workbook holds 2,000 * 4 =
// 8,000 rows.
constexpr int kLineas = 3;

bool sembrar() {
    conexion::Ambito a;
    if (!a) return false;
    // The order matters: the cash control is inserted open, the lines that name it follow, and
    // only then is it closed with a closing date. Documents advance one day every twenty, so
    // number 2,000 falls on 2020-04-10 and all of them lie within the 2020 range that por_pantalla
    // asks for. Each total of 30 is the sum of three lines of 10.
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual,"
                       " user_responsable, fec_cierre, estado, tipo) VALUES ('001', 'CAJA PRINCIPAL', '2020-01-01', 100, 100,"
                       " 'U0001', '1900-01-01', 1, 'C')"),
        QStringLiteral("INSERT INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('03', 'BOLETA DE VENTA')"),
        QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, id_usuario,"
                       " estado) VALUES ('C000000001', '001', '2020-01-01', '08:00', 0, 'U0001', 1)"),
        QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
                       " id_persona, razsocial, total, estado)"
                       " SELECT CONCAT('D', LPAD(s.seq, 9, '0')), IF(s.seq MOD 4 = 0, 'E', 'I'), '03', 'B001', LPAD(s.seq, 8, '0'),"
                       " DATE '2020-01-01' + INTERVAL (s.seq DIV 20) DAY, 'S0000001', 'PEREZ ANA', %2, 1 FROM seq_1_to_%1 s")
            .arg(kDocumentos)
            .arg(kLineas * 10),
        QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, subtotal, total, estado,"
                       " id_caja, fecmovcj, id_control) SELECT CONCAT(LPAD(s.seq, 8, '0'), l.seq), CONCAT('D', LPAD(s.seq, 9, '0')),"
                       " '0001', 'APORTE MENSUAL', 10, 10, 1, '001', DATE '2020-01-01' + INTERVAL (s.seq DIV 20) DAY, 'C000000001'"
                       " FROM seq_1_to_%1 s JOIN seq_1_to_%2 l")
            .arg(kDocumentos)
            .arg(kLineas),
        QStringLiteral("UPDATE cja_control_caja SET estado = 0, fecha_cierre = '2020-12-31' WHERE id_control = 'C000000001'"),
        QStringLiteral("ANALYZE TABLE ctb_docemitidos_det, ctb_docemitidos_cab, cja_control_caja"),
    };
    for (const QString& s : sentencias) {
        // A negative result is the failure signal. Going on after one would leave a partly filled
        // database whose timings mean nothing.
        if (gestor_bd::ejecutar_sentencia(a.cn(), s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

// The fund and range texts are shared by both paths, so their workbooks get the same headings.
const QString kFondo = QStringLiteral("001 - CAJA PRINCIPAL");
const QString kTitulo = QStringLiteral("DESDE: 01/01/2020 HASTA: 31/12/2020");

// The screen's path, as "Excel Detalle Conceptos" runs it once the range is chosen. Its seconds
// (0 on failure); the rows and every document's lines are kept for the filler.
double por_pantalla(zv::Cursor* filas, QHash<QString, zv::Cursor>* lineas) {
    QElapsedTimer t;
    t.start();
    // Rows for the whole fund are fetched first and cut to the date range afterwards, in memory;
    // both steps are timed.
    const auto origen = datos::Caja().controles_movimientos_caja_x_control(QStringLiteral("001"));
    if (!origen) return 0;
    *filas = frm_movimientos_en_caja_x_cierre::en_rango(frm_movimientos_en_caja_x_cierre::filas(*origen), QDate(2020, 1, 1),
                                                        QDate(2020, 12, 31));
    const auto ruta = plantillas::copiar(QStringLiteral("PlCaja_Concepto.xlsx"), QStringLiteral("MvCj"));
    excel::Libro libro;
    if (!ruta || !libro.abrir(*ruta)) return 0;
    // Declared before the prepared call so that it is destroyed after it: the statement must not
    // outlive the connection it was prepared on.
    conexion::Ambito a;
    if (!a) return 0;
    // Prepared once, with one parameter, and then run for each document, so the preparation is
    // paid a single time.
    auto llamada = gestor_bd::Preparada::llamada(a.cn(), QStringLiteral("cja_detalle_documento"), 1);
    // escribir_detalle asks for a document's lines through this function. A successful result is
    // also copied into lineas under the document's id, and that small cost falls within the
    // screen's time. A failed query stores nothing and is passed on as an empty optional.
    const auto leer = [&](const QString& id) -> std::optional<zv::Cursor> {
        auto l = llamada.consultar({zv::Valor(id)});
        if (l) lineas->insert(id, *l);
        return l;
    };
    // The book is saved only when the detail was written in full; otherwise the function returns 0
    // and the partial copy is not measured.
    if (!frm_movimientos_en_caja_x_cierre::escribir_detalle(libro, *filas, kFondo, kTitulo, leer) || !libro.guardar()) return 0;
    return t.nsecsElapsed() / 1e9;
}

// The same cells from memory: the filler alone.
double por_relleno(const zv::Cursor& filas, const QHash<QString, zv::Cursor>& lineas) {
    QElapsedTimer t;
    t.start();
    const auto ruta = plantillas::copiar(QStringLiteral("PlCaja_Concepto.xlsx"), QStringLiteral("Rel"));
    excel::Libro libro;
    if (!ruta || !libro.abrir(*ruta)) return 0;
    // value() gives a default-constructed cursor for an id that is not in the hash, so here a
    // missing document would look like one without lines, not like a failed read.
    const auto leer = [&](const QString& id) -> std::optional<zv::Cursor> { return lineas.value(id); };
    // The writing code is the same as in por_pantalla and only the source of the lines differs.
    // The gap between the two times therefore comes from the queries, the shaping of the rows and
    // the copies kept in the hash.
    if (!frm_movimientos_en_caja_x_cierre::escribir_detalle(libro, filas, kFondo, kTitulo, leer) || !libro.guardar()) return 0;
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    QString bd;
    if (!bench_exportes::preparar(QStringLiteral("zb_movcierre"), carpeta, {QStringLiteral("PlCaja_Concepto.xlsx")}, &bd)) return 1;
    int salida = 1;
    if (sembrar()) {
        zv::Cursor filas;
        QHash<QString, zv::Cursor> lineas;
        const double pantalla = por_pantalla(&filas, &lineas);
        // This has to run second: it replays the rows and lines that por_pantalla collected, and
        // it is skipped if that run failed.
        const double relleno = pantalla > 0 ? por_relleno(filas, lineas) : 0;
        if (pantalla > 0 && relleno > 0) {
            double n = filas.num_filas();
            // Starts from the 2,000 document rows and adds the lines of each one: 2,000 + 2,000 *
            // 3 = 8,000.
            for (const zv::Cursor& l : lineas) n += l.num_filas();
            // With 8,000 rows, 1 s on the screen and 0.4 s for the filler give 8,000 and 20,000
            // rows/s, a ratio of 40%, which passes the 30% minimum.
            const double a = n / pantalla, b = n / relleno;
            std::printf("Excel Detalle Conceptos: %d documentos, %.0f filas de hoja\n", filas.num_filas(), n);
            std::printf("  la pantalla (consulta, saldo, una consulta de líneas por documento y libro): %9.0f filas/s (%.2f s)\n", a,
                        pantalla);
            std::printf("  el rellenador con las mismas celdas en memoria:                            %9.0f filas/s (%.2f s)\n", b,
                        relleno);
            std::printf("  razón: %.1f%% (mínimo 30%%)%s\n", 100 * a / b, a / b >= 0.3 ? "" : "  NO ALCANZA");
            // The counts are checked along with the ratio. The hash keeps one entry per document
            // id, so a repeated id or a document with missing lines leaves n below 8,000 and the
            // exit code is 2.
            salida = filas.num_filas() == kDocumentos && n == kDocumentos * (kLineas + 1) && a / b >= 0.3 ? 0 : 2;
        } else {
            std::fprintf(stderr, "la exportación no se hizo\n");
        }
    }
    // Outside the if, so a failed seed or export still removes the database; salida is then still
    // 1.
    bench_exportes::borrar(bd);
    return salida;
}
