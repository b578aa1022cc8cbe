#pragma once
// The issued-documents data service (`Datos.DocEmitir`). Each method wraps one stored procedure of
// vouchers/sql and shows no message of its own: a failure has been reported by the gateway and
// comes back as nullopt (queries) or 0 (writes, which give 1 on success).
#include <QString>
#include <optional>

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
};

}  // namespace datos
