// The journal reports: the trial balance by account level and the journal-line spreadsheet
// written into copies of their templates and read back, the roll-up over random charts, and the
// entries by document printed to PDF.
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "plataforma/excel.h"
#include "plataforma/shell.h"
#include "reportes_prueba.h"
#include "reports/reportes.h"

namespace {

using reports::prueba::BaseReportes;
using zv::Decimal;
using zv::Valor;

// Under the installed chart (its sub-accounts 101 and 121 kept as installed): title 10 with
// sub-accounts 101 > 1011 > 10111 and details 101111 and 101112 (10111 also posted directly);
// title 12 with sub-account 121 and details 12101 and 12102;
// title 14 with a detail hanging directly under it; sub-accounts 5011 and 50111 whose parent
// links form a loop, and 509 whose parent is not in the chart. Lines of 202401 (and one of
// 202402) on them, one on an account not in the chart; document F001-00000001 of person
// 00012345 with two lines, an order line of person 00000077 without a document.
void sembrar_asientos() {
    conexion::Ambito a;
    if (!a) return;
    const char* sentencias[] = {
        // Under the installed titles, each with its title's classification.
        "INSERT IGNORE INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre, id_clasifica, desc_clasifica,"
        " desc_subclasifica) SELECT n.id_cuenta, n.descripcion, n.tipo, n.id_padre, t.id_clasifica, t.desc_clasifica,"
        " t.desc_subclasifica FROM (SELECT '101' AS id_cuenta, 'CAJA' AS descripcion, 'S' AS tipo, '10' AS id_padre"
        " UNION ALL SELECT '1011', 'CAJA CHICA', 'S', '101' UNION ALL SELECT '10111', 'CAJA SOLES', 'S', '1011'"
        " UNION ALL SELECT '101111', 'CAJA PRINCIPAL', 'D', '10111' UNION ALL SELECT '101112', 'CAJA SECUNDARIA', 'D', '10111'"
        " UNION ALL SELECT '121', 'FACTURAS', 'S', '12' UNION ALL SELECT '12101', 'EN CARTERA', 'D', '121'"
        " UNION ALL SELECT '12102', 'EN COBRANZA', 'D', '121' UNION ALL SELECT '149', 'PERSONAL', 'D', '14'"
        " UNION ALL SELECT '5011', 'ACCIONES', 'S', '50111' UNION ALL SELECT '50111', 'ACCIONES COMUNES', 'S', '5011'"
        " UNION ALL SELECT '501111', 'APORTES', 'D', '50111' UNION ALL SELECT '509', 'HUERFANA', 'S', '508') n"
        " JOIN ctb_plcuentas t ON t.id_cuenta = LEFT(n.id_cuenta, 2)",
        "INSERT IGNORE INTO prg_periodo VALUES ('202401', 'ENERO - 2024', '2024-01-31'), ('202402', 'FEBRERO - 2024', '2024-02-29')",
        "INSERT IGNORE INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres) VALUES"
        " ('00012345', '01234567', '10012345678', 'DIAZ', 'RUIZ', 'LUZ'), ('00000077', '00000077', '', 'SOTO', 'PAZ', 'LEO')",
        "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion, estado) VALUES ('001', 'FACTURA', 1)",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, numdni, numruc, razsocial, total, estado) VALUES"
        " ('DC00000001', 'I', '001', 'F001', '00000001', '2024-01-20', '00012345', '01234567', '10012345678',"
        " 'DIAZ RUIZ LUZ', 40, 1)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo) VALUES ('RC00000001', 'I', 'S01', 'R001', '00000077', '2024-01-03', '00000077',"
        " '202401', 100, 100)",
        "INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber, tipo_documento, fec_asiento, tipo,"
        " torigen, id_cabecera) VALUES"
        " ('0000090001', '202401', '101111', 40, 0, '001', '2024-01-20', 'A', 'C', 'DC00000001'),"
        " ('0000090002', '202401', '101112', 0, 15, '001', '2024-01-20', 'A', 'C', 'DC00000001'),"
        " ('0000090003', '202401', '10111', 5, 0, 'IM', '2024-01-25', 'M', '', ''),"
        " ('0000090004', '202401', '12101', 100, 0, '001', '2024-01-01', 'A', 'R', 'RC00000001'),"
        " ('0000090005', '202401', '12102', 50, 0, '001', '2024-01-01', 'A', 'R', 'RC00000001'),"
        " ('0000090006', '202401', '149', 7, 0, 'IM', '2024-01-25', 'M', '', ''),"
        " ('0000090007', '202401', '501111', 0, 30, 'IM', '2024-01-25', 'M', '', ''),"
        " ('0000090008', '202401', '999999', 99, 0, 'IM', '2024-01-25', 'M', '', ''),"
        " ('0000090009', '202402', '101111', 1000, 0, 'IM', '2024-02-01', 'M', '', '')",
    };
    for (const char* s : sentencias) {
        if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
    }
}

class AsientosContables : public reports::prueba::BaseExportes {
protected:
    // Seeded per case, after the case's state was put back, so that other suites never see it.
    void SetUp() override {
        BaseExportes::SetUp();
        sembrar_asientos();
        preparar_carpeta({QStringLiteral("AsPlCta.xlsx"), QStringLiteral("plDetAsientos.xlsx")},
                         {QStringLiteral("rpt_doccontabilizados.zrl")});
    }
    // The only export of OutFile/, read back.
    std::optional<excel::Hoja> hoja_exportada() {
        const QString ruta = exportado(QStringLiteral("Pdr"));
        if (ruta.isEmpty()) return std::nullopt;
        EXPECT_TRUE(ruta.endsWith(QLatin1String(".xlsx")));
        return excel::leer_hoja(ruta);
    }
};

QString celda(const excel::Hoja& h, int fila, int columna) { return h.valor(fila, columna).texto(); }

int leer_cuenta(const QString& sql) {
    conexion::Ambito a;
    auto c = a ? gestor_bd::consultar(a.cn(), sql) : std::nullopt;
    return c && !c->vacio() ? static_cast<int>(c->valor(0, 0).entero()) : -1;
}

// The sheet row whose "Id. Cuenta" column holds the code, or 0.
int fila_de(const excel::Hoja& h, int col_codigo, const QString& codigo) {
    for (int f = 7; f <= h.ultima_fila(); ++f)
        if (celda(h, f, col_codigo) == codigo) return f;
    return 0;
}

// The chart's deepest code has six characters: five levels, amount columns 2 to 11, "Id. Cuenta"
// in 12. Every amount reaches each of its parents once however deep (a sub-account's own postings
// too); a detail directly under a title and a line on an account outside the chart reach nothing;
// the loop in the parent links and the missing parent still give their rows.
TEST_F(AsientosContables, BalancePorNivelesSumaCadaMontoUnaVezEnCadaPadre) {
    datos::Reportes().asientos_x_periodo(QStringLiteral("202401"), QStringLiteral("202401"), false, QStringLiteral("0"),
                                         QStringLiteral("0"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    EXPECT_EQ(abiertos.size(), 1);
    const auto hoja = hoja_exportada();
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(celda(h, 4, 1), QStringLiteral("DESDE ENERO - 2024 HASTA ENERO - 2024"));
    // As many pairs as the deepest level of the whole chart (other tests may add deeper accounts).
    int niveles = 0;
    while (celda(h, 6, 2 + 2 * niveles) == QLatin1String("DEBE")) {
        EXPECT_EQ(celda(h, 6, 3 + 2 * niveles), QStringLiteral("HABER"));
        ++niveles;
    }
    ASSERT_GE(niveles, 5);
    const int col_codigo = 2 * niveles + 2;
    EXPECT_EQ(celda(h, 6, col_codigo), QStringLiteral("Id. Cuenta"));
    EXPECT_EQ(celda(h, 6, col_codigo + 1), QStringLiteral("Descripción"));
    struct Caso {
        const char* cuenta;
        int nivel;
        const char* debe;
        const char* haber;
        const char* columna1;
    };
    const Caso casos[] = {
        {"10", 1, "45", "15", "10 - EFECTIVO Y EQUIVALENTES DE EFECTIVO"},
        {"101", 2, "45", "15", "   101 - CAJA"},
        {"1011", 3, "45", "15", "      1011 - CAJA CHICA"},
        {"10111", 4, "45", "15", "         10111 - CAJA SOLES"},
        {"101111", 5, "40", "0", "            101111 - CAJA PRINCIPAL"},
        {"101112", 5, "0", "15", "            101112 - CAJA SECUNDARIA"},
        {"12", 1, "150", "0", "12 - CUENTAS POR COBRAR COMERCIALES - TERCEROS"},
        {"121", 2, "150", "0", "   121 - FACTURAS, BOLETAS Y OTROS COMPROBANTES POR COBRAR"},  // as installed
        {"14", 1, "0", "0", nullptr},
        {"149", 2, "7", "0", "   149 - PERSONAL"},
        {"50", 1, "0", "0", "50 - CAPITAL"},
        {"50111", 4, "0", "30", "         50111 - ACCIONES COMUNES"},
        {"5011", 3, "0", "30", "      5011 - ACCIONES"},
        {"509", 2, "0", "0", "   509 - HUERFANA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        const int f = fila_de(h, col_codigo, QString::fromLatin1(c.cuenta));
        ASSERT_GT(f, 0);
        if (c.columna1) {
            EXPECT_EQ(celda(h, f, 1), QString::fromLatin1(c.columna1));
        }
        const int propia = 2 * (niveles - c.nivel) + 2;
        for (int col = 2; col <= 2 * niveles + 1; ++col) {
            const char* esperado = col == propia ? c.debe : col == propia + 1 ? c.haber : "0";
            EXPECT_EQ(h.valor(f, col).numero(), Decimal::desde_texto(QString::fromLatin1(esperado)).value()) << col;
        }
    }
    // One row per chart account, the account outside the chart not among them.
    EXPECT_EQ(h.ultima_fila_con_valor(col_codigo) - 6,
              leer_cuenta(QStringLiteral("SELECT COUNT(*) FROM ctb_plcuentas")));
    EXPECT_EQ(fila_de(h, col_codigo, QStringLiteral("999999")), 0);
}

// With the filter only the titles from the first to the last at every level, and as many amount
// columns as the whole chart needs.
TEST_F(AsientosContables, ElFiltroDeTitulosConservaLasColumnasDelPlanEntero) {
    datos::Reportes().asientos_x_periodo(QStringLiteral("202401"), QStringLiteral("202402"), true, QStringLiteral("12"),
                                         QStringLiteral("14"));
    const auto hoja = hoja_exportada();
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(celda(h, 4, 1), QStringLiteral("DESDE ENERO - 2024 HASTA FEBRERO - 2024"));
    int niveles = 0;
    while (celda(h, 6, 2 + 2 * niveles) == QLatin1String("DEBE")) ++niveles;
    ASSERT_GE(niveles, 5) << "the columns of the whole chart";
    const int col_codigo = 2 * niveles + 2;
    EXPECT_EQ(celda(h, 6, col_codigo), QStringLiteral("Id. Cuenta"));
    QStringList codigos;
    for (int f = 7; f <= h.ultima_fila_con_valor(col_codigo); ++f) codigos << celda(h, f, col_codigo);
    for (const char* c : {"12", "121", "12101", "12102", "13", "14", "149"})
        EXPECT_TRUE(codigos.contains(QString::fromLatin1(c))) << c;
    for (const QString& c : codigos) {
        const int titulo = c.left(2).toInt();
        EXPECT_TRUE(titulo >= 12 && titulo <= 14) << c.toStdString();
    }
}

TEST_F(AsientosContables, SinPlantillaNoHayArchivo) {
    QFile::remove(programa.filePath(QStringLiteral("Plantillas/AsPlCta.xlsx")));
    datos::Reportes().asientos_x_periodo(QStringLiteral("202401"), QStringLiteral("202401"), false, QStringLiteral("0"),
                                         QStringLiteral("0"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
    EXPECT_TRUE(exportados(QStringLiteral("Pdr")).isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
}

// A random chart of up to seven levels (codes of 2, 3, 4, 5, 6, 8 and 10 characters) and a few
// hundred lines on random accounts of every kind: each title's pair equals the sum of the
// postings of every account below it, but for details hanging directly under a title.
TEST(BalancePorNiveles, CadaTituloSumaLoQueTieneDebajo) {
    const int largos[] = {2, 3, 4, 5, 6, 8, 10};
    for (quint32 semilla : {1u, 7u, 42u, 2024u, 99991u}) {
        SCOPED_TRACE(semilla);
        QRandomGenerator azar(semilla);
        zv::Cursor plan(QStringLiteral("plan"), {{QStringLiteral("id_cuenta")}, {QStringLiteral("descripcion")},
                                                 {QStringLiteral("tipo")}, {QStringLiteral("id_padre")}});
        struct Cuenta {
            QString codigo, padre, tipo;
            int nivel;
        };
        std::vector<Cuenta> cuentas;
        for (int t = 10; t < 10 + 4; ++t) cuentas.push_back({QString::number(t), QString(), QStringLiteral("T"), 0});
        for (int i = 0; i < 300; ++i) {
            // A parent among the titles and sub-accounts made so far, one level down.
            std::vector<int> padres;
            for (int k = 0; k < static_cast<int>(cuentas.size()); ++k)
                if (cuentas[k].tipo != QLatin1String("D") && cuentas[k].nivel < 6) padres.push_back(k);
            const Cuenta p = cuentas[padres[azar.bounded(static_cast<int>(padres.size()))]];
            const int nivel = p.nivel + 1;
            QString codigo = p.codigo + QString::number(azar.bounded(1000000)).rightJustified(largos[nivel] - p.codigo.size(), u'0').right(largos[nivel] - p.codigo.size());
            if (std::any_of(cuentas.begin(), cuentas.end(), [&](const Cuenta& c) { return c.codigo == codigo; })) continue;
            cuentas.push_back({codigo, p.codigo, azar.bounded(3) == 0 ? QStringLiteral("D") : QStringLiteral("S"), nivel});
        }
        for (const Cuenta& c : cuentas) plan.agregar_fila({Valor(c.codigo), Valor(c.codigo), Valor(c.tipo), Valor(c.padre)});
        zv::Cursor lineas(QStringLiteral("lineas"), {{QStringLiteral("id_cuenta")},
                                                     {QStringLiteral("debe"), zv::TipoColumna::Numero},
                                                     {QStringLiteral("haber"), zv::TipoColumna::Numero}});
        std::map<QString, std::pair<Decimal, Decimal>> esperado;
        for (int i = 0; i < 400; ++i) {
            const Cuenta& c = cuentas[azar.bounded(static_cast<int>(cuentas.size()))];
            const Decimal d = Decimal(static_cast<int>(azar.bounded(100000))) / Decimal(100);
            const bool es_debe = azar.bounded(2) == 0;
            lineas.agregar_fila({Valor(c.codigo), Valor(es_debe ? d : Decimal()), Valor(es_debe ? Decimal() : d)});
            // What the title of its branch takes: all but a title's own and a detail directly under it.
            if (c.tipo == QLatin1String("T") || (c.tipo == QLatin1String("D") && c.nivel == 1)) continue;
            auto& e = esperado[c.codigo.left(2)];
            (es_debe ? e.first : e.second) += d;
        }
        const zv::Cursor b = datos::Reportes::balance_por_niveles(plan, lineas);
        ASSERT_EQ(b.num_filas(), static_cast<int>(cuentas.size()));
        for (int t = 10; t < 14; ++t) {
            const QString titulo = QString::number(t);
            const int f = b.localizar(QStringLiteral("id_cuenta"), Valor(titulo));
            // A title's own postings stay in its row.
            const Decimal propio_debe = lineas.sumar(QStringLiteral("debe"), [&](const zv::Cursor& l, int r) {
                return l.valor(r, 0).texto() == titulo;
            });
            const Decimal propio_haber = lineas.sumar(QStringLiteral("haber"), [&](const zv::Cursor& l, int r) {
                return l.valor(r, 0).texto() == titulo;
            });
            EXPECT_EQ(b.valor(f, QStringLiteral("debe")).numero(), esperado[titulo].first + propio_debe) << titulo.toStdString();
            EXPECT_EQ(b.valor(f, QStringLiteral("haber")).numero(), esperado[titulo].second + propio_haber)
                << titulo.toStdString();
        }
    }
}

// The journal-line spreadsheet: the period names in B3 and B4, one row per line of the range from
// row 7 in the query's order, person ids and identity and tax numbers kept as texts.
TEST_F(AsientosContables, DetalleDeAsientosConservaLosCerosDeLosDocumentos) {
    datos::Reportes().asientos_detallado_por_periodo(QStringLiteral("202401"), QStringLiteral("202401"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    EXPECT_EQ(abiertos.size(), 1);
    const auto hoja = hoja_exportada();
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(celda(h, 3, 2), QStringLiteral("ENERO - 2024"));
    EXPECT_EQ(celda(h, 4, 2), QStringLiteral("ENERO - 2024"));
    EXPECT_EQ(h.ultima_fila_con_valor(1), 7 + 8 - 1);
    const int f = [&] {
        for (int r = 7; r <= 14; ++r)
            if (celda(h, r, 1) == QLatin1String("0000090001")) return r;
        return 0;
    }();
    ASSERT_GT(f, 0);
    EXPECT_EQ(h.valor(f, 2).fecha(), QDate(2024, 1, 20));
    EXPECT_EQ(celda(h, f, 3), QStringLiteral("101111"));
    EXPECT_EQ(celda(h, f, 4), QStringLiteral("CAJA PRINCIPAL"));
    EXPECT_EQ(h.valor(f, 5).numero(), Decimal(40));
    EXPECT_EQ(h.valor(f, 6).numero(), Decimal(0));
    EXPECT_EQ(celda(h, f, 7), QStringLiteral("F001-00000001"));
    EXPECT_TRUE(h.valor(f, 8).es_texto());
    EXPECT_EQ(celda(h, f, 8), QStringLiteral("00012345"));
    EXPECT_EQ(celda(h, f, 9), QStringLiteral("01234567"));
    EXPECT_EQ(celda(h, f, 10), QStringLiteral("10012345678"));
    EXPECT_EQ(celda(h, f, 11), QStringLiteral("DIAZ RUIZ LUZ"));
}

// The entries by document: each document's lines together under its head, with the period names.
TEST_F(AsientosContables, AsientosPorDocumentoJuntanLasLineasDeCadaDocumento) {
    responder_dialogo(QStringLiteral("rpt_doccontabilizados|PDF|  1|0"));
    datos::Reportes().asientos_documentos_periodo(QStringLiteral("202401"), QStringLiteral("202401"));
    EXPECT_EQ(guion->pantallas(), QStringList{QStringLiteral("frm_imprimir_reporte")});
    EXPECT_EQ(guion->aperturas().front().argumentos.at(1).texto(), QStringLiteral("C"));
    const QString t = unico_trabajo();
    EXPECT_TRUE(t.contains(QStringLiteral("DESDE ENERO - 2024 HASTA ENERO - 2024"))) << t.toStdString();
    const int cabeza = t.indexOf(QStringLiteral("FACTURA F001-00000001"));
    ASSERT_GE(cabeza, 0) << t.toStdString();
    const int principal = t.indexOf(QStringLiteral("CAJA PRINCIPAL"));
    const int secundaria = t.indexOf(QStringLiteral("CAJA SECUNDARIA"));
    const int cartera = t.indexOf(QStringLiteral("EN CARTERA"));
    // The document's two lines right after its head, before the lines of other origins.
    EXPECT_GT(principal, cabeza);
    EXPECT_GT(secundaria, principal);
    const QString bloque = t.mid(cabeza, secundaria - cabeza);
    EXPECT_FALSE(bloque.contains(QStringLiteral("EN CARTERA")));
    EXPECT_GE(cartera, 0);
    EXPECT_TRUE(cartera < cabeza || cartera > secundaria);
    EXPECT_FALSE(t.contains(QStringLiteral("1,000.00")));  // the line of 202402
}

}  // namespace
