// The developer checks of Dalu: the signing certificate and the schema of a signed invoice.
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "einvoice/dalu.h"
#include "einvoice/esquema.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace datos {

namespace {

// sha1 is the certificate's fingerprint in upper-case hex. clave tells the kind of private key in
// the file: "N" none, "R" RSA, "O" another kind.
struct Certificado {
    QString sha1, subject, clave;
};

QString sujeto(X509* x) {
    // OpenSSL writes at most the size it is given, terminator included, so a very long subject is
    // cut and not overrun.
    char buf[512] = {0};
    X509_NAME_oneline(X509_get_subject_name(x), buf, sizeof buf - 1);
    return QString::fromUtf8(buf);
}

// Returns nullopt when the file can't be read, is not PKCS#12, does not open with this password or
// holds no certificate. A missing private key is not a failure; it is reported as "N".
std::optional<Certificado> leer_pfx(const QString& ruta, const QString& clave) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray datos = f.readAll();
    // d2i_PKCS12 moves the pointer it receives, so it gets this copy and not the start of datos.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(datos.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(datos.size()));
    EVP_PKEY* k = nullptr;
    X509* x = nullptr;
    const QByteArray pw = clave.toUtf8();
    // On success PKCS12_parse hands over k and x, which this function must free; the test on p12
    // comes first so that a failed decode is not parsed.
    const bool ok = p12 && PKCS12_parse(p12, pw.constData(), &k, &x, nullptr) == 1 && x;
    std::optional<Certificado> r;
    if (ok) {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        X509_digest(x, EVP_sha1(), md, &n);
        Certificado c;
        // A SHA-1 digest has 20 bytes, so this gives 40 hex digits.
        c.sha1 = QByteArray(reinterpret_cast<const char*>(md), static_cast<int>(n)).toHex().toUpper();
        c.subject = sujeto(x);
        c.clave = !k ? QStringLiteral("N") : EVP_PKEY_base_id(k) == EVP_PKEY_RSA ? QStringLiteral("R") : QStringLiteral("O");
        r = c;
    }
    // Reached on success and failure alike; the first two calls accept null.
    EVP_PKEY_free(k);
    X509_free(x);
    if (p12) PKCS12_free(p12);
    // A wrong password leaves entries in OpenSSL's error queue, which a later, unrelated call
    // could take for its own.
    ERR_clear_error();
    return r;
}

void al_portapapeles(const QString& t) {
    // The clipboard exists only in a graphical application; without one the text is simply not
    // copied.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::clipboard()->setText(t);
}

}  // namespace

// The certificate of the settings, looked for by the cooperative's RUC in its subject.
void Dalu::probar_certificado() const {
    const QString ruc = procedimientos::parametros().texto(QStringLiteral("gen01")).trimmed();
    const auto c = leer_pfx(ajustes_.certificado, procedimientos::sistema().desencriptar(ajustes_.clave_certificado));
    // The test for an empty RUC is needed because every subject contains an empty text, so any
    // certificate would pass.
    if (!c || ruc.isEmpty() || !c->subject.contains(ruc)) {
        zv::mensajes().aviso(QStringLiteral("No se encontró el certificado con ese subject."));
        return;
    }
    zv::mensajes().aviso(QStringLiteral("Subject:") + c->subject);
}

// Every PKCS#12 file of Dalu/certificados that opens with the settings' password.
void Dalu::ver_certif() const {
    const QDir d(carpeta_certificados());
    const QString clave = procedimientos::sistema().desencriptar(ajustes_.clave_certificado);
    for (const QString& n : d.entryList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")}, QDir::Files, QDir::Name)) {
        const auto c = leer_pfx(d.absoluteFilePath(n), clave);
        // Files with another password are skipped without a message.
        if (!c) continue;
        const QString t = QStringLiteral("SHA1:") + c->sha1 + QStringLiteral("\r\nSubject:") + c->subject +
                          QStringLiteral("\r\nPrivateKey:") + c->clave;
        // Each certificate replaces the last on the clipboard, so it is pasted while its message
        // is open.
        al_portapapeles(t);
        zv::mensajes().aviso(t);
    }
}

// The newest signed invoice against Dalu/xsd/maindoc/UBL-Invoice-2.1.xsd.
void Dalu::validar_factcont() const {
    const QDir d(carpeta_firmados());
    const QStringList facturas = d.entryList({QStringLiteral("*-01-*.xml")}, QDir::Files, QDir::Time);
    QString error;
    bool carga = false;
    bool ok = false;
    if (facturas.isEmpty()) {
        // Marks the missing invoice as a loading problem, which selects the first of the two
        // messages below.
        carga = true;
        error = QStringLiteral("no hay facturas firmadas en ") + d.absolutePath();
    } else {
        QFile f(d.absoluteFilePath(facturas.first()));
        f.open(QIODevice::ReadOnly);
        ok = einvoice::validar_esquema(
            f.readAll(), QDir(ajustes_.carpeta_base).absoluteFilePath(QStringLiteral("Dalu/xsd/maindoc/UBL-Invoice-2.1.xsd")),
            &error, &carga);
    }
    if (ok) {
        zv::mensajes().aviso(QStringLiteral("XML válido según XSD. Todo correcto!"));
        return;
    }
    al_portapapeles(error);
    zv::mensajes().aviso((carga ? QStringLiteral("Error al cargar XML: ") : QStringLiteral("Error de validación o Program Error: ")) +
                         error + QStringLiteral("\r\nSe ha copiado al portapapeles."));
}

}  // namespace datos
