#pragma once
// The chart of accounts screens. The classified chart (class, title, accounts under it) adds
// accounts under a sub-account of a title, changes descriptions, deletes unused accounts and
// prints the chart; the compact chart adds and edits accounts under any non-detail account. Both
// read the whole chart once per load and filter it on the workstation. Codes are the parent's
// code and a two-character segment, twelve characters at most; only descriptions change later.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace accounting {

// The level of an account by the length of its code (0 for a length outside the table).
int nivel_de_codigo(int largo);

class frm_ctb_plcontable : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ctb_plcontable(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads the chart and selects the class and title of `codigo` (and the account itself).
    void cargar(const QString& codigo = QString());
    void agregar();
    void modificar();
    void eliminar();

    ui::cmb* cmbclasifica;
    ui::lst* lsttitulos;
    ui::lst* lstcuentas;
    ui::btn* btnagregar;
    ui::btn* btneliminar;
    ui::btn* btnimprimir;

private:
    void mostrar_titulos();
    void mostrar_cuentas();
    zv::Cursor plan_;
};

class frm_add_ctactble : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_add_ctactble(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtclasifica;
    ui::txt* txttitulo;
    ui::cmb* cmbsubcuenta;
    ui::opts* opttipo;  // 1 "Sub Cuenta" (S), 2 "Cuenta Detalle / Registro" (D)
    ui::txt* txtprefijo;
    ui::txt* txtsegmento;
    ui::txt* txtdescripcion;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    void completar_segmento();
    zv::Registro titulo_;
};

class frm_modf_cta : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_modf_cta(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtclasifica;
    ui::txt* txtid_cuenta;
    ui::txt* txttipo;
    ui::txt* txtdescripcion;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    zv::Registro cuenta_;
};

class frm_plcuentas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_plcuentas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar(const QString& codigo = QString());
    void agregar();
    void editar();

    ui::grddatos* grdtitulos;
    ui::txt* txttitulo;
    ui::grddatos* grdcuentas;
    ui::btn* btnagregar;
    ui::btn* btneditar;

private:
    void mostrar_cuentas(const QString& codigo = QString());
    zv::Cursor plan_;
};

class frn_plcta_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frn_plcta_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtsuperior;
    ui::txt* txtprefijo;
    ui::txt* txtsegmento;
    ui::txt* txtdescripcion;
    ui::chk* chkregistro;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    void completar_segmento();
    zv::Registro cuenta_;  // the account being edited
};

}  // namespace accounting
