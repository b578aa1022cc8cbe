// The three control lists of issued documents (frm_listado_documentos_emitidos,
// frm_control_doc_emitidos, frm_documetos_emitidos) opened over 5,000 and then 50,000 documents
// of two lines each, a tenth with a stored file, in one run: the seconds of each screen's opening
// (its query and its grid) and the time per document, which at 50,000 must stay within 1.5 times
// that at 5,000. Run: build/bench/bench_control_documentos   (needs db/servidor start).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "exportes_comun.h"
#include "vouchers/frm_listas_documentos.h"

namespace {

// Documents from `desde` + 1 to `hasta`, their lines and a stored file for every tenth.
bool sembrar(int desde, int hasta) {
    conexion::Ambito a;
    if (!a) return false;
    const QString n = QString::number(hasta - desde), base = QString::number(desde);
    const QStringList sentencias = {
        QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
                       " fec_registro, id_persona, razsocial, subtotal, impuesto, total, estado, fpago)"
                       " SELECT CONCAT('D', LPAD(s.seq + %2, 9, '0')), ELT(1 + (s.seq + %2) MOD 3, 'I', 'E', 'N'),"
                       " IF((s.seq + %2) MOD 2 = 0, '001', '002'), IF((s.seq + %2) MOD 2 = 0, 'F001', 'B001'), LPAD(s.seq + %2, 8, '0'),"
                       " DATE '2020-01-01' + INTERVAL ((s.seq + %2) DIV 40) DAY, DATE '2020-01-01' + INTERVAL ((s.seq + %2) DIV 40) DAY,"
                       " 'S0000001', CONCAT('CLIENTE ', (s.seq + %2) MOD 997), 16.95, 3.05, 20, IF((s.seq + %2) MOD 50 = 0, 0, 1), 'CT0'"
                       " FROM seq_1_to_%1 s")
            .arg(n, base),
        QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, subtotal, impuesto,"
                       " total, estado, id_caja, fecmovcj) SELECT CONCAT(LPAD(s.seq + %2, 9, '0'), l.seq), CONCAT('D', LPAD(s.seq + %2, 9, '0')),"
                       " '0001', 'APORTE', 8.475, 1.525, 10, 1, IF((s.seq + %2) MOD 3 = 0, '002', '001'), '2020-01-01'"
                       " FROM seq_1_to_%1 s JOIN seq_1_to_2 l")
            .arg(n, base),
        QStringLiteral("INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion) SELECT CONCAT('A', LPAD(s.seq + %2, 9, '0')),"
                       " CONCAT('D', LPAD(s.seq + %2, 9, '0')), '04', 'XML' FROM seq_1_to_%1 s WHERE s.seq MOD 10 = 0")
            .arg(n, base),
        QStringLiteral("ANALYZE TABLE ctb_docemitidos_cab, ctb_docemitidos_det, gen_archivos"),
    };
    for (const QString& s : sentencias)
        if (!bench_exportes::ejecutar(a.cn(), s)) return false;
    return true;
}

bool tipos() {
    conexion::Ambito a;
    return a && bench_exportes::ejecutar(a.cn(), QStringLiteral(
                   "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, estado, cod_sunat, envsunat) VALUES"
                   " ('001', 'FACTURA ELECTRONICA', 1, 1, '01', 1), ('002', 'BOLETA ELECTRONICA', 1, 1, '03', 1)")) &&
           bench_exportes::ejecutar(a.cn(), QStringLiteral(
                   "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES ('001', 'CAJA PRINCIPAL', 1),"
                   " ('002', 'CAJA AUXILIAR', 1)"));
}

struct Lista {
    const char* nombre;
    std::function<int()> abrir;  // the rows shown, -1 on failure
};

template <class F>
int abrir() {
    F f;
    if (!f.init({})) return -1;
    return f.grddocumentos->cursor().num_filas();
}

// The best of three openings, in seconds; 0 when the list did not hold every document.
double medir(const Lista& l, int documentos) {
    double mejor = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const int filas = l.abrir();
        const double s = t.nsecsElapsed() / 1e9;
        if (filas != documentos) {
            std::fprintf(stderr, "%s: %d filas de %d\n", l.nombre, filas, documentos);
            return 0;
        }
        if (i == 0 || s < mejor) mejor = s;
    }
    return mejor;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    QString bd;
    if (!bench_exportes::preparar(QStringLiteral("zb_ctrldocs"), carpeta, {}, &bd)) return 1;
    const Lista listas[] = {
        {"frm_listado_documentos_emitidos", abrir<vouchers::frm_listado_documentos_emitidos>},
        {"frm_control_doc_emitidos", abrir<vouchers::frm_control_doc_emitidos>},
        {"frm_documetos_emitidos", abrir<vouchers::frm_documetos_emitidos>},
    };
    constexpr int kPocos = 5000, kMuchos = 50000;
    int salida = 1;
    if (tipos() && sembrar(0, kPocos)) {
        double pocos[3] = {}, muchos[3] = {};
        for (int i = 0; i < 3; ++i) pocos[i] = medir(listas[i], kPocos);
        if (sembrar(kPocos, kMuchos)) {
            salida = 0;
            for (int i = 0; i < 3; ++i) {
                muchos[i] = medir(listas[i], kMuchos);
                const double a = pocos[i] / kPocos * 1e6, b = muchos[i] / kMuchos * 1e6;
                const bool bien = pocos[i] > 0 && muchos[i] > 0 && b <= 1.5 * a;
                std::printf("%-32s %6d: %.3f s (%.1f µs/doc)   %6d: %.3f s (%.1f µs/doc)   razón %.2f (máximo 1.5)%s\n",
                            listas[i].nombre, kPocos, pocos[i], a, kMuchos, muchos[i], b, a > 0 ? b / a : 0.0,
                            bien ? "" : "  NO ALCANZA");
                if (!bien) salida = 2;
            }
        }
    }
    bench_exportes::borrar(bd);
    return salida;
}
