#pragma once
// The issued-documents data service (`Datos.DocEmitir`). Each method wraps one stored procedure of
// vouchers/sql and shows no message of its own: a failure has been reported by the gateway and
// comes back as nullopt (queries) or 0 (writes, which give 1 on success).
#include <QDate>
#include <QString>
#include <optional>

#include "vouchers/documento.h"
#include "zentavo/decimal.h"

#include "zentavo/cursor.h"
#include "zentavo/datos.h"

namespace datos {

class DocEmitir : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // A person's collection orders, newest first (cobros_recibos_x_persona): puesto, orden
    // ("serie - correlativo"), fecemision shown first, then monto, saldo, fvencimiento,
    // id_registro, idpuesto.
    Consulta recibos_x_persona(const QString& id_persona) const;
    // An order's lines (ctb_detalle_recibo): descripcion, adic_concepto (the line's period name,
    // null for a line without period), monto, saldo, id_periodo, id_concepto, id_registro.
    Consulta detalle_recibos(const QString& id_orden) const;
    // Every issued document of kind "I" or "E" (docemitido_listado): tipo_documento, id_periodo,
    // nomperiodo, docemitido, serie, correlativo, fec_emision, id_persona, numdni, numruc,
    // razsocial, subtotal, impuesto, total, desc_estado ("ACTIVO"/"ANULADO"), generado_por,
    // anulado_por, fec_anula, glosa, forma_pago ("CONTADO" for cash), fecvenc, desc_tmovimiento,
    // desc_autoriza, docsustento, serdoc_sustento, numdoc_sutento, desc_puesto.
    Consulta listado_documentos_emitidos() const;

    // Record level (generated procedures): the 48 header or 17 line columns in column order.
    int documentocab_insertar(const zv::Registro& cab) const;
    int documentocab_modificar(const zv::Registro& cab) const;
    Consulta documentocab_listado() const;
    Consulta documentocab_obtener_x_id(const QString& id_documento) const;
    int documentosdet_insertar(const zv::Registro& det) const;
    int documentosdet_modificar(const zv::Registro& det) const;
    Consulta documentosdet_listado() const;
    Consulta documentosdet_obtener_x_id(const QString& id_registro) const;
    // For a cash document written record by record inside the caller's transaction: its session
    // and fund locked in their place, before the number is drawn (cja_bloquear_caja_y_fondo), and,
    // once its lines stand, the fund's balance moved by them (cja_mover_fondos_documentos).
    int bloquear_caja_y_fondo(const QString& id_control, const QString& id_fondo) const;
    int mover_fondos_documento(const QString& id_documento) const;

    // An order's open lines (info_orden_para_comprobante): id_persona, id_puesto, desc_larga,
    // adcional, nomperiodo, monto (the balance), id_concepto, id_registro.
    Consulta info_orden_comprobante(const QString& id_orden) const;
    // Every issued document, newest first (docemit_lista_docemitidos): documento, serie,
    // correlativo, sernum, fec_emision, razsocial, total, estado, envio_sunat, adjuntos (text),
    // cod_sunat, facelect, fecgen, topera, tipo_documento, id_documento, condicion ("CONTADO",
    // "CREDITO 7 DIAS"...), desc_estado ("ANULADO"/"ACTIVO").
    Consulta lista_docemitidos() const;
    // A document's lines (docemitido_detalle): id_registro, id_detorden, total, then the others.
    Consulta detalle_comprobante(const QString& id_documento) const;
    // A fund's valid document lines (cja_movs_caja), ending with tipo_movimiento "I"/"E".
    Consulta movimientos_x_caja(const QString& id_fondo) const;
    // Every fund (cja_cabecera_caja): id_fondo, descripcion, apenom_responsable, fec_apertura,
    // monto_apertura, saldo_actual, descestado.
    Consulta cabeceras_caja() const;
    // One document (ctb_obtener_documento_emitido): documento, sernum, subtotal, impuesto, total,
    // fecemision, fecvencm, id_documento.
    Consulta obtener_documento_emitido(const QString& id_documento) const;
    // A credit document collected whole in one server step (ctb_cobrar_documento_credito): 1, or 0
    // after the gateway's message (collected meanwhile, another total, a session not open).
    int cobrar_documento_credito(const QString& id_documento, const QString& id_control, const QString& id_fondo,
                                 const QDate& fecha, const zv::Decimal& total, const QString& id_usuario) const;
    // Every valid line split again by its concept's current flags and the headers summed from
    // them, in one server transaction (ctb_reestructurar_montos_documentos): lineas, documentos.
    Consulta reestructurar_montos(const zv::Decimal& igv) const;
    // A concept's amount in force (cja_monto_vigente_concepto): monto; no row when it has none.
    Consulta monto_vigente_concepto(const QString& id_concepto) const;
    // Income types and their series (ctb_documentos_emitir_ingreso): documento, id_serie, serie,
    // correlativo (last number used), id_documento (the type).
    Consulta doc_series_ingresos() const;
    // A person's open order lines (cja_items_x_facturar_x_persona).
    Consulta items_x_facturar_x_persona(const QString& id_persona) const;
    // A type's series (ctb_series_x_documento_emitir): id_serie, serie, correlativo.
    Consulta series_x_documento_emitir(const QString& id_doctrib) const;
    // A person's open order lines with stall and tax split
    // (emidoc_items_x_facturar_x_persona_puesto).
    Consulta items_x_facturar_x_persona_puesto(const QString& id_persona) const;
    // Concepts of a kind "I"/"E" (cja_listado_conceptos_configurados): id_concepto, desc_larga,
    // config ("1" with a posting rule).
    Consulta listado_conceptos_configurados(const QString& tipo) const;
    // A text file's whole content, without its NULs, to docemi_procesar_cadena: 1, or 0 after the
    // gateway's message (also for a file that cannot be read).
    int emitir_documento_ingreso(const QString& ruta) const;
    // The payment of a payable document in one call (docemitir_procesar_egreso_pago_credito):
    // estado ("1" paid), iddocumento; a refusal is the gateway's message and nullopt.
    Consulta pago_documento_credito(const QString& id_doctrib, const QString& id_serie, const QDate& fec_emision,
                                    const QString& id_control, const QString& id_fondo, const QString& id_concepto,
                                    const QString& adicional, const zv::Decimal& monto, int paga_detraccion,
                                    const QString& coddeposito, const zv::Decimal& monto_detraccion,
                                    const zv::Decimal& total, const QString& id_docxpagar,
                                    const QString& id_usuario) const;
    // The whole voucher in one server call: its text on the clipboard, then
    // docemitir_procesar_file_comprobante with the text bound whole. One row: estado (1 issued, 0
    // not) and error (the new id_documento, or the reason). A document that has no text (a 100th
    // line) or a failed call answers estado 0 too, so a caller never finds no row; the call shows
    // no message of the gateway's.
    Consulta emitir_comprobante(const vouchers::Documento& doc) const;
    // The same call without the clipboard step (the screens that save a voucher in one call).
    // With libera_movcaja each paid order line also loses its id_regmovcaja in the same step.
    Consulta registrar_comprobante(const vouchers::Documento& doc, bool libera_movcaja = false) const;
    // The three cancellations, each one server step that locks the document and refuses one
    // already cancelled or a credit note: one row, id_documento (the credit note's, empty when
    // none was issued), serie, correlativo; nullopt after the gateway's message. A type and
    // series issue the note (none without both). The live one (docemi_anular_comprobante):
    // every line cancelled, a copy of the document as its note.
    Consulta anular_comprobante(const QString& id_documento, const QString& id_usuario, const QString& motivo,
                                const QDate& fecha, const QString& id_doctrib, const QString& id_serie) const;
    // From the list by fund (docemi_anula_documento): the lines taken from an order detached,
    // a note built anew.
    Consulta anula_documento(const QString& id_documento, const QString& id_usuario, const QString& motivo,
                             const QDate& fecha, const QString& id_doctrib, const QString& id_serie) const;
    // The earlier one (docemi_anular_documento): a document marked sent stays valid behind a
    // note "N" of negated amounts, which it then requires; one not sent is cancelled.
    Consulta anular_documento(const QString& id_documento, const QString& id_usuario, const QString& motivo,
                              const QDate& fecha, const QString& id_doctrib, const QString& id_serie) const;
    // The types issued and active, by description (docemi_tipos_emitidos): id_doctrib, descripcion.
    Consulta tipos_emitidos() const;
    // Every document series (docemi_series_documentos): id_documento (its type), serie.
    Consulta series_documentos() const;
    // The unbilled parking sheet lines of a payment form ("CT", "CR") in a range
    // (cochera_items_x_facturar): sel ("0"), fecha, id_plantilla, placa, tipo_vehiculo, importe,
    // id_regitro, tvehc.
    Consulta cochera_items_x_facturar(const QString& forma_pago, const QDate& desde, const QDate& hasta) const;
    // A parking voucher's text through the gateway (docemitir_comprobante_cochera): one row of
    // estado ("1" issued, "0" not, nothing written), id_docgenerado and error (the reason).
    Consulta emitir_comprobante_cocehera(const QString& texto) const;
};

}  // namespace datos
