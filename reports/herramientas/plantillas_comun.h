#pragma once
// What the template writers share: the title and bold formats, a row of headings and the save
// that reports what it wrote.
#include <QStringList>
#include <cstdio>

#include "plataforma/excel.h"

namespace herramientas {

inline const excel::Formato kTitulo{.negrita = true, .tamano = 14.0};
inline const excel::Formato kNegrita{.negrita = true};

inline void encabezados(excel::LibroNuevo& l, int fila, int desde, const QStringList& textos) {
    for (int i = 0; i < textos.size(); ++i) l.celda(fila, desde + i, textos[i], kNegrita, true, true);
}

inline bool guardar(const excel::LibroNuevo& l, const QString& ruta) {
    QString error;
    const bool ok = l.guardar(ruta, &error);
    std::printf("%s %s %s\n", ok ? "escrito" : "FALLO", qPrintable(ruta), qPrintable(error));
    return ok;
}

}  // namespace herramientas
