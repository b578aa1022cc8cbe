// Signing and packaging electronic invoices: 2,000 invoices of five lines signed with one key
// loaded once, each signed file written, against the same invoices signed and then zipped in
// memory with the ZIP written beside it, as the send does. The target: signing then zipping runs at least 90% of the rate of signing alone; the
// exit code is 2 when it falls short.
// Run: build/bench/bench_firma [invoices]   (needs openssl to make the test certificate).
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "einvoice/firma.h"
#include "einvoice/paquete.h"
#include "einvoice/ubl.h"

namespace {

bool openssl(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

zv::Valor n(const char* t) { return zv::Valor(*zv::Decimal::desde_texto(QString::fromLatin1(t))); }

// An invoice of five lines as dalu_factura_contado answers it, numbered `numero`.
QByteArray factura(int numero) {
    zv::Cursor c;
    const std::pair<const char*, zv::Valor> cab[] = {
        {"factura_serie", zv::Valor("F001")}, {"factura_correlativo", zv::Valor(QString::number(numero).rightJustified(8, u'0'))},
        {"factura_fecemision", zv::Valor(QDate(2026, 7, 15))}, {"factura_fecvencimiento", zv::Valor(QDate(2026, 7, 15))},
        {"factura_tcomprobante", zv::Valor("01")}, {"factura_moneda", zv::Valor("PEN")}, {"emisor_ruc", zv::Valor("20123456789")},
        {"emisor_razsocial", zv::Valor("COOPERATIVA DE SERVICIOS MULTIPLES MERCADO")}, {"emisor_ciudad", zv::Valor("LIMA")},
        {"emisor_departamento", zv::Valor("LIMA")}, {"emisor_distrito", zv::Valor("ATE")},
        {"emisor_direcfiscal", zv::Valor("AV. LOS ALAMOS 123")}, {"cliente_numdocumento", zv::Valor("20999888777")},
        {"cliente_razsocial", zv::Valor("COMERCIAL SAN JUAN S.A.C.")}, {"totales_valorventa", n("500")},
        {"totales_igv", n("90")}, {"totales_totalpagar", n("590")}, {"item_cantidad", n("1")}, {"item_undmedida", zv::Valor("ZZ")},
        {"item_valorventa", n("100")}, {"item_igv", n("18")}, {"item_total", n("118")}, {"item_precunit", n("100")},
        {"item_tipoafectacion", zv::Valor("10")}};
    for (const auto& [k, v] : cab) c.agregar_columna(zv::Columna{QLatin1String(k)});
    c.agregar_columna(zv::Columna{QStringLiteral("item_descripcion")});
    for (int l = 0; l < 5; ++l) {
        const int i = c.agregar_fila();
        for (const auto& [k, v] : cab) c.set_valor(i, QLatin1String(k), v);
        c.set_valor(i, QStringLiteral("item_descripcion"), zv::Valor(QStringLiteral("MANTENIMIENTO MENSUAL PUESTO %1").arg(l + 1)));
    }
    return einvoice::texto_factura(c, einvoice::FormaPago::Contado, QStringLiteral("QUINIENTOS NOVENTA CON 00/100 SOLES"));
}

bool escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

}  // namespace

int main(int argc, char** argv) {
    const int cantidad = argc > 1 ? std::atoi(argv[1]) : 2000;
    QTemporaryDir dir;
    const QString k = dir.filePath(QStringLiteral("clave.pem")), pem = dir.filePath(QStringLiteral("cert.pem")),
                  pfx = dir.filePath(QStringLiteral("cert.pfx"));
    if (!openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", k, "-out", pem, "-days", "30", "-subj", "/CN=20123456789"}) ||
        !openssl({"pkcs12", "-export", "-inkey", k, "-in", pem, "-out", pfx, "-passout", "pass:banco"})) {
        std::fprintf(stderr, "No se pudo crear el certificado (openssl)\n");
        return 1;
    }
    QString error;
    const auto firmante = einvoice::Firmante::cargar(pfx, QStringLiteral("banco"), &error);
    if (!firmante) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QDir(dir.path()).mkpath(QStringLiteral("solo"));
    QDir(dir.path()).mkpath(QStringLiteral("zip"));
    std::vector<QByteArray> facturas;
    for (int i = 1; i <= cantidad; ++i) facturas.push_back(factura(i));

    // Each invoice is signed alone and signed then packed, the two taking turns invoice by invoice,
    // so that a burst of other work on the machine (or on its disk) weighs on both alike; the rate
    // of each is read from its median time, which such a burst does not move.
    const auto una = [&](int i, bool empaquetar) {
        // New files, as a new document's are (rewriting a file just written costs ext4 a flush).
        const QString base = dir.filePath((empaquetar ? QStringLiteral("zip/") : QStringLiteral("solo/")) +
                                          QStringLiteral("20123456789-01-F001-%1").arg(i + 1, 8, 10, QLatin1Char('0')));
        const auto t0 = std::chrono::steady_clock::now();
        const auto firmado = firmante->firmar(facturas[i], &error);
        if (!firmado || !escribir(base + QStringLiteral(".xml"), *firmado)) return -1.0;
        if (empaquetar) {
            const auto zip = einvoice::zip_en_memoria({{base.section(u'/', -1) + QStringLiteral(".xml"), *firmado}}, &error);
            if (!zip || !escribir(base + QStringLiteral(".zip"), *zip)) return -1.0;
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    std::vector<double> solo, con_zip;
    for (int i = 0; i < cantidad; ++i) {
        const bool primero_zip = i % 2 == 1;
        const double a = una(i, primero_zip), b = una(i, !primero_zip);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "Una corrida falló: %s\n", qPrintable(error));
            return 1;
        }
        (primero_zip ? con_zip : solo).push_back(a);
        (primero_zip ? solo : con_zip).push_back(b);
    }
    const auto mediana = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const auto total = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    const double t_firma = mediana(solo), t_zip = mediana(con_zip);
    std::printf("(tiempo total: firmar %.2f s, firmar y empaquetar %.2f s)\n", total(solo), total(con_zip));
    const double r_firma = 1 / t_firma, r_zip = 1 / t_zip, razon = r_zip / r_firma;
    std::printf("%d facturas de 5 lineas (%lld bytes)\n", cantidad, static_cast<long long>(facturas[0].size()));
    std::printf("  firmar:              %8.0f por segundo\n", r_firma);
    std::printf("  firmar y empaquetar: %8.0f por segundo (%.0f%% de firmar; meta 90%%)\n", r_zip, 100 * razon);
    return razon >= 0.9 ? 0 : 2;
}
