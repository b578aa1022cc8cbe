#pragma once
// The management data service (`Datos.Gerencia`): wide queries for the management exports, each
// one stored procedure; nullopt after the gateway's message.
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"

namespace datos {

class Gerencia : public aaadatosaaa {
public:
    // all_todos_documentos_emitidos: one row per line of each active issued document, with
    // tipo_movim ("I"/"E"), perejecuta (yyyymm), id_concepto, desc_concepto and total.
    std::optional<zv::Cursor> todos_documentos_emitidos() const;
    // ger_med_serv (year as four digits): one row per electricity ("L") or water ("A") reading of
    // the year with id_persona, apenompersona, id_puesto, desc_puesto, tipo, id_periodo,
    // med_anterior, medida, calc_consumo, monto_facturar and mon_saldo.
    std::optional<zv::Cursor> todas_medidas_servicios(const QString& anio) const;
    // prg_varios_lista_para_firmar: id_socio, numdni, persona, tipo ("S" member, "A" tenant).
    std::optional<zv::Cursor> listado_para_entrega_citaciones() const;
};

}  // namespace datos
