#pragma once
// Menu rights and user attributes: the rights trees and the attribute editors, both generations.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace admin {

// Rights tree with tick boxes: "Actualizar Permisos" writes the leaves whose tick changed since
// opening and returns true; closed otherwise it writes nothing and returns false.
class frm_permisos_users : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_permisos_users(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void actualizar_permisos();

    ui::twv* twvmenu;
    ui::btn* btnactualizar;

private:
    QString id_usuario_;
};

// Attribute list with tick boxes: "Actualizar Atributo" writes the lines whose tick changed.
class fmr_atributos_x_usuario : public ui::form_base {
    Q_OBJECT
public:
    explicit fmr_atributos_x_usuario(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void actualizar_atributos();

    ui::lstplus* lstatributos;
    ui::btn* btnactualizar;

private:
    QString id_usuario_;
};

// The older rights tree: a double-click on a leaf grants or revokes it at once. It refuses a super
// user, who needs no rights.
class frm_permisos_usuario : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_permisos_usuario(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void cambiar_acceso(QTreeWidgetItem* nodo);

    ui::twv* twvmenu;

private:
    QString id_usuario_;
};

// The older attribute screen: four fixed attributes; "Actualizar" writes those whose tick changed
// since opening, so a change another administrator made meanwhile to the others stays.
class setatribuser : public ui::form_base {
    Q_OBJECT
public:
    explicit setatribuser(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void actualizar();

    ui::chk* chkcja01;
    ui::chk* chkcon01;
    ui::chk* chkcja03;
    ui::chk* chkcja04;
    ui::btn* btnactualizar;

private:
    QString id_usuario_;
    int inicial_[4] = {0, 0, 0, 0};
};

}  // namespace admin
