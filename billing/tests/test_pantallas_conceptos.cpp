// The concept pickers and the older value-set screen offscreen, over the seeded concepts:
// expense concepts UTILES DE OFICINA, MOVILIDAD LOCAL and the inactive ALQUILER DE LOCAL ANTIGUO;
// APORTE MENSUAL with a set in force of 10.00 since 2024-01-01 and a closed one of 8.00.
#include <gtest/gtest.h>

#include <QTest>

#include "billing/frm_sel_conceptos.h"
#include "billing/pantallas.h"
#include "billing_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/sistema.h"

namespace {

using zv::Valor;

// Stand-in for the concept editors of the catalogue, opened by name by the pickers.
class editor_prueba : public ui::form_base {
public:
    using ui::form_base::form_base;
    int num_argumentos() const override { return 1; }
};

class Pantallas : public billing::prueba::BaseCaja {
protected:
    void SetUp() override {
        BaseCaja::SetUp();
        billing::registrar_pantallas();
        ui::registrar_pantalla<editor_prueba>(QStringLiteral("frm_conp_datos"));
        ui::registrar_pantalla<editor_prueba>(QStringLiteral("frm_concepto_datos"));
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    static QStringList textos(const QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    static zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// ---------------------------------------------------------------- frm_selec_concepto

TEST_F(Pantallas, SelecConceptoListaLosDelTipoActivosONoYFiltraPorLoQueContienen) {
    billing::frm_selec_concepto sin_tipo;
    EXPECT_FALSE(sin_tipo.init({Valor()}));

    billing::frm_selec_concepto d;
    ASSERT_TRUE(d.init({QStringLiteral("E")}));
    EXPECT_EQ(d.windowTitle(), "Selección de Concepto por Egreso");
    EXPECT_TRUE(ui::es_x(d.retorno));
    EXPECT_EQ(textos(d.lstconceptos),
              (QStringList{"ALQUILER DE LOCAL ANTIGUO", "MOVILIDAD LOCAL", "UTILES DE OFICINA"}));
    QTest::keyClicks(d.txtbuscar, QStringLiteral("local"));
    EXPECT_EQ(textos(d.lstconceptos), (QStringList{"ALQUILER DE LOCAL ANTIGUO", "MOVILIDAD LOCAL"}));
    d.lstconceptos->setCurrentRow(1);
    d.btnseleccionar->click();
    EXPECT_TRUE(d.cerrado());
    EXPECT_EQ(d.retorno.texto(), "0051");

    billing::frm_selec_concepto i;
    ASSERT_TRUE(i.init({QStringLiteral("I")}));
    EXPECT_EQ(i.windowTitle(), "Selección de Concepto por Ingreso");
    EXPECT_EQ(textos(i.lstconceptos).first(), "APORTE MENSUAL");
    // Nothing matches: an empty list, and choosing from it answers empty text.
    QTest::keyClicks(i.txtbuscar, QStringLiteral("zzz"));
    EXPECT_EQ(i.lstconceptos->count(), 0);
    i.btnseleccionar->click();
    EXPECT_TRUE(i.retorno.es_texto());
    EXPECT_EQ(i.retorno.texto(), QString());
}

TEST_F(Pantallas, LosSelectoresCerradosPorLaVentanaRespondenX) {
    for (const char* nombre : {"frm_selec_concepto", "frm_seladdingreso", "frm_seladdegreso"}) {
        SCOPED_TRACE(nombre);
        guion->responder(QString::fromLatin1(nombre), [](ui::form_base& f) { f.reject(); });
        const ui::Argumentos args = QLatin1String(nombre) == QLatin1String("frm_selec_concepto")
                                        ? ui::Argumentos{QStringLiteral("I")}
                                        : ui::Argumentos{};
        const ui::Apertura a = ui::abrir_modal(QString::fromLatin1(nombre), args);
        EXPECT_TRUE(a.abierta);
        EXPECT_TRUE(ui::es_x(a.retorno));
    }
    // frm_selconcepto closes only through its two buttons.
    billing::frm_selconcepto s;
    ASSERT_TRUE(s.init({QStringLiteral("I")}));
    s.reject();
    EXPECT_FALSE(s.cerrado());
    s.btncancelar->click();
    EXPECT_TRUE(s.cerrado());
    EXPECT_TRUE(ui::es_x(s.retorno));
}

TEST_F(Pantallas, UnConceptoNuevoDelEditorEsLaRespuestaDelSelector) {
    // frm_selec_concepto opens the editor with its type; "X" keeps the picker open.
    billing::frm_selec_concepto d;
    ASSERT_TRUE(d.init({QStringLiteral("E")}));
    guion->responder_con(QStringLiteral("frm_conp_datos"), Valor(QStringLiteral("X")));
    d.btnnuevo->click();
    EXPECT_FALSE(d.cerrado());
    guion->responder_con(QStringLiteral("frm_conp_datos"), Valor(QStringLiteral("0099")));
    d.btnnuevo->click();
    EXPECT_TRUE(d.cerrado());
    EXPECT_EQ(d.retorno.texto(), "0099");
    ASSERT_EQ(guion->aperturas().size(), 2u);
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "E");

    // The expense picker returns a concept created through the older editor, even an income one:
    // the caller's own check refuses it.
    billing::frm_seladdegreso e;
    ASSERT_TRUE(e.init({}));
    guion->responder_con(QStringLiteral("frm_concepto_datos"), Valor(QStringLiteral("0098")));
    e.btnnuevo->click();
    EXPECT_TRUE(e.cerrado());
    EXPECT_EQ(e.retorno.texto(), "0098");
}

TEST_F(Pantallas, SeladdingresoYSeladdegresoNoHacenNadaSinEleccion) {
    billing::frm_seladdegreso e;
    ASSERT_TRUE(e.init({}));
    EXPECT_EQ(e.windowTitle(), "Busqueda de Conceptos de Egresos");
    EXPECT_EQ(e.lstconceptos->count(), 3);  // the inactive one too
    e.btnseleccionar->click();
    EXPECT_FALSE(e.cerrado());
    e.lstconceptos->setCurrentRow(2);
    e.btnseleccionar->click();
    EXPECT_TRUE(e.cerrado());
    EXPECT_EQ(e.retorno.texto(), "0050");

    billing::frm_seladdingreso i;
    ASSERT_TRUE(i.init({}));
    EXPECT_EQ(i.windowTitle(), "Busqueda de Conceptos de Ingreso");
    EXPECT_FALSE(textos(i.lstconceptos).contains("UTILES DE OFICINA"));
    QTest::keyClicks(i.txtbuscar, QStringLiteral("nada"));
    EXPECT_EQ(i.lstconceptos->count(), 0);
    i.btnseleccionar->click();
    EXPECT_FALSE(i.cerrado());
}

// ---------------------------------------------------------------- frm_selconcepto

TEST_F(Pantallas, SelconceptoListaSoloActivosYVaAlPrimeroQueEmpiezaConLoEscrito) {
    msg().limpiar();
    billing::frm_selconcepto sin_tipo;
    EXPECT_FALSE(sin_tipo.init({Valor()}));
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().textos().first(), "Debe de pasar un parametro de tipo de concepto: I=Ingreso E=Egreso");

    billing::frm_selconcepto d;
    ASSERT_TRUE(d.init({QStringLiteral("E")}));
    EXPECT_EQ(d.windowTitle(), "Seleccionar Concepto");
    const zv::Cursor& c = d.grdconceptos->cursor();
    EXPECT_EQ(c.num_filas(), 2);  // the inactive expense concept is left out
    EXPECT_LT(c.localizar(QStringLiteral("id_concepto"), Valor(QStringLiteral("0052"))), 0);
    QTest::keyClicks(d.txtbuscar, QStringLiteral("mov"));
    const int f = d.grdconceptos->fila_actual();
    ASSERT_GE(f, 0);
    EXPECT_EQ(c.valor(f, "desc_larga").texto(), "MOVILIDAD LOCAL");
    d.btnseleccionar->click();
    EXPECT_TRUE(d.cerrado());
    EXPECT_EQ(d.retorno.texto(), "0051");
}

// ---------------------------------------------------------------- frm_set_conceptos

TEST_F(Pantallas, SetConceptosMuestraElVigenteYAgregaUnoNuevoPorElPasoDelServidor) {
    billing::frm_set_conceptos sin_id;
    EXPECT_FALSE(sin_id.init({Valor()}));

    {
        billing::frm_set_conceptos d;
        ASSERT_TRUE(d.init({QStringLiteral("0001")}));
        EXPECT_EQ(d.windowTitle(), "0001 - APORTE");
        EXPECT_EQ(d.cntdesde->fecha_caja(), QDate(2024, 1, 1));
        EXPECT_EQ(d.txtmonto->valor(), zv::Decimal(10));
        ASSERT_EQ(d.grdhistorico->cursor().num_filas(), 1);
        EXPECT_EQ(d.grdhistorico->cursor().valor(0, 2).numero(), zv::Decimal(8));

        // A new date with the amount in force: nothing is saved and nothing shown.
        msg().limpiar();
        d.cntdesde->mostrar_fecha(QDate(2026, 8, 1));
        d.btngrabar->click();
        EXPECT_FALSE(d.cerrado());
        EXPECT_TRUE(msg().cajas().empty());
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM cja_seteo_conceptos WHERE id_concepto = '0001'")).entero(), 2);

        // A start not after the set in force: the server refuses it, the screen stays.
        d.cntdesde->mostrar_fecha(QDate(2023, 6, 1));
        d.txtmonto->set_valor(dec("12.00"));
        d.btngrabar->click();
        EXPECT_FALSE(d.cerrado());
        ASSERT_EQ(msg().cajas().size(), 1u);
        EXPECT_TRUE(msg().textos().first().contains(
            QStringLiteral("La fecha de inicio debe ser posterior al inicio del monto vigente")));

        msg().limpiar();
        d.cntdesde->mostrar_fecha(QDate(2026, 8, 1));
        d.btngrabar->click();
        EXPECT_TRUE(d.cerrado());
        ASSERT_EQ(msg().textos().size(), 1);
        EXPECT_EQ(msg().textos().first(), "Monto de Concepto Actualizado");
    }
    EXPECT_EQ(procedimientos::sistema().obtener_valor_actual_concepto(QStringLiteral("0001")), dec("12.00"));
    EXPECT_EQ(leer(QStringLiteral("SELECT fec_fin FROM cja_seteo_conceptos WHERE id_registro = '0000000002'")).fecha(),
              QDate(2026, 7, 31));

    // A concept without sets: an empty date or a zero amount does nothing; the first set closes nothing.
    billing::frm_set_conceptos p;
    ASSERT_TRUE(p.init({QStringLiteral("0041")}));
    msg().limpiar();
    p.txtmonto->set_valor(dec("5.00"));
    p.btngrabar->click();
    EXPECT_FALSE(p.cerrado());
    p.cntdesde->mostrar_fecha(QDate(2026, 7, 1));
    p.btngrabar->click();
    EXPECT_TRUE(p.cerrado());
    EXPECT_EQ(msg().textos(), QStringList{"Monto de Concepto Agregrado"});
    EXPECT_EQ(procedimientos::sistema().obtener_valor_actual_concepto(QStringLiteral("0041")), dec("5.00"));
}

}  // namespace
