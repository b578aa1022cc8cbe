#pragma once
// Paying out a loan request: the list of requests waiting (frm_solicitudes_x_procesar, not
// modal: "Desembolsar" or "Rechasar") and the payout itself (frm_desembolsar_prestamo, modal:
// the request id; "OK" after a payout, "X" otherwise). The payout is one server call
// (AuxEcon::desembolsar_prestamo): the dates shown are the ones written.
#include <QDate>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {
class cmbfonop;
}

namespace loans {

class frm_desembolsar_prestamo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_desembolsar_prestamo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void desembolsar();
    // The instalment dates from the payout date shown: monthly 30 n + 1 days after it, daily
    // n + 1, one payment as monthly instalment 1.
    void fechar_cuotas();

    ui::txt* txtsolicitante;
    ui::txt* txtgarante;
    ui::txtnumdec* txtmonto;
    ui::txt* txtfecsolicitud;
    ui::cntfecha* fecdesembolso;
    ui::txt* txtcuotas;
    ui::grddatos* grdcronograma;
    ui::txtnumdec* txtintereses;
    ui::cmb* cmbmovimiento;
    ui::cmb* cmbdocumento;
    ui::cmb* cmbserie;
    ui::txt* txtcorrelativo;
    ui::cmb* cmbcondicion;
    billing::cmbfonop* cmbfondo;
    ui::btn* btndesembolsar;

private:
    void elegir_documento();
    void elegir_serie();
    void elegir_condicion();
    QString id_;
    QString forma_;
    zv::Cursor tipos_;
    zv::Cursor series_;
};

class frm_solicitudes_x_procesar : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_solicitudes_x_procesar(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    bool cargar();
    void desembolsar();
    void rechazar();

    ui::grddatos* grdsolicitudes;
    ui::btn* btndesembolsar;
    ui::btn* btnrechazar;

private:
    QString actual() const;
};

}  // namespace loans
