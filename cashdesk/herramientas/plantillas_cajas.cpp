// Writes the cash desk's spreadsheet templates into <folder>/Plantillas (run by hand; the
// templates are committed). Only captions are written, in cells no export fills:
//   plCierrePer.xlsx  closings of a date range: B5-B7 and E5-E8, documents from row 13 (A-G),
//                     totals per document type beside them (H-I);
//   RptMovCaja.xlsx   movements between two dates: B6, B8, B10, H6, H8, lines from row 14 (A-D),
//                     the concept summary from row 31 (F, M, N);
//   PlMovCaja.xlsx    a fund's movements: A2, B4, B6, B8, rows from row 11 (A-J) or, by fund through the
//                     issued documents, from row 12 (A-M); the newest
//                     movement screen fills A2, B4 and rows from row 9 (A-P), so no heading sits there.
//   MvCjaPlant.xlsx   one template for two cell maps (B5, B8, K5-K8, rows from 13; D4, D6, L4-L6,
//                     rows from 10): only a title in A1, since each map's data runs over the other's.
//   PlCaja.xlsx       movements by closing: A5, F5, rows from row 8 (A-I) under headings in row 7.
//   PlCaja_Concepto.xlsx  the same with lines: A5, E5, rows from row 9 (A-H) under row 8.
//   pltPanel.xlsx     the all-movements panel: A3, E3, C5, D5, F4-F6, concepts from row 11 (A-D),
//                     document types from row 6 and kinds of person from row 29 (H-K).
//   plcjadetalle.xlsx / plcjacabecera.xlsx  a fund's lines / documents: B2, rows from row 6.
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

bool plantilla_titulo(const QString& ruta, const QString& hoja, const QString& titulo, std::initializer_list<double> a) {
    excel::LibroNuevo l;
    l.agregar_hoja(hoja);
    l.celda(1, 1, titulo, kTitulo);
    anchos(l, a);
    return guardar(l, ruta);
}

bool movimientos_cierre(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Movimientos"));
    l.celda(2, 1, QStringLiteral("MOVIMIENTOS DE CAJA POR CIERRE"), kTitulo);
    l.celda(4, 1, QStringLiteral("Fondo de Operaciones"), kNegrita);
    encabezados(l, 7, 1,
                {QStringLiteral("Fecha"), QStringLiteral("Operación"), QStringLiteral("Documento"), QStringLiteral("Serie"),
                 QStringLiteral("Número"), QStringLiteral("Razón Social"), QStringLiteral("Ingreso"), QStringLiteral("Egreso"),
                 QStringLiteral("Saldo")});
    anchos(l, {12, 11, 26, 8, 12, 40, 12, 12, 12});
    return guardar(l, ruta);
}

bool movimientos_cierre_conceptos(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Movimientos"));
    l.celda(2, 1, QStringLiteral("MOVIMIENTOS DE CAJA CON DETALLE DE CONCEPTOS"), kTitulo);
    l.celda(4, 1, QStringLiteral("Fondo de Operaciones"), kNegrita);
    encabezados(l, 8, 1,
                {QStringLiteral("Fecha"), QStringLiteral("Código"), QStringLiteral("Concepto"), QStringLiteral("Ingreso"),
                 QStringLiteral("Egreso"), QStringLiteral("Ingreso Doc."), QStringLiteral("Egreso Doc."), QStringLiteral("Saldo")});
    anchos(l, {12, 10, 44, 12, 12, 12, 12, 12});
    return guardar(l, ruta);
}

bool panel(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Panel"));
    l.celda(1, 1, QStringLiteral("MOVIMIENTOS DE CAJA"), kTitulo);
    l.celda(5, 2, QStringLiteral("Periodo:"), kNegrita);
    l.celda(4, 5, QStringLiteral("Subtotal"), kNegrita);
    l.celda(5, 5, QStringLiteral("Impuesto"), kNegrita);
    l.celda(6, 5, QStringLiteral("Total"), kNegrita);
    for (int f = 4; f <= 6; ++f) l.celda(f, 6, zv::Valor(), kMonto);
    encabezados(l, 10, 1, {QStringLiteral("Concepto"), QStringLiteral("Subtotal"), QStringLiteral("Impuesto"), QStringLiteral("Total")});
    encabezados(l, 5, 8,
                {QStringLiteral("Tipo de Documento / Persona"), QStringLiteral("Subtotal"), QStringLiteral("Impuesto"),
                 QStringLiteral("Total")});
    anchos(l, {40, 12, 12, 12, 20, 14, 3, 30, 12, 12, 12});
    return guardar(l, ruta);
}

bool fondo_lineas(const QString& ruta, const QString& titulo, const QStringList& columnas, std::initializer_list<double> a) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Movimientos"));
    l.celda(1, 1, titulo, kTitulo);
    l.celda(2, 1, QStringLiteral("Fondo:"), kNegrita);
    encabezados(l, 5, 1, columnas);
    anchos(l, a);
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
    const bool d = plantilla_titulo(carpeta + QStringLiteral("/MvCjaPlant.xlsx"), QStringLiteral("Movimientos"),
                                    QStringLiteral("MOVIMIENTOS DE CAJA"), {4, 14, 12, 14, 12, 12, 12, 36, 30, 20, 14, 14, 14, 14, 14, 14});
    const bool e = movimientos_cierre(carpeta + QStringLiteral("/PlCaja.xlsx"));
    const bool f = movimientos_cierre_conceptos(carpeta + QStringLiteral("/PlCaja_Concepto.xlsx"));
    const bool g = panel(carpeta + QStringLiteral("/pltPanel.xlsx"));
    const bool h = fondo_lineas(carpeta + QStringLiteral("/plcjadetalle.xlsx"), QStringLiteral("MOVIMIENTOS DE CAJA POR LÍNEA"),
                                {QStringLiteral("Fecha"), QStringLiteral("Descripción"), QStringLiteral("Código"), QStringLiteral("DNI"),
                                 QStringLiteral("RUC"), QStringLiteral("Razón Social"), QStringLiteral("Ingreso"), QStringLiteral("Egreso"),
                                 QStringLiteral("Saldo"), QStringLiteral("Documento"), QStringLiteral("Serie"), QStringLiteral("Número"),
                                 QStringLiteral("Doc. Sustento"), QStringLiteral("Serie"), QStringLiteral("Número"), QStringLiteral("Periodo")},
                                {12, 36, 10, 10, 12, 36, 12, 12, 12, 24, 8, 12, 20, 8, 12, 10});
    const bool i = fondo_lineas(carpeta + QStringLiteral("/plcjacabecera.xlsx"), QStringLiteral("MOVIMIENTOS DE CAJA POR DOCUMENTO"),
                                {QStringLiteral("Fecha"), QStringLiteral("Código"), QStringLiteral("DNI"), QStringLiteral("RUC"),
                                 QStringLiteral("Razón Social"), QStringLiteral("Ingreso"), QStringLiteral("Egreso"), QStringLiteral("Saldo"),
                                 QStringLiteral("Documento"), QStringLiteral("Serie"), QStringLiteral("Número"),
                                 QStringLiteral("Doc. Sustento"), QStringLiteral("Serie"), QStringLiteral("Número")},
                                {12, 10, 10, 12, 36, 12, 12, 12, 24, 8, 12, 20, 8, 12});
    return a && b && c && d && e && f && g && h && i ? 0 : 1;
}
