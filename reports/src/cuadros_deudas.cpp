/*
 * Turns cursors of debt lines into boards, report rows and a concept cross-tab, and writes several
 * of them to Excel sheets. PendientesPago and DeudasPersona keep the lines they are given; their
 * constructors build a list of persons and, parallel to it, the line numbers of each person, and
 * their other methods take a row of that list as the person. The free functions that build rows
 * return new cursors, while ordenar_cuadro sorts its argument in place. The writers stop at the
 * first failed write and return false, and leave opening and saving the workbook to the caller.
 */
#include "reports/cuadros_deudas.h"

#include <QColor>
#include <QHash>
#include <algorithm>
#include <map>
#include <utility>

#include "reports/reportes.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace reports {

using zv::Columna;
using zv::Cursor;
using zv::Decimal;
using zv::TipoColumna;
using zv::Valor;

namespace {

Columna texto(const char* n, int ancho) { return {QString::fromLatin1(n), TipoColumna::Texto, ancho, 0}; }
Columna monto(const char* n) { return {QString::fromLatin1(n), TipoColumna::Numero, 10, 2}; }
Columna monto(const QString& n) { return {n, TipoColumna::Numero, 10, 2}; }

QString recortado(const Cursor& c, int fila, int col) { return c.valor(fila, col).texto().trimmed(); }

// cuadro lays these names over the amounts of SumaConceptos by position, and escribir does the
// same with its own headings. Order and length must therefore agree with billing's two board
// tables; a column added in one place has to be added in all of them.
const QStringList kCuadroSocio = {"manten", "aporta", "asist", "conselect", "consagua", "cable", "alqmesas", "multas"};
const QStringList kCuadroInquilino = {"alquiler", "conselect", "consagua", "alqmesas"};

}  // namespace

// ---------------------------------------------------------------- pending-payment board

PendientesPago::PendientesPago(Cursor lineas, const QStringList& multas, const procedimientos::Parametros& p)
    : lineas_(std::move(lineas)),
      personas_(QStringLiteral("qPersonas"), {texto("id_persona", 8), texto("apenom", 120), texto("tipo_persona", 1)}),
      socio_(billing::ColumnasConcepto::desde_tabla(billing::tabla_cuadro_socio(), p, multas)),
      inquilino_(billing::ColumnasConcepto::desde_tabla(billing::tabla_cuadro_inquilino(), p)) {
    // One person while grouping: the identifier, name and type come from the first line met, and
    // lineas holds row numbers of lineas_ instead of copies of the rows.
    struct Persona {
        QString id, apenom, tipo;
        std::vector<int> lineas;
    };
    std::vector<Persona> ps;
    // Maps a trimmed identifier to its position in ps. A position stays valid when ps grows, where
    // a pointer to an element would not.
    QHash<QString, int> indice;
    const int cid = lineas_.indice_columna(QStringLiteral("id_persona"));
    const int cnom = lineas_.indice_columna(QStringLiteral("apenom"));
    const int ctipo = lineas_.indice_columna(QStringLiteral("tipo_persona"));
    for (int i = 0; i < lineas_.num_filas(); ++i) {
        const QString id = recortado(lineas_, i, cid);
        auto it = indice.constFind(id);
        if (it == indice.constEnd()) {
            it = indice.insert(id, static_cast<int>(ps.size()));
            ps.push_back({id, recortado(lineas_, i, cnom), recortado(lineas_, i, ctipo), {}});
        }
        ps[static_cast<size_t>(*it)].lineas.push_back(i);
    }
    // The type goes in descending order, so "S" comes before "I", and within a type the
    // identifiers ascend as text.
    std::stable_sort(ps.begin(), ps.end(), [](const Persona& a, const Persona& b) {
        return a.tipo != b.tipo ? a.tipo > b.tipo : a.id < b.id;
    });
    // Both lists are filled in the same pass, after the sort, so that row p of personas_ and
    // lineas_persona_[p] are the same person. cuadro and escribir depend on this; sorting
    // personas_ later on its own would give people each other's debts.
    for (auto& x : ps) {
        personas_.agregar_fila({x.id, x.apenom, x.tipo});
        lineas_persona_.push_back(std::move(x.lineas));
    }
}

// Only "S" selects the member columns; a blank or any other type falls to the tenant ones.
bool PendientesPago::columnas_socio(const QString& tipo_persona) { return tipo_persona.trimmed() == QLatin1String("S"); }

// Headings for the columns of cuadro in their order, without its last one: cuadro also carries
// id_periodo at the end, so it has 10 columns for 9 headings for a member, and 6 for 5 for a
// tenant.
QStringList PendientesPago::encabezados(bool socio) {
    if (socio)
        return {QStringLiteral("Periodo"), QStringLiteral("Manten"), QStringLiteral("Aporta"), QStringLiteral("Asist."),
                QStringLiteral("Cons. Elect"), QStringLiteral("Cons. Agua"), QStringLiteral("Cable"),
                QStringLiteral("Alq. Mesas"), QStringLiteral("Multas")};
    return {QStringLiteral("Periodo"), QStringLiteral("Alquiler"), QStringLiteral("Cons. Elect"),
            QStringLiteral("Cons. Agua"), QStringLiteral("Alq. Mesas")};
}

Cursor PendientesPago::cuadro(int persona) const {
    const bool socio = columnas_socio(personas_.valor(persona, 2).texto());
    std::vector<Columna> cols{texto("nomperiodo", 25)};
    for (const QString& n : socio ? kCuadroSocio : kCuadroInquilino) cols.push_back(monto(n));
    cols.push_back(texto("id_periodo", 6));
    Cursor c(QStringLiteral("qCuadro"), cols);
    // Keeps lineas_persona_ from being indexed out of range; the cursor returned here has its
    // columns but no rows.
    if (persona < 0 || persona >= static_cast<int>(lineas_persona_.size())) return c;

    billing::SumaConceptos suma(socio ? socio_ : inquilino_, true);
    QHash<QString, QString> nombres;
    const int cper = lineas_.indice_columna(QStringLiteral("id_periodo"));
    const int cnom = lineas_.indice_columna(QStringLiteral("nomperiodo"));
    const int ccon = lineas_.indice_columna(QStringLiteral("id_concepto"));
    const int csal = lineas_.indice_columna(QStringLiteral("saldo"));
    for (int i : lineas_persona_[static_cast<size_t>(persona)]) {
        const QString per = recortado(lineas_, i, cper);
        // The first line of a period gives its name; later lines with the same identifier do not
        // replace it.
        if (!nombres.contains(per)) nombres.insert(per, recortado(lineas_, i, cnom));
        suma.sumar({per}, lineas_.valor(i, ccon).texto(), lineas_.valor(i, csal).numero());
    }
    // The key is a list with the period as its one element, as passed to sumar above. Each row is
    // built by position: period name, the amounts, then the period identifier, matching cols.
    for (const auto& [clave, montos] : suma.filas()) {
        const QString& per = clave.front();
        // Lines with a blank period are summed together under the empty key and get this fixed
        // label in place of a name.
        zv::Fila f{per.isEmpty() ? QStringLiteral("SIN PERIODO ASIG.") : nombres.value(per)};
        for (const Decimal& m : montos) f.emplace_back(m);
        f.emplace_back(per);
        c.agregar_fila(std::move(f));
    }
    return c;
}

// Writes the persons one below the other, each as a shaded heading row followed by one row per
// period, with no gap between them. If the first person has two periods, it takes sheet rows 5, 6
// and 7, and the next heading falls on row 8. antes may be empty; otherwise it is called with the
// person's row before anything of that person is written.
bool PendientesPago::escribir(excel::Libro& libro, const std::function<void(int)>& antes) const {
    static const QStringList socio = {"Mantenimiento", "Aportación", "Asistencia", "Cons.Elect",
                                      "Cons. Agua",    "Cable",      "Alq. Mesa",  "Multas"};
    static const QStringList inquilino = {"Alquiler", "Cons.Elect", "Cons. Agua", "Alq. Mesa"};
    const excel::Formato gris{.relleno = QColor(217, 217, 217)};
    // The counter is raised before each write, so the first row used is 5.
    int fila = 4;
    bool ok = true;
    for (int p = 0; ok && p < personas_.num_filas(); ++p) {
        if (antes) antes(p);
        const bool es_socio = columnas_socio(personas_.valor(p, 2).texto());
        const QStringList& textos = es_socio ? socio : inquilino;
        ++fila;
        ok = libro.escribir_texto(fila, 1, recortado(personas_, p, 0) + QStringLiteral(" - ") + recortado(personas_, p, 1)) &&
             libro.formato(fila, 1, gris);
        for (int i = 0; ok && i < textos.size(); ++i)
            ok = libro.escribir_texto(fila, 2 + i, textos[i]) && libro.formato(fila, 2 + i, gris);
        const Cursor c = cuadro(p);
        for (int r = 0; ok && r < c.num_filas(); ++r) {
            ++fila;
            ok = libro.escribir_texto(fila, 1, recortado(c, r, 0));
            // Column 0 of the board is the period name, hence 1 + i for the amount, which goes to
            // sheet column 2 + i under its heading. The loop ends with the headings, so id_periodo
            // at the end of the row is not written.
            for (int i = 0; ok && i < textos.size(); ++i) ok = libro.escribir_numero(fila, 2 + i, c.valor(r, 1 + i).numero());
        }
    }
    return ok;
}

// ---------------------------------------------------------------- period board

void ordenar_cuadro(Cursor& filas, int opcion) {
    static const char* const columnas[] = {"id_socio", "apenom", "desc_puesto"};
    // The option counts from 1, so 2 picks columnas[1], "apenom". Any value outside 1 to 3 leaves
    // the rows in the order they came, and the test also keeps the array index in range.
    if (opcion >= 1 && opcion <= 3) filas.ordenar({{QString::fromLatin1(columnas[opcion - 1])}});
}

bool escribir_cuadro_periodo(excel::Libro& libro, const Cursor& filas, const QString& id_periodo,
                             const QString& nomperiodo, bool socios) {
    // These are column names to look up in the cursor, not headings, so their spelling has to
    // match the cursor's exactly. Their order is the order of the sheet's columns.
    static const QStringList socio = {"id_socio",   "apenom",    "desc_puesto", "mantenimiento", "aprotacion", "asistencia",
                                      "cons_elect", "cons_agua", "cable",       "alqmesas",      "multas"};
    static const QStringList inquilino = {"id_socio",   "apenom",    "desc_puesto", "alquiler",
                                          "cons_elect", "cons_agua", "alqmesas"};
    const QStringList& cols = socios ? socio : inquilino;
    std::vector<int> pos;
    // Positions are looked up once here, so the loop over rows and fields does not search by name
    // for each cell.
    for (const QString& n : cols) pos.push_back(filas.indice_columna(n));
    bool ok = libro.escribir(5, 3, Valor(nomperiodo));
    for (int r = 0; ok && r < filas.num_filas(); ++r) {
        // Data starts at sheet row 8, with the period repeated in column 2 on each row. The fields
        // follow from column 3: the 11 of a member end in column 13, the 7 of a tenant in column
        // 9.
        ok = libro.escribir(8 + r, 2, Valor(id_periodo));
        for (size_t i = 0; ok && i < pos.size(); ++i) ok = libro.escribir(8 + r, 3 + static_cast<int>(i), filas.valor(r, pos[i]));
    }
    return ok;
}

// ---------------------------------------------------------------- debts at a period

Cursor filas_consolidadas(const Cursor& deudas) {
    // The amounts that make up the subtotal, in the order of the cursor's columns from "mantenim"
    // to "alqmesas". The row is filled by position, so the two lists must change together.
    static const char* const sumas[] = {"mantenim", "aporta", "asistsocial", "conselect", "consagua", "cable", "alqmesas"};
    Cursor c(QStringLiteral("qRptDeudas"),
             {texto("id_persona", 8), texto("apenom", 220), monto("mantenim"), monto("aporta"), monto("asistsocial"),
              monto("conselect"), monto("consagua"), monto("cable"), monto("alqmesas"), monto("subtotal"), monto("multas"),
              monto("total")});
    for (int i = 0; i < deudas.num_filas(); ++i) {
        zv::Fila f{deudas.valor(i, QStringLiteral("id_persona")), deudas.valor(i, QStringLiteral("apenom"))};
        Decimal subtotal;
        for (const char* s : sumas) {
            const Decimal m = deudas.valor(i, QString::fromLatin1(s)).numero();
            subtotal += m;
            f.emplace_back(m);
        }
        // Fines stay out of the subtotal and enter only the total. With mantenim 10, cable 5 and
        // multas 3, the rest being zero, the row gets subtotal 15 and total 18.
        const Decimal multas = deudas.valor(i, QStringLiteral("multas")).numero();
        f.emplace_back(subtotal);
        f.emplace_back(multas);
        f.emplace_back(subtotal + multas);
        c.agregar_fila(std::move(f));
    }
    c.ordenar({{QStringLiteral("id_persona")}});
    return c;
}

// Makes one row per person and period out of one line per debt. SumaConceptos spreads the balances
// over the concept columns under the key {person, period}, and the names, which it does not take,
// are kept beside it under the same key.
Cursor filas_detalladas(const Cursor& lineas, const procedimientos::Parametros& p) {
    Cursor c(QStringLiteral("qRptDeudasdet"),
             {texto("idregistro", 14), texto("id_persona", 8), texto("apenom", 220), monto("manten"), monto("aportc"),
              monto("asistsoc"), monto("conselect"), monto("consagua"), monto("cnxcable"), monto("alqmesas"),
              monto("subtotal"), monto("multas"), monto("total"), texto("idperiodo", 6), texto("nomperiodo", 35)});
    billing::SumaConceptos suma(billing::ColumnasConcepto::desde_tabla(billing::tabla_deuda_detallada(), p), false);
    std::map<QStringList, std::pair<QString, QString>> nombres;  // key: name, period's name
    const int cid = lineas.indice_columna(QStringLiteral("id_persona"));
    const int cnom = lineas.indice_columna(QStringLiteral("apenom"));
    const int cper = lineas.indice_columna(QStringLiteral("id_periodo"));
    const int cnp = lineas.indice_columna(QStringLiteral("nomperiodo"));
    const int ccon = lineas.indice_columna(QStringLiteral("id_concepto"));
    const int csal = lineas.indice_columna(QStringLiteral("saldo"));
    for (int i = 0; i < lineas.num_filas(); ++i) {
        const QStringList clave{recortado(lineas, i, cid), recortado(lineas, i, cper)};
        suma.sumar(clave, lineas.valor(i, ccon).texto(), lineas.valor(i, csal).numero());
        // The first line of each key supplies both names, so a different spelling in a later line
        // has no effect.
        if (!nombres.count(clave)) nombres.emplace(clave, std::pair{lineas.valor(i, cnom).texto(), lineas.valor(i, cnp).texto()});
    }
    for (const auto& [clave, m] : suma.filas()) {
        // Each key given to sumar was also put in nombres, so at() finds it.
        const auto& [apenom, nomperiodo] = nombres.at(clave);
        Decimal subtotal;
        // Positions 0 to 6 are the concept columns from "manten" to "alqmesas", and position 7 is
        // the fines, added only to the total. The billing table must therefore yield at least
        // eight amounts in this order.
        for (int k = 0; k < 7; ++k) subtotal += m[static_cast<size_t>(k)];
        // The record identifier joins person and period: "S0000012" and "202401" give
        // "S0000012202401", which fills the 14 characters of the column.
        zv::Fila f{clave[0] + clave[1], clave[0], apenom};
        for (int k = 0; k < 7; ++k) f.emplace_back(m[static_cast<size_t>(k)]);
        f.emplace_back(subtotal);
        f.emplace_back(m[7]);
        f.emplace_back(subtotal + m[7]);
        f.emplace_back(clave[1]);
        f.emplace_back(nomperiodo);
        c.agregar_fila(std::move(f));
    }
    return c;
}

QString titulo_consolidado(const QString& id_periodo) {
    QString nombre;
    // Without a system object, or when the period has no name to give, the title ends after the
    // colon instead of failing.
    if (const auto& s = zv::ctx().osistema)
        nombre = s->obtener_nombre_periodo(id_periodo).value_or(QString());
    return QStringLiteral("CONSOLIDADO A: ") + nombre;
}

// ---------------------------------------------------------------- debts by concept

CruceConceptos cruce_conceptos(const Cursor& lineas, const Cursor& catalogo) {
    // Works in two passes over the lines: the first finds which concepts occur, since each becomes
    // a column and the cursor's shape must be known before rows are added; the second adds up the
    // balances per person.
    CruceConceptos r;
    const int cid = lineas.indice_columna(QStringLiteral("id_persona"));
    const int cnom = lineas.indice_columna(QStringLiteral("apepat_persona"));
    const int ccon = lineas.indice_columna(QStringLiteral("id_concepto"));
    const int csal = lineas.indice_columna(QStringLiteral("saldo"));
    std::vector<int> kept;
    for (int i = 0; i < lineas.num_filas(); ++i) {
        // Lines without a person are dropped. The second pass goes over kept, so it sees the same
        // lines, and a concept found only on dropped lines gets no column.
        if (recortado(lineas, i, cid).isEmpty()) continue;
        kept.push_back(i);
        const QString k = recortado(lineas, i, ccon);
        if (!r.conceptos.contains(k)) r.conceptos << k;
    }
    // The sort makes the column order independent of the order of the lines. It compares text, so
    // "10" comes before "9".
    std::sort(r.conceptos.begin(), r.conceptos.end());
    QHash<QString, int> columna;
    for (int k = 0; k < r.conceptos.size(); ++k) columna.insert(r.conceptos[k], k);
    QHash<QString, QString> cortas;
    for (int i = 0; i < catalogo.num_filas(); ++i)
        cortas.insert(catalogo.valor(i, QStringLiteral("id_concepto")).texto().trimmed(),
                      catalogo.valor(i, QStringLiteral("desc_corta")).texto().trimmed());
    // A concept absent from the catalogue gets an empty description, which keeps descripciones the
    // same length as conceptos; escribir_cruce reads both with one index.
    for (const QString& k : r.conceptos) r.descripciones << cortas.value(k);

    std::vector<Columna> cols{texto("Id_Persona", 8), texto("ApeNom", 120)};
    // With n concepts, concept k sits in column 2 + k, Total in 2 + n and Tipo in 3 + n.
    // escribir_cruce reads the cursor by these positions.
    for (const QString& k : r.conceptos) cols.push_back(monto(QStringLiteral("c_") + k));
    cols.push_back(monto("Total"));
    cols.push_back(texto("Tipo", 1));
    r.filas = Cursor(QStringLiteral("qDeudas"), cols);

    struct Fila {
        Valor id, nombre;
        std::vector<Decimal> montos;
    };
    std::vector<Fila> filas;
    // The key is identifier and name together, so one identifier seen with two names gives two
    // rows. The value is the position in filas.
    std::map<std::pair<QString, QString>, size_t> indice;
    const size_t n = static_cast<size_t>(r.conceptos.size());
    for (int i : kept) {
        const Valor& id = lineas.valor(i, cid);
        const Valor& nom = lineas.valor(i, cnom);
        // filas.size() is taken before the push, so it is the position the new person is about to
        // get. For a known pair try_emplace changes nothing and returns the existing entry.
        auto [it, nuevo] = indice.try_emplace({id.texto(), nom.texto()}, filas.size());
        if (nuevo) filas.push_back({id, nom, std::vector<Decimal>(n)});
        // Each balance is rounded before it is added, so the totals agree with the rounded lines:
        // 1.004 twice gives 2.00, where rounding the sum would give 2.01.
        filas[it->second].montos[static_cast<size_t>(columna.value(recortado(lineas, i, ccon)))] +=
            lineas.valor(i, csal).numero().redondear(2);
    }
    for (auto& f : filas) {
        zv::Fila v{f.id, f.nombre};
        Decimal total;
        for (const Decimal& m : f.montos) {
            total += m;
            v.emplace_back(m);
        }
        v.emplace_back(total);
        // The type is derived from the identifier's first letter: "S" for those that start with S,
        // "I" for the others.
        v.emplace_back(f.id.texto().trimmed().startsWith(u'S') ? QStringLiteral("S") : QStringLiteral("I"));
        r.filas.agregar_fila(std::move(v));
    }
    r.filas.ordenar({{QStringLiteral("Tipo"), true}, {QStringLiteral("ApeNom")}});
    return r;
}

// Headings go to row 4 and data starts at row 5. The total moves ahead of the concepts on the
// sheet: with 3 concepts it is read from cursor column 5 and written to column 3, while the
// concepts go from cursor columns 2 to 4 to sheet columns 4 to 6. Tipo is not written.
bool escribir_cruce(excel::Libro& libro, const CruceConceptos& c) {
    const excel::Formato azul{.relleno = QColor(0, 128, 192), .color = QColor(255, 255, 255)};
    bool ok = true;
    for (int k = 0; ok && k < c.conceptos.size(); ++k)
        ok = libro.escribir_texto(4, 4 + k, c.conceptos[k] + QStringLiteral(" - ") + c.descripciones[k]) &&
             libro.formato(4, 4 + k, azul);
    const int n = static_cast<int>(c.conceptos.size());
    for (int r = 0; ok && r < c.filas.num_filas(); ++r) {
        const int fila = 5 + r;
        ok = libro.escribir(fila, 1, c.filas.valor(r, 0)) && libro.escribir(fila, 2, c.filas.valor(r, 1)) &&
             libro.escribir_numero(fila, 3, c.filas.valor(r, 2 + n).numero());
        for (int k = 0; ok && k < n; ++k) ok = libro.escribir_numero(fila, 4 + k, c.filas.valor(r, 2 + k).numero());
    }
    return ok;
}

// ---------------------------------------------------------------- pending debts per person

DeudasPersona::DeudasPersona(Cursor lineas)
    : lineas_(std::move(lineas)), personas_(QStringLiteral("qPersonas"), {texto("id_persona", 8), texto("apepat_persona", 120)}) {
    // Groups the lines by the exact pair of identifier and name, orders each group by issue date,
    // and then sorts the persons by name while keeping track of which group is whose.
    const int cid = lineas_.indice_columna(QStringLiteral("id_persona"));
    const int cnom = lineas_.indice_columna(QStringLiteral("apepat_persona"));
    const int cfec = lineas_.indice_columna(QStringLiteral("fecemision"));
    std::map<std::pair<QString, QString>, int> indice;
    std::vector<std::vector<int>> grupos;
    for (int i = 0; i < lineas_.num_filas(); ++i) {
        // The row count before the insertion is the number of the new person's row, and grupos
        // grows in step with personas_, so the same number serves as index for both.
        auto [it, nuevo] =
            indice.try_emplace({lineas_.valor(i, cid).texto(), lineas_.valor(i, cnom).texto()}, personas_.num_filas());
        if (nuevo) {
            personas_.agregar_fila({lineas_.valor(i, cid), lineas_.valor(i, cnom)});
            grupos.emplace_back();
        }
        grupos[static_cast<size_t>(it->second)].push_back(i);
    }
    // Being stable, the sort leaves lines issued on the same date in the order they arrived.
    for (auto& g : grupos)
        std::stable_sort(g.begin(), g.end(),
                         [&](int a, int b) { return lineas_.valor(a, cfec).fecha() < lineas_.valor(b, cfec).fecha(); });
    // The list by name; each person keeps its lines through the sort.
    personas_.agregar_columna({QStringLiteral("grupo"), TipoColumna::Numero, 6, 0});
    // Each row is stamped with its group number before the sort moves it. If B was met first and A
    // second, they get 0 and 1; after the sort A is row 0 and still carries 1, so it takes
    // grupos[1] below.
    for (int p = 0; p < personas_.num_filas(); ++p) personas_.set_valor(p, 2, Valor(p));
    personas_.ordenar({{QStringLiteral("apepat_persona")}});
    // Each group number occurs on one row only, so moving the vectors out of grupos is sound.
    for (int p = 0; p < personas_.num_filas(); ++p)
        lineas_persona_.push_back(std::move(grupos[static_cast<size_t>(personas_.valor(p, 2).entero())]));
    // The stamp has served its purpose once lineas_persona_ is in the new order, so the public
    // list goes back to identifier and name.
    personas_ = personas_.proyectar({QStringLiteral("id_persona"), QStringLiteral("apepat_persona")});
    personas_.set_nombre(QStringLiteral("qPersonas"));
}

// Copies out the person's lines in date order, with all the columns of the source. An index out of
// range gives the same columns without rows.
Cursor DeudasPersona::lineas(int persona) const {
    Cursor c(QStringLiteral("qLineas"), lineas_.columnas());
    if (persona < 0 || persona >= static_cast<int>(lineas_persona_.size())) return c;
    for (int i : lineas_persona_[static_cast<size_t>(persona)]) c.agregar_fila(lineas_.fila(i));
    return c;
}

// Returns rows of personas_, those whose identifier starts with S first and the others after them,
// each part still in name order. Persons with a blank identifier are left out, and so is their
// debt in escribir. For identifiers I1, S2, blank, S5 the result is 1, 3, 0.
std::vector<int> DeudasPersona::orden_exportacion() const {
    std::vector<int> socios, otros;
    for (int p = 0; p < personas_.num_filas(); ++p) {
        const QString id = personas_.valor(p, 0).texto().trimmed();
        if (id.isEmpty()) continue;
        (id.startsWith(u'S') ? socios : otros).push_back(p);
    }
    socios.insert(socios.end(), otros.begin(), otros.end());
    return socios;
}

// Writes a plain list from sheet row 6 on, one row per line and no heading per person, with the
// person repeated in the first two columns. antes receives the person's row in personas_, which
// follows orden_exportacion and so need not rise from call to call.
bool DeudasPersona::escribir(excel::Libro& libro, const std::function<void(int)>& antes) const {
    static const char* const campos[] = {"id_persona", "apepat_persona", "id_concepto", "desc_concepto", "fecemision",
                                         "per_asignado", "saldo",        "user_registra", "dsc_puesto"};
    std::vector<int> pos;
    for (const char* n : campos) pos.push_back(lineas_.indice_columna(QString::fromLatin1(n)));
    int fila = 5;
    bool ok = true;
    for (int p : orden_exportacion()) {
        if (!ok) break;
        if (antes) antes(p);
        for (int i : lineas_persona_[static_cast<size_t>(p)]) {
            ++fila;
            for (int k = 0; ok && k < 9; ++k) {
                const Valor& v = lineas_.valor(i, pos[static_cast<size_t>(k)]);
                // Only the concept description, field 3, is turned into trimmed text; the other
                // values are handed over as they are, so that dates and amounts are not made into
                // text here.
                ok = libro.escribir(fila, 1 + k, k == 3 ? Valor(v.texto().trimmed()) : v);
            }
        }
    }
    return ok;
}

}  // namespace reports

// Passes on the optional from consultar untouched, so the caller has to test it before using the
// cursor.
std::optional<zv::Cursor> datos::Reportes::conceptos_multa() const { return consultar(QStringLiteral("rpt_conceptos_multa")); }
