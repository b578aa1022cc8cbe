#include "admin/pantallas.h"

#include "admin/frm_mensajes.h"
#include "admin/frm_set_paramtros.h"
#include "admin/mensajes.h"
#include "ui/pantallas.h"
#include "zentavo/tareas_inicio.h"

namespace admin {

void registrar_pantallas() {
    ui::registrar_pantalla<frm_set_paramtros>(QStringLiteral("frm_set_paramtros"));
    ui::registrar_pantalla<lista_mensajes>(QStringLiteral("lista_mensajes"));
    ui::registrar_pantalla<frm_enviar_correo>(QStringLiteral("frm_enviar_correo"));
    ui::registrar_pantalla<frm_leermensaje>(QStringLiteral("frm_leermensaje"));
    // The clock panel's unread-message line.
    zv::inicio::registrar_mensajes_sin_leer(
        [](const QString& id_usuario) { return datos::Mensajes().mensajes_sin_leer_x_usuario(id_usuario); });
}

}  // namespace admin
