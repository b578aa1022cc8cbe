// Opens the issued-versus-owed grid (or with --control the payment control) with a person loaded
// against a database of the private server (the demonstration one by default), for a look under Xvfb.
//   zentavo_historial_ejemplo [--bd <base>] [--id <id persona>] [--control] [--captura <file.png>]
// The server's address and credentials come from the environment (ZENTAVO_DB_HOST, _PORT,
// _USER, _PASSWORD), as db/servidor writes them in .var/mariadb/conexion.env.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "members/pantallas.h"
#include "reports/frm_resumenpersona.h"
#include "reports/frm_resumenpersona2.h"
#include "reports/pantallas.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::ctx().mensajes = std::make_shared<ui::MensajesQt>();
    zv::ctx().avisos = std::make_shared<ui::AvisosQt>();
    ui::registrar_pantallas();
    members::registrar_pantallas();
    reports::registrar_pantallas();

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
    const QString id = opcion("--id", QStringLiteral("S0000001"));

    const bool control = args.contains(QStringLiteral("--control"));
    const auto a = ui::abrir(control ? QStringLiteral("frm_resumenpersona2") : QStringLiteral("frm_resumenpersona"));
    if (!a.abierta || !a.pantalla) return 1;
    if (auto* s = qobject_cast<reports::frm_resumenpersona*>(a.pantalla)) {
        s->txtid_persona->setText(id);
        s->cargar_datos_persona();
        if (s->cmbanio->count() > 0) s->cmbanio->setCurrentIndex(s->cmbanio->count() - 1);
        s->cmbmostrar->set_value(QStringLiteral("E"));
        emit s->cmbmostrar->click();
    } else if (auto* c = qobject_cast<reports::frm_resumenpersona2*>(a.pantalla)) {
        c->txtid_persona->setText(id);
        c->salir_id_persona();
    }
    const QString captura = opcion("--captura", QString());
    if (!captura.isEmpty())
        QTimer::singleShot(1200, [captura, p = a.pantalla] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
            p->cerrar();
            QCoreApplication::quit();
        });
    return app.exec();
}
