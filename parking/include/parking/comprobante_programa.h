#pragma once
// The parking vouchers that the program writes row by row (the sheet voucher of the live model,
// the older model's per-day and credit vouchers): one header, one line per vehicle type and the
// billed mark on each registration, all in one transaction, so a failure anywhere leaves nothing.
// The document's and lines' ids are drawn before it (a gap in ids is harmless); inside it the
// registrations are marked first (locked in key order by their guarded update, refused when billed
// meanwhile), then the series' number is drawn and the header and lines written.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "zentavo/decimal.h"

namespace parking {

struct LineaPrograma {
    QString adicional_concepto;
    zv::Decimal subtotal, impuesto, total;
};

struct DocumentoPrograma {
    QString id_doctrib, id_serie, serie;
    QDate fec_emision;
    QString id_persona, numdni, numruc, razsocial;
    zv::Decimal subtotal, impuesto, total, saldo, monto_recibido;
    QString fpago;  // "CT0", "C07", "C15", "C30"
    QDate fecvenc;
    QString glosa;
    QString desc_concepto;  // of every line; the concept is parameter prc01
    QString id_detorden;    // of every line
    QString id_caja, id_control;  // the fund and session; empty on credit
    QDate fecmovcj;               // of every line
    QString percontab = QStringLiteral("XXXXXX");
    std::vector<LineaPrograma> lineas;
};

struct DocumentoEscrito {
    QString id_documento, correlativo;
};

// The credit conditions' days ("C07" 7) and the due date; "CT0" and anything else: the issue date.
int dias_condicion(const QString& fpago);
QDate vencimiento(const QDate& emision, const QString& fpago);

// Writes it; `marcar` marks the registrations with the new id (false stops and undoes all).
// nullopt after the gateway's message, with nothing written.
std::optional<DocumentoEscrito> escribir_documento(const DocumentoPrograma& d,
                                                   const std::function<bool(const QString& id_documento)>& marcar);

}  // namespace parking
