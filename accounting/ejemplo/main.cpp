// Opens one accounting screen against a database of the private server (the demonstration one by
// default), for a look under Xvfb.
//   zentavo_accounting_ejemplo [--bd <base>] [--pantalla <nombre>] [--elegir <valor>] [--captura <file.png>]
//                              [--periodo <yyyymm> --tipo <id>]
// The server's address and credentials come from the environment (ZENTAVO_DB_HOST, _PORT,
// _USER, _PASSWORD), as db/servidor writes them in .var/mariadb/conexion.env.
#include <QApplication>
#include <QSpinBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "accounting/pantallas.h"
#include "members/ctrs_contenedores.h"
#include "ui/ctrs_genericos.h"
#include "ui/form_base.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/registro.h"

namespace {

// The screen on display: the modal one, or else the first screen shown (a modeless one).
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
    accounting::registrar_pantallas();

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

    // The posting screens read the tax rate and write the user's id.
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    auto usuario = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
    usuario->set(QStringLiteral("id_usuario"), QStringLiteral("US001"));
    zv::ctx().ouser = usuario;

    const QString captura = opcion("--captura", QString());
    bool capturada = false;
    if (!captura.isEmpty()) {
        QTimer::singleShot(1500, [captura, &capturada] {
            capturada = true;
            QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
            if (auto* p = qobject_cast<ui::form_base*>(pantalla_activa())) p->cerrar();
            QCoreApplication::exit(0);
        });
    }
    // --elegir <valor>: the item of that value chosen in the screen's first list (a document type).
    const QString elegir = opcion("--elegir", QString());
    if (!elegir.isEmpty()) {
        QTimer::singleShot(700, [elegir] {
            if (auto* p = pantalla_activa())
                if (auto* l = p->findChild<ui::lst*>()) l->set_value(elegir);
        });
    }
    // --periodo and --tipo: the accounting period and the entry type chosen, as a user would.
    const QString periodo = opcion("--periodo", QString());
    const QString tipo = opcion("--tipo", QString());
    if (!periodo.isEmpty() || !tipo.isEmpty()) {
        QTimer::singleShot(600, [periodo, tipo] {
            QWidget* p = pantalla_activa();
            if (!p) return;
            if (auto* c = p->findChild<members::cntctbperiodo*>(); c && periodo.size() == 6) {
                c->SpnAnio->setValue(periodo.left(4).toInt());
                c->CmbPeriodo->set_value(periodo.mid(4));
                emit c->CmbPeriodo->click();
            }
            if (auto* l = p->findChild<ui::lst*>(QStringLiteral("lstperiodo")); l && !periodo.isEmpty()) {
                l->set_value(periodo);
                emit l->click();
            }
            if (auto* t = p->findChild<ui::cmb*>(QStringLiteral("cmbtipo")); t && !tipo.isEmpty()) {
                t->set_value(tipo);
                emit t->click();
            }
        });
    }
    const QString pantalla = opcion("--pantalla", QStringLiteral("frm_ctb_plcontable"));
    if (!ui::ejecutar_comando(QStringLiteral("DO FORM ") + pantalla)) return 1;
    // A modal screen has been looked at and closed by now; a modeless one waits in the event loop.
    return capturada ? 0 : app.exec();
}
