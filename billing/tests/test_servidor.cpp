// What the records keep and what the server decides whatever a screen sends: blank dates and
// empty links as the system shows them, orders whose header stays the sum of its lines, fund
// balances moved without losing a concurrent movement, and one value set in force per concept.
#include <gtest/gtest.h>

#include <QDate>
#include <atomic>

#include "billing/caja.h"
#include "billing_prueba.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace {

using zv::prueba::en_estaciones;
using zv::prueba::llamar;
using datos::Caja;
using zv::Valor;

// Takes text rather than a double so that an amount such as 35.40 is exact. The text must parse as
// a decimal, because the result is dereferenced directly.
zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

// Builders fill records for the order header and line tables, and the readers query those tables
// with plain SQL. A check on totals therefore compares what is stored, not what a Caja method
// reports about its own write.
class Servidor : public billing::prueba::BaseCaja {
protected:
    static zv::Registro cabecera(const QString& id, const QString& tipo, const zv::Decimal& monto) {
        entidades::aaaentidadesaaa r(QStringLiteral("cja_recibo_cab"));
        r.set(QStringLiteral("id_registro"), id);
        r.set(QStringLiteral("tipo_recibo"), tipo);
        r.set(QStringLiteral("id_serie"), QStringLiteral("S01"));
        r.set(QStringLiteral("serie"), QStringLiteral("R001"));
        // The last eight characters of the id become the number, so R000000100 gives 00000100. Ids
        // with different tails therefore get different numbers inside the one series used here.
        r.set(QStringLiteral("correlativo"), id.right(8));
        r.set(QStringLiteral("fecemision"), QDate(2026, 7, 27));
        r.set(QStringLiteral("id_persona"), QStringLiteral("S0000001"));
        r.set(QStringLiteral("id_periodo"), QStringLiteral("202607"));
        r.set(QStringLiteral("monto"), monto);
        // An egress order is written as already settled, so its balance starts at zero whatever
        // the amount; the other types start with the whole amount pending.
        r.set(QStringLiteral("saldo"), tipo == QLatin1String("E") ? zv::Decimal() : monto);
        return r;
    }
    // Amount and balance are separate arguments because an egress line has an amount with a zero
    // balance, while an income line starts with both equal. The caller passes the sign too: a
    // discount is a line with both figures negative.
    static zv::Registro linea(const QString& id, const QString& cab, const QString& concepto, const zv::Decimal& monto,
                              const zv::Decimal& saldo) {
        entidades::aaaentidadesaaa r(QStringLiteral("cja_recibo_det"));
        r.set(QStringLiteral("id_registro"), id);
        r.set(QStringLiteral("id_cabecera"), cab);
        r.set(QStringLiteral("id_concepto"), concepto);
        r.set(QStringLiteral("monto"), monto);
        r.set(QStringLiteral("saldo"), saldo);
        r.set(QStringLiteral("id_periodo"), QStringLiteral("202607"));
        r.set(QStringLiteral("fecha"), QDate(2026, 7, 27));
        return r;
    }
    // The header's amount and balance and the sums of its lines.
    struct Totales {
        // The order of these four fields is the order of the brace list in totales(). Swapping two
        // of them would still compile and would compare the wrong figures.
        zv::Decimal monto, saldo, lineas_monto, lineas_saldo;
    };
    // Reads four figures with four separate queries, so they agree with one another only while
    // nobody is writing. The concurrent test calls it after en_estaciones has returned. IFNULL
    // turns the sum of an order without lines into 0 instead of NULL.
    static Totales totales(const QString& cab) {
        return {leer(QStringLiteral("SELECT monto FROM cja_recibo_cab WHERE id_registro = ?"), {cab}).numero(),
                leer(QStringLiteral("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?"), {cab}).numero(),
                leer(QStringLiteral("SELECT IFNULL(SUM(monto), 0) FROM cja_recibo_det WHERE id_cabecera = ?"), {cab}).numero(),
                leer(QStringLiteral("SELECT IFNULL(SUM(saldo), 0) FROM cja_recibo_det WHERE id_cabecera = ?"), {cab}).numero()};
    }
    // Reads the stored balance directly from the fund's row, so a test can take it before and
    // after a movement and compare the difference instead of relying on a fixed opening figure.
    static zv::Decimal saldo_fondo(const QString& id) {
        return leer(QStringLiteral("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = ?"), {id}).numero();
    }
};

// ---------------------------------------------------------------- records

TEST_F(Servidor, UnaCabeceraSinVencimientoSeLeeEnBlancoYSusEnlacesNulosComoTextoVacio) {
    const Caja g;
    zv::Registro r = cabecera(QStringLiteral("R000000100"), QStringLiteral("I"), zv::Decimal(10));
    // Three text links and one date are set to null explicitly, which differs from leaving them
    // out of the record. The checks below show that the two kinds come back differently: the links
    // as empty text, the date as the blank date.
    for (const char* c : {"idpuesto", "rsocial", "autoriza", "fvencimiento"}) r.set(QLatin1String(c), Valor());
    ASSERT_GT(g.reccab_insertar(r), 0);
    const auto cur = g.reccab_obtener_x_id(QStringLiteral("R000000100"));
    ASSERT_TRUE(cur && cur->num_filas() == 1);
    // The blank date has two faces: it displays as nothing, yet its value is 1 January 1900. Code
    // that compares dates sees the second one, so both are checked.
    EXPECT_TRUE(cur->valor(0, "fvencimiento").mostrar().isEmpty());
    EXPECT_EQ(cur->valor(0, "fvencimiento").fecha(), QDate(1900, 1, 1));
    for (const char* c : {"idpuesto", "rsocial", "autoriza"}) {
        // The kind of the value is checked apart from its content, so a null that came back as a
        // null would fail here even if it displayed as nothing.
        EXPECT_TRUE(cur->valor(0, QLatin1String(c)).es_texto()) << c;
        EXPECT_EQ(cur->valor(0, QLatin1String(c)).texto(), QString()) << c;
    }
}

// Paid out as it is written: lines added to an egress order raise its amount, never its balance.
TEST_F(Servidor, UnaOrdenDeEgresoTieneSaldoCeroEnCabeceraYLineas) {
    const Caja g;
    // The order starts at zero on purpose: the whole final amount must then come from the two
    // lines added below.
    ASSERT_GT(g.reccab_insertar(cabecera(QStringLiteral("R000000101"), QStringLiteral("E"), zv::Decimal())), 0);
    ASSERT_GT(g.recdet_agregar_a_orden(linea(QStringLiteral("D000000101"), QStringLiteral("R000000101"),
                                             QStringLiteral("0050"), dec("35.40"), zv::Decimal())), 0);
    ASSERT_GT(g.recdet_agregar_a_orden(linea(QStringLiteral("D000000102"), QStringLiteral("R000000101"),
                                             QStringLiteral("0051"), dec("12.00"), zv::Decimal())), 0);
    // The amount has to be 0 + 35.40 + 12.00 = 47.40, while the balance stays at 0. Checking both
    // shows that adding a line does not simply copy the amount into the balance.
    const Totales t = totales(QStringLiteral("R000000101"));
    EXPECT_EQ(t.monto, dec("47.40"));
    EXPECT_EQ(t.saldo, zv::Decimal());
    EXPECT_EQ(t.lineas_saldo, zv::Decimal());
    // The same zero balances are checked again through the method that lists an order's lines,
    // since the sum alone would also be zero if two balances cancelled out.
    const auto lineas = g.datos_totales_recibo(QStringLiteral("R000000101"));
    ASSERT_TRUE(lineas && lineas->num_filas() == 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(lineas->valor(i, "saldo").numero(), zv::Decimal());
}

// Covers the two ways a movement can arrive without a date or a cash id: fields that were not set
// on the record, and fields set to null. Both must be stored as today's date and eight zeros.
TEST_F(Servidor, UnMovimientoSinFechaNiIdDeCajaGuardaHoyYOchoCeros) {
    const Caja g;
    // A fresh record object (empty date, empty text) and one with both null.
    for (const char* id : {"F000000100", "F000000101"}) {
        SCOPED_TRACE(id);
        entidades::aaaentidadesaaa m(QStringLiteral("cja_fondoopera_det"));
        m.set(QStringLiteral("id_registro"), QString::fromLatin1(id));
        m.set(QStringLiteral("id_fondocab"), QStringLiteral("001"));
        m.set(QStringLiteral("tipo_movim"), QStringLiteral("I"));
        m.set(QStringLiteral("monto"), dec("5.50"));
        m.set(QStringLiteral("id_concepto"), QStringLiteral("0001"));
        // The first pass leaves both fields as a new record has them; the second overwrites them
        // with nulls. The remaining fields are the same, so a difference in the result can come
        // only from this step.
        if (QLatin1String(id) == QLatin1String("F000000101")) {
            m.set(QStringLiteral("fecmov"), Valor());
            m.set(QStringLiteral("id_cabmov"), Valor());
        }
        ASSERT_GT(g.movfonop_insertar(m), 0);
        const auto cur = g.movfonop_obtener_x_id(QString::fromLatin1(id));
        ASSERT_TRUE(cur && cur->num_filas() == 1);
        // The expected day comes from the station's clock rather than a literal, so the test holds
        // on whatever day it runs.
        EXPECT_EQ(cur->valor(0, "fecmov").fecha(), zv::ahora_estacion().date());
        EXPECT_EQ(cur->valor(0, "id_cabmov").texto(), "00000000");
    }
}

// Writes a header and its instalments separately, then reads them back by the header's id. The
// instalment number starts at 0, so the last of three is number 2 while numletra in the header
// says 3.
TEST_F(Servidor, UnFraccionamientoDeTresCuotasSeLeeConSusCuotasNumeradasDesdeCero) {
    const Caja g;
    entidades::aaaentidadesaaa cab(QStringLiteral("cja_refinac_cab"));
    cab.set(QStringLiteral("id_refinac"), QStringLiteral("FR00000100"));
    cab.set(QStringLiteral("id_persona"), QStringLiteral("S0000001"));
    cab.set(QStringLiteral("fecha"), QDate(2026, 7, 27));
    cab.set(QStringLiteral("autoriza"), QStringLiteral("CS"));
    cab.set(QStringLiteral("monto_total"), dec("100.01"));
    cab.set(QStringLiteral("numletra"), 3);
    cab.set(QStringLiteral("estado"), 1);
    ASSERT_GT(g.refcab_insertar(cab), 0);
    // 100.01 does not divide evenly by three, so the first instalment takes the extra two cents:
    // 33.35 + 33.33 + 33.33 = 100.01. Three equal parts of 33.33 would fall short at 99.99.
    const char* montos[3] = {"33.35", "33.33", "33.33"};
    for (int i = 0; i < 3; ++i) {
        entidades::aaaentidadesaaa q(QStringLiteral("cja_refinac_cuotas"));
        q.set(QStringLiteral("id_registro"), QStringLiteral("FC0000010%1").arg(i));
        q.set(QStringLiteral("id_refinac"), QStringLiteral("FR00000100"));
        q.set(QStringLiteral("numcuota"), i);
        // With i from 0 to 2 the due dates are 27 July, 27 August and 27 September. Adding to the
        // month number works because it stays within the year; a longer plan would need real date
        // arithmetic.
        q.set(QStringLiteral("fecprograc"), QDate(2026, 7 + i, 27));
        q.set(QStringLiteral("monto"), dec(montos[i]));
        ASSERT_GT(g.refcuotas_insertar(q), 0);
    }
    const auto ref = g.refcab_obtener_x_id(QStringLiteral("FR00000100"));
    ASSERT_TRUE(ref && ref->num_filas() == 1);
    EXPECT_EQ(ref->valor(0, "numletra").entero(), 3);
    // The columns of this result are read by position below: 0 is the instalment number, 2 the
    // amount, and 3 must come back as empty text. Changing the order of the query's columns would
    // break these reads.
    const auto cuotas = g.cuotas_x_refinac(QStringLiteral("FR00000100"));
    ASSERT_TRUE(cuotas && cuotas->num_filas() == 3);
    zv::Decimal suma;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cuotas->valor(i, 0).entero(), i);
        EXPECT_EQ(cuotas->valor(i, 3).texto(), QString());
        suma = suma + cuotas->valor(i, 2).numero();
    }
    // Compares decimals with the total as stored, so one cent lost in any instalment makes the
    // test fail.
    EXPECT_EQ(suma, ref->valor(0, "monto_total").numero());
}

// ---------------------------------------------------------------- orders

TEST_F(Servidor, ActualizarMontosDejaLaCabeceraEnLaSumaDeSusLineas) {
    const Caja g;
    // The header starts at zero and the lines go in with the plain insert, which does not touch
    // it. That leaves a known gap between header and lines for the recalculation to close.
    ASSERT_GT(g.reccab_insertar(cabecera(QStringLiteral("R000000110"), QStringLiteral("I"), zv::Decimal())), 0);
    const char* montos[3] = {"12.50", "7.25", "30.00"};
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(g.recdet_insertar(linea(QStringLiteral("D00000011%1").arg(i), QStringLiteral("R000000110"),
                                          QStringLiteral("0001"), dec(montos[i]), dec(montos[i]))),
                  0);
    EXPECT_EQ(totales(QStringLiteral("R000000110")).monto, zv::Decimal());  // the plain writes leave the header
    // The recalculation must give 12.50 + 7.25 + 30.00 = 49.75 in both figures, since each line's
    // balance equals its amount.
    ASSERT_GT(g.actualizar_montos_orden(QStringLiteral("R000000110")), 0);
    const Totales t = totales(QStringLiteral("R000000110"));
    EXPECT_EQ(t.monto, dec("49.75"));
    EXPECT_EQ(t.saldo, dec("49.75"));
    // A line added to the existing order, then the totals again: the added line is in them.
    ASSERT_GT(g.recdet_insertar(linea(QStringLiteral("D000000113"), QStringLiteral("R000000110"), QStringLiteral("0002"),
                                      dec("0.25"), dec("0.25"))),
              0);
    // Running the totals a second time shows that they are replaced, not accumulated: 49.75 + 0.25
    // = 50.00, whereas adding the lines on top of the previous header would give 99.75.
    ASSERT_GT(g.actualizar_montos_orden(QStringLiteral("R000000110")), 0);
    EXPECT_EQ(totales(QStringLiteral("R000000110")).saldo, dec("50.00"));
}

// A discount is an ordinary line with a negative amount and balance, so the same addition that
// raises an order also lowers it: 50.00 - 5.00 = 45.00.
TEST_F(Servidor, UnaLineaDeDescuentoAgregadaBajaLaOrden) {
    const Caja g;
    ASSERT_GT(g.reccab_insertar(cabecera(QStringLiteral("R000000120"), QStringLiteral("I"), zv::Decimal())), 0);
    ASSERT_GT(g.recdet_agregar_a_orden(linea(QStringLiteral("D000000120"), QStringLiteral("R000000120"),
                                             QStringLiteral("0001"), dec("50.00"), dec("50.00"))), 0);
    zv::Registro dscto = linea(QStringLiteral("D000000121"), QStringLiteral("R000000120"), QStringLiteral("0041"),
                               dec("-5.00"), dec("-5.00"));
    // Ties the discount to the concept it reduces, here 0001, the concept of the line added just
    // before. The last check reads the column back, because the totals would be right even if the
    // link were lost.
    dscto.set(QStringLiteral("id_concep_dscto"), QStringLiteral("0001"));
    ASSERT_GT(g.recdet_agregar_a_orden(dscto), 0);
    const Totales t = totales(QStringLiteral("R000000120"));
    EXPECT_EQ(t.monto, dec("45.00"));
    EXPECT_EQ(t.saldo, dec("45.00"));
    EXPECT_EQ(leer(QStringLiteral("SELECT id_concep_dscto FROM cja_recibo_det WHERE id_registro = 'D000000121'")).texto(),
              "0001");
}

// A line whose insert fails (its id already exists) leaves the header as it was.
TEST_F(Servidor, UnaLineaRechazadaNoCambiaLaCabecera) {
    const Caja g;
    // The order and the line id used here already exist when the test starts, so the figures are
    // taken first and compared afterwards instead of being written as literals.
    const Totales antes = totales(QStringLiteral("R000000001"));
    // Clearing the messages first makes the count below belong to this call alone: a refused line
    // must return 0 and show one message box, neither none nor two.
    msg().limpiar();
    EXPECT_EQ(g.recdet_agregar_a_orden(linea(QStringLiteral("D000000001"), QStringLiteral("R000000001"),
                                             QStringLiteral("0001"), dec("9.00"), dec("9.00"))), 0);
    EXPECT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "23000");  // the key already exists
    // The line carried 9.00, so a header raised before the insert failed would show that amount
    // here. Both figures unchanged mean that a rejected line has no partial effect.
    const Totales despues = totales(QStringLiteral("R000000001"));
    EXPECT_EQ(despues.monto, antes.monto);
    EXPECT_EQ(despues.saldo, antes.saldo);
}

// Eight stations, each with its own connection, add a hundred lines to the same order at once. If
// two of them read the header before either wrote it, one line's amount would be missing from the
// total.
TEST_F(Servidor, OchoEstacionesQueAgreganLineasALaMismaOrdenDejanSuCabeceraEnLaSuma) {
    const Caja g;
    ASSERT_GT(g.reccab_insertar(cabecera(QStringLiteral("R000000130"), QStringLiteral("I"), zv::Decimal())), 0);
    constexpr int kEstaciones = 8, kLineas = 100;
    // The stations add to this counter at the same time, so it must be atomic; with a plain int,
    // lost increments would look like lost lines.
    std::atomic<int> hechos{0};
    en_estaciones(kEstaciones, [&](int n, conexion::MySql& cn) {
        for (int i = 0; i < kLineas; ++i) {
            const QString id = QStringLiteral("L%1%2").arg(n).arg(i, 8, 10, QLatin1Char('0'));
            // Calls the procedure on the station's own connection, with values in the order of its
            // parameters. Each successful call adds 1, so the sum counts the lines accepted.
            hechos += llamar(cn, QStringLiteral("cja_agregar_linea_orden"),
                             {id, QStringLiteral("R000000130"), QStringLiteral("0001"), dec("1.25"), dec("1.25"), QString(),
                              QStringLiteral("202607"), QStringLiteral("U0001"), QString(), QString(), QString(), QString(),
                              QString(), QString(), QString(), QString(), QDate(2026, 7, 27)});
        }
    });
    EXPECT_EQ(hechos.load(), kEstaciones * kLineas);
    const Totales t = totales(QStringLiteral("R000000130"));
    // The header is compared with its lines first and with a fixed figure afterwards: 8 x 100 x
    // 1.25 = 1000.00. The first comparison alone would pass if a line were missing from both
    // sides.
    EXPECT_EQ(t.monto, t.lineas_monto);
    EXPECT_EQ(t.saldo, t.lineas_saldo);
    EXPECT_EQ(t.monto, dec("1000.00"));
}

// ---------------------------------------------------------------- funds

TEST_F(Servidor, OchoEstacionesQueMuevenUnFondoNoPierdenNingunMovimiento) {
    // The opening balance is read before the stations start, so the final check depends on the
    // movements and not on what the fund holds in the test data.
    const zv::Decimal inicio = saldo_fondo(QStringLiteral("003"));
    constexpr int kEstaciones = 8, kVeces = 100;
    std::atomic<int> hechos{0};
    en_estaciones(kEstaciones, [&](int, conexion::MySql& cn) {
        for (int i = 0; i < kVeces; ++i) {
            // Each turn raises the fund by 1.00 and lowers it by 0.50, a net 0.50. Mixing signs
            // means that a lost movement shifts the final balance whichever way it went.
            hechos += llamar(cn, QStringLiteral("cja_mover_saldo_fondo"), {QStringLiteral("003"), dec("1.00")});
            hechos += llamar(cn, QStringLiteral("cja_mover_saldo_fondo"), {QStringLiteral("003"), dec("-0.50")});
        }
    });
    // Two movements per turn make 1600 successes, and 800 turns of 0.50 make 400.00. The count
    // shows that no call was refused; the balance shows that no accepted call was overwritten.
    EXPECT_EQ(hechos.load(), 2 * kEstaciones * kVeces);
    EXPECT_EQ(saldo_fondo(QStringLiteral("003")), inicio + dec("400.00"));
}

// Fund 002 is inactive and must refuse the movement with its balance intact; fund 001 then shows
// that the same call works on an active one.
TEST_F(Servidor, UnFondoInactivoNoSeMueve) {
    const Caja g;
    const zv::Decimal antes = saldo_fondo(QStringLiteral("002"));
    msg().limpiar();
    EXPECT_EQ(g.fondoop_mover_saldo(QStringLiteral("002"), dec("10.00")), 0);
    EXPECT_EQ(msg().cajas().size(), 1u);
    // 45000 is the SQLSTATE a procedure raises for its own rules, as opposed to the 23000 of a
    // duplicate key. The text is checked as well, because other rules raise the same state.
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("El fondo de operaciones no está activo"));
    EXPECT_EQ(saldo_fondo(QStringLiteral("002")), antes);
    // An active fund moves by exactly the amount, both ways.
    const zv::Decimal principal = saldo_fondo(QStringLiteral("001"));
    // Moves of 0.10 and -0.30 leave the fund 0.20 lower. Two different sizes are used, as equal
    // ones would cancel out and hide a movement that did nothing.
    ASSERT_GT(g.fondoop_mover_saldo(QStringLiteral("001"), dec("0.10")), 0);
    ASSERT_GT(g.fondoop_mover_saldo(QStringLiteral("001"), dec("-0.30")), 0);
    EXPECT_EQ(saldo_fondo(QStringLiteral("001")), principal - dec("0.20"));
}

// ---------------------------------------------------------------- concept values

class Valores : public Servidor {
protected:
    // Leaves concept 0070 with one value in force, 0.90 from 1 June 2024, before each test here.
    // The base set-up has to run first because the statements below need its connection.
    void SetUp() override {
        Servidor::SetUp();
        // The values go before the concepts they refer to. Concept 0071 is removed as well because
        // the last test inserts it, and a row left from an earlier run would make that insert
        // fail.
        sentencia(QStringLiteral("DELETE FROM cja_seteo_conceptos WHERE id_concepto = '0070'"));
        sentencia(QStringLiteral("DELETE FROM cja_conceptos WHERE id_concepto IN ('0070', '0071')"));
        // The tax mark starts at 1 so that a later edit carrying 0 can be seen to leave it alone.
        // A failed assertion here keeps the test body from running on incomplete data.
        ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado, "
                                           "afecto_impuesto) VALUES ('0070', 'LIMPIEZA', 'LIMP', 1, 1, 1)")),
                  1);
        // There is no column list, so the values follow the table's own column order. The end date
        // of 1 January 1900 is the blank date: a value in force has no end yet.
        ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO cja_seteo_conceptos VALUES ('0000000070', '0070', '2024-06-01', "
                                           "'1900-01-01', 0.90, 1)")),
                  1);
    }
    // Counts the rows of concept 0070 whose estado is 1. The rule the tests below protect is that
    // this stays at exactly one, whether a new value is accepted or refused.
    static int en_vigor() {
        return static_cast<int>(
            leer(QStringLiteral("SELECT COUNT(*) FROM cja_seteo_conceptos WHERE id_concepto = '0070' AND estado = 1")).entero());
    }
};

TEST_F(Valores, UnNuevoMontoCierraElVigenteElDiaAnterior) {
    const Caja g;
    ASSERT_GT(g.nuevo_set_concepto(QStringLiteral("0070"), QDate(2024, 9, 10), dec("1.10")), 0);
    // The history comes newest first: row 0 is the new value, with a blank end, and row 1 is the
    // one from set-up. Starting on 10 September closes the old one on 9 September, so the periods
    // neither overlap nor leave a gap.
    const auto h = g.historico_set_conceptos(QStringLiteral("0070"));
    ASSERT_TRUE(h && h->num_filas() == 2);
    EXPECT_EQ(h->valor(0, "monto").numero(), dec("1.10"));
    EXPECT_EQ(h->valor(0, "estado").entero(), 1);
    EXPECT_TRUE(h->valor(0, "fec_fin").mostrar().isEmpty());
    EXPECT_EQ(h->valor(0, "fec_inicio").fecha(), QDate(2024, 9, 10));
    EXPECT_EQ(h->valor(1, "id_registro").texto(), "0000000070");
    EXPECT_EQ(h->valor(1, "fec_fin").fecha(), QDate(2024, 9, 9));
    EXPECT_EQ(h->valor(1, "estado").entero(), 0);
    // Reads the value through the system's own lookup too, since that is a different path from the
    // history and must follow the change.
    EXPECT_EQ(procedimientos::sistema().obtener_valor_actual_concepto(QStringLiteral("0070")), dec("1.10"));

    // The same start again, or an earlier one: refused, nothing changes.
    for (const QDate d : {QDate(2024, 9, 10), QDate(2024, 8, 1)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        msg().limpiar();
        EXPECT_EQ(g.nuevo_set_concepto(QStringLiteral("0070"), d, dec("1.20")), 0);
        EXPECT_EQ(msg().cajas().size(), 1u);
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto,
                  QStringLiteral("La fecha de inicio debe ser posterior al inicio del monto vigente"));
        // The history is read again after each refusal: still two rows, still 1.10 on top, still
        // one in force. Closing the old value before checking the date would show up here.
        const auto otra = g.historico_set_conceptos(QStringLiteral("0070"));
        ASSERT_TRUE(otra && otra->num_filas() == 2);
        EXPECT_EQ(otra->valor(0, "monto").numero(), dec("1.10"));
        EXPECT_EQ(en_vigor(), 1);
    }
    EXPECT_EQ(procedimientos::sistema().obtener_valor_actual_concepto(QStringLiteral("0070")), dec("1.10"));
}

TEST_F(Valores, ElPrimerMontoDeUnConceptoNoCierraNada) {
    const Caja g;
    // Removes the value that set-up wrote, leaving a concept without a history. The lookup must
    // then answer zero.
    sentencia(QStringLiteral("DELETE FROM cja_seteo_conceptos WHERE id_concepto = '0070'"));
    EXPECT_EQ(procedimientos::sistema().obtener_valor_actual_concepto(QStringLiteral("0070")), zv::Decimal());
    // A start in 2020 is accepted although it is earlier than the removed value's, because there
    // is no value in force to compare it with. The history then holds this row alone.
    ASSERT_GT(g.nuevo_set_concepto(QStringLiteral("0070"), QDate(2020, 1, 1), dec("2.00")), 0);
    const auto h = g.historico_set_conceptos(QStringLiteral("0070"));
    ASSERT_TRUE(h && h->num_filas() == 1);
    EXPECT_EQ(h->valor(0, "estado").entero(), 1);
    EXPECT_EQ(procedimientos::sistema().obtener_valor_actual_concepto(QStringLiteral("0070")), dec("2.00"));
}

TEST_F(Valores, DosEstacionesQueAgreganUnMontoALaVezDejanUnoSoloVigente) {
    // Plain ints are enough here: each station writes its own element, and the test reads them
    // after en_estaciones returns.
    int hechos[2] = {0, 0};
    const QDate fechas[2] = {QDate(2024, 10, 1), QDate(2024, 11, 1)};
    // The outcome depends on who goes first. If October does, November follows it and both are
    // accepted; if November does, October is earlier than the start in force and is refused.
    en_estaciones(2, [&](int n, conexion::MySql& cn) {
        hechos[n] = llamar(cn, QStringLiteral("cja_nuevo_set_concepto"),
                           {QStringLiteral("0070"), fechas[n], dec(n == 0 ? "1.30" : "1.40")});
    });
    // Whichever went first, the other's start is after it (both succeed) or not (refused): one is in force.
    EXPECT_GE(hechos[0] + hechos[1], 1);
    EXPECT_EQ(en_vigor(), 1);
    // The row from set-up plus one for each accepted call: three rows when October goes first, two
    // when November does. The closed ones are one fewer, which equals the number of accepted
    // calls.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_seteo_conceptos WHERE id_concepto = '0070'")).entero(),
              1 + hechos[0] + hechos[1]);
    // Each closed set ends the day before its successor began.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_seteo_conceptos a JOIN cja_seteo_conceptos b ON "
                                  "b.id_concepto = a.id_concepto AND b.fec_inicio = DATE_ADD(a.fec_fin, INTERVAL 1 DAY) "
                                  "WHERE a.id_concepto = '0070' AND a.estado = 0")).entero(),
              hechos[0] + hechos[1]);
}

TEST_F(Valores, LaEdicionDelFormatoAnteriorConservaLasMarcasDeImpuesto) {
    const Caja g;
    auto c = g.registro_a_objeto(QStringLiteral("cja_conceptos"), QStringLiteral("0070"));
    ASSERT_TRUE(c && c->valido());
    // The apostrophe is deliberate: it would end a quoted SQL string early if the text were pasted
    // into the statement, so reading it back intact shows that it is passed as data.
    c->set(QStringLiteral("desc_larga"), QStringLiteral("LIMPIEZA D'ONOFRIO"));
    c->set(QStringLiteral("afecto_impuesto"), 0);  // the older layout does not carry the flags
    ASSERT_GT(g.concepto_modificar(*c), 0);
    const auto cur = g.concepto_obtener_x_id(QStringLiteral("0070"));
    ASSERT_TRUE(cur && cur->num_filas() == 1);
    // The mark is still 1 from set-up although the object said 0, so this edit does not write that
    // column. The new description proves that the edit itself took effect.
    EXPECT_EQ(cur->valor(0, "afecto_impuesto").entero(), 1);
    EXPECT_EQ(cur->valor(0, "desc_larga").texto(), "LIMPIEZA D'ONOFRIO");
    EXPECT_EQ(cur->valor(0, "db_movcja").texto(), "XXXXXXXXXXXX");
}

// The catalogue's live pair writes the eleven columns and leaves the ledger links and the
// member/tenant marks alone.
TEST_F(Valores, ElParVivoEscribeOnceColumnasYNoTocaLosEnlacesContables) {
    // Gives the links and marks values that set-up did not, so that a column left alone can be
    // told from one reset to its default.
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE cja_conceptos SET db_provic = '121201', id_ctactb = '704101', "
                                       "tipo_asiento = 'H', afcsocio = 1, afcinquilino = 1 WHERE id_concepto = '0070'")),
              1);
    auto& cn = *zv::ctx().oconexion;
    // Eleven values in parameter order, the id first. Set-up did not name afecto_recargo or
    // exonerado, so finding both at 1 below shows that the procedure writes them.
    EXPECT_EQ(llamar(cn, QStringLiteral("cjaconceptos_Modificar"),
                     {QStringLiteral("0070"), QStringLiteral("LIMPIEZA"), QStringLiteral("LIMP"), QStringLiteral("F"), 0, 1, 0,
                      1, 0, 1, 1}),
              1);
    const auto cur = datos::Caja().concepto_obtener_x_id(QStringLiteral("0070"));
    ASSERT_TRUE(cur && cur->num_filas() == 1);
    EXPECT_EQ(cur->valor(0, "afecto_recargo").entero(), 1);
    EXPECT_EQ(cur->valor(0, "exonerado").entero(), 1);
    EXPECT_EQ(cur->valor(0, "db_provic").texto(), "121201");
    EXPECT_EQ(cur->valor(0, "id_ctactb").texto(), "704101");
    EXPECT_EQ(cur->valor(0, "tipo_asiento").texto(), "H");
    EXPECT_EQ(cur->valor(0, "afcsocio").entero(), 1);
    EXPECT_EQ(cur->valor(0, "afcinquilino").entero(), 1);
    // The older pair neither.
    const Caja g;
    auto c = g.registro_a_objeto(QStringLiteral("cja_conceptos"), QStringLiteral("0070"));
    ASSERT_TRUE(c && c->valido());
    // Sets the mark to 0 in the object alone. The list below must still show 1 for concept 0070,
    // which proves that the modification ignores it.
    c->set(QStringLiteral("afcsocio"), 0);
    ASSERT_GT(g.concepto_modificar(*c), 0);
    // The list ends with the two marks; a concept written without them is charged to nobody.
    c->set(QStringLiteral("id_concepto"), QStringLiteral("0071"));
    ASSERT_GT(g.concepto_insertar(*c), 0);
    const auto todos = g.concepto_listado();
    ASSERT_TRUE(todos);
    // The two marks are located from the end of the list, so columns added earlier in it do not
    // disturb the check. The count is asserted first because n - 2 would be negative for a shorter
    // list.
    const int n = todos->num_columnas();
    ASSERT_GE(n, 2);
    EXPECT_EQ(todos->columna(n - 2).nombre.toLower(), "afcsocio");
    EXPECT_EQ(todos->columna(n - 1).nombre.toLower(), "afcinquilino");
    // Rows are found by id instead of by position, since the list holds other concepts as well. A
    // negative result means not found, and is ruled out before it is used as an index.
    const int viejo = todos->localizar(QStringLiteral("id_concepto"), Valor(QStringLiteral("0070")));
    const int nuevo = todos->localizar(QStringLiteral("id_concepto"), Valor(QStringLiteral("0071")));
    ASSERT_GE(viejo, 0);
    ASSERT_GE(nuevo, 0);
    EXPECT_EQ(todos->valor(viejo, "afcsocio").entero(), 1);
    EXPECT_EQ(todos->valor(nuevo, "afcsocio").entero(), 0);
    EXPECT_EQ(todos->valor(nuevo, "afcinquilino").entero(), 0);
}

}  // namespace
