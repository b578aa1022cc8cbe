// The debt and collection queries of the billing data service on the payments' seed: each one's
// leading columns in order and the rows its rule gives.
#include <gtest/gtest.h>

#include <functional>

#include "billing/caja.h"
#include "pagos_prueba.h"

namespace {

using datos::Caja;
using zv::Decimal;

// One row of the parameterised suite: `correr` makes the query, `columnas` is checked against the
// start of its result, then `revisar` looks at the rows. The test body runs them in that order, so
// `revisar` can count on a result that exists and whose leading columns are right.
struct Caso {
    const char* nombre;
    // Keeps the call unexecuted until the test body runs it. The list of cases is built while the
    // tests are being registered, before a fixture's SetUp has run.
    std::function<Caja::Consulta(const Caja&)> correr;
    // A prefix, not the full set: columns after these are not compared. Second cases of a query
    // name just one or two, since another case already pins the longer list.
    QStringList columnas;
    std::function<void(const zv::Cursor&)> revisar;
};

// The rows' values of one column, as text with two decimals for numbers.
QStringList columna(const zv::Cursor& c, const char* nombre) {
    QStringList r;
    for (int i = 0; i < c.num_filas(); ++i) {
        const zv::Valor& v = c.valor(i, QLatin1String(nombre));
        // Null becomes "(nulo)" so that an expectation can tell it from an empty text. Numbers are
        // rounded to two places before printing, so 10 and 10.004 both read "10.00".
        r << (v.es_nulo() ? QStringLiteral("(nulo)") : v.es_numero() ? v.numero().redondear(2).texto(2) : v.texto().trimmed());
    }
    return r;
}

// The rows of the two persons these queries are seeded for (the payment tests add others).
zv::Cursor de_las_consultas(const zv::Cursor& c) {
    // The argument is const, so rows are removed from a copy.
    zv::Cursor r = c;
    // Runs from the last row to the first: removing a row shifts the ones after it, and a forward
    // loop would skip the row that moves into the freed place.
    for (int i = r.num_filas() - 1; i >= 0; --i) {
        const QString p = r.valor(i, "id_persona").texto().trimmed();
        if (p != "S0000021" && p != "20000022") r.eliminar_fila(i);
    }
    return r;
}

// The row of a column's value, -1 when none.
int fila(const zv::Cursor& c, const char* col, const QString& v) { return c.localizar(QLatin1String(col), zv::Valor(v)); }
// Joins the named columns of row `i` in the order asked for, such as "10.00 0.00 40.00", so one
// comparison covers several amounts and a failure shows them together.
QString montos(const zv::Cursor& c, int i, std::initializer_list<const char*> cols) {
    QStringList r;
    for (const char* k : cols) r << c.valor(i, QLatin1String(k)).numero().redondear(2).texto(2);
    return r.join(u' ');
}

// Shared by the plain and the accumulated query of the member's board. Names are compared as
// literal text, so spellings such as `aprotacion` have to match what the query returns.
const QStringList kCuadroSocio = {"id_socio", "apenom", "desc_puesto", "mantenimiento", "aprotacion", "asistencia",
                                  "cons_elect", "cons_agua", "cable", "alqmesas", "multas"};
const QStringList kCuadroInquilino = {"id_socio", "apenom", "desc_puesto", "alquiler", "cons_elect", "cons_agua", "alqmesas"};

std::vector<Caso> casos() {
    return {
        {"deudas_pendientes_x_periodo: open balances up to the period, per group",
         [](const Caja& g) { return g.deudas_pendientes_x_periodo("202606"); },
         {"id_persona", "apenom", "mantenim", "aporta", "asistsocial", "conselect", "consagua", "cable", "alqmesas", "multas"},
         [](const zv::Cursor& c0) {
             // Filtered first because the checks below use fixed row positions, which rows of
             // other persons would move.
             const zv::Cursor c = de_las_consultas(c0);
             EXPECT_EQ(columna(c, "id_persona"), (QStringList{"20000022", "S0000021"}));  // by name
             // The paid contribution owes nothing; rent is in no group of this board.
             EXPECT_EQ(montos(c, 1, {"mantenim", "aporta", "conselect", "consagua", "multas"}), "10.00 0.00 40.00 0.00 0.00");
             EXPECT_EQ(montos(c, 0, {"mantenim", "consagua"}), "0.00 15.00");
         }},
        {"deudas_pendientes_x_periodo: a later period adds its lines and the fine without period",
         [](const Caja& g) { return g.deudas_pendientes_x_periodo("202607"); }, {"id_persona"},
         [](const zv::Cursor& c) {
             // Looked up by person instead of by position, so the unfiltered result can be used
             // whatever other rows it holds.
             const int i = fila(c, "id_persona", "S0000021");
             ASSERT_GE(i, 0);
             // Electricity is the 40.00 already open in 202606 plus 25.00 of 202607. The 30.00
             // fine has no period on its line and was 0.00 in the 202606 case.
             EXPECT_EQ(montos(c, i, {"conselect", "multas"}), "65.00 30.00");
         }},
        {"detalle_deuda_socios_al_periodo: one row per open line up to the period",
         [](const Caja& g) { return g.detalle_deuda_socios_al_periodo("202607"); },
         {"id_persona", "apenom", "id_periodo", "nomperiodo", "id_concepto", "saldo"},
         [](const zv::Cursor& c0) {
             const zv::Cursor c = de_las_consultas(c0);
             // The tenant's two lines come first, then the member's four. Row 5 is therefore the
             // fine, 0017, which the period checks below rely on.
             EXPECT_EQ(columna(c, "id_concepto"), (QStringList{"0004", "0006", "0005", "0012", "0010", "0017"}));
             EXPECT_EQ(columna(c, "saldo"), (QStringList{"60.00", "15.00", "40.00", "10.00", "25.00", "30.00"}));
             // A line without period takes its order's.
             EXPECT_EQ(c.valor(5, "id_periodo").texto(), "202607");
             EXPECT_EQ(c.valor(5, "nomperiodo").texto(), "JULIO - 2026");
         }},
        {"detalle_deuda_socios_al_periodo: nothing open before the first period",
         [](const Caja& g) { return g.detalle_deuda_socios_al_periodo("202605"); }, {"id_persona"},
         [](const zv::Cursor& c) { EXPECT_EQ(de_las_consultas(c).num_filas(), 0); }},
        {"detalle_emitido_cobrado_x_persona: a person without orders is an empty set",
         [](const Caja& g) { return g.detalle_emitido_cobrado_x_persona("20000023"); },
         {"anio", "id_periodo", "nomperiodo", "id_concepto", "dl_concepto", "dc_concepto", "monto", "saldo", "rec_emitido",
          "fecemision", "pago", "fecpago"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"control_pagos_x_periodo_persona: the member's lines with readings and payment dates",
         [](const Caja& g) { return g.control_pagos_x_periodo_persona("S0000021"); },
         {"id_periodo", "nomperiodo", "id_concepto", "monto", "saldo", "sernum_rec", "feccobro", "medini_elec", "medfin_elec",
          "medini_agua", "medfin_agua"},
         [](const zv::Cursor& c) {
             // The fine without period leads and paid lines are listed too: 0009 appears three
             // times, once for each contribution.
             EXPECT_EQ(columna(c, "id_concepto"), (QStringList{"0017", "0012", "0009", "0005", "0010", "0009", "0009"}));
             // `id_registro` is not among the leading columns checked above, yet the result must
             // carry it: it is the one key that separates lines sharing a concept.
             const int pagada = fila(c, "id_registro", "D000000002");
             const int abierta = fila(c, "id_registro", "D000000001");
             const int luz = fila(c, "id_registro", "D000000003");
             ASSERT_GE(pagada, 0);
             EXPECT_EQ(c.valor(pagada, "feccobro").fecha(), QDate(2026, 6, 20));
             EXPECT_EQ(c.valor(pagada, "sernum_rec").texto(), "R001-00000001");
             EXPECT_TRUE(c.valor(abierta, "feccobro").es_nulo());
             EXPECT_EQ(montos(c, luz, {"medini_elec", "medfin_elec"}), "100.00 150.00");
             // A line without a water reading keeps null here, not 0; turning null into 0 is left
             // to whoever builds a table from these lines.
             EXPECT_TRUE(c.valor(luz, "medini_agua").es_nulo());
             EXPECT_TRUE(c.valor(abierta, "medini_elec").es_nulo());
         }},
        {"control_pagos_x_periodo_persona: a reading linked the older way",
         [](const Caja& g) { return g.control_pagos_x_periodo_persona("20000022"); }, {"id_periodo"},
         [](const zv::Cursor& c) {
             const int i = fila(c, "id_registro", "D000000007");
             ASSERT_GE(i, 0);
             EXPECT_EQ(montos(c, i, {"medini_agua", "medfin_agua"}), "20.00 28.00");
         }},
        {"control_pagos_x_periodo_persona: a person without orders is an empty set",
         [](const Caja& g) { return g.control_pagos_x_periodo_persona("20000023"); }, {"id_periodo", "nomperiodo"},
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"cuadro_periodo_socio: the period's own balances, the stalls held now",
         [](const Caja& g) { return g.cuadro_periodo_socio("202606"); }, kCuadroSocio,
         [](const zv::Cursor& c) {
             // Compares the whole unfiltered column, so it also proves that no other person has a
             // row. Seeding another member with balances in 202606 would break it.
             ASSERT_EQ(columna(c, "id_socio"), QStringList{"S0000021"});
             EXPECT_EQ(c.valor(0, "desc_puesto").texto(), "P-31, P-32");
             EXPECT_EQ(montos(c, 0, {"mantenimiento", "aprotacion", "cons_elect", "multas"}), "10.00 0.00 40.00 0.00");
         }},
        {"cuadro_periodo_socio_acum: the balances up to the period",
         [](const Caja& g) { return g.cuadro_periodo_socio_acum("202607"); }, kCuadroSocio,
         [](const zv::Cursor& c) {
             ASSERT_EQ(columna(c, "id_socio"), QStringList{"S0000021"});
             // Same sum as on the pending-debts board: 40.00 of 202606 plus 25.00 of 202607 gives
             // 65.00, and the fine without period is counted.
             EXPECT_EQ(montos(c, 0, {"mantenimiento", "cons_elect", "multas"}), "10.00 65.00 30.00");
         }},
        {"cuadro_periodo_inquilino: rent and water of the tenant",
         [](const Caja& g) { return g.cuadro_periodo_inquilino("202606"); }, kCuadroInquilino,
         [](const zv::Cursor& c) {
             ASSERT_EQ(columna(c, "id_socio"), QStringList{"20000022"});
             EXPECT_EQ(c.valor(0, "desc_puesto").texto(), "P-33");
             // Balances, not amounts charged: the rent line was for 100.00 and 40.00 of it is
             // paid, which leaves 60.00.
             EXPECT_EQ(montos(c, 0, {"alquiler", "cons_elect", "cons_agua"}), "60.00 0.00 15.00");
         }},
        {"cuadro_periodo_inquilino_acum: a period before every line has no rows",
         [](const Caja& g) { return g.cuadro_periodo_inquilino_acum("202605"); }, kCuadroInquilino,
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_filas(), 0); }},
        {"cobros_emitidos: every income line, paid ones too",
         [](const Caja& g) { return g.cobros_emitidos(); },
         {"id_persona", "nompersona", "tipo_persona", "id_periodo", "nomperiodo", "desc_concepto", "monto", "saldo"},
         [](const zv::Cursor& c0) {
             const zv::Cursor c = de_las_consultas(c0);
             // Two lines of the tenant plus seven of the member, the same seven that
             // `control_pagos_x_periodo_persona` lists.
             EXPECT_EQ(c.num_filas(), 9);
             EXPECT_EQ(columna(c, "tipo_persona").mid(0, 3), (QStringList{"I", "I", "S"}));
             EXPECT_EQ(columna(c, "desc_concepto").first(), "ALQUILER DE PUESTO");
             EXPECT_TRUE(columna(c, "saldo").contains("0.00"));
         }},
        {"datos_deudas_periodo: a line without period gives null period and name",
         [](const Caja& g) { return g.datos_deudas_periodo(); },
         {"id_persona", "apenom", "tipo_persona", "id_periodo", "nomperiodo", "id_concepto", "saldo"},
         [](const zv::Cursor& c0) {
             const zv::Cursor c = de_las_consultas(c0);
             // One line more than `detalle_deuda_socios_al_periodo` gives for 202607: with no
             // period limit, the open contribution of 2099 comes in as the last 0009.
             EXPECT_EQ(columna(c, "id_concepto"), (QStringList{"0004", "0006", "0017", "0012", "0005", "0010", "0009"}));
             // Row 2 is the fine. Unlike `detalle_deuda_socios_al_periodo`, which shows its
             // order's 202607, this query leaves the line's own null.
             EXPECT_EQ(columna(c, "id_periodo").at(2), "(nulo)");
             EXPECT_EQ(columna(c, "nomperiodo").at(2), "(nulo)");
             EXPECT_EQ(columna(c, "nomperiodo").at(3), "JUNIO - 2026");
             EXPECT_EQ(columna(c, "tipo_persona"), (QStringList{"I", "I", "S", "S", "S", "S", "S"}));
         }},
        {"puesto_pago_adelatado: a settled order of a later period",
         [](const Caja& g) { return g.puesto_pago_adelatado(); }, {"id_puesto"},
         [](const zv::Cursor& c) {
             EXPECT_EQ(columna(c, "id_puesto"), QStringList{"00031"});
             // The member also has an order for 209902, but 12.00 of it is still open, so just the
             // settled 209901 is reported.
             EXPECT_EQ(columna(c, "id_periodo"), QStringList{"209901"});
         }},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of `Caso`.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Caso& k, std::ostream* os) { *os << k.nombre; }

// Joins the seeded database fixture with the parameter access, so each case gets its own SetUp and
// TearDown.
class Consultas : public billing::prueba::BasePagos, public ::testing::WithParamInterface<Caso> {};

TEST_P(Consultas, ColumnasYFilas) {
    const Caso& k = GetParam();
    SCOPED_TRACE(k.nombre);
    const auto c = k.correr(Caja());
    // Must stop the test here: the lines below dereference the result, which is empty when the
    // query gave none.
    ASSERT_TRUE(c.has_value()) << k.nombre;
    EXPECT_EQ(zv::prueba::primeras_columnas(*c, static_cast<int>(k.columnas.size())), k.columnas) << k.nombre;
    if (k.revisar) k.revisar(*c);
}

// Test names may hold only letters, digits and underscores, which the descriptions do not respect,
// so the index is used: "c0", "c1" and so on. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Caja, Consultas, ::testing::ValuesIn(casos()),
                         [](const auto& i) { return "c" + std::to_string(i.index); });

// A separate fixture without parameters, so its test runs once and not per query case.
class PuestoSocio : public billing::prueba::BasePagos {};

TEST_F(PuestoSocio, PrimerPuestoOVacio) {
    const struct {
        const char* persona;
        const char* puesto;
    } tabla[] = {
        {"S0000021", "00032"},  // two stalls: the first row, the older assignment
        {"20000022", "00033"},
        {"20000023", ""},  // no stall
    };
    for (const auto& t : tabla) {
        const auto p = Caja().obtener_puesto_socio(QString::fromLatin1(t.persona));
        // A person without a stall must still give a value, the empty text; a missing value is a
        // different outcome and fails here.
        ASSERT_TRUE(p.has_value()) << t.persona;
        EXPECT_EQ(*p, QString::fromLatin1(t.puesto)) << t.persona;
    }
}

}  // namespace
