// The income of one concept by stall over twelve periods, from 200,000 income lines (2,000 stalls
// with eight lines of the concept a period, and 8,000 lines of another concept), made by
// Reportes::excel_consilidado_ingresos_persona_periodo from the database (lines and periods
// fetched, the cross table built, the headings and 2,000 rows of 41 cells written, the copy
// saved) against the spreadsheet filler writing the same rows, already in memory, into a copy of
// the same template, in one run. Each side runs three times, taking turns, and keeps its best
// time, so a burst of other work on the machine does not decide the figure. Prints both rates in
// cells per second and their ratio, which must be at least 50%.
// Run: build/bench/bench_consolidado_ingresos   (needs db/servidor start).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <cstdio>
#include <optional>

#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "exportes_comun.h"
#include "rondas.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"

namespace {

using bench_exportes::ejecutar;

constexpr int kPuestos = 2000;
constexpr int kColumnas = 2 + 3 * 13;  // B and C, then twelve periods and the totals

bool sembrar() {
    conexion::Ambito a;
    auto& cn = a.cn();
    const QString n = QString::number(kPuestos);
    return ejecutar(cn, QStringLiteral("INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso) VALUES"
                                       " ('0101', 'CUOTA DE MANTENIMIENTO', 1), ('0102', 'CUOTA DE LIMPIEZA', 1)")) &&
           ejecutar(cn, QStringLiteral("INSERT INTO prg_periodo (id_periodo, nomperiodo) SELECT CONCAT('2025', LPAD(seq, 2, '0')),"
                                       " CONCAT(ELT(seq, 'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO',"
                                       " 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE'), ' - 2025') FROM seq_1_to_12")) &&
           ejecutar(cn, QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, estado) SELECT LPAD(seq, 5, '0'),"
                                       " CONCAT('P-', LPAD(seq, 4, '0')), 1 FROM seq_1_to_%1").arg(n)) &&
           ejecutar(cn, QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_periodo, idpuesto, monto, saldo)"
                                       " SELECT CONCAT('R', LPAD(p.seq * 100 + m.seq, 9, '0')), 'I', CONCAT('2025', LPAD(m.seq, 2, '0')),"
                                       " LPAD(p.seq, 5, '0'), 100, 30 FROM seq_1_to_%1 p JOIN seq_1_to_12 m").arg(n)) &&
           ejecutar(cn, QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo)"
                                       " SELECT CONCAT('D', LPAD((p.seq * 100 + m.seq) * 10 + k.seq, 9, '0')),"
                                       " CONCAT('R', LPAD(p.seq * 100 + m.seq, 9, '0')), '0101', 12.5, IF(k.seq <= 3, 1.25, 0),"
                                       " CONCAT('2025', LPAD(m.seq, 2, '0')) FROM seq_1_to_%1 p JOIN seq_1_to_12 m JOIN seq_1_to_8 k").arg(n)) &&
           ejecutar(cn, QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo)"
                                       " SELECT CONCAT('D', LPAD((p.seq * 100 + m.seq) * 10 + 9, 9, '0')),"
                                       " CONCAT('R', LPAD(p.seq * 100 + m.seq, 9, '0')), '0102', 7, 7, CONCAT('2025', LPAD(m.seq, 2, '0'))"
                                       " FROM seq_1_to_%1 p JOIN seq_1_to_4 m").arg(n));
}

QString exportado() {
    const QStringList l = QDir(zv::ruta_programa(QStringLiteral("TmpFiles"))).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    return l.size() == 1 ? zv::ruta_programa(QStringLiteral("TmpFiles/") + l.first()) : QString();
}

// The export as the screen runs it; its seconds, 0 on failure. An earlier export is removed first.
double por_reporte(QString* ruta) {
    if (const QString anterior = exportado(); !anterior.isEmpty()) QFile::remove(anterior);
    QElapsedTimer t;
    t.start();
    datos::Reportes().excel_consilidado_ingresos_persona_periodo(QStringLiteral("0101"), QStringLiteral("202501"),
                                                                  QStringLiteral("202512"));
    const double s = t.nsecsElapsed() / 1e9;
    *ruta = exportado();
    return ruta->isEmpty() ? 0 : s;
}

// The same cells and looks, read back from the export (headings included), written by the filler
// alone into a copy of the template under OutFile/.
double por_relleno(const excel::Hoja& hoja) {
    struct Celda {
        int fila, columna;
        zv::Valor valor;
    };
    std::vector<Celda> celdas;
    for (int f = 4; f <= hoja.ultima_fila(); ++f)
        for (int c = 2; c <= 1 + kColumnas; ++c)
            if (!hoja.valor(f, c).es_nulo() && (f >= 8 || c >= 4)) celdas.push_back({f, c, hoja.valor(f, c)});
    const excel::Formato monto{.numero = QStringLiteral("#,##0.00")};
    const excel::Formato periodo{.alinear = QStringLiteral("centro"), .vertical = QStringLiteral("centro"),
                                 .relleno = QColor(21, 96, 130), .color = QColor(Qt::white)};
    QElapsedTimer t;
    t.start();
    const auto ruta = plantillas::copiar(QStringLiteral("rpt_concep_periodo.xlsx"), QStringLiteral("Rel"));
    excel::Libro libro;
    if (!ruta || !libro.abrir(*ruta)) return 0;
    for (const QString& r : hoja.combinadas) libro.combinar(r);
    for (const Celda& c : celdas) {
        libro.escribir(c.fila, c.columna, c.valor);
        if (c.fila >= 10 && c.columna >= 4) libro.formato(c.fila, c.columna, monto);
        if (c.fila == 8 || c.fila == 9) libro.formato(c.fila, c.columna, periodo);
    }
    if (!libro.guardar()) return 0;
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    QString bd;
    if (!bench_exportes::preparar(QStringLiteral("zb_consolidado_ingresos"), carpeta,
                                  {QStringLiteral("rpt_concep_periodo.xlsx")}, &bd))
        return 1;
    int salida = 1;
    QString ruta;
    if (sembrar()) {
        // The first export is read back for the cells the filler writes.
        std::optional<excel::Hoja> hoja;
        double reporte = 0, relleno = 0;
        const bool hecho = zv::banco::mejores_de_rondas(
            [&](int) {
                const double s = por_reporte(&ruta);
                if (s > 0 && !hoja) hoja = excel::leer_hoja(ruta);
                return hoja ? s : 0.0;
            },
            [&](int) { return por_relleno(*hoja); }, reporte, relleno);
        if (hecho) {
            const int filas = hoja->ultima_fila() - 9;
            const double celdas = static_cast<double>(filas) * kColumnas;
            std::printf("Consolidado de ingresos: 200.000 líneas de 12 periodos, %d puestos, %.0f celdas\n", filas, celdas);
            const bool alcanza = bench_exportes::informar(
                "excel_consilidado_ingresos_persona_periodo (lectura, armado y escritura)", celdas, reporte, relleno);
            salida = filas == kPuestos && alcanza ? 0 : 2;
        } else {
            std::fprintf(stderr, "la exportación no se hizo\n");
        }
    }
    bench_exportes::borrar(bd);
    return salida;
}
