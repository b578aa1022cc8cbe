#pragma once
// The stored-procedure gateway, and literal statements with bound values.
// One object per call: set_procedimiento, add_parametro in the procedure's order, ejecutar.
// Every value is a bound parameter in its text form (numbers with ten decimals, dates yyyy/mm/dd,
// the empty date 1900/01/01, null as the empty text, texts trimmed, never cut; bytes bound as a
// binary value, unchanged, to a procedure or a literal statement alike). An empty text bound
// to a number or date parameter of the procedure arrives as 0 or 1900/01/01 (docs/datos.md).
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "zentavo/conexion.h"
#include "zentavo/cursor.h"
#include "zentavo/valor.h"

namespace gestor_bd {

struct Parametro {
    int idorden;
    QString valparam;
    QChar tipo;  // 'C' text, 'N' number, 'F' date, 'B' bytes (valparam one character per byte)
};

// The text form in which a value travels to the server.
Parametro forma_texto(int idorden, const zv::Valor& v);

class MySql {
public:
    // Empty name: "No ha asignado nombre de procedimiento almacenado para este proceso", false.
    bool set_procedimiento(const QString& nombre);
    void add_parametro(const zv::Valor& v);
    int numparam() const { return static_cast<int>(parametros_.size()); }
    const QString& procedimiento() const { return procedimiento_; }
    const QString& comando() const { return comando_; }

    // A call that returns rows: the rows in a cursor of that name, or nullopt after the message
    // "No se ha podido obtener el cursor requerido" (or the handle messages).
    std::optional<zv::Cursor> ejecutar(conexion::MySql& cn, const QString& nombre_cursor);
    // A statement: 1 on successful execution (whatever the count of changed rows), 0 after the
    // message "No se ha podido ejecuta el comando" (or the handle messages).
    // A procedure's refusal (SQLSTATE 45000) adds the server's text to either message on a line of
    // its own. A call that leaves a transaction open outside a conexion::Transaccion is rolled back
    // and fails (docs/datos.md).
    int ejecutar(conexion::MySql& cn);

    // Asks prg_obtener_existencia_procedimiento_almacenado (opens and closes oconexion itself).
    static bool verificar_existencia_procedimiento(const QString& nombre);

private:
    bool llamar(conexion::MySql& cn, bool con_cursor, const QString& nombre_cursor, std::optional<zv::Cursor>* cursor);
    QString procedimiento_, comando_;
    std::vector<Parametro> parametros_;
};

// Literal statements on an open connection, values bound in order to the "?" markers.
// The statement text is the program's own, never built from user input.
// Query: a cursor, or nullopt after the message (default "No se ha podido obtener el cursor requerido").
// Avisos::callar shows nothing: for a caller that answers a failure in its own way (ultimo_fallo
// still says why).
enum class Avisos { mostrar, callar };
std::optional<zv::Cursor> consultar(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores = {},
                                    const QString& nombre_cursor = QString(), Avisos avisos = Avisos::mostrar);
// Statement: the count of rows it matched (found rows, also when their values did not change; >= 0),
// or -1 after the message "No se ha podido ejecuta el comando". A null value is bound as SQL NULL.
long long ejecutar_sentencia(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores = {});

// The same for the offline issuer's SQLite database.
std::optional<zv::Cursor> consultar(conexion::SQLite& cn, const QString& sql, const std::vector<zv::Valor>& valores = {},
                                    const QString& nombre_cursor = QString());

// Why the last call of this thread through the gateway failed (procedure calls, literal statements,
// Preparada); all empty after a call that succeeded.
struct Fallo {
    QString sqlstate;  // "45000" for a procedure's refusal (SIGNAL), "08003" without a connection
    long codigo = 0;   // the server's error number (1644 for SIGNAL)
    QString texto;     // the server's text, without the driver's "[...]" prefixes
    bool vacio() const { return sqlstate.isEmpty() && texto.isEmpty(); }
};
const Fallo& ultimo_fallo();
// A refusal that a procedure answered in its result instead of signalling it (a block call that
// keeps what it built before the refused row): shown and kept for ultimo_fallo as the same SIGNAL
// of a statement would be.
void informar_rechazo(const QString& texto);

// A statement prepared once on an open connection and run again with new values (postings and
// batches, usually inside a conexion::Transaccion). It holds the connection open while it lives.
// Either a literal statement with "?" markers (a null value bound as SQL NULL), or a procedure
// call whose values travel like those of MySql::add_parametro.
class Preparada {
public:
    Preparada(conexion::MySql& cn, const QString& sql);
    static Preparada llamada(conexion::MySql& cn, const QString& procedimiento, int num_valores);
    ~Preparada();
    Preparada(Preparada&&) noexcept;
    Preparada& operator=(Preparada&&) noexcept;

    const QString& sql() const;
    // Runs with these values: the rows it matched (>= 0; 1 for a procedure call), or -1 after the
    // message "No se ha podido ejecuta el comando" (with the server's text for a refusal).
    long long ejecutar(const std::vector<zv::Valor>& valores);
    // Runs and returns its first result set, or nullopt after "No se ha podido obtener el cursor requerido".
    std::optional<zv::Cursor> consultar(const std::vector<zv::Valor>& valores, const QString& nombre_cursor = QString());

private:
    struct Estado;
    explicit Preparada(std::unique_ptr<Estado> e);
    std::unique_ptr<Estado> e_;
};

// Developer mode capture: the text of the last call of a procedure ("qComando_" + procedure).
std::optional<QString> comando_capturado(const QString& procedimiento);

}  // namespace gestor_bd
