#include "zentavo/gestor_bd.h"

#include <QHash>
#include <QRegularExpression>
#include <mutex>

#include "gestor_bd_interno.h"
#include "odbc.h"
#include "zentavo/contexto.h"

namespace gestor_bd {

namespace {

const QString kSinNombre = QStringLiteral("No ha asignado nombre de procedimiento almacenado para este proceso");
const QString kSinProcedimiento = QStringLiteral("No se ha asignado el procedimiento de la base de datos");
const QString kSinHandle = QStringLiteral("No existe el Hangle de conexión correcto");
const QString kSinServidor = QStringLiteral("No se logro la conexion con el servidor de Base de Datos");
const QString kSinCursor = QStringLiteral("No se ha podido obtener el cursor requerido");
const QString kSinComando = QStringLiteral("No se ha podido ejecuta el comando");
const QString kTransaccionAbierta = QStringLiteral(
    "La operación dejó sin terminar una transacción en la base de datos: se deshizo y no se guardó nada de ella");
const QString kTransaccionTerminada = QStringLiteral(
    "La operación confirmó por su cuenta la transacción en curso: lo escrito hasta ahora quedó guardado y lo que siga "
    "no se guardará");

void aviso(const QString& texto) { zv::mensajes().aviso(texto); }

// What an empty text becomes for a procedure parameter of a number or date type: the server in
// strict mode refuses '' there, and the program's empty value of those kinds is 0 and 1900/01/01.
QString vacio_para(const QString& tipo_dato) {
    static const QStringList numericos{"decimal", "int", "tinyint", "smallint", "mediumint", "bigint",
                                       "float", "double", "bit", "year"};
    if (numericos.contains(tipo_dato)) return QStringLiteral("0");
    if (tipo_dato == QLatin1String("date")) return QStringLiteral("1900/01/01");
    if (tipo_dato == QLatin1String("datetime") || tipo_dato == QLatin1String("timestamp"))
        return QStringLiteral("1900/01/01 00:00:00");
    if (tipo_dato == QLatin1String("time")) return QStringLiteral("00:00:00");
    return QString();
}

// What the server said about each procedure, remembered per process and database.
template <typename T>
class Recuerdo {
public:
    static QString clave(const conexion::MySql& cn, const QString& procedimiento) {
        return cn.base_datos().toLower() + u'.' + procedimiento.toLower();
    }
    std::optional<T> buscar(const QString& clave) {
        std::lock_guard<std::mutex> l(m_);
        auto it = datos_.constFind(clave);
        if (it == datos_.constEnd()) return std::nullopt;
        return *it;
    }
    void guardar(const QString& clave, const T& valor) {
        std::lock_guard<std::mutex> l(m_);
        datos_.insert(clave, valor);
    }
    void olvidar() {
        std::lock_guard<std::mutex> l(m_);
        datos_.clear();
    }

private:
    std::mutex m_;
    QHash<QString, T> datos_;
};

// Parameter types of each procedure.
Recuerdo<QStringList>& tipos_parametros() {
    static Recuerdo<QStringList> t;
    return t;
}

std::optional<QStringList> tipos_de(conexion::MySql& cn, const QString& procedimiento) {
    const QString clave = Recuerdo<QStringList>::clave(cn, procedimiento);
    if (auto t = tipos_parametros().buscar(clave)) return t;
    const auto r = zv::odbc::ejecutar(
        cn.odbc()->dbc,
        QStringLiteral("SELECT LOWER(DATA_TYPE) FROM information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = DATABASE() "
                       "AND SPECIFIC_NAME = ? AND ROUTINE_TYPE = 'PROCEDURE' AND ORDINAL_POSITION > 0 "
                       "ORDER BY ORDINAL_POSITION"),
        {procedimiento}, true);
    if (!r.ok || !r.cursor) return std::nullopt;
    QStringList tipos;
    for (int i = 0; i < r.cursor->num_filas(); ++i) tipos << r.cursor->valor(i, 0).texto();
    // No parameters may mean no such procedure yet: only what was found is remembered.
    if (!tipos.isEmpty()) tipos_parametros().guardar(clave, tipos);
    return tipos;
}

// What a procedure's body says about transactions, read once: whether it may begin, end or cut
// one (or run something that may: a call, dynamic SQL, a statement that commits implicitly; a
// body the server does not show counts as one that may), and whether it opens its own. Only the
// first are followed by the question about an open transaction (one round trip saved on every
// other call); only the second are run again after a deadlock.
struct Cuerpo {
    bool transaccional = true;
    bool propia = false;
};
Recuerdo<Cuerpo>& cuerpos() {
    static Recuerdo<Cuerpo> c;
    return c;
}

Cuerpo cuerpo_de(conexion::MySql& cn, const QString& procedimiento) {
    const QString clave = Recuerdo<Cuerpo>::clave(cn, procedimiento);
    if (auto t = cuerpos().buscar(clave)) return *t;
    const auto r = zv::odbc::ejecutar(
        cn.odbc()->dbc,
        QStringLiteral("SELECT ROUTINE_DEFINITION FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() "
                       "AND ROUTINE_NAME = ? AND ROUTINE_TYPE = 'PROCEDURE'"),
        {procedimiento}, true);
    if (!r.ok || !r.cursor || r.cursor->num_filas() != 1 || r.cursor->valor(0, 0).es_nulo()) return {};
    static const QRegularExpression palabras(
        QStringLiteral("\\b(START|BEGIN\\s+WORK|COMMIT|ROLLBACK|AUTOCOMMIT|CALL|PREPARE|EXECUTE|XA|CREATE|ALTER|DROP|"
                       "TRUNCATE|RENAME|LOCK|UNLOCK|GRANT|REVOKE|FLUSH|ANALYZE|OPTIMIZE|REPAIR|LOAD|SAVEPOINT|RELEASE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression propia(QStringLiteral("\\bSTART\\s+TRANSACTION\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString texto = r.cursor->valor(0, 0).texto();
    const Cuerpo c{palabras.match(texto).hasMatch(), propia.match(texto).hasMatch()};
    cuerpos().guardar(clave, c);
    return c;
}

bool procedimiento_transaccional(conexion::MySql& cn, const QString& procedimiento) {
    return cuerpo_de(cn, procedimiento).transaccional;
}

// InnoDB chose this call as a deadlock's victim and rolled its whole transaction back.
constexpr long kDeadlock = 1213;

struct Capturas {
    std::mutex m;
    QHash<QString, QString> porprocedimiento;
};
Capturas& capturas() {
    static Capturas c;
    return c;
}

QString entre_comillas(const QString& v) {
    QString c = v;
    c.replace(u'\'', QStringLiteral("''"));
    return u'\'' + c + u'\'';
}

// Connection checks shared by every call on an open MySQL connection.
bool verificar_handle(const conexion::MySql& cn) {
    const bool sin_handle = cn.cnx() == 0 || (cn.cnx() > 0 && !cn.odbc());
    if (!sin_handle && cn.cnx() > 0) return true;
    const QString& texto = sin_handle ? kSinHandle : kSinServidor;
    interno::fallo() = {QStringLiteral("08003"), 0, texto};
    aviso(texto);
    return false;
}

// A statement that may leave a transaction begun: a procedure call, or one that begins it. A plain
// query or write under autocommit cannot, and is not followed by the question.
bool puede_dejar_transaccion(const QString& sql) {
    const QString t = sql.trimmed();
    for (const char* q : {"CALL", "{CALL", "START", "BEGIN"}) {
        if (t.startsWith(QLatin1String(q), Qt::CaseInsensitive)) return true;
    }
    return false;
}

// A failed statement: its reason is kept for ultimo_fallo, the connection will not be kept, and
// whatever the statement left begun is rolled back now, so no later write of the same opening
// falls into it (a transaction the caller owns is the caller's to end). A procedure's refusal
// shows the server's text under the gateway's message. An empty `mensaje` shows nothing.
void registrar_fallo(conexion::MySql& cn, const zv::odbc::Resultado& r, const QString& mensaje) {
    interno::fallo() = {r.fallo.estado, r.fallo.nativo, r.fallo.texto};
    if (cn.odbc()) {
        cn.odbc()->fallida = true;
        if (!cn.en_transaccion()) zv::odbc::deshacer(cn.odbc()->dbc);
    }
    if (mensaje.isEmpty()) return;
    if (r.fallo.estado == QLatin1String("45000") && !r.fallo.texto.isEmpty()) {
        aviso(mensaje + u'\n' + r.fallo.texto);
    } else {
        aviso(mensaje);
    }
}

// Outside a transaction the program owns, a statement that succeeded must have left none open:
// the next writes of the connection would fall into it and be lost when it is dropped. Such a
// transaction is rolled back and the statement fails. True when all is well.
// Inside one, a procedure that begins or commits its own transaction has committed the program's:
// what was written before is saved already, the rest goes into a new transaction that the
// program's confirmar will roll back, and the call fails.
bool sin_transaccion_pendiente(conexion::MySql& cn, const QString& sql, const QString& mensaje,
                               const QString& procedimiento = QString()) {
    if (!puede_dejar_transaccion(sql) || !cn.odbc()) return true;
    if (!procedimiento.isEmpty() && !procedimiento_transaccional(cn, procedimiento)) return true;
    if (cn.en_transaccion()) {
        if (zv::odbc::transaccion_abierta(cn.odbc()->dbc)) return true;
        if (!zv::odbc::iniciar_transaccion(cn.odbc()->dbc).ok) cn.odbc()->fallida = true;
        cn.anular_transaccion();
        interno::fallo() = {QStringLiteral("25000"), 0, kTransaccionTerminada};
        if (!mensaje.isEmpty()) aviso(mensaje + u'\n' + kTransaccionTerminada);
        return false;
    }
    if (!zv::odbc::transaccion_abierta(cn.odbc()->dbc)) return true;
    zv::odbc::deshacer(cn.odbc()->dbc);
    cn.odbc()->fallida = true;
    interno::fallo() = {QStringLiteral("25000"), 0, kTransaccionAbierta};
    if (!mensaje.isEmpty()) aviso(mensaje + u'\n' + kTransaccionAbierta);
    return false;
}

// A value in its travelling form: bytes bound as binary, everything else as its text.
zv::odbc::Enlace enlace_de(const Parametro& p) {
    if (p.tipo == u'B') return zv::odbc::Enlace::binario(p.valparam.toLatin1());
    return p.valparam;
}

// An empty text that the procedure's parameter type turns into 0 or the empty date.
bool es_texto_vacio(const zv::odbc::Enlace& e) { return !e.bytes && e.texto && e.texto->isEmpty(); }

std::vector<zv::odbc::Enlace> enlaces_literales(const std::vector<zv::Valor>& valores) {
    std::vector<zv::odbc::Enlace> e;
    e.reserve(valores.size());
    for (size_t i = 0; i < valores.size(); ++i) {
        if (valores[i].es_nulo()) {
            e.emplace_back(std::nullopt);
        } else {
            e.push_back(enlace_de(forma_texto(static_cast<int>(i + 1), valores[i])));
        }
    }
    return e;
}

}  // namespace

Parametro forma_texto(int idorden, const zv::Valor& v) {
    switch (v.tipo()) {
        case zv::TipoValor::Nulo:
            return {idorden, QString(), u'C'};
        case zv::TipoValor::Texto:
            return {idorden, v.texto().trimmed(), u'C'};
        case zv::TipoValor::Numero:
            return {idorden, v.numero().texto(10), u'N'};
        case zv::TipoValor::Fecha: {
            const QDate d = v.fecha();
            return {idorden, d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("1900/01/01"),
                    u'F'};
        }
        case zv::TipoValor::FechaHora: {
            const QDateTime d = v.fecha_hora();
            return {idorden,
                    d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) : QStringLiteral("1900/01/01 00:00:00"),
                    u'F'};
        }
        case zv::TipoValor::Bytes:
            // One character per byte: the binding hands the bytes over unchanged.
            return {idorden, QString::fromLatin1(v.bytes()), u'B'};
    }
    return {idorden, QString(), u'C'};
}

bool MySql::set_procedimiento(const QString& nombre) {
    if (nombre.trimmed().isEmpty()) {
        aviso(kSinNombre);
        return false;
    }
    procedimiento_ = nombre.trimmed();
    return true;
}

void MySql::add_parametro(const zv::Valor& v) {
    parametros_.push_back(forma_texto(numparam() + 1, v));
}

std::optional<zv::Cursor> MySql::ejecutar(conexion::MySql& cn, const QString& nombre_cursor) {
    std::optional<zv::Cursor> cur;
    if (!llamar(cn, true, nombre_cursor, &cur)) return std::nullopt;
    return cur;
}

int MySql::ejecutar(conexion::MySql& cn) { return llamar(cn, false, QString(), nullptr) ? 1 : 0; }

bool MySql::llamar(conexion::MySql& cn, bool con_cursor, const QString& nombre_cursor,
                   std::optional<zv::Cursor>* cursor) {
    MySql& g = *this;
    interno::fallo() = {};
    if (!verificar_handle(cn)) return false;
    if (g.procedimiento_.isEmpty()) {
        aviso(kSinProcedimiento);
        return false;
    }
    // Building the call consumes the list of values.
    std::vector<Parametro> params = std::move(g.parametros_);
    g.parametros_.clear();
    QString marcas;
    for (size_t i = 0; i < params.size(); ++i) marcas += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    g.comando_ = QStringLiteral("CALL ") + g.procedimiento_ + u'(' + marcas + u')';

    if (!zv::ctx().lproduccion) {
        QStringList vals;
        for (const Parametro& p : params)
            vals << (p.tipo == u'B' ? QStringLiteral("<%1 bytes>").arg(p.valparam.size()) : entre_comillas(p.valparam));
        std::lock_guard<std::mutex> l(capturas().m);
        capturas().porprocedimiento.insert(g.procedimiento_.toLower(),
                                           QStringLiteral("CALL ") + g.procedimiento_ + u'(' + vals.join(u',') + u')');
    }

    std::vector<zv::odbc::Enlace> enlaces;
    enlaces.reserve(params.size());
    bool hay_vacios = false;
    for (const Parametro& p : params) {
        enlaces.push_back(enlace_de(p));
        hay_vacios = hay_vacios || es_texto_vacio(enlaces.back());
    }
    if (hay_vacios) {
        if (const auto tipos = tipos_de(cn, g.procedimiento_)) {
            for (size_t i = 0; i < enlaces.size() && i < static_cast<size_t>(tipos->size()); ++i) {
                if (es_texto_vacio(enlaces[i])) enlaces[i] = vacio_para(tipos->at(static_cast<qsizetype>(i)));
            }
        }
    }

    zv::odbc::Resultado r = zv::odbc::ejecutar(cn.odbc()->dbc, g.comando_, enlaces, con_cursor, nombre_cursor);
    // A procedure that does all its work in its own transaction lost nothing to a deadlock but
    // the turn: it runs once more before anyone is told. Inside the program's transaction the
    // earlier writes are gone too, so that call fails to its caller.
    if (!r.ok && r.fallo.nativo == kDeadlock && !cn.en_transaccion() && cuerpo_de(cn, g.procedimiento_).propia) {
        zv::odbc::deshacer(cn.odbc()->dbc);
        r = zv::odbc::ejecutar(cn.odbc()->dbc, g.comando_, enlaces, con_cursor, nombre_cursor);
    }
    interno::ultimo_error() = r.error;
    const QString& mensaje = con_cursor ? kSinCursor : kSinComando;
    if (!r.ok) {
        registrar_fallo(cn, r, mensaje);
        return false;
    }
    if (!sin_transaccion_pendiente(cn, g.comando_, mensaje, g.procedimiento_)) return false;
    if (cursor) *cursor = std::move(r.cursor);
    return true;
}

namespace interno {

QString& ultimo_error() {
    thread_local QString e;
    return e;
}

Fallo& fallo() {
    thread_local Fallo f;
    return f;
}

std::optional<zv::Cursor> consultar_silencioso(conexion::MySql& cn, const QString& sql,
                                               const std::vector<zv::Valor>& valores, const QString& nombre_cursor,
                                               QString* error) {
    fallo() = {};
    if (cn.cnx() <= 0 || !cn.odbc()) {
        fallo() = {QStringLiteral("08003"), 0, kSinHandle};
        return std::nullopt;
    }
    auto r = zv::odbc::ejecutar(cn.odbc()->dbc, sql, enlaces_literales(valores), true, nombre_cursor);
    if (error) *error = r.error;
    if (!r.ok) {
        registrar_fallo(cn, r, QString());
        return std::nullopt;
    }
    if (!sin_transaccion_pendiente(cn, sql, QString())) return std::nullopt;
    return std::move(r.cursor);
}

long long ejecutar_silencioso(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores,
                              QString* error) {
    fallo() = {};
    if (cn.cnx() <= 0 || !cn.odbc()) {
        fallo() = {QStringLiteral("08003"), 0, kSinHandle};
        return -1;
    }
    auto r = zv::odbc::ejecutar(cn.odbc()->dbc, sql, enlaces_literales(valores), false);
    if (error) *error = r.error;
    if (!r.ok) {
        registrar_fallo(cn, r, QString());
        return -1;
    }
    if (!sin_transaccion_pendiente(cn, sql, QString())) return -1;
    return r.filas;
}

void olvidar_tipos_parametros() {
    tipos_parametros().olvidar();
    cuerpos().olvidar();
}

}  // namespace interno

bool MySql::verificar_existencia_procedimiento(const QString& nombre) {
    auto cn = zv::ctx().oconexion;
    if (!cn) {
        aviso(kSinHandle);
        return false;
    }
    MySql g;
    g.set_procedimiento(QStringLiteral("prg_obtener_existencia_procedimiento_almacenado"));
    g.add_parametro(nombre);
    conexion::Ambito a(*cn);
    const auto cur = g.ejecutar(*cn, zv::generar_nombre_cursor());
    return cur && cur->num_filas() > 0 && cur->valor(0, QStringLiteral("existe")).entero() == 1;
}

std::optional<zv::Cursor> consultar(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores,
                                    const QString& nombre_cursor, Avisos avisos) {
    if (avisos == Avisos::callar) return interno::consultar_silencioso(cn, sql, valores, nombre_cursor);
    interno::fallo() = {};
    if (!verificar_handle(cn)) return std::nullopt;
    auto r = zv::odbc::ejecutar(cn.odbc()->dbc, sql, enlaces_literales(valores), true, nombre_cursor);
    if (!r.ok) {
        registrar_fallo(cn, r, kSinCursor);
        return std::nullopt;
    }
    if (!sin_transaccion_pendiente(cn, sql, kSinCursor)) return std::nullopt;
    return std::move(r.cursor);
}

long long ejecutar_sentencia(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores) {
    interno::fallo() = {};
    if (!verificar_handle(cn)) return -1;
    auto r = zv::odbc::ejecutar(cn.odbc()->dbc, sql, enlaces_literales(valores), false);
    if (!r.ok) {
        registrar_fallo(cn, r, kSinComando);
        return -1;
    }
    if (!sin_transaccion_pendiente(cn, sql, kSinComando)) return -1;
    return r.filas;
}

const Fallo& ultimo_fallo() { return interno::fallo(); }

void informar_rechazo(const QString& texto) {
    interno::fallo() = {QStringLiteral("45000"), 1644, texto};
    aviso(kSinComando + u'\n' + texto);
}

// ---------------------------------------------------------------- Preparada

struct Preparada::Estado {
    explicit Estado(conexion::MySql& c) : cn(&c), ambito(c) {}
    conexion::MySql* cn;
    conexion::Ambito ambito;
    QString sql;
    QString procedimiento;  // a procedure call: values travel as the gateway's
    conexion::OdbcConexion* preparada_en = nullptr;
    std::unique_ptr<zv::odbc::Preparado> p;  // freed before the connection's opening ends

    bool correr(const std::vector<zv::Valor>& valores, bool con_cursor, const QString& nombre_cursor,
                zv::odbc::Resultado* r) {
        interno::fallo() = {};
        if (!verificar_handle(*cn)) return false;
        const QString& mensaje = con_cursor ? kSinCursor : kSinComando;
        if (p && preparada_en != cn->odbc()) {
            // The connection under it was replaced: the old handle went with the old connection.
            (void)p.release();
        }
        if (!p) {
            p = zv::odbc::preparar(cn->odbc()->dbc, sql, r);
            if (!p) {
                registrar_fallo(*cn, *r, mensaje);
                return false;
            }
            preparada_en = cn->odbc();
        }
        std::vector<zv::odbc::Enlace> enlaces;
        if (procedimiento.isEmpty()) {
            enlaces = enlaces_literales(valores);
        } else {
            bool hay_vacios = false;
            for (size_t i = 0; i < valores.size(); ++i) {
                enlaces.push_back(enlace_de(forma_texto(static_cast<int>(i + 1), valores[i])));
                hay_vacios = hay_vacios || es_texto_vacio(enlaces.back());
            }
            if (hay_vacios) {
                if (const auto tipos = tipos_de(*cn, procedimiento)) {
                    for (size_t i = 0; i < enlaces.size() && i < static_cast<size_t>(tipos->size()); ++i) {
                        if (es_texto_vacio(enlaces[i])) enlaces[i] = vacio_para(tipos->at(static_cast<qsizetype>(i)));
                    }
                }
            }
        }
        *r = zv::odbc::ejecutar(*p, enlaces, con_cursor, nombre_cursor);
        if (!r->ok) {
            registrar_fallo(*cn, *r, mensaje);
            return false;
        }
        return sin_transaccion_pendiente(*cn, sql, mensaje, procedimiento);
    }
};

Preparada::Preparada(std::unique_ptr<Estado> e) : e_(std::move(e)) {}

Preparada::Preparada(conexion::MySql& cn, const QString& sql) : e_(std::make_unique<Estado>(cn)) { e_->sql = sql; }

Preparada Preparada::llamada(conexion::MySql& cn, const QString& procedimiento, int num_valores) {
    auto e = std::make_unique<Estado>(cn);
    QString marcas;
    for (int i = 0; i < num_valores; ++i) marcas += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    e->procedimiento = procedimiento.trimmed();
    e->sql = QStringLiteral("CALL ") + e->procedimiento + u'(' + marcas + u')';
    return Preparada(std::move(e));
}

Preparada::~Preparada() = default;
Preparada::Preparada(Preparada&&) noexcept = default;
Preparada& Preparada::operator=(Preparada&&) noexcept = default;

const QString& Preparada::sql() const { return e_->sql; }

long long Preparada::ejecutar(const std::vector<zv::Valor>& valores) {
    zv::odbc::Resultado r;
    if (!e_->correr(valores, false, QString(), &r)) return -1;
    return e_->procedimiento.isEmpty() ? r.filas : 1;
}

std::optional<zv::Cursor> Preparada::consultar(const std::vector<zv::Valor>& valores, const QString& nombre_cursor) {
    zv::odbc::Resultado r;
    if (!e_->correr(valores, true, nombre_cursor, &r)) return std::nullopt;
    return std::move(r.cursor);
}

std::optional<zv::Cursor> consultar(conexion::SQLite& cn, const QString& sql, const std::vector<zv::Valor>& valores,
                                    const QString& nombre_cursor) {
    interno::fallo() = {};
    if (cn.cnx() == 0) {
        interno::fallo() = {QStringLiteral("08003"), 0, kSinHandle};
        aviso(kSinHandle);
        return std::nullopt;
    }
    if (cn.cnx() < 0 || !cn.odbc()) {
        interno::fallo() = {QStringLiteral("08003"), 0, kSinServidor};
        aviso(kSinServidor);
        return std::nullopt;
    }
    auto r = zv::odbc::ejecutar(cn.odbc()->dbc, sql, enlaces_literales(valores), true, nombre_cursor);
    if (!r.ok) {
        interno::fallo() = {r.fallo.estado, r.fallo.nativo, r.fallo.texto};
        aviso(kSinCursor);
        return std::nullopt;
    }
    return std::move(r.cursor);
}

std::optional<QString> comando_capturado(const QString& procedimiento) {
    std::lock_guard<std::mutex> l(capturas().m);
    auto it = capturas().porprocedimiento.constFind(procedimiento.trimmed().toLower());
    if (it == capturas().porprocedimiento.constEnd()) return std::nullopt;
    return *it;
}

}  // namespace gestor_bd
