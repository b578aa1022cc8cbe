#pragma once
// The register of incoming correspondence ("Mesa de Partes"): the day's register, the entry of a
// received document with its scan, the consultation by period and sender, and the catalogue of
// the kinds of received documents.
#include "members/ctrs_especificos.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace admin {

// "Registro de Documentos de Mesa de Partes" (modeless): the documents received on one day.
class frm_documentos_recepcionados : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_documentos_recepcionados(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // The day's documents again; false after a failed read.
    bool llenar_grilla();
    // One day back (-1) or forward (1).
    void mover_dia(int dias);
    // The chosen row's scan read back and opened.
    void abrir_escaneo();
    void agregar_documento();

    ui::cntfecha* txtfecha;
    ui::grddatos* grddocumentos;
    ui::btn* btnanterior;
    ui::btn* btnsiguiente;
    ui::btn* btnagregar;
    ui::btn* btnimprimir;
};

// "Seleccione Destinatario": the active staff as "NAME (POST)", valued by numdni, in the
// server's order; filled on first use.
class cmbpersonal_activo : public ui::cmb {
    Q_OBJECT
public:
    explicit cmbpersonal_activo(QWidget* padre = nullptr) : ui::cmb(padre) {}

protected:
    void llenar() override;
};

// "Registro de Recepcion" (modal): the new document's identifier, or "X".
class frm_registro_recepcion_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_recepcion_documento(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // The search button: the path box emptied, then the dialog for any file.
    void elegir_archivo();
    // "Registrar": the eleven checks in order, the file checked, then the document and its scan
    // written together in one transaction.
    void registrar();

    ui::txt* txtid;
    members::cmbtdocrec* cmbtdocumento;
    ui::txt* txtcodigo;
    ui::cont* spnfolios;
    ui::txt* txtremitente;
    cmbpersonal_activo* cmbdestino;
    ui::cntfecha* txtfecha;
    ui::cmb* cmbhora;
    ui::cmb* cmbminuto;
    ui::txt* txttenor;
    ui::txt* txtobserva;
    ui::cmb* cmbtipoarchivo;
    ui::txt* txtruta;
    ui::btn* btnbuscar;
    ui::btn* btnregistrar;

private:
    bool revisar();
};

// "Consulta de Documentos Recepcionados" (modeless): periods, their senders, a sender's documents
// of every period, and the chosen document's details.
class frm_consulta_recepcion : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_consulta_recepcion(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    void elegir_periodo(int fila);
    void buscar_remitente(const QString& texto);
    void elegir_remitente(int fila);
    void elegir_documento(int fila);
    void abrir_escaneo();

    ui::grddatos* grdperiodo;
    ui::grddatos* grdremitentes;
    ui::txt* txtbuscar;
    ui::grddatos* grddocumento;
    ui::txt* txtrecepcionado;
    ui::txt* txtdirigido;
    ui::txt* txtcargo;
    ui::txt* txtmotivo;
    ui::txt* txtobserva;
    ui::txt* txtfolio;
    ui::txt* txtregistrado;
    ui::btn* btnver;

private:
    zv::Cursor todos_;
};

// "Mantenimiento de Tipo de Documentos a Recepcionar" (modeless): browsing, new and editing.
class frm_tipo_docum_recep : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_tipo_docum_recep(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    enum class Estado { Navegar, Nuevo, Editar };
    Estado estado() const { return estado_; }
    // Fills the grid and selects `id_tdoc` (the first row when it is not listed).
    bool llenar_grilla(const QString& id_tdoc = QString());
    void mostrar_fila(int fila);
    // "Nuevo" / "Grabar" and "Editar" / "Cancelar".
    void boton1();
    void boton2();

    ui::grddatos* grdtipos;
    ui::txt* txtid;
    ui::txt* txtdescripcion;
    ui::chk* chkactivo;
    ui::btn* btn1;
    ui::btn* btn2;

private:
    void poner_estado(Estado e);
    bool grabar();
    Estado estado_ = Estado::Navegar;
};

}  // namespace admin
