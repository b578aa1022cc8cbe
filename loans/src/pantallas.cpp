/*
 * Ties the loan and aid screens to the text names they are opened by and adds the instalment
 * billing to the start-up tasks. ui::abrir_pantalla takes a name, not a class, so
 * registrar_pantallas has to run before the first of these screens is opened. The billing likewise
 * has to be handed over before the start-up tasks run.
 */
#include "loans/pantallas.h"

#include "loans/frm_aprobar.h"
#include "loans/frm_auxilios.h"
#include "loans/frm_crono_prestamo.h"
#include "loans/frm_ctacte.h"
#include "loans/frm_desembolsar.h"
#include "loans/frm_devolucion.h"
#include "loans/frm_liquida_socio.h"
#include "loans/frm_regprestamo.h"
#include "loans/tareas.h"
#include "ui/pantallas.h"
#include "zentavo/tareas_inicio.h"

namespace loans {

void registrar_pantallas() {
    // Each string equals its class's name and is the key callers use, so renaming a class does not
    // change how its screen is opened.
    ui::registrar_pantalla<frm_aprobar_prestamo>(QStringLiteral("frm_aprobar_prestamo"));
    ui::registrar_pantalla<frm_aprobar_derecho>(QStringLiteral("frm_aprobar_derecho"));
    ui::registrar_pantalla<frm_procesar_solicitud_auxilio>(QStringLiteral("frm_procesar_solicitud_auxilio"));
    ui::registrar_pantalla<frm_solicitudes_auxilio_antiguas>(QStringLiteral("frm_solicitudes_auxilio_antiguas"));
    ui::registrar_pantalla<frm_desembolsar_prestamo>(QStringLiteral("frm_desembolsar_prestamo"));
    ui::registrar_pantalla<frm_solicitudes_x_procesar>(QStringLiteral("frm_solicitudes_x_procesar"));
    ui::registrar_pantalla<frm_crono_prestamo>(QStringLiteral("frm_crono_prestamo"));
    ui::registrar_pantalla<frm_regprestamo>(QStringLiteral("frm_regprestamo"));
    ui::registrar_pantalla<frm_sel_socio_aux>(QStringLiteral("frm_sel_socio_aux"));
    ui::registrar_pantalla<frm_auxilios_economicos>(QStringLiteral("frm_auxilios_economicos"));
    // The key repeats the class's spelling, solictud, and callers must write it the same way to
    // find the screen.
    ui::registrar_pantalla<frm_solictud_auxeconomico>(QStringLiteral("frm_solictud_auxeconomico"));
    ui::registrar_pantalla<frm_registro_solicitud_aux>(QStringLiteral("frm_registro_solicitud_aux"));
    ui::registrar_pantalla<frm_saldos_ctacte_socios>(QStringLiteral("frm_saldos_ctacte_socios"));
    ui::registrar_pantalla<frm_ctacte_socio>(QStringLiteral("frm_ctacte_socio"));
    ui::registrar_pantalla<frm_abono_ctacte_socio>(QStringLiteral("frm_abono_ctacte_socio"));
    ui::registrar_pantalla<frm_retiro_ctacte_socio>(QStringLiteral("frm_retiro_ctacte_socio"));
    ui::registrar_pantalla<frm_lista_liquidaciones_deudas>(QStringLiteral("frm_lista_liquidaciones_deudas"));
    ui::registrar_pantalla<frm_pago_devolucion>(QStringLiteral("frm_pago_devolucion"));
    ui::registrar_pantalla<frm_liquida_socio>(QStringLiteral("frm_liquida_socio"));
    // Hands over the function's address rather than calling it, since the billing needs the
    // parameters and the user in the context.
    zv::inicio::registrar_tarea(zv::inicio::orden_cuota_prestamo, QStringLiteral("genera_cuota_prestamo"),
                                &genera_cuota_prestamo);
}

}  // namespace loans
