/*
 * Turns a period's charges into accounting entry lines. Each calculation loads source rows and
 * posting rules, groups the rules in a hash, then walks the rows: the amount is split into total,
 * base and tax, and each matching rule yields one line. Those lines also feed a summary per
 * account, while rows without a rule are gathered by concept. A load that fails ends the
 * calculation with nullopt before any line is built.
 */
#include "accounting/contabilizacion.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

#include "accounting/contabilidad.h"
#include "zentavo/contexto.h"
#include "zentavo/cursor.h"
#include "zentavo/parametros.h"

namespace accounting {

using zv::Cursor;
using zv::Decimal;

// Rounds the total first and gets the tax by subtraction, so base plus impuesto gives the total to
// the cent. At a rate of 18, 100.00 splits into base 84.75 (84.7457 rounded) and tax 15.25. When
// afecto is false the whole total is base and impuesto keeps its initial value.
Desglose desglose_igv(const Decimal& monto, const Decimal& tasa, bool afecto) {
    Desglose d;
    d.total = monto.redondear(2);
    if (!afecto) {
        d.base = d.total;
        return d;
    }
    d.base = (d.total / (Decimal(1) + tasa / Decimal(100))).redondear(2);
    d.impuesto = d.total - d.base;
    return d;
}

// For rows whose tax amount is already known: no rate is involved, and the base is whatever
// remains once both figures are rounded.
Desglose desglose_linea(const Decimal& total, const Decimal& impuesto) {
    Desglose d;
    d.total = total.redondear(2);
    d.impuesto = impuesto.redondear(2);
    d.base = d.total - d.impuesto;
    return d;
}

Decimal monto_segun(const Desglose& d, const QString& valor_asignar) {
    const QString v = valor_asignar.trimmed().toUpper();
    if (v == u"T") return d.total;
    if (v == u"A") return d.base;
    if (v == u"I") return d.impuesto;
    return Decimal();
}

// Without loaded parameters the rate is zero, and desglose_igv then makes the base equal to the
// total.
Decimal tasa_igv() {
    const auto& p = zv::ctx().oparametros;
    return p ? p->numero(QStringLiteral("set05")) : Decimal();
}

// Expects year and month as six digits: 202403 gives 1 March 2024. Any other length gives a null
// date, and an impossible month an invalid one, so callers get no error.
QDate inicio_periodo(const QString& periodo) {
    const QString p = periodo.trimmed();
    if (p.size() != 6) return {};
    return QDate(p.left(4).toInt(), p.mid(4, 2).toInt(), 1);
}

// Holds at most one concept, the one named by parameter cja39. When that is blank the set is empty
// and al_reves never asks for a swap.
QSet<QString> conceptos_con_signo() {
    QSet<QString> r;
    const auto& p = zv::ctx().oparametros;
    const QString redondeo = p ? p->texto(QStringLiteral("cja39")).trimmed() : QString();
    if (!redondeo.isEmpty()) r.insert(redondeo);
    return r;
}

namespace {

// Lines are posted by magnitude; the direction is expressed by the side that linea chooses.
Decimal absoluto(const Decimal& d) { return d < Decimal() ? -d : d; }

// A negative line of a concept that carries both signs takes its charge back: the rules' sides
// are swapped for it.
bool al_reves(const QSet<QString>& con_signo, const QString& id_concepto, const Decimal& monto) {
    return monto < Decimal() && con_signo.contains(id_concepto);
}

// Column positions of a cursor, resolved once for the rows that follow.
struct Columnas {
    // Held by reference, so a Columnas must not outlive its cursor.
    const Cursor& c;
    int operator()(const char* nombre) const { return c.indice_columna(QString::fromLatin1(nombre)); }
};
QString txt(const Cursor& c, int f, int col) { return c.valor(f, col).texto().trimmed(); }

// One posting rule: account, side (D is debit) and the code read by monto_segun. desc_cuenta stays
// empty in calcular_periodo, which takes descriptions from the chart of accounts.
struct Regla {
    QString id_cuenta, desc_cuenta, columna, valor;
};

// Builds the account summary of the lines: per account code, the first description given for it.
class Sumador {
public:
    void agregar(const LineaAsiento& l, const QString& descripcion) {
        auto it = cuentas_.find(l.id_cuenta);
        if (it == cuentas_.end()) it = cuentas_.emplace(l.id_cuenta, ResumenCuenta{l.id_cuenta, descripcion, 0, {}, {}}).first;
        ++it->second.lineas;
        it->second.debe += l.debe;
        it->second.haber += l.haber;
    }
    std::vector<ResumenCuenta> resumen() const {
        std::vector<ResumenCuenta> r;
        r.reserve(cuentas_.size());
        for (const auto& [k, v] : cuentas_) r.push_back(v);
        return r;
    }

private:
    std::map<QString, ResumenCuenta> cuentas_;  // ascending code
};

// Collects the rows that matched no rule, one entry per concept with a row count and a sum.
// indice_ stores positions in filas_, which keeps the order of first appearance, so filas_ must
// not be reordered in place; por_concepto sorts a copy.
class SinReglas {
public:
    void agregar(const QString& id, const QString& descripcion, const Decimal& monto) {
        auto it = indice_.constFind(id);
        if (it == indice_.constEnd()) {
            it = indice_.insert(id, static_cast<int>(filas_.size()));
            filas_.push_back({id, descripcion, 0, {}});
        }
        ++filas_[static_cast<size_t>(*it)].registros;
        filas_[static_cast<size_t>(*it)].monto += monto;
    }
    std::vector<ConceptoSinRegla> por_aparicion() const { return filas_; }
    std::vector<ConceptoSinRegla> por_concepto() const {
        auto r = filas_;
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.id_concepto < b.id_concepto; });
        return r;
    }

private:
    QHash<QString, int> indice_;
    std::vector<ConceptoSinRegla> filas_;
};

LineaAsiento linea(const Regla& r, bool invertida, const Decimal& monto, const QString& id_registro, const QDate& fecha,
                   const QString& torigen, const QString& id_cabecera) {
    LineaAsiento l;
    l.id_cuenta = r.id_cuenta;
    // A D rule goes to debe, or to haber when invertida is true; any other letter does the
    // opposite. The side not chosen keeps its default.
    if ((r.columna == u"D") != invertida) {
        l.debe = monto;
    } else {
        l.haber = monto;
    }
    l.id_regasiento = id_registro;
    l.fec_asiento = fecha;
    l.torigen = torigen;
    l.id_cabecera = id_cabecera;
    l.id_detalle = id_registro;
    return l;
}

}  // namespace

// Documents (origen C) bring their own tax, date and reversal mark. Provisions have the tax worked
// out from tasa and are dated on the first day of the period.
std::optional<Calculo> calcular_periodo(const QString& periodo, const QString& id_tipo, const QString& origen,
                                        const Decimal& tasa, const ProgresoCalculo& progreso) {
    const datos::Contabilidad ctb;
    auto plan = ctb.plcuentas_listado();
    if (!plan) return std::nullopt;
    auto conceptos = ctb.conceptos_listado();
    if (!conceptos) return std::nullopt;
    auto reglas = ctb.conceptocnf_listado();
    if (!reglas) return std::nullopt;
    const bool documentos = origen.trimmed().toUpper() == u"C";
    auto fuentes = documentos ? ctb.datos_asientos_x_periodo(periodo) : ctb.datos_provisiones_x_periodo(periodo);
    if (!fuentes) return std::nullopt;

    QHash<QString, QString> cuentas;
    {
        const Columnas col{*plan};
        const int id = col("id_cuenta"), de = col("descripcion");
        for (int f = 0; f < plan->num_filas(); ++f) cuentas.insert(txt(*plan, f, id), txt(*plan, f, de));
    }
    struct Concepto { QString descripcion; bool afecto; };
    QHash<QString, Concepto> catalogo;
    {
        const Columnas col{*conceptos};
        const int id = col("id_concepto"), de = col("desc_larga"), af = col("afecto_impuesto");
        for (int f = 0; f < conceptos->num_filas(); ++f)
            catalogo.insert(txt(*conceptos, f, id), {txt(*conceptos, f, de), conceptos->valor(f, af).entero() == 1});
    }
    QHash<QString, std::vector<Regla>> por_concepto;
    {
        const Columnas col{*reglas};
        const int ti = col("id_tipo_asiento"), co = col("id_concepto"), cu = col("id_cuenta"), lado = col("columna"),
                  va = col("valor_asignar");
        for (int f = 0; f < reglas->num_filas(); ++f) {
            // Rules of other entry types are dropped, so a concept that has rules only for those
            // types ends up in sin_regla.
            if (txt(*reglas, f, ti) != id_tipo.trimmed()) continue;
            por_concepto[txt(*reglas, f, co)].push_back(
                {txt(*reglas, f, cu), QString(), txt(*reglas, f, lado).toUpper(), txt(*reglas, f, va)});
        }
    }

    Calculo r;
    const Cursor& s = *fuentes;
    r.fuentes = s.num_filas();
    const Columnas col{s};
    // For provisions the positions of impuesto and reverso are -1 and must not be read; the tests
    // on documentos in the loop see to that.
    const int reg = col("id_registro"), cab = col("id_cabecera"), con = col("id_concepto"), mon = col("monto"),
              fec = col("fecha"), ori = col("tipo_origen"), imp = documentos ? col("impuesto") : -1,
              rev = documentos ? col("reverso") : -1;
    const QDate primero = inicio_periodo(periodo);
    const QSet<QString> con_signo = conceptos_con_signo();
    SinReglas sin;
    Sumador suma;
    for (int f = 0; f < s.num_filas(); ++f) {
        const QString id_concepto = txt(s, f, con);
        const auto ic = catalogo.constFind(id_concepto);
        // A concept missing from the catalogue counts as not taxed, so a provision of it is all
        // base.
        const bool afecto = ic != catalogo.constEnd() && ic->afecto;
        const Decimal monto = s.valor(f, mon).numero();
        // A credit note's line takes back the line it negates: that line's sides, swapped.
        const bool nota = documentos && s.valor(f, rev).entero() == 1;
        // A note's sign is undone to learn how the negated line was posted, and the answer is
        // flipped. An ordinary note line of -50.00 gives al_reves(50.00) = false, so it is
        // inverted. For a signed concept, a note line of 0.03 negates one of -0.03 that was
        // already swapped; the two swaps cancel and the rule's own sides apply.
        const bool invertida = nota ? !al_reves(con_signo, id_concepto, -monto) : al_reves(con_signo, id_concepto, monto);
        const Desglose d = documentos ? desglose_linea(absoluto(monto), absoluto(s.valor(f, imp).numero()))
                                      : desglose_igv(absoluto(monto), tasa, afecto);
        const auto ir = por_concepto.constFind(id_concepto);
        if (ir == por_concepto.constEnd()) {
            // Added with its sign, so a charge and its reversal offset each other: 50.00 and an
            // inverted 50.00 leave 0.00 over two records.
            sin.agregar(id_concepto, ic != catalogo.constEnd() ? ic->descripcion : QString(), invertida ? -d.total : d.total);
        } else {
            const QDate fecha = documentos ? s.valor(f, fec).fecha() : primero;
            for (const Regla& regla : *ir) {
                r.lineas.push_back(linea(regla, invertida, monto_segun(d, regla.valor), txt(s, f, reg), fecha,
                                         txt(s, f, ori), txt(s, f, cab)));
                suma.agregar(r.lineas.back(), cuentas.value(regla.id_cuenta));
            }
        }
        if (progreso) progreso(f + 1, s.num_filas());
    }
    r.resumen = suma.resumen();
    r.sin_regla = sin.por_aparicion();
    return r;
}

// Works on provisions, with rules that already carry the account description. No concept catalogue
// is loaded, so the split is requested the same way for each row, whatever its concept.
std::optional<Calculo> calcular_x_recibo(const QString& periodo, const Decimal& tasa) {
    const datos::Contabilidad ctb;
    auto fuentes = ctb.datos_provisiones_x_periodo(periodo);
    if (!fuentes) return std::nullopt;
    auto reglas = ctb.config_conceptos_r();
    if (!reglas) return std::nullopt;
    // Lines are appended in row order, so this sort is what groups the entry by concept.
    fuentes->ordenar({{QStringLiteral("id_concepto")}});
    QHash<QString, std::vector<Regla>> por_concepto;
    {
        reglas->ordenar({{QStringLiteral("id_concepto")}});
        const Columnas col{*reglas};
        const int co = col("id_concepto"), cu = col("id_cuenta"), de = col("desc_cuenta"), lado = col("columna"),
                  va = col("valor_asigna");
        for (int f = 0; f < reglas->num_filas(); ++f)
            por_concepto[txt(*reglas, f, co)].push_back(
                {txt(*reglas, f, cu), txt(*reglas, f, de), txt(*reglas, f, lado).toUpper(), txt(*reglas, f, va)});
    }
    Calculo r;
    const Cursor& s = *fuentes;
    r.fuentes = s.num_filas();
    const Columnas col{s};
    const int reg = col("id_registro"), cab = col("id_cabecera"), con = col("id_concepto"), des = col("desc_concepto"),
              mon = col("monto"), ori = col("tipo_origen");
    const QDate primero = inicio_periodo(periodo);
    const QSet<QString> con_signo = conceptos_con_signo();
    SinReglas sin;
    Sumador suma;
    for (int f = 0; f < s.num_filas(); ++f) {
        const QString id_concepto = txt(s, f, con);
        const Decimal monto = s.valor(f, mon).numero();
        const bool invertida = al_reves(con_signo, id_concepto, monto);
        const Desglose d = desglose_igv(absoluto(monto), tasa);
        const auto ir = por_concepto.constFind(id_concepto);
        if (ir == por_concepto.constEnd()) {
            sin.agregar(id_concepto, txt(s, f, des), invertida ? -d.total : d.total);
            continue;
        }
        for (const Regla& regla : *ir) {
            r.lineas.push_back(linea(regla, invertida, monto_segun(d, regla.valor), txt(s, f, reg), primero,
                                     txt(s, f, ori), txt(s, f, cab)));
            suma.agregar(r.lineas.back(), regla.desc_cuenta);
        }
    }
    r.resumen = suma.resumen();
    r.sin_regla = sin.por_concepto();
    return r;
}

// Works on issued documents, with rules that depend on both concept and document type. The tax
// comes from each row, so no rate is needed.
std::optional<Calculo> calcular_x_documento(const QString& periodo, const QString& id_tipo) {
    const datos::Contabilidad ctb;
    auto reglas = ctb.conf_concep_tipo_asiento(id_tipo);
    if (!reglas) return std::nullopt;
    auto fuentes = ctb.datos_docemitidos_x_periodo(periodo);
    if (!fuentes) return std::nullopt;
    QHash<QString, std::vector<Regla>> por_clave;  // concept + document type
    {
        const Columnas col{*reglas};
        const int co = col("id_concepto"), dt = col("id_doctrib"), cu = col("id_cuenta"), de = col("desc_cuenta"),
                  lado = col("columna"), va = col("valor_asigna");
        // The separator keeps pairs apart: concept 1 with type 12 gives 1|12 and concept 11 with
        // type 2 gives 11|2, where plain joining would give 112 for both. The lookup must build
        // its key in the same order.
        for (int f = 0; f < reglas->num_filas(); ++f)
            por_clave[txt(*reglas, f, co) + u'|' + txt(*reglas, f, dt)].push_back(
                {txt(*reglas, f, cu), txt(*reglas, f, de), txt(*reglas, f, lado).toUpper(), txt(*reglas, f, va)});
    }
    Calculo r;
    const Cursor& s = *fuentes;
    r.fuentes = s.num_filas();
    const Columnas col{s};
    const int doc = col("id_documento"), reg = col("id_registro"), dt = col("doctrib"), con = col("id_concepto"),
              des = col("desc_concepto"), fec = col("fecha"), tot = col("total"), imp = col("impuesto");
    const QSet<QString> con_signo = conceptos_con_signo();
    SinReglas sin;
    Sumador suma;
    for (int f = 0; f < s.num_filas(); ++f) {
        const QString id_concepto = txt(s, f, con);
        const Decimal monto = s.valor(f, tot).numero();
        const bool invertida = al_reves(con_signo, id_concepto, monto);
        const Desglose d = desglose_linea(absoluto(monto), absoluto(s.valor(f, imp).numero()));
        const auto ir = por_clave.constFind(id_concepto + u'|' + txt(s, f, dt));
        if (ir == por_clave.constEnd()) {
            // Grouped by concept alone, so a concept lacking rules for two document types appears
            // as one entry.
            sin.agregar(id_concepto, txt(s, f, des), invertida ? -d.total : d.total);
            continue;
        }
        for (const Regla& regla : *ir) {
            r.lineas.push_back(linea(regla, invertida, monto_segun(d, regla.valor), txt(s, f, reg),
                                     s.valor(f, fec).fecha(), QStringLiteral("C"), txt(s, f, doc)));
            suma.agregar(r.lineas.back(), regla.desc_cuenta);
        }
    }
    r.resumen = suma.resumen();
    r.sin_regla = sin.por_concepto();
    return r;
}

}  // namespace accounting
