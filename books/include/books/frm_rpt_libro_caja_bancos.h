#pragma once
// "Libro de Caja y Bancos" by account and fund: the lines of one cash account in one operating
// fund, their running balance over every period and the balance brought forward of the period shown.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace books {

// The running balance of `movimientos` (libro_caja_bancos) by date, one date's rows by
// id_registro, and the rows of `periodo` (every row when empty) as qResultado; *anterior gets
// the balance before the first row shown (a period without rows: the balance of the rows dated
// before its first day).
zv::Cursor libro_caja_fondo(zv::Cursor movimientos, const QString& periodo, zv::Decimal* anterior);

class frm_rpt_libro_caja_bancos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_rpt_libro_caja_bancos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    void elegir_tipo();
    void mostrar();
    void imprimir();

    ui::cmb* cmbtipo;    // "EFECTIVO" C, "BANCO" B
    ui::cmb* cmbfondo;
    ui::cmb* cmbcuenta;
    ui::cmbpercontabilizados* cmbperiodo;
    ui::txtnumdec* txtsaldo;
    ui::grddatos* grdlibro;
    ui::btn* btnmostrar;
    ui::btn* btnimprimir;

private:
    bool mostrado_ = false;
    zv::Cursor impreso_;  // the rows of the last complete "Mostrar"
};

}  // namespace books
