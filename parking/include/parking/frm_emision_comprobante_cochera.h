#pragma once
// frm_emision_comprobante_cochera ("Registro de Cobro y Emisión de Comprobante por Cochera",
// modal): the unbilled sheet lines of a payment form and a date range, ticked; the summary by
// vehicle type and the tax split under the IGV option; the fund, type, series, issue date and
// customer. The whole voucher goes to the server as one text (docemitir_comprobante_cochera),
// which numbers it, writes it and marks the lines; the success message shows the number the
// server gave, which is the previewed one unless another workstation issued on the series.
#include <QString>

#include "cashdesk/ctrs_cajas.h"
#include "members/ctrs_personas.h"
#include "parking/texto_cochera.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace parking {

class frm_emision_comprobante_cochera : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_emision_comprobante_cochera(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cntfecha* cntdesde;
    ui::cntfecha* cnthasta;
    ui::cmb* cmbtipo_items;  // "CR", "CT"
    ui::grddatos* grditems;  // sel, fecha, id_plantilla, placa, tipo_vehiculo, importe, id_regitro, tvehc
    ui::grddatos* grdresumen;  // cantd, tipo_vehiculo, monto, tvehc
    ui::txtnumdec* txtsubtotal;
    ui::txtnumdec* txtimpuesto;
    ui::txtnumdec* txttotal;
    ui::opts* optigv;  // 1 the tariffs include IGV, 2 they do not
    cashdesk::cmbfondosop* cmbfondo;
    ui::cmb* cmbdocumento;
    ui::cmb* cmbserie;
    ui::txt* txtnumero;
    ui::cntfecha* cntfecemision;
    members::cntselpersona* cntcliente;
    ui::btn* btnemitir;

    void cargar_items();
    void marcar(int fila);   // a click on a row
    void marcar_todos();     // a double click on the tick column's heading
    void calcular();         // summary and amounts
    void elegir_documento();
    void elegir_serie();
    void emitir();

    // The voucher as emitir() hands it to the server.
    ComprobanteCochera comprobante() const;

private:
    zv::Cursor qseries_;
};

}  // namespace parking
