#pragma once
// The tax-document types and their numbering series: the type list with its editor and the older
// type editor, the document-series list with its editor, and the receipt-series list with its
// editor. The editors are modal, have no window close button and answer the saved identifier, or
// "X" from "Cancelar"; a list reads its rows again unless its editor answered "X". Identifiers are
// drawn (CTB01, CTB02, GEN05) only when a valid new record is saved. A series editor never writes
// the series' number back: the server keeps the last one drawn.
#include <QString>
#include <vector>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace vouchers {

// A list screen: its grid, "Nuevo Registro" and "Editar Registro" (a double-click edits too).
class frm_listado_editor : public ui::form_base {
    Q_OBJECT
public:
    bool init(const ui::Argumentos& args) override;
    virtual void cargar() = 0;

    ui::grddatos* grdlista1;
    ui::btnnuevo* btnnuevo1;
    ui::btneditar* btneditar1;

protected:
    frm_listado_editor(const QString& titulo, const QString& editor, ui::grddatos* grilla, QWidget* padre);
    // The identifier of the chosen row (a column of the grid's cursor).
    virtual QString id_fila(int fila) const = 0;

private:
    void abrir_editor(const QString& id);
    QString editor_;
};

class frm_doctrib_listado : public frm_listado_editor {
    Q_OBJECT
public:
    explicit frm_doctrib_listado(QWidget* padre = nullptr);
    void cargar() override;

protected:
    QString id_fila(int fila) const override;
};

// The type editor: every flag of the type, under the captions of the type table.
class frm_doctributarios_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_doctributarios_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_doctrib;
    ui::txt* txtdescripcion;
    ui::txt* txtcod_sunat;
    // The seventeen flags in column order (chkemite ... chkrv_txt).
    std::vector<ui::chk*> chks;
    ui::chk* casilla(const QString& columna) const;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;

private:
    void emite_cambiado(bool marcado);
};

// The older type editor: thirteen columns in three groups; the others keep what they hold.
class frm_doctrib_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_doctrib_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_doctrib;
    ui::txt* txtdescripcion;
    ui::chk* chkestado;
    ui::chk* chkemite;
    ui::chk* chkrecepcion;
    ui::chk* chkafecto_igv;
    ui::chk* chkvalor_inverso;
    ui::chk* chkenvsunat;
    ui::chk* chkingreso;
    ui::chk* chkegreso;
    ui::chk* chkcredito;
    ui::chk* chkmostrar_operacion;
    ui::txt* txtcod_sunat;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;
};

class frm_seriedoc_listado : public frm_listado_editor {
    Q_OBJECT
public:
    explicit frm_seriedoc_listado(QWidget* padre = nullptr);
    void cargar() override;

protected:
    QString id_fila(int fila) const override;
};

// The document-series editor: the type among the active issuing ones, the series and its state.
class frm_add_serie_doc : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_add_serie_doc(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::cmb* cmbdocumento;
    ui::txt* txtid_serie;
    ui::txt* txtserie;
    ui::txt* txtcorrelativo;
    ui::chk* chkactivo;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;
};

class frm_serie_listado : public frm_listado_editor {
    Q_OBJECT
public:
    explicit frm_serie_listado(QWidget* padre = nullptr);
    void cargar() override;

protected:
    QString id_fila(int fila) const override;
};

// The receipt-series editor: a new series takes its starting number, an edit keeps it.
class frm_serie_datos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_serie_datos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void grabar();

    ui::txt* txtid_serie;
    ui::txt* txtserie;
    ui::cmb* cmbtipo;
    ui::txtnumdec* txtcorrelativo;
    ui::chk* chkestado;
    ui::btngrabar* btngrabar;
    ui::btncancelar* btncancelar;
};

}  // namespace vouchers
