#pragma once
// "Aperutra Diaria de Fondo": the day's cash session of a fund, opened with the amount of the
// fund's latest closing after the cashier's password is checked again. The server opens it in
// one step (Caja::aperturar_caja) and refuses a fund opened meanwhile or an amount that is no
// longer the latest closing's.
#include <QDate>

#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace ui {
class btn;
class cmb;
class txt;
class txtclave;
class txtnumdec;
}  // namespace ui

namespace cashdesk {

class frm_aperturar_caja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_aperturar_caja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The chosen fund's latest closing: amount, reference line, date and time.
    void cargar_saldo();
    void aperturar();

    ui::txt* txtusuario;
    ui::cmb* cmbfondo;
    ui::txtnumdec* txtmonto;
    ui::txt* txtfecha;
    ui::txt* txthora;
    ui::txt* txtreferencia;
    ui::txtclave* txtclave;
    ui::btn* btnaperturar;

private:
    void elegir_fondo();
    QDate fecha_;
    QString hora_;
    zv::Decimal monto_;
};

}  // namespace cashdesk
