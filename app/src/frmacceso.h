#pragma once
// Login screen "Inicie Sesión": returns the user's id_usuario, or "X" when closed.
#include "ui/form_base.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class frmacceso : public ui::form_base {
    Q_OBJECT
public:
    explicit frmacceso(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    void iniciar_sesion();      // "Iniciar Sesión"
    void elegir_conexion();     // F3 in the user box
    QString texto_conexion() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void escribir_conexion();
    QLabel* lblconexion_;
    QLineEdit* txtusuario_;
    QLineEdit* txtclave_;
    QString prg01_;
};

}  // namespace app
