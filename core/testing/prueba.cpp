#include "prueba.h"

#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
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
    if (cn.conectar() > 0) {
        gestor_bd::ejecutar_sentencia(cn, sql);
        cn.desconectar();
    }
    instalar_contexto(previo);
}

struct BaseDelProceso {
    QString nombre;
    bool creada = false;
    bool intentada = false;
    QString error;
    void borrar() {
        if (!creada) return;
        creada = false;
        bool disponible = false;
        const Servidor s = leer_servidor(&disponible);
        if (!disponible) return;
        auto cn = conexion_servidor(s);
        ejecutar_mudo(*cn, QStringLiteral("DROP DATABASE IF EXISTS `") + nombre + u'`');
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

// Databases of test processes of this program that ended without dropping theirs.
void limpiar_huerfanas(const Servidor& s, const QString& programa) {
    auto previo = instalar_contexto(std::make_shared<Contexto>());
    ctx().mensajes = std::make_shared<MensajesGuion>();
    auto cn = conexion_servidor(s);
    QStringList borrar;
    if (cn->conectar() > 0) {
        const auto cur = gestor_bd::consultar(
            *cn, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE ?"),
            {QStringLiteral("zp\\_") + programa + QStringLiteral("\\_%")});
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
        cn->desconectar();
    }
    instalar_contexto(previo);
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
    const QByteArray orden = QStringLiteral("bash '%1/db/instalar' --reemplazar '%2' 2>&1").arg(raiz(), nombre).toLocal8Bit();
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
        // ctest runs each test of a program in a process of its own, side by side: each process
        // gets its own database.
        b.nombre = QStringLiteral("zp_") + nombre_programa() + u'_' + QString::number(getpid());
    }
    return b.nombre;
}

void PruebaBD::SetUpTestSuite() {
    BaseDelProceso& b = base_del_proceso();
    if (b.intentada) return;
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

void PruebaBD::SetUp() {
    BaseDelProceso& b = base_del_proceso();
    if (!b.creada) {
        if (b.error.startsWith(QLatin1String("no hay servidor"))) GTEST_SKIP() << qPrintable(b.error);
        FAIL() << "No se pudo crear la base de datos de prueba " << qPrintable(nombre_bd()) << ":\n"
               << qPrintable(b.error);
    }
    msg_ = instalar_contexto_prueba(nombre_bd());
}

}  // namespace zv::prueba
