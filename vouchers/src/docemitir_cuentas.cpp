#include "vouchers/docemitir.h"

// The credit documents' collection and the payables' steps: one line per method, the procedure
// and its values in the procedure's order.

namespace datos {

int DocEmitir::cobrar_documento_credito(const QString& id_documento, const QString& id_control, const QString& id_fondo,
                                        const QDate& fecha, const zv::Decimal& total, const QString& id_usuario) const {
    return ejecutar(QStringLiteral("ctb_cobrar_documento_credito"), {id_documento, id_control, id_fondo, fecha, total, id_usuario});
}

DocEmitir::Consulta DocEmitir::reestructurar_montos(const zv::Decimal& igv) const {
    return consultar(QStringLiteral("ctb_reestructurar_montos_documentos"), {igv});
}

DocEmitir::Consulta DocEmitir::monto_vigente_concepto(const QString& id_concepto) const {
    return consultar(QStringLiteral("cja_monto_vigente_concepto"), {id_concepto});
}

}  // namespace datos
