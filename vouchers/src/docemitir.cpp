#include "vouchers/docemitir.h"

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

}  // namespace datos
