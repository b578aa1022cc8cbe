/*
 * Thin data-access methods that each hand their arguments to one named routine. Queries go through
 * consultar and return its Consulta, while the call that adds a line goes through ejecutar and
 * returns its int. Nothing is checked or kept here, so the order of the values inside the braces
 * is the whole contract with the routine.
 */
#include "billing/ctrcobro.h"

namespace datos {

CtrCobro::Consulta CtrCobro::puestos_activos() const { return consultar(QStringLiteral("gen_puestos_activos")); }

CtrCobro::Consulta CtrCobro::ordenes_x_idpersona(const QString& id_persona) const {
    return consultar(QStringLiteral("ctrcobro_ordenes_x_idpersona"), {id_persona});
}

CtrCobro::Consulta CtrCobro::detalle_orden_cobro(const QString& id_orden) const {
    return consultar(QStringLiteral("ctrcobro_detalle_orden"), {id_orden});
}

CtrCobro::Consulta CtrCobro::periodos_adelantados(const QString& id_periodo, const QString& id_puesto,
                                                  const QString& id_persona) const {
    return consultar(QStringLiteral("ctrcob_periodo_adelanta"), {id_periodo, id_puesto, id_persona});
}

CtrCobro::Consulta CtrCobro::buscar_documento_emitido(bool sustento, const QString& tipo, const QString& serie,
                                                      const QString& numero) const {
    // The routine gets the flag as the number 1 or 0, ahead of the three texts.
    return consultar(QStringLiteral("cja_buscar_documento_emitido"), {zv::Valor(sustento ? 1 : 0), tipo, serie, numero});
}

int CtrCobro::agregar_linea(const QString& id_orden, const QString& id_concepto, const zv::Decimal& monto) const {
    return ejecutar(QStringLiteral("ctrcobro_agregar_linea"), {id_orden, id_concepto, monto});
}

}  // namespace datos
