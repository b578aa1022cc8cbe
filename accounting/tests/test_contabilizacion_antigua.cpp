// The older postings and the provisions offscreen against the test database: the rule-driven
// posting with the discount's second pass, the fixed kinds from the concepts' links, the closed
// period postings of "MV" and "RB", a preview kept to its period, two workstations posting one
// period at once, and the provision projection read back from its workbook.
#include <gtest/gtest.h>

#include <QDir>
#include <QSpinBox>
#include <QTemporaryDir>

#include "accounting/contabilidad.h"
#include "accounting/frm_contabilizacion_antigua.h"
#include "accounting/pantallas.h"
#include "contabilidad_prueba.h"
#include "members/pantallas.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"
#include "prueba_servicios.h"
#include "ui/pantallas.h"
#include "zentavo/parametros.h"

namespace {

using zv::Valor;
using namespace accounting;

// Besides the shared seed: rule H/I 401111 of the taxed concept for type 001 and the account;
// type 003 of origin "C" with a rule D/T of the untaxed concept; period 202505 with an order
// line of 118.00 of the taxed concept, its discount of -11.80 dated 10/05/2025 and 40.00 of a
// concept without rules, and a document line of -20.00 of the untaxed concept; the taxed
// concept's cash and recognition links; journal lines of the fixed kinds in 202506 and 202507
// (one of them manual) and an "IM" line; orders of 202501 to 202503 for the projection.
void sembrar_antiguas() {
    conexion::Ambito a;
    if (!a) return;
    const char* sentencias[] = {
        "INSERT IGNORE INTO ctb_plcuentas VALUES ('401111', 'IGV POR PAGAR', 'D', '4011', '4', 'PASIVO', 'PASIVO', 5)",
        "INSERT INTO ctb_config_conceptos VALUES ('0000000003', 'IGV ALQUILER', '0001', '401111', '001', 'H', 'I',"
        " 'U0001', '2025-06-01'), ('0000000004', 'APORTE DOCUMENTO', '0002', '121201', '003', 'D', 'T', 'U0001',"
        " '2025-06-01')",
        "INSERT IGNORE INTO ctb_tipo_asientos VALUES ('003', 'VENTAS DEL PERIODO', 1, 'C')",
        "UPDATE cja_conceptos SET db_movcja = '121201', hb_movcja = '701101', db_reconoc = '121201',"
        " hb_reconoc = '701101' WHERE id_concepto = '0001'",
        "INSERT IGNORE INTO prg_periodo VALUES ('202505', 'MAYO - 2025', '2025-05-31'), ('202506', 'JUNIO - 2025', '2025-06-30'),"
        " ('202501', 'ENERO - 2025', '2025-01-31'), ('202502', 'FEBRERO - 2025', '2025-02-28'),"
        " ('202503', 'MARZO - 2025', '2025-03-31'), ('202504', 'ABRIL - 2025', '2025-04-30')",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo, idpuesto) VALUES"
        " ('R000000505', 'I', 'S01', 'R001', '00000505', '2025-05-02', 'S0000001', '202505', 146.20, 146.20, '00001'),"
        " ('R000000501', 'I', 'S01', 'R001', '00000501', '2025-01-03', 'S0000001', '202501', 10, 10, '00001'),"
        " ('R000000502', 'I', 'S01', 'R001', '00000502', '2025-02-03', 'S0000002', '202502', 20, 5, '00002'),"
        " ('R000000503', 'I', 'S01', 'R001', '00000503', '2025-03-03', 'S0000002', '202503', 30, 30, '')",
        "INSERT IGNORE INTO gen_puestos (id_puesto, codinterno, estado) VALUES ('00002', 'B-07', 1)",
        "INSERT IGNORE INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado)"
        " VALUES ('0000000002', '2025-01-01', 'A', 'S0000002', '00002', 1)",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_concep_dscto,"
        " fecha) VALUES ('D000000505', 'R000000505', '0001', 118.00, 118.00, '202505', '', '2025-05-02'),"
        " ('D000000506', 'R000000505', '0003', -11.80, -11.80, '202505', '0001', '2025-05-10'),"
        " ('D000000507', 'R000000505', '0002', 40.00, 40.00, '202505', '', '2025-05-02'),"
        " ('D000000501', 'R000000501', '0001', 10, 10, '202501', '', '2025-01-03'),"
        " ('D000000502', 'R000000502', '0002', 20, 5, '202502', '', '2025-02-03'),"
        " ('D000000503', 'R000000503', '0002', 30, 30, '202503', '', '2025-03-03')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo,"
        " fec_emision, id_persona, razsocial, total, estado) VALUES ('0000000505', 'I', '002', '002', 'B001',"
        " '00000505', '2025-05-20', 'S0000001', 'PEREZ O''NEIL ANA', -20, 1)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, total, id_caja, estado,"
        " fecmovcj) VALUES ('L000000505', '0000000505', '0002', 'APORTE MENSUAL', -20, '001', 1, '2025-05-20')",
        "INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber, tipo_documento, fec_asiento, tipo)"
        " VALUES ('0000000704', '202507', '121201', 9, 0, 'RB', '2025-07-01', ''),"
        " ('0000000705', '202507', '121201', 9, 0, 'RB', '2025-07-01', 'M'),"
        " ('0000000706', '202507', '121201', 7, 0, 'MV', '2025-07-15', ''),"
        " ('0000000707', '202507', '121201', 3, 0, 'IM', '2025-07-20', 'M'),"
        " ('0000000708', '202506', '121201', 5, 0, 'RB', '2025-06-01', ''),"
        " ('0000000709', '202506', '121201', 5, 0, 'MV', '2025-06-01', '')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
    }
}

class Antiguas : public accounting::prueba::BaseContabilidad {
protected:
    // Seeded per case, after the case's state was put back, so that other suites never see it.
    void SetUp() override {
        BaseContabilidad::SetUp();
        sembrar_antiguas();
        ui::registrar_pantallas();
        members::registrar_pantallas();
        accounting::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        auto u = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        zv::ctx().ouser = u;
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
    }
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        zv::ctx().ouser.reset();
        zv::ctx().oparametros.reset();
    }
    static void fijar_fecha(const QDate& d) {
        zv::ctx().reloj_estacion = [d] { return QDateTime(d, QTime(10, 0)); };
    }
    static void elegir(members::cntctbperiodo* c, const QString& periodo) {
        c->SpnAnio->setValue(periodo.left(4).toInt());
        c->CmbPeriodo->set_value(periodo.mid(4, 2));
        emit c->CmbPeriodo->click();
    }
    // The lines of a period and kind as "account|debit|credit|date|source|tipo", in id order.
    static QString lineas(const char* periodo, const char* tipo_documento) {
        return leer(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', id_cuenta, debe, haber, fec_asiento,"
                                   " id_regasiento, tipo) ORDER BY id_registro SEPARATOR ';'), '') FROM ctb_asientos"
                                   " WHERE id_periodo = ? AND tipo_documento = ?"),
                    {periodo, tipo_documento})
            .texto();
    }
    static QString diario() {
        return leer(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', id_registro, id_periodo, tipo_documento,"
                                   " id_cuenta, debe, haber) ORDER BY id_registro SEPARATOR ';'), '') FROM ctb_asientos"))
            .texto();
    }
    template <class F>
    F* abrir(const QString& nombre) {
        const ui::Apertura a = ui::abrir(nombre);
        EXPECT_TRUE(a.abierta) << nombre.toStdString();
        return dynamic_cast<F*>(a.pantalla);
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// One entry type of origin "R": the taxed line split in three on the first day of the period, the
// discount through the rules of the concept it lowers with the sides swapped and dated on its own
// day; a concept without rules listed apart. Origin "C" keeps the sign of the amount.
TEST_F(Antiguas, ContabilizarPeriodoPorReglasConElDescuentoEnSegundaPasada) {
    auto* f = abrir<contabilizar_periodo>(QStringLiteral("contabilizar_periodo"));
    ASSERT_TRUE(f);
    elegir(f->cntperiodo, QStringLiteral("202505"));
    f->cmbtipo->set_value(QStringLiteral("001"));
    emit f->cmbtipo->click();
    ASSERT_EQ(f->lineas().size(), 6u);
    const zv::Cursor& nc = f->grdnocontab->cursor();
    ASSERT_EQ(nc.num_filas(), 1);
    EXPECT_EQ(nc.valor(0, 0).texto(), "0002");
    EXPECT_EQ(nc.valor(0, 1).texto(), "APORTE MENSUAL");
    EXPECT_EQ(nc.valor(0, 2).numero(), zv::Decimal(40));
    f->btncontabilizar->click();
    EXPECT_EQ(lineas("202505", "001"),
              "121201|118.00|0.00|2025-05-01|D000000505|A;701101|0.00|100.00|2025-05-01|D000000505|A;"
              "401111|0.00|18.00|2025-05-01|D000000505|A;121201|0.00|11.80|2025-05-10|D000000506|A;"
              "701101|10.00|0.00|2025-05-10|D000000506|A;401111|1.80|0.00|2025-05-10|D000000506|A");
    EXPECT_EQ(msg().textos().back(),
              "Asientos de Contable\nPROVISION DE ORDENES\nMAYO 2025\nEfectuado satisfactoriamente");
    // The summary by account, in account order.
    const zv::Cursor& r = f->grdresumen->cursor();
    ASSERT_EQ(r.num_filas(), 3);
    EXPECT_EQ(r.valor(0, 0).texto(), "121201");
    EXPECT_EQ(r.valor(0, 2).numero(), zv::Decimal(118));
    EXPECT_EQ(r.valor(0, 3).numero(), zv::Decimal::desde_texto("11.80").value());

    f->cmbtipo->set_value(QStringLiteral("003"));
    emit f->cmbtipo->click();
    f->btncontabilizar->click();
    EXPECT_EQ(lineas("202505", "003"), "121201|-20.00|0.00|2025-05-20|L000000505|A");
    // December as the chooser shows it.
    elegir(f->cntperiodo, QStringLiteral("202412"));
    f->btncontabilizar->click();
    EXPECT_TRUE(msg().textos().back().contains(QStringLiteral("\nDICIEMRBE 2024\n")));
    f->cerrar();
}

// Origin "C" splits a document line as it stores it: an expense line net of its detraction
// posts the invoice's whole tax, its base being the rest of the line.
TEST_F(Antiguas, ContabilizarPeriodoSeparaLaLineaComoLaGuarda) {
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO ctb_config_conceptos VALUES"
                                       " ('0000000011', 'X', '0001', '701101', '003', 'D', 'A', 'U0001', '2025-06-01'),"
                                       " ('0000000012', 'X', '0001', '401111', '003', 'D', 'I', 'U0001', '2025-06-01'),"
                                       " ('0000000013', 'X', '0001', '121201', '003', 'H', 'T', 'U0001', '2025-06-01')")),
              0);
    ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie,"
                                       " correlativo, fec_emision, total, estado) VALUES"
                                       " ('0000000506', 'E', '005', 'E001', '00000506', '2025-05-21', 590, 1)")),
              1);
    ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, subtotal,"
                                       " impuesto, total, estado) VALUES ('L000000506', '0000000506', '0001', 500, 90, 519.20, 1)")),
              1);
    auto* f = abrir<contabilizar_periodo>(QStringLiteral("contabilizar_periodo"));
    ASSERT_TRUE(f);
    elegir(f->cntperiodo, QStringLiteral("202505"));
    f->cmbtipo->set_value(QStringLiteral("003"));
    emit f->cmbtipo->click();
    f->btncontabilizar->click();
    EXPECT_EQ(lineas("202505", "003"),
              "121201|-20.00|0.00|2025-05-20|L000000505|A;701101|429.20|0.00|2025-05-21|L000000506|A;"
              "401111|90.00|0.00|2025-05-21|L000000506|A;121201|0.00|519.20|2025-05-21|L000000506|A");
    f->cerrar();
}

// The fixed kinds: No to the question changes nothing; "RB" lines on the first day of the period,
// "MV" and "RC" on their rows' dates; every earlier line of the kind goes, manual lines of other
// kinds stay.
TEST_F(Antiguas, ClasesFijasDesdeLosVinculosDelConcepto) {
    struct Caso {
        const char* tipo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"RB", "121201|236.00|0.00|2025-07-01|D000000001|;701101|0.00|236.00|2025-07-01|D000000001|"},
        {"MV", "121201|236.00|0.00|2025-07-15|L000000001|;701101|0.00|236.00|2025-07-15|L000000001|"},
        {"RC", "121201|236.00|0.00|2025-07-15|L000000001|;701101|0.00|236.00|2025-07-15|L000000001|"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        reponer_estado();
        sembrar_antiguas();
        const QString antes = diario();
        auto* f = abrir<frm_contabilizacion_asientos>(QStringLiteral("frm_contabilización_asientos"));
        ASSERT_TRUE(f);
        elegir(f->cntperiodo, QStringLiteral("202507"));
        f->cmbtipo->set_value(QString::fromLatin1(c.tipo));
        emit f->cmbtipo->click();
        const zv::Cursor& v = f->grdvinculados->cursor();
        ASSERT_EQ(v.num_filas(), 2);
        EXPECT_EQ(v.valor(0, 0).texto(), "121201");
        EXPECT_EQ(v.valor(0, 1).texto(), "EMITIDAS EN CARTERA");
        ASSERT_GT(f->grdsinvincular->cursor().num_filas(), 0);
        EXPECT_EQ(f->grdsinvincular->cursor().valor(0, 0).texto(), "0002");
        msg().responder(zv::Respuesta::No);
        f->btncontabilizar->click();
        EXPECT_EQ(msg().cajas().back().titulo, "Confirme Acción");
        EXPECT_EQ(diario(), antes);
        EXPECT_FALSE(f->cerrado());
        msg().responder(zv::Respuesta::Si);
        f->btncontabilizar->click();
        EXPECT_EQ(msg().textos().back(), "Proceso de Contabilización Efectuado");
        EXPECT_EQ(lineas("202507", c.tipo), QString::fromLatin1(c.esperado));
        EXPECT_EQ(lineas("202507", "IM"), "121201|3.00|0.00|2025-07-20||M");
        EXPECT_EQ(lineas("202506", c.tipo), c.tipo == QLatin1String("RC") ? "" : "121201|5.00|0.00|2025-06-01||");
    }
}

// With the workstation's date at 14/08/2026 the closed-period postings refuse 202608 and accept
// 202607. A provision row without a link is counted apart and not posted; posting takes away every
// earlier "RB" line of the period.
TEST_F(Antiguas, PeriodoCerradoYProvisionesSinVinculo) {
    fijar_fecha(QDate(2026, 8, 14));
    for (const char* nombre : {"frm_procesar_asientos", "frm_procesar_provision"}) {
        SCOPED_TRACE(nombre);
        auto* f = abrir<frm_procesar_base>(QString::fromLatin1(nombre));
        ASSERT_TRUE(f);
        elegir(f->cntperiodo, QStringLiteral("202608"));
        f->btnprevisualizar->click();
        EXPECT_EQ(msg().textos().back(), "No se puede procesar datos del periodo actual o a futuro");
        const int cajas = static_cast<int>(msg().cajas().size());
        elegir(f->cntperiodo, QStringLiteral("202607"));
        f->btnprevisualizar->click();
        EXPECT_EQ(static_cast<int>(msg().cajas().size()), cajas);
        f->cerrar();
    }
    auto* f = abrir<frm_procesar_base>(QStringLiteral("frm_procesar_provision"));
    ASSERT_TRUE(f);
    elegir(f->cntperiodo, QStringLiteral("202507"));
    f->btnprevisualizar->click();
    EXPECT_EQ(f->se_contabilizan()->text(), "2");
    EXPECT_EQ(f->no_contabilizan()->text(), "4");
    EXPECT_EQ(f->total_registros()->text(), "6");
    const zv::Cursor& d = f->grddetalle->cursor();
    ASSERT_EQ(d.num_filas(), 6);
    EXPECT_EQ(d.valor(0, 0).texto(), "000000000000");
    const int aporte = d.localizar(QStringLiteral("id_concepto"), Valor("0002"));
    EXPECT_EQ(d.valor(aporte, 1).texto(), "APORTE MENSUAL (SIN VINC. CUENTA)");
    f->btncontabilizar->click();
    EXPECT_EQ(msg().textos().back(), "Se contabilizo las provisiones de contabilización");
    EXPECT_TRUE(f->cerrado());
    EXPECT_EQ(lineas("202507", "RB"), "121201|236.00|0.00|2025-07-01|D000000001|;701101|0.00|236.00|2025-07-01|D000000001|");
    EXPECT_EQ(lineas("202507", "MV"), "121201|7.00|0.00|2025-07-15||");
}

// A preview of 202506 followed by a change of the chooser to 202507: "Contabilizar" writes nothing
// in either period.
TEST_F(Antiguas, UnaPrevisualizacionSoloSeContabilizaEnSuPeriodo) {
    for (const char* nombre : {"frm_contabilización_asientos", "frm_procesar_asientos", "frm_procesar_provision"}) {
        SCOPED_TRACE(nombre);
        const QString antes = diario();
        const ui::Apertura a = ui::abrir(QString::fromUtf8(nombre));
        ASSERT_TRUE(a.pantalla);
        members::cntctbperiodo* periodo = a.pantalla->findChild<members::cntctbperiodo*>();
        elegir(periodo, QStringLiteral("202506"));
        if (auto* c = dynamic_cast<frm_contabilizacion_asientos*>(a.pantalla)) {
            c->cmbtipo->set_value(QStringLiteral("RB"));
            emit c->cmbtipo->click();
        } else {
            dynamic_cast<frm_procesar_base*>(a.pantalla)->btnprevisualizar->click();
        }
        elegir(periodo, QStringLiteral("202507"));
        a.pantalla->findChild<ui::btn*>(QStringLiteral("btncontabilizar"))->click();
        EXPECT_EQ(diario(), antes);
        EXPECT_EQ(msg().textos().back(), nombre[4] == u'c' ? "Visualice la información del periodo antes de contabilizar"
                                                           : "Previsualice la información del periodo antes de contabilizar");
        a.pantalla->cerrar();
    }
}

// A run refused by the server half-way leaves the period as it was and the screen open.
TEST_F(Antiguas, UnFalloAMitadDejaElPeriodoComoEstaba) {
    const QString antes = diario();
    auto* f = abrir<frm_procesar_base>(QStringLiteral("frm_procesar_asientos"));
    ASSERT_TRUE(f);
    elegir(f->cntperiodo, QStringLiteral("202507"));
    f->btnprevisualizar->click();
    ASSERT_EQ(f->grddetalle->cursor().num_filas(), 6);
    auto sentencia = [](const QString& sql) {
        conexion::Ambito a;
        return gestor_bd::ejecutar_sentencia(a.cn(), sql);
    };
    ASSERT_EQ(sentencia(QStringLiteral("CREATE TRIGGER zt_mv_rechaza BEFORE INSERT ON ctb_asientos FOR EACH ROW IF"
                                       " NEW.id_cuenta = '701101' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT ="
                                       " 'Linea rechazada'; END IF")),
              0);
    f->btncontabilizar->click();
    sentencia(QStringLiteral("DROP TRIGGER zt_mv_rechaza"));
    EXPECT_EQ(msg().textos().back(), "No se puede contabilizar");
    EXPECT_FALSE(f->cerrado());
    EXPECT_EQ(diario(), antes);
    f->cerrar();
}

// Two workstations end a posting of "MV" for one period at the same moment: one set of lines stays.
TEST_F(Antiguas, DosEstacionesContabilizandoElMismoPeriodoDejanUnJuego) {
    std::vector<long long> corridas(2, 0);
    zv::prueba::en_estaciones(2, [&](int i, conexion::MySql& cn) {
        conexion::Ambito a(cn);
        auto c = gestor_bd::consultar(cn, QStringLiteral("CALL ctb_corrida_asientos_iniciar('202507', 'MV', 'U0001')"));
        ASSERT_TRUE(c && !c->vacio());
        corridas[i] = c->valor(0, 0).entero();
        QString json = QStringLiteral("[");
        for (int n = 0; n < 50; ++n)
            json += QStringLiteral("%1[\"121201\",\"%2.00\",\"0.00\",\"E%3\",\"2025-07-15\",\"\",\"\",\"\"]")
                        .arg(n ? QStringLiteral(",") : QString())
                        .arg(i + 1)
                        .arg(n, 9, 10, QChar(u'0'));
        json += u']';
        ASSERT_EQ(zv::prueba::llamar(cn, QStringLiteral("ctb_corrida_asientos_cargar"), {Valor(corridas[i]), Valor(1), Valor(json)}), 1);
    });
    std::vector<int> ok(2, 0);
    zv::prueba::en_estaciones(2, [&](int i, conexion::MySql& cn) {
        ok[i] = zv::prueba::llamar(cn, QStringLiteral("ctb_corrida_asientos_aplicar"),
                                   {Valor(corridas[i]), Valor("202507"), Valor("MV"), Valor(""), Valor("T"), Valor("C"),
                                    Valor(QDate(2026, 7, 27)), Valor("U0001"), Valor(50)});
    });
    EXPECT_EQ(ok[0] + ok[1], 2) << "ninguna de las dos falla";
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_asientos WHERE id_periodo = '202507' AND tipo_documento = 'MV'"))
                  .entero(),
              50);
    // All of one run: one debit amount only.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(DISTINCT debe) FROM ctb_asientos WHERE id_periodo = '202507'"
                                  " AND tipo_documento = 'MV'")).entero(),
              1);
}

// The projection from "ENERO - 2025" to "MARZO - 2025": the names in D3 and D4, one row per
// provision from row 8, newest period first, column N by the stall's kind. The first period
// after the last: its message and no file.
TEST_F(Antiguas, ProyeccionDeProvisionEnSuLibro) {
    QTemporaryDir programa;
    const QString repo = zv::ctx().carpeta_programa;
    ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Plantillas"))));
    ASSERT_TRUE(QFile::copy(repo + QStringLiteral("/Plantillas/plProvision.xlsx"),
                            programa.filePath(QStringLiteral("Plantillas/plProvision.xlsx"))));
    zv::ctx().carpeta_programa = programa.path();
    QStringList abiertos;
    auto previo = shell::instalar_lanzador([&](const QString&, const QStringList& args) {
        abiertos << args;
        return true;
    });
    auto exportados = [&] {
        return QDir(programa.filePath(QStringLiteral("OutFile"))).entryList({QStringLiteral("Pdr*.xlsx")}, QDir::Files);
    };
    guion->responder(QStringLiteral("frm_provicion"), [&](ui::form_base& b) {
        auto& f = dynamic_cast<frm_provicion&>(b);
        f.cmbdesde->set_value(QStringLiteral("202503"));
        f.cmbhasta->set_value(QStringLiteral("202501"));
        f.btngenerar->click();
        EXPECT_EQ(msg().textos().back(), "Error de incoherencia de inicio o fin");
        EXPECT_TRUE(exportados().isEmpty());
        f.cmbdesde->set_value(QStringLiteral("202501"));
        f.cmbhasta->set_value(QStringLiteral("202503"));
        f.btngenerar->click();
    });
    ui::abrir(QStringLiteral("frm_provicion"));
    shell::instalar_lanzador(previo);
    EXPECT_EQ(msg().textos().back(), "Excel generado");
    EXPECT_EQ(abiertos.size(), 1);
    const QStringList l = exportados();
    ASSERT_EQ(l.size(), 1);
    const auto hoja = excel::leer_hoja(programa.filePath(QStringLiteral("OutFile/") + l.first()));
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(h.valor(QStringLiteral("D3")).texto(), "ENERO - 2025");
    EXPECT_EQ(h.valor(QStringLiteral("D4")).texto(), "MARZO - 2025");
    struct Fila {
        int fila;
        const char* periodo;
        const char* persona;
        const char* monto;
        const char* puesto;
        const char* asignacion;
    };
    const Fila filas[] = {{8, "202503", "S0000002", "30", "", " "},
                          {9, "202502", "S0000002", "20", "B-07", "ALQUILADO"},
                          {10, "202501", "S0000001", "10", "A-01", "ASIGNADO POR SOCIO"}};
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.fila);
        EXPECT_EQ(h.valor(f.fila, 10).texto(), f.periodo);
        EXPECT_EQ(h.valor(f.fila, 1).texto(), f.persona);
        EXPECT_EQ(h.valor(f.fila, 7).numero(), zv::Decimal::desde_texto(f.monto).value());
        EXPECT_EQ(h.valor(f.fila, 13).texto(), f.puesto);
        EXPECT_EQ(h.valor(f.fila, 14).texto(), f.asignacion);
    }
    EXPECT_EQ(h.ultima_fila_con_valor(1), 10);
}

}  // namespace
