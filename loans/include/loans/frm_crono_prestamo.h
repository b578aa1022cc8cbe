#pragma once
// The schedule of one aid request with each instalment's balance, state and order
// ("CRONOGRAMA DE AUX. ECONÓMICO: " + id). Argument: the request id; an empty one, or a request
// without instalments (a type that raises one order), does not open.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace loans {

class frm_crono_prestamo : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_crono_prestamo(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdcronograma;
    ui::btn* btnimprimir;

private:
    QString id_;
};

}  // namespace loans
