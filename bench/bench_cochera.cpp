// One parking registration as the day sheet does it (the night key searched, the day key
// searched, the line inserted through the parking data service), timed over 500 plates with
// 20,000 and then 200,000 lines stored. The target: the time per registration at 200,000 at most
// 1.5 times that at 20,000; the exit code is 2 when it is missed.
// Run: build/bench/bench_cochera   (needs db/servidor start).
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "parking/coch.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_cochera_%1").arg(getpid()); }

// Lines up to `total`, 400 plates a day (night and day), dated back from 2026-06-01.
bool llenar_hasta(conexion::MySql& cn, int desde, int total) {
    const QString s = QStringLiteral(
        "INSERT INTO chc_cochera_detalle (id_regitro, id_plantilla, placa, importe, tipo_estadia, forma_pago, "
        "id_comprobante, id_userreg, fecregistro, horregistro, fecha, idbusca) "
        "SELECT CONCAT('B', LPAD(seq, 9, '0')), '00000001', p.placa, 5, p.turno, 'CT', "
        "IF(MOD(seq, 3) = 0, 'D000000001', '0000000000'), 'US001', p.fecha, '08:00', p.fecha, "
        "CONCAT(p.placa, DATE_FORMAT(p.fecha, '%Y%m%d'), p.turno) "
        "FROM (SELECT seq, LPAD(MOD(seq DIV 2, 400), 6, 'P') AS placa, IF(MOD(seq, 2) = 0, 'N', 'D') AS turno, "
        "DATE('2026-06-01') - INTERVAL (seq DIV 800) DAY AS fecha FROM seq_%1_to_%2) p")
                          .arg(desde)
                          .arg(total);
    return gestor_bd::ejecutar_sentencia(cn, s) >= 0;
}

// Registers `n` new plates on `fecha` as the sheet does; seconds per registration, or -1.
double registrar(int n, const QDate& fecha, int lote) {
    const datos::Coch coch;
    const QString parte = fecha.toString(QStringLiteral("yyyyMMdd"));
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        const QString placa = QStringLiteral("Z%1%2").arg(lote).arg(i, 4, 10, QChar(u'0'));
        const auto noche = coch.buscar_registro_x_idbusca(placa + parte + QStringLiteral("N"));
        const auto dia = coch.buscar_registro_x_idbusca(placa + parte + QStringLiteral("D"));
        if (!noche || !dia) return -1;
        entidades::aaaentidadesaaa l(QStringLiteral("chc_cochera_detalle"));
        l.set(QStringLiteral("id_regitro"), zv::Valor(QStringLiteral("R%1%2").arg(lote).arg(i, 8, 10, QChar(u'0'))));
        l.set(QStringLiteral("id_plantilla"), zv::Valor(QStringLiteral("00000002")));
        l.set(QStringLiteral("placa"), zv::Valor(placa));
        l.set(QStringLiteral("importe"), zv::Valor(zv::Decimal(5)));
        l.set(QStringLiteral("tipo_estadia"), zv::Valor(QStringLiteral("N")));
        l.set(QStringLiteral("forma_pago"), zv::Valor(QStringLiteral("CT")));
        l.set(QStringLiteral("id_comprobante"), zv::Valor(QStringLiteral("0000000000")));
        l.set(QStringLiteral("fecregistro"), zv::Valor(fecha));
        l.set(QStringLiteral("horregistro"), zv::Valor(QStringLiteral("09:40")));
        l.set(QStringLiteral("fecha"), zv::Valor(fecha));
        l.set(QStringLiteral("idbusca"), zv::Valor(placa + parte + QStringLiteral("N")));
        if (coch.plantdet_insertar(l) <= 0) return -1;
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t;
    return s.count() / n;
}

}  // namespace

int main() {
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    const int n = 500;
    double t_chico = -1, t_grande = -1;
    {
        conexion::Ambito a;
        if (!llenar_hasta(a.cn(), 1, 20000)) return 1;
    }
    t_chico = registrar(n, QDate(2026, 6, 10), 1);
    {
        conexion::Ambito a;
        if (!llenar_hasta(a.cn(), 20001, 200000)) return 1;
    }
    t_grande = registrar(n, QDate(2026, 6, 11), 2);
    if (t_chico <= 0 || t_grande <= 0) {
        std::fprintf(stderr, "un registro falló\n");
        return 1;
    }
    const double razon = t_grande / t_chico;
    std::printf("Registro de una placa en la plantilla (dos búsquedas de clave y la inserción), %d placas\n", n);
    std::printf("  con 20.000 líneas guardadas:  %.3f ms por registro\n", 1000 * t_chico);
    std::printf("  con 200.000 líneas guardadas: %.3f ms por registro\n", 1000 * t_grande);
    std::printf("  razón: %.2f (máximo 1,50)%s\n", razon, razon > 1.5 ? "  NO ALCANZA" : "");
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return razon > 1.5 ? 2 : 0;
}
