#pragma once
// The two pickers of payable documents that still owe a balance, reached from menu rows: the
// plain grid (sel_docxpagar) and the one grouped by creditor (frm_seleccion_ctas_x_pagar). Each
// answers the chosen id_documento, or "X"; with nothing pending, choosing does nothing.
#include <QLabel>
#include <QListWidget>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace vouchers {

class sel_docxpagar : public ui::form_base {
    Q_OBJECT
public:
    explicit sel_docxpagar(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void seleccionar();

    ui::grddatos* grddocumentos;
    ui::btn* btnseleccionar;
};

class frm_seleccion_ctas_x_pagar : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_seleccion_ctas_x_pagar(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void elegir_acreedor(int fila);
    void elegir_documento(int fila);
    void seleccionar(int fila);

    ui::grddatos* grdacreedores;
    QLabel* lbldocumentos;
    QListWidget* lstdocumentos;
    ui::txt* txtfecemision;
    ui::txt* txtfecvenc;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtsaldo;
    ui::txt* txtsustento;
    ui::txt* txtestadodetraccion;
    ui::txt* txtestadopago;

private:
    zv::Cursor pendientes_;
    std::vector<int> filas_;  // pendientes_ rows of the creditor shown, in list order
};

}  // namespace vouchers
