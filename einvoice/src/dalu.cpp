/*
 * Takes a stored invoice or credit note through XML, signature, ZIP, posting and receipt, and
 * records the outcome. enviar_documento drives the chain generar, firmar_xml, enviar, leer and
 * traducir_cdr_respuesta, where each step hands the next a file path and the text "X" in its place
 * stops the run. A Resultado travels beside the path to tell a definite failure from an unknown
 * answer. State "E" is recorded before posting, "F" after a definite failure and "R" together with
 * the archived signed file. The steps share the folders and certificate settings in ajustes_, and
 * derive their file names from one stem.
 */
#include "einvoice/dalu.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "admin/archivo.h"
#include "dalu_comun.h"
#include "einvoice/espacios.h"
#include "einvoice/firma.h"
#include "einvoice/paquete.h"
#include "einvoice/soap.h"
#include "einvoice/ubl.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace datos {

using dalu_comun::carpeta;
using dalu_comun::error;
using dalu_comun::escribir;

namespace {

using dalu_comun::kMaxConstancia;

// Evaluates the path and gives the trimmed text of its first node; no match, or an expression that
// fails, gives an empty text. The prefixes in the path must already be registered in ctx, which
// stays the caller's to free.
QString texto_xml(xmlXPathContextPtr ctx, const char* camino) {
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST camino, ctx);
    QString r;
    if (o && o->nodesetval && o->nodesetval->nodeNr > 0) {
        xmlChar* t = xmlNodeGetContent(o->nodesetval->nodeTab[0]);
        if (t) r = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
        // xmlNodeGetContent returns a copy owned by the caller, so it is released once the QString
        // holds its own.
        xmlFree(t);
    }
    if (o) xmlXPathFreeObject(o);
    return r;
}

}  // namespace

// A missing key reads as empty text; the constructor then fills in the base folder and the
// certificate. The password is kept as stored and goes through desencriptar in firmar_xml.
AjustesDalu AjustesDalu::de_instalacion() {
    AjustesDalu a;
    const QSettings ini(zv::ruta_programa(QStringLiteral("Soporte/efactura.ini")), QSettings::IniFormat);
    a.carpeta_base = ini.value(QStringLiteral("efactura/carpeta_base")).toString().trimmed();
    a.certificado = ini.value(QStringLiteral("efactura/certificado")).toString().trimmed();
    a.clave_certificado = ini.value(QStringLiteral("efactura/clave_certificado")).toString().trimmed();
    // A time-out that does not read as a positive number keeps its default.
    const auto ms = [&](const char* clave, long omision) {
        // "15000" gives 15000; "30 s" fails the conversion, and "0" converts but fails v > 0, so
        // both leave the default (10000 for the connection).
        bool ok = false;
        const long v = ini.value(QLatin1String(clave)).toString().trimmed().toLong(&ok);
        return ok && v > 0 ? v : omision;
    };
    a.http.conexion_ms = ms("http/conexion_ms", 10000);
    a.http.total_ms = ms("http/total_ms", 60000);
    a.http.archivo_ca = ini.value(QStringLiteral("http/archivo_ca")).toString().trimmed();
    a.http.max_redirecciones = 0;  // a redirect would carry the credentials elsewhere
    return a;
}

Dalu::Dalu() : Dalu(AjustesDalu::de_instalacion()) {}

Dalu::Dalu(AjustesDalu ajustes) : ajustes_(std::move(ajustes)) {
    // The base folder is settled first because the default certificate path is built from it:
    // "C:/base" gives "C:/base/Dalu/certificados/cert_capi.pfx".
    if (ajustes_.carpeta_base.isEmpty()) ajustes_.carpeta_base = zv::ctx().carpeta_programa;
    if (ajustes_.certificado.isEmpty())
        ajustes_.certificado = QDir(ajustes_.carpeta_base).absoluteFilePath(QStringLiteral("Dalu/certificados/cert_capi.pfx"));
}

// These folders hang from carpeta_base, which may differ from the program folder where generar
// leaves the unsigned XML.
QString Dalu::carpeta_firmados() const { return carpeta(ajustes_.carpeta_base, QStringLiteral("Dalu/xmlfirmados")); }
QString Dalu::carpeta_cdrs() const { return carpeta(ajustes_.carpeta_base, QStringLiteral("Dalu/cdrs")); }
QString Dalu::carpeta_certificados() const { return carpeta(ajustes_.carpeta_base, QStringLiteral("Dalu/certificados")); }

// nullopt means the query failed, an empty cursor that the document has no rows; generar handles
// the two separately.
std::optional<zv::Cursor> Dalu::factcont_obtener_datos(const QString& lciddocumento) const {
    return consultar(QStringLiteral("dalu_factura_contado"), {zv::Valor(lciddocumento)});
}

std::optional<zv::Cursor> Dalu::notacredito_obtener_datos(const QString& lciddocumento) const {
    return consultar(QStringLiteral("dalu_notacredito"), {zv::Valor(lciddocumento)});
}

std::optional<zv::Cursor> Dalu::obtener_datos_documento(const QString& lciddocumento) const {
    return consultar(QStringLiteral("dalu_obtener_datos_documento"), {zv::Valor(lciddocumento)});
}

// Cash and credit invoices read the same rows and differ only in the FormaPago given to the text
// writer; the credit note has its own procedure and writer.
QString Dalu::factcont_genera_xml(const QString& lciddocumento) const { return generar(lciddocumento, Escritor::Contado); }
QString Dalu::factcred_genera_xml(const QString& lciddocumento) const { return generar(lciddocumento, Escritor::Credito); }
QString Dalu::notacredito_genera_xml(const QString& lciddocumento) const { return generar(lciddocumento, Escritor::Nota); }

// Reads the rows, builds the file stem, composes the text and writes it, returning the path or
// "X". It records no state: that is left to enviar_documento.
QString Dalu::generar(const QString& id, Escritor escritor) const {
    const QString X = QStringLiteral("X");
    const bool nota = escritor == Escritor::Nota;
    const auto filas = nota ? notacredito_obtener_datos(id) : factcont_obtener_datos(id);
    if (!filas) return X;  // the gateway has shown its message
    // A document without rows would be an empty one: nothing is written.
    const auto no_generado = [&] {
        error(QStringLiteral("No se ha generado el XML"));
        return X;
    };
    if (filas->vacio()) return no_generado();
    const auto t = [&](const char* c) { return filas->valor(0, QLatin1String(c)).texto(); };
    // A credit note's type is fixed at "07", while an invoice takes its type from the row. Type
    // 01, series F001 and number 123 give a stem ending in "-01-F001-123", which the signed file,
    // the ZIP and the answer reuse.
    const QString nombre = nota ? einvoice::nombre_documento(t("emisor_ruc"), QStringLiteral("07"), t("nc_serie"), t("nc_correlativo"))
                                : einvoice::nombre_documento(t("emisor_ruc"), t("factura_tcomprobante"), t("factura_serie"),
                                                             t("factura_correlativo"));
    // The stem is empty when a part is missing or has characters other than ASCII letters and
    // digits, so a stored value with a slash stops here before it becomes part of a path.
    if (nombre.isEmpty()) return no_generado();
    QByteArray texto;
    if (nota) {
        texto = einvoice::texto_nota_credito(*filas);
    } else {
        // The total in words is worked out for invoices alone, since the credit note's writer
        // takes no such text.
        const QString letras =
            procedimientos::sistema().numero_a_letra(filas->valor(0, QStringLiteral("totales_totalpagar")).numero());
        texto = einvoice::texto_factura(*filas, escritor == Escritor::Credito ? einvoice::FormaPago::Credito
                                                                              : einvoice::FormaPago::Contado,
                                        letras);
    }
    const QString ruta = carpeta(zv::ctx().carpeta_programa, QStringLiteral("OutFile")) + u'/' + nombre + QStringLiteral(".xml");
    // The path is returned only once the file is seen on disk, because firmar_xml opens it by that
    // path.
    if (!escribir(ruta, texto) || !QFileInfo::exists(ruta)) return no_generado();
    return ruta;
}

// Signs the file's bytes as read and writes the result under the same file name in the signed
// folder, leaving the source file in place. Keeping the name matters: enviar derives the package
// and answer names from it.
QString Dalu::firmar_xml(const QString& lcrutaxml) const {
    const QString X = QStringLiteral("X");
    QFile f(lcrutaxml);
    if (!f.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("No se pudo leer el XML a firmar: ") + lcrutaxml);
        return X;
    }
    const QByteArray xml = f.readAll();
    QString motivo;
    // Loading and signing share motivo, so the message carries the reason of whichever failed;
    // without a loaded signer, firmar is not called.
    const auto firmante =
        einvoice::Firmante::cargar(ajustes_.certificado, procedimientos::sistema().desencriptar(ajustes_.clave_certificado), &motivo);
    const auto firmado = firmante ? firmante->firmar(xml, &motivo) : std::nullopt;
    if (!firmado) {
        error(QStringLiteral("No se pudo firmar el XML: ") + motivo);
        return X;
    }
    const QString salida = carpeta_firmados() + u'/' + QFileInfo(lcrutaxml).fileName();
    if (!escribir(salida, *firmado)) {
        error(QStringLiteral("No se pudo guardar el XML firmado: ") + salida);
        return X;
    }
    return salida;
}

// Posts without recording any state and drops the Resultado, so a caller sees "X" alike for a
// failed send and for an unknown answer.
QString Dalu::enviar_xml_sunat(const QString& lcxmlfirmado) const {
    Resultado r;
    return enviar(lcxmlfirmado, &r);
}

// The outcome starts as Fallido, which holds while nothing has reached the service, and turns to
// Desconocido once the request may have arrived. The caller relies on this to decide whether "F"
// may be recorded.
QString Dalu::enviar(const QString& firmado, Resultado* resultado) const {
    const QString X = QStringLiteral("X");
    *resultado = Resultado::Fallido;
    const QFileInfo fi(firmado);
    // Only the last suffix is dropped: "A-01-F001-123.xml" gives "A-01-F001-123.zip" and
    // "A-01-F001-123_b64.txt", and the answer goes to "R-A-01-F001-123.xml".
    const QString base = carpeta_firmados() + u'/' + fi.completeBaseName();
    const QString ruta_zip = base + QStringLiteral(".zip");
    QFile f(firmado);
    QString motivo;
    std::optional<QByteArray> zip;
    // If the signed file cannot be opened, zip stays empty and the run ends in the same message as
    // a package that could not be written.
    if (f.open(QIODevice::ReadOnly)) zip = einvoice::zip_en_memoria({{fi.fileName(), f.readAll()}}, &motivo);
    // An earlier package of the same name must not be sent in place of this one.
    QFile::remove(ruta_zip);
    if (!zip || !escribir(ruta_zip, *zip)) {
        error(QStringLiteral("Archivo ZIP no encontrado: ") + ruta_zip);
        return X;
    }
    // Encoded from the archive in memory, so the bytes sent do not depend on reading the ZIP file
    // back.
    const QByteArray b64 = zip->toBase64();
    escribir(base + QStringLiteral("_b64.txt"), b64);  // a trace only

    const auto [direccion, usuario, clave] = dalu_comun::servicio();
    // The address is checked before the credentials are put into a header; stopping here leaves
    // the outcome Fallido, as nothing was sent.
    if (direccion.isEmpty() || !http::direccion_permitida(direccion)) {
        error(QStringLiteral("La dirección del servicio de facturación electrónica (fac19) no es válida"));
        return X;
    }
    // Basic authentication is the Base64 of user, colon and password in UTF-8: "u" and "p" give
    // "Basic dTpw".
    const http::Cabeceras cabeceras{
        {QStringLiteral("Authorization"), QStringLiteral("Basic ") + QString::fromLatin1((usuario + u':' + clave).toUtf8().toBase64())}};
    const http::Respuesta res = http::Cliente(ajustes_.http)
                                    .post(direccion, einvoice::peticion_sendbill(QFileInfo(ruta_zip).fileName(), b64),
                                          QStringLiteral("text/xml; charset=utf-8"), cabeceras);
    if (!res.ok) {
        // With no connection the document did not leave, so Fallido stands. After a time-out or a
        // broken exchange the service may already have taken it, and calling that a failure would
        // misstate the document.
        if (!res.sin_conexion) *resultado = Resultado::Desconocido;
        error(res.tiempo_agotado ? QStringLiteral("El servicio de facturación electrónica no respondió a tiempo; "
                                                  "el documento queda enviado sin respuesta")
              : res.sin_conexion ? QStringLiteral("No se pudo enviar el documento: ") + res.error
                                 : QStringLiteral("Se perdió la comunicación con el servicio de facturación electrónica: ") +
                                       res.error);
        return X;
    }
    *resultado = Resultado::Desconocido;
    // The raw answer is saved before it is interpreted, and leer works from that file. If saving
    // fails the outcome stays Desconocido, because the service did answer.
    const QString ruta_respuesta = carpeta_firmados() + QStringLiteral("/R-") + fi.fileName();
    if (!escribir(ruta_respuesta, res.cuerpo)) {
        error(QStringLiteral("No se pudo guardar la respuesta: ") + ruta_respuesta);
        return X;
    }
    return ruta_respuesta;
}

// Reads a saved answer without recording state; the Resultado is dropped here too.
QString Dalu::leer_cdr(const QString& lcarchivosoap) const {
    Resultado r;
    return leer(lcarchivosoap, &r);
}

// Turns the saved SOAP answer into the path of the receipt's XML. The outcome is Desconocido on
// every exit but the fault, since an unreadable answer or receipt does not prove that the document
// was refused.
QString Dalu::leer(const QString& soap, Resultado* resultado) const {
    const QString X = QStringLiteral("X");
    *resultado = Resultado::Desconocido;
    QFile f(soap);
    if (!f.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("No se pudo leer la respuesta: ") + soap);
        return X;
    }
    const einvoice::LecturaRespuesta l = einvoice::leer_respuesta(f.readAll());
    // A fault is the service's explicit refusal, so the outcome becomes Fallido and
    // enviar_documento can record "F".
    if (l.tipo == einvoice::LecturaRespuesta::Falla) {
        *resultado = Resultado::Fallido;
        error(QStringLiteral("El servicio rechazó el envío: ") + l.codigo + QStringLiteral(" - ") + l.texto);
        return X;
    }
    if (l.tipo == einvoice::LecturaRespuesta::Malformada) {
        error(l.motivo);
        return X;
    }
    const QString stem = QFileInfo(soap).completeBaseName();
    // A copy kept beside the answer; unpacking uses the bytes in l.zip, so it does not depend on
    // this write.
    escribir(carpeta_firmados() + u'/' + stem + QStringLiteral(".zip"), l.zip);
    const QString destino = carpeta_cdrs() + u'/' + stem;
    QString motivo;
    if (!einvoice::desempacar(l.zip, destino, kMaxConstancia, &motivo)) {
        error(motivo);
        return X;
    }
    // The folder was emptied before unpacking, so these files come from this receipt. Subfolders
    // are not searched, and with several XML files the first by name is taken.
    const QStringList xmls = QDir(destino).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    if (xmls.isEmpty()) {
        error(QStringLiteral("No se encontró XML dentro del CDR."));
        return X;
    }
    const QString cdr = QDir(destino).absoluteFilePath(xmls.first());
    const QByteArray ruta = QFile::encodeName(cdr);
    xmlDocPtr d = xmlReadFile(ruta.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Parsed here just to confirm that it is well-formed and has no document type declaration; the
    // tree is freed and traducir_cdr_respuesta parses the file again.
    const bool bien = d && !d->intSubset;
    if (d) xmlFreeDoc(d);
    if (!bien) {
        error(QStringLiteral("Error al leer CDR XML"));
        return X;
    }
    return cdr;
}

// Fills the record from the receipt's XML; on a file that cannot be read it shows the reason and
// returns the record as constructed. Absent elements come back as empty text.
RespuestaCdr Dalu::traducir_cdr_respuesta(const QString& lcrutaxml) const {
    RespuestaCdr r;
    const QByteArray ruta = QFile::encodeName(lcrutaxml);
    // libxml2 keeps its last error between calls. A file refused for its document type declaration
    // may raise none of its own, and without this reset the message could quote an older failure.
    xmlResetLastError();
    xmlDocPtr d = xmlReadFile(ruta.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d || d->intSubset) {
        const xmlError* e = xmlGetLastError();
        const QString motivo = e && e->message ? QString::fromUtf8(e->message).trimmed()
                                               : QStringLiteral("el archivo no se puede leer");
        if (d) xmlFreeDoc(d);
        error(QStringLiteral("Error al leer el XML: ") + motivo, QStringLiteral("Error XML"));
        return r;
    }
    xmlXPathContextPtr ctx = xmlXPathNewContext(d);
    // The prefixes belong to the expressions below and are matched by URI, whatever prefixes the
    // receipt uses. Without them the paths would not evaluate and the fields would come back
    // empty.
    xmlXPathRegisterNs(ctx, BAD_CAST "cbc", BAD_CAST einvoice::kNsCbc);
    xmlXPathRegisterNs(ctx, BAD_CAST "cac", BAD_CAST einvoice::kNsCac);
    // The parentheses matter: (//x)[1] is the first in the whole document, while //x[1] would give
    // the first under each parent.
    r.UBLVersionID = texto_xml(ctx, "(//cbc:UBLVersionID)[1]");
    r.CustomizationID = texto_xml(ctx, "(//cbc:CustomizationID)[1]");
    r.ID = texto_xml(ctx, "(//cbc:ID)[1]");
    r.IssueDate = texto_xml(ctx, "(//cbc:IssueDate)[1]");
    r.IssueTime = texto_xml(ctx, "(//cbc:IssueTime)[1]");
    r.ResponseDate = texto_xml(ctx, "(//cbc:ResponseDate)[1]");
    r.ResponseTime = texto_xml(ctx, "(//cbc:ResponseTime)[1]");
    // These three are tied to cac:Response, so a ReferenceID elsewhere in the receipt is not taken
    // for the document answered.
    r.ReferenceID = texto_xml(ctx, "(//cac:Response/cbc:ReferenceID)[1]");
    r.ResponseCode = texto_xml(ctx, "(//cac:Response/cbc:ResponseCode)[1]");
    r.Description = texto_xml(ctx, "(//cac:Response/cbc:Description)[1]");
    r.Note = texto_xml(ctx, "(//cbc:Note)[1]");
    // Here [1] picks the first party, and the identification is then sought inside it.
    r.SenderRUC = texto_xml(ctx, "(//cac:SenderParty)[1]/cac:PartyIdentification/cbc:ID");
    r.ReceiverRUC = texto_xml(ctx, "(//cac:ReceiverParty)[1]/cac:PartyIdentification/cbc:ID");
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(d);
    return r;
}

RespuestaCdr Dalu::factura_contado(const QString& lciddocumento) const { return enviar_documento(lciddocumento, Escritor::Contado); }
RespuestaCdr Dalu::factura_credito(const QString& lciddocumento) const { return enviar_documento(lciddocumento, Escritor::Credito); }
RespuestaCdr Dalu::nota_credito(const QString& lciddocumento) const { return enviar_documento(lciddocumento, Escritor::Nota); }

// Sends one document and returns its receipt, or a default record when any step fails. States move
// from "E" to "R" or "F"; a document left at "E" was recorded as sent but has no settled answer.
RespuestaCdr Dalu::enviar_documento(const QString& lciddocumento, Escritor escritor) const {
    const RespuestaCdr fallo;
    const QString id = lciddocumento.trimmed();
    if (id.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("El documento no existe"));
        return fallo;
    }
    const auto estado = consultar(QStringLiteral("dalu_estado_envio"), {zv::Valor(id)});
    if (!estado) return fallo;
    if (estado->vacio()) {
        zv::mensajes().aviso(QStringLiteral("El documento no existe"));
        return fallo;
    }
    // A recorded receipt settles the document: nothing is posted again.
    if (estado->valor(0, QStringLiteral("constancia")).entero() == 1) {
        // Only ResponseCode is filled for a document already settled; the other fields keep their
        // defaults.
        RespuestaCdr r;
        r.ResponseCode = estado->valor(0, QStringLiteral("estado_sunat")).texto().trimmed();
        return r;
    }
    // Series "F001" and number "123" give "F001-123", which must equal the receipt's ReferenceID
    // exactly.
    const QString referencia = estado->valor(0, QStringLiteral("serie")).texto().trimmed() + u'-' +
                               estado->valor(0, QStringLiteral("correlativo")).texto().trimmed();
    // True only when ejecutar returns more than zero, so an update that reports no change counts
    // as a failure.
    const auto registrar = [&](const char* paso, const QString& codigo = QString()) {
        return ejecutar(QStringLiteral("dalu_envio_estado"), {zv::Valor(id), zv::Valor(QLatin1String(paso)), zv::Valor(codigo)}) > 0;
    };

    const QString xml = generar(id, escritor);
    // An "X" from generar passes straight through without signing; either failure is recorded as
    // "F", as nothing has been posted.
    const QString firmado = xml == QLatin1String("X") ? xml : firmar_xml(xml);
    if (firmado == QLatin1String("X")) {
        registrar("F");
        return fallo;
    }
    // Recorded before the request leaves: whatever happens next, the document never reads as unsent.
    if (!registrar("E")) return fallo;
    Resultado resultado;
    const QString soap = enviar(firmado, &resultado);
    const QString cdr = soap == QLatin1String("X") ? soap : leer(soap, &resultado);
    // After a time-out the outcome is Desconocido and the document stays at "E"; after a fault it
    // is Fallido and "F" is recorded.
    if (cdr == QLatin1String("X")) {
        if (resultado == Resultado::Fallido) registrar("F");
        return fallo;
    }
    RespuestaCdr r = traducir_cdr_respuesta(cdr);
    // A receipt for another document settles nothing here, so the state stays at "E".
    if (r.ReferenceID != referencia) {
        error(QStringLiteral("La constancia recibida corresponde a otro documento: ") + r.ReferenceID);
        return fallo;
    }
    // The code's presence is checked, not its meaning: a code that rejects the document is
    // recorded as "R" as well, and callers must read ResponseCode to know the verdict.
    if (r.ResponseCode.isEmpty() || r.ResponseCode == QLatin1String("X")) {
        error(QStringLiteral("La constancia recibida no trae código de respuesta"));
        return fallo;
    }
    // The receipt and the signed file go in together, or neither: the document then stays
    // "sent, answer unknown" and a later send settles it.
    QFile f(firmado);
    // The file's bytes and the archive index are obtained before the transaction opens, so lacking
    // either ends the run before "R" is written.
    const QByteArray contenido = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const QString id_archivo = zv::ctx().osistema->generar_indice(QStringLiteral("GEN14")).trimmed();
    if (contenido.isEmpty() || id_archivo.isEmpty()) return fallo;
    conexion::Transaccion t;
    // The order counts: each step runs only if the one before succeeded, and confirmar comes last,
    // so a failed state change or archive write leaves the transaction unconfirmed.
    if (!t || !registrar("R", r.ResponseCode) ||
        Archivo().guardar_contenido(id, QStringLiteral("04"), QStringLiteral("ARCHIVO XML FIRMADO Y ENVIADO"), contenido, id_archivo)
            .isEmpty() ||
        !t.confirmar())
        return fallo;
    return r;
}

}  // namespace datos
