#pragma once
// Two small screens of the older sheets: the counts of one sheet per type description and payment
// form with its cash and credit totals, and the replacement of a wrongly typed plate on every
// registration.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace parking {

class frm_conteo_plantilla : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_conteo_plantilla(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;  // refused without a sheet number

    ui::grddatos* grdconteo;
    ui::txtnumdec* txttotal_contado;
    ui::txtnumdec* txttotal_credito;
    ui::txtnumdec* txttotal;
};

class frm_remplaza_placa : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_remplaza_placa(QWidget* padre = nullptr);
    void remplazar();

    ui::txt* txtplaca_errada;
    ui::txt* txtplaca_remplazo;
    ui::btn* btnremplazar;
};

}  // namespace parking
