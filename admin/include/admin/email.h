#pragma once
// Sends one plain-text e-mail through the cooperative's outgoing mail server (parameters cem01 to
// cem05), always over TLS: port 465 with TLS from the start, any other port with STARTTLS
// required. The server's certificate is checked against the system's store, or against the CA
// file named by "correo/archivo_ca" in Soporte/administracion.ini.
#include <QString>

namespace admin {

class Email {
public:
    // The mail component's settings, from the parameters.
    struct Configuracion {
        QString smtpserver;       // cem01, trimmed
        int smtpserverport = 0;   // cem02
        QString sendusing;        // cem03, carried unchanged (libcurl has no such setting)
        QString sendusername;     // cem04, trimmed; also the sender
        QString sendpassword;     // cem05 unscrambled, trimmed
        bool smtpauthenticate = true;
        bool smtpusessl = true;
    };

    QString destinarario;  // recipients, separated by "," or ";"
    QString copia;
    QString copiaoculta;
    QString asunto;
    QString texto_correo;
    QString rutaadjunto1, rutaadjunto2, rutaadjunto3, rutaadjunto4, rutaadjunto5;

    // The CA file to check the server against; empty: the system's store. Starts from the
    // installation setting.
    QString archivo_ca;
    // The port on which TLS starts at once (465); on every other one STARTTLS is required.
    int puerto_tls_implicito = 465;

    Email();
    Configuracion configurar() const;
    // Sends the message. False with mensaje_error set (in Spanish) when something is refused
    // before connecting or the server or the TLS check fails; nothing is thrown.
    bool enviar_mensaje();
    QString mensaje_error;
};

}  // namespace admin
