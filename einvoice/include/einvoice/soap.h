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

}  // namespace einvoice
