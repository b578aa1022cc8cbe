#pragma once
// The issued-document lists and the composite search. Each list is read-only, reads its one
// query on opening and again after a change, and acts on the selected row; a search dialog's
// answer moves the list to that document or says "Documento no registrado".
//
// - frm_control_doc_emitidos ("Control de Documentos Emitidos"): DocEmitir::lista_docemitidos
//   with the offline issuer's files (Facturacion) of one document or of every pending one, and
//   "Gestor Sunat", which runs the installation's launcher ([facturador] lanzador of
//   Soporte/efactura.ini, a wine command, say) without a shell on abrirBandeja.bat of fac10's
//   folder and waits for it.
// - frm_documetos_emitidos ("Control de Documentos Emitidos"): the same query, rows coloured by
//   kind (notes green, income blue, the rest red), the state read as text.
// - frm_buscar_documento ("Buscar Documentos Emitidos", modal): operation, type name and a date
//   range (both dates needed, else nothing shows); answers the id double-clicked, else "X".
// - frm_listado_documentos_emitidos ("Control de Documentos Emitidos"): the list by operating fund
//   (Contabilidad::listado_documentos_emitidos), cancelling through frm_anula_documento.
// - frm_doc_emitidos ("Listado de Documentos Tributarios Emitidos", modal): the older model.
// - frm_paneldocumentos: reads the older model's list and shows nothing; nothing opens it.
// The two control lists cancel through frm_anular_documento after their checks and a question.
#include <QString>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace vouchers {

// Moves the grid to the row of that document; false, with "Documento no registrado", when the
// grid does not hold it.
bool ubicar_documento(ui::grddatos* grid, const QString& id_documento);

class frm_control_doc_emitidos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_control_doc_emitidos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grddocumentos;
    ui::btn* btnadjuntos;
    ui::btn* btnimprimir;
    ui::btn* btnanular;
    ui::btn* btnbuscar;
    ui::btn* btnfiltro;
    ui::btn* btnseleccionado;
    ui::btn* btnpendientes;
    ui::btn* btngestor;
    ui::btn* btnreporte;
    ui::btn* btnasiento;

    void cargar();
    void adjuntos();
    void imprimir();
    void anular();
    void buscar(const QString& pantalla);
    void seleccionado();
    void pendientes();
    void gestor();

private:
    QString actual() const;
};

class frm_documetos_emitidos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_documetos_emitidos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grddocumentos;
    ui::btn* btnadjuntos;
    ui::btn* btnimprimir;
    ui::btn* btnanular;
    ui::btn* btnbuscar;
    ui::btn* btnfiltro;

    void cargar();
    void anular();
    void buscar(const QString& pantalla);

    // The row's colour: notes green, income blue, every other kind red.
    static QColor color_fila(const zv::Cursor& c, int fila);

private:
    QString actual() const;
};

class frm_buscar_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_buscar_documento(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbdocumento;  // the type's name is its value
    ui::cmb* cmboperacion;
    ui::cntfecha* cntdesde;
    ui::cntfecha* cnthasta;
    ui::btn* btnmostrar;
    ui::txt* txtnombre;
    ui::grddatos* grdresultados;

    void mostrar();
    void escribir_nombre();
    void elegir(int fila);

private:
    zv::Cursor todos_;
    bool mostrado_ = false;
};

class frm_listado_documentos_emitidos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_listado_documentos_emitidos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbfondo;  // value id_fondo, "XXXXX" for every fund
    ui::grddatos* grddocumentos;
    ui::btn* btnadjuntos;
    ui::btn* btnimprimir;
    ui::btn* btnreporte;
    ui::btn* btnanular;
    ui::btn* btnbuscar;
    ui::btn* btnfiltro;
    ui::btn* btnasiento;
    ui::btn* btndetallado;

    void cargar();  // the whole query again, narrowed to the fund chosen
    void anular();
    void buscar(const QString& pantalla);

private:
    zv::Cursor todos_;
};

class frm_doc_emitidos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_doc_emitidos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grddocumentos;
    ui::btn* btngrafica;
    ui::btn* btnxml;
    ui::btn* btnreenviar;
    ui::btn* btnanular;
};

class frm_paneldocumentos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_paneldocumentos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

private:
    zv::Cursor documentos_;
};

}  // namespace vouchers
