#pragma once
// The stall listings that join each stall to its current link, for the test that they give the
// same rows as their earlier form and for bench/bench_listados: a cooperative of n stalls with
// their links, persons, readings, rentals and monthly orders, and the earlier form of each
// listing (the current link found by the stored function gen_link_actual in the join), created
// beside it as zt_anterior_<listing> from the listing's own text.
#include <QString>
#include <QStringList>
#include <vector>

#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/valor.h"

namespace members::listados {

struct Listado {
    const char* procedimiento;
    const char* periodo;  // its one argument, or nullptr
};

inline const std::vector<Listado>& listados() {
    static const std::vector<Listado> l = {
        {"gen_padron_puestos", nullptr},          {"serv_plantilla_medida_luz", "202607"},
        {"serv_plantilla_medida_agua", "202607"}, {"serv_plantilla_alquiler_mesas", "202607"},
        {"gen_puestos_puesto_recibo_x_periodo", "202607"}, {"gen_listado_puestos_trampa_agua", nullptr},
    };
    return l;
}

// Replaces the stalls whose ids begin with "B" and everything hanging from them by n stalls
// (B0001.., codes B-0001..; other rows stay):
// each with a released older link and an active one of its own member, every fourth also a newer
// active rental link of the same holder and every seventh also an active link dated the same day
// (the higher id counts); every ninth has no active link. Readings of two periods, a rental and,
// for every fifth stall, a monthly order of 202607. With n 0 it only removes them. False when a
// statement failed.
inline bool sembrar(conexion::MySql& cn, int n) {
    const char* borrar[] = {"DELETE FROM ope_recmens_puesto WHERE id_puesto LIKE 'B%'",
                            "DELETE FROM gen_consumo_alquiler_mesas WHERE id_puesto LIKE 'B%'",
                            "DELETE FROM gen_consumo_agua WHERE id_puesto LIKE 'B%'",
                            "DELETE FROM gen_consumo_electrico WHERE id_puesto LIKE 'B%'",
                            "DELETE FROM gen_socio_puesto WHERE id_puesto LIKE 'B%'",
                            "DELETE FROM gen_puestos WHERE id_puesto LIKE 'B%'",
                            "DELETE FROM gen_personas WHERE id_persona LIKE 'B%'"};
    for (const char* s : borrar)
        if (gestor_bd::ejecutar_sentencia(cn, QString::fromUtf8(s)) < 0) return false;
    // 1..n (up to 10,000) without recursion, whose depth the server limits.
    const QString serie = QStringLiteral(
        "WITH d (x) AS (SELECT 0 UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL "
        "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9), "
        "n (i) AS (SELECT 1 + a.x + 10 * b.x + 100 * c.x + 1000 * e.x FROM d a, d b, d c, d e "
        "WHERE 1 + a.x + 10 * b.x + 100 * c.x + 1000 * e.x <= ?) ");
    const QStringList cargar = {
        QStringLiteral("INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i, 7, '0')), LPAD(i, 8, '0'), 'APELLIDO', CONCAT('M', i), 'NOMBRE', "
                           "1, 1 FROM n"),
        QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, cnxelect, medluz, mlfunciona, "
                       "cnxagua, medagua, mafunciona, alqmesa, tgrasa, estado) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i, 4, '0')), CONCAT('B-', LPAD(i, 4, '0')), '001', 9, 1, 'MP', 1, 1, 'MP', 1, 1, "
                           "ELT(1 + i % 3, 'N', 'A', 'B'), IF(i % 11 = 0, 0, 1) FROM n"),
        QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i * 10 + 1, 9, '0')), '2019-03-01', 'A', CONCAT('B', LPAD(i % 97 + 1, 7, '0')), "
                           "CONCAT('B', LPAD(i, 4, '0')), 0 FROM n"),
        QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i * 10 + 2, 9, '0')), '2022-05-01', 'S', CONCAT('B', LPAD(i, 7, '0')), "
                           "CONCAT('B', LPAD(i, 4, '0')), 1 FROM n WHERE i % 9 <> 0"),
        QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i * 10 + 3, 9, '0')), IF(i % 4 = 0, '2024-02-01', '2022-05-01'), 'A', "
                           "CONCAT('B', LPAD(i, 7, '0')), CONCAT('B', LPAD(i, 4, '0')), 1 FROM n "
                           "WHERE i % 9 <> 0 AND (i % 4 = 0 OR i % 7 = 0)"),
        QStringLiteral("INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, "
                       "monto_facturar, id_detrec) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i * 10 + k.p, 9, '0')), CONCAT('B', LPAD(i, 4, '0')), CONCAT('20260', 5 + k.p), 100 * k.p, "
                           "100 * k.p + i % 50, i % 30, IF(i % 6 = 0 AND k.p = 2, 'D000000001', '') "
                           "FROM n JOIN (SELECT 1 AS p UNION ALL SELECT 2) k WHERE i % 8 <> 0 OR k.p = 1"),
        QStringLiteral("INSERT INTO gen_consumo_agua (id_registro, id_puesto, id_periodo, med_anterior, medida, "
                       "monto_facturar) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i * 10 + k.p, 9, '0')), CONCAT('B', LPAD(i, 4, '0')), CONCAT('20260', 5 + k.p), 10 * k.p, "
                           "10 * k.p + i % 7, i % 20 FROM n JOIN (SELECT 1 AS p UNION ALL SELECT 2) k "
                           "WHERE i % 10 <> 0 OR k.p = 1"),
        QStringLiteral("INSERT INTO gen_consumo_alquiler_mesas (id_registro, id_puesto, num_mesas, numdias, monto_calculo, "
                       "id_perfactura) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i, 9, '0')), CONCAT('B', LPAD(i, 4, '0')), 1 + i % 3, 30, 15, '202607' FROM n WHERE i % 2 = 0"),
        QStringLiteral("INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo) ") + serie +
            QStringLiteral("SELECT CONCAT('B', LPAD(i, 9, '0')), '202607', CONCAT('B', LPAD(i, 7, '0')), CONCAT('B', LPAD(i, 4, '0')), "
                           "CONCAT('B', LPAD(i, 9, '0')) FROM n WHERE i % 5 = 0"),
    };
    if (n <= 0) return true;
    for (const QString& s : cargar)
        if (gestor_bd::ejecutar_sentencia(cn, s, {zv::Valor(n)}) < 0) return false;
    return true;
}

// Creates zt_anterior_<listing> for every listing: its own text with the current link joined
// through gen_link_actual, as the listings were written before the view gen_vinculo_actual.
// False when a listing no longer joins the view or a statement failed.
inline bool crear_anteriores(conexion::MySql& cn) {
    for (const Listado& l : listados()) {
        const QString nombre = QString::fromUtf8(l.procedimiento);
        const auto def = gestor_bd::consultar(
            cn, QStringLiteral("SELECT ROUTINE_DEFINITION FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() "
                               "AND ROUTINE_NAME = ?"),
            {zv::Valor(nombre)});
        if (!def || def->vacio()) return false;
        QString cuerpo = def->valor(0, 0).texto();
        const QString vista = QStringLiteral("gen_vinculo_actual s ON s.id_puesto = p.id_puesto");
        if (!cuerpo.contains(vista)) return false;
        cuerpo.replace(vista, QStringLiteral("gen_socio_puesto s ON s.id_registro = gen_link_actual(p.id_puesto)"));
        const QString anterior = QStringLiteral("zt_anterior_") + nombre;
        gestor_bd::ejecutar_sentencia(cn, QStringLiteral("DROP PROCEDURE IF EXISTS ") + anterior);
        const QString firma = l.periodo ? QStringLiteral("(IN p_id_periodo VARCHAR(6))") : QStringLiteral("()");
        if (gestor_bd::ejecutar_sentencia(cn, QStringLiteral("CREATE PROCEDURE ") + anterior + firma + u' ' + cuerpo) < 0)
            return false;
    }
    return true;
}

// CALL of a listing (or of its earlier form) with its argument.
inline QString llamada(const Listado& l, bool anterior = false) {
    const QString nombre = (anterior ? QStringLiteral("zt_anterior_") : QString()) + QString::fromUtf8(l.procedimiento);
    return QStringLiteral("CALL ") + nombre + (l.periodo ? QStringLiteral("(?)") : QStringLiteral("()"));
}

inline std::vector<zv::Valor> argumentos(const Listado& l) {
    if (!l.periodo) return {};
    return {zv::Valor(QString::fromUtf8(l.periodo))};
}

}  // namespace members::listados
