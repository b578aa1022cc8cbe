// The provision posting of a period of 50,000 order lines (100,000 provision rows, a debit and
// a credit each) as the screen frm_procesar_provision runs it: the preview (the server's rows,
// the detail and summary grids) and the posting through the journal write step, in lines per
// second, against the server's own insert of the same 100,000 journal lines as multi-row inserts
// in 1,000-row transactions. The target is at least 50% of that rate; the exit code is 2 when it
// falls short.
// Run: build/bench/bench_provision [order lines]   (needs db/servidor start).
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "accounting/contabilidad.h"
#include "accounting/frm_contabilizacion_antigua.h"
#include "accounting/pantallas.h"
#include "members/pantallas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

// The process id keeps simultaneous runs in separate databases. It stays the same for the life of
// the process, so creating, connecting and the final DROP all address the same one.
QString nombre_bd() { return QStringLiteral("zb_provision_%1").arg(getpid()); }

// steady_clock never goes backwards, so a change to the system time during a run cannot distort
// the figure.
double segundos_desde(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Gives -1 when the query fails or returns no row, which keeps a failure apart from a real count
// of 0.
long long contar(conexion::MySql& cn, const QString& sql) {
    const auto c = gestor_bd::consultar(cn, sql);
    return c && !c->vacio() ? c->valor(0, 0).entero() : -1;
}

bool sembrar(conexion::MySql& cn, int n) {
    const QString sentencias[] = {
        "INSERT IGNORE INTO prg_periodo VALUES ('202506', 'JUNIO - 2025', '2025-06-30')",
        "INSERT INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre) VALUES ('121201', 'EMITIDAS EN CARTERA', 'D',"
        " '1212'), ('704101', 'ALQUILERES', 'D', '7041')",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, ingreso, estado, db_provic, hb_provic) VALUES"
        " ('0001', 'ALQUILER DE PUESTO', 1, 1, '121201', '704101')",
        QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision,"
                       " id_persona, id_periodo, monto, saldo) SELECT LPAD(seq, 10, '0'), 'I', 'S01', 'R001',"
                       " LPAD(seq, 8, '0'), '2025-06-01', 'I0000001', '202506', 100, 100 FROM seq_1_to_%1")
            .arg(n),
        QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, fecha)"
                       " SELECT LPAD(seq, 10, '0'), LPAD(seq, 10, '0'), '0001', 10 + MOD(seq, 90), 0, '202506',"
                       " '2025-06-01' FROM seq_1_to_%1")
            .arg(n),
        "ANALYZE TABLE cja_recibo_cab, cja_recibo_det",
    };
    for (const QString& s : sentencias) {
        // Only a negative result counts as failure; zero is accepted, since INSERT IGNORE adds
        // nothing when the period already exists.
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0) {
            std::fprintf(stderr, "sembrado: %s\n", qPrintable(s));
            return false;
        }
    }
    return true;
}

// The posted lines again under new ids, inserted 1,000 rows to a statement and a transaction.
bool insertar_por_lotes(conexion::MySql& cn, long long lineas) {
    // Blocks are half-open: 2,500 lines give 0-999, 1000-1999 and 2000-2499. With zero or a
    // negative count the loop never runs and the function returns true.
    for (long long desde = 0; desde < lineas; desde += 1000) {
        QString sql = QStringLiteral("INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber,"
                                     " tipo_documento, id_regasiento, estado, fec_asiento, fec_registro, user_registra, tipo,"
                                     " torigen, id_cabecera, id_detalle) VALUES ");
        const long long hasta = std::min(lineas, desde + 1000);
        // Rows come in pairs sharing one id_regasiento: i = 0 debits 50 to 121201 and i = 1
        // credits 50 to 704101, both under '0000000001'; 2 and 3 go under '0000000002'. The block
        // size is even, so a pair is never split between two transactions.
        for (long long i = desde; i < hasta; ++i) {
            sql += QStringLiteral("%1('B%2', '202506', '%3', %4, %5, 'RB', '%6', 1, '2025-06-01', '2026-07-27', 'U0001', '',"
                                  " '', '', '')")
                       .arg(i == desde ? QString() : QStringLiteral(","))
                       .arg(i, 9, 10, QChar(u'0'))
                       .arg(i % 2 ? QStringLiteral("704101") : QStringLiteral("121201"))
                       .arg(i % 2 ? 0 : 50)
                       .arg(i % 2 ? 50 : 0)
                       .arg(i / 2 + 1, 10, 10, QChar(u'0'));
        }
        // One transaction per block, so blocks confirmed before a failure stay in the table. The
        // SQL text is built inside the caller's timed span and counts towards the batch time.
        conexion::Transaccion tr(cn);
        if (gestor_bd::ejecutar_sentencia(cn, sql) < 0 || !tr.confirmar()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, because Qt picks its platform plugin there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 50000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
    zv::ctx().ouser = u;
    // The screen is opened by name further down, so the registrations have to come first.
    ui::registrar_pantallas();
    members::registrar_pantallas();
    accounting::registrar_pantallas();
    {
        conexion::Ambito a;
        if (!sembrar(a.cn(), n)) return 1;
    }

    // The server's rows alone, to tell the query from the screen's work.
    auto t0 = std::chrono::steady_clock::now();
    // This time is only reported and does not enter the ratio. A null result is printed as -1
    // rows.
    const auto filas = datos::Contabilidad().obtener_registros_procesar_provicional(QStringLiteral("202506"));
    const double t_consulta = segundos_desde(t0);

    const ui::Apertura ap = ui::abrir(QStringLiteral("frm_procesar_provision"));
    // The cast gives null both for a missing screen and for one of another type, so one check
    // covers both.
    auto* f = dynamic_cast<accounting::frm_procesar_provision*>(ap.pantalla);
    if (!f) {
        std::fprintf(stderr, "no se abrió frm_procesar_provision\n");
        return 1;
    }
    // Year and month are set before click is emitted, so its listeners find the seeded period,
    // 202506.
    f->cntperiodo->SpnAnio->setValue(2025);
    f->cntperiodo->CmbPeriodo->set_value(QStringLiteral("06"));
    emit f->cntperiodo->CmbPeriodo->click();
    auto t = std::chrono::steady_clock::now();
    f->previsualizar();
    const double t_previa = segundos_desde(t);
    t = std::chrono::steady_clock::now();
    f->contabilizar();
    const double t_contabilizar = segundos_desde(t);

    conexion::Ambito a;
    auto& cn = a.cn();
    // Counted before the batch runs: its copies carry the same period and 'RB', so a later count
    // would include them too.
    const long long lineas = contar(cn, "SELECT COUNT(*) FROM ctb_asientos WHERE id_periodo = '202506' AND tipo_documento = 'RB'");
    t = std::chrono::steady_clock::now();
    if (!insertar_por_lotes(cn, lineas)) {
        std::fprintf(stderr, "la inserción por lotes falló\n");
        return 1;
    }
    const double t_lote = segundos_desde(t);

    // Both rates divide the same line count, so the ratio comes down to batch time over screen
    // time: 2 s against 4 s gives 0.5, which still passes because the test is strictly below.
    const double por_pantalla = lineas / (t_previa + t_contabilizar), por_lote = lineas / t_lote;
    const double razon = por_pantalla / por_lote;
    std::printf("Provisión por periodo: %d líneas de órdenes, %lld asientos\n", n, lineas);
    std::printf("  previsualizar y contabilizar:              %9.1f líneas/s (%.3f s + %.3f s)\n", por_pantalla, t_previa,
                t_contabilizar);
    std::printf("  de ello, la consulta del servidor sola:    %.3f s (%d filas)\n", t_consulta, filas ? filas->num_filas() : -1);
    std::printf("  inserción en lotes de 1,000 por transacción: %9.1f líneas/s (%.3f s)\n", por_lote, t_lote);
    std::printf("  razón: %.0f%% (mínimo 50%%)%s\n", 100 * razon, razon < 0.5 ? "  NO ALCANZA" : "");
    if (lineas != 2LL * n) std::printf("  se esperaban %d asientos\n", 2 * n);
    gestor_bd::ejecutar_sentencia(cn, QStringLiteral("DROP DATABASE ") + nombre_bd());
    // The count check is needed besides the ratio: with no posted lines both rates are 0, the
    // ratio is NaN and its comparison is false, yet the exit code is still 2.
    return razon < 0.5 || lineas != 2LL * n ? 2 : 0;
}
