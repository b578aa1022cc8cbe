#pragma once
// "Registro de Contrato de Alquiler" (modal, from the active-contract list): the tenant by id or
// search, a stall of the stall panel and the terms; the workstation writes the contract, its
// assignment, months and opening order in one transaction. Returns the contract's id, or "X".
#include "members/ctrs_contenedores.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace contracts {

class frm_registro_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_contrato(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The id box's leaving step: an id of 8 characters loads its person.
    void salir_id_persona();
    void registrar();

    ui::btn* btnbuscar;
    ui::txt* txtidpersona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombre;
    ui::txt* txtdireccion;
    members::cntdtpuesto* cntpuesto;
    ui::txt* txtidcontrato;
    ui::txt* txtcodigo;
    ui::cntfecha* fecinicio;
    ui::cntfecha* fechasta;
    ui::cntfecha* fecfirma;
    ui::txtnumdec* txtmonto;
    ui::txtnumdec* txtgarantia;
    ui::txt* txtuso;
    ui::btn* btnregistrar;

private:
    void habilitar();
};

}  // namespace contracts
