/*
 * Two combo boxes built on members::cmb_lista, which receives a function that fetches the rows, a
 * filter run on a row, and the names of the columns to use. Both filters keep only rows whose
 * estado is 1.
 */
#include "billing/ctrs_caja.h"

#include "billing/caja.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"

namespace billing {

namespace {

// Blank becomes "T", which the concept filter treats like any value other than "I" or "E": every
// active row passes. " i " becomes "I".
QString tipo_lista(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    return t.isEmpty() ? QStringLiteral("T") : t;
}

int entero(const zv::Cursor& c, int f, const char* columna) { return c.valor(f, QLatin1String(columna)).entero(); }

}  // namespace

cmbconceptos::cmbconceptos(const QString& tipo, QWidget* padre)
    : members::cmb_lista({[] { return datos::Caja().concepto_listado(); },
                          [t = tipo_lista(tipo)](const zv::Cursor& c, int f) {
                              if (entero(c, f, "estado") != 1) return false;
                              if (t == QLatin1String("I")) return entero(c, f, "ingreso") == 1;
                              if (t == QLatin1String("E")) return entero(c, f, "egreso") == 1;
                              return true;
                          },
                          QStringLiteral("desc_larga"), false, QStringLiteral("desc_corta"),
                          QStringLiteral("id_concepto"), QString()},
                         padre),
      tipo_(tipo_lista(tipo)) {}

cmbfonop::cmbfonop(QWidget* padre)
    : members::cmb_lista({[] { return datos::Caja().fondoop_listado(); },
                          [](const zv::Cursor& c, int f) { return entero(c, f, "estado") == 1; }, QString(), false,
                          QStringLiteral("descripcion"), QStringLiteral("id_fondo"), QString()},
                         padre) {
    // Chosen after the first fill; a fund that is not listed leaves nothing chosen.
    const auto& p = zv::ctx().oparametros;
    if (p) valor_inicial_ = p->texto(QStringLiteral("cja34")).trimmed();
}

}  // namespace billing
