#pragma once
// The authority's bill service: the sendBill request and the reading of its answer.
#include <QByteArray>
#include <QString>

#include "einvoice/espacios.h"

namespace einvoice {

// The request, lines ended by CR alone, no line break after the last.
QByteArray peticion_sendbill(const QString& nombre_zip, const QByteArray& base64);

struct LecturaRespuesta {
    enum Tipo { Constancia, Falla, Malformada } tipo = Malformada;
    QByteArray zip;          // Constancia: the receipt ZIP
    QString codigo, texto;   // Falla: faultcode and faultstring
    QString motivo;          // Malformada: why
};
// Parsed with no network, no DTD and no entities (a SOAP message may carry no DTD at all);
// the elements are found by local name; the receipt's Base64 read strictly.
LecturaRespuesta leer_respuesta(const QByteArray& cuerpo);

// The daily summary's requests, framed as sendBill's: sendSummary (fileName, contentFile) and
// getStatus (ticket).
QByteArray peticion_sendsummary(const QString& nombre_zip, const QByteArray& base64);
QByteArray peticion_getstatus(const QString& ticket);

// sendSummary's answer: the text of its first `ticket` element, or a fault, or why it is neither.
struct LecturaTicket {
    enum Tipo { Ticket, Falla, Malformada } tipo = Malformada;
    QString ticket;
    QString codigo, texto;
    QString motivo;
};
LecturaTicket leer_ticket(const QByteArray& cuerpo);

// getStatus's answer: statusCode and statusMessage of `status`, and its `content` decoded (the
// receipt ZIP) when there is one; or a fault, or why it is neither.
struct LecturaEstado {
    enum Tipo { Estado, Falla, Malformada } tipo = Malformada;
    int codigo_estado = -1;  // -1: no statusCode
    QString mensaje;         // statusMessage
    bool con_contenido = false;
    QByteArray zip;
    QString codigo, texto;   // Falla
    QString motivo;          // Malformada
};
LecturaEstado leer_estado(const QByteArray& cuerpo);

}  // namespace einvoice
