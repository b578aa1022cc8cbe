// Opens one statement screen against a database of the private server (the demonstration one by
// default), for a look under Xvfb, with a year or period chosen as a user would.
//   zentavo_books_ejemplo [--bd <base>] [--pantalla <nombre>] [--elegir <valor>] [--captura <file.png>]
// The server's address and credentials come from the environment (ZENTAVO_DB_HOST, _PORT,
// _USER, _PASSWORD), as db/servidor writes them in .var/mariadb/conexion.env.
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "books/pantallas.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/registro.h"

namespace {

QWidget* pantalla_activa() {
    if (auto* m = QApplication::activeModalWidget()) return m;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<ui::form_base*>(w)) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::ctx().mensajes = std::make_shared<ui::MensajesQt>();
    zv::ctx().avisos = std::make_shared<ui::AvisosQt>();
    ui::registrar_pantallas();
    books::registrar_pantallas();

    const QStringList args = app.arguments();
    auto opcion = [&args](const char* nombre, const QString& omision) {
        const int i = static_cast<int>(args.indexOf(QString::fromLatin1(nombre)));
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : omision;
    };
    zv::ctx().oconexion = conexion::MySql::desde_valores(
        QStringLiteral("EJEMPLO"), QStringLiteral("MariaDB Unicode"), qEnvironmentVariable("ZENTAVO_DB_HOST"),
        opcion("--bd", QStringLiteral("zentavo_demo")), qEnvironmentVariable("ZENTAVO_DB_USER"),
        qEnvironmentVariable("ZENTAVO_DB_PASSWORD"),
        QStringLiteral("Port=") + qEnvironmentVariable("ZENTAVO_DB_PORT"));
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    auto usuario = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
    usuario->set(QStringLiteral("id_usuario"), QStringLiteral("US001"));
    zv::ctx().ouser = usuario;

    // --elegir <valor>: the year or period chosen in the screen's first list, and its click.
    const QString elegir = opcion("--elegir", QString());
    if (!elegir.isEmpty()) {
        QTimer::singleShot(600, [elegir] {
            if (auto* p = pantalla_activa())
                if (auto* c = p->findChild<ui::cmb*>()) {
                    c->set_value(elegir);
                    emit c->click();
                }
        });
    }
    const QString captura = opcion("--captura", QString());
    bool capturada = false;
    if (!captura.isEmpty()) {
        QTimer::singleShot(1800, [captura, &capturada] {
            capturada = true;
            QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
            if (auto* p = qobject_cast<ui::form_base*>(pantalla_activa())) p->cerrar();
            QCoreApplication::exit(0);
        });
    }
    const QString pantalla = opcion("--pantalla", QStringLiteral("frm_ctb_estado_per_gan"));
    if (!ui::ejecutar_comando(QStringLiteral("DO FORM ") + pantalla)) return 1;
    return capturada ? 0 : app.exec();
}
