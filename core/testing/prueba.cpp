#include "prueba.h"

#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/raiz.h"
#include "zentavo/sistema.h"

namespace zv::prueba {

namespace {

QString raiz() { return QStringLiteral(ZENTAVO_RAIZ); }

QString variable(const char* nombre) { return QString::fromLocal8Bit(qgetenv(nombre)); }

QString driver_mariadb() {
    const QString d = variable("ZENTAVO_DB_DRIVER");
    return d.isEmpty() ? QStringLiteral("MariaDB Unicode") : d;
}

QString nombre_programa() {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QString n = QFileInfo(exe).fileName().toLower();
    n.replace(QRegularExpression(QStringLiteral("[^a-z0-9]")), QStringLiteral("_"));
    return n.left(40);
}

// A connection to the server without a database (to drop what crashed runs left behind).
std::shared_ptr<conexion::MySql> conexion_servidor(const Servidor& s, const QString& bd = QString()) {
    return conexion::MySql::desde_valores(QStringLiteral("PRUEBA"), driver_mariadb(), s.host, bd, s.usuario, s.clave,
                                          QStringLiteral("Port=") + s.puerto);
}

// Silent on purpose: housekeeping must not leave boxes in a test's script.
void ejecutar_mudo(conexion::MySql& cn, const QString& sql) {
    auto previo = instalar_contexto(std::make_shared<Contexto>());
    auto guion = std::make_shared<MensajesGuion>();
    ctx().mensajes = guion;
    if (conexion::Ambito a(cn); a) gestor_bd::ejecutar_sentencia(cn, sql);
    instalar_contexto(previo);
}

bool servidor_obligatorio() { return variable("ZENTAVO_PRUEBA_SERVIDOR") == QLatin1String("obligatorio"); }

QStringList& carpetas_solo() {
    static QStringList c;
    return c;
}

// The saved state of the process's database: the rows of every table that had rows, copied into a
// second database (zpe_...), and each table's checksum when saved.
struct Estado {
    QString suite;                 // the suite whose first case saved it; empty: nothing saved
    QHash<QString, QString> suma;  // table -> CHECKSUM TABLE value
    QSet<QString> copiadas;        // tables whose copy exists (the copies have no triggers)
    QString error;
};

struct BaseDelProceso {
    QString nombre;
    bool creada = false;
    bool intentada = false;
    QString error;
    Estado estado;
    QString copia() const { return QStringLiteral("zpe") + nombre.mid(2); }
    void borrar() {
        if (!creada) return;
        creada = false;
        bool disponible = false;
        const Servidor s = leer_servidor(&disponible);
        if (!disponible) return;
        auto cn = conexion_servidor(s);
        ejecutar_mudo(*cn, QStringLiteral("DROP DATABASE IF EXISTS `") + nombre + u'`');
        ejecutar_mudo(*cn, QStringLiteral("DROP DATABASE IF EXISTS `") + copia() + u'`');
    }
};

BaseDelProceso& base_del_proceso() {
    static BaseDelProceso b;
    return b;
}

// Drops the process's database when the test program ends, while everything it needs still lives.
class BorrarAlTerminar : public ::testing::Environment {
public:
    void TearDown() override { base_del_proceso().borrar(); }
};

// Databases of test processes of this program that ended without dropping theirs (and their copies).
void limpiar_huerfanas(const Servidor& s, const QString& programa) {
    auto previo = instalar_contexto(std::make_shared<Contexto>());
    ctx().mensajes = std::make_shared<MensajesGuion>();
    auto cn = conexion_servidor(s);
    QStringList borrar;
    if (conexion::Ambito a(*cn); a) {
        const auto cur = gestor_bd::consultar(
            *cn,
            QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE ? OR SCHEMA_NAME LIKE ?"),
            {QStringLiteral("zp\\_") + programa + QStringLiteral("\\_%"), QStringLiteral("zpe\\_") + programa + QStringLiteral("\\_%")});
        if (cur) {
            for (int i = 0; i < cur->num_filas(); ++i) {
                const QString n = cur->valor(i, 0).texto();
                const long pid = n.section(u'_', -1).toLong();
                if (pid > 0 && pid != static_cast<long>(getpid()) && kill(static_cast<pid_t>(pid), 0) != 0 &&
                    errno == ESRCH)
                    borrar << n;
            }
        }
        for (const QString& n : borrar) gestor_bd::ejecutar_sentencia(*cn, QStringLiteral("DROP DATABASE IF EXISTS `") + n + u'`');
    }
    instalar_contexto(previo);
}

// The housekeeping of the saved state: its own connection to the server, in a silent context.
// A failed statement stops the rest and keeps the gateway's message.
class Limpieza {
public:
    Limpieza() : previo_(instalar_contexto(std::make_shared<Contexto>())), guion_(std::make_shared<MensajesGuion>()) {
        ctx().mensajes = guion_;
        cn_ = conexion_servidor(leer_servidor());
        abierta_.emplace(*cn_);
        if (!*abierta_) error_ = QStringLiteral("sin conexión al servidor de pruebas: ") + guion_->textos().join(u' ');
    }
    ~Limpieza() {
        abierta_.reset();
        instalar_contexto(previo_);
    }
    bool ejecutar(const QString& sql) {
        if (error_.isEmpty() && gestor_bd::ejecutar_sentencia(*cn_, sql) < 0) fallo(sql);
        return error_.isEmpty();
    }
    std::optional<Cursor> consultar(const QString& sql, const std::vector<Valor>& valores = {}) {
        if (!error_.isEmpty()) return std::nullopt;
        auto c = gestor_bd::consultar(*cn_, sql, valores);
        if (!c) fallo(sql);
        return c;
    }
    const QString& error() const { return error_; }

private:
    void fallo(const QString& sql) { error_ = sql + QStringLiteral(": ") + guion_->textos().join(u' '); }
    std::shared_ptr<Contexto> previo_;
    std::shared_ptr<MensajesGuion> guion_;
    std::shared_ptr<conexion::MySql> cn_;
    std::optional<conexion::Ambito> abierta_;  // after cn_, so it ends first
    QString error_;
};

QString nombre_tabla(const QString& bd, const QString& tabla) {
    return u'`' + bd + QStringLiteral("`.`") + tabla + u'`';
}

// The checksum of every table of the database (names as the server describes them).
QHash<QString, QString> sumas(Limpieza& l, const QString& bd) {
    QHash<QString, QString> r;
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
    const auto tablas = l.consultar(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                                   "AND TABLE_TYPE = 'BASE TABLE'"),
                                    {bd});
    if (!tablas || tablas->vacio()) return r;
    QStringList nombres;
    for (int i = 0; i < tablas->num_filas(); ++i) {
        const QString t = tablas->valor(i, 0).texto();
        if (simple.match(t).hasMatch()) nombres << nombre_tabla(bd, t);
    }
    const auto c = l.consultar(QStringLiteral("CHECKSUM TABLE ") + nombres.join(QStringLiteral(", ")));
    if (!c) return r;
    for (int i = 0; i < c->num_filas(); ++i) r.insert(c->valor(i, 0).texto().section(u'.', 1), c->valor(i, 1).texto());
    return r;
}

bool vacia(const QString& suma) { return suma.isEmpty() || suma == QLatin1String("0"); }

// The columns a copy carries, in their order, written out: "SELECT *" leaves invisible columns
// behind (a session link kept out of the record procedures' shape) and a generated column
// takes no value.
QString columnas_copiables(Limpieza& l, const QString& bd, const QString& tabla) {
    const auto c = l.consultar(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ?"
                                              " AND TABLE_NAME = ? AND EXTRA NOT LIKE '%GENERATED%' ORDER BY ORDINAL_POSITION"),
                               {bd, tabla});
    QStringList r;
    for (int i = 0; c && i < c->num_filas(); ++i) r << u'`' + c->valor(i, 0).texto() + u'`';
    return r.join(QStringLiteral(", "));
}

// Saves the tables that changed since the last save (an empty table needs no copy; a copy is
// created once, then refilled: no statement that changes a structure after the first save).
void guardar_estado(BaseDelProceso& b, const QString& suite) {
    Limpieza l;
    Estado& e = b.estado;
    if (e.suite.isEmpty()) l.ejecutar(QStringLiteral("CREATE DATABASE IF NOT EXISTS `") + b.copia() + u'`');
    const QHash<QString, QString> ahora = sumas(l, b.nombre);
    for (auto it = ahora.cbegin(); it != ahora.cend() && l.error().isEmpty(); ++it) {
        if (vacia(it.value()) || (e.suma.contains(it.key()) && e.suma.value(it.key()) == it.value())) continue;
        const QString copia = nombre_tabla(b.copia(), it.key());
        if (e.copiadas.contains(it.key())) {
            l.ejecutar(QStringLiteral("DELETE FROM ") + copia);
        } else {
            l.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + copia);
            l.ejecutar(QStringLiteral("CREATE TABLE ") + copia + QStringLiteral(" LIKE ") + nombre_tabla(b.nombre, it.key()));
            e.copiadas.insert(it.key());
        }
        const QString cols = columnas_copiables(l, b.nombre, it.key());
        l.ejecutar(QStringLiteral("INSERT INTO ") + copia + QStringLiteral(" (") + cols + QStringLiteral(") SELECT ") + cols +
                   QStringLiteral(" FROM ") + nombre_tabla(b.nombre, it.key()));
    }
    e.suma = ahora;
    e.suite = suite;
    e.error = l.error();
}

// The INSERT triggers of a table as the server describes them, in their order, to be put back
// word for word after a restore.
struct Disparador {
    QString nombre, momento, cuerpo, modo;
};

QHash<QString, std::vector<Disparador>> disparadores_insercion(Limpieza& l, const QString& bd) {
    QHash<QString, std::vector<Disparador>> r;
    const auto c = l.consultar(QStringLiteral("SELECT EVENT_OBJECT_TABLE, TRIGGER_NAME, ACTION_TIMING, ACTION_STATEMENT, SQL_MODE"
                                              " FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = ?"
                                              " AND EVENT_MANIPULATION = 'INSERT' ORDER BY EVENT_OBJECT_TABLE, ACTION_ORDER"),
                               {bd});
    if (!c) return r;
    for (int i = 0; i < c->num_filas(); ++i)
        r[c->valor(i, 0).texto()].push_back(
            {c->valor(i, 1).texto(), c->valor(i, 2).texto(), c->valor(i, 3).texto(), c->valor(i, 4).texto()});
    return r;
}

// Puts back every saved table whose rows changed: TRUNCATE (no trigger refuses it), then the saved
// rows. Those rows were valid when saved, but a table's INSERT triggers may read other tables that
// are not back yet, or that already hold rows the triggers refuse to pair with (a document line
// stamped into a session saved closed), so the table's INSERT triggers are taken away for the
// copy and put back as they were, even when the copy failed.
void restaurar_estado(BaseDelProceso& b) {
    Estado& e = b.estado;
    if (e.suite.isEmpty() || !e.error.isEmpty()) return;
    Limpieza l;
    const QHash<QString, QString> ahora = sumas(l, b.nombre);
    QStringList cambiadas;
    for (auto it = e.suma.cbegin(); it != e.suma.cend(); ++it)
        if (ahora.contains(it.key()) && ahora.value(it.key()) != it.value()) cambiadas << it.key();
    if (cambiadas.isEmpty()) {
        e.error = l.error();
        return;
    }
    const QHash<QString, std::vector<Disparador>> disparadores = disparadores_insercion(l, b.nombre);
    static const QRegularExpression modo_valido(QStringLiteral("^[A-Z_,]*$"));
    const auto modo_actual = l.consultar(QStringLiteral("SELECT @@SESSION.sql_mode"));
    const QString modo = modo_actual && !modo_actual->vacio() ? modo_actual->valor(0, 0).texto() : QString();
    for (const QString& t : cambiadas) {
        if (!l.error().isEmpty()) break;
        const QString tabla = nombre_tabla(b.nombre, t);
        const std::vector<Disparador> propios = disparadores.value(t);
        for (const Disparador& d : propios) l.ejecutar(QStringLiteral("DROP TRIGGER ") + nombre_tabla(b.nombre, d.nombre));
        l.ejecutar(QStringLiteral("TRUNCATE TABLE ") + tabla);
        if (!vacia(e.suma.value(t))) {
            const QString cols = columnas_copiables(l, b.nombre, t);
            l.ejecutar(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + cols + QStringLiteral(") SELECT ") + cols +
                       QStringLiteral(" FROM ") + nombre_tabla(b.copia(), t));
        }
        // Put back even after a failure above (a fresh housekeeping connection: the failed one
        // stops at its first error), under the mode each was created with.
        Limpieza reponer;
        for (const Disparador& d : propios) {
            const bool otro_modo = d.modo != modo && modo_valido.match(d.modo).hasMatch();
            if (otro_modo) reponer.ejecutar(QStringLiteral("SET SESSION sql_mode = '%1'").arg(d.modo));
            reponer.ejecutar(QStringLiteral("CREATE TRIGGER ") + nombre_tabla(b.nombre, d.nombre) + u' ' + d.momento +
                             QStringLiteral(" INSERT ON ") + tabla + QStringLiteral(" FOR EACH ROW ") + d.cuerpo);
            if (otro_modo) reponer.ejecutar(QStringLiteral("SET SESSION sql_mode = '%1'").arg(modo));
        }
        if (l.error().isEmpty() && !reponer.error().isEmpty()) {
            e.error = reponer.error();
            return;
        }
    }
    e.error = l.error();
}

}  // namespace

Servidor leer_servidor(bool* disponible) {
    Servidor s;
    s.host = variable("ZENTAVO_DB_HOST");
    s.puerto = variable("ZENTAVO_DB_PORT");
    s.usuario = variable("ZENTAVO_DB_USER");
    s.clave = variable("ZENTAVO_DB_PASSWORD");
    s.socket = variable("ZENTAVO_DB_SOCKET");
    if (s.usuario.isEmpty()) {
        QString var = variable("ZENTAVO_VAR");
        if (var.isEmpty()) var = raiz() + QStringLiteral("/.var");
        QFile f(var + QStringLiteral("/mariadb/conexion.env"));
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& linea : f.readAll().split('\n')) {
                const QString l = QString::fromUtf8(linea).trimmed();
                const QString clave = l.section(u'=', 0, 0), valor = l.section(u'=', 1);
                if (clave == QLatin1String("ZENTAVO_DB_HOST")) s.host = valor;
                if (clave == QLatin1String("ZENTAVO_DB_PORT")) s.puerto = valor;
                if (clave == QLatin1String("ZENTAVO_DB_USER")) s.usuario = valor;
                if (clave == QLatin1String("ZENTAVO_DB_PASSWORD")) s.clave = valor;
                if (clave == QLatin1String("ZENTAVO_DB_SOCKET")) s.socket = valor;
            }
        }
    }
    if (s.host.isEmpty()) s.host = QStringLiteral("127.0.0.1");
    if (s.puerto.isEmpty()) s.puerto = QStringLiteral("3306");
    if (disponible) *disponible = !s.usuario.isEmpty();
    return s;
}

void cortar_conexion() {
    const auto id = gestor_bd::consultar(*zv::ctx().oconexion, QStringLiteral("SELECT CONNECTION_ID()"));
    ASSERT_TRUE(id && !id->vacio());
    const Servidor s = leer_servidor();
    auto otra = conexion::MySql::desde_valores(QStringLiteral("OTRA"), QStringLiteral("MariaDB Unicode"), s.host,
                                               zv::ctx().oconexion->base_datos(), s.usuario, s.clave,
                                               QStringLiteral("Port=") + s.puerto);
    conexion::Ambito a(*otra);
    ASSERT_TRUE(a.ok());
    ASSERT_GE(gestor_bd::ejecutar_sentencia(*otra, QStringLiteral("KILL CONNECTION ?"), {id->valor(0, 0)}), 0);
    // The server ends it asynchronously.
    for (int vuelta = 0; vuelta < 100000; ++vuelta) {
        const auto queda = gestor_bd::consultar(
            *otra, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {id->valor(0, 0)});
        if (queda && queda->valor(0, 0).entero() == 0) return;
    }
}

bool crear_base_datos(const QString& nombre, QString* error) {
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valido.match(nombre).hasMatch()) {
        if (error) *error = QStringLiteral("nombre no válido: ") + nombre;
        return false;
    }
    bool disponible = false;
    const Servidor s = leer_servidor(&disponible);
    if (!disponible) {
        if (error) *error = QStringLiteral("no hay servidor de pruebas (db/servidor start)");
        return false;
    }
    // db/instalar reads the same values from the environment.
    qputenv("ZENTAVO_DB_HOST", s.host.toLocal8Bit());
    qputenv("ZENTAVO_DB_PORT", s.puerto.toLocal8Bit());
    qputenv("ZENTAVO_DB_USER", s.usuario.toLocal8Bit());
    qputenv("ZENTAVO_DB_PASSWORD", s.clave.toLocal8Bit());
    qputenv("ZENTAVO_DB_SOCKET", s.socket.toLocal8Bit());
    qputenv("ZENTAVO_GENERAR_PROCS", QByteArrayLiteral(ZENTAVO_GENERAR_PROCS));
    // Folder names are checked by db/instalar against subsistemas.txt.
    static const QRegularExpression carpetas(QStringLiteral("^[a-z0-9_,]*$"));
    const QString solo = carpetas_solo().join(u',');
    if (!carpetas.match(solo).hasMatch()) {
        if (error) *error = QStringLiteral("carpetas no válidas: ") + solo;
        return false;
    }
    const QByteArray orden = QStringLiteral("bash '%1/db/instalar' --reemplazar %2 '%3' 2>&1")
                                 .arg(raiz(), solo.isEmpty() ? QString() : QStringLiteral("--solo ") + solo, nombre)
                                 .toLocal8Bit();
    FILE* p = popen(orden.constData(), "r");
    if (!p) {
        if (error) *error = QStringLiteral("no se pudo ejecutar db/instalar");
        return false;
    }
    QByteArray salida;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) salida.append(buf, static_cast<qsizetype>(n));
    const int rc = pclose(p);
    if (rc != 0) {
        if (error) *error = QString::fromUtf8(salida);
        return false;
    }
    return true;
}

void cargar_solo(const QStringList& carpetas) { carpetas_solo() = carpetas; }

QDateTime ahora_prueba() { return QDateTime(QDate(2026, 7, 27), QTime(10, 0, 0)); }

std::shared_ptr<MensajesGuion> instalar_contexto_prueba(const QString& bd) {
    auto c = std::make_shared<Contexto>();
    auto guion = std::make_shared<MensajesGuion>();
    c->mensajes = guion;
    c->avisos = std::make_shared<AvisosRegistro>();
    c->reloj_estacion = [] { return ahora_prueba(); };
    c->reloj_servidor = [] { return ahora_prueba(); };
    c->nombre_maquina = QStringLiteral("ESTACION01");
    c->lproduccion = true;
    c->clave_costo_minimo = true;
    c->carpeta_programa = raiz();
    c->osistema = std::make_shared<procedimientos::Sistema>();
    c->oparametros = std::make_shared<procedimientos::Parametros>(false);
    if (!bd.isEmpty()) {
        const Servidor s = leer_servidor();
        c->oconexion = conexion_servidor(s, bd);
    }
    instalar_contexto(c);
    return guion;
}

QString PruebaBD::nombre_bd() {
    BaseDelProceso& b = base_del_proceso();
    if (b.nombre.isEmpty()) {
        // ctest runs a program's cases in a few processes side by side: each gets its own database.
        b.nombre = QStringLiteral("zp_") + nombre_programa() + u'_' + QString::number(getpid());
    }
    return b.nombre;
}

void PruebaBD::SetUpTestSuite() {
    BaseDelProceso& b = base_del_proceso();
    if (b.intentada) {
        // What the previous suite's last case wrote goes before this suite seeds.
        if (b.creada) restaurar_estado(b);
        return;
    }
    b.intentada = true;
    bool disponible = false;
    const Servidor s = leer_servidor(&disponible);
    if (!disponible) {
        b.error = QStringLiteral("no hay servidor de pruebas (db/servidor start)");
        return;
    }
    limpiar_huerfanas(s, nombre_programa());
    b.creada = crear_base_datos(nombre_bd(), &b.error);
    if (b.creada) ::testing::AddGlobalTestEnvironment(new BorrarAlTerminar);
}

void PruebaBD::reponer_estado() {
    BaseDelProceso& b = base_del_proceso();
    if (b.creada) restaurar_estado(b);
}

void PruebaBD::SetUp() {
    BaseDelProceso& b = base_del_proceso();
    if (!b.creada) {
        if (b.error.startsWith(QLatin1String("no hay servidor")) && !servidor_obligatorio())
            GTEST_SKIP() << qPrintable(b.error);
        FAIL() << "No se pudo crear la base de datos de prueba " << qPrintable(nombre_bd()) << ":\n"
               << qPrintable(b.error);
    }
    const QString suite = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_suite()->name());
    if (b.estado.suite != suite)
        guardar_estado(b, suite);
    else
        restaurar_estado(b);
    if (!b.estado.error.isEmpty())
        FAIL() << "No se pudo guardar o reponer el estado de " << qPrintable(nombre_bd()) << ":\n"
               << qPrintable(b.estado.error);
    msg_ = instalar_contexto_prueba(nombre_bd());
}

}  // namespace zv::prueba
