/*
 * Links each form class of this module to a text key, so that the ui layer can refer to a form by
 * name without including its header. The work is one run of template calls, each pairing a type
 * with a string equal to its class name. The includes bring in the form classes that the template
 * calls name.
 */
#include "members/pantallas.h"

#include "members/frm_asambleas.h"
#include "members/frm_asignacion_puestos.h"
#include "members/frm_asistencia_asamblea.h"
#include "members/frm_buscar_persona.h"
#include "members/frm_catalogo_puestos.h"
#include "members/frm_cambio_codigo.h"
#include "members/frm_catalogos.h"
#include "members/frm_personal.h"
#include "members/frm_listas_asamblea.h"
#include "members/frm_padron_socios.h"
#include "members/frm_personas.h"
#include "members/frm_puestos.h"
#include "ui/pantallas.h"

namespace members {

// Has to run before a form is requested by one of these keys, since the links are made when this
// function is called and not when the program loads.
void registrar_pantallas() {
    // The type and the key are written separately and the compiler does not compare them. Renaming
    // a class leaves its key as it was, and changing a key affects whoever asks for the form by
    // that text.
    ui::registrar_pantalla<frm_categoria_listado>(QStringLiteral("frm_categoria_listado"));
    ui::registrar_pantalla<frm_estpared_listado>(QStringLiteral("frm_estpared_listado"));
    ui::registrar_pantalla<frm_estpiso_listado>(QStringLiteral("frm_estpiso_listado"));
    ui::registrar_pantalla<frm_motalbj_listado>(QStringLiteral("frm_motalbj_listado"));
    ui::registrar_pantalla<frm_categoria_datos>(QStringLiteral("frm_categoria_datos"));
    ui::registrar_pantalla<frm_estpared_datos>(QStringLiteral("frm_estpared_datos"));
    ui::registrar_pantalla<frm_estpiso_datos>(QStringLiteral("frm_estpiso_datos"));
    ui::registrar_pantalla<frm_motalbj_datos>(QStringLiteral("frm_motalbj_datos"));
    ui::registrar_pantalla<frm_listado_buscar_persona>(QStringLiteral("frm_listado_buscar_persona"));
    ui::registrar_pantalla<frm_buscar_persona>(QStringLiteral("frm_buscar_persona"));
    ui::registrar_pantalla<frm_lista_socios_activos>(QStringLiteral("frm_lista_socios_activos"));
    ui::registrar_pantalla<frm_listapersonas_registradas>(QStringLiteral("frm_listapersonas_registradas"));
    ui::registrar_pantalla<frm_personas_listado>(QStringLiteral("frm_personas_listado"));
    ui::registrar_pantalla<frm_personas_datos>(QStringLiteral("frm_personas_datos"));
    ui::registrar_pantalla<frm_cambio_codigo>(QStringLiteral("frm_cambio_codigo"));
    ui::registrar_pantalla<frm_puestos_listado>(QStringLiteral("frm_puestos_listado"));
    ui::registrar_pantalla<frm_puestos_dato>(QStringLiteral("frm_puestos_dato"));
    // The key repeats the class spelling letter for letter, so a lookup must use pueto as well.
    ui::registrar_pantalla<frm_datos_pueto>(QStringLiteral("frm_datos_pueto"));
    ui::registrar_pantalla<frm_historial_puesto>(QStringLiteral("frm_historial_puesto"));
    // The one key here without the frm_ prefix; code that picks out forms by that prefix would
    // pass over it.
    ui::registrar_pantalla<control_asignacion_puestos>(QStringLiteral("control_asignacion_puestos"));
    ui::registrar_pantalla<frm_asigpuesto>(QStringLiteral("frm_asigpuesto"));
    ui::registrar_pantalla<frm_asigna_puesto>(QStringLiteral("frm_asigna_puesto"));
    ui::registrar_pantalla<frm_asigna_socio_puesto>(QStringLiteral("frm_asigna_socio_puesto"));
    ui::registrar_pantalla<frm_asamblea_listado>(QStringLiteral("frm_asamblea_listado"));
    ui::registrar_pantalla<frm_regasamblea>(QStringLiteral("frm_regasamblea"));
    ui::registrar_pantalla<frm_padron_socios>(QStringLiteral("frm_padron_socios"));
    ui::registrar_pantalla<frm_lista_socios_asamb>(QStringLiteral("frm_lista_socios_asamb"));
    ui::registrar_pantalla<frm_generar_citacion>(QStringLiteral("frm_generar_citacion"));
    ui::registrar_pantalla<frm_regasistencia_asamblea>(QStringLiteral("frm_regasistencia_asamblea"));
    ui::registrar_pantalla<frm_generar_multas>(QStringLiteral("frm_generar_multas"));
    ui::registrar_pantalla<frm_personal_listado>(QStringLiteral("frm_personal_listado"));
    ui::registrar_pantalla<frm_personal_datos>(QStringLiteral("frm_personal_datos"));
    // This and the next three are separate classes with similar names, so check the whole key when
    // wiring one up.
    ui::registrar_pantalla<frm_regasistper>(QStringLiteral("frm_regasistper"));
    ui::registrar_pantalla<frm_regasistencia>(QStringLiteral("frm_regasistencia"));
    ui::registrar_pantalla<frm_registro_asistencia>(QStringLiteral("frm_registro_asistencia"));
    ui::registrar_pantalla<frm_reg_asistencia>(QStringLiteral("frm_reg_asistencia"));
}

}  // namespace members
