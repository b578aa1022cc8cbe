/*
 * Registers this folder's screens under their class names, so that they can be opened by name,
 * without the opener including their headers.
 */
#include "persons/pantallas.h"

#include "persons/frm_hist_persona.h"
#include "persons/frm_modificar_monto_ctacte.h"
#include "ui/pantallas.h"

namespace persons {

void registrar_pantallas() {
    ui::registrar_pantalla<frm_hist_persona>(QStringLiteral("frm_hist_persona"));
    ui::registrar_pantalla<frm_histpersona>(QStringLiteral("frm_histpersona"));
    ui::registrar_pantalla<frm_modificar_monto_ctacte>(QStringLiteral("frm_modificar_monto_ctacte"));
}

}  // namespace persons
