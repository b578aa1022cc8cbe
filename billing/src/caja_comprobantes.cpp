/*
 * Sends a receipt or an expense to its stored procedure in one call. Each method first turns the
 * lines into a JSON array, then passes the header fields by position with that array as the last
 * value. The result of consultar goes back untouched, so the caller has to tell a failed query
 * from an empty one.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "billing/caja.h"

namespace datos {

namespace {

QString json(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

}  // namespace

// Subtotal, tax and total come from the header as given; they are not summed from the lines or
// compared with them here. Amounts inside the JSON travel as text, which keeps them out of JSON's
// floating-point numbers.
Caja::Consulta Caja::emitir_comprobante_anterior(const Comprobante& c) const {
    QJsonArray li;
    for (const LineaComprobante& l : c.lineas)
        li.append(QJsonObject{{QStringLiteral("linea"), l.id_linea.trimmed()},
                              {QStringLiteral("concepto"), l.id_concepto.trimmed()},
                              {QStringLiteral("descripcion"), l.descripcion},
                              {QStringLiteral("subtotal"), l.subtotal.texto()},
                              {QStringLiteral("impuesto"), l.impuesto.texto()},
                              {QStringLiteral("monto"), l.monto.texto()}});
    return consultar(QStringLiteral("cja_emitir_comprobante_anterior"),
                     {c.id_doctrib, c.id_serie, c.fecha, c.id_persona, c.numdni, c.numruc, c.razonsocial,
                      zv::Valor(c.subtotal), zv::Valor(c.impuesto), zv::Valor(c.total), c.estado_sunat,
                      c.periodo_de_linea ? 1 : 0, c.id_fondo, zv::Valor(c.recibido), zv::Valor(c.vuelto), c.id_usuario,
                      c.fec_generacion, json(li)});
}

Caja::Consulta Caja::registrar_egreso(const Egreso& e) const {
    QJsonArray li;
    for (const LineaEgreso& l : e.lineas)
        li.append(QJsonObject{{QStringLiteral("concepto"), l.id_concepto.trimmed()}, {QStringLiteral("monto"), l.monto.texto()}});
    // Values are matched by position, so a new field must be added at the same place here and in
    // the procedure.
    return consultar(QStringLiteral("cja_registrar_egreso"),
                     {e.id_serie, e.fecha, e.id_persona, e.numdni, e.ruc, e.rsocial, e.glosa, e.autoriza, e.id_fondo,
                      e.id_doctrib, e.serie_sustento, e.numero_sustento, zv::Valor(e.subtotal), zv::Valor(e.impuesto),
                      zv::Valor(e.total), e.id_usuario, e.fec_generacion, json(li)});
}

}  // namespace datos
