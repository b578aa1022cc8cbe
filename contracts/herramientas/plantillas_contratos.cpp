// Writes the two lease templates into <folder>/Plantillas (run by hand; they are committed):
//   PltContrato.docx  the current lease text's template: the cooperative's letterhead in the
//                     page header and as the first paragraph; the text is appended after it.
//   PltContrato.doc   the older text's template, the same letterhead, also a .docx package.
//   Cont_Activos.xlsx the active contracts: headings in row 6, the contracts from row 7 in A to
//                     G, and in J7:J18 the count of contracts ending in each month (0 until the
//                     export writes a month's count), its name in I.
//   zentavo-plantillas-contratos <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plataforma/documentos.h"
#include "plataforma/excel.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-contratos <carpeta del repositorio>\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas"));
    using documentos::Corrida;
    const std::vector<documentos::Parrafo> membrete = {
        {Corrida{QStringLiteral("COOPERATIVA DE SERVICIOS MÚLTIPLES DEL MERCADO"), true}},
        {Corrida{QStringLiteral("Administración - Contratos de Arrendamiento de Puestos")}},
    };
    const std::vector<documentos::Parrafo> cuerpo = {
        {Corrida{QStringLiteral("COOPERATIVA DE SERVICIOS MÚLTIPLES DEL MERCADO"), true}},
        {},
    };
    int fallos = 0;
    for (const char* nombre : {"PltContrato.docx", "PltContrato.doc"}) {
        QString error;
        if (!documentos::crear_docx(carpeta.filePath(QString::fromLatin1(nombre)), cuerpo, membrete, &error)) {
            std::fprintf(stderr, "%s: %s\n", nombre, qPrintable(error));
            ++fallos;
        }
    }
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Contratos"));
    const excel::Formato negrita{.negrita = true};
    l.celda(1, 1, QStringLiteral("LISTADO DE CONTRATOS DE ALQUILER VIGENTES"), {.negrita = true, .tamano = 14.0});
    const char* const titulos[] = {"Cod. Contrato", "Titular", "Puesto", "Firma", "Desde", "Hasta", "Monto"};
    for (int c = 0; c < 7; ++c) l.celda(6, c + 1, QString::fromUtf8(titulos[c]), negrita, true, true);
    l.celda(6, 9, QStringLiteral("Vencen en"), negrita, true, true);
    l.celda(6, 10, QStringLiteral("Contratos"), negrita, true, true);
    const char* const meses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                                 "SETIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    for (int m = 0; m < 12; ++m) {
        l.celda(7 + m, 9, QString::fromLatin1(meses[m]), {}, false, true);
        l.celda(7 + m, 10, 0, {}, false, true);
    }
    const double anchos[] = {12, 36, 10, 11, 11, 11, 12, 2, 12, 10};
    for (int c = 0; c < 10; ++c) l.ancho_columna(c + 1, anchos[c]);
    QString error;
    if (!l.guardar(carpeta.filePath(QStringLiteral("Cont_Activos.xlsx")), &error)) {
        std::fprintf(stderr, "Cont_Activos.xlsx: %s\n", qPrintable(error));
        ++fallos;
    }
    return fallos ? 1 : 0;
}
