/*
 * Registers three screen classes through registrar_pantalla, each under a text key spelled exactly
 * like its class; the test fixture runs it during setup.
 */
#include "ui/frm_imprimir_reporte.h"
#include "ui/frm_mensaje.h"
#include "ui/frm_sel_impresion.h"
#include "ui/pantallas.h"

namespace ui {

void registrar_pantallas() {
    registrar_pantalla<frm_imprimir_reporte>(QStringLiteral("frm_imprimir_reporte"));
    registrar_pantalla<frm_sel_impresion>(QStringLiteral("frm_sel_impresion"));
    registrar_pantalla<frm_mensaje>(QStringLiteral("frm_mensaje"));
}

}  // namespace ui
