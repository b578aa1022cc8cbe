// The fractioning save and the start-of-day jobs' server steps of datos::Caja.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "billing/caja.h"

namespace datos {

namespace {

// Turns the one-row answer of a batch step into its counts. No value means the query failed; an
// empty result gives a Lote as default-constructed, so callers can tell a failed batch from one
// that reported nothing.
std::optional<Caja::Lote> lote(const std::optional<zv::Cursor>& c) {
    if (!c) return std::nullopt;
    Caja::Lote l;
    if (!c->vacio()) {
        l.candidatas = c->valor(0, QStringLiteral("candidatas")).entero();
        l.procesadas = c->valor(0, QStringLiteral("procesadas")).entero();
    }
    return l;
}

}  // namespace

// Sends the debts being split and the new instalments as two separate JSON arrays in the same
// call, so the server receives the whole plan at once. Nothing here checks that the instalments
// add up to the balances.
QString Caja::grabar_fraccionamiento(const QString& id_persona, const QDate& fecha, const QString& id_usuario,
                                     const std::vector<ItemFraccion>& items,
                                     const std::vector<CuotaFraccion>& cuotas) const {
    QJsonArray li;
    for (const ItemFraccion& i : items)
        li.append(QJsonObject{{QStringLiteral("linea"), i.id_linea.trimmed()}, {QStringLiteral("saldo"), i.saldo.texto()}});
    QJsonArray lc;
    // Dates go as ISO text, such as 2024-03-05, because JSON has no date type, and amounts go as
    // text to keep their decimals.
    for (const CuotaFraccion& q : cuotas)
        lc.append(QJsonObject{{QStringLiteral("num"), q.numcuota},
                              {QStringLiteral("fecha"), q.fecha.toString(Qt::ISODate)},
                              {QStringLiteral("monto"), q.monto.texto()}});
    const auto c = consultar(QStringLiteral("cja_grabar_fraccionamiento"),
                             {id_persona, fecha, id_usuario,
                              QString::fromUtf8(QJsonDocument(li).toJson(QJsonDocument::Compact)),
                              QString::fromUtf8(QJsonDocument(lc).toJson(QJsonDocument::Compact))});
    // An empty string stands for both a failed call and a result without rows.
    if (!c || c->vacio()) return QString();
    return c->valor(0, 0).texto().trimmed();
}

Caja::Consulta Caja::detalle_deudas_para_interes(const QString& id_orden) const {
    return consultar(QStringLiteral("cja_detalle_deudas_para_interes"), {id_orden});
}

// Gives the signed adjustment that brings an amount to one decimal: 12.34 rounds to 12.3 and gives
// -0.04, while 12.37 rounds to 12.4 and gives 0.03. Adding the result to the amount yields the
// rounded figure.
zv::Decimal Caja::obtener_redondeo(const zv::Decimal& monto) { return monto.redondear(1) - monto; }

Caja::Consulta Caja::candidatos_recargo(const QDate& fecha) const {
    return consultar(QStringLiteral("cja_candidatos_recargo"), {fecha});
}

// The limit is passed to the procedure and not applied here; the returned counts are what a caller
// has to judge the batch by.
std::optional<Caja::Lote> Caja::cargar_interes_lote(const QDate& fecha, const QString& c31, const zv::Decimal& porcentaje,
                                                    const QString& c39, const QString& id_usuario, int limite) const {
    return lote(consultar(QStringLiteral("cja_cargar_interes_lote"),
                          {fecha, c31, zv::Valor(porcentaje), c39, id_usuario, zv::Valor(limite)}));
}

std::optional<Caja::Lote> Caja::redondear_lote(const QString& c39, const QString& id_usuario, int limite) const {
    return lote(consultar(QStringLiteral("cja_redondear_lote"), {c39, id_usuario, zv::Valor(limite)}));
}

Caja::Consulta Caja::cuotas_fracc_pendientes(const QDate& fecha) const {
    return consultar(QStringLiteral("cja_cuotas_fracc_pendientes"), {fecha});
}

// No value means the call failed, while 0 means it ran but returned no row. Otherwise the first
// column of the first row is returned, narrowed to int.
std::optional<int> Caja::facturar_cuota_fracc(const QString& id_cuota, const QDate& fecha, const QString& id_serie,
                                              const QString& c35, const QString& id_usuario) const {
    const auto c = consultar(QStringLiteral("cja_facturar_cuota_fracc"), {id_cuota, fecha, id_serie, c35, id_usuario});
    if (!c) return std::nullopt;
    return c->vacio() ? 0 : static_cast<int>(c->valor(0, 0).entero());
}

}  // namespace datos
