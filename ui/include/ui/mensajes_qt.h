#pragma once
// The program's message service: Qt message boxes with the system's exact texts and titles,
// Spanish button captions and the asked icon. Tests install zv::MensajesGuion instead.
// And the passing notices: the main window's status line, or a small transient window when the
// program has no main window yet. Neither ever waits for the user.
#include <QPointer>
#include <QString>

#include "zentavo/mensajes.h"

class QLabel;
class QMessageBox;
class QWidget;

namespace ui {

class MensajesQt : public zv::ServicioMensajes {
public:
    zv::Respuesta mostrar(const QString& texto, const QString& titulo, zv::Botones botones, zv::Icono icono) override;

    // Sets up the box: icon, title, text and buttons (with their answers as the buttons' property
    // "respuesta"); the button that answers a closed box is its escape button.
    static void preparar(QMessageBox& caja, const QString& texto, const QString& titulo, zv::Botones botones,
                         zv::Icono icono);
    // The answer of a box after exec(): the clicked button's, or the escape button's.
    static zv::Respuesta respuesta(const QMessageBox& caja);
};

class AvisosQt : public zv::ServicioAvisos {
public:
    // `segundos` 0: the line stays until the next notice (in the transient window: 3 seconds).
    void aviso_pasajero(const QString& texto, int segundos = 0) override;
    QString ultimo() const { return ultimo_; }

private:
    QString ultimo_;
    QPointer<QLabel> ventana_;
};

}  // namespace ui
