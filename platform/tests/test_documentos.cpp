/*
 * Builds small Word packages in the test folder, edits them through documentos::Docx and checks
 * the result, mostly by opening the saved file again. Where the text alone cannot tell, such as
 * which run kept its formatting, the tests read the XML parts out of the package. SetUp writes one
 * template, and the filling and appending tests work on a copy made by plantillas::copiar.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "comun.h"
#include "paquete.h"
#include "plataforma/documentos.h"
#include "plataforma/plantillas.h"
#include "xml.h"

using namespace prueba_plataforma;
using documentos::Corrida;

namespace {

class Documentos : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        ASSERT_TRUE(QDir().mkpath(ruta("Plantillas")));
        // As a word processor leaves a template after edits: placeholders split across runs that
        // carry different formatting, one in the page header.
        QString error;
        // The first list holds the body, one inner list of runs per paragraph, and the second
        // holds the header. The flags after each text are bold and italic. The last body paragraph
        // has near misses, single braces and a name with blanks, which must come through
        // untouched.
        ASSERT_TRUE(documentos::crear_docx(
            ruta("Plantillas/PltContrato.docx"),
            {{{QStringLiteral("Conste por el presente que "), false, false},
              {QStringLiteral("{{NOM"), true, false},
              {QStringLiteral("BRE}}"), false, true},
              {QStringLiteral(", con DNI {{DNI}}, domiciliado en {{DIRECCION}}."), false, false}},
             {{QStringLiteral("Puesto: {{PUESTO}} - Puesto: {{PUESTO}}"), false, false}},
             {{QStringLiteral("Sin marcas {NOMBRE} ni {{ otras }}"), false, false}}},
            {{{QStringLiteral("COOPERATIVA - RUC {{"), true, false}, {QStringLiteral("RUC}}"), true, false}}},
            &error))
            << error.toStdString();
    }
};

TEST_F(Documentos, LasMarcasSeLlenanAunPartidasEnVariasCorridas) {
    auto r = plantillas::copiar(QStringLiteral("PltContrato.docx"), QStringLiteral("Ct"));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(QFileInfo(*r).fileName().startsWith(QLatin1String("Ct_")));
    documentos::Docx doc;
    ASSERT_TRUE(doc.abrir(*r)) << doc.error().toStdString();
    // The result counts replacements: the name occurs once, though it is spread over a bold and an
    // italic run.
    EXPECT_EQ(doc.reemplazar(QStringLiteral("{{NOMBRE}}"), QStringLiteral("PEÑA QUISPE, JUAN")), 1);
    // rellenar() takes the names without braces. The five are DNI, DIRECCION, PUESTO twice and
    // RUC, so the header is filled and counted as well.
    EXPECT_EQ(doc.rellenar({{QStringLiteral("DNI"), QStringLiteral("07654321")},
                            {QStringLiteral("DIRECCION"), QStringLiteral("Av. <Lima> & \"Sol\"")},
                            {QStringLiteral("PUESTO"), QStringLiteral("{{PUESTO}} A-12")},  // no endless loop
                            {QStringLiteral("RUC"), QStringLiteral("20601234567")}}),
              5);
    ASSERT_TRUE(doc.guardar()) << doc.error().toStdString();

    documentos::Docx leido;
    ASSERT_TRUE(leido.abrir(*r));
    const QStringList lineas = leido.texto().split(u'\n');
    // texto() gives the three body paragraphs and leaves out the header, which is why the header
    // is checked through its own part below.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QStringLiteral("Conste por el presente que PEÑA QUISPE, JUAN, con DNI 07654321, domiciliado en "
                                        "Av. <Lima> & \"Sol\"."));
    EXPECT_EQ(lineas[1], QStringLiteral("Puesto: {{PUESTO}} A-12 - Puesto: {{PUESTO}} A-12"));
    EXPECT_EQ(lineas[2], QStringLiteral("Sin marcas {NOMBRE} ni {{ otras }}"));

    // The name took the bold run where its placeholder began; the italic run is left empty.
    plataforma::Paquete p;
    ASSERT_TRUE(p.abrir(*r, true));
    plataforma::xml::Doc x = plataforma::xml::parsear(p.leer(QStringLiteral("word/document.xml")).value());
    std::vector<xmlNode*> ts;
    plataforma::xml::buscar_todos(plataforma::xml::raiz(x.get()), "t", ts);
    bool visto = false;
    for (xmlNode* t : ts) {
        if (plataforma::xml::texto(t) != QStringLiteral("PEÑA QUISPE, JUAN")) continue;
        visto = true;
        // The parent of the text element is its run, so finding a "b" below it shows that the run
        // is the bold one.
        EXPECT_NE(plataforma::xml::buscar(t->parent, "b"), nullptr);
    }
    // Without this the test would pass when no text element matched, since the check inside the
    // loop would not run.
    EXPECT_TRUE(visto);
    const QString encabezado = QString::fromUtf8(p.leer(QStringLiteral("word/header1.xml")).value());
    EXPECT_TRUE(encabezado.contains(QLatin1String("COOPERATIVA - RUC 20601234567")));
}

TEST_F(Documentos, TextoAgregadoAlFinalConSuFormatoYMarcadores) {
    auto r = plantillas::copiar(QStringLiteral("PltContrato.docx"), QStringLiteral("Ct"));
    ASSERT_TRUE(r.has_value());
    documentos::Docx doc;
    ASSERT_TRUE(doc.abrir(*r));
    // \r ends a paragraph and \n breaks the line inside one; texto() shows both as a new line. The
    // two \r leave one empty paragraph, and the next two calls share a paragraph because neither
    // starts with \r. Three template lines plus five new ones make the eight below.
    doc.agregar_texto(QStringLiteral("CONTRATO DE ARRENDAMIENTO\r\r"), {.negrita = false, .tamano = 10});
    doc.agregar_texto(QStringLiteral("PRIMERA: "), {.negrita = true});
    doc.agregar_texto(QStringLiteral("del objeto.\rSEGUNDA: del plazo, línea uno\nlínea dos"));
    ASSERT_TRUE(doc.guardar());
    documentos::Docx leido;
    ASSERT_TRUE(leido.abrir(*r));
    const QStringList lineas = leido.texto().split(u'\n');
    ASSERT_EQ(lineas.size(), 8);
    EXPECT_EQ(lineas.mid(3), (QStringList{QStringLiteral("CONTRATO DE ARRENDAMIENTO"), QString(),
                                          QStringLiteral("PRIMERA: del objeto."), QStringLiteral("SEGUNDA: del plazo, línea uno"),
                                          QStringLiteral("línea dos")}));
    plataforma::Paquete p;
    ASSERT_TRUE(p.abrir(*r, true));
    const QString x = QString::fromUtf8(p.leer(QStringLiteral("word/document.xml")).value());
    // WordprocessingML gives sizes in half points, so 10 is written as 20.
    EXPECT_TRUE(x.contains(QLatin1String("<w:sz w:val=\"20\"/>")));
    // negrita set to false is written out as an explicit 0, which also turns off bold that a style
    // would bring in.
    EXPECT_TRUE(x.contains(QLatin1String("<w:b w:val=\"0\"/>")));
    // The section properties stay the body's last child.
    EXPECT_TRUE(x.contains(QRegularExpression(QStringLiteral("</w:sectPr>\\s*</w:body>"))));
}

TEST_F(Documentos, LibreOfficeLeeElDocumentoLleno) {
    const QString soffice = libreoffice();
    REQUIERE_PROGRAMA(!soffice.isEmpty(), "LibreOffice");
    auto r = plantillas::copiar(QStringLiteral("PltContrato.docx"), QStringLiteral("Ct"));
    ASSERT_TRUE(r.has_value());
    documentos::Docx doc;
    ASSERT_TRUE(doc.abrir(*r));
    doc.rellenar({{QStringLiteral("NOMBRE"), QStringLiteral("ROJAS LUIS")}, {QStringLiteral("DNI"), QStringLiteral("00012345")}});
    doc.agregar_texto(QStringLiteral("\rCLÁUSULA FINAL"), {.tamano = 10});
    ASSERT_TRUE(doc.guardar());
    // The filter names the encoding because leer_texto() decodes the result as UTF-8.
    const auto txt = con_libreoffice(soffice, *r, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    ASSERT_TRUE(txt.has_value());
    const QString t = leer_texto(*txt);
    EXPECT_TRUE(t.contains(QStringLiteral("que ROJAS LUIS, con DNI 00012345,"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CLÁUSULA FINAL")));
}

TEST_F(Documentos, MarcadoresDelDocumento) {
    // A bookmark around a run, as a word processor writes it.
    plataforma::escribir_paquete(
        ruta("marcas.docx"),
        {{QStringLiteral("[Content_Types].xml"),
          "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
          "Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
         {QStringLiteral("word/document.xml"),
          "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
          "<w:p><w:r><w:t xml:space=\"preserve\">Fecha: </w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"fecha\"/>"
          "<w:r><w:rPr><w:i/></w:rPr><w:t>xx/xx/xxxx</w:t></w:r><w:bookmarkEnd w:id=\"0\"/></w:p></w:body></w:document>"}});
    documentos::Docx doc;
    ASSERT_TRUE(doc.abrir(ruta("marcas.docx")));
    // The text between the bookmark's start and end is replaced while the run keeps its
    // properties, so the italic must still be there. An unknown name returns false.
    EXPECT_TRUE(doc.marcador(QStringLiteral("fecha"), QStringLiteral("15 de enero del 2025")));
    EXPECT_FALSE(doc.marcador(QStringLiteral("otro"), QStringLiteral("x")));
    ASSERT_TRUE(doc.guardar());
    EXPECT_EQ(doc.texto(), QStringLiteral("Fecha: 15 de enero del 2025"));
    plataforma::Paquete p;
    ASSERT_TRUE(p.abrir(ruta("marcas.docx"), true));
    // The pattern allows attributes on w:t, such as xml:space, which may be written or not.
    EXPECT_TRUE(QString::fromUtf8(p.leer(QStringLiteral("word/document.xml")).value())
                    .contains(QRegularExpression(QStringLiteral("<w:i/></w:rPr><w:t[^>]*>15 de enero"))));
}

TEST_F(Documentos, LoQueNoEsUnDocumento) {
    documentos::Docx doc;
    EXPECT_FALSE(doc.abrir(ruta("noexiste.docx")));
    // A readable package without word/document.xml, so opening must fail on its content.
    plataforma::escribir_paquete(ruta("libro.docx"), {{QStringLiteral("xl/workbook.xml"), "<workbook/>"}});
    EXPECT_FALSE(doc.abrir(ruta("libro.docx")));
    EXPECT_FALSE(doc.error().isEmpty());
    // After a failed open the object can still be called: replacing finds nothing and saving
    // reports failure.
    EXPECT_EQ(doc.reemplazar(QStringLiteral("{{X}}"), QStringLiteral("y")), 0);
    EXPECT_FALSE(doc.guardar());
    EXPECT_FALSE(plantillas::copiar(QStringLiteral("PltContrato.doc"), QStringLiteral("ct")).has_value());
    // The only box comes from the missing template. Docx reports its failures through error() and
    // raises none.
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
}

}  // namespace
