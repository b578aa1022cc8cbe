#pragma once
// Debt fractioning: the list of fractionings (menu), the fractioning screen with its instalment
// dialog, and the two views of one fractioning. The save is one server transaction
// (Caja::grabar_fraccionamiento) followed by the instalment job, so the initial instalment is
// billed before the screen closes.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace ui { class cntfecha; }

namespace billing {

// "Fraccionamiento de Deuda" (no arguments).
class frm_refinac_deuda : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_refinac_deuda(QWidget* padre = nullptr);

    ui::txt* txtidpersona;
    ui::btn* btnbuscar;
    ui::etiqueta* lblnombre;
    ui::grddatos* grditems;   // sel, orden, fecemision, nomperiodo, descripcion, saldo, then hidden ids
    ui::txtnumdec* txtmonto;  // "Monto a Financiar"
    ui::grddatos* grdcuotas;  // numcuota, fecha, descripcion, monto
    ui::btn* btnagregar;
    ui::btn* btngenerar;

    // Loads the person in the box: a value not 8 characters long loads nothing.
    void cargar_persona();
    void buscar_persona();
    void marcar(int fila);
    void marcar_todos();
    void agregar_cuota();
    void generar();

    const QString& id_persona() const { return id_persona_; }
    zv::Decimal monto_financiar() const;
    zv::Decimal suma_cuotas() const;

private:
    void recalcular();
    QString id_persona_;
};

// The instalment dialog: arguments the instalments already in the schedule and the amount not
// yet covered; answers "NN|dd/mm/yyyy|description|amount" or "X".
class frm_add_cuota_refinac : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_add_cuota_refinac(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtnumero;
    ui::cntfecha* cntfecha;
    ui::txt* txtdescripcion;
    ui::txtnumdec* txtmonto;
    ui::btn* btnagregar;

    void agregar();

private:
    zv::Decimal restante_;
};

// "Fraccionamiento de Deudas" (modeless, menu).
class frm_fraccionamiento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_fraccionamiento(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdlista;
    ui::btn* btnnuevo;
    ui::btn* btnconceptos;
    ui::btn* btncuotas;
    ui::btn* btncompromiso;

    // The selected row's id_refinac, empty without rows.
    QString seleccionado() const;
};

// "Cuotas por Fraccionamiento" (modeless, a fractioning id).
class frm_cuotas_x_refinac : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cuotas_x_refinac(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    ui::grddatos* grdcuotas;
};

// "Items Componentes del Fraccionamiento" (modal, a fractioning id).
class frm_items_fracciona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_items_fracciona(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;
    ui::grddatos* grditems;
    ui::txtnumdec* txttotal;
};

}  // namespace billing
