/*
 * Turns billing lines into a table with one row per period and writes that table to a spreadsheet.
 * tabla finds or creates the period's row, maps the line's concept to a column through an index
 * into columnas_concepto, and accumulates the amounts; escribir then lays the rows out under their
 * headings. The socio flag picks the set of columns and must be the same in both calls, because
 * escribir looks its values up by names that only the matching table holds.
 */
#include "billing/cuadro_comparativo.h"

#include <QColor>
#include <QHash>


namespace billing::cuadro_comparativo {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

using zv::TipoColumna;

// The sheet's columns from B, with their headings, in the working table's order.
struct ColumnaHoja {
    const char* columna;
    const char* encabezado;
    enum Clase { Texto, Monto, Lectura, Fecha } clase;
};

const std::vector<ColumnaHoja>& columnas_hoja(bool socio) {
    static const std::vector<ColumnaHoja> socios{
        {"periodo", "Nombre Periodo", ColumnaHoja::Texto}, {"mantenim", "Manten.", ColumnaHoja::Monto},
        {"aportacion", "Aportación", ColumnaHoja::Monto},  {"asistsoc", "Asis. Sco", ColumnaHoja::Monto},
        {"conselec", "Cons. Elec.", ColumnaHoja::Monto},   {"consagua", "Cons. Agua.", ColumnaHoja::Monto},
        {"cable", "Cable", ColumnaHoja::Monto},            {"mesas", "Mesas", ColumnaHoja::Monto},
        {"kwini", "Kw. Ini", ColumnaHoja::Lectura},        {"kwfin", "Kw. Fin", ColumnaHoja::Lectura},
        {"agini", "MT3 Ini", ColumnaHoja::Lectura},        {"agfin", "MT3 Fin", ColumnaHoja::Lectura},
        {"cancelado", "Cancelado", ColumnaHoja::Monto},    {"fecpago", "Fec. Pago", ColumnaHoja::Fecha},
        {"recibo", "Recibo", ColumnaHoja::Texto},          {"saldo", "Saldo", ColumnaHoja::Monto}};
    // Anyone else: rent in place of maintenance, contribution and assistance (maintenance is in
    // the working table and still counts in Cancelado and Saldo).
    static const std::vector<ColumnaHoja> otros = [] {
        // The cut depends on positions: front() is periodo and begin() + 4 is conselec, so
        // mantenim, aportacion and asistsoc are left out and alquiler takes their place. Adding or
        // moving a column among the first four of socios means changing the 4.
        std::vector<ColumnaHoja> c{socios.front(), {"alquiler", "Alquiler", ColumnaHoja::Monto}};
        c.insert(c.end(), socios.begin() + 4, socios.end());
        return c;
    }();
    return socio ? socios : otros;
}

// The working table holds more than the sheet shows: id_periodo for both kinds, and mantenim also
// when socio is false. Each name listed by columnas_hoja for the same flag has to exist here,
// since escribir reads the cells by name.
std::vector<zv::Columna> columnas_tabla(bool socio) {
    const auto monto = [](const char* n) { return zv::Columna{S(n), TipoColumna::Numero, 12, 2}; };
    const auto entero = [](const char* n) { return zv::Columna{S(n), TipoColumna::Numero, 10, 0}; };
    std::vector<zv::Columna> c{{S("periodo"), TipoColumna::Texto, 35}, monto("mantenim")};
    if (socio) {
        c.push_back(monto("aportacion"));
        c.push_back(monto("asistsoc"));
    } else {
        c.push_back(monto("alquiler"));
    }
    for (const char* n : {"conselec", "consagua", "cable", "mesas"}) c.push_back(monto(n));
    for (const char* n : {"kwini", "kwfin", "agini", "agfin"}) c.push_back(entero(n));
    c.push_back(monto("cancelado"));
    c.push_back({S("fecpago"), TipoColumna::Fecha});
    c.push_back({S("recibo"), TipoColumna::Texto, 20});
    c.push_back(monto("saldo"));
    c.push_back({S("id_periodo"), TipoColumna::Texto, 6});
    return c;
}

// Thin continuous lines round a cell, the headings white on the sheet's blue.
const excel::Formato kEncabezado{.relleno = QColor(21, 96, 130), .color = QColor(Qt::white), .borde = true};
const excel::Formato kCelda{.borde = true};
const excel::Formato kLectura{.numero = QStringLiteral("#,##0"), .borde = true};
const excel::Formato kMonto{.numero = QStringLiteral("#,##0.00"), .borde = true};

}  // namespace

// The position in this list is the column number used by tabla_conceptos and tabla: 0 is mantenim,
// 3 alquiler, 7 mesas. Reordering it without changing those numbers would put amounts under the
// wrong heading with no error.
const QStringList& columnas_concepto() {
    static const QStringList c{S("mantenim"), S("aportacion"), S("asistsoc"), S("alquiler"),
                               S("conselec"), S("consagua"),   S("cable"),    S("mesas")};
    return c;
}

// Each pair joins a cja key to an index in columnas_concepto, so cja15 goes to 6, cable. Two keys
// may share a column and then add up there, as cja05 and cja10 do in 4, conselec. The lists differ
// in one entry: socios has cja09 for aportacion, the others cja04 for alquiler.
const TablaColumnas& tabla_conceptos(bool socio) {
    // The sheet's table top to bottom is cja04 rent, cja05 and cja10 electricity, cja06 and cja11
    // water, cja09 contribution, cja12 maintenance, cja14 tables, cja15 cable.
    static const TablaColumnas socios{{"cja15", 6}, {"cja14", 7}, {"cja12", 0}, {"cja11", 5},
                                      {"cja10", 4}, {"cja09", 1}, {"cja06", 5}, {"cja05", 4}};
    static const TablaColumnas otros{{"cja15", 6}, {"cja14", 7}, {"cja12", 0}, {"cja11", 5},
                                     {"cja10", 4}, {"cja06", 5}, {"cja05", 4}, {"cja04", 3}};
    return socio ? socios : otros;
}

// Makes a single pass over the lines, with fila_de remembering which row belongs to each
// id_periodo. Lines of a period need not be together, and the rows come out in the order in which
// the periods first appear.
zv::Cursor tabla(const zv::Cursor& lineas, bool socio, const ColumnasConcepto& conceptos) {
    zv::Cursor t(QStringLiteral("qComparativo"), columnas_tabla(socio));
    QHash<QString, int> fila_de;
    const auto texto = [&](int i, const char* c) { return lineas.valor(i, S(c)).texto().trimmed(); };
    const auto numero = [&](int i, const char* c) { return lineas.valor(i, S(c)).numero(); };
    for (int i = 0; i < lineas.num_filas(); ++i) {
        const QString periodo = texto(i, "id_periodo");
        auto it = fila_de.find(periodo);
        if (it == fila_de.end()) {
            const int f = t.agregar_fila();
            // The amounts below are added to what the cell already holds, so the numeric cells
            // need a zero to start from.
            for (int c = 0; c < t.num_columnas(); ++c) {
                const zv::Columna& col = t.columna(c);
                if (col.tipo == TipoColumna::Numero) t.set_valor(f, c, zv::Decimal(0));
            }
            t.set_valor(f, S("periodo"), texto(i, "nomperiodo"));
            t.set_valor(f, S("id_periodo"), periodo);
            t.set_valor(f, S("recibo"), QString());
            t.set_valor(f, S("fecpago"), zv::fecha_vacia());
            it = fila_de.insert(periodo, f);
        }
        const int f = *it;
        const int k = conceptos.columna(texto(i, "id_concepto"));
        // Skips concepts with no column, and those whose column this kind of table lacks, such as
        // alquiler for a socio. The row was created before this test, so a period made up only of
        // such lines still shows, with zeros.
        if (k < 0 || k >= columnas_concepto().size() || !t.tiene_columna(columnas_concepto()[k])) continue;
        const QString& columna = columnas_concepto()[k];
        const zv::Decimal monto = numero(i, "monto"), saldo = numero(i, "saldo");
        // Here each amount is rounded before it is added, whereas cancelado and saldo below round
        // the running sum.
        t.set_valor(f, columna, t.valor(f, columna).numero() + monto.redondear(2));
        // What has been paid is the amount less what is still owed: a line of 100.00 with a saldo
        // of 30.00 adds 100.00 to its concept, 70.00 to cancelado and 30.00 to saldo.
        t.set_valor(f, S("cancelado"), (t.valor(f, S("cancelado")).numero() + monto - saldo).redondear(2));
        t.set_valor(f, S("saldo"), (t.valor(f, S("saldo")).numero() + saldo).redondear(2));
        const zv::Valor& cobro = lineas.valor(i, S("feccobro"));
        // The date, the receipt and the meter readings are replaced, not added, so the last mapped
        // line of a period decides them and the order of lineas matters.
        t.set_valor(f, S("fecpago"), cobro.es_nulo() ? zv::fecha_vacia() : cobro.fecha());
        t.set_valor(f, S("recibo"), texto(i, "sernum_rec"));
        for (const auto& [lectura, columna_t] : {std::pair{"medini_elec", "kwini"}, {"medfin_elec", "kwfin"},
                                                  {"medini_agua", "agini"}, {"medfin_agua", "agfin"}})
            t.set_valor(f, S(columna_t), numero(i, lectura));  // null reads 0
    }
    return t;
}

// Puts the person's data in rows 3 and 5, the headings in row 8 and the periods from row 9 down.
// It stops at the first cell that fails and returns false; what was written before stays in the
// workbook, so the caller must not take it as complete.
bool escribir(excel::Libro& l, const zv::Cursor& t, bool socio, const Persona& p) {
    if (!(l.escribir_texto(3, 3, p.id) && l.escribir_texto(3, 6, p.dni) && l.escribir_texto(3, 9, p.ruc) &&
          l.escribir_texto(5, 3, p.nombre)))
        return false;
    const auto& cols = columnas_hoja(socio);
    for (size_t k = 0; k < cols.size(); ++k) {
        // Columns count from 1 and the table starts at B, so k = 0 goes to column 2.
        const int c = 2 + static_cast<int>(k);
        if (!l.escribir_texto(8, c, S(cols[k].encabezado)) || !l.formato(8, c, kEncabezado)) return false;
        const bool lectura = cols[k].clase == ColumnaHoja::Lectura;
        const bool recibo = qstrcmp(cols[k].columna, "recibo") == 0;
        // Only the readings and the receipt get a width of their own; the other columns keep the
        // one they have.
        if ((lectura || recibo) && !l.ancho_columna(c, lectura ? 8 : 15)) return false;
    }
    for (int i = 0; i < t.num_filas(); ++i) {
        const int fila = 9 + i;
        for (size_t k = 0; k < cols.size(); ++k) {
            const int c = 2 + static_cast<int>(k);
            const zv::Valor& v = t.valor(i, S(cols[k].columna));
            // Starts as false so that a column class without a case below ends the write instead
            // of leaving an empty cell unnoticed.
            bool ok = false;
            switch (cols[k].clase) {
                case ColumnaHoja::Texto:
                    ok = l.escribir_texto(fila, c, v.texto().trimmed()) && l.formato(fila, c, kCelda);
                    break;
                case ColumnaHoja::Monto:
                    ok = l.escribir_numero(fila, c, v.numero()) && l.formato(fila, c, kMonto);
                    break;
                case ColumnaHoja::Lectura:
                    ok = l.escribir_numero(fila, c, v.numero()) && l.formato(fila, c, kLectura);
                    break;
                case ColumnaHoja::Fecha: {
                    // As text day/month/year; no date gives the format's blanks between the slashes.
                    const QDate d = v.fecha();
                    const QString texto = zv::es_fecha_vacia(d) ? QStringLiteral("  /  /    ") : d.toString(QStringLiteral("dd/MM/yyyy"));
                    ok = l.escribir_texto(fila, c, texto) && l.formato(fila, c, kCelda);
                    break;
                }
            }
            if (!ok) return false;
        }
    }
    return true;
}

}  // namespace billing::cuadro_comparativo
