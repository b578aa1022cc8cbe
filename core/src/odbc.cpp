#include "odbc.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <memory>

namespace conexion {

OdbcConexion::~OdbcConexion() {
    if (dbc != SQL_NULL_HDBC) {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
}

}  // namespace conexion

namespace zv::odbc {

namespace {

SQLWCHAR* ancho(const QString& s) {
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(s.utf16()));
}

QString de_ancho(const SQLWCHAR* p, qsizetype n) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), n);
}

QString unir(const std::vector<Diagnostico>& ds) {
    QStringList l;
    for (const Diagnostico& d : ds) l << QStringLiteral("[%1 %2] %3").arg(d.estado).arg(d.nativo).arg(d.texto);
    return l.join(u'\n');
}

// A "success with info" whose diagnostics carry an error of the server (not a plain note such as
// rounding to the column's places) failed: strict mode refused the value and nothing was written.
bool hay_error(const std::vector<Diagnostico>& ds) {
    for (const Diagnostico& d : ds) {
        if (!d.estado.startsWith(QLatin1String("01"))) return true;
        // 01004: the driver truncated an output buffer, which the reader handles by reading on.
        if (d.estado == QLatin1String("01000") && d.nativo != 0) return true;
    }
    return false;
}

TipoColumna tipo_de(SQLSMALLINT t) {
    switch (t) {
        case SQL_DECIMAL: case SQL_NUMERIC: case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT:
        case SQL_BIGINT: case SQL_FLOAT: case SQL_REAL: case SQL_DOUBLE: case SQL_BIT:
            return TipoColumna::Numero;
        case SQL_TYPE_DATE: case SQL_DATE:
            return TipoColumna::Fecha;
        case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP:
            return TipoColumna::FechaHora;
        default:
            return TipoColumna::Texto;
    }
}

bool es_binario(SQLSMALLINT t) { return t == SQL_BINARY || t == SQL_VARBINARY || t == SQL_LONGVARBINARY; }

// "yyyy-MM-dd" as the driver gives a DATE, read digit by digit: QDate::fromString with a format
// builds a parser per call, which a read of 100,000 dated rows feels. Anything else: invalid.
QDate fecha_iso(const QString& t) {
    if (t.size() < 10 || t.at(4) != u'-' || t.at(7) != u'-') return {};
    int v[3] = {0, 0, 0};
    const int desde[3] = {0, 5, 8}, largo[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (int i = desde[k]; i < desde[k] + largo[k]; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9') return {};
            v[k] = v[k] * 10 + (c - u'0');
        }
    }
    return QDate(v[0], v[1], v[2]);
}

Valor convertir(const QString& t, TipoColumna tipo) {
    switch (tipo) {
        case TipoColumna::Numero: {
            if (auto d = Decimal::desde_texto(t)) return Valor(*d);
            bool ok = false;
            const double x = t.toDouble(&ok);
            return ok ? Valor(Decimal::desde_double(x, Decimal::kEscala)) : Valor(Decimal());
        }
        case TipoColumna::Fecha: {
            const QDate d = fecha_iso(t);
            return Valor(d.isValid() ? d : fecha_vacia());
        }
        case TipoColumna::FechaHora: {
            QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!d.isValid()) d = QDateTime(fecha_vacia(), QTime(0, 0));
            return Valor(d);
        }
        case TipoColumna::Texto:
            break;
    }
    return Valor(t);
}

// One column value of the current row; nullopt for SQL NULL. False in *ok on a read error.
// `utf8`: text read as the connection's UTF-8 bytes (the MariaDB driver, whose own conversion to
// UTF-16 dropped the last character of some values, "COMPAÑÍA ÚNICA" read as "COMPAÑÍA ÚNIC").
std::optional<QString> leer_dato(SQLHSTMT st, SQLUSMALLINT col, bool binario, bool utf8, bool* ok) {
    *ok = true;
    if (binario || utf8) {
        QByteArray bytes;
        char buf[8192];
        // A text part ends with a NUL of the driver's, which is not data.
        const SQLLEN cabe = binario ? static_cast<SQLLEN>(sizeof buf) : static_cast<SQLLEN>(sizeof buf) - 1;
        for (;;) {
            SQLLEN ind = 0;
            const SQLRETURN rc = SQLGetData(st, col, binario ? SQL_C_BINARY : SQL_C_CHAR, buf, sizeof buf, &ind);
            if (rc == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(rc)) { *ok = false; return std::nullopt; }
            if (ind == SQL_NULL_DATA) return std::nullopt;
            const qsizetype n = (ind == SQL_NO_TOTAL || ind > cabe) ? cabe : ind;
            bytes.append(buf, n);
            if (rc == SQL_SUCCESS) break;
        }
        // Bytes kept one to a character, so nothing is lost on the way to a file.
        return binario ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    }
    QString texto;
    SQLWCHAR buf[4096];
    constexpr SQLLEN kBytes = sizeof buf;
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(st, col, SQL_C_WCHAR, buf, kBytes, &ind);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) { *ok = false; return std::nullopt; }
        if (ind == SQL_NULL_DATA) return std::nullopt;
        if (rc == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind >= kBytes)) {
            texto += de_ancho(buf, kBytes / static_cast<SQLLEN>(sizeof(SQLWCHAR)) - 1);
            continue;
        }
        texto += de_ancho(buf, ind / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
        break;
    }
    return texto;
}

// Rows fetched many at a time into bound buffers, as UTF-8: one driver call per block instead of
// one per value, which a read of 100,000 rows by ten columns feels (the calls cost more than the
// server's query). Only when every column is text of a known, bounded width; false (nothing read)
// when the result does not qualify. True when it read the result: to the end, or stopped on a
// read error, then given in *error.
bool leer_en_bloques(SQLHSTMT st, const std::vector<bool>& binarios, Cursor* cur, QString* error) {
    // Widths in characters as the driver describes them; a decimal's width leaves out its sign
    // and point, and a character takes up to four bytes.
    constexpr SQLULEN kAnchoMaximo = 1024;
    constexpr size_t kBytesPorBloque = 1 << 20;
    const size_t ncols = binarios.size();
    std::vector<SQLLEN> bytes(ncols);
    size_t bytes_fila = 0;
    for (size_t i = 0; i < ncols; ++i) {
        const SQLULEN tam = static_cast<SQLULEN>(std::max(0, cur->columna(static_cast<int>(i)).ancho));
        if (binarios[i] || tam == 0 || tam > kAnchoMaximo) return false;
        bytes[i] = static_cast<SQLLEN>(4 * tam + 8);
        bytes_fila += static_cast<size_t>(bytes[i]) + sizeof(SQLLEN);
    }
    const SQLULEN filas = static_cast<SQLULEN>(std::clamp<size_t>(kBytesPorBloque / std::max<size_t>(1, bytes_fila), 1, 512));
    // Not zeroed: a short query would otherwise clear a whole block for its one row.
    std::vector<std::unique_ptr<char[]>> datos(ncols);
    std::vector<std::vector<SQLLEN>> indicadores(ncols);
    std::vector<SQLUSMALLINT> estados(filas);
    SQLULEN leidas = 0;
    // The statement handle is reused (prepared statements): whatever happens, it goes back to
    // fetching one row at a time with nothing bound.
    struct Restaurar {
        SQLHSTMT st;
        ~Restaurar() {
            SQLFreeStmt(st, SQL_UNBIND);
            SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
            SQLSetStmtAttr(st, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
            SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        }
    } restaurar{st};
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(filas), 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROW_STATUS_PTR, estados.data(), 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &leidas, 0))) {
        return false;
    }
    SQLULEN efectivas = 0;
    if (!SQL_SUCCEEDED(SQLGetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, &efectivas, 0, nullptr)) || efectivas != filas) return false;
    for (size_t i = 0; i < ncols; ++i) {
        datos[i] = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(bytes[i]) * filas);
        indicadores[i].resize(filas);
        if (!SQL_SUCCEEDED(SQLBindCol(st, static_cast<SQLUSMALLINT>(i + 1), SQL_C_CHAR, datos[i].get(), bytes[i],
                                      indicadores[i].data()))) {
            return false;
        }
    }
    const auto fallo_lectura = [&] {
        *error = unir(diagnosticos(SQL_HANDLE_STMT, st));
        if (error->isEmpty()) *error = QStringLiteral("SQLFetch");
        return true;
    };
    struct Anterior {
        QByteArray bytes;
        Valor valor;  // null until the column's first value
    };
    std::vector<Anterior> anteriores(ncols);
    for (;;) {
        leidas = 0;
        const SQLRETURN rc = SQLFetch(st);
        if (rc == SQL_NO_DATA) return true;
        if (rc == SQL_ERROR || (rc == SQL_SUCCESS_WITH_INFO && hay_error(diagnosticos(SQL_HANDLE_STMT, st))))
            return fallo_lectura();
        for (SQLULEN f = 0; f < leidas; ++f) {
            if (estados[f] == SQL_ROW_ERROR) return fallo_lectura();
            Fila fila;
            fila.reserve(ncols);
            for (size_t i = 0; i < ncols; ++i) {
                const SQLLEN ind = indicadores[i][f];
                if (ind == SQL_NULL_DATA) {
                    fila.push_back(Valor());
                    continue;
                }
                if (ind == SQL_NO_TOTAL || ind < 0 || ind >= bytes[i]) {
                    // Wider than the driver said: never keep a cut value.
                    *error = QStringLiteral("La columna %1 trajo un valor más ancho que el declarado")
                                 .arg(cur->columna(static_cast<int>(i)).nombre);
                    return true;
                }
                const char* p = datos[i].get() + f * static_cast<SQLULEN>(bytes[i]);
                // A column often repeats its value from row to row (an order's lines share its
                // period and stall): the previous row's value is shared, not decoded and allocated
                // again.
                Anterior& a = anteriores[i];
                if (!a.valor.es_nulo() && a.bytes.size() == ind &&
                    std::memcmp(a.bytes.constData(), p, static_cast<size_t>(ind)) == 0) {
                    fila.push_back(a.valor);
                    continue;
                }
                a.bytes = QByteArray(p, ind);
                a.valor = convertir(QString::fromUtf8(p, ind), cur->columna(static_cast<int>(i)).tipo);
                fila.push_back(a.valor);
            }
            cur->agregar_fila(std::move(fila));
        }
    }
}

bool leer_cursor(SQLHSTMT st, SQLSMALLINT ncols, bool en_bloques, Cursor* cur, QString* error) {
    std::vector<bool> binarios;
    std::vector<Columna> columnas;
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(ncols); ++i) {
        SQLWCHAR nombre[256];
        SQLSMALLINT largo = 0, tipo = 0, decimales = 0, nulos = 0;
        SQLULEN tam = 0;
        SQLDescribeColW(st, i, nombre, 256, &largo, &tipo, &tam, &decimales, &nulos);
        Columna c;
        c.nombre = de_ancho(nombre, std::min<SQLSMALLINT>(largo, 255));
        c.tipo = tipo_de(tipo);
        c.ancho = static_cast<int>(std::min<SQLULEN>(tam, 1u << 30));
        c.decimales = c.tipo == TipoColumna::Numero ? decimales : 0;
        columnas.push_back(c);
        binarios.push_back(es_binario(tipo));
    }
    // A join may return two columns of one name (c.monto, d.monto). Grids read columns by
    // position, so every column keeps its place: a repeated name gets its position appended, and
    // the name alone finds the first one.
    QSet<QString> usados;
    for (const Columna& c : columnas) usados.insert(c.nombre.toLower());
    QSet<QString> vistos;
    for (size_t i = 0; i < columnas.size(); ++i) {
        Columna& c = columnas[i];
        if (vistos.contains(c.nombre.toLower())) {
            const QString base = c.nombre;
            for (size_t n = i + 1; usados.contains(c.nombre.toLower()); ++n) c.nombre = base + u'_' + QString::number(n);
            usados.insert(c.nombre.toLower());
        }
        vistos.insert(c.nombre.toLower());
        cur->agregar_columna(c);
    }
    if (en_bloques && leer_en_bloques(st, binarios, cur, error)) return error->isEmpty();
    for (;;) {
        const SQLRETURN rc = SQLFetch(st);
        if (rc == SQL_NO_DATA) return true;
        if (rc == SQL_ERROR || (rc == SQL_SUCCESS_WITH_INFO && hay_error(diagnosticos(SQL_HANDLE_STMT, st)))) {
            *error = unir(diagnosticos(SQL_HANDLE_STMT, st));
            return false;
        }
        Fila fila;
        fila.reserve(ncols);
        for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(ncols); ++i) {
            bool ok = true;
            const std::optional<QString> t = leer_dato(st, i, binarios[i - 1], en_bloques, &ok);
            if (!ok) {
                *error = unir(diagnosticos(SQL_HANDLE_STMT, st));
                return false;
            }
            fila.push_back(t ? convertir(*t, cur->columna(i - 1).tipo) : Valor());
        }
        cur->agregar_fila(std::move(fila));
    }
}

// The server's own text: the driver puts "[vendor][version]" tags before it.
QString sin_prefijos(QString texto) {
    while (texto.startsWith(u'[')) {
        const qsizetype fin = texto.indexOf(u']');
        if (fin < 0) break;
        texto.remove(0, fin + 1);
    }
    return texto.trimmed();
}

void fallar(Resultado* r, const std::vector<Diagnostico>& ds) {
    if (!r->error.isEmpty()) r->error += u'\n';
    r->error += unir(ds);
    for (const Diagnostico& d : ds) {
        if (d.estado.startsWith(QLatin1String("01")) && !(d.estado == QLatin1String("01000") && d.nativo != 0)) continue;
        r->fallo = {d.estado, d.nativo, sin_prefijos(d.texto)};
        return;
    }
    if (!ds.empty()) r->fallo = {ds.front().estado, ds.front().nativo, sin_prefijos(ds.front().texto)};
}

}  // namespace

SQLHENV entorno() {
    static SQLHENV env = [] {
        SQLHENV e = SQL_NULL_HENV;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e);
        SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return e;
    }();
    return env;
}

std::vector<Diagnostico> diagnosticos(SQLSMALLINT tipo, SQLHANDLE h) {
    std::vector<Diagnostico> ds;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        SQLWCHAR texto[1024];
        SQLSMALLINT largo = 0;
        const SQLRETURN rc = SQLGetDiagRecW(tipo, h, i, estado, &nativo, texto, 1024, &largo);
        if (!SQL_SUCCEEDED(rc)) break;
        // The driver counts the length of a text with non-ASCII letters in bytes: the text ends at
        // its terminator.
        qsizetype n = 0;
        while (n < std::min<SQLSMALLINT>(largo, 1023) && texto[n] != 0) ++n;
        ds.push_back({de_ancho(estado, 5), static_cast<long>(nativo), de_ancho(texto, n)});
    }
    return ds;
}

std::unique_ptr<conexion::OdbcConexion> abrir(const QString& cadena, QString* error) {
    auto c = std::make_unique<conexion::OdbcConexion>();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, entorno(), &c->dbc))) {
        c->dbc = SQL_NULL_HDBC;
        if (error) *error = QStringLiteral("SQLAllocHandle");
        return nullptr;
    }
    // A server that does not answer must not hold the ten tries for minutes.
    SQLSetConnectAttr(c->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    SQLWCHAR salida[1024];
    SQLSMALLINT largo = 0;
    const SQLRETURN rc = SQLDriverConnectW(c->dbc, nullptr, ancho(cadena), SQL_NTS, salida, 1024, &largo,
                                           SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        if (error) *error = unir(diagnosticos(SQL_HANDLE_DBC, c->dbc));
        SQLFreeHandle(SQL_HANDLE_DBC, c->dbc);
        c->dbc = SQL_NULL_HDBC;
        return nullptr;
    }
    return c;
}

Abridor& abridor() {
    static Abridor a = [](const QString& cadena) { return abrir(cadena); };
    return a;
}

Preparado::~Preparado() {
    if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
}

std::unique_ptr<Preparado> preparar(SQLHDBC dbc, const QString& sql, Resultado* fallo) {
    auto p = std::make_unique<Preparado>();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &p->h))) {
        p->h = SQL_NULL_HSTMT;
        fallar(fallo, diagnosticos(SQL_HANDLE_DBC, dbc));
        return nullptr;
    }
    QString texto_sql = sql;
    const SQLRETURN rc = SQLPrepareW(p->h, ancho(texto_sql), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) {
        fallar(fallo, diagnosticos(SQL_HANDLE_STMT, p->h));
        return nullptr;
    }
    // A CALL always ends with the procedure's status result, and a query may be followed by more;
    // a plain statement has no further result (and this driver must not be asked for one then:
    // SQLMoreResults after a statement it ran by the text protocol crashes it).
    p->es_llamada = sql.trimmed().startsWith(QLatin1String("CALL"), Qt::CaseInsensitive) ||
                    sql.trimmed().startsWith(QLatin1String("{CALL"), Qt::CaseInsensitive);
    // The MariaDB driver converts each value it gives as UTF-16 on its own (a converter opened
    // per value); as UTF-8, the connection's own character set, it copies the bytes.
    SQLWCHAR driver[64] = {};
    SQLSMALLINT largo = 0;
    if (SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_DRIVER_NAME, driver, sizeof driver, &largo)))
        p->en_bloques = de_ancho(driver, std::min<qsizetype>(largo / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), 63))
                            .contains(QLatin1String("maodbc"), Qt::CaseInsensitive);
    return p;
}

Resultado ejecutar(Preparado& p, const std::vector<Enlace>& valores, bool con_cursor, const QString& nombre_cursor) {
    Resultado r;
    const SQLHSTMT st = p.h;
    // A previous run's cursor and bindings go before the new values are bound.
    SQLFreeStmt(st, SQL_CLOSE);
    SQLFreeStmt(st, SQL_RESET_PARAMS);
    // The bound buffers live until the statement has run.
    std::vector<QString> textos(valores.size());
    std::vector<QByteArray> utf8(valores.size());
    std::vector<SQLLEN> indicadores(valores.size());
    static SQLWCHAR vacio[1] = {0};
    static char vacio_utf8[1] = {0};
    for (size_t i = 0; i < valores.size(); ++i) {
        SQLPOINTER buf = vacio;
        SQLLEN bytes = 0;
        SQLULEN columna = 1;
        if (valores[i].bytes) {
            // The content as it is, never through a character conversion.
            const QByteArray& b = *valores[i].bytes;
            indicadores[i] = static_cast<SQLLEN>(b.size());
            const SQLRETURN rc = SQLBindParameter(
                st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                std::max<SQLULEN>(1, static_cast<SQLULEN>(b.size())), 0,
                b.isEmpty() ? static_cast<SQLPOINTER>(vacio) : const_cast<char*>(b.constData()),
                static_cast<SQLLEN>(b.size()), &indicadores[i]);
            if (!SQL_SUCCEEDED(rc)) {
                fallar(&r, diagnosticos(SQL_HANDLE_STMT, st));
                return r;
            }
            continue;
        }
        if (valores[i].texto && p.en_bloques) {
            // The MariaDB driver converting a wide value now and then sent a NUL past its end
            // ("COMPAÑÍA ÚNICA" reached the server as its 17 bytes and a 0); as UTF-8, the
            // connection's own character set, it sends the bytes as they are.
            utf8[i] = valores[i].texto->toUtf8();
            indicadores[i] = static_cast<SQLLEN>(utf8[i].size());
            const SQLRETURN rc = SQLBindParameter(
                st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                std::max<SQLULEN>(1, static_cast<SQLULEN>(utf8[i].size())), 0,
                utf8[i].isEmpty() ? static_cast<SQLPOINTER>(vacio_utf8) : utf8[i].data(),
                static_cast<SQLLEN>(utf8[i].size()) + 1, &indicadores[i]);
            if (!SQL_SUCCEEDED(rc)) {
                fallar(&r, diagnosticos(SQL_HANDLE_STMT, st));
                return r;
            }
            continue;
        }
        if (!valores[i].texto) {
            indicadores[i] = SQL_NULL_DATA;
        } else {
            textos[i] = *valores[i].texto;
            bytes = static_cast<SQLLEN>(textos[i].size() * sizeof(SQLWCHAR));
            indicadores[i] = bytes;
            columna = std::max<SQLULEN>(1, static_cast<SQLULEN>(textos[i].size()));
            buf = ancho(textos[i]);
        }
        const SQLRETURN rc = SQLBindParameter(st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                                              SQL_WVARCHAR, columna, 0, buf, bytes + sizeof(SQLWCHAR), &indicadores[i]);
        if (!SQL_SUCCEEDED(rc)) {
            fallar(&r, diagnosticos(SQL_HANDLE_STMT, st));
            return r;
        }
    }

    SQLRETURN rc = SQLExecute(st);
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE ||
        (rc == SQL_SUCCESS_WITH_INFO && hay_error(diagnosticos(SQL_HANDLE_STMT, st)))) {
        fallar(&r, diagnosticos(SQL_HANDLE_STMT, st));
        return r;
    }
    if (rc != SQL_NO_DATA) {
        bool primero = true;
        for (;;) {
            SQLSMALLINT ncols = 0;
            SQLNumResultCols(st, &ncols);
            if (ncols > 0) {
                if (con_cursor && !r.cursor) {
                    Cursor c(nombre_cursor.isEmpty() ? generar_nombre_cursor() : nombre_cursor);
                    if (!leer_cursor(st, ncols, p.en_bloques, &c, &r.error)) {
                        r.error.clear();
                        fallar(&r, diagnosticos(SQL_HANDLE_STMT, st));
                        return r;
                    }
                    r.cursor = std::move(c);
                }
            } else if (primero) {
                SQLLEN n = -1;
                SQLRowCount(st, &n);
                r.filas = n;
            }
            primero = false;
            if (!p.es_llamada && ncols == 0) break;
            // Every result is read to the end: a later error of the procedure shows here, and the
            // connection is left ready for the next statement.
            rc = SQLMoreResults(st);
            if (rc == SQL_NO_DATA) break;
            if (rc == SQL_ERROR || (rc == SQL_SUCCESS_WITH_INFO && hay_error(diagnosticos(SQL_HANDLE_STMT, st)))) {
                fallar(&r, diagnosticos(SQL_HANDLE_STMT, st));
                r.cursor.reset();
                return r;
            }
        }
    } else {
        r.filas = 0;
    }
    if (con_cursor && !r.cursor) r.cursor = Cursor(nombre_cursor.isEmpty() ? generar_nombre_cursor() : nombre_cursor);
    if (r.filas < 0) r.filas = 0;
    r.ok = true;
    return r;
}

Resultado ejecutar(SQLHDBC dbc, const QString& sql, const std::vector<Enlace>& valores, bool con_cursor,
                   const QString& nombre_cursor) {
    Resultado r;
    auto p = preparar(dbc, sql, &r);
    if (!p) return r;
    return ejecutar(*p, valores, con_cursor, nombre_cursor);
}

bool transaccion_abierta(SQLHDBC dbc) {
    // Asked after every procedure call: sent directly (one round trip), not prepared.
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st))) return true;
    SQLINTEGER valor = 1;
    SQLLEN ind = 0;
    QString sql = QStringLiteral("SELECT @@in_transaction");
    const bool ok = SQL_SUCCEEDED(SQLExecDirectW(st, ancho(sql), SQL_NTS)) && SQL_SUCCEEDED(SQLFetch(st)) &&
                    SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_SLONG, &valor, 0, &ind)) && ind != SQL_NULL_DATA;
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return !ok || valor != 0;
}

Resultado iniciar_transaccion(SQLHDBC dbc) { return ejecutar(dbc, QStringLiteral("START TRANSACTION"), {}, false); }
Resultado confirmar(SQLHDBC dbc) { return ejecutar(dbc, QStringLiteral("COMMIT"), {}, false); }
Resultado deshacer(SQLHDBC dbc) { return ejecutar(dbc, QStringLiteral("ROLLBACK"), {}, false); }

}  // namespace zv::odbc
