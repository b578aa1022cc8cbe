#pragma once
// The live parking model's data service (`Datos.Coch`): day sheets (chc_cochera_cabecera) and
// their lines (chc_cochera_detalle), the vehicle register (chc_vehiculos) and the vehicle types
// with their shift tariffs (chc_tipoautos). Each method wraps one stored procedure and shows no
// message of its own: a failure has been reported by the gateway and comes back as nullopt
// (queries) or 0 (writes, which give 1 on success). Line identifiers (COC01) are drawn by the
// caller before an insert.
#include <QDate>
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/registro.h"

namespace datos {

class Coch : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // Every sheet: id_periodo, nomperiodo, id_plantilla, fecha, responsable, desc_estado, estado.
    Consulta listado_plantillas() const;

    // Sheet headers: the four columns of chc_cochera_cabecera in order.
    int plantcab_insertar(const zv::Registro& reg) const;
    int plantcab_modificar(const zv::Registro& reg) const;
    Consulta plantcab_listado() const;
    Consulta plantcab_obtener_x_id(const QString& id_plantilla) const;

    // Sheet lines: the twelve columns in order. A billed line is never changed by the modify
    // (the server refuses anything but its stored values).
    int plantdet_insertar(const zv::Registro& reg) const;
    int plantdet_modificar(const zv::Registro& reg) const;
    Consulta plantdet_listado() const;
    Consulta plantdet_obtener_x_id(const QString& id_regitro) const;
    // The lines that hold a search key (plate + yyyymmdd + shift), on any sheet.
    Consulta buscar_registro_x_idbusca(const QString& idbusca) const;

    // Vehicles: placa, tipo, color, chofer, fpago, estado.
    int vehic_insertar(const zv::Registro& reg) const;
    int vehic_modificar(const zv::Registro& reg) const;
    Consulta vehic_listado() const;
    Consulta vehic_obtener_x_id(const QString& placa) const;

    // Vehicle types: id_tipo, descripcion, tarif_noct, tarif_diur, estado.
    int tvehic_insertar(const zv::Registro& reg) const;
    int tvehic_modificar(const zv::Registro& reg) const;
    Consulta tvehic_listado() const;
    Consulta tvehic_obtener_x_id(const QString& id_tipo) const;

    // A sheet's lines, latest first: placa, tipo_vehiculo, color, chofer, turno, forma_pago, importe,
    // id_regitro, id_comprobante, tipo_estadia.
    Consulta detalle_plantilla(const QString& id_plantilla) const;
    // One row per vehicle type of a sheet: id_tipo, descripcion, total_ingresos (text),
    // cntd_contado, cntd_credito, monto_contado, monto_credito, no_facturado, facturado, total.
    Consulta conteo_vehiculos_x_plantilla(const QString& id_plantilla) const;
    // The unbilled lines of a payment form ("CT", "CR") dated in the range: fecha, id_plantilla,
    // placa, tipo_vehiculo, importe, id_regitro, id_tipo.
    Consulta items_x_facturar(const QString& forma_pago, const QDate& desde, const QDate& hasta) const;

    // The number of sheet lines with a plate; nullopt after a failure.
    std::optional<int> contar_placa(const QString& placa) const;
    // Deletes an unbilled line: how many it deleted (0 when a voucher bills it); nullopt after a failure.
    std::optional<int> eliminar_registro(const QString& id_regitro) const;
    // Replaces a plate on every line, with the plate part of the search keys; the server refuses
    // the same plate or a colliding date and shift, changing nothing.
    int reemplazar_placa(const QString& original, const QString& reemplazo) const;
    // Marks a line billed by a document inside the caller's transaction (chc_marcar_facturado):
    // 1, or 0 after the gateway's message (unknown, or billed by another voucher).
    int marcar_facturado(const QString& id_regitro, const QString& id_comprobante) const;
};

}  // namespace datos
