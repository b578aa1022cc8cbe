#pragma once
// Paying part of what an order or a voucher line asks for.
//
//   frm_cobro_parcial ("Registro de Pago Parcial", modal, by order id): some open lines ticked,
//       each for its whole balance, with the order's negative lines, the cash for their net taken in frm_dinero (whose fund, not the one on this
//       screen, receives the money) and the payment written by the payment step with its CJA09 id
//       on the movements and the payment row. Answers 1 once paid, else 0.
//   frm_item_sel_pago (modal, by order id): the open lines ticked; answers their ids each followed
//       by "|", or "X" when closed without choosing.
//   frm_pago_a_cuenta ("Actualización Pago a Cuenta", modal, with the voucher line's value object):
//       the amount collected now on a voucher line split into its taxed, untaxed or exempt part
//       and the tax; "Actualizar" writes the five values back into the object (answers "S").
#include <QString>

#include "billing/ctrs_caja.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace billing {

class frm_cobro_parcial : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cobro_parcial(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::etiqueta* lblrecibo;
    ui::grddatos* grdlineas;  // tick, description, balance, amount to pay, then the line's keys
    cmbfonop* cmbfondo;
    ui::btn* btnprocesar;

    void marcar(int fila);  // a click on a line
    void procesar();
    zv::Decimal total() const;

private:
    QString id_orden_;
    zv::Cursor lineas_orden_;  // every line of the order, as loaded
};

class frm_item_sel_pago : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_item_sel_pago(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdlineas;  // tick, concept, balance, payment, then the line id
    ui::txtnumdec* txtseleccionado;
    ui::btn* btnregistrar;

    void marcar(int fila);
    void registrar();
};

class frm_pago_a_cuenta : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_pago_a_cuenta(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;  // its object: objeto_en_curso()

    ui::txt* txtdescripcion;
    ui::txtnumdec* txtafecto;
    ui::txtnumdec* txtinafecto;
    ui::txtnumdec* txtexonerado;
    ui::txtnumdec* txtimpuesto;
    ui::txtnumdec* txttotal;
    ui::btn* btnactualizar;

    void salir_afecto();
    void salir_sin_impuesto(ui::txtnumdec* caja);  // "Inafecto" or "Exonerado"
    void actualizar();

private:
    zv::Registro* objeto_ = nullptr;
};

}  // namespace billing
