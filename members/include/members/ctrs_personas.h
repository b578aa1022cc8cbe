#pragma once
// Person selectors: compound controls that put a person of the register on a screen.
//   cntpersona     shows the person whose id_persona the screen set (cargar_persona).
//   cntobtpersona  looks a person up by the eight-character identifier typed or picked from the
//                  active members (frm_lista_socios_activos).
//   cntselpersona  finds a person by identifier, DNI or RUC; an unregistered DNI or RUC opens
//                  the name box for a new customer. Screens read its four boxes.
// A box that checks what was typed when it is left does so only when the user moves within the
// window: a message box or another window taking the focus does not run the check again.
#include <QString>
#include <functional>

#include "ui/ctrs_genericos.h"

namespace members {

// The search button of the selectors and containers: the picture Graficos/Pngs/buscar.png.
ui::btn* boton_buscar(QWidget* padre);

// Text box with a leaving step. `validar` false keeps the focus in the box.
class txtvalida : public ui::txt {
    Q_OBJECT
public:
    explicit txtvalida(QWidget* padre = nullptr) : ui::txt(padre) {}
    std::function<bool()> validar;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool validando_ = false;
};

class cntpersona : public ui::cnt {
    Q_OBJECT
public:
    explicit cntpersona(QWidget* padre = nullptr);
    QString id_persona;
    // Shows the person id_persona when exactly one row comes back; otherwise nothing changes.
    void cargar_persona();
    void limipar_datos();

    ui::txt* txtIdPersona;
    ui::txt* txtDni;
    ui::txt* txtRuc;
    ui::txt* txtNombres;
};

class cntobtpersona : public ui::cnt {
    Q_OBJECT
public:
    explicit cntobtpersona(QWidget* padre = nullptr);
    // Set only by a successful lookup; emptied with the names box when a lookup fails.
    QString id_persona;
    // False when it shows a message or the identifier is empty (then nothing changes).
    bool cargar_datos(const QString& id);

    txtvalida* txtIdPersona;
    ui::txt* txtNombres;
    ui::btn* btnbuscar;

private:
    bool salir_id();
    void buscar();
};

class cntselpersona : public ui::cnt {
    Q_OBJECT
public:
    explicit cntselpersona(QWidget* padre = nullptr);

    ui::cmb* CmbTipo;  // "P" identifier, "D" DNI, "R" RUC
    txtvalida* txtBuscar;
    ui::txt* txtIdPersona;
    ui::txt* txtDni;
    ui::txt* TxtRuc;
    ui::txt* txtRazSocial;  // open for typing only for a customer not in the register

    // The search box's leaving step; false keeps the focus there.
    bool validar_busqueda();

private:
    void elegir_tipo();
    void vaciar_datos();
};

}  // namespace members
