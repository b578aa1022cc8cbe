#pragma once
// "Reporte de Montos Emitidos por Persona": the collection-order lines person by person and period
// by period into a copy of Cdro_Emitidos.xlsx (OutFile/CdResumen*); with "Mostrar solo los
// pendientes de pago" ticked only the lines still owed, else every line. Not modal.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace excel {
class Libro;
}

namespace reports {

class frm_reporte_emitidos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_reporte_emitidos(QWidget* padre = nullptr);
    void generar();

    // From row 4: per person (by tipo_persona descending, then name) a row "id - name" in B, then
    // per period ascending a heading row ("PERIODO: <name>", "MONTO EMITIDO", "MONTO DEUDOR")
    // followed by its lines (concept, amount issued, amount owed). Only lines owing more than
    // 0.00 when `solo_pendientes`.
    static bool escribir(excel::Libro& libro, const zv::Cursor& lineas, bool solo_pendientes);

    ui::chk* chkpendientes;
    ui::btn* btngenerar;
};

}  // namespace reports
