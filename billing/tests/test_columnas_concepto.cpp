// The concept columns of the debt boards: which column a line lands in under each board's table,
// and which rows the sums give.
#include <gtest/gtest.h>

#include "billing/columnas_concepto.h"
#include "zentavo/parametros.h"

namespace {

using billing::ColumnasConcepto;
using billing::SumaConceptos;

// Runs one list of cases through the same path: parameters are loaded, a board's table and the
// fine concepts become a column map, and each line is added to the sums under its key. The
// resulting rows are turned into text and compared with the expected ones. The board picks both
// the table and whether a key whose lines match no column still gives a row. Each case builds its
// own parameters and sums, so none depends on another.
enum class Tabla { Socio, Inquilino, Detallada };

struct Linea {
    QStringList clave;
    QString concepto;
    const char* saldo;
};

struct Caso {
    const char* nombre;
    Tabla tabla;
    // Applied after kComunes, so a repeated key replaces the ordinary value: with cja09 set to
    // "0012", both cja09 and cja12 name 0012, and nothing names 0009 any more.
    std::vector<std::pair<const char*, const char*>> parametros;  // beyond the ordinary ones below
    QStringList multas;
    std::vector<Linea> lineas;
    // Each expected row: its key and its amounts as text, in column order.
    std::vector<std::pair<QStringList, QStringList>> filas;
};

// An ordinary cooperative: one concept per parameter.
const std::vector<std::pair<const char*, const char*>> kComunes = {
    {"cja04", "0004"}, {"cja05", "0005"}, {"cja06", "0006"}, {"cja09", "0009"}, {"cja10", "0010"}, {"cja11", "0011"},
    {"cja12", "0012"}, {"cja13", "0013"}, {"cja14", "0014"}, {"cja15", "0015"}, {"cja17", "0017"},
};

QStringList ceros(int n) { return QStringList(n, QStringLiteral("0.00")); }
// Starts from n zeros and overwrites the given positions, so every index must be below n. con(4,
// {{0, "7.50"}}) gives "7.50", "0.00", "0.00", "0.00".
QStringList con(int n, std::initializer_list<std::pair<int, const char*>> v) {
    QStringList r = ceros(n);
    for (const auto& [i, t] : v) r[i] = QString::fromLatin1(t);
    return r;
}

TEST(ColumnasConcepto, CadaTablaLlevaLaLineaALaPrimeraColumnaQueLaNombra) {
    const QStringList p1{"P1"};
    const QStringList s1{"S0000001", "202601"}, s2{"S0000001", "202602"};
    const std::vector<Caso> casos = {
        {"a concept that two parameters share goes to the first one's column", Tabla::Socio,
         {{"cja09", "0012"}}, {}, {{p1, "0012", "10.00"}}, {{p1, con(8, {{0, "10.00"}})}}},
        {"the same for tenants: rent shared with table rental stays rent", Tabla::Inquilino,
         {{"cja14", "0004"}}, {}, {{p1, "0004", "7.50"}}, {{p1, con(4, {{0, "7.50"}})}}},
        {"a fine concept that a parameter names goes to that parameter's column", Tabla::Socio, {},
         {"0015", "0030"}, {{p1, "0015", "5.00"}, {p1, "0030", "2.00"}},
         {{p1, con(8, {{5, "5.00"}, {7, "2.00"}})}}},
        {"a member's period with only a rent line gives a row of zeros", Tabla::Socio, {}, {"0030"},
         {{p1, "0004", "80.00"}}, {{p1, ceros(8)}}},
        {"a tenant's period with only a fine gives a row of zeros", Tabla::Inquilino, {}, {"0030"},
         {{p1, "0030", "20.00"}, {p1, "0017", "20.00"}}, {{p1, ceros(4)}}},
        {"metered and fixed electricity add up, water likewise, concepts taken trimmed", Tabla::Socio, {}, {},
         {{p1, "0005", "12.30"}, {p1, " 0010 ", "5.00"}, {p1, "0006", "4.00"}, {p1, "0011", "1.00"}},
         {{p1, con(8, {{3, "17.30"}, {4, "5.00"}})}}},
        {"an unset parameter does not catch lines without a concept", Tabla::Socio, {{"cja13", ""}}, {},
         {{p1, "", "3.00"}, {p1, "0013", "3.00"}}, {{p1, ceros(8)}}},
        {"a concept outside the detailed table is missing from the detailed rows", Tabla::Detallada, {},
         {"0030"}, {{s1, "0030", "20.00"}, {s1, "0004", "80.00"}, {s2, "0012", "15.00"}, {s2, "0099", "1.00"}},
         {{s2, con(8, {{0, "15.00"}})}}},
        {"the detailed table takes fines from cja17 alone, ahead of nothing it shares", Tabla::Detallada,
         {{"cja17", "0012"}}, {}, {{s1, "0012", "9.00"}, {s1, "0017", "4.00"}},
         {{s1, con(8, {{0, "9.00"}})}}},
        {"rows come in key order, the empty period first", Tabla::Socio, {}, {},
         {{{"202602"}, "0012", "1.00"}, {{""}, "0012", "2.00"}, {{"202601"}, "0012", "3.00"}},
         {{{""}, con(8, {{0, "2.00"}})}, {{"202601"}, con(8, {{0, "3.00"}})}, {{"202602"}, con(8, {{0, "1.00"}})}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        procedimientos::Parametros p(false);
        for (const auto& [k, v] : kComunes) p.set(QString::fromLatin1(k), zv::Valor(QString::fromLatin1(v)));
        for (const auto& [k, v] : c.parametros) p.set(QString::fromLatin1(k), zv::Valor(QString::fromLatin1(v)));
        const auto& tabla = c.tabla == Tabla::Socio       ? billing::tabla_cuadro_socio()
                            : c.tabla == Tabla::Inquilino ? billing::tabla_cuadro_inquilino()
                                                          : billing::tabla_deuda_detallada();
        // The last argument is true for the member and tenant boards, where a key without a
        // matching column keeps a row of zeros. It is false for the detailed one: there
        // S0000001/202601 with only 0030 and 0004 gives no row.
        SumaConceptos suma(ColumnasConcepto::desde_tabla(tabla, p, c.multas), c.tabla != Tabla::Detallada);
        // The parsed amount is dereferenced directly, so each saldo in the cases must be valid
        // decimal text. Lines with the same key and column accumulate: 12.30 for 0005 and 5.00 for
        // 0010 end as 17.30 in column 3.
        for (const Linea& l : c.lineas) suma.sumar(l.clave, l.concepto, *zv::Decimal::desde_texto(l.saldo));
        std::vector<std::pair<QStringList, QStringList>> filas;
        for (const auto& [clave, montos] : suma.filas()) {
            QStringList t;
            for (const auto& m : montos) t << m.texto(2);
            filas.emplace_back(clave, t);
        }
        // Compares whole vectors, so a row out of key order, an extra row or a missing zero fails
        // as much as a wrong amount.
        EXPECT_EQ(filas, c.filas);
    }
}

}  // namespace
