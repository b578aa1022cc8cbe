/*
 * Binds each form class of the metering module to a text name in the ui layer's screen registry.
 * One call to registrar_pantallas makes all the bindings, and a form left out of it gets no name
 * from here.
 */
#include "metering/pantallas.h"

#include "metering/frm_consumo.h"
#include "metering/frm_control_consumo.h"
#include "metering/frm_imprimir_lista_medida.h"
#include "metering/frm_ingreso_medida.h"
#include "metering/frm_puestos_medidas.h"
#include "metering/frm_regmedidaserv.h"
#include "metering/frm_registro_alquiler_mesas.h"
#include "metering/frm_registro_medida.h"
#include "metering/frm_registro_medidas.h"
#include "metering/frm_registro_medida_servicios.h"
#include "ui/pantallas.h"

namespace metering {

// Has to run before a metering screen is requested by name, since the names are bound only when
// this function is called. A new form needs its header included above and a line here.
void registrar_pantallas() {
    // The template argument selects the class and the literal gives its name. The two are written
    // separately, so renaming a class doesn't change the text, and code that asks for the screen
    // by the old text must be considered too.
    ui::registrar_pantalla<frm_registro_medida_servicios>(QStringLiteral("frm_registro_medida_servicios"));
    ui::registrar_pantalla<frm_registrar_medidas>(QStringLiteral("frm_registrar_medidas"));
    ui::registrar_pantalla<frm_reg_medida_servicio>(QStringLiteral("frm_reg_medida_servicio"));
    ui::registrar_pantalla<frm_regmedidaserv>(QStringLiteral("frm_regmedidaserv"));
    ui::registrar_pantalla<frm_consumo_luz>(QStringLiteral("frm_consumo_luz"));
    ui::registrar_pantalla<frm_consumo_agua>(QStringLiteral("frm_consumo_agua"));
    ui::registrar_pantalla<frm_alquiler_mesas>(QStringLiteral("frm_alquiler_mesas"));
    ui::registrar_pantalla<frm_control_consumo_electrico>(QStringLiteral("frm_control_consumo_electrico"));
    ui::registrar_pantalla<frm_reg_medida_electricidad>(QStringLiteral("frm_reg_medida_electricidad"));
    ui::registrar_pantalla<frm_registro_alquiler_mesas>(QStringLiteral("frm_registro_alquiler_mesas"));
    ui::registrar_pantalla<frm_registro_alqmesas>(QStringLiteral("frm_registro_alqmesas"));
    ui::registrar_pantalla<frm_ingreso_medida_luz>(QStringLiteral("frm_ingreso_medida_luz"));
    ui::registrar_pantalla<frm_ingreso_medida_agua>(QStringLiteral("frm_ingreso_medida_agua"));
    ui::registrar_pantalla<frm_ingreso_alquiler_mesas>(QStringLiteral("frm_ingreso_alquiler_mesas"));
    ui::registrar_pantalla<frm_registro_medida_electricidad>(QStringLiteral("frm_registro_medida_electricidad"));
    ui::registrar_pantalla<frm_registro_medida_agua>(QStringLiteral("frm_registro_medida_agua"));
    // Several names differ by a few letters, such as this one and frm_registrar_medidas above. A
    // class paired with its neighbour's text would still compile and would show up only when the
    // wrong screen opens.
    ui::registrar_pantalla<frm_registro_medidas>(QStringLiteral("frm_registro_medidas"));
    ui::registrar_pantalla<frm_medida_cambio>(QStringLiteral("frm_medida_cambio"));
    ui::registrar_pantalla<frm_imprimir_lista_medida>(QStringLiteral("frm_imprimir_lista_medida"));
    ui::registrar_pantalla<frm_padron_puestos>(QStringLiteral("frm_padron_puestos"));
}

}  // namespace metering
