#pragma once
// The test database of reports, seeded once per test program, and the fixture that answers the
// print dialog and captures every job as a PDF whose text the tests read back.
//
// Members: S0000001 PEREZ ROJAS ANA (born 1950, folio 012, 100.50 carried over at a
// liquidation), S0000002 ALVAREZ QUISPE LUIS (born 1990, folio 003, owes 0.01 of July),
// S0000003 ZAPATA LEON CARMEN (born 1970, folio 007, stall A-01, July paid in full),
// S0000004 and S0000005 (70 and 69 on 2026-07-31). Tenants: TORRES VEGA MARIA, BENITEZ SOTO
// JORGE, and one without a name (and without
// order lines). Order lines: MARIA has lines of 2024, 2025 (one paid on 2025-06-20, one owing
// 3.00) and 2026; JORGE one paid line of 2025. Assemblies: A000000001 extraordinary, A000000002 of kind "V",
// both of period 202607 with payment limit 2026-07-31.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "members/pantallas.h"
#include "plataforma/shell.h"
#include "plataforma/reportes.h"
#include "prueba.h"
#include "reports/pantallas.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

namespace reports::prueba {

inline void sembrar(const QString& bd) {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    auto guion = zv::prueba::instalar_contexto_prueba(bd);
    conexion::Ambito a;
    if (!a) return;
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, folio, socio,"
        " inquilino, id_estado) VALUES"
        " ('S0000001', '11111111', '10111111111', 'PEREZ', 'ROJAS', 'ANA', 'F', '1950-03-01', '012', 1, 0, '00'),"
        " ('S0000002', '22222222', '', 'ALVAREZ', 'QUISPE', 'LUIS', 'M', '1990-05-05', '003', 1, 0, '00'),"
        " ('S0000003', '33333333', '', 'ZAPATA', 'LEON', 'CARMEN', 'F', '1970-01-01', '007', 1, 0, '00'),"
        " ('S0000004', '44444444', '', 'QUIROZ', 'PAZ', 'ELENA', 'F', '1956-07-31', '020', 1, 0, '00'),"
        " ('S0000005', '55555555', '', 'RAMOS', 'PAZ', 'OSCAR', 'M', '1956-08-01', '021', 1, 0, '00'),"
        " ('66666666', '66666666', '', 'TORRES', 'VEGA', 'MARIA', 'F', '1980-01-01', '', 0, 1, ''),"
        " ('77777777', '77777777', '', 'BENITEZ', 'SOTO', 'JORGE', 'M', '1985-01-01', '', 0, 1, ''),"
        " ('88888888', '88888888', '', '', '', '', '', '1900-01-01', '', 0, 1, '')",
        "INSERT INTO gen_liquida_socio (id_socio, monto_acumulado) VALUES ('S0000001', 100.50)",
        "INSERT INTO gen_puestos (id_puesto, codinterno, numpuesto, estado) VALUES ('00001', 'A-01', 1, 1)",
        "INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES"
        " ('0000000001', '2020-01-01', 'S', 'S0000003', '00001', 1)",
        "INSERT INTO prg_periodo VALUES ('202607', 'JULIO - 2026', '2026-07-31')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " numdni, ruc, id_periodo, monto, saldo, idpuesto, fvencimiento) VALUES"
        " ('R000000001', 'I', 'S01', 'R001', '00000001', '2026-07-05', 'S0000002', '22222222', '', '202607', 10, 0.01,"
        " '', '2026-07-31'),"
        " ('R000000002', 'I', 'S01', 'R001', '00000002', '2026-07-05', 'S0000003', '33333333', '', '202607', 10, 0,"
        " '00001', '2026-07-31')",
        "INSERT INTO gen_asamblea_cab (id_asamblea, tipo_asamblea, fecasamblea, horaasamble, descripcion, idperiodo,"
        " feclimpago, estado) VALUES"
        " ('A000000001', 'E', '2026-08-10', '18:00', 'ASAMBLEA EXTRAORDINARIA DE AGOSTO', '202607', '2026-07-31', 1),"
        " ('A000000002', 'V', '2026-08-12', '18:00', 'CHARLA DE SEGURIDAD', '202607', '2026-07-31', 1)",
        // The history lines of MARIA (2024 to 2026) and of JORGE (2025 only).
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ingreso, egreso, estado) VALUES"
        " ('0101', 'ALQUILER DE PUESTO', 'ALQUILER', 'F', 1, 0, 1), ('0102', 'CONSUMO DE AGUA', 'AGUA', 'F', 1, 0, 1)",
        "INSERT INTO prg_periodo VALUES ('202412', 'DICIEMBRE - 2024', '2024-12-31'), ('202503', 'MARZO - 2025', '2025-03-31'),"
        " ('202506', 'JUNIO - 2025', '2025-06-30')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " numdni, id_periodo, monto, saldo) VALUES"
        " ('R000000010', 'I', 'S01', 'R001', '00000010', '2024-12-05', '66666666', '66666666', '202412', 50, 5),"
        " ('R000000011', 'I', 'S01', 'R001', '00000011', '2025-06-05', '66666666', '66666666', '202506', 80, 3),"
        " ('R000000012', 'I', 'S01', 'R001', '00000012', '2026-07-05', '66666666', '66666666', '202607', 60, 2.5),"
        " ('R000000013', 'I', 'S01', 'R001', '00000013', '2025-03-05', '77777777', '77777777', '202503', 40, 0)",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo) VALUES"
        " ('D000000010', 'R000000010', '0101', 50, 5, '', '202412'),"
        " ('D000000011', 'R000000011', '0101', 50, 0, 'F000000011', '202506'),"
        " ('D000000012', 'R000000011', '0102', 30, 3, '', '202506'),"
        " ('D000000013', 'R000000012', '0102', 60, 2.5, '', '202607'),"
        " ('D000000014', 'R000000013', '0101', 40, 0, '', '202503')",
        "INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov)"
        " VALUES ('F000000011', '001', 'I', 50, '0101', 'D000000011', '2025-06-20')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
            ADD_FAILURE() << "sembrado: " << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
}

// A suite's own seed: the statements run once per test program (`hecho` remembers it); a failed
// one fails the case that ran it.
inline void sembrar_una_vez(bool& hecho, std::initializer_list<const char*> sentencias) {
    if (hecho) return;
    hecho = true;
    conexion::Ambito a;
    if (!a) return;
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
    }
}

// The text of a PDF (pdftotext -layout), empty when it can't be read.
inline QString texto_pdf(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class BaseReportes : public zv::prueba::PruebaBD {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        sembrar(nombre_bd());
    }
    void SetUp() override {
        PruebaBD::SetUp();
        ui::registrar_pantallas();
        members::registrar_pantallas();
        reports::registrar_pantallas();
        captura = std::make_shared<reportes::ImpresionCaptura>(carpeta.path(), QStringList{QStringLiteral("PDF")});
        previo = reportes::instalar_servicio_impresion(captura);
        guion = std::make_shared<ui::GuionPantallas>();
        guion_previo = ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override {
        // ZENTAVO_GUARDAR_PDF=<folder> keeps every captured job to look at.
        if (const QString d = qEnvironmentVariable("ZENTAVO_GUARDAR_PDF"); !d.isEmpty() && QDir().mkpath(d)) {
            const auto* caso = ::testing::UnitTest::GetInstance()->current_test_info();
            int n = 0;
            for (const auto& t : captura->trabajos)
                QFile::copy(t.pdf, QStringLiteral("%1/%2_%3_%4.pdf").arg(d, QString::fromUtf8(caso->name())).arg(++n).arg(t.reporte));
        }
        reportes::instalar_servicio_impresion(previo);
        ui::instalar_guion_pantallas(guion_previo);
    }
    // The print dialog answers one copy of `reporte` to the printer "PDF" (or "X").
    void responder_dialogo(const QString& respuesta) {
        guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor(respuesta));
    }
    // The text of the only job printed.
    QString unico_trabajo() {
        EXPECT_EQ(captura->trabajos.size(), 1u);
        return captura->trabajos.empty() ? QString() : texto_pdf(captura->trabajos.front().pdf);
    }

    QTemporaryDir carpeta;
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<reportes::ServicioImpresion> previo;
    std::shared_ptr<ui::GuionPantallas> guion;
    std::shared_ptr<ui::GuionPantallas> guion_previo;
};

// Counts the menu rebuilds and lists the print dialogs opened; seeds a suite's rows.
class BaseImpresiones : public BaseReportes {
protected:
    void SetUp() override {
        BaseReportes::SetUp();
        reconstrucciones = 0;
        zv::ctx().reconstruir_menu = [this] { ++reconstrucciones; };
    }
    // "layout/format" of each print dialog opened, in order.
    QStringList dialogos() const {
        QStringList r;
        for (const auto& a : guion->aperturas())
            if (a.pantalla == QLatin1String("frm_imprimir_reporte"))
                r << a.argumentos.at(0).texto() + u'/' + a.argumentos.at(1).texto();
        return r;
    }
    // From a suite's SetUpTestSuite: each statement must run.
    static void ejecutar(const QStringList& sentencias) {
        conexion::Ambito a;
        for (const QString& s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), s) < 0) ADD_FAILURE() << s.toStdString();
    }
    // Each text found after the one before it.
    static void en_orden(const QString& t, const QStringList& textos) {
        qsizetype previo = -1;
        for (const QString& n : textos) {
            const qsizetype i = t.indexOf(n, previo + 1);
            EXPECT_GT(i, previo) << n.toStdString() << " fuera de orden en:\n" << t.toStdString();
            previo = std::max(previo, i);
        }
    }
    // The layout reads only columns that `datos` has.
    static void lee_columnas_de(const char* diseno, const zv::Cursor& datos) {
        SCOPED_TRACE(diseno);
        reportes::Reporte r;
        ASSERT_TRUE(r.cargar(QString::fromLatin1(diseno))) << r.error().toStdString();
        EXPECT_EQ(r.columnas_faltantes(datos), QStringList());
    }
    // The print dialog's own close step rebuilds the menu once; the print protocol once more.
    int reconstrucciones = 0;
};

// Runs in a program folder of its own holding copies of some templates and layouts, so that the
// exports stay out of the repository, and records what the shell was asked to open.
class BaseExportes : public BaseReportes {
protected:
    // Call from SetUp after BaseReportes::SetUp().
    void preparar_carpeta(const QStringList& plantillas, const QStringList& disenos) {
        const QString repo = zv::ctx().carpeta_programa;
        ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Plantillas"))));
        for (const QString& p : plantillas)
            ASSERT_TRUE(QFile::copy(repo + QStringLiteral("/Plantillas/") + p, programa.filePath(QStringLiteral("Plantillas/") + p)));
        ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Reportes"))));
        for (const QString& d : disenos)
            ASSERT_TRUE(QFile::copy(repo + QStringLiteral("/Reportes/") + d, programa.filePath(QStringLiteral("Reportes/") + d)));
        zv::ctx().carpeta_programa = programa.path();
        lanzador_previo = shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos << args;
            return true;
        });
    }
    void TearDown() override {
        shell::instalar_lanzador(lanzador_previo);
        BaseReportes::TearDown();
    }
    // The exports of OutFile/ with that prefix.
    QStringList exportados(const QString& prefijo) const {
        return QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({prefijo + u'*'}, QDir::Files);
    }
    // The only export of OutFile/ with that prefix.
    QString exportado(const QString& prefijo) {
        const QStringList l = exportados(prefijo);
        EXPECT_EQ(l.size(), 1) << l.join(u' ').toStdString();
        return l.isEmpty() ? QString() : programa.filePath(QStringLiteral("OutFile/") + l.first());
    }
    QTemporaryDir programa;
    QStringList abiertos;
    shell::Lanzador lanzador_previo;
};

}  // namespace reports::prueba
