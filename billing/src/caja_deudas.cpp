/*
 * Runs the debt queries and settles order lines. Most methods pass their arguments straight to a
 * procedure and return its cursor, where no value means the query failed and an empty cursor means
 * no rows. For a payment, cobro_de completes the chosen lines with the order's credits and works
 * out the net, and pagar_lineas sends a list of lines with the amounts to the server.
 */
#include "billing/caja.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

// The debt and collection queries of the billing data service, one procedure each, and the
// payment of order lines.

namespace datos {

using Consulta = Caja::Consulta;

Consulta Caja::deudas_pendientes_x_periodo(const QString& p) const {
    return consultar(QStringLiteral("cja_deudas_pendientes_x_periodo"), {p});
}
Consulta Caja::detalle_deuda_socios_al_periodo(const QString& p) const {
    return consultar(QStringLiteral("cja_detalle_deuda_socios_al_periodo"), {p});
}
Consulta Caja::control_pagos_x_periodo_persona(const QString& id) const {
    return consultar(QStringLiteral("cja_control_pagos_x_periodo_persona"), {id});
}
Consulta Caja::cuadro_periodo_socio(const QString& p) const { return consultar(QStringLiteral("rpt_Cuadro_socio_periodo"), {p}); }
Consulta Caja::cuadro_periodo_socio_acum(const QString& p) const {
    return consultar(QStringLiteral("rpt_cuadro_socio_periodo_acum"), {p});
}
Consulta Caja::cuadro_periodo_inquilino(const QString& p) const {
    return consultar(QStringLiteral("rpt_cuadro_inquilino_periodo"), {p});
}
Consulta Caja::cuadro_periodo_inquilino_acum(const QString& p) const {
    return consultar(QStringLiteral("rpt_cuadro_inquilino_periodo_acum"), {p});
}
Consulta Caja::cobros_emitidos() const { return consultar(QStringLiteral("cja_montos_x_cobrar")); }
Consulta Caja::datos_deudas_periodo() const { return consultar(QStringLiteral("cja_datos_deudas_periodo")); }
Consulta Caja::puesto_pago_adelatado() const { return consultar(QStringLiteral("gen_puesto_pago_adelatado")); }

// Keeps two outcomes apart: no value when the query failed, and an empty string when it ran but
// found no row.
std::optional<QString> Caja::obtener_puesto_socio(const QString& id) const {
    const auto c = consultar(QStringLiteral("obtener_puesto_socio"), {id});
    if (!c) return std::nullopt;
    return c->vacio() ? QString() : c->valor(0, "id_puesto").texto().trimmed();
}

// Sends all lines in one call as a JSON array of line id and amount, with amounts as text to keep
// their exact decimals. The amounts to collect, received and returned are passed on as given,
// without checking them against the lines.
QString Caja::pagar_lineas(const QString& id_orden, const std::vector<LineaPago>& lineas, const QString& id_fondo,
                           const QDate& fecha, const zv::Decimal& por_cobrar, const zv::Decimal& recibido,
                           const zv::Decimal& vuelto, const QString& id_usuario) const {
    QJsonArray li;
    for (const LineaPago& l : lineas)
        li.append(QJsonObject{{QStringLiteral("linea"), l.id_linea.trimmed()}, {QStringLiteral("monto"), l.monto.texto()}});
    const auto c = consultar(QStringLiteral("cja_pagar_lineas"),
                             {id_orden, QString::fromUtf8(QJsonDocument(li).toJson(QJsonDocument::Compact)), id_fondo,
                              fecha, zv::Valor(por_cobrar), zv::Valor(recibido), zv::Valor(vuelto), id_usuario});
    // Failure and an empty result both become an empty string, so the caller can't tell them
    // apart.
    if (!c || c->vacio()) return QString();
    return c->valor(0, 0).texto().trimmed();
}

// Adds every line of the order with a negative balance to the chosen ones, so credits are applied
// even when nobody picked them. With balances 50, 30 and -10 and only the first line chosen at 50,
// the result holds 50 and -10 and the net is 40.
Caja::Cobro Caja::cobro_de(const zv::Cursor& lineas_orden, const std::vector<LineaPago>& elegidas) {
    Cobro c{elegidas, zv::Decimal(0)};
    for (int i = 0; i < lineas_orden.num_filas(); ++i) {
        const QString id = lineas_orden.valor(i, QStringLiteral("id_registro")).texto().trimmed();
        const zv::Decimal saldo = lineas_orden.valor(i, QStringLiteral("saldo")).numero();
        // A credit that was already chosen keeps its chosen amount and is not added twice.
        const bool elegida = std::any_of(elegidas.begin(), elegidas.end(),
                                         [&id](const LineaPago& l) { return l.id_linea.trimmed() == id; });
        if (saldo < zv::Decimal(0) && !elegida) c.lineas.push_back({id, saldo});
    }
    // The net adds the amounts to be paid, not the balances, so a part payment counts only for its
    // part. It can be negative when credits exceed the chosen lines.
    for (const LineaPago& l : c.lineas) c.neto += l.monto;
    return c;
}

}  // namespace datos
