// The concept catalogue offscreen: the editor's checks and what it stores, the tree after a new
// concept and with a group selected, and the newer value-set screen's two modes.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "billing/caja.h"
#include "billing/frm_conceptos.h"
#include "billing/pantallas.h"
#include "billing_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/sistema.h"

namespace {

using zv::Valor;

// Base for the catalogue tests. SetUp installs a new screen script for each test, so the openings
// it records and the answers it holds never carry over from one test to the next. Tests that build
// a dialog directly drive its widgets themselves; the tree test uses the script to answer the
// screens that the tree opens.
class Catalogo : public billing::prueba::BaseCaja {
protected:
    void SetUp() override {
        BaseCaja::SetUp();
        billing::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // Clears the installed script, so that screens opened after this test no longer reach its
    // answers.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    // Dereferences the parse result unchecked, so pass only literals that are valid decimals, such
    // as "22.50".
    static zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }
    // The condition is appended to the query as it stands, so it must be complete SQL; "1 = 1"
    // counts the whole table.
    static long long contar(const char* where) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM cja_conceptos WHERE ") + QString::fromUtf8(where)).entero();
    }
    // Fills a valid concept but does not save it. The short description is the first 10 characters
    // of the long one, so "ZAPATERIA NUEVA" gives "ZAPATERIA ". An empty tipo leaves the type
    // combo alone, which the editor opened with a fixed type needs because its combo is disabled.
    static void llenar(billing::frm_conp_datos& d, const QString& larga, const QString& tipo, int asignacion) {
        QTest::keyClicks(d.txtdesclarga, larga);
        QTest::keyClicks(d.txtdesccorta, larga.left(10));
        if (!tipo.isEmpty()) d.cmbtipo->set_value(tipo);
        d.cmbcalculo->set_value(QStringLiteral("F"));
        d.optasignacion->set_value(asignacion);
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// The same dialog is used throughout and each step fills one more field, so the message moves on
// to the next missing one. The last step still lacks the tax assignment, so no pass ever reaches a
// save.
TEST_F(Catalogo, ElEditorPideLoQueFaltaEnOrdenYNoGrabaNada) {
    const long long antes = contar("1 = 1");
    billing::frm_conp_datos d;
    ASSERT_TRUE(d.init({Valor()}));
    EXPECT_EQ(d.windowTitle(), "Nuevo registro de concepto");
    EXPECT_FALSE(d.chkestado->isEnabled());
    EXPECT_EQ(d.chkestado->value(), 1);
    // The order of the pairs is the order of the editor's checks. The first step does nothing, to
    // test the untouched form; the others change d by reference and build on the steps before
    // them.
    const std::vector<std::pair<std::function<void()>, const char*>> pasos = {
        {[] {}, "Seleccione tipo de concepto"},
        {[&] { d.cmbtipo->set_value(QStringLiteral("I")); }, "Ingrese descripción"},
        {[&] { QTest::keyClicks(d.txtdesclarga, QStringLiteral("x")); }, "Ingrese Descripción Corta"},
        {[&] { QTest::keyClicks(d.txtdesccorta, QStringLiteral("x")); }, "Seleccione Modo de Calculo de cobro"},
        {[&] { d.cmbcalculo->set_value(QStringLiteral("M")); }, "Seleccione asignación contable"},
    };
    for (const auto& [paso, mensaje] : pasos) {
        SCOPED_TRACE(mensaje);
        paso();
        // Cleared before each click, so the comparison proves that exactly one message appears and
        // not a list of all the missing fields.
        msg().limpiar();
        d.btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(mensaje)});
        EXPECT_FALSE(d.cerrado());
    }
    EXPECT_EQ(contar("1 = 1"), antes);
    EXPECT_TRUE(d.txtid->text().isEmpty());
}

TEST_F(Catalogo, ElEditorGrabaLaClaseDeImpuestoYElTextoComoSeEscribio) {
    struct Caso {
        const char* larga;
        int asignacion;
        int afecto, exonerado;
    };
    // Option 3 stores exonerado = 1, option 1 stores afecto_impuesto = 1, and option 2 leaves both
    // at 0. The apostrophe in the first text checks that it reaches the table unaltered.
    const Caso casos[] = {{"D'ONOFRIO Y CIA", 3, 0, 1}, {"SERVICIO INAFECTO", 2, 0, 0}, {"SERVICIO AFECTO", 1, 1, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.larga);
        // The expected id is the CJA01 counter plus one, padded with zeros to four digits: a
        // counter of 80 gives "0081". It is read before saving and again for each case, because
        // each case stores another concept.
        const QString esperado = QStringLiteral("%1").arg(
            leer(QStringLiteral("SELECT Valor_Indice + 1 FROM prg_tablas WHERE Id_Tabla = 'CJA01'")).entero(), 4, 10,
            QLatin1Char('0'));
        billing::frm_conp_datos d;
        // Opening with "E" instead of an id starts a new concept with its type fixed as expense.
        // That is why llenar gets no type here and the row must end with egreso = 1 and ingreso =
        // 0.
        ASSERT_TRUE(d.init({QStringLiteral("E")}));
        EXPECT_FALSE(d.cmbtipo->isEnabled());
        llenar(d, QString::fromUtf8(c.larga), QString(), c.asignacion);
        msg().limpiar();
        d.btngrabar->click();
        ASSERT_TRUE(d.cerrado()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(msg().textos(), QStringList{"Información del concepto grabada"});
        EXPECT_EQ(d.retorno.texto(), esperado);
        const auto k = datos::Caja().concepto_obtener_x_id(esperado);
        ASSERT_TRUE(k && k->num_filas() == 1);
        EXPECT_EQ(k->valor(0, "desc_larga").texto(), QString::fromUtf8(c.larga));
        EXPECT_EQ(k->valor(0, "afecto_impuesto").entero(), c.afecto);
        EXPECT_EQ(k->valor(0, "exonerado").entero(), c.exonerado);
        EXPECT_EQ(k->valor(0, "egreso").entero(), 1);
        EXPECT_EQ(k->valor(0, "ingreso").entero(), 0);
        EXPECT_EQ(k->valor(0, "estado").entero(), 1);
    }
}

TEST_F(Catalogo, UnConceptoDeIngresoYEgresoAbreSinTipoYSeGrabaConUnoSolo) {
    // The row has both type flags and both tax flags set, a state that the editor's single-choice
    // controls cannot express, so opening it has to resolve each pair.
    ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, egreso, "
                                       "estado, afecto_impuesto, exonerado, db_provic) VALUES ('0080', 'MIXTO', 'MIXTO', 1, 1, "
                                       "1, 1, 1, '121201')")),
              1);
    billing::frm_conp_datos d;
    ASSERT_TRUE(d.init({QStringLiteral("0080")}));
    EXPECT_EQ(d.windowTitle(), "Edición de concepto");
    // With both flags set the type is left empty rather than guessed, so the first save is refused
    // until the user picks one.
    EXPECT_EQ(d.cmbtipo->value(), QString());
    EXPECT_EQ(d.optasignacion->value(), 3);  // exonerado wins when both are 1
    EXPECT_TRUE(d.cmbtipo->isEnabled());
    msg().limpiar();
    d.btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione tipo de concepto"});
    d.cmbtipo->set_value(QStringLiteral("I"));
    d.btngrabar->click();
    ASSERT_TRUE(d.cerrado());
    // Choosing "I" clears egreso. The tax option was never touched, yet afecto_impuesto also drops
    // to 0, because saving writes the option shown, 3, and not the flags that were loaded.
    EXPECT_EQ(contar("id_concepto = '0080' AND ingreso = 1 AND egreso = 0 AND afecto_impuesto = 0 AND exonerado = 1"), 1);
    EXPECT_EQ(contar("id_concepto = '0080' AND db_provic = '121201'"), 1);  // the links are left alone
}

TEST_F(Catalogo, ElArbolSeleccionaElConceptoNuevoYNoActuaSobreUnGrupo) {
    billing::frm_conceptos_listado t;
    ASSERT_TRUE(t.init({}));
    EXPECT_EQ(t.windowTitle(), "Catalogo de Conceptos");
    ASSERT_EQ(t.treeconceptos->topLevelItemCount(), 2);
    EXPECT_TRUE(QStringList({"I0000", "E0000"}).contains(t.seleccionado()));  // the first node, a group
    // A group selected: editing, value sets and the posting rules open nothing.
    t.btneditar->click();
    t.btnset->click();
    t.btnconfig->click();
    EXPECT_TRUE(guion->aperturas().empty());
    // The answer must be registered before the button is clicked, as it stands in for the user
    // while the editor is open. It fills and saves the real dialog, so the tree receives a real
    // new id.
    guion->responder(QStringLiteral("frm_conp_datos"), [this](ui::form_base& f) {
        auto& d = static_cast<billing::frm_conp_datos&>(f);
        llenar(d, QStringLiteral("ZAPATERIA NUEVA"), QStringLiteral("I"), 2);
        d.btngrabar->click();
    });
    t.btnnuevo->click();
    // Exactly one opening also confirms that the three clicks on the group left none behind.
    ASSERT_EQ(guion->aperturas().size(), 1u);
    const QString id = guion->aperturas().back().retorno.texto();
    ASSERT_EQ(id.size(), 4);
    // Group nodes have five-character keys such as "I0000" and concepts four-digit ids, so this
    // shows that the selection moved from the group to the new concept.
    EXPECT_EQ(t.seleccionado(), id);
    EXPECT_TRUE(t.treeconceptos->currentItem()->text(0).endsWith(QStringLiteral("ZAPATERIA NUEVA")));
    // The search dialog's answer selects without rebuilding.
    guion->responder_con(QStringLiteral("frm_filtro_concepto"), Valor(QStringLiteral("0050")));
    t.btnbuscar->click();
    EXPECT_EQ(t.seleccionado(), "0050");
    // A concept selected: the value sets open with its id.
    guion->responder_con(QStringLiteral("frm_setconcepto"), Valor());
    t.btnset->click();
    EXPECT_EQ(guion->pantallas().last(), "frm_setconcepto");
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "0050");
}

TEST_F(Catalogo, LaBusquedaListaInactivosYFiltraPorTipo) {
    billing::frm_filtro_concepto d;
    ASSERT_TRUE(d.init({}));
    EXPECT_EQ(d.cmbfiltro->texto_mostrado(), "TODOS");
    EXPECT_TRUE(ui::es_x(d.retorno));
    QTest::keyClicks(d.txtcriterio, QStringLiteral("local"));
    QStringList t;
    for (int i = 0; i < d.lstconceptos->count(); ++i) t << d.lstconceptos->item(i)->text();
    // Lower-case "local" matches upper-case text at any position. The order follows the
    // description, not the id: 0052 comes before 0051.
    EXPECT_EQ(t, (QStringList{"0052 - ALQUILER DE LOCAL ANTIGUO", "0051 - MOVILIDAD LOCAL"}));
    d.cmbfiltro->set_value(QStringLiteral("I"));
    // Key clicks add to the existing text, so the box is emptied first. "MOVILIDAD LOCAL" contains
    // an "o" but is an expense, so only the type filter can keep it out.
    d.txtcriterio->clear();
    QTest::keyClicks(d.txtcriterio, QStringLiteral("o"));
    for (int i = 0; i < d.lstconceptos->count(); ++i)
        EXPECT_FALSE(d.lstconceptos->item(i)->text().contains("MOVILIDAD"));
}

TEST_F(Catalogo, ElSetDeMontosCambiaDeModoYAgregaElNuevoPrimero) {
    billing::frm_setconcepto s;
    ASSERT_TRUE(s.init({QStringLiteral("0002")}));
    EXPECT_EQ(s.windowTitle(), "0002 - MULTA POR INASISTENCIA [INGRESO]");
    EXPECT_FALSE(s.btngrabar->isEnabled());
    EXPECT_FALSE(s.txtmonto->isEnabled());
    s.btnhabilitar->click();
    EXPECT_TRUE(s.btngrabar->isEnabled());
    EXPECT_FALSE(s.grdsets->isEnabled());
    EXPECT_EQ(s.cntfecha->fecha_caja(), zv::ahora_estacion().date());
    msg().limpiar();
    // A zero amount is refused and the screen stays in edit mode, so the next click can save
    // without enabling it again.
    s.btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"El monto no puede ser 0.00"});
    s.txtmonto->set_valor(dec("22.50"));
    s.btngrabar->click();
    EXPECT_EQ(msg().textos().last(), "Actualización de Seteo efectuado");
    EXPECT_FALSE(s.btngrabar->isEnabled());
    EXPECT_TRUE(s.btnhabilitar->isEnabled());
    const zv::Cursor& g = s.grdsets->cursor();
    ASSERT_EQ(g.num_filas(), 2);
    EXPECT_EQ(g.valor(0, "monto").numero(), dec("22.50"));
    EXPECT_EQ(g.valor(0, "estado").entero(), 1);
    // The new set comes first and the earlier one now ends yesterday, so the two periods do not
    // overlap: a set saved on the 15th closes the previous one on the 14th.
    EXPECT_EQ(g.valor(1, "fec_fin").fecha(), zv::ahora_estacion().date().addDays(-1));

    // A concept without sets: an empty grid, and the first save closes nothing.
    billing::frm_setconcepto p;
    ASSERT_TRUE(p.init({QStringLiteral("0051")}));
    EXPECT_EQ(p.grdsets->cursor().num_filas(), 0);
    EXPECT_EQ(p.windowTitle(), "0051 - MOVILIDAD LOCAL [EGRESO]");
    p.btnhabilitar->click();
    p.txtmonto->set_valor(dec("3.00"));
    p.btngrabar->click();
    ASSERT_EQ(p.grdsets->cursor().num_filas(), 1);
    // Asks the procedure for the current amount instead of the grid, which shows that the saved
    // set is already in force.
    EXPECT_EQ(procedimientos::sistema().obtener_valor_actual_concepto(QStringLiteral("0051")), dec("3.00"));

    billing::frm_setconcepto sin_id;
    // An empty value is refused here, whereas the concept editor takes it as a request for a new
    // record: value sets need an existing concept.
    EXPECT_FALSE(sin_id.init({Valor()}));
}

}  // namespace
