#pragma once
// The rental-contract data service (`Datos.Contratos`) and the one rule that cuts a contract's term
// into months. Each method wraps one stored procedure and shows no message of its own: a failure
// has been reported by the gateway and comes back as nullopt (queries) or 0 (writes, 1 on success).
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace datos {

// One month of a contract's term as the layout gives it.
struct MesContrato {
    int nummes = 0;
    QDate inicio;
    QDate fin;
    QDate emitir;  // month 1: its start; later months: three days before it
    bool operator==(const MesContrato&) const = default;
};

// Months of a term from inicio to fin: every month start on or before fin gets a whole month. A
// month starts on inicio's day of its calendar month, or on the 1st of the next one when that month
// is too short (start days 29 to 31), and ends the day before the next month starts. The server's
// cont_meses_contrato lays out the same rows. Empty when a date is missing or fin precedes inicio.
std::vector<MesContrato> meses_contrato(const QDate& inicio, const QDate& fin);

// The code users see: the signing year, a hyphen, characters 7 to 10 of the contract id.
QString codigo_contrato(const QDate& firma, const QString& id_contrato);

// The new contract that generar_contrato carries to the server, its fourteen values in order.
struct contrato {
    QString id_persona;
    QString direccion;
    QString id_puesto;
    QString usolocal;
    QDate fecinicio;
    QDate fecfin;
    zv::Decimal monto_mensual;
    zv::Decimal monto_garantia;
    int estado = 1;
    QDate fec_generacion;
    QString tipo_contrato = QStringLiteral("N");
    int devol_garantia = 1;
    zv::Decimal ajuste_garantia;
    QString id_user;
};

class Contratos : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // Header records
    int contratocab_insertar(const zv::Registro& reg) const;
    int contratocab_modificar(const zv::Registro& reg) const;
    Consulta contratocab_obtener_x_id(const QString& id_contrato) const;
    Consulta contratocab_listado() const;

    // The two columns frm_modifca_contrato owns, and one unbilled month's amount (refused by the
    // server for a billed month or an amount below 0.00).
    int modificar_datos_contrato(const QString& id_contrato, const QString& direccion, const QString& uso) const;
    int cambiar_monto_mes(const QString& id_registro, const zv::Decimal& monto) const;
    // Inside the caller's transaction: locks the stall, refused when another person holds it.
    int reservar_puesto(const QString& id_puesto, const QString& id_persona) const;

    // Lists and queries
    Consulta lista_contratos_activos() const;
    Consulta listado_contratos() const;
    Consulta detalle_contratos(const QString& id_contrato) const;
    Consulta detalle_contrato(const QString& id_contrato) const;
    Consulta detalle_contatos_estado() const;
    Consulta lista_contratantes() const;
    Consulta lista_contratos_x_persona(const QString& id_persona) const;
    Consulta lista_contratos_x_renovar_x_puesto(const QString& id_puesto) const;
    Consulta contratos_x_persona_a_renovar(const QString& id_persona) const;
    Consulta lista_personas_renovar_contratos() const;
    Consulta personas_para_renovar_contratos() const;
    Consulta contratos_x_renovar_x_persona(const QString& id_persona) const;
    Consulta datos_terminar_contrato(const QString& id_contrato) const;
    Consulta verificar_meses_vencidos() const;
    Consulta contratos_vencidos_x_terminar() const;
    Consulta datos_contrato_archivo(const QString& id_contrato) const;

    // Start-of-day jobs: every due month billed, earliest first, one server transaction each (a
    // failure ends the job with the gateway's message); the expiry alert when there is a contract
    // to terminate.
    void generar_recibos_alquiler() const;
    void proceso_termino_contrato() const;
    // One due month: 1 billed now, 0 found billed already; nullopt after a failure.
    std::optional<int> facturar_mes(const QString& id_registro, const QString& id_serie, const QString& id_concepto,
                                    const QString& id_usuario) const;
    // Due months in one server call, each in its own transaction, in the order given: how many
    // were handled (billed or found billed); nullopt after the failure that ended the block.
    std::optional<int> facturar_meses(const QStringList& meses, const QString& id_serie, const QString& id_concepto,
                                      const QString& id_usuario) const;

    // Lease documents. The current text (a new OutFile/Ct<suffix>.docx each run; a renewal's
    // guarantee clause for a contract of type "R", except in generar_contrato_renovado) and the
    // older one (OutFile/ct<code without hyphen>.doc, replaced each run), saved and opened. A
    // missing template: "La plantilla no existe" and false, no file; so for an unknown contract.
    bool generar_contrato_nuevo(const QString& id_contrato) const;
    bool generar_contrato_renovado(const QString& id_contrato) const;
    bool generar_archivo_contrato(const QString& id_contrato) const;

    // A renewal in one server call and one transaction (cont_renovar_contrato): the new contract
    // of type "R", its assignment and months, the earlier contract's guarantee passed over, and the
    // order of month 1. modo "P" by person (series cja18), "S" by stall (S01/ORCB, the guarantee
    // line for any adjustment). One row: idcontrato, cod_contrato, id_orden, serie, correlativo;
    // refused (nullopt) for a contract already renewed or ended.
    struct Renovacion {
        QString id_contrato, direccion, uso;
        QDate inicio, fin, firma;
        zv::Decimal renta, garantia;
        QString id_usuario;
        QString modo = QStringLiteral("P");
    };
    Consulta renovar_contrato(const Renovacion& r) const;

    // A resolution's server step in one transaction (cont_resolver_contrato): the contract ended
    // on `fecha`, the month `id_mes` (may be empty) linked to the order line `id_recdet` with its
    // amount, the unbilled months deleted, the contract's own assignment released. Refused for a
    // contract no longer active.
    int resolver_contrato(const QString& id_contrato, const QDate& fecha, const QString& id_mes,
                          const QString& id_recdet) const;

    // A termination in one server call and one transaction (cont_terminar_contrato): the order
    // of the penalty and the ticked months, the guarantee refund from `id_fondo` (empty: none),
    // the end. One row: id_orden, id_egreso (empty when none); nullopt when refused.
    Consulta terminar_contrato(const QString& id_contrato, const QStringList& meses, bool penalidad,
                               const QString& id_fondo, const QDate& fecha, const QString& id_usuario) const;

    // A whole registration in one server call: one row ok ("1" registered), idcontrato, orden.
    Consulta generar_contrato(const contrato& c) const;

    // Maintenance: months for every contract that has none; an assignment for every active
    // contract whose holder does not hold its stall. Each shows its closing message; false after
    // a failure the gateway reported.
    bool proceso_generar_detalle_contrato() const;
    bool asignacion_automatica_contrato() const;
};

}  // namespace datos
