#include "books/escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace books {

QString campo_texto(const zv::Valor& v) {
    if (v.es_nulo() || v.es_fecha() || v.es_fecha_hora()) return QString();
    QString t = v.texto();
    for (QChar& c : t) {
        if (c == u'|' || c == u'\r' || c == u'\n') c = u' ';
    }
    return t.trimmed();
}

QString campo_monto(const zv::Valor& v) {
    if (v.es_nulo()) return QString();
    return v.numero().redondear(2).texto(2);
}

QString campo_fecha(const zv::Valor& v) {
    if (v.es_nulo()) return QString();
    const QDate f = v.fecha();
    return !f.isValid() || zv::es_fecha_vacia(f) ? QString() : f.toString(QStringLiteral("dd/MM/yyyy"));
}

QString campo(const zv::Valor& v) {
    if (v.es_numero()) return campo_monto(v);
    if (v.es_fecha() || v.es_fecha_hora()) return campo_fecha(v);
    return campo_texto(v);
}

Guardado guardar_archivo(const QString& ruta, const QByteArray& bytes, bool reemplazar) {
    const QFileInfo info(ruta);
    if (!reemplazar && info.exists()) return Guardado::Existente;
    if (!QDir().mkpath(info.absolutePath())) return Guardado::Fallo;
    if (reemplazar) {
        QSaveFile f(ruta);
        f.setDirectWriteFallback(false);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return Guardado::Fallo;
        return f.commit() ? Guardado::Escrito : Guardado::Fallo;
    }
    QTemporaryFile tmp(info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".XXXXXX.tmp"));
    if (!tmp.open() || tmp.write(bytes) != bytes.size() || !tmp.flush()) return Guardado::Fallo;
    tmp.close();
    // The rename never replaces: a file that appeared meanwhile stays as it is.
    if (QFileInfo::exists(ruta)) return Guardado::Existente;
    if (!tmp.rename(ruta)) return QFileInfo::exists(ruta) ? Guardado::Existente : Guardado::Fallo;
    tmp.setAutoRemove(false);
    return Guardado::Escrito;
}

}  // namespace books
