#pragma once
// "Actualizar Clave de Acceso": the logged-in user's own password. Argument: forced mode (no
// close button; start-up opens it so when the user record asks for a change).
#include "ui/form_base.h"

class QCheckBox;
class QLineEdit;

namespace app {

class frm_cambia_clave_usuario : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cambia_clave_usuario(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void actualizar();  // "Actualizar"

private:
    QLineEdit* txtactual_;
    QLineEdit* txtnueva_;
    QLineEdit* txtrepite_;
    QLineEdit* txtusuario_;
    QLineEdit* txtnombre_;
    QCheckBox* chkmostrar_;
};

}  // namespace app
