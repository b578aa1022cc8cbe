#pragma once
// "Registro de Nuevo Contrato" (modal, from the contract control list): the tenant, the stall and
// the terms, registered by the server in one call. Returns the new contract's id, or "X".
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace contracts {

class frm_genera_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_genera_contrato(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Loads the person of that id (the search's or the new-person screen's answer).
    void cargar_persona(const QString& id_persona);
    void generar();

    ui::btn* btnbuscar;
    ui::btn* btnnuevo;
    ui::txt* txtidpersona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombre;
    ui::txt* txtdireccion;
    ui::cmb* cmbpuesto;
    ui::txt* txtuso;
    ui::cntfecha* fecfirma;
    ui::cntfecha* fecinicio;
    ui::cntfecha* fecfin;
    ui::txtnumdec* txtmonto;
    ui::txtnumdec* txtgarantia;
    ui::btn* btngenerar;

private:
    // Each box takes the cursor only once the one before it is filled.
    void habilitar();
};

}  // namespace contracts
