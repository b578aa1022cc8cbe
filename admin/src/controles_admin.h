#pragma once
// Small helpers of this library's screens.
#include <QString>

#include "ui/ctrs_genericos.h"

namespace admin {

// The control under its object name, so that tests and the command registry find it.
template <class T>
T* con_nombre(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// A box that shows a value and takes no typing.
inline ui::txt* caja_lectura(QWidget* padre, const char* nombre) {
    auto* t = con_nombre(new ui::txt(padre), nombre);
    t->setReadOnly(true);
    return t;
}

}  // namespace admin
