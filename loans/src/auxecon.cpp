/*
 * Turns each data request of the loans and aid screens into one call to a stored procedure through
 * the inherited consultar, ejecutar or ejecutar_registro, handing back what that call yields.
 * Queries return an optional cursor, which callers must test before reading, while plain writes
 * return an int. Operations that touch several records at once send all their values in a single
 * call, so nothing here has to order or undo partial steps. No state is kept between calls. The
 * exceptions to plain forwarding are the printing of a payment commitment, which also drives a
 * dialog, and the billing calls, which reduce the answer to a number.
 */
#include "loans/auxecon.h"

#include <QStringList>

#include "plataforma/reportes.h"
#include "ui/form_base.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/facturacion_bloques.h"

namespace datos {

namespace {

// Built once on first use and then shared by the insert and the update of an aid type, so both
// send the same columns. A column missing from this list is not named to either procedure, even if
// the record holds it.
const QStringList& columnas_confaux() {
    static const QStringList c{
        QStringLiteral("id_tipo"),         QStringLiteral("descripcion"),        QStringLiteral("monto_minimo"),
        QStringLiteral("monto_maximo"),    QStringLiteral("devolucion"),         QStringLiteral("interes_mensual"),
        QStringLiteral("num_min_cuota"),   QStringLiteral("num_max_cuota"),      QStringLiteral("dias_cuota01"),
        QStringLiteral("id_concepto_egreso"), QStringLiteral("id_concepto_cobro"), QStringLiteral("comite")};
    return c;
}

}  // namespace

using Consulta = AuxEcon::Consulta;

// The return type is written before the AuxEcon:: scope opens, so these definitions rely on the
// alias declared just above rather than on the one inside the class.
Consulta AuxEcon::status_socio(const QString& id_socio) const {
    return consultar(QStringLiteral("aecon_status_socio"), {id_socio});
}
// No column list is passed here, unlike the confaux writes, so the choice of what to send from the
// record is left to ejecutar_registro.
int AuxEcon::prestamo_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("crdprestamo_Insertar"), reg);
}
int AuxEcon::prestamo_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("crdprestamo_Modificar"), reg);
}
Consulta AuxEcon::prestamo_listado() const { return consultar(QStringLiteral("crdprestamo_Listado")); }
Consulta AuxEcon::prestamo_obtener_x_id(const QString& id_solicitud) const {
    return consultar(QStringLiteral("crdprestamo_ObtenerxId"), {id_solicitud});
}
int AuxEcon::crono_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("crdprestamocronograma_Insertar"), reg);
}
int AuxEcon::crono_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("crdprestamocronograma_Modificar"), reg);
}
Consulta AuxEcon::crono_listado() const { return consultar(QStringLiteral("crdprestamocronograma_Listado")); }
Consulta AuxEcon::crono_obtener_x_id(const QString& id_registro) const {
    return consultar(QStringLiteral("crdprestamocronograma_ObtenerxId"), {id_registro});
}
// The procedure's name says "procesar" where the method says "desembolsar"; search for both when
// tracing the payout list.
Consulta AuxEcon::solictudes_x_desembolsar() const { return consultar(QStringLiteral("crd_solicitudes_x_procesar")); }
Consulta AuxEcon::datos_prestamo(const QString& id_solicitud) const {
    return consultar(QStringLiteral("crd_reporte_prestamo_socio"), {id_solicitud});
}
Consulta AuxEcon::listado_socios_para_auxilio() const {
    return consultar(QStringLiteral("aux_lista_socios_para_auxilios"));
}
Consulta AuxEcon::obtener_socio(const QString& id_socio) const {
    return consultar(QStringLiteral("aux_obtener_socio_auxilio"), {id_socio});
}
int AuxEcon::regauxilio_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("auxregistroauxilio_Insertar"), reg);
}
int AuxEcon::regauxilio_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("auxregistroauxilio_Modificar"), reg);
}
Consulta AuxEcon::regauxilio_listado() const { return consultar(QStringLiteral("auxregistroauxilio_Listado")); }
Consulta AuxEcon::regauxilio_obtener_x_id(const QString& id_solicitud) const {
    return consultar(QStringLiteral("auxregistroauxilio_ObtenerxId"), {id_solicitud});
}
Consulta AuxEcon::listar_solicitudes_no_procesadas() const {
    return consultar(QStringLiteral("auxecon_listar_solicitudes_no_procesadas"));
}
Consulta AuxEcon::obtener_solicitiud_a_procesar(const QString& id_solicitud) const {
    return consultar(QStringLiteral("obtener_solictud_auxilio_x_procesar"), {id_solicitud});
}
// Passes the explicit column list, so a record read back with more columns can be handed in whole.
int AuxEcon::confaux_insertar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("opeconfauxecon_Insertar"), reg, columnas_confaux());
}
int AuxEcon::confaux_modificar(const zv::Registro& reg) const {
    return ejecutar_registro(QStringLiteral("opeconfauxecon_Modificar"), reg, columnas_confaux());
}
Consulta AuxEcon::confaux_listado() const { return consultar(QStringLiteral("opeconfauxecon_Listado")); }
Consulta AuxEcon::confaux_obtener_x_id(const QString& id_tipo) const {
    return consultar(QStringLiteral("opeconfauxecon_ObtenerxId"), {id_tipo});
}
Consulta AuxEcon::cuotas_x_vencer() const { return consultar(QStringLiteral("crd_cuotas_x_vencer")); }
// Only fetches the instalment rows; cronograma_prestamo, despite the similar name, reads other
// rows through datos_prestamo and prints them.
Consulta AuxEcon::crono_prestamo(const QString& id_solicitud) const {
    return consultar(QStringLiteral("crd_cronograma_prestamo"), {id_solicitud});
}

// Reads the rows before opening the dialog, so a failed read never asks the user how to print.
// True means only that the rows were read: it is also returned when the dialog is dismissed and
// nothing is printed.
bool AuxEcon::cronograma_prestamo(const QString& id_solicitud) const {
    auto c = datos_prestamo(id_solicitud);
    if (!c) return false;
    c->set_nombre(QStringLiteral("RptPrestamo"));
    const zv::Valor r =
        ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"), {QStringLiteral("rpt_compromiso_pago"), QStringLiteral("C")});
    // Two answers mean no printing, the "X" kind and a false value, and both must be ruled out
    // before the answer is used as text. Any other answer goes to the report code together with
    // the named cursor.
    if (!ui::es_x(r) && !ui::es_falso(r)) reportes::imprimir_segun_respuesta(r.texto(), *c);
    // Runs whether or not something was printed, but only in production mode and when a menu
    // rebuild callback has been set.
    if (zv::ctx().lproduccion && zv::ctx().reconstruir_menu) zv::ctx().reconstruir_menu();
    return true;
}

Consulta AuxEcon::solicitudes_antiguas_x_procesar() const {
    return consultar(QStringLiteral("aux_solicitudes_antiguas_x_procesar"));
}

// The values travel as a list without names, so their order is the contract with the procedure.
// Several neighbours share a type, such as id_control and id_fondo, and swapping them would still
// compile.
Consulta AuxEcon::decidir_solicitud(const decision_auxilio& d) const {
    return consultar(QStringLiteral("aux_decidir_solicitud"),
                     {d.modo, d.id_solicitud, d.decision, d.fecha, d.monto, d.cuotas, d.id_control, d.id_fondo,
                      d.id_usuario, d.hoy});
}

int AuxEcon::rechazar_prestamo(const QString& id_solicitud) const {
    return ejecutar(QStringLiteral("crd_rechazar_prestamo"), {id_solicitud});
}

// Both dates are sent: fecha is the payout date and hoy, the last value, is the workstation's
// date. They share a type, so keep their positions.
Consulta AuxEcon::desembolsar_prestamo(const desembolso_prestamo& d) const {
    return consultar(QStringLiteral("crd_desembolsar_prestamo"),
                     {d.id_solicitud, d.fecha, d.id_doctrib, d.id_serie, d.condicion, d.id_fondo, d.id_usuario, d.hoy});
}

Consulta AuxEcon::retirar_ctacte(const retiro_ctacte& r) const {
    return consultar(QStringLiteral("ctb_retiro_ctacte_socio"), {r.id_socio, r.fecha, r.id_doctrib, r.id_serie, r.id_control,
                                                                 r.id_fondo, r.monto, r.anotacion, r.id_usuario, r.hoy});
}

// The total is sent as the caller worked it out; nothing here recomputes it or compares it with
// the debts.
Consulta AuxEcon::liquidar_socio(const QString& id_socio, const zv::Decimal& total, const QDate& hoy) const {
    return consultar(QStringLiteral("gen_liquidar_socio"), {id_socio, total, hoy});
}

int AuxEcon::descontar_liquidacion(const QString& id_socio, const zv::Decimal& monto) const {
    return ejecutar(QStringLiteral("gen_liquidacion_descontar"), {id_socio, monto});
}

// Two different series go in one call, the order's before the fund and the voucher's after it.
Consulta AuxEcon::pagar_devolucion(const pago_devolucion& p) const {
    return consultar(QStringLiteral("gen_pago_devolucion"), {p.id_socio, p.fecha, p.id_serie_orden, p.id_fondo,
                                                             p.id_serie_doc, p.monto, p.id_usuario, p.hoy});
}

Consulta AuxEcon::registrar_solicitud(const solicitud_prestamo& s) const {
    return consultar(QStringLiteral("crd_registrar_solicitud"),
                     {s.tipo, s.fecsolicitud, s.id_solicitante, s.id_garante, s.monto, s.forma_pago, s.numpagos,
                      s.hoy});
}

// The ids are packed by ids_bloque into one parameter, in the order of the list, and
// respuesta_bloque reduces the optional cursor to the optional count, so a failed call needs no
// separate test here.
std::optional<int> AuxEcon::facturar_cuotas(const QStringList& cuotas, const QDate& fecha, const QString& id_serie,
                                            const QString& id_usuario) const {
    return zv::inicio::respuesta_bloque(
        consultar(QStringLiteral("crd_facturar_cuotas"), {zv::inicio::ids_bloque(cuotas), fecha, id_serie, id_usuario}));
}

// Keeps three outcomes apart: a failed call gives nullopt, an answer without rows gives 0, and
// otherwise the first cell of the first row is the result. A row holding 1 therefore gives 1.
// Callers must not treat nullopt and 0 alike, since only the first is a failure.
std::optional<int> AuxEcon::facturar_cuota(const QString& id_registro, const QDate& fecha, const QString& id_serie,
                                           const QString& id_usuario) const {
    const auto c = consultar(QStringLiteral("crd_facturar_cuota"), {id_registro, fecha, id_serie, id_usuario});
    if (!c) return std::nullopt;
    // The emptiness test comes first because cell (0, 0) exists only when there is a row.
    return c->vacio() ? 0 : static_cast<int>(c->valor(0, 0).entero());
}

}  // namespace datos
