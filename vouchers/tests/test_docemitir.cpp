// The order queries of DocEmitir against a small cooperative: a person with an order on a stall
// (a line of another period, a line without period, a discount line) and an older order without
// stall, fully paid; a person without orders.
#include <gtest/gtest.h>

#include <QStringList>

#include "prueba.h"
#include "prueba_servicios.h"
#include "vouchers/docemitir.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

namespace {

// The rows are inserted once for the suite and both tests merely query them, so neither depends on
// the other having run. A test added here that changes these orders could disturb the lists the
// others expect.
class Recibos : public zv::prueba::PruebaBD {
protected:
    // The base class prepares first, since the context is then installed on the name nombre_bd()
    // gives, and the connection scope is opened after both. A failed connection ends the seeding
    // at once.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        conexion::Ambito a;
        ASSERT_TRUE(a);
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio) VALUES"
            " ('S0000021', '42222222', 'QUISPE', 'MAMANI', 'ANA', 1), ('20000022', '20000022', 'ROJAS', 'LIMA', 'JUAN', 0)",
            "INSERT INTO gen_puestos (id_puesto, codinterno, estado) VALUES ('00031', 'A-31', 1), ('00032', '', 1)",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
            " ('0009', 'APORTACION DE SOCIO', 'APORTE', 1, 1), ('0012', 'MANTENIMIENTO MENSUAL', 'MANT', 1, 1),"
            " ('0040', 'DESCUENTO', 'DSCTO', 1, 1)",
            "INSERT INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202603', 'MARZO - 2026', '2026-03-31'),"
            " ('202604', 'ABRIL - 2026', '2026-04-30')",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
            " id_periodo, monto, saldo, idpuesto, fvencimiento) VALUES"
            " ('R000000021', 'I', 'S01', 'R001', '00000021', '2026-04-01', 'S0000021', '202604', 50, 35, '00031', '2026-04-10'),"
            " ('R000000022', 'I', 'S01', 'R001', '00000022', '2026-03-01', 'S0000021', '', 12, 0, '', '2026-03-10'),"
            " ('R000000023', 'I', 'S01', 'R001', '00000023', '2026-04-01', 'S0000021', '202604', 8, 8, '00032', '2026-04-10')",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
            " ('D000000021', 'R000000021', '0012', 40, 25, '202603'), ('D000000022', 'R000000021', '0009', 12, 12, ''),"
            " ('D000000023', 'R000000021', '0040', -2, 0, '202604'), ('D000000024', 'R000000022', '0009', 12, 0, ''),"
            " ('D000000025', 'R000000023', '0012', 8, 8, '202604')",
        };
        // A negative result is a failed statement. ADD_FAILURE does not leave the loop, so the
        // remaining inserts still run and a failing one is reported with its own text and the
        // messages gathered so far.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion->textos().join(u'\n').toStdString();
    }

    // One text per row, the chosen columns joined by a bar, so a whole list compares in a single
    // check and a mismatch prints readable rows.
    static QStringList filas(const zv::Cursor& c, const QStringList& columnas) {
        QStringList r;
        for (int f = 0; f < c.num_filas(); ++f) {
            QStringList v;
            for (const QString& col : columnas) {
                const zv::Valor x = c.valor(f, col);
                // Null is tested first so that it reads "(nulo)" and stays distinct from an empty
                // text. Numbers get two decimals whatever the column's scale: a balance of 35
                // becomes "35.00".
                v << (x.es_nulo() ? QStringLiteral("(nulo)") : x.es_numero() ? x.numero().redondear(2).texto(2) : x.texto());
            }
            r << v.join(u'|');
        }
        return r;
    }
};

TEST_F(Recibos, OrdenesDeUnaPersonaLasMasNuevasPrimero) {
    // The identifier carries a blank on either side and the person must still be found. The fully
    // paid R000000022 is expected too: a zero balance does not drop an order from the list.
    const auto c = datos::DocEmitir().recibos_x_persona(QStringLiteral(" S0000021 "));
    ASSERT_TRUE(c);
    EXPECT_EQ(zv::prueba::primeras_columnas(*c, 3), (QStringList{"puesto", "orden", "fecemision"}));
    // Same issue date: the later id first. A stall without internal code shows its id.
    EXPECT_EQ(filas(*c, {"puesto", "orden", "id_registro", "saldo", "fvencimiento"}),
              (QStringList{"00032|R001 - 00000023|R000000023|8.00|2026-04-10",
                           "A-31|R001 - 00000021|R000000021|35.00|2026-04-10",
                           "|R001 - 00000022|R000000022|0.00|2026-03-10"}));

    // This person exists in gen_personas but has no row in cja_recibo_cab.
    const auto vacio = datos::DocEmitir().recibos_x_persona(QStringLiteral("20000022"));
    ASSERT_TRUE(vacio) << "a person without orders is an empty list, not a failure";
    EXPECT_TRUE(vacio->vacio());
}

TEST_F(Recibos, LineasDeUnaOrdenConSuPeriodo) {
    // Line D000000021 keeps its own period 202603 although its order is of 202604; D000000022 has
    // an empty one and so shows 202604.
    const auto d = datos::DocEmitir().detalle_recibos(QStringLiteral("R000000021"));
    ASSERT_TRUE(d);
    EXPECT_EQ(zv::prueba::primeras_columnas(*d, 7),
              (QStringList{"descripcion", "adic_concepto", "monto", "saldo", "id_periodo", "id_concepto", "id_registro"}));
    // A line without period takes the order's; the discount line is the server's to give.
    EXPECT_EQ(filas(*d, {"descripcion", "adic_concepto", "monto", "saldo", "id_periodo", "id_registro"}),
              (QStringList{"MANTENIMIENTO MENSUAL|MARZO - 2026|40.00|25.00|202603|D000000021",
                           "APORTACION DE SOCIO|ABRIL - 2026|12.00|12.00|202604|D000000022",
                           "DESCUENTO|ABRIL - 2026|-2.00|0.00|202604|D000000023"}));

    // An order without period and a line without one: no additional text.
    const auto sin = datos::DocEmitir().detalle_recibos(QStringLiteral("R000000022"));
    // Both periods are stored as empty text here. The period's description comes back null while
    // id_periodo stays empty, a difference that filas keeps visible.
    ASSERT_TRUE(sin);
    EXPECT_EQ(filas(*sin, {"descripcion", "adic_concepto", "id_periodo"}), (QStringList{"APORTACION DE SOCIO|(nulo)|"}));
}

}  // namespace
