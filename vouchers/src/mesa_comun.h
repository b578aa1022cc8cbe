#pragma once
// Small readers the payment desk's screens share.
#include <QString>
#include <QStringList>

#include "zentavo/cursor.h"
#include "zentavo/decimal.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/registro.h"

class QWidget;
namespace ui {
class txt;
class txtnumdec;
}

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

// A read-only text box, and a read-only amount with two places and its sign.
ui::txt* lectura(QWidget* padre, const char* nombre);
ui::txtnumdec* importe(QWidget* padre, const char* nombre);

// An income voucher's header and line as the one-call issue takes them, every column in table
// order with the values no voucher screen chooses: kind "I", cash, no number or ids (the server
// draws them), empty dates as 1900-01-01, the issuing user. The screen sets the rest.
zv::Registro cabecera_ingreso();
zv::Registro linea_ingreso();

}  // namespace vouchers::mesa
