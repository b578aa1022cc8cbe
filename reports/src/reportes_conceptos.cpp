// The concept catalogue's prints: the catalogue, the concepts with their posting rules, the
// accounts each concept posts to and the posting rules by document type.
#include "accounting/contabilidad.h"
#include "reports/reportes.h"

namespace datos {

namespace {

using zv::TipoColumna;
using zv::Valor;

}  // namespace

// Merges concepts and their posting rules into one cursor, told apart by tipo: "C" for a concept,
// "D" for a rule. id_linea is what interleaves them: concept 0012 gets "00120000000000" and its
// rule 0000000005 gets "00120000000005", so a text sort puts each rule below its concept. This
// relies on four-character concept ids and ten-digit, zero-padded rule ids, which together fill
// the 14 characters of the column.
zv::Cursor Reportes::filas_listado_conceptos(const zv::Cursor& conceptos, const zv::Cursor& reglas) {
    zv::Cursor q(QStringLiteral("qRptLista"),
                 {{QStringLiteral("tipo"), TipoColumna::Texto, 1},
                  {QStringLiteral("id_linea"), TipoColumna::Texto, 14},
                  {QStringLiteral("id_concepto"), TipoColumna::Texto, 4},
                  {QStringLiteral("desc_larga"), TipoColumna::Texto, 120},
                  {QStringLiteral("ingreso"), TipoColumna::Numero, 1},
                  {QStringLiteral("egreso"), TipoColumna::Numero, 1},
                  {QStringLiteral("ahorro"), TipoColumna::Numero, 1},
                  {QStringLiteral("afecto_recargo"), TipoColumna::Numero, 1},
                  {QStringLiteral("afecto_impuesto"), TipoColumna::Numero, 1},
                  {QStringLiteral("estado"), TipoColumna::Numero, 1},
                  {QStringLiteral("id_cuenta"), TipoColumna::Texto, 12},
                  {QStringLiteral("desccuenta"), TipoColumna::Texto, 190},
                  {QStringLiteral("tasiento"), TipoColumna::Texto, 30},
                  {QStringLiteral("columna"), TipoColumna::Texto, 5},
                  {QStringLiteral("valor"), TipoColumna::Texto, 13},
                  {QStringLiteral("nomusuario"), TipoColumna::Texto, 40},
                  {QStringLiteral("fecha"), TipoColumna::Fecha}});
    // Texts are trimmed here because id_linea is built by joining two of them; a trailing blank in
    // the concept id would shift the rule id and break the sort.
    auto t = [](const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).texto().trimmed(); };
    // Flags are read as integers and rebuilt as Decimal, to suit the Numero columns whatever form
    // the source gives them.
    auto n = [](const zv::Cursor& c, int f, const char* col) { return Valor(zv::Decimal(c.valor(f, QString::fromLatin1(col)).entero())); };
    const Valor cero(zv::Decimal(0));
    for (int f = 0; f < conceptos.num_filas(); ++f) {
        // A concept row leaves the account, posting, user and date columns blank; those belong to
        // the rules.
        q.agregar_fila({Valor(QStringLiteral("C")), Valor(t(conceptos, f, "id_concepto") + QStringLiteral("0000000000")),
                        Valor(t(conceptos, f, "id_concepto")), Valor(t(conceptos, f, "desc_larga")),
                        n(conceptos, f, "ingreso"), n(conceptos, f, "egreso"), n(conceptos, f, "ahorro"),
                        n(conceptos, f, "afecto_recargo"), n(conceptos, f, "afecto_impuesto"), n(conceptos, f, "estado"),
                        Valor(QString()), Valor(QString()), Valor(QString()), Valor(QString()), Valor(QString()),
                        Valor(QString()), Valor()});
    }
    for (int f = 0; f < reglas.num_filas(); ++f) {
        // A rule without an account description gets a single space, so desccuenta is never empty
        // on a "D" row, while on a "C" row it always is.
        const QString cuenta = t(reglas, f, "descripcion");
        // The mirror of the concept row: no description and zero flags, with the concept id
        // repeated so the rule can still be tied to its concept.
        q.agregar_fila({Valor(QStringLiteral("D")), Valor(t(reglas, f, "id_concepto") + t(reglas, f, "id_registro")),
                        Valor(t(reglas, f, "id_concepto")), Valor(QString()), cero, cero, cero, cero, cero, cero,
                        Valor(t(reglas, f, "id_cuenta")), Valor(cuenta.isEmpty() ? QStringLiteral(" ") : cuenta),
                        Valor(t(reglas, f, "tipo_asiento")), Valor(t(reglas, f, "columna")), Valor(t(reglas, f, "valor")),
                        Valor(t(reglas, f, "nomusuario")), reglas.valor(f, QStringLiteral("fec_registro"))});
    }
    // Needed because all the concepts were appended first and all the rules after them. A rule
    // whose concept is not listed still appears, at the place its own id gives it.
    q.ordenar({{QStringLiteral("id_linea")}});
    return q;
}

// Both lists must arrive before anything is printed, and the rules are not requested when the
// concepts fail. Empty lists are not failures: they print and return true.
bool Reportes::listado_conceptos() const {
    const Contabilidad ctb;
    const auto conceptos = ctb.listado_conceptos();
    if (!conceptos) return false;
    const auto reglas = ctb.listado_config_conceptos();
    if (!reglas) return false;
    imprimir(QStringLiteral("rptconcpctb"), QStringLiteral("C"), filas_listado_conceptos(*conceptos, *reglas), {}, false);
    return true;
}

// The three below print their procedure's rows as returned.
bool Reportes::catalogo_conceptos() const {
    auto c = consultar(QStringLiteral("rpt_catalogo_conceptos"));
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptCatConceptos"));
    imprimir(QStringLiteral("RptCatConceptos"), QStringLiteral("C"), *c);
    return true;
}

bool Reportes::config_ctble_conceptos() const {
    auto c = consultar(QStringLiteral("rpt_config_ctble_conceptos"));
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptConfig"));
    imprimir(QStringLiteral("rptConfConcep"), QStringLiteral("C"), *c, {}, false);
    return true;
}

bool Reportes::config_ctb_conceptos_documento() const {
    auto c = consultar(QStringLiteral("rpt_config_ctb_conceptos_documento"));
    if (!c) return false;
    c->set_nombre(QStringLiteral("qRptCnf"));
    imprimir(QStringLiteral("rptconfigctbconceptos"), QStringLiteral("C"), *c);
    return true;
}

}  // namespace datos
