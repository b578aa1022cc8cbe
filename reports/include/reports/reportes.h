#pragma once
// The report service (`Datos.Reportes`): each method fetches its rows from the data services,
// shapes them into a result set of a fixed name and prints it through the print protocol: the
// print dialog (frm_imprimir_reporte) names layout, printer, copies and preview, the report engine
// runs the layout, and the menu is rebuilt afterwards in production. No state between calls.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "plataforma/excel.h"
#include "plataforma/reportes.h"
#include "zentavo/cursor.h"
#include "zentavo/datos.h"
#include "zentavo/decimal.h"

namespace datos {

class Reportes : public aaadatosaaa {
public:
    // The fine concepts of the pending-payment board (rpt_conceptos_multa): id_concepto.
    std::optional<zv::Cursor> conceptos_multa() const;

    // The chart of accounts with one row per class (layout rpt_plctas, full page). False when the
    // chart could not be read (the gateway has said why); a closed dialog prints nothing.
    bool plan_cuentas() const;
    // qRptPlCtas from the chart's rows: the accounts and one row per class (kind "X", level 0),
    // by code as text; descripcion = one blank per code character beyond the first, the code,
    // " - ", the name; desc_tipo the kind's name.
    static zv::Cursor filas_plan_cuentas(const zv::Cursor& plan);

    // The member roll (rptPadronSocio). forma "A" surname first, else names first; orden "N" name,
    // "F" folio, "E" age, "P" stall code, else the server's order; aportaciones 0 prints every
    // contribution as 0.00. A failed fetch prints nothing.
    void padron_socios(const QString& forma, const QString& orden, int aportaciones) const;
    // The sign-in list of an assembly (rpt_asist_asamblea): tipo "H" entitled, "I" not entitled,
    // from lista_socios_asamblea_actual with the period and the assembly's feclimpago; the layout
    // reads the assembly as `oasm` with Desc_Tipo and Filtro.
    void imprimir_lista_asamblea(const QString& id_asamblea, const QString& tipo, const QString& id_periodo) const;
    // The signature list for a summons (RptListaCargo) under the title `pctitulo`.
    void imprimir_lista_cargo(const QString& titulo, bool socios, bool inquilinos) const;
    // The correspondence received between two dates, given in either order (Rpt_MPartes over
    // qRptDocRecep), headed by `pperiodo`. A failed fetch prints nothing.
    void documentos_recepcionados(const QDate& desde, const QDate& hasta) const;
    // "PERIODO MOSTRADO DESDE dd/mm/yyyy HASTA EL dd/mm/yyyy", the dates as given.
    static QString periodo_mostrado(const QDate& desde, const QDate& hasta);

    // The payment commitment of a fractioning: the schedule (compromiso_pago over
    // rpt_cronograma_fraccionamiento), then the items taken over (items_frac over
    // Caja.items_fraccionamiento), each after its own print dialog; closing the first does not
    // stop the second. A failed fetch stops it. No menu rebuild.
    void rpt_compromiso_fraccionamiento(const QString& id_refinac) const;

    // qRptPadron: the roll with its name column `nombres`, ordered, with or without contributions.
    static zv::Cursor filas_padron(const zv::Cursor& padron, const QString& forma, const QString& orden,
                                   int aportaciones);
    // qRptLista: num, id_socio, numdni, persona: members by id, then tenants by name, without blank
    // names or rows repeated in all four columns, numbered from 1.
    static zv::Cursor filas_lista_cargo(const zv::Cursor& personas, bool socios, bool inquilinos);
    // "ORDINARIA", "EXTRAORDINARIA", "CHARLA", "OTROS / VARIAS"; empty for any other kind.
    static QString desc_tipo_asamblea(const QString& tipo);

    // The metering outputs: the yearly control of readings of every stall and period of a year
    // (OutFile/Med*.xlsx from Plantillas/plMedAnio.xlsx), one stall's consumption history
    // (OutFile/Pdr*.xlsx from plConsumos.xlsx) and the reading sheet the meter readers carry
    // (rpt_lista_medidas over qRptLista; orden "P" holder, "B" stall, "S" holder's identifier;
    // false for an empty code, which fetches nothing). A failed fetch or a missing template
    // stops after its message; the spreadsheets end with "Excel Generado" / "Excel Creado".
    void generar_excel_medidas(const QString& anio) const;
    void consumo_x_puesto(const QString& id_puesto) const;
    bool lista_toma_medida(const QString& orden) const;
    // One stall's readings of the periods from `desde` to `hasta` (yyyymm, both included) into a
    // copy of Plant_Consumos.xlsx (OutFile/Hist*): the stall in B3, the range in B4 and E4, one
    // period per row from row 7 (id, name, then the electricity and the water previous and
    // current readings, consumption and amount). Ends with "Excel Generado".
    void generar_excel_consumos(const QString& id_puesto, const QString& desde, const QString& hasta) const;
    static bool escribir_consumos(excel::Libro& libro, const QString& id_puesto, const QString& desde,
                                  const QString& hasta, const zv::Cursor& lecturas);

    // Where the progress notes of the yearly control go (the notice service by default).
    using Nota = std::function<void(const QString&)>;
    // qResultado: one row per stall (in the list's order) and period of the year (in order), the
    // readings of kind "L" and "A" laid in by stall and period (a later one replaces an earlier;
    // other kinds and readings without a row change nothing). Columns: id_puesto, luz, agua,
    // cod_interno, titular, id_periodo, nomperiodo, then l/a fecmed, medant, medactual, calculo,
    // mcalculo, ocobro, mocobro, comprob, saldo.
    static zv::Cursor control_medidas(const zv::Cursor& puestos, const zv::Cursor& lecturas,
                                      const zv::Cursor& periodos, const Nota& nota = {});
    // Writes the year into row 4 column 2 and the control rows from row 8, columns 1 to 22 ("NO
    // APLICA" on light red for a service the stall does not take). False when a cell can't be written.
    static bool escribir_control_medidas(excel::Libro& libro, const QString& anio, const zv::Cursor& control,
                                         const Nota& nota = {});
    // qRptLista: the reading sheet's rows ordered by the code's column.
    static zv::Cursor filas_lista_toma_medida(const zv::Cursor& lista, const QString& orden);

    // ---- Cash-desk prints, each given the session's id_control (the count's id_arqueo for
    // reporte_arqueo). A failed fetch prints nothing; an empty one prints the layout over no rows.
    // The closing in detail (rptcierrecaja over qReporteDet, the header @qCierreCab): the session's
    // documents, then its discounts.
    void generar_cierre_caja(const QString& id_control) const;
    // The session's closing figures (rptcierre over qRptCierre, from rpt_cierre_caja by tipo
    // descending).
    void cierre_caja(const QString& id_control) const;
    // The closing summary (rptCierreNew over qRptTodos, totals @pningreso and @pnegreso).
    void imprimir_cierre(const QString& id_control) const;
    // The session's discount log (rptbitadscto over qRptBita, from rpt_bitacora_dsctos).
    void bitacora_dsctos(const QString& id_control) const;
    // The count sheet (RptArqueo over qRptArqueo).
    void reporte_arqueo(const QString& id_arqueo) const;
    // The closing summary line by line (rptcierredetanew over qRptTodos, totals @pningreso and
    // @pnegreso as imprimir_cierre gives them).
    void imprimir_cierre_detallado(const QString& id_control) const;
    // The documents issued between two dates (Rpt_Resumen_Doc_Emitidos over qRptDatos, headed by
    // @pperiodo), income before expense; no menu rebuild. False, after "No existe información a
    // mostrar", when there are none, and after a failed fetch.
    bool docemitidos_x_periodo_resumen(const QDate& desde, const QDate& hasta) const;
    // "MOSTRANDO DESDE: dd/mm/yyyy HASTA EL dd/mm/yyyy".
    static QString periodo_resumen(const QDate& desde, const QDate& hasta);
    // qRptDatos: the documents by tipo_documento descending, then id_documento.
    static zv::Cursor filas_resumen_documentos(const zv::Cursor& documentos);

    // qReporteDet: a section-1 row per document of `documentos` (cierre_caja_detalle), then a
    // section-2 row per discount of `descuentos` (cierre_caja_descuento), texts cut to their
    // columns, by section and then ccol4 descending.
    static zv::Cursor filas_cierre_caja(const zv::Cursor& documentos, const zv::Cursor& descuentos);
    // qRptTodos: one row per document of the session's lines (detalle_cierre), income first;
    // `ingresos` and `egresos` the totals of the income ("I") and outflow ("E") documents, each
    // document counted once.
    static zv::Cursor filas_cierre(const zv::Cursor& lineas, zv::Decimal* ingresos, zv::Decimal* egresos);
    // qRptTodos of the detailed summary: every line row, by tipo_doc descending and then
    // id_documento (lines in the server's order), the totals as filas_cierre gives them.
    static zv::Cursor filas_cierre_detallado(const zv::Cursor& lineas, zv::Decimal* ingresos, zv::Decimal* egresos);

    // ---- The older vouchers and the expense receipts. Each prints through the print dialog and
    // rebuilds the menu; a failed fetch prints nothing and returns false.
    // An older voucher (rpt_emision_documento_trib into qRptDocTrib): recibo_ingegr for formato
    // "RB", blfcventa for "BL". A voucher the server does not find, or of another formato, opens no
    // dialog: the user is told why, and it returns false.
    bool emision_documento_tributario(const QString& id_documento) const;
    // The layout of a voucher's formato; empty for one that is not printed.
    static QString diseno_documento_tributario(const QString& formato);
    // An older egress voucher with its lines (rec_egreso over qRptEgs from rpt_recibo_egreso).
    bool recibo_egreso_caja(const QString& id_documento) const;
    // An expense receipt (rpt_reciboegreso into qRptEgr): recegreso in the full-page format, or
    // with medio_formato the half-page rpt_egresomitad in format "M".
    bool genera_recibo_egreso(const QString& id_orden, bool medio_formato) const;
    // The dot-matrix start (reset, typeface 1, 10 cpi, near-letter quality) as one raw job to the
    // current printer. False when it could not be sent.
    bool inicia_impresora_matrcial() const;
    static QByteArray inicio_matricial();

    // ---- The lease contract and the loan schedule.
    // The lease text of a contract (rpt_contrato over qRptDatos, the signature as @pcfirma),
    // straight into the preview: no dialog, no menu rebuild. False after a failed fetch (nothing
    // shown) and, with a message, for a contract the server does not find.
    bool generar_contrato(const QString& id_contrato) const;
    // The three blocks of the lease text for the contract's row (gen_datos_contrato_alq), the
    // cooperative's parameters and the day it is signed on; the guarantee clause of a renewal
    // (the guarantee carried over and its increase) when asked. Empty for an empty row.
    static QStringList bloques_contrato(const zv::Cursor& contrato, const QDate& hoy, bool renovacion = false);
    // qRptDatos: one row per block in its memo column parparrafo.
    static zv::Cursor filas_contrato(const QStringList& bloques);
    // The lessee's name, a line break, "DNI:" and the number.
    static QString firma_contrato(const zv::Cursor& contrato);
    // The instalments of a loan or aid request (Rpt_Crono_Prestamo over qRptCrono from
    // aux_cronograma_prestamos), through the print dialog without the menu rebuild. False after a
    // failed fetch.
    bool cronograma_prestamos(const QString& id_solicitud) const;

    // A fund's movements line by line (plcjadetalle.xlsx) or document by document
    // (plcjacabecera.xlsx), prefix Pdr: the trimmed description in B2, the rows from row 6 with
    // the balance run again from 0.00; "Excel Generado" and the workbook shown.
    void movim_caja_detalle(const QString& id_fondo, const QString& descripcion) const;
    void movim_caja_cabecera(const QString& id_fondo, const QString& descripcion) const;
    // The rows as written: `columnas` (saldo among them) ordered by `orden`, the amounts to two
    // places and saldo the previous balance plus ingreso minus egreso, from 0.00.
    static zv::Cursor filas_movim_caja(const zv::Cursor& movimientos, const QStringList& columnas, const QString& orden);
    static bool escribir_movim_caja(excel::Libro& libro, const QString& descripcion, const zv::Cursor& filas);

    // The collection order (Rpt_oCobro over qRptOrden from ctrcobro_rpt_orden, full page).
    // False after a failed fetch (nothing printed).
    bool generar_orden(const QString& id_orden) const;
    // The order as the older monthly run prints it (rpt_recibo over qRptRecibo from
    // ope_datos_recibo, full page); generar_recibo_caja is the same print.
    bool genera_recibo_caja_impresion(const QString& id_orden) const;
    bool generar_recibo_caja(const QString& id_orden) const { return genera_recibo_caja_impresion(id_orden); }
    // A person's pending debts (RptDeudaPersona over qRptDeuda from deudas_x_persona) by stall,
    // concept text and period; the menu is not rebuilt afterwards.
    bool deuda_persona(const QString& id_persona) const;
    static zv::Cursor filas_deuda_persona(const zv::Cursor& deudas);
    // "E" when the issued document's type is electronic (factelect 1 of
    // rpt_tipo_documento_emitido), "L" otherwise, also for a document the server does not know.
    QString tipo_documento_emitido(const QString& id_documento) const;
    // An issued document: an electronic one as its printed representation, any other with
    // RptDocEmitido (qDocEmitido from rpt_docemitido) in the half-page format.
    bool genera_docemitido(const QString& id_documento) const;
    // The printed representation of an electronic document (rptcomprobante over qDocumento from
    // rpt_docfe, full page), without the menu rebuild.
    bool representacion_grafica_comprobante(const QString& id_documento) const;

    // The journal reports of a period range (yyyymm). asientos_x_periodo: the trial balance by
    // account level (OutFile/Pdr*.xlsx from AsPlCta.xlsx), with filtro only the titles from
    // cuenta_desde to cuenta_hasta; asientos_detallado_por_periodo: every journal line
    // (plDetAsientos.xlsx); asientos_documentos_periodo: the lines grouped by document
    // (rpt_doccontabilizados over qDatos, the period names as lcnomdesde and lcnomhasta). A failed
    // fetch or a missing template stops after its message.
    void asientos_x_periodo(const QString& desde, const QString& hasta, bool filtro, const QString& cuenta_desde,
                            const QString& cuenta_hasta) const;
    void asientos_detallado_por_periodo(const QString& desde, const QString& hasta) const;
    void asientos_documentos_periodo(const QString& desde, const QString& hasta) const;

    // 1 to 7 for codes of 2, 3, 4, 5, 6, 8 and 10 characters; 0 for any other length.
    static int nivel_cuenta(const QString& codigo);
    // qResultado: one row per chart account in chart order (id_cuenta, descripcion, debe, haber,
    // tipo, id_padre, nivel), each account's postings added once to every sub-account above it
    // and, from the topmost sub-account, to its title.
    static zv::Cursor balance_por_niveles(const zv::Cursor& plan, const zv::Cursor& lineas);
    // The heading in row 4, the "DEBE"/"HABER" pairs in row 6 (deepest level first), then one row
    // per account from row 7. False when a cell can't be written.
    static bool escribir_balance(excel::Libro& libro, const QString& encabezado, const zv::Cursor& balance,
                                 bool filtro, const QString& desde_titulo, const QString& hasta_titulo);
    // The period names in B3 and B4, one row per line from row 7, columns 1 to 12.
    static bool escribir_detalle_asientos(excel::Libro& libro, const QString& nombre_desde,
                                          const QString& nombre_hasta, const zv::Cursor& lineas);
    // qDatos: the lines by document issue date, document, line date and account.
    static zv::Cursor filas_asientos_documentos(const zv::Cursor& lineas);

    // Accounting prints and exports that no screen calls. amarres_concepto_ctactable: the ledger
    // links of each concept (rpt_concepto_ctactable over qRptAmarres). libro_mayor_x_periodo: the
    // period's lines on the accounts from cuenta_desde to cuenta_hasta (Libro_Mayor over
    // qResultado, by account and then date; `pperiodo` the period's name, blank without a row).
    // configuracion_conceptos: every concept with the accounts of its fixed slots into a copy of
    // PlConfConceptos.xlsx (OutFile/Pdr*) from row 7, columns 1 to 21; ends with "Archivo de Excel
    // Generado". None rebuilds the menu. False after a failed fetch (nothing printed or written).
    bool amarres_concepto_ctactable() const;
    bool libro_mayor_x_periodo(const QString& periodo, const QString& cuenta_desde, const QString& cuenta_hasta) const;
    bool configuracion_conceptos() const;
    static zv::Cursor filas_libro_mayor(const zv::Cursor& lineas);
    static bool escribir_configuracion_conceptos(excel::Libro& libro, const zv::Cursor& conceptos);

    // An order with its totals (Recibo_General over qRptRecibo from datos_recibo_total) and the
    // income receipt of one payment (rpt_ingreso_caja over qRptIngCaja from cja_recibo_ingreso, by
    // its CJA09 id). False after a failed fetch (nothing printed).
    bool generar_recibo(const QString& id_orden) const;
    bool ingreso_en_caja(const QString& id_cabmov) const;

    // The concept catalogue's prints. catalogo_conceptos (RptCatConceptos over qRptCatConceptos)
    // and config_ctb_conceptos_documento (rptconfigctbconceptos over qRptCnf, the rules by
    // document type) rebuild the menu afterwards; listado_conceptos (rptconcpctb over qRptLista)
    // and config_ctble_conceptos (rptConfConcep over qRptConfig) do not. False after a failed
    // fetch (nothing printed).
    bool catalogo_conceptos() const;
    bool config_ctb_conceptos_documento() const;
    bool config_ctble_conceptos() const;
    bool listado_conceptos() const;
    // qRptLista: a "C" row per concept (id_linea its id and ten zeros) and a "D" row per posting
    // rule (id_linea the rule's concept and id; a single blank for an account without a name), by
    // id_linea, so each concept is followed by its rules in id order.
    static zv::Cursor filas_listado_conceptos(const zv::Cursor& conceptos, const zv::Cursor& reglas);

    // ---- Income of one concept by stall over a range of periods (yyyymm, both included), into a
    // copy of rpt_concep_periodo.xlsx under TmpFiles/ (no prefix): one EMITIDO/SALDO/PAGADO group
    // per period from D8, then TOTALES; one stall per row from row 10. A failed read or a missing
    // template stops after its message.
    void excel_consilidado_ingresos_persona_periodo(const QString& concepto, const QString& desde,
                                                    const QString& hasta) const;
    // The periods of the table (id_periodo, nomperiodo) whose number lies in the range, ascending.
    static zv::Cursor periodos_del_rango(const zv::Cursor& periodos, const QString& desde, const QString& hasta);
    // qResultado: Id_Puesto, Desc_Puesto, then E, S and P + period for each period of `rango`,
    // Emi_Total, Sal_Total, Pag_Total; one row per stall with lines of the concept in the range, by
    // stall id. A line of a period of the range that the table lacks lists its stall but adds to
    // nothing.
    static zv::Cursor consolidado_ingresos(const zv::Cursor& lineas, const zv::Cursor& rango, const QString& concepto,
                                           const QString& desde, const QString& hasta);
    // The headings of rows 8 and 9 (merged, centred, white on blue), the stalls from row 10, the
    // concept in D4 and the period names in D5 and J5. False when a cell can't be written.
    static bool escribir_consolidado(excel::Libro& libro, const QString& concepto, const QString& nombre_desde,
                                     const QString& nombre_hasta, const zv::Cursor& rango, const zv::Cursor& resultado);

    // ---- Debts and member accounts, each in format "C" with the menu rebuilt afterwards; false
    // after a failed fetch (nothing printed).
    // The orders issued to each person between two dates (rptcuentaspersona over qRptCuentas).
    bool cuentas_x_persona(const QDate& desde, const QDate& hasta) const;
    // qRptCuentas by id_persona, then id_periodo.
    static zv::Cursor filas_cuentas_x_persona(const zv::Cursor& ordenes);
    // One person's orders still owing, on the same layout (rpt_deuda_x_persona).
    bool deuda_x_persona(const QString& id_persona) const;
    // Each person's accumulated debt (rptdeudaacum over qRptDeudas).
    bool deudas_acumuladas() const;
    // qRptDeudas: one row per id_persona, persona, tipo with monto summed; tipo descending, then persona.
    static zv::Cursor filas_deudas_acumuladas(const zv::Cursor& lineas);
    // Each person's debt by concept (RptDeudaxConcepto over qRptDeudaConcep).
    bool deudas_acumuladas_x_concepto() const;
    // qRptDeudaConcep: agrupador (person id followed by concept id), id_persona, persona,
    // id_concepto, desc_concepto and monto summed per agrupador, by persona.
    static zv::Cursor filas_deudas_x_concepto(const zv::Cursor& lineas);
    // The liquidations whose refund is still owed (Rpt_DeudasLiquida over RptLista).
    bool lista_deudas_liquida() const;
    // Every member's current-account balance, what is to be returned (rptListaDev over qRptListado).
    bool imprimir_listado_x_devolver() const;
    // One member's deposits and withdrawals (rpthistaprota over qRptHist) with the balance `psaldo`.
    bool imprimir_historial_aporta(const QString& id_socio) const;
    // The balance of current-account movements: "A" adds monto, "R" subtracts it, any other kind
    // is ignored.
    static zv::Decimal saldo_ctacte(const zv::Cursor& movimientos);

    // ---- Registers and lists (format "C", menu rebuilt; false after a failed fetch).
    // Members and tenants with their active stalls (rptsociopuesto over qRptPtoSoc).
    bool reporte_puestos_x_socio() const;
    // The contracts in force (RptListaContratos over qRptContratos) and every person's contracts
    // (RptHistContratos over qRptContPersona).
    bool lista_contratos_activos() const;
    bool lista_contratos_x_personas() const;
    // The stall register into OutFile/Pdr*.xlsx from Plantillas/PlPuestos.xlsx, shown, then
    // "Reporte en Excel Generado". False after a failed fetch, a missing template or a failed write.
    bool padron_puestos() const;
    // One stall per row from row 6, columns 1 to 16, in the register's order (by codinterno).
    static bool escribir_padron_puestos(excel::Libro& libro, const zv::Cursor& puestos);
    // Staff attendance between two dates, given in either order (rptasistencia over qRptAsist).
    bool generar_registro_asistencia(const QDate& desde, const QDate& hasta) const;
    // qRptAsist: by fecha, then apenom; nomdia, and the minutes minent, minsal (hh*60+mm of a
    // recorded time, else 0), mintarda = minent - 480, minextras = minsal - 1020 (minsal - 780 on
    // Saturday), negatives kept; tarda_reg and extras_reg hold the same minutes only beside a
    // recorded time (null otherwise), which is what the layout shows and adds up.
    static zv::Cursor filas_registro_asistencia(const zv::Cursor& asistencia);

    // ---- Parking prints (format "C"; false after a failed fetch).
    // The vehicles of an older sheet by type, payment form and plate (RptPlantVeh over qDatos).
    bool vehiculos_plantilla(const QString& numplantilla) const;
    static zv::Cursor filas_vehiculos_plantilla(const zv::Cursor& vehiculos);
    // A plate's entries in a range (RptIngCochera over qRptIngreso) under `pperiodo`.
    bool ingresos_cochera_placa_periodo(const QString& placa, const QDate& desde, const QDate& hasta) const;
    // "DESDE EL: dd/mm/yyyy AL dd/mm/yyyy".
    static QString periodo_desde_al(const QDate& desde, const QDate& hasta);
    // A day sheet of the live model (RptPlantilla over qRpts), without the menu rebuild.
    bool rpt_plantilla_vehiculos(const QString& id_plantilla) const;

private:
    // rptCierreNew (one row per document) or rptcierredetanew (every line) of a session.
    void imprimir_resumen_cierre(const QString& id_control, bool detallado) const;
    // Steps 2 to 7 of the print protocol over `datos`, with the named values the layout reads;
    // `reconstruir` false leaves out the menu rebuild.
    void imprimir(const QString& reporte, const QString& formato, const zv::Cursor& datos,
                  const reportes::Globales& g = {}, bool reconstruir_menu = true) const;
};

}  // namespace datos
