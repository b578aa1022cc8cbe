/*
 * Gives the report tests a known database and a workspace that lasts for one test. BaseHistorial
 * has sembrar write the fixed rows before the first test of each suite, and a static flag turns
 * the later calls into no-ops, so the rows are written once while the screen script, temporary
 * folder and list of opened files are new for each test. A test that exports calls
 * preparar_carpeta before it runs the screen, because exportados and hoja look only inside that
 * temporary folder. Grids are compared as text through filas_grilla, and exported files through
 * the sheet that hoja reads back.
 */
#pragma once
// The test database of the person histories and management comparisons, seeded once per test
// program, and the fixture that runs each case in a program folder of its own holding copies of
// some templates, recording what the shell was asked to open.
//
// Persons: member S0000010 ROJAS PAZ LUCIA, tenant 40000020 VEGA LUNA PEDRO. Periods 202501 to
// 202601 (thirteen). Cash documents of 2025 (movements, by date): 02-28 member income 30; 03-10
// member income 100 + 18 tax; 03-15 tenant income 50 + 9; 03-20 external income 20; 03-25 external
// expense 8; 05-02 member expense 10; 03-12 an annulled income of 500. Charges of concept 0012
// for 202509: S0000010 paid in 202510, 40000020 paid in 202509, S0000010 (second stall) unpaid.
// Concepts marked for members 0005 LUZ, 0009 APORTAC., 0012 MANTENIM.; for tenants 0004, 0005.
// Member S0000011 LEON RIOS ANA: 202503 maintenance 25 and contribution 15 paid, assistance 5
// (marked for nobody) owed; 202504 electricity 40 (10 owed) and maintenance 25 owed; 202505 only
// assistance. Tenant 40000021 MORA DIAZ JOSE: 202412 rent 300 paid; 202501 rent 300 and
// electricity 50 owed. Member S0000012 SOTO VERA RAUL: 202506 maintenance 25 paid, rent 100 (40
// owed), fixed electricity 5 paid, metered electricity 30 paid on 2025-06-12 with readings 1100 to
// 1150 (the period's last line); 202507 electricity 32 (readings 1150 to 1182) and assistance 5 last,
// nothing paid. Tenant 40000022 CRUZ PONCE EVA: 202506 maintenance 25 owed, then rent 200 paid on
// 2025-06-15.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "billing/pantallas.h"
#include "members/pantallas.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"
#include "prueba.h"
#include "reports/pantallas.h"
#include "ui/ctrs_genericos.h"
#include "ui/modelo_cursor.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

// Lists of texts (grid rows, messages) print as their lines when a comparison fails.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "\n" << l.join(u'\n').toStdString(); }

namespace reports::prueba_historial {

// Expected values in the tests rest on these exact rows, so a changed amount, date or state here
// can alter totals in tests that never mention the row. The database name matters only on the
// first call; a later call with another name returns before using it.
inline void sembrar(const QString& bd) {
    // Since the function is inline, all source files of one test program share this single flag,
    // and suites defined in different files still seed once between them.
    static bool hecho = false;
    if (hecho) return;
    // Set before the work and not after it, so an attempt that stops halfway is not repeated and
    // rows with fixed ids are not inserted a second time.
    hecho = true;
    // The context for this database is installed before the connection scope below is opened. The
    // returned script is kept because its texts are quoted when a statement fails.
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    // Header and detail amounts are written by hand and have to agree: RH00000021 has 160 with 40
    // owed, which is 25 + 100 + 5 + 30 with only the rent's 40 open. A payment is tied to its
    // charge by id, as DL00000011 names RL00000001, and its date of 2025-10-03 is what makes a
    // 202509 charge paid in 202510. Ids do not follow the periods: RH00000011 belongs to 202504
    // and RH00000012 to 202503. Electricity amounts are not readings times one rate, since a
    // difference of 50 goes with 30 and one of 32 with 32.
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('S0000010', '10101010', '10101010101', 'ROJAS', 'PAZ', 'LUCIA', 1, 0),"
        " ('40000020', '40000020', '', 'VEGA', 'LUNA', 'PEDRO', 0, 1)",
        "INSERT INTO prg_periodo (id_periodo, nomperiodo) VALUES ('202501', 'ENERO - 2025'), ('202502', 'FEBRERO - 2025'),"
        " ('202503', 'MARZO - 2025'), ('202504', 'ABRIL - 2025'), ('202505', 'MAYO - 2025'), ('202506', 'JUNIO - 2025'),"
        " ('202507', 'JULIO - 2025'), ('202508', 'AGOSTO - 2025'), ('202509', 'SEPTIEMBRE - 2025'),"
        " ('202510', 'OCTUBRE - 2025'), ('202511', 'NOVIEMBRE - 2025'), ('202512', 'DICIEMBRE - 2025'),"
        " ('202601', 'ENERO - 2026')",
        "INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado) VALUES ('00011', 'B-11', 11, 1),"
        " ('00012', 'B-12', 12, 1)",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, razsocial, subtotal, impuesto, total, estado) VALUES"
        " ('DH00000001', 'I', '03', 'B001', '00000101', '2025-02-28', 'S0000010', 'ROJAS PAZ LUCIA', 30, 0, 30, 1),"
        " ('DH00000002', 'I', '03', 'B001', '00000102', '2025-03-10', 'S0000010', 'ROJAS PAZ LUCIA', 100, 18, 118, 1),"
        " ('DH00000003', 'I', '03', 'B001', '00000103', '2025-03-15', '40000020', 'VEGA LUNA PEDRO', 50, 9, 59, 1),"
        " ('DH00000004', 'I', '03', 'B001', '00000104', '2025-03-20', '', 'CLIENTES VARIOS', 20, 0, 20, 1),"
        " ('DH00000005', 'E', '03', 'B001', '00000105', '2025-03-25', '', 'LIBRERIA CENTRAL', 8, 0, 8, 1),"
        " ('DH00000006', 'E', '03', 'B001', '00000106', '2025-05-02', 'S0000010', 'ROJAS PAZ LUCIA', 10, 0, 10, 1),"
        " ('DH00000007', 'I', '03', 'B001', '00000107', '2025-03-12', 'S0000010', 'ROJAS PAZ LUCIA', 500, 0, 500, 0)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, subtotal,"
        " impuesto, total, id_caja, estado, fecmovcj) VALUES"
        " ('DL00000001', 'DH00000001', '', '0009', 'APORTACION', 30, 0, 30, '001', 1, '2025-02-28'),"
        " ('DL00000002', 'DH00000002', '', '0009', 'APORTACION', 100, 18, 118, '001', 1, '2025-03-10'),"
        " ('DL00000003', 'DH00000003', '', '0004', 'ALQUILER', 50, 9, 59, '001', 1, '2025-03-15'),"
        " ('DL00000004', 'DH00000004', '', '0014', 'MESAS', 20, 0, 20, '001', 1, '2025-03-20'),"
        " ('DL00000005', 'DH00000005', '', '0044', 'UTILES', 8, 0, 8, '001', 1, '2025-03-25'),"
        " ('DL00000006', 'DH00000006', '', '0045', 'MOVILIDAD', 10, 0, 10, '001', 1, '2025-05-02'),"
        " ('DL00000007', 'DH00000007', '', '0009', 'APORTACION', 500, 0, 500, '001', 1, '2025-03-12')",
        // The provisions of concept 0012 in 202509, paid through documents dated by their movement.
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " numdni, id_periodo, monto, saldo, idpuesto) VALUES"
        " ('RH00000001', 'I', 'S01', 'R001', '00000901', '2025-09-05', 'S0000010', '10101010', '202509', 40, 0, '00011'),"
        " ('RH00000002', 'I', 'S01', 'R001', '00000902', '2025-09-05', '40000020', '40000020', '202509', 40, 0, '00012'),"
        " ('RH00000003', 'I', 'S01', 'R001', '00000903', '2025-09-05', 'S0000010', '10101010', '202509', 40, 40, '00012')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
        " ('RL00000001', 'RH00000001', '0012', 40, 0, '202509'), ('RL00000002', 'RH00000002', '0012', 40, 0, '202509'),"
        " ('RL00000003', 'RH00000003', '0012', 40, 40, '202509')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, razsocial, subtotal, total, estado) VALUES"
        " ('DH00000011', 'I', '03', 'B001', '00000111', '2025-10-03', 'S0000010', 'ROJAS PAZ LUCIA', 40, 40, 1),"
        " ('DH00000012', 'I', '03', 'B001', '00000112', '2025-09-20', '40000020', 'VEGA LUNA PEDRO', 40, 40, 1)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, subtotal,"
        " total, id_caja, estado, fecmovcj) VALUES"
        " ('DL00000011', 'DH00000011', 'RL00000001', '0012', 'MANTENIMIENTO', 40, 40, '001', 1, '2025-10-03'),"
        " ('DL00000012', 'DH00000012', 'RL00000002', '0012', 'MANTENIMIENTO', 40, 40, '001', 1, '2025-09-20')",
        // Members are charged 0005, 0009 and 0012; tenants 0004 and 0005; 0013 nobody.
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado, afcsocio, afcinquilino) VALUES"
        " ('0004', 'ALQUILER DE PUESTO', ' ALQUILER ', 1, 1, 0, 1), ('0005', 'CONSUMO DE LUZ', 'LUZ', 1, 1, 1, 1),"
        " ('0009', 'APORTACION MENSUAL', 'APORTAC.', 1, 1, 1, 0),"
        " ('0012', 'MANTENIMIENTO MENSUAL POR PUESTO', 'MANTENIM.', 1, 1, 1, 0),"
        " ('0013', 'ASISTENCIA SOCIAL', 'ASIST.', 1, 1, 0, 0)",
        // The issued-versus-owed lines: member S0000011 in 2025 only, tenant 40000021 in 2024 and 2025.
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('S0000011', '11110000', '', 'LEON', 'RIOS', 'ANA', 1, 0),"
        " ('40000021', '40000021', '20400000211', 'MORA', 'DIAZ', 'JOSE', 0, 1)",
        "INSERT INTO prg_periodo (id_periodo, nomperiodo) VALUES ('202412', 'DICIEMBRE - 2024')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " numdni, id_periodo, monto, saldo, idpuesto) VALUES"
        " ('RH00000011', 'I', 'S01', 'R001', '00000911', '2025-04-02', 'S0000011', '11110000', '202504', 65, 35, '00011'),"
        " ('RH00000012', 'I', 'S01', 'R001', '00000912', '2025-03-02', 'S0000011', '11110000', '202503', 45, 5, '00011'),"
        " ('RH00000013', 'I', 'S01', 'R001', '00000913', '2025-05-02', 'S0000011', '11110000', '202505', 5, 5, '00011'),"
        " ('RH00000014', 'I', 'S01', 'R001', '00000914', '2024-12-02', '40000021', '40000021', '202412', 300, 0, '00012'),"
        " ('RH00000015', 'I', 'S01', 'R001', '00000915', '2025-01-02', '40000021', '40000021', '202501', 350, 350, '00012')",
        // Payment control: member S0000012 and tenant 40000022, June and July 2025.
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('S0000012', '12120000', '10121200001', 'SOTO', 'VERA', 'RAUL', 1, 0),"
        " ('40000022', '40000022', '', 'CRUZ', 'PONCE', 'EVA', 0, 1)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " numdni, id_periodo, monto, saldo, idpuesto) VALUES"
        " ('RH00000021', 'I', 'S01', 'R001', '00000921', '2025-06-02', 'S0000012', '12120000', '202506', 160, 40, '00011'),"
        " ('RH00000022', 'I', 'S01', 'R001', '00000922', '2025-07-02', 'S0000012', '12120000', '202507', 37, 37, '00011'),"
        " ('RH00000023', 'I', 'S01', 'R001', '00000923', '2025-06-02', '40000022', '40000022', '202506', 225, 25, '00012')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_regmovcaja,"
        " id_medluz) VALUES"
        " ('RL00000021', 'RH00000021', '0012', 25, 0, '202506', 'FM00000021', ''),"
        " ('RL00000022', 'RH00000021', '0004', 100, 40, '202506', '', ''),"
        " ('RL00000023', 'RH00000021', '0010', 5, 0, '202506', 'FM00000023', ''),"
        " ('RL00000024', 'RH00000021', '0005', 30, 0, '202506', 'FM00000024', 'MC00000001'),"
        " ('RL00000025', 'RH00000022', '0005', 32, 32, '202507', '', 'MC00000002'),"
        " ('RL00000026', 'RH00000022', '0013', 5, 5, '202507', '', ''),"
        " ('RL00000027', 'RH00000023', '0012', 25, 25, '202506', '', ''),"
        " ('RL00000028', 'RH00000023', '0004', 200, 0, '202506', 'FM00000028', '')",
        "INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov)"
        " VALUES ('FM00000021', '001', 'I', 25, '0012', 'RL00000021', '2025-06-10'),"
        " ('FM00000023', '001', 'I', 5, '0010', 'RL00000023', '2025-06-10'),"
        " ('FM00000024', '001', 'I', 30, '0005', 'RL00000024', '2025-06-12'),"
        " ('FM00000028', '001', 'I', 200, '0004', 'RL00000028', '2025-06-15')",
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida) VALUES"
        " ('MC00000001', '00011', '202506', 1100, 1150), ('MC00000002', '00011', '202507', 1150, 1182)",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
        " ('RL00000011', 'RH00000012', '0012', 25, 0, '202503'), ('RL00000012', 'RH00000012', '0009', 15, 0, '202503'),"
        " ('RL00000013', 'RH00000012', '0013', 5, 5, '202503'),"
        " ('RL00000014', 'RH00000011', '0005', 40, 10, '202504'), ('RL00000015', 'RH00000011', '0012', 25, 25, '202504'),"
        " ('RL00000016', 'RH00000013', '0013', 5, 5, '202505'),"
        " ('RL00000017', 'RH00000014', '0004', 300, 0, '202412'),"
        " ('RL00000018', 'RH00000015', '0004', 300, 300, '202501'), ('RL00000019', 'RH00000015', '0005', 50, 50, '202501')",
    };
    // Statements run in array order. A failing one does not end the loop, so a single run reports
    // every statement that fails.
    for (const char* s : sentencias) {
        // A negative result counts as failure, while zero or more is accepted. The failure shows
        // the statement together with the texts gathered by the script, and being non-fatal it
        // lets the remaining rows go in.
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// A grid as shown: its headers, then each row's cells, hidden columns left out.
inline QStringList filas_grilla(ui::grddatos* g) {
    const auto& m = g->modelo();
    QStringList r;
    // Row -1 stands for the headers, so they pass through the same column filter as the data and
    // stay aligned with it. The result has one entry more than the model has rows: data row 0 is
    // at index 1, and an empty grid still gives its header line.
    for (int fila = -1; fila < m.rowCount(); ++fila) {
        QStringList celdas;
        for (int c = 0; c < m.columnCount(); ++c) {
            // Visibility is asked of the view and the texts come from the model, so a test sees
            // the columns the user would see even though the model holds more.
            if (g->isColumnHidden(c)) continue;
            celdas << (fila < 0 ? m.headerData(c, Qt::Horizontal).toString() : m.texto(fila, c));
        }
        // Empty cells keep their place: three visible columns with nothing in the middle one read
        // as "a||c".
        r << celdas.join(u'|');
    }
    return r;
}

// Base for the suites that use the seeded rows. GoogleTest builds a new object for each test, so
// the fields start fresh each time, and what is installed globally in SetUp or preparar_carpeta is
// put back in TearDown before the object is destroyed.
class BaseHistorial : public zv::prueba::PruebaBD {
protected:
    // Runs once per suite, not once per program; the flag in sembrar absorbs the repeats. The base
    // goes first, and only then is nombre_bd() read for the seeding. A derived suite that declares
    // its own version hides this one and must call it.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    // The base setup comes first, then the screens of the four modules are registered, and last a
    // new script replaces the current one, so that one test's script does not carry over into the
    // next. An override in a derived class has to call this before it uses guion.
    void SetUp() override {
        PruebaBD::SetUp();
        ui::registrar_pantallas();
        members::registrar_pantallas();
        billing::registrar_pantallas();
        reports::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        guion_previo = ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override {
        // Restored only if preparar_carpeta got as far as replacing it; otherwise lanzador_previo
        // is still default-constructed and would overwrite the launcher in use. The restore is
        // needed because the installed lambda holds this fixture's address, which is invalid once
        // the test ends.
        if (lanzador_instalado) shell::instalar_lanzador(lanzador_previo);
        ui::instalar_guion_pantallas(guion_previo);
    }
    // A program folder of its own holding copies of these templates.
    void preparar_carpeta(const QStringList& plantillas) {
        // Read before carpeta_programa is redirected below, since the templates are copied from
        // the original folder. For the same reason, call this at most once per test: a second call
        // would take the temporary folder as its source and the recording launcher as the previous
        // one.
        const QString repo = zv::ctx().carpeta_programa;
        // A failed ASSERT leaves only this method, not the test body that called it. At that point
        // neither the program folder nor the launcher has been changed, and lanzador_instalado is
        // still false for TearDown.
        ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Plantillas"))));
        // Only the Plantillas folder itself is created, so each name must be a file directly
        // inside it. QFile::copy does not overwrite, so a name listed twice fails the test.
        for (const QString& p : plantillas)
            ASSERT_TRUE(QFile::copy(repo + QStringLiteral("/Plantillas/") + p, programa.filePath(QStringLiteral("Plantillas/") + p)));
        zv::ctx().carpeta_programa = programa.path();
        // Stands in for the shell: nothing is opened, and returning true reports success to the
        // caller. The first argument is dropped and the others are appended flat, so two launches
        // with one argument each leave two entries in abiertos, with no mark between launches.
        lanzador_previo = shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos << args;
            return true;
        });
        lanzador_instalado = true;
    }
    QStringList exportados(const QString& prefijo) const {
        // Gives bare file names sorted by name, and an empty list if OutFile does not exist. The
        // prefix is part of a wildcard pattern that ignores case, so a *, ? or [ in it would act
        // as a wildcard, and an empty prefix lists every file.
        return QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({prefijo + u'*'}, QDir::Files);
    }
    // The only export with that prefix, read back.
    excel::Hoja hoja(const QString& prefijo) {
        const QStringList l = exportados(prefijo);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. With two
        // matches the test is marked failed, yet the first by name is still read; the message
        // lists the names found.
        EXPECT_EQ(l.size(), 1) << l.join(u' ').toStdString();
        // The check above does not stop execution, and first() needs a list that is not empty.
        if (l.isEmpty()) return {};
        QString error;
        auto h = excel::leer_hoja(programa.filePath(QStringLiteral("OutFile/") + l.first()), QString(), &error);
        EXPECT_TRUE(h) << error.toStdString();
        // An unreadable file has already been recorded as a failure; the caller then gets an empty
        // sheet and needs no null check.
        return h ? *h : excel::Hoja{};
    }
    // Returns a copy of the notices recorded so far, so call it after the action under test. It
    // requires the context to hold an AvisosRegistro: the cast is to a reference and throws
    // std::bad_cast for any other type.
    QStringList avisos() const { return dynamic_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos; }

    std::shared_ptr<ui::GuionPantallas> guion;
    std::shared_ptr<ui::GuionPantallas> guion_previo;
    // Deleted with all its contents when the fixture is destroyed, so exported files must be read
    // before the test ends.
    QTemporaryDir programa;
    // Filled only by the launcher that preparar_carpeta installs; without that call it stays empty
    // whatever the screen opens.
    QStringList abiertos;
    // Meaningful only while lanzador_instalado is true.
    shell::Lanzador lanzador_previo;
    bool lanzador_instalado = false;
};

}  // namespace reports::prueba_historial
