// The payment screens offscreen: a person loaded by id or DNI, an order paid whole or in part
// through the cash dialog, the payment step's refusal shown and the person loaded again, the
// amount correction kept to cja01, the partial-payment screens and the two cash dialogs.
#include <gtest/gtest.h>

#include "billing/frm_pagos_parciales.h"
#include "billing/frm_pagos_persona.h"
#include "billing/objeto_dialogo.h"
#include "billing/pantallas.h"
#include "cashdesk/frm_dinero.h"
#include "cashdesk/pantallas.h"
#include "members/pantallas.h"
#include "pagos_prueba.h"
#include "ui/pantallas.h"

namespace {

using zv::Decimal;
using zv::Valor;

Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

class Pantallas : public billing::prueba::BasePagos {
protected:
    void SetUp() override {
        BasePagos::SetUp();
        ui::registrar_pantallas();
        members::registrar_pantallas();
        billing::registrar_pantallas();
        cashdesk::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        previo = ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(previo); }

    // The cash dialog of the person's screen answers: fund, amount received, confirmed.
    void recibir(const char* fondo, const char* recibido) {
        guion->responder("frm_recep_dinero", [fondo, recibido](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_recep_dinero&>(p);
            d.cmbfondo->set_value(QString::fromLatin1(fondo));
            d.txtrecibido->set_valor(dec(recibido));
            d.confirmar();
        });
    }
    static void cargar(billing::frm_personas_deudas& f, const QString& criterio) {
        f.txtcriterio->setText(criterio);
        f.cargar();
    }
    static void elegir(billing::frm_personas_deudas& f, const QString& orden) {
        const int i = f.grdrecibos->cursor().localizar(QStringLiteral("id_registro"), Valor(orden));
        ASSERT_GE(i, 0) << orden.toStdString();
        f.grdrecibos->set_fila_actual(i);
        f.mostrar_recibo();
    }
    std::shared_ptr<ui::GuionPantallas> guion, previo;
};

TEST_F(Pantallas, CargarPorIdODni) {
    billing::frm_personas_deudas f;
    ASSERT_TRUE(f.init({}));
    const struct {
        const char* criterio;
        const char* mensaje;  // empty: loads
        const char* persona;
        const char* queda;    // the criterion afterwards
    } casos[] = {
        {"", "Ingrese Valor en Criterio de Busqueda", "", ""},
        {"4222", "El Criterio de busqueda debe de tener 8 caracteres", "", "4222"},
        {"ABCDEFGH", "El Id o DNI ingresado no esta registrado en la base de datos", "", ""},
        {"42222222", "", "S0000021", "42222222"},  // the member's DNI
        {"30000031", "", "30000031", "30000031"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.criterio);
        msg().limpiar();
        cargar(f, QString::fromLatin1(k.criterio));
        EXPECT_EQ(msg().textos(), *k.mensaje ? QStringList{QString::fromUtf8(k.mensaje)} : QStringList{});
        EXPECT_EQ(f.txtcriterio->text(), QString::fromLatin1(k.queda));
        if (*k.mensaje == 0) {
            EXPECT_EQ(f.id_persona(), QString::fromLatin1(k.persona));
        }
    }
    EXPECT_EQ(f.lblnombre->text(), "ANA CUBA RIOS");
    // The filter: all four orders, then those with a balance (first chosen and shown).
    EXPECT_EQ(f.grdrecibos->cursor().num_filas(), 4);
    f.chkpendientes->set_value(1);
    f.filtrar();
    EXPECT_EQ(f.grdrecibos->cursor().num_filas(), 4);
    EXPECT_FALSE(f.lblrecibo->text().isEmpty());
    EXPECT_GT(f.grddetalle->cursor().num_filas(), 0);
}

TEST_F(Pantallas, PagoTotalConYSinVuelto) {
    const struct {
        const char* orden;
        const char* pagada;
        const char* recibido;
        const char* vuelto;
    } casos[] = {{"R000000010", "D000000011", "37.80", "0.00"}, {"R000000011", "D000000014", "50.00", "12.20"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.orden);
        msg().limpiar();
        billing::frm_personas_deudas f;
        ASSERT_TRUE(f.init({}));
        cargar(f, "30000031");
        elegir(f, k.orden);
        msg().respuesta_por_omision = zv::Respuesta::Si;
        const QString antes = saldo_fondo("001");
        guion->limpiar();
        recibir("001", k.recibido);
        f.pago_total();
        EXPECT_EQ(msg().textos().first(), QStringLiteral("Confirma el pago de total del Recido: R001-000000") + QString(k.orden).right(2) + u'?');
        const QString id = leer("SELECT id_cabmov FROM cja_fondoopera_det WHERE id_detrecibo = ?",
                                {QString(k.orden) == "R000000010" ? QString("D000000012") : QString("D000000015")})
                               .texto();
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det WHERE id_cabmov = ?", {id}), 2);
        EXPECT_EQ(saldo_orden(k.orden), "0.00");
        EXPECT_EQ(saldo_fondo("001"), (*Decimal::desde_texto(antes) + dec("37.80")).texto(2));
        // One payment row, exact cash included.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_pago WHERE id_cabmov = ?", {id}), 1);
        EXPECT_EQ(dinero("SELECT monto_vuelto FROM cja_recibo_pago WHERE id_cabmov = ?", {id}), k.vuelto);
        EXPECT_EQ(leer("SELECT id_regmovcaja FROM cja_recibo_det WHERE id_registro = ?", {QString(k.pagada)}).texto().left(1), "F");
        // The print of the income receipt was asked for with the new id, and the person reloaded.
        EXPECT_EQ(f.id_persona(), "30000031");
        msg().respuesta_por_omision = zv::Respuesta::No;
    }
}

TEST_F(Pantallas, PagoParcialDeDosLineas) {
    billing::frm_personas_deudas f;
    ASSERT_TRUE(f.init({}));
    cargar(f, "30000031");
    elegir(f, "R000000012");
    guion->responder_con("frm_item_sel_pago", Valor("D000000017|D000000019|"));
    recibir("001", "40.00");
    f.pago_parcial();
    EXPECT_EQ(guion->pantallas(), (QStringList{"frm_item_sel_pago", "frm_recep_dinero"}));
    EXPECT_EQ(saldo_orden("R000000012"), "20.00");
    EXPECT_EQ(saldo_linea("D000000018"), "20.00");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_pago WHERE id_recibo = 'R000000012'"), 1);
    // The picker closed without a choice, or the cash dialog not confirmed: nothing written.
    const long long movimientos = contar("SELECT COUNT(*) FROM cja_fondoopera_det");
    guion->responder_con("frm_item_sel_pago", Valor("X"));
    f.pago_parcial();
    guion->responder_con("frm_item_sel_pago", Valor("D000000018|"));
    guion->responder("frm_recep_dinero", [](ui::form_base& p) { p.cerrar(); });
    f.pago_parcial();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det"), movimientos);
}

// Another workstation of the cashier paid a line after the screen loaded: the payment is refused whole, the
// screen says so and shows what is stored now.
TEST_F(Pantallas, LineaPagadaEntretantoRechazaElPago) {
    billing::frm_personas_deudas f;
    ASSERT_TRUE(f.init({}));
    cargar(f, "30000031");
    elegir(f, "R000000012");
    ASSERT_FALSE(datos::Caja().pagar_lineas("R000000012", {{"D000000017", dec("10")}}, "001", QDate(2026, 7, 27), dec("10"),
                                            dec("10"), Decimal(0), "U0001")
                     .isEmpty());
    const long long movimientos = contar("SELECT COUNT(*) FROM cja_fondoopera_det");
    msg().limpiar();
    msg().respuesta_por_omision = zv::Respuesta::Si;
    recibir("001", "60.00");
    f.pago_total();
    ASSERT_GE(msg().textos().size(), 2);
    EXPECT_TRUE(msg().textos().at(1).contains("Una línea del recibo ya no tiene el saldo a cobrar")) << msg().textos().join("\n").toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det"), movimientos);
    EXPECT_EQ(saldo_orden("R000000012"), "50.00");
    // Reloaded: the order shows the balance stored now.
    const int i = f.grdrecibos->cursor().localizar(QStringLiteral("id_registro"), Valor("R000000012"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(f.grdrecibos->cursor().valor(i, "saldo").numero().texto(2), "50.00");
}

// Orders with negative lines (a start-of-day rounding line, a discount), paid through the
// person's screen: a whole payment settles every line, negative ones with their sign, and the
// fund and the payment row take the net; a part payment carries the negative line along; cash a
// cent short is refused with nothing written.
TEST_F(Pantallas, OrdenesConLineasNegativas) {
    const struct {
        const char* caso;
        std::vector<std::pair<const char*, const char*>> lineas;  // concept, amount
        const char* elegidas;   // the picker's answer; empty: whole payment
        const char* recibido;
        const char* mensaje;    // the last message; empty: paid
        const char* saldos;     // the header's balance, then each line's
        const char* pago;       // "net received change"; empty: none
    } casos[] = {
        {"redondeo, pago total exacto", {{"0012", "25.50"}, {"0005", "12.33"}, {"0039", "-0.03"}}, "", "37.80", "",
         "0.00 0.00 0.00 0.00", "37.80 37.80 0.00"},
        {"redondeo, pago parcial", {{"0012", "25.50"}, {"0005", "12.33"}, {"0039", "-0.03"}}, "DN00000002|", "20.00", "",
         "25.50 25.50 0.00 0.00", "12.30 20.00 7.70"},
        {"descuento, con vuelto", {{"0012", "50.00"}, {"0040", "-5.00"}}, "", "50.00", "", "0.00 0.00 0.00",
         "45.00 50.00 5.00"},
        {"un céntimo menos", {{"0012", "25.50"}, {"0005", "12.33"}, {"0039", "-0.03"}}, "", "37.79",
         "El monto recibido no puede ser menor al monto a cobrar", "37.80 25.50 12.33 -0.03", ""},
        {"cabecera bajo cero", {{"0039", "-0.03"}}, "", "1.00", "Este recibo no tiene saldo a cancelar", "-0.03 -0.03", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        BasePagos::SetUp();  // the tables as seeded
        QStringList ids;
        zv::Decimal total(0);
        for (const auto& [concepto, monto] : k.lineas) total += dec(monto);
        ASSERT_GE(sentencia("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, fecemision, id_persona, "
                            "monto, saldo) VALUES ('RN00000001', 'I', 'R001', '00000090', '2026-07-01', '30000032', ?, ?)",
                            {Valor(total), Valor(total)}),
                  0);
        for (const auto& [concepto, monto] : k.lineas) {
            ids << QStringLiteral("DN%1").arg(ids.size() + 1, 8, 10, QChar(u'0'));
            ASSERT_GE(sentencia("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo) "
                                "VALUES (?, 'RN00000001', ?, ?, ?)",
                                {ids.last(), QString(concepto), Valor(dec(monto)), Valor(dec(monto))}),
                      0);
        }
        const Decimal fondo = *Decimal::desde_texto(saldo_fondo("001"));
        const long long movimientos = contar("SELECT COUNT(*) FROM cja_fondoopera_det");
        billing::frm_personas_deudas f;
        ASSERT_TRUE(f.init({}));
        cargar(f, "30000032");
        elegir(f, "RN00000001");
        msg().limpiar();
        msg().respuesta_por_omision = zv::Respuesta::Si;
        guion->limpiar();
        // The dialog is answered once; a refusal leaves it open, and it is closed.
        guion->responder("frm_recep_dinero", [&k](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_recep_dinero&>(p);
            d.cmbfondo->set_value("001");
            d.txtrecibido->set_valor(dec(k.recibido));
            d.confirmar();
            if (!d.cerrado()) d.cerrar();
        });
        if (*k.elegidas) {
            guion->responder_con("frm_item_sel_pago", Valor(k.elegidas));
            f.pago_parcial();
        } else {
            f.pago_total();
        }
        msg().respuesta_por_omision = zv::Respuesta::No;
        if (*k.mensaje) {
            ASSERT_FALSE(msg().textos().isEmpty());
            EXPECT_EQ(msg().textos().last(), QString::fromUtf8(k.mensaje));
        }
        QStringList saldos{saldo_orden("RN00000001")};
        for (const QString& id : ids) saldos << saldo_linea(id);
        EXPECT_EQ(saldos.join(u' '), k.saldos);
        const QString id = leer("SELECT id_cabmov FROM cja_recibo_pago WHERE id_recibo = 'RN00000001'").texto();
        if (!*k.pago) {
            EXPECT_TRUE(id.isEmpty());
            EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det"), movimientos);
            EXPECT_EQ(saldo_fondo("001"), fondo.texto(2));
            continue;
        }
        ASSERT_FALSE(id.isEmpty());
        conexion::Ambito a;
        const auto p = gestor_bd::consultar(a.cn(),
                                            "SELECT monto_actual, monto_recbido, monto_vuelto FROM cja_recibo_pago WHERE id_cabmov = ?",
                                            {id});
        ASSERT_TRUE(p && p->num_filas() == 1);
        EXPECT_EQ(QStringList({p->valor(0, 0).numero().texto(2), p->valor(0, 1).numero().texto(2), p->valor(0, 2).numero().texto(2)})
                      .join(u' '),
                  k.pago);
        // The fund rose by the net, which its movements of the payment add up to.
        const Decimal neto = *Decimal::desde_texto(QString(k.pago).section(u' ', 0, 0));
        EXPECT_EQ(saldo_fondo("001"), (fondo + neto).texto(2));
        EXPECT_EQ(dinero("SELECT SUM(monto) FROM cja_fondoopera_det WHERE id_cabmov = ?", {id}), neto.texto(2));
    }
}

TEST_F(Pantallas, CorreccionDeMontoSoloConCja01) {
    for (int cja01 : {0, 1}) {
        SCOPED_TRACE(cja01);
        zv::ctx().ouser->set(QStringLiteral("cja01"), cja01);
        billing::frm_personas_deudas f;
        ASSERT_TRUE(f.init({}));
        cargar(f, "30000031");
        elegir(f, "R000000012");
        guion->limpiar();
        guion->responder_con("frm_modificar_monto_a_cobrar", Valor("N"));
        emit f.grddetalle->doubleClicked(f.grddetalle->model()->index(0, 0));  // a double click on the first line
        EXPECT_EQ(guion->pantallas(), cja01 ? QStringList{"frm_modificar_monto_a_cobrar"} : QStringList{});
    }
}

TEST_F(Pantallas, RecepcionDeDineroRechazaEnOrden) {
    zv::Registro o;
    guion->responder("frm_recep_dinero", [this](ui::form_base& p) {
        auto& d = dynamic_cast<billing::frm_recep_dinero&>(p);
        EXPECT_EQ(d.cmbfondo->value(), "001");  // the default fund
        d.cmbfondo->setCurrentIndex(-1);
        d.confirmar();
        d.cmbfondo->set_value("001");
        d.confirmar();
        d.txtrecibido->set_valor(dec("14.99"));
        d.confirmar();
        d.txtrecibido->set_valor(dec("20"));
        d.cntfecha->TxtFecha->clear();
        d.confirmar();
        EXPECT_EQ(msg().textos(), (QStringList{"Seleccione Fondo de Operaciones", "Ingrese Monto Recibido",
                                               "El monto recibido no puede ser menor al monto a cobrar",
                                               "Seleccione Fecha del Ingreso"}));
        // A changed date is kept.
        d.cntfecha->mostrar_fecha(QDate(2026, 7, 20));
        d.confirmar();
    });
    ASSERT_TRUE(billing::abrir_con_objeto("frm_recep_dinero", o, nullptr, {dec("15")}));
    EXPECT_EQ(o.get("Procesado").entero(), 1);
    EXPECT_EQ(o.get("Vuelto").numero().texto(2), "5.00");
    EXPECT_EQ(o.get("Fecha").fecha(), QDate(2026, 7, 20));
    // A zero amount does not open it.
    EXPECT_FALSE(billing::abrir_con_objeto("frm_recep_dinero", o, nullptr, {Decimal(0)}));
}

TEST_F(Pantallas, DialogoDeDinero) {
    const struct {
        const char* monto;
        const char* recibido;  // nullptr: closed at once
        const char* proceso;
        const char* vuelto;
        const char* mensaje;
    } casos[] = {
        {"50.00", "100.00", "S", "50.00", ""},
        {"50.00", "50.00", "S", "0.00", ""},
        {"50.00", "49.90", "X", "0.00", "No puede recibir un monto menor al que se debe cobrar"},
        {"50.00", nullptr, "X", "0.00", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.recibido ? k.recibido : "cerrado");
        msg().limpiar();
        zv::Registro o;
        guion->responder("frm_dinero", [&k](ui::form_base& p) {
            auto& d = dynamic_cast<cashdesk::frm_dinero&>(p);
            if (k.recibido) {
                d.txtrecibido->set_valor(dec(k.recibido));
                d.registrar();
            }
            if (!d.cerrado()) d.cerrar();
        });
        ASSERT_TRUE(billing::abrir_con_objeto("frm_dinero", o, nullptr, {dec(k.monto)}));
        EXPECT_EQ(o.get("Proceso").texto(), k.proceso);
        EXPECT_EQ(o.get("Vuelto").numero().texto(2), k.vuelto);
        EXPECT_EQ(o.get("Fondo_Seleccionado").texto(), *k.proceso == 'S' ? "001" : "");
        EXPECT_EQ(msg().textos(), *k.mensaje ? QStringList{k.mensaje} : QStringList{});
    }
}

// Both money dialogs show what is still missing as missing, with its sign, until the cash covers
// the amount; then the change.
TEST_F(Pantallas, ElVueltoMuestraLoQueFaltaConSuSigno) {
    const struct {
        const char* recibido;  // typed; empty: nothing yet
        const char* vuelto;    // as the box shows it
    } casos[] = {{"", "-119.34"}, {"100.00", "-19.34"}, {"119.33", "-0.01"}, {"119.34", "0.00"}, {"150.00", "30.66"},
                 {"1200.00", "1,080.66"}};
    for (const char* dialogo : {"frm_recep_dinero", "frm_dinero"}) {
        for (const auto& k : casos) {
            SCOPED_TRACE(std::string(dialogo) + " " + k.recibido);
            QString visto;
            guion->responder(dialogo, [&k, &visto](ui::form_base& p) {
                ui::txtnumdec* recibido = p.findChild<ui::txtnumdec*>(QStringLiteral("txtrecibido"));
                ui::txtnumdec* vuelto = p.findChild<ui::txtnumdec*>(QStringLiteral("txtvuelto"));
                if (*k.recibido) recibido->setText(QString::fromLatin1(k.recibido));
                visto = vuelto->text();
                p.cerrar();
            });
            zv::Registro o;
            ASSERT_TRUE(billing::abrir_con_objeto(QString::fromLatin1(dialogo), o, nullptr, {dec("119.34")}));
            EXPECT_EQ(visto, QString::fromLatin1(k.vuelto));
        }
    }
}

// Cash into a fund where the cashier has no open session: the dialog says so and stays, and
// nothing is written; the server refuses it too.
TEST_F(Pantallas, SinCajaAperturadaDelUsuarioNoSeCobra) {
    ASSERT_GE(sentencia("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, saldo_actual, estado) VALUES"
                        " ('006', 'CAJA SIN APERTURA', 0, 1)"),
              0);
    billing::frm_personas_deudas f;
    ASSERT_TRUE(f.init({}));
    cargar(f, "30000031");
    elegir(f, "R000000013");
    const long long movimientos = contar("SELECT COUNT(*) FROM cja_fondoopera_det");
    guion->responder("frm_recep_dinero", [](ui::form_base& p) {
        auto& d = dynamic_cast<billing::frm_recep_dinero&>(p);
        d.cmbfondo->set_value(QStringLiteral("006"));
        d.txtrecibido->set_valor(dec("20"));
        d.confirmar();
        EXPECT_FALSE(d.cerrado());
        if (!d.cerrado()) d.cerrar();
    });
    msg().limpiar();
    msg().respuesta_por_omision = zv::Respuesta::Si;
    f.pago_total();
    EXPECT_TRUE(msg().textos().contains("El fondo de operaciones no tiene una caja aperturada por el usuario"))
        << msg().textos().join("\n").toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det"), movimientos);
    EXPECT_EQ(saldo_orden("R000000013"), "15.00");
    EXPECT_TRUE(datos::Caja()
                    .pagar_lineas("R000000013", {{"D000000020", dec("15")}}, "006", QDate(2026, 7, 27), dec("15"), dec("20"),
                                  dec("5"), "U0001")
                    .isEmpty());
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "El fondo de operaciones no tiene una caja aperturada por el usuario");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det"), movimientos);
}

// Two of three lines ticked: two movements and one payment row with one CJA09 id, into the fund
// chosen in the cash dialog (not the screen's); the dialog closed writes nothing.
TEST_F(Pantallas, CobroParcialEnElFondoDelDialogo) {
    for (bool cerrar : {true, false}) {
        SCOPED_TRACE(cerrar);
        billing::frm_cobro_parcial f;
        ASSERT_TRUE(f.init({QString("R000000012")}));
        EXPECT_EQ(f.lblrecibo->text(), "Recibo: R001-00000012");
        ASSERT_EQ(f.grdlineas->cursor().num_filas(), 3);
        f.marcar(0);
        f.marcar(1);
        f.marcar(1);  // ticked and unticked: not paid
        f.marcar(2);
        EXPECT_EQ(f.total().texto(2), "40.00");
        EXPECT_EQ(f.cmbfondo->value(), "001");
        const QString fondo_antes = saldo_fondo("003");
        const long long movimientos = contar("SELECT COUNT(*) FROM cja_fondoopera_det");
        guion->responder("frm_dinero", [cerrar](ui::form_base& p) {
            auto& d = dynamic_cast<cashdesk::frm_dinero&>(p);
            if (!cerrar) {
                d.cmbfondo->set_value("003");
                d.txtrecibido->set_valor(dec("50"));
                d.registrar();
            }
            if (!d.cerrado()) d.cerrar();
        });
        msg().limpiar();
        f.procesar();
        if (cerrar) {
            EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det"), movimientos);
            EXPECT_EQ(f.retorno.entero(), 0);
            continue;
        }
        EXPECT_EQ(msg().textos(), QStringList{"Registro de Pago Efectuado"});
        EXPECT_EQ(f.retorno.entero(), 1);
        const QString id = leer("SELECT id_cabmov FROM cja_recibo_pago WHERE id_recibo = 'R000000012'").texto();
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det WHERE id_cabmov = ? AND id_fondocab = '003'", {id}), 2);
        EXPECT_EQ(saldo_fondo("003"), (*Decimal::desde_texto(fondo_antes) + dec("40")).texto(2));
        EXPECT_EQ(dinero("SELECT monto_vuelto FROM cja_recibo_pago WHERE id_cabmov = ?", {id}), "10.00");
        EXPECT_EQ(saldo_linea("D000000018"), "20.00");
        EXPECT_EQ(saldo_orden("R000000012"), "20.00");
    }
}

TEST_F(Pantallas, SeleccionDeItems) {
    const struct {
        std::vector<int> marcas;
        bool registrar;
        const char* respuesta;
    } casos[] = {
        {{}, false, "X"},
        {{0, 2}, true, "D000000017|D000000019|"},
        {{1}, true, "D000000018|"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.respuesta);
        guion->responder("frm_item_sel_pago", [&k](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_item_sel_pago&>(p);
            EXPECT_EQ(d.windowTitle(), "RECIBO: R001-00000012 - CUBA RIOS ANA");
            for (int m : k.marcas) d.marcar(m);
            if (k.registrar) d.registrar();
            if (!d.cerrado()) d.cerrar();
        });
        EXPECT_EQ(ui::abrir_pantalla("frm_item_sel_pago", {QString("R000000012")}).texto(), k.respuesta);
    }
    // Nothing ticked: refused.
    guion->responder("frm_item_sel_pago", [](ui::form_base& p) {
        dynamic_cast<billing::frm_item_sel_pago&>(p).registrar();
        p.cerrar();
    });
    msg().limpiar();
    ui::abrir_pantalla("frm_item_sel_pago", {QString("R000000012")});
    EXPECT_EQ(msg().textos(), QStringList{"Debe de Seleccionar al menos un item a cancelar"});
}

TEST_F(Pantallas, PagoACuenta) {
    const struct {
        const char* caso;
        const char* afecto;
        const char* exonerado;
        const char* total_linea;
        const char* escrito;  // typed into the editable part
        const char* mensaje;  // empty: updated
        const char* total;
        const char* impuesto;
    } casos[] = {
        {"taxed", "118.00", "0", "139.24", "100.00", "", "118.00", "18.00"},
        {"exempt", "0", "40.00", "40.00", "25.00", "", "25.00", "3.00"},
        {"above the line", "0", "40.00", "40.00", "41.00", "El Pago no puede ser mayor a lo generado", "", ""},
        {"nothing", "0", "40.00", "40.00", "0.00", "El monto a cobrar debe ser mayor a cero", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        msg().limpiar();
        zv::Registro o;
        o.set("Valido", "N");
        o.set("Descripcion", "ALQUILER");
        o.set("Afecto", dec(k.afecto));
        o.set("Inafecto", Decimal(0));
        o.set("Exonerado", dec(k.exonerado));
        o.set("Impuesto", dec("3.00"));
        o.set("Saldo", dec(k.total_linea));
        o.set("Total", dec(k.total_linea));
        guion->responder("frm_pago_a_cuenta", [&k](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_pago_a_cuenta&>(p);
            ui::txtnumdec* caja = dec(k.afecto) > Decimal(0) ? d.txtafecto : d.txtexonerado;
            EXPECT_FALSE(caja->isReadOnly());
            EXPECT_TRUE(d.txtinafecto->isReadOnly());
            caja->set_valor(dec(k.escrito));
            emit caja->editingFinished();
            d.actualizar();
            if (!d.cerrado()) d.cerrar();
        });
        ASSERT_TRUE(billing::abrir_con_objeto("frm_pago_a_cuenta", o));
        EXPECT_EQ(msg().textos(), *k.mensaje ? QStringList{k.mensaje} : QStringList{});
        if (*k.mensaje) {
            EXPECT_EQ(o.get("Saldo").numero().texto(2), QString(k.total_linea));  // unchanged
            continue;
        }
        EXPECT_EQ(o.get("Saldo").numero().texto(2), k.total);
        EXPECT_EQ(o.get("Impuesto").numero().texto(2), k.impuesto);
    }
}

}  // namespace
