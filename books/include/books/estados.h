#pragma once
// The financial statements computed on the workstation from journal lines: profit and loss (a
// year or a period), the balance sheet on its fixed layout (a range of periods) and the
// configurable balance sheet (a year, lines and assignments read from the server). Each reads
// only the lines of its own periods, the limits bound, and sums per account before applying its
// rules, so a year of lines costs about what reading it costs.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace books {

// Journal lines (id_periodo, id_cuenta, debe, haber) whose period lies between the two, both
// included; nullopt after the gateway's message.
std::optional<zv::Cursor> lineas_periodos(const QString& desde, const QString& hasta);
// The distinct years of the journal (anio), as the server gives them; nullopt after its message.
std::optional<zv::Cursor> anios_asientos();

// Debit and credit summed per account code (trimmed), in order of first appearance.
struct SaldoCuenta {
    QString id_cuenta;
    zv::Decimal debe, haber;
};
std::vector<SaldoCuenta> sumar_por_cuenta(const zv::Cursor& lineas);

// ---------------------------------------------------------------- profit and loss

// The group rules (qcnfctas: codcta, calculo "H-D" or "D-H"), in their order. Every group the
// statement subtracts takes "D-H", so its normal debit lowers the result.
zv::Cursor reglas_perdidas_ganancias();
// qResultado: descripcion, monto, orden, tipo; sixteen rows.
zv::Cursor estado_perdidas_ganancias(const zv::Cursor& lineas);

// ---------------------------------------------------------------- fixed balance sheet

// The prefix figures (qBalance): Id_Linea "01" and one column "C" + prefix per prefix of the
// layout. C30 leaves out the equity accounts that lines 28 to 33 count, so each account counts
// on one side of the balance.
zv::Cursor figuras_balance(const zv::Cursor& lineas);
// qResultado: descripcion, monto, tipo, orden, desde, hasta, formula, mostrar; 37 lines.
zv::Cursor balance_general(const zv::Cursor& lineas, const QString& desde, const QString& hasta);

// ---------------------------------------------------------------- configurable balance sheet

struct BalanceConfigurable {
    zv::Cursor resultado;  // qResultado: descripcion, monto, id_linea, tipo (lines of "BG")
    // qActCorr, qActNCor, qPasCorr, qPasNCor, qPatrimonio and their totals, in that order.
    zv::Cursor grupos[5];
    zv::Decimal totales[5];
    zv::Decimal total_activo() const { return totales[0] + totales[1]; }
    zv::Decimal total_pasivo_patrimonio() const { return totales[2] + totales[3] + totales[4]; }
};
// The groups' codes in grid order: "AC", "AI", "PC", "PI", "PT".
extern const char* const kGruposBalance[5];
// `detalle` is the layout (id_linea, descripcion, tipo, documento) in the server's order,
// `config` the assignments (id_linea, id_cuenta): each line adds debit minus credit of the lines
// whose trimmed account code begins with exactly its two-character codes.
BalanceConfigurable balance_configurable(const zv::Cursor& lineas, const zv::Cursor& detalle, const zv::Cursor& config);

}  // namespace books
