#pragma once
// "Documentos Recepcionados": two dates, in either order, and "Imprimir", which prints the
// correspondence received between them and closes; with a date missing it does nothing.
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace reports {

class frm_imprimir_docrecep : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_imprimir_docrecep(QWidget* padre = nullptr);
    void imprimir();

    ui::cntfecha* txtdesde;
    ui::cntfecha* txthasta;
    ui::btn* btnimprimir;
};

}  // namespace reports
