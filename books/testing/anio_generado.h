#pragma once
// A generated accounting year for the tests and benchmarks of the books and statements: detail
// accounts under every title and prefix the books and statements name (and some they do not),
// down to the fifth level of the chart, and twelve periods of balanced two-line entries drawn
// from a seed, written through the journal's own write step as a posting would write them.
#include <QString>
#include <QStringList>

namespace books::prueba {

struct AnioGenerado {
    QString anio;              // "2025": periods anio01 .. anio12
    unsigned semilla = 1;
    int asientos_por_periodo = 40;  // two lines each
    QString tipo_documento = QStringLiteral("GEN");
};

// The detail accounts the generator posts to; adds them and their parents to the chart (the
// national chart's titles and sub-accounts are already installed). False after a failed write.
bool preparar_plan_generado();
const QStringList& cuentas_generadas();

// Writes the year (one run of the write step per period, adding to what is there); false with
// the reason in *error.
bool generar_anio(const AnioGenerado& g, QString* error = nullptr);

}  // namespace books::prueba
