#pragma once
// The stall catalogue frm_datos_pueto (a list of every stall beside a panel that shows the chosen
// one with its holder, and edits it in place, the active flag and the meter codes included) and
// the stall history frm_historial_puesto. The catalogue writes all 21 stall columns
// (Generales::puesto_insertar/_modificar), never the number of rooms.
#include <QString>

#include "members/ctrs_especificos.h"
#include "members/frm_puestos.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

class QSpinBox;

namespace members {

class frm_datos_pueto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_datos_pueto(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // Browse mode: the list is read again, `actual` (or the first stall) becomes current and loaded.
    void modo_consulta(const QString& actual = QString());
    void agregar();
    void editar();
    void grabar();
    void cancelar();
    // Fills the panel with the stall of that row.
    void cargar_fila(int fila);

    ui::grddatos* grdpuestos;
    ui::txt* txtid_puesto;
    ui::txt* txtcodinterno;
    cmbcategoria* cmbcategoria1;
    QSpinBox* spnnumpuesto;
    ui::txtnumdec* txtnummet2;
    cmbestpared* cmbestparedes;
    ui::cmb* cmbtipo_puerta;
    cmbpisos* cmbestpiso;
    ui::chk* chkcnxelect;
    ui::cmb* cmbmedluz;
    ui::chk* chkmlfunciona;
    ui::txt* txtcodmedluz;
    ui::chk* chkcnxagua;
    ui::cmb* cmbmedagua;
    ui::chk* chkmafunciona;
    ui::txt* txtcodmedagua;
    ui::cmb* cmbtgrasa;
    ui::chk* chkcnxcable;
    ui::chk* chkalqmesa;
    ui::edtlargo* edtdescripcion;
    ui::chk* chkestado;
    ui::txt* txtresponsable;
    ui::txt* txtesta_asigna;
    ui::btn* btnagregar;
    ui::btn* btneditar;
    ui::btn* btngrabar;
    ui::btn* btncancelar;

private:
    struct Servicio {
        ui::chk* conexion;
        ui::cmb* tipo;
        ui::chk* funciona;
        ui::txt* codigo;
    };
    Servicio luz() const { return {chkcnxelect, cmbmedluz, chkmlfunciona, txtcodmedluz}; }
    Servicio agua() const { return {chkcnxagua, cmbmedagua, chkmafunciona, txtcodmedagua}; }
    static void regla_conexion(const Servicio& s);
    static void regla_tipo(const Servicio& s);
    static void regla_funciona(const Servicio& s);
    void limpiar_panel();
    void editando(bool si);
    bool validar();
    void datos_a_objeto(zv::Registro& r) const;
};

// The assignments a stall has had; its one button says what the stall awaits and does nothing.
class frm_historial_puesto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_historial_puesto(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdhistorial;
    ui::btn* btnaccion;
};

}  // namespace members
