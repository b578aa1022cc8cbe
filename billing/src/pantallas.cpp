/*
 * Connects the billing classes and functions to the text names by which the rest of the program
 * refers to them. Screens are registered by class, programs as callables that take ui::Argumentos,
 * and start-up tasks as function pointers with an order constant. The single function here only
 * fills those registries; it opens no screen and calls none of the programs or tasks itself.
 */
#include "billing/pantallas.h"

#include "billing/cargas_deudas.h"
#include "billing/frm_conceptos.h"
#include "billing/frm_conceptos_anteriores.h"
#include "billing/frm_conceptos_maestro.h"
#include "billing/frm_comprobantes_anteriores.h"
#include "billing/frm_ctrolcobros.h"
#include "billing/frm_egreso.h"
#include "billing/frm_montos_linea.h"
#include "billing/frm_emitir_recibo_mensual.h"
#include "billing/frm_fraccionamiento.h"
#include "billing/frm_generacion_recibo_mensual.h"
#include "billing/frm_emision_recibo.h"
#include "billing/frm_orden_tagua.h"
#include "billing/frm_recibo_contrato.h"
#include "billing/frm_ordenes_mensuales.h"
#include "billing/frm_ordenes_varias.h"
#include "billing/frm_pagos_parciales.h"
#include "billing/frm_pagos_persona.h"
#include "billing/frm_registro_pagos.h"
#include "billing/frm_sel_conceptos.h"
#include "billing/frmbusardocs.h"
#include "billing/tareas_caja.h"
#include "ui/pantallas.h"
#include "zentavo/tareas_inicio.h"

namespace billing {

// Has to run before a screen is opened by name, as abrir_con_objeto does with its pantalla
// argument. Each name is repeated as a class and as a string, and the compiler checks only the
// class: renaming one leaves the string unchanged, and callers using the old text must be updated
// together with it.
void registrar_pantallas() {
    ui::registrar_pantalla<frm_conceptos_maestro>(QStringLiteral("frm_conceptos_maestro"));
    ui::registrar_pantalla<frm_conceptos_datos>(QStringLiteral("frm_conceptos_datos"));
    ui::registrar_pantalla<frm_buscar_concepto>(QStringLiteral("frm_buscar_concepto"));
    ui::registrar_pantalla<frm_concepto_ctactb>(QStringLiteral("frm_concepto_ctactb"));
    ui::registrar_pantalla<frm_concepto_listado>(QStringLiteral("frm_concepto_listado"));
    // Several names from here on differ by a few letters: frm_concp_datos, frm_concepto_datos,
    // frm_concep_datos and frm_conp_datos are separate classes, each with its own key. Merging or
    // "correcting" one would redirect its callers to another screen.
    ui::registrar_pantalla<frm_concp_datos>(QStringLiteral("frm_concp_datos"));
    ui::registrar_pantalla<frm_concepto_datos>(QStringLiteral("frm_concepto_datos"));
    ui::registrar_pantalla<frm_concep_datos>(QStringLiteral("frm_concep_datos"));
    ui::registrar_pantalla<frm_conceptos_listado>(QStringLiteral("frm_conceptos_listado"));
    ui::registrar_pantalla<frm_filtro_concepto>(QStringLiteral("frm_filtro_concepto"));
    ui::registrar_pantalla<frm_conp_datos>(QStringLiteral("frm_conp_datos"));
    ui::registrar_pantalla<frm_setconcepto>(QStringLiteral("frm_setconcepto"));
    ui::registrar_pantalla<frm_selec_concepto>(QStringLiteral("frm_selec_concepto"));
    ui::registrar_pantalla<frm_seladdingreso>(QStringLiteral("frm_seladdingreso"));
    ui::registrar_pantalla<frm_seladdegreso>(QStringLiteral("frm_seladdegreso"));
    ui::registrar_pantalla<frm_selconcepto>(QStringLiteral("frm_selconcepto"));
    ui::registrar_pantalla<frm_selegreso>(QStringLiteral("frm_selegreso"));
    ui::registrar_pantalla<frm_set_conceptos>(QStringLiteral("frm_set_conceptos"));
    ui::registrar_pantalla<frm_genera_ocobro_mensual>(QStringLiteral("frm_genera_ocobro_mensual"));
    ui::registrar_pantalla<frm_generar_recibo_mensual>(QStringLiteral("frm_generar_recibo_mensual"));
    ui::registrar_pantalla<frm_generacion_recibo>(QStringLiteral("frm_generacion_recibo"));
    ui::registrar_pantalla<frm_generacion_recibo_mensual>(QStringLiteral("frm_generacion_recibo_mensual"));
    ui::registrar_pantalla<frm_emitir_recibo_mensual>(QStringLiteral("frm_emitir_recibo_mensual"));
    // Programs are functions, not screen classes, so they go through registrar_programa. The
    // lambda adapts the signature: it accepts the ui::Argumentos and drops them, because
    // prg_deudas_inquilinos takes none. Anything a caller passes is therefore ignored.
    ui::registrar_programa(QStringLiteral("prg_deudas_inquilinos"), [](const ui::Argumentos&) { prg_deudas_inquilinos(); });
    ui::registrar_programa(QStringLiteral("prg_generar_deudas"), [](const ui::Argumentos&) { prg_generar_deudas(); });
    ui::registrar_pantalla<frm_genera_orden_tagua>(QStringLiteral("frm_genera_orden_tagua"));
    ui::registrar_pantalla<frm_emision_recibo>(QStringLiteral("frm_emision_recibo"));
    ui::registrar_pantalla<frm_emitir_documento_tributario>(QStringLiteral("frm_emitir_documento_tributario"));
    ui::registrar_pantalla<frm_agregar_concepto_comprob>(QStringLiteral("frm_agregar_concepto_comprob"));
    ui::registrar_pantalla<frm_generar_comprobante_pago>(QStringLiteral("frm_generar_comprobante_pago"));
    ui::registrar_pantalla<frm_procesar_cobro>(QStringLiteral("frm_procesar_cobro"));
    ui::registrar_pantalla<frm_recibe_dinero>(QStringLiteral("frm_recibe_dinero"));
    ui::registrar_pantalla<frm_egreso>(QStringLiteral("frm_egreso"));
    ui::registrar_pantalla<frm_additemegreso>(QStringLiteral("frm_additemegreso"));
    ui::registrar_pantalla<frm_recibo_contrato>(QStringLiteral("frm_recibo_contrato"));
    ui::registrar_pantalla<frm_modificar_monto_a_cobrar>(QStringLiteral("frm_modificar_monto_a_cobrar"));
    ui::registrar_pantalla<frm_modificar_monto_id_ocobro>(QStringLiteral("frm_modificar_monto_id_ocobro"));
    // The spelling of this key is part of its identity; callers must use it exactly as written.
    ui::registrar_pantalla<frm_actulizar_valor>(QStringLiteral("frm_actulizar_valor"));
    ui::registrar_pantalla<frm_addingreso>(QStringLiteral("frm_addingreso"));
    ui::registrar_pantalla<frm_genorden_masiva>(QStringLiteral("frm_genorden_masiva"));
    ui::registrar_pantalla<frm_ocobro_adelantado>(QStringLiteral("frm_ocobro_adelantado"));
    ui::registrar_pantalla<frm_fraccionamiento>(QStringLiteral("frm_fraccionamiento"));
    ui::registrar_pantalla<frm_refinac_deuda>(QStringLiteral("frm_refinac_deuda"));
    ui::registrar_pantalla<frm_add_cuota_refinac>(QStringLiteral("frm_add_cuota_refinac"));
    ui::registrar_pantalla<frm_cuotas_x_refinac>(QStringLiteral("frm_cuotas_x_refinac"));
    ui::registrar_pantalla<frm_items_fracciona>(QStringLiteral("frm_items_fracciona"));
    // The task does nothing before 1 December 2024, or when cja31 is empty or the cja32 percentage
    // is not above zero. Otherwise it works in batches of up to 500 and stops at the first batch
    // that fails or processes nothing, so with 1200 candidates and full batches the progress note
    // reads 500, 1000, 1200.
    zv::inicio::registrar_tarea(zv::inicio::orden_carga_interes, QStringLiteral("prg_carga_interes"), &prg_carga_interes);
    // Returns at once when cja39 is empty. Otherwise it repeats batches until one fails or
    // processes nothing, and shows its note only if some order was processed.
    zv::inicio::registrar_tarea(zv::inicio::orden_redondear_ordenes, QStringLiteral("prg_redondear_ordenes"),
                                &prg_redondear_ordenes);
    // Needs both cja18 and cja35, and a series row found for cja18. It bills the pending
    // instalments one by one and ends at the first that fails, leaving the later ones untouched in
    // that run.
    zv::inicio::registrar_tarea(zv::inicio::orden_cuota_fracc, QStringLiteral("genera_cuota_fracc"), &genera_cuota_fracc);
    // Screen registration resumes here after the tasks; these entries follow the same rule of
    // class name equal to key.
    ui::registrar_pantalla<frm_ctrolcobros>(QStringLiteral("frm_ctrolcobros"));
    ui::registrar_pantalla<frm_personas_deudas>(QStringLiteral("frm_personas_deudas"));
    ui::registrar_pantalla<frm_recep_dinero>(QStringLiteral("frm_recep_dinero"));
    ui::registrar_pantalla<frm_cobro_parcial>(QStringLiteral("frm_cobro_parcial"));
    ui::registrar_pantalla<frm_item_sel_pago>(QStringLiteral("frm_item_sel_pago"));
    ui::registrar_pantalla<frm_pago_a_cuenta>(QStringLiteral("frm_pago_a_cuenta"));
    ui::registrar_pantalla<frm_registro_pagos>(QStringLiteral("frm_registro_pagos"));
    ui::registrar_pantalla<frm_detalle_recibo>(QStringLiteral("frm_detalle_recibo"));
    // This key has no underscore after frm, unlike the other screens, so a search for "frm_" will
    // miss it.
    ui::registrar_pantalla<frmbusardocs>(QStringLiteral("frmbusardocs"));
}

}  // namespace billing
