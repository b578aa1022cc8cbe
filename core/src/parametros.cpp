/*
 * Keeps the parameter table in memory as typed values looked up by code. A load reads the rows of
 * a stored procedure, turns each value text into a number, date or text by its declared type, and
 * stores it under a lowercase code, so lookups ignore case.
 */
#include "zentavo/parametros.h"

namespace procedimientos {

Parametros::Parametros() { cargar_parametros(); }

// A failed load is not reported here: the map stays empty and every lookup gives null.
Parametros::Parametros(bool cargar) {
    if (cargar) cargar_parametros();
}

std::optional<zv::Cursor> Parametros::listar_parametros() const {
    return consultar(QStringLiteral("prg_parametros_listado"));
}

bool Parametros::cargar_parametros() {
    const auto cur = listar_parametros();
    if (!cur) return false;
    QHash<QString, zv::Valor> nuevos;
    for (int i = 0; i < cur->num_filas(); ++i) {
        const QString codigo = cur->valor(i, QStringLiteral("id_parametro")).texto().trimmed().remove(u' ');
        if (codigo.isEmpty()) continue;
        nuevos.insert(codigo.toLower(), tipar(cur->valor(i, QStringLiteral("valor_parametro")).texto(),
                                              cur->valor(i, QStringLiteral("tipo_dato")).texto()));
    }
    // Swapped in whole, so a failed read keeps the old values, while a successful one drops
    // whatever set() had added.
    valores_ = std::move(nuevos);
    return true;
}

// The reference may point into the map: copy the value before a reload or set().
const zv::Valor& Parametros::valor(const QString& codigo) const {
    static const zv::Valor nulo;
    auto it = valores_.constFind(codigo.trimmed().toLower());
    return it == valores_.constEnd() ? nulo : *it;
}

bool Parametros::existe(const QString& codigo) const { return valores_.contains(codigo.trimmed().toLower()); }

zv::Valor Parametros::tipar(const QString& valor_parametro, const QString& tipo_dato) {
    const QString t = tipo_dato.trimmed().toUpper();
    const QString v = valor_parametro.trimmed();
    if (t == QLatin1String("N")) return zv::Valor(zv::Decimal::prefijo_numerico(v));
    if (t == QLatin1String("F")) {
        // Day/month/year with a four-digit year; anything else is the empty date.
        const QStringList partes = v.split(u'/');
        // "5/3/24" stops here; otherwise it would pass as the year 24. "31/02/2024" gets through
        // and fails isValid().
        if (partes.size() == 3 && partes[2].size() == 4) {
            bool ok_d = false, ok_m = false, ok_a = false;
            const int d = partes[0].toInt(&ok_d), m = partes[1].toInt(&ok_m), a = partes[2].toInt(&ok_a);
            const QDate f(a, m, d);
            if (ok_d && ok_m && ok_a && f.isValid()) return zv::Valor(f);
        }
        return zv::Valor(zv::fecha_vacia());
    }
    // "C" and any type the table may hold besides: the trimmed text.
    return zv::Valor(v);
}

void Parametros::set(const QString& codigo, const zv::Valor& v) { valores_.insert(codigo.trimmed().toLower(), v); }

}  // namespace procedimientos
