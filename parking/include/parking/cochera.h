#pragma once
// The older parking data service (`Datos.Cochera`): registrations of proc_registro_cochera with
// their vehicle types (proc_tipovehiculos). Each method wraps one stored procedure of parking/sql
// and shows no message of its own: a failure has been reported by the gateway and comes back as
// nullopt (queries) or 0 (writes, which give 1 on success). Registration ids (PRC01) and type ids
// (PRC02) are drawn by the caller before an insert.
#include <QDate>
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/registro.h"

namespace datos {

class Cochera : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // Vehicle types: id_tipo, descripcion, tarif_noct, tarif_diur, estado.
    int tipo_vehiculo_insertar(const zv::Registro& reg) const;
    int tipo_vehiculo_modificar(const zv::Registro& reg) const;
    Consulta tipo_vehiculo_listado() const;
    // id_tipo, descripcion, tarif_noct, tarif_diur, precio (the night tariff), estado.
    Consulta tipo_vehiculo_obtener_x_id(const QString& id_tipo) const;

    // Registrations: the thirteen columns in order. A billed registration never changes (the
    // server refuses anything but its stored values).
    int registro_cochera_insertar(const zv::Registro& reg) const;
    int registro_cochera_modificar(const zv::Registro& reg) const;
    // Marks a registration billed by a document inside the caller's transaction
    // (chc_marcar_facturado): 1, or 0 after the gateway's message (unknown, or already billed).
    int marcar_facturado(const QString& id_registro, const QString& id_comprobante) const;
    Consulta registro_cochera_listado() const;
    // fecha, placa, id_tipo, color, chofer, turno, fpago, importe, then the other columns.
    Consulta registro_cochera_obtener_x_id(const QString& id_registro) const;
    // Deletes an unbilled registration: how many it deleted (0 when a voucher bills it).
    std::optional<int> eliminar_registro(const QString& id_registro) const;
    // A saved line of the older sheet screen: vehicle, payment form and amount over its
    // registration, which keeps its date, attendant, shift and kind; runs inside the caller's
    // transaction. 1 written, 0 left as it was (billed), nullopt refused (unknown) or failed.
    std::optional<int> actualizar_linea_hoja(const QString& id_registro, const QString& placa, const QString& id_tipo,
                                             const QString& color, const QString& chofer, const QString& fpago,
                                             const zv::Decimal& importe) const;
    // Rewrites a plate on every registration, billed or not; the same plate is refused.
    int reemplazar_placa(const QString& errada, const QString& remplazo) const;

    // One row per plate, from its latest registration: placa, tipo (description), color, chofer,
    // importe, fpago, id_tipo.
    Consulta registros_unicos_cohera() const;
    // A sheet's registrations by type description and plate: fecha, responsable, placa, tipo
    // (description), color, chofer, turno, fpago, importe, id_tipo, id_comprobante, id_registro.
    Consulta registros_x_plantilla(const QString& numplantilla) const;
    Consulta obtener_registros_plantilla(const QString& numplantilla) const;
    // The unbilled credit registrations of the range: sel, fecha, numplantilla, placa,
    // desc_vehiculo, importe, chofer, id_tipo, id_registro.
    Consulta servcochera_credito_sin_facturar_x_fechas(const QDate& desde, const QDate& hasta) const;
    // The vehicles of a sheet (datos_vehiculos_plantillas): tipo_vehiculo, forma_pago ("CONTADO" or
    // "CREDITO"), placa, numplantilla, fecha, turno, color, chofer, importe, responsable, id_registro.
    Consulta datos_vehiculos_plantillas(const QString& numplantilla) const;
    // A plate's registrations in a date range (cochera_ingresos_x_placa_periodo): tipo_vehiculo,
    // color, fecha, numplantilla, responsable, chofer, forma_pago, importe, comprobante, turno, placa.
    Consulta ingresos_x_placa_periodo(const QString& placa, const QDate& desde, const QDate& hasta) const;
    // The sheets: plantilla, fecha (the earliest).
    Consulta plantillas_cochera_registradas() const;
    // Per vehicle type of the range: descripcion, numero, monto, id_tipo.
    Consulta resumen_ingresos_x_fecha(const QDate& desde, const QDate& hasta) const;
    // Per registration of the range: descripcion, id_tipo, fecha, importe.
    Consulta detalle_ingreso_x_fecha(const QDate& desde, const QDate& hasta) const;
    // A plate's latest registration (no row when never registered): id_tipo, color, chofer, turno,
    // fpago, placa.
    Consulta obtener_registro_vehiculo(const QString& placa) const;
    // The sheets: numplantilla, fecha, tipo ("D"/"P", the earliest registration's), registros,
    // responsables.
    Consulta listado_plantillas_registrados() const;
    // One row: items, the sheet's registrations as text.
    Consulta contar_registros_x_plantilla(const QString& numplantilla) const;
    // Per type description and payment form: descripcion, cantidad, monto, fpago.
    Consulta conteo_plantilla(const QString& numplantilla) const;
};

}  // namespace datos
