#include "zentavo/gestor_bd.h"

#include <QHash>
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

// Parameter types of each procedure, asked of the server once per process and database.
struct TiposParametros {
    std::mutex m;
    QHash<QString, QStringList> tipos;
};
TiposParametros& tipos_parametros() {
    static TiposParametros t;
    return t;
}

std::optional<QStringList> tipos_de(conexion::MySql& cn, const QString& procedimiento) {
    const QString clave = cn.base_datos().toLower() + u'.' + procedimiento.toLower();
    TiposParametros& t = tipos_parametros();
    {
        std::lock_guard<std::mutex> l(t.m);
        auto it = t.tipos.constFind(clave);
        if (it != t.tipos.constEnd()) return *it;
    }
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
    if (!tipos.isEmpty()) {
        std::lock_guard<std::mutex> l(t.m);
        t.tipos.insert(clave, tipos);
    }
    return tipos;
}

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
    if (cn.cnx() == 0 || (cn.cnx() > 0 && !cn.odbc())) {
        aviso(kSinHandle);
        return false;
    }
    if (cn.cnx() < 0) {
        aviso(kSinServidor);
        return false;
    }
    return true;
}

std::vector<zv::odbc::Enlace> enlaces_literales(const std::vector<zv::Valor>& valores) {
    std::vector<zv::odbc::Enlace> e;
    e.reserve(valores.size());
    for (size_t i = 0; i < valores.size(); ++i) {
        if (valores[i].es_nulo()) {
            e.emplace_back(std::nullopt);
        } else {
            e.emplace_back(forma_texto(static_cast<int>(i + 1), valores[i]).valparam);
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
        for (const Parametro& p : params) vals << entre_comillas(p.valparam);
        std::lock_guard<std::mutex> l(capturas().m);
        capturas().porprocedimiento.insert(g.procedimiento_.toLower(),
                                           QStringLiteral("CALL ") + g.procedimiento_ + u'(' + vals.join(u',') + u')');
    }

    std::vector<zv::odbc::Enlace> enlaces;
    enlaces.reserve(params.size());
    bool hay_vacios = false;
    for (const Parametro& p : params) {
        enlaces.emplace_back(p.valparam);
        hay_vacios = hay_vacios || p.valparam.isEmpty();
    }
    if (hay_vacios) {
        if (const auto tipos = tipos_de(cn, g.procedimiento_)) {
            for (size_t i = 0; i < enlaces.size() && i < static_cast<size_t>(tipos->size()); ++i) {
                if (enlaces[i]->isEmpty()) enlaces[i] = vacio_para(tipos->at(static_cast<qsizetype>(i)));
            }
        }
    }

    zv::odbc::Resultado r = zv::odbc::ejecutar(cn.odbc()->dbc, g.comando_, enlaces, con_cursor, nombre_cursor);
    interno::ultimo_error() = r.error;
    if (!r.ok) {
        cn.odbc()->fallida = true;
        aviso(con_cursor ? kSinCursor : kSinComando);
        return false;
    }
    if (cursor) *cursor = std::move(r.cursor);
    return true;
}

namespace interno {

QString& ultimo_error() {
    thread_local QString e;
    return e;
}

std::optional<zv::Cursor> consultar_silencioso(conexion::MySql& cn, const QString& sql,
                                               const std::vector<zv::Valor>& valores, const QString& nombre_cursor,
                                               QString* error) {
    if (cn.cnx() <= 0 || !cn.odbc()) return std::nullopt;
    auto r = zv::odbc::ejecutar(cn.odbc()->dbc, sql, enlaces_literales(valores), true, nombre_cursor);
    if (error) *error = r.error;
    if (!r.ok) {
        cn.odbc()->fallida = true;
        return std::nullopt;
    }
    return std::move(r.cursor);
}

long long ejecutar_silencioso(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores,
                              QString* error) {
    if (cn.cnx() <= 0 || !cn.odbc()) return -1;
    auto r = zv::odbc::ejecutar(cn.odbc()->dbc, sql, enlaces_literales(valores), false);
    if (error) *error = r.error;
    if (!r.ok) cn.odbc()->fallida = true;
    return r.ok ? r.filas : -1;
}

void olvidar_tipos_parametros() {
    std::lock_guard<std::mutex> l(tipos_parametros().m);
    tipos_parametros().tipos.clear();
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
    cn->conectar();
    const auto cur = g.ejecutar(*cn, zv::generar_nombre_cursor());
    cn->desconectar();
    return cur && cur->num_filas() > 0 && cur->valor(0, QStringLiteral("existe")).entero() == 1;
}

std::optional<zv::Cursor> consultar(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores,
                                    const QString& nombre_cursor) {
    if (!verificar_handle(cn)) return std::nullopt;
    auto cur = interno::consultar_silencioso(cn, sql, valores, nombre_cursor);
    if (!cur) aviso(kSinCursor);
    return cur;
}

long long ejecutar_sentencia(conexion::MySql& cn, const QString& sql, const std::vector<zv::Valor>& valores) {
    if (!verificar_handle(cn)) return -1;
    const long long n = interno::ejecutar_silencioso(cn, sql, valores);
    if (n < 0) aviso(kSinComando);
    return n;
}

std::optional<zv::Cursor> consultar(conexion::SQLite& cn, const QString& sql, const std::vector<zv::Valor>& valores,
                                    const QString& nombre_cursor) {
    if (cn.cnx() == 0) {
        aviso(kSinHandle);
        return std::nullopt;
    }
    if (cn.cnx() < 0 || !cn.odbc()) {
        aviso(kSinServidor);
        return std::nullopt;
    }
    auto r = zv::odbc::ejecutar(cn.odbc()->dbc, sql, enlaces_literales(valores), true, nombre_cursor);
    if (!r.ok) {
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
