#pragma once
// The two stall lists that lead to one stall's service readings:
//  frm_registrar_medidas   (modal) the stalls available for readings -> frm_registro_medida_servicios
//  frm_reg_medida_servicio (modeless) the stalls enabled for readings -> frm_regmedidaserv
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace metering {

class frm_registrar_medidas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registrar_medidas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::opts* optorden;  // 1 stall description, 2 person, 3 person identifier
    ui::txt* txtbuscar;
    ui::grddatos* grdpuestos;

    void cargar();
    void buscar(const QString& texto);
    // Opens the chosen row's stall (a double click).
    void abrir_puesto(int fila);
};

class frm_reg_medida_servicio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_reg_medida_servicio(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::opts* optorden;  // 1 stall, 2 stall code, 3 member identifier, 4 holder
    ui::grddatos* grdpuestos;

    void cargar();
    void abrir_puesto(int fila);
};

}  // namespace metering
