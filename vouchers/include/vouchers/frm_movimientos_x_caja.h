#pragma once
// "Movimiento en Caja": the issued documents that moved one fund's money, by document or by line,
// with the running balance from the fund's opening amount (run oldest first, shown newest
// first), printed through the print dialog on MovCajaNew and exported into a copy of
// PlMovCaja.xlsx (A2, B4, B6, B8, thirteen columns from row 12).
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace excel {
class Libro;
}

namespace vouchers {

class frm_movimientos_x_caja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_movimientos_x_caja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir_fondo();
    void cargar();
    void imprimir();
    void generar_excel();

    // The shown rows of a fund's movement lines (cja_movs_caja): by document (one row per
    // document) or by line, balanced from `apertura` in date and document order, then put newest
    // first. Columns: fecemision, descripcion, codigo, razon_social, ingreso, egreso, saldo,
    // doctrib, serie, correlativo, subtotal, impuesto, total, doc_sustento, serdoc_sustento,
    // numdoc_sustento, id_registro (empty by document), id_documento, tipo_movimiento, numero.
    static zv::Cursor filas(const zv::Cursor& movimientos, bool por_documento, const zv::Decimal& apertura);
    // A2 the title, B4 the fund, B6 the responsible, B8 the period, the rows from row 12 (A to M).
    static bool escribir_libro(excel::Libro& libro, const zv::Cursor& filas, const QString& titulo, const QString& fondo,
                               const QString& responsable, const QString& periodo);

    ui::cmb* cmbcaja;
    ui::txt* txtresponsable;
    ui::txt* txtfecapertura;
    ui::txtnumdec* txtmontoapertura;
    ui::txt* txtestado;
    ui::opts* optmostrar;
    ui::grddatos* grdmovimientos;
    ui::btn* btnimprimir;
    ui::btn* btnexcel;

private:
    bool por_documento() const;
    zv::Cursor fondos_;
    int fondo_ = -1;  // the chosen row of fondos_
};

}  // namespace vouchers
