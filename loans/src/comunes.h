#pragma once
// What this folder's screens share: named controls, the workstation's day, the logged-in user and
// the parameters.
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <type_traits>

#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace loans {

// The control with its Qt object name (tests find it by it); a read-only box takes no focus.
template <class T>
T* control(T* w, const char* nombre, bool lectura = false) {
    w->setObjectName(QString::fromLatin1(nombre));
    if constexpr (std::is_base_of_v<QLineEdit, T>) {
        if (lectura) {
            w->setReadOnly(true);
            w->setFocusPolicy(Qt::NoFocus);
        }
    }
    return w;
}

inline QDate hoy() { return zv::ahora_estacion().date(); }

// A column of the logged-in user (id_usuario by default), trimmed.
inline QString usuario(const char* columna = "id_usuario") {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QString::fromLatin1(columna)).texto().trimmed() : QString();
}

inline QString parametro_texto(const char* codigo) {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QString::fromLatin1(codigo)).trimmed() : QString();
}

inline zv::Decimal parametro_numero(const char* codigo) {
    const auto& p = zv::ctx().oparametros;
    return p ? p->numero(QString::fromLatin1(codigo)) : zv::Decimal(0);
}

}  // namespace loans
