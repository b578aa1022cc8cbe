#pragma once
// Small screens over the sheet lines: the counts of one sheet per vehicle type, the edit of an
// unbilled line's shift, amount and payment form, and the replacement of a plate on every line.
#include <QString>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"

namespace parking {

class frm_conteo_x_plantilla : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_conteo_x_plantilla(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;  // refused without a sheet number

    ui::grddatos* grdconteo;
    // "Total Ingresos", "Ingreso Contado", "Ingreso Créditos", "Total Contado", "Total Crédito",
    // "No Facturado", "Facturado", "Monto Total".
    ui::txt* txttotales[8];
};

class frm_edt_reg_cochera : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_edt_reg_cochera(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;  // refused without a line id
    // The tariff of the vehicle's type for the chosen shift.
    void elegir_turno();
    void actualizar();

    ui::txt* txtplaca;
    ui::cmb* cmbtipo;
    ui::txt* txtchofer;
    ui::txt* txtcolor;
    ui::cmb* cmbturno;
    ui::txtnumdec* txtmonto;
    ui::opts* optfpago;  // 1 "Contado", 2 "Crédito"
    ui::btn* btnactualizar;

private:
    QString id_regitro_;
    QString tipo_;
};

class frm_remplazaplaca : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_remplazaplaca(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;
    // The boxes' leaving steps: pad the plate and show how many lines carry it.
    void salir_original();
    void salir_reemplazo();
    void procesar();

    ui::txt* txtoriginal;
    ui::etiqueta* lbloriginal;
    ui::txt* txtreemplazo;
    ui::etiqueta* lblreemplazo;
    ui::btn* btnprocesar;

private:
    int cantidad_original_ = 0;
};

}  // namespace parking
