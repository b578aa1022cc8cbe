#pragma once
// The payment of a payable document ("Pagao de Documento a Crédito"), opened by the payables
// list with the document's id, and the concept picker it opens (frm_listado_conceptos). The
// payment is one server call (DocEmitir::pago_documento_credito): the expense voucher, its lines
// and the payable's balance and detraction together. A payable that owes only its detraction is
// paid for it alone (the concept is still chosen, its amount 0.00).
#include <QLabel>
#include <QListWidget>

#include "cashdesk/ctrs_cajas.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace vouchers {

class frm_pago_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_pago_documento(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    void elegir_documento();
    void elegir_serie();
    void buscar_concepto();
    void marcar_detraccion(bool si);
    void generar();

    ui::txt* txtacreedor;
    ui::txt* txtdocumentopagar;
    ui::txtnumdec* txttotaldoc;
    ui::txtnumdec* txtsaldo;
    ui::txtnumdec* txtsaldodetrac;
    ui::txtnumdec* txtsaldodirecto;
    ui::cmb* cmbdocumento;
    ui::cmb* cmbserie;
    ui::txt* txtnumero;
    ui::cntfecha* txtfecemision;
    cashdesk::cmbfondosop* cmbfondo;
    ui::txt* txtconcepto;
    ui::btn* btnconcepto;
    ui::txt* txtadicional;
    ui::txtnumdec* txtmonto;
    ui::chk* chkdetraccion;
    ui::txt* txtcoddeposito;
    ui::txtnumdec* txtmontodetrac;
    ui::txtnumdec* txttotalegreso;
    ui::btn* btngenerar;

private:
    void actualizar_total();
    QString id_docxpagar_;
    QString id_concepto_;
    zv::Cursor tipos_;
    zv::Cursor series_;
    zv::Decimal detraccion_;  // the payable's whole unpaid detraction, 0 when none is owed
    bool debe_detraccion_ = false;
};

// "Selección de Concepto de Ingreso" / "... de Egreso": answers "id|adicional|monto" or "X".
class frm_listado_conceptos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_listado_conceptos(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    // The list mode: the filter emptied and focused, the list shown; the entry mode back.
    void modo_lista();
    void filtrar();
    void elegir_fila(int fila);
    // Leaving "Id. Concepto": false refuses the id (emptied).
    bool validar_id();
    void seleccionar();
    bool en_lista() const { return lista_; }

    ui::txt* txtidconcepto;
    ui::txt* txtdescripcion;
    ui::txt* txtadicional;
    ui::txtnumdec* txtmonto;
    ui::txt* txtfiltro;
    ui::btn* btnbuscar;
    QListWidget* lstconceptos;
    QLabel* lbllista;
    ui::btn* btnseleccionar;

private:
    zv::Cursor conceptos_;
    std::vector<int> mostrados_;  // conceptos_ rows in the list
    bool lista_ = false;
};

}  // namespace vouchers
