// Termination on contracts the registration procedure wrote: the ticked months billed in one
// order and the rest deleted, the gloss at term or early, the guarantee refund from a fund that
// another workstation moves meanwhile, the orders listed, the refusals, two terminations at once,
// and a failure at the release writing nothing.
#include <gtest/gtest.h>

#include <atomic>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "contracts/contratos.h"
#include "contracts/frm_terminar_contrato.h"
#include "contratos_prueba.h"
#include "dos_estaciones.h"
#include "ui/pantallas.h"

namespace {

// Ends contracts through the termination screen, or by calling the procedure directly, and
// compares orders, vouchers, fund balance and stall assignment with what they were before. The
// order display is replaced by `suplente`, which opens nothing real and notes the order id it
// receives as second argument, so tests can check which orders were shown and in what sequence.
// That list is static and outlives a test, hence it must be emptied before each one. The fixture
// supplies a cash fund of 1000, the series and concepts for refunds, and helpers to register a
// contract and work the screen.
class suplente : public ui::form_base {
public:
    using ui::form_base::form_base;
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos& a) override {
        abiertas() << (a.size() > 1 ? a.at(1).texto() : QString());
        retorno = QStringLiteral("X");
        return true;
    }
    static QStringList& abiertas() {
        static QStringList l;
        return l;
    }
};

class Terminacion : public contracts::prueba::BasePantallas {
protected:
    // The replacement screen and the empty receipt program are registered after the base set-up
    // and before any test opens a screen. The fund starts at 1000, and every balance checked below
    // is worked out from that figure.
    void SetUp() override {
        BasePantallas::SetUp();
        ui::registrar_pantalla<suplente>(QStringLiteral("frm_emision_documento"));
        ui::registrar_programa(QStringLiteral("recibo_egreso_caja"), [](const ui::Argumentos&) {});
        // Orders noted by an earlier test would otherwise be counted in this one.
        suplente::abiertas().clear();
        for (const char* s : {
                 "CALL cja_crear_fondo('001', 'CAJA PRINCIPAL', '2025-01-01', 1000, 1000, 'US001', '1900-01-01', 1, 'C')",
                 "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S03', 'E001', 5, 'E', 1)",
                 "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('S03', '005', 'RE01', 9, 1)",
                 "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
                 " ('0008', 'PENALIDAD', 'PENALIDAD', 1, 1), ('0023', 'DEVOLUCION DE GARANTIA', 'DEV. GARANTIA', 0, 1)",
                 "UPDATE prg_parametros SET valor_parametro = '0008' WHERE id_parametro = 'CJA08'",
                 "UPDATE prg_parametros SET valor_parametro = 'S03' WHERE id_parametro IN ('CJA22', 'CJA24')",
                 "UPDATE prg_parametros SET valor_parametro = '0023' WHERE id_parametro = 'CJA23'",
             })
            ASSERT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
        // The parameters were changed directly in the table, so they are loaded again for the
        // program to see concepts 0008 and 0023 and series S03.
        ASSERT_TRUE(zv::ctx().oparametros->cargar_parametros());
    }
    // A contract of six months registered by the server, all but month 1 unbilled; fin moves the
    // agreed end (the months stay as laid out).
    QString contrato(const char* puesto, const QDate& fin, int garantia = 450) {
        const QDate hoy = zv::ahora_estacion().date();
        datos::contrato k;
        k.id_persona = QStringLiteral("87654321");
        k.direccion = QStringLiteral("JR. AMAZONAS 450");
        k.id_puesto = QString::fromLatin1(puesto);
        k.usolocal = QStringLiteral("ABARROTES");
        k.fecinicio = hoy.addMonths(-1);
        k.fecfin = hoy.addMonths(5).addDays(-1);
        k.monto_mensual = zv::Decimal(300);
        k.monto_garantia = zv::Decimal(garantia);
        k.fec_generacion = hoy.addMonths(-1);
        k.id_user = QStringLiteral("US001");
        auto r = datos::Contratos().generar_contrato(k);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. If registration failed, the id comes back empty and the caller's own checks
        // fail.
        EXPECT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
        const QString id = r ? r->valor(0, "idcontrato").texto() : QString();
        // Moved directly in the header after registration. Passing `fin` as the contract's end
        // would change the number of months, while the tests need six months with an end just past
        // or just ahead.
        sentencia(QStringLiteral("UPDATE gen_contratos_cabecera SET fec_fin = ? WHERE id_contrato = ?"), {fin, id});
        return id;
    }
    // Works like a user's single visit: fill in, press once, and close if the screen refused. The
    // result is "S" when the termination was done.
    zv::Valor terminar(const QString& id, const std::function<void(contracts::frm_terminar_contrato&)>& llenar) {
        guion->responder(QStringLiteral("frm_terminar_contrato"), [&](ui::form_base& f) {
            auto& s = static_cast<contracts::frm_terminar_contrato&>(f);
            llenar(s);
            s.btnfinalizar->click();
            // The screen stays open after a refusal or a failure, and the opening call returns
            // only once it is closed.
            if (!s.cerrado()) s.pedir_cierre();
        });
        return ui::abrir_pantalla(QStringLiteral("frm_terminar_contrato"), {id});
    }
};

// Runs the same ticks on a contract whose end was yesterday and on one that ends in three days.
// What differs is the gloss and whether a penalty is offered; the billing and the release must
// come out alike.
TEST_F(Terminacion, MesesMarcadosEnUnaOrdenYElRestoBorrado) {
    const QDate hoy = zv::ahora_estacion().date();
    struct Caso {
        const char* puesto;
        QDate fin;
        const char* glosa;
    };
    // Each case has its own stall because each registers a contract of its own.
    for (const Caso& c : {Caso{"00001", hoy.addDays(-1), "ORDEN GENERADA POR TERMINO DE CONTRATO: "},
                          Caso{"00002", hoy.addDays(3), "ORDEN GENERADA POR TERMINO ANTICIPADO DE CONTRATO: "}}) {
        SCOPED_TRACE(c.glosa);
        const QString id = contrato(c.puesto, c.fin);
        bool penalidad_posible = true;
        // Queued beforehand, as the question comes up while `terminar` is still running.
        msg().responder(zv::Respuesta::Si);
        const zv::Valor r = terminar(id, [&](contracts::frm_terminar_contrato& s) {
            // Months 2 to 6. A fatal assertion here leaves only this lambda, so the screen is
            // still worked and the checks after it still run.
            ASSERT_EQ(s.grdmeses->cursor().num_filas(), 5);
            penalidad_posible = s.chkpenalidad->isEnabled();
            const zv::Decimal antes = s.pendiente();
            // Rows count from 0 and month 1 is not listed, so rows 0, 2 and 4 are months 2, 4 and
            // 6.
            for (int f : {0, 2, 4}) s.marcar(f);
            // `marcar` switches a tick on and off, so the running total must give back 300 and
            // take it again. The three ticks end at 900; a total that missed the untick would show
            // 1200.
            s.marcar(2);  // ticked, unticked and ticked again
            s.marcar(2);
            EXPECT_EQ(s.pendiente(), antes + zv::Decimal(900));
        });
        EXPECT_EQ(r.texto(), QStringLiteral("S")) << msg().textos().join(u'\n').toStdString();
        // The penalty belongs to an early end, so it is offered for the end three days ahead and
        // not for yesterday's.
        EXPECT_EQ(penalidad_posible, c.fin > hoy);
        auto m = filas(QStringLiteral("SELECT nummes, id_cabrecibo FROM gen_contratos_detalle WHERE id_contrato = ? ORDER BY nummes"),
                       {id});
        ASSERT_TRUE(m);
        ASSERT_EQ(m->num_filas(), 4);  // month 1 and the three ticked
        // Rows are sorted by month: row 0 is month 1 with its earlier order, rows 1 to 3 are
        // months 2, 4 and 6. These three must share one order header.
        const QString orden = m->valor(1, 1).texto();
        EXPECT_EQ(m->valor(2, 1).texto(), orden);
        EXPECT_EQ(m->valor(3, 1).texto(), orden);
        EXPECT_EQ(m->valor(3, 0).entero(), 6);
        auto o = filas(QStringLiteral("SELECT glosa, monto, saldo, id_serie, serie FROM cja_recibo_cab WHERE id_registro = ?"),
                       {orden});
        ASSERT_TRUE(o && o->num_filas() == 1);
        EXPECT_EQ(o->valor(0, 0).texto(), QString::fromLatin1(c.glosa) + id);
        EXPECT_EQ(o->valor(0, 1).numero(), zv::Decimal(900));
        EXPECT_EQ(o->valor(0, 4).texto(), QStringLiteral("R002"));
        // One order with a line for each month, not one line of 900.
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera = ? AND id_concepto = '0004'"),
                       {orden})
                      .entero(),
                  3);
        auto k = filas(QStringLiteral("SELECT estado, fec_fin, id_asignacion FROM gen_contratos_cabecera WHERE id_contrato = ?"),
                       {id});
        EXPECT_EQ(k->valor(0, 0).entero(), 0);
        // Unlike a resolution, terminating keeps the agreed end, even when the contract is ended
        // three days before it.
        EXPECT_EQ(k->valor(0, 1).fecha(), c.fin);
        EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_socio_puesto WHERE id_registro = ?"), {k->valor(0, 2)}).entero(), 0);
        // The termination order first, then the holder's open orders of this stall.
        ASSERT_FALSE(suplente::abiertas().isEmpty());
        EXPECT_EQ(suplente::abiertas().first(), orden);
        // Emptied so that `first()` in the next round is that round's order.
        suplente::abiertas().clear();
    }
}

// Refunds 450 while a second connection adds 75 to the same fund between the filling of the screen
// and the press of the button. It then follows the refund through voucher, outgoing order and
// payment line, and undoes it by cancelling the voucher.
TEST_F(Terminacion, DevolucionDesdeUnFondoQueOtraEstacionMueve) {
    const QString id = contrato("00001", zv::ahora_estacion().date().addDays(10));
    const QString otro = contrato("00002", zv::ahora_estacion().date().addDays(10));  // the opening order of another stall
    msg().responder(zv::Respuesta::Si);
    msg().responder(zv::Respuesta::No);
    const zv::Valor r = terminar(id, [&](contracts::frm_terminar_contrato& s) {
        EXPECT_EQ(s.grdpendientes->cursor().num_filas(), 1);  // only this stall's opening order
        EXPECT_TRUE(s.chkdevolucion->isEnabled());
        // The fund can be chosen only with a refund, so the list starts disabled and the refund is
        // ticked before the fund is set.
        EXPECT_FALSE(s.cmbfondo->isEnabled());
        s.chkdevolucion->setChecked(true);
        s.cmbfondo->set_value(QStringLiteral("001"));
        // Another workstation's movement of the same fund meanwhile.
        bool disponible = false;
        const zv::prueba::Servidor sv = zv::prueba::leer_servidor(&disponible);
        ASSERT_TRUE(disponible);
        // A connection of its own to the same database, so the movement is committed outside the
        // program's connection, as another workstation's would be.
        auto cn = conexion::MySql::desde_valores(QStringLiteral("OTRA"), QStringLiteral("MariaDB Unicode"), sv.host,
                                                 zv::ctx().oconexion->base_datos(), sv.usuario, sv.clave,
                                                 QStringLiteral("Port=") + sv.puerto);
        EXPECT_GT(members::prueba::llamar(*cn, QStringLiteral("cja_mover_saldo_fondo"), {QStringLiteral("001"), 75}), 0);
    });
    ASSERT_EQ(r.texto(), QStringLiteral("S")) << msg().textos().join(u'\n').toStdString();
    // 1000 less 450 plus 75 is 625. Writing back a balance worked out from the value read earlier
    // would leave 550 and lose the other workstation's 75.
    EXPECT_EQ(leer(QStringLiteral("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = '001'")).numero(),
              zv::Decimal(1000 - 450 + 75));
    auto v = filas(QStringLiteral("SELECT id_documento, total, serrecibo, numrecibo FROM ctb_doctrib_recibe_cab"));
    ASSERT_TRUE(v && v->num_filas() == 1);
    EXPECT_EQ(v->valor(0, 1).numero(), zv::Decimal(450));
    EXPECT_EQ(v->valor(0, 2).texto(), QStringLiteral("RE01"));
    // The series was set up with 9 as its last number, so the voucher takes 10, padded to eight
    // digits.
    EXPECT_EQ(v->valor(0, 3).texto(), QStringLiteral("00000010"));
    // The outgoing order is settled as it is created: 450 charged, nothing pending. Its line
    // carries the id of the cash movement, used next to reach the payment.
    auto e = filas(QStringLiteral("SELECT c.monto, c.saldo, c.serie, d.id_regmovcaja, d.saldo FROM cja_recibo_cab c"
                                  " JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro WHERE c.tipo_recibo = 'E'"));
    ASSERT_TRUE(e && e->num_filas() == 1);
    EXPECT_EQ(e->valor(0, 0).numero(), zv::Decimal(450));
    EXPECT_EQ(e->valor(0, 1).numero(), zv::Decimal(0));
    EXPECT_EQ(e->valor(0, 2).texto(), QStringLiteral("E001"));
    auto l = filas(QStringLiteral("SELECT id_documento, id_fondo_cab, monto FROM ctb_doctrib_emite_det WHERE id_registro = ?"),
                   {e->valor(0, 3)});
    ASSERT_TRUE(l && l->num_filas() == 1);
    // The payment line ties voucher and fund together; the cancellation below can return the money
    // to the right fund because of it.
    EXPECT_EQ(l->valor(0, 0).texto(), v->valor(0, 0).texto());
    EXPECT_EQ(l->valor(0, 1).texto(), QStringLiteral("001"));
    // Cancelling the refund's voucher gives the fund back what its line paid out.
    EXPECT_EQ(datos::Caja().anular_documento_egreso(v->valor(0, 0).texto()), 1) << msg().textos().join(u'\n').toStdString();
    // 625 plus the 450 given back. The 75 stays, so the cancellation adds to the current balance
    // and does not restore the old one.
    EXPECT_EQ(leer(QStringLiteral("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = '001'")).numero(),
              zv::Decimal(1000 + 75));
    // The other stall's order was neither listed nor opened.
    const QString orden_otro = leer(QStringLiteral("SELECT id_cabrecibo FROM gen_contratos_detalle WHERE id_contrato = ?"
                                                   " AND nummes = 1"),
                                    {otro})
                                   .texto();
    EXPECT_FALSE(suplente::abiertas().contains(orden_otro));
    // No month or penalty was ticked, so a single order is shown, and the check above rules out
    // that it is the other stall's.
    EXPECT_EQ(suplente::abiertas().size(), 1);
}

// The steps build on one contract: it must still be in force after the refused refund to be
// renewed, and after the renewal to be ended at last by a direct call.
TEST_F(Terminacion, LoQueNoSeTermina) {
    const QString id = contrato("00001", zv::ahora_estacion().date().addDays(10));
    // A refund without a fund: our message, nothing written.
    msg().responder(zv::Respuesta::Si);
    terminar(id, [](contracts::frm_terminar_contrato& s) { s.chkdevolucion->setChecked(true); });
    // `contains`, because only the presence of this message matters here, not what else was shown.
    EXPECT_TRUE(msg().textos().contains(QStringLiteral("Seleccione el fondo del que sale la devolución de la garantía")));
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_contratos_cabecera WHERE id_contrato = ?"), {id}).entero(), 1);
    // A renewed contract's guarantee is no longer in custody: no refund offered.
    datos::Contratos::Renovacion rn;
    rn.id_contrato = id;
    rn.direccion = QStringLiteral("JR. AMAZONAS 450");
    rn.uso = QStringLiteral("ABARROTES");
    // One day after the first contract's agreed end, which is ten days ahead.
    rn.inicio = zv::ahora_estacion().date().addDays(11);
    rn.fin = rn.inicio.addYears(1);
    rn.firma = rn.inicio;
    rn.renta = zv::Decimal(320);
    rn.garantia = zv::Decimal(450);
    ASSERT_TRUE(datos::Contratos().renovar_contrato(rn));
    // Starts as true, so the check fails if the screen never opens and the lambda never runs.
    bool devolucion = true;
    // Answering no leaves the contract in force, which the direct calls below need.
    msg().responder(zv::Respuesta::No);
    terminar(id, [&](contracts::frm_terminar_contrato& s) { devolucion = s.chkdevolucion->isEnabled(); });
    EXPECT_FALSE(devolucion);
    // The disabled box is not the only barrier: asked directly for a refund from fund 001, the
    // termination is refused as well. The next call is the same without a fund and goes through.
    EXPECT_FALSE(datos::Contratos().terminar_contrato(id, {}, false, QStringLiteral("001"), zv::ahora_estacion().date(),
                                                      QStringLiteral("US001")));
    // Ended: the screen does not open.
    ASSERT_TRUE(datos::Contratos().terminar_contrato(id, {}, false, QString(), zv::ahora_estacion().date(),
                                                     QStringLiteral("US001")));
    msg().limpiar();
    bool abierta = false;
    guion->responder(QStringLiteral("frm_terminar_contrato"), [&](ui::form_base& f) {
        abierta = true;
        f.pedir_cierre();
    });
    ui::abrir_pantalla(QStringLiteral("frm_terminar_contrato"), {id});
    EXPECT_FALSE(abierta);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No existen datos a procesar, no se puede ejecutar el proceso")});
}

// Calls the procedure directly with the same contract, month, penalty and fund from two
// connections. One call must win and the other must write nothing, so each effect is counted once.
TEST_F(Terminacion, DosTerminacionesALaVez) {
    const QString id = contrato("00001", zv::ahora_estacion().date().addDays(10));
    const QString mes = leer(QStringLiteral("SELECT id_registro FROM gen_contratos_detalle WHERE id_contrato = ? AND nummes = 3"),
                             {id})
                            .texto();
    // Atomic because the lambda below runs for both workstations, possibly at the same moment.
    std::atomic<int> hechas{0};
    members::prueba::en_dos_estaciones([&](int, conexion::MySql& cn) {
        if (members::prueba::llamar(cn, QStringLiteral("cont_terminar_contrato"),
                                    {id, mes, 1, QStringLiteral("001"), zv::ahora_estacion().date(), QStringLiteral("US001")}) > 0)
            ++hechas;
    });
    EXPECT_EQ(hechas.load(), 1);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_doctrib_recibe_cab")).entero(), 1);
    // One refund: 1000 less 450. Two would have left 100.
    EXPECT_EQ(leer(QStringLiteral("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = '001'")).numero(), zv::Decimal(550));
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_det WHERE id_concepto = '0008'")).entero(), 1);
}

// The trigger rejects the release of the stall, and the screen is asked for everything at once: a
// month, the penalty and the refund. Each of these touches other tables, so leftovers in any of
// them would show that the termination is not written as a whole.
TEST_F(Terminacion, UnaFallaAlLiberarNoCambiaNada) {
    const QString id = contrato("00001", zv::ahora_estacion().date().addDays(10));
    ASSERT_GE(sentencia(QStringLiteral(
                  "CREATE TRIGGER prueba_falla_liberar BEFORE UPDATE ON gen_socio_puesto FOR EACH ROW"
                  " BEGIN IF NEW.estado = 0 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")),
              0);
    // Counted beforehand because registering the contract already raised its opening order.
    const long long ordenes = leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab")).entero();
    msg().responder(zv::Respuesta::Si);
    const zv::Valor r = terminar(id, [](contracts::frm_terminar_contrato& s) {
        s.marcar(0);
        s.chkpenalidad->setChecked(true);
        s.chkdevolucion->setChecked(true);
        s.cmbfondo->set_value(QStringLiteral("001"));
    });
    // Removed as soon as the attempt is over; the checks that follow only read.
    sentencia(QStringLiteral("DROP TRIGGER prueba_falla_liberar"));
    EXPECT_EQ(r.texto(), QStringLiteral("X"));
    // The server's own text must reach the user, not just a general failure notice.
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("falla forzada")));
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM gen_contratos_cabecera WHERE id_contrato = ?"), {id}).entero(), 1);
    // All six months remain: neither the ticked month was lost nor the unticked ones deleted.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM gen_contratos_detalle WHERE id_contrato = ?"), {id}).entero(), 6);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_recibo_cab")).entero(), ordenes);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_doctrib_recibe_cab")).entero(), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = '001'")).numero(), zv::Decimal(1000));
    // Orders are shown only after a termination that went through.
    EXPECT_TRUE(suplente::abiertas().isEmpty());
}

}  // namespace
