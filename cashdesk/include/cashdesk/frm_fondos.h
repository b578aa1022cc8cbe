#pragma once
// Operating funds: the creation screen and the fund list.
#include "ui/form_base.h"

namespace ui {
class btn;
class cmb;
class cntfecha;
class grddatos;
class txt;
class txtnumdec;
}  // namespace ui
namespace members {
class cmbuser;
}

namespace cashdesk {

// "Apertura de Fondo de Operaciones": a new fund with its name, opening date, amount (also its
// starting balance), kind and responsible user, written in one statement.
class frm_apertura_cajachica : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_apertura_cajachica(QWidget* padre = nullptr);
    void aperturar();

    ui::txt* txtid_fondo;
    ui::txt* txtdescripcion;
    ui::cntfecha* fecapertura;
    ui::txtnumdec* txtmonto;
    ui::cmb* cmbtipo;
    members::cmbuser* cmbresponsable;
    ui::btn* btnaperturar;
};

// Every fund, read once when the screen opens.
class frm_fondos_operacion : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_fondos_operacion(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    bool actualizar_grilla();

    ui::grddatos* grdfondos;
};

}  // namespace cashdesk
