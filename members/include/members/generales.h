#pragma once
// The general-registers data service (`Datos.Generales`): persons, reasons, contributions and
// liquidation; stalls, their catalogues, order series and member-stall links; assemblies,
// attendance, staff and received documents; reading templates, periods, monthly orders and
// contract months. Each method wraps one stored procedure and shows no message of its own:
// a failure has been reported by the gateway and comes back as nullopt (queries, numbers) or 0
// (writes, which give 1 on success). Identifiers are drawn by the caller before an insert.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace datos {

// The stalls the pending run of the monthly orders sends in one call (and one transaction): few
// enough that the progress bar moves between calls.
inline constexpr int kPuestosPorBloque = 250;

class Generales : public aaadatosaaa {
public:
    using Consulta = std::optional<zv::Cursor>;

    // Persons
    int persona_insertar(const zv::Registro& reg) const;
    int persona_modificar(const zv::Registro& reg) const;
    // The lookups and the listing give every column but the scrambled tax-portal key clave_user.
    Consulta persona_listado() const;
    Consulta persona_obtener_x_id(const QString& id_persona) const;
    Consulta persona_obterner_x_dni(const QString& numdni) const;
    // The whole row, clave_user with it: the person editor's read, and only its.
    Consulta persona_para_editar(const QString& id_persona) const;
    Consulta personas_obtener_x_ruc(const QString& numruc) const;
    Consulta obtener_dni_comprobante(const QString& numdni) const;
    Consulta obtener_ruc_comprobante(const QString& numruc) const;
    // tipo: "P" person identifier, "D" DNI, "R" RUC.
    Consulta buscar_persona_x_tipo_numero(const QString& tipo, const QString& valor) const;
    Consulta listado_personas_para_buscar() const;
    Consulta lista_socios_activos() const;
    Consulta lista_inquilinos_activos() const;

    // Reasons of admission and withdrawal
    int motalbj_insertar(const zv::Registro& reg) const;
    int motalbj_modificar(const zv::Registro& reg) const;
    Consulta motalbj_listado() const;
    Consulta motalbj_obtener_x_id(const QString& id_motivo) const;

    // Member contributions
    Consulta aportaciones_x_socio(const QString& id_socio) const;
    std::optional<zv::Decimal> obtener_aportaciones_acumuladas(const QString& id_socio) const;

    // Member liquidation
    int liqidasocio_insertar(const zv::Registro& reg) const;
    int liquidasocio_modificar(const zv::Registro& reg) const;
    Consulta liqidasocio_obtener_x_id(const QString& id_socio) const;
    Consulta liqidasocio_listado() const;
    Consulta deudas_socio_liquida(const QString& id_socio) const;
    Consulta liquida_montos_devolver(const QString& id_socio) const;
    Consulta liquidaciones_adeuda() const;

    // Stalls. puesto_insertar/puesto_modificar (the stall catalogue) write the 21 columns of
    // columnas_puesto(), never the number of rooms; puesto_dato_insertar/puesto_dato_modificar (the
    // stall editor, frm_puestos_dato) write only the editor's columns, columnas_puesto_dato(): the
    // active flag and the meter codes keep their stored values.
    static const QStringList& columnas_puesto();
    static const QStringList& columnas_puesto_dato();
    int puesto_insertar(const zv::Registro& reg) const;
    int puesto_modificar(const zv::Registro& reg) const;
    int puesto_dato_insertar(const zv::Registro& reg) const;
    int puesto_dato_modificar(const zv::Registro& reg) const;
    Consulta puesto_listado() const;
    Consulta puesto_obtener_x_id(const QString& id_puesto) const;
    Consulta puestos_disponible() const;
    Consulta datos_todos_puesto(const QString& id_puesto) const;
    Consulta datos_puesto(const QString& id_puesto) const;
    Consulta historial_puesto(const QString& id_puesto) const;
    Consulta padron_puestos() const;
    Consulta listado_puestos_trampa_agua() const;
    // Passes the current period of the workstation's date.
    Consulta medida_servicios_x_puesto(const QString& id_puesto) const;
    Consulta puestos_activos_x_persona(const QString& id_persona) const;

    // Catalogues
    int catpuesto_insertar(const zv::Registro& reg) const;
    int catpuesto_modificar(const zv::Registro& reg) const;
    Consulta catpuesto_listado() const;
    Consulta catpuesto_obtener_x_id(const QString& id_categoria) const;
    int estpiso_insertar(const zv::Registro& reg) const;
    int estpiso_modificar(const zv::Registro& reg) const;
    Consulta estpiso_listado() const;
    Consulta estpiso_obtener_x_id(const QString& id_estado) const;
    int estpared_insertar(const zv::Registro& reg) const;
    int estpared_modificar(const zv::Registro& reg) const;
    Consulta estpared_listado() const;
    Consulta estpared_obtener_x_id(const QString& id_estado) const;

    // Receipt series
    int serie_insertar(const zv::Registro& reg) const;
    int serie_modificar(const zv::Registro& reg) const;
    Consulta serie_listado() const;
    Consulta serie_obtener_x_id(const QString& id_serie) const;

    // Member-stall links
    int sociopuesto_insertar(const zv::Registro& reg) const;
    int sociopuesto_modificar(const zv::Registro& reg) const;
    Consulta sociopuesto_listado() const;
    Consulta sociopuesto_obtener_x_id(const QString& id_registro) const;
    Consulta lista_puestos_asignados_socios() const;
    Consulta hist_asigna_persona_puesto(const QString& id_persona) const;
    Consulta socios_puesto_activos() const;
    std::optional<zv::Decimal> obtener_puestos_asignados_x_socio(const QString& id_socio) const;
    // Member links ("S") in force of the person (column `activos`).
    Consulta socio_puestos_activos(const QString& id_socio) const;
    // The assignment of a stall to a member with its order, in one transaction on the server
    // (tipo "N", "P" or "H"); one row: id_registro, id_recibo, id_serie, serie, correlativo.
    Consulta asignar_puesto_socio(const QString& id_socio, const QString& id_puesto, const QString& tipo,
                                  const QDate& fecha, const QString& periodo, const QString& id_usuario) const;

    // Member code change: the last number GEN01 gave, and the change itself (one server
    // transaction; one row with the new `id_persona`). automatico draws the code from GEN01.
    std::optional<qint64> valor_indice_socio() const;
    Consulta cambiar_codigo_socio(const QString& id_persona, const QString& letra, const QString& codigo,
                                  bool automatico) const;

    // Assemblies and attendance
    int asamblea_insertar(const zv::Registro& reg) const;
    int asamblea_modificar(const zv::Registro& reg) const;
    Consulta asamblea_listado() const;
    Consulta asamblea_obtener_x_id(const QString& id_asamblea) const;
    Consulta lista_socios_asamblea_actual(const QString& idperiodo, const QDate& feclimpago) const;
    Consulta asistencia_asamblea_socio(const QString& id_asamblea) const;
    // The fine run, one server transaction: closes the assembly and raises the orders of the
    // absent members under 70; one row with `multas`, `primero` and `ultimo` (correlatives).
    Consulta generar_multas_asamblea(const QString& id_asamblea, const QString& id_serie, const QDate& fecemision,
                                     const QString& id_periodo, const QString& id_usuario) const;
    int regasist_insertar(const zv::Registro& reg) const;
    int regasist_modificar(const zv::Registro& reg) const;
    Consulta regasist_listado() const;
    Consulta regasist_obtener_x_id(const QString& id_registro) const;

    // Staff
    int personal_insertar(const zv::Registro& reg) const;
    int personal_modificar(const zv::Registro& reg) const;
    Consulta personal_listado() const;
    Consulta personal_obtener_x_id(const QString& numdni) const;
    Consulta reponsables_cochera() const;

    // Staff attendance
    int regasistencia_insertar(const zv::Registro& reg) const;
    int regasistencia_modificar(const zv::Registro& reg) const;
    Consulta regasistencia_listado() const;
    Consulta regasistencia_obtener_x_id(const QString& id_registro) const;
    Consulta regasist_consulta_asistencia(const QDate& desde, const QDate& hasta) const;

    // Received documents
    int tdocrec_insertar(const zv::Registro& reg) const;
    int tdocrec_modificar(const zv::Registro& reg) const;
    Consulta tdocrec_listado() const;
    Consulta tdocrec_obtener_x_id(const QString& id_tdoc) const;
    int docrecep_insertar(const zv::Registro& reg) const;
    int docrecep_modidicar(const zv::Registro& reg) const;
    Consulta docrecep_obtener_x_id(const QString& id_registro) const;
    Consulta docrecep_listado() const;
    Consulta docrecepcionados_x_fecha(const QDate& fecha) const;
    Consulta documentos_recepcionado_x_periodo(const QDate& desde, const QDate& hasta) const;
    Consulta registro_todos_recepcion() const;

    // Reading templates and readings
    Consulta plantilla_medida_luz_x_periodo(const QString& periodo) const;
    Consulta plantilla_medida_agua_x_periodo(const QString& periodo) const;
    Consulta plantilla_registro_alquiler_mesa(const QString& periodo) const;
    Consulta medidas_luz() const;
    Consulta medidas_agua() const;

    // Periods
    Consulta periodos_listado() const;

    // Monthly collection orders
    Consulta puestos_puesto_recibo_x_periodo(const QString& periodo) const;
    int generar_ord_cobro_mensual(const QString& id_puesto, const QString& periodo, const QString& id_usuario) const;
    // The pending run's block (gen_generar_recmensual_lote): the stalls, in the order given, each
    // built as generar_ord_cobro_mensual builds it, in one transaction. The count of orders built,
    // those of the stalls before the first one the server refuses, whose refusal is reported as the
    // gateway reports a refused call; nullopt after a failed call, which leaves nothing of the block.
    std::optional<int> generar_ord_cobro_mensual_lote(const QStringList& puestos, const QString& periodo,
                                                      const QString& id_usuario) const;
    int eliminar_orden_cobro(const QString& id_puesto, const QString& periodo) const;
    Consulta generar_recibo_mensual(const QString& id_puesto, const QString& id_persona, const QString& periodo,
                                    const QString& id_usuario) const;

    // Contract months and contract queries
    int contratodet_insertar(const zv::Registro& reg) const;
    int contratodet_modificar(const zv::Registro& reg) const;
    Consulta contratodet_obtener_x_id(const QString& id_registro) const;
    Consulta contratodet_listado() const;
    Consulta obtener_datos_contrato(const QString& id_contrato) const;
    Consulta contratos_x_persona(const QString& id_persona) const;
    Consulta detalle_contrato(const QString& id_contrato) const;
    Consulta lista_contratos_actios() const;

    // The six digits of year and month of a date ("202503").
    static QString periodo_de(const QDate& fecha);

private:
    // The scalar shape: the first row's pptoasig as a number (no row or empty: 0).
    std::optional<zv::Decimal> escalar(const QString& procedimiento, const QString& id) const;
};

}  // namespace datos
