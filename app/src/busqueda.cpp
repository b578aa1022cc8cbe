/*
 * Resolves a file name to a full path under the program's folder, trying a fixed list of
 * subfolders in order when the name carries no folder of its own.
 */
#include "busqueda.h"

#include <QFileInfo>

#include "zentavo/contexto.h"

namespace app {

const QStringList& carpetas_busqueda() {
    // Order is precedence: the first folder holding the name wins, and the empty entry puts the
    // program's folder itself first.
    static const QStringList carpetas = {
        QString(), QStringLiteral("Clases"), QStringLiteral("Graficos"), QStringLiteral("Graficos/Iconos"),
        QStringLiteral("Graficos/Jpgs"), QStringLiteral("Graficos/Pngs"), QStringLiteral("Interface"),
        QStringLiteral("Plantillas"), QStringLiteral("Programas"), QStringLiteral("Reportes"), QStringLiteral("Soporte"),
        QStringLiteral("tmpfiles"), QStringLiteral("Reportes/Vista"), QStringLiteral("SFS_v-2.1"),
        QStringLiteral("SFS_v-2.1/bd"), QStringLiteral("SFS_v-2.1/sunat_archivos"),
        QStringLiteral("SFS_v-2.1/sunat_archivos/sfs"), QStringLiteral("SFS_v-2.1/sunat_archivos/sfs/data")};
    return carpetas;
}

QString buscar_archivo(const QString& nombre) {
    QString n = nombre.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty()) return {};
    // A name with a folder is tried only there, with no fallback to the list; this branch also
    // accepts a directory, while the search below takes only files.
    if (n.contains(QLatin1Char('/'))) {
        const QString ruta = zv::ruta_programa(n);
        return QFileInfo::exists(ruta) ? ruta : QString();
    }
    for (const QString& carpeta : carpetas_busqueda()) {
        const QString ruta = zv::ruta_programa(carpeta.isEmpty() ? n : carpeta + QLatin1Char('/') + n);
        if (QFileInfo(ruta).isFile()) return ruta;
    }
    return {};
}

}  // namespace app
