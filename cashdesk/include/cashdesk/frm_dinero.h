#pragma once
// "Registro de Recepción de Dinero" (modal, by the amount to collect): the fund that takes the
// money, the amount handed over and the change. It writes nothing: it fills the caller's value
// object (billing::abrir_con_objeto) with Fondo_Seleccionado, Monto, Recibido, Vuelto and Proceso
// ("S" registered, "X" closed otherwise), and answers Proceso. A zero or empty amount keeps it
// from opening.
#include "billing/ctrs_caja.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace cashdesk {

class frm_dinero : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_dinero(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    billing::cmbfonop* cmbfondo;
    ui::txtnumdec* txtmonto;
    ui::txtnumdec* txtrecibido;
    ui::txtnumdec* txtvuelto;
    ui::btn* btnregistrar;

    void registrar();
    // The value object as it stands (the caller's, or the dialog's own without one).
    const zv::Registro& objeto() const { return *objeto_; }

private:
    void actualizar();  // change and what can be used
    zv::Registro propio_;
    zv::Registro* objeto_ = &propio_;
    zv::Decimal monto_;
};

}  // namespace cashdesk
