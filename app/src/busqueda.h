#pragma once
// The program's file lookup: a file named without a folder (a picture, a layout, a template) is
// looked up in the program's folder and then in its sub-folders, in a fixed order.
#include <QString>
#include <QStringList>

namespace app {

const QStringList& carpetas_busqueda();
// The existing path of the file, or an empty text when no folder holds it. A name with a folder
// is taken from the program's folder as it stands.
QString buscar_archivo(const QString& nombre);

}  // namespace app
