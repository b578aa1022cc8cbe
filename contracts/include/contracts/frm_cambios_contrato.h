#pragma once
// The two small changes to a registered contract: "Modificación de Datos de Contratos" (the
// address and the use, from the active-contract list) and "Cambio de Monto Registrado" (one
// unbilled month's amount, from the termination screen). Each writes only its own columns.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace contracts {

// Argument: the contract id (empty: the screen does not open). Returns 1 once stored, else 0.
class frm_modifca_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_modifca_contrato(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void actualizar();

    ui::txt* txtcodigo;
    ui::edtlargo* edtdireccion;
    ui::txt* txtuso;
    ui::btn* btnactualizar;

private:
    QString id_contrato_;
};

// Argument: a month's id. oreg is the month's record with "Hecho" "S" and the new monto after the
// change, "Hecho" "N" when closed without one; retorno carries "Hecho" to the caller, who reads
// the amount from the month (the registry's answer is a value, not a record).
class frm_cambio_monto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cambio_monto(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void actualizar();

    ui::txt* txtiditem;
    ui::txt* txtidconcepto;
    ui::txt* txtconcepto;
    ui::txtnumdec* txtmontoactual;
    ui::txtnumdec* txtnuevomonto;
    ui::btn* btnactualizar;

private:
    void devolver(const QString& hecho);
};

}  // namespace contracts
