/*
 * Prepares the database and the logged-in user that the cash desk's tests work with, and gives
 * them short helpers to read, write and make up cash sessions. The suite set-up seeds the data
 * first; each test's set-up then builds the user in the shared context, reading the password hash
 * that the seeding stored. The helpers go straight to the tables with SQL, so a test can arrange
 * or check a state without using the code under test. Forced write failures are made with database
 * triggers tied to the life of an object.
 */
#pragma once
// The test database of the cash desk, seeded once per program. Cashier U0001 (JUAN TORRES VEGA,
// password "Caja.2026") and user U0002. Funds: 001 CAJA PRINCIPAL (opening 100.00), 002 CAJA
// ANTIGUA (inactive), 003 BANCO DE LA NACION (bank), 004 CAJA MERCADO (300.00, never opened), 005
// CAJA SUR (last closed with 212.75 on 25/07/2026 after a closing of 200.00). Session C000000010 of
// fund 001, opened with 60.00 and closed: an income document of 118.00 in two lines, an expense of
// 35.20 and a cancelled income of 50.00. A discount granted by U0001 on the session's day.
#include <QString>
#include <vector>

#include "prueba.h"
#include "prueba_servicios.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/seguridad.h"

namespace cashdesk::prueba {

// Kept as plain text because sembrar derives the stored hash from it; changing it here changes
// both together.
inline const QString kClave = QStringLiteral("Caja.2026");

// The function is inline, so its static flag is shared by all the sources of the program and later
// suites return at once. The flag is set before any work: a seeding that fails halfway is not
// tried again, and a different database name in a later call has no effect.
inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    auto& cn = a.cn();
    // The amounts depend on each other. Session C000000010 closes with 60 + 118 - 35.20 = 142.80,
    // leaving out the cancelled 50; the two lines of 59 make up the document's 118; the receipt's
    // 30 and -5 make its 25; and fund 005 reopens with the 200.00 it had closed with. Change one
    // figure and its partners must follow. The statements run in this order, so a table has to be
    // created before it is filled.
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, id_estado) VALUES"
        " ('S0000001', '12345678', '10123456781', 'PEREZ', 'O''NEIL', 'ANA', 1, '01')",
        "INSERT INTO prg_periodo VALUES ('202607', 'JULIO - 2026', '2026-07-31')",
        "INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado) VALUES ('00001', 'A-01', 1, 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('V000000001', '2020-01-01', 'S', 'S0000001', '00001', 1)",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
        " ('0001', 'APORTE MENSUAL', 'APORTE', 'F', 1, 0, 1), ('0041', 'DESCUENTO', 'DSCTO', 'M', 1, 0, 1),"
        " ('0050', 'UTILES DE OFICINA', 'UTILES', 'M', 0, 1, 1)",
        "INSERT INTO gen_cargos VALUES ('001', 'CAJERO', 1)",
        "INSERT INTO gen_personal VALUES ('11112222', 'TORRES', 'VEGA', 'JUAN', '001', 1, 'U0001', 0)",
        "INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal, estado) VALUES ('U0001', 'CAJERO', '11112222', 1),"
        " ('U0002', 'SUPERVISOR', 'XXXXXXXX', 1)",
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual,"
        " user_responsable, fec_cierre, estado, tipo) VALUES"
        " ('001', 'CAJA PRINCIPAL', '2026-01-02', 100, 100, 'U0001', '1900-01-01', 1, 'C'),"
        " ('002', 'CAJA ANTIGUA', '2020-01-02', 50, 75, 'U0001', '2025-12-31', 0, 'C'),"
        " ('003', 'BANCO DE LA NACION', '2026-01-02', 0, 0, 'U0001', '1900-01-01', 1, 'B'),"
        " ('004', 'CAJA MERCADO', '2026-07-01', 300, 300, 'U0001', '1900-01-01', 1, 'C'),"
        " ('005', 'CAJA SUR', '2026-07-01', 150, 150, 'U0001', '1900-01-01', 1, 'C')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, razsocial, subtotal, impuesto, total, estado) VALUES"
        " ('DOC0000001', 'I', '03', 'B001', '00000007', '2026-07-21', 'S0000001', 'PEREZ O''NEIL ANA', 100, 18, 118, 1),"
        " ('DOC0000002', 'E', '50', 'E001', '00000003', '2026-07-21', '', 'LIBRERIA CENTRAL', 35.20, 0, 35.20, 1),"
        " ('DOC0000003', 'I', '03', 'B001', '00000008', '2026-07-21', 'S0000001', 'PEREZ O''NEIL ANA', 50, 0, 50, 0)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, subtotal, impuesto, total,"
        " id_caja, estado, fecmovcj, id_control) VALUES"
        " ('DD00000001', 'DOC0000001', '0001', 'APORTE MENSUAL', 50, 9, 59, '001', 1, '2026-07-21', 'C000000010'),"
        " ('DD00000002', 'DOC0000001', '0001', 'APORTE MENSUAL', 50, 9, 59, '001', 1, '2026-07-21', 'C000000010'),"
        " ('DD00000003', 'DOC0000002', '0050', 'UTILES DE OFICINA', 35.20, 0, 35.20, '001', 1, '2026-07-21', 'C000000010'),"
        " ('DD00000004', 'DOC0000003', '0001', 'APORTE MENSUAL', 50, 0, 50, '001', 0, '2026-07-21', 'C000000010')",
        "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre,"
        " monto_apertura, monto_cierre, id_usuario, estado) VALUES"
        " ('C000000010', '001', '2026-07-21', '2026-07-21', '08:00', '17:10', 60, 142.80, 'U0001', 0),"
        " ('C000000020', '005', '2026-07-24', '2026-07-24', '08:00', '17:00', 150, 200.00, 'U0001', 0),"
        " ('C000000021', '005', '2026-07-25', '2026-07-25', '08:05', '16:40', 200, 212.75, 'U0001', 0)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo, idpuesto) VALUES"
        " ('R000000001', 'I', 'S01', 'R001', '00000001', '2026-07-05', 'S0000001', '202607', 25, 25, '00001')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_concep_dscto) VALUES"
        " ('D000000001', 'R000000001', '0001', 30, 30, '202607', ''),"
        " ('D000000002', 'R000000001', '0041', -5, 0, '202607', '0001')",
        "INSERT INTO cja_bitacora_descuentos (id_registro, id_reg_origen_dscto, id_reg_descuento, justifica, id_user, fecregistro,"
        " hora, id_control) VALUES ('B000000001', 'D000000001', 'D000000002', 'SOCIO FUNDADOR', 'U0001', '2026-07-21', '09:30',"
        " 'C000000010')",
        "CREATE TABLE IF NOT EXISTS ctb_doctributario (id_doctrib VARCHAR(3) NOT NULL PRIMARY KEY,"
        " descripcion VARCHAR(120) NOT NULL DEFAULT '')",
        "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('03', 'BOLETA DE VENTA'),"
        " ('50', 'COMPROBANTE DE EGRESO')",
        // The counters stand past the seeded identifiers, as in an installation in use.
        "UPDATE prg_tablas SET Valor_Indice = 100 WHERE Id_Tabla IN ('CJA03', 'CJA14', 'CJA15', 'CJA16', 'CJA17')",
    };
    // A negative result marks a failure. ADD_FAILURE does not stop the loop, so one run reports
    // every statement that fails, with the texts gathered by the test context.
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
    // The hash comes from the program's own function, so it has the form that function produces.
    // This has to follow the loop, since it updates a user inserted there.
    const QString hash = seguridad::hash_clave(kClave);
    if (gestor_bd::ejecutar_sentencia(cn, QStringLiteral("UPDATE seg_usuarios SET clave_usuario = ? WHERE id_usuario = 'U0001'"),
                                      {hash}) < 0)
        ADD_FAILURE() << "clave";
}

// A trigger of the test's own that refuses some write, dropped when the case ends.
class FalloForzado {
public:
    // The definition is the SQL that follows the trigger's name: its timing, event, table and
    // body. Without a connection, or if the creation is refused, ok_ stays false.
    FalloForzado(const QString& nombre, const QString& definicion) : nombre_(nombre) {
        conexion::Ambito a;
        ok_ = a && gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("CREATE TRIGGER ") + nombre + u' ' + definicion) >= 0;
    }
    // IF EXISTS lets the drop run even when the trigger was never created.
    ~FalloForzado() {
        conexion::Ambito a;
        if (a) gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP TRIGGER IF EXISTS ") + nombre_);
    }
    // A copy would drop the trigger in its destructor while the first object still counted on it.
    FalloForzado(const FalloForzado&) = delete;
    FalloForzado& operator=(const FalloForzado&) = delete;
    // Worth asserting before the write under test: without the trigger that write would go
    // through, and the case would not exercise a failure.
    bool ok() const { return ok_; }

private:
    QString nombre_;
    bool ok_ = false;
};

// Base for the cash desk's test classes. The helpers are static and each opens its own
// conexion::Ambito, so they need no state from the running test.
class BaseCajas : public zv::prueba::PruebaBD {
protected:
    // This hides the base class's function of the same name, and the test framework calls just
    // this one, so the base has to be called here, before the seeding uses the database name.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        // The logged-in cashier, as the login leaves it.
        auto u = std::make_shared<entidades::aaaentidadesaaa>(QStringLiteral("seg_usuarios"));
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        u->set(QStringLiteral("nombre_usuario"), QStringLiteral("CAJERO"));
        // Read from the table instead of hashed again, so the user in the context carries exactly
        // the stored hash.
        u->set(QStringLiteral("clave_usuario"), leer(QStringLiteral("SELECT clave_usuario FROM seg_usuarios WHERE id_usuario = 'U0001'")));
        // A new object for each test, so changes that one test makes to the user do not reach the
        // next.
        zv::ctx().ouser = u;
        auto p = std::make_shared<entidades::aaaentidadesaaa>(QStringLiteral("gen_personal"));
        // The trailing space is not in the seeded row, so code that joins the names without
        // trimming gives a different text from code that trims.
        p->set(QStringLiteral("nombres"), QStringLiteral("JUAN "));
        p->set(QStringLiteral("apepat"), QStringLiteral("TORRES"));
        p->set(QStringLiteral("apemat"), QStringLiteral("VEGA"));
        zv::ctx().opersonal = p;
    }
    // Returns the first column of the first row. No connection, a failed query and an empty result
    // all give the same empty value, so a caller cannot tell them apart.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    // A missing connection gives -1, so a single check for a negative result covers it together
    // with a refused statement.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    // The argument is pasted after FROM and may carry a condition, as in "cja_control_caja WHERE
    // estado = 1". Values have to be written into the text, since no parameters are bound.
    static long long contar(const QString& tabla_y_condicion) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM ") + tabla_y_condicion).entero();
    }
    // The text has to be a valid decimal, because the optional result is dereferenced without a
    // check.
    static zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }
    // An open session of the cashier U0001 opened on 2026-07-27 with `apertura`, with an income
    // document of `ingreso` (0: none).
    static void abrir_sesion(const QString& id, const QString& fondo, const char* apertura, const char* ingreso) {
        // ASSERT_GE leaves only this helper when it fails: the failure is recorded, but the
        // calling test carries on.
        ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura,"
                                           " monto_apertura, id_usuario, estado) VALUES (?, ?, '2026-07-27', '08:00', ?, 'U0001', 1)"),
                            {id, fondo, dec(apertura)}),
                  0);
        if (dec(ingreso) == zv::Decimal(0)) return;
        // The line takes its identifier from the session: C000000030 gives line H000000030 in
        // document I000000030. Further lines for that session need other identifiers.
        linea(QStringLiteral("H") + id.right(9), id, ingreso);
    }
    // A line of `monto` stamped into a session, in the session's document of that kind ("I"
    // income, "E" outflow); -1 when refused.
    static long long linea(const QString& id, const QString& sesion_id, const char* monto, const char* tipo = "I") {
        // Kind plus the last nine characters of the session: kind "E" in C000000030 gives
        // E000000030. Lines of the same kind in a session therefore share one document, and INSERT
        // IGNORE leaves it alone once it exists.
        const QString doc = QString::fromLatin1(tipo) + sesion_id.right(9);
        // Numbered by its session and kind: no two documents print the same number.
        sentencia(QStringLiteral("INSERT IGNORE INTO ctb_docemitidos_cab (id_documento, tipo_documento, serie, correlativo, total,"
                                 " estado) VALUES (?, ?, ?, ?, 0, 1)"),
                  {doc, QString::fromLatin1(tipo), QString::fromLatin1(*tipo == 'E' ? "E001" : *tipo == 'N' ? "BN01" : "B001"),
                   sesion_id.right(8)});
        const long long r = sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, total, estado,"
                                                     " id_control) VALUES (?, ?, ?, 1, ?)"),
                                      {id, doc, dec(monto), sesion_id});
        // The document starts at 0 and grows only after its line has gone in, so its total stays
        // the sum of the accepted lines: 10.00 and then 5.50 give 15.50. A refused line leaves the
        // total as it was.
        if (r > 0) sentencia(QStringLiteral("UPDATE ctb_docemitidos_cab SET total = total + ? WHERE id_documento = ?"), {dec(monto), doc});
        return r;
    }
    // An open session of a fund, written as another workstation would.
    static void abrir(const QString& id_control, const QString& id_fondo, const QString& fecha = QStringLiteral("CURDATE()"),
                      const QString& usuario = QStringLiteral("U0001")) {
        // The date is pasted in as an SQL expression, which lets the default CURDATE() be worked
        // out by the server. A fixed date has to bring its own quotes, as in "'2026-07-27'"; the
        // other values are bound as parameters.
        ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura,"
                                           " monto_apertura, id_usuario, estado) VALUES (?, ?, %1, '08:00', 0, ?, 1)")
                                .arg(fecha),
                            {id_control, id_fondo, usuario}),
                  0);
    }
};

}  // namespace cashdesk::prueba
