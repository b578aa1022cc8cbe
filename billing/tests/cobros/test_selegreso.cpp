// The expense picker that fills a caller's object: code padded and looked up, its refusals, the
// search through frm_selconcepto and the object filled on "Seleccionar".
#include <gtest/gtest.h>

#include <QTest>

#include "billing/frm_sel_conceptos.h"
#include "billing/objeto_dialogo.h"
#include "billing/pantallas.h"
#include "cobros_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/mensajes.h"

namespace {

// Drives the expense picker through a script of answers, with a new script for each test so that
// no handler is carried over.
class SelEgreso : public billing::prueba::BaseCobros {
protected:
    void SetUp() override {
        BaseCobros::SetUp();
        billing::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // The handlers hold the fixture's this and must not be reachable after it is gone.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    std::shared_ptr<ui::GuionPantallas> guion;
};

TEST_F(SelEgreso, RellenaElObjetoConUnEgreso) {
    // There is nowhere to put the result without a caller's object, so init refuses.
    billing::frm_selegreso sin_objeto;
    EXPECT_FALSE(sin_objeto.init({}));

    // Passed in without fields: the three read at the end are put there by the dialog.
    zv::Registro obj;
    // A fixed answer for the search, in place before buscar() opens it from inside the handler
    // below.
    guion->responder_con(QStringLiteral("frm_selconcepto"), zv::Valor(QStringLiteral("0050")));
    guion->responder("frm_selegreso", [this](ui::form_base& f) {
        auto& d = dynamic_cast<billing::frm_selegreso&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccione Concepto de Egreso"));
        struct Caso {
            const char* escrito;
            const char* mensaje;  // empty: none
            const char* queda;
        };
        // Short codes are completed with zeros: "50" stays as "0050", and "1" reaches 0001, which
        // exists but is not an expense. Refused codes leave the box empty. The accepted case comes
        // last because the steps after the loop start from its concept.
        const Caso casos[] = {
            {"0", "", ""},
            {"999", "El Código ingresado no esta registrado", ""},
            {"1", "El Concepto no es un egreso", ""},
            {"50", "", "0050"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.escrito);
            msg().limpiar();
            d.txtid_concepto->setText(QString::fromLatin1(c.escrito));
            d.buscar_concepto();
            EXPECT_EQ(msg().textos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
            EXPECT_EQ(d.txtid_concepto->text(), QString::fromLatin1(c.queda));
        }
        EXPECT_EQ(d.txtdescripcion->text(), QStringLiteral("UTILES DE OFICINA"));
        msg().limpiar();
        // The concept is loaded and only the amount is missing. Once the concept is cleared too,
        // it is the concept that is reported, so it is checked first.
        d.seleccionar();
        EXPECT_EQ(msg().textos(), QStringList{"Ingrese un monto"});
        d.txtid_concepto->clear();
        // Emptied as well, so that the description seen after buscar() can only come from the
        // search.
        d.txtdescripcion->clear();
        msg().limpiar();
        d.seleccionar();
        EXPECT_EQ(msg().textos(), QStringList{"Seleccione un Concepto"});
        d.buscar();  // the search answers 0050
        EXPECT_EQ(d.txtdescripcion->text(), QStringLiteral("UTILES DE OFICINA"));
        d.txtmonto->set_valor(zv::Decimal::desde_texto(QStringLiteral("18.40")).value());
        d.seleccionar();
    });
    EXPECT_TRUE(billing::abrir_con_objeto("frm_selegreso", obj));
    EXPECT_EQ(obj.get("id_concepto").texto(), QStringLiteral("0050"));
    EXPECT_EQ(obj.get("descripcion").texto(), QStringLiteral("UTILES DE OFICINA"));
    EXPECT_EQ(obj.get("monto").numero(), zv::Decimal::desde_texto(QStringLiteral("18.40")).value());
}

}  // namespace
