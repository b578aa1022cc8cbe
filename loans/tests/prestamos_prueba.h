/*
 * Builds the loans tests' data and context in three layers: members, then decision and payout
 * data, then a logged-in cashier with scripted screens. Each seeding layer first calls the one
 * below, whose rows it refers to, and then runs once per program behind a static flag. Tests read
 * and change the database through the small SQL helpers of the first layer, which the others
 * inherit. The screen layer is set up again for each test and takes its screen script down
 * afterwards.
 */
#pragma once
// The test database of loans and aid, seeded once per test program: members with a year or more of
// membership and contributions, one of 200 days, one in debt, one without an entry date; the cap
// crd01 3,000.00 and the rate crd05 1.5.
#include <QString>

#include "loans/pantallas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/parametros.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the global namespace
// beside QString; a failed comparison then shows readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace loans::prueba {

class BasePrestamos : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        // GoogleTest calls this for each suite built on the fixture, and the local static is
        // shared by them all. It is set before the seeding, so a seed that fails is reported once
        // and not tried again by the next suite.
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        // Kept until the seeding ends because the messages it collects are added to the report of
        // a refused statement.
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        // The 200 days of S0000002 run from 2024-11-01 to 2025-05-20, so they hold for tests dated
        // that day. The entry date 1900-01-01 is the missing one, and the doubled quote in the
        // first name puts an apostrophe through every text built from it.
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, fecregistro) VALUES"
            " ('S0000001', '11111111', 'PEREZ', 'O''NEIL', 'ANA', 1, '2020-01-01'),"
            " ('S0000002', '22222222', 'ROJAS', 'LUNA', 'JUAN', 1, '2024-11-01'),"
            " ('S0000003', '33333333', 'DIAZ', 'SOTO', 'LUIS', 1, '2019-03-01'),"
            " ('S0000004', '44444444', 'VERA', 'PAZ', 'ROSA', 1, '1900-01-01'),"
            " ('S0000005', '55555555', 'CRUZ', 'RIOS', 'EVA', 1, '2021-06-01')",
            "INSERT INTO gen_liquida_socio (id_socio, monto_acumulado) VALUES"
            " ('S0000001', 5000.00), ('S0000002', 5000.00), ('S0000003', 5000.00), ('S0000004', 650.00),"
            " ('S0000005', 5000.00)",
            "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_persona, monto, saldo) VALUES"
            " ('0000000900', 'I', 'S0000003', 15.00, 15.00)",
            "UPDATE prg_parametros SET valor_parametro = '3000.00' WHERE id_parametro = 'CRD01'",
            "UPDATE prg_parametros SET valor_parametro = '1.5' WHERE id_parametro = 'CRD05'",
        };
        conexion::Ambito a;
        ASSERT_TRUE(a);
        for (const char* s : sentencias) {
            // A negative result means failure; zero rows touched passes.
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
        }
    }
    // Gives the first column of the first row. No connection, a failed query and no rows all come
    // back as the same empty Valor, so a check against a definite value is the stronger one.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    // For checks over several columns or rows; nullopt stands for no connection or a failed query,
    // while a query without rows still gives a cursor.
    static std::optional<zv::Cursor> filas(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
    }
    // Returns -1 without a connection, which callers catch with the same test for a negative value
    // as a failed statement.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

// Decisions and payouts: the egress document type and series (cja20, cja22), the order series
// (cja18), the two presidents (crd02 S0000002, crd03 S0000005), the payout concepts, aid types
// of both committees, a fund F01 with the cashier U0001's open session C000000001 and a fund F02
// whose session is another user's. Aid requests are added by each case.
class BaseDecisiones : public BasePrestamos {
protected:
    static void SetUpTestSuite() {
        BasePrestamos::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        // INSERT IGNORE leaves a row whose key is already present as it was. The starting numbers
        // decide what the tests expect: E01 at 10 makes the first egress 00000011, and S02 at 70
        // makes the first order 00000071.
        const char* sentencias[] = {
            "INSERT IGNORE INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso,"
            " estado) VALUES ('0050', 'DESEMBOLSO DE AUXILIO ECONOMICO', 'DESEMB.', 'M', 0, 1, 1),"
            " ('0051', 'RECUPERACION DE AUXILIO ECONOMICO', 'RECUP.', 'M', 1, 0, 1),"
            " ('0036', 'AUXILIO DE ASISTENCIA DE SALUD', 'AUX. SALUD', 'M', 0, 1, 1),"
            " ('0037', 'AUXILIO DE INYECCION DE CAPITAL', 'AUX. CAPITAL', 'M', 0, 1, 1),"
            " ('0038', 'AUXILIO POR FALLECIMIENTO', 'AUX. FALLEC.', 'M', 0, 1, 1),"
            " ('0060', 'DESEMBOLSO DE PRESTAMO', 'DESEMB. PREST.', 'M', 0, 1, 1)",
            "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion, emite, egreso, credito) VALUES"
            " ('009', 'RECIBO DE EGRESO', 1, 1, 0), ('010', 'EGRESO A CREDITO', 1, 1, 1)",
            "INSERT IGNORE INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES"
            " ('E01', '009', 'E001', 10, 1), ('E02', '010', 'E002', 0, 1)",
            "INSERT IGNORE INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES"
            " ('S02', 'R002', 70, 'I', 1)",
            "INSERT IGNORE INTO cja_fondoopera_cab (id_fondo, descripcion, estado) VALUES"
            " ('F01', 'CAJA PRINCIPAL', 1), ('F02', 'CAJA MERCADO', 1)",
            "INSERT IGNORE INTO cja_control_caja (id_control, id_fondo, fecha_apertura, id_usuario, estado) VALUES"
            " ('C000000001', 'F01', '2025-02-10', 'U0001', 1), ('C000000002', 'F02', '2025-02-10', 'U0002', 1)",
            "INSERT IGNORE INTO ope_confauxecon (id_tipo, descripcion, monto_minimo, monto_maximo, devolucion,"
            " interes_mensual, num_min_cuota, num_max_cuota, dias_cuota01, id_concepto_egreso, id_concepto_cobro, comite,"
            " gen_orden) VALUES"
            " ('A', 'INYECCION DE CAPITAL', 100, 3000, 1, 2, 1, 6, 15, '0050', '0051', 'C', 0),"
            " ('S', 'ASISTENCIA DE SALUD', 50, 650, 0, 0, 0, 0, 0, '0050', '', 'S', 0),"
            " ('M', 'FALLECIMIENTO', 1500, 1500, 0, 0, 0, 0, 0, '0050', '', 'S', 0),"
            " ('B', 'CAPITAL A 1.75', 100, 3000, 1, 1.75, 1, 12, 30, '0050', '0051', 'C', 0),"
            " ('O', 'ADELANTO A UNA SOLA ORDEN', 100, 1000, 1, 0, 1, 1, 30, '0050', '0051', 'C', 1)",
        };
        for (const char* s : sentencias) {
            if (sentencia(QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
        }
        // These are updates, so the parameter rows must already exist in the database. The ids
        // have to match exactly, including CDR06, whose concept 0060 the payout test expects on
        // the egress line.
        const std::pair<const char*, const char*> parametros[] = {
            {"CJA18", "S02"}, {"CJA20", "009"}, {"CJA22", "E01"}, {"CRD02", "S0000002"}, {"CRD03", "S0000005"},
            {"CJA36", "0036"}, {"CJA37", "0037"}, {"CJA38", "0038"}, {"CDR06", "0060"}, {"CJA34", "F01"}};
        for (const auto& [id, valor] : parametros) {
            if (sentencia(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = ?"),
                          {QString::fromUtf8(valor), QString::fromUtf8(id)}) < 0)
                ADD_FAILURE() << "parámetro " << id;
        }
    }
    // An aid request waiting for its decision, as the request screens write it.
    static void solicitud_auxilio(const QString& id, const QString& tipo, const QString& socio, int monto) {
        // State S is pending, the state the refusal tests expect to find again. Date and
        // fondo_solicitante are the same for all requests; id, type, member and amount vary.
        if (sentencia(QStringLiteral("INSERT INTO aux_registro_auxilio (id_solicitud, fecsolictud, tipo_solicitud,"
                                     " id_solicitante, monto_solicitado, fondo_solicitante, estado)"
                                     " VALUES (?, '2025-02-05', ?, ?, ?, 5000, 'S')"),
                      {id, tipo, socio, zv::Decimal(monto)}) < 0)
            ADD_FAILURE() << "solicitud " << id.toStdString();
    }
    // Serves for a query whose first value is a whole number, such as a series' correlativo, not
    // just for COUNT.
    static long long contar(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        return leer(sql, valores).entero();
    }
};

// Screen tests over the decisions' data: the parameters loaded as at start-up, the cashier U0001
// logged in, this folder's screens registered and modal screens answered by `guion`.
class BasePantallas : public BaseDecisiones {
protected:
    void SetUp() override {
        BaseDecisiones::SetUp();
        // Asserted here because the screens and the tasks take their settings from these
        // parameters; a failed load ends the set-up before a screen is opened.
        ASSERT_TRUE(zv::ctx().oparametros->cargar_parametros());
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        zv::ctx().ouser = u;
        // Fixes the workstation's clock on the opening day of the seeded cash sessions, so dates
        // taken from it are the same in each run.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2025, 2, 10), QTime(9, 0)); };
        loans::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // The queued answers may hold references to the finished test's locals, so the script must not
    // outlive the test.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    // Tests queue an answer here before opening the screen it belongs to, and afterwards ask it
    // which screens were opened.
    std::shared_ptr<ui::GuionPantallas> guion;
};

}  // namespace loans::prueba
