/*
 * Runs three named queries through consultar and passes back each optional cursor as it comes,
 * trimming the year that one of them takes.
 */
#include "reports/gerencia.h"

namespace datos {

std::optional<zv::Cursor> Gerencia::todos_documentos_emitidos() const {
    return consultar(QStringLiteral("all_todos_documentos_emitidos"));
}

std::optional<zv::Cursor> Gerencia::todas_medidas_servicios(const QString& anio) const {
    return consultar(QStringLiteral("ger_med_serv"), {anio.trimmed()});
}

std::optional<zv::Cursor> Gerencia::listado_para_entrega_citaciones() const {
    return consultar(QStringLiteral("prg_varios_lista_para_firmar"));
}

}  // namespace datos
