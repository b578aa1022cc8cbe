// Writes the cash desk's spreadsheet templates into <folder>/Plantillas (run by hand; the
// templates are committed). Only captions are written, in cells no export fills:
//   plCierrePer.xlsx  closings of a date range: B5-B7 and E5-E8, documents from row 13 (A-G),
//                     totals per document type beside them (H-I);
//   RptMovCaja.xlsx   movements between two dates: B6, B8, B10, H6, H8, lines from row 14 (A-D),
//                     the concept summary from row 31 (F, M, N);
//   PlMovCaja.xlsx    a fund's movements: A2, B4, B6, B8, rows from row 11 (A-J); the newest
//                     movement screen fills A2, B4 and rows from row 9 (A-P), so no heading sits there.
//   zentavo-plantillas-cajas <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plataforma/excel.h"

namespace {

using excel::Formato;

const Formato kTitulo{.negrita = true, .tamano = 14.0};
const Formato kNegrita{.negrita = true};
const Formato kMonto{.numero = QStringLiteral("#,##0.00")};

void encabezados(excel::LibroNuevo& l, int fila, int desde, const QStringList& textos) {
    for (int i = 0; i < textos.size(); ++i) l.celda(fila, desde + i, textos[i], kNegrita, true, true);
}

void anchos(excel::LibroNuevo& l, std::initializer_list<double> a) {
    int c = 1;
    for (double x : a) l.ancho_columna(c++, x);
}

bool guardar(const excel::LibroNuevo& l, const QString& ruta) {
    QString error;
    const bool ok = l.guardar(ruta, &error);
    std::printf("%s %s %s\n", ok ? "escrito" : "FALLO", qPrintable(ruta), qPrintable(error));
    return ok;
}

bool cierre_periodo(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Cierre"));
    l.celda(1, 1, QStringLiteral("CIERRE DE CAJA DEL PERIODO"), kTitulo);
    l.celda(5, 1, QStringLiteral("Fondo:"), kNegrita);
    l.celda(6, 1, QStringLiteral("Responsable:"), kNegrita);
    l.celda(7, 1, QStringLiteral("Periodo:"), kNegrita);
    l.celda(5, 4, QStringLiteral("Monto de Apertura"), kNegrita);
    l.celda(6, 4, QStringLiteral("Ingresos"), kNegrita);
    l.celda(7, 4, QStringLiteral("Egresos"), kNegrita);
    l.celda(8, 4, QStringLiteral("Monto de Cierre"), kNegrita);
    for (int f = 5; f <= 8; ++f) l.celda(f, 5, zv::Valor(), kMonto);
    encabezados(l, 12, 1,
                {QStringLiteral("Fecha"), QStringLiteral("Razón Social"), QStringLiteral("Operación"), QStringLiteral("Documento"),
                 QStringLiteral("Serie"), QStringLiteral("Número"), QStringLiteral("Total"), QStringLiteral("Tipo de Documento"),
                 QStringLiteral("Total por Tipo")});
    anchos(l, {12, 40, 10, 26, 8, 12, 12, 26, 14});
    return guardar(l, ruta);
}

bool movimientos_fechas(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Movimientos"));
    l.celda(2, 1, QStringLiteral("CONSULTA DE MOVIMIENTOS DE CAJA"), kTitulo);
    l.celda(6, 1, QStringLiteral("Fondo:"), kNegrita);
    l.celda(8, 1, QStringLiteral("Responsable:"), kNegrita);
    l.celda(6, 7, QStringLiteral("Ingresos"), kNegrita);
    l.celda(8, 7, QStringLiteral("Egresos"), kNegrita);
    encabezados(l, 13, 1, {QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Persona"), QStringLiteral("Monto")});
    encabezados(l, 30, 6, {QStringLiteral("Resumen por Concepto")});
    encabezados(l, 30, 13, {QStringLiteral("Ingresos"), QStringLiteral("Egresos")});
    anchos(l, {12, 36, 36, 12, 3, 36, 14, 12, 4, 4, 4, 4, 14, 14});
    return guardar(l, ruta);
}

bool movimientos_fondo(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Movimientos"));
    l.celda(4, 1, QStringLiteral("Fondo:"), kNegrita);
    l.celda(6, 1, QStringLiteral("Responsable:"), kNegrita);
    l.celda(8, 1, QStringLiteral("Periodo:"), kNegrita);
    anchos(l, {14, 40, 12, 40, 12, 12, 12, 24, 8, 12, 8, 12, 20, 8, 12, 10});
    return guardar(l, ruta);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-cajas <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    const bool a = cierre_periodo(carpeta + QStringLiteral("/plCierrePer.xlsx"));
    const bool b = movimientos_fechas(carpeta + QStringLiteral("/RptMovCaja.xlsx"));
    const bool c = movimientos_fondo(carpeta + QStringLiteral("/PlMovCaja.xlsx"));
    return a && b && c ? 0 : 1;
}
