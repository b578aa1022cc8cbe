/*
 * Ties each screen class of the books module to the text key under which the ui registry knows it.
 * Nothing is opened here: the single function makes one registration call per screen, with the
 * class as template argument and its name as the key. The two are written separately, so the
 * compiler does not check that they agree. Code that asks for one of these screens by key needs
 * this function to have run first, as the statement tests do in their setup.
 */
#include "books/pantallas.h"

#include "books/frm_actualizar_documento.h"
#include "books/frm_estados.h"
#include "books/frm_libro_periodo.h"
#include "books/frm_libros.h"
#include "books/frm_rpt_libro_caja_bancos.h"
#include "books/frm_registros.h"
#include "books/frm_versiones.h"
#include "ui/pantallas.h"

namespace books {

void registrar_pantallas() {
    // Renaming a class does not change its key, since the literal is independent of the type; both
    // must be edited together if they are to keep matching.
    ui::registrar_pantalla<frm_actualizar_documento>(QStringLiteral("frm_actualizar_documento"));
    ui::registrar_pantalla<frm_buscar_documentos>(QStringLiteral("frm_buscar_documentos"));
    ui::registrar_pantalla<frm_ctb_estado_per_gan>(QStringLiteral("frm_ctb_estado_per_gan"));
    ui::registrar_pantalla<frm_ctb_estado_per_gan_mensual>(QStringLiteral("frm_ctb_estado_per_gan_mensual"));
    ui::registrar_pantalla<frm_ctb_balance_general>(QStringLiteral("frm_ctb_balance_general"));
    ui::registrar_pantalla<frm_configbgen>(QStringLiteral("frm_configbgen"));
    ui::registrar_pantalla<sel_config_cuenta>(QStringLiteral("sel_config_cuenta"));
    ui::registrar_pantalla<frm_bgen_generar>(QStringLiteral("frm_bgen_generar"));
    // The spelling of the key follows the class name letter by letter, here and in
    // frn_genera_libro_diario below; a lookup has to use the same spelling.
    ui::registrar_pantalla<frm_cmabios_patrimonio>(QStringLiteral("frm_cmabios_patrimonio"));
    ui::registrar_pantalla<frm_flujo_efectivo>(QStringLiteral("frm_flujo_efectivo"));
    ui::registrar_pantalla<frm_resumen_asientos_x_periodo>(QStringLiteral("frm_resumen_asientos_x_periodo"));
    ui::registrar_pantalla<frm_genera_registro_compras>(QStringLiteral("frm_genera_registro_compras"));
    ui::registrar_pantalla<frm_genera_registro_ventas>(QStringLiteral("frm_genera_registro_ventas"));
    // Differs from frm_genera_registro_compras above by one letter, yet is a separate class with
    // its own key; the ventas pair is alike.
    ui::registrar_pantalla<frm_generar_registro_compras>(QStringLiteral("frm_generar_registro_compras"));
    ui::registrar_pantalla<frm_generar_registro_ventas>(QStringLiteral("frm_generar_registro_ventas"));
    ui::registrar_pantalla<frm_librodiario_txt>(QStringLiteral("frm_librodiario_txt"));
    ui::registrar_pantalla<frm_libro_regcompra>(QStringLiteral("frm_libro_regcompra"));
    ui::registrar_pantalla<frm_libro_regventa>(QStringLiteral("frm_libro_regventa"));
    ui::registrar_pantalla<frm_libro_cajabancos>(QStringLiteral("frm_libro_cajabancos"));
    ui::registrar_pantalla<frm_libro_diario_simplificado>(QStringLiteral("frm_libro_diario_simplificado"));
    ui::registrar_pantalla<frm_rpt_libro_caja_bancos>(QStringLiteral("frm_rpt_libro_caja_bancos"));
    ui::registrar_pantalla<frn_genera_libro_diario>(QStringLiteral("frn_genera_libro_diario"));
    ui::registrar_pantalla<frm_genera_libro_mayor>(QStringLiteral("frm_genera_libro_mayor"));
    ui::registrar_pantalla<frm_genera_libro_cajabancos>(QStringLiteral("frm_genera_libro_cajabancos"));
    ui::registrar_pantalla<frm_procesar_reg_comven>(QStringLiteral("frm_procesar_reg_comven"));
    ui::registrar_pantalla<frm_lista_reg_comven_generados>(QStringLiteral("frm_lista_reg_comven_generados"));
}

}  // namespace books
