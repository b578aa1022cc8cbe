#pragma once
// "Control de Cobros" (menu entry, modeless): one person's collection orders by stall, newest
// first, optionally only those with a balance, and the lines of the chosen order with the
// document that paid each. From there: an advance order for the stall, the order's and the
// person's pending-debt prints, a line added to the order, a line's amount changed (the hand-
// change step: a part-paid line keeps what was paid), a voucher for the order and the member's
// current account, the last two opened by name.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {

class frm_ctrolcobros : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ctrolcobros(QWidget* padre = nullptr);

    // Stands for "all stalls" in the stall list (as wide as a stall id).
    static QString todos_los_puestos() { return QStringLiteral("XXXXX"); }

    ui::txt* txtid_persona;
    ui::btn* btncargar;
    ui::btn* btnbuscar;
    ui::etiqueta* lblnombre;
    ui::cmb* cmbpuesto;
    ui::chk* chkdeuda;
    ui::grddatos* grdordenes;
    ui::grddatos* grddetalle;
    ui::btn* btncopiar;
    ui::btn* btnadelantado;
    ui::btn* btnimprimir;
    ui::btn* btnpendientes;
    ui::btn* btnagregar;
    ui::btn* btnmodificar;
    ui::btn* btnemitir;
    ui::btn* btnctacte;

    const QString& id_persona() const { return id_persona_; }

    void cargar();             // the load button
    void buscar();             // the search button
    void construir_ordenes();  // stall choice, debt box
    void mostrar_lineas();     // the chosen order's lines
    void imprimir_documento(int fila);  // double click on a line
    void copiar();
    void orden_adelantada();
    void imprimir_orden();
    void imprimir_pendientes();
    void agregar_concepto();
    void modificar_monto();
    void emitir_comprobante();
    void cuenta_corriente();

    // The stall entries of a person's orders: (shown text, stall id) pairs without the empty
    // stall, by stall id, with "TODOS LOS PUESTOS" last when there is more than one.
    static std::vector<std::pair<QString, QString>> puestos(const zv::Cursor& ordenes);

private:
    void limpiar();
    // Loads the person again and chooses the order `id_orden` when it is still shown.
    void recargar_y_elegir(const QString& id_orden);
    int fila_orden() const;  // -1 when none is chosen
    int fila_linea() const;
    QString id_persona_;
    zv::Cursor qordenes_;
};

}  // namespace billing
