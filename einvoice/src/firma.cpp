/*
 * Signs XML documents with the key of a PKCS#12 container and checks such signatures against a PEM
 * certificate, using libxml2, xmlsec and OpenSSL. `Firmante::cargar` opens the container and keeps
 * the key for the process; `firmar` then places an enveloped signature in the document's empty
 * ext:ExtensionContent. `verificar_firma` works without a loaded key. Loading and checking both
 * start xmlsec first, and signing relies on the start made by the load. Failures come back as a
 * text in `error`, with OpenSSL's error queue emptied so that old entries do not reach a later
 * call.
 */
#include "einvoice/firma.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace einvoice {

namespace {

const xmlChar* kExt = BAD_CAST kNsExt;

// Runs once per process, also with several threads. The outcome is kept: a failed start is not
// tried again, and each later call reports it anew.
bool iniciar_xmlsec(QString* error) {
    static std::once_flag una;
    static bool ok = false;
    std::call_once(una, [] {
        xmlInitParser();
        // The order matters: xmlsec itself, then the application side of its crypto library, then
        // the library's own transforms and keys. The chain stops at the first that fails.
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
    });
    if (!ok && error) *error = QStringLiteral("No se pudo iniciar la biblioteca de firma");
    return ok;
}

// Containers made with RC2 or 3DES need the legacy provider in OpenSSL 3; loading any provider
// by name stops the default one from loading by itself, so both are loaded, once.
void cargar_proveedor_antiguo() {
    static std::once_flag una;
    std::call_once(una, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
    });
}

// Frees the tree on every way out, early returns included. Do not copy it: two holders would free
// the same tree.
struct Documento {
    xmlDocPtr d = nullptr;
    ~Documento() { if (d) xmlFreeDoc(d); }
};

xmlDocPtr leer_xml(const QByteArray& xml) {
    // No network, no entity substitution, no DTD loading: only the document itself.
    return xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "documento.xml", nullptr, XML_PARSE_NONET);
}

// Collects matches in document order, going through `n`, its following siblings and everything
// beneath them. The namespace is compared by its URI, so the prefix a document uses does not
// matter. Results are appended: `r` is not cleared first.
void buscar(xmlNodePtr n, const xmlChar* ns, const char* nombre, std::vector<xmlNodePtr>& r) {
    for (xmlNodePtr c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(c->name, BAD_CAST nombre) && c->ns && xmlStrEqual(c->ns->href, ns)) r.push_back(c);
        buscar(c->children, ns, nombre, r);
    }
}

}  // namespace

// Sole owner of the xmlsec key; documents only borrow it while they are signed.
struct Firmante::Clave {
    xmlSecKeyPtr k = nullptr;
    ~Clave() { if (k) xmlSecKeyDestroy(k); }
};

// Defined here and not in the header because the owned `Clave` must be a complete type where it is
// destroyed.
Firmante::~Firmante() = default;

// Each step has its own message: library, file, container format, password, key. A failure leaves
// the key loaded before in place, since the stored pair changes only at the end.
std::shared_ptr<const Firmante> Firmante::cargar(const QString& archivo, const QString& clave, QString* error) {
    QString e;
    if (!iniciar_xmlsec(&e)) {
        if (error) *error = e;
        return nullptr;
    }
    const QFileInfo fi(archivo);
    if (!fi.isFile()) {
        if (error) *error = QStringLiteral("No existe el archivo del certificado: ") + archivo;
        return nullptr;
    }
    // One key per process: the same file and password give the loaded key back.
    const QByteArray huella = QCryptographicHash::hash(
        (fi.absoluteFilePath() + u'\n' + QString::number(fi.size()) + u'\n' +
         QString::number(fi.lastModified().toMSecsSinceEpoch()) + u'\n' + clave).toUtf8(),
        QCryptographicHash::Sha256);
    // The lock covers both the test and the load, so two threads asking together open the
    // container once. What is kept is a hash of path, size, modification time and password: a
    // replaced file or another password loads anew.
    static std::mutex m;
    static QByteArray huella_cargada;
    static std::shared_ptr<const Firmante> cargado;
    std::lock_guard<std::mutex> g(m);
    if (cargado && huella == huella_cargada) return cargado;

    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se pudo leer el archivo del certificado: ") + archivo;
        return nullptr;
    }
    const QByteArray datos = f.readAll();
    const QByteArray pw = clave.toUtf8();
    {
        // The password is checked apart, so that a wrong one is told as such.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(datos.constData());
        // The call moves the pointer past what it read, hence the separate `p`; `datos` is read
        // again from its start below.
        PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(datos.size()));
        if (!p12) {
            ERR_clear_error();
            if (error) *error = QStringLiteral("El archivo del certificado no es un PKCS#12 válido");
            return nullptr;
        }
        // A container without a MAC gives nothing to test the password against, so it passes here
        // and the opening below decides.
        const bool mac = !PKCS12_mac_present(p12) || PKCS12_verify_mac(p12, pw.constData(), static_cast<int>(pw.size()));
        PKCS12_free(p12);
        ERR_clear_error();
        if (!mac) {
            if (error) *error = QStringLiteral("La contraseña del certificado de firma no es correcta");
            return nullptr;
        }
    }
    // A lambda because it may run twice: first with the providers as they are, then, only if that
    // fails, with the legacy one loaded.
    const auto abrir = [&] {
        return xmlSecOpenSSLAppPkcs12LoadMemory(reinterpret_cast<const xmlSecByte*>(datos.constData()),
                                                static_cast<xmlSecSize>(datos.size()), pw.constData(), nullptr, nullptr);
    };
    xmlSecKeyPtr k = abrir();
    if (!k) {
        ERR_clear_error();
        cargar_proveedor_antiguo();
        k = abrir();
    }
    ERR_clear_error();
    if (!k) {
        if (error) *error = QStringLiteral("No se pudo abrir la clave del certificado de firma");
        return nullptr;
    }
    std::shared_ptr<Firmante> nuevo(new Firmante);
    nuevo->clave_ = std::make_unique<Clave>();
    nuevo->clave_->k = k;
    // Replaces the key held before; whoever still has the earlier pointer keeps that key alive
    // until letting go of it.
    cargado = nuevo;
    huella_cargada = huella;
    return cargado;
}

std::optional<QByteArray> Firmante::firmar(const QByteArray& xml, QString* error) const {
    const auto falla = [&](const QString& t) -> std::optional<QByteArray> {
        ERR_clear_error();
        if (error) *error = t;
        return std::nullopt;
    };
    Documento doc{leer_xml(xml)};
    if (!doc.d || !xmlDocGetRootElement(doc.d)) return falla(QStringLiteral("El documento a firmar no es un XML válido"));
    std::vector<xmlNodePtr> contenidos;
    buscar(xmlDocGetRootElement(doc.d), kExt, "ExtensionContent", contenidos);
    // Exactly one place, with no element inside: none or several leave no clear target, and a
    // child element means it is taken, as in a document already signed. Blanks are not elements
    // and pass.
    if (contenidos.size() != 1 || xmlFirstElementChild(contenidos.front()))
        return falla(QStringLiteral("El documento no tiene un lugar vacío para la firma (ext:ExtensionContent)"));
    xmlNodePtr lugar = contenidos.front();
    // The empty element may hold blanks: the signature is its only child.
    while (lugar->children) {
        xmlNodePtr c = lugar->children;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }

    // Builds only the empty skeleton with its algorithms; digest, signature value and certificate
    // are filled in by `xmlSecDSigCtxSign`.
    xmlNodePtr firma = xmlSecTmplSignatureCreateNsPref(doc.d, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id,
                                                       BAD_CAST "SIGN-EMPRESA", BAD_CAST "ds");
    if (!firma) return falla(QStringLiteral("No se pudo preparar la firma"));
    // Attached before signing, since the reference covers the document that holds the signature.
    // From here on the tree owns the node, so the later failure returns need not free it.
    xmlAddChild(lugar, firma);
    // The empty URI stands for the whole document. The enveloped transform added below leaves the
    // signature itself out; otherwise the digest would have to cover its own value.
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha1Id, nullptr, BAD_CAST "", nullptr);
    xmlNodePtr info = xmlSecTmplSignatureEnsureKeyInfo(firma, nullptr);
    xmlNodePtr x509 = info ? xmlSecTmplKeyInfoAddX509Data(info) : nullptr;
    if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId) || !x509 ||
        !xmlSecTmplX509DataAddCertificate(x509))
        return falla(QStringLiteral("No se pudo preparar la firma"));

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) return falla(QStringLiteral("No se pudo preparar la firma"));
    // The loaded key is lent, not copied per document, and taken back before the context goes.
    ctx->signKey = clave_->k;
    const int r = xmlSecDSigCtxSign(ctx, firma);
    // Destroying the context also destroys the key it holds, so without this line the first
    // document would free the key shared by all later ones.
    ctx->signKey = nullptr;
    xmlSecDSigCtxDestroy(ctx);
    if (r < 0) return falla(QStringLiteral("No se pudo firmar el documento con la clave del certificado"));

    xmlChar* salida = nullptr;
    int largo = 0;
    // In the encoding the document declares (a summary is ISO-8859-1), which the digest covers.
    xmlDocDumpMemoryEnc(doc.d, &salida, &largo, doc.d->encoding ? reinterpret_cast<const char*>(doc.d->encoding) : "UTF-8");
    if (!salida) return falla(QStringLiteral("No se pudo escribir el documento firmado"));
    // Copied with its explicit length, then the buffer goes back through libxml2's own release
    // function, as libxml2 allocated it.
    QByteArray res(reinterpret_cast<const char*>(salida), largo);
    xmlFree(salida);
    return res;
}

// The key comes from the certificate the caller gives, not from the one carried in the document,
// so a document signed with another key fails even if its signature agrees with its own content.
bool verificar_firma(const QByteArray& xml, const QByteArray& certificado_pem, QString* error) {
    const auto falla = [&](const QString& t) {
        ERR_clear_error();
        if (error) *error = t;
        return false;
    };
    if (!iniciar_xmlsec(error)) return false;
    Documento doc{leer_xml(xml)};
    if (!doc.d || !xmlDocGetRootElement(doc.d)) return falla(QStringLiteral("no es un XML válido"));
    std::vector<xmlNodePtr> firmas;
    buscar(xmlDocGetRootElement(doc.d), xmlSecDSigNs, "Signature", firmas);
    // With none there is nothing to check; with several, a good one could hide another that does
    // not match.
    if (firmas.size() != 1) return falla(QStringLiteral("el documento lleva %1 firmas").arg(firmas.size()));
    xmlSecKeyPtr k = xmlSecOpenSSLAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(certificado_pem.constData()),
                                                   static_cast<xmlSecSize>(certificado_pem.size()),
                                                   xmlSecKeyDataFormatCertPem, nullptr, nullptr, nullptr);
    if (!k) return falla(QStringLiteral("certificado no válido"));
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) {
        // The context has not taken the key yet, so this exit must free it.
        xmlSecKeyDestroy(k);
        return falla(QStringLiteral("sin contexto de firma"));
    }
    ctx->signKey = k;  // the context owns it now
    const int r = xmlSecDSigCtxVerify(ctx, firmas.front());
    // A non-negative result says only that the check ran to its end; whether the signature matches
    // is in `status`. It is read before the context is destroyed.
    const bool ok = r >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    if (!ok) return falla(QStringLiteral("la firma no corresponde al documento"));
    ERR_clear_error();
    return true;
}

}  // namespace einvoice
