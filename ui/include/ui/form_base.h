#pragma once
// The base screen of every screen of the program. A screen derives from form_base, builds its
// controls in its constructor (the load step and the start of the controls), takes the caller's
// arguments in init() (the start step) and is opened by name through the screen registry
// (ui/pantallas.h), never by its constructor alone:
//
//     class frm_categoria_datos : public ui::form_base {
//     public:
//         explicit frm_categoria_datos(QWidget* padre = nullptr);
//         int num_argumentos() const override { return 1; }
//         bool init(const ui::Argumentos& args) override;  // args[0] null when not given
//     };
//
// `retorno` starts as false (a null Valor); a screen that can be closed without a choice sets it
// to "X" in init(). Escape, the close box and the screen's "Cerrar" (pedir_cierre) ask the screen
// first (confirmar_cierre). The close step runs once, however the screen closes (its own button,
// the close box, Escape, the registry): it rebuilds the menu bar in production mode once the menu exists,
// then the registry hands `retorno` back and destroys the screen with its Cursor members.
#include <QDialog>
#include <QString>
#include <vector>

#include "zentavo/registro.h"
#include "zentavo/valor.h"

class QKeyEvent;

namespace ui {

// The caller's arguments; a missing one is false, that is a null Valor.
using Argumentos = std::vector<zv::Valor>;

// A screen's answer that means false (never set), as opposed to a value.
inline bool es_falso(const zv::Valor& v) { return v.es_nulo(); }
// "X": closed without a choice.
inline bool es_x(const zv::Valor& v) { return v.es_texto() && v.texto() == QLatin1String("X"); }

class form_base : public QDialog {
    Q_OBJECT
public:
    explicit form_base(QWidget* padre = nullptr);
    ~form_base() override;

    QString accion;     // "N" new record, "E" editing an existing one
    zv::Registro oreg;  // the record the screen edits
    zv::Valor retorno;  // false until set; "X" closed without a choice
    QString mensaje;    // confirmation shown after a successful save

    // The start step. `args` holds exactly num_argumentos() values (missing ones null).
    // Returning false refuses the screen: it is never shown.
    virtual bool init(const Argumentos& args);
    // How many arguments the start step declares; the registry refuses a call with more.
    virtual int num_argumentos() const { return 0; }

    // Closes the screen through its close step (the system's "release" of a screen), asking
    // nothing: the screen's own code after a save, the registry.
    void cerrar();
    // The user's way out: Escape, the close box and the screen's own "Cerrar" / "Salir" button
    // all come here, so a screen with work not yet saved asks the same question on each
    // (confirmar_cierre); a false answer keeps the screen open with what was typed.
    void pedir_cierre();
    bool cerrado() const { return cerrado_; }

    // Screens shown before the login and the message dialog rebuild no menu when they close.
    void set_reconstruye_menu(bool si) { reconstruye_menu_ = si; }
    bool reconstruye_menu() const { return reconstruye_menu_; }

    // A screen without a close box: neither the close box nor Escape closes it; only its own
    // buttons (through cerrar()) do.
    void set_sin_cierre(bool si);
    bool sin_cierre() const { return sin_cierre_; }

    void done(int resultado) override;
    void reject() override;

protected:
    // Asked before the user closes the screen; false keeps it open. The base asks nothing.
    virtual bool confirmar_cierre() { return true; }
    // The common close step; a screen may replace it (and then hands back retorno itself).
    virtual void paso_cierre();
    // Runs the menu rebuild of the close step when the program is in production mode and the
    // menu exists.
    static void reconstruir_menu_si_procede();

    // Enter moves to the next control, as the screens expect; no button is pressed by default.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool cerrado_ = false;
    bool reconstruye_menu_ = true;
    bool sin_cierre_ = false;
};

}  // namespace ui
