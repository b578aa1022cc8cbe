// Writes the payment screens' spreadsheet template into <folder>/Plantillas (run by hand; the
// template is committed). Only captions are written, in cells no export fills:
//   Hist_Persona.xlsx  a person's charges per period: C3 (id), F3 (DNI), I3 (RUC), C5 (name),
//                      headings in row 8 and periods from row 9, both from column B.
//   zentavo-plantillas-pagos <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plataforma/excel.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-pagos <carpeta del repositorio>\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas"));
    const excel::Formato titulo{.negrita = true, .tamano = 14.0};
    const excel::Formato negrita{.negrita = true};
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Historial"));
    l.celda(1, 2, QStringLiteral("CUADRO COMPARATIVO POR PERIODO"), titulo);
    l.celda(3, 2, QStringLiteral("Id. Persona:"), negrita);
    l.celda(3, 5, QStringLiteral("D.N.I.:"), negrita);
    l.celda(3, 8, QStringLiteral("R.U.C.:"), negrita);
    l.celda(5, 2, QStringLiteral("Nombre:"), negrita);
    l.ancho_columna(1, 3);
    l.ancho_columna(2, 22);
    for (int c = 3; c <= 17; ++c) l.ancho_columna(c, 11);
    QString error;
    const QString ruta = carpeta.filePath(QStringLiteral("Hist_Persona.xlsx"));
    const bool ok = l.guardar(ruta, &error);
    std::printf("%s %s %s\n", ok ? "escrito" : "FALLO", qPrintable(ruta), qPrintable(error));
    return ok ? 0 : 1;
}
