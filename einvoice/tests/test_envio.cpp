// The send against the local peer: one table over its answers (the answer, messages, the saved
// answer, the receipt folder, the send state and the stored file), the request as sent, a second
// send settling an unknown answer, and a receipt whose recording the server refuses.
#include <QDirIterator>

#include "efactura_prueba.h"
#include "einvoice/soap.h"
#include "par_sunat.h"

namespace {

using einvoice::prueba::BaseEfactura;
using einvoice::prueba::carpeta_pruebas;
using einvoice::prueba::Guion;
using einvoice::prueba::leer;
using einvoice::prueba::ParSunat;

// Plays out the send of an issued document against a scripted local peer and checks what each
// answer leaves behind. A test sets the peer's script, calls one of the send methods of
// datos::Dalu, then reads three traces: the message boxes, the files under Dalu in the program
// folder, and the document's row with its stored files. The database and folder outlive a single
// send, so the table test puts its two documents back before each case. The resend test does the
// opposite and relies on the state the first send left.
class Envio : public einvoice::prueba::ConPar<BaseEfactura> {
protected:
    // The document as never sent, and no file of any earlier send.
    void reponer(const QString& id) {
        // All three traces must go. A document already marked as answered is not posted again, so
        // without the update the second case on the same id would get the recorded code and never
        // reach the peer.
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE ctb_docemitidos_cab SET envio_sunat = 0, resp_sunat = 0, estado_sunat = '',"
                                                             " feccarga = '1900-01-01', fecenvio = '1900-01-01' WHERE id_documento = ?"),
                                      {zv::Valor(id)});
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DELETE FROM gen_archivos WHERE id_documento = ?"), {zv::Valor(id)});
        // The checks also assert that files are absent, so a signed file or receipt left by the
        // previous case would make them fail.
        QDir(programa.filePath(QStringLiteral("Dalu"))).removeRecursively();
    }
    // envio_sunat, resp_sunat, estado_sunat, feccarga, fecenvio, stored files "04".
    QString estado(const QString& id) {
        // One line of text lets a single comparison cover the whole state: "1 1 0 2026-07-15
        // 2026-07-15 1" is sent, answered, code 0, both dates set and one stored file. CONCAT
        // gives NULL if any column is NULL, so a null would hide the other values too.
        return consultar(QStringLiteral("SELECT CONCAT(c.envio_sunat, ' ', c.resp_sunat, ' ', c.estado_sunat, ' ', c.feccarga, ' ',"
                                        " c.fecenvio, ' ', (SELECT COUNT(*) FROM gen_archivos a WHERE a.id_documento = c.id_documento"
                                        " AND a.id_tipo = '04' AND a.descripcion = 'ARCHIVO XML FIRMADO Y ENVIADO'))"
                                        " FROM ctb_docemitidos_cab c WHERE c.id_documento = ?"),
                         {zv::Valor(id)})
            .texto();
    }
    QString firmados(const QString& nombre) const { return programa.filePath(QStringLiteral("Dalu/xmlfirmados/") + nombre); }

};

// Marked as sent with no answer recorded: the service may or may not have taken the document, so
// the mark stays until a resend settles it.
const char* const kEnviado = "1 0 X 1900-01-01 1900-01-01 0";
// The X is written by the send itself, since reponer leaves estado_sunat empty. The mark at 0
// tells a failed attempt from one with an unknown outcome.
const char* const kNoEnviado = "0 0 X 1900-01-01 1900-01-01 0";

TEST_F(Envio, CadaRespuestaDelServicioDejaElEstadoQueLaReglaDice) {
    struct Caso {
        const char* nombre;
        Guion guion;
        bool nota;
        // The code inside the receipt, or X when the send ends without a receipt it can accept.
        const char* codigo;
        const char* mensaje;  // empty: no message
        bool respuesta;       // the saved R- file
        bool constancia;      // the unpacked receipt's XML
        const char* estado;
        bool clave_errada = false;
        bool sin_servicio = false;  // nothing listens at the address
    };
    // The state follows from how much is known. A fault or a refused connection ends at 0, while a
    // timeout or an unreadable answer keeps the mark at 1. The same refusal 2017 counts as
    // answered, with dates and a stored file, when it comes in a receipt, but gives X and mark 0
    // when it comes as a fault.
    const Caso casos[] = {
        {"aceptada", Guion::Acepta, false, "0", "", true, true, "1 1 0 2026-07-15 2026-07-15 1"},
        {"nota aceptada", Guion::Acepta, true, "0", "", true, true, "1 1 0 2026-07-15 2026-07-15 1"},
        {"con notas", Guion::ConNotas, false, "0", "", true, true, "1 1 0 2026-07-15 2026-07-15 1"},
        {"rechazo en constancia", Guion::RechazoConstancia, false, "2017", "", true, true, "1 1 2017 2026-07-15 2026-07-15 1"},
        {"rechazo como falla", Guion::RechazoFalla, false, "X",
         "El servicio rechazó el envío: soap-env:Client.2017 - El numero de documento del receptor no existe", true, false, kNoEnviado},
        {"excepcion", Guion::Excepcion, false, "X", "soap-env:Client.0130 - El sistema no puede responder", true, false, kNoEnviado},
        {"falla del servidor", Guion::FallaServidor, false, "X", "soap-env:Server - Internal Error", true, false, kNoEnviado},
        {"sin respuesta a tiempo", Guion::SinRespuesta, false, "X", "no respondió a tiempo", false, false, kEnviado},
        {"no es XML", Guion::NoXml, false, "X", "La respuesta del servicio no es un XML válido", true, false, kEnviado},
        {"sin applicationResponse", Guion::SinConstancia, false, "X", "no trae la constancia de recepción", true, false, kEnviado},
        {"Base64 malo", Guion::Base64Malo, false, "X", "no está en Base64 válido", true, false, kEnviado},
        {"ZIP sin XML", Guion::ZipSinXml, false, "X", "No se encontró XML dentro del CDR.", true, false, kEnviado},
        {"entrada ../x.xml", Guion::EntradaAfuera, false, "X", "ruta no permitida: ../x.xml", true, false, kEnviado},
        {"constancia de otro documento", Guion::OtroDocumento, false, "X",
         "La constancia recibida corresponde a otro documento: F001-00099999", true, true, kEnviado},
        {"clave del servicio errada", Guion::Acepta, false, "X", "soap-env:Client.0102 - Usuario o contraseña incorrectos", true,
         false, kNoEnviado, true},
        {"nadie escucha", Guion::Acepta, false, "X", "No se pudo enviar el documento: ", false, false, kNoEnviado, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString id = c.nota ? id_nota : id_contado;
        const QString stem = c.nota ? QStringLiteral("20123456789-07-FC01-00000007") : QStringLiteral("20123456789-01-F001-00000042");
        reponer(id);
        // Cleared on each pass, so the count of exactly one box below belongs to this case alone.
        msg().limpiar();
        par->guion(c.guion);
        // Set on every pass, even when it is the right one, or the wrong password of one case
        // would carry over to the next. The same holds for the address below.
        zv::ctx().oparametros->set(QStringLiteral("fac16"), zv::Valor(procedimientos::sistema().encriptar(
                                                               c.clave_errada ? QStringLiteral("otra") : QStringLiteral("clave:Sol1"))));
        zv::ctx().oparametros->set(QStringLiteral("fac19"), zv::Valor(c.sin_servicio ? QStringLiteral("http://127.0.0.1:1/billService")
                                                                                      : par->direccion()));
        const datos::Dalu dalu(ajustes);
        const datos::RespuestaCdr r = c.nota ? dalu.nota_credito(id) : dalu.factura_contado(id);
        // Called before the checks, because a failed ASSERT leaves the test at once and would skip
        // it.
        par->soltar();
        EXPECT_EQ(r.ResponseCode, QLatin1String(c.codigo));
        if (*c.mensaje) {
            // ASSERT rather than EXPECT, as the next lines read the first box and there must be
            // one.
            ASSERT_EQ(msg().cajas().size(), 1u) << msg().textos().join(u'\n').toStdString();
            EXPECT_TRUE(msg().cajas()[0].texto.contains(QString::fromUtf8(c.mensaje))) << msg().cajas()[0].texto.toStdString();
            EXPECT_EQ(msg().cajas()[0].titulo, "Error");
        } else {
            EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(firmados(QStringLiteral("R-") + stem + QStringLiteral(".xml"))), c.respuesta);
        const QString cdr = programa.filePath(QStringLiteral("Dalu/cdrs/R-") + stem + QStringLiteral("/R-") + stem + QStringLiteral(".xml"));
        EXPECT_EQ(QFileInfo::exists(cdr), c.constancia);
        EXPECT_EQ(estado(id), QLatin1String(c.estado));
        // From the receipt's own folder, Dalu/cdrs/R-..., the entry ../x.xml would land exactly
        // here. It is checked after every case, though just one sends such an entry.
        EXPECT_FALSE(QFileInfo::exists(programa.filePath(QStringLiteral("Dalu/cdrs/x.xml"))));
        if (QLatin1String(c.codigo) == QLatin1String("0")) {
            EXPECT_EQ(r.ReferenceID, c.nota ? "FC01-00000007" : "F001-00000042");
            // The receipt travels from the service to the issuer, so the receiver is the RUC that
            // starts the document's file name.
            EXPECT_EQ(r.SenderRUC, "20131312955");
            EXPECT_EQ(r.ReceiverRUC, "20123456789");
            EXPECT_EQ(r.ID, "202607151000");
            EXPECT_EQ(r.ResponseTime, "10:00:02");
            // A receipt with notes is still an acceptance: code 0 and the same final state, with
            // the note only passed along.
            EXPECT_EQ(r.Note, c.guion == Guion::ConNotas ? "4252 - El dato ingresado como atributo no corresponde" : "");
            // The stored file is the signed document.
            EXPECT_EQ(consultar(QStringLiteral("SELECT archivo FROM gen_archivos WHERE id_documento = ?"), {zv::Valor(id)}).bytes(),
                      leer(firmados(stem + QStringLiteral(".xml"))));
        }
    }
    // Only the wrong password was refused by the service's checks.
    QStringList rechazos;
    for (const auto& p : par->peticiones())
        if (!p.rechazo.isEmpty()) rechazos << p.rechazo;
    // The peer checks credentials itself; one entry proves that the faults in the other cases came
    // from the script and not from a badly built request.
    EXPECT_EQ(rechazos, QStringList{QStringLiteral("0102|Usuario o contraseña incorrectos")});
    // Sixteen cases give fifteen requests, as the one with no listener never arrives. A silent
    // retry in any case would raise the count.
    EXPECT_EQ(par->peticiones().size(), std::size(casos) - 1);
}

TEST_F(Envio, LaPeticionEsLaDelServicioYSuZipGuardaElFirmado) {
    const datos::RespuestaCdr r = datos::Dalu(ajustes).factura_contado(id_contado);
    ASSERT_EQ(r.ResponseCode, "0") << msg().textos().join(u'\n').toStdString();
    const auto ps = par->peticiones();
    ASSERT_EQ(ps.size(), 1u);
    const ParSunat::Peticion& p = ps[0];
    EXPECT_EQ(p.tipo, "text/xml; charset=utf-8");
    // The password has a colon of its own. Basic authentication splits at the first colon, so this
    // works as long as the user name has none.
    EXPECT_EQ(p.autorizacion, "Basic " + QByteArray("20123456789MODDATOS:clave:Sol1").toBase64().toStdString());
    const QString stem = QStringLiteral("20123456789-01-F001-00000042");
    const QByteArray zip = leer(firmados(stem + QStringLiteral(".zip")));
    EXPECT_EQ(p.zip, zip);
    EXPECT_EQ(p.entrada, leer(firmados(stem + QStringLiteral(".xml"))));
    // toBase64 gives one unbroken line, so the saved text may have no wrapping and no final line
    // break.
    EXPECT_EQ(leer(firmados(stem + QStringLiteral("_b64.txt"))), zip.toBase64());
    QByteArray cuerpo = QByteArray::fromStdString(p.cuerpo);
    // The archive is swapped for a fixed word so the golden request need not carry its bytes; they
    // were compared above.
    cuerpo.replace(zip.toBase64(), "BASE64");
    EXPECT_EQ(QString::fromUtf8(cuerpo), QString::fromUtf8(leer(carpeta_pruebas() + QStringLiteral("/patrones/sendbill.txt"))));
    // Building the request with that same word must give the same text, which ties the builder to
    // what was really posted.
    EXPECT_EQ(einvoice::peticion_sendbill(stem + QStringLiteral(".zip"), "BASE64"), cuerpo);
}

TEST_F(Envio, UnEnvioSinRespuestaSeSaldaReenviandoElMismoDocumento) {
    const QString serie = QStringLiteral("SELECT CONCAT(correlativo) FROM ctb_serie_doc WHERE id_serie = '021'");
    const QString antes = consultar(serie).texto();
    par->guion(Guion::SinRespuesta);
    EXPECT_EQ(datos::Dalu(ajustes).factura_credito(id_credito).ResponseCode, "X");
    par->soltar();
    EXPECT_EQ(estado(id_credito), kEnviado);

    // No reponer here: the second send must start from the unknown state the first one left.
    par->guion(Guion::Acepta);
    msg().limpiar();
    EXPECT_EQ(datos::Dalu(ajustes).factura_credito(id_credito).ResponseCode, "0");
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(estado(id_credito), "1 1 0 2026-07-15 2026-07-15 1");
    auto ps = par->peticiones();
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(ps[0].nombre_zip, "20123456789-01-F001-00000043.zip");
    EXPECT_EQ(ps[1].nombre_zip, ps[0].nombre_zip);
    // The signed XML is the same byte for byte, so the service sees one document twice and not two
    // with the same number.
    EXPECT_EQ(ps[1].entrada, ps[0].entrada);
    // A resend takes no new number from the series.
    EXPECT_EQ(consultar(serie).texto(), antes);

    // Answered once: nothing is posted again, the recorded code comes back.
    EXPECT_EQ(datos::Dalu(ajustes).factura_credito(id_credito).ResponseCode, "0");
    EXPECT_EQ(par->peticiones().size(), 2u);
    EXPECT_EQ(estado(id_credito), "1 1 0 2026-07-15 2026-07-15 1");
}

TEST_F(Envio, UnaConstanciaQueNoSePuedeRegistrarDejaLaRespuestaDesconocida) {
    {
        conexion::Ambito a;
        // The trigger fires only when resp_sunat becomes 1. Marking the document as sent passes,
        // and just the recording of the receipt fails.
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral(
            "CREATE TRIGGER prueba_falla_constancia BEFORE UPDATE ON ctb_docemitidos_cab FOR EACH ROW"
            " BEGIN IF NEW.resp_sunat = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END")), 0);
    }
    const datos::RespuestaCdr r = datos::Dalu(ajustes).factura_contado(id_contado);
    {
        conexion::Ambito a;
        // Dropped before any check, since a trigger left in place would break the recording in
        // later tests.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP TRIGGER prueba_falla_constancia"));
    }
    EXPECT_EQ(r.ResponseCode, "X");
    // The service accepted but the database does not know it, so the state must stay unknown and
    // open to a resend. The receipt already unpacked stays on disk.
    EXPECT_EQ(estado(id_contado), kEnviado);
    EXPECT_TRUE(QFileInfo::exists(programa.filePath(
        QStringLiteral("Dalu/cdrs/R-20123456789-01-F001-00000042/R-20123456789-01-F001-00000042.xml"))));
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("falla forzada"))) << msg().textos().join(u'\n').toStdString();
}

TEST_F(Envio, UnIdentificadorVacioNoTocaNada) {
    // Blanks alone count as no document: the call ends before any folder is made or request
    // posted.
    EXPECT_EQ(datos::Dalu(ajustes).factura_contado(QStringLiteral("  ")).ResponseCode, "X");
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas()[0].texto, "El documento no existe");
    EXPECT_TRUE(msg().cajas()[0].titulo.isEmpty());
    EXPECT_FALSE(QDir(programa.filePath(QStringLiteral("Dalu"))).exists());
    EXPECT_FALSE(QDir(programa.filePath(QStringLiteral("OutFile"))).exists());
    EXPECT_TRUE(par->peticiones().empty());
}

}  // namespace
