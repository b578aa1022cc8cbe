#pragma once
// What every book and register file shares: the forms of a field and the writing of a finished
// text into OutFile/ under a temporary name, renamed only when complete.
#include <QByteArray>
#include <QString>

#include "zentavo/valor.h"

namespace books {

// A text trimmed; a "|", CR or LF inside becomes a blank first (it would split the field or the
// line). Null, a date or the empty date give "".
QString campo_texto(const zv::Valor& v);
// Two decimals, half away from zero, a point, no thousands separator; a wider amount is written
// whole rather than cut. Null gives "".
QString campo_monto(const zv::Valor& v);
// dd/mm/yyyy; null and the empty date give "".
QString campo_fecha(const zv::Valor& v);
// A value by its kind: a number as an amount, a date as a date, anything else as text.
QString campo(const zv::Valor& v);

enum class Guardado { Escrito, Existente, Fallo };
// Writes `bytes` as `ruta` through a temporary file in its folder (created when missing).
// reemplazar false: a file already there is kept (Existente), also one that appeared meanwhile.
// reemplazar true: it is replaced once the new text is complete.
Guardado guardar_archivo(const QString& ruta, const QByteArray& bytes, bool reemplazar);

}  // namespace books
