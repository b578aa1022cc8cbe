// The shared write step of journal lines: numbering from CTB04 in its two forms, what a run
// replaces, the connection renewed every thousand lines, a run refused or cut off half-way
// leaving journal and counter as they were, and numbers drawn elsewhere during a long run.
#include <gtest/gtest.h>

#include <QSet>
#include <latch>
#include <thread>

#include "accounting/escritura_asientos.h"
#include "contabilidad_prueba.h"
#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

namespace {

using accounting::CorridaAsientos;
using accounting::LineaAsiento;
using accounting::ResultadoEscritura;
using zv::Valor;

class Escritura : public accounting::prueba::BaseContabilidad {
protected:
    void SetUp() override {
        BaseContabilidad::SetUp();
        auto u = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        zv::ctx().ouser = u;
    }
    void TearDown() override { zv::ctx().ouser.reset(); }

    // Every journal line of 202507 as "id|kind|tipo|account|debit|credit|detail", in id order.
    static QString diario() {
        return leer(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', id_registro, tipo_documento, tipo, id_cuenta,"
                                   " debe, haber, id_detalle) ORDER BY id_registro SEPARATOR ';'), '') FROM ctb_asientos"
                                   " WHERE id_periodo = '202507'"))
            .texto();
    }
    static long long lineas_de(const char* tipo_documento) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM ctb_asientos WHERE id_periodo = '202507' AND tipo_documento = ?"),
                    {tipo_documento})
            .entero();
    }
};

std::vector<LineaAsiento> lineas(int n) {
    std::vector<LineaAsiento> r;
    r.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const QString det = QStringLiteral("X%1").arg(i, 9, 10, QChar(u'0'));
        r.push_back({QStringLiteral("121201"), zv::Decimal(i % 2), zv::Decimal(1 - i % 2), det, QDate(2025, 7, 1),
                     QStringLiteral("R"), QStringLiteral("R000000001"), det});
    }
    return r;
}

CorridaAsientos corrida(CorridaAsientos::Reemplazo r = CorridaAsientos::Reemplazo::Automaticas,
                        CorridaAsientos::Numeracion n = CorridaAsientos::Numeracion::Contador) {
    CorridaAsientos c;
    c.id_periodo = QStringLiteral("202507");
    c.tipo_documento = QStringLiteral("001");
    c.reemplazo = r;
    c.numeracion = n;
    return c;
}

// The two numberings: counter + 1 .. counter + n leaving counter + n; or after a drawn first
// number, leaving one more (also without lines), so that the next draw skips one.
TEST_F(Escritura, NumeraDesdeElContadorEnSusDosFormas) {
    using N = CorridaAsientos::Numeracion;
    struct Caso {
        const char* nombre;
        N numeracion;
        long long antes;
        int n;
        long long primero, ultimo, despues;
    };
    const Caso casos[] = {
        {"contador, tres lineas", N::Contador, 900, 3, 901, 903, 903},
        {"contador, sin lineas", N::Contador, 900, 0, 0, 0, 900},
        {"tras indice, cuatro lineas", N::TrasIndice, 700, 4, 701, 704, 705},
        {"tras indice, sin lineas", N::TrasIndice, 700, 0, 0, 0, 701},
        // The numbers gain a digit half-way: the ids keep their ten characters on both sides.
        {"contador, cruza una potencia de diez", N::Contador, 99998, 4, 99999, 100002, 100002},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reponer_estado();
        poner_contador_asientos(c.antes);
        const ResultadoEscritura r = accounting::escribir_asientos(corrida(CorridaAsientos::Reemplazo::Automaticas, c.numeracion),
                                                                   lineas(c.n));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.primero, c.primero);
        EXPECT_EQ(r.ultimo, c.ultimo);
        EXPECT_EQ(r.contador, c.despues);
        EXPECT_EQ(contador_asientos(), c.despues);
        EXPECT_EQ(lineas_de("001"), c.n);
        if (c.n > 0) {
            EXPECT_EQ(leer(QStringLiteral("SELECT MIN(id_registro) FROM ctb_asientos WHERE tipo_documento = '001'")).texto(),
                      QStringLiteral("%1").arg(c.primero, 10, 10, QChar(u'0')));
            EXPECT_EQ(leer(QStringLiteral("SELECT MAX(id_registro) FROM ctb_asientos WHERE tipo_documento = '001'")).texto(),
                      QStringLiteral("%1").arg(c.ultimo, 10, 10, QChar(u'0')));
            EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(DISTINCT id_registro) FROM ctb_asientos WHERE tipo_documento = '001'"
                                          " AND id_registro = LPAD(CAST(id_registro AS UNSIGNED), 10, '0')"
                                          " AND CAST(id_registro AS UNSIGNED) BETWEEN ? AND ?"),
                           {zv::Valor(zv::Decimal(c.primero)), zv::Valor(zv::Decimal(c.ultimo))})
                          .entero(),
                      c.n);
            // Columns the run shares come from the run: user, the workstation's date, tipo.
            EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT_WS('|', user_registra, fec_registro, tipo, estado, fec_asiento, torigen,"
                                          " id_cabecera) FROM ctb_asientos WHERE id_registro = ?"),
                           {QStringLiteral("%1").arg(c.primero, 10, 10, QChar(u'0'))})
                          .texto(),
                      "U0001|2026-07-27|A|1|2025-07-01|R|R000000001");
        }
        if (c.numeracion == N::TrasIndice) {
            EXPECT_EQ(procedimientos::sistema().generar_indice(QStringLiteral("CTB04")),
                      QStringLiteral("%1").arg(c.despues + 1, 10, 10, QChar(u'0')));
        }
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_asientos_carga")).entero(), 0);
    }
}

// What each kind of run replaces among the period's lines of its kind; lines of other kinds and
// periods stay.
TEST_F(Escritura, ReemplazaSoloLasLineasDeSuPeriodoYClase) {
    using R = CorridaAsientos::Reemplazo;
    struct Caso {
        const char* nombre;
        R reemplazo;
        long long quedan_001;  // of the two seeded automatic lines and one manual, plus the run's two
    };
    const Caso casos[] = {
        {"automaticas", R::Automaticas, 3},
        {"todas", R::Todas, 2},
        {"ninguna", R::Ninguno, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reponer_estado();
        sentencia(QStringLiteral("INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, tipo_documento, tipo)"
                                 " VALUES ('0000000009', '202507', '121201', 5, '001', 'M'),"
                                 " ('0000000008', '202508', '121201', 5, '001', 'A')"));
        const ResultadoEscritura r = accounting::escribir_asientos(corrida(c.reemplazo), lineas(2));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(lineas_de("001"), c.quedan_001);
        EXPECT_EQ(lineas_de("002"), 1);  // another kind
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_asientos WHERE id_periodo = '202508'")).entero(), 1);
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_asientos WHERE id_registro = '0000000009'")).entero(),
                  c.reemplazo == R::Todas ? 0 : 1);
    }
}

// Texts arrive as they were sent, whatever quotes, backslashes or accents they hold.
TEST_F(Escritura, LosTextosLleganTalCual) {
    std::vector<LineaAsiento> l = lineas(1);
    l[0].id_cabecera = QStringLiteral("O'N\"E\\L");
    l[0].id_regasiento = QStringLiteral("ÑAÑU\tX");
    ASSERT_TRUE(accounting::escribir_asientos(corrida(), l).ok());
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(id_cabecera, '|', id_regasiento) FROM ctb_asientos WHERE tipo_documento = '001'"))
                  .texto(),
              QStringLiteral("O'N\"E\\L|ÑAÑU\tX"));
}

// 3,200 lines: the run's connection is renewed after the 1,000th, 2,000th and 3,000th line (a new
// opening each time), and every line arrives in order with consecutive numbers.
TEST_F(Escritura, RenuevaLaConexionCadaMilLineas) {
    poner_contador_asientos(5000);
    QList<int> aperturas;
    int ultimo_avance = 0;
    const ResultadoEscritura r =
        accounting::escribir_asientos(corrida(), lineas(3200), [&](int escritas, int total) {
            EXPECT_EQ(total, 3200);
            EXPECT_GT(escritas, ultimo_avance);
            ultimo_avance = escritas;
            const int h = zv::ctx().oconexion->cnx();
            if (aperturas.isEmpty() || aperturas.back() != h) aperturas << h;
        });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(ultimo_avance, 3200);
    EXPECT_EQ(aperturas.size(), 4);
    EXPECT_EQ(r.primero, 5001);
    EXPECT_EQ(r.ultimo, 8200);
    EXPECT_EQ(contador_asientos(), 8200);
    EXPECT_EQ(lineas_de("001"), 3200);
    // The n-th line got the n-th number.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_asientos WHERE tipo_documento = '001'"
                                  " AND CAST(id_registro AS UNSIGNED) - 5000 <> CAST(SUBSTRING(id_detalle, 2) AS UNSIGNED)"))
                  .entero(),
              0);
    EXPECT_EQ(zv::ctx().oconexion->aperturas(), 0);
}

// A run of 3,000 lines that fails half-way leaves the period's earlier lines and CTB04 exactly
// as they were: refused while staging its 1,500th line, refused when its 1,500th line enters the
// journal, and its connection cut off once 1,500 lines are staged (as when the server stops).
TEST_F(Escritura, UnaCorridaQueFallaNoDejaNada) {
    using E = ResultadoEscritura::Estado;
    struct Caso {
        const char* nombre;
        const char* disparador;  // created for the case, dropped after it
        bool cortar;             // kill the run's connection once 1,500 lines are staged
        E estado;
    };
    const Caso casos[] = {
        {"rechazo al cargar",
         "CREATE TRIGGER zt_carga_rechaza BEFORE INSERT ON ctb_asientos_carga FOR EACH ROW"
         " IF NEW.orden = 1500 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Linea rechazada'; END IF",
         false, E::FalloCarga},
        {"rechazo en el diario",
         "CREATE TRIGGER zt_diario_rechaza BEFORE INSERT ON ctb_asientos FOR EACH ROW"
         " IF NEW.id_detalle = 'X000001500' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Linea rechazada'; END IF",
         false, E::FalloAplicar},
        {"conexion cortada", nullptr, true, E::FalloCarga},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reponer_estado();
        poner_contador_asientos(5000);
        const QString antes = diario();
        ASSERT_FALSE(antes.isEmpty());
        QString nombre_disparador;
        if (c.disparador) {
            ASSERT_EQ(sentencia(QString::fromUtf8(c.disparador)), 0);
            nombre_disparador = QString::fromUtf8(c.disparador).section(u' ', 2, 2);
        }
        bool cortada = false;
        const ResultadoEscritura r = accounting::escribir_asientos(corrida(), lineas(3000), [&](int escritas, int) {
            if (!c.cortar || cortada || escritas < 1500) return;
            cortada = true;
            zv::prueba::cortar_conexion();
        });
        if (c.disparador) sentencia(QStringLiteral("DROP TRIGGER ") + nombre_disparador);
        // Where a cut connection is noticed (the next block or the final step) depends on when the
        // server ends it; either way nothing of the run stays.
        if (c.cortar) {
            EXPECT_TRUE(r.estado == E::FalloCarga || r.estado == E::FalloAplicar);
        } else {
            EXPECT_EQ(r.estado, c.estado);
        }
        EXPECT_EQ(diario(), antes);
        EXPECT_EQ(contador_asientos(), 5000);
        EXPECT_EQ(zv::ctx().oconexion->aperturas(), 0);
        if (!c.cortar) {
            EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_asientos_carga")).entero(), 0);
        }
    }
}

// Another workstation draws 500 CTB04 numbers while a run of 20,000 lines is under way: half of
// them while the run stages its lines, the rest as it ends. None of them is one the run gave.
TEST_F(Escritura, NumerosSacadosDuranteUnaCorridaNoSeRepiten) {
    bool disponible = false;
    const auto s = zv::prueba::leer_servidor(&disponible);
    ASSERT_TRUE(disponible);
    const QString bd = zv::ctx().oconexion->base_datos();
    QSet<long long> sacados;
    std::latch mitad(1);
    std::thread otra;
    auto sacar = [&] {
        auto cn = conexion::MySql::desde_valores(QStringLiteral("OTRA"), QStringLiteral("MariaDB Unicode"), s.host, bd,
                                                 s.usuario, s.clave, QStringLiteral("Port=") + s.puerto);
        conexion::Ambito a(*cn);
        for (int i = 0; i < 500; ++i) {
            auto c = gestor_bd::consultar(*cn, QStringLiteral("CALL prg_generar_indice('CTB04')"));
            if (c && !c->vacio()) sacados.insert(c->valor(0, "valor_indice").entero());
            if (i == 249) mitad.count_down();
        }
    };
    const ResultadoEscritura r = accounting::escribir_asientos(corrida(), lineas(20000), [&](int escritas, int) {
        if (escritas >= 10000 && !otra.joinable()) {
            otra = std::thread(sacar);
            mitad.wait();
        }
    });
    if (otra.joinable()) otra.join();
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(sacados.size(), 500);
    for (long long n : sacados) EXPECT_TRUE(n < r.primero || n > r.ultimo) << n;
    EXPECT_EQ(r.ultimo - r.primero + 1, 20000);
    EXPECT_EQ(lineas_de("001"), 20000);
    EXPECT_EQ(contador_asientos(), std::max(r.ultimo, *std::max_element(sacados.begin(), sacados.end())));
}

}  // namespace
