// Users: the security panel, both user editors (checks, the super-user flag, the temporary
// password, writes that keep what they do not show), the staff link and the older user list.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "admin/frm_panel_seguiridad.h"
#include "admin/frm_usuarios_listado.h"
#include "admin_usuarios.h"
#include "prueba_servicios.h"

namespace {

using zv::Valor;

// Drives the security panel, the two user editors, the staff link and the older list, then reads
// the stored columns back. A responder stands for the person at a dialog: it fills in the fields
// and clicks, and the opening's arguments and return value are checked from the script's record.
// Server rules are also tried directly through datos::Seguridad, without a form.
class Usuarios : public admin::prueba::BaseUsuarios {
protected:
    // The panel as the menu opens it (modeless), owned by the test.
    std::unique_ptr<admin::frm_panel_seguiridad> panel() {
        auto p = std::make_unique<admin::frm_panel_seguiridad>();
        p->init({});
        return p;
    }
    // The mark is the icon's file name, kept in the item's data at UserRole + 1. An unlisted user
    // gives a text that equals neither icon name, so a missing row shows up as such in a failed
    // check.
    static QString marca(const admin::frm_panel_seguiridad& p, const QString& nombre) {
        for (int i = 0; i < p.lstusuarios->count(); ++i)
            if (p.lstusuarios->item(i)->text() == nombre) return p.lstusuarios->item(i)->data(Qt::UserRole + 1).toString();
        return QStringLiteral("(no listado)");
    }
    // The temporary password of the last box that shows one.
    QString clave_mostrada() {
        // Each matching box overwrites the result, so the newest wins; with no match it stays
        // empty. \S+ takes the password up to the next blank or the end of the text.
        static const QRegularExpression re(QStringLiteral("Clave temporal del usuario \\S+: (\\S+)"));
        QString clave;
        for (const QString& t : msg().textos())
            if (auto m = re.match(t); m.hasMatch()) clave = m.captured(1);
        return clave;
    }
};

TEST_F(Usuarios, NuevoUsuarioDesdeElPanelQuedaListadoElegidoYActivo) {
    // Registered before the click, because the editor opens and closes within btnnuevo's click.
    guion->responder("frm_user_datos", [](ui::form_base& f) {
        auto& e = static_cast<admin::frm_user_datos&>(f);
        EXPECT_EQ(e.windowTitle(), "Nuevo Registro de Usuario");
        e.txtnombre_usuario->setText(" ZETA ");
        e.btngrabar->click();
    });
    auto p = panel();
    p->btnnuevo->click();
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_user_datos"});
    // The fixture holds three users and the id counter stands at 3, so the next id is 4, padded to
    // five digits.
    EXPECT_EQ(p->elegido(), "00004");
    EXPECT_EQ(p->txtnombre_usuario->text(), "ZETA");
    EXPECT_EQ(p->chkactivo->value(), 1);
    EXPECT_EQ(p->chkcambia->value(), 1);
    EXPECT_EQ(marca(*p, "ZETA"), "Marcado.png");
    EXPECT_EQ(p->txtcreado->text(), "ADMIN 27/07/2026");
    // The save's message, then the temporary password, shown once.
    const QStringList textos = msg().textos();
    // Asserted because textos[0] is read next.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], "Datos del Usuario grabados, actualizados");
    EXPECT_FALSE(clave_mostrada().isEmpty());
}

TEST_F(Usuarios, SinUsuarioElegidoSoloSeAbreElEditorDeUnoNuevo) {
    auto p = panel();
    EXPECT_EQ(p->elegido(), "");
    // These four act on a chosen user and must do nothing without one. "Editar" is the exception
    // below: it opens the editor for a new user.
    for (ui::btn* b : {p->btnvincular, p->btnatributos, p->btnpermisos, p->btnsesiones}) b->click();
    EXPECT_TRUE(guion->pantallas().isEmpty());
    p->btneditar->click();
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_user_datos"});
    // False in place of an id is how the panel asks for a new user.
    EXPECT_TRUE(ui::es_falso(guion->aperturas()[0].argumentos[0]));
    // "X" is what an editor returns when it closes without a save.
    EXPECT_EQ(guion->aperturas()[0].retorno.texto(), "X");
    EXPECT_EQ(p->lstusuarios->count(), 3);  // closed without saving: the list as it was
}

TEST_F(Usuarios, ElPanelMuestraAlUsuarioElegido) {
    auto p = panel();
    EXPECT_EQ(marca(*p, "BAJA"), "DesMarcado.png");  // an inactive user stays listed
    EXPECT_EQ(marca(*p, "CAJERO"), "Marcado.png");
    p->lstusuarios->set_value("US002");
    // set_value only chooses the row here; the click signal that a real choice would bring is
    // emitted by hand.
    emit p->lstusuarios->click();
    EXPECT_EQ(p->txtpersonal->text(), "LUIS HUAMAN CCOPA");
    EXPECT_EQ(p->txtcargo->text(), "CAJERO");
    EXPECT_EQ(p->txtactualiza->text(), "ADMIN 04/03/2026");
    EXPECT_EQ(p->chksuper->value(), 0);
    EXPECT_FALSE(p->chksuper->isEnabled());
    struct Linea {
        const char* texto;
        QColor color;
    };
    const QColor azul(0, 128, 192), rojo(255, 0, 0), verde(0, 128, 0);
    // Green marks an entry with others below it, blue an allowed leaf, red a leaf without access
    // or the separator. The two leading blanks per level are part of the expected text.
    const Linea menu[] = {{"Sistema", verde},   {"  Cambiar Clave", azul}, {"  \\-", rojo},
                          {"  Consultas", verde}, {"    Saldos", rojo},      {"  Salir", azul},
                          {"Caja", verde},      {"  Cobrar", rojo}};
    // Also keeps the loop inside the menu array, which it indexes by the tree's row.
    ASSERT_EQ(p->lstmenu->topLevelItemCount(), static_cast<int>(std::size(menu)));
    for (int i = 0; i < p->lstmenu->topLevelItemCount(); ++i) {
        SCOPED_TRACE(menu[i].texto);
        EXPECT_EQ(p->lstmenu->topLevelItem(i)->text(0), menu[i].texto);
        EXPECT_EQ(p->lstmenu->topLevelItem(i)->foreground(0).color(), menu[i].color);
    }
    // Only a stored 1 is an allowed attribute.
    const QString desc_cja03 = leer("SELECT desc_atributo FROM seg_atribuser_cab WHERE id_atributo = 'CJA03'").texto();
    for (int i = 0; i < p->lstatributos->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* n = p->lstatributos->topLevelItem(i);
        const QString id = n->data(0, Qt::UserRole).toString();
        SCOPED_TRACE(id.toStdString());
        // CJA01 is the one attribute US002 is allowed; the others must be red, whatever else is
        // stored for them.
        EXPECT_EQ(n->foreground(0).color(), id == "CJA01" ? azul : rojo);
        if (id == "CJA03") {
            EXPECT_EQ(n->text(0), desc_cja03);
        }
    }
    // "Editar Usuario" opens the editor on the chosen user.
    p->btneditar->click();
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_user_datos"});
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), "US002");
    // Another user empties what was shown.
    p->lstusuarios->set_value("US003");
    emit p->lstusuarios->click();
    // US003 has no staff member, so the name shown for US002 has to be cleared and not left
    // standing.
    EXPECT_EQ(p->txtpersonal->text(), "");
    EXPECT_EQ(p->chkactivo->value(), 0);
}

// Both editors, new and edit, for a logged-in super user and for one who is not.
TEST_F(Usuarios, ChequeosDeLosEditoresYLaCasillaDeSuperUsuario) {
    // Two editors, each for a new and an existing user, each with and without the super flag:
    // eight rows. The editors word their titles and messages differently, down to "usuario" and
    // "Usuario", so the texts are listed per row.
    struct Caso {
        const char* pantalla;
        const char* id;  // empty: a new user
        int super;
        const char* titulo;
        const char* mensaje_sin_nombre;  // nullptr: the name is fixed
    } casos[] = {
        {"frm_user_datos", "", 1, "Nuevo Registro de Usuario", "Ingrese Nombre de usuario"},
        {"frm_user_datos", "", 0, "Nuevo Registro de Usuario", "Ingrese Nombre de usuario"},
        {"frm_user_datos", "US002", 1, "Edición de Usuario", nullptr},
        {"frm_user_datos", "US002", 0, "Edición de Usuario", nullptr},
        {"frm_usuarios_datos", "", 1, "Registro de Nuevo Usuario", "Ingrese Nombre de Usuario"},
        {"frm_usuarios_datos", "", 0, "Registro de Nuevo Usuario", "Ingrese Nombre de Usuario"},
        {"frm_usuarios_datos", "US002", 1, "Modificar Datos del Usuario", nullptr},
        {"frm_usuarios_datos", "US002", 0, "Modificar Datos del Usuario", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.id + " super=" + std::to_string(c.super));
        // Must come before the opening, since the logged-in user's flag decides whether the
        // super-user box is enabled. The user stays US001, so nothing but the flag varies.
        entrar_como("US001", c.super);
        msg().limpiar();
        const bool nuevo = QString::fromLatin1(c.id).isEmpty();
        // Captures c and nuevo by reference, which holds because ui::abrir runs the responder
        // within the same iteration.
        guion->responder(c.pantalla, [&](ui::form_base& f) {
            EXPECT_EQ(f.windowTitle(), c.titulo);
            // The boxes are looked up by object name because the two editors are different classes
            // and share only these names.
            auto* super = f.findChild<ui::chk*>("chksuper");
            auto* cambia = f.findChild<ui::chk*>("chkcambia");
            auto* activo = f.findChild<ui::chk*>("chkactivo");
            auto* nombre = f.findChild<ui::txt*>("txtnombre_usuario");
            EXPECT_EQ(super->isEnabled(), c.super == 1);
            // A new user must change the password and starts active, so both boxes are fixed at 1;
            // they can be edited only for an existing user.
            EXPECT_EQ(cambia->isEnabled(), !nuevo);
            EXPECT_EQ(activo->isEnabled(), !nuevo);
            if (nuevo) {
                EXPECT_EQ(cambia->value(), 1);
                EXPECT_EQ(activo->value(), 1);
            }
            EXPECT_EQ(nombre->isReadOnly(), !nuevo);
            if (c.mensaje_sin_nombre) {
                // Saving without a name gives one message and leaves the editor open, so the
                // opening ends later with "X".
                f.findChild<QPushButton*>("btngrabar")->click();
                EXPECT_EQ(msg().textos(), QStringList{c.mensaje_sin_nombre});
                EXPECT_FALSE(f.cerrado());
            }
        });
        const Valor r = ui::abrir(c.pantalla, {nuevo ? Valor() : Valor(QString::fromLatin1(c.id))}).retorno;
        EXPECT_EQ(r.texto(), "X");
    }
    // Eight openings and no user added.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM seg_usuarios").entero(), 3);
}

// Whoever is not a super user keeps the flag as stored, in the editor and on the server.
TEST_F(Usuarios, QuienNoEsSuperUsuarioNoCambiaLaMarca) {
    entrar_como("US002", 0);
    guion->responder("frm_user_datos", [](ui::form_base& f) {
        auto& e = static_cast<admin::frm_user_datos&>(f);
        e.chksuper->set_value(1);  // as if the disabled box had been ticked
        e.btngrabar->click();
    });
    // The save itself goes through and returns the id; just the flag is kept as stored.
    EXPECT_EQ(ui::abrir("frm_user_datos", {Valor("US003")}).retorno.texto(), "US003");
    EXPECT_EQ(columna("US003", "super_usuario").entero(), 0);
    guion->responder("frm_usuarios_datos", [](ui::form_base& f) {
        auto& e = static_cast<admin::frm_usuarios_datos&>(f);
        // The opposite direction, in the older editor: a stored 1 must not be cleared either.
        e.chksuper->set_value(0);
        e.btngrabar->click();
    });
    EXPECT_EQ(ui::abrir("frm_usuarios_datos", {Valor("US001")}).retorno.texto(), "US001");
    EXPECT_EQ(columna("US001", "super_usuario").entero(), 1);

    // Goes straight to the data layer, past the disabled box, so that the refusal can come from
    // the server alone.
    zv::Registro r;
    for (const auto& [k, v] : std::vector<std::pair<QString, Valor>>{{"id_usuario", Valor("US003")},
                                                                     {"super_usuario", Valor(1)},
                                                                     {"cambia_clave", Valor(0)},
                                                                     {"mostrar_menu", Valor(0)},
                                                                     {"estado", Valor(1)},
                                                                     {"fec_actualiza", Valor(QDate(2026, 7, 27))},
                                                                     {"user_actualiza", Valor("US002")}})
        r.set(k, v);
    msg().limpiar();
    EXPECT_EQ(datos::Seguridad().usuario_modificar_marcas(r), 0);
    // 45000 is the SQLSTATE for a condition raised by a SQL routine itself, which tells a refused
    // rule from a technical failure.
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "Solo un Super Usuario puede cambiar el nivel de Super Usuario");
    EXPECT_EQ(columna("US003", "super_usuario").entero(), 0);
    // The same record with another user in the stamp is accepted: the server judges by
    // user_actualiza, not by who is logged in on the form.
    r.set("user_actualiza", Valor("US001"));
    EXPECT_EQ(datos::Seguridad().usuario_modificar_marcas(r), 1);
    EXPECT_EQ(columna("US003", "super_usuario").entero(), 1);
}

TEST_F(Usuarios, UnNombreYaRegistradoSeRechazaSinImportarMayusculasNiBlancos) {
    // Blanks and case are varied against CAJERO and ADMIN. BAJA is inactive, and its name still
    // counts as taken.
    struct Caso {
        const char* pantalla;
        const char* nombre;
        const char* mensaje;
    } casos[] = {
        {"frm_user_datos", "  cajero ", "El nombre de usuario ya esta registrado"},
        {"frm_user_datos", "BAJA", "El nombre de usuario ya esta registrado"},
        {"frm_usuarios_datos", " Admin", "El nombre de usuario ya ha sido registrado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        msg().limpiar();
        guion->responder(c.pantalla, [&](ui::form_base& f) {
            f.findChild<ui::txt*>("txtnombre_usuario")->setText(c.nombre);
            f.findChild<QPushButton*>("btngrabar")->click();
            EXPECT_FALSE(f.cerrado());
        });
        EXPECT_EQ(ui::abrir(c.pantalla, {Valor()}).retorno.texto(), "X");
        EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
    }
    EXPECT_EQ(leer("SELECT COUNT(*) FROM seg_usuarios").entero(), 3);
    // The counter must not move on a refused name, so the id has to be drawn after the name check.
    EXPECT_EQ(leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'SEG01'").entero(), 3);  // no id drawn
}

// The first password is random, shown once, stored as its hash, and must be changed at the first
// login; the user name is no password.
TEST_F(Usuarios, ElUsuarioNuevoRecibeUnaClaveTemporal) {
    struct Caso {
        const char* pantalla;
        const char* nombre;
        const char* mensaje;
        long long atributos;  // the older editor gives the new user a value for every attribute
    } casos[] = {
        {"frm_user_datos", "NUEVO1", "Datos del Usuario grabados, actualizados", 0},
        {"frm_usuarios_datos", "NUEVO2", "Nuevo Usuario Registrado", 6},
    };
    QStringList claves;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla);
        msg().limpiar();
        // The name is the one field filled in; the remaining columns checked below come from the
        // editor's defaults.
        guion->responder(c.pantalla, [&](ui::form_base& f) {
            f.findChild<ui::txt*>("txtnombre_usuario")->setText(c.nombre);
            f.findChild<QPushButton*>("btngrabar")->click();
        });
        // After a save the editor returns the new user's id, which the later reads use as their
        // key.
        const QString id = ui::abrir(c.pantalla, {Valor()}).retorno.texto();
        ASSERT_EQ(columna(id, "nombre_usuario").texto(), c.nombre);
        ASSERT_EQ(msg().textos().size(), 2);
        EXPECT_EQ(msg().textos()[0], c.mensaje);
        const QString clave = clave_mostrada();
        ASSERT_EQ(clave.size(), 10);
        claves << clave;
        const QString hash = columna(id, "clave_usuario").texto();
        // The hash must not carry the clear password inside it, and the comparison below must
        // still recognise that password.
        EXPECT_FALSE(hash.contains(clave));
        EXPECT_EQ(seguridad::comparar_clave(clave, hash), seguridad::Comparacion::Igual);
        EXPECT_EQ(seguridad::comparar_clave(c.nombre, hash), seguridad::Comparacion::Distinta);
        EXPECT_EQ(columna(id, "cambia_clave").entero(), 1);
        // XXXXXXXX is the stored value for a user without a staff member.
        EXPECT_EQ(columna(id, "id_personal").texto(), "XXXXXXXX");
        EXPECT_EQ(columna(id, "user_crea").texto(), "US001");
        EXPECT_EQ(columna(id, "mostrar_menu").entero(), 0);
        EXPECT_EQ(leer("SELECT COUNT(*) FROM seg_atribuser_det WHERE id_usuario = ?", {Valor(id)}).entero(),
                  c.atributos);
    }
    // One password from each editor: equal ones would mean a fixed value and not a random one.
    EXPECT_NE(claves[0], claves[1]);
}

// An administrator's save writes the flags and the stamp only: a password changed meanwhile and a
// staff link made meanwhile stay.
TEST_F(Usuarios, UnGuardadoDelAdministradorNoDeshaceLoQueOtroCambio) {
    struct Caso {
        const char* pantalla;
        int mostrar_menu;  // stored after the save (the older editor has no box for it)
    } casos[] = {{"frm_user_datos", 1}, {"frm_usuarios_datos", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla);
        // Needed before each case, because the previous one leaves US003 linked and marked to
        // change the password. A linked user would be refused a second link, and a flag already at
        // 1 would not show that the save wrote it.
        sentencia("UPDATE seg_usuarios SET id_personal = 'XXXXXXXX', mostrar_menu = 0, cambia_clave = 0 "
                  "WHERE id_usuario = 'US003'");
        const QString nueva = seguridad::hash_clave(QStringLiteral("Propia.99"));
        guion->responder(c.pantalla, [&](ui::form_base& f) {
            // Meanwhile the user changes the password and another administrator links a staff member.
            ASSERT_EQ(datos::Seguridad().cambiar_clave_usuario("US003", nueva, QDate(2026, 7, 27)), 1);
            ASSERT_EQ(datos::Seguridad().vincular_personal("US003", "43456789"), 1);
            // The older editor has no such box, so findChild gives null and mostrar_menu keeps the
            // 0 set above.
            if (auto* menu = f.findChild<ui::chk*>("chkmenu")) menu->set_value(1);
            f.findChild<ui::chk*>("chkcambia")->set_value(1);
            f.findChild<ui::chk*>("chkactivo")->set_value(1);
            f.findChild<QPushButton*>("btngrabar")->click();
        });
        EXPECT_EQ(ui::abrir(c.pantalla, {Valor("US003")}).retorno.texto(), "US003");
        // Compared with the exact hash stored during the edit, so any rewrite of the column would
        // show.
        EXPECT_EQ(columna("US003", "clave_usuario").texto(), nueva);
        EXPECT_EQ(columna("US003", "id_personal").texto(), "43456789");
        EXPECT_EQ(columna("US003", "cambia_clave").entero(), 1);
        EXPECT_EQ(columna("US003", "estado").entero(), 1);
        EXPECT_EQ(columna("US003", "mostrar_menu").entero(), c.mostrar_menu);
        EXPECT_EQ(columna("US003", "fec_actualiza").fecha(), QDate(2026, 7, 27));
        EXPECT_EQ(columna("US003", "nombre_usuario").texto(), "BAJA");
    }
}

TEST_F(Usuarios, VincularYDesvincularPersonal) {
    // Opening needs a user.
    EXPECT_FALSE(ui::abrir("frm_vinc_user_personal", {Valor()}).abierta);
    guion->responder("frm_vinc_user_personal", [&](ui::form_base& f) {
        auto& v = static_cast<admin::frm_vinc_user_personal&>(f);
        EXPECT_EQ(v.windowTitle(), "Vincular Empleado a Usuario");
        EXPECT_EQ(v.btnproceso->text(), "&Vincular");
        // Called before counting so that the combo holds its rows.
        v.cmbpersonal->preparar();
        ASSERT_EQ(v.cmbpersonal->count(), 1);  // the two linked staff members are not offered
        EXPECT_EQ(v.cmbpersonal->itemText(0), "FLORES CONDORI ANA");
        // The first click, with nobody chosen, leaves the screen open with a message; the second
        // one makes the link.
        v.btnproceso->click();
        EXPECT_EQ(msg().textos(), QStringList{"Debe de seleccionar personal"});
        // The value is the staff member's document number, while the text shows the surnames
        // first.
        v.cmbpersonal->set_value("43456789");
        v.btnproceso->click();
    });
    auto p = panel();
    p->lstusuarios->set_value("US003");
    p->btnvincular->click();
    // A true return tells the caller that a link was made; the panel then shows the staff member
    // of the user it keeps chosen.
    EXPECT_TRUE(admin::es_verdadero(guion->aperturas().back().retorno));
    EXPECT_EQ(msg().textos().back(), "Proceso Ejecutado");
    EXPECT_EQ(columna("US003", "id_personal").texto(), "43456789");
    EXPECT_EQ(p->elegido(), "US003");
    EXPECT_EQ(p->txtpersonal->text(), "ANA FLORES CONDORI");
    const QString sello = p->txtactualiza->text();
    // Linking leaves the user's update stamp alone: it still shows the older date. The text is
    // kept to check the same after unlinking.
    EXPECT_EQ(sello, "ADMIN 03/02/2026");

    // The same button and screen now work the other way, because US003 has a staff member. Nothing
    // is left to pick, so the combo is empty and disabled.
    guion->responder("frm_vinc_user_personal", [&](ui::form_base& f) {
        auto& v = static_cast<admin::frm_vinc_user_personal&>(f);
        EXPECT_EQ(v.windowTitle(), "Desvincular Empleado a Usuario");
        EXPECT_EQ(v.btnproceso->text(), "&Desvincular");
        EXPECT_FALSE(v.cmbpersonal->isEnabled());
        EXPECT_EQ(v.cmbpersonal->count(), 0);
        v.btnproceso->click();
    });
    p->btnvincular->click();
    EXPECT_EQ(columna("US003", "id_personal").texto(), "XXXXXXXX");
    EXPECT_EQ(p->txtactualiza->text(), sello);
    auto libres = datos::Seguridad().personal_sin_usuarios();
    ASSERT_TRUE(libres);
    // Position 0 means found, in the first row: the staff member is free again. A missing one
    // would give -1.
    EXPECT_EQ(libres->localizar("numdni", Valor("43456789")), 0);

    // Closed without the button: false, and the panel keeps its list.
    p->btnvincular->click();
    EXPECT_TRUE(ui::es_falso(guion->aperturas().back().retorno));
}

// Two workstations link one staff member to two users at once: one link is stored, the other
// workstation is told why.
TEST_F(Usuarios, UnPersonalSeVinculaAUnSoloUsuario) {
    // Frees US002 so that both users are without staff and the clash can only be over the staff
    // member.
    sentencia("UPDATE seg_usuarios SET id_personal = 'XXXXXXXX' WHERE id_usuario = 'US002'");
    // -1 marks a station that never answered. A winner and such a station add up to 0, so the sum
    // of 1 below needs one success and one refusal.
    std::vector<int> resultado(2, -1);
    std::vector<QString> texto(2);
    const QString usuarios[2] = {"US002", "US003"};
    // Each station works on its own connection and writes to its own index of the two vectors, so
    // they share no element.
    zv::prueba::en_estaciones(2, [&](int i, conexion::MySql& cn) {
        resultado[static_cast<size_t>(i)] =
            zv::prueba::llamar(cn, "seg_vincular_personal", {Valor(usuarios[i]), Valor("43456789")});
        // Read directly after the call, inside the station's own function, so that the text
        // belongs to that call.
        texto[static_cast<size_t>(i)] = gestor_bd::ultimo_fallo().texto;
    });
    // Either station may win, so the sum is checked and not a particular order.
    EXPECT_EQ(resultado[0] + resultado[1], 1);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM seg_usuarios WHERE id_personal = '43456789'").entero(), 1);
    // Takes the text of the other station: if station 0 linked, the refusal is in texto[1].
    const QString perdedor = resultado[0] == 1 ? texto[1] : texto[0];
    EXPECT_EQ(perdedor, "El personal seleccionado ya esta vinculado a otro usuario");

    // A user that already has one, and a staff member that does not exist.
    struct Caso {
        const char* usuario;
        const char* personal;
        const char* texto;
    } casos[] = {
        {"US001", "42345678", "El usuario ya tiene personal vinculado"},
        {"US002", "99999999", "El personal seleccionado no esta registrado"},
    };
    // US002 may have won the race above. Still linked, it would be refused for having staff
    // already, and the unknown number would never be tested.
    sentencia("UPDATE seg_usuarios SET id_personal = 'XXXXXXXX' WHERE id_usuario = 'US002'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(datos::Seguridad().vincular_personal(c.usuario, c.personal), 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, c.texto);
    }
    // The refused call must leave the earlier link of US001 in place.
    EXPECT_EQ(columna("US001", "id_personal").texto(), "41234567");
}

TEST_F(Usuarios, ListadoAntiguo) {
    // Gives US003 a staff member, so that all three rows have names to sort by.
    sentencia("UPDATE seg_usuarios SET id_personal = '43456789' WHERE id_usuario = 'US003'");
    auto l = std::make_unique<admin::frm_usuarios_listado>();
    ASSERT_TRUE(l->init({}));
    const zv::Cursor& c = l->grdusuarios->cursor();
    ASSERT_EQ(c.num_filas(), 3);
    // By "Apellidos y Nombres"; an inactive user stays with "Activo" unticked.
    const char* esperado[][4] = {{"BAJA", "FLORES CONDORI, ANA", "CAJERO", "0"},
                                 {"CAJERO", "HUAMAN CCOPA, LUIS", "CAJERO", "1"},
                                 {"ADMIN", "RAMOS TICONA, ROSA", "ADMINISTRADOR", "1"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(esperado[i][0]);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.valor(i, k).texto(), esperado[i][k]);
    }
    EXPECT_EQ(l->grdusuarios->model()->headerData(1, Qt::Horizontal).toString(), "Apellidos y Nombres");
    // The fourth column is shown as a tick box, so its state is read through the check role. Row 0
    // is BAJA, the inactive user.
    EXPECT_EQ(l->grdusuarios->model()->data(l->grdusuarios->model()->index(0, 3), Qt::CheckStateRole).toInt(),
              Qt::Unchecked);

    // The rights, attribute and session buttons open their older screens with the row's user.
    l->grdusuarios->set_fila_actual(1);
    l->btnatributos->click();
    l->btnsesiones->click();
    EXPECT_EQ(guion->pantallas(), (QStringList{"setatribuser", "frm_sesiones_x_usuario"}));
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), "US002");

    // The older editor shows the staff member's names and post, read only, and saves without them.
    guion->limpiar();
    guion->responder("frm_usuarios_datos", [](ui::form_base& f) {
        auto& e = static_cast<admin::frm_usuarios_datos&>(f);
        EXPECT_EQ(e.txtapellidos->text(), "FLORES CONDORI");
        EXPECT_EQ(e.txtnombres->text(), "ANA");
        EXPECT_EQ(e.txtcargo->text(), "CAJERO");
        for (ui::txt* t : {e.txtapellidos, e.txtnombres, e.txtcargo}) EXPECT_TRUE(t->isReadOnly());
        e.btngrabar->click();
    });
    // The current row and the index of the signal both point at row 0, US003.
    l->grdusuarios->set_fila_actual(0);
    emit l->grdusuarios->doubleClicked(l->grdusuarios->model()->index(0, 0));
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_usuarios_datos"});
    EXPECT_EQ(guion->aperturas()[0].retorno.texto(), "US003");
    // The earlier screens added no message, so the editor's own is the only one.
    EXPECT_EQ(msg().textos(), QStringList{"Datos del Usuario Actualizados"});
}

TEST_F(Usuarios, ListadoAntiguoSinFilas) {
    // Leaves the grid without a current row, the state that the buttons have to cope with here.
    sentencia("DELETE FROM seg_usuarios");
    auto l = std::make_unique<admin::frm_usuarios_listado>();
    ASSERT_TRUE(l->init({}));
    EXPECT_TRUE(l->grdusuarios->cursor().vacio());
    // An invalid index stands for a double click where there is no row; it must open nothing.
    emit l->grdusuarios->doubleClicked(QModelIndex());
    l->btnpermisos->click();
    EXPECT_TRUE(guion->pantallas().isEmpty());
    // As in the panel, editing with no user at hand opens the editor for a new one, with false as
    // its argument.
    l->btneditar->click();
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_usuarios_datos"});
    EXPECT_TRUE(ui::es_falso(guion->aperturas()[0].argumentos[0]));
}

}  // namespace
