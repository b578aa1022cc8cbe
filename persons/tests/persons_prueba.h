#pragma once
// The test database of the person screens, seeded once per test program: a member with
// contributions (paid, part paid, over-paid), a released and an active stall link, an electricity
// line and a paid line with its fund movement; a third party who is no member; a tenant with a
// contract of two months; and a deposit in the member's current account.
#include <QString>

#include "persons/pantallas.h"
#include "prueba.h"
#include "reports/pantallas.h"
#include "ui/pantallas.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

// Failures print texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace persons::prueba {

inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino, tercero,"
        " fecregistro, id_estado) VALUES"
        " ('S0000001', '12345678', '10123456781', 'PEREZ', 'LOPEZ', 'ANA', 1, 0, 0, '2020-01-01', '01'),"
        " ('40000001', '40000001', '', 'ZAVALA', 'RIOS', 'LUIS', 0, 0, 1, '2021-01-01', ''),"
        " ('40000002', '40000002', '', 'ARCE', 'VEGA', 'MARIA', 0, 1, 0, '2022-01-01', '03')",
        "UPDATE prg_parametros SET valor_parametro = '0001' WHERE id_parametro = 'CJA09'",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
        " ('0001', 'APORTE MENSUAL', 'APORTE', 1, 1), ('0009', 'ENERGIA ELECTRICA', 'LUZ', 1, 1)",
        "INSERT INTO prg_periodo VALUES ('202605', 'MAYO - 2026', '2026-05-31'), ('202606', 'JUNIO - 2026', '2026-06-30'),"
        " ('202607', 'JULIO - 2026', '2026-07-31')",
        "INSERT INTO gen_puestos (id_puesto, codinterno, nummet2, numpuesto, estado) VALUES"
        " ('00001', 'A-01', 9, 1, 1), ('00002', 'A-02', 8, 1, 1), ('00003', 'B-01', 8, 1, 1)",
        // The active link carries a release date of an older release: the screen shows none.
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado, fec_baja) VALUES"
        " ('0000000001', '2020-02-01', 'S', 'S0000001', '00001', 0, '2024-05-01'),"
        " ('0000000002', '2024-05-02', 'S', 'S0000001', '00002', 1, '2025-01-15')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, serie, correlativo, fecemision, id_persona, monto, saldo)"
        " VALUES ('R000000001', 'I', 'R001', '00000001', '2026-05-03', 'S0000001', 10, 0),"
        " ('R000000002', 'I', 'R001', '00000002', '2026-06-03', 'S0000001', 43, 37),"
        " ('R000000003', 'I', 'R001', '00000003', '2026-07-03', 'S0000001', 10, -2)",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_regmovcaja)"
        " VALUES ('D000000001', 'R000000001', '0001', 10, 0, '202605', 'F000000001'),"
        " ('D000000002', 'R000000002', '0001', 10, 4, '202606', 'F000000002'),"
        " ('D000000003', 'R000000002', '0009', 33, 33, '202606', ''),"
        " ('D000000004', 'R000000003', '0001', 10, -2, '202607', '')",
        "INSERT INTO cja_fondoopera_det (id_registro, monto, id_detrecibo, fecmov) VALUES"
        " ('F000000001', 10, 'D000000001', '2026-05-20'), ('F000000002', 6, 'D000000002', '2026-06-21')",
        "INSERT INTO gen_contratos_cabecera (id_contrato, id_persona, id_puesto, fec_inicio, fec_fin, monto_mensual,"
        " estado, cod_contrato) VALUES ('0000000001', '40000002', '00003', '2026-06-01', '2027-05-31', 300, 1, '2026-0001')",
        "INSERT INTO gen_contratos_detalle (id_registro, id_contrato, nummes, fec_inicio, fec_fin, fec_emitir, monto)"
        " VALUES ('0000000001', '0000000001', 1, '2026-06-01', '2026-06-30', '2026-06-01', 300),"
        " ('0000000002', '0000000001', 2, '2026-07-01', '2026-07-31', '2026-07-01', 300)",
        "INSERT INTO ctb_ctacte_socio (id_registro, id_socio, tipo, descripcion, justifica, monto, fecregistro,"
        " iduserreg, id_doccja) VALUES ('0000000001', 'S0000001', 'A', 'DEPOSITO DE AHORRO', 'VENTANILLA', 20.00,"
        " '2026-07-01', 'US001', 'XXXXXXXXXX')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// Base of the tests of this folder: the shared database, seeded; the screens of this folder and
// the reports' registered; modal screens opened by name answered by `guion`.
class BasePersonas : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        zv::ctx().oparametros->set(QStringLiteral("set01"), zv::Valor(2));
        persons::registrar_pantallas();
        reports::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // The first value of the first row of a literal query, or null.
    static zv::Valor leer(const QString& sql, const std::vector<zv::Valor>& valores = {}) {
        conexion::Ambito a;
        auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0) : zv::Valor();
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

}  // namespace persons::prueba
