/*
 * Holds a table in memory: typed columns, and rows of values kept exactly as wide as the column
 * list, so a cell can be reached by plain index. Column names are turned into positions first, and
 * an unknown name becomes -1, which reads as null and is ignored on writing. Sorting compares by
 * the column's type, while searching compares by the type of the value sought and grouping by a
 * text key built from the cells. Sorting, deleting and appending change the cursor itself;
 * filtering, grouping and projecting build another one and leave this one as it was.
 */
#include "zentavo/cursor.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <atomic>

namespace zv {

namespace {

// One shared null that outlives every cursor, so that reads outside the table can still return a
// reference.
const Valor& valor_nulo() {
    static const Valor nulo;
    return nulo;
}

// Collation weights for Spanish order without regard to case or accents: each base letter
// weighs twice its code, and ñ sits between n and o. Accents only break ties.
struct Clave {
    // Both vectors get one entry per character, so position i speaks of the same letter in each.
    std::vector<char32_t> primaria;
    std::vector<char32_t> secundaria;
};

Clave clave_espanol(const QString& texto) {
    Clave k;
    const QString s = QStringView(texto).trimmed().toString();
    k.primaria.reserve(s.size());
    k.secundaria.reserve(s.size());
    for (QChar c : s) {
        const QChar m = c.toCaseFolded();
        // This test must come before the decomposition below, which would split ñ into n plus a
        // tilde and sort it as an accented n. With 110 as the code of n, the weights run n 220, ñ
        // 221, o 222.
        if (m == u'ñ') {
            k.primaria.push_back(char32_t(u'n') * 2 + 1);
            k.secundaria.push_back(0);
            continue;
        }
        char32_t base = m.unicode();
        char32_t acento = 0;
        // An accented letter splits into base and mark: á gives primary 97 * 2 = 194 and secondary
        // 769 (U+0301), while a plain a gives 194 and 0.
        if (m.decompositionTag() == QChar::Canonical) {
            const QString d = m.decomposition();
            if (!d.isEmpty()) {
                base = d.at(0).toCaseFolded().unicode();
                acento = d.size() > 1 ? d.at(1).unicode() : 0;
            }
        }
        k.primaria.push_back(base * 2);
        k.secundaria.push_back(acento);
    }
    return k;
}

int comparar_textos(const QString& a, const QString& b) {
    const Clave ka = clave_espanol(a), kb = clave_espanol(b);
    // The whole text is compared by letters before any accent counts. "mas" and "más" tie here and
    // the accent puts "mas" first, yet "más" still goes before "masa", being a prefix of it by
    // letters.
    if (ka.primaria != kb.primaria) return ka.primaria < kb.primaria ? -1 : 1;
    if (ka.secundaria != kb.secundaria) return ka.secundaria < kb.secundaria ? -1 : 1;
    return 0;
}

template <typename T>
int tres_vias(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Values of one column compared by the column's type; nulls before everything.
int comparar(const Valor& a, const Valor& b, TipoColumna tipo) {
    // False sorts before true, so a null against a value gives -1 and two nulls give 0.
    if (a.es_nulo() || b.es_nulo()) return tres_vias(!a.es_nulo(), !b.es_nulo());
    switch (tipo) {
        case TipoColumna::Numero:
            return tres_vias(a.numero(), b.numero());
        case TipoColumna::Fecha:
            return tres_vias(a.fecha(), b.fecha());
        case TipoColumna::FechaHora:
            return tres_vias(a.fecha_hora(), b.fecha_hora());
        case TipoColumna::Texto:
            break;
    }
    return comparar_textos(a.texto(), b.texto());
}

// The type of v, the value sought, picks the comparison and the cell is converted to it. Null,
// text and bytes end in the trimmed, case-blind text comparison, where accents do count.
bool iguales(const Valor& celda, const Valor& v) {
    switch (v.tipo()) {
        case TipoValor::Numero:
            if (celda.es_numero()) return celda.numero() == v.numero();
            if (celda.es_texto()) {
                // A text cell matches by amount, so "10.50" equals 10.5; text that is not wholly a
                // number matches no number.
                const auto n = Decimal::desde_texto(celda.texto());
                return n && *n == v.numero();
            }
            return false;
        case TipoValor::Fecha:
            return (celda.es_fecha() || celda.es_fecha_hora() || celda.es_texto()) && celda.fecha() == v.fecha();
        case TipoValor::FechaHora:
            return !celda.es_nulo() && !celda.es_numero() && celda.fecha_hora() == v.fecha_hora();
        case TipoValor::Nulo:
        case TipoValor::Texto:
        case TipoValor::Bytes:
            break;
    }
    return celda.texto().trimmed().compare(v.texto().trimmed(), Qt::CaseInsensitive) == 0;
}

// The text under which a value groups: texts trimmed and case-blind, like the server's collation.
QString clave_grupo(const Valor& v) {
    // The leading letter keeps types apart: the text "5" gives "T5" and the number 5 gives "N5",
    // so they form two groups.
    switch (v.tipo()) {
        case TipoValor::Nulo:
            return QStringLiteral("\x01");
        case TipoValor::Texto:
            return u'T' + v.texto().trimmed().toCaseFolded();
        case TipoValor::Numero:
            return u'N' + v.texto();
        case TipoValor::Fecha:
        case TipoValor::FechaHora:
            return u'F' + v.texto();
        case TipoValor::Bytes:
            return u'B' + v.texto();
    }
    return QString();
}

// The separator closes each part, so that the pairs ("ab", "c") and ("a", "bc") do not run
// together into one key. An index of -1 contributes a null.
QString clave_fila(const Fila& f, const std::vector<int>& indices) {
    QString k;
    for (int i : indices) {
        k += clave_grupo(i >= 0 && i < static_cast<int>(f.size()) ? f[i] : valor_nulo());
        k += u'\x1f';
    }
    return k;
}

const char kAlfabeto[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

QString generar_nombre_cursor(const QString& prefijo) {
    // Seeded once from the clock (tenths of milliseconds since 2000) and then counted up, so that
    // no two names of one run are equal however fast they are asked for.
    static std::atomic<unsigned long long> siguiente{[] {
        const QDateTime inicio(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
        return static_cast<unsigned long long>(inicio.msecsTo(QDateTime::currentDateTimeUtc())) * 10ULL;
    }()};
    // The atomic step hands a different number to each caller, even when several threads ask at
    // once.
    unsigned long long n = siguiente.fetch_add(1);
    char sufijo[10];
    for (int i = 8; i >= 0; --i) {
        // Base 36 digits are filled from the right and padded with zeros to nine places: 37 gives
        // "000000011".
        sufijo[i] = kAlfabeto[n % 36];
        n /= 36;
    }
    sufijo[9] = '\0';
    return prefijo + u'_' + QLatin1String(sufijo);
}

Cursor::Cursor() : nombre_(generar_nombre_cursor()) {}
Cursor::Cursor(QString nombre) : nombre_(std::move(nombre)) {}
Cursor::Cursor(QString nombre, std::vector<Columna> columnas)
    : nombre_(std::move(nombre)), columnas_(std::move(columnas)) {}

// A name already present, whatever its case, returns the existing position and leaves that
// column's type alone. A second column of the same name could not be reached by name, since the
// lookup stops at the first match.
int Cursor::agregar_columna(const Columna& c) {
    const int existente = indice_columna(c.nombre);
    if (existente >= 0) return existente;
    columnas_.push_back(c);
    // Existing rows get a null in the new column; without this, indexing them by the new position
    // would run past their end.
    for (Fila& f : filas_) f.resize(columnas_.size());
    return num_columnas() - 1;
}

int Cursor::indice_columna(const QString& nombre) const {
    const QString n = nombre.trimmed();
    for (int i = 0; i < num_columnas(); ++i) {
        if (columnas_[i].nombre.compare(n, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// The reference points into the row itself, so it must not be kept across changes to the rows.
const Valor& Cursor::valor(int fila, int columna) const {
    if (fila < 0 || fila >= num_filas() || columna < 0 || columna >= num_columnas()) return valor_nulo();
    return filas_[fila][columna];
}

const Valor& Cursor::valor(int fila, const QString& columna) const {
    return valor(fila, indice_columna(columna));
}

void Cursor::set_valor(int fila, int columna, const Valor& v) {
    if (fila < 0 || fila >= num_filas() || columna < 0 || columna >= num_columnas()) return;
    filas_[fila][columna] = v;
}

void Cursor::set_valor(int fila, const QString& columna, const Valor& v) {
    set_valor(fila, indice_columna(columna), v);
}

int Cursor::agregar_fila() { return agregar_fila(Fila()); }

int Cursor::agregar_fila(Fila valores) {
    // Short rows are filled with nulls and long ones are cut, which keeps every row as wide as the
    // column list.
    valores.resize(columnas_.size());
    filas_.push_back(std::move(valores));
    return num_filas() - 1;
}

void Cursor::reemplazar_fila(int i, Fila valores) {
    if (i < 0 || i >= num_filas()) return;
    valores.resize(columnas_.size());
    filas_[i] = std::move(valores);
}

// Later rows move down one place, so a loop that deletes by index has to run from the end or use
// eliminar_filas.
void Cursor::eliminar_fila(int i) {
    if (i < 0 || i >= num_filas()) return;
    filas_.erase(filas_.begin() + i);
}

// Kept rows are moved out while the scan goes on, so cumple may read row i and those after it, but
// not earlier ones.
void Cursor::eliminar_filas(const std::function<bool(const Cursor&, int)>& cumple) {
    std::vector<Fila> quedan;
    quedan.reserve(filas_.size());
    for (int i = 0; i < num_filas(); ++i) {
        if (!cumple(*this, i)) quedan.push_back(std::move(filas_[i]));
    }
    filas_ = std::move(quedan);
}

void Cursor::anexar(const Cursor& otro) {
    if (columnas_.empty()) columnas_ = otro.columnas_;
    // Columns are paired by name, not position. If this cursor has (id, nombre) and the other
    // (nombre, saldo), origen is {-1, 0}: id is filled with nulls and saldo is dropped.
    std::vector<int> origen(columnas_.size());
    for (int c = 0; c < num_columnas(); ++c) origen[c] = otro.indice_columna(columnas_[c].nombre);
    filas_.reserve(filas_.size() + otro.filas_.size());
    for (int i = 0; i < otro.num_filas(); ++i) {
        Fila f(columnas_.size());
        for (int c = 0; c < num_columnas(); ++c) f[c] = otro.valor(i, origen[c]);
        filas_.push_back(std::move(f));
    }
}

// A negative start counts as 0. To go on after a hit, pass its position plus one.
int Cursor::localizar(const std::function<bool(const Cursor&, int)>& cumple, int desde) const {
    for (int i = std::max(desde, 0); i < num_filas(); ++i) {
        if (cumple(*this, i)) return i;
    }
    return -1;
}

int Cursor::localizar(const QString& columna, const Valor& v, int desde) const {
    const int c = indice_columna(columna);
    if (c < 0) return -1;
    return localizar([&](const Cursor& cur, int i) { return iguales(cur.filas_[i][c], v); }, desde);
}

Cursor Cursor::filtrar(const std::function<bool(const Cursor&, int)>& cumple) const {
    Cursor r(generar_nombre_cursor(), columnas_);
    for (int i = 0; i < num_filas(); ++i) {
        if (cumple(*this, i)) r.filas_.push_back(filas_[i]);
    }
    return r;
}

void Cursor::ordenar(const std::vector<Orden>& orden) {
    struct Criterio {
        int columna;
        TipoColumna tipo;
        bool descendente;
    };
    std::vector<Criterio> criterios;
    // Names are resolved once, before sorting; unknown ones are skipped, and if none is left the
    // rows keep their order.
    for (const Orden& o : orden) {
        const int c = indice_columna(o.columna);
        if (c >= 0) criterios.push_back({c, columnas_[c].tipo, o.descendente});
    }
    if (criterios.empty()) return;
    // Stability matters: rows that tie on all criteria stay in their previous order.
    std::stable_sort(filas_.begin(), filas_.end(), [&](const Fila& a, const Fila& b) {
        for (const Criterio& k : criterios) {
            const int r = comparar(a[k.columna], b[k.columna], k.tipo);
            // Descending order flips the sign of the comparison, so nulls, first when ascending,
            // come last.
            if (r != 0) return k.descendente ? r > 0 : r < 0;
        }
        return false;
    });
}

Decimal Cursor::sumar(const QString& columna) const {
    return sumar(columna, [](const Cursor&, int) { return true; });
}

// An unknown column sums to zero, the same result as when no row qualifies.
Decimal Cursor::sumar(const QString& columna, const std::function<bool(const Cursor&, int)>& cumple) const {
    Decimal total;
    const int c = indice_columna(columna);
    if (c < 0) return total;
    for (int i = 0; i < num_filas(); ++i) {
        if (cumple(*this, i)) total += filas_[i][c].numero();
    }
    return total;
}

// Groups appear in the order in which their first row is met, with the key columns first and the
// sums after them. With no keys, the rows fall into a single group; with no rows, the result is
// empty.
Cursor Cursor::agrupar(const QStringList& claves, const QStringList& sumas) const {
    std::vector<Columna> cols;
    std::vector<int> ic, is;
    for (const QString& k : claves) {
        const int c = indice_columna(k);
        ic.push_back(c);
        cols.push_back(c >= 0 ? columnas_[c] : Columna{k.trimmed()});
    }
    for (const QString& s : sumas) {
        const int c = indice_columna(s);
        is.push_back(c);
        Columna col = c >= 0 ? columnas_[c] : Columna{s.trimmed()};
        col.tipo = TipoColumna::Numero;
        cols.push_back(col);
    }
    Cursor r(generar_nombre_cursor(), std::move(cols));
    QHash<QString, int> grupos;
    for (const Fila& f : filas_) {
        const QString k = clave_fila(f, ic);
        auto it = grupos.find(k);
        int g;
        if (it == grupos.end()) {
            Fila nueva;
            // The group shows the key values of its first row: "Lima " followed by "LIMA" is one
            // group that reads "Lima ".
            for (int c : ic) nueva.push_back(c >= 0 ? f[c] : Valor());
            for (size_t j = 0; j < is.size(); ++j) nueva.push_back(Valor(Decimal()));
            g = r.agregar_fila(std::move(nueva));
            grupos.insert(k, g);
        } else {
            g = it.value();
        }
        for (size_t j = 0; j < is.size(); ++j) {
            // A sum over an unknown column stays at the zero it was given when the group was
            // created.
            if (is[j] < 0) continue;
            Valor& celda = r.filas_[g][ic.size() + j];
            celda = Valor(celda.numero() + f[is[j]].numero());
        }
    }
    return r;
}

// Grouping without sums leaves the first row of each combination, cut down to the requested
// columns.
Cursor Cursor::distintos(const QStringList& columnas) const { return agrupar(columnas, {}); }

Cursor Cursor::proyectar(const QStringList& columnas) const {
    // A name that is not a column keeps its place as a column of nulls: readers go by position.
    std::vector<Columna> cols;
    std::vector<int> origen;
    for (const QString& n : columnas) {
        const int c = indice_columna(n);
        origen.push_back(c);
        cols.push_back(c >= 0 ? columnas_[c] : Columna{n.trimmed()});
    }
    // The projection keeps this cursor's name, whereas filtrar and agrupar generate a new one.
    Cursor r(nombre_, std::move(cols));
    r.filas_.reserve(filas_.size());
    for (int i = 0; i < num_filas(); ++i) {
        Fila f;
        f.reserve(origen.size());
        for (int c : origen) f.push_back(valor(i, c));
        r.filas_.push_back(std::move(f));
    }
    return r;
}

}  // namespace zv
