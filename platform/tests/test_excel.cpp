/*
 * Checks reading, writing and styling of .xlsx workbooks, both against files built here and
 * against LibreOffice. Each fixture test starts with a freshly written template in Plantillas;
 * exportar copies it through plantillas::copiar, edits the copy with excel::Libro and saves it,
 * and the tests then read the result back with excel::leer_hoja. Where the stored XML matters, the
 * tests look at single entries of the package instead. Edits made on a Libro must be followed by
 * guardar before anything reads the file. The literal values in exportar are shared state: several
 * tests expect exactly those cells, styles and widths.
 */
#include <zip.h>

#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "comun.h"
#include "paquete.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "xml.h"

using namespace prueba_plataforma;
using plataforma::Paquete;

namespace {

// Returns the SHA-256 of the whole file, so two equal results mean unchanged bytes. A file that
// can't be opened gives an empty array, which would also equal another unopened file's result.
QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Gives one entry of the package as raw bytes. An empty result stands for a package that didn't
// open, a missing entry or an empty one; the calculation chain test uses this to see that an entry
// is gone.
QByteArray parte(const QString& ruta, const QString& nombre) {
    Paquete p;
    if (!p.abrir(ruta, true)) return {};
    return p.leer(nombre).value_or(QByteArray());
}

// A template as the cooperative would keep one: a merged bold title on a grey fill, column
// widths, bold column headings with borders, and a date format in a cell of its own.
void crear_plantilla(const QString& ruta) {
    // The numbers chosen here come back as expectations in the style and width tests. The last
    // argument of the title's celda call gives the grey fill, and the last one of the headings
    // gives the thin border.
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Hoja1"));
    l.celda(1, 1, QStringLiteral("REPORTE DE MEDIDORES"), {.negrita = true, .tamano = 14}, true);
    l.combinar(QStringLiteral("A1:D1"));
    const QStringList cabeceras{QStringLiteral("Código"), QStringLiteral("Importe"), QStringLiteral("Fecha"),
                                QStringLiteral("Nota")};
    // Columns count from 1 but the list from 0, hence c - 1. The widths come out as 14, 18, 22 and
    // 26 for columns A to D; exportar later changes B from 18 to 15.
    for (int c = 1; c <= 4; ++c) {
        l.celda(3, c, cabeceras[c - 1], {.negrita = true}, false, true);
        l.ancho_columna(c, 10 + c * 4);
    }
    // A second sheet lets the tests show that selecting a sheet redirects the writes, and that
    // reading by name picks the right one.
    l.agregar_hoja(QStringLiteral("Resumen"));
    l.celda(1, 1, QStringLiteral("Otra hoja"));
    std::string error;
    QString e;
    // ASSERT_TRUE only leaves this helper, not its caller. The failure still counts as fatal for
    // the test, so GoogleTest skips the test body when it happens during SetUp.
    ASSERT_TRUE(l.guardar(ruta, &e)) << e.toStdString();
}

// Fixture for the tests that need files. It adds the template to what ConCarpeta prepares, and the
// template is written again for each test, so no test sees another's changes to it.
class Excel : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        // The folder has to exist before crear_plantilla saves into it.
        ASSERT_TRUE(QDir().mkpath(ruta("Plantillas")));
        crear_plantilla(ruta("Plantillas/plPrueba.xlsx"));
    }

    // Copies and fills the template as an export does; returns the copy.
    QString exportar() {
        // The checks in this method are EXPECT_ ones because GoogleTest's ASSERT_ macros need a
        // function returning void. A failed copy is therefore handled by hand: the method returns
        // an empty path, since the steps below dereference destino.
        auto destino = plantillas::copiar(QStringLiteral("plPrueba.xlsx"), QStringLiteral("Pdr"));
        EXPECT_TRUE(destino.has_value());
        if (!destino) return {};
        excel::Libro libro;
        EXPECT_TRUE(libro.abrir(*destino)) << libro.error().toStdString();
        // No sheet has been selected yet, so this fixes the default: the writes below go to Hoja1
        // until seleccionar_hoja is called.
        EXPECT_EQ(libro.hoja_actual(), QStringLiteral("Hoja1"));
        // Passed as text, so the leading zeros must survive. The reading test expects the string
        // 00123, not the number 123.
        EXPECT_TRUE(libro.escribir(4, 1, QStringLiteral("00123")));
        // The trailing zero is not significant: the value is read back as equal to 1234.5, and the
        // CSV shows 1234.5 because this cell gets no number format.
        EXPECT_TRUE(libro.escribir(4, 2, zv::Decimal::desde_texto(QStringLiteral("1234.50")).value()));
        // A date needs a number format as well as a value, or it would read back as a plain
        // number. The style test finds dd/mm/yyyy on this cell although no formato call sets it.
        EXPECT_TRUE(libro.escribir(4, 3, QDate(2025, 1, 15)));
        // The text holds the characters XML must escape plus two leading spaces, which a careless
        // writer or reader would trim. It must come back character for character.
        EXPECT_TRUE(libro.escribir(QStringLiteral("D4"), QStringLiteral("  con <marcas> & \"comillas\"")));
        EXPECT_TRUE(libro.formato(4, 4, {.negrita = true, .cursiva = true, .tamano = 16}));
        EXPECT_TRUE(libro.escribir(5, 1, QStringLiteral("0456")));
        EXPECT_TRUE(libro.escribir(5, 2, zv::Decimal(-7)));
        EXPECT_TRUE(libro.escribir(5, 3, zv::fecha_vacia()));  // shows blank
        // Row 2 lies between rows the template has: it must land in order.
        EXPECT_TRUE(libro.escribir(2, 2, QStringLiteral("Periodo 2025")));
        // A heading as the exports make them: merged, centred, white on a dark fill; a total formula.
        EXPECT_TRUE(libro.escribir(6, 1, QStringLiteral("TOTALES")));
        // This merge becomes the second one in the sheet, after the template's A1:D1. The next
        // call is refused because B6 would belong to two merges, and the one after it because a
        // single cell is not a range.
        EXPECT_TRUE(libro.combinar(QStringLiteral("A6:B6")));
        EXPECT_FALSE(libro.combinar(QStringLiteral("B6:C6")));  // overlaps
        EXPECT_FALSE(libro.combinar(QStringLiteral("A1:A1")));
        // Only the fields named in the braces are applied. The call after this one gives just the
        // border, and the style test expects A6 to have fill, white font, centring and border
        // together.
        EXPECT_TRUE(libro.formato(6, 1, {.alinear = QStringLiteral("centro"), .vertical = QStringLiteral("centro"),
                                         .relleno = QColor(21, 96, 130), .color = QColor(Qt::white)}));
        EXPECT_TRUE(libro.formato(6, 1, {.borde = true}));  // keeps the fill and the font
        // An explicit false removes a border, which differs from leaving the field out. D3 loses
        // the one the template gave it, while A3 keeps its own.
        EXPECT_TRUE(libro.formato(3, 4, {.borde = false}));
        // Replaces the template's width of 18 for column B. The sheet must still have four col
        // entries afterwards, so the existing entry is changed rather than a second one added.
        EXPECT_TRUE(libro.ancho_columna(2, 15));
        // The leading equals sign is accepted here but not stored: the formula is read back as
        // SUM(B4:B5). Its result is 1234.5 - 7 = 1227.5, which LibreOffice shows as 1,227.50 under
        // the format set next.
        EXPECT_TRUE(libro.escribir_formula(6, 3, QStringLiteral("=SUM(B4:B5)")));
        EXPECT_TRUE(libro.formato(6, 3, {.numero = QStringLiteral("#,##0.00")}));
        EXPECT_TRUE(libro.formato(5, 2, {.numero = QStringLiteral("0.000")}));
        // Each axis has its own words: arriba is not a horizontal alignment and izquierda is not a
        // vertical one. The refused calls must leave B5 as it was, with format 0.000 and no
        // alignment, as the style test confirms.
        EXPECT_FALSE(libro.formato(5, 2, {.alinear = QStringLiteral("arriba")}));
        EXPECT_FALSE(libro.formato(5, 2, {.vertical = QStringLiteral("izquierda")}));
        // The template names no view: one is made; a second call moves the same selection.
        EXPECT_TRUE(libro.activar_celda(QStringLiteral("C5")));
        // The last accepted call decides the active cell, so the sheet is read back with A1 and
        // not C5. The refused A0 below, whose row is below 1, must not move it.
        EXPECT_TRUE(libro.activar_celda(QStringLiteral("A1")));
        EXPECT_FALSE(libro.activar_celda(QStringLiteral("A0")));
        // Sheet names match without regard to case. From here on the writes go to Resumen, so B2
        // receives 42 there while B2 of Hoja1 keeps Periodo 2025.
        EXPECT_TRUE(libro.seleccionar_hoja(QStringLiteral("resumen")));
        EXPECT_TRUE(libro.escribir(QStringLiteral("B2"), zv::Decimal(42)));
        // One save covers the edits on both sheets. Callers read the file by its path, so nothing
        // they check would be there without this step.
        EXPECT_TRUE(libro.guardar()) << libro.error().toStdString();
        return *destino;
    }
};

// Needs no files, so it is a plain TEST outside the fixture. It pins the conversion between cell
// addresses and row and column numbers in both directions, including the limits of the sheet.
TEST(DireccionesExcel, SeLeenYSeEscriben) {
    struct Caso {
        const char* dir;
        bool valida;
        int fila, col;
    };
    // Column letters are read as base 26 with A as 1: AB is 1 * 26 + 2 = 28, and XFD is 24 * 676 +
    // 6 * 26 + 4 = 16384, the last column. XFE and row 1048577 are one past the limits. Dollar
    // signs, lower case and surrounding blanks are accepted; row 0, a missing part, a minus sign
    // and swapped order are not.
    const Caso casos[] = {
        {"B5", true, 5, 2},        {"$AB$12", true, 12, 28}, {"xfd1048576", true, 1048576, 16384},
        {"XFE1", false, 0, 0},     {"A0", false, 0, 0},      {"5B", false, 0, 0},
        {"", false, 0, 0},         {"A1048577", false, 0, 0}, {"B-5", false, 0, 0},
        {"ABCD1", false, 0, 0},    {" C3 ", true, 3, 3},
    };
    for (const Caso& c : casos) {
        int f = 0, col = 0;
        EXPECT_EQ(excel::leer_direccion(QString::fromUtf8(c.dir), &f, &col), c.valida) << c.dir;
        // The outputs are compared only for valid addresses. What a refused address leaves in f
        // and col is not part of the contract checked here.
        if (c.valida) {
            EXPECT_EQ(f, c.fila) << c.dir;
            EXPECT_EQ(col, c.col) << c.dir;
        }
    }
    // This numbering has no zero digit, so the steps at the edges matter: 26 is still Z, 27 is AA,
    // 702 = 26 * 26 + 26 is ZZ, and 703 needs a third letter. A plain base 26 conversion would go
    // wrong at exactly these values.
    EXPECT_EQ(excel::letras_columna(1), QStringLiteral("A"));
    EXPECT_EQ(excel::letras_columna(26), QStringLiteral("Z"));
    EXPECT_EQ(excel::letras_columna(27), QStringLiteral("AA"));
    EXPECT_EQ(excel::letras_columna(702), QStringLiteral("ZZ"));
    EXPECT_EQ(excel::letras_columna(703), QStringLiteral("AAA"));
    // The row comes first in the arguments, although the column comes first in the address.
    EXPECT_EQ(excel::direccion(7, 16384), QStringLiteral("XFD7"));
}

// A failed copy must give no path, tell the user once and leave nothing in the output folder.
TEST_F(Excel, PlantillaQueFaltaDaElMensajeYNingunArchivo) {
    EXPECT_FALSE(plantillas::copiar(QStringLiteral("noexiste.xlsx"), QStringLiteral("Pdr")).has_value());
    // The whole list is compared, so a second message would fail the test as well as a different
    // wording.
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
    // A folder that doesn't exist also lists no files, so the check holds whether or not OutFile
    // has been created by then.
    EXPECT_TRUE(QDir(ruta("OutFile")).entryList(QDir::Files).isEmpty());
    // A name can't climb out of the templates folder.
    QFile(ruta("fuera.xlsx")).open(QIODevice::WriteOnly);
    // The file was just created one level above Plantillas, so a refusal can't be explained by it
    // being absent. The backslash form is tried too because Windows treats it as a path separator.
    EXPECT_FALSE(plantillas::copiar(QStringLiteral("../fuera.xlsx"), QStringLiteral("Pdr")).has_value());
    EXPECT_FALSE(plantillas::copiar(QStringLiteral("..\\fuera.xlsx"), QStringLiteral("Pdr")).has_value());
}

TEST_F(Excel, LaCopiaLlevaElPrefijoYLaPlantillaNoCambia) {
    // Taken before exportar runs, so the comparison below covers both the copying and the edits
    // made to the copy.
    const QByteArray antes = huella(ruta("Plantillas/plPrueba.xlsx"));
    const QString a = exportar();
    auto b = plantillas::copiar(QStringLiteral("PLPRUEBA.XLSX"), QStringLiteral("Pdr"));  // case-blind
    ASSERT_TRUE(b.has_value());
    // Two copies of the same template with the same prefix must get different names, or the second
    // export would replace the first.
    EXPECT_NE(a, *b);
    for (const QString& r : {a, *b}) {
        const QFileInfo fi(r);
        EXPECT_EQ(fi.absolutePath(), QFileInfo(ruta("OutFile")).absoluteFilePath());
        EXPECT_TRUE(fi.fileName().startsWith(QLatin1String("Pdr_"))) << fi.fileName().toStdString();
        EXPECT_TRUE(fi.fileName().endsWith(QLatin1String(".xlsx")));
    }
    EXPECT_EQ(huella(ruta("Plantillas/plPrueba.xlsx")), antes);
    // Successful copies are silent. The upper-case name must count as found, not trigger the
    // missing template message.
    EXPECT_TRUE(msg().textos().isEmpty());
}

// Reads back what exportar wrote on both sheets, comparing the type as well as the value: text
// made of digits stays text, numbers are decimals and dates are dates.
TEST_F(Excel, LasCeldasEscritasSeLeenConSuTipo) {
    const QString r = exportar();
    QString error;
    // An empty sheet name leaves the choice to leer_hoja, which gives Hoja1 here.
    auto h = excel::leer_hoja(r, QString(), &error);
    ASSERT_TRUE(h.has_value()) << error.toStdString();
    EXPECT_EQ(h->nombre, QStringLiteral("Hoja1"));
    EXPECT_EQ(h->valor(4, 1), zv::Valor(QStringLiteral("00123")));
    EXPECT_EQ(h->valor(5, 1), zv::Valor(QStringLiteral("0456")));
    EXPECT_EQ(h->valor(QStringLiteral("B4")), zv::Valor(zv::Decimal::desde_texto(QStringLiteral("1234.5")).value()));
    EXPECT_EQ(h->valor(5, 2), zv::Valor(zv::Decimal(-7)));
    EXPECT_EQ(h->valor(4, 3), zv::Valor(QDate(2025, 1, 15)));
    // exportar wrote fecha_vacia into this cell. It must read as null, not as some very early
    // date.
    EXPECT_TRUE(h->valor(5, 3).es_nulo());
    EXPECT_EQ(h->valor(4, 4), zv::Valor(QStringLiteral("  con <marcas> & \"comillas\"")));
    EXPECT_EQ(h->valor(1, 1), zv::Valor(QStringLiteral("REPORTE DE MEDIDORES")));
    EXPECT_EQ(h->valor(3, 1), zv::Valor(QStringLiteral("Código")));
    EXPECT_EQ(h->valor(2, 2), zv::Valor(QStringLiteral("Periodo 2025")));
    // Rows 4 to 6 were filled in column A, with TOTALES in A6 as the last. C6 and the rest of that
    // row play no part, since the question is asked for one column.
    EXPECT_EQ(h->ultima_fila_con_valor(1), 6);
    EXPECT_EQ(h->combinadas, (QStringList{QStringLiteral("A1:D1"), QStringLiteral("A6:B6")}));
    EXPECT_EQ(h->celda_activa, QStringLiteral("A1"));
    // The map is keyed by row and then column, so {6, 3} is C6. Comparing the whole map also shows
    // that no other cell is reported as a formula.
    EXPECT_EQ(h->formulas, (std::map<std::pair<int, int>, QString>{{{6, 3}, QStringLiteral("SUM(B4:B5)")}}));
    auto resumen = excel::leer_hoja(r, QStringLiteral("Resumen"));
    ASSERT_TRUE(resumen.has_value());
    // activar_celda was only called while Hoja1 was current, so this sheet has no recorded
    // selection and the field stays empty.
    EXPECT_TRUE(resumen->celda_activa.isEmpty());
    EXPECT_EQ(resumen->valor(2, 2), zv::Valor(zv::Decimal(42)));
    EXPECT_FALSE(excel::leer_hoja(r, QStringLiteral("NoHay"), &error).has_value());
}

// The looks written by an export (and the template's own) come back with the values.
TEST_F(Excel, LosEstilosEscritosSeLeen) {
    const QString r = exportar();
    auto h = excel::leer_hoja(r);
    ASSERT_TRUE(h.has_value());
    struct Caso {
        const char* celda;
        excel::EstiloCelda estilo;
    };
    // Fields not named in a case keep the defaults of EstiloCelda and are compared too. A case
    // thus also states what must be absent: D3 has no border, and D4 has no fill. Size 11 appears
    // wherever no other size was asked for, even for a cell that doesn't exist.
    const Caso casos[] = {
        {"A1", {.negrita = true, .tamano = 14, .relleno = QColor(217, 217, 217)}},  // the template's title
        {"A3", {.negrita = true, .tamano = 11, .borde = QStringLiteral("thin")}},   // a template heading
        {"D3", {.negrita = true, .tamano = 11}},                                    // its border taken off
        {"D4", {.negrita = true, .cursiva = true, .tamano = 16}},
        {"A6", {.tamano = 11, .color = QColor(Qt::white), .relleno = QColor(21, 96, 130), .borde = QStringLiteral("thin"),
                .alinear = QStringLiteral("centro"), .vertical = QStringLiteral("centro")}},
        {"C6", {.tamano = 11, .numero = QStringLiteral("#,##0.00")}},
        {"B5", {.tamano = 11, .numero = QStringLiteral("0.000")}},
        {"C4", {.tamano = 11, .numero = QStringLiteral("dd/mm/yyyy")}},
        {"B4", {.tamano = 11}},  // written without a style
        {"H40", {.tamano = 11}},  // no cell at all
    };
    for (const Caso& c : casos) {
        const excel::EstiloCelda& e = h->estilo(QString::fromLatin1(c.celda));
        EXPECT_EQ(e.negrita, c.estilo.negrita) << c.celda;
        EXPECT_EQ(e.cursiva, c.estilo.cursiva) << c.celda;
        EXPECT_EQ(e.tamano, c.estilo.tamano) << c.celda;
        EXPECT_EQ(e.color, c.estilo.color) << c.celda;
        EXPECT_EQ(e.relleno, c.estilo.relleno) << c.celda;
        EXPECT_EQ(e.borde, c.estilo.borde) << c.celda;
        EXPECT_EQ(e.numero, c.estilo.numero) << c.celda;
        EXPECT_EQ(e.alinear, c.estilo.alinear) << c.celda;
        EXPECT_EQ(e.vertical, c.estilo.vertical) << c.celda;
    }
    // The template gave column c the width 10 + c * 4, so A is 14 and D is 26. B would be 18 but
    // was set to 15. Column E has no entry at all, which is reported as nullopt and not as some
    // default width.
    EXPECT_EQ(h->ancho_columna(1), 14.0);
    EXPECT_EQ(h->ancho_columna(2), 15.0);  // changed by the export
    EXPECT_EQ(h->ancho_columna(4), 26.0);
    EXPECT_EQ(h->ancho_columna(5), std::nullopt);
}

// A width set inside a range of columns splits it; a sheet without column widths gets its list
// in the place the format wants it (before the cells).
TEST_F(Excel, AnchosDeColumna) {
    const auto x = [](const char* t) { return QByteArray(t); };
    // Builds the smallest workbook needed around the given sheet XML and returns its path. It has
    // no styles and no shared strings, so changing a width must work without them. The hash of the
    // XML goes into the file name to give the different cases separate files.
    const auto libro = [&](const char* hoja) -> QString {
        const QString r = ruta(QStringLiteral("anchos%1.xlsx").arg(qHash(QByteArray(hoja))));
        EXPECT_TRUE(plataforma::escribir_paquete(
            r,
            {{QStringLiteral("[Content_Types].xml"),
              x(R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)")},
             {QStringLiteral("_rels/.rels"),
              x(R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)")},
             {QStringLiteral("xl/workbook.xml"),
              x(R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Hoja1" sheetId="1" r:id="rId1"/></sheets></workbook>)")},
             {QStringLiteral("xl/_rels/workbook.xml.rels"),
              x(R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)")},
             {QStringLiteral("xl/worksheets/sheet1.xml"), x(hoja)}}));
        return r;
    };
    // One starting sheet, the column whose width is set to 8, and what must then be read back and
    // stored.
    struct Caso {
        const char* nombre;
        const char* hoja;
        int columna;
        std::vector<std::optional<double>> anchos;  // columns 1 to 6 read back
        const char* cols;                            // the list written
    };
    // With columns 1 to 5 at 12, setting column 3 gives the ranges 1-2, 3-3 and 4-5, the outer two
    // keeping their width. At the edge of a range only one remainder is left, and between two
    // entries the new one goes in by column order. The last case has no list, so cols must be
    // created after sheetFormatPr and before sheetData.
    const Caso casos[] = {
        {"en medio de un rango",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cols><col min="1" max="5" width="12" customWidth="1"/></cols><sheetData/></worksheet>)",
         3, {12.0, 12.0, 8.0, 12.0, 12.0, std::nullopt},
         R"(<cols><col min="1" max="2" width="12" customWidth="1"/><col min="3" max="3" width="8" customWidth="1"/><col min="4" max="5" width="12" customWidth="1"/></cols>)"},
        {"al borde de un rango",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cols><col min="1" max="3" width="12" customWidth="1"/></cols><sheetData/></worksheet>)",
         1, {8.0, 12.0, 12.0, std::nullopt, std::nullopt, std::nullopt},
         R"(<cols><col min="1" max="1" width="8" customWidth="1"/><col min="2" max="3" width="12" customWidth="1"/></cols>)"},
        {"entre dos columnas",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cols><col min="1" max="1" width="10"/><col min="5" max="5" width="20"/></cols><sheetData/></worksheet>)",
         3, {10.0, std::nullopt, 8.0, std::nullopt, 20.0, std::nullopt},
         R"(<cols><col min="1" max="1" width="10"/><col min="3" max="3" width="8" customWidth="1"/><col min="5" max="5" width="20"/></cols>)"},
        {"hoja sin anchos",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetFormatPr defaultRowHeight="15"/><sheetData/></worksheet>)",
         6, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8.0},
         R"(<sheetFormatPr defaultRowHeight="15"/><cols><col min="6" max="6" width="8" customWidth="1"/></cols><sheetData/>)"},
    };
    for (const Caso& c : casos) {
        const QString r = libro(c.hoja);
        excel::Libro l;
        ASSERT_TRUE(l.abrir(r)) << c.nombre;
        // Both refusals come before the valid call on purpose. The exact list checked after saving
        // would show any entry that a refused width of 0 or column 0 had left behind.
        EXPECT_FALSE(l.ancho_columna(c.columna, 0)) << c.nombre;
        EXPECT_FALSE(l.ancho_columna(0, 8)) << c.nombre;
        ASSERT_TRUE(l.ancho_columna(c.columna, 8)) << c.nombre;
        ASSERT_TRUE(l.guardar()) << c.nombre << l.error().toStdString();
        // Compares raw text, so attribute order and spacing count. A change in how the XML is
        // written can fail this check even when the widths still read back correctly.
        EXPECT_TRUE(parte(r, QStringLiteral("xl/worksheets/sheet1.xml")).contains(c.cols))
            << c.nombre << "\n" << parte(r, QStringLiteral("xl/worksheets/sheet1.xml")).toStdString();
        auto h = excel::leer_hoja(r);
        ASSERT_TRUE(h.has_value()) << c.nombre;
        // The expected list starts at column 1, hence col - 1. Column 6 is beyond the range in the
        // first three cases, which checks that the edit doesn't spill past its end.
        for (int col = 1; col <= 6; ++col) EXPECT_EQ(h->ancho_columna(col), c.anchos[static_cast<size_t>(col - 1)]) << c.nombre << " " << col;
    }
}

// Looks inside the saved package instead of reading it through leer_hoja. Editing must leave the
// other listed parts as they were, and may only extend the style lists.
TEST_F(Excel, SoloSeReescribenLasHojasYLosEstilos) {
    const QString plantilla = ruta("Plantillas/plPrueba.xlsx");
    const QString r = exportar();
    // These entries must match byte for byte. Since xl/sharedStrings.xml is among them, the new
    // texts can't have been added to it. The unchanged content types and relationships mean that
    // no new part was registered either.
    for (const char* p : {"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml"}) {
        EXPECT_EQ(parte(r, QString::fromUtf8(p)), parte(plantilla, QString::fromUtf8(p))) << p;
    }
    // The template's merge, column widths and styles are all still there.
    plataforma::xml::Doc hoja = plataforma::xml::parsear(parte(r, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The nodes used below belong to the parsed document, so hoja has to stay alive as long as any
    // of them is in use.
    xmlNode* ws = plataforma::xml::raiz(hoja.get());
    // buscar returns the first match, so this also shows that the template's merge stays ahead of
    // the added one.
    xmlNode* merge = plataforma::xml::buscar(ws, "mergeCell");
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(plataforma::xml::atributo(merge, "ref"), QStringLiteral("A1:D1"));
    EXPECT_EQ(plataforma::xml::hijos(plataforma::xml::hijo(ws, "cols"), "col").size(), 4u);
    // Rows stay in ascending order after inserting row 2 between 1 and 3.
    QStringList filas;
    for (xmlNode* f : plataforma::xml::hijos(plataforma::xml::hijo(ws, "sheetData"), "row"))
        filas << plataforma::xml::atributo(f, "r");
    // exportar wrote row 2 after rows 4 and 5, so appending rows in the order of writing would
    // give a different list. The format expects rows in ascending order.
    EXPECT_EQ(filas, (QStringList{"1", "2", "3", "4", "5", "6"}));
    std::vector<xmlNode*> merges;
    plataforma::xml::buscar_todos(ws, "mergeCell", merges);
    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(plataforma::xml::atributo(merges[1], "ref"), QStringLiteral("A6:B6"));
    // The stored count must follow the number of mergeCell elements when one is added.
    EXPECT_EQ(plataforma::xml::atributo(plataforma::xml::hijo(ws, "mergeCells"), "count"), QStringLiteral("2"));

    plataforma::xml::Doc antes = plataforma::xml::parsear(parte(plantilla, QStringLiteral("xl/styles.xml")));
    plataforma::xml::Doc despues = plataforma::xml::parsear(parte(r, QStringLiteral("xl/styles.xml")));
    // Styles are referenced by position: a cell points into cellXfs, and its entry points into
    // fonts, fills and borders. New entries may therefore only go at the end. Each old entry is
    // compared at its own index, because inserting or reordering would change the look of cells
    // nobody touched.
    for (const char* lista : {"fonts", "fills", "borders", "cellXfs"}) {
        auto a = plataforma::xml::hijos(plataforma::xml::hijo(plataforma::xml::raiz(antes.get()), lista));
        auto d = plataforma::xml::hijos(plataforma::xml::hijo(plataforma::xml::raiz(despues.get()), lista));
        ASSERT_GE(d.size(), a.size()) << lista;
        for (size_t i = 0; i < a.size(); ++i) {
            // Both nodes are dumped to text so that attributes and children are compared in one
            // go. The pointer from xmlBufferContent belongs to its buffer, so the buffers are
            // freed only after the comparison. EXPECT_ lets the loop reach the frees after a
            // mismatch, where ASSERT_ would return early.
            xmlBufferPtr ba = xmlBufferCreate(), bd = xmlBufferCreate();
            xmlNodeDump(ba, antes.get(), a[i], 0, 0);
            xmlNodeDump(bd, despues.get(), d[i], 0, 0);
            EXPECT_STREQ(reinterpret_cast<const char*>(xmlBufferContent(ba)),
                         reinterpret_cast<const char*>(xmlBufferContent(bd)))
                << lista << " " << i;
            xmlBufferFree(ba);
            xmlBufferFree(bd);
        }
    }
    // The bold/italic/16 cell got a new font, and the date a date format; nothing was added twice.
    QString estilos = QString::fromUtf8(parte(r, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(estilos.contains(QLatin1String("formatCode=\"dd/mm/yyyy\"")));
    EXPECT_TRUE(estilos.contains(QLatin1String("<sz val=\"16\"/>")));
    // The format must be registered once and then reused, so that repeated date writes don't make
    // the list grow.
    EXPECT_EQ(estilos.count(QLatin1String("formatCode=\"dd/mm/yyyy\"")), 1);
    // The Spanish word centro given to formato is stored as center, the value the file format
    // uses, on both axes.
    EXPECT_TRUE(estilos.contains(QLatin1String("horizontal=\"center\" vertical=\"center\"")));
}

TEST_F(Excel, UnLibroEscritoPorOtroProgramaSeLee) {
    // Written by hand as other programs do: rows and cells without references, rich-text shared
    // strings with a phonetic reading, an inline string, exponents, a boolean, a formula's text,
    // a date style and the 1904 date system.
    const QString r = ruta("ajeno.xlsx");
    int codigo = 0;
    // The archive is made with libzip directly, not with escribir_paquete, so the package doesn't
    // depend on the code under test. ZIP_TRUNCATE discards any earlier content at that path.
    zip_t* z = zip_open(QFile::encodeName(r).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    ASSERT_NE(z, nullptr);
    // The parts vary what a reader might take for granted. The workbook uses an x: prefix on its
    // elements, targets are both absolute and relative to xl/, and the relationship ids are single
    // letters. activeTab counts from 0, so 1 selects the second sheet, Hoja1. There is no
    // [Content_Types].xml, so reading can't require it.
    const std::vector<std::pair<const char*, const char*>> partes{
        {"_rels/.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0"?><x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><x:workbookPr date1904="1"/><x:bookViews><x:workbookView activeTab="1"/></x:bookViews><x:sheets><x:sheet name="Otra" sheetId="1" r:id="a"/><x:sheet name="Hoja1" sheetId="2" r:id="b"/></x:sheets></x:workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="a" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="hojas/uno.xml"/><Relationship Id="b" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/hojas/dos.xml"/><Relationship Id="c" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="cadenas.xml"/><Relationship Id="d" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="estilos.xml"/></Relationships>)"},
        {"xl/cadenas.xml",
         R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>10101</t></si><si><r><t>Caja </t></r><r><rPr><b/></rPr><t>chica</t></r><rPh><t>X</t></rPh></si></sst>)"},
        {"xl/estilos.xml",
         R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts><numFmt numFmtId="170" formatCode="[$-280A]d &quot;de&quot; mmmm"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="170"/><xf numFmtId="4"/></cellXfs></styleSheet>)"},
        {"xl/hojas/uno.xml",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>no es esta</t></is></c></row></sheetData></worksheet>)"},
        {"xl/hojas/dos.xml",
         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row><c t="inlineStr"><is><t>Cuenta</t></is></c></row><row><c t="s"><v>0</v></c><c s="2"><v>1.5E+3</v></c><c><v>2.5E-2</v></c></row><row><c t="s"><v>1</v></c><c t="b"><v>1</v></c><c t="str"><f>A1</f><v>texto</v></c><c r="F3" s="1"><v>0</v></c></row><row r="6"><c r="A6"><v>  </v></c><c r="C6" t="e"><v>#N/A</v></c></row></sheetData></worksheet>)"},
    };
    for (const auto& [nombre, texto] : partes) {
        // The source doesn't copy the bytes, and the last argument 0 tells libzip not to free
        // them. libzip reads them when the archive is closed, which works because they are string
        // literals and live for the whole program.
        zip_source_t* s = zip_source_buffer(z, texto, strlen(texto), 0);
        ASSERT_GE(zip_file_add(z, nombre, s, 0), 0);
    }
    // The file is written at this point, so it must come before leer_hoja.
    ASSERT_EQ(zip_close(z), 0);

    QString error;
    auto h = excel::leer_hoja(r, QString(), &error);
    ASSERT_TRUE(h.has_value()) << error.toStdString();
    EXPECT_EQ(h->nombre, QStringLiteral("Hoja1"));  // the active one
    EXPECT_EQ(h->valor(1, 1), zv::Valor(QStringLiteral("Cuenta")));
    // Shared string 0 consists of digits but is still text; the cell's type decides, not what its
    // content looks like.
    EXPECT_EQ(h->valor(2, 1), zv::Valor(QStringLiteral("10101")));
    // 1.5E+3 must be expanded to 1500. The cell has style 2, whose number format is not a date
    // format, so the value stays a number.
    EXPECT_EQ(h->valor(2, 2), zv::Valor(zv::Decimal(1500)));
    EXPECT_EQ(h->valor(2, 3), zv::Valor(zv::Decimal::desde_texto(QStringLiteral("0.025")).value()));
    // The two runs of the rich text are joined, Caja with its trailing blank and then chica. The
    // phonetic X is not part of the text.
    EXPECT_EQ(h->valor(3, 1), zv::Valor(QStringLiteral("Caja chica")));
    // A stored boolean is read as the number 1.
    EXPECT_EQ(h->valor(3, 2), zv::Valor(1));
    EXPECT_EQ(h->valor(3, 3), zv::Valor(QStringLiteral("texto")));
    // Style 1 leads to the custom format 170, which counts as a date format despite its locale tag
    // and quoted word. Serial 0 is the first day of the 1904 system, so it gives 1904-01-01. The
    // cell names its own position, so column F is used although only three cells come before it.
    EXPECT_EQ(h->valor(QStringLiteral("F3")), zv::Valor(QDate(1904, 1, 1)));
    EXPECT_EQ(h->valor(6, 3), zv::Valor(QStringLiteral("#N/A")));
    // The rows without a reference are counted 1, 2, 3. A6 holds only blanks and doesn't count as
    // a value, so column A ends at row 3, while C6 still makes row 6 the last of the sheet.
    EXPECT_EQ(h->ultima_fila_con_valor(1), 3);
    EXPECT_EQ(h->ultima_fila(), 6);
    auto otra = excel::leer_hoja(r, QStringLiteral("OTRA"));
    ASSERT_TRUE(otra.has_value());
    EXPECT_EQ(otra->valor(1, 1), zv::Valor(QStringLiteral("no es esta")));
}

TEST_F(Excel, UnaFormulaSobrescritaYFechasConHora) {
    // A template with a formula listed in its calculation chain.
    const auto x = [](const char* t) { return QByteArray(t); };
    const QString r = ruta("formulas.xlsx");
    // A3 holds a formula and is listed in xl/calcChain.xml, which is also named in the content
    // types and in the workbook's relationships. All three places have to change together once the
    // formula is gone.
    ASSERT_TRUE(plataforma::escribir_paquete(
        r,
        {{QStringLiteral("[Content_Types].xml"),
          x(R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)")},
         {QStringLiteral("_rels/.rels"),
          x(R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)")},
         {QStringLiteral("xl/workbook.xml"),
          x(R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Hoja1" sheetId="1" r:id="rId1"/></sheets></workbook>)")},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          x(R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)")},
         {QStringLiteral("xl/styles.xml"),
          x(R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="1"><fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/></borders><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellXfs></styleSheet>)")},
         {QStringLiteral("xl/calcChain.xml"),
          x(R"(<?xml version="1.0"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="A3" i="1"/></calcChain>)")},
         {QStringLiteral("xl/worksheets/sheet1.xml"),
          x(R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:A3"/><sheetData><row r="1"><c r="A1"><v>1</v></c></row><row r="3"><c r="A3"><f>A1*2</f><v>2</v></c></row></sheetData></worksheet>)")}}));
    excel::Libro l;
    ASSERT_TRUE(l.abrir(r)) << l.error().toStdString();
    // Replaces the formula with a plain number, which leaves the chain's entry for A3 pointing at
    // a cell without a formula. The next write goes into row 2, which doesn't exist yet and lies
    // between the two stored rows.
    EXPECT_TRUE(l.escribir(QStringLiteral("A3"), zv::Decimal(7)));
    EXPECT_TRUE(l.escribir(2, 2, QDateTime(QDate(2025, 3, 4), QTime(18, 30))));
    ASSERT_TRUE(l.guardar()) << l.error().toStdString();

    // An empty result means the chain was removed. The two checks below look for leftovers: a
    // relationship or content type naming an absent part would make the package inconsistent.
    EXPECT_TRUE(parte(r, QStringLiteral("xl/calcChain.xml")).isEmpty());
    EXPECT_FALSE(parte(r, QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    EXPECT_FALSE(parte(r, QStringLiteral("[Content_Types].xml")).contains("calcChain"));
    // Asks the spreadsheet program to recalculate when it opens the file, because the stored
    // results of other formulas may depend on cells that were overwritten.
    EXPECT_TRUE(parte(r, QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
    EXPECT_TRUE(parte(r, QStringLiteral("xl/styles.xml")).contains("formatCode=\"dd/mm/yyyy hh:mm\""));
    // The used range grows from A1:A3 to A1:B3, because the write to B2 adds a column but no row
    // beyond 3.
    EXPECT_TRUE(parte(r, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<dimension ref=\"A1:B3\"/>"));
    auto h = excel::leer_hoja(r);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->valor(3, 1), zv::Valor(zv::Decimal(7)));
    // The time is stored as a fraction of a day, 18.5 / 24 = 0.7708 for 18:30, so reading has to
    // round it back to the exact minute. The format with hours is what tells it from a plain date.
    EXPECT_EQ(h->valor(2, 2), zv::Valor(QDateTime(QDate(2025, 3, 4), QTime(18, 30))));
}

// Bad input must give a plain failure with an error text, not a crash or an empty sheet taken for
// a real one.
TEST_F(Excel, ArchivosQueNoSonLibros) {
    QFile f(ruta("roto.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es un zip");
    // Closing flushes the text to disk before the readers open the file.
    f.close();
    QString error;
    EXPECT_FALSE(excel::leer_hoja(ruta("roto.xlsx"), QString(), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(excel::leer_hoja(ruta("noexiste.xlsx"), QString(), &error).has_value());
    excel::Libro l;
    EXPECT_FALSE(l.abrir(ruta("roto.xlsx")));
    // After a failed abrir the object has no workbook behind it, so writing and saving must report
    // failure too.
    EXPECT_FALSE(l.escribir(1, 1, QStringLiteral("x")));
    EXPECT_FALSE(l.guardar());
}

TEST_F(Excel, DireccionesFueraDeLaHojaNoSeEscriben) {
    auto r = plantillas::copiar(QStringLiteral("plPrueba.xlsx"), QStringLiteral("Pdr"));
    ASSERT_TRUE(r.has_value());
    excel::Libro l;
    ASSERT_TRUE(l.abrir(*r));
    // Covers each way an address can miss: row 0, column 16385, which is one past XFD, and a range
    // where a single cell is needed. A font size of 0 is refused in the same manner. None of these
    // calls may stop the later write and save from working.
    EXPECT_FALSE(l.escribir(0, 1, zv::Decimal(1)));
    EXPECT_FALSE(l.escribir(1, 16385, zv::Decimal(1)));
    EXPECT_FALSE(l.escribir(QStringLiteral("A1:B2"), zv::Decimal(1)));
    EXPECT_FALSE(l.formato(1, 1, {.tamano = 0}));
    // Characters XML can't carry are dropped instead of corrupting the sheet.
    EXPECT_TRUE(l.escribir(2, 1, QStringLiteral("a\x01" "b\x1f")));
    ASSERT_TRUE(l.guardar());
    auto h = excel::leer_hoja(*r);
    ASSERT_TRUE(h.has_value());
    // Both control characters are gone and the letters around them remain. The literal above is
    // split after \x01 because a hex escape takes every hex digit that follows it, and b is one.
    EXPECT_EQ(h->valor(2, 1), zv::Valor(QStringLiteral("ab")));
}

// CSV in UTF-8 with the cells' text as shown (the date in the cell's own format, not the locale's).
const QString kCsvComoSeVe = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true");

// The filled copy opens in a real spreadsheet program with the values and the template's looks.
TEST_F(Excel, LibreOfficeAbreElLibroLleno) {
    const QString soffice = libreoffice();
    // Checked before the export and the conversions, since everything this test looks at needs the
    // program. An empty path means it wasn't found.
    REQUIERE_PROGRAMA(!soffice.isEmpty(), "LibreOffice");
    const QString r = exportar();
    // The conversion makes a program independent of this code both read the file and work out the
    // formula. The options use 44 and 34, the character codes for comma and double quote, which
    // explains the quoting in the lines expected below.
    const auto csv = con_libreoffice(soffice, r, kCsvComoSeVe, QStringLiteral("csv"));
    ASSERT_TRUE(csv.has_value());
    const QStringList lineas = leer_texto(*csv).split(u'\n');
    // The list is indexed up to 5, so a shorter output has to stop the test here.
    ASSERT_GE(lineas.size(), 6);
    // The merged title gives its text once and then three empty fields for the cells it covers.
    // Each line is trimmed to drop a possible carriage return.
    EXPECT_EQ(lineas[0].trimmed(), QStringLiteral("REPORTE DE MEDIDORES,,,"));
    EXPECT_EQ(lineas[1].trimmed(), QStringLiteral(",Periodo 2025,,"));
    // The text field is quoted because it contains quotes, and those are doubled. Its two leading
    // spaces are still there, so the file marked them as significant.
    EXPECT_EQ(lineas[3].trimmed(), QStringLiteral("00123,1234.5,15/01/2025,\"  con <marcas> & \"\"comillas\"\"\""));
    // The format 0.000 shows -7 with three decimals, and the empty date shows as an empty field.
    EXPECT_EQ(lineas[4].trimmed(), QStringLiteral("0456,-7.000,,"));
    EXPECT_EQ(lineas[5].trimmed(), QStringLiteral("TOTALES,,\"1,227.50\","));  // the formula computed

    // Looks: converted to a flat OpenDocument, the merge and the bold fonts are still there.
    const auto fods = con_libreoffice(soffice, r, QStringLiteral("fods"), QStringLiteral("fods"));
    ASSERT_TRUE(fods.has_value());
    const QString doc = leer_texto(*fods);
    // Each mark traces back to exportar or the template: the spans of 4 and 2 are A1:D1 and A6:B6,
    // italic and 16pt come from D4, and #156082 is the fill QColor(21, 96, 130), since 0x15 is 21,
    // 0x60 is 96 and 0x82 is 130.
    for (const char* marca : {R"(table:number-columns-spanned="4")", R"(fo:font-weight="bold")", R"(fo:font-style="italic")",
                              R"(fo:font-size="16pt")", R"(fo:background-color="#156082")", R"(fo:color="#ffffff")",
                              R"(table:number-columns-spanned="2")"})
        EXPECT_TRUE(doc.contains(QLatin1String(marca))) << marca;
    // The heading's style has the thin border besides its fill; column B is 15
    // characters wide as the export set it (the template gave it 18).
    const QRegularExpression con_relleno(QStringLiteral(R"(<style:table-cell-properties[^>]*#156082[^>]*>)"));
    // captured(0) is the whole matched element. Without a match it is empty, so each border check
    // below fails instead of passing unnoticed.
    const QString propiedades = con_relleno.match(doc).captured(0);
    for (const char* lado : {"left", "top", "bottom"})  // its right side is B6's, the merge's end
        EXPECT_TRUE(propiedades.contains(QStringLiteral(R"(fo:border-%1="0.74pt solid #000000")").arg(QLatin1String(lado))))
            << lado << " " << propiedades.toStdString();
    // Both widths come from the same scale of about 0.0972 inches per character: 15 gives 1.4583
    // and 18 gives 1.75. No other column is 18 wide, so finding 1.75in would mean that the
    // template's width for B was still in use.
    EXPECT_TRUE(doc.contains(QLatin1String(R"(style:column-width="1.4583in")")));
    EXPECT_FALSE(doc.contains(QLatin1String(R"(style:column-width="1.75in")")));
}

// A workbook LibreOffice wrote (shared strings, its own styles) is read back.
TEST_F(Excel, SeLeeUnLibroDeLibreOffice) {
    const QString soffice = libreoffice();
    REQUIERE_PROGRAMA(!soffice.isEmpty(), "LibreOffice");
    QFile csv(ruta("saldos.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // Row 4 covers two edge cases: a comma inside quotes, which must not split the field, and an
    // empty last field.
    csv.write("Cuenta,Debe,Haber\n101101,1500.25,0\n421201,0,99.9\n\"Caja, chica\",12,\n");
    // The file must be flushed and closed before LibreOffice, a separate process, reads it.
    csv.close();
    const auto libro = con_libreoffice(soffice, ruta("saldos.csv"), QStringLiteral("xlsx"), QStringLiteral("xlsx"));
    ASSERT_TRUE(libro.has_value());
    QString error;
    auto h = excel::leer_hoja(*libro, QString(), &error);
    ASSERT_TRUE(h.has_value()) << error.toStdString();
    EXPECT_EQ(h->valor(1, 1), zv::Valor(QStringLiteral("Cuenta")));
    // LibreOffice took the digits in the CSV for a number, so the account comes back as a decimal.
    // This is the opposite of the accounts exportar writes as text.
    EXPECT_EQ(h->valor(2, 1), zv::Valor(zv::Decimal(101101)));
    EXPECT_EQ(h->valor(2, 2), zv::Valor(zv::Decimal::desde_texto(QStringLiteral("1500.25")).value()));
    EXPECT_EQ(h->valor(3, 3), zv::Valor(zv::Decimal::desde_texto(QStringLiteral("99.9")).value()));
    EXPECT_EQ(h->valor(4, 1), zv::Valor(QStringLiteral("Caja, chica")));
    EXPECT_EQ(h->ultima_fila_con_valor(1), 4);
}

// A template as a spreadsheet program saves it (its own styles.xml, shared strings and merge),
// filled by us and opened again: the values land in their cells and the template's looks stay.
TEST_F(Excel, UnaPlantillaHechaEnLibreOfficeSeLlenaYSeAbre) {
    const QString soffice = libreoffice();
    REQUIERE_PROGRAMA(!soffice.isEmpty(), "LibreOffice");
    QFile plantilla(ruta("plCierres.fods"));
    ASSERT_TRUE(plantilla.open(QIODevice::WriteOnly));
    // A flat OpenDocument sheet is easy to write by hand. It has a bold 14pt title on grey across
    // three columns and a row of italic headings; LibreOffice then turns it into the .xlsx, so
    // styles and strings are laid out its own way.
    plantilla.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <style:style style:name="ce1" style:family="table-cell"><style:table-cell-properties fo:background-color="#c0c0c0"/><style:text-properties fo:font-weight="bold" fo:font-size="14pt"/></style:style>
  <style:style style:name="ce2" style:family="table-cell"><style:text-properties fo:font-style="italic"/></style:style>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
  <table:table table:name="Cierres">
   <table:table-column table:number-columns-repeated="3"/>
   <table:table-row><table:table-cell table:style-name="ce1" table:number-columns-spanned="3" office:value-type="string"><text:p>CIERRES DE CAJA</text:p></table:table-cell><table:covered-table-cell table:number-columns-repeated="2"/></table:table-row>
   <table:table-row><table:table-cell table:style-name="ce2" office:value-type="string"><text:p>Fondo</text:p></table:table-cell><table:table-cell table:style-name="ce2" office:value-type="string"><text:p>Monto</text:p></table:table-cell><table:table-cell table:style-name="ce2" office:value-type="string"><text:p>Fecha</text:p></table:table-cell></table:table-row>
  </table:table>
 </office:spreadsheet></office:body></office:document>
)");
    plantilla.close();
    // The output goes straight into Plantillas, because plantillas::copiar looks there for the
    // name plCierres.xlsx used below.
    ASSERT_TRUE(con_libreoffice(soffice, ruta("plCierres.fods"), QStringLiteral("xlsx"), QStringLiteral("xlsx"),
                                ruta("Plantillas"))
                    .has_value());

    auto destino = plantillas::copiar(QStringLiteral("plCierres.xlsx"), QStringLiteral("CS"));
    ASSERT_TRUE(destino.has_value());
    excel::Libro libro;
    ASSERT_TRUE(libro.abrir(*destino)) << libro.error().toStdString();
    // The template ends at row 2, so these writes have to create row 3.
    EXPECT_TRUE(libro.escribir(3, 1, QStringLiteral("00042")));
    EXPECT_TRUE(libro.escribir(3, 2, zv::Decimal::desde_texto(QStringLiteral("1500.75")).value()));
    EXPECT_TRUE(libro.escribir(3, 3, QDate(2025, 1, 15)));
    // The cell already has a value at this point; adding a style afterwards must not disturb it.
    EXPECT_TRUE(libro.formato(3, 2, {.negrita = true}));
    EXPECT_TRUE(libro.escribir(QStringLiteral("B2"), QStringLiteral("Importe")));  // keeps the italic heading
    // LibreOffice reads the file from disk, so the save has to be complete before either
    // conversion.
    ASSERT_TRUE(libro.guardar()) << libro.error().toStdString();

    const auto csv = con_libreoffice(soffice, *destino, kCsvComoSeVe, QStringLiteral("csv"));
    ASSERT_TRUE(csv.has_value());
    const QStringList lineas = leer_texto(*csv).split(u'\n');
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas[0].trimmed(), QStringLiteral("CIERRES DE CAJA,,"));
    // Only the middle heading changed, from Monto to Importe. Its neighbours still come from the
    // template's own strings, so overwriting one text must not affect the others.
    EXPECT_EQ(lineas[1].trimmed(), QStringLiteral("Fondo,Importe,Fecha"));
    // The zeros of the text are kept, the amount stays a number and the date appears in the format
    // that escribir gave it.
    EXPECT_EQ(lineas[2].trimmed(), QStringLiteral("00042,1500.75,15/01/2025"));

    const auto fods = con_libreoffice(soffice, *destino, QStringLiteral("fods"), QStringLiteral("fods"));
    ASSERT_TRUE(fods.has_value());
    const QString doc = leer_texto(*fods);
    // The span, the grey fill, the 14pt size and the italics come only from the template, so they
    // must have survived the export. Bold has two sources, the title and the amount formatted
    // above.
    for (const char* marca : {R"(table:number-columns-spanned="3")", R"(fo:background-color="#c0c0c0")",
                              R"(fo:font-size="14pt")", R"(fo:font-style="italic")", R"(fo:font-weight="bold")"})
        EXPECT_TRUE(doc.contains(QLatin1String(marca))) << marca;
}

}  // namespace
