#pragma once
// An expense line split by its concept's tax flags, and the detraction moved out of taxed lines
// into one line of the detraction concept (parameter ctb04). Every screen that pays an expense
// with a detraction writes its lines through these, so the voucher shows the same split: a taxed
// line keeps the base and IGV of the whole amount and carries the amount less its detraction;
// the detraction line carries the sum of those detractions; untaxed lines carry none.
#include <QString>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/registro.h"

namespace vouchers {

struct LineaEgreso {
    QString descripcion;
    zv::Decimal afecto, inafecto, exonerado, impuesto, monto;
    QString id_concepto, desc_concepto, adicional;
    zv::Decimal detraccion;  // what this line moved into the detraction line
};

// The line of `monto` for a concept record (afecto_impuesto, exonerado): taxed (1, 0) split at
// the IGV of set05 to two places, with `porcentaje` (when given) of the amount as its detraction
// rounded to two places; exempt (0, 1) and unaffected (0, 0) whole. nullopt for a concept flagged
// both ways, which has no split.
std::optional<LineaEgreso> linea_egreso(const zv::Registro& concepto, const QString& descripcion, const QString& adicional,
                                        const zv::Decimal& monto, const std::optional<zv::Decimal>& porcentaje);

// The detraction line of a rate and a deposit code carrying `monto`.
LineaEgreso linea_detraccion(const QString& id_detraccion, const QString& coddeposito, const zv::Decimal& monto);

// The grid's columns for these lines, in this order.
zv::Cursor tabla_egreso(const QString& nombre);
void agregar_linea(zv::Cursor& c, const LineaEgreso& l);

// Adds a line to the list, and its detraction to the list's detraction line (one is added after
// it when there is none yet). False, nothing added, for a concept with no split.
bool agregar_con_detraccion(zv::Cursor& c, const LineaEgreso& l, const QString& id_detraccion, const QString& coddeposito);
// Removes row `fila`; a taxed line's detraction comes off the detraction line, which stays.
void quitar_con_detraccion(zv::Cursor& c, int fila);
// The detraction concept (ctb04) and the list's detraction line (-1 when none).
QString concepto_detraccion();
int fila_detraccion(const zv::Cursor& c);

}  // namespace vouchers
