#pragma once
// Electricity and water control: the stalls enabled for one service's readings and, for the chosen
// stall, its reading history (frm_control_consumo_electrico, "E" or "A"); a period's reading is
// recorded or changed in the modal frm_reg_medida_electricidad, which takes the reading request
// as its arguments and answers "S" after saving, "X" otherwise.
#include <QDate>
#include <QString>

#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace metering {

// The reading request, handed over as the dialog's arguments in this order.
struct SolicitudMedida {
    QString nom_periodo, id_periodo;
    zv::Decimal medida_anterior, medida_actual, calculo;
    QString id_registro;  // "0000000000" for a period without a reading
    QDate fec_medida;     // invalid: none
    zv::Decimal recibo;   // above 0: already on an order
    QString servicio;     // "E" or "A"
    QString id_puesto, responsable;

    ui::Argumentos argumentos() const;
    static SolicitudMedida desde(const ui::Argumentos& a);
    static constexpr int kArgumentos = 11;
};

class frm_control_consumo_electrico : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_control_consumo_electrico(QWidget* padre = nullptr);
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos& args) override;

    ui::opts* optorden;  // 1 stall, 2 internal code, 3 person, 4 holder
    ui::grddatos* grdpuestos;
    ui::grddatos* grdmedidas;

    const QString& servicio() const { return servicio_; }
    void cargar_puestos();
    void mostrar_historial();
    // Opens the reading of a history row (a double click).
    void abrir_medida(int fila);

private:
    QString servicio_;
};

class frm_reg_medida_electricidad : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_reg_medida_electricidad(QWidget* padre = nullptr);
    int num_argumentos() const override { return SolicitudMedida::kArgumentos; }
    bool init(const ui::Argumentos& args) override;

    ui::txt* txtid_puesto;
    ui::txt* txtresponsable;
    ui::txt* txtperiodo;
    ui::txtnumdec* txtmedida_anterior;
    ui::txtnumdec* txtcalculo;
    ui::cntfecha* fecmedida;
    ui::txtnumdec* txtmedida_actual;
    ui::btn* btnregistrar;

    // The reading box's leaving step: Calculo follows a reading other than 0.
    void salir_medida();
    void registrar();

private:
    void habilitar_medida();
    SolicitudMedida sol_;
};

}  // namespace metering
