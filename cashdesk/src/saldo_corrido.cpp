/*
 * Gives each row of a cursor its running balance, going through the rows in calculation order,
 * then sorts them for display if asked and returns the final balance.
 */
#include "cashdesk/saldo_corrido.h"

namespace cashdesk {

zv::Decimal aplicar_saldo(zv::Cursor& filas, const SaldoCorrido& s) {
    if (!s.orden.empty()) filas.ordenar(s.orden);
    int col = filas.indice_columna(s.columna_saldo);
    if (col < 0) col = filas.agregar_columna({s.columna_saldo, zv::TipoColumna::Numero, 12, s.decimales < 0 ? 2 : s.decimales});
    const auto redondear = [&](const zv::Decimal& d) { return s.decimales < 0 ? d : d.redondear(s.decimales); };
    zv::Decimal saldo = redondear(s.inicio);
    // The balance is rounded at each row, not just at the end: with two decimals, 0 followed by
    // two movements of 0.004 stays 0.00, while rounding once would give 0.01.
    for (int i = 0; i < filas.num_filas(); ++i) {
        if (s.movimiento) saldo = redondear(saldo + s.movimiento(filas, i));
        filas.set_valor(i, col, zv::Valor(saldo));
    }
    if (!s.mostrar.empty()) filas.ordenar(s.mostrar);
    return saldo;
}

std::function<zv::Decimal(const zv::Cursor&, int)> ingreso_menos_egreso(const QString& ingreso, const QString& egreso) {
    return [ingreso, egreso](const zv::Cursor& c, int f) { return c.valor(f, ingreso).numero() - c.valor(f, egreso).numero(); };
}

}  // namespace cashdesk
