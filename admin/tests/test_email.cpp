// The mail service against a local SMTP peer on 127.0.0.1 (tests/peer_smtp.py) with certificates
// of the tests' own CA: both TLS kinds, recipients, attachments, the clear password reaching the
// peer, and the refusals that must send nothing and throw nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "admin/email.h"
#include "prueba.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/raiz.h"
#include "zentavo/sistema.h"

namespace {

using zv::Valor;

// Kept in two forms from one literal: the plain pointer fits the const char* column of the failure
// table, and the QString goes to the peer's arguments and to the comparisons.
constexpr const char* kClaveC = "Clave#Correo1";
const QString kClave = QString::fromLatin1(kClaveC);

// Runs one openssl command with dir as the working directory, so the relative file names in args
// resolve there. True needs a finish within 60 seconds, a normal exit and code 0; a missing binary
// also gives false, because the process never starts.
bool openssl(const QStringList& args, const QString& dir) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Shared setup for the mail tests. Certificates and attachments are made once per suite, while the
// context, peer process and port belong to each test. The order matters: iniciar() learns the
// port, parametros() and correo() copy it, enviar_mensaje() talks to the peer, and recibido()
// waits for the peer to end and reads what it recorded.
class Correo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        const QString d = dir_->path();
        QFile ext(d + QStringLiteral("/san.cnf"));
        ASSERT_TRUE(ext.open(QIODevice::WriteOnly));
        ext.write("subjectAltName=IP:127.0.0.1\n");
        ext.close();
        // Two unrelated self-signed authorities. Only "ca" signs the peer's certificate; "ajena"
        // exists so that a test can trust the wrong one and see verification fail.
        for (const char* ca : {"ca", "ajena"}) {
            const QString n = QString::fromLatin1(ca);
            ASSERT_TRUE(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                 "/CN=CA de prueba " + n, "-keyout", n + ".key", "-out", n + ".pem"},
                                d));
        }
        ASSERT_TRUE(openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "peer.key",
                             "-out", "peer.csr"},
                            d));
        // The subjectAltName comes in through -extfile at signing time. The client connects to an
        // IP address, and standard host checking matches that against an IP entry in the
        // certificate.
        ASSERT_TRUE(openssl({"x509", "-req", "-in", "peer.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                             "-days", "2", "-extfile", "san.cnf", "-out", "peer.pem"},
                            d));
        QFile a1(d + QStringLiteral("/uno.txt")), a3(d + QStringLiteral("/tres.bin"));
        ASSERT_TRUE(a1.open(QIODevice::WriteOnly) && a3.open(QIODevice::WriteOnly));
        a1.write("primer adjunto\n");
        QByteArray bin;
        // The 3000 bytes run through all 256 values eleven times and end at 183, so zeros, CR, LF
        // and high bytes must all survive the encoding. In base64 they take 4000 characters, far
        // more than one mail line holds.
        for (int i = 0; i < 3000; ++i) bin.append(static_cast<char>(i % 256));
        a3.write(bin);
    }
    // Deleting the QTemporaryDir also removes the directory with its keys, certificates and
    // attachments.
    static void TearDownTestSuite() { delete dir_; }
    void SetUp() override {
        zv::prueba::instalar_contexto_prueba();
        zv::ctx().carpeta_programa = dir_->path();
    }
    static QString ruta(const QString& n) { return dir_->path() + u'/' + n; }

    // Starts the peer; false when it did not come up.
    bool iniciar(const QStringList& extra) {
        // Removes the record of an earlier run, so that recibido() can't take it for this peer's
        // when one test starts several peers.
        QFile::remove(ruta("salida.json"));
        peer_.start(QStringLiteral("python3"),
                    QStringList{QStringLiteral(ZENTAVO_RAIZ "/admin/tests/peer_smtp.py"), "--cert", ruta("peer.pem"),
                                "--llave", ruta("peer.key"), "--clave", kClave, "--salida", ruta("salida.json")} +
                        extra);
        if (!peer_.waitForStarted(10000)) return false;
        // The peer's first output line is its port number. Waiting for a whole line avoids reading
        // half a number, and text that isn't a number becomes 0, which the final check turns into
        // false.
        while (!peer_.canReadLine())
            if (!peer_.waitForReadyRead(10000)) return false;
        puerto_ = peer_.readLine().trimmed().toInt();
        return puerto_ > 0;
    }
    // Waits up to 40 seconds for the peer to exit before reading its JSON record. The wait also
    // leaves peer_ free for the next iniciar(), since a QProcess can't be started while it is
    // still running. A missing file gives an empty object.
    QJsonObject recibido() {
        peer_.waitForFinished(40000);
        QFile f(ruta("salida.json"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Fills the mail parameters in the global context. Call it after puerto_ is set, because the
    // value is copied here. The host and sender carry outer spaces on purpose, and the password is
    // stored encrypted, so the service has to trim the first two and decrypt the last.
    void parametros(const QString& clave) {
        auto p = std::make_shared<procedimientos::Parametros>(false);
        p->set("cem01", Valor(QStringLiteral(" 127.0.0.1 ")));
        p->set("cem02", Valor(puerto_));
        p->set("cem03", Valor(2));
        p->set("cem04", Valor(QStringLiteral(" avisos@prueba.pe ")));
        p->set("cem05", Valor(procedimientos::sistema().encriptar(clave)));
        zv::ctx().oparametros = p;
    }
    admin::Email correo(bool implicito, const QString& ca = QStringLiteral("ca.pem")) {
        admin::Email e;
        e.archivo_ca = ruta(ca);
        // With implicito the implicit-TLS port equals the one stored in cem02, which selects TLS
        // from the first byte on the peer's own port. Otherwise it stays at 465 and the STARTTLS
        // path is exercised.
        e.puerto_tls_implicito = implicito ? puerto_ : 465;
        e.destinarario = QStringLiteral("socio@prueba.pe");
        e.asunto = QStringLiteral("Aviso de cobranza");
        e.texto_correo = QStringLiteral("Estimado socio:\nsu recibo está listo.");
        return e;
    }
    static QTemporaryDir* dir_;
    QProcess peer_;
    int puerto_ = 0;
};
QTemporaryDir* Correo::dir_ = nullptr;

TEST_F(Correo, LasDosClasesDeTlsEntreganElMensajeEntero) {
    for (bool implicito : {true, false}) {
        SCOPED_TRACE(implicito ? "TLS desde el inicio" : "STARTTLS");
        ASSERT_TRUE(iniciar(implicito ? QStringList{"--implicito"} : QStringList{}));
        parametros(kClave);
        admin::Email e = correo(implicito);
        const admin::Email::Configuracion c = e.configurar();
        EXPECT_EQ(c.smtpserver, "127.0.0.1");
        EXPECT_EQ(c.sendusername, "avisos@prueba.pe");
        EXPECT_EQ(c.sendusing, "2");
        EXPECT_TRUE(c.smtpauthenticate && c.smtpusessl);
        e.copia = QStringLiteral("tesoreria@prueba.pe; caja@prueba.pe");
        e.copiaoculta = QStringLiteral("auditoria@prueba.pe");
        // Slots 1 and 3 are filled and slot 2 stays empty, so a gap must not stop the later
        // attachment or change the order.
        e.rutaadjunto1 = ruta("uno.txt");
        e.rutaadjunto3 = ruta("tres.bin");
        const bool ok = e.enviar_mensaje();
        EXPECT_TRUE(ok) << e.mensaje_error.toStdString();
        const QJsonObject r = recibido();
        EXPECT_TRUE(r["enviado"].toBool());
        EXPECT_TRUE(r["en_claro"].toArray().isEmpty());
        EXPECT_EQ(r["usuario"].toString(), "avisos@prueba.pe");
        EXPECT_EQ(r["clave"].toString(), kClave);
        EXPECT_EQ(r["desde"].toString(), "<avisos@prueba.pe>");
        QStringList para;
        for (const auto& v : r["para"].toArray()) para << v.toString();
        // The envelope lists the recipient, then the copies, then the blind copy. The blind-copy
        // address has to appear here to be delivered, although the headers must not show it.
        EXPECT_EQ(para, (QStringList{"<socio@prueba.pe>", "<tesoreria@prueba.pe>", "<caja@prueba.pe>",
                                     "<auditoria@prueba.pe>"}));
        const QString datos = r["datos"].toString();
        EXPECT_TRUE(datos.contains("To: socio@prueba.pe"));
        EXPECT_TRUE(datos.contains("Cc: tesoreria@prueba.pe, caja@prueba.pe"));
        EXPECT_FALSE(datos.contains("auditoria"));  // no blind-copy header
        EXPECT_TRUE(datos.contains("Subject: Aviso de cobranza"));
        // The body's "á" is the UTF-8 pair C3 A1, which quoted-printable writes as =C3=A1.
        EXPECT_TRUE(datos.contains("su recibo est=C3=A1 listo."));
        const qsizetype i1 = datos.indexOf("filename=\"uno.txt\""), i3 = datos.indexOf("filename=\"tres.bin\"");
        EXPECT_GE(i1, 0);
        EXPECT_GT(i3, i1);
        QFile bin(ruta("tres.bin"));
        ASSERT_TRUE(bin.open(QIODevice::ReadOnly));
        // Cuts out the attachment's base64: from its filename, past the blank line that ends the
        // part headers, up to the line that opens the next boundary. Base64 has no hyphen, so
        // "\n--" can't match inside the data. The line breaks are removed before decoding.
        QString b64 = datos.mid(i3);
        b64 = b64.mid(b64.indexOf("\n\n") + 2);
        b64 = b64.left(b64.indexOf("\n--"));
        EXPECT_EQ(QByteArray::fromBase64(b64.remove(u'\n').toLatin1()), bin.readAll());
        // The 15 bytes of text encode to 20 characters without padding, short enough to sit on one
        // line, so a plain search finds them.
        EXPECT_TRUE(datos.contains(QByteArray("primer adjunto\n").toBase64()));
    }
}

// Empty copy and attachment fields must leave no trace: one envelope recipient, no Cc header and
// no attachment part.
TEST_F(Correo, SinCopiasNoHayCabecerasDeCopia) {
    ASSERT_TRUE(iniciar({}));
    parametros(kClave);
    admin::Email e = correo(false);
    EXPECT_TRUE(e.enviar_mensaje()) << e.mensaje_error.toStdString();
    const QJsonObject r = recibido();
    EXPECT_EQ(r["para"].toArray().size(), 1);
    EXPECT_FALSE(r["datos"].toString().contains("Cc:"));
    EXPECT_FALSE(r["datos"].toString().contains("filename="));
}

TEST_F(Correo, LosFallosDanFalsoConSuMensajeYNadaEnClaro) {
    struct Caso {
        const char* nombre;
        QStringList peer;
        const char* clave;
        const char* ca;
        const char* error;
    };
    // Each case spoils one thing and keeps the rest valid: a password other than the one given to
    // the peer, a peer run with --sin-starttls, and a trusted authority that didn't sign the
    // peer's certificate.
    const Caso casos[] = {
        {"clave rechazada", {}, "otra", "ca.pem", "No se pudo enviar el correo"},
        {"sin STARTTLS", {"--sin-starttls"}, kClaveC, "ca.pem", "No se pudo enviar el correo"},
        {"certificado ajeno", {}, kClaveC, "ajena.pem", "No se pudo enviar el correo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(iniciar(c.peer));
        parametros(QString::fromLatin1(c.clave));
        admin::Email e = correo(false, QString::fromLatin1(c.ca));
        // Starts as true so that a throw, which would skip the assignment, also fails the
        // EXPECT_FALSE below.
        bool ok = true;
        EXPECT_NO_THROW(ok = e.enviar_mensaje());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(e.mensaje_error.startsWith(QString::fromLatin1(c.error))) << e.mensaje_error.toStdString();
        // The error text must not reveal the password that was tried.
        EXPECT_FALSE(e.mensaje_error.contains(QString::fromLatin1(c.clave)));
        const QJsonObject r = recibido();
        EXPECT_FALSE(r["enviado"].toBool());
        EXPECT_TRUE(r["en_claro"].toArray().isEmpty());
    }
}

// No peer is started here. Each case breaks one field of an otherwise valid message and expects
// the specific validation error, which shows that the check came before any connection.
TEST_F(Correo, SeRechazaAntesDeConectar) {
    struct Caso {
        const char* nombre;
        std::function<void(admin::Email&)> preparar;
        const char* error;
    };
    const Caso casos[] = {
        {"sin destinatario", [](admin::Email& e) { e.destinarario = QStringLiteral(" ; "); },
         "No se indicó el destinatario del correo"},
        {"adjunto que no existe", [](admin::Email& e) { e.rutaadjunto2 = ruta("no_existe.pdf"); },
         "No existe el archivo adjunto: "},
        {"salto en el asunto", [](admin::Email& e) { e.asunto = QStringLiteral("Hola\r\nBcc: otro@x.pe"); },
         "El destinatario, las copias y el asunto no pueden tener saltos de línea"},
        {"salto en la copia", [](admin::Email& e) { e.copia = QStringLiteral("a@x.pe\nb@x.pe"); },
         "El destinatario, las copias y el asunto no pueden tener saltos de línea"},
    };
    puerto_ = 9;  // nothing listens: a connection would fail with another message
    parametros(kClave);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new message for each case keeps one case's bad field out of the next.
        admin::Email e = correo(false);
        c.preparar(e);
        EXPECT_FALSE(e.enviar_mensaje());
        // Only the start is compared, since the attachment error ends in a colon with more text
        // expected after it. The expected texts hold accents, hence fromUtf8.
        EXPECT_TRUE(e.mensaje_error.startsWith(QString::fromUtf8(c.error))) << e.mensaje_error.toStdString();
    }
}

}  // namespace
