// The closing as one server step: what it refuses, what it stores, two workstations closing one
// session, and figures that changed after they were read.
#include <gtest/gtest.h>

#include <atomic>

#include "billing/caja.h"
#include "cajas_prueba.h"

namespace {

using datos::Caja;
using zv::prueba::en_estaciones;
using zv::prueba::llamar;

struct Piezas {
    int b200 = 0, b100 = 0, b050 = 0, b020 = 0, b010 = 0, m005 = 0, m002 = 0, m001 = 0, m050 = 0, m020 = 0, m010 = 0;
};

class Cierre : public cashdesk::prueba::BaseCajas {
protected:
    // An open session of the cashier U0001 with an income document of `ingreso` (0: none).
    static void sesion(const QString& id, const QString& fondo, const char* apertura, const char* ingreso) {
        ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura,"
                                           " monto_apertura, id_usuario, estado) VALUES (?, ?, '2026-07-27', '08:00', ?, 'U0001', 1)"),
                            {id, fondo, dec(apertura)}),
                  0);
        if (dec(ingreso) == zv::Decimal(0)) return;
        linea(QStringLiteral("H") + id.right(9), id, ingreso);
    }
    static long long linea(const QString& id, const QString& sesion_id, const char* monto) {
        sentencia(QStringLiteral("INSERT IGNORE INTO ctb_docemitidos_cab (id_documento, tipo_documento, serie, correlativo, total,"
                                 " estado) VALUES (?, 'I', 'B001', '00000001', 0, 1)"),
                  {QStringLiteral("X") + sesion_id.right(9)});
        return sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado, id_control)"
                                        " VALUES (?, ?, ?, 1, ?)"),
                         {id, QStringLiteral("X") + sesion_id.right(9), dec(monto), sesion_id});
    }
    static zv::Registro conteo(const QString& id, const Piezas& p, const char* total, const char* ajuste) {
        entidades::aaaentidadesaaa r(QStringLiteral("cja_detalle_cierre_caja"));
        const std::pair<const char*, int> c[] = {{"b200s", p.b200}, {"b100s", p.b100}, {"b050s", p.b050}, {"b020s", p.b020},
                                                 {"b010s", p.b010}, {"m005s", p.m005}, {"m002s", p.m002}, {"m001s", p.m001},
                                                 {"m050c", p.m050}, {"m020c", p.m020}, {"m010c", p.m010}};
        for (const auto& [k, v] : c) r.set(QString::fromLatin1(k), v);
        r.set(QStringLiteral("monto_total"), dec(total));
        r.set(QStringLiteral("ajuste"), dec(ajuste));
        r.set(QStringLiteral("id_registro"), id);
        return r;
    }
    int cerrar(const QString& id, const char* monto, const zv::Registro& c, const QString& usuario = QStringLiteral("U0001")) {
        msg().limpiar();
        return Caja().cerrar_caja(id, usuario, QDate(2026, 7, 27), QStringLiteral("17:30"), dec(monto), c);
    }
};

TEST_F(Cierre, UnaCajaSeCierraSoloConLaCuentaQueCuadra) {
    sesion(QStringLiteral("C000000201"), QStringLiteral("004"), "0.00", "287.40");
    const Piezas buena{.b200 = 1, .b050 = 1, .b020 = 1, .b010 = 1, .m005 = 1, .m002 = 1, .m020 = 2};
    struct Rechazo {
        const char* caso;
        zv::Registro c;
        const char* monto;
        const char* texto;
        QString usuario = QStringLiteral("U0001");
    };
    const std::vector<Rechazo> rechazos = {
        {"cuenta corta", conteo("K000000201", Piezas{.b200 = 1, .b050 = 1, .b020 = 1, .b010 = 1, .m005 = 1, .m002 = 1, .m010 = 1},
                                "287.10", "0.00"),
         "287.40", "La cuenta del dinero no cuadra con el monto a cerrar"},
        {"total que no es el de las piezas", conteo("K000000202", buena, "290.00", "-2.60"), "287.40",
         "El total de dinero no es el valor de las piezas contadas"},
        {"monto que ya no es el del servidor", conteo("K000000203", buena, "287.40", "-10.00"), "277.40",
         "Los montos de la caja cambiaron: ingresos 287.40, egresos 0.00, monto a cerrar 287.40"},
        {"caja de otro usuario", conteo("K000000204", buena, "287.40", "0.00"), "287.40",
         "La caja fue aperturada por otro usuario", QStringLiteral("U0002")},
        {"caja que no existe", conteo("K000000205", buena, "287.40", "0.00"), "287.40", "La caja no existe"},
    };
    for (const Rechazo& r : rechazos) {
        SCOPED_TRACE(r.caso);
        const QString id = QString::fromLatin1(r.caso) == QLatin1String("caja que no existe") ? QStringLiteral("C000009999")
                                                                                             : QStringLiteral("C000000201");
        EXPECT_EQ(cerrar(id, r.monto, r.c, r.usuario), 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QString::fromUtf8(r.texto));
        EXPECT_EQ(contar(QStringLiteral("cja_detalle_cierre_caja WHERE id_control = 'C000000201'")), 0);
        EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE id_control = 'C000000201' AND estado = 1")), 1);
    }
    // 287.10 counted with an adjustment of 0.30: closed at the server's 287.40.
    ASSERT_GT(cerrar(QStringLiteral("C000000201"), "287.40",
                     conteo("K000000206", Piezas{.b200 = 1, .b050 = 1, .b020 = 1, .b010 = 1, .m005 = 1, .m002 = 1, .m010 = 1},
                            "287.10", "0.30")),
              0);
    EXPECT_EQ(leer(QStringLiteral("SELECT monto_cierre FROM cja_control_caja WHERE id_control = 'C000000201'")).numero(),
              dec("287.40"));
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM cja_control_caja WHERE id_control = 'C000000201'")).entero(), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(monto_total, '|', ajuste, '|', monto_cierre, '|', m010c) FROM"
                                  " cja_detalle_cierre_caja WHERE tipo = 'C' AND id_control = 'C000000201'"))
                  .texto(),
              "287.10|0.30|287.40|1");
    // Closed: a second closing is refused.
    EXPECT_EQ(cerrar(QStringLiteral("C000000201"), "287.40", conteo("K000000207", buena, "287.40", "0.00")), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("La caja ya está cerrada"));
}

TEST_F(Cierre, SieteMonedasDeDiezCentimosCierranSetentaYUnBancoSinConteo) {
    sesion(QStringLiteral("C000000211"), QStringLiteral("004"), "0.70", "0");
    EXPECT_GT(cerrar(QStringLiteral("C000000211"), "0.70", conteo("K000000211", Piezas{.m010 = 7}, "0.70", "0.00")), 0);
    sesion(QStringLiteral("C000000212"), QStringLiteral("003"), "10.00", "95.25");
    // A bank fund with pieces is refused; without them it closes at its amount.
    EXPECT_EQ(cerrar(QStringLiteral("C000000212"), "105.25", conteo("K000000212", Piezas{.b100 = 1}, "105.25", "0.00")), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("Un fondo de banco se cierra sin conteo de dinero"));
    EXPECT_GT(cerrar(QStringLiteral("C000000212"), "105.25", conteo("K000000213", Piezas{}, "105.25", "0.00")), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT monto_cierre FROM cja_control_caja WHERE id_control = 'C000000212'")).numero(),
              dec("105.25"));
}

TEST_F(Cierre, DosEstacionesQueCierranUnaCajaDejanUnSoloCierre) {
    sesion(QStringLiteral("C000000221"), QStringLiteral("004"), "50.00", "0");
    std::atomic<int> hechos{0};
    en_estaciones(2, [&](int n, conexion::MySql& cn) {
        hechos += llamar(cn, QStringLiteral("cja_cerrar_caja"),
                         {QStringLiteral("C000000221"), QStringLiteral("U0001"), QDate(2026, 7, 27), QStringLiteral("17:00"),
                          dec("50.00"), 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, dec("50.00"), dec("0"),
                          QStringLiteral("K00000022%1").arg(n)});
    });
    EXPECT_EQ(hechos.load(), 1);
    EXPECT_EQ(contar(QStringLiteral("cja_detalle_cierre_caja WHERE id_control = 'C000000221'")), 1);
}

// A document written after the figures were read: the closing is refused with the new figures,
// and once they are read again it closes with them.
TEST_F(Cierre, UnaLineaPosteriorALasCifrasLeidasRechazaElCierre) {
    sesion(QStringLiteral("C000000231"), QStringLiteral("004"), "20.00", "30.00");
    ASSERT_GE(linea(QStringLiteral("L000000231"), QStringLiteral("C000000231"), "12.50"), 0);
    EXPECT_EQ(cerrar(QStringLiteral("C000000231"), "50.00", conteo("K000000231", Piezas{.b050 = 1}, "50.00", "0.00")), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto,
              QStringLiteral("Los montos de la caja cambiaron: ingresos 42.50, egresos 0.00, monto a cerrar 62.50"));
    const auto pre = Caja().precalculo_cierre_caja(QStringLiteral("C000000231"));
    ASSERT_TRUE(pre && pre->num_filas() == 1);
    EXPECT_EQ(pre->valor(0, "mcierre").numero(), dec("62.50"));
    EXPECT_GT(cerrar(QStringLiteral("C000000231"), "62.50",
                     conteo("K000000232", Piezas{.b050 = 1, .b010 = 1, .m002 = 1, .m050 = 1}, "62.50", "0.00")),
              0);
}

}  // namespace
