/*
 * Checks an XML document held in memory against an XSD file through libxml2. The schema is
 * compiled first, then the document is parsed, then one is run against the other. A failure in
 * either of the first two steps sets `carga`, so the caller can tell "could not be checked" from
 * "was checked and does not comply".
 */
#include "einvoice/esquema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <QFile>

namespace einvoice {

namespace {

// Keeps the first error with a message; later ones find the text filled and are dropped. The
// schema parser and the validator share it.
void recoger(void* ctx, const xmlError* e) {
    auto* t = static_cast<QString*>(ctx);
    if (t->isEmpty() && e && e->message) {
        *t = QString::fromUtf8(e->message).trimmed();
        if (e->line > 0) *t += QStringLiteral(" (línea %1)").arg(e->line);
    }
}

}  // namespace

bool validar_esquema(const QByteArray& xml, const QString& xsd, QString* error, bool* carga) {
    QString motivo;
    if (carga) *carga = false;
    const QByteArray ruta = QFile::encodeName(xsd);
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(ruta.constData());
    xmlSchemaSetParserStructuredErrors(pc, reinterpret_cast<xmlStructuredErrorFunc>(recoger), &motivo);
    xmlSchemaPtr s = pc ? xmlSchemaParse(pc) : nullptr;
    if (pc) xmlSchemaFreeParserCtxt(pc);
    if (!s) {
        if (carga) *carga = true;
        if (error) *error = QStringLiteral("No se pudo cargar el esquema ") + xsd + QStringLiteral(": ") + motivo;
        return false;
    }
    xmlDocPtr d = xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "documento.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d) {
        const xmlError* e = xmlGetLastError();
        xmlSchemaFree(s);
        if (carga) *carga = true;
        if (error) *error = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("XML no válido");
        return false;
    }
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(vc, reinterpret_cast<xmlStructuredErrorFunc>(recoger), &motivo);
    // 0 means valid; a positive code (not valid) and -1 (internal error) both count as failure.
    const int r = xmlSchemaValidateDoc(vc, d);
    // The validation context refers to the schema, so it is freed before it.
    xmlSchemaFreeValidCtxt(vc);
    xmlFreeDoc(d);
    xmlSchemaFree(s);
    if (r != 0 && error) *error = motivo.isEmpty() ? QStringLiteral("El documento no cumple el esquema") : motivo;
    return r == 0;
}

}  // namespace einvoice
