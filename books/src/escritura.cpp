/*
 * Turns values into the text of a ledger field and saves finished files. The campo functions give
 * an empty field for null, and campo picks among them by the value's type. guardar_archivo writes
 * to a temporary file first, so the final name appears only with complete contents.
 */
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
        // A bar or line break inside the data would add a field or split the line.
        if (c == u'|' || c == u'\r' || c == u'\n') c = u' ';
    }
    return t.trimmed();
}

QString campo_monto(const zv::Valor& v) {
    if (v.es_nulo()) return QString();
    const zv::Decimal n = v.numero();
    if (n.abs() >= zv::Decimal(1000000000000000LL)) return n.texto(2);
    // Whole cents, half away from zero; the digits by hand (a large book writes two a line).
    const long long centimos = (n.redondear(2) * zv::Decimal(100)).a_entero();
    const unsigned long long a = centimos < 0 ? 0ULL - static_cast<unsigned long long>(centimos) : static_cast<unsigned long long>(centimos);
    char16_t t[24];
    int i = 24;
    t[--i] = char16_t(u'0' + a % 10);
    t[--i] = char16_t(u'0' + a / 10 % 10);
    t[--i] = u'.';
    unsigned long long e = a / 100;
    do {
        t[--i] = char16_t(u'0' + e % 10);
        e /= 10;
    } while (e > 0);
    if (centimos < 0) t[--i] = u'-';
    return QString(reinterpret_cast<const QChar*>(t + i), 24 - i);
}

QString campo_fecha(const zv::Valor& v) {
    if (v.es_nulo()) return QString();
    const QDate f = v.fecha();
    if (!f.isValid() || zv::es_fecha_vacia(f)) return QString();
    // Written by hand: a format string is parsed again for every date of a large book.
    const char16_t t[10] = {char16_t(u'0' + f.day() / 10), char16_t(u'0' + f.day() % 10), u'/',
                            char16_t(u'0' + f.month() / 10), char16_t(u'0' + f.month() % 10), u'/',
                            char16_t(u'0' + f.year() / 1000 % 10), char16_t(u'0' + f.year() / 100 % 10),
                            char16_t(u'0' + f.year() / 10 % 10), char16_t(u'0' + f.year() % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

QString campo(const zv::Valor& v) {
    // Whole numbers get decimals too: 5 is written "5.00".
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
        // Without this, Qt could write straight onto the target and leave it half written after a
        // failure.
        f.setDirectWriteFallback(false);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return Guardado::Fallo;
        return f.commit() ? Guardado::Escrito : Guardado::Fallo;
    }
    // Created in the target's folder so the rename stays on one volume; it is deleted on each
    // failed exit.
    QTemporaryFile tmp(info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".XXXXXX.tmp"));
    if (!tmp.open() || tmp.write(bytes) != bytes.size() || !tmp.flush()) return Guardado::Fallo;
    tmp.close();
    // The rename never replaces: a file that appeared meanwhile stays as it is.
    if (QFileInfo::exists(ruta)) return Guardado::Existente;
    if (!tmp.rename(ruta)) return QFileInfo::exists(ruta) ? Guardado::Existente : Guardado::Fallo;
    // Only after the rename: the object now refers to the final file and would delete it on
    // destruction.
    tmp.setAutoRemove(false);
    return Guardado::Escrito;
}

}  // namespace books
