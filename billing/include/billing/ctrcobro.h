#pragma once
// The collection-control data service (`Datos.CtrCobro`): a person's orders, an order's lines with
// the document that paid each, and the periods a stall may be ordered in advance; besides, the
// control screen's server step that adds a line to an order. Each method wraps one stored
// procedure and shows no message of its own: a failure has been reported by the gateway and
// comes back as nullopt (queries) or 0 (writes, 1 on success).
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/decimal.h"

namespace datos {

class CtrCobro : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // gen_puestos_activos: id_puesto, codinterno, descripcion, id_socio (current holder).
    Consulta puestos_activos() const;
    // orden, tipo_orden, puesto, fecemision, periodo, monto, saldo (shown, in this order), then
    // id_registro, idpuesto (empty without stall), tipo_recibo, id_periodo; newest first. A
    // person without orders gives an empty set.
    Consulta ordenes_x_idpersona(const QString& id_persona) const;
    // id_concepto, concepto, monto, comprob, numcomprob, feccobro (null while unpaid by a
    // document), id_registro, id_docemitido (empty when none), saldo.
    Consulta detalle_orden_cobro(const QString& id_orden) const;
    // sel ("0"/"1"), nomperiodo, id_periodo: the periods from the given one on (yyyymm) for which
    // the stall has no monthly-order control row.
    Consulta periodos_adelantados(const QString& id_periodo, const QString& id_puesto, const QString& id_persona) const;

    // The issued document found by the search: its own type, series and number, or with
    // `sustento` those of the supporting document it records. One row (id_documento, the first
    // by id when several match) or none.
    Consulta buscar_documento_emitido(bool sustento, const QString& tipo, const QString& serie, const QString& numero) const;

    // ctrcobro_agregar_linea: a concept line added by hand to the order (no period, no issuing
    // user), with the header set to the sums of its lines, in one transaction.
    int agregar_linea(const QString& id_orden, const QString& id_concepto, const zv::Decimal& monto) const;
};

}  // namespace datos
