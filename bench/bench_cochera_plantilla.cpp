// The three reads of the older daily sheet (its lines, its count, a plate's latest data), each
// called 300 times on sheets of 40 registrations and plates of a pool of 2,000, with 20,000 and
// then 200,000 registrations stored, in one run. The target: the time per call at 200,000 at most
// 1.5 times that at 20,000; the exit code is 2 when it is missed.
// Run: build/bench/bench_cochera_plantilla   (needs db/servidor start).
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "parking/cochera.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_cochera_plantilla_%1").arg(getpid()); }

constexpr int kPorPlantilla = 40;
constexpr int kPlacas = 2000;

// Registrations up to `total`: 40 a sheet, 400 a day back from 2026-06-01, a third billed.
bool llenar_hasta(conexion::MySql& cn, int desde, int total) {
    const QString s = QStringLiteral(
        "INSERT INTO proc_registro_cochera (id_registro, numplantilla, fecha, placa, turno, id_tipo, color, chofer, "
        "fpago, importe, responsable, id_comprobante, tipo) "
        "SELECT CONCAT('B', LPAD(seq, 9, '0')), LPAD(seq DIV %3, 8, '0'), DATE('2026-06-01') - INTERVAL (seq DIV 400) DAY, "
        "CONCAT('P', LPAD(MOD(seq, %4), 5, '0')), IF(MOD(seq, 2) = 0, 'N', 'D'), LPAD(MOD(seq, 3) + 1, 3, '0'), 'ROJO', "
        "'CHOFER DE PRUEBA', IF(MOD(seq, 4) = 0, 'CR', 'CT'), 5, '40000001', "
        "IF(MOD(seq, 3) = 0, 'D000000001', '0000000000'), 'D' FROM seq_%1_to_%2")
                          .arg(desde)
                          .arg(total)
                          .arg(kPorPlantilla)
                          .arg(kPlacas);
    return gestor_bd::ejecutar_sentencia(cn, s) >= 0;
}

// Seconds per call of the three reads over `total` stored registrations, or -1.
double leer(int total) {
    const datos::Cochera c;
    const int plantillas = total / kPorPlantilla;
    const int vueltas = 300;
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < vueltas; ++i) {
        const QString numero = QStringLiteral("%1").arg((i * 7919) % plantillas + 1, 8, 10, QChar(u'0'));
        const QString placa = QStringLiteral("P%1").arg((i * 104729) % kPlacas, 5, 10, QChar(u'0'));
        const auto lineas = c.registros_x_plantilla(numero);
        const auto cuenta = c.contar_registros_x_plantilla(numero);
        const auto vehiculo = c.obtener_registro_vehiculo(placa);
        if (!lineas || lineas->num_filas() != kPorPlantilla || !cuenta || !vehiculo || vehiculo->vacio()) return -1;
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t;
    return s.count() / (3 * vueltas);
}

}  // namespace

int main() {
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    double t_chico = -1, t_grande = -1;
    {
        conexion::Ambito a;
        if (gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO proc_tipovehiculos VALUES ('001', 'AUTO', 4, 2.5, 1),"
                                                                 " ('002', 'CAMIONETA', 6, 0, 1), ('003', 'MOTO', 2, 1, 1)")) < 0 ||
            !llenar_hasta(a.cn(), 0, 19999))
            return 1;
    }
    leer(20000);  // a first round warms the connection and the server's caches
    t_chico = leer(20000);
    {
        conexion::Ambito a;
        if (!llenar_hasta(a.cn(), 20000, 199999)) return 1;
    }
    t_grande = leer(200000);
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    if (t_chico <= 0 || t_grande <= 0) {
        std::fprintf(stderr, "una lectura falló\n");
        return 1;
    }
    const double razon = t_grande / t_chico;
    std::printf("Lecturas de la plantilla diaria (sus líneas, su cuenta, los datos de una placa), 900 llamadas\n");
    std::printf("  con 20.000 registros:  %.3f ms por llamada\n", 1000 * t_chico);
    std::printf("  con 200.000 registros: %.3f ms por llamada\n", 1000 * t_grande);
    std::printf("  razón: %.2f (máximo 1,50)%s\n", razon, razon > 1.5 ? "  NO ALCANZA" : "");
    return razon > 1.5 ? 2 : 0;
}
