// The older concept screens offscreen: the catalogue's "Set Montos" rule, the three older editors'
// locks, checks and what they store in the older layout (tax and surcharge flags left as stored).
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "billing/caja.h"
#include "billing/frm_conceptos_anteriores.h"
#include "billing/frm_conceptos_maestro.h"
#include "billing/pantallas.h"
#include "billing_prueba.h"
#include "ui/pantallas.h"

namespace {

using zv::Valor;

// Drives the concept screens without showing them: each test opens a screen through init, fills
// its widgets, clicks its buttons and then reads the messages, the returned value and the stored
// concept. Screens that would open another one get a scripted answer from guion, which also
// records what was opened and with which arguments. Messages accumulate until msg().limpiar(), so
// the exact comparisons depend on when it was last called. An editor's retorno carries the id used
// to read the concept back.
class Anteriores : public billing::prueba::BaseCaja {
protected:
    void SetUp() override {
        BaseCaja::SetUp();
        billing::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    // Reads the row from the data service rather than from the screen, so the checks see what was
    // stored. A failed lookup becomes an empty cursor, which is why some callers assert the row
    // count first.
    static zv::Cursor concepto(const QString& id) {
        const auto c = datos::Caja().concepto_obtener_x_id(id);
        return c ? *c : zv::Cursor();
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

TEST_F(Anteriores, SetMontosNoConfiguraEgresosNiIngresosManuales) {
    billing::frm_concepto_listado l;
    ASSERT_TRUE(l.init({}));
    EXPECT_EQ(l.windowTitle(), "Listado de Conceptos");
    struct Caso {
        const char* id;
        const char* mensaje;  // null: the value-set screen opens
    };
    const Caso casos[] = {{"0050", "No se configuran los egresos"},
                          {"0041", "Los ingresos manuales no se pueden editar"},
                          {"0001", nullptr}};
    const zv::Cursor& c = l.grdconceptos->cursor();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        // The row is found by id, since its position depends on the list's order; a negative
        // result means the concept is not listed.
        const int f = c.localizar(QStringLiteral("id_concepto"), Valor(QString::fromLatin1(k.id)));
        ASSERT_GE(f, 0);
        l.grdconceptos->set_fila_actual(f);
        msg().limpiar();
        // Both records are emptied for each concept, so a message or an opening left by the
        // previous case cannot satisfy or break this one.
        guion->limpiar();
        guion->responder_con(QStringLiteral("frm_set_conceptos"), Valor());
        l.btnset->click();
        if (k.mensaje) {
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
            EXPECT_TRUE(guion->aperturas().empty());
        } else {
            // 0001 is neither an expense nor a manual income, so the click must open the value-set
            // screen silently and hand it the id of the current row.
            EXPECT_TRUE(msg().cajas().empty());
            ASSERT_EQ(guion->pantallas(), QStringList{"frm_set_conceptos"});
            EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "0001");
        }
    }
}

// Opening with "E" fixes the type and locks both the type list and the refundable box, so the
// stored row must have egreso 1 with ingreso and ahorro 0.
TEST_F(Anteriores, ConcpDatosDeEgresoGrabaSoloEgresoYSinAhorro) {
    billing::frm_concp_datos d;
    ASSERT_TRUE(d.init({QStringLiteral("E")}));
    EXPECT_EQ(d.windowTitle(), "Registro de Nuevo Concepto");
    EXPECT_FALSE(d.cmbtipo->isEnabled());
    EXPECT_FALSE(d.chkahorro->isEnabled());
    EXPECT_TRUE(d.sin_cierre());
    // Each box opens once the one before it is filled.
    EXPECT_TRUE(d.txtdesclarga->isEnabled());
    EXPECT_FALSE(d.txtdesccorta->isEnabled());
    QTest::keyClicks(d.txtdesclarga, QStringLiteral("pasajes"));
    EXPECT_TRUE(d.txtdesccorta->isEnabled());
    EXPECT_FALSE(d.optcalculo->isEnabled());
    QTest::keyClicks(d.txtdesccorta, QStringLiteral("pasajes"));
    EXPECT_TRUE(d.optcalculo->isEnabled());
    msg().limpiar();
    d.btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione tipo de Calculo"});
    // Choice 4 is stored as "M" by this editor. The option numbers belong to each editor:
    // elsewhere in these tests 1 and 3 are both stored as "F".
    d.optcalculo->set_value(4);
    d.btngrabar->click();
    ASSERT_TRUE(d.cerrado());
    // The list was last emptied before the first click, so the single entry is still the
    // calculation warning.
    EXPECT_EQ(msg().textos().size(), 1);  // no message of its own on success
    const zv::Cursor c = concepto(d.retorno.texto());
    ASSERT_EQ(c.num_filas(), 1);
    // Typed in lower case and stored in upper case.
    EXPECT_EQ(c.valor(0, "desc_larga").texto(), "PASAJES");
    EXPECT_EQ(c.valor(0, "ingreso").entero(), 0);
    EXPECT_EQ(c.valor(0, "egreso").entero(), 1);
    EXPECT_EQ(c.valor(0, "ahorro").entero(), 0);
    EXPECT_EQ(c.valor(0, "tipo_calculo").texto(), "M");

    // A null type still opens this editor, but the first description stays locked, and the missing
    // type is reported before any other check.
    billing::frm_concp_datos sin_nada;
    ASSERT_TRUE(sin_nada.init({Valor()}));
    EXPECT_FALSE(sin_nada.txtdesclarga->isEnabled());  // no type yet
    sin_nada.btngrabar->click();
    EXPECT_EQ(msg().textos().last(), "Seleccione Tipo de Concepto");
    sin_nada.btncancelar->click();
    EXPECT_TRUE(ui::es_x(sin_nada.retorno));
}

TEST_F(Anteriores, ConceptoDatosAvisaYConservaLasMarcasDeImpuesto) {
    // 0002 is taxed: the older layout does not carry the flag, and the edit keeps it.
    billing::frm_concepto_datos d;
    ASSERT_TRUE(d.init({QStringLiteral("0002")}));
    EXPECT_EQ(d.windowTitle(), "Edición de Concepto");
    EXPECT_EQ(d.cmbtipo->value(), "I");
    EXPECT_TRUE(d.cmbtipo->isEnabled());
    EXPECT_TRUE(d.retorno.es_nulo());  // set only by its buttons
    d.txtdesccorta->setText(QStringLiteral("MULTA ASAMB."));
    msg().limpiar();
    d.btngrabar->click();
    ASSERT_TRUE(d.cerrado());
    EXPECT_EQ(msg().textos(), QStringList{"Se Actualizo los datos del Concepto"});
    const zv::Cursor c = concepto(QStringLiteral("0002"));
    EXPECT_EQ(c.valor(0, "desc_corta").texto(), "MULTA ASAMB.");
    // The screen has no box for this flag, so a save that rebuilt the whole row from its widgets
    // would lose the 1 stored here.
    EXPECT_EQ(c.valor(0, "afecto_impuesto").entero(), 1);

    billing::frm_concepto_datos n;
    ASSERT_TRUE(n.init({Valor()}));
    QTest::keyClicks(n.txtdesclarga, QStringLiteral("venta de bases"));
    QTest::keyClicks(n.txtdesccorta, QStringLiteral("bases"));
    n.optcalculo->set_value(1);
    msg().limpiar();
    n.btngrabar->click();
    // Both descriptions and the calculation are already filled, which leaves the type as the one
    // thing missing; choosing "I" is then enough to save.
    EXPECT_EQ(msg().textos(), QStringList{"Debe de Seleccionar al menos un tipo de concepto: Ingreso | Egreso"});
    n.cmbtipo->set_value(QStringLiteral("I"));
    n.btngrabar->click();
    ASSERT_TRUE(n.cerrado());
    EXPECT_EQ(msg().textos().last(), "Se Registro el Concepto");
    EXPECT_EQ(concepto(n.retorno.texto()).valor(0, "tipo_calculo").texto(), "F");
}

// The menu's typed editor: a new expense concept has no calculation kind; an edit keeps the
// stored type whatever the opening argument says.
TEST_F(Anteriores, ConcepDatosUnaEdicionConservaElTipoGuardado) {
    billing::frm_concep_datos sin_tipo;
    // With neither a type nor an id there is nothing to edit or create, so init refuses to open.
    EXPECT_FALSE(sin_tipo.init({Valor(), Valor()}));

    billing::frm_concep_datos n;
    ASSERT_TRUE(n.init({QStringLiteral("E"), Valor()}));
    EXPECT_EQ(n.windowTitle(), "Registo de Nuevo Concepto de Egreso");
    EXPECT_FALSE(n.optcalculo->isEnabled());
    EXPECT_FALSE(n.sin_cierre());
    QTest::keyClicks(n.txtdesclarga, QStringLiteral("limpieza de local"));
    msg().limpiar();
    n.btngrabar->click();
    // Only the long description is filled, so the short one is what stops the save. No calculation
    // is asked for, because an expense leaves that option locked.
    EXPECT_EQ(msg().textos(), QStringList{"Ingrese Descripción Corta"});
    QTest::keyClicks(n.txtdesccorta, QStringLiteral("limpieza"));
    n.btngrabar->click();
    ASSERT_TRUE(n.cerrado());
    EXPECT_EQ(msg().textos().last(), "Registro Grabado | Actualizado");
    const zv::Cursor c = concepto(n.retorno.texto());
    EXPECT_EQ(c.valor(0, "egreso").entero(), 1);
    // The locked calculation is stored as empty text, not as one of the letters that the other
    // editors write.
    EXPECT_EQ(c.valor(0, "tipo_calculo").texto(), QString());

    billing::frm_concep_datos e;
    // 0001 is an income concept opened on purpose with "E". The title follows the argument, yet
    // saving without changes must leave ingreso 1 and egreso 0.
    ASSERT_TRUE(e.init({QStringLiteral("E"), QStringLiteral("0001")}));
    EXPECT_EQ(e.windowTitle(), "Edición de Concepto de Egreso");
    e.btngrabar->click();
    ASSERT_TRUE(e.cerrado());
    const zv::Cursor a = concepto(QStringLiteral("0001"));
    EXPECT_EQ(a.valor(0, "ingreso").entero(), 1);
    EXPECT_EQ(a.valor(0, "egreso").entero(), 0);

    // The counterpart of the expense case: a new income concept with both descriptions filled is
    // still refused until a calculation is chosen.
    billing::frm_concep_datos i;
    ASSERT_TRUE(i.init({QStringLiteral("I"), Valor()}));
    QTest::keyClicks(i.txtdesclarga, QStringLiteral("x"));
    QTest::keyClicks(i.txtdesccorta, QStringLiteral("x"));
    i.btngrabar->click();
    EXPECT_EQ(msg().textos().last(), "Seleccione Calculo de Valor");
}

}  // namespace

namespace {

// The account link: twelve X open an empty box; "NINGUNO" is refused; an account saved with
// "HABER" is stored in the two columns and shows again when the screen reopens.
TEST_F(Anteriores, ConceptoCtactbGuardaLaCuentaYElLadoYLosVuelveAMostrar) {
    // INSERT IGNORE leaves accounts that already exist as they are, and zero inserted rows also
    // passes the check. 704101 hangs from 70 and is the one the screen links.
    ASSERT_GE(sentencia(QStringLiteral("INSERT IGNORE INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre) VALUES "
                                       "('70', 'VENTAS', 'T', ''), ('704101', 'PRESTACION DE SERVICIOS', 'D', '70')")),
              0);
    billing::frm_concepto_ctactb sin_id;
    EXPECT_FALSE(sin_id.init({Valor()}));

    {
        // The inner scope destroys the first screen before the concept is read back and reopened,
        // so what the second one shows can only come from storage.
        billing::frm_concepto_ctactb d;
        ASSERT_TRUE(d.init({QStringLiteral("0002")}));
        EXPECT_EQ(d.windowTitle(), "Vinculación de Concepto con Cuenta Contable");
        EXPECT_EQ(d.txtdescripcion->text(), "MULTA POR INASISTENCIA");
        EXPECT_TRUE(d.cntcuenta->txtIdCuenta->text().isEmpty());
        EXPECT_EQ(d.cmbasiento->texto_mostrado(), "NINGUNO");
        msg().limpiar();
        // With both fields empty the entry side is reported first; once "H" is chosen, the next
        // click gets as far as the missing account.
        d.btnregistrar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Debe de seleccionar un tipo de asiento: Debe | Haber"});
        d.cmbasiento->set_value(QStringLiteral("H"));
        d.btnregistrar->click();
        EXPECT_EQ(msg().textos().last(), "Seleccione una cuenta contable");
        d.cntcuenta->txtIdCuenta->setText(QStringLiteral("704101"));
        // Setting the text alone is not relied on here: the account is also loaded explicitly, and
        // the result confirms that it was found.
        ASSERT_TRUE(d.cntcuenta->cargar_cuenta(QStringLiteral("704101")));
        msg().limpiar();
        d.btnregistrar->click();
        ASSERT_TRUE(d.cerrado()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(msg().textos(), QStringList{"Se ha vinculado el concepto a una cuenta contable"});
        EXPECT_EQ(d.retorno.texto(), "0002");
    }
    const zv::Cursor c = concepto(QStringLiteral("0002"));
    EXPECT_EQ(c.valor(0, "id_ctactb").texto(), "704101");
    EXPECT_EQ(c.valor(0, "tipo_asiento").texto(), "H");
    EXPECT_EQ(c.valor(0, "desc_larga").texto(), "MULTA POR INASISTENCIA");  // nothing else written

    billing::frm_concepto_ctactb otra;
    ASSERT_TRUE(otra.init({QStringLiteral("0002")}));
    EXPECT_EQ(otra.cntcuenta->txtIdCuenta->text(), "704101");
    EXPECT_EQ(otra.cntcuenta->TxtDescripcion->text(), "PRESTACION DE SERVICIOS");
    EXPECT_EQ(otra.cmbasiento->texto_mostrado(), "HABER");
    // Puts back the twelve X and the "X" side that stand for no link, so a test that later opens
    // 0002 does not find this account.
    sentencia(QStringLiteral("UPDATE cja_conceptos SET id_ctactb = 'XXXXXXXXXXXX', tipo_asiento = 'X' WHERE id_concepto = '0002'"));
}

}  // namespace


namespace {

TEST_F(Anteriores, ConceptosDatosGrabaUnConceptoDeAmbosTiposConSusMarcas) {
    billing::frm_conceptos_datos d;
    ASSERT_TRUE(d.init({Valor(), Valor()}));
    EXPECT_EQ(d.windowTitle(), "Agregar Nuevo Registro");
    EXPECT_TRUE(d.sin_cierre());
    msg().limpiar();
    d.btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Debe de selecciona al menos un tipo de concepto: Ingreso o Egreso"});
    d.chkingreso->setChecked(true);
    // The order matters: the refundable box is ticked while the concept is only an income, so that
    // ticking the expense afterwards has something to clear and lock.
    d.chkahorro->setChecked(true);
    d.chkegreso->setChecked(true);
    EXPECT_FALSE(d.chkahorro->isChecked());  // an expense is not refundable
    EXPECT_FALSE(d.chkahorro->isEnabled());
    // Taxed and exempt exclude each other: ticking the tax locks the exempt box, and the row is
    // later stored with afecto_impuesto 1 and exonerado 0.
    d.chkimpuesto->setChecked(true);
    EXPECT_FALSE(d.chkexonerado->isEnabled());
    QTest::keyClicks(d.txtdesclarga, QStringLiteral("alquiler de toldos"));
    QTest::keyClicks(d.txtdesccorta, QStringLiteral("toldos"));
    d.btngrabar->click();
    EXPECT_EQ(msg().textos().last(), "Seleccione tipo de calculo");
    d.optcalculo->set_value(3);
    d.chkrecargo->setChecked(true);
    msg().limpiar();
    d.btngrabar->click();
    ASSERT_TRUE(d.cerrado()) << msg().textos().join(u'\n').toStdString();
    // This editor saves without a message, unlike frm_concepto_datos, so closing and retorno are
    // the only signs of success.
    EXPECT_TRUE(msg().cajas().empty());
    const zv::Cursor c = concepto(d.retorno.texto());
    ASSERT_EQ(c.num_filas(), 1);
    EXPECT_EQ(c.valor(0, "ingreso").entero(), 1);
    EXPECT_EQ(c.valor(0, "egreso").entero(), 1);
    EXPECT_EQ(c.valor(0, "tipo_calculo").texto(), "F");
    EXPECT_EQ(c.valor(0, "afecto_impuesto").entero(), 1);
    EXPECT_EQ(c.valor(0, "exonerado").entero(), 0);
    EXPECT_EQ(c.valor(0, "afecto_recargo").entero(), 1);

    // Opened with a type, both boxes are locked and that one is ticked.
    billing::frm_conceptos_datos t;
    // The concept just saved is both income and expense, but the "E" argument wins over the stored
    // marks: only the expense box shows ticked.
    ASSERT_TRUE(t.init({QStringLiteral("E"), d.retorno}));
    EXPECT_EQ(t.windowTitle(), "Edición de Datos de Concepto");
    EXPECT_FALSE(t.chkingreso->isChecked());
    EXPECT_TRUE(t.chkegreso->isChecked());
    EXPECT_FALSE(t.chkingreso->isEnabled());
}

TEST_F(Anteriores, ElMaestroPosicionaElConceptoNuevoYLaBusquedaEmpiezaVacia) {
    billing::frm_conceptos_maestro m;
    ASSERT_TRUE(m.init({}));
    EXPECT_EQ(m.windowTitle(), "Catalogo de Conceptos");
    EXPECT_EQ(m.grdconceptos->model()->headerData(9, Qt::Horizontal).toString(), "Activo");
    // The editor is scripted and stores nothing, so the row it claims to have created is inserted
    // beforehand; otherwise the catalogue could not find 0090 after reloading.
    ASSERT_GE(sentencia(QStringLiteral("INSERT IGNORE INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) "
                                       "VALUES ('0090', 'ZZ NUEVO', 'ZZ', 1, 1)")),
              0);
    guion->responder_con(QStringLiteral("frm_conceptos_datos"), Valor(QStringLiteral("0090")));
    m.btnnuevo->click();
    // The grid must land on the id answered by the editor, wherever its description sorts it.
    const int f = m.grdconceptos->fila_actual();
    ASSERT_GE(f, 0);
    EXPECT_EQ(m.grdconceptos->cursor().valor(f, "id_concepto").texto(), "0090");
    // The expense rule of "Set de Montos" is the older catalogues' one.
    m.posicionar(QStringLiteral("0050"));
    msg().limpiar();
    m.btnset->click();
    EXPECT_EQ(msg().textos(), QStringList{"No se configuran los egresos"});

    billing::frm_buscar_concepto b;
    ASSERT_TRUE(b.init({}));
    // An empty criterion lists nothing instead of everything, both on opening and after the text
    // is cleared.
    EXPECT_EQ(b.lstconceptos->count(), 0);
    QTest::keyClicks(b.txtcriterio, QStringLiteral("local"));
    EXPECT_EQ(b.lstconceptos->count(), 2);  // the inactive one too
    b.txtcriterio->clear();
    EXPECT_EQ(b.lstconceptos->count(), 0);
    // Searching alone chooses nothing, so the answer is still the cancelled one.
    EXPECT_TRUE(ui::es_x(b.retorno));
}

}  // namespace
