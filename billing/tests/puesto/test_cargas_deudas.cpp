// The one-off debt loads: what each staging row becomes, and a second run that writes nothing.
#include <gtest/gtest.h>

#include "billing/cargas_deudas.h"
#include "billing/pantallas.h"
#include "puesto_prueba.h"
#include "ui/pantallas.h"

namespace {

using billing::prueba::Puesto;

// Runs the debt loads against the seeded stall data and compares all the orders of the series as a
// list of strings, so an extra, missing or reordered order fails the case.
class CargasDeudas : public billing::prueba::BasePuesto {
protected:
    // Every order of the series S01 as "person|stall|period|date|amount|gloss: lines".
    static QStringList ordenes() {
        conexion::Ambito a;
        // CONCAT_WS skips NULL but keeps empty text, so the "||" in an expected line means
        // idpuesto is stored as an empty string. The balance and the series also sit between the
        // amount and the gloss.
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT id_registro, CONCAT_WS('|', id_persona, idpuesto, id_periodo, fecemision, "
                                   "FORMAT(monto, 2), FORMAT(saldo, 2), serie, glosa) FROM cja_recibo_cab "
                                   "WHERE id_serie = 'S01' ORDER BY correlativo"));
        QStringList r;
        if (!c) return {QStringLiteral("(fallo)")};
        for (int f = 0; f < c->num_filas(); ++f)
            r << c->valor(f, 1).texto() + QStringLiteral(": ") + lineas_orden(c->valor(f, 0).texto());
        return r;
    }
};

// Six staging rows become four orders, one per person and period. For S0000001 in 202401 the total
// is 3 + 10 + 5.5 = 18.50; the lines come out by concept, and the two rows of 0009 stay separate.
TEST_F(CargasDeudas, DeudasDeSocioPorPersonaYPeriodo) {
    agregar_puesto({"00501", 1, "MP", 1, 1, "MP", 1, "S0000001", "S"});
    // 202401: the period's electricity reading (linked); 202402: no water reading (not linked);
    // the readings of other periods are not the period's.
    lectura("L", "L0501A", "00501", "202401", "1");
    lectura("A", "A0501A", "00501", "202401", "1");
    lectura("A", "A0501C", "00501", "202403", "1");
    // The last row has spaces around the person and after the period, and its order must show both
    // trimmed. That person holds no stall here, so the stall part is empty.
    ASSERT_GT(sentencia("INSERT INTO deudas_socio (id_socio, id_periodo, id_concepto, monto) VALUES"
                        " ('S0000001', '202401', '0013', 3), ('S0000001', '202401', '0009', 10),"
                        " ('S0000001', '202401', '0009', 5.5), ('S0000001', '202402', '0010', 8),"
                        " ('S0000001', '202403', '0012', 4), (' I0000001 ', '202402 ', '0009', 7)"),
              0);
    billing::prg_generar_deudas();
    // Orders are numbered by person and then period, so I0000001 comes first although its row was
    // inserted last. The issue date is the 27th of the period's month.
    const QStringList esperado = {
        "I0000001||202402|2024-02-27|7.00|7.00|ORCB|ORDEN DE COBRO GENERADO POR SISTEMA AUTOMATICAMENTE: 0009=7.0000",
        "S0000001|00501|202401|2024-01-27|18.50|18.50|ORCB|ORDEN DE COBRO GENERADO POR SISTEMA AUTOMATICAMENTE: "
        "0009=10.0000@L 0009=5.5000@L 0013=3.0000",
        "S0000001|00501|202402|2024-02-27|8.00|8.00|ORCB|ORDEN DE COBRO GENERADO POR SISTEMA AUTOMATICAMENTE: 0010=8.0000",
        "S0000001|00501|202403|2024-03-27|4.00|4.00|ORCB|ORDEN DE COBRO GENERADO POR SISTEMA AUTOMATICAMENTE: 0012=4.0000",
    };
    EXPECT_EQ(ordenes(), esperado);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera "
                     "WHERE c.id_serie = 'S01' AND (d.id_user_emite <> 'US002' OR d.id_periodo <> c.id_periodo)"),
              0);
    EXPECT_EQ(leer("SELECT MIN(id_medluz) FROM cja_recibo_det WHERE id_medluz <> ''").texto(), QStringLiteral("L0501A"));
    // Each staging row must have received an order id before the load is run again over the same
    // rows.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM deudas_socio WHERE id_recibo = ''"), 0);

    billing::prg_generar_deudas();
    EXPECT_EQ(ordenes(), esperado);
    // Neither run of this load may leave a message, unlike the tenant load, which reports its end.
    EXPECT_TRUE(msg().textos().isEmpty());
}

// The staging rows carry just a person and a stall; the period 202109, concept 0026 and amount 200
// come from the program. A NULL stall still gives an order, with an empty stall part.
TEST_F(CargasDeudas, DeudasDeInquilinosUnaOrdenPorFila) {
    agregar_puesto({"00510", 0, "", 0, 0, "", 0});
    ASSERT_GT(sentencia("INSERT INTO dethumo (id_socio, id_puesto) VALUES ('I0000001', '00510'), ('S0000001', NULL)"), 0);
    // The programs must be registered before one can be run by its name.
    billing::registrar_pantallas();
    ASSERT_TRUE(ui::ejecutar_programa(QStringLiteral("prg_deudas_inquilinos")));
    const QStringList esperado = {
        "I0000001|00510|202109|2021-09-27|200.00|200.00|ORCB|GENERACION AUTOMATICA POR SISTEMA: 0026=200.0000",
        "S0000001||202109|2021-09-27|200.00|200.00|ORCB|GENERACION AUTOMATICA POR SISTEMA: 0026=200.0000",
    };
    EXPECT_EQ(ordenes(), esperado);
    EXPECT_EQ(msg().textos(), QStringList{"Proceso terminado"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto = '0026' AND id_user_emite = 'US002' AND "
                     "id_concep_dscto = ' ' AND fecha = '2021-09-27' AND saldo = 200"),
              2);
    // The join counts a staging row just when its id_recibo is the id of an existing order, so 2
    // means both rows were linked.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM dethumo d JOIN cja_recibo_cab c ON c.id_registro = d.id_recibo"), 2);

    msg().limpiar();
    // The second run calls the function directly over rows that already hold their order id, and
    // the list must stay the same.
    billing::prg_deudas_inquilinos();
    EXPECT_EQ(ordenes(), esperado);
}

}  // namespace
