/*
 * Translates accounting operations into database procedure calls, with hardly any logic of its
 * own. Writes go through ejecutar_registro, which takes a record and optionally the columns to
 * send, or through ejecutar, which takes loose values; both give an int that is returned
 * untouched. Reads go through consultar and give an optional cursor, where no value means the
 * query failed. Values are positional, so their order in the braces must follow the procedure. The
 * exceptions to plain forwarding are the concept catalogue, whose records are first cut to a fixed
 * layout, and the period query that picks its procedure by a letter.
 */
#include "accounting/contabilidad.h"

#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

// One line per method: the procedure and its values in the procedure's order.

namespace datos {

using Consulta = Contabilidad::Consulta;

namespace {

// The eleven columns of the concept's catalogue layout, in their order.
const QStringList& columnas_concepto() {
    // Built once, on the first call, and shared afterwards by reference. concepto_catalogo fills
    // its record in this order, so a name moved here also moves in the record that is sent.
    static const QStringList c{"id_concepto", "desc_larga",      "desc_corta",     "tipo_calculo",
                               "ahorro",      "ingreso",         "egreso",         "estado",
                               "afecto_impuesto", "afecto_recargo", "exonerado"};
    return c;
}

// Builds a new record for the same table with just the catalogue columns and leaves the caller's
// record as it was. A record that also carries db_provic and hb_provic comes out with the eleven
// catalogue fields and without those two.
zv::Registro concepto_catalogo(const zv::Registro& reg) {
    zv::Registro r(reg.tabla());
    for (const QString& c : columnas_concepto()) r.set(c, reg.get(c));
    return r;
}

}  // namespace

// The writes from here to cnfconcepto_modificar give no column list, so nothing is filtered at
// this level: the caller must build the record with the fields its procedure expects. Where a
// table has fields that must stay out, use the form with a list, as the doctrib writes do.
int Contabilidad::plcuentas_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbplcuentas_Insertar"), reg); }
int Contabilidad::plcuentas_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbplcuentas_Modificar"), reg); }
int Contabilidad::asiento_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbasientos_Insertar"), reg); }
int Contabilidad::asiento_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbasientos_Modificar"), reg); }
int Contabilidad::tasiento_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbtipoasientos_Insertar"), reg); }
int Contabilidad::tasiento_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbtipoasientos_Modificar"), reg); }
int Contabilidad::sunatdet_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbsunatdet_Insertar"), reg); }
int Contabilidad::sunatdet_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbsunatdet_Modificar"), reg); }
int Contabilidad::tc_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbtcambio_Insertar"), reg); }
int Contabilidad::tc_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbtcambio_Modificar"), reg); }
// Three separate families follow whose names differ by a few letters: cnfctbconcep uses
// ctbconfgconceptos, conceptocnf uses ctbconfigconceptos and cnfconcepto uses ctbcnfconceptos.
// Their listings and lookups below keep the same pairing, so a change to one family must not
// borrow a procedure name from another.
int Contabilidad::cnfctbconcep_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbconfgconceptos_Insertar"), reg); }
int Contabilidad::cnfctbconcep_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbconfgconceptos_Modificar"), reg); }
int Contabilidad::conceptocnf_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbconfigconceptos_Insertar"), reg); }
int Contabilidad::conceptocnf_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbconfigconceptos_Modificar"), reg); }
int Contabilidad::cnfconcepto_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbcnfconceptos_Insertar"), reg); }
int Contabilidad::cnfconcepto_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbcnfconceptos_Modificar"), reg); }
// The type's 21 columns: a record built from the table also carries doc_requerido, which the
// type's writes leave alone.
static const QStringList& columnas_doctrib() {
    // Position matters as well as content: doctrib_modificar_operacion takes the first fourteen
    // names, up to mostrar_operacion. A new column therefore belongs after that one, unless the
    // operation procedure is to receive it too.
    static const QStringList c = {"id_doctrib", "descripcion", "emite", "recepcion", "afecto_igv", "valor_inverso",
                                  "envsunat", "ingreso", "egreso", "credito", "cod_sunat", "tdoc_trib", "estado",
                                  "mostrar_operacion", "resumen_diario", "obliga_ruc", "afecto_detraccion",
                                  "rc_screen", "rc_txt", "rv_screen", "rv_txt"};
    return c;
}
int Contabilidad::doctrib_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("ctbdoctributario_Insertar"), reg, columnas_doctrib());
}
int Contabilidad::doctrib_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("ctbdoctributario_Modificar"), reg, columnas_doctrib());
}
// Sends a prefix of the shared list: id_doctrib to mostrar_operacion, indexes 0 to 13. The seven
// from resumen_diario to rv_txt are not passed, so changes to them in the record have no effect
// through this call; doctrib_modificar is the one that carries them.
int Contabilidad::doctrib_modificar_operacion(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("ctb_doctributario_operacion_modificar"), reg, columnas_doctrib().mid(0, 14));
}
int Contabilidad::seriedoc_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbseriedoc_Insertar"), reg); }
int Contabilidad::seriedoc_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbseriedoc_Modificar"), reg); }
int Contabilidad::docxpagar_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbdocxpagar_Insertar"), reg); }
int Contabilidad::docxpagar_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbdocxpagar_Modificar"), reg); }
int Contabilidad::detraccion_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbdetracciones_Insertar"), reg); }
int Contabilidad::detraccion_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbdetracciones_Modificar"), reg); }
int Contabilidad::regmovimctacte_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbctactesocio_Insertar"), reg); }
int Contabilidad::regmovimctacte_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbctactesocio_Modificar"), reg); }
// Only the key and the amount are sent, so the caller may pass a full movement record and its
// other fields are not part of the update. Use regmovimctacte_modificar to change those.
int Contabilidad::regmovimctacte_modificar_monto(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("ctb_ctacte_socio_monto_modificar"), reg,
                             {QStringLiteral("id_registro"), QStringLiteral("monto")});
}
// The record is narrowed first, because one read with its account links holds more fields than the
// catalogue procedure takes. Insert and modify share the same narrowing, so a field added to the
// catalogue has to be added in columnas_concepto for both.
int Contabilidad::conceptos_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("cjaconceptos_Insertar"), concepto_catalogo(reg));
}
int Contabilidad::conceptos_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("cjaconceptos_Modificar"), concepto_catalogo(reg));
}
// The counterpart of conceptos_modificar: it sends the concept's key and its six db_ and hb_
// account fields, which the catalogue writes drop. Saving a concept with both its description and
// its accounts therefore takes two calls, and this one needs an id_concepto that is already
// settled.
int Contabilidad::conceptos_vincular_contable(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("cjaconceptos_vincular_contable"), reg,
                             {QStringLiteral("id_concepto"), QStringLiteral("db_provic"), QStringLiteral("hb_provic"),
                              QStringLiteral("db_movcja"), QStringLiteral("hb_movcja"), QStringLiteral("db_reconoc"),
                              QStringLiteral("hb_reconoc")});
}
// Deletion needs only the key, so it goes as a loose value and no record has to be built.
int Contabilidad::plcuentas_eliminar(const QString& id_cuenta) const {
    return ejecutar(QStringLiteral("ctb_plcuentas_eliminar"), {id_cuenta});
}
// The subtraction is left to the procedure; the caller passes the amount to take off, not the new
// balance. The amount stays a zv::Decimal on the way and is handed on as given, so its sign and
// size are for the caller to settle.
int Contabilidad::docxpagar_rebajar_saldo(const QString& id_documento, const zv::Decimal& monto) const {
    return ejecutar(QStringLiteral("ctb_docxpagar_rebajar_saldo"), {id_documento, monto});
}

// The listings take no filter. A caller has to tell two outcomes apart: no value after a failed
// query, and a cursor with zero rows when the query ran but found nothing. Test the optional
// before reading any row, as cntdocseremitido::cargar does.
Consulta Contabilidad::plcuentas_listado() const { return consultar(QStringLiteral("ctbplcuentas_listado")); }
Consulta Contabilidad::asiento_listado() const { return consultar(QStringLiteral("ctbasientos_Listado")); }
Consulta Contabilidad::tasiento_listado() const { return consultar(QStringLiteral("ctbtipoasientos_Listado")); }
Consulta Contabilidad::sunatcab_listado() const { return consultar(QStringLiteral("ctbsunatcab_Listado")); }
Consulta Contabilidad::sunatdet_listado() const { return consultar(QStringLiteral("ctbsunatdet_Listado")); }
Consulta Contabilidad::tc_listado() const { return consultar(QStringLiteral("ctbtcambio_Listado")); }
// A second listing of exchange rates with its own procedure; it is not interchangeable with
// tc_listado, whose result comes from ctbtcambio_Listado.
Consulta Contabilidad::lista_tcambio() const { return consultar(QStringLiteral("ctbtclista")); }
Consulta Contabilidad::cnfctbconcep_listado() const { return consultar(QStringLiteral("ctbconfgconceptos_Listado")); }
Consulta Contabilidad::conceptocnf_listado() const { return consultar(QStringLiteral("ctbconfigconceptos_Listado")); }
Consulta Contabilidad::cnfconcepto_listado() const { return consultar(QStringLiteral("ctbcnfconceptos_Listado")); }
Consulta Contabilidad::conceptos_listado() const { return consultar(QStringLiteral("cjaconceptos_Listado")); }
Consulta Contabilidad::doctrib_listado() const { return consultar(QStringLiteral("ctbdoctributario_Listado")); }
Consulta Contabilidad::seriedoc_listado() const { return consultar(QStringLiteral("ctbseriedoc_Listado")); }
Consulta Contabilidad::listado_series_documento() const { return consultar(QStringLiteral("ctb_seriesdoc_listado")); }
// Feeds the document and series control, which reads id_documento, desc_documento, serie and
// id_serie by name. Renaming one of those columns in the procedure breaks that control, though
// nothing here would change.
Consulta Contabilidad::listadocemitir_activo() const { return consultar(QStringLiteral("ctb_listadocemitir_activo")); }
Consulta Contabilidad::docxpagar_listado() const { return consultar(QStringLiteral("ctbdocxpagar_Listado")); }
// The flag travels as a number: true sends {numruc, 1} and false sends {numruc, 0}.
Consulta Contabilidad::personas_x_ruc(const QString& numruc, bool recortar) const {
    return consultar(QStringLiteral("ctb_personas_x_ruc"), {numruc, recortar ? 1 : 0});
}
Consulta Contabilidad::docxpagar_razsocial_x_ruc(const QString& numruc) const {
    return consultar(QStringLiteral("ctb_docxpagar_razsocial_x_ruc"), {numruc});
}
// The four values together identify a supplier document, and all four are strings: swapping serie
// and correlativo still compiles but searches for another document.
Consulta Contabilidad::docxpagar_registrado(const QString& numruc, const QString& id_doctrib, const QString& serie,
                                            const QString& correlativo) const {
    return consultar(QStringLiteral("ctb_docxpagar_registrado"), {numruc, id_doctrib, serie, correlativo});
}
// This query and the next differ by a single plural, in the method and in the procedure alike, and
// are distinct queries. Check which one a screen needs before changing either.
Consulta Contabilidad::documento_pendiente_x_pagar() const { return consultar(QStringLiteral("ctb_documento_pendiente_x_pagar")); }
Consulta Contabilidad::documentos_pendiente_x_pagar() const { return consultar(QStringLiteral("ctb_documentos_pendiente_x_pagar")); }
Consulta Contabilidad::listado_registro_documentos_x_pagar() const { return consultar(QStringLiteral("ctb_registro_documentos_x_pagar")); }
Consulta Contabilidad::detraccion_listado() const { return consultar(QStringLiteral("ctbdetracciones_Listado")); }
Consulta Contabilidad::regmovimctacte_listado() const { return consultar(QStringLiteral("ctbctactesocio_Listado")); }
Consulta Contabilidad::saldo_ctacte_socio() const { return consultar(QStringLiteral("ctb_saldo_ctacte_socio")); }
Consulta Contabilidad::control_contabilizacion() const { return consultar(QStringLiteral("ctb_control_contabilizacion")); }
// The same procedure also answers periodos_para_contabilizar when its letter is T or empty, so a
// change to its result reaches callers of both methods.
Consulta Contabilidad::periodos_x_contabilizar() const { return consultar(QStringLiteral("ctb_periodos_x_contabilizar")); }
Consulta Contabilidad::todos_periodos_contabilizados() const { return consultar(QStringLiteral("ctb_todos_periodos_contabilizado")); }
Consulta Contabilidad::config_conceptos_r() const { return consultar(QStringLiteral("ctb_config_conceptos_r")); }
Consulta Contabilidad::listado_config_conceptos() const { return consultar(QStringLiteral("ctb_listado_config_conceptos")); }
Consulta Contabilidad::listado_conceptos() const { return consultar(QStringLiteral("ctb_listado_conceptos")); }
Consulta Contabilidad::lista_conceptos_clasif() const { return consultar(QStringLiteral("ctb_estructura_conceptos")); }
Consulta Contabilidad::plctas_estructura() const { return consultar(QStringLiteral("ctb_plctas_estructura")); }
Consulta Contabilidad::deudas_totales() const { return consultar(QStringLiteral("rpt_deudas_totales")); }
Consulta Contabilidad::documentos_x_cobrar() const { return consultar(QStringLiteral("ctb_documentos_x_cobrar")); }
Consulta Contabilidad::listado_documentos_emitidos() const { return consultar(QStringLiteral("ctb_listado_documentos_emitidos")); }
Consulta Contabilidad::ctb_movims_caja_total() const { return consultar(QStringLiteral("ctb_movims_caja_total")); }

// The lookups by key pass the id exactly as received, so any trimming is done by the caller, as
// cntctacont::cargar_cuenta does. An unknown id is not a failure: that caller gets a cursor and
// checks vacio() to learn that the account does not exist.
Consulta Contabilidad::plcuentas_obtener_x_id(const QString& id_cuenta) const {
    return consultar(QStringLiteral("ctbplcuentas_ObtenerxId"), {id_cuenta});
}
Consulta Contabilidad::asiento_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("ctbasientos_ObtenerxId"), {id_registro});
}
Consulta Contabilidad::tasiento_obtener_x_id(const QString& id_tipo_asiento) const {
    return consultar(QStringLiteral("ctbtipoasientos_ObtenerxId"), {id_tipo_asiento});
}
Consulta Contabilidad::sunatcab_obtener_x_id(const QString& id_tabsunat) const {
    return consultar(QStringLiteral("ctbsunatcab_ObtenerxId"), {id_tabsunat});
}
Consulta Contabilidad::sunatdet_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("ctbsunatdet_ObtenerxId"), {id_registro});
}
// The day is a string here, unlike the QDate ranges further down, so the caller must write it in
// the form the procedure's key uses.
Consulta Contabilidad::tc_obtener_x_id(const QString& idfecha) const {
    return consultar(QStringLiteral("ctbtcambio_ObtenerxId"), {idfecha});
}
Consulta Contabilidad::cnfctbconcep_obtener_x_id(const QString& id_concepto) const {
    return consultar(QStringLiteral("ctbconfgconceptos_ObtenerxId"), {id_concepto});
}
Consulta Contabilidad::conceptocnf_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("ctbconfigconceptos_ObtenerxId"), {id_registro});
}
Consulta Contabilidad::cnfconcepto_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("ctbcnfconceptos_ObtenerxId"), {id_registro});
}
Consulta Contabilidad::conceptos_obtener_x_id(const QString& id_concepto) const {
    return consultar(QStringLiteral("cjaconceptos_ObtenerxId"), {id_concepto});
}
Consulta Contabilidad::doctrib_obtener_x_id(const QString& id_doctrib) const {
    return consultar(QStringLiteral("ctbdoctributario_ObtenerxId"), {id_doctrib});
}
Consulta Contabilidad::seriedoc_obtener_x_id(const QString& id_serie) const {
    return consultar(QStringLiteral("ctbseriedoc_ObtenerxId"), {id_serie});
}
Consulta Contabilidad::docxpagar_obtener_x_id(const QString& id_documento) const {
    return consultar(QStringLiteral("ctbdocxpagar_ObtenerxId"), {id_documento});
}
Consulta Contabilidad::historial_pagos_documento(const QString& id_documento) const {
    return consultar(QStringLiteral("ctb_historial_pagos_documento"), {id_documento});
}
Consulta Contabilidad::detraccion_obtener_x_id(const QString& id_detraccion) const {
    return consultar(QStringLiteral("ctbdetracciones_ObtenerxId"), {id_detraccion});
}
Consulta Contabilidad::regmovimctacte_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("ctbctactesocio_ObtenerxId"), {id_registro});
}
Consulta Contabilidad::ctacte_socio(const QString& id_socio) const {
    return consultar(QStringLiteral("ctb_ctacte_socio"), {id_socio});
}
// All three filters are text and are matched by position: period first, then document type, then
// type.
Consulta Contabilidad::asientos_contar(const QString& periodo, const QString& tipo_documento, const QString& tipo) const {
    return consultar(QStringLiteral("ctb_asientos_contar"), {periodo, tipo_documento, tipo});
}
Consulta Contabilidad::tipo_asientos_activos(const QString& origen) const {
    return consultar(QStringLiteral("ctb_tipo_asientos_activos"), {origen});
}
// In the queries by period the period is plain text, forwarded without any check of its form. A
// badly written period is therefore not caught here; what comes back depends on the procedure.
Consulta Contabilidad::datos_provisiones_x_periodo(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_datos_provisiones_x_periodo"), {periodo});
}
Consulta Contabilidad::datos_asientos_x_periodo(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_datos_asientos_x_periodo"), {periodo});
}
Consulta Contabilidad::datos_docemitidos_x_periodo(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_datos_docemitidos_x_periodo"), {periodo});
}
// One of three sources of rows for building entries, split into provisions, cash movements and the
// reconoc group. The procedure suffixes are provis, mvcaja and reconc, so they can't be derived
// from the method names.
Consulta Contabilidad::obtener_registros_asientos_provision(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_obtener_registros_para_asientos_provis"), {periodo});
}
Consulta Contabilidad::obtener_registros_asientos_mvcaja(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_obtener_registros_para_asientos_mvcaja"), {periodo});
}
Consulta Contabilidad::obtener_registros_asientos_reconoc(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_obtener_registros_para_asientos_reconc"), {periodo});
}
Consulta Contabilidad::obtener_registros_procesar_asientos(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_obtener_registros_procesar_asientos"), {periodo});
}
Consulta Contabilidad::obtener_registros_procesar_provicional(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_obtener_registros_procesar_provicional"), {periodo});
}
Consulta Contabilidad::asiento_documento(const QString& id_documento) const {
    return consultar(QStringLiteral("ctb_asiento_documento"), {id_documento});
}
// Limited to one entry type. lista_periodos_contabilizados is the form without that filter and
// uses a different procedure.
Consulta Contabilidad::periodos_contabilizados(const QString& id_tipo_asiento) const {
    return consultar(QStringLiteral("ctb_periodos_contabilizados_x_tipo_asiento"), {id_tipo_asiento});
}
// Despite the near-identical name, this is not the same query as configuracion_x_concepto just
// below: this one calls ctb_config_x_concepto and the other ctb_cnf_x_concepto.
Consulta Contabilidad::config_x_concepto(const QString& id_concepto) const {
    return consultar(QStringLiteral("ctb_config_x_concepto"), {id_concepto});
}
Consulta Contabilidad::configuracion_x_concepto(const QString& id_concepto) const {
    return consultar(QStringLiteral("ctb_cnf_x_concepto"), {id_concepto});
}
Consulta Contabilidad::conf_concep_tipo_asiento(const QString& id_tipo_asiento) const {
    return consultar(QStringLiteral("ctb_conf_concep_tipo_asiento"), {id_tipo_asiento});
}
Consulta Contabilidad::listado_set_x_concepto(const QString& id_concepto) const {
    return consultar(QStringLiteral("ctb_setconcepto"), {id_concepto});
}
Consulta Contabilidad::deudas_al_periodo(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_deudas_al_periodo"), {periodo});
}
Consulta Contabilidad::reporte_deudas_a_periodo(const QString& periodo) const {
    return consultar(QStringLiteral("ctb_rpt_deudas_a_periodo"), {periodo});
}
Consulta Contabilidad::items_x_cobrar_x_persona(const QString& id_persona) const {
    return consultar(QStringLiteral("ctb_items_x_cobrar_x_persona"), {id_persona});
}
// The key is the order detail id, id_detorden, not the id of a document or a person.
Consulta Contabilidad::docemitidos_x_item(const QString& id_detorden) const {
    return consultar(QStringLiteral("ctb_docemitidos_x_item"), {id_detorden});
}
// Lines of a cash fund. The heading is a separate query with the same id_fondo, so showing a
// complete movement takes both calls, and either can fail on its own.
Consulta Contabilidad::movim_caja_detalle(const QString& id_fondo) const {
    return consultar(QStringLiteral("ctb_movim_caja_detalle"), {id_fondo});
}
Consulta Contabilidad::movim_caja_cabecera(const QString& id_fondo) const {
    return consultar(QStringLiteral("ctb_movim_caja_cabecera"), {id_fondo});
}
// Both bounds are periods held as text, lower bound first. Nothing here swaps them if they arrive
// reversed.
Consulta Contabilidad::asientos_x_periodo(const QString& desde, const QString& hasta) const {
    return consultar(QStringLiteral("ctb_asientos_x_periodo"), {desde, hasta});
}
Consulta Contabilidad::ver_doc_nocontab_x_concepto(const QString& id_concepto, const QString& periodo) const {
    return consultar(QStringLiteral("ctb_ver_doc_nocontab_x_concepto"), {id_concepto, periodo});
}
Consulta Contabilidad::rpt_provisiones_periodo(const QString& desde, const QString& hasta) const {
    return consultar(QStringLiteral("ctb_provisiones_x_periodos"), {desde, hasta});
}
// Narrows a concept's configuration by document type and by tipo, where the two queries above take
// only the concept.
Consulta Contabilidad::configuracion_concepto_x_documento(const QString& id_concepto, const QString& id_doctrib,
                                                          const QString& tipo) const {
    return consultar(QStringLiteral("ctb_configuracion_concepto_x_documento"), {id_concepto, id_doctrib, tipo});
}
Consulta Contabilidad::preprovicio_x_concepto_periodo(const QString& id_concepto, const QString& periodo) const {
    return consultar(QStringLiteral("ctb_preprovicio_x_concepto_periodo"), {id_concepto, periodo});
}
// This range and the next are bounded by calendar days, passed as QDate values, so the caller does
// no text formatting. A whole month needs its first and last day, not a period string.
Consulta Contabilidad::docemitodos_x_periodo_detallado(const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("rpt_docemitodos_x_periodo"), {desde, hasta});
}
Consulta Contabilidad::movimientos_x_periodo(const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("ctb_movimientos_periodo"), {desde, hasta});
}

// The letter chooses the procedure; a letter that names none makes the call the gateway refuses
// for want of a name (its two messages), so the caller sees false as after any failed query.
Consulta Contabilidad::periodos_para_contabilizar(const QString& tipo) const {
    // Blanks and case are ignored, so " r " becomes "R" and selects the same procedure as "R".
    const QString t = tipo.trimmed().toUpper();
    // The comparison covers the whole string, not its first letter: "T" matches, while "TX"
    // matches none of the three tests and ends in the refused call below.
    if (t.isEmpty() || t == u'T') return consultar(QStringLiteral("ctb_periodos_x_contabilizar"));
    if (t == u'R') return consultar(QStringLiteral("ctb_periodos_x_contabilizar_r"));
    if (t == u'D') return consultar(QStringLiteral("ctb_periodos_x_contabilizar_d"));
    gestor_bd::MySql g;
    // The empty name is deliberate: it makes the gateway refuse the call and report it, so an
    // unknown letter is not mistaken for a period list with no rows.
    g.set_procedimiento(QString());
    conexion::MySql* cn = zv::ctx().oconexion.get();
    // Without a connection there is nothing to run the call on, so the result is already the
    // failure value.
    if (!cn) return std::nullopt;
    // Must stay a named local: it lives until the function returns and so spans the call below. An
    // unnamed temporary would end on this line.
    conexion::Ambito a(*cn);
    return g.ejecutar(*cn, generar_nombre_cursor());
}

}  // namespace datos
