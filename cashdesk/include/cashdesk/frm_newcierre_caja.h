#pragma once
// "Registro de Cierre": the cashier closes one of the sessions the server lists for the user,
// counting notes and coins for a cash fund ("C") or taking the server's amount for a bank fund
// ("B"). The closing is one server step (Caja::cerrar_caja) that re-checks the session and the
// amount; when the figures changed since they were read it refuses with the new ones, which the
// screen then shows, keeping the counts. The closing prints through generar_cierre_caja.
#include <QDate>

#include "ui/form_base.h"

namespace ui {
class btn;
class cmb;
class txt;
class txtclave;
}  // namespace ui

namespace cashdesk {

class cnt_dinero;
class txtimporte;

class frm_newcierre_caja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_newcierre_caja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The fund's kind applied: counters and adjustment open for "C", shut for "B".
    void dinero();
    // "Total de Dinero" from the eleven counts.
    void calcular_dinero();
    void registrar();

    QString tipo_fondo;
    ui::cmb* cmbcaja;
    ui::txt* txtfecha_apertura;
    ui::txt* txthora_apertura;
    txtimporte* txtmonto;
    txtimporte* txtingresos;
    txtimporte* txtegresos;
    txtimporte* txttotal_cierre;
    ui::txt* txtfecha_cierre;
    ui::txt* txthora_cierre;
    cnt_dinero* cntdinero;
    txtimporte* txttotal_dinero;
    txtimporte* txtajuste;
    ui::txtclave* txtclave;
    ui::btn* btnregistrar;

private:
    void elegir_caja();
    // The session's figures shown; false when they could not be read.
    bool mostrar_cifras();
    QDate fecha_cierre_;
    QString hora_cierre_;
};

}  // namespace cashdesk
