#pragma once
// Maintenance tools an administrator runs by hand from the developer start (zentavo-desarrollo
// --herramienta ...), never from the menu, with plain statements and bound values:
// - frm_correccion_consumos: rebuilds every stall's chain of previous and current readings from
//   the stored consumptions ("LUZ" electricity, "Agua" water), each stall in one transaction.
// - correccion_costo_servicios: reprices the wholly unpaid electricity and water lines of one
//   period at new tariffs, removes that period's unpaid lines of one concept and brings the order
//   totals back to the sums of their lines, in one transaction. Each repriced line gets a row in
//   the line-change log, which also marks it done: a second run changes nothing.
#include <QString>
#include <vector>

#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "zentavo/decimal.h"

namespace metering {

// One reading of a stall's chain, in period order.
struct EslabonLectura {
    zv::Decimal med_anterior, calc_consumo;
};
struct LecturaCorregida {
    zv::Decimal med_anterior, medida;
};
// The chain from the first reading's previous reading on: a stored previous reading of 0 (a meter
// change or a meter set back) starts again at 0; each reading's current one is its previous plus
// its consumption; whole numbers, halves away from zero.
std::vector<LecturaCorregida> corregir_cadena(const std::vector<EslabonLectura>& lecturas);

class frm_correccion_consumos : public ui::form_base {
    Q_OBJECT
public:
    explicit frm_correccion_consumos(QWidget* padre = nullptr);

    ui::btn* btnluz;
    ui::btn* btnagua;

    // The repair of one table ("E" gen_consumo_electrico, "A" gen_consumo_agua). A failed read or
    // write shows "error" and stops, leaving the stall it was on as it was; the water repair ends
    // with "ya Esta". False after a failure.
    bool corregir(const QString& servicio);
};

// The repricing run; false after a failure (nothing of the run is kept then).
bool correccion_costo_servicios();

// What the run works on.
namespace correccion_costos {
inline const QString kPeriodo = QStringLiteral("202505");
inline const QString kConceptoLuz = QStringLiteral("0009");
inline const QString kConceptoAgua = QStringLiteral("0010");
inline const QString kConceptoQuitar = QStringLiteral("0316");
// The justification of its change-log rows, by which a line already repriced is known.
inline const QString kJustificacion =
    QStringLiteral("CORRECCION DE COSTO DE SERVICIOS DEL PERIODO 202505: LUZ 1.00, AGUA 13.00");
struct Tarifa {
    QString concepto;
    zv::Decimal tarifa_anterior, tarifa_nueva;  // consumption = amount / old tariff
};
std::vector<Tarifa> tarifas();
}  // namespace correccion_costos

}  // namespace metering
