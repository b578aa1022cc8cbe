// The document and account containers offscreen over the accounting test data: the issuable
// documents each once with their active series, numbers drawn from the server, and the account
// box that refuses a missing or non-detail account and keeps the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "accounting/cnt_contables.h"
#include "accounting/pantallas.h"
#include "contabilidad_prueba.h"
#include "ui/pantallas.h"

namespace {

using zv::Valor;

// Fixture for the container tests: on top of the accounting test data it holds a screen script,
// through which a test sets the answer a picker gives and reads back which screens were asked for.
class CntContables : public accounting::prueba::BaseContabilidad {
protected:
    // A new script is made for each test, so neither its answers nor its list of opened screens
    // carries over from the one before.
    void SetUp() override {
        BaseContabilidad::SetUp();
        accounting::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    // The box fills its list only on demand, so preparar has to run before the items are counted;
    // without it a fresh box would read as empty.
    static QStringList textos(ui::cmb* c) {
        c->preparar();
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    // Choosing takes two steps: the value is set, then click is emitted by hand as the user's
    // choice would, which is what the container reacts to.
    static void elegir(ui::cmb* c, const char* valor) {
        c->set_value(valor);
        emit c->click();
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

TEST_F(CntContables, CntDocSerEmitidoOfreceCadaDocumentoUnaVezConSusSeriesActivas) {
    {
        // The extra row gives document 006 a second active series beside E001, the one case with a
        // real choice. The block ends the connection scope before the container is built.
        conexion::Ambito a;
        ASSERT_TRUE(a);
        ASSERT_GT(gestor_bd::ejecutar_sentencia(a.cn(), "INSERT INTO ctb_serie_doc VALUES ('091', '006', 'E002', 0, 1)"),
                  0);
    }
    accounting::cntdocseremitido d;
    EXPECT_EQ(d.CmbDocumento->count(), 0);  // nothing read until the list is needed
    const QStringList documentos = textos(d.CmbDocumento);
    EXPECT_EQ(documentos.count("FACTURA"), 1);
    EXPECT_TRUE(documentos.contains("BOLETA DE VENTA"));
    EXPECT_FALSE(documentos.contains("FACTURA RECIBIDA"));  // received, not issued
    EXPECT_FALSE(documentos.contains("RECIBO ANTIGUO"));    // inactive type

    struct Caso {
        const char* documento;
        QStringList series;
        bool serie_bloqueada;
    };
    // Document 002 comes back after 006 on purpose: the series box must return from two entries
    // and unlocked to one entry and locked.
    const Caso casos[] = {
        {"001", {"F001"}, true},  // F002 is inactive
        {"002", {"B001"}, true},
        {"006", {"E001", "E002"}, false},
        {"002", {"B001"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        // A leftover number is planted before each choice, so finding the box empty afterwards
        // proves that the choice cleared it.
        d.TxtCorrelativo->setText("00000099");
        elegir(d.CmbDocumento, c.documento);
        EXPECT_EQ(textos(d.CmbSerie), c.series);
        EXPECT_TRUE(d.TxtCorrelativo->text().isEmpty());
        EXPECT_EQ(!d.CmbSerie->isEnabled(), c.serie_bloqueada);
        EXPECT_EQ(d.CmbSerie->currentIndex(), c.serie_bloqueada ? 0 : -1);
    }
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(CntContables, CntDocSerEmitidoSacaElNumeroDelServidor) {
    accounting::cntdocseremitido d;
    EXPECT_FALSE(d.generar_correlativo());  // no series chosen
    elegir(d.CmbDocumento, "002");
    // The counter is read, not assumed. If it stood at 7, the two calls would show 00000008 and
    // 00000009 and leave 9 on the server.
    const long long antes = leer("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '002'").entero();
    ASSERT_TRUE(d.generar_correlativo());
    EXPECT_EQ(d.TxtCorrelativo->text(), QString::number(antes + 1).rightJustified(8, u'0'));
    ASSERT_TRUE(d.generar_correlativo());
    EXPECT_EQ(d.TxtCorrelativo->text(), QString::number(antes + 2).rightJustified(8, u'0'));
    EXPECT_EQ(leer("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '002'").entero(), antes + 2);
}

class CuentaEnVentana : public CntContables {
protected:
    void SetUp() override {
        CntContables::SetUp();
        // Both boxes are children of the window, which deletes them when it is destroyed.
        c = new accounting::cntctacont(&ventana);
        siguiente = new ui::txt(&ventana);
        ventana.show();
        ventana.activateWindow();
        // Focus changes are only dependable in an active window, and the account check runs when
        // the box loses focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    // Types the account as a user would and then moves on as with Tab; leaving the box is what
    // starts the check.
    void salir_con(const QString& tecleado) {
        c->txtIdCuenta->setFocus();
        c->txtIdCuenta->clear();
        QTest::keyClicks(c->txtIdCuenta, tecleado);
        siguiente->setFocus(Qt::TabFocusReason);
    }
    QWidget ventana;
    accounting::cntctacont* c = nullptr;
    ui::txt* siguiente = nullptr;
};

TEST_F(CuentaEnVentana, SoloAceptaCuentasDeDetalle) {
    // The accepted account goes first because its description is what the refused ones must leave
    // standing.
    salir_con("121201");
    EXPECT_EQ(c->TxtDescripcion->text(), "EMITIDAS EN CARTERA");
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_TRUE(msg().cajas().empty());

    struct Caso {
        const char* cuenta;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"1041", "La cuenta seleccionada no es una cuenta de registro"},  // sub-account
        {"10", "La cuenta seleccionada no es una cuenta de registro"},    // title
        {"999999", "El registro de cuenta no existe"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cuenta);
        msg().limpiar();
        salir_con(k.cuenta);
        EXPECT_EQ(msg().textos(), QStringList{k.mensaje});
        EXPECT_EQ(msg().cajas()[0].titulo, QString());
        EXPECT_TRUE(c->txtIdCuenta->text().isEmpty());
        EXPECT_EQ(c->TxtDescripcion->text(), "EMITIDAS EN CARTERA");  // keeps what it showed
        EXPECT_EQ(QApplication::focusWidget(), c->txtIdCuenta);
    }
    // The emptied box is left without a check.
    msg().limpiar();
    // The last refusal left the box empty and focused. Leaving it now must raise nothing, or the
    // user could never get out.
    siguiente->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(CuentaEnVentana, LaBusquedaPasaPorElSelectorDeCuentas) {
    guion->responder_con("frm_plctas_seleccion", Valor("701101"));
    c->btnbuscar->click();
    EXPECT_EQ(c->txtIdCuenta->text(), "701101");
    EXPECT_EQ(c->TxtDescripcion->text(), "VENTA DE SERVICIOS");
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_plctas_seleccion"});

    // An answer of X counts as no choice: the account picked before stays and no message appears.
    guion->responder_con("frm_plctas_seleccion", Valor("X"));
    c->btnbuscar->click();
    EXPECT_EQ(c->txtIdCuenta->text(), "701101");
    EXPECT_TRUE(msg().cajas().empty());
}

}  // namespace
