#pragma once
// Concept columns of the debt and payment boards. A debt line's trimmed concept is compared with a
// table of parameter codes in the table's order: the first entry that names it decides the column,
// and a line that no entry names is left out. Each board hands its own table; the tables of the
// boards built so far are below, so that one test covers them all.
//
//     const auto cols = billing::ColumnasConcepto::desde_tabla(billing::tabla_deuda_detallada(),
//                                                              *zv::ctx().oparametros);
//     billing::SumaConceptos suma(cols, false);
//     suma.sumar({id_persona, id_periodo}, id_concepto, saldo);
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "zentavo/decimal.h"

namespace procedimientos {
class Parametros;
}

namespace billing {

// One entry of a table: the parameter whose concept it takes ("cja12"), or, with an empty code,
// the set of concepts handed as `otros` (the fine concepts of the pending-payment board).
struct EntradaColumna {
    QString parametro;
    int columna = 0;
};
using TablaColumnas = std::vector<EntradaColumna>;

class ColumnasConcepto {
public:
    ColumnasConcepto() = default;
    // The entries in table order; a parameter without a value names no concept.
    static ColumnasConcepto desde_tabla(const TablaColumnas& tabla, const procedimientos::Parametros& p,
                                        const QStringList& otros = {});
    // Adds an entry after those already there; a concept an earlier entry names stays there.
    void agregar(const QString& concepto, int columna);
    void agregar(const QStringList& conceptos, int columna);
    // The column of the trimmed concept, or -1 when no entry names it.
    int columna(const QString& id_concepto) const;
    // One more than the highest column of any entry (the width of a row of amounts).
    int num_columnas() const { return num_columnas_; }

private:
    QHash<QString, int> primera_;
    int num_columnas_ = 0;
};

// The amounts of the lines summed per key (a person, a period, or both), rows in key order.
// `fila_sin_columna`: a key whose lines all fall outside the table still gets its row of zeros
// (the pending-payment board); without it such a key gets no row (the detailed debt print).
class SumaConceptos {
public:
    SumaConceptos(ColumnasConcepto columnas, bool fila_sin_columna);
    void sumar(const QStringList& clave, const QString& id_concepto, const zv::Decimal& saldo);
    using Filas = std::map<QStringList, std::vector<zv::Decimal>>;
    const Filas& filas() const { return filas_; }

private:
    ColumnasConcepto columnas_;
    bool fila_sin_columna_;
    Filas filas_;
};

// The pending-payment board per person: members' columns 0..7 (maintenance, contribution,
// assistance, electricity, water, cable, table rental, fines; the fines are `otros`), tenants'
// 0..3 (rent, electricity, water, table rental).
const TablaColumnas& tabla_cuadro_socio();
const TablaColumnas& tabla_cuadro_inquilino();
// The detailed debt print: manten, aportc, asistsoc, conselect, consagua, cnxcable, alqmesas,
// multas (0..7); fines are cja17 alone.
const TablaColumnas& tabla_deuda_detallada();

}  // namespace billing
