// Every method of the metering data services against the test database: the procedure it calls
// with its values in order, and the columns of its answer in order; the current period the two
// per-stall lists send; and the billed marks every list works out from the two forms of link.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "metering/operaciones.h"
#include "metering_prueba.h"
#include "prueba_servicios.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

namespace {

using datos::CtrMedida;
using datos::Medidas;
using datos::Operaciones;
using zv::Valor;

using Resultado = std::variant<std::optional<zv::Cursor>, int>;

// One method of the services with what it must send and return. The table is built first and run
// later, so correr holds the call instead of its result.
struct Caso {
    const char* metodo;
    const char* llamada;   // the captured call; a record write checks the procedure and its value count
    int valores_registro;  // > 0: a record write with that many values
    std::function<Resultado()> correr;
    // Compared as a prefix of the answer, so a procedure may return more columns after these.
    // Record writes leave it empty because they return a number and no cursor.
    QStringList columnas = {};  // leading result columns, in order
    std::function<void(const zv::Cursor&)> revisar = nullptr;
};

// Builds the record a write method takes. Fields not named in valores keep whatever the entity
// gives them, and that is why a case can set four fields and still expect twelve values in the
// call.
zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, Valor>>& valores) {
    entidades::aaaentidadesaaa r(tabla);
    for (const auto& [k, v] : valores) r.set(k, v);
    return r;
}



// Gives the row's index, or a negative number when no row matches. Some checks below rely on that
// to assert that a stall is absent from a list; a check that goes on to read the row should first
// assert that the index is not negative.
int fila(const zv::Cursor& c, const QString& col, const QString& v) { return c.localizar(col, Valor(v)); }
// Trims the text so that padding does not decide a comparison. A null and an empty text may look
// alike through this helper, so the checks that care about null use es_nulo on the value itself.
QString celda(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).texto().trimmed(); }

class OperacionesBD : public metering::prueba::BaseMedidas {};

// The order of the table matters. A record is inserted, then modified, then listed or read back by
// its identifier, all against the same database, so moving a read before its write would break it.
// The rows written here for stall 00003 in 202601 also stay in place for the cases that follow.
std::vector<Caso> casos() {
    const Operaciones o;
    const Medidas m;
    const CtrMedida ctr;
    // Gives each call the one return type the table needs: a method returns either an optional
    // cursor or an int, and the variant takes whichever it is. The calls handed to q capture by
    // copy, because o, m and ctr are locals of this function and are gone by the time the test
    // runs the cases.
    auto q = [](auto f) { return [f]() -> Resultado { return f(); }; };
    // The names are compared exactly as the procedure spells them. medper_ag does not follow the
    // pattern of its electricity twin medper_elc, and tidying it here would make the case fail.
    const QStringList periodo_puesto = {"id_periodo",   "idreg_elc",  "cbmed_elc",   "medant_elc",     "medper_elc",
                                        "fec_medida_elc", "recemitido_elc", "idreg_agu", "cbmed_agu",     "medant_agu",
                                        "medper_ag",    "fec_medida_agu", "recemitido_agua", "idreg_mesa", "nummesas",
                                        "numdias",      "recemitido_alq"};
    const QStringList medidas_puesto = {"id_periodo", "funmedluz", "ce_idreg", "cl_fecmedida", "ce_medant", "ce_actual",
                                        "rme_emitido", "funmedagua", "ca_idreg", "ca_fecmedida", "ca_medant", "ca_actual",
                                        "rma_emitido", "alqmesa", "am_idreg", "numdias", "nummesas", "ram_emitido"};
    // Shared by the electricity and water cases, which holds the two procedures to the same
    // leading columns in the same order. The lists below for templates, histories and eligible
    // stalls do the same for their services.
    const QStringList registro_medida = {"nomper_anterior", "med_anterior", "nomper_actual", "medida", "id_medactual",
                                         "facturado"};
    const QStringList plantilla = {"id_puesto", "codinterno", "responsable", "med_anterior", "med_actual", "id_registro",
                                   "id_reganterior", "existe_reg_anterior"};
    const QStringList historial = {"nomperiodo", "id_periodo", "medida_anterior", "medida_actual", "calc_consumo",
                                   "id_registro", "fecmedida", "recibo"};
    const QStringList habil = {"id_puesto", "codinterno", "id_persona", "responsable"};
    return {
        // Records
        {"consumoluz_insertar", "genconsumoelectrico_Insertar", 12, q([=] {
             // The identifier is chosen by the test and not drawn from a counter, so the later
             // cases can name the row. Its T prefix keeps it apart from the L, W and M identifiers
             // that the other checks look for.
             return o.consumoluz_insertar(registro("gen_consumo_electrico", {{"id_registro", "T000000001"},
                                                                              {"id_puesto", "00003"}, {"id_periodo", "202601"},
                                                                              {"medida", 10}}));
         })},
        {"consumoluz_modificar", "genconsumoelectrico_Modificar", 12, q([=] {
             // Changes the measure from the 10 that was inserted to 12. The listing case below
             // looks for 12, so it fails if the update reached the gateway but not the row.
             return o.consumoluz_modificar(registro("gen_consumo_electrico", {{"id_registro", "T000000001"},
                                                                               {"id_puesto", "00003"}, {"id_periodo", "202601"},
                                                                               {"medida", 12}}));
         })},
        {"consumoluz_listado", "CALL genconsumoelectrico_Listado()", 0, q([=] { return o.consumoluz_listado(); }),
         {"id_registro", "id_puesto", "cambio_medidor", "id_periodo", "med_anterior", "medida"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila(c, "id_registro", "T000000001"), "medida").numero(), 12); }},
        {"consumoluz_obtener_x_id", "CALL genconsumoelectrico_ObtenerxId('L000000001')", 0,
         q([=] { return o.consumoluz_obtener_x_id("L000000001"); }), {"id_registro", "id_puesto"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        {"consumoagua_insertar", "genconsumoagua_Insertar", 12, q([=] {
             return o.consumoagua_insertar(registro("gen_consumo_agua", {{"id_registro", "T000000002"}, {"id_puesto", "00003"},
                                                                         {"id_periodo", "202601"}}));
         })},
        {"consumoagua_modificar", "genconsumoagua_Modificar", 12, q([=] {
             // The insert gave no measure, so the 3 found later by consumoagua_obtener_x_id can
             // come only from this update.
             return o.consumoagua_modificar(registro("gen_consumo_agua", {{"id_registro", "T000000002"}, {"id_puesto", "00003"},
                                                                          {"id_periodo", "202601"}, {"medida", 3}}));
         })},
        {"consumoagua_listado", "CALL genconsumoagua_Listado()", 0, q([=] { return o.consumoagua_listado(); }),
         {"id_registro", "id_puesto", "cambio_medidor", "id_periodo"}},
        {"consumoagua_obtener_x_id", "CALL genconsumoagua_ObtenerxId('T000000002')", 0,
         q([=] { return o.consumoagua_obtener_x_id("T000000002"); }), {"id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "medida").numero(), 3); }},
        {"regalqmesa_insertar", "genconsumoalquilermesas_Insertar", 9, q([=] {
             return o.regalqmesa_insertar(registro("gen_consumo_alquiler_mesas", {{"id_registro", "T000000003"},
                                                                                   {"id_puesto", "00003"},
                                                                                   {"id_perfactura", "202601"}}));
         })},
        {"regalqmesa_modificar", "genconsumoalquilermesas_Modificar", 9, q([=] {
             // The number of tables is set here for the first time, and the read by identifier
             // expects 2. The period goes in id_perfactura, since a rental record has no
             // id_periodo among the columns checked here.
             return o.regalqmesa_modificar(registro("gen_consumo_alquiler_mesas", {{"id_registro", "T000000003"},
                                                                                    {"id_puesto", "00003"},
                                                                                    {"id_perfactura", "202601"},
                                                                                    {"num_mesas", 2}}));
         })},
        {"regalqmesa_listado", "CALL genconsumoalquilermesas_Listado()", 0, q([=] { return o.regalqmesa_listado(); }),
         {"id_registro", "id_puesto", "num_mesas", "desde", "hasta", "numdias", "monto_calculo", "id_perfactura", "id_recibo"}},
        {"regalqmesa_obtener_x_id", "CALL genconsumoalquilermesas_ObtenerxId('T000000003')", 0,
         q([=] { return o.regalqmesa_obtener_x_id("T000000003"); }), {"id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "num_mesas").entero(), 2); }},
        {"recmens_insertar", "operecmenspuesto_Insertar", 5, q([=] {
             return o.recmens_insertar(registro("ope_recmens_puesto", {{"id_registro", "T000000004"}, {"id_periodo", "202601"},
                                                                      {"id_persona", "S0000002"}, {"id_puesto", "00003"}}));
         })},
        {"recmens_modificar", "operecmenspuesto_Modificar", 5, q([=] {
             // Sets id_recibo, which the insert left out; the read by identifier then expects
             // C000000009. The other fields are sent again with the same values because the
             // procedure takes the whole record.
             return o.recmens_modificar(registro("ope_recmens_puesto", {{"id_registro", "T000000004"}, {"id_periodo", "202601"},
                                                                       {"id_persona", "S0000002"}, {"id_puesto", "00003"},
                                                                       {"id_recibo", "C000000009"}}));
         })},
        {"recmens_listado", "CALL operecmenspuesto_Listado()", 0, q([=] { return o.recmens_listado(); }),
         {"id_registro", "id_periodo", "id_persona", "id_puesto", "id_recibo"}},
        {"recmens_obtener_x_id", "CALL operecmenspuesto_ObtenerxId('T000000004')", 0,
         q([=] { return o.recmens_obtener_x_id("T000000004"); }), {"id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(celda(c, 0, "id_recibo"), "C000000009"); }},

        // Per-stall period rows: the current period first, empty identifiers for what is missing.
        {"reg_medidas_serv_x_puesto", "CALL ope_reg_medidas_serv_x_puesto('00001','202607')", 0,
         q([=] { return o.reg_medidas_serv_x_puesto("00001"); }), periodo_puesto,
         [](const zv::Cursor& c) {
             // Row 0 is read by position and not searched for, because the current period coming
             // first is part of what is checked. At least three rows are needed for 202607 and the
             // two months before it that the marks test also reads.
             ASSERT_GE(c.num_filas(), 3);
             EXPECT_EQ(celda(c, 0, "id_periodo"), "202607");
             EXPECT_EQ(celda(c, 0, "idreg_elc"), "");
             // 202607 has no reading yet, so the previous value offered for it is the measure of
             // 202606, which is 150. The June row must show its own stored 100 instead, so the two
             // rows tell the two sources apart.
             EXPECT_EQ(c.valor(0, "medant_elc").numero(), 150);  // the latest earlier reading
             // The date of a reading not yet taken must be null and not some filler date. The
             // check goes to the value itself, because its trimmed text would not tell the two
             // apart from an empty string.
             EXPECT_TRUE(c.valor(0, "fec_medida_elc").es_nulo());
             const int jun = fila(c, "id_periodo", "202606");
             EXPECT_EQ(c.valor(jun, "medant_elc").numero(), 100);  // its own stored previous reading
             EXPECT_EQ(celda(c, jun, "idreg_mesa"), "M000000002");
             EXPECT_EQ(c.valor(jun, "nummesas").entero(), 3);
         }},
        {"medidas_x_puesto", "CALL ope_medidas_x_puesto('00004','202607')", 0,
         q([=] { return o.medidas_x_puesto("00004"); }), medidas_puesto,
         [](const zv::Cursor& c) {
             ASSERT_GE(c.num_filas(), 1);
             EXPECT_EQ(celda(c, 0, "funmedluz"), "0");  // its meter is out of order
             EXPECT_EQ(celda(c, 0, "funmedagua"), "1");
             // This list marks a missing reading or rental with ten X, where
             // reg_medidas_serv_x_puesto answers with an empty text for the same situation. Code
             // that reads both lists has to test for each form.
             EXPECT_EQ(celda(c, 0, "ce_idreg"), "XXXXXXXXXX");
             EXPECT_EQ(celda(c, 0, "am_idreg"), "XXXXXXXXXX");
             // desde_texto gives an optional, and a value never equals an empty one, so the check
             // would fail, not pass, if the text could not be read. Going through text also keeps
             // 1234.7 exact.
             EXPECT_EQ(c.valor(0, "ca_medant").numero(), zv::Decimal::desde_texto("1234.7"));
         }},

        // Stall lists
        {"puestos_habil_para_medidas", "CALL ope_puestos_habil_para_medidas()", 0,
         q([=] { return o.puestos_habil_para_medidas(); }),
         {"id_puesto", "desc_puesto", "id_socio", "responsable", "tipo", "medluz", "medagua", "alqmesa"},
         [](const zv::Cursor& c) {
             // The row is found by stall and not by position, so the check does not depend on the
             // order of the list. The ASSERT comes first because a negative index cannot be used
             // to read a cell.
             const int f = fila(c, "id_puesto", "00002");
             ASSERT_GE(f, 0);
             EXPECT_EQ(celda(c, f, "medluz"), "0");  // an external meter is not read
             EXPECT_EQ(celda(c, f, "medagua"), "1");
         }},
        {"lista_puesto_disponible_medida", "CALL ope_puestos_disponible_medidas()", 0,
         q([=] { return o.lista_puesto_disponible_medida(); }),
         {"id_socio", "desc_puesto", "persona", "medluz", "medagua", "alqmesa", "id_puesto"},
         [](const zv::Cursor& c) {
             const int f = fila(c, "id_puesto", "00004");
             ASSERT_GE(f, 0);
             // The same stall shows 0 for electricity in medidas_x_puesto and 1 here. The two
             // lists answer different questions, so their flags cannot stand in for each other.
             EXPECT_EQ(celda(c, f, "medluz"), "1");  // entered here whatever its working state
             EXPECT_EQ(celda(c, f, "persona"), "TORRES VEGA MARIA");
         }},
        {"obtener_puestos_recibo_mensual", "CALL ope_puestos_activos()", 0,
         q([=] { return o.obtener_puestos_recibo_mensual(); }), {"id_socio", "numdni", "numruc", "tipo", "id_puesto"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 4); }},
        {"lista_puestos_gen_ocmensual", "CALL ope_lista_genera_ocobro_mensual('202605')", 0,
         q([=] { return o.lista_puestos_gen_ocmensual("202605"); }),
         {"desc_puesto", "persona", "ocobro", "id_socio", "id_puesto", "medluz", "medagua", "alqmesa"},
         [](const zv::Cursor& c) {
             // Stall 00001 already has its order for 202605 and 00003 does not, so the column is
             // seen in both states. The list of stalls still to process in that period, checked
             // further down, must leave 00001 out for the same reason.
             EXPECT_EQ(celda(c, fila(c, "id_puesto", "00001"), "ocobro"), "1");
             EXPECT_EQ(celda(c, fila(c, "id_puesto", "00003"), "ocobro"), "0");
             // The meter flags of this list are N and S, unlike the 0 and 1 of the stall lists
             // above, so a comparison with 1 would fail for every stall here.
             EXPECT_EQ(celda(c, fila(c, "id_puesto", "00004"), "medluz"), "N");
             EXPECT_EQ(celda(c, fila(c, "id_puesto", "00004"), "medagua"), "S");
         }},
        {"lista_puesto_socios_activo_para_proceso", "CALL ope_lista_puesto_socios_activo_para_proceso('202605')", 0,
         q([=] { return o.lista_puesto_socios_activo_para_proceso("202605"); }),
         {"desc_puesto", "responsable", "recmensual", "id_puesto", "id_socio", "socio", "cnxelect", "medluz", "mlfunciona",
          "cnxagua", "medagua", "mafunciona", "mesas"}},
        {"lista_puestos_a_procesar_en_periodo", "CALL ope_lista_puestos_a_procesar('202605')", 0,
         q([=] { return o.lista_puestos_a_procesar_en_periodo("202605"); }), {"id_puesto", "desc_puesto", "id_socio"},
         [](const zv::Cursor& c) { EXPECT_LT(fila(c, "id_puesto", "00001"), 0); }},

        // One stall's entry of a period
        {"registro_medida_luz", "CALL ope_obtener_registro_medida_electricidad('00001','202607')", 0,
         q([=] { return o.registro_medida_luz("00001", "202607"); }), registro_medida,
         [](const zv::Cursor& c) {
             // One row must come back even though 202607 has no reading: the period names and the
             // previous value are filled in, and a null id_medactual is what tells that the entry
             // is still to be made.
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(celda(c, 0, "nomper_anterior"), "JUNIO - 2026");
             // The measure stored for 202606 becomes the previous value of 202607. If it came from
             // that row's own med_anterior it would be 100.
             EXPECT_EQ(c.valor(0, "med_anterior").numero(), 150);
             EXPECT_EQ(celda(c, 0, "nomper_actual"), "JULIO - 2026");
             EXPECT_TRUE(c.valor(0, "id_medactual").es_nulo());
         }},
        {"registro_medida_agua", "CALL ope_obtener_registro_medida_agua('00003','202512')", 0,
         q([=] { return o.registro_medida_agua("00003", "202512"); }), registro_medida,
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 1);
             // The period asked for is earlier than the water reading of 202601 that the record
             // cases wrote for this stall. A later reading must not be offered as the previous
             // one, so both fields are null; a 0 would pass for a real measure.
             EXPECT_TRUE(c.valor(0, "nomper_anterior").es_nulo());
             EXPECT_TRUE(c.valor(0, "med_anterior").es_nulo());
         }},
        {"registro_alquiler_mesas", "CALL ope_registro_alquiler_mesas('00001','202606')", 0,
         q([=] { return o.registro_alquiler_mesas("00001", "202606"); }), {"id_registro", "numdias", "num_mesas"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "numdias").entero(), 10); }},
        {"ope_obtener_alquiler_mesa", "CALL ope_obtener_alquiler_mesa('202606','00001')", 0,
         q([=] { return o.ope_obtener_alquiler_mesa("202606", "00001"); }), {"id_registro", "monto_calculo"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(celda(c, 0, "id_registro"), "M000000002"); }},
        {"lista_registro_alquiler_mesas", "CALL gen_ctr_alquiler_mesas('202607')", 0,
         q([=] { return o.lista_registro_alquiler_mesas("202607"); }),
         {"desc_puesto", "responsable", "nummesas", "numdia", "monto", "id_puesto", "id_registro", "recibo", "desde", "hasta"},
         [](const zv::Cursor& c) {
             const int f = fila(c, "id_puesto", "00003");
             ASSERT_GE(f, 0);
             // A stall that rents tables but has no rental in the period is still listed, with ten
             // zeros as its identifier. That is a third form of "none", beside the ten X and the
             // empty text of the per-stall lists.
             EXPECT_EQ(celda(c, f, "id_registro"), "0000000000");
         }},
        {"obtener_medelect_sin_facturar", "CALL obtener_medelect_sin_facturar('00001','202606')", 0,
         q([=] { return o.obtener_medelect_sin_facturar("00001", "202606"); }), {"id_registro", "monto_facturar"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, 1).numero(), 25); }},
        {"obtener_medagua_sin_facturar", "CALL obtener_medagua_sin_facturar('00002','202606')", 0,
         q([=] { return o.obtener_medagua_sin_facturar("00002", "202606"); }), {"id_registro", "monto_facturar"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},

        // Reading rounds and checks
        {"lista_toma_medida_luz", "CALL ope_lista_tomar_med_consumelect('202607')", 0,
         q([=] { return o.lista_toma_medida_luz("202607"); }),
         {"desc_puesto", "responsable", "id_puesto", "med_anterior", "medida", "id_registro"},
         [](const zv::Cursor& c) { EXPECT_LT(fila(c, "id_puesto", "00004"), 0); }},
        {"lista_toma_medida_agua", "CALL ope_lista_tomar_med_consumagua('202607')", 0,
         q([=] { return o.lista_toma_medida_agua("202607"); }), {"desc_puesto", "responsable", "id_puesto", "med_anterior"}},
        {"lista_registro_medelect", "CALL ope_lista_registro_medelect('202606')", 0,
         q([=] { return o.lista_registro_medelect("202606"); }), {"id_registro", "id_puesto", "desc_puesto", "med_anterior"}},
        {"lista_registro_medagua", "CALL ope_lista_registro_medagua('202606')", 0,
         q([=] { return o.lista_registro_medagua("202606"); }), {"id_registro", "id_puesto", "desc_puesto", "med_anterior"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 3); }},
        {"verificar_medicion_luz_x_periodo", "CALL gen_verificar_medidas_luz_x_periodo('202606')", 0,
         q([=] { return o.verificar_medicion_luz_x_periodo("202606"); }), {"id_puesto", "desc_puesto"},
         [](const zv::Cursor& c) {
             // The procedure lists the stalls whose reading is missing, so 00001, which has
             // L000000002 in 202606, must be absent, and 00003 must be present.
             EXPECT_LT(fila(c, "id_puesto", "00001"), 0);
             EXPECT_GE(fila(c, "id_puesto", "00003"), 0);
         }},
        {"verificacion_medicion_agua_x_periodo", "CALL gen_verificar_medidas_agua_x_periodo('202606')", 0,
         q([=] { return o.verificacion_medicion_agua_x_periodo("202606"); }), {"id_puesto", "desc_puesto"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},

        // A stall's or a person's readings
        {"lista_medidas_anteriores", "CALL ope_lista_medidas_anteriores('00001','202606')", 0,
         q([=] { return o.lista_medidas_anteriores("00001", "202606"); }), {"tipo", "id_registro", "id_periodo"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
        {"ultima_medida_electrica", "CALL ope_ultima_medida_electrica_x_puesto('00001')", 0,
         q([=] { return o.ultima_medida_electrica("00001"); }), {"id_registro", "id_periodo"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(celda(c, 0, "id_registro"), "L000000002"); }},
        {"medida_electrica_x_periodo_persona", "CALL ope_medida_elect_periodo_persona('S0000001','202605','202606')", 0,
         q([=] { return o.medida_electrica_x_periodo_persona("S0000001", "202605", "202606"); }),
         {"id_puesto", "desc_puesto", "id_periodo"}, [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
        {"medida_agua_x_periodo_persona", "CALL ope_medida_agua_periodo_persona('S0000001','202605','202606')", 0,
         q([=] { return o.medida_agua_x_periodo_persona("S0000001", "202605", "202606"); }),
         {"id_puesto", "desc_puesto", "id_periodo"}, [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
        {"consumos_agua_luz_x_puesto", "CALL ope_consumos_agua_luz_x_puesto('00001')", 0,
         q([=] { return o.consumos_agua_luz_x_puesto("00001"); }), {"id_periodo"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},

        // Orders and documents
        {"detalle_recibo_emitido", "CALL ope_detalle_recibo('C000000001')", 0,
         q([=] { return o.detalle_recibo_emitido("C000000001"); }), {"id_concepto", "desc_concepto", "monto", "saldo"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.sumar("monto"), zv::Decimal::desde_texto("107.5")); }},
        {"datos_recibo", "CALL ope_datos_recibo('C000000001')", 0, q([=] { return o.datos_recibo("C000000001"); }),
         {"sernum", "nomape", "desc_concepto", "monto", "saldo", "id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 3); EXPECT_EQ(celda(c, 0, "sernum"), "R001-00000007"); }},
        {"datos_recibo_general", "CALL gen_datos_recibo('C000000001')", 0,
         q([=] { return o.datos_recibo_general("C000000001"); }),
         {"sernum", "id_cabecera", "desc_concepto", "desc_amplia_concepto", "desc_periodo", "saldo", "id_registro",
          "id_concepto"}},
        {"recibos_x_cobrar", "CALL recibos_pendientes_cobro()", 0, q([=] { return o.recibos_x_cobrar(); }),
         {"id_registro", "sernum"}, [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        {"documentos_emitidos", "CALL ope_documentos_emitidos()", 0, q([=] { return o.documentos_emitidos(); }),
         {"desc_documento", "numdoc", "razonsocial", "fecemision", "subtotal", "impuesto", "total", "envio_sunat",
          "resp_sunat", "estado_sunat", "id_documento"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(celda(c, 0, "numdoc"), "B001-00000001"); }},

        // Medidas
        {"plantilla_electricidad", "CALL medidas_plt_registro_medida_luz('202607')", 0,
         q([=] { return m.plantilla_electricidad("202607"); }), plantilla,
         [](const zv::Cursor& c) {
             // The two stalls show both states of the template: 00001 has a reading in the month
             // before and 00003 has none there.
             const int a01 = fila(c, "id_puesto", "00001"), a03 = fila(c, "id_puesto", "00003");
             ASSERT_GE(a01, 0);
             ASSERT_GE(a03, 0);
             // 202607 has no reading yet, so its own identifier is the ten X, while id_reganterior
             // points to the reading of 202606 from which the previous value is taken.
             EXPECT_EQ(celda(c, a01, "id_registro"), "XXXXXXXXXX");
             EXPECT_EQ(celda(c, a01, "id_reganterior"), "L000000002");
             // Stall 00003 does have the reading of 202601 that the record cases wrote, yet the
             // flag must be 0: a reading that old does not count as the previous one for 202607.
             EXPECT_EQ(celda(c, a03, "existe_reg_anterior"), "0");
         }},
        {"plantilla_agua", "CALL medidas_plt_registro_medida_agua('202607')", 0,
         q([=] { return m.plantilla_agua("202607"); }), plantilla},

        // CtrMedida
        {"puestos_habil_medida_electricidad", "CALL gen_puestos_habil_medida_electricidad()", 0,
         q([=] { return ctr.puestos_habil_medida_electricidad(); }), habil,
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
        {"puestos_habil_medida_agua", "CALL gen_puestos_habil_medida_agua()", 0,
         q([=] { return ctr.puestos_habil_medida_agua(); }), habil, [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 3); }},
        {"puestos_habil_aquiler_mesa", "CALL gen_puestos_habil_aquiler_mesa()", 0,
         q([=] { return ctr.puestos_habil_aquiler_mesa(); }), habil, [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
        {"medida_consumo_electrico", "CALL gen_registro_medidas_x_puesto('00001')", 0,
         q([=] { return ctr.medida_consumo_electrico("00001"); }), historial,
         [](const zv::Cursor& c) { EXPECT_EQ(celda(c, fila(c, "id_periodo", "202607"), "id_registro"), "0000000000"); }},
        {"medida_consumo_agua", "CALL gen_registro_amedidas_x_puesto('00001')", 0,
         q([=] { return ctr.medida_consumo_agua("00001"); }), historial},
    };
}

// Runs the whole table in one test, because later cases read rows that earlier ones wrote. The
// ASSERTs end the run at the first case whose answer cannot be examined; the EXPECTs let the
// remaining cases go on.
TEST_F(OperacionesBD, CadaMetodoLlamaASuProcedimientoYDevuelveSuForma) {
    zv::ctx().lproduccion = false;  // the gateway captures the text of each call
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.metodo);
        // Empties the messages left by the case before, so that a box found after the call belongs
        // to this method.
        msg().limpiar();
        const Resultado r = c.correr();
        // A method can return something and still have shown the user an error, so no message box
        // may appear. The texts are printed to give the server's reason when one does.
        EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
        // Takes the procedure's name out of the expected call: "CALL
        // ope_datos_recibo('C000000001')" is cut at the parenthesis and loses "CALL ", leaving
        // ope_datos_recibo. A record write gives the bare name, which has neither and passes
        // through unchanged.
        const QString proc = QString::fromUtf8(c.llamada).section(u'(', 0, 0).remove(QStringLiteral("CALL ")).trimmed();
        const std::optional<QString> capturada = gestor_bd::comando_capturado(proc);
        ASSERT_TRUE(capturada.has_value());
        if (c.valores_registro > 0) {
            // For a write, just the number of values is compared, since most of them are defaults
            // the case does not spell out. A field added to or dropped from the procedure's call
            // changes the count.
            EXPECT_EQ(zv::prueba::contar_valores(*capturada), c.valores_registro);
            // Checked before std::get, which throws if the variant holds the other type. The
            // continue below is needed because a write has no cursor to look at.
            ASSERT_TRUE(std::holds_alternative<int>(r));
            EXPECT_GT(std::get<int>(r), 0);
            continue;
        }
        // The whole text is compared, so swapped arguments show. This matters most where the order
        // differs between procedures: ope_registro_alquiler_mesas takes the stall first and
        // ope_obtener_alquiler_mesa takes the period first.
        EXPECT_EQ(*capturada, QString::fromUtf8(c.llamada));
        // A reference into r, so r must stay alive until the checks are done. An empty optional
        // means the call failed, which differs from a cursor with no rows.
        const auto& cur = std::get<std::optional<zv::Cursor>>(r);
        ASSERT_TRUE(cur.has_value());
        EXPECT_EQ(zv::prueba::primeras_columnas(*cur, static_cast<int>(c.columnas.size())), c.columnas);
        // Cases that check no more than the call and its columns leave revisar null, and calling
        // an empty std::function would throw.
        if (c.revisar) c.revisar(*cur);
    }
}

// The two per-stall lists send the workstation's current period, whatever period is worked on.
TEST_F(OperacionesBD, LasListasPorPuestoEnvianElPeriodoDelRelojDeLaEstacion) {
    zv::ctx().lproduccion = false;
    // Sets the clock to a month far from the 202607 seen in the other cases, so a period that was
    // fixed or taken from the data could not give 202501 by chance.
    reloj_en(2025, 1);
    const Operaciones o;
    // Both methods take the stall alone, so the period in the captured text must have been added
    // by them. The ASSERTs make sure each call went through before its text is compared.
    ASSERT_TRUE(o.reg_medidas_serv_x_puesto("00001"));
    ASSERT_TRUE(o.medidas_x_puesto("00001"));
    EXPECT_EQ(gestor_bd::comando_capturado("ope_reg_medidas_serv_x_puesto"),
              QStringLiteral("CALL ope_reg_medidas_serv_x_puesto('00001','202501')"));
    EXPECT_EQ(gestor_bd::comando_capturado("ope_medidas_x_puesto"),
              QStringLiteral("CALL ope_medidas_x_puesto('00001','202501')"));
    // The month is padded to two digits and the day plays no part: the 31st of January 2025 gives
    // 202501. The padding keeps periods in date order when they are compared as text.
    EXPECT_EQ(Operaciones::periodo_de(QDate(2025, 1, 31)), "202501");
}

// The electricity reading of 202605 is named by an order line, the water reading of 202606 names
// an order line, the rental of 202605 is named by a line; every list with a billed mark shows
// them billed, and their unbilled neighbours unbilled.
TEST_F(OperacionesBD, LosDosEnlacesMarcanFacturadoEnCadaLista) {
    const Operaciones o;
    const CtrMedida ctr;
    // One expected mark: which list to read, how to find the row, and which column tells whether
    // it is billed. leer is run inside the loop, so a failed read is reported under the name of
    // its own case.
    struct Marca {
        const char* lista;
        std::function<std::optional<zv::Cursor>()> leer;
        // Null for the procedures that answer with a single row for a stall and period; the loop
        // then takes row 0.
        const char* col_fila;  // the column that finds the row
        const char* valor_fila;
        const char* col_marca;
        bool facturado;
    };
    // The lists show the mark in two ways. The recemitido columns carry the order's number, so
    // anything that is not blank means billed, while the others carry a flag that must be exactly
    // 1.
    auto blanco = [](const zv::Valor& v) { return v.texto().trimmed().isEmpty(); };
    auto uno = [](const zv::Valor& v) { return v.texto().trimmed() == QLatin1String("1"); };
    // For stall 00001 electricity is billed in 202605 and not in 202606, and water the other way
    // round. A list that mixed up the services or the periods would fail one of the pair. The
    // calls can capture by reference here because they run while o and ctr are still in scope.
    const std::vector<Marca> marcas = {
        {"reg_medidas_serv luz 202605", [&] { return o.reg_medidas_serv_x_puesto("00001"); }, "id_periodo", "202605",
         "recemitido_elc", true},
        {"reg_medidas_serv luz 202606", [&] { return o.reg_medidas_serv_x_puesto("00001"); }, "id_periodo", "202606",
         "recemitido_elc", false},
        {"reg_medidas_serv agua 202606", [&] { return o.reg_medidas_serv_x_puesto("00001"); }, "id_periodo", "202606",
         "recemitido_agua", true},
        {"reg_medidas_serv agua 202605", [&] { return o.reg_medidas_serv_x_puesto("00001"); }, "id_periodo", "202605",
         "recemitido_agua", false},
        {"reg_medidas_serv mesas 202605", [&] { return o.reg_medidas_serv_x_puesto("00001"); }, "id_periodo", "202605",
         "recemitido_alq", true},
        {"reg_medidas_serv mesas 202606", [&] { return o.reg_medidas_serv_x_puesto("00001"); }, "id_periodo", "202606",
         "recemitido_alq", false},
        {"medidas_x_puesto luz 202605", [&] { return o.medidas_x_puesto("00001"); }, "id_periodo", "202605", "rme_emitido", true},
        {"medidas_x_puesto luz 202606", [&] { return o.medidas_x_puesto("00001"); }, "id_periodo", "202606", "rme_emitido", false},
        {"medidas_x_puesto agua 202606", [&] { return o.medidas_x_puesto("00001"); }, "id_periodo", "202606", "rma_emitido", true},
        {"medidas_x_puesto agua 202605", [&] { return o.medidas_x_puesto("00001"); }, "id_periodo", "202605", "rma_emitido", false},
        {"medidas_x_puesto mesas 202605", [&] { return o.medidas_x_puesto("00001"); }, "id_periodo", "202605", "ram_emitido", true},
        {"medidas_x_puesto mesas 202606", [&] { return o.medidas_x_puesto("00001"); }, "id_periodo", "202606", "ram_emitido", false},
        {"registro_medida_luz 202605", [&] { return o.registro_medida_luz("00001", "202605"); }, nullptr, nullptr, "facturado", true},
        {"registro_medida_luz 202606", [&] { return o.registro_medida_luz("00001", "202606"); }, nullptr, nullptr, "facturado", false},
        {"registro_medida_agua 202606", [&] { return o.registro_medida_agua("00001", "202606"); }, nullptr, nullptr, "facturado", true},
        {"registro_medida_agua 202605", [&] { return o.registro_medida_agua("00001", "202605"); }, nullptr, nullptr, "facturado", false},
        {"lista_registro_medelect 202605", [&] { return o.lista_registro_medelect("202605"); }, "id_registro", "L000000001",
         "facturado", true},
        {"lista_registro_medagua 202606", [&] { return o.lista_registro_medagua("202606"); }, "id_registro", "W000000002",
         "facturado", true},
        {"lista_registro_medagua 202606 otro", [&] { return o.lista_registro_medagua("202606"); }, "id_registro", "W000000003",
         "facturado", false},
        {"gen_ctr_alquiler_mesas 202605", [&] { return o.lista_registro_alquiler_mesas("202605"); }, "id_puesto", "00001",
         "recibo", true},
        {"gen_ctr_alquiler_mesas 202606", [&] { return o.lista_registro_alquiler_mesas("202606"); }, "id_puesto", "00001",
         "recibo", false},
        {"medida_consumo_electrico 202605", [&] { return ctr.medida_consumo_electrico("00001"); }, "id_periodo", "202605",
         "recibo", true},
        {"medida_consumo_electrico 202606", [&] { return ctr.medida_consumo_electrico("00001"); }, "id_periodo", "202606",
         "recibo", false},
        {"medida_consumo_agua 202606", [&] { return ctr.medida_consumo_agua("00001"); }, "id_periodo", "202606", "recibo", true},
        {"medida_consumo_agua 202605", [&] { return ctr.medida_consumo_agua("00001"); }, "id_periodo", "202605", "recibo", false},
    };
    for (const Marca& m : marcas) {
        SCOPED_TRACE(m.lista);
        const auto c = m.leer();
        ASSERT_TRUE(c.has_value());
        // fila gives a negative number when the row is missing, and row 0 is assumed when there is
        // no column to search by. The two ASSERTs below cover both: the first a row not found, the
        // second an answer with no rows at all.
        const int f = m.col_fila ? fila(*c, m.col_fila, m.valor_fila) : 0;
        ASSERT_GE(f, 0);
        ASSERT_LT(f, c->num_filas());
        // v refers to a cell inside the cursor, so c has to outlive it; reading the cell from a
        // temporary cursor would leave it dangling.
        const zv::Valor& v = c->valor(f, QString::fromLatin1(m.col_marca));
        // The column's name decides how its value is read. For recemitido_elc, "R001-00000007" is
        // not blank and so means billed; for rme_emitido or recibo, any text but 1 means unbilled.
        const bool marcado = QString::fromLatin1(m.col_marca).startsWith(QLatin1String("recemitido")) ? !blanco(v) : uno(v);
        EXPECT_EQ(marcado, m.facturado) << qPrintable(v.texto());
    }
    // The lists of what is still to bill leave the billed readings and rental out.
    EXPECT_TRUE(o.obtener_medelect_sin_facturar("00001", "202605")->vacio());
    EXPECT_TRUE(o.obtener_medagua_sin_facturar("00001", "202606")->vacio());
    EXPECT_TRUE(o.ope_obtener_alquiler_mesa("202605", "00001")->vacio());
    // The counterpart of the empty answers above: the water reading of 202605 is unbilled and must
    // still be offered. A procedure that returned nothing for every stall and period would pass
    // the other three checks but not this one.
    EXPECT_EQ(o.obtener_medagua_sin_facturar("00001", "202605")->num_filas(), 1);
    // The order that billed the electricity reading, as users read it.
    const auto r = o.reg_medidas_serv_x_puesto("00001");
    // The marks table accepts any text that is not blank in this column. Here the text itself is
    // checked: the series and number of the order, and not the internal identifier of the order or
    // of its line.
    EXPECT_EQ(celda(*r, fila(*r, "id_periodo", "202605"), "recemitido_elc"), "R001-00000007");
}

}  // namespace
