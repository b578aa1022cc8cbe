#pragma once
// "Terminar Contrato" (modal): argument the contract id. The months still unbilled to charge or
// drop, the penalty of an early end, the guarantee refund from a fund, and the holder's open
// orders on the stall; "Finalizar Contrato" writes everything in one server step before the
// voucher dialogs. Returns "S" once ended, "X" otherwise.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace billing {
class cmbfonop;
}

namespace contracts {

class frm_terminar_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_terminar_contrato(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // A click on a month row: ticks or unticks it.
    void marcar(int fila);
    void cambiar_monto();
    void finalizar();
    zv::Decimal pendiente() const;

    ui::txt *txtidcontrato, *txttitular, *txtpuesto;
    ui::txtnumdec *txtgarantia, *txtpendiente;
    ui::grddatos* grdmeses;
    ui::grddatos* grdpendientes;
    ui::chk* chkpenalidad;
    ui::chk* chkdevolucion;
    billing::cmbfonop* cmbfondo;
    ui::btn* btncambio;
    ui::btn* btnfinalizar;

private:
    void mostrar_total();
    zv::Cursor meses_;
    QString id_contrato_;
    zv::Decimal penalidad_;
};

}  // namespace contracts
