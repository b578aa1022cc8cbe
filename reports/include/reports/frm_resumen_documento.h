#pragma once
// "Resumen " (modal, opened by name from the issued-document boards): two dates and "Generar",
// which runs the issued-document summary of the range and closes; with a date missing or the
// dates reversed it does nothing.
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace reports {

class frm_resumen_documento : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_resumen_documento(QWidget* padre = nullptr);
    void generar();

    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btngenerar;
};

}  // namespace reports
