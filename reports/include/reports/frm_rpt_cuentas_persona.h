#pragma once
// "Reporte de Recibos Emitidos por Periodo por Persona" (modeless, from the menu): two dates and
// "Imprimir", which prints the orders issued in the range per person and stays open.
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace reports {

class frm_rpt_cuentas_persona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_rpt_cuentas_persona(QWidget* padre = nullptr);
    // Refuses, in this order, "Ingrese Inicio de Rango", "Ingrese Fin de Rango" and "Error de
    // Fechas" (from after to); equal dates print that day.
    void imprimir();

    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btnimprimir;
};

}  // namespace reports
