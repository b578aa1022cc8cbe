// User administration as the program lives it: a new user's first login with the temporary
// password, rights and attributes that reach a user at the next start, and the quick-access bar
// of the main window rebuilt when its set-up closes.
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>

#include "admin/frm_panel_seguiridad.h"
#include "admin/frm_permisos.h"
#include "admin/frm_sesiones.h"
#include "comun.h"
#include "frm_cambia_clave_usuario.h"
#include "frmacceso.h"
#include "mobiliario.h"
#include "programa.h"
#include "ventana_principal.h"
#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"

namespace app::prueba {
namespace {

using zv::Valor;

// Fixture with a super user ADMIN, an ordinary user CAJERO and a menu of three leaves under M01.
// CAJERO has permission for Salir (M0199) alone, yet has Acerca (M0101) on the quick-access bar.
class Administracion : public BaseApp {
protected:
    void SetUp() override {
        BaseApp::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        crear_usuario("US001", "ADMIN", "Clave.2026", "41234567", 1, 0);
        crear_usuario("US002", "CAJERO", "Clave.2026", "41234567", 0, 0);
        sql("INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES"
            " ('M01', 'MN', 'Sistema', '', '', 0), ('M0101', 'LE', 'Acerca', '', 'DO FORM frm_acerca', 0),"
            " ('M0102', 'LE', 'Conexiones', '', 'DO FORM frm_conexiones_datos', 0),"
            " ('M0199', 'LE', 'Salir', '', 'DO salir', 0)");
        sql("INSERT INTO seg_menu_permiso (id_usuario, id_menu) VALUES ('US002', 'M0199')");
        sql("INSERT INTO prg_user_opcion_barra (id_usuario, id_menu) VALUES ('US002', 'M0101')");
    }
    void TearDown() override {
        // The program is destroyed before the base tear-down takes away the screen answers and the
        // database it ran with.
        programa_.reset();
        BaseApp::TearDown();
    }
    // The administrator at work, before any start of the program.
    static void como_administrador() {
        // The user object is set by hand, without a login; a later start replaces it with the user
        // who logs in.
        auto u = std::make_shared<zv::Registro>();
        u->set("id_usuario", Valor("US001"));
        u->set("super_usuario", Valor(1));
        zv::ctx().ouser = u;
    }
    bool iniciar_como(const QString& usuario, const QString& clave) {
        pantallas_->responder_con("frm_brevant", QStringLiteral("S"));
        // The answers are registered before iniciar, which opens these screens itself. usuario and
        // clave are captured by value because the script keeps the function after this call.
        pantallas_->responder("frmacceso", [usuario, clave](ui::form_base& f) {
            f.findChild<QLineEdit*>("txtusuario")->setText(usuario);
            f.findChild<QLineEdit*>("txtclave")->setText(clave);
            static_cast<frmacceso&>(f).iniciar_sesion();
        });
        // The second option keeps the test connection of the context; without it the start would
        // go by the default entry of the connection list.
        programa_ = std::make_unique<Programa>(Opciones{QString(), true});
        return programa_->iniciar();
    }
    std::unique_ptr<Programa> programa_;
};

TEST_F(Administracion, ElUsuarioNuevoIngresaConLaClaveTemporalYDebeCambiarla) {
    como_administrador();
    pantallas_->responder("frm_user_datos", [](ui::form_base& f) {
        f.findChild<QLineEdit*>("txtnombre_usuario")->setText("NUEVO");
        f.findChild<QPushButton*>("btngrabar")->click();
    });
    // An empty Valor in place of an id asks for a new user, and retorno gives the id it received.
    const QString id = ui::abrir("frm_user_datos", {Valor()}).retorno.texto();
    ASSERT_FALSE(id.isEmpty());
    // The table holds the password hashed, so the test reads it from the message; the group takes
    // the characters up to the next blank.
    static const QRegularExpression re(QStringLiteral("Clave temporal del usuario NUEVO: (\\S+)"));
    QString clave;
    int veces = 0;
    for (const QString& t : msg().textos())
        if (auto m = re.match(t); m.hasMatch()) {
            clave = m.captured(1);
            ++veces;
        }
    ASSERT_EQ(veces, 1);
    msg().limpiar();

    // The user name is no password.
    frmacceso acceso;
    acceso.init({});
    acceso.findChild<QLineEdit*>("txtusuario")->setText("NUEVO");
    acceso.findChild<QLineEdit*>("txtclave")->setText("NUEVO");
    acceso.iniciar_sesion();
    EXPECT_EQ(acceso.retorno.texto(), "X");
    EXPECT_EQ(msg().textos(), QStringList{"La Clave de Acceso ingresada no es correcta"});
    msg().limpiar();

    // With the temporary password the start asks for a new one before anything else.
    bool pedida = false;
    pantallas_->responder("frm_cambia_clave_usuario", [&](ui::form_base& f) {
        // Records that start-up really opened this screen, which the result of iniciar alone would
        // not show.
        pedida = true;
        f.findChild<QLineEdit*>("txtactual")->setText(clave);
        f.findChild<QLineEdit*>("txtnueva")->setText("Propia.2026");
        f.findChild<QLineEdit*>("txtrepite")->setText("Propia.2026");
        static_cast<frm_cambia_clave_usuario&>(f).actualizar();
    });
    ASSERT_TRUE(iniciar_como("NUEVO", clave));
    EXPECT_TRUE(pedida);
    EXPECT_EQ(zv::ctx().ouser->get("id_usuario").texto().trimmed(), id);
    const auto fila = consulta("SELECT cambia_clave, clave_usuario FROM seg_usuarios WHERE id_usuario = ?", {id});
    // The change must also clear the flag in the table, or the next start would ask for a new
    // password again.
    EXPECT_EQ(fila.valor(0, "cambia_clave").entero(), 0);
    EXPECT_EQ(seguridad::comparar_clave("Propia.2026", fila.valor(0, "clave_usuario").texto()),
              seguridad::Comparacion::Igual);
}

TEST_F(Administracion, DerechosYAtributosLleganAlSiguienteInicio) {
    como_administrador();
    pantallas_->responder("frm_permisos_users", [](ui::form_base& f) {
        auto& p = static_cast<admin::frm_permisos_users&>(f);
        // M0101 joins the M0199 that CAJERO already has, while M0102 stays unticked; these three
        // leaves are the cases checked after the start.
        ui::twv::set_marcado(p.twvmenu->nodo("M0101"), true);
        p.btnactualizar->click();
    });
    ui::abrir("frm_permisos_users", {Valor("US002")});
    pantallas_->responder("fmr_atributos_x_usuario", [](ui::form_base& f) {
        auto& a = static_cast<admin::fmr_atributos_x_usuario&>(f);
        for (int i = 0; i < a.lstatributos->topLevelItemCount(); ++i)
            if (a.lstatributos->topLevelItem(i)->data(0, Qt::UserRole).toString() == "CJA03")
                a.lstatributos->topLevelItem(i)->setCheckState(0, Qt::Checked);
        a.btnactualizar->click();
    });
    ui::abrir("fmr_atributos_x_usuario", {Valor("US002")});

    ASSERT_TRUE(iniciar_como("CAJERO", "Clave.2026"));
    QMenuBar* barra = programa_->ventana()->menuBar();
    struct Caso {
        const char* id;
        bool habilitada;
    } casos[] = {{"M0101", true}, {"M0102", false}, {"M0199", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // A leaf without permission is still in the menu bar, only disabled, so the action must be
        // found in each case.
        auto* accion = barra->findChild<QAction*>(c.id);
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->isEnabled(), c.habilitada);
    }
    // CJA03 was ticked above and gives 1; CJA01 was left alone and gives 0, as CAJERO is no super
    // user.
    EXPECT_EQ(zv::ctx().ouser->get("CJA03").entero(), 1);
    EXPECT_EQ(zv::ctx().ouser->get("CJA01").entero(), 0);
}

TEST_F(Administracion, AlCerrarElArmadoLaBarraMuestraLaNuevaEleccion) {
    ASSERT_TRUE(iniciar_como("CAJERO", "Clave.2026"));
    // The bar is fetched anew at each call, because agregar_barra replaces it; a pointer kept from
    // before the set-up would belong to the old bar.
    auto botones = [this] {
        QStringList r;
        for (const QToolButton* b : programa_->ventana()->barra()->findChildren<QToolButton*>())
            r << b->toolTip() + (b->isEnabled() ? "" : " (sin acceso)");
        return r;
    };
    EXPECT_EQ(botones(), QStringList{"Acerca (sin acceso)"});
    auto a = ui::abrir("frm_opciones_brapida");
    // No answer is registered for this screen, so it stays open and the test works on it directly.
    ASSERT_TRUE(a.abierta && a.pantalla);
    auto* f = static_cast<admin::frm_opciones_brapida*>(a.pantalla);
    const int fila = f->grdopciones->cursor().localizar("id_menu", Valor("M0102"));
    // The signal is emitted on the row of M0102 in place of a mouse double click, which puts that
    // option on the bar.
    emit f->grdopciones->doubleClicked(f->grdopciones->model()->index(fila, 1));
    f->cerrar();
    // A leaf without access is on the bar, disabled; M0199 is stored and last.
    EXPECT_EQ(botones(), (QStringList{"Acerca (sin acceso)", "Conexiones (sin acceso)", "Salir"}));
}

}  // namespace
}  // namespace app::prueba
