#pragma once
// The loan request ("Registro de Solictud"): the applicant and an optional guarantor tested as
// they are chosen (a year of membership, no debt), the amount held to the cap, and the request
// with its instalments registered in one server call, which tests both members again.
#include <QDate>
#include <QSpinBox>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace loans {

// "02 AÑOS Y 02 MESES" for a membership from `ingreso` to `hoy` (whole years of 365 days, then
// whole twelfths of the rest); an invalid entry date gives "SIN INFORMACIÓN REGISTRADA".
QString texto_permanencia(const QDate& ingreso, const QDate& hoy);

class frm_regprestamo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_regprestamo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void registrar();
    // The member search and the member's tests for one box (garante false: the applicant).
    void elegir_socio(bool garante);
    // The amount's leaving step: above the cap in force it is corrected to it.
    void salir_monto();

    ui::cmb* cmbtipo;
    ui::txt* txtsocio;
    ui::btn* btnsocio;
    ui::txt* txtpermanencia;
    ui::txtnumdec* txtaportaciones;
    ui::txtnumdec* txtdeudas;
    ui::chk* chkgarante;
    QWidget* cntgarante;
    ui::txt* txtgarante;
    ui::btn* btngarante;
    ui::txt* txtpermgarante;
    ui::txtnumdec* txtaportgarante;
    ui::txtnumdec* txtdeudagarante;
    ui::txtnumdec* txtmonto;
    ui::cmb* cmbperiodo;
    QSpinBox* spnpagos;
    ui::cntfecha* fecsolicitud;
    ui::btn* btnregistrar;

private:
    struct Socio {
        QString id;
        bool aceptado = false;
        zv::Decimal maximo;
    };
    void elegir_tipo();
    void elegir_periodo();
    void habilitar();
    Socio solicitante_;
    Socio garante_;
    zv::Decimal maximo_;
};

}  // namespace loans
