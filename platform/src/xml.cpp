/*
 * Wraps libxml2 trees in Qt strings and byte arrays: a document is parsed, searched and edited
 * through raw node pointers, then written back as UTF-8. Elements are matched by local name,
 * whatever their namespace, while the attribute functions differ in which namespace they look in.
 * Nodes belong to their document and die with it, whereas strings that libxml2 allocates are
 * copied and freed here.
 */
#include "xml.h"

#include <libxml/parser.h>

#include <cstring>
#include <limits>

namespace plataforma::xml {

namespace {
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
QString Q(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }
}  // namespace

Doc parsear(const QByteArray& datos) {
    // xmlReadMemory takes an int length, so larger input is refused instead of being cut by the
    // cast.
    if (datos.size() > std::numeric_limits<int>::max()) return nullptr;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. Input that does
    // not parse gives an empty Doc.
    return Doc(xmlReadMemory(datos.constData(), static_cast<int>(datos.size()), nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

QByteArray serializar(xmlDoc* doc) {
    xmlChar* buf = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(doc, &buf, &n, "UTF-8");
    // Copies the bytes, since the buffer belongs to libxml2 and is freed next.
    QByteArray r(reinterpret_cast<const char*>(buf), n);
    xmlFree(buf);
    return r;
}

bool es(const xmlNode* n, const char* local) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), local) == 0;
}

xmlNode* raiz(xmlDoc* doc) { return doc ? xmlDocGetRootElement(doc) : nullptr; }

xmlNode* hijo(xmlNode* padre, const char* local) {
    if (!padre) return nullptr;
    for (xmlNode* c = padre->children; c; c = c->next)
        if (es(c, local)) return c;
    return nullptr;
}

// A null local name accepts every child element.
std::vector<xmlNode*> hijos(xmlNode* padre, const char* local) {
    std::vector<xmlNode*> r;
    if (!padre) return r;
    for (xmlNode* c = padre->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (!local || es(c, local))) r.push_back(c);
    return r;
}

// Searches depth first in document order, leaving out the starting node itself.
xmlNode* buscar(xmlNode* desde, const char* local) {
    if (!desde) return nullptr;
    for (xmlNode* c = desde->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (es(c, local)) return c;
        if (xmlNode* r = buscar(c, local)) return r;
    }
    return nullptr;
}

// Goes on inside a match, so nested ones are found too, and appends to salida without clearing it.
void buscar_todos(xmlNode* desde, const char* local, std::vector<xmlNode*>& salida) {
    if (!desde) return;
    for (xmlNode* c = desde->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (es(c, local)) salida.push_back(c);
        buscar_todos(c, local, salida);
    }
}

QString atributo(const xmlNode* n, const char* nombre, bool cualquier_ns) {
    if (!n) return QString();
    for (xmlAttr* a = n->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), nombre) != 0) continue;
        // A prefixed attribute is skipped unless the caller accepts any namespace.
        if (a->ns && !cualquier_ns) continue;
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        QString r = Q(v);
        xmlFree(v);
        return r;
    }
    return QString();
}

// Tells a missing attribute from an empty one, which atributo reads alike.
bool tiene_atributo(const xmlNode* n, const char* nombre) {
    return n && xmlHasNsProp(const_cast<xmlNode*>(n), X(nombre), nullptr) != nullptr;
}

void set_atributo(xmlNode* n, const char* nombre, const QString& valor) {
    xmlSetNsProp(n, nullptr, X(nombre), X(valor.toUtf8().constData()));
}

void quitar_atributo(xmlNode* n, const char* nombre) {
    if (xmlAttr* a = xmlHasNsProp(n, X(nombre), nullptr)) xmlRemoveProp(a);
}

// Reads the attribute in the element's own namespace, or the unprefixed one if the element has
// none.
QString atributo_propio(const xmlNode* n, const char* nombre) {
    if (!n) return QString();
    xmlChar* v = xmlGetNsProp(n, X(nombre), n->ns ? n->ns->href : nullptr);
    QString r = Q(v);
    xmlFree(v);
    return r;
}

void set_atributo_propio(xmlNode* n, const char* nombre, const QString& valor) {
    xmlSetNsProp(n, n->ns, X(nombre), X(valor.toUtf8().constData()));
}

QString texto(const xmlNode* n) {
    if (!n) return QString();
    xmlChar* v = xmlNodeGetContent(n);
    QString r = Q(v);
    xmlFree(v);
    return r;
}

// Characters that XML forbids are removed first, then the rest is escaped: "A & B" goes in as "A
// &amp; B" and is stored as "A & B".
void set_texto(xmlNode* n, const QString& t) {
    // xmlNodeSetContent would read entities out of the text; this escapes it.
    xmlChar* esc = xmlEncodeSpecialChars(n->doc, X(limpiar_texto(t).toUtf8().constData()));
    xmlNodeSetContent(n, esc);
    xmlFree(esc);
}

// The new element takes the parent's namespace. It goes before antes, which must be a child of
// padre, or at the end.
xmlNode* nuevo(xmlNode* padre, const char* local, xmlNode* antes) {
    xmlNode* n = xmlNewDocNode(padre->doc, padre->ns, X(local), nullptr);
    if (antes) return xmlAddPrevSibling(antes, n);
    return xmlAddChild(padre, n);
}

// Unlinks before freeing, so the tree keeps no pointer to it. The whole subtree goes, and pointers
// into it become invalid.
void quitar(xmlNode* n) {
    if (!n) return;
    xmlUnlinkNode(n);
    xmlFreeNode(n);
}

QString limpiar_texto(const QString& t) {
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        const char16_t u = c.unicode();
        // XML 1.0 allows no control characters below 0x20 except tab, line feed and carriage
        // return.
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue;
        if (u == 0xFFFE || u == 0xFFFF) continue;
        r.append(c);
    }
    return r;
}

}  // namespace plataforma::xml
