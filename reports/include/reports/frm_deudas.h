#pragma once
// The debt and payment boards, plain screens opened from the menu (frm_analitico_deudas modal):
// - cdr_pendiente_pago "Cuadro de Pago Pendientes": every person who owes, the person's balances
//   period by period in concept columns, and every person's board into hist_Deudas.xlsx;
// - cdr_socio_periodo "Cuadro de Pendientes de Pago por Socio": the server's boards of a period;
// - frm_hist_deudas "Deudas a Periodo" and frm_analitico_deudas "Analitico de Deudas": a period's
//   debts to a spreadsheet;
// - frm_rptdeudas_al_periodo "Reportes de Deudas": the consolidated board and its two previews;
// - frm_deudas_conceptos "Reporte Deudas": the cross table by concept to DeuConcp.xlsx;
// - frm_rptdeudas "Reporte de Deudas Pendientes": the pending lines per person and RptDeudas.xlsx.
#include <memory>

#include "reports/cuadros_deudas.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {
class cmbperiodo;
class cntperiodo;
}  // namespace members

namespace reports {

class cdr_pendiente_pago : public ui::form_base {
    Q_OBJECT
public:
    explicit cdr_pendiente_pago(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdpersonas;
    ui::grddatos* grddetalle;
    ui::btn* btnexcel;

    void mostrar_persona(int fila);
    void generar_excel();

private:
    std::unique_ptr<PendientesPago> cuadro_;
};

class cdr_socio_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit cdr_socio_periodo(QWidget* padre = nullptr);

    members::cmbperiodo* cmbperiodo;
    ui::cmb* cmbtipo;
    ui::opts* optorden;
    ui::pf_gen* pgfcuadros;
    ui::grddatos* grdsocios;
    ui::grddatos* grdinquilinos;
    ui::btn* btnexcel;

    void refrescar();
    void generar_excel();
};

class frm_hist_deudas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_hist_deudas(QWidget* padre = nullptr);
    members::cmbperiodo* cmbperiodo;
    ui::btn* btnexcel;
    void generar_excel();
};

class frm_analitico_deudas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_analitico_deudas(QWidget* padre = nullptr);
    members::cntperiodo* cntperiodo;
    ui::btn* btngenerar;
    void generar();
};

class frm_rptdeudas_al_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_rptdeudas_al_periodo(QWidget* padre = nullptr);
    members::cntperiodo* cntperiodo;
    ui::grddatos* grddeudas;
    ui::btn* btnmostrar;
    ui::btn* btndetallado;
    ui::btn* btnconsolidado;

    bool mostrar();
    void imprimir_consolidado();
    void imprimir_detallado();

private:
    void anchos_tablero();
};

class frm_deudas_conceptos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_deudas_conceptos(QWidget* padre = nullptr);
    ui::btn* btnexcel;
    void generar_excel();
};

class frm_rptdeudas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_rptdeudas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdpersonas;
    ui::grddatos* grdlineas;
    ui::txtnumdec* txttotal;
    ui::btn* btnexcel;

    void mostrar_persona(int fila);
    void generar_excel();

private:
    std::unique_ptr<DeudasPersona> deudas_;
};

}  // namespace reports
