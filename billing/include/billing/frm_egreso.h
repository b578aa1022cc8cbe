#pragma once
// The older expense voucher: frm_egreso ("Registro de Egreso", menu, modal) with its line dialog
// frm_additemegreso. A save is one server step (Caja::registrar_egreso): the receipt's number of a
// series of kind "E", the expense order and its lines, the received supporting document (or
// "XXXX" / "XXXXXXXX" without one) and the fund lowered, together or not at all.
#include <QString>
#include <optional>

#include "accounting/ctrs_contables.h"
#include "billing/ctrs_caja.h"
#include "members/ctrs_personas.h"
#include "plataforma/apis.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/registro.h"

namespace billing {

class frm_egreso : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_egreso(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbserie;
    ui::txt* txtnumero;
    ui::cntfecha* cntfecha1;
    cmbfonop* cmbfondo;
    ui::opts* optbuscar;  // 1 Id. Persona, 2 D.N.I., 3 R.U.C.
    members::txtvalida* txtidpersona;
    ui::btn* btnpersona;
    members::txtvalida* txtdni;
    members::txtvalida* txtruc;
    ui::txt* txtnombre;
    ui::grddatos* grdlineas;
    ui::btn* btnagregar;
    ui::btn* btneliminar;
    ui::txtnumdec* txttotal;
    ui::txt* txtglosa;
    ui::cmb* cmbautoriza;  // GR / CS
    ui::chk* chksindoc;
    accounting::cmbdocrecibe* cmbdocumento;
    ui::txt* txtseriedoc;
    ui::txt* txtnumdoc;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

    // The opening state: series read again, today, everything else empty, no search option.
    void nuevo();
    void elegir_busqueda(int opcion);
    bool salir_persona();
    void buscar_persona();
    void salir_dni();
    void salir_ruc();
    void agregar_item();
    void eliminar_item();
    void marcar_sin_documento();
    void grabar();

    std::optional<datos::AjustesApis> ajustes_apis;

private:
    void sumar();
    bool leer_persona(const QString& id);
    QString id_persona_;
};

// The line dialog: the caller's object gets Id_Concepto, Descripcion, Monto and Proceso "S" on
// "Registrar"; otherwise Proceso stays "N".
class frm_additemegreso : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_additemegreso(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    members::txtvalida* txtidconcepto;
    ui::btn* btnbuscar;
    ui::txt* txtdescripcion;
    ui::txtnumdec* txtmonto;
    ui::btn* btnregistrar;

    bool salir_concepto();
    void buscar();
    void registrar();

private:
    zv::Registro propio_;
    zv::Registro* objeto_ = &propio_;
};

}  // namespace billing
