#pragma once
// The cancellations of issued documents. Each screen checks what it can show, then hands the
// whole cancellation to one server step (DocEmitir::anular_comprobante, anula_documento,
// anular_documento; Caja::anular_documento_ingreso / _egreso for the older model), which locks
// the document, refuses one already cancelled or a credit note, gives the orders back what the
// lines paid, draws the note's number and ids and writes everything or nothing. A credit note of
// a type sent one by one then goes through the send step (envio.h), which records its state.
//
// - frm_anular_comprobante (document id; true after a cancellation): every line cancelled, the
//   note a copy of the document (fac13 for an fac11 invoice, fac14 for an fac12 receipt), born
//   unsent so a receipt's note goes in a later daily summary.
// - frm_anula_documento ("Anular Documento", document id; true): the lines taken from an order
//   detached; the note built anew from the types offered by the document's kind.
// - frm_anular_documento ("Anulación de Documento | Movimiento en Caja", document id; 1): a
//   document marked sent stays valid behind a note "N" of negated amounts named in its gloss.
// - frm_documentos_emitidos ("Anulación de Documentos Generados"): the older model by period.
//
// The first two refuse a user without the right to cancel (cja03 0) before they open.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/registro.h"

namespace vouchers {

class frm_anular_comprobante : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_anular_comprobante(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtdocumento;
    ui::txt* txtserie_correlativo;
    ui::txt* txtfec_emision;
    ui::txtnumdec* txtmonto;
    ui::txt* txtcliente;
    ui::cmb* cmbdocumento;  // value: the note's type
    ui::cmb* cmbserie;      // value: id_serie
    ui::txt* txtcorrelativo;
    ui::txt* txtsustento;
    ui::btn* btnanular;

    void elegir_documento();
    void elegir_serie();
    void anular();

private:
    QString id_;
    zv::Cursor series_;
};

class frm_anula_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_anula_documento(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtid_documento;
    ui::txt* txtdocumento;
    ui::txt* txtserie;
    ui::txt* txtcorrelativo;
    ui::txt* txtfec_emision;
    ui::txtnumdec* txtmonto;
    ui::txt* txtrazsocial;
    ui::cmb* cmbdocnota;  // value: the note's type
    ui::cmb* cmbserienota;
    ui::txt* txtcorrelativonota;
    ui::txt* txtmotivo;
    ui::btn* btnregistrar;

    void elegir_documento();
    void elegir_serie();
    void registrar();

private:
    zv::Registro cab_;
    zv::Cursor tipos_;
    zv::Cursor series_;
};

class frm_anular_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_anular_documento(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtdocumento;
    ui::txt* txtserie_correlativo;
    ui::txt* txtfec_emision;
    ui::txt* txtrazsocial;
    ui::txtnumdec* txttotal;
    ui::cmb* cmbdocumento;  // value: the note's type, "XXX" without a note
    ui::cmb* cmbserie;
    ui::txt* txtcorrelativo;
    ui::txt* txtanotacion;
    ui::btn* btnprocesar;

    void elegir_documento();
    void elegir_serie();
    void procesar();

private:
    zv::Registro cab_;
    bool con_nota_ = false;
    zv::Cursor series_;
};

class frm_documentos_emitidos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_documentos_emitidos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdperiodos;
    ui::grddatos* grddocumentos;
    ui::btn* btnanular;

    void elegir_periodo(int fila);
    void anular();

private:
    void cargar(const QString& periodo);
    zv::Cursor todos_;
};

}  // namespace vouchers
