/*
 * Filters a cursor of socios by debt into a new cursor with four columns, marks those older than
 * 69 in exmulta and sorts the result by id_persona.
 */
#include "members/listas_asamblea.h"

namespace members {

zv::Cursor socios_asamblea(const zv::Cursor& socios, const QString& tipo, const QString& nombre) {
    zv::Cursor l(nombre, {{QStringLiteral("id_persona"), zv::TipoColumna::Texto, 8},
                          {QStringLiteral("numdni"), zv::TipoColumna::Texto, 8},
                          {QStringLiteral("apenom"), zv::TipoColumna::Texto, 240},
                          {QStringLiteral("exmulta"), zv::TipoColumna::Numero, 1}});
    const bool habiles = tipo == QLatin1String("H");
    // Any other tipo returns the cursor with its columns but no rows.
    if (!habiles && tipo != QLatin1String("I")) return l;
    const zv::Decimal cero(0);
    for (int i = 0; i < socios.num_filas(); ++i) {
        const zv::Decimal deuda = socios.valor(i, QStringLiteral("deuda")).numero();
        if (habiles ? deuda != cero : deuda <= cero) continue;
        // `anios` is text ("" without a birth date, which reads as 0).
        const bool exonerado = socios.valor(i, QStringLiteral("anios")).texto().trimmed().toInt() > 69;
        // Age 69 gives 0 and 70 gives 1.
        l.agregar_fila({socios.valor(i, QStringLiteral("id_persona")).texto(),
                        socios.valor(i, QStringLiteral("numdni")).texto(),
                        socios.valor(i, QStringLiteral("apenom")).texto(), zv::Valor(exonerado ? 1 : 0)});
    }
    l.ordenar({{QStringLiteral("id_persona")}});
    return l;
}

}  // namespace members
