#pragma once
// The screens of the files kept in the database: the two attachment screens of a record (each
// opened with the record's identifier, refused without one, answering 1 however closed) and the
// upload screen (the new file's id_registro, or "X").
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

class QVBoxLayout;

namespace admin {

// The grid of a record's files with its open, upload and delete.
class adjuntos_base : public ui::form_base {
    Q_OBJECT
public:
    explicit adjuntos_base(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    // Fills the grid again; false after a failed read (the gateway has shown its message).
    bool llenar_grilla();
    // The chosen row's file read back and opened.
    void abrir_seleccionado();
    // frm_cargar_documentio for this record; the grid refreshed unless it answered "X".
    void subir();
    // Asks, then deletes the chosen row's file; the grid refreshed only when the delete succeeded.
    void eliminar();

    QString id_documento;
    ui::grddatos* grdarchivos;
    ui::btn* btnsubir;
    ui::btn* btneliminar;

protected:
    QVBoxLayout* cabecera_;  // above the grid, for the screen that shows a header
};

// "Archivos Relacionados" of any record.
class frm_adjuntos_general : public adjuntos_base {
    Q_OBJECT
public:
    explicit frm_adjuntos_general(QWidget* padre = nullptr);
};

// "Archivos Relacionados" of an issued document, its header above the grid; any other record's
// identifier leaves the header blank and still lists its files.
class frm_archivos_x_documento : public adjuntos_base {
    Q_OBJECT
public:
    explicit frm_archivos_x_documento(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::txt* txttipodoc;
    ui::txt* txtdocumento;
    ui::txt* txtserie;
    ui::txt* txtcorrelativo;
    ui::txt* txtrazsocial;
};

// "Cargar Archivo a base de Datos": stores one file for the record it was opened with.
class frm_cargar_documentio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cargar_documentio(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    // The file button: description and type first, then the dialog for the type's extension.
    void elegir_archivo();
    // "Cargar": the three checks, then the file stored; closes with its identifier.
    void cargar();

    QString id_documento;
    ui::cmb* cmbtipo;
    ui::txt* txtdescripcion;
    ui::txt* txtruta;
    ui::btn* btnarchivo;
    ui::btn* btncargar;

private:
    bool revisar_descripcion_y_tipo();
    zv::Cursor tipos_;
};

}  // namespace admin
