#pragma once
// "Impresión de Reporte" (modal, from the menu): prints the members and tenants with their active
// stalls and stays open until closed.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace reports {

class frm_rpt_socio_puesto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_rpt_socio_puesto(QWidget* padre = nullptr);
    void imprimir();

    ui::btn* btnimprimir;
};

}  // namespace reports
