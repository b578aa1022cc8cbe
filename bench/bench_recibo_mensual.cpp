// The older monthly run (frm_emitir_recibo_mensual, "Procesar") over 2,000 held stalls with a
// reading each, in orders per second: the screen sends the list in blocks of stalls, each built by
// the server in one call and one transaction (cja_emitir_ordenes_mensuales). Measured against the
// server's batched insert of the same header, line, reading stamp and control rows in one
// statement per table and one commit. Three rounds take turns, each side keeping its best time:
// the run bills one period (each period has its own reading of every stall), then the batch copies
// that round's rows into another period. The target is at least 40% of the batched rate; the
// figure is printed with the ratio, and the exit code is 2 when it falls short, 1 when a round
// does not write every order.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_recibo_mensual [stalls]   (needs db/servidor start).
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "billing/frm_emitir_recibo_mensual.h"
#include "members/ctrs_contenedores.h"
#include "ordenes_lote.h"
#include "prueba.h"
#include "ui/cntfecha.h"
#include "zentavo/registro.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_recibo_%1").arg(getpid()); }

bool sembrar(conexion::MySql& cn, int n) {
    return zv::banco::ejecutar_todas(
        cn,
        {"INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 0, 'I', 1)",
         "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES"
         " ('0000000003', '0009', '2024-01-01', '1900-01-01', 12, 1), ('0000000005', '0011', '2024-01-01', '1900-01-01', 7.5, 1),"
         " ('0000000006', '0012', '2024-01-01', '1900-01-01', 4, 1), ('0000000007', '0013', '2024-01-01', '1900-01-01', 3, 1)",
         "UPDATE prg_parametros p JOIN (SELECT 'CJA07' id, '0007' v UNION ALL SELECT 'CJA09', '0009' UNION ALL"
         " SELECT 'CJA11', '0011' UNION ALL SELECT 'CJA12', '0012' UNION ALL SELECT 'CJA13', '0013') v"
         " ON v.id = p.id_parametro SET p.valor_parametro = v.v",
         QStringLiteral("INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio) "
                        "SELECT CONCAT('S', LPAD(seq, 7, '0')), LPAD(seq, 8, '0'), 'SOCIO', 'DE PRUEBA', 'NOMBRE', 1 "
                        "FROM seq_1_to_%1")
             .arg(n),
         QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado, cnxelect, medluz, mlfunciona, "
                        "cnxagua, medagua, mafunciona) SELECT LPAD(seq, 5, '0'), CONCAT('P-', LPAD(seq, 5, '0')), 1, 1, 1, "
                        "'MP', 1, 1, 'SM', 0 FROM seq_1_to_%1")
             .arg(n),
         QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) "
                        "SELECT LPAD(seq, 10, '0'), '2025-01-01', 'S', CONCAT('S', LPAD(seq, 7, '0')), LPAD(seq, 5, '0'), 1 "
                        "FROM seq_1_to_%1")
             .arg(n),
         // One reading of every stall in each round's period (202606 onwards).
         QStringLiteral("INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, calc_consumo, monto_facturar) "
                        "SELECT LPAD(k.seq * %1 + s.seq, 10, '0'), LPAD(s.seq, 5, '0'), 202606 + k.seq, 20, 18.40 "
                        "FROM seq_0_to_%2 k JOIN seq_1_to_%1 s ORDER BY k.seq, s.seq")
             .arg(n)
             .arg(zv::banco::kRondas - 1)},
        "sembrado");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
    zv::ctx().ouser = u;
    int salida = 0;
    {
        conexion::Ambito a;
        auto& cn = a.cn();
        if (!sembrar(cn, n)) return 1;

        billing::frm_emitir_recibo_mensual f;
        f.cntserie->CmbSerie->set_value(QStringLiteral("S01"));
        auto periodo = [](int v) { return QString::number(202606 + v); };
        // The run of round v: period 202606 + v, emitted on the first of the following month.
        auto corrida = [&](int v) {
            f.cntperiodo->id_periodo = periodo(v);
            f.cntfecha->set_value(QDate(2026, 7 + v, 1));
            const auto t = std::chrono::steady_clock::now();
            const int hechas = f.procesar();
            const double s = zv::banco::segundos_desde(t);
            if (hechas != n) std::fprintf(stderr, "solo %d de %d órdenes de %s\n", hechas, n, qPrintable(periodo(v)));
            return hechas == n ? s : 0.0;
        };
        // The same rows of round v again (ids led by B, C, ..., the control rows and lines in period
        // 202610 + v, the readings stamped with the copied lines), inserted in one batch per table and
        // one commit. The run's headers carry no period: those of the round are its control rows'.
        auto lote = [&](int v) {
            const QString desde = periodo(v), letra(QChar(u'B' + v)), hacia = QString::number(202610 + v);
            return zv::banco::lote_cronometrado(
                cn, {{QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo,"
                                     " fecemision, id_persona, numdni, ruc, monto, saldo) SELECT CONCAT(?, SUBSTRING(c.id_registro, 2)),"
                                     " c.tipo_recibo, c.id_serie, c.serie, c.correlativo, c.fecemision, c.id_persona, c.numdni, c.ruc,"
                                     " c.monto, c.saldo FROM ope_recmens_puesto o JOIN cja_recibo_cab c ON c.id_registro = o.id_recibo"
                                     " WHERE o.id_periodo = ?"),
                      {letra, desde}},
                     zv::banco::copia_lineas(desde, letra, hacia),
                     {QStringLiteral("UPDATE gen_consumo_electrico e JOIN cja_recibo_det d"
                                     " ON d.id_registro = CONCAT(?, SUBSTRING(e.id_detrec, 2)) SET e.id_detrec = d.id_registro"
                                     " WHERE e.id_periodo = ?"),
                      {letra, desde}},
                     zv::banco::copia_control(desde, letra, hacia)});
        };
        double t_corrida = 0, t_lote = 0;
        if (!zv::banco::mejores_de_rondas(corrida, lote, t_corrida, t_lote)) return 1;
        const double por_corrida = n / t_corrida, por_lote = n / t_lote;
        const double razon = por_corrida / por_lote;
        std::printf("Corrida antigua de órdenes mensuales de %d puestos\n", n);
        std::printf("  un bloque de puestos por llamada:         %8.1f órdenes/s (%.2f s)\n", por_corrida, t_corrida);
        std::printf("  inserción por lotes de las mismas filas:  %8.1f órdenes/s (%.2f s)\n", por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 40%%)%s\n", 100 * razon, razon < 0.4 ? "  NO ALCANZA" : "");
        salida = razon < 0.4 ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
