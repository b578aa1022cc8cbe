#pragma once
// The older user screens: the user list and its editor.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace admin {

// "Listado de Usuarios": one row per user by "Apellidos y Nombres", with the older editor and the
// older rights, attribute and session screens of the row's user.
class frm_usuarios_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_usuarios_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void actualizar_grilla();
    // The current row's user id; empty without rows.
    QString id_actual() const;

    ui::grddatos* grdusuarios;
    ui::btnnuevo* btnnuevo;
    ui::btneditar* btneditar;
    ui::btn* btnpermisos;
    ui::btn* btnatributos;
    ui::btn* btnsesiones;

private:
    void editar(const QString& id_usuario);
    void abrir_para_actual(const char* pantalla);
};

// The older editor: names and post come from the linked staff member and are shown read only.
class frm_usuarios_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_usuarios_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_usuario;
    ui::txt* txtapellidos;
    ui::txt* txtnombres;
    ui::txt* txtnombre_usuario;
    ui::txt* txtcargo;
    ui::chk* chksuper;
    ui::chk* chkcambia;
    ui::chk* chkactivo;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    QDate fecha_registro_;
};

}  // namespace admin
