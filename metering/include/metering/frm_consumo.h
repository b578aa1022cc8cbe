#pragma once
// The single reading screens of the current period, each modal with the stall's identifier:
// frm_consumo_luz (electricity), frm_consumo_agua (water) and frm_alquiler_mesas (table rental).
// Readings are dated today, amounts are not rounded, a reading below the previous one is refused
// and an update keeps the stored reading's date, user and order link.
#include <QString>

#include "metering/lectura.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace metering {

class frm_consumo_base : public ui::form_base {
    Q_OBJECT
public:
    frm_consumo_base(Servicio s, QWidget* padre);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtperiodo_anterior;
    ui::txtnumdec* txtmedida_anterior;
    ui::txt* txtperiodo_actual;
    ui::txtnumdec* txtmedida;
    ui::btn* btnregistrar;

    void registrar();

private:
    Servicio servicio_;
    QString id_puesto_, periodo_, id_medactual_;
};

class frm_consumo_luz : public frm_consumo_base {
    Q_OBJECT
public:
    explicit frm_consumo_luz(QWidget* padre = nullptr) : frm_consumo_base(Servicio::Luz, padre) {}
};

class frm_consumo_agua : public frm_consumo_base {
    Q_OBJECT
public:
    explicit frm_consumo_agua(QWidget* padre = nullptr) : frm_consumo_base(Servicio::Agua, padre) {}
};

class frm_alquiler_mesas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_alquiler_mesas(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::cont* spndias;
    ui::cont* spnmesas;
    ui::btn* btnregistrar;

    void registrar();

private:
    QString id_puesto_, periodo_, id_registro_;
};

}  // namespace metering
