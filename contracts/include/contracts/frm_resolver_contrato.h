#pragma once
// "Resolución de Contrato" (modal): argument the contract id. Ends an active contract on a date,
// optionally billing one last month and a penalty through the income order screen first; the
// end itself is one server step. Returns "S" once resolved. The menu reaches it through the
// program resolver_contrato, which asks for an active contract first.
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace contracts {

class frm_resolver_contrato : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_resolver_contrato(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void procesar();

    ui::txt *txtidcontrato, *txttitular, *txtbien;
    ui::cntfecha* fecprogramada;
    ui::cntfecha* fectermino;
    ui::grddatos* grdmeses;
    ui::chk* chkpenalidad;
    ui::txtnumdec* txtpenalidad;
    ui::chk* chkultimo;
    ui::txtnumdec* txtultimo;
    ui::btn* btnprocesar;

private:
    QString id_contrato_, id_persona_, primer_mes_;
    QDate inicio_;
    zv::Decimal renta_;
    // The orders already raised, so that a second try after a failure raises them no more.
    QString id_recdet_ultimo_;
    bool penalidad_emitida_ = false;
};

// "Seleccione Contrato" (modal): the active contracts; returns the chosen contract's id, or "X".
class frm_elegir_contrato_activo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_elegir_contrato_activo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void seleccionar();

    ui::grddatos* grdcontratos;
    ui::btn* btnseleccionar;
};

}  // namespace contracts
