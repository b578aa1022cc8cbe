#pragma once
// Small helpers of this folder's screens and writers: controls carry their Qt object names (as
// tests find them); a parameter's text and the user's id as the context holds them; a person
// shown in the tenant boxes.
#include <QString>

#include "members/generales.h"
#include "ui/ctrs_genericos.h"
#include "zentavo/cursor.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace contracts {

template <class T>
T* nombrado(T* w, const char* nombre) {
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

inline QString parametro(const char* codigo) {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QString::fromLatin1(codigo)).trimmed() : QString();
}

// A cell's text, trimmed; empty outside the rows.
inline QString texto(const zv::Cursor& c, int fila, const char* columna) {
    return fila < 0 || fila >= c.num_filas() ? QString() : c.valor(fila, QString::fromLatin1(columna)).texto().trimmed();
}

inline QString usuario_actual() {
    const auto& u = zv::ctx().ouser;
    return u ? u->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// Clears DNI, RUC and name, then shows the person of that id (name as given names and both
// surnames); the id box only when the person exists. False for none.
inline bool mostrar_persona(const QString& id_persona, ui::txt* id, ui::txt* dni, ui::txt* ruc, ui::txt* nombre) {
    for (ui::txt* t : {dni, ruc, nombre}) t->clear();
    const auto p = datos::Generales().persona_obtener_x_id(id_persona);
    if (!p || p->vacio()) return false;
    auto campo = [&](const char* c) { return p->valor(0, QString::fromLatin1(c)).texto().trimmed(); };
    id->setText(campo("id_persona"));
    dni->setText(campo("numdni"));
    ruc->setText(campo("numruc"));
    nombre->setText(campo("nombres") + u' ' + campo("apepat") + u' ' + campo("apemat"));
    return true;
}

}  // namespace contracts
