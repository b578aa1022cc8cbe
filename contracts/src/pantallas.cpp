/*
 * Makes the contract screens reachable by name and hooks the contract work into start-up. Other
 * code opens a screen through its registered string, so registrar_pantallas has to run before the
 * first such call. It also registers one program, which chains two of the screens, and two
 * start-up tasks that run without a screen.
 */
#include "contracts/pantallas.h"

#include "contracts/contratos.h"
#include "contracts/frm_alerta_contratos_x_terminar.h"
#include "contracts/frm_cambios_contrato.h"
#include "contracts/frm_contrato_nuevo.h"
#include "contracts/frm_contratos_listas.h"
#include "contracts/frm_genera_contrato.h"
#include "contracts/frm_registro_contrato.h"
#include "contracts/frm_renovar_contrato.h"
#include "contracts/frm_resolver_contrato.h"
#include "contracts/frm_terminar_contrato.h"
#include "ui/pantallas.h"
#include "zentavo/tareas_inicio.h"

namespace contracts {

// Each string is a lookup key that the compiler cannot check against its callers, so renaming a
// class must not change its string unless each caller changes too.
void registrar_pantallas() {
    ui::registrar_pantalla<frm_alerta_contratos_x_terminar>(QStringLiteral("frm_alerta_contratos_x_terminar"));
    ui::registrar_pantalla<frm_modifca_contrato>(QStringLiteral("frm_modifca_contrato"));
    ui::registrar_pantalla<frm_genera_contrato>(QStringLiteral("frm_genera_contrato"));
    // frm_terminar_contrato opens this one by name to change a month's amount, and expects S back.
    ui::registrar_pantalla<frm_cambio_monto>(QStringLiteral("frm_cambio_monto"));
    ui::registrar_pantalla<frm_registro_contrato>(QStringLiteral("frm_registro_contrato"));
    ui::registrar_pantalla<frm_contrato_nuevo>(QStringLiteral("frm_contrato_nuevo"));
    ui::registrar_pantalla<frm_contratos_lista>(QStringLiteral("frm_contratos_lista"));
    ui::registrar_pantalla<frm_contratos_listado>(QStringLiteral("frm_contratos_listado"));
    ui::registrar_pantalla<frm_control_contratos>(QStringLiteral("frm_control_contratos"));
    ui::registrar_pantalla<frm_detalle_contrato>(QStringLiteral("frm_detalle_contrato"));
    ui::registrar_pantalla<frm_estado_contratros>(QStringLiteral("frm_estado_contratros"));
    ui::registrar_pantalla<frm_contratos_activos>(QStringLiteral("frm_contratos_activos"));
    ui::registrar_pantalla<frm_lista_personas_renovar_contrato>(QStringLiteral("frm_lista_personas_renovar_contrato"));
    ui::registrar_pantalla<frm_renovar_contrato_alquiler>(QStringLiteral("frm_renovar_contrato_alquiler"));
    ui::registrar_pantalla<frm_renovar_contrato>(QStringLiteral("frm_renovar_contrato"));
    ui::registrar_pantalla<frm_resolver_contrato>(QStringLiteral("frm_resolver_contrato"));
    ui::registrar_pantalla<frm_terminar_contrato>(QStringLiteral("frm_terminar_contrato"));
    ui::registrar_pantalla<frm_elegir_contrato_activo>(QStringLiteral("frm_elegir_contrato_activo"));
    // The menu's way to a resolution: the contract first.
    ui::registrar_programa(QStringLiteral("resolver_contrato"), [](const ui::Argumentos&) {
        // The result is the chosen contract id, or X when the chooser was closed without a
        // selection.
        const zv::Valor id = ui::abrir_pantalla(QStringLiteral("frm_elegir_contrato_activo"));
        // Both negative results must be ruled out first, because whatever passes is handed to the
        // resolution screen as its contract id.
        if (!ui::es_falso(id) && !ui::es_x(id)) ui::abrir_pantalla(QStringLiteral("frm_resolver_contrato"), {id});
    });
    // The first argument is the task's place in the start-up order, held as a named constant, so
    // the sequence does not depend on the order of these calls.
    zv::inicio::registrar_tarea(zv::inicio::orden_recibos_alquiler, QStringLiteral("generar_recibos_alquiler"),
                                [] { datos::Contratos().generar_recibos_alquiler(); });
    zv::inicio::registrar_tarea(zv::inicio::orden_termino_contrato, QStringLiteral("proceso_termino_contrato"),
                                [] { datos::Contratos().proceso_termino_contrato(); });
}

}  // namespace contracts
