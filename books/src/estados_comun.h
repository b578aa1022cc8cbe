#pragma once
// What the statement screens share: the passing status line and the button row at the foot.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/ctrs_genericos.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace books {

inline void aviso_pasajero(const QString& t, int segundos = 0) {
    if (auto* a = zv::ctx().avisos.get()) a->aviso_pasajero(t, segundos);
}

// A button named `nombre` at the right of a new row at the foot of `v`.
inline ui::btn* boton_pie(QVBoxLayout* v, const QString& caption, const char* nombre, QWidget* padre) {
    auto* b = new ui::btn(caption, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(b);
    v->addLayout(pie);
    return b;
}

}  // namespace books
