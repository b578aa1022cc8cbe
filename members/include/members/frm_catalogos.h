#pragma once
// The four small catalogues (stall categories, wall states, floor types, reasons of admission
// and withdrawal): one list screen and one modal editor each, built as one family over the
// description of each catalogue. The reasons editor adds its own fields.
//
// Editors: opened with an optional identifier (empty: a new entry, whose identifier is drawn
// from the catalogue's counter when it is saved); they answer the saved identifier or "X".
#include <QString>

#include "members/generales.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

class QGridLayout;

namespace members {

struct Catalogo {
    QString tabla, clave, codigo;  // table, key column, identifier code
    QString columna_descripcion;   // the description shown in the list
    QString titulo_lista, editor;  // list screen's title, editor screen's name
    QString titulo_nuevo, titulo_edicion, etiqueta_id, etiqueta_descripcion, etiqueta_activo;
    int largo_descripcion;  // 0: no limit on screen
    QString falta_descripcion, grabado_nuevo, grabado_edicion;
    bool sin_cierre;  // the editor has no close box
    datos::Generales::Consulta (datos::Generales::*listado)() const;
    datos::Generales::Consulta (datos::Generales::*obtener)(const QString&) const;
    int (datos::Generales::*insertar)(const zv::Registro&) const;
    int (datos::Generales::*modificar)(const zv::Registro&) const;

    static const Catalogo& categoria();
    static const Catalogo& estpared();
    static const Catalogo& estpiso();
    static const Catalogo& motivo();
};

// List screen: every entry, active or not, in the server's order; not modal, answers nothing.
class frm_catalogo_listado : public ui::form_base {
    Q_OBJECT
public:
    frm_catalogo_listado(const Catalogo& c, QWidget* padre);
    bool init(const ui::Argumentos& args) override;
    void cargar();

    ui::grdlista* grdlista1;
    ui::btnnuevo* btnnuevo1;
    ui::btneditar* btneditar1;

private:
    void abrir_editor(const QString& id);
    const Catalogo& cat_;
};

// Editor of one entry.
class frm_catalogo_datos : public ui::form_base {
    Q_OBJECT
public:
    frm_catalogo_datos(const Catalogo& c, QWidget* padre);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid;
    ui::txt* txtdescripcion;
    ui::chk* chkestado;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

protected:
    // Checks in the screen's order: false after the message, with the focus on the field.
    virtual bool validar();
    // Copies the screen into a record object of the table.
    virtual void a_registro(zv::Registro& r) const;
    // Fills the screen from the loaded row.
    virtual void desde_fila(const zv::Cursor& c);
    // Extra fields of a catalogue go here, under the description.
    QGridLayout* rejilla;
    const Catalogo& cat_;
    bool falta(ui::txt* campo, const QString& aviso);
};

class frm_categoria_listado : public frm_catalogo_listado {
    Q_OBJECT
public:
    explicit frm_categoria_listado(QWidget* padre = nullptr) : frm_catalogo_listado(Catalogo::categoria(), padre) {}
};
class frm_estpared_listado : public frm_catalogo_listado {
    Q_OBJECT
public:
    explicit frm_estpared_listado(QWidget* padre = nullptr) : frm_catalogo_listado(Catalogo::estpared(), padre) {}
};
class frm_estpiso_listado : public frm_catalogo_listado {
    Q_OBJECT
public:
    explicit frm_estpiso_listado(QWidget* padre = nullptr) : frm_catalogo_listado(Catalogo::estpiso(), padre) {}
};
class frm_motalbj_listado : public frm_catalogo_listado {
    Q_OBJECT
public:
    explicit frm_motalbj_listado(QWidget* padre = nullptr) : frm_catalogo_listado(Catalogo::motivo(), padre) {}
};

class frm_categoria_datos : public frm_catalogo_datos {
    Q_OBJECT
public:
    explicit frm_categoria_datos(QWidget* padre = nullptr) : frm_catalogo_datos(Catalogo::categoria(), padre) {}
};
class frm_estpared_datos : public frm_catalogo_datos {
    Q_OBJECT
public:
    explicit frm_estpared_datos(QWidget* padre = nullptr) : frm_catalogo_datos(Catalogo::estpared(), padre) {}
};
class frm_estpiso_datos : public frm_catalogo_datos {
    Q_OBJECT
public:
    explicit frm_estpiso_datos(QWidget* padre = nullptr) : frm_catalogo_datos(Catalogo::estpiso(), padre) {}
};

// Reasons: long and short descriptions, the kind ("A" Alta, "B" Baja) and the cash-movement
// flag. Opened for a new entry with a kind, the kind is fixed.
class frm_motalbj_datos : public frm_catalogo_datos {
    Q_OBJECT
public:
    explicit frm_motalbj_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtdesc_corta;
    ui::opts* opttipo;  // 1 Alta, 2 Baja
    ui::chk* chkreq_recb;

protected:
    bool validar() override;
    void a_registro(zv::Registro& r) const override;
    void desde_fila(const zv::Cursor& c) override;
};

}  // namespace members
