// Every method of the billing data service against the test database: the procedure it calls
// with its values, and the shape of its answer (the columns in order, a positive result for a
// write, false after a server failure with the gateway's one message).
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <variant>

#include "billing/caja.h"
#include "billing_prueba.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

namespace {

using datos::Caja;
using zv::Valor;

// Builds the record a write method takes. Fields not named in valores keep what the entity gives
// them and are still sent: the concept 0060 below sets no ahorro or egreso, yet the call carries
// '0.0000000000' for both. That is why the expected number of values can be higher than the number
// of fields set in a case.
zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, Valor>>& valores) {
    entidades::aaaentidadesaaa r(tabla);
    for (const auto& [k, v] : valores) r.set(k, v);
    return r;
}

using R = std::variant<std::optional<zv::Cursor>, int>;

// One row of the table: a method, the call it should produce and the answer it should give. The
// answer is an R, which holds an optional cursor for a query and an int for a write; the test
// decides by that alternative which checks apply.
struct Caso {
    const char* metodo;
    // The captured call: the procedure and its values in order. For a record write only the
    // procedure and the number of values are checked.
    const char* llamada;
    // With 0 the captured text must equal llamada to the last character, quotes and decimals
    // included. Writes that take plain arguments use 0 as well, and so do the two concept writes.
    int valores_registro;  // > 0: a record write with that many values
    // Runs the method on the service it is given. The rows are built before any call is made, so
    // the calls happen in the order in which the test walks through the table.
    std::function<R(const Caja&)> correr;
    // A prefix, not the full set: further columns in the result are accepted, and some checks read
    // one of them, such as concepto in datos_recibo. Writes leave it empty.
    QStringList columnas;  // leading result columns, in order (queries)
    // Looks into the rows after the cursor and its columns have been checked. It may stay empty,
    // and the test asks before it calls it.
    std::function<void(const zv::Cursor&)> revisar = nullptr;
};

class CajaBD : public billing::prueba::BaseCaja {};

// Gives the row's index, negative when no row has the value. Checks that pass the result straight
// to valor rely on an earlier row of the table, or the test data, having put that record there.
int fila_de(const zv::Cursor& c, const QString& col, const QString& v) { return c.localizar(col, Valor(v)); }
// Reports a wrong count without stopping, so the checks that follow it in the same lambda still
// run.
void filas(const zv::Cursor& c, int n) { EXPECT_EQ(c.num_filas(), n); }

// Takes the value out of the optional unchecked, so the text must be a valid decimal number; the
// callers pass literals.
zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

// The order of the rows matters. Many of them write a record that later rows read: header
// R000000050 is inserted, then looked for in the listing, then given lines, and concept 0060 is
// inserted, modified, listed and given values. Moving a reading row above its writing row breaks
// it, and so does taking the writing row out.
std::vector<Caso> casos() {
    // Wraps a lambda so that its result, optional cursor or int, becomes an R. All rows then fit
    // the same std::function type. The service comes in as const, so a method has to be const to
    // be callable here.
    auto q = [](auto f) { return [f](const Caja& g) -> R { return f(g); }; };
    // The 18 header columns in the order the listing returns them; reccab_insertar sends the same
    // number of values. A column added to the table would touch both this list and that count.
    const QStringList cab = {"id_registro", "tipo_recibo", "id_serie", "serie", "correlativo", "fecemision", "id_persona",
                             "numdni", "ruc", "id_periodo", "monto", "saldo", "idpuesto", "glosa", "rsocial", "autoriza",
                             "fvencimiento", "castigado"};
    // The 17 columns of an order line, matched by the 17 values that recdet_insertar and
    // recdet_agregar_a_orden send.
    const QStringList det = {"id_registro", "id_cabecera", "id_concepto", "monto", "saldo", "id_regmovcaja", "id_periodo",
                             "id_user_emite", "id_medluz", "id_medagua", "id_alqmesa", "id_contrato", "id_detcontrato",
                             "id_asamblea", "id_fondo_cab", "id_concep_dscto", "fecha"};
    const QStringList fondo = {"id_fondo", "descripcion", "fec_apertura", "monto_apertura", "saldo_actual",
                               "user_responsable", "fec_cierre", "estado"};
    const QStringList mov = {"id_registro", "id_fondocab", "tipo_movim", "monto", "id_concepto", "id_detrecibo", "fecmov",
                             "id_cabmov"};
    // Eleven leading columns, though the concept writes below send nine values, so the record sent
    // and the row read back differ in shape.
    const QStringList concepto = {"id_concepto", "desc_larga", "desc_corta", "tipo_calculo", "ahorro", "ingreso", "egreso",
                                  "estado", "afecto_impuesto", "afecto_recargo", "exonerado"};
    const QStringList set = {"id_registro", "id_concepto", "fec_inicio", "fec_fin", "monto", "estado"};
    return {
        // Order headers and lines
        {"reccab_insertar", "cjarecibocab_Insertar", 18, q([](const Caja& g) {
             // Twelve of the 18 fields are set, the others go out as the entity holds them. The
             // apostrophe in D'ORO tries the quoting of text values; reccab_listado reads it back.
             return g.reccab_insertar(registro("cja_recibo_cab", {{"id_registro", "R000000050"}, {"tipo_recibo", "I"},
                                                                  {"id_serie", "S01"}, {"serie", "R001"},
                                                                  {"correlativo", "00000050"}, {"fecemision", QDate(2026, 7, 27)},
                                                                  {"id_persona", "87654321"}, {"id_periodo", "202607"},
                                                                  {"monto", 15}, {"saldo", 15}, {"glosa", "BASES D'ORO"},
                                                                  {"autoriza", "GR"}}));
         }), {}},
        {"reccab_listado", "CALL cjarecibocab_Listado()", 0, q([](const Caja& g) { return g.reccab_listado(); }), cab,
         [](const zv::Cursor& c) {
             const int i = fila_de(c, "id_registro", "R000000050");
             // Stops this lambda when the row is missing, because valor would otherwise be asked
             // for a negative row.
             ASSERT_GE(i, 0);
             // The text must come back with a single apostrophe: doubling it belongs to the call's
             // text and must not reach the stored value.
             EXPECT_EQ(c.valor(i, "glosa").texto(), "BASES D'ORO");
             EXPECT_EQ(c.valor(i, "autoriza").texto(), "GR");
         }},
        {"reccab_obtener_x_id", "CALL cjarecibocab_ObtenerxId('R000000001')", 0,
         q([](const Caja& g) { return g.reccab_obtener_x_id("R000000001"); }), cab, [](const zv::Cursor& c) { filas(c, 1); }},
        {"recdet_insertar", "cjarecibodet_Insertar", 17, q([](const Caja& g) {
             // The first line of header R000000050, for the header's full 15. The listing after it
             // finds the line by D000000050, and the log, movement and instalment rows further
             // down name the same id.
             return g.recdet_insertar(registro("cja_recibo_det", {{"id_registro", "D000000050"}, {"id_cabecera", "R000000050"},
                                                                  {"id_concepto", "0001"}, {"monto", 15}, {"saldo", 15},
                                                                  {"id_periodo", "202607"}, {"id_user_emite", "U0001"},
                                                                  {"fecha", QDate(2026, 7, 27)}}));
         }), {}},
        {"recdet_listado", "CALL cjarecibodet_Listado()", 0, q([](const Caja& g) { return g.recdet_listado(); }), det,
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_registro", "D000000050"), "id_user_emite").texto(), "U0001"); }},
        {"recdet_obtener_x_id", "CALL cjarecibodet_ObtenerxId('D000000001')", 0,
         q([](const Caja& g) { return g.recdet_obtener_x_id("D000000001"); }), det, [](const zv::Cursor& c) { filas(c, 1); }},
        {"recdet_agregar_a_orden", "cja_agregar_linea_orden", 17, q([](const Caja& g) {
             // A second line of 20 for the same order, sent through the procedure that adds to an
             // existing order. That procedure refuses an unknown header, as the failure test
             // shows, so R000000050 must have been inserted before.
             return g.recdet_agregar_a_orden(registro("cja_recibo_det", {{"id_registro", "D000000051"},
                                                                         {"id_cabecera", "R000000050"}, {"id_concepto", "0002"},
                                                                         {"monto", 20}, {"saldo", 20}}));
         }), {}},
        {"detpagorec_insertar", "cjarecibopago_Insertar", 7, q([](const Caja& g) {
             // The figures agree with the rows above: 15 + 20 = 35 to pay, 50 received, 15 given
             // back. The movement id M000000050 is used again by movfonop_insertar.
             return g.detpagorec_insertar(registro("cja_recibo_pago", {{"id_registro", "P000000050"}, {"id_recibo", "R000000050"},
                                                                       {"monto_actual", 35}, {"monto_recbido", 50},
                                                                       {"monto_vuelto", 15}, {"id_user_rec", "U0001"},
                                                                       {"id_cabmov", "M000000050"}}));
         }), {}},
        {"detpagorec_listado", "CALL cjarecibopago_Listado()", 0, q([](const Caja& g) { return g.detpagorec_listado(); }),
         {"id_registro", "id_recibo", "monto_actual", "monto_recbido", "monto_vuelto", "id_user_rec", "id_cabmov"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_registro", "P000000050"), "monto_vuelto").numero(), zv::Decimal(15)); }},
        {"detpagorec_obtener_x_id", "CALL cjarecibopago_ObtenerxId('P000000001')", 0,
         q([](const Caja& g) { return g.detpagorec_obtener_x_id("P000000001"); }), {"id_registro", "id_recibo"},
         [](const zv::Cursor& c) { filas(c, 1); }},
        {"bitacambitem_insertar", "cjabitacoramodificaciondetrecibo_Insertar", 8, q([](const Caja& g) {
             // The justification has 245 characters, which the server must take without an error;
             // a box from the gateway would fail the row.
             return g.bitacambitem_insertar(registro("cja_bitacora_modificacion_detrecibo",
                                                     {{"id_registro", "B000000050"}, {"id_detrecibo", "D000000050"},
                                                      {"id_usuario", "U0001"}, {"feccambio", QDate(2026, 7, 27)},
                                                      {"colafecta", "M"}, {"valor_original", 15}, {"nuevo_valor", 12},
                                                      {"justificacion", QString(245, u'J')}}));
         }), {}},
        {"bitacambitem_modificar", "cjabitacoramodificaciondetrecibo_Modificar", 8, q([](const Caja& g) {
             // Changes colafecta from M to S and shortens the justification. The listing that
             // follows expects S, so a modify that reports success without changing the row is
             // caught.
             return g.bitacambitem_modificar(registro("cja_bitacora_modificacion_detrecibo",
                                                      {{"id_registro", "B000000050"}, {"id_detrecibo", "D000000050"},
                                                       {"id_usuario", "U0001"}, {"feccambio", QDate(2026, 7, 27)},
                                                       {"colafecta", "S"}, {"valor_original", 15}, {"nuevo_valor", 12},
                                                       {"justificacion", "ERROR DE DIGITACION"}}));
         }), {}},
        {"bitacambitem_listado", "CALL cjabitacoramodificaciondetrecibo_Listado()", 0,
         q([](const Caja& g) { return g.bitacambitem_listado(); }),
         {"id_registro", "id_detrecibo", "id_usuario", "feccambio", "colafecta", "valor_original", "nuevo_valor", "justificacion"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_registro", "B000000050"), "colafecta").texto(), "S"); }},
        {"bitacambitem_obtener_x_id", "CALL cjabitacoramodificaciondetrecibo_ObtenerxId('B000000050')", 0,
         q([](const Caja& g) { return g.bitacambitem_obtener_x_id("B000000050"); }), {"id_registro"},
         [](const zv::Cursor& c) { filas(c, 1); }},

        // Order queries
        {"datos_recibo", "CALL cja_datos_recibo('R000000001')", 0, q([](const Caja& g) { return g.datos_recibo("R000000001"); }),
         {"id_registro", "sernum", "tipo_recibo", "fecemision", "fvencimiento", "id_persona", "numdni", "ruc", "apennom"},
         [](const zv::Cursor& c) {
             // The result has one row per line of the order, with the header's data on them.
             // R000000001 has two lines: D000000001, already paid, and D000000002, with 20 still
             // open.
             filas(c, 2);
             // sernum joins series and number with a hyphen.
             EXPECT_EQ(c.valor(0, "sernum").texto(), "R001-00000001");
             EXPECT_EQ(c.valor(0, "apennom").texto(), "PEREZ O'NEIL ANA");
             // concepto lies beyond the columns listed for this row, so it is checked by name
             // here.
             EXPECT_EQ(c.valor(0, "concepto").texto(), "APORTE MENSUAL");
         }},
        {"datos_totales_recibo", "CALL datos_recibo_total('R000000001')", 0,
         q([](const Caja& g) { return g.datos_totales_recibo("R000000001"); }),
         {"concepto", "monto", "saldo", "id_registro", "id_concepto", "sernum", "apennom"},
         [](const zv::Cursor& c) { filas(c, 2); EXPECT_EQ(c.valor(1, "saldo").numero(), zv::Decimal(20)); }},
        {"lista_recb_x_persona", "CALL cja_recibos_emtidos_x_persona('S0000001')", 0,
         q([](const Caja& g) { return g.lista_recb_x_persona("S0000001"); }), {"fecemision", "sernum", "monto", "saldo"},
         [](const zv::Cursor& c) { filas(c, 1); EXPECT_EQ(c.valor(0, "id_registro").texto(), "R000000001"); }},
        {"lista_recb_x_persona (sin órdenes)", "CALL cja_recibos_emtidos_x_persona('S0000002')", 0,
         q([](const Caja& g) { return g.lista_recb_x_persona("S0000002"); }), {"fecemision", "sernum", "monto", "saldo"},
         [](const zv::Cursor& c) { filas(c, 0); }},
        {"lista_recibos_pago_x_recibo", "CALL cja_recibo_pago('R000000001')", 0,
         q([](const Caja& g) { return g.lista_recibos_pago_x_recibo("R000000001"); }), {"numrecibo", "fecpago", "monto"},
         [](const zv::Cursor& c) {
             // One payment against the order, tied to movement M000000001, which
             // movimiento_caja_x_idcab reads further down.
             filas(c, 1);
             EXPECT_EQ(c.valor(0, "id_cabmov").texto(), "M000000001");
             EXPECT_EQ(c.valor(0, "fecpago").fecha(), QDate(2026, 7, 20));
         }},
        {"ordenesxcobrar_x_persona", "CALL cja_ordenesxcobrar_x_persona('S0000001')", 0,
         q([](const Caja& g) { return g.ordenesxcobrar_x_persona("S0000001"); }),
         {"codordcobro", "fecemision", "periodo", "total_saldo", "id_cabecera", "id_puesto"},
         [](const zv::Cursor& c) {
             filas(c, 1);  // the paid line is not open
             // The period comes as text for display, not as the six-digit id that the records
             // store.
             EXPECT_EQ(c.valor(0, "periodo").texto(), "JUNIO - 2026");
             EXPECT_EQ(c.valor(0, "id_puesto").texto(), "00001");
         }},
        {"ordenesxcobrar_x_id", "CALL cja_ordenesxcobrar_x_id('R000000001')", 0,
         q([](const Caja& g) { return g.ordenesxcobrar_x_id("R000000001"); }),
         {"comprob_emitir", "comporb_emitir_desc", "desc_concepto", "saldo", "id_concepto", "id_registro"},
         [](const zv::Cursor& c) {
             // Again one row, since the order's paid line is left out of what can be charged.
             filas(c, 1);
             EXPECT_EQ(c.valor(0, "comprob_emitir").texto(), "01");  // taxed concept, payer with a tax number
         }},
        {"item_x_facturar_x_idorden", "CALL cja_item_x_facturar_x_idorden('R000000001')", 0,
         q([](const Caja& g) { return g.item_x_facturar_x_idorden("R000000001"); }),
         {"desc_concepto", "saldo", "id_registro", "id_cabecera", "id_concepto", "id_persona", "numdni", "numruc", "nomape"},
         [](const zv::Cursor& c) { filas(c, 1); EXPECT_EQ(c.valor(0, "id_registro").texto(), "D000000002"); }},
        {"todos_tems_pendientes_cobro", "CALL cja_items_x_facturar()", 0,
         q([](const Caja& g) { return g.todos_tems_pendientes_cobro(); }),
         {"desc_concepto", "saldo", "id_registro", "id_cabecera", "id_concepto", "id_persona", "numdni", "numruc", "nomape"},
         [](const zv::Cursor& c) {
             // Checked by presence and absence rather than by a row count, because this query
             // spans the orders of all payers and the earlier rows of the table have added lines
             // of their own.
             EXPECT_GE(fila_de(c, "id_registro", "D000000002"), 0);
             EXPECT_LT(fila_de(c, "id_registro", "D000000001"), 0);
         }},
        {"actualizar_montos_orden", "CALL cja_actualizar_montos_orden('R000000050')", 0,
         q([](const Caja& g) { return g.actualizar_montos_orden("R000000050"); }), {}},

        // Funds and movements
        {"fondoop_insertar", "cjafondooperacab_Insertar", 8, q([](const Caja& g) {
             // Fund 050 is opened as active with 200. It has to be active for fondoop_mover_saldo,
             // which takes 12.50 from it two rows further on and refuses an inactive fund.
             // fec_cierre is not set, yet counts among the eight values.
             return g.fondoop_insertar(registro("cja_fondoopera_cab", {{"id_fondo", "050"}, {"descripcion", "CAJA CHICA"},
                                                                       {"fec_apertura", QDate(2026, 7, 27)},
                                                                       {"monto_apertura", 200}, {"saldo_actual", 200},
                                                                       {"user_responsable", "U0001"}, {"estado", 1}}));
         }), {}},
        {"fondoop_listado", "CALL cjafondooperacab_Listado()", 0, q([](const Caja& g) { return g.fondoop_listado(); }), fondo,
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_fondo", "050"), "descripcion").texto(), "CAJA CHICA"); }},
        {"fondoop_obtener_x_id", "CALL cjafondooperacab_ObtenerxId('001')", 0,
         q([](const Caja& g) { return g.fondoop_obtener_x_id("001"); }), fondo, [](const zv::Cursor& c) { filas(c, 1); }},
        {"fondoop_mover_saldo", "CALL cja_mover_saldo_fondo('050','-12.5000000000')", 0,
         q([](const Caja& g) { return g.fondoop_mover_saldo("050", dec("-12.5")); }), {}},
        {"movfonop_insertar", "cjafondooperadet_Insertar", 8, q([](const Caja& g) {
             // Books the 35 of the payment above on fund 050, dated 27 July. The date matters
             // further down: the range query ends on the 26th and must not return this movement.
             return g.movfonop_insertar(registro("cja_fondoopera_det", {{"id_registro", "F000000050"}, {"id_fondocab", "050"},
                                                                        {"tipo_movim", "I"}, {"monto", 35},
                                                                        {"id_concepto", "0001"}, {"id_detrecibo", "D000000050"},
                                                                        {"fecmov", QDate(2026, 7, 27)},
                                                                        {"id_cabmov", "M000000050"}}));
         }), {}},
        {"movfonop_listado", "CALL cjafondooperadet_Listado()", 0, q([](const Caja& g) { return g.movfonop_listado(); }), mov,
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_registro", "F000000050"), "monto").numero(), zv::Decimal(35)); }},
        {"movfonop_obtener_x_id", "CALL cjafondooperadet_ObtenerxId('F000000001')", 0,
         q([](const Caja& g) { return g.movfonop_obtener_x_id("F000000001"); }), mov, [](const zv::Cursor& c) { filas(c, 1); }},
        {"movimientos_x_caja", "CALL cja_movimiento_x_caja('001')", 0, q([](const Caja& g) { return g.movimientos_x_caja("001"); }),
         {"tipo_recibo", "recibo", "fecemision", "concepto", "persona", "ingreso", "egreso", "id_registro"},
         [](const zv::Cursor& c) {
             // One movement in fund 001; the one booked above belongs to 050 and must not show up
             // here.
             filas(c, 1);
             EXPECT_EQ(c.valor(0, "tipo_recibo").texto(), "INGRESO");
             EXPECT_EQ(c.valor(0, "recibo").texto(), "R001-00000001");
             // For money coming in, the outgoing column holds a zero and not NULL.
             EXPECT_EQ(c.valor(0, "egreso").numero(), zv::Decimal(0));
         }},
        {"movimiento_en_caja", "CALL cja_newmovimientos_x_caja('001')", 0,
         q([](const Caja& g) { return g.movimiento_en_caja("001"); }),
         {"id_registro", "id_documento", "docemitido", "sernum", "razon_social", "doc_sustento", "fecmovcj", "tipo_movimiento",
          "tdocumento", "tconcepto", "filadjuntos", "id_persona", "numdni", "numruc", "ser_emitido", "cor_emitido",
          "docsustento", "ser_docsustento", "numdoc_docsustento", "concepto", "periodo", "id_control", "fecmov", "desc_movim",
          "numrecibo", "fecemision", "persona", "tipo_movim", "monto", "periodo_afecto", "periodo_ejecuta"},
         [](const zv::Cursor& c) {
             // Here the same movement is seen with its issued document and period. The next row,
             // movimientos_caja, goes through the same procedure for fund 003, which has no
             // movements: the answer is then a cursor with columns and no rows, not a failure.
             filas(c, 1);
             EXPECT_EQ(c.valor(0, "docemitido").texto(), "BOLETA DE VENTA");
             EXPECT_EQ(c.valor(0, "periodo").texto(), "JUNIO - 2026");
             EXPECT_EQ(c.valor(0, "numrecibo").texto(), "R001-00000001");
         }},
        {"movimientos_caja", "CALL cja_newmovimientos_x_caja('003')", 0,
         q([](const Caja& g) { return g.movimientos_caja("003"); }), {"id_registro", "id_documento"},
         [](const zv::Cursor& c) { filas(c, 0); }},
        {"base_movimiento_caja", "CALL cja_base_caja('001')", 0, q([](const Caja& g) { return g.base_movimiento_caja("001"); }),
         {"id_registro", "fecmov", "tipo_movim", "monto"}, [](const zv::Cursor& c) { filas(c, 1); }},
        {"movimiento_caja_x_idcab", "CALL cja_recibo_ingreso('M000000001')", 0,
         q([](const Caja& g) { return g.movimiento_caja_x_idcab("M000000001"); }), {"id_cabmov", "fecmov", "desc_fondo"},
         [](const zv::Cursor& c) {
             // The receipt for one movement, with the payer's name and the 20 received, which
             // equals the amount paid.
             filas(c, 1);
             EXPECT_EQ(c.valor(0, "persona").texto(), "PEREZ O'NEIL ANA");
             EXPECT_EQ(c.valor(0, "monto_recbido").numero(), zv::Decimal(20));
         }},
        {"detalle_movimiento_caja_x_fecha", "CALL cja_detalle_movimiento_caja_x_fecha('2026/07/01','2026/07/26')", 0,
         q([](const Caja& g) { return g.detalle_movimiento_caja_x_fecha(QDate(2026, 7, 1), QDate(2026, 7, 26)); }),
         {"id_registro", "desc_fondo", "responsable", "fecmov", "id_concepto", "desc_concepto", "persona", "tipo_movim", "monto"},
         [](const zv::Cursor& c) {
             // One row is left out of at least two stored movements, because movfonop_insertar has
             // already booked F000000050. Extending the end date by a day would bring that one in.
             // The call carries the dates as year/month/day with slashes.
             filas(c, 1);  // the movement of the 27th is outside the range
             // The name of the user in charge, where the fund's own record holds the user's id.
             EXPECT_EQ(c.valor(0, "responsable").texto(), "JUAN TORRES VEGA");
         }},
        {"movimientos_x_idfondo", "CALL cja_movimientos_x_idfondo('001')", 0,
         q([](const Caja& g) { return g.movimientos_x_idfondo("001"); }),
         {"tipo_movimiento", "feccobro", "persona", "desc_larga", "documento_propio", "sernum_documento_propio",
          "desc_docsustento", "docsustento", "monto", "id_registro", "id_documento", "desc_fondo", "responsable", "id_persona",
          "numdni", "numruc", "orden"},
         [](const zv::Cursor& c) { filas(c, 1); EXPECT_EQ(c.valor(0, "sernum_documento_propio").texto(), "B001-00000007"); }},
        {"todos_los_movimientos_x_id_fondo", "CALL cja_todos_movimientos_x_idfondo('001')", 0,
         q([](const Caja& g) { return g.todos_los_movimientos_x_id_fondo("001"); }),
         {"id_documento", "nomdocumento", "serie", "correlativo", "tipo", "mt_documento", "mt_linea", "desc_concepto",
          "id_persona", "razon_social", "fecemision"},
         [](const zv::Cursor& c) { filas(c, 1); EXPECT_EQ(c.valor(0, "mt_linea").numero(), zv::Decimal(20)); }},
        {"fondos_operaciones", "CALL cja_fondos_operaciones()", 0, q([](const Caja& g) { return g.fondos_operaciones(); }),
         {"id_fondo", "descripcion", "fec_apertura", "monto_apertura", "saldo_actual", "responsable", "estado"},
         [](const zv::Cursor& c) {
             // This query turns the state into a word, whereas the fund record carries it as a
             // number. Fund 002 is the inactive one that the failure test uses for a refused
             // balance change.
             EXPECT_EQ(c.valor(fila_de(c, "id_fondo", "002"), "estado").texto(), "INACTIVO");
             // Fund 003 has no name for its user in charge and must still be listed, with a NULL
             // in that column.
             EXPECT_TRUE(c.valor(fila_de(c, "id_fondo", "003"), "responsable").es_nulo());
         }},

        // Concepts and value sets
        {"concepto_insertar", "CALL cjaconceptos_insertar_anterior('0060','D''ONOFRIO Y CIA','D''ONOFRIO','','F',"
                              "'0.0000000000','1.0000000000','0.0000000000','1.0000000000')",
         0, q([](const Caja& g) {
             // Although it takes a record, this write is compared as full text. That pins the nine
             // values in their order, the doubled apostrophes in D''ONOFRIO, the empty string for
             // a text field left unset, and numbers written with ten decimals, so 1 goes out as
             // '1.0000000000'.
             return g.concepto_insertar(registro("cja_conceptos", {{"id_concepto", "0060"}, {"desc_larga", "D'ONOFRIO Y CIA"},
                                                                   {"desc_corta", "D'ONOFRIO"}, {"tipo_calculo", "F"},
                                                                   {"ingreso", 1}, {"estado", 1}}));
         }), {}},
        {"concepto_modificar", "CALL cjaconceptos_modificar_anterior('0060','D''ONOFRIO Y CIA','D''ONOFRIO','','M',"
                               "'0.0000000000','1.0000000000','0.0000000000','1.0000000000')",
         0, q([](const Caja& g) {
             // The same record with tipo_calculo M in place of F. The whole record is sent again,
             // so a field left out here would go out with the entity's value and not with the
             // stored one.
             return g.concepto_modificar(registro("cja_conceptos", {{"id_concepto", "0060"}, {"desc_larga", "D'ONOFRIO Y CIA"},
                                                                    {"desc_corta", "D'ONOFRIO"}, {"tipo_calculo", "M"},
                                                                    {"ingreso", 1}, {"estado", 1}}));
         }), {}},
        {"concepto_listado", "CALL cjaconceptos_Listado()", 0, q([](const Caja& g) { return g.concepto_listado(); }), concepto,
         [](const zv::Cursor& c) {
             // Looks for the concept written by the two rows above; M and not F shows that the
             // modify reached the table.
             const int i = fila_de(c, "id_concepto", "0060");
             ASSERT_GE(i, 0);
             EXPECT_EQ(c.valor(i, "tipo_calculo").texto(), "M");
             // Neither this value nor the one of tipo_asiento is among the nine sent by the
             // concept writes, so the columns are filled on the server's side.
             EXPECT_EQ(c.valor(i, "db_provic").texto(), "XXXXXXXXXXXX");
             EXPECT_EQ(c.valor(i, "tipo_asiento").texto(), "X");
             EXPECT_GE(fila_de(c, "id_concepto", "0052"), 0);  // inactive ones too
         }},
        {"concepto_obtener_x_id", "CALL cjaconceptos_ObtenerxId('0001')", 0,
         q([](const Caja& g) { return g.concepto_obtener_x_id("0001"); }), concepto, [](const zv::Cursor& c) { filas(c, 1); }},
        {"concepto_obtener_x_id (sin fila)", "CALL cjaconceptos_ObtenerxId('9999')", 0,
         q([](const Caja& g) { return g.concepto_obtener_x_id("9999"); }), {"id_concepto"}, [](const zv::Cursor& c) { filas(c, 0); }},
        {"historico_set_conceptos", "CALL cja_histrorico_concepto('0001')", 0,
         q([](const Caja& g) { return g.historico_set_conceptos("0001"); }),
         {"id_registro", "fec_inicio", "fec_fin", "monto", "estado"},
         [](const zv::Cursor& c) {
             // Two value sets for concept 0001, one closed and one in force.
             filas(c, 2);
             EXPECT_EQ(c.valor(0, "id_registro").texto(), "0000000002");  // newest first
             EXPECT_TRUE(c.valor(0, "fec_fin").mostrar().isEmpty());        // in force: blank end
         }},
        {"concepto_vincular_cuenta", "CALL cjaconceptos_vincular_cuenta('0060','704101','H')", 0,
         q([](const Caja& g) { return g.concepto_vincular_cuenta("0060", "704101", "H"); }), {}},
        {"setconcepto_insertar", "cjaseteoconceptos_Insertar", 6, q([](const Caja& g) {
             // Opens a value set of 3.25 for concept 0060, which must exist by now. fec_fin is
             // left unset, as for a set still in force.
             return g.setconcepto_insertar(registro("cja_seteo_conceptos", {{"id_registro", "0000000050"},
                                                                            {"id_concepto", "0060"},
                                                                            {"fec_inicio", QDate(2026, 7, 1)},
                                                                            {"monto", dec("3.25")}, {"estado", 1}}));
         }), {}},
        {"setconcepto_modificar", "cjaseteoconceptos_Modificar", 6, q([](const Caja& g) {
             // Changes the amount to 3.50. The listing then compares decimals by value, so 3.5 and
             // 3.5000 count as the same.
             return g.setconcepto_modificar(registro("cja_seteo_conceptos", {{"id_registro", "0000000050"},
                                                                             {"id_concepto", "0060"},
                                                                             {"fec_inicio", QDate(2026, 7, 1)},
                                                                             {"monto", dec("3.5")}, {"estado", 1}}));
         }), {}},
        {"setconcepto_listado", "CALL cjaseteoconceptos_Listado()", 0, q([](const Caja& g) { return g.setconcepto_listado(); }),
         set, [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_registro", "0000000050"), "monto").numero(), dec("3.5")); }},
        {"setconcepto_obtener_x_id", "CALL cjaseteoconceptos_ObtenerxId('0000000050')", 0,
         q([](const Caja& g) { return g.setconcepto_obtener_x_id("0000000050"); }), set,
         [](const zv::Cursor& c) { filas(c, 1); }},
        {"nuevo_set_concepto", "CALL cja_nuevo_set_concepto('0060','2026/08/01','4.0000000000')", 0,
         q([](const Caja& g) { return g.nuevo_set_concepto("0060", QDate(2026, 8, 1), zv::Decimal(4)); }), {}},

        // Fractioning
        {"refcab_insertar", "cjarefinaccab_Insertar", 7, q([](const Caja& g) {
             // Header for a debt of 20 in two instalments. The items and instalments further down
             // carry its id, FR00000050.
             return g.refcab_insertar(registro("cja_refinac_cab", {{"id_refinac", "FR00000050"}, {"id_persona", "S0000001"},
                                                                   {"fecha", QDate(2026, 7, 27)}, {"autoriza", "CS"},
                                                                   {"monto_total", 20}, {"numletra", 2}, {"estado", 1}}));
         }), {}},
        {"refcab_modificar", "cjarefinaccab_Modificar", 7, q([](const Caja& g) {
             // Only numletra changes, from 2 to 3, and the listing checks for the 3.
             return g.refcab_modificar(registro("cja_refinac_cab", {{"id_refinac", "FR00000050"}, {"id_persona", "S0000001"},
                                                                    {"fecha", QDate(2026, 7, 27)}, {"autoriza", "CS"},
                                                                    {"monto_total", 20}, {"numletra", 3}, {"estado", 1}}));
         }), {}},
        {"refcab_listado", "CALL cjarefinaccab_Listado()", 0, q([](const Caja& g) { return g.refcab_listado(); }),
         {"id_refinac", "id_persona", "fecha", "autoriza", "monto_total", "numletra", "estado"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_refinac", "FR00000050"), "numletra").entero(), 3); }},
        {"refcab_obtener_x_id", "CALL cjarefinaccab_ObtenerxId('FR00000001')", 0,
         q([](const Caja& g) { return g.refcab_obtener_x_id("FR00000001"); }), {"id_refinac"},
         [](const zv::Cursor& c) { filas(c, 1); }},
        {"refitems_insertar", "cjarefinacitems_Insertar", 7, q([](const Caja& g) {
             // The item points to line D000000002 of order R000000001, for its open balance of 20,
             // which is also the header's total.
             return g.refitems_insertar(registro("cja_refinac_items", {{"id_registro", "FI00000050"}, {"id_refinac", "FR00000050"},
                                                                       {"id_caborder", "R000000001"}, {"id_detorden", "D000000002"},
                                                                       {"id_item", "0002"}, {"concepto", "MULTA"},
                                                                       {"monto", 20}}));
         }), {}},
        {"refitems_modificar", "cjarefinacitems_Modificar", 7, q([](const Caja& g) {
             // Changes the concept's text to MULTA JUNIO, which the listing then expects under the
             // same id.
             return g.refitems_modificar(registro("cja_refinac_items", {{"id_registro", "FI00000050"}, {"id_refinac", "FR00000050"},
                                                                        {"id_caborder", "R000000001"}, {"id_detorden", "D000000002"},
                                                                        {"id_item", "0002"}, {"concepto", "MULTA JUNIO"},
                                                                        {"monto", 20}}));
         }), {}},
        {"refitems_listado", "CALL cjarefinacitems_Listado()", 0, q([](const Caja& g) { return g.refitems_listado(); }),
         {"id_registro", "id_refinac", "id_caborder", "id_detorden", "id_item", "concepto", "monto"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_registro", "FI00000050"), "concepto").texto(), "MULTA JUNIO"); }},
        {"refitems_obtener_x_id", "CALL cjarefinacitems_ObtenerxId('FI00000001')", 0,
         q([](const Caja& g) { return g.refitems_obtener_x_id("FI00000001"); }), {"id_registro"},
         [](const zv::Cursor& c) { filas(c, 1); }},
        {"refcuotas_insertar", "cjarefinaccuotas_Insertar", 6, q([](const Caja& g) {
             // Instalment 0, dated the same day as the header, for 10 of the 20. It has no
             // document yet.
             return g.refcuotas_insertar(registro("cja_refinac_cuotas", {{"id_registro", "FC00000050"},
                                                                         {"id_refinac", "FR00000050"}, {"numcuota", 0},
                                                                         {"fecprograc", QDate(2026, 7, 27)}, {"monto", 10}}));
         }), {}},
        {"refcuotas_modificar", "cjarefinaccuotas_Modificar", 6, q([](const Caja& g) {
             // Sends the same instalment again with id_documento filled in, which is the one
             // difference the listing looks at.
             return g.refcuotas_modificar(registro("cja_refinac_cuotas", {{"id_registro", "FC00000050"},
                                                                          {"id_refinac", "FR00000050"}, {"numcuota", 0},
                                                                          {"fecprograc", QDate(2026, 7, 27)}, {"monto", 10},
                                                                          {"id_documento", "D000000050"}}));
         }), {}},
        {"refcuotas_listado", "CALL cjarefinaccuotas_Listado()", 0, q([](const Caja& g) { return g.refcuotas_listado(); }),
         {"id_registro", "id_refinac", "numcuota", "fecprograc", "monto", "id_documento"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_registro", "FC00000050"), "id_documento").texto(), "D000000050"); }},
        {"refcuotas_obtener_x_id", "CALL cjarefinaccuotas_ObtenerxId('FC00000001')", 0,
         q([](const Caja& g) { return g.refcuotas_obtener_x_id("FC00000001"); }), {"id_registro"},
         [](const zv::Cursor& c) { filas(c, 1); }},
        {"lista_refinanciamiento", "CALL ref_lista_refinanciamiento()", 0,
         q([](const Caja& g) { return g.lista_refinanciamiento(); }),
         {"id_refinac", "apenom", "numdni", "fecha", "fecha_fin", "numletra", "monto_total"},
         [](const zv::Cursor& c) {
             // The agreement from the test data is looked up by id, since FR00000050 from the rows
             // above may stand beside it in the list.
             const int i = fila_de(c, "id_refinac", "FR00000001");
             ASSERT_GE(i, 0);
             EXPECT_EQ(c.valor(i, "apenom").texto(), "QUISPE MAMANI ROSA");
             // fecha_fin is not among the seven columns of the header record, so this query
             // supplies it from elsewhere. The same agreement has three instalments, counted in
             // cuotas_x_refinac.
             EXPECT_EQ(c.valor(i, "fecha_fin").fecha(), QDate(2026, 9, 1));
         }},
        {"items_fraccionamiento", "CALL cja_items_fraccionamiento('FR00000001')", 0,
         q([](const Caja& g) { return g.items_fraccionamiento("FR00000001"); }),
         {"id_orden", "fecemision", "fvencimiento", "id_concepto", "concepto", "monto"},
         [](const zv::Cursor& c) { filas(c, 1); EXPECT_EQ(c.valor(0, "monto").numero(), zv::Decimal(90)); }},
        {"cuotas_x_refinac", "CALL ref_cuotas_x_refinac('FR00000001')", 0,
         q([](const Caja& g) { return g.cuotas_x_refinac("FR00000001"); }),
         {"numcuota", "fecprograc", "monto", "id_documento"}, [](const zv::Cursor& c) { filas(c, 3); }},
    };
}

// A single test walks the whole table, because rows depend on what earlier ones wrote; they cannot
// run alone or in another order. For each row it runs the method, looks up the captured call by
// procedure name and compares the text or the number of values, then checks the result by its
// kind.
TEST_F(CajaBD, CadaMetodoLlamaASuProcedimientoYDevuelveSuForma) {
    zv::ctx().lproduccion = false;  // the gateway captures the text of each call
    const Caja g;
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.metodo);
        // Empties the message service so that a box found after the call belongs to this row.
        msg().limpiar();
        const R r = c.correr(g);
        // The gateway shows a box when the server fails, so no box means that the call went
        // through. The texts are printed to name the cause.
        EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
        // Cuts the name out of the expected call: "CALL cja_datos_recibo('R000000001')" becomes
        // "CALL cja_datos_recibo" and then "cja_datos_recibo". A record write such as
        // "cjarecibocab_Insertar" has neither bracket nor CALL and passes unchanged.
        const QString proc = QString::fromUtf8(c.llamada).section(u'(', 0, 0).remove(QStringLiteral("CALL ")).trimmed();
        // Some procedures run more than once: cja_newmovimientos_x_caja is called for '001' and
        // then for '003', and both texts are compared. The capture must therefore hold the latest
        // call of that name.
        const std::optional<QString> capturada = gestor_bd::comando_capturado(proc);
        // Ends the whole test when nothing was captured, as the optional is read without a check
        // from here on; the rows after this one do not run.
        ASSERT_TRUE(capturada.has_value());
        if (c.valores_registro > 0) {
            // Counts the values sent without comparing them, so a swapped pair goes unnoticed here
            // and would show only in a later reading row.
            EXPECT_EQ(zv::prueba::contar_valores(*capturada), c.valores_registro) << capturada->toStdString();
            ASSERT_TRUE(std::holds_alternative<int>(r));
            EXPECT_GT(std::get<int>(r), 0);
            // A record write has no cursor to look at.
            continue;
        }
        EXPECT_EQ(*capturada, QString::fromUtf8(c.llamada));
        // Writes with plain arguments, such as fondoop_mover_saldo, reach this point: their text
        // has been compared and a positive number is left to check.
        if (std::holds_alternative<int>(r)) {
            EXPECT_GT(std::get<int>(r), 0);
        } else {
            const auto& cur = std::get<std::optional<zv::Cursor>>(r);
            // An empty optional stands for a failed query. A query that finds nothing still gives
            // a cursor, as the row for concept 9999 shows.
            ASSERT_TRUE(cur.has_value());
            // Takes as many columns from the result as the row lists and compares names and order
            // together.
            EXPECT_EQ(zv::prueba::primeras_columnas(*cur, static_cast<int>(c.columnas.size())), c.columnas);
            if (c.revisar) c.revisar(*cur);
        }
    }
}

// After a server failure the method hands back false, and the only box is the gateway's.
TEST_F(CajaBD, UnaFallaDelServidorDevuelveFalsoConElMensajeDelGestor) {
    const Caja g;
    // Thirty digits where the ids in use have eight characters, such as S0000001. The server must
    // reject the value and not cut it down to fit.
    const QString largo(30, u'9');
    struct Falla {
        const char* caso;
        // True when the method reported the failure: 0 from a write, an empty optional from a
        // query. The service and the long value are captured by reference, so they must outlive
        // the table.
        std::function<bool()> fallo;
        // Left at nullptr, the failure is expected from the database itself, such as a duplicate
        // key, and must carry another SQLSTATE.
        const char* refusal = nullptr;  // a procedure's own refusal: its text (SQLSTATE 45000)
    };
    // The cases lean on the test data: order R000000001 and concept 0001 exist, fund 002 is
    // inactive, and R000009999, fund 999 and concept 9999 do not exist.
    const std::vector<Falla> fallas = {
        {"reccab_insertar con un id que ya existe",
         [&] { return g.reccab_insertar(registro("cja_recibo_cab", {{"id_registro", "R000000001"}})) == 0; }},
        {"recdet_agregar_a_orden de una orden que no existe", [&] {
             // The line's own id is new, so the unknown header is what gets it refused.
             return g.recdet_agregar_a_orden(registro("cja_recibo_det", {{"id_registro", "D000000099"},
                                                                         {"id_cabecera", "R000009999"}, {"monto", 5}})) == 0;
         }, "La orden de cobro no existe"},
        {"actualizar_montos_orden de una orden que no existe", [&] { return g.actualizar_montos_orden("R000009999") == 0; },
         "La orden de cobro no existe"},
        {"fondoop_mover_saldo de un fondo inactivo", [&] { return g.fondoop_mover_saldo("002", zv::Decimal(1)) == 0; },
         "El fondo de operaciones no está activo"},
        {"fondoop_mover_saldo de un fondo que no existe", [&] { return g.fondoop_mover_saldo("999", zv::Decimal(1)) == 0; },
         "El fondo de operaciones no existe"},
        {"nuevo_set_concepto de un concepto que no existe",
         [&] { return g.nuevo_set_concepto("9999", QDate(2026, 8, 1), zv::Decimal(1)) == 0; },
         "El concepto no existe"},
        {"concepto_vincular_cuenta de un concepto que no existe",
         [&] { return g.concepto_vincular_cuenta("9999", "704101", "D") == 0; }, "El concepto no existe"},
        {"concepto_insertar con un id que ya existe",
         [&] { return g.concepto_insertar(registro("cja_conceptos", {{"id_concepto", "0001"}})) == 0; }},
        {"lista_recb_x_persona con un valor que el servidor rechaza", [&] { return !g.lista_recb_x_persona(largo); }},
    };
    for (const Falla& f : fallas) {
        SCOPED_TRACE(f.caso);
        msg().limpiar();
        EXPECT_TRUE(f.fallo());
        // Exactly one box: none would hide the failure from the user, and two would mean that the
        // service adds a message to the gateway's.
        EXPECT_EQ(msg().cajas().size(), 1u) << msg().textos().join(u'\n').toStdString();
        if (f.refusal) {
            EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
            EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(f.refusal));
            // The procedure's text must reach the user, but the box may carry more around it,
            // hence contains and not equality.
            EXPECT_TRUE(msg().textos().join(u'\n').contains(QString::fromUtf8(f.refusal)));
        } else {
            // Keeps the two kinds apart: a duplicate id or an overlong value must fail in the
            // database and not through a refusal signalled by the procedure.
            EXPECT_NE(gestor_bd::ultimo_fallo().sqlstate, "45000");
        }
    }
}

}  // namespace
