#pragma once
// Texts in Windows-1252, the older platform's code page, which files for outside peers keep.
#include <QByteArray>
#include <QString>

namespace procedimientos {

// Each character the code page cannot hold is written as `sustituto`.
QByteArray texto_cp1252(const QString& texto, char sustituto = '?');

}  // namespace procedimientos
