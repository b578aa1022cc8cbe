// Writes the statements' spreadsheet template into <folder>/Plantillas (run by hand; the template
// is committed): plBalcGeneral.xlsx, the configurable balance sheet (name, tax number and title
// in A2 to A4, assets from B7 and liabilities and equity from E7, amounts in C and F).
//   zentavo-plantillas-estados <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plataforma/excel.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-estados <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Balance"));
    const excel::Formato titulo{.negrita = true, .tamano = 12.0};
    l.celda(2, 1, QString(), titulo);
    l.celda(3, 1, QString(), {.negrita = true});
    l.celda(4, 1, QString(), titulo);
    l.celda(6, 2, QStringLiteral("ACTIVO"), {.negrita = true}, true, true);
    l.celda(6, 3, QStringLiteral("S/."), {.negrita = true, .alinear = QStringLiteral("derecha")}, true, true);
    l.celda(6, 5, QStringLiteral("PASIVO Y PATRIMONIO"), {.negrita = true}, true, true);
    l.celda(6, 6, QStringLiteral("S/."), {.negrita = true, .alinear = QStringLiteral("derecha")}, true, true);
    // Amount columns with two decimals and thousands.
    for (int fila = 7; fila <= 80; ++fila) {
        l.celda(fila, 3, zv::Valor(), {.numero = QStringLiteral("#,##0.00")});
        l.celda(fila, 6, zv::Valor(), {.numero = QStringLiteral("#,##0.00")});
    }
    l.ancho_columna(1, 3);
    l.ancho_columna(2, 45);
    l.ancho_columna(3, 16);
    l.ancho_columna(4, 4);
    l.ancho_columna(5, 45);
    l.ancho_columna(6, 16);
    const QString ruta = carpeta + QStringLiteral("/plBalcGeneral.xlsx");
    QString error;
    const bool ok = l.guardar(ruta, &error);
    std::printf("%s %s %s\n", ok ? "escrito" : "FALLO", qPrintable(ruta), qPrintable(error));
    return ok ? 0 : 1;
}
