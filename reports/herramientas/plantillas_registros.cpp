// Writes the stall register template into <folder>/Plantillas (run by hand; the template is
// committed): PlPuestos.xlsx, the title in row 1, the headings in row 5, one stall per row from 6.
//   zentavo-plantillas-registros <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plantillas_comun.h"

namespace {

bool padron_puestos(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Puestos"));
    l.celda(1, 1, QStringLiteral("PADRÓN DE PUESTOS"), herramientas::kTitulo);
    l.celda(4, 5, QStringLiteral("ENERGÍA ELÉCTRICA"), herramientas::kNegrita, true, true);
    l.combinar(QStringLiteral("E4:G4"));
    l.celda(4, 8, QStringLiteral("AGUA"), herramientas::kNegrita, true, true);
    l.combinar(QStringLiteral("H4:J4"));
    l.celda(4, 12, QStringLiteral("TRAMPA DE GRASA"), herramientas::kNegrita, true, true);
    l.combinar(QStringLiteral("L4:M4"));
    l.celda(4, 14, QStringLiteral("ASIGNACIÓN"), herramientas::kNegrita, true, true);
    l.combinar(QStringLiteral("N4:P4"));
    herramientas::encabezados(
        l, 5, 1,
        {QStringLiteral("Id. Puesto"), QStringLiteral("Cod. Interno"), QStringLiteral("Descripción"),
         QStringLiteral("N° Puesto"), QStringLiteral("Conexión"), QStringLiteral("Origen Medidor"),
         QStringLiteral("Funciona"), QStringLiteral("Conexión"), QStringLiteral("Origen Medidor"),
         QStringLiteral("Funciona"), QStringLiteral("Cable"), QStringLiteral("Afecto"), QStringLiteral("Tarifa"),
         QStringLiteral("Forma"), QStringLiteral("Desde"), QStringLiteral("Persona Asignada")});
    const double anchos[] = {10, 12, 30, 9, 10, 16, 9, 10, 16, 9, 8, 8, 20, 12, 12, 36};
    for (int c = 1; c <= 16; ++c) l.ancho_columna(c, anchos[c - 1]);
    return herramientas::guardar(l, ruta);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-registros <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    return padron_puestos(carpeta + QStringLiteral("/PlPuestos.xlsx")) ? 0 : 1;
}
