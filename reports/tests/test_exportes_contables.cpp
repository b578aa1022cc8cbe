// The accounting outputs no screen calls: the ledger of a period printed to PDF, the concepts'
// ledger links, and every concept's slot accounts written into a copy of PlConfConceptos.xlsx.
#include <QDir>

#include "plataforma/excel.h"
#include "reportes_prueba.h"
#include "reports/reportes.h"
#include "zentavo/mensajes.h"

namespace {

using reports::prueba::BaseReportes;
using zv::Valor;

// Concept 0401 (its slot row, every account different, is written by the case that reads it);
// 0402 without a slot row and with a ledger link of its own to title 13. Ledger lines of 202211 on the installed titles 16 and 11.
void sembrar_contables() {
    // Static for the same reason as in any one-time seed: the ledger lines and the concepts have
    // fixed identifiers and are inserted without IGNORE.
    static bool hecho = false;
    // The ledger lines go in out of order on purpose: title 16 comes before title 11, and within
    // 11 the 5th comes before the 2nd. A report that followed the record numbers instead of
    // sorting would fail the order checks.
    reports::prueba::sembrar_una_vez(hecho, {
        "INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, ahorro, ingreso, egreso, afecto_impuesto, estado,"
        " db_provic) VALUES ('0401', 'CUOTA EXTRAORDINARIA', 'EXTRA', 0, 1, 0, 1, 1, 'XXXXXXXXXXXX'),"
        " ('0402', 'COMPRA DE UTILES', 'UTILES', 0, 0, 1, 0, 0, '13')",
        "INSERT IGNORE INTO prg_periodo VALUES ('202211', 'NOVIEMBRE - 2022', '2022-11-30')",
        "INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber, tipo_documento, fec_asiento, tipo)"
        " VALUES ('0000094001', '202211', '16', 0, 18, 'IM', '2022-11-05', 'M'),"
        " ('0000094002', '202211', '11', 118, 0, 'IM', '2022-11-05', 'M'),"
        " ('0000094003', '202211', '11', 0, 30, 'IM', '2022-11-02', 'M')",
    });
}

// Fixture for outputs called straight on datos::Reportes, with no form in between. It prepares one
// workbook template and two report layouts, as these cases both export and print.
class Contables : public reports::prueba::BaseExportes {
protected:
    static void SetUpTestSuite() {
        BaseReportes::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        sembrar_contables();
    }
    void SetUp() override {
        BaseExportes::SetUp();
        preparar_carpeta({QStringLiteral("PlConfConceptos.xlsx")},
                         {QStringLiteral("Libro_Mayor.zrl"), QStringLiteral("rpt_concepto_ctactable.zrl")});
    }
};

// Exercises the ordering alone, on a cursor built in memory, so the result does not depend on the
// seeded ledger.
TEST_F(Contables, ElMayorVaPorCuentaYLuegoPorFecha) {
    zv::Cursor lineas(QStringLiteral("x"), {{QStringLiteral("id_cuenta")}, {QStringLiteral("fec_asiento"), zv::TipoColumna::Fecha}});
    const std::pair<const char*, QDate> filas[] = {{"4011", QDate(2022, 11, 1)}, {"1011", QDate(2022, 11, 9)},
                                                   {"1011", QDate(2022, 11, 2)}, {"121", QDate(2022, 11, 30)}};
    for (const auto& [cuenta, fecha] : filas) lineas.agregar_fila({Valor(QString::fromLatin1(cuenta)), Valor(fecha)});
    const zv::Cursor q = datos::Reportes::filas_libro_mayor(lineas);
    EXPECT_EQ(q.nombre(), QStringLiteral("qResultado"));
    QStringList orden;
    for (int f = 0; f < q.num_filas(); ++f)
        orden << q.valor(f, 0).texto() + u' ' + q.valor(f, 1).fecha().toString(QStringLiteral("dd"));
    // Accounts sort as text, not as numbers: 1011 comes before 121, although 121 is the smaller
    // number. Within 1011, the line of the 2nd moves ahead of the one of the 9th, which was added
    // first.
    EXPECT_EQ(orden, (QStringList{"1011 02", "1011 09", "121 30", "4011 01"}));
}

TEST_F(Contables, ElMayorImpresoLlevaElNombreDelPeriodo) {
    struct Caso {
        const char* periodo;
        const char* encabezado;
    };
    // The second period, 202212, is not given a name or any ledger lines by this suite. The report
    // must still print and return true, with nothing after the heading's label.
    for (const Caso c : {Caso{"202211", "PERIODO: NOVIEMBRE - 2022"}, Caso{"202212", "PERIODO:"}}) {
        captura->trabajos.clear();
        responder_dialogo(QStringLiteral("Libro_Mayor|PDF|1|0"));
        EXPECT_TRUE(datos::Reportes().libro_mayor_x_periodo(QString::fromLatin1(c.periodo), QStringLiteral("11"),
                                                            QStringLiteral("16")));
        const QString texto = unico_trabajo();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.encabezado))) << texto.toStdString();
        if (QLatin1String(c.periodo) == QLatin1String("202211")) {
            // Positions in the text stand for the printed order: title 11 has to come before title
            // 16, and below it the 2nd before the 5th, the reverse of how the lines were inserted.
            EXPECT_LT(texto.indexOf(QStringLiteral("11 - INVERSIONES FINANCIERAS")), texto.indexOf(QStringLiteral("16 - CUENTAS POR COBRAR DIVERSAS")));
            EXPECT_LT(texto.indexOf(QStringLiteral("02/11/2022")), texto.indexOf(QStringLiteral("05/11/2022")));
        } else {
            // The short heading "PERIODO:" is also part of the long one, so this check is what
            // tells that no period name was printed.
            EXPECT_FALSE(texto.contains(QStringLiteral("NOVIEMBRE")));
        }
    }
}

// Only concepts linked to an account may be listed. Concept 0402 carries 13 in db_provic and
// appears with that title's description; 0401 carries the twelve X and is left out.
TEST_F(Contables, LosAmarresDeCadaConcepto) {
    responder_dialogo(QStringLiteral("rpt_concepto_ctactable|PDF|1|0"));
    EXPECT_TRUE(datos::Reportes().amarres_concepto_ctactable());
    EXPECT_EQ(guion->aperturas().front().argumentos.at(1).texto(), QStringLiteral("C"));
    const QString texto = unico_trabajo();
    EXPECT_TRUE(texto.contains(QStringLiteral("0402 - COMPRA DE UTILES"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CUENTAS POR COBRAR COMERCIALES - RELACIONADAS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("0401 - CUOTA EXTRAORDINARIA"))) << "twelve X name no account";
}

TEST_F(Contables, LaConfiguracionDeConceptosEnElOrdenDeSusColumnas) {
    {
        // Here, not in the suite's seed: the other prints list every slot row.
        conexion::Ambito a;
        // The row holds accounts ending in 01 to 11, then 499999999999, then those ending in 12
        // and 13. That odd value marks a table column that must not reach the sheet: if the export
        // copied the columns straight across, it would show up between 11 and 12.
        ASSERT_GE(gestor_bd::ejecutar_sentencia(
                      a.cn(), QStringLiteral("INSERT INTO ctb_confg_conceptos VALUES ('0401', '400000000001', '400000000002',"
                                             " '400000000003', '400000000004', '400000000005', '400000000006', '400000000007',"
                                             " '400000000008', '400000000009', '400000000010', '400000000011', '499999999999',"
                                             " '400000000012', '400000000013', '000000000000')")),
                  0);
    }
    EXPECT_TRUE(datos::Reportes().configuracion_conceptos());
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Archivo de Excel Generado")});
    const QString ruta = exportado(QStringLiteral("Pdr"));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(abiertos.size(), 1);
    const auto hoja = excel::leer_hoja(ruta);
    ASSERT_TRUE(hoja);
    int fila = 0, otra = 0;
    // Looks for both concepts by code, as other seeds may add rows before or between them. Each
    // variable stays at 0 when its concept is missing.
    for (int f = 7; f <= hoja->ultima_fila(); ++f) {
        if (hoja->valor(f, 1).texto() == QLatin1String("0401")) fila = f;
        if (hoja->valor(f, 1).texto() == QLatin1String("0402")) otra = f;
    }
    ASSERT_GE(fila, 7);
    EXPECT_TRUE(hoja->valor(6, 1).texto() != QLatin1String("0401")) << "rows start at 7";
    QStringList vistos;
    for (int c = 1; c <= 22; ++c) vistos << hoja->valor(fila, c).texto();
    // After code and name come the four flags in the order saving, income, expense and taxable: 0,
    // 1, 0, 1, as seeded for 0401.
    QStringList esperados = {"0401", "CUOTA EXTRAORDINARIA", "0", "1", "0", "1"};
    // The number is padded to two digits, so 3 gives 400000000003. These thirteen accounts fill
    // columns 7 to 19; with the six before and the three after, that makes the 22 columns read.
    for (int s = 1; s <= 13; ++s) esperados << QStringLiteral("4000000000%1").arg(s, 2, 10, QLatin1Char('0'));
    esperados << QString() << "1" << QString();  // the empty slot, estado, nothing after column 21
    EXPECT_EQ(vistos, esperados);
    ASSERT_GT(otra, 0);
    EXPECT_EQ(hoja->valor(otra, 7).texto(), QString()) << "a concept without slots";
    // Concept 0402 was seeded with state 0 and without a slot row, and it is exported all the
    // same: neither condition removes a concept from the sheet.
    EXPECT_EQ(hoja->valor(otra, 21).texto(), QStringLiteral("0"));
}

}  // namespace
