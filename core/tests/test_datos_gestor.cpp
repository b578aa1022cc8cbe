// The gateway against the private server: text forms as they arrive, empty values for typed
// parameters, messages, success by execution, draining, developer capture.
#include <gtest/gtest.h>

#include <QSet>

#include "prueba.h"
#include "test_valores_comun.h"
#include "zentavo/conexion.h"
#include "zentavo/datos.h"
#include "zentavo/gestor_bd.h"

namespace {

using zv::Valor;

class Gestor : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        conexion::Ambito a;
        if (!a) return;
        const char* sentencias[] = {
            "CREATE TABLE IF NOT EXISTS zt_datos (id INT NOT NULL PRIMARY KEY, corto VARCHAR(3) NOT NULL DEFAULT '',"
            " monto DECIMAL(12,2) NOT NULL DEFAULT 0, fecha DATE NOT NULL DEFAULT '1900-01-01',"
            " largo TEXT NULL) ENGINE=InnoDB",
            "CREATE OR REPLACE PROCEDURE zt_eco(a TEXT, b VARCHAR(100), c VARCHAR(100), d VARCHAR(100)) "
            "SELECT a, b, c, d, CHAR_LENGTH(a) AS largo_a",
            "CREATE OR REPLACE PROCEDURE zt_sin_valores() SELECT 'ok' AS r",
            "CREATE OR REPLACE PROCEDURE zt_tipados(n DECIMAL(12,2), e INT, f DATE, t DATETIME) "
            "SELECT n, e, f, t",
            "CREATE OR REPLACE PROCEDURE zt_guardar(pid INT, pcorto VARCHAR(10), pmonto DECIMAL(12,2)) "
            "INSERT INTO zt_datos (id, corto, monto) VALUES (pid, pcorto, pmonto)",
            "CREATE OR REPLACE PROCEDURE zt_tocar(pid INT) UPDATE zt_datos SET monto = monto WHERE id = pid",
            "CREATE OR REPLACE PROCEDURE zt_largo(pid INT, plargo TEXT) "
            "INSERT INTO zt_datos (id, largo) VALUES (pid, plargo)",
            "CREATE OR REPLACE PROCEDURE zt_transaccion_falla() BEGIN START TRANSACTION;"
            " INSERT INTO zt_datos (id, corto) VALUES (500, 'T'); SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'x'; END",
            "CREATE TABLE IF NOT EXISTS zt_binarios (id INT NOT NULL PRIMARY KEY, contenido LONGBLOB NULL) ENGINE=InnoDB",
            "CREATE OR REPLACE PROCEDURE zt_guardar_binario(pid INT, pcontenido LONGBLOB) "
            "INSERT INTO zt_binarios (id, contenido) VALUES (pid, pcontenido)",
            "CREATE OR REPLACE PROCEDURE zt_dos_resultados() BEGIN SELECT 1 AS primero; SELECT 2 AS segundo; END",
            "CREATE OR REPLACE PROCEDURE zt_falla_tarde() BEGIN SELECT 1 AS x; "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END",
        };
        for (const char* s : sentencias) gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s));
    }

public:
    // One call on oconexion, opened and closed around it, like every data service.
    std::optional<zv::Cursor> llamar(const QString& proc, const std::vector<Valor>& valores) {
        gestor_bd::MySql g;
        g.set_procedimiento(proc);
        for (const Valor& v : valores) g.add_parametro(v);
        conexion::Ambito a;
        return g.ejecutar(*zv::ctx().oconexion, QStringLiteral("CurPrueba"));
    }
    int ejecutar(const QString& proc, const std::vector<Valor>& valores) {
        gestor_bd::MySql g;
        g.set_procedimiento(proc);
        for (const Valor& v : valores) g.add_parametro(v);
        conexion::Ambito a;
        return g.ejecutar(*zv::ctx().oconexion);
    }
};

TEST_F(Gestor, LosValoresLleganEnSuFormaDeTexto) {
    struct Caso {
        const char* nombre;
        Valor valor;
        QString llega;
    };
    const Caso casos[] = {
        {"apóstrofo y punto y coma", Valor("O'Brien; DROP TABLE x"), QStringLiteral("O'Brien; DROP TABLE x")},
        {"blancos alrededor", Valor("  PEREZ  "), QStringLiteral("PEREZ")},
        {"solo blancos", Valor("    "), QString()},
        {"nulo", Valor(), QString()},
        {"cero", Valor(0), QStringLiteral("0.0000000000")},
        {"monto", Valor(zv::prueba_valores::d("1234.5")), QStringLiteral("1234.5000000000")},
        {"negativo", Valor(zv::prueba_valores::d("-2.5")), QStringLiteral("-2.5000000000")},
        {"fecha", Valor(QDate(2024, 3, 5)), QStringLiteral("2024/03/05")},
        {"fecha vacía", Valor(QDate()), QStringLiteral("1900/01/01")},
        {"eñe y tildes", Valor("MUÑOZ ÁLVAREZ"), QStringLiteral("MUÑOZ ÁLVAREZ")},
        // The driver's own conversion of these sent a NUL after them.
        {"catorce letras, tres con tilde", Valor("COMPAÑÍA ÚNICA"), QStringLiteral("COMPAÑÍA ÚNICA")},
        {"razón social con tildes", Valor("COMPAÑÍA ÚNICA DEL NORTE E.I.R.L."), QStringLiteral("COMPAÑÍA ÚNICA DEL NORTE E.I.R.L.")},
        {"fuera del plano básico", Valor("A\U0001F600B"), QString::fromUtf8("A\U0001F600B")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto cur = llamar(QStringLiteral("zt_eco"), {c.valor, Valor("b"), Valor("c"), Valor("d")});
        ASSERT_TRUE(cur.has_value());
        ASSERT_EQ(cur->num_filas(), 1);
        EXPECT_EQ(cur->valor(0, 0).texto(), c.llega);
        EXPECT_EQ(cur->nombre(), QStringLiteral("CurPrueba"));
    }
    EXPECT_TRUE(msg().cajas().empty());
}

// What the server stores and what comes back, each on its own: the bytes bound (asked back as
// hexadecimal) and a value the server holds read through a narrow column (many rows at a time)
// and a wide one (one value at a time). The driver's own UTF-16 conversion sent a NUL after some
// of these and read them back one character short, which a plain echo hid.
TEST_F(Gestor, LosTextosConTildesLleganYVuelvenSinCambio) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    for (const char* t : {"COMPAÑÍA ÚNICA", "COMPAÑÍA ÚNICA DEL NORTE E.I.R.L.", "MUÑOZ ÁLVAREZ", "ÑA", "A\U0001F600B"}) {
        SCOPED_TRACE(t);
        const QString v = QString::fromUtf8(t);
        const QString hex = QString::fromLatin1(v.toUtf8().toHex().toUpper());
        const auto llegado = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT HEX(?)"), {Valor(v)});
        ASSERT_TRUE(llegado.has_value());
        EXPECT_EQ(llegado->valor(0, 0).texto(), hex);
        const auto leido = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT CAST(UNHEX(?) AS CHAR(100)) AS angosta, CAST(UNHEX(?) AS CHAR(5000)) AS ancha"),
            {Valor(hex), Valor(hex)});
        ASSERT_TRUE(leido.has_value());
        EXPECT_EQ(leido->valor(0, 0).texto(), v);
        EXPECT_EQ(leido->valor(0, 1).texto(), v);
    }
}

TEST_F(Gestor, LosValoresLleganEnElOrdenEnQueSeAgregaron) {
    const auto cur = llamar(QStringLiteral("zt_eco"), {Valor(QDate(2026, 1, 2)), Valor(7), Valor(), Valor("x")});
    ASSERT_TRUE(cur.has_value());
    EXPECT_EQ(cur->valor(0, 0).texto(), QStringLiteral("2026/01/02"));
    EXPECT_EQ(cur->valor(0, 1).texto(), QStringLiteral("7.0000000000"));
    EXPECT_EQ(cur->valor(0, 2).texto(), QString());
    EXPECT_EQ(cur->valor(0, 3).texto(), QStringLiteral("x"));
}

TEST_F(Gestor, UnTextoLargoLlegaEnteroSinCortarA240) {
    const QString largo = QString(9000, u'ñ');
    const auto cur = llamar(QStringLiteral("zt_eco"), {Valor(largo), Valor(), Valor(), Valor()});
    ASSERT_TRUE(cur.has_value());
    EXPECT_EQ(cur->valor(0, QStringLiteral("largo_a")).entero(), 9000);
    EXPECT_EQ(cur->valor(0, 0).texto(), largo);

    ASSERT_EQ(ejecutar(QStringLiteral("zt_largo"), {Valor(900), Valor(largo)}), 1);
    const auto leido = gestor_bd::consultar(conexion::Ambito().cn(), QStringLiteral("SELECT largo FROM zt_datos WHERE id = ?"),
                                            {Valor(900)});
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->valor(0, 0).texto(), largo);
}

// A file's content reaches a blob column and comes back byte for byte, whether it goes through
// a literal statement, a procedure call or a prepared statement: bytes that no text encoding
// keeps (NUL, 0x80-0xFF, a lone CR), and the empty content, which is not NULL.
TEST_F(Gestor, LosBytesLleganSinCambioYVuelvenEnteros) {
    QByteArray todos;
    for (int i = 0; i < 256; ++i) todos.append(static_cast<char>(i));
    const QByteArray grande = todos.repeated(400);  // past the driver's read buffer
    struct Caso {
        const char* nombre;
        int id;
        QByteArray bytes;
        int via;  // 0 literal, 1 procedure, 2 prepared
    };
    const Caso casos[] = {
        {"literal, todos los bytes", 1, todos, 0},   {"procedimiento, todos los bytes", 2, todos, 1},
        {"preparada, grande", 3, grande, 2},         {"procedimiento, grande", 4, grande, 1},
        {"literal, vacío", 5, QByteArray(), 0},      {"procedimiento, vacío", 6, QByteArray(), 1},
        {"literal, retorno de carro", 7, QByteArray("\r"), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        conexion::Ambito a;
        ASSERT_TRUE(a);
        switch (c.via) {
            case 0:
                ASSERT_EQ(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO zt_binarios VALUES (?, ?)"),
                                                        {Valor(c.id), Valor(c.bytes)}),
                          1);
                break;
            case 1:
                ASSERT_EQ(ejecutar(QStringLiteral("zt_guardar_binario"), {Valor(c.id), Valor(c.bytes)}), 1);
                break;
            default: {
                gestor_bd::Preparada p(a.cn(), QStringLiteral("INSERT INTO zt_binarios VALUES (?, ?)"));
                ASSERT_EQ(p.ejecutar({Valor(c.id), Valor(c.bytes)}), 1);
            }
        }
        const auto leido = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT contenido, contenido IS NULL, LENGTH(contenido) FROM zt_binarios WHERE id = ?"),
            {Valor(c.id)});
        ASSERT_TRUE(leido.has_value());
        ASSERT_EQ(leido->num_filas(), 1);
        EXPECT_EQ(leido->valor(0, 1).entero(), 0);
        EXPECT_EQ(leido->valor(0, 2).entero(), c.bytes.size());
        EXPECT_EQ(leido->valor(0, 0).bytes(), c.bytes);
    }
    // The developer capture names the size, not the content.
    zv::ctx().lproduccion = false;
    ejecutar(QStringLiteral("zt_guardar_binario"), {Valor(99), Valor(todos)});
    zv::ctx().lproduccion = true;
    EXPECT_EQ(gestor_bd::comando_capturado(QStringLiteral("zt_guardar_binario")).value_or(QString()),
              QStringLiteral("CALL zt_guardar_binario('99.0000000000',<256 bytes>)"));
}

TEST_F(Gestor, UnaLlamadaSinValoresLlevaListaVacia) {
    gestor_bd::MySql g;
    g.set_procedimiento(QStringLiteral("  zt_sin_valores "));
    EXPECT_EQ(g.procedimiento(), QStringLiteral("zt_sin_valores"));
    const auto cur = g.ejecutar(conexion::Ambito().cn(), QStringLiteral("CurX"));
    ASSERT_TRUE(cur.has_value());
    EXPECT_EQ(g.comando(), QStringLiteral("CALL zt_sin_valores()"));
    EXPECT_EQ(cur->valor(0, 0).texto(), QStringLiteral("ok"));
}

// The one rule for empty values: a number or date parameter receives the empty text as the
// system's zero and empty date, whatever the procedure's declared type.
TEST_F(Gestor, ElTextoVacioLlegaComoCeroOFechaVaciaAParametrosTipados) {
    const auto vacios = llamar(QStringLiteral("zt_tipados"), {Valor(), Valor(""), Valor("  "), Valor()});
    ASSERT_TRUE(vacios.has_value()) << msg().textos().join(u'\n').toStdString();
    EXPECT_TRUE(vacios->valor(0, 0).numero().es_cero());
    EXPECT_TRUE(vacios->valor(0, 1).numero().es_cero());
    EXPECT_EQ(vacios->valor(0, 2).fecha(), QDate(1900, 1, 1));
    EXPECT_EQ(vacios->valor(0, 3).fecha_hora(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));

    const auto llenos = llamar(QStringLiteral("zt_tipados"), {Valor(zv::prueba_valores::d("18.5")), Valor(1),
                                                            Valor(QDate(2024, 3, 5)), Valor(QDate(2024, 3, 5))});
    ASSERT_TRUE(llenos.has_value());
    EXPECT_EQ(llenos->valor(0, 0).numero().texto(2), QStringLiteral("18.50"));
    EXPECT_EQ(llenos->valor(0, 1).entero(), 1);
    EXPECT_EQ(llenos->valor(0, 2).fecha(), QDate(2024, 3, 5));
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Gestor, ElExitoEsLaEjecucionNoLasFilasCambiadas) {
    ASSERT_EQ(ejecutar(QStringLiteral("zt_guardar"), {Valor(1), Valor("ABC"), Valor(zv::prueba_valores::d("10.005"))}), 1);
    // An update that changes nothing (same value, or no such row) still succeeded.
    EXPECT_EQ(ejecutar(QStringLiteral("zt_tocar"), {Valor(1)}), 1);
    EXPECT_EQ(ejecutar(QStringLiteral("zt_tocar"), {Valor(999)}), 1);
    EXPECT_TRUE(msg().cajas().empty());
    // A literal statement counts the rows it matched, also when nothing changes.
    conexion::Ambito a;
    EXPECT_EQ(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE zt_datos SET corto = corto WHERE id = ?"), {Valor(1)}), 1);
    EXPECT_EQ(gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE zt_datos SET corto = corto WHERE id = ?"), {Valor(2)}), 0);
}

TEST_F(Gestor, UnValorQueElModoEstrictoRechazaEsUnFallo) {
    // "ABCD" does not fit VARCHAR(3): nothing is written and the call failed.
    EXPECT_EQ(ejecutar(QStringLiteral("zt_guardar"), {Valor(2), Valor("ABCD"), Valor(1)}), 0);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No se ha podido ejecuta el comando")});
    const auto n = gestor_bd::consultar(conexion::Ambito().cn(), QStringLiteral("SELECT COUNT(*) FROM zt_datos WHERE id = 2"));
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->valor(0, 0).entero(), 0);
}

// Result columns are read by position: two columns of one name (a join) both keep their place.
TEST_F(Gestor, DosColumnasDelMismoNombreConservanSuPosicion) {
    const auto c =
        gestor_bd::consultar(conexion::Ambito().cn(), QStringLiteral("SELECT 1 AS monto, 2 AS MONTO, 3 AS saldo, 4 AS monto_2"));
    ASSERT_TRUE(c.has_value()) << msg().textos().join(u'\n').toStdString();
    ASSERT_EQ(c->num_columnas(), 4);
    ASSERT_EQ(c->num_filas(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c->valor(0, i).entero(), i + 1) << i;
    EXPECT_EQ(c->valor(0, QStringLiteral("monto")).entero(), 1);
    EXPECT_EQ(c->valor(0, QStringLiteral("saldo")).entero(), 3);
    EXPECT_EQ(c->valor(0, QStringLiteral("monto_2")).entero(), 4);
    QSet<QString> nombres;
    for (int i = 0; i < 4; ++i) nombres.insert(c->columna(i).nombre.toLower());
    EXPECT_EQ(nombres.size(), 4);
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Gestor, MensajesDeCadaFallo) {
    struct Caso {
        const char* nombre;
        std::function<bool(Gestor&)> llamada;  // true when the call gave false
        QString mensaje;
        const char* sqlstate = nullptr;  // of ultimo_fallo(), when the call reached the gateway
    };
    const Caso casos[] = {
        {"nombre vacío", [](Gestor&) { gestor_bd::MySql g; return !g.set_procedimiento(QStringLiteral("  ")); },
         QStringLiteral("No ha asignado nombre de procedimiento almacenado para este proceso")},
        {"sin procedimiento al ejecutar",
         [](Gestor&) {
             gestor_bd::MySql g;
             return !g.ejecutar(conexion::Ambito().cn(), QStringLiteral("CurX")).has_value();
         },
         QStringLiteral("No se ha asignado el procedimiento de la base de datos")},
        {"conexión cerrada",
         [](Gestor&) {
             gestor_bd::MySql g;
             g.set_procedimiento(QStringLiteral("zt_sin_valores"));
             return g.ejecutar(*zv::ctx().oconexion) == 0;
         },
         QStringLiteral("No existe el Hangle de conexión correcto"), "08003"},
        {"procedimiento que no existe",
         [](Gestor& t) { return !t.llamar(QStringLiteral("zt_no_existe"), {Valor("a")}).has_value(); },
         QStringLiteral("No se ha podido obtener el cursor requerido"), "42000"},
        {"número de valores equivocado",
         [](Gestor& t) { return !t.llamar(QStringLiteral("zt_eco"), {Valor("a")}).has_value(); },
         QStringLiteral("No se ha podido obtener el cursor requerido"), "42000"},
        // A procedure's refusal brings its own text under the gateway's message.
        {"falla después de dar filas",
         [](Gestor& t) { return !t.llamar(QStringLiteral("zt_falla_tarde"), {}).has_value(); },
         QStringLiteral("No se ha podido obtener el cursor requerido\nfalla"), "45000"},
        {"sentencia que falla", [](Gestor& t) { return t.ejecutar(QStringLiteral("zt_no_existe"), {}) == 0; },
         QStringLiteral("No se ha podido ejecuta el comando"), "42000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        msg().limpiar();
        EXPECT_TRUE(c.llamada(*this));
        ASSERT_EQ(msg().cajas().size(), 1u);
        const auto& caja = msg().cajas()[0];
        EXPECT_EQ(caja.texto, c.mensaje);
        EXPECT_TRUE(caja.titulo.isEmpty());
        EXPECT_EQ(caja.botones, zv::Botones::Ok);
        EXPECT_EQ(caja.icono, zv::Icono::Ninguno);
        if (c.sqlstate) {
            EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QString::fromLatin1(c.sqlstate));
        }
    }
}

// A quiet query shows nothing on failure; ultimo_fallo still says why, and a good one answers.
TEST_F(Gestor, UnaConsultaCalladaNoMuestraNada) {
    const auto callada = [](conexion::MySql& cn, const char* sql) {
        return gestor_bd::consultar(cn, QString::fromLatin1(sql), {}, QString(), gestor_bd::Avisos::callar);
    };
    struct Caso {
        const char* nombre;
        bool abierta;
        const char* sql;
        const char* sqlstate;
    };
    const Caso casos[] = {
        {"sentencia que falla", true, "SELECT * FROM zt_no_existe", "42S02"},
        {"procedimiento que se niega", true, "CALL zt_falla_tarde()", "45000"},
        {"conexión cerrada", false, "SELECT 1", "08003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        msg().limpiar();
        std::optional<zv::Cursor> r;
        if (c.abierta) {
            conexion::Ambito a;
            ASSERT_TRUE(a);
            r = callada(a.cn(), c.sql);
        } else {
            r = callada(*zv::ctx().oconexion, c.sql);
        }
        EXPECT_FALSE(r.has_value());
        EXPECT_TRUE(msg().cajas().empty());
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, QString::fromLatin1(c.sqlstate));
    }
    conexion::Ambito a;
    const auto bien = callada(a.cn(), "SELECT 7");
    ASSERT_TRUE(bien.has_value());
    EXPECT_EQ(bien->valor(0, 0).entero(), 7);
}

TEST_F(Gestor, ElResultadoSeVaciaYLaConexionSigueUtil) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    auto& cn = a.cn();
    for (int i = 0; i < 3; ++i) {
        gestor_bd::MySql g;
        g.set_procedimiento(QStringLiteral("zt_dos_resultados"));
        EXPECT_EQ(g.ejecutar(cn), 1);
        gestor_bd::MySql h;
        h.set_procedimiento(QStringLiteral("zt_dos_resultados"));
        const auto cur = h.ejecutar(cn, QStringLiteral("CurY"));
        ASSERT_TRUE(cur.has_value());
        EXPECT_EQ(cur->columna(0).nombre, QStringLiteral("primero"));
    }
    EXPECT_TRUE(msg().cajas().empty());
}

// Closed connections are kept for the next opening, except one on which a statement failed:
// whatever a failed procedure left open (a transaction) ends with it.
TEST_F(Gestor, UnaConexionConFalloNoSeReutiliza) {
    auto variable = [] {
        const auto cur = gestor_bd::consultar(conexion::Ambito().cn(), QStringLiteral("SELECT @zt_marca"));
        return cur ? cur->valor(0, 0) : Valor(QStringLiteral("fallo"));
    };
    gestor_bd::ejecutar_sentencia(conexion::Ambito().cn(), QStringLiteral("SET @zt_marca = 'X'"));
    EXPECT_EQ(variable().texto(), QStringLiteral("X"));  // the same connection came back

    EXPECT_EQ(ejecutar(QStringLiteral("zt_transaccion_falla"), {}), 0);
    EXPECT_TRUE(variable().es_nulo());  // a new connection after the failure
    EXPECT_EQ(ejecutar(QStringLiteral("zt_tocar"), {Valor(1)}), 1);
    const auto n = gestor_bd::consultar(conexion::Ambito().cn(), QStringLiteral("SELECT COUNT(*) FROM zt_datos WHERE id = 500"));
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->valor(0, 0).entero(), 0);
}

TEST_F(Gestor, ElModoDesarrolladorGuardaElTextoDeLaLlamada) {
    zv::ctx().lproduccion = false;
    llamar(QStringLiteral("zt_eco"), {Valor("O'Brien"), Valor(2), Valor(QDate(2024, 3, 5)), Valor()});
    const auto capturado = gestor_bd::comando_capturado(QStringLiteral("zt_eco"));
    ASSERT_TRUE(capturado.has_value());
    EXPECT_EQ(*capturado, QStringLiteral("CALL zt_eco('O''Brien','2.0000000000','2024/03/05','')"));

    zv::ctx().lproduccion = true;
    llamar(QStringLiteral("zt_sin_valores"), {});
    EXPECT_FALSE(gestor_bd::comando_capturado(QStringLiteral("zt_sin_valores")).has_value());
}

TEST_F(Gestor, VerificaLaExistenciaDeProcedimientos) {
    EXPECT_TRUE(gestor_bd::MySql::verificar_existencia_procedimiento(QStringLiteral("prg_generar_indice")));
    EXPECT_TRUE(gestor_bd::MySql::verificar_existencia_procedimiento(QStringLiteral("PRG_GENERAR_INDICE")));
    EXPECT_TRUE(gestor_bd::MySql::verificar_existencia_procedimiento(QStringLiteral("prgtablas_Insertar")));
    EXPECT_FALSE(gestor_bd::MySql::verificar_existencia_procedimiento(QStringLiteral("no_existe_x")));
    EXPECT_FALSE(gestor_bd::MySql::verificar_existencia_procedimiento(QStringLiteral("x' OR '1'='1")));
}

}  // namespace

namespace {

TEST(FormaTexto, CadaTipoDeValor) {
    struct Caso {
        const char* nombre;
        zv::Valor valor;
        const char* texto;
        char tipo;
    };
    const Caso casos[] = {
        {"nulo", zv::Valor(), "", 'C'},
        {"texto", zv::Valor("  a b  "), "a b", 'C'},
        {"número entero", zv::Valor(18), "18.0000000000", 'N'},
        {"número negativo", zv::Valor(zv::prueba_valores::d("-2.5")), "-2.5000000000", 'N'},
        {"doce cifras enteras", zv::Valor(zv::prueba_valores::d("-99999999999.5")), "-99999999999.5000000000", 'N'},
        {"fecha", zv::Valor(QDate(2024, 3, 5)), "2024/03/05", 'F'},
        {"fecha vacía", zv::Valor(zv::fecha_vacia()), "1900/01/01", 'F'},
        {"fecha inválida", zv::Valor(QDate()), "1900/01/01", 'F'},
        {"fecha y hora", zv::Valor(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 1))), "2024/03/05 09:07:01", 'F'},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const gestor_bd::Parametro p = gestor_bd::forma_texto(3, c.valor);
        EXPECT_EQ(p.idorden, 3);
        EXPECT_EQ(p.valparam, QString::fromUtf8(c.texto));
        EXPECT_EQ(p.tipo, QChar::fromLatin1(c.tipo));
    }
    const QString largo(1000, u'x');
    EXPECT_EQ(gestor_bd::forma_texto(1, zv::Valor(largo)).valparam.size(), 1000);
}

}  // namespace

// Results of short columns are read many rows at a time: every row of a result longer than one
// block arrives whole and in order (letters outside ASCII and outside the basic plane at the
// column's full width, NULLs, amounts with sign, dates), and the same prepared statement then
// reads a result with a long text column and a short one again.
TEST_F(Gestor, UnResultadoDeMuchasFilasLlegaEnteroYEnOrden) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    ASSERT_GE(gestor_bd::ejecutar_sentencia(
                  a.cn(), QStringLiteral("CREATE OR REPLACE TABLE zt_filas (id INT NOT NULL PRIMARY KEY, corto VARCHAR(3) NULL,"
                                         " monto DECIMAL(14,2) NOT NULL, fecha DATE NULL) ENGINE=InnoDB")),
              0);
    const QString cortos[] = {QStringLiteral("ñÁü"), QString::fromUtf8("\U0001F600\U0001F600\U0001F600"), QString(),
                              QStringLiteral("abc")};
    constexpr int kFilas = 2500;
    ASSERT_EQ(gestor_bd::ejecutar_sentencia(
                  a.cn(),
                  QStringLiteral("INSERT INTO zt_filas SELECT seq, ELT(1 + MOD(seq, 5), ?, ?, ?, ?, NULL),"
                                 " IF(MOD(seq, 2) = 0, -1, 1) * (seq * 1000000 + 0.05), IF(MOD(seq, 7) = 0, NULL,"
                                 " '2024-01-01' + INTERVAL seq DAY) FROM seq_1_to_%1")
                      .arg(kFilas),
                  {Valor(cortos[0]), Valor(cortos[1]), Valor(cortos[2]), Valor(cortos[3])}),
              kFilas);
    ASSERT_GE(gestor_bd::ejecutar_sentencia(
                  a.cn(), QStringLiteral("CREATE OR REPLACE PROCEDURE zt_filas_leer(p_largo INT, p_hasta INT)"
                                         " IF p_largo = 1 THEN SELECT f.id, f.corto, f.monto, f.fecha, d.largo FROM zt_filas f"
                                         " LEFT JOIN zt_datos d ON d.id = f.id WHERE f.id <= p_hasta ORDER BY f.id;"
                                         " ELSE SELECT id, corto, monto, fecha FROM zt_filas WHERE id <= p_hasta ORDER BY id;"
                                         " END IF")),
              0);
    gestor_bd::Preparada p = gestor_bd::Preparada::llamada(a.cn(), QStringLiteral("zt_filas_leer"), 2);
    const auto revisar = [&](const zv::Cursor& c, int filas) {
        ASSERT_EQ(c.num_filas(), filas);
        for (int i = 0; i < filas; ++i) {
            const int id = i + 1;
            SCOPED_TRACE(id);
            ASSERT_EQ(c.valor(i, 0).entero(), id);
            const int k = id % 5;
            if (k == 4) {
                EXPECT_TRUE(c.valor(i, 1).es_nulo());
            } else {
                EXPECT_EQ(c.valor(i, 1).texto(), cortos[k]);
            }
            EXPECT_EQ(c.valor(i, 2).numero().texto(2),
                      (id % 2 == 0 ? QStringLiteral("-") : QString()) + QString::number(id) + QStringLiteral("000000.05"));
            if (id % 7 == 0) {
                EXPECT_TRUE(c.valor(i, 3).es_nulo());
            } else {
                EXPECT_EQ(c.valor(i, 3).fecha(), QDate(2024, 1, 1).addDays(id));
            }
        }
    };
    for (const int largo : {0, 1, 0}) {
        SCOPED_TRACE(largo);
        const auto c = p.consultar({Valor(largo), Valor(largo ? 3 : kFilas)});
        ASSERT_TRUE(c.has_value()) << msg().textos().join(u'\n').toStdString();
        revisar(*c, largo ? 3 : kFilas);
    }
    EXPECT_TRUE(msg().cajas().empty());
}

// A column that repeats its value from row to row is read with the previous row's value shared:
// runs that cross a block of rows, a NULL inside a run, and texts that differ from the previous one
// only by one letter less, a letter's case or being empty still arrive each as it was stored.
TEST_F(Gestor, LosValoresRepetidosLleganComoSeGuardaron) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    ASSERT_GE(gestor_bd::ejecutar_sentencia(
                  a.cn(), QStringLiteral("CREATE OR REPLACE TABLE zt_repetidos (id INT NOT NULL PRIMARY KEY, texto VARCHAR(4) NULL,"
                                         " monto DECIMAL(14,2) NULL) ENGINE=InnoDB")),
              0);
    // A run a letter shorter than the one before, then one that differs in a letter's case, then empty.
    const QString textos[] = {QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("aB"), QString()};
    constexpr int kFilas = 1300;
    // Texts in runs of seven, amounts in runs of five (510 to 514 straddle the first block), every
    // eleventh row NULL in both.
    ASSERT_EQ(gestor_bd::ejecutar_sentencia(
                  a.cn(),
                  QStringLiteral("INSERT INTO zt_repetidos SELECT seq, IF(MOD(seq, 11) = 0, NULL, ELT(1 + MOD(seq DIV 7, 4), ?, ?, ?, ?)),"
                                 " IF(MOD(seq, 11) = 0, NULL, (seq DIV 5) * 0.5) FROM seq_1_to_%1")
                      .arg(kFilas),
                  {Valor(textos[0]), Valor(textos[1]), Valor(textos[2]), Valor(textos[3])}),
              kFilas);
    const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT id, texto, monto FROM zt_repetidos ORDER BY id"));
    ASSERT_TRUE(c.has_value()) << msg().textos().join(u'\n').toStdString();
    ASSERT_EQ(c->num_filas(), kFilas);
    for (int i = 0; i < kFilas; ++i) {
        const int id = i + 1;
        SCOPED_TRACE(id);
        ASSERT_EQ(c->valor(i, 0).entero(), id);
        if (id % 11 == 0) {
            EXPECT_TRUE(c->valor(i, 1).es_nulo());
            EXPECT_TRUE(c->valor(i, 2).es_nulo());
            continue;
        }
        EXPECT_FALSE(c->valor(i, 1).es_nulo());
        EXPECT_EQ(c->valor(i, 1).texto(), textos[(id / 7) % 4]);
        EXPECT_EQ(c->valor(i, 2).numero(), zv::Decimal(id / 5) / zv::Decimal(2));
    }
}
