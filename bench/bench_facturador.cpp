// The electronic-documents board's load with 2,000 and with 20,000 rows in the offline issuer's
// view over as many unsent documents, each copying the issuer's dates into its document: the time
// per issuer row at 20,000 is at most twice that at 2,000 (one lookup by number per load, no scan
// of the list per row). Best of three rounds, the documents unsent again before each. The exit
// code is 2 when it falls short.
// Run: build/bench/bench_facturador   (needs db/servidor start and the sqlite3 command).
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "einvoice/frm_facturador.h"
#include "prueba.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_facturador_%1").arg(getpid()); }

bool sembrar(conexion::MySql& cn, int n) {
    const QString sentencias[] = {
        "DELETE FROM ctb_docemitidos_cab",
        "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, envsunat)"
        " VALUES ('001', 'FACTURA ELECTRONICA', 1, 1, 1, '01', 1)",
        QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,"
                       " numruc, razsocial, subtotal, impuesto, total, estado, fecvenc) SELECT CONCAT('D', LPAD(seq, 9, '0')),"
                       " '001', '021', 'F001', LPAD(seq, 8, '0'), '2026-07-15', '20999888777', 'COMERCIAL SAN JUAN S.A.C.',"
                       " 250, 45, 295, 1, '2026-07-15' FROM seq_1_to_%1")
            .arg(n),
        "ANALYZE TABLE ctb_docemitidos_cab",
    };
    for (const QString& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

// The issuer's view over n rows, one per document, in an order of its own.
bool crear_emisor(const QString& ruta, int n) {
    QFile::remove(ruta);
    const QString sql = QStringLiteral(
        "CREATE TABLE documento (tip_docu TEXT, num_docu TEXT, fec_carg TEXT, fec_envi TEXT, fec_gene TEXT, des_obse TEXT,"
        " ind_situ TEXT, resultado TEXT);\n"
        "CREATE VIEW vista_documento AS SELECT num_docu, fec_carg AS feccarga, fec_envi AS fecenvio, fec_gene AS fecgen,"
        " tip_docu, des_obse, ind_situ, resultado FROM documento;\n"
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < @N@)"
        " INSERT INTO documento SELECT '01', printf('F001-%08d', (i * 7919) % @N@ + 1), '20/07/2026 08:00:00',"
        " '21/07/2026 09:00:00', '20/07/2026 08:01:00', '', '03', '' FROM s;\n")
                          .replace(QStringLiteral("@N@"), QString::number(n));
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {ruta});
    if (!p.waitForStarted()) return false;
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Best load time over n rows, or 0 when a load failed or did not copy every row's dates.
double medir(conexion::MySql& cn, const QString& ruta, int n) {
    if (!sembrar(cn, n) || !crear_emisor(ruta, n)) return 0;
    double mejor = 0;
    for (int v = 0; v < 3; ++v) {
        gestor_bd::ejecutar_sentencia(cn, "UPDATE ctb_docemitidos_cab SET envio_sunat = 0, feccarga = '1900-01-01',"
                                          " fecenvio = '1900-01-01', fecgen = '1900-01-01'");
        einvoice::frm_facturador f;
        const auto t = std::chrono::steady_clock::now();
        if (!f.cargar_base_facturador()) return 0;
        const double s = segundos_desde(t);
        const auto c = gestor_bd::consultar(cn, "SELECT COUNT(*) FROM ctb_docemitidos_cab WHERE fecgen = '2026-07-20'");
        if (!c || c->valor(0, 0).entero() != n || f.grddocumentos->cursor().num_filas() != n) return 0;
        mejor = v == 0 ? s : std::min(mejor, s);
    }
    return mejor;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BDFacturador.db"));
    auto p = std::make_shared<procedimientos::Parametros>(false);
    p->set(QStringLiteral("fac09"), procedimientos::Parametros::tipar(ruta, QStringLiteral("C")));
    zv::ctx().oparametros = p;
    int salida = 0;
    {
        conexion::Ambito a;
        auto& cn = a.cn();
        const double t2 = medir(cn, ruta, 2000);
        const double t20 = t2 > 0 ? medir(cn, ruta, 20000) : 0;
        if (t2 <= 0 || t20 <= 0) {
            std::fprintf(stderr, "una carga falló o no copió todas las fechas\n");
            salida = 1;
        } else {
            const double f2 = t2 / 2000, f20 = t20 / 20000, razon = f20 / f2;
            std::printf("Carga del tablero de documentos electrónicos (mejor de 3)\n");
            std::printf("   2.000 filas del emisor: %8.3f s  %7.1f µs por fila\n", t2, 1e6 * f2);
            std::printf("  20.000 filas del emisor: %8.3f s  %7.1f µs por fila\n", t20, 1e6 * f20);
            std::printf("  razón por fila: %.2f (máximo 2)%s\n", razon, razon > 2 ? "  NO ALCANZA" : "");
            salida = razon > 2 ? 2 : 0;
        }
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
