// One concept's income order with its payment taken at once: the server step's refusals (in
// their order, writing nothing), the unpaid order at full balance, and the paid one with its fund
// movement and payment sharing one cash-movement id.
#include <gtest/gtest.h>

#include <QDate>

#include "billing/frm_emision_recibo.h"
#include "billing/ocobros.h"
#include "mensual_prueba.h"
#include "zentavo/mensajes.h"

namespace {

using zv::Decimal;

// Parses an amount from its text, so values such as 11.99 or 12.005 are not passed through a
// double. The result of desde_texto is dereferenced unchecked, so the argument must be a
// well-formed number.
Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Adds three funds to the monthly base data, each made for a different outcome. F01 is active and
// has a session of U0001 open, F02 has estado 0, and F03 is active but has no session. A payment
// can therefore succeed only through F01.
class EmisionRecibo : public billing::prueba::BaseMensual {
protected:
    // The base runs first because the tests also rely on the person S0000001, the series S01 and
    // the concept 0009, none of which is inserted here.
    void SetUp() override {
        BaseMensual::SetUp();
        // Concept 0040 has tipo_calculo M and takes its amount from whoever opens the screen.
        // Concept 0041 has tipo F but gets no current value, so it gives the screen tests an
        // amount of zero.
        const char* sentencias[] = {
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, saldo_actual, estado) VALUES"
            " ('F01', 'CAJA CENTRAL', 100, 1), ('F02', 'CAJA CERRADA', 0, 0), ('F03', 'CAJA SIN APERTURA', 0, 1)",
            // Cash enters F01 in the open session of U0001; F03 has none.
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, id_usuario, estado)"
            " VALUES ('C000000001', 'F01', '2026-07-14', '08:00', 100, 'U0001', 1)",
            "UPDATE prg_parametros SET valor_parametro = '02' WHERE id_parametro = 'PER01'",
            "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
            " ('0040', 'PENALIDAD POR RESOLUCION', 'PENAL', 'M', 1, 0, 1), ('0041', 'SIN VALOR VIGENTE', 'SINV', 'F', 1, 0, 1)",
        };
        // A negative result counts as failure, while an UPDATE that changes no row returns 0 and
        // passes. A fatal failure inside SetUp also keeps the test body from running, so no test
        // starts on half of this data.
        for (const char* s : sentencias) ASSERT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
    }
    // Adds the row counts of the four tables an order can write to, so one comparison with 0
    // covers them together. This works only while the base data leaves those tables empty.
    static long long escritos() {
        return contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM cja_recibo_cab) + (SELECT COUNT(*) FROM cja_recibo_det)"
                                     " + (SELECT COUNT(*) FROM cja_fondoopera_det) + (SELECT COUNT(*) FROM cja_recibo_pago)"));
    }
};

// Calls the server step directly, without the screen, so these checks hold even for a caller that
// validates nothing itself.
TEST_F(EmisionRecibo, LasNegativasVanEnSuOrdenYNoEscribenNada) {
    struct Caso {
        const char* caso;
        const char* serie;
        bool recibe;
        const char* fondo;
        const char* monto;
        const char* recibido;
        const char* persona;
        const char* mensaje;
    };
    // The order of the checks is proved by rows that break several rules at once. The first row
    // lacks series, fund and amounts, yet only the series message may come back. The second adds
    // the series and must stop at the fund, and the third adds the fund and must stop at the
    // amount. When adding a check, keep the later fields of a row wrong, or it no longer proves
    // which check comes first.
    const Caso casos[] = {
        {"sin serie (y todo lo demás mal)", "", true, "", "0", "0", "S0000001", "Seleccione Serie para la emisión del recibo"},
        {"recibe sin fondo", "S01", true, "", "0", "0", "S0000001",
         "Debe de seleccionar el Fondo que se afecta con el ingreso"},
        {"monto 0", "S01", true, "F01", "0", "0", "S0000001", "Debe de haber un valor o monto de la emision del recibo"},
        {"monto 0 sin recibir", "S01", false, "", "0", "0", "S0000001",
         "Debe de haber un valor o monto de la emision del recibo"},
        {"recibido 0", "S01", true, "F01", "12", "0", "S0000001", "Debe de Ingresar el Monto Recibido"},
        {"recibido bajo el monto", "S01", true, "F01", "12", "11.99", "S0000001",
         "El monto recibido es menor que el monto del recibo"},
        {"fondo inactivo", "S01", true, "F02", "12", "20", "S0000001", "El fondo de operaciones no está activo"},
        {"fondo desconocido", "S01", true, "F09", "12", "20", "S0000001", "El fondo de operaciones no existe"},
        {"vuelto que no es el recibido menos el monto", "S01", true, "F01", "12", "20", "S0000001",
         "El vuelto no es el monto recibido menos el monto a cobrar"},
        {"fracción de céntimo", "S01", true, "F01", "12.005", "12.005", "S0000001",
         "Los montos del pago deben estar en céntimos enteros (dos decimales)"},
        {"fondo sin caja aperturada del usuario", "S01", true, "F03", "12", "20", "S0000001",
         "El fondo de operaciones no tiene una caja aperturada por el usuario"},
        {"persona desconocida", "S01", false, "", "12", "0", "X0000009", "La persona no existe"},
        {"serie desconocida", "S99", false, "", "12", "0", "S0000001", "Serie de recibos desconocida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The change is passed as 0 in every row. With 12 charged and 20 received it should be 8,
        // so the F02, F09 and F03 rows carry a wrong change too, and their fund messages show that
        // those checks come before the one on the change. The row with 12.005 on both sides has a
        // correct change of 0, which leaves the fraction as its only error.
        const auto r = datos::OCobros().emitir_recibo_concepto(
            QStringLiteral("0009"), QString::fromLatin1(c.persona), dec(c.monto), QString::fromLatin1(c.serie), c.recibe,
            QString::fromLatin1(c.fondo), dec(c.recibido), Decimal(0), QDate(2026, 7, 14), QStringLiteral("U0001"));
        EXPECT_FALSE(r.has_value());
        // SQLSTATE 45000 is the code for a condition raised on purpose with SIGNAL. Checking it
        // tells a deliberate refusal from a constraint or syntax error that happens to stop the
        // call.
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("45000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(escritos(), 0);
        // A refused call must not use up a receipt number: the series stays at 40, so the next
        // order issued still gets 41.
        EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), 40);
        EXPECT_EQ(leer("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = 'F01'").numero(), Decimal(100));
        // A paid order moves the person from state 01 to 02, so a refusal that left 02 behind
        // would have kept part of its work.
        EXPECT_EQ(leer("SELECT id_estado FROM gen_personas WHERE id_persona = 'S0000001'").texto(), QStringLiteral("01"));
        msg().limpiar();
    }
}

// With recibe false the fund is blank and both received and change are 0, yet the call passes. The
// payment checks therefore apply only when money is taken.
TEST_F(EmisionRecibo, SinPagoQuedanCabeceraYLineaConSaldoCompleto) {
    const auto r = datos::OCobros().emitir_recibo_concepto(QStringLiteral("0009"), QStringLiteral("S0000001"), dec("12"),
                                                           QStringLiteral("S01"), false, QString(), Decimal(0), Decimal(0),
                                                           QDate(2026, 7, 14), QStringLiteral("U0001"));
    // The null check comes first in the condition, so a refused call fails here instead of being
    // dereferenced by the lines below.
    ASSERT_TRUE(r && r->num_filas() == 1);
    const QString cab = r->valor(0, "id_reccab").texto(), det = r->valor(0, "id_recdet").texto();
    EXPECT_FALSE(cab.isEmpty());
    EXPECT_FALSE(det.isEmpty());
    // The three payment ids are still columns of the result, only blank, so a caller can read the
    // same fields for paid and unpaid orders.
    for (const char* vacio : {"id_fondet", "id_cabmov", "id_fondocab"}) EXPECT_EQ(r->valor(0, vacio).texto(), QString());
    // The printed series R001 differs from its id S01. The number is the stored 40 plus one,
    // padded to eight digits.
    EXPECT_EQ(r->valor(0, "serie").texto() + u'-' + r->valor(0, "correlativo").texto(), QStringLiteral("R001-00000041"));
    // CONCAT_WS leaves out NULL arguments together with their separator. The doubled bars in the
    // expected text therefore prove that period, stall and gloss are stored as empty strings,
    // since a NULL would shorten the text.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', tipo_recibo, id_serie, id_persona, numdni, ruc, id_periodo, monto, saldo,"
                   " idpuesto, glosa, fecemision) FROM cja_recibo_cab WHERE id_registro = ?", {cab})
                  .texto(),
              QStringLiteral("I|S01|S0000001|12345678|10123456781||12.000000|12.000000|||2026-07-14"));
    // The line carries period 202607, the month of the emission date, although its header has
    // none. The empty field before it is id_regmovcaja, which stays blank until a payment fills
    // it.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo, id_user_emite)"
                   " FROM cja_recibo_det WHERE id_registro = ?", {det})
                  .texto(),
              cab + QStringLiteral("|0009|12.000000|12.000000||202607|U0001"));
    EXPECT_EQ(contar("SELECT (SELECT COUNT(*) FROM cja_fondoopera_det) + (SELECT COUNT(*) FROM cja_recibo_pago)"), 0);
    EXPECT_EQ(leer("SELECT id_estado FROM gen_personas WHERE id_persona = 'S0000001'").texto(), QStringLiteral("01"));
}

// The customer hands over 20 for an order of 12 and gets 8 back. The three amounts differ, so a
// column filled from the wrong one shows up at once.
TEST_F(EmisionRecibo, ConPagoElFondoSubeElMontoDeLaOrdenYLaOrdenQuedaSaldada) {
    const auto r = datos::OCobros().emitir_recibo_concepto(QStringLiteral("0009"), QStringLiteral("S0000001"), dec("12"),
                                                           QStringLiteral("S01"), true, QStringLiteral("F01"), dec("20"),
                                                           dec("8"), QDate(2026, 7, 14), QStringLiteral("U0001"));
    ASSERT_TRUE(r && r->num_filas() == 1);
    const QString cab = r->valor(0, "id_reccab").texto(), det = r->valor(0, "id_recdet").texto();
    const QString fondet = r->valor(0, "id_fondet").texto(), cabmov = r->valor(0, "id_cabmov").texto();
    EXPECT_EQ(r->valor(0, "id_fondocab").texto(), QStringLiteral("F01"));
    EXPECT_FALSE(fondet.isEmpty());
    EXPECT_FALSE(cabmov.isEmpty());
    // The amount stays at 12 while the balance drops to 0. The trailing bar is the header's
    // period, still an empty string after payment.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', monto, saldo, id_periodo) FROM cja_recibo_cab WHERE id_registro = ?", {cab}).texto(),
              QStringLiteral("12.000000|0.000000|"));
    // The paid line points to the fund movement through id_regmovcaja, and the movement points
    // back through id_detrecibo below. The two ids must be written as a pair.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', saldo, id_regmovcaja) FROM cja_recibo_det WHERE id_registro = ?", {det}).texto(),
              QStringLiteral("0.000000|") + fondet);
    // The movement records the 12 of the order and not the 20 received, since the change leaves
    // the cash box again. It refers to the receipt line, whereas the payment row below refers to
    // the header.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov,"
                   " id_cabmov) FROM cja_fondoopera_det")
                  .texto(),
              fondet + QStringLiteral("|F01|I|12.000000|0009|") + det + QStringLiteral("|2026-07-14|") + cabmov);
    // COUNT in the same query proves that there is a single payment row, so each MAX simply reads
    // that row's value.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', COUNT(*), MAX(id_recibo), MAX(monto_actual), MAX(monto_recbido),"
                   " MAX(monto_vuelto), MAX(id_user_rec), MAX(id_cabmov)) FROM cja_recibo_pago")
                  .texto(),
              QStringLiteral("1|") + cab + QStringLiteral("|12.000000|20.000000|8.000000|U0001|") + cabmov);
    // The fund goes from 100 to 112. Adding the received amount would have given 120.
    EXPECT_EQ(leer("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = 'F01'").numero(), Decimal(112));
    // Surname and document are read along with the state, to show that the change to 02 leaves the
    // rest of the person alone.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', id_estado, apepat, numdni) FROM gen_personas WHERE id_persona = 'S0000001'")
                  .texto(),
              QStringLiteral("02|PEREZ|12345678"));
}

// The screen as the contract screens open it: the amount by the concept's kind, the refusals in
// their order, and a paid order that leaves a meanwhile change of the person alone.
TEST_F(EmisionRecibo, PantallaMontoPorTipoDeConcepto) {
    struct Caso {
        const char* concepto;
        zv::Valor monto;
        const char* mostrado;
        const char* descripcion;
    };
    // Only concept 0040 uses the amount handed in, and a null or empty one becomes 0.00. Concept
    // 0009 ignores the 99 and shows its own 12.00, and 0041 ignores it too but has no value to put
    // in its place.
    const Caso casos[] = {
        {"0040", zv::Valor(dec("35.5")), "35.50", "PENALIDAD POR RESOLUCION"},
        {"0040", zv::Valor(), "0.00", "PENALIDAD POR RESOLUCION"},
        {"0040", zv::Valor(""), "0.00", "PENALIDAD POR RESOLUCION"},
        {"0009", zv::Valor(dec("99")), "12.00", "APORTACION"},
        {"0041", zv::Valor(dec("99")), "0.00", "SIN VALOR VIGENTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.concepto) + " " + c.mostrado);
        billing::frm_emision_recibo f;
        ASSERT_TRUE(f.init({QString::fromLatin1(c.concepto), QStringLiteral("S0000001"), c.monto}));
        EXPECT_EQ(f.txtmonto->valor().texto(2), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(f.txtconcepto->text(), QString::fromLatin1(c.descripcion));
        // The result object reads N from the moment the screen opens, so a caller that finds the
        // screen closed without an order does not take it for a success.
        EXPECT_EQ(f.objeto().get(QStringLiteral("obtenido")).texto(), QStringLiteral("N"));
    }
    billing::frm_emision_recibo vacio;
    // Without a concept init returns false and shows no message, so the caller has to check the
    // return value.
    EXPECT_FALSE(vacio.init({QString(), QStringLiteral("S0000001"), zv::Valor(dec("5"))}));
    EXPECT_TRUE(msg().textos().isEmpty());
}

TEST_F(EmisionRecibo, PantallaNegativasEnOrden) {
    struct Caso {
        const char* caso;
        const char* concepto;
        const char* serie;
        bool recibe;
        const char* fondo;
        const char* recibido;
        const char* mensaje;
    };
    // Concept 0041 is worth 0 and so can reach the missing-amount refusal, while 0009 is worth 12
    // and gets past it. The last row then offers 11 against 12.
    const Caso casos[] = {
        {"sin serie", "0041", "", true, "", "0", "Seleccione Serie para la emisión del recibo"},
        {"sin fondo", "0041", "S01", true, "", "0", "Debe de seleccionar el Fondo que se afecta con el ingreso"},
        {"sin monto", "0041", "S01", true, "F01", "0", "Debe de haber un valor o monto de la emision del recibo"},
        {"sin recibido", "0009", "S01", true, "F01", "0", "Debe de Ingresar el Monto Recibido"},
        {"recibido bajo el monto", "0009", "S01", true, "F01", "11", "El monto recibido es menor que el monto del recibo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        msg().limpiar();
        billing::frm_emision_recibo f;
        ASSERT_TRUE(f.init({QString::fromLatin1(c.concepto), QStringLiteral("S0000001"), zv::Valor()}));
        f.cntserie1->CmbSerie->set_value(QString::fromLatin1(c.serie));
        // The box is ticked before the fund is set, because the fund belongs to a receipt with
        // payment and unticking the box clears it.
        f.chkrecibe->setChecked(c.recibe);
        f.cmbfondo->set_value(QString::fromLatin1(c.fondo));
        f.txtrecibido->set_valor(dec(c.recibido));
        f.generar();
        // Comparing the whole list shows that generar stops at its first refusal, as a second
        // message would make the lists differ.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(escritos(), 0);
        EXPECT_EQ(f.objeto().get(QStringLiteral("obtenido")).texto(), QStringLiteral("N"));
        // The screen stays open after a refusal, so the user can correct the field and try again.
        EXPECT_FALSE(f.cerrado());
    }
}

// Both halves share one database: the unpaid order takes number 41 and the paid one 42, and only
// the second moves the fund. The inner block destroys the first screen before the next one opens.
TEST_F(EmisionRecibo, PantallaSinPagoYConPago) {
    {
        billing::frm_emision_recibo f;
        ASSERT_TRUE(f.init({QStringLiteral("0040"), QStringLiteral("S0000001"), zv::Valor(dec("35.5"))}));
        f.cntserie1->CmbSerie->set_value(QStringLiteral("S01"));
        f.generar();
        EXPECT_EQ(msg().textos(), QStringList{"Se Genero la Orden de Cobro: R001 - 00000041"});
        EXPECT_TRUE(f.cerrado());
        // The result is read from the screen after it has closed itself. The reference stays valid
        // because f lives until the end of the block.
        const zv::Registro& o = f.objeto();
        EXPECT_EQ(o.get(QStringLiteral("obtenido")).texto(), QStringLiteral("S"));
        EXPECT_EQ(leer("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?", {o.get(QStringLiteral("Id_RecCab"))}).numero(),
                  dec("35.5"));
        EXPECT_EQ(leer("SELECT id_cabecera FROM cja_recibo_det WHERE id_registro = ?", {o.get(QStringLiteral("Id_Recdet"))})
                      .texto(),
                  o.get(QStringLiteral("Id_RecCab")).texto());
        // Without payment the ids of the movement, the cash movement and the fund come back blank,
        // as they do from the server step.
        for (const char* p : {"Id_FonDet", "Id_MovCajaCab", "Id_FonCab"})
            EXPECT_EQ(o.get(QLatin1String(p)).texto(), QString()) << p;
    }
    // The next check compares the complete message list, so the first order's message has to go.
    msg().limpiar();
    billing::frm_emision_recibo f;
    ASSERT_TRUE(f.init({QStringLiteral("0009"), QStringLiteral("S0000001"), zv::Valor()}));
    f.chkrecibe->setChecked(true);
    EXPECT_TRUE(f.cmbfondo->isEnabled());
    f.cntserie1->CmbSerie->set_value(QStringLiteral("S01"));
    f.cmbfondo->set_value(QStringLiteral("F01"));
    f.txtrecibido->set_valor(dec("20"));
    // The change is computed by an explicit call after the received amount is set from code: 20
    // less 12 leaves 8.
    f.calcular_vuelto();
    EXPECT_EQ(f.txtvuelto->valor(), Decimal(8));
    // Another workstation changes the person while the screen is open.
    ASSERT_EQ(sentencia("UPDATE gen_personas SET apepat = 'PEREZ NUEVO' WHERE id_persona = 'S0000001'"), 1);
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{"Se Genero la Orden de Cobro: R001 - 00000042"});
    const zv::Registro& o = f.objeto();
    EXPECT_EQ(o.get(QStringLiteral("obtenido")).texto(), QStringLiteral("S"));
    EXPECT_EQ(o.get(QStringLiteral("Id_FonCab")).texto(), QStringLiteral("F01"));
    EXPECT_EQ(leer("SELECT id_regmovcaja FROM cja_recibo_det WHERE id_registro = ?", {o.get(QStringLiteral("Id_Recdet"))})
                  .texto(),
              o.get(QStringLiteral("Id_FonDet")).texto());
    // Looking up the payment and the fund movement by the same Id_MovCajaCab must find one row
    // each, which proves that they share the id the screen hands back.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_pago WHERE id_cabmov = ? AND monto_vuelto = 8",
                     {o.get(QStringLiteral("Id_MovCajaCab"))}),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det WHERE id_cabmov = ?", {o.get(QStringLiteral("Id_MovCajaCab"))}),
              1);
    EXPECT_EQ(leer("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = 'F01'").numero(), Decimal(112));
    // The screen was opened while the surname was still PEREZ. Saving the person as loaded would
    // bring that name back, so only the state may change.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', id_estado, apepat) FROM gen_personas WHERE id_persona = 'S0000001'").texto(),
              QStringLiteral("02|PEREZ NUEVO"));
    // Unticking empties the fund again.
    billing::frm_emision_recibo g;
    // A new screen is used because f has already issued its order. Clearing the fund matters
    // because a hidden leftover F01 could otherwise travel with an order that takes no money.
    ASSERT_TRUE(g.init({QStringLiteral("0009"), QStringLiteral("S0000001"), zv::Valor()}));
    g.chkrecibe->setChecked(true);
    g.cmbfondo->set_value(QStringLiteral("F01"));
    g.chkrecibe->setChecked(false);
    EXPECT_EQ(g.cmbfondo->value(), QString());
    EXPECT_FALSE(g.txtrecibido->isEnabled());
}

}  // namespace
