// A period of 2,000 stalls saved through frm_ingreso_medida_luz's save path (per row an identifier,
// the tariff in force and one write, as the screen does) against the same rows taken by the same
// server as batched inserts in one transaction, in one run. Prints both rates and their ratio,
// which must be at least 25%.
// Run: build/bench/bench_medidas   (needs db/servidor start).
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "metering/frm_ingreso_medida.h"
#include "metering/pantallas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace {

// The seeded stall ids run from 00001 to 02000, and both save paths write one reading for each of
// them, so their times cover the same number of rows.
constexpr int kPuestos = 2000;
// With 2,000 stalls this gives eight statements, each binding 250 rows of nine values, or 2,250
// parameters.
constexpr int kLote = 250;
const QString kPeriodo = QStringLiteral("202607");

// The process id keeps two runs on one server from sharing a database. It doesn't change during a
// run, so the call in the final DROP gives the name used at creation.
QString nombre_bd() { return QStringLiteral("zb_medidas_%1").arg(getpid()); }

// Only a negative result counts as failure, so a statement that touches no rows still succeeds.
// The message keeps the first 120 characters because a batch insert carries hundreds of
// placeholder groups.
bool ejecutar(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores = {}) {
    if (gestor_bd::ejecutar_sentencia(cn, sql, valores) >= 0) return true;
    std::fprintf(stderr, "falló: %s\n", qPrintable(sql.left(120)));
    return false;
}

// The && chain stops at the first statement that fails. Concept 0005 has to match the parameter
// cja05 set in main, and 0.664 is the tariff that por_pantalla later looks for in the saved rows.
// The stalls come from MariaDB's sequence tables: number 7 becomes id 00007 with code P-0007.
bool sembrar() {
    conexion::Ambito a;
    auto& cn = a.cn();
    return ejecutar(cn, QStringLiteral("INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado)"
                                       " VALUES ('0005', 'ENERGIA ELECTRICA', 'LUZ', 1, 1)")) &&
           ejecutar(cn, QStringLiteral("INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, monto, estado)"
                                       " VALUES ('0000000001', '0005', '2020-01-01', 0.664, 1)")) &&
           ejecutar(cn, QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, cnxelect, medluz, mlfunciona, estado)"
                                       " SELECT LPAD(seq, 5, '0'), CONCAT('P-', LPAD(seq, 4, '0')), 1, 'MP', 1, 1"
                                       " FROM seq_1_to_%1").arg(kPuestos));
}

// The screen's save path: the sheet of the period with every row marked, then "Grabar".
double por_pantalla() {
    const ui::Apertura a = ui::abrir(QStringLiteral("frm_ingreso_medida_luz"));
    // The cast also gives null when the opened screen is of another type. Every failure here
    // returns 0, which main tells apart from a real time by testing for more than zero.
    auto* f = dynamic_cast<metering::frm_ingreso_medida*>(a.pantalla);
    if (!f) return 0;
    f->elegir_periodo(kPeriodo);
    f->cntfecha1->mostrar_fecha(QDate(2026, 7, 26));
    // The sheet must hold one row per seeded stall before anything is timed; otherwise the rate,
    // which is worked out from kPuestos, would count rows that were not saved.
    if (f->grdhoja->cursor().num_filas() != kPuestos) {
        std::fprintf(stderr, "la plantilla dio %d filas\n", f->grdhoja->cursor().num_filas());
        return 0;
    }
    // Row 0 gets reading 100, row 1 gets 101, and so on. The consumption is set equal to the
    // reading, which the check after the save relies on, and modif = 1 marks the row as changed.
    // This happens before the timer starts, so filling the sheet is not measured.
    f->grdhoja->modelo().modificar([](zv::Cursor& c) {
        for (int i = 0; i < c.num_filas(); ++i) {
            c.set_valor(i, QStringLiteral("med_actual"), zv::Valor(100 + i));
            c.set_valor(i, QStringLiteral("calculo"), zv::Valor(100 + i));
            c.set_valor(i, QStringLiteral("modif"), zv::Valor(1));
        }
    });
    // Only grabar() is timed: opening the screen, closing it and counting the rows stay outside.
    QElapsedTimer t;
    t.start();
    f->grabar();
    const double s = t.nsecsElapsed() / 1e9;
    f->cerrar();
    // A save that stopped short would make the rate meaningless: every row must be there, priced.
    conexion::Ambito a2;
    const auto c = gestor_bd::consultar(a2.cn(), QStringLiteral("SELECT COUNT(*) FROM gen_consumo_electrico WHERE id_periodo = ?"
                                                                " AND monto_tarif = 0.664 AND calc_consumo = medida"),
                                        {kPeriodo});
    // A failed query becomes -1, which can't equal kPuestos, so it is reported as a short save
    // rather than taken for a count.
    const long long escritas = c && !c->vacio() ? c->valor(0, 0).entero() : -1;
    if (escritas != kPuestos) {
        std::fprintf(stderr, "la pantalla grabó %lld de %d filas\n", escritas, kPuestos);
        return 0;
    }
    return s;
}

// The same rows as multi-row inserts of kLote rows, in one transaction the program owns.
double por_lotes() {
    conexion::Ambito a;
    auto& cn = a.cn();
    // por_pantalla has just left its rows in this table. They are removed before the timer starts
    // and outside the timed transaction, so the batches fill an empty table.
    if (!ejecutar(cn, QStringLiteral("DELETE FROM gen_consumo_electrico"))) return 0;
    QElapsedTimer t;
    t.start();
    // Opened after the timer starts, so that the cost of the transaction, up to its commit, is
    // part of the measured time.
    conexion::Transaccion tr(cn);
    for (int desde = 0; desde < kPuestos; desde += kLote) {
        QString sql = QStringLiteral("INSERT INTO gen_consumo_electrico (id_registro, id_puesto, cambio_medidor, id_periodo,"
                                     " med_anterior, medida, fec_medida, id_userreg, id_detrec, monto_tarif, calc_consumo,"
                                     " monto_facturar) VALUES ");
        std::vector<zv::Valor> v;
        // The second bound matters only if kPuestos stops being a multiple of kLote: the last
        // batch is then shorter instead of adding stalls that were not seeded.
        for (int i = desde; i < desde + kLote && i < kPuestos; ++i) {
            if (i > desde) sql += u',';
            // Nine placeholders, in the order of the values appended below. The literals fill
            // cambio_medidor, med_anterior and id_detrec, so a change to the columns has to be
            // made in all three places.
            sql += QStringLiteral("(?,?,0,?,0,?,?,?,'',?,?,?)");
            // For i = 0 the row is B000000001, stall 00001, reading 100 and amount 100 * 0.664 =
            // 66.4. The readings repeat those por_pantalla enters.
            const zv::Decimal medida(100 + i), tarifa = *zv::Decimal::desde_texto(QStringLiteral("0.664"));
            v.insert(v.end(), {QStringLiteral("B%1").arg(i + 1, 9, 10, QChar(u'0')), QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0')),
                               kPeriodo, medida, QDate(2026, 7, 26), QStringLiteral("US001"), tarifa, medida, medida * tarifa});
        }
        if (!ejecutar(cn, sql, v)) return 0;
    }
    if (!tr.confirmar()) return 0;
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when QApplication is constructed, so it has to be set first. A value
    // already in the environment wins, which allows a run on a visible display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    auto& c = zv::ctx();
    c.oparametros->set(QStringLiteral("cja05"), zv::Valor("0005"));
    c.ouser = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
    // The batch rows carry this same user id.
    c.ouser->set(QStringLiteral("id_usuario"), zv::Valor("US001"));
    metering::registrar_pantallas();
    // Exit code 1 stands until both times exist; after that it is 0 when the ratio is reached and
    // 2 when it is not.
    int salida = 1;
    if (sembrar()) {
        const double pantalla = por_pantalla();
        const double lotes = por_lotes();
        if (pantalla > 0 && lotes > 0) {
            // The row count cancels out of a / b, leaving lotes / pantalla. For example, 4 s on
            // the screen is 500 rows/s and 1 s in batches is 2,000 rows/s: 25%, which just passes.
            const double a = kPuestos / pantalla, b = kPuestos / lotes;
            std::printf("Lecturas de un periodo de %d puestos\n", kPuestos);
            std::printf("  por la grabación de frm_ingreso_medida_luz: %8.0f filas/s (%.2f s)\n", a, pantalla);
            std::printf("  por inserciones en lotes de %d, una transacción: %8.0f filas/s (%.2f s)\n", kLote, b, lotes);
            std::printf("  razón: %.1f%% (mínimo 25%%)%s\n", 100 * a / b, a / b >= 0.25 ? "" : "  NO ALCANZA");
            salida = a / b >= 0.25 ? 0 : 2;
        }
    }
    // Reached after a failed seed or measurement too, so the database is dropped in those cases as
    // well.
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE `") + nombre_bd() + u'`');
    return salida;
}
