// Shows one of the report screens by its menu command, with its date boxes filled, against a
// database of the private server, and saves a picture of the screen: a look under Xvfb.
//   zentavo_reports_rango_ejemplo --bd <base> --comando 'DO FORM frm_repasistencia' [--desde dd/mm/yyyy]
//                           [--hasta dd/mm/yyyy] --captura <file.png>
// The server's address and credentials come from the environment, as db/servidor writes them.
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "reports/pantallas.h"
#include "ui/cntfecha.h"
#include "ui/form_base.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/raiz.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::ctx().mensajes = std::make_shared<ui::MensajesQt>();
    zv::ctx().avisos = std::make_shared<ui::AvisosQt>();
    ui::registrar_pantallas();
    reports::registrar_pantallas();
    const QStringList args = app.arguments();
    const auto opcion = [&args](const char* nombre) {
        const int i = static_cast<int>(args.indexOf(QString::fromLatin1(nombre)));
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
    };
    zv::ctx().oconexion = conexion::MySql::desde_valores(
        QStringLiteral("EJEMPLO"), QStringLiteral("MariaDB Unicode"), qEnvironmentVariable("ZENTAVO_DB_HOST"),
        opcion("--bd"), qEnvironmentVariable("ZENTAVO_DB_USER"), qEnvironmentVariable("ZENTAVO_DB_PASSWORD"),
        QStringLiteral("Port=") + qEnvironmentVariable("ZENTAVO_DB_PORT"));
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    zv::ctx().carpeta_programa = QStringLiteral(ZENTAVO_RAIZ);

    QTimer::singleShot(0, [&] { ui::ejecutar_comando(opcion("--comando")); });
    QTimer::singleShot(800, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<ui::form_base*>(w);
            if (!f || !f->isVisible()) continue;
            for (const char* caja : {"txtdesde", "txthasta"}) {
                const QDate d = QDate::fromString(opcion(caja[3] == 'd' ? "--desde" : "--hasta"), QStringLiteral("dd/MM/yyyy"));
                if (auto* c = f->findChild<ui::cntfecha*>(QString::fromLatin1(caja)); c && d.isValid()) c->mostrar_fecha(d);
            }
        }
    });
    QTimer::singleShot(1500, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<ui::form_base*>(w);
            if (!f || !f->isVisible()) continue;
            // The frame as the window manager draws it, title included.
            const QRect r = f->frameGeometry();
            QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(opcion("--captura"));
            f->cerrar();
        }
        QApplication::quit();
    });
    return app.exec();
}
