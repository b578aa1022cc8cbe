#pragma once
// The period-income gathering: the issued-document lines of one period grouped by concept into
// income and expense, largest first, and nothing more: the two lists are neither shown, printed
// nor written, and go when the screen closes. Registered by name; no menu row.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace reports {

class frm_ingresos_egresos_x_periodo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_ingresos_egresos_x_periodo(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    void generar();

    // The lines of `tipo` ("I" or "E") whose perejecuta is `periodo`, by id_concepto and
    // desc_concepto with the sum of total, the largest sum first.
    static zv::Cursor agrupar(const zv::Cursor& lineas, const QString& periodo, const QString& tipo);

    const zv::Cursor& ingresos() const { return ingresos_; }
    const zv::Cursor& egresos() const { return egresos_; }

    ui::cmb* cmbperiodo;
    ui::btn* btngenerar;

private:
    zv::Cursor ingresos_, egresos_;
};

}  // namespace reports
