#pragma once
// The connection list (Soporte/SetEmpresa.txt) and the database connections.
// ODBC is used only inside core: other folders never include sql.h.
#include <QString>
#include <memory>
#include <optional>

#include "zentavo/cursor.h"

namespace conexion {

// Reads the connection list. Fields: nomconexion|driver|servidor|bdatos|usuario|clave|predeterminado;
// the four middle credentials stored scrambled.
class FileConexion {
public:
    // The list file; by default <program folder>/Soporte/SetEmpresa.txt.
    explicit FileConexion(QString ruta = QString());
    bool verificar_archivo() const;
    // Columns nomconexion, driver, servidor, bdatos, usuario, clave (plain), predeterminado.
    // Empty (no rows) when the file is missing.
    zv::Cursor obtener_cursor_conexiones() const;
    int numconexiones() const;
    const QString& ruta() const { return ruta_; }

    // Writes a line of the list format (used by the installer and tests, never by the program).
    static QString linea(const QString& nombre, const QString& driver, const QString& servidor,
                         const QString& bdatos, const QString& usuario, const QString& clave, int predeterminado);

private:
    QString ruta_;
};

struct OdbcConexion;  // private ODBC handles

// A connection by the name of a list entry. cnx(): 0 closed, > 0 open, < 0 after giving up.
class MySql {
public:
    // Empty name: shows "No se ha pasado la conexión" and gives nullptr.
    static std::shared_ptr<MySql> crear(const QString& nombre, const FileConexion& lista = FileConexion());
    // A connection from explicit values (tests, installer); same behaviour otherwise.
    static std::shared_ptr<MySql> desde_valores(const QString& nombre, const QString& driver, const QString& servidor,
                                                const QString& base_datos, const QString& usuario,
                                                const QString& clave, const QString& extra = QString());
    ~MySql();
    MySql(const MySql&) = delete;
    MySql& operator=(const MySql&) = delete;

    bool set_conexion(const FileConexion& lista);
    void generar_cadena();
    // Up to ten tries, then the question "Existe un problema de conexión con la Base de datos,
    // ¿Desea reintentar conectarse?" (title "Reintente Conexión"). Gives cnx() or -1.
    // Openings nest: on an open connection it only counts one more opening.
    int conectar();
    // Ends one opening; the last one closes the connection for the caller. The ODBC connection
    // itself is kept a while for the next conectar with the same string, unless a statement failed
    // on it (docs/datos.md). Prefer conexion::Ambito to a conectar/desconectar pair.
    int desconectar();
    // Openings not yet ended (0 while closed).
    int aperturas() const { return aperturas_; }
    // Inside a transaction the program owns (conexion::Transaccion).
    bool en_transaccion() const { return transacciones_ > 0; }
    // The program's transaction can no longer be committed as a whole: its confirmar fails and
    // rolls back what is still pending (the gateway calls it when a procedure ended the transaction).
    void anular_transaccion() {
        if (transacciones_ > 0) transaccion_cortada_ = true;
    }

    int cnx() const { return cnx_; }
    const QString& nombre_conexion() const { return nombre_conexion_; }
    const QString& driver() const { return driver_; }
    const QString& servidor() const { return servidor_; }
    const QString& base_datos() const { return base_datos_; }
    const QString& usuario() const { return usuario_; }
    const QString& cadena() const { return cadena_; }
    // Extra connection attributes (e.g. "Port=33306"), appended brace-quoted.
    void set_extra(const QString& extra) { extra_ = extra; generar_cadena(); }

    // Internal: the open ODBC connection (nullptr while closed).
    OdbcConexion* odbc() const { return odbc_.get(); }

private:
    MySql() = default;
    friend class Transaccion;
    QString nombre_conexion_, driver_, servidor_, base_datos_, usuario_, clave_, extra_, cadena_;
    int cnx_ = 0;
    int aperturas_ = 0;
    int transacciones_ = 0;     // nested Transaccion objects on this connection
    bool transaccion_perdida_ = false;  // an inner Transaccion left without confirmar
    bool transaccion_cortada_ = false;  // a procedure committed it halfway
    std::unique_ptr<OdbcConexion> odbc_;
};

// The connection held open for a piece of work: opens it on construction unless it is open already,
// and ends that opening on destruction, so an inner scope inside an outer caller's work never
// closes the outer's connection. Replaces the open/run/close sequence:
//
//     conexion::Ambito a;            // zv::ctx().oconexion
//     if (!a) return std::nullopt;   // no connection (the retry question was already shown)
//     auto cur = g.ejecutar(a.cn(), nombre);
class Ambito {
public:
    Ambito();  // on zv::ctx().oconexion
    explicit Ambito(MySql& cn);
    explicit Ambito(MySql* cn);  // nullptr: not open
    ~Ambito();
    Ambito(const Ambito&) = delete;
    Ambito& operator=(const Ambito&) = delete;

    bool ok() const { return abierta_; }
    explicit operator bool() const { return ok(); }
    // The connection it was given (also when it could not be opened: then calls on it show why).
    MySql& cn() const { return *cn_; }
    // Ends this opening before the scope ends.
    void cerrar();

private:
    MySql* cn_ = nullptr;
    bool abierta_ = false;
};

// A transaction the program owns, on the held connection: begins on construction, commits with
// confirmar(), rolls back on every other way out (an early return, an exception, a failed call
// the caller gave up on). A Transaccion inside another on the same connection joins it: the outer
// one commits, and an inner one left without confirmar makes the outer confirmar fail.
// Prefer one procedure that writes the rows in its own transaction; this is for postings and
// batches written from the program, usually with gestor_bd::Preparada.
class Transaccion {
public:
    Transaccion();  // on zv::ctx().oconexion
    explicit Transaccion(MySql& cn);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Open and begun.
    bool ok() const { return activa_; }
    explicit operator bool() const { return ok(); }
    MySql& cn() const { return ambito_.cn(); }
    // Commits (the outermost one; an inner one only marks its part done). False, with the message
    // "No se pudieron guardar los cambios; no se guardó ninguno", when the commit failed or an
    // inner part was left undone: then everything was rolled back. A procedure called inside that
    // begins or commits a transaction of its own commits this one halfway (the server allows no
    // nesting): that call fails, and confirmar fails with "No se guardaron los cambios que
    // siguieron a la operación que terminó la transacción" after rolling back what followed it.
    bool confirmar();
    // Rolls back now (also done by the destructor when confirmar was not called).
    void deshacer();

private:
    void iniciar();
    Ambito ambito_;
    bool activa_ = false;
    bool externa_ = false;  // the outermost on its connection: it begins and ends the server's transaction
};

// The offline issuer's database (SQLite through ODBC): path from parameter fac09,
// driver name from the context setting driver_sqlite.
class SQLite {
public:
    SQLite();
    explicit SQLite(QString ruta_bdatos);
    // `solo_lectura`: opened read-only (an SQLite URI with mode=ro), so nothing on this
    // connection, the driver's own set-up included, can write the file.
    SQLite(QString ruta_bdatos, bool solo_lectura);
    ~SQLite();
    void generar_cadena();
    // One try; shows "La conexion no se realizo" and gives 0 (false) on failure.
    int conectar();
    int desconectar();
    int cnx() const { return cnx_; }
    const QString& ruta_bdatos() const { return ruta_bdatos_; }
    const QString& cadena() const { return cadena_; }
    OdbcConexion* odbc() const { return odbc_.get(); }

private:
    QString ruta_bdatos_, cadena_;
    bool solo_lectura_ = false;
    int cnx_ = 0;
    std::unique_ptr<OdbcConexion> odbc_;
};

// ODBC brace-quoting of a connection-string value: {value} with "}" doubled.
QString odbc_valor(const QString& valor);

}  // namespace conexion
