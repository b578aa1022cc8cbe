#pragma once
// Validation of a document against an XML schema (libxml2), parsed without network access and
// without resolving external references.
#include <QByteArray>
#include <QString>

namespace einvoice {

// True when `xml` is valid against the schema file `xsd` (its imports found beside it); the
// first reason otherwise, in *error; *carga tells whether the document or schema failed to load.
bool validar_esquema(const QByteArray& xml, const QString& xsd, QString* error, bool* carga = nullptr);

}  // namespace einvoice
