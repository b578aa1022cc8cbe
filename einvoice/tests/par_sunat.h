/*
 * Runs an HTTP server on its own thread and turns each SOAP post into a recorded request and a
 * scripted answer. A post is named by its operation: status queries look up a ticket handed out
 * earlier, while bills and summaries are checked first and then answered according to the script
 * in force. Requests, tickets and the release flag are shared between the test and the server's
 * threads under one mutex, and the scripts are atomics. A test sets the script before it sends,
 * and a held request ends only when it is released or the peer is destroyed. The fixture at the
 * end starts a peer for each case.
 */
#pragma once
// A local peer of the tax authority's bill service (cpp-httplib on loopback): it checks each
// sendBill as the service does (credentials, the ZIP's one entry against fileName and the
// document, the schema, the signature) and answers as the test scripts it, with receipts signed
// and zipped beside a folder entry. It keeps every request.
#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QDate>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <map>
#include <thread>
#include <vector>

#include "efactura_prueba.h"
#include "einvoice/espacios.h"
#include "einvoice/esquema.h"
#include "einvoice/firma.h"
#include "einvoice/paquete.h"

namespace einvoice::prueba {

// Scripts for a sendBill that has passed the checks; a refused one gets its fault whatever the
// script says.
enum class Guion {
    Acepta,             // ResponseCode 0
    ConNotas,           // 0 with a note of code 4000 up
    RechazoConstancia,  // 2000-3999 as a receipt
    RechazoFalla,       // 2000-3999 as a fault
    Excepcion,          // a fault 0100-1999
    FallaServidor,      // soap-env:Server
    SinRespuesta,       // holds the request until released
    NoXml,
    SinConstancia,      // a SOAP answer without applicationResponse
    Base64Malo,
    ZipSinXml,
    EntradaAfuera,      // a receipt entry "../x.xml"
    OtroDocumento,      // the receipt of another document
};

// The summary's two operations: what sendSummary answers, then what getStatus answers.
enum class GuionEnvio { Ticket, Falla, SinTicket, SinRespuesta };
// Consulted only after the credentials and the ticket have been accepted. It is read at each
// query, so one ticket can be pending first and accepted later.
enum class GuionEstado {
    Acepta,       // statusCode 0 with a receipt of code 0
    Pendiente,    // 98, no receipt
    Rechaza,      // 99 with a receipt of code 2xxx
    Malformada,   // a status without statusCode
    SinRespuesta, // holds the request until released
};

// Handlers run on the server's threads while the test calls the public methods, so shared members
// are reached through m_ or are atomic.
class ParSunat {
public:
    static constexpr const char* kRuta = "/ol-ti-itcpfegem-beta/billService";

    // Filled step by step: revisar sets the package fields as it goes, so a request refused early
    // keeps the later ones empty, and a getStatus carries no package.
    struct Peticion {
        std::string autorizacion, tipo, cuerpo;
        size_t cabeceras = 0;
        QString nombre_zip;
        QByteArray zip, entrada;  // the decoded package and its one entry
        // Set for bills and summaries only; a getStatus answered with a fault leaves it empty.
        QString rechazo;          // why the peer's checks refused it; empty when they passed
        QString operacion;        // sendBill, sendSummary, getStatus
        QString ticket;           // getStatus: the ticket asked; sendSummary: the one given
    };

    // The thread starts in the body, not in the initialiser list, because the handler uses members
    // declared after hilo_. The constructor returns once the server is running, so a test can
    // connect at once.
    ParSunat(QString usuario, QString clave, QByteArray cert_pem, std::shared_ptr<const Firmante> firmante, QString xsd)
        : usuario_(std::move(usuario)), clave_(std::move(clave)), cert_(std::move(cert_pem)), firmante_(std::move(firmante)),
          xsd_(std::move(xsd)) {
        srv_.Post(kRuta, [this](const httplib::Request& q, httplib::Response& r) { atender(q, r); });
        // The system picks a free port, so test processes running side by side don't collide;
        // direccion() reports the one obtained.
        puerto_ = srv_.bind_to_any_port("127.0.0.1");
        hilo_ = std::thread([this] { srv_.listen_after_bind(); });
        while (!srv_.is_running()) std::this_thread::yield();
    }
    // The order matters: a handler still waiting on cv_ would keep the server from finishing and
    // join() from returning, so held requests are released first. The join must end before the
    // members the handlers use are destroyed.
    ~ParSunat() {
        soltar();
        srv_.stop();
        hilo_.join();
    }
    QString direccion() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_) + QLatin1String(kRuta); }
    void guion(Guion g) {
        std::lock_guard<std::mutex> l(m_);
        // Arms the hold again after an earlier soltar(); otherwise soltado_ would still be true
        // and the request would be answered at once.
        if (g == Guion::SinRespuesta) soltado_ = false;
        guion_ = g;
    }
    // Lets a held request go (its answer then reaches nobody).
    void soltar() {
        std::lock_guard<std::mutex> l(m_);
        soltado_ = true;
        // Several requests may be held at the same time, so all waiters are woken.
        cv_.notify_all();
    }
    // Sets both halves of the summary exchange together. One hold flag serves both, so a hold in
    // either half arms it.
    void guion_resumen(GuionEnvio envio, GuionEstado estado) {
        std::lock_guard<std::mutex> l(m_);
        if (envio == GuionEnvio::SinRespuesta || estado == GuionEstado::SinRespuesta) soltado_ = false;
        guion_envio_ = envio;
        guion_estado_ = estado;
    }
    // Returns a copy taken under the lock, so the test can go through it while a handler adds
    // another request.
    std::vector<Peticion> peticiones() {
        std::lock_guard<std::mutex> l(m_);
        return peticiones_;
    }
    // Tickets are kept, so one given before this call can still be queried and numbering goes on
    // from there.
    void olvidar_peticiones() {
        std::lock_guard<std::mutex> l(m_);
        peticiones_.clear();
    }

private:
    // Searches depth first in document order, comparing local names and ignoring prefixes. A null
    // result means not found, while an element without text gives an empty string that is not
    // null; operacion() relies on that difference.
    static QString buscar(xmlNodePtr n, const char* local) {
        for (xmlNodePtr c = n; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            if (xmlStrEqual(c->name, BAD_CAST local)) {
                xmlChar* t = xmlNodeGetContent(c);
                const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t));
                // The text from xmlNodeGetContent belongs to the caller, so it is freed once
                // QString has its own copy.
                xmlFree(t);
                return r;
            }
            const QString r = buscar(c->children, local);
            if (!r.isNull()) return r;
        }
        return QString();
    }
    // Parses and searches from the root. Input that doesn't parse gives a null string and leaves
    // raiz untouched, so it looks the same as a missing element.
    static QString buscar(const QByteArray& xml, const char* local, QString* raiz = nullptr) {
        xmlDocPtr d = xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "x.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!d) return QString();
        if (raiz) *raiz = QString::fromUtf8(reinterpret_cast<const char*>(xmlDocGetRootElement(d)->name));
        const QString r = buscar(xmlDocGetRootElement(d), local);
        xmlFreeDoc(d);
        return r;
    }

    // The service's checks; the reason of the first that fails.
    QString revisar(Peticion& p, const httplib::Request& q) {
        // Reasons are written as code, a bar and text; atender splits them at the first bar to
        // build the fault.
        const QString esperada = QStringLiteral("Basic ") + QString::fromLatin1((usuario_ + u':' + clave_).toUtf8().toBase64());
        if (QString::fromStdString(p.autorizacion) != esperada) return QStringLiteral("0102|Usuario o contraseña incorrectos");
        const QByteArray cuerpo = QByteArray::fromStdString(q.body);
        p.nombre_zip = buscar(cuerpo, "fileName");
        // Without the abort option Qt skips characters outside the alphabet and decodes the rest,
        // so a damaged package would get past this step.
        const auto dec = QByteArray::fromBase64Encoding(buscar(cuerpo, "contentFile").toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!dec) return QStringLiteral("0155|El archivo ZIP no está en Base64");
        p.zip = dec.decoded;
        QString error;
        const auto entradas = leer_zip(p.zip, 10 << 20, &error);
        if (!entradas || entradas->size() != 1) return QStringLiteral("0154|El ZIP debe tener un solo archivo");
        p.entrada = entradas->front().second;
        const QString stem = p.nombre_zip.chopped(4);
        // The entry must carry the package's own name: 20123456789-01-F001-123.zip has to hold
        // 20123456789-01-F001-123.xml.
        if (!p.nombre_zip.endsWith(QLatin1String(".zip")) || entradas->front().first != stem + QStringLiteral(".xml"))
            return QStringLiteral("0161|El nombre del archivo no corresponde al ZIP");
        const QStringList partes = stem.split(u'-');
        QString raiz;
        // Takes the first ID in document order and the root's name in a single parse.
        const QString id = buscar(p.entrada, "ID", &raiz);
        const bool resumen = p.operacion == QLatin1String("sendSummary");
        // Uses value(1) rather than an index because the number of parts is tested only below; a
        // missing part gives an empty string and so expects an Invoice.
        const QString esperada_raiz = resumen ? QStringLiteral("SummaryDocuments")
                                      : partes.value(1) == QLatin1String("07") ? QStringLiteral("CreditNote")
                                                                               : QStringLiteral("Invoice");
        // The size test comes first so that the later operands index four existing parts. For a
        // bill named 20123456789-01-F001-123 the ID must be F001-123; for a summary named
        // 20123456789-RC-20260715-1 it must be RC-20260715-1. The first part must match the first
        // 11 characters of the user name.
        if (partes.size() != 4 || partes[0] != usuario_.left(11) || raiz != esperada_raiz ||
            id != (resumen ? partes[1] + u'-' + partes[2] + u'-' + partes[3] : partes[2] + u'-' + partes[3]))
            return QStringLiteral("1034|El nombre del archivo no corresponde al documento");
        // The root has already been matched with the file name, so it is enough to choose the
        // schema.
        const QString esquema = resumen ? QStringLiteral("/maindoc/UBLPE-SummaryDocuments-1.0.xsd")
                                : raiz == QLatin1String("CreditNote") ? QStringLiteral("/maindoc/UBL-CreditNote-2.1.xsd")
                                                                      : QStringLiteral("/maindoc/UBL-Invoice-2.1.xsd");
        if (!validar_esquema(p.entrada, xsd_ + esquema, &error))
            return QStringLiteral("0306|") + error;
        // The signature is checked last, so a document that also breaks the schema is reported
        // with 0306 and not with 2335.
        if (!verificar_firma(p.entrada, cert_, &error)) return QStringLiteral("2335|") + error;
        return QString();
    }

    // The code goes in whole, prefix included, as in soap-env:Client.0102. The caller sets the
    // HTTP status to 500 separately.
    static std::string falla(const QString& codigo, const QString& texto) {
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap-env:Envelope xmlns:soap-env=\"") +
                QLatin1String(kNsSoap) + QStringLiteral("\"><soap-env:Body><soap-env:Fault><faultcode>") + codigo + "</faultcode><faultstring>" + texto +
                "</faultstring></soap-env:Fault></soap-env:Body></soap-env:Envelope>")
            .toStdString();
    }
    // The content is inserted as given, which lets the scripts send text that isn't Base64 or an
    // empty element.
    static std::string respuesta(const QByteArray& contenido) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap-env:Envelope xmlns:soap-env=\"") + kNsSoap +
               "\"><soap-env:Header/><soap-env:Body><br:sendBillResponse xmlns:br=\"" + kNsServicio + "\">"
               "<applicationResponse>" + contenido.toStdString() + "</applicationResponse></br:sendBillResponse>"
               "</soap-env:Body></soap-env:Envelope>";
    }
    // Builds the receipt, signs it, zips it and returns the ZIP in Base64. The receiver's number
    // comes from the stem, while the reference and the entry name are separate arguments, so a
    // script can make one of them disagree and leave the rest consistent.
    QByteArray constancia(const QString& stem, const QString& referencia, const char* codigo, const QString& nota,
                          const QString& entrada_xml) const {
        const QString ruc = stem.left(11);
        QString t = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ar:ApplicationResponse xmlns:ar=\"") + QLatin1String(kNsApplicationResponse) +
            QStringLiteral("\" xmlns:cac=\"") + QLatin1String(kNsCac) + QStringLiteral("\" xmlns:cbc=\"") + QLatin1String(kNsCbc) +
            QStringLiteral("\" xmlns:ext=\"") + QLatin1String(kNsExt) + QStringLiteral("\">\n"
            "<ext:UBLExtensions><ext:UBLExtension><ext:ExtensionContent></ext:ExtensionContent></ext:UBLExtension></ext:UBLExtensions>\n"
            "<cbc:UBLVersionID>2.0</cbc:UBLVersionID><cbc:CustomizationID>1.0</cbc:CustomizationID>\n"
            "<cbc:ID>202607151000</cbc:ID><cbc:IssueDate>2026-07-15</cbc:IssueDate><cbc:IssueTime>10:00:01</cbc:IssueTime>\n"
            "<cbc:ResponseDate>2026-07-15</cbc:ResponseDate><cbc:ResponseTime>10:00:02</cbc:ResponseTime>\n");
        // Without a note the element is left out altogether, not written empty.
        if (!nota.isEmpty()) t += QStringLiteral("<cbc:Note>") + nota + QStringLiteral("</cbc:Note>\n");
        t += QStringLiteral("<cac:SenderParty><cac:PartyIdentification><cbc:ID>20131312955</cbc:ID></cac:PartyIdentification></cac:SenderParty>\n"
                            "<cac:ReceiverParty><cac:PartyIdentification><cbc:ID>") + ruc +
             QStringLiteral("</cbc:ID></cac:PartyIdentification></cac:ReceiverParty>\n"
                            "<cac:DocumentResponse><cac:Response><cbc:ReferenceID>") + referencia +
             QStringLiteral("</cbc:ReferenceID><cbc:ResponseCode>") + QLatin1String(codigo) +
             QStringLiteral("</cbc:ResponseCode><cbc:Description>El comprobante ") + referencia +
             QStringLiteral(", ha sido procesado</cbc:Description></cac:Response>\n"
                            "<cac:DocumentReference><cbc:ID>") + referencia +
             QStringLiteral("</cbc:ID></cac:DocumentReference></cac:DocumentResponse>\n</ar:ApplicationResponse>\n");
        QString error;
        const auto firmado = firmante_->firmar(t.toUtf8(), &error);
        // The folder entry goes first, so a client that simply takes the first entry finds no
        // receipt. If signing fails the XML entry is left empty, and if zipping fails the result
        // is an empty string.
        const auto zip = zip_en_memoria({{QStringLiteral("dummy/"), QByteArray()}, {entrada_xml, firmado.value_or(QByteArray())}}, &error);
        return zip.value_or(QByteArray()).toBase64();
    }

    // The operation element's local name: the first child of the SOAP Body.
    static QString operacion(const QByteArray& cuerpo) {
        // Looks for each name anywhere in the body, in this order. A body with none of them, or
        // one that doesn't parse, gives a null string, and atender then handles it as a bill.
        for (const char* o : {"sendSummary", "getStatus", "sendBill"})
            if (!buscar(cuerpo, o).isNull()) return QLatin1String(o);
        return QString();
    }

    static std::string con_ticket(const QString& ticket) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap-env:Envelope xmlns:soap-env=\"") + kNsSoap +
               "\"><soap-env:Body><br:sendSummaryResponse xmlns:br=\"" + kNsServicio + "\"><ticket>" + ticket.toStdString() +
               "</ticket></br:sendSummaryResponse></soap-env:Body></soap-env:Envelope>";
    }
    // Takes the inside of the status element as raw XML, so a script can leave out statusCode or
    // add a receipt.
    static std::string con_estado(const std::string& estado) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap-env:Envelope xmlns:soap-env=\"") + kNsSoap +
               "\"><soap-env:Body><br:getStatusResponse xmlns:br=\"" + kNsServicio + "\"><status>" + estado +
               "</status></br:getStatusResponse></soap-env:Body></soap-env:Envelope>";
    }

    // Must be called without holding m_, which it locks itself. The wait gives the mutex up, so
    // the test can still read the requests and call soltar(); the predicate covers a release that
    // came before the wait.
    void esperar() {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return soltado_; });
    }

    // Answers a status query by finding the package stem stored under its ticket. The query is
    // recorded before the credentials are checked, so refused ones also appear in peticiones().
    void atender_estado(Peticion& p, httplib::Response& r) {
        const char* xml = "text/xml;charset=UTF-8";
        p.ticket = buscar(QByteArray::fromStdString(p.cuerpo), "ticket").trimmed();
        QString stem;
        {
            std::lock_guard<std::mutex> l(m_);
            peticiones_.push_back(p);
            const auto it = tickets_.find(p.ticket.toStdString());
            if (it != tickets_.end()) stem = QString::fromStdString(it->second);
        }
        const QString esperada = QStringLiteral("Basic ") + QString::fromLatin1((usuario_ + u':' + clave_).toUtf8().toBase64());
        if (QString::fromStdString(p.autorizacion) != esperada) {
            r.status = 500;
            r.set_content(falla(QStringLiteral("soap-env:Client.0102"), QStringLiteral("Usuario o contraseña incorrectos")), xml);
            return;
        }
        // The stem stays empty when the ticket isn't one this peer gave out.
        if (stem.isEmpty()) {
            r.status = 500;
            r.set_content(falla(QStringLiteral("soap-env:Client.0127"), QStringLiteral("El ticket no existe")), xml);
            return;
        }
        // Skips the 11 digits and the hyphen: 20123456789-RC-20260715-1 gives RC-20260715-1, the
        // identifier the receipt refers to.
        const QString codigo = stem.mid(12);
        const QString entrada = QStringLiteral("R-") + stem + QStringLiteral(".xml");
        switch (guion_estado_.load()) {
            case GuionEstado::Acepta:
                // No status is set here, so httplib sends 200.
                r.set_content(con_estado("<statusCode>0</statusCode><content>" +
                                         constancia(stem, codigo, "0", QString(), entrada).toStdString() + "</content>"),
                              xml);
                break;
            case GuionEstado::Pendiente:
                r.set_content(con_estado("<statusCode>98</statusCode><statusMessage>En proceso</statusMessage>"), xml);
                break;
            // The rejection is an ordinary answer, not a fault: status 99 comes with a signed
            // receipt that carries the code 2220.
            case GuionEstado::Rechaza:
                r.set_content(con_estado("<statusCode>99</statusCode><content>" +
                                         constancia(stem, codigo, "2220", QString(), entrada).toStdString() + "</content>"),
                              xml);
                break;
            case GuionEstado::Malformada: r.set_content(con_estado("<statusMessage>Sin codigo</statusMessage>"), xml); break;
            case GuionEstado::SinRespuesta:
                esperar();
                r.status = 503;
                break;
        }
    }

    // Entry point for each post. It names the operation, sends status queries aside, checks the
    // rest and records the request before answering, so a test finds it there even while the
    // answer is held.
    void atender(const httplib::Request& q, httplib::Response& r) {
        Peticion p;
        p.autorizacion = q.get_header_value("Authorization");
        p.tipo = q.get_header_value("Content-Type");
        p.cuerpo = q.body;
        p.cabeceras = q.headers.size();
        p.operacion = operacion(QByteArray::fromStdString(q.body));
        // Leaves before revisar because a status query has no package to check.
        if (p.operacion == QLatin1String("getStatus")) return atender_estado(p, r);
        const QString rechazo = revisar(p, q);
        // A refused summary skips this branch and gets its fault from the code shared with bills
        // below.
        if (rechazo.isEmpty() && p.operacion == QLatin1String("sendSummary")) {
            const char* xml = "text/xml;charset=UTF-8";
            // Read once, so the decision to create a ticket and the answer sent agree even if the
            // test changes the script meanwhile.
            const GuionEnvio g = guion_envio_.load();
            if (g == GuionEnvio::Ticket) {
                std::lock_guard<std::mutex> l(m_);
                // The first ticket is 1766000000001 and the second 1766000000002. Entries are not
                // erased, so the size keeps growing and numbers don't repeat; counting and
                // inserting under one lock keeps simultaneous summaries apart.
                p.ticket = QString::number(1766000000000LL + static_cast<long long>(tickets_.size()) + 1);
                tickets_[p.ticket.toStdString()] = p.nombre_zip.chopped(4).toStdString();
            }
            {
                // Recorded after the ticket is assigned so that the stored copy includes it.
                std::lock_guard<std::mutex> l(m_);
                peticiones_.push_back(p);
            }
            switch (g) {
                case GuionEnvio::Ticket: r.set_content(con_ticket(p.ticket), xml); break;
                case GuionEnvio::Falla:
                    r.status = 500;
                    r.set_content(falla(QStringLiteral("soap-env:Client.0130"), QStringLiteral("El sistema no puede responder su solicitud")), xml);
                    break;
                // Reuses the status envelope to give a well-formed SOAP answer that has no ticket
                // element.
                case GuionEnvio::SinTicket: r.set_content(con_estado("<statusCode>0</statusCode>"), xml); break;
                case GuionEnvio::SinRespuesta:
                    esperar();
                    r.status = 503;
                    break;
            }
            return;
        }
        p.rechazo = rechazo;
        {
            std::lock_guard<std::mutex> l(m_);
            peticiones_.push_back(p);
        }
        r.status = 200;
        const char* xml = "text/xml;charset=UTF-8";
        if (!rechazo.isEmpty()) {
            r.status = 500;
            // The first field is the code and the second call takes everything after the first
            // bar, so a bar inside a validator's message is kept.
            r.set_content(falla(QStringLiteral("soap-env:Client.") + rechazo.section(u'|', 0, 0), rechazo.section(u'|', 1)), xml);
            return;
        }
        const QString stem = p.nombre_zip.chopped(4);
        const QString referencia = buscar(p.entrada, "ID");
        const QString entrada = QStringLiteral("R-") + stem + QStringLiteral(".xml");
        switch (guion_.load()) {
            case Guion::Acepta: r.set_content(respuesta(constancia(stem, referencia, "0", QString(), entrada)), xml); break;
            case Guion::ConNotas:
                // The response code stays 0: the document is accepted and the note only comes
                // along with it.
                r.set_content(respuesta(constancia(stem, referencia, "0", QStringLiteral("4252 - El dato ingresado como atributo no corresponde"), entrada)), xml);
                break;
            case Guion::RechazoConstancia:
                r.set_content(respuesta(constancia(stem, referencia, "2017", QString(), entrada)), xml);
                break;
            // Carries the same code, 2017, as the receipt rejection above, but as a fault with
            // HTTP 500, so a client can be tested on both routes to one result.
            case Guion::RechazoFalla:
                r.status = 500;
                r.set_content(falla(QStringLiteral("soap-env:Client.2017"), QStringLiteral("El numero de documento del receptor no existe")), xml);
                break;
            case Guion::Excepcion:
                r.status = 500;
                r.set_content(falla(QStringLiteral("soap-env:Client.0130"), QStringLiteral("El sistema no puede responder su solicitud")), xml);
                break;
            case Guion::FallaServidor:
                r.status = 500;
                r.set_content(falla(QStringLiteral("soap-env:Server"), QStringLiteral("Internal Error")), xml);
                break;
            // The braces give the lock its own scope; without them the later case labels would
            // jump over its initialisation and the switch would not compile.
            case Guion::SinRespuesta: {
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [this] { return soltado_; });
                r.status = 503;
                break;
            }
            // Sent with status 200 and unclosed tags, so the client has to notice from the content
            // that this is not a SOAP answer.
            case Guion::NoXml: r.set_content("<html><body>Servicio no disponible", "text/html"); break;
            case Guion::SinConstancia: {
                std::string t = respuesta("");
                const std::string vacio = "<applicationResponse></applicationResponse>";
                // Depends on respuesta() writing the empty element exactly like this. If that text
                // changes, find() returns npos and replace() throws.
                t.replace(t.find(vacio), vacio.size(), "<otro/>");
                r.set_content(t, xml);
                break;
            }
            case Guion::Base64Malo: r.set_content(respuesta("UEsDB@@@ no es base64"), xml); break;
            case Guion::ZipSinXml: {
                QString e;
                // The ZIP itself is well formed, but it holds just a folder and a text file.
                const auto zip = zip_en_memoria({{QStringLiteral("dummy/"), QByteArray()}, {QStringLiteral("leeme.txt"), "nada"}}, &e);
                r.set_content(respuesta(zip->toBase64()), xml);
                break;
            }
            // Only the entry name is unusual; the receipt inside is signed and refers to the right
            // document.
            case Guion::EntradaAfuera: r.set_content(respuesta(constancia(stem, referencia, "0", QString(), QStringLiteral("../x.xml"))), xml); break;
            // Entry name and receiver still match the package, so the reference alone shows that
            // the receipt belongs to another document.
            case Guion::OtroDocumento: r.set_content(respuesta(constancia(stem, QStringLiteral("F001-00099999"), "0", QString(), entrada)), xml); break;
        }
    }

    // The user name starts with the issuer's 11-digit number, which revisar compares with the file
    // name.
    QString usuario_, clave_;
    QByteArray cert_;
    std::shared_ptr<const Firmante> firmante_;
    QString xsd_;
    httplib::Server srv_;
    int puerto_ = 0;
    std::thread hilo_;
    // Guards soltado_, tickets_ and peticiones_, and is the mutex cv_ waits with.
    std::mutex m_;
    std::condition_variable cv_;
    // Starts false, so a first held request waits; once soltar() sets it, it stays true until a
    // holding script is chosen again.
    bool soltado_ = false;
    std::atomic<Guion> guion_{Guion::Acepta};
    std::atomic<GuionEnvio> guion_envio_{GuionEnvio::Ticket};
    std::atomic<GuionEstado> guion_estado_{GuionEstado::Acepta};
    std::map<std::string, std::string> tickets_;  // ticket -> the package's stem
    std::vector<Peticion> peticiones_;
};

// A fixture on `Base` (a BaseEfactura) with the peer listening, fac19 pointing at it and
// `ajustes` signing with the test certificate in the case's program folder.
template <class Base>
class ConPar : public Base {
protected:
    // Starts a new peer for each case, so requests, tickets and scripts don't carry over between
    // cases.
    void SetUp() override {
        Base::SetUp();
        // A failed ASSERT or a skip in the base leaves only the base's function, so it has to be
        // tested here before going on.
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
        const auto& c = certificado();
        ASSERT_TRUE(c.ok) << c.error.toStdString();
        QString error;
        auto firmante = Firmante::cargar(c.pfx, c.clave, &error);
        ASSERT_TRUE(firmante) << error.toStdString();
        // The user begins with 20123456789, so the documents under test must be issued with that
        // number or the peer answers 1034.
        par = std::make_unique<ParSunat>(QStringLiteral("20123456789MODDATOS"), QStringLiteral("clave:Sol1"), leer(c.pem), firmante,
                                         carpeta_pruebas() + QStringLiteral("/xsd"));
        // Set after the peer exists, because its port is known only once it has been bound.
        zv::ctx().oparametros->set(QStringLiteral("fac19"), zv::Valor(par->direccion()));
        ajustes = ajustes_prueba(this->programa.path());
    }
    void TearDown() override {
        // Stops the server, releasing a held request, before the base dismantles its part. It does
        // nothing when SetUp ended before creating the peer.
        par.reset();
        Base::TearDown();
    }
    datos::AjustesDalu ajustes;
    std::unique_ptr<ParSunat> par;
};

}  // namespace einvoice::prueba
