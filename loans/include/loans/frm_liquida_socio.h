#pragma once
// A member's liquidation ("Liquidación de Socio"): what is to be returned (the amount accumulated
// before, then what the server computes), the open debts, and "Liquidar", which records it in one
// server call and may settle each debt through the voucher screen.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace loans {

// Argument: the person id; refused on opening (no screen) for a non-member, a member holding a
// stall and one already liquidated.
class frm_liquida_socio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_liquida_socio(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void liquidar();

    ui::grddatos* grdmontos;
    ui::txtnumdec* txttotal;
    ui::grddatos* grddeudas;
    ui::txtnumdec* txtdeudas;
    ui::chk* chkcobrar;
    ui::btn* btnliquidar;

private:
    QString id_socio_;
};

}  // namespace loans
