#pragma once
// "Reporte de Asistencia" (modeless, from the menu): two dates, in either order, and "Generar",
// which prints the staff attendance between them and stays open for another range.
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace reports {

class frm_repasistencia : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_repasistencia(QWidget* padre = nullptr);
    // "Ingrese fecha Inicial" / "Ingrese Fecha Final" for a missing date, nothing printed.
    void generar();

    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btngenerar;
};

}  // namespace reports
