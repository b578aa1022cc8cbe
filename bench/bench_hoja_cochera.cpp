// Two targets of the older parking screens, in one run; the exit code is 2 when one is missed.
// The older sheet screen built offscreen (every plate ever registered on its grid, the sheet's
// own lines ticked) with 2,000 and then 20,000 registered plates: the time per plate at 20,000 at
// most 1.5 times that at 2,000. The income summary's day-by-day breakdown of 100,000 stays over
// 250 days: reading the detail and building the breakdown at least half the rate of reading the
// detail alone.
// Run: build/bench/bench_hoja_cochera   (needs db/servidor start).
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "parking/cochera.h"
#include "parking/frm_consulta_ingresos_cochera.h"
#include "parking/frm_registro_cochera.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_hoja_cochera_%1").arg(getpid()); }

// Plates `desde` to `hasta`, one registration each, 40 to a sheet.
bool registrar(conexion::MySql& cn, int desde, int hasta) {
    const QString s = QStringLiteral(
        "INSERT INTO proc_registro_cochera (id_registro, numplantilla, fecha, placa, turno, id_tipo, color, chofer, "
        "fpago, importe, responsable, id_comprobante, tipo) "
        "SELECT CONCAT('B', LPAD(seq, 9, '0')), LPAD(seq DIV 40 + 1, 8, '0'), DATE('2026-06-01') - INTERVAL (seq DIV 400) DAY, "
        "CONCAT('P', LPAD(seq, 5, '0')), '', LPAD(MOD(seq, 3) + 1, 3, '0'), 'ROJO', 'CHOFER DE PRUEBA', "
        "IF(MOD(seq, 4) = 0, 'CR', 'CT'), 5, '40000001', '0000000000', '' FROM seq_%1_to_%2")
                          .arg(desde)
                          .arg(hasta);
    return gestor_bd::ejecutar_sentencia(cn, s) >= 0;
}

// Seconds per plate of building the sheet of a stored number, or -1.
double construir(int placas) {
    parking::frm_registro_cochera f;
    if (!f.init({})) return -1;
    const int vueltas = 20;
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < vueltas; ++i) {
        f.txtnumplantilla->setText(QString::number(i % 2 + 1));  // another number each time: built again
        f.salir_numero();
        if (f.grddetalle->cursor().num_filas() != placas) return -1;
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t;
    return s.count() / vueltas / placas;
}

// Seconds of reading the detail of the stored range, and of reading it and building its breakdown.
std::pair<double, double> desglosar() {
    const datos::Cochera c;
    const QDate desde(2026, 6, 1), hasta = desde;
    const QDate inicio = desde.addDays(-249);
    const int vueltas = 5;
    double leer = 0, construir = 0;
    for (int i = 0; i < vueltas; ++i) {
        auto t = std::chrono::steady_clock::now();
        const auto d = c.detalle_ingreso_x_fecha(inicio, hasta);
        std::chrono::duration<double> s = std::chrono::steady_clock::now() - t;
        if (!d || d->num_filas() != 100000) return {-1, -1};
        leer += s.count();
        t = std::chrono::steady_clock::now();
        const auto e = c.detalle_ingreso_x_fecha(inicio, hasta);
        const zv::Cursor r = e ? parking::desglose_ingresos(*e, inicio, hasta) : zv::Cursor();
        s = std::chrono::steady_clock::now() - t;
        if (r.num_filas() != 3) return {-1, -1};
        construir += s.count();
    }
    return {leer / vueltas, construir / vueltas};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    {
        conexion::Ambito a;
        if (gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO proc_tipovehiculos VALUES ('001', 'AUTO', 4, 2.5, 1),"
                                                                 " ('002', 'CAMIONETA', 6, 0, 1), ('003', 'MOTO', 2, 1, 1)")) < 0 ||
            !registrar(a.cn(), 0, 1999))
            return 1;
    }
    construir(2000);  // a first round warms the connection and the server's caches
    const double t_chico = construir(2000);
    {
        conexion::Ambito a;
        if (!registrar(a.cn(), 2000, 19999)) return 1;
    }
    const double t_grande = construir(20000);
    {
        conexion::Ambito a;
        if (!registrar(a.cn(), 20000, 99999)) return 1;
    }
    desglosar();
    const auto [t_detalle, t_desglose] = desglosar();
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    if (t_chico <= 0 || t_grande <= 0 || t_detalle <= 0 || t_desglose <= 0) {
        std::fprintf(stderr, "una construcción falló\n");
        return 1;
    }
    const double razon = t_grande / t_chico;
    std::printf("Hoja antigua de cochera construida (todas las placas registradas), 20 veces\n");
    std::printf("  con 2.000 placas:  %.2f µs por placa\n", 1e6 * t_chico);
    std::printf("  con 20.000 placas: %.2f µs por placa\n", 1e6 * t_grande);
    std::printf("  razón: %.2f (máximo 1,50)%s\n", razon, razon > 1.5 ? "  NO ALCANZA" : "");
    const double ritmo = t_detalle / t_desglose;
    std::printf("Desglose diario de 100.000 ingresos en 250 días\n");
    std::printf("  leer el detalle: %.1f ms; leerlo y desglosarlo: %.1f ms\n", 1000 * t_detalle, 1000 * t_desglose);
    std::printf("  ritmo relativo: %.2f (mínimo 0,50)%s\n", ritmo, ritmo < 0.5 ? "  NO ALCANZA" : "");
    return razon > 1.5 || ritmo < 0.5 ? 2 : 0;
}
