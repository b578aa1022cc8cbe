#pragma once
// "Restructuración de Montos Documentos": every valid issued-document line split again by its
// concept's current tax flags and every header that has such lines brought into line, in one
// server transaction; the progress box lists the steps, and a failure says that nothing was
// written instead of "Proceso terminado".
#include <QPlainTextEdit>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace vouchers {

class frm_actualizar_x_cnfconcepto : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_actualizar_x_cnfconcepto(QWidget* padre = nullptr);
    // Runs the re-split; true when it was written.
    bool procesar();

    QPlainTextEdit* edtprogreso;
    ui::btn* btnprocesar;

private:
    void progreso(const QString& texto);
};

}  // namespace vouchers
