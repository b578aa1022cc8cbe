#pragma once
// The two menu screens that start the metering outputs of the report service, run by name as
// registered programs: the reading sheet for the meter readers in the order chosen
// (frm_imprimir_lista_medida, lista_toma_medida) and the stall register whose double-clicked stall
// gets its consumption history spreadsheet (frm_padron_puestos, consumo_x_puesto).
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace metering {

class frm_imprimir_lista_medida : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_imprimir_lista_medida(QWidget* padre = nullptr);

    ui::opts* optorden;  // 1 "Por Responsable" (P), 2 "Por Puesto" (B), 3 "Identificador" (S)
    ui::btn* btngenerar;

    // The order code of the chosen option; "" when none is chosen.
    QString codigo_orden() const;
    void generar();
};

class frm_padron_puestos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_padron_puestos(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdpuestos;  // "Cod. Puesto", "Descripción" (id_puesto hidden)

    void exportar(int fila);
};

}  // namespace metering
