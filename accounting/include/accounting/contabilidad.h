#pragma once
// The accounting data service (`Datos.Contabilidad`): chart of accounts, journal lines, entry
// types, the tax authority's code tables, exchange rates, posting rules and the concept as the
// accounting screens write it; document types and series, payables, detraction rates and members'
// current accounts; and the queries behind posting runs, period lists, rule lookups, debts,
// issued documents and cash movements. Each method wraps one stored procedure and shows no
// message of its own: a failure has been reported by the gateway and comes back as nullopt
// (queries) or 0 (writes, which give 1 on success). Keys are drawn by the caller before an insert.
#include <QDate>
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace datos {

class Contabilidad : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // Chart of accounts
    int plcuentas_insertar(const zv::Registro& reg) const;
    int plcuentas_modificar(const zv::Registro& reg) const;
    Consulta plcuentas_listado() const;
    Consulta plcuentas_obtener_x_id(const QString& id_cuenta) const;
    // Deletes that one account; refused (0, the server's message) while journal lines, posting
    // rules, a concept's links or its fixed slots name it.
    int plcuentas_eliminar(const QString& id_cuenta) const;

    // Journal lines
    int asiento_insertar(const zv::Registro& reg) const;
    int asiento_modificar(const zv::Registro& reg) const;
    Consulta asiento_listado() const;
    Consulta asiento_obtener_x_id(const QString& id_registro) const;
    // The journal lines of a period and posting kind (`cantidad`); tipo empty counts every tipo.
    Consulta asientos_contar(const QString& periodo, const QString& tipo_documento, const QString& tipo) const;

    // Journal-entry types
    int tasiento_insertar(const zv::Registro& reg) const;
    int tasiento_modificar(const zv::Registro& reg) const;
    Consulta tasiento_listado() const;
    Consulta tasiento_obtener_x_id(const QString& id_tipo_asiento) const;
    // The active entry types in ascending id; origen "R" or "C" keeps that origin, empty every one.
    Consulta tipo_asientos_activos(const QString& origen) const;

    // The tax authority's code tables
    Consulta sunatcab_listado() const;
    Consulta sunatcab_obtener_x_id(const QString& id_tabsunat) const;
    int sunatdet_insertar(const zv::Registro& reg) const;
    int sunatdet_modificar(const zv::Registro& reg) const;
    Consulta sunatdet_listado() const;
    Consulta sunatdet_obtener_x_id(const QString& id_registro) const;

    // Exchange rates
    int tc_insertar(const zv::Registro& reg) const;
    int tc_modificar(const zv::Registro& reg) const;
    Consulta tc_listado() const;
    Consulta tc_obtener_x_id(const QString& idfecha) const;
    Consulta lista_tcambio() const;

    // Posting rules: fixed slots per concept, rules per entry type, rules per document type
    int cnfctbconcep_insertar(const zv::Registro& reg) const;
    int cnfctbconcep_modificar(const zv::Registro& reg) const;
    Consulta cnfctbconcep_listado() const;
    Consulta cnfctbconcep_obtener_x_id(const QString& id_concepto) const;
    int conceptocnf_insertar(const zv::Registro& reg) const;
    int conceptocnf_modificar(const zv::Registro& reg) const;
    Consulta conceptocnf_listado() const;
    Consulta conceptocnf_obtener_x_id(const QString& id_registro) const;
    int cnfconcepto_insertar(const zv::Registro& reg) const;
    int cnfconcepto_modificar(const zv::Registro& reg) const;
    Consulta cnfconcepto_listado() const;
    Consulta cnfconcepto_obtener_x_id(const QString& id_registro) const;

    // Concepts: the writes pass the eleven catalogue columns only (the ledger links and any later
    // column of the record are left out), in their order.
    int conceptos_insertar(const zv::Registro& reg) const;
    int conceptos_modificar(const zv::Registro& reg) const;
    Consulta conceptos_listado() const;
    Consulta conceptos_obtener_x_id(const QString& id_concepto) const;
    // The six ledger links of the concept (db/hb_provic, db/hb_movcja, db/hb_reconoc) and
    // nothing else of it; an empty link is stored "XXXXXXXXXXXX".
    int conceptos_vincular_contable(const zv::Registro& reg) const;

    // Tax-document types and series
    int doctrib_insertar(const zv::Registro& reg) const;
    int doctrib_modificar(const zv::Registro& reg) const;
    // The first 14 columns (through mostrar_operacion): the flags after them keep what they hold.
    int doctrib_modificar_operacion(const zv::Registro& reg) const;
    Consulta doctrib_listado() const;
    Consulta doctrib_obtener_x_id(const QString& id_doctrib) const;
    int seriedoc_insertar(const zv::Registro& reg) const;
    // The series' last number stays as drawn whatever the record holds (server guard).
    int seriedoc_modificar(const zv::Registro& reg) const;
    Consulta seriedoc_listado() const;
    Consulta seriedoc_obtener_x_id(const QString& id_serie) const;
    Consulta listado_series_documento() const;
    Consulta listadocemitir_activo() const;

    // Payables and detraction rates
    int docxpagar_insertar(const zv::Registro& reg) const;
    // Writes every column but `saldo`, which only docxpagar_rebajar_saldo changes.
    int docxpagar_modificar(const zv::Registro& reg) const;
    Consulta docxpagar_listado() const;
    Consulta docxpagar_obtener_x_id(const QString& id_documento) const;
    // Lowers the balance by the amount paid, on the server, only while it stays at or above zero;
    // a payment larger than the balance left is refused (0, with the server's message).
    int docxpagar_rebajar_saldo(const QString& id_documento, const zv::Decimal& monto) const;
    // The registration screens' reads: persons with that RUC (stored as is, or trimmed when
    // `recortar`): id_persona, nombres, apepat, apemat, numruc; the names of earlier payables of
    // that RUC, first first: razsocial, id_documento; the payables with that RUC, type, series and
    // number: id_documento.
    Consulta personas_x_ruc(const QString& numruc, bool recortar) const;
    Consulta docxpagar_razsocial_x_ruc(const QString& numruc) const;
    Consulta docxpagar_registrado(const QString& numruc, const QString& id_doctrib, const QString& serie,
                                  const QString& correlativo) const;
    Consulta documento_pendiente_x_pagar() const;
    Consulta documentos_pendiente_x_pagar() const;
    Consulta listado_registro_documentos_x_pagar() const;
    Consulta historial_pagos_documento(const QString& id_documento) const;
    int detraccion_insertar(const zv::Registro& reg) const;
    int detraccion_modificar(const zv::Registro& reg) const;
    Consulta detraccion_listado() const;
    Consulta detraccion_obtener_x_id(const QString& id_detraccion) const;

    // Members' current accounts
    int regmovimctacte_insertar(const zv::Registro& reg) const;
    int regmovimctacte_modificar(const zv::Registro& reg) const;
    // The amount alone (id_registro and monto of the record): the other columns keep what they hold now.
    int regmovimctacte_modificar_monto(const zv::Registro& reg) const;
    Consulta regmovimctacte_listado() const;
    Consulta regmovimctacte_obtener_x_id(const QString& id_registro) const;
    Consulta ctacte_socio(const QString& id_socio) const;
    Consulta saldo_ctacte_socio() const;

    // Posting sources (period "yyyymm")
    Consulta datos_provisiones_x_periodo(const QString& periodo) const;
    Consulta datos_asientos_x_periodo(const QString& periodo) const;
    Consulta datos_docemitidos_x_periodo(const QString& periodo) const;
    Consulta obtener_registros_asientos_provision(const QString& periodo) const;
    Consulta obtener_registros_asientos_mvcaja(const QString& periodo) const;
    Consulta obtener_registros_asientos_reconoc(const QString& periodo) const;
    Consulta obtener_registros_procesar_asientos(const QString& periodo) const;
    Consulta obtener_registros_procesar_provicional(const QString& periodo) const;

    // Posting control and entry reports
    Consulta control_contabilizacion() const;
    Consulta asiento_documento(const QString& id_documento) const;
    Consulta asientos_x_periodo(const QString& desde, const QString& hasta) const;
    Consulta ver_doc_nocontab_x_concepto(const QString& id_concepto, const QString& periodo) const;
    Consulta rpt_provisiones_periodo(const QString& desde, const QString& hasta) const;

    // Periods. periodos_para_contabilizar: "T" (or empty) any kind, "R" collection orders,
    // "D" issued documents; another letter names no procedure and fails as such a call does.
    Consulta periodos_para_contabilizar(const QString& tipo) const;
    Consulta periodos_x_contabilizar() const;
    Consulta periodos_contabilizados(const QString& id_tipo_asiento) const;
    Consulta todos_periodos_contabilizados() const;

    // Posting-rule lookups and concept lists
    Consulta config_x_concepto(const QString& id_concepto) const;
    Consulta configuracion_x_concepto(const QString& id_concepto) const;
    // tipo "C": the rules of that document type; "R" (with "XXX"): those that post orders.
    Consulta configuracion_concepto_x_documento(const QString& id_concepto, const QString& id_doctrib,
                                                const QString& tipo) const;
    Consulta config_conceptos_r() const;
    Consulta conf_concep_tipo_asiento(const QString& id_tipo_asiento) const;
    Consulta listado_config_conceptos() const;
    Consulta listado_conceptos() const;
    Consulta lista_conceptos_clasif() const;
    Consulta listado_set_x_concepto(const QString& id_concepto) const;
    Consulta plctas_estructura() const;

    // Debts and collections
    Consulta deudas_totales() const;
    Consulta deudas_al_periodo(const QString& periodo) const;
    Consulta reporte_deudas_a_periodo(const QString& periodo) const;
    Consulta preprovicio_x_concepto_periodo(const QString& id_concepto, const QString& periodo) const;
    Consulta items_x_cobrar_x_persona(const QString& id_persona) const;
    Consulta documentos_x_cobrar() const;
    Consulta docemitidos_x_item(const QString& id_detorden) const;

    // Issued documents and cash movements
    Consulta listado_documentos_emitidos() const;
    Consulta docemitodos_x_periodo_detallado(const QDate& desde, const QDate& hasta) const;
    Consulta ctb_movims_caja_total() const;
    Consulta movimientos_x_periodo(const QDate& desde, const QDate& hasta) const;
    Consulta movim_caja_detalle(const QString& id_fondo) const;
    Consulta movim_caja_cabecera(const QString& id_fondo) const;

    // Books of one period ("yyyymm"), each in its text-file shape (the record identifier, then the
    // fields of an electronic-ledger line in file order) and its spreadsheet shape.
    Consulta libro_diario_x_periodo_txt(const QString& periodo) const;
    Consulta libro_diario_x_periodo_xls(const QString& periodo) const;
    Consulta libro_registro_compra_txt(const QString& periodo) const;  // Col01 .. Col42
    Consulta libro_registro_compra_xls(const QString& periodo) const;
    Consulta libro_registro_venta_periodo_txt(const QString& periodo) const;  // Col01 .. Col35
    Consulta libro_registro_venta_periodo_xls(const QString& periodo) const;
    Consulta libro_cajabancos_txt(const QString& periodo) const;  // Col01 .. Col19
    Consulta libro_cajabancos_xls(const QString& periodo) const;
    Consulta libro_diario_simplificado_txt(const QString& periodo) const;  // Col01 .. Col09, no record column
    // One row per journal line of the period with its grouping account `ctaagrupa`.
    Consulta base_diario_simpliciado(const QString& periodo) const;
    // Built here from base_diario_simpliciado: Correlativo, Documento, Fecha, Glosa, then D<code>
    // and H<code> per grouping account in ascending code, each line's amounts in its own pair and
    // 0.00 in the others. nullopt, building nothing, when the base query fails.
    Consulta libro_diario_simplificado_xls(const QString& periodo) const;
    Consulta libro_mayor_txt(const QString& periodo) const;
    Consulta libro_mayor_xls(const QString& periodo) const;

    // Purchase and sales register data of a period; the generated register files.
    Consulta obtener_datos_registro_compras(const QString& periodo) const;
    Consulta obtener_datos_registro_venta(const QString& periodo) const;
    // `registrado` (text) above zero: the document stands in an earlier version of the file.
    Consulta libro_registro_venta(const QString& periodo) const;
    Consulta libro_registro_compra(const QString& periodo) const;
    Consulta obtener_datos_reg_comven(const QString& nombre_file) const;
    Consulta listado_registro_comven_generados() const;

    // Journal, ledger and cash-and-bank books.
    Consulta lista_periodos_contabilizados() const;
    Consulta datos_libro_diario(const QString& periodo) const;
    Consulta libro_mayor(const QString& periodo) const;  // `nivel` 1 and up
    Consulta genera_txt_libro_mayor(const QString& periodo) const;  // `linea`
    Consulta ctb_libro_mayor_analisis(const QString& periodo, const QString& desde, const QString& hasta) const;
    Consulta cajabancos_cuentas() const;
    // One row, `saldo`, null without earlier lines (the caller takes 0.00).
    Consulta saldo_inicial_cuenta(const QString& id_cuenta, const QString& periodo) const;
    Consulta informacion_asientos_x_cuenta_periodo(const QString& id_cuenta, const QString& periodo) const;
    Consulta genera_libro_cjabco(const QString& periodo) const;  // `linea`
    Consulta libro_caja_bancos(const QString& id_cuenta, const QString& id_fondo) const;

    // Statements (year "yyyy", periods "yyyymm").
    Consulta generar_estado_cambio_patrimonio(const QString& anio) const;
    Consulta flujo_efectivo_anio(const QString& anio) const;
    Consulta resumen_asientos_rango_periodo(const QString& desde, const QString& hasta) const;

    // Balance-sheet layout lines, their title accounts, and the log of generated register files:
    // writes pass the columns in the table's order.
    int bgendetalle_insertar(const zv::Registro& reg) const;
    int bgendetalle_modificar(const zv::Registro& reg) const;
    Consulta bgendetalle_listado() const;
    Consulta bgendetalle_obtener_x_id(const QString& id_linea) const;
    int bgenconfig_insertar(const zv::Registro& reg) const;
    int bgenconfig_modificar(const zv::Registro& reg) const;
    Consulta bgenconfig_listado() const;
    Consulta bgenconfig_obtener_x_id(const QString& id_registro) const;
    int regcv_insertar(const zv::Registro& reg) const;
    int regcv_modificar(const zv::Registro& reg) const;
    Consulta regcv_listado() const;
    Consulta regcv_obtener_x_id(const QString& id_registro) const;
};

}  // namespace datos
