#pragma once
// The thin ODBC layer under the connection classes and the gateway. Private to core: nothing
// outside core/src includes it (core's own tests may, for the connection seam).
#include <sql.h>
#include <sqlext.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "zentavo/conexion.h"
#include "zentavo/cursor.h"

namespace conexion {

// One open ODBC connection; closed and freed on destruction.
struct OdbcConexion {
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool fallida = false;  // a statement failed on it: it is closed, never kept for reuse
    OdbcConexion() = default;
    OdbcConexion(const OdbcConexion&) = delete;
    OdbcConexion& operator=(const OdbcConexion&) = delete;
    ~OdbcConexion();
};

}  // namespace conexion

namespace zv::odbc {

// The process's ODBC environment (ODBC 3), created on first use.
SQLHENV entorno();

struct Diagnostico {
    QString estado;  // SQLSTATE
    long nativo = 0; // the server's error number
    QString texto;
};
std::vector<Diagnostico> diagnosticos(SQLSMALLINT tipo, SQLHANDLE h);

// Opens a connection with a connection string; nullptr on failure (reason in *error).
std::unique_ptr<conexion::OdbcConexion> abrir(const QString& cadena, QString* error = nullptr);

// How conexion::MySql opens; tests replace it to script refusals.
using Abridor = std::function<std::unique_ptr<conexion::OdbcConexion>(const QString& cadena)>;
Abridor& abridor();

// Kept connections (see conexion.cpp): on by default; the benchmark compares both ways.
bool& reserva_activa();
// Closes every kept connection.
void vaciar_reserva();

// A value to bind: SQL NULL, a text bound as a character parameter, or bytes (a file's content)
// bound as a binary one.
struct Enlace {
    std::optional<QString> texto;     // nullopt (and no bytes): SQL NULL
    std::optional<QByteArray> bytes;  // set: bound as binary, whatever texto holds
    Enlace(std::nullopt_t = std::nullopt) {}                 // NOLINT
    Enlace(QString t) : texto(std::move(t)) {}               // NOLINT
    static Enlace binario(QByteArray b) {
        Enlace e;
        e.bytes = std::move(b);
        return e;
    }
};

struct Resultado {
    bool ok = false;
    std::optional<Cursor> cursor;  // the first result set that has columns, when asked for
    long long filas = -1;          // rows changed (found rows) of the first statement result
    QString error;                 // the driver's diagnostics, for developers and tests
    Diagnostico fallo;             // the first error record of a failure (text without "[...]" prefixes)
};

// A statement prepared on a connection, to be run again and again.
struct Preparado {
    SQLHSTMT h = SQL_NULL_HSTMT;
    bool es_llamada = false;
    bool en_bloques = false;  // results read many rows at a time, as UTF-8 (the MariaDB driver)
    Preparado() = default;
    Preparado(const Preparado&) = delete;
    Preparado& operator=(const Preparado&) = delete;
    ~Preparado();
};
// nullptr on failure (diagnostics in *fallo).
std::unique_ptr<Preparado> preparar(SQLHDBC dbc, const QString& sql, Resultado* fallo);
Resultado ejecutar(Preparado& p, const std::vector<Enlace>& valores, bool con_cursor,
                   const QString& nombre_cursor = QString());

// Runs a statement with bound values. Every result of the statement is read and the statement is
// drained, so the connection is ready for the next one. Diagnostics of a "success with info" that
// carry a server error count as failure.
Resultado ejecutar(SQLHDBC dbc, const QString& sql, const std::vector<Enlace>& valores, bool con_cursor,
                   const QString& nombre_cursor = QString());

// Whether the server holds a transaction open on this connection (@@in_transaction); true when
// the question itself fails, so a caller errs on the side of rolling back.
bool transaccion_abierta(SQLHDBC dbc);
// START TRANSACTION / COMMIT / ROLLBACK.
Resultado iniciar_transaccion(SQLHDBC dbc);
Resultado confirmar(SQLHDBC dbc);
Resultado deshacer(SQLHDBC dbc);

}  // namespace zv::odbc
