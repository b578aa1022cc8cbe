#pragma once
// What the parameter editors share: their controls built from tables of rows (label, kind,
// code), and the save that writes only the codes whose value the user changed.
//
// Writing only what changed keeps what another workstation saved meanwhile, and keeps a stored
// value that a control cannot show (a concept a list does not offer, a number out of a counter's
// range): the control shows it as empty or clamped, and unless the user changes it, it is not
// written back.
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/valor.h"

class QWidget;

namespace admin {

enum class Clase {
    Texto,        // ui::txt; `a` the maximum length (0: none)
    Digitos,      // ui::txt taking digits only; `a` of them at most
    Ingreso,      // billing::cmbconceptos of income concepts
    Egreso,       // billing::cmbconceptos of expense concepts
    DocEmitido,   // accounting::cmbdoctrib of issued types
    Persona,      // members::cntobtpersona
    Contador,     // ui::cont from `a` to `b`
    Porcentaje,   // spin box 0 to 100 in steps of 0.01
    Monto,        // ui::txtnumdec with `a` integer digits and 2 decimals
    Numero,       // ui::txtnumdec with the decimals of set01
    Entero,       // ui::txtnumdec of whole numbers
    Archivo,      // path box with a "..." button opening a file dialog (extension "db")
    Carpeta,      // path box with a "..." button opening a folder dialog; `titulo` its title
    TipoCambio,   // "COMPRA" "C" / "VENTA" "V"
    Lectura,      // ui::txt that the user cannot type into
    Salida,       // members::txtvalida: a text box whose screen sets a leaving step; `a` as Texto
};

struct Fila {
    Fila(QString e, Clase k, QString c, int a_ = 0, int b_ = 0, QString t = QString())
        : etiqueta(std::move(e)), clase(k), codigo(std::move(c)), a(a_), b(b_), titulo(std::move(t)) {}
    QString etiqueta;
    Clase clase;
    QString codigo;  // in lower case; a second control of the same label gets its own code
    int a = 0, b = 0;
    QString titulo;  // the folder dialog's title
};

struct Grupo {
    QString titulo;  // empty: the rows stand without a frame
    std::vector<Fila> filas;
};

// One control of an editor: how it shows a stored value and what it holds now.
struct Control {
    QWidget* widget = nullptr;
    Clase clase = Clase::Texto;
    std::function<void(const zv::Valor&)> poner;
    // Texts trimmed, a list's or person box's identifier (empty when none), numbers as Decimal.
    std::function<zv::Valor()> leer;
};

// Builds the rows of `grupos` into a widget of `padre` (labels on the left, each group framed).
// Each control is named by its kind and code ("txtgen01", "cmbcja09", "cntcrd02", "spncja19",
// "numcja16", "btnfac06" for the path button) and kept in `controles` by code.
class Formulario {
public:
    QWidget* construir(const std::vector<Grupo>& grupos, QWidget* padre);
    const Control& control(const QString& codigo) const { return controles_.at(codigo); }
    bool tiene(const QString& codigo) const { return controles_.count(codigo) > 0; }

private:
    Control crear(const Fila& f, QWidget* padre);
    std::map<QString, Control> controles_;
};

// One code to save: the value to write now, and the one the screen showed at opening.
struct Campo {
    QString codigo;
    QString nombre;  // for the status line of editors that show one
    std::function<zv::Valor()> valor;
    zv::Valor inicial;
};

class Escritura {
public:
    void agregar(const QString& codigo, std::function<zv::Valor()> valor, const QString& nombre = QString());
    // What every field shows now becomes its value at opening.
    void fijar_iniciales();
    void fijar_inicial(const QString& codigo, const zv::Valor& v);
    // The fields whose value differs from their value at opening, in order.
    std::vector<const Campo*> cambiados() const;
    // Writes the changed fields in order through actualizar_valor_parametro; `antes` runs before
    // each write. A written field takes its new value as its value at opening, so that a save
    // retried after a failure writes only what is still missing. False at the first failed write
    // (the gateway has shown its message).
    bool grabar(const std::function<void(const Campo&)>& antes = {});
    const std::vector<Campo>& campos() const { return campos_; }

private:
    std::vector<Campo> campos_;
};

// The screen of the smaller editors: its controls, its save and its one button.
class frm_editor_parametros : public ui::form_base {
    Q_OBJECT
public:
    const Control& control(const QString& codigo) const { return form_.control(codigo); }
    // The save of the screen's button; true when every changed code was written.
    virtual bool grabar() = 0;
    ui::btn* btnactualizar = nullptr;

protected:
    explicit frm_editor_parametros(QWidget* padre) : ui::form_base(padre) {}
    // The button (caption with its access key), connected to grabar().
    ui::btn* crear_boton(const QString& caption);
    Formulario form_;
    Escritura escritura_;
};

// Creates the system parameters object anew from the server. When the rows cannot be read the
// workstation keeps the values it had (the gateway has shown its message).
void recrear_parametros();

// The system parameters object of this workstation (an empty one when none is loaded).
const zv::Valor& parametro(const QString& codigo);

// A number in a fixed width, as the older editors write it ("5.000000" for 6 decimals).
zv::Valor numero_en(const zv::Valor& v, int decimales);

}  // namespace admin
