#include "programa.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>
#include <QSessionManager>

#include "men_sistema.h"
#include "mobiliario.h"
#include "ui/pantallas.h"
#include "ventana_principal.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"
#include "zentavo/tareas_inicio.h"

namespace app {

namespace {
const QString kCR = QStringLiteral("\r");

QString hora_corta(const QDateTime& t) { return t.time().toString(QStringLiteral("HH:mm")); }

QString id_usuario_actual() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get("id_usuario").texto().trimmed() : QString();
}
}  // namespace

QString conexion_predeterminada(const zv::Cursor& lista) {
    const int i = lista.localizar([](const zv::Cursor& c, int f) {
        return c.valor(f, "predeterminado").numero().a_entero() == 1;
    });
    return i < 0 ? QString() : lista.valor(i, "nomconexion").texto().trimmed();
}

bool version_vigente(const QString& prg01) { return prg01.trimmed().startsWith(version_programa); }

QString mensaje_actualizacion(const QString& prg01, const QString& prg06, const QString& prg07) {
    return QStringLiteral("Versión de estación no vigente,cerrar el sistema y ejecutar Relvix 2.0 para actualziar a al "
                          "version:") +
           prg01.trimmed() + kCR + kCR + kCR + QStringLiteral("o comunicarse con Soporte de Brevant Soluciones: ") + kCR +
           QStringLiteral("Correo: ") + prg06.trimmed() + kCR + QStringLiteral("Celular: ") + prg07.trimmed() + kCR +
           QStringLiteral("Horario de Atención: Lun a Vie 09:00 - 17:00");
}

Programa::Programa(Opciones opciones) : opciones_(std::move(opciones)) {}

Programa::~Programa() {
    // The menu object goes with the window; screens must no longer ask for a rebuild.
    zv::ctx().reconstruir_menu = nullptr;
    zv::inicio::registrar_ventana(nullptr, nullptr);
}

bool Programa::leer_mensajes_sistema(zv::Cursor& mensajes) {
    conexion::Ambito a;
    if (!a) {
        zv::mensajes().aviso(QStringLiteral("No se logro la conexion con el servidor de Base de Datos"));
        return false;
    }
    // A failed read stops the start like a failed connection (the gateway has said why).
    auto c = datos::Seguridad().mensajes_sistema_activos();
    if (!c) return false;
    mensajes = *c;
    return true;
}

void construir_usuario(const QString& id_usuario) {
    auto& c = zv::ctx();
    datos::Seguridad seguridad;
    auto usuario = seguridad.registro_a_objeto(QStringLiteral("seg_usuarios"), id_usuario);
    c.ouser = std::make_shared<zv::Registro>(usuario ? *usuario : zv::Registro(QStringLiteral("seg_usuarios")));

    const QString id_personal = c.ouser->get("id_personal").texto().trimmed();
    std::optional<zv::Registro> personal;
    // A user without a link carries "XXXXXXXX" or nothing: no staff row to ask for.
    if (!id_personal.isEmpty() && id_personal != QLatin1String("XXXXXXXX"))
        personal = seguridad.registro_a_objeto(QStringLiteral("gen_personal"), id_personal);
    if (!personal || !personal->valido()) {
        zv::Registro p(QStringLiteral("gen_personal"));
        p.set(QStringLiteral("Valido"), QStringLiteral("N"));
        p.set(QStringLiteral("nombres"), QStringLiteral("SIN NOMBRE REGISTRADO"));
        p.set(QStringLiteral("apepat"), QString());
        p.set(QStringLiteral("apemat"), QString());
        p.set(QStringLiteral("regasistencia"), 0);
        c.opersonal = std::make_shared<zv::Registro>(p);
        c.ouser->set(QStringLiteral("id_personal"), QStringLiteral("XXX"));
        zv::Registro cargo(QStringLiteral("gen_cargos"));
        cargo.set(QStringLiteral("Valido"), QStringLiteral("N"));
        c.ocargo = std::make_shared<zv::Registro>(cargo);
    } else {
        c.opersonal = std::make_shared<zv::Registro>(*personal);
        const QString id_cargo = personal->get("id_cargo").texto().trimmed();
        std::optional<zv::Registro> cargo;
        if (!id_cargo.isEmpty()) cargo = seguridad.registro_a_objeto(QStringLiteral("gen_cargos"), id_cargo);
        c.ocargo = std::make_shared<zv::Registro>(cargo ? *cargo : zv::Registro(QStringLiteral("gen_cargos")));
        if (!cargo) c.ocargo->set(QStringLiteral("Valido"), QStringLiteral("N"));
    }
    if (!c.ocargo->valido()) c.ocargo->set(QStringLiteral("descripcion"), QStringLiteral("SIN CARGO REGISTRADO"));
}

void Programa::escribir_sesion() {
    auto& c = zv::ctx();
    const QDateTime ahora = zv::ahora_estacion();
    zv::Registro sesion = entidades::crear(QStringLiteral("seg_sesiones"));
    sesion.set(QStringLiteral("id_sesion"), procedimientos::sistema().generar_indice(QStringLiteral("SEG02")));
    sesion.set(QStringLiteral("id_user"), id_usuario_actual());
    sesion.set(QStringLiteral("fec_inicio"), ahora.date());
    sesion.set(QStringLiteral("hor_inicio"), hora_corta(ahora));
    sesion.set(QStringLiteral("fec_cierre"), zv::fecha_vacia());
    sesion.set(QStringLiteral("hor_cierre"), QString());
    sesion.set(QStringLiteral("id_equipo"), procedimientos::sistema().obtener_nombre_maquina());
    sesion.set(QStringLiteral("estado"), 1);
    c.osesion = std::make_shared<zv::Registro>(sesion);
    datos::Seguridad().sesion_insertar(*c.osesion);
}

void Programa::ofrecer_asistencia() {
    auto& c = zv::ctx();
    if (!c.opersonal || c.opersonal->get("regasistencia").numero().a_entero() != 1) return;
    const QString clave = c.ouser->get("id_personal").texto().trimmed() +
                          zv::ahora_estacion().date().toString(QStringLiteral("yyyyMMdd"));
    auto marca = datos::aaaDatosaaa().registro_a_objeto(QStringLiteral("gen_regasistencia"), clave);
    if (!marca || marca->valido()) return;
    if (zv::mensajes().preguntar(
            QStringLiteral("Aun no has marcado hora de ingreso, ¿deseas registrarla en este momento?"),
            QStringLiteral("Registro de Asistencia")))
        ui::abrir_pantalla(QStringLiteral("frm_regasistper"), {id_usuario_actual()}, ventana_.get());
}

bool Programa::iniciar() {
    auto& c = zv::ctx();
    // 1. The main window, hidden until the list is read.
    ventana_ = std::make_unique<VentanaPrincipal>();
    ventana_->hide();
    ventana_->setWindowTitle(titulo_programa);
    ventana_->setWindowIcon(QIcon(zv::ruta_programa(QStringLiteral("Graficos/Iconos/SISTICONO.ICO"))));
    ventana_->setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                             Qt::WindowCloseButtonHint);

    // 2. Conventions (dates dd/mm/yyyy, "." for decimals, 24-hour clock) and the process objects.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Peru));
    c.lproduccion = true;
    if (!c.osistema) c.osistema = std::make_shared<procedimientos::Sistema>();

    // 3. The connection list.
    const conexion::FileConexion archivo(opciones_.lista_conexiones);
    zv::Cursor lista = archivo.obtener_cursor_conexiones();

    // 4. The window and the clock.
    ventana_->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Without a window manager (a bare X server) maximising does nothing: take the screen's size.
    if (auto* pantalla = ventana_->screen()) ventana_->setGeometry(pantalla->availableGeometry());
    ventana_->showMaximized();
    ventana_->agregar_reloj();

    // 5. The default connection.
    if (!opciones_.conexion_del_contexto || !c.oconexion) {
        auto cn = conexion::MySql::crear(conexion_predeterminada(lista), archivo);
        if (!cn) return false;
        c.oconexion = cn;
    }

    // 6. The active system messages.
    zv::Cursor mensajes;
    if (!leer_mensajes_sistema(mensajes)) return false;

    // 7. Splash.
    if (ui::es_x(ui::abrir_pantalla(QStringLiteral("frm_brevant"), {}, ventana_.get()))) return false;

    // 8. The centre picture.
    ventana_->agregar_centro();

    // 9. System messages; one marked as blocking ends the program.
    for (int i = 0; i < mensajes.num_filas(); ++i) {
        zv::mensajes().aviso(mensajes.valor(i, "mensaje").texto().trimmed(),
                             QStringLiteral("Mensaje de Sistema: ") + mensajes.valor(i, "id_mensaje").texto().trimmed());
        if (mensajes.valor(i, "salir_sistema").numero().a_entero() == 1) return false;
    }

    // 10, 11. Parameters and the version check.
    c.oparametros = std::make_shared<procedimientos::Parametros>();
    // Read through the context each time: the object is replaced after the login.
    auto par = [] () -> procedimientos::Parametros& { return procedimientos::parametros(); };
    if (!version_vigente(par().texto(QStringLiteral("prg01")))) {
        zv::mensajes().aviso(mensaje_actualizacion(par().texto(QStringLiteral("prg01")),
                                                   par().texto(QStringLiteral("prg06")),
                                                   par().texto(QStringLiteral("prg07"))),
                             QStringLiteral("Actualización del Sistema Requerida"));
        return false;
    }

    // 12. Login.
    const zv::Valor acceso = ui::abrir_pantalla(QStringLiteral("frmacceso"), {}, ventana_.get());
    if (!acceso.es_texto() || ui::es_x(acceso) || acceso.texto().trimmed().isEmpty()) return false;
    const QString id_usuario = acceso.texto().trimmed();

    // 13. Parameters again, from the connection the login left in place.
    c.oparametros = std::make_shared<procedimientos::Parametros>();

    // 14. The user object with staff record and post.
    construir_usuario(id_usuario);

    // 15. The menu.
    menu_ = std::make_unique<MenSistema>(ventana_.get());
    menu_->crear_cursor_menu();
    menu_->construir_menu();
    c.reconstruir_menu = [m = menu_.get()] { m->construir_menu(); };

    // 16. Attributes.
    datos::Seguridad seguridad;
    seguridad.actualizar_registro_atributos_en_usuarios();
    seguridad.cargar_atributos_usuario(*c.ouser);

    // 17. Forced password change: start-up waits until it has been made.
    if (c.ouser->get("cambia_clave").numero().a_entero() == 1) {
        zv::mensajes().aviso(QStringLiteral(
            "El usuario que se ha logueado debe de cambiar su passwords, este es un proceso obligatorio"));
        while (c.ouser->get("cambia_clave").numero().a_entero() == 1) {
            const auto a = ui::abrir_modal(QStringLiteral("frm_cambia_clave_usuario"), {1}, ventana_.get());
            if (!a.abierta) return false;
        }
    }

    // 18, 19. Session record and the clock's session lines.
    escribir_sesion();
    ventana_->reloj()->cargar_datos();

    // 20. Toolbar and side menu.
    const bool lateral = c.ouser->get("mostrar_menu").numero().a_entero() == 1;
    ventana_->agregar_barra(lateral ? 350 : 0);
    if (lateral) ventana_->agregar_menu_lateral();

    // 21. Caption with the user.
    ventana_->setWindowTitle(ventana_->windowTitle() + QString(60, QLatin1Char(' ')) + QStringLiteral("[USUARIO: ") +
                             c.ouser->get("nombre_usuario").texto().trimmed() + QStringLiteral("]"));

    // 22. A cash session of an earlier day still open.
    if (zv::inicio::caja_sin_cerrar_anterior(id_usuario))
        zv::mensajes().aviso(
            QStringLiteral("Existe una caja aperturada que no se ha cerrado a tiempo, procese la información"));

    // 23. E-invoicing in use but not yet approved.
    if (par().numero(QStringLiteral("fac18")) == zv::Decimal(1) && par().numero(QStringLiteral("fac17")) == zv::Decimal(0))
        zv::mensajes().aviso(QStringLiteral("La implementación de facturación electrónica ha sido efectuada, se requiere el "
                                            "proceso de hologación con la sunat") +
                                 kCR +
                                 QStringLiteral("El area de Contabilidad deberá hacer la coordinación para la genaración "
                                                "del usuario SOL para este proceso"),
                             QStringLiteral("Atención"), zv::Icono::Informacion);

    // 24. The start-of-day jobs, in their order.
    zv::inicio::ejecutar_tareas();

    // 25. Caption with the database.
    ventana_->setWindowTitle(ventana_->windowTitle() + QString(5, QLatin1Char(' ')) + QStringLiteral("[BASE ACTUAL: ") +
                             c.oconexion->base_datos().trimmed().toUpper() + QStringLiteral("]"));

    // 26. Attendance offer.
    ofrecer_asistencia();

    // What later subsystems ask of the window: the unread-message line, a new quick-access bar.
    zv::inicio::registrar_ventana(
        [v = ventana_.get()] {
            if (zv::ctx().lproduccion && v->reloj()) v->reloj()->mensajes_sin_eer();
        },
        [v = ventana_.get(), lateral] {
            if (zv::ctx().lproduccion) v->agregar_barra(lateral ? 350 : 0);
        });

    // 27. The close handler, for the window's close and for the system's shutdown request.
    ventana_->set_manejador_cierre([this] { return cerrar(); });
#if QT_CONFIG(sessionmanager)
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, ventana_.get(), [this](QSessionManager& sm) {
        if (!ventana_ || !zv::ctx().osesion) return;
        const bool interaccion = sm.allowsInteraction();
        if (!apagado_del_sistema(interaccion) && interaccion) sm.cancel();
        if (interaccion) sm.release();
    });
#endif
    return true;
}

bool Programa::cerrar() {
    const QDateTime ahora = zv::ahora_estacion();
    if (ahora.time().hour() >= 16 && zv::inicio::caja_abierta_actual(id_usuario_actual()))
        zv::mensajes().aviso(QStringLiteral("No olvides cerrar tu caja"));
    if (!zv::mensajes().preguntar(QStringLiteral("¿Seguro de cerrar el Zentavo 12.04?"), QStringLiteral("Confime Cerrar")))
        return false;
    cerrar_sesion();
    // exit, not quit: quit asks every window to close first, and an open screen without a close
    // box (the parameter editor, the About box) refuses, which would keep the program running.
    QCoreApplication::exit(0);
    return true;
}

void Programa::cerrar_sesion() {
    auto& c = zv::ctx();
    // Once only: a shutdown request may follow the close handler or come after another.
    if (c.osesion && c.osesion->get("estado").numero().a_entero() == 1) {
        const QDateTime ahora = zv::ahora_estacion();
        c.osesion->set(QStringLiteral("fec_cierre"), ahora.date());
        c.osesion->set(QStringLiteral("hor_cierre"), hora_corta(ahora));
        c.osesion->set(QStringLiteral("estado"), 0);
        datos::Seguridad().sesion_modificar(*c.osesion);
    }
    if (ventana_) ventana_->set_manejador_cierre(nullptr);
    c.reconstruir_menu = nullptr;
}

bool Programa::apagado_del_sistema(bool interaccion) {
    if (interaccion) return cerrar();
    cerrar_sesion();
    QCoreApplication::exit(0);
    return true;
}

}  // namespace app
