#pragma once
// frm_emision_documento ("Emisión de Comprobante"): one income ("I") or expense ("E") voucher of
// free concept lines, or, opened with "I" and an order id, of that order's open lines. Modeless
// from the menu, modal for a caller with an order, which reads the new document's id or "X".
// The tax split is by the type's afecto_igv alone, to ten places. The save is one server call
// (DocEmitir::registrar_comprobante): the server numbers the voucher, writes it and lowers each
// paid order line and its order by what the line pays, or writes nothing. An income invoice
// then goes through the send step.
//
// frm_add_concepto ("Adicionar Item a Documento", modal, "I" or "E"): one concept line, answered
// as "code|description|additional text|amount", or "X".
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

class frm_add_concepto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_add_concepto(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtid_concepto;
    ui::btn* btnbuscar;
    ui::txt* txtdescripcion;
    ui::txt* txtadicional;
    ui::txtnumdec* txtmonto;
    ui::btn* btnagregar;

    void cargar_concepto();  // leaving the code with a value
    void buscar();
    void agregar();

private:
    QString tipo_;
    bool cargado_ = false;
};

class frm_emision_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_emision_documento(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmboperacion;  // "I" / "E"
    ui::cmb* cmbdocumento;  // id_doctrib
    ui::cmb* cmbserie;      // id_serie
    ui::txt* txtcorrelativo;
    ui::cmb* cmbfpago;      // CT0, C07, C15, C30
    cashdesk::cmbfondosop* cmbfondo;
    ui::cntfecha* cntfecemision;
    ui::cntfecha* cntfecoperacion;
    ui::opts* optbuscar;    // 1 id, 2 DNI, 3 RUC
    ui::txt* txtid_persona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombre;
    ui::cmb* cmbsustento;   // id_doctrib of a received type
    ui::txt* txtserie_sustento;
    ui::txt* txtnumero_sustento;
    ui::cntfecha* cntfecsustento;
    ui::cmb* cmbautoriza;   // "CS" / "GR"
    ui::grddatos* grdlineas;
    ui::btn* btnagregar;
    ui::btn* btneliminar;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtrecibido;
    ui::btn* btnigual;
    ui::txtnumdec* txtvuelto;
    ui::txt* txtglosa;
    ui::btn* btngrabar;
    ui::btn* btncancelar;

    void elegir_operacion();
    void elegir_documento();
    void elegir_serie();
    void elegir_fpago();
    void elegir_criterio();
    void buscar(QChar criterio);  // leaving the id, DNI or RUC box with a value
    void marcar(int fila);
    void agregar_linea();
    void eliminar_linea();
    void recibido();
    void igual();
    void grabar();

    Documento documento() const;
    // The line picker's answer as a selected row; false for "X" or a malformed answer.
    bool agregar_respuesta(const QString& respuesta);

private:
    void cargar_orden(const QString& id_orden);
    void totales();
    void agregar_fila(const QString& descripcion, const zv::Decimal& monto, const QString& desc_concepto,
                      const QString& adicional, const QString& id_concepto, const QString& id_detorden);
    QString operacion() const;

    zv::Cursor qtipos_;
    zv::Cursor qseries_;
    zv::Registro tipo_;
    QString orden_, puesto_;
};

}  // namespace vouchers
