// Opens a contract screen by its menu command against a database of the private server (the
// demonstration one by default), works the registration or the termination screen as a user
// would, and saves a picture of the display, for a look under Xvfb.
//   zentavo_contracts_ejemplo [--bd <base>] [--comando <menu command>] --captura <file.png>
// The termination screen gets two months ticked and the guarantee refund from the first fund.
// The server's address and credentials come from the environment, as db/servidor writes them.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "billing/ctrs_caja.h"
#include "contracts/frm_registro_contrato.h"
#include "contracts/frm_terminar_contrato.h"
#include "contracts/pantallas.h"
#include "members/pantallas.h"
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
    members::registrar_pantallas();
    contracts::registrar_pantallas();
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
    zv::ctx().oparametros->cargar_parametros();
    zv::ctx().carpeta_programa = QStringLiteral(ZENTAVO_RAIZ);

    const QString captura = opcion("--captura", QStringLiteral("/tmp/contracts.png"));
    QTimer::singleShot(2000, [captura] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
        if (auto* p = qobject_cast<ui::form_base*>(QApplication::activeModalWidget())) p->cerrar();
        QApplication::quit();
    });
    QTimer::singleShot(0, [&] { ui::ejecutar_comando(opcion("--comando", QStringLiteral("DO FORM frm_registro_contrato"))); });
    QTimer::singleShot(600, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<contracts::frm_terminar_contrato*>(w); t && t->isVisible()) {
                t->marcar(0);
                t->marcar(1);
                t->chkdevolucion->setChecked(true);
                t->cmbfondo->setCurrentIndex(0);
                continue;
            }
            auto* s = qobject_cast<contracts::frm_registro_contrato*>(w);
            if (!s || !s->isVisible()) continue;
            s->txtidpersona->setText(QStringLiteral("47125836"));
            s->salir_id_persona();
            s->txtdireccion->setText(QStringLiteral("AV. GRAU 1020"));
            s->cntpuesto->CmbPuesto->setCurrentIndex(0);
            s->cntpuesto->cargar_datos();
            s->fecinicio->mostrar_fecha(QDate::currentDate().addDays(1 - QDate::currentDate().day()).addMonths(1));
            s->fechasta->mostrar_fecha(QDate::currentDate().addDays(1 - QDate::currentDate().day()).addMonths(13).addDays(-1));
            s->fecfirma->mostrar_fecha(QDate::currentDate());
            s->txtmonto->set_valor(zv::Decimal(350));
            s->txtgarantia->set_valor(zv::Decimal(700));
            s->txtuso->setText(QStringLiteral("VENTA DE FRUTAS Y VERDURAS"));
        }
    });
    return app.exec();
}
