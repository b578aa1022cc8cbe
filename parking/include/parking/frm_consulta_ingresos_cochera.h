#pragma once
// The older model's stays of one plate between two dates, newest first, with their print
// (ingresos_cochera_placa_periodo, a program of reports). Read only; not modal.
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

}  // namespace parking
