// A parking voucher of 1,000 sheet lines (two vehicle types) through docemitir_comprobante_cochera
// (the text parsed, the lines locked and checked, the document written, the lines marked) against
// one set-based update marking 1,000 lines, rounds taking turns, the best of each side. The
// target: the voucher at half the update's rate or more; the exit code is 2 when it is missed.
// Run: build/bench/bench_comprobante_cochera   (needs db/servidor start).
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "parking/texto_cochera.h"
#include "prueba.h"
#include "rondas.h"
#include "vouchers/docemitir.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

constexpr int kLineas = 1000;

QString nombre_bd() { return QStringLiteral("zb_comprobante_cochera_%1").arg(getpid()); }

bool sembrar(conexion::MySql& cn) {
    const char* sentencias[] = {
        "UPDATE prg_parametros SET valor_parametro = CASE id_parametro WHEN 'set05' THEN '18' WHEN 'prc01' THEN '0190'"
        " ELSE valor_parametro END",
        "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, ingreso, estado, afecto_igv) VALUES"
        " ('004', 'RECIBO DE COCHERA', 1, 1, 1, 1)",
        "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('S05', '004', 'R005', 0, 1)",
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('F03', 'CAJA COCHERA', 1)",
        "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
        " ('CT00000031', 'F03', '2026-06-10', 'US002', 1)",
        "INSERT INTO chc_tipoautos VALUES ('001', 'AUTO', 5.00, 3.00, 1), ('003', 'MOTO', 2.50, 1.50, 1)",
        // Plates of two types, and for each round two sheets of 1,000 lines: the voucher's, the update's.
        "INSERT INTO chc_vehiculos (placa, tipo, fpago) SELECT CONCAT('P', LPAD(seq, 5, '0')), IF(MOD(seq, 2) = 0, '001', '003'), 'CT'"
        " FROM seq_1_to_1000",
        "INSERT INTO chc_cochera_detalle (id_regitro, id_plantilla, placa, importe, tipo_estadia, forma_pago, id_comprobante,"
        " id_userreg, fecregistro, horregistro, fecha, idbusca)"
        " SELECT CONCAT('L', LPAD(h.seq, 2, '0'), LPAD(p.seq, 7, '0')), LPAD(h.seq, 8, '0'), CONCAT('P', LPAD(p.seq, 5, '0')),"
        " IF(MOD(p.seq, 2) = 0, 5.00, 2.50), 'N', 'CT', '0000000000', 'US002', '2026-06-10', '08:00', '2026-06-10' + INTERVAL h.seq DAY,"
        " CONCAT('P', LPAD(p.seq, 5, '0'), h.seq) FROM seq_1_to_1000 p JOIN seq_1_to_8 h",
    };
    for (const char* s : sentencias)
        if (gestor_bd::ejecutar_sentencia(cn, QString::fromUtf8(s)) < 0) return false;
    return true;
}

// The voucher of sheet `hoja`'s lines; seconds, 0 when it was refused.
double comprobante(int hoja) {
    parking::ComprobanteCochera c;
    c.fondo = QStringLiteral("CT00000031|F03");
    c.id_doctrib = QStringLiteral("004");
    c.id_serie = QStringLiteral("S05");
    c.fec_emision = QDate(2026, 6, 10);
    c.razsocial = QStringLiteral("TRANSPORTES ANDINOS SAC");
    c.id_usuario = QStringLiteral("US002");
    for (int i = 1; i <= kLineas; ++i)
        c.items.push_back({QStringLiteral("L%1%2").arg(hoja, 2, 10, QChar(u'0')).arg(i, 7, 10, QChar(u'0')),
                           i % 2 == 0 ? QStringLiteral("001") : QStringLiteral("003"),
                           i % 2 == 0 ? QStringLiteral("AUTO") : QStringLiteral("MOTO"),
                           i % 2 == 0 ? zv::Decimal(5) : *zv::Decimal::desde_texto(QStringLiteral("2.50"))});
    const auto texto = parking::texto_comprobante_cochera(c, zv::Decimal(18));
    if (!texto) return 0;
    const auto t = std::chrono::steady_clock::now();
    const auto r = datos::DocEmitir().emitir_comprobante_cocehera(*texto);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t;
    if (!r || r->vacio() || r->valor(0, 0).texto() != QLatin1String("1")) {
        if (r && !r->vacio()) std::fprintf(stderr, "%s\n", qPrintable(r->valor(0, QStringLiteral("error")).texto()));
        return 0;
    }
    return s.count();
}

// One update marking sheet `hoja`'s lines; seconds, 0 when it failed.
double marcar(int hoja) {
    conexion::Ambito a;
    const auto t = std::chrono::steady_clock::now();
    const long long n = gestor_bd::ejecutar_sentencia(
        a.cn(), QStringLiteral("UPDATE chc_cochera_detalle SET id_comprobante = 'X000000001' WHERE id_plantilla = ?"),
        {zv::Valor(QStringLiteral("%1").arg(hoja, 8, 10, QChar(u'0')))});
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t;
    return n == kLineas ? s.count() : 0;
}

}  // namespace

int main() {
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    {
        conexion::Ambito a;
        if (!sembrar(a.cn())) {
            std::fprintf(stderr, "No se pudo sembrar la base\n");
            return 1;
        }
    }
    double t_comprobante = 0, t_marca = 0;
    const bool ok = zv::banco::mejores_de_rondas([](int v) { return comprobante(2 * v + 1); },
                                                 [](int v) { return marcar(2 * v + 2); }, t_comprobante, t_marca);
    {
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    }
    if (!ok) {
        std::fprintf(stderr, "una ronda falló\n");
        return 1;
    }
    const double razon = t_marca / t_comprobante;
    std::printf("Comprobante de cochera de %d líneas por el procedimiento frente a una actualización que las marca\n", kLineas);
    std::printf("  comprobante:   %.2f ms\n", 1000 * t_comprobante);
    std::printf("  actualización: %.2f ms\n", 1000 * t_marca);
    std::printf("  razón de ritmos: %.2f (mínimo 0,50)%s\n", razon, razon < 0.5 ? "  NO ALCANZA" : "");
    return razon < 0.5 ? 2 : 0;
}
