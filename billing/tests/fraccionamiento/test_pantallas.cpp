// The fractioning screen offscreen: the amount follows the ticks, the schedule must add up, the
// save takes the lines whole in one server step and bills the initial instalment; a line paid
// meanwhile refuses everything. The lists and views show their columns and totals.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "billing/frm_fraccionamiento.h"
#include "billing/pantallas.h"
#include "fracc_prueba.h"
#include "members/pantallas.h"
#include "ui/cntfecha.h"
#include "ui/pantallas.h"

namespace {

using zv::Valor;

// Every test starts with the member owing 250.00 in three open lines, with the screens registered
// and a script standing in for the dialogs that would otherwise wait for a user. Lines are named
// by id: FA11 and FA12 belong to order FA1, FA21 to FA2.
class Fraccionar : public billing::prueba::BaseFracc {
protected:
    void SetUp() override {
        BaseFracc::SetUp();
        ui::registrar_pantallas();
        members::registrar_pantallas();
        billing::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        // The script in place before is kept and put back in TearDown, so answers queued here do
        // not reach another test.
        previo = ui::instalar_guion_pantallas(guion);
        // The member owes 100.00 and 100.00 on one order and a 50.00 contribution on another.
        orden("FA1", "S0000001", QDate(2026, 7, 31), {"0001=100.00", "0002=100.00"});
        orden("FA2", "S0000001", QDate(2026, 7, 31), {"0003=50.00"});
    }
    void TearDown() override { ui::instalar_guion_pantallas(previo); }

    // The dialog answers one instalment: its date (none for the initial one) and amount.
    void cuota(const QDate& fecha, const char* monto) {
        guion->responder("frm_add_cuota_refinac", [fecha, monto](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_add_cuota_refinac&>(p);
            // An invalid date leaves the box as the dialog filled it: the initial instalment comes
            // with its date fixed to today.
            if (fecha.isValid()) d.cntfecha->set_value(fecha);
            d.txtmonto->set_valor(*zv::Decimal::desde_texto(QString::fromLatin1(monto)));
            d.agregar();
        });
    }
    static void cargar(billing::frm_refinac_deuda& f, const QString& persona) {
        // Calls the load directly, so these tests do not depend on the handling of typed keys,
        // which the first test covers.
        f.txtidpersona->setText(persona);
        f.cargar_persona();
    }
    // Finds the row by line id, so the tests do not rely on the order of the list; -1 when the
    // line is not there.
    static int fila(const billing::frm_refinac_deuda& f, const QString& linea) {
        const zv::Cursor& c = f.grditems->cursor();
        for (int i = 0; i < c.num_filas(); ++i)
            if (c.valor(i, QStringLiteral("id_registro")).texto() == linea) return i;
        return -1;
    }

    std::shared_ptr<ui::GuionPantallas> guion, previo;
};

TEST_F(Fraccionar, ElMontoAFinanciarSigueCadaMarca) {
    billing::frm_refinac_deuda f;
    ASSERT_TRUE(f.init({}));
    // The eighth character typed loads the person (letters in capitals); seven load nothing.
    QTest::keyClicks(f.txtidpersona, "s000000");
    EXPECT_EQ(f.grditems->cursor().num_filas(), 0);
    QTest::keyClicks(f.txtidpersona, "1");
    ASSERT_EQ(f.grditems->cursor().num_filas(), 3);
    EXPECT_EQ(f.lblnombre->text(), QStringLiteral("ANA PEREZ ROJAS\nSOCIO "));
    // The search clears the box and loads what the picker answers.
    guion->responder_con("frm_listado_buscar_persona", Valor("S0000001"));
    f.btnbuscar->click();
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_listado_buscar_persona"});
    EXPECT_EQ(f.id_persona(), QStringLiteral("S0000001"));
    ASSERT_EQ(f.grditems->cursor().num_filas(), 3);
    struct Paso {
        const char* accion;  // a line id to toggle, or "*" for the heading
        const char* monto;
    };
    // Each step toggles from the state the last one left: 100.00 for FA11, plus 50.00 for FA21 is
    // 150.00, FA11 off leaves 50.00, the heading ticks all three for 250.00, and FA12 off leaves
    // 150.00.
    const Paso pasos[] = {{"FA11", "100.00"}, {"FA21", "150.00"}, {"FA11", "50.00"}, {"*", "250.00"}, {"FA12", "150.00"}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.accion);
        if (QString::fromLatin1(p.accion) == QLatin1String("*"))
            emit f.grditems->horizontalHeader()->sectionDoubleClicked(0);
        else
            f.marcar(fila(f, QString::fromLatin1(p.accion)));
        EXPECT_EQ(f.monto_financiar().texto(2), QString::fromLatin1(p.monto));
        EXPECT_EQ(f.txtmonto->valor().texto(2), QString::fromLatin1(p.monto));
    }
    // Another person empties the list and the amount; an unknown one says so.
    cargar(f, "I0000001");
    EXPECT_EQ(f.grditems->cursor().num_filas(), 0);
    EXPECT_EQ(f.txtmonto->valor().texto(2), QStringLiteral("0.00"));
    cargar(f, "X0000009");
    EXPECT_EQ(msg().textos(), QStringList{"El Id. de Persona ingresado no esta registrado en la Base de Datos"});
    EXPECT_TRUE(f.id_persona().isEmpty());
    msg().limpiar();
    // With no person loaded the amount to finance is 0.00, so nothing is left to cover and the
    // message comes instead of the dialog.
    f.agregar_cuota();
    EXPECT_EQ(msg().textos(), QStringList{"ya se cubrio toda la deuda con las cuotas agregadas"});
}

// 250.00 as 100.00 (the initial instalment, today), 75.00 and 75.00; one cent more on the last
// is refused by the dialog and nothing is added.
TEST_F(Fraccionar, SeGuardaEnterOYSeFacturaLaCuotaInicial) {
    billing::frm_refinac_deuda f;
    ASSERT_TRUE(f.init({}));
    cargar(f, "S0000001");
    f.marcar_todos();
    QString dialogo;
    guion->responder("frm_add_cuota_refinac", [&dialogo](ui::form_base& p) {
        auto& d = dynamic_cast<billing::frm_add_cuota_refinac&>(p);
        // Records how the dialog opens before answering it: number, date, description, and whether
        // the date can be changed.
        dialogo = d.txtnumero->text() + u'|' + d.cntfecha->value().value_or(QDate()).toString(Qt::ISODate) + u'|' +
                  d.txtdescripcion->text() + u'|' + (d.cntfecha->isEnabled() ? "libre" : "fija");
        d.txtmonto->set_valor(zv::Decimal(100));
        d.agregar();
    });
    f.agregar_cuota();
    // Instalment 00 is dated on the test clock's day and its date box is disabled; the later ones
    // need a date of their own.
    EXPECT_EQ(dialogo, QStringLiteral("00|2026-07-27|CUOTA INICIAL|fija"));
    cuota(QDate(2026, 8, 27), "75.00");
    f.agregar_cuota();
    // 100.00 and 75.00 leave 75.00 of the 250.00 to cover, so 75.01 is one cent too much.
    cuota(QDate(2026, 9, 27), "75.01");
    f.agregar_cuota();
    EXPECT_EQ(msg().textos(), QStringList{"El monto no puede ser mayor al saldo por pagar"});
    ASSERT_EQ(f.grdcuotas->cursor().num_filas(), 2);
    EXPECT_EQ(f.grdcuotas->cursor().valor(1, "descripcion").texto(), QStringLiteral("CUOTA 01"));
    msg().limpiar();
    // Two instalments add up to 175.00 against 250.00 ticked, so the save stops before it writes
    // anything.
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{"Las cuotas no coinciden"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_refinac_cab"), 0);
    msg().limpiar();
    cuota(QDate(2026, 9, 27), "75.00");
    f.agregar_cuota();
    f.generar();
    EXPECT_EQ(msg().textos(), QStringList{"Fraccionamiento Generado"});
    EXPECT_TRUE(f.cerrado());

    const QString id = leer("SELECT id_refinac FROM cja_refinac_cab").texto();
    EXPECT_EQ(leer("SELECT CONCAT(id_persona, ' ', fecha, ' ', autoriza, ' ', monto_total, ' ', numletra, ' ', estado) "
                   "FROM cja_refinac_cab").texto(),
              QStringLiteral("S0000001 2026-07-27 CS 250.000000 3 1"));
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(CONCAT(numcuota, '=', monto, '@', fecprograc) ORDER BY numcuota) FROM cja_refinac_cuotas")
                  .texto(),
              QStringLiteral("0=100.000000@2026-07-27,1=75.000000@2026-08-27,2=75.000000@2026-09-27"));
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(CONCAT(id_caborder, '/', id_detorden, '/', id_item, '/', concepto, '=', monto) "
                   "ORDER BY id_registro) FROM cja_refinac_items").texto(),
              QStringLiteral("FA1/FA11/0001/ARBITRIOS=100.000000,FA1/FA12/0002/ALQUILER DE MESAS=100.000000,"
                             "FA2/FA21/0003/APORTACION=50.000000"));
    // The lines at 0.00 with their amounts kept, their orders lowered.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera IN ('FA1', 'FA2') AND saldo = 0 AND monto > 0"), 3);
    // The orders keep their amounts of 200.00 and 50.00; only the balances drop to zero.
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(CONCAT(id_registro, '=', monto, '/', saldo) ORDER BY id_registro) FROM cja_recibo_cab "
                   "WHERE id_registro IN ('FA1', 'FA2')").texto(),
              QStringLiteral("FA1=200.000000/0.000000,FA2=50.000000/0.000000"));
    // The initial instalment billed before the message; the others wait for their day.
    EXPECT_EQ(leer("SELECT c.monto FROM cja_refinac_cuotas q JOIN cja_recibo_det d ON d.id_registro = q.id_documento "
                   "JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera WHERE q.numcuota = 0").numero().texto(2),
              QStringLiteral("100.00"));
    // An empty id_documento marks an instalment as not yet billed; the initial one holds the id of
    // its order line.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_refinac_cuotas WHERE id_documento = ''"), 2);
    // The refundable contribution as one deposit of the member's account.
    EXPECT_EQ(leer("SELECT CONCAT(id_socio, '|', tipo, '|', descripcion, '|', justifica, '|', monto, '|', fecregistro, '|', "
                   "iduserreg, '|', id_doccja) FROM ctb_ctacte_socio").texto(),
              QStringLiteral("S0000001|A|Aportaciones acuumuladas por fraccionamiento: %1|SUJETAS A ELIMINACION EN CASO DE "
                             "INCUMPLIMIENTO|50.00|2026-07-27|U0001|").arg(id));
    // leer() reads only the first row, so a count is needed to show that no second movement was
    // written.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ctb_ctacte_socio"), 1);
}

// Without a refundable item no movement; a line paid by another connection after loading
// refuses the whole save with its message and nothing is written.
TEST_F(Fraccionar, UnaLineaPagadaDespuesDeCargarRechazaTodo) {
    // The refused pass comes first: it must write nothing, so the second pass can save the same
    // two lines of the same order once their balances are put back.
    for (const bool pagada : {true, false}) {
        SCOPED_TRACE(pagada ? "pagada" : "intacta");
        billing::frm_refinac_deuda f;
        ASSERT_TRUE(f.init({}));
        cargar(f, "S0000001");
        f.marcar(fila(f, "FA11"));
        f.marcar(fila(f, "FA12"));
        // 200.00 covers FA11 and FA12 with one initial instalment, so the schedule is right and
        // only the changed balance can stop the save.
        cuota(QDate(), "200.00");
        f.agregar_cuota();
        if (pagada) {
            // The payment goes through a connection of its own while the screen still holds FA12
            // at 100.00. Line and header both drop by 60.00, so the stored order stays balanced,
            // as after a payment at the till.
            zv::prueba::en_estaciones(1, [](int, conexion::MySql& cn) {
                conexion::Ambito a(cn);
                gestor_bd::ejecutar_sentencia(a.cn(), "UPDATE cja_recibo_det SET saldo = 40 WHERE id_registro = 'FA12'");
                gestor_bd::ejecutar_sentencia(a.cn(), "UPDATE cja_recibo_cab SET saldo = saldo - 60 WHERE id_registro = 'FA1'");
            });
        }
        msg().limpiar();
        f.generar();
        if (pagada) {
            ASSERT_EQ(msg().textos().size(), 1);
            // Only the end of the text is compared, which leaves room for a prefix before the
            // message.
            EXPECT_TRUE(msg().textos().front().endsWith(
                QStringLiteral("Una de las deudas seleccionadas fue pagada o modificada después de cargarla; vuelva a cargar la persona")))
                << msg().textos().front().toStdString();
            EXPECT_FALSE(f.cerrado());
            for (const char* tabla : {"cja_refinac_cab", "cja_refinac_items", "cja_refinac_cuotas", "ctb_ctacte_socio"})
                EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))), 0) << tabla;
            // FA11 was not touched by the payment, yet it must stay at 100.00 too: the lines are
            // taken all or none.
            EXPECT_EQ(leer("SELECT saldo FROM cja_recibo_det WHERE id_registro = 'FA11'").numero().texto(2), QStringLiteral("100.00"));
            // 140.00 is 200.00 less the payment of 60.00, with nothing taken off by the refused
            // save.
            EXPECT_EQ(leer("SELECT saldo FROM cja_recibo_cab WHERE id_registro = 'FA1'").numero().texto(2), QStringLiteral("140.00"));
            sentencia("UPDATE cja_recibo_det SET saldo = 100 WHERE id_registro = 'FA12'");
            sentencia("UPDATE cja_recibo_cab SET saldo = 200 WHERE id_registro = 'FA1'");
        } else {
            EXPECT_EQ(msg().textos(), QStringList{"Fraccionamiento Generado"});
            EXPECT_EQ(contar("SELECT COUNT(*) FROM ctb_ctacte_socio"), 0);
            // FA21 was not ticked, so its order keeps 50.00 and, as the one refundable line, it
            // leaves no deposit.
            EXPECT_EQ(leer("SELECT saldo FROM cja_recibo_cab WHERE id_registro = 'FA2'").numero().texto(2), QStringLiteral("50.00"));
        }
    }
}

// The save's other refusals: no person, no tick, no schedule; the dialog's: no amount (the box
// takes no sign), no date.
TEST_F(Fraccionar, RechazosDelGuardadoYDelDialogo) {
    billing::frm_refinac_deuda f;
    ASSERT_TRUE(f.init({}));
    // Each call gets one check further than the one before, so the three messages also show the
    // order of the checks.
    f.generar();
    cargar(f, "S0000001");
    f.generar();
    f.marcar_todos();
    f.generar();
    EXPECT_EQ(msg().textos(), (QStringList{"Ingrese el Id. de la Persona cuya deuda se fracciona",
                                           "Seleccione las deudas a fraccionar", "Agregue las cuotas del fraccionamiento"}));
    struct Caso {
        int num;
        const char* monto;
        bool fecha;
        const char* mensaje;
    };
    // The first case is the initial instalment, whose date is not set here; its amount check is
    // what fails. The second has an amount but no date, and the third passes.
    const Caso casos[] = {{0, "0.00", true, "Ingrese monto a pagar"},
                          {1, "10.00", false, "Ingrese fecha de vencimiento"},
                          {1, "10.00", true, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        billing::frm_add_cuota_refinac d;
        ASSERT_TRUE(d.init({Valor(c.num), Valor(zv::Decimal(250))}));
        if (c.fecha && c.num > 0) d.cntfecha->set_value(QDate(2026, 8, 1));
        d.txtmonto->set_valor(*zv::Decimal::desde_texto(QString::fromLatin1(c.monto)));
        d.agregar();
        if (*c.mensaje) {
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
            // "X" is what a dialog that accepted nothing returns.
            EXPECT_EQ(d.retorno.texto(), QStringLiteral("X"));
        } else {
            // The answer is one text of number, date, description and amount parted by bars;
            // number 1 becomes 01 and CUOTA 01.
            EXPECT_EQ(d.retorno.texto(), QStringLiteral("01|01/08/2026|CUOTA 01|10.00"));
        }
    }
}

// The list shows its seven columns; the views their columns, the first row and the total; with no
// fractioning the buttons open nothing.
TEST_F(Fraccionar, LasListasMuestranSusColumnasYElTotal) {
    {
        billing::frm_fraccionamiento l;
        ASSERT_TRUE(l.init({}));
        EXPECT_EQ(l.grdlista->cursor().num_filas(), 0);
        l.btnconceptos->click();
        l.btncuotas->click();
        EXPECT_TRUE(guion->aperturas().empty());
    }
    billing::frm_refinac_deuda f;
    ASSERT_TRUE(f.init({}));
    cargar(f, "S0000001");
    f.marcar_todos();
    // A single initial instalment of 250.00 closes the schedule, which gives Num Cuotas 1 and the
    // same start and end date in the list.
    cuota(QDate(), "250.00");
    f.agregar_cuota();
    f.generar();
    const QString id = leer("SELECT id_refinac FROM cja_refinac_cab").texto();

    billing::frm_fraccionamiento l;
    ASSERT_TRUE(l.init({}));
    ASSERT_EQ(l.grdlista->cursor().num_filas(), 1);
    QStringList encabezados, visibles;
    for (int c = 0; c < l.grdlista->model()->columnCount(); ++c) {
        // Hidden columns of the model are skipped, so only what the user sees is compared, heading
        // by heading in model order.
        if (l.grdlista->isColumnHidden(c)) continue;
        encabezados << l.grdlista->model()->headerData(c, Qt::Horizontal).toString();
        visibles << l.grdlista->model()->index(0, c).data().toString();
    }
    EXPECT_EQ(encabezados, (QStringList{"Id. Operacion", "Socio | Arrendatario", "DNI", "Fecha ", "Fecha Fin", "Num Cuotas",
                                        "Monto Total"}));
    EXPECT_EQ(visibles, (QStringList{id, "PEREZ ROJAS ANA", "12345678", "27/07/2026", "27/07/2026", "1", "250.00"}));
    EXPECT_EQ(l.seleccionado(), id);

    billing::frm_items_fracciona v;
    // An empty id is refused, and the same object can then be initialised with a valid one.
    EXPECT_FALSE(v.init({Valor(QString())}));
    ASSERT_TRUE(v.init({Valor(id)}));
    EXPECT_EQ(v.grditems->cursor().num_filas(), 3);
    EXPECT_EQ(v.grditems->fila_actual(), 0);
    EXPECT_EQ(v.txttotal->valor().texto(2), QStringLiteral("250.00"));
    EXPECT_EQ(v.grditems->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Monto"));

    billing::frm_cuotas_x_refinac q;
    EXPECT_FALSE(q.init({Valor(QString())}));
    ASSERT_TRUE(q.init({Valor(id)}));
    ASSERT_EQ(q.grdcuotas->cursor().num_filas(), 1);
    QStringList cq;
    for (int c = 0; c < 4; ++c) cq << q.grdcuotas->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cq, (QStringList{"Cuota", "Fec. Venc.", "Monto", "Doc.Emitido"}));
    // The initial instalment was billed during the save, so the view already shows its document.
    // The text is trimmed because a mark of only blanks counts as not billed.
    EXPECT_FALSE(q.grdcuotas->cursor().valor(0, 3).texto().trimmed().isEmpty());
}

}  // namespace
