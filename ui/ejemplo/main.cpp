// Opens the example screen by name, as a menu row would. With --captura <file.png> it saves a
// picture of the display once the screen is up and closes it (for a look under Xvfb);
// --calendario opens the date picker first, --impresion the print dialog.
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "frm_ejemplo.h"
#include "ui/mensajes_qt.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::ctx().mensajes = std::make_shared<ui::MensajesQt>();
    zv::ctx().avisos = std::make_shared<ui::AvisosQt>();
    ui::registrar_pantallas();
    ui::registrar_pantalla<frm_ejemplo>(QStringLiteral("frm_ejemplo"));

    const QStringList args = app.arguments();
    const int i = static_cast<int>(args.indexOf(QStringLiteral("--captura")));
    const QString captura = i > 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
    const bool calendario = args.contains(QStringLiteral("--calendario"));
    const bool impresion = args.contains(QStringLiteral("--impresion"));
    if (!captura.isEmpty()) {
        QTimer::singleShot(800, [captura, calendario, impresion] {
            auto* p = qobject_cast<frm_ejemplo*>(QApplication::activeModalWidget());
            if (p && calendario) p->cntfecha1->extender();
            if (p && impresion) {
                QTimer::singleShot(0, p->findChild<QPushButton*>(QStringLiteral("btnimprimir1")), &QPushButton::click);
            }
            QTimer::singleShot(600, [captura, p] {
                QGuiApplication::primaryScreen()->grabWindow(0).save(captura);
                // The print dialog first (answering "X"), then the screen.
                QWidget* encima = QApplication::activeModalWidget();
                if (encima && encima != p) encima->close();
                QTimer::singleShot(0, [p] {
                    if (p) p->cerrar();
                });
            });
        });
    }
    return ui::ejecutar_comando(QStringLiteral("DO FORM frm_ejemplo WITH \"S0000123\"")) ? 0 : 1;
}
