#pragma once
// A small screen on the base screen with the everyday controls and a grid over a Cursor,
// opened by name ("DO FORM frm_ejemplo WITH ..."): used to look at the controls on a display.
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

class frm_ejemplo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ejemplo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    // A cursor of collection orders, as a procedure would give it.
    static zv::Cursor ordenes_de_prueba();

    ui::txt* txtid_persona;
    ui::txt* txtnombres;
    ui::cmb* cmbperiodo;
    ui::cntfecha* cntfecha1;
    ui::txtnumdec* txtmonto;
    ui::grddatos* grddatos1;
    ui::etiqueta* lbltotal;
};
