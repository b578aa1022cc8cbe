// The payment of order lines at the cash desk as one server step: what one payment writes, what
// it refuses with nothing written, and what holds when workstations pay the same lines at once.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <mutex>

#include "billing/caja.h"
#include "pagos_prueba.h"

namespace {

using datos::Caja;
using zv::Decimal;
using zv::Valor;

Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

class Pago : public billing::prueba::BasePagos {};

TEST_F(Pago, OrdenEnteraConLineaPagadaAntes) {
    const struct {
        const char* orden;
        const char* lineas[3];  // the paid one, then the two open ones
        const char* recibido;
        const char* pago;  // "actual recibido vuelto" of its one payment row
    } casos[] = {
        {"R000000010", {"D000000011", "D000000012", "D000000013"}, "37.80", "37.80 37.80 0.00"},
        {"R000000011", {"D000000014", "D000000015", "D000000016"}, "50.00", "37.80 50.00 12.20"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.orden);
        const QString fondo_antes = saldo_fondo("001");
        const Decimal recibido = dec(k.recibido);
        const QString id = Caja().pagar_lineas(QString::fromLatin1(k.orden),
                                               {{QString::fromLatin1(k.lineas[1]), dec("25.50")},
                                                {QString::fromLatin1(k.lineas[2]), dec("12.30")}},
                                               "001", QDate(2026, 7, 27), dec("37.80"), recibido,
                                               recibido - dec("37.80"), "U0001");
        ASSERT_FALSE(id.isEmpty()) << gestor_bd::ultimo_fallo().texto.toStdString();
        // Two movements with the one id, in line order, each into the fund.
        conexion::Ambito a;
        const auto m = gestor_bd::consultar(a.cn(),
                                            "SELECT id_registro, id_detrecibo, monto, id_fondocab, fecmov, tipo_movim "
                                            "FROM cja_fondoopera_det WHERE id_cabmov = ? ORDER BY id_registro",
                                            {id});
        ASSERT_TRUE(m && m->num_filas() == 2);
        EXPECT_EQ(m->valor(0, "id_detrecibo").texto(), k.lineas[1]);
        EXPECT_EQ(m->valor(1, "id_detrecibo").texto(), k.lineas[2]);
        EXPECT_EQ(m->valor(0, "monto").numero().redondear(2).texto(2), "25.50");
        EXPECT_EQ(m->valor(1, "monto").numero().redondear(2).texto(2), "12.30");
        EXPECT_EQ(m->valor(0, "fecmov").fecha(), QDate(2026, 7, 27));
        EXPECT_EQ(m->valor(0, "tipo_movim").texto(), "I");
        EXPECT_EQ(saldo_fondo("001"), (*Decimal::desde_texto(fondo_antes) + dec("37.80")).texto(2));
        // The lines at 0.00 naming their movements; the line paid before keeps its own.
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(saldo_linea(k.lineas[i]), "0.00");
            EXPECT_EQ(leer("SELECT id_regmovcaja FROM cja_recibo_det WHERE id_registro = ?", {QString(k.lineas[i])}).texto(),
                      m->valor(i - 1, "id_registro").texto());
        }
        EXPECT_EQ(leer("SELECT id_regmovcaja FROM cja_recibo_det WHERE id_registro = ?", {QString(k.lineas[0])}).texto(),
                  k.orden == QLatin1String("R000000010") ? "F000000010" : "F000000011");
        EXPECT_EQ(saldo_orden(k.orden), "0.00");
        const auto p = gestor_bd::consultar(
            a.cn(), "SELECT monto_actual, monto_recbido, monto_vuelto, id_user_rec, id_recibo FROM cja_recibo_pago WHERE id_cabmov = ?",
            {id});
        ASSERT_TRUE(p);
        ASSERT_EQ(p->num_filas(), 1);
        EXPECT_EQ(QStringList({p->valor(0, 0).numero().texto(2), p->valor(0, 1).numero().texto(2),
                               p->valor(0, 2).numero().texto(2)})
                      .join(u' '),
                  k.pago);
        EXPECT_EQ(p->valor(0, "id_user_rec").texto(), "U0001");
        EXPECT_EQ(p->valor(0, "id_recibo").texto(), k.orden);
    }
}

TEST_F(Pago, LineasElegidasBajanLaCabeceraPorSuSuma) {
    const QString id = Caja().pagar_lineas("R000000012", {{"D000000019", dec("30")}, {"D000000017", dec("10")}}, "003",
                                           QDate(2026, 7, 27), dec("40"), dec("40"), Decimal(0), "U0001");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(saldo_orden("R000000012"), "20.00");
    EXPECT_EQ(saldo_linea("D000000018"), "20.00");
    EXPECT_EQ(leer("SELECT id_regmovcaja FROM cja_recibo_det WHERE id_registro = 'D000000018'").texto(), "");
    // Movements in the order given.
    EXPECT_EQ(leer("SELECT id_detrecibo FROM cja_fondoopera_det WHERE id_cabmov = ? ORDER BY id_registro LIMIT 1", {id}).texto(),
              "D000000019");
}

TEST_F(Pago, RechazosNoEscribenNada) {
    const QString tomada =
        "Una línea del recibo ya no tiene el saldo a cobrar: fue pagada o modificada después de cargarla; vuelva a cargar el recibo";
    const QString cubren = "Los descuentos y redondeos del recibo cubren las líneas elegidas: elija más líneas a pagar";
    // An order owing 10.00 and 0.02 with a rounding line of -0.04.
    ASSERT_GE(sentencia("INSERT INTO cja_recibo_cab (id_registro, id_persona, monto, saldo) VALUES ('RN00000001', '30000032', 9.98, 9.98)"), 0);
    ASSERT_GE(sentencia("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo) VALUES "
                        "('DN00000001', 'RN00000001', '0012', 10, 10), ('DN00000002', 'RN00000001', '0005', 0.02, 0.02), "
                        "('DN00000003', 'RN00000001', '0039', -0.04, -0.04)"),
              0);
    const struct {
        const char* caso;
        const char* orden;
        std::vector<Caja::LineaPago> lineas;
        const char* fondo;
        const char* recibido;
        QString texto;
        const char* por_cobrar = "15";
        const char* vuelto = nullptr;  // nullptr: received less the amount to collect
        const char* usuario = "U0001";
    } casos[] = {
        {"more than the balance", "R000000013", {{"D000000020", dec("15.01")}}, "001", "20", tomada},
        {"a line of another order", "R000000013", {{"D000000018", dec("5")}}, "001", "20", tomada},
        {"an unknown line", "R000000013", {{"D000009999", dec("5")}}, "001", "20", tomada},
        {"a line twice", "R000000013", {{"D000000020", dec("5")}, {"D000000020", dec("5")}}, "001", "20",
         "Seleccione las líneas a pagar"},
        {"nothing to pay", "R000000013", {{"D000000020", dec("0")}}, "001", "20", "Seleccione las líneas a pagar"},
        {"an inactive fund", "R000000013", {{"D000000020", dec("15")}}, "002", "20", "Seleccione Fondo de Operaciones"},
        {"received below the amount", "R000000013", {{"D000000020", dec("15")}}, "001", "14.99",
         "El monto recibido no puede ser menor al monto a cobrar"},
        {"an unknown order", "R000009999", {{"D000000020", dec("15")}}, "001", "20", "El recibo no existe"},
        {"the amount is not the lines' net", "R000000013", {{"D000000020", dec("15")}}, "001", "20",
         "El monto a cobrar no es el neto de las líneas que se pagan (con sus descuentos y redondeos); vuelva a cargar el recibo",
         "14.90"},
        {"the change is not received less the amount", "R000000013", {{"D000000020", dec("15")}}, "001", "20",
         "El vuelto no es el monto recibido menos el monto a cobrar", "15", "4.90"},
        {"a fraction of a cent", "R000000013", {{"D000000020", dec("14.995")}}, "001", "20",
         "Los montos del pago deben estar en céntimos enteros (dos decimales)", "14.995"},
        {"a negative line's net below zero", "RN00000001", {{"DN00000002", dec("0.02")}}, "001", "20", cubren, "-0.02"},
        {"a negative line not at its balance", "RN00000001", {{"DN00000001", dec("10")}, {"DN00000003", dec("-0.03")}}, "001",
         "20", tomada, "9.97"},
        {"the negative line left out of the net", "RN00000001", {{"DN00000001", dec("10")}}, "001", "20",
         "El monto a cobrar no es el neto de las líneas que se pagan (con sus descuentos y redondeos); vuelva a cargar el recibo",
         "10"},
        {"a fund whose open session is another user's", "R000000013", {{"D000000020", dec("15")}}, "001", "20",
         "El fondo de operaciones no tiene una caja aperturada por el usuario", "15", nullptr, "U0002"},
    };
    const auto estado = [this] {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(contar("SELECT COUNT(*) FROM cja_fondoopera_det"))
            .arg(contar("SELECT COUNT(*) FROM cja_recibo_pago"))
            .arg(saldo_linea("D000000020"), saldo_orden("R000000013"), saldo_fondo("001"),
                 leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CJA09'").texto(), saldo_orden("RN00000001"),
                 dinero("SELECT SUM(saldo) FROM cja_recibo_det WHERE id_cabecera = 'RN00000001'"));
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        const QString antes = estado();
        const Decimal recibido = dec(k.recibido);
        const Decimal por_cobrar = dec(k.por_cobrar);
        const QString id = Caja().pagar_lineas(k.orden, k.lineas, k.fondo, QDate(2026, 7, 27), por_cobrar, recibido,
                                               k.vuelto ? dec(k.vuelto) : recibido - por_cobrar, k.usuario);
        EXPECT_TRUE(id.isEmpty());
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, k.texto);
        EXPECT_EQ(estado(), antes);
    }
}

// A printed number is the last guard against a hand-loaded row or an edited series text: an
// order's series and number, an issued document's type, series and number, never twice; rows
// not numbered yet are not held to it.
TEST_F(Pago, NumerosImpresosUnicos) {
    const struct {
        const char* caso;
        const char* sentencia;
        bool admitida;
    } casos[] = {
        {"orden con el número de otra", "INSERT INTO cja_recibo_cab (id_registro, serie, correlativo) VALUES ('RU00000001', 'R001', '00000010')", false},
        {"orden de otra serie", "INSERT INTO cja_recibo_cab (id_registro, serie, correlativo) VALUES ('RU00000002', 'R002', '00000010')", true},
        {"órdenes sin número", "INSERT INTO cja_recibo_cab (id_registro) VALUES ('RU00000003'), ('RU00000004')", true},
        {"serie editada al texto de otra", "UPDATE cja_recibo_cab SET serie = 'R001' WHERE id_registro = 'RU00000002'", false},
        {"documento repetido",
         "INSERT INTO ctb_doctrib_emite_cab (id_documento, id_doctrib, serie, numero) VALUES ('DU00000001', '03', 'B001', '00000007'), "
         "('DU00000002', '03', 'B001', '00000007')", false},
        {"mismo número, otro tipo",
         "INSERT INTO ctb_doctrib_emite_cab (id_documento, id_doctrib, serie, numero) VALUES ('DU00000003', '03', 'B001', '00000008'), "
         "('DU00000004', '01', 'B001', '00000008')", true},
        {"documento de caja repetido",
         "INSERT INTO ctb_docemitidos_cab (id_documento, id_doctrib, serie, correlativo) VALUES ('DV00000001', '03', 'B001', '00000009'), "
         "('DV00000002', '03', 'B001', '00000009')", false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        EXPECT_EQ(sentencia(QString::fromUtf8(k.sentencia)) >= 0, k.admitida);
        if (!k.admitida) {
            EXPECT_EQ(gestor_bd::ultimo_fallo().codigo, 1062);
        }
    }
}

// Both workstations pay the one open line of an order at once: one payment, the other refused.
TEST_F(Pago, DosEstacionesLaMismaOrden) {
    const QString lineas = "[{\"linea\":\"D000000020\",\"monto\":\"15\"}]";
    std::atomic<int> bien{0};
    QString rechazo;
    std::mutex m;
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) {
        const int r = zv::prueba::llamar(cn, "cja_pagar_lineas",
                                         {QString("R000000013"), lineas, QString("001"), QDate(2026, 7, 27), Valor(15),
                                          Valor(15), Valor(0), QString("U0001")});
        if (r == 1) {
            ++bien;
        } else {
            std::lock_guard g(m);
            rechazo = gestor_bd::ultimo_fallo().texto;
        }
    });
    EXPECT_EQ(bien.load(), 1);
    EXPECT_TRUE(rechazo.startsWith("Una línea del recibo ya no tiene el saldo a cobrar")) << rechazo.toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_fondoopera_det WHERE id_detrecibo = 'D000000020'"), 1);
    EXPECT_EQ(saldo_linea("D000000020"), "0.00");
    EXPECT_EQ(saldo_orden("R000000013"), "0.00");
}

// Eight workstations making 1,000 payments of one or two lines of 50 orders of four 3.00 lines:
// many are refused as balances run out, and whatever interleaving, no balance goes below zero,
// each header equals the sum of its lines and the fund its opening plus its movements.
TEST_F(Pago, OchoEstacionesMilPagos) {
    ASSERT_GE(sentencia("INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, monto_apertura, saldo_actual, estado) "
                        "VALUES ('004', 'CAJA CONCURRIDA', 10, 10, 1)"),
              0);
    ASSERT_GE(sentencia("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura,"
                        " id_usuario, estado) VALUES ('C000000004', '004', '2026-07-27', '08:00', 10, 'U0001', 1)"),
              0);
    {
        conexion::Ambito a;
        for (int o = 0; o < 50; ++o) {
            const QString cab = QStringLiteral("RC%1").arg(o, 8, 10, QChar(u'0'));
            ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(),
                                                    "INSERT INTO cja_recibo_cab (id_registro, id_persona, id_periodo, monto, saldo) "
                                                    "VALUES (?, '30000032', '202001', 12, 12)",
                                                    {cab}),
                      0);
            for (int l = 0; l < 4; ++l)
                ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(),
                                                        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo) "
                                                        "VALUES (?, ?, '0012', 3, 3)",
                                                        {QStringLiteral("DC%1%2").arg(o, 7, 10, QChar(u'0')).arg(l), cab}),
                          0);
        }
    }
    std::atomic<int> bien{0};
    zv::prueba::en_estaciones(8, [&](int e, conexion::MySql& cn) {
        unsigned x = 2654435761u * static_cast<unsigned>(e + 1);
        for (int i = 0; i < 125; ++i) {
            x = x * 1103515245u + 12345u;
            const int o = static_cast<int>((x >> 8) % 50);
            const int l1 = static_cast<int>((x >> 4) % 4);
            const int l2 = (l1 + 1 + static_cast<int>((x >> 12) % 3)) % 4;
            const int monto = 1 + static_cast<int>((x >> 16) % 2);
            QJsonArray li{QJsonObject{{"linea", QStringLiteral("DC%1%2").arg(o, 7, 10, QChar(u'0')).arg(l1)}, {"monto", monto}}};
            if ((x >> 20) % 2) li.append(QJsonObject{{"linea", QStringLiteral("DC%1%2").arg(o, 7, 10, QChar(u'0')).arg(l2)}, {"monto", 1}});
            const int total = monto + (li.size() > 1 ? 1 : 0);
            if (zv::prueba::llamar(cn, "cja_pagar_lineas",
                                   {QStringLiteral("RC%1").arg(o, 8, 10, QChar(u'0')),
                                    QString::fromUtf8(QJsonDocument(li).toJson(QJsonDocument::Compact)), QString("004"),
                                    QDate(2026, 7, 27), Valor(total), Valor(total), Valor(0), QString("U0001")}) == 1)
                ++bien;
        }
    });
    EXPECT_GT(bien.load(), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera LIKE 'RC%' AND saldo < 0"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab c WHERE c.id_registro LIKE 'RC%' AND c.saldo <> "
                     "(SELECT SUM(d.saldo) FROM cja_recibo_det d WHERE d.id_cabecera = c.id_registro)"),
              0);
    // What left the lines is what reached the fund, and each payment has its row.
    EXPECT_EQ(dinero("SELECT SUM(monto - saldo) FROM cja_recibo_det WHERE id_cabecera LIKE 'RC%'"),
              dinero("SELECT SUM(monto) FROM cja_fondoopera_det WHERE id_fondocab = '004'"));
    EXPECT_EQ(dinero("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = '004'"),
              dinero("SELECT 10 + SUM(monto) FROM cja_fondoopera_det WHERE id_fondocab = '004'"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_pago WHERE id_recibo LIKE 'RC%'"), bien.load());
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT id_cabmov) FROM cja_fondoopera_det WHERE id_fondocab = '004'"), bien.load());
    // The session of the fund counts every one of them, once.
    EXPECT_EQ(dinero("SELECT ingresos FROM cja_cifras_sesion WHERE id_control = 'C000000004'"),
              dinero("SELECT SUM(monto) FROM cja_fondoopera_det WHERE id_fondocab = '004'"));
}

}  // namespace
