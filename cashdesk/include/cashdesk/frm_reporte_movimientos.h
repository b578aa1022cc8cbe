#pragma once
// "Consulta de Movimientos": the chosen fund's movements between two dates into RptMovCaja.xlsx,
// one signed line each, the income and expense totals and a summary per concept in the order
// each concept first occurs.
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace billing {
class cmbfonop;
}
namespace ui {
class btn;
class cntfecha;
}  // namespace ui

namespace cashdesk {

class frm_reporte_movimientos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_reporte_movimientos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void generar();

    // One row per concept id in first-occurrence order: desc_concepto (up to 140), ingreso, egreso.
    static zv::Cursor resumen_conceptos(const zv::Cursor& movimientos);

    billing::cmbfonop* cmbfondo;
    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btngenerar;

private:
    void habilitar();
};

}  // namespace cashdesk
