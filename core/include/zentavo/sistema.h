#pragma once
// System services (`osistema`): identifiers, correlatives, concept values, server date and time,
// workstation name, Spanish names of days, months and periods, amount in words, the reversible
// scramble of stored credentials.
#include <QDate>
#include <QString>
#include <optional>

#include "zentavo/decimal.h"
#include "zentavo/valor.h"

namespace procedimientos {

class Sistema {
public:
    // Server-drawn, atomic. Empty text / 0 after a failed call (the gateway has shown its message).
    QString generar_indice(const QString& codigo) const;
    QString generar_correlativo_recibo(const QString& id_serie) const;
    QString generar_correlativo_doc_emitido(const QString& id_serie) const;
    zv::Decimal obtener_valor_actual_concepto(const QString& id_concepto) const;

    QDate obtener_fecha_actual() const;   // the server's date (context clock when set)
    QString obtener_hora_actual() const;  // "HH:MM"
    QDateTime obtener_fecha_hora_servidor() const;
    QString obtener_nombre_maquina() const;
    QString fecha_a_texto(const QDate& f) const;  // yyyyMMdd

    std::optional<QString> obtener_dia_semana(const QDate& f) const;          // nullopt: empty date
    std::optional<QString> obtener_nombre_periodo(const QString& periodo) const;
    std::optional<QString> obtener_nombre_periodo_x_fecha(const QDate& f) const;
    QString fecha_larga(const QDate& f) const;
    QString nombre_mes(int mes) const;  // ENERO ... DICIEMBRE

    // Cents rounded first (0.999 is one sol); a negative amount begins with "MENOS".
    QString numero_a_letra(const zv::Decimal& monto, bool sin_centimos = false) const;
    QString numletras(const zv::Valor& valor) const;
    QString justftexto(const QString& texto, int ancho) const;  // lines joined with "\n"

    // Clear texts are Windows-1252: a text holding a character outside it gives the empty text
    // (never a valid scrambled form, which has at least the key symbol). A text that is no
    // scrambled form of ours unscrambles to the empty text.
    QString encriptar(const QString& texto) const;
    QString desencriptar(const QString& cifrado) const;

    QString generar_nombre_cursor() const;  // "NCD" + suffix
};

// The process's system services (ctx().osistema), created on first use.
Sistema& sistema();
// The process's parameters (ctx().oparametros); an empty object when none is loaded.
class Parametros;
Parametros& parametros();

}  // namespace procedimientos
