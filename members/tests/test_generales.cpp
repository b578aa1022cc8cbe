// Every method of the general-registers data service against the test database: the procedure
// it calls with its values, and the shape of its answer (the columns in order, a positive result
// for a write, false after a server failure with the gateway's one message).
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <variant>

#include "members/generales.h"
#include "members_prueba.h"
#include "prueba_servicios.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

namespace {

using datos::Generales;
using zv::Valor;

// A record object of a table, built from the server's structure, with some properties set.
zv::Registro registro(const QString& tabla, const std::vector<std::pair<QString, Valor>>& valores) {
    // The table name decides which fields the record has. A field that is not set by the caller
    // keeps the value the structure gave it and is still part of the record, which is why a write
    // case can name six values and expect eighteen in the call.
    entidades::aaaentidadesaaa r(tabla);
    for (const auto& [k, v] : valores) r.set(k, v);
    return r;
}

// One row of the table that drives the main test: a call to make, the command it should produce
// and the checks on its answer. Which checks apply follows from valores_registro and from the kind
// of value that correr returns, so a case does not state its kind separately.
struct Caso {
    // Used only as the label of a failure, so a method that appears twice can carry a note in
    // brackets to tell its cases apart.
    const char* metodo;
    // The captured call: the procedure and its values in order. For a record write only the
    // procedure and the number of values are checked.
    const char* llamada;
    // Zero sends the case to the comparison of the whole call text. A positive number compares
    // just the count of values, so the case does not have to spell out the fields that registro
    // filled in by itself.
    int valores_registro;  // > 0: a record write with that many values
    // The three alternatives are a result set, the number a write answers with, and a decimal
    // scalar. An empty optional stands for a failed call in the first and the last, a zero for a
    // failed write.
    std::function<std::variant<std::optional<zv::Cursor>, int, std::optional<zv::Decimal>>(const Generales&)> correr;
    // Compared as a prefix: the result may have more columns after these, but these must come
    // first and in this order. For writes and scalars the list is empty and is not looked at.
    QStringList columnas;  // leading result columns, in order (queries)
    // Optional further checks on the rows. It runs only after the result is known to exist and its
    // leading columns have been compared.
    std::function<void(const zv::Cursor&)> revisar = nullptr;
};

// Adds nothing to the base; it gives the tests below a suite name of their own.
class GeneralesBD : public members::prueba::BaseMiembros {};



// The row whose column holds the value, or a negative number when there is none. The cases use it
// both ways: at least 0 to show that a row is listed, below 0 to show that it is left out.
int fila_de(const zv::Cursor& c, const QString& col, const QString& v) { return c.localizar(col, Valor(v)); }

// Builds the list of calls without making any: each case holds a function that the test runs later
// with its own service object. Expected texts and values assume the seeded test data and the rows
// that earlier cases leave behind.
std::vector<Caso> casos() {
    // The two dates are captured by value in the cases that need them, because those functions run
    // after this one has returned. In the expected calls they appear as '2026/07/01' and
    // '2026/07/31'.
    const QDate d0(2026, 7, 1), d1(2026, 7, 31);
    using R = std::variant<std::optional<zv::Cursor>, int, std::optional<zv::Decimal>>;
    // Gives every case the same return type: the inner function may return a cursor, an int or a
    // decimal, and the conversion to R records which one it was. The inner function is copied into
    // the wrapper, since the wrapper outlives this call.
    auto q = [](auto f) { return [f](const Generales& g) -> R { return f(g); }; };
    // The order of the cases matters. A typical group inserts a row with a key ending in 50,
    // modifies it, and then lists or reads it expecting the modified values. Moving a read above
    // its write, or running a modification without its insert, changes what the case sees.
    return {
        // Persons
        {"persona_insertar", "genpersonas_Insertar", 18, q([](const Generales& g) {
             // Six fields are given and eighteen values expected, so the unset ones travel too.
             // The surname has an apostrophe, which must reach the table intact: the listing
             // further down reads D'ANGELO back. This person is also the member whom the
             // liquidation cases use.
             return g.persona_insertar(registro("gen_personas", {{"id_persona", "S0000050"}, {"numdni", "40404040"},
                                                                 {"apepat", "D'ANGELO"}, {"nombres", "LUIS"},
                                                                 {"socio", 1}, {"id_estado", "00"}}));
         }), {}},
        {"persona_modificar", "genpersonas_Modificar", 18, q([](const Generales& g) {
             // Takes the whole record again and not just the changes, so the fields that stay the
             // same are repeated next to the new names and state.
             return g.persona_modificar(registro("gen_personas", {{"id_persona", "S0000050"}, {"numdni", "40404040"},
                                                                  {"apepat", "D'ANGELO"}, {"nombres", "LUIS ALBERTO"},
                                                                  {"socio", 1}, {"id_estado", "01"}}));
         }), {}},
        {"persona_listado", "CALL genpersonas_Listado()", 0, q([](const Generales& g) { return g.persona_listado(); }),
         {"id_persona", "numdni", "numruc", "apepat", "apemat", "nombres"},
         [](const zv::Cursor& c) {
             // Looks for the person inserted above, whose position in the list is not fixed. The
             // index is checked before it is used, and the name must be the one from the
             // modification, LUIS ALBERTO, not the inserted LUIS.
             const int i = fila_de(c, "id_persona", "S0000050");
             ASSERT_GE(i, 0);
             EXPECT_EQ(c.valor(i, "nombres").texto(), "LUIS ALBERTO");
             EXPECT_EQ(c.valor(i, "apepat").texto(), "D'ANGELO");
         }},
        {"persona_obtener_x_id", "CALL genpersonas_ObtenerxId('S0000001')", 0,
         q([](const Generales& g) { return g.persona_obtener_x_id("S0000001"); }), {"id_persona", "numdni", "numruc"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        {"persona_obtener_x_id (sin fila)", "CALL genpersonas_ObtenerxId('S9999999')", 0,
         q([](const Generales& g) { return g.persona_obtener_x_id("S9999999"); }), {"id_persona"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"persona_obterner_x_dni", "CALL genpersonas_obtener_x_dni('12345678')", 0,
         q([](const Generales& g) { return g.persona_obterner_x_dni("12345678"); }), {"id_persona", "numdni"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, 0).texto(), "S0000001"); }},
        {"personas_obtener_x_ruc", "CALL personas_obtener_x_ruc('10123456781')", 0,
         q([](const Generales& g) { return g.personas_obtener_x_ruc("10123456781"); }),
         {"id_persona", "numdni", "razsocial"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, 2).texto(), "PEREZ O'NEIL ANA"); }},
        {"obtener_dni_comprobante", "CALL gen_obtener_dni_comprobante('87654321')", 0,
         q([](const Generales& g) { return g.obtener_dni_comprobante("87654321"); }),
         {"id_persona", "numruc", "razsocial"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_TRUE(c.valor(0, 1).es_nulo()); }},
        {"obtener_ruc_comprobante", "CALL gen_obtener_ruc_comprobante('10123456781')", 0,
         q([](const Generales& g) { return g.obtener_ruc_comprobante("10123456781"); }),
         {"id_persona", "numdni", "razsocial"}},
        {"buscar_persona_x_tipo_numero D", "CALL gen_buscar_persona_x_tipo_numero('D','12345678')", 0,
         q([](const Generales& g) { return g.buscar_persona_x_tipo_numero("D", "12345678"); }),
         {"id_persona", "numdni", "numruc", "razsocial"}, [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        {"buscar_persona_x_tipo_numero D sin persona", "CALL gen_buscar_persona_x_tipo_numero('D','00000000')", 0,
         q([](const Generales& g) { return g.buscar_persona_x_tipo_numero("D", "00000000"); }), {"id_persona"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"listado_personas_para_buscar", "CALL gen_lis_pers_x_buscar()", 0,
         q([](const Generales& g) { return g.listado_personas_para_buscar(); }),
         {"apenom", "id_persona", "socio", "tdeuda"}},
        {"lista_socios_activos", "CALL gen_lista_socios_activos()", 0,
         q([](const Generales& g) { return g.lista_socios_activos(); }), {"apenom", "id_persona"},
         [](const zv::Cursor& c) { EXPECT_LT(fila_de(c, "id_persona", "87654321"), 0); }},
        {"lista_inquilinos_activos", "CALL gen_lista_inquilinos_activos()", 0,
         q([](const Generales& g) { return g.lista_inquilinos_activos(); }), {"apenom", "id_persona"},
         [](const zv::Cursor& c) { EXPECT_GE(fila_de(c, "id_persona", "87654321"), 0); }},

        // Reasons
        {"motalbj_insertar", "genmotaltasbajas_Insertar", 6, q([](const Generales& g) {
             // req_recb is left unset here and becomes 1 in the next case, so the listing can tell
             // a modified row from one that was merely inserted.
             return g.motalbj_insertar(registro("gen_motaltasbajas", {{"id_motivo", "050"}, {"desc_larga", "FALLECIMIENTO"},
                                                                      {"desc_corta", "FALLEC."}, {"estafecta", "B"},
                                                                      {"estado", 1}}));
         }), {}},
        {"motalbj_modificar", "genmotaltasbajas_Modificar", 6, q([](const Generales& g) {
             // The listing that follows finds reason 050 and expects req_recb to be 1, a value
             // that comes only from this call.
             return g.motalbj_modificar(registro("gen_motaltasbajas", {{"id_motivo", "050"}, {"desc_larga", "FALLECIMIENTO"},
                                                                       {"desc_corta", "FALLEC."}, {"estafecta", "B"},
                                                                       {"req_recb", 1}, {"estado", 1}}));
         }), {}},
        {"motalbj_listado", "CALL genmotaltasbajas_Listado()", 0, q([](const Generales& g) { return g.motalbj_listado(); }),
         {"id_motivo", "desc_larga", "desc_corta", "estafecta", "req_recb", "estado"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_motivo", "050"), "req_recb").entero(), 1); }},
        {"motalbj_obtener_x_id", "CALL genmotaltasbajas_ObtenerxId('001')", 0,
         q([](const Generales& g) { return g.motalbj_obtener_x_id("001"); }), {"id_motivo", "desc_larga"}},

        // Contributions
        {"aportaciones_x_socio", "CALL gen_aportaciones_x_socio('S0000001')", 0,
         q([](const Generales& g) { return g.aportaciones_x_socio("S0000001"); }),
         {"id_registro", "recibo", "fecemision", "id_periodo", "monto", "saldo"}},
        {"obtener_aportaciones_acumuladas", "CALL gen_obtener_saldo_acumulado_aporta('S0000001')", 0,
         q([](const Generales& g) { return g.obtener_aportaciones_acumuladas("S0000001"); }), {}},

        // Liquidation
        {"liqidasocio_insertar", "genliquidasocio_Insertar", 7, q([](const Generales& g) {
             // The member is S0000050, inserted by the first case, and the whole 150 is still the
             // balance. Five fields are given, while the call carries seven values.
             return g.liqidasocio_insertar(registro("gen_liquida_socio", {{"id_socio", "S0000050"},
                                                                          {"id_liquidacion", "0000000009"},
                                                                          {"fec_liquidacion", QDate(2026, 7, 27)},
                                                                          {"monto_liquida", 150}, {"saldo_liquida", 150}}));
         }), {}},
        {"liquidasocio_modificar", "genliquidasocio_Modificar", 7, q([](const Generales& g) {
             // Lowers the balance from 150 to 100 and keeps the amount. A later case expects this
             // member in the list of liquidaciones_adeuda, so a modification that brought the
             // balance to 0 could change that result.
             return g.liquidasocio_modificar(registro("gen_liquida_socio", {{"id_socio", "S0000050"},
                                                                            {"id_liquidacion", "0000000009"},
                                                                            {"fec_liquidacion", QDate(2026, 7, 27)},
                                                                            {"monto_liquida", 150}, {"saldo_liquida", 100}}));
         }), {}},
        {"liqidasocio_obtener_x_id", "CALL genliquidasocio_ObtenerxId('S0000050')", 0,
         q([](const Generales& g) { return g.liqidasocio_obtener_x_id("S0000050"); }),
         {"id_socio", "monto_acumulado", "id_asignacion", "id_liquidacion", "fec_liquidacion", "monto_liquida",
          "saldo_liquida"}},
        {"liqidasocio_listado", "CALL genliquidasocio_Listado()", 0,
         q([](const Generales& g) { return g.liqidasocio_listado(); }), {"id_socio"}},
        {"deudas_socio_liquida", "CALL gen_deudas_socio_liquida('S0000001')", 0,
         q([](const Generales& g) { return g.deudas_socio_liquida("S0000001"); }),
         {"puesto", "recibo", "fecemision", "id_periodo", "monto", "saldo", "id_registro"}},
        {"liquida_montos_devolver", "CALL gen_liq_devolver_montos('S0000001')", 0,
         q([](const Generales& g) { return g.liquida_montos_devolver("S0000001"); }), {"desc_concepto", "monto"}},
        {"liquidaciones_adeuda", "CALL gen_liquidaciones_adeuda()", 0,
         q([](const Generales& g) { return g.liquidaciones_adeuda(); }),
         {"id_liquidacion", "fec_liquidacion", "apenom", "monto_liquida", "saldo_liquida", "id_socio"},
         [](const zv::Cursor& c) { EXPECT_GE(fila_de(c, "id_socio", "S0000050"), 0); }},

        // Stalls
        {"puesto_insertar", "genpuestos_Insertar", 21, q([](const Generales& g) {
             // Stall 00050 starts with estado 1. It is used again by the available-stalls case and
             // by the member-stall link, so its id has to stay the same in all of these places.
             return g.puesto_insertar(registro("gen_puestos", {{"id_puesto", "00050"}, {"codinterno", "Z-50"},
                                                               {"nummet2", 12}, {"numpuesto", 1}, {"tgrasa", "N"},
                                                               {"estado", 1}}));
         }), {}},
        {"puesto_modificar", "genpuestos_Modificar", 21, q([](const Generales& g) {
             // Besides the area, from 12 to 14, this sets estado to 0. The list of available
             // stalls depends on it: 00050 has no holder at that point and is left out only for
             // being inactive.
             return g.puesto_modificar(registro("gen_puestos", {{"id_puesto", "00050"}, {"codinterno", "Z-50"},
                                                                {"nummet2", 14}, {"numpuesto", 1}, {"tgrasa", "N"},
                                                                {"estado", 0}}));
         }), {}},
        {"puesto_dato_insertar", "gen_puesto_dato_insertar", 19, q([](const Generales& g) {
             // A second way to write a stall, with 19 values instead of 21, and without an estado
             // in the record given here. It uses stall 00051 so that it does not meet the row of
             // the two cases above.
             return g.puesto_dato_insertar(registro("gen_puestos", {{"id_puesto", "00051"}, {"codinterno", "Z-51"},
                                                                    {"nummet2", 12}, {"numpuesto", 1}, {"tgrasa", "N"},
                                                                    {"numambientes", 2}}));
         }), {}},
        {"puesto_dato_modificar", "gen_puesto_dato_modificar", 19, q([](const Generales& g) {
             // Changes the area from 12 to 13 and the rooms from 2 to 3. No later case reads stall
             // 00051 by its id, so these two are judged by the call and by the positive answer
             // alone.
             return g.puesto_dato_modificar(registro("gen_puestos", {{"id_puesto", "00051"}, {"codinterno", "Z-51"},
                                                                     {"nummet2", 13}, {"numpuesto", 1}, {"tgrasa", "N"},
                                                                     {"numambientes", 3}}));
         }), {}},
        {"puesto_listado", "CALL genpuestos_Listado()", 0, q([](const Generales& g) { return g.puesto_listado(); }),
         {"id_puesto", "codinterno", "categoria", "nummet2", "numambientes", "cnxelect", "cnxagua", "alqmesa", "cnxcable"}},
        {"puesto_obtener_x_id", "CALL genpuestos_ObtenerxId('00001')", 0,
         q([](const Generales& g) { return g.puesto_obtener_x_id("00001"); }), {"id_puesto", "codinterno", "id_categoria"}},
        {"puestos_disponible", "CALL gen_puestos_disponible()", 0,
         q([](const Generales& g) { return g.puestos_disponible(); }), {"id_puesto", "descripcion", "codinterno"},
         [](const zv::Cursor& c) {
             // Free and active only: 00001 is held, 00003 and 00050 are inactive.
             EXPECT_GE(fila_de(c, "id_puesto", "00002"), 0);
             // Absence is shown by a negative index. The check for 00002 just above keeps these
             // from passing on an empty list, where every stall would be missing.
             EXPECT_LT(fila_de(c, "id_puesto", "00001"), 0);
             EXPECT_LT(fila_de(c, "id_puesto", "00003"), 0);
             // Rests on the puesto_modificar case having run before: inserted with estado 1, this
             // stall would otherwise count as active.
             EXPECT_LT(fila_de(c, "id_puesto", "00050"), 0);
         }},
        {"datos_todos_puesto", "CALL gen_datos_puestos('00001')", 0,
         q([](const Generales& g) { return g.datos_todos_puesto("00001"); }),
         {"desc_categoria", "nummet2", "numambientes", "desc_cnxelect", "tipo_medluz", "func_medluz", "tipo_medagua",
          "func_medagua", "desc_tipopuerta", "estado_piso", "estado_pared", "desc_cnxagua"}},
        {"datos_puesto", "CALL gen_puesto_datos('00001')", 0, q([](const Generales& g) { return g.datos_puesto("00001"); }),
         {"id_puesto", "codinterno"},
         [](const zv::Cursor& c) {
             // The list of leading columns covers two names, so the far end is checked here. The
             // count comes first and stops the check when it is wrong, because indexes 21 and 22
             // are the last two columns only in a result of exactly 23.
             ASSERT_EQ(c.num_columnas(), 23);
             EXPECT_EQ(c.columna(21).nombre, "responsable");
             EXPECT_EQ(c.columna(22).nombre, "esta_asigna");
         }},
        {"historial_puesto", "CALL gen_historial_puesto('00001')", 0,
         q([](const Generales& g) { return g.historial_puesto("00001"); }),
         {"responsable", "tipo", "fec_asigna", "fec_baja", "desc_estado", "id_registro", "estado"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "fec_baja").fecha(), zv::fecha_vacia()); }},
        {"padron_puestos", "CALL gen_padron_puestos()", 0, q([](const Generales& g) { return g.padron_puestos(); }),
         {"id_puesto", "codinterno", "descripcion", "numpuesto", "conex_luz", "origen_medluz", "ml_funciona", "conex_agua",
          "origen_medagua", "ma_funciona", "cnxcable", "afec_tgrasa", "tarif_tgrasa", "forma_asignacion", "desde",
          "persona_asiganda"}},
        {"listado_puestos_trampa_agua", "CALL gen_listado_puestos_trampa_agua()", 0,
         q([](const Generales& g) { return g.listado_puestos_trampa_agua(); }),
         {"id_puesto", "apenom", "descripcion", "desc_tarifa", "id_persona", "numdni", "numruc", "tgrasa"}},
        {"medida_servicios_x_puesto", "CALL gen_medida_servicios_x_puesto('00001','202607')", 0,
         q([](const Generales& g) { return g.medida_servicios_x_puesto("00001"); }), {"servicio", "id_registro"}},
        {"puestos_activos_x_persona", "CALL puestos_activos_x_persona('S0000001')", 0,
         q([](const Generales& g) { return g.puestos_activos_x_persona("S0000001"); }), {"id_registro", "tipo", "id_puesto"}},

        // Catalogues
        {"catpuesto_insertar", "gencategoriapuestos_Insertar", 3, q([](const Generales& g) {
             // All three values of the row are given, so the count of 3 matches the fields written
             // here one by one.
             return g.catpuesto_insertar(registro("gen_categoria_puestos", {{"id_categoria", "050"},
                                                                            {"descripcion", "FLORES"}, {"estado", 1}}));
         }), {}},
        {"catpuesto_modificar", "gencategoriapuestos_Modificar", 3, q([](const Generales& g) {
             // The description grows from FLORES to FLORES Y PLANTAS, and the listing reads it
             // back by position: column 1 is descripcion, as the expected column order of that
             // case states.
             return g.catpuesto_modificar(registro("gen_categoria_puestos", {{"id_categoria", "050"},
                                                                             {"descripcion", "FLORES Y PLANTAS"},
                                                                             {"estado", 1}}));
         }), {}},
        {"catpuesto_listado", "CALL gencategoriapuestos_Listado()", 0,
         q([](const Generales& g) { return g.catpuesto_listado(); }), {"id_categoria", "descripcion", "estado"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_categoria", "050"), 1).texto(), "FLORES Y PLANTAS"); }},
        {"catpuesto_obtener_x_id", "CALL gencategoriapuestos_ObtenerxId('001')", 0,
         q([](const Generales& g) { return g.catpuesto_obtener_x_id("001"); }), {"id_categoria", "descripcion", "estado"}},
        {"estpiso_insertar", "genestpiso_Insertar", 3, q([](const Generales& g) {
             // Inserted as active, to be switched off by the next case.
             return g.estpiso_insertar(registro("gen_estpiso", {{"id_estado", "50"}, {"descripcion", "LOSETA"}, {"estado", 1}}));
         }), {}},
        {"estpiso_modificar", "genestpiso_Modificar", 3, q([](const Generales& g) {
             // Only estado changes, from 1 to 0. The read by id two cases later expects the 0,
             // which shows that a zero is written and not taken for a value that was left out.
             return g.estpiso_modificar(registro("gen_estpiso", {{"id_estado", "50"}, {"descripcion", "LOSETA"}, {"estado", 0}}));
         }), {}},
        {"estpiso_listado", "CALL genestpiso_Listado()", 0, q([](const Generales& g) { return g.estpiso_listado(); }),
         {"id_estado", "descripcion", "estado"}},
        {"estpiso_obtener_x_id", "CALL genestpiso_ObtenerxId('50')", 0,
         q([](const Generales& g) { return g.estpiso_obtener_x_id("50"); }), {"id_estado", "descripcion", "estado"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(0, "estado").entero(), 0); }},
        {"estpared_insertar", "genestparedes_Insertar", 3, q([](const Generales& g) {
             // The same three-field shape as the floor states, in another table, so the id 50 can
             // be used in both.
             return g.estpared_insertar(registro("gen_estparedes", {{"id_estado", "50"}, {"descripcion", "TARRAJEADA"}, {"estado", 1}}));
         }), {}},
        {"estpared_modificar", "genestparedes_Modificar", 3, q([](const Generales& g) {
             // Sends exactly the values that were inserted. The answer must be positive all the
             // same, so a write counts as done even when it leaves the row as it was; an answer
             // based on changed rows alone would fail here.
             return g.estpared_modificar(registro("gen_estparedes", {{"id_estado", "50"}, {"descripcion", "TARRAJEADA"}, {"estado", 1}}));
         }), {}},
        {"estpared_listado", "CALL genestparedes_Listado()", 0, q([](const Generales& g) { return g.estpared_listado(); }),
         {"id_estado", "descripcion", "estado"}},
        {"estpared_obtener_x_id", "CALL genestparedes_ObtenerxId('50')", 0,
         q([](const Generales& g) { return g.estpared_obtener_x_id("50"); }), {"id_estado", "descripcion", "estado"}},

        // Series
        {"serie_insertar", "genseriesrecibos_Insertar", 5, q([](const Generales& g) {
             // Type E is what the listing turns into the text EGRESO in desc_tipo, a column that
             // the record itself does not set.
             return g.serie_insertar(registro("gen_series_recibos", {{"id_serie", "S50"}, {"serie", "E050"},
                                                                     {"correlativo", 10}, {"tipo", "E"}, {"estado", 1}}));
         }), {}},
        {"serie_modificar", "genseriesrecibos_Modificar", 5, q([](const Generales& g) {
             // The series goes from E050 to E051 under the same id S50, and the read by id expects
             // E051. The correlative is repeated unchanged at 10 because the whole record is sent.
             return g.serie_modificar(registro("gen_series_recibos", {{"id_serie", "S50"}, {"serie", "E051"},
                                                                      {"correlativo", 10}, {"tipo", "E"}, {"estado", 1}}));
         }), {}},
        {"serie_listado", "CALL genseriesrecibos_Listado()", 0, q([](const Generales& g) { return g.serie_listado(); }),
         {"id_serie", "serie", "correlativo", "tipo", "estado", "desc_tipo"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_serie", "S50"), "desc_tipo").texto(), "EGRESO"); }},
        {"serie_obtener_x_id", "CALL genseriesrecibos_ObtenerxId('S50')", 0,
         q([](const Generales& g) { return g.serie_obtener_x_id("S50"); }), {"id_serie", "serie"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(0, "serie").texto(), "E051"); }},

        // Member-stall links
        {"sociopuesto_insertar", "gensociopuesto_Insertar", 11, q([](const Generales& g) {
             // Links person 87654321 to stall 00050 with type A. fec_baja is not given, as the
             // link is open; the next case closes it. The stall exists by now because the stall
             // cases run earlier.
             return g.sociopuesto_insertar(registro("gen_socio_puesto", {{"id_registro", "0000000050"},
                                                                         {"fec_asigna", QDate(2026, 7, 27)}, {"tipo", "A"},
                                                                         {"id_socio", "87654321"}, {"id_puesto", "00050"},
                                                                         {"estado", 1}}));
         }), {}},
        {"sociopuesto_modificar", "gensociopuesto_Modificar", 11, q([](const Generales& g) {
             // Closes the link with an end date and estado 0 in the same write. The read by id
             // expects 28 July 2026, one day after the assignment. Closing it also keeps this link
             // from standing as an active one in the cases that follow.
             return g.sociopuesto_modificar(registro("gen_socio_puesto", {{"id_registro", "0000000050"},
                                                                          {"fec_asigna", QDate(2026, 7, 27)}, {"tipo", "A"},
                                                                          {"id_socio", "87654321"}, {"id_puesto", "00050"},
                                                                          {"fec_baja", QDate(2026, 7, 28)}, {"estado", 0}}));
         }), {}},
        {"sociopuesto_listado", "CALL gensociopuesto_Listado()", 0,
         q([](const Generales& g) { return g.sociopuesto_listado(); }), {"id_registro", "fec_asigna", "tipo"}},
        {"sociopuesto_obtener_x_id", "CALL gensociopuesto_ObtenerxId('0000000050')", 0,
         q([](const Generales& g) { return g.sociopuesto_obtener_x_id("0000000050"); }), {"id_registro"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(0, "fec_baja").fecha(), QDate(2026, 7, 28)); }},
        {"lista_puestos_asignados_socios", "CALL gen_lista_puestos_asignados_socios()", 0,
         q([](const Generales& g) { return g.lista_puestos_asignados_socios(); }),
         {"id_puesto", "desc_puesto", "id_socio", "socio", "fec_asigna", "id_registro"}},
        {"hist_asigna_persona_puesto", "CALL gen_hist_asigna_persona_puesto('87654321')", 0,
         q([](const Generales& g) { return g.hist_asigna_persona_puesto("87654321"); }),
         {"tipo", "desc_estado", "desc_puesto", "fec_asigna", "estado", "fec_baja"}},
        {"socios_puesto_activos", "CALL gen_socios_puesto_activos()", 0,
         q([](const Generales& g) { return g.socios_puesto_activos(); }), {"id_persona"}},
        {"obtener_puestos_asignados_x_socio", "CALL gen_obtener_puestos_asignados_x_socio('S0000001')", 0,
         q([](const Generales& g) { return g.obtener_puestos_asignados_x_socio("S0000001"); }), {}},

        // Assemblies
        {"asamblea_insertar", "genasambleacab_Insertar", 10, q([](const Generales& g) {
             // Assembly 0000000050 is the one that the attendance cases mark and read, so it must
             // exist before them. All ten values are given here, and they match the count expected
             // in the call.
             return g.asamblea_insertar(registro("gen_asamblea_cab", {{"id_asamblea", "0000000050"}, {"tipo_asamblea", "E"},
                                                                      {"fecasamblea", QDate(2026, 8, 1)}, {"horaasamble", "18:30"},
                                                                      {"descripcion", "BALANCE"}, {"obligaasist", 1},
                                                                      {"montomulta", 20}, {"idperiodo", "202607"},
                                                                      {"feclimpago", QDate(2026, 7, 31)}, {"estado", 1}}));
         }), {}},
        {"asamblea_modificar", "genasambleacab_Modificar", 10, q([](const Generales& g) {
             // Only the hour changes, from 18:30 to 19:00, and the read by id expects the later
             // one. The other nine values are sent again as they were.
             return g.asamblea_modificar(registro("gen_asamblea_cab", {{"id_asamblea", "0000000050"}, {"tipo_asamblea", "E"},
                                                                       {"fecasamblea", QDate(2026, 8, 1)}, {"horaasamble", "19:00"},
                                                                       {"descripcion", "BALANCE"}, {"obligaasist", 1},
                                                                       {"montomulta", 20}, {"idperiodo", "202607"},
                                                                       {"feclimpago", QDate(2026, 7, 31)}, {"estado", 1}}));
         }), {}},
        {"asamblea_listado", "CALL genasambleacab_Listado()", 0, q([](const Generales& g) { return g.asamblea_listado(); }),
         {"id_asamblea", "tipo_asamblea", "fecasamblea", "horaasamble"}},
        {"asamblea_obtener_x_id", "CALL genasambleacab_ObtenerxId('0000000050')", 0,
         q([](const Generales& g) { return g.asamblea_obtener_x_id("0000000050"); }), {"id_asamblea"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(0, "horaasamble").texto(), "19:00"); }},
        {"lista_socios_asamblea_actual", "CALL gen_lista_socios_asamblea_actual('202607','2026/07/31')", 0,
         q([d1](const Generales& g) { return g.lista_socios_asamblea_actual("202607", d1); }),
         {"id_persona", "numdni", "apenom", "anios", "deuda"},
         [](const zv::Cursor& c) {
             // The index is checked before the values are read, since the member's position in the
             // list is not fixed.
             const int i = fila_de(c, "id_persona", "S0000001");
             ASSERT_GE(i, 0);
             EXPECT_EQ(c.valor(i, "anios").texto(), "76");
             // The debt is compared as a decimal and the years as text. Both follow from the
             // seeded member together with the period and the limit date passed in the call, so a
             // change to either argument or to the test data can move them.
             EXPECT_EQ(c.valor(i, "deuda").numero(), zv::Decimal(30));
         }},
        {"asistencia_asamblea_socio (sin marcas)", "CALL gen_asistencia_asamblea_socio('0000000050')", 0,
         q([](const Generales& g) { return g.asistencia_asamblea_socio("0000000050"); }),
         {"id_persona", "apenom", "numdni", "estado", "asistencia", "id_registro", "anios"},
         [](const zv::Cursor& c) {
             // Without this the loop would run zero times on an empty result and the case would
             // pass without having checked a row.
             ASSERT_FALSE(c.vacio());
             for (int i = 0; i < c.num_filas(); ++i) {
                 // Before anyone is marked, each listed person has attendance 0 and a record id of
                 // ten zeros, which stands for having no attendance row. The same call is made
                 // again after the marking, so this case must stay above regasist_insertar.
                 EXPECT_EQ(c.valor(i, "asistencia").texto(), "0");
                 EXPECT_EQ(c.valor(i, "id_registro").texto(), "0000000000");
             }
         }},
        {"regasist_insertar", "genasistenciaasamblea_Insertar", 3, q([](const Generales& g) {
             // Marks one member as present at the assembly created above. The row holds three ids
             // and no flag: that the row exists is what turns the attendance to 1 in the later
             // reading.
             return g.regasist_insertar(registro("gen_asistencia_asamblea", {{"id_registro", "0000000050"},
                                                                             {"id_asamblea", "0000000050"},
                                                                             {"id_socio", "S0000001"}}));
         }), {}},
        {"regasist_modificar", "genasistenciaasamblea_Modificar", 3, q([](const Generales& g) {
             // Sends the same three values once more, so here too the answer has to be positive
             // although the row does not change.
             return g.regasist_modificar(registro("gen_asistencia_asamblea", {{"id_registro", "0000000050"},
                                                                              {"id_asamblea", "0000000050"},
                                                                              {"id_socio", "S0000001"}}));
         }), {}},
        {"regasist_listado", "CALL genasistenciaasamblea_Listado()", 0,
         q([](const Generales& g) { return g.regasist_listado(); }), {"id_registro", "id_asamblea", "id_socio"}},
        {"regasist_obtener_x_id", "CALL genasistenciaasamblea_ObtenerxId('0000000050')", 0,
         q([](const Generales& g) { return g.regasist_obtener_x_id("0000000050"); }), {"id_registro"}},
        {"asistencia_asamblea_socio (marcado)", "CALL gen_asistencia_asamblea_socio('0000000050')", 0,
         q([](const Generales& g) { return g.asistencia_asamblea_socio("0000000050"); }), {"id_persona"},
         [](const zv::Cursor& c) {
             // The second reading of the same assembly: S0000001 now has attendance 1, and the ten
             // zeros have given way to the id of the row inserted in between.
             const int i = fila_de(c, "id_persona", "S0000001");
             EXPECT_EQ(c.valor(i, "asistencia").texto(), "1");
             EXPECT_EQ(c.valor(i, "id_registro").texto(), "0000000050");
         }},

        // Staff
        {"personal_insertar", "genpersonal_Insertar", 8, q([](const Generales& g) {
             // This employee is needed further on: the attendance cases use the DNI as id_persona,
             // and the received document names it as its destination. regasistencia is 1, which is
             // what puts the person in the attendance report.
             return g.personal_insertar(registro("gen_personal", {{"numdni", "50505050"}, {"apepat", "ROJAS"},
                                                                  {"nombres", "EVA"}, {"id_cargo", "001"}, {"estado", 1},
                                                                  {"regasistencia", 1}}));
         }), {}},
        {"personal_modificar", "genpersonal_Modificar", 8, q([](const Generales& g) {
             // Adds a second name. The listing then finds the row by DNI and expects the post as
             // ADMINISTRADOR, so post 001 is resolved to its name by the procedure and not by the
             // caller.
             return g.personal_modificar(registro("gen_personal", {{"numdni", "50505050"}, {"apepat", "ROJAS"},
                                                                   {"nombres", "EVA MARIA"}, {"id_cargo", "001"},
                                                                   {"estado", 1}, {"regasistencia", 1}}));
         }), {}},
        {"personal_listado", "CALL genpersonal_Listado()", 0, q([](const Generales& g) { return g.personal_listado(); }),
         {"numdni", "apenom", "cargo", "estado"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "numdni", "50505050"), "cargo").texto(), "ADMINISTRADOR"); }},
        {"personal_obtener_x_id", "CALL genpersonal_ObtenerxId('50505050')", 0,
         q([](const Generales& g) { return g.personal_obtener_x_id("50505050"); }), {"numdni", "apepat"}},
        {"reponsables_cochera", "CALL gen_reponsables_cochera()", 0,
         q([](const Generales& g) { return g.reponsables_cochera(); }), {"apenom", "numdni"}},

        // Staff attendance
        {"regasistencia_insertar", "genregasistencia_Insertar", 6, q([](const Generales& g) {
             // The record id is the DNI followed by the day: 50505050 and 20260727 give
             // 5050505020260727. The departure time is left out, as on an arrival.
             return g.regasistencia_insertar(registro("gen_regasistencia", {{"id_registro", "5050505020260727"},
                                                                            {"id_persona", "50505050"},
                                                                            {"id_fecha", "20260727"},
                                                                            {"fecha", QDate(2026, 7, 27)},
                                                                            {"horingreso", "08:00"}}));
         }), {}},
        {"regasistencia_modificar", "genregasistencia_Modificar", 6, q([](const Generales& g) {
             // Writes the departure, 17:05, and repeats the arrival, because the record replaces
             // the row as a whole. The read by id checks that 08:00 is still there afterwards.
             return g.regasistencia_modificar(registro("gen_regasistencia", {{"id_registro", "5050505020260727"},
                                                                             {"id_persona", "50505050"},
                                                                             {"id_fecha", "20260727"},
                                                                             {"fecha", QDate(2026, 7, 27)},
                                                                             {"horingreso", "08:00"}, {"horsalida", "17:05"}}));
         }), {}},
        {"regasistencia_listado", "CALL genregasistencia_Listado()", 0,
         q([](const Generales& g) { return g.regasistencia_listado(); }), {"id_registro", "id_persona"}},
        {"regasistencia_obtener_x_id", "CALL genregasistencia_ObtenerxId('5050505020260727')", 0,
         q([](const Generales& g) { return g.regasistencia_obtener_x_id("5050505020260727"); }), {"id_registro"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(0, "horingreso").texto(), "08:00"); }},
        {"regasist_consulta_asistencia", "CALL regasist_consulta_asistencia('2026/07/26','2026/07/27')", 0,
         q([](const Generales& g) { return g.regasist_consulta_asistencia(QDate(2026, 7, 26), QDate(2026, 7, 27)); }),
         {"fecha", "id_persona", "apenom", "cargo", "horingreso", "horsalida"},
         [](const zv::Cursor& c) {
             // One row per staff member who records attendance and day, attended or not.
             EXPECT_EQ(c.num_filas(), 2);
             // One employee over the two days from 26 to 27 July makes the two rows. Index 1 is
             // the second day, the one with the attendance written above; the row of the 26th
             // comes first although nobody attended.
             EXPECT_EQ(c.valor(1, "horsalida").texto(), "17:05");
         }},

        // Received documents
        {"tdocrec_insertar", "mptipodocumento_Insertar", 3, q([](const Generales& g) {
             // A document type of its own, 050. The received document below uses type 001 instead,
             // so switching this one off does not touch it.
             return g.tdocrec_insertar(registro("mp_tipodocumento", {{"id_tdoc", "050"}, {"descripcion", "CARTA"}, {"estado", 1}}));
         }), {}},
        {"tdocrec_modificar", "mptipodocumento_Modificar", 3, q([](const Generales& g) {
             // Ends the type with estado 0 while the id and the description stay as inserted.
             return g.tdocrec_modificar(registro("mp_tipodocumento", {{"id_tdoc", "050"}, {"descripcion", "CARTA"}, {"estado", 0}}));
         }), {}},
        {"tdocrec_listado", "CALL mptipodocumento_Listado()", 0, q([](const Generales& g) { return g.tdocrec_listado(); }),
         {"id_tdoc", "descripcion", "estado"}},
        {"tdocrec_obtener_x_id", "CALL mptipodocumento_ObtenerxId('050')", 0,
         q([](const Generales& g) { return g.tdocrec_obtener_x_id("050"); }), {"id_tdoc"}},
        {"docrecep_insertar", "mpdocumento_Insertar", 12, q([](const Generales& g) {
             // Hour and minute are kept in two fields, 09 and 15, and the listing by date joins
             // them into 09:15. The reception date of 27 July is what the two listings by date
             // rely on: one document on that day, none on the day before.
             return g.docrecep_insertar(registro("mp_documento", {{"id_registro", "0000000050"}, {"id_tdocumento", "001"},
                                                                  {"coddocumento", "OF-12"}, {"numfolio", 2},
                                                                  {"nomremite", "MUNICIPALIDAD"},
                                                                  {"fecrecepcion", QDate(2026, 7, 27)}, {"horrecep", "09"},
                                                                  {"minrecep", "15"}, {"id_destino", "50505050"}}));
         }), {}},
        {"docrecep_modidicar", "mpdocumento_Modificar", 12, q([](const Generales& g) {
             // Only the folio count changes, from 2 to 3. The date and time are repeated, and the
             // later listing by date still expects them.
             return g.docrecep_modidicar(registro("mp_documento", {{"id_registro", "0000000050"}, {"id_tdocumento", "001"},
                                                                   {"coddocumento", "OF-12"}, {"numfolio", 3},
                                                                   {"nomremite", "MUNICIPALIDAD"},
                                                                   {"fecrecepcion", QDate(2026, 7, 27)}, {"horrecep", "09"},
                                                                   {"minrecep", "15"}, {"id_destino", "50505050"}}));
         }), {}},
        {"docrecep_obtener_x_id", "CALL mpdocumento_ObtenerxId('0000000050')", 0,
         q([](const Generales& g) { return g.docrecep_obtener_x_id("0000000050"); }), {"id_registro", "id_tdocumento"}},
        {"docrecep_listado", "CALL mpdocumento_Listado()", 0, q([](const Generales& g) { return g.docrecep_listado(); }),
         {"id_registro"}},
        {"docrecepcionados_x_fecha", "CALL mp_recepcionado_x_fecha('2026/07/27')", 0,
         q([](const Generales& g) { return g.docrecepcionados_x_fecha(QDate(2026, 7, 27)); }),
         {"id_registro", "nomremite", "documento", "fecrecepcion", "hora", "id_archivo"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "hora").texto(), "09:15"); }},
        {"docrecepcionados_x_fecha (sin documentos)", "CALL mp_recepcionado_x_fecha('2026/07/26')", 0,
         q([](const Generales& g) { return g.docrecepcionados_x_fecha(QDate(2026, 7, 26)); }), {"id_registro"},
         [](const zv::Cursor& c) { EXPECT_TRUE(c.vacio()); }},
        {"documentos_recepcionado_x_periodo", "CALL mp_recepcionado_x_periodo('2026/07/01','2026/07/31')", 0,
         q([d0, d1](const Generales& g) { return g.documentos_recepcionado_x_periodo(d0, d1); }), {"id_registro", "documento"}},
        {"registro_todos_recepcion", "CALL mp_registro_todos_recepcion()", 0,
         q([](const Generales& g) { return g.registro_todos_recepcion(); }),
         {"id_registro", "id_periodo", "nomperiodo", "nomremite", "documento", "coddocumento", "fecrecepcion", "hora",
          "perrececep", "carrecep", "desc_tenor", "observa", "numfolio", "usuario", "id_archivo"}},

        // Readings and periods
        {"plantilla_medida_luz_x_periodo", "CALL serv_plantilla_medida_luz('202606')", 0,
         q([](const Generales& g) { return g.plantilla_medida_luz_x_periodo("202606"); }),
         {"desc_puesto", "id_puesto", "id_socio", "apenom", "condicion", "id_registro", "editable", "medanterior",
          "med_actual"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "id_registro").texto(), "MED-NO-REG"); }},
        {"plantilla_medida_agua_x_periodo", "CALL serv_plantilla_medida_agua('202607')", 0,
         q([](const Generales& g) { return g.plantilla_medida_agua_x_periodo("202607"); }),
         {"desc_puesto", "id_puesto", "id_socio", "apenom", "condicion", "id_registro", "editable", "medanterior",
          "med_actual"}},
        {"plantilla_registro_alquiler_mesa", "CALL serv_plantilla_alquiler_mesas('202607')", 0,
         q([](const Generales& g) { return g.plantilla_registro_alquiler_mesa("202607"); }),
         {"desc_puesto", "id_puesto", "id_socio", "apenom", "condicion", "id_registro", "editable", "numdias",
          "num_mesas", "calculo"}},
        {"medidas_luz", "CALL gen_medidas_luz()", 0, q([](const Generales& g) { return g.medidas_luz(); }),
         {"id_periodo", "desc_periodo", "cod_puesto", "med_anterior", "medida", "calc_consumo", "monto_facturar",
          "fec_medida", "user_registro", "id_registro"}},
        {"medidas_agua", "CALL gen_medidas_agua()", 0, q([](const Generales& g) { return g.medidas_agua(); }),
         {"id_periodo", "desc_periodo", "cod_puesto", "med_anterior", "medida"}},
        {"periodos_listado", "CALL prg_periodo_lista()", 0, q([](const Generales& g) { return g.periodos_listado(); }),
         {"id_periodo", "nomperiodo"}},

        // Monthly orders: generated, listed, deleted.
        {"generar_ord_cobro_mensual", "CALL gen_generar_recmensual('00001','202607','U0001')", 0,
         q([](const Generales& g) { return g.generar_ord_cobro_mensual("00001", "202607", "U0001"); }), {}},
        {"puestos_puesto_recibo_x_periodo", "CALL gen_puestos_puesto_recibo_x_periodo('202607')", 0,
         q([](const Generales& g) { return g.puestos_puesto_recibo_x_periodo("202607"); }),
         {"rec_mensual", "descripcion", "id_puesto", "responsable", "mlfunciona", "mafunciona", "medluz", "medagua",
          "id_persona", "tipo"},
         [](const zv::Cursor& c) {
             // The flag is 1 because the case just before generated the order of stall 00001 for
             // this period. The cases of this group form a chain: generate, list, issue the
             // receipt, delete, generate again in a batch, so the batch starts with the stall free
             // of the deleted order.
             EXPECT_EQ(c.valor(fila_de(c, "id_puesto", "00001"), "rec_mensual").texto(), "1");
             // A stall without a responsible person stays in the list with eight X in place of the
             // person's id, so a caller has to tell this text from a real id.
             EXPECT_EQ(c.valor(fila_de(c, "id_puesto", "00002"), "id_persona").texto(), "XXXXXXXX");
         }},
        {"generar_recibo_mensual", "CALL generar_recibo_mensual('00001','S0000001','202607','U0001')", 0,
         q([](const Generales& g) { return g.generar_recibo_mensual("00001", "S0000001", "202607", "U0001"); }),
         {"id_registro", "serie", "correlativo"},
         [](const zv::Cursor& c) {
             // The row count stops the check before row 0 is read from an empty result.
             ASSERT_EQ(c.num_filas(), 1);
             // Only the series and the length of the correlative are checked; the number itself
             // depends on how many receipts were issued before.
             EXPECT_EQ(c.valor(0, "serie").texto(), "R001");
             EXPECT_EQ(c.valor(0, "correlativo").texto().size(), 8);  // eight digits, zero-padded
         }},
        {"eliminar_orden_cobro", "CALL gen_eliminar_orden_cobro('00001','202607')", 0,
         q([](const Generales& g) { return g.eliminar_orden_cobro("00001", "202607"); }), {}},
        {"generar_ord_cobro_mensual_lote", "CALL gen_generar_recmensual_lote('[\"00001\"]','202607','U0001')", 0,
         q([](const Generales& g) { return g.generar_ord_cobro_mensual_lote({"00001"}, "202607", "U0001").value_or(0); }),
         {}},

        // Contract months
        {"contratodet_insertar", "gencontratosdetalle_Insertar", 9, q([](const Generales& g) {
             // Adds month 2 to the seeded contract 0000000001, for August 2026 at 300. Seven of
             // the nine values are given. The contract's detail is listed later in the same run,
             // so that listing already includes this month.
             return g.contratodet_insertar(registro("gen_contratos_detalle", {{"id_registro", "0000000050"},
                                                                              {"id_contrato", "0000000001"}, {"nummes", 2},
                                                                              {"fec_inicio", QDate(2026, 8, 1)},
                                                                              {"fec_fin", QDate(2026, 8, 31)},
                                                                              {"fec_emitir", QDate(2026, 8, 1)},
                                                                              {"monto", 300}}));
         }), {}},
        {"contratodet_modificar", "gencontratosdetalle_Modificar", 9, q([](const Generales& g) {
             // Raises the amount from 300 to 320 with the same dates. The read by id compares 320
             // as a decimal.
             return g.contratodet_modificar(registro("gen_contratos_detalle", {{"id_registro", "0000000050"},
                                                                               {"id_contrato", "0000000001"}, {"nummes", 2},
                                                                               {"fec_inicio", QDate(2026, 8, 1)},
                                                                               {"fec_fin", QDate(2026, 8, 31)},
                                                                               {"fec_emitir", QDate(2026, 8, 1)},
                                                                               {"monto", 320}}));
         }), {}},
        {"contratodet_obtener_x_id", "CALL gencontratosdetalle_ObtenerxId('0000000050')", 0,
         q([](const Generales& g) { return g.contratodet_obtener_x_id("0000000050"); }), {"id_registro", "id_contrato"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(0, "monto").numero(), zv::Decimal(320)); }},
        {"contratodet_listado", "CALL gencontratosdetalle_Listado()", 0,
         q([](const Generales& g) { return g.contratodet_listado(); }), {"id_registro"}},
        {"obtener_datos_contrato", "CALL gen_datos_contrato_alq('0000000001')", 0,
         q([](const Generales& g) { return g.obtener_datos_contrato("0000000001"); }),
         {"nomape_arrenda", "numdni_arrenda", "direc_persona", "puesto", "mt2", "numambiente", "estpared", "estpiso",
          "tipo_puerta", "uso_local", "nummeses", "fec_inicio", "fec_fin", "fec_gencontrato", "monto_mensual",
          "monto_garantia", "ajuste_garantia", "tipo_contrato"}},
        {"contratos_x_persona", "CALL gen_contratos_x_persona('87654321')", 0,
         q([](const Generales& g) { return g.contratos_x_persona("87654321"); }), {"cod_contrato", "puesto", "estado", "id_contrato"}},
        {"detalle_contrato", "CALL gen_detalle_contrato('0000000001')", 0,
         q([](const Generales& g) { return g.detalle_contrato("0000000001"); }),
         {"nummes", "fec_inicio", "fec_fin", "monto", "orden", "saldo"}},
        {"lista_contratos_actios", "CALL gen_lista_contratos_actios()", 0,
         q([](const Generales& g) { return g.lista_contratos_actios(); }),
         {"cod_contrato", "responsable", "puesto", "fec_gencontrato", "fec_inicio", "fec_fin", "monto_mensual"}},
    };
}

// Runs the table above in one test, in its order, because the cases share the rows they write. An
// ASSERT in this body ends the whole test, so the cases after it do not run, while an EXPECT
// reports and goes on to the next case.
TEST_F(GeneralesBD, CadaMetodoLlamaASuProcedimientoYDevuelveSuForma) {
    zv::ctx().lproduccion = false;  // the gateway captures the text of each call
    const Generales g;
    // The list is built once for the loop, and the loop keeps it alive until the last case is
    // done.
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.metodo);
        // Boxes from the previous case are dropped first, so one that appears below belongs to
        // this call.
        msg().limpiar();
        // The method has to run before the captured text is read, since running it is what
        // produces the text.
        const auto r = c.correr(g);
        EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
        // Takes the procedure's name out of the expected call. "CALL
        // genpersonas_ObtenerxId('S0000001')" is cut at the bracket and loses "CALL ", leaving
        // genpersonas_ObtenerxId. A write case has neither bracket nor CALL, so
        // genpersonas_Insertar comes through whole.
        const QString proc = QString::fromUtf8(c.llamada).section(u'(', 0, 0).remove(QStringLiteral("CALL ")).trimmed();
        // The captured text is looked up by procedure name, so a method that called another
        // procedure than the expected one shows up here as a missing text or as a text that
        // differs.
        const std::optional<QString> capturada = gestor_bd::comando_capturado(proc);
        ASSERT_TRUE(capturada.has_value());
        if (c.valores_registro > 0) {
            // Counts the values in the captured call. A field missing from the record, or one too
            // many, changes the count even when the server accepts the write.
            EXPECT_EQ(zv::prueba::contar_valores(*capturada), c.valores_registro);
            ASSERT_TRUE(std::holds_alternative<int>(r));
            EXPECT_GT(std::get<int>(r), 0);
            // A record write has no result set and its text is not compared, so the checks below
            // do not apply to it.
            continue;
        }
        // The text must match to the character, which covers the order of the values, the quotes
        // and the form of the dates, as in '2026/07/26'. It also shows values the method adds
        // itself: medida_servicios_x_puesto is given just the stall, and the call carries '202607'
        // as well.
        EXPECT_EQ(*capturada, QString::fromUtf8(c.llamada));
        if (std::holds_alternative<int>(r)) {
            // For methods that act without a record, such as generating or deleting an order. The
            // batch method returns an optional, which its case turns into 0 when empty, so a
            // failure there ends up as a failed check here.
            EXPECT_GT(std::get<int>(r), 0);
        } else if (std::holds_alternative<std::optional<zv::Decimal>>(r)) {
            // Only that a number came back is checked here; the next test checks which one.
            EXPECT_TRUE(std::get<std::optional<zv::Decimal>>(r).has_value());
        } else {
            const auto& cur = std::get<std::optional<zv::Cursor>>(r);
            ASSERT_TRUE(cur.has_value());
            // The number of names in the case decides how many columns are taken from the result,
            // so columns after those do not matter.
            EXPECT_EQ(zv::prueba::primeras_columnas(*cur, static_cast<int>(c.columnas.size())), c.columnas);
            // An ASSERT inside revisar leaves only that function: the failure is recorded and the
            // loop goes on with the next case.
            if (c.revisar) c.revisar(*cur);
        }
    }
}

// The scalar shape: the first row's pptoasig as a number, 0 without rows.
TEST_F(GeneralesBD, LosNumerosSeLeenDePptoasig) {
    const Generales g;
    // The optional is compared directly with a number, so an empty one, the mark of a failed call,
    // does not pass as 0.
    EXPECT_EQ(g.obtener_puestos_asignados_x_socio("S0000001"), zv::Decimal(1));
    // An unknown member is a valid question with the answer 0. A caller can therefore tell no
    // stalls from a failure, which the last test shows as an empty optional.
    EXPECT_EQ(g.obtener_puestos_asignados_x_socio("S7777777"), zv::Decimal(0));
    // The expected amount is built from text, so it is exactly 12.5 and does not go through a
    // binary fraction.
    EXPECT_EQ(g.obtener_aportaciones_acumuladas("S0000001"), zv::Decimal::desde_texto("12.5"));
    EXPECT_TRUE(msg().cajas().empty());
}

// The recipient lookups read earlier issued documents, not the person register: a customer known
// only from a document is found, a cancelled document is not taken.
TEST_F(GeneralesBD, LosDestinatariosSeLeenDeDocumentosAnteriores) {
    const Generales g;
    // busca labels a failure, correr makes the call, and fila is the whole expected answer in one
    // line, so the three columns are compared at once.
    struct Caso {
        const char* busca;
        std::function<std::optional<zv::Cursor>()> correr;
        const char* fila;  // id|other number|name, "-" when there is none
    };
    // Turns an answer into one line: "falla" for a failed call, "-" for an answer without rows,
    // otherwise the first three columns of the first row joined by bars. A null is written as
    // (nulo) so that it cannot be mistaken for an empty text.
    auto texto = [](const std::optional<zv::Cursor>& c) {
        if (!c || c->vacio()) return QString(c ? "-" : "falla");
        QStringList v;
        for (int i = 0; i < 3; ++i) v << (c->valor(0, i).es_nulo() ? QStringLiteral("(nulo)") : c->valor(0, i).texto());
        return v.join(u'|');
    };
    // 87654321 has a person behind the document, so the id is filled; 41111111 appears only in a
    // document, so the id and the other number are null while the name is still found. An unknown
    // or empty number, or a document that was cancelled, gives no row at all.
    const Caso casos[] = {
        {"DNI de una persona", [&] { return g.obtener_dni_comprobante("87654321"); }, "87654321|(nulo)|QUISPE MAMANI ROSA"},
        {"DNI solo en un documento", [&] { return g.obtener_dni_comprobante("41111111"); }, "(nulo)|(nulo)|LUIS CANO"},
        {"DNI sin documento", [&] { return g.obtener_dni_comprobante("99999999"); }, "-"},
        {"DNI vacio", [&] { return g.obtener_dni_comprobante(""); }, "-"},
        {"RUC de una persona", [&] { return g.obtener_ruc_comprobante("10123456781"); }, "S0000001|12345678|PEREZ O'NEIL ANA"},
        {"RUC solo en un documento", [&] { return g.obtener_ruc_comprobante("20555555551"); }, "(nulo)|(nulo)|MERCADO NORTE SAC"},
        {"RUC de un documento anulado", [&] { return g.obtener_ruc_comprobante("20999999991"); }, "-"},
    };
    // Both sides are plain strings here, so a failure prints the two lines in full together with
    // the name of the case.
    for (const Caso& c : casos) EXPECT_EQ(texto(c.correr()).toStdString(), c.fila) << c.busca;
}

// After a server failure the method hands back false, and the only box is the gateway's; a
// procedure's refusal adds its own text to it (SQLSTATE 45000), another failure does not.
TEST_F(GeneralesBD, UnaFallaDelServidorDevuelveFalsoConElMensajeDelGestor) {
    const Generales g;
    // The counterpart of the table above, for calls that must fail. Each case reduces its method's
    // answer to true when the method reported a failure, whatever its return type.
    struct Falla {
        const char* caso;
        // A write reports failure as 0 and a query as an empty optional. The test for the scalar
        // asks whether the optional is empty, not whether the number is zero, so an ordinary
        // answer of 0 would not count as a failure.
        std::function<bool()> fallo;
        const char* rechazo;  // the procedure's text, or nullptr for a failure of another kind
    };
    // Thirty nines, a value the two cases that use it expect the server to refuse, in place of
    // answering that nothing matches.
    const QString largo(30, u'9');
    const std::vector<Falla> fallas = {
        {"persona_insertar con un id que ya existe", [&] {
             // S0000001 is a seeded person, so the insert meets an existing key. The error comes
             // from the server itself and not from a check in the procedure, which is why the case
             // has no refusal text.
             return g.persona_insertar(registro("gen_personas", {{"id_persona", "S0000001"}, {"socio", 1}})) == 0;
         }, nullptr},
        {"personas_obtener_x_ruc con un valor que el servidor rechaza", [&] { return !g.personas_obtener_x_ruc(largo); },
         nullptr},
        {"obtener_puestos_asignados_x_socio que falla", [&] { return !g.obtener_puestos_asignados_x_socio(largo); },
         nullptr},
        {"generar_ord_cobro_mensual de un puesto sin responsable", [&] {
             // Stall 00002 is the free one that the tests above list as available, so there is
             // nobody to charge and the procedure refuses.
             return g.generar_ord_cobro_mensual("00002", "202607", "U0001") == 0;
         }, "El puesto no tiene responsable"},
        {"eliminar_orden_cobro de un puesto sin orden", [&] { return g.eliminar_orden_cobro("00002", "202607") == 0; },
         "El puesto no tiene orden de cobro mensual en el periodo"},
        {"sociopuesto_insertar de un segundo puesto de socio", [&] {
             // The member already holds stall 00001, and a second link of type S is refused. The
             // new registration id and the free stall 00002 leave the rule about one stall per
             // member as the reason for the refusal.
             return g.sociopuesto_insertar(registro("gen_socio_puesto", {{"id_registro", "0000000060"}, {"tipo", "S"},
                                                                         {"id_socio", "S0000001"}, {"id_puesto", "00002"},
                                                                         {"estado", 1}})) == 0;
         }, "El socio ya tiene un puesto asignado"},
    };
    for (const Falla& f : fallas) {
        SCOPED_TRACE(f.caso);
        // The count of boxes below must belong to this case alone.
        msg().limpiar();
        EXPECT_TRUE(f.fallo());
        // Exactly one box: a method that showed a message of its own on top of the gateway's would
        // make it two. The ASSERT also guards the access to the first box on the next line.
        ASSERT_EQ(msg().cajas().size(), 1u) << msg().textos().join(u'\n').toStdString();
        const QString caja = msg().cajas()[0].texto;
        // Read right after the call, before another command can replace the last failure.
        const gestor_bd::Fallo fallo = gestor_bd::ultimo_fallo();
        if (f.rechazo) {
            // 45000 is the SQLSTATE for a condition raised by the procedure itself, so this tells
            // a refusal by rule from an error of the server.
            EXPECT_EQ(fallo.sqlstate, QStringLiteral("45000"));
            EXPECT_EQ(fallo.texto, QString::fromUtf8(f.rechazo));
            // The procedure's text stands on a line of its own at the end of the box, after the
            // gateway's general message. Only the end is compared, so the wording before it may
            // change.
            EXPECT_TRUE(caja.endsWith(u'\n' + QString::fromUtf8(f.rechazo))) << caja.toStdString();
        } else {
            EXPECT_NE(fallo.sqlstate, QStringLiteral("45000"));
            // Needed next to the check above: an empty SQLSTATE also differs from 45000 and would
            // pass for a failure that was not recorded.
            EXPECT_FALSE(fallo.sqlstate.isEmpty());
            // The line break is what introduces a procedure's text, so a box without one holds the
            // gateway's message alone and does not pass the server's error text on to the user.
            EXPECT_FALSE(caja.contains(u'\n')) << caja.toStdString();
        }
    }
}

}  // namespace
