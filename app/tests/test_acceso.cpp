// Login, password hashes, the slow-down of wrong passwords, attributes and screen locks.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "comun.h"
#include "frm_cambia_clave_usuario.h"
#include "frm_conexiones.h"
#include "frmacceso.h"
#include "programa.h"
#include "zentavo/conexion.h"
#include "zentavo/parametros.h"
#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"

namespace app::prueba {
namespace {

// Fixture with an active user US001 (CAJERO) and an inactive one US002 (BAJA), both with the same
// password and neither obliged to change it. Attempts go through the real login screen.
class Acceso : public BaseApp {
protected:
    void SetUp() override {
        BaseApp::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        crear_usuario("US001", "CAJERO", "Clave.2026", "41234567", 0, 0);
        crear_usuario("US002", "BAJA", "Clave.2026", "41234567", 0, 0, 0);
    }
    // One attempt on a fresh login screen: the boxes shown and what the screen answered.
    zv::Valor intentar(const QString& usuario, const QString& clave) {
        // Each call builds a new screen, so nothing of an earlier attempt carries over except what
        // is stored in the database or the context.
        frmacceso f;
        f.init({});
        f.findChild<QLineEdit*>("txtusuario")->setText(usuario);
        f.findChild<QLineEdit*>("txtclave")->setText(clave);
        f.iniciar_sesion();
        return f.retorno;
    }
    QString clave_guardada(const QString& id) {
        return consulta("SELECT clave_usuario FROM seg_usuarios WHERE id_usuario = ?", {id}).valor(0, 0).texto();
    }
};

TEST(Claves, HashArgon2idYFormaAntigua) {
    // Blanks around a password are not part of it: the hash of "  Secreta1 " matches "Secreta1",
    // while a change of case does not.
    const QString h = seguridad::hash_clave("  Secreta1 ");
    EXPECT_TRUE(h.startsWith("$argon2id$"));
    EXPECT_NE(h, seguridad::hash_clave("Secreta1"));  // a salt of its own each time
    EXPECT_EQ(seguridad::comparar_clave("Secreta1", h), seguridad::Comparacion::Igual);
    EXPECT_EQ(seguridad::comparar_clave("secreta1", h), seguridad::Comparacion::Distinta);
    // The older encrypted form is still recognised, but answers IgualAntigua instead of Igual, so
    // a caller can tell that the stored value is due for replacement. Blanks are dropped here too,
    // and the beginning "Señor" is not enough to match "Señor2".
    const QString antigua = procedimientos::sistema().encriptar("Señor2");
    EXPECT_EQ(seguridad::comparar_clave(" Señor2 ", antigua), seguridad::Comparacion::IgualAntigua);
    EXPECT_EQ(seguridad::comparar_clave("Señor", antigua), seguridad::Comparacion::Distinta);
    EXPECT_EQ(seguridad::comparar_clave("", procedimientos::sistema().encriptar("")), seguridad::Comparacion::Distinta);
    EXPECT_EQ(seguridad::comparar_clave("x", ""), seguridad::Comparacion::Distinta);
}

// The program hashes at libsodium's interactive cost; only the test context lowers it.
TEST(Claves, ElCostoMinimoSoloEnElContextoDePrueba) {
    // A plain context carries the program's own hashing cost. The previous context is kept and put
    // back at the end, so that later tests do not run with this one.
    auto previo = zv::instalar_contexto(std::make_shared<zv::Contexto>());
    const QString programa = seguridad::hash_clave("Secreta1");
    // In the encoded hash m is the memory in KiB, t the passes and p the lanes: the program uses
    // 65536 KiB (64 MiB) and 2 passes, the test context 8 KiB and 1 pass, which makes hashing
    // cheap in the tests.
    EXPECT_TRUE(programa.startsWith("$argon2id$v=19$m=65536,t=2,p=1$")) << programa.toStdString();
    zv::prueba::instalar_contexto_prueba();
    const QString prueba = seguridad::hash_clave("Secreta1");
    EXPECT_TRUE(prueba.startsWith("$argon2id$v=19$m=8,t=1,p=1$")) << prueba.toStdString();
    EXPECT_EQ(seguridad::comparar_clave("Secreta1", prueba), seguridad::Comparacion::Igual);
    // A hash of either cost is checked at the cost it carries.
    EXPECT_EQ(seguridad::comparar_clave("Secreta1", programa), seguridad::Comparacion::Igual);
    zv::instalar_contexto(previo);
}

// A refusal answers X with exactly one message; a login answers the user id with none. BAJA gives
// the right password, so its refusal comes from the inactive state alone, and the fourth row is
// wrong only in the case of one letter. The last row logs in as US001 although both texts have
// blanks around them. CAJERO's single wrong password stays far below the five failures that start
// the wait.
TEST_F(Acceso, IntentosDeIngreso) {
    struct Caso {
        const char* usuario;
        const char* clave;
        const char* mensaje;  // nullptr: logged in
        const char* retorno;
    } casos[] = {
        {"", "x", "Ingrese Nombre de Usuario", "X"},
        {"CAJERO", "", "Ingrese Clave de Acceso", "X"},
        {"NADIE", "x", "El nombre de usuario no se encuentra registrado", "X"},
        {"CAJERO", "clave.2026", "La Clave de Acceso ingresada no es correcta", "X"},
        {"BAJA", "Clave.2026", "El usuario se encuentra inactivo, no puede iniciar sesión", "X"},
        {"  CAJERO ", " Clave.2026  ", nullptr, "US001"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.usuario) + "/" + caso.clave);
        // The message list is compared whole, so a message left from the case before would fail
        // this one.
        msg().limpiar();
        const zv::Valor r = intentar(caso.usuario, caso.clave);
        EXPECT_EQ(r.texto(), caso.retorno);
        if (caso.mensaje) {
            ASSERT_EQ(msg().textos(), QStringList{caso.mensaje});
            EXPECT_EQ(msg().cajas()[0].titulo, "");
        } else {
            EXPECT_TRUE(msg().cajas().empty()) << qPrintable(msg().textos().join(" / "));
        }
    }
}

// The first login with a password in the older form rewrites it as an Argon2id hash; the second
// login shows that the same password still works against that hash.
TEST_F(Acceso, ClaveAntiguaIngresaUnaVezYQuedaComoHash) {
    sql("UPDATE seg_usuarios SET clave_usuario = ? WHERE id_usuario = 'US001'",
        {procedimientos::sistema().encriptar("vieja")});
    EXPECT_EQ(intentar("CAJERO", "vieja").texto(), "US001");
    const QString ahora = clave_guardada("US001");
    EXPECT_TRUE(ahora.startsWith("$argon2id$"));
    EXPECT_EQ(seguridad::comparar_clave("vieja", ahora), seguridad::Comparacion::Igual);
    EXPECT_EQ(intentar("CAJERO", "vieja").texto(), "US001");
}

TEST_F(Acceso, ClavesErradasRetrasanSinBloquearParaSiempre) {
    for (int i = 0; i < 3; ++i) intentar("CAJERO", "mala");
    // After three wrong passwords a fourth attempt is still taken.
    EXPECT_EQ(intentar("CAJERO", "Clave.2026").texto(), "US001");
    // The count read below is 5 and not 8, because the successful login in between cleared the
    // first three failures.
    for (int i = 0; i < 5; ++i) intentar("CAJERO", "mala");
    // The fifth failure starts the wait; a longer run of failures makes it outlast a slow machine.
    EXPECT_EQ(consulta("SELECT fallos FROM seg_intentos_acceso").valor(0, 0).entero(), 5);
    sql("UPDATE seg_intentos_acceso SET fallos = 10, ultimo_fallo = NOW()");
    msg().limpiar();
    // While the wait runs even the right password is refused, and the message speaks of the wait,
    // not of the password.
    EXPECT_EQ(intentar("CAJERO", "Clave.2026").texto(), "X");
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_TRUE(msg().textos()[0].startsWith("Demasiados intentos con clave errada, espere"));
    // Once the wait has passed the right password gets in and clears the count.
    sql("UPDATE seg_intentos_acceso SET ultimo_fallo = NOW() - INTERVAL 2 MINUTE");
    // The last failure now lies two minutes back, which takes the place of real waiting; the row
    // still holds 10 failures but no longer refuses the login.
    EXPECT_EQ(intentar("CAJERO", "Clave.2026").texto(), "US001");
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM seg_intentos_acceso").valor(0, 0).entero(), 0);
}

// The own-password change in its normal mode: each refusal with its message and the boxes it
// clears, then a change that writes the new hash and updates the user object.
TEST_F(Acceso, CambioDeLaClavePropia) {
    // The change screen works on the logged-in user object, so it is built here in place of a full
    // start of the program.
    construir_usuario("US001");
    const QString antes = clave_guardada("US001");
    // A missing entry leaves the other boxes as typed. A wrong current password empties all three,
    // as with "clave.2026" for "Clave.2026"; when N1 and N2 differ, the current password stays and
    // only the two new ones are emptied.
    struct Caso {
        const char *actual, *nueva, *repite;
        const char* mensaje;
        const char *queda_actual, *queda_nueva, *queda_repite;  // the boxes afterwards
    } casos[] = {
        {"", "N1", "N1", "Ingrese Clave Actual", "", "N1", "N1"},
        {"Clave.2026", "", "N1", "Ingrese Nueva Clave", "Clave.2026", "", "N1"},
        {"Clave.2026", "N1", "", "Repita la Nueva Clave", "Clave.2026", "N1", ""},
        {"clave.2026", "N1", "N1", "La Clave Actual no es correcta", "", "", ""},
        {"Clave.2026", "N1", "N2", "La verificación de la clave no coincide con la nueva clave", "Clave.2026", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        frm_cambia_clave_usuario f;
        ASSERT_TRUE(f.init({}));
        EXPECT_FALSE(f.sin_cierre()) << "the normal mode can be closed";
        f.findChild<QLineEdit*>("txtactual")->setText(c.actual);
        f.findChild<QLineEdit*>("txtnueva")->setText(c.nueva);
        f.findChild<QLineEdit*>("txtrepite")->setText(c.repite);
        f.actualizar();
        EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
        EXPECT_FALSE(f.cerrado());
        EXPECT_EQ(f.findChild<QLineEdit*>("txtactual")->text(), c.queda_actual);
        EXPECT_EQ(f.findChild<QLineEdit*>("txtnueva")->text(), c.queda_nueva);
        EXPECT_EQ(f.findChild<QLineEdit*>("txtrepite")->text(), c.queda_repite);
        // The hash text itself is compared: each hash has a salt of its own, so even writing the
        // same password again would show up here.
        EXPECT_EQ(clave_guardada("US001"), antes);
    }
    {
        // Closed without a change: nothing written.
        frm_cambia_clave_usuario f;
        ASSERT_TRUE(f.init({}));
        f.findChild<QLineEdit*>("txtactual")->setText("Clave.2026");
        f.reject();  // the close box or Escape
        EXPECT_TRUE(f.cerrado());
        EXPECT_EQ(clave_guardada("US001"), antes);
    }
    msg().limpiar();
    frm_cambia_clave_usuario f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.findChild<QLineEdit*>("txtnombre")->text(), "LUIS HUAMAN CCOPA");
    auto* nueva = f.findChild<QLineEdit*>("txtnueva");
    // Blanks typed around the passwords are dropped before comparing: " Clave.2026 " matches the
    // stored one and " Nueva.1 " agrees with "Nueva.1   ", so the change goes through.
    f.findChild<QLineEdit*>("txtactual")->setText(" Clave.2026 ");
    nueva->setText(" Nueva.1 ");
    f.findChild<QLineEdit*>("txtrepite")->setText("Nueva.1   ");
    f.findChild<QCheckBox*>("chkmostrar")->setChecked(true);
    EXPECT_EQ(nueva->displayText(), " Nueva.1 ");
    f.findChild<QCheckBox*>("chkmostrar")->setChecked(false);
    // The box holds nine characters, the seven of Nueva.1 and a blank on each side, so nine
    // asterisks show; the blanks are dropped only later, when the change is made.
    EXPECT_EQ(nueva->displayText(), QString(9, QChar(u'*')));
    f.actualizar();
    EXPECT_EQ(msg().textos(), QStringList{"La Clave del Usuario se cambio satisfactoriamente"});
    EXPECT_TRUE(f.cerrado());
    const QString ahora = clave_guardada("US001");
    EXPECT_EQ(seguridad::comparar_clave("Nueva.1", ahora), seguridad::Comparacion::Igual);
    // The user object must hold the hash that is now in the table, not the one loaded at the
    // start, so that the running session goes on with the new password.
    EXPECT_EQ(zv::ctx().ouser->get("clave_usuario").texto(), ahora);
    EXPECT_EQ(zv::ctx().ouser->get("cambia_clave").entero(), 0);
    EXPECT_EQ(intentar("CAJERO", "Nueva.1").texto(), "US001");
    EXPECT_EQ(intentar("CAJERO", "Clave.2026").texto(), "X");
}

TEST_F(Acceso, AtributosDelUsuario) {
    crear_usuario("US003", "JEFE", "x", "41234567", 1, 0);
    sql("INSERT INTO seg_atribuser_cab (id_atributo, desc_atributo, tipo_dato) VALUES ('NUM01', 'Un número', 'N')");
    datos::Seguridad s;
    zv::Registro jefe, cajero;
    // cargar_atributos_usuario takes the user id and the super flag from the record and writes the
    // attributes into the same record, so both are set before the call.
    jefe.set("id_usuario", "US003");
    jefe.set("super_usuario", 1);
    s.cargar_atributos_usuario(jefe);  // before any row: flags follow super_usuario
    // With no stored rows a super user gets 1 for a flag such as CJA01, while the numeric NUM01
    // gets 0.
    EXPECT_EQ(jefe.get("CJA01").entero(), 1);
    EXPECT_EQ(jefe.get("NUM01").entero(), 0);
    // Run twice on purpose: the table must hold exactly users times attributes, so the second run
    // may add nothing. With US001 to US003 that is three rows for each attribute.
    s.actualizar_registro_atributos_en_usuarios();
    s.actualizar_registro_atributos_en_usuarios();
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM seg_atribuser_det").valor(0, 0).entero(),
              consulta("SELECT (SELECT COUNT(*) FROM seg_usuarios) * (SELECT COUNT(*) FROM seg_atribuser_cab)")
                  .valor(0, 0)
                  .entero());
    // A numeric attribute keeps its fraction: 2.5 is stored for US001 and read back below as 2.5.
    s.modificar_atributo("NUM01", "US001", zv::Decimal::desde_texto("2.5").value());
    s.modificar_atributo("CJA03", "US001", zv::Decimal(1));
    cajero.set("id_usuario", "US001");
    cajero.set("super_usuario", 0);
    s.cargar_atributos_usuario(cajero);
    EXPECT_EQ(cajero.get("CJA03").numero(), zv::Decimal(1));
    EXPECT_EQ(cajero.get("NUM01").numero(), zv::Decimal::desde_texto("2.5").value());
    // A super user's rows exist now with 0: an administrator never set them.
    EXPECT_TRUE(s.cargar_atributos_usuario(jefe));
    EXPECT_EQ(jefe.get("CJA01").entero(), 0);
    // A failed read says so and sets nothing.
    msg().limpiar();
    // Renaming the detail table for one call makes the read fail. The name is put back before the
    // checks, so that the tests that follow find the table again.
    sql("RENAME TABLE seg_atribuser_det TO zt_seg_atribuser_det_aparte");
    zv::Registro otro;
    otro.set("id_usuario", "US001");
    const bool cargo = s.cargar_atributos_usuario(otro);
    sql("RENAME TABLE zt_seg_atribuser_det_aparte TO seg_atribuser_det");
    EXPECT_FALSE(cargo);
    EXPECT_EQ(msg().cajas().size(), 1u);
    EXPECT_FALSE(otro.existe("CJA01"));
}

TEST_F(Acceso, BloqueoDePantallaParaUnaSolaEstacion) {
    datos::Seguridad s;
    const QDate hoy(2026, 7, 27);
    EXPECT_TRUE(s.tomar_bloqueo("CTB01", "US001", "ESTACION01", hoy, "10:00"));
    // The second station is refused while the first holds the lock, and the row read next still
    // shows the first holder, so a refused attempt must not overwrite it.
    EXPECT_FALSE(s.tomar_bloqueo("CTB01", "US002", "ESTACION02", hoy, "10:01"));
    auto fila = s.registro_a_objeto("prg_bloqueo_pantalla", "CTB01");
    ASSERT_TRUE(fila && fila->valido());
    EXPECT_EQ(fila->get("estado").entero(), 1);
    EXPECT_EQ(fila->get("id_user_actual").texto(), "US001");
    EXPECT_EQ(fila->get("id_equipo").texto(), "ESTACION01");
    EXPECT_EQ(fila->get("hor_inicio").texto(), "10:00");
    EXPECT_FALSE(s.liberar_bloqueo("CTB01", "US002", "ESTACION02"));  // not the holder
    EXPECT_TRUE(s.liberar_bloqueo("CTB01", "US001", "ESTACION01"));
    // Releasing resets the state and the station but leaves the last user in the row. So estado
    // decides whether the lock is free: US002 can take it below although id_user_actual still says
    // US001.
    fila = s.registro_a_objeto("prg_bloqueo_pantalla", "CTB01");
    EXPECT_EQ(fila->get("estado").entero(), 0);
    EXPECT_EQ(fila->get("id_equipo").texto(), "");
    EXPECT_EQ(fila->get("id_user_actual").texto(), "US001");
    EXPECT_TRUE(s.tomar_bloqueo("CTB01", "US002", "ESTACION02", hoy, "10:05"));
}

// Both users share the staff record 41234567 and its post. usuario_listado gives the name in two
// columns, "HUAMAN CCOPA" and "LUIS", while listado_usuarios joins it in one text with the first
// name ahead.
TEST_F(Acceso, ListadosConPersonalYCargo) {
    datos::Seguridad s;
    auto lista = s.usuario_listado();
    ASSERT_TRUE(lista.has_value());
    // Two rows are expected, so the inactive user BAJA is listed too.
    ASSERT_EQ(lista->num_filas(), 2);
    // No row order is assumed: the index is searched, and checked before it is used to read the
    // columns.
    const int i = lista->localizar("id_usuario", zv::Valor("US001"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lista->valor(i, "apellidos").texto(), "HUAMAN CCOPA");
    EXPECT_EQ(lista->valor(i, "nombres").texto(), "LUIS");
    EXPECT_EQ(lista->valor(i, "cargo").texto(), "CAJERO");
    auto uno = s.usuario_obtener_x_id("US002");
    ASSERT_TRUE(uno && uno->num_filas() == 1);
    EXPECT_EQ(uno->valor(0, "nombre_usuario").texto(), "BAJA");
    auto panel = s.listado_usuarios();
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->valor(panel->localizar("id_usuario", zv::Valor("US001")), "personal_asignado").texto(),
              "LUIS HUAMAN CCOPA");
}

// The answer is 0 before the grant and again after its removal. M0101 has no row in seg_menu here,
// since the fixture empties that table, so the result rests on the permission alone.
TEST_F(Acceso, PermisoDeOpcion) {
    datos::Seguridad s;
    EXPECT_EQ(s.obtener_permiso_opcion("US001", "M0101"), 0);
    s.agregar_permiso("US001", "M0101");
    EXPECT_EQ(s.obtener_permiso_opcion("US001", "M0101"), 1);
    s.quitar_permiso("US001", "M0101");
    EXPECT_EQ(s.obtener_permiso_opcion("US001", "M0101"), 0);
}

}  // namespace
}  // namespace app::prueba

namespace app::prueba {
namespace {

class Conexion : public BaseApp {};

TEST_F(Conexion, F3CambiaLaConexionDelAcceso) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Soporte");
    const auto s = zv::prueba::leer_servidor();
    QFile f(dir.filePath("Soporte/SetEmpresa.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The list gets a single entry, OTRA, that points at the same test server and database. Only
    // the name differs from the current connection, so the user created below is found after the
    // switch.
    f.write((conexion::FileConexion::linea("OTRA", "MariaDB Unicode", s.host + ":" + s.puerto, nombre_bd(), s.usuario,
                                           s.clave, 1) +
             "\r\n")
                .toUtf8());
    f.close();
    // The connection list is looked for under the program folder, which must therefore point at
    // the temporary one before the list is opened.
    zv::ctx().carpeta_programa = dir.path();
    // The login screen shows the connection name followed by this parameter, which gives the text
    // compared after the switch.
    zv::ctx().oparametros->set("prg01", zv::Valor("14.00 [20260727]"));
    crear_usuario("US001", "CAJERO", "Clave.2026", "41234567", 0, 0);
    // The answer is registered before elegir_conexion opens the list; it first tries a choice of
    // nothing, then takes the first entry.
    pantallas_->responder("frm_conexiones_lista", [](ui::form_base& p) {
        auto& lista = static_cast<frm_conexiones_lista&>(p);
        lista.elegir(nullptr);  // nothing chosen: nothing happens
        EXPECT_FALSE(lista.cerrado());
        lista.elegir(lista.lista()->item(0));
    });
    frmacceso acceso;
    acceso.init({});
    EXPECT_TRUE(acceso.texto_conexion().startsWith("PRUEBA "));
    acceso.elegir_conexion();
    EXPECT_EQ(acceso.texto_conexion(), "OTRA 14.00 [20260727]");
    EXPECT_EQ(zv::ctx().oconexion->nombre_conexion(), "OTRA");
    // Logging in afterwards shows that the new connection really reads the database, which the
    // displayed name alone would not.
    acceso.findChild<QLineEdit*>("txtusuario")->setText("CAJERO");
    acceso.findChild<QLineEdit*>("txtclave")->setText("Clave.2026");
    acceso.iniciar_sesion();
    EXPECT_EQ(acceso.retorno.texto(), "US001");
}

TEST_F(Conexion, EditorDeConexionQueNoConectaYCancelar) {
    frm_conexiones_datos f;
    // Mode N is a new entry, so the name box is open for typing.
    ASSERT_TRUE(f.init({"N"}));
    EXPECT_EQ(f.windowTitle(), "Registro de Nueva Conexión");
    EXPECT_TRUE(f.findChild<QLineEdit*>("txtnombre")->isEnabled());
    f.findChild<QLineEdit*>("txtnombre")->setText("MALA");
    // Port 1 of the local machine, where no database server is expected, so the attempts to
    // connect fail.
    f.findChild<QLineEdit*>("txtservidor")->setText("127.0.0.1:1");
    f.findChild<QLineEdit*>("txtdriver")->setText("MariaDB Unicode");
    // The answer is queued first because grabar asks while it is running; No ends the tries
    // instead of starting another round.
    msg().responder(zv::Respuesta::No);  // the retry question after ten tries
    f.grabar();
    EXPECT_EQ(msg().textos().back(), "La Conexión no se pudo realizar");
    // A failed connection leaves the editor open with the typed values in oreg, so they can be
    // corrected. Cancelling then closes it, puts X in both retorno and accion, and clears the
    // server.
    EXPECT_FALSE(f.cerrado());
    EXPECT_EQ(f.oreg.get("servidor").texto(), "127.0.0.1:1");
    f.cancelar();
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(f.retorno.texto(), "X");
    EXPECT_EQ(f.oreg.get("accion").texto(), "X");
    EXPECT_EQ(f.oreg.get("servidor").texto(), "");
}

}  // namespace
}  // namespace app::prueba
