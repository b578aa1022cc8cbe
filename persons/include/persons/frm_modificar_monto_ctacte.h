#pragma once
// frm_modificar_monto_ctacte(id_registro), modal: corrects the amount of one movement of a member's
// current account (ctb_ctacte_socio). Only `monto` is written (regmovimctacte_modificar_monto), so a
// change made meanwhile to another column stays. Returns the movement's id after a change, "X"
// otherwise.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/registro.h"

namespace persons {

class frm_modificar_monto_ctacte : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_modificar_monto_ctacte(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void modificar();

    ui::txtnumdec* txtmonto_mod;
    ui::btn* btnmodificar;

private:
    zv::Registro movimiento_;
};

}  // namespace persons
