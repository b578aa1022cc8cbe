#pragma once
// frm_registro_egreso ("Registro de Egreso", modeless, menu): an expense paid from an open fund
// against a supplier's supporting document, as the cooperative's own expense voucher. Lines come
// from the line picker with "E" and are split by the concept's flags; with "Sujeto a Detracción"
// each taxed line's detraction moves into one line of the detraction concept (detraccion.h),
// and the header's monto_detraccion is that line's amount. The save is one server call
// (DocEmitir::registrar_comprobante) that writes the whole voucher or nothing.
//
// frm_agregar_detraccion ("Agregar el Concepto de Detracción", modal, by name): the text and
// amount of a detraction line from a value, a rate and a deposit code, answered as
// "code text|code|amount", or false when closed.
#include <QString>

#include "accounting/ctrs_contables.h"
#include "cashdesk/ctrs_cajas.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "vouchers/documento.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace vouchers {

class frm_registro_egreso : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_egreso(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbsustento;  // id_doctrib of a received type
    ui::txt* txtserie_sustento;
    ui::txt* txtnumero_sustento;
    ui::cntfecha* cntfecsustento;
    ui::chk* chkdetraccion;
    accounting::cmbdetraccion* cmbdetraccion;
    ui::txt* txtcoddeposito;
    ui::cmb* cmbdocumento;  // id_doctrib
    ui::cmb* cmbserie;      // id_serie
    ui::txt* txtcorrelativo;
    ui::cntfecha* cntfecemision;
    ui::cntfecha* cntfecoperacion;
    cashdesk::cmbfondosop* cmbfondo;
    ui::opts* optbuscar;  // 1 id, 2 DNI, 3 RUC
    ui::txt* txtid_persona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombre;
    ui::grddatos* grdlineas;
    ui::btn* btnagregar;
    ui::btn* btneliminar;
    ui::txtnumdec* txtafecto;
    ui::txtnumdec* txtinafecto;
    ui::txtnumdec* txtexonerado;
    ui::txtnumdec* txtimpuesto;
    ui::txtnumdec* txttotal;
    ui::cmb* cmbautoriza;
    ui::txt* txtglosa;
    ui::btn* btnregistrar;

    void elegir_sustento();
    void marcar_detraccion();
    void elegir_documento();
    void elegir_serie();
    void elegir_criterio();
    void buscar(QChar criterio);
    void agregar_linea();
    // The line picker's answer "code|description|additional|amount" added as the screen adds it.
    bool agregar_respuesta(const QString& respuesta);
    void eliminar_linea();
    void registrar();

    Documento documento() const;

private:
    void totales();
    zv::Cursor qtipos_;
    zv::Cursor qseries_;
};

class frm_agregar_detraccion : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_agregar_detraccion(QWidget* padre = nullptr);
    int num_argumentos() const override { return 3; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtconcepto;
    ui::txt* txttexto;
    ui::txt* txtcoddeposito;
    ui::txtnumdec* txtmonto;
    ui::btn* btnagregar;

    void agregar();
};

}  // namespace vouchers
