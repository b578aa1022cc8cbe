/*
 * Gives the stall tests a seeded database, a user in the context and short helpers to write rows
 * and read results back. The suite set-up seeds the shared rows, the per-test set-up puts a new
 * user record in the context, and a case then adds its stalls before the readings that name them.
 * The query helpers open their own connection scope per call, so a case holds no connection
 * itself. Results come back as plain text or numbers, which lets a case compare a whole order with
 * one string.
 */
#pragma once
// The test database of the per-stall monthly orders, the older monthly run and the debt loads,
// seeded once per program: the concepts the parameters name with their values in force, the
// series of cja18, a member and a tenant, the periods of 2024 to 2026, and the member's stall.
// Each case adds the stalls and rows it shows.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "prueba.h"
#include "prueba_servicios.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/registro.h"

namespace billing::prueba {

// An inline function has one static flag for the whole program, so several suites in different
// source files still seed once. The flag is set before the work: a seeding that stops early is not
// tried again.
inline void sembrar_puesto(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    // The final UPDATE reaches just the parameters that already have a row; an id missing from
    // prg_parametros changes nothing and raises no error. CJA18 holds the series id S01, whose
    // printed series is ORCB. CJA14 names concept 0014, which gets no value row here, unlike the
    // other concepts named.
    std::vector<QString> sentencias = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('S0000001', '12345678', '10123456781', ' PEREZ ', 'DIAZ', ' ANA MARIA ', 1, 0),"
        " ('I0000001', '87654321', '', 'QUISPE', 'MAMANI', 'ROSA', 0, 1)",
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES"
        " ('S01', 'ORCB', 40, 'I', 1), ('S02', 'R002', 7, 'I', 1)",
        "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES"
        " ('0000000001', '0005', '2024-01-01', '1900-01-01', 0.5637, 1), ('0000000002', '0006', '2024-01-01', '1900-01-01', 3.5, 1),"
        " ('0000000003', '0009', '2024-01-01', '1900-01-01', 12, 1), ('0000000004', '0010', '2024-01-01', '1900-01-01', 25, 1),"
        " ('0000000005', '0011', '2024-01-01', '1900-01-01', 7.5, 1), ('0000000006', '0012', '2024-01-01', '1900-01-01', 4.33333, 1),"
        " ('0000000007', '0013', '2024-01-01', '1900-01-01', 3, 1), ('0000000008', '0007', '2024-01-01', '1900-01-01', 0.8, 1),"
        " ('0000000009', '0015', '2024-01-01', '1900-01-01', 30, 1)",
        "UPDATE prg_parametros p JOIN (SELECT 'CJA05' id, '0005' v UNION ALL SELECT 'CJA06', '0006' UNION ALL"
        " SELECT 'CJA07', '0007' UNION ALL SELECT 'CJA09', '0009' UNION ALL SELECT 'CJA10', '0010' UNION ALL"
        " SELECT 'CJA11', '0011' UNION ALL SELECT 'CJA12', '0012' UNION ALL SELECT 'CJA13', '0013' UNION ALL"
        " SELECT 'CJA14', '0014' UNION ALL SELECT 'CJA15', '0015' UNION ALL SELECT 'CJA16', '5.00' UNION ALL"
        " SELECT 'CJA18', 'S01' UNION ALL SELECT 'CJA26', '8') v ON v.id = p.id_parametro SET p.valor_parametro = v.v",
    };
    QStringList periodos;
    static const char* meses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                                  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // Periods run from 202101 to 202612, because the tenant debts fall in 202109. For February
    // 2024 the id is 2024 * 100 + 2 = 202402, and the due date is 2024-02-01 plus a month less a
    // day, 2024-02-29, so leap years need no special case.
    for (int anio = 2021; anio <= 2026; ++anio)
        for (int mes = 1; mes <= 12; ++mes)
            periodos << QStringLiteral("('%1', '%2 - %3', '%4')")
                            .arg(anio * 100 + mes)
                            .arg(QString::fromLatin1(meses[mes - 1]))
                            .arg(anio)
                            .arg(QDate(anio, mes, 1).addMonths(1).addDays(-1).toString(Qt::ISODate));
    sentencias.push_back(QStringLiteral("INSERT INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ") +
                         periodos.join(u','));
    // A negative result means the statement failed. The loop goes on after a failure, so one run
    // reports all the broken statements, with the texts the context has gathered so far.
    for (const QString& s : sentencias)
        if (gestor_bd::ejecutar_sentencia(a.cn(), s) < 0)
            ADD_FAILURE() << "sembrado: " << s.toStdString() << "\n" << guion->textos().join(u'\n').toStdString();
}

// A stall as the cases need it: its connections and meters, held by the person under the kind.
struct Puesto {
    // Cases fill this struct by position, as in {"00501", 1, "MP", 1, 1, "MP", 1, "S0000001",
    // "S"}. Keep the order of the fields and add new ones at the end with a default, or existing
    // cases change meaning.
    const char* id;
    int cnxelect;
    const char* medluz;
    int mlfunciona;
    int cnxagua;
    const char* medagua;
    int mafunciona;
    // The person and the kind go together: the defaults are the seeded tenant with "A", and a
    // member's stall passes "S0000001" with "S".
    const char* persona = "I0000001";
    const char* tipo = "A";
    int unidades = 1;
};

class BasePuesto : public zv::prueba::PruebaBD {
protected:
    // This hides the base's static method of the same name, so the base must be called by hand,
    // and first, before its database name is used for seeding.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar_puesto(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        // A new record per test keeps a change one case makes to its user from reaching the next.
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        u->set(QStringLiteral("nombres"), QStringLiteral(" JUAN "));
        u->set(QStringLiteral("apellidos"), QStringLiteral("TORRES VEGA "));
        u->set(QStringLiteral("cja05"), zv::Valor(1));
        zv::ctx().ouser = u;
    }
    // Returns the first column of the first row. No connection, a failed query and an empty result
    // all give the same empty value, so a caller cannot tell them apart.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    // Gives -1 without a connection, which fails both the "equals 1" and the "greater than 0"
    // checks of the callers.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    static long long contar(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        return leer(sql, valores).entero();
    }
    // Writes the stall and then the link to its holder. Both derived keys come from the stall id:
    // "00501" gives the code P-00501 and the link SP00501, so a second call with the same id would
    // repeat them.
    static void agregar_puesto(const Puesto& p) {
        EXPECT_EQ(sentencia(QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado, cnxelect, medluz, "
                                           "mlfunciona, cnxagua, medagua, mafunciona, cnxcable, alqmesa) VALUES "
                                           "(?, CONCAT('P-', ?), ?, 1, ?, ?, ?, ?, ?, ?, 0, 0)"),
                            {p.id, p.id, p.unidades, p.cnxelect, p.medluz, p.mlfunciona, p.cnxagua, p.medagua, p.mafunciona}),
                  1);
        EXPECT_EQ(sentencia(QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, "
                                           "estado) VALUES (CONCAT('SP', ?), '2025-01-01', ?, ?, ?, 1)"),
                            {p.id, p.tipo, p.persona, p.id}),
                  1);
    }
    // A reading of the stall: "L" electricity, "A" water.
    static void lectura(const char* tipo, const QString& id, const QString& puesto, const QString& periodo,
                        const char* consumo, const char* monto = "0") {
        // Whatever is not "L" goes to the water table. The table name is joined into the text
        // because a placeholder can stand for a value but not for a table.
        const QString tabla = QLatin1String(tipo) == QLatin1String("L") ? QStringLiteral("gen_consumo_electrico")
                                                                        : QStringLiteral("gen_consumo_agua");
        EXPECT_EQ(sentencia(QStringLiteral("INSERT INTO ") + tabla +
                                QStringLiteral(" (id_registro, id_puesto, id_periodo, calc_consumo, monto_facturar) VALUES "
                                               "(?, ?, ?, ?, ?)"),
                            {id, puesto, periodo, QString::fromLatin1(consumo), QString::fromLatin1(monto)}),
                  1);
    }
    // The lines of an order, "concept=amount" to four places, "@L"/"@A" naming a reading.
    static QString lineas_orden(const QString& cab) {
        conexion::Ambito a;
        // The order by id_registro fixes the sequence of the lines, which the expected strings
        // depend on.
        const auto c = gestor_bd::consultar(a.cn(),
                                            QStringLiteral("SELECT id_concepto, monto, saldo, id_medluz, id_medagua FROM "
                                                           "cja_recibo_det WHERE id_cabecera = ? ORDER BY id_registro"),
                                            {cab});
        // A failed query gives a visible mark, so it cannot pass for an order without lines.
        if (!c) return QStringLiteral("(fallo)");
        QStringList r;
        for (int f = 0; f < c->num_filas(); ++f) {
            QString t = c->valor(f, 0).texto() + u'=' + c->valor(f, 1).numero().redondear(4).texto(4);
            // The balance is compared before rounding and shown just when it differs from the
            // amount. An expected "0009=5.5000" therefore also states that the line is still
            // wholly unpaid.
            if (c->valor(f, 2).numero() != c->valor(f, 1).numero()) t += QStringLiteral("(saldo)");
            if (!c->valor(f, 3).texto().isEmpty()) t += QStringLiteral("@L");
            if (!c->valor(f, 4).texto().isEmpty()) t += QStringLiteral("@A");
            r << t;
        }
        return r.join(u' ');
    }
    // The order id it finds can go straight to lineas_orden.
    static QString orden_de(const QString& puesto, const QString& periodo) {
        return leer(QStringLiteral("SELECT id_recibo FROM ope_recmens_puesto WHERE id_puesto = ? AND id_periodo = ?"),
                    {puesto, periodo})
            .texto();
    }
};

}  // namespace billing::prueba
