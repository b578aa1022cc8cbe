#pragma once
// Small RAII and lookup helpers over libxml2 for the package parts we rewrite.
// Elements are matched by local name (the parts use default or varying prefixes).
#include <libxml/tree.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace plataforma::xml {

struct LiberarDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberarDoc>;

// Parses without network access and without expanding entities; nullptr for a malformed part.
Doc parsear(const QByteArray& datos);
QByteArray serializar(xmlDoc* doc);

bool es(const xmlNode* n, const char* local);
xmlNode* raiz(xmlDoc* doc);
xmlNode* hijo(xmlNode* padre, const char* local);
std::vector<xmlNode*> hijos(xmlNode* padre, const char* local = nullptr);
// First element with that local name anywhere below (depth first).
xmlNode* buscar(xmlNode* desde, const char* local);
void buscar_todos(xmlNode* desde, const char* local, std::vector<xmlNode*>& salida);

// Attribute by name without namespace, or by local name in any namespace when `cualquier_ns`.
QString atributo(const xmlNode* n, const char* nombre, bool cualquier_ns = false);
bool tiene_atributo(const xmlNode* n, const char* nombre);
void set_atributo(xmlNode* n, const char* nombre, const QString& valor);
void quitar_atributo(xmlNode* n, const char* nombre);
// Attribute in the namespace of the element itself (w:val in WordprocessingML).
QString atributo_propio(const xmlNode* n, const char* nombre);
void set_atributo_propio(xmlNode* n, const char* nombre, const QString& valor);

QString texto(const xmlNode* n);
void set_texto(xmlNode* n, const QString& t);

// A new element in the parent's namespace: appended, or inserted before `antes`.
xmlNode* nuevo(xmlNode* padre, const char* local, xmlNode* antes = nullptr);
void quitar(xmlNode* n);

// Characters XML 1.0 cannot carry (controls other than tab, LF, CR) are dropped.
QString limpiar_texto(const QString& t);

}  // namespace plataforma::xml
