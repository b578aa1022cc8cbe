#pragma once
// "Generación de Contrato de Alquiler de Nuevo" (modal, from the menu): the tenant by search or
// as a new person, a free stall, the terms and the month grid; the workstation writes the
// contract, its assignment, months and opening order in one transaction. Returns the tenant's
// person id, or "X".
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace contracts {

class frm_contrato_nuevo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_contrato_nuevo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar_persona(const QString& id_persona);
    // The stall list's choice: the stall's id and code shown, the use cleared.
    void elegir_puesto();
    // The grid from the dates and the rent, when all three are given; otherwise it stays.
    void armar_meses();
    void registrar();

    ui::btn* btnbuscar;
    ui::btn* btnnuevo;
    ui::txt* txtidpersona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombre;
    ui::txt* txtdireccion;
    ui::cmb* cmbpuesto;
    ui::txt* txtidpuesto;
    ui::txt* txtpuesto;
    ui::txt* txtuso;
    ui::cntfecha* fecfirma;
    ui::cntfecha* fecinicio;
    ui::cntfecha* fecfin;
    ui::txtnumdec* txtmonto;
    ui::txtnumdec* txtgarantia;
    ui::grddatos* grdmeses;
    ui::btn* btnregistrar;

private:
    zv::Cursor meses_;
};

}  // namespace contracts
