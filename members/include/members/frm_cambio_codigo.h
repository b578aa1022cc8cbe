#pragma once
// A tenant or third party becomes a member: frm_cambio_codigo (not modal) gives the person a
// member code, typed or drawn from GEN01. The screen checks what it can show at once; the change
// itself, and the same checks again, are one server transaction (gen_cambiar_codigo_socio).
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {

class frm_cambio_codigo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cambio_codigo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The "Id. Persona" box's leaving step: reads the person, shows the name.
    bool cargar_persona();
    void generar_automatico(bool marcado);
    void procesar();

    ui::txt* txtid_persona;
    ui::etiqueta* lblnombre;
    ui::txt* txtletra;
    ui::txt* txtcodigo;
    ui::chk* chkautomatico;
    ui::btn* btnprocesar;

private:
    // Checks 2 and 3 of the load for the id in the box, with their messages.
    bool persona_aceptable(bool mostrar_nombre);
};

}  // namespace members
