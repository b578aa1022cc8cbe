// The older voucher records through the data service, their list and their cancellation on the
// server (the order balances given back, the state kept outside the records).
#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "billing/caja.h"
#include "billing/ctrcobro.h"
#include "cobros_prueba.h"
#include "zentavo/entidades.h"

namespace {

using zv::Valor;
using zv::prueba::primeras_columnas;

// Fixture of the voucher tests. The tests prepare and inspect the tables with direct SQL
// (sentencia, leer, contar, linea) and act through datos::Caja, so a wrong result of the service
// shows against what the server really holds. Its helpers return text, which lets one comparison
// cover several columns and makes a missing row readable in the failure.
class Comprobantes : public billing::prueba::BaseCobros {
protected:
    // Sets the pairs in the order given on an empty record of that table; a column left out of the
    // list is not set here.
    static zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, Valor>>& valores) {
        entidades::aaaentidadesaaa r(tabla);
        for (const auto& [k, v] : valores) r.set(k, v);
        return r;
    }
    // A stored value as the tests compare it: text trimmed, numbers with two places, ISO dates.
    static QString texto(const Valor& v) {
        // Null is tested before the other kinds so that it stays distinct from an empty text: the
        // case of the line without assembly expects "" and would fail on "(nulo)".
        if (v.es_nulo()) return QStringLiteral("(nulo)");
        if (v.es_fecha() || v.es_fecha_hora()) return v.fecha().toString(Qt::ISODate);
        // Rounds first and then prints two places, so 45 and 45.00 both compare as "45.00"
        // whatever scale the column returns.
        if (v.es_numero()) return v.numero().redondear(2).texto(2);
        return v.texto().trimmed();
    }
    // Reads the state from the service's list and not from a table. The two texts in parentheses
    // keep a failed list and an absent voucher apart from the real states, "1" standing and "0"
    // cancelled.
    static QString estado_en_lista(const QString& id) {
        const auto c = datos::Caja().lista_documentos_generados();
        if (!c) return QStringLiteral("(sin lista)");
        // localizar gives a negative index when no row matches, so it has to be checked before the
        // row is read.
        const int f = c->localizar(QStringLiteral("id_documento"), Valor(id));
        return f < 0 ? QStringLiteral("(no listado)") : QString::number(c->valor(f, QStringLiteral("estado")).entero());
    }
    // One order line as "amount/balance [cash movement] [fund]"; "80.00/80.00 [] []" is a line
    // with nothing paid and no link left to a payment.
    static QString linea(const QString& id) {
        conexion::Ambito a;
        // The values are read by position below, so the order of the columns in this SELECT is
        // part of the format.
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT monto, saldo, id_regmovcaja, id_fondo_cab FROM cja_recibo_det WHERE id_registro = ?"),
            {id});
        // A failed query and an id without a row both end here, which keeps the reads of row 0
        // below within the result.
        if (!c || c->vacio()) return QStringLiteral("(ninguna)");
        return QStringLiteral("%1/%2 [%3] [%4]")
            .arg(texto(c->valor(0, 0)), texto(c->valor(0, 1)), texto(c->valor(0, 2)), texto(c->valor(0, 3)));
    }
    // Balance of the order's header, stored apart from the balances of its lines; a cancellation
    // has to move both by the same amount, so the tests check the two.
    static QString saldo_orden(const QString& id) {
        return texto(leer(QStringLiteral("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?"), {id}));
    }
    // Call it straight after the rejected operation, because it reads the last failure recorded.
    // State 45000 is the one SIGNAL uses for errors raised on purpose in SQL, so a syntax or key
    // error does not pass as a refusal.
    void esperar_rechazo(const char* texto_esperado) {
        const auto f = gestor_bd::ultimo_fallo();
        EXPECT_EQ(f.sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(f.texto, QString::fromUtf8(texto_esperado));
    }
};

// Each record written through Caja, read back by id, with the values the writers rely on.
TEST_F(Comprobantes, RegistrosIdaYVuelta) {
    // The lambdas of the cases hold this object by reference, so it is declared before them and
    // outlives them.
    const datos::Caja caja;
    // One table's round trip. The first pair of valores must be the key, since its text is what
    // obtener receives after the insert.
    struct Caso {
        const char* caso;
        const char* tabla;
        std::vector<std::pair<QString, Valor>> valores;
        std::function<int(const zv::Registro&)> insertar;
        std::function<datos::Caja::Consulta(const QString&)> obtener;
        std::vector<std::pair<const char*, const char*>> leidos;  // column, stored value
    };
    // The cases run in this order, and the line of the second one names the voucher inserted by
    // the first, V000000050. Each list of values covers every column the read returns, as the
    // column count is compared with its size. The null id_asamblea of the second case is expected
    // back as an empty text.
    const std::vector<Caso> casos = {
        {"comprobante de un tipo sin IGV: impuesto 0.00 y subtotal igual al total", "ctb_doctrib_emite_cab",
         {{"id_documento", "V000000050"}, {"id_doctrib", "RI"}, {"id_serie", "S02"}, {"serie", "R002"},
          {"numero", "00000050"}, {"fecemision", QDate(2026, 7, 20)}, {"id_persona", "S0000011"}, {"numdni", "41111111"},
          {"numruc", ""}, {"razonsocial", "RAMOS CCORI ELENA"}, {"subtotal", 45}, {"impuesto", 0}, {"total", 45},
          {"envio_sunat", "N"}, {"resp_sunat", "N"}, {"estado_sunat", "NO"}, {"id_user_genera", "U0001"},
          {"fec_generacion", QDate(2026, 7, 20)}, {"monto_recibido", 50}, {"vuelto_entregado", 5}},
         [&](const zv::Registro& r) { return caja.comprobcab_insertar(r); },
         [&](const QString& id) { return caja.comprobcab_obtener_x_id(id); },
         {{"numero", "00000050"}, {"subtotal", "45.00"}, {"impuesto", "0.00"}, {"total", "45.00"},
          {"estado_sunat", "NO"}, {"monto_recibido", "50.00"}, {"vuelto_entregado", "5.00"}}},
        {"línea sin asamblea: queda texto vacío", "ctb_doctrib_emite_det",
         {{"id_registro", "VD00000050"}, {"id_documento", "V000000050"}, {"id_concepto", "0009"},
          {"desc_larga", "APORTACION DE SOCIO"}, {"subtotal", 45}, {"impuesto", 0}, {"monto", 45}, {"id_medluz", ""},
          {"id_medagua", ""}, {"id_alqmesa", ""}, {"id_contrato", ""}, {"id_detcontrato", ""}, {"id_perafecta", "202607"},
          {"id_pergenera", "202606"}, {"id_ordcobro_cab", "R000000001"}, {"id_ordcobro_det", "D000000001"},
          {"id_fondo_cab", "F001"}, {"feccobro", QDate(2026, 7, 20)}, {"id_asamblea", Valor()}},
         [&](const zv::Registro& r) { return caja.comprobdet_insertar(r); },
         [&](const QString& id) { return caja.comprobdet_obtener_x_id(id); },
         {{"id_asamblea", ""}, {"monto", "45.00"}, {"id_perafecta", "202607"}, {"id_pergenera", "202606"},
          {"id_ordcobro_det", "D000000001"}, {"feccobro", "2026-07-20"}}},
        {"egreso sin documento sustento: solo su serie y número de recibo", "ctb_doctrib_recibe_cab",
         {{"id_documento", "E000000050"}, {"id_doctrib", ""}, {"id_serie", "S05"}, {"serie", ""}, {"numero", ""},
          {"fecemision", QDate(2026, 7, 21)}, {"id_persona", "20000012"}, {"numdni", "20000012"}, {"numruc", ""},
          {"razonsocial", "SALAS PUMA TOMAS"}, {"subtotal", 120}, {"impuesto", 0}, {"total", 120},
          {"id_user_genera", "U0001"}, {"fec_generacion", QDate(2026, 7, 21)}, {"serrecibo", "E001"},
          {"numrecibo", "00000012"}},
         [&](const zv::Registro& r) { return caja.doctribrec_insertar(r); },
         [&](const QString& id) { return caja.doctribrec_obtener_x_id(id); },
         {{"id_doctrib", ""}, {"serie", ""}, {"numero", ""}, {"serrecibo", "E001"}, {"numrecibo", "00000012"},
          {"total", "120.00"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const zv::Registro r = registro(QString::fromLatin1(c.tabla), c.valores);
        // Stops the test when the insert does not report one row, as the read that follows would
        // have nothing to compare.
        ASSERT_EQ(c.insertar(r), 1);
        const auto leido = c.obtener(c.valores.front().second.texto());
        ASSERT_TRUE(leido && leido->num_filas() == 1);
        // A column that the read returns and the case does not list, or the reverse, fails here
        // before any value is compared.
        EXPECT_EQ(leido->num_columnas(), static_cast<int>(c.valores.size()));
        for (const auto& [col, esperado] : c.leidos)
            EXPECT_EQ(texto(leido->valor(0, QLatin1String(col))), QString::fromUtf8(esperado)) << col;
    }
    // A record write sends every column in table order: an update comes back as written.
    zv::Registro r = registro(QStringLiteral("ctb_doctrib_recibe_cab"), casos[2].valores);
    // Changes one field of the egress inserted by the third case; the others go out again with the
    // values they had.
    r.set(QStringLiteral("razonsocial"), QStringLiteral("SALAS PUMA TOMAS E."));
    ASSERT_EQ(caja.doctribrec_modificar(r), 1);
    EXPECT_EQ(texto(caja.doctribrec_obtener_x_id(QStringLiteral("E000000050"))->valor(0, QStringLiteral("razonsocial"))),
              QStringLiteral("SALAS PUMA TOMAS E."));
    // The egress has empty document type, series and number, and still has to appear in the list
    // of egresses.
    const auto egresos = caja.lista_egresos_todos();
    ASSERT_TRUE(egresos);
    EXPECT_GE(egresos->localizar(QStringLiteral("id_documento"), Valor("E000000050")), 0);
}

TEST_F(Comprobantes, ListaDaSusColumnasEnOrden) {
    // An egress with no document type or series of its own, only those of its receipt, so that the
    // list has one voucher from each table.
    sentencia(QStringLiteral("INSERT INTO ctb_doctrib_recibe_cab (id_documento, fecemision, razonsocial, total, serrecibo, "
                             "numrecibo) VALUES ('E000000001', '2026-07-08', 'SALAS PUMA TOMAS', 40, 'E001', '00000003')"));
    const auto c = datos::Caja().lista_documentos_generados();
    ASSERT_TRUE(c);
    // Compares names and positions of the first eleven columns, so moving or renaming one fails
    // while a column added after them does not.
    EXPECT_EQ(primeras_columnas(*c, 11), (QStringList{"id_periodo", "periodo", "documento", "sernum", "fecemision",
                                                      "razonsocial", "total", "estado", "id_documento", "envisunat", "tipo"}));
    const int i = c->localizar(QStringLiteral("id_documento"), Valor("V000000001"));
    const int e = c->localizar(QStringLiteral("id_documento"), Valor("E000000001"));
    // Both rows must exist before their index is used to read values.
    ASSERT_GE(i, 0);
    ASSERT_GE(e, 0);
    EXPECT_EQ(texto(c->valor(i, QStringLiteral("periodo"))), QStringLiteral("JULIO - 2026"));
    // Series and number are joined with " - ". An income takes them from the document; the egress
    // below takes them from serrecibo and numrecibo, giving "E001 - 00000003".
    EXPECT_EQ(texto(c->valor(i, QStringLiteral("sernum"))), QStringLiteral("R002 - 00000031"));
    EXPECT_EQ(texto(c->valor(i, QStringLiteral("documento"))), QStringLiteral("RECIBO DE INGRESO"));
    EXPECT_EQ(texto(c->valor(i, QStringLiteral("tipo"))), QStringLiteral("I"));
    EXPECT_EQ(texto(c->valor(e, QStringLiteral("sernum"))), QStringLiteral("E001 - 00000003"));
    EXPECT_EQ(texto(c->valor(e, QStringLiteral("tipo"))), QStringLiteral("E"));
    // Nothing has cancelled this egress, so its state is 1 although the INSERT sets none.
    EXPECT_EQ(c->valor(e, QStringLiteral("estado")).entero(), 1);
}

// V000000001 pays two lines of R000000002: 35.00 of D000000003 and 50.00 of D000000002.
TEST_F(Comprobantes, AnularIngresoDevuelveLoPagadoUnaVez) {
    // Adds the voucher's second line, 50.00 on D000000002, next to the seeded one of 35.00; with
    // two lines the cancellation has to go through the detail and not stop at the first.
    sentencia(QStringLiteral("INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, monto, "
                             "id_ordcobro_cab, id_ordcobro_det, id_fondo_cab, feccobro) VALUES ('VD00000002', 'V000000001', "
                             "'0012', 50, 'R000000002', 'D000000002', 'F001', '2026-07-06')"));
    // Links each order line to the voucher line that paid it: D000000003 gets VD00000001 and
    // D000000002 gets VD00000002. The fund is filled as well, so that the empty brackets expected
    // later prove that both links were cleared.
    sentencia(QStringLiteral("UPDATE cja_recibo_det SET id_regmovcaja = CONCAT('VD0000000', IF(id_registro = 'D000000003', "
                             "'1', '2')), id_fondo_cab = 'F001' WHERE id_registro IN ('D000000002', 'D000000003')"));
    const datos::Caja caja;
    ASSERT_EQ(caja.anular_documento_ingreso(QStringLiteral("V000000001")), 1);
    // The balance was 30.00 and gets back the 50.00 paid: 80.00. The other line goes from 25.00 to
    // 60.00 with its 35.00.
    EXPECT_EQ(linea("D000000002"), QStringLiteral("80.00/80.00 [] []"));
    EXPECT_EQ(linea("D000000003"), QStringLiteral("60.00/60.00 [] []"));
    // The header gets back the sum of both lines: 55.00 + 35.00 + 50.00 = 140.00.
    EXPECT_EQ(saldo_orden("R000000002"), QStringLiteral("140.00"));
    EXPECT_EQ(estado_en_lista("V000000001"), QStringLiteral("0"));
    // The order's detail no longer names the cancelled voucher as the paying document.
    const auto det = datos::CtrCobro().detalle_orden_cobro(QStringLiteral("R000000002"));
    ASSERT_TRUE(det);
    const int f = det->localizar(QStringLiteral("id_registro"), Valor("D000000003"));
    ASSERT_GE(f, 0);
    EXPECT_EQ(texto(det->valor(f, QStringLiteral("numcomprob"))), QString());

    // The second attempt must return 0 and leave the balances alone; giving the money back again
    // would put D000000002 at 130.00 and the order at 225.00.
    EXPECT_EQ(caja.anular_documento_ingreso(QStringLiteral("V000000001")), 0);
    esperar_rechazo("El documento ya está anulado");
    EXPECT_EQ(linea("D000000002"), QStringLiteral("80.00/80.00 [] []"));
    EXPECT_EQ(saldo_orden("R000000002"), QStringLiteral("140.00"));
}

TEST_F(Comprobantes, AnulacionesRechazadasNoMuevenNada) {
    // A voucher of type 03, the one this test expects to be refused as electronic, with a line
    // that pays D000000006.
    sentencia(QStringLiteral("INSERT INTO ctb_doctrib_emite_cab (id_documento, id_doctrib, serie, numero, fecemision, total) "
                             "VALUES ('V000000002', '03', 'B001', '00000009', '2026-07-02', 35)"));
    sentencia(QStringLiteral("INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, monto, "
                             "id_ordcobro_cab, id_ordcobro_det) VALUES ('VD00000003', 'V000000002', '0009', 35, "
                             "'R000000005', 'D000000006')"));
    // Leaves the line as paid, so that a give-back made before the refusal would be visible:
    // 35.00/35.00 instead of 35.00/0.00.
    sentencia(QStringLiteral("UPDATE cja_recibo_det SET saldo = 0 WHERE id_registro = 'D000000006'"));
    // This egress does exist, so its refusal as an income shows that the search looks at the kind
    // of voucher and not just at the id.
    sentencia(QStringLiteral("INSERT INTO ctb_doctrib_recibe_cab (id_documento, fecemision, total) VALUES ('E000000001', "
                             "'2026-07-08', 20)"));
    const datos::Caja caja;
    struct Caso {
        const char* caso;
        std::function<int()> anular;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"tipo que va a la autoridad tributaria", [&] { return caja.anular_documento_ingreso(QStringLiteral("V000000002")); },
         "El documento es electrónico: se anula por la facturación electrónica"},
        {"ingreso que no existe", [&] { return caja.anular_documento_ingreso(QStringLiteral("V000000099")); },
         "El documento no existe"},
        {"un egreso no se anula como ingreso", [&] { return caja.anular_documento_ingreso(QStringLiteral("E000000001")); },
         "El documento no existe"},
    };
    // The three refusals run on the same data and the balances are checked once after them; a
    // change made by any of them would still show there.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.anular(), 0);
        esperar_rechazo(c.mensaje);
    }
    EXPECT_EQ(linea("D000000006"), QStringLiteral("35.00/0.00 [] []"));
    EXPECT_EQ(saldo_orden("R000000005"), QStringLiteral("35.00"));
    // Cancellations are recorded in this table, so no row means that no refusal left a voucher
    // half cancelled.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ctb_doctrib_anulado")), 0);
}

// An egress voucher's line names an order line; cancelling it marks it only, once.
TEST_F(Comprobantes, AnularEgresoSoloLoMarca) {
    sentencia(QStringLiteral("INSERT INTO ctb_doctrib_recibe_cab (id_documento, fecemision, total, serrecibo, numrecibo) "
                             "VALUES ('E000000001', '2026-07-08', 20, 'E001', '00000003')"));
    // The line has the same shape as that of an income and points to D000000004, whose balance is
    // already its full 20.00. Treating the egress as an income would add 20.00 more.
    sentencia(QStringLiteral("INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, monto, "
                             "id_ordcobro_cab, id_ordcobro_det, id_fondo_cab) VALUES ('VD00000004', 'E000000001', '0001', 20, "
                             "'R000000003', 'D000000004', 'F001')"));
    const datos::Caja caja;
    ASSERT_EQ(caja.anular_documento_egreso(QStringLiteral("E000000001")), 1);
    EXPECT_EQ(estado_en_lista("E000000001"), QStringLiteral("0"));
    // Still 20.00 and not 40.00, on the line here and on the header below: an egress gives nothing
    // back to an order.
    EXPECT_EQ(linea("D000000004"), QStringLiteral("20.00/20.00 [] []"));
    EXPECT_EQ(saldo_orden("R000000003"), QStringLiteral("20.00"));
    // The list of egresses has to agree with the general list on the cancelled state, since the
    // two are separate calls.
    const auto egresos = caja.lista_egresos_todos();
    ASSERT_TRUE(egresos);
    EXPECT_EQ(egresos->valor(egresos->localizar(QStringLiteral("id_documento"), Valor("E000000001")), QStringLiteral("estado"))
                  .entero(),
              0);
    EXPECT_EQ(caja.anular_documento_egreso(QStringLiteral("E000000001")), 0);
    esperar_rechazo("El documento ya está anulado");
    // One row after two attempts: the refused one did not record a second cancellation.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ctb_doctrib_anulado")), 1);
}

}  // namespace
