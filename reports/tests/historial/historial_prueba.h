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
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "billing/pantallas.h"
#include "members/pantallas.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"
#include "prueba.h"
#include "reports/pantallas.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

namespace reports::prueba_historial {

inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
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
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ingreso, estado) VALUES"
        " ('0012', 'MANTENIMIENTO MENSUAL POR PUESTO', 'MANTENIM.', 1, 1)",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

class BaseHistorial : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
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
        if (lanzador_instalado) shell::instalar_lanzador(lanzador_previo);
        ui::instalar_guion_pantallas(guion_previo);
    }
    // A program folder of its own holding copies of these templates.
    void preparar_carpeta(const QStringList& plantillas) {
        const QString repo = zv::ctx().carpeta_programa;
        ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Plantillas"))));
        for (const QString& p : plantillas)
            ASSERT_TRUE(QFile::copy(repo + QStringLiteral("/Plantillas/") + p, programa.filePath(QStringLiteral("Plantillas/") + p)));
        zv::ctx().carpeta_programa = programa.path();
        lanzador_previo = shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos << args;
            return true;
        });
        lanzador_instalado = true;
    }
    QStringList exportados(const QString& prefijo) const {
        return QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({prefijo + u'*'}, QDir::Files);
    }
    // The only export with that prefix, read back.
    excel::Hoja hoja(const QString& prefijo) {
        const QStringList l = exportados(prefijo);
        EXPECT_EQ(l.size(), 1) << l.join(u' ').toStdString();
        if (l.isEmpty()) return {};
        QString error;
        auto h = excel::leer_hoja(programa.filePath(QStringLiteral("OutFile/") + l.first()), QString(), &error);
        EXPECT_TRUE(h) << error.toStdString();
        return h ? *h : excel::Hoja{};
    }
    QStringList avisos() const { return dynamic_cast<zv::AvisosRegistro&>(*zv::ctx().avisos).avisos; }

    std::shared_ptr<ui::GuionPantallas> guion;
    std::shared_ptr<ui::GuionPantallas> guion_previo;
    QTemporaryDir programa;
    QStringList abiertos;
    shell::Lanzador lanzador_previo;
    bool lanzador_instalado = false;
};

}  // namespace reports::prueba_historial
