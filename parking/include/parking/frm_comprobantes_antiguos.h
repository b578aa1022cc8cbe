#pragma once
// The older model's parking vouchers, both not modal, written row by row in one transaction
// (comprobante_programa.h) and printed on request through genera_docemitido:
// - frm_genera_comprobante_cochera ("Generación de Comprobante de Cochera por día", the sheet
//   number): every unbilled cash registration of the sheet, to the generic customer; the header
//   split on the total and each line on its own amount. A registration billed since the screen
//   opened refuses the voucher (its guarded update), so two workstations on one sheet give one.
// - frm_emitir_comprobate_cochera ("Generación de Comprobante de Cochera a Credito"): the ticked
//   credit registrations of a range, to a customer looked up by id, DNI or RUC; the tax added or
//   included, split to two decimals for the document and each line; an invoice of a type sent to
//   the authority goes through the payment desk's send step once the document is committed.
// Both owe (credit) or received (cash) the document's total.
#include <QString>

#include "cashdesk/ctrs_cajas.h"
#include "einvoice/dalu.h"
#include "plataforma/apis.h"
#include "parking/comprobante_programa.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace parking {

// The choices both screens share, enabled in order: type, series (with its previewed number),
// payment condition, issue date, fund.
class frm_comprobante_antiguo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_comprobante_antiguo(QWidget* padre = nullptr);

    ui::cmb* cmbdocumento;
    ui::cmb* cmbserie;
    ui::txt* txtnumero;
    ui::cmb* cmbcondicion;  // "CT0", "C07", "C15", "C30"
    ui::cntfecha* cntfecemision;
    cashdesk::cmbfondosop* cmbfondo;
    ui::btn* btnemitir;

    void elegir_documento();
    void elegir_serie();
    void elegir_condicion();

protected:
    // The income types in use that are not credit notes, and every series.
    void llenar_tipos();
    // The choices' checks with the screen's messages (type, series, condition, date, fund);
    // false after the first one that fails.
    bool comprobar(const char* tipo, const char* serie, const char* condicion, const char* fecha, const char* fondo);
    // A document's common values: type, series, date, condition, due date, fund and session (cash
    // only); the amounts and customer are the screen's.
    DocumentoPrograma documento() const;
    // Writes it with the registrations marked (proc_registro_cochera through its guarded update);
    // the written document, or nullopt (nothing written).
    std::optional<DocumentoEscrito> escribir(const DocumentoPrograma& d, const QStringList& registros);
    // The question and the print, then the close.
    void terminar(const QString& id_documento);
    void habilitar();

    zv::Registro tipo_;
    zv::Cursor qseries_;
};

class frm_genera_comprobante_cochera : public frm_comprobante_antiguo {
    Q_OBJECT
public:
    explicit frm_genera_comprobante_cochera(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grditems;  // cantidad, descripcion, subtotal, id_tipo
    ui::txtnumdec* txttotal;

    void emitir();

private:
    QString plantilla_;
    QStringList registros_;  // the billable registrations read at opening
};

class frm_emitir_comprobate_cochera : public frm_comprobante_antiguo {
    Q_OBJECT
public:
    explicit frm_emitir_comprobate_cochera(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::cntfecha* cntdesde;
    ui::cntfecha* cnthasta;
    ui::btn* btnconsultar;
    ui::grddatos* grdlista;    // the item grid's columns (comprobantes_comun.h): id_regitro the registration
    ui::grddatos* grdresumen;  // cantd, tipo_vehiculo, monto, tvehc
    ui::txtnumdec* txttotal;
    ui::chk* chkigv;  // "Los Precios Incluyen IGV"
    ui::opts* optbuscar;  // 1 Id. Persona, 2 D.N.I., 3 R.U.C.
    ui::txt* txtid_persona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtrazsocial;
    // The identity service and the e-invoice settings; unset, the installation's.
    std::optional<datos::AjustesApis> ajustes_apis;
    const datos::Dalu* dalu = nullptr;

    void consultar();
    void marcar(int fila);  // a double click on a row
    void elegir_busqueda();
    void buscar_id();
    void buscar_dni();
    void buscar_ruc();
    void emitir();

private:
    void resumir();
    void nombre_libre();
};

}  // namespace parking
