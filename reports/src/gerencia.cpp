#include "reports/gerencia.h"

namespace datos {

std::optional<zv::Cursor> Gerencia::listado_para_entrega_citaciones() const {
    return consultar(QStringLiteral("prg_varios_lista_para_firmar"));
}

}  // namespace datos
