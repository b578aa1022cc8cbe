/*
 * Keeps named values in a list searched from the front. Reading, writing and existence tests share
 * one lookup that ignores case and outer spaces, so setting " ID" updates an existing "id" instead
 * of adding a second entry.
 */
#include "zentavo/registro.h"

namespace zv {

int Registro::indice(const QString& nombre) const {
    const QString n = nombre.trimmed();
    for (int i = 0; i < static_cast<int>(props_.size()); ++i) {
        if (props_[i].first.compare(n, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void Registro::set(const QString& nombre, const Valor& v) {
    const int i = indice(nombre);
    if (i >= 0) {
        props_[i].second = v;
    } else {
        props_.emplace_back(nombre.trimmed(), v);
    }
}

const Valor& Registro::get(const QString& nombre) const {
    // A missing name yields this shared null by reference, so callers can read without asking
    // existe first.
    static const Valor nulo;
    const int i = indice(nombre);
    return i >= 0 ? props_[i].second : nulo;
}

bool Registro::existe(const QString& nombre) const { return indice(nombre) >= 0; }

}  // namespace zv
