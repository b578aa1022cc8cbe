/*
 * Covers the per-stall side of collection orders: issuing them one at a time or in bulk, listing
 * pending debts and loading those debts. Bulk issue packs all stalls into one JSON argument
 * through bloque_emision, and the two loading methods reduce their result to a single id through
 * primer_id.
 */
#include "billing/ocobros.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "zentavo/gestor_bd.h"

namespace datos {

namespace {

// Keeps failure apart from an empty answer: nullopt means the query failed, an empty string means
// it returned no row. Otherwise gives the first column of the first row, trimmed.
std::optional<QString> primer_id(const OCobros::Consulta& c) {
    if (!c) return std::nullopt;
    return c->vacio() ? QString() : c->valor(0, 0).texto().trimmed();
}

}  // namespace

OCobros::Consulta OCobros::periodos_ordenes_puesto() const {
    return consultar(QStringLiteral("cja_periodos_ordenes_puesto"));
}

OCobros::Consulta OCobros::generar_orden_puesto(const QString& id_puesto, const QString& id_periodo,
                                                const QString& id_persona, const QString& tipo, const QString& id_medluz,
                                                const QString& id_medagua, const QDate& fecemision, const QString& glosa,
                                                const QString& id_usuario) const {
    return consultar(QStringLiteral("cja_generar_orden_puesto"),
                     {id_puesto, id_periodo, id_persona, tipo, id_medluz, id_medagua, fecemision, glosa, id_usuario});
}

// Each stall becomes an array of five texts without keys, so the order id_puesto, id_persona,
// numdni, ruc, tipo is the contract with the reader. No stalls gives [].
QString OCobros::bloque_emision(const std::vector<PuestoEmision>& puestos) {
    // Takes the text from gestor_bd::forma_texto instead of the raw string, so values inside the
    // block get the same form that function gives a text value.
    auto texto = [](const QString& v) { return QJsonValue(gestor_bd::forma_texto(0, zv::Valor(v)).valparam); };
    QJsonArray bloque;
    for (const PuestoEmision& p : puestos)
        bloque.append(QJsonArray{texto(p.id_puesto), texto(p.id_persona), texto(p.numdni), texto(p.ruc), texto(p.tipo)});
    return QString::fromUtf8(QJsonDocument(bloque).toJson(QJsonDocument::Compact));
}

OCobros::Consulta OCobros::emitir_ordenes_mensuales(const std::vector<PuestoEmision>& puestos, const QString& id_serie,
                                                    const QDate& fecemision, const QString& id_periodo,
                                                    const QString& id_usuario) const {
    // The stall block goes last although puestos is the first parameter of the method.
    return consultar(QStringLiteral("cja_emitir_ordenes_mensuales"),
                     {id_serie, fecemision, id_periodo, id_usuario, bloque_emision(puestos)});
}

OCobros::Consulta OCobros::dethumo_pendientes() const { return consultar(QStringLiteral("cja_dethumo_pendientes")); }

OCobros::Consulta OCobros::deudas_socio_pendientes() const {
    return consultar(QStringLiteral("cja_deudas_socio_pendientes"));
}

std::optional<QString> OCobros::cargar_deuda_inquilino(long long id_fila) const {
    return primer_id(consultar(QStringLiteral("cja_cargar_deuda_inquilino"), {zv::Valor(id_fila)}));
}

std::optional<QString> OCobros::cargar_deudas_socio(const QString& id_socio, const QString& id_periodo) const {
    return primer_id(consultar(QStringLiteral("cja_cargar_deudas_socio"), {id_socio, id_periodo}));
}

}  // namespace datos
