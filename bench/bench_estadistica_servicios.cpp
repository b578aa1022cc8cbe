// The yearly service statistics of 2,000 stalls with electricity and water readings for twelve
// months (48,000 readings, 2,000 sheet rows of 123 cells) made by frm_gerencia_servicios from the
// database (readings fetched, both tables built, both sheets written, the copy saved) against the
// spreadsheet filler writing the same 123-cell rows, already in memory, into a copy of the same
// template, in one run. Prints both rates in cells per second and their ratio, which must be at
// least 50%.
// Run: build/bench/bench_estadistica_servicios   (needs db/servidor start).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "exportes_comun.h"
#include "reports/frm_gerencia_servicios.h"
#include "zentavo/contexto.h"

namespace {

using bench_exportes::ejecutar;

constexpr int kPuestos = 2000;
constexpr int kColumnas = 123;

bool sembrar() {
    conexion::Ambito a;
    auto& cn = a.cn();
    const QString n = QString::number(kPuestos);
    const QString lecturas = QStringLiteral(
        "INSERT INTO %1 (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo, monto_facturar, fec_medida)"
        " SELECT CONCAT('%2', LPAD(p.seq * 100 + m.seq, 9, '0')), LPAD(p.seq, 5, '0'), CONCAT('2025', LPAD(m.seq, 2, '0')),"
        " 100 * m.seq, 100 * m.seq + 100, 100, 66.4, MAKEDATE(2025, m.seq * 28)"
        " FROM seq_1_to_%3 p JOIN seq_1_to_12 m");
    return ejecutar(cn, QStringLiteral("INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres)"
                                       " SELECT LPAD(seq, 8, '0'), LPAD(seq, 8, '0'), 'APELLIDO', CONCAT('NUMERO ', seq),"
                                       " 'TITULAR' FROM seq_1_to_%1").arg(n)) &&
           ejecutar(cn, QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, descripcion, estado)"
                                       " SELECT LPAD(seq, 5, '0'), CONCAT('P-', LPAD(seq, 4, '0')),"
                                       " CONCAT('PUESTO P-', LPAD(seq, 4, '0')), 1 FROM seq_1_to_%1").arg(n)) &&
           ejecutar(cn, QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado)"
                                       " SELECT LPAD(seq, 10, '0'), '2024-01-01', 'A', LPAD(seq, 8, '0'), LPAD(seq, 5, '0'), 1"
                                       " FROM seq_1_to_%1").arg(n)) &&
           ejecutar(cn, lecturas.arg(QStringLiteral("gen_consumo_electrico"), QStringLiteral("L"), n)) &&
           ejecutar(cn, lecturas.arg(QStringLiteral("gen_consumo_agua"), QStringLiteral("A"), n));
}

// The statistics as the screen makes them; its seconds, 0 on failure.
double por_pantalla(QString* ruta) {
    QElapsedTimer t;
    t.start();
    reports::frm_gerencia_servicios f;
    f.spnanio->setValue(2025);
    f.generar();
    const double s = t.nsecsElapsed() / 1e9;
    const QStringList l = QDir(zv::ruta_programa(QStringLiteral("OutFile"))).entryList({QStringLiteral("MvCj*.xlsx")}, QDir::Files);
    if (l.size() != 1) return 0;
    *ruta = zv::ruta_programa(QStringLiteral("OutFile/") + l.first());
    return s;
}

// The same rows of "Datos", read back from the export, written by the filler alone.
double por_relleno(const excel::Hoja& hoja) {
    std::vector<std::vector<zv::Valor>> filas;
    for (int f = 8; f <= hoja.ultima_fila(); ++f) {
        std::vector<zv::Valor> fila;
        for (int c = 1; c <= kColumnas; ++c) fila.push_back(hoja.valor(f, c));
        filas.push_back(std::move(fila));
    }
    QElapsedTimer t;
    t.start();
    const auto ruta = plantillas::copiar(QStringLiteral("plMedidas.xlsx"), QStringLiteral("Rel"));
    excel::Libro libro;
    if (!ruta || !libro.abrir(*ruta) || !libro.seleccionar_hoja(QStringLiteral("Datos"))) return 0;
    for (size_t r = 0; r < filas.size(); ++r)
        for (int c = 0; c < kColumnas; ++c) libro.escribir(8 + static_cast<int>(r), 1 + c, filas[r][static_cast<size_t>(c)]);
    if (!libro.guardar()) return 0;
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    QString bd;
    if (!bench_exportes::preparar(QStringLiteral("zb_estadistica_servicios"), carpeta, {QStringLiteral("plMedidas.xlsx")}, &bd))
        return 1;
    int salida = 1;
    QString ruta;
    if (sembrar()) {
        const double pantalla = por_pantalla(&ruta);
        const auto hoja = pantalla > 0 ? excel::leer_hoja(ruta, QStringLiteral("Datos")) : std::nullopt;
        const double relleno = hoja ? por_relleno(*hoja) : 0;
        if (pantalla > 0 && relleno > 0) {
            const int filas = hoja->ultima_fila() - 7;
            const double celdas = static_cast<double>(filas) * kColumnas;
            std::printf("Estadística anual de %d puestos, luz y agua de 12 meses: %d filas, %.0f celdas\n", kPuestos, filas, celdas);
            const bool alcanza = bench_exportes::informar("frm_gerencia_servicios (lectura, armado y escritura)", celdas,
                                                          pantalla, relleno);
            salida = filas == kPuestos && alcanza ? 0 : 2;
        } else {
            std::fprintf(stderr, "la exportación no se hizo\n");
        }
    }
    bench_exportes::borrar(bd);
    return salida;
}
