#pragma once
// What the books screens share: the print protocol over a result set, the cooperative's RUC and
// the correction of a register document's RUC.
#include <QString>

#include "books/archivo_registro.h"
#include "plataforma/reportes.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/cursor.h"

namespace books {

// The print dialog for `reporte` in format "C", then the layout over `datos` once per copy, to
// the preview or the printer; nothing when the dialog is closed.
void imprimir_reporte(const QString& reporte, const zv::Cursor& datos, const reportes::Globales& g);

// Parameter gen01, trimmed.
QString ruc_cooperativa();

// Opens "Actualizar R.U.C." on the register's document (the payable of a purchase, the issued
// document of a sale); true when it stored the number.
bool corregir_documento(Registro r, const QString& id_documento);
// Places the grid on the row of that id_documento (none when it is not listed).
void ubicar_documento(ui::grddatos* g, const QString& id_documento);

}  // namespace books
