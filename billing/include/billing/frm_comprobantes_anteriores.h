#pragma once
// The older voucher model's screens (ctb_doctrib_emite_cab / _det): the free voucher
// frm_emitir_documento_tributario (menu, modeless) with its line dialog
// frm_agregar_concepto_comprob, and the order vouchers frm_generar_comprobante_pago and
// frm_procesar_cobro (opened by name with an order id, answering "S" or "X") with the latter's cash
// dialog frm_recibe_dinero. Each voucher is written by one server step
// (Caja::emitir_comprobante_anterior): number, voucher, lines, the order lines and orders paid and
// the fund, together or not at all.
#include <QString>
#include <optional>

#include "accounting/cnt_contables.h"
#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "members/ctrs_personas.h"
#include "plataforma/apis.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace billing {

// The tax split of an amount that includes IGV at parameter set05: the taxed part rounded to
// `decimales` places (-1 leaves the decimal type's ten) and the tax the rest; an untaxed amount is
// all taxed part and no tax.
struct DivisionIgv {
    zv::Decimal subtotal, impuesto;
};
DivisionIgv dividir_igv(const zv::Decimal& monto, bool afecto, int decimales);

// The name the identity service gives for an 8-digit DNI ("PATERNO MATERNO, NOMBRES") or an
// 11-digit RUC (its business name); empty when it gives none. Unset settings: the installation's.
QString nombre_por_documento(const QString& numero, const std::optional<datos::AjustesApis>& ajustes);

// What the two cashier screens share: the document chooser, date, "Total", received and change
// with the equals button, the fund and the first six checks.
class frm_comprobante_base : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_comprobante_base(QWidget* padre = nullptr);

    accounting::cntdocseremitido* cntdocseremitido1;
    ui::cntfecha* cntfecha1;
    ui::txtnumdec* txttotal;
    ui::txtnumdec* txtrecibido;
    ui::btn* btnigual;
    ui::txtnumdec* txtvuelto;
    cmbfonop* cmbfondo;
    ui::btn* btnemitir;

    void calcular_vuelto();
    void igualar();
    // The chosen type's record (afecto_igv, doc_requerido, descripcion); read when a type is chosen.
    std::optional<zv::Registro> tipo;
    bool afecto() const;
    QString doc_requerido() const;

protected:
    // The checks before an issue, in the Parts' order; false after the message of the first that fails.
    bool verificar();
    // The chosen type's record read again; the subclass then works out its totals.
    virtual void tipo_elegido();
    // The voucher as the screen has it (type, series, date, fund, received, change, user, today).
    datos::Caja::Comprobante comprobante() const;
    // Issues it; the new row (id_documento, serie, numero) or nullopt after the messages.
    std::optional<zv::Cursor> emitir(const datos::Caja::Comprobante& c);
    // The print choice and the print by the voucher's id.
    void imprimir_con_eleccion(const QString& id_documento);
};

class frm_emitir_documento_tributario : public frm_comprobante_base {
    Q_OBJECT
public:
    explicit frm_emitir_documento_tributario(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::etiqueta* lblidentidad;
    members::txtvalida* txtidentidad;
    ui::txt* txtrazonsocial;
    ui::grddatos* grdlineas;
    ui::btn* btnagregar;
    ui::btn* btneliminar;
    ui::txtnumdec* txtsubtotal;
    ui::txtnumdec* txtimpuesto;

    void agregar_item();
    void eliminar_item();
    void calcular_totales();
    void salir_identidad();
    void emitir_comprobante();

    // The identity service (tests point it at a local peer); installation settings when unset.
    std::optional<datos::AjustesApis> ajustes_apis;

protected:
    void tipo_elegido() override;

private:
    int largo_identidad() const;
};

// The line dialog: its object's Proceso 1 with Id_Concepto, Descripcion and Monto once "Agregar"
// accepts a line, else 0.
class frm_agregar_concepto_comprob : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_agregar_concepto_comprob(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    members::txtvalida* txtidconcepto;
    ui::txt* txtdescripcion;
    ui::txt* txtanotacion;
    ui::txtnumdec* txtmonto;
    ui::btn* btnbuscar;
    ui::btn* btnagregar;

    // The leaving step of "Id. Concepto"; false keeps the cursor in it.
    bool salir_concepto();
    void buscar();
    void agregar();
    const zv::Registro& objeto() const { return *objeto_; }

private:
    zv::Registro propio_;
    zv::Registro* objeto_ = &propio_;
};

class frm_generar_comprobante_pago : public frm_comprobante_base {
    Q_OBJECT
public:
    explicit frm_generar_comprobante_pago(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtidpersona;
    ui::txt* txtdni;
    ui::txt* txtruc;
    ui::txt* txtnombres;
    ui::grddatos* grdlineas;
    ui::chk* chktodos;
    // The working list: sel, descripcion, saldo, id_registro, id_cabecera, id_concepto.
    const zv::Cursor& lineas() const { return grdlineas->cursor(); }

    void marcar(int fila);
    void marcar_todos();
    void emitir_comprobante();

private:
    bool cargar_lineas();
    void sumar();
    QString id_orden_;
};

// The cash dialog's answer object: Procesado "N"/"S", Id_Documento, Monto, Id_Serie, Serie,
// Id_Fondo, Recibido, Vuelto, FEmision.
class frm_recibe_dinero : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_recibe_dinero(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtdocumento;
    ui::txtnumdec* txtmonto;
    ui::cmb* cmbserie;
    ui::cntfecha* cntfecha1;
    cmbfonop* cmbfondo;
    ui::txtnumdec* txtrecibido;
    ui::btn* btnigual;
    ui::txtnumdec* txtvuelto;
    ui::btn* btnconfirmar;

    void calcular_vuelto();
    void igualar();
    void confirmar();

private:
    zv::Registro propio_;
    zv::Registro* objeto_ = &propio_;
};

class frm_procesar_cobro : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_procesar_cobro(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::lst* lsttipos;
    ui::grddatos* grdlineas;
    ui::txtnumdec* txttotal;
    ui::btn* btnemitir;

    // Shows the type's lines whose balance is above 0 and their sum.
    void mostrar_tipo(const QString& id_doctrib);
    void emitir();

private:
    // One type's voucher after its cash dialog; false stops the pass (a failed write).
    bool emitir_tipo(const QString& id_doctrib, const QString& descripcion);
    QString id_orden_;
    zv::Cursor qlineas_;  // ordenesxcobrar_x_id as read on opening
};

}  // namespace billing
