#pragma once
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace ui {

// The document-print question after saving a voucher: 1 print on A4, 2 on continuous paper in
// half format, 0 do not print. Only its three buttons close it.
class frm_sel_impresion : public form_base {
    Q_OBJECT
public:
    explicit frm_sel_impresion(QWidget* padre = nullptr);
    bool init(const Argumentos& args) override;

    btn* btna4;
    btn* btncontinuo;
    btn* btnnoimprimir;
};

}  // namespace ui
