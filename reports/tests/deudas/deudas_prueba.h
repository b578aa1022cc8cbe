#pragma once
// The debt boards' own test database and program folder.
//
// Members: S0000001 ARIAS BRAVO ANA (maintenance 202601 10.00, 202602 10.00 + contribution 5.00,
// 202603 electricity 7.00 + fixed electricity 3.00, a fine 0030 "MULTA POR HUMO" 20.00 without
// period, rent 0004 15.00 in 202603, an outside concept 0099 4.00 in 202603), S0000002 ZEGARRA
// PAZ LUIS (maintenance 202602 8.00, assembly fine 0017 9.00 in 202602), stalls A-01 and B-02.
// Tenants: 20000001 CAMPOS DIAZ ROSA (rent 202602 50.00, water 202602 6.00, a fine 0030 in
// 202603 only), P0000031 BARRIOS LOPEZ JUAN (rent 202603 40.00, stall C-03; not a member by his
// code though flagged tenant). An order without a person owes concept 0088 only (12.00).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "members/pantallas.h"
#include "plataforma/reportes.h"
#include "plataforma/shell.h"
#include "prueba.h"
#include "../reportes_prueba.h"
#include "reports/pantallas.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/parametros.h"

namespace reports::prueba {

inline void sembrar_deudas(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('S0000001', '11111111', 'ARIAS', 'BRAVO', 'ANA', 1, 0),"
        " ('S0000002', '22222222', 'ZEGARRA', 'PAZ', 'LUIS', 1, 0),"
        " ('20000001', '20000001', 'CAMPOS', 'DIAZ', 'ROSA', 0, 1),"
        " ('P0000031', '31313131', 'BARRIOS', 'LOPEZ', 'JUAN', 0, 1)",
        "UPDATE prg_parametros p JOIN (SELECT 'CJA04' id, '0004' v UNION ALL SELECT 'CJA05', '0005' UNION ALL"
        " SELECT 'CJA06', '0006' UNION ALL SELECT 'CJA09', '0009' UNION ALL SELECT 'CJA10', '0010' UNION ALL"
        " SELECT 'CJA11', '0011' UNION ALL SELECT 'CJA12', '0012' UNION ALL SELECT 'CJA13', '0013' UNION ALL"
        " SELECT 'CJA14', '0014' UNION ALL SELECT 'CJA15', '0015' UNION ALL SELECT 'CJA17', '0017') v"
        " ON v.id = p.id_parametro SET p.valor_parametro = v.v",
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
        " ('0004', 'ALQUILER DE PUESTO', 'ALQUILER', 'F', 1, 0, 1), ('0005', 'CONSUMO ELECTRICO', 'LUZ', 'M', 1, 0, 1),"
        " ('0006', 'CONSUMO DE AGUA', 'AGUA', 'M', 1, 0, 1), ('0009', 'APORTACION DE SOCIO', 'APORTE', 'F', 1, 0, 1),"
        " ('0010', 'CARGO FIJO ELECTRICO', 'LUZ F', 'F', 1, 0, 1), ('0012', 'MANTENIMIENTO MENSUAL', 'MANT', 'F', 1, 0, 1),"
        " ('0017', 'MULTA DE ASAMBLEA', 'MULTA', 'F', 1, 0, 1), ('0030', 'SANCION POR HUMO', 'HUMO', 'F', 1, 0, 1),"
        " ('0088', 'VENTA DE BASES', 'BASES', 'F', 1, 0, 1), ('0099', 'OTROS INGRESOS', 'OTROS', 'F', 1, 0, 1)",
        "INSERT INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202601', 'ENERO - 2026', '2026-01-31'),"
        " ('202602', 'FEBRERO - 2026', '2026-02-28'), ('202603', 'MARZO - 2026', '2026-03-31')",
        "INSERT INTO gen_puestos (id_puesto, codinterno, estado) VALUES ('00001', 'B-02', 1), ('00002', 'A-01', 1),"
        " ('00003', 'C-03', 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('0000000001', '2024-01-01', 'S', 'S0000001', '00001', 1), ('0000000002', '2024-01-01', 'S', 'S0000002', '00002', 1),"
        " ('0000000003', '2024-01-01', 'A', 'P0000031', '00003', 1)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,"
        " id_periodo, monto, saldo, idpuesto) VALUES"
        " ('R000000001', 'I', 'S01', 'R001', '00000001', '2026-01-05', 'S0000001', '11111111', '202601', 10, 10, '00001'),"
        " ('R000000002', 'I', 'S01', 'R001', '00000002', '2026-02-05', 'S0000001', '11111111', '202602', 15, 15, '00001'),"
        " ('R000000003', 'I', 'S01', 'R001', '00000003', '2026-03-05', 'S0000001', '11111111', '202603', 49, 49, '00001'),"
        " ('R000000004', 'I', 'S01', 'R001', '00000004', '2026-02-06', 'S0000002', '22222222', '202602', 17, 17, '00002'),"
        " ('R000000005', 'I', 'S01', 'R001', '00000005', '2026-02-07', '20000001', '20000001', '202602', 56, 56, ''),"
        " ('R000000006', 'I', 'S01', 'R001', '00000006', '2026-03-07', '20000001', '20000001', '202603', 5, 5, ''),"
        " ('R000000007', 'I', 'S01', 'R001', '00000007', '2026-03-08', 'P0000031', '31313131', '202603', 40, 40, '00003'),"
        " ('R000000008', 'I', 'S01', 'R001', '00000008', '2026-03-09', '', '', '202603', 12, 12, '')",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, fecha)"
        " VALUES"
        " ('D000000001', 'R000000001', '0012', 10, 10, '202601', 'US001', '2026-01-05'),"
        " ('D000000002', 'R000000002', '0012', 10, 10, '202602', 'US001', '2026-02-05'),"
        " ('D000000003', 'R000000002', '0009', 5, 5, '202602', 'US001', '2026-02-05'),"
        " ('D000000004', 'R000000003', '0005', 7, 7, '202603', 'US001', '2026-03-05'),"
        " ('D000000005', 'R000000003', '0010', 3, 3, '202603', 'US001', '2026-03-05'),"
        " ('D000000006', 'R000000003', '0030', 20, 20, '', 'US001', '2026-03-05'),"
        " ('D000000007', 'R000000003', '0004', 15, 15, '202603', 'US001', '2026-03-05'),"
        " ('D000000008', 'R000000003', '0099', 4, 4, '202603', 'US001', '2026-03-05'),"
        " ('D000000009', 'R000000004', '0012', 8, 8, '202602', 'US002', '2026-02-06'),"
        " ('D000000010', 'R000000004', '0017', 9, 9, '202602', 'US002', '2026-02-06'),"
        " ('D000000011', 'R000000005', '0004', 50, 50, '202602', 'US002', '2026-02-07'),"
        " ('D000000012', 'R000000005', '0006', 6, 6, '202602', 'US002', '2026-02-07'),"
        " ('D000000013', 'R000000006', '0030', 5, 5, '202603', 'US002', '2026-03-07'),"
        " ('D000000014', 'R000000007', '0004', 40, 40, '202603', 'US002', '2026-03-08'),"
        " ('D000000015', 'R000000008', '0088', 12, 12, '202603', 'US002', '2026-03-09')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// Runs in a program folder of its own holding copies of the boards' templates and layouts, captures
// every print job as a PDF and records what the shell was asked to open.
class BaseDeudas : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar_deudas(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        ui::registrar_pantallas();
        members::registrar_pantallas();
        reports::registrar_pantallas();
        auto& p = *zv::ctx().oparametros;
        for (const char* k : {"04", "05", "06", "09", "10", "11", "12", "13", "14", "15", "17"})
            p.set(QStringLiteral("cja") + QLatin1String(k), zv::Valor(QStringLiteral("00") + QLatin1String(k)));
        p.set(QStringLiteral("set01"), zv::Valor(2));
        captura = std::make_shared<reportes::ImpresionCaptura>(carpeta.path(), QStringList{QStringLiteral("PDF")});
        previo = reportes::instalar_servicio_impresion(captura);
        const QString repo = zv::ctx().carpeta_programa;
        for (const char* d : {"Plantillas", "Reportes"}) {
            const QString sub = QString::fromLatin1(d);
            ASSERT_TRUE(QDir().mkpath(programa.filePath(sub)));
            for (const QString& f : QDir(repo + u'/' + sub).entryList(QDir::Files))
                QFile::copy(repo + u'/' + sub + u'/' + f, programa.filePath(sub + u'/' + f));
        }
        zv::ctx().carpeta_programa = programa.path();
        lanzador_previo = shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos << args;
            return true;
        });
    }
    void TearDown() override {
        shell::instalar_lanzador(lanzador_previo);
        reportes::instalar_servicio_impresion(previo);
    }
    QStringList exportados(const QString& prefijo) const {
        return QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({prefijo + u'*'}, QDir::Files);
    }
    QString exportado(const QString& prefijo) {
        const QStringList l = exportados(prefijo);
        EXPECT_EQ(l.size(), 1) << l.join(u' ').toStdString();
        return l.isEmpty() ? QString() : programa.filePath(QStringLiteral("OutFile/") + l.first());
    }
    QStringList avisos() const {
        auto* r = dynamic_cast<zv::AvisosRegistro*>(zv::ctx().avisos.get());
        return r ? r->avisos : QStringList();
    }

    QTemporaryDir carpeta, programa;
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<reportes::ServicioImpresion> previo;
    QStringList abiertos;
    shell::Lanzador lanzador_previo;
};

}  // namespace reports::prueba
