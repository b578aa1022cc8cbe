// A reading billed exactly once: a monthly sheet's save of a stall's reading meets the older run
// or a newer build of the same stall and period, each on its own workstation. Whoever comes
// second either waits and bills the saved reading, or is refused with the system's text; the
// billed mark is never cleared and the order line keeps the amount the reading had when billed.
#include <gtest/gtest.h>

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

#include "puesto_prueba.h"
#include "zentavo/conexion.h"

namespace {

using billing::prueba::Puesto;
using zv::Valor;

const QString kRechazo = QStringLiteral("La medida ya está facturada y no puede modificarse");

enum class Constructor { Antigua, Nueva };

struct Resultado {
    int r = -1;
    QString texto;  // the server's text of a refused call
};

class LecturaUnaVez : public billing::prueba::BasePuesto {
protected:
    static std::shared_ptr<conexion::MySql> estacion(int n) {
        bool disponible = false;
        const zv::prueba::Servidor s = zv::prueba::leer_servidor(&disponible);
        EXPECT_TRUE(disponible);
        return conexion::MySql::desde_valores(QStringLiteral("ESTACION%1").arg(n), QStringLiteral("MariaDB Unicode"), s.host,
                                              zv::ctx().oconexion->base_datos(), s.usuario, s.clave,
                                              QStringLiteral("Port=") + s.puerto);
    }
    static Resultado llamar(conexion::MySql& cn, const QString& proc, const std::vector<Valor>& valores) {
        Resultado r;
        r.r = zv::prueba::llamar(cn, proc, valores);
        if (r.r != 1) r.texto = gestor_bd::ultimo_fallo().texto;
        return r;
    }
    // The sheet's save of the stall's reading of 202606, as the sheet sends it: 150 -> 170.
    static Resultado guardar_hoja(conexion::MySql& cn, const QString& puesto) {
        const QString fila = QStringLiteral("[[\"L%1\",\"%1\",\"202606\",\"0\",\"150.0000000000\",\"170.0000000000\","
                                            "\"2026/06/28\"]]")
                                 .arg(puesto);
        return llamar(cn, QStringLiteral("ope_grabar_lecturas_hoja"),
                      {QStringLiteral("L"), QStringLiteral("U0002"), QStringLiteral("0005"), fila});
    }
    static Resultado construir(conexion::MySql& cn, Constructor c, const QString& puesto) {
        if (c == Constructor::Antigua)
            return llamar(cn, QStringLiteral("cja_emitir_ordenes_mensuales"),
                          {QStringLiteral("S02"), QDate(2026, 7, 1), QStringLiteral("202606"), QStringLiteral("U0001"),
                           QStringLiteral("[[\"%1\",\"I0000001\",\"87654321\",\"\",\"A\"]]").arg(puesto)});
        return llamar(cn, QStringLiteral("cja_generar_ocobro_mensual"),
                      {puesto, QStringLiteral("202606"), QStringLiteral("I0000001"), QDate(2026, 7, 1), QStringLiteral("G"),
                       QStringLiteral("U0001")});
    }
    // A stall with its own working electricity meter and its reading of 202606 (150, 0.5637 x 150).
    void puesto_con_lectura(const QString& p) {
        const std::string id = p.toStdString();
        agregar_puesto({id.c_str(), 1, "MP", 1, 0, "", 0});
        ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior,"
                                           " medida, calc_consumo, monto_tarif, monto_facturar) VALUES"
                                           " (CONCAT('L', ?), ?, '202606', 0, 150, 150, 0.5637, 84.555)"),
                            {p, p}),
                  1);
    }
    // Billed once: one order of the period, one line billing the reading, the reading stamped with
    // that line, and the line owing the reading's amount as stored now, in whole cents.
    void facturada_una_vez(const QString& p) {
        SCOPED_TRACE(p.toStdString());
        const QString r = QStringLiteral("L") + p;
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = ? AND id_periodo = '202606'", {p}), 1);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det d JOIN ope_recmens_puesto o ON o.id_recibo = d.id_cabecera"
                         " WHERE o.id_puesto = ? AND (d.id_medluz = ? OR d.id_registro ="
                         " (SELECT id_detrec FROM gen_consumo_electrico WHERE id_registro = ?))",
                         {p, r, r}),
                  1);
        EXPECT_EQ(leer("SELECT CONCAT(d.monto = ROUND(e.monto_facturar, 2), d.id_cabecera = o.id_recibo)"
                       " FROM gen_consumo_electrico e JOIN cja_recibo_det d ON d.id_registro = e.id_detrec"
                       " JOIN ope_recmens_puesto o ON o.id_puesto = e.id_puesto AND o.id_periodo = '202606'"
                       " WHERE e.id_registro = ?",
                       {r})
                      .texto(),
                  QStringLiteral("11"));
    }
};

// The two orders made certain: a third workstation holds the stall; the first writer queues on it,
// then the second; the holder lets go and the first goes through before the second.
TEST_F(LecturaUnaVez, LaHojaYCadaConstructorEnAmbosOrdenes) {
    struct Caso {
        const char* puesto;
        Constructor constructor;
        bool hoja_primero;
    };
    const Caso casos[] = {
        {"00901", Constructor::Antigua, true},  {"00902", Constructor::Antigua, false},
        {"00903", Constructor::Nueva, true},    {"00904", Constructor::Nueva, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.puesto);
        const QString p = QString::fromLatin1(c.puesto);
        puesto_con_lectura(p);
        auto bloqueo = estacion(9);
        conexion::Transaccion t(*bloqueo);
        ASSERT_TRUE(t.ok());
        ASSERT_TRUE(gestor_bd::consultar(t.cn(), QStringLiteral("SELECT id_puesto FROM gen_puestos WHERE id_puesto = ? FOR UPDATE"),
                                         {p}));
        Resultado hoja, orden;
        std::atomic<long long> ids[2] = {0, 0};
        auto trabajo = [&](int n) {
            auto cn = estacion(n);
            conexion::Ambito a(*cn);  // held open: the id is that of the connection the call runs on
            ids[n] = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT CONNECTION_ID()"))->valor(0, 0).entero();
            const bool es_hoja = (n == 0) == c.hoja_primero;
            if (es_hoja)
                hoja = guardar_hoja(*cn, p);
            else
                orden = construir(*cn, c.constructor, p);
        };
        // Each writer is in its statement that locks the stall before the next one starts (polled,
        // no sleep).
        auto esperando = [&](int n) {
            QElapsedTimer reloj;
            reloj.start();
            while (reloj.elapsed() < 20000) {
                if (ids[n] != 0 && contar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE id = ?"
                                          " AND info LIKE '%gen_puestos%FOR UPDATE%'",
                                          {Valor(ids[n].load())}) == 1)
                    return true;
                QThread::yieldCurrentThread();
            }
            return false;
        };
        std::thread primero(trabajo, 0);
        const bool espera1 = esperando(0);
        std::thread segundo(trabajo, 1);
        const bool espera2 = esperando(1);
        t.confirmar();
        primero.join();
        segundo.join();
        ASSERT_TRUE(espera1 && espera2);
        EXPECT_EQ(orden.r, 1) << orden.texto.toStdString();
        if (c.hoja_primero) {
            // The build billed the saved reading: 170 - 150 at the tariff in force, 11.27.
            EXPECT_EQ(hoja.r, 1) << hoja.texto.toStdString();
            EXPECT_EQ(leer("SELECT medida FROM gen_consumo_electrico WHERE id_registro = ?", {QStringLiteral("L") + p}).numero(),
                      zv::Decimal(170));
        } else {
            EXPECT_NE(hoja.r, 1);
            EXPECT_EQ(hoja.texto, kRechazo);
            EXPECT_EQ(leer("SELECT medida FROM gen_consumo_electrico WHERE id_registro = ?", {QStringLiteral("L") + p}).numero(),
                      zv::Decimal(150));
        }
        facturada_una_vez(p);
    }
}

// Many stalls, the sheet's workstation and the builders' going through them in opposite orders,
// all at once: wherever they meet, each reading is billed once and a refused save says why.
TEST_F(LecturaUnaVez, HojaContraConstructoresAlMismoTiempo) {
    QStringList puestos;
    for (int i = 1; i <= 16; ++i) {
        const QString p = QStringLiteral("009%1").arg(i + 10, 2, 10, QLatin1Char('0'));
        puestos << p;
        puesto_con_lectura(p);
    }
    std::vector<Resultado> hojas(puestos.size()), ordenes(puestos.size());
    zv::prueba::en_estaciones(2, [&](int n, conexion::MySql& cn) {
        for (int k = 0; k < puestos.size(); ++k) {
            if (n == 0) {
                hojas[k] = guardar_hoja(cn, puestos[k]);
            } else {
                const int j = static_cast<int>(puestos.size()) - 1 - k;
                ordenes[j] = construir(cn, j % 2 == 0 ? Constructor::Antigua : Constructor::Nueva, puestos[j]);
            }
        }
    });
    for (int k = 0; k < puestos.size(); ++k) {
        SCOPED_TRACE(puestos[k].toStdString());
        EXPECT_EQ(ordenes[k].r, 1) << ordenes[k].texto.toStdString();
        if (hojas[k].r != 1) {
            EXPECT_EQ(hojas[k].texto, kRechazo);
        }
        facturada_una_vez(puestos[k]);
    }
}

// The older run bills a stall's oldest unbilled reading up to its period: June's reading billed by
// July's older run is not billed again by a newer build of June, and the other way round.
TEST_F(LecturaUnaVez, LaCorridaAntiguaYLasNuevasNoFacturanDosVecesLaMismaMedida) {
    enum class Paso { Antigua, Nueva, Puesto };
    struct Caso {
        const char* puesto;
        Paso primero, segundo;
        const char* rechazo;  // the second one's refusal, nullptr when it goes through
    };
    const Caso casos[] = {
        {"00941", Paso::Antigua, Paso::Nueva, "La medida de luz del periodo ya está facturada"},
        {"00942", Paso::Antigua, Paso::Puesto, "La medida de luz del periodo ya está facturada"},
        {"00943", Paso::Nueva, Paso::Antigua, nullptr},
        {"00944", Paso::Puesto, Paso::Antigua, nullptr},
    };
    auto cn = estacion(0);
    auto correr = [&](Paso p, const QString& puesto) {
        switch (p) {
        case Paso::Antigua:
            return llamar(*cn, QStringLiteral("cja_emitir_ordenes_mensuales"),
                          {QStringLiteral("S02"), QDate(2026, 8, 1), QStringLiteral("202607"), QStringLiteral("U0001"),
                           QStringLiteral("[[\"%1\",\"I0000001\",\"87654321\",\"\",\"A\"]]").arg(puesto)});
        case Paso::Nueva: return construir(*cn, Constructor::Nueva, puesto);
        case Paso::Puesto: break;
        }
        return llamar(*cn, QStringLiteral("cja_generar_orden_puesto"),
                      {puesto, QStringLiteral("202606"), QStringLiteral("I0000001"), QStringLiteral("A"), QStringLiteral("L") + puesto,
                       QString(), QDate(2026, 7, 1), QStringLiteral("G"), QStringLiteral("U0001")});
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.puesto);
        const QString p = QString::fromLatin1(c.puesto);
        puesto_con_lectura(p);
        const Resultado a = correr(c.primero, p);
        ASSERT_EQ(a.r, 1) << a.texto.toStdString();
        const QString sello = leer("SELECT id_detrec FROM gen_consumo_electrico WHERE id_registro = ?", {QStringLiteral("L") + p}).texto();
        EXPECT_FALSE(sello.isEmpty());
        const Resultado b = correr(c.segundo, p);
        if (c.rechazo) {
            EXPECT_NE(b.r, 1);
            EXPECT_EQ(b.texto, QString::fromUtf8(c.rechazo));
        } else {
            EXPECT_EQ(b.r, 1) << b.texto.toStdString();
        }
        EXPECT_EQ(leer("SELECT id_detrec FROM gen_consumo_electrico WHERE id_registro = ?", {QStringLiteral("L") + p}).texto(), sello);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_medluz = ? OR id_registro = ?", {QStringLiteral("L") + p, sello}),
                  1);
    }
}

// Deleting a stall's monthly order releases its readings without touching another stall's: a
// reading held by another workstation (its sheet in the middle of a save) does not stop it.
TEST_F(LecturaUnaVez, BorrarUnaOrdenNoEsperaLasLecturasDeOtroPuesto) {
    puesto_con_lectura(QStringLiteral("00931"));
    puesto_con_lectura(QStringLiteral("00932"));
    auto cn = estacion(0);
    ASSERT_EQ(construir(*cn, Constructor::Nueva, QStringLiteral("00931")).r, 1);
    ASSERT_NE(leer("SELECT id_detrec FROM gen_consumo_electrico WHERE id_registro = 'L00931'").texto(), QString());
    auto otra = estacion(1);
    conexion::Transaccion t(*otra);
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE(gestor_bd::consultar(t.cn(), QStringLiteral("SELECT id_registro FROM gen_consumo_electrico"
                                                            " WHERE id_registro = 'L00932' FOR UPDATE")));
    std::atomic<bool> hecho{false};
    Resultado borrado;
    std::thread h([&] {
        borrado = llamar(*cn, QStringLiteral("gen_eliminar_orden_cobro"), {QStringLiteral("00931"), QStringLiteral("202606")});
        hecho = true;
    });
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho && reloj.elapsed() < 10000) QThread::yieldCurrentThread();
    const bool sin_esperar = hecho;
    t.confirmar();  // lets a waiting deletion go on, so the thread ends either way
    h.join();
    EXPECT_TRUE(sin_esperar);
    EXPECT_EQ(borrado.r, 1) << borrado.texto.toStdString();
    EXPECT_EQ(leer("SELECT id_detrec FROM gen_consumo_electrico WHERE id_registro = 'L00931'").texto(), QString());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ope_recmens_puesto WHERE id_puesto = '00931'"), 0);
}

}  // namespace
