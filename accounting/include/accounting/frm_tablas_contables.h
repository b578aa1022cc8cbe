#pragma once
// The accounting catalogues kept by hand: journal-entry types (list and modal editor) and the
// entries of one of the tax authority's code tables (list and modal editor, both opened with the
// table's identifier). The editors have no window close button: "Cancelar" answers "X"; a saved
// entry answers its identifier. Identifiers are drawn from their counters (CTB07, CTB05) only
// when a valid new entry is saved.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace accounting {

class frm_tasiento_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_tasiento_listado(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void cargar();

    ui::grddatos* grdlista1;
    ui::btnnuevo* btnnuevo1;
    ui::btneditar* btneditar1;

private:
    void abrir_editor(const QString& id);
};

class frm_tasiento_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_tasiento_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_tipo_asiento;
    ui::txt* txtdescripcion;
    ui::cmb* cmborigen;  // "R" POR RECIBO GENERADO, "C" POR DOCUMENTO EMITIDO
    ui::chk* chkestado;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;
};

class frm_tablassunat_listado : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_tablassunat_listado(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // Reads the entries again and selects `id_registro` when it is listed.
    void cargar(const QString& id_registro = QString());

    ui::grddatos* grdlista1;
    ui::btnnuevo* btnnuevo1;
    ui::btneditar* btneditar1;

private:
    void abrir_editor(const QString& id);
    QString id_tabsunat_;
};

class frm_tablasunat_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_tablasunat_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;
    void grabar();
    // The code padded with zeros to the table's width (leaving the box does it).
    void completar_codigo();

    ui::txt* txtcod_sunat;
    ui::txt* txtdescripcion;
    ui::chk* chkestado;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    QString id_tabsunat_, id_registro_;
    int ancho_ = 2;
};

}  // namespace accounting
