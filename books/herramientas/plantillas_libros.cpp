// Writes the period books' spreadsheet templates into <folder>/Plantillas (run by hand; the
// templates are committed). Only captions are written, in cells no export fills: B4 period,
// B5 RUC and B6 business name beside their captions, headings in row 9, rows from 10.
//   zentavo-plantillas-libros <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plataforma/excel.h"

namespace {

using excel::Formato;

// Builds a one-sheet workbook in memory and touches the disk only in guardar; a failed save is
// reported on stdout and returned as false, so the caller can go on with the next template.
bool plantilla(const QString& ruta, const QString& titulo, const QStringList& encabezados) {
    const Formato negrita{.negrita = true};
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Libro"));
    l.celda(1, 1, titulo, Formato{.negrita = true, .tamano = 14.0});
    l.celda(4, 1, QStringLiteral("PERIODO:"), negrita);
    l.celda(5, 1, QStringLiteral("RUC:"), negrita);
    l.celda(6, 1, QString::fromUtf8("APELLIDOS Y NOMBRES, DENOMINACIÓN O RAZÓN SOCIAL:"), negrita);
    // The list is zero-based and sheet columns start at 1, so the first heading lands in A9.
    // Reordering the list moves the columns.
    for (int i = 0; i < encabezados.size(); ++i) {
        l.celda(9, i + 1, encabezados[i], negrita, true, true);
        // The cast gives std::max two doubles, as it needs one common type. "FECHA" (5 + 2 = 7)
        // gets the minimum of 12; "NÚMERO CORRELATIVO" (18 + 2) gets 20.
        l.ancho_columna(i + 1, std::max(12.0, static_cast<double>(encabezados[i].size()) + 2));
    }
    QString error;
    const bool ok = l.guardar(ruta, &error);
    std::printf("%s %s %s\n", ok ? "escrito" : "FALLO", qPrintable(ruta), qPrintable(error));
    return ok;
}

// Decoding as UTF-8 keeps the accents and makes "Ú" count as one character, not two bytes, when
// plantilla sizes the column.
QStringList u(std::initializer_list<const char*> t) {
    QStringList r;
    for (const char* x : t) r << QString::fromUtf8(x);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-libros <carpeta del repositorio>\n");
        return 2;
    }
    // The argument arrives in the system's local encoding, unlike the UTF-8 headings. The closing
    // slash lets file names be appended directly.
    const QString c = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas/");
    // Also creates missing parent folders and accepts an existing one, so the tool can be run
    // again.
    QDir().mkpath(c);
    bool ok = plantilla(c + QStringLiteral("PlLibroDiario.xlsx"), QStringLiteral("FORMATO 5.1: LIBRO DIARIO"),
                        u({"NÚMERO CORRELATIVO", "FECHA", "GLOSA", "LIBRO", "CORRELATIVO", "DOC. SUSTENTO", "CÓDIGO CUENTA",
                           "DENOMINACIÓN", "DEBE", "HABER"}));
    // &= still evaluates the call when ok is already false, so one failed template does not stop
    // the others; && would skip them. "IGV" repeats among these headings, so only position tells
    // those columns apart.
    ok &= plantilla(c + QStringLiteral("PlLibroRCompra.xlsx"), QStringLiteral("FORMATO 8.1: REGISTRO DE COMPRAS"),
                    u({"CORRELATIVO", "FECHA EMISIÓN", "FECHA VENCIMIENTO", "T.D.", "SERIE - NÚMERO", "AÑO DUA", "DOC. DUA",
                       "T.D. EMISOR", "NÚMERO DOCUMENTO", "RAZÓN SOCIAL", "BASE IMPONIBLE", "IGV", "IMPONIBLE EXPORTACIÓN", "IGV",
                       "IMPONIBLE NO GRAVADO", "IGV", "TOTAL NO GRAVADAS", "ISC", "OTROS TRIBUTOS", "TOTAL DOCUMENTO",
                       "COMPROBANTE NO SUJETO", "DETRACCIÓN NÚMERO", "DETRACCIÓN FECHA", "TIPO CAMBIO", "FECHA", "TIPO",
                       "SERIE", "NÚMERO"}));
    ok &= plantilla(c + QStringLiteral("PlLibroRVenta.xlsx"), QStringLiteral("FORMATO 14.1: REGISTRO DE VENTAS E INGRESOS"),
                    u({"CORRELATIVO", "FECHA EMISIÓN", "FECHA VENCIMIENTO", "T.D.", "SERIE", "NÚMERO", "T.DOC CLIENTE",
                       "NÚM. DOCUMENTO", "RAZÓN SOCIAL", "EXPORTACIÓN", "B. IMPONIBLE GRAVADA", "EXONERADA", "INAFECTA", "I.S.C.",
                       "I.G.V.", "OTROS TRIBUTOS", "TOTAL DOCUMENTO", "TIPO DE CAMBIO", "FECHA MODIFICA", "DOCUMENTO MODIFICA",
                       "SERIE MODIFICA", "NÚMERO MODIFICA"}));
    ok &= plantilla(c + QStringLiteral("PlLibroCajaBancos.xlsx"),
                    QStringLiteral("FORMATO 1.1: LIBRO CAJA Y BANCOS - DETALLE DE LOS MOVIMIENTOS DEL EFECTIVO"),
                    u({"CÓDIGO ÚNICO", "FECHA ASIENTO", "DESCRIPCIÓN DE LA OPERACIÓN", "CÓDIGO CUENTA", "DENOMINACIÓN", "DEUDOR",
                       "ACREEDOR"}));
    // A single failed template is enough for 1; a missing argument has already returned 2.
    return ok ? 0 : 1;
}
