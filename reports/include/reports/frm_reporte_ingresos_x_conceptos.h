#pragma once
// "Reporte de Emisión  Cobro y Saldo de Conceptos por Periodo": an income concept found by part of
// its name and two periods; a double click on the concept exports its income by stall and period
// (Reportes::excel_consilidado_ingresos_persona_periodo). The screen stays open.
#include "members/ctrs_especificos.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace reports {

class frm_reporte_ingresos_x_conceptos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_reporte_ingresos_x_conceptos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The kept concepts whose description holds the text; none for an empty text.
    void buscar(const QString& texto);
    // The three period checks, then the export of the concept chosen in the list.
    void generar();

    ui::txt* txtbuscar;
    ui::lst* lstconceptos;
    members::cmbperiodo* cmbdesde;
    members::cmbperiodo* cmbhasta;

private:
    zv::Cursor conceptos_;  // the income concepts, by description
};

}  // namespace reports
