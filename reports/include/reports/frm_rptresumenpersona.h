#pragma once
// "Imprimir Historico": one person's issued and paid order lines from a chosen year on, previewed
// with the layout Rpt_Detallado_Asociado (straight to the preview, without the print dialog).
// Opened by name with the person id; it does not open for an empty id, a failed read or a person
// without lines ("No hay Registros a mostrar").
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"

namespace reports {

class frm_rptresumenpersona : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_rptresumenpersona(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::cmb* cmbanio;
    ui::chk* chksaldo;
    ui::btn* btngenerar;

    // qRptDatos: the lines of `desde` and later (all when empty), with solo_deudor only those
    // with a balance above 0.00, in their order.
    static zv::Cursor filas(const zv::Cursor& lineas, const QString& desde, bool solo_deudor);
    void generar();

private:
    zv::Cursor lineas_;
};

}  // namespace reports
