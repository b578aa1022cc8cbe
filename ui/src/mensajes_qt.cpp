/*
 * Shows the program's messages with Qt: questions that wait for an answer in a QMessageBox, and
 * passing notices in a status bar or a small window. For a question, preparar() fills the box and
 * tags its buttons, exec() waits, and respuesta() turns the clicked button's tag back into a
 * zv::Respuesta.
 */
#include "ui/mensajes_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace ui {

namespace {

const char* const kRespuesta = "respuesta";

QMessageBox::Icon icono_qt(zv::Icono i) {
    switch (i) {
        case zv::Icono::Informacion: return QMessageBox::Information;
        case zv::Icono::Exclamacion: return QMessageBox::Warning;
        case zv::Icono::Error: return QMessageBox::Critical;
        case zv::Icono::Pregunta: return QMessageBox::Question;
        case zv::Icono::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

QPushButton* boton(QMessageBox& caja, const QString& texto, QMessageBox::ButtonRole rol, zv::Respuesta r) {
    QPushButton* b = caja.addButton(texto, rol);
    // respuesta() reads this tag, so a button added without it would answer with the value 0.
    b->setProperty(kRespuesta, static_cast<int>(r));
    return b;
}

}  // namespace

void MensajesQt::preparar(QMessageBox& caja, const QString& texto, const QString& titulo, zv::Botones botones,
                          zv::Icono icono) {
    caja.setIcon(icono_qt(icono));
    // An empty window title is replaced by the program's name on X11; a blank one shows nothing.
    caja.setWindowTitle(titulo.isEmpty() ? QStringLiteral(" ") : titulo);
    caja.setText(texto);
    // Keeps characters such as "<" literal; otherwise Qt could take the message for rich text.
    caja.setTextFormat(Qt::PlainText);
    const QString aceptar = QStringLiteral("Aceptar"), cancelar = QStringLiteral("Cancelar");
    const QString si = QStringLiteral("Sí"), no = QStringLiteral("No");
    // primero is pressed by Enter, escape by the Escape key or the window's close box.
    QPushButton* primero = nullptr;
    QPushButton* escape = nullptr;
    switch (botones) {
        case zv::Botones::Ok:
            primero = escape = boton(caja, aceptar, QMessageBox::AcceptRole, zv::Respuesta::Ok);
            break;
        case zv::Botones::OkCancelar:
            primero = boton(caja, aceptar, QMessageBox::AcceptRole, zv::Respuesta::Ok);
            escape = boton(caja, cancelar, QMessageBox::RejectRole, zv::Respuesta::Cancelar);
            break;
        case zv::Botones::SiNo:
            primero = boton(caja, si, QMessageBox::YesRole, zv::Respuesta::Si);
            escape = boton(caja, no, QMessageBox::NoRole, zv::Respuesta::No);
            break;
        case zv::Botones::SiNoCancelar:
            primero = boton(caja, si, QMessageBox::YesRole, zv::Respuesta::Si);
            // Neither default nor escape: here Escape means Cancelar, while in a SiNo box it means
            // No.
            boton(caja, no, QMessageBox::NoRole, zv::Respuesta::No);
            escape = boton(caja, cancelar, QMessageBox::RejectRole, zv::Respuesta::Cancelar);
            break;
        case zv::Botones::ReintentarCancelar:
            primero = boton(caja, QStringLiteral("Reintentar"), QMessageBox::AcceptRole, zv::Respuesta::Reintentar);
            escape = boton(caja, cancelar, QMessageBox::RejectRole, zv::Respuesta::Cancelar);
            break;
    }
    caja.setDefaultButton(primero);
    caja.setEscapeButton(escape);
}

zv::Respuesta MensajesQt::respuesta(const QMessageBox& caja) {
    const QAbstractButton* b = caja.clickedButton();
    // Without a clicked button the escape button answers, so a SiNo box gives No and an Ok box
    // gives Ok. Cancelar is left for a box that has no escape button.
    if (!b) b = caja.escapeButton();
    if (!b) return zv::Respuesta::Cancelar;
    return static_cast<zv::Respuesta>(b->property(kRespuesta).toInt());
}

zv::Respuesta MensajesQt::mostrar(const QString& texto, const QString& titulo, zv::Botones botones,
                                  zv::Icono icono) {
    // The active window becomes the parent, which keeps the box above it; with none active the box
    // stands alone.
    QMessageBox caja(QApplication::activeWindow());
    preparar(caja, texto, titulo, botones, icono);
    caja.exec();
    return respuesta(caja);
}

// With segundos at 0 or less, the status bar keeps the text until it is cleared or replaced, but
// the small window still goes away after 3 seconds.
void AvisosQt::aviso_pasajero(const QString& texto, int segundos) {
    ultimo_ = texto;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* principal = qobject_cast<QMainWindow*>(w); principal && principal->isVisible()) {
            // showMessage() counts in milliseconds, so 4 seconds go in as 4000, and 0 sets no
            // limit.
            principal->statusBar()->showMessage(texto, segundos > 0 ? segundos * 1000 : 0);
            return;
        }
    }
    // No main window yet: a small window that goes away by itself and takes no input.
    if (!ventana_) {
        ventana_ = new QLabel;
        ventana_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        ventana_->setAttribute(Qt::WA_ShowWithoutActivating);
        ventana_->setAttribute(Qt::WA_DeleteOnClose);
        ventana_->setMargin(10);
        ventana_->setFrameStyle(QFrame::Box);
        // A child of the window, so it is freed with it when its own timeout closes the window.
        auto* reloj = new QTimer(ventana_);
        reloj->setObjectName(QStringLiteral("reloj"));
        reloj->setSingleShot(true);
        QObject::connect(reloj, &QTimer::timeout, ventana_, &QWidget::close);
    }
    ventana_->setText(texto);
    // The size must be settled before centering, which subtracts half of it: a 200 by 40 window
    // starts 100 left of the centre and 20 above it.
    ventana_->adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        ventana_->move(r.center() - QPoint(ventana_->width() / 2, ventana_->height() / 2));
    }
    ventana_->show();
    // A newer notice restarts the time of the window it replaces.
    ventana_->findChild<QTimer*>(QStringLiteral("reloj"))->start((segundos > 0 ? segundos : 3) * 1000);
}

}  // namespace ui
