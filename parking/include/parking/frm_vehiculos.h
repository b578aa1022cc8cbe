#pragma once
// The vehicle register: frm_vehiculo_datos registers or edits one vehicle (modal, no close box;
// answers the saved plate or "X") and frm_buscar_vehiculo lists a type's vehicles to choose,
// add or edit one; opened with "M" it serves for upkeep and chooses nothing.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace parking {

class frm_vehiculo_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_vehiculo_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // The plate box's leaving step: pads the plate and loads a registered vehicle.
    void salir_placa();
    void grabar();

    ui::txt* txtplaca;
    ui::cmb* cmbtipo;
    ui::txt* txtcolor;
    ui::txt* txtchofer;
    ui::opts* optfpago;  // 1 "Contado", 2 "Crédito"
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    void cargar(const QString& placa);
};

class frm_buscar_vehiculo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_buscar_vehiculo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // The chosen type's vehicles; `placa` becomes the current row when listed.
    void mostrar_vehiculos(const QString& placa = QString());

    ui::cmb* cmbtipo;
    ui::grddatos* grdvehiculos;
    ui::btn* btnagregar;
    ui::btn* btnseleccionar;
    ui::btn* btneditar;

private:
    void llenar_tipos(const QString& elegido);
    QString placa_actual() const;
    bool mantenimiento_ = false;
};

// Fills a list with every vehicle type (description shown, id bound), none chosen.
bool llenar_tipos_vehiculo(ui::cmb* c);

}  // namespace parking
