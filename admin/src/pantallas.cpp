/*
 * Makes the administration screens available by name and connects the unread-message text to the
 * start-up module. Each registration ties a class to a string, and code elsewhere opens the screen
 * through ui::abrir with that string, without including its header. Registration must therefore
 * run before the first of these screens is opened.
 */
#include "admin/pantallas.h"

#include "admin/frm_archivos.h"
#include "admin/frm_mensajes.h"
#include "admin/frm_panel_seguiridad.h"
#include "admin/frm_permisos.h"
#include "admin/frm_recepcion.h"
#include "admin/frm_sesiones.h"
#include "admin/frm_set_paramtros.h"
#include "admin/frm_usuarios_listado.h"
#include "admin/frm_parametros.h"
#include "admin/frm_parametros_parciales.h"
#include "admin/frm_parametros_sistema.h"
#include "admin/mensajes.h"
#include "ui/pantallas.h"
#include "zentavo/tareas_inicio.h"

namespace admin {

// The strings are lookup keys, so they must match the callers letter by letter, odd spellings
// included. The compiler can't detect a mismatch between a key here and one passed to ui::abrir.
void registrar_pantallas() {
    ui::registrar_pantalla<frm_set_paramtros>(QStringLiteral("frm_set_paramtros"));
    ui::registrar_pantalla<lista_mensajes>(QStringLiteral("lista_mensajes"));
    ui::registrar_pantalla<frm_enviar_correo>(QStringLiteral("frm_enviar_correo"));
    ui::registrar_pantalla<frm_leermensaje>(QStringLiteral("frm_leermensaje"));
    // Users, rights, attributes, sessions and the quick-access bar.
    ui::registrar_pantalla<frm_panel_seguiridad>(QStringLiteral("frm_panel_seguiridad"));
    ui::registrar_pantalla<frm_user_datos>(QStringLiteral("frm_user_datos"));
    ui::registrar_pantalla<frm_vinc_user_personal>(QStringLiteral("frm_vinc_user_personal"));
    ui::registrar_pantalla<frm_usuarios_listado>(QStringLiteral("frm_usuarios_listado"));
    // The users list opens this key to create or edit a user and waits for its answer in retorno.
    ui::registrar_pantalla<frm_usuarios_datos>(QStringLiteral("frm_usuarios_datos"));
    ui::registrar_pantalla<frm_permisos_users>(QStringLiteral("frm_permisos_users"));
    ui::registrar_pantalla<fmr_atributos_x_usuario>(QStringLiteral("fmr_atributos_x_usuario"));
    // Not to be confused with frm_permisos_users above: the users list opens this one, with the
    // selected user's id.
    ui::registrar_pantalla<frm_permisos_usuario>(QStringLiteral("frm_permisos_usuario"));
    ui::registrar_pantalla<setatribuser>(QStringLiteral("setatribuser"));
    ui::registrar_pantalla<frm_sesiones_usuario>(QStringLiteral("frm_sesiones_usuario"));
    // The grid version of the session list, which the users list opens. The key before it leads to
    // the coloured tree; both expect a user id as first argument.
    ui::registrar_pantalla<frm_sesiones_x_usuario>(QStringLiteral("frm_sesiones_x_usuario"));
    ui::registrar_pantalla<frm_opciones_brapida>(QStringLiteral("frm_opciones_brapida"));
    // Files kept in the database.
    ui::registrar_pantalla<frm_adjuntos_general>(QStringLiteral("frm_adjuntos_general"));
    ui::registrar_pantalla<frm_archivos_x_documento>(QStringLiteral("frm_archivos_x_documento"));
    ui::registrar_pantalla<frm_cargar_documentio>(QStringLiteral("frm_cargar_documentio"));
    ui::registrar_pantalla<frm_documentos_recepcionados>(QStringLiteral("frm_documentos_recepcionados"));
    ui::registrar_pantalla<frm_registro_recepcion_documento>(QStringLiteral("frm_registro_recepcion_documento"));
    ui::registrar_pantalla<frm_consulta_recepcion>(QStringLiteral("frm_consulta_recepcion"));
    ui::registrar_pantalla<frm_tipo_docum_recep>(QStringLiteral("frm_tipo_docum_recep"));
    // The parameter editors.
    ui::registrar_pantalla<frm_parametros_sistema>(QStringLiteral("frm_parametros_sistema"));
    ui::registrar_pantalla<frm_parametros>(QStringLiteral("frm_parametros"));
    ui::registrar_pantalla<frm_pargenerales>(QStringLiteral("frm_pargenerales"));
    ui::registrar_pantalla<frm_parcargos>(QStringLiteral("frm_parcargos"));
    ui::registrar_pantalla<frm_parconcepauto>(QStringLiteral("frm_parconcepauto"));
    // The clock panel's unread-message line.
    zv::inicio::registrar_mensajes_sin_leer(
        [](const QString& id_usuario) { return datos::Mensajes().mensajes_sin_leer_x_usuario(id_usuario); });
}

}  // namespace admin
