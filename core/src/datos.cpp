/*
 * Runs stored procedures over the context's current connection and turns their results into
 * cursors or counts. A call sets the procedure name, adds the values by position, finds the
 * connection and executes inside a connection scope; when it cannot get that far, it returns an
 * empty optional or 0. Table structures are kept in a process-wide cache under a mutex, and
 * loading one record by its key relies on them to find the key column and the properties to fill.
 */
#include "zentavo/datos.h"

#include <QHash>
#include <QRegularExpression>
#include <mutex>

#include "gestor_bd_interno.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace datos {

namespace {

// The user is told here when there is no connection, so callers just test for null and leave. The
// context keeps ownership of the object.
conexion::MySql* conexion_actual() {
    conexion::MySql* cn = zv::ctx().oconexion.get();
    if (!cn) zv::mensajes().aviso(QStringLiteral("No existe el Hangle de conexión correcto"));
    return cn;
}

// Only names the server itself reported are pasted into a statement, and only plain ones.
bool identificador_simple(const QString& nombre) {
    // One starting character and up to 63 more make at most 64. Backticks and dots are not
    // admitted, so a name cannot end the quoting around it.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,63}$"));
    return re.match(nombre).hasMatch();
}

// Table structures, asked of the server once per process and database: every record object and
// registro_a_objeto reads one, and tables do not change under a running program.
struct Estructuras {
    // Guards tablas, which is keyed by database and table in lower case, as in "ventas.clientes".
    std::mutex m;
    QHash<QString, zv::Cursor> tablas;
};
Estructuras& estructuras() {
    static Estructuras e;
    return e;
}

}  // namespace

// The next request for a table goes to the server again, which is needed once its columns have
// changed.
void olvidar_estructuras() {
    std::lock_guard<std::mutex> l(estructuras().m);
    estructuras().tablas.clear();
}

QString aaadatosaaa::generar_nombre_cursor() const { return zv::generar_nombre_cursor(); }

std::optional<zv::Cursor> aaadatosaaa::consultar(const QString& procedimiento,
                                                 const std::vector<zv::Valor>& valores) const {
    gestor_bd::MySql g;
    if (!g.set_procedimiento(procedimiento)) return std::nullopt;
    for (const zv::Valor& v : valores) g.add_parametro(v);
    conexion::MySql* cn = conexion_actual();
    if (!cn) return std::nullopt;
    // The scope has to stay open while the procedure runs; it closes on return.
    conexion::Ambito a(*cn);
    return g.ejecutar(*cn, generar_nombre_cursor());
}

// A refused name and a missing connection both return 0.
int aaadatosaaa::ejecutar(const QString& procedimiento, const std::vector<zv::Valor>& valores) const {
    gestor_bd::MySql g;
    if (!g.set_procedimiento(procedimiento)) return 0;
    for (const zv::Valor& v : valores) g.add_parametro(v);
    conexion::MySql* cn = conexion_actual();
    if (!cn) return 0;
    conexion::Ambito a(*cn);
    return g.ejecutar(*cn);
}

int aaadatosaaa::ejecutar_registro(const QString& procedimiento, const zv::Registro& reg) const {
    // "Valido" marks objects of registro_a_objeto; it is no column.
    std::vector<zv::Valor> valores;
    // Values are sent by position and their names are not, so the record's properties must be in
    // the order of the procedure's parameters.
    for (const auto& [nombre, valor] : reg.propiedades()) {
        if (nombre.compare(QLatin1String("Valido"), Qt::CaseInsensitive) == 0) continue;
        valores.push_back(valor);
    }
    return ejecutar(procedimiento, valores);
}

int aaadatosaaa::ejecutar_registro(const QString& procedimiento, const zv::Registro& reg,
                                   const QStringList& columnas) const {
    std::vector<zv::Valor> valores;
    valores.reserve(static_cast<size_t>(columnas.size()));
    // Here the caller's list fixes the order: {"id", "nombre"} sends id first, however the record
    // is arranged.
    for (const QString& c : columnas) valores.push_back(reg.get(c));
    return ejecutar(procedimiento, valores);
}

std::optional<zv::Cursor> aaadatosaaa::obtener_estructura_tabla(const QString& tabla) const {
    if (tabla.trimmed().isEmpty()) return std::nullopt;
    const auto& cn = zv::ctx().oconexion;
    const QString bd = cn ? cn->base_datos() : QString();
    const QString clave = bd.toLower() + u'.' + tabla.trimmed().toLower();
    Estructuras& e = estructuras();
    {
        // The lock is released before the server is asked, so a slow answer does not hold up other
        // threads. Two threads may then ask for the same table, and the later insert just replaces
        // the entry.
        std::lock_guard<std::mutex> l(e.m);
        auto it = e.tablas.constFind(clave);
        if (it != e.tablas.constEnd()) return *it;
    }
    auto cur = consultar(QStringLiteral("prg_estrucura_tabla"), {bd, tabla.trimmed()});
    // No rows: no such table (yet); only what the server described is remembered.
    if (cur && cur->num_filas() > 0) {
        std::lock_guard<std::mutex> l(e.m);
        e.tablas.insert(clave, *cur);
    }
    return cur;
}

// The optional is empty only for a blank table or key. Otherwise a record comes back, and its
// "Valido" property says whether the row was found.
std::optional<zv::Registro> aaadatosaaa::registro_a_objeto(const QString& tabla, const QString& clave) const {
    if (tabla.trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de ingresar el nombre de la tabla"));
        return std::nullopt;
    }
    if (clave.trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("Debe de pasar un valor de indice para la tabla"));
        return std::nullopt;
    }
    const QString t = tabla.trimmed().toLower();
    const QString k = clave.trimmed().toUpper();

    const std::optional<zv::Cursor> estructura = obtener_estructura_tabla(t);
    QString columna_clave;
    QStringList columnas;
    if (estructura) {
        for (int i = 0; i < estructura->num_filas(); ++i) {
            const QString col = estructura->valor(i, QStringLiteral("columna")).texto();
            columnas << col;
            // The first column marked with an asterisk is taken as the key; further marked columns
            // are not part of the search.
            if (columna_clave.isEmpty() && estructura->valor(i, QStringLiteral("indice")).texto().trimmed() == u'*')
                columna_clave = col;
        }
    }

    // The table exists (the server described it) and both names are plain identifiers; the key
    // itself is a bound value.
    std::optional<zv::Cursor> filas;
    // An unknown table has left columna_clave empty, so no statement is built for it.
    if (!columna_clave.isEmpty() && identificador_simple(t) && identificador_simple(columna_clave)) {
        if (conexion::Ambito a; a) {
            filas = gestor_bd::interno::consultar_silencioso(
                a.cn(), QStringLiteral("SELECT * FROM `") + t + QStringLiteral("` WHERE `") + columna_clave +
                            QStringLiteral("` = ?"),
                {k});
        }
    }
    // This notice covers a query that did not run or failed. A query that ran and found nothing
    // passes silently and is told by "Valido" alone.
    if (!filas) zv::mensajes().aviso(QStringLiteral("No se pudo obtener el registro solicitado"));

    zv::Registro reg(t);
    // Exactly one row counts as found: with two rows under the key the result is "N", as with
    // none.
    if (filas && filas->num_filas() == 1) {
        reg.set(QStringLiteral("Valido"), QStringLiteral("S"));
        for (const QString& col : columnas) reg.set(col, filas->valor(0, col));
    } else {
        reg.set(QStringLiteral("Valido"), QStringLiteral("N"));
        // The columns are still set, to empty text whatever their type, so the record has the same
        // properties in both outcomes.
        for (const QString& col : columnas) reg.set(col, QString());
    }
    return reg;
}

zv::Cursor aaadatosaaa::obtener_mapa_excel() const {
    conexion::MySql* cn = conexion_actual();
    if (!cn) return zv::Cursor(generar_nombre_cursor());
    conexion::Ambito a(*cn);
    auto cur = gestor_bd::consultar(*cn, QStringLiteral("Select * from prg_excelmapa"), {}, generar_nombre_cursor());
    // On failure the caller gets a cursor without columns or rows, so there is no optional to
    // test.
    return cur ? std::move(*cur) : zv::Cursor(generar_nombre_cursor());
}

}  // namespace datos
