// Writes the management spreadsheet templates into <folder>/Plantillas (run by hand; the templates
// are committed): rpt_concep_periodo.xlsx (income of a concept by stall and period: concept in D4,
// periods in D5 and J5, groups from D8, stalls from row 10), plMedidas.xlsx (the yearly service
// statistics: sheet "Datos" from row 8, sheet "Resumenes" from row 4), Plant_Consumos.xlsx (one
// stall's readings over a range of periods, from row 7), PlConfConceptos.xlsx (the accounts of
// each concept, from row 7), and the issued-document lists PltDocEmitido.xlsx (kind in C4, period
// in C6, documents from row 10), Cdro_Emitidos.xlsx (from row 4) and Deta_Documentos.xlsx (dates
// in B2 and B3, lines from row 7).
//   zentavo-plantillas-gerencia <repository folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "plantillas_comun.h"

namespace {

using herramientas::encabezados;
using herramientas::guardar;
using herramientas::kNegrita;
using herramientas::kTitulo;

// Indexed from 0 by the month loop in medidas, so the order matters and there must be twelve:
// kMeses[0] is ENERO and kMeses[11] is DICIEMBRE.
const QStringList kMeses = {QStringLiteral("ENERO"),     QStringLiteral("FEBRERO"), QStringLiteral("MARZO"),
                            QStringLiteral("ABRIL"),     QStringLiteral("MAYO"),    QStringLiteral("JUNIO"),
                            QStringLiteral("JULIO"),     QStringLiteral("AGOSTO"),  QStringLiteral("SETIEMBRE"),
                            QStringLiteral("OCTUBRE"),   QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")};

// Column A is a narrow margin, so the title and headings start in B. Each label sits just left of
// the cell its value goes into: C4 for D4, C5 for D5 and I5 for J5. Row 8 and the columns from D
// on get no text here, because the groups depend on the periods asked for.
bool consolidado(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Consolidado"));
    l.celda(1, 2, QStringLiteral("REPORTE DE EMISIÓN, COBRO Y SALDO DE CONCEPTOS POR PUESTO Y PERIODO"), kTitulo);
    l.celda(4, 3, QStringLiteral("Concepto:"), kNegrita);
    l.celda(5, 3, QStringLiteral("Desde:"), kNegrita);
    l.celda(5, 9, QStringLiteral("Hasta:"), kNegrita);
    encabezados(l, 9, 2, {QStringLiteral("Id. Puesto"), QStringLiteral("Puesto")});
    l.ancho_columna(1, 3);
    l.ancho_columna(2, 11);
    l.ancho_columna(3, 24);
    // Sizes D to BH, 57 columns, ahead of the period groups; groups that run past BH would get the
    // default width.
    for (int c = 4; c <= 60; ++c) l.ancho_columna(c, 12);
    return guardar(l, ruta);
}

// Builds two sheets in turn. What is written goes to the sheet added last, so all of "Datos" must
// be finished before "Resumenes" is added.
bool medidas(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Datos"));
    l.celda(1, 1, QStringLiteral("ESTADÍSTICA ANUAL DE SERVICIOS DE LUZ Y AGUA"), kTitulo);
    encabezados(l, 7, 1, {QStringLiteral("Id. Persona"), QStringLiteral("Titular"), QStringLiteral("Puesto")});
    // These ten headings are one month's block. Their number is tied to the step of 10, the merge
    // up to col + 9 and the last column, 123; adding a value means changing all of them.
    const QStringList valores = {QStringLiteral("Luz Ant."),  QStringLiteral("Luz Act."),  QStringLiteral("Luz Cons."),
                                 QStringLiteral("Luz Fact."), QStringLiteral("Luz Deuda"), QStringLiteral("Agua Ant."),
                                 QStringLiteral("Agua Act."), QStringLiteral("Agua Cons."), QStringLiteral("Agua Fact."),
                                 QStringLiteral("Agua Deuda")};
    for (int m = 0; m < 12; ++m) {
        // Three columns identify the stall, so January starts at column 4 and each month is ten
        // columns further on: January takes 4 to 13 (D to M), February 14 to 23, and December 114
        // to 123.
        const int col = 4 + 10 * m;
        l.celda(6, col, kMeses[m], kNegrita, true, true);
        // The month name is in the leftmost cell of the range, which is the one a merged range
        // shows. For January the range is D6:M6, right above that month's ten headings in row 7.
        l.combinar(excel::direccion(6, col) + u':' + excel::direccion(6, col + 9));
        encabezados(l, 7, col, valores);
    }
    l.ancho_columna(1, 11);
    l.ancho_columna(2, 36);
    l.ancho_columna(3, 24);
    // 123 is the last column of December, 4 + 10 * 11 + 9.
    for (int c = 4; c <= 123; ++c) l.ancho_columna(c, 10);

    l.agregar_hoja(QStringLiteral("Resumenes"));
    l.celda(1, 1, QStringLiteral("RESUMEN POR PERIODO"), kTitulo);
    // Two bands of four columns share the same four headings in row 3, so only the band above
    // tells electricity (B to E) from water (F to I). Column A stays outside both.
    l.celda(2, 2, QStringLiteral("ENERGÍA ELÉCTRICA"), kNegrita, true, true);
    l.combinar(QStringLiteral("B2:E2"));
    l.celda(2, 6, QStringLiteral("AGUA"), kNegrita, true, true);
    l.combinar(QStringLiteral("F2:I2"));
    encabezados(l, 3, 1, {QStringLiteral("N°"), QStringLiteral("Consumo"), QStringLiteral("Facturado"),
                          QStringLiteral("Recaudado"), QStringLiteral("Adeudo"), QStringLiteral("Consumo"),
                          QStringLiteral("Facturado"), QStringLiteral("Recaudado"), QStringLiteral("Adeudo")});
    for (int c = 1; c <= 9; ++c) l.ancho_columna(c, c == 1 ? 6 : 13);
    return guardar(l, ruta);
}

// The labels in A3, A4 and D4 leave the cell to their right free for the value. The ten headings
// in row 6 go with the ten widths below, five columns being needed for neither service's own
// block: two name the period, then four are for electricity and four for water.
bool consumos(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Consumos"));
    l.celda(1, 1, QStringLiteral("HISTÓRICO DE CONSUMOS DEL PUESTO"), kTitulo);
    l.celda(3, 1, QStringLiteral("Puesto:"), kNegrita);
    l.celda(4, 1, QStringLiteral("Desde:"), kNegrita);
    l.celda(4, 4, QStringLiteral("Hasta:"), kNegrita);
    encabezados(l, 6, 1, {QStringLiteral("Periodo"), QStringLiteral("Nombre"), QStringLiteral("Luz Anterior"),
                          QStringLiteral("Luz Actual"), QStringLiteral("Luz Consumo"), QStringLiteral("Luz Monto"),
                          QStringLiteral("Agua Anterior"), QStringLiteral("Agua Actual"),
                          QStringLiteral("Agua Consumo"), QStringLiteral("Agua Monto")});
    const double anchos[] = {10, 20, 13, 13, 13, 12, 13, 13, 13, 12};
    // The array starts at 0 and the columns at 1, and the bound is written by hand: a new heading
    // needs a new width and a higher bound, or the loop would leave it unsized.
    for (int c = 1; c <= 10; ++c) l.ancho_columna(c, anchos[c - 1]);
    return guardar(l, ruta);
}

// Row 5 groups the 21 headings of row 6, and the merged ranges are fixed text that must follow the
// headings: PROVISIÓN covers the seven in G to M, CAJA the five in N to R and RECONOCIMIENTO the
// two in S and T. A heading inserted among them shifts the later ranges, and the widths with them.
bool conceptos(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Conceptos"));
    l.celda(1, 1, QStringLiteral("CONFIGURACIÓN CONTABLE DE CONCEPTOS"), kTitulo);
    l.celda(5, 7, QStringLiteral("PROVISIÓN"), kNegrita, true, true);
    l.combinar(QStringLiteral("G5:M5"));
    l.celda(5, 14, QStringLiteral("CAJA"), kNegrita, true, true);
    l.combinar(QStringLiteral("N5:R5"));
    l.celda(5, 19, QStringLiteral("RECONOCIMIENTO"), kNegrita, true, true);
    l.combinar(QStringLiteral("S5:T5"));
    encabezados(l, 6, 1,
                {QStringLiteral("Id. Concepto"), QStringLiteral("Descripción"), QStringLiteral("Ahorro"),
                 QStringLiteral("Ingreso"), QStringLiteral("Egreso"), QStringLiteral("Afecto IGV"),
                 QStringLiteral("Debe Afecto"), QStringLiteral("Debe Tributos"), QStringLiteral("Haber Afecto"),
                 QStringLiteral("Haber Tributos"), QStringLiteral("Debe Fracc."), QStringLiteral("Haber Fracc."),
                 QStringLiteral("Haber Capital Fracc."), QStringLiteral("Debe Mov. Caja"),
                 QStringLiteral("Haber Mov. Caja"), QStringLiteral("Debe Caja Ingreso"),
                 QStringLiteral("Haber Ingreso Impuesto"), QStringLiteral("Debe Cuenta Banco"),
                 QStringLiteral("Debe Reconoc."), QStringLiteral("Haber Reconoc."), QStringLiteral("Estado")});
    l.ancho_columna(1, 12);
    l.ancho_columna(2, 40);
    for (int c = 3; c <= 6; ++c) l.ancho_columna(c, 9);
    // Columns 7 to 20 are the account columns under the three bands; the six before them and the
    // state column after them are sized apart.
    for (int c = 7; c <= 20; ++c) l.ancho_columna(c, 15);
    l.ancho_columna(21, 8);
    return guardar(l, ruta);
}

// The labels in A4 and A6 are followed by an empty column B, because "Tipo de Movimiento:" is
// longer than column A is wide and a spreadsheet lets text run on into an empty neighbour. The
// values therefore go in column C.
bool documentos(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Documentos"));
    l.celda(1, 1, QStringLiteral("LISTA DE DOCUMENTOS EMITIDOS"), kTitulo);
    l.celda(4, 1, QStringLiteral("Tipo de Movimiento:"), kNegrita);
    l.celda(6, 1, QStringLiteral("Periodo:"), kNegrita);
    encabezados(l, 9, 1,
                {QStringLiteral("Movimiento"), QStringLiteral("Documento"), QStringLiteral("Estado"),
                 QStringLiteral("Serie"), QStringLiteral("Número"), QStringLiteral("Fec. Emisión"),
                 QStringLiteral("Periodo"), QStringLiteral("Id. Persona"), QStringLiteral("DNI"), QStringLiteral("RUC"),
                 QStringLiteral("Razón Social"), QStringLiteral("Sub Total"), QStringLiteral("IGV"),
                 QStringLiteral("Total"), QStringLiteral("Forma de Pago"), QStringLiteral("Fec. Vencimiento"),
                 QStringLiteral("Puesto"), QStringLiteral("Generado por"), QStringLiteral("Autoriza"),
                 QStringLiteral("Doc. Sustento"), QStringLiteral("Serie Sustento"), QStringLiteral("Número Sustento"),
                 QStringLiteral("Anulado por"), QStringLiteral("Fec. Anulación"), QStringLiteral("Glosa")});
    // One width for each of the 25 headings, in the same order: the 36 in eleventh place is for
    // Razón Social and the closing 40 for Glosa. Both lists and the loop bound have to change
    // together.
    const double anchos[] = {11, 22, 10, 7, 10, 12, 18, 11, 10, 12, 36, 11, 10, 11, 16,
                             12, 10, 14, 22, 18, 10, 12, 14, 12, 40};
    for (int c = 1; c <= 25; ++c) l.ancho_columna(c, anchos[c - 1]);
    return guardar(l, ruta);
}

// Writes no heading row: just the title in B1 and the widths of a margin, a wide column B and two
// more columns. Everything from row 4 on is left to the report.
bool emitidos(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Emitidos"));
    l.celda(1, 2, QStringLiteral("MONTOS EMITIDOS Y ADEUDADOS POR PERSONA Y PERIODO"), kTitulo);
    l.ancho_columna(1, 3);
    l.ancho_columna(2, 50);
    l.ancho_columna(3, 16);
    l.ancho_columna(4, 16);
    return guardar(l, ruta);
}

// Here the labels are short enough for column A, so the dates go right beside them in B2 and B3.
// The 17 headings in row 6 pair one to one with the 17 widths, and the lines begin directly below.
bool detalle(const QString& ruta) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Detalle"));
    l.celda(1, 1, QStringLiteral("DETALLE DE DOCUMENTOS EMITIDOS"), kTitulo);
    l.celda(2, 1, QStringLiteral("Desde:"), kNegrita);
    l.celda(3, 1, QStringLiteral("Hasta:"), kNegrita);
    encabezados(l, 6, 1,
                {QStringLiteral("Movimiento"), QStringLiteral("Documento"), QStringLiteral("Serie"),
                 QStringLiteral("Número"), QStringLiteral("Fec. Emisión"), QStringLiteral("Razón Social"),
                 QStringLiteral("Concepto"), QStringLiteral("Afecto"), QStringLiteral("Inafecto"),
                 QStringLiteral("Exonerado"), QStringLiteral("IGV"), QStringLiteral("Total"),
                 QStringLiteral("Doc. Sustento"), QStringLiteral("Serie Sustento"), QStringLiteral("Número Sustento"),
                 QStringLiteral("Fondo"), QStringLiteral("Estado")});
    const double anchos[] = {11, 22, 7, 10, 12, 36, 40, 11, 11, 11, 10, 11, 18, 10, 12, 20, 8};
    for (int c = 1; c <= 17; ++c) l.ancho_columna(c, anchos[c - 1]);
    return guardar(l, ruta);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: zentavo-plantillas-gerencia <carpeta del repositorio>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Plantillas");
    QDir().mkpath(carpeta);
    // The first result sets ok and the later ones are joined to it. Each call comes before && ok,
    // so a template that fails, say because its file cannot be written, does not stop the others,
    // yet the program still ends with 1.
    bool ok = consolidado(carpeta + QStringLiteral("/rpt_concep_periodo.xlsx"));
    ok = medidas(carpeta + QStringLiteral("/plMedidas.xlsx")) && ok;
    ok = consumos(carpeta + QStringLiteral("/Plant_Consumos.xlsx")) && ok;
    ok = conceptos(carpeta + QStringLiteral("/PlConfConceptos.xlsx")) && ok;
    ok = documentos(carpeta + QStringLiteral("/PltDocEmitido.xlsx")) && ok;
    ok = emitidos(carpeta + QStringLiteral("/Cdro_Emitidos.xlsx")) && ok;
    ok = detalle(carpeta + QStringLiteral("/Deta_Documentos.xlsx")) && ok;
    return ok ? 0 : 1;
}
