// The services of Sistema that need no server: names of days, months and periods, amounts in
// words, text wrapping and the reversible scramble of stored credentials.
#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <array>

#include "zentavo/cursor.h"
#include "zentavo/sistema.h"
#include "zentavo/codigo_pagina.h"

namespace procedimientos {

namespace {

const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO",     "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

QString periodo_de(int anio, int mes) {
    return QString::fromLatin1(kMeses[mes - 1]) + QStringLiteral(" - ") + QString::number(anio).rightJustified(4, u'0');
}

// ---- Amount in words (numero_a_letra) ----

const char* const kUnidades[] = {"",     "UN",   "DOS",   "TRES", "CUATRO", "CINCO", "SEIS",  "SIETE",
                                 "OCHO", "NUEVE", "DIEZ", "ONCE", "DOCE",   "TRECE", "CATORCE", "QUINCE",
                                 "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE"};
const char* const kDecenas[] = {"", "", "VEINTE", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA",
                                "OCHENTA", "NOVENTA"};
const char* const kCentenas[] = {"",           "CIENTO",      "DOSCIENTOS", "TRESCIENTOS",
                                 "CUATROCIENTOS", "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS",
                                 "OCHOCIENTOS", "NOVECIENTOS"};

void agregar(QString& s, const QString& palabras) {
    if (palabras.isEmpty()) return;
    if (!s.isEmpty()) s += u' ';
    s += palabras;
}

// One group of three digits (1 to 999).
QString decir_grupo(int g) {
    QString s;
    if (g >= 100) agregar(s, QString::fromLatin1(kCentenas[g / 100]));
    const int t = g % 100;
    if (t == 0) return s;
    if (t < 20) {
        agregar(s, QString::fromLatin1(kUnidades[t]));
    } else if (t % 10 == 0) {
        agregar(s, QString::fromLatin1(kDecenas[t / 10]));
    } else if (t < 30) {
        agregar(s, QStringLiteral("VENTI") + QString::fromLatin1(kUnidades[t % 10]));
    } else {
        agregar(s, QString::fromLatin1(kDecenas[t / 10]) + QStringLiteral(" Y ") + QString::fromLatin1(kUnidades[t % 10]));
    }
    return s;
}

// Thousands and units (0 to 999,999). `precede` holds the words already said for higher scales.
QString decir_miles(long long x, const QString& precede) {
    const int k = static_cast<int>(x / 1000), u = static_cast<int>(x % 1000);
    QString s;
    if (k > 0) {
        if (precede.isEmpty() && k == 1) {
            s = QStringLiteral("MIL");
        } else if (precede.isEmpty() && k == 100) {
            // A hundred thousand is CIEN MIL also when units follow.
            s = QStringLiteral("CIEN MIL");
        } else {
            s = decir_grupo(k) + QStringLiteral(" MIL");
        }
    }
    if (u > 0) agregar(s, decir_grupo(u));
    return s;
}

// The whole amount in words; empty for 0.
QString decir_entero(long long n) {
    constexpr long long kMillon = 1000000LL, kBillon = 1000000000000LL;
    QString s;
    const long long b = n / kBillon, m = (n / kMillon) % kMillon, resto = n % kMillon;
    if (b > 0) agregar(s, b == 1 ? QStringLiteral("UN BILLON") : decir_miles(b, QString()) + QStringLiteral(" BILLONES"));
    if (m > 0) agregar(s, m == 1 ? QStringLiteral("UN MILLON") : decir_miles(m, QString()) + QStringLiteral(" MILLONES"));
    if (n == 100) return QStringLiteral("CIEN");
    agregar(s, decir_miles(resto, s));
    return s;
}

// ---- Whole numbers in words (numletras) ----

const char* const kUnidadesNl[] = {"",        "UNO",        "DOS",       "TRES",      "CUATRO",
                                   "CINCO",   "SEIS",       "SIETE",     "OCHO",      "NUEVE",
                                   "DIEZ",    "ONCE",       "DOCE",      "TRECE",     "CATORCE",
                                   "QUINCE",  "DIECISÉIS",  "DIECISIETE", "DIECIOCHO", "DIECINUEVE"};

QString grupo_nl(int g) {
    if (g == 100) return QStringLiteral("CIEN");
    QString s;
    if (g >= 100) agregar(s, QString::fromLatin1(kCentenas[g / 100]));
    const int t = g % 100;
    if (t == 0) return s;
    if (t < 20) {
        agregar(s, QString::fromUtf8(kUnidadesNl[t]));
    } else {
        QString d = QString::fromLatin1(kDecenas[t / 10]);
        if (t % 10 != 0) d += QStringLiteral(" Y ") + QString::fromUtf8(kUnidadesNl[t % 10]);
        agregar(s, d);
    }
    return s;
}

// ---- Windows-1252 ----

// Unicode of each Windows-1252 byte. The five bytes the code page leaves undefined map to the
// C1 controls of the same number, as Windows itself converts them, so every byte round-trips.
const std::array<char16_t, 256>& cp1252() {
    static const std::array<char16_t, 256> tabla = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = static_cast<char16_t>(i);
        const char16_t altos[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        for (int i = 0; i < 32; ++i) t[0x80 + i] = altos[i];
        return t;
    }();
    return tabla;
}

// The byte of a character in Windows-1252, or -1 when the code page has none for it.
int byte_cp1252(QChar c) {
    static const QHash<char16_t, int> inversa = [] {
        QHash<char16_t, int> h;
        const auto& t = cp1252();
        for (int i = 0; i < 256; ++i) h.insert(t[i], i);
        return h;
    }();
    return inversa.value(c.unicode(), -1);
}

// ---- The scramble ----

// One symbol per decimal digit. Capital letters only: they survive the capitalising text boxes,
// the connection list's "|" fields, connection strings and XML untouched.
constexpr char kSimbolos[11] = "KQWZXJHVMR";

int digito_de_simbolo(QChar c) {
    for (int i = 0; i < 10; ++i) {
        if (c == QLatin1Char(kSimbolos[i])) return i;
    }
    return -1;
}

}  // namespace

QString Sistema::fecha_a_texto(const QDate& f) const {
    return (f.isValid() ? f : zv::fecha_vacia()).toString(QStringLiteral("yyyyMMdd"));
}

std::optional<QString> Sistema::obtener_dia_semana(const QDate& f) const {
    if (zv::es_fecha_vacia(f)) return std::nullopt;
    static const char* const dias[] = {"LUNES    ", "MARTES   ", "MIÉRCOLES", "JUEVES   ",
                                       "VIERNES  ", "SABADO   ", "DOMINGO  "};
    return QString::fromUtf8(dias[f.dayOfWeek() - 1]);
}

std::optional<QString> Sistema::obtener_nombre_periodo(const QString& periodo) const {
    const QString p = periodo.trimmed();
    if (p.size() != 6) return std::nullopt;
    for (QChar c : p) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    const int anio = p.left(4).toInt(), mes = p.mid(4, 2).toInt();
    if (mes < 1 || mes > 12) return std::nullopt;
    return periodo_de(anio, mes);
}

std::optional<QString> Sistema::obtener_nombre_periodo_x_fecha(const QDate& f) const {
    if (zv::es_fecha_vacia(f)) return std::nullopt;
    return periodo_de(f.year(), f.month());
}

QString Sistema::fecha_larga(const QDate& f) const {
    if (zv::es_fecha_vacia(f)) return QString();
    return QString::number(f.day()).rightJustified(2, u'0') + QStringLiteral(" de ") + nombre_mes(f.month()).toLower() +
           QStringLiteral(" del ") + QString::number(f.year()).rightJustified(4, u'0');
}

QString Sistema::nombre_mes(int mes) const {
    if (mes < 1 || mes > 12) return QString();
    return QString::fromLatin1(kMeses[mes - 1]);
}

QString Sistema::numero_a_letra(const zv::Decimal& monto, bool sin_centimos) const {
    // Beyond a million million millions there are no words here; nothing bills that much.
    static const zv::Decimal kLimite = zv::Decimal(1000000000000000000LL);
    const bool negativo = monto.negativo();
    zv::Decimal a = monto.abs();
    if (a >= kLimite) return monto.texto(2);
    // Cents are rounded first so that 0.999 is one sol, never "100/100".
    if (!sin_centimos) a = a.redondear(2);
    QString palabras = decir_entero(a.a_entero());
    if (negativo && !(sin_centimos ? a.entero() : a).es_cero()) {
        palabras = QStringLiteral("MENOS ") + (palabras.isEmpty() ? QStringLiteral("CERO") : palabras);
    }
    if (sin_centimos) return palabras;
    const long long centimos = (a.fraccion() * zv::Decimal(100)).a_entero();
    QString r = palabras;
    agregar(r, QStringLiteral("CON ") + QString::number(centimos).rightJustified(2, u'0') + QStringLiteral("/100 SOLES"));
    return r;
}

QString Sistema::numletras(const zv::Valor& valor) const {
    const QString fuera = QStringLiteral("Número fuera de rango");
    if (!valor.es_numero()) return fuera;
    const zv::Decimal v = valor.numero();
    if (v.negativo() || v > zv::Decimal(999999999)) return fuera;
    const long long n = v.a_entero();
    if (n < 1) return QStringLiteral("CERO");
    const int mill = static_cast<int>(n / 1000000), mil = static_cast<int>(n / 1000 % 1000),
              uni = static_cast<int>(n % 1000);
    QString s;
    if (mill > 0) agregar(s, grupo_nl(mill) + (mill == 1 ? QStringLiteral(" MILLÓN") : QStringLiteral(" MILLONES")));
    if (mil > 0) agregar(s, mil == 1 ? QStringLiteral("MIL") : grupo_nl(mil) + QStringLiteral(" MIL"));
    if (uni > 0) agregar(s, grupo_nl(uni));
    return s;
}

QString Sistema::justftexto(const QString& texto, int ancho) const {
    const QStringList palabras = texto.simplified().split(u' ', Qt::SkipEmptyParts);
    if (ancho <= 0) return palabras.join(u' ');
    QStringList lineas;
    QString linea;
    for (QString p : palabras) {
        // A word wider than the line is cut, so that no line is wider than asked.
        while (p.size() > ancho) {
            if (!linea.isEmpty()) {
                lineas << linea;
                linea.clear();
            }
            lineas << p.left(ancho);
            p = p.mid(ancho);
        }
        if (p.isEmpty()) continue;
        if (linea.isEmpty()) {
            linea = p;
        } else if (linea.size() + 1 + p.size() <= ancho) {
            linea += u' ' + p;
        } else {
            lineas << linea;
            linea = p;
        }
    }
    if (!linea.isEmpty()) lineas << linea;
    return lineas.join(u'\n');
}

QString Sistema::encriptar(const QString& texto) const {
    const QString claro = texto.trimmed();
    const int clave = static_cast<int>(QRandomGenerator::global()->bounded(1, 10));
    QString digitos = QString::number(clave);
    for (QChar c : claro) {
        const int b = byte_cp1252(c);
        // A character the code page cannot hold would come back as another one: refuse the
        // whole text rather than store a credential that no longer works.
        if (b < 0) return QString();
        digitos += QString::number(b * clave).rightJustified(4, u'0');
    }
    QString r;
    r.reserve(digitos.size());
    for (QChar d : digitos) r += QLatin1Char(kSimbolos[d.unicode() - '0']);
    return r;
}

QString Sistema::desencriptar(const QString& cifrado) const {
    QList<int> digitos;
    for (QChar c : cifrado) {
        const int d = digito_de_simbolo(c);
        if (d >= 0) digitos << d;
    }
    if (digitos.isEmpty() || digitos.first() == 0) return QString();
    const int clave = digitos.first();
    const auto& tabla = cp1252();
    QString r;
    for (qsizetype i = 1; i + 4 <= digitos.size(); i += 4) {
        const int grupo = digitos[i] * 1000 + digitos[i + 1] * 100 + digitos[i + 2] * 10 + digitos[i + 3];
        const int codigo = grupo / clave;
        if (codigo > 255) return QString();  // not a scrambled text of ours
        r += QChar(tabla[codigo]);
    }
    return r;
}

QByteArray texto_cp1252(const QString& texto, char sustituto) {
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A character beyond the basic plane is one character, written once.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ++i;
        const int b = byte_cp1252(c);
        r += b < 0 ? sustituto : static_cast<char>(b);
    }
    return r;
}

QString Sistema::generar_nombre_cursor() const { return zv::generar_nombre_cursor(QStringLiteral("NCD")); }

}  // namespace procedimientos
