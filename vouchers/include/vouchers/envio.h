#pragma once
// The send step of an issued document to the tax authority, shared by every screen that issues
// or cancels one: it chooses the driver by the document's type (an invoice "01" of cash payment
// factura_contado, of credit factura_credito; a credit note "07" nota_credito), runs it and shows
// the outcome. The driver records the send state itself (einvoice/dalu.h): the screen writes no
// send-state column and stores no file, so a send that failed stays pending for a later send.
// A type not sent one by one (envsunat 0, a sales receipt "03" that goes in the daily summary,
// an internal document) is not sent.
#include <QString>
#include <optional>

#include "einvoice/dalu.h"

namespace vouchers {

enum class ResultadoEnvio {
    NoSeEnvia,     // a type that is not sent one by one
    Aceptado,      // a receipt with code "0"
    Observado,     // a receipt with another code
    SinRespuesta,  // the request left and no receipt came back: a later send settles it
    Fallido,       // not sent: pending
};

// Sends the document whose id is given; `dalu` stands for the installation's settings in tests.
ResultadoEnvio enviar_comprobante(const QString& id_documento, const datos::Dalu& dalu);
ResultadoEnvio enviar_comprobante(const QString& id_documento);

}  // namespace vouchers
