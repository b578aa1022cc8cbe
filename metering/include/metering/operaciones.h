#pragma once
// The metering data services: `Datos.Operaciones` (the reading, rental and monthly-control records
// and the lists that feed the reading screens and the monthly orders), `Datos.Medidas` (the
// monthly reading templates) and `Datos.CtrMedida` (stalls enabled per service and one stall's
// reading history). Each method wraps one stored procedure and shows no message of its own: a
// failure has been reported by the gateway and comes back as nullopt (queries) or 0 (writes,
// which give 1 on success). Identifiers are drawn by the caller before an insert.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/registro.h"

namespace datos {

class Operaciones : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // The current period of a date: year times 100 plus month, six characters.
    static QString periodo_de(const QDate& fecha);
    // The workstation's current period.
    static QString periodo_actual();

    // Records
    int consumoluz_insertar(const zv::Registro& reg) const;
    int consumoluz_modificar(const zv::Registro& reg) const;
    Consulta consumoluz_listado() const;
    Consulta consumoluz_obtener_x_id(const QString& id_registro) const;
    int consumoagua_insertar(const zv::Registro& reg) const;
    int consumoagua_modificar(const zv::Registro& reg) const;
    Consulta consumoagua_listado() const;
    Consulta consumoagua_obtener_x_id(const QString& id_registro) const;
    int regalqmesa_insertar(const zv::Registro& reg) const;
    int regalqmesa_modificar(const zv::Registro& reg) const;
    Consulta regalqmesa_listado() const;
    Consulta regalqmesa_obtener_x_id(const QString& id_registro) const;
    int recmens_insertar(const zv::Registro& reg) const;
    int recmens_modificar(const zv::Registro& reg) const;
    Consulta recmens_listado() const;
    Consulta recmens_obtener_x_id(const QString& id_registro) const;
    // A reading corrected by an editor (ope_modificar_lectura; servicio "L" or "A"): only the
    // named columns of the record are written, the billed mark never; a billed reading is
    // refused by the server with its message.
    int lectura_modificar(const QString& servicio, const zv::Registro& reg, const QStringList& columnas) const;

    // Per-stall period rows; both send the workstation's current period.
    Consulta reg_medidas_serv_x_puesto(const QString& id_puesto) const;
    Consulta medidas_x_puesto(const QString& id_puesto) const;

    // Stall lists
    Consulta puestos_habil_para_medidas() const;
    Consulta lista_puesto_disponible_medida() const;
    Consulta obtener_puestos_recibo_mensual() const;
    Consulta lista_puestos_gen_ocmensual(const QString& id_periodo) const;
    Consulta lista_puesto_socios_activo_para_proceso(const QString& id_periodo) const;
    Consulta lista_puestos_a_procesar_en_periodo(const QString& id_periodo) const;

    // One stall's entry of a period
    Consulta registro_medida_luz(const QString& id_puesto, const QString& id_periodo) const;
    Consulta registro_medida_agua(const QString& id_puesto, const QString& id_periodo) const;
    Consulta registro_alquiler_mesas(const QString& id_puesto, const QString& id_periodo) const;
    // The period first, then the stall.
    Consulta ope_obtener_alquiler_mesa(const QString& id_periodo, const QString& id_puesto) const;
    Consulta lista_registro_alquiler_mesas(const QString& id_periodo) const;
    Consulta obtener_medelect_sin_facturar(const QString& id_puesto, const QString& id_periodo) const;
    Consulta obtener_medagua_sin_facturar(const QString& id_puesto, const QString& id_periodo) const;

    // Reading rounds and checks of a period
    Consulta lista_toma_medida_luz(const QString& id_periodo) const;
    Consulta lista_toma_medida_agua(const QString& id_periodo) const;
    Consulta lista_registro_medelect(const QString& id_periodo) const;
    Consulta lista_registro_medagua(const QString& id_periodo) const;
    Consulta verificar_medicion_luz_x_periodo(const QString& id_periodo) const;
    Consulta verificacion_medicion_agua_x_periodo(const QString& id_periodo) const;

    // A stall's or a person's readings
    Consulta lista_medidas_anteriores(const QString& id_puesto, const QString& id_periodo) const;
    Consulta ultima_medida_electrica(const QString& id_puesto) const;
    Consulta medida_electrica_x_periodo_persona(const QString& id_persona, const QString& periodo_anterior,
                                                const QString& periodo_actual) const;
    Consulta medida_agua_x_periodo_persona(const QString& id_persona, const QString& periodo_anterior,
                                           const QString& periodo_actual) const;
    Consulta consumos_agua_luz_x_puesto(const QString& id_puesto) const;

    // Orders and documents
    Consulta detalle_recibo_emitido(const QString& id_cabecera) const;
    Consulta datos_recibo(const QString& id_cabecera) const;
    Consulta datos_recibo_general(const QString& id_cabecera) const;
    Consulta recibos_x_cobrar() const;
    Consulta documentos_emitidos() const;
};

class Medidas : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;
    Consulta plantilla_electricidad(const QString& id_periodo) const;
    Consulta plantilla_agua(const QString& id_periodo) const;
};

class CtrMedida : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;
    Consulta puestos_habil_medida_electricidad() const;
    Consulta puestos_habil_medida_agua() const;
    Consulta puestos_habil_aquiler_mesa() const;
    Consulta medida_consumo_electrico(const QString& id_puesto) const;
    Consulta medida_consumo_agua(const QString& id_puesto) const;
};

}  // namespace datos
