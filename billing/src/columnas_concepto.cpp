/*
 * Spreads balances over the columns of a report according to their concept. A table ties parameter
 * names to columns, desde_tabla resolves them into concept ids, and SumaConceptos uses that map to
 * add each balance to the row of its key. The column count must be final before the first sum,
 * since each row takes its size from it when created.
 */
#include "billing/columnas_concepto.h"

#include <utility>

#include "zentavo/parametros.h"

namespace billing {

ColumnasConcepto ColumnasConcepto::desde_tabla(const TablaColumnas& tabla, const procedimientos::Parametros& p,
                                               const QStringList& otros) {
    ColumnasConcepto c;
    for (const auto& e : tabla) {
        // An empty parameter name marks the column that receives the whole list of other concepts.
        if (e.parametro.isEmpty())
            c.agregar(otros, e.columna);
        else
            c.agregar(p.texto(e.parametro), e.columna);
    }
    return c;
}

void ColumnasConcepto::agregar(const QString& concepto, int columna) {
    // The column is counted even if the concept turns out empty, so an unset parameter leaves an
    // empty column instead of shifting or shortening the report.
    num_columnas_ = std::max(num_columnas_, columna + 1);
    const QString k = concepto.trimmed();
    // An unset parameter must not catch the lines that have no concept.
    if (!k.isEmpty() && !primera_.contains(k)) primera_.insert(k, columna);
}

void ColumnasConcepto::agregar(const QStringList& conceptos, int columna) {
    num_columnas_ = std::max(num_columnas_, columna + 1);
    for (const auto& c : conceptos) agregar(c, columna);
}

int ColumnasConcepto::columna(const QString& id_concepto) const {
    const auto it = primera_.constFind(id_concepto.trimmed());
    return it == primera_.constEnd() ? -1 : it.value();
}

SumaConceptos::SumaConceptos(ColumnasConcepto columnas, bool fila_sin_columna)
    : columnas_(std::move(columnas)), fila_sin_columna_(fila_sin_columna) {}

void SumaConceptos::sumar(const QStringList& clave, const QString& id_concepto, const zv::Decimal& saldo) {
    const int col = columnas_.columna(id_concepto);
    // With fila_sin_columna set, an unmatched concept still creates the row for its key but adds
    // no amount.
    if (col < 0 && !fila_sin_columna_) return;
    auto it = filas_.find(clave);
    if (it == filas_.end())
        it = filas_.emplace(clave, std::vector<zv::Decimal>(static_cast<size_t>(columnas_.num_columnas()))).first;
    // Each balance is rounded before adding: 1.004 twice gives 2.00, not 2.01.
    if (col >= 0) it->second[static_cast<size_t>(col)] += saldo.redondear(2);
}

// Parameters may share a column, as cja05 and cja10 do in column 3, and their balances are then
// added together.
const TablaColumnas& tabla_cuadro_socio() {
    static const TablaColumnas t{{"cja12", 0}, {"cja09", 1}, {"cja13", 2}, {"cja05", 3}, {"cja10", 3},
                                 {"cja06", 4}, {"cja11", 4}, {"cja15", 5}, {"cja14", 6}, {"", 7}};
    return t;
}

const TablaColumnas& tabla_cuadro_inquilino() {
    static const TablaColumnas t{{"cja04", 0}, {"cja05", 1}, {"cja10", 1}, {"cja06", 2}, {"cja11", 2}, {"cja14", 3}};
    return t;
}

const TablaColumnas& tabla_deuda_detallada() {
    static const TablaColumnas t{{"cja12", 0}, {"cja09", 1}, {"cja13", 2}, {"cja05", 3}, {"cja10", 3},
                                 {"cja06", 4}, {"cja11", 4}, {"cja15", 5}, {"cja14", 6}, {"cja17", 7}};
    return t;
}

}  // namespace billing
