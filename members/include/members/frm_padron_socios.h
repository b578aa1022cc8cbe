#pragma once
// The member roll frm_padron_socios ("Padron de Socios"): the name form, the order and the
// contributions flag go as they stand to the report builder `padron_socios`, which reports/ runs
// as a program of the screen registry (this library does not link reports).
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {

class frm_padron_socios : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_padron_socios(QWidget* padre = nullptr);

    ui::cmb* cmbmostrar;
    ui::cmb* cmbordenar;
    ui::chk* chkaportes;
    ui::btn* btngenerar;

    // "Mostrar" chose a name form: "Ordenar por" is emptied and refilled, its first entry worded
    // like that form.
    void elegir_forma();
    void generar();
};

}  // namespace members
