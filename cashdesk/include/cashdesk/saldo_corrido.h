#pragma once
// The running balance of a list of fund movements: from a start value, in a running order, each
// row moves the balance by what a rule says it brings in (positive) or takes out (negative),
// stored in the row's balance column rounded to two places or to none; the rows are then put in
// their display order. Exact decimals throughout.
#include <functional>
#include <vector>

#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

namespace cashdesk {

struct SaldoCorrido {
    zv::Decimal inicio;
    std::vector<zv::Cursor::Orden> orden;  // running order; empty keeps the rows as they stand
    // What the row adds to the balance: income positive, outflow negative, anything else 0.
    std::function<zv::Decimal(const zv::Cursor&, int)> movimiento;
    QString columna_saldo = QStringLiteral("saldo");
    int decimales = 2;  // below 0: the balance is kept as the sums give it
    std::vector<zv::Cursor::Orden> mostrar;  // display order; empty keeps the running order
};

// Fills the balance column (added when missing) and returns the final balance.
zv::Decimal aplicar_saldo(zv::Cursor& filas, const SaldoCorrido& s);

// The usual rule: the row's income column minus its outflow column.
std::function<zv::Decimal(const zv::Cursor&, int)> ingreso_menos_egreso(const QString& ingreso = QStringLiteral("ingreso"),
                                                                        const QString& egreso = QStringLiteral("egreso"));

}  // namespace cashdesk
