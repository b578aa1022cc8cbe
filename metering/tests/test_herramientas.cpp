// The maintenance tools: the reading chain repair and the repricing run, against the test
// database; a second run of either changes nothing.
#include <gtest/gtest.h>

#include "metering/herramientas.h"
#include "metering_prueba.h"
#include "zentavo/sistema.h"

namespace {

using metering::corregir_cadena;
using metering::EslabonLectura;
using zv::Decimal;
using zv::Valor;

// The parse result is dereferenced unchecked, so pass only literals that are valid numbers.
Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// A link's previous reading is the current reading of the link before it, and its current reading
// is previous plus consumption. In the first case 5 + 10 gives 15 and 15 + 20 gives 35, while the
// stored 77 and 3 are replaced. A stored 0 is the exception: it restarts the chain, so 0 + 7 gives
// 7 and the next link goes on from 7, not 57.
TEST(CadenaLecturas, DesdeLaPrimeraAnteriorYDeNuevoEnCero) {
    struct Caso {
        const char* nombre;
        // Each link is the stored previous reading followed by the consumption, and the vector's
        // order is the order of the chain.
        std::vector<EslabonLectura> lecturas;
        std::vector<std::pair<int, int>> esperado;  // previous, current
    };
    // In the rounding case 10.5 becomes 11, where rounding halves to even would give 10. The
    // current reading is 13 whether 2.25 is added to 10.5 (12.75) or to 11 (13.25), so that row
    // does not settle which of the two is the base.
    const Caso casos[] = {
        {"one chain from the first previous reading", {{d("5"), d("10")}, {d("77"), d("20")}, {d("3"), d("0")}},
         {{5, 15}, {15, 35}, {35, 35}}},
        {"a stored 0 starts again at 0", {{d("40"), d("10")}, {d("0"), d("7")}, {d("9"), d("5")}}, {{40, 50}, {0, 7}, {7, 12}}},
        {"the first at 0", {{d("0"), d("3")}, {d("8"), d("4")}}, {{0, 3}, {3, 7}}},
        {"whole numbers, halves away from zero", {{d("10.5"), d("2.25")}, {d("1"), d("0.25")}}, {{11, 13}, {13, 13}}},
        {"a negative consumption goes down", {{d("50"), d("-5")}, {d("1"), d("10")}}, {{50, 45}, {45, 55}}},
        {"none", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = corregir_cadena(c.lecturas);
        // Fatal because the loop below indexes both vectors up to r.size(). For the empty chain
        // this is the whole check.
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].med_anterior, Decimal(c.esperado[i].first)) << i;
            EXPECT_EQ(r[i].medida, Decimal(c.esperado[i].second)) << i;
        }
    }
}

// Base of the repair tests and, through Recalculo, of the repricing tests. The helpers go straight
// to the tables, so a result is checked as stored and not as the tool reports it.
class Herramientas : public metering::prueba::BaseMedidas {
protected:
    // A negative result counts as failure and 0 passes, since statements such as CREATE TRIGGER
    // affect no rows. The ASSERT leaves only this helper: the calling test is marked as failed but
    // runs on.
    static void ejecutar(const QString& sql) {
        conexion::Ambito a;
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), sql), 0) << sql.toStdString();
    }
    // Gives one checksum per table, in the order asked, so that two lists can be compared to tell
    // whether anything in those tables changed. A table that gives no result adds an empty text,
    // which keeps the positions aligned.
    static QStringList huellas(const QStringList& tablas) {
        QStringList r;
        conexion::Ambito a;
        for (const QString& t : tablas) {
            // CHECKSUM TABLE answers with the table's name in column 0 and the checksum in column
            // 1.
            const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("CHECKSUM TABLE ") + t);
            r << (c && !c->vacio() ? c->valor(0, 1).texto() : QString());
        }
        return r;
    }
    // Returns the previous and the current reading as text, so the comparison also covers how the
    // number is written: "1235" would not equal "1235.0".
    static std::pair<QString, QString> lectura(const char* tabla, const char* id) {
        conexion::Ambito a;
        // A table name cannot be bound as a parameter, so it is put into the text and must come
        // from the tests' own literals; the identifier is bound.
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT med_anterior, medida FROM %1 WHERE id_registro = ?").arg(QString::fromLatin1(tabla)),
            {Valor(id)});
        // A missing record gives two empty texts, which match none of the expected readings, so
        // the test fails with a message instead of reading a row that isn't there.
        if (!c || c->vacio()) return {};
        return {c->valor(0, 0).texto(), c->valor(0, 1).texto()};
    }
};

TEST_F(Herramientas, ReparaLaCadenaDeCadaPuestoYUnaSegundaVezNoCambiaNada) {
    // A-03 has no reading in the fixture: a broken chain with a meter change in March.
    ejecutar(QStringLiteral(
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
        " monto_facturar, monto_tarif) VALUES ('L000000011', '00003', '202601', 5, 999, 10, 6.64, 0.664),"
        " ('L000000012', '00003', '202602', 77, 0, 20, 13.28, 0.664), ('L000000013', '00003', '202603', 0, 3, 7, 4.65, 0.664),"
        " ('L000000014', '00003', '202604', 50, 1, 5, 3.32, 0.664)"));
    metering::frm_correccion_consumos f;
    EXPECT_EQ(f.btnluz->text(), QStringLiteral("LUZ"));
    EXPECT_EQ(f.btnagua->text(), QStringLiteral("Agua"));
    // "E" picks the electricity readings and "A", further down, the water readings.
    EXPECT_TRUE(f.corregir(QStringLiteral("E")));
    EXPECT_TRUE(msg().textos().isEmpty()) << "the electricity repair ends without a message";
    struct Caso {
        const char* id;
        const char* anterior;
        const char* medida;
    };
    // For stall 00003 the chain is 5 + 10 = 15 and 15 + 20 = 35, then March's stored 0 restarts it
    // at 0 + 7 = 7 and April gives 7 + 5 = 12. The stored readings 999, 0, 3 and 1 play no part.
    // The last two records come from the fixture and belong to another chain.
    const Caso casos[] = {{"L000000011", "5", "15"}, {"L000000012", "15", "35"}, {"L000000013", "0", "7"},
                          {"L000000014", "7", "12"}, {"L000000001", "0", "100"}, {"L000000002", "100", "150"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(lectura("gen_consumo_electrico", c.id), (std::pair<QString, QString>{c.anterior, c.medida})) << c.id;
    }
    // Consumption, tariff and amount stay.
    EXPECT_EQ(leer(QStringLiteral("SELECT monto_facturar FROM gen_consumo_electrico WHERE id_registro = 'L000000012'")).numero(),
              d("13.28"));
    // Taken after the first repair, so the second run is compared with the repaired table and not
    // with the broken one.
    const QStringList antes = huellas({QStringLiteral("gen_consumo_electrico")});
    EXPECT_TRUE(f.corregir(QStringLiteral("E")));
    EXPECT_EQ(huellas({QStringLiteral("gen_consumo_electrico")}), antes);
}

TEST_F(Herramientas, ElAguaAvisaCadaPuestoYTermina) {
    metering::frm_correccion_consumos f;
    EXPECT_TRUE(f.corregir(QStringLiteral("A")));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("ya Esta")});
    // The cast is to a reference, so it throws if the context's notifier is not the recording one.
    // Stall 00003 gets no notice in the water run.
    EXPECT_EQ(dynamic_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos, (QStringList{"00001", "00002", "00004"}));
    // 00004's 1000 -> 1234.7 becomes whole.
    EXPECT_EQ(lectura("gen_consumo_agua", "W000000004"), (std::pair<QString, QString>{"1000", "1235"}));
}

// The first record would become 5 and 15 and is accepted by the trigger; the second is refused.
// The first must then go back to its stored 5 and 0, which shows that a stall's records are
// written together or not at all.
TEST_F(Herramientas, UnaEscrituraFallidaDejaElPuestoComoEstaba) {
    ejecutar(QStringLiteral(
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo)"
        " VALUES ('L000000021', '00003', '202601', 5, 0, 10), ('L000000022', '00003', '202602', 9, 0, 20)"));
    // The trigger refuses one identifier only, so the failure comes after another record of the
    // same stall could already have been updated.
    ejecutar(QStringLiteral("CREATE TRIGGER zp_rechazo BEFORE UPDATE ON gen_consumo_electrico FOR EACH ROW"
                            " BEGIN IF NEW.id_registro = 'L000000022' THEN"
                            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rechazada'; END IF; END"));
    metering::frm_correccion_consumos f;
    // The result is kept and checked later, so that the trigger is dropped before any expectation
    // and cannot refuse the updates of other tests.
    const bool ok = f.corregir(QStringLiteral("E"));
    ejecutar(QStringLiteral("DROP TRIGGER zp_rechazo"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg().textos().last(), QStringLiteral("error"));
    EXPECT_EQ(lectura("gen_consumo_electrico", "L000000021"), (std::pair<QString, QString>{"5", "0"})) << "not half repaired";
}

// Period 202505: R1 owes everything (electricity 9.00, water 120.00, a "0316" line of 5.00, a
// rent line of 20.00, and an electricity line of 9.00 of April); R2 is settled; R3 owes 4.00 of its electricity line and has paid its
// "0316" line.
class Recalculo : public Herramientas {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // looked for here before anything is inserted.
    void SetUp() override {
        Herramientas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // R500000001 starts at 154, which is 9 + 120 + 5 + 20 and leaves out its April line of 9.
        // The other two headers equal their lines, 9 + 5 = 14.
        ejecutar(QStringLiteral(
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, id_persona, id_periodo, monto, saldo)"
            " VALUES ('R500000001', 'I', 'R001', '00000501', 'S0000001', '202505', 154, 154),"
            " ('R500000002', 'I', 'R001', '00000502', 'S0000002', '202505', 14, 0),"
            " ('R500000003', 'I', 'R001', '00000503', 'S0000003', '202505', 14, 4)"));
        ejecutar(QStringLiteral(
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
            " ('D500000001', 'R500000001', '0009', 9, 9, '202505'), ('D500000002', 'R500000001', '0010', 120, 120, '202505'),"
            " ('D500000003', 'R500000001', '0316', 5, 5, '202505'), ('D500000004', 'R500000001', '0101', 20, 20, '202505'),"
            " ('D500000005', 'R500000002', '0009', 9, 0, '202505'), ('D500000006', 'R500000002', '0316', 5, 0, '202505'),"
            " ('D500000007', 'R500000003', '0009', 9, 4, '202505'), ('D500000008', 'R500000003', '0316', 5, 0, '202505'),"
            " ('D500000009', 'R500000001', '0009', 9, 9, '202504')"));
    }
    // Returns amount and balance. A pair of -1 stands for a line that does not exist, which lets a
    // table of expected values also state that a line was removed.
    static std::pair<Decimal, Decimal> montos(const char* tabla, const char* id) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT monto, saldo FROM %1 WHERE id_registro = ?").arg(QString::fromLatin1(tabla)), {Valor(id)});
        if (!c || c->vacio()) return {Decimal(-1), Decimal(-1)};
        return {c->valor(0, 0).numero(), c->valor(0, 1).numero()};
    }
};

TEST_F(Recalculo, RepreciaLoImpagoYLasCabecerasTomanLasSumas) {
    // Taken before the run and compared at the end: repricing changes receipts and must leave the
    // electricity readings alone.
    const QStringList intactas = huellas({QStringLiteral("gen_consumo_electrico")});
    EXPECT_TRUE(metering::correccion_costo_servicios());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("ya esta reprocesado")});
    const QStringList avisos = dynamic_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos;
    // Fatal because first() needs a list that is not empty.
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos.first(), QStringLiteral("Procesando Correcciones"));
    struct Caso {
        const char* tabla;
        const char* id;
        const char* monto;
        const char* saldo;
    };
    // The -1 pair of D500000003 means that the "0316" line is gone. The header is then the sum of
    // what is left, 10 + 130 + 20 + 9 = 169, for the amount and the balance alike.
    const Caso casos[] = {
        {"cja_recibo_det", "D500000001", "10", "10"},   {"cja_recibo_det", "D500000002", "130", "130"},
        {"cja_recibo_det", "D500000003", "-1", "-1"},   {"cja_recibo_det", "D500000004", "20", "20"},
        {"cja_recibo_cab", "R500000001", "169", "169"},  // with its April line
        // Settled, part-paid and other periods stay as they were.
        {"cja_recibo_det", "D500000005", "9", "0"},     {"cja_recibo_det", "D500000006", "5", "0"},
        {"cja_recibo_det", "D500000007", "9", "4"},     {"cja_recibo_det", "D500000008", "5", "0"},
        {"cja_recibo_det", "D500000009", "9", "9"},     {"cja_recibo_cab", "R500000002", "14", "0"},
        {"cja_recibo_cab", "R500000003", "14", "4"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(montos(c.tabla, c.id), (std::pair<Decimal, Decimal>{d(c.monto), d(c.saldo)})) << c.id;
    }
    // One change-log row per repriced line.
    conexion::Ambito a;
    // The order by line identifier is what lets the checks below expect D500000001 in row 0 and
    // D500000002 in row 1.
    const auto log = gestor_bd::consultar(
        a.cn(), QStringLiteral("SELECT id_detrecibo, colafecta, valor_original, nuevo_valor, id_usuario, justificacion, feccambio"
                               " FROM cja_bitacora_modificacion_detrecibo ORDER BY id_detrecibo"));
    ASSERT_TRUE(log);
    // Two rows for three changed lines: the removed "0316" line is not logged. Fatal, as the rows
    // are read by position next.
    ASSERT_EQ(log->num_filas(), 2);
    EXPECT_EQ(log->valor(0, 0).texto(), QStringLiteral("D500000001"));
    EXPECT_EQ(log->valor(1, 0).texto(), QStringLiteral("D500000002"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(log->valor(i, 1).texto(), QStringLiteral("M"));
        EXPECT_EQ(log->valor(i, 4).texto(), QStringLiteral("US002"));
        EXPECT_EQ(log->valor(i, 5).texto(), metering::correccion_costos::kJustificacion);
        // Only the date is compared, against the test clock and not the machine's.
        EXPECT_EQ(log->valor(i, 6).fecha(), zv::prueba::ahora_prueba().date());
    }
    // Columns 2 and 3 hold the water line's amount before and after, 120 and 130.
    EXPECT_EQ(log->valor(1, 2).numero(), Decimal(120));
    EXPECT_EQ(log->valor(1, 3).numero(), Decimal(130));
    EXPECT_EQ(huellas({QStringLiteral("gen_consumo_electrico")}), intactas);
}

TEST_F(Recalculo, UnaSegundaCorridaNoCambiaNada) {
    // Fatal, because after a failed first run the comparison would say nothing about a second one.
    ASSERT_TRUE(metering::correccion_costo_servicios());
    // The log is included since the repriced lines are still wholly unpaid on the second run: they
    // must not get new rows when their price is already right.
    const QStringList tablas = {QStringLiteral("cja_recibo_det"), QStringLiteral("cja_recibo_cab"),
                                QStringLiteral("cja_bitacora_modificacion_detrecibo")};
    const QStringList antes = huellas(tablas);
    EXPECT_TRUE(metering::correccion_costo_servicios());
    EXPECT_EQ(huellas(tablas), antes);
}

// A failure undoes the whole run. The log's identifiers are drawn before the run's transaction
// (CJA08 is not held while it runs): a failure inside it leaves them used.
TEST_F(Recalculo, UnFalloNoDejaNadaDeLaCorrida) {
    // Each case breaks the database with one statement, runs the repricing and mends it with
    // another, so deshacer has to restore exactly what preparar changed.
    struct Caso {
        const char* caso;
        const char* preparar;
        const char* deshacer;
        long long sacados;  // CJA08 numbers used up
    };
    // Renaming the CJA08 row makes the draw fail before a number is taken, hence 0. The trigger
    // lets the row for D500000001 in and refuses the one for D500000002; by then both identifiers
    // are drawn, hence 2.
    const Caso casos[] = {
        {"the log's identifiers can't be drawn", "UPDATE prg_tablas SET Id_Tabla = 'ZZ08' WHERE Id_Tabla = 'CJA08'",
         "UPDATE prg_tablas SET Id_Tabla = 'CJA08' WHERE Id_Tabla = 'ZZ08'", 0},
        {"the log refuses its second row",
         "CREATE TRIGGER zp_rechazo_bitacora BEFORE INSERT ON cja_bitacora_modificacion_detrecibo FOR EACH ROW"
         " IF NEW.id_detrecibo = 'D500000002' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF",
         "DROP TRIGGER zp_rechazo_bitacora", 2},
    };
    const QStringList tablas = {QStringLiteral("cja_recibo_det"), QStringLiteral("cja_recibo_cab"),
                                QStringLiteral("cja_bitacora_modificacion_detrecibo")};
    // Gives the CJA08 counter, or -1 when the row is not found. Since the first case renames that
    // row, call it only before preparar or after deshacer.
    const auto cja08 = [] {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CJA08'"));
        return c && !c->vacio() ? c->valor(0, 0).entero() : -1;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Messages of the previous case would otherwise still be in the list checked below.
        msg().limpiar();
        const QStringList antes = huellas(tablas);
        const long long contador = cja08();
        ejecutar(QString::fromUtf8(c.preparar));
        // Kept until deshacer has run, so the database is mended before the checks.
        const bool ok = metering::correccion_costo_servicios();
        ejecutar(QString::fromUtf8(c.deshacer));
        EXPECT_FALSE(ok);
        // In the trigger case this also shows that the first log row and the new prices, written
        // before the failure, were rolled back.
        EXPECT_EQ(huellas(tablas), antes);
        EXPECT_FALSE(msg().textos().contains(QStringLiteral("ya esta reprocesado")));
        EXPECT_EQ(cja08(), contador + c.sacados);
    }
}

}  // namespace
