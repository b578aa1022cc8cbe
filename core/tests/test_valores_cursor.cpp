/*
 * Checks an in-memory table with typed, named columns: building and editing it, searching,
 * sorting, grouping, merging and projecting. Most tests start from the four rows of lineas(),
 * whose mixed case, trailing blank and nulls are what the expectations turn on. Filtering,
 * grouping, distinct and projecting return a new cursor, while sorting, appending and row edits
 * change the cursor they are called on. Row and column positions count from 0, so a row added to
 * or moved in lineas() shifts the expected results of several tests.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "test_valores_comun.h"
#include "zentavo/cursor.h"

using zv::Columna;
using zv::Cursor;
using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

namespace {

using zv::prueba_valores::d;

// A small set of order lines: person, concept, amount, due date.
Cursor lineas() {
    Cursor c(QStringLiteral("CurLineas"), {{QStringLiteral("id_persona"), TipoColumna::Texto, 8, 0},
                                           {QStringLiteral("concepto"), TipoColumna::Texto, 40, 0},
                                           {QStringLiteral("monto"), TipoColumna::Numero, 12, 2},
                                           {QStringLiteral("fecha"), TipoColumna::Fecha, 0, 0}});
    c.agregar_fila({Valor("S0000001"), Valor("LUZ"), Valor(d("10.50")), Valor(QDate(2024, 1, 31))});
    c.agregar_fila({Valor("S0000002"), Valor("AGUA"), Valor(d("5.25")), Valor(QDate(2024, 2, 29))});
    // Same person as the first row but for case and a trailing blank. Searching and grouping must
    // take both as one key, while texto() still returns the blank as stored.
    c.agregar_fila({Valor("s0000001 "), Valor("agua"), Valor(d("4.75")), Valor(QDate(2024, 1, 31))});
    // The null amount and date are here for the edge cases: they sort first, add nothing to a sum
    // and form a group of their own.
    c.agregar_fila({Valor("S0000003"), Valor("LUZ"), Valor(), Valor()});
    return c;
}

// Reads one column from top to bottom, so a whole row order can be compared with a single list. A
// null shows up as an empty string.
QStringList columna_texto(const Cursor& c, const QString& col) {
    QStringList l;
    for (int i = 0; i < c.num_filas(); ++i) l << c.valor(i, col).texto();
    return l;
}

TEST(Cursor, EstructuraYValores) {
    Cursor c = lineas();
    EXPECT_EQ(c.nombre(), "CurLineas");
    EXPECT_EQ(c.indice_columna(QStringLiteral("MONTO")), 2);
    EXPECT_EQ(c.indice_columna(QStringLiteral("nada")), -1);
    EXPECT_EQ(c.valor(1, QStringLiteral("Concepto")).texto(), "AGUA");
    // Reading a row past the end or an unknown column gives null instead of failing.
    EXPECT_TRUE(c.valor(99, 0).es_nulo());
    EXPECT_TRUE(c.valor(0, QStringLiteral("nada")).es_nulo());
    c.set_valor(99, 0, Valor("x"));  // out of range: ignored
    c.set_valor(0, QStringLiteral("nada"), Valor("x"));

    // Returns the index of the new column, 4 after columns 0 to 3. A name that differs only in
    // case returns the index it already has and adds nothing. Rows already present gain a null
    // cell, so their width goes from 4 to 5.
    EXPECT_EQ(c.agregar_columna({QStringLiteral("saldo"), TipoColumna::Numero, 12, 2}), 4);
    EXPECT_EQ(c.agregar_columna({QStringLiteral("SALDO"), TipoColumna::Numero, 12, 2}), 4);  // already there
    EXPECT_TRUE(c.valor(0, 4).es_nulo());
    EXPECT_EQ(c.fila(0).size(), 5u);

    // Six values for five columns: the surplus one is dropped, so the row stays as wide as the
    // column list.
    const int i = c.agregar_fila({Valor("a"), Valor("b"), Valor(1), Valor(), Valor(2), Valor("sobra")});
    EXPECT_EQ(c.fila(i).size(), 5u);
    const int j = c.agregar_fila();
    EXPECT_TRUE(c.valor(j, 0).es_nulo());
    // One value for five columns: the row is still five cells wide after the replacement.
    c.reemplazar_fila(j, {Valor("z")});
    EXPECT_EQ(c.valor(j, 0).texto(), "z");
    EXPECT_EQ(c.fila(j).size(), 5u);
    c.eliminar_fila(j);
    // No such row, so nothing is removed. Four rows plus two added less one deleted leaves 5.
    c.eliminar_fila(100);
    EXPECT_EQ(c.num_filas(), 5);
    // The predicate gets the cursor and a row index. From LUZ, AGUA, agua, LUZ, b it takes out
    // both LUZ rows, and the others keep their order.
    c.eliminar_filas([](const Cursor& cur, int f) { return cur.valor(f, QStringLiteral("concepto")).texto() == "LUZ"; });
    EXPECT_EQ(columna_texto(c, QStringLiteral("concepto")), (QStringList{"AGUA", "agua", "b"}));
    // Only the rows go; the columns stay, the added saldo included.
    c.vaciar();
    EXPECT_TRUE(c.vacio());
    EXPECT_EQ(c.num_columnas(), 5);
}

TEST(Cursor, Localizar) {
    const Cursor c = lineas();
    // desde is the first row looked at, itself included: S0000001 from 0 is found in row 0, from 1
    // in row 2. A start equal to the row count gives -1, as any miss does. Amounts match by value,
    // so 4.750 finds 4.75 but 4.7 does not.
    const struct {
        const char* columna;
        Valor valor;
        int desde;
        int esperado;
    } casos[] = {
        {"id_persona", Valor("S0000001"), 0, 0},
        {"id_persona", Valor("S0000001"), 1, 2},  // trimmed and case-blind
        {"ID_PERSONA", Valor(" s0000002"), 0, 1},
        {"concepto", Valor("Agua"), 0, 1},
        {"monto", Valor(d("4.750")), 0, 2},
        {"monto", Valor(d("4.7")), 0, -1},
        {"fecha", Valor(QDate(2024, 2, 29)), 0, 1},
        {"fecha", Valor(QDate(2024, 1, 31)), 1, 2},
        {"monto", Valor(), 0, 3},  // null finds the null
        {"id_persona", Valor("S0000009"), 0, -1},
        {"no_existe", Valor("LUZ"), 0, -1},
        {"concepto", Valor("LUZ"), 4, -1},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(c.localizar(QString::fromLatin1(k.columna), k.valor, k.desde), k.esperado)
            << k.columna << " " << k.valor.texto().toStdString();
    }
    // The amounts above 5 are 10.50 in row 0 and 5.25 in row 1, so moving the start to 1 moves the
    // answer. The null amount reads as 0 and does not qualify.
    EXPECT_EQ(c.localizar([](const Cursor& cur, int i) { return cur.valor(i, 2).numero() > Decimal(5); }), 0);
    EXPECT_EQ(c.localizar([](const Cursor& cur, int i) { return cur.valor(i, 2).numero() > Decimal(5); }, 1), 1);
}

TEST(Cursor, FiltrarYSumar) {
    const Cursor c = lineas();
    // The comparison of two QString values is case-sensitive, so toUpper() is what lets "agua" in
    // row 2 through along with row 1.
    const Cursor f = c.filtrar([](const Cursor& cur, int i) { return cur.valor(i, QStringLiteral("concepto")).texto().toUpper() == "AGUA"; });
    EXPECT_EQ(f.num_filas(), 2);
    EXPECT_EQ(f.num_columnas(), 4);
    EXPECT_NE(f.nombre(), c.nombre());
    EXPECT_EQ(c.num_filas(), 4);  // the source is untouched

    // 10.50 + 5.25 + 4.75 + 0.
    EXPECT_EQ(c.sumar(QStringLiteral("monto")), d("20.50"));  // the null counts as 0
    // Rows 0 and 3 are LUZ, and the second has a null amount, which leaves 10.50.
    EXPECT_EQ(c.sumar(QStringLiteral("MONTO"), [](const Cursor& cur, int i) {
        return cur.valor(i, 1).texto() == "LUZ";
    }),
              d("10.50"));
    // An unknown column sums to zero rather than failing.
    EXPECT_EQ(c.sumar(QStringLiteral("no_existe")), Decimal());

    // Sums of many cents stay exact.
    Cursor centimos(QStringLiteral("CurC"), {{QStringLiteral("m"), TipoColumna::Numero, 12, 2}});
    for (int i = 0; i < 1000; ++i) centimos.agregar_fila({Valor(d("0.01"))});
    EXPECT_EQ(centimos.sumar(QStringLiteral("m")), Decimal(10));
}

TEST(Cursor, OrdenEspanol) {
    Cursor c(QStringLiteral("CurNombres"), {{QStringLiteral("nombre"), TipoColumna::Texto, 30, 0},
                                            {QStringLiteral("n"), TipoColumna::Numero, 3, 0}});
    // Accents do not separate letters, so Ángel and árbol sort among the A's, but Ñ is a letter of
    // its own after N: NUNEZ comes before NUÑEZ, and ÑANDÚ after every N word. NUÑEZ and nuñez
    // differ only in case and keep the order they were added in. Plain code point order would put
    // Ángel after ZORRO.
    const char* nombres[] = {"ÑANDÚ", "nube", "Oso", "NUÑEZ", "nuñez", "Ángel", "ZORRO", "árbol", "NUNEZ", "ala",
                             "Ñoño", "éter", "ESTE"};
    int n = 0;
    for (const char* t : nombres) c.agregar_fila({Valor(QString::fromUtf8(t)), Valor(n++)});
    c.ordenar({{QStringLiteral("NOMBRE")}});
    const QStringList esperado = {"ala", "Ángel", "árbol", "ESTE", "éter", "nube", "NUNEZ", "NUÑEZ", "nuñez",
                                  "ÑANDÚ", "Ñoño", "Oso", "ZORRO"};
    EXPECT_EQ(columna_texto(c, QStringLiteral("nombre")), esperado);

    // The second member of a sort key asks for descending order.
    c.ordenar({{QStringLiteral("nombre"), true}});
    EXPECT_EQ(columna_texto(c, QStringLiteral("nombre")).first(), "ZORRO");
    EXPECT_EQ(columna_texto(c, QStringLiteral("nombre")).last(), "ala");
}

TEST(Cursor, OrdenPorVariasColumnasEstableYConNulos) {
    Cursor c = lineas();
    // The second key only decides between equal dates: of the two rows of 31/01, 10.50 goes before
    // 4.75.
    c.ordenar({{QStringLiteral("fecha")}, {QStringLiteral("monto"), true}});
    // Null date first; within 31/01 the larger amount first; stable for the rest.
    EXPECT_EQ(columna_texto(c, QStringLiteral("id_persona")),
              (QStringList{"S0000003", "S0000001", "s0000001 ", "S0000002"}));

    // Numbers by value, not by text: 10 after 9.
    Cursor n(QStringLiteral("CurN"), {{QStringLiteral("v"), TipoColumna::Numero, 3, 0}});
    for (int v : {10, 9, -1, 100}) n.agregar_fila({Valor(v)});
    n.ordenar({{QStringLiteral("v")}});
    EXPECT_EQ(columna_texto(n, QStringLiteral("v")), (QStringList{"-1", "9", "10", "100"}));

    // Equal keys keep their order (stable), whatever the case.
    Cursor e(QStringLiteral("CurE"), {{QStringLiteral("k"), TipoColumna::Texto, 3, 0}, {QStringLiteral("i"), TipoColumna::Numero, 3, 0}});
    // Column i records the order of insertion. Sorting by k puts A and a first, as 2 and 4, then b
    // and B, as 1 and 3.
    e.agregar_fila({Valor("b"), Valor(1)});
    e.agregar_fila({Valor("A"), Valor(2)});
    e.agregar_fila({Valor("B"), Valor(3)});
    e.agregar_fila({Valor("a"), Valor(4)});
    e.ordenar({{QStringLiteral("k")}});
    EXPECT_EQ(columna_texto(e, QStringLiteral("i")), (QStringList{"2", "4", "1", "3"}));
    e.ordenar({{QStringLiteral("no_existe")}});  // an unknown column leaves the order
    EXPECT_EQ(columna_texto(e, QStringLiteral("i")), (QStringList{"2", "4", "1", "3"}));
}

TEST(Cursor, AgruparYDistintos) {
    const Cursor c = lineas();
    // The first list holds the key columns and the second those to sum; the result has the keys
    // first and then the sums. Groups come in the order their first row appears, and the key keeps
    // that row's spelling.
    const Cursor g = c.agrupar({QStringLiteral("id_persona")}, {QStringLiteral("monto")});
    ASSERT_EQ(g.num_columnas(), 2);
    EXPECT_EQ(g.columna(1).tipo, TipoColumna::Numero);
    // "S0000001" and "s0000001 " are one group, as the server's collation holds them.
    ASSERT_EQ(g.num_filas(), 3);
    EXPECT_EQ(g.valor(0, 0).texto(), "S0000001");
    // Rows 0 and 2 together: 10.50 + 4.75.
    EXPECT_EQ(g.valor(0, 1).numero(), d("15.25"));
    EXPECT_EQ(g.valor(1, 1).numero(), d("5.25"));
    EXPECT_EQ(g.valor(2, 1).numero(), Decimal());  // a group of nulls sums to 0

    // LUZ and AGUA each occur twice, but with different dates, so no two rows share both keys.
    const Cursor dos = c.agrupar({QStringLiteral("concepto"), QStringLiteral("fecha")}, {QStringLiteral("monto")});
    EXPECT_EQ(dos.num_filas(), 4);  // null date is its own group

    // "agua" folds into the earlier AGUA, and the first spelling seen is the one kept.
    const Cursor dist = c.distintos({QStringLiteral("CONCEPTO")});
    EXPECT_EQ(columna_texto(dist, QStringLiteral("concepto")), (QStringList{"LUZ", "AGUA"}));
    EXPECT_EQ(dist.num_columnas(), 1);
}

TEST(Cursor, AnexarYProyectar) {
    Cursor a = lineas();
    // The columns are in another order and case than in lineas(), so the values can only land
    // right if anexar pairs them by name. extra has no counterpart and is dropped; concepto, which
    // is absent here, becomes null in the new row.
    Cursor b(QStringLiteral("CurOtro"), {{QStringLiteral("MONTO"), TipoColumna::Numero, 12, 2},
                                         {QStringLiteral("id_persona"), TipoColumna::Texto, 8, 0},
                                         {QStringLiteral("extra"), TipoColumna::Texto, 8, 0}});
    b.agregar_fila({Valor(d("1.00")), Valor("S0000009"), Valor("x")});
    a.anexar(b);
    ASSERT_EQ(a.num_filas(), 5);
    EXPECT_EQ(a.num_columnas(), 4);
    EXPECT_EQ(a.valor(4, QStringLiteral("id_persona")).texto(), "S0000009");
    EXPECT_EQ(a.valor(4, QStringLiteral("monto")).numero(), Decimal(1));
    EXPECT_TRUE(a.valor(4, QStringLiteral("concepto")).es_nulo());

    Cursor vacio(QStringLiteral("CurVacio"));
    vacio.anexar(b);  // a cursor without columns takes the other's
    EXPECT_EQ(vacio.num_columnas(), 3);
    EXPECT_EQ(vacio.num_filas(), 1);

    // The result follows the requested order, and a name not found becomes a column of nulls
    // instead of being skipped, so positions match the request.
    const Cursor p = a.proyectar({QStringLiteral("monto"), QStringLiteral("falta"), QStringLiteral("ID_PERSONA")});
    ASSERT_EQ(p.num_columnas(), 3);
    EXPECT_EQ(p.columna(0).nombre, "monto");
    EXPECT_EQ(p.columna(1).nombre, "falta");
    EXPECT_TRUE(p.valor(0, 1).es_nulo());
    EXPECT_EQ(p.valor(0, 2).texto(), "S0000001");
    EXPECT_EQ(p.num_filas(), 5);
}

TEST(Cursor, NombresUnicos) {
    QSet<QString> vistos;
    // Many names in quick succession, since one built from the clock alone could repeat. The 13
    // characters are "Cur_" and nine digits or capital letters.
    for (int i = 0; i < 20000; ++i) {
        const QString n = zv::generar_nombre_cursor();
        ASSERT_EQ(n.size(), 13) << n.toStdString();
        ASSERT_TRUE(n.startsWith(QStringLiteral("Cur_")));
        for (QChar ch : n.mid(4)) ASSERT_TRUE(ch.isDigit() || (ch >= u'A' && ch <= u'Z')) << n.toStdString();
        ASSERT_FALSE(vistos.contains(n)) << n.toStdString();
        vistos.insert(n);
    }
    EXPECT_TRUE(zv::generar_nombre_cursor(QStringLiteral("CurPar")).startsWith(QStringLiteral("CurPar_")));
    // A cursor built without a name gets a different one each time.
    EXPECT_NE(Cursor().nombre(), Cursor().nombre());
}

}  // namespace
