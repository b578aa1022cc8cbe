/*
 * Makes the cash desk's screens known to the rest of the program under text names, and supplies
 * two start-up checks on a user's cash sessions. Registration only records what to build or call:
 * the checks query the database later, when they are invoked with a user identifier.
 * registrar_pantallas therefore has to run before a screen is opened by name or a check is wanted.
 */
#include "cashdesk/pantallas.h"

#include "billing/caja.h"
#include "cashdesk/frm_aperturar_caja.h"
#include "cashdesk/frm_ciere_caja.h"
#include "cashdesk/frm_dinero.h"
#include "cashdesk/frm_cierres.h"
#include "cashdesk/frm_cierres_x_periodo.h"
#include "cashdesk/frm_fondos.h"
#include "cashdesk/frm_movcaja.h"
#include "cashdesk/frm_movimientos.h"
#include "cashdesk/frm_movimientos_cierre.h"
#include "cashdesk/frm_rpttodosmov.h"
#include "cashdesk/frm_newcierre_caja.h"
#include "cashdesk/frm_registro_arqueo.h"
#include "cashdesk/frm_registro_pago_recibo.h"
#include "cashdesk/frm_reporte_movimientos.h"
#include "ui/pantallas.h"
#include "zentavo/tareas_inicio.h"

namespace cashdesk {

namespace {

// The result is tested before it is dereferenced, so a failed query reads the same as one without
// rows: no session found.
bool hay_filas(const datos::Caja::Consulta& c) { return c && c->num_filas() > 0; }

}  // namespace

// The print test fixture calls this before each test, so it runs many times in one process and has
// to stay repeatable.
void registrar_pantallas() {
    // The template argument is the class and the string its key. The compiler does not compare the
    // two, so a renamed class needs its key changed by hand, along with whatever opens it by that
    // key.
    ui::registrar_pantalla<frm_apertura_cajachica>(QStringLiteral("frm_apertura_cajachica"));
    ui::registrar_pantalla<frm_fondos_operacion>(QStringLiteral("frm_fondos_operacion"));
    ui::registrar_pantalla<frm_aperturar_caja>(QStringLiteral("frm_aperturar_caja"));
    ui::registrar_pantalla<frm_newcierre_caja>(QStringLiteral("frm_newcierre_caja"));
    ui::registrar_pantalla<frm_ciere_caja>(QStringLiteral("frm_ciere_caja"));
    ui::registrar_pantalla<frm_registro_arqueo>(QStringLiteral("frm_registro_arqueo"));
    ui::registrar_pantalla<frm_arqueos>(QStringLiteral("frm_arqueos"));
    ui::registrar_pantalla<frm_dinero>(QStringLiteral("frm_dinero"));
    ui::registrar_pantalla<frm_cierres_caja>(QStringLiteral("frm_cierres_caja"));
    ui::registrar_pantalla<frm_consulta_cierres>(QStringLiteral("frm_consulta_cierres"));
    ui::registrar_pantalla<frm_documentos_cierre>(QStringLiteral("frm_documentos_cierre"));
    ui::registrar_pantalla<frm_cierres_x_periodo>(QStringLiteral("frm_cierres_x_periodo"));
    ui::registrar_pantalla<frm_reporte_movimientos>(QStringLiteral("frm_reporte_movimientos"));
    ui::registrar_pantalla<frm_gencaja>(QStringLiteral("frm_gencaja"));
    ui::registrar_pantalla<frm_movcaja>(QStringLiteral("frm_movcaja"));
    ui::registrar_pantalla<frm_registro_pago_recibo>(QStringLiteral("frm_registro_pago_recibo"));
    ui::registrar_pantalla<frm_movimientos_en_caja>(QStringLiteral("frm_movimientos_en_caja"));
    ui::registrar_pantalla<movimiento_caja>(QStringLiteral("movimiento_caja"));
    ui::registrar_pantalla<frm_movimientos_caja>(QStringLiteral("frm_movimientos_caja"));
    ui::registrar_pantalla<frm_movim_cuentas>(QStringLiteral("frm_movim_cuentas"));
    ui::registrar_pantalla<frm_movimientos_en_caja_x_cierre>(QStringLiteral("frm_movimientos_en_caja_x_cierre"));
    ui::registrar_pantalla<frm_detalle_documento>(QStringLiteral("frm_detalle_documento"));
    ui::registrar_pantalla<frm_periodo>(QStringLiteral("frm_periodo"));
    ui::registrar_pantalla<frm_rpttodosmov>(QStringLiteral("frm_rpttodosmov"));
    ui::registrar_pantalla<frm_movcaja_detalle>(QStringLiteral("frm_movcaja_detalle"));
    ui::registrar_pantalla<frm_movcaja_cabecera>(QStringLiteral("frm_movcaja_cabecera"));
    // The function captures nothing and creates its datos::Caja inside the call, so each check
    // queries afresh for the user it is given.
    zv::inicio::registrar_caja_sin_cerrar_anterior(
        [](const QString& id_usuario) { return hay_filas(datos::Caja().verificar_caja_sin_cerrar_anterior(id_usuario)); });
    zv::inicio::registrar_caja_abierta_actual(
        [](const QString& id_usuario) { return hay_filas(datos::Caja().verificar_caja_abierta_actual(id_usuario)); });
}

}  // namespace cashdesk
