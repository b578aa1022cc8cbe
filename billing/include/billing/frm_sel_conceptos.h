#pragma once
#include "zentavo/registro.h"
// The concept pickers: modal screens that read the concept catalogue once when they open
// (concepto_listado of Caja), narrow it by type, state and a typed text, and answer the chosen
// concept's id, or "X" when closed without a choice. The caller checks the id with its own lookup.
//
//   frm_selec_concepto ("I"/"E", required): the type's concepts, active or not; the list narrows
//       to those containing the text; the new-concept button opens frm_conp_datos with the type.
//   frm_seladdingreso / frm_seladdegreso: income / expense concepts, active or not; "Seleccionar"
//       does nothing without a choice; the new-concept button opens frm_concepto_datos.
//   frm_selconcepto ("I"/"E", required): active concepts of the type in the catalogue's order on a
//       grid; typing moves to the first that begins with the text; only its two buttons close it.
//
// frm_set_conceptos, the older value-set screen: the set in force of a concept and its closed
// sets; its save adds the new set through the server's new-value-set step.
#include <QString>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {

// Base of the three pickers over a list of long descriptions that narrows as the user types.
class frm_lista_conceptos : public ui::form_base {
    Q_OBJECT
public:
    ui::txt* txtbuscar;
    ui::lst* lstconceptos;
    ui::btn* btnseleccionar;
    ui::btn* btnnuevo;

protected:
    frm_lista_conceptos(QWidget* padre, const QString& caption_seleccionar);
    // Reads the catalogue, keeps the concepts of `tipo` ("I" or "E"), active or not, by long
    // description, lists them and sets the answer to "X".
    void cargar(const QString& tipo);
    // The selected entry's id; empty when none is selected.
    QString elegido() const;
    // Opens the concept editor `editor` with `args`; a returned id is the answer and closes.
    void nuevo(const QString& editor, const ui::Argumentos& args);

private:
    void filtrar();
    zv::Cursor qconceptos_;  // the kept concepts
};

class frm_selec_concepto : public frm_lista_conceptos {
    Q_OBJECT
public:
    explicit frm_selec_concepto(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

private:
    QString tipo_;
};

// The income and expense pickers that create a concept through the older editor.
class frm_seladd : public frm_lista_conceptos {
    Q_OBJECT
public:
    bool init(const ui::Argumentos& args) override;

protected:
    frm_seladd(QWidget* padre, const QString& caption, const QString& tipo);

private:
    QString tipo_;
};

class frm_seladdingreso : public frm_seladd {
    Q_OBJECT
public:
    explicit frm_seladdingreso(QWidget* padre = nullptr);
};

class frm_seladdegreso : public frm_seladd {
    Q_OBJECT
public:
    explicit frm_seladdegreso(QWidget* padre = nullptr);
};

class frm_selconcepto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_selconcepto(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtbuscar;
    ui::grddatos* grdconceptos;
    ui::btn* btnseleccionar;
    ui::btn* btncancelar;

private:
    void buscar();
};

// An expense line for a caller that passes a result object (billing::abrir_con_objeto): the code
// padded to four and looked up, the amount, and on "Seleccionar" the object's id_concepto,
// descripcion and monto set. Opened without an object it does not open.
class frm_selegreso : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_selegreso(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtid_concepto;
    ui::txt* txtdescripcion;
    ui::txtnumdec* txtmonto;
    ui::btn* btnbuscar;
    ui::btn* btnseleccionar;

    void buscar_concepto();  // the code box's lost-focus step
    void buscar();           // the search button
    void seleccionar();

private:
    zv::Registro* objeto_ = nullptr;
};

class frm_set_conceptos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_set_conceptos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::cntfecha* cntdesde;
    ui::txtnumdec* txtmonto;
    ui::grddatos* grdhistorico;
    ui::btn* btngrabar;

private:
    void leer_sets();
    void grabar();

    QString id_concepto_;
    bool con_vigente_ = false;
    QDate desde_vigente_;
    zv::Decimal monto_vigente_;
};

}  // namespace billing
