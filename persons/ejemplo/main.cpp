// Opens the person status screen with a person loaded (or the history screen with --historico)
// against a database of the private server (the demonstration one by default), for a look under Xvfb.
//   zentavo_persons_ejemplo [--bd <base>] [--id <id persona>] [--historico] [--captura <file.png>]
// The server's address and credentials come from the environment (ZENTAVO_DB_HOST, _PORT,
// _USER, _PASSWORD), as db/servidor writes them in .var/mariadb/conexion.env.
#include <QApplication>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "persons/frm_hist_persona.h"
#include "persons/pantallas.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::ctx().mensajes = std::make_shared<ui::MensajesQt>();
    zv::ctx().avisos = std::make_shared<ui::AvisosQt>();
    ui::registrar_pantallas();
    persons::registrar_pantallas();

    const QStringList args = app.arguments();
    auto opcion = [&args](const char* nombre, const QString& omision) {
        const int i = static_cast<int>(args.indexOf(QString::fromLatin1(nombre)));
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : omision;
    };
    zv::ctx().oconexion = conexion::MySql::desde_valores(
        QStringLiteral("EJEMPLO"), QStringLiteral("MariaDB Unicode"), qEnvironmentVariable("ZENTAVO_DB_HOST"),
        opcion("--bd", QStringLiteral("zentavo_demo")), qEnvironmentVariable("ZENTAVO_DB_USER"),
        qEnvironmentVariable("ZENTAVO_DB_PASSWORD"), QStringLiteral("Port=") + qEnvironmentVariable("ZENTAVO_DB_PORT"));
    const QString id = opcion("--id", QStringLiteral("S0000002"));

    const bool historico = args.contains(QStringLiteral("--historico"));
    const auto a = ui::abrir(historico ? QStringLiteral("frm_histpersona") : QStringLiteral("frm_hist_persona"));
    if (!a.abierta || !a.pantalla) return 1;
    if (auto* s = qobject_cast<persons::frm_hist_persona*>(a.pantalla)) {
        s->optbuscar->opcion(1)->click();
        s->txtid_persona->setText(id);
        s->salir_busqueda();
        if (s->grdcontratos->cursor().num_filas() > 0) s->mostrar_contrato(0);
    } else if (auto* h = qobject_cast<persons::frm_histpersona*>(a.pantalla)) {
        h->lstpersonas->set_value(id);
        h->cargar_actual();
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
