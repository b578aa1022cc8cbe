/*
 * Gives the accounting tests a database with known contents and short helpers to read and change
 * it. When a suite derived from BaseContabilidad starts, SetUpTestSuite lets PruebaBD do its own
 * preparation and then calls sembrar, where a static flag makes later suites of the same program
 * skip the work. Each helper opens its own connection scope, runs one statement and hands back a
 * plain value, with -1 or a null Valor standing for failure. The suites share one set of rows, so
 * changing a literal here can change what tests elsewhere expect.
 */
#pragma once
// The test database of accounting, seeded once per test program: a chart, two entry types (one
// inactive), document types of every kind with series, a fund, a user, the period 202507 with an
// order (a taxed line of 236.00, an untaxed one of 40.00 and a discount of -11.80 of the discount
// concept naming the taxed one), an issued document of three lines (one cancelled) and a cancelled
// document, journal lines of entry type 001 in 202507, rules, a payable, a member's current
// account with two deposits and a withdrawal, an exchange rate and a code table.
#include <QString>

#include "prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace accounting::prueba {

// Runs the literal statements one by one, in the order of the array, on a single connection. The
// order matters: the installed chart and code tables are emptied before the test rows go in, and
// the UPDATE that marks concept 0004 as an expense needs the row inserted just before it.
inline void sembrar(const QString& bd) {
    // The function is inline, so this flag is one object for the whole program even when several
    // test files include the header.
    static bool hecho = false;
    if (hecho) return;
    // Raised before the work starts, so the seeding is attempted once per program and a later
    // suite does not insert the same rows a second time.
    hecho = true;
    // Installed before the connection scope is opened. The returned script collects the messages
    // shown meanwhile, and the failure report below prints them.
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    auto& cn = a.cn();
    // The amounts agree with each other and must be changed together. The order is 236.00 + 40.00
    // - 11.80 = 264.20, and its balance is 0 + 40.00 - 11.80 = 28.20. Document 0000000001 is 236 +
    // 40 = 276, which leaves out its cancelled line of 99. The member's current account comes to
    // 150 + 40 - 60 = 130. The journal lines end at 0000000003 while counter CTB04 is put at 10,
    // so the next line written gets 0000000011.
    const char* sentencias[] = {
        // The tests bring their own chart and code tables instead of the installed ones.
        "DELETE FROM ctb_plcuentas",
        "DELETE FROM ctb_sunat_cab",
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, id_estado) VALUES"
        " ('S0000001', '12345678', '10123456781', 'PEREZ', 'O''NEIL', 'ANA', 1, '01'),"
        " ('S0000002', '22334455', '', 'ROJAS', 'LUNA', 'MARIO', 1, '01')",
        "INSERT INTO gen_puestos (id_puesto, codinterno, estado) VALUES ('00001', 'A-01', 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado)"
        " VALUES ('0000000001', '2025-01-01', 'S', 'S0000001', '00001', 1)",
        "INSERT INTO gen_personal (numdni, apepat, apemat, nombres) VALUES ('11112222', 'TORRES', 'VEGA', 'JUAN')",
        "INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal) VALUES ('U0001', 'JTORRES', '11112222')",
        "INSERT INTO prg_periodo VALUES ('202507', 'JULIO - 2025', '2025-07-31'), ('202508', 'AGOSTO - 2025', '2025-08-31')",
        "UPDATE prg_parametros SET valor_parametro = '0003' WHERE id_parametro = 'CTB01'",
        "UPDATE prg_parametros SET valor_parametro = '18' WHERE id_parametro = 'SET05'",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, estado, afecto_impuesto,"
        " db_provic, hb_provic) VALUES"
        " ('0001', 'ALQUILER DE PUESTO', 'ALQUILER', 'F', 1, 1, 1, '121201', '701101'),"
        " ('0002', 'APORTE MENSUAL', 'APORTE', 'F', 1, 1, 0, 'XXXXXXXXXXXX', 'XXXXXXXXXXXX'),"
        " ('0003', 'DESCUENTO', 'DSCTO', 'M', 1, 1, 0, 'XXXXXXXXXXXX', 'XXXXXXXXXXXX'),"
        " ('0004', 'COMPRA DE UTILES', 'UTILES', 'M', 0, 1, 0, 'XXXXXXXXXXXX', 'XXXXXXXXXXXX')",
        "UPDATE cja_conceptos SET egreso = 1 WHERE id_concepto = '0004'",
        "INSERT INTO cja_seteo_conceptos VALUES ('0000000001', '0001', '2025-01-01', '1900-01-01', 236, 1)",
        "INSERT INTO ctb_plcuentas VALUES ('10', 'EFECTIVO Y EQUIVALENTES', 'T', '', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 1),"
        " ('1041', 'CUENTAS CORRIENTES', 'S', '10', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 3),"
        " ('121201', 'EMITIDAS EN CARTERA', 'D', '1212', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 5),"
        " ('701101', 'VENTA DE SERVICIOS', 'D', '7011', '7', 'INGRESOS', 'INGRESOS', 5)",
        "INSERT INTO ctb_tipo_asientos VALUES ('001', 'PROVISION DE ORDENES', 1, 'R'), ('002', 'VENTAS ANTIGUAS', 0, 'C')",
        "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, recepcion, afecto_igv, valor_inverso, ingreso,"
        " egreso, credito, cod_sunat, estado) VALUES"
        " ('001', 'FACTURA', 1, 0, 1, 0, 1, 0, 1, '01', 1), ('002', 'BOLETA DE VENTA', 1, 0, 1, 0, 1, 0, 0, '03', 1),"
        " ('003', 'NOTA DE CREDITO', 1, 0, 1, 1, 0, 0, 0, '07', 1), ('004', 'FACTURA RECIBIDA', 0, 1, 1, 0, 0, 1, 0, '01', 1),"
        " ('005', 'RECIBO ANTIGUO', 1, 0, 0, 0, 1, 0, 0, 'XX', 0), ('006', 'RECIBO DE EGRESO', 1, 0, 0, 0, 0, 1, 0, 'XX', 1)",
        "INSERT INTO ctb_serie_doc VALUES ('001', '001', 'F001', 10, 1), ('002', '002', 'B001', 4, 1),"
        " ('003', '001', 'F002', 0, 0), ('004', '006', 'E001', 2, 1)",
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual, estado)"
        " VALUES ('001', 'CAJA PRINCIPAL', '2025-01-01', 100, 100, 1)",
        // The order of 202507.
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo, idpuesto) VALUES ('R000000001', 'I', 'S01', 'R001', '00000001', '2025-07-01',"
        " 'S0000001', '202507', 264.20, 28.20, '00001')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_concep_dscto,"
        " fecha) VALUES ('D000000001', 'R000000001', '0001', 236.00, 0, '202507', '', '2025-07-01'),"
        " ('D000000002', 'R000000001', '0002', 40.00, 40.00, '202507', '', '2025-07-01'),"
        " ('D000000003', 'R000000001', '0003', -11.80, -11.80, '202507', '0001', '2025-07-05')",
        // An issued document of three lines, one of them cancelled, and a cancelled document.
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo,"
        " fec_emision, id_persona, numdni, numruc, razsocial, subtotal, impuesto, total, estado, fec_registro, fpago,"
        " fecvenc, saldo) VALUES"
        " ('0000000001', 'I', '001', '001', 'F001', '00000010', '2025-07-15', 'S0000001', '12345678', '10123456781',"
        " 'PEREZ O''NEIL ANA', 200, 36, 276, 1, '2025-07-15', 'C30', '2025-08-14', 276),"
        " ('0000000002', 'I', '002', '002', 'B001', '00000004', '2025-07-16', 'S0000001', '12345678', '',"
        " 'PEREZ O''NEIL ANA', 0, 0, 40, 0, '2025-07-16', 'CT0', '2025-07-16', 0)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, subtotal,"
        " impuesto, total, id_caja, estado, fecmovcj) VALUES"
        " ('L000000001', '0000000001', 'D000000001', '0001', 'ALQUILER DE PUESTO', 200, 36, 236, '001', 1, '2025-07-15'),"
        " ('L000000002', '0000000001', 'XXXXXXXXXX', '0002', 'APORTE MENSUAL', 0, 0, 40, '001', 1, '2025-07-15'),"
        " ('L000000003', '0000000001', 'XXXXXXXXXX', '0002', 'APORTE MENSUAL', 0, 0, 99, '001', 0, '2025-07-15'),"
        " ('L000000004', '0000000002', 'D000000002', '0002', 'APORTE MENSUAL', 0, 0, 40, '001', 0, '2025-07-16')",
        // Journal lines of entry type 001 in 202507, written by U0001.
        "INSERT INTO ctb_asientos VALUES"
        " ('0000000001', '202507', '121201', 236, 0, '001', 'D000000001', 1, '2025-07-01', '2025-08-02', 'U0001', 'A',"
        " 'R', 'R000000001', 'D000000001'),"
        " ('0000000002', '202507', '701101', 0, 236, '001', 'D000000001', 1, '2025-07-01', '2025-08-02', 'U0001', 'A',"
        " 'R', 'R000000001', 'D000000001'),"
        " ('0000000003', '202507', '121201', 236, 0, '002', 'L000000001', 1, '2025-07-15', '2025-08-02', 'U0001', 'A',"
        " 'C', '0000000001', 'L000000001')",
        // The counters stand past the seeded identifiers, as in an installation in use.
        "UPDATE prg_tablas SET Valor_Indice = CASE Id_Tabla WHEN 'CTB01' THEN 6 WHEN 'CTB02' THEN 4 WHEN 'CTB03' THEN 3"
        " WHEN 'CTB04' THEN 10 WHEN 'CTB05' THEN 1 WHEN 'CTB06' THEN 2 WHEN 'CTB07' THEN 2 WHEN 'CTB08' THEN 1"
        " WHEN 'CTB10' THEN 2 END WHERE Id_Tabla IN ('CTB01', 'CTB02', 'CTB03', 'CTB04', 'CTB05', 'CTB06', 'CTB07',"
        " 'CTB08', 'CTB10')",
        // Rules.
        "INSERT INTO ctb_config_conceptos VALUES ('0000000001', 'PROVISION ALQUILER', '0001', '121201', '001', 'D', 'T',"
        " 'U0001', '2025-06-01'), ('0000000002', 'VENTA ALQUILER', '0001', '701101', '001', 'H', 'A', 'U0001', '2025-06-01')",
        "INSERT INTO ctb_cnfconceptos VALUES ('0000000001', '0001', '001', 'XXX', '121201', 'D', 'T', 'U0001', '2025-06-01',"
        " '', '1900-01-01', ''), ('0000000002', '0001', '002', '001', '701101', 'H', 'A', 'U0001', '2025-06-01', 'U0001',"
        " '2025-06-02', '10:15')",
        "INSERT INTO ctb_confg_conceptos (id_concepto, db_provic_afecto) VALUES ('0001', '121201')",
        // Payables, detractions, current accounts, exchange rates, code tables.
        "INSERT INTO ctb_detracciones VALUES ('001', 'SERVICIOS', 12, 1), ('002', 'ANTIGUA', 10, 0)",
        "INSERT INTO ctb_docxpagar (id_documento, id_doctrib, serie, correlativo, fec_emision, numruc, razsocial, forpago,"
        " fecvenc, afecto, impuesto, total, saldo, sustento, autroiza, fecregistro, id_userreg, id_detraccion) VALUES"
        " ('0000000001', '004', 'F010', '00000123', '2025-07-10', '20100000001', 'DISTRIBUIDORA SUR SAC', 'C15',"
        " '2025-07-25', 100, 18, 118, 118, 'COMPRA DE UTILES', 'GR', '2025-07-10', 'U0001', '000')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo,"
        " fec_emision, numruc, razsocial, total, estado, id_doc_sustento, serdoc_sustento, numdoc_sutento)"
        " VALUES ('0000000003', 'E', '006', '004', 'E001', '00000002', '2025-07-20', '20100000001',"
        " 'DISTRIBUIDORA SUR SAC', 50, 1, '004', 'F010', '00000123')",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, total, id_caja, estado,"
        " fecmovcj) VALUES ('L000000005', '0000000003', '0004', 'COMPRA DE UTILES', 50, '001', 1, '2025-07-20')",
        "INSERT INTO ctb_ctacte_socio VALUES ('0000000001', 'S0000001', 'A', 'DEPOSITO', '', 150, '2025-07-01', 'U0001',"
        " 'XXXXXXXXXX'), ('0000000002', 'S0000001', 'A', 'DEPOSITO', 'AHORRO', 40, '2025-07-02', 'U0001', 'XXXXXXXXXX'),"
        " ('0000000003', 'S0000001', 'R', 'RETIRO', '', 60, '2025-07-03', 'U0001', '0000000003')",
        "INSERT INTO ctb_tcambio VALUES ('20250715', '2025-07-15', 3.551, 3.559, 'U0001')",
        "INSERT INTO ctb_sunat_cab VALUES ('010', 'TIPO DE COMPROBANTE', 2), ('001', 'TIPO DE DOCUMENTO DE IDENTIDAD', 1)",
        "INSERT INTO ctb_sunat_det VALUES ('0000000001', '010', '01', 'FACTURA', 1)",
    };
    // A statement that fails does not stop the loop, so one run reports every failing statement
    // instead of just the first.
    for (const char* s : sentencias) {
        // Only a negative result counts as failure; zero rows is accepted, because a DELETE on a
        // table that is already empty is no error. The report carries the statement and the
        // messages collected so far.
        if (gestor_bd::ejecutar_sentencia(cn, QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// Base of the tests of this folder: the shared test database, seeded.
class BaseContabilidad : public zv::prueba::PruebaBD {
protected:
    // GoogleTest calls the SetUpTestSuite it finds on the fixture class, and this one hides the
    // one in PruebaBD. It therefore has to call the base itself, and a derived fixture that
    // declares its own must do the same with this one.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        // Comes after the base's preparation, since sembrar connects to the database that
        // nombre_bd() names.
        sembrar(nombre_bd());
    }
    // A literal statement: the rows it matched, or -1.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        // The scope lasts for this one call, so the statement does not share a connection scope
        // with the screen or service under test.
        conexion::Ambito a;
        // The values are bound to the ? marks of the statement in order. A connection that could
        // not be opened also gives -1, so a caller that checks for >= 0 covers both kinds of
        // failure.
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    // The journal-line counter CTB04.
    static long long contador_asientos() {
        // The counter holds the last number handed out, not the next one: a test reads it first
        // and expects the following lines at that value + 1, + 2 and so on.
        return leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CTB04'")).entero();
    }
    // Lets a test choose the numbers of the lines it is about to write: after 20, the next one is
    // 0000000021. A value under 3 would lead to identifiers that the seeded journal lines already
    // use.
    static void poner_contador_asientos(long long v) {
        // Bound as a value and not pasted into the text, like the parameters of the other helpers.
        sentencia(QStringLiteral("UPDATE prg_tablas SET Valor_Indice = ? WHERE Id_Tabla = 'CTB04'"), {zv::Valor(v)});
    }
    // The first value of the first row of a literal query, or null.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        // The value is returned by copy, so it stays usable after the scope and the cursor are
        // gone.
        conexion::Ambito a;
        // With no connection the query is skipped and the optional stays empty, which the next
        // line treats like a failed query.
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        // No connection, a failed query and a result without rows all end in the same null value,
        // and a NULL in the first cell looks the same too. A test that has to tell them apart
        // needs a COUNT or a query of its own.
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
};

}  // namespace accounting::prueba
