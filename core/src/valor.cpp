/*
 * Converts a stored value to whichever type the caller asks for. Conversions do not report
 * failure: unreadable input becomes an empty text, zero or the empty date, 1 January 1900. The
 * readers switch on tipo(), which must agree with the alternative held in v_, since std::get
 * throws on a mismatch. Text dates go through two local parsers that try fixed formats in order.
 */
#include "zentavo/valor.h"

namespace zv {

QDate fecha_vacia() { return QDate(1900, 1, 1); }

// The whole year 1900 counts as empty, not just its first day, so 1900-05-20 is empty too.
bool es_fecha_vacia(const QDate& d) { return !d.isValid() || d.year() == 1900; }

namespace {

QDate leer_fecha(const QString& t) {
    const QString s = t.trimmed();
    if (s.isEmpty()) return fecha_vacia();
    // The forms the server and the gateway use, then the user's day/month/year.
    static const char* const formatos[] = {"yyyy-MM-dd", "yyyy/MM/dd", "d/M/yyyy", "yyyyMMdd"};
    // Only the part before a space or a T is parsed, so "2024-03-05T10:20:00" is read as
    // 2024-03-05.
    const QString primera = s.section(u' ', 0, 0).section(u'T', 0, 0);
    // The first format that fits wins. "5/3/2024" fails both year-first forms and is then read as
    // 5 March 2024.
    for (const char* f : formatos) {
        const QDate d = QDate::fromString(primera, QLatin1String(f));
        if (d.isValid()) return d;
    }
    return fecha_vacia();
}

QDateTime leer_fecha_hora(const QString& t) {
    const QString s = t.trimmed();
    static const char* const formatos[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy/MM/dd HH:mm:ss",
                                           "yyyy-MM-dd HH:mm",    "d/M/yyyy HH:mm:ss",   "d/M/yyyy HH:mm"};
    // Fractions of a second as the server may send them are not needed by anyone.
    const QString sin_fraccion = s.section(u'.', 0, 0);
    for (const char* f : formatos) {
        const QDateTime d = QDateTime::fromString(sin_fraccion, QLatin1String(f));
        if (d.isValid()) return d;
    }
    // Text with no readable time still keeps its date, at midnight; if the date is unreadable too,
    // the result is the empty date.
    return QDateTime(leer_fecha(s), QTime(0, 0));
}

}  // namespace

QString Valor::texto() const {
    switch (tipo()) {
        case TipoValor::Nulo:
            return QString();
        case TipoValor::Texto:
            return std::get<QString>(v_);
        case TipoValor::Numero:
            return std::get<Decimal>(v_).texto();
        case TipoValor::Fecha:
            return std::get<QDate>(v_).toString(QStringLiteral("yyyy-MM-dd"));
        case TipoValor::FechaHora:
            return std::get<QDateTime>(v_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case TipoValor::Bytes:
            // Latin-1 maps each byte to one character, so binary content keeps its length and
            // values as text.
            return QString::fromLatin1(std::get<QByteArray>(v_));
    }
    return QString();
}

QByteArray Valor::bytes() const {
    if (es_bytes()) return std::get<QByteArray>(v_);
    // Other types go through their text form; characters outside Latin-1 do not survive this.
    return texto().toLatin1();
}

Decimal Valor::numero() const {
    switch (tipo()) {
        case TipoValor::Numero:
            return std::get<Decimal>(v_);
        case TipoValor::Texto:
            // Text that is not a number gives zero, as do nulls, dates and bytes below.
            return Decimal::desde_texto(std::get<QString>(v_)).value_or(Decimal());
        default:
            return Decimal();
    }
}

QDate Valor::fecha() const {
    switch (tipo()) {
        case TipoValor::Fecha: {
            const QDate& d = std::get<QDate>(v_);
            return d.isValid() ? d : fecha_vacia();
        }
        case TipoValor::FechaHora: {
            const QDate d = std::get<QDateTime>(v_).date();
            return d.isValid() ? d : fecha_vacia();
        }
        case TipoValor::Texto:
            return leer_fecha(std::get<QString>(v_));
        default:
            return fecha_vacia();
    }
}

QDateTime Valor::fecha_hora() const {
    switch (tipo()) {
        case TipoValor::FechaHora:
            // An invalid date and time leaves the switch and ends as the empty date at midnight.
            if (std::get<QDateTime>(v_).isValid()) return std::get<QDateTime>(v_);
            break;
        case TipoValor::Fecha:
            // Going through fecha() replaces an invalid date before the time is added.
            return QDateTime(fecha(), QTime(0, 0));
        case TipoValor::Texto:
            return leer_fecha_hora(std::get<QString>(v_));
        default:
            break;
    }
    return QDateTime(fecha_vacia(), QTime(0, 0));
}

QString Valor::mostrar(int decimales) const {
    switch (tipo()) {
        case TipoValor::Nulo:
            return QString();
        case TipoValor::Texto:
            return std::get<QString>(v_);
        case TipoValor::Numero: {
            const Decimal& d = std::get<Decimal>(v_);
            // A negative decimales keeps the number's own text; otherwise it sets how many
            // decimals are shown.
            return decimales < 0 ? d.texto() : d.texto(decimales);
        }
        case TipoValor::Fecha: {
            const QDate d = fecha();
            // The empty date is shown as blank, although texto() writes it out as "1900-01-01".
            // Use texto() for data and this for the screen.
            return es_fecha_vacia(d) ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
        }
        case TipoValor::FechaHora: {
            const QDateTime d = fecha_hora();
            return es_fecha_vacia(d.date()) ? QString() : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case TipoValor::Bytes:
            break;  // a file's content is never shown
    }
    return QString();
}

}  // namespace zv
