#pragma once
// The billing data service (`Datos.Caja`): collection orders with their lines, payment rows and
// line-change log; operating funds and their movements; concepts and their dated values; debt
// fractioning. Each method wraps one stored procedure and shows no message of its own: a failure
// has been reported by the gateway and comes back as nullopt (queries) or 0 (writes, which give
// 1 on success). Identifiers are drawn by the caller before an insert.
//
// Rows that belong together are moved by one server step each (one procedure, one transaction,
// relative updates): recdet_agregar_a_orden, fondoop_mover_saldo and nuevo_set_concepto. The
// record writes stay for the callers that write whole rows.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace datos {

class Caja : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // Order headers: a missing (null) idpuesto, rsocial or autoriza goes as empty text and a
    // missing fvencimiento as the empty date. Headers, lines, payment rows, funds and fund
    // movements have no whole-row writer here: written back from a copy, they would undo the
    // payments made meanwhile; their money moves only through the procedures that check it.
    int reccab_insertar(const zv::Registro& reg) const;
    Consulta reccab_listado() const;
    Consulta reccab_obtener_x_id(const QString& id_registro) const;
    // Order lines
    int recdet_insertar(const zv::Registro& reg) const;
    Consulta recdet_listado() const;
    Consulta recdet_obtener_x_id(const QString& id_registro) const;
    // A line added to an existing order with the header's monto and saldo raised by the line's
    // (cja_agregar_linea_orden); refused for an order that does not exist.
    int recdet_agregar_a_orden(const zv::Registro& reg) const;
    // A hand change of a line (cja_modificar_monto_linea): columna "M" sets the issued amount,
    // "S" the balance, to `nuevo`; the line's other column, the header's amount and balance move
    // by the same difference, and the log row is written, all in one transaction. Refused below
    // 0.00, for an issued amount below what the line has had paid, and without justification.
    int recdet_modificar_monto(const QString& id_linea, const QString& columna, const zv::Decimal& nuevo,
                               const QString& justificacion, const QString& id_usuario, const QDate& fecha) const;
    // Payment rows
    int detpagorec_insertar(const zv::Registro& reg) const;
    Consulta detpagorec_listado() const;
    Consulta detpagorec_obtener_x_id(const QString& id_registro) const;
    // Line-change log
    int bitacambitem_insertar(const zv::Registro& reg) const;
    int bitacambitem_modificar(const zv::Registro& reg) const;
    Consulta bitacambitem_listado() const;
    Consulta bitacambitem_obtener_x_id(const QString& id_registro) const;

    // Order queries
    Consulta datos_recibo(const QString& id_orden) const;
    Consulta datos_totales_recibo(const QString& id_orden) const;
    Consulta lista_recb_x_persona(const QString& id_persona) const;
    // Every order line issued to the person with its payment state: anio, id_periodo, nomperiodo,
    // id_concepto, dl_concepto, dc_concepto, monto, saldo, rec_emitido, fecemision, pago ("1"
    // paid), fecpago (the empty date while unpaid).
    Consulta detalle_emitido_cobrado_x_persona(const QString& id_persona) const;
    Consulta lista_recibos_pago_x_recibo(const QString& id_orden) const;
    Consulta ordenesxcobrar_x_persona(const QString& id_persona) const;
    Consulta ordenesxcobrar_x_id(const QString& id_orden) const;
    Consulta item_x_facturar_x_idorden(const QString& id_orden) const;
    Consulta todos_tems_pendientes_cobro() const;
    int actualizar_montos_orden(const QString& id_orden) const;

    // Operating funds: the fund's eight columns, in order.
    int fondoop_insertar(const zv::Registro& reg) const;
    Consulta fondoop_listado() const;
    Consulta fondoop_obtener_x_id(const QString& id_fondo) const;
    // The fund's balance moved by an amount (negative: money out) in one relative update;
    // refused for an unknown or inactive fund.
    int fondoop_mover_saldo(const QString& id_fondo, const zv::Decimal& monto) const;
    // Fund movements: a missing fecmov goes as the workstation's date, a missing id_cabmov as
    // "00000000".
    int movfonop_insertar(const zv::Registro& reg) const;
    Consulta movfonop_listado() const;
    Consulta movfonop_obtener_x_id(const QString& id_registro) const;

    // Movement queries (a fund id is its id_fondo)
    Consulta movimientos_x_caja(const QString& id_fondo) const;
    Consulta movimiento_en_caja(const QString& id_fondo) const;
    Consulta movimientos_caja(const QString& id_fondo) const;
    Consulta base_movimiento_caja(const QString& id_fondo) const;
    Consulta movimiento_caja_x_idcab(const QString& id_cabmov) const;
    Consulta detalle_movimiento_caja_x_fecha(const QDate& desde, const QDate& hasta) const;
    Consulta movimientos_x_idfondo(const QString& id_fondo) const;
    Consulta todos_los_movimientos_x_id_fondo(const QString& id_fondo) const;
    Consulta fondos_operaciones() const;

    // Concepts in the older nine-value layout (id_concepto, desc_larga, desc_corta, id_doctrib,
    // tipo_calculo, ahorro, ingreso, egreso, estado): an insert sets the tax and surcharge flags
    // to 0, an update leaves them as stored; id_doctrib is not stored.
    int concepto_insertar(const zv::Registro& reg) const;
    int concepto_modificar(const zv::Registro& reg) const;
    Consulta concepto_listado() const;
    Consulta concepto_obtener_x_id(const QString& id_concepto) const;
    Consulta historico_set_conceptos(const QString& id_concepto) const;
    // The older account link (id_ctactb, tipo_asiento "D"/"H"/"X"); no other column is written.
    int concepto_vincular_cuenta(const QString& id_concepto, const QString& id_ctactb, const QString& tipo_asiento) const;
    // Value sets
    int setconcepto_insertar(const zv::Registro& reg) const;
    int setconcepto_modificar(const zv::Registro& reg) const;
    Consulta setconcepto_listado() const;
    Consulta setconcepto_obtener_x_id(const QString& id_registro) const;
    // A new value set from `desde`: the set in force closed the day before and the new one in
    // force, together (cja_nuevo_set_concepto); a start not after the set in force is refused.
    int nuevo_set_concepto(const QString& id_concepto, const QDate& desde, const zv::Decimal& monto) const;

    // Debt fractioning
    int refcab_insertar(const zv::Registro& reg) const;
    int refcab_modificar(const zv::Registro& reg) const;
    Consulta refcab_listado() const;
    Consulta refcab_obtener_x_id(const QString& id_refinac) const;
    int refitems_insertar(const zv::Registro& reg) const;
    int refitems_modificar(const zv::Registro& reg) const;
    Consulta refitems_listado() const;
    Consulta refitems_obtener_x_id(const QString& id_registro) const;
    int refcuotas_insertar(const zv::Registro& reg) const;
    int refcuotas_modificar(const zv::Registro& reg) const;
    Consulta refcuotas_listado() const;
    Consulta refcuotas_obtener_x_id(const QString& id_registro) const;
    Consulta lista_refinanciamiento() const;
    Consulta items_fraccionamiento(const QString& id_refinac) const;
    Consulta cuotas_x_refinac(const QString& id_refinac) const;
    // A fractioning saved whole in one server transaction (cja_grabar_fraccionamiento): the taken
    // lines with the balance each held when loaded, and the schedule; refused, with nothing
    // written, when a line was paid or changed since. The new id_refinac, or empty after a failure.
    struct ItemFraccion {
        QString id_linea;
        zv::Decimal saldo;
    };
    struct CuotaFraccion {
        int numcuota = 0;
        QDate fecha;
        zv::Decimal monto;
    };
    QString grabar_fraccionamiento(const QString& id_persona, const QDate& fecha, const QString& id_usuario,
                                   const std::vector<ItemFraccion>& items, const std::vector<CuotaFraccion>& cuotas) const;

    // ---- Debt and collection queries (caja_deudas.cpp; billing/README.md gives their rules). A
    // period is the text yyyymm.
    Consulta deudas_pendientes_x_periodo(const QString& id_periodo) const;
    Consulta detalle_deuda_socios_al_periodo(const QString& id_periodo) const;
    Consulta control_pagos_x_periodo_persona(const QString& id_persona) const;
    Consulta cuadro_periodo_socio(const QString& id_periodo) const;
    Consulta cuadro_periodo_socio_acum(const QString& id_periodo) const;
    Consulta cuadro_periodo_inquilino(const QString& id_periodo) const;
    Consulta cuadro_periodo_inquilino_acum(const QString& id_periodo) const;
    Consulta cobros_emitidos() const;
    Consulta datos_deudas_periodo() const;
    Consulta puesto_pago_adelatado() const;
    // The stall of the person's first row, trimmed; empty text without one, nullopt after a failure.
    std::optional<QString> obtener_puesto_socio(const QString& id_persona) const;

    // ---- A payment of order lines at the cash desk (cja_pagar_lineas), one server transaction:
    // one CJA09 id, per line a fund movement and its balance lowered by the amount, every open
    // negative line of the order settled with them, the header lowered and the fund raised by the
    // net, one payment row. Refused, with nothing written, when a line no longer holds what is
    // collected on it, or when `por_cobrar` is not that net or `vuelto` not `recibido` less it
    // (whole cents). The CJA09 id, or empty after a failure (the gateway has shown why).
    struct LineaPago {
        QString id_linea;
        zv::Decimal monto;
    };
    QString pagar_lineas(const QString& id_orden, const std::vector<LineaPago>& lineas, const QString& id_fondo,
                         const QDate& fecha, const zv::Decimal& por_cobrar, const zv::Decimal& recibido,
                         const zv::Decimal& vuelto, const QString& id_usuario) const;
    // What a payment of the chosen lines settles, as cja_pagar_lineas counts it: the chosen lines,
    // then every other line of `lineas_orden` (columns id_registro and saldo, all of the order's
    // lines) whose balance is below zero, at that balance; and their net, the amount to collect.
    struct Cobro {
        std::vector<LineaPago> lineas;
        zv::Decimal neto;
    };
    static Cobro cobro_de(const zv::Cursor& lineas_orden, const std::vector<LineaPago>& elegidas);

    // ---- The start-of-day jobs (tareas_caja.h). Each batch is one server transaction over the
    // orders it locks; it answers the orders it looked at and those it served.
    struct Lote {
        long long candidatas = 0;
        long long procesadas = 0;
    };
    // The surchargeable debt of an order (cja_detalle_deudas_para_interes): first row, `deuda`.
    Consulta detalle_deudas_para_interes(const QString& id_orden) const;
    // ROUND(monto, 1) - monto, halves away from zero: from -0.05 to +0.05.
    static zv::Decimal obtener_redondeo(const zv::Decimal& monto);
    Consulta candidatos_recargo(const QDate& fecha) const;
    std::optional<Lote> cargar_interes_lote(const QDate& fecha, const QString& c31, const zv::Decimal& porcentaje,
                                            const QString& c39, const QString& id_usuario, int limite) const;
    std::optional<Lote> redondear_lote(const QString& c39, const QString& id_usuario, int limite) const;
    Consulta cuotas_fracc_pendientes(const QDate& fecha) const;
    // 1 billed, 0 already billed or not due, nullopt after a failure.
    std::optional<int> facturar_cuota_fracc(const QString& id_cuota, const QDate& fecha, const QString& id_serie,
                                            const QString& c35, const QString& id_usuario) const;

    // ---- The cash desk: sessions, closing figures, counts and the discount log. The procedures
    // stand in cashdesk/sql (cashdesk/README.md gives their rules); the definitions in
    // caja_sesiones.cpp. An opened-fund key is "id_control|id_fondo".

    // A new fund with its kind ("C" cash, "B" bank): the eight fund columns and `tipo`.
    int fondoop_crear(const zv::Registro& reg) const;
    Consulta fondos_aperturados() const;
    Consulta fondos_no_aperturados() const;
    // Sessions: their ten columns, in order.
    int controlcaja_insertar(const zv::Registro& reg) const;
    int controlcaja_modificar(const zv::Registro& reg) const;
    // The daily opening as one server step (cja_aperturar_caja): id_control, id_fondo,
    // fecha_apertura, hora_apertura, monto_apertura and id_usuario of the record; refused for an
    // inactive fund, a fund with an open session and an amount that is no longer its latest closing.
    int aperturar_caja(const zv::Registro& reg) const;
    // The closing as one server step (cja_cerrar_caja): the session, its user, the closing date
    // and time, the amount to close as shown, and the count (the eleven pieces, monto_total, ajuste
    // and the CJA16 id_registro of the record). Refused for a session not open or not the user's,
    // an amount that is no longer the server's, and a count that does not balance.
    int cerrar_caja(const QString& id_control, const QString& id_usuario, const QDate& fecha, const QString& hora,
                    const zv::Decimal& monto_cierre, const zv::Registro& conteo) const;
    // The older closing through the same step, without a count (cja_cerrar_caja_sin_conteo): the
    // amount shown is checked against the server's; no count row.
    int cerrar_caja_sin_conteo(const QString& id_control, const QString& id_usuario, const QDate& fecha,
                               const QString& hora, const zv::Decimal& monto_cierre) const;
    // A cash count started on a workstation (cja_iniciar_arqueo): its mark and PRG08 "A";
    // refused for a session no longer open.
    int iniciar_arqueo(const QString& estacion, const QString& id_control, const QString& hora) const;
    // A cash count stored (cja_registrar_arqueo): the record's thirteen columns but `estado`, the
    // denomination row's eleven pieces, monto_total, ajuste and its CJA16 id_registro, in one
    // transaction that also clears the workstation's mark and sets PRG08.
    int registrar_arqueo(const zv::Registro& arqueo, const zv::Registro& conteo, const QString& estacion) const;
    Consulta cjas_x_cerrar_x_usuario(const QString& id_usuario) const;
    Consulta verificar_caja_sin_cerrar_anterior(const QString& id_usuario) const;
    Consulta verificar_caja_abierta_actual(const QString& id_usuario) const;
    // The user's open session on the fund (cja_caja_abierta_usuario_fondo): one row, or none.
    Consulta caja_abierta_usuario_fondo(const QString& id_fondo, const QString& id_usuario) const;
    Consulta ultimo_cierre_caja(const QString& id_fondo) const;
    Consulta periodos_control_caja(const QString& id_fondo) const;
    Consulta fondos_operaciones_con_cierres() const;
    Consulta cierres_x_fondo(const QString& id_fondo) const;
    Consulta cierres_x_fondo_periodo(const QString& id_fondo, const QString& id_periodo) const;
    // One row per document of the fund's closed sessions opened in [desde, hasta].
    Consulta documentos_cierres_periodo(const QString& id_fondo, const QDate& desde, const QDate& hasta) const;
    Consulta controles_movimientos_caja_x_control(const QString& id_fondo) const;
    Consulta detalle_documento(const QString& id_documento) const;
    Consulta controles_de_caja_x_fondo(const QString& id_fondo) const;
    Consulta controlcaja_listado() const;
    Consulta controlcaja_obtener_x_id(const QString& id_control) const;
    // Closing figures and documents
    Consulta precalculo_cierre_caja(const QString& id_control) const;
    Consulta calcular_cierre_caja(const QString& id_control) const;
    Consulta detalle_cierre(const QString& id_control) const;
    Consulta cierre_caja_cabecera(const QString& id_control) const;
    Consulta cierre_caja_detalle(const QString& id_control) const;
    Consulta cierre_caja_descuento(const QString& id_control) const;
    // Denomination counts (17 columns) and cash counts (13 columns)
    int cjadinero_insertar(const zv::Registro& reg) const;
    int cjadinero_modificar(const zv::Registro& reg) const;
    Consulta cjadinero_listado() const;
    Consulta cjadinero_obtener_x_id(const QString& id_registro) const;
    int arqueo_insertar(const zv::Registro& reg) const;
    int arqueo_modificar(const zv::Registro& reg) const;
    Consulta arqueo(const QString& id_arqueo) const;
    Consulta lista_arqueo() const;
    Consulta arqueo_listado() const;
    Consulta arqueo_obtener_x_id(const QString& id_arqueo) const;
    // Orders, the discount log (seven columns) and income
    Consulta oc_x_persona(const QString& id_persona) const;
    Consulta detalle_recibo_emitido(const QString& id_orden) const;
    int bitacora_dscto_insertar(const zv::Registro& reg) const;
    int bitacora_dscto_modificar(const zv::Registro& reg) const;
    Consulta bitacora_dscto_listado() const;
    Consulta bitacora_dscto_obtener_x_id(const QString& id_registro) const;
    // The payment panel's two writes, one server transaction each. A line that nothing has paid
    // deleted with its header lowered by it (cja_panel_eliminar_linea; refused once anything of
    // it was paid). An authorised discount of `monto` (whole cents above 0) on a line that still
    // owes it: the negative line, the header and the log row together (cja_panel_descuento);
    // the new line's id, or empty after the gateway's message.
    int eliminar_linea_panel(const QString& id_linea) const;
    QString descuento_linea(const QString& id_orden, const QString& id_linea, const zv::Decimal& monto,
                            const QString& justifica, const QString& id_usuario, const QDateTime& momento) const;
    Consulta ingresos_todos() const;
    Consulta lista_conceptos_utilizados() const;

    // Older vouchers (ctb_doctrib_emite_cab / _det) and egress vouchers (ctb_doctrib_recibe_cab):
    // whole records in table order; a line's missing (null) id_asamblea goes as empty text.
    int comprobcab_insertar(const zv::Registro& reg) const;
    int comprobcab_modificar(const zv::Registro& reg) const;
    Consulta comprobcab_listado() const;
    Consulta comprobcab_obtener_x_id(const QString& id_documento) const;
    int comprobdet_insertar(const zv::Registro& reg) const;
    int comprobdet_modificar(const zv::Registro& reg) const;
    Consulta comprobdet_listado() const;
    Consulta comprobdet_obtener_x_id(const QString& id_registro) const;
    int doctribrec_insertar(const zv::Registro& reg) const;
    int doctribrec_modificar(const zv::Registro& reg) const;
    Consulta doctribrec_listado() const;
    Consulta doctribrec_obtener_x_id(const QString& id_documento) const;
    // Both kinds in one list with their state (estado 0 once cancelled), envisunat and tipo "I"/"E".
    Consulta lista_documentos_generados() const;
    Consulta lista_egresos_todos() const;
    // A cancellation marks the voucher cancelled; an income voucher also gives each order line it
    // paid, and its order, the amount back. Neither touches the funds (the caller moves them).
    // Refused for a voucher already cancelled and for one whose type goes to the tax authority.
    int anular_documento_ingreso(const QString& id_documento) const;
    int anular_documento_egreso(const QString& id_documento) const;

    // ---- An older voucher or expense written in one server step (one transaction): the number
    // and the identifiers drawn inside it, the money moved by relative updates; a refusal (a
    // paid line whose balance no longer covers what it pays, a closed or missing session, a
    // fraction of a cent) writes nothing. Each gives one row back, nullopt after the gateway's
    // message.
    struct LineaComprobante {
        QString id_linea;  // the order line paid; empty for a free line
        QString id_concepto;
        QString descripcion;
        zv::Decimal subtotal, impuesto, monto;
    };
    struct Comprobante {
        QString id_doctrib, id_serie;
        QDate fecha;
        QString id_persona, numdni, numruc, razonsocial;
        zv::Decimal subtotal, impuesto, total;
        QString estado_sunat;
        bool periodo_de_linea = false;  // id_perafecta the order line's period (frm_procesar_cobro)
        QString id_fondo;
        zv::Decimal recibido, vuelto;
        QString id_usuario;
        QDate fec_generacion;
        std::vector<LineaComprobante> lineas;
    };
    // cja_emitir_comprobante_anterior: id_documento, serie, numero.
    Consulta emitir_comprobante_anterior(const Comprobante& c) const;
    struct LineaEgreso {
        QString id_concepto;
        zv::Decimal monto;
    };
    struct Egreso {
        QString id_serie;
        QDate fecha;
        QString id_persona, numdni, ruc, rsocial, glosa, autoriza, id_fondo;
        QString id_doctrib, serie_sustento, numero_sustento;
        zv::Decimal subtotal, impuesto, total;
        QString id_usuario;
        QDate fec_generacion;
        std::vector<LineaEgreso> lineas;
    };
    // cja_registrar_egreso: id_orden, serie, correlativo, id_documento.
    Consulta registrar_egreso(const Egreso& e) const;

private:
    static std::vector<zv::Valor> linea_comprobante(const zv::Registro& reg);
    // The named properties of a record, in the given order (absent ones as null).
    static std::vector<zv::Valor> valores(const zv::Registro& reg, std::initializer_list<const char*> columnas);
    static std::vector<zv::Valor> cabecera(const zv::Registro& reg);
    static std::vector<zv::Valor> movimiento(const zv::Registro& reg);
};

}  // namespace datos
