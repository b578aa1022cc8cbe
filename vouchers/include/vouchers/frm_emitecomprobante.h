#pragma once
// The voucher screen frm_emitecomprobante ("Emisión de Comprobante de Pago", modal, by person):
// the type and series the person may receive, the issue date, the open fund, the orders ticked
// stall by stall and then their lines, a line paid in part through billing's frm_pago_a_cuenta.
// The whole voucher goes to the server in one call (DocEmitir::emitir_comprobante), which
// numbers it, writes it and lowers the balances it pays, checking each line under its lock.
// Answers 1 when a voucher was issued, false otherwise.
//
// Refused besides the screen's own checks: no type, series or fund chosen, more than 99 lines
// ticked, and a total at or below 0.00 (a discount line alone would go out negative).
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

class frm_emitecomprobante : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_emitecomprobante(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbdocumento;
    ui::cmb* cmbserie;
    ui::txt* txtnumero;
    ui::cntfecha* cntfecemision;
    cashdesk::cmbfondosop* cmbfondo;
    ui::cntfecha* cntfecoperacion;
    ui::txt* txtid_persona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombre;
    ui::grddatos* grdselector;  // marca, descripcion, indice, tipo, padre, id
    ui::grddatos* grdlineas;    // marca, descripcion, afecto, inafecto, exonerado, impuesto, saldo, ...
    ui::txtnumdec* txtafecto;
    ui::txtnumdec* txtinafecto;
    ui::txtnumdec* txtexonerado;
    ui::txtnumdec* txtimpuesto;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtdescuentos;
    ui::txt* txtglosa;
    ui::btn* btnemitir;

    void elegir_documento();
    void elegir_serie();
    void marcar_orden(int fila);  // a click on the selector
    void marcar_linea(int fila);  // a click on a line's tick
    void marcar_todas();          // a double click on the tick column's heading
    void pago_parcial(int fila);  // a double click on a line
    void emitir();

    // The document object of the ticked lines, as emitir() hands it to the server.
    Documento documento() const;

private:
    void totales();
    zv::Registro persona_;
    zv::Registro tipo_;      // the chosen ctb_doctributario record
    zv::Cursor qitems_;      // the person's pending items
    zv::Cursor qseries_;
};

}  // namespace vouchers
