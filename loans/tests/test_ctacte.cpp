// Members' current accounts: deposits and a withdrawal through the screens, the balance of the
// history, the withdrawal's limit read again on the server, two withdrawals at once and a failure
// at the movement.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "accounting/contabilidad.h"
#include "cajas_prueba.h"
#include "cashdesk/ctrs_cajas.h"
#include "loans/auxecon.h"
#include "loans/frm_ctacte.h"
#include "prestamos_prueba.h"
#include "prueba_servicios.h"
#include "zentavo/entidades.h"
#include "zentavo/sistema.h"

namespace {

// Stands in for the persons' amount change, which this program does not link.
class cambio_monto_prueba : public ui::form_base {
public:
    explicit cambio_monto_prueba(QWidget* padre) : ui::form_base(padre) {}
    int num_argumentos() const override { return 1; }
};

// Adds the withdrawal concept to the decisions' data and gives two ways to move money: through a
// screen with abrir, or straight on the data layer with abonar and with a request built by retiro.
class CtaCte : public loans::prueba::BasePantallas {
public:
    static void SetUpTestSuite() {
        BaseDecisiones::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        // CJA27 names the concept whose description the withdrawal screen shows, so the concept
        // and the parameter have to be seeded together.
        if (sentencia(QStringLiteral("INSERT IGNORE INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo,"
                                     " ingreso, egreso, estado) VALUES ('0027', 'RETIRO DE CUENTA CORRIENTE', 'RETIRO',"
                                     " 'M', 0, 1, 1)")) < 0 ||
            sentencia(QStringLiteral("UPDATE prg_parametros SET valor_parametro = '0027' WHERE id_parametro = 'CJA27'")) < 0)
            ADD_FAILURE() << "sembrado";
    }
    // A deposit as the deposit screen writes it.
    static void abonar(const char* monto) {
        entidades::aaaentidadesaaa r(QStringLiteral("ctb_ctacte_socio"));
        r.set(QStringLiteral("id_registro"), procedimientos::sistema().generar_indice(QStringLiteral("CTB03")));
        r.set(QStringLiteral("id_socio"), QStringLiteral("S0000001"));
        r.set(QStringLiteral("tipo"), QStringLiteral("A"));
        r.set(QStringLiteral("descripcion"), QStringLiteral("ABONO"));
        r.set(QStringLiteral("justifica"), QStringLiteral("AHORRO"));
        r.set(QStringLiteral("monto"), *zv::Decimal::desde_texto(QString::fromLatin1(monto)));
        r.set(QStringLiteral("fecregistro"), QDate(2025, 2, 10));
        // The ten X's fill the place of a document's id; this deposit has none.
        r.set(QStringLiteral("id_doccja"), QStringLiteral("XXXXXXXXXX"));
        // A fatal assertion in a helper ends the helper, not the test that called it, so the test
        // goes on without the deposit.
        ASSERT_EQ(datos::Contabilidad().regmovimctacte_insertar(r), 1);
    }
    // The braces fill the request by position: the second value is the withdrawal's date and the
    // last is today's, here the same day. The text must be a valid number, since the parsed amount
    // is used without a check. Negative and zero amounts are allowed, as the refusal cases need
    // them.
    static datos::retiro_ctacte retiro(const char* monto) {
        return {QStringLiteral("S0000001"), QDate(2025, 2, 10), QStringLiteral("009"), QStringLiteral("E01"),
                QStringLiteral("C000000001"), QStringLiteral("F01"), *zv::Decimal::desde_texto(QString::fromLatin1(monto)),
                QStringLiteral("DEVOLUCION"), QStringLiteral("U0001"), QDate(2025, 2, 10)};
    }
    // Hides the inherited contar, so inside this class the argument is a table name and not a
    // query. It is put into the text because a table name cannot be a bound value.
    static long long contar(const char* tabla) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).entero();
    }
    // Opens a screen by name and runs accion on it while it is modal. The answer is queued first,
    // because abrir_pantalla returns once the screen has closed. P must be the class registered
    // under nombre, since the cast is not checked. The references captured stay valid because the
    // whole exchange ends before abrir returns, and the screen's result is passed on to the test.
    template <class P>
    zv::Valor abrir(const char* nombre, const zv::Valor& arg, const std::function<void(P&)>& accion) {
        guion->responder(QString::fromLatin1(nombre), [&](ui::form_base& f) {
            auto& s = static_cast<P&>(f);
            accion(s);
            // A screen that closed itself after saving is left alone; one still open is closed so
            // that the modal call can return.
            if (!s.cerrado()) s.pedir_cierre();
        });
        return ui::abrir_pantalla(QString::fromLatin1(nombre), {arg});
    }
};

// Takes one member through three screens, each building on the rows of the one before: deposits of
// 200.00 and 35.40 make 235.40, a withdrawal of 50.00 leaves 185.40, and the history then lists
// three movements.
TEST_F(CtaCte, AbonosRetiroYSaldo) {
    using A = loans::frm_abono_ctacte_socio;
    for (const char* monto : {"200.00", "35.40"}) {
        msg().limpiar();
        const zv::Valor id = abrir<A>("frm_abono_ctacte_socio", zv::Valor(QStringLiteral("S0000001")), [&](A& s) {
            EXPECT_EQ(s.txtnombre->text(), QStringLiteral("PEREZ O'NEIL, ANA"));
            EXPECT_FALSE(s.txtidsocio->isEnabled());
            s.txtdescripcion->setText(QStringLiteral("AHORRO MENSUAL"));
            s.txtanotacion->setText(QStringLiteral("DEPOSITO EN CAJA"));
            s.txtmonto->set_valor(*zv::Decimal::desde_texto(QString::fromLatin1(monto)));
            s.btnregistrar->click();
        });
        // The test takes X as the result of a screen that registered nothing.
        EXPECT_NE(id.texto(), QStringLiteral("X"));
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Abono en Cuenta Corriente de Socio Registrado")});
    }
    using R = loans::frm_retiro_ctacte_socio;
    msg().limpiar();
    const zv::Valor doc = abrir<R>("frm_retiro_ctacte_socio", zv::Valor(QStringLiteral("S0000001")), [&](R& s) {
        EXPECT_EQ(s.txtconcepto->text(), QStringLiteral("RETIRO DE CUENTA CORRIENTE"));
        s.cmbdocumento->set_value(QStringLiteral("009"));
        // The signal is sent by hand to run what a user's choice of type would run. Type 009 has
        // one active series, so E01 comes up already chosen, and its correlativo of 10 previews
        // 00000011.
        emit s.cmbdocumento->click();
        EXPECT_EQ(s.cmbserie->value(), QStringLiteral("E01"));
        EXPECT_EQ(s.txtcorrelativo->text(), QStringLiteral("00000011"));
        // The list's value joins the cash session and its fund with a bar, so both come from one
        // choice.
        s.cmbfondo->set_value(QStringLiteral("C000000001|F01"));
        s.txtanotacion->setText(QStringLiteral("RETIRO PARCIAL"));
        // One cent above the 235.40 deposited. The screen must refuse, write no document and stay
        // open, so that the same form can be corrected to 50 and saved.
        s.txtmonto->set_valor(*zv::Decimal::desde_texto(QStringLiteral("235.41")));
        s.btnregistrar->click();
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No puede retirar el monto ingresado")});
        EXPECT_EQ(contar("ctb_docemitidos_cab"), 0);
        msg().limpiar();
        s.txtmonto->set_valor(zv::Decimal(50));
        s.btnregistrar->click();
    });
    ASSERT_NE(doc.texto(), QStringLiteral("X"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Desea imprmir el comprobante")});
    // The join goes through id_doccja, so a row comes back only if the movement carries the id of
    // the document written with it. The glosa and justifica both hold the note typed on the
    // screen, and the cash line holds the fund and session split from the chosen value.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', m.tipo, m.monto, m.descripcion, m.justifica, d.id_caja, d.id_control,"
                                  " d.percontab, c.glosa, c.razsocial) FROM ctb_ctacte_socio m JOIN ctb_docemitidos_cab c"
                                  " ON c.id_documento = m.id_doccja JOIN ctb_docemitidos_det d ON d.id_documento ="
                                  " c.id_documento"))
                  .texto(),
              QStringLiteral("R|50.00|RETIRO DE CUENTA CORRIENTE|RETIRO PARCIAL|F01|C000000001|XXXXXX|RETIRO PARCIAL|ANA "
                             "PEREZ O'NEIL"));

    using H = loans::frm_ctacte_socio;
    const zv::Valor r = abrir<H>("frm_ctacte_socio", zv::Valor(QStringLiteral("S0000001")), [&](H& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Cuenta Corriente: ANA PEREZ O'NEIL"));
        EXPECT_EQ(s.txtsaldo->valor(), *zv::Decimal::desde_texto(QStringLiteral("185.40")));
        const auto& c = s.grdmovimientos->cursor();
        ASSERT_EQ(c.num_filas(), 3);
        // The grid shows the description and the note run together with no space between them.
        EXPECT_EQ(c.valor(0, "descripcion").texto(), QStringLiteral("AHORRO MENSUALDEPOSITO EN CAJA"));
        // F3 shows the hidden button; it acts on a deposit without document only.
        EXPECT_FALSE(s.btnmodificar->isVisibleTo(&s));
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QCoreApplication::sendEvent(s.grdmovimientos, &f3);
        EXPECT_TRUE(s.btnmodificar->isVisibleTo(&s));
        // The cursor holds the word RETIRO here, where the table stores R. The click on this row
        // must open nothing.
        s.grdmovimientos->set_fila_actual(c.localizar(QStringLiteral("tipo"), QStringLiteral("RETIRO")));
        s.btnmodificar->click();
        EXPECT_TRUE(guion->pantallas().filter(QStringLiteral("frm_modificar_monto_ctacte")).isEmpty());
        // Registered just before the deposit's turn, so the name can be opened now; the queued X
        // answers in place of a user.
        ui::registrar_pantalla<cambio_monto_prueba>(QStringLiteral("frm_modificar_monto_ctacte"));
        guion->responder_con(QStringLiteral("frm_modificar_monto_ctacte"), zv::Valor(QStringLiteral("X")));
        s.grdmovimientos->set_fila_actual(0);
        s.btnmodificar->click();
        EXPECT_FALSE(guion->pantallas().filter(QStringLiteral("frm_modificar_monto_ctacte")).isEmpty());
    });
    EXPECT_EQ(r.texto(), QStringLiteral("A"));
}

TEST_F(CtaCte, ElServidorLeeElSaldoDeNuevo) {
    abonar("200.00");
    abonar("35.40");
    ASSERT_TRUE(datos::AuxEcon().retirar_ctacte(retiro("50.00")));
    const std::pair<const char*, const char*> rechazos[] = {{"185.41", "No puede retirar el monto ingresado"},
                                                            {"-10.00", "El monto a retirar debe ser mayor a 0.00"},
                                                            {"0.00", "El monto a retirar debe ser mayor a 0.00"}};
    for (const auto& [monto, texto] : rechazos) {
        EXPECT_FALSE(datos::AuxEcon().retirar_ctacte(retiro(monto))) << monto;
        // The text is compared as well, because an amount of zero or less must be refused for its
        // sign and not for the balance.
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(texto));
    }
    // Still the document of the first withdrawal; the three refusals added none.
    EXPECT_EQ(contar("ctb_docemitidos_cab"), 1);
    ASSERT_TRUE(datos::AuxEcon().retirar_ctacte(retiro("185.40")));
    EXPECT_EQ(contar("ctb_docemitidos_cab"), 2);
    EXPECT_EQ(contar("ctb_docemitidos_det"), 2);
    const auto s = datos::Contabilidad().saldo_ctacte_socio();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->valor(s->localizar(QStringLiteral("id_persona"), QStringLiteral("S0000001")), "monto").numero(),
              zv::Decimal(0));
}

// First two withdrawals compete for one balance: 120.00 fits in 185.40, but two would need 240.00.
// Then a withdrawal that the balance does allow is made to fail at its movement, to show that
// nothing of it remains.
TEST_F(CtaCte, DosRetirosALaVezYUnFalloEnElMovimiento) {
    abonar("185.40");
    // A lambda, so that each use reads the fund again; antes keeps the value from before the
    // withdrawals.
    const auto fondo = [] { return leer(QStringLiteral("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = 'F01'")).numero(); };
    const zv::Decimal antes = fondo();
    // Atomic because the workstations add to it at the same time.
    std::atomic<int> hechos{0};
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
        const auto r = retiro("120.00");
        // The procedure is called on each workstation's own connection, and the values must follow
        // the order of its parameters. A call that goes through adds 1, so a sum of 1 means one
        // paid and the other was refused.
        hechos += zv::prueba::llamar(cn, QStringLiteral("ctb_retiro_ctacte_socio"),
                                     {r.id_socio, r.fecha, r.id_doctrib, r.id_serie, r.id_control, r.id_fondo, r.monto,
                                      r.anotacion, r.id_usuario, r.hoy});
    });
    EXPECT_EQ(hechos.load(), 1);
    EXPECT_EQ(contar("ctb_docemitidos_cab"), 1);
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_ctacte_socio WHERE tipo = 'R'")).entero(), 1);
    // The withdrawal's cash left the fund once.
    EXPECT_EQ((antes - fondo()).texto(2), "120.00");

    // The trigger rejects the insert of the movement. The 10.00 asked for below is within the
    // 65.40 left, so the balance cannot be what refuses it, and unchanged documents, lines and
    // fund show that the whole withdrawal was undone.
    cashdesk::prueba::FalloForzado f(QStringLiteral("prueba_falla_movimiento"),
                                     QStringLiteral("BEFORE INSERT ON ctb_ctacte_socio FOR EACH ROW "
                                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fallo forzado'"));
    // Without the trigger in place the refusal below would prove nothing.
    ASSERT_TRUE(f.ok());
    EXPECT_FALSE(datos::AuxEcon().retirar_ctacte(retiro("10.00")));
    EXPECT_EQ(contar("ctb_docemitidos_cab"), 1);
    EXPECT_EQ(contar("ctb_docemitidos_det"), 1);
    EXPECT_EQ((antes - fondo()).texto(2), "120.00");
}

// Opens the screen without a member and tries the code empty, too short, unknown, valid and
// changed after a valid lookup. The messages pile up over the whole run and are compared in order
// at the end.
TEST_F(CtaCte, AbonoBuscaConOchoCaracteres) {
    using A = loans::frm_abono_ctacte_socio;
    abrir<A>("frm_abono_ctacte_socio", zv::Valor(), [&](A& s) {
        s.btnregistrar->click();
        // Seven characters, one short of a member's code, so the lookup must leave the name empty.
        s.txtidsocio->setText(QStringLiteral("S000000"));
        s.buscar();
        EXPECT_EQ(s.txtnombre->text(), QString());
        s.btnregistrar->click();
        s.txtidsocio->setText(QStringLiteral("S0000099"));
        s.buscar();
        s.txtidsocio->setText(QStringLiteral("S0000001"));
        s.buscar();
        // A code changed after its lookup is looked up again before the save.
        s.txtidsocio->setText(QStringLiteral("S0000098"));
        s.txtdescripcion->setText(QStringLiteral("X"));
        s.txtanotacion->setText(QStringLiteral("Y"));
        // All the other fields are filled by now, so the unknown code alone must stop the save.
        s.txtmonto->set_valor(zv::Decimal(5));
        s.btnregistrar->click();
    });
    // Two messages ask for a member, then one is for S0000099 and one for S0000098; the valid
    // lookup of S0000001 between them adds none.
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Seleccione Socio"), QStringLiteral("Seleccione socio"),
                                           QStringLiteral("El Código ingresado no se encuentra registrado"),
                                           QStringLiteral("El Código ingresado no se encuentra registrado")}));
    EXPECT_EQ(contar("ctb_ctacte_socio"), 0);
}

}  // namespace
