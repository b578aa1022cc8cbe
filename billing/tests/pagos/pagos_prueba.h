/*
 * Seeds a shared payments database and gives the test suites a base class to work on it. sembrar()
 * runs once per program through SetUpTestSuite, while SetUp puts the user and the concept
 * parameters in the context before each test. The tests then act on the database and read it back
 * through small query helpers that return a value, a count or a money text. The data is not
 * restored between tests, so a test that changes a balance changes it for those that follow in the
 * same program.
 */
#pragma once
// The test database of the payments and the debt queries, seeded once per program: a member
// S0000021 holding two stalls (the older assignment on the higher stall id), a tenant 20000022
// with one stall, a person 20000023 without orders or stall; the member's order of 202606 (an
// open maintenance line, a paid contribution with its fund movement, metered electricity with its
// reading), the member's order of 202607 (fixed electricity, a fine line without period), the
// tenant's order of 202606 (part-paid rent, metered water read through the older link); a settled
// advance order of the member for 209901 and an open one for 209902; an active fund 001 and the
// concept parameters of the groups; the payments' orders of two more persons (below) with an
// inactive fund 002 and a fund 003 of their own; the user U0001's open sessions on 001 and 003.
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

#include "prueba.h"
#include "prueba_servicios.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/registro.h"

// Both overloads stay in the global namespace, that of QString, because GoogleTest looks them up
// by the argument's type; inside billing::prueba they would not be found. They are inline because
// the header may be included by several sources.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace billing::prueba {

// Fills the tables of the given database, parents before the rows that name them. It installs a
// test context first, whose message script is used to explain a failed statement.
inline void sembrar(const QString& bd) {
    // The function is inline, so this flag is one and the same in every source of the program, and
    // several suites derived from BasePagos seed once. It is set before the work: a second run
    // would insert the same ids again.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    // The header amounts are the sums of their lines and must stay so if a line changes.
    // R000000001 has 10 + 12 + 40 = 62 with 10 + 0 + 40 = 50 open; R000000003 has 100 + 15 = 115
    // with 60 + 15 = 75 open; R000000010 has 40 + 25.5 + 12.3 = 77.8 with 37.8 open. Each settled
    // line names its fund movement, and that movement names the line back, as D000000002 and
    // F000000001 do.
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino, id_estado) VALUES"
        " ('S0000021', '42222222', '', 'ROJAS', 'CCAMA', 'NORA', 1, 0, '01'),"
        " ('20000022', '20000022', '', 'ALVA', 'PINTO', 'HUGO', 0, 1, ''),"
        " ('20000023', '20000023', '', 'VERA', 'SOTO', 'LIA', 0, 0, '')",
        "UPDATE prg_parametros p JOIN (SELECT 'CJA04' id, '0004' v UNION ALL SELECT 'CJA05', '0005' UNION ALL"
        " SELECT 'CJA06', '0006' UNION ALL SELECT 'CJA09', '0009' UNION ALL SELECT 'CJA10', '0010' UNION ALL"
        " SELECT 'CJA11', '0011' UNION ALL SELECT 'CJA12', '0012' UNION ALL SELECT 'CJA13', '0013' UNION ALL"
        " SELECT 'CJA14', '0014' UNION ALL SELECT 'CJA15', '0015' UNION ALL SELECT 'CJA17', '0017' UNION ALL"
        " SELECT 'CJA34', '001') v ON v.id = p.id_parametro SET p.valor_parametro = v.v",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
        " ('0004', 'ALQUILER DE PUESTO', 'ALQUILER', 'F', 1, 0, 1), ('0005', 'CONSUMO ELECTRICO', 'LUZ', 'M', 1, 0, 1),"
        " ('0006', 'CONSUMO DE AGUA', 'AGUA', 'M', 1, 0, 1), ('0009', 'APORTACION DE SOCIO', 'APORTE', 'F', 1, 0, 1),"
        " ('0010', 'CONSUMO ELECTRICO FIJO', 'LUZ F', 'F', 1, 0, 1), ('0012', 'MANTENIMIENTO MENSUAL', 'MANT', 'F', 1, 0, 1),"
        " ('0017', 'MULTA DE ASAMBLEA', 'MULTA', 'F', 1, 0, 1)",
        "INSERT INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202606', 'JUNIO - 2026', '2026-06-30'),"
        " ('202607', 'JULIO - 2026', '2026-07-31'), ('209901', 'ENERO - 2099', '2099-01-31'),"
        " ('209902', 'FEBRERO - 2099', '2099-02-28')",
        "INSERT INTO gen_puestos (id_puesto, codinterno, estado) VALUES ('00031', 'P-31', 1), ('00032', 'P-32', 1),"
        " ('00033', 'P-33', 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('0000000001', '2024-03-01', 'S', 'S0000021', '00031', 1), ('0000000002', '2024-01-10', 'A', 'S0000021', '00032', 1),"
        " ('0000000003', '2025-01-01', 'A', '20000022', '00033', 1)",
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida) VALUES"
        " ('L000000001', '00031', '202606', 100, 150)",
        "INSERT INTO gen_consumo_agua (id_registro, id_puesto, id_periodo, med_anterior, medida, id_detrec) VALUES"
        " ('A000000001', '00033', '202606', 20, 28, 'D000000007')",
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual, estado) VALUES"
        " ('001', 'CAJA PRINCIPAL', '2026-01-02', 100, 100, 1)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,"
        " id_periodo, monto, saldo, idpuesto) VALUES"
        " ('R000000001', 'I', 'S01', 'R001', '00000001', '2026-06-05', 'S0000021', '42222222', '202606', 62, 50, '00031'),"
        " ('R000000002', 'I', 'S01', 'R001', '00000002', '2026-07-05', 'S0000021', '42222222', '202607', 55, 55, '00031'),"
        " ('R000000003', 'I', 'S01', 'R001', '00000003', '2026-06-06', '20000022', '20000022', '202606', 115, 75, '00033'),"
        " ('R000000005', 'I', 'S01', 'R001', '00000005', '2026-07-20', 'S0000021', '42222222', '209901', 12, 0, '00031'),"
        " ('R000000006', 'I', 'S01', 'R001', '00000006', '2026-07-20', 'S0000021', '42222222', '209902', 12, 12, '00031')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,"
        " id_medluz, id_asamblea, fecha) VALUES"
        " ('D000000001', 'R000000001', '0012', 10, 10, '', '202606', '', '', '2026-06-05'),"
        " ('D000000002', 'R000000001', '0009', 12, 0, 'F000000001', '202606', '', '', '2026-06-05'),"
        " ('D000000003', 'R000000001', '0005', 40, 40, '', '202606', 'L000000001', '', '2026-06-05'),"
        " ('D000000004', 'R000000002', '0010', 25, 25, '', '202607', '', '', '2026-07-05'),"
        " ('D000000005', 'R000000002', '0017', 30, 30, '', '', '', 'AS00000001', '2026-07-05'),"
        " ('D000000006', 'R000000003', '0004', 100, 60, '', '202606', '', '', '2026-06-06'),"
        " ('D000000007', 'R000000003', '0006', 15, 15, '', '202606', '', '', '2026-06-06'),"
        " ('D000000009', 'R000000005', '0009', 12, 0, 'F000000002', '209901', '', '', '2026-07-20'),"
        " ('D000000010', 'R000000006', '0009', 12, 12, '', '209902', '', '', '2026-07-20')",
        "INSERT INTO cja_fondoopera_det VALUES ('F000000001', '001', 'I', 12, '0009', 'D000000002', '2026-06-20', 'M000000001'),"
        " ('F000000002', '001', 'I', 12, '0009', 'D000000009', '2026-07-20', 'M000000002')",
        "INSERT INTO ope_recmens_puesto VALUES ('0000000001', '209901', 'S0000021', '00031', 'R000000005'),"
        " ('0000000002', '209902', 'S0000021', '00031', 'R000000006')",
        // The payments' orders, of two persons outside the boards (neither member nor tenant): two
        // alike of 40.00 (paid earlier), 25.50 and 12.30; one of 10.00, 20.00 and 30.00; one of 15.00.
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres) VALUES"
        " ('30000031', '30000031', 'CUBA', 'RIOS', 'ANA'), ('30000032', '30000032', 'DIAZ', 'RIOS', 'LEO')",
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual, estado) VALUES"
        " ('002', 'CAJA CERRADA', '2020-01-02', 0, 0, 0), ('003', 'CAJA DE PRUEBA', '2026-01-02', 500, 500, 1)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,"
        " id_periodo, monto, saldo) VALUES"
        " ('R000000010', 'I', 'S01', 'R001', '00000010', '2020-01-05', '30000031', '30000031', '202001', 77.8, 37.8),"
        " ('R000000011', 'I', 'S01', 'R001', '00000011', '2020-01-05', '30000031', '30000031', '202001', 77.8, 37.8),"
        " ('R000000012', 'I', 'S01', 'R001', '00000012', '2020-01-05', '30000031', '30000031', '202001', 60, 60),"
        " ('R000000013', 'I', 'S01', 'R001', '00000013', '2020-01-05', '30000031', '30000031', '202001', 15, 15)",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo, fecha) VALUES"
        " ('D000000011', 'R000000010', '0009', 40, 0, 'F000000010', '202001', '2020-01-05'),"
        " ('D000000012', 'R000000010', '0012', 25.5, 25.5, '', '202001', '2020-01-05'),"
        " ('D000000013', 'R000000010', '0005', 12.3, 12.3, '', '202001', '2020-01-05'),"
        " ('D000000014', 'R000000011', '0009', 40, 0, 'F000000011', '202001', '2020-01-05'),"
        " ('D000000015', 'R000000011', '0012', 25.5, 25.5, '', '202001', '2020-01-05'),"
        " ('D000000016', 'R000000011', '0005', 12.3, 12.3, '', '202001', '2020-01-05'),"
        " ('D000000017', 'R000000012', '0012', 10, 10, '', '202001', '2020-01-05'),"
        " ('D000000018', 'R000000012', '0009', 20, 20, '', '202001', '2020-01-05'),"
        " ('D000000019', 'R000000012', '0005', 30, 30, '', '202001', '2020-01-05'),"
        " ('D000000020', 'R000000013', '0012', 15, 15, '', '202001', '2020-01-05')",
        "INSERT INTO cja_fondoopera_det VALUES ('F000000010', '001', 'I', 40, '0009', 'D000000011', '2020-01-06', 'M000000010'),"
        " ('F000000011', '001', 'I', 40, '0009', 'D000000014', '2020-01-06', 'M000000011')",
        "UPDATE prg_tablas SET Valor_Indice = 100 WHERE Id_Tabla IN ('CJA04', 'CJA05', 'CJA06', 'CJA07', 'CJA08', 'CJA09')",
        // Cash enters a fund only in an open session of the cashier: U0001 has today's on 001 and 003.
        "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, id_usuario, estado)"
        " VALUES ('C000000001', '001', '2026-07-27', '08:00', 100, 'U0001', 1), ('C000000003', '003', '2026-07-27', '08:00', 500,"
        " 'U0001', 1)",
    };
    // A failed statement is reported with its text and the messages gathered so far, and the rest
    // still run. Later failures may follow from the first one, so read the report from the top.
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// Base of the suites that use the seeded data. The helpers are static and open their own
// connection for each call, so they read what has been committed and not the pending changes of a
// transaction held elsewhere.
class BasePagos : public zv::prueba::PruebaBD {
protected:
    // The base prepares the database first, because sembrar() needs its name. This runs once for
    // each derived suite, and the flag in sembrar() turns the later calls into nothing.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        // The id must be U0001, the cashier whose sessions on funds 001 and 003 are seeded as
        // open. With another user, a payment into those funds would find no open session of its
        // own.
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        u->set(QStringLiteral("nombres"), QStringLiteral("JUAN"));
        u->set(QStringLiteral("apellidos"), QStringLiteral("TORRES VEGA"));
        u->set(QStringLiteral("cja01"), 1);
        zv::ctx().ouser = u;
        // These go into the context in memory, beside the values that sembrar() writes to
        // prg_parametros. The codes present in both places must agree: cja34 is 001 here and CJA34
        // is 001 in the table. The first pair spells out its type so that the bare braces after it
        // can be converted to the same one.
        for (const auto& [p, v] : {std::pair{"cja34", "001"}, {"cja04", "0004"}, {"cja05", "0005"}, {"cja06", "0006"},
                                   {"cja09", "0009"}, {"cja10", "0010"}, {"cja11", "0011"}, {"cja12", "0012"},
                                   {"cja13", "0013"}, {"cja14", "0014"}, {"cja15", "0015"}, {"set01", "2"},
                                   {"set05", "18"}})
            zv::ctx().oparametros->set(QString::fromLatin1(p), zv::Valor(v));
    }
    // Gives the first column of the first row. A missing connection, a failed query and an empty
    // result all give the same null value, so a test that must tell them apart needs another
    // check.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    // Gives the result of the statement, or -1 without a connection. Failures are negative, so a
    // test that expects a change should compare with the number of rows and not just look for a
    // value other than zero.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    // Meant for SELECT COUNT(*), which gives one row even when nothing matches. If the query
    // itself fails, what gets converted is the null value from leer().
    static long long contar(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        return leer(sql, valores).entero();
    }
    // A money value of a literal query, two decimals.
    static QString dinero(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        const zv::Valor v = leer(sql, valores);
        // A missing row or a null balance reads as "(nulo)", which cannot be mistaken for a
        // settled "0.00". Other values are rounded and written with two decimals, so a stored 25.5
        // compares as "25.50".
        return v.es_nulo() ? QStringLiteral("(nulo)") : v.numero().redondear(2).texto(2);
    }
    // The balance of one order line; as seeded, D000000006 gives "60.00" out of a rent of 100.
    static QString saldo_linea(const QString& id) { return dinero("SELECT saldo FROM cja_recibo_det WHERE id_registro = ?", {id}); }
    // The balance kept in the order's header, stored apart from those of its lines. A payment has
    // to lower both, so tests can compare the two: R000000003 starts at "75.00", the 60 and 15
    // open in its lines.
    static QString saldo_orden(const QString& id) { return dinero("SELECT saldo FROM cja_recibo_cab WHERE id_registro = ?", {id}); }
    // The current balance of a fund, stored in its header and not added up from its movements.
    // Fund 003 is seeded with 500 and no movements, which makes it the simpler one for following a
    // single payment.
    static QString saldo_fondo(const QString& id) {
        return dinero("SELECT saldo_actual FROM cja_fondoopera_cab WHERE id_fondo = ?", {id});
    }
};

}  // namespace billing::prueba
