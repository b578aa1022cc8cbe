/*
 * Splits an expense amount by its concept's tax flags and gathers the detractions of the taxed
 * lines in one row of the detraction concept. linea_egreso builds a line, agregar_con_detraccion
 * appends it and moves its detraction into that row, and quitar_con_detraccion undoes both. They
 * share the cursor made by tabla_egreso, whose detraccion column remembers what each line gave up.
 */
#include "vouchers/detraccion.h"

#include "mesa_comun.h"
#include "zentavo/parametros.h"

namespace vouchers {

namespace {

// agregar_linea fills rows by position, so a change of order here must be made there too.
const QStringList kColumnas = {"descripcion", "afecto", "inafecto", "exonerado", "impuesto", "monto",
                               "id_concepto", "desc_concepto", "adicional", "detraccion"};

}  // namespace

// Gives nothing for a concept flagged both taxed and exempt. A rate counts just for taxed
// concepts: 1000.00 at 12 gives detraccion 120.00 and monto 880.00.
std::optional<LineaEgreso> linea_egreso(const zv::Registro& concepto, const QString& descripcion, const QString& adicional,
                                        const zv::Decimal& monto, const std::optional<zv::Decimal>& porcentaje) {
    LineaEgreso l;
    l.descripcion = descripcion.left(245);
    l.id_concepto = concepto.get(QStringLiteral("id_concepto")).texto().trimmed();
    l.desc_concepto = concepto.get(QStringLiteral("desc_larga")).texto().trimmed().left(80);
    l.adicional = adicional.trimmed().left(160);
    const bool afecto = concepto.get(QStringLiteral("afecto_impuesto")).entero() == 1;
    const bool exonerado = concepto.get(QStringLiteral("exonerado")).entero() == 1;
    if (afecto && exonerado) return std::nullopt;
    l.monto = monto;
    if (afecto) {
        // The split is made on the full amount, before the detraction is taken off, so afecto and
        // impuesto still describe the whole purchase.
        const mesa::Division d = mesa::dividir_igv(monto, 2);
        l.afecto = d.neto;
        l.impuesto = d.impuesto;
        if (porcentaje) {
            l.detraccion = (monto * *porcentaje / zv::Decimal(100)).redondear(2);
            l.monto = monto - l.detraccion;
        }
    } else if (exonerado) {
        l.exonerado = monto;
    } else {
        l.inafecto = monto;
    }
    return l;
}

LineaEgreso linea_detraccion(const QString& id_detraccion, const QString& coddeposito, const zv::Decimal& monto) {
    LineaEgreso l;
    const QString adicional = id_detraccion.trimmed() + QStringLiteral(" DEPOSITO: ") + coddeposito.trimmed();
    l.descripcion = QStringLiteral("PAGO DE DETRACCION: ") + adicional;
    l.monto = monto;
    l.id_concepto = concepto_detraccion();
    l.desc_concepto = QStringLiteral("PAGO DE DETRACCION");
    l.adicional = adicional;
    return l;
}

zv::Cursor tabla_egreso(const QString& nombre) { return mesa::tabla(nombre, kColumnas); }

void agregar_linea(zv::Cursor& c, const LineaEgreso& l) {
    c.agregar_fila({zv::Valor(l.descripcion), zv::Valor(l.afecto), zv::Valor(l.inafecto), zv::Valor(l.exonerado),
                    zv::Valor(l.impuesto), zv::Valor(l.monto), zv::Valor(l.id_concepto), zv::Valor(l.desc_concepto),
                    zv::Valor(l.adicional), zv::Valor(l.detraccion)});
}

QString concepto_detraccion() {
    const auto& p = zv::ctx().oparametros;
    return p ? p->texto(QStringLiteral("ctb04")).trimmed() : QString();
}

// An unset concept answers -1 at once, so a line with an empty id_concepto is not mistaken for the
// detraction row.
int fila_detraccion(const zv::Cursor& c) {
    const QString k = concepto_detraccion();
    if (k.isEmpty()) return -1;
    return c.localizar([&k](const zv::Cursor& x, int f) { return mesa::texto(x, f, "id_concepto") == k; });
}

// Detractions of 120.00 and 30.00 end as one row of 150.00. The id and deposit code are used when
// that row is created; later calls raise its amount and leave its text.
bool agregar_con_detraccion(zv::Cursor& c, const LineaEgreso& l, const QString& id_detraccion, const QString& coddeposito) {
    agregar_linea(c, l);
    if (l.detraccion <= zv::Decimal(0)) return true;
    const int d = fila_detraccion(c);
    if (d >= 0)
        c.set_valor(d, QStringLiteral("monto"), zv::Valor(mesa::numero(c, d, "monto") + l.detraccion));
    else
        agregar_linea(c, linea_detraccion(id_detraccion, coddeposito, l.detraccion));
    return true;
}

void quitar_con_detraccion(zv::Cursor& c, int fila) {
    if (fila < 0 || fila >= c.num_filas()) return;
    // Read before the row goes. The detraction row is looked up after the removal, because the
    // removal can shift its index.
    const zv::Decimal movido = mesa::numero(c, fila, "detraccion");
    c.eliminar_fila(fila);
    const int d = fila_detraccion(c);
    if (movido > zv::Decimal(0) && d >= 0) {
        const zv::Decimal queda = mesa::numero(c, d, "monto") - movido;
        // Floored at zero, and the row stays in the table even when nothing is left in it.
        c.set_valor(d, QStringLiteral("monto"), zv::Valor(queda > zv::Decimal(0) ? queda : zv::Decimal(0)));
    }
}

}  // namespace vouchers
