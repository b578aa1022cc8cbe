#pragma once
// The loans and economic-aid data service (`Datos.AuxEcon`). Each method wraps one stored
// procedure and shows no message of its own: a failure has been reported by the gateway and comes
// back as nullopt (queries) or 0 (writes, 1 on success).
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace datos {

// A loan request as the request screen registers it.
struct solicitud_prestamo {
    QString tipo;  // "A" capital injection, "M" health assistance
    QDate fecsolicitud;
    QString id_solicitante;
    QString id_garante;  // empty without guarantor
    zv::Decimal monto;
    QString forma_pago;  // "D", "M", "T"; ignored for "M"
    int numpagos = 0;
    QDate hoy;  // the workstation's date, for the membership rule
};

// A decision on an aid request. modo: "C" the credit committee's approval, "S" the approval of
// the right, "V" the older processing of the fixed types; decision "A" approve, "R" reject.
struct decision_auxilio {
    QString modo;
    QString id_solicitud;
    QString decision;
    QDate fecha;
    zv::Decimal monto;
    int cuotas = 0;
    QString id_control;  // the open-fund choice: the cash session and its fund
    QString id_fondo;
    QString id_usuario;
    QDate hoy;  // the workstation's date: the older order's period
};

// A loan request paid out.
struct desembolso_prestamo {
    QString id_solicitud;
    QDate fecha;
    QString id_doctrib;
    QString id_serie;
    QString condicion;  // "CT0", "C07", "C15", "C30"
    QString id_fondo;   // under "CT0" only
    QString id_usuario;
    QDate hoy;
};

// A withdrawal from a member's current account.
struct retiro_ctacte {
    QString id_socio;
    QDate fecha;  // the operation date
    QString id_doctrib;
    QString id_serie;
    QString id_control;  // the open-fund choice: the cash session and its fund
    QString id_fondo;
    zv::Decimal monto;
    QString anotacion;
    QString id_usuario;
    QDate hoy;
};

// A refund to a liquidated member.
struct pago_devolucion {
    QString id_socio;
    QDate fecha;             // "Fecha de Cobro"
    QString id_serie_orden;  // the egress order series
    QString id_fondo;
    QString id_serie_doc;  // the egress voucher series
    zv::Decimal monto;
    QString id_usuario;
    QDate hoy;
};

class AuxEcon : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    Consulta status_socio(const QString& id_socio) const;
    int prestamo_insertar(const zv::Registro& reg) const;
    int prestamo_modificar(const zv::Registro& reg) const;
    Consulta prestamo_listado() const;
    Consulta prestamo_obtener_x_id(const QString& id_solicitud) const;
    int crono_insertar(const zv::Registro& reg) const;
    int crono_modificar(const zv::Registro& reg) const;
    Consulta crono_listado() const;
    Consulta crono_obtener_x_id(const QString& id_registro) const;
    Consulta solictudes_x_desembolsar() const;
    Consulta datos_prestamo(const QString& id_solicitud) const;
    Consulta listado_socios_para_auxilio() const;
    Consulta obtener_socio(const QString& id_socio) const;
    int regauxilio_insertar(const zv::Registro& reg) const;
    int regauxilio_modificar(const zv::Registro& reg) const;
    Consulta regauxilio_listado() const;
    Consulta regauxilio_obtener_x_id(const QString& id_solicitud) const;
    Consulta listar_solicitudes_no_procesadas() const;
    Consulta obtener_solicitiud_a_procesar(const QString& id_solicitud) const;
    // The first twelve columns of the record; gen_orden is kept.
    int confaux_insertar(const zv::Registro& reg) const;
    int confaux_modificar(const zv::Registro& reg) const;
    Consulta confaux_listado() const;
    Consulta confaux_obtener_x_id(const QString& id_tipo) const;
    Consulta cuotas_x_vencer() const;
    Consulta crono_prestamo(const QString& id_solicitud) const;
    // The payment commitment of a loan request (rpt_compromiso_pago) through the print dialog;
    // false when the rows could not be read.
    bool cronograma_prestamo(const QString& id_solicitud) const;

    // A loan request with its instalments in one server call, the members tested again and the
    // cap held; one row: id_solicitud.
    Consulta registrar_solicitud(const solicitud_prestamo& s) const;
    // One due aid instalment billed in one server call on the order series id_serie, issued on
    // fecha: 1 billed, 0 billed meanwhile by another start (or no aid instalment); nullopt after a
    // failure.
    // The older requests of the fixed types still waiting (aux_solicitudes_antiguas_x_procesar).
    Consulta solicitudes_antiguas_x_procesar() const;
    // An aid request decided in one server call, only while it is "S"; one row: id_solicitud,
    // id_documento (empty on a rejection), id_orden (empty without one).
    Consulta decidir_solicitud(const decision_auxilio& d) const;
    // A loan request rejected from the payout list, only while it waits: 1, or 0 after a failure.
    int rechazar_prestamo(const QString& id_solicitud) const;
    // A loan request paid out in one server call; one row: id_documento, id_prestamo.
    Consulta desembolsar_prestamo(const desembolso_prestamo& d) const;
    // A withdrawal in one server call: the member locked, the balance read again; one row:
    // id_documento, id_registro.
    Consulta retirar_ctacte(const retiro_ctacte& r) const;
    // A member liquidated for `total` in one server call, only while not liquidated; one row:
    // id_liquidacion.
    Consulta liquidar_socio(const QString& id_socio, const zv::Decimal& total, const QDate& hoy) const;
    // What is still owed to the member lowered by a debt settled from it, only while it covers
    // it: 1, or 0 after a failure.
    int descontar_liquidacion(const QString& id_socio, const zv::Decimal& monto) const;
    // A refund in one server call (voucher, order, lines, fund and what is owed); one row:
    // id_documento, id_orden.
    Consulta pagar_devolucion(const pago_devolucion& p) const;
    std::optional<int> facturar_cuota(const QString& id_registro, const QDate& fecha, const QString& id_serie,
                                      const QString& id_usuario) const;
    // Due instalments in one server call, each in its own transaction, in the order given: how
    // many were handled (billed or found billed); nullopt after the failure that ended the block.
    std::optional<int> facturar_cuotas(const QStringList& cuotas, const QDate& fecha, const QString& id_serie,
                                       const QString& id_usuario) const;
};

}  // namespace datos
