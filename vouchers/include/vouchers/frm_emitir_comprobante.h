#pragma once
// frm_emitir_comprobante ("Emisión de Comprobante", modal, by person): one income voucher for
// lines of a person's orders picked order by order (or "TODOS"), split on the workstation by
// the concept's tax flags, with the amount received and the change. The save is one server
// call (DocEmitir::registrar_comprobante): the server numbers the voucher, writes it and lowers
// the lines it pays, checking each under its lock, or writes nothing; the number is shown once
// saved. Answers "S" after a voucher was issued and "X" otherwise.
//
// Refused besides the screen's own checks: an amount received below the total, a line whose
// concept is flagged both taxed and exempt (naming the concept), more than 99 lines.
// The menu opens it through the program emitir_comprobante_persona, which asks for the person.
#include <QString>

#include "cashdesk/ctrs_cajas.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "vouchers/documento.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace vouchers {

class frm_emitir_comprobante : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_emitir_comprobante(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbdocumento;  // value id_serie
    ui::txt* txtserie;
    ui::txt* txtnumero;
    ui::cntfecha* cntfecemision;
    cashdesk::cmbfondosop* cmbfondo;
    ui::txt* txtid_persona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombre;
    ui::cmb* cmborden;      // value id_cabecera, or "XXXXXXXXXX" for every order
    ui::grddatos* grditems;
    ui::txtnumdec* txtafecto;
    ui::txtnumdec* txtinafecto;
    ui::txtnumdec* txtexonerado;
    ui::txtnumdec* txtimpuesto;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtdscto_afecto;
    ui::txtnumdec* txtdscto_impuesto;
    ui::txtnumdec* txtrecibido;
    ui::btn* btnigual;
    ui::txtnumdec* txtvuelto;
    ui::txt* txtglosa;
    ui::btn* btnemitir;

    void elegir_documento();
    void elegir_orden();
    void marcar(int fila);  // a double click on an item
    void recibido();        // leaving the received amount
    void igual();
    void emitir();

    Documento documento(const QDate& emision) const;

private:
    void totales();
    zv::Registro persona_;
    zv::Registro tipo_;
    zv::Cursor qitems_;
    zv::Cursor qdocumentos_;
};

// The menu's way in: asks for the person, then opens frm_emitir_comprobante with that id.
void emitir_comprobante_persona();

}  // namespace vouchers
