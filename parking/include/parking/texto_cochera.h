#pragma once
// The parking voucher's text for docemitir_comprobante_cochera: a "C|" header line, one "D|" line
// per vehicle type (count, type, amount) and one "I|" line per sheet line billed, every line
// ended by CR alone. The summary and the tax split the screens show are computed here too.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "zentavo/decimal.h"

namespace parking {

// A ticked sheet line, as the item lists give it.
struct ItemCochera {
    QString id_regitro;
    QString tvehc;          // the vehicle type's id
    QString tipo_vehiculo;  // its description
    zv::Decimal importe;
};

// One row per vehicle type (id, then description) of the items: their count and amount.
struct ResumenCochera {
    QString tvehc;
    QString tipo_vehiculo;
    int cantd = 0;
    zv::Decimal monto;
};
std::vector<ResumenCochera> resumen_cochera(const std::vector<ItemCochera>& items);

// The tax split of a sum of tariffs at `tasa` percent: option 1 the tariffs include the tax
// (base = sum / (1 + rate) in cents), option 2 they do not (total = sum x (1 + rate) in cents);
// the tax is the difference.
struct MontosCochera {
    zv::Decimal subtotal, impuesto, total;
};
MontosCochera montos_cochera(const zv::Decimal& suma, const zv::Decimal& tasa, int opcion);

struct ComprobanteCochera {
    QString fondo;  // the open-fund list's value: cash session "|" fund
    QString id_doctrib, id_serie;
    QDate fec_emision;
    QString id_persona, numdni, numruc, razsocial;
    int opcion = 1;      // 1 the tariffs include IGV, 2 they do not
    QString id_usuario;  // written as stored
    std::vector<ItemCochera> items;  // the ticked items, in the list's order
};

// The text, or nullopt with the reason: a "|", CR or LF inside a field, more than 999 items of
// one type, an amount above 9999999.99 or below zero, no item, or a fund that is not two words.
std::optional<QString> texto_comprobante_cochera(const ComprobanteCochera& c, const zv::Decimal& tasa,
                                                 QString* motivo = nullptr);

}  // namespace parking
