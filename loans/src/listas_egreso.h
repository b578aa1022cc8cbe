#pragma once
// The egress document lists of the payout and withdrawal screens: the active egress types the
// cooperative issues that are not credit notes, by description, and each type's active series with the next number's
// preview.
#include <optional>

#include "ui/ctrs_genericos.h"
#include "zentavo/cursor.h"

namespace loans {

// The types (estado 1, egreso 1, valor_inverso 0, emite 1) into `lista`, nothing chosen; nullopt after a
// failed read (shown).
std::optional<zv::Cursor> llenar_tipos_egreso(ui::cmb* lista);
// The active series of `tipo` into `lista`; a single one is chosen and the list locked. Returns
// how many were listed.
int llenar_series_egreso(ui::cmb* lista, const zv::Cursor& series, const QString& tipo);
// The series' last number plus one as eight digits, empty for a series not listed.
QString siguiente_numero(const zv::Cursor& series, const QString& id_serie);

}  // namespace loans
