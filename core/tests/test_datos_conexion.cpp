// The connection list, the connection string, the ten tries with the retry question, and the
// offline issuer's SQLite database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../src/odbc.h"
#include "prueba.h"
#include "test_valores_comun.h"
#include "zentavo/conexion.h"
#include "zentavo/datos.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace {

using conexion::FileConexion;
using conexion::MySql;

// The lines are joined with CRLF and none is added after the last, so a list ending in an empty
// string yields a file that ends in a line break. The file is closed when f goes out of scope,
// before the caller reads it. The returned path is good only while dir lives, because
// QTemporaryDir deletes its folder.
QString escribir(const QTemporaryDir& dir, const QStringList& lineas) {
    const QString ruta = dir.filePath(QStringLiteral("SetEmpresa.txt"));
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(lineas.join(QStringLiteral("\r\n")).toUtf8());
    return ruta;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// folder, and a file written by one test is not seen by the next.
class ListaConexiones : public ::testing::Test {
protected:
    void SetUp() override { msg_ = zv::prueba::instalar_contexto_prueba(); }
    std::shared_ptr<zv::MensajesGuion> msg_;
    QTemporaryDir dir_;
};

TEST_F(ListaConexiones, LeeLasEntradasConSusValoresEnClaro) {
    // Five lines go in and three connections come out: the entry with a blank name and the empty
    // last line do not count, while the repeated name does. The first password holds the separator
    // and a quote, so it comes back whole only if linea() and the reader agree on how to escape
    // them.
    const QString ruta = escribir(
        dir_, {FileConexion::linea(QStringLiteral("Principal"), QStringLiteral("MariaDB Unicode"), QStringLiteral("srv1"),
                                   QStringLiteral("coop"), QStringLiteral("ana"), QStringLiteral("cl|ave\"x"), 1),
               QStringLiteral("   |MariaDB Unicode|x|y|z|w|1"),
               FileConexion::linea(QStringLiteral("  principal  "), QStringLiteral("Otro"), QStringLiteral("srv2"),
                                   QStringLiteral("b"), QStringLiteral("u"), QStringLiteral("c"), 0),
               FileConexion::linea(QStringLiteral("Respaldo"), QStringLiteral("MariaDB Unicode"), QStringLiteral("srv3"),
                                   QStringLiteral("coop2"), QStringLiteral("luis"), QStringLiteral("k"), 2),
               QString()});
    const FileConexion lista(ruta);
    EXPECT_TRUE(lista.verificar_archivo());
    EXPECT_EQ(lista.numconexiones(), 3);
    const zv::Cursor cur = lista.obtener_cursor_conexiones();
    ASSERT_EQ(cur.num_filas(), 3);
    EXPECT_EQ(cur.valor(0, QStringLiteral("servidor")).texto(), QStringLiteral("srv1"));
    EXPECT_EQ(cur.valor(0, QStringLiteral("clave")).texto(), QStringLiteral("cl|ave\"x"));
    EXPECT_EQ(cur.valor(0, QStringLiteral("predeterminado")).entero(), 1);
    // Row 2 is Respaldo: the skipped blank entry leaves no gap, and the duplicate still takes row
    // 1.
    EXPECT_EQ(cur.valor(2, QStringLiteral("predeterminado")).entero(), 2);

    // The name matches whatever its case and blanks; of two equal names the first wins.
    struct Caso {
        const char* nombre;
        bool hallada;
        const char* servidor;
    };
    // PRINCIPAL has to give srv1, since srv2 belongs to the later duplicate. An unknown name still
    // yields an object, with an empty server, and it is set_conexion() that reports the miss.
    const Caso casos[] = {{"PRINCIPAL", true, "srv1"}, {"  respaldo ", true, "srv3"}, {"Ninguna", false, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto cn = MySql::crear(QString::fromUtf8(c.nombre), lista);
        ASSERT_TRUE(cn);
        // The object keeps the name as it was asked for, trimmed but with its case unchanged, not
        // the spelling stored in the list.
        EXPECT_EQ(cn->nombre_conexion(), QString::fromUtf8(c.nombre).trimmed());
        EXPECT_EQ(cn->servidor(), QString::fromUtf8(c.servidor));
        EXPECT_EQ(cn->set_conexion(lista), c.hallada);
    }
    EXPECT_TRUE(msg_->cajas().empty());
}

TEST_F(ListaConexiones, SinArchivoLaListaEstaVacia) {
    const FileConexion lista(dir_.filePath(QStringLiteral("no_existe.txt")));
    EXPECT_FALSE(lista.verificar_archivo());
    EXPECT_EQ(lista.numconexiones(), 0);
    // Even an empty cursor has its seven columns, one for each value that linea() takes, so
    // callers can look columns up by name without checking for the file first.
    EXPECT_EQ(lista.obtener_cursor_conexiones().num_columnas(), 7);
    EXPECT_TRUE(msg_->cajas().empty());
}

TEST_F(ListaConexiones, SinNombreNoHayConexion) {
    EXPECT_EQ(MySql::crear(QStringLiteral("  ")), nullptr);
    EXPECT_EQ(msg_->textos(), QStringList{QStringLiteral("No se ha pasado la conexión")});
}

TEST_F(ListaConexiones, LaCadenaEntreLlavesNoAdmiteAtributosAjenos) {
    struct Caso {
        const char* valor;
        const char* entre_llaves;
    };
    // A value is wrapped in braces and each closing brace inside it is doubled, so x}y becomes
    // {x}}y}. A semicolon needs no escape because it cannot end a value while the braces are open.
    const Caso casos[] = {{"simple", "{simple}"}, {"a;Database=mysql", "{a;Database=mysql}"}, {"x}y", "{x}}y}"},
                          {"}", "{}}}"}, {"", "{}"}};
    for (const Caso& c : casos) EXPECT_EQ(conexion::odbc_valor(QString::fromUtf8(c.valor)), QString::fromUtf8(c.entre_llaves));

    // The server text is split at the colon into Server and Port. The password's final brace is
    // doubled and then followed by the closing one, which gives three in a row, and its Option=0
    // stays part of the password.
    auto cn = MySql::desde_valores(QStringLiteral("X"), QStringLiteral("MariaDB Unicode"), QStringLiteral("h:33306"),
                                   QStringLiteral("bd"), QStringLiteral("u"), QStringLiteral("p;Option=0}"));
    EXPECT_EQ(cn->cadena(), QStringLiteral("Driver={MariaDB Unicode};Server={h};Port=33306;DataBase={bd};User={u};"
                                           "Password={p;Option=0}}};Option=3;"));
}

// The connection seam: a scripted sequence of refusals before the server accepts.
class Intentos {
public:
    // A negative count refuses for ever. Otherwise the first rechazos calls get a null pointer and
    // the next one a connection: with 9, calls 1 to 9 fail and call 10 succeeds.
    explicit Intentos(int rechazos) : rechazos_(rechazos) {
        previo_ = zv::odbc::abridor();
        zv::odbc::abridor() = [this](const QString&) -> std::unique_ptr<conexion::OdbcConexion> {
            ++intentos;
            if (rechazos_ < 0 || intentos <= rechazos_) return nullptr;
            return std::make_unique<conexion::OdbcConexion>();
        };
    }
    // The installed opener captures this object, so the previous one must be back before the
    // object goes away; otherwise later connections would call through a dangling pointer.
    ~Intentos() { zv::odbc::abridor() = previo_; }
    int intentos = 0;

private:
    int rechazos_;
    zv::odbc::Abridor previo_;
};

TEST_F(ListaConexiones, DiezIntentosYLuegoLaPregunta) {
    const QString pregunta = QStringLiteral("Existe un problema de conexión con la Base de datos, ¿Desea reintentar conectarse?");
    auto cn = MySql::desde_valores(QStringLiteral("X"), QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("b"),
                                   QStringLiteral("u"), QStringLiteral("c"));
    {
        SCOPED_TRACE("acepta al décimo intento: sin pregunta");
        // Nine refusals leave the tenth try to succeed, the last one before the question would
        // appear.
        Intentos i(9);
        EXPECT_GT(cn->conectar(), 0);
        EXPECT_EQ(i.intentos, 10);
        EXPECT_TRUE(msg_->cajas().empty());
        EXPECT_EQ(cn->desconectar(), 0);
        EXPECT_EQ(cn->cnx(), 0);
        // Disconnecting a connection that is already closed is accepted and gives the same result.
        EXPECT_EQ(cn->desconectar(), 0);
    }
    {
        SCOPED_TRACE("rechaza siempre: Sí da diez intentos más, No se rinde");
        Intentos i(-1);
        // The answers are used in the order they are queued: ten tries, Sí, ten more, No. That
        // makes 20 tries and two boxes.
        msg_->responder(zv::Respuesta::Si);
        msg_->responder(zv::Respuesta::No);
        EXPECT_EQ(cn->conectar(), -1);
        EXPECT_EQ(cn->cnx(), -1);
        EXPECT_EQ(i.intentos, 20);
        ASSERT_EQ(msg_->cajas().size(), 2u);
        EXPECT_EQ(msg_->cajas()[0].texto, pregunta);
        EXPECT_EQ(msg_->cajas()[0].titulo, QStringLiteral("Reintente Conexión"));
        EXPECT_EQ(msg_->cajas()[0].botones, zv::Botones::SiNo);
    }
    {
        SCOPED_TRACE("acepta tras la pregunta");
        // The two boxes of the previous block would otherwise be counted in the size check below.
        msg_->limpiar();
        // Ten refusals bring the question; after Sí, two more are refused and the third is
        // accepted, 13 tries in all.
        Intentos i(12);
        msg_->responder(zv::Respuesta::Si);
        EXPECT_GT(cn->conectar(), 0);
        EXPECT_EQ(i.intentos, 13);
        EXPECT_EQ(msg_->cajas().size(), 1u);
        cn->desconectar();
    }
}

class ConexionReal : public zv::prueba::PruebaBD {};

TEST_F(ConexionReal, UnServidorCaidoPreguntaYLaLlamadaFalla) {
    // Nothing listens on port 1 of the loopback: every try is refused at once.
    const zv::prueba::Servidor s = zv::prueba::leer_servidor();
    // The data service connects through the context's connection, so replacing it is enough to
    // make the call below meet a dead server. No answer is queued, and the expected texts show the
    // question just once.
    zv::ctx().oconexion = MySql::desde_valores(QStringLiteral("CAIDO"), QStringLiteral("MariaDB Unicode"),
                                               QStringLiteral("127.0.0.1:1"), nombre_bd(), s.usuario, s.clave);
    const auto cur = datos::aaaDatosaaa().obtener_estructura_tabla(QStringLiteral("prg_tablas"));
    EXPECT_FALSE(cur.has_value());
    EXPECT_EQ(msg().textos(),
              (QStringList{QStringLiteral("Existe un problema de conexión con la Base de datos, ¿Desea reintentar conectarse?"),
                           QStringLiteral("No se logro la conexion con el servidor de Base de Datos")}));
    // After the failed service call the handle reads 0, as after a disconnect, not the -1 that
    // conectar() leaves when it gives up.
    EXPECT_EQ(zv::ctx().oconexion->cnx(), 0);
}

TEST_F(ConexionReal, UnaClaveConPuntoYComaYLlavesConecta) {
    // The password holds the characters that have a meaning in a connection string. It must not
    // hold a single quote, because it is pasted into the CREATE USER statement below.
    const QString clave = QStringLiteral("p;w}d{x=1;Database=mysql");
    {
        conexion::Ambito a;
        ASSERT_TRUE(a);
        auto& cn = a.cn();
        // Removes a user left by a run that stopped early, which would make CREATE USER fail.
        gestor_bd::ejecutar_sentencia(cn, QStringLiteral("DROP USER IF EXISTS 'zt_raro'@'127.0.0.1'"));
        ASSERT_GE(gestor_bd::ejecutar_sentencia(cn, QStringLiteral("CREATE USER 'zt_raro'@'127.0.0.1' IDENTIFIED BY '") +
                                                        clave + QStringLiteral("'")),
                  0);
        gestor_bd::ejecutar_sentencia(cn, QStringLiteral("GRANT SELECT ON `") + nombre_bd() +
                                              QStringLiteral("`.* TO 'zt_raro'@'127.0.0.1'"));
    }

    const zv::prueba::Servidor s = zv::prueba::leer_servidor();
    auto raro = MySql::desde_valores(QStringLiteral("RARO"), QStringLiteral("MariaDB Unicode"), s.host + u':' + s.puerto,
                                     nombre_bd(), QStringLiteral("zt_raro"), clave);
    // Declared outside the block so that the rows can be checked after the connection has closed.
    std::optional<zv::Cursor> bd;
    {
        conexion::Ambito a(*raro);
        ASSERT_TRUE(a) << msg().textos().join(u'\n').toStdString();
        bd = gestor_bd::consultar(*raro, QStringLiteral("SELECT DATABASE(), CURRENT_USER()"));
    }
    ASSERT_TRUE(bd.has_value());
    // Had the password's Database=mysql been read as an attribute, this could name another
    // database.
    EXPECT_EQ(bd->valor(0, 0).texto(), nombre_bd());
    EXPECT_TRUE(bd->valor(0, 1).texto().startsWith(QLatin1String("zt_raro@")));

    // The temporary Ambito lives until the end of the full expression, so the connection stays
    // open while the statement runs.
    gestor_bd::ejecutar_sentencia(conexion::Ambito().cn(), QStringLiteral("DROP USER IF EXISTS 'zt_raro'@'127.0.0.1'"));
}

TEST_F(ListaConexiones, LaBaseDelFacturadorSeAbrePorSQLite) {
    const QString ruta = dir_.filePath(QStringLiteral("BDFacturador.db"));
    {
        QFile f(ruta);  // an empty file is an empty SQLite database
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    conexion::SQLite lite(ruta);
    EXPECT_EQ(lite.cadena(), QStringLiteral("Driver={SQLite3};Database=") + ruta + u';');
    // A plain path goes in as it is; one with a semicolon gets braces, so its Driver=y cannot act
    // as an attribute.
    EXPECT_EQ(conexion::SQLite(QStringLiteral("/x;Driver=y")).cadena(), QStringLiteral("Driver={SQLite3};Database={/x;Driver=y};"));
    ASSERT_GT(lite.conectar(), 0) << msg_->textos().join(u'\n').toStdString();
    const auto cur = gestor_bd::consultar(lite, QStringLiteral("SELECT ? || 'b' AS t, 1 + 1 AS n"), {zv::Valor("a")});
    ASSERT_TRUE(cur.has_value());
    EXPECT_EQ(cur->valor(0, QStringLiteral("t")).texto(), QStringLiteral("ab"));
    EXPECT_EQ(lite.desconectar(), 0);

    struct Caso {
        const char* nombre;
        QString ruta;
        QString driver;
    };
    // Each case breaks one thing: the first has a good driver and no file, the second a good file
    // and an unknown driver. Both must end in the same message.
    const Caso fallos[] = {{"archivo que no existe", dir_.filePath(QStringLiteral("otra.db")), QStringLiteral("SQLite3")},
                           {"controlador desconocido", ruta, QStringLiteral("No Existe ODBC")}};
    for (const Caso& c : fallos) {
        SCOPED_TRACE(c.nombre);
        msg_->limpiar();
        // Set before the object is built, so the new driver name holds for both its construction
        // and its connection.
        zv::ctx().driver_sqlite = c.driver;
        conexion::SQLite otra(c.ruta);
        // Here a failure returns 0 and the negative value is found in cnx(), whereas the MySql
        // connection returns -1 when it gives up.
        EXPECT_EQ(otra.conectar(), 0);
        EXPECT_LT(otra.cnx(), 0);
        EXPECT_EQ(msg_->textos(), QStringList{QStringLiteral("La conexion no se realizo")});
    }
    // SQLite by default creates a missing file on opening, so a failed try must also leave nothing
    // behind.
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("otra.db"))));
}

// The offline issuer's database is read and never written: opened read-only, a write is refused
// by SQLite itself, also for a path holding what a URI reads as escapes, query or fragment.
TEST_F(ListaConexiones, LaBaseDelFacturadorSeAbreSoloParaLeer) {
    // In a URI, %41 is an escape for A, the question mark starts the query and the hash starts the
    // fragment. Passed unescaped, the second name would lead to a file called aA.
    for (const char* nombre : {"BDFacturador.db", "a%41?b#c.db"}) {
        SCOPED_TRACE(nombre);
        msg_->limpiar();
        const QString ruta = dir_.filePath(QString::fromLatin1(nombre));
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        conexion::SQLite lite(ruta, true);
        ASSERT_GT(lite.conectar(), 0) << msg_->textos().join(u'\n').toStdString();
        // SQLite may put off touching the file until the first statement, so a real read is needed
        // to show that the database opened. An empty file has no tables, hence the count of 0.
        const auto leido = gestor_bd::consultar(lite, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        ASSERT_TRUE(leido.has_value());
        EXPECT_EQ(leido->valor(0, 0).entero(), 0);
        msg_->limpiar();
        EXPECT_FALSE(gestor_bd::consultar(lite, QStringLiteral("CREATE TABLE t (x INTEGER)")).has_value());
        // The text must come from SQLite's own read-only error; a failure for some other reason
        // would not prove the mode.
        EXPECT_TRUE(gestor_bd::ultimo_fallo().texto.contains(QLatin1String("readonly"), Qt::CaseInsensitive))
            << gestor_bd::ultimo_fallo().texto.toStdString();
        lite.desconectar();
        // Creating a table would have written at least the database header, so a size of 0 shows
        // that nothing reached the file.
        EXPECT_EQ(QFileInfo(ruta).size(), 0);
        EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("aA"))));
    }
}

}  // namespace
