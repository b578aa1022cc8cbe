// The collection screens' prints: the order, a person's pending debts and an issued document.
#include "reports/reportes.h"

namespace datos {

// Fetches the order's rows, names the cursor and hands it to imprimir, the sequence the other
// prints here share. False means only that consultar gave no cursor: an empty result still goes to
// imprimir and returns true, and nothing from imprimir itself reaches the caller.
bool Reportes::generar_orden(const QString& id_orden) const {
    auto c = consultar(QStringLiteral("ctrcobro_rpt_orden"), {id_orden});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptOrden"));
    imprimir(QStringLiteral("Rpt_oCobro"), QStringLiteral("C"), *c);
    return true;
}

bool Reportes::genera_recibo_caja_impresion(const QString& id_orden) const {
    auto c = consultar(QStringLiteral("ope_datos_recibo"), {id_orden});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptRecibo"));
    imprimir(QStringLiteral("rpt_recibo"), QStringLiteral("C"), *c);
    return true;
}

// Renames and sorts a cursor of its own, as the argument is const. Rows end up by id_puesto, then
// desc_concepto, then id_periodo, so one concept's periods stand together within each id_puesto.
zv::Cursor Reportes::filas_deuda_persona(const zv::Cursor& deudas) {
    zv::Cursor c = deudas;
    c.set_nombre(QStringLiteral("qRptDeuda"));
    c.ordenar({{QStringLiteral("id_puesto")}, {QStringLiteral("desc_concepto")}, {QStringLiteral("id_periodo")}});
    return c;
}

bool Reportes::deuda_persona(const QString& id_persona) const {
    const auto c = consultar(QStringLiteral("deudas_x_persona"), {id_persona});
    if (!c) return false;
    imprimir(QStringLiteral("RptDeudaPersona"), QStringLiteral("C"), filas_deuda_persona(*c), {}, false);
    return true;
}

// Gives "E" only when the first row's factelect is 1. A failed query, no rows or another value all
// give "L", so a lookup failure sends genera_docemitido down its ordinary path. The cursor is
// tested before it is read.
QString Reportes::tipo_documento_emitido(const QString& id_documento) const {
    const auto c = consultar(QStringLiteral("rpt_tipo_documento_emitido"), {id_documento});
    const bool electronico = c && !c->vacio() && c->valor(0, QStringLiteral("factelect")).entero() == 1;
    return electronico ? QStringLiteral("E") : QStringLiteral("L");
}

// An "E" document is handed over whole, result included, and rpt_docemitido is then never queried.
bool Reportes::genera_docemitido(const QString& id_documento) const {
    if (tipo_documento_emitido(id_documento) == QLatin1String("E")) return representacion_grafica_comprobante(id_documento);
    auto c = consultar(QStringLiteral("rpt_docemitido"), {id_documento});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qDocEmitido"));
    imprimir(QStringLiteral("RptDocEmitido"), QStringLiteral("M"), *c);
    return true;
}

// Does not check the document's type itself; genera_docemitido does so before calling it.
bool Reportes::representacion_grafica_comprobante(const QString& id_documento) const {
    auto c = consultar(QStringLiteral("rpt_docfe"), {id_documento});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qDocumento"));
    imprimir(QStringLiteral("rptcomprobante"), QStringLiteral("C"), *c, {}, false);
    return true;
}

}  // namespace datos
