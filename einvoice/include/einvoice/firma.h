#pragma once
// The enveloped XML signature of an electronic document (xmlsec1 with OpenSSL): a ds:Signature
// "SIGN-EMPRESA" placed as the only child of the document's empty ext:ExtensionContent, over the
// whole document (reference URI ""), inclusive C14N 1.0, RSA-SHA1, the certificate in KeyInfo.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "einvoice/espacios.h"

namespace einvoice {

class Firmante {
public:
    // The PKCS#12 key and certificate, loaded once per process for the same file (path, size,
    // time) and password; an older container (RC2, 3DES) is opened through OpenSSL's legacy
    // provider. nullptr with the reason in *error (never the password).
    static std::shared_ptr<const Firmante> cargar(const QString& archivo, const QString& clave, QString* error);

    // The signed text, saved as parsed (no re-indenting); nullopt with the reason: not
    // well-formed, no empty ext:ExtensionContent, or the signature failed.
    std::optional<QByteArray> firmar(const QByteArray& xml, QString* error) const;

    ~Firmante();
    Firmante(const Firmante&) = delete;
    Firmante& operator=(const Firmante&) = delete;

private:
    Firmante() = default;
    struct Clave;
    std::unique_ptr<Clave> clave_;
};

// Verifies an enveloped signature with the certificate in its KeyInfo, which must be
// `certificado_pem`: true when it holds; the reason otherwise.
bool verificar_firma(const QByteArray& xml, const QByteArray& certificado_pem, QString* error);

}  // namespace einvoice
