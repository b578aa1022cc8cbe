#pragma once
// Small readers the payment desk's screens share.
#include <QString>
#include <QStringList>

#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/registro.h"

namespace vouchers::mesa {

inline QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }
inline zv::Decimal numero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).numero(); }
inline QString campo(const zv::Registro& r, const char* col) { return r.get(QLatin1String(col)).texto().trimmed(); }
inline void aviso(const QString& t) { zv::mensajes().aviso(t); }

// An empty result set of text columns, the shape a grid shows before anything is read.
inline zv::Cursor tabla(const QString& nombre, const QStringList& columnas) {
    std::vector<zv::Columna> c;
    for (const QString& n : columnas) c.push_back({n});
    return zv::Cursor(nombre, c);
}

}  // namespace vouchers::mesa
