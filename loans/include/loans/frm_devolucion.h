#pragma once
// Refunds to liquidated members: the liquidations still owed (frm_lista_liquidaciones_deudas)
// and the refund payment (frm_pago_devolucion, one server call: AuxEcon::pagar_devolucion).
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace billing {
class cmbfonop;
}
namespace members {
class cntserie;
}

namespace loans {

class frm_lista_liquidaciones_deudas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_lista_liquidaciones_deudas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    bool cargar();
    void pagar(int fila);

    ui::grddatos* grdliquidaciones;
    ui::btn* btnimprimir;
};

// Argument: the member id (empty: does not open). Returns the egress voucher's id, "X" otherwise.
class frm_pago_devolucion : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_pago_devolucion(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void registrar();

    members::cntserie* cntserie;
    billing::cmbfonop* cmbfondo;
    ui::cmb* cmbseriedoc;
    ui::cntfecha* feccobro;
    ui::txtnumdec* txtmonto;
    ui::btn* btnregistrar;

private:
    QString id_socio_;
    zv::Decimal saldo_;
};

}  // namespace loans
