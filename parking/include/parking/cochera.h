#pragma once
// The older parking data service (`Datos.Cochera`): registrations of proc_registro_cochera with
// their vehicle types. So far the two queries the report builders read; each wraps one stored
// procedure of parking/sql and shows no message of its own (the gateway has said why a query
// failed, which comes back as nullopt).
#include <QDate>
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"

namespace datos {

class Cochera : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // The vehicles of a sheet (datos_vehiculos_plantillas): tipo_vehiculo, forma_pago ("CONTADO" or
    // "CREDITO"), placa, numplantilla, fecha, turno, color, chofer, importe, responsable, id_registro.
    Consulta datos_vehiculos_plantillas(const QString& numplantilla) const;
    // A plate's registrations in a date range (cochera_ingresos_x_placa_periodo): tipo_vehiculo,
    // color, fecha, numplantilla, responsable, chofer, forma_pago, importe, comprobante, turno, placa.
    Consulta ingresos_x_placa_periodo(const QString& placa, const QDate& desde, const QDate& hasta) const;
};

}  // namespace datos
