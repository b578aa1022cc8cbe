#pragma once
// The value of a field: null, text, number (Decimal), date, date-time, and bytes (a file's
// content, bound as a binary value; a binary column reads back as text of one character per byte).
// The empty date is 1900-01-01: it travels and is stored as such and shows blank.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <variant>

#include "zentavo/decimal.h"

namespace zv {

enum class TipoValor { Nulo, Texto, Numero, Fecha, FechaHora, Bytes };

// 1900-01-01, the system's empty date.
QDate fecha_vacia();
// True for an invalid date or any date in the year 1900.
bool es_fecha_vacia(const QDate& d);

class Valor {
public:
    Valor() = default;                              // null
    Valor(const QString& t) : v_(t) {}              // NOLINT
    Valor(const char* t) : v_(QString::fromUtf8(t)) {}  // NOLINT
    Valor(const Decimal& d) : v_(d) {}              // NOLINT
    Valor(int n) : v_(Decimal(n)) {}                // NOLINT
    Valor(long long n) : v_(Decimal(n)) {}          // NOLINT
    Valor(const QDate& f) : v_(f) {}                // NOLINT
    Valor(const QDateTime& f) : v_(f) {}            // NOLINT
    explicit Valor(const QByteArray& b) : v_(b) {}
    Valor(bool) = delete;  // flags are the numbers 0 and 1

    TipoValor tipo() const { return static_cast<TipoValor>(v_.index()); }
    bool es_nulo() const { return tipo() == TipoValor::Nulo; }
    bool es_texto() const { return tipo() == TipoValor::Texto; }
    bool es_numero() const { return tipo() == TipoValor::Numero; }
    bool es_fecha() const { return tipo() == TipoValor::Fecha; }
    bool es_fecha_hora() const { return tipo() == TipoValor::FechaHora; }
    bool es_bytes() const { return tipo() == TipoValor::Bytes; }

    // Conversions that never throw: a text that is no number gives 0, no date gives the empty date.
    QString texto() const;    // text as is; number without superfluous zeros; date yyyy-MM-dd; null "";
                              // bytes one character per byte
    QByteArray bytes() const; // bytes as held; any other kind its text() one byte per character
    Decimal numero() const;
    QDate fecha() const;
    QDateTime fecha_hora() const;
    long long entero() const { return numero().a_entero(); }

    // How the value shows to a user: dates dd/MM/yyyy (blank for the empty date), times 24-hour,
    // numbers with `decimales` places (or as held when negative).
    QString mostrar(int decimales = -1) const;

    friend bool operator==(const Valor&, const Valor&) = default;

private:
    std::variant<std::monostate, QString, Decimal, QDate, QDateTime, QByteArray> v_;
};

}  // namespace zv
