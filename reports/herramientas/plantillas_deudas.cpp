// Writes the debt-board spreadsheet templates into <folder>/Plantillas (run by hand; the templates
// are committed): hist_Deudas.xlsx (persons' blocks from row 5), cdr_per_socio.xlsx and
// cdr_per_inquilino.xlsx (period in C5, rows from 8), PlDeudaxPer.xlsx (period in B2, rows from 5),
// PlAnalDeuda.xlsx (period in B4, rows from 7), DeuConcp.xlsx (concepts in row 4 from D, rows from
// 5) and RptDeudas.xlsx (rows from 6).
//   zentavo-plantillas-deudas <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plantillas_comun.h"

namespace {

using herramientas::encabezados;
using herramientas::guardar;
using herramientas::kNegrita;
using herramientas::kTitulo;

// One row of the table in main. The rows are filled by position, so a field added or moved here
// means changing every row there.
struct Plantilla {
    const char* archivo;
    const char* hoja;
    const char* titulo;
    int fila_etiqueta, col_etiqueta;  // "Periodo:" (0: none)
    // Row 0 means no heading row, as in hist_Deudas.xlsx; otherwise the headings run rightwards
    // from this column.
    int fila_encabezados, col_encabezados;
    QStringList encabezados;
    // Widths count from column A, not from col_encabezados. In cdr_per_socio.xlsx the 12 headings
    // start in column B, so there are 13 widths and the first, 4, is for the empty column A.
    std::vector<double> anchos;
};

// Positions are 1-based, and zero rows skip their part. For PlDeudaxPer.xlsx the label goes to A2,
// which leaves B2 for the period, and six headings fill A4 to F4.
bool escribir(const QString& carpeta, const Plantilla& p) {
    excel::LibroNuevo l;
    l.agregar_hoja(QString::fromUtf8(p.hoja));
    l.celda(1, 1, QString::fromUtf8(p.titulo), kTitulo);
    if (p.fila_etiqueta > 0) l.celda(p.fila_etiqueta, p.col_etiqueta, QStringLiteral("Periodo:"), kNegrita);
    if (p.fila_encabezados > 0) encabezados(l, p.fila_encabezados, p.col_encabezados, p.encabezados);
    // The vector is 0-based and the columns 1-based, hence the +1. The list may be longer than the
    // headings: DeuConcp.xlsx has 3 headings but 12 widths, so D to L are already sized for the
    // concepts.
    for (size_t c = 0; c < p.anchos.size(); ++c) l.ancho_columna(static_cast<int>(c) + 1, p.anchos[c]);
    return guardar(l, carpeta + u'/' + QString::fromLatin1(p.archivo));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A missing argument ends with 2, which tells a wrong call apart from a failed write, which
    // ends with 1.
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-deudas <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    const std::vector<Plantilla> plantillas = {
        {"hist_Deudas.xlsx", "Deudas", "CUADRO DE PAGOS PENDIENTES POR PERSONA", 0, 0, 0, 0, {},
         {44, 15, 13, 13, 13, 13, 13, 13, 13}},
        {"cdr_per_socio.xlsx", "Socios", "CUADRO DE PENDIENTES DE PAGO - SOCIOS", 5, 2, 7, 2,
         {"Periodo", "Id. Persona", "Apellidos y Nombres", "Puesto", "Manten.", "Aportación", "Asistencia",
          "Cons. Eléctrico", "Cons. Agua", "Cable", "Alquiler Mesas", "Multas"},
         {4, 10, 12, 40, 14, 12, 12, 12, 15, 12, 10, 14, 10}},
        {"cdr_per_inquilino.xlsx", "Inquilinos", "CUADRO DE PENDIENTES DE PAGO - INQUILINOS", 5, 2, 7, 2,
         {"Periodo", "Id. Persona", "Apellidos y Nombres", "Puesto", "Alquiler", "Cons. Elect.", "Cons. Agua",
          "Alquiler Mesas"},
         {4, 10, 12, 40, 14, 12, 12, 12, 14}},
        {"PlDeudaxPer.xlsx", "Deudas", "DEUDAS A PERIODO", 2, 1, 4, 1,
         {"Socio", "Apellidos y Nombres", "Id. Concepto", "Concepto", "Saldo", "Periodo"}, {12, 40, 12, 36, 12, 10}},
        {"PlAnalDeuda.xlsx", "Analitico", "ANALITICO DE DEUDAS", 4, 1, 6, 1,
         {"Id. Persona", "Apellidos y Nombres", "Id. Concepto", "Concepto", "Id. Puesto", "Puesto", "Periodo", "Saldo"},
         {12, 40, 12, 36, 10, 16, 18, 12}},
        {"DeuConcp.xlsx", "Conceptos", "DEUDAS POR CONCEPTO", 0, 0, 4, 1,
         {"Id. Persona", "Apellidos y Nombres", "Total"}, {12, 40, 12, 18, 18, 18, 18, 18, 18, 18, 18, 18}},
        {"RptDeudas.xlsx", "Deudas", "REPORTE DE DEUDAS PENDIENTES", 0, 0, 5, 1,
         {"Id. Persona", "Apellidos y Nombres", "Id. Concepto", "Concepto", "Fec. Emision", "Periodo", "Saldo",
          "Usuario Reg.", "Puesto"},
         {12, 40, 12, 36, 12, 10, 12, 14, 16}},
    };
    bool ok = true;
    // The call stands before && so that it runs even after a failure: the remaining templates are
    // still written, and one failure is enough to make the result false.
    for (const auto& p : plantillas) ok = escribir(carpeta, p) && ok;
    return ok ? 0 : 1;
}
