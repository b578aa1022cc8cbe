// Menu rights and attributes: the procedures' columns, both rights trees and both attribute editors
// (what they write, what they leave alone, what they return).
#include <gtest/gtest.h>

#include "admin/frm_panel_seguiridad.h"
#include "admin/frm_permisos.h"
#include "admin_usuarios.h"
#include "prueba_servicios.h"

namespace {

using zv::Valor;

class Permisos : public admin::prueba::BaseUsuarios {
protected:
    // Gives the stored menu ids in ascending order, so the tests can compare the whole set of
    // grants with a literal list. A query that fails gives an empty list, the same as a user
    // without grants.
    static QStringList permisos(const QString& id) {
        conexion::Ambito a;
        auto c = gestor_bd::consultar(a.cn(), "SELECT id_menu FROM seg_menu_permiso WHERE id_usuario = ? ORDER BY id_menu",
                                      {Valor(id)});
        QStringList r;
        for (int i = 0; c && i < c->num_filas(); ++i) r << c->valor(i, 0).texto();
        return r;
    }
    // Gives -1 when there is no value, so a test can tell an attribute that was never written from
    // one stored as 0.
    static long long atributo(const char* id_atributo, const char* id_usuario) {
        const Valor v = leer("SELECT valor FROM seg_atribuser_det WHERE id_atributo = ? AND id_usuario = ?",
                             {Valor(id_atributo), Valor(id_usuario)});
        return v.es_nulo() ? -1 : v.entero();
    }
};

TEST_F(Permisos, LosProcedimientosDanSusColumnasEnOrden) {
    const datos::Seguridad s;
    // The three queries are run while this table is built, and the loop only looks at the cursors
    // they left.
    struct Caso {
        const char* nombre;
        std::optional<zv::Cursor> c;
        QStringList columnas;
    } casos[] = {
        {"menu_x_usuario_acceso", s.menu_x_usuario_acceso("US002"), {"id_menu", "tipo", "texto_mostrar", "id_padre", "acceso"}},
        {"accesos_menu_usuarios", s.accesos_menu_usuarios("US002"), {"id_menu", "tipo", "texto_mostrar", "acceso"}},
        {"opciones_barra_x_usuario", s.opciones_barra_x_usuario("US002"),
         {"id_menu", "tipo", "texto_mostrar", "icono", "acceso", "comando", "btnbarra"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(c.c);
        // Only the leading columns named in the case are compared, so a procedure may return more
        // after them.
        EXPECT_EQ(zv::prueba::primeras_columnas(*c.c, static_cast<int>(c.columnas.size())), c.columnas);
        // All three list the 8 menu items whatever the user's rights are. A missing grant shows in
        // acceso and does not remove the row.
        EXPECT_EQ(c.c->num_filas(), 8);
    }
    // Every parent before its children.
    const auto& m = *casos[0].c;
    // With this order a tree can be filled in one pass over the rows, because the parent's node
    // already exists when a child is reached.
    for (int i = 0; i < m.num_filas(); ++i) {
        const QString padre = m.valor(i, "id_padre").texto();
        if (!padre.isEmpty()) {
            EXPECT_LT(m.localizar("id_menu", Valor(padre)), i) << m.valor(i, "id_menu").texto().toStdString();
        }
    }
}

// The rights screens show a super user's stored grants; the menu and the bar still give every leaf.
TEST_F(Permisos, ElSuperUsuarioTieneTodoEnElMenuYSusPermisosGuardadosEnLasPantallas) {
    const datos::Seguridad s;
    auto derechos = s.menu_x_usuario_acceso("US001");
    auto barra = s.opciones_barra_x_usuario("US001");
    ASSERT_TRUE(derechos && barra);
    // M0201 is a leaf that US001 has no stored grant for. The rights query therefore says 0 for
    // it, while the bar and the menu procedure say 1.
    const int f = derechos->localizar("id_menu", Valor("M0201"));
    EXPECT_EQ(derechos->valor(f, "acceso").entero(), 0);
    EXPECT_EQ(barra->valor(barra->localizar("id_menu", Valor("M0201")), "acceso").entero(), 1);
    conexion::Ambito a;
    auto menu = gestor_bd::consultar(a.cn(), "CALL seg_menu_x_usuarios(?)", {Valor("US001")});
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->valor(menu->localizar("id_menu", Valor("M0201")), "acceso").entero(), 1);
}

TEST_F(Permisos, ArbolDeDerechos) {
    // Without a user id the screen refuses to open.
    EXPECT_FALSE(ui::abrir("frm_permisos_users", {Valor()}).abierta);
    guion->responder("frm_permisos_users", [](ui::form_base& f) {
        auto& p = static_cast<admin::frm_permisos_users&>(f);
        EXPECT_EQ(p.windowTitle(), "Permisos de acceso del usuario: CAJERO");
        ui::twv* t = p.twvmenu;
        EXPECT_EQ(t->num_nodos(), 8);
        // Checks the nesting at two depths: M010301 hangs from the sub-menu M0103, and M0201
        // directly from the top pad M02.
        EXPECT_EQ(t->nodo("M010301")->parent(), t->nodo("M0103"));
        EXPECT_EQ(t->nodo("M0201")->parent(), t->nodo("M02"));
        EXPECT_TRUE(ui::twv::marcado(t->nodo("M0101")));
        EXPECT_FALSE(ui::twv::marcado(t->nodo("M0201")));
        EXPECT_TRUE(t->nodo("M0103")->isExpanded());
        EXPECT_EQ(t->currentItem(), t->nodo("M01"));
        // A top pad and a sub-menu ticked write nothing; a leaf ticked and one unticked do.
        ui::twv::set_marcado(t->nodo("M02"), true);
        // M0103 has a child, so its tick is not a grant of its own and must be missing from the
        // rows read back below.
        ui::twv::set_marcado(t->nodo("M0103"), true);
        // US002 starts with M0101 and M0199. Granting M0201 and removing M0199 leaves M0101 and
        // M0201.
        ui::twv::set_marcado(t->nodo("M0201"), true);
        ui::twv::set_marcado(t->nodo("M0199"), false);
        // Flipped twice: no change.
        ui::twv::set_marcado(t->nodo("M010301"), true);
        ui::twv::set_marcado(t->nodo("M010301"), false);
        // The ticks are only held in the tree until this button is pressed, and pressing it is
        // also what makes the screen return true.
        p.btnactualizar->click();
    });
    EXPECT_TRUE(admin::es_verdadero(ui::abrir("frm_permisos_users", {Valor("US002")}).retorno));
    EXPECT_EQ(permisos("US002"), (QStringList{"M0101", "M0201"}));
    EXPECT_TRUE(msg().cajas().empty());

    // Closed without the button: nothing written, false.
    guion->responder("frm_permisos_users", [](ui::form_base& f) {
        // The reply ends after unticking, without pressing the button, so the change must be lost.
        ui::twv::set_marcado(static_cast<admin::frm_permisos_users&>(f).twvmenu->nodo("M0101"), false);
    });
    EXPECT_TRUE(ui::es_falso(ui::abrir("frm_permisos_users", {Valor("US002")}).retorno));
    EXPECT_EQ(permisos("US002"), (QStringList{"M0101", "M0201"}));

    // A super user's tree opens like any other.
    guion->responder("frm_permisos_users", [](ui::form_base& f) {
        // US001 has no stored grants at first, so the leaf ticked here becomes its only row,
        // although the menu already gave it every leaf.
        auto& p = static_cast<admin::frm_permisos_users&>(f);
        ui::twv::set_marcado(p.twvmenu->nodo("M0201"), true);
        p.btnactualizar->click();
    });
    EXPECT_TRUE(admin::es_verdadero(ui::abrir("frm_permisos_users", {Valor("US001")}).retorno));
    EXPECT_EQ(permisos("US001"), QStringList{"M0201"});
}

TEST_F(Permisos, EditorDeAtributos) {
    EXPECT_FALSE(ui::abrir("fmr_atributos_x_usuario", {Valor()}).abierta);
    // Finds the attribute by the id kept in the item's UserRole data and not by its position, so
    // the tests do not depend on the order of the list. An id that is not listed changes nothing.
    auto marcar = [](ui::form_base& f, const QString& id, bool si) {
        auto* l = static_cast<admin::fmr_atributos_x_usuario&>(f).lstatributos;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->data(0, Qt::UserRole).toString() == id)
                l->topLevelItem(i)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
    };
    guion->responder("fmr_atributos_x_usuario", [&](ui::form_base& f) {
        auto& e = static_cast<admin::fmr_atributos_x_usuario&>(f);
        EXPECT_EQ(e.windowTitle(), "Actualuzación de Parametros del Usuarios");
        EXPECT_EQ(e.lstatributos->headerItem()->text(0), "Descripción del Atributo");
        for (int i = 0; i < e.lstatributos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* n = e.lstatributos->topLevelItem(i);
            // Only a stored value of 1 shows as ticked. CJA03 holds 2, CJA04 holds 0 and CJA05 has
            // no row, and all three must appear unticked.
            EXPECT_EQ(n->checkState(0) == Qt::Checked, n->data(0, Qt::UserRole).toString() == "CJA01")
                << n->data(0, Qt::UserRole).toString().toStdString();
        }
        marcar(f, "CJA05", true);   // no row yet: written as 1
        marcar(f, "CJA01", false);  // written as 0
        e.btnactualizar->click();
    });
    EXPECT_TRUE(admin::es_verdadero(ui::abrir("fmr_atributos_x_usuario", {Valor("US002")}).retorno));
    // Only the two attributes whose tick changed are written. CJA03 keeps its 2 although it was
    // shown unticked, and CJA02 still has no row, hence -1.
    struct Caso {
        const char* atributo;
        long long valor;
    } casos[] = {{"CJA01", 0}, {"CJA05", 1}, {"CJA03", 2}, {"CJA04", 0}, {"CJA02", -1}};
    for (const auto& c : casos) EXPECT_EQ(atributo(c.atributo, "US002"), c.valor) << c.atributo;

    // The value 2 is written only when ticked, and then as 1; closing without the button writes nothing.
    guion->responder("fmr_atributos_x_usuario", [&](ui::form_base& f) { marcar(f, "CJA04", true); });
    EXPECT_TRUE(ui::es_falso(ui::abrir("fmr_atributos_x_usuario", {Valor("US002")}).retorno));
    // CJA04 was ticked but the button was not pressed, so the stored 0 remains.
    EXPECT_EQ(atributo("CJA04", "US002"), 0);
    guion->responder("fmr_atributos_x_usuario", [&](ui::form_base& f) {
        // Ticking it is a change from what was shown, so this time the 2 is replaced by a 1.
        marcar(f, "CJA03", true);
        static_cast<admin::fmr_atributos_x_usuario&>(f).btnactualizar->click();
    });
    ui::abrir("fmr_atributos_x_usuario", {Valor("US002")});
    EXPECT_EQ(atributo("CJA03", "US002"), 1);
}

TEST_F(Permisos, ArbolAntiguoEscribeAlDobleClic) {
    // This older tree refuses a super user with a message, unlike frm_permisos_users, which opens
    // for US001.
    EXPECT_FALSE(ui::abrir("frm_permisos_usuario", {Valor("US001")}).abierta);
    EXPECT_EQ(msg().textos(),
              QStringList{"El Usuario tiene el nivel de Super Usuario, no requiere configurar permisos"});
    // No reply is scripted here. The call hands back the open screen, and the test works on it
    // directly until it closes it at the end.
    auto a = ui::abrir("frm_permisos_usuario", {Valor("US002")});
    ASSERT_TRUE(a.abierta && a.pantalla);
    auto* p = static_cast<admin::frm_permisos_usuario*>(a.pantalla);
    EXPECT_EQ(p->windowTitle(), "Control de Accesos de: LUIS HUAMAN CCOPA (CAJERO)");
    ui::twv* t = p->twvmenu;
    EXPECT_EQ(t->nodo("M0102"), nullptr);  // the separator is dropped
    // One less than the 8 rows of the menu, since the separator M0102 gets no node.
    EXPECT_EQ(t->num_nodos(), 7);
    // Pads and sub-menus are bold and green. A leaf is blue when granted and red when not, so for
    // leaves the colour alone tells the state of the right.
    const QColor verde(0, 64, 0), azul(0, 64, 128), rojo(255, 0, 0);
    struct Caso {
        const char* id;
        bool negrita;
        QColor color;
    } casos[] = {{"M01", true, verde}, {"M0103", true, verde}, {"M0101", false, azul}, {"M010301", false, rojo}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ui::twv::negrita(t->nodo(c.id)), c.negrita);
        EXPECT_EQ(ui::twv::color(t->nodo(c.id)), c.color);
    }
    // The signal is emitted directly, without a simulated mouse. Each double click flips the grant
    // and stores it at once, with no button to confirm.
    emit t->nodo_doble_click(t->nodo("M010301"));
    EXPECT_EQ(ui::twv::color(t->nodo("M010301")), azul);
    // In text order M010301 comes before M0199, so the new grant appears in the middle.
    EXPECT_EQ(permisos("US002"), (QStringList{"M0101", "M010301", "M0199"}));
    emit t->nodo_doble_click(t->nodo("M010301"));
    EXPECT_EQ(ui::twv::color(t->nodo("M010301")), rojo);
    EXPECT_EQ(permisos("US002"), (QStringList{"M0101", "M0199"}));
    emit t->nodo_doble_click(t->nodo("M0103"));  // a sub-menu: nothing
    emit t->nodo_doble_click(t->nodo("M01"));
    EXPECT_EQ(permisos("US002"), (QStringList{"M0101", "M0199"}));
    p->cerrar();
}

TEST_F(Permisos, AtributosAntiguosSoloEscribenLoQueCambio) {
    // As with the other editors, no user id means no screen.
    EXPECT_FALSE(ui::abrir("setatribuser", {Valor()}).abierta);
    guion->responder("setatribuser", [&](ui::form_base& f) {
        auto& s = static_cast<admin::setatribuser&>(f);
        EXPECT_TRUE(f.sin_cierre());
        struct Caso {
            ui::chk* casilla;
            int valor;
        } casos[] = {{s.chkcja01, 1}, {s.chkcon01, 0}, {s.chkcja03, 0}, {s.chkcja04, 0}};
        // CJA03 is seeded with 2 and shows as 0 here, so the box is on only for a stored 1.
        for (const auto& c : casos) EXPECT_EQ(c.casilla->value(), c.valor) << qPrintable(c.casilla->text());
        // Meanwhile another administrator changes two of them.
        sentencia("UPDATE seg_atribuser_det SET valor = 1 WHERE id_usuario = 'US002' AND id_atributo IN ('CJA03', 'CJA04')");
        // These two boxes are the only ones touched, one switched on and one off, so theirs are
        // the only values the save may write.
        s.chkcon01->set_value(1);
        s.chkcja01->set_value(0);
        s.btnactualizar->click();
    });
    ui::abrir("setatribuser", {Valor("US002")});
    EXPECT_EQ(msg().textos(), QStringList{"Atributos del Usuario Actualizado"});
    // CON01 and CJA01 come from the screen, while CJA03 and CJA04 keep the 1 written by the other
    // administrator.
    struct Caso {
        const char* atributo;
        long long valor;
    } casos[] = {{"CJA01", 0}, {"CON01", 1}, {"CJA03", 1}, {"CJA04", 1}};
    for (const auto& c : casos) EXPECT_EQ(atributo(c.atributo, "US002"), c.valor) << c.atributo;
}

}  // namespace
