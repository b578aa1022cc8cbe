#pragma once
// The document object that the voucher screen hands to DocEmitir::emitir_comprobante, and its
// text: a "C|" header line with the 48 header columns and one "D|" line per item with the 17 line
// columns, each value followed by "|" and each line ended by CR alone.
#include <QString>
#include <map>
#include <optional>

#include "zentavo/registro.h"

namespace vouchers {

class Documento {
public:
    static constexpr int kMaxDetalles = 99;

    int ItmCab = 1;
    int ItmDet = 0;
    zv::Registro oCabecera;

    // A line as property "oDetalle" + two digits.
    void set(const QString& propiedad, const zv::Registro& detalle) { detalles_[propiedad] = detalle; }
    const zv::Registro* get(const QString& propiedad) const;
    // Appends the next line (oDetalle + ItmDet); false, and nothing added, for a 100th.
    bool agregar(const zv::Registro& detalle);

private:
    std::map<QString, zv::Registro> detalles_;
};

// "oDetalle07", "oDetalle12".
QString nombre_detalle(int n);

// The document text; nullopt for more than 99 lines or a line property missing. A "|", CR or LF
// inside a text value becomes a blank (the text has no escape for them).
std::optional<QString> texto_documento(const Documento& doc);

}  // namespace vouchers
