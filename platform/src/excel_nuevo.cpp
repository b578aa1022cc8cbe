// New workbooks from scratch: the smallest complete package (content types, relationships,
// workbook, styles, shared strings, sheets) for templates and test fixtures.
#include <QFile>
#include <map>
#include <tuple>

#include "excel_comun.h"
#include "paquete.h"
#include "plataforma/excel.h"
#include "xml.h"

namespace excel {

namespace {

// The cleaning runs before the escaping, so what it sees is the raw text and not entities.
// toHtmlEscaped replaces the angle brackets, the ampersand and the double quote, but not the
// apostrophe, so attributes built with this must keep their double quotes.
QString esc(const QString& t) { return plataforma::xml::limpiar_texto(t).toHtmlEscaped(); }

// The look of a cell, reduced to what styles.xml can express here. The defaults describe an
// unformatted cell, and guardar relies on that for style 0.
struct Estilo {
    bool negrita = false, cursiva = false, relleno = false, borde = false, fecha = false;
    double tamano = 11;
    // Identity of a look for the style index in guardar. A new field has to be added here too, or
    // two cells differing only in it would share one style. The size is compared exactly, so 11
    // and 11.5 are two styles.
    auto clave() const { return std::make_tuple(negrita, cursiva, relleno, borde, fecha, tamano); }
};

}  // namespace

// The new sheet becomes the target of celda, combinar and ancho_columna, which work on the last
// one added; there is no way back to an earlier sheet. The name is kept as given and is escaped
// only when guardar writes it.
void LibroNuevo::agregar_hoja(const QString& nombre) { hojas_.push_back({nombre, {}, {}, {}}); }

// Row and column count from 1, as in the sheet XML. Writing the same position twice keeps the
// later value together with its format, fill and border. Without a prior agregar_hoja the first
// call creates Hoja1.
void LibroNuevo::celda(int fila, int columna, const zv::Valor& valor, const Formato& f, bool relleno, bool borde) {
    if (hojas_.empty()) agregar_hoja(QStringLiteral("Hoja1"));
    hojas_.back().celdas[{fila, columna}] = Celda{valor, f, relleno, borde};
}

// The range is stored as text and goes into the sheet without being parsed, so the caller supplies
// it in A1 form, such as B2:D2.
void LibroNuevo::combinar(const QString& rango) {
    if (hojas_.empty()) agregar_hoja(QStringLiteral("Hoja1"));
    hojas_.back().combinadas << rango;
}

// A later width for the same column replaces the earlier one. Columns that are never named here
// get no entry and keep the default width of the reading program.
void LibroNuevo::ancho_columna(int columna, double ancho) {
    if (hojas_.empty()) agregar_hoja(QStringLiteral("Hoja1"));
    hojas_.back().anchos[columna] = ancho;
}

// Builds each part as a string in memory and writes the package in one go at the end. The sheets
// come first because their loop collects the looks and texts in use; styles.xml and
// sharedStrings.xml are then generated from those two lists.
bool LibroNuevo::guardar(const QString& ruta, QString* error) const {
    // Works on a copy, so that the default sheet a workbook without sheets needs can be added
    // without changing the object, which is const here.
    std::vector<HojaNueva> hojas = hojas_;
    if (hojas.empty()) hojas.push_back({QStringLiteral("Hoja1"), {}, {}, {}});

    // Position in estilos is the style number the cells refer to. The default look is registered
    // as 0 up front, so plain cells find it and can leave out their style attribute.
    std::vector<Estilo> estilos{Estilo{}};
    std::map<decltype(Estilo{}.clave()), int> indice_estilo{{Estilo{}.clave(), 0}};
    // Same scheme for texts: the vector keeps the order of first use, and the map finds the
    // position of a text already seen.
    std::vector<QString> cadenas;
    std::map<QString, int> indice_cadena;
    QStringList partes_hojas;

    for (const HojaNueva& h : hojas) {
        QString x = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
        if (!h.celdas.empty()) {
            // The map is ordered by row, so its first and last keys give the row limits, but
            // columns have to be searched for. Cells at (2,3) and (5,1) give c1 = 1 and c2 = 3,
            // hence the corners (2,1) and (5,3).
            int c1 = 16384, c2 = 1;
            for (const auto& [pos, c] : h.celdas) {
                c1 = std::min(c1, pos.second);
                c2 = std::max(c2, pos.second);
            }
            x += QStringLiteral("<dimension ref=\"%1:%2\"/>")
                     .arg(direccion(h.celdas.begin()->first.first, c1), direccion(h.celdas.rbegin()->first.first, c2));
        }
        // The format fixes the order of the elements in a sheet: dimension, cols, sheetData,
        // mergeCells, pageMargins. An empty cols element is not valid, so it is left out when no
        // width was set.
        if (!h.anchos.empty()) {
            x += QStringLiteral("<cols>");
            // One element per column: the column number fills both min and max.
            for (const auto& [col, ancho] : h.anchos)
                x += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>").arg(col).arg(ancho);
            x += QStringLiteral("</cols>");
        }
        x += QStringLiteral("<sheetData>");
        // 0 stands for no row open yet, which works because row numbers start at 1.
        int fila_abierta = 0;
        for (const auto& [pos, c] : h.celdas) {
            // Relies on the cells arriving sorted by row, so each row is opened once and closed
            // when the next begins. Rows without cells are skipped, which the format allows.
            if (pos.first != fila_abierta) {
                if (fila_abierta) x += QStringLiteral("</row>");
                x += QStringLiteral("<row r=\"%1\">").arg(pos.first);
                fila_abierta = pos.first;
            }
            Estilo e;
            e.negrita = c.formato.negrita.value_or(false);
            e.cursiva = c.formato.cursiva.value_or(false);
            e.tamano = c.formato.tamano.value_or(11);
            e.relleno = c.relleno;
            e.borde = c.borde;
            // Dates are stored as plain serial numbers, and only the style makes them show as
            // dates. That is why this flag is part of the key: a date and a number with the same
            // font need different styles.
            e.fecha = c.valor.es_fecha() || c.valor.es_fecha_hora();
            // emplace leaves an existing entry alone and returns it, so the size passed in counts
            // only for a new look. The first bold cell gets 1, a second equal one gets 1 again,
            // and a plain date after them gets 2.
            auto [it, nuevo] = indice_estilo.emplace(e.clave(), static_cast<int>(estilos.size()));
            if (nuevo) estilos.push_back(e);
            const QString ref = direccion(pos.first, pos.second);
            // A cell without the attribute uses style 0, so the default look needs none.
            const QString s = it->second ? QStringLiteral(" s=\"%1\"").arg(it->second) : QString();
            switch (c.valor.tipo()) {
                case zv::TipoValor::Texto: {
                    // The cell holds the position of its text, not the text itself. Writing
                    // "Total", "IVA", "Total" stores 0, 1, 0 and leaves two entries in cadenas.
                    auto [ci, nueva] = indice_cadena.emplace(c.valor.texto(), static_cast<int>(cadenas.size()));
                    if (nueva) cadenas.push_back(c.valor.texto());
                    x += QStringLiteral("<c r=\"%1\"%2 t=\"s\"><v>%3</v></c>").arg(ref, s).arg(ci->second);
                    break;
                }
                case zv::TipoValor::Numero:
                    // The number's own text is written as it is, with no conversion to double at
                    // this point.
                    x += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(ref, s, c.valor.numero().texto());
                    break;
                case zv::TipoValor::Fecha:
                case zv::TipoValor::FechaHora:
                    x += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>")
                             .arg(ref, s)
                             .arg(plataforma::excel_comun::serial_de_fecha(c.valor.fecha(), false));
                    break;
                case zv::TipoValor::Nulo:
                case zv::TipoValor::Bytes:  // a file's content is no cell value
                    // A cell without a value is still written, so that its fill or border shows.
                    x += QStringLiteral("<c r=\"%1\"%2/>").arg(ref, s);
                    break;
            }
        }
        // Closes the last row, which no following row has closed. A sheet without cells never
        // opened one.
        if (fila_abierta) x += QStringLiteral("</row>");
        x += QStringLiteral("</sheetData>");
        // Left out when there are no ranges, because the element must hold at least one.
        if (!h.combinadas.isEmpty()) {
            x += QStringLiteral("<mergeCells count=\"%1\">").arg(h.combinadas.size());
            for (const QString& r : h.combinadas) x += QStringLiteral("<mergeCell ref=\"%1\"/>").arg(esc(r));
            x += QStringLiteral("</mergeCells>");
        }
        x += QStringLiteral("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                            "footer=\"0.3\"/></worksheet>");
        partes_hojas << x;
    }

    // Styles: one font, fill and border per distinct look; fills 0 and 1 are the reserved ones.
    QString fuentes, xfs;
    // Writes one font per style in the order of estilos, even if two styles have equal fonts. This
    // keeps the font number equal to the style number.
    for (const Estilo& e : estilos) {
        fuentes += QStringLiteral("<font>%1%2<sz val=\"%3\"/><name val=\"Calibri\"/><family val=\"2\"/></font>")
                       .arg(e.negrita ? QStringLiteral("<b/>") : QString(), e.cursiva ? QStringLiteral("<i/>") : QString())
                       .arg(e.tamano);
    }
    for (size_t i = 0; i < estilos.size(); ++i) {
        const Estilo& e = estilos[i];
        // Ties each style to the fixed tables in estilos_xml: number format 164 is the date format
        // declared there, fill 2 the solid grey and border 1 the thin one. A bold cell with a
        // border as style 1 gets font 1, fill 0, border 1. Reordering those tables means changing
        // these numbers.
        xfs += QStringLiteral("<xf numFmtId=\"%1\" fontId=\"%2\" fillId=\"%3\" borderId=\"%4\" xfId=\"0\"%5/>")
                   .arg(e.fecha ? 164 : 0)
                   .arg(i)
                   .arg(e.relleno ? 2 : 0)
                   .arg(e.borde ? 1 : 0)
                   .arg(QStringLiteral(" applyFont=\"1\"") + (e.fecha ? QStringLiteral(" applyNumberFormat=\"1\"") : QString()) +
                        (e.relleno ? QStringLiteral(" applyFill=\"1\"") : QString()) +
                        (e.borde ? QStringLiteral(" applyBorder=\"1\"") : QString()));
    }
    // The number of styles serves as the count of both fonts and cellXfs, since each look adds one
    // of each.
    const QString estilos_xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
            "<fonts count=\"%1\">%2</fonts>"
            "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
            "patternType=\"gray125\"/></fill><fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFD9D9D9\"/>"
            "<bgColor indexed=\"64\"/></patternFill></fill></fills>"
            "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border><border><left "
            "style=\"thin\"><color indexed=\"64\"/></left><right style=\"thin\"><color indexed=\"64\"/></right><top "
            "style=\"thin\"><color indexed=\"64\"/></top><bottom style=\"thin\"><color indexed=\"64\"/></bottom>"
            "<diagonal/></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"%3\">%4</cellXfs>"
            "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
            "</styleSheet>")
            .arg(estilos.size())
            .arg(fuentes)
            .arg(estilos.size())
            .arg(xfs);

    QString cadenas_xml = QStringLiteral(
                              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                              "count=\"%1\" uniqueCount=\"%1\">")
                              .arg(cadenas.size());
    // The order must stay that of cadenas, because cells refer to these entries by position.
    for (const QString& c : cadenas) {
        // Without the attribute a reader may drop spaces at the ends of a text. " Total" gets it,
        // "Total neto" does not. The empty check comes first because front and back need at least
        // one character.
        const bool preservar = !c.isEmpty() && (c.front().isSpace() || c.back().isSpace());
        cadenas_xml += QStringLiteral("<si><t%1>%2</t></si>")
                           .arg(preservar ? QStringLiteral(" xml:space=\"preserve\"") : QString(), esc(c));
    }
    cadenas_xml += QStringLiteral("</sst>");

    QString tipos = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
    QString hojas_libro, rels_libro;
    // partes_hojas runs parallel to hojas, so the same index gives a sheet's XML and its name. One
    // number, i + 1, links the part name, the sheet id and the relationship id; the first sheet is
    // sheet1.xml, 1 and rId1.
    for (int i = 0; i < partes_hojas.size(); ++i) {
        tipos += QStringLiteral("<Override PartName=\"/xl/worksheets/sheet%1.xml\" "
                                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>")
                     .arg(i + 1);
        hojas_libro += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>")
                           .arg(esc(hojas[static_cast<size_t>(i)].nombre))
                           .arg(i + 1);
        rels_libro += QStringLiteral("<Relationship Id=\"rId%1\" "
                                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                                     "Target=\"worksheets/sheet%1.xml\"/>")
                          .arg(i + 1);
    }
    tipos += QStringLiteral("</Types>");
    const int n = static_cast<int>(partes_hojas.size());
    // Styles and strings take the ids after the sheets, so they cannot clash: with two sheets they
    // are rId3 and rId4.
    rels_libro += QStringLiteral(
                      "<Relationship Id=\"rId%1\" "
                      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                      "Target=\"styles.xml\"/>"
                      "<Relationship Id=\"rId%2\" "
                      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                      "Target=\"sharedStrings.xml\"/>")
                      .arg(n + 1)
                      .arg(n + 2);

    // The names here must match the overrides in tipos and the relationship targets. Targets in
    // workbook.xml.rels are relative to xl/, so styles.xml there is xl/styles.xml here.
    std::vector<std::pair<QString, QByteArray>> partes{
        {QStringLiteral("[Content_Types].xml"), tipos.toUtf8()},
        {QStringLiteral("_rels/.rels"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"xl/workbook.xml\"/></Relationships>")
             .toUtf8()},
        {QStringLiteral("xl/workbook.xml"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                        "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>%1</sheets></workbook>")
             .arg(hojas_libro)
             .toUtf8()},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">%1"
                        "</Relationships>")
             .arg(rels_libro)
             .toUtf8()},
        {QStringLiteral("xl/styles.xml"), estilos_xml.toUtf8()},
        {QStringLiteral("xl/sharedStrings.xml"), cadenas_xml.toUtf8()},
    };
    for (int i = 0; i < n; ++i)
        partes.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), partes_hojas[i].toUtf8());

    // Any file already at this path is replaced. A failure comes back as false, with its text in
    // error if the caller passed one.
    return plataforma::escribir_paquete(ruta, partes, error);
}

}  // namespace excel
