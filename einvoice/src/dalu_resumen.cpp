// The daily summary of sales receipts: its records, its XML, the sendSummary / getStatus exchange
// and the summary's send state.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "admin/archivo.h"
#include "dalu_comun.h"
#include "einvoice/dalu.h"
#include "einvoice/paquete.h"
#include "einvoice/soap.h"
#include "einvoice/ubl.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/sistema.h"

namespace datos {

using dalu_comun::carpeta;
using dalu_comun::error;
using dalu_comun::escribir;

namespace {

// Failure mark that resumen_genera_xml, firmar_xml and enviar_rc hand back in place of a path or a
// ticket. Callers compare against it before they use the result, so it must never be taken for a
// file name.
const QString kX = QStringLiteral("X");

// Empty when no user object is set in the context; the text goes as it is to the procedures that
// register and send a summary.
QString usuario_actual() {
    return zv::ctx().ouser ? zv::ctx().ouser->get(QStringLiteral("id_usuario")).texto().trimmed() : QString();
}

// Does nothing when the context has no notice channel. guardar_resumen_aceptado passes an empty
// text on each of its exits, so a new early return there needs the same call.
void progreso(const QString& texto) {
    if (zv::ctx().avisos) zv::ctx().avisos->aviso_pasajero(texto);
}

void informar(const QString& texto) { zv::mensajes().aviso(texto, QString(), zv::Icono::Informacion); }

// The stem of a summary's files: RUC-RC-yyyymmdd-nnn; empty when a part is not letters and digits.
QString stem_resumen(const QString& ruc, const QString& codigo) {
    // Exactly three parts are required: "RC-20240105-1" gives RC, 20240105 and 1, while
    // "RC-20240105" gives two parts and so an empty stem, which makes resumen_genera_xml stop
    // before it writes a file.
    const QStringList p = codigo.trimmed().split(u'-');
    return p.size() == 3 ? einvoice::nombre_documento(ruc, p[0], p[1], p[2]) : QString();
}

}  // namespace

// The outcome of one getStatus: the answer read, and the receipt's code when it carried one.
struct Dalu::EstadoTicket {
    // Desconocido is the starting value, so an early return from pedir_estado means "nothing
    // learnt" and enviar_resumen then leaves the summary's state as it was.
    enum Tipo { Aceptado, Rechazado, Pendiente, Desconocido } tipo = Desconocido;
    // Taken from the receipt, or "99" and the service's status message when a rejection comes
    // without one.
    QString codigo, descripcion;
};

int Dalu::resumen_insertar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("daluresumendiariocab_Insertar"), reg); }
int Dalu::resumen_modificar(const zv::Registro& reg) const { return ejecutar_registro(QStringLiteral("daluresumendiariocab_Modificar"), reg); }
std::optional<zv::Cursor> Dalu::resumen_listado() const { return consultar(QStringLiteral("daluresumendiariocab_Listado")); }
std::optional<zv::Cursor> Dalu::resumen_obtener_x_id(const QString& id_resumen) const {
    return consultar(QStringLiteral("daluresumendiariocab_ObtenerxId"), {zv::Valor(id_resumen)});
}
std::optional<zv::Cursor> Dalu::listado_resumenes() const { return consultar(QStringLiteral("dalu_listado_resumen")); }
std::optional<zv::Cursor> Dalu::documentos_para_resumen_diario(const QDate& fecha) const {
    return consultar(QStringLiteral("dalu_documentos_para_resumen_diario"), {zv::Valor(fecha)});
}
// These rows serve twice: they are the content of the XML, and after acceptance they name the
// documents that each get a copy of the signed file.
std::optional<zv::Cursor> Dalu::documentos_para_xml_resdiario(const QString& id_resumen) const {
    return consultar(QStringLiteral("dalu_documentos_para_xml_resdiario"), {zv::Valor(id_resumen)});
}

// The whole list travels as one JSON array, such as ["A1","B2"], so a single procedure call takes
// all the documents. Returns nullopt when the query fails or gives no row; reclamados is optional
// and is zeroed first, so a caller that gets nullopt reads 0 and not an old count.
std::optional<QString> Dalu::registrar_resumen(const QDate& fecha, const QStringList& documentos, int* reclamados) const {
    if (reclamados) *reclamados = 0;
    QJsonArray ids;
    for (const QString& d : documentos) ids.append(d.trimmed());
    const QString hora = zv::ahora_estacion().time().toString(QStringLiteral("HH:mm"));
    const auto r = consultar(QStringLiteral("dalu_registrar_resumen"),
                             {zv::Valor(fecha), zv::Valor(hora), zv::Valor(usuario_actual()),
                              zv::Valor(QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)))});
    if (!r || r->vacio()) return std::nullopt;
    if (reclamados) *reclamados = static_cast<int>(r->valor(0, QStringLiteral("reclamados")).entero());
    return r->valor(0, QStringLiteral("id_resumen")).texto().trimmed();
}

// Returns the path of the unsigned XML, or kX after telling the user why. The issuer's RUC is read
// from the first row only; the code comes from the caller, because enviar_resumen receives it from
// the database just before this call.
QString Dalu::resumen_genera_xml(const zv::Cursor& filas, const QString& codigo, const QDate& fecha) const {
    if (filas.vacio()) {
        error(QStringLiteral("No se ha generado el XML"));
        return kX;
    }
    const QString stem = stem_resumen(filas.valor(0, QStringLiteral("emisor_ruc")).texto(), codigo);
    QString motivo;
    // With an empty stem texto_resumen is not called and motivo stays empty, so the general
    // message is shown; otherwise its own reason takes precedence.
    const auto texto = stem.isEmpty() ? std::nullopt : einvoice::texto_resumen(filas, codigo, fecha, &motivo);
    if (!texto) {
        error(motivo.isEmpty() ? QStringLiteral("No se ha generado el XML") : motivo);
        return kX;
    }
    const QString ruta = carpeta(zv::ctx().carpeta_programa, QStringLiteral("OutFile")) + u'/' + stem + QStringLiteral(".xml");
    if (!escribir(ruta, *texto)) {
        error(QStringLiteral("No se ha generado el XML"));
        return kX;
    }
    return ruta;
}

// Starts from the HTTP settings and replaces only the user and the password. The address comes out
// through the pointer, which must not be null, so that all three values belong to one reading of
// the parameters. Callers check the address before they post.
http::Opciones Dalu::opciones_servicio(QString* direccion) const {
    const dalu_comun::Servicio s = dalu_comun::servicio();
    *direccion = s.direccion;
    http::Opciones o = ajustes_.http;
    o.usuario = s.usuario;
    o.clave = s.clave;
    return o;
}

// Packs, sends and reads the ticket. What counts for the caller is resultado: Fallido means the
// service did not take the summary and it may be released, Desconocido means it may have been
// taken, and Constancia comes only together with a ticket. The returned text is the ticket, or kX
// for both of the other outcomes.
QString Dalu::enviar_rc(const QString& firmado, Resultado* resultado, QString* ticket) const {
    *resultado = Resultado::Fallido;
    ticket->clear();
    const QFileInfo fi(firmado);
    const QString base = carpeta_firmados() + u'/' + fi.completeBaseName();
    const QString ruta_zip = base + QStringLiteral(".zip");
    QString motivo;
    std::optional<QByteArray> zip;
    QFile f(firmado);
    if (f.open(QIODevice::ReadOnly)) zip = einvoice::zip_en_memoria({{fi.fileName(), f.readAll()}}, &motivo);
    QFile::remove(ruta_zip);  // an earlier package must not go out in place of this one
    // zip is empty when the signed file could not be opened or packed. The test comes after the
    // removal above, so a failure leaves no old package under this name.
    if (!zip || !escribir(ruta_zip, *zip)) {
        error(QStringLiteral("Archivo ZIP no encontrado: ") + ruta_zip);
        return kX;
    }
    const QByteArray b64 = zip->toBase64();
    escribir(base + QStringLiteral("_b64.txt"), b64);  // a trace only
    QString direccion;
    const http::Opciones o = opciones_servicio(&direccion);
    if (direccion.isEmpty() || !http::direccion_permitida(direccion)) {
        error(QStringLiteral("La dirección del servicio de facturación electrónica (fac19) no es válida"));
        return kX;
    }
    const QString archivo_ticket = carpeta_firmados() + QStringLiteral("/TICKET_") + fi.completeBaseName() + QStringLiteral(".txt");
    QFile::remove(archivo_ticket);  // an earlier answer must not be read as this one's
    // The bytes sent are those packed in memory; the file on disk lends only its name to the
    // request.
    const http::Respuesta res = http::Cliente(o).post(direccion, einvoice::peticion_sendsummary(QFileInfo(ruta_zip).fileName(), b64),
                                                      QStringLiteral("text/xml; charset=utf-8"));
    if (!res.ok) {
        // Without a connection the request never left, so the result stays Fallido. After a
        // time-out or a broken exchange the service may already hold the summary, and calling that
        // a failure would let it be sent twice.
        if (!res.sin_conexion) *resultado = Resultado::Desconocido;
        error(res.tiempo_agotado ? QStringLiteral("El servicio de facturación electrónica no respondió a tiempo; "
                                                  "el resumen queda enviado sin respuesta")
              : res.sin_conexion ? QStringLiteral("No se pudo enviar el resumen: ") + res.error
                                 : QStringLiteral("Se perdió la comunicación con el servicio de facturación electrónica: ") +
                                       res.error);
        return kX;
    }
    *resultado = Resultado::Desconocido;
    // From here an answer exists but has not been read, hence Desconocido. The body is saved
    // before it is parsed because enviar_resumen looks for the ticket in this file when the
    // database has none.
    if (!escribir(archivo_ticket, res.cuerpo)) {
        error(QStringLiteral("No se pudo guardar la respuesta: ") + archivo_ticket);
        return kX;
    }
    const einvoice::LecturaTicket l = einvoice::leer_ticket(res.cuerpo);
    // A fault is a clear refusal, so the result goes back to Fallido and the summary can be
    // released for another send.
    if (l.tipo == einvoice::LecturaTicket::Falla) {
        *resultado = Resultado::Fallido;
        error(QStringLiteral("El servicio rechazó el envío: ") + l.codigo + QStringLiteral(" - ") + l.texto);
        return kX;
    }
    // An answer that can't be read proves neither a refusal nor a ticket, so the result stays
    // Desconocido.
    if (l.tipo == einvoice::LecturaTicket::Malformada) {
        error(l.motivo);
        return kX;
    }
    *resultado = Resultado::Constancia;
    *ticket = l.ticket;
    return l.ticket;
}

// Asks once for the ticket's state and turns the answer into an EstadoTicket. It writes files and
// shows errors but does not touch the summary's record; that is left to enviar_resumen.
Dalu::EstadoTicket Dalu::pedir_estado(const QString& ticket, const QString& archivo_estado, const QString& archivo_cdr) const {
    EstadoTicket r;
    QString direccion;
    const http::Opciones o = opciones_servicio(&direccion);
    if (direccion.isEmpty() || !http::direccion_permitida(direccion)) {
        error(QStringLiteral("La dirección del servicio de facturación electrónica (fac19) no es válida"));
        return r;
    }
    // Both old files go before the request, so after a failed query no earlier status or receipt
    // is left to pass for the current one. An invalid address returns sooner and leaves them in
    // place.
    QFile::remove(archivo_estado);
    QFile::remove(archivo_cdr);
    const http::Respuesta res =
        http::Cliente(o).post(direccion, einvoice::peticion_getstatus(ticket), QStringLiteral("text/xml; charset=utf-8"));
    if (!res.ok) {
        error(QStringLiteral("No se pudo consultar el ticket ") + ticket + QStringLiteral(": ") + res.error);
        return r;
    }
    if (!escribir(archivo_estado, res.cuerpo)) {
        error(QStringLiteral("No se pudo guardar la respuesta: ") + archivo_estado);
        return r;
    }
    const einvoice::LecturaEstado l = einvoice::leer_estado(res.cuerpo);
    if (l.tipo == einvoice::LecturaEstado::Falla) {
        error(QStringLiteral("El servicio no dio el estado del ticket ") + ticket + QStringLiteral(": ") + l.codigo +
              QStringLiteral(" - ") + l.texto);
        return r;
    }
    if (l.tipo == einvoice::LecturaEstado::Malformada) {
        error(l.motivo);
        return r;
    }
    // Kept on disk whatever the status code says; the unpacking below works from l.zip in memory
    // and not from this copy.
    if (l.con_contenido) escribir(archivo_cdr, l.zip);
    // 98 means the service is still processing the summary: no verdict yet, and the same ticket
    // can be asked for again.
    if (l.codigo_estado == 98) {
        r.tipo = EstadoTicket::Pendiente;
        return r;
    }
    // Only 0 and 99 go on to the receipt. Another code, say 50, is reported and stays Desconocido,
    // so it can't close the summary either way.
    if (l.codigo_estado != 0 && l.codigo_estado != 99) {
        error(QStringLiteral("El servicio respondió un estado desconocido del ticket ") + ticket + QStringLiteral(": ") +
              QString::number(l.codigo_estado));
        return r;
    }
    // The receipt tells acceptance from rejection; a rejection without one gives the status message.
    if (!l.con_contenido) {
        // The two codes differ without a receipt: 99 is enough to reject, but 0 alone is not taken
        // as acceptance and stays Desconocido.
        if (l.codigo_estado == 99) {
            r.tipo = EstadoTicket::Rechazado;
            r.codigo = QStringLiteral("99");
            r.descripcion = l.mensaje;
        } else {
            error(QStringLiteral("La respuesta del servicio no trae la constancia de recepción"));
        }
        return r;
    }
    // One folder for each receipt, named like its ZIP without the extension, so receipts of
    // different summaries do not mix.
    const QString destino = carpeta_cdrs() + u'/' + QFileInfo(archivo_cdr).completeBaseName();
    QString motivo;
    // The limit handed to the unpacker is 8 * 1024 * 1024 = 8388608 bytes; if unpacking fails, the
    // state stays Desconocido.
    if (!einvoice::desempacar(l.zip, destino, dalu_comun::kMaxConstancia, &motivo)) {
        error(motivo);
        return r;
    }
    // Sorted by name, so the choice of the first file does not depend on the order in which the
    // folder lists them.
    const QStringList xmls = QDir(destino).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    if (xmls.isEmpty()) {
        error(QStringLiteral("No se encontró XML dentro del CDR."));
        return r;
    }
    const RespuestaCdr cdr = traducir_cdr_respuesta(QDir(destino).absoluteFilePath(xmls.first()));
    r.codigo = cdr.ResponseCode;
    r.descripcion = cdr.Description;
    // A receipt without a usable code decides nothing: the type is still Desconocido here, even
    // though codigo and descripcion are already filled.
    if (cdr.ResponseCode.isEmpty() || cdr.ResponseCode == kX) return r;
    // Acceptance needs both signs, status 0 and a receipt that accepts. Status 99 with an
    // accepting receipt, or status 0 with a refusing one, counts as a rejection.
    r.tipo = l.codigo_estado == 0 && cdr.aceptado() ? EstadoTicket::Aceptado : EstadoTicket::Rechazado;
    // A receipt for another summary settles nothing.
    if (cdr.ReferenceID.isEmpty() || !QFileInfo(archivo_cdr).completeBaseName().endsWith(cdr.ReferenceID)) {
        // The comparison is by ending, because the file name carries a prefix and the RUC before
        // the reference: a name ending in "-RC-20240105-1" matches the reference "RC-20240105-1".
        // An empty reference is refused apart, since every name ends with an empty text.
        error(QStringLiteral("La constancia recibida corresponde a otro documento: ") + cdr.ReferenceID);
        r.tipo = EstadoTicket::Desconocido;
    }
    return r;
}

// Sends a signed file and asks for its state once, straight away. The state is not returned and no
// summary record is changed; the ticket comes back even if the service is still processing or the
// query failed. kX means that no ticket was obtained.
QString Dalu::enviar_xml_rc_sunat(const QString& lcxmlfirmado) const {
    Resultado resultado;
    QString ticket;
    if (enviar_rc(lcxmlfirmado, &resultado, &ticket) == kX) return kX;
    const QString stem = QFileInfo(lcxmlfirmado).completeBaseName();
    pedir_estado(ticket, carpeta_firmados() + QStringLiteral("/STATUS_") + stem + QStringLiteral(".xml"),
                 carpeta_firmados() + QStringLiteral("/CDR_") + stem + QStringLiteral(".zip"));
    return ticket;
}

// A query by hand from a file that holds just a ticket, bare or in its tag: "<ticket>123</ticket>"
// becomes "123". It shows and saves the answer without changing the state of any summary.
void Dalu::consultar_tiket_rc(const QString& lcarchivo) const {
    QString texto = QString::fromUtf8(dalu_comun::leer(lcarchivo));
    texto.remove(QStringLiteral("\r\n")).remove(QStringLiteral("<ticket>")).remove(QStringLiteral("</ticket>"));
    const QString ticket = texto.trimmed();
    if (ticket.isEmpty()) {
        error(QStringLiteral("El archivo no trae un ticket: ") + lcarchivo);
        return;
    }
    QString direccion;
    const http::Opciones o = opciones_servicio(&direccion);
    if (direccion.isEmpty() || !http::direccion_permitida(direccion)) {
        error(QStringLiteral("La dirección del servicio de facturación electrónica (fac19) no es válida"));
        return;
    }
    const http::Respuesta res =
        http::Cliente(o).post(direccion, einvoice::peticion_getstatus(ticket), QStringLiteral("text/xml; charset=utf-8"));
    if (!res.ok) {
        error(QStringLiteral("No se pudo consultar el ticket ") + ticket + QStringLiteral(": ") + res.error);
        return;
    }
    // The name is fixed, so each query by hand replaces the answer of the one before.
    escribir(carpeta_firmados() + QStringLiteral("/RESPUESTA_STATUS.xml"), res.cuerpo);
    const einvoice::LecturaEstado l = einvoice::leer_estado(res.cuerpo);
    informar(QStringLiteral("StatusCode: ") + QString::number(l.codigo_estado) + u'\n' + QStringLiteral("Mensaje: ") +
             (l.mensaje.isEmpty() ? QStringLiteral("Sin mensaje") : l.mensaje));
    if (l.con_contenido) {
        // Named after the ticket's file: "T1.txt" gives "CDR_T1.zip".
        const QString cdr = carpeta_firmados() + QStringLiteral("/CDR_") + QFileInfo(lcarchivo).completeBaseName() + QStringLiteral(".zip");
        if (escribir(cdr, l.zip)) informar(QStringLiteral("CDR guardado en: ") + cdr);
    }
}

// Single door for the state changes made here: "T" records the ticket in texto, "F" releases a
// failed send, "A" accepts and "R" rejects. True only when the procedure reports more than zero,
// so callers can tell that the step really took place.
bool Dalu::estado_resumen(const QString& id, const char* paso, const QString& texto) const {
    return ejecutar(QStringLiteral("dalu_resumen_estado"), {zv::Valor(id), zv::Valor(QLatin1String(paso)), zv::Valor(texto),
                                                            zv::Valor(zv::ahora_estacion().date())}) > 0;
}

// Records the acceptance and stores the signed XML under every document of the summary, as one
// transaction. It needs the signed file still on disk: if that is missing or empty it returns
// false before anything is changed, and the summary stays as sent.
bool Dalu::guardar_resumen_aceptado(const QString& id, const QString& firmado) const {
    progreso(QStringLiteral("Actualizando Registro de Resumen"));
    const QByteArray contenido = dalu_comun::leer(firmado);
    const auto docs = documentos_para_xml_resdiario(id);
    if (contenido.isEmpty() || !docs) {
        progreso(QString());
        return false;
    }
    // The identifiers are drawn before the transaction, so the counter is not held while the
    // files travel.
    QStringList ids;
    // ids runs parallel to docs: ids[i] belongs to row i in the saving loop below, so both loops
    // must walk the same cursor in the same order.
    for (int i = 0; i < docs->num_filas(); ++i) {
        ids << zv::ctx().osistema->generar_indice(QStringLiteral("GEN14")).trimmed();
        if (ids.last().isEmpty()) {
            progreso(QString());
            return false;
        }
    }
    progreso(QStringLiteral("Subiendo archivo xml a la base de datos"));
    conexion::Transaccion t;
    // The state changes first inside the transaction; if it did not open or the state was refused,
    // ok is false and no file is saved.
    bool ok = t && estado_resumen(id, "A");
    const Archivo archivo;
    // Stops at the first document that can't be saved. The content is the same for each: a summary
    // of three documents stores three copies, each with its own identifier.
    for (int i = 0; ok && i < docs->num_filas(); ++i)
        ok = !archivo.guardar_contenido(docs->valor(i, QStringLiteral("id_documento")).texto(), QStringLiteral("04"),
                                        QStringLiteral("ARCHIVO XML RESUMEN DE COMPROBANTES"), contenido, ids[i])
                  .isEmpty();
    progreso(QStringLiteral("Actualizando registro de documentos"));
    // Confirmed only when every step succeeded; a single failed copy leaves the acceptance
    // unconfirmed too.
    ok = ok && t.confirmar();
    progreso(QString());
    return ok;
}

// Takes a summary as far as it can go in one call: it sends it if there is no ticket, then asks
// for the ticket's state and records the verdict. In r.estado, 0 is unsent, 1 sent, 2 accepted and
// 3 rejected. It can be called again for a summary in state 1, which with a known ticket is only
// queried. Early returns carry what was known up to that point.
Dalu::EnvioResumen Dalu::enviar_resumen(const QString& id_resumen) const {
    EnvioResumen r;
    const QString id = id_resumen.trimmed();
    const auto cab = id.isEmpty() ? std::nullopt : resumen_obtener_x_id(id);
    if (!cab) return r;
    if (cab->vacio()) {
        error(QStringLiteral("El resumen no existe"));
        return r;
    }
    const auto leer_cabecera = [&](const zv::Cursor& c) {
        r.estado = static_cast<int>(c.valor(0, QStringLiteral("estado")).entero());
        r.codigo = c.valor(0, QStringLiteral("codigo_resumen")).texto().trimmed();
        r.ticket = c.valor(0, QStringLiteral("resp_sunat")).texto().trimmed();
    };
    leer_cabecera(*cab);
    const QDate fecha = cab->valor(0, QStringLiteral("fec_genera")).fecha();
    // An accepted or rejected summary is closed; only states 0 and 1 may go on.
    if (r.estado != 0 && r.estado != 1) {
        zv::mensajes().aviso(QStringLiteral("Este Resumen no se puede enviar"));
        return r;
    }
    const auto filas = documentos_para_xml_resdiario(id);
    if (!filas) return r;
    if (filas->vacio()) {
        error(QStringLiteral("El resumen no tiene documentos"));
        return r;
    }
    const QString ruc = filas->valor(0, QStringLiteral("emisor_ruc")).texto().trimmed();
    // Builds the names that enviar_rc gives its files, so the two must change together:
    // archivo("TICKET_", ".txt") has to find what enviar_rc saved. r is captured by reference, so
    // a code assigned later, when sending, is the one used for the status and receipt names at the
    // end.
    const auto archivo = [&](const char* prefijo, const char* extension) {
        return carpeta_firmados() + u'/' + QLatin1String(prefijo) + stem_resumen(ruc, r.codigo) + QLatin1String(extension);
    };

    // A summary sent without a recorded ticket may still hold one in its ticket file (the
    // ticket's write failed): that one is asked for instead of sending again.
    if (r.estado == 1 && r.ticket.isEmpty() && !r.codigo.isEmpty()) {
        const einvoice::LecturaTicket l = einvoice::leer_ticket(dalu_comun::leer(archivo("TICKET_", ".txt")));
        if (l.tipo == einvoice::LecturaTicket::Ticket && estado_resumen(id, "T", l.ticket)) r.ticket = l.ticket;
    }
    if (r.ticket.isEmpty()) {
        const QDateTime ahora = zv::ahora_estacion();
        // Marks the summary as being sent and obtains its code before any file is made. If the
        // program stops after this, the record says sent, and the next call looks for a ticket
        // before it sends again.
        const auto codigo = consultar(QStringLiteral("dalu_resumen_enviando"),
                                      {zv::Valor(id), zv::Valor(ahora.date()), zv::Valor(ahora.time().toString(QStringLiteral("HH:mm"))),
                                       zv::Valor(usuario_actual())});
        if (!codigo || codigo->vacio()) return r;
        r.estado = 1;
        r.codigo = codigo->valor(0, QStringLiteral("codigo_resumen")).texto().trimmed();
        const QString xml = resumen_genera_xml(*filas, r.codigo, fecha);
        // When the XML failed, kX passes through without reaching the signer, so one test covers
        // both steps.
        const QString firmado = xml == kX ? xml : firmar_xml(xml);
        if (firmado == kX) {
            // Nothing has gone out yet, so the mark is taken back. r.estado returns to 0 only if
            // the database did so too; otherwise it still says 1, like the record.
            if (estado_resumen(id, "F")) r.estado = 0;
            return r;
        }
        r.firmado = firmado;
        Resultado resultado;
        QString ticket;
        // The returned text is not needed: resultado separates a refusal, which is released, from
        // a lost answer, which must stay as sent.
        enviar_rc(firmado, &resultado, &ticket);
        if (resultado == Resultado::Fallido) {
            if (estado_resumen(id, "F")) r.estado = 0;
            return r;
        }
        if (ticket.isEmpty()) return r;  // sent, answer unknown
        r.ticket = ticket;
        // Should this write fail, the ticket file still holds the ticket for the next try.
        estado_resumen(id, "T", ticket);
        informar(QStringLiteral("Se genero el resumen: ") + r.codigo + QStringLiteral(" y se envio a la sunat con Ticket: ") + ticket);
    } else {
        // Already sent before: the signed file is not made again, its path is rebuilt from the
        // stored code so that guardar_resumen_aceptado can archive the very file that was sent.
        r.firmado = carpeta_firmados() + u'/' + stem_resumen(ruc, r.codigo) + QStringLiteral(".xml");
    }

    // Both ways meet here, a fresh send and a later query. Straight after a send the answer may
    // well be Pendiente.
    const EstadoTicket e = pedir_estado(r.ticket, archivo("STATUS_", ".xml"), archivo("CDR_", ".zip"));
    switch (e.tipo) {
        // Nothing is changed: the summary stays in state 1 and the next call can ask again.
        case EstadoTicket::Desconocido: break;
        case EstadoTicket::Pendiente:
            informar(QStringLiteral("El Resumen ") + r.codigo + QStringLiteral(" sigue en proceso en la SUNAT (Ticket: ") + r.ticket +
                     QStringLiteral("); vuelva a consultarlo con \"Enviar Sunat\""));
            break;
        case EstadoTicket::Aceptado:
            // State 2 is reported only after the transaction is confirmed. If saving fails, the
            // summary remains sent and a later call repeats the query and the save.
            if (guardar_resumen_aceptado(id, r.firmado)) {
                r.estado = 2;
                informar(QStringLiteral("La SUNAT aceptó el Resumen ") + r.codigo + QStringLiteral(": ") + e.descripcion);
            }
            break;
        case EstadoTicket::Rechazado: {
            conexion::Transaccion t;
            // The rejection is shown, and r.estado set to 3, only once it is confirmed in the
            // database, so screen and record agree.
            if (t && estado_resumen(id, "R") && t.confirmar()) {
                r.estado = 3;
                error(QStringLiteral("La SUNAT rechazó el Resumen ") + r.codigo + QStringLiteral(": ") + e.codigo + QStringLiteral(" - ") +
                      e.descripcion);
            }
            break;
        }
    }
    return r;
}

}  // namespace datos
