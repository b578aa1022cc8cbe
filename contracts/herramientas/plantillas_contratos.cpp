// Writes the two lease templates into <folder>/Plantillas (run by hand; they are committed):
//   PltContrato.docx  the current lease text's template: the cooperative's letterhead in the
//                     page header and as the first paragraph; the text is appended after it.
//   PltContrato.doc   the older text's template, the same letterhead, also a .docx package.
//   zentavo-plantillas-contratos <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plataforma/documentos.h"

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
    return fallos ? 1 : 0;
}
