#include "controles.h"

namespace app {

QLineEdit* caja_texto(QWidget* padre, const QString& nombre, int largo) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    QObject::connect(t, &QLineEdit::textEdited, t, [t](const QString& texto) {
        const QString mayus = texto.toUpper();
        if (mayus == texto) return;
        const int pos = t->cursorPosition();
        t->setText(mayus);
        t->setCursorPosition(pos);
    });
    return t;
}

QLineEdit* caja_clave(QWidget* padre, const QString& nombre) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setMaxLength(20);
    t->setEchoMode(QLineEdit::Password);
    return t;
}

}  // namespace app
