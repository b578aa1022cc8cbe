#pragma once
// The decisions on an aid request: the credit committee's approval (frm_aprobar_prestamo, with
// the repayment's instalments), the approval of the right (frm_aprobar_derecho) and the older
// processing of the fixed types (frm_procesar_solicitud_auxilio). Each decision is one server
// call (AuxEcon::decidir_solicitud); the screen checks what the user left out, in order.
// Argument: the request id (empty: the screen does not open). Returns the id after a decision,
// "X" when closed without one.
#include <QDate>
#include <QSpinBox>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/registro.h"

namespace cashdesk {
class cmbfondosop;
}

namespace loans {

class frm_aprobar_derecho : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_aprobar_derecho(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void confirmar();

    ui::txt* txtcodigo;
    ui::txt* txtsolicitante;
    ui::opts* optestado;  // 1 "Aprobar", 2 "Rechazar"
    ui::txt* txtautoriza;
    ui::txt* txtpresidente;
    ui::txtnumdec* txtsolicitado;
    ui::txtnumdec* txtaprobado;
    QSpinBox* spncuotas;  // shown by the credit committee's screen only
    ui::cntfecha* fecaprob;
    cashdesk::cmbfondosop* cmbfondo;
    ui::btn* btnconfirmar;

protected:
    frm_aprobar_derecho(const QString& modo, QWidget* padre);
    void elegir_estado(int estado);
    // The instalment bounds of the type: equal bounds fix and lock the number.
    bool cuotas_fijas() const;

    QString modo_;
    zv::Registro solicitud_;
    zv::Registro tipo_;
};

class frm_aprobar_prestamo : public frm_aprobar_derecho {
    Q_OBJECT
public:
    explicit frm_aprobar_prestamo(QWidget* padre = nullptr);
};

class frm_procesar_solicitud_auxilio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_procesar_solicitud_auxilio(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void procesar();

    ui::txt* txtidsolicitud;
    ui::txt* txttipo;
    ui::txt* txtsolicitante;
    ui::txtnumdec* txtfondosolicitante;
    ui::txt* txtgarante;
    ui::txtnumdec* txtfondogarante;
    ui::txtnumdec* txtsolicitado;
    ui::txt* txtevaluado;
    ui::txt* txtpresidente;
    ui::cntfecha* fecproceso;
    ui::opts* optestado;
    ui::txtnumdec* txtmonto;
    cashdesk::cmbfondosop* cmbfondo;
    ui::btn* btnprocesar;

private:
    void elegir_estado(int estado);
    QString id_;
};

// The older requests (types "A", "S", "M") still waiting, from the menu: "Procesar" opens the
// older processing with the chosen one and reloads the list.
class frm_solicitudes_auxilio_antiguas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_solicitudes_auxilio_antiguas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    bool cargar();
    void procesar();

    ui::grddatos* grdsolicitudes;
    ui::btn* btnprocesar;
};

// The person's name in name order (given names, then surnames) or in surname order
// ("PEREZ LUNA, ANA"), each part trimmed.
QString nombre_persona(const zv::Registro& p, bool apellidos_primero = false);

}  // namespace loans
