/*
 * Gives the older model's screens their database access, one named procedure per call, for vehicle
 * types, registrations, sheets and period reports. Most reads return the Consulta untouched and
 * plain writes return the int of the execution. Deleting a registration and rewriting a sheet line
 * instead run a query whose first row carries the number of rows affected, which is unpacked here.
 * Nothing is cached or checked between calls, so each one stands alone.
 */
#include "parking/cochera.h"

namespace datos {

using Consulta = Cochera::Consulta;

int Cochera::tipo_vehiculo_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("proctipovehiculos_Insertar"), reg);
}
int Cochera::tipo_vehiculo_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("proctipovehiculos_Modificar"), reg);
}
Consulta Cochera::tipo_vehiculo_listado() const { return consultar(QStringLiteral("proctipovehiculos_Listado")); }
Consulta Cochera::tipo_vehiculo_obtener_x_id(const QString& id_tipo) const {
    return consultar(QStringLiteral("proctipovehiculos_ObtenerxId"), {id_tipo});
}

int Cochera::registro_cochera_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("procregistrocochera_Insertar"), reg);
}
int Cochera::registro_cochera_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("procregistrocochera_Modificar"), reg);
}
// "R" tells the shared procedure that the id is a registration of this model; Coch sends "L" with
// its own line ids.
int Cochera::marcar_facturado(const QString& id_registro, const QString& id_comprobante) const {
    return ejecutar(QStringLiteral("chc_marcar_facturado"), {QStringLiteral("R"), id_registro, id_comprobante});
}
Consulta Cochera::registro_cochera_listado() const { return consultar(QStringLiteral("procregistrocochera_Listado")); }
Consulta Cochera::registro_cochera_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("procregistrocochera_ObtenerxId"), {id_registro});
}
// The deletion is run as a query because its answer is a row: no result gives nullopt, a result
// without rows gives 0, and otherwise "eliminados" holds the count.
std::optional<int> Cochera::eliminar_registro(const QString& id_registro) const {
    const auto c = consultar(QStringLiteral("coc_eliminar_registro"), {id_registro});
    if (!c) return std::nullopt;
    return c->vacio() ? 0 : static_cast<int>(c->valor(0, QStringLiteral("eliminados")).numero().a_entero());
}
// Sends seven values by position, five of them neighbouring strings, so two swapped arguments
// would still compile and land in the wrong columns. The line's date and shift are not among them.
std::optional<int> Cochera::actualizar_linea_hoja(const QString& id_registro, const QString& placa,
                                                 const QString& id_tipo, const QString& color, const QString& chofer,
                                                 const QString& fpago, const zv::Decimal& importe) const {
    const auto c = consultar(QStringLiteral("coc_actualizar_linea_hoja"),
                             {id_registro, placa, id_tipo, color, chofer, fpago, importe});
    // An empty result counts as no answer here, unlike in eliminar_registro, where it counts as 0.
    // A returned 0 therefore comes from "escritos" itself.
    if (!c || c->vacio()) return std::nullopt;
    return static_cast<int>(c->valor(0, QStringLiteral("escritos")).numero().a_entero());
}
// The wrong plate goes first and its replacement second. The int of the execution is returned as
// it is, without the optional used by the counting methods.
int Cochera::reemplazar_placa(const QString& errada, const QString& remplazo) const {
    return ejecutar(QStringLiteral("coc_reemplazar_placa"), {errada, remplazo});
}

// The spelling "cohera" is part of the procedure name sent to the database, so it can change only
// together with that procedure.
Consulta Cochera::registros_unicos_cohera() const { return consultar(QStringLiteral("proc_registros_unicos_cohera")); }
Consulta Cochera::registros_x_plantilla(const QString& numplantilla) const {
    return consultar(QStringLiteral("proc_registros_x_plantilla"), {numplantilla});
}
// A second name for registros_x_plantilla: both run the same procedure, so a change there reaches
// the callers of either.
Consulta Cochera::obtener_registros_plantilla(const QString& numplantilla) const {
    return registros_x_plantilla(numplantilla);
}
Consulta Cochera::servcochera_credito_sin_facturar_x_fechas(const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("proc_servcochera_credito_sin_facturar_x_fechas"), {desde, hasta});
}
Consulta Cochera::datos_vehiculos_plantillas(const QString& numplantilla) const {
    return consultar(QStringLiteral("datos_vehiculos_plantillas"), {numplantilla});
}
Consulta Cochera::ingresos_x_placa_periodo(const QString& placa, const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("cochera_ingresos_x_placa_periodo"), {placa, desde, hasta});
}
Consulta Cochera::plantillas_cochera_registradas() const {
    return consultar(QStringLiteral("proc_plantillas_cochera_registradas"));
}
Consulta Cochera::resumen_ingresos_x_fecha(const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("proc_resumen_cochera_x_periodo"), {desde, hasta});
}
Consulta Cochera::detalle_ingreso_x_fecha(const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("proc_detalle_cochera_x_periodo"), {desde, hasta});
}
Consulta Cochera::obtener_registro_vehiculo(const QString& placa) const {
    return consultar(QStringLiteral("coc_obtener_registro_auto"), {placa});
}
// Runs a different procedure from plantillas_cochera_registradas despite the similar name, so the
// two lists are not interchangeable without comparing their columns.
Consulta Cochera::listado_plantillas_registrados() const { return consultar(QStringLiteral("coc_listado_plantillas")); }
Consulta Cochera::contar_registros_x_plantilla(const QString& numplantilla) const {
    return consultar(QStringLiteral("coc_contar_registros_x_plantilla"), {numplantilla});
}
Consulta Cochera::conteo_plantilla(const QString& numplantilla) const {
    return consultar(QStringLiteral("coc_conteo_plantilla"), {numplantilla});
}

}  // namespace datos
