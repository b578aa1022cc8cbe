/*
 * Passes each operation of the payment desk to a database procedure, with values matched by
 * position and amounts sent as the caller computed them. Listings and calls that answer rows go
 * through consultar, plain writes through ejecutar or, for a whole record, ejecutar_registro.
 * Issuing a document does more: emitir_comprobante leaves its text on the clipboard and hands over
 * to registrar_comprobante, which builds the text, calls the procedure on its own connection and
 * turns a failure into a row with estado 0.
 */
#include "vouchers/docemitir.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

// One line per method: the procedure and its values in the procedure's order.

namespace datos {

using Consulta = DocEmitir::Consulta;

Consulta DocEmitir::recibos_x_persona(const QString& id_persona) const {
    return consultar(QStringLiteral("cobros_recibos_x_persona"), {id_persona});
}

Consulta DocEmitir::detalle_recibos(const QString& id_orden) const {
    return consultar(QStringLiteral("ctb_detalle_recibo"), {id_orden});
}

Consulta DocEmitir::listado_documentos_emitidos() const { return consultar(QStringLiteral("docemitido_listado")); }

// The record goes whole, with no list of values here, so the fields it must carry are not checked
// at this point.
int DocEmitir::documentocab_insertar(const zv::Registro& cab) const {
    return ejecutar_registro(QStringLiteral("ctbdocemitidoscab_Insertar"), cab);
}
int DocEmitir::documentocab_modificar(const zv::Registro& cab) const {
    return ejecutar_registro(QStringLiteral("ctbdocemitidoscab_Modificar"), cab);
}
Consulta DocEmitir::documentocab_listado() const { return consultar(QStringLiteral("ctbdocemitidoscab_Listado")); }
Consulta DocEmitir::documentocab_obtener_x_id(const QString& id_documento) const {
    return consultar(QStringLiteral("ctbdocemitidoscab_ObtenerxId"), {id_documento});
}
int DocEmitir::documentosdet_insertar(const zv::Registro& det) const {
    return ejecutar_registro(QStringLiteral("ctbdocemitidosdet_Insertar"), det);
}
int DocEmitir::documentosdet_modificar(const zv::Registro& det) const {
    return ejecutar_registro(QStringLiteral("ctbdocemitidosdet_Modificar"), det);
}
Consulta DocEmitir::documentosdet_listado() const { return consultar(QStringLiteral("ctbdocemitidosdet_Listado")); }
Consulta DocEmitir::documentosdet_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("ctbdocemitidosdet_ObtenerxId"), {id_registro});
}
// Control first, fund second: both are plain strings, so a swapped pair would compile and reach
// the procedure unnoticed.
int DocEmitir::bloquear_caja_y_fondo(const QString& id_control, const QString& id_fondo) const {
    return ejecutar(QStringLiteral("cja_bloquear_caja_y_fondo"), {id_control, id_fondo});
}
// The document is the second of three values; the first and third are fixed here, so this call
// moves funds for a single document and offers the caller no other selection.
int DocEmitir::mover_fondos_documento(const QString& id_documento) const {
    return ejecutar(QStringLiteral("cja_mover_fondos_documentos"), {QStringLiteral("[]"), id_documento, QString()});
}

Consulta DocEmitir::info_orden_comprobante(const QString& id_orden) const {
    return consultar(QStringLiteral("info_orden_para_comprobante"), {id_orden});
}
Consulta DocEmitir::lista_docemitidos() const { return consultar(QStringLiteral("docemit_lista_docemitidos")); }
Consulta DocEmitir::detalle_comprobante(const QString& id_documento) const {
    return consultar(QStringLiteral("docemitido_detalle"), {id_documento});
}
// The filter is a fund's id, although the method and the procedure are named after the caja.
Consulta DocEmitir::movimientos_x_caja(const QString& id_fondo) const {
    return consultar(QStringLiteral("cja_movs_caja"), {id_fondo});
}
Consulta DocEmitir::cabeceras_caja() const { return consultar(QStringLiteral("cja_cabecera_caja")); }
Consulta DocEmitir::obtener_documento_emitido(const QString& id_documento) const {
    return consultar(QStringLiteral("ctb_obtener_documento_emitido"), {id_documento});
}
Consulta DocEmitir::doc_series_ingresos() const { return consultar(QStringLiteral("ctb_documentos_emitir_ingreso")); }
Consulta DocEmitir::items_x_facturar_x_persona(const QString& id_persona) const {
    return consultar(QStringLiteral("cja_items_x_facturar_x_persona"), {id_persona});
}
Consulta DocEmitir::series_x_documento_emitir(const QString& id_doctrib) const {
    return consultar(QStringLiteral("ctb_series_x_documento_emitir"), {id_doctrib});
}
// Takes the person alone, like items_x_facturar_x_persona; no stall can be passed to narrow the
// rows.
Consulta DocEmitir::items_x_facturar_x_persona_puesto(const QString& id_persona) const {
    return consultar(QStringLiteral("emidoc_items_x_facturar_x_persona_puesto"), {id_persona});
}
Consulta DocEmitir::listado_conceptos_configurados(const QString& tipo) const {
    return consultar(QStringLiteral("cja_listado_conceptos_configurados"), {tipo});
}

// Sends a whole text file to the procedure in one value. A file that cannot be opened is reported
// and answers 0 without touching the database; an empty one is still sent.
int DocEmitir::emitir_documento_ingreso(const QString& ruta) const {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        gestor_bd::informar_rechazo(QStringLiteral("No se pudo leer el archivo ") + ruta);
        return 0;
    }
    QByteArray texto = f.readAll();
    // Zero bytes are dropped before decoding, so the bytes 41 00 42 00 arrive as "AB" and no null
    // character is left inside the text.
    texto.removeIf([](char c) { return c == '\0'; });
    return ejecutar(QStringLiteral("docemi_procesar_cadena"), {QString::fromUtf8(texto)});
}

// The fourteen values follow the procedure's order, not a logical grouping: the payable's id and
// the user come last. The total is sent as given, so the caller must have added the detraction to
// it already where one is paid.
Consulta DocEmitir::pago_documento_credito(const QString& id_doctrib, const QString& id_serie, const QDate& fec_emision,
                                           const QString& id_control, const QString& id_fondo,
                                           const QString& id_concepto, const QString& adicional,
                                           const zv::Decimal& monto, int paga_detraccion, const QString& coddeposito,
                                           const zv::Decimal& monto_detraccion, const zv::Decimal& total,
                                           const QString& id_docxpagar, const QString& id_usuario) const {
    return consultar(QStringLiteral("docemitir_procesar_egreso_pago_credito"),
                     {id_doctrib, id_serie, fec_emision, id_control, id_fondo, id_concepto, adicional, monto,
                      paga_detraccion, coddeposito, monto_detraccion, total, id_docxpagar, id_usuario});
}
// The clipboard is filled before the call, so the text is there even when the database refuses the
// document. The cast to QGuiApplication skips the copy in a process without a graphical
// application, which has no clipboard. A document that gives no text leaves the clipboard alone
// and gets its error row from registrar_comprobante.
Consulta DocEmitir::emitir_comprobante(const vouchers::Documento& doc) const {
    if (const std::optional<QString> texto = vouchers::texto_documento(doc))
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) app->clipboard()->setText(*texto);
    return registrar_comprobante(doc);
}
// The answer always holds a row, so callers can read estado and error from the first one without
// testing for an empty result.
Consulta DocEmitir::registrar_comprobante(const vouchers::Documento& doc, bool libera_movcaja) const {
    const std::optional<QString> texto = vouchers::texto_documento(doc);
    // Declared outside the block because the connection's scope ends with it, while the rows are
    // still needed below.
    std::optional<zv::Cursor> r;
    if (texto) {
        conexion::Ambito a;
        if (a)
            // Quietly: the caller shows its own message for estado 0.
            r = gestor_bd::consultar(a.cn(), QStringLiteral("CALL docemitir_procesar_comprobante(?, ?)"),
                                     {*texto, zv::Valor(libera_movcaja ? 1 : 0)}, generar_nombre_cursor(), gestor_bd::Avisos::callar);
    }
    // The procedure's own answer goes back unchanged, a refusal included. A failed call and an
    // answer without rows both fall through to the row built below.
    if (r && r->num_filas() > 0) return r;
    zv::Cursor c(generar_nombre_cursor(), {{QStringLiteral("estado"), zv::TipoColumna::Numero},
                                           {QStringLiteral("error"), zv::TipoColumna::Texto}});
    // The error depends on how far it got: without a text no connection was tried and the line
    // limit is reported; with one, the connection or the call gave nothing and the general message
    // is used.
    c.agregar_fila({zv::Valor(0), zv::Valor(texto ? QStringLiteral("No se pudo emitir el documento")
                                                  : QStringLiteral("Un documento lleva a lo más 99 líneas"))});
    return c;
}

Consulta DocEmitir::cochera_items_x_facturar(const QString& forma_pago, const QDate& desde,
                                             const QDate& hasta) const {
    return consultar(QStringLiteral("cochera_items_x_facturar"), {forma_pago, desde, hasta});
}
// The text arrives already built, so texto_documento and its line limit play no part. There is no
// substitute row as in registrar_comprobante: the caller gets what consultar answers.
Consulta DocEmitir::emitir_comprobante_cocehera(const QString& texto) const {
    return consultar(QStringLiteral("docemitir_comprobante_cochera"), {texto});
}

}  // namespace datos
