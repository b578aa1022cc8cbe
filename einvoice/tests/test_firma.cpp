// The signature: signed documents against the carried schemas and xmlsec1, broken ones refused,
// a legacy PKCS#12, a wrong password.
#include <QRegularExpression>

#include "efactura_prueba.h"
#include "einvoice/esquema.h"
#include "einvoice/firma.h"

namespace {

using einvoice::prueba::BaseEfactura;
using einvoice::prueba::carpeta_pruebas;
using einvoice::prueba::Certificado;
using einvoice::prueba::leer;

// Each Dalu built here works under the temporary folder programa, so the XML files, signed copies
// and certificates stay within the test's own tree.
class Firma : public BaseEfactura {
protected:
    // Points to the object that certificado() returns by reference; the fixture does not own it
    // and must not delete it.
    static inline const Certificado* cert = nullptr;

    static void SetUpTestSuite() {
        BaseEfactura::SetUpTestSuite();
        cert = &einvoice::prueba::certificado();
        // Stops the set-up with the reason if the test certificate could not be made, since the
        // tests read its files through this pointer.
        ASSERT_TRUE(cert->ok) << cert->error.toStdString();
    }

    // The password is encrypted before it goes into the settings, so signing also exercises the
    // way back to the plain text. Passing another file or password gives the legacy and
    // wrong-password cases.
    datos::Dalu dalu(const QString& pfx, const QString& clave) const {
        datos::AjustesDalu a;
        a.carpeta_base = programa.path();
        a.certificado = pfx;
        a.clave_certificado = procedimientos::sistema().encriptar(clave);
        return datos::Dalu(a);
    }
    datos::Dalu dalu() const { return dalu(cert->pfx, cert->clave); }

    // The schema must fit the document's root element: an invoice checked against the credit
    // note's schema would be refused whatever its content.
    static QString esquema(bool nota) {
        return carpeta_pruebas() + (nota ? QStringLiteral("/xsd/maindoc/UBL-CreditNote-2.1.xsd")
                                         : QStringLiteral("/xsd/maindoc/UBL-Invoice-2.1.xsd"));
    }
    // xmlsec1's own verification, trusting only the test certificate.
    static bool xmlsec1_verifica(const QString& archivo, QString* salida) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("xmlsec1"), {"--verify", "--trusted-pem", cert->pem, archivo});
        // False also covers a program that did not start, crashed or ran over a minute. The tests
        // therefore ask for a successful verification first, so a later refusal cannot simply mean
        // that xmlsec1 is absent.
        const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        *salida = QString::fromLocal8Bit(p.readAll());
        return ok;
    }
};

TEST_F(Firma, FacturaYNotaFirmadasCumplenLosEsquemasYXmlsec1LasVerifica) {
    const datos::Dalu d = dalu();
    // The flag beside each path selects the credit note's schema for the second document.
    const std::pair<QString, bool> documentos[] = {{d.factcont_genera_xml(id_contado), false},
                                                   {d.notacredito_genera_xml(id_nota), true}};
    for (const auto& [xml, nota] : documentos) {
        SCOPED_TRACE(xml.toStdString());
        const QString firmado = d.firmar_xml(xml);
        // The signed copy keeps the file name and goes to another folder. Comparing the full path
        // also rules out the X that firmar_xml returns when it fails.
        ASSERT_EQ(firmado, QDir(programa.path()).absoluteFilePath(QStringLiteral("Dalu/xmlfirmados/") + QFileInfo(xml).fileName()));
        const QByteArray texto = leer(firmado);
        QString error;
        // Three separate checks: the structure against the schema, the signature by our own code
        // and by an outside tool. An error shared by our signer and our verifier would still show
        // in the third.
        EXPECT_TRUE(einvoice::validar_esquema(texto, esquema(nota), &error)) << error.toStdString();
        EXPECT_TRUE(einvoice::verificar_firma(texto, leer(cert->pem), &error)) << error.toStdString();
        EXPECT_TRUE(xmlsec1_verifica(firmado, &error)) << error.toStdString();
        // The signature alone in the extension, as the profile has it.
        const QString t = QString::fromUtf8(texto);
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(
            "<ext:ExtensionContent><ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"SIGN-EMPRESA\">"))));
        // With the opening check above, this leaves no room for blanks or line ends between the
        // extension's tags and the signature.
        EXPECT_TRUE(t.contains(QStringLiteral("</ds:Signature></ext:ExtensionContent>")));
        for (const char* parte : {"<ds:CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>",
                                  "<ds:SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>",
                                  "<ds:Reference URI=\"\">",
                                  "<ds:Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>",
                                  "<ds:X509Certificate>"})
            EXPECT_TRUE(t.contains(QLatin1String(parte))) << parte;
        // The blank after the name keeps SignatureMethod and SignatureValue out of the count.
        EXPECT_EQ(t.count(QStringLiteral("<ds:Signature ")), 1);
        // Not re-indented: the writer's lines stand as written.
        EXPECT_TRUE(t.contains(QStringLiteral("\n  <cbc:UBLVersionID>2.1</cbc:UBLVersionID>\n")));

        // One changed byte and xmlsec1 refuses the file.
        QByteArray cambiado = texto;
        // Finds the first 143.50 and changes its sixth character, giving 143.51. The XML stays
        // well formed and of the same length, so only the signature can give the change away.
        const qsizetype i = cambiado.indexOf("143.50");
        ASSERT_GT(i, 0);
        cambiado[i + 5] = '1';
        // Written under another name so that the properly signed file stays as it was.
        const QString otro = firmado + QStringLiteral(".cambiado.xml");
        ASSERT_TRUE(einvoice::prueba::escribir(otro, cambiado));
        EXPECT_FALSE(xmlsec1_verifica(otro, &error));
        // Our verifier has to refuse what xmlsec1 refuses, and not only accept what it accepts.
        EXPECT_FALSE(einvoice::verificar_firma(cambiado, leer(cert->pem), &error));
    }
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
}

TEST_F(Firma, LosEsquemasRechazanDocumentosRotos) {
    const datos::Dalu d = dalu();
    const QByteArray firmado = leer(d.firmar_xml(d.factcont_genera_xml(id_contado)));
    ASSERT_FALSE(firmado.isEmpty());
    // 15 is the length of the closing tag, so fin is the position just past the signature and the
    // range from ini to fin holds the whole element.
    const qsizetype ini = firmado.indexOf("<ds:Signature"), fin = firmado.indexOf("</ds:Signature>") + 15;
    ASSERT_GT(ini, 0);
    struct Caso {
        const char* nombre;
        QByteArray texto;
        const char* motivo;
    };
    // Works on a copy, so each case differs from the good document by its own change. When the
    // searched text is absent the copy comes back unaltered, which the ASSERT_NE in the loop
    // catches.
    const auto cambiar = [&](const QByteArray& de, const QByteArray& a) { return QByteArray(firmado).replace(de, a); };
    // These edits also break the signature, but that does not matter here because only the schema
    // is asked. The last case puts a second copy of the signature right after the first, inside
    // the same extension.
    const Caso casos[] = {
        {"orden", cambiar("<cbc:ID>F001-00000042</cbc:ID>\n  <cbc:IssueDate>2026-07-15</cbc:IssueDate>",
                          "<cbc:IssueDate>2026-07-15</cbc:IssueDate>\n  <cbc:ID>F001-00000042</cbc:ID>"), "IssueDate"},
        {"sin currencyID", cambiar("<cbc:PayableAmount currencyID=\"PEN\">", "<cbc:PayableAmount>"), "currencyID"},
        {"fecha", cambiar("<cbc:IssueDate>2026-07-15<", "<cbc:IssueDate>2026-13-45<"), "date"},
        {"elemento desconocido", cambiar("<cbc:ProfileID>", "<cbc:Descuento>1</cbc:Descuento><cbc:ProfileID>"), "Descuento"},
        {"dos firmas", QByteArray(firmado).insert(fin, firmado.mid(ini, fin - ini)), "Signature"},
    };
    QString error;
    // The unaltered document has to pass first, or the refusals below would prove nothing about
    // the changes.
    ASSERT_TRUE(einvoice::validar_esquema(firmado, esquema(false), &error)) << error.toStdString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NE(c.texto, firmado);
        // Empties the text so that a reason left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(einvoice::validar_esquema(c.texto, esquema(false), &error));
        // Being refused is not enough: the message must name the altered part, or the document may
        // have failed for some unrelated reason.
        EXPECT_TRUE(error.contains(QLatin1String(c.motivo))) << error.toStdString();
    }
}

TEST_F(Firma, UnPkcs12AntiguoFirmaYUnaClaveErradaNoDejaNadaQueEnviar) {
    // The older container uses the same password, and its signature is checked below against the
    // same certificate, so only the file format differs from the usual case.
    const datos::Dalu antiguo = dalu(cert->pfx_antiguo, cert->clave);
    const QString firmado = antiguo.firmar_xml(antiguo.factcont_genera_xml(id_contado));
    ASSERT_NE(firmado, "X") << msg().textos().join(u'\n').toStdString();
    QString error;
    EXPECT_TRUE(einvoice::verificar_firma(leer(firmado), leer(cert->pem), &error)) << error.toStdString();

    // The driver with a wrong password: its message, no package, the document never sent.
    QFile::remove(firmado);
    const datos::Dalu errado = dalu(cert->pfx, QStringLiteral("otra"));
    msg().limpiar();
    const datos::RespuestaCdr r = errado.factura_contado(id_contado);
    EXPECT_EQ(r.ResponseCode, "X");
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas()[0].texto, "No se pudo firmar el XML: La contraseña del certificado de firma no es correcta");
    EXPECT_EQ(msg().cajas()[0].titulo, "Error");
    EXPECT_EQ(msg().cajas()[0].icono, zv::Icono::Error);
    // The message is shown to the user, so it must not repeat the password that was tried.
    EXPECT_FALSE(msg().cajas()[0].texto.contains(QStringLiteral("otra")));
    EXPECT_TRUE(QDir(errado.carpeta_firmados()).entryList(QDir::Files).isEmpty());
    // Reads the state as one text: the leading 0 is envio_sunat, still unsent, and 1900-01-01
    // shows that no date was recorded. CONCAT would give NULL if one of the columns were NULL, so
    // they must all hold a value.
    EXPECT_EQ(consultar(QStringLiteral("SELECT CONCAT(envio_sunat, resp_sunat, estado_sunat, '|', feccarga) FROM ctb_docemitidos_cab"
                                       " WHERE id_documento = ?"),
                        {zv::Valor(id_contado)})
                  .texto(),
              "00X|1900-01-01");
}

// The developer checks: the schema of the newest signed invoice, the certificate files.
TEST_F(Firma, LasVerificacionesDelDesarrollador) {
    const datos::Dalu d = dalu();
    // The two folders are copied side by side because the main UBL schemas import the common ones
    // by relative path.
    for (const char* sub : {"maindoc", "common"}) {
        const QDir origen(carpeta_pruebas() + QStringLiteral("/xsd/") + QLatin1String(sub));
        const QString destino = programa.filePath(QStringLiteral("Dalu/xsd/") + QLatin1String(sub));
        QDir().mkpath(destino);
        for (const QString& n : origen.entryList(QDir::Files)) QFile::copy(origen.filePath(n), destino + u'/' + n);
    }
    const QString firmado = d.firmar_xml(d.factcont_genera_xml(id_contado));
    d.validar_factcont();
    // The copy takes the fixed name cert_capi.pfx in the certificates folder before the two
    // certificate checks are called.
    QFile::copy(cert->pfx, d.carpeta_certificados() + QStringLiteral("/cert_capi.pfx"));
    d.ver_certif();
    d.probar_certificado();
    // A newer signed invoice that the schema refuses.
    QByteArray roto = leer(firmado);
    // A schema date is written year first, so 15/07/2026 is not a valid one and the document fails
    // on that element.
    roto.replace("<cbc:IssueDate>2026-07-15<", "<cbc:IssueDate>15/07/2026<");
    ASSERT_TRUE(einvoice::prueba::escribir(d.carpeta_firmados() + QStringLiteral("/20123456789-01-F001-99999999.xml"), roto));
    QFile(d.carpeta_firmados() + QStringLiteral("/20123456789-01-F001-99999999.xml"))
        .setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    d.validar_factcont();
    const QStringList t = msg().textos();
    // Four calls, four messages, read below in the order of the calls: the good invoice, the two
    // certificate checks, then the refused invoice. The count is asserted first because the list
    // is indexed.
    ASSERT_EQ(t.size(), 4) << t.join(u'\n').toStdString();
    EXPECT_EQ(t[0], "XML válido según XSD. Todo correcto!");
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("SHA1:")) && t[1].contains(QStringLiteral("\r\nSubject:")) &&
                t[1].endsWith(QStringLiteral("\r\nPrivateKey:R")))
        << t[1].toStdString();
    EXPECT_TRUE(t[2].startsWith(QStringLiteral("Subject:")) && t[2].contains(QStringLiteral("20123456789"))) << t[2].toStdString();
    // Only the fixed start and end are compared; the reason between them comes from the validation
    // and is left free.
    EXPECT_TRUE(t[3].startsWith(QStringLiteral("Error de validación o Program Error: ")) &&
                t[3].endsWith(QStringLiteral("\r\nSe ha copiado al portapapeles.")))
        << t[3].toStdString();
}

}  // namespace
