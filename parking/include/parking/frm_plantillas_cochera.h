#pragma once
// The older model's sheet lists (menu entries): frm_cochera, from which daily and period sheets
// are created, edited, counted, billed per day and printed, and frm_plantillas_registradas, the
// registered sheets for printing.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace parking {

class frm_cochera : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_cochera(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // Reads the sheets again and stands on `numplantilla` when listed.
    void actualizar(const QString& numplantilla = QString());

    ui::grddatos* grdplantillas;
    ui::btn* btnnueva_diaria;
    ui::btn* btnnueva_periodo;
    ui::btn* btneditar;
    ui::btn* btnresumen;
    ui::btn* btncomprobante;
    ui::btn* btnimprimir;

private:
    // The current row's sheet number and kind; empty when none.
    QString numero() const;
    QString tipo() const;
    void abrir_plantilla(const QString& pantalla, const QString& numplantilla);
};

class frm_plantillas_registradas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_plantillas_registradas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    ui::grddatos* grdplantillas;
    ui::btn* btnimprimir;
};

}  // namespace parking
