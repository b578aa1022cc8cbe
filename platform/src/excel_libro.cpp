// The workbook writer: cells are written into the sheet XML in place; a style a cell needs and the
// template lacks (a date format, bold, italic, a font size) is added to styles.xml as a copy of
// the cell's own style with that one change, so borders, fills and alignment survive.
#include <QColor>
#include <QHash>
#include <map>
#include <tuple>

#include "excel_comun.h"
#include "paquete.h"
#include "plataforma/excel.h"
#include "xml.h"

namespace excel {

using namespace plataforma;
using plataforma::excel_comun::Estructura;

namespace {

// The sheet's size in the xlsx format. Rows and columns count from 1, and en_rango accepts both
// limits themselves, so row 1048576 and column 16384 (XFD) can still be written.
constexpr int kMaxFilas = 1048576;
constexpr int kMaxColumnas = 16384;
constexpr int kMaxTextoCelda = 32767;  // a longer cell makes the spreadsheet program refuse the file
const QString kFormatoFecha = QStringLiteral("dd/mm/yyyy");
const QString kFormatoFechaHora = QStringLiteral("dd/mm/yyyy hh:mm");

// Text that is not a whole number gives omision, so a caller picks what a damaged attribute means:
// 0 for a style index, the next row for a row number, -1 where 0 would be a real id.
int numero_atributo(const xmlNode* n, const char* nombre, int omision = 0) {
    bool ok = false;
    const int v = xml::atributo(n, nombre).toInt(&ok);
    return ok ? v : omision;
}

// The lists in styles.xml and mergeCells carry their own length in count. Call this after adding
// an entry, or the stated length and the real one drift apart. A null list is ignored.
void actualizar_cuenta(xmlNode* lista) {
    if (lista) xml::set_atributo(lista, "count", QString::number(xml::hijos(lista).size()));
}

}  // namespace

// Holds the open package and the XML parsed from it. A write passes en_rango, gets its node from
// celda, edits the tree in memory and marks the sheet or the styles as changed. Nothing reaches
// the package until Libro::guardar serializes the marked trees. Sheets and styles are parsed on
// first use and then kept, so node pointers and style indices stay good until abrir replaces the
// whole Impl.
struct Libro::Impl {
    Paquete pkg;
    QString ruta;
    QString error;
    Estructura est;
    // Index from 0 into est.hojas. It is used without a bounds check, so it has to name an
    // existing sheet whenever abierto is true.
    int hoja = 0;
    std::map<QString, xml::Doc> hojas_xml;  // parsed sheets, by part
    // Parts to be written back. A sheet that was parsed but has no true entry here is left out by
    // guardar.
    std::map<QString, bool> hojas_cambiadas;
    xml::Doc estilos;
    bool estilos_cambiados = false;
    bool abierto = false;
    // Set by vaciar when a formula goes away, and never reset within this Impl. guardar reads it
    // to decide whether the calculation chain must be dropped.
    bool formula_quitada = false;
    // (base style, the change) -> the style made for it.
    std::map<std::pair<int, QString>, int> estilos_hechos;
    // The row and cell the last write reached in each sheet: a write further down or to the right
    // looks from there, so filling a sheet row after row costs no scan of the rows before.
    // Rows and cells are never removed, so the nodes stay valid while the sheet is held.
    struct Posicion {
        // fila and celda are null until a write has reached a row and a cell. numero and columna
        // are their positions from 1, and have no meaning while the pointers are null.
        xmlNode* fila = nullptr;
        int numero = 0;
        xmlNode* celda = nullptr;
        int columna = 0;
    };
    std::map<QString, Posicion> posiciones;

    // Returns the parsed tree of the selected sheet, which stays owned by hojas_xml. The map is
    // keyed by part, so edits survive switching to another sheet and back. A failure sets error
    // and is not remembered: the next call reads the part again.
    xmlDoc* hoja_doc() {
        const QString parte = est.hojas[static_cast<size_t>(hoja)].parte;
        auto it = hojas_xml.find(parte);
        if (it != hojas_xml.end()) return it->second.get();
        auto datos = pkg.leer(parte);
        xml::Doc d = datos ? xml::parsear(*datos) : nullptr;
        if (!d || !xml::es(xml::raiz(d.get()), "worksheet")) {
            error = QStringLiteral("La hoja %1 no se puede leer").arg(est.hojas[static_cast<size_t>(hoja)].nombre);
            return nullptr;
        }
        return hojas_xml.emplace(parte, std::move(d)).first->second.get();
    }

    // Loads the style sheet the first time a style is needed, so writing plain text or numbers
    // never depends on it. Null means that error has been set.
    xmlDoc* estilos_doc() {
        if (estilos) return estilos.get();
        if (est.parte_estilos.isEmpty()) {
            error = QStringLiteral("El libro no tiene hoja de estilos");
            return nullptr;
        }
        auto datos = pkg.leer(est.parte_estilos);
        estilos = datos ? xml::parsear(*datos) : nullptr;
        if (!estilos) error = QStringLiteral("La hoja de estilos no se puede leer");
        return estilos.get();
    }

    // The cell element, created in order when missing.
    xmlNode* celda(int fila, int col) {
        // Callers check en_rango first, because hoja_doc indexes est.hojas directly. The search
        // runs twice in the same way, over rows and then over the cells of the row found, and each
        // pass either finds the node or learns where to insert it.
        xmlDoc* doc = hoja_doc();
        if (!doc) return nullptr;
        xmlNode* ws = xml::raiz(doc);
        xmlNode* datos = xml::hijo(ws, "sheetData");
        if (!datos) {
            error = QStringLiteral("La hoja %1 no tiene celdas").arg(est.hojas[static_cast<size_t>(hoja)].nombre);
            return nullptr;
        }
        const QString& parte = est.hojas[static_cast<size_t>(hoja)].parte;
        // Marked before the search, since the search itself may already change the sheet by
        // writing missing r attributes.
        hojas_cambiadas[parte] = true;
        Posicion& pos = posiciones[parte];

        xmlNode* row = nullptr;
        xmlNode* antes = nullptr;
        int implicita = 0;
        xmlNode* desde = datos->children;
        // Resuming works only downwards. After a write in row 5, asking for row 7 starts at the
        // node of row 5 with implicita at 4, while asking for row 3 starts again from the first
        // row.
        if (pos.fila && pos.numero <= fila) {
            desde = pos.fila;  // every row before it already carries its number
            implicita = pos.numero - 1;
        }
        for (xmlNode* r = desde; r; r = r->next) {
            if (!xml::es(r, "row")) continue;
            // The r attribute is optional, and a row without it follows the one before: after
            // r="3", an unnumbered row is 4. The number is then written into the row, because
            // inserting a row ahead of it would otherwise shift what it means.
            const int n = numero_atributo(r, "r", implicita + 1);
            implicita = n;
            if (!xml::tiene_atributo(r, "r")) xml::set_atributo(r, "r", QString::number(n));
            if (n == fila) { row = r; break; }
            // Rows are kept in ascending order, so the first larger number proves that the row is
            // missing and marks the insertion point. If the loop runs out, antes stays null and
            // the new row belongs at the end.
            if (n > fila) { antes = r; break; }
        }
        if (!row) {
            row = xml::nuevo(datos, "row", antes);
            xml::set_atributo(row, "r", QString::number(fila));
        }

        // The remembered cell belongs to the remembered row. On moving to another row it must be
        // forgotten, or the loop below would walk the cells of the old row.
        if (row != pos.fila) pos = Posicion{row, fila, nullptr, 0};

        xmlNode* c = nullptr;
        antes = nullptr;
        implicita = 0;
        desde = row->children;
        // The same resumption as for rows. Filling A, B, C in turn starts each search at the cell
        // just written; a write to the left of it scans the row from its start.
        if (pos.celda && pos.columna <= col) {
            desde = pos.celda;
            implicita = pos.columna - 1;
        }
        for (xmlNode* x = desde; x; x = x->next) {
            if (!xml::es(x, "c")) continue;
            const QString ref = xml::atributo(x, "r");
            // A cell without a reference sits one column after its predecessor. When a reference
            // is present, only its column counts, so C7 gives 3; the row is already known.
            const int n = ref.isEmpty() ? implicita + 1 : excel_comun::columna_de_referencia(ref);
            implicita = n;
            if (ref.isEmpty()) xml::set_atributo(x, "r", direccion(fila, n));
            if (n == col) { c = x; break; }
            if (n > col) { antes = x; break; }
        }
        if (!c) {
            c = xml::nuevo(row, "c", antes);
            xml::set_atributo(c, "r", direccion(fila, col));
            // A new cell takes the style the template gave its row or its column.
            int estilo = -1;
            // The row's style applies only when customFormat is 1, and it then takes precedence
            // over the column's. Without it, the col range whose min and max enclose the column
            // supplies the style.
            if (xml::atributo(row, "customFormat") == QLatin1String("1") && xml::tiene_atributo(row, "s")) {
                estilo = numero_atributo(row, "s");
            } else {
                for (xmlNode* cc : xml::hijos(xml::hijo(ws, "cols"), "col")) {
                    if (col >= numero_atributo(cc, "min") && col <= numero_atributo(cc, "max") &&
                        xml::tiene_atributo(cc, "style")) {
                        estilo = numero_atributo(cc, "style");
                    }
                }
            }
            // A cell without s already means style 0, so 0 needs no attribute, just like the -1
            // that stands for no style found.
            if (estilo > 0) xml::set_atributo(c, "s", QString::number(estilo));
            ampliar_dimension(ws, fila, col);
            // The row's span hint is optional; a stale one is worse than none.
            xml::quitar_atributo(row, "spans");
        }
        // Remembered for found and created cells alike, so the next write further right starts
        // here.
        pos.celda = c;
        pos.columna = col;
        return c;
    }

    // Widens the used range stated in the sheet so that it covers a new cell. With ref A1:C10, a
    // write to D12 gives A1:D12; a single address such as A1 counts as both corners, so a write to
    // B3 gives A1:B3. A sheet without a dimension element gets none, as it is optional.
    static void ampliar_dimension(xmlNode* ws, int fila, int col) {
        xmlNode* dim = xml::hijo(ws, "dimension");
        if (!dim) return;
        const QStringList partes = xml::atributo(dim, "ref").split(u':');
        int f1 = fila, c1 = col, f2 = fila, c2 = col;
        if (!partes.isEmpty() && leer_direccion(partes.first(), &f1, &c1)) {
            if (partes.size() < 2 || !leer_direccion(partes.last(), &f2, &c2)) { f2 = f1; c2 = c1; }
            f1 = std::min(f1, fila); c1 = std::min(c1, col);
            f2 = std::max(f2, fila); c2 = std::max(c2, col);
        }
        xml::set_atributo(dim, "ref", direccion(f1, c1) + u':' + direccion(f2, c2));
    }

    // Empties the cell's value (and formula), keeping its style.
    void vaciar(xmlNode* c) {
        // The loop walks a list of node pointers made beforehand, not the sibling chain, so
        // removing a node does not break the iteration.
        for (xmlNode* h : xml::hijos(c)) {
            if (xml::es(h, "f")) formula_quitada = true;
            if (xml::es(h, "f") || xml::es(h, "v") || xml::es(h, "is")) xml::quitar(h);
        }
        // The type describes the value just removed. Left in place, t="s" would make a number
        // written next be read as an index into the shared strings.
        xml::quitar_atributo(c, "t");
    }

    // The calculation chain lists formula cells; one that lost its formula would make the
    // spreadsheet program report the file as damaged. It is optional, so it goes.
    void quitar_cadena_calculo() {
        // A part's relationships live in a _rels folder beside it: for xl/workbook.xml, carpeta is
        // xl/ and rels is xl/_rels/workbook.xml.rels. A part at the package root has no slash and
        // gives an empty carpeta.
        const int barra = est.parte_libro.lastIndexOf(u'/');
        const QString carpeta = barra < 0 ? QString() : est.parte_libro.left(barra + 1);
        const QString rels = carpeta + QStringLiteral("_rels/") + est.parte_libro.mid(barra + 1) + QStringLiteral(".rels");
        auto datos = pkg.leer(rels);
        xml::Doc doc = datos ? xml::parsear(*datos) : nullptr;
        if (!doc) return;
        QString destino;
        for (xmlNode* r : xml::hijos(xml::raiz(doc.get()), "Relationship")) {
            // Only the end of the type is compared, because its prefix differs between the
            // transitional and the strict form of the format.
            if (xml::atributo(r, "Type").endsWith(QLatin1String("/calcChain"))) {
                destino = xml::atributo(r, "Target");
                xml::quitar(r);
            }
        }
        // No chain in this workbook: the package is left untouched.
        if (destino.isEmpty()) return;
        pkg.reemplazar(rels, xml::serializar(doc.get()));
        // A target is either absolute or relative to the workbook's folder. With the workbook in
        // xl/, both /xl/calcChain.xml and calcChain.xml become xl/calcChain.xml, the slashless
        // form used for the package's parts.
        const QString parte = destino.startsWith(u'/') ? destino.mid(1) : carpeta + destino;
        pkg.eliminar(parte);
        const QString tipos = QStringLiteral("[Content_Types].xml");
        auto ct = pkg.leer(tipos);
        xml::Doc ctdoc = ct ? xml::parsear(*ct) : nullptr;
        if (!ctdoc) return;
        // The content type list names parts with a leading slash, which is put back for the
        // comparison. Relationship, part and override go together so that none refers to something
        // no longer there.
        for (xmlNode* o : xml::hijos(xml::raiz(ctdoc.get()), "Override")) {
            if (xml::atributo(o, "PartName") == u'/' + parte) xml::quitar(o);
        }
        pkg.reemplazar(tipos, xml::serializar(ctdoc.get()));
    }

    // --- styles ---

    xmlNode* lista_estilos(const char* nombre) {
        xmlDoc* d = estilos_doc();
        return d ? xml::hijo(xml::raiz(d), nombre) : nullptr;
    }

    // A cell's s attribute is a position in cellXfs, counted from 0. That is why styles are
    // appended and never removed or reordered here: every cell already written depends on these
    // positions.
    xmlNode* xf(int indice) {
        const auto xfs = xml::hijos(lista_estilos("cellXfs"), "xf");
        if (indice < 0 || indice >= static_cast<int>(xfs.size())) return nullptr;
        return xfs[static_cast<size_t>(indice)];
    }

    // Only custom formats are listed in numFmts, so a built-in id gives an empty string. This is
    // why estilo_fecha hands the id to es_formato_fecha together with the code.
    QString codigo_formato(int id) {
        for (xmlNode* n : xml::hijos(lista_estilos("numFmts"), "numFmt")) {
            if (numero_atributo(n, "numFmtId", -1) == id) return xml::atributo(n, "formatCode");
        }
        return QString();
    }

    // The id of a custom number format, added when the workbook lacks it.
    int formato_codigo(const QString& codigo) {
        // Needs the style sheet already loaded, because a missing list is created directly under
        // its root. Both ways here, from estilo_fecha and estilo_derivado, have fetched an xf
        // first, which loads it.
        xmlNode* lista = lista_estilos("numFmts");
        // Ids up to 163 are left to the built-in formats. The first custom one therefore becomes
        // 164, and with 164 and 170 present the next is 171, so gaps are not refilled and no id is
        // used twice.
        int mayor = 163;
        for (xmlNode* n : xml::hijos(lista, "numFmt")) {
            const int id = numero_atributo(n, "numFmtId");
            // Case is ignored, so a template's DD/MM/YYYY is reused instead of adding dd/mm/yyyy
            // beside it.
            if (xml::atributo(n, "formatCode").compare(codigo, Qt::CaseInsensitive) == 0) return id;
            mayor = std::max(mayor, id);
        }
        if (!lista) {
            xmlNode* raiz = xml::raiz(estilos.get());
            // numFmts is the style sheet's first child.
            xmlNode* primero = nullptr;
            for (xmlNode* h = raiz->children; h; h = h->next)
                if (h->type == XML_ELEMENT_NODE) { primero = h; break; }
            lista = xml::nuevo(raiz, "numFmts", primero);
        }
        xmlNode* n = xml::nuevo(lista, "numFmt");
        xml::set_atributo(n, "numFmtId", QString::number(mayor + 1));
        xml::set_atributo(n, "formatCode", codigo);
        actualizar_cuenta(lista);
        estilos_cambiados = true;
        return mayor + 1;
    }

    // Takes ownership of copia, which must not be linked anywhere yet. It goes to the end of the
    // list, so its index is the new length minus one and the existing indices keep their meaning.
    int agregar_xf(xmlNode* copia) {
        xmlNode* lista = lista_estilos("cellXfs");
        xmlAddChild(lista, copia);
        actualizar_cuenta(lista);
        estilos_cambiados = true;
        return static_cast<int>(xml::hijos(lista, "xf").size()) - 1;
    }

    // A style like `base` that shows dates (with the time when `con_hora`); `base` itself when it
    // already shows dates.
    int estilo_fecha(int base, bool con_hora) {
        xmlNode* original = xf(base);
        // A cell may name a style that does not exist. It then falls back to style 0, and base is
        // changed as well so that the key and the returned index refer to the style really used.
        if (!original && base != 0) original = xf(base = 0);
        if (!original) return -1;
        const int id = numero_atributo(original, "numFmtId");
        if (excel_comun::es_formato_fecha(id, codigo_formato(id))) return base;
        // These words share the map with the keys of clave_formato. They cannot collide, since
        // those keys contain bars and these do not.
        const auto clave = std::make_pair(base, con_hora ? QStringLiteral("fecha-hora") : QStringLiteral("fecha"));
        if (auto it = estilos_hechos.find(clave); it != estilos_hechos.end()) return it->second;
        const int formato = formato_codigo(con_hora ? kFormatoFechaHora : kFormatoFecha);
        xmlNode* copia = xmlCopyNode(original, 1);
        xml::set_atributo(copia, "numFmtId", QString::number(formato));
        xml::set_atributo(copia, "applyNumberFormat", QStringLiteral("1"));
        return estilos_hechos[clave] = agregar_xf(copia);
    }

    // The file wants alpha first, then the colour: red, named #ff0000 by Qt, becomes FFFF0000. Any
    // transparency in the QColor is dropped and the colour is stored as opaque.
    static QString argb(const QColor& c) { return QStringLiteral("FF") + c.name(QColor::HexRgb).mid(1).toUpper(); }

    // Turns a format into text so that equal requests find the same style. An unset option gives a
    // dash and false gives 0, because leaving bold alone differs from switching it off. Bold at
    // size 12 starts 1|-|12. An unset number format uses a control character, since a dash could
    // itself be a format code. A new field in Formato must be added here too, or formats differing
    // only in it would share one style.
    static QString clave_formato(const Formato& f) {
        auto b = [](const std::optional<bool>& v) { return v ? (*v ? QStringLiteral("1") : QStringLiteral("0")) : QStringLiteral("-"); };
        return QStringList{b(f.negrita), b(f.cursiva), f.tamano ? QString::number(*f.tamano) : QStringLiteral("-"),
                           f.numero.value_or(QStringLiteral("\x01")), f.alinear.value_or(QStringLiteral("-")),
                           f.vertical.value_or(QStringLiteral("-")),
                           f.relleno ? argb(*f.relleno) : QStringLiteral("-"), f.color ? argb(*f.color) : QStringLiteral("-"),
                           b(f.borde)}
            .join(u'|');
    }

    // The id of a number format: the built-in ones by their code, others added when missing.
    int id_formato(const QString& codigo) {
        // These ids are fixed by the format and need no numFmt entry. The code must match exactly,
        // including case; anything else goes to formato_codigo.
        static const QHash<QString, int> integrados{{QStringLiteral("General"), 0}, {QStringLiteral("0"), 1},
                                                    {QStringLiteral("0.00"), 2},    {QStringLiteral("#,##0"), 3},
                                                    {QStringLiteral("#,##0.00"), 4}, {QStringLiteral("0%"), 9},
                                                    {QStringLiteral("0.00%"), 10},  {QStringLiteral("@"), 49}};
        if (auto it = integrados.find(codigo); it != integrados.end()) return *it;
        return formato_codigo(codigo);
    }

    // The element takes its parent's namespace; without it, readers would not recognise it as part
    // of the style sheet. It is for nodes of estilos only, with the style sheet loaded and padre
    // not null. With antes null it becomes the last child.
    xmlNode* nuevo_en(xmlNode* padre, const char* nombre, xmlNode* antes = nullptr) {
        xmlNode* x = xmlNewDocNode(estilos.get(), padre->ns, reinterpret_cast<const xmlChar*>(nombre), nullptr);
        return antes ? xmlAddPrevSibling(antes, x) : xmlAddChild(padre, x);
    }

    // Skips the whitespace and comment nodes an indented file has between its elements. Null when
    // n is null or has no element.
    static xmlNode* primer_elemento(xmlNode* n) {
        xmlNode* p = n ? n->children : nullptr;
        while (p && p->type != XML_ELEMENT_NODE) p = p->next;
        return p;
    }

    // A copy of the font with the format's changes, added to the font list; its index.
    int fuente_derivada(int id_fuente, const Formato& f) {
        // Unset options keep what the copied font had, and an index outside the list starts from
        // an empty font. Each call appends a font without looking for an equal one; the cache in
        // estilo_derivado is what keeps repeated requests from piling up.
        xmlNode* fuentes = lista_estilos("fonts");
        if (!fuentes) return -1;
        const auto lista = xml::hijos(fuentes, "font");
        xmlNode* fuente = (id_fuente >= 0 && id_fuente < static_cast<int>(lista.size()))
                              ? xmlCopyNode(lista[static_cast<size_t>(id_fuente)], 1)
                              : xmlNewDocNode(estilos.get(), fuentes->ns, reinterpret_cast<const xmlChar*>("font"), nullptr);
        // The spreadsheet programs write b, i, ..., sz, color, name, family, charset, scheme.
        auto poner = [&](const char* nombre, bool activo, xmlNode* antes) {
            // An element that already agrees with the request is left as it is, so nothing is
            // duplicated.
            xmlNode* n = xml::hijo(fuente, nombre);
            if (activo && !n) nuevo_en(fuente, nombre, antes);
            else if (!activo && n) xml::quitar(n);
        };
        // Finds the first of the elements that must come after the new one. Null means that none
        // is there, and nuevo_en then appends at the end.
        auto antes_de = [&](std::initializer_list<const char*> nombres) -> xmlNode* {
            for (const char* s : nombres)
                if (xmlNode* x = xml::hijo(fuente, s)) return x;
            return nullptr;
        };
        // Italic is handled before bold so that the order comes out as b, i. With a b present, i
        // goes right after it; with none, i goes first and a b added next is placed ahead of it.
        if (f.cursiva) {
            xmlNode* p = primer_elemento(fuente);
            poner("i", *f.cursiva, xml::es(p, "b") ? p->next : p);
        }
        if (f.negrita) poner("b", *f.negrita, primer_elemento(fuente));
        if (f.tamano) {
            xmlNode* sz = xml::hijo(fuente, "sz");
            if (!sz) sz = nuevo_en(fuente, "sz", antes_de({"color", "name", "family", "charset", "scheme"}));
            // Up to six significant digits without trailing zeros: 12 is written as 12 and 10.5 as
            // 10.5.
            xml::set_atributo(sz, "val", QString::number(*f.tamano, 'g', 6));
        }
        if (f.color) {
            xmlNode* color = xml::hijo(fuente, "color");
            // The old element is replaced, not edited, because it may describe its colour by
            // theme, tint or index, and those attributes would remain beside rgb.
            if (color) xml::quitar(color);
            color = nuevo_en(fuente, "color", antes_de({"name", "family", "charset", "scheme"}));
            xml::set_atributo(color, "rgb", argb(*f.color));
        }
        xmlAddChild(fuentes, fuente);
        actualizar_cuenta(fuentes);
        return static_cast<int>(xml::hijos(fuentes, "font").size()) - 1;
    }

    // In a solid pattern the foreground colour is what fills the cell, so the requested colour
    // goes into fgColor. Returns the index of the new fill, or -1 when the style sheet has no
    // fills list.
    int relleno_solido(const QColor& c) {
        xmlNode* rellenos = lista_estilos("fills");
        if (!rellenos) return -1;
        xmlNode* fill = nuevo_en(rellenos, "fill");
        xmlNode* patron = nuevo_en(fill, "patternFill");
        xml::set_atributo(patron, "patternType", QStringLiteral("solid"));
        xml::set_atributo(nuevo_en(patron, "fgColor"), "rgb", argb(c));
        xml::set_atributo(nuevo_en(patron, "bgColor"), "indexed", QStringLiteral("64"));
        actualizar_cuenta(rellenos);
        return static_cast<int>(xml::hijos(rellenos, "fill").size()) - 1;
    }

    // A border of thin continuous lines on the four sides, or one of no lines; added once each.
    std::map<bool, int> bordes_hechos;
    int borde(bool fino) {
        if (auto it = bordes_hechos.find(fino); it != bordes_hechos.end()) return it->second;
        xmlNode* bordes = lista_estilos("borders");
        if (!bordes) return -1;
        xmlNode* b = nuevo_en(bordes, "border");
        // The sides are created in the order the schema requires. An element without a style draws
        // no line, so the diagonal stays empty for both kinds, and all the sides do when fino is
        // false.
        for (const char* lado : {"left", "right", "top", "bottom", "diagonal"}) {
            xmlNode* l = nuevo_en(b, lado);
            if (!fino || QByteArray(lado) == "diagonal") continue;
            xml::set_atributo(l, "style", QStringLiteral("thin"));
            xml::set_atributo(nuevo_en(l, "color"), "indexed", QStringLiteral("64"));
        }
        actualizar_cuenta(bordes);
        return bordes_hechos[fino] = static_cast<int>(xml::hijos(bordes, "border").size()) - 1;
    }

    // A style like `base` with the format's changes; made once per base and format.
    int estilo_derivado(int base, const Formato& f) {
        xmlNode* original = xf(base);
        if (!original && base != 0) original = xf(base = 0);
        if (!original) return -1;
        const auto clave = std::make_pair(base, clave_formato(f));
        if (auto it = estilos_hechos.find(clave); it != estilos_hechos.end()) return it->second;
        xmlNode* copia = xmlCopyNode(original, 1);
        // Bold, italic, size and colour all belong to the font, so one derived font serves the
        // four. It starts from the base style's font, which leaves the typeface as it was.
        if (f.negrita || f.cursiva || f.tamano || f.color) {
            const int fuente = fuente_derivada(numero_atributo(original, "fontId"), f);
            if (fuente < 0) {
                // Until agregar_xf links it, the copy belongs to this method and has to be freed
                // on each early return.
                xmlFreeNode(copia);
                return -1;
            }
            xml::set_atributo(copia, "fontId", QString::number(fuente));
            xml::set_atributo(copia, "applyFont", QStringLiteral("1"));
        }
        if (f.relleno) {
            const int relleno = relleno_solido(*f.relleno);
            if (relleno < 0) {
                xmlFreeNode(copia);
                return -1;
            }
            xml::set_atributo(copia, "fillId", QString::number(relleno));
            xml::set_atributo(copia, "applyFill", QStringLiteral("1"));
        }
        // Unset keeps the template's border. A value of false replaces it with the border without
        // lines.
        if (f.borde) {
            const int b = borde(*f.borde);
            if (b < 0) {
                xmlFreeNode(copia);
                return -1;
            }
            xml::set_atributo(copia, "borderId", QString::number(b));
            xml::set_atributo(copia, "applyBorder", QStringLiteral("1"));
        }
        if (f.numero) {
            xml::set_atributo(copia, "numFmtId", QString::number(id_formato(*f.numero)));
            xml::set_atributo(copia, "applyNumberFormat", QStringLiteral("1"));
        }
        if (f.alinear || f.vertical) {
            xmlNode* al = xml::hijo(copia, "alignment");
            // alignment must come first inside xf, ahead of protection, so a new one is placed
            // before the first element. An existing one is edited, which keeps its other settings
            // such as text wrapping.
            if (!al) al = nuevo_en(copia, "alignment", primer_elemento(copia));
            static const QHash<QString, QString> horizontal{{QStringLiteral("izquierda"), QStringLiteral("left")},
                                                           {QStringLiteral("centro"), QStringLiteral("center")},
                                                           {QStringLiteral("derecha"), QStringLiteral("right")}};
            static const QHash<QString, QString> vertical{{QStringLiteral("arriba"), QStringLiteral("top")},
                                                         {QStringLiteral("centro"), QStringLiteral("center")},
                                                         {QStringLiteral("abajo"), QStringLiteral("bottom")}};
            // Libro::formato accepts only the words in these tables, in either case, so the lookup
            // finds its entry. A new word has to be added in both places, or it would be refused
            // there or give an empty attribute here.
            if (f.alinear) xml::set_atributo(al, "horizontal", horizontal.value(f.alinear->toLower()));
            if (f.vertical) xml::set_atributo(al, "vertical", vertical.value(f.vertical->toLower()));
            xml::set_atributo(copia, "applyAlignment", QStringLiteral("1"));
        }
        // The style enters the cache only once it is complete, so a failed attempt leaves no index
        // behind.
        return estilos_hechos[clave] = agregar_xf(copia);
    }

    // The gate for the methods that touch a cell or column. It must come before hoja_doc and
    // celda, which index the sheet list without checking that a book is open.
    bool en_rango(int fila, int col) {
        if (!abierto) {
            error = QStringLiteral("El libro no está abierto");
            return false;
        }
        if (fila < 1 || fila > kMaxFilas || col < 1 || col > kMaxColumnas) {
            error = QStringLiteral("Celda fuera de la hoja: fila %1, columna %2").arg(fila).arg(col);
            return false;
        }
        return true;
    }

    void poner_fecha_calculo() {
        // Formulas of the template (totals over the written rows) are recomputed on opening.
        auto datos = pkg.leer(est.parte_libro);
        xml::Doc doc = datos ? xml::parsear(*datos) : nullptr;
        if (!doc) return;
        xmlNode* raiz = xml::raiz(doc.get());
        xmlNode* calc = xml::hijo(raiz, "calcPr");
        if (!calc) {
            xmlNode* despues_de = nullptr;
            // The names follow the schema's order, so the last one found is the element calcPr has
            // to come after. With only sheets and definedNames present, it goes after
            // definedNames.
            for (const char* n : {"sheets", "functionGroups", "externalReferences", "definedNames"}) {
                if (xmlNode* x = xml::hijo(raiz, n)) despues_de = x;
            }
            if (!despues_de) return;
            calc = xmlNewDocNode(doc.get(), raiz->ns, reinterpret_cast<const xmlChar*>("calcPr"), nullptr);
            xmlAddNextSibling(despues_de, calc);
        }
        xml::set_atributo(calc, "fullCalcOnLoad", QStringLiteral("1"));
        pkg.reemplazar(est.parte_libro, xml::serializar(doc.get()));
    }
};

Libro::Libro() : d(std::make_unique<Impl>()) {}
Libro::~Libro() = default;

// Starts from a fresh Impl, which discards unsaved edits, cached sheets and remembered positions
// even when the opening then fails. abierto is set last, so after a failure en_rango and guardar
// refuse to work while error still tells why.
bool Libro::abrir(const QString& ruta) {
    d = std::make_unique<Impl>();
    d->ruta = ruta;
    if (!d->pkg.abrir(ruta)) {
        d->error = d->pkg.error();
        return false;
    }
    auto est = excel_comun::leer_estructura(d->pkg, &d->error);
    if (!est) return false;
    d->est = std::move(*est);
    d->hoja = d->est.activa;
    d->abierto = true;
    return true;
}

// Meaningful after a method has returned false; a later successful write does not clear the text.
// The reference points into the current Impl and ends when abrir replaces it, which a successful
// guardar also causes.
const QString& Libro::error() const { return d->error; }

QStringList Libro::hojas() const {
    QStringList r;
    for (const auto& h : d->est.hojas) r << h.nombre;
    return r;
}

// Surrounding spaces and case are ignored. When no name matches, the sheet selected before stays
// selected.
bool Libro::seleccionar_hoja(const QString& nombre) {
    for (size_t i = 0; i < d->est.hojas.size(); ++i) {
        if (d->est.hojas[i].nombre.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) {
            d->hoja = static_cast<int>(i);
            return true;
        }
    }
    d->error = QStringLiteral("No existe la hoja %1").arg(nombre);
    return false;
}

bool Libro::seleccionar_hoja(int indice) {
    if (indice < 0 || indice >= static_cast<int>(d->est.hojas.size())) return false;
    d->hoja = indice;
    return true;
}

QString Libro::hoja_actual() const {
    return d->abierto ? d->est.hojas[static_cast<size_t>(d->hoja)].nombre : QString();
}

// Sends the value to the writer for its type. Null and bytes fall out of the switch and empty the
// cell, keeping its style; the cell is created if it was missing.
bool Libro::escribir(int fila, int columna, const zv::Valor& v) {
    switch (v.tipo()) {
        case zv::TipoValor::Texto:
            return escribir_texto(fila, columna, v.texto());
        case zv::TipoValor::Numero:
            return escribir_numero(fila, columna, v.numero());
        case zv::TipoValor::Fecha:
            return escribir_fecha(fila, columna, v.fecha());
        case zv::TipoValor::FechaHora:
            return escribir_fecha_hora(fila, columna, v.fecha_hora());
        case zv::TipoValor::Nulo:
        case zv::TipoValor::Bytes:  // a file's content is no cell value
            break;
    }
    if (!d->en_rango(fila, columna)) return false;
    xmlNode* c = d->celda(fila, columna);
    if (!c) return false;
    d->vaciar(c);
    return true;
}

bool Libro::escribir(const QString& dir, const zv::Valor& v) {
    int f = 0, c = 0;
    if (!leer_direccion(dir, &f, &c)) {
        d->error = QStringLiteral("Dirección de celda no válida: %1").arg(dir);
        return false;
    }
    return escribir(f, c, v);
}

// The text is stored in the cell itself as an inline string, so the shared string table needs
// neither reading nor updating.
bool Libro::escribir_texto(int fila, int columna, const QString& texto) {
    if (!d->en_rango(fila, columna)) return false;
    xmlNode* c = d->celda(fila, columna);
    if (!c) return false;
    d->vaciar(c);
    xml::set_atributo(c, "t", QStringLiteral("inlineStr"));
    xmlNode* is = xml::nuevo(c, "is");
    xmlNode* t = xml::nuevo(is, "t");
    // Cleaning comes before cutting, so characters that are dropped do not use up the length
    // limit. Longer text is shortened without an error.
    const QString limpio = xml::limpiar_texto(texto).left(kMaxTextoCelda);
    xml::set_texto(t, limpio);
    // Spaces at the ends and line breaks could be lost on reading unless the element asks to
    // preserve them. The test for empty text comes first because front and back need at least one
    // character.
    if (!limpio.isEmpty() && (limpio.front().isSpace() || limpio.back().isSpace() || limpio.contains(u'\n'))) {
        xmlNodeSetSpacePreserve(t, 1);
    }
    return true;
}

// The decimal's own text is stored, with no detour through a double that could alter its digits.
// The cell's style is untouched, so the template decides how the number looks.
bool Libro::escribir_numero(int fila, int columna, const zv::Decimal& numero) {
    if (!d->en_rango(fila, columna)) return false;
    xmlNode* c = d->celda(fila, columna);
    if (!c) return false;
    d->vaciar(c);
    xml::set_texto(xml::nuevo(c, "v"), numero.texto());
    return true;
}

// Midnight is only a filler: with con_hora false, the time is neither stored nor shown.
bool Libro::escribir_fecha(int fila, int columna, const QDate& fecha) {
    return escribir_fecha_hora(fila, columna, QDateTime(fecha, QTime(0, 0)), false);
}

bool Libro::escribir_fecha_hora(int fila, int columna, const QDateTime& momento, bool con_hora) {
    if (!d->en_rango(fila, columna)) return false;
    xmlNode* c = d->celda(fila, columna);
    if (!c) return false;
    d->vaciar(c);
    if (zv::es_fecha_vacia(momento.date())) return true;  // the empty date shows blank
    // The style comes from the cell after celda has run, so a new cell already has what its row or
    // column gave it. If that style shows dates it is kept, whatever its pattern.
    const int estilo = d->estilo_fecha(numero_atributo(c, "s"), con_hora);
    if (estilo < 0) return false;
    xml::set_atributo(c, "s", QString::number(estilo));
    // Days since the epoch, and the time of day as the fraction of a day.
    zv::Decimal serial(excel_comun::serial_de_fecha(momento.date(), d->est.fecha1904));
    // For 18:00 this adds 64800 / 86400 = 0.75 to the day number. The division is done in Decimal,
    // not in integers, where it would give 0.
    if (con_hora) serial += zv::Decimal(QTime(0, 0).secsTo(momento.time())) / zv::Decimal(86400);
    xml::set_texto(xml::nuevo(c, "v"), serial.texto());
    return true;
}

bool Libro::formato(int fila, int columna, const Formato& f) {
    if (!d->en_rango(fila, columna)) return false;
    // A format that changes nothing succeeds here, before celda could create an empty cell for it.
    if (!f.negrita && !f.cursiva && !f.tamano && !f.numero && !f.alinear && !f.vertical && !f.relleno && !f.color &&
        !f.borde)
        return true;
    if (f.tamano && (*f.tamano < 1 || *f.tamano > 409)) {
        d->error = QStringLiteral("Tamaño de letra no válido");
        return false;
    }
    if (f.alinear && !QStringList{QStringLiteral("izquierda"), QStringLiteral("centro"), QStringLiteral("derecha")}.contains(
                         f.alinear->toLower())) {
        d->error = QStringLiteral("Alineación no válida: %1").arg(*f.alinear);
        return false;
    }
    if (f.vertical && !QStringList{QStringLiteral("arriba"), QStringLiteral("centro"), QStringLiteral("abajo")}.contains(
                          f.vertical->toLower())) {
        d->error = QStringLiteral("Alineación no válida: %1").arg(*f.vertical);
        return false;
    }
    if ((f.relleno && !f.relleno->isValid()) || (f.color && !f.color->isValid()) || (f.numero && f.numero->trimmed().isEmpty())) {
        d->error = QStringLiteral("Formato no válido");
        return false;
    }
    // Reached only after all the options have been checked, so a rejected format neither creates a
    // cell nor adds anything to styles.xml.
    xmlNode* c = d->celda(fila, columna);
    if (!c) return false;
    const int estilo = d->estilo_derivado(numero_atributo(c, "s"), f);
    if (estilo < 0) return false;
    xml::set_atributo(c, "s", QString::number(estilo));
    return true;
}

bool Libro::escribir_formula(int fila, int columna, const QString& formula) {
    if (!d->en_rango(fila, columna)) return false;
    QString f = xml::limpiar_texto(formula.trimmed());
    // The file stores a formula without its equals sign: =SUM(A1:A3) is kept as SUM(A1:A3). The
    // sign is removed before the length check, so it does not count towards the limit.
    if (f.startsWith(u'=')) f.remove(0, 1);
    if (f.isEmpty() || f.size() > 8192) {
        d->error = QStringLiteral("Fórmula no válida");
        return false;
    }
    xmlNode* c = d->celda(fila, columna);
    if (!c) return false;
    d->vaciar(c);
    // No cached value: the spreadsheet program computes it on opening.
    xml::set_texto(xml::nuevo(c, "f"), f);
    return true;
}

bool Libro::combinar(const QString& rango) {
    const QStringList partes = rango.trimmed().split(u':');
    int f1 = 0, c1 = 0, f2 = 0, c2 = 0;
    // The corners must be given as top left and bottom right: B3:A1 is refused, not turned round.
    // A range of one cell is refused as well, since there is nothing to merge.
    if (partes.size() != 2 || !leer_direccion(partes[0], &f1, &c1) || !leer_direccion(partes[1], &f2, &c2) || f2 < f1 ||
        c2 < c1 || (f1 == f2 && c1 == c2)) {
        d->error = QStringLiteral("Rango no válido: %1").arg(rango);
        return false;
    }
    if (!d->en_rango(f1, c1)) return false;
    xmlDoc* doc = d->hoja_doc();
    if (!doc) return false;
    xmlNode* ws = xml::raiz(doc);
    xmlNode* lista = xml::hijo(ws, "mergeCells");
    for (xmlNode* m : xml::hijos(lista, "mergeCell")) {
        const QStringList r = xml::atributo(m, "ref").split(u':');
        int g1 = 0, k1 = 0, g2 = 0, k2 = 0;
        if (r.size() != 2 || !leer_direccion(r[0], &g1, &k1) || !leer_direccion(r[1], &g2, &k2)) continue;
        // Two ranges overlap when they share both a row and a column. B2:C3 and C3:D4 meet in C3
        // and are refused; for B2:C3 and D2:E3 the test 4 <= 3 on the columns fails, so both may
        // stand. Merges that overlap would make the file invalid.
        if (f1 <= g2 && g1 <= f2 && c1 <= k2 && k1 <= c2) {
            d->error = QStringLiteral("El rango %1 se cruza con %2").arg(rango, xml::atributo(m, "ref"));
            return false;
        }
    }
    if (!lista) {
        // mergeCells goes right after the sheet data and what may follow it before the merges.
        xmlNode* despues_de = nullptr;
        for (const char* n : {"sheetData", "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios", "autoFilter",
                              "sortState", "dataConsolidate", "customSheetViews"}) {
            // The list is in schema order and the loop does not stop at a match, so despues_de
            // ends as the last of these elements present.
            if (xmlNode* x = xml::hijo(ws, n)) despues_de = x;
        }
        if (!despues_de) return false;
        lista = xmlNewDocNode(doc, ws->ns, reinterpret_cast<const xmlChar*>("mergeCells"), nullptr);
        xmlAddNextSibling(despues_de, lista);
    }
    xml::set_atributo(xml::nuevo(lista, "mergeCell"), "ref", direccion(f1, c1) + u':' + direccion(f2, c2));
    actualizar_cuenta(lista);
    d->hojas_cambiadas[d->est.hojas[static_cast<size_t>(d->hoja)].parte] = true;
    return true;
}

bool Libro::activar_celda(const QString& direccion) {
    int fila = 0, columna = 0;
    if (!leer_direccion(direccion, &fila, &columna)) {
        d->error = QStringLiteral("Celda no válida: %1").arg(direccion);
        return false;
    }
    if (!d->en_rango(fila, columna)) return false;
    xmlDoc* doc = d->hoja_doc();
    if (!doc) return false;
    xmlNode* ws = xml::raiz(doc);
    xmlNode* vistas = xml::hijo(ws, "sheetViews");
    if (!vistas) {
        // sheetViews goes after sheetPr and dimension, before the format, the columns and the data.
        xmlNode* antes = nullptr;
        for (const char* n : {"sheetFormatPr", "cols", "sheetData"}) {
            // Stops at the first one found, because the names are in schema order and the new
            // element has to come before all of them.
            if ((antes = xml::hijo(ws, n))) break;
        }
        if (!antes) return false;
        vistas = xml::nuevo(ws, "sheetViews", antes);
    }
    xmlNode* vista = xml::hijo(vistas, "sheetView");
    if (!vista) {
        vista = xml::nuevo(vistas, "sheetView");
        xml::set_atributo(vista, "workbookViewId", QStringLiteral("0"));
    }
    // Qualified because the parameter named direccion hides the function. Rebuilding the address
    // from its numbers also gives it one uniform spelling in the file.
    const QString celda = excel::direccion(fila, columna);
    auto selecciones = xml::hijos(vista, "selection");
    // A frozen pane keeps its own selections; each shows the cell.
    if (selecciones.empty()) selecciones.push_back(xml::nuevo(vista, "selection"));
    for (xmlNode* s : selecciones) {
        xml::set_atributo(s, "activeCell", celda);
        xml::set_atributo(s, "sqref", celda);
    }
    d->hojas_cambiadas[d->est.hojas[static_cast<size_t>(d->hoja)].parte] = true;
    return true;
}

bool Libro::ancho_columna(int columna, double ancho) {
    // Only the column matters here; row 1 is passed as one that is always within the sheet.
    if (!d->en_rango(1, columna)) return false;
    // Written as a negated range so that NaN, for which each comparison is false, is refused too.
    if (!(ancho > 0 && ancho <= 255)) {
        d->error = QStringLiteral("Ancho de columna no válido");
        return false;
    }
    xmlDoc* doc = d->hoja_doc();
    if (!doc) return false;
    xmlNode* ws = xml::raiz(doc);
    xmlNode* cols = xml::hijo(ws, "cols");
    if (!cols) {
        // cols goes right before the sheet data.
        xmlNode* datos = xml::hijo(ws, "sheetData");
        if (!datos) {
            d->error = QStringLiteral("La hoja %1 no tiene celdas").arg(d->est.hojas[static_cast<size_t>(d->hoja)].nombre);
            return false;
        }
        cols = xmlNewDocNode(doc, ws->ns, reinterpret_cast<const xmlChar*>("cols"), nullptr);
        xmlAddPrevSibling(datos, cols);
    }
    // The column keeps what a range of the template gave it (style, hidden); that range is split
    // around it so its neighbours keep their width.
    auto copia = [&](xmlNode* c) {
        // Copies the attributes only and leaves the node unlinked, for the caller to place and
        // then correct its min or max.
        xmlNode* n = xmlNewDocNode(doc, c->ns, c->name, nullptr);
        n->properties = xmlCopyPropList(n, c->properties);
        return n;
    };
    xmlNode* propia = nullptr;
    xmlNode* antes = nullptr;
    for (xmlNode* c : xml::hijos(cols, "col")) {
        // One col element may cover many columns. Setting column 4 in a range 2 to 6 leaves 2 to 3
        // on the left, 5 to 6 on the right, and the original node narrowed to 4. At an edge of the
        // range, the part that would be empty is not made.
        const int min = numero_atributo(c, "min"), max = numero_atributo(c, "max");
        if (columna < min) {
            // The first range beyond the column is where a new col goes if no range covers it,
            // which keeps the list ascending.
            if (!antes) antes = c;
            continue;
        }
        if (columna > max) continue;
        if (min < columna) {
            xmlNode* izq = copia(c);
            xml::set_atributo(izq, "max", QString::number(columna - 1));
            xmlAddPrevSibling(c, izq);
        }
        if (max > columna) {
            xmlNode* der = copia(c);
            xml::set_atributo(der, "min", QString::number(columna + 1));
            xmlAddNextSibling(c, der);
        }
        propia = c;
        break;
    }
    if (!propia) {
        propia = xmlNewDocNode(doc, cols->ns, reinterpret_cast<const xmlChar*>("col"), nullptr);
        if (antes) xmlAddPrevSibling(antes, propia);
        else xmlAddChild(cols, propia);
    }
    // For a split range this narrows the original node, which until now still has its old limits.
    xml::set_atributo(propia, "min", QString::number(columna));
    xml::set_atributo(propia, "max", QString::number(columna));
    xml::set_atributo(propia, "width", QString::number(ancho, 'g', 8));
    xml::set_atributo(propia, "customWidth", QStringLiteral("1"));
    d->hojas_cambiadas[d->est.hojas[static_cast<size_t>(d->hoja)].parte] = true;
    return true;
}

bool Libro::formato(const QString& dir, const Formato& f) {
    int fila = 0, c = 0;
    if (!leer_direccion(dir, &fila, &c)) {
        d->error = QStringLiteral("Dirección de celda no válida: %1").arg(dir);
        return false;
    }
    return formato(fila, c, f);
}

// The order matters: edited sheets and styles go into the package first, then the workbook part
// and the calculation chain are adjusted there, and only then is the package asked whether there
// is anything to save. When nothing changed, it returns true without writing. If the writing
// fails, the edits remain in this object.
bool Libro::guardar() {
    if (!d->abierto) {
        d->error = QStringLiteral("El libro no está abierto");
        return false;
    }
    bool alguna = false;
    for (auto& [parte, doc] : d->hojas_xml) {
        if (!d->hojas_cambiadas[parte]) continue;
        d->pkg.reemplazar(parte, xml::serializar(doc.get()));
        alguna = true;
    }
    if (d->estilos_cambiados) d->pkg.reemplazar(d->est.parte_estilos, xml::serializar(d->estilos.get()));
    // Recalculation is requested only when a sheet changed, so a book that was merely read keeps
    // its workbook part as it was.
    if (alguna) d->poner_fecha_calculo();
    if (d->formula_quitada) d->quitar_cadena_calculo();
    if (!d->pkg.hay_cambios()) return true;
    const bool ok = d->pkg.guardar();
    if (!ok) d->error = d->pkg.error();
    // The package is closed after writing; reopen so the object stays usable.
    const QString ruta = d->ruta;
    const int hoja = d->hoja;
    // Both values are copies because abrir replaces the Impl that holds the originals, and a
    // reference to d->ruta would die during the call. abrir also selects the book's active sheet,
    // so the sheet chosen before saving is put back afterwards.
    if (ok && abrir(ruta)) d->hoja = hoja;
    return ok;
}

}  // namespace excel
