#pragma once
// A collection order, its lines (every one ticked) and the destination funds: a screen that only
// shows them; paying the order into a fund is not one of its actions. Opened by name with the
// order's id.
#include "ui/form_base.h"

namespace billing {
class cmbfonop;
}
namespace ui {
class grddatos;
class txt;
}  // namespace ui

namespace cashdesk {

class frm_registro_pago_recibo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_pago_recibo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    QString id_recibo;
    ui::txt* txtrecibo;
    ui::txt* txtresponsable;
    ui::grddatos* grdlineas;
    billing::cmbfonop* cmbfondo;
};

}  // namespace cashdesk
