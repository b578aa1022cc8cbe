#pragma once
// frm_emitir_recibo_mensual (modeless): the older monthly run. One press gives every active
// stall its order of the chosen period, in the chosen series on the chosen emission date; each
// order's header, lines, the stamps of the readings it bills and the stall's control row of the
// period are written by the server a block of stalls at a time, one transaction per block, and a
// stall that already has that control row is passed over, so a second press bills nothing twice.
// The run stops at the first stall the server refuses (the stalls before it are written). With
// "Imprimir Directamente" each new order goes to the print dialog (genera_recibo_caja_impresion
// of the report builders).
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace members {
class cntperiodo;
class cntserie;
}  // namespace members
namespace ui { class cntfecha; }

namespace billing {

class frm_emitir_recibo_mensual : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_emitir_recibo_mensual(QWidget* padre = nullptr);

    members::cntperiodo* cntperiodo;
    members::cntserie* cntserie;
    ui::cntfecha* cntfecha;
    ui::chk* chkimprimir;
    ui::etiqueta* lblavance;
    ui::btn* btnprocesar;

    // The checks in their order, then the run; the number of orders written.
    int procesar();
};

}  // namespace billing
