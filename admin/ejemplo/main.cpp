// Opens a administration screen by its menu command against a database of the private server (the
// demonstration one by default) and saves a picture of the display, for a look under Xvfb.
//   zentavo_admin_ejemplo [--bd <base>] [--comando <menu command>] [--elegir <value>] [--pagina <n>]
//                         --captura <file.png>
// --pagina shows that page of the screen's page frame.
// The server's address and credentials come from the environment, as db/servidor writes them.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "admin/pantallas.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/raiz.h"
#include "zentavo/registro.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::ctx().mensajes = std::make_shared<ui::MensajesQt>();
    zv::ctx().avisos = std::make_shared<ui::AvisosQt>();
    ui::registrar_pantallas();
    admin::registrar_pantallas();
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
    // The demonstration's super user, as after its login.
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), zv::Valor(QStringLiteral("US001")));
    u->set(QStringLiteral("nombre_usuario"), zv::Valor(QStringLiteral("ADMIN")));
    u->set(QStringLiteral("super_usuario"), zv::Valor(1));
    zv::ctx().ouser = u;
    auto p = std::make_shared<zv::Registro>();
    p->set(QStringLiteral("nombres"), zv::Valor(QStringLiteral("ROSA MARIA")));
    p->set(QStringLiteral("apepat"), zv::Valor(QStringLiteral("RAMOS")));
    p->set(QStringLiteral("apemat"), zv::Valor(QStringLiteral("TICONA")));
    zv::ctx().opersonal = p;

    const QString captura = opcion("--captura", QStringLiteral("/tmp/admin.png"));
    QTimer::singleShot(1500, [captura] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
        if (auto* p = qobject_cast<ui::form_base*>(QApplication::activeModalWidget())) p->cerrar();
        // exit, not quit: quit asks every window to close, and a screen without a close box refuses.
        QCoreApplication::exit(0);
    });
    // --elegir <valor>: after the screen opens, that entry of its first list is chosen, as a click would.
    const QString elegir = opcion("--elegir", QString());
    if (!elegir.isEmpty()) {
        QTimer::singleShot(600, [elegir] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* l = w->isVisible() ? w->findChild<ui::lst*>() : nullptr;
                if (!l) continue;
                l->set_value(elegir);
                emit l->click();
                break;
            }
        });
    }
    QTimer::singleShot(0, [&] { ui::ejecutar_comando(opcion("--comando", QStringLiteral("DO FORM frm_set_paramtros"))); });
    const int pagina = opcion("--pagina", QStringLiteral("0")).toInt();
    QTimer::singleShot(700, [pagina] {
        if (pagina < 1) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (auto* t = w->findChild<QTabWidget*>()) t->setCurrentIndex(pagina - 1);
        }
    });
    return app.exec();
}
