/*
 * Creates the named text and password boxes; Qt's parent ownership means the given parent deletes
 * them.
 */
#include "controles.h"

#include "ui/ctrs_genericos.h"

namespace app {

QLineEdit* caja_texto(QWidget* padre, const QString& nombre, int largo) {
    auto* t = new ui::txt(padre);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    return t;
}

QLineEdit* caja_clave(QWidget* padre, const QString& nombre) {
    auto* t = new ui::txtclave(padre);
    t->setObjectName(nombre);
    return t;
}

}  // namespace app
