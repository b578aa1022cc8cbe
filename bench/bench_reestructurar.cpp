// The re-split of issued documents over 100,000 valid lines (25,000 documents of four lines, of
// a taxed, an unaffected and an exempt concept, every line in an open session, as the cash desk
// writes them), in lines per second, against the server inserting the same lines' values into a
// scratch table in 1,000-row transactions (one INSERT ... SELECT of 1,000 rows each); the target
// is at least 50% of that rate. For comparison it also prints the rate of the program sending the
// same values one row at a time (a prepared insert, committed every 1,000 rows), as the screen's
// statements once travelled, and the rate of a second run that finds nothing to change. The exit
// code is 2 when the target is missed or the split is wrong.
// Run: build/bench/bench_reestructurar [lines]   (needs db/servidor start).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "prueba.h"
#include "vouchers/docemitir.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_reestructurar_%1").arg(getpid()); }

bool ejecutar(conexion::MySql& cn, const QString& s) {
    if (gestor_bd::ejecutar_sentencia(cn, s) >= 0) return true;
    std::fprintf(stderr, "falló: %s\n", qPrintable(s.left(200)));
    return false;
}

bool sembrar(conexion::MySql& cn, int lineas) {
    const int documentos = lineas / 4;
    const QString sentencias[] = {
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, estado, afecto_impuesto, exonerado) VALUES"
        " ('0112', 'MANTENIMIENTO', 1, 1, 1, 0), ('0150', 'VENTA BASES', 1, 1, 0, 0), ('0160', 'ALQUILER', 1, 1, 0, 1)",
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('001', 'CAJA PRINCIPAL', 1)",
        "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
        " ('C000000001', '001', CURDATE(), 'U0001', 1)",
        QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
                       " total, total_inafecto, estado) SELECT CONCAT('D', LPAD(seq, 9, '0')), 'I', '003', 'R001', LPAD(seq, 8, '0'),"
                       " CURDATE(), 82.60, 82.60, 1 FROM seq_1_to_%1")
            .arg(documentos),
        // Four lines a document: 59.00 and 5.00 taxed, 10.00 unaffected, 8.60 exempt, all written unaffected.
        QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, total,"
                       " inafecto, id_caja, estado, fecmovcj, id_control) SELECT CONCAT('L', LPAD(seq, 9, '0')),"
                       " CONCAT('D', LPAD(1 + (seq - 1) DIV 4, 9, '0')), '', ELT(1 + MOD(seq - 1, 4), '0112', '0112', '0150', '0160'),"
                       " 'LINEA', ELT(1 + MOD(seq - 1, 4), 59, 5, 10, 8.60), ELT(1 + MOD(seq - 1, 4), 59, 5, 10, 8.60), '001', 1,"
                       " CURDATE(), 'C000000001' FROM seq_1_to_%1")
            .arg(documentos * 4),
        "CREATE TABLE zb_copia (id_registro VARCHAR(10) PRIMARY KEY, id_documento VARCHAR(10), subtotal DECIMAL(16,6),"
        " impuesto DECIMAL(16,6), inafecto DECIMAL(16,6), exonerado DECIMAL(16,6), total DECIMAL(16,6)) ENGINE=InnoDB",
        "CREATE TABLE zb_copia_filas LIKE zb_copia",
        "ANALYZE TABLE ctb_docemitidos_det, ctb_docemitidos_cab",
    };
    for (const QString& s : sentencias)
        if (!ejecutar(cn, s)) return false;
    return true;
}

double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

QString leer(conexion::MySql& cn, const QString& sql) {
    const auto c = gestor_bd::consultar(cn, sql);
    return c && !c->vacio() ? c->valor(0, 0).texto() : QString();
}

}  // namespace

int main(int argc, char** argv) {
    const int lineas = (argc > 1 ? std::atoi(argv[1]) : 100000) / 4 * 4;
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
        if (!sembrar(cn, lineas)) return 1;

        auto t = std::chrono::steady_clock::now();
        const auto r = datos::DocEmitir().reestructurar_montos(zv::Decimal(18));
        const double t_reparto = segundos_desde(t);
        if (!r || r->vacio()) {
            std::fprintf(stderr, "el reajuste falló\n");
            return 1;
        }
        // Run again with nothing left to change: the usual case once a concept's flag is corrected.
        t = std::chrono::steady_clock::now();
        const auto r2 = datos::DocEmitir().reestructurar_montos(zv::Decimal(18));
        const double t_segunda = segundos_desde(t);
        if (!r2 || r2->vacio()) {
            std::fprintf(stderr, "la segunda corrida falló\n");
            return 1;
        }

        // The same lines' values into the scratch table, 1,000 rows a transaction.
        t = std::chrono::steady_clock::now();
        for (int desde = 1; desde <= lineas; desde += 1000) {
            conexion::Transaccion tr(cn);
            if (!ejecutar(cn, QStringLiteral("INSERT INTO zb_copia SELECT id_registro, id_documento, subtotal, impuesto, inafecto,"
                                             " exonerado, total FROM ctb_docemitidos_det WHERE id_registro BETWEEN '%1' AND '%2'")
                                  .arg(QStringLiteral("L%1").arg(desde, 9, 10, QChar(u'0')))
                                  .arg(QStringLiteral("L%1").arg(std::min(desde + 999, lineas), 9, 10, QChar(u'0')))) ||
                !tr.confirmar())
                return 1;
        }
        const double t_copia = segundos_desde(t);

        // The same values from the program, row by row.
        const auto filas = gestor_bd::consultar(cn, "SELECT id_registro, id_documento, subtotal, impuesto, inafecto, exonerado, total"
                                                    " FROM ctb_docemitidos_det ORDER BY id_registro");
        if (!filas) return 1;
        t = std::chrono::steady_clock::now();
        {
            gestor_bd::Preparada ins(cn, "INSERT INTO zb_copia_filas VALUES (?, ?, ?, ?, ?, ?, ?)");
            for (int desde = 0; desde < filas->num_filas(); desde += 1000) {
                conexion::Transaccion tr(cn);
                for (int i = desde; i < std::min(desde + 1000, filas->num_filas()); ++i) {
                    std::vector<zv::Valor> v;
                    for (int k = 0; k < 7; ++k) v.push_back(filas->valor(i, k));
                    if (ins.ejecutar(v) < 0) return 1;
                }
                if (!tr.confirmar()) return 1;
            }
        }
        const double t_filas = segundos_desde(t);

        const QString linea = leer(cn, "SELECT CONCAT_WS('/', subtotal, impuesto, inafecto, exonerado) FROM ctb_docemitidos_det"
                                       " WHERE id_registro = 'L000000001'");
        const QString cabecera = leer(cn, "SELECT CONCAT_WS('/', subtotal, impuesto, total_inafecto, total_exonerado)"
                                          " FROM ctb_docemitidos_cab WHERE id_documento = 'D000000001'");
        const double por_reparto = lineas / t_reparto, por_copia = lineas / t_copia;
        const double razon = por_reparto / por_copia;
        std::printf("Reajuste de montos: %d líneas en %lld documentos\n", lineas, r->valor(0, QStringLiteral("documentos")).entero());
        std::printf("  reajuste (una transacción del servidor):     %10.0f líneas/s (%.3f s)\n", por_reparto, t_reparto);
        std::printf("  copia de las líneas en transacciones de 1.000: %10.0f líneas/s (%.3f s)\n", por_copia, t_copia);
        std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * razon, razon < 0.5 ? "  NO ALCANZA" : "");
        std::printf("  segunda corrida, nada que cambiar:           %10.0f líneas/s (%.3f s)\n", lineas / t_segunda, t_segunda);
        std::printf("  las mismas filas desde el programa, una a una:  %10.0f líneas/s (%.3f s; el reajuste, %.0f%%)\n",
                    lineas / t_filas, t_filas, 100 * por_reparto / (lineas / t_filas));
        const bool bien = linea == QLatin1String("50.000000/9.000000/0.000000/0.000000") &&
                          cabecera == QLatin1String("54.240000/9.760000/10.000000/8.600000");
        if (!bien) std::printf("  reparto equivocado: línea %s, cabecera %s\n", qPrintable(linea), qPrintable(cabecera));
        salida = razon < 0.5 || !bien ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
