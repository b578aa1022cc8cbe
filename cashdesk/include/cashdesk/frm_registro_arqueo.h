#pragma once
// "Registro de Arqueo de Caja": one cash count of an open session of the logged-in user, through
// four states: Choosing (session, area, responsible person, reason), Started ("Iniciar" read the
// expected amount and left the workstation's mark on the server; the close box is inert),
// Evaluated ("Evaluar" accepted the counted amount, asking about a surplus or a shortage) and
// Registered ("Terminar Arqueo" stored the count and its denomination row in one server step).
// "Evaluar" is open only once the count has started.
#include <QDate>
#include <utility>
#include <vector>

#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace ui {
class btn;
class cmb;
class edtlargo;
class grddatos;
class txt;
}  // namespace ui

namespace cashdesk {

class cnt_dinero;
class txtimporte;

class frm_registro_arqueo : public ui::form_base {
    Q_OBJECT
public:
    enum class Estado { Eligiendo, Iniciado, Evaluado };

    explicit frm_registro_arqueo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void iniciar();
    void evaluar();
    void terminar();
    Estado estado() const { return estado_; }
    // The areas: name shown, code stored.
    static const std::vector<std::pair<QString, QString>>& areas();

    ui::cmb* cmbcaja;
    ui::cmb* cmbarea;
    ui::txt* txtresponsable;
    ui::edtlargo* edtmotivo;
    ui::txt* txtfecha_inicio;
    ui::txt* txthora_inicio;
    txtimporte* txtcalculo;
    cnt_dinero* cntdinero;
    txtimporte* txttotal_dinero;
    txtimporte* txtajuste;
    ui::txt* txtfecha_fin;
    ui::txt* txthora_fin;
    ui::edtlargo* edtanotacion;
    ui::btn* btniniciar;
    ui::btn* btnevaluar;
    ui::btn* btnterminar;

private:
    void elegir_caja();
    QString id_fondo_de(const QString& id_control) const;
    Estado estado_ = Estado::Eligiendo;
    std::vector<std::pair<QString, QString>> fondos_;  // id_control -> id_fondo
    QDate fecha_inicio_;
    QString hora_inicio_;
    QString hora_fin_;
    zv::Decimal esperado_;
};

// "Listado de Arqueos": every cash count; a double click prints that count's sheet.
class frm_arqueos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_arqueos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The sheet of the chosen row's count.
    void imprimir_fila(int fila);

    ui::grddatos* grdarqueos;
};

}  // namespace cashdesk
