/*
 * Holds the one context the whole process shares and answers from it: the message service, the
 * station clock and the program folder. Message service and clock are looked up in the current
 * context at each call, so swapping the context changes them at once. Without a service, clock or
 * folder set there, a log-only message box, the system clock and the application's directory stand
 * in.
 */
#include "zentavo/contexto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace zv {

namespace {

// Used only until start-up installs the real service: a box nobody can see must not pass for a
// Yes, so every question is answered negatively and every text goes to the log.
class MensajesSinPantalla : public ServicioMensajes {
public:
    Respuesta mostrar(const QString& texto, const QString& titulo, Botones botones, Icono) override {
        qWarning("%s", qUtf8Printable(titulo.isEmpty() ? texto : titulo + QStringLiteral(": ") + texto));
        switch (botones) {
            case Botones::Ok:
                return Respuesta::Ok;
            case Botones::SiNo:
                return Respuesta::No;
            default:
                return Respuesta::Cancelar;
        }
    }
};

std::shared_ptr<Contexto>& contexto_actual() {
    static std::shared_ptr<Contexto> c = std::make_shared<Contexto>();
    return c;
}

}  // namespace

Contexto& ctx() { return *contexto_actual(); }

// Returns the replaced context so the caller can put it back later. If the caller drops it and
// nobody else holds it, references taken from ctx() dangle. A null argument installs a fresh
// default context, so ctx() can always dereference.
std::shared_ptr<Contexto> instalar_contexto(std::shared_ptr<Contexto> nuevo) {
    if (!nuevo) nuevo = std::make_shared<Contexto>();
    std::shared_ptr<Contexto> previo = std::move(contexto_actual());
    contexto_actual() = std::move(nuevo);
    return previo;
}

ServicioMensajes& mensajes() {
    if (ctx().mensajes) return *ctx().mensajes;
    static MensajesSinPantalla sin_pantalla;
    return sin_pantalla;
}

QDateTime ahora_estacion() {
    const Contexto& c = ctx();
    return c.reloj_estacion ? c.reloj_estacion() : QDateTime::currentDateTime();
}

QString ruta_programa(const QString& relativa) {
    QString base = ctx().carpeta_programa;
    if (base.isEmpty()) {
        base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    }
    QString rel = relativa.trimmed();
    rel.replace(u'\\', u'/');
    // An absolute path is walked from the root, leaving the program folder out.
    if (QDir::isAbsolutePath(rel)) {
        base = QStringLiteral("/");
    }
    const QString unida = QDir::cleanPath(base + u'/' + rel);
    const QStringList partes = rel.split(u'/', Qt::SkipEmptyParts);

    // Names in rows and in the code were written for a case-blind file system.
    QString actual = QDir::cleanPath(base);
    for (const QString& parte : partes) {
        if (parte == QLatin1String(".")) continue;
        if (parte == QLatin1String("..")) {
            actual = QDir::cleanPath(actual + QStringLiteral("/.."));
            continue;
        }
        // The exact spelling wins over a sibling differing only in case, and spares listing the
        // folder.
        const QString exacta = actual + u'/' + parte;
        if (QFileInfo::exists(exacta)) {
            actual = exacta;
            continue;
        }
        const QStringList hijos = QDir(actual).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                         QDir::NoDotAndDotDot);
        QString hallada;
        for (const QString& h : hijos) {
            if (h.compare(parte, Qt::CaseInsensitive) == 0) {
                hallada = h;
                break;
            }
        }
        // One part without a match returns the whole path as asked, so a file yet to be created
        // still gets a usable name.
        if (hallada.isEmpty()) return unida;
        actual = actual + u'/' + hallada;
    }
    return QDir::cleanPath(actual);
}

}  // namespace zv
