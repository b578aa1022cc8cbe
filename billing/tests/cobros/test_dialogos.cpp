// The amount dialogs, the line dialog, the mass orders and the advance order offscreen.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "billing/frm_montos_linea.h"
#include "billing/frm_ordenes_varias.h"
#include "billing/objeto_dialogo.h"
#include "billing/pantallas.h"
#include "cobros_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/mensajes.h"

namespace {

using zv::Valor;

// Common ground for the dialog tests: dialogs are opened with nobody at the screen, and a script
// plays the user. GoogleTest builds a new fixture for each test, so an answer registered in one
// does not reach the next.
class Dialogos : public billing::prueba::BaseCobros {
protected:
    void SetUp() override {
        BaseCobros::SetUp();
        billing::registrar_pantallas();
        // Kept in a member as well as installed, because the tests go on adding answers to it
        // after set-up, just before the dialog concerned is opened.
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // Handlers in the script capture the fixture's this, so the script is withdrawn before the
    // fixture is destroyed.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    static QStringList avisos() {
        // The cast gives null when the context holds another kind of notice sink, and the result
        // is then an empty list; the tests that call first() or last() on it depend on the
        // recording sink.
        auto* a = dynamic_cast<zv::AvisosRegistro*>(zv::ctx().avisos.get());
        return a ? a->avisos : QStringList();
    }
    // The parse result is dereferenced unchecked, so t has to be a well-formed number. Starting
    // from text keeps amounts such as 80.01 out of binary floating point.
    static zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// ---------------------------------------------------------------- frm_modificar_monto_a_cobrar

TEST_F(Dialogos, MontoACobrarMuestraLaLineaYRechazaEnOrden) {
    // An empty id names no line, so init refuses and there is no dialog to work with.
    billing::frm_modificar_monto_a_cobrar vacio;
    EXPECT_FALSE(vacio.init({Valor("")}));

    billing::frm_modificar_monto_a_cobrar f;
    // This line was issued for 80 and still owes 30, so 50 is already collected. The limits tried
    // below follow from these three numbers.
    ASSERT_TRUE(f.init({Valor("D000000002")}));
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("N"));
    EXPECT_EQ(f.txtrecibo->text(), QStringLiteral("R001 - 00000002"));
    EXPECT_EQ(f.txtconcepto->text(), QStringLiteral("MANTENIMIENTO MENSUAL"));
    EXPECT_EQ(f.txtmonto->valor(), zv::Decimal(80));
    EXPECT_EQ(f.txtsaldo->valor(), zv::Decimal(30));
    // The box stays disabled until an option says whether the new value replaces the issued amount
    // or the balance.
    EXPECT_FALSE(f.txtnuevo->isEnabled());
    // Taken before the first attempt and compared after each refusal, to show that a refused
    // change leaves nothing behind.
    const QString antes = conteos();
    f.modificar();  // no option chosen: nothing
    EXPECT_TRUE(msg().textos().isEmpty());

    struct Caso {
        int opcion;
        const char* nuevo;
        const char* justifica;
        const char* mensaje;
    };
    // Option 1 changes the issued amount and option 2 the balance. One cent over each limit is
    // refused (80.01 against 80, 30.01 against 30), then a missing justification, then an issued
    // amount below what was collected: 80 - 30 = 50, so 45 fails although it is justified.
    const Caso casos[] = {
        {1, "80.01", "X", "El monto no puede ser mayor al emitido"},
        {2, "30.01", "X", "El monto no puede ser mayor al saldo actual"},
        {1, "60", "", "Debe de ingresar una justificación"},
        {1, "45", "AJUSTE", "El monto emitido no puede ser menor a lo ya cobrado de la linea: S/. 50.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // The check below compares the whole list of messages, so those of the previous case have
        // to go first.
        msg().limpiar();
        f.optvalor->set_value(c.opcion);
        f.txtnuevo->set_valor(dec(c.nuevo));
        f.edtjustifica->set_value(QString::fromLatin1(c.justifica));
        f.modificar();
        // The expected texts carry accents and are read as UTF-8; read as Latin-1, each accented
        // letter would become two characters and the comparison would fail.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(conteos(), antes);
        // The return value is what the opener sees, and "N" has to survive every refusal; it turns
        // to "S" once a change is stored.
        EXPECT_EQ(f.retorno.texto(), QStringLiteral("N"));
    }
}

// The two changes of the part-paid line in one opening: each starts from what is stored.
TEST_F(Dialogos, MontoACobrarCambiaYMuestraLoGuardado) {
    billing::frm_modificar_monto_a_cobrar f;
    ASSERT_TRUE(f.init({Valor("D000000002")}));
    // A real click instead of set_value, because the check that follows is that choosing an option
    // enables the box for the new value.
    f.optvalor->opcion(2)->click();
    EXPECT_TRUE(f.txtnuevo->isEnabled());
    f.txtnuevo->set_valor(zv::Decimal(20));
    // Typed in lower case on purpose: the log read at the end holds this text in capitals.
    QTest::keyClicks(f.edtjustifica, "descuento acordado");
    f.modificar();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'|').toStdString();
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("S"));
    // Lowering the balance from 30 to 20 takes the same 10 off the issued amount, 80 to 70, so the
    // 50 already collected does not move. The header drops by 10 in both columns, from 140/55 to
    // 130/45.
    EXPECT_EQ(montos("cja_recibo_det", "D000000002"), QStringLiteral("70.00/20.00"));
    EXPECT_EQ(montos("cja_recibo_cab", "R000000002"), QStringLiteral("130.00/45.00"));
    // The dialog stays open after a change and has to show the new amounts, since they are the
    // limits for the next one.
    EXPECT_EQ(f.txtmonto->valor(), zv::Decimal(70));
    EXPECT_EQ(f.txtsaldo->valor(), zv::Decimal(20));

    // The second change goes the other way: issued 70 to 60 pulls the balance from 20 to 10, again
    // leaving 50 collected. The justification is not typed again; the box still holds the first
    // one.
    f.optvalor->set_value(1);
    f.txtnuevo->set_valor(zv::Decimal(60));
    f.modificar();
    EXPECT_EQ(montos("cja_recibo_det", "D000000002"), QStringLiteral("60.00/10.00"));
    EXPECT_EQ(montos("cja_recibo_cab", "R000000002"), QStringLiteral("120.00/35.00"));
    // Rows are joined in the order they were logged. The second starts from 70.00, the value the
    // first change stored, and not from the 80.00 shown on opening.
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(CONCAT_WS(' ', colafecta, FORMAT(valor_original, 2), FORMAT(nuevo_valor, 2), "
                   "justificacion) ORDER BY id_registro SEPARATOR '|') FROM cja_bitacora_modificacion_detrecibo")
                  .texto(),
              QStringLiteral("S 30.00 20.00 DESCUENTO ACORDADO|M 70.00 60.00 DESCUENTO ACORDADO"));
}

// ---------------------------------------------------------------- frm_modificar_monto_id_ocobro

TEST_F(Dialogos, MontoIdOcobroDevuelveElObjeto) {
    // Builds a fresh record for each opening, because the dialog writes its result into the one it
    // is given.
    auto objeto = [] {
        zv::Registro o;
        o.set("Descripcion", Valor("CONSUMO ELECTRICO FIJO"));
        o.set("Monto", Valor(zv::Decimal(60)));
        o.set("Id_Registro", Valor("D000000003"));
        o.set("Justifica", Valor(""));
        o.set("Procesado", Valor(0));
        return o;
    };
    // The dialog works on the caller's object, so without one init refuses.
    billing::frm_modificar_monto_id_ocobro sin_objeto;
    EXPECT_FALSE(sin_objeto.init({}));

    // Closed with the close box: the object as it came.
    zv::Registro cerrado = objeto();
    // The handler runs when the dialog is opened and acts as the user. The cast to a reference
    // throws if another kind of form arrives, so a wrong screen cannot pass unnoticed.
    guion->responder("frm_modificar_monto_id_ocobro", [](ui::form_base& f) {
        auto& d = dynamic_cast<billing::frm_modificar_monto_id_ocobro&>(f);
        EXPECT_EQ(d.txtconcepto->text(), QStringLiteral("CONSUMO ELECTRICO FIJO"));
        EXPECT_EQ(d.txtmonto->valor(), zv::Decimal(60));
        // Typed and then abandoned: the record must still say 60 afterwards, which shows that the
        // box does not write through to the object.
        d.txtmonto->set_valor(zv::Decimal(5));
        d.reject();
    });
    // Opening counts as successful even when the user backs out, so the caller has to look at
    // Procesado to know whether the amount was accepted.
    EXPECT_TRUE(billing::abrir_con_objeto("frm_modificar_monto_id_ocobro", cerrado));
    EXPECT_EQ(cerrado.get("Procesado").entero(), 0);
    EXPECT_EQ(cerrado.get("Monto").numero(), zv::Decimal(60));

    zv::Registro hecho = objeto();
    guion->responder("frm_modificar_monto_id_ocobro", [this](ui::form_base& f) {
        auto& d = dynamic_cast<billing::frm_modificar_monto_id_ocobro&>(f);
        d.txtmonto->set_valor(zv::Decimal(250));  // no limit
        // Refused for want of a justification, and the dialog stays open so that the same 250 can
        // be sent again.
        d.actualizar();
        EXPECT_EQ(msg().textos(), QStringList{"Ingrese la justificación del cambio"});
        EXPECT_FALSE(d.cerrado());
        // The blanks around the text and the lower case are deliberate: the object receives "NUEVA
        // TARIFA", trimmed and in capitals.
        QTest::keyClicks(d.edtjustifica, "  nueva tarifa ");
        d.actualizar();
    });
    billing::abrir_con_objeto("frm_modificar_monto_id_ocobro", hecho);
    EXPECT_EQ(hecho.get("Procesado").entero(), 1);
    EXPECT_EQ(hecho.get("Monto").numero(), zv::Decimal(250));
    EXPECT_EQ(hecho.get("Justifica").texto(), QStringLiteral("NUEVA TARIFA"));
}

// ---------------------------------------------------------------- frm_actulizar_valor

TEST_F(Dialogos, ActualizarValorSoloSaleConUnMontoNoMayorAlMaximo) {
    // With a maximum of zero no amount could be accepted, so the dialog does not open.
    billing::frm_actulizar_valor cero;
    EXPECT_FALSE(cero.init({Valor(zv::Decimal())}));
    guion->responder("frm_actulizar_valor", [this](ui::form_base& f) {
        auto& d = dynamic_cast<billing::frm_actulizar_valor&>(f);
        EXPECT_TRUE(d.sin_cierre());
        EXPECT_EQ(d.txtmonto->valor(), zv::Decimal());
        // The maximum passed on opening is 42.50, so this is one cent too much; the amount equal
        // to the maximum is accepted further down.
        d.txtmonto->set_valor(dec("42.51"));
        d.actualizar();
        EXPECT_EQ(msg().textos(), QStringList{"El monto es mayor al que tiene como saldo el documento"});
        d.reject();  // no close box
        EXPECT_FALSE(d.cerrado());
        d.txtmonto->set_valor(dec("42.50"));
        d.actualizar();
    });
    // The accepted amount comes back as the result of the opening, not through a shared object as
    // in the dialogs around this one.
    EXPECT_EQ(ui::abrir_pantalla("frm_actulizar_valor", {Valor(dec("42.50"))}).numero(), dec("42.50"));
}

// ---------------------------------------------------------------- frm_addingreso

TEST_F(Dialogos, AddIngresoBuscaRechazaYRegistra) {
    billing::frm_addingreso sin_objeto;
    EXPECT_FALSE(sin_objeto.init({}));

    zv::Registro item = billing::frm_addingreso::nuevo_item();
    guion->responder("frm_addingreso", [this](ui::form_base& f) {
        auto& d = dynamic_cast<billing::frm_addingreso&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Agregar linea de Egreso"));
        d.txtid_concepto->setText("000");  // three characters: nothing looked up
        d.buscar_concepto();
        EXPECT_TRUE(msg().textos().isEmpty());
        EXPECT_EQ(d.txtid_concepto->text(), QStringLiteral("000"));
        struct Caso {
            const char* codigo;
            const char* mensaje;
        };
        // The first code exists but is not an income concept, the second is not registered. Both
        // empty the code box, unlike the short code above, which is left as typed.
        for (const Caso& c : {Caso{"0050", "No es un Concepto de Ingreso"}, Caso{"0999", "El codigo ingresado no esta registrado"}}) {
            msg().limpiar();
            d.txtid_concepto->setText(c.codigo);
            d.buscar_concepto();
            EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
            EXPECT_TRUE(d.txtid_concepto->text().isEmpty());
        }
        msg().limpiar();
        // The code box was emptied by the last refusal, so the concept is missing as well as the
        // amount; the concept is the one reported.
        d.registrar();
        EXPECT_EQ(msg().textos(), QStringList{"Seleccione concepto"});
        d.txtid_concepto->setText("0001");
        d.buscar_concepto();
        EXPECT_EQ(d.txtdescripcion->text(), QStringLiteral("CARNET DE SOCIO"));
        msg().limpiar();
        d.registrar();
        EXPECT_EQ(msg().textos(), QStringList{"Ingrese Monto de egreso"});
        QTest::keyClicks(d.txtmonto, "-7.5");  // a negative amount is taken
        d.registrar();
    });
    // The handler has already finished when this returns, and the record holds what was
    // registered, with Proceso "S" as the sign that it may be used.
    billing::abrir_con_objeto("frm_addingreso", item);
    EXPECT_EQ(item.get("Proceso").texto(), QStringLiteral("S"));
    EXPECT_EQ(item.get("Id_Concepto").texto(), QStringLiteral("0001"));
    EXPECT_EQ(item.get("DescripcioN").texto(), QStringLiteral("CARNET DE SOCIO"));
    EXPECT_EQ(item.get("Monto").numero(), dec("-7.5"));

    // A concept shown, then the close box: Proceso stays "N". The search picker answers a code.
    zv::Registro cerrado = billing::frm_addingreso::nuevo_item();
    // Registered before the line dialog is opened, because buscar() opens this picker from inside
    // the other handler. Its return value is the code that gets looked up.
    guion->responder("frm_seladdingreso", [](ui::form_base& f) {
        f.retorno = Valor("0009");
        f.cerrar();
    });
    guion->responder("frm_addingreso", [](ui::form_base& f) {
        auto& d = dynamic_cast<billing::frm_addingreso&>(f);
        d.buscar();
        EXPECT_EQ(d.txtdescripcion->text(), QStringLiteral("APORTACION DE SOCIO"));
        d.reject();
    });
    billing::abrir_con_objeto("frm_addingreso", cerrado);
    EXPECT_EQ(cerrado.get("Proceso").texto(), QStringLiteral("N"));
}

// ---------------------------------------------------------------- frm_genorden_masiva

// Adds two concept lines through the line dialog.
void agregar_lineas(ui::GuionPantallas& g, billing::frm_genorden_masiva& f) {
    for (const auto& [codigo, monto] : {std::pair{"0009", "12.50"}, {"0001", "-2"}}) {
        // The init-captures copy the values into the handler: structured bindings cannot be
        // captured by plain name before C++20. The handler is registered first because
        // agregar_concepto opens the dialog at once.
        g.responder("frm_addingreso", [codigo = codigo, monto = monto](ui::form_base& d) {
            auto& a = dynamic_cast<billing::frm_addingreso&>(d);
            a.txtid_concepto->setText(codigo);
            a.buscar_concepto();
            a.txtmonto->setText(monto);
            a.registrar();
        });
        f.agregar_concepto();
    }
}

TEST_F(Dialogos, GenOrdenMasivaCuatroPersonasDosLineas) {
    billing::frm_genorden_masiva f;
    ASSERT_TRUE(f.init({}));
    // The list starts empty and is filled when one of the options is clicked.
    EXPECT_TRUE(f.grdpersonas->cursor().vacio());
    f.optmostrar->opcion(1)->click();
    const zv::Cursor& l = f.grdpersonas->cursor();
    EXPECT_EQ(l.valor(0, "apenom").texto(), QStringLiteral("ALVA NUNEZ, MARIA"));
    f.chktodos->click();
    // A ticked row counts 1 in sel, so a sum equal to the number of rows means that no row was
    // left out.
    EXPECT_EQ(l.sumar("sel"), zv::Decimal(l.num_filas()));
    f.optmostrar->opcion(3)->click();  // tenants: ticks cleared
    EXPECT_EQ(f.grdpersonas->cursor().num_filas(), 1);
    EXPECT_EQ(f.chktodos->value(), 0);
    f.optmostrar->opcion(1)->click();
    // marcar takes a row position, so each person is first located by id. The ids are ticked in
    // ascending order, which is not the order in which the orders come out below.
    for (const char* id : {"30000001", "30000002", "30000003", "30000004"}) f.marcar(f.grdpersonas->cursor().localizar("id_persona", Valor(id)));

    f.generar();  // no concept line yet
    EXPECT_EQ(msg().textos(), QStringList{"Debe de agregar al menos un concepto a la orden de cobro"});
    // Read before generating, so that the query further down can pick out just the new orders by
    // their higher correlatives.
    const auto correl = leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
    agregar_lineas(*guion, f);
    // The two lines come to 12.50 - 2 = 10.50; the negative line lowers the total.
    EXPECT_EQ(f.txttotal->valor(), dec("10.50"));
    msg().limpiar();
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{"Proceso Terminado"});
    EXPECT_TRUE(f.cerrado());
    EXPECT_TRUE(avisos().contains("Generando Orden de ALVA NUNEZ, MARIA."));
    // The stored number is padded to eight digits so that comparing it as text follows the order
    // of the numbers. Four orders from 00000041 to 00000044 also show that the ticks cleared
    // earlier did not come back.
    EXPECT_EQ(avisos().last(), QStringLiteral("Proceso Terminado"));
    // Correlatives in surname order; the same two lines everywhere; the stall of an active link.
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(CONCAT(id_persona, ':', correlativo, ':', idpuesto, ':', FORMAT(monto, 2), '/', "
                   "FORMAT(saldo, 2)) ORDER BY correlativo SEPARATOR ' ') FROM cja_recibo_cab WHERE correlativo > ?",
                   {QString::number(correl).rightJustified(8, u'0')})
                  .texto(),
              QStringLiteral("30000002:00000041::10.50/10.50 30000004:00000042::10.50/10.50 "
                             "30000003:00000043:00022:10.50/10.50 30000001:00000044::10.50/10.50"));
    // Joining the lines twice makes a header count only if it has both the 12.50 line and the -2
    // line; the balance of the second is negative too. DISTINCT counts headers rather than pairs
    // of lines.
    EXPECT_EQ(leer("SELECT COUNT(DISTINCT c.id_registro) FROM cja_recibo_cab c JOIN cja_recibo_det d1 ON d1.id_cabecera = "
                   "c.id_registro AND d1.id_concepto = '0009' AND d1.monto = 12.5 JOIN cja_recibo_det d2 ON d2.id_cabecera = "
                   "c.id_registro AND d2.id_concepto = '0001' AND d2.monto = -2 AND d2.saldo = -2 WHERE c.id_periodo = '202607' "
                   "AND c.glosa = 'Orden de Cobro generada el: 27/07/2026 por: JUAN TORRES VEGA' AND d1.id_periodo = '202607' "
                   "AND d1.id_user_emite = 'U0001' AND d1.fecha = '2026-07-27'")
                  .entero(),
              4);
    // The ids follow the order of writing, so 0009 having the lower one shows that lines keep the
    // order in which they were added and are not sorted by code.
    EXPECT_LT(leer("SELECT MIN(d.id_registro) FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera "
                   "WHERE c.id_persona = '30000002' AND d.id_concepto = '0009'").texto(),
              leer("SELECT MIN(d.id_registro) FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera "
                   "WHERE c.id_persona = '30000002' AND d.id_concepto = '0001'").texto());
}

TEST_F(Dialogos, GenOrdenMasivaQueFallaNoDejaNada) {
    billing::frm_genorden_masiva f;
    ASSERT_TRUE(f.init({}));
    f.optmostrar->opcion(1)->click();
    f.seleccionar_todos(true);
    agregar_lineas(*guion, f);
    // Taken after the lines are added, so the comparison covers generar() alone.
    const QString antes = conteos();
    // 0001 is the second line added, so the failure is set on a line that is not the first of its
    // order.
    fallar_en_linea("0001");
    f.generar();
    quitar_falla();
    EXPECT_EQ(conteos(), antes);
    EXPECT_FALSE(f.cerrado());
}

// ---------------------------------------------------------------- frm_ocobro_adelantado

TEST_F(Dialogos, OcobroAdelantadoNoAbrePorSusMedidores) {
    struct Caso {
        const char* puesto;
        const char* mensaje;  // empty: refused without a message
    };
    const Caso casos[] = {
        {"", ""},
        {"XXXXX", ""},
        {"00012", "Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de fluido electico"},
        {"00021", "Este puesto no se puede crear una orden de pago adelantados, por que el medidor de luz requiere medida"},
        {"00022", "Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de agua"},
        {"00023", "Este puesto no se puede crear una orden de pago adelantados, por que el medidor de agua requiere medida"},
        // Both wrong: electricity is told first; within a service the kind before the working state.
        {"00024", "Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de fluido electico"},
        {"00025", "Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de fluido electico"},
        {"00026", "Este puesto no se puede crear una orden de pago adelantados, por el tipo de medidor de agua"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.puesto);
        msg().limpiar();
        // An empty result means that the dialog refused to open. Once open it starts from the X
        // mark, as the next test checks, so a caller can tell the two apart.
        EXPECT_EQ(ui::abrir_pantalla("frm_ocobro_adelantado", {Valor(c.puesto), Valor("S0000011")}).texto(), QString());
        // An empty text in the table stands for no message at all, so the expected list is then
        // empty instead of holding one empty string.
        EXPECT_EQ(msg().textos(), *c.mensaje ? QStringList{c.mensaje} : QStringList{});
    }
}

TEST_F(Dialogos, OcobroAdelantadoGeneraLaOrden) {
    QString retorno;
    guion->responder("frm_ocobro_adelantado", [this](ui::form_base& f) {
        auto& d = dynamic_cast<billing::frm_ocobro_adelantado&>(f);
        EXPECT_EQ(d.txtpuesto->text(), QStringLiteral("B-11"));
        EXPECT_EQ(d.txtresponsable->text(), QStringLiteral("ELENA RAMOS CCORI"));
        EXPECT_TRUE(ui::es_x(d.retorno));
        const zv::Cursor& p = d.grdperiodos->cursor();
        EXPECT_EQ(p.valor(0, "id_periodo").texto(), QStringLiteral("202607"));
        // 202608 already has an order for this stall, so it is not offered and the list goes from
        // 202607 straight to 202609.
        EXPECT_EQ(p.localizar("id_periodo", Valor("202608")), -1);
        // Neither concepts nor periods are ticked, and the concepts are asked for first; the
        // periods are reported only once a concept is chosen.
        d.generar();
        EXPECT_EQ(msg().textos(), QStringList{"Debe de seleccionar al menos un concepto a agregar"});
        d.chkconceptos[0]->click();
        d.chkconceptos[1]->click();  // no value in force: 0.00 lines
        msg().limpiar();
        d.generar();
        EXPECT_EQ(msg().textos(), QStringList{"Debe de seleccionar al menos un periodo"});
        // Row positions, not months: with 202608 absent, rows 0 to 2 are 202607, 202609 and
        // 202610.
        for (int i = 0; i < 3; ++i) d.marcar(i);
        msg().limpiar();
        d.generar();
    });
    retorno = ui::abrir_pantalla("frm_ocobro_adelantado", {Valor("00011"), Valor("S0000011")}).texto();
    EXPECT_EQ(msg().textos(), QStringList{"Se genero la orden de cobro adelantada"});
    ASSERT_FALSE(retorno.isEmpty());
    // "X" is the value the dialog starts with, so an order id has to be something else.
    EXPECT_NE(retorno, QStringLiteral("X"));
    EXPECT_EQ(avisos().first(), QStringLiteral("Procesando la creación de la Orden de Cobro, Espere por favor..."));
    // Three periods by two concepts give six lines, grouped by period. Their sum, 3 x 12.00 + 3 x
    // 0.00, is the 36.00 expected in the header below.
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(CONCAT(id_periodo, ':', id_concepto, '=', FORMAT(monto, 2)) ORDER BY id_registro "
                   "SEPARATOR ' ') FROM cja_recibo_det WHERE id_cabecera = ?",
                   {retorno})
                  .texto(),
              QStringLiteral("202607:0009=12.00 202607:0013=0.00 202609:0009=12.00 202609:0013=0.00 202610:0009=12.00 "
                             "202610:0013=0.00"));
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', FORMAT(monto, 2), id_periodo, rsocial, glosa) FROM cja_recibo_cab WHERE id_registro = ?",
                   {retorno})
                  .texto(),
              QStringLiteral("36.00|202607|ELENA RAMOS CCORI|ORDEN DE COBROS ADELANTADOS, GENERADO POR: JUAN TORRES VEGA"));
    // One control row for each period, not for each line: 3 and not 6.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_recibo = ?", {retorno}), 3);
}

}  // namespace
