// "Control de Cobros" offscreen: the stall list, the debt filter, the lines with their documents,
// the line added, the amount changed, the refusals, the clipboard and the screens of other areas
// (stand-ins registered under their names).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "billing/frm_ctrolcobros.h"
#include "billing/frm_montos_linea.h"
#include "billing/frm_ordenes_varias.h"
#include "billing/pantallas.h"
#include "cobros_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/mensajes.h"

namespace {

using zv::Valor;

// Stand-in of a screen of another area, opened by name with up to two arguments.
class suplente : public ui::form_base {
public:
    using ui::form_base::form_base;
    // Accepts up to two arguments because the voucher screen is opened with two, a kind and an
    // order id.
    int num_argumentos() const override { return 2; }
    bool init(const ui::Argumentos&) override {
        // The answer when the script gives none. The control screen takes "X" as nothing issued
        // and does not reload.
        retorno = Valor("X");
        return true;
    }
};

// Fixture of the control screen. The script (guion) answers the dialogs that a click opens and
// logs each opening, impresiones collects the calls to the print programs, and conteos and montos
// from the base read what reached the tables. An answer has to be set before the click that opens
// the dialog.
class Control : public billing::prueba::BaseCobros {
protected:
    void SetUp() override {
        BaseCobros::SetUp();
        billing::registrar_pantallas();
        for (const char* p : {"frm_emision_documento", "frm_ctacte_socio", "frm_listado_buscar_persona"})
            ui::registrar_pantalla<suplente>(QString::fromLatin1(p));
        // Each print program is replaced by one that logs its name and first argument, such as
        // "generar_orden R000000004", so the tests see what would be printed and in which order.
        for (const char* p : {"genera_docemitido", "generar_orden", "deuda_persona"})
            ui::registrar_programa(QString::fromLatin1(p), [this, p](const ui::Argumentos& a) {
                impresiones << QString::fromLatin1(p) + u' ' + a.at(0).texto();
            });
        // A script per test keeps the answers and the log of openings of one test out of the next.
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    // Counts the loads of a person by the notice shown during them. Tests compare the figure
    // before and after an action, as the notices add up; without the recording notices it gives 0.
    static int cargas() {
        auto* a = dynamic_cast<zv::AvisosRegistro*>(zv::ctx().avisos.get());
        return a ? static_cast<int>(a->avisos.count(QStringLiteral("Cargando información de la persona"))) : 0;
    }
    static QStringList puestos(const billing::frm_ctrolcobros& f) {
        QStringList r;
        for (int i = 0; i < f.cmbpuesto->count(); ++i) r << f.cmbpuesto->itemText(i);
        return r;
    }
    // The ids in the order of the grid, so the comparisons check the sorting as well as the
    // filter.
    static QStringList ordenes(const billing::frm_ctrolcobros& f) {
        QStringList r;
        for (int i = 0; i < f.grdordenes->cursor().num_filas(); ++i) r << f.grdordenes->cursor().valor(i, "id_registro").texto();
        return r;
    }
    // Empty when no row is chosen, which is how the tests recognise an order that the reload left
    // out.
    static QString orden_elegida(const billing::frm_ctrolcobros& f) {
        const int i = f.grdordenes->fila_actual();
        return i < 0 ? QString() : f.grdordenes->cursor().valor(i, "id_registro").texto();
    }
    // Takes the stored value and not the label: "00011" is B-11 and "XXXXX" the entry for all
    // stalls. It rebuilds the orders itself, so the grids are up to date on return.
    static void elegir_puesto(billing::frm_ctrolcobros& f, const char* valor) {
        f.cmbpuesto->set_value(valor);
        f.construir_ordenes();
    }
    // The line must belong to the order chosen at that moment, because only its lines are in the
    // grid.
    static void elegir_linea(billing::frm_ctrolcobros& f, const char* id) {
        f.grddetalle->set_fila_actual(f.grddetalle->cursor().localizar("id_registro", Valor(id)));
    }
    // Loads as the user does, by typing the id and pressing the button, so the checks on the id
    // are exercised too.
    static void cargar(billing::frm_ctrolcobros& f, const char* id) {
        f.txtid_persona->setText(id);
        f.btncargar->click();
    }
    std::shared_ptr<ui::GuionPantallas> guion;
    QStringList impresiones;
};

TEST_F(Control, PuestosYFiltroDeDeuda) {
    billing::frm_ctrolcobros f;
    cargar(f, "S0000011");
    EXPECT_EQ(f.lblnombre->text(), QStringLiteral("ELENA RAMOS CCORI"));
    EXPECT_TRUE(f.btnctacte->isEnabled());
    // With two stalls the list gets a last entry for all of them; the person with one stall loaded
    // further down does not.
    EXPECT_EQ(puestos(f), (QStringList{"B-11", "B-12", "TODOS LOS PUESTOS"}));
    EXPECT_EQ(f.chkdeuda->value(), 1);
    EXPECT_EQ(ordenes(f), QStringList{"R000000001"});  // the settled order of B-11 is hidden
    EXPECT_EQ(orden_elegida(f), QStringLiteral("R000000001"));
    EXPECT_EQ(f.grddetalle->cursor().num_filas(), 1);
    elegir_puesto(f, "XXXXX");
    // All stalls bring in R000000003, which has no stall, and R000000002 of B-12; the settled
    // R000000004 stays hidden while the filter is on.
    EXPECT_EQ(ordenes(f), (QStringList{"R000000003", "R000000002", "R000000001"}));
    // The click takes the filter off, and the settled order joins the list at the end.
    f.chkdeuda->click();
    EXPECT_EQ(ordenes(f), (QStringList{"R000000003", "R000000002", "R000000001", "R000000004"}));
    elegir_puesto(f, "00011");
    EXPECT_EQ(ordenes(f), (QStringList{"R000000001", "R000000004"}));

    // A person with one stall: no entry for all, and the other person's state is gone.
    cargar(f, "20000012");
    EXPECT_EQ(puestos(f), QStringList{"C-13"});
    EXPECT_FALSE(f.btnctacte->isEnabled());
    // The filter was off for the previous person; loading another turns it on again.
    EXPECT_EQ(f.chkdeuda->value(), 1);
    EXPECT_TRUE(msg().textos().isEmpty());

    // Seven characters load nothing and say nothing; an unknown id says so.
    const int antes = cargas();
    cargar(f, "2000001");
    EXPECT_EQ(cargas(), antes);
    // The short id stays in the text box, but the person loaded is still the previous one.
    EXPECT_EQ(f.id_persona(), QStringLiteral("20000012"));
    EXPECT_TRUE(msg().textos().isEmpty());
    cargar(f, "99999999");
    EXPECT_EQ(msg().textos(), QStringList{"No Existe el registo buscado"});

    // A person without orders: an empty stall list and empty grids.
    cargar(f, "20000013");
    EXPECT_TRUE(puestos(f).isEmpty());
    EXPECT_TRUE(f.grdordenes->cursor().vacio());
    EXPECT_TRUE(f.grddetalle->cursor().vacio());
}

TEST_F(Control, LineasConSuDocumentoYLaImpresion) {
    billing::frm_ctrolcobros f;
    cargar(f, "S0000011");
    elegir_puesto(f, "00011");
    // The settled order is listed only with the filter off, and it is the one whose line has a
    // document.
    f.chkdeuda->click();
    f.grdordenes->set_fila_actual(1);  // R000000004, settled by a document
    ASSERT_EQ(orden_elegida(f), QStringLiteral("R000000004"));
    const zv::Cursor& d = f.grddetalle->cursor();
    ASSERT_EQ(d.num_filas(), 1);
    EXPECT_EQ(d.valor(0, "numcomprob").texto(), QStringLiteral("B001 - 00000008"));
    f.imprimir_documento(0);
    f.btnimprimir->click();
    f.btnpendientes->click();
    // Each print receives a different key: the document of the line, the id of the order and the
    // id of the person.
    EXPECT_EQ(impresiones, (QStringList{"genera_docemitido DOC0000002", "generar_orden R000000004", "deuda_persona S0000011"}));

    // A line no document paid prints nothing; its empty date shows blank.
    f.grdordenes->set_fila_actual(0);
    impresiones.clear();
    f.imprimir_documento(0);
    EXPECT_TRUE(impresiones.isEmpty());
    // The cursor holds 1900-01-01 for a line not yet paid; the blank is a matter of how the grid
    // shows it.
    EXPECT_EQ(f.grddetalle->cursor().valor(0, "feccobro").fecha(), QDate(1900, 1, 1));

    f.grddetalle->set_fila_actual(0);
    f.btncopiar->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("APORTACION DE SOCIO"));
}

TEST_F(Control, AgregarConceptoVuelveALaOrden) {
    billing::frm_ctrolcobros f;
    cargar(f, "S0000011");
    ASSERT_EQ(orden_elegida(f), QStringLiteral("R000000001"));
    // Runs inside the click on btnagregar, in the place of the user: finds the concept, enters 15
    // and registers.
    guion->responder("frm_addingreso", [](ui::form_base& d) {
        auto& a = dynamic_cast<billing::frm_addingreso&>(d);
        a.txtid_concepto->setText("0001");
        a.buscar_concepto();
        a.txtmonto->setText("15");
        a.registrar();
    });
    f.btnagregar->click();
    // The order was at 80.00, so amount and balance both rise by 15.00 to 95.00. The next query
    // adds up the lines to check that header and detail agree.
    EXPECT_EQ(montos("cja_recibo_cab", "R000000001"), QStringLiteral("95.00/95.00"));
    EXPECT_EQ(leer("SELECT CONCAT(FORMAT(SUM(monto), 2), '/', FORMAT(SUM(saldo), 2)) FROM cja_recibo_det WHERE id_cabecera = "
                   "'R000000001'")
                  .texto(),
              QStringLiteral("95.00/95.00"));
    // The line added by hand carries neither period nor issuing user; the brackets make the empty
    // values visible.
    EXPECT_EQ(leer("SELECT CONCAT('[', id_periodo, '][', id_user_emite, ']') FROM cja_recibo_det WHERE id_cabecera = "
                   "'R000000001' AND id_concepto = '0001'")
                  .texto(),
              QStringLiteral("[][]"));
    // The reload rebuilds the grid, so the order has to be looked up again by its id for the
    // choice to survive.
    EXPECT_EQ(orden_elegida(f), QStringLiteral("R000000001"));
    EXPECT_EQ(f.grddetalle->cursor().num_filas(), 2);

    // An order the reload leaves out of the list (no stall, while the first stall shows) stays
    // unchosen; the dialog closed adds nothing.
    elegir_puesto(f, "XXXXX");
    f.grdordenes->set_fila_actual(0);
    ASSERT_EQ(orden_elegida(f), QStringLiteral("R000000003"));
    guion->responder("frm_addingreso", [](ui::form_base& d) { d.reject(); });
    // Row counts taken before the dialog is rejected, to compare with those after it.
    const QString antes = conteos();
    f.btnagregar->click();
    EXPECT_EQ(conteos(), antes);
    guion->responder("frm_addingreso", [](ui::form_base& d) {
        auto& a = dynamic_cast<billing::frm_addingreso&>(d);
        a.txtid_concepto->setText("0001");
        a.buscar_concepto();
        a.txtmonto->setText("5");
        a.registrar();
    });
    f.btnagregar->click();
    // The line is stored, 20.00 + 5.00, even though the screen can no longer show the order.
    EXPECT_EQ(montos("cja_recibo_cab", "R000000003"), QStringLiteral("25.00/25.00"));
    // The reload goes back to the first stall. R000000003 has none, so no order is chosen and the
    // detail must be empty too, not left with the lines of another order.
    EXPECT_EQ(f.cmbpuesto->value(), QStringLiteral("00011"));
    EXPECT_EQ(orden_elegida(f), QString());
    EXPECT_TRUE(f.grddetalle->cursor().vacio());
}

TEST_F(Control, ModificarMontoConservaLoPagado) {
    sentencia("DELETE FROM ctb_doctrib_emite_det");  // D000000003 on no document: 60.00/25.00
    billing::frm_ctrolcobros f;
    cargar(f, "S0000011");
    elegir_puesto(f, "00012");
    ASSERT_EQ(orden_elegida(f), QStringLiteral("R000000002"));
    elegir_linea(f, "D000000003");
    guion->responder("frm_modificar_monto_id_ocobro", [](ui::form_base& d) {
        auto& m = dynamic_cast<billing::frm_modificar_monto_id_ocobro&>(d);
        EXPECT_EQ(m.txtconcepto->text(), QStringLiteral("CONSUMO ELECTRICO FIJO"));
        // The dialog opens with the current amount of the line, 60, and not with its balance of
        // 25.
        EXPECT_EQ(m.txtmonto->valor(), zv::Decimal(60));
        m.txtmonto->set_valor(zv::Decimal(50));
        m.edtjustifica->set_value(QStringLiteral("TARIFA CORREGIDA"));
        m.actualizar();
    });
    f.btnmodificar->click();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'|').toStdString();
    // The 35.00 already paid is kept: 60.00 - 25.00 = 35.00, and 50.00 - 35.00 leaves a balance of
    // 15.00.
    EXPECT_EQ(montos("cja_recibo_det", "D000000003"), QStringLiteral("50.00/15.00"));
    // The header falls by the same 10.00 in both figures: 140.00/55.00 becomes 130.00/45.00.
    EXPECT_EQ(montos("cja_recibo_cab", "R000000002"), QStringLiteral("130.00/45.00"));
    // The change leaves a log row with old amount, new amount, reason and user. CONCAT_WS skips
    // nulls, so a field left null would shorten the text and fail the comparison.
    EXPECT_EQ(leer("SELECT CONCAT_WS(' ', colafecta, FORMAT(valor_original, 2), FORMAT(nuevo_valor, 2), justificacion, "
                   "id_usuario) FROM cja_bitacora_modificacion_detrecibo WHERE id_detrecibo = 'D000000003'")
                  .texto(),
              QStringLiteral("M 60.00 50.00 TARIFA CORREGIDA U0001"));
    // The reload shows the first stall again, where the order is not.
    EXPECT_EQ(f.cmbpuesto->value(), QStringLiteral("00011"));
    EXPECT_EQ(orden_elegida(f), QString());

    // Closed without confirming: nothing.
    elegir_puesto(f, "00012");
    elegir_linea(f, "D000000002");
    guion->responder("frm_modificar_monto_id_ocobro", [](ui::form_base& d) { d.reject(); });
    const QString antes = conteos();
    f.btnmodificar->click();
    EXPECT_EQ(conteos(), antes);
}

TEST_F(Control, RechazosYPantallasDeOtrasAreas) {
    billing::frm_ctrolcobros f;
    cargar(f, "S0000011");
    elegir_puesto(f, "00011");
    f.chkdeuda->click();
    f.grdordenes->set_fila_actual(1);  // R000000004, settled, its line on a document
    elegir_linea(f, "D000000005");
    // Both buttons are refused on this order for different reasons: the line is on a document, and
    // the order has nothing left to collect. The messages are compared in that order.
    f.btnmodificar->click();
    f.btnemitir->click();
    EXPECT_EQ(msg().textos(), (QStringList{"No puede modificar este monto por que item ya esta incluido en algun documento emitido",
                                           "La orden seleccionada no tiene items por cobrar"}));
    // The refusals come before any dialog is opened, not after the user has filled one in.
    EXPECT_TRUE(guion->pantallas().isEmpty());

    // The voucher screen: an id reloads the person, "X" does not.
    f.grdordenes->set_fila_actual(0);
    int antes = cargas();
    guion->responder_con("frm_emision_documento", Valor("X"));
    f.btnemitir->click();
    EXPECT_EQ(cargas(), antes);
    guion->responder_con("frm_emision_documento", Valor("DOC0000009"));
    f.btnemitir->click();
    EXPECT_EQ(cargas(), antes + 1);
    const auto& a = guion->aperturas();
    // Both attempts to issue are logged, the one answered "X" included; the size is checked before
    // the entries are read.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].argumentos.at(0).texto(), QStringLiteral("I"));
    EXPECT_EQ(a[0].argumentos.at(1).texto(), QStringLiteral("R000000001"));

    // "TODOS LOS PUESTOS": the advance-order screen does not open, nothing reloads.
    elegir_puesto(f, "XXXXX");
    antes = cargas();
    f.btnadelantado->click();
    EXPECT_EQ(cargas(), antes);
    // The opening is logged, but the screen was not shown.
    EXPECT_FALSE(guion->aperturas().back().mostrada);

    f.btnctacte->click();
    EXPECT_EQ(guion->pantallas().last(), QStringLiteral("frm_ctacte_socio"));
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), QStringLiteral("S0000011"));

    // The search clears the screen; the picker's answer loads that person.
    guion->responder_con("frm_listado_buscar_persona", Valor("20000012"));
    f.btnbuscar->click();
    EXPECT_EQ(f.txtid_persona->text(), QStringLiteral("20000012"));
    EXPECT_EQ(puestos(f), QStringList{"C-13"});
}

// The advance order from the control screen: the stall chosen and the person, then a reload.
TEST_F(Control, OrdenAdelantadaDelPuestoElegido) {
    billing::frm_ctrolcobros f;
    cargar(f, "S0000011");
    const int antes = cargas();
    // Ticks the first concept, marks the entry with index 1 and generates. The cast to a reference
    // throws if another screen is opened under this name.
    guion->responder("frm_ocobro_adelantado", [](ui::form_base& d) {
        auto& o = dynamic_cast<billing::frm_ocobro_adelantado&>(d);
        o.chkconceptos[0]->click();
        o.marcar(1);
        o.generar();
    });
    f.btnadelantado->click();
    // The screen receives the stored value of the stall, not its label B-11, and then the person.
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), QStringLiteral("00011"));
    EXPECT_EQ(guion->aperturas().back().argumentos.at(1).texto(), QStringLiteral("S0000011"));
    EXPECT_EQ(cargas(), antes + 1);
    // The filter is on after the reload, so the new order is listed because it has a balance, next
    // to R000000001; the settled R000000004 is not counted.
    EXPECT_EQ(ordenes(f).size(), 2);  // the new order of B-11 and the seeded one
}

}  // namespace
