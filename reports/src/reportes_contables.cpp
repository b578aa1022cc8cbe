// The journal reports of the report service: the trial balance by account level (AsPlCta.xlsx),
// every journal line of a period range (plDetAsientos.xlsx) and the entries by document
// (rpt_doccontabilizados).
#include <QHash>
#include <algorithm>

#include "accounting/contabilidad.h"
#include "plataforma/excel.h"
#include "plataforma/plantillas.h"
#include "plataforma/shell.h"
#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/mensajes.h"
#include "zentavo/sistema.h"

namespace datos {

namespace {

using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

// The first account row of the balance sheet; escribir_balance writes its column headings in the
// row above, row 6.
constexpr int kPrimeraFilaBalance = 7;
// The first journal line's row, below the two period names that escribir_detalle_asientos puts in
// rows 3 and 4.
constexpr int kPrimeraFilaDetalle = 7;

// Trimming matters beyond looks: balance_por_niveles uses these texts as lookup keys, and a padded
// code would not match its unpadded twin.
QString texto(const zv::Cursor& c, int fila, const QString& columna) {
    return c.valor(fila, columna).texto().trimmed();
}

// Does nothing when the context has no notice service, so the reports also run without one.
void aviso(const QString& t, int segundos = 0) {
    if (auto a = zv::ctx().avisos) a->aviso_pasajero(t, segundos);
}

// The trimmed NomPeriodo of the period table; blank when the period has no row.
QString nombre_periodo_tabla(const aaadatosaaa& d, const QString& periodo) {
    const auto r = d.registro_a_objeto(QStringLiteral("prg_periodo"), periodo.trimmed());
    return r && r->valido() ? r->get(QStringLiteral("nomperiodo")).texto().trimmed() : QString();
}

}  // namespace

// The level comes from the code's length alone: "10" is 1, "101" is 2, "101101" is 5 and
// "10110101" is 6. Lengths 7 and 9, like any other not listed, give 0, which escribir_balance
// handles apart.
int Reportes::nivel_cuenta(const QString& codigo) {
    switch (codigo.trimmed().size()) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 8: return 6;
    case 10: return 7;
    default: return 0;
    }
}

// Each account's own postings, then the roll-up: every account's sum is the sum of its own
// postings and of what its children carry, children grouped by kind and a group carried only
// when its debit plus credit is not zero. A sub-account takes what every child carries; a title
// only what its sub-accounts carry (a detail hanging directly under a title does not reach it).
// Each account is summed once and a parent link already on the way (a loop) is not followed, so
// every amount reaches each of its ancestors exactly once, whatever the depth.
zv::Cursor Reportes::balance_por_niveles(const zv::Cursor& plan, const zv::Cursor& lineas) {
    const int n = plan.num_filas();
    // Parallel arrays indexed by the account's row in the plan; the children lists, states and
    // totals below use the same index.
    std::vector<QString> codigo(static_cast<size_t>(n)), tipo(static_cast<size_t>(n)), padre(static_cast<size_t>(n));
    std::vector<Decimal> debe(static_cast<size_t>(n)), haber(static_cast<size_t>(n));
    QHash<QString, int> por_codigo;
    por_codigo.reserve(n);
    for (int i = 0; i < n; ++i) {
        codigo[i] = texto(plan, i, QStringLiteral("id_cuenta"));
        tipo[i] = texto(plan, i, QStringLiteral("tipo"));
        padre[i] = texto(plan, i, QStringLiteral("id_padre"));
        // With a repeated code the first row wins: it receives the postings and the children.
        // Later rows with that code keep zero amounts but still appear in the result.
        if (!por_codigo.contains(codigo[i])) por_codigo.insert(codigo[i], i);
    }
    // The columns are looked up once here, not by name for each journal line.
    const int col_cta = lineas.indice_columna(QStringLiteral("id_cuenta"));
    const int col_debe = lineas.indice_columna(QStringLiteral("debe"));
    const int col_haber = lineas.indice_columna(QStringLiteral("haber"));
    for (int r = 0; r < lineas.num_filas(); ++r) {
        const auto it = por_codigo.constFind(lineas.valor(r, col_cta).texto().trimmed());
        // A posting to an account outside the plan is skipped and reaches no total.
        if (it == por_codigo.constEnd()) continue;
        debe[*it] += lineas.valor(r, col_debe).numero();
        haber[*it] += lineas.valor(r, col_haber).numero();
    }

    // Children of each account, in chart order; an account is its own parent's child only once.
    std::vector<std::vector<int>> hijos(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto it = por_codigo.constFind(padre[i]);
        // An account becomes a child only if its parent is in the plan, is not the account itself,
        // and this is the first row with its code. Without the last test a repeated row would hang
        // under the parent as well. Accounts left without a parent are simply roots.
        if (it != por_codigo.constEnd() && *it != i && por_codigo.value(codigo[i]) == i) hijos[*it].push_back(i);
    }

    // Post-order walk without recursion: 0 not seen, 1 on the way, 2 summed.
    std::vector<char> estado(static_cast<size_t>(n), 0);
    // The totals start as the accounts' own postings, and sumar adds the children on top.
    std::vector<Decimal> total_debe = debe, total_haber = haber;
    // Adds the children's totals to account a, so they must be final before it runs; the walk
    // below ensures that. Kinds other than "S" and "T" keep just their own postings. For an "S"
    // account with children of one kind carrying 100/0 and 0/40, the group is 100/40 and both
    // amounts are added.
    auto sumar = [&](int a) {
        if (tipo[a] != QLatin1String("S") && tipo[a] != QLatin1String("T")) return;
        const bool titulo = tipo[a] == QLatin1String("T");
        struct Grupo {
            QString tipo;
            Decimal debe, haber;
        };
        std::vector<Grupo> grupos;
        for (int h : hijos[a]) {
            if (estado[h] != 2) continue;  // a loop back to an account on the way
            if (titulo && tipo[h] != QLatin1String("S")) continue;
            auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& x) { return x.tipo == tipo[h]; });
            // insert may move the vector's storage, so g is taken again from its result and points
            // at the new group.
            if (g == grupos.end()) g = grupos.insert(grupos.end(), Grupo{tipo[h], Decimal(), Decimal()});
            g->debe += total_debe[h];
            g->haber += total_haber[h];
        }
        for (const Grupo& g : grupos) {
            // The test is on the sum, not the balance: a group of 50 debit and 50 credit is
            // carried, while one of 50 debit and -50 credit adds to zero and is left out.
            if ((g.debe + g.haber).es_cero()) continue;
            total_debe[a] += g.debe;
            total_haber[a] += g.haber;
        }
    };
    // Every row is tried as a starting point, so accounts inside a loop, which no root leads to,
    // are also summed. Starting at a child before its parent does no harm: it is finished with
    // state 2, and the parent later adds its total without walking it again.
    for (int raiz = 0; raiz < n; ++raiz) {
        if (estado[raiz] != 0) continue;
        // Each entry holds an account and the position of the next child to visit, which is what a
        // recursive call would have kept.
        std::vector<std::pair<int, size_t>> pila{{raiz, 0}};
        estado[raiz] = 1;
        while (!pila.empty()) {
            // These are references into the stack. The position is advanced before emplace_back,
            // which may move the storage and leave both dangling; neither is touched again before
            // the loop binds them anew.
            auto& [a, siguiente] = pila.back();
            if (siguiente < hijos[a].size()) {
                const int h = hijos[a][siguiente++];
                // A child on the way closes a loop and a summed one is ready, so neither is pushed
                // again.
                if (estado[h] == 0) {
                    estado[h] = 1;
                    pila.emplace_back(h, 0);
                }
                continue;
            }
            // Copied out because pop_back destroys the entry that a refers to.
            const int hecho = a;
            pila.pop_back();
            sumar(hecho);
            estado[hecho] = 2;
        }
    }

    zv::Cursor q(QStringLiteral("qResultado"),
                 {{QStringLiteral("id_cuenta"), TipoColumna::Texto, 12},
                  {QStringLiteral("descripcion"), TipoColumna::Texto, 150},
                  {QStringLiteral("debe"), TipoColumna::Numero, 12, 2},
                  {QStringLiteral("haber"), TipoColumna::Numero, 12, 2},
                  {QStringLiteral("tipo"), TipoColumna::Texto, 1},
                  {QStringLiteral("id_padre"), TipoColumna::Texto, 12},
                  {QStringLiteral("nivel"), TipoColumna::Numero, 1}});
    // Rounding waits until all the sums are done, so a parent rounds its exact total: two children
    // of 0.004 each show 0.00 while the parent shows 0.01. The rows keep the plan's order.
    for (int i = 0; i < n; ++i) {
        q.agregar_fila({Valor(codigo[i]), Valor(texto(plan, i, QStringLiteral("descripcion"))),
                        Valor(total_debe[i].redondear(2)), Valor(total_haber[i].redondear(2)), Valor(tipo[i]),
                        Valor(padre[i]), Valor(nivel_cuenta(codigo[i]))});
    }
    return q;
}

// Lays the balance out with one DEBE/HABER pair for each level, the deepest level leftmost, then
// the code and name. It stops at the first failed write and returns false, leaving the cause in
// the book for the caller to show. The number of levels comes from the whole balance, before the
// filter, so filtering does not change the columns.
bool Reportes::escribir_balance(excel::Libro& libro, const QString& encabezado, const zv::Cursor& balance,
                                bool filtro, const QString& desde_titulo, const QString& hasta_titulo) {
    int niveles = 0;
    for (int i = 0; i < balance.num_filas(); ++i)
        niveles = std::max(niveles, static_cast<int>(balance.valor(i, QStringLiteral("nivel")).entero()));
    if (!libro.escribir_texto(4, 1, encabezado)) return false;
    for (int p = 0; p < niveles; ++p) {
        if (!libro.escribir_texto(6, 2 + 2 * p, QStringLiteral("DEBE")) ||
            !libro.escribir_texto(6, 3 + 2 * p, QStringLiteral("HABER")))
            return false;
    }
    // The first column after the pairs: with 3 levels they fill columns 2 to 7 and the code goes
    // in 8.
    const int col_codigo = 2 * niveles + 2;
    if (!libro.escribir_texto(6, col_codigo, QStringLiteral("Id. Cuenta")) ||
        !libro.escribir_texto(6, col_codigo + 1, QStringLiteral("Descripción")))
        return false;
    // A blank or non-numeric bound reads as 0. The bounds count only when filtro is set.
    const long long desde = desde_titulo.trimmed().toLongLong();
    const long long hasta = hasta_titulo.trimmed().toLongLong();
    const excel::Formato monto{.numero = QStringLiteral("#,##0.00")};
    int fila = kPrimeraFilaBalance;
    for (int i = 0; i < balance.num_filas(); ++i) {
        const QString codigo = texto(balance, i, QStringLiteral("id_cuenta"));
        if (filtro) {
            // Only the first two characters are compared, both ends included: from 10 to 12 keeps
            // 101 and 1212 and drops 20. The amounts were rolled up earlier, so the filter hides
            // rows without altering the totals of those that remain.
            const long long titulo = codigo.left(2).toLongLong();
            if (titulo < desde || titulo > hasta) continue;
        }
        const int nivel = static_cast<int>(balance.valor(i, QStringLiteral("nivel")).entero());
        // A code of a length outside the levels stands as the deepest level.
        const int lugar = nivel > 0 ? nivel : niveles;
        const QString nombre = texto(balance, i, QStringLiteral("descripcion"));
        // Three spaces for each level below the first, so level 3 is indented by 6. The max keeps
        // the count from going negative when no account has a level.
        bool ok = libro.escribir_texto(fila, 1, QString(3 * std::max(0, lugar - 1), u' ') + codigo +
                                                    QStringLiteral(" - ") + nombre);
        // With 3 levels, level 3 lands in columns 2 and 3, level 2 in 4 and 5, and level 1 in 6
        // and 7.
        const int propia = 2 * (niveles - lugar) + 2;
        // Writes and formats every amount column, not just the account's own pair; the others take
        // the default Decimal.
        for (int c = 2; ok && c <= 2 * niveles + 1; ++c) {
            Decimal v;
            if (c == propia) v = balance.valor(i, QStringLiteral("debe")).numero();
            if (c == propia + 1) v = balance.valor(i, QStringLiteral("haber")).numero();
            ok = libro.escribir_numero(fila, c, v.redondear(2)) && libro.formato(fila, c, monto);
        }
        ok = ok && libro.escribir_texto(fila, col_codigo, codigo) && libro.escribir_texto(fila, col_codigo + 1, nombre);
        if (!ok) return false;
        // Advances only for rows written, so filtered accounts leave no gaps.
        ++fila;
    }
    return true;
}

// Builds the trial balance workbook: plan and journal lines are fetched, rolled up by
// balance_por_niveles and written by escribir_balance. Both queries come before the template is
// copied, so a failed one ends the report with no file made.
void Reportes::asientos_x_periodo(const QString& desde, const QString& hasta, bool filtro,
                                  const QString& cuenta_desde, const QString& cuenta_hasta) const {
    aviso(QStringLiteral("Procesando Información, Espere por favor"));
    const Contabilidad ctb;
    const auto plan = ctb.plcuentas_listado();
    if (!plan) return;
    const auto lineas = ctb.asientos_x_periodo(desde.trimmed(), hasta.trimmed());
    if (!lineas) return;
    const zv::Cursor balance = balance_por_niveles(*plan, *lineas);
    const QString encabezado = QStringLiteral("DESDE ") + nombre_periodo_tabla(ctb, desde) + QStringLiteral(" HASTA ") +
                               nombre_periodo_tabla(ctb, hasta);
    const auto ruta = plantillas::copiar(QStringLiteral("AsPlCta.xlsx"), QStringLiteral("Pdr"));
    if (!ruta) return;
    excel::Libro libro;
    // Open, write and save run in that order and the first failure stops the rest. The file is
    // shown only after a successful save.
    if (!libro.abrir(*ruta) || !escribir_balance(libro, encabezado, balance, filtro, cuenta_desde, cuenta_hasta) ||
        !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return;
    }
    shell::abrir_archivo(*ruta);
    aviso(QStringLiteral("Excel Generado"), 1);
    zv::mensajes().aviso(QStringLiteral("Excel Generado"));
}

// Writes one row for each journal line across columns 1 to 12, in the order received. Any failed
// write ends it with false, and the callers take the message from the book.
bool Reportes::escribir_detalle_asientos(excel::Libro& libro, const QString& nombre_desde, const QString& nombre_hasta,
                                         const zv::Cursor& lineas) {
    if (!libro.escribir_texto(3, 2, nombre_desde) || !libro.escribir_texto(4, 2, nombre_hasta)) return false;
    const excel::Formato monto{.numero = QStringLiteral("#,##0.00")};
    const int total = lineas.num_filas();
    // Limits the notices to about one in each hundredth of the rows: 1000 lines give a step of 10.
    // Below 100 lines the division gives 0, and the max raises it to 1 so the modulo below never
    // divides by zero.
    const int paso = std::max(1, total / 100);
    for (int r = 0; r < total; ++r) {
        const int fila = kPrimeraFilaDetalle + r;
        const QDate fecha = lineas.valor(r, QStringLiteral("fec_asiento")).fecha();
        // The chain stops at the first failed write. An empty or invalid date counts as success
        // and leaves column 2 untouched.
        bool ok = libro.escribir_texto(fila, 1, texto(lineas, r, QStringLiteral("id_registro"))) &&
                  (zv::es_fecha_vacia(fecha) || !fecha.isValid() || libro.escribir_fecha(fila, 2, fecha)) &&
                  libro.escribir_texto(fila, 3, texto(lineas, r, QStringLiteral("id_cuenta"))) &&
                  libro.escribir_texto(fila, 4, texto(lineas, r, QStringLiteral("desc_cuenta"))) &&
                  libro.escribir_numero(fila, 5, lineas.valor(r, QStringLiteral("debe")).numero()) &&
                  libro.formato(fila, 5, monto) &&
                  libro.escribir_numero(fila, 6, lineas.valor(r, QStringLiteral("haber")).numero()) &&
                  libro.formato(fila, 6, monto);
        // Person ids and identity and tax numbers as texts, so their leading zeros stay.
        static const char* const kTextos[] = {"sernum_emitido", "id_persona", "numdni", "numruc", "nompersona",
                                              "nomuserregistra"};
        // The six names fill columns 7 to 12 in array order; a name added there needs this bound
        // raised too.
        for (int c = 0; ok && c < 6; ++c)
            ok = libro.escribir_texto(fila, 7 + c, texto(lineas, r, QString::fromLatin1(kTextos[c])));
        if (!ok) return false;
        // The last row always reports, so the progress ends at 100.00% even when the step does not
        // divide the total.
        if ((r + 1) % paso == 0 || r + 1 == total)
            aviso(QStringLiteral("Construtendo Excel ") + QString::number(100.0 * (r + 1) / total, 'f', 2) +
                  QStringLiteral("% ... Espere por favor"));
    }
    return true;
}

// The template is copied before the journal is queried, the reverse of asientos_x_periodo. A
// period whose name cannot be obtained gives a blank heading instead of stopping the report.
void Reportes::asientos_detallado_por_periodo(const QString& desde, const QString& hasta) const {
    aviso(QStringLiteral("Obteniendo Información de la base de datos"));
    aviso(QStringLiteral("Construyendo Archivo de Excel"));
    const auto ruta = plantillas::copiar(QStringLiteral("plDetAsientos.xlsx"), QStringLiteral("Pdr"));
    if (!ruta) return;
    const auto lineas = Contabilidad().asientos_x_periodo(desde.trimmed(), hasta.trimmed());
    if (!lineas) return;
    const auto& sis = procedimientos::sistema();
    excel::Libro libro;
    if (!libro.abrir(*ruta) ||
        !escribir_detalle_asientos(libro, sis.obtener_nombre_periodo(desde.trimmed()).value_or(QString()),
                                   sis.obtener_nombre_periodo(hasta.trimmed()).value_or(QString()), *lineas) ||
        !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return;
    }
    aviso(QStringLiteral("Excel Generado"), 1);
    zv::mensajes().aviso(QStringLiteral("Excel Generado"));
    shell::abrir_archivo(*ruta);
}

// Sorted by issue date, then document, entry date and account. The layout groups by document, so
// one document's lines must be adjacent; id_doccabec keeps apart documents issued on the same day.
zv::Cursor Reportes::filas_asientos_documentos(const zv::Cursor& lineas) {
    zv::Cursor q = lineas;
    q.set_nombre(QStringLiteral("qDatos"));
    q.ordenar({{QStringLiteral("fecemison_doc")}, {QStringLiteral("id_doccabec")}, {QStringLiteral("fec_asiento")},
               {QStringLiteral("id_cuenta")}});
    return q;
}

// The period names go in as globals, and an unknown period leaves its name blank. Nothing is
// printed if the lines cannot be fetched.
void Reportes::asientos_documentos_periodo(const QString& desde, const QString& hasta) const {
    const Contabilidad ctb;
    reportes::Globales g;
    g.set(QStringLiteral("lcnomdesde"), nombre_periodo_tabla(ctb, desde));
    g.set(QStringLiteral("lcnomhasta"), nombre_periodo_tabla(ctb, hasta));
    const auto lineas = ctb.asientos_x_periodo(desde.trimmed(), hasta.trimmed());
    if (!lineas) return;
    // The layout groups the lines by document itself.
    imprimir(QStringLiteral("rpt_doccontabilizados"), QStringLiteral("C"), filas_asientos_documentos(*lineas), g, false);
}

}  // namespace datos

namespace datos {

bool Reportes::amarres_concepto_ctactable() const {
    auto filas = consultar(QStringLiteral("ctb_rpt_amarres_concepto_ctactable"));
    if (!filas) return false;
    filas->set_nombre(QStringLiteral("qRptAmarres"));
    imprimir(QStringLiteral("rpt_concepto_ctactable"), QStringLiteral("C"), *filas, {}, false);
    return true;
}

// Account first, then entry date, so each account's movements run together in time order.
zv::Cursor Reportes::filas_libro_mayor(const zv::Cursor& lineas) {
    zv::Cursor q = lineas;
    q.set_nombre(QStringLiteral("qResultado"));
    q.ordenar({{QStringLiteral("id_cuenta")}, {QStringLiteral("fec_asiento")}});
    return q;
}

// The period is trimmed before the query, while the account bounds are passed exactly as received.
// A missing period row only blanks pperiodo.
bool Reportes::libro_mayor_x_periodo(const QString& periodo, const QString& cuenta_desde, const QString& cuenta_hasta) const {
    const Contabilidad ctb;
    const auto lineas = ctb.ctb_libro_mayor_analisis(periodo.trimmed(), cuenta_desde, cuenta_hasta);
    if (!lineas) return false;
    reportes::Globales g;
    g.set(QStringLiteral("pperiodo"), nombre_periodo_tabla(ctb, periodo));
    imprimir(QStringLiteral("Libro_Mayor"), QStringLiteral("C"), filas_libro_mayor(*lineas), g, false);
    return true;
}

// Writes the concepts from row 7 on, one sheet column for each name in kColumnas. The array's
// order is the sheet's column order, and its 21 names must match the bound of the inner loop.
bool Reportes::escribir_configuracion_conceptos(excel::Libro& libro, const zv::Cursor& conceptos) {
    static const char* const kColumnas[] = {
        "id_concepto",        "desc_larga",         "ahorro",
        "ingreso",            "egreso",             "afecto_impuesto",
        "debe_provis_afecto", "debe_provis_impuesto", "haber_provis_afecto",
        "haber_provis_impuesto", "debe_provis_fracc", "haber_provis_facc",
        "haber_provis_frac_capital", "debe_movcja",  "haber_movcja",
        "debe_caja_ingreso",  "haber_caja_ingreso_impuesto", "debe_cuenta_banco",
        "debe_reconoc",       "haber_reconoc",      "estado"};
    std::vector<int> col;
    // Positions are found once for all the rows; a negative one marks a column the query did not
    // return.
    for (const char* c : kColumnas) col.push_back(conceptos.indice_columna(QString::fromLatin1(c)));
    const int total = conceptos.num_filas();
    const int paso = std::max(1, total / 100);
    for (int r = 0; r < total; ++r) {
        for (int c = 0; c < 21; ++c) {
            // A missing column yields an empty Valor, so its cell is written without stopping the
            // export. The const reference keeps that temporary alive until the end of the
            // iteration.
            const Valor& v = col[static_cast<size_t>(c)] < 0 ? Valor() : conceptos.valor(r, col[static_cast<size_t>(c)]);
            // Codes and accounts stay texts (their leading zeros); the flags are numbers.
            const bool ok = v.es_numero() ? libro.escribir_numero(7 + r, 1 + c, v.numero())
                                          : libro.escribir_texto(7 + r, 1 + c, v.texto().trimmed());
            if (!ok) return false;
        }
        if ((r + 1) % paso == 0 || r + 1 == total)
            aviso(QStringLiteral("Procesando al ") + QString::number(100.0 * (r + 1) / total, 'f', 2) + u'%');
    }
    return true;
}

// The query runs before the template is copied, so its failure makes no file. True is returned
// only once the book has been saved; the file is opened after that.
bool Reportes::configuracion_conceptos() const {
    const auto conceptos = consultar(QStringLiteral("cja_rpt_configuracion_conceptos"));
    if (!conceptos) return false;
    aviso(QStringLiteral("Construyendo Archivo de Excel"));
    const auto ruta = plantillas::copiar(QStringLiteral("PlConfConceptos.xlsx"), QStringLiteral("Pdr"));
    if (!ruta) return false;
    excel::Libro libro;
    if (!libro.abrir(*ruta) || !escribir_configuracion_conceptos(libro, *conceptos) || !libro.guardar()) {
        zv::mensajes().aviso(libro.error());
        return false;
    }
    aviso(QString());
    zv::mensajes().aviso(QStringLiteral("Archivo de Excel Generado"));
    shell::abrir_archivo(*ruta);
    return true;
}

}  // namespace datos
