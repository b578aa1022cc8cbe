// The cash desk's operations of the data service: one procedure each, values in its order.
#include "billing/caja.h"

namespace datos {

using Consulta = Caja::Consulta;

namespace {

// Field names in the order the control procedures take their values. The insert and modify calls
// share this list, so a change in order or length affects both.
const std::initializer_list<const char*> kControl = {"id_control",    "id_fondo",       "fecha_apertura", "fecha_cierre",
                                                     "hora_apertura", "hora_cierre",    "monto_apertura", "monto_cierre",
                                                     "id_usuario",    "estado"};
// Here id_registro comes first and monto_cierre last, unlike the count lists in cerrar_caja and
// registrar_arqueo, which put id_registro at the end and leave out tipo, id_control and
// monto_cierre. The lists are not interchangeable.
const std::initializer_list<const char*> kDinero = {"id_registro", "tipo",  "id_control", "b200s",       "b100s", "b050s",
                                                    "b020s",       "b010s", "m005s",      "m002s",       "m001s", "m050c",
                                                    "m020c",       "m010c", "monto_total", "ajuste",     "monto_cierre"};
// Thirteen fields for the plain insert and modify. registrar_arqueo sends the first twelve of them
// and leaves out estado.
const std::initializer_list<const char*> kArqueo = {"id_arqueo",  "id_fondo",   "id_control",    "area_arquea", "resp_arqueo",
                                                    "motivo",     "fecha",      "hor_inicio",    "hor_fin",     "monto_control",
                                                    "monto_arqueo", "anotacion", "estado"};
// Both bitacora calls read their record through this list, so the record needs these field names
// whichever call is used.
const std::initializer_list<const char*> kBitacora = {"id_registro", "id_reg_origen_dscto", "id_reg_descuento", "justifica",
                                                      "id_user",     "fecregistro",         "hora"};

}  // namespace

// The values are picked from the record by name and sent by position, so the order of fields
// inside the record doesn't matter but the order of this list does.
int Caja::fondoop_crear(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cja_crear_fondo"),
                    valores(reg, {"id_fondo", "descripcion", "fec_apertura", "monto_apertura", "saldo_actual",
                                  "user_responsable", "fec_cierre", "estado", "tipo"}));
}
Consulta Caja::fondos_aperturados() const { return consultar(QStringLiteral("cja_fondos_aperturados")); }
Consulta Caja::fondos_no_aperturados() const { return consultar(QStringLiteral("cja_fondos_no_aperturados")); }
int Caja::controlcaja_insertar(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cjacontrolcaja_Insertar"), valores(reg, kControl));
}
int Caja::controlcaja_modificar(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cjacontrolcaja_Modificar"), valores(reg, kControl));
}
// Sends only what is known when a session opens: the closing date, time and amount are left out,
// and so is estado, which controlcaja_insertar would take from the record.
int Caja::aperturar_caja(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cja_aperturar_caja"),
                    valores(reg, {"id_control", "id_fondo", "fecha_apertura", "hora_apertura", "monto_apertura", "id_usuario"}));
}
// Closes the session and hands over the cash count in a single call, so the caller doesn't need a
// separate cjadinero_insertar for it. The closing amount comes from its own argument; a
// monto_cierre field inside the count record is not read.
int Caja::cerrar_caja(const QString& id_control, const QString& id_usuario, const QDate& fecha, const QString& hora,
                      const zv::Decimal& monto_cierre, const zv::Registro& conteo) const {
    // These five values must come first, followed by the fourteen of the count, nineteen in all.
    // Since the procedure matches by position, a value added in between shifts all those after it.
    std::vector<zv::Valor> v = {id_control, id_usuario, fecha, hora, monto_cierre};
    for (const zv::Valor& x : valores(conteo, {"b200s", "b100s", "b050s", "b020s", "b010s", "m005s", "m002s", "m001s", "m050c",
                                               "m020c", "m010c", "monto_total", "ajuste", "id_registro"}))
        v.push_back(x);
    return ejecutar(QStringLiteral("cja_cerrar_caja"), v);
}
// Takes the same five leading values as cerrar_caja but goes to a procedure of its own, so no
// count has to be made up with zeros when the cash was not counted.
int Caja::cerrar_caja_sin_conteo(const QString& id_control, const QString& id_usuario, const QDate& fecha,
                                 const QString& hora, const zv::Decimal& monto_cierre) const {
    return ejecutar(QStringLiteral("cja_cerrar_caja_sin_conteo"), {id_control, id_usuario, fecha, hora, monto_cierre});
}
int Caja::iniciar_arqueo(const QString& estacion, const QString& id_control, const QString& hora) const {
    return ejecutar(QStringLiteral("cja_iniciar_arqueo"), {estacion, id_control, hora});
}
// Joins two records and the station into one call of 27 values: twelve from the audit, fourteen
// from the count and the station last. The order of the three blocks is part of the call and must
// be kept.
int Caja::registrar_arqueo(const zv::Registro& arqueo, const zv::Registro& conteo, const QString& estacion) const {
    std::vector<zv::Valor> v = valores(arqueo, {"id_arqueo", "id_fondo", "id_control", "area_arquea", "resp_arqueo", "motivo",
                                                "fecha", "hor_inicio", "hor_fin", "monto_control", "monto_arqueo", "anotacion"});
    // Same names and order as the count in cerrar_caja, with id_registro at the end. The control
    // id is not taken from this record because it is already among the audit values.
    for (const zv::Valor& x : valores(conteo, {"b200s", "b100s", "b050s", "b020s", "b010s", "m005s", "m002s", "m001s", "m050c",
                                               "m020c", "m010c", "monto_total", "ajuste", "id_registro"}))
        v.push_back(x);
    v.push_back(estacion);
    return ejecutar(QStringLiteral("cja_registrar_arqueo"), v);
}
Consulta Caja::cjas_x_cerrar_x_usuario(const QString& u) const { return consultar(QStringLiteral("cjas_x_cerrar_x_usuario"), {u}); }
Consulta Caja::verificar_caja_sin_cerrar_anterior(const QString& u) const {
    return consultar(QStringLiteral("verificar_caja_sin_cerrar_anterior"), {u});
}
Consulta Caja::verificar_caja_abierta_actual(const QString& u) const {
    return consultar(QStringLiteral("verificar_caja_abierta_actual"), {u});
}
// Passes both ids exactly as received. caja_abierta_para_cobrar trims them before calling, and
// other callers holding padded ids should do the same.
Consulta Caja::caja_abierta_usuario_fondo(const QString& f, const QString& u) const {
    return consultar(QStringLiteral("cja_caja_abierta_usuario_fondo"), {f, u});
}
// Trims the fund id itself, unlike the neighbouring queries, which send it as it comes.
Consulta Caja::ultimo_cierre_caja(const QString& f) const { return consultar(QStringLiteral("cja_ultimo_cierre"), {f.trimmed()}); }
Consulta Caja::periodos_control_caja(const QString& f) const { return consultar(QStringLiteral("cja_periodos_control_caja"), {f}); }
Consulta Caja::fondos_operaciones_con_cierres() const { return consultar(QStringLiteral("cja_fondosoperaciones_cierres")); }
Consulta Caja::cierres_x_fondo(const QString& f) const { return consultar(QStringLiteral("cja_cierres_x_fondo"), {f}); }
Consulta Caja::cierres_x_fondo_periodo(const QString& f, const QString& p) const {
    return consultar(QStringLiteral("cja_cierres_x_fondo_periodo"), {f, p});
}
// Both dates are sent as given, without checking their order; whether the limits are included is
// decided by the procedure.
Consulta Caja::documentos_cierres_periodo(const QString& f, const QDate& d, const QDate& h) const {
    return consultar(QStringLiteral("cja_documentos_cierres_periodo"), {f, d, h});
}
Consulta Caja::controles_movimientos_caja_x_control(const QString& f) const {
    return consultar(QStringLiteral("ctrcaja_movimientos_x_control"), {f});
}
Consulta Caja::detalle_documento(const QString& d) const { return consultar(QStringLiteral("cja_detalle_documento"), {d}); }
Consulta Caja::controles_de_caja_x_fondo(const QString& f) const { return consultar(QStringLiteral("ctrcja_controles_x_fondo"), {f}); }
Consulta Caja::controlcaja_listado() const { return consultar(QStringLiteral("cjacontrolcaja_Listado")); }
Consulta Caja::controlcaja_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjacontrolcaja_ObtenerxId"), {id}); }

// This and the closing queries below only read by id and return the cursor as it is. Each uses its
// own procedure, so their columns can differ and one can't simply replace another.
Consulta Caja::precalculo_cierre_caja(const QString& id) const { return consultar(QStringLiteral("cja_precalc_cierre"), {id}); }
Consulta Caja::calcular_cierre_caja(const QString& id) const { return consultar(QStringLiteral("rpt_cierre_caja"), {id}); }
Consulta Caja::detalle_cierre(const QString& id) const { return consultar(QStringLiteral("cja_detalle_cierre"), {id}); }
Consulta Caja::cierre_caja_cabecera(const QString& id) const { return consultar(QStringLiteral("cja_cierre_caja_cabecera"), {id}); }
Consulta Caja::cierre_caja_detalle(const QString& id) const { return consultar(QStringLiteral("cja_cierre_caja_detalle"), {id}); }
Consulta Caja::cierre_caja_descuento(const QString& id) const { return consultar(QStringLiteral("cja_cierre_caja_descuentos"), {id}); }

// Writes a count record by itself, in the order of kDinero. Here tipo, id_control and monto_cierre
// are read from the record, so the caller must fill them in.
int Caja::cjadinero_insertar(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cjadetallecierrecaja_Insertar"), valores(reg, kDinero));
}
int Caja::cjadinero_modificar(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cjadetallecierrecaja_Modificar"), valores(reg, kDinero));
}
Consulta Caja::cjadinero_listado() const { return consultar(QStringLiteral("cjadetallecierrecaja_Listado")); }
Consulta Caja::cjadinero_obtener_x_id(const QString& id) const {
    return consultar(QStringLiteral("cjadetallecierrecaja_ObtenerxId"), {id});
}
// Insert and modify differ only in the procedure called. Both send estado, and neither sends the
// cash count, which goes along only through registrar_arqueo.
int Caja::arqueo_insertar(const zv::Registro& reg) const { return ejecutar(QStringLiteral("cjaarqueo_Insertar"), valores(reg, kArqueo)); }
int Caja::arqueo_modificar(const zv::Registro& reg) const { return ejecutar(QStringLiteral("cjaarqueo_Modificar"), valores(reg, kArqueo)); }
Consulta Caja::arqueo(const QString& id) const { return consultar(QStringLiteral("rpt_arqueo"), {id}); }
Consulta Caja::lista_arqueo() const { return consultar(QStringLiteral("cja_lista_arqueo")); }
Consulta Caja::arqueo_listado() const { return consultar(QStringLiteral("cjaarqueo_Listado")); }
Consulta Caja::arqueo_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjaarqueo_ObtenerxId"), {id}); }

Consulta Caja::oc_x_persona(const QString& id) const { return consultar(QStringLiteral("cja_oc_x_persona"), {id}); }
Consulta Caja::detalle_recibo_emitido(const QString& id) const { return consultar(QStringLiteral("cja_detalle_recibo_emitido"), {id}); }
// The record must carry its own date and time in fecregistro and hora; descuento_linea, in
// contrast, works them out from a single moment.
int Caja::bitacora_dscto_insertar(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cjabitacoradescuentos_Insertar"), valores(reg, kBitacora));
}
int Caja::bitacora_dscto_modificar(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cjabitacoradescuentos_Modificar"), valores(reg, kBitacora));
}
int Caja::eliminar_linea_panel(const QString& id) const { return ejecutar(QStringLiteral("cja_panel_eliminar_linea"), {id}); }
// Asks the server to apply a discount to one order line and returns the first value of its answer.
// Date, time and period all come from the same moment passed in, so they can't disagree, even
// around midnight or at the end of a month.
QString Caja::descuento_linea(const QString& id_orden, const QString& id_linea, const zv::Decimal& monto,
                              const QString& justifica, const QString& id_usuario, const QDateTime& momento) const {
    const QDate dia = momento.date();
    // The time is cut to hours and minutes, so 14:07:45 becomes 14:07. The period is year times
    // 100 plus month: March 2024 gives 2024 * 100 + 3 = 202403, which keeps the month at two
    // digits without padding.
    const auto r = consultar(QStringLiteral("cja_panel_descuento"),
                             {id_orden, id_linea, monto, justifica, id_usuario, dia, momento.time().toString(QStringLiteral("HH:mm")),
                              QString::number(dia.year() * 100 + dia.month())});
    // A failed call and an empty result both give an empty string. The text is returned untrimmed,
    // unlike that of pagar_lineas.
    return r && !r->vacio() ? r->valor(0, 0).texto() : QString();
}
Consulta Caja::bitacora_dscto_listado() const { return consultar(QStringLiteral("cjabitacoradescuentos_Listado")); }
Consulta Caja::bitacora_dscto_obtener_x_id(const QString& id) const {
    return consultar(QStringLiteral("cjabitacoradescuentos_ObtenerxId"), {id});
}
Consulta Caja::ingresos_todos() const { return consultar(QStringLiteral("rpt_todos_ingresos")); }
Consulta Caja::lista_conceptos_utilizados() const { return consultar(QStringLiteral("cja_lista_conceptos_utilizados")); }

}  // namespace datos
