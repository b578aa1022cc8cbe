// Opens a billing screen by its menu command against a database of the private server (the
// demonstration one by default) and saves a picture of the display, for a look under Xvfb.
//   zentavo_billing_ejemplo [--bd <base>] [--comando <menu command>] [--texto <control>=<text>]
//                           [--clic <button>] --captura <file.png>
// --texto and --clic work the opened screen's controls (by object name) before the picture, so
// that a screen shows a loaded record.
// The server's address and credentials come from the environment, as db/servidor writes them.
// Built with ZV_EJEMPLO_INFORMES (zentavo_reports_ejemplo) it also opens the report screens, with
// ZV_EJEMPLO_COCHERA (zentavo_parking_ejemplo) the parking screens too.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "billing/pantallas.h"
#ifdef ZV_EJEMPLO_INFORMES
#include "members/pantallas.h"
#include "reports/pantallas.h"
#endif
#ifdef ZV_EJEMPLO_COCHERA
#include "parking/pantallas.h"
#endif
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
    billing::registrar_pantallas();
#ifdef ZV_EJEMPLO_INFORMES
    members::registrar_pantallas();
    reports::registrar_pantallas();
#endif
#ifdef ZV_EJEMPLO_COCHERA
    parking::registrar_pantallas();
#endif
    const QStringList args = app.arguments();
    auto opcion = [&args](const char* nombre, const QString& omision) {
        const int i = static_cast<int>(args.indexOf(QString::fromLatin1(nombre)));
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : omision;
    };
    zv::ctx().oconexion = conexion::MySql::desde_valores(
        QStringLiteral("EJEMPLO"), QStringLiteral("MariaDB Unicode"), qEnvironmentVariable("ZENTAVO_DB_HOST"),
        opcion("--bd", QStringLiteral("zentavo_demo")), qEnvironmentVariable("ZENTAVO_DB_USER"),
        qEnvironmentVariable("ZENTAVO_DB_PASSWORD"), QStringLiteral("Port=") + qEnvironmentVariable("ZENTAVO_DB_PORT"));
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    zv::ctx().carpeta_programa = QStringLiteral(ZENTAVO_RAIZ);  // Graficos/ of the repository

    const QString captura = opcion("--captura", QStringLiteral("/tmp/billing.png"));
    QTimer::singleShot(1500, [captura] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
        if (auto* p = qobject_cast<ui::form_base*>(QApplication::activeModalWidget())) p->cerrar();
        QApplication::quit();
    });
    QTimer::singleShot(0, [&] { ui::ejecutar_comando(opcion("--comando", QStringLiteral("DO FORM frm_conceptos_listado"))); });
    QTimer::singleShot(500, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!qobject_cast<ui::form_base*>(w) || !w->isVisible()) continue;
            const QString texto = opcion("--texto", QString());
            if (auto* t = w->findChild<QLineEdit*>(texto.section(u'=', 0, 0)); t && texto.contains(u'='))
            {
                t->setText(texto.section(u'=', 1));
                emit t->textEdited(t->text());  // as if typed: screens that load on typing do
                if (args.contains(QStringLiteral("--enter"))) emit t->returnPressed();
            }
            // An empty name would match any button.
            const QString boton = opcion("--clic", QString());
            if (auto* b = boton.isEmpty() ? nullptr : w->findChild<QAbstractButton*>(boton); b) b->click();
        }
    });
    return app.exec();
}
