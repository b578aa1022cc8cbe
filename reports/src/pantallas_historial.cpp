/*
 * Binds six person-history and comparison screens to their names, in a function that
 * registrar_pantallas calls before it registers its own.
 */
#include "pantallas_historial.h"

#include "reports/frm_analitico_movimientos.h"
#include "reports/frm_compara.h"
#include "reports/frm_ingresos_egresos_x_periodo.h"
#include "reports/frm_resumenpersona.h"
#include "reports/frm_resumenpersona2.h"
#include "ui/pantallas.h"

namespace reports {

void registrar_pantallas_historial() {
    ui::registrar_pantalla<frm_resumenpersona>(QStringLiteral("frm_resumenpersona"));
    ui::registrar_pantalla<frm_resumenpersona2>(QStringLiteral("frm_resumenpersona2"));
    ui::registrar_pantalla<frm_compara>(QStringLiteral("frm_compara"));
    ui::registrar_pantalla<frm_analitico_movimientos>(QStringLiteral("frm_analitico_movimientos"));
    // None of the headers included above is named after this class, so its declaration comes in
    // through one of them.
    ui::registrar_pantalla<frm_ctb_proviciones>(QStringLiteral("frm_ctb_proviciones"));
    // Shows nothing; opened by name only, no menu row.
    ui::registrar_pantalla<frm_ingresos_egresos_x_periodo>(QStringLiteral("frm_ingresos_egresos_x_periodo"));
}

}  // namespace reports
