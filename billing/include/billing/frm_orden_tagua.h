#pragma once
// frm_genera_orden_tagua (modeless): grease-trap cleaning orders for the ticked stalls, one order
// of one line per stall at the value in force of its tariff's concept, each written in one
// server transaction.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace ui { class cntfecha; }

namespace billing {

class frm_genera_orden_tagua : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_genera_orden_tagua(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cntfecha* cntfecha;
    ui::grddatos* grdpuestos;
    ui::btn* btnseleccionar;  // ticks every row
    ui::btn* btngenerar;

    void cargar();
    void marcar(int fila);
    void seleccionar_todos();
    void generar();
};

}  // namespace billing
