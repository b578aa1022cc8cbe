// Writes that are reported as saved stay saved: a procedure that forgets its COMMIT, nested
// openings of one connection, a transaction the program owns, prepared statements run again, and
// the server's refusals as the user and the caller see them.
#include <gtest/gtest.h>

#include <functional>

#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/datos.h"
#include "zentavo/gestor_bd.h"

namespace {

using zv::Valor;

const QString kSinComando = QStringLiteral("No se ha podido ejecuta el comando");
const QString kTransaccionAbierta = QStringLiteral(
    "La operación dejó sin terminar una transacción en la base de datos: se deshizo y no se guardó nada de ella");

// The data services' way of calling a procedure (one opening per call).
class Servicio : public datos::aaadatosaaa {
public:
    using aaadatosaaa::consultar;
    using aaadatosaaa::ejecutar;
};

class Transacciones : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        conexion::Ambito a;
        if (!a) return;
        const char* sentencias[] = {
            "CREATE TABLE IF NOT EXISTS zt_mov (id INT NOT NULL PRIMARY KEY, corto VARCHAR(3) NOT NULL DEFAULT '')"
            " ENGINE=InnoDB",
            "CREATE OR REPLACE PROCEDURE zt_mov_guardar(pid INT, pcorto VARCHAR(10)) "
            "INSERT INTO zt_mov (id, corto) VALUES (pid, pcorto)",
            // Forgets its COMMIT: the row is left inside an open transaction.
            "CREATE OR REPLACE PROCEDURE zt_mov_sin_commit(pid INT) BEGIN START TRANSACTION;"
            " INSERT INTO zt_mov (id, corto) VALUES (pid, 'SC'); END",
            // Writes in a transaction of its own, as a procedure should.
            "CREATE OR REPLACE PROCEDURE zt_mov_con_commit(pid INT) BEGIN START TRANSACTION;"
            " INSERT INTO zt_mov (id, corto) VALUES (pid, 'CC'); COMMIT; END",
            // Begins, writes, then refuses without ending its transaction.
            "CREATE OR REPLACE PROCEDURE zt_mov_falla_a_medias(pid INT) BEGIN START TRANSACTION;"
            " INSERT INTO zt_mov (id, corto) VALUES (pid, 'FM');"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede'; END",
            // Chosen as a deadlock's victim on its first `veces` runs (the count survives the
            // rollback: MyISAM), in a transaction of its own or under autocommit.
            "CREATE TABLE IF NOT EXISTS zt_intentos (id INT NOT NULL PRIMARY KEY, n INT NOT NULL) ENGINE=MyISAM",
            "CREATE OR REPLACE PROCEDURE zt_mov_victima(pid INT, veces INT) BEGIN"
            " DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;"
            " START TRANSACTION; INSERT INTO zt_mov (id, corto) VALUES (pid, 'V');"
            " INSERT INTO zt_intentos VALUES (pid, 1) ON DUPLICATE KEY UPDATE n = n + 1;"
            " IF (SELECT n FROM zt_intentos WHERE id = pid) <= veces THEN"
            " SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when trying to get lock';"
            " END IF; COMMIT; END",
            "CREATE OR REPLACE PROCEDURE zt_mov_victima_sin_transaccion(pid INT, veces INT) BEGIN"
            " INSERT INTO zt_mov (id, corto) VALUES (pid, 'V');"
            " INSERT INTO zt_intentos VALUES (pid, 1) ON DUPLICATE KEY UPDATE n = n + 1;"
            " IF (SELECT n FROM zt_intentos WHERE id = pid) <= veces THEN"
            " SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when trying to get lock';"
            " END IF; END",
            "CREATE OR REPLACE PROCEDURE zt_mov_puesto(pid INT) BEGIN"
            " IF EXISTS (SELECT 1 FROM zt_mov WHERE id = pid) THEN"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El puesto ya está asignado a otra persona'; END IF;"
            " INSERT INTO zt_mov (id, corto) VALUES (pid, 'P'); END",
        };
        for (const char* s : sentencias) gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s));
    }

    void SetUp() override {
        PruebaBD::SetUp();
        conexion::Ambito a;
        ASSERT_TRUE(a);
        ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DELETE FROM zt_mov")), 0);
    }

    static QList<int> guardados() {
        conexion::Ambito a;
        QList<int> ids;
        if (!a) return ids;
        const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT id FROM zt_mov ORDER BY id"));
        for (int i = 0; c && i < c->num_filas(); ++i) ids << static_cast<int>(c->valor(i, 0).entero());
        return ids;
    }

    // A session variable tells whether two openings got the same server connection.
    static QString marca() {
        conexion::Ambito a;
        if (!a) return QStringLiteral("fallo");
        const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT @zt_marca"));
        return c && !c->vacio() ? c->valor(0, 0).texto() : QStringLiteral("fallo");
    }
};

// A procedure that leaves its transaction open, then two saves that each report success, then a
// failing call: the faulty call fails and says why, and every save it reported stays saved,
// whether each call opens its own connection or all run inside one caller's opening.
TEST_F(Transacciones, UnProcedimientoSinCommitFallaYNoSePierdeNingunGuardado) {
    struct Caso {
        const char* nombre;
        bool ambito_externo;
    };
    for (const Caso c : {Caso{"una apertura por llamada", false}, Caso{"dentro de la apertura del llamador", true}}) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        std::optional<conexion::Ambito> externo;
        if (c.ambito_externo) externo.emplace();
        Servicio s;
        msg().limpiar();
        EXPECT_EQ(s.ejecutar(QStringLiteral("zt_mov_sin_commit"), {Valor(1)}), 0);
        EXPECT_EQ(msg().textos(), QStringList{kSinComando + u'\n' + kTransaccionAbierta});
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("25000"));
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, kTransaccionAbierta);

        msg().limpiar();
        EXPECT_EQ(s.ejecutar(QStringLiteral("zt_mov_guardar"), {Valor(2), Valor("A")}), 1);
        EXPECT_EQ(s.ejecutar(QStringLiteral("zt_mov_guardar"), {Valor(3), Valor("B")}), 1);
        EXPECT_TRUE(gestor_bd::ultimo_fallo().vacio());
        EXPECT_EQ(s.ejecutar(QStringLiteral("zt_no_existe"), {}), 0);
        externo.reset();
        EXPECT_EQ(guardados(), (QList<int>{2, 3}));
        EXPECT_EQ(zv::ctx().oconexion->cnx(), 0);
    }
}

// A failed statement inside an outer opening ends what it began at once: the writes that follow
// in the same opening are not swallowed by it.
TEST_F(Transacciones, UnFalloDentroDeUnaAperturaNoArrastraLasEscriturasSiguientes) {
    {
        conexion::Ambito a;
        ASSERT_TRUE(a);
        Servicio s;
        EXPECT_EQ(s.ejecutar(QStringLiteral("zt_mov_falla_a_medias"), {Valor(4)}), 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("No se puede"));
        EXPECT_EQ(s.ejecutar(QStringLiteral("zt_mov_guardar"), {Valor(5), Valor("A")}), 1);
    }
    EXPECT_EQ(guardados(), QList<int>{5});
}

// An inner opening and closing (a data service called inside a caller's work) keeps the outer
// caller's connection open; the last closing closes it. Raw conectar/desconectar pairs nest too.
TEST_F(Transacciones, LasAperturasAnidadasConservanLaConexionExterna) {
    auto& cn = *zv::ctx().oconexion;
    {
        conexion::Ambito externo;
        ASSERT_TRUE(externo);
        const int handle = cn.cnx();
        gestor_bd::ejecutar_sentencia(cn, QStringLiteral("SET @zt_marca = 'EXTERNA'"));
        {
            conexion::Ambito interno;
            EXPECT_TRUE(interno.ok());
            EXPECT_EQ(cn.aperturas(), 2);
        }
        Servicio().consultar(QStringLiteral("prg_estrucura_tabla"), {Valor(cn.base_datos()), Valor("zt_mov")});
        EXPECT_GT(cn.conectar(), 0);
        cn.desconectar();
        EXPECT_EQ(cn.cnx(), handle);
        EXPECT_EQ(cn.aperturas(), 1);
        EXPECT_EQ(marca(), QStringLiteral("EXTERNA"));
    }
    EXPECT_EQ(cn.cnx(), 0);
    EXPECT_EQ(cn.aperturas(), 0);
    cn.desconectar();  // one more closing than openings does nothing
    EXPECT_EQ(cn.aperturas(), 0);

    zv::ctx().oconexion.reset();
    conexion::Ambito sin_conexion;
    EXPECT_FALSE(sin_conexion);
}

// A transaction the program owns: every way out but confirmar leaves nothing written.
TEST_F(Transacciones, UnaTransaccionDelProgramaSinConfirmarNoDejaNada) {
    struct Caso {
        const char* nombre;
        std::function<void()> trabajo;
        QList<int> quedan;
    };
    const auto guardar = [](gestor_bd::Preparada& p, int id, const char* corto) {
        return p.ejecutar({Valor(id), Valor(corto)});
    };
    const Caso casos[] = {
        {"un fallo en medio y la salida temprana",
         [&] {
             conexion::Transaccion t;
             ASSERT_TRUE(t);
             auto p = gestor_bd::Preparada::llamada(t.cn(), QStringLiteral("zt_mov_guardar"), 2);
             ASSERT_EQ(guardar(p, 10, "A"), 1);
             ASSERT_EQ(guardar(p, 11, "B"), 1);
             if (guardar(p, 12, "DEMASIADO") != 1) return;  // VARCHAR(3): refused
             t.confirmar();
         },
         {}},
        {"una excepción",
         [&] {
             try {
                 conexion::Transaccion t;
                 auto p = gestor_bd::Preparada::llamada(t.cn(), QStringLiteral("zt_mov_guardar"), 2);
                 guardar(p, 20, "A");
                 throw std::runtime_error("x");
             } catch (const std::runtime_error&) {
             }
         },
         {}},
        {"una transacción interna sin confirmar",
         [&] {
             conexion::Transaccion t;
             auto p = gestor_bd::Preparada::llamada(t.cn(), QStringLiteral("zt_mov_guardar"), 2);
             guardar(p, 30, "A");
             {
                 conexion::Transaccion interna;
                 EXPECT_TRUE(interna);
                 guardar(p, 31, "B");
             }
             EXPECT_FALSE(t.confirmar());
         },
         {}},
        {"confirmada, con una interna confirmada",
         [&] {
             conexion::Transaccion t;
             auto p = gestor_bd::Preparada::llamada(t.cn(), QStringLiteral("zt_mov_guardar"), 2);
             guardar(p, 40, "A");
             {
                 conexion::Transaccion interna;
                 guardar(p, 41, "B");
                 EXPECT_TRUE(interna.confirmar());
             }
             EXPECT_EQ(guardados(), (QList<int>{40, 41}));  // the same connection sees its own rows
             EXPECT_TRUE(t.confirmar());
         },
         {40, 41}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        c.trabajo();
        EXPECT_EQ(guardados(), c.quedan);
        EXPECT_EQ(zv::ctx().oconexion->cnx(), 0);
        EXPECT_FALSE(zv::ctx().oconexion->en_transaccion());
    }
}

TEST_F(Transacciones, LaTransaccionQueNoConfirmaLoDiceYNoGuardaNada) {
    {
        conexion::Transaccion t;
        auto p = gestor_bd::Preparada::llamada(t.cn(), QStringLiteral("zt_mov_guardar"), 2);
        p.ejecutar({Valor(1), Valor("A")});
        { conexion::Transaccion interna; }
        msg().limpiar();
        EXPECT_FALSE(t.confirmar());
        EXPECT_FALSE(t.confirmar());  // once only
    }
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No se pudieron guardar los cambios; no se guardó ninguno")});
    EXPECT_TRUE(guardados().isEmpty());
}

// The server has no nested transactions: a procedure that begins its own inside the program's
// commits what came before. The call says so, and nothing written after it is kept.
TEST_F(Transacciones, UnProcedimientoQueTerminaLaTransaccionDelProgramaLoDice) {
    const QString terminada = QStringLiteral(
        "La operación confirmó por su cuenta la transacción en curso: lo escrito hasta ahora quedó guardado y lo que "
        "siga no se guardará");
    {
        conexion::Transaccion t;
        auto p = gestor_bd::Preparada::llamada(t.cn(), QStringLiteral("zt_mov_guardar"), 2);
        ASSERT_EQ(p.ejecutar({Valor(1), Valor("A")}), 1);
        msg().limpiar();
        Servicio s;
        EXPECT_EQ(s.ejecutar(QStringLiteral("zt_mov_con_commit"), {Valor(2)}), 0);
        EXPECT_EQ(msg().textos(), QStringList{kSinComando + u'\n' + terminada});
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("25000"));
        EXPECT_EQ(p.ejecutar({Valor(3), Valor("C")}), 1);
        msg().limpiar();
        EXPECT_FALSE(t.confirmar());
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral(
                                      "No se guardaron los cambios que siguieron a la operación que terminó la transacción")});
    }
    // 1 went with the procedure's implicit commit, 2 with its own; 3 was rolled back.
    EXPECT_EQ(guardados(), (QList<int>{1, 2}));
}

// A prepared statement runs again with new values: a literal one counts the rows it matched, a
// procedure call gives 1, a query gives each run's rows; a failure leaves it usable.
TEST_F(Transacciones, UnaSentenciaPreparadaSeEjecutaDeNuevoConOtrosValores) {
    auto& cn = *zv::ctx().oconexion;
    {
        auto insertar = gestor_bd::Preparada::llamada(cn, QStringLiteral("zt_mov_guardar"), 2);
        for (int id = 1; id <= 5; ++id) EXPECT_EQ(insertar.ejecutar({Valor(id), Valor()}), 1) << id;
        EXPECT_EQ(insertar.ejecutar({Valor(1), Valor("A")}), -1);  // duplicate key
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("23000"));
        EXPECT_EQ(insertar.ejecutar({Valor(6), Valor("B")}), 1);
        EXPECT_TRUE(gestor_bd::ultimo_fallo().vacio());

        gestor_bd::Preparada marcar(cn, QStringLiteral("UPDATE zt_mov SET corto = ? WHERE id <= ?"));
        EXPECT_EQ(marcar.ejecutar({Valor("X"), Valor(2)}), 2);
        EXPECT_EQ(marcar.ejecutar({Valor("Y"), Valor(4)}), 4);

        gestor_bd::Preparada leer(cn, QStringLiteral("SELECT corto FROM zt_mov WHERE id = ?"));
        for (const auto& [id, corto] : {std::pair{1, "Y"}, std::pair{5, ""}, std::pair{6, "B"}}) {
            const auto c = leer.consultar({Valor(id)});
            ASSERT_TRUE(c.has_value());
            ASSERT_EQ(c->num_filas(), 1);
            EXPECT_EQ(c->valor(0, 0).texto(), QString::fromUtf8(corto)) << id;
        }
        EXPECT_EQ(cn.aperturas(), 3);  // each holds the connection while it lives
    }
    EXPECT_EQ(cn.cnx(), 0);
    EXPECT_EQ(guardados(), (QList<int>{1, 2, 3, 4, 5, 6}));
}

// A deadlock's victim that does all its work in its own transaction runs once more before the
// user hears of it; a second deadlock, or a procedure whose earlier statements were already
// saved under autocommit, fails as any other server error.
TEST_F(Transacciones, UnInterbloqueoSeReintentaUnaVezSoloSiNadaQuedoGuardado) {
    const struct {
        const char* procedimiento;
        int veces, id;
        int resultado;
        QList<int> guardados;
        long long intentos;
    } casos[] = {
        {"zt_mov_victima", 1, 11, 1, {11}, 2},
        {"zt_mov_victima", 2, 12, 0, {}, 2},
        {"zt_mov_victima_sin_transaccion", 1, 13, 0, {13}, 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.id);
        SetUp();
        {
            conexion::Ambito a;
            ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DELETE FROM zt_intentos")), 0);
        }
        Servicio s;
        msg().limpiar();
        EXPECT_EQ(s.ejecutar(QString::fromLatin1(k.procedimiento), {Valor(k.id), Valor(k.veces)}), k.resultado);
        EXPECT_EQ(msg().textos(), k.resultado == 1 ? QStringList() : QStringList{kSinComando});
        EXPECT_EQ(gestor_bd::ultimo_fallo().codigo, k.resultado == 1 ? 0 : 1213);
        EXPECT_EQ(guardados(), k.guardados);
        conexion::Ambito a;
        const auto n = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT n FROM zt_intentos WHERE id = ?"), {Valor(k.id)});
        ASSERT_TRUE(n && n->num_filas() == 1);
        EXPECT_EQ(n->valor(0, 0).entero(), k.intentos);
    }
}

// A procedure's refusal reaches the user with the server's own text, and the caller can read its
// SQLSTATE, number and text.
TEST_F(Transacciones, ElRechazoDelServidorMuestraSuTexto) {
    Servicio s;
    ASSERT_EQ(s.ejecutar(QStringLiteral("zt_mov_puesto"), {Valor(7)}), 1);
    msg().limpiar();
    EXPECT_EQ(s.ejecutar(QStringLiteral("zt_mov_puesto"), {Valor(7)}), 0);
    EXPECT_EQ(msg().textos(), QStringList{kSinComando + QStringLiteral("\nEl puesto ya está asignado a otra persona")});
    const gestor_bd::Fallo f = gestor_bd::ultimo_fallo();
    EXPECT_EQ(f.sqlstate, QStringLiteral("45000"));
    EXPECT_EQ(f.codigo, 1644);
    EXPECT_EQ(f.texto, QStringLiteral("El puesto ya está asignado a otra persona"));

    // Other server errors keep only the gateway's message; their reason is still there to read.
    msg().limpiar();
    EXPECT_EQ(s.ejecutar(QStringLiteral("zt_mov_guardar"), {Valor(8), Valor("DEMASIADO")}), 0);
    EXPECT_EQ(msg().textos(), QStringList{kSinComando});
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QStringLiteral("22001"));
    EXPECT_FALSE(gestor_bd::ultimo_fallo().texto.startsWith(u'['));
}

}  // namespace
