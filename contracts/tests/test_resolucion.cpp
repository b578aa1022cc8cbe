// Resolution on a contract the registration procedure wrote, its later months billed by the rent
// job's procedure: the screen's checks, the last month billed at the amount of the order line the
// income order screen wrote, the rest deleted, the contract's own assignment released (a
// renewal's stays), and a second try after a failure raising no order again.
#include <gtest/gtest.h>

#include "billing/frm_emision_recibo.h"
#include "billing/pantallas.h"
#include "contracts/contratos.h"
#include "contracts/frm_resolver_contrato.h"
#include "contratos_prueba.h"
#include "ui/pantallas.h"

namespace {

// Takes one nine-month contract, three months already billed, through its resolution and checks
// both the answer the screen gives and the rows left in the database. SetUp prepares concepts,
// parameters, contract and billed months; each test then queues scripted answers in `guion` before
// the screen opens, because the opening call returns only after those answers have worked it.
// `cajero` stands for one income order and `resolver` for one pass over the resolution screen.
// They share `id`, the contract at hand, and `ordenes_emitidas`, which counts how often the order
// screen came up and so shows an order raised too many times or too early.
class Resolucion : public contracts::prueba::BasePantallas {
protected:
    // The order matters: concept 0008 and parameter CJA08 must be in the tables before the
    // parameters are loaded, and the contract must exist before its months can be looked up and
    // billed. A fatal assertion here also keeps the test body from running on half-prepared data.
    void SetUp() override {
        BasePantallas::SetUp();
        billing::registrar_pantallas();
        for (const char* s : {
                 "UPDATE cja_conceptos SET tipo_calculo = 'M' WHERE id_concepto = '0004'",
                 "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado, tipo_calculo) VALUES"
                 " ('0008', 'PENALIDAD POR RESOLUCION DE CONTRATO', 'PENALIDAD', 1, 1, 'M')",
                 "UPDATE prg_parametros SET valor_parametro = '0008' WHERE id_parametro = 'CJA08'",
             })
            ASSERT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
        // Loaded after the UPDATE above, which goes straight to the table; otherwise the program
        // would work with the CJA08 value it had read before.
        ASSERT_TRUE(zv::ctx().oparametros->cargar_parametros());
        datos::contrato k;
        k.id_persona = QStringLiteral("87654321");
        k.direccion = QStringLiteral("JR. AMAZONAS 450");
        k.id_puesto = QStringLiteral("00001");
        k.usolocal = QStringLiteral("ABARROTES");
        k.fecinicio = QDate(2025, 8, 1);
        // August 2025 to April 2026 makes nine monthly rows, month 1 being August and month 4
        // November. The tests count on that numbering.
        k.fecfin = QDate(2026, 4, 30);
        // Read from text so that the cents are exact; the limit test below depends on a difference
        // of 0.01.
        k.monto_mensual = *zv::Decimal::desde_texto(QStringLiteral("275.50"));
        k.monto_garantia = zv::Decimal(551);
        k.fec_generacion = QDate(2025, 7, 28);
        k.id_user = QStringLiteral("US001");
        auto r = datos::Contratos().generar_contrato(k);
        ASSERT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
        id = r->valor(0, "idcontrato").texto();
        // With month 1 billed at registration, billing 2 and 3 here leaves months 4 to 9 open, the
        // six rows the screen is expected to list.
        for (int mes : {2, 3}) {
            const QString m = leer(QStringLiteral("SELECT id_registro FROM gen_contratos_detalle WHERE id_contrato = ?"
                                                  " AND nummes = ?"),
                                   {id, mes})
                                  .texto();
            ASSERT_EQ(datos::Contratos().facturar_mes(m, QStringLiteral("S02"), QStringLiteral("0004"), QStringLiteral("US001")),
                      std::optional<int>(1));
        }
    }
    // The income order screen answered as a cashier would: the series chosen, the amount as
    // typed there (empty: as given), "Generar".
    void cajero(std::optional<int> monto = std::nullopt) {
        // Each call queues one answer, so a test calls this once for each order it expects, in the
        // order they come up. The amount is captured by value because the answer runs after this
        // method has returned.
        guion->responder(QStringLiteral("frm_emision_recibo"), [monto, this](ui::form_base& f) {
            auto& s = static_cast<billing::frm_emision_recibo&>(f);
            // Counted before "Generar" is pressed: the figure is the number of times the screen
            // opened, whatever came of it.
            ++ordenes_emitidas;
            s.cntserie1->CmbSerie->set_value(QStringLiteral("S02"));
            if (monto) s.txtmonto->set_valor(zv::Decimal(*monto));
            s.btngenerar->click();
        });
    }
    // Opens the screen, lets `llenar` work it, presses "Procesar Resolución"; the answer.
    zv::Valor resolver(const std::function<void(contracts::frm_resolver_contrato&)>& llenar) {
        // Capturing by reference is enough here, since the screen opens and closes inside the call
        // below, while `llenar` is still alive.
        guion->responder(QStringLiteral("frm_resolver_contrato"), [&](ui::form_base& f) {
            auto& s = static_cast<contracts::frm_resolver_contrato&>(f);
            llenar(s);
            s.btnprocesar->click();
            // A refused resolution leaves the screen open, so it is closed by hand; without this
            // the opening call would have no end.
            if (!s.cerrado()) s.pedir_cierre();
        });
        return ui::abrir_pantalla(QStringLiteral("frm_resolver_contrato"), {id});
    }
    QString id;
    int ordenes_emitidas = 0;
};

// Tries the two edges of the last month's amount: one cent over the rent of 275.50, and zero. Both
// are refused before anything is written, which is why the same contract serves for both rounds.
// No cashier is queued, as no order may be reached.
TEST_F(Resolucion, ControlesDelMonto) {
    struct Caso {
        const char* monto;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"275.51", "No puede Cobrar mas de lo asignado como merced conductiva"},
                          Caso{"0.00", "No se puede generar un recibo por 0.00"}}) {
        SCOPED_TRACE(c.mensaje);
        // Messages pile up between rounds, and the check below compares the whole list, not just
        // the last text.
        msg().limpiar();
        zv::Decimal penalidad;
        resolver([&](contracts::frm_resolver_contrato& s) {
            s.chkpenalidad->setChecked(true);
            // Copied out while the screen exists and compared after it has closed. The screen
            // proposes 551, the figure registered as guarantee.
            penalidad = s.txtpenalidad->valor();
            s.chkultimo->setChecked(true);
            // The proposed amount is the full rent; the test then overwrites it with the one to be
            // refused.
            EXPECT_EQ(s.txtultimo->valor(), *zv::Decimal::desde_texto(QStringLiteral("275.50")));
            s.txtultimo->set_valor(*zv::Decimal::desde_texto(QString::fromLatin1(c.monto)));
        });
        EXPECT_EQ(penalidad, zv::Decimal(551));
        // Equality with a one-element list also proves that the check stopped at the first refusal
        // and added no second message.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(ordenes_emitidas, 0);
        EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_contratos_cabecera WHERE id_contrato = ?"), {id}).entero(), 1);
    }
}

TEST_F(Resolucion, UltimoMesFacturadoYElRestoBorrado) {
    // A renewal of the same stall and holder keeps its own assignment.
    datos::Contratos::Renovacion rn;
    rn.id_contrato = id;
    rn.direccion = QStringLiteral("JR. AMAZONAS 450");
    rn.uso = QStringLiteral("ABARROTES");
    // The day after the first contract's agreed end, so both contracts exist side by side with the
    // same stall and holder. A release that went by stall and holder instead of by assignment
    // would free the renewal's too.
    rn.inicio = QDate(2026, 5, 1);
    rn.fin = QDate(2027, 4, 30);
    rn.firma = QDate(2026, 4, 20);
    rn.renta = zv::Decimal(300);
    rn.garantia = zv::Decimal(551);
    auto ren = datos::Contratos().renovar_contrato(rn);
    ASSERT_TRUE(ren && !ren->vacio());
    // Taken before the resolution, from the header of the new contract, to be looked up again at
    // the end.
    const zv::Valor asignacion_renovacion = leer(
        QStringLiteral("SELECT id_asignacion FROM gen_contratos_cabecera WHERE id_contrato = ?"), {ren->valor(0, "idcontrato")});

    // Answers are used in turn: the last month's order comes first and gets 140, the penalty's
    // comes second and keeps its given amount of 551.
    cajero(140);  // the cashier changes the amount in the income order screen
    cajero();
    const zv::Valor r = resolver([](contracts::frm_resolver_contrato& s) {
        EXPECT_EQ(s.grdmeses->cursor().num_filas(), 6);
        // Falls in month 4. Months 1 to 3 are billed already, so month 4 is the last one charged
        // and 5 to 9 are deleted, which leaves four rows.
        s.fectermino->mostrar_fecha(QDate(2025, 11, 15));
        s.chkultimo->setChecked(true);
        // Three amounts are now in play: the rent 275.50, the 150 typed here and the cashier's
        // 140. Only the last may end up in the month.
        s.txtultimo->set_valor(zv::Decimal(150));
        s.chkpenalidad->setChecked(true);
    });
    EXPECT_EQ(r.texto(), QStringLiteral("S")) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(ordenes_emitidas, 2);
    auto m = filas(QStringLiteral("SELECT nummes, monto, id_detrecibo FROM gen_contratos_detalle WHERE id_contrato = ?"
                                  " ORDER BY nummes"),
                   {id});
    ASSERT_TRUE(m);
    ASSERT_EQ(m->num_filas(), 4);
    EXPECT_EQ(m->valor(3, 0).entero(), 4);
    // The month holds what its order line charges.
    EXPECT_EQ(m->valor(3, 1).numero(), zv::Decimal(140));
    // Follows the month's own link to its order line, so both sides of the link must agree on 140.
    EXPECT_EQ(leer(QStringLiteral("SELECT monto FROM cja_recibo_det WHERE id_registro = ?"), {m->valor(3, 2)}).numero(),
              zv::Decimal(140));
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto = '0008' AND monto = 551")).entero(), 1);
    auto k = filas(QStringLiteral("SELECT estado, fec_fin, id_asignacion FROM gen_contratos_cabecera WHERE id_contrato = ?"), {id});
    EXPECT_EQ(k->valor(0, 0).entero(), 0);
    // The agreed end of 30 April 2026 gives way to the termination date.
    EXPECT_EQ(k->valor(0, 1).fecha(), QDate(2025, 11, 15));
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_socio_puesto WHERE id_registro = ?"), {k->valor(0, 2)}).entero(), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_socio_puesto WHERE id_registro = ?"), {asignacion_renovacion}).entero(),
              1);
}

// The orders are raised before the contract is ended, so a failure at the end leaves them issued.
// The trigger forces that failure by rejecting the change of the header to state 0, and a second
// press must then finish with the same two orders.
TEST_F(Resolucion, UnSegundoIntentoNoEmiteOtraVez) {
    ASSERT_GE(sentencia(QStringLiteral(
                  "CREATE TRIGGER prueba_falla_resolucion BEFORE UPDATE ON gen_contratos_cabecera FOR EACH ROW"
                  " BEGIN IF NEW.estado = 0 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")),
              0);
    // Exactly two answers, one for the month and one for the penalty; the second press finds none
    // waiting.
    cajero();
    cajero();
    // Scripted by hand instead of through `resolver`, because the button is pressed twice on the
    // same open screen with checks in between.
    guion->responder(QStringLiteral("frm_resolver_contrato"), [&](ui::form_base& f) {
        auto& s = static_cast<contracts::frm_resolver_contrato&>(f);
        s.chkultimo->setChecked(true);
        s.chkpenalidad->setChecked(true);
        s.btnprocesar->click();
        EXPECT_FALSE(s.cerrado());
        EXPECT_EQ(ordenes_emitidas, 2);
        // Nothing of the end was written: the months and the assignment are as they were.
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_contrato = ?"), {id}).entero(), 9);
        // The cause of the failure goes away while the screen stays open, so the retry keeps
        // whatever the screen remembers of the orders.
        sentencia(QStringLiteral("DROP TRIGGER prueba_falla_resolucion"));
        s.btnprocesar->click();
        EXPECT_TRUE(s.cerrado());
    });
    EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_resolver_contrato"), {id}).texto(), QStringLiteral("S"));
    EXPECT_EQ(ordenes_emitidas, 2);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_contrato = ?"), {id}).entero(), 4);
}

// Covers three refusals at different points: the screen without a date, the data layer on a
// contract already ended, and the opening of the screen on such a contract.
TEST_F(Resolucion, TerminadoOSinFechaNoSeResuelve) {
    msg().limpiar();
    resolver([](contracts::frm_resolver_contrato& s) { s.fectermino->set_value(std::nullopt); });
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Ingrese la Fecha de Termino")});
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_contratos_cabecera WHERE id_contrato = ?"), {id}).entero(), 1);
    // Ended meanwhile: the server refuses; ended before: the screen does not open.
    EXPECT_EQ(datos::Contratos().resolver_contrato(id, QDate(2025, 12, 1), QString(), QString()), 1);
    // The same call again gives 0 instead of 1, and the reason is left in `ultimo_fallo`, not in
    // the returned value.
    EXPECT_EQ(datos::Contratos().resolver_contrato(id, QDate(2025, 12, 1), QString(), QString()), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("El contrato ya esta terminado"));
    msg().limpiar();
    bool abierta = false;
    // The answer is there only to notice an opening that should not happen; it closes the screen
    // at once so that the test fails on the flag and goes on.
    guion->responder(QStringLiteral("frm_resolver_contrato"), [&](ui::form_base& f) {
        abierta = true;
        f.pedir_cierre();
    });
    ui::abrir_pantalla(QStringLiteral("frm_resolver_contrato"), {id});
    EXPECT_FALSE(abierta);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("El contrato ya esta terminado")});
}

}  // namespace
