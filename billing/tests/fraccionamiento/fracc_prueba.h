/*
 * Sets up the shared test database and gives the test cases a base fixture with helpers to write
 * orders and read results back. The suite set-up seeds persons, series, concepts and periods; each
 * test's set-up then puts a new user and parameter object into the global context that the billing
 * code reads. A test next writes its orders, runs a job or a screen, and compares the stored lines
 * and headers through plain SQL. Seeding runs after the base suite set-up and takes the database
 * name from the fixture.
 */
#pragma once
// The test database of the start-of-day jobs and the debt fractioning, seeded once per program:
// the concepts (0001 surchargeable, 0002 not, 0003 a refundable contribution, 0031 surcharge, 0035
// instalment, 0039 rounding), the series S01 "R001" of cja18, a member S0000001 and a non-member
// I0000001. Each case writes its own orders; the parameters object carries cja18, cja31, cja32 2,
// cja35 and cja39 unless the case changes it.
#include <QString>
#include <memory>
#include <vector>

#include "prueba.h"
#include "prueba_servicios.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/registro.h"

namespace billing::prueba {

inline void sembrar(const QString& bd) {
    // An inline function has one copy of this static in the whole program, so test files linked
    // together share it and the rows are inserted once. It is set before the work, so a seeding
    // that fails is not tried again by the next suite.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    // Several cases rest on these values: ahorro 1 makes 0003 refundable, afecto_recargo 1 makes
    // only 0001 surchargeable, and correlativo 40 makes the next order number 00000041.
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('S0000001', '12345678', '10123456781', 'PEREZ', 'ROJAS', 'ANA', 1, 0),"
        " ('I0000001', '87654321', '', 'QUISPE', 'MAMANI', 'ROSA', 0, 1)",
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 40, 'I', 1)",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, ahorro, afecto_recargo, estado) VALUES"
        " ('0001', 'ARBITRIOS', 'ARB', 1, 0, 1, 1), ('0002', 'ALQUILER DE MESAS', 'MESAS', 1, 0, 0, 1),"
        " ('0003', 'APORTACION', 'APORTE', 1, 1, 0, 1), ('0031', 'RECARGO POR MORA', 'MORA', 1, 0, 0, 1),"
        " ('0035', 'CUOTA DE FRACCIONAMIENTO', 'CUOTA', 1, 0, 0, 1), ('0039', 'REDONDEO', 'REDONDEO', 1, 0, 0, 1)",
        "INSERT INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202506', 'JUNIO - 2025', '2025-06-30'),"
        " ('202507', 'JULIO - 2025', '2025-07-31'), ('202607', 'JULIO - 2026', '2026-07-31')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

inline void parametro(const char* codigo, const QString& valor, const char* tipo = "C") {
    zv::ctx().oparametros->set(QString::fromLatin1(codigo), procedimientos::Parametros::tipar(valor, QString::fromLatin1(tipo)));
}

// The logged-in user U0001 and the parameters the jobs read, in the installed context.
inline void contexto_de_tareas() {
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
    zv::ctx().ouser = u;
    // parametro() writes into the object the context holds, so the new Parametros must be
    // installed before the loop. Replacing it for each test drops whatever the previous case
    // changed.
    zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>(false);
    for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
             {"cja18", "S01"}, {"cja31", "0031"}, {"cja35", "0035"}, {"cja39", "0039"}})
        parametro(c, QString::fromLatin1(v));
    // The percentage goes with type "N" while the codes keep the default "C"; cases that change
    // cja32 must pass "N" too.
    parametro("cja32", QStringLiteral("2"), "N");
}

class BaseFracc : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        contexto_de_tareas();
    }
    // Hides the namespace function of the same name inside the fixture; the qualified call is what
    // keeps it from calling itself.
    static void parametro(const char* codigo, const QString& valor, const char* tipo = "C") {
        billing::prueba::parametro(codigo, valor, tipo);
    }
    static void hoy(const QDate& d) {
        zv::ctx().reloj_estacion = [d] { return QDateTime(d, QTime(9, 0)); };
    }
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        // No connection, a failed query and an empty result all give a default Valor; otherwise
        // only the first column of the first row is read.
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    static long long contar(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        return leer(sql, valores).entero();
    }
    // An order of one or more lines "concept=balance" (amount = balance) for a person, due on
    // `vence` (1900-01-01: none).
    static void orden(const QString& id, const QString& persona, const QDate& vence, const QStringList& lineas,
                      int castigado = 0) {
        zv::Decimal total;
        int n = 0;
        for (const QString& l : lineas) {
            const QStringList p = l.split(u'=');
            const zv::Decimal m = *zv::Decimal::desde_texto(p[1]);
            total += m;
            // Line ids are the order's id plus a counter from 1: order FA1 gets FA11 and FA12, the
            // ids the cases use later to pick a line.
            EXPECT_GT(sentencia(QStringLiteral("INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, "
                                               "id_periodo, fecha) VALUES (?, ?, ?, ?, ?, '202506', '2025-06-05')"),
                                {id + QString::number(++n), id, p[0], zv::Valor(m), zv::Valor(m)}),
                      0);
        }
        // The header is written with the total of its lines, so the two agree from the start. The
        // number is the last eight characters of the id padded with zeros: FA1 gives 00000FA1.
        EXPECT_GT(sentencia(QStringLiteral("INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, "
                                           "fecemision, id_persona, id_periodo, monto, saldo, fvencimiento, castigado) VALUES "
                                           "(?, 'I', 'S01', 'R001', ?, '2025-06-05', ?, '202506', ?, ?, ?, ?)"),
                            {id, id.right(8).rightJustified(8, u'0'), persona, zv::Valor(total), zv::Valor(total), vence,
                             zv::Valor(castigado)}),
                  0);
    }
    // The lines the jobs added to an order, "concept=amount" in identifier order.
    static QString agregadas(const QString& id) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(),
                                            QStringLiteral("SELECT id_concepto, monto, saldo FROM cja_recibo_det WHERE "
                                                           "id_cabecera = ? AND id_concepto IN ('0031', '0039') "
                                                           "ORDER BY id_concepto, id_registro"),
                                            {id});
        // A failed query must not read as "", which means that no line was added.
        if (!c) return QStringLiteral("(fallo)");
        QStringList r;
        for (int f = 0; f < c->num_filas(); ++f) {
            QString t = c->valor(f, 0).texto() + u'=' + c->valor(f, 1).numero().texto(2);
            // A line whose balance differs from its amount gets a suffix, so that it cannot equal
            // an expected text such as 0031=1.17.
            if (c->valor(f, 2).numero() != c->valor(f, 1).numero()) t += QStringLiteral("(saldo)");
            r << t;
        }
        return r.join(u' ');
    }
    // The header's amount and balance differ from the sums of its lines: "" when they agree.
    static QString descuadre(const QString& id) {
        // Header and lines are compared in SQL on the stored decimals. On a mismatch the text
        // shows both pairs, header first, for instance 47.94/47.90 47.94/47.90.
        return leer(QStringLiteral("SELECT IF(c.monto = SUM(d.monto) AND c.saldo = SUM(d.saldo), '', "
                                   "CONCAT(c.monto, '/', SUM(d.monto), ' ', c.saldo, '/', SUM(d.saldo))) FROM cja_recibo_cab c "
                                   "JOIN cja_recibo_det d ON d.id_cabecera = c.id_registro WHERE c.id_registro = ? "
                                   "GROUP BY c.id_registro, c.monto, c.saldo"),
                    {id})
            .texto();
    }
};

}  // namespace billing::prueba
