#include "einvoice/pantallas.h"

#include "einvoice/frm_listado_resumenes.h"

namespace einvoice {

void registrar_pantallas() { registrar_pantallas_resumen(); }

}  // namespace einvoice
