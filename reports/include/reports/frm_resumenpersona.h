#pragma once
// "Cuadro Comparativo Recibos Persona": one person's order lines as a grid of periods by the
// concepts charged to the person's kind (members' concepts for a member, tenants' for anyone
// else), showing what was issued or what is still owed, and a sheet (RecEmiPlant.xlsx) with both
// side by side. Not modal; reached from the menu.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace reports {

namespace historial {
struct CabeceraPersona;
}

class frm_resumenpersona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_resumenpersona(QWidget* padre = nullptr);
    void cargar_datos_persona();
    void limpiar_pantalla();
    void buscar_persona();
    void cargar_datos();
    void generar_hoja();

    // The concepts (id_concepto, desc_corta) marked for a member (afcsocio) or for anyone else
    // (afcinquilino), in the list's order.
    static zv::Cursor conjunto_conceptos(const zv::Cursor& conceptos, bool socio);
    // One row per period in the order its lines first occur, of the lines from year `desde` on
    // (0: all) whose concept is in the set: nomperiodo, then per concept of the set either one
    // amount (c1..cn: monto when `emitido`, else saldo) with the row's total, or with `pares` the
    // issued and owed pair (e1, s1 .. en, sn); id_periodo last.
    static zv::Cursor tabla(const zv::Cursor& lineas, const zv::Cursor& conjunto, int desde, bool emitido,
                            bool pares = false);

    ui::txt* txtid_persona;
    ui::btn* btnbuscar;
    ui::txt* txtnumdni;
    ui::txt* txtnumruc;
    ui::txt* txtnombres;
    ui::chk* chksocio;
    ui::cmb* cmbmostrar;
    ui::cmb* cmbanio;
    ui::grddatos* grddatos;
    ui::btn* btncargar;
    ui::btn* btngenerar;

private:
    void grilla_vacia();
    historial::CabeceraPersona cabecera() const;
};

}  // namespace reports
