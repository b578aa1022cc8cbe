#pragma once
// The electronic-invoicing data service (`Datos.Dalu`): the UBL 2.1 invoice and credit note of an
// issued document, their signature, the ZIP, the `sendBill` exchange with the tax authority and
// its receipt (CDR), and the document's send state.
//
// A driver (factura_contado, factura_credito, nota_credito) runs the whole chain for one saved
// document and records its state itself (dalu_envio_estado), so a caller only reads the answer:
//   - before the request goes out: envio_sunat 1, resp_sunat 0, estado_sunat "X" (sent, answer
//     unknown; it stays so after a time-out, a malformed answer or a stopped program);
//   - a send that failed for sure (the chain stopped before the request, the request could not be
//     made, a fault came back): envio_sunat 0, resp_sunat 0, "X", no send dates;
//   - a receipt: resp_sunat 1, estado_sunat its ResponseCode ("0" is acceptance, with or without
//     notes), feccarga = fecenvio = fec_registro, and the signed XML stored as type "04" "ARCHIVO
//     XML FIRMADO Y ENVIADO", in one transaction.
// Calling a driver again for a document without a receipt sends the same document (same series
// and number); once a receipt is recorded it posts nothing and answers the recorded code.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "plataforma/http.h"
#include "zentavo/cursor.h"
#include "zentavo/datos.h"

namespace datos {

// The authority's receipt, field by field; ResponseCode "X" (all else empty) when the chain failed.
struct RespuestaCdr {
    QString UBLVersionID, CustomizationID, ID, IssueDate, IssueTime, ResponseDate, ResponseTime, ReferenceID,
        ResponseCode = QStringLiteral("X"), Description, Note, SenderRUC, ReceiverRUC;
    bool aceptado() const { return ResponseCode == QLatin1String("0"); }
};

// Installation settings (Soporte/efactura.ini of the program's folder):
//   [efactura] carpeta_base=<root of Dalu/; default the program's folder>
//              certificado=<PKCS#12; default Dalu/certificados/cert_capi.pfx>
//              clave_certificado=<its password, scrambled like the other stored credentials>
//   [http] conexion_ms=10000 total_ms=60000 archivo_ca=<extra CA bundle>
// The service address, user and password are system parameters fac19, gen01 + fac15, fac16.
struct AjustesDalu {
    QString carpeta_base;
    QString certificado;
    QString clave_certificado;  // scrambled
    http::Opciones http;
    static AjustesDalu de_instalacion();
};

class Dalu : public aaadatosaaa {
public:
    Dalu();
    explicit Dalu(AjustesDalu ajustes);

    // The invoice's rows (dalu_factura_contado), one per line; nullopt after the gateway's message.
    std::optional<zv::Cursor> factcont_obtener_datos(const QString& lciddocumento) const;
    // The unsigned invoice into OutFile/RUC-type-series-number.xml: its full path, or "X".
    QString factcont_genera_xml(const QString& lciddocumento) const;
    QString factcred_genera_xml(const QString& lciddocumento) const;

    // The credit note's rows (dalu_notacredito) and its unsigned XML (OutFile/RUC-07-series-number.xml).
    std::optional<zv::Cursor> notacredito_obtener_datos(const QString& lciddocumento) const;
    QString notacredito_genera_xml(const QString& lciddocumento) const;
    // One issued document for the cancellation screen (dalu_obtener_datos_documento): estado,
    // id_doctrib, documento, serie, correlativo, fec_emision, total, razsocial, tipo_documento.
    std::optional<zv::Cursor> obtener_datos_documento(const QString& lciddocumento) const;

    // Signs into Dalu/xmlfirmados/ under the same name: its path, or "X" after the message
    // ("Error" and the reason).
    QString firmar_xml(const QString& lcrutaxml) const;
    // ZIP, Base64 trace, sendBill; the path of the saved answer (Dalu/xmlfirmados/R-N.xml), or "X".
    QString enviar_xml_sunat(const QString& lcxmlfirmado) const;
    // The receipt out of a saved answer, unpacked into Dalu/cdrs/R-N/: the CDR's path, or "X".
    QString leer_cdr(const QString& lcarchivosoap) const;
    RespuestaCdr traducir_cdr_respuesta(const QString& lcrutaxml) const;

    // The whole chain for one saved document, with its send state (see above).
    RespuestaCdr factura_contado(const QString& lciddocumento) const;
    RespuestaCdr factura_credito(const QString& lciddocumento) const;
    RespuestaCdr nota_credito(const QString& lciddocumento) const;

    // Daily summaries of sales receipts (dalu_resumendiario_cab; see einvoice/README.md).
    int resumen_insertar(const zv::Registro& reg) const;
    int resumen_modificar(const zv::Registro& reg) const;
    std::optional<zv::Cursor> resumen_listado() const;
    std::optional<zv::Cursor> resumen_obtener_x_id(const QString& id_resumen) const;
    // id_resumen, fec_genera, hor_genera, user_genera, codigo_resumen, fec_envio, hor_envio,
    // user_envia, estado (the word: "GENERADO", "ENVIADO", "ACEPTADO", "RECHAZADO"), resp_sunat.
    std::optional<zv::Cursor> listado_resumenes() const;
    // The free candidates of an issue date: desc_documento, serie, numero, razsocial,
    // total_emitido, id_documento.
    std::optional<zv::Cursor> documentos_para_resumen_diario(const QDate& fecha) const;
    // A summary's documents with the XML's fields.
    std::optional<zv::Cursor> documentos_para_xml_resdiario(const QString& id_resumen) const;
    // Registers a summary of `fecha` claiming those of `documentos` still free, in one server
    // step (dalu_registrar_resumen): the new id_resumen, or empty when none could be claimed (no
    // summary is left); nullopt after the gateway's message.
    std::optional<QString> registrar_resumen(const QDate& fecha, const QStringList& documentos, int* reclamados = nullptr) const;
    // The unsigned summary into OutFile/<RUC>-<code>.xml (replaced): its path, or "X" after the
    // message (a character ISO-8859-1 cannot carry is named).
    QString resumen_genera_xml(const zv::Cursor& filas, const QString& codigo, const QDate& fecha) const;
    // ZIP, Base64 trace, sendSummary, then getStatus at once, each answer kept as received
    // (TICKET_, STATUS_, CDR_ files beside the signed one): the ticket, or "X". Records nothing.
    QString enviar_xml_rc_sunat(const QString& lcxmlfirmado) const;
    // The status of the ticket a file holds (bare or inside <ticket>), shown; its answer into
    // RESPUESTA_STATUS.xml and any receipt into CDR_<file stem>.zip. Records nothing.
    void consultar_tiket_rc(const QString& lcarchivo) const;

    // A summary's send with its state (estado 0 registered, 1 sent with the answer unknown,
    // 2 accepted, 3 rejected), settling a pending one: with a ticket its status is asked again,
    // without one it goes out again under its code. On acceptance the signed summary is stored
    // against each of its documents and they are marked sent, in one transaction; a rejection
    // releases them. The messages are shown here.
    struct EnvioResumen {
        int estado = -1;   // as recorded afterwards; -1 unknown (nothing read)
        QString codigo, ticket, firmado;
    };
    EnvioResumen enviar_resumen(const QString& id_resumen) const;
    // An accepted summary (estado 1 to 2): the signed file `firmado` stored once per document as
    // "ARCHIVO XML RESUMEN DE COMPROBANTES" and each document marked sent on the workstation's
    // date, in one transaction, with the progress lines; false (nothing written) otherwise.
    bool guardar_resumen_aceptado(const QString& id_resumen, const QString& firmado) const;

    // Developer checks (the developer start program only).
    void probar_certificado() const;
    void ver_certif() const;
    void validar_factcont() const;

    // Dalu/xmlfirmados, Dalu/cdrs, Dalu/certificados under the base folder (created when missing).
    QString carpeta_firmados() const;
    QString carpeta_cdrs() const;
    QString carpeta_certificados() const;

    const AjustesDalu& ajustes() const { return ajustes_; }

private:
    enum class Escritor { Contado, Credito, Nota };
    enum class Resultado { Constancia, Fallido, Desconocido };
    RespuestaCdr enviar_documento(const QString& id, Escritor escritor) const;
    QString generar(const QString& id, Escritor escritor) const;
    QString enviar(const QString& firmado, Resultado* resultado) const;
    QString leer(const QString& soap, Resultado* resultado) const;
    QString enviar_rc(const QString& firmado, Resultado* resultado, QString* ticket) const;
    struct EstadoTicket;
    EstadoTicket pedir_estado(const QString& ticket, const QString& archivo_estado, const QString& archivo_cdr) const;
    http::Opciones opciones_servicio(QString* direccion) const;
    bool estado_resumen(const QString& id, const char* paso, const QString& texto = QString()) const;
    AjustesDalu ajustes_;
};

}  // namespace datos
