#include "zentavo/conexion.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <atomic>
#include <chrono>
#include <mutex>

#include "gestor_bd_interno.h"
#include "odbc.h"
#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace conexion {

namespace {

constexpr int kAnchoCampo = 240;

int nuevo_handle() {
    static std::atomic<int> siguiente{1};
    return siguiente.fetch_add(1);
}

// The list's fields are separated by "|"; a field may stand in double quotes (then it may hold
// "|", and a doubled quote stands for one).
QStringList campos(const QString& linea) {
    QStringList l;
    QString actual;
    bool entre_comillas = false;
    bool campo_citado = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea[i];
        if (entre_comillas) {
            if (c == u'"') {
                if (i + 1 < linea.size() && linea[i + 1] == u'"') {
                    actual += u'"';
                    ++i;
                } else {
                    entre_comillas = false;
                }
            } else {
                actual += c;
            }
        } else if (c == u'|') {
            l << actual;
            actual.clear();
            campo_citado = false;
        } else if (c == u'"' && !campo_citado && actual.trimmed().isEmpty()) {
            actual.clear();
            entre_comillas = true;
            campo_citado = true;
        } else {
            actual += c;
        }
    }
    l << actual;
    return l;
}

QString citar(const QString& v) {
    if (!v.contains(u'|') && !v.contains(u'"') && v == v.trimmed()) return v;
    QString c = v;
    c.replace(u'"', QStringLiteral("\"\""));
    return u'"' + c + u'"';
}

QString leer_texto(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    QString t = utf8.decode(bytes);
    // A list written by an editor of the older platform is Latin-1 / Windows-1252.
    if (utf8.hasError()) t = QString::fromLatin1(bytes);
    return t;
}

// "host:puerto" in the server field names the port as well.
void separar_puerto(const QString& servidor, QString* host, QString* puerto) {
    static const QRegularExpression re(QStringLiteral("^([^:]+):(\\d{1,5})$"));
    const auto m = re.match(servidor);
    if (m.hasMatch()) {
        *host = m.captured(1);
        *puerto = m.captured(2);
    } else {
        *host = servidor;
        puerto->clear();
    }
}

// "Clave=valor;Clave2=valor2" as given by a caller, each value brace-quoted.
QString atributos_extra(const QString& extra) {
    QString s;
    for (const QString& par : extra.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(u'=');
        if (igual <= 0) continue;
        const QString clave = par.left(igual).trimmed();
        static const QRegularExpression nombre(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        if (!nombre.match(clave).hasMatch()) continue;
        s += clave + u'=' + odbc_valor(par.mid(igual + 1).trimmed()) + u';';
    }
    return s;
}

// Every call opens and closes its connection, and a real opening costs a login (about 2 ms on
// the loopback, several times the call itself). A closed connection is therefore kept for a while
// and handed to the next opening with the same connection string. What was kept only briefly is
// reused as it is; after a longer pause the server is asked whether it is still there; after a
// long pause it is closed. A connection on which a statement failed is never kept (a procedure
// that failed may have left a transaction open), so no failure carries over to the next call.
class Reserva {
public:
    using Reloj = std::chrono::steady_clock;

    std::unique_ptr<OdbcConexion> tomar(const QString& cadena) {
        std::unique_ptr<OdbcConexion> c;
        Reloj::duration quieta{};
        {
            std::lock_guard<std::mutex> l(m_);
            const auto ahora = Reloj::now();
            for (auto it = libres_.begin(); it != libres_.end();) {
                if (ahora - it->desde > kCerrar) {
                    it = libres_.erase(it);
                } else if (!c && it->cadena == cadena) {
                    c = std::move(it->conexion);
                    quieta = ahora - it->desde;
                    it = libres_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (c && quieta > kConfiar) {
            SQLUINTEGER muerta = SQL_CD_TRUE;
            if (!SQL_SUCCEEDED(SQLGetConnectAttr(c->dbc, SQL_ATTR_CONNECTION_DEAD, &muerta, 0, nullptr)) ||
                muerta != SQL_CD_FALSE)
                c.reset();
        }
        return c;
    }

    void dejar(std::unique_ptr<OdbcConexion> c, const QString& cadena) {
        if (!c || c->fallida || c->dbc == SQL_NULL_HDBC) return;
        std::lock_guard<std::mutex> l(m_);
        if (libres_.size() >= kMaximo) libres_.erase(libres_.begin());
        libres_.push_back({std::move(c), cadena, Reloj::now()});
    }

    void vaciar() {
        std::lock_guard<std::mutex> l(m_);
        libres_.clear();
    }

private:
    static constexpr auto kConfiar = std::chrono::seconds(2);
    static constexpr auto kCerrar = std::chrono::minutes(5);
    static constexpr size_t kMaximo = 8;
    struct Libre {
        std::unique_ptr<OdbcConexion> conexion;
        QString cadena;
        Reloj::time_point desde;
    };
    std::mutex m_;
    std::vector<Libre> libres_;
};

Reserva& reserva() {
    static Reserva r;
    return r;
}

}  // namespace

QString odbc_valor(const QString& valor) {
    QString v = valor;
    v.replace(u'}', QStringLiteral("}}"));
    return u'{' + v + u'}';
}

// ---------------------------------------------------------------- FileConexion

FileConexion::FileConexion(QString ruta)
    : ruta_(ruta.isEmpty() ? zv::ruta_programa(QStringLiteral("Soporte/SetEmpresa.txt")) : std::move(ruta)) {}

bool FileConexion::verificar_archivo() const { return QFileInfo(ruta_).isFile(); }

zv::Cursor FileConexion::obtener_cursor_conexiones() const {
    using zv::Columna;
    using zv::TipoColumna;
    zv::Cursor cur(zv::generar_nombre_cursor(), {
        Columna{QStringLiteral("nomconexion"), TipoColumna::Texto, kAnchoCampo, 0},
        Columna{QStringLiteral("driver"), TipoColumna::Texto, kAnchoCampo, 0},
        Columna{QStringLiteral("servidor"), TipoColumna::Texto, kAnchoCampo, 0},
        Columna{QStringLiteral("bdatos"), TipoColumna::Texto, kAnchoCampo, 0},
        Columna{QStringLiteral("usuario"), TipoColumna::Texto, kAnchoCampo, 0},
        Columna{QStringLiteral("clave"), TipoColumna::Texto, kAnchoCampo, 0},
        Columna{QStringLiteral("predeterminado"), TipoColumna::Numero, 1, 0},
    });
    QFile f(ruta_);
    if (!f.open(QIODevice::ReadOnly)) return cur;
    const QString contenido = leer_texto(f.readAll());
    const procedimientos::Sistema& sis = procedimientos::sistema();
    for (QString linea : contenido.split(u'\n')) {
        if (linea.endsWith(u'\r')) linea.chop(1);
        QStringList c = campos(linea);
        while (c.size() < 7) c << QString();
        for (QString& v : c) v = v.left(kAnchoCampo);
        if (c[0].trimmed().isEmpty()) continue;
        zv::Fila fila;
        fila.emplace_back(c[0]);
        fila.emplace_back(c[1]);
        for (int i = 2; i <= 5; ++i) fila.emplace_back(sis.desencriptar(c[i].trimmed()));
        fila.emplace_back(zv::Decimal::prefijo_numerico(c[6].trimmed().left(1)));
        cur.agregar_fila(std::move(fila));
    }
    return cur;
}

int FileConexion::numconexiones() const { return obtener_cursor_conexiones().num_filas(); }

QString FileConexion::linea(const QString& nombre, const QString& driver, const QString& servidor,
                            const QString& bdatos, const QString& usuario, const QString& clave, int predeterminado) {
    const procedimientos::Sistema& sis = procedimientos::sistema();
    return QStringList{citar(nombre), citar(driver), citar(sis.encriptar(servidor)), citar(sis.encriptar(bdatos)),
                       citar(sis.encriptar(usuario)), citar(sis.encriptar(clave)), QString::number(predeterminado)}
        .join(u'|');
}

// ---------------------------------------------------------------- MySql

std::shared_ptr<MySql> MySql::crear(const QString& nombre, const FileConexion& lista) {
    if (nombre.trimmed().isEmpty()) {
        zv::mensajes().aviso(QStringLiteral("No se ha pasado la conexión"));
        return nullptr;
    }
    std::shared_ptr<MySql> c(new MySql());
    c->nombre_conexion_ = nombre.trimmed();
    c->set_conexion(lista);
    c->generar_cadena();
    return c;
}

std::shared_ptr<MySql> MySql::desde_valores(const QString& nombre, const QString& driver, const QString& servidor,
                                            const QString& base_datos, const QString& usuario, const QString& clave,
                                            const QString& extra) {
    std::shared_ptr<MySql> c(new MySql());
    c->nombre_conexion_ = nombre.trimmed();
    c->driver_ = driver.trimmed();
    c->servidor_ = servidor.trimmed();
    c->base_datos_ = base_datos.trimmed();
    c->usuario_ = usuario.trimmed();
    c->clave_ = clave.trimmed();
    c->extra_ = extra;
    c->generar_cadena();
    return c;
}

MySql::~MySql() = default;

bool MySql::set_conexion(const FileConexion& lista) {
    const zv::Cursor cur = lista.obtener_cursor_conexiones();
    const QString buscado = nombre_conexion_.toUpper();
    for (int i = 0; i < cur.num_filas(); ++i) {
        if (cur.valor(i, 0).texto().trimmed().toUpper() != buscado) continue;
        driver_ = cur.valor(i, 1).texto().trimmed();
        servidor_ = cur.valor(i, 2).texto().trimmed();
        base_datos_ = cur.valor(i, 3).texto().trimmed();
        usuario_ = cur.valor(i, 4).texto().trimmed();
        clave_ = cur.valor(i, 5).texto().trimmed();
        return true;
    }
    driver_.clear();
    servidor_.clear();
    base_datos_.clear();
    usuario_.clear();
    clave_.clear();
    return false;
}

void MySql::generar_cadena() {
    // Every value is brace-quoted, so a ";" or "}" in a password cannot add attributes.
    // Option=3: report found rows (so a statement's count means the rows it matched) and allow
    // big packets (long voucher texts).
    QString host, puerto;
    separar_puerto(servidor_, &host, &puerto);
    cadena_ = QStringLiteral("Driver=") + odbc_valor(driver_) + QStringLiteral(";Server=") + odbc_valor(host) +
              (puerto.isEmpty() ? QString() : QStringLiteral(";Port=") + puerto) + QStringLiteral(";DataBase=") +
              odbc_valor(base_datos_) + QStringLiteral(";User=") + odbc_valor(usuario_) +
              QStringLiteral(";Password=") + odbc_valor(clave_) + QStringLiteral(";Option=3;") +
              atributos_extra(extra_);
}

int MySql::conectar() {
    if (cnx_ > 0 && odbc_) {
        ++aperturas_;
        return cnx_;
    }
    if (zv::odbc::reserva_activa()) {
        if (auto c = reserva().tomar(cadena_)) {
            odbc_ = std::move(c);
            cnx_ = nuevo_handle();
            aperturas_ = 1;
            return cnx_;
        }
    }
    for (;;) {
        for (int intento = 0; intento < 10; ++intento) {
            auto c = zv::odbc::abridor()(cadena_);
            if (c) {
                odbc_ = std::move(c);
                cnx_ = nuevo_handle();
                aperturas_ = 1;
                return cnx_;
            }
        }
        if (!zv::mensajes().preguntar(
                QStringLiteral("Existe un problema de conexión con la Base de datos, ¿Desea reintentar conectarse?"),
                QStringLiteral("Reintente Conexión"))) {
            break;
        }
    }
    odbc_.reset();
    cnx_ = -1;
    aperturas_ = 0;
    return -1;
}

int MySql::desconectar() {
    // An inner opening ends: the outer caller's work goes on on the same connection.
    if (aperturas_ > 1) {
        --aperturas_;
        return 0;
    }
    aperturas_ = 0;
    if (odbc_ && transacciones_ > 0) {
        // Closed under a live Transaccion (an unpaired desconectar): its work ends with the
        // connection, rolled back.
        odbc_->fallida = true;
    }
    transacciones_ = 0;
    transaccion_perdida_ = false;
    transaccion_cortada_ = false;
    if (odbc_ && zv::odbc::reserva_activa()) reserva().dejar(std::move(odbc_), cadena_);
    odbc_.reset();
    cnx_ = 0;
    return 0;
}

// ---------------------------------------------------------------- Ambito

Ambito::Ambito() : Ambito(zv::ctx().oconexion.get()) {}

Ambito::Ambito(MySql& cn) : Ambito(&cn) {}

Ambito::Ambito(MySql* cn) : cn_(cn) { abierta_ = cn_ && cn_->conectar() > 0; }

Ambito::~Ambito() { cerrar(); }

void Ambito::cerrar() {
    if (!abierta_) {
        // A connection that could not be opened reads as closed again once its scope ends.
        if (cn_ && cn_->cnx() < 0 && cn_->aperturas() == 0) cn_->desconectar();
        return;
    }
    abierta_ = false;
    cn_->desconectar();
}

// ---------------------------------------------------------------- Transaccion

namespace {

const QString kSinIniciar = QStringLiteral("No se pudo iniciar la transacción en la base de datos");
const QString kSinConfirmar = QStringLiteral("No se pudieron guardar los cambios; no se guardó ninguno");
const QString kSinConfirmarResto =
    QStringLiteral("No se guardaron los cambios que siguieron a la operación que terminó la transacción");

void anotar_fallo(const zv::odbc::Resultado& r) {
    gestor_bd::interno::fallo() = {r.fallo.estado, r.fallo.nativo, r.fallo.texto};
}

}  // namespace

Transaccion::Transaccion() : ambito_() { iniciar(); }

Transaccion::Transaccion(MySql& cn) : ambito_(cn) { iniciar(); }

Transaccion::~Transaccion() { deshacer(); }

void Transaccion::iniciar() {
    if (!ambito_ || !ambito_.cn().odbc()) return;
    MySql& c = ambito_.cn();
    if (c.transacciones_ == 0) {
        const auto r = zv::odbc::iniciar_transaccion(c.odbc_->dbc);
        if (!r.ok) {
            anotar_fallo(r);
            c.odbc_->fallida = true;
            zv::mensajes().aviso(kSinIniciar);
            return;
        }
        externa_ = true;
        c.transaccion_perdida_ = false;
        c.transaccion_cortada_ = false;
    }
    ++c.transacciones_;
    activa_ = true;
}

bool Transaccion::confirmar() {
    if (!activa_) return false;
    MySql& c = ambito_.cn();
    activa_ = false;
    if (c.transacciones_ > 0) --c.transacciones_;
    if (!externa_) return true;
    const bool perdida = c.transaccion_perdida_;
    const bool cortada = c.transaccion_cortada_;
    c.transaccion_perdida_ = false;
    c.transaccion_cortada_ = false;
    if (!c.odbc_) return false;
    // Cut by a procedure, what came before its commit is saved: only the rest is undone.
    const QString& mensaje = cortada ? kSinConfirmarResto : kSinConfirmar;
    if (!perdida && !cortada) {
        const auto r = zv::odbc::confirmar(c.odbc_->dbc);
        if (r.ok) return true;
        anotar_fallo(r);
    } else {
        gestor_bd::interno::fallo() = {QStringLiteral("25000"), 0, mensaje};
    }
    if (!zv::odbc::deshacer(c.odbc_->dbc).ok) c.odbc_->fallida = true;
    zv::mensajes().aviso(mensaje);
    return false;
}

void Transaccion::deshacer() {
    if (!activa_) return;
    MySql& c = ambito_.cn();
    activa_ = false;
    if (c.transacciones_ > 0) --c.transacciones_;
    if (!externa_) {
        c.transaccion_perdida_ = true;  // the outer one can no longer commit a whole
        return;
    }
    c.transaccion_perdida_ = false;
    c.transaccion_cortada_ = false;
    // When even the rollback fails the connection is dropped, which ends the transaction too.
    if (c.odbc_ && !zv::odbc::deshacer(c.odbc_->dbc).ok) c.odbc_->fallida = true;
}

// ---------------------------------------------------------------- SQLite

SQLite::SQLite() : ruta_bdatos_(procedimientos::parametros().texto(QStringLiteral("fac09"))) { generar_cadena(); }

SQLite::SQLite(QString ruta_bdatos) : ruta_bdatos_(std::move(ruta_bdatos)) { generar_cadena(); }

SQLite::SQLite(QString ruta_bdatos, bool solo_lectura) : ruta_bdatos_(std::move(ruta_bdatos)), solo_lectura_(solo_lectura) {
    generar_cadena();
}

SQLite::~SQLite() = default;

void SQLite::generar_cadena() {
    // The SQLite driver reads a braced Database value as part of the path: a plain path goes as it
    // is, one that could end the value or add attributes goes braced (and then fails to open).
    const QString ruta = ruta_bdatos_.trimmed();
    const bool peligrosa = ruta.contains(u';') || ruta.contains(u'{') || ruta.contains(u'}');
    QString base = ruta;
    if (solo_lectura_) {
        // In a URI "%", "?" and "#" would be read as escapes, the query and a fragment.
        base.replace(u'%', QStringLiteral("%25")).replace(u'?', QStringLiteral("%3f")).replace(u'#', QStringLiteral("%23"));
        base = QStringLiteral("file:") + base + QStringLiteral("?mode=ro");
    }
    cadena_ = QStringLiteral("Driver=") + odbc_valor(zv::ctx().driver_sqlite) + QStringLiteral(";Database=") +
              (peligrosa ? odbc_valor(base) : base) + u';';
}

int SQLite::conectar() {
    if (cnx_ > 0 && odbc_) return cnx_;
    // The driver would create an empty database for a path that does not exist.
    std::unique_ptr<OdbcConexion> c;
    if (QFileInfo(ruta_bdatos_.trimmed()).isFile()) c = zv::odbc::abrir(cadena_);
    if (!c) {
        cnx_ = -1;
        zv::mensajes().aviso(QStringLiteral("La conexion no se realizo"));
        return 0;
    }
    odbc_ = std::move(c);
    cnx_ = nuevo_handle();
    return cnx_;
}

int SQLite::desconectar() {
    odbc_.reset();
    cnx_ = 0;
    return 0;
}

}  // namespace conexion

namespace zv::odbc {

bool& reserva_activa() {
    static bool activa = qEnvironmentVariableIntValue("ZENTAVO_SIN_RESERVA") == 0;
    return activa;
}

void vaciar_reserva() { conexion::reserva().vaciar(); }

}  // namespace zv::odbc
