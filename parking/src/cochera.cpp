#include "parking/cochera.h"

namespace datos {

using Consulta = Cochera::Consulta;

Consulta Cochera::datos_vehiculos_plantillas(const QString& numplantilla) const {
    return consultar(QStringLiteral("datos_vehiculos_plantillas"), {numplantilla});
}

Consulta Cochera::ingresos_x_placa_periodo(const QString& placa, const QDate& desde, const QDate& hasta) const {
    return consultar(QStringLiteral("cochera_ingresos_x_placa_periodo"), {placa, desde, hasta});
}

}  // namespace datos
