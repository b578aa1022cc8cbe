#pragma once
// frm_emitir_comprobate_persona ("Emisión de Comprobante de Pago", modal, by person): one cash
// income voucher for a person's pending order lines, each paid whole (double click) or in part
// (frm_pcta_item from the "Monto Cobrado" heading). The totals split by the type's afecto_igv
// alone, unrounded; the voucher travels split to ten places. The save is one server call that
// lowers each paid line and its order by what is paid and clears the line's id_regmovcaja, or
// writes nothing; the number shown is the server's. Nothing is sent to the tax authority.
// Answers the new document's id, or "X".
//
// frm_pcta_item ("Registro de Pago a Cuenta de Item", modal): a part amount below the line's
// balance, or 0.00 when closed.
#include <QString>

#include "cashdesk/ctrs_cajas.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "vouchers/documento.h"
#include "zentavo/cursor.h"
#include "zentavo/registro.h"

namespace vouchers {

class frm_emitir_comprobate_persona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_emitir_comprobate_persona(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbdocumento;  // id_serie
    ui::txt* txtserie;
    cashdesk::cmbfondosop* cmbfondo;
    ui::cntfecha* cntfecemision;
    ui::txt* txtid_persona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombre;
    ui::grddatos* grditems;
    ui::txtnumdec* txtsubtotal;
    ui::txtnumdec* txtimpuesto;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtrecibido;
    ui::btn* btnigual;
    ui::txtnumdec* txtvuelto;
    ui::txt* txtglosa;
    ui::btn* btnemitir;

    void elegir_documento();
    void marcar(int fila);       // a double click on a row
    void pago_a_cuenta(int fila); // a double click on the "Monto Cobrado" heading
    void recibido();
    void igual();
    void emitir();

    Documento documento() const;

private:
    void totales();
    zv::Decimal factor() const;
    zv::Cursor qdocumentos_;
    zv::Registro tipo_;
    QString id_persona_;
};

class frm_pcta_item : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_pcta_item(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtdescripcion;
    ui::txtnumdec* txtsaldo;
    ui::txtnumdec* txtpago;
    ui::btn* btnregistrar;

    void registrar();
};

// The menu's way in: asks for the person, then opens frm_emitir_comprobate_persona with that id.
void emitir_comprobate_persona();

}  // namespace vouchers
