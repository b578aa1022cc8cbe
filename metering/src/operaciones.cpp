/*
 * Turns each operation on meter readings, table rentals and receipts into one stored procedure
 * call. Reads go through consultar and hand back its Consulta, full-record writes go through
 * ejecutar_registro, and an update limited to named columns goes through ejecutar with an explicit
 * value list. The methods keep no state of their own between calls; the one value worked out here
 * is the period text, taken from the workstation clock. The saves in lectura.cpp arrive here with
 * a filled record and carry the returned int back to their caller as the result.
 */
#include "metering/operaciones.h"

#include <QDateTime>

#include "zentavo/contexto.h"

// One line per method: the procedure and its values in the procedure's order.

namespace datos {

using Consulta = Operaciones::Consulta;
using S = QString;

// Year times 100 plus month, so 15 July 2026 gives 2026 * 100 + 7 = "202607". The padding keeps
// the text at six characters for years below 1000, which lets periods sort as text in date order.
// An invalid QDate has year 0 and month 0 and yields "000000" instead of an empty text.
QString Operaciones::periodo_de(const QDate& fecha) {
    return QString::number(fecha.year() * 100 + fecha.month()).rightJustified(6, u'0');
}

// Reads the context's station clock on each call, so the answer changes at a month's end while the
// program runs, and a test that sets that clock moves the period with it.
QString Operaciones::periodo_actual() { return periodo_de(zv::ahora_estacion().date()); }

// A new electricity reading saved by grabar_lectura comes here through escribir. An edit of a
// stored one does not go to the Modificar twin below but to lectura_modificar, which names the
// columns to change.
int Operaciones::consumoluz_insertar(const zv::Registro& reg) const { return ejecutar_registro(S("genconsumoelectrico_Insertar"), reg); }
int Operaciones::consumoluz_modificar(const zv::Registro& reg) const { return ejecutar_registro(S("genconsumoelectrico_Modificar"), reg); }
Consulta Operaciones::consumoluz_listado() const { return consultar(S("genconsumoelectrico_Listado")); }
Consulta Operaciones::consumoluz_obtener_x_id(const QString& id) const { return consultar(S("genconsumoelectrico_ObtenerxId"), {id}); }
int Operaciones::consumoagua_insertar(const zv::Registro& reg) const { return ejecutar_registro(S("genconsumoagua_Insertar"), reg); }
int Operaciones::consumoagua_modificar(const zv::Registro& reg) const { return ejecutar_registro(S("genconsumoagua_Modificar"), reg); }
Consulta Operaciones::consumoagua_listado() const { return consultar(S("genconsumoagua_Listado")); }
Consulta Operaciones::consumoagua_obtener_x_id(const QString& id) const { return consultar(S("genconsumoagua_ObtenerxId"), {id}); }
// Rentals have no column-limited update: grabar_alquiler sends new and edited rows alike through
// this pair, with the whole record, so the record must be completely filled before the call.
int Operaciones::regalqmesa_insertar(const zv::Registro& reg) const { return ejecutar_registro(S("genconsumoalquilermesas_Insertar"), reg); }
int Operaciones::regalqmesa_modificar(const zv::Registro& reg) const { return ejecutar_registro(S("genconsumoalquilermesas_Modificar"), reg); }
Consulta Operaciones::regalqmesa_listado() const { return consultar(S("genconsumoalquilermesas_Listado")); }
Consulta Operaciones::regalqmesa_obtener_x_id(const QString& id) const { return consultar(S("genconsumoalquilermesas_ObtenerxId"), {id}); }
int Operaciones::recmens_insertar(const zv::Registro& reg) const { return ejecutar_registro(S("operecmenspuesto_Insertar"), reg); }
int Operaciones::recmens_modificar(const zv::Registro& reg) const { return ejecutar_registro(S("operecmenspuesto_Modificar"), reg); }
Consulta Operaciones::recmens_listado() const { return consultar(S("operecmenspuesto_Listado")); }
Consulta Operaciones::recmens_obtener_x_id(const QString& id) const { return consultar(S("operecmenspuesto_ObtenerxId"), {id}); }

// Updates part of a reading. The procedure gets eleven values: the service letter ("L" for
// electricity, "A" for water), the row's identifier, the names of the columns to change joined by
// commas, and then one slot for each of the eight columns that may change.
int Operaciones::lectura_modificar(const QString& servicio, const zv::Registro& reg, const QStringList& columnas) const {
    // These names fix the slot order of the values, whatever order the caller lists its columns
    // in. A name absent from here would still travel in the joined text but would have no value
    // slot, so a new updatable column has to be added here and in the procedure together.
    static const QStringList kColumnas{S("cambio_medidor"), S("med_anterior"), S("medida"),         S("fec_medida"),
                                       S("id_userreg"),     S("monto_tarif"),  S("calc_consumo"), S("monto_facturar")};
    std::vector<zv::Valor> v{servicio, reg.get(S("id_registro")), columnas.join(u',')};
    // Unlisted columns still fill their slot, with an empty Valor, so later values don't shift.
    // With med_anterior, medida, monto_tarif, calc_consumo and monto_facturar listed, the slots of
    // cambio_medidor, fec_medida and id_userreg go empty; the joined names are what tells such a
    // filler from a listed column.
    for (const QString& c : kColumnas) v.push_back(columnas.contains(c) ? reg.get(c) : zv::Valor());
    return ejecutar(S("ope_modificar_lectura"), v);
}

// This query and the next take no period from the caller: they add the current one at the moment
// of the call, "202607" with the clock in July 2026.
Consulta Operaciones::reg_medidas_serv_x_puesto(const QString& p) const { return consultar(S("ope_reg_medidas_serv_x_puesto"), {p, periodo_actual()}); }
Consulta Operaciones::medidas_x_puesto(const QString& p) const { return consultar(S("ope_medidas_x_puesto"), {p, periodo_actual()}); }

Consulta Operaciones::puestos_habil_para_medidas() const { return consultar(S("ope_puestos_habil_para_medidas")); }
Consulta Operaciones::lista_puesto_disponible_medida() const { return consultar(S("ope_puestos_disponible_medidas")); }
// The procedure behind this one has a more general name than the method, so look for its uses by
// both names.
Consulta Operaciones::obtener_puestos_recibo_mensual() const { return consultar(S("ope_puestos_activos")); }
Consulta Operaciones::lista_puestos_gen_ocmensual(const QString& per) const { return consultar(S("ope_lista_genera_ocobro_mensual"), {per}); }
Consulta Operaciones::lista_puesto_socios_activo_para_proceso(const QString& per) const { return consultar(S("ope_lista_puesto_socios_activo_para_proceso"), {per}); }
Consulta Operaciones::lista_puestos_a_procesar_en_periodo(const QString& per) const { return consultar(S("ope_lista_puestos_a_procesar"), {per}); }

Consulta Operaciones::registro_medida_luz(const QString& p, const QString& per) const { return consultar(S("ope_obtener_registro_medida_electricidad"), {p, per}); }
Consulta Operaciones::registro_medida_agua(const QString& p, const QString& per) const { return consultar(S("ope_obtener_registro_medida_agua"), {p, per}); }
Consulta Operaciones::registro_alquiler_mesas(const QString& p, const QString& per) const { return consultar(S("ope_registro_alquiler_mesas"), {p, per}); }
// The period goes first here and the stall second, the reverse of registro_alquiler_mesas above.
// Both are QString, so the compiler won't notice swapped arguments.
Consulta Operaciones::ope_obtener_alquiler_mesa(const QString& per, const QString& p) const { return consultar(S("ope_obtener_alquiler_mesa"), {per, p}); }
Consulta Operaciones::lista_registro_alquiler_mesas(const QString& per) const { return consultar(S("gen_ctr_alquiler_mesas"), {per}); }
Consulta Operaciones::obtener_medelect_sin_facturar(const QString& p, const QString& per) const { return consultar(S("obtener_medelect_sin_facturar"), {p, per}); }
Consulta Operaciones::obtener_medagua_sin_facturar(const QString& p, const QString& per) const { return consultar(S("obtener_medagua_sin_facturar"), {p, per}); }

Consulta Operaciones::lista_toma_medida_luz(const QString& per) const { return consultar(S("ope_lista_tomar_med_consumelect"), {per}); }
Consulta Operaciones::lista_toma_medida_agua(const QString& per) const { return consultar(S("ope_lista_tomar_med_consumagua"), {per}); }
Consulta Operaciones::lista_registro_medelect(const QString& per) const { return consultar(S("ope_lista_registro_medelect"), {per}); }
Consulta Operaciones::lista_registro_medagua(const QString& per) const { return consultar(S("ope_lista_registro_medagua"), {per}); }
Consulta Operaciones::verificar_medicion_luz_x_periodo(const QString& per) const { return consultar(S("gen_verificar_medidas_luz_x_periodo"), {per}); }
Consulta Operaciones::verificacion_medicion_agua_x_periodo(const QString& per) const { return consultar(S("gen_verificar_medidas_agua_x_periodo"), {per}); }

Consulta Operaciones::lista_medidas_anteriores(const QString& p, const QString& per) const { return consultar(S("ope_lista_medidas_anteriores"), {p, per}); }
Consulta Operaciones::ultima_medida_electrica(const QString& p) const { return consultar(S("ope_ultima_medida_electrica_x_puesto"), {p}); }
// Three texts of the same type go by position, here and in the water twin below, so callers must
// keep the order persona, ant, act.
Consulta Operaciones::medida_electrica_x_periodo_persona(const QString& persona, const QString& ant, const QString& act) const {
    return consultar(S("ope_medida_elect_periodo_persona"), {persona, ant, act});
}
Consulta Operaciones::medida_agua_x_periodo_persona(const QString& persona, const QString& ant, const QString& act) const {
    return consultar(S("ope_medida_agua_periodo_persona"), {persona, ant, act});
}
Consulta Operaciones::consumos_agua_luz_x_puesto(const QString& p) const { return consultar(S("ope_consumos_agua_luz_x_puesto"), {p}); }

Consulta Operaciones::detalle_recibo_emitido(const QString& id) const { return consultar(S("ope_detalle_recibo"), {id}); }
// This method and the next call two different procedures, ope_datos_recibo and gen_datos_recibo,
// so one can't stand in for the other without comparing their results.
Consulta Operaciones::datos_recibo(const QString& id) const { return consultar(S("ope_datos_recibo"), {id}); }
Consulta Operaciones::datos_recibo_general(const QString& id) const { return consultar(S("gen_datos_recibo"), {id}); }
Consulta Operaciones::recibos_x_cobrar() const { return consultar(S("recibos_pendientes_cobro")); }
Consulta Operaciones::documentos_emitidos() const { return consultar(S("ope_documentos_emitidos")); }

Consulta Medidas::plantilla_electricidad(const QString& per) const { return consultar(S("medidas_plt_registro_medida_luz"), {per}); }
Consulta Medidas::plantilla_agua(const QString& per) const { return consultar(S("medidas_plt_registro_medida_agua"), {per}); }

Consulta CtrMedida::puestos_habil_medida_electricidad() const { return consultar(S("gen_puestos_habil_medida_electricidad")); }
Consulta CtrMedida::puestos_habil_medida_agua() const { return consultar(S("gen_puestos_habil_medida_agua")); }
Consulta CtrMedida::puestos_habil_aquiler_mesa() const { return consultar(S("gen_puestos_habil_aquiler_mesa")); }
Consulta CtrMedida::medida_consumo_electrico(const QString& p) const { return consultar(S("gen_registro_medidas_x_puesto"), {p}); }
// The procedure's name differs from the electricity one above by a single letter, the "a" before
// "medidas". Dropping it would run the electricity query for water.
Consulta CtrMedida::medida_consumo_agua(const QString& p) const { return consultar(S("gen_registro_amedidas_x_puesto"), {p}); }

}  // namespace datos
