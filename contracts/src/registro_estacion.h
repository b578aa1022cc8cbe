#pragma once
// The registration the two workstation screens write record by record: one transaction of the
// caller's, so a failure at any record leaves nothing (no header without months, no order
// without its link), and the stall locked before any counter is drawn.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "contracts/contratos.h"
#include "zentavo/decimal.h"

namespace contracts {

struct ContratoEstacion {
    QString id_persona, direccion, id_puesto, uso;
    QDate firma, inicio, fin;
    zv::Decimal renta, garantia;
    int anio_codigo = 0;  // the code's year
    QDate fec_asigna;
    std::vector<datos::MesContrato> meses;
    // The opening order: "S01"/"ORCB" as both screens write it.
    bool linea_garantia_cero = true;  // a guarantee line also when the guarantee is 0.00
    QString glosa, rsocial;  // "{codigo}" in the gloss becomes the contract's code
    QDate fvencimiento;
    QString periodo_mes1;  // the first-month line's period
    QString id_usuario;
};

struct ContratoGuardado {
    QString id_contrato, cod_contrato, id_orden, serie, correlativo;
};

// nullopt after a failure (the gateway's message, or the screen's own when `aviso` names it).
std::optional<ContratoGuardado> guardar_contrato_estacion(const ContratoEstacion& c);

}  // namespace contracts
