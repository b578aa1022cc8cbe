// The cash-desk prints of the report service: the closing in detail and in summary, the
// session's discount log, the count sheet and the summary of the documents issued in a range.
#include "billing/caja.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace datos {

namespace {

// A text cut to its column's width.
zv::Valor corto(const zv::Valor& v, int ancho) { return zv::Valor(v.texto().trimmed().left(ancho)); }

// A row of a cursor as a record, for a layout's header values (@qCierreCab.desc_fondo).
zv::Registro como_registro(const zv::Cursor& c, int fila) {
    // A row past the end still gives a record with every column, each holding a null value, so a
    // layout finds its fields even when the header cursor is empty.
    zv::Registro r(c.nombre());
    for (int i = 0; i < c.num_columnas(); ++i) r.set(c.columna(i).nombre, fila < c.num_filas() ? c.valor(fila, i) : zv::Valor());
    return r;
}

}  // namespace

// Merges documents and discounts into one set with common columns, so that a single layout can
// print both sections.
zv::Cursor Reportes::filas_cierre_caja(const zv::Cursor& documentos, const zv::Cursor& descuentos) {
    zv::Cursor r(QStringLiteral("qReporteDet"), {{QStringLiteral("ntiporeg"), zv::TipoColumna::Numero, 1},
                                                 {QStringLiteral("cseccion"), zv::TipoColumna::Texto, 40},
                                                 {QStringLiteral("ccol1"), zv::TipoColumna::Texto, 30},
                                                 {QStringLiteral("ccol2"), zv::TipoColumna::Texto, 100},
                                                 {QStringLiteral("ccol3"), zv::TipoColumna::Texto, 100},
                                                 {QStringLiteral("ccol4"), zv::TipoColumna::Texto, 20},
                                                 {QStringLiteral("nmonto"), zv::TipoColumna::Numero, 12, 2}});
    // The five names in cols fill ccol1, ccol2, ccol3, ccol4 and nmonto by position. The lambda
    // indexes all five without checking, so a shorter list would read past the end.
    const auto agregar = [&r](int seccion, const QString& titulo, const zv::Cursor& c, std::initializer_list<const char*> cols) {
        const std::vector<const char*> n(cols);
        for (int i = 0; i < c.num_filas(); ++i) {
            // The cut lengths repeat the widths declared above (30, 100, 100 and 20), and the
            // amount is rounded to the two decimals of nmonto. Change a width in both places.
            r.agregar_fila({zv::Valor(seccion), zv::Valor(titulo), corto(c.valor(i, QString::fromLatin1(n[0])), 30),
                            corto(c.valor(i, QString::fromLatin1(n[1])), 100), corto(c.valor(i, QString::fromLatin1(n[2])), 100),
                            corto(c.valor(i, QString::fromLatin1(n[3])), 20),
                            zv::Valor(c.valor(i, QString::fromLatin1(n[4])).numero().redondear(2))});
        }
    };
    agregar(1, QStringLiteral("DOCUMENTOS EMITIDOS (INGRESOS Y EGRESOS)"), documentos,
            {"sernum", "tipo_doctributario", "razsocial", "operacion", "total_doc"});
    agregar(2, QStringLiteral("BITÁCORA DE DESCUENTOS Y EXCEPCIONES"), descuentos,
            {"documento", "desc_concepto", "justifica", "generado_x", "monto_descuento"});
    // The section number leads, so the two sections never mix. Within a section the key is ccol4,
    // which holds operacion for documents and generado_x for discounts.
    r.ordenar({{QStringLiteral("ntiporeg")}, {QStringLiteral("ccol4"), true}});
    return r;
}

// All three reads must succeed before the user is asked anything, so a failed one never leads to a
// partial closing report.
void Reportes::generar_cierre_caja(const QString& id_control) const {
    const Caja caja;
    auto cab = caja.cierre_caja_cabecera(id_control);
    if (!cab) return;
    auto det = caja.cierre_caja_detalle(id_control);
    if (!det) return;
    auto dsc = caja.cierre_caja_descuento(id_control);
    if (!dsc) return;
    // The names must be set before como_registro runs, because the record takes its name from the
    // cursor.
    cab->set_nombre(QStringLiteral("qCierreCab"));
    det->set_nombre(QStringLiteral("qCierreDet"));
    dsc->set_nombre(QStringLiteral("qCierreDsc"));
    reportes::Globales g;
    // Only the first header row is used; the detail and discount rows travel merged in the cursor.
    g.set(QStringLiteral("qCierreCab"), como_registro(*cab, 0));
    imprimir(QStringLiteral("rptcierrecaja"), QStringLiteral("C"), filas_cierre_caja(*det, *dsc), g);
}

zv::Cursor Reportes::filas_cierre(const zv::Cursor& lineas, zv::Decimal* ingresos, zv::Decimal* egresos) {
    // The listed columns describe the document and its session, so the lines of one document
    // collapse into one row. For example, an "I" document of 100.00 with three lines and an "E"
    // one of 30.00 give 100.00 and 30.00. If lines of one document differed in any listed column,
    // they would stay apart and its total would be added more than once.
    zv::Cursor r = lineas.distintos(
        {QStringLiteral("id_documento"), QStringLiteral("tipo_doc"), QStringLiteral("documento"), QStringLiteral("serie"),
         QStringLiteral("correlativo"), QStringLiteral("razsocial"), QStringLiteral("total_afecto"),
         QStringLiteral("total_inafecto"), QStringLiteral("total_exonerado"), QStringLiteral("total_impuesto"),
         QStringLiteral("total_documento"), QStringLiteral("desc_fondo"), QStringLiteral("user_respons_fondo"),
         QStringLiteral("nomape_respons_fondo"), QStringLiteral("user_respons_control"),
         QStringLiteral("nomape_respons_control"), QStringLiteral("fecha_apertura"), QStringLiteral("hora_apertura"),
         QStringLiteral("fecha_cierre"), QStringLiteral("hora_cierre"), QStringLiteral("monto_apertura"),
         QStringLiteral("monto_cierre"), QStringLiteral("id_control")});
    r.set_nombre(QStringLiteral("qRptTodos"));
    r.ordenar({{QStringLiteral("tipo_doc"), true}});
    zv::Decimal i = 0, e = 0;
    for (int f = 0; f < r.num_filas(); ++f) {
        const QString tipo = r.valor(f, QStringLiteral("tipo_doc")).texto().trimmed();
        const zv::Decimal total = r.valor(f, QStringLiteral("total_documento")).numero();
        // Types other than "I" and "E" remain in the rows but enter neither total.
        if (tipo == QLatin1String("I")) i += total;
        if (tipo == QLatin1String("E")) e += total;
    }
    // Either pointer may be null when the caller does not need that total. Rounding is applied
    // once to the finished sum, so no rounding error builds up from row to row.
    if (ingresos) *ingresos = i.redondear(2);
    if (egresos) *egresos = e.redondear(2);
    return r;
}

void Reportes::imprimir_cierre(const QString& id_control) const { imprimir_resumen_cierre(id_control, false); }

void Reportes::imprimir_cierre_detallado(const QString& id_control) const { imprimir_resumen_cierre(id_control, true); }

// Both closing prints come through here: the flag chooses the row set and the layout, while the
// two totals are worked out the same way for both.
void Reportes::imprimir_resumen_cierre(const QString& id_control, bool detallado) const {
    const auto lineas = Caja().detalle_cierre(id_control);
    if (!lineas) return;
    zv::Decimal ingresos, egresos;
    // This call also fills ingresos and egresos, so it has to run before they are stored as
    // globals.
    const zv::Cursor todos = detallado ? filas_cierre_detallado(*lineas, &ingresos, &egresos)
                                       : filas_cierre(*lineas, &ingresos, &egresos);
    reportes::Globales g;
    g.set(QStringLiteral("pningreso"), zv::Valor(ingresos));
    g.set(QStringLiteral("pnegreso"), zv::Valor(egresos));
    imprimir(detallado ? QStringLiteral("rptcierredetanew") : QStringLiteral("rptCierreNew"), QStringLiteral("C"), todos, g);
}

zv::Cursor Reportes::filas_cierre_detallado(const zv::Cursor& lineas, zv::Decimal* ingresos, zv::Decimal* egresos) {
    // The totals come from the one-row-per-document set, so a document of many lines counts once.
    filas_cierre(lineas, ingresos, egresos);
    // Starts again from the full lines, since the collapsed set was needed only for its totals.
    zv::Cursor r = lineas;
    r.set_nombre(QStringLiteral("qRptTodos"));
    // The document id as second key keeps the lines of one document next to each other.
    r.ordenar({{QStringLiteral("tipo_doc"), true}, {QStringLiteral("id_documento")}});
    return r;
}

// Worded differently from periodo_mostrado, so the two headings are not interchangeable in print.
QString Reportes::periodo_resumen(const QDate& desde, const QDate& hasta) {
    return QStringLiteral("MOSTRANDO DESDE: ") + desde.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" HASTA EL ") +
           hasta.toString(QStringLiteral("dd/MM/yyyy"));
}

zv::Cursor Reportes::filas_resumen_documentos(const zv::Cursor& documentos) {
    zv::Cursor r = documentos;
    r.set_nombre(QStringLiteral("qRptDatos"));
    // Groups the rows by document type and orders them by id within each type.
    r.ordenar({{QStringLiteral("tipo_documento"), true}, {QStringLiteral("id_documento")}});
    return r;
}

// False covers both a read that gave nothing and an empty range; only the empty range shows the
// notice here. True does not prove that the user went on to print.
bool Reportes::docemitidos_x_periodo_resumen(const QDate& desde, const QDate& hasta) const {
    const auto c = consultar(QStringLiteral("rpt_docemitidos_x_periodo"), {zv::Valor(desde), zv::Valor(hasta)});
    if (!c) return false;
    // Checked before imprimir so that the user is not asked how to print an empty report. The
    // prints below make no such check and go on with zero rows.
    if (c->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No existe información a mostrar"));
        return false;
    }
    reportes::Globales g;
    g.set(QStringLiteral("pperiodo"), zv::Valor(periodo_resumen(desde, hasta)));
    // The last argument skips the menu rebuild that imprimir can do after a print.
    imprimir(QStringLiteral("Rpt_Resumen_Doc_Emitidos"), QStringLiteral("C"), filas_resumen_documentos(*c), g, false);
    return true;
}

void Reportes::cierre_caja(const QString& id_control) const {
    // The id is trimmed here because the registered program passes its text on as it came.
    auto filas = consultar(QStringLiteral("rpt_cierre_caja"), {id_control.trimmed()});
    if (!filas) return;
    filas->set_nombre(QStringLiteral("qRptCierre"));
    // Sorted here, so the layout gets its rows by tipo whatever order the query returns.
    filas->ordenar({{QStringLiteral("tipo"), true}});
    imprimir(QStringLiteral("rptcierre"), QStringLiteral("C"), *filas);
}

void Reportes::bitacora_dsctos(const QString& id_control) const {
    auto filas = consultar(QStringLiteral("rpt_bitacora_dsctos"), {id_control.trimmed()});
    if (!filas) return;
    filas->set_nombre(QStringLiteral("qRptBita"));
    imprimir(QStringLiteral("rptbitadscto"), QStringLiteral("C"), *filas);
}

void Reportes::reporte_arqueo(const QString& id_arqueo) const {
    // Takes the id of the count, not that of the cash session as the two prints above do.
    auto filas = Caja().arqueo(id_arqueo.trimmed());
    if (!filas) return;
    filas->set_nombre(QStringLiteral("qRptArqueo"));
    imprimir(QStringLiteral("RptArqueo"), QStringLiteral("C"), *filas);
}

}  // namespace datos
