#pragma once
// The older sheet screen's add-vehicle dialog: it edits a line object in place (Accion,
// Seleccionado, Placa, Tipo, ColVehic, Propietario, Monto, Contado, Id_Tipo, Id_Registro,
// IdComprobante), opened with billing::abrir_con_objeto, and writes nothing: the sheet stores its
// lines when it is saved. Accion "X" asks for a new line (taken as "N"), "E" edits the given one.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/registro.h"

namespace parking {

// A line object with its eleven properties at their initial values (Accion "X").
zv::Registro linea_vehiculo();

class frm_add_vehic_plantilla : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_add_vehic_plantilla(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;  // its object: billing::objeto_en_curso()
    // The chosen type's price into the amount.
    void elegir_tipo();
    void registrar();

    ui::chk* chkseleccionado;
    ui::txt* txtplaca;
    ui::cmb* cmbtipo;
    ui::txt* txtcolor;
    ui::txt* txtpropietario;
    ui::txtnumdec* txtmonto;
    ui::chk* chkcontado;
    ui::btn* btnregistrar;

    zv::Registro* objeto() const { return objeto_; }

private:
    void habilitar();
    zv::Registro propio_ = linea_vehiculo();
    zv::Registro* objeto_ = &propio_;
};

}  // namespace parking
