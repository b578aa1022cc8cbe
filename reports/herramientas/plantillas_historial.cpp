// Writes the management comparison and person history templates into <folder>/Plantillas (run by
// hand; the templates are committed): PltCiompara.xlsx, income and expense by month (headings in
// rows 5 and 6, months from row 7); AnalMovCaja.xlsx, every cash movement of a date range (19
// headings in row 1); PlPrevConcepto.xlsx, one concept's charges of a period (period in B2,
// concept in B4, rows from 7); RecEmiPlant.xlsx, issued against owed per person (person in C3,
// F3, I3 and C5, concept pairs from C8, periods from row 10).
//   zentavo-plantillas-historial <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plantillas_comun.h"

namespace {

using herramientas::encabezados;
using herramientas::guardar;
using herramientas::kNegrita;
using herramientas::kTitulo;

bool comparativo(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Comparativo"));
    l.celda(1, 1, QStringLiteral("REPORTE COMPARATIVO DE INGRESOS Y EGRESOS DE CAJA"), kTitulo);
    l.celda(3, 1, QStringLiteral("Montos por periodo y tipo de persona"), kNegrita);
    const char* grupos[] = {"INGRESOS", "EGRESOS", "DIFERENCIA"};
    for (int g = 0; g < 3; ++g) {
        const int c = 2 + 4 * g;
        l.celda(5, c, QString::fromLatin1(grupos[g]), kNegrita, true, true);
        for (int i = 1; i < 4; ++i) l.celda(5, c + i, QString(), {}, true, true);
        l.combinar(excel::direccion(5, c) + u':' + excel::direccion(5, c + 3));
    }
    QStringList cab{QStringLiteral("Periodo")};
    for (int g = 0; g < 3; ++g)
        cab << QStringLiteral("Socios") << QStringLiteral("Inquilinos") << QStringLiteral("Externos") << QStringLiteral("Total");
    encabezados(l, 6, 1, cab);
    l.ancho_columna(1, 24);
    for (int c = 2; c <= 13; ++c) l.ancho_columna(c, 13);
    return guardar(l, ruta);
}

bool analitico(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Movimientos"));
    encabezados(l, 1, 1, {QStringLiteral("Movimiento"), QStringLiteral("Fondo"), QStringLiteral("Documento"),
                          QStringLiteral("Número"), QStringLiteral("Serie"), QStringLiteral("Fec. Emisión"),
                          QStringLiteral("Id. Persona"), QStringLiteral("D.N.I."), QStringLiteral("R.U.C."),
                          QStringLiteral("Cód. Único"), QStringLiteral("Razón Social"), QStringLiteral("Id. Concepto"),
                          QStringLiteral("Concepto"), QStringLiteral("Cochera"), QStringLiteral("Subtotal"),
                          QStringLiteral("Impuesto"), QStringLiteral("Total"), QStringLiteral("Per. Genera"),
                          QStringLiteral("Per. Movimiento")});
    const double anchos[] = {11, 24, 22, 11, 7, 12, 11, 10, 13, 10, 40, 11, 36, 9, 11, 10, 11, 11, 14};
    for (int c = 1; c <= 19; ++c) l.ancho_columna(c, anchos[c - 1]);
    return guardar(l, ruta);
}

bool provision_concepto(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Provision"));
    l.celda(1, 1, QStringLiteral("REPORTE DE CONCEPTOS POR PERIODO"), kTitulo);
    l.celda(2, 1, QStringLiteral("Periodo:"), kNegrita);
    l.celda(4, 1, QStringLiteral("Concepto:"), kNegrita);
    encabezados(l, 6, 1, {QStringLiteral("Id. Persona"), QStringLiteral("Apellidos y Nombres"), QStringLiteral("Id. Puesto"),
                          QStringLiteral("Puesto"), QStringLiteral("Fec. Emisión"), QStringLiteral("Monto"),
                          QStringLiteral("Saldo")});
    const double anchos[] = {12, 40, 10, 14, 13, 12, 12};
    for (int c = 1; c <= 7; ++c) l.ancho_columna(c, anchos[c - 1]);
    return guardar(l, ruta);
}

bool emitido_persona(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Historico"));
    l.celda(1, 2, QStringLiteral("CUADRO COMPARATIVO DE MONTOS EMITIDOS Y SALDOS POR PERSONA"), kTitulo);
    l.celda(3, 2, QStringLiteral("Id. Persona:"), kNegrita);
    l.celda(3, 5, QStringLiteral("D.N.I.:"), kNegrita);
    l.celda(3, 8, QStringLiteral("R.U.C.:"), kNegrita);
    l.celda(5, 2, QStringLiteral("Nombre:"), kNegrita);
    l.celda(8, 2, QStringLiteral("Periodo"), kNegrita, true, true);
    l.celda(9, 2, QString(), {}, true, true);
    l.combinar(QStringLiteral("B8:B9"));
    l.ancho_columna(1, 3);
    l.ancho_columna(2, 24);
    for (int c = 3; c <= 40; ++c) l.ancho_columna(c, 12);
    return guardar(l, ruta);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-historial <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    const bool c = comparativo(carpeta + QStringLiteral("/PltCiompara.xlsx"));
    const bool a = analitico(carpeta + QStringLiteral("/AnalMovCaja.xlsx"));
    const bool p = provision_concepto(carpeta + QStringLiteral("/PlPrevConcepto.xlsx"));
    const bool e = emitido_persona(carpeta + QStringLiteral("/RecEmiPlant.xlsx"));
    return c && a && p && e ? 0 : 1;
}
