// The per-stall screen's build on the server (cja_generar_orden_puesto) as a table over the
// stall record, and its header.
#include <gtest/gtest.h>

#include "billing/ocobros.h"
#include "puesto_prueba.h"

namespace {

using billing::prueba::Puesto;
using zv::Valor;

// The tests follow one path: agregar_puesto writes the stall, lectura writes the readings its
// meters need, generar builds the order, and SQL reads the tables back. The one-row answer of
// generar carries id_registro, the key that leads to the header and its lines.
class OrdenPuesto : public billing::prueba::BasePuesto {
protected:
    // Builds the stall's order of July 2026 with the list row's kind and readings.
    static zv::Cursor generar(const QString& puesto, const QString& persona, const QString& tipo, const QString& luz,
                              const QString& agua) {
        // Period, day, gloss and user are fixed here, and Cabecera looks for these same values in
        // the tables.
        auto r = datos::OCobros().generar_orden_puesto(puesto, "202607", persona, tipo, luz, agua, QDate(2026, 7, 27),
                                                       "ORDEN GENERADA POR: JUAN TORRES VEGA", "U0001");
        // If the service hands back no cursor an empty one takes its place, so a refusal shows as
        // num_filas() == 0 and the tests need not unpack an optional.
        return r ? *r : zv::Cursor();
    }
};

TEST_F(OrdenPuesto, LineasPorElRegistroDelPuesto) {
    struct Caso {
        const char* caso;
        // In the braces: id, electricity connected, its meter type and whether that meter works,
        // then the same three for water, and last persona, tipo and units where the defaults do
        // not serve.
        Puesto puesto;
        const char* consumo_luz;   // July's electricity reading (nullptr: none)
        const char* consumo_agua;  // July's water reading
        // The lines as lineas_orden writes them, concept=amount parted by blanks, with @L or @A
        // after a metered amount. The whole string is compared, so the order of the lines counts
        // too.
        const char* lineas;
    };
    // Metered amounts are rounded to hundredths: the electricity cases fit a price near 0.5637,
    // since 123.50 x 0.5637 = 69.617 gives 69.62 and 1.00 gives 0.56. Water costs 3.50 a unit, so
    // 3.00 gives 10.50, and a reading of 0 still writes a line. A connected supply whose meter
    // does not work pays a flat 25.00 or 7.50; an unconnected one pays nothing, whatever its
    // meter's state.
    const std::vector<Caso> casos = {
        {"luz: medidor externo que no funciona", {"00301", 1, "ME", 0, 0, "", 0}, nullptr, nullptr, "0010=25.0000"},
        {"luz: medidor externo que funciona", {"00302", 1, "ME", 1, 0, "", 0}, nullptr, nullptr, ""},
        {"luz: medidor propio por el consumo, en centimos enteros", {"00303", 1, "MP", 1, 0, "", 0}, "123.50", nullptr,
         "0005=69.6200@L"},
        {"luz: sin minimo", {"00304", 1, "MP", 1, 0, "", 0}, "1.00", nullptr, "0005=0.5600@L"},
        {"luz: sin medidor, no funciona", {"00305", 1, "SM", 0, 0, "", 0}, nullptr, nullptr, "0010=25.0000"},
        {"agua: medidor propio con consumo 0", {"00306", 0, "", 0, 1, "MP", 1}, nullptr, "0.00", "0006=0.0000@A"},
        {"agua: medidor propio por el consumo", {"00307", 0, "", 0, 1, "MP", 1}, nullptr, "3.00", "0006=10.5000@A"},
        {"agua: medidor que no funciona, luz propia", {"00308", 1, "MP", 1, 1, "MP", 0}, "10.00", nullptr,
         "0005=5.6400@L 0011=7.5000"},
        {"agua: medidor externo que no funciona, luz externa", {"00309", 1, "ME", 1, 1, "ME", 0}, nullptr, nullptr,
         "0011=7.5000"},
        {"sin conexiones, ninguna linea", {"00310", 0, "", 0, 0, "", 0}, nullptr, nullptr, ""},
        {"sin conexion aunque el medidor no funcione", {"00311", 0, "SM", 0, 0, "MP", 0}, nullptr, nullptr, ""},
        {"asignacion de socio: lineas de socio, mantenimiento por unidad en centimos enteros",
         {"00312", 0, "", 0, 0, "", 0, "S0000001", "S", 3}, nullptr, nullptr, "0009=12.0000 0013=3.0000 0012=13.0000"},
        {"alquiler: ninguna linea de socio", {"00313", 0, "", 0, 1, "SM", 0, "S0000001", "A", 3}, nullptr, nullptr,
         "0011=7.5000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases use different stall ids, so the rule of one order per stall and period does
        // not refuse a later case.
        agregar_puesto(c.puesto);
        const QString id = QString::fromLatin1(c.puesto.id);
        QString luz = datos::OCobros::sin_medida(), agua = luz;
        if (c.consumo_luz) {
            luz = QStringLiteral("L") + id;
            lectura("L", luz, id, "202607", c.consumo_luz, "99");
        }
        if (c.consumo_agua) {
            agua = QStringLiteral("A") + id;
            lectura("A", agua, id, "202607", c.consumo_agua, "99");
        }
        const zv::Cursor r = generar(id, c.puesto.persona, c.puesto.tipo, luz, agua);
        ASSERT_EQ(r.num_filas(), 1) << msg().textos().join(u'\n').toStdString();
        const QString cab = r.valor(0, "id_registro").texto();
        EXPECT_EQ(orden_de(id, "202607"), cab);
        EXPECT_EQ(lineas_orden(cab), QString::fromLatin1(c.lineas));
        // The header's amount must equal the sum of its lines. SUM over no rows is NULL, so
        // without IFNULL the orders that have no lines, such as 00310, would give NULL instead of
        // zero.
        EXPECT_EQ(leer("SELECT monto - IFNULL((SELECT SUM(monto) FROM cja_recibo_det WHERE id_cabecera = ?), 0) FROM "
                       "cja_recibo_cab WHERE id_registro = ?",
                       {cab, cab})
                      .numero()
                      .texto(6),
                  QStringLiteral("0.000000"));
    }
}

// The header: today's emission, the chosen period with its due date, the user's gloss, the
// person's name as nombres apepat apemat (each trimmed), nothing to authorise, no surcharge.
TEST_F(OrdenPuesto, Cabecera) {
    agregar_puesto({"00320", 0, "", 0, 1, "SM", 0, "S0000001", "S", 1});
    const zv::Cursor r = generar("00320", "S0000001", "S", datos::OCobros::sin_medida(), datos::OCobros::sin_medida());
    ASSERT_EQ(r.num_filas(), 1) << msg().textos().join(u'\n').toStdString();
    const QString cab = r.valor(0, "id_registro").texto();
    // This holds only for the first order drawn from the series in the test. The screen's
    // GeneracionIndividual expects 00000041 as well, so the counter has to start from the same
    // point in both.
    EXPECT_EQ(r.valor(0, "serie").texto() + u'-' + r.valor(0, "correlativo").texto(), QStringLiteral("ORCB-00000041"));
    const auto c = [&] {
        conexion::Ambito a;
        return gestor_bd::consultar(a.cn(),
                                    QStringLiteral("SELECT CONCAT_WS('|', fecemision, id_periodo, fvencimiento, glosa, rsocial, "
                                                   "autoriza, castigado, idpuesto, id_persona, numdni, ruc, id_serie, "
                                                   "monto = saldo) FROM cja_recibo_cab WHERE id_registro = ?"),
                                    {cab});
    }();
    ASSERT_TRUE(c && !c->vacio());
    // CONCAT_WS leaves out NULL columns together with their separator. The empty place between the
    // two bars therefore shows that autoriza is an empty string and not NULL. The closing 1 is
    // monto = saldo: nothing has been paid yet.
    EXPECT_EQ(c->valor(0, 0).texto(), QStringLiteral("2026-07-27|202607|2026-07-31|ORDEN GENERADA POR: JUAN TORRES VEGA|"
                                                     "ANA MARIA PEREZ DIAZ||0|00320|S0000001|12345678|10123456781|S01|1"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera = ? AND id_periodo = '202607' AND "
                     "id_user_emite = 'U0001' AND fecha = '2026-07-27'",
                     {cab}),
              4);
}

// What the server refuses inside its transaction leaves nothing written and no number drawn: a
// second order of the period, a working own meter whose reading is not the stall's.
TEST_F(OrdenPuesto, RechazosDelServidor) {
    agregar_puesto({"00330", 1, "MP", 1, 1, "MP", 1});
    agregar_puesto({"00331", 1, "MP", 1, 0, "", 0});
    lectura("L", "L00330", "00330", "202607", "5.00");
    lectura("A", "A00330", "00330", "202607", "1.00");
    // This order must exist first, or the case "ya generado" would have nothing to collide with.
    ASSERT_EQ(generar("00330", "I0000001", "A", "L00330", "A00330").num_filas(), 1);
    struct Caso {
        const char* caso;
        const char* puesto;
        const char* luz;
        const char* agua;
        const char* texto;
    };
    const std::vector<Caso> casos = {
        {"ya generado", "00330", "L00330", "A00330",
         "El puesto: 00330 | P-00330 ya tiene orden de cobro generado para el periodo seleccionado"},
        {"lectura de otro puesto", "00331", "L00330", "XXXXXXXXXX", "Este puesto requiere el registro de consumo eléctrico"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both figures are taken afresh just before the call, so the checks after it measure this
        // refusal alone.
        const long long ordenes = contar("SELECT COUNT(*) FROM cja_recibo_cab");
        const long long numero = contar("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'");
        EXPECT_EQ(generar(c.puesto, "I0000001", "A", c.luz, c.agua).num_filas(), 0);
        // 45000 is the SQLSTATE for conditions a procedure signals itself, which tells a
        // deliberate refusal from an ordinary SQL error.
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), ordenes);
        EXPECT_EQ(contar("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'"), numero);
    }
}

}  // namespace
