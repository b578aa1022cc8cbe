/*
 * Sends a cancellation to one of three procedures and reads the issued types and the series that
 * go with it. Nothing is checked beforehand; the caller gets the procedure's answer as it comes.
 */
#include "vouchers/docemitir.h"

// The cancellations and the search by number: one line per method, the procedure and its values in the procedure's order.

namespace datos {

using Consulta = DocEmitir::Consulta;

// Five of the six values are strings, so a swapped pair would compile and be sent in the wrong
// place; just the date is told apart by its type.
Consulta DocEmitir::anular_comprobante(const QString& id_documento, const QString& id_usuario, const QString& motivo,
                                       const QDate& fecha, const QString& id_doctrib, const QString& id_serie) const {
    return consultar(QStringLiteral("docemi_anular_comprobante"), {id_documento, id_usuario, motivo, fecha, id_doctrib, id_serie});
}

// Same signature as its two neighbours: the procedure called is the sole difference, so the
// compiler cannot catch a wrong choice.
Consulta DocEmitir::anula_documento(const QString& id_documento, const QString& id_usuario, const QString& motivo,
                                    const QDate& fecha, const QString& id_doctrib, const QString& id_serie) const {
    return consultar(QStringLiteral("docemi_anula_documento"), {id_documento, id_usuario, motivo, fecha, id_doctrib, id_serie});
}

Consulta DocEmitir::anular_documento(const QString& id_documento, const QString& id_usuario, const QString& motivo,
                                     const QDate& fecha, const QString& id_doctrib, const QString& id_serie) const {
    return consultar(QStringLiteral("docemi_anular_documento"), {id_documento, id_usuario, motivo, fecha, id_doctrib, id_serie});
}

Consulta DocEmitir::tipos_emitidos() const { return consultar(QStringLiteral("docemi_tipos_emitidos")); }

// Takes no document type, so narrowing the series to one type is left to the caller.
Consulta DocEmitir::series_documentos() const { return consultar(QStringLiteral("docemi_series_documentos")); }

}  // namespace datos
