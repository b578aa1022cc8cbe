#pragma once
// The report service (`Datos.Reportes`): each method fetches its rows from the data services,
// shapes them into a result set of a fixed name and prints it through the print protocol: the
// print dialog (frm_imprimir_reporte) names layout, printer, copies and preview, the report engine
// runs the layout, and the menu is rebuilt afterwards in production. No state between calls.
#include <QString>

#include "zentavo/cursor.h"
#include "zentavo/datos.h"

namespace datos {

class Reportes : public aaadatosaaa {
public:
    // The chart of accounts with one row per class (layout rpt_plctas, full page). False when the
    // chart could not be read (the gateway has said why); a closed dialog prints nothing.
    bool plan_cuentas() const;
    // qRptPlCtas from the chart's rows: the accounts and one row per class (kind "X", level 0),
    // by code as text; descripcion = one blank per code character beyond the first, the code,
    // " - ", the name; desc_tipo the kind's name.
    static zv::Cursor filas_plan_cuentas(const zv::Cursor& plan);

private:
    // Steps 2 to 7 of the print protocol over `datos`.
    void imprimir(const QString& reporte, const QString& formato, const zv::Cursor& datos) const;
};

}  // namespace datos
