#include "plataforma/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "sin_pantalla.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace shell {

namespace {

const QStringList& permitidas() {
    static const QStringList l{QStringLiteral("pdf"),  QStringLiteral("jpg"),  QStringLiteral("png"),
                               QStringLiteral("xml"),  QStringLiteral("xlsx"), QStringLiteral("docx"),
                               QStringLiteral("txt"),  QStringLiteral("doc")};
    return l;
}

// xdg-open hands the file on and returns at once, so a type that no program opens (a workbook on
// a machine without a spreadsheet program) would fail unseen: the desktop is asked first. When it
// cannot answer, xdg-open is left to try.
bool hay_programa_para(const QString& archivo) {
    const QString tipo = QMimeDatabase().mimeTypeForFile(archivo).name();
    QProcess consulta;
    consulta.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), tipo});
    if (!consulta.waitForFinished(5000) || consulta.exitStatus() != QProcess::NormalExit || consulta.exitCode() != 0)
        return true;
    return !consulta.readAllStandardOutput().trimmed().isEmpty();
}

Lanzador lanzador_sistema() {
    return [](const QString& programa, const QStringList& argumentos) {
        if (plataforma::sin_pantalla()) {
            qWarning("Sin pantalla no se abre ningún programa: falta instalar un lanzador (shell::instalar_lanzador)");
            return false;
        }
        if (programa == QLatin1String("xdg-open") && argumentos.size() == 1 && !hay_programa_para(argumentos.first()))
            return false;
        return QProcess::startDetached(programa, argumentos);
    };
}

Lanzador& lanzador() {
    static Lanzador l = lanzador_sistema();
    return l;
}

// Only the name, with nothing a path, an option or a shell could read as its own.
QString nombre_seguro(const QString& nombre) {
    QString n = nombre;
    n.replace(u'\\', u'/');
    n = QFileInfo(n).fileName();
    QString r;
    for (QChar c : n) r += (c.isLetterOrNumber() || c == u'.' || c == u'_' || c == u'-' || c == u' ') ? c : QChar(u'_');
    while (r.startsWith(u'-') || r.startsWith(u'.') || r.startsWith(u' ')) r.remove(0, 1);
    return r.trimmed();
}

bool rechazar(const QString& texto) {
    zv::mensajes().aviso(texto);
    return false;
}

}  // namespace

bool extension_permitida(const QString& nombre) {
    return permitidas().contains(QFileInfo(nombre.trimmed()).suffix().toLower());
}

QString carpeta_privada() {
    // Lives as long as the process: the opened programs may read their copy after we return.
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir || !dir->isValid()) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zentavo-XXXXXX"));
        dir->setAutoRemove(false);
        if (!dir->isValid()) return QString();
        QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return dir->path();
}

namespace {

// Copies the bytes into the private folder and opens the copy. When nothing opens it, the user is
// told where the file is (`grabado_en`, or the copy itself), so a written export is not lost.
bool abrir_copia(const QString& nombre, const QByteArray& datos, const QString& grabado_en) {
    const QString n = nombre_seguro(nombre);
    if (n.isEmpty() || !extension_permitida(n)) {
        return rechazar(QStringLiteral("No se permite abrir archivos de tipo .%1").arg(QFileInfo(nombre.trimmed()).suffix()));
    }
    const QString carpeta = carpeta_privada();
    if (carpeta.isEmpty()) return rechazar(QStringLiteral("No se pudo crear la carpeta temporal"));
    const QFileInfo fi(n);
    QString destino = carpeta + u'/' + n;
    for (int i = 1; QFileInfo::exists(destino); ++i)
        destino = carpeta + u'/' + fi.completeBaseName() + QStringLiteral("_%1.").arg(i) + fi.suffix();
    QFile f(destino);
    // NewOnly: never through a file or link that is already there.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(datos) != datos.size()) {
        f.remove();
        return rechazar(QStringLiteral("No se pudo copiar el archivo %1").arg(n));
    }
    f.close();
    if (!lanzador()(QStringLiteral("xdg-open"), {destino})) {
        const QString donde = QDir::toNativeSeparators(grabado_en.isEmpty() ? destino : grabado_en);
        return rechazar(QStringLiteral("No se pudo abrir el archivo %1; quedó grabado en:\n%2").arg(n, donde));
    }
    return true;
}

}  // namespace

bool abrir_contenido(const QString& nombre, const QByteArray& datos) { return abrir_copia(nombre, datos, QString()); }

bool abrir_archivo(const QString& ruta) {
    if (!extension_permitida(ruta))
        return rechazar(QStringLiteral("No se permite abrir archivos de tipo .%1").arg(QFileInfo(ruta.trimmed()).suffix()));
    QFile f(ruta);
    if (!QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly))
        return rechazar(QStringLiteral("No existe el archivo %1").arg(QFileInfo(ruta).fileName()));
    return abrir_copia(QFileInfo(ruta).fileName(), f.readAll(), QFileInfo(ruta).absoluteFilePath());
}

Lanzador instalar_lanzador(Lanzador l) {
    Lanzador previo = std::move(lanzador());
    lanzador() = l ? std::move(l) : lanzador_sistema();
    return previo;
}

}  // namespace shell
