/*
 * Turns every cash-desk operation into a call to a stored procedure on the server. Reads go
 * through consultar and hand back its result; writes go through ejecutar or ejecutar_registro and
 * hand back their int, with no message or retry added here. Most records are passed on whole, but
 * order headers, fund movements, voucher lines, funds and concepts are first turned into a plain
 * list of values by the static helpers. Such a list carries no names, so a value's place in it is
 * all that ties it to a parameter. No method keeps state or calls another operation, so the order
 * of calls, and what to do when one fails, rests with the caller.
 */
#include "billing/caja.h"

#include "zentavo/contexto.h"

// One line per method: the procedure and its values in the procedure's order.

namespace datos {

using Consulta = Caja::Consulta;

namespace {

// Marks the record property that is not a procedure value. cabecera, movimiento and
// linea_comprobante all leave it out, whatever its letter case.
bool es_valido(const QString& nombre) { return nombre.compare(QLatin1String("Valido"), Qt::CaseInsensitive) == 0; }

// Letter case is ignored so that a property named "IdPuesto" still meets the rule written for
// "idpuesto". With an exact comparison the rule would be passed over silently and the null sent as
// it is.
bool es(const QString& nombre, const char* columna) {
    return nombre.compare(QLatin1String(columna), Qt::CaseInsensitive) == 0;
}

// A date that was not given: null, or the empty date of a fresh record object.
bool sin_fecha(const zv::Valor& v) {
    // Null is settled first, so the tests below deal only with a value that has a kind.
    if (v.es_nulo()) return true;
    // A text is judged only by whether it is blank: "  " counts as no date, while "2024-05-01"
    // counts as given and is not checked for being a real date. Returning here also keeps fecha()
    // from being asked of a text.
    if (v.es_texto()) return v.texto().trimmed().isEmpty();
    // The kind is tested before fecha() is read. A value of another kind, such as a number, gives
    // false and so counts as given.
    return (v.es_fecha() || v.es_fecha_hora()) && zv::es_fecha_vacia(v.fecha());
}

// Only null and blank text count as missing. A number, even 0, does not, so movimiento passes it
// through unchanged.
bool sin_texto(const zv::Valor& v) { return v.es_nulo() || (v.es_texto() && v.texto().trimmed().isEmpty()); }

}  // namespace

// Picks values by name in the order of columnas, one for each name. The record may therefore hold
// its properties in another order, or hold extra ones, without disturbing the call; the list given
// by the caller is what must follow the procedure.
std::vector<zv::Valor> Caja::valores(const zv::Registro& reg, std::initializer_list<const char*> columnas) {
    std::vector<zv::Valor> r;
    r.reserve(columnas.size());
    for (const char* c : columnas) r.push_back(reg.get(QLatin1String(c)));
    return r;
}

// Builds the values of an order header by walking the record in its own property order, so the
// record must be laid out in the order of the procedure's parameters. Four columns have their
// nulls replaced; a null in another column stays null.
std::vector<zv::Valor> Caja::cabecera(const zv::Registro& reg) {
    std::vector<zv::Valor> r;
    for (const auto& [nombre, v] : reg.propiedades()) {
        // The property is dropped, not sent as null: an extra value here would push each later one
        // into the next parameter.
        if (es_valido(nombre)) continue;
        // Only a null is replaced. A null rsocial goes as empty text and a null fvencimiento as an
        // empty date, while a value already set, blank text included, goes as it stands.
        if (v.es_nulo() && (es(nombre, "idpuesto") || es(nombre, "rsocial") || es(nombre, "autoriza")))
            r.emplace_back(QString());
        else if (v.es_nulo() && es(nombre, "fvencimiento"))
            r.emplace_back(QDate());
        else
            r.push_back(v);
    }
    return r;
}

// Builds the values of a fund movement in the record's own order, leaving out two properties and
// filling in two when they are missing. A record of twelve properties that include Valido and
// id_control gives ten values.
std::vector<zv::Valor> Caja::movimiento(const zv::Registro& reg) {
    std::vector<zv::Valor> r;
    for (const auto& [nombre, v] : reg.propiedades()) {
        // The session is the server's to stamp (the fund's open one), never the record's.
        if (es_valido(nombre) || es(nombre, "id_control")) continue;
        // Both the name and the missing value must match, so a movement that already has a date
        // keeps it, even a past one; otherwise the workstation's current day is used. In the same
        // way id_cabmov becomes eight zeros only when null or blank: "15" goes as "15", without
        // padding.
        if (es(nombre, "fecmov") && sin_fecha(v))
            r.emplace_back(zv::ahora_estacion().date());
        else if (es(nombre, "id_cabmov") && sin_texto(v))
            r.emplace_back(QStringLiteral("00000000"));
        else
            r.push_back(v);
    }
    return r;
}

// Orders
int Caja::reccab_insertar(const zv::Registro& reg) const { return ejecutar(QStringLiteral("cjarecibocab_Insertar"), cabecera(reg)); }
Consulta Caja::reccab_listado() const { return consultar(QStringLiteral("cjarecibocab_Listado")); }
Consulta Caja::reccab_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjarecibocab_ObtenerxId"), {id}); }
// Unlike the header insert, this one hands the record over without replacing nulls, so the caller
// has to fill the line completely.
int Caja::recdet_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjarecibodet_Insertar"), reg); }
Consulta Caja::recdet_listado() const { return consultar(QStringLiteral("cjarecibodet_Listado")); }
Consulta Caja::recdet_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjarecibodet_ObtenerxId"), {id}); }
int Caja::recdet_agregar_a_orden(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("cja_agregar_linea_orden"), reg);
}
// The name of the column to change travels as an ordinary value, so it is the procedure that acts
// on it and nothing here checks it. The reason, the user and the date go in the same call as the
// new amount, which spares the caller a second step to send them.
int Caja::recdet_modificar_monto(const QString& id_linea, const QString& columna, const zv::Decimal& nuevo,
                                 const QString& justificacion, const QString& id_usuario, const QDate& fecha) const {
    return ejecutar(QStringLiteral("cja_modificar_monto_linea"), {id_linea, columna, nuevo, justificacion, id_usuario, fecha});
}
int Caja::detpagorec_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjarecibopago_Insertar"), reg); }
Consulta Caja::detpagorec_listado() const { return consultar(QStringLiteral("cjarecibopago_Listado")); }
Consulta Caja::detpagorec_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjarecibopago_ObtenerxId"), {id}); }
int Caja::bitacambitem_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("cjabitacoramodificaciondetrecibo_Insertar"), reg);
}
int Caja::bitacambitem_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("cjabitacoramodificaciondetrecibo_Modificar"), reg);
}
Consulta Caja::bitacambitem_listado() const { return consultar(QStringLiteral("cjabitacoramodificaciondetrecibo_Listado")); }
Consulta Caja::bitacambitem_obtener_x_id(const QString& id) const {
    return consultar(QStringLiteral("cjabitacoramodificaciondetrecibo_ObtenerxId"), {id});
}

Consulta Caja::datos_recibo(const QString& id) const { return consultar(QStringLiteral("cja_datos_recibo"), {id}); }
Consulta Caja::datos_totales_recibo(const QString& id) const { return consultar(QStringLiteral("datos_recibo_total"), {id}); }
Consulta Caja::lista_recb_x_persona(const QString& id) const { return consultar(QStringLiteral("cja_recibos_emtidos_x_persona"), {id}); }
Consulta Caja::detalle_emitido_cobrado_x_persona(const QString& id) const {
    return consultar(QStringLiteral("cja_detalle_emitido_cobrado_x_persona"), {id});
}
Consulta Caja::lista_recibos_pago_x_recibo(const QString& id) const { return consultar(QStringLiteral("cja_recibo_pago"), {id}); }
// This read and the next both take a plain text id, so the compiler cannot tell a person's id from
// an order's if they are mixed up.
Consulta Caja::ordenesxcobrar_x_persona(const QString& id) const { return consultar(QStringLiteral("cja_ordenesxcobrar_x_persona"), {id}); }
Consulta Caja::ordenesxcobrar_x_id(const QString& id) const { return consultar(QStringLiteral("cja_ordenesxcobrar_x_id"), {id}); }
Consulta Caja::item_x_facturar_x_idorden(const QString& id) const { return consultar(QStringLiteral("cja_item_x_facturar_x_idorden"), {id}); }
Consulta Caja::todos_tems_pendientes_cobro() const { return consultar(QStringLiteral("cja_items_x_facturar")); }
// Only the order's id is sent, so the amounts are left to the procedure to work out. The line
// methods above do not call this one; it runs when a caller asks for it.
int Caja::actualizar_montos_orden(const QString& id) const { return ejecutar(QStringLiteral("cja_actualizar_montos_orden"), {id}); }

// Older vouchers
std::vector<zv::Valor> Caja::linea_comprobante(const zv::Registro& reg) {
    std::vector<zv::Valor> r;
    // As with the order header, the record's own property order becomes the parameter order.
    for (const auto& [nombre, v] : reg.propiedades()) {
        if (es_valido(nombre)) continue;
        // A null id_asamblea goes as empty text; other nulls are kept. Insert and modify both
        // build their values here, so a line is treated alike in both.
        if (v.es_nulo() && es(nombre, "id_asamblea"))
            r.emplace_back(QString());
        else
            r.push_back(v);
    }
    return r;
}
// Voucher headers are passed whole and do not go through linea_comprobante, so its rule for nulls
// covers the lines only.
int Caja::comprobcab_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbdoctribemitecab_Insertar"), reg); }
int Caja::comprobcab_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbdoctribemitecab_Modificar"), reg); }
Consulta Caja::comprobcab_listado() const { return consultar(QStringLiteral("ctbdoctribemitecab_Listado")); }
Consulta Caja::comprobcab_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("ctbdoctribemitecab_ObtenerxId"), {id}); }
int Caja::comprobdet_insertar(const zv::Registro& reg) const { return ejecutar(QStringLiteral("ctbdoctribemitedet_Insertar"), linea_comprobante(reg)); }
int Caja::comprobdet_modificar(const zv::Registro& reg) const { return ejecutar(QStringLiteral("ctbdoctribemitedet_Modificar"), linea_comprobante(reg)); }
Consulta Caja::comprobdet_listado() const { return consultar(QStringLiteral("ctbdoctribemitedet_Listado")); }
Consulta Caja::comprobdet_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("ctbdoctribemitedet_ObtenerxId"), {id}); }
int Caja::doctribrec_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbdoctribrecibecab_Insertar"), reg); }
int Caja::doctribrec_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("ctbdoctribrecibecab_Modificar"), reg); }
Consulta Caja::doctribrec_listado() const { return consultar(QStringLiteral("ctbdoctribrecibecab_Listado")); }
Consulta Caja::doctribrec_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("ctbdoctribrecibecab_ObtenerxId"), {id}); }
Consulta Caja::lista_documentos_generados() const { return consultar(QStringLiteral("cja_lista_documentos_generados")); }
Consulta Caja::lista_egresos_todos() const { return consultar(QStringLiteral("cja_egresos")); }
// Income and expense are cancelled by different procedures, and the id alone does not say which
// applies. The caller has to know the kind of document and choose the method.
int Caja::anular_documento_ingreso(const QString& id) const { return ejecutar(QStringLiteral("cja_anular_ingreso"), {id}); }
int Caja::anular_documento_egreso(const QString& id) const { return ejecutar(QStringLiteral("cja_anular_egreso"), {id}); }

// Funds
int Caja::fondoop_insertar(const zv::Registro& reg) const {
    // The eight values are picked by name, so other properties of the record are ignored. A
    // parameter added to the procedure needs its column added here at the same position.
    return ejecutar(QStringLiteral("cjafondooperacab_Insertar"),
                    valores(reg, {"id_fondo", "descripcion", "fec_apertura", "monto_apertura", "saldo_actual",
                                  "user_responsable", "fec_cierre", "estado"}));
}
Consulta Caja::fondoop_listado() const { return consultar(QStringLiteral("cjafondooperacab_Listado")); }
Consulta Caja::fondoop_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjafondooperacab_ObtenerxId"), {id}); }
// No balance is read or sent, only the fund and the amount, so the caller need not supply a
// balance that may have changed since it was read. The amount goes with the sign it was given.
int Caja::fondoop_mover_saldo(const QString& id_fondo, const zv::Decimal& monto) const {
    return ejecutar(QStringLiteral("cja_mover_saldo_fondo"), {id_fondo, monto});
}
// Passing through movimiento is what supplies the default date and id_cabmov and keeps the
// record's id_control from being sent.
int Caja::movfonop_insertar(const zv::Registro& reg) const { return ejecutar(QStringLiteral("cjafondooperadet_Insertar"), movimiento(reg)); }
Consulta Caja::movfonop_listado() const { return consultar(QStringLiteral("cjafondooperadet_Listado")); }
Consulta Caja::movfonop_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjafondooperadet_ObtenerxId"), {id}); }

Consulta Caja::movimientos_x_caja(const QString& id) const { return consultar(QStringLiteral("cja_movimiento_x_caja"), {id}); }
Consulta Caja::movimiento_en_caja(const QString& id) const { return consultar(QStringLiteral("cja_newmovimientos_x_caja"), {id}); }
// Runs the same procedure with the same id as movimiento_en_caja, so a change to that procedure's
// columns reaches the callers of both names.
Consulta Caja::movimientos_caja(const QString& id) const { return consultar(QStringLiteral("cja_newmovimientos_x_caja"), {id}); }
Consulta Caja::base_movimiento_caja(const QString& id) const { return consultar(QStringLiteral("cja_base_caja"), {id}); }
Consulta Caja::movimiento_caja_x_idcab(const QString& id) const { return consultar(QStringLiteral("cja_recibo_ingreso"), {id}); }
// The two dates are sent as given, start first. They are neither compared nor swapped here.
Consulta Caja::detalle_movimiento_caja_x_fecha(const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("cja_detalle_movimiento_caja_x_fecha"), {desde, hasta});
}
Consulta Caja::movimientos_x_idfondo(const QString& id) const { return consultar(QStringLiteral("cja_movimientos_x_idfondo"), {id}); }
Consulta Caja::todos_los_movimientos_x_id_fondo(const QString& id) const {
    return consultar(QStringLiteral("cja_todos_movimientos_x_idfondo"), {id});
}
Consulta Caja::fondos_operaciones() const { return consultar(QStringLiteral("cja_fondos_operaciones")); }

// Concepts
int Caja::concepto_insertar(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cjaconceptos_insertar_anterior"),
                    valores(reg, {"id_concepto", "desc_larga", "desc_corta", "id_doctrib", "tipo_calculo", "ahorro",
                                  "ingreso", "egreso", "estado"}));
}
// Sends the same nine columns in the same order as concepto_insertar, so a change to one list
// usually belongs in the other too. Properties outside the list, such as an account, are not saved
// by either.
int Caja::concepto_modificar(const zv::Registro& reg) const {
    return ejecutar(QStringLiteral("cjaconceptos_modificar_anterior"),
                    valores(reg, {"id_concepto", "desc_larga", "desc_corta", "id_doctrib", "tipo_calculo", "ahorro",
                                  "ingreso", "egreso", "estado"}));
}
Consulta Caja::concepto_listado() const { return consultar(QStringLiteral("cjaconceptos_Listado")); }
Consulta Caja::concepto_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjaconceptos_ObtenerxId"), {id}); }
Consulta Caja::historico_set_conceptos(const QString& id) const { return consultar(QStringLiteral("cja_histrorico_concepto"), {id}); }
// The three values are all texts, so swapping two of them would still compile; their order here is
// the only safeguard.
int Caja::concepto_vincular_cuenta(const QString& id, const QString& cuenta, const QString& tipo) const {
    return ejecutar(QStringLiteral("cjaconceptos_vincular_cuenta"), {id, cuenta, tipo});
}
int Caja::setconcepto_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjaseteoconceptos_Insertar"), reg); }
int Caja::setconcepto_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjaseteoconceptos_Modificar"), reg); }
Consulta Caja::setconcepto_listado() const { return consultar(QStringLiteral("cjaseteoconceptos_Listado")); }
Consulta Caja::setconcepto_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjaseteoconceptos_ObtenerxId"), {id}); }
// Neither an end date nor the set now in force is sent, so what becomes of the earlier set is
// decided by the procedure. With setconcepto_insertar the caller supplies the whole record
// instead.
int Caja::nuevo_set_concepto(const QString& id_concepto, const QDate& desde, const zv::Decimal& monto) const {
    return ejecutar(QStringLiteral("cja_nuevo_set_concepto"), {id_concepto, desde, monto});
}

// Fractioning
int Caja::refcab_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjarefinaccab_Insertar"), reg); }
int Caja::refcab_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjarefinaccab_Modificar"), reg); }
Consulta Caja::refcab_listado() const { return consultar(QStringLiteral("cjarefinaccab_Listado")); }
Consulta Caja::refcab_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjarefinaccab_ObtenerxId"), {id}); }
// The header, the items and the instalments of a plan are written by separate calls, one record at
// a time. Nothing here groups them, so a caller saving a whole plan should check the result of
// each call.
int Caja::refitems_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjarefinacitems_Insertar"), reg); }
int Caja::refitems_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjarefinacitems_Modificar"), reg); }
Consulta Caja::refitems_listado() const { return consultar(QStringLiteral("cjarefinacitems_Listado")); }
Consulta Caja::refitems_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjarefinacitems_ObtenerxId"), {id}); }
int Caja::refcuotas_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjarefinaccuotas_Insertar"), reg); }
int Caja::refcuotas_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("cjarefinaccuotas_Modificar"), reg); }
Consulta Caja::refcuotas_listado() const { return consultar(QStringLiteral("cjarefinaccuotas_Listado")); }
Consulta Caja::refcuotas_obtener_x_id(const QString& id) const { return consultar(QStringLiteral("cjarefinaccuotas_ObtenerxId"), {id}); }
// Takes no id, so narrowing to one plan is up to the caller; the two reads below send an id and
// leave that to the server.
Consulta Caja::lista_refinanciamiento() const { return consultar(QStringLiteral("ref_lista_refinanciamiento")); }
Consulta Caja::items_fraccionamiento(const QString& id) const { return consultar(QStringLiteral("cja_items_fraccionamiento"), {id}); }
Consulta Caja::cuotas_x_refinac(const QString& id) const { return consultar(QStringLiteral("ref_cuotas_x_refinac"), {id}); }

}  // namespace datos
