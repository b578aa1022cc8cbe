// The chart of accounts screens offscreen: codes from the parent and a segment, levels by length,
// the class fields from the title, the checks of "Grabar" in their order, and deletion refused
// for an account in use.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "accounting/contabilidad.h"
#include "accounting/frm_plan_contable.h"
#include "accounting/pantallas.h"
#include "contabilidad_prueba.h"
#include "ui/pantallas.h"

namespace {

using accounting::frm_add_ctactble;
using accounting::frn_plcta_datos;
using zv::Valor;

// Fixture for the chart screens. It loads a small branch under title 40 whose code lengths reach
// the level and length limits, and scripts the entry forms that the screens open by name.
class PlanContable : public accounting::prueba::BaseContabilidad {
protected:
    static void SetUpTestSuite() {
        BaseContabilidad::SetUpTestSuite();
        conexion::Ambito a;
        // No column list is given, so the values must follow the table's order: code, description,
        // type, parent, the three class fields and level. Codes of 2, 3 and 4 characters carry
        // levels 1, 2 and 3, those of 5 and 6 carry 4, and the one of 11 carries 0. Title 41 has
        // empty class fields.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral(
            "REPLACE INTO ctb_plcuentas VALUES"
            " ('40', 'TRIBUTOS POR PAGAR', 'T', '', '4', 'ESTADO DE SITUACION FINANCIERA', 'PASIVO', 1),"
            " ('401', 'GOBIERNO CENTRAL', 'S', '40', '4', 'ESTADO DE SITUACION FINANCIERA', 'PASIVO', 2),"
            " ('4011', 'IGV', 'S', '401', '4', 'ESTADO DE SITUACION FINANCIERA', 'PASIVO', 3),"
            " ('401101', 'IGV CUENTA PROPIA', 'D', '4011', '4', 'ESTADO DE SITUACION FINANCIERA', 'PASIVO', 4),"
            " ('40112', 'IGV NO DOMICILIADOS', 'S', '4011', '4', 'ESTADO DE SITUACION FINANCIERA', 'PASIVO', 4),"
            " ('40113333333', 'ONCE CARACTERES', 'S', '4011', '4', 'ESTADO DE SITUACION FINANCIERA', 'PASIVO', 0),"
            " ('41', 'REMUNERACIONES', 'T', '', '', '', '', 1),"
            " ('42', 'CUENTAS POR PAGAR COMERCIALES', 'T', '', '4', 'ESTADO DE SITUACION FINANCIERA', 'PASIVO', 1)"));
    }
    void SetUp() override {
        BaseContabilidad::SetUp();
        accounting::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // Drops the script so that no reply outlives the test whose locals it refers to.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    template <class F>
    Valor abrir(const QString& pantalla, const ui::Argumentos& args, std::function<void(F&)> accion) {
        // Registered before opening, since the form is worked during the call to `ui::abrir`. A
        // form of another class makes the reference cast throw.
        guion->responder(pantalla, [accion](ui::form_base& f) { accion(dynamic_cast<F&>(f)); });
        return ui::abrir(pantalla, args).retorno;
    }
    // Sets the value first and then sends the click signal that a user's choice would send, so
    // whatever answers the signal finds the new sub-account in place.
    static void elegir_subcuenta(frm_add_ctactble& f, const QString& id) {
        f.cmbsubcuenta->set_value(id);
        emit f.cmbsubcuenta->click();
    }
    // Counts the whole chart, so a difference of 0 or 1 also reveals rows written or removed by
    // mistake under other titles.
    static long long cuentas() { return leer(QStringLiteral("SELECT COUNT(*) FROM ctb_plcuentas")).entero(); }
    std::shared_ptr<ui::GuionPantallas> guion;
};

TEST_F(PlanContable, UnaSubCuentaNuevaTomaElCodigoElNivelYLaClaseDeSuTitulo) {
    accounting::frm_ctb_plcontable plan;
    ASSERT_TRUE(plan.init({}));
    // The class comes before the title, because the titles listed depend on the class chosen.
    plan.cmbclasifica->set_value(QStringLiteral("4"));
    plan.lsttitulos->set_value(QStringLiteral("40"));
    // Only registers the work to do; it runs later, when `agregar` opens the form by this name.
    guion->responder(QStringLiteral("frm_add_ctactble"), [](ui::form_base& b) {
        auto& f = dynamic_cast<frm_add_ctactble&>(b);
        EXPECT_EQ(f.windowTitle(), "Agregar Cuenta");
        EXPECT_EQ(f.txtclasifica->text(), "4  ESTADO DE SITUACION FINANCIERA|PASIVO");
        elegir_subcuenta(f, QStringLiteral("4011"));
        EXPECT_EQ(f.txtprefijo->text(), "4011");
        EXPECT_FALSE(f.txtsegmento->isEnabled());  // not before a kind is chosen
        // Option 1 stores type S and option 2 stores type D, as the rows read back in these tests
        // show.
        f.opttipo->set_value(1);
        EXPECT_TRUE(f.txtsegmento->isEnabled());
        // The segment is padded to two digits and joined to the prefix: "3" after 4011 gives
        // 401103, the code looked up below.
        QTest::keyClicks(f.txtsegmento, QStringLiteral("3"));
        QTest::keyClicks(f.txtdescripcion, QStringLiteral("igv por aplicar"));
        f.btngrabar->click();
    });
    plan.agregar();
    // The parent is the chosen sub-account, while the class fields come from title 40. Six
    // characters give level 4. CONCAT_WS skips nulls, so a null column would shorten the text and
    // fail the comparison.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', descripcion, tipo, id_padre, id_clasifica, desc_clasifica,"
                                  " desc_subclasifica, nivel) FROM ctb_plcuentas WHERE id_cuenta = '401103'"))
                  .texto(),
              "IGV POR APLICAR|S|4011|4|ESTADO DE SITUACION FINANCIERA|PASIVO|4");
    // After saving, the screen keeps its class and title and moves the selection to the new
    // account.
    EXPECT_EQ(plan.cmbclasifica->value(), "4");
    EXPECT_EQ(plan.lsttitulos->value(), "40");
    EXPECT_EQ(plan.lstcuentas->value(), "401103");
    EXPECT_TRUE(msg().cajas().empty());
}

// Uses real mouse clicks where the other tests set values, so the path from the click to the list
// of sub-accounts is covered.
TEST_F(PlanContable, UnClicEnUnTituloMuestraSusSubCuentas) {
    accounting::frm_ctb_plcontable plan;
    ASSERT_TRUE(plan.init({}));
    plan.cmbclasifica->set_value(QStringLiteral("4"));
    plan.show();
    // The window must be on display before clicking, because the click positions come from the
    // laid-out items.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plan));
    QListWidgetItem* otro = nullptr;
    QListWidgetItem* cuarenta = nullptr;
    for (int i = 0; i < plan.lsttitulos->count(); ++i) {
        // Items are told apart by the code kept in their user data, not by their label. `otro`
        // ends as the last title that is not 40.
        QListWidgetItem* t = plan.lsttitulos->item(i);
        (t->data(Qt::UserRole).toString() == QLatin1String("40") ? cuarenta : otro) = t;
    }
    ASSERT_NE(cuarenta, nullptr);
    ASSERT_NE(otro, nullptr) << "a second title to click away from";
    // Clicking another title first makes the click on 40 a real change of selection. Clicks go to
    // the viewport, whose coordinates `visualItemRect` uses.
    QTest::mouseClick(plan.lsttitulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                      plan.lsttitulos->visualItemRect(otro).center());
    QTest::mouseClick(plan.lsttitulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                      plan.lsttitulos->visualItemRect(cuarenta).center());
    EXPECT_EQ(plan.lsttitulos->value(), "40");
    QStringList cuentas;
    // The list holds the whole branch and not just direct children: 4011 hangs from 401, yet it
    // must appear under title 40.
    for (int i = 0; i < plan.lstcuentas->count(); ++i) cuentas << plan.lstcuentas->item(i)->data(Qt::UserRole).toString();
    EXPECT_TRUE(cuentas.contains(QStringLiteral("401")));
    EXPECT_TRUE(cuentas.contains(QStringLiteral("4011")));
    EXPECT_FALSE(cuentas.contains(QStringLiteral("40"))) << "a title is no sub-account";
}

TEST_F(PlanContable, ElNivelSaleDelLargoDelCodigoYUnCodigoDeTreceSeRechaza) {
    struct Caso {
        const char* subcuenta;
        const char* codigo;
        int nivel;  // -1: refused
    };
    // Segment "5" becomes "05" each time. 401 gives 40105, five characters, level 4. 40112 gives
    // 4011205, seven characters, level 0. 40113333333 has eleven characters and would reach
    // thirteen, one over the limit of twelve, so it is refused.
    for (const Caso& k : {Caso{"401", "40105", 4}, Caso{"40112", "4011205", 0}, Caso{"40113333333", "", -1}}) {
        SCOPED_TRACE(k.subcuenta);
        msg().limpiar();
        const long long antes = cuentas();
        const Valor r = abrir<frm_add_ctactble>("frm_add_ctactble", {QStringLiteral("40")}, [&](frm_add_ctactble& f) {
            elegir_subcuenta(f, QString::fromLatin1(k.subcuenta));
            f.opttipo->set_value(2);
            f.txtsegmento->setText(QStringLiteral("5"));
            f.txtdescripcion->setText(QStringLiteral("CUENTA DE PRUEBA"));
            f.btngrabar->click();
            // In the refused case the form is still open, and cancelling it gives the X expected
            // below.
            if (!f.cerrado()) f.btncancelar->click();
        });
        if (k.nivel < 0) {
            EXPECT_TRUE(ui::es_x(r));
            EXPECT_EQ(msg().textos(), QStringList{"El código de cuenta no puede pasar de 12 caracteres"});
            EXPECT_EQ(cuentas(), antes);
            continue;
        }
        EXPECT_EQ(r.texto(), QString::fromLatin1(k.codigo));
        // Type and level are read as one text, "D4" or "D0", with the returned code as the key.
        EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(tipo, nivel) FROM ctb_plcuentas WHERE id_cuenta = ?"), {r}).texto(),
                  QStringLiteral("D%1").arg(k.nivel));
    }
}

// Each check of "Grabar", in its order, with nothing written.
TEST_F(PlanContable, GrabarSeDetieneEnLaPrimeraFaltaConSuMensaje) {
    const long long antes = cuentas();
    const Valor r = abrir<frm_add_ctactble>("frm_add_ctactble", {QStringLiteral("40")}, [&](frm_add_ctactble& f) {
        // Steps build on each other: each one mends only the fault just reported, so the next save
        // must stop at the following check. The first does nothing and tries the form as it
        // opened. Segment "0" is refused as a code, and "1" completes 401101, which already
        // exists.
        const std::vector<std::pair<std::function<void()>, const char*>> pasos = {
            {[] {}, "Seleccione SubCuenta"},
            {[&] { elegir_subcuenta(f, QStringLiteral("4011")); }, "Seleccione tipo de Cuenta"},
            {[&] { f.opttipo->set_value(2); }, "Ingrese Codigo de cuenta"},
            {[&] { f.txtsegmento->setText(QStringLiteral("0")); }, "Ingrese un código de cuenta correcto"},
            {[&] { f.txtsegmento->setText(QStringLiteral("1")); }, "Ingrese Descripción de la Cuenta"},
            {[&] { f.txtdescripcion->setText(QStringLiteral("REPETIDA")); }, "El código ingresado ya esta registrado"},
        };
        for (const auto& [paso, mensaje] : pasos) {
            SCOPED_TRACE(mensaje);
            msg().limpiar();
            paso();
            f.btngrabar->click();
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(mensaje)});
            EXPECT_FALSE(f.cerrado());
        }
        // The padding is visible in the field itself, which explains the duplicate: 4011 plus "01"
        // is 401101.
        EXPECT_EQ(f.txtsegmento->text(), "01");
        f.btncancelar->click();
    });
    EXPECT_TRUE(ui::es_x(r));
    EXPECT_EQ(cuentas(), antes);
    // The unchanged description shows that the refused save did not overwrite the existing account
    // with "REPETIDA".
    EXPECT_EQ(leer(QStringLiteral("SELECT descripcion FROM ctb_plcuentas WHERE id_cuenta = '401101'")).texto(),
              "IGV CUENTA PROPIA");
}

// An account that journal lines or rules name stays; an unused detail account goes, alone.
TEST_F(PlanContable, SoloSeEliminaUnaCuentaQueNadieUsa) {
    accounting::frm_ctb_plcontable plan;
    ASSERT_TRUE(plan.init({}));
    struct Caso {
        const char* clase;
        const char* titulo;
        const char* cuenta;
        const char* mensaje;  // empty: deleted
    };
    // The order counts: 401101 is deleted before its parent 4011, so two children of 4011, 40112
    // and 40113333333, are left for the count after the loop.
    const Caso casos[] = {
        {"1", "12", "121201", "La cuenta tiene asientos registrados, no se puede eliminar"},
        {"7", "70", "701101", "La cuenta tiene asientos registrados, no se puede eliminar"},
        {"4", "40", "401101", ""},
        {"4", "40", "4011", ""},  // a sub-account with children: they stay
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cuenta);
        msg().limpiar();
        plan.cmbclasifica->set_value(QString::fromLatin1(k.clase));
        // Labels begin with the code, so a match at the start tells whether the title is listed
        // under the chosen class.
        if (plan.lsttitulos->findItems(QString::fromLatin1(k.titulo), Qt::MatchStartsWith).isEmpty()) {
            // Accounts whose title is not in the chart (121201, 701101) are deleted through the service.
            const datos::Contabilidad c;
            // A refusal returns 0 deleted rows, and the reason is read from the last failure.
            // State 45000 is the SQL one for an error raised on purpose by database code, which
            // sets it apart from a broken statement.
            EXPECT_EQ(c.plcuentas_eliminar(QString::fromLatin1(k.cuenta)), 0);
            EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
            EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(k.mensaje));
            continue;
        }
        plan.lsttitulos->set_value(QString::fromLatin1(k.titulo));
        plan.lstcuentas->set_value(QString::fromLatin1(k.cuenta));
        const long long antes = cuentas();
        // The answer is queued beforehand because the question is asked inside `eliminar`.
        msg().responder(zv::Respuesta::Si);
        plan.eliminar();
        // Asserted since the next lines read the first box, which must be the confirmation.
        ASSERT_GE(msg().cajas().size(), 1u);
        EXPECT_TRUE(msg().textos().at(0).startsWith("Esta seguro de eliminar la Cuenta:\n" + QString::fromLatin1(k.cuenta)));
        EXPECT_EQ(msg().cajas().at(0).titulo, "Confirme acción");
        // Exactly one row fewer, also for 4011, so deletion does not cascade to the children.
        EXPECT_EQ(cuentas(), antes - 1);
        EXPECT_EQ(plan.lsttitulos->value(), QString::fromLatin1(k.titulo));
    }
    // The deleted sub-account's children stay.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_plcuentas WHERE id_padre = '4011'")).entero(), 2);
    // An account that only a concept's fixed slot names is refused as well.
    {
        conexion::Ambito a;
        // Points one account slot of a concept at 40112. The message checked below differs from
        // the one about journal entries, so it shows which rule stopped the deletion.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE ctb_confg_conceptos SET db_cta_banco = '40112'"
                                                             " WHERE id_concepto = '0001'"));
    }
    msg().limpiar();
    EXPECT_EQ(datos::Contabilidad().plcuentas_eliminar(QStringLiteral("40112")), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto,
              "La cuenta está asignada en la configuración contable de conceptos, no se puede eliminar");
    // The service shows the refusal itself, and only once, even when called without a screen.
    EXPECT_EQ(msg().cajas().size(), 1u);
    // Answered No: nothing changes.
    msg().limpiar();
    plan.cmbclasifica->set_value(QStringLiteral("4"));
    plan.lsttitulos->set_value(QStringLiteral("40"));
    plan.lstcuentas->set_value(QStringLiteral("401"));
    // Counted again because the loop above has already removed accounts.
    const long long antes = cuentas();
    msg().responder(zv::Respuesta::No);
    plan.eliminar();
    EXPECT_EQ(cuentas(), antes);
}

TEST_F(PlanContable, LaPantallaCompactaAgregaYEditaSoloLaDescripcion) {
    accounting::frm_plcuentas plan;
    ASSERT_TRUE(plan.init({}));
    const zv::Cursor& titulos = plan.grdtitulos->cursor();
    plan.grdtitulos->set_fila_actual(titulos.localizar(QStringLiteral("id_cuenta"), Valor(QStringLiteral("40"))));
    // Moving the current row is followed by a click signal sent by hand. Its index is invalid, so
    // the screen has to go by the grid's current row.
    emit plan.grdtitulos->clicked(QModelIndex());
    const int det = plan.grdcuentas->cursor().localizar(QStringLiteral("id_cuenta"), Valor(QStringLiteral("401101")));
    ASSERT_GE(det, 0);
    EXPECT_EQ(plan.grdcuentas->cursor().valor(det, 0).texto(), "   401101 - IGV CUENTA PROPIA");
    plan.grdcuentas->set_fila_actual(det);
    // 401101 is a detail account and cannot have accounts below it, so the attempt ends in a
    // message and no entry form needs a reply yet.
    plan.agregar();
    EXPECT_EQ(msg().textos(), QStringList{"No puede agregar cuenta por un nivel debajo de la cuenta seleccionada"});
    msg().limpiar();
    // 4011 is a sub-account, so the same action now opens the entry form.
    plan.grdcuentas->set_fila_actual(plan.grdcuentas->cursor().localizar(QStringLiteral("id_cuenta"), Valor("4011")));
    guion->responder(QStringLiteral("frn_plcta_datos"), [](ui::form_base& b) {
        auto& f = dynamic_cast<frn_plcta_datos&>(b);
        EXPECT_EQ(f.windowTitle(), "Registro de Nueva Cuenta");
        // The box starts ticked, and the account saved with it is a detail one (D).
        EXPECT_EQ(f.chkregistro->value(), 1);
        f.txtsegmento->setText(QStringLiteral("7"));
        // The outer blanks are there to be trimmed: the row read back holds "IGV RETENIDO" alone.
        f.txtdescripcion->setText(QStringLiteral("  IGV RETENIDO  "));
        f.btngrabar->click();
    });
    plan.agregar();
    EXPECT_EQ(msg().textos(), QStringList{"Datos de Cuenta Contable Grabado | Actualizado"});
    // Unlike `frm_add_ctactble`, this form leaves the class empty and the level at 0. CONCAT_WS
    // keeps empty texts and skips only nulls, hence the two bars together.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', descripcion, tipo, id_padre, id_clasifica, nivel)"
                                  " FROM ctb_plcuentas WHERE id_cuenta = '401107'"))
                  .texto(),
              "IGV RETENIDO|D|4011||0");
    // The grid has been reloaded with the new account as its current row; column 2 holds the bare
    // code.
    EXPECT_EQ(plan.grdcuentas->cursor().valor(plan.grdcuentas->fila_actual(), 2).texto(), "401107");
    // An edit writes the description only.
    const Valor r = abrir<frn_plcta_datos>("frn_plcta_datos", {QStringLiteral("4011"), QStringLiteral("401101")},
                                           [](frn_plcta_datos& f) {
                                               EXPECT_EQ(f.windowTitle(), "Edición de Cuenta Contable");
                                               // The segment is the code without its parent: 401101
                                               // less 4011 leaves "01". It is read-only, so an edit
                                               // cannot change the code.
                                               EXPECT_EQ(f.txtsegmento->text(), "01");
                                               EXPECT_TRUE(f.txtsegmento->isReadOnly());
                                               f.txtdescripcion->setText(QStringLiteral("IGV PROPIO"));
                                               f.btngrabar->click();
                                           });
    EXPECT_EQ(r.texto(), "401101");
    // Type, class and level are read along with the description to show that the edit left them as
    // they were loaded.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', descripcion, tipo, id_clasifica, nivel) FROM ctb_plcuentas"
                                  " WHERE id_cuenta = '401101'"))
                  .texto(),
              "IGV PROPIO|D|4|4");
}

}  // namespace
