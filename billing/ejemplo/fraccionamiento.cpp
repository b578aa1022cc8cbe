// The fractioning screen at work, for a look under Xvfb: the demonstration member S0000101
// loaded, every open line ticked and a schedule of two instalments added through the
// instalment dialog, then a picture of the display. Nothing is saved.
//   zentavo_fracc_ejemplo [--bd <base>] --captura <file.png>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "billing/frm_fraccionamiento.h"
#include "billing/pantallas.h"
#include "members/pantallas.h"
#include "ui/cntfecha.h"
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
    members::registrar_pantallas();
    billing::registrar_pantallas();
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
    zv::ctx().carpeta_programa = QStringLiteral(ZENTAVO_RAIZ);

    // The instalment dialog answered as a user would: 20.00 today, then 20.00 a month later.
    auto guion = std::make_shared<ui::GuionPantallas>();
    ui::instalar_guion_pantallas(guion);
    for (int n = 0; n < 2; ++n)
        guion->responder(QStringLiteral("frm_add_cuota_refinac"), [n](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_add_cuota_refinac&>(p);
            if (n > 0) d.cntfecha->set_value(zv::ahora_estacion().date().addMonths(1));
            d.txtmonto->set_valor(zv::Decimal(20));
            d.agregar();
        });
    billing::frm_refinac_deuda f;
    f.setModal(false);
    f.init({});
    f.show();
    f.txtidpersona->setText(QStringLiteral("S0000101"));
    f.cargar_persona();
    f.marcar_todos();
    f.agregar_cuota();
    f.agregar_cuota();
    const QString captura = opcion("--captura", QStringLiteral("/tmp/frm_refinac_deuda.png"));
    QTimer::singleShot(1500, [captura] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
        QApplication::quit();
    });
    return app.exec();
}
