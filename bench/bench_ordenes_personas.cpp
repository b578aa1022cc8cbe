// The orders for many persons of frm_genorden_masiva: 2,000 persons with three lines each, sent as
// the screen sends them (blocks of frm_genorden_masiva::kPersonasPorLlamada persons, one server
// call and one commit each), in rows (headers and lines) per second, against the server's own
// insert of the same rows in one statement per table and one commit. The target is at least 40%
// of that rate; the figure is printed with the ratio, and the exit code is 2 when it falls short.
// Run: build/bench/bench_ordenes_personas [persons]   (needs db/servidor start).
#include <unistd.h>

#include <cstdlib>

#include "billing/frm_ordenes_varias.h"
#include "billing/ocobros.h"
#include "ordenes_lote.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

QString nombre_bd() { return QStringLiteral("zb_personas_%1").arg(getpid()); }

// n persons, every other one holding a stall.
bool sembrar(conexion::MySql& cn, int n) {
    return zv::banco::ejecutar_todas(
        cn,
        {QStringLiteral("INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 0, 'I', 1)"),
         QStringLiteral("UPDATE prg_parametros SET valor_parametro = 'S01' WHERE id_parametro = 'CJA18'"),
         QStringLiteral("INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
                        " ('0001', 'CARNET', 'CARNET', 1, 1), ('0002', 'CUOTA EXTRAORDINARIA', 'CUOTA', 1, 1),"
                        " ('0003', 'LIMPIEZA', 'LIMPIEZA', 1, 1)"),
         QStringLiteral("INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres) "
                        "SELECT LPAD(seq, 8, '0'), LPAD(seq, 8, '0'), 'APELLIDO', 'DE PRUEBA', 'NOMBRE' FROM seq_1_to_%1").arg(n),
         QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, estado) SELECT LPAD(seq, 5, '0'), "
                        "CONCAT('P-', LPAD(seq, 5, '0')), 1 FROM seq_1_to_%1 WHERE MOD(seq, 2) = 0").arg(n),
         QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) "
                        "SELECT LPAD(seq, 10, '0'), '2025-01-01', 'A', LPAD(seq, 8, '0'), LPAD(seq, 5, '0'), 1 "
                        "FROM seq_1_to_%1 WHERE MOD(seq, 2) = 0").arg(n)},
        "sembrado");
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    QString error;
    if (!zv::prueba::crear_base_datos(nombre_bd(), &error)) {
        std::fprintf(stderr, "No se pudo crear la base de datos: %s\n", qPrintable(error));
        return 1;
    }
    zv::prueba::instalar_contexto_prueba(nombre_bd());
    int salida = 0;
    {
        conexion::Ambito a;
        auto& cn = a.cn();
        if (!sembrar(cn, n)) return 1;
        QStringList personas;
        for (int i = 1; i <= n; ++i) personas << QString::number(i).rightJustified(8, u'0');
        const std::vector<datos::OCobros::LineaOrden> lineas = {
            {QStringLiteral("0001"), zv::Decimal(5)}, {QStringLiteral("0002"), zv::Decimal(20)}, {QStringLiteral("0003"), zv::Decimal(3)}};
        const datos::OCobros oc;
        const int bloque = billing::frm_genorden_masiva::kPersonasPorLlamada;

        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < n; i += bloque) {
            if (oc.generar_ordenes_personas(personas.mid(i, bloque), lineas, QDate(2026, 7, 27), QStringLiteral("GLOSA"),
                                            QStringLiteral("U0001")) <= 0) {
                std::fprintf(stderr, "la generación falló\n");
                return 1;
            }
        }
        const double t_corrida = zv::banco::segundos_desde(t);
        const long long filas =
            gestor_bd::consultar(cn, QStringLiteral("SELECT (SELECT COUNT(*) FROM cja_recibo_cab) + (SELECT COUNT(*) FROM "
                                                    "cja_recibo_det)"))
                ->valor(0, 0)
                .entero();

        // The same rows again, inserted in one statement per table and one commit.
        t = std::chrono::steady_clock::now();
        if (!zv::banco::copiar_ordenes_en_lote(cn, QStringLiteral("202607"), QStringLiteral("202608"))) return 1;
        const double t_lote = zv::banco::segundos_desde(t);
        const double por_corrida = filas / t_corrida, por_lote = filas / t_lote;
        const double razon = por_corrida / por_lote;
        std::printf("Órdenes para varias personas: %d personas, 3 líneas, %lld filas\n", n, filas);
        std::printf("  generación en bloques de %d personas:    %9.1f filas/s (%.3f s)\n", bloque, por_corrida, t_corrida);
        std::printf("  inserción por lotes de las mismas filas: %9.1f filas/s (%.3f s)\n", por_lote, t_lote);
        std::printf("  razón: %.0f%% (mínimo 40%%)%s\n", 100 * razon, razon < 0.4 ? "  NO ALCANZA" : "");
        salida = razon < 0.4 ? 2 : 0;
    }
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE %1").arg(nombre_bd()));
    return salida;
}
