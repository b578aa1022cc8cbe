// zentavo-desarrollo: the developer start, never run by the users' program.
//   zentavo-desarrollo [--carpeta <folder>] [--pantalla <frm_x>] [--indices] [--test-sll]
//                      [--herramienta correccion_consumos|correccion_costo_servicios|tcambio2024|test_api]
//                      [--efactura probar_certificado|ver_certif|validar_factcont]
// Prepares the process objects (connection "PRODUCCION", parameters, user US001) without login,
// menu or session record; then opens a screen by name, lists the indexes, probes a file or runs
// one of the maintenance tools or an e-invoicing check (which no menu reaches).
#include <QApplication>
#include <QMainWindow>
#include <QTextStream>

#include "accounting/tcambio.h"
#include "desarrollo_util.h"
#include "einvoice/dalu.h"
#include "metering/herramientas.h"
#include "programa.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"

// Installs one shared context, then tests the command-line options in a fixed order in which the
// first match does its work and returns: --test-sll, --indices, --efactura, --herramienta, and
// last the main window with its optional screen. Options that come later in that order are
// ignored, wherever they stand on the command line. Only the window and correccion_consumos enter
// the event loop; the other branches return their exit code directly.
int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    auto contexto = std::make_shared<zv::Contexto>();
    contexto->mensajes = std::make_shared<ui::MensajesQt>();
    contexto->avisos = std::make_shared<ui::AvisosQt>();
    const QStringList args = aplicacion.arguments();
    // Takes whatever argument follows the option, even another option: "--efactura --pantalla"
    // gives "--pantalla". An absent option, or one that ends the line, gives an empty string,
    // which the callers treat as not given.
    auto valor = [&](const char* opcion) {
        const int i = args.indexOf(QString::fromLatin1(opcion));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const QString carpeta = valor("--carpeta");
    contexto->carpeta_programa = carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : carpeta;
    zv::instalar_contexto(contexto);
    app::registrar_todo();

    // Tested before setdesarrollo, so it runs even where that preparation would fail.
    if (args.contains(QStringLiteral("--test-sll"))) {
        app::test_sll();
        return 0;
    }
    // Everything below relies on this having succeeded; the window title, for one, dereferences
    // the context's connection.
    if (!app::setdesarrollo()) return 1;
    if (args.contains(QStringLiteral("--indices"))) {
        QTextStream salida(stdout);
        if (auto r = app::prg_indices_bdatos())
            for (int i = 0; i < r->num_filas(); ++i)
                salida << r->valor(i, 0).texto() << '\t' << r->valor(i, 1).texto() << '\t' << r->valor(i, 2).texto() << '\n';
        return 0;
    }
    const QString efactura = valor("--efactura");
    if (!efactura.isEmpty()) {
        const datos::Dalu dalu;
        if (efactura == QLatin1String("probar_certificado")) dalu.probar_certificado();
        else if (efactura == QLatin1String("ver_certif")) dalu.ver_certif();
        else if (efactura == QLatin1String("validar_factcont")) dalu.validar_factcont();
        else return 1;
        return 0;
    }
    // Unlike an unknown --efactura name, which exits with 1, a name that matches none of the four
    // tools falls through to the main window.
    const QString herramienta = valor("--herramienta");
    if (herramienta == QLatin1String("tcambio2024")) {
        accounting::tcambio2024();
        return 0;
    }
    if (herramienta == QLatin1String("test_api")) {
        const auto respuesta = app::test_api();
        if (respuesta) QTextStream(stdout) << *respuesta << '\n';
        return respuesta ? 0 : 1;
    }
    if (herramienta == QLatin1String("correccion_costo_servicios")) return metering::correccion_costo_servicios() ? 0 : 1;
    if (herramienta == QLatin1String("correccion_consumos")) {
        // Must be on the heap, because WA_DeleteOnClose makes the form delete itself when closed.
        auto* correccion = new metering::frm_correccion_consumos;
        correccion->setAttribute(Qt::WA_DeleteOnClose);
        correccion->show();
        return aplicacion.exec();
    }
    // On the stack, declared after the application object: it lives until exec returns and is
    // destroyed before the application.
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Zentavo 13.00 - Sistema de Control Interno para Cooperativa de Servicios "
                                          "Especiales - ") +
                           QLatin1Char(' ') + zv::ctx().oconexion->base_datos().trimmed());
    ventana.setWindowIcon(QIcon(zv::ruta_programa(QStringLiteral("Graficos/Iconos/SistIcono.ico"))));
    ventana.show();
    zv::mensajes().aviso(QStringLiteral("Ya puedes comenzar a programar"));
    const QString pantalla = valor("--pantalla");
    if (!pantalla.isEmpty()) ui::abrir_pantalla(pantalla, {}, &ventana);
    return aplicacion.exec();
}
