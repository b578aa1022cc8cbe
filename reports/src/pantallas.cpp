/*
 * Binds text names to this library's report screens and print methods, so that other code can open
 * or run them by name without including their headers. Screens are bound by type. Programs are
 * bound as lambdas that read an argument list by position, turn the entries into text, dates or
 * flags with the small helpers, and call a method on a temporary datos::Reportes or, for one name,
 * the report dispatcher. The lambdas capture nothing, so no state passes through them from one run
 * to the next. They also return nothing, so a bool from a print method stops here.
 */
#include "reports/pantallas.h"

#include "pantallas_historial.h"
#include "reports/frm_detallado_x_periodo.h"
#include "reports/frm_gerencia_servicios.h"
#include "reports/frm_deudas.h"
#include "reports/frm_imprimir_docrecep.h"
#include "reports/frm_lista_doc_emitidos.h"
#include "reports/frm_reporte_emitidos.h"
#include "reports/frm_reporte_ingresos_x_conceptos.h"
#include "reports/frm_repasistencia.h"
#include "reports/frm_resumen_documento.h"
#include "reports/frm_rpt_cuentas_persona.h"
#include "reports/frm_rpt_socio_puesto.h"
#include "reports/frm_rptresumenpersona.h"
#include "reports/prgreportes.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"

namespace reports {

namespace {

// An argument not given is false (a null value), as the screens' own arguments.
zv::Valor arg(const ui::Argumentos& a, std::size_t i) { return i < a.size() ? a[i] : zv::Valor(); }
// The text goes on untrimmed. Some print methods trim it themselves, as cierre_caja does with its
// id, while others, such as imprimir_cierre, pass it on exactly as the caller gave it.
QString txt(const ui::Argumentos& a, std::size_t i) { return arg(a, i).texto(); }
QDate fecha(const ui::Argumentos& a, std::size_t i) { return arg(a, i).fecha(); }
// Reads a flag that may arrive as a number or as text. A number is true when its whole value is
// not zero, so 1 and 2 both count. Text is true only when it is exactly "1"; " 1" or "true" gives
// false.
bool si(const ui::Argumentos& a, std::size_t i) {
    const zv::Valor v = arg(a, i);
    return v.es_numero() ? v.entero() != 0 : v.texto() == QLatin1String("1");
}

}  // namespace

// The text given to each registration is the key that callers use, and the compiler cannot check
// it against them. Renaming a class or method leaves callers working as long as the text stays;
// changing the text breaks whoever still uses the old one.
void registrar_pantallas() {
    // This call is what brings in the names bound in pantallas_historial.cpp; without it that
    // group would be left out of this registration.
    registrar_pantallas_historial();
    ui::registrar_pantalla<frm_rptresumenpersona>(QStringLiteral("frm_rptresumenpersona"));
    ui::registrar_pantalla<frm_imprimir_docrecep>(QStringLiteral("frm_imprimir_docrecep"));
    ui::registrar_pantalla<frm_reporte_ingresos_x_conceptos>(QStringLiteral("frm_reporte_ingresos_x_conceptos"));
    ui::registrar_pantalla<frm_gerencia_servicios>(QStringLiteral("frm_gerencia_servicios"));
    ui::registrar_pantalla<frm_lista_doc_emitidos>(QStringLiteral("frm_lista_doc_emitidos"));
    ui::registrar_pantalla<frm_reporte_emitidos>(QStringLiteral("frm_reporte_emitidos"));
    // Opened by the issued-documents list of the payment desk.
    ui::registrar_pantalla<frm_detallado_x_periodo>(QStringLiteral("frm_detallado_x_periodo"));
    ui::registrar_pantalla<cdr_pendiente_pago>(QStringLiteral("cdr_pendiente_pago"));
    ui::registrar_pantalla<cdr_socio_periodo>(QStringLiteral("cdr_socio_periodo"));
    ui::registrar_pantalla<frm_hist_deudas>(QStringLiteral("frm_hist_deudas"));
    ui::registrar_pantalla<frm_analitico_deudas>(QStringLiteral("frm_analitico_deudas"));
    ui::registrar_pantalla<frm_rptdeudas_al_periodo>(QStringLiteral("frm_rptdeudas_al_periodo"));
    ui::registrar_pantalla<frm_deudas_conceptos>(QStringLiteral("frm_deudas_conceptos"));
    ui::registrar_pantalla<frm_rptdeudas>(QStringLiteral("frm_rptdeudas"));
    // The argument list is ignored, and the bool that tells whether the plan could be read is
    // dropped.
    ui::registrar_programa(QStringLiteral("plan_cuentas"), [](const ui::Argumentos&) { datos::Reportes().plan_cuentas(); });
    // The builders members' screens run by name (members does not link this library).
    ui::registrar_programa(QStringLiteral("padron_socios"), [](const ui::Argumentos& a) {
        // Position 0 is the name form, 1 the sort key and 2 the contributions flag, which the
        // method takes as an int. With only {"A", "N"} given, the flag becomes 0 and filas_padron
        // writes zero into the contribution totals.
        datos::Reportes().padron_socios(txt(a, 0), txt(a, 1), si(a, 2) ? 1 : 0);
    });
    ui::registrar_programa(QStringLiteral("imprimir_lista_asamblea"), [](const ui::Argumentos& a) {
        // The order is assembly id, member filter, period id. The filter is compared with "H" and
        // "I" exactly, so a lowercase letter or a missing argument leaves the filter heading
        // empty.
        datos::Reportes().imprimir_lista_asamblea(txt(a, 0), txt(a, 1), txt(a, 2));
    });
    // The fractioning list's commitment print (billing does not link this library).
    ui::registrar_programa(QStringLiteral("rpt_compromiso_fraccionamiento"), [](const ui::Argumentos& a) {
        // One run makes two prints, the schedule and then the items, and each one asks the user
        // separately.
        datos::Reportes().rpt_compromiso_fraccionamiento(txt(a, 0));
    });
    ui::registrar_programa(QStringLiteral("imprimir_lista_cargo"), [](const ui::Argumentos& a) {
        // Position 0 is the title, 1 asks for the members and 2 for the tenants. Both flags are
        // false when missing, so a call with the title alone goes on to print a list without rows.
        datos::Reportes().imprimir_lista_cargo(txt(a, 0), si(a, 1), si(a, 2));
    });
    // The metering outputs, run by the metering screens.
    ui::registrar_programa(QStringLiteral("generar_excel_medidas"),
                           [](const ui::Argumentos& a) { datos::Reportes().generar_excel_medidas(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("consumo_x_puesto"),
                           [](const ui::Argumentos& a) { datos::Reportes().consumo_x_puesto(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("lista_toma_medida"),
                           [](const ui::Argumentos& a) { datos::Reportes().lista_toma_medida(txt(a, 0)); });

    // The cash desk's prints, given the session's id (the count's for reporte_arqueo).
    ui::registrar_programa(QStringLiteral("generar_cierre_caja"),
                           [](const ui::Argumentos& a) { datos::Reportes().generar_cierre_caja(txt(a, 0)); });
    // Both positions are read as text. If the second is not given, the method still runs and
    // receives whatever text a null value yields, so no argument count is checked here.
    ui::registrar_programa(QStringLiteral("movim_caja_detalle"),
                           [](const ui::Argumentos& a) { datos::Reportes().movim_caja_detalle(txt(a, 0), txt(a, 1)); });
    ui::registrar_programa(QStringLiteral("movim_caja_cabecera"),
                           [](const ui::Argumentos& a) { datos::Reportes().movim_caja_cabecera(txt(a, 0), txt(a, 1)); });
    ui::registrar_programa(QStringLiteral("cierre_caja"), [](const ui::Argumentos& a) { datos::Reportes().cierre_caja(txt(a, 0)); });
    // Shares its whole path with imprimir_cierre_detallado further down. The two names differ only
    // in the flag handed to imprimir_resumen_cierre, so a change there reaches both.
    ui::registrar_programa(QStringLiteral("imprimir_cierre"),
                           [](const ui::Argumentos& a) { datos::Reportes().imprimir_cierre(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("bitacora_dsctos"),
                           [](const ui::Argumentos& a) { datos::Reportes().bitacora_dsctos(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("reporte_arqueo"),
                           [](const ui::Argumentos& a) { datos::Reportes().reporte_arqueo(txt(a, 0)); });

    // The collection screens' prints (billing does not link this library).
    ui::registrar_programa(QStringLiteral("generar_orden"), [](const ui::Argumentos& a) { datos::Reportes().generar_orden(txt(a, 0)); });
    // This name, generar_recibo_caja and generar_recibo run three separate methods. The spellings
    // are close, so check the exact text before changing a caller.
    ui::registrar_programa(QStringLiteral("genera_recibo_caja_impresion"),
                           [](const ui::Argumentos& a) { datos::Reportes().genera_recibo_caja_impresion(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("generar_recibo_caja"),
                           [](const ui::Argumentos& a) { datos::Reportes().generar_recibo_caja(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("generar_recibo"), [](const ui::Argumentos& a) { datos::Reportes().generar_recibo(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("ingreso_en_caja"), [](const ui::Argumentos& a) { datos::Reportes().ingreso_en_caja(txt(a, 0)); });
    // Not the same program as deuda_x_persona, which is registered further down and runs a
    // different method with the same kind of argument.
    ui::registrar_programa(QStringLiteral("deuda_persona"), [](const ui::Argumentos& a) { datos::Reportes().deuda_persona(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("genera_docemitido"),
                           [](const ui::Argumentos& a) { datos::Reportes().genera_docemitido(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("representacion_grafica_comprobante"), [](const ui::Argumentos& a) {
        datos::Reportes().representacion_grafica_comprobante(txt(a, 0));
    });
    // The older vouchers and the expense receipts, run by the payment desk's, contracts' and
    // loans' screens; genera_recibo_egreso takes the order and the half-page flag.
    ui::registrar_programa(QStringLiteral("emision_documento_tributario"),
                           [](const ui::Argumentos& a) { datos::Reportes().emision_documento_tributario(txt(a, 0)); });
    // Takes the id alone, unlike genera_recibo_egreso below, which also reads a flag from position
    // 1.
    ui::registrar_programa(QStringLiteral("recibo_egreso_caja"),
                           [](const ui::Argumentos& a) { datos::Reportes().recibo_egreso_caja(txt(a, 0)); });
    // If the second argument is missing, the flag reads as false, so a caller that wants it set
    // has to pass 1 or "1".
    ui::registrar_programa(QStringLiteral("genera_recibo_egreso"),
                           [](const ui::Argumentos& a) { datos::Reportes().genera_recibo_egreso(txt(a, 0), si(a, 1)); });
    // Callers must use this spelling of the name as it stands, because the key is matched as text
    // and not against the method.
    ui::registrar_programa(QStringLiteral("inicia_impresora_matrcial"),
                           [](const ui::Argumentos&) { datos::Reportes().inicia_impresora_matrcial(); });
    ui::registrar_programa(QStringLiteral("imprimir_cierre_detallado"),
                           [](const ui::Argumentos& a) { datos::Reportes().imprimir_cierre_detallado(txt(a, 0)); });
    // The summary of issued documents, given the two dates.
    ui::registrar_programa(QStringLiteral("docemitidos_x_periodo_resumen"), [](const ui::Argumentos& a) {
        // The start date comes first and the end date second; nothing here swaps them if they
        // arrive reversed. The method itself tells the user when the range has no documents, so
        // dropping its bool does not hide that case.
        datos::Reportes().docemitidos_x_periodo_resumen(arg(a, 0).fecha(), arg(a, 1).fecha());
    });
    ui::registrar_programa(QStringLiteral("generar_contrato"),
                           [](const ui::Argumentos& a) { datos::Reportes().generar_contrato(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("cronograma_prestamos"),
                           [](const ui::Argumentos& a) { datos::Reportes().cronograma_prestamos(txt(a, 0)); });
    // The concept catalogue's prints, run by billing's concept screens.
    ui::registrar_programa(QStringLiteral("catalogo_conceptos"), [](const ui::Argumentos&) { datos::Reportes().catalogo_conceptos(); });
    // This name and config_ctble_conceptos are two programs with separate methods. Neither reads
    // its arguments, so whatever a caller passes has no effect.
    ui::registrar_programa(QStringLiteral("config_ctb_conceptos_documento"),
                           [](const ui::Argumentos&) { datos::Reportes().config_ctb_conceptos_documento(); });
    ui::registrar_programa(QStringLiteral("config_ctble_conceptos"),
                           [](const ui::Argumentos&) { datos::Reportes().config_ctble_conceptos(); });
    ui::registrar_programa(QStringLiteral("listado_conceptos"), [](const ui::Argumentos&) { datos::Reportes().listado_conceptos(); });
    // The journal reports, run by the accounting report screens.
    ui::registrar_programa(QStringLiteral("asientos_x_periodo"), [](const ui::Argumentos& a) {
        // The flag sits in the middle, at position 2, with text on both sides. Inserting or
        // removing an argument would shift the later ones without any compile error, since every
        // position is read from the same list.
        datos::Reportes().asientos_x_periodo(txt(a, 0), txt(a, 1), si(a, 2), txt(a, 3), txt(a, 4));
    });
    ui::registrar_programa(QStringLiteral("asientos_detallado_por_periodo"), [](const ui::Argumentos& a) {
        datos::Reportes().asientos_detallado_por_periodo(txt(a, 0), txt(a, 1));
    });
    // Takes the same two text positions as asientos_detallado_por_periodo, so the two can be
    // called with the same list; only the name chooses the report.
    ui::registrar_programa(QStringLiteral("asientos_documentos_periodo"), [](const ui::Argumentos& a) {
        datos::Reportes().asientos_documentos_periodo(txt(a, 0), txt(a, 1));
    });
    // The report dispatcher and the small print screens of the menu.
    ui::registrar_programa(QStringLiteral("prgreportes"), [](const ui::Argumentos& a) { prgreportes(txt(a, 0)); });
    ui::registrar_pantalla<frm_repasistencia>(QStringLiteral("frm_repasistencia"));
    ui::registrar_pantalla<frm_resumen_documento>(QStringLiteral("frm_resumen_documento"));
    ui::registrar_pantalla<frm_rpt_socio_puesto>(QStringLiteral("frm_rpt_socio_puesto"));
    ui::registrar_pantalla<frm_rpt_cuentas_persona>(QStringLiteral("frm_rpt_cuentas_persona"));
    // The member-account prints the liquidation and current-account screens run by name.
    ui::registrar_programa(QStringLiteral("lista_deudas_liquida"), [](const ui::Argumentos&) { datos::Reportes().lista_deudas_liquida(); });
    // Reads no arguments, while imprimir_historial_aporta next to it needs one text.
    ui::registrar_programa(QStringLiteral("imprimir_listado_x_devolver"),
                           [](const ui::Argumentos&) { datos::Reportes().imprimir_listado_x_devolver(); });
    ui::registrar_programa(QStringLiteral("imprimir_historial_aporta"),
                           [](const ui::Argumentos& a) { datos::Reportes().imprimir_historial_aporta(txt(a, 0)); });
    ui::registrar_programa(QStringLiteral("deuda_x_persona"), [](const ui::Argumentos& a) { datos::Reportes().deuda_x_persona(txt(a, 0)); });
    // The parking prints, run by the parking screens.
    ui::registrar_programa(QStringLiteral("vehiculos_plantilla"),
                           [](const ui::Argumentos& a) { datos::Reportes().vehiculos_plantilla(txt(a, 0)); });
    // The first position is text and the two dates follow it. The dates go through fecha, so a
    // caller should pass date values rather than text it has formatted itself.
    ui::registrar_programa(QStringLiteral("ingresos_cochera_placa_periodo"), [](const ui::Argumentos& a) {
        datos::Reportes().ingresos_cochera_placa_periodo(txt(a, 0), fecha(a, 1), fecha(a, 2));
    });
    // The words of this name are those of vehiculos_plantilla in another order, with a prefix.
    // They are two programs that run two different methods.
    ui::registrar_programa(QStringLiteral("rpt_plantilla_vehiculos"),
                           [](const ui::Argumentos& a) { datos::Reportes().rpt_plantilla_vehiculos(txt(a, 0)); });
}

}  // namespace reports
