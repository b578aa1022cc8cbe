#pragma once
// The print dialog, asked before every printed report. Opened with the report name (required)
// and optionally the format "C" (full page) or "M" (half page). Answers
// "report|PRINTER|  n|p": the report name exactly as passed (a trailing blank stays), the
// printer in capitals, the copies right-aligned in three characters and "1" for a preview only
// ("0" to print); "X" when closed without printing.
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace ui {

class frm_imprimir_reporte : public form_base {
    Q_OBJECT
public:
    explicit frm_imprimir_reporte(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const Argumentos& args) override;

    cmb* cmbimpresora;
    cmb* cmbformato;
    cont* spncopias;
    chk* chkvista;
    btn* btnimprimir;
    etiqueta* lblsinimpresora;

    // The answer text for the choices on screen.
    static QString respuesta(const QString& reporte, const QString& impresora, int copias, bool vista_previa);

private:
    void imprimir();
    QString reporte_;
};

}  // namespace ui
