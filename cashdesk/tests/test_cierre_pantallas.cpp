// The two closing screens offscreen, the workstation's clock fixed at 27/07/2026 10:00.
#include <gtest/gtest.h>

#include <QTest>

#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/frm_ciere_caja.h"
#include "cashdesk/frm_newcierre_caja.h"
#include "impresion_prueba.h"

namespace {

using cashdesk::prueba::en_orden;

// Drives the two closing forms against the database: abrir_sesion leaves a session open with its
// opening amount and income, init loads it into the form, and a click on the button closes it or
// refuses. What was stored is then read back with SQL, not from the form, by fila_conteo for the
// count and sesion_guardada for the session. Messages, scripted screen answers and printed jobs
// are shared through msg(), guion and captura, so answers are queued before the click that needs
// them, and msg() is cleared before a click whose messages are compared.
class CierrePantalla : public cashdesk::prueba::BaseImpresion {
protected:
    // The counts typed one counter after the other.
    static void contar_piezas(cashdesk::cnt_dinero* d, std::initializer_list<std::pair<const char*, int>> piezas) {
        // The key is both the counter's name in the widget and the column name that fila_conteo
        // reads, so a misspelt key would not match the stored row.
        for (const auto& [columna, n] : piezas) d->contador(QString::fromLatin1(columna))->setValue(n);
    }
    // Joins the eleven piece counts, then the counted total, the adjustment and the closing
    // amount. CONCAT_WS skips NULLs, so a NULL column shortens the string and the comparison
    // fails. With no "C" row the result is empty, which the tests use to show that no count was
    // stored.
    static QString fila_conteo(const QString& id_control) {
        return leer(QStringLiteral("SELECT CONCAT_WS('|', b200s, b100s, b050s, b020s, b010s, m005s, m002s, m001s, m050c, m020c,"
                                   " m010c, monto_total, ajuste, monto_cierre) FROM cja_detalle_cierre_caja WHERE tipo = 'C'"
                                   " AND id_control = ?"),
                    {id_control})
            .texto();
    }
    // The first field is the state, 1 while the session is open and 0 once closed; the amount,
    // date and time of the closing follow.
    static QString sesion_guardada(const QString& id_control) {
        return leer(QStringLiteral("SELECT CONCAT_WS('|', estado, monto_cierre, fecha_cierre, hora_cierre) FROM cja_control_caja"
                                   " WHERE id_control = ?"),
                    {id_control})
            .texto();
    }
};

// With a single open session the combo is preselected and disabled, so the amounts are there right
// after init. The opening of 0.00 plus the income of 287.40 gives the 287.40 to close.
TEST_F(CierrePantalla, UnaSolaCajaSeEligeSolaYCierraConSuConteoEImprime) {
    abrir_sesion(QStringLiteral("C000000301"), QStringLiteral("004"), "0.00", "287.40");
    // A discount the cashier granted that day: the session's.
    sentencia(QStringLiteral("INSERT INTO cja_bitacora_descuentos (id_registro, id_reg_origen_dscto, id_reg_descuento, justifica,"
                             " id_user, fecregistro, hora, id_control) VALUES ('B000000301', 'D000000001', 'D000000002',"
                             " 'PAGO ADELANTADO', 'U0001', '2026-07-27', '09:10', 'C000000301')"));
    cashdesk::frm_newcierre_caja f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Registro de Cierre");
    EXPECT_FALSE(f.cmbcaja->isEnabled());
    EXPECT_EQ(f.cmbcaja->value(), "C000000301");
    EXPECT_EQ(f.tipo_fondo, "C");
    EXPECT_EQ(f.txttotal_cierre->text(), "287.40");
    EXPECT_EQ(f.txtingresos->text(), "287.40");
    EXPECT_EQ(f.txtfecha_cierre->text(), "27/07/2026");
    EXPECT_EQ(f.txthora_cierre->text(), "10:00");
    EXPECT_TRUE(f.cntdinero->isEnabled());
    // A counter stops at 999: asking for 1000 leaves 999. It must go back to 0 afterwards, or its
    // 499.50 would stay in the total and the count could not match.
    f.cntdinero->contador(QStringLiteral("m050c"))->setValue(1000);
    EXPECT_EQ(f.cntdinero->contador(QStringLiteral("m050c"))->value(), 999);
    f.cntdinero->contador(QStringLiteral("m050c"))->setValue(0);
    // 200 + 50 + 20 + 10 + 5 + 2 makes 287, and two 20-cent coins bring it to 287.40, exactly the
    // amount to close with no adjustment.
    contar_piezas(f.cntdinero, {{"b200s", 1}, {"b050s", 1}, {"b020s", 1}, {"b010s", 1}, {"m005s", 1}, {"m002s", 1}, {"m020c", 2}});
    EXPECT_EQ(f.txttotal_dinero->text(), "287.40");
    QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
    cashdesk::prueba::capturar(f, "ZENTAVO_CAPTURA_CIERRE");
    // Queued before the click, because the closing prints within the button's own handling.
    responder_impresion(QStringLiteral("rptcierrecaja"));
    msg().limpiar();
    f.btnregistrar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Caja cerrada correctamente"});
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(fila_conteo(QStringLiteral("C000000301")), "1|0|1|1|1|1|1|0|0|2|0|287.40|0.00|287.40");
    // The date and time are those of the fixed clock, stored in ISO form although the screen shows
    // 27/07/2026.
    EXPECT_EQ(sesion_guardada(QStringLiteral("C000000301")), "0|287.40|2026-07-27|10:00");
    // The closing's print: the header with the count, the documents before the discounts.
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QString t = trabajo();
    // The position matters as well as the presence: the voucher has to come before the discount
    // inserted above.
    en_orden(t, {QStringLiteral("CAJA MERCADO"), QStringLiteral("287.40"), QStringLiteral("CONTEO CONFORME"),
                 QStringLiteral("DOCUMENTOS EMITIDOS (INGRESOS Y EGRESOS)"), QStringLiteral("B001-00000301"),
                 QStringLiteral("BITÁCORA DE DESCUENTOS Y EXCEPCIONES"), QStringLiteral("PAGO ADELANTADO")});
}

// A closing is accepted when counted money plus adjustment equals the amount to close. Each case
// opens its own session and form, types the pieces and the adjustment, and compares both the
// outcome and the stored row.
TEST_F(CierrePantalla, LaCuentaDebeCuadrarConElAjuste) {
    // An empty conteo goes with cierra = false, since a refused closing stores no count row.
    struct Caso {
        const char* caso;
        const char* apertura;
        const char* ingreso;
        std::vector<std::pair<const char*, int>> piezas;
        const char* ajuste;
        bool cierra;
        const char* conteo;  // the stored "C" row
    };
    // Seven times 0.10 is not exactly 0.70 in binary floating point, so the first case needs exact
    // decimal sums. The second and third count the same 287.10 against 287.40: refused with 0,
    // accepted with 0.30. The last counts 100 + 40 + 10 + 0.30 = 150.30 and needs -0.30 to come
    // down to 150.00.
    const Caso casos[] = {
        {"siete monedas de diez céntimos", "0.70", "0", {{"m010c", 7}}, "0", true, "0|0|0|0|0|0|0|0|0|0|7|0.70|0.00|0.70"},
        {"falta 0.30", "0.00", "287.40",
         {{"b200s", 1}, {"b050s", 1}, {"b020s", 1}, {"b010s", 1}, {"m005s", 1}, {"m002s", 1}, {"m010c", 1}}, "0", false, ""},
        {"falta 0.30 con su ajuste", "0.00", "287.40",
         {{"b200s", 1}, {"b050s", 1}, {"b020s", 1}, {"b010s", 1}, {"m005s", 1}, {"m002s", 1}, {"m010c", 1}}, "0.30", true,
         "1|0|1|1|1|1|1|0|0|0|1|287.10|0.30|287.40"},
        {"sobran 0.30 con su ajuste negativo", "0.00", "150.00", {{"b100s", 1}, {"b020s", 2}, {"b010s", 1}, {"m010c", 3}}, "-0.30",
         true, "0|1|0|2|1|0|0|0|0|0|3|150.30|-0.30|150.00"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Gives C000000310 to C000000313. One digit keeps the identifier at ten characters, so the
        // pattern holds for up to ten cases.
        const QString id = QStringLiteral("C00000031%1").arg(n++);
        abrir_sesion(id, QStringLiteral("004"), c.apertura, c.ingreso);
        cashdesk::frm_newcierre_caja f;
        ASSERT_TRUE(f.init({}));
        for (const auto& [col, k] : c.piezas) f.cntdinero->contador(QString::fromLatin1(col))->setValue(k);
        f.txtajuste->setText(QString::fromLatin1(c.ajuste));
        QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
        // The print screen gets a plain answer here, since this test looks at the closing and not
        // at the printed job.
        guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor(QStringLiteral("X")));
        msg().limpiar();
        f.btnregistrar->click();
        EXPECT_EQ(f.cerrado(), c.cierra);
        EXPECT_EQ(fila_conteo(id), QString::fromLatin1(c.conteo));
        if (!c.cierra) {
            EXPECT_EQ(msg().textos(), QStringList{"La cuenta del dinero no cuadra con el monto a cerrar"});
            // The counts and the password are kept for a correction.
            EXPECT_EQ(f.cntdinero->contador(QStringLiteral("m010c"))->value(), 1);
            EXPECT_EQ(f.txtclave->clave(), cashdesk::prueba::kClave);
            // A refusal leaves the form open, so it is closed by hand before the next case.
            f.cerrar();
        } else {
            EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM cja_control_caja WHERE id_control = ?"), {id}).entero(), 0);
        }
        // Only one session of the user open at a time in this table.
        sentencia(QStringLiteral("UPDATE cja_control_caja SET estado = 0 WHERE id_control = ?"), {id});
    }
}

// For a fund of type "B" nothing is counted: the counters are disabled, the adjustment is
// read-only and the money total is filled with the amount to close, 10.00 + 95.25 = 105.25. A "C"
// row is still stored, with eleven zeros and that amount.
TEST_F(CierrePantalla, UnBancoCierraSinConteoConOnceCeros) {
    abrir_sesion(QStringLiteral("C000000321"), QStringLiteral("003"), "10.00", "95.25");
    cashdesk::frm_newcierre_caja f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.tipo_fondo, "B");
    EXPECT_FALSE(f.cntdinero->isEnabled());
    EXPECT_TRUE(f.txtajuste->isReadOnly());
    EXPECT_EQ(f.txttotal_dinero->text(), "105.25");
    QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
    responder_impresion(QStringLiteral("rptcierrecaja"));
    f.btnregistrar->click();
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(fila_conteo(QStringLiteral("C000000321")), "0|0|0|0|0|0|0|0|0|0|0|105.25|0.00|105.25");
}

// Two open sessions leave the combo enabled with nothing chosen, so the button's checks can be met
// one by one: session, balance, password present, password correct.
TEST_F(CierrePantalla, LosRechazosDelBotonEnSuOrdenNoEscribenNada) {
    abrir_sesion(QStringLiteral("C000000331"), QStringLiteral("004"), "50.00", "0");
    abrir_sesion(QStringLiteral("C000000332"), QStringLiteral("001"), "20.00", "0");
    cashdesk::frm_newcierre_caja f;
    ASSERT_TRUE(f.init({}));
    EXPECT_TRUE(f.cmbcaja->isEnabled());
    EXPECT_EQ(f.cmbcaja->count(), 2);
    EXPECT_EQ(f.txttotal_cierre->text(), "0.00");
    EXPECT_FALSE(f.cntdinero->isEnabled());
    // Each preparar repairs just the reason for the previous refusal and keeps the earlier
    // changes, so the steps depend on their order.
    struct Paso {
        std::function<void()> preparar;
        const char* mensaje;
    };
    // Session C000000331 has 50.00 to close. Choosing it leaves a count of 0.00, which does not
    // balance; one 50 note does, and the check moves on to the empty password and then to the
    // wrong one.
    const std::vector<Paso> pasos = {
        {[] {}, "Seleccione caja a cerrar"},
        {[&] { elegir(f.cmbcaja, QStringLiteral("C000000331")); }, "La cuenta del dinero no cuadra con el monto a cerrar"},
        {[&] { f.cntdinero->contador(QStringLiteral("b050s"))->setValue(1); }, "Ingrese su clave de acceso"},
        {[&] { QTest::keyClicks(f.txtclave, QStringLiteral("otra")); },
         "La clave de acceso / autorización del usaurio no esc correcta"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje);
        p.preparar();
        msg().limpiar();
        f.btnregistrar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(p.mensaje)});
        EXPECT_FALSE(f.cerrado());
    }
    // Counts both sessions, the chosen one and the other: no detail rows, and both still in state
    // 1.
    EXPECT_EQ(contar(QStringLiteral("cja_detalle_cierre_caja WHERE id_control IN ('C000000331', 'C000000332')")), 0);
    EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE id_control IN ('C000000331', 'C000000332') AND estado = 1")), 2);
    // Another choice starts the count again; a bank... here a cash fund: counted total back to 0.00.
    elegir(f.cmbcaja, QStringLiteral("C000000332"));
    EXPECT_EQ(f.cntdinero->contador(QStringLiteral("b050s"))->value(), 0);
    EXPECT_EQ(f.txttotal_dinero->text(), "0.00");
    EXPECT_EQ(f.txttotal_cierre->text(), "20.00");
}

// The button compares with the figures now in the database, not with those read by init. The count
// of 50.00 matched 20.00 + 30.00, but the later voucher of 12.50 raises the closing to 62.50, so
// the first click refuses and refreshes the amounts.
TEST_F(CierrePantalla, CifrasQueCambiaronSeMuestranConservandoElConteo) {
    abrir_sesion(QStringLiteral("C000000341"), QStringLiteral("004"), "20.00", "30.00");
    cashdesk::frm_newcierre_caja f;
    ASSERT_TRUE(f.init({}));
    f.cntdinero->contador(QStringLiteral("b050s"))->setValue(1);
    QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
    // A voucher issued on another workstation after the figures were read.
    ASSERT_GE(linea(QStringLiteral("L000000341"), QStringLiteral("C000000341"), "12.50"), 0);
    msg().limpiar();
    f.btnregistrar->click();
    EXPECT_FALSE(f.cerrado());
    // Fatal on purpose of the next line: front() needs a message to exist.
    ASSERT_EQ(msg().textos().size(), 1);
    EXPECT_TRUE(msg().textos().front().contains(QStringLiteral("monto a cerrar 62.50"))) << msg().textos().front().toStdString();
    EXPECT_EQ(f.txttotal_cierre->text(), "62.50");
    EXPECT_EQ(f.txtingresos->text(), "42.50");
    EXPECT_EQ(f.cntdinero->contador(QStringLiteral("b050s"))->value(), 1);
    // 10 + 2 + 0.50 adds the missing 12.50 to the note already counted. The password is not typed
    // again, so the second click also depends on the first one having kept it.
    f.cntdinero->contador(QStringLiteral("b010s"))->setValue(1);
    f.cntdinero->contador(QStringLiteral("m002s"))->setValue(1);
    f.cntdinero->contador(QStringLiteral("m050c"))->setValue(1);
    responder_impresion(QStringLiteral("rptcierrecaja"));
    f.btnregistrar->click();
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(sesion_guardada(QStringLiteral("C000000341")), "0|62.50|2026-07-27|10:00");
}

// Both forms report the lack of open sessions from init itself and return false, before there is
// anything to click.
TEST_F(CierrePantalla, SinCajasPorCerrarNoAbre) {
    cashdesk::frm_newcierre_caja f;
    EXPECT_FALSE(f.init({}));
    EXPECT_EQ(msg().textos(), QStringList{"No existen cajas por cerrar"});
    cashdesk::frm_ciere_caja g;
    msg().limpiar();
    EXPECT_FALSE(g.init({}));
    EXPECT_EQ(msg().textos(), QStringList{"No existen cajas por cerrar"});
}

// This form closes without a count: the balance is opening plus income less expenses, 80.00 +
// 412.30 - 95.10 = 397.20, and that is what the session stores.
TEST_F(CierrePantalla, ElCierreAnteriorCalculaElSaldoYImprimeDosVeces) {
    abrir_sesion(QStringLiteral("C000000351"), QStringLiteral("004"), "80.00", "412.30");
    // The last argument makes the line an expense; without it, a line counts as income.
    linea(QStringLiteral("E000000351"), QStringLiteral("C000000351"), "95.10", "E");
    cashdesk::frm_ciere_caja f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Cierre de Caja ");
    EXPECT_EQ(f.txtmonto_apertura->text(), "80.00");
    EXPECT_EQ(f.txtingresos->text(), "412.30");
    EXPECT_EQ(f.txtegresos->text(), "95.10");
    EXPECT_EQ(f.txtsaldo->text(), "397.20");
    msg().limpiar();
    f.btncerrar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Ingrese su clave de acceso"});
    QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
    // One answer for each print, in the order the reports come out: the closing, then the discount
    // log.
    responder_impresion(QStringLiteral("rptCierreNew"));
    responder_impresion(QStringLiteral("rptbitadscto"));
    msg().limpiar();
    f.btncerrar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Caja cerrada correctamente"});
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(sesion_guardada(QStringLiteral("C000000351")), "0|397.20|2026-07-27|10:00");
    // Empty because this form writes no "C" row.
    EXPECT_EQ(fila_conteo(QStringLiteral("C000000351")), "");
    EXPECT_EQ(guion->pantallas(), (QStringList{"frm_imprimir_reporte", "frm_imprimir_reporte"}));
    ASSERT_EQ(captura->trabajos.size(), 2u);
    EXPECT_EQ(captura->trabajos[0].reporte, "rptCierreNew");
    EXPECT_EQ(captura->trabajos[1].reporte, "rptbitadscto");
    en_orden(trabajo(0), {QStringLiteral("412.30"), QStringLiteral("95.10")});
}

}  // namespace

namespace {

// The adjustment keeps its sign, typed or set; a read-only amount shows a negative closing too.
TEST(Importe, ElSignoSeConservaAlEscribirYAlMostrar) {
    // escrito is typed key by key; valor is the parsed amount with two decimals.
    struct Caso {
        const char* escrito;
        const char* valor;
    };
    // Unfinished entries have a value too: a lone sign or nothing is 0.00, "-.5" is -0.50 and
    // "15." is 15.00.
    const Caso casos[] = {{"-0.30", "-0.30"}, {"2.5", "2.50"}, {"-", "0.00"}, {"", "0.00"}, {"-.5", "-0.50"}, {"15.", "15.00"}};
    cashdesk::txtimporte t;
    t.set_lectura(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        t.clear();
        // Typing passes through partial texts such as "-" and "-.", so the field has to accept
        // those on the way; setting the text at once would not show that.
        QTest::keyClicks(&t, QString::fromLatin1(c.escrito));
        EXPECT_EQ(t.valor().texto(2), QString::fromLatin1(c.valor));
    }
    // Letters and a third decimal are not taken.
    t.clear();
    // The letter is dropped, leaving "1.234", and the 4 is refused as a third decimal.
    QTest::keyClicks(&t, QStringLiteral("1a.234"));
    EXPECT_EQ(t.valor().texto(2), "1.23");
    cashdesk::txtimporte l;
    l.set_valor(*zv::Decimal::desde_texto(QStringLiteral("-1234.5")));
    // The displayed text gains a thousands separator, and valor() must still read the amount back
    // from the field with its sign.
    EXPECT_EQ(l.text(), "-1,234.50");
    EXPECT_EQ(l.valor().texto(2), "-1234.50");
}

}  // namespace
