#pragma once
// Small readers shared by the monthly-order screens: a list row's text and number columns, the
// logged-in user's fields and the transient status note.
#include <QString>

#include "zentavo/contexto.h"
#include "zentavo/cursor.h"

namespace billing::comun {

inline QString texto(const zv::Cursor& c, int fila, const char* columna) {
    return c.valor(fila, QLatin1String(columna)).texto().trimmed();
}

// A text column read as a number ("1", " 0", "2"): 0 when it is not one.
inline long long numero(const zv::Cursor& c, int fila, const char* columna) {
    const zv::Valor& v = c.valor(fila, QLatin1String(columna));
    return v.es_texto() ? v.texto().trimmed().toLongLong() : v.entero();
}

inline QString usuario(const char* campo) {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QLatin1String(campo)).texto().trimmed() : QString();
}

inline void avisar(const QString& texto, int segundos = 0) {
    if (zv::ctx().avisos) zv::ctx().avisos->aviso_pasajero(texto, segundos);
}

}  // namespace billing::comun
