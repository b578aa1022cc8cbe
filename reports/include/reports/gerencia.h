#pragma once
// The management data service (`Datos.Gerencia`): wide queries for the management exports, each
// one stored procedure; nullopt after the gateway's message.
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"

namespace datos {

class Gerencia : public aaadatosaaa {
public:
    // prg_varios_lista_para_firmar: id_socio, numdni, persona, tipo ("S" member, "A" tenant).
    std::optional<zv::Cursor> listado_para_entrega_citaciones() const;
};

}  // namespace datos
