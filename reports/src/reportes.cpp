/*
 * Holds the general prints of the report service and the one step they all end in. A print method
 * reads its rows, stops quietly if the read gives nothing, shapes the rows with a filas_ function
 * where the layout needs it, puts heading values in a Globales and calls imprimir. The filas_
 * functions take a cursor and return a new one without reading data or asking the user, so they
 * can be tried on their own. Cursor, column and global names are part of the agreement with the
 * layouts and must change together with them.
 */
#include "reports/reportes.h"

#include <QHash>
#include <QSet>

#include "accounting/contabilidad.h"
#include "billing/caja.h"
#include "members/generales.h"
#include "members/listas_asamblea.h"
#include "plataforma/reportes.h"
#include "reports/gerencia.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"

namespace datos {

namespace {

// Trimming matters because callers compare the result with codes such as "S" and build duplicate
// keys from it; padded values would otherwise not match.
QString texto(const zv::Cursor& c, int fila, const QString& columna) {
    return c.valor(fila, columna).texto().trimmed();  // a null reads as ""
}

}  // namespace

// Asks the user through the print dialog, then prints according to the answer. The method returns
// nothing, so callers cannot tell a print from a cancelled dialog.
void Reportes::imprimir(const QString& reporte, const QString& formato, const zv::Cursor& datos,
                        const reportes::Globales& g, bool reconstruir_menu) const {
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_imprimir_reporte"), {reporte, formato});
    // An X or false answer means no print; any other answer is passed on as text and decides the
    // kind of output.
    if (!ui::es_x(r) && !ui::es_falso(r)) reportes::imprimir_segun_respuesta(r.texto(), datos, g);
    // Runs even when the user cancelled the print. The hook is tested before the call because it
    // may not be set.
    if (reconstruir_menu && zv::ctx().lproduccion && zv::ctx().reconstruir_menu) zv::ctx().reconstruir_menu();
}

// Turns the flat account plan into printable lines and adds a heading row for each class found in
// the accounts.
zv::Cursor Reportes::filas_plan_cuentas(const zv::Cursor& plan) {
    struct Fila {
        QString id, nombre, tipo;
        long long nivel;
    };
    std::vector<Fila> filas;
    QStringList clases;
    for (int i = 0; i < plan.num_filas(); ++i) {
        filas.push_back({plan.valor(i, QStringLiteral("id_cuenta")).texto().trimmed(),
                         plan.valor(i, QStringLiteral("descripcion")).texto().trimmed(),
                         plan.valor(i, QStringLiteral("tipo")).texto().trimmed(),
                         plan.valor(i, QStringLiteral("nivel")).entero()});
        const QString clase = plan.valor(i, QStringLiteral("id_clasifica")).texto().trimmed();
        const QString texto = plan.valor(i, QStringLiteral("desc_subclasifica")).texto().trimmed();
        // The separator keeps code and text apart: class "1" with text "0A" and class "10" with
        // text "A" would otherwise give the same key. A class code that appears with two different
        // texts gets two heading rows.
        if (!clases.contains(clase + u'\x1f' + texto)) {
            clases << clase + u'\x1f' + texto;
            // The heading is added after the first account that names it, and the sort below moves
            // it into place. Type "X" marks it so that it is labelled CLASE.
            filas.push_back({clase, texto, QStringLiteral("X"), 0});
        }
    }
    // By code as text; a class row ("4") comes before its titles ("40").
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) { return a.id < b.id; });
    zv::Cursor c(QStringLiteral("qRptPlCtas"), {{QStringLiteral("descripcion")}, {QStringLiteral("desc_tipo")},
                                                {QStringLiteral("tipo")}, {QStringLiteral("nivel"), zv::TipoColumna::Numero}});
    for (const Fila& f : filas) {
        const QString tipo = f.tipo == u'X'   ? QStringLiteral("CLASE")
                             : f.tipo == u'T' ? QStringLiteral("CUENTA TITULO")
                             : f.tipo == u'S' ? QStringLiteral("SUB. CUENTA")
                             : f.tipo == u'D' ? QStringLiteral("CUENTA DETALLE | REGISTRO")
                                              : QString();
        // Indents by one space less than the length of the code: "4" gets none and "101" gets two.
        // The lower bound of 0 covers an empty code, whose length less one would be negative.
        c.agregar_fila({QString(std::max<qsizetype>(0, f.id.size() - 1), u' ') + f.id + QStringLiteral(" - ") + f.nombre,
                        tipo, f.tipo, zv::Valor(zv::Decimal(f.nivel))});
    }
    return c;
}

// True means that the plan was read and offered for printing, even if the user then cancelled.
bool Reportes::plan_cuentas() const {
    const auto plan = Contabilidad().plcuentas_listado();
    if (!plan) return false;
    imprimir(QStringLiteral("rpt_plctas"), QStringLiteral("C"), filas_plan_cuentas(*plan));
    return true;
}

// Fills the column nombres with the chosen form of the name, clears the contribution totals when
// they are not wanted, and sorts.
zv::Cursor Reportes::filas_padron(const zv::Cursor& padron, const QString& forma, const QString& orden,
                                  int aportaciones) {
    zv::Cursor c = padron;
    c.set_nombre(QStringLiteral("qRptPadron"));
    const int col = c.tiene_columna(QStringLiteral("nombres"))
                        ? c.indice_columna(QStringLiteral("nombres"))
                        : c.agregar_columna({QStringLiteral("nombres"), zv::TipoColumna::Texto, 240});
    // Only "A" chooses apenom; every other form, including an empty one, uses nomape.
    const QString fuente = forma == QLatin1String("A") ? QStringLiteral("apenom") : QStringLiteral("nomape");
    const int total = c.indice_columna(QStringLiteral("totaporta"));
    for (int i = 0; i < c.num_filas(); ++i) {
        c.set_valor(i, col, c.valor(i, fuente));
        if (aportaciones == 0 && total >= 0) c.set_valor(i, total, zv::Valor(zv::Decimal(0)));
    }
    static const QHash<QString, QString> claves = {{QStringLiteral("N"), QStringLiteral("nombres")},
                                                   {QStringLiteral("F"), QStringLiteral("folio")},
                                                   {QStringLiteral("E"), QStringLiteral("edad")},
                                                   {QStringLiteral("P"), QStringLiteral("codinterno")}};
    // Must come after the loop, since key "N" sorts by the nombres values written there. An
    // unknown key keeps the order in which the rows were read.
    if (const auto it = claves.constFind(orden); it != claves.constEnd()) c.ordenar({{*it}});
    return c;
}

void Reportes::padron_socios(const QString& forma, const QString& orden, int aportaciones) const {
    const auto padron = consultar(QStringLiteral("gen_padron_socios"));
    if (!padron) return;
    imprimir(QStringLiteral("rptPadronSocio"), QStringLiteral("C"),
                         filas_padron(*padron, forma, orden, aportaciones));
}

// An invalid QDate formats as empty text, so the heading would keep its words with a gap where the
// date belongs.
QString Reportes::periodo_mostrado(const QDate& desde, const QDate& hasta) {
    return QStringLiteral("PERIODO MOSTRADO DESDE ") + desde.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" HASTA EL ") + hasta.toString(QStringLiteral("dd/MM/yyyy"));
}

void Reportes::documentos_recepcionados(const QDate& desde, const QDate& hasta) const {
    auto filas = Generales().documentos_recepcionado_x_periodo(desde, hasta);
    if (!filas) return;
    filas->set_nombre(QStringLiteral("qRptDocRecep"));
    reportes::Globales g;
    g.set(QStringLiteral("pperiodo"), zv::Valor(periodo_mostrado(desde, hasta)));
    imprimir(QStringLiteral("Rpt_MPartes"), QStringLiteral("C"), *filas, g);
}

// Ignores case and outer spaces; an unknown type gives an empty description.
QString Reportes::desc_tipo_asamblea(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("O")) return QStringLiteral("ORDINARIA");
    if (t == QLatin1String("E")) return QStringLiteral("EXTRAORDINARIA");
    if (t == QLatin1String("C")) return QStringLiteral("CHARLA");
    if (t == QLatin1String("V")) return QStringLiteral("OTROS / VARIAS");
    return QString();
}

void Reportes::imprimir_lista_asamblea(const QString& id_asamblea, const QString& tipo,
                                       const QString& id_periodo) const {
    const Generales gen;
    std::optional<zv::Registro> oasm = gen.registro_a_objeto(QStringLiteral("gen_asamblea_cab"), id_asamblea);
    if (!oasm) return;
    // The two derived texts are stored in the assembly record itself, so the layout receives them
    // with the other fields through the global oasm.
    oasm->set(QStringLiteral("Desc_Tipo"), desc_tipo_asamblea(oasm->get(QStringLiteral("tipo_asamblea")).texto()));
    oasm->set(QStringLiteral("Filtro"), tipo == QLatin1String("H")   ? QStringLiteral("SOCIOS HABILES")
                                        : tipo == QLatin1String("I") ? QStringLiteral("SOCIOS INHABILES")
                                                                     : QString());
    // The assembly has to be read first, because its payment limit date is an input to this query.
    const auto socios = gen.lista_socios_asamblea_actual(id_periodo, oasm->get(QStringLiteral("feclimpago")).fecha());
    if (!socios) return;
    reportes::Globales g;
    g.set(QStringLiteral("oasm"), *oasm);
    imprimir(QStringLiteral("rpt_asist_asamblea"), QStringLiteral("C"),
                         members::socios_asamblea(*socios, tipo), g);
}

// Numbers run on across the two parts: with three members and two tenants, the members get 1 to 3
// and the tenants 4 and 5.
zv::Cursor Reportes::filas_lista_cargo(const zv::Cursor& personas, bool socios, bool inquilinos) {
    zv::Cursor l(QStringLiteral("qRptLista"), {{QStringLiteral("num"), zv::TipoColumna::Numero, 4},
                                               {QStringLiteral("id_socio"), zv::TipoColumna::Texto, 8},
                                               {QStringLiteral("numdni"), zv::TipoColumna::Texto, 8},
                                               {QStringLiteral("persona"), zv::TipoColumna::Texto, 240}});
    // One part per kind: its rows with a name, each distinct row once, in the part's order.
    const auto parte = [&](const QString& tipo, const QString& orden) {
        zv::Cursor p(QString(), {{QStringLiteral("id_socio")}, {QStringLiteral("numdni")}, {QStringLiteral("persona")}});
        // Lives for one part only, so a person listed under both kinds appears once in each.
        QSet<QString> vistas;
        for (int i = 0; i < personas.num_filas(); ++i) {
            if (texto(personas, i, QStringLiteral("tipo")) != tipo) continue;
            const QString id = texto(personas, i, QStringLiteral("id_socio"));
            const QString dni = texto(personas, i, QStringLiteral("numdni"));
            const QString nombre = texto(personas, i, QStringLiteral("persona"));
            if (nombre.isEmpty()) continue;
            const QString clave = id + u'\x1f' + dni + u'\x1f' + nombre;
            if (vistas.contains(clave)) continue;
            vistas.insert(clave);
            p.agregar_fila({id, dni, nombre});
        }
        p.ordenar({{orden}});
        // Each part is sorted in its own cursor before its rows are numbered and appended, so
        // sorting the second part cannot disturb the first.
        for (const zv::Fila& f : p.filas()) l.agregar_fila({zv::Valor(l.num_filas() + 1), f[0], f[1], f[2]});
    };
    if (socios) parte(QStringLiteral("S"), QStringLiteral("id_socio"));
    if (inquilinos) parte(QStringLiteral("A"), QStringLiteral("persona"));
    return l;
}

void Reportes::imprimir_lista_cargo(const QString& titulo, bool socios, bool inquilinos) const {
    const auto personas = Gerencia().listado_para_entrega_citaciones();
    if (!personas) return;
    reportes::Globales g;
    g.set(QStringLiteral("pctitulo"), zv::Valor(titulo.trimmed()));
    imprimir(QStringLiteral("RptListaCargo"), QStringLiteral("C"),
                         filas_lista_cargo(*personas, socios, inquilinos), g);
}

void Reportes::rpt_compromiso_fraccionamiento(const QString& id_refinac) const {
    auto cronograma = consultar(QStringLiteral("rpt_cronograma_fraccionamiento"), {id_refinac});
    if (!cronograma) return;
    cronograma->set_nombre(QStringLiteral("qFracciona"));
    imprimir(QStringLiteral("compromiso_pago"), QStringLiteral("C"), *cronograma, {}, false);
    // Read after the first print is done, so if it gives nothing the schedule has already been
    // offered. Cancelling the first print does not stop this one.
    auto items = Caja().items_fraccionamiento(id_refinac);
    if (!items) return;
    items->set_nombre(QStringLiteral("qItems"));
    imprimir(QStringLiteral("items_frac"), QStringLiteral("C"), *items, {}, false);
}

}  // namespace datos
