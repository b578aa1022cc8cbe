/*
 * Fills the test database by running a list of SQL statements, and gives test suites a fixture for
 * querying the result. The rule table feeds both ends: its columns become stalls, tenancies and
 * readings, and its expected text has the format that the fixture's line reader builds from the
 * stored order. Suite setup must run the base class first, then the seeding, which does its work
 * on the first call and returns at once afterwards. All suites of the program therefore share the
 * same rows, while the logged-in user is rebuilt before each test.
 */
#pragma once
// The test database of the monthly orders, seeded once per program: the concepts the monthly
// parameters name with their values in force, the series of cja18, a member and a tenant, the
// periods of 2023 to 2026, and one stall per charge rule (held by the tenant, so that only its
// service lines show) with its readings of July 2026; plus the member's stall of three units
// with a table rental, and the stalls of the screens' cases.
#include <QString>
#include <vector>

#include "prueba.h"
#include "prueba_servicios.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"
#include "zentavo/registro.h"

namespace billing::prueba {

// One stall of the charge-rule table. An empty reading amount means no reading of the period.
struct PuestoRegla {
    // Label of the case: the prefix E or W names the service under test, electricity or water. The
    // seeding does not store it.
    const char* caso;
    // Must differ from 00001, 00201 and 00202, which the seeding inserts into the same table, and
    // from the other rows here.
    const char* id_puesto;
    // Connection, meter type and working flag are read together as one combination. The three
    // electricity columns come first, then the same three for water.
    int cnxelect;
    const char* medluz;
    int mlfunciona;
    int cnxagua;
    const char* medagua;
    int mafunciona;
    const char* luz;   // monto_facturar of July's electricity reading
    const char* agua;  // of July's water reading
    const char* lineas;  // concept=amount, @L/@A for the line naming the reading
};

// cja05 0005 (0.92), cja06 0006 (3.50), cja10 0010 (25.00), cja11 0011 (7.50), cja16 5.00 and
// cja26 8 (8 m3 x 3.50 = 28.00). The stalls' other service is one that bills nothing.
inline const std::vector<PuestoRegla>& reglas() {
    // Each row varies one service and gives the other a combination without a charge. In 00102 the
    // reading of 3.10 is under 5.00, so 5.00 is expected, still tied to the reading. In 00108,
    // 10.50 rises to 28.00 in the same way. A broken water meter (00110) expects that same 28.00,
    // but under concept 0011 and without @A, since there is no reading. In the two "otra
    // combinación" rows the tested service adds no line: the 7.50 of 00106 comes from water
    // without a meter, and the 25.00 of 00112 from electricity without one.
    static const std::vector<PuestoRegla> r = {
        {"E: propio medidor que funciona", "00101", 1, "MP", 1, 1, "ME", 1, "27.35", "", "0005=27.35@L"},
        {"E: lectura bajo el mínimo cja16", "00102", 1, "MP", 1, 1, "ME", 1, "3.10", "", "0005=5.00@L"},
        {"E: sin medidor", "00103", 1, "SM", 0, 1, "ME", 1, "", "", "0010=25.00"},
        {"E: propio medidor que no funciona", "00104", 1, "MP", 0, 1, "ME", 1, "", "", "0010=25.00"},
        {"E: sin conexión ni medidor", "00105", 0, "", 0, 1, "ME", 1, "", "", "0010=25.00"},
        {"E: otra combinación (medidor externo)", "00106", 1, "ME", 1, 1, "SM", 0, "", "", "0011=7.50"},
        {"W: propio medidor que funciona", "00107", 1, "ME", 1, 1, "MP", 1, "", "31.50", "0006=31.50@A"},
        {"W: lectura bajo cja26 m3", "00108", 1, "ME", 1, 1, "MP", 1, "", "10.50", "0006=28.00@A"},
        {"W: sin medidor", "00109", 1, "ME", 1, 1, "SM", 0, "", "", "0011=7.50"},
        {"W: propio medidor que no funciona", "00110", 1, "ME", 1, 1, "MP", 0, "", "", "0011=28.00"},
        {"W: sin conexión ni medidor", "00111", 1, "ME", 1, 0, "", 0, "", "", "0011=7.50"},
        {"W: otra combinación (sin medidor que funciona)", "00112", 1, "SM", 0, 1, "SM", 1, "", "", "0010=25.00"},
    };
    return r;
}

inline void sembrar(const QString& bd) {
    // The function is inline, so this flag is one for the whole program, whichever test file calls
    // first. It is set before the work starts: seeding is attempted once, and later calls return
    // without looking at their bd argument.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    // Kept until the end of the function because its texts are added to the failure message of a
    // rejected statement.
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    auto& cn = a.cn();
    // Statements run in the order they are pushed. The parameters are set with an UPDATE joined to
    // a list of values, so it changes rows that already exist and creates none. The doubled quote
    // in O''NEIL stores a surname with an apostrophe. The member's reading is consistent: 129.73 -
    // 100 = 29.73, and 29.73 x 0.92 = 27.35 after rounding. The rental stores 18.00, not the 1 x 8
    // x 2.50 = 20.00 its other figures would give, so the two amounts can be told apart in an
    // order.
    std::vector<QString> sentencias = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino, id_estado) VALUES"
        " ('S0000001', '12345678', '10123456781', 'PEREZ', 'O''NEIL', 'ANA', 1, 0, '01'),"
        " ('I0000001', '87654321', '', 'QUISPE', 'MAMANI', 'ROSA', 0, 1, ''),"
        " ('S0000002', '22223333', '', 'LOPEZ', 'DIAZ', 'CARLOS', 1, 0, '01')",
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 40, 'I', 1)",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
        " ('0005', 'ENERGIA', 'LUZ', 'L', 1, 0, 1), ('0006', 'AGUA', 'AGUA', 'L', 1, 0, 1),"
        " ('0009', 'APORTACION', 'APORTE', 'F', 1, 0, 1), ('0010', 'LUZ FIJA', 'LUZ F', 'F', 1, 0, 1),"
        " ('0011', 'AGUA FIJA', 'AGUA F', 'F', 1, 0, 1), ('0012', 'MANTENIMIENTO', 'MANT', 'F', 1, 0, 1),"
        " ('0013', 'ASISTENCIA SOCIAL', 'ASIST', 'F', 1, 0, 1), ('0014', 'MESAS', 'MESAS', 'A', 1, 0, 1),"
        " ('0015', 'CABLE', 'CABLE', 'F', 1, 0, 1)",
        "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES"
        " ('0000000001', '0005', '2024-01-01', '1900-01-01', 0.92, 1), ('0000000002', '0006', '2024-01-01', '1900-01-01', 3.5, 1),"
        " ('0000000003', '0009', '2024-01-01', '1900-01-01', 12, 1), ('0000000004', '0010', '2024-01-01', '1900-01-01', 25, 1),"
        " ('0000000005', '0011', '2024-01-01', '1900-01-01', 7.5, 1), ('0000000006', '0012', '2024-01-01', '1900-01-01', 4, 1),"
        " ('0000000007', '0013', '2024-01-01', '1900-01-01', 3, 1), ('0000000008', '0014', '2024-01-01', '1900-01-01', 2.5, 1),"
        " ('0000000009', '0015', '2024-01-01', '1900-01-01', 30, 1)",
        "UPDATE prg_parametros p JOIN (SELECT 'CJA05' id, '0005' v UNION ALL SELECT 'CJA06', '0006' UNION ALL"
        " SELECT 'CJA09', '0009' UNION ALL SELECT 'CJA10', '0010' UNION ALL SELECT 'CJA11', '0011' UNION ALL"
        " SELECT 'CJA12', '0012' UNION ALL SELECT 'CJA13', '0013' UNION ALL SELECT 'CJA14', '0014' UNION ALL"
        " SELECT 'CJA15', '0015' UNION ALL SELECT 'CJA16', '5.00' UNION ALL SELECT 'CJA18', 'S01' UNION ALL"
        " SELECT 'CJA26', '8') v ON v.id = p.id_parametro SET p.valor_parametro = v.v",
        // The member's stall of three units: electricity by its reading, water without meter, a rental.
        "INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado, cnxelect, medluz, mlfunciona, cnxagua, medagua,"
        " mafunciona, cnxcable, alqmesa) VALUES ('00001', 'A-01', 3, 1, 1, 'MP', 1, 1, 'SM', 0, 0, 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('0000000001', '2024-01-10', 'S', 'S0000001', '00001', 1)",
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
        " monto_tarif, monto_facturar) VALUES ('0000000001', '00001', '202607', 100, 129.73, 29.73, 0.92, 27.35)",
        "INSERT INTO gen_consumo_alquiler_mesas (id_registro, id_puesto, num_mesas, numdias, monto_calculo, id_perfactura,"
        " id_recibo) VALUES ('0000000001', '00001', 1, 8, 18.00, '202607', '')",
    };
    QStringList periodos;
    for (int anio = 2023; anio <= 2026; ++anio) {
        static const char* meses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                                      "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
        for (int mes = 1; mes <= 12; ++mes) {
            // The due date is the last day of the month, reached by going to the first of the next
            // month and back one day. This handles leap years and December: 2024-02 gives
            // 2024-02-29, and 2023-12 gives 2023-12-31.
            const QDate fin = QDate(anio, mes, 1).addMonths(1).addDays(-1);
            periodos << QStringLiteral("('%1', '%2 - %3', '%4')")
                            .arg(anio * 100 + mes)
                            .arg(QString::fromLatin1(meses[mes - 1]))
                            .arg(anio)
                            .arg(fin.toString(Qt::ISODate));
        }
    }
    sentencias.push_back(QStringLiteral("INSERT INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ") +
                         periodos.join(u','));
    // Completes the ten-character id_registro after eight zeros, so it must keep two digits.
    // Starting at 10 avoids the fixed 0000000001, and the twelve rules use 10 to 21. It must also
    // stay below 90, which the last tenancy takes.
    int n = 10;
    for (const PuestoRegla& p : reglas()) {
        const QString id = QString::fromLatin1(p.id_puesto);
        // The first arg fills both places of %1, so stall 00101 gets the internal code R-00101.
        // Cable and table rental are 0 for these stalls, which keeps such charges out of the
        // expected lines.
        sentencias.push_back(QStringLiteral("INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado, cnxelect, "
                                            "medluz, mlfunciona, cnxagua, medagua, mafunciona, cnxcable, alqmesa) VALUES "
                                            "('%1', 'R-%1', 1, 1, %2, '%3', %4, %5, '%6', %7, 0, 0)")
                                 .arg(id)
                                 .arg(p.cnxelect)
                                 .arg(QString::fromLatin1(p.medluz))
                                 .arg(p.mlfunciona)
                                 .arg(p.cnxagua)
                                 .arg(QString::fromLatin1(p.medagua))
                                 .arg(p.mafunciona));
        // Tenancies carry tipo 'A' and an id from the tenant's row, whereas the member's stalls
        // use 'S'. The same n can serve here and in the readings because each goes to a different
        // table.
        sentencias.push_back(QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, "
                                            "id_puesto, estado) VALUES ('00000000%1', '2025-03-01', 'A', 'I0000001', '%2', 1)")
                                 .arg(n)
                                 .arg(id));
        // Tests the first character, so "no reading" has to be an empty string and not a null
        // pointer. The amount goes into the SQL unquoted and must be a plain number with a decimal
        // point.
        if (*p.luz)
            sentencias.push_back(QStringLiteral("INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, "
                                                "monto_facturar) VALUES ('00000000%1', '%2', '202607', %3)")
                                     .arg(n)
                                     .arg(id)
                                     .arg(QString::fromLatin1(p.luz)));
        if (*p.agua)
            sentencias.push_back(QStringLiteral("INSERT INTO gen_consumo_agua (id_registro, id_puesto, id_periodo, "
                                                "monto_facturar) VALUES ('00000000%1', '%2', '202607', %3)")
                                     .arg(n)
                                     .arg(id)
                                     .arg(QString::fromLatin1(p.agua)));
        ++n;
    }
    // The screens' stalls: one without holder, one whose working water meter has no reading.
    sentencias.push_back(QStringLiteral(
        "INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado, cnxelect, medluz, mlfunciona, cnxagua, medagua,"
        " mafunciona, cnxcable, alqmesa) VALUES ('00201', 'L-01', 1, 1, 0, '', 0, 0, '', 0, 0, 0),"
        " ('00202', 'W-01', 1, 1, 0, '', 0, 1, 'MP', 1, 0, 0)"));
    sentencias.push_back(QStringLiteral("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, "
                                        "estado) VALUES ('0000000090', '2025-03-01', 'S', 'S0000002', '00202', 1)"));
    // A negative result means the statement failed. The failure is recorded without stopping the
    // loop, so one run reports every rejected statement with its SQL.
    for (const QString& s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, s) < 0)
            ADD_FAILURE() << "sembrado: " << s.toStdString() << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// Base of the monthly-order tests: the shared database, seeded, and the logged-in user.
class BaseMensual : public zv::prueba::PruebaBD {
protected:
    // The base setup comes first because the seeding needs the database name it provides.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    // A new record is made for each test, so changes to the user do not reach the next one. The
    // blanks around the names are part of the data, and code that joins them untrimmed will show
    // them.
    void SetUp() override {
        PruebaBD::SetUp();
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        u->set(QStringLiteral("nombres"), QStringLiteral(" JUAN "));
        u->set(QStringLiteral("apellidos"), QStringLiteral("TORRES VEGA "));
        u->set(QStringLiteral("cja05"), zv::Valor(1));
        zv::ctx().ouser = u;
    }
    // Returns the first column of the first row. No connection, a failed query and an empty result
    // all give an empty Valor, so a test cannot tell them apart here.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    // Without a connection it returns -1, which callers can treat like a failed statement, since
    // failures are negative too.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    static long long contar(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        return leer(sql, valores).entero();
    }
    // The lines of a stall's order of a period, "concept=amount" with "@L", "@A" or "@M" when the
    // line names the period's reading or rental.
    static QString lineas(const QString& id_puesto, const QString& periodo) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(),
            QStringLiteral("SELECT d.id_concepto, d.monto, d.saldo, d.id_medluz, d.id_medagua, d.id_alqmesa FROM "
                           "ope_recmens_puesto o JOIN cja_recibo_det d ON d.id_cabecera = o.id_recibo WHERE "
                           "o.id_puesto = ? AND o.id_periodo = ? ORDER BY d.id_registro"),
            {id_puesto, periodo});
        if (!c) return QStringLiteral("(fallo)");
        QStringList r;
        for (int f = 0; f < c->num_filas(); ++f) {
            // Rounding and printing with two decimals makes 5 appear as 5.00, as the expected
            // texts write it.
            QString t = c->valor(f, 0).texto() + u'=' + c->valor(f, 1).numero().redondear(2).texto(2);
            // A balance different from the amount adds a mark, so a plain expected text also
            // checks that the line's whole amount is still pending.
            if (c->valor(f, 2).numero() != c->valor(f, 1).numero()) t += QStringLiteral("(saldo)");
            if (!c->valor(f, 3).texto().isEmpty()) t += QStringLiteral("@L");
            if (!c->valor(f, 4).texto().isEmpty()) t += QStringLiteral("@A");
            if (!c->valor(f, 5).texto().isEmpty()) t += QStringLiteral("@M");
            r << t;
        }
        return r.join(u' ');
    }
};

}  // namespace billing::prueba
