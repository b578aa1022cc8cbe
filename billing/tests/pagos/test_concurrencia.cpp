// Cashiers working one fund at the same time, each through its own connection: whatever the
// interleaving, no deadlock reaches them, every order header equals the sum of its lines and the
// fund its opening plus its movements.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <mutex>

#include "pagos_prueba.h"

namespace {

using zv::Valor;

constexpr int kRondas = 40;

Valor dec(const char* t) { return Valor(*zv::Decimal::desde_texto(QString::fromLatin1(t))); }

// What the stations' calls answered: how many succeeded, and why the others failed.
struct Resultados {
    std::atomic<int> bien{0};
    std::mutex m;
    QStringList fallos;
    void anotar(int r) {
        if (r == 1) {
            ++bien;
            return;
        }
        std::lock_guard g(m);
        fallos << QStringLiteral("%1 %2").arg(gestor_bd::ultimo_fallo().codigo).arg(gestor_bd::ultimo_fallo().texto);
    }
};

class Concurrencia : public billing::prueba::BasePagos {
protected:
    // A fund of its own, opened with 50.00, and `n` orders of 30000032 with lines of 5.00 and
    // 2.50; the concept receipts draw from a series of their own.
    static void preparar(int n = kRondas) {
        conexion::Ambito a;
        ASSERT_TRUE(a);
        const char* sentencias[] = {
            "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, monto_apertura, saldo_actual, estado) "
            "VALUES ('005', 'CAJA COMPARTIDA', 50, 50, 1)",
            // The cashier's open session on it, which both workstations pay into.
            "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, id_usuario, estado)"
            " VALUES ('C000000005', '005', '2026-07-27', '08:00', 50, 'U0001', 1)",
            "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S09', 'R009', 0, 'I', 1)",
        };
        for (const char* s : sentencias) ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)), 0) << s;
        for (int o = 0; o < n; ++o) {
            const QString cab = QStringLiteral("RK%1").arg(o, 8, 10, QChar(u'0'));
            ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(),
                                                    "INSERT INTO cja_recibo_cab (id_registro, id_persona, id_periodo, monto, saldo) "
                                                    "VALUES (?, '30000032', '202001', 7.5, 7.5)",
                                                    {cab}),
                      0);
            for (int l = 0; l < 2; ++l)
                ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(),
                                                        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo) "
                                                        "VALUES (?, ?, '0012', ?, ?)",
                                                        {linea(o, l), cab, dec(l == 0 ? "5" : "2.5"), dec(l == 0 ? "5" : "2.5")}),
                          0);
        }
    }
    static QString orden(int o) { return QStringLiteral("RK%1").arg(o, 8, 10, QChar(u'0')); }
    static QString linea(int o, int l) { return QStringLiteral("DK%1%2").arg(o, 7, 10, QChar(u'0')).arg(l); }

    // The books agree whatever the interleaving (the seed's own funds hold hand-made movements).
    void cuadra(const QString& fondo) {
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab c WHERE c.saldo <> "
                         "(SELECT IFNULL(SUM(d.saldo), 0) FROM cja_recibo_det d WHERE d.id_cabecera = c.id_registro)"),
                  0);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_cab f WHERE f.saldo_actual <> f.monto_apertura + "
                         "(SELECT IFNULL(SUM(m.monto), 0) FROM cja_fondoopera_det m WHERE m.id_fondocab = f.id_fondo) AND f.id_fondo = ?",
                         {fondo}),
                  0);
    }
};

// One cashier pays order lines while the other issues concept receipts paid at once.
TEST_F(Concurrencia, PagoDeLineasYRecibosDeConceptoEnUnFondo) {
    preparar();
    Resultados res;
    zv::prueba::en_estaciones(2, [&](int e, conexion::MySql& cn) {
        for (int i = 0; i < kRondas; ++i) {
            int r = 0;
            if (e == 0) {
                const QJsonArray li{QJsonObject{{"linea", linea(i, 0)}, {"monto", "5.00"}},
                                    QJsonObject{{"linea", linea(i, 1)}, {"monto", "2.50"}}};
                r = zv::prueba::llamar(cn, "cja_pagar_lineas",
                                       {orden(i), QString::fromUtf8(QJsonDocument(li).toJson(QJsonDocument::Compact)),
                                        QString("005"), QDate(2026, 7, 27), dec("7.5"), Valor(10), dec("2.5"),
                                        QString("U0001")});
            } else {
                r = zv::prueba::llamar(cn, "cja_emitir_recibo_concepto",
                                       {QString("0012"), QString("30000031"), dec("3.4"), QString("S09"), Valor(1),
                                        QString("005"), Valor(5), dec("1.6"), QDate(2026, 7, 27), QString("U0001")});
            }
            res.anotar(r);
        }
    });
    EXPECT_EQ(res.fallos, QStringList());
    EXPECT_EQ(res.bien.load(), 2 * kRondas);
    EXPECT_EQ(saldo_fondo("005"), "486.00");
    cuadra("005");
}

// Two cashiers pay a line of an order each while two others fraction a line of that order and
// one of the order before, round after round: the fractioning locks both orders and then their
// lines, as the payment locks its order and then its lines.
TEST_F(Concurrencia, PagoYFraccionamientoDeLasMismasOrdenes) {
    constexpr int n = 200;
    preparar(n);
    Resultados res;
    const auto json = [](const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); };
    zv::prueba::en_estaciones(4, [&](int e, conexion::MySql& cn) {
        for (int i = 2 * (e % 2); i + 1 < n; i += 4) {
            int r = 0;
            if (e < 2) {
                r = zv::prueba::llamar(cn, "cja_pagar_lineas",
                                       {orden(i + 1), json({QJsonObject{{"linea", linea(i + 1, 1)}, {"monto", "2.50"}}}),
                                        QString("005"), QDate(2026, 7, 27), dec("2.50"), dec("2.50"), dec("0"),
                                        QString("U0001")});
            } else {
                r = zv::prueba::llamar(
                    cn, "cja_grabar_fraccionamiento",
                    {QString("30000032"), QDate(2026, 7, 27), QString("U0001"),
                     json({QJsonObject{{"linea", linea(i + 1, 0)}, {"saldo", "5.00"}}, QJsonObject{{"linea", linea(i, 0)}, {"saldo", "5.00"}}}),
                     json({QJsonObject{{"num", 1}, {"fecha", "2026-08-27"}, {"monto", "10.00"}}})});
            }
            res.anotar(r);
        }
    });
    EXPECT_EQ(res.fallos, QStringList());
    EXPECT_EQ(res.bien.load(), n);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_refinac_cab WHERE id_persona = '30000032'"), n / 2);
    EXPECT_EQ(saldo_fondo("005"), "300.00");
    cuadra("005");
}

}  // namespace
