#pragma once
// The test database of billing, seeded once per test program: a member (with a tax number and an
// apostrophe in the surname), a tenant and a person without orders; income, expense, discount and
// inactive concepts with their values; an open order of two lines with a payment and its fund
// movement; an active, an inactive and a bank fund with a responsible user; an issued document
// paid into the first fund; a fractioning of the tenant's debt in three instalments.
#include <QString>
#include <vector>

#include "prueba.h"
#include "prueba_servicios.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace billing::prueba {

inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    auto& cn = a.cn();
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, id_estado) VALUES"
        " ('S0000001', '12345678', '10123456781', 'PEREZ', 'O''NEIL', 'ANA', 1, '01'),"
        " ('87654321', '87654321', '', 'QUISPE', 'MAMANI', 'ROSA', 0, ''),"
        " ('S0000002', '22223333', '', 'LOPEZ', 'DIAZ', 'CARLOS', 1, '01')",
        "INSERT INTO prg_periodo VALUES ('202606', 'JUNIO - 2026', '2026-06-30'), ('202607', 'JULIO - 2026', '2026-07-31')",
        "INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado) VALUES ('00001', 'A-01', 1, 1)",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado,"
        " afecto_impuesto) VALUES"
        " ('0001', 'APORTE MENSUAL', 'APORTE', 'F', 1, 0, 1, 0), ('0002', 'MULTA POR INASISTENCIA', 'MULTA', 'F', 1, 0, 1, 1),"
        " ('0041', 'DESCUENTO', 'DSCTO', 'M', 1, 0, 1, 0), ('0050', 'UTILES DE OFICINA', 'UTILES', 'M', 0, 1, 1, 0),"
        " ('0051', 'MOVILIDAD LOCAL', 'MOVILIDAD', 'M', 0, 1, 1, 0), ('0052', 'ALQUILER DE LOCAL ANTIGUO', 'ALQ.ANT', 'M', 0, 1, 0, 0)",
        "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES"
        " ('0000000001', '0001', '2020-01-01', '2023-12-31', 8, 0), ('0000000002', '0001', '2024-01-01', '1900-01-01', 10, 1),"
        " ('0000000003', '0002', '2024-01-01', '1900-01-01', 20, 1)",
        "INSERT INTO gen_personal VALUES ('11112222', 'TORRES', 'VEGA', 'JUAN', '001', 1, '', 0)",
        "INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal) VALUES ('U0001', 'CAJERO', '11112222')",
        "INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual,"
        " user_responsable, fec_cierre, estado) VALUES ('001', 'CAJA PRINCIPAL', '2026-01-02', 100, 100, 'U0001', '1900-01-01', 1),"
        " ('002', 'CAJA ANTIGUA', '2020-01-02', 50, 75, 'U0001', '2025-12-31', 0),"
        " ('003', 'BANCO DE LA NACION', '2026-01-02', 0, 0, '', '1900-01-01', 1)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,"
        " ruc, id_periodo, monto, saldo, idpuesto, fvencimiento) VALUES ('R000000001', 'I', 'S01', 'R001', '00000001',"
        " '2026-06-05', 'S0000001', '12345678', '10123456781', '202606', 30, 20, '00001', '2026-06-30')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo, fecha)"
        " VALUES ('D000000001', 'R000000001', '0001', 10, 0, 'F000000001', '202606', '2026-06-05'),"
        " ('D000000002', 'R000000001', '0002', 20, 20, '', '202606', '2026-06-05')",
        "INSERT INTO cja_recibo_pago VALUES ('P000000001', 'R000000001', 10, 20, 10, 'U0001', 'M000000001')",
        "INSERT INTO cja_fondoopera_det VALUES ('F000000001', '001', 'I', 10, '0001', 'D000000001', '2026-07-20', 'M000000001')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, numdni, razsocial, total) VALUES ('DOC0000001', 'I', '03', 'B001', '00000007', '2026-07-21',"
        " 'S0000001', '12345678', 'PEREZ O''NEIL ANA', 20)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, total, id_caja,"
        " estado, fecmovcj, id_control) VALUES ('DD00000001', 'DOC0000001', 'D000000002', '0002', 'MULTA POR INASISTENCIA',"
        " 20, '001', 1, '2026-07-21', 'C000000001')",
        // Open sessions of U0001 for the fund movements written by record (001, and 050 created by a case).
        "INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura, monto_apertura, id_usuario, estado)"
        " VALUES ('C000000001', '001', '2026-07-21', '08:00', 0, 'U0001', 1), ('C000000050', '050', '2026-07-27', '08:00', 0,"
        " 'U0001', 1)",
        "INSERT INTO cja_refinac_cab VALUES ('FR00000001', '87654321', '2026-07-01', 'CS', 90, 3, 1)",
        "INSERT INTO cja_refinac_items VALUES ('FI00000001', 'FR00000001', 'R000000001', 'D000000002', '0002',"
        " 'MULTA POR INASISTENCIAJUNIO', 90)",
        "INSERT INTO cja_refinac_cuotas VALUES ('FC00000001', 'FR00000001', 0, '2026-07-01', 30, 'D000000009'),"
        " ('FC00000002', 'FR00000001', 1, '2026-08-01', 30, ''), ('FC00000003', 'FR00000001', 2, '2026-09-01', 30, '')",
        // The counters stand past the seeded identifiers, as in an installation in use.
        "UPDATE prg_tablas SET Valor_Indice = 100 WHERE Id_Tabla IN ('CJA01', 'CJA02')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
    // A document type of accounting's table, for the fund's document queries.
    if (gestor_bd::ejecutar_sentencia(cn, QStringLiteral("INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion) "
                                                         "VALUES ('03', 'BOLETA DE VENTA')")) < 0)
        ADD_FAILURE() << "sembrado: ctb_doctributario";
}

// Base of the tests of this folder: the shared test database, seeded.
class BaseCaja : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    // The first value of the first row of a literal query, or null.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

}  // namespace billing::prueba
