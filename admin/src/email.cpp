/*
 * Sends a plain-text mail with up to five attachments over SMTP with libcurl. The caller fills the
 * public fields and calls enviar_mensaje, which checks recipients, line breaks and files first,
 * then reads the server settings with configurar, and only then prepares the transfer. It returns
 * false with the reason in mensaje_error, and it blocks until the transfer ends.
 */
#include "admin/email.h"

#include <curl/curl.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <memory>

#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace admin {

namespace {

// Accepts commas and semicolons mixed and drops blank pieces: "uno; ,dos" gives two entries.
QStringList direcciones(const QString& lista) {
    QStringList r;
    for (const QString& d : lista.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!d.trimmed().isEmpty()) r << d.trimmed();
    return r;
}

// A line break ends a mail header, so the rest of the value would be taken as another header.
bool tiene_salto(const QString& t) { return t.contains(u'\r') || t.contains(u'\n'); }

// A header value outside ASCII goes as an encoded word.
QByteArray encabezado(const QString& t) {
    // 126 is the last printable ASCII character. "Año" has ñ (241) and becomes
    // "=?UTF-8?B?QcOxbw==?="; "Boleta 12" goes as it is.
    for (QChar c : t)
        if (c.unicode() > 126) return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
    return t.toUtf8();
}

// Owns a libcurl list. Appending copies the text, so temporaries may be passed, but the handle
// keeps only the pointer to the list: the object must live until curl_easy_perform has returned.
struct Lista {
    curl_slist* l = nullptr;
    ~Lista() { curl_slist_free_all(l); }
    void agregar(const QByteArray& s) { l = curl_slist_append(l, s.constData()); }
};

}  // namespace

Email::Email() {
    const QSettings ini(zv::ruta_programa(QStringLiteral("Soporte/administracion.ini")), QSettings::IniFormat);
    archivo_ca = ini.value(QStringLiteral("correo/archivo_ca")).toString().trimmed();
}

// Runs on every send, so a change in the loaded parameters applies to the next mail. The password
// is kept encrypted in cem05 and is decrypted here.
Email::Configuracion Email::configurar() const {
    const procedimientos::Parametros& p = procedimientos::parametros();
    Configuracion c;
    c.smtpserver = p.texto(QStringLiteral("cem01")).trimmed();
    c.smtpserverport = static_cast<int>(p.numero(QStringLiteral("cem02")).a_entero());
    c.sendusing = p.texto(QStringLiteral("cem03")).trimmed();
    c.sendusername = p.texto(QStringLiteral("cem04")).trimmed();
    c.sendpassword = procedimientos::sistema().desencriptar(p.texto(QStringLiteral("cem05")).trimmed()).trimmed();
    return c;
}

bool Email::enviar_mensaje() {
    mensaje_error.clear();
    const QStringList para = direcciones(destinarario), cc = direcciones(copia), cco = direcciones(copiaoculta);
    // Copies alone are not enough: without a main recipient nothing is sent.
    if (para.isEmpty()) {
        mensaje_error = QStringLiteral("No se indicó el destinatario del correo");
        return false;
    }
    for (const QString* t : {&destinarario, &copia, &copiaoculta, &asunto}) {
        if (tiene_salto(*t)) {
            mensaje_error = QStringLiteral("El destinatario, las copias y el asunto no pueden tener saltos de línea");
            return false;
        }
    }
    QStringList adjuntos;
    for (const QString* r : {&rutaadjunto1, &rutaadjunto2, &rutaadjunto3, &rutaadjunto4, &rutaadjunto5}) {
        // Empty slots are skipped wherever they are, so rutaadjunto3 may be set while rutaadjunto2
        // is not. A folder counts as missing.
        if (r->isEmpty()) continue;
        if (!QFileInfo(*r).isFile()) {
            mensaje_error = QStringLiteral("No existe el archivo adjunto: ") + *r;
            return false;
        }
        adjuntos << *r;
    }
    Configuracion c = configurar();
    // The user name is checked for line breaks too, because it also serves as the sender in the
    // From header.
    if (c.smtpserver.isEmpty() || c.smtpserverport <= 0 || tiene_salto(c.sendusername)) {
        mensaje_error = QStringLiteral("Falta configurar el servidor de correo");
        return false;
    }

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), &curl_easy_cleanup);
    if (!h) {
        mensaje_error = QStringLiteral("No se pudo preparar el envío del correo");
        return false;
    }
    CURL* e = h.get();
    // 465: TLS from the first byte; any other port: STARTTLS, and the send fails without it.
    const bool implicito = c.smtpserverport == puerto_tls_implicito;
    const QByteArray url = (implicito ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) +
                           c.smtpserver.toUtf8() + ':' + QByteArray::number(c.smtpserverport);
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // With 2 the certificate must carry the host name used in the URL, so cem01 needs that name
    // and not just an address that reaches the server.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = archivo_ca.toLocal8Bit();
    // When no file is configured, libcurl keeps its default certificate authorities.
    if (!ca.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.constData());
    const QByteArray usuario = c.sendusername.toUtf8();
    QByteArray clave = c.sendpassword.toUtf8();
    c.sendpassword.fill(u'\0');
    curl_easy_setopt(e, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, clave.constData());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 20L);
    // Limits the whole transfer to 300 seconds, attachments included; the 20 seconds above cover
    // only the connection.
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);

    const QByteArray remitente = '<' + usuario + '>';
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, remitente.constData());
    Lista rcpt;
    // Two main recipients, one copy and one blind copy make four envelope recipients, while the
    // headers below name three.
    for (const QStringList* l : {&para, &cc, &cco})
        for (const QString& d : *l) rcpt.agregar('<' + d.toUtf8() + '>');
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, rcpt.l);

    // The blind copies are recipients only: no header names them.
    Lista cab;
    cab.agregar("From: " + remitente);
    cab.agregar("To: " + para.join(QStringLiteral(", ")).toUtf8());
    if (!cc.isEmpty()) cab.agregar("Cc: " + cc.join(QStringLiteral(", ")).toUtf8());
    cab.agregar("Subject: " + encabezado(asunto));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, cab.l);

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(e), &curl_mime_free);
    curl_mimepart* cuerpo = curl_mime_addpart(mime.get());
    const QByteArray texto = texto_correo.toUtf8();
    curl_mime_data(cuerpo, texto.constData(), static_cast<size_t>(texto.size()));
    curl_mime_type(cuerpo, "text/plain; charset=utf-8");
    curl_mime_encoder(cuerpo, "quoted-printable");
    for (const QString& r : adjuntos) {
        curl_mimepart* a = curl_mime_addpart(mime.get());
        // libcurl opens the file by this name, hence the local encoding, and reads it during the
        // transfer, so it must still exist then. The name the recipient sees is set apart, in
        // UTF-8 and without the folder.
        curl_mime_filedata(a, QFileInfo(r).absoluteFilePath().toLocal8Bit().constData());
        curl_mime_filename(a, QFileInfo(r).fileName().toUtf8().constData());
        curl_mime_type(a, "application/octet-stream");
        curl_mime_encoder(a, "base64");
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);

    char detalle[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detalle);
    const CURLcode r = curl_easy_perform(e);
    // Placed before the result is looked at, so the password bytes are overwritten on success and
    // on failure; libcurl works with its own copy.
    clave.fill('\0');
    if (r != CURLE_OK) {
        // libcurl's text names the step that failed (TLS, login, a refused recipient), never the password.
        mensaje_error = QStringLiteral("No se pudo enviar el correo: ") +
                        QString::fromUtf8(*detalle ? detalle : curl_easy_strerror(r));
        return false;
    }
    return true;
}

}  // namespace admin
