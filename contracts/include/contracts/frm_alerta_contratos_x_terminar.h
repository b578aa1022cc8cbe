#pragma once
// "Registro de Contratos por Procesar Termino" (modal, at start-up): the expired contracts that
// still await termination, read-only; the close box is the only way out.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace contracts {

class frm_alerta_contratos_x_terminar : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_alerta_contratos_x_terminar(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grddatos;
};

}  // namespace contracts
