/*
 * Binds names to screen classes and to the program salir, so that callers open them by text;
 * registrar_todo adds these after the ui registrations and those of the subsystems.
 */
#include <QApplication>
#include <QWidget>

#include "frm_cambia_clave_usuario.h"
#include "frm_conexiones.h"
#include "frm_inicio.h"
#include "frmacceso.h"
#include "programa.h"
#include "ui/pantallas.h"

namespace app {

void registrar_pantallas() {
    ui::registrar_pantalla<frmacceso>(QStringLiteral("frmacceso"));
    ui::registrar_pantalla<frm_cambia_clave_usuario>(QStringLiteral("frm_cambia_clave_usuario"));
    ui::registrar_pantalla<frm_conexiones_lista>(QStringLiteral("frm_conexiones_lista"));
    ui::registrar_pantalla<frm_conexiones_datos>(QStringLiteral("frm_conexiones_datos"));
    ui::registrar_pantalla<frm_brevant>(QStringLiteral("frm_brevant"));
    ui::registrar_pantalla<frm_acerca>(QStringLiteral("frm_acerca"));
    ui::registrar_pantalla<frm_iniciar>(QStringLiteral("frm_iniciar"));
    ui::registrar_pantalla<frm_principal>(QStringLiteral("frm_principal"));
    // "DO salir": closes the main window, which asks through the close handler.
    ui::registrar_programa(QStringLiteral("salir"), [](const ui::Argumentos&) {
        // The window is found by the object name that the VentanaPrincipal constructor sets; if
        // that name changed, salir would match no window and do nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("zentavo")) w->close();
    });
}

void registrar_todo() {
    ui::registrar_pantallas();
    registrar_subsistemas();
    registrar_pantallas();
}

}  // namespace app
