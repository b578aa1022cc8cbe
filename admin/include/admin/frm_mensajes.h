#pragma once
// Internal messages: the list of the logged-in user's messages, composing one, reading one.
#include <QLabel>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace admin {

// "Listado de Mensajes": the messages addressed to the logged-in user; each fill refreshes the
// clock panel's unread line.
class lista_mensajes : public ui::form_base {
    Q_OBJECT
public:
    explicit lista_mensajes(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Fills the grid again; false after a failed read (the gateway has shown its message).
    bool llenar_grilla();
    // Opens the message of the chosen row; nothing on an empty grid.
    void abrir_mensaje();

    ui::grddatos* grdmensajes;
    ui::btn* btnnuevo;
    ui::btn* btnrefrescar;
};

// "Para:" list: the active users other than the logged-in one, filled on first use.
class cmbdestinatario : public ui::cmb {
    Q_OBJECT
public:
    explicit cmbdestinatario(QWidget* padre = nullptr) : ui::cmb(padre) {}

protected:
    void llenar() override;
};

// "Envio de Mensaje".
class frm_enviar_correo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_enviar_correo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void enviar();

    ui::txt* txtde;
    cmbdestinatario* cmbpara;
    ui::txt* txttitulo;
    ui::txt* txtmensaje;
    ui::chk* chkencriptar;
    ui::btn* btnenviar;

private:
    void habilitar();
};

// "Leer Mensaje": opened with a message identifier, returns "V".
class frm_leermensaje : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_leermensaje(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void validar_clave();

    ui::txt* txtde;
    ui::txt* txtfecha;
    ui::txt* txttitulo;
    QPlainTextEdit* edtmensaje;
    ui::txtclave* txtclave;
    ui::btn* btnclave;
};

// The logged-in user's staff names and user name: "NOMBRES APEPAT APEMAT [USUARIO]".
QString nombre_mostrado(const QString& nombres, const QString& apepat, const QString& apemat, const QString& usuario);

}  // namespace admin
