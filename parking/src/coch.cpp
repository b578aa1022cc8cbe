/*
 * Runs one named database procedure per method, grouped by sheet headers, sheet lines, vehicles
 * and vehicle types. Reads go through consultar and hand its Consulta back unread, while writes go
 * through ejecutar or ejecutar_registro and return their int. The two methods that answer with a
 * count pass their result through entero. Arguments are forwarded unchecked and no transaction is
 * opened here, so validating them and grouping several writes belong to the caller.
 */
#include "parking/coch.h"

namespace datos {

using Consulta = Coch::Consulta;

namespace {

// Keeps three outcomes apart: nullopt when the query gave no result, 0 when it gave no rows,
// otherwise the column's number from the first row. Rows after the first are ignored.
std::optional<int> entero(const Consulta& c, const QString& columna) {
    if (!c) return std::nullopt;
    if (c->vacio()) return 0;
    return static_cast<int>(c->valor(0, columna).numero().a_entero());
}

}  // namespace

Consulta Coch::listado_plantillas() const { return consultar(QStringLiteral("chc_todas_plantillas")); }

int Coch::plantcab_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("chccocheracabecera_Insertar"), reg);
}
// Takes the same kind of record as the insert and differs only in the procedure called; choosing
// between them for a new or a stored row is the caller's decision.
int Coch::plantcab_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("chccocheracabecera_Modificar"), reg);
}
Consulta Coch::plantcab_listado() const { return consultar(QStringLiteral("chccocheracabecera_Listado")); }
Consulta Coch::plantcab_obtener_x_id(const QString& id_plantilla) const {
    return consultar(QStringLiteral("chccocheracabecera_ObtenerxId"), {id_plantilla});
}

int Coch::plantdet_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("chccocheradetalle_Insertar"), reg);
}
int Coch::plantdet_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("chccocheradetalle_Modificar"), reg);
}
Consulta Coch::plantdet_listado() const { return consultar(QStringLiteral("chccocheradetalle_Listado")); }
Consulta Coch::plantdet_obtener_x_id(const QString& id_regitro) const {
    return consultar(QStringLiteral("chccocheradetalle_ObtenerxId"), {id_regitro});
}
Consulta Coch::buscar_registro_x_idbusca(const QString& idbusca) const {
    return consultar(QStringLiteral("chc_buscar_registro_x_idbusca"), {idbusca});
}

int Coch::vehic_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("chcvehiculos_Insertar"), reg);
}
int Coch::vehic_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("chcvehiculos_Modificar"), reg);
}
Consulta Coch::vehic_listado() const { return consultar(QStringLiteral("chcvehiculos_Listado")); }
Consulta Coch::vehic_obtener_x_id(const QString& placa) const {
    return consultar(QStringLiteral("chcvehiculos_ObtenerxId"), {placa});
}

int Coch::tvehic_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("chctipoautos_Insertar"), reg);
}
int Coch::tvehic_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("chctipoautos_Modificar"), reg);
}
Consulta Coch::tvehic_listado() const { return consultar(QStringLiteral("chctipoautos_Listado")); }
Consulta Coch::tvehic_obtener_x_id(const QString& id_tipo) const {
    return consultar(QStringLiteral("chctipoautos_ObtenerxId"), {id_tipo});
}

Consulta Coch::detalle_plantilla(const QString& id_plantilla) const {
    return consultar(QStringLiteral("chc_detalle_plantilla"), {id_plantilla});
}
Consulta Coch::conteo_vehiculos_x_plantilla(const QString& id_plantilla) const {
    return consultar(QStringLiteral("chc_conteo_vehiculos_x_plantilla"), {id_plantilla});
}
// The dates go on in the order given: a desde later than hasta is neither swapped nor refused
// here.
Consulta Coch::items_x_facturar(const QString& forma_pago, const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("chc_items_cochera_x_facturar"), {forma_pago, desde, hasta});
}

std::optional<int> Coch::contar_placa(const QString& placa) const {
    return entero(consultar(QStringLiteral("chc_contar_placa"), {placa}), QStringLiteral("cantidad"));
}
// 0 means the query ran and reported no deletion, nullopt that it gave no answer; testing only for
// a value would take the first for a success.
std::optional<int> Coch::eliminar_registro(const QString& id_regitro) const {
    return entero(consultar(QStringLiteral("chc_eliminar_registro"), {id_regitro}), QStringLiteral("eliminados"));
}
// The order matters: the plate being replaced goes first and the new one second.
int Coch::reemplazar_placa(const QString& original, const QString& reemplazo) const {
    return ejecutar(QStringLiteral("chc_reemplazar_placa"), {original, reemplazo});
}
// "L" goes with a sheet line's id of this model. Cochera::marcar_facturado calls the same
// procedure with "R" for its own registrations, so the letter must match the class the id came
// from.
int Coch::marcar_facturado(const QString& id_regitro, const QString& id_comprobante) const {
    return ejecutar(QStringLiteral("chc_marcar_facturado"), {QStringLiteral("L"), id_regitro, id_comprobante});
}

}  // namespace datos
