#pragma once
// "Analitico de Movimiento": every cash movement between two dates, one line each, into
// AnalMovCaja.xlsx for analysis. Modal; the two dates go to the server in the order of their
// boxes, unchecked.
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace reports {

class frm_analitico_movimientos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_analitico_movimientos(QWidget* padre = nullptr);
    void generar();

    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btngenerar;
};

// "Reporte de Conceptos por Periodo": one income concept's charges of a period with what was still
// owed at its end (a charge paid after the period counts as wholly owed), into PlPrevConcepto.xlsx.
class frm_ctb_proviciones : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ctb_proviciones(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void buscar_concepto();
    void generar();

    // Sets saldo to monto in every line whose perpago, as a number, is after `periodo`.
    static void saldos_al_periodo(zv::Cursor& lineas, const QString& periodo);

    ui::cmb* cmbperiodo;
    ui::txt* txtconcepto;
    ui::btn* btnbuscar;
    ui::btn* btngenerar;
    QString id_concepto;  // the chosen concept; empty when none
};

}  // namespace reports
