#pragma once
// The parameter browser: the groups of the system parameters the user may see, and the titles of
// the chosen group's parameters. It changes nothing.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace admin {

// The login name of the maintenance user, who sees every parameter: the workstation setting
// "mantenimiento/usuario" of Soporte/administracion.ini, trimmed; empty when not set.
QString usuario_mantenimiento();

class frm_set_paramtros : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_set_paramtros(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::lst* lstgrupo;
    ui::lst* lstparametros;

    // The rows read on opening (every column of prg_parametros, by group and code).
    const zv::Cursor& filas() const { return filas_; }
    // Fills the parameter list with the rows of that group, in the order read.
    void mostrar_grupo(const QString& grupo);

private:
    zv::Cursor filas_;
};

}  // namespace admin
