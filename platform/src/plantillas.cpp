/*
 * Finds a template in the Plantillas folder and copies it into another program folder, giving the
 * caller the new path. Both copy functions resolve the name through the same lookup, create the
 * destination folder if needed, and show a notice and return nullopt when a step fails. One builds
 * a fresh name from a prefix; the other uses the name it is given and replaces a file already
 * there.
 */
#include "plataforma/plantillas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "zentavo/contexto.h"
#include "zentavo/cursor.h"
#include "zentavo/mensajes.h"

namespace plantillas {

std::optional<QString> ruta_plantilla(const QString& nombre) {
    QString n = nombre.trimmed();
    // Backslashes become slashes first so that fileName() also drops the folders of a
    // Windows-style path: "a\b.docx" gives "b.docx".
    n.replace(u'\\', u'/');
    // Only a file of the folder: a name can't reach outside Plantillas.
    n = QFileInfo(n).fileName();
    if (n.isEmpty() || n == QLatin1String("..")) return std::nullopt;
    const QString ruta = zv::ruta_programa(QStringLiteral("Plantillas/") + n);
    if (!QFileInfo(ruta).isFile()) return std::nullopt;
    return ruta;
}

std::optional<QString> copiar(const QString& nombre, const QString& prefijo, const QString& carpeta) {
    const std::optional<QString> origen = ruta_plantilla(nombre);
    if (!origen) {
        zv::mensajes().aviso(QStringLiteral("La plantilla no existe"));
        return std::nullopt;
    }
    const QString destino_dir = zv::ruta_programa(carpeta);
    if (!QDir().mkpath(destino_dir)) {
        zv::mensajes().aviso(QStringLiteral("No se pudo crear la carpeta %1").arg(destino_dir));
        return std::nullopt;
    }
    const QString extension = QFileInfo(*origen).suffix();
    QString destino;
    // The suffix is unique within a run; a file left by an earlier run is never overwritten.
    for (int intento = 0; intento < 20; ++intento) {
        destino = destino_dir + u'/' + zv::generar_nombre_cursor(prefijo.trimmed()) +
                  (extension.isEmpty() ? QString() : u'.' + extension);
        // QFile::copy refuses an existing destination, so a taken name fails here and the next
        // pass asks for another.
        if (QFile::copy(*origen, destino)) {
            // The copy inherits the template's permissions; a read-only template would otherwise
            // give a read-only document.
            QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
            return destino;
        }
        // With no file at the destination the failure has another cause, and trying more names
        // would not help.
        if (!QFileInfo::exists(destino)) break;
    }
    zv::mensajes().aviso(QStringLiteral("No se pudo copiar la plantilla a %1").arg(destino));
    return std::nullopt;
}

std::optional<QString> copiar_como(const QString& nombre, const QString& archivo, const QString& carpeta) {
    const std::optional<QString> origen = ruta_plantilla(nombre);
    if (!origen) {
        zv::mensajes().aviso(QStringLiteral("La plantilla no existe"));
        return std::nullopt;
    }
    const QString destino_dir = zv::ruta_programa(carpeta);
    const QString solo = QFileInfo(archivo.trimmed()).fileName();
    if (solo.isEmpty() || !QDir().mkpath(destino_dir)) {
        zv::mensajes().aviso(QStringLiteral("No se pudo crear la carpeta %1").arg(destino_dir));
        return std::nullopt;
    }
    const QString destino = destino_dir + u'/' + solo;
    // QFile::copy does not overwrite, so an old file has to go first; if it can't be removed, the
    // copy is not tried.
    if ((QFileInfo::exists(destino) && !QFile::remove(destino)) || !QFile::copy(*origen, destino)) {
        zv::mensajes().aviso(QStringLiteral("No se pudo copiar la plantilla a %1").arg(destino));
        return std::nullopt;
    }
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                       QFileDevice::WriteUser);
    return destino;
}

}  // namespace plantillas
