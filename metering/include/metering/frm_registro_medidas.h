#pragma once
// The reading control board (frm_registro_medidas, modeless): every stored electricity and water
// reading by period, one page per service, the correction of one reading in the modal
// frm_medida_cambio, and the yearly control spreadsheet of the report service (the registered
// program generar_excel_medidas).
#include <QString>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace metering {

class frm_registro_medidas : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_registro_medidas(QWidget* padre = nullptr);
    bool init(const ui::Argumentos& args) override;

    // One page per service: "E" electricity (page 1), "A" water (page 2).
    struct Pagina {
        QString servicio;
        ui::grddatos* periodos = nullptr;  // "Periodo"
        ui::grddatos* medidas = nullptr;   // the period's readings, by stall code descending
        zv::Cursor todas;                  // every reading of the service, as read
    };

    ui::pf_gen* pgfmedidas;
    ui::cmb* cmbanio;  // 2024 to the current year
    ui::btn* btngenerar;
    Pagina luz, agua;

    // The period chosen on a page ("" when none).
    QString periodo(const Pagina& p) const;
    // Shows the page's readings of its chosen period.
    void mostrar(Pagina& p);
    // A double click on a reading: the correction dialog, then both lists read again.
    void corregir(Pagina& p, int fila);
    void generar_excel();

private:
    void leer_medidas();
    void armar_pagina(Pagina& p, QWidget* pagina);
};

// "Cambio de Valores de Medidas": one reading (service "E" or "A", its id_registro) read whole,
// five of its values shown and written back with the rest as read. Answers 1 after saving, else 0.
class frm_medida_cambio : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_medida_cambio(QWidget* padre = nullptr);
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& args) override;

    ui::txtnumdec* txtmed_anterior;
    ui::txtnumdec* txtmedida;
    ui::txt* txtcalculo;  // read-only; the amount box takes no sign, a consumption may have one
    ui::cntfecha* fecregistro;
    ui::txtnumdec* txtmonto;
    ui::btn* btnactualizar;

    // Leaving either reading: the consumption is the current reading minus the previous one.
    void calcular();
    const zv::Decimal& calculo() const { return calculo_; }
    void actualizar();

private:
    void mostrar_calculo(const zv::Decimal& c);
    zv::Decimal calculo_;
    QString servicio_;
    zv::Registro reg_;
};

}  // namespace metering
