#pragma once
// Contract renewal: "Renovación de Contrato" (the tenant, then one of the tenant's renewable
// contracts), its person picker "Seleccione Persona", and the older by-stall "Registro de
// Renovación de Contrato". The server writes each renewal in one transaction.
#include "members/ctrs_contenedores.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace contracts {

// Returns the chosen person's id, or "X".
class frm_lista_personas_renovar_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_lista_personas_renovar_contrato(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void seleccionar();

    ui::grddatos* grdpersonas;
    ui::btn* btnseleccionar;
};

// Returns the new contract's id, or "X".
class frm_renovar_contrato_alquiler : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_renovar_contrato_alquiler(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The person's data and renewable contracts (the picker's answer).
    void cargar_persona(const QString& id_persona);
    void elegir_contrato();
    void registrar();

    ui::btn* btnbuscar;
    ui::txt *txtidpersona, *txtdni, *txtruc, *txtnombre;
    ui::cmb* cmbcontrato;
    ui::txt *txtpuesto, *txtcodigo, *txtdireccion, *txtuso;
    ui::txtnumdec *txtcustodia, *txtmonto, *txtgarantia;
    ui::cntfecha *fecinicio, *fecfin, *fecfirma;
    ui::btn* btnregistrar;

private:
    void limpiar();
    zv::Cursor contratos_;
};

// Returns "S" after a renewal, or "X".
class frm_renovar_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_renovar_contrato(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir_puesto();
    void elegir_contrato();
    void generar();

    members::cntdtpuesto* cntpuesto;
    ui::cmb* cmbcontrato;
    ui::txt* txttitular;
    ui::edtlargo* edtdireccion;
    ui::txtnumdec *txtcustodia, *txtmonto, *txtgarantia;
    ui::cntfecha *fecinicio, *fecfin, *fecfirma;
    ui::txt* txtuso;
    ui::btn* btngenerar;

private:
    void habilitar();
};

}  // namespace contracts
