#pragma once
// The message dialog: modal, without a close box; arguments the text and a button-set number
// (empty text: "Prueba de Pantalla"; empty number: 3). Answers 1/2 for "Si"/"No" (set 1),
// 3/4 for "Aceptar"/"Cancelar" (set 2), 2 for "Aceptar" (set 3); false until a button is
// pressed. Its voice button reads the message and the buttons' names aloud where the program
// has a speech engine. Closing rebuilds no menu.
#include "ui/controles_genericos.h"
#include "ui/form_base.h"

namespace ui {

class frm_mensaje : public form_base {
    Q_OBJECT
public:
    explicit frm_mensaje(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const Argumentos& args) override;

    // The maker's support contact line shown as the title (a setting of the installation).
    static QString linea_soporte;

    // Whether this build has a speech engine (the voice button btnvoz is shown only then).
    static bool tiene_voz();
    // What the voice button reads: the message, then each button's name on its own line.
    QString texto_lectura() const;

    lbtexto* lbmensaje;
    img* imglogo;

private:
    void responder(int n);
    void leer();
    QStringList nombres_voz_;
};

}  // namespace ui
