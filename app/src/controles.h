#pragma once
// The program's own screens name their boxes here: a text box of the base controls (capitals)
// and its password box (case kept, "*" shown, 20 characters).
#include <QLineEdit>

namespace app {

QLineEdit* caja_texto(QWidget* padre, const QString& nombre, int largo);
QLineEdit* caja_clave(QWidget* padre, const QString& nombre);

}  // namespace app
