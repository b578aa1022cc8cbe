#pragma once
// The test database of metering, seeded once per test program:
//   00001 A-01  own working meters for electricity and water, rents tables (every service)
//   00002 A-02  an external electricity meter ("ME"), own water meter
//   00003 A-03  own electricity meter, rents tables, no reading at all
//   00004 A-04  own electricity meter out of order, own water meter
// Readings of 00001: electricity 202605 (0 -> 100) billed by an order line that names it,
// electricity 202606 (100 -> 150) unbilled at tariff 0.50; water 202605 (0 -> 20) unbilled,
// water 202606 (20 -> 35) billed because it names an order line; rental 202605 billed by an order
// line, rental 202606 (3 tables, 10 days) unbilled. 00002: water 202606 (5 -> 9) unbilled.
// 00004: water 202606 (1000 -> 1234.7). Concepts in force: electricity 0.6640, water 2.50,
// tables 2.00. The workstation clock of the test context stands in July 2026 (period 202607).
#include <QString>

#include "prueba.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace metering::prueba {

inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    auto& cn = a.cn();
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('S0000001', '12345678', 'PEREZ', 'LOPEZ', 'ANA', 1, 0), ('S0000002', '23456789', 'DIAZ', 'ROJAS', 'LUIS', 1, 0),"
        " ('S0000003', '34567890', 'TORRES', 'VEGA', 'MARIA', 1, 0), ('87654321', '87654321', 'QUISPE', 'MAMANI', 'ROSA', 0, 1)",
        "INSERT INTO gen_puestos (id_puesto, codinterno, cnxelect, medluz, mlfunciona, cnxagua, medagua, mafunciona, alqmesa,"
        " estado) VALUES ('00001', 'A-01', 1, 'MP', 1, 1, 'MP', 1, 1, 1), ('00002', 'A-02', 1, 'ME', 0, 1, 'MP', 1, 0, 1),"
        " ('00003', 'A-03', 1, 'MP', 1, 0, '', 0, 1, 1), ('00004', 'A-04', 1, 'MP', 0, 1, 'MP', 1, 0, 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('0000000001', '2025-01-01', 'S', 'S0000001', '00001', 1), ('0000000002', '2025-01-01', 'A', '87654321', '00002', 1),"
        " ('0000000003', '2025-01-01', 'S', 'S0000002', '00003', 1), ('0000000004', '2025-01-01', 'S', 'S0000003', '00004', 1)",
        "INSERT INTO prg_periodo VALUES ('202605', 'MAYO - 2026', '2026-05-31'), ('202606', 'JUNIO - 2026', '2026-06-30'),"
        " ('202607', 'JULIO - 2026', '2026-07-31')",
        "UPDATE prg_parametros SET valor_parametro = '0005' WHERE id_parametro = 'CJA05'",
        "UPDATE prg_parametros SET valor_parametro = '0006' WHERE id_parametro = 'CJA06'",
        "UPDATE prg_parametros SET valor_parametro = '0014' WHERE id_parametro = 'CJA14'",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
        " ('0005', 'ENERGIA ELECTRICA', 'LUZ', 1, 1), ('0006', 'AGUA POTABLE', 'AGUA', 1, 1),"
        " ('0014', 'ALQUILER DE MESAS', 'MESAS', 1, 1)",
        "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, monto, estado) VALUES"
        " ('S000000001', '0005', '2020-01-01', 0.5, 1), ('S000000002', '0005', '2026-07-01', 0.664, 1),"
        " ('S000000003', '0006', '2020-01-01', 2.5, 1), ('S000000004', '0014', '2020-01-01', 2, 1)",
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, fec_medida, id_userreg,"
        " monto_tarif, calc_consumo, monto_facturar) VALUES"
        " ('L000000001', '00001', '202605', 0, 100, '2026-05-28', 'US001', 0.5, 100, 50),"
        " ('L000000002', '00001', '202606', 100, 150, '2026-06-28', 'US001', 0.5, 50, 25)",
        "INSERT INTO gen_consumo_agua (id_registro, id_puesto, id_periodo, med_anterior, medida, fec_medida, id_userreg,"
        " id_detrec, monto_tarif, calc_consumo, monto_facturar) VALUES"
        " ('W000000001', '00001', '202605', 0, 20, '2026-05-28', 'US001', '', 2.5, 20, 50),"
        " ('W000000002', '00001', '202606', 20, 35, '2026-06-28', 'US001', 'D000000002', 2.5, 15, 37.5),"
        " ('W000000003', '00002', '202606', 5, 9, '2026-06-28', 'US001', '', 2.5, 4, 10),"
        " ('W000000004', '00004', '202606', 1000, 1234.7, '2026-06-28', 'US001', '', 2.5, 234.7, 586.75)",
        "INSERT INTO gen_consumo_alquiler_mesas (id_registro, id_puesto, num_mesas, numdias, monto_calculo, id_perfactura)"
        " VALUES ('M000000001', '00001', 2, 5, 20, '202605'), ('M000000002', '00001', 3, 10, 60, '202606')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, fecemision, id_persona, id_periodo, monto,"
        " saldo, idpuesto) VALUES ('C000000001', 'I', 'R001', '00000007', '2026-06-01', 'S0000001', '202605', 107.5, 107.5,"
        " '00001')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_medluz, id_alqmesa)"
        " VALUES ('D000000001', 'C000000001', '0005', 50, 50, '202605', 'L000000001', ''),"
        " ('D000000002', 'C000000001', '0006', 37.5, 37.5, '202606', '', ''),"
        " ('D000000003', 'C000000001', '0014', 20, 20, '202605', '', 'M000000001')",
        "INSERT INTO ope_recmens_puesto VALUES ('0000000001', '202605', 'S0000001', '00001', 'C000000001')",
        // The older vouchers' tables belong to the vouchers subsystem; the least of them when absent.
        "CREATE TABLE IF NOT EXISTS ctb_doctributario (id_doctrib VARCHAR(2) PRIMARY KEY, descripcion VARCHAR(60))",
        "CREATE TABLE IF NOT EXISTS ctb_doctrib_emite_cab (id_documento VARCHAR(10) PRIMARY KEY, id_doctrib VARCHAR(2),"
        " serie VARCHAR(4), numero VARCHAR(8), fecemision DATE, razonsocial VARCHAR(160), subtotal DECIMAL(16,6),"
        " impuesto DECIMAL(16,6), total DECIMAL(16,6), envio_sunat VARCHAR(1), resp_sunat VARCHAR(1), estado_sunat VARCHAR(10))",
        "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('03', 'BOLETA DE VENTA')",
        "INSERT INTO ctb_doctrib_emite_cab (id_documento, id_doctrib, serie, numero, fecemision, razonsocial, subtotal,"
        " impuesto, total, envio_sunat, resp_sunat, estado_sunat) VALUES ('V000000001', '03', 'B001', '00000001',"
        " '2026-06-05', 'PEREZ LOPEZ ANA', 50, 0, 50, 'N', 'N', 'NO')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// Base of the tests of this folder: the shared test database, seeded; the parameters of the
// priced concepts and a logged-in user in each test's context.
class BaseMedidas : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& c = zv::ctx();
        c.oparametros->set(QStringLiteral("cja05"), zv::Valor("0005"));
        c.oparametros->set(QStringLiteral("cja06"), zv::Valor("0006"));
        c.oparametros->set(QStringLiteral("cja14"), zv::Valor("0014"));
        c.ouser = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
        c.ouser->set(QStringLiteral("id_usuario"), zv::Valor("US002"));
    }
    // The workstation clock on a day of that month.
    static void reloj_en(int anio, int mes) {
        const QDateTime t(QDate(anio, mes, 15), QTime(9, 0));
        zv::ctx().reloj_estacion = [t] { return t; };
    }
    // The first value of the first row of a literal query, or null.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    // A literal statement on the test database: its count, or -1 after a failure.
    static int sentencia(const QString& sql) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql) : -1;
    }
    static long long contar(const QString& tabla) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).entero();
    }
};

}  // namespace metering::prueba
