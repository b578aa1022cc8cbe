#include "parking/texto_cochera.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace parking {

namespace {

const QChar kCr(13);
// Upper limit for a group amount and for the total; the literal must parse, since the optional is
// dereferenced unchecked.
const zv::Decimal kMaximo = *zv::Decimal::desde_texto(QStringLiteral("9999999.99"));

// A bar inside a value would shift the fields after it, and a carriage return would end the record
// early.
bool limpio(const QString& s) {
    return !s.contains(u'|') && !s.contains(u'\r') && !s.contains(u'\n');
}

}  // namespace

// The map orders the groups by tvehc and then tipo_vehiculo, whatever the order of the items.
// Items that share tvehc but differ in tipo_vehiculo stay in separate groups.
std::vector<ResumenCochera> resumen_cochera(const std::vector<ItemCochera>& items) {
    std::map<std::pair<QString, QString>, ResumenCochera> grupos;
    for (const ItemCochera& i : items) {
        ResumenCochera& r = grupos[{i.tvehc, i.tipo_vehiculo}];
        r.tvehc = i.tvehc;
        r.tipo_vehiculo = i.tipo_vehiculo;
        ++r.cantd;
        r.monto += i.importe;
    }
    std::vector<ResumenCochera> r;
    r.reserve(grupos.size());
    for (auto& [k, v] : grupos) r.push_back(std::move(v));
    return r;
}

// Option 2 adds the tax: 25.00 at 18 gives 25.00 + 4.50 = 29.50. Any other option takes the sum as
// tax included: 11.50 / 1.18 rounds to 9.75, leaving 1.75. Only one figure is rounded and the tax
// is the difference, so net plus tax equals the total to the cent.
MontosCochera montos_cochera(const zv::Decimal& suma, const zv::Decimal& tasa, int opcion) {
    const zv::Decimal factor = zv::Decimal(1) + tasa / zv::Decimal(100);
    MontosCochera m;
    if (opcion == 2) {
        m.subtotal = suma;
        m.total = (suma * factor).redondear(2);
    } else {
        m.total = suma;
        m.subtotal = (suma / factor).redondear(2);
    }
    m.impuesto = m.total - m.subtotal;
    return m;
}

std::optional<QString> texto_comprobante_cochera(const ComprobanteCochera& c, const zv::Decimal& tasa,
                                                 QString* motivo) {
    const auto rechazo = [motivo](const QString& m) -> std::optional<QString> {
        if (motivo) *motivo = m;
        return std::nullopt;
    };
    const QStringList fondo = c.fondo.split(u'|');
    // The fund must have exactly two non-blank parts, such as CT00000031|F03: session first, then
    // fund.
    if (fondo.size() != 2 || fondo[0].trimmed().isEmpty() || fondo[1].trimmed().isEmpty())
        return rechazo(QStringLiteral("El fondo de operaciones no tiene su caja abierta"));
    if (c.items.empty()) return rechazo(QStringLiteral("Seleccione items a facturar"));
    const std::vector<ResumenCochera> resumen = resumen_cochera(c.items);
    zv::Decimal suma;
    for (const ResumenCochera& r : resumen) {
        // The D record pads the count to three digits, so 1000 would widen that field.
        if (r.cantd > 999)
            return rechazo(QStringLiteral("Un comprobante lleva a lo más 999 vehículos de un mismo tipo"));
        if (r.monto.negativo() || r.monto > kMaximo)
            return rechazo(QStringLiteral("El monto de un tipo de vehículo no cabe en el comprobante"));
        suma += r.monto;
    }
    const MontosCochera m = montos_cochera(suma, tasa, c.opcion);
    // With the tax added, a sum within the limit can still pass it: 9000000.00 at 18 becomes
    // 10620000.00.
    if (m.total > kMaximo || m.subtotal.negativo())
        return rechazo(QStringLiteral("El total no cabe en el comprobante"));
    const QStringList cab = {QStringLiteral("C"),
                             fondo[0].trimmed(),
                             fondo[1].trimmed(),
                             c.id_doctrib.trimmed(),
                             c.id_serie.trimmed(),
                             c.fec_emision.toString(QStringLiteral("yyyy-MM-dd")),
                             c.id_persona.trimmed(),
                             c.numdni.trimmed(),
                             c.numruc.trimmed(),
                             c.razsocial.trimmed(),
                             m.subtotal.texto(2),
                             m.impuesto.texto(2),
                             m.total.texto(2),
                             QString::number(c.opcion == 2 ? 2 : 1),
                             c.id_usuario};
    // The values here are already trimmed, except id_usuario, so line breaks at their ends are
    // gone and only inner ones are refused.
    for (const QString& s : cab)
        if (!limpio(s)) return rechazo(QStringLiteral("Un dato del comprobante lleva un carácter no permitido (|)"));
    QString t = cab.join(u'|') + kCr;
    for (const ResumenCochera& r : resumen) {
        if (!limpio(r.tvehc)) return rechazo(QStringLiteral("Un dato del comprobante lleva un carácter no permitido (|)"));
        // Two vehicles of tvehc 001 worth 7.50 give D|002|001|7.50. The last two values go in
        // through a single arg call, so a percent sign within tvehc is not taken for a
        // placeholder.
        t += QStringLiteral("D|%1|%2|%3").arg(r.cantd, 3, 10, QChar(u'0')).arg(r.tvehc.trimmed(), r.monto.texto(2)) + kCr;
    }
    for (const ItemCochera& i : c.items) {
        if (!limpio(i.id_regitro)) return rechazo(QStringLiteral("Un dato del comprobante lleva un carácter no permitido (|)"));
        t += QStringLiteral("I|") + i.id_regitro.trimmed() + kCr;
    }
    return t;
}

}  // namespace parking
