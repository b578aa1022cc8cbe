#pragma once
// Assignment of stalls to members: the control screen control_asignacion_puestos (the member
// links in force, assigning and releasing) and the modal assignment screen frm_asigpuesto, which
// answers the assigned stall or "X". The assignment and its order are written by one server
// procedure in one transaction (Generales::asignar_puesto_socio).
#include <QDate>
#include <QString>
#include <optional>

#include "members/ctrs_especificos.h"
#include "members/ctrs_personas.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {

class control_asignacion_puestos : public ui::form_base {
    Q_OBJECT
public:
    explicit control_asignacion_puestos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads the list again in the chosen order; `actual` becomes the current row when listed.
    void cargar(const QString& actual = QString());
    void asignar();
    void liberar();

    ui::opts* optordenar;  // 1 Id. Puesto, 2 Cod. Puesto, 3 Id. Socio, 4 Apellidos y Nombres
    ui::grddatos* grdasignados;
    ui::btn* btnasignar;
    ui::btn* btnliberar;
};

class frm_asigpuesto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_asigpuesto(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void buscar_socio();
    void asignar();

    ui::cntfecha* cntfecha1;
    ui::txt* txtsocio;  // the member's name; the id is id_socio
    ui::btn* btnbuscar;
    cmbpuestos* cmbpuesto;
    ui::cmb* cmbtipo;
    ui::btn* btnasignar;
    ui::btn* btnsalir;
    QString id_socio;

private:
    bool validar();
};

// The two older assignment screens, one class with their differences: a one-line order (cja02,
// not multiplied), then the payment screen for it. Written in the same server transaction as
// frm_asigpuesto, so a second "Asignar" after a payment screen that did not answer "S" is refused
// by the one-member-link rule and writes nothing.
class frm_asigna_base : public ui::form_base {
    Q_OBJECT
public:
    struct Diseno {
        QString etiqueta_fecha, etiqueta_socio, etiqueta_puesto;
        ui::Argumentos busqueda;  // arguments of frm_listado_buscar_persona
        QString pantalla_pago;
        bool contesta_puesto;  // answers the stall after "S"; otherwise nothing
    };
    frm_asigna_base(Diseno d, QWidget* padre);
    bool init(const ui::Argumentos& args) override;
    void buscar_socio();
    void asignar();

    ui::cntfecha* cntfecha1 = nullptr;  // frm_asigna_puesto
    ui::txt* txtfecha = nullptr;        // frm_asigna_socio_puesto: a plain date box
    cntpersona* cntpersona1;
    ui::btn* btnbuscar;
    cmbpuestos* cmbpuesto;
    ui::txt* txtid_asignacion;
    ui::btn* btnasignar;

private:
    std::optional<QDate> fecha() const;
    Diseno d_;
};

class frm_asigna_puesto : public frm_asigna_base {
    Q_OBJECT
public:
    explicit frm_asigna_puesto(QWidget* padre = nullptr);
};

class frm_asigna_socio_puesto : public frm_asigna_base {
    Q_OBJECT
public:
    explicit frm_asigna_socio_puesto(QWidget* padre = nullptr);
};

}  // namespace members
