// Storing a daily summary's signed XML once for each of its receipts, as the summary list does:
// one 100 KB file stored through datos::Archivo for each of 500 receipts (row and content in one
// statement, the connection opened and closed around each call), in rows per second, against
// the same 500 rows inserted by one prepared statement in one transaction on a held connection.
// The target is at least 50% of that rate; the exit code is 2 when it falls short.
// Run: build/bench/bench_archivos [receipts] [KB]   (needs db/servidor start).
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "admin/archivo.h"
#include "ordenes_lote.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_archivos_%1").arg(getpid()); }

// A summary-like XML of about `kb` kilobytes.
QByteArray xml_resumen(int kb) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<SummaryDocuments>\n";
    for (int i = 0; x.size() < kb * 1024; ++i)
        x += QByteArray("  <SummaryDocumentsLine><LineID>") + QByteArray::number(i) +
             "</LineID><DocumentTypeCode>03</DocumentTypeCode><ID>B001-" + QByteArray::number(10000000 + i) +
             "</ID><TotalAmount currencyID=\"PEN\">118.00</TotalAmount></SummaryDocumentsLine>\n";
    return x + "</SummaryDocuments>\n";
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 500;
    const int kb = argc > 2 ? std::atoi(argv[2]) : 100;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("RC-20260727-1.xml"));
    const QByteArray contenido = xml_resumen(kb);
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size()) return 1;
    }
    int salida = 0;
    {
        // Through Archivo, one receipt after another.
        const datos::Archivo archivo;
        auto t = std::chrono::steady_clock::now();
        for (int i = 1; i <= n; ++i) {
            if (archivo.guardar_archivo(QStringLiteral("R%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("04"),
                                        QStringLiteral("ARCHIVO XML RESUMEN DE COMPROBANTES"), ruta)
                    .isEmpty()) {
                std::fprintf(stderr, "el guardado falló\n");
                return 1;
            }
        }
        const double t_archivo = zv::banco::segundos_desde(t);

        // The same rows by one prepared statement in one transaction on a held connection.
        conexion::Ambito a;
        auto& cn = a.cn();
        t = std::chrono::steady_clock::now();
        {
            conexion::Transaccion tr(cn);
            gestor_bd::Preparada p(cn, QStringLiteral("INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, "
                                                      "descripcion, archivo) VALUES (?, ?, ?, ?, ?)"));
            for (int i = 1; i <= n; ++i) {
                if (p.ejecutar({zv::Valor(QStringLiteral("B%1").arg(i, 9, 10, QLatin1Char('0'))),
                                zv::Valor(QStringLiteral("R%1").arg(i, 9, 10, QLatin1Char('0'))), zv::Valor("04"),
                                zv::Valor("ARCHIVO XML RESUMEN DE COMPROBANTES"), zv::Valor(contenido)}) != 1)
                    return 1;
            }
            if (!tr.confirmar()) return 1;
        }
        const double t_lote = zv::banco::segundos_desde(t);
        const long long filas =
            gestor_bd::consultar(cn, QStringLiteral("SELECT COUNT(*) FROM gen_archivos WHERE LENGTH(archivo) = ?"),
                                 {zv::Valor(static_cast<int>(contenido.size()))})
                ->valor(0, 0)
                .entero();
        if (filas != 2LL * n) {
            std::fprintf(stderr, "se esperaban %d filas enteras, hay %lld\n", 2 * n, filas);
            return 1;
        }
        const double por_archivo = n / t_archivo, por_lote = n / t_lote;
        const double razon = por_archivo / por_lote;
        std::printf("Archivos XML de un resumen: %d comprobantes, %lld bytes cada uno\n", n,
                    static_cast<long long>(contenido.size()));
        std::printf("  por Archivo, uno tras otro:               %8.1f filas/s (%.3f s)\n", por_archivo, t_archivo);
        std::printf("  sentencia preparada en una transacción:   %8.1f filas/s (%.3f s)\n", por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * razon, razon < 0.5 ? "  NO ALCANZA" : "");
        salida = razon < 0.5 ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
