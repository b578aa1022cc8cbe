// Liquidation and refunds on the server: the refusals, the row an accumulated amount keeps, a
// debt settled from what is owed, refunds down to 0.00, and two workstations at once.
#include <gtest/gtest.h>

#include "loans/auxecon.h"
#include "members/generales.h"
#include "prestamos_prueba.h"
#include "loans/frm_devolucion.h"
#include "loans/frm_liquida_socio.h"
#include "members/ctrs_contenedores.h"
#include "billing/ctrs_caja.h"
#include "prueba_servicios.h"

namespace {

using zv::Decimal;

// Works on four seeded people, each in a different situation, and calls the server both directly
// and from several connections at once.
class Liquidacion : public loans::prueba::BasePantallas {
public:
    static void SetUpTestSuite() {
        BaseDecisiones::SetUpTestSuite();
        // Devolucion derives from this class and inherits this function, so it can run once per
        // suite. The flag keeps the plain INSERTs from being sent a second time.
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        // S0000021 can be liquidated and has 320 accumulated; S0000022 still holds a stall;
        // S0000023 is not a member; S0000024 is already liquidated and is owed 1250. The refusals
        // use the last three, the refunds use S0000024, and fund F01 starts at 5000.
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, fecregistro) VALUES"
            " ('S0000021', '21000021', 'LUNA', 'MEZA', 'OLGA', 1, '2010-01-01'),"
            " ('S0000022', '21000022', 'MORA', 'NIETO', 'PACO', 1, '2010-01-01'),"
            " ('S0000023', '21000023', 'NUÑEZ', 'ORE', 'RITA', 0, '2010-01-01'),"
            " ('S0000024', '21000024', 'ORTIZ', 'PAZ', 'SARA', 1, '2010-01-01')",
            "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
            " ('0000000901', '2015-01-01', 'S', 'S0000022', '00001', 1)",
            "INSERT INTO gen_liquida_socio (id_socio, monto_acumulado, id_asignacion) VALUES ('S0000021', 320, 'AS01')",
            "INSERT INTO gen_liquida_socio (id_socio, monto_acumulado, id_liquidacion, fec_liquidacion, monto_liquida,"
            " saldo_liquida) VALUES ('S0000024', 0, '0000000901', '2025-01-10', 1250, 1250)",
            "INSERT IGNORE INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES"
            " ('S03', 'E003', 20, 'E', 1)",
            "UPDATE cja_fondoopera_cab SET saldo_actual = 5000 WHERE id_fondo = 'F01'",
            // S0000021 paid contributions of 150.00 and 80.50 and still owes an order of 40.00.
            "UPDATE prg_parametros SET valor_parametro = '0009' WHERE id_parametro = 'CJA09'",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_persona, monto, saldo) VALUES"
            " ('0000000951', 'I', 'S0000021', 230.50, 0), ('0000000952', 'I', 'S0000021', 40, 40)",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo) VALUES"
            " ('0000000951', '0000000951', '0009', 150, 0), ('0000000952', '0000000951', '0009', 80.50, 0),"
            " ('0000000953', '0000000952', '0051', 40, 40)",
        };
        for (const char* s : sentencias) {
            // A statement that fails is reported with its text and the loop goes on, so one run
            // shows all the failures.
            if (sentencia(QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
        }
    }
    // A refund to S0000024 dated 4 March 2025, filled by position: S03 is the order's series, F01
    // the fund, E01 the document's series. The amount is parsed from text to stay exact to the
    // cent, and it must be a valid number because the result is dereferenced unchecked.
    static datos::pago_devolucion pago(const char* monto) {
        return {QStringLiteral("S0000024"), QDate(2025, 3, 4), QStringLiteral("S03"), QStringLiteral("F01"),
                QStringLiteral("E01"), *Decimal::desde_texto(QString::fromLatin1(monto)), QStringLiteral("U0001"),
                QDate(2025, 3, 4)};
    }
    // What is still owed to the member; refunds and discounted debts both lower it.
    static Decimal saldo(const char* socio) {
        return leer(QStringLiteral("SELECT saldo_liquida FROM gen_liquida_socio WHERE id_socio = ?"),
                    {QString::fromLatin1(socio)})
            .numero();
    }
    static Decimal fondo() { return leer(QStringLiteral("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = 'F01'")).numero(); }
};

// Each refusal must give its own text, and none may change the liquidation that already exists.
TEST_F(Liquidacion, RechazosAlLiquidar) {
    const std::pair<const char*, const char*> casos[] = {
        {"S0000023", "El registro seleccionado no es socio"},
        {"S0000022", "No se puede previsualizar o generar la liquidación de Socio por que el socio tiene puestos aun asignados"},
        {"S0000024", "Ya Existe liquidación de este Socio"},
    };
    for (const auto& [socio, texto] : casos) {
        SCOPED_TRACE(socio);
        EXPECT_FALSE(datos::AuxEcon().liquidar_socio(QString::fromLatin1(socio), Decimal(100), QDate(2025, 3, 4)));
        // Read straight after the refused call, since it holds the latest failure.
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(texto));
    }
    // The refused attempt asked for 100; the balance must still be the earlier 1250.
    EXPECT_EQ(saldo("S0000024"), Decimal(1250));
}

TEST_F(Liquidacion, ElAcumuladoQuedaEnSuFilaYUnaDeudaSeDescuenta) {
    // What the screen adds up: the accumulated line first, then what the server computes.
    const auto montos = datos::Generales().liquida_montos_devolver(QStringLiteral("S0000021"));
    ASSERT_TRUE(montos);
    EXPECT_EQ(montos->localizar(QStringLiteral("desc_concepto"), QStringLiteral("ACUMULADO A DICIEMBRE DEL 2023")), -1)
        << "the accumulated amount is the screen's own first line";
    // 230.50 is the two paid contributions, 150.00 and 80.50. With the 320 accumulated the total
    // is 550.50; the unpaid order of 40.00 is not part of it.
    const Decimal total = Decimal(320) + *Decimal::desde_texto(QStringLiteral("230.50"));
    const auto r = datos::AuxEcon().liquidar_socio(QStringLiteral("S0000021"), total, QDate(2025, 3, 4));
    ASSERT_TRUE(r) << msg().textos().join(u'\n').toStdString();
    // The liquidation fills the member's existing row: the accumulated 320.00 and AS01 stay, and
    // the new id, date and amounts are added beside them. The balance starts equal to the amount
    // liquidated.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', monto_acumulado, id_asignacion, id_liquidacion, fec_liquidacion,"
                                  " monto_liquida, saldo_liquida) FROM gen_liquida_socio WHERE id_socio = 'S0000021'"))
                  .texto(),
              QStringLiteral("320.00|AS01|%1|2025-03-04|550.50|550.50").arg(r->valor(0, 0).texto()));
    // Returns the rows changed: 550.50 less 40 leaves 510.50.
    EXPECT_EQ(datos::AuxEcon().descontar_liquidacion(QStringLiteral("S0000021"), Decimal(40)), 1);
    EXPECT_EQ(saldo("S0000021"), *Decimal::desde_texto(QStringLiteral("510.50")));
    // 600 is more than the 510.50 left, so no row changes and the balance stays, with no partial
    // discount.
    EXPECT_EQ(datos::AuxEcon().descontar_liquidacion(QStringLiteral("S0000021"), Decimal(600)), 0);
    EXPECT_EQ(saldo("S0000021"), *Decimal::desde_texto(QStringLiteral("510.50")));
}

TEST_F(Liquidacion, DosLiquidacionesALaVez) {
    // Atomic because the stations add to it from concurrent calls.
    std::atomic<int> hechas{0};
    zv::prueba::en_estaciones(3, [&](int, conexion::MySql& cn) {
        hechas += zv::prueba::llamar(cn, QStringLiteral("gen_liquidar_socio"),
                                     {QStringLiteral("S0000021"), Decimal(500), QDate(2025, 3, 4)});
    });
    // Three stations ask for the same liquidation and exactly one may succeed; the others must
    // find it done.
    EXPECT_EQ(hechas.load(), 1);
    EXPECT_EQ(saldo("S0000021"), Decimal(500));
}

TEST_F(Liquidacion, DevolucionesHastaCero) {
    // One cent above the 1250 owed, the smallest excess that must be refused.
    EXPECT_FALSE(datos::AuxEcon().pagar_devolucion(pago("1250.01")));
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("Debe de Inresar un monto no mayor al que se adeuda"));
    EXPECT_FALSE(datos::AuxEcon().pagar_devolucion(pago("-10.00")));
    // A valid amount with no order series, so the missing series is the reason for the refusal.
    auto sin_serie = pago("10.00");
    sin_serie.id_serie_orden.clear();
    EXPECT_FALSE(datos::AuxEcon().pagar_devolucion(sin_serie));
    // Three refused refunds must leave the fund as it was.
    EXPECT_EQ(fondo(), Decimal(5000));
    const auto a = datos::AuxEcon().pagar_devolucion(pago("500.00"));
    ASSERT_TRUE(a) << msg().textos().join(u'\n').toStdString();
    // Follows one refund through the order, its detail, the issued document and the received one.
    // The two comparisons yield 1 when the detail and the cash movement point at each other. The
    // order number moves from the seeded 20 to 00000021, the period 202503 comes from the refund
    // date, and the order is born paid, with saldo 0.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', c.tipo_recibo, c.serie, c.correlativo, c.id_periodo, c.monto, c.saldo,"
                                  " d.id_concepto, d.saldo, e.id_ordcobro_det = d.id_registro, d.id_regmovcaja = e.id_registro,"
                                  " e.id_fondo_cab, v.serrecibo, v.numrecibo, v.total)"
                                  " FROM cja_recibo_cab c JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro"
                                  " JOIN ctb_doctrib_emite_det e ON e.id_ordcobro_cab = c.id_registro"
                                  " JOIN ctb_doctrib_recibe_cab v ON v.id_documento = e.id_documento WHERE c.id_registro = ?"),
                   {a->valor(0, "id_orden")})
                  .texto()
                  .replace(QStringLiteral(".000000"), QString()),
              QStringLiteral("E|E003|00000021|202503|500|0|%1|0|1|1|F01|E001|00000011|500")
                  .arg(leer(QStringLiteral("SELECT valor_parametro FROM prg_parametros WHERE id_parametro = 'CJA25'")).texto()));
    // The exact remainder is accepted: 1250 less 500 less 750 is 0, and the fund goes from 5000 to
    // 3750.
    ASSERT_TRUE(datos::AuxEcon().pagar_devolucion(pago("750.00")));
    EXPECT_EQ(saldo("S0000024"), Decimal(0));
    EXPECT_EQ(fondo(), Decimal(3750));
    const auto pendientes = datos::Generales().liquidaciones_adeuda();
    ASSERT_TRUE(pendientes);
    // A balance of zero takes the member off the list of pending refunds.
    EXPECT_EQ(pendientes->localizar(QStringLiteral("id_socio"), QStringLiteral("S0000024")), -1);
}

// Stations 0 and 1 each try to refund 800 while station 2 adds 100 to the same fund. Both refunds
// would need 1600 of the 1250 owed, so one has to be refused.
TEST_F(Liquidacion, DosDevolucionesALaVezYElFondoMovidoPorOtro) {
    std::atomic<int> hechas{0};
    zv::prueba::en_estaciones(3, [&](int i, conexion::MySql& cn) {
        if (i == 2) {
            // Another workstation moves the same fund meanwhile.
            zv::prueba::llamar(cn, QStringLiteral("cja_mover_saldo_fondo"), {QStringLiteral("F01"), Decimal(100)});
            return;
        }
        const auto p = pago("800.00");
        hechas += zv::prueba::llamar(cn, QStringLiteral("gen_pago_devolucion"),
                                     {p.id_socio, p.fecha, p.id_serie_orden, p.id_fondo, p.id_serie_doc, p.monto,
                                      p.id_usuario, p.hoy});
    });
    EXPECT_EQ(hechas.load(), 1);
    EXPECT_EQ(saldo("S0000024"), Decimal(450));
    // Both movements must survive: 5000 less 800 plus 100 is 4300. Were one to overwrite the
    // other, this would read 4200 or 5100.
    EXPECT_EQ(fondo(), Decimal(5000 - 800 + 100));
    // The refused refund must leave no document behind.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_doctrib_recibe_cab")).entero(), 1);
}

}  // namespace

namespace {

// Repeats the refunds and the liquidation through the screens, on the same seeded data.
class Devolucion : public Liquidacion {
public:
    void SetUp() override {
        Liquidacion::SetUp();
        // The same day that pago() uses, so both ways of paying work on one date.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2025, 3, 4), QTime(9, 0)); };
    }
};

TEST_F(Devolucion, DesdeLaListaHastaCero) {
    guion->responder(QStringLiteral("frm_lista_liquidaciones_deudas"), [&](ui::form_base& f) {
        auto& l = static_cast<loans::frm_lista_liquidaciones_deudas&>(f);
        const int fila = l.grdliquidaciones->cursor().localizar(QStringLiteral("id_socio"), QStringLiteral("S0000024"));
        ASSERT_GE(fila, 0);
        // In turn: one cent too much, a part, and the exact rest. The refused first try must not
        // affect the two that follow.
        for (const char* monto : {"1250.01", "500.00", "750.00"}) {
            // Scripted anew on each turn, before pagar opens the screen, because the handler
            // refers to this turn's amount.
            guion->responder(QStringLiteral("frm_pago_devolucion"), [&](ui::form_base& g) {
                auto& s = static_cast<loans::frm_pago_devolucion&>(g);
                EXPECT_EQ(s.cmbseriedoc->value(), QStringLiteral("E01"));
                EXPECT_FALSE(s.cmbseriedoc->isEnabled());
                EXPECT_EQ(s.cmbfondo->value(), QStringLiteral("F01")) << "the default fund of cja34";
                // The order series is chosen by hand, while the document series arrives fixed and
                // the fund arrives with its default.
                s.cntserie->CmbSerie->set_value(QStringLiteral("S03"));
                s.txtmonto->set_valor(*Decimal::desde_texto(QString::fromLatin1(monto)));
                s.btnregistrar->click();
                // A refused amount leaves the screen open, and it has to be closed before the next
                // turn.
                if (!s.cerrado()) s.pedir_cierre();
            });
            // The row is looked up again on each turn rather than reusing fila, since the list can
            // change after a payment.
            l.pagar(l.grdliquidaciones->cursor().localizar(QStringLiteral("id_socio"), QStringLiteral("S0000024")));
        }
        EXPECT_EQ(l.grdliquidaciones->cursor().localizar(QStringLiteral("id_socio"), QStringLiteral("S0000024")), -1)
            << "paid: it leaves the pending list";
        l.pedir_cierre();
    });
    ui::abrir_pantalla(QStringLiteral("frm_lista_liquidaciones_deudas"));
    // One refusal and two receipts, in the order of the amounts.
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Debe de Inresar un monto no mayor al que se adeuda"),
                                           QStringLiteral("Egreso Registrado, ¿Desea Imprimir el Recibo de Egreso?"),
                                           QStringLiteral("Egreso Registrado, ¿Desea Imprimir el Recibo de Egreso?")}));
    EXPECT_EQ(saldo("S0000024"), Decimal(0));
    // The same final figure as calling the server directly: 1250 left the fund of 5000.
    EXPECT_EQ(fondo(), Decimal(3750));
}

}  // namespace

namespace {

// Stands in for the older voucher screen, which the test answers.
class comprobante_prueba : public ui::form_base {
public:
    explicit comprobante_prueba(QWidget* padre) : ui::form_base(padre) {}
    int num_argumentos() const override { return 1; }
};

// First the members who cannot be liquidated, then S0000021 liquidated twice from the same
// starting data, with the voucher for the debt answered in two ways.
TEST_F(Devolucion, PantallaDeLiquidacion) {
    for (const char* socio : {"S0000023", "S0000022", "S0000024"}) {
        msg().limpiar();
        ui::abrir_pantalla(QStringLiteral("frm_liquida_socio"), {QString::fromLatin1(socio)});
        // The screen is refused before it is shown, with a single message, so the user never sees
        // an empty liquidation.
        EXPECT_FALSE(guion->aperturas().back().mostrada) << socio;
        EXPECT_EQ(msg().textos().size(), 1) << socio;
    }
    ui::registrar_pantalla<comprobante_prueba>(QStringLiteral("frm_generar_comprobante_pago"));
    // The first pair fixes the element type and the second follows it. With S the debt of 40 is
    // taken off and 510.50 remains; with X nothing is discounted and 550.50 remains.
    for (const auto& [respuesta, queda] : {std::pair{"S", "510.50"}, {"X", "550.50"}}) {
        SCOPED_TRACE(respuesta);
        // The first turn leaves S0000021 liquidated, and a second liquidation would be refused, so
        // the data is put back before each turn.
        reponer_estado();
        msg().limpiar();
        guion->responder(QStringLiteral("frm_liquida_socio"), [&](ui::form_base& f) {
            auto& s = static_cast<loans::frm_liquida_socio&>(f);
            EXPECT_EQ(s.grdmontos->cursor().valor(0, "desc_concepto").texto(), QStringLiteral("ACUMULADO A DICIEMBRE DEL 2023"));
            // The accumulated 320 on the first line plus the 230.50 computed by the server.
            EXPECT_EQ(s.txttotal->valor(), *Decimal::desde_texto(QStringLiteral("550.50")));
            EXPECT_EQ(s.txtdeudas->valor(), Decimal(40));
            ASSERT_TRUE(s.chkcobrar->isEnabled());
            s.chkcobrar->setChecked(true);
            // Scripted before the button is pressed, because liquidating with the box ticked opens
            // the voucher screen.
            guion->responder_con(QStringLiteral("frm_generar_comprobante_pago"), zv::Valor(QString::fromLatin1(respuesta)));
            s.btnliquidar->click();
        });
        ui::abrir_pantalla(QStringLiteral("frm_liquida_socio"), {QStringLiteral("S0000021")});
        // The liquidation is reported as done in both turns; an X from the voucher does not undo
        // it.
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Liquidación de Socio efectuada")});
        EXPECT_EQ(saldo("S0000021"), *Decimal::desde_texto(QString::fromLatin1(queda)));
        // The amount liquidated stays at 550.50 in both turns: a discounted debt lowers the
        // balance, not this record.
        EXPECT_EQ(leer(QStringLiteral("SELECT monto_liquida FROM gen_liquida_socio WHERE id_socio = 'S0000021'")).numero(),
                  *Decimal::desde_texto(QStringLiteral("550.50")));
    }
}

}  // namespace
