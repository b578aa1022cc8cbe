#include "billing/ocobros.h"

namespace datos {

namespace {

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

OCobros::Consulta OCobros::emitir_orden_mensual(const QString& id_puesto, const QString& id_persona,
                                                const QString& numdni, const QString& ruc, const QString& tipo,
                                                const QString& id_serie, const QDate& fecemision,
                                                const QString& id_periodo, const QString& id_usuario) const {
    return consultar(QStringLiteral("cja_emitir_orden_mensual"),
                     {id_puesto, id_persona, numdni, ruc, tipo, id_serie, fecemision, id_periodo, id_usuario});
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
