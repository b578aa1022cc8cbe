#pragma once
// Hand changes of an order line's amount, always with a justification that goes into the
// line-change log.
//
//   frm_modificar_monto_a_cobrar ("Monto del Detalle de Recibo", modal, by line id): changes the
//       line's issued amount ("Emitido") or its balance ("Saldo") through the server's hand-change
//       step (line, header and log row in one transaction; the line's other column follows by
//       the same difference, so what was paid stays paid). Answers "S" once a change has been
//       written, else "N"; after a change it shows the stored values.
//   frm_modificar_monto_id_ocobro ("Modificación de Monto a Cobrar", modal, with a value object of
//       Descripcion, Monto, Id_Registro, Justifica, Procesado): asks for the new amount and the
//       justification; "Actualizar Monto" sets Monto, Justifica (trimmed) and Procesado 1.
//   frm_actulizar_valor ("Actualizar  Pago", modal, by a maximum): answers an amount not above the
//       maximum; it has no close box, so the only way out is such an amount.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace billing {

class frm_modificar_monto_a_cobrar : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_modificar_monto_a_cobrar(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtrecibo;
    ui::txt* txtconcepto;
    ui::txtnumdec* txtmonto;
    ui::txtnumdec* txtsaldo;
    ui::opts* optvalor;  // 1 "Emitido", 2 "Saldo"
    ui::txtnumdec* txtnuevo;
    ui::edtlargo* edtjustifica;
    ui::btn* btnmodificar;

    void modificar();

private:
    // Reads the line, its header and its concept into the boxes; false after a failed read.
    bool mostrar();
    QString id_linea_;
    zv::Decimal monto_, saldo_;
};

class frm_modificar_monto_id_ocobro : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_modificar_monto_id_ocobro(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;  // its object: objeto_en_curso()

    ui::txt* txtconcepto;
    ui::txtnumdec* txtmonto;
    ui::edtlargo* edtjustifica;
    ui::btn* btnactualizar;

    void actualizar();

private:
    zv::Registro* objeto_ = nullptr;
};

class frm_actulizar_valor : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_actulizar_valor(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txtnumdec* txtmonto;
    ui::btn* btnactualizar;

    void actualizar();

private:
    zv::Decimal maximo_;
};

}  // namespace billing
