// Filling .docx templates in place. A word processor stores "{{NOMBRE}}" typed in one go as one
// run, but after an edit or a spell check it is often "{{NOM" + "BRE}}" in two runs with their own
// properties; placeholders are therefore found in the paragraph's joined text and mapped back to
// the runs' text nodes.
#include <QRegularExpression>
#include <map>

#include "paquete.h"
#include "plataforma/documentos.h"
#include "xml.h"

namespace documentos {

using namespace plataforma;

namespace {

// nuevo_w does not use this: it takes the namespace of a node already in the tree.
constexpr const char* kNsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// The text nodes of a paragraph in reading order, leaving out nested paragraphs (text boxes)
// and deleted text.
void nodos_texto(xmlNode* n, std::vector<xmlNode*>& salida) {
    // Descends through runs and other wrappers in document order, which reemplazar_en_parrafo
    // relies on. Stopping at an inner paragraph keeps a placeholder from matching half in the
    // outer text and half in a text box.
    for (xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xml::es(c, "t")) {
            salida.push_back(c);
        } else if (!xml::es(c, "txbxContent") && !xml::es(c, "del") && !xml::es(c, "p") && !xml::es(c, "rPr") &&
                   !xml::es(c, "pPr")) {
            nodos_texto(c, salida);
        }
    }
}

// Without xml:space set to preserve, a word processor may drop the last space of "Sr. ".
void preservar(xmlNode* t) { xmlNodeSetSpacePreserve(t, 1); }

// The new element belongs to doc but hangs nowhere yet: the caller attaches it. ns must already be
// declared in that document.
xmlNode* nuevo_w(xmlDoc* doc, xmlNs* ns, const char* nombre) {
    return xmlNewDocNode(doc, ns, reinterpret_cast<const xmlChar*>(nombre), nullptr);
}

// Sets a text node's content; line breaks become <w:br/> plus a new <w:t> in the same run.
void poner_texto(xmlNode* t, const QString& texto) {
    // split yields at least one piece even for an empty text, so first() is valid.
    const QStringList lineas = texto.split(u'\n');
    xml::set_texto(t, lineas.first());
    preservar(t);
    xmlNode* ultimo = t;
    for (int i = 1; i < lineas.size(); ++i) {
        xmlNode* br = nuevo_w(t->doc, t->ns, "br");
        // t must already sit in its run, since the new nodes become its siblings; moving ultimo
        // along keeps breaks and lines in order.
        ultimo = xmlAddNextSibling(ultimo, br);
        xmlNode* nt = nuevo_w(t->doc, t->ns, "t");
        ultimo = xmlAddNextSibling(ultimo, nt);
        xml::set_texto(nt, lineas[i]);
        preservar(nt);
    }
}

// Handles one occurrence per pass and returns how many it replaced. The new text goes into the
// node where the mark starts, so it takes that run's look. marca must not be empty, which
// reemplazar checks.
int reemplazar_en_parrafo(xmlNode* p, const QString& marca, const QString& texto) {
    int cuenta = 0;
    int desde = 0;
    // A w:br adds nothing to the joined text, so "Calle 1\nMadrid", 14 characters, moves the
    // search on by 13.
    const QString visible = QString(texto).remove(u'\n');
    for (;;) {
        // Collected again on each pass, because poner_texto may have added nodes and the offsets
        // have moved.
        std::vector<xmlNode*> nodos;
        nodos_texto(p, nodos);
        QString unido;
        std::vector<std::pair<int, int>> tramos;  // start and length of each node in the joined text
        std::vector<QString> textos;
        for (xmlNode* n : nodos) {
            textos.push_back(xml::texto(n));
            tramos.emplace_back(static_cast<int>(unido.size()), static_cast<int>(textos.back().size()));
            unido += textos.back();
        }
        const int inicio = unido.indexOf(marca, desde);
        if (inicio < 0) return cuenta;
        const int fin = inicio + static_cast<int>(marca.size());  // exclusive
        // a is the node with the first character of the mark, b the one with its last. With "Sr.
        // {{NOM" and "BRE}}." the mark spans 4 to 14 and the nodes 0 to 9 and 9 to 15, so a is 0
        // and b is 1. Empty nodes pass neither test.
        size_t a = 0, b = 0;
        for (size_t i = 0; i < tramos.size(); ++i) {
            if (tramos[i].first <= inicio && inicio < tramos[i].first + tramos[i].second) a = i;
            if (tramos[i].first < fin && fin <= tramos[i].first + tramos[i].second) b = i;
        }
        // In that example antes is "Sr. " and despues is the second node from 14 - 9 = 5 on, ".".
        const QString antes = textos[a].left(inicio - tramos[a].first);
        const QString despues = textos[b].mid(fin - tramos[b].first);
        // Nodes wholly inside the mark are emptied, not removed, so their runs stay in place.
        for (size_t i = a + 1; i < b; ++i) xml::set_texto(nodos[i], QString());
        if (a == b) {
            // The remainder goes in with the text, so that it follows the last line when the text
            // has line breaks.
            poner_texto(nodos[a], antes + texto + despues);
        } else {
            poner_texto(nodos[a], antes + texto);
            xml::set_texto(nodos[b], despues);
            preservar(nodos[b]);
        }
        ++cuenta;
        // Searching on behind the inserted text keeps a replacement that contains the mark from
        // being found again without end.
        desde = inicio + static_cast<int>(visible.size());
    }
}

// Returns markup without a root element, so the caller's root has to declare the w prefix.
// Escaping keeps characters reserved by XML from breaking the markup. An empty list gives empty
// bytes.
QByteArray xml_parrafos(const std::vector<Parrafo>& parrafos) {
    QString x;
    for (const Parrafo& p : parrafos) {
        x += QStringLiteral("<w:p>");
        for (const Corrida& c : p) {
            x += QStringLiteral("<w:r>");
            if (c.negrita || c.cursiva)
                x += QStringLiteral("<w:rPr>%1%2</w:rPr>")
                         .arg(c.negrita ? QStringLiteral("<w:b/>") : QString(), c.cursiva ? QStringLiteral("<w:i/>") : QString());
            x += QStringLiteral("<w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(xml::limpiar_texto(c.texto).toHtmlEscaped());
        }
        x += QStringLiteral("</w:p>");
    }
    return x.toUtf8();
}

}  // namespace

// Edits change the trees in partes, and the package receives them only in guardar. abrir replaces
// the whole object, so no tree, error or open paragraph outlives a reopening.
struct Docx::Impl {
    Paquete pkg;
    QString ruta, error;
    bool abierto = false;
    std::map<QString, xml::Doc> partes;  // parsed document parts
    // Points into the tree of word/document.xml, which partes owns.
    xmlNode* abierto_parrafo = nullptr;   // the paragraph agregar_texto left open

    xmlDoc* documento() {
        auto it = partes.find(QStringLiteral("word/document.xml"));
        return it == partes.end() ? nullptr : it->second.get();
    }
};

Docx::Docx() : d(std::make_unique<Impl>()) {}
// Defined where Impl is complete, because unique_ptr needs the full type to delete it.
Docx::~Docx() = default;

// abierto is set only as the last step, so after a failure the editing methods change nothing and
// error() holds the reason.
bool Docx::abrir(const QString& ruta) {
    d = std::make_unique<Impl>();
    d->ruta = ruta;
    if (!d->pkg.abrir(ruta)) {
        d->error = d->pkg.error();
        return false;
    }
    // Anchored at both ends: "word/header2.xml" matches, "word/styles.xml" does not and is never
    // parsed.
    static const QRegularExpression partes(
        QStringLiteral("^word/(document|header\\d*|footer\\d*|footnotes|endnotes)\\.xml$"));
    for (const QString& p : d->pkg.partes()) {
        if (!partes.match(p).hasMatch()) continue;
        auto datos = d->pkg.leer(p);
        xml::Doc doc = datos ? xml::parsear(*datos) : nullptr;
        if (!doc) {
            d->error = QStringLiteral("La parte %1 del documento no se puede leer").arg(p);
            return false;
        }
        d->partes.emplace(p, std::move(doc));
    }
    // agregar_texto relies on this check when it uses the body without testing it.
    if (!d->documento() || !xml::hijo(xml::raiz(d->documento()), "body")) {
        d->error = QStringLiteral("El archivo no es un documento de Word (.docx)");
        return false;
    }
    d->abierto = true;
    return true;
}

const QString& Docx::error() const { return d->error; }

// An empty mark is refused because indexOf would find it at every position.
int Docx::reemplazar(const QString& marca, const QString& texto) {
    if (!d->abierto || marca.isEmpty()) return 0;
    int cuenta = 0;
    for (auto& [nombre, doc] : d->partes) {
        std::vector<xmlNode*> parrafos;
        xml::buscar_todos(xml::raiz(doc.get()), "p", parrafos);
        for (xmlNode* p : parrafos) cuenta += reemplazar_en_parrafo(p, marca, texto);
    }
    return cuenta;
}

// Values should not hold another placeholder: QHash has no fixed order, so whether that one gets
// filled would vary.
int Docx::rellenar(const QHash<QString, QString>& valores) {
    int cuenta = 0;
    for (auto it = valores.begin(); it != valores.end(); ++it)
        cuenta += reemplazar(QStringLiteral("{{") + it.key() + QStringLiteral("}}"), it.value());
    return cuenta;
}

// Fills the first bookmark of that name, and returns false if there is none. Its start and end
// markers stay, so it can be filled again.
bool Docx::marcador(const QString& nombre, const QString& texto) {
    if (!d->abierto) return false;
    for (auto& [parte, doc] : d->partes) {
        std::vector<xmlNode*> inicios;
        xml::buscar_todos(xml::raiz(doc.get()), "bookmarkStart", inicios);
        for (xmlNode* ini : inicios) {
            if (xml::atributo_propio(ini, "name") != nombre) continue;
            const QString id = xml::atributo_propio(ini, "id");
            // The runs between start and end within the paragraph give way to one run holding the text,
            // with the properties of the first of them (or of the run before the bookmark).
            xmlNode* propiedades = nullptr;
            // The nearest earlier run with properties is the fallback for an empty bookmark or a
            // first run without any.
            for (xmlNode* n = ini->prev; n && !propiedades; n = n->prev)
                if (xml::es(n, "r")) propiedades = xml::hijo(n, "rPr");
            std::vector<xmlNode*> quitar;
            xmlNode* n = ini->next;
            // The end is matched by id because another bookmark's end may come first. If it is not
            // among the siblings, the runs up to the last sibling are taken.
            for (; n; n = n->next) {
                if (xml::es(n, "bookmarkEnd") && xml::atributo_propio(n, "id") == id) break;
                if (xml::es(n, "r")) {
                    if (quitar.empty() && xml::hijo(n, "rPr")) propiedades = xml::hijo(n, "rPr");
                    quitar.push_back(n);
                }
            }
            xmlNode* r = nuevo_w(doc.get(), ini->ns, "r");
            // A copy, since the original may belong to a run that is removed below.
            if (propiedades) xmlAddChild(r, xmlCopyNode(propiedades, 1));
            xmlNode* t = nuevo_w(doc.get(), ini->ns, "t");
            xmlAddChild(r, t);
            xmlAddNextSibling(ini, r);
            poner_texto(t, texto);
            // Removed only now, because unlinking a run during the walk would break the step to
            // n->next.
            for (xmlNode* q : quitar) xml::quitar(q);
            return true;
        }
    }
    return false;
}

// Continues the paragraph the previous call left open. "uno\n" followed by "dos" gives two
// paragraphs, because the first call ends by opening an empty one.
void Docx::agregar_texto(const QString& texto, const FormatoTexto& f) {
    xmlDoc* doc = d->documento();
    if (!d->abierto || !doc) return;
    xmlNode* body = xml::hijo(xml::raiz(doc), "body");
    xmlNode* sect = nullptr;
    // The section properties must stay the last element of the body, so new paragraphs go in front
    // of them.
    for (xmlNode* c = body->last; c; c = c->prev) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xml::es(c, "sectPr")) sect = c;
        break;
    }
    auto nuevo_parrafo = [&] {
        xmlNode* p = nuevo_w(doc, body->ns, "p");
        if (sect) xmlAddPrevSibling(sect, p);
        else xmlAddChild(body, p);
        return p;
    };
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r');
    const QStringList piezas = t.split(u'\r');
    for (int i = 0; i < piezas.size(); ++i) {
        if (i > 0 || !d->abierto_parrafo) d->abierto_parrafo = nuevo_parrafo();
        if (piezas[i].isEmpty()) continue;
        xmlNode* r = xml::nuevo(d->abierto_parrafo, "r");
        if (f.negrita || f.cursiva || f.tamano) {
            xmlNode* rpr = xml::nuevo(r, "rPr");
            // An unset option leaves the property to the style, while false writes "0" and turns
            // off inherited bold.
            if (f.negrita) xml::set_atributo_propio(xml::nuevo(rpr, "b"), "val", *f.negrita ? "1" : "0");
            if (f.cursiva) xml::set_atributo_propio(xml::nuevo(rpr, "i"), "val", *f.cursiva ? "1" : "0");
            if (f.tamano) {
                // w:sz counts half points: 10.5 points are written as 21.
                const QString medios = QString::number(qRound(*f.tamano * 2));
                xml::set_atributo_propio(xml::nuevo(rpr, "sz"), "val", medios);
                xml::set_atributo_propio(xml::nuevo(rpr, "szCs"), "val", medios);
            }
        }
        xmlNode* tn = xml::nuevo(r, "t");
        xml::set_texto(tn, piezas[i]);
        preservar(tn);
    }
}

// Covers the body only, one line per paragraph. Tabs and w:br add nothing, so the lines they
// separate run together.
QString Docx::texto() const {
    xmlDoc* doc = d->documento();
    if (!doc) return QString();
    QStringList lineas;
    std::vector<xmlNode*> parrafos;
    xml::buscar_todos(xml::hijo(xml::raiz(doc), "body"), "p", parrafos);
    for (xmlNode* p : parrafos) {
        std::vector<xmlNode*> nodos;
        nodos_texto(p, nodos);
        QString l;
        for (xmlNode* n : nodos) l += xml::texto(n);
        lineas << l;
    }
    return lineas.join(u'\n');
}

// Writes back each parsed part, changed or not, then reopens the file. True therefore means that
// both steps worked, and the next agregar_texto starts a new paragraph.
bool Docx::guardar() {
    if (!d->abierto) {
        d->error = QStringLiteral("El documento no está abierto");
        return false;
    }
    for (auto& [parte, doc] : d->partes) d->pkg.reemplazar(parte, xml::serializar(doc.get()));
    const bool ok = d->pkg.guardar();
    if (!ok) {
        d->error = d->pkg.error();
        return false;
    }
    // It has to be a copy: abrir destroys the Impl that owns d->ruta before it reads its argument.
    const QString ruta = d->ruta;  // abrir() starts from a fresh state
    return abrir(ruta);
}

// Builds the smallest package from fixed markup and the two lists. Page sizes are in twentieths of
// a point: 11906 / 1440 is 8.27 inches, the width of A4.
bool crear_docx(const QString& ruta, const std::vector<Parrafo>& cuerpo, const std::vector<Parrafo>& encabezado,
                QString* error) {
    const QByteArray ns = QByteArray("xmlns:w=\"") + kNsW +
                          "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const bool con_encabezado = !encabezado.empty();
    std::vector<std::pair<QString, QByteArray>> partes{
        {QStringLiteral("[Content_Types].xml"),
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                    "<Override PartName=\"/word/document.xml\" "
                    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>") +
             (con_encabezado ? QByteArray("<Override PartName=\"/word/header1.xml\" "
                                          "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>")
                             : QByteArray()) +
             "</Types>"},
        {QStringLiteral("_rels/.rels"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>"},
        {QStringLiteral("word/_rels/document.xml.rels"),
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
             (con_encabezado ? QByteArray("<Relationship Id=\"rId1\" "
                                          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
                                          "Target=\"header1.xml\"/>")
                             : QByteArray()) +
             "</Relationships>"},
        {QStringLiteral("word/document.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document " + ns + "><w:body>" +
             xml_parrafos(cuerpo) + "<w:sectPr>" +
             (con_encabezado ? QByteArray("<w:headerReference w:type=\"default\" r:id=\"rId1\"/>") : QByteArray()) +
             "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" w:right=\"1701\" w:bottom=\"1417\" "
             "w:left=\"1701\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>"},
    };
    // This part must exist exactly when the content type, the relationship and the headerReference
    // above name it; rId1 ties the last two together.
    if (con_encabezado) {
        partes.emplace_back(QStringLiteral("word/header1.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:hdr " + ns + ">" +
                                xml_parrafos(encabezado) + "</w:hdr>");
    }
    return escribir_paquete(ruta, partes, error);
}

}  // namespace documentos
