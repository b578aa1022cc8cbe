#pragma once
// Small helpers for the program's own screens: a text box that turns letters to capitals and a
// password box (case kept, "*" shown, 20 characters).
#include <QLineEdit>

namespace app {

QLineEdit* caja_texto(QWidget* padre, const QString& nombre, int largo);
QLineEdit* caja_clave(QWidget* padre, const QString& nombre);

}  // namespace app
