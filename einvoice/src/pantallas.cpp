/*
 * Registers this package's screens by name: the three for daily summaries first, then
 * frm_facturador.
 */
#include "einvoice/pantallas.h"

#include "einvoice/frm_facturador.h"
#include "einvoice/frm_listado_resumenes.h"
#include "ui/pantallas.h"

namespace einvoice {

void registrar_pantallas() {
    registrar_pantallas_resumen();
    ui::registrar_pantalla<frm_facturador>(QStringLiteral("frm_facturador"));
}

}  // namespace einvoice
