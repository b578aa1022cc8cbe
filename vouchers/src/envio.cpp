/*
 * Sends one issued document to SUNAT and turns the reply into a ResultadoEnvio. The header row and
 * its document type decide whether it goes and by which call of the driver. After a reply with
 * code "X" the header is read a second time to tell a lost answer from a failed send. Results of
 * an attempted send are also shown to the user, while NoSeEnvia is returned without a notice.
 */
#include "vouchers/envio.h"

#include "mesa_comun.h"
#include "zentavo/datos.h"

namespace vouchers {

ResultadoEnvio enviar_comprobante(const QString& id_documento) { return enviar_comprobante(id_documento, datos::Dalu()); }

ResultadoEnvio enviar_comprobante(const QString& id_documento, const datos::Dalu& dalu) {
    const datos::aaaDatosaaa d;
    const auto cab = d.registro_a_objeto(QStringLiteral("ctb_docemitidos_cab"), id_documento);
    if (!cab || mesa::campo(*cab, "Valido") != QLatin1String("S")) return ResultadoEnvio::NoSeEnvia;
    const auto tipo = d.registro_a_objeto(QStringLiteral("ctb_doctributario"), mesa::campo(*cab, "id_doctrib"));
    if (!tipo || tipo->get(QStringLiteral("envsunat")).entero() != 1) return ResultadoEnvio::NoSeEnvia;
    const QString cod = mesa::campo(*tipo, "cod_sunat");
    datos::RespuestaCdr r;
    // Code "01" has two routes: fpago "CT0" goes as cash, and any other value, an empty one
    // included, goes as credit. Code "07" has one route, and other codes are not sent from here.
    if (cod == QLatin1String("01"))
        r = mesa::campo(*cab, "fpago") == QLatin1String("CT0") ? dalu.factura_contado(id_documento) : dalu.factura_credito(id_documento);
    else if (cod == QLatin1String("07"))
        r = dalu.nota_credito(id_documento);
    else
        return ResultadoEnvio::NoSeEnvia;
    const QString numero = mesa::campo(*cab, "serie") + u'-' + mesa::campo(*cab, "correlativo");
    if (r.aceptado()) {
        mesa::aviso(QStringLiteral("El comprobante ") + numero + QStringLiteral(" fue aceptado por SUNAT ") + r.Description.trimmed());
        return ResultadoEnvio::Aceptado;
    }
    if (r.ResponseCode != QLatin1String("X")) {
        mesa::aviso(QStringLiteral("SUNAT respondió al comprobante ") + numero + QStringLiteral(" con el código ") + r.ResponseCode +
                    QStringLiteral(": ") + r.Description.trimmed());
        return ResultadoEnvio::Observado;
    }
    // Which of the two the driver recorded: the request left (answer unknown) or it never did.
    const auto ahora = d.registro_a_objeto(QStringLiteral("ctb_docemitidos_cab"), id_documento);
    // cab was read before the send, so the mark must come from the fresh row; if that row cannot
    // be read, the result is Fallido.
    if (ahora && ahora->get(QStringLiteral("envio_sunat")).entero() == 1) {
        mesa::aviso(QStringLiteral("El comprobante ") + numero +
                    QStringLiteral(" se envió a SUNAT sin recibir respuesta: envíelo otra vez para conocer su estado"));
        return ResultadoEnvio::SinRespuesta;
    }
    mesa::aviso(QStringLiteral("El comprobante ") + numero + QStringLiteral(" no se pudo enviar a SUNAT: queda pendiente de envío"));
    return ResultadoEnvio::Fallido;
}

}  // namespace vouchers
