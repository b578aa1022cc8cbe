#pragma once
// Connection screens: the list ("Seleccionar Conexión", makes the chosen entry oconexion) and
// the editor of one connection record, tested by one attempt to open it.
#include "ui/form_base.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace app {

class frm_conexiones_lista : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_conexiones_lista(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir(QListWidgetItem* item);  // double-click
    QListWidget* lista() const { return lstconexiones_; }

private:
    QListWidget* lstconexiones_;
    QPushButton* btnsalir_;
};

// Argument: "N" for a new connection, or the name of an entry of the connection list to edit.
// `oreg` holds the record (nomconexion, driver, servidor, bdatos, usuario, clave, accion);
// `retorno` is "S" after a successful test, "X" after Cancelar (record emptied, accion "X").
class frm_conexiones_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_conexiones_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();
    void cancelar();

private:
    QLineEdit *txtnombre_, *txtservidor_, *txtbdatos_, *txtdriver_, *txtusuario_, *txtclave_;
};

}  // namespace app
