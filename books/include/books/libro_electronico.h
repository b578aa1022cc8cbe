#pragma once
// The electronic-ledger files of the journal, the general ledger and the cash and bank book:
// "LE" + RUC + period + the book's suffix + ".txt" in OutFile/, a CR before each trimmed line,
// never over an existing file.
#include <QString>
#include <QStringList>

#include "books/archivo_registro.h"
#include "zentavo/cursor.h"

namespace books {

enum class Libro { Diario, Mayor, CajaBancos };

// The file's full path for the cooperative's RUC and the period.
QString ruta_libro(Libro l, const QString& ruc, const QString& periodo);

// The refusal when the file is already there: shown, and true.
bool libro_existente(const QString& ruta);

// The journal's ten fields of one row of datos_libro_diario; of every row.
QString linea_diario(const zv::Cursor& datos, int fila);
QStringList lineas_diario(const zv::Cursor& datos);

// The lines of a server result set of one `linea` column, trimmed.
QStringList lineas_servidor(const zv::Cursor& c);

// Writes the lines with the progress notes and the closing note and message
// ("EL LIBRO ... DE: " + the period's name + "SE EXPORTO AL ARCHIVO: " + the path). No line, no
// file and no message; an existing file is refused with its message.
Resultado escribir_libro(Libro l, const QString& ruta, const QStringList& lineas, const QString& nomperiodo);

}  // namespace books
