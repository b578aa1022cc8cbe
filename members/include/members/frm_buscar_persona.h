#pragma once
// The four person search dialogs. Each is modal, keeps its person lists as Cursor members while
// it is open, and answers the chosen person's id_persona or "X" when closed without a choice.
//
//   frm_listado_buscar_persona (kind "T"/"S"/"I", show option 1-3): persons with or without debt;
//       typing keeps the shown rows that contain the text.
//   frm_buscar_persona: every registered person, members marked " (SOCIO)"; typing shows the
//       rows of the full list that contain the text.
//   frm_lista_socios_activos (kind "S" members, "I" tenants) and frm_listapersonas_registradas:
//       typing makes current the first name that begins with the text.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace members {

class frm_listado_buscar_persona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_listado_buscar_persona(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbmostrar;
    ui::txt* txtfiltro;
    ui::lst* lstpersonas;
    ui::btn* btnseleccionar;

private:
    void mostrar();  // the rows of the "Mostrar" option
    void filtrar();  // a change of the filter text
    void llenar_lista();
    void seleccionar();

    zv::Cursor qpersonas_;   // the persons of the kind asked
    zv::Cursor qmostrados_;  // the rows now listed
    bool mostrando_ = false;
};

class frm_buscar_persona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_buscar_persona(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtbuscar;
    ui::lst* lstpersonas;
    ui::btn* btnseleccionar;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buscar();
    void seleccionar();

    zv::Cursor qtodos_;      // the full list
    zv::Cursor qmostrados_;  // the list shown
};

// Base of the two dialogs that move to the first name that begins with the typed text, over a
// grid of the single column "Apellidos y Nombres".
class frm_busqueda_inicial : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_busqueda_inicial(QWidget* padre);

    ui::txt* txtbuscar;
    ui::grddatos* grdpersonas;
    ui::btn* btnseleccionar;

protected:
    // Shows the rows (apenom, id_persona), the first one current, and puts the focus in the box.
    void cargar(zv::Cursor personas);

private:
    void buscar();
    void seleccionar();
};

class frm_lista_socios_activos : public frm_busqueda_inicial {
    Q_OBJECT
public:
    explicit frm_lista_socios_activos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
};

class frm_listapersonas_registradas : public frm_busqueda_inicial {
    Q_OBJECT
public:
    explicit frm_listapersonas_registradas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
};

// "PATERNO MATERNO, NOMBRES" from persona_listado's columns, each part trimmed.
QString nombre_persona(const zv::Cursor& c, int fila);

}  // namespace members
