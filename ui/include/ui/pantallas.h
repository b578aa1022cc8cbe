#pragma once
// The screen registry: every screen is opened by its name, through abrir_pantalla(), from other
// screens, menu items and toolbar buttons alike. Each library registers its screens once at
// start-up (ui::registrar_pantallas() for these of ui; the program calls every library's).
//
// Command language of the menu rows and toolbar buttons (`comando`). It is small and closed:
// a command names one screen or one registered program and gives literal arguments; nothing in
// it is evaluated, looked up in variables or passed to a shell.
//
//     comando    = "DO" "FORM" nombre [ "WITH" argumentos ]     opens the screen
//                | "DO" nombre [ "WITH" argumentos ]            runs the registered program
//     argumentos = argumento { "," argumento }
//     argumento  = '"' { any character but '"' } '"'           a text, kept exactly (blanks too)
//                | "'" { any character but "'" } "'"
//                | [ "-" ] digits [ "." digits ]                 a number
//                | "{^" yyyy "-" mm "-" dd "}"                   a date
//                | ".F." | ".NULL."                              false: an argument not given
//     nombre     = letter { letter | digit | "_" }
//
// Keywords and names are case-blind; blanks separate tokens; nothing may follow the last
// argument. Examples: `DO FORM frm_personas`, `DO FORM frm_personas WITH "S", 2`,
// `do form frm_rango_fechas with {^2024-03-01}, .F.`, `DO salir`.
// A command that cannot run shows "Error ejecutando comando: " and the reason (stop icon, title
// "Error") and leaves the program running.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/form_base.h"
#include "zentavo/valor.h"

class QWidget;

namespace ui {

using FabricaPantalla = std::function<form_base*(QWidget* padre)>;
using Programa = std::function<void(const Argumentos& args)>;

// Registers (or replaces) a screen by name; names are case-blind.
void registrar_pantalla(const QString& nombre, FabricaPantalla fabrica);
template <class T>
void registrar_pantalla(const QString& nombre) {
    registrar_pantalla(nombre, [](QWidget* padre) -> form_base* { return new T(padre); });
}
bool existe_pantalla(const QString& nombre);
QStringList pantallas_registradas();

// A program a command can run with DO (quitting, a start-of-day job run by hand and the like).
void registrar_programa(const QString& nombre, Programa programa);
bool existe_programa(const QString& nombre);
// Runs a registered program with values as they stand (a screen reaching another library's
// builder without linking it: nothing is put into command text). An unknown name shows
// "Error ejecutando comando: no existe el programa ..." and gives false.
bool ejecutar_programa(const QString& nombre, const Argumentos& args = {});

// What an opening did.
struct Apertura {
    bool abierta = false;          // the start step accepted the screen and it was shown
    zv::Valor retorno;             // a modal screen's answer (false for a refused or modeless one)
    form_base* pantalla = nullptr; // a modeless screen still open (it deletes itself on closing)
    QString error;                 // why it could not be opened (unknown name, too many arguments)
};

// Opens a screen by name: builds it, runs its start step with the arguments (padded with false
// up to those it declares), then shows it modal (waiting for it and handing back `retorno`) or
// modeless as the screen itself is set up. A refused screen is never shown. `padre` defaults to
// the active window. Failures are not shown here: see abrir_pantalla and ejecutar_comando.
Apertura abrir(const QString& nombre, const Argumentos& args = {}, QWidget* padre = nullptr);
// The same forcing the mode.
Apertura abrir_modal(const QString& nombre, const Argumentos& args = {}, QWidget* padre = nullptr);
Apertura abrir_no_modal(const QString& nombre, const Argumentos& args = {}, QWidget* padre = nullptr);

// The everyday form: a modal screen's `retorno` (false when refused or modeless); an unknown
// screen shows "Error ejecutando comando: ..." and gives false.
zv::Valor abrir_pantalla(const QString& nombre, const Argumentos& args = {}, QWidget* padre = nullptr);

// A parsed command.
struct Comando {
    bool es_pantalla = true;  // DO FORM; otherwise DO of a program
    QString nombre;           // lower case
    Argumentos argumentos;
};
// Parses a command text; nullopt with the reason in *error when it is malformed.
std::optional<Comando> analizar_comando(const QString& texto, QString* error = nullptr);

// Runs a command text (menu, side menu, toolbar). False after showing
// "Error ejecutando comando: <reason>" for an empty, malformed or unknown command.
bool ejecutar_comando(const QString& texto, QWidget* padre = nullptr);

// For tests: answers the modal screens opened by name instead of waiting on them, so that a
// screen that opens another is testable offscreen. Once installed, every modal screen whose
// start step accepts it is handed to the next answer queued for its name, in place of its event
// loop; the answer may work the screen's controls, set `retorno` and close it. A screen left open
// by its answer, or opened without any answer queued, is closed without a choice (its close step
// runs, `retorno` is what its start step set). Modeless screens are shown as usual.
class GuionPantallas {
public:
    using Accion = std::function<void(form_base&)>;

    // Queues an action on the next opening of that screen.
    void responder(const QString& pantalla, Accion accion);
    // Queues an answer: sets `retorno` and closes the screen.
    void responder_con(const QString& pantalla, const zv::Valor& retorno);

    struct Anotacion {
        QString pantalla;
        Argumentos argumentos;  // as padded for the start step
        bool mostrada = false;  // the start step accepted it
        zv::Valor retorno;      // what the caller got back
    };
    const std::vector<Anotacion>& aperturas() const { return aperturas_; }
    QStringList pantallas() const;  // names opened, in order
    void limpiar() { aperturas_.clear(); acciones_.clear(); }

    // Used by the registry.
    std::optional<Accion> tomar(const QString& pantalla);
    void anotar(Anotacion r) { aperturas_.push_back(std::move(r)); }

private:
    std::vector<std::pair<QString, Accion>> acciones_;
    std::vector<Anotacion> aperturas_;
};

// Installs the test answers (nullptr removes them); returns the previous ones.
std::shared_ptr<GuionPantallas> instalar_guion_pantallas(std::shared_ptr<GuionPantallas> guion);

// Registers the screens of this library (print dialogs, message dialog).
void registrar_pantallas();

}  // namespace ui
