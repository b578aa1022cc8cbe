/*
 * Enters the module's forms in the screen registry under text names, and adds a start-up task and
 * a menu program. Once registrar_pantallas() has run, a form can be opened through
 * ui::abrir_pantalla() with its name alone, as the listings do with their editors, so the opener
 * does not need the form's class. Task and program are stored as functions and do their work only
 * when called.
 */
#include "accounting/pantallas.h"

#include "accounting/frm_asientos_manuales.h"
#include "accounting/frm_contabilizacion.h"
#include "accounting/frm_contabilizacion_antigua.h"
#include "accounting/frm_plan_contable.h"
#include "accounting/frm_plctas_seleccion.h"
#include "accounting/frm_reglas_contables.h"
#include "accounting/frm_reportes_asientos.h"
#include "accounting/frm_tablas_contables.h"
#include "accounting/tcambio.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/tareas_inicio.h"

namespace accounting {

// Has to run before any of these names is used. Each string is a key that callers repeat by hand,
// so renaming a class does not require a new key, while changing a key means changing each place
// that opens it. The compiler cannot detect a mismatch between the two.
void registrar_pantallas() {
    ui::registrar_pantalla<frm_tasiento_listado>(QStringLiteral("frm_tasiento_listado"));
    // The entry types' listing opens its editor with exactly this text, both for a new record and
    // for an existing one.
    ui::registrar_pantalla<frm_tasiento_datos>(QStringLiteral("frm_tasiento_datos"));
    ui::registrar_pantalla<frm_tablassunat_listado>(QStringLiteral("frm_tablassunat_listado"));
    // This key has a single "s" where the listing's has two.
    // frm_tablassunat_listado::abrir_editor() asks for this spelling, so the two names must not be
    // made alike on one side only.
    ui::registrar_pantalla<frm_tablasunat_datos>(QStringLiteral("frm_tablasunat_datos"));
    ui::registrar_pantalla<frm_plctas_seleccion>(QStringLiteral("frm_plctas_seleccion"));
    ui::registrar_pantalla<frm_seleccion_ctacontable>(QStringLiteral("frm_seleccion_ctacontable"));
    ui::registrar_pantalla<frm_selcuentas>(QStringLiteral("frm_selcuentas"));
    ui::registrar_pantalla<frm_ctb_plcontable>(QStringLiteral("frm_ctb_plcontable"));
    ui::registrar_pantalla<frm_add_ctactble>(QStringLiteral("frm_add_ctactble"));
    ui::registrar_pantalla<frm_modf_cta>(QStringLiteral("frm_modf_cta"));
    ui::registrar_pantalla<frm_plcuentas>(QStringLiteral("frm_plcuentas"));
    ui::registrar_pantalla<frn_plcta_datos>(QStringLiteral("frn_plcta_datos"));
    ui::registrar_pantalla<frm_ctb_configuracion_conceptos>(QStringLiteral("frm_ctb_configuracion_conceptos"));
    ui::registrar_pantalla<frm_add_config_ctb>(QStringLiteral("frm_add_config_ctb"));
    ui::registrar_pantalla<frm_cnfctbconc>(QStringLiteral("frm_cnfctbconc"));
    ui::registrar_pantalla<frm_cnfctbconc_recibo>(QStringLiteral("frm_cnfctbconc_recibo"));
    ui::registrar_pantalla<frm_config_concepto>(QStringLiteral("frm_config_concepto"));
    ui::registrar_pantalla<frm_vinc_concepto_contab>(QStringLiteral("frm_vinc_concepto_contab"));
    // Also the second step of the program registered at the end of this function, which passes it
    // the chosen concept as its only argument.
    ui::registrar_pantalla<frm_config_ctb_conceptos>(QStringLiteral("frm_config_ctb_conceptos"));
    ui::registrar_pantalla<frm_generar_asientos>(QStringLiteral("frm_generar_asientos"));
    ui::registrar_pantalla<frm_contabilizar_x_recibo>(QStringLiteral("frm_contabilizar_x_recibo"));
    ui::registrar_pantalla<frm_contabilizar_x_documento>(QStringLiteral("frm_contabilizar_x_documento"));
    // The older postings and the provisions (menu rows name the accented one as written).
    ui::registrar_pantalla<contabilizar_periodo>(QStringLiteral("contabilizar_periodo"));
    // The key has an accent that the C++ class name lacks, so asking for the form by its class
    // name would not match this entry.
    ui::registrar_pantalla<frm_contabilizacion_asientos>(QStringLiteral("frm_contabilización_asientos"));
    ui::registrar_pantalla<frm_procesar_asientos>(QStringLiteral("frm_procesar_asientos"));
    ui::registrar_pantalla<frm_procesar_provision>(QStringLiteral("frm_procesar_provision"));
    ui::registrar_pantalla<frm_provicion>(QStringLiteral("frm_provicion"));
    // Entry reports and posting controls; the control keeps its accented name as menu rows carry it.
    ui::registrar_pantalla<frm_asientos_periodo>(QStringLiteral("frm_asientos_periodo"));
    ui::registrar_pantalla<frm_asientos_detallado_x_periodo>(QStringLiteral("frm_asientos_detallado_x_periodo"));
    ui::registrar_pantalla<frm_asientos_detalle_x_documento_periodo>(
        QStringLiteral("frm_asientos_detalle_x_documento_periodo"));
    ui::registrar_pantalla<frm_asiento_documento>(QStringLiteral("frm_asiento_documento"));
    ui::registrar_pantalla<frn_control_contabilizacion>(QStringLiteral("frn_control_contabilización"));
    ui::registrar_pantalla<frm_ver_documentos>(QStringLiteral("frm_ver_documentos"));
    ui::registrar_pantalla<frm_asiento_manual>(QStringLiteral("frm_asiento_manual"));
    ui::registrar_pantalla<frm_add_asiento_manual>(QStringLiteral("frm_add_asiento_manual"));
    ui::registrar_pantalla<ctb_asiento_manual>(QStringLiteral("ctb_asiento_manual"));
    ui::registrar_pantalla<frm_cargar_saldo_iniciales_excel>(QStringLiteral("frm_cargar_saldo_iniciales_excel"));
    ui::registrar_pantalla<frm_tcambio>(QStringLiteral("frm_tcambio"));
    // The date is read inside the function, when the task runs, and not at registration. The
    // one-argument act_tcambio() is used, which does nothing when no rate service is set up.
    zv::inicio::registrar_tarea(zv::inicio::orden_tcambio, QStringLiteral("act_tcambio"),
                                [] { act_tcambio(zv::ahora_estacion().date()); });
    // The menu's way into the fixed slots: an income concept chosen first, then its slots.
    ui::registrar_programa(QStringLiteral("cuentas_fijas_concepto"), [](const ui::Argumentos&) {
        const zv::Valor id = ui::abrir_pantalla(QStringLiteral("frm_selec_concepto"), {zv::Valor(QStringLiteral("I"))});
        // A cancelled selection, a false result or a blank identifier ends the program here, so
        // the slots form is not opened without a concept.
        if (ui::es_x(id) || ui::es_falso(id) || id.texto().trimmed().isEmpty()) return;
        ui::abrir_pantalla(QStringLiteral("frm_config_ctb_conceptos"), {zv::Valor(id.texto().trimmed())});
    });
}

}  // namespace accounting
