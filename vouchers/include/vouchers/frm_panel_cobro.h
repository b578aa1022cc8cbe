#pragma once
// The payment panel and its two dialogs.
//
//   frm_panel_cobro ("Panel de Cobro ", menu, modeless): a person by id, the person's stalls, the
//       chosen stall's orders with their debt and the chosen order's lines. From there: print the
//       order, add a line (billing's frm_addingreso, then Caja::recdet_agregar_a_orden), grant a
//       discount (frm_dscto_orden, then Caja::descuento_linea), delete an unpaid line with F4 (a
//       user whose cja02 is 1; Caja::eliminar_linea_panel), look up the documents that paid a
//       line, print the pending debts, open the current account and the voucher screen
//       (frm_emitecomprobante). Each write is one server transaction that checks the line again
//       under its lock, so a header is always the sum of its lines.
//   frm_dscto_orden ("Registro de Descuento Autorizado", modal, by order): the line to discount,
//       the amount and the justification; answers "line|concept|amount|justification" or "X".
//       The justification is everything after the third bar, so a "|" typed in it stays.
//   frm_comprobantes_x_item ("Comprobantes emitodos por Item de Orden de Cobro", modal, by order
//       line): the issued documents that paid the line; a double click prints one.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace vouchers {

class frm_panel_cobro : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_panel_cobro(QWidget* padre = nullptr);

    ui::txt* txtid_persona;
    ui::btn* btnbuscar;
    ui::etiqueta* lblpersona;
    ui::grddatos* grdpuestos;   // desc_puesto, the kind's caption, idpuesto
    ui::grddatos* grdordenes;   // the paid mark, then the order's columns
    ui::txt* txtglosa;
    ui::txtnumdec* txtdeuda;
    ui::etiqueta* lbldetalle;
    ui::grddatos* grddetalle;
    ui::btn* btnimprimir;
    ui::btn* btncopiar;
    ui::btn* btnctacte;
    ui::btn* btnpendientes;
    ui::btn* btnagregar;
    ui::btn* btndescuento;
    ui::btn* btnemitir;

    // The kind captions of the stall list.
    static QString tipo_asignacion(const QString& tipo);

    void cargar_persona(const QString& id);  // leaving the id box
    void buscar();
    void elegir_puesto(int fila);
    void elegir_orden(int fila);
    void documentos_linea(int fila);  // double click on a line
    void eliminar_linea(int fila);    // F4 on a line
    void agregar_linea();
    void descuento();
    void emitir();
    void copiar();
    void imprimir_orden();
    void cuenta_corriente();
    void pendientes();

    const zv::Registro& persona() const { return persona_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void limpiar();
    void cargar_ordenes();
    // Reloads the person's orders and chooses the stall (and the order) chosen before.
    void recargar(const QString& orden = QString());
    int fila_orden() const;
    QString puesto_elegido() const;
    zv::Registro persona_;
    zv::Cursor qordenes_;  // every order of the person, completed
};

class frm_dscto_orden : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_dscto_orden(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtid_concepto;
    ui::txt* txtdesc_concepto;
    ui::cmb* cmbitem;  // value "id_registro|id_concepto"
    ui::txtnumdec* txtmonto;
    ui::txt* txtjustifica;
    ui::btn* btnregistrar;

    void registrar();

private:
    zv::Cursor qlineas_;
};

class frm_comprobantes_x_item : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_comprobantes_x_item(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grddocumentos;
    void imprimir(int fila);
};

}  // namespace vouchers
