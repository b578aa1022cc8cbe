#pragma once
// The member lists of an assembly, shared by the screen that shows them (frm_lista_socios_asamb)
// and the builder that prints them (reports: Reportes::imprimir_lista_asamblea), so both keep
// one rule: entitled ("H") is a debt of exactly 0.00, not entitled ("I") a debt above 0.00; a
// member in credit is on neither list. Exempt from the fine (`exmulta` 1) above 69 years.
#include <QString>

#include "zentavo/cursor.h"

namespace members {

// From the rows of lista_socios_asamblea_actual (id_persona, numdni, apenom, anios, deuda): the
// list of that kind as `nombre` with id_persona, numdni, apenom and exmulta, ordered by
// id_persona. Any kind but "H" and "I" gives no rows.
zv::Cursor socios_asamblea(const zv::Cursor& socios, const QString& tipo,
                           const QString& nombre = QStringLiteral("qRptLista"));

}  // namespace members
