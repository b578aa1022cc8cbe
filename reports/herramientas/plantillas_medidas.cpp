// Writes the metering spreadsheet templates into <folder>/Plantillas (run by hand; the templates
// are committed): plMedAnio.xlsx, the yearly control of readings (year in B4, rows from 8), and
// plConsumos.xlsx, one stall's consumption history (stall block in rows 5 to 12, periods from 14).
//   zentavo-plantillas-medidas <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plantillas_comun.h"

namespace {

using herramientas::encabezados;
using herramientas::guardar;
using herramientas::kNegrita;
using herramientas::kTitulo;

bool anual(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Medidas"));
    l.celda(1, 1, QStringLiteral("CONTROL DE MEDIDAS DE SERVICIOS"), kTitulo);
    l.celda(4, 1, QStringLiteral("Año:"), kNegrita);
    l.celda(6, 5, QStringLiteral("ENERGÍA ELÉCTRICA"), kNegrita, true, true);
    l.combinar(QStringLiteral("E6:M6"));
    l.celda(6, 14, QStringLiteral("AGUA"), kNegrita, true, true);
    l.combinar(QStringLiteral("N6:V6"));
    const QStringList lectura = {QStringLiteral("Fecha Medida"), QStringLiteral("Med. Anterior"),
                                 QStringLiteral("Med. Actual"),  QStringLiteral("Consumo"),
                                 QStringLiteral("Monto"),        QStringLiteral("Orden Cobro"),
                                 QStringLiteral("Facturado"),    QStringLiteral("Comprobante"),
                                 QStringLiteral("Saldo")};
    encabezados(l, 7, 1, {QStringLiteral("Id. Puesto"), QStringLiteral("Cod. Interno"), QStringLiteral("Titular"),
                          QStringLiteral("Periodo")});
    encabezados(l, 7, 5, lectura);
    encabezados(l, 7, 14, lectura);
    const double anchos[] = {10, 12, 36, 18, 12, 12, 12, 10, 11, 15, 11, 15, 11};
    for (int c = 1; c <= 22; ++c) l.ancho_columna(c, anchos[c <= 13 ? c - 1 : c - 10]);
    return guardar(l, ruta);
}

bool consumos(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Consumos"));
    l.celda(1, 1, QStringLiteral("CONSUMO DE SERVICIOS POR PUESTO"), kTitulo);
    encabezados(l, 4, 1, {QStringLiteral("Cod. Puesto")});
    encabezados(l, 4, 3, {QStringLiteral("Descripción")});
    encabezados(l, 4, 5, {QStringLiteral("N° Puestos"), QStringLiteral("Trampa de Grasa"), QStringLiteral("Tarifa")});
    l.celda(6, 1, QStringLiteral("Asignado a:"), kNegrita);
    l.celda(7, 1, QStringLiteral("Tipo de Asignación:"), kNegrita);
    l.celda(9, 1, QStringLiteral("ELECTRICIDAD"), kNegrita, true, true);
    l.celda(9, 4, QStringLiteral("AGUA"), kNegrita, true, true);
    const QStringList filas = {QStringLiteral("Conexión"), QStringLiteral("Origen del Medidor"),
                               QStringLiteral("Medidor Funciona")};
    for (int i = 0; i < filas.size(); ++i) {
        l.celda(10 + i, 1, filas[i], kNegrita);
        l.celda(10 + i, 4, filas[i], kNegrita);
    }
    encabezados(l, 13, 1, {QStringLiteral("Periodo"), QStringLiteral("Luz Anterior"), QStringLiteral("Luz Actual"),
                           QStringLiteral("Luz Consumo"), QStringLiteral("Agua Anterior"),
                           QStringLiteral("Agua Actual"), QStringLiteral("Agua Consumo")});
    const double anchos[] = {22, 20, 14, 18, 20, 16, 22};
    for (int c = 1; c <= 7; ++c) l.ancho_columna(c, anchos[c - 1]);
    return guardar(l, ruta);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-medidas <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    const bool a = anual(carpeta + QStringLiteral("/plMedAnio.xlsx"));
    const bool c = consumos(carpeta + QStringLiteral("/plConsumos.xlsx"));
    return a && c ? 0 : 1;
}
