#pragma once
// The monthly-order data service (`Datos.oCobros`): the stalls of a period with their order
// state, the active stalls, a stall's monthly orders, and the reading of a stall and period. Each
// method wraps one stored procedure (obtener_id_medida one literal selection, values bound) and
// shows no message of its own: a failure has been reported by the gateway and comes back as
// nullopt.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/decimal.h"

namespace datos {

class OCobros : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;
    // Ten X: no reading of the stall and period.
    static QString sin_medida() { return QStringLiteral("XXXXXXXXXX"); }

    Consulta puestos_ordenes_x_periodo(const QString& id_periodo) const;
    Consulta lista_puestos_activos() const;
    Consulta recmensual_x_puesto(const QString& id_puesto) const;
    // tipo "E" electricity, "A" water: the first reading's identifier, trimmed, or sin_medida();
    // nullopt for another kind or a failed read.
    std::optional<QString> obtener_id_medida(const QString& tipo, const QString& id_puesto,
                                             const QString& id_periodo) const;

    // The line-by-line build's server step (cja_generar_ocobro_mensual): one stall's lines,
    // header and control row of the period in one transaction, for the list row's person, on the
    // emission date, with the gloss. 1 when built, 0 after the gateway's message.
    int generar_orden_mensual(const QString& id_puesto, const QString& id_periodo, const QString& id_persona,
                              const QDate& fecemision, const QString& glosa, const QString& id_usuario) const;
    // One stall's grease-trap cleaning order (cja_generar_orden_tagua): header and line in one
    // transaction. 1 when written, 0 after the gateway's message.
    int generar_orden_tagua(const QString& id_puesto, const QString& id_persona, const QString& numdni,
                            const QString& ruc, const QString& rsocial, const QString& tgrasa, const QDate& fecha,
                            const QString& id_usuario) const;
    // One concept's income order for one person (cja_emitir_recibo_concepto), paid at once when
    // recibe: header, line and payment in one transaction. One row (id_reccab, id_recdet,
    // id_fondet, id_cabmov, id_fondocab, serie, correlativo), nullopt after the gateway's message.
    Consulta emitir_recibo_concepto(const QString& id_concepto, const QString& id_persona, const zv::Decimal& monto,
                                    const QString& id_serie, bool recibe, const QString& id_fondo,
                                    const zv::Decimal& recibido, const zv::Decimal& vuelto, const QDate& fecha,
                                    const QString& id_usuario) const;

    // A rental contract's opening charges (descr_concepto, monto, id_concepto), guarantee before rent.
    Consulta cargos_contrato(const QString& id_contrato) const;
    // Their order, paid at once when recibe (cja_generar_orden_contrato), in one transaction. One row
    // (id_cabrec, id_detrec, id_dinero, id_cabrecibo, serie, correlativo), nullopt after the
    // gateway's message.
    Consulta generar_orden_contrato(const QString& id_contrato, const QString& id_serie, const QDate& fecha, bool recibe,
                                    const QString& id_fondo, const zv::Decimal& recibido, const zv::Decimal& vuelto,
                                    const QString& id_usuario) const;

    // The same income order for each person (in the order of their correlatives) with the same
    // lines (concept, amount), in one transaction (cja_generar_ordenes_personas): headers of the
    // date's period in the series of cja18 on the stall of each person's first active link (none
    // without one). Refused whole without lines. 1 when written, 0 after the gateway's message.
    struct LineaOrden {
        QString id_concepto;
        zv::Decimal monto;
    };
    int generar_ordenes_personas(const QStringList& personas, const std::vector<LineaOrden>& lineas, const QDate& fecha,
                                 const QString& glosa, const QString& id_usuario) const;
    // A stall's advance order for the periods (list order) and concepts (line order within a
    // period), with one control row per period, in one transaction (cja_generar_orden_adelantada);
    // refused whole when a period already has a control row. The new order's id, or empty after
    // the gateway's message.
    QString generar_orden_adelantada(const QString& id_puesto, const QString& id_persona, const QStringList& periodos,
                                     const QStringList& conceptos, const QDate& fecha, const QString& glosa,
                                     const QString& id_usuario) const;

    // The periods from 202401 to the server's month, newest first (nomperiodo, id_periodo).
    Consulta periodos_ordenes_puesto() const;
    // The per-stall screen's build (cja_generar_orden_puesto): lines, header and control row in
    // one transaction; one row (id_registro, serie, correlativo), nullopt after the gateway's
    // message.
    Consulta generar_orden_puesto(const QString& id_puesto, const QString& id_periodo, const QString& id_persona,
                                  const QString& tipo, const QString& id_medluz, const QString& id_medagua,
                                  const QDate& fecemision, const QString& glosa, const QString& id_usuario) const;
    // The older run over a block of the list's stalls, in the list's order
    // (cja_emitir_ordenes_mensuales): each order's header, lines, the stamps of its readings and
    // the control row of the period, the block in one transaction. One row per stall the server
    // got to, in the order sent (id_registro, serie, correlativo, monto, n, id_puesto; id_registro
    // empty for a stall passed over, which already has its control row). It stops before the
    // first stall it refuses: fewer rows than stalls sent, and a call that begins with that stall
    // is refused with nothing written. nullopt after the gateway's message.
    struct PuestoEmision {
        QString id_puesto;
        QString id_persona;
        QString numdni;
        QString ruc;
        QString tipo;
    };
    Consulta emitir_ordenes_mensuales(const std::vector<PuestoEmision>& puestos, const QString& id_serie,
                                      const QDate& fecemision, const QString& id_periodo,
                                      const QString& id_usuario) const;
    // The block as the procedure takes it: one bound JSON value, each field in the text form a
    // direct call would bind.
    static QString bloque_emision(const std::vector<PuestoEmision>& puestos);
    // The one-off debt loads: the staging rows not loaded yet, and one order with its marks per
    // row (dethumo) or per person and period (deudas_socio). The order's id, empty when there was
    // nothing left to load, nullopt after the gateway's message.
    Consulta dethumo_pendientes() const;
    Consulta deudas_socio_pendientes() const;
    std::optional<QString> cargar_deuda_inquilino(long long id_fila) const;
    std::optional<QString> cargar_deudas_socio(const QString& id_socio, const QString& id_periodo) const;
};

}  // namespace datos
