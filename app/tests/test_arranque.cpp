// Start-up and shutdown against the test database, with scripted boxes and screens.
#include <QLineEdit>
#include <QTreeWidget>
#include <stdexcept>

#include "comun.h"
#include "frm_cambia_clave_usuario.h"
#include "mobiliario.h"
#include "programa.h"
#include "ventana_principal.h"
#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"
#include "zentavo/tareas_inicio.h"

namespace app::prueba {
namespace {

// Runs the program's start and close end to end and checks what reached the screens, the message
// boxes and the seg_sesiones table. A test alters parameters or rows, queues scripted answers for
// the splash and the login, then calls iniciar(), which keeps the Programa in programa_ so its
// window can be inspected and closed afterwards. Answers have to be queued before the call that
// opens the screen or box. Together the tests pin the order of the start: system messages, splash,
// login, mandatory password change, session row. The closing tests move the clock so the written
// time can be told from the opening one.
class Arranque : public BaseApp {
protected:
    void SetUp() override {
        BaseApp::SetUp();
        // A skip or fatal failure inside the base only returns from the base's own function, so it
        // has to be tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // US001 is tied to staff record 41234567, which the tests see as LUIS HUAMAN CCOPA with
        // the post CAJERO. The password-change test types this same password as the current one.
        crear_usuario("US001", "CAJERO", "Clave.2026", "41234567", 0, 0);
    }
    // Answers the splash and the login; the program keeps the test's connection.
    void contestar_inicio(const QString& usuario = QStringLiteral("US001")) {
        pantallas_->responder_con("frm_brevant", QStringLiteral("S"));
        pantallas_->responder_con("frmacceso", usuario);
    }
    bool iniciar() {
        // The new Programa is built before the previous one is released, so a test that calls this
        // in a loop briefly has both alive.
        programa_ = std::make_unique<Programa>(Opciones{QString(), true});
        return programa_->iniciar();
    }
    // Counts over all users: estado 1 is an open session, 0 a closed one.
    int sesiones(int estado) {
        return static_cast<int>(
            consulta("SELECT COUNT(*) AS n FROM seg_sesiones WHERE estado = ?", {QString::number(estado)})
                .valor(0, "n")
                .entero());
    }
    std::unique_ptr<Programa> programa_;
};

// The value in PRG01 is trimmed and may carry text after the version: "14.00 [20260727] revision
// 2" lets the start go on, while another date in the brackets, or no brackets at all, stops it.
TEST_F(Arranque, VersionRequeridaFrenteALaIncorporada) {
    struct Caso {
        const char* prg01;
        bool sigue;
    } casos[] = {
        {"  14.00 [20260727]  ", true},
        {"14.00 [20260727] revision 2", true},
        {"14.00 [20260801]", false},
        {"14.00", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.prg01);
        // Boxes and visited screens are cleared per case; otherwise the login reached by the first
        // case would still count for the third.
        msg().limpiar();
        pantallas_->limpiar();
        sql("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'PRG01'", {caso.prg01});
        sql("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = 'PRG06'", {"soporte@x.pe"});
        pantallas_->responder_con("frm_brevant", QStringLiteral("S"));
        pantallas_->responder_con("frmacceso", QStringLiteral("X"));  // the login is where we stop
        // The start fails in all four cases, since the login is answered with X even when the
        // version is accepted. Only the visited screens tell the two outcomes apart.
        EXPECT_FALSE(iniciar());
        const bool llego_al_acceso = pantallas_->pantallas().contains("frmacceso");
        EXPECT_EQ(llego_al_acceso, caso.sigue);
        if (!caso.sigue) {
            ASSERT_EQ(msg().cajas().size(), 1u);
            EXPECT_EQ(msg().cajas()[0].titulo, "Actualización del Sistema Requerida");
            EXPECT_TRUE(msg().cajas()[0].texto.startsWith(
                "Versión de estación no vigente,cerrar el sistema y ejecutar Relvix 2.0 para actualziar a al version:" +
                QString::fromUtf8(caso.prg01).trimmed() + "\r\r\r"));
            EXPECT_TRUE(msg().cajas()[0].texto.contains("\rCorreo: soporte@x.pe\r"));
        } else {
            EXPECT_TRUE(msg().cajas().empty());
        }
    }
    EXPECT_EQ(sesiones(1), 0);
}

TEST_F(Arranque, MensajesDeSistemaHastaElPrimeroQueBloquea) {
    // Inserted out of order on purpose: the boxes must come sorted by id. M0 is inactive and is
    // skipped, M1 and M2 only inform, M3 has salir_sistema 1 and ends the start, so M4 is not
    // shown although it is active.
    sql("INSERT INTO prg_msgsistema (id_mensaje, mensaje, Activo, salir_sistema) VALUES "
        "('M4', 'cuarto', 1, 1), ('M3', 'tercero', 1, 1), ('M1', 'primero  ', 1, 0), ('M2', 'segundo', 1, 0), "
        "('M0', 'apagado', 0, 0)");
    contestar_inicio();
    EXPECT_FALSE(iniciar());
    ASSERT_EQ(msg().cajas().size(), 3u);
    EXPECT_EQ(msg().cajas()[0].titulo, "Mensaje de Sistema: M1");
    // Stored as "primero  ": trailing blanks are removed before showing.
    EXPECT_EQ(msg().cajas()[0].texto, "primero");
    EXPECT_EQ(msg().cajas()[1].titulo, "Mensaje de Sistema: M2");
    EXPECT_EQ(msg().cajas()[2].titulo, "Mensaje de Sistema: M3");
    EXPECT_EQ(msg().cajas()[2].botones, zv::Botones::Ok);
    // The login had an answer waiting, so its absence shows that the start stopped before opening
    // it.
    EXPECT_FALSE(pantallas_->pantallas().contains("frmacceso"));
    EXPECT_EQ(sesiones(1), 0);
}

// A failed read of the system messages stops the start, as a failed connection does.
TEST_F(Arranque, SinLeerLosMensajesDeSistemaNoSigue) {
    // Moving the table away makes the read fail while the connection itself still works.
    sql("RENAME TABLE prg_msgsistema TO zt_prg_msgsistema_aparte");
    contestar_inicio();
    // The result is kept and the table put back before anything is checked, so a failed check
    // cannot leave it renamed.
    const bool inicio = iniciar();
    sql("RENAME TABLE zt_prg_msgsistema_aparte TO prg_msgsistema");
    EXPECT_FALSE(inicio);
    EXPECT_EQ(msg().cajas().size(), 1u);
    // The messages are read before the splash, so a failed read shows no screen of the start.
    EXPECT_FALSE(pantallas_->pantallas().contains("frm_brevant"));
    EXPECT_EQ(sesiones(1), 0);
}

TEST_F(Arranque, SplashCerradoTerminaSinEscribir) {
    pantallas_->responder_con("frm_brevant", QStringLiteral("X"));
    EXPECT_FALSE(iniciar());
    // The whole list is compared: closing the splash must not lead on to the login.
    EXPECT_EQ(pantallas_->pantallas(), QStringList{"frm_brevant"});
    EXPECT_EQ(sesiones(1), 0);
}

TEST_F(Arranque, UsuarioSinPersonalNiCargo) {
    crear_usuario("US002", "INVITADO", "x", "99999999", 0, 0);
    sql("UPDATE gen_personal SET regasistencia = 1");  // nobody's record: no offer may come of it
    contestar_inicio("US002");
    ASSERT_TRUE(iniciar());
    const auto& c = zv::ctx();
    // The stored link 99999999 finds no staff record, so the user in the context carries XXX
    // instead, and the name and post get placeholder texts rather than staying empty.
    EXPECT_EQ(c.ouser->get("id_personal").texto(), "XXX");
    EXPECT_EQ(c.opersonal->get("nombres").texto(), "SIN NOMBRE REGISTRADO");
    EXPECT_EQ(c.ocargo->get("descripcion").texto(), "SIN CARGO REGISTRADO");
    const QString lineas = programa_->ventana()->reloj()->sesion();
    EXPECT_TRUE(lineas.contains("SIN NOMBRE REGISTRADO"));
    EXPECT_TRUE(lineas.contains("SIN CARGO REGISTRADO"));
    EXPECT_TRUE(lineas.contains("USUARIO: INVITADO"));
    EXPECT_TRUE(msg().cajas().empty()) << qPrintable(msg().textos().join(" / "));
    EXPECT_FALSE(pantallas_->pantallas().contains("frm_regasistper"));
}

TEST_F(Arranque, PersonalConCargoQueNoExiste) {
    // The staff record is still found, only its post is not: the real name has to survive while
    // the post alone falls back to the placeholder.
    sql("UPDATE gen_personal SET id_cargo = '777'");
    contestar_inicio();
    ASSERT_TRUE(iniciar());
    EXPECT_EQ(zv::ctx().opersonal->get("nombres").texto(), "LUIS");
    EXPECT_EQ(zv::ctx().ocargo->get("descripcion").texto(), "SIN CARGO REGISTRADO");
}

TEST_F(Arranque, SesionAbiertaYCerradaPorCerrar) {
    contestar_inicio();
    ASSERT_TRUE(iniciar());
    auto fila = consulta("SELECT * FROM seg_sesiones");
    ASSERT_EQ(fila.num_filas(), 1);
    EXPECT_EQ(fila.valor(0, "id_user").texto(), "US001");
    EXPECT_EQ(fila.valor(0, "hor_inicio").texto(), "10:00");
    EXPECT_EQ(fila.valor(0, "id_equipo").texto(), "ESTACION01");
    EXPECT_EQ(fila.valor(0, "estado").entero(), 1);
    // While the session is open its closing date holds the empty-date value, which es_fecha_vacia
    // recognises.
    EXPECT_TRUE(zv::es_fecha_vacia(fila.valor(0, "fec_cierre").fecha()));
    const QString id = zv::ctx().osesion->get("id_sesion").texto();
    EXPECT_EQ(fila.valor(0, "id_sesion").texto(), id);
    EXPECT_TRUE(programa_->ventana()->reloj()->sesion().startsWith("SESIÓN: " + id.trimmed() + "\nUSUARIO: CAJERO\nLUIS HUAMAN CCOPA\nCAJERO"));
    EXPECT_TRUE(programa_->ventana()->windowTitle().endsWith("[USUARIO: CAJERO]     [BASE ACTUAL: " +
                                                             zv::prueba::PruebaBD::nombre_bd().toUpper() + "]"));
    ASSERT_NE(programa_->ventana()->barra(), nullptr);
    // Without the side menu the bar starts at the left edge; with it, the password-change test
    // expects 350.
    EXPECT_EQ(programa_->ventana()->barra()->x(), 0);
    // The unread-message line stays empty until the message list asks for it.
    EXPECT_EQ(programa_->ventana()->reloj()->mensajes(), "");
    // The provider is registered after the start and receives the logged-in user's id; the line
    // changes only once the refresh is called.
    zv::inicio::registrar_mensajes_sin_leer([](const QString& id) { return "Tiene 3 mensajes sin leer " + id; });
    zv::inicio::refrescar_mensajes_sin_leer();
    EXPECT_EQ(programa_->ventana()->reloj()->mensajes(), "Tiene 3 mensajes sin leer US001");
    EXPECT_EQ(programa_->ventana()->menu_lateral(), nullptr);

    // A time other than the 10:00 of the opening, so hor_cierre proves that the clock was read at
    // closing.
    fijar_hora(12, 34);
    msg().responder(zv::Respuesta::Si);
    EXPECT_TRUE(programa_->cerrar());
    fila = consulta("SELECT * FROM seg_sesiones");
    EXPECT_EQ(fila.valor(0, "estado").entero(), 0);
    EXPECT_EQ(fila.valor(0, "hor_cierre").texto(), "12:34");
    EXPECT_EQ(fila.valor(0, "fec_cierre").fecha(), QDate(2026, 7, 27));
}

TEST_F(Arranque, RecordatorioDeCajaDesdeLasDieciseis) {
    // Answers true for US001 alone, so the reminder also proves that the logged-in user's id is
    // what gets passed.
    zv::inicio::registrar_caja_abierta_actual([](const QString& id) { return id == "US001"; });
    contestar_inicio();
    ASSERT_TRUE(iniciar());
    struct Caso {
        int hora, minuto;
        bool recuerda;
    } casos[] = {{15, 59, false}, {16, 0, true}, {18, 30, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.hora * 100 + caso.minuto);
        msg().limpiar();
        fijar_hora(caso.hora, caso.minuto);
        // Answering No keeps the program running, which lets one start serve all three times.
        msg().responder(zv::Respuesta::No);
        EXPECT_FALSE(programa_->cerrar());
        QStringList esperado;
        if (caso.recuerda) esperado << "No olvides cerrar tu caja";
        esperado << "¿Seguro de cerrar el Zentavo 12.04?";
        EXPECT_EQ(msg().textos(), esperado);
        // The question is taken from the back because the reminder, when there is one, comes
        // first.
        EXPECT_EQ(msg().cajas().back().titulo, "Confime Cerrar");
        EXPECT_EQ(msg().cajas().back().botones, zv::Botones::SiNo);
    }
}

TEST_F(Arranque, NoEnLaPreguntaDejaLaSesionAbierta) {
    contestar_inicio();
    ASSERT_TRUE(iniciar());
    msg().responder(zv::Respuesta::No);
    EXPECT_FALSE(programa_->cerrar());
    EXPECT_EQ(sesiones(1), 1);
    EXPECT_EQ(sesiones(0), 0);
    // The window's own close goes through the same handler.
    msg().responder(zv::Respuesta::No);
    programa_->ventana()->close();
    // Still visible means the window refused the close event after the No.
    EXPECT_TRUE(programa_->ventana()->isVisible());
    EXPECT_EQ(sesiones(1), 1);
}

// The system's shutdown request: with interaction it asks as the close handler does; without
// it nothing is asked and the session record is closed all the same, once.
TEST_F(Arranque, ApagadoDelSistemaCierraLaSesion) {
    contestar_inicio();
    ASSERT_TRUE(iniciar());
    msg().responder(zv::Respuesta::No);
    EXPECT_FALSE(programa_->apagado_del_sistema(true));
    EXPECT_EQ(msg().textos(), QStringList{"¿Seguro de cerrar el Zentavo 12.04?"});
    EXPECT_EQ(sesiones(1), 1);

    msg().limpiar();
    fijar_hora(17, 5);
    // Without interaction no answer is queued: the session must close with no box shown, at 17:05.
    EXPECT_TRUE(programa_->apagado_del_sistema(false));
    EXPECT_TRUE(msg().cajas().empty());
    EXPECT_EQ(sesiones(1), 0);
    auto fila = consulta("SELECT * FROM seg_sesiones");
    EXPECT_EQ(fila.valor(0, "estado").entero(), 0);
    EXPECT_EQ(fila.valor(0, "hor_cierre").texto(), "17:05");
    // A second request after the session is closed writes nothing more.
    fijar_hora(17, 30);
    EXPECT_TRUE(programa_->apagado_del_sistema(false));
    EXPECT_EQ(consulta("SELECT hor_cierre FROM seg_sesiones").valor(0, 0).texto(), "17:05");
}

TEST_F(Arranque, CambioDeClaveObligatorioAntesDeLaSesion) {
    sql("UPDATE seg_usuarios SET cambia_clave = 1, mostrar_menu = 1");
    contestar_inicio();
    // Starts at -1 so that a password screen that never opened is not mistaken for one that found
    // 0 sessions.
    int sesiones_al_abrir = -1;
    pantallas_->responder("frm_cambia_clave_usuario", [&](ui::form_base& f) {
        // Read while the screen is open: the session row must not exist until the password has
        // been changed.
        sesiones_al_abrir = sesiones(1);
        EXPECT_TRUE(f.sin_cierre());
        f.findChild<QLineEdit*>("txtactual")->setText("Clave.2026");
        // The surrounding blanks are deliberate: it must match the repeated "Nueva.77", and the
        // stored hash is later compared with the trimmed text.
        f.findChild<QLineEdit*>("txtnueva")->setText(" Nueva.77 ");
        f.findChild<QLineEdit*>("txtrepite")->setText("Nueva.77");
        static_cast<frm_cambia_clave_usuario&>(f).actualizar();
    });
    ASSERT_TRUE(iniciar());
    EXPECT_EQ(sesiones_al_abrir, 0);
    EXPECT_EQ(sesiones(1), 1);
    EXPECT_EQ(msg().textos(),
              (QStringList{"El usuario que se ha logueado debe de cambiar su passwords, este es un proceso obligatorio",
                           "La Clave del Usuario se cambio satisfactoriamente"}));
    // Only the password columns changed: the staff link is still the stored one.
    auto u = consulta("SELECT * FROM seg_usuarios WHERE id_usuario = 'US001'");
    EXPECT_EQ(u.valor(0, "cambia_clave").entero(), 0);
    EXPECT_EQ(u.valor(0, "id_personal").texto(), "41234567");
    EXPECT_EQ(u.valor(0, "mostrar_menu").entero(), 1);
    EXPECT_EQ(seguridad::comparar_clave("Nueva.77", u.valor(0, "clave_usuario").texto()), seguridad::Comparacion::Igual);
    // The user already loaded in the context has to follow the change too, not just the row.
    EXPECT_EQ(zv::ctx().ouser->get("cambia_clave").entero(), 0);
    // mostrar_menu 1: the side menu and the bar beside it.
    EXPECT_NE(programa_->ventana()->menu_lateral(), nullptr);
    EXPECT_EQ(programa_->ventana()->barra()->x(), 350);
}

TEST_F(Arranque, TareasDelDiaEnSuOrdenYAvisos) {
    QStringList corridas;
    // Registered in the order tcambio, alquiler, interes but expected as alquiler, interes,
    // tcambio: the order constant decides, not the registration.
    zv::inicio::registrar_tarea(zv::inicio::orden_tcambio, "act_tcambio", [&] { corridas << "tcambio"; });
    zv::inicio::registrar_tarea(zv::inicio::orden_recibos_alquiler, "alquiler", [&] {
        corridas << "alquiler";
        throw std::runtime_error("falla");  // the next job still runs
    });
    zv::inicio::registrar_tarea(zv::inicio::orden_carga_interes, "interes", [&] { corridas << "interes"; });
    zv::inicio::registrar_caja_sin_cerrar_anterior([](const QString&) { return true; });
    sql("UPDATE prg_parametros SET valor_parametro = '1' WHERE id_parametro = 'FAC18'");
    contestar_inicio();
    ASSERT_TRUE(iniciar());
    EXPECT_EQ(corridas, (QStringList{"alquiler", "interes", "tcambio"}));
    ASSERT_EQ(msg().cajas().size(), 2u);
    EXPECT_EQ(msg().cajas()[0].texto,
              "Existe una caja aperturada que no se ha cerrado a tiempo, procese la información");
    EXPECT_EQ(msg().cajas()[1].titulo, "Atención");
    EXPECT_EQ(msg().cajas()[1].icono, zv::Icono::Informacion);
}

TEST_F(Arranque, OfertaDeAsistencia) {
    // Here the user does have a staff record, so the flag brings the offer; in the test of the
    // user without staff the same flag brings none. Declining it does not stop the start.
    sql("UPDATE gen_personal SET regasistencia = 1");
    contestar_inicio();
    msg().responder(zv::Respuesta::No);
    ASSERT_TRUE(iniciar());
    EXPECT_EQ(msg().textos(), QStringList{"Aun no has marcado hora de ingreso, ¿deseas registrarla en este momento?"});
    EXPECT_EQ(msg().cajas()[0].titulo, "Registro de Asistencia");
}

}  // namespace
}  // namespace app::prueba
