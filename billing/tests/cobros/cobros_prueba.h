#pragma once
// The test database of the collection control, seeded once per program. A member S0000011 with
// orders on two stalls and one without stall (an unpaid 80.00 line, a part-paid 80.00/30.00 line,
// a 60.00/25.00 line, a settled order paid by an issued document, a line paid by an older
// voucher); a tenant 20000012 with one stall; a person without orders; four more persons for the
// mass orders, whose ids do not follow their surnames; stalls for each meter case of the advance
// orders; the fixed monthly concepts with their values in force and the series of cja18.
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

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace billing::prueba {

inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino, id_estado) VALUES"
        " ('S0000011', '41111111', '10411111111', 'RAMOS', 'CCORI', 'ELENA', 1, 0, '01'),"
        " ('20000012', '20000012', '', 'SALAS', 'PUMA', 'TOMAS', 0, 1, ''),"
        " ('20000013', '20000013', '', 'VARGAS', 'LUNA', 'IRMA', 0, 0, ''),"
        " ('30000001', '30000001', '', 'ZAPATA', 'ROJAS', 'LUIS', 0, 0, ''),"
        " ('30000002', '30000002', '', 'ALVA', 'NUNEZ', 'MARIA', 0, 0, ''),"
        " ('30000003', '30000003', '', 'MEZA', 'QUISPE', 'JOSE', 0, 0, ''),"
        " ('30000004', '30000004', '', 'CHAVEZ', 'TITO', 'ROSA', 0, 0, '')",
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 40, 'I', 1)",
        "UPDATE prg_parametros p JOIN (SELECT 'CJA09' id, '0009' v UNION ALL SELECT 'CJA10', '0010' UNION ALL"
        " SELECT 'CJA11', '0011' UNION ALL SELECT 'CJA12', '0012' UNION ALL SELECT 'CJA13', '0013' UNION ALL"
        " SELECT 'CJA18', 'S01') v ON v.id = p.id_parametro SET p.valor_parametro = v.v",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
        " ('0001', 'CARNET DE SOCIO', 'CARNET', 'M', 1, 0, 1), ('0009', 'APORTACION DE SOCIO', 'APORTE', 'F', 1, 0, 1),"
        " ('0010', 'CONSUMO ELECTRICO FIJO', 'LUZ F', 'F', 1, 0, 1), ('0011', 'CONSUMO DE AGUA FIJO', 'AGUA F', 'F', 1, 0, 1),"
        " ('0012', 'MANTENIMIENTO MENSUAL', 'MANT', 'F', 1, 0, 1), ('0013', 'ASISTENCIA SOCIAL', 'ASIST', 'F', 1, 0, 1),"
        " ('0050', 'UTILES DE OFICINA', 'UTILES', 'M', 0, 1, 1)",
        // 0013 has no value in force: its lines are 0.00.
        "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES"
        " ('0000000001', '0009', '2024-01-01', '1900-01-01', 12, 1), ('0000000002', '0010', '2024-01-01', '1900-01-01', 25, 1),"
        " ('0000000003', '0011', '2024-01-01', '1900-01-01', 7.5, 1), ('0000000004', '0012', '2024-01-01', '1900-01-01', 4, 1)",
        "INSERT INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202605', 'MAYO - 2026', '2026-05-31'),"
        " ('202606', 'JUNIO - 2026', '2026-06-30'), ('202607', 'JULIO - 2026', '2026-07-31'),"
        " ('202608', 'AGOSTO - 2026', '2026-08-31'), ('202609', 'SEPTIEMBRE - 2026', '2026-09-30')",
        // 00011 and 00012 the member's, 00013 the tenant's; the advance-order cases by meter.
        "INSERT INTO gen_puestos (id_puesto, codinterno, estado, medluz, mlfunciona, medagua, mafunciona) VALUES"
        " ('00011', 'B-11', 1, 'MP', 0, 'MP', 0), ('00012', 'B-12', 1, 'ME', 0, 'MP', 0),"
        " ('00013', 'C-13', 1, 'MP', 0, 'MP', 0), ('00021', 'L-21', 1, 'MP', 1, 'SM', 0),"
        " ('00022', 'L-22', 1, 'MP', 0, 'ME', 0), ('00023', 'L-23', 1, 'MP', 0, 'MP', 1), ('00024', 'L-24', 0, 'SM', 0, 'MP', 1),"
        " ('00025', 'L-25', 1, 'ME', 1, 'MP', 0), ('00026', 'L-26', 1, 'MP', 0, 'ME', 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('0000000001', '2024-01-10', 'S', 'S0000011', '00011', 1), ('0000000002', '2024-02-10', 'A', 'S0000011', '00012', 1),"
        " ('0000000003', '2025-03-01', 'A', '20000012', '00013', 1), ('0000000004', '2025-03-01', 'A', '30000003', '00021', 0),"
        " ('0000000005', '2025-04-01', 'A', '30000003', '00022', 1)",
        "INSERT INTO ope_recmens_puesto VALUES ('0000000001', '202608', 'S0000011', '00011', 'R000000001')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,"
        " id_periodo, monto, saldo, idpuesto) VALUES"
        " ('R000000001', 'I', 'S01', 'R001', '00000001', '2026-06-05', 'S0000011', '41111111', '202606', 80, 80, '00011'),"
        " ('R000000002', 'I', 'S01', 'R001', '00000002', '2026-07-05', 'S0000011', '41111111', '202607', 140, 55, '00012'),"
        " ('R000000003', 'I', 'S01', 'R001', '00000003', '2026-07-10', 'S0000011', '41111111', '202607', 20, 20, ''),"
        " ('R000000004', 'I', 'S01', 'R001', '00000004', '2026-05-05', 'S0000011', '41111111', '202605', 10, 0, '00011'),"
        " ('R000000005', 'I', 'S01', 'R001', '00000005', '2026-07-01', '20000012', '20000012', '202607', 35, 35, '00013')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, fecha) VALUES"
        " ('D000000001', 'R000000001', '0009', 80, 80, '202606', '2026-06-05'),"
        " ('D000000002', 'R000000002', '0012', 80, 30, '202607', '2026-07-05'),"
        " ('D000000003', 'R000000002', '0010', 60, 25, '202607', '2026-07-05'),"
        " ('D000000004', 'R000000003', '0001', 20, 20, '202607', '2026-07-10'),"
        " ('D000000005', 'R000000004', '0009', 10, 0, '202605', '2026-05-05'),"
        " ('D000000006', 'R000000005', '0009', 35, 35, '202607', '2026-07-01')",
        "INSERT INTO ctb_doctributario (id_doctrib, descripcion, envsunat) VALUES ('03', 'BOLETA DE VENTA', 1),"
        " ('RI', 'RECIBO DE INGRESO', 0)",
        // A cancelled document, then the valid one that paid the settled order's line.
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, razsocial, total, estado) VALUES ('DOC0000001', 'I', 'RI', 'I001', '00000007', '2026-05-06',"
        " 'S0000011', 'RAMOS CCORI ELENA', 10, 0), ('DOC0000002', 'I', '03', 'B001', '00000008', '2026-05-07',"
        " 'S0000011', 'RAMOS CCORI ELENA', 10, 1)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, total, estado)"
        " VALUES ('DD00000001', 'DOC0000001', 'D000000005', '0009', 'APORTACION DE SOCIO', 10, 0),"
        " ('DD00000002', 'DOC0000002', 'D000000005', '0009', 'APORTACION DE SOCIO', 10, 1)",
        // The part payment of D000000003 by an older voucher.
        "INSERT INTO ctb_doctrib_emite_cab (id_documento, id_doctrib, serie, numero, fecemision, total) VALUES"
        " ('V000000001', 'RI', 'R002', '00000031', '2026-07-06', 35)",
        "INSERT INTO ctb_doctrib_emite_det (id_registro, id_documento, id_concepto, monto, id_ordcobro_cab, id_ordcobro_det,"
        " feccobro) VALUES ('VD00000001', 'V000000001', '0010', 35, 'R000000002', 'D000000003', '2026-07-06')",
        // The counters stand past the seeded identifiers, as in an installation in use.
        "UPDATE prg_tablas SET Valor_Indice = 100 WHERE Id_Tabla IN ('CJA04', 'CJA05', 'CJA08', 'OPE04')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// Base of the collection-control tests: the shared database, seeded, the logged-in user and the
// parameters of the advance orders.
class BaseCobros : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        u->set(QStringLiteral("nombres"), QStringLiteral("JUAN"));
        u->set(QStringLiteral("apellidos"), QStringLiteral("TORRES VEGA"));
        zv::ctx().ouser = u;
        for (const auto& [p, v] : {std::pair{"cja09", "0009"}, {"cja13", "0013"}, {"cja12", "0012"}, {"cja10", "0010"},
                                   {"cja11", "0011"}, {"cja18", "S01"}})
            zv::ctx().oparametros->set(QString::fromLatin1(p), zv::Valor(v));
    }
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
    static long long contar(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        return leer(sql, valores).entero();
    }
    // "monto/saldo" of a line or a header, two decimals.
    static QString montos(const char* tabla, const QString& id) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT monto, saldo FROM %1 WHERE id_registro = ?").arg(QLatin1String(tabla)), {id});
        if (!c || c->vacio()) return QStringLiteral("(ninguna)");
        return c->valor(0, 0).numero().redondear(2).texto(2) + u'/' + c->valor(0, 1).numero().redondear(2).texto(2);
    }
    // Row counts of the tables the saves write, to see that a refusal wrote nothing.
    static QString conteos() {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(contar("SELECT COUNT(*) FROM cja_recibo_cab"))
            .arg(contar("SELECT COUNT(*) FROM cja_recibo_det"))
            .arg(contar("SELECT COUNT(*) FROM cja_bitacora_modificacion_detrecibo"))
            .arg(contar("SELECT COUNT(*) FROM ope_recmens_puesto"));
    }
    // A trigger that refuses the insert of a line of `concepto`: a failure in the middle of a save.
    static void fallar_en_linea(const char* concepto) {
        sentencia(QStringLiteral("DROP TRIGGER IF EXISTS zp_falla_linea"));
        ASSERT_GE(sentencia(QStringLiteral("CREATE TRIGGER zp_falla_linea BEFORE INSERT ON cja_recibo_det FOR EACH ROW "
                                           "BEGIN IF NEW.id_concepto = '%1' THEN SIGNAL SQLSTATE '45000' SET "
                                           "MESSAGE_TEXT = 'falla de prueba'; END IF; END")
                                .arg(QLatin1String(concepto))),
                  0);
    }
    static void quitar_falla() { sentencia(QStringLiteral("DROP TRIGGER IF EXISTS zp_falla_linea")); }
};

}  // namespace billing::prueba
