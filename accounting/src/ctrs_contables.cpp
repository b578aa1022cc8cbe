/*
 * Combo boxes over accounting catalogues: each hands its base, members::cmb_lista, a query, a row
 * filter and the column names to use. The filter of cmbdoctrib can change after construction,
 * because its option text is shared between the control and the functions given to the base; the
 * option must be set before cargar_datos is called.
 */
#include "accounting/ctrs_contables.h"

#include "accounting/contabilidad.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"

namespace accounting {

namespace {

// Both functions hold the shared pointer rather than a copy of the text, so an option assigned
// later through set_opcion applies the next time they run.
members::DescLista tipos_documento(std::shared_ptr<QString> opcion) {
    return {[opcion]() -> datos::Contabilidad::Consulta {
                // Created without an option: nothing to list yet.
                if (opcion->isEmpty()) return zv::Cursor();
                return datos::Contabilidad().doctrib_listado();
            },
            [opcion](const zv::Cursor& c, int f) {
                const auto uno = [&](const char* col) { return c.valor(f, QString::fromLatin1(col)).entero() == 1; };
                // E selects the types that can be issued; any other non-empty option selects those
                // that can be received.
                const bool lado = *opcion == u'E' ? uno("emite") : uno("recepcion");
                return lado && uno("estado") && c.valor(f, QStringLiteral("valor_inverso")).entero() == 0;
            },
            QStringLiteral("descripcion"), false, QStringLiteral("descripcion"), QStringLiteral("id_doctrib"), QString()};
}

}  // namespace

cmbtasiento::cmbtasiento(QWidget* padre)
    : members::cmb_lista({[] { return datos::Contabilidad().tasiento_listado(); },
                          [](const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("estado")).entero() == 1; },
                          QString(), false, QStringLiteral("descripcion"), QStringLiteral("id_tipo_asiento"), QString()},
                         padre) {}

cmbdoctrib::cmbdoctrib(const QString& opcion, QWidget* padre)
    : cmbdoctrib(std::make_shared<QString>(opcion.trimmed().toUpper()), padre) {}

// The base is initialised before opcion_, so tipos_documento receives its pointer before std::move
// empties the parameter.
cmbdoctrib::cmbdoctrib(std::shared_ptr<QString> opcion, QWidget* padre)
    : members::cmb_lista(tipos_documento(opcion), padre), opcion_(std::move(opcion)) {}

// Changes only the shared text; nothing is reloaded here, so a new option needs a later
// cargar_datos to show.
void cmbdoctrib::set_opcion(const QString& opcion) { *opcion_ = opcion.trimmed().toUpper(); }

// Without an option the control is emptied and the user warned, and the base's load is not
// attempted.
bool cmbdoctrib::cargar_datos() {
    if (opcion_->isEmpty()) {
        marcar_llena();
        limpiar();
        zv::mensajes().aviso(QStringLiteral("Debe de asignar una opcion de recepción o emision"));
        return false;
    }
    return members::cmb_lista::cargar_datos();
}

cmbdocrecibe::cmbdocrecibe(QWidget* padre)
    : members::cmb_lista({[] { return datos::Contabilidad().doctrib_listado(); },
                          [](const zv::Cursor& c, int f) {
                              // There is no test on valor_inverso, so types that cmbdoctrib leaves
                              // out for that reason are still offered here.
                              return c.valor(f, QStringLiteral("recepcion")).entero() == 1 &&
                                     c.valor(f, QStringLiteral("estado")).entero() == 1;
                          },
                          QStringLiteral("descripcion"), false, QStringLiteral("descripcion"),
                          QStringLiteral("id_doctrib"), QString()},
                         padre) {}

cmbdetraccion::cmbdetraccion(QWidget* padre)
    : members::cmb_lista({[]() -> datos::Contabilidad::Consulta {
                              auto c = datos::Contabilidad().detraccion_listado();
                              if (!c) return c;
                              // The shown text joins the id and the description.
                              const int col = c->agregar_columna({QStringLiteral("desc_detraccion")});
                              // Filled before the cursor is handed over, since the list refers to
                              // this column by name: id 12 with description Servicios reads "12 -
                              // Servicios".
                              for (int f = 0; f < c->num_filas(); ++f)
                                  c->set_valor(f, col,
                                               zv::Valor(c->valor(f, QStringLiteral("id_detraccion")).texto().trimmed() +
                                                         QStringLiteral(" - ") +
                                                         c->valor(f, QStringLiteral("descripcion")).texto().trimmed()));
                              return c;
                          },
                          [](const zv::Cursor& c, int f) { return c.valor(f, QStringLiteral("estado")).entero() == 1; },
                          QString(), false, QStringLiteral("desc_detraccion"), QStringLiteral("id_detraccion"), QString()},
                         padre) {}

}  // namespace accounting
