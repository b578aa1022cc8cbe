#include "reports/reportes.h"

// The prints of the payment of a person's orders.

namespace datos {

bool Reportes::generar_recibo(const QString& id_orden) const {
    auto c = consultar(QStringLiteral("datos_recibo_total"), {id_orden});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptRecibo"));
    imprimir(QStringLiteral("Recibo_General"), QStringLiteral("C"), *c);
    return true;
}

bool Reportes::ingreso_en_caja(const QString& id_cabmov) const {
    auto c = consultar(QStringLiteral("cja_recibo_ingreso"), {id_cabmov});
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptIngCaja"));
    imprimir(QStringLiteral("rpt_ingreso_caja"), QStringLiteral("C"), *c);
    return true;
}

}  // namespace datos
