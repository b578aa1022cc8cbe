/*
 * Fills the two linked lists an egress is numbered from and works out the number to show beside
 * them. The chosen type's id_doctrib goes in as tipo to list its series, and the chosen id_serie
 * then gives the number. The database is only read, so the number is a preview that reserves
 * nothing.
 */
#include "listas_egreso.h"

#include "accounting/contabilidad.h"

namespace loans {

std::optional<zv::Cursor> llenar_tipos_egreso(ui::cmb* lista) {
    const auto tipos = datos::Contabilidad().doctrib_listado();
    if (!tipos) return std::nullopt;
    zv::Cursor t = tipos->filtrar([](const zv::Cursor& c, int f) {
        // A type the cooperative only receives (a supplier's invoice) has no series to number an egress.
        return c.valor(f, "estado").entero() == 1 && c.valor(f, "egreso").entero() == 1 &&
               c.valor(f, "valor_inverso").entero() == 0 && c.valor(f, "emite").entero() == 1;
    });
    t.ordenar({{QStringLiteral("descripcion")}});
    for (int i = 0; i < t.num_filas(); ++i)
        lista->agregar(t.valor(i, "descripcion").texto().trimmed(), t.valor(i, "id_doctrib").texto().trimmed());
    lista->setCurrentIndex(-1);
    return t;
}

int llenar_series_egreso(ui::cmb* lista, const zv::Cursor& series, const QString& tipo) {
    lista->limpiar();
    int n = 0;
    for (int i = 0; i < series.num_filas(); ++i) {
        if (series.valor(i, "id_documento").texto().trimmed() != tipo || series.valor(i, "activo").entero() != 1) continue;
        lista->agregar(series.valor(i, "serie").texto().trimmed(), series.valor(i, "id_serie").texto().trimmed());
        ++n;
    }
    lista->setCurrentIndex(n == 1 ? 0 : -1);
    // Set both ways, so a list locked by a type with one series opens again for a type with
    // several or none.
    lista->setEnabled(n != 1);
    return n;
}

QString siguiente_numero(const zv::Cursor& series, const QString& id_serie) {
    const int s = series.localizar(QStringLiteral("id_serie"), id_serie);
    // A correlativo of 10 gives 00000011; an empty id gives no number even if a row should match
    // it.
    return s < 0 || id_serie.isEmpty() ? QString()
                                       : QStringLiteral("%1").arg(series.valor(s, "correlativo").entero() + 1, 8, 10,
                                                                  QLatin1Char('0'));
}

}  // namespace loans
