// Writes the parking lot's spreadsheet templates into <folder>/Plantillas (run by hand; the
// templates are committed). Only captions are written, in cells no export fills:
//   pltCochera.xlsx  a sheet's vehicles: C4 number, C6 date, C8 attendant, lines from row 11 (A-E)
//                    under headings in row 10.
//   PltResCochera.xlsx  the income summary of a range: B3 and C3 the dates; from row 7 the summary
//                    (A-C) and the day-by-day breakdown (E, then two columns a day from F), under
//                    headings in row 6 (the export writes the days' headings in rows 5 and 6).
//   zentavo-plantillas-cochera <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plataforma/excel.h"

namespace {

using excel::Formato;

bool guardar(const excel::LibroNuevo& l, const QString& ruta) {
    QString error;
    const bool ok = l.guardar(ruta, &error);
    std::printf("%s %s %s\n", ok ? "escrito" : "FALLO", qPrintable(ruta), qPrintable(error));
    return ok;
}

bool plantilla_vehiculos(const QString& ruta) {
    const Formato negrita{.negrita = true};
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Plantilla"));
    l.celda(1, 1, QStringLiteral("REGISTRO DE INGRESOS EN COCHERA"), Formato{.negrita = true, .tamano = 14.0});
    l.celda(4, 2, QStringLiteral("Plantilla:"), negrita);
    l.celda(6, 2, QStringLiteral("Fecha:"), negrita);
    l.celda(8, 2, QStringLiteral("Responsable:"), negrita);
    const QStringList titulos = {QStringLiteral("Placa"), QStringLiteral("Tipo de Vehiculo"), QStringLiteral("Color"),
                                 QStringLiteral("Propietario | Chofer"), QStringLiteral("Monto")};
    for (int i = 0; i < titulos.size(); ++i) l.celda(10, i + 1, titulos[i], negrita, true, true);
    int c = 1;
    for (double ancho : {12.0, 28.0, 16.0, 40.0, 12.0}) l.ancho_columna(c++, ancho);
    return guardar(l, ruta);
}

bool plantilla_resumen(const QString& ruta) {
    const Formato negrita{.negrita = true};
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Resumen"));
    l.celda(1, 1, QStringLiteral("RESUMEN DE INGRESOS DE COCHERA POR PERIODO"), Formato{.negrita = true, .tamano = 14.0});
    l.celda(3, 1, QStringLiteral("Periodo:"), negrita);
    int c = 1;
    for (const char* t : {"Tipo Vehiculo", "Cantidad", "Monto"}) l.celda(6, c++, QString::fromUtf8(t), negrita, true, true);
    l.celda(6, 5, QStringLiteral("Tipo de Vehiculo"), negrita, true, true);
    c = 1;
    for (double ancho : {28.0, 11.0, 13.0, 3.0, 28.0}) l.ancho_columna(c++, ancho);
    return guardar(l, ruta);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-cochera <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    const bool ok = plantilla_vehiculos(carpeta + QStringLiteral("/pltCochera.xlsx"));
    return ok && plantilla_resumen(carpeta + QStringLiteral("/PltResCochera.xlsx")) ? 0 : 1;
}
