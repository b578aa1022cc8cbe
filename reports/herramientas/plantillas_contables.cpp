// Writes the accounting spreadsheet templates into <folder>/Plantillas (run by hand; the templates
// are committed): AsPlCta.xlsx, the trial balance by account level (heading in A4, the level pairs
// in row 6, accounts from row 7); plDetAsientos.xlsx, every journal line of a period range (period
// names in B3 and B4, lines from row 7); plProvision.xlsx, the provisions of a period range
// (period names in D3 and D4, rows from 8).
//   zentavo-plantillas-contables <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plantillas_comun.h"

namespace {

using herramientas::encabezados;
using herramientas::guardar;
using herramientas::kNegrita;
using herramientas::kTitulo;

bool balance(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Balance"));
    l.celda(1, 1, QStringLiteral("ASIENTOS CONTABLES POR PERIODO"), kTitulo);
    l.celda(2, 1, QStringLiteral("Sumas del Debe y del Haber por nivel del Plan Contable"), kNegrita);
    l.ancho_columna(1, 60);
    for (int c = 2; c <= 15; ++c) l.ancho_columna(c, 14);
    l.ancho_columna(16, 14);
    l.ancho_columna(17, 50);
    return guardar(l, ruta);
}

bool detalle(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Asientos"));
    l.celda(1, 1, QStringLiteral("ASIENTOS CONTABLES DETALLADO POR PERIODO"), kTitulo);
    l.celda(3, 1, QStringLiteral("Desde:"), kNegrita);
    l.celda(4, 1, QStringLiteral("Hasta:"), kNegrita);
    encabezados(l, 6, 1, {QStringLiteral("Id. Asiento"), QStringLiteral("Fecha"), QStringLiteral("Cuenta"),
                          QStringLiteral("Descripción de Cuenta"), QStringLiteral("Debe"), QStringLiteral("Haber"),
                          QStringLiteral("Documento"), QStringLiteral("Id. Persona"), QStringLiteral("DNI"),
                          QStringLiteral("RUC"), QStringLiteral("Persona"), QStringLiteral("Registrado por")});
    const double anchos[] = {13, 12, 14, 40, 13, 13, 16, 12, 12, 14, 40, 30};
    for (int c = 1; c <= 12; ++c) l.ancho_columna(c, anchos[c - 1]);
    return guardar(l, ruta);
}

bool provision(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Provision"));
    l.celda(1, 1, QStringLiteral("PROYECCIÓN DE PROVISIÓN"), kTitulo);
    l.celda(3, 3, QStringLiteral("Desde:"), kNegrita);
    l.celda(4, 3, QStringLiteral("Hasta:"), kNegrita);
    encabezados(l, 7, 1, {QStringLiteral("Id. Persona"), QStringLiteral("DNI"), QStringLiteral("RUC"),
                          QStringLiteral("Apellidos y Nombres"), QStringLiteral("Id. Concepto"), QStringLiteral("Concepto"),
                          QStringLiteral("Monto"), QStringLiteral("Saldo"), QStringLiteral("Fec. Emisión"),
                          QStringLiteral("Periodo"), QStringLiteral("Nombre de Periodo"), QStringLiteral("Id. Puesto"),
                          QStringLiteral("Puesto"), QStringLiteral("Tipo de Asignación")});
    const double anchos[] = {12, 12, 14, 40, 11, 36, 12, 12, 13, 9, 20, 10, 14, 22};
    for (int c = 1; c <= 14; ++c) l.ancho_columna(c, anchos[c - 1]);
    return guardar(l, ruta);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-contables <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    const bool a = balance(carpeta + QStringLiteral("/AsPlCta.xlsx"));
    const bool d = detalle(carpeta + QStringLiteral("/plDetAsientos.xlsx"));
    const bool p = provision(carpeta + QStringLiteral("/plProvision.xlsx"));
    return a && d && p ? 0 : 1;
}
