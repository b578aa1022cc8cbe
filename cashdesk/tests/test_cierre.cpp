// The closing as one server step: what it refuses, what it stores, two workstations closing one
// session, and figures that changed after they were read.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
    abrir_sesion(QStringLiteral("C000000201"), QStringLiteral("004"), "0.00", "287.40");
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
    abrir_sesion(QStringLiteral("C000000211"), QStringLiteral("004"), "0.70", "0");
    EXPECT_GT(cerrar(QStringLiteral("C000000211"), "0.70", conteo("K000000211", Piezas{.m010 = 7}, "0.70", "0.00")), 0);
    abrir_sesion(QStringLiteral("C000000212"), QStringLiteral("003"), "10.00", "95.25");
    // A bank fund with pieces is refused; without them it closes at its amount.
    EXPECT_EQ(cerrar(QStringLiteral("C000000212"), "105.25", conteo("K000000212", Piezas{.b100 = 1}, "105.25", "0.00")), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("Un fondo de banco se cierra sin conteo de dinero"));
    EXPECT_GT(cerrar(QStringLiteral("C000000212"), "105.25", conteo("K000000213", Piezas{}, "105.25", "0.00")), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT monto_cierre FROM cja_control_caja WHERE id_control = 'C000000212'")).numero(),
              dec("105.25"));
}

TEST_F(Cierre, DosEstacionesQueCierranUnaCajaDejanUnSoloCierre) {
    abrir_sesion(QStringLiteral("C000000221"), QStringLiteral("004"), "50.00", "0");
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
    abrir_sesion(QStringLiteral("C000000231"), QStringLiteral("004"), "20.00", "30.00");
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

// A failure of the count row after the session was written leaves the session open and
// nothing written; the closing then goes through once the failure is gone.
TEST_F(Cierre, UnFalloEnElConteoDejaLaCajaAbiertaYNadaEscrito) {
    abrir_sesion(QStringLiteral("C000000241"), QStringLiteral("004"), "10.00", "0");
    {
        cashdesk::prueba::FalloForzado f(QStringLiteral("zp_falla_conteo"),
                                         QStringLiteral("BEFORE INSERT ON cja_detalle_cierre_caja FOR EACH ROW "
                                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'conteo rechazado'"));
        ASSERT_TRUE(f.ok());
        EXPECT_EQ(cerrar(QStringLiteral("C000000241"), "10.00", conteo("K000000241", Piezas{.b010 = 1}, "10.00", "0.00")), 0);
        EXPECT_EQ(gestor_bd::ultimo_fallo().texto, QStringLiteral("conteo rechazado"));
        EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE id_control = 'C000000241' AND estado = 1 AND monto_cierre = 0")), 1);
        EXPECT_EQ(contar(QStringLiteral("cja_detalle_cierre_caja WHERE id_control = 'C000000241'")), 0);
    }
    EXPECT_GT(cerrar(QStringLiteral("C000000241"), "10.00", conteo("K000000242", Piezas{.b010 = 1}, "10.00", "0.00")), 0);
    EXPECT_EQ(contar(QStringLiteral("cja_detalle_cierre_caja WHERE id_control = 'C000000241'")), 1);
}

// The older closing goes through the same step: the amount shown is checked, no count is written.
TEST_F(Cierre, ElCierreSinConteoRevisaElMontoYNoEscribeConteo) {
    abrir_sesion(QStringLiteral("C000000251"), QStringLiteral("004"), "80.00", "412.30");
    linea(QStringLiteral("E000000251"), QStringLiteral("C000000251"), "95.10", "E");
    const auto cerrar_sin = [](const char* monto) {
        return Caja().cerrar_caja_sin_conteo(QStringLiteral("C000000251"), QStringLiteral("U0001"), QDate(2026, 7, 27),
                                             QStringLiteral("18:00"), dec(monto));
    };
    EXPECT_EQ(cerrar_sin("492.30"), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto,
              QStringLiteral("Los montos de la caja cambiaron: ingresos 412.30, egresos 95.10, monto a cerrar 397.20"));
    EXPECT_GT(cerrar_sin("397.20"), 0);
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(estado, '|', monto_cierre, '|', hora_cierre) FROM cja_control_caja"
                                  " WHERE id_control = 'C000000251'"))
                  .texto(),
              "0|397.20|18:00");
    EXPECT_EQ(contar(QStringLiteral("cja_detalle_cierre_caja WHERE id_control = 'C000000251'")), 0);
}

// A line stamped into, or moved into, a closed session is refused; an open one takes it.
TEST_F(Cierre, UnaLineaNoEntraEnUnaCajaCerrada) {
    abrir_sesion(QStringLiteral("C000000261"), QStringLiteral("004"), "0.00", "0");
    const QString texto = QStringLiteral("La caja está cerrada: no se puede registrar un documento en ella");
    struct Caso {
        const char* caso;
        QString sql;
        std::vector<zv::Valor> valores;
        bool aceptada;
    };
    const std::vector<Caso> casos = {
        {"línea nueva en la caja cerrada", QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado,"
                                                          " id_control) VALUES ('L000000261', 'DOC0000001', 5, 1, 'C000000010')"),
         {}, false},
        {"línea nueva en una caja abierta", QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado,"
                                                           " id_control) VALUES ('L000000262', 'DOC0000001', 5, 1, 'C000000261')"),
         {}, true},
        {"línea movida de la caja abierta a la cerrada",
         QStringLiteral("UPDATE ctb_docemitidos_det SET id_control = 'C000000010' WHERE id_registro = 'L000000262' AND 1 = ?"),
         {1}, false},
        {"línea de la caja cerrada cambiada sin moverla",
         QStringLiteral("UPDATE ctb_docemitidos_det SET desc_concepto = 'APORTE' WHERE id_registro = 'DD00000001' AND 1 = ?"), {1},
         true},
        {"línea sin caja", QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado, id_control)"
                                          " VALUES ('L000000263', 'DOC0000001', 5, 1, '')"),
         {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const long long r = sentencia(c.sql, c.valores);
        EXPECT_EQ(r >= 0, c.aceptada);
        if (!c.aceptada) {
            EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
            EXPECT_EQ(gestor_bd::ultimo_fallo().texto, texto);
        }
    }
    EXPECT_EQ(contar(QStringLiteral("ctb_docemitidos_det WHERE id_control = 'C000000010'")), 4);
}

// What a closed session counted stays: a cancellation, a change of amount, a delete, a new line,
// a header written after its lines, each refused by the server, for documents and for the fund
// movements of the orders paid at the desk; its figures and its printed closing stay as they were.
// Bookkeeping marks and the tax authority's status still change.
TEST_F(Cierre, UnaCajaCerradaQuedaComoEstaba) {
    const QString id = QStringLiteral("C000000281");
    abrir_sesion(id, QStringLiteral("004"), "300.00", "40.00");
    // While open: a movement of an order paid at the desk, and a line whose header comes later.
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto,"
                                       " fecmov, id_cabmov, id_control) VALUES ('F000000281', '004', 'I', 12.50, '0001',"
                                       " '2026-07-27', 'M000000281', ?)"),
                        {id}),
              0);
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado, id_control)"
                                       " VALUES ('L000000282', 'X000000282', 7, 1, ?)"),
                        {id}),
              0);
    msg().limpiar();
    ASSERT_GT(Caja().cerrar_caja_sin_conteo(id, QStringLiteral("U0001"), QDate(2026, 7, 27), QStringLiteral("17:00"),
                                            dec("352.50")),
              0)
        << msg().textos().join(u'\n').toStdString();
    const auto figuras = [&] {
        return leer(QStringLiteral("SELECT CONCAT(c.monto_cierre, '|', v.ingresos, '|', v.egresos) FROM cja_control_caja c"
                                   " JOIN cja_cifras_sesion v ON v.id_control = c.id_control WHERE c.id_control = ?"),
                    {id})
                   .texto() +
               u'|' +
               leer(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sernum, ':', total_doc) ORDER BY sernum) FROM ("
                                   "SELECT CONCAT(h.serie, '-', h.correlativo) AS sernum, SUM(l.total) AS total_doc"
                                   " FROM ctb_docemitidos_det l JOIN ctb_docemitidos_cab h ON h.id_documento = l.id_documento"
                                   " WHERE l.id_control = ? AND l.estado = 1 AND h.estado = 1 GROUP BY h.id_documento) x"),
                    {id})
                   .texto();
    };
    const QString antes = figuras();
    EXPECT_TRUE(antes.startsWith(QStringLiteral("352.50|52.50|0.00|"))) << antes.toStdString();
    const QString cerrada =
        QStringLiteral("La caja está cerrada: sus documentos y movimientos ya no se pueden cambiar; corrija en la caja aperturada de hoy");
    const QString linea = QStringLiteral("H") + id.right(9), doc = QStringLiteral("I") + id.right(9);
    struct Caso {
        const char* caso;
        QString sql;
        QString texto;  // empty: accepted
    };
    const std::vector<Caso> casos = {
        {"anular una línea cambiando su monto",
         QStringLiteral("UPDATE ctb_docemitidos_det SET estado = 0, total = 1 WHERE id_registro = '%1'").arg(linea), cerrada},
        {"sacar una línea de la caja cambiando su monto",
         QStringLiteral("UPDATE ctb_docemitidos_det SET id_control = 'XXXXXXXXXX', total = 1 WHERE id_registro = '%1'").arg(linea),
         cerrada},
        {"cambiar el monto de una línea", QStringLiteral("UPDATE ctb_docemitidos_det SET total = 1 WHERE id_registro = '%1'").arg(linea),
         cerrada},
        {"borrar una línea", QStringLiteral("DELETE FROM ctb_docemitidos_det WHERE id_registro = '%1'").arg(linea), cerrada},
        {"línea nueva", QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado, id_control)"
                                       " VALUES ('L000000283', '%1', 5, 1, '%2')").arg(doc, id),
         QStringLiteral("La caja está cerrada: no se puede registrar un documento en ella")},
        {"anular el documento cambiando su total",
         QStringLiteral("UPDATE ctb_docemitidos_cab SET estado = 0, total = 1 WHERE id_documento = '%1'").arg(doc), cerrada},
        {"cambiar el total del documento",
         QStringLiteral("UPDATE ctb_docemitidos_cab SET total = 1 WHERE id_documento = '%1'").arg(doc), cerrada},
        {"cambiarlo a nota de crédito",
         QStringLiteral("UPDATE ctb_docemitidos_cab SET tipo_documento = 'N' WHERE id_documento = '%1'").arg(doc), cerrada},
        {"borrar el documento", QStringLiteral("DELETE FROM ctb_docemitidos_cab WHERE id_documento = '%1'").arg(doc), cerrada},
        {"la cabecera escrita después de sus líneas",
         QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, total, estado)"
                        " VALUES ('X000000282', 'E', 7, 1)"),
         cerrada},
        {"cambiar el monto de un movimiento",
         QStringLiteral("UPDATE cja_fondoopera_det SET monto = 1 WHERE id_registro = 'F000000281'"), cerrada},
        {"borrar un movimiento", QStringLiteral("DELETE FROM cja_fondoopera_det WHERE id_registro = 'F000000281'"), cerrada},
        {"un movimiento nuevo", QStringLiteral("INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto,"
                                               " id_control) VALUES ('F000000282', '004', 'I', 3, '%1')").arg(id),
         QStringLiteral("La caja está cerrada: no se puede registrar un documento en ella")},
        {"marcar la línea contabilizada",
         QStringLiteral("UPDATE ctb_docemitidos_det SET contabilizado = 1, percontab = '202607' WHERE id_registro = '%1'").arg(linea),
         QString()},
        {"el estado del envío a la autoridad",
         QStringLiteral("UPDATE ctb_docemitidos_cab SET envio_sunat = 1, estado_sunat = 'ACEPTADO' WHERE id_documento = '%1'").arg(doc),
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const long long r = sentencia(c.sql);
        EXPECT_EQ(r >= 0, c.texto.isEmpty());
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
            EXPECT_EQ(gestor_bd::ultimo_fallo().texto, c.texto);
        }
    }
    EXPECT_EQ(figuras(), antes);
    const auto cab = Caja().cierre_caja_cabecera(id);
    ASSERT_TRUE(cab && cab->num_filas() == 1);
    EXPECT_EQ(cab->valor(0, "ingresos").numero(), dec("52.50"));
    EXPECT_EQ(cab->valor(0, "mcierre").numero(), dec("352.50"));
    // A cancellation passes: the line and its document cancelled where they stand.
    EXPECT_GE(sentencia(QStringLiteral("UPDATE ctb_docemitidos_det SET estado = 0 WHERE id_registro = '%1'").arg(linea)), 0);
    EXPECT_GE(sentencia(QStringLiteral("UPDATE ctb_docemitidos_cab SET estado = 0 WHERE id_documento = '%1'").arg(doc)), 0);
}

// Eight workstations write lines into a session while a ninth closes it: the stored amount is
// that of every line the session holds, and a workstation is refused only once the closing is in.
TEST_F(Cierre, OchoEstacionesEscribiendoMientrasSeCierra) {
    // A bank fund: the closer counts no pieces.
    const QString id = QStringLiteral("C000000271");
    abrir_sesion(id, QStringLiteral("003"), "100.00", "0");
    sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, serie, correlativo, total, estado)"
                             " VALUES ('I000000271', 'I', 'B001', '00000271', 0, 1)"));
    // Each writer writes its lines while the closer tries (those after the closing's commit are
    // refused), then, once the closing has returned, a few more, which must all be refused.
    constexpr int kLineas = 40;
    constexpr int kDespues = 5;
    std::atomic<bool> cerrada{false}, fin_cierre{false};
    std::atomic<int> aceptadas{0}, rechazadas{0}, fuera_de_orden{0}, otros_fallos{0};
    std::atomic<int> intentos_cierre{0};
    en_estaciones(9, [&](int n, conexion::MySql& cn) {
        struct Fin {
            std::atomic<bool>& f;
            bool mia;
            ~Fin() {
                if (mia) f = true;
            }
        } fin{fin_cierre, n == 8};
        conexion::Ambito a(cn);
        if (!a) {
            ++otros_fallos;
            return;
        }
        if (n == 8) {
            // The closer reads the figures and closes, again while they keep changing (the
            // writers stop after their lines, so it gets through).
            while (intentos_cierre < 100000) {
                ++intentos_cierre;
                const auto pre = gestor_bd::consultar(cn, QStringLiteral("CALL cja_precalc_cierre(?)"), {id});
                if (!pre || pre->vacio()) continue;
                const zv::Decimal monto = pre->valor(0, "mcierre").numero();
                const bool ok = llamar(cn, QStringLiteral("cja_cerrar_caja"),
                                       {id, QStringLiteral("U0001"), QDate(2026, 7, 27), QStringLiteral("17:00"), monto, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, monto, zv::Decimal(0), QStringLiteral("K000000271")}) > 0;
                if (ok) {
                    cerrada = true;
                    return;
                }
            }
        }
        bool rechazada = false;
        const auto escribir = [&](int i) {
            const bool ok = gestor_bd::ejecutar_sentencia(
                                cn,
                                QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado,"
                                               " id_control) VALUES (?, 'I000000271', 0.10, 1, ?)"),
                                {QStringLiteral("W%1%2").arg(n).arg(i, 8, 10, QLatin1Char('0')), id}) >= 0;
            if (ok) {
                ++aceptadas;
                if (rechazada) ++fuera_de_orden;
            } else if (gestor_bd::ultimo_fallo().texto.startsWith(QStringLiteral("La caja está cerrada"))) {
                rechazada = true;
                ++rechazadas;
                // Refused only once the closing is committed.
                const auto e = gestor_bd::consultar(cn, QStringLiteral("SELECT estado FROM cja_control_caja WHERE id_control = ?"), {id});
                if (!e || e->vacio() || e->valor(0, 0).entero() != 0) ++otros_fallos;
            } else {
                if (++otros_fallos == 1) ADD_FAILURE() << gestor_bd::ultimo_fallo().texto.toStdString();
            }
        };
        for (int i = 0; i < kLineas; ++i) escribir(i);
        while (!fin_cierre) std::this_thread::yield();
        for (int i = kLineas; i < kLineas + kDespues; ++i) escribir(i);
    });
    EXPECT_TRUE(cerrada.load()) << intentos_cierre.load() << " intentos";
    EXPECT_EQ(fuera_de_orden.load(), 0);
    EXPECT_EQ(otros_fallos.load(), 0);
    EXPECT_GE(rechazadas.load(), 8 * kDespues);
    EXPECT_EQ(contar(QStringLiteral("ctb_docemitidos_det WHERE id_control = 'C000000271'")), aceptadas.load());
    EXPECT_EQ(leer(QStringLiteral("SELECT monto_cierre FROM cja_control_caja WHERE id_control = 'C000000271'")).numero(),
              dec("100.00") + zv::Decimal(aceptadas.load()) * dec("0.10"));
    EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE id_control = 'C000000271' AND estado = 0")), 1);
}

}  // namespace
