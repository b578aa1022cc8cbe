#pragma once
// A person's collection orders, read only (menu entry, modeless, the base caption): by default
// only those with a balance; for the chosen order whether it is overdue by the workstation's date,
// its lines (discount lines of zero or negative amount left out) with amount and balance, and
// their totals. Prints the person's pending debts and the order, and opens the member's current
// account, the last by name; a double click on an order opens its detail by name.
// `frm_detalle_recibo` (modal, by name): the lines of one order with the totals issued and
// outstanding.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace members {
class txtvalida;
}

namespace billing {

class frm_registro_pagos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_pagos(QWidget* padre = nullptr);

    members::txtvalida* txtid_persona;
    ui::btn* btnbuscar;
    ui::etiqueta* lblnombre;
    ui::chk* chkdeuda;
    ui::grddatos* grdordenes;
    ui::txt* txtfecemision;
    ui::txt* txtfecvencimiento;
    ui::etiqueta* lblestado;
    ui::grddatos* grddetalle;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtsaldo;
    ui::btn* btnctacte;
    ui::btn* btnpendientes;
    ui::btn* btnimprimir;
    ui::btn* btnotro;

    void cargar();           // the person in the id box
    void listar_ordenes();   // the debt box
    void mostrar_orden();    // the chosen order
    void cuenta_corriente();
    void imprimir_pendientes();
    void imprimir_orden();

    // The lines an order shows (qDetalle): those of amount above zero, the description formed as
    // "descripcion - adic_concepto", then monto, saldo, id_periodo, id_concepto, id_registro.
    static zv::Cursor lineas_mostradas(const zv::Cursor& lineas);

private:
    void limpiar_orden();
    int fila_orden() const;  // -1 when none is chosen
    zv::Cursor qordenes_;
};

class frm_detalle_recibo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_detalle_recibo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;  // the order id; an empty one refuses

    ui::grddatos* grddetalle;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtsaldo;
};

}  // namespace billing
