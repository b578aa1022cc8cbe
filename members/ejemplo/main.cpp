// Opens the person search or a window of the general registers' compound controls against a
// database of the private server (the demonstration one by default), for a look under Xvfb.
//   zentavo_members_ejemplo [--bd <base>] [--controles | --comando <menu command>] [--captura <file.png>]
// The server's address and credentials come from the environment (ZENTAVO_DB_HOST, _PORT,
// _USER, _PASSWORD), as db/servidor writes them in .var/mariadb/conexion.env.
#include <algorithm>
#include <QApplication>
#include <QGroupBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "members/ctrs_contenedores.h"
#include "members/ctrs_personas.h"
#include "members/pantallas.h"
#include "ui/form_base.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"

namespace {

QWidget* grupo(const QString& titulo, QWidget* control, QWidget* padre) {
    auto* g = new QGroupBox(titulo, padre);
    auto* l = new QVBoxLayout(g);
    control->setParent(g);
    l->addWidget(control);
    return g;
}

// A test window with the selectors and containers, each shown with a choice made.
class frm_ejemplo_controles : public ui::form_base {
public:
    explicit frm_ejemplo_controles(QWidget* padre = nullptr) : ui::form_base(padre) {
        setWindowTitle(QStringLiteral("Controles de Registros Generales"));
        auto* sel = new members::cntselpersona;
        auto* serie = members::cntserie::crear(QStringLiteral("E"));
        auto* puesto = new members::cntdtpuesto;
        auto* v = new QVBoxLayout(this);
        v->addWidget(grupo(QStringLiteral("cntselpersona"), sel, this));
        if (serie) v->addWidget(grupo(QStringLiteral("cntserie"), serie, this));
        v->addWidget(grupo(QStringLiteral("cntdtpuesto"), puesto, this));
        v->addStretch();

        sel->CmbTipo->set_value(QStringLiteral("D"));
        emit sel->CmbTipo->click();
        sel->txtBuscar->setText(QStringLiteral("30495867"));
        sel->validar_busqueda();
        if (serie) {
            serie->CmbSerie->setCurrentIndex(0);
            emit serie->CmbSerie->click();
        }
        puesto->CmbPuesto->preparar();
        if (puesto->CmbPuesto->count() > 0) {
            puesto->CmbPuesto->setCurrentIndex(0);
            emit puesto->CmbPuesto->click();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::ctx().mensajes = std::make_shared<ui::MensajesQt>();
    zv::ctx().avisos = std::make_shared<ui::AvisosQt>();
    ui::registrar_pantallas();
    members::registrar_pantallas();
    ui::registrar_pantalla<frm_ejemplo_controles>(QStringLiteral("frm_ejemplo_controles"));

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

    const QString captura = opcion("--captura", QString());
    if (!captura.isEmpty()) {
        QTimer::singleShot(1200, [captura] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
            if (auto* p = qobject_cast<ui::form_base*>(QApplication::activeModalWidget())) {
                p->cerrar();
            } else {
                QCoreApplication::quit();
            }
        });
    }
    const QString comando = args.contains(QStringLiteral("--controles"))
                                ? QStringLiteral("DO FORM frm_ejemplo_controles")
                                : opcion("--comando", QStringLiteral("DO FORM frm_listado_buscar_persona WITH \"T\", 1"));
    if (!ui::ejecutar_comando(comando)) return 1;
    // A modeless screen returns at once: keep the event loop until its picture is taken.
    const auto ventanas = QApplication::topLevelWidgets();
    const bool abierta = std::any_of(ventanas.begin(), ventanas.end(), [](QWidget* w) { return w->isVisible(); });
    return !captura.isEmpty() && abierta ? app.exec() : 0;
}
