#pragma once
// The older model's income queries, read only and not modal: the stays of one plate between two
// dates, newest first, with their print (ingresos_cochera_placa_periodo, a program of reports);
// and the income of a date range by vehicle type with its day-by-day breakdown and export.
#include <QDate>
#include <optional>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace parking {

class frm_consulta_ingresos_cochera : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_consulta_ingresos_cochera(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads the plate's stays of the range; false when a value is missing or the read failed.
    bool actualizar();
    void imprimir();

    ui::cntfecha* cntdesde;
    ui::cntfecha* cnthasta;
    ui::txt* txtplaca;
    ui::txt* txttipo;
    ui::txt* txtcolor;
    ui::grddatos* grdingresos;
    ui::btn* btnimprimir;
};

// The breakdown of a range's stays (descripcion, fecha, importe): one row per trimmed
// description, by description, with C and M + yyyymmdd for every day from `desde` to `hasta`,
// then TCantidad and TMonto. Built in one pass over the stays.
zv::Cursor desglose_ingresos(const zv::Cursor& detalle, const QDate& desde, const QDate& hasta);

class frm_resume_cochera_ingreso_x_fecha : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_resume_cochera_ingreso_x_fecha(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Fills both lists for the range; false when a date is missing, the range is reversed or a
    // read failed.
    bool actualizar();
    // Refreshes, then writes both lists into a copy of PltResCochera.xlsx and opens it.
    void exportar();

    ui::cntfecha* cntdesde;
    ui::cntfecha* cnthasta;
    ui::grddatos* grdresumen;
    ui::txtnumdec* txttotal;
    ui::grddatos* grddesglose;
    ui::btn* btnactualizar;
    ui::btn* btnexcel;
};

}  // namespace parking
