#pragma once
// The seven-page editor of the system parameters. It shows this workstation's parameter values,
// saves the codes whose value the user changed (in the order the listing gives them) and then
// loads the parameters anew. Modeless, without a close box: a successful save closes it.
#include <QString>

#include "admin/editor_parametros.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace admin {

class frm_parametros_sistema : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_parametros_sistema(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // Fills the controls and builds the code map; false when the listing could not be read.
    bool cargar_datos();
    // The save of "Grabar Parametros"; true when every changed code was written.
    bool grabar_parametros();

    // The control of a code (its widget is named by kind and code, see Formulario).
    const Control& control(const QString& codigo) const { return form_.control(codigo); }
    // The codes the save would write, in order (those in use whose value changed).
    QStringList codigos_cambiados() const;
    // The codes in use (listed and shown), in the order of the writes.
    QStringList codigos_en_uso() const;

    ui::pf_gen* pgfparametros;
    ui::btn* btngrabar;

private:
    Formulario form_;
    Escritura escritura_;
};

}  // namespace admin
