// Every method of the accounting data service against the test database: the procedure it calls
// with its values, and the shape of its answer (the columns in order, a positive result for a
// write, false after a server failure with the gateway's message).
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <variant>

#include "accounting/contabilidad.h"
#include "casos_servicio.h"
#include "contabilidad_prueba.h"
#include "prueba_servicios.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

namespace {

using datos::Contabilidad;
using zv::Valor;
using R = accounting::prueba::RespuestaServicio;
using Caso = accounting::prueba::CasoServicio;
using accounting::prueba::registro;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class ContabilidadBD : public accounting::prueba::BaseContabilidad {};



// Returns the index of the row whose column holds the value, or a negative number when there is
// none. The checks use it both ways: to find a row before reading it, and to prove that a row is
// absent.
int fila_de(const zv::Cursor& c, const QString& col, const QString& v) { return c.localizar(col, Valor(v)); }
// Trims the text, so blanks around a stored value do not matter in a comparison. A check that
// cares about them has to read valor(...).texto() directly, as the one on the account description
// does.
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).texto().trimmed(); }
// Reads the cell as a decimal, so amounts are compared by exact decimal value and not through
// binary floating point.
zv::Decimal numero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).numero(); }
// Meant for literals written in this table: the parsed result is dereferenced without a test, so
// the text must be a valid number such as 12.5.
zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

// The fifteen columns of a journal line in the order the service must return them. The single
// read, the read that finds nothing and the full listing all share this list, so a change in the
// layout is made here once.
const QStringList kAsiento{"id_registro", "id_periodo", "id_cuenta", "debe", "haber", "tipo_documento", "id_regasiento",
                           "estado", "fec_asiento", "fec_registro", "user_registra", "tipo", "torigen", "id_cabecera",
                           "id_detalle"};
// The seven columns shared by the three readers of lines ready for posting: provisions, cash
// movements and recognitions. They must keep one shape, whichever of the three a caller uses.
const QStringList kLineasListas{"id_cuenta", "debe", "haber", "id_concepto", "desc_concepto", "id_registro", "fecha"};

// Builds the whole table of cases. The order of the rows matters: an insert comes before its
// modify, and the reads after them expect the values those writes left behind. Moving a read above
// its write, or dropping a write, breaks the later checks. New records use codes such as
// 0000000050 or 050, which keeps them apart from the rows of the test data.
std::vector<Caso> casos() {
    // Wraps a lambda so that whatever its service method returns is converted to the common answer
    // type R. Writes and reads answer with different types, and this lets both kinds stand in one
    // table.
    auto q = [](auto f) { return [f](const Contabilidad& c) -> R { return f(c); }; };
    // The first and last day of July 2025, for the two reports that take a range of dates. The
    // expected calls show them written as 2025/07/01 and 2025/07/31, with slashes.
    const QDate d0(2025, 7, 1), d1(2025, 7, 31);
    // A row holds the case name, the expected call, a number of values, the service call, the
    // expected columns and sometimes a check on the rows. Most writes give the bare procedure name
    // and how many values it takes; reads give the full CALL text and 0. The column list may be
    // shorter than the real answer: several reads name only id_registro or id_concepto, and some
    // checks read columns outside the list.
    return {
        // Chart of accounts
        {"plcuentas_insertar", "ctbplcuentas_Insertar", 8, q([](const Contabilidad& c) {
             // Only five fields are filled in but eight values must be sent, so the service has to
             // supply the rest itself. The description carries outer blanks and an apostrophe,
             // which would end the text early if it were pasted into the statement unescaped.
             return c.plcuentas_insertar(registro("ctb_plcuentas", {{"id_cuenta", "104101"}, {"descripcion", "  BANCO D'ORO  "},
                                                                    {"tipo", "D"}, {"id_padre", "1041"}, {"nivel", 4}}));
         }), {}},
        {"plcuentas_modificar", "ctbplcuentas_Modificar", 8, q([](const Contabilidad& c) {
             // Updates the account just inserted and gives it a classification for the first time.
             // The listing below looks for that 1, which the insert did not supply.
             return c.plcuentas_modificar(registro("ctb_plcuentas", {{"id_cuenta", "104101"}, {"descripcion", "BANCO D'ORO"},
                                                                     {"tipo", "D"}, {"id_padre", "1041"}, {"id_clasifica", "1"},
                                                                     {"nivel", 4}}));
         }), {}},
        {"plcuentas_listado", "CALL ctbplcuentas_listado()", 0, q([](const Contabilidad& c) { return c.plcuentas_listado(); }),
         {"id_cuenta", "descripcion", "tipo", "id_padre", "id_clasifica", "desc_clasifica", "desc_subclasifica", "nivel"},
         [](const zv::Cursor& c) {
             // The position of the account in the listing is not fixed, so it is looked up by
             // code. The assertion stops the check when the row is missing, before a negative
             // index is used to read cells.
             const int i = fila_de(c, "id_cuenta", "104101");
             ASSERT_GE(i, 0);
             EXPECT_EQ(c.valor(i, "descripcion").texto(), "BANCO D'ORO");  // trimmed, apostrophe as typed
             // Comes only from the modify case, so it shows that the update reached the row and
             // not just that the insert did.
             EXPECT_EQ(texto(c, i, "id_clasifica"), "1");
         }},
        {"plcuentas_obtener_x_id", "CALL ctbplcuentas_ObtenerxId('121201')", 0,
         q([](const Contabilidad& c) { return c.plcuentas_obtener_x_id("121201"); }), {"id_cuenta", "descripcion", "tipo"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "tipo"), "D"); }},
        {"plcuentas_obtener_x_id (código libre)", "CALL ctbplcuentas_ObtenerxId('999999')", 0,
         q([](const Contabilidad& c) { return c.plcuentas_obtener_x_id("999999"); }), {"id_cuenta"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},

        // Journal lines
        {"asiento_insertar", "ctbasientos_Insertar", 15, q([](const Contabilidad& c) {
             // Ten of the fifteen values are given; the credit, both dates and the two source ids
             // are left for the service to fill in. The line belongs to period 202508, so the
             // later report on 202507 still counts its three entries.
             return c.asiento_insertar(registro("ctb_asientos", {{"id_registro", "0000000050"}, {"id_periodo", "202508"},
                                                                 {"id_cuenta", "104101"}, {"debe", 10}, {"tipo_documento", "IM"},
                                                                 {"id_regasiento", "XXXXXXXXXX"}, {"estado", 1},
                                                                 {"user_registra", "U0001"}, {"tipo", "M"}, {"torigen", "X"}}));
         }), {}},
        {"asiento_modificar", "ctbasientos_Modificar", 15, q([](const Contabilidad& c) {
             // Changes the debit from 10 to 12.5. A value with a fraction shows that decimals
             // survive the trip to the server and back.
             return c.asiento_modificar(registro("ctb_asientos", {{"id_registro", "0000000050"}, {"id_periodo", "202508"},
                                                                  {"id_cuenta", "104101"}, {"debe", dec("12.5")}, {"tipo_documento", "IM"},
                                                                  {"estado", 1}, {"tipo", "M"}, {"torigen", "X"}}));
         }), {}},
        {"asiento_obtener_x_id", "CALL ctbasientos_ObtenerxId('0000000050')", 0,
         q([](const Contabilidad& c) { return c.asiento_obtener_x_id("0000000050"); }), kAsiento,
         [](const zv::Cursor& c) {
             // Exactly one row is required before cell 0 is read. Its debit must be the 12.5 of
             // the modify case, not the 10 first inserted.
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(numero(c, 0, "debe"), dec("12.5"));
             // Never set: stored as the empty date.
             EXPECT_EQ(c.valor(0, "fec_asiento").fecha(), QDate(1900, 1, 1));
         }},
        {"asiento_obtener_x_id (diez X)", "CALL ctbasientos_ObtenerxId('XXXXXXXXXX')", 0,
         q([](const Contabilidad& c) { return c.asiento_obtener_x_id("XXXXXXXXXX"); }), kAsiento,
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); EXPECT_EQ(c.num_columnas(), 15); }},
        {"asiento_listado", "CALL ctbasientos_Listado()", 0, q([](const Contabilidad& c) { return c.asiento_listado(); }),
         kAsiento, [](const zv::Cursor& c) { EXPECT_GE(c.num_filas(), 4); }},

        // Entry types
        {"tasiento_insertar", "ctbtipoasientos_Insertar", 4, q([](const Contabilidad& c) {
             // All four values of an entry type are given here, so this case sends nothing that
             // the service had to fill in.
             return c.tasiento_insertar(registro("ctb_tipo_asientos", {{"id_tipo_asiento", "050"},
                                                                       {"descripcion", "VENTAS DEL MES"}, {"estado", 1},
                                                                       {"origen", "C"}}));
         }), {}},
        {"tasiento_modificar", "ctbtipoasientos_Modificar", 4, q([](const Contabilidad& c) {
             // Same record with the state turned from 1 to 0. Type 050 stays inactive for the rest
             // of the run, and the later checks on entry types use 001 and 002.
             return c.tasiento_modificar(registro("ctb_tipo_asientos", {{"id_tipo_asiento", "050"},
                                                                        {"descripcion", "VENTAS DEL MES"}, {"estado", 0},
                                                                        {"origen", "C"}}));
         }), {}},
        {"tasiento_listado", "CALL ctbtipoasientos_Listado()", 0, q([](const Contabilidad& c) { return c.tasiento_listado(); }),
         {"id_tipo_asiento", "descripcion", "estado", "origen"}},
        {"tasiento_obtener_x_id", "CALL ctbtipoasientos_ObtenerxId('001')", 0,
         q([](const Contabilidad& c) { return c.tasiento_obtener_x_id("001"); }), {"id_tipo_asiento", "descripcion"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},

        // Code tables
        {"sunatcab_listado", "CALL ctbsunatcab_Listado()", 0, q([](const Contabilidad& c) { return c.sunatcab_listado(); }),
         {"id_tabsunat", "desc_tabla", "ancho_indice"}},
        {"sunatcab_obtener_x_id", "CALL ctbsunatcab_ObtenerxId('010')", 0,
         q([](const Contabilidad& c) { return c.sunatcab_obtener_x_id("010"); }), {"id_tabsunat", "desc_tabla", "ancho_indice"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "ancho_indice").entero(), 2); }},
        {"sunatdet_insertar", "ctbsunatdet_Insertar", 5, q([](const Contabilidad& c) {
             // A new entry in code table 010. It has its own record id, apart from the code 03 it
             // carries within the table, and it is by that record id that it is updated and read
             // below.
             return c.sunatdet_insertar(registro("ctb_sunat_det", {{"id_registro", "0000000050"}, {"id_tabsunat", "010"},
                                                                   {"cod_sunat", "03"}, {"descripcion", "BOLETA DE VENTA"},
                                                                   {"estado", 1}}));
         }), {}},
        {"sunatdet_modificar", "ctbsunatdet_Modificar", 5, q([](const Contabilidad& c) {
             // Shortens the description from BOLETA DE VENTA to BOLETA, which lets the read by id
             // tell the updated row from the inserted one.
             return c.sunatdet_modificar(registro("ctb_sunat_det", {{"id_registro", "0000000050"}, {"id_tabsunat", "010"},
                                                                    {"cod_sunat", "03"}, {"descripcion", "BOLETA"},
                                                                    {"estado", 1}}));
         }), {}},
        {"sunatdet_listado", "CALL ctbsunatdet_Listado()", 0, q([](const Contabilidad& c) { return c.sunatdet_listado(); }),
         {"id_registro", "id_tabsunat", "cod_sunat", "descripcion", "estado"}},
        {"sunatdet_obtener_x_id", "CALL ctbsunatdet_ObtenerxId('0000000050')", 0,
         q([](const Contabilidad& c) { return c.sunatdet_obtener_x_id("0000000050"); }), {"id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "descripcion"), "BOLETA"); }},

        // Exchange rates
        {"tc_insertar", "ctbtcambio_Insertar", 5, q([](const Contabilidad& c) {
             // The key is the date written as eight digits: 16 July 2025 gives 20250716. Both
             // forms are passed, and the caller has to keep them in step.
             return c.tc_insertar(registro("ctb_tcambio", {{"idfecha", "20250716"}, {"fecha", QDate(2025, 7, 16)},
                                                           {"compra", dec("3.55")}, {"venta", dec("3.56")}, {"user_registra", "U0001"}}));
         }), {}},
        {"tc_modificar", "ctbtcambio_Modificar", 5, q([](const Contabilidad& c) {
             // Only the buying rate changes, from 3.55 to 3.54. The read by id that follows
             // expects the lower figure, so an update that touched no row would be noticed.
             return c.tc_modificar(registro("ctb_tcambio", {{"idfecha", "20250716"}, {"fecha", QDate(2025, 7, 16)},
                                                            {"compra", dec("3.54")}, {"venta", dec("3.56")}, {"user_registra", "U0001"}}));
         }), {}},
        {"tc_listado", "CALL ctbtcambio_Listado()", 0, q([](const Contabilidad& c) { return c.tc_listado(); }),
         {"idfecha", "fecha", "compra", "venta", "user_registra"}},
        {"tc_obtener_x_id", "CALL ctbtcambio_ObtenerxId('20250716')", 0,
         q([](const Contabilidad& c) { return c.tc_obtener_x_id("20250716"); }), {"idfecha"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(numero(c, 0, "compra"), dec("3.54")); }},
        {"lista_tcambio", "CALL ctbtclista()", 0, q([](const Contabilidad& c) { return c.lista_tcambio(); }),
         {"id_periodo", "nomperiodo", "fecha", "compra", "venta", "registrado", "idfecha"},
         [](const zv::Cursor& c) {
             // Looks at the rate of 15 July from the test data, not at the one written above for
             // the 16th, so this check does not depend on those two writes.
             const int i = fila_de(c, "idfecha", "20250715");
             ASSERT_GE(i, 0);
             // The period comes as a readable name, month and year, next to its code in
             // id_periodo.
             EXPECT_EQ(texto(c, i, "nomperiodo"), "JULIO - 2025");
             // This listing gives the full name of whoever registered the rate, where tc_listado
             // returns the column user_registra instead.
             EXPECT_EQ(texto(c, i, "registrado"), "JUAN TORRES VEGA");
         }},

        // Posting rules
        {"cnfctbconcep_insertar", "ctbconfgconceptos_Insertar", 16, q([](const Contabilidad& c) {
             // Just the concept and one account are given out of sixteen values. The remaining
             // account slots must still be sent, and the read further down shows what they are
             // saved as.
             return c.cnfctbconcep_insertar(registro("ctb_confg_conceptos", {{"id_concepto", "0002"},
                                                                             {"db_cta_banco", "104101"}}));
         }), {}},
        {"cnfctbconcep_modificar", "ctbconfgconceptos_Modificar", 16, q([](const Contabilidad& c) {
             // Repeats the bank account along with the new one. The call passes all sixteen values
             // each time, so a caller should hand over the full set it wants kept and not only the
             // field that changed.
             return c.cnfctbconcep_modificar(registro("ctb_confg_conceptos", {{"id_concepto", "0002"},
                                                                              {"db_cta_banco", "104101"},
                                                                              {"hb_reconoc", "701101"}}));
         }), {}},
        {"cnfctbconcep_listado", "CALL ctbconfgconceptos_Listado()", 0,
         q([](const Contabilidad& c) { return c.cnfctbconcep_listado(); }),
         {"id_concepto", "db_provic_afecto", "db_provic_impuesto", "hb_provic_afecto", "hb_provic_impuesto"}},
        {"cnfctbconcep_obtener_x_id (huecos vacíos)", "CALL ctbconfgconceptos_ObtenerxId('0002')", 0,
         q([](const Contabilidad& c) { return c.cnfctbconcep_obtener_x_id("0002"); }), {"id_concepto"},
         [](const zv::Cursor& c) {
             // Reads the rule written above for concept 0002, where only two account slots were
             // ever filled.
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(texto(c, 0, "db_cta_banco"), "104101");
             // The filler is twelve zeros, neither null nor empty text. Code that asks whether a
             // slot has an account must compare with this value.
             EXPECT_EQ(texto(c, 0, "db_provic_afecto"), "000000000000");  // saved with no account
         }},
        {"cnfctbconcep_obtener_x_id", "CALL ctbconfgconceptos_ObtenerxId('0001')", 0,
         q([](const Contabilidad& c) { return c.cnfctbconcep_obtener_x_id("0001"); }), {"id_concepto", "db_provic_afecto"},
         [](const zv::Cursor& c) {
             // Concept 0001 comes from the test data and is not written by the cases above, so its
             // row shows the same layout without their influence.
             ASSERT_EQ(c.num_filas(), 1);
             // Counts the full width of the answer, since the column list of this case names only
             // the first two.
             EXPECT_EQ(c.num_columnas(), 16);
             // A slot without an account holds the same twelve zeros here as in the rule saved
             // through the service, so both kinds of row can be tested in one way.
             EXPECT_EQ(texto(c, 0, "hb_reconoc"), "000000000000");
         }},
        {"conceptocnf_insertar", "ctbconfigconceptos_Insertar", 9, q([](const Contabilidad& c) {
             // All nine values are given, the registration date among them. This rule is kept
             // under its own record id, so one concept can have several of them.
             return c.conceptocnf_insertar(registro("ctb_config_conceptos", {{"id_registro", "0000000050"},
                                                                             {"desc_concepto", "IGV ALQUILER"},
                                                                             {"id_concepto", "0001"}, {"id_cuenta", "701101"},
                                                                             {"id_tipo_asiento", "001"}, {"columna", "H"},
                                                                             {"valor_asignar", "I"}, {"id_user", "U0001"},
                                                                             {"fec_registro", QDate(2025, 7, 1)}}));
         }), {}},
        {"conceptocnf_modificar", "ctbconfigconceptos_Modificar", 9, q([](const Contabilidad& c) {
             // The date is left out this time, yet nine values must still go to the procedure. The
             // new description, IGV DEL ALQUILER, is what the read by id looks for.
             return c.conceptocnf_modificar(registro("ctb_config_conceptos", {{"id_registro", "0000000050"},
                                                                              {"desc_concepto", "IGV DEL ALQUILER"},
                                                                              {"id_concepto", "0001"}, {"id_cuenta", "701101"},
                                                                              {"id_tipo_asiento", "001"}, {"columna", "H"},
                                                                              {"valor_asignar", "I"}, {"id_user", "U0001"}}));
         }), {}},
        {"conceptocnf_listado", "CALL ctbconfigconceptos_Listado()", 0,
         q([](const Contabilidad& c) { return c.conceptocnf_listado(); }),
         {"id_registro", "desc_concepto", "id_concepto", "id_cuenta", "id_tipo_asiento", "columna", "valor_asignar",
          "id_user", "fec_registro"}},
        {"conceptocnf_obtener_x_id", "CALL ctbconfigconceptos_ObtenerxId('0000000050')", 0,
         q([](const Contabilidad& c) { return c.conceptocnf_obtener_x_id("0000000050"); }), {"id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "desc_concepto"), "IGV DEL ALQUILER"); }},
        {"cnfconcepto_insertar", "ctbcnfconceptos_Insertar", 12, q([](const Contabilidad& c) {
             // The rule has no particular document type, and XXX stands in that place instead of a
             // blank. Eight of the twelve values are given and the service completes the others.
             return c.cnfconcepto_insertar(registro("ctb_cnfconceptos", {{"id_registro", "0000000050"}, {"id_concepto", "0002"},
                                                                         {"id_tasiento", "001"}, {"id_doctrib", "XXX"},
                                                                         {"id_cuenta", "121201"}, {"columna", "D"},
                                                                         {"valor_asigna", "T"}, {"horactualiza", "09:05"}}));
         }), {}},
        {"cnfconcepto_modificar", "ctbcnfconceptos_Modificar", 12, q([](const Contabilidad& c) {
             // Only the time moves, from 09:05 to 09:06. That single minute is how the read by id
             // can tell that the update was applied.
             return c.cnfconcepto_modificar(registro("ctb_cnfconceptos", {{"id_registro", "0000000050"}, {"id_concepto", "0002"},
                                                                          {"id_tasiento", "001"}, {"id_doctrib", "XXX"},
                                                                          {"id_cuenta", "121201"}, {"columna", "D"},
                                                                          {"valor_asigna", "T"}, {"horactualiza", "09:06"}}));
         }), {}},
        {"cnfconcepto_listado", "CALL ctbcnfconceptos_Listado()", 0,
         q([](const Contabilidad& c) { return c.cnfconcepto_listado(); }),
         {"id_registro", "id_concepto", "id_tasiento", "id_doctrib", "id_cuenta", "columna", "valor_asigna"}},
        {"cnfconcepto_obtener_x_id", "CALL ctbcnfconceptos_ObtenerxId('0000000050')", 0,
         q([](const Contabilidad& c) { return c.cnfconcepto_obtener_x_id("0000000050"); }), {"id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "horactualiza"), "09:06"); }},

        // Concepts: eleven values, the links untouched.
        {"conceptos_insertar", "cjaconceptos_Insertar", 11, q([](const Contabilidad& c) {
             // An account link is passed in although the procedure takes only the eleven catalogue
             // values. It must be dropped, and the listing below confirms that the new concept
             // does not carry 121201.
             return c.conceptos_insertar(registro("cja_conceptos", {{"id_concepto", "0050"}, {"desc_larga", "LIMPIEZA"},
                                                                    {"desc_corta", "LIMPIEZA"}, {"tipo_calculo", "F"},
                                                                    {"ingreso", 1}, {"estado", 1}, {"db_provic", "121201"}}));
         }), {}},
        {"conceptos_modificar", "cjaconceptos_Modificar", 11, q([](const Contabilidad& c) {
             // The record is kept in a variable so that one more field can be set on it before the
             // call. Concept 0001 is used because it already has a link to 121201, which this
             // update must leave alone.
             auto reg = registro("cja_conceptos", {{"id_concepto", "0001"}, {"desc_larga", "ALQUILER DE PUESTO"},
                                                   {"desc_corta", "ALQUILER"}, {"tipo_calculo", "F"}, {"ingreso", 1},
                                                   {"estado", 1}, {"afecto_impuesto", 1}, {"afecto_recargo", 1}});
             // Account 999999 would be easy to spot in the listing if it were written by mistake.
             reg.set("db_provic", "999999");  // a link the catalogue must not write
             return c.conceptos_modificar(reg);
         }), {}},
        {"conceptos_listado", "CALL cjaconceptos_Listado()", 0, q([](const Contabilidad& c) { return c.conceptos_listado(); }),
         {"id_concepto", "desc_larga", "desc_corta", "tipo_calculo", "ahorro", "ingreso", "egreso", "estado",
          "afecto_impuesto", "afecto_recargo", "exonerado"},
         [](const zv::Cursor& c) {
             // The concept inserted above, found by its code. Its presence is asserted before the
             // link is read.
             const int i = fila_de(c, "id_concepto", "0050");
             ASSERT_GE(i, 0);
             // Twelve X are what a concept without a link holds, even though the insert was handed
             // 121201. This filler differs from the twelve zeros used in the posting rules, so the
             // two tests for no account cannot be swapped.
             EXPECT_EQ(texto(c, i, "db_provic"), "XXXXXXXXXXXX");
             const int j = fila_de(c, "id_concepto", "0001");
             // Still the link from the test data: the 999999 passed to the modify case never
             // reached the row.
             EXPECT_EQ(texto(c, j, "db_provic"), "121201");
             // The surcharge mark does belong to the catalogue values, so it shows that the same
             // update that left the link alone was really carried out.
             EXPECT_EQ(c.valor(j, "afecto_recargo").entero(), 1);
         }},
        {"conceptos_obtener_x_id", "CALL cjaconceptos_ObtenerxId('0001')", 0,
         q([](const Contabilidad& c) { return c.conceptos_obtener_x_id("0001"); }), {"id_concepto"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},

        // Document types and series
        {"doctrib_insertar (sin código)", "ctbdoctributario_Insertar", 21, q([](const Contabilidad& c) {
             // Only four of the twenty-one values are given. The two code fields are missing on
             // purpose, to see what the service stores for a document type that has no official
             // code.
             return c.doctrib_insertar(registro("ctb_doctributario", {{"id_doctrib", "050"}, {"descripcion", "VALE INTERNO"},
                                                                      {"emite", 1}, {"estado", 1}}));
         }), {}},
        {"doctrib_modificar", "ctbdoctributario_Modificar", 21, q([](const Contabilidad& c) {
             // Adds the income mark to the same type and still leaves the codes out, so the update
             // has to fill them in the same way as the insert.
             return c.doctrib_modificar(registro("ctb_doctributario", {{"id_doctrib", "050"}, {"descripcion", "VALE INTERNO"},
                                                                       {"emite", 1}, {"ingreso", 1}, {"estado", 1}}));
         }), {}},
        {"doctrib_modificar_operacion", "ctb_doctributario_operacion_modificar", 14, q([](const Contabilidad& c) {
             // The same record goes to a second procedure that takes fourteen values instead of
             // twenty-one. The service picks the fields this one needs, and the caller does not
             // have to build a different record.
             return c.doctrib_modificar_operacion(registro("ctb_doctributario", {{"id_doctrib", "050"},
                                                                                 {"descripcion", "VALE INTERNO"},
                                                                                 {"emite", 1}, {"ingreso", 1}, {"estado", 1}}));
         }), {}},
        {"doctrib_listado", "CALL ctbdoctributario_Listado()", 0, q([](const Contabilidad& c) { return c.doctrib_listado(); }),
         {"id_doctrib", "descripcion", "emite", "recepcion", "afecto_igv", "valor_inverso", "envsunat", "ingreso", "egreso",
          "credito", "cod_sunat", "tdoc_trib", "estado", "mostrar_operacion", "resumen_diario", "obliga_ruc",
          "afecto_detraccion", "rc_screen", "rc_txt", "rv_screen", "rv_txt"},
         [](const zv::Cursor& c) {
             // Finds the type by its code, since other document types from the test data are in
             // the same listing.
             const int i = fila_de(c, "id_doctrib", "050");
             ASSERT_GE(i, 0);
             // A missing code is kept as X repeated, two here and one in tdoc_trib below, and not
             // as null or blank. Code that reads these columns has to know both fillers.
             EXPECT_EQ(texto(c, i, "cod_sunat"), "XX");
             EXPECT_EQ(texto(c, i, "tdoc_trib"), "X");
         }},
        {"doctrib_obtener_x_id", "CALL ctbdoctributario_ObtenerxId('001')", 0,
         q([](const Contabilidad& c) { return c.doctrib_obtener_x_id("001"); }), {"id_doctrib", "descripcion"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        {"seriedoc_insertar", "ctbseriedoc_Insertar", 5, q([](const Contabilidad& c) {
             // The first series of the document type created above. The counter is not given, and
             // the series listing below expects it to start at 0, so the first number drawn would
             // be 1.
             return c.seriedoc_insertar(registro("ctb_serie_doc", {{"id_serie", "050"}, {"id_documento", "050"},
                                                                   {"serie", "V001"}, {"activo", 1}}));
         }), {}},
        {"seriedoc_modificar", "ctbseriedoc_Modificar", 5, q([](const Contabilidad& c) {
             // Sends the same values again, still without the counter. The listing must go on
             // showing 0 for this series afterwards.
             return c.seriedoc_modificar(registro("ctb_serie_doc", {{"id_serie", "050"}, {"id_documento", "050"},
                                                                    {"serie", "V001"}, {"activo", 1}}));
         }), {}},
        {"seriedoc_listado", "CALL ctbseriedoc_Listado()", 0, q([](const Contabilidad& c) { return c.seriedoc_listado(); }),
         {"id_serie", "id_documento", "serie", "correlativo", "activo"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(fila_de(c, "id_serie", "050"), "correlativo").entero(), 0); }},
        {"seriedoc_obtener_x_id", "CALL ctbseriedoc_ObtenerxId('001')", 0,
         q([](const Contabilidad& c) { return c.seriedoc_obtener_x_id("001"); }), {"id_serie"}},
        {"listado_series_documento", "CALL ctb_seriesdoc_listado()", 0,
         q([](const Contabilidad& c) { return c.listado_series_documento(); }),
         {"id_serie", "documento", "serie", "correlativo", "activo", "id_documento"},
         [](const zv::Cursor& c) { EXPECT_EQ(texto(c, fila_de(c, "id_serie", "001"), "documento"), "FACTURA"); }},
        {"listadocemitir_activo", "CALL ctb_listadocemitir_activo()", 0,
         q([](const Contabilidad& c) { return c.listadocemitir_activo(); }),
         {"id_documento", "desc_documento", "id_serie", "serie"},
         [](const zv::Cursor& c) {
             // Rows are looked up by series and not counted, so the active series V001 added above
             // does not disturb the check.
             EXPECT_GE(fila_de(c, "id_serie", "001"), 0);
             EXPECT_LT(fila_de(c, "id_serie", "003"), 0);  // an inactive series
         }},

        // Payables and detractions
        {"docxpagar_insertar", "ctbdocxpagar_Insertar", 23, q([](const Contabilidad& c) {
             // Ten of the twenty-three values are given. Total and balance both start at 59, and
             // the cases below follow that balance through an update and a part payment. The code
             // 000 in id_detraccion is a real row, whose rate a later case reads as 0.
             return c.docxpagar_insertar(registro("ctb_docxpagar", {{"id_documento", "0000000050"}, {"id_doctrib", "004"},
                                                                    {"serie", "F020"}, {"correlativo", "00000001"},
                                                                    {"numruc", "20100000002"}, {"razsocial", "FERRETERIA"},
                                                                    {"forpago", "CT0"}, {"total", 59}, {"saldo", 59},
                                                                    {"id_detraccion", "000"}}));
         }), {}},
        {"docxpagar_modificar", "ctbdocxpagar_Modificar", 23, q([](const Contabilidad& c) {
             // Changes the name of the supplier and also passes a balance of 0. The first change
             // must be saved and the second ignored.
             return c.docxpagar_modificar(registro("ctb_docxpagar", {{"id_documento", "0000000050"}, {"id_doctrib", "004"},
                                                                     {"serie", "F020"}, {"correlativo", "00000001"},
                                                                     {"numruc", "20100000002"}, {"razsocial", "FERRETERIA SAC"},
                                                                     {"forpago", "CT0"}, {"total", 59}, {"saldo", 0},
                                                                     {"id_detraccion", "000"}}));
         }), {}},
        {"docxpagar_obtener_x_id", "CALL ctbdocxpagar_ObtenerxId('0000000050')", 0,
         q([](const Contabilidad& c) { return c.docxpagar_obtener_x_id("0000000050"); }), {"id_documento"},
         [](const zv::Cursor& c) {
             ASSERT_EQ(c.num_filas(), 1);
             // Proves that the update ran; without this, a balance still at 59 could simply mean
             // that nothing had been written.
             EXPECT_EQ(texto(c, 0, "razsocial"), "FERRETERIA SAC");
             // The balance moves through docxpagar_rebajar_saldo instead: the next case lowers it
             // by 9, and the listing after that expects 59 - 9 = 50. These three cases depend on
             // each other in this order.
             EXPECT_EQ(numero(c, 0, "saldo"), zv::Decimal(59));  // the balance is not written back
         }},
        {"docxpagar_rebajar_saldo", "CALL ctb_docxpagar_rebajar_saldo('0000000050','9.0000000000')", 0,
         q([](const Contabilidad& c) { return c.docxpagar_rebajar_saldo("0000000050", zv::Decimal(9)); }), {}},
        {"docxpagar_listado", "CALL ctbdocxpagar_Listado()", 0, q([](const Contabilidad& c) { return c.docxpagar_listado(); }),
         {"id_documento", "id_doctrib", "serie", "correlativo", "fec_emision"},
         [](const zv::Cursor& c) { EXPECT_EQ(numero(c, fila_de(c, "id_documento", "0000000050"), "saldo"), zv::Decimal(50)); }},
        {"documento_pendiente_x_pagar", "CALL ctb_documento_pendiente_x_pagar()", 0,
         q([](const Contabilidad& c) { return c.documento_pendiente_x_pagar(); }),
         {"documento", "serie", "correlativo", "fec_emision", "razsocial", "total", "saldo", "fecvenc", "id_documento"}},
        {"documentos_pendiente_x_pagar", "CALL ctb_documentos_pendiente_x_pagar()", 0,
         q([](const Contabilidad& c) { return c.documentos_pendiente_x_pagar(); }),
         {"id_documento", "numruc", "razsocial", "documento", "sernum", "fec_emision", "fecvenc", "total", "saldo",
          "sustento", "estado_detraccion", "estado_pago"},
         [](const zv::Cursor& c) { EXPECT_EQ(texto(c, fila_de(c, "id_documento", "0000000001"), "sernum"), "F010-00000123"); }},
        {"listado_registro_documentos_x_pagar", "CALL ctb_registro_documentos_x_pagar()", 0,
         q([](const Contabilidad& c) { return c.listado_registro_documentos_x_pagar(); }),
         {"id_documento", "documento", "numdocumento", "numruc", "razsocial", "fec_emision", "forma_pago", "fecvenc",
          "afecto", "impuesto", "total", "saldo", "detraccion", "monto_detrac", "sustento", "desc_autoriza", "fecregistro",
          "nomusuario", "estadodoc"},
         [](const zv::Cursor& c) {
             // Uses the payable of the test data and not the one written above, whose balance has
             // been changed by the earlier cases.
             const int i = fila_de(c, "id_documento", "0000000001");
             EXPECT_EQ(texto(c, i, "estadodoc"), "R");  // pending and past its due date
             // The report resolves the authorising area to its name, so the caller does not need a
             // second lookup.
             EXPECT_EQ(texto(c, i, "desc_autoriza"), "GERENCIA");
         }},
        {"historial_pagos_documento", "CALL ctb_historial_pagos_documento('0000000001')", 0,
         q([](const Contabilidad& c) { return c.historial_pagos_documento("0000000001"); }),
         {"documento", "sernum", "fec_emision", "total"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "sernum"), "E001-00000002"); }},
        {"detraccion_insertar", "ctbdetracciones_Insertar", 4, q([](const Contabilidad& c) {
             // All four values are given. The rate is a percentage written as 4 and not as the
             // fraction 0.04.
             return c.detraccion_insertar(registro("ctb_detracciones", {{"id_detraccion", "050"}, {"descripcion", "TRANSPORTE"},
                                                                        {"porcentaje", 4}, {"estado", 1}}));
         }), {}},
        {"detraccion_modificar", "ctbdetracciones_Modificar", 4, q([](const Contabilidad& c) {
             // Turns the rate inactive and leaves the percentage as it was. The checks that follow
             // read code 000, so they do not depend on this row.
             return c.detraccion_modificar(registro("ctb_detracciones", {{"id_detraccion", "050"}, {"descripcion", "TRANSPORTE"},
                                                                         {"porcentaje", 4}, {"estado", 0}}));
         }), {}},
        {"detraccion_listado", "CALL ctbdetracciones_Listado()", 0,
         q([](const Contabilidad& c) { return c.detraccion_listado(); }), {"id_detraccion", "descripcion", "porcentaje", "estado"},
         [](const zv::Cursor& c) { EXPECT_EQ(numero(c, fila_de(c, "id_detraccion", "000"), "porcentaje"), zv::Decimal(0)); }},
        {"detraccion_obtener_x_id", "CALL ctbdetracciones_ObtenerxId('000')", 0,
         q([](const Contabilidad& c) { return c.detraccion_obtener_x_id("000"); }), {"id_detraccion"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},

        // Current accounts
        {"regmovimctacte_insertar", "ctbctactesocio_Insertar", 9, q([](const Contabilidad& c) {
             // The movement goes to member S0000050, whom the later checks never ask about. Booked
             // to S0000001 it would add a fourth movement to that statement and change the balance
             // of 130. Ten X in id_doccja say that no cash document is attached.
             return c.regmovimctacte_insertar(registro("ctb_ctacte_socio", {{"id_registro", "0000000050"}, {"id_socio", "S0000050"},
                                                                            {"tipo", "A"}, {"descripcion", "DEPOSITO"},
                                                                            {"monto", 10}, {"id_doccja", "XXXXXXXXXX"}}));
         }), {}},
        {"regmovimctacte_modificar", "ctbctactesocio_Modificar", 9, q([](const Contabilidad& c) {
             // Raises the amount from 10 to 12, and the read by id expects 12. An update that had
             // added the new amount to the old one would give 22 and fail there.
             return c.regmovimctacte_modificar(registro("ctb_ctacte_socio", {{"id_registro", "0000000050"}, {"id_socio", "S0000050"},
                                                                             {"tipo", "A"}, {"descripcion", "DEPOSITO"},
                                                                             {"monto", 12}, {"id_doccja", "XXXXXXXXXX"}}));
         }), {}},
        {"regmovimctacte_listado", "CALL ctbctactesocio_Listado()", 0,
         q([](const Contabilidad& c) { return c.regmovimctacte_listado(); }),
         {"id_registro", "id_socio", "tipo", "descripcion", "justifica", "monto", "fecregistro", "iduserreg", "id_doccja"}},
        {"regmovimctacte_obtener_x_id", "CALL ctbctactesocio_ObtenerxId('0000000050')", 0,
         q([](const Contabilidad& c) { return c.regmovimctacte_obtener_x_id("0000000050"); }), {"id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(numero(c, 0, "monto"), zv::Decimal(12)); }},
        {"ctacte_socio", "CALL ctb_ctacte_socio('S0000001')", 0, q([](const Contabilidad& c) { return c.ctacte_socio("S0000001"); }),
         {"id_registro", "fecregistro", "descripcion", "adicional_concepto", "tipo", "monto", "docum_ingreso", "id_documento",
          "tipo_registro"},
         [](const zv::Cursor& c) {
             // The statement has a fixed order, since the next two checks read rows 0 and 2 by
             // position. A change in how the procedure sorts would break them.
             ASSERT_EQ(c.num_filas(), 3);
             // A movement without a document shows ten X in this column, so a caller must test for
             // that filler before using the value as a document id.
             EXPECT_EQ(texto(c, 0, "id_documento"), "XXXXXXXXXX");
             EXPECT_EQ(texto(c, 2, "id_documento"), "0000000003");  // the withdrawal's paying document
         }},
        {"ctacte_socio (sin movimientos)", "CALL ctb_ctacte_socio('S0000002')", 0,
         q([](const Contabilidad& c) { return c.ctacte_socio("S0000002"); }), {"id_registro"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"saldo_ctacte_socio", "CALL ctb_saldo_ctacte_socio()", 0,
         q([](const Contabilidad& c) { return c.saldo_ctacte_socio(); }), {"id_persona", "apenom", "monto"},
         [](const zv::Cursor& c) {
             // The balance is one figure for the member, where the statement above lists the three
             // movements separately.
             EXPECT_EQ(numero(c, fila_de(c, "id_persona", "S0000001"), "monto"), zv::Decimal(130));
             // A member without movements is left out altogether and does not appear with a
             // balance of 0. A caller that finds no row should read it as nothing owed either way.
             EXPECT_LT(fila_de(c, "id_persona", "S0000002"), 0);
         }},

        // Posting sources (their rows are checked in test_fuentes.cpp)
        {"datos_provisiones_x_periodo", "CALL ctb_datos_provisiones_x_periodo('202507')", 0,
         q([](const Contabilidad& c) { return c.datos_provisiones_x_periodo("202507"); }),
         {"id_registro", "id_cabecera", "id_concepto", "desc_concepto", "monto", "fecha", "tipo_origen", "id_concep_dscto"}},
        {"datos_asientos_x_periodo", "CALL ctb_datos_asientos_x_periodo('202507')", 0,
         q([](const Contabilidad& c) { return c.datos_asientos_x_periodo("202507"); }),
         {"id_registro", "id_cabecera", "id_concepto", "monto", "tipo_origen", "fecha", "impuesto", "reverso"}},
        {"datos_docemitidos_x_periodo", "CALL ctb_datos_docemitidos_x_periodo('202507')", 0,
         q([](const Contabilidad& c) { return c.datos_docemitidos_x_periodo("202507"); }),
         {"id_documento", "id_registro", "doctrib", "id_concepto", "desc_concepto", "fecha", "total", "impuesto"}},
        {"obtener_registros_asientos_provision", "CALL ctb_obtener_registros_para_asientos_provis('202507')", 0,
         q([](const Contabilidad& c) { return c.obtener_registros_asientos_provision("202507"); }), kLineasListas},
        {"obtener_registros_asientos_mvcaja", "CALL ctb_obtener_registros_para_asientos_mvcaja('202507')", 0,
         q([](const Contabilidad& c) { return c.obtener_registros_asientos_mvcaja("202507"); }), kLineasListas},
        {"obtener_registros_asientos_reconoc", "CALL ctb_obtener_registros_para_asientos_reconc('202507')", 0,
         q([](const Contabilidad& c) { return c.obtener_registros_asientos_reconoc("202507"); }), kLineasListas},
        {"obtener_registros_procesar_asientos", "CALL ctb_obtener_registros_procesar_asientos('202507')", 0,
         q([](const Contabilidad& c) { return c.obtener_registros_procesar_asientos("202507"); }),
         {"id_cuenta", "debe", "haber", "id_concepto", "desc_concepto", "fecha", "tipo_operacion", "docemitido",
          "docsustento", "sernum_docsustento", "id_registro"}},
        {"obtener_registros_procesar_provicional", "CALL ctb_obtener_registros_procesar_provicional('202507')", 0,
         q([](const Contabilidad& c) { return c.obtener_registros_procesar_provicional("202507"); }),
         {"id_cuenta", "desc_cuenta", "debe", "haber", "id_registro", "tipo", "id_concepto", "desc_concepto", "contabilizar"}},

        // Posting control and entry reports
        {"control_contabilizacion", "CALL ctb_control_contabilizacion()", 0,
         q([](const Contabilidad& c) { return c.control_contabilizacion(); }),
         {"desc_tipo_asiento", "nom_periodo", "fec_registro", "user_procesa", "id_periodo", "tipo_documento"},
         [](const zv::Cursor& c) {
             // Looked up by the type of entry, because the first column holds its description and
             // the answer may list other types too.
             const int i = fila_de(c, "tipo_documento", "001");
             ASSERT_GE(i, 0);
             // Both this and the user below are names resolved by the procedure, while the codes
             // needed for further calls stay in id_periodo and tipo_documento.
             EXPECT_EQ(texto(c, i, "desc_tipo_asiento"), "PROVISION DE ORDENES");
             EXPECT_EQ(texto(c, i, "user_procesa"), "JUAN TORRES VEGA");
         }},
        {"asiento_documento", "CALL ctb_asiento_documento('0000000001')", 0,
         q([](const Contabilidad& c) { return c.asiento_documento("0000000001"); }),
         {"id_documento", "comprobante", "sernum", "operacion", "fecemision", "user_contabiliza", "fec_registro", "id_cuenta",
          "desc_cuenta", "debe", "haber"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "sernum"), "F001-00000010"); }},
        {"asiento_documento (no contabilizado)", "CALL ctb_asiento_documento('0000000003')", 0,
         q([](const Contabilidad& c) { return c.asiento_documento("0000000003"); }), {"id_documento"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"asientos_x_periodo", "CALL ctb_asientos_x_periodo('202507','202507')", 0,
         q([](const Contabilidad& c) { return c.asientos_x_periodo("202507", "202507"); }),
         {"id_registro", "fec_asiento", "id_cuenta", "desc_cuenta", "debe", "haber", "nomuserregistra", "id_doccabec",
          "dsc_docemitodo", "sernum_emitido", "fecemison_doc", "id_persona", "numdni", "numruc", "nompersona"},
         [](const zv::Cursor& c) {
             // The range starts and ends in the same period, which shows that both ends are
             // included. The line written above for 202508 falls outside it and must not be
             // counted.
             ASSERT_EQ(c.num_filas(), 3);
             // A posting that comes from an issued document: it has to bring the id of that
             // document and the name of its type.
             const int i = fila_de(c, "id_registro", "0000000003");
             EXPECT_EQ(texto(c, i, "id_doccabec"), "0000000001");
             EXPECT_EQ(texto(c, i, "dsc_docemitodo"), "FACTURA");
             // An order line's posting names the order's person, not a document.
             const int j = fila_de(c, "id_registro", "0000000001");
             // Here the lack of a document is a true null, unlike the statement of a member, which
             // fills the column with ten X. The check has to ask for null and not compare with a
             // filler.
             EXPECT_TRUE(c.valor(j, "id_doccabec").es_nulo());
             // The apostrophe in the name must come through unchanged in an answer, just as it
             // does in the account description written earlier.
             EXPECT_EQ(texto(c, j, "nompersona"), "PEREZ O'NEIL ANA");
         }},
        {"ver_doc_nocontab_x_concepto", "CALL ctb_ver_doc_nocontab_x_concepto('0002','202507')", 0,
         q([](const Contabilidad& c) { return c.ver_doc_nocontab_x_concepto("0002", "202507"); }),
         {"serie", "correlativo", "razsocial", "fec_emision"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "correlativo"), "00000010"); }},
        {"rpt_provisiones_periodo", "CALL ctb_provisiones_x_periodos('202507','202508')", 0,
         q([](const Contabilidad& c) { return c.rpt_provisiones_periodo("202507", "202508"); }),
         {"id_persona", "numdni", "numruc", "apenom", "id_concepto", "concepto", "monto", "saldo", "fecemision", "id_periodo",
          "nomperiodo", "id_puesto", "desc_puesto", "tipo_asigna"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 3); EXPECT_EQ(texto(c, 0, "tipo_asigna"), "S"); }},

        // Periods
        {"periodos_para_contabilizar R", "CALL ctb_periodos_x_contabilizar_r()", 0,
         q([](const Contabilidad& c) { return c.periodos_para_contabilizar("R"); }), {"id_periodo", "nomperiodo"},
         [](const zv::Cursor& c) {
             // With R the answer holds a single period. The letter decides which procedure is
             // called: R and D each have their own, and an empty text falls back to the general
             // one.
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_TRUE(c.valor(0, 0).es_numero());  // a number: callers write it with six digits
             // Read as a whole number the period is 202507, year first, so periods sort correctly
             // as numbers.
             EXPECT_EQ(c.valor(0, 0).entero(), 202507);
         }},
        {"periodos_para_contabilizar D", "CALL ctb_periodos_x_contabilizar_d()", 0,
         q([](const Contabilidad& c) { return c.periodos_para_contabilizar("D"); }), {"id_periodo", "nomperiodo"}},
        {"periodos_para_contabilizar vacío", "CALL ctb_periodos_x_contabilizar()", 0,
         q([](const Contabilidad& c) { return c.periodos_para_contabilizar(""); }), {"id_periodo", "nomperiodo"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.valor(0, 0).entero(), 202507); }},
        {"periodos_x_contabilizar", "CALL ctb_periodos_x_contabilizar()", 0,
         q([](const Contabilidad& c) { return c.periodos_x_contabilizar(); }), {"id_periodo", "nomperiodo"}},
        {"periodos_contabilizados", "CALL ctb_periodos_contabilizados_x_tipo_asiento('001')", 0,
         q([](const Contabilidad& c) { return c.periodos_contabilizados("001"); }), {"id_periodo", "nomperiodo"},
         [](const zv::Cursor& c) {
             // One posted period is expected for entry type 001, and the two checks below read it
             // by position.
             ASSERT_EQ(c.num_filas(), 1);
             // Text here, although the column has the same name as in the periods still to be
             // posted, where it is a number. A caller that compares the two lists has to bring
             // them to one type first.
             EXPECT_TRUE(c.valor(0, 0).es_texto());
             EXPECT_EQ(texto(c, 0, "nomperiodo"), "JULIO - 2025");
         }},
        {"todos_periodos_contabilizados", "CALL ctb_todos_periodos_contabilizado()", 0,
         q([](const Contabilidad& c) { return c.todos_periodos_contabilizados(); }), {"id_periodo", "nombre_periodo"},
         [](const zv::Cursor& c) { EXPECT_GE(fila_de(c, "id_periodo", "202508"), 0); }},

        // Rule lookups and concept lists
        {"config_x_concepto", "CALL ctb_config_x_concepto('0001')", 0,
         q([](const Contabilidad& c) { return c.config_x_concepto("0001"); }),
         {"desc_concepto", "id_cuenta", "desc_cuenta", "desc_tipo_asiento", "columna", "valor", "id_registro"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 3); }},
        {"config_x_concepto (sin reglas)", "CALL ctb_config_x_concepto('0004')", 0,
         q([](const Contabilidad& c) { return c.config_x_concepto("0004"); }), {"desc_concepto"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"configuracion_x_concepto", "CALL ctb_cnf_x_concepto('0001')", 0,
         q([](const Contabilidad& c) { return c.configuracion_x_concepto("0001"); }),
         {"id_tipo_asiento", "id_cuenta", "columna", "valor_asignar"},
         [](const zv::Cursor& c) { EXPECT_GE(fila_de(c, "valor_asignar", "A"), 0); }},
        {"configuracion_concepto_x_documento C", "CALL ctb_configuracion_concepto_x_documento('0001','001','C')", 0,
         q([](const Contabilidad& c) { return c.configuracion_concepto_x_documento("0001", "001", "C"); }),
         {"id_cuenta", "desc_cuenta", "desc_tasiento", "columna", "valor", "id_registro"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "id_cuenta"), "701101"); }},
        {"configuracion_concepto_x_documento R", "CALL ctb_configuracion_concepto_x_documento('0001','XXX','R')", 0,
         q([](const Contabilidad& c) { return c.configuracion_concepto_x_documento("0001", "XXX", "R"); }),
         {"id_cuenta"}, [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "id_cuenta"), "121201"); }},
        {"configuracion_concepto_x_documento (sin reglas)", "CALL ctb_configuracion_concepto_x_documento('0004','001','C')",
         0, q([](const Contabilidad& c) { return c.configuracion_concepto_x_documento("0004", "001", "C"); }), {"id_cuenta"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"config_conceptos_r", "CALL ctb_config_conceptos_r()", 0, q([](const Contabilidad& c) { return c.config_conceptos_r(); }),
         {"id_concepto", "id_cuenta", "desc_cuenta", "columna", "valor_asigna"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 2); }},
        {"conf_concep_tipo_asiento", "CALL ctb_conf_concep_tipo_asiento('002')", 0,
         q([](const Contabilidad& c) { return c.conf_concep_tipo_asiento("002"); }),
         {"id_concepto", "id_doctrib", "id_cuenta", "desc_cuenta", "columna", "valor_asigna"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 1); }},
        {"listado_config_conceptos", "CALL ctb_listado_config_conceptos()", 0,
         q([](const Contabilidad& c) { return c.listado_config_conceptos(); }),
         {"id_concepto", "id_registro", "id_cuenta", "descripcion", "tipo_asiento", "columna", "valor", "nomusuario",
          "fec_registro"},
         [](const zv::Cursor& c) {
             // Goes through every row, since the limit on the length of these texts must hold for
             // the whole listing and not only for one known rule.
             for (int i = 0; i < c.num_filas(); ++i) {
                 // The three limits apply to the text after trimming: a type of entry may be 30
                 // characters long, a column name 5 and a value 13. A longer description added to
                 // the procedure would fail here.
                 EXPECT_LE(texto(c, i, "tipo_asiento").size(), 30);
                 EXPECT_LE(texto(c, i, "columna").size(), 5);
                 EXPECT_LE(texto(c, i, "valor").size(), 13);
             }
         }},
        {"listado_conceptos", "CALL ctb_listado_conceptos()", 0, q([](const Contabilidad& c) { return c.listado_conceptos(); }),
         {"id_concepto", "desc_larga", "desc_corta", "ingreso", "egreso", "ahorro", "afecto_recargo", "afecto_impuesto",
          "estado", "tipo_calculo", "desc_tcalculo", "confctbl"},
         [](const zv::Cursor& c) {
             // The mark tells whether a concept has posting rules: 0001 has three in the rule
             // lookup above and shows 1.
             EXPECT_EQ(texto(c, fila_de(c, "id_concepto", "0001"), "confctbl"), "1");
             // Concept 0004 has none there, and so shows 0. The two answers come from different
             // procedures and must agree.
             EXPECT_EQ(texto(c, fila_de(c, "id_concepto", "0004"), "confctbl"), "0");
             // The spelled-out form of the calculation type. The modify case above saved F for
             // this concept, and the listing returns the code in tipo_calculo with its meaning
             // here.
             EXPECT_EQ(texto(c, fila_de(c, "id_concepto", "0001"), "desc_tcalculo"), "MONTO FIJO CONFIGURADO");
         }},
        {"lista_conceptos_clasif", "CALL ctb_estructura_conceptos()", 0,
         q([](const Contabilidad& c) { return c.lista_conceptos_clasif(); }),
         {"identifica", "id_padre", "descripcion", "id_concepto", "nivel"},
         [](const zv::Cursor& c) {
             // The first row is the root of the tree and has no parent. The rows come flat, and a
             // caller builds the tree by matching id_padre with identifica, so a parent that is
             // empty marks where to start.
             EXPECT_EQ(texto(c, 0, "id_padre"), "");
             // Follows one branch: the row E0004 hangs from E0000, which is the value to look for
             // in identifica to find its parent.
             EXPECT_EQ(texto(c, fila_de(c, "identifica", "E0004"), "id_padre"), "E0000");
         }},
        {"listado_set_x_concepto", "CALL ctb_setconcepto('0001')", 0,
         q([](const Contabilidad& c) { return c.listado_set_x_concepto("0001"); }),
         {"id_registro", "id_concepto", "desc_concepto", "tipo_concepto", "tipocalculo", "fec_inicio", "fec_fin", "monto",
          "estado"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(c.valor(0, "fec_fin").fecha().year(), 1900); }},
        {"plctas_estructura", "CALL ctb_plctas_estructura()", 0, q([](const Contabilidad& c) { return c.plctas_estructura(); }),
         {"identifica", "id_padre", "id_cuenta", "descripcion", "tipo", "nivel"},
         [](const zv::Cursor& c) { EXPECT_EQ(texto(c, 0, "id_cuenta"), "10"); }},

        // Debts and collections
        {"deudas_totales", "CALL rpt_deudas_totales()", 0, q([](const Contabilidad& c) { return c.deudas_totales(); }),
         {"id_persona", "apepat_persona", "id_concepto", "desc_concepto", "fecemision", "per_asignado", "saldo",
          "user_registra", "id_puesto", "dsc_puesto"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(numero(c, 0, "saldo"), zv::Decimal(40)); }},
        {"deudas_al_periodo", "CALL ctb_deudas_al_periodo('202507')", 0,
         q([](const Contabilidad& c) { return c.deudas_al_periodo("202507"); }),
         {"id_persona", "apenom", "id_concepto", "concepto", "id_puesto", "puesto", "nom_periodo", "saldo"}},
        {"reporte_deudas_a_periodo", "CALL ctb_rpt_deudas_a_periodo('202507')", 0,
         q([](const Contabilidad& c) { return c.reporte_deudas_a_periodo("202507"); }),
         {"socio", "apenom", "id_concepto", "desc_concepto", "saldo", "id_periodo"}},
        {"preprovicio_x_concepto_periodo", "CALL ctb_preprovicio_x_concepto_periodo('0001','202507')", 0,
         q([](const Contabilidad& c) { return c.preprovicio_x_concepto_periodo("0001", "202507"); }),
         {"id_persona", "apenom", "id_puesto", "desc_puesto", "fecemision", "monto", "saldo", "perpago"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "perpago"), "202507"); }},
        {"items_x_cobrar_x_persona", "CALL ctb_items_x_cobrar_x_persona('S0000001')", 0,
         q([](const Contabilidad& c) { return c.items_x_cobrar_x_persona("S0000001"); }),
         {"orden", "fecemision", "nomperiodo", "descripcion", "adic_concepto", "saldo", "id_concepto", "id_registro",
          "id_cabecera", "reembolsa"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "orden"), "R001-00000001"); }},
        {"documentos_x_cobrar", "CALL ctb_documentos_x_cobrar()", 0,
         q([](const Contabilidad& c) { return c.documentos_x_cobrar(); }),
         {"documento", "razsocial", "subtotal", "impuesto", "total", "saldo", "fec_emision", "fecvenc", "id_documento"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); }},
        {"docemitidos_x_item", "CALL ctb_docemitidos_x_item('D000000001')", 0,
         q([](const Contabilidad& c) { return c.docemitidos_x_item("D000000001"); }),
         {"documento", "numero", "fec_emision", "fec_cobro", "subtotal", "impuesto", "total", "fondo", "id_documento"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "fondo"), "CAJA PRINCIPAL"); }},

        // Issued documents and cash movements
        {"listado_documentos_emitidos", "CALL ctb_listado_documentos_emitidos()", 0,
         q([](const Contabilidad& c) { return c.listado_documentos_emitidos(); }),
         {"tipo_movimiento", "documento", "sernum", "fec_emision", "fec_registro", "razsocial", "total", "forma_pago",
          "estado", "adjuntos", "envio_sunat", "id_fondo", "id_documento"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 3); }},
        {"docemitodos_x_periodo_detallado", "CALL rpt_docemitodos_x_periodo('2025/07/01','2025/07/31')", 0,
         q([d0, d1](const Contabilidad& c) { return c.docemitodos_x_periodo_detallado(d0, d1); }),
         {"tipo_movimiento", "descripcion", "serie", "correlativo", "fec_emision", "razsocial", "desc_larga",
          "adicional_concepto", "afecto", "inafecto", "exonerado", "impuesto", "total", "docsustento", "ser_sustento",
          "num_sustento", "fondo", "estado"}},
        {"ctb_movims_caja_total", "CALL ctb_movims_caja_total()", 0,
         q([](const Contabilidad& c) { return c.ctb_movims_caja_total(); }),
         {"fec_emision", "tipo_movimiento", "tpersona", "idperiodo", "id_concepto", "desc_concepto", "id_doctrib",
          "docemitido", "subtotal", "impuesto", "total"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 3); }},
        {"movimientos_x_periodo", "CALL ctb_movimientos_periodo('2025/07/01','2025/07/31')", 0,
         q([d0, d1](const Contabilidad& c) { return c.movimientos_x_periodo(d0, d1); }),
         {"movimiento", "fondo", "documento", "num_docemitido", "ser_docemitido", "fecemision", "id_persona", "numdni",
          "numruc", "codunico", "razonsocial", "id_concepto", "desc_concepto", "numcochera", "subtotal", "impuesto", "total",
          "per_genera", "permovimiento"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 3); EXPECT_TRUE(c.valor(0, "numcochera").es_nulo()); }},
        {"movim_caja_detalle", "CALL ctb_movim_caja_detalle('001')", 0,
         q([](const Contabilidad& c) { return c.movim_caja_detalle("001"); }),
         {"id_registro", "fecha", "descripcion", "id_persona", "numdni", "numruc", "razonsocial", "ingreso", "egreso", "saldo",
          "desc_documento", "serie", "correlativo", "desc_docsutento", "serdocsustento", "numdocsustento", "id_periodo"}},
        {"movim_caja_cabecera", "CALL ctb_movim_caja_cabecera('001')", 0,
         q([](const Contabilidad& c) { return c.movim_caja_cabecera("001"); }),
         {"id_documento", "fec_emision", "id_persona", "numdni", "numruc", "razsocial", "ingreso", "egreso", "saldo",
          "desc_documento", "serie", "correlativo", "desc_docsutento", "serdocsustento", "numdocsustento"},
         [](const zv::Cursor& c) {
             // Fund 001 accounts for two rows, while the listing of issued documents has three;
             // the answer is limited to the fund that was asked for.
             ASSERT_EQ(c.num_filas(), 2);
             // The income is checked on a row found by its document id, so the order of the rows
             // does not matter. As a header report it has one amount for the document, where the
             // detail report above works with its lines.
             EXPECT_EQ(numero(c, fila_de(c, "id_documento", "0000000001"), "ingreso"), zv::Decimal(276));
         }},
    };
}

// One test runs the whole table, because the cases share the database and build on each other; run
// one by one, many of the reads would not find their rows.
TEST_F(ContabilidadBD, CadaMetodoLlamaASuProcedimientoYDevuelveSuForma) {
    // The message log is passed along with the cases so that the runner can also look at what was
    // shown to the user when a call fails.
    accounting::prueba::comprobar_casos(casos(), msg());
}

}  // namespace
