// zentavo: the desktop program.
//   zentavo [--carpeta <program folder>]
// The program's folder (Graficos/, Reportes/, Plantillas/, Soporte/) is the executable's folder
// unless --carpeta or ZENTAVO_CARPETA names another.
#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <memory>

#include "plataforma/reportes.h"
#include "programa.h"
#include "ui/impresoras.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("zentavo"));
    // The close handler decides when the program ends, not the last closed window.
    aplicacion.setQuitOnLastWindowClosed(false);

    auto contexto = std::make_shared<zv::Contexto>();
    contexto->mensajes = std::make_shared<ui::MensajesQt>();
    contexto->avisos = std::make_shared<ui::AvisosQt>();
    QString carpeta = qEnvironmentVariable("ZENTAVO_CARPETA");
    const QStringList args = aplicacion.arguments();
    const int i = args.indexOf(QStringLiteral("--carpeta"));
    if (i >= 0 && i + 1 < args.size()) carpeta = args[i + 1];
    contexto->carpeta_programa = carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : carpeta;
    zv::instalar_contexto(contexto);
    // Every window, message boxes included, carries the program's icon.
    aplicacion.setWindowIcon(QIcon(zv::ruta_programa(QStringLiteral("Graficos/Iconos/SISTICONO.ICO"))));
    // The print dialog and the report engine share one current printer.
    reportes::enlazar_impresora_actual(ui::impresora_actual, ui::set_impresora_actual);

    app::registrar_todo();

    app::Programa programa;
    if (!programa.iniciar()) return 0;
    return aplicacion.exec();
}
