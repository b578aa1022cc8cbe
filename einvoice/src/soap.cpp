/*
 * Writes the SOAP requests for sendBill, sendSummary and getStatus, and reads the service's
 * answers with libxml2. Requests are put together as text inside one common envelope. Each reader
 * parses through abrir(), looks for a Fault first and only then for the element it expects, and
 * reports in `tipo` what it found or in `motivo` why the answer cannot be used. Readers own the
 * parsed document, so they copy out what they need before freeing it.
 */
#include "einvoice/soap.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <optional>

namespace einvoice {

namespace {

// Searches depth first through n, its descendants and its following siblings. Only the local name
// is compared, so the prefix the service chose does not matter. Passing a node's `children` keeps
// the search inside that node, and a null start gives nullptr.
xmlNodePtr primero(xmlNodePtr n, const char* local) {
    for (xmlNodePtr c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(c->name, BAD_CAST local)) return c;
        if (xmlNodePtr r = primero(c->children, local)) return r;
    }
    return nullptr;
}

// A null node gives an empty string, so callers can pass the result of primero() straight in. The
// text is copied before libxml2's buffer is freed.
QString contenido(xmlNodePtr n) {
    if (!n) return QString();
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed() : QString();
    if (t) xmlFree(t);
    return r;
}

QByteArray escapar(const QString& s) {
    QString r = s.trimmed();
    // The ampersand goes first, or it would escape the other replacements again: "a<b&c" becomes
    // "a&lt;b&amp;c", whereas the reverse order would give "a&amp;lt;b&amp;c".
    r.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    return r.toUtf8();
}

// The envelope around one operation, parts separated by CR alone.
QByteArray sobre(const char* operacion, const QByteArray& hijos) {
    QByteArray r;
    r += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";
    r += QByteArray("<soapenv:Envelope xmlns:soapenv=\"") + kNsSoap + "\" xmlns:ser=\"" + kNsServicio + "\">\r";
    r += "  <soapenv:Header/>\r";
    r += "  <soapenv:Body>\r";
    r += QByteArray("    <ser:") + operacion + ">\r";
    // The children are pasted in as they are, so the caller must have escaped their text and ended
    // each with its CR.
    r += hijos;
    r += QByteArray("    </ser:") + operacion + ">\r";
    r += "  </soapenv:Body>\r";
    r += "</soapenv:Envelope>";
    return r;
}

// Only the file name is escaped; the Base64 alphabet has no character that XML treats specially.
QByteArray archivo(const char* operacion, const QString& nombre_zip, const QByteArray& base64) {
    return sobre(operacion, "      <fileName>" + escapar(nombre_zip) + "</fileName>\r" +
                                "      <contentFile>" + base64 + "</contentFile>\r");
}

// The document of an answer: no network, no DTD, no entities. nullptr with the reason.
xmlDocPtr abrir(const QByteArray& cuerpo, QString* motivo) {
    xmlDocPtr d = cuerpo.isEmpty() ? nullptr
                                   : xmlReadMemory(cuerpo.constData(), static_cast<int>(cuerpo.size()), "respuesta.xml",
                                                   nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d || !xmlDocGetRootElement(d)) {
        if (d) xmlFreeDoc(d);
        *motivo = QStringLiteral("La respuesta del servicio no es un XML válido");
        return nullptr;
    }
    // A DOCTYPE leaves an internal subset on the document, so an answer that declares one is
    // turned away before its elements are read.
    if (d->intSubset) {
        xmlFreeDoc(d);
        *motivo = QStringLiteral("La respuesta del servicio trae una declaración de tipo de documento");
        return nullptr;
    }
    // From here the caller owns the document and must free it with xmlFreeDoc().
    return d;
}

// Line breaks, blanks and tabs are taken out first because the strict decoder stops at them, and
// Base64 in XML is often wrapped. Any other foreign character gives no result, and neither does
// text that decodes to zero bytes.
std::optional<QByteArray> base64_estricto(QString texto) {
    QByteArray b64 = texto.toLatin1();
    b64.replace('\r', "").replace('\n', "").replace(' ', "").replace('\t', "");
    const auto dec = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (!dec || dec.decoded.isEmpty()) return std::nullopt;
    return dec.decoded;
}

}  // namespace

QByteArray peticion_sendbill(const QString& nombre_zip, const QByteArray& base64) {
    return archivo("sendBill", nombre_zip, base64);
}

QByteArray peticion_sendsummary(const QString& nombre_zip, const QByteArray& base64) {
    return archivo("sendSummary", nombre_zip, base64);
}

QByteArray peticion_getstatus(const QString& ticket) {
    return sobre("getStatus", "      <ticket>" + escapar(ticket) + "</ticket>\r");
}

// A Fault wins over a ticket. A ticket element that is blank after trimming counts as missing and
// only fills `motivo`.
LecturaTicket leer_ticket(const QByteArray& cuerpo) {
    LecturaTicket r;
    xmlDocPtr d = abrir(cuerpo, &r.motivo);
    if (!d) return r;
    xmlNodePtr raiz = xmlDocGetRootElement(d);
    if (xmlNodePtr f = primero(raiz, "Fault")) {
        r.tipo = LecturaTicket::Falla;
        r.codigo = contenido(primero(f->children, "faultcode"));
        r.texto = contenido(primero(f->children, "faultstring"));
    } else if (xmlNodePtr t = primero(raiz, "ticket"); t && !contenido(t).isEmpty()) {
        r.tipo = LecturaTicket::Ticket;
        r.ticket = contenido(t);
    } else {
        r.motivo = QStringLiteral("La respuesta del servicio no trae el número de ticket");
    }
    xmlFreeDoc(d);
    return r;
}

// The status code is required and the content is optional. A numeric code without content gives
// Estado with no `zip`; with content that is not valid Base64 the type turns to Malformada, while
// `codigo_estado` keeps the code already read.
LecturaEstado leer_estado(const QByteArray& cuerpo) {
    LecturaEstado r;
    xmlDocPtr d = abrir(cuerpo, &r.motivo);
    if (!d) return r;
    xmlNodePtr raiz = xmlDocGetRootElement(d);
    xmlNodePtr estado = nullptr;
    if (xmlNodePtr f = primero(raiz, "Fault")) {
        r.tipo = LecturaEstado::Falla;
        r.codigo = contenido(primero(f->children, "faultcode"));
        r.texto = contenido(primero(f->children, "faultstring"));
    } else if ((estado = primero(raiz, "status"))) {
        bool ok = false;
        const int codigo = contenido(primero(estado->children, "statusCode")).toInt(&ok);
        r.mensaje = contenido(primero(estado->children, "statusMessage"));
        // A missing statusCode reads as empty text, which toInt() refuses, so `ok` tells it apart
        // from a real code 0.
        if (!ok) {
            r.motivo = QStringLiteral("La respuesta del servicio no trae el código de estado");
        } else {
            r.codigo_estado = codigo;
            r.tipo = LecturaEstado::Estado;
            if (xmlNodePtr c = primero(estado->children, "content")) {
                const auto zip = base64_estricto(contenido(c));
                if (!zip) {
                    r.tipo = LecturaEstado::Malformada;
                    r.motivo = QStringLiteral("La constancia de recepción no está en Base64 válido");
                } else {
                    r.con_contenido = true;
                    r.zip = *zip;
                }
            }
        }
    } else {
        r.motivo = QStringLiteral("La respuesta del servicio no trae el estado del ticket");
    }
    xmlFreeDoc(d);
    return r;
}

// Gives Falla for a Fault, Constancia once the applicationResponse has been decoded, and otherwise
// only a reason in `motivo`.
LecturaRespuesta leer_respuesta(const QByteArray& cuerpo) {
    LecturaRespuesta r;
    xmlDocPtr d = abrir(cuerpo, &r.motivo);
    if (!d) return r;
    xmlNodePtr raiz = xmlDocGetRootElement(d);
    if (xmlNodePtr f = primero(raiz, "Fault")) {
        r.tipo = LecturaRespuesta::Falla;
        r.codigo = contenido(primero(f->children, "faultcode"));
        r.texto = contenido(primero(f->children, "faultstring"));
        xmlFreeDoc(d);
        return r;
    }
    xmlNodePtr a = primero(raiz, "applicationResponse");
    if (!a) {
        xmlFreeDoc(d);
        r.motivo = QStringLiteral("La respuesta del servicio no trae la constancia de recepción");
        return r;
    }
    const auto zip = base64_estricto(contenido(a));
    // The decoded bytes are a copy of their own, so the document can be freed before the result is
    // checked, once for both outcomes.
    xmlFreeDoc(d);
    if (!zip) {
        r.motivo = QStringLiteral("La constancia de recepción no está en Base64 válido");
        return r;
    }
    r.tipo = LecturaRespuesta::Constancia;
    r.zip = *zip;
    return r;
}

}  // namespace einvoice
