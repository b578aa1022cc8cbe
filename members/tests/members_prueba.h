#pragma once
// The test database of the general registers, seeded once per test program: two persons (a
// member whose surname has an apostrophe, a tenant), reasons of both kinds, active and retired
// catalogue entries, a held, a free and an inactive stall, an order series and the parameters
// the monthly order reads, a reading, an open debt, staff, a received document and a contract.
#include <QString>

#include "members/pantallas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

// Failures print texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace members::prueba {

inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    auto& cn = a.cn();
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, socio,"
        " fecregistro, id_estado) VALUES"
        " ('S0000001', '12345678', '10123456781', 'PEREZ', 'O''NEIL', 'ANA', 'F', '1950-03-10', 1, '2020-01-01', '01'),"
        " ('87654321', '87654321', '', 'QUISPE', 'MAMANI', 'ROSA', 'F', '1990-05-05', 0, '2021-01-01', '')",
        "UPDATE gen_personas SET inquilino = 1 WHERE id_persona = '87654321'",
        // Recipients of issued documents: a person's receipt, a cancelled one, and a customer
        // known only from a document (never registered as a person).
        "INSERT INTO ctb_docemitidos_cab (id_documento, id_doctrib, serie, correlativo, fec_emision, id_persona, numdni,"
        " numruc, razsocial, estado) VALUES"
        " ('T000000001', '003', 'R001', '00000001', '2026-06-01', '87654321', '87654321', '', 'QUISPE MAMANI ROSA', 1),"
        " ('T000000002', '003', 'R001', '00000002', '2026-06-03', '', '87654321', '20999999991', 'ANULADO SAC', 0),"
        " ('T000000003', '001', 'F001', '00000001', '2026-06-02', 'S0000001', '12345678', '10123456781',"
        " 'PEREZ O''NEIL ANA', 1),"
        " ('T000000004', '001', 'F001', '00000002', '2026-06-04', '', '', '20555555551', 'MERCADO NORTE SAC', 1),"
        " ('T000000005', '003', 'R001', '00000003', '2026-06-05', '', '41111111', '', 'LUIS CANO', 1)",
        "INSERT INTO gen_motaltasbajas VALUES ('001', 'INGRESO REGULAR', 'REGULAR', 'A', 1, 1),"
        " ('002', 'INGRESO ANTIGUO', 'ANTIGUO', 'A', 0, 0), ('003', 'RETIRO VOLUNTARIO', 'RETIRO', 'B', 1, 1)",
        "INSERT INTO gen_categoria_puestos VALUES ('001', 'ABARROTES', 1), ('002', 'CARNES', 0)",
        "INSERT INTO gen_estpiso VALUES ('01', 'CEMENTO', 1)",
        "INSERT INTO gen_estparedes VALUES ('01', 'LADRILLO', 1)",
        "INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, cnxelect, medluz, mlfunciona, numpuesto,"
        " tgrasa, estado, id_estpiso, id_estparedes) VALUES"
        " ('00001', 'A-01', '001', 9, 1, 'MP', 1, 1, 'A', 1, '01', '01'),"
        " ('00002', 'A-02', '001', 8, 0, '', 0, 1, 'N', 1, '01', '01'),"
        " ('00003', 'A-03', '002', 8, 0, '', 0, 1, 'N', 0, '01', '01')",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado)"
        " VALUES ('0000000001', '2025-01-01', 'S', 'S0000001', '00001', 1)",
        "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('S01', 'R001', 5, 'I', 1)",
        "UPDATE prg_parametros SET valor_parametro = 'S01' WHERE id_parametro = 'CJA18'",
        "UPDATE prg_parametros SET valor_parametro = '0001' WHERE id_parametro = 'CJA09'",
        "UPDATE prg_parametros SET valor_parametro = '0009' WHERE id_parametro = 'CJA05'",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
        " ('0001', 'APORTE MENSUAL', 'APORTE', 1, 1), ('0009', 'ENERGIA ELECTRICA', 'LUZ', 1, 1)",
        "INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, monto, estado)"
        " VALUES ('0000000001', '0001', '2020-01-01', 10, 1)",
        "INSERT INTO prg_periodo VALUES ('202606', 'JUNIO - 2026', '2026-06-30'), ('202607', 'JULIO - 2026', '2026-07-31'),"
        " ('202612', 'DICIEMBRE - 2026', '2026-12-31')",
        "INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, calc_consumo,"
        " monto_facturar) VALUES ('0000000001', '00001', '202607', 100, 150, 50, 33.20),"
        " ('0000000002', '00001', '202612', 150, 170, 20, 13.30), ('0000000003', '00001', '202605', 80, 100, 20, 13.30)",
        // The counters stand past the seeded identifiers, as in an installation in use.
        "UPDATE prg_tablas SET Valor_Indice = 60 WHERE Id_Tabla IN ('GEN02', 'GEN03', 'GEN04', 'GEN06', 'GEN07', 'GEN08')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo) VALUES ('R000000001', 'I', 'S01', 'R001', '00000001', '2026-06-05', 'S0000001',"
        " '202606', 30, 30)",
        "INSERT INTO gen_liquida_socio (id_socio, monto_acumulado) VALUES ('S0000001', 12.50)",
        "INSERT INTO gen_cargos VALUES ('001', 'ADMINISTRADOR', 1)",
        "INSERT INTO gen_personal VALUES ('11112222', 'TORRES', 'VEGA', 'JUAN', '001', 1, '', 0)",
        "INSERT INTO mp_tipodocumento VALUES ('001', 'OFICIO', 1)",
        "INSERT INTO mp_documento (id_registro, id_tdocumento, coddocumento, nomremite, fecrecepcion, horrecep, minrecep,"
        " id_destino) VALUES ('0000000001', '001', 'OF-1', 'SUNAT', '2026-07-20', '10', '00', '11112222')",
        "INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, id_puesto, fec_inicio, fec_fin, monto_mensual,"
        " estado, fec_gencontrato, cod_contrato) VALUES ('0000000001', '87654321', '00002', '2026-07-01', '2027-06-30',"
        " 300, 1, '2026-06-28', '2026-0001')",
        "INSERT INTO gen_contratos_detalle (id_registro, id_contrato, nummes, fec_inicio, fec_fin, fec_emitir, monto)"
        " VALUES ('0000000001', '0000000001', 1, '2026-07-01', '2026-07-31', '2026-07-01', 300)",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(cn, QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// Base of the tests of this folder: the shared test database, seeded.
class BaseMiembros : public zv::prueba::PruebaBD {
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
    // A literal statement: the rows it touched, or -1.
    static long long sentencia(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql, valores) : -1;
    }
};

// Base of the screen tests: the screens of this folder registered and modal screens answered by
// `guion`.
class BasePantallas : public BaseMiembros {
protected:
    void SetUp() override {
        BaseMiembros::SetUp();
        members::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }
    std::shared_ptr<ui::GuionPantallas> guion;
};

}  // namespace members::prueba
