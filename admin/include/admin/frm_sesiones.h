#pragma once
// A user's sessions (both generations) and the logged-in user's quick-access bar set-up.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace admin {

// "Registro de Sesiones de: ": the user's sessions, newest first; open ones blue, closed red.
class frm_sesiones_usuario : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_sesiones_usuario(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::lstplus* lstsesiones;
};

// The older list: a read-only grid of the user's sessions by start date and time, newest first.
class frm_sesiones_x_usuario : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_sesiones_x_usuario(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdsesiones;
};

// "Set de Barra de Acceso Rápido": a double-click puts a leaf of the user's menu on the bar or takes
// it off; closing stores what changed and rebuilds the main window's bar.
class frm_opciones_brapida : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_opciones_brapida(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void actualizar_grilla();
    void cambiar(int fila);
    // Stores the rows whose choice differs from the stored one; the first failure ends it.
    void actualizar_barra();

    ui::grddatos* grdopciones;

protected:
    void paso_cierre() override;
};

}  // namespace admin
