/*
 * Ties each parking dialog class to the text name under which ui::abrir_pantalla can open it.
 * Callers such as the vehicle search then need just a name and arguments, not the class itself.
 * The function has to run before any of these names is opened, and the strings must match what
 * callers pass, character for character.
 */
#include "parking/pantallas.h"

#include "parking/frm_add_vehic_plantilla.h"
#include "parking/frm_cochera.h"
#include "parking/frm_comprobantes_antiguos.h"
#include "parking/frm_emision_comprobante_cochera.h"
#include "parking/frm_genera_comprob_cochera.h"
#include "parking/frm_consulta_ingresos_cochera.h"
#include "parking/frm_conteo_plantilla.h"
#include "parking/frm_new_registro_cochera.h"
#include "parking/frm_new_registro_cochera_periodo.h"
#include "parking/frm_plantillas_cochera.h"
#include "parking/frm_registro_cochera.h"
#include "parking/frm_registros.h"
#include "parking/frm_tvehiculo.h"
#include "parking/frm_vehiculos.h"
#include "ui/pantallas.h"

namespace parking {

// The parking screens; their prints are programs of reports.
void registrar_pantallas() {
    // Name and class are given separately, and a misspelt string still compiles; the mismatch
    // would show up when a caller asks for the screen.
    ui::registrar_pantalla<frm_cochera_listado>(QStringLiteral("frm_cochera_listado"));
    ui::registrar_pantalla<frm_cochera_datos>(QStringLiteral("frm_cochera_datos"));
    // Opened by frm_buscar_vehiculo, with no argument to add and with a plate to edit.
    ui::registrar_pantalla<frm_vehiculo_datos>(QStringLiteral("frm_vehiculo_datos"));
    ui::registrar_pantalla<frm_buscar_vehiculo>(QStringLiteral("frm_buscar_vehiculo"));
    ui::registrar_pantalla<frm_conteo_x_plantilla>(QStringLiteral("frm_conteo_x_plantilla"));
    ui::registrar_pantalla<frm_edt_reg_cochera>(QStringLiteral("frm_edt_reg_cochera"));
    // Not the same entry as frm_remplaza_placa further down: the names differ by one underscore
    // and lead to different classes.
    ui::registrar_pantalla<frm_remplazaplaca>(QStringLiteral("frm_remplazaplaca"));
    ui::registrar_pantalla<frm_emision_comprobante_cochera>(QStringLiteral("frm_emision_comprobante_cochera"));
    ui::registrar_pantalla<frm_genera_comprob_cochera>(QStringLiteral("frm_genera_comprob_cochera"));
    // The older model.
    ui::registrar_pantalla<frm_tvehiculo_listado>(QStringLiteral("frm_tvehiculo_listado"));
    // Opened by frm_tvehiculo_listado, which reads the saved id or X from the result.
    ui::registrar_pantalla<frm_tvehiculo_datos>(QStringLiteral("frm_tvehiculo_datos"));
    ui::registrar_pantalla<frm_conteo_plantilla>(QStringLiteral("frm_conteo_plantilla"));
    ui::registrar_pantalla<frm_remplaza_placa>(QStringLiteral("frm_remplaza_placa"));
    ui::registrar_pantalla<frm_new_registro_cochera>(QStringLiteral("frm_new_registro_cochera"));
    ui::registrar_pantalla<frm_addvehicplant>(QStringLiteral("frm_addvehicplant"));
    ui::registrar_pantalla<frm_new_registro_cochera_periodo>(QStringLiteral("frm_new_registro_cochera_periodo"));
    ui::registrar_pantalla<frm_add_vehic_plantilla>(QStringLiteral("frm_add_vehic_plantilla"));
    ui::registrar_pantalla<frm_registro_cochera>(QStringLiteral("frm_registro_cochera"));
    ui::registrar_pantalla<frm_cochera>(QStringLiteral("frm_cochera"));
    ui::registrar_pantalla<frm_plantillas_registradas>(QStringLiteral("frm_plantillas_registradas"));
    ui::registrar_pantalla<frm_consulta_ingresos_cochera>(QStringLiteral("frm_consulta_ingresos_cochera"));
    ui::registrar_pantalla<frm_resume_cochera_ingreso_x_fecha>(QStringLiteral("frm_resume_cochera_ingreso_x_fecha"));
    ui::registrar_pantalla<frm_genera_comprobante_cochera>(QStringLiteral("frm_genera_comprobante_cochera"));
    // The spelling comprobate is part of the name as registered, so callers have to use it.
    ui::registrar_pantalla<frm_emitir_comprobate_cochera>(QStringLiteral("frm_emitir_comprobate_cochera"));
}

}  // namespace parking
