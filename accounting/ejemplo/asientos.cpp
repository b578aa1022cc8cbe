// The manual-entry screens at work under Xvfb, on the demonstration database: frm_asiento_manual
// in mode "AM" with three lines, or the opening-balance preview of a workbook written here.
//   zentavo_asientos_ejemplo --pantalla asiento|saldos --captura <file.png> [--bd <base>]
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "accounting/frm_asientos_manuales.h"
#include "accounting/pantallas.h"
#include "plataforma/excel.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"

// Builds one of two forms, feeds it sample data, shows it and lets a timer save a picture of the
// screen and end the program. The shared context gets its message handlers and database connection
// before either form is created, and both branches hand their form to one owner. That owner is
// declared after the application object, so the widget is destroyed first.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::ctx().mensajes = std::make_shared<ui::MensajesQt>();
    zv::ctx().avisos = std::make_shared<ui::AvisosQt>();
    ui::registrar_pantallas();
    accounting::registrar_pantallas();
    const QStringList args = app.arguments();
    auto opcion = [&args](const char* nombre, const QString& omision) {
        const int i = static_cast<int>(args.indexOf(QString::fromLatin1(nombre)));
        // Index 0 is the program's own name and -1 means the option is absent; an option given
        // last, with no value after it, also falls back to the default.
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : omision;
    };
    zv::ctx().oconexion = conexion::MySql::desde_valores(
        QStringLiteral("EJEMPLO"), QStringLiteral("MariaDB Unicode"), qEnvironmentVariable("ZENTAVO_DB_HOST"),
        opcion("--bd", QStringLiteral("zentavo_demo")), qEnvironmentVariable("ZENTAVO_DB_USER"),
        qEnvironmentVariable("ZENTAVO_DB_PASSWORD"), QStringLiteral("Port=") + qEnvironmentVariable("ZENTAVO_DB_PORT"));
    const QString captura = opcion("--captura", QStringLiteral("/tmp/asientos.png"));

    std::unique_ptr<ui::form_base> f;
    if (opcion("--pantalla", QStringLiteral("asiento")) == QLatin1String("saldos")) {
        const QString ruta = QDir::temp().filePath(QStringLiteral("saldos_iniciales_ejemplo.xlsx"));
        excel::LibroNuevo l;
        l.agregar_hoja(QStringLiteral("Hoja1"));
        const QList<QStringList> filas = {{"CUENTA", "DEBE", "HABER"},     {" 101101 ", "2500.00", ""},
                                          {"104101", "18450.75", "0"},     {"12", "6320.00", "0"},
                                          {"121201", "6320.00", "0"},      {"999999", "80.00", "0"},
                                          {"421201", "", "1,180.00"},      {"704101", "12000000.00", "0"}};
        for (int i = 0; i < filas.size(); ++i)
            for (int j = 0; j < 3; ++j) {
                const QString t = filas[i][j];
                const auto d = zv::Decimal::desde_texto(t);
                // Cells count from 1, so "2500.00" at i = 1, j = 1 lands in row 2, column 2.
                // Headings stay text, parsed values go in as decimals, and an empty string writes
                // no cell.
                if (!t.isEmpty()) l.celda(i + 1, j + 1, d && i > 0 ? zv::Valor(*d) : zv::Valor(t));
            }
        l.guardar(ruta);
        auto* s = new accounting::frm_cargar_saldo_iniciales_excel;
        s->init({});
        s->txtruta->setText(ruta);
        s->procesar();
        f.reset(s);
    } else {
        auto* a = new accounting::frm_asiento_manual;
        a->init({zv::Valor(QStringLiteral("AM"))});
        // The two amount columns balance: 250.40 against 100.40 + 150.00. The last line is dated
        // in December, so the entry spans two months.
        a->agregar_respuesta(QStringLiteral("121201|30/11/2025|250.40|0.00"));
        a->agregar_respuesta(QStringLiteral("101101|30/11/2025|0.00|100.40"));
        a->agregar_respuesta(QStringLiteral("704101|01/12/2025|0.00|150.00"));
        f.reset(a);
    }
    f->show();
    // Fires only once the event loop runs, which leaves the form time to paint; the captured
    // locals outlive that loop.
    QTimer::singleShot(1200, [&] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
