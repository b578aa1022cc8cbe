#pragma once
// "Cierre de Caja ": the older closing, without a count of notes and coins. The balance is the
// opening plus income minus outflow of the closing report's figures; the server re-checks it in
// the same closing step as the newer screen (Caja::cerrar_caja_sin_conteo) and writes no count.
// Prints the closing summary and then the discount log.
#include <QDate>

#include "ui/form_base.h"

namespace ui {
class btn;
class cmb;
class txt;
class txtclave;
}  // namespace ui

namespace cashdesk {

class txtimporte;

class frm_ciere_caja : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ciere_caja(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cerrar_caja();

    ui::cmb* cmbcaja;
    ui::txt* txtfecha_apertura;
    ui::txt* txthora_apertura;
    txtimporte* txtmonto_apertura;
    txtimporte* txtingresos;
    txtimporte* txtegresos;
    txtimporte* txtsaldo;
    ui::txt* txtfecha_cierre;
    ui::txt* txthora_cierre;
    ui::txtclave* txtclave;
    ui::btn* btncerrar;

private:
    void elegir_caja();
    bool mostrar_cifras();
    QDate fecha_cierre_;
    QString hora_cierre_;
};

}  // namespace cashdesk
