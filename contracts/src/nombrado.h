#pragma once
// The controls of this folder's screens carry their Qt object names, as tests find them.
#include <QString>

namespace contracts {

template <class T>
T* nombrado(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace contracts
