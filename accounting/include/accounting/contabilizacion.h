#pragma once
// What the posting screens compute before they write: the tax split, and the journal lines of a
// period from its source rows and the rules, with the summary by account and the concepts that no
// rule covers. Three ways, one per screen: the period posting (rules by concept and entry type,
// the split only for taxed concepts on order lines, a document line's own split), the posting by
// collection order (the order rules, any entry type, the split for every concept) and the posting
// by issued document (the document rules of the entry type, matched by concept and document type,
// each line's own split).
// The reads go through the accounting data service; a failed one gives nullopt after the
// gateway's message.
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "accounting/escritura_asientos.h"
#include "zentavo/decimal.h"

namespace accounting {

struct Desglose {
    zv::Decimal total;     // the amount to two places, half away from zero
    zv::Decimal base;      // total / (1 + tasa / 100) to two places
    zv::Decimal impuesto;  // total - base
};
// tasa: the sales-tax percentage (set05). Untaxed: base = total, impuesto 0.00.
Desglose desglose_igv(const zv::Decimal& monto, const zv::Decimal& tasa, bool afecto = true);
// An issued document's line as it stores it: its tax, and the rest of its total as the base (a
// line net of a detraction keeps the invoice's whole tax). Both to two places.
Desglose desglose_linea(const zv::Decimal& total, const zv::Decimal& impuesto);
// The amount a rule takes: "T" total, "A" base, "I" impuesto (anything else: 0.00).
zv::Decimal monto_segun(const Desglose& d, const QString& valor_asignar);

struct ResumenCuenta {
    QString id_cuenta;
    QString descripcion;
    int lineas = 0;
    zv::Decimal debe;
    zv::Decimal haber;
};
struct ConceptoSinRegla {
    QString id_concepto;
    QString descripcion;
    int registros = 0;
    zv::Decimal monto;
};
struct Calculo {
    std::vector<LineaAsiento> lineas;        // in the order they are written
    std::vector<ResumenCuenta> resumen;      // by account code
    std::vector<ConceptoSinRegla> sin_regla; // by concept (the period posting: first appearance)
    int fuentes = 0;                         // source rows read
};

// Called per source row: rows done, of how many.
using ProgresoCalculo = std::function<void(int hechas, int total)>;

// The period posting of an entry type (id and origin "R" or "C"); tasa = set05 splits the order
// lines of a taxed concept; a document line is split as it stores it (desglose_linea).
std::optional<Calculo> calcular_periodo(const QString& periodo, const QString& id_tipo, const QString& origen,
                                        const zv::Decimal& tasa, const ProgresoCalculo& progreso = {});
// The posting by collection order (the order rules, whatever the entry type).
std::optional<Calculo> calcular_x_recibo(const QString& periodo, const zv::Decimal& tasa);
// The posting by issued document for an entry type; each line split as it stores it.
std::optional<Calculo> calcular_x_documento(const QString& periodo, const QString& id_tipo);

// set05 of the parameters object (0 without one).
zv::Decimal tasa_igv();
// The concepts whose lines come with either sign: the rounding concept (cja39 of the parameters
// object). The three postings above post a negative line of one of them by its rules with the
// sides swapped (and count it negative among the concepts without rules), so that it takes back
// what a positive line charges, as the fixed-link postings do; any other negative line (a
// discount, whose concept has rules of its own) posts its absolute value on the rules' sides.
QSet<QString> conceptos_con_signo();
// The first day of a period "yyyymm" (invalid for another text).
QDate inicio_periodo(const QString& periodo);

}  // namespace accounting
