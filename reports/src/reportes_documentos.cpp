// The older vouchers' prints, the expense receipts and the dot-matrix start.
#include "plataforma/reportes.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace datos {

// The code is trimmed and upper-cased before the comparison, so " rb " still gives
// "recibo_ingegr". An unknown code gives an empty name, which emision_documento_tributario takes
// as a voucher that cannot be printed; a new format needs its line here first.
QString Reportes::diseno_documento_tributario(const QString& formato) {
    const QString f = formato.trimmed().toUpper();
    if (f == QLatin1String("RB")) return QStringLiteral("recibo_ingegr");
    if (f == QLatin1String("BL")) return QStringLiteral("blfcventa");
    return QString();
}

bool Reportes::emision_documento_tributario(const QString& id_documento) const {
    auto c = consultar(QStringLiteral("rpt_emision_documento_trib"), {id_documento});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptDocTrib"));
    // Printing nothing without a word would leave the cashier waiting for a sheet.
    if (c->vacio()) {
        zv::mensajes().aviso(QStringLiteral("No se encontró el comprobante %1: no hay nada que imprimir").arg(id_documento.trimmed()));
        return false;
    }
    // The first row alone decides the layout for the whole print; the empty check above guarantees
    // that row 0 exists.
    const QString formato = c->valor(0, QStringLiteral("formato")).texto().trimmed();
    const QString diseno = diseno_documento_tributario(formato);
    if (diseno.isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("El comprobante %1 es de un tipo que no tiene formato de impresión")
                                 .arg(id_documento.trimmed()));
        return false;
    }
    imprimir(diseno, QStringLiteral("C"), *c);
    return true;
}

// Rows are not counted here: an empty result still goes to imprimir, and true means that the query
// ran.
bool Reportes::recibo_egreso_caja(const QString& id_documento) const {
    auto c = consultar(QStringLiteral("rpt_recibo_egreso"), {id_documento});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptEgs"));
    imprimir(QStringLiteral("rec_egreso"), QStringLiteral("C"), *c);
    return true;
}

bool Reportes::genera_recibo_egreso(const QString& id_orden, bool medio_formato) const {
    auto c = consultar(QStringLiteral("rpt_reciboegreso"), {id_orden});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptEgr"));
    // The half-size print changes two things together, the layout and the second argument ("M"
    // instead of "C").
    if (medio_formato) imprimir(QStringLiteral("rpt_egresomitad"), QStringLiteral("M"), *c);
    else imprimir(QStringLiteral("recegreso"), QStringLiteral("C"), *c);
    return true;
}

// The lengths are given by hand, 2 + 3 + 2 + 3 = 10 bytes. A hex escape swallows each hex digit
// after it, so a command letter from A to F could not follow \x1b directly in one literal.
QByteArray Reportes::inicio_matricial() {
    // ESC @ reset, ESC k 1 typeface 1, ESC P 10 cpi, ESC x 1 near-letter quality; no line ends.
    return QByteArray("\x1b@", 2) + QByteArray("\x1bk\x01", 3) + QByteArray("\x1bP", 2) + QByteArray("\x1bx\x01", 3);
}

bool Reportes::inicia_impresora_matrcial() const { return reportes::enviar_crudo(inicio_matricial()); }

}  // namespace datos
