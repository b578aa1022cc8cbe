#pragma once
// What the parking voucher screens share: their boxes, the item and summary grids, the document
// types and series lists.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "parking/texto_cochera.h"
#include "zentavo/cursor.h"
#include "zentavo/decimal.h"

class QWidget;
namespace cashdesk {
class cmbfondosop;
}
namespace ui {
class cmb;
class cntfecha;
class grddatos;
class txt;
class txtnumdec;
}  // namespace ui

namespace parking::comprobantes {

inline QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).texto().trimmed(); }
inline long long entero(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QLatin1String(col)).entero(); }
void aviso(const QString& t);

ui::cntfecha* fecha(QWidget* padre, const char* nombre);
ui::cmb* lista(QWidget* padre, const char* nombre);
ui::txt* lectura(QWidget* padre, const char* nombre);
// A read-only amount shown as "999,999.99".
ui::txtnumdec* importe(QWidget* padre, const char* nombre);

// The item grid's columns (the tick a number) and the summary's.
extern const QStringList kItems;
extern const QStringList kResumen;
zv::Cursor tabla(const QString& nombre, const QStringList& columnas);

// Shows item rows (any source with the item columns, `tipo` naming the type's id column) with
// every tick as the number the rows bring; `encabezados` after the tick column.
void mostrar_items(ui::grddatos* g, const zv::Cursor& filas, const char* tipo = "tvehc",
                   const QStringList& encabezados = {QStringLiteral("Fecha"), QStringLiteral("Plantilla"),
                                                     QStringLiteral("Placa"), QStringLiteral("Tipo de Vehiculo"),
                                                     QStringLiteral("Monto")});
// Turns a row's tick on or off, keeping the current row.
void alternar(ui::grddatos* g, int fila);
// The ticked rows, in the grid's order.
std::vector<ItemCochera> marcados(const zv::Cursor& c, const char* tipo);
// The summary in its grid; `tres_cifras` shows the count as three digits.
void mostrar_resumen(ui::grddatos* g, const std::vector<ResumenCochera>& r, bool tres_cifras,
                     const QStringList& encabezados = {QStringLiteral("Cantd."), QStringLiteral("Tipo de Vehiculo"),
                                                       QStringLiteral("Monto Total")});

// The document types that pass `admite`, by description, bound to id_doctrib; none chosen.
void llenar_documentos(ui::cmb* c, const std::function<bool(const zv::Cursor&, int)>& admite);
// Every document series (seriedoc_listado), read once.
zv::Cursor series();
// The series of a type (only the active ones when `activas`) into the list, which is emptied and
// opened; with exactly one it is chosen and the list locked. The number box is emptied.
void ofrecer_series(const QString& id_doctrib, const zv::Cursor& series, ui::cmb* lista, ui::txt* numero, bool activas);
// The series' next number as eight digits (a preview; the server takes the number).
QString numero_siguiente(const zv::Cursor& series, const QString& id_serie);

// The open-fund list filled again; with exactly one open fund it is chosen.
void llenar_fondos(cashdesk::cmbfondosop* c);

// A system parameter's value, trimmed; the IGV percentage (set05); the logged-in user's id as
// stored.
QString parametro(const char* codigo);
zv::Decimal tasa_igv();
QString usuario();

}  // namespace parking::comprobantes
