// A cashier's day through the screens, on fund 004 CAJA MERCADO (cash, never closed: it opens
// with 300.00): the opening, a whole and a part payment at the person's payment screen, a concept
// receipt paid at once, an expense voucher written by its record procedures, two workstations of the
// same cashier paying into the session at once, and the closing with the drawer's count. The
// closing's figures, its count, its print and the "MV" posting all carry the fund's movements of
// the session, to the cent.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QtTest/QTest>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "billing/frm_pagos_persona.h"
#include "billing/ocobros.h"
#include "billing/pantallas.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/frm_aperturar_caja.h"
#include "cashdesk/frm_newcierre_caja.h"
#include "impresion_prueba.h"
#include "members/pantallas.h"

namespace {

using zv::Decimal;
using zv::Valor;

// The record procedures of a table, called as the data services call them.
struct Registros : datos::Caja {
    using datos::Caja::ejecutar_registro;
};

class Jornada : public cashdesk::prueba::BaseImpresion {
protected:
    void SetUp() override {
        BaseImpresion::SetUp();
        members::registrar_pantallas();
        billing::registrar_pantallas();
        const char* sentencias[] = {
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
            " numdni, id_periodo, monto, saldo) VALUES"
            " ('RJ00000001', 'I', 'S01', 'R001', '00000901', '2026-07-05', 'S0000001', '12345678', '202607', 50, 50),"
            " ('RJ00000002', 'I', 'S01', 'R001', '00000902', '2026-07-05', 'S0000001', '12345678', '202607', 25, 25),"
            " ('RJ00000003', 'I', 'S01', 'R001', '00000903', '2026-07-05', 'S0000001', '12345678', '202607', 7.50, 7.50),"
            " ('RJ00000004', 'I', 'S01', 'R001', '00000904', '2026-07-05', 'S0000001', '12345678', '202607', 7.50, 7.50)",
            "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
            " ('DJ00000001', 'RJ00000001', '0001', 30, 30, '202607'), ('DJ00000002', 'RJ00000001', '0001', 20, 20, '202607'),"
            " ('DJ00000003', 'RJ00000002', '0001', 10, 10, '202607'), ('DJ00000004', 'RJ00000002', '0001', 15, 15, '202607'),"
            " ('DJ00000005', 'RJ00000003', '0001', 7.50, 7.50, '202607'), ('DJ00000006', 'RJ00000004', '0001', 7.50, 7.50, '202607')",
            "INSERT IGNORE INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 40, 'I', 1)",
            "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('50', 'COMPROBANTE DE EGRESO')",
        };
        for (const char* s : sentencias) ASSERT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
    }
    static Decimal dinero(const QString& sql, const std::vector<Valor>& v = {}) { return leer(sql, v).numero(); }
};

TEST_F(Jornada, LaCajaCuentaTodoSuDineroYElCierreLoLlevaAlCentimo) {
    // The opening, with the password.
    {
        cashdesk::frm_aperturar_caja f;
        ASSERT_TRUE(f.init({}));
        elegir(f.cmbfondo, QStringLiteral("004"));
        QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
        msg().limpiar();
        f.btnaperturar->click();
        ASSERT_TRUE(f.cerrado()) << msg().textos().join(u'\n').toStdString();
    }
    const QString sesion = leer(QStringLiteral("SELECT id_control FROM cja_control_caja WHERE fondo_abierto = '004'")).texto();
    ASSERT_FALSE(sesion.isEmpty());

    // The whole payment of one order and a part payment of another, through the person's screen.
    const auto recibir = [this](const char* recibido) {
        guion->responder(QStringLiteral("frm_recep_dinero"), [recibido](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_recep_dinero&>(p);
            d.cmbfondo->set_value(QStringLiteral("004"));
            d.txtrecibido->set_valor(*Decimal::desde_texto(QString::fromLatin1(recibido)));
            d.confirmar();
        });
    };
    {
        billing::frm_personas_deudas f;
        ASSERT_TRUE(f.init({}));
        f.txtcriterio->setText(QStringLiteral("S0000001"));
        f.cargar();
        const auto elegir = [&f](const char* orden) {
            const int i = f.grdrecibos->cursor().localizar(QStringLiteral("id_registro"), Valor(QString::fromLatin1(orden)));
            ASSERT_GE(i, 0) << orden;
            f.grdrecibos->set_fila_actual(i);
            f.mostrar_recibo();
        };
        elegir("RJ00000001");
        recibir("100.00");
        msg().limpiar();
        msg().responder(zv::Respuesta::Si);  // the payment
        msg().responder(zv::Respuesta::No);  // no receipt printed
        f.pago_total();
        EXPECT_EQ(dinero(QStringLiteral("SELECT saldo FROM cja_recibo_cab WHERE id_registro = 'RJ00000001'")), Decimal(0))
            << msg().textos().join(u'\n').toStdString();
        elegir("RJ00000002");
        guion->responder_con(QStringLiteral("frm_item_sel_pago"), Valor(QStringLiteral("DJ00000004|")));
        recibir("20.00");
        msg().limpiar();
        msg().responder(zv::Respuesta::No);
        f.pago_parcial();
        EXPECT_EQ(dinero(QStringLiteral("SELECT saldo FROM cja_recibo_cab WHERE id_registro = 'RJ00000002'")), Decimal(10))
            << msg().textos().join(u'\n').toStdString();
    }
    // A concept receipt paid at once (the server step of its screen).
    const auto recibo = datos::OCobros().emitir_recibo_concepto(QStringLiteral("0001"), QStringLiteral("S0000001"), dec("12.00"),
                                                                QStringLiteral("S01"), true, QStringLiteral("004"), dec("12.00"),
                                                                Decimal(0), QDate(2026, 7, 27), QStringLiteral("U0001"));
    ASSERT_TRUE(recibo && recibo->num_filas() == 1);
    // A contribution of 5.00 handed back in the session by an expense voucher, through the
    // documents' record procedures.
    {
        entidades::aaaentidadesaaa h(QStringLiteral("ctb_docemitidos_cab"));
        h.set(QStringLiteral("id_documento"), QStringLiteral("EJ00000001"));
        h.set(QStringLiteral("tipo_documento"), QStringLiteral("E"));
        h.set(QStringLiteral("id_doctrib"), QStringLiteral("50"));
        h.set(QStringLiteral("serie"), QStringLiteral("E001"));
        h.set(QStringLiteral("correlativo"), QStringLiteral("00000009"));
        h.set(QStringLiteral("fec_emision"), QDate(2026, 7, 27));
        h.set(QStringLiteral("razsocial"), QStringLiteral("PEREZ O'NEIL ANA"));
        h.set(QStringLiteral("subtotal"), dec("5.00"));
        h.set(QStringLiteral("total"), dec("5.00"));
        h.set(QStringLiteral("estado"), 1);
        entidades::aaaentidadesaaa l(QStringLiteral("ctb_docemitidos_det"));
        l.set(QStringLiteral("id_registro"), QStringLiteral("EL00000001"));
        l.set(QStringLiteral("id_documento"), QStringLiteral("EJ00000001"));
        l.set(QStringLiteral("id_concepto"), QStringLiteral("0001"));
        l.set(QStringLiteral("desc_concepto"), QStringLiteral("DEVOLUCION DE APORTE"));
        l.set(QStringLiteral("subtotal"), dec("5.00"));
        l.set(QStringLiteral("total"), dec("5.00"));
        l.set(QStringLiteral("id_caja"), QStringLiteral("004"));
        l.set(QStringLiteral("estado"), 1);
        l.set(QStringLiteral("fecmovcj"), QDate(2026, 7, 27));
        l.set(QStringLiteral("id_control"), sesion);
        ASSERT_GT(Registros().ejecutar_registro(QStringLiteral("ctbdocemitidoscab_Insertar"), h), 0);
        ASSERT_GT(Registros().ejecutar_registro(QStringLiteral("ctbdocemitidosdet_Insertar"), l), 0);
    }
    // Two workstations of the cashier take money into the same fund and session at once.
    std::atomic<int> bien{0};
    zv::prueba::en_estaciones(2, [&](int e, conexion::MySql& cn) {
        const QString orden = e == 0 ? QStringLiteral("RJ00000003") : QStringLiteral("RJ00000004");
        const QString linea = e == 0 ? QStringLiteral("DJ00000005") : QStringLiteral("DJ00000006");
        if (zv::prueba::llamar(cn, QStringLiteral("cja_pagar_lineas"),
                               {orden, QStringLiteral("[{\"linea\":\"%1\",\"monto\":\"7.50\"}]").arg(linea), QStringLiteral("004"),
                                QDate(2026, 7, 27), dec("7.50"), dec("10.00"), dec("2.50"), QStringLiteral("U0001")}) == 1)
            ++bien;
    });
    ASSERT_EQ(bien.load(), 2);

    // What the fund received in the session, from its own movements.
    const Decimal entradas =
        dinero(QStringLiteral("SELECT SUM(monto) FROM cja_fondoopera_det WHERE id_fondocab = '004' AND id_control = ?"), {sesion});
    EXPECT_EQ(entradas.texto(2), "92.00");  // 50 + 15 + 12 + 7.50 + 7.50
    const Decimal salidas = dec("5.00");
    const Decimal a_cerrar = dec("300.00") + entradas - salidas;

    // The closing with the drawer's count: 387.00 in seven pieces.
    cashdesk::frm_newcierre_caja f;
    ASSERT_TRUE(f.init({}));
    ASSERT_EQ(f.cmbcaja->value(), sesion);
    EXPECT_EQ(f.txtingresos->valor(), entradas);
    EXPECT_EQ(f.txtegresos->valor(), salidas);
    EXPECT_EQ(f.txttotal_cierre->valor(), a_cerrar);
    for (const auto& [pieza, n] : {std::pair{"b200s", 1}, {"b100s", 1}, {"b050s", 1}, {"b020s", 1}, {"b010s", 1}, {"m005s", 1},
                                   {"m002s", 1}})
        f.cntdinero->contador(QString::fromLatin1(pieza))->setValue(n);
    EXPECT_EQ(f.txttotal_dinero->valor(), a_cerrar);
    QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
    responder_impresion(QStringLiteral("rptcierrecaja"));
    msg().limpiar();
    f.btnregistrar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Caja cerrada correctamente"});
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', estado, monto_cierre) FROM cja_control_caja WHERE id_control = ?"), {sesion})
                  .texto(),
              QStringLiteral("0|") + a_cerrar.texto(2));
    // The count balances: the pieces are the amount to close, with no adjustment.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', monto_total, ajuste, monto_cierre) FROM cja_detalle_cierre_caja"
                                  " WHERE tipo = 'C' AND id_control = ?"),
                   {sesion})
                  .texto(),
              a_cerrar.texto(2) + QStringLiteral("|0.00|") + a_cerrar.texto(2));
    // The print's totals and rows: the income and outflow, every payment and the expense.
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QString t = trabajo();
    EXPECT_TRUE(t.contains(QStringLiteral("CAJA MERCADO")));
    for (const QString& renglon : {QStringLiteral("Ingresos\\s+") + entradas.texto(2), QStringLiteral("Egresos\\s+") + salidas.texto(2),
                                   QStringLiteral("Monto de cierre\\s+") + a_cerrar.texto(2), QStringLiteral("CONTEO CONFORME")})
        EXPECT_TRUE(t.contains(QRegularExpression(renglon))) << renglon.toStdString() << "\n" << t.toStdString();
    for (const char* s : {"R001-00000901", "R001-00000902", "R001-00000903", "R001-00000904", "E001-00000009"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s;
    Decimal impresos_i(0), impresos_e(0);
    const auto det = datos::Caja().cierre_caja_detalle(sesion);
    ASSERT_TRUE(det.has_value());
    for (int i = 0; i < det->num_filas(); ++i)
        (det->valor(i, "operacion").texto() == QLatin1String("INGRESO") ? impresos_i : impresos_e) += det->valor(i, "total_doc").numero();
    EXPECT_EQ(impresos_i, entradas);
    EXPECT_EQ(impresos_e, salidas);
    // The "MV" posting of the period: each movement of the session and the expense give the
    // cash side first, a debit for the money in and a credit for the money out.
    const auto mv = datos::Contabilidad().obtener_registros_asientos_mvcaja(QStringLiteral("202607"));
    ASSERT_TRUE(mv.has_value());
    const auto ids = [&] {
        QStringList r;
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(),
                                            QStringLiteral("SELECT id_registro FROM cja_fondoopera_det WHERE id_control = ?"
                                                           " UNION ALL SELECT id_registro FROM ctb_docemitidos_det WHERE id_control = ?"),
                                            {sesion, sesion});
        for (int i = 0; c && i < c->num_filas(); ++i) r << c->valor(i, 0).texto();
        return r;
    }();
    EXPECT_EQ(ids.size(), 7);
    Decimal debe(0), haber(0);
    QStringList vistos;
    for (int i = 0; i < mv->num_filas(); ++i) {
        const QString id = mv->valor(i, "id_registro").texto();
        if (!ids.contains(id) || vistos.contains(id)) continue;
        vistos << id;  // the first of its two lines
        debe += mv->valor(i, "debe").numero();
        haber += mv->valor(i, "haber").numero();
    }
    EXPECT_EQ(vistos.size(), ids.size());
    EXPECT_EQ(debe, entradas);
    EXPECT_EQ(haber, salidas);
}

}  // namespace
