#pragma once
// frm_genera_comprob_cochera ("Emisión de Comprobante de Servicio de Cochera", not modal): the
// older sheet voucher. Document type, series, customer number and name, payment condition, fund
// and item kind are chosen, "Cargar Items" locks them and lists the unbilled lines unticked; the
// ticked lines are written as one document with a line per vehicle type (comprobante_programa.h:
// header, lines and marks in one transaction). The tax factor is set05 / 100 + 1 in two places.
// Besides the Part's checks, "Cargar Items" refuses no condition and, for cash, no fund; a
// credit document owes its `total` and a cash one received it.
#include <QString>

#include "cashdesk/ctrs_cajas.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/registro.h"

namespace parking {

class frm_genera_comprob_cochera : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_genera_comprob_cochera(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbtipo_items;  // "CT", "CR"
    ui::cmb* cmbdocumento;
    ui::cmb* cmbserie;
    ui::txt* txtnumero;
    ui::cntfecha* cntdesde;
    ui::cntfecha* cnthasta;
    ui::txt* txtnumdoc;  // "Ruc | Dni ", 11 characters
    ui::txt* txtrazsocial;
    ui::cntfecha* cntfecemision;
    ui::cmb* cmbcondicion;  // "CT0", "C07", "C15", "C30"
    cashdesk::cmbfondosop* cmbfondo;
    ui::chk* chkigv;  // "Los montos incluyen Igv"
    ui::grddatos* grditems;    // sel, fecha, id_plantilla, placa, tipo_vehiculo, importe, id_regitro, tvehc
    ui::grddatos* grdresumen;  // cantd, tipo_vehiculo, monto, tvehc
    ui::btn* btncargar;
    ui::btn* btnemitir;

    void elegir_documento();
    void elegir_serie();
    void salir_numdoc();
    void elegir_condicion();
    void cargar_items();
    void marcar(int fila);  // a double click on a row
    void marcar_todos();    // a click on the tick column's heading
    void emitir();

private:
    void habilitar_fondo();
    void resumir();
    zv::Registro tipo_;
    zv::Cursor qseries_;
};

}  // namespace parking
