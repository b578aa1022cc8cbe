#include "einvoice/soap.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace einvoice {

namespace {

xmlNodePtr primero(xmlNodePtr n, const char* local) {
    for (xmlNodePtr c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(c->name, BAD_CAST local)) return c;
        if (xmlNodePtr r = primero(c->children, local)) return r;
    }
    return nullptr;
}

QString contenido(xmlNodePtr n) {
    if (!n) return QString();
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed() : QString();
    if (t) xmlFree(t);
    return r;
}

}  // namespace

QByteArray peticion_sendbill(const QString& nombre_zip, const QByteArray& base64) {
    QByteArray r;
    r += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";
    r += QByteArray("<soapenv:Envelope xmlns:soapenv=\"") + kNsSoap + "\" xmlns:ser=\"" + kNsServicio + "\">\r";
    r += "  <soapenv:Header/>\r";
    r += "  <soapenv:Body>\r";
    r += "    <ser:sendBill>\r";
    r += "      <fileName>" + nombre_zip.toUtf8() + "</fileName>\r";
    r += "      <contentFile>" + base64 + "</contentFile>\r";
    r += "    </ser:sendBill>\r";
    r += "  </soapenv:Body>\r";
    r += "</soapenv:Envelope>";
    return r;
}

LecturaRespuesta leer_respuesta(const QByteArray& cuerpo) {
    LecturaRespuesta r;
    xmlDocPtr d = cuerpo.isEmpty() ? nullptr
                                   : xmlReadMemory(cuerpo.constData(), static_cast<int>(cuerpo.size()), "respuesta.xml",
                                                   nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d || !xmlDocGetRootElement(d)) {
        if (d) xmlFreeDoc(d);
        r.motivo = QStringLiteral("La respuesta del servicio no es un XML válido");
        return r;
    }
    if (d->intSubset) {
        xmlFreeDoc(d);
        r.motivo = QStringLiteral("La respuesta del servicio trae una declaración de tipo de documento");
        return r;
    }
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
    QByteArray b64 = contenido(a).toLatin1();
    xmlFreeDoc(d);
    b64.replace('\r', "").replace('\n', "").replace(' ', "").replace('\t', "");
    const auto dec = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (!dec || dec.decoded.isEmpty()) {
        r.motivo = QStringLiteral("La constancia de recepción no está en Base64 válido");
        return r;
    }
    r.tipo = LecturaRespuesta::Constancia;
    r.zip = dec.decoded;
    return r;
}

}  // namespace einvoice
