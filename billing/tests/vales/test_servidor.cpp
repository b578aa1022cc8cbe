// The two server steps of the older vouchers and expenses: a voucher or an expense written whole
// or not at all (refusals in their order, a failure forced on the last line), the order lines it
// pays lowered by what each line pays, and several workstations at once on one fund and one line.
#include <gtest/gtest.h>

#include <QDate>
#include <atomic>

#include "billing/caja.h"
#include "prueba_servicios.h"
#include "vales_prueba.h"

namespace {

using billing::prueba::dec;
using datos::Caja;
using zv::Decimal;

// Calls the server steps with no screen in between, some through Caja and others as a literal CALL
// on several connections at once. The helpers build a voucher that would be accepted, and a test
// then alters it or sends it as it is. What counts afterwards is the state of four things that
// must move together or not at all: the voucher, the series counter, the order balances and the
// fund.
class Servidor : public billing::prueba::BaseVales {
protected:
    // A voucher of the untaxed receipt type RI into F01, received = total.
    static Caja::Comprobante libre(std::vector<Caja::LineaComprobante> lineas) {
        Caja::Comprobante c;
        c.id_doctrib = QStringLiteral("RI");
        c.id_serie = QStringLiteral("SRI");
        c.fecha = QDate(2026, 7, 27);
        c.razonsocial = QStringLiteral("CLIENTE VARIOS");
        // The total, subtotal and received amount come from the lines at this moment. A case that
        // changes a line's amount later has to change the totals as well, or it would trip the
        // check on the sum instead of its own.
        for (const auto& l : lineas) c.total += l.monto;
        c.subtotal = c.total;
        c.estado_sunat = QStringLiteral("KO");
        c.id_fondo = QStringLiteral("F01");
        c.recibido = c.total;
        c.id_usuario = QStringLiteral("U0001");
        c.fec_generacion = QDate(2026, 7, 27);
        // Moved last, because the loop above still needs the lines to add up the total.
        c.lineas = std::move(lineas);
        return c;
    }
    // An empty orden_linea makes a free line that pays no order. Subtotal and amount are equal and
    // the tax is zero, as suits the untaxed type RI.
    static Caja::LineaComprobante linea(const char* orden_linea, const char* monto, const char* concepto = "0009") {
        return {QString::fromLatin1(orden_linea), QString::fromLatin1(concepto), QStringLiteral("LINEA"), dec(monto), Decimal(0),
                dec(monto)};
    }
    // Puts the header and the line balances of one order in a single text, so one comparison
    // covers both. Sorted by id, the lines come before the header:
    // L000000011=40.00,L000000012=20.00,O000000001=60.00 at the start.
    static QString saldos() {
        return texto("SELECT GROUP_CONCAT(CONCAT(id_registro, '=', CAST(saldo AS DECIMAL(12,2))) ORDER BY id_registro)"
                     " FROM (SELECT id_registro, saldo FROM cja_recibo_cab WHERE id_registro = 'O000000001' UNION ALL"
                     " SELECT id_registro, saldo FROM cja_recibo_det WHERE id_cabecera = 'O000000001') x");
    }
};

// Each case spoils one rule of an otherwise valid voucher and expects the server's own message for
// it. After a refusal, the tables, the series counter, the fund and the order balances must be as
// before.
TEST_F(Servidor, UnComprobanteRechazadoNoEscribeNadaNiMueveLaSerie) {
    struct Caso {
        const char* caso;
        std::function<void(Caja::Comprobante&)> cambio;
        const char* mensaje;
    };
    // The amounts are adjusted so that only the intended rule fails. Paying the line twice raises
    // the total by 40 to keep the sum right. The negative total uses a free line, away from the
    // balance check. The wrong sign adds a free line of 10, since -5 + 10 = 5 keeps the total
    // positive and lets the voucher reach the check on the line's balance.
    const Caso casos[] = {
        {"sin líneas", [](Caja::Comprobante& c) { c.lineas.clear(); }, "Debe de Seleccionar la menos un item"},
        {"línea sin concepto", [](Caja::Comprobante& c) { c.lineas[0].id_concepto.clear(); },
         "Una línea del comprobante no tiene concepto o monto"},
        {"una línea de orden dos veces", [](Caja::Comprobante& c) { c.lineas.push_back(c.lineas[0]); c.total += dec("40"); c.recibido = c.total; },
         "El comprobante paga dos veces una misma línea de orden"},
        {"fracción de céntimo", [](Caja::Comprobante& c) { c.lineas[0].monto = dec("40.005"); c.total = dec("40.005"); c.recibido = c.total; },
         "Los montos del pago deben estar en céntimos enteros (dos decimales)"},
        {"total que no es la suma", [](Caja::Comprobante& c) { c.total = dec("39"); c.recibido = c.total; },
         "El total del comprobante no es la suma de sus líneas"},
        {"total negativo", [](Caja::Comprobante& c) { c.lineas[0] = linea("", "-5"); c.total = dec("-5"); c.recibido = c.total; },
         "El total del comprobante debe ser mayor a cero"},
        {"recibido bajo el total", [](Caja::Comprobante& c) { c.recibido = dec("39.99"); },
         "El monto recibido no puede ser menor al monto a cobrar"},
        {"vuelto mal calculado", [](Caja::Comprobante& c) { c.recibido = dec("50"); c.vuelto = dec("9"); },
         "El vuelto no es el monto recibido menos el monto a cobrar"},
        {"serie de otro tipo", [](Caja::Comprobante& c) { c.id_serie = QStringLiteral("S03"); }, "La serie no es del tipo de documento"},
        {"fondo desconocido", [](Caja::Comprobante& c) { c.id_fondo = QStringLiteral("F99"); }, "Seleccione Fondo de Operaciones"},
        {"fondo sin caja aperturada del usuario", [](Caja::Comprobante& c) { c.id_fondo = QStringLiteral("F02"); },
         "El fondo de operaciones no tiene una caja aperturada por el usuario"},
        {"línea de orden que no existe", [](Caja::Comprobante& c) { c.lineas[0].id_linea = QStringLiteral("L000000099"); },
         "Una línea del comprobante paga una línea de orden que no existe"},
        {"más que el saldo de la línea", [](Caja::Comprobante& c) { c.lineas[0].monto = dec("40.01"); c.total = c.recibido = dec("40.01"); },
         "Una línea de orden ya no tiene el saldo que se paga: fue pagada o modificada después de cargarla"},
        {"el signo contrario al saldo", [](Caja::Comprobante& c) { c.lineas = {linea("L000000011", "-5"), linea("", "10")}; c.total = c.recibido = dec("5"); },
         "Una línea de orden ya no tiene el saldo que se paga: fue pagada o modificada después de cargarla"},
    };
    // Taken once for the whole loop: the cases are refused, so the same balances must hold after
    // each of them.
    const QString antes = saldos();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        Caja::Comprobante c = libre({linea("L000000011", "40")});
        k.cambio(c);
        EXPECT_FALSE(Caja().emitir_comprobante_anterior(c).has_value());
        // 45000 is the SQLSTATE for errors a procedure raises itself. It tells a deliberate
        // refusal apart from a failing statement such as a broken constraint or a deadlock.
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(escritos(), 0);
        // The number must not be used up by a refused voucher, or the series would show a gap.
        EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = 'SRI'"), QStringLiteral("0"));
        EXPECT_EQ(fondo("F01"), QStringLiteral("1000.00"));
        EXPECT_EQ(saldos(), antes);
        msg().limpiar();
    }
}

// Pays part of one order line, the whole of another and a free line in one voucher. The order
// falls by 25 + 20 = 45, from 60 to 15, while the fund rises by the full 52.50, because the free
// line of 7.50 brings in money without touching the order.
TEST_F(Servidor, LasLineasPagadasBajanLoQuePaganYNombranSuLinea) {
    Caja::Comprobante c = libre({linea("L000000011", "25"), linea("L000000012", "20", "0005"), linea("", "7.50")});
    c.total = c.recibido = dec("52.50");
    c.subtotal = c.total;
    const auto r = Caja().emitir_comprobante_anterior(c);
    ASSERT_TRUE(r && r->num_filas() == 1);
    const QString id = r->valor(0, "id_documento").texto();
    EXPECT_EQ(r->valor(0, "serie").texto() + u'-' + r->valor(0, "numero").texto(), QStringLiteral("R001-00000001"));
    EXPECT_EQ(saldos(), QStringLiteral("L000000011=15.00,L000000012=0.00,O000000001=15.00"));
    // The LEFT JOIN keeps the free line, which has no order line to match. For it the comparison
    // gives NULL, shown as a dash, and its order fields and second period are empty. The lines
    // that pay an order carry that line's period in second place.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', d.id_concepto, CAST(d.monto AS DECIMAL(12,2)), d.id_medluz, d.id_perafecta,"
                    " d.id_pergenera, d.id_ordcobro_cab, d.id_ordcobro_det, d.id_fondo_cab, d.feccobro,"
                    " IFNULL(l.id_regmovcaja = d.id_registro, '-')) ORDER BY d.id_registro SEPARATOR ' ; ')"
                    " FROM ctb_doctrib_emite_det d LEFT JOIN cja_recibo_det l ON l.id_registro = d.id_ordcobro_det"
                    " WHERE d.id_documento = ?", {id}),
              QStringLiteral("0009|25.00||202607|202605|O000000001|L000000011|F01|2026-07-27|1 ; "
                             "0005|20.00|M000000001|202607|202606|O000000001|L000000012|F01|2026-07-27|1 ; "
                             "0009|7.50||202607||||F01|2026-07-27|-"));
    // A line paid only in part takes the fund as well, just like the one paid in full.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(id_fondo_cab ORDER BY id_registro) FROM cja_recibo_det WHERE id_cabecera = 'O000000001'"),
              QStringLiteral("F01,F01"));
    EXPECT_EQ(fondo("F01"), QStringLiteral("1052.50"));
    // The other way round for the cash-dialog screen: the order line's period first.
    Caja::Comprobante p = libre({linea("L000000041", "12")});
    p.periodo_de_linea = true;
    ASSERT_TRUE(Caja().emitir_comprobante_anterior(p));
    EXPECT_EQ(texto("SELECT CONCAT(id_perafecta, '|', id_pergenera) FROM ctb_doctrib_emite_det WHERE id_ordcobro_det = 'L000000041'"),
              QStringLiteral("202607|202607"));
}

// The failure comes on the second line, when the first one has already gone through. Whatever was
// written up to then has to be rolled back, including the order balance, the fund and the number
// taken from the series.
TEST_F(Servidor, UnFalloEnLaUltimaLineaNoDejaComprobanteYLaOrdenYElFondoQuedanComoEstaban) {
    const QString antes = saldos();
    // Makes the write of a voucher line with concept 0005 fail. The first line has the default
    // concept 0009 and passes. The object must stay alive until the call below has run.
    FalloForzado f("ctb_doctrib_emite_det", "0005");
    EXPECT_FALSE(Caja().emitir_comprobante_anterior(libre({linea("L000000011", "40"), linea("L000000012", "20", "0005")})));
    // The forced failure has its own text, so this confirms that the call stopped there and not at
    // one of the ordinary checks.
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("falla de prueba"));
    EXPECT_EQ(escritos(), 0);
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(fondo("F01"), QStringLiteral("1000.00"));
    EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = 'SRI'"), QStringLiteral("0"));
}

// Does for expenses what the tests above do for vouchers: first the refusals by rule, then a
// failure forced on the last line.
TEST_F(Servidor, UnEgresoRechazadoNoEscribeNada) {
    // Builds a fresh, complete expense of 30 with one line, so a change made by one case cannot
    // reach the next.
    const auto egreso = [] {
        Caja::Egreso e;
        e.id_serie = QStringLiteral("E01");
        e.fecha = QDate(2026, 7, 27);
        e.rsocial = QStringLiteral("PROVEEDOR");
        e.autoriza = QStringLiteral("GR");
        e.id_fondo = QStringLiteral("F01");
        e.serie_sustento = QStringLiteral("XXXX");
        e.numero_sustento = QStringLiteral("XXXXXXXX");
        e.total = e.subtotal = dec("30");
        e.id_usuario = QStringLiteral("U0001");
        e.fec_generacion = e.fecha;
        e.lineas = {{QStringLiteral("0050"), dec("30")}};
        return e;
    };
    struct Caso {
        const char* caso;
        std::function<void(Caja::Egreso&)> cambio;
        const char* mensaje;
    };
    // I01 exists but is an income series, so it is refused as if no series had been chosen. In the
    // case with a fraction, line and total both become 30.001, which keeps the sum right and
    // leaves the fraction as the fault. In the one with 31, the line stays at 30.
    const Caso casos[] = {
        {"serie de ingresos", [](Caja::Egreso& e) { e.id_serie = QStringLiteral("I01"); }, "Seleccione Serie del Recibo a Emitir"},
        {"sin autorización", [](Caja::Egreso& e) { e.autoriza.clear(); }, "Seleccione Autorización del egreso"},
        {"sin líneas", [](Caja::Egreso& e) { e.lineas.clear(); }, "Agregue al menos un concepto de egreso"},
        {"fracción de céntimo", [](Caja::Egreso& e) { e.lineas[0].monto = e.total = dec("30.001"); },
         "Los montos del egreso deben estar en céntimos enteros (dos decimales)"},
        {"total que no es la suma", [](Caja::Egreso& e) { e.total = dec("31"); }, "El total del egreso no es la suma de sus líneas"},
        {"fondo desconocido", [](Caja::Egreso& e) { e.id_fondo = QStringLiteral("F99"); }, "El fondo de operaciones no existe"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        Caja::Egreso e = egreso();
        k.cambio(e);
        EXPECT_FALSE(Caja().registrar_egreso(e).has_value());
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(escritos(), 0);
        // The expense series starts at 5 and must stay there, so the next accepted expense still
        // takes number 6.
        EXPECT_EQ(texto("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'E01'"), QStringLiteral("5"));
        EXPECT_EQ(fondo("F01"), QStringLiteral("1000.00"));
        msg().limpiar();
    }
    // Concept 0051 is that of the line added below, so the order and its first line of 30 are on
    // their way when the failure comes. Nothing of them may remain, and the fund must not lose the
    // 35.
    FalloForzado f("cja_recibo_det", "0051");
    Caja::Egreso e = egreso();
    e.lineas.push_back({QStringLiteral("0051"), dec("5")});
    e.total = e.subtotal = dec("35");
    EXPECT_FALSE(Caja().registrar_egreso(e).has_value());
    EXPECT_EQ(escritos(), 0);
    EXPECT_EQ(fondo("F01"), QStringLiteral("1000.00"));
}

// One literal CALL on a workstation's own connection; true when it answered its row.
bool llamar(conexion::MySql& cn, const QString& procedimiento, const std::vector<zv::Valor>& valores) {
    // Stays in scope until the answer has been read, so the whole call runs on the connection of
    // this station.
    conexion::Ambito a(cn);
    // Writes one question mark per value, so three values give CALL name(?,?,?). The values are
    // bound and not pasted into the text; only the procedure's name is.
    QStringList marcas;
    for (size_t i = 0; i < valores.size(); ++i) marcas << QStringLiteral("?");
    const auto r = gestor_bd::consultar(cn, QStringLiteral("CALL %1(%2)").arg(procedimiento, marcas.join(u',')), valores);
    return r && !r->vacio();
}

// Lists the arguments in the order the procedure takes them, so their positions must not be
// changed. The amount appears three times, as subtotal, total and received, with tax and change at
// zero. The lines travel last as JSON text, and their sum has to equal the amount.
std::vector<zv::Valor> valores_comprobante(const QString& lineas, const char* monto) {
    const zv::Valor m(dec(monto));
    return {QStringLiteral("RI"), QStringLiteral("SRI"), QDate(2026, 7, 27), QString(), QString(), QString(),
            QStringLiteral("CLIENTE"), m, zv::Valor(Decimal(0)), m, QStringLiteral("KO"), zv::Valor(0), QStringLiteral("F01"), m,
            zv::Valor(Decimal(0)), QStringLiteral("U0001"), QDate(2026, 7, 27), lineas};
}

// Eight connections add to and take from one fund at the same time. If two of them read the same
// balance or the same counter before writing, an amount would be lost or a number repeated, and
// the exact figures below would not come out.
TEST_F(Servidor, OchoEstacionesIngresanYEgresanDeUnFondoSinPerderUnCentimo) {
    // Hides the fixture's helper libre() inside this test. The line names no order, so the
    // stations compete for the fund and the counters and not for an order balance.
    const QString libre = QStringLiteral(R"([{"linea":"","concepto":"0009","descripcion":"APORTE","subtotal":"1.25","impuesto":"0","monto":"1.25"}])");
    const QString gasto = QStringLiteral(R"([{"concepto":"0050","monto":"0.75"}])");
    const std::vector<zv::Valor> egreso = {
        QStringLiteral("E01"), QDate(2026, 7, 27), QString(), QString(), QString(), QStringLiteral("PROVEEDOR"), QString(),
        QStringLiteral("CS"), QStringLiteral("F01"), QString(), QStringLiteral("XXXX"), QStringLiteral("XXXXXXXX"),
        zv::Valor(dec("0.75")), zv::Valor(Decimal(0)), zv::Valor(dec("0.75")), QStringLiteral("U0001"), QDate(2026, 7, 27), gasto};
    // Several threads add to these counters, so they have to be atomic. The bool answered by
    // llamar adds 0 or 1.
    std::atomic<int> vales{0}, gastos{0};
    zv::prueba::en_estaciones(8, [&](int estacion, conexion::MySql& cn) {
        // 500 of each among the eight: 63 on the first four, 62 on the others.
        const int n = estacion < 4 ? 63 : 62;
        for (int i = 0; i < n; ++i) {
            // Voucher and expense alternate in each pass, so both kinds of movement meet on the
            // fund during the run and not one kind after the other.
            vales += llamar(cn, QStringLiteral("cja_emitir_comprobante_anterior"), valores_comprobante(libre, "1.25"));
            gastos += llamar(cn, QStringLiteral("cja_registrar_egreso"), egreso);
        }
    });
    // Every call has to succeed: a station that gives up on a lock would leave the count below
    // 500.
    EXPECT_EQ(vales.load(), 500);
    EXPECT_EQ(gastos.load(), 500);
    EXPECT_EQ(fondo("F01"), QStringLiteral("1250.00"));  // 1,000 + 500 x 1.25 - 500 x 0.75
    // 500 rows, 500 different numbers and a highest number of 500 leave no room for a repeat or a
    // gap in a series that began at zero.
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT numero), '|', MAX(numero)) FROM ctb_doctrib_emite_cab"),
              QStringLiteral("500|500|00000500"));
    // This series began at 5, so 500 expenses end at 505.
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT numrecibo), '|', MAX(numrecibo)) FROM ctb_doctrib_recibe_cab"),
              QStringLiteral("500|500|00000505"));
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT correlativo)) FROM cja_recibo_cab WHERE tipo_recibo = 'E'"),
              QStringLiteral("500|500"));
}

// Both stations try to pay the full 12 of one order line. The balance has to be checked and
// lowered as one step: whoever comes second finds nothing left and is refused, so the fund gains
// 12 and not 24.
TEST_F(Servidor, DosCajerosPaganLaMismaLineaUnoEmiteYElOtroNoMueveElFondo) {
    const QString lineas = QStringLiteral(
        R"([{"linea":"L000000041","concepto":"0009","descripcion":"APORTE","subtotal":"12","impuesto":"0","monto":"12"}])");
    std::atomic<int> emitidos{0};
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
        emitidos += llamar(cn, QStringLiteral("cja_emitir_comprobante_anterior"), valores_comprobante(lineas, "12"));
    });
    // Which station wins is left open; what matters is that exactly one does.
    EXPECT_EQ(emitidos.load(), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ctb_doctrib_emite_cab"), 1);
    EXPECT_EQ(fondo("F01"), QStringLiteral("1012.00"));
    EXPECT_EQ(texto("SELECT CONCAT(CAST(d.saldo AS DECIMAL(12,2)), '|', CAST(c.saldo AS DECIMAL(12,2))) FROM cja_recibo_det d"
                    " JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera WHERE d.id_registro = 'L000000041'"),
              QStringLiteral("0.00|0.00"));
}

// Cancelling gives back what each voucher or expense moved, in the same step: an income lowers
// its lines' funds and the order lines get back what they paid, an expense raises its fund; a
// second cancellation, and two workstations at once, move nothing more. The voucher and the
// expense carry the same id (each kind has its counter): one's cancellation is not the other's.
TEST_F(Servidor, AnularDevuelveLoQueMovioEnElFondoUnaSolaVez) {
    // The first line pays its 30 in full, the second 12 of 20. Cancelling therefore has to restore
    // a line that was settled and one that was still partly open.
    const QString lineas = QStringLiteral(
        R"([{"linea":"L000000031","concepto":"0005","descripcion":"LUZ","subtotal":"30","impuesto":"0","monto":"30"},)"
        R"({"linea":"L000000032","concepto":"0005","descripcion":"LUZ","subtotal":"12","impuesto":"0","monto":"12"}])");
    const std::vector<zv::Valor> egreso = {
        QStringLiteral("E01"), QDate(2026, 7, 27), QString(), QString(), QString(), QStringLiteral("PROVEEDOR"), QString(),
        QStringLiteral("CS"), QStringLiteral("F01"), QString(), QStringLiteral("XXXX"), QStringLiteral("XXXXXXXX"),
        zv::Valor(dec("7.50")), zv::Valor(Decimal(0)), zv::Valor(dec("7.50")), QStringLiteral("U0001"), QDate(2026, 7, 27),
        QStringLiteral(R"([{"concepto":"0050","monto":"5"},{"concepto":"0051","monto":"2.50"}])")};
    // The first round cancels from one station, and the second has two stations cancelling the
    // same pair at once. The expected results are the same in both.
    for (int estaciones : {1, 2}) {
        SCOPED_TRACE(estaciones);
        reponer_estado();
        std::atomic<int> hechos{0};
        // One station writes both documents, one after the other, so only the cancelling is put
        // under competition.
        zv::prueba::en_estaciones(1, [&](int, conexion::MySql& cn) {
            hechos += llamar(cn, QStringLiteral("cja_emitir_comprobante_anterior"), valores_comprobante(lineas, "42"));
            hechos += llamar(cn, QStringLiteral("cja_registrar_egreso"), egreso);
        });
        ASSERT_EQ(hechos.load(), 2);
        // 1000 + 42 - 7.50 = 1034.50.
        ASSERT_EQ(fondo("F01"), QStringLiteral("1034.50"));
        const QString ingreso = texto("SELECT id_documento FROM ctb_doctrib_emite_cab");
        const QString gasto = texto("SELECT id_documento FROM ctb_doctrib_recibe_cab");
        // The rest of the test depends on this equality: with different ids, a cancellation that
        // mixed up the two kinds would go unnoticed.
        ASSERT_EQ(ingreso, gasto);
        std::atomic<int> ingresos{0}, gastos{0};
        zv::prueba::en_estaciones(estaciones, [&](int, conexion::MySql& cn) {
            ingresos += zv::prueba::llamar(cn, QStringLiteral("cja_anular_ingreso"), {ingreso});
            gastos += zv::prueba::llamar(cn, QStringLiteral("cja_anular_egreso"), {gasto});
        });
        // With two stations, one cancellation counts and the other must not, or the same money
        // would be given back twice.
        EXPECT_EQ(ingresos.load(), 1);
        EXPECT_EQ(gastos.load(), 1);
        EXPECT_EQ(fondo("F01"), QStringLiteral("1000.00"));
        // The balances are back at 30, 20 and 15, the last of which was never paid. Together they
        // give the 65 of the order header checked next.
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(CAST(saldo AS DECIMAL(12,2)) ORDER BY id_registro) FROM cja_recibo_det"
                        " WHERE id_cabecera = 'O000000003'"),
                  QStringLiteral("30.00,20.00,15.00"));
        // The amount leaves the query as a number and not as text, so it reads 65 here. The
        // queries that expect two decimals wrap it in a CONCAT.
        EXPECT_EQ(texto("SELECT CAST(saldo AS DECIMAL(12,2)) FROM cja_recibo_cab WHERE id_registro = 'O000000003'"),
                  QStringLiteral("65"));
        // Again, on this workstation: refused, nothing moves.
        const Caja caja;
        // A cancellation that moved nothing answers 0; one that worked answers 1, as the next test
        // shows.
        EXPECT_EQ(caja.anular_documento_ingreso(ingreso), 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("El documento ya está anulado"));
        EXPECT_EQ(caja.anular_documento_egreso(gasto), 0);
        EXPECT_EQ(fondo("F01"), QStringLiteral("1000.00"));
        msg().limpiar();
    }
}

// A member's refund (its egress voucher, expense order and line written by the refund's own step)
// and an older income voucher that took the same id, as they do where both counters stand alike:
// each print lists its own voucher's lines only, and cancelling the income voucher gives back what
// its own lines moved, leaving the refund's order, line and fund movement as they were; the
// refund's cancellation then gives its fund back what its own line paid out.
TEST_F(Servidor, UnIngresoYUnaDevolucionDelMismoIdLeenCadaUnoSusLineas) {
    // Prepares what the refund's procedure needs: an issued type RE with its series, a settlement
    // of 500 for the member and the concept in parameter CJA25. That 0050 reappears in the
    // refund's printed line.
    for (const char* s : {
             "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, recepcion, afecto_igv, estado, cod_sunat)"
             " VALUES ('RE', 'RECIBO DE EGRESO', 1, 0, 0, 1, 'XX')",
             "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('SRE', 'RE', 'E901', 0, 1)",
             "INSERT INTO gen_liquida_socio (id_socio, monto_acumulado, id_liquidacion, fec_liquidacion, monto_liquida,"
             " saldo_liquida) VALUES ('S0000041', 0, '0000000001', '2026-07-01', 500, 500)",
             "UPDATE prg_parametros SET valor_parametro = '0050' WHERE id_parametro = 'CJA25'",
         })
        ASSERT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
    // Runs a query on a connection held for the length of the lambda and gives an empty result
    // when there is none, so callers test the result before using it.
    const auto consulta = [](const QString& sql, const std::vector<zv::Valor>& valores) {
        conexion::Ambito a;
        return a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
    };
    const auto devolucion = consulta(QStringLiteral("CALL gen_pago_devolucion(?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {QStringLiteral("S0000041"), QDate(2026, 7, 27), QStringLiteral("E01"),
                                      QStringLiteral("F01"), QStringLiteral("SRE"), zv::Valor(dec("150")),
                                      QStringLiteral("U0001"), QDate(2026, 7, 27)});
    ASSERT_TRUE(devolucion && devolucion->num_filas() == 1) << msg().textos().join(u'\n').toStdString();
    const QString egreso = devolucion->valor(0, "id_documento").texto();
    const QString orden = devolucion->valor(0, "id_orden").texto();
    // The refund has already paid out its 150: 1000 - 150 = 850.
    ASSERT_EQ(fondo("F01"), QStringLiteral("850.00"));
    // The income counter one short of the egress one, so the next income voucher takes the refund's id.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE prg_tablas SET Valor_Indice = ? WHERE Id_Tabla = 'CJA11'"),
                        {zv::Valor(leer(QStringLiteral("SELECT Valor_Indice - 1 FROM prg_tablas WHERE Id_Tabla = 'CJA13'")).entero())}),
              0);
    Caja::Comprobante c = libre({linea("L000000031", "30", "0005"), linea("", "12.50")});
    c.subtotal = c.total = c.recibido = dec("42.50");
    const auto r = Caja().emitir_comprobante_anterior(c);
    ASSERT_TRUE(r && r->num_filas() == 1);
    const QString ingreso = r->valor(0, "id_documento").texto();
    // Stops the test if the ids differ, since the checks below say nothing unless the two
    // documents share one.
    ASSERT_EQ(ingreso, egreso);
    // 850 + 42.50 = 892.50, the voucher being one order line of 30 and a free line of 12.50.
    ASSERT_EQ(fondo("F01"), QStringLiteral("892.50"));

    // Both print procedures receive the same id, so their different answers must come from the
    // kind of document they look for. A failed query gives an empty list, which then fails the
    // comparison.
    const auto lineas_impresas = [&](const char* procedimiento) {
        const auto p = consulta(QStringLiteral("CALL %1(?)").arg(QLatin1String(procedimiento)), {ingreso});
        QStringList l;
        for (int f = 0; p && f < p->num_filas(); ++f)
            l << p->valor(f, "id_concepto").texto() + u'|' + p->valor(f, "monto").numero().texto(2);
        return l;
    };
    EXPECT_EQ(lineas_impresas("rpt_emision_documento_trib"), (QStringList{"0005|30.00", "0009|12.50"}));
    EXPECT_EQ(lineas_impresas("rpt_recibo_egreso"), QStringList{"0050|150.00"});
    // Nor does the refund's order, among the person's orders, show the income voucher as paying it.
    const auto detalle = consulta(QStringLiteral("CALL ctrcobro_detalle_orden(?)"), {orden});
    // The order's single line must come back once. A join on the shared id alone could repeat it
    // or show the income voucher's type and number beside it.
    ASSERT_TRUE(detalle && detalle->num_filas() == 1);
    EXPECT_EQ(detalle->valor(0, "comprob").texto() + detalle->valor(0, "numcomprob").texto(), QString());

    // Sums up the refund in three fields: the order's balance, its line's balance and whether that
    // line still points at the refund's own voucher line. It is read before and after the
    // cancellations, and the text must not change.
    const auto devuelta = [&] {
        return texto("SELECT CONCAT_WS('|', CAST(c.saldo AS DECIMAL(12,2)), CAST(d.saldo AS DECIMAL(12,2)),"
                     " d.id_regmovcaja = e.id_registro) FROM cja_recibo_cab c JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro"
                     " JOIN ctb_doctrib_emite_det e ON e.id_ordcobro_det = d.id_registro WHERE c.id_registro = ?",
                     {orden});
    };
    ASSERT_EQ(devuelta(), QStringLiteral("0.00|0.00|1"));
    EXPECT_EQ(Caja().anular_documento_ingreso(ingreso), 1) << msg().textos().join(u'\n').toStdString();
    // Just the voucher's 42.50 leaves the fund, which returns to the 850 it had after the refund.
    EXPECT_EQ(fondo("F01"), QStringLiteral("850.00"));
    EXPECT_EQ(devuelta(), QStringLiteral("0.00|0.00|1"));
    // The paid line is open again with its 30, and the order with its 65. The text ends in a
    // separator, so the link to the voucher line was set to an empty string; a NULL would have
    // been dropped along with its separator.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', CAST(c.saldo AS DECIMAL(12,2)), CAST(d.saldo AS DECIMAL(12,2)), d.id_regmovcaja)"
                    " FROM cja_recibo_cab c JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro"
                    " WHERE d.id_registro = 'L000000031'"),
              QStringLiteral("65.00|30.00|"));
    // The refund's own cancellation gives its fund back what its line paid out.
    EXPECT_EQ(Caja().anular_documento_egreso(egreso), 1) << msg().textos().join(u'\n').toStdString();
    // The refund's 150 comes back: 850 + 150 = 1000, the fund's opening balance.
    EXPECT_EQ(fondo("F01"), QStringLiteral("1000.00"));
    // Cancelling the refund moves the fund but leaves its order at a zero balance and still
    // linked, so the order does not open again.
    EXPECT_EQ(devuelta(), QStringLiteral("0.00|0.00|1"));
}

}  // namespace

namespace {

// The document a line requires is the installation's type of that authority code, whatever its
// id: an active issued type, the lowest id first.
TEST_F(Servidor, CadaLineaPideElTipoDeLaInstalacionDeSuCodigo) {
    // Adds an active type 00 with authority code 03, the same code as the usual receipt type. Its
    // id sorts ahead of 03, so it must be the one chosen. The second row is an inactive type with
    // the invoice's code, which must not be offered.
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, afecto_igv, estado,"
                                       " cod_sunat) VALUES ('00', 'BOLETA ELECTRONICA', 1, 1, 1, '03'),"
                                       " ('0A', 'FACTURA ANULADA', 1, 1, 0, '01')")),
              0);
    const auto c = Caja().ordenesxcobrar_x_id(QStringLiteral("O000000003"));
    ASSERT_TRUE(c);
    QStringList tipos;
    for (int f = 0; f < c->num_filas(); ++f)
        tipos << c->valor(f, "id_registro").texto() + u'=' + c->valor(f, "comprob_emitir").texto() + u' ' +
                     c->valor(f, "comporb_emitir_desc").texto();
    // The two invoice lines keep type 01, while the third line now asks for 00 and shows that
    // type's description, so both id and name come from the type that was found.
    EXPECT_EQ(tipos, (QStringList{"L000000031=01 FACTURA", "L000000032=01 FACTURA", "L000000033=00 BOLETA ELECTRONICA"}));
}

}  // namespace
