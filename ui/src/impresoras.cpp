/*
 * Answers which printers exist, which is the default and which one is in use, asking Qt unless a
 * fixed list has been set. All of it rests on one shared state.
 */
#include "ui/impresoras.h"

#include <QPrinterInfo>

namespace ui {

namespace {

struct Estado {
    // No value means ask Qt; an empty list means there are no printers.
    std::optional<QStringList> fijas;
    QString predeterminada_fija;
    QString actual;
};

Estado& estado() {
    static Estado e;
    return e;
}

}  // namespace

QStringList impresoras_instaladas() {
    if (estado().fijas) return *estado().fijas;
    return QPrinterInfo::availablePrinterNames();
}

QString impresora_predeterminada() {
    if (estado().fijas) return estado().predeterminada_fija;
    return QPrinterInfo::defaultPrinterName();
}

QString impresora_por_nombre(const QString& nombre) {
    const QString buscado = nombre.trimmed();
    for (const QString& i : impresoras_instaladas()) {
        if (i.trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return i;
    }
    return QString();
}

QString impresora_actual() {
    if (!estado().actual.isEmpty()) return estado().actual;
    return impresora_predeterminada();
}

void set_impresora_actual(const QString& nombre) {
    const QString instalada = impresora_por_nombre(nombre);
    // Prefers the installed spelling, but keeps an unknown name instead of refusing it.
    estado().actual = instalada.isEmpty() ? nombre.trimmed() : instalada;
}

void fijar_impresoras(std::optional<QStringList> lista, const QString& predeterminada) {
    estado().fijas = std::move(lista);
    estado().predeterminada_fija = predeterminada;
    // The earlier choice may not be in the new list, so the default applies again.
    estado().actual.clear();
}

}  // namespace ui
