// Storing and marking an accepted daily summary: the signed summary stored once for each of its
// 300 receipts and the receipts marked sent, with the summary's state, in one transaction
// (Dalu::guardar_resumen_aceptado), against the store of the same 300 files alone through
// datos::Archivo::guardar_contenido. Rounds take turns, each side keeping its best time. The
// target is at least 80% of the store's rate; the exit code is 2 when it falls short.
// Run: build/bench/bench_resumen [receipts]   (needs db/servidor start).
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "admin/archivo.h"
#include "einvoice/dalu.h"
#include "ordenes_lote.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_resumen_%1").arg(getpid()); }

// A signed summary of n lines, about as large as the real one.
QByteArray xml_resumen(int n) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<SummaryDocuments>\r\n";
    for (int i = 0; i < n; ++i)
        x += QByteArray("  <sac:SummaryDocumentsLine><cbc:LineID>") + QByteArray::number(i + 1) +
             "</cbc:LineID><cbc:DocumentTypeCode>03</cbc:DocumentTypeCode><cbc:ID>B001-" + QByteArray::number(10000000 + i) +
             "</cbc:ID><sac:TotalAmount currencyID=\"PEN\">118.00</sac:TotalAmount>" + QByteArray(1500, ' ') +
             "</sac:SummaryDocumentsLine>\r\n";
    return x + "</SummaryDocuments>";
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 300;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    QTemporaryDir carpeta;
    const QString firmado = carpeta.filePath(QStringLiteral("20123456789-RC-20260727-001.xml"));
    const QByteArray contenido = xml_resumen(n);
    {
        QFile f(firmado);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size()) return 1;
    }
    int salida = 0;
    {
        conexion::Ambito a;
        auto& cn = a.cn();
        // n receipts of one day of a type sent in the daily summary, registered and sent.
        if (!zv::banco::ejecutar_todas(
                cn,
                {QStringLiteral("INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, cod_sunat, envsunat,"
                                " resumen_diario) VALUES ('003', 'BOLETA DE VENTA ELECTRONICA', 1, 1, 1, '03', 1, 1)"),
                 QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, id_doctrib, serie, correlativo, fec_emision, total)"
                                " WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1)"
                                " SELECT CONCAT('D', LPAD(i, 9, '0')), '003', 'B001', LPAD(i, 8, '0'), '2026-07-27', 118 FROM s")
                     .arg(n)},
                "preparación"))
            return 1;
        const auto ids = gestor_bd::consultar(cn, QStringLiteral("SELECT JSON_ARRAYAGG(id_documento) FROM ctb_docemitidos_cab"));
        const auto reg = gestor_bd::consultar(cn, QStringLiteral("CALL dalu_registrar_resumen('2026/07/27', '18:00', 'US001', ?)"),
                                              {ids->valor(0, 0)});
        const QString id = reg ? reg->valor(0, 0).texto() : QString();
        if (id.isEmpty() || gestor_bd::ejecutar_sentencia(cn, QStringLiteral("CALL dalu_resumen_enviando(?, '2026/07/28', '08:00', 'US001')"),
                                                          {zv::Valor(id)}) < 0) {
            std::fprintf(stderr, "no se pudo registrar el resumen\n");
            return 1;
        }
        const datos::Dalu dalu;
        const datos::Archivo archivo;
        // Each round starts from the summary sent and unanswered, nothing stored.
        const auto reponer = [&] {
            return zv::banco::ejecutar_todas(
                cn,
                {QStringLiteral("DELETE FROM gen_archivos"),
                 QStringLiteral("UPDATE ctb_docemitidos_cab SET envio_sunat = 0, fecenvio = '1900-01-01'"),
                 QStringLiteral("UPDATE dalu_resumendiario_cab SET estado = 1")},
                "reposición");
        };
        double t_resumen = 0, t_archivos = 0;
        const bool ok = zv::banco::mejores_de_rondas(
            [&](int) {
                if (!reponer()) return 0.0;
                const auto t = std::chrono::steady_clock::now();
                if (!dalu.guardar_resumen_aceptado(id, firmado)) return 0.0;
                return zv::banco::segundos_desde(t);
            },
            [&](int) {
                if (!reponer()) return 0.0;
                const auto t = std::chrono::steady_clock::now();
                for (int i = 1; i <= n; ++i)
                    if (archivo.guardar_contenido(QStringLiteral("D%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("04"),
                                                  QStringLiteral("ARCHIVO XML RESUMEN DE COMPROBANTES"), contenido)
                            .isEmpty())
                        return 0.0;
                return zv::banco::segundos_desde(t);
            },
            t_resumen, t_archivos);
        if (!ok) {
            std::fprintf(stderr, "una ronda falló\n");
            return 1;
        }
        const long long marcados =
            gestor_bd::consultar(cn, QStringLiteral("SELECT COUNT(*) FROM ctb_docemitidos_cab WHERE envio_sunat = 0"))->valor(0, 0).entero();
        if (marcados != n) return 1;  // the store alone marks nothing
        const double razon = t_archivos / t_resumen;
        std::printf("Resumen aceptado de %d boletas, %lld bytes firmados\n", n, static_cast<long long>(contenido.size()));
        std::printf("  guardar y marcar el resumen:  %8.1f boletas/s (%.3f s)\n", n / t_resumen, t_resumen);
        std::printf("  solo los %d archivos:        %8.1f boletas/s (%.3f s)\n", n, n / t_archivos, t_archivos);
        std::printf("  razón: %.0f%% (mínimo 80%%)%s\n", 100 * razon, razon < 0.8 ? "  NO ALCANZA" : "");
        salida = razon < 0.8 ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
