/*
 * Ties the text names of the voucher screens and programs to the classes and functions behind
 * them, in the registry of ui. Code elsewhere then opens them by name, as mesa_comun does with
 * ui::abrir_pantalla and ui::ejecutar_programa, without including their headers. Registration only
 * records the pairs, so it has to run before one of these names is used. The names are plain
 * strings that the compiler does not compare with the class, so a renamed class needs its string
 * and its callers checked by hand.
 */
#include "vouchers/pantallas.h"

#include "ui/pantallas.h"
#include "vouchers/frm_actualizar_x_cnfconcepto.h"
#include "vouchers/frm_anulaciones.h"
#include "vouchers/frm_buscar_x_documento.h"
#include "vouchers/frm_ctas_cobrar.h"
#include "vouchers/frm_doctributarios.h"
#include "vouchers/frm_docxpagar.h"
#include "vouchers/frm_emision_documento.h"
#include "vouchers/frm_emitecomprobante.h"
#include "vouchers/frm_emitir_comprobate_persona.h"
#include "vouchers/frm_emitir_comprobante.h"
#include "vouchers/frm_listas_documentos.h"
#include "vouchers/frm_movimientos_x_caja.h"
#include "vouchers/frm_pago_documento.h"
#include "vouchers/frm_sel_docxpagar.h"
#include "vouchers/frm_panel_cobro.h"
#include "vouchers/frm_registro_egreso.h"

namespace vouchers {

// The payment desk's screens; the data service DocEmitir needs no registration.
void registrar_pantallas() {
    ui::registrar_pantalla<frm_panel_cobro>(QStringLiteral("frm_panel_cobro"));
    // Several classes, this one among them, have no header of their own name above and come in
    // through one of the listed headers. Removing an include that looks unneeded can therefore
    // break a line here.
    ui::registrar_pantalla<frm_dscto_orden>(QStringLiteral("frm_dscto_orden"));
    ui::registrar_pantalla<frm_comprobantes_x_item>(QStringLiteral("frm_comprobantes_x_item"));
    ui::registrar_pantalla<frm_emitecomprobante>(QStringLiteral("frm_emitecomprobante"));
    ui::registrar_pantalla<frm_emitir_comprobante>(QStringLiteral("frm_emitir_comprobante"));
    // A program is a function to run rather than a form to open. The lambda adapts a function
    // without parameters to the registry's signature, so arguments passed by the caller are
    // dropped.
    ui::registrar_programa(QStringLiteral("emitir_comprobante_persona"), [](const ui::Argumentos&) { emitir_comprobante_persona(); });
    ui::registrar_pantalla<frm_emision_documento>(QStringLiteral("frm_emision_documento"));
    ui::registrar_pantalla<frm_add_concepto>(QStringLiteral("frm_add_concepto"));
    ui::registrar_pantalla<frm_emitir_comprobate_persona>(QStringLiteral("frm_emitir_comprobate_persona"));
    ui::registrar_pantalla<frm_pcta_item>(QStringLiteral("frm_pcta_item"));
    // Differs by one letter from the program emitir_comprobante_persona registered above and calls
    // another function. Both spellings are live keys, so evening them out would make the two names
    // collide.
    ui::registrar_programa(QStringLiteral("emitir_comprobate_persona"), [](const ui::Argumentos&) { emitir_comprobate_persona(); });
    ui::registrar_pantalla<frm_registro_egreso>(QStringLiteral("frm_registro_egreso"));
    ui::registrar_pantalla<frm_agregar_detraccion>(QStringLiteral("frm_agregar_detraccion"));
    // This name and the next two are close but stand for three separate classes, so a caller must
    // use the exact one.
    ui::registrar_pantalla<frm_anular_comprobante>(QStringLiteral("frm_anular_comprobante"));
    ui::registrar_pantalla<frm_anula_documento>(QStringLiteral("frm_anula_documento"));
    ui::registrar_pantalla<frm_anular_documento>(QStringLiteral("frm_anular_documento"));
    ui::registrar_pantalla<frm_documentos_emitidos>(QStringLiteral("frm_documentos_emitidos"));
    ui::registrar_pantalla<frm_buscar_x_documento>(QStringLiteral("frm_buscar_x_documento"));
    ui::registrar_programa(QStringLiteral("anular_comprobante_documento"), [](const ui::Argumentos&) { anular_comprobante_documento(); });
    ui::registrar_pantalla<frm_control_doc_emitidos>(QStringLiteral("frm_control_doc_emitidos"));
    // Not a repeat of frm_documentos_emitidos: the missing letter is part of both the class name
    // and the key.
    ui::registrar_pantalla<frm_documetos_emitidos>(QStringLiteral("frm_documetos_emitidos"));
    ui::registrar_pantalla<frm_buscar_documento>(QStringLiteral("frm_buscar_documento"));
    ui::registrar_pantalla<frm_listado_documentos_emitidos>(QStringLiteral("frm_listado_documentos_emitidos"));
    ui::registrar_pantalla<frm_doc_emitidos>(QStringLiteral("frm_doc_emitidos"));
    ui::registrar_pantalla<frm_paneldocumentos>(QStringLiteral("frm_paneldocumentos"));
    ui::registrar_pantalla<frm_doctrib_listado>(QStringLiteral("frm_doctrib_listado"));
    ui::registrar_pantalla<frm_doctributarios_datos>(QStringLiteral("frm_doctributarios_datos"));
    // Separate from frm_doctributarios_datos on the line before, with its own class.
    ui::registrar_pantalla<frm_doctrib_datos>(QStringLiteral("frm_doctrib_datos"));
    ui::registrar_pantalla<frm_seriedoc_listado>(QStringLiteral("frm_seriedoc_listado"));
    ui::registrar_pantalla<frm_add_serie_doc>(QStringLiteral("frm_add_serie_doc"));
    ui::registrar_pantalla<frm_serie_listado>(QStringLiteral("frm_serie_listado"));
    ui::registrar_pantalla<frm_serie_datos>(QStringLiteral("frm_serie_datos"));
    ui::registrar_pantalla<frm_ctas_cobrar>(QStringLiteral("frm_ctas_cobrar"));
    ui::registrar_pantalla<frm_cobrar_doc_credito>(QStringLiteral("frm_cobrar_doc_credito"));
    ui::registrar_pantalla<frm_movimientos_x_caja>(QStringLiteral("frm_movimientos_x_caja"));
    ui::registrar_pantalla<frm_actualizar_x_cnfconcepto>(QStringLiteral("frm_actualizar_x_cnfconcepto"));
    // The key repeats the spelling of the class, and callers have to use it as it stands.
    ui::registrar_pantalla<frm_listado_cunetas_x_pagar>(QStringLiteral("frm_listado_cunetas_x_pagar"));
    ui::registrar_pantalla<frm_documento_x_pagar_add>(QStringLiteral("frm_documento_x_pagar_add"));
    ui::registrar_pantalla<frm_doc_x_pagar>(QStringLiteral("frm_doc_x_pagar"));
    // Both pickers of pending documents answer through retorno with an id_documento, or "X" when
    // nothing was chosen. This one lists all rows in a single grid, while the next goes through
    // the creditor first.
    ui::registrar_pantalla<sel_docxpagar>(QStringLiteral("sel_docxpagar"));
    ui::registrar_pantalla<frm_seleccion_ctas_x_pagar>(QStringLiteral("frm_seleccion_ctas_x_pagar"));
    ui::registrar_pantalla<frm_pago_documento>(QStringLiteral("frm_pago_documento"));
    // A new screen needs its header among the includes and a line in this function, under a name
    // not already taken in the list.
    ui::registrar_pantalla<frm_listado_conceptos>(QStringLiteral("frm_listado_conceptos"));
}

}  // namespace vouchers
