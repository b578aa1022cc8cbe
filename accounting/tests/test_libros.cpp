// The book, register and statement queries of the accounting data service against a fixture
// period (202507: journal lines of posting runs, a manual and an opening line, two valid issued
// documents, a payable), and the simplified journal built in memory.
#include <gtest/gtest.h>

#include "accounting/contabilidad.h"
#include "casos_servicio.h"
#include "contabilidad_prueba.h"
#include "prueba_servicios.h"
#include "zentavo/entidades.h"
#include "zentavo/gestor_bd.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to stand in the
// global namespace beside QString and not in the unnamed one below. Without it a failed comparison
// would print the string as a sequence of separate QChar elements, which is hard to read against
// an expected text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using datos::Contabilidad;
using zv::Valor;
using R = accounting::prueba::RespuestaServicio;

// A gloss of 150 characters on a document line posted in 202509.
const QString kGlosaLarga = QStringLiteral("  ") + QString(95, u'A') + QStringLiteral("   ") + QString(50, u'B');

// Fixture whose figures are chosen so that the tests can follow them by hand. Account 501101 gets
// 1000 of credit in 202401 and 500 in 202507, which gives the books an earlier balance to carry
// forward. Period 202509 holds one balanced entry, 118 against 18 + 100, and serves the simplified
// journal. Changing a seeded amount, date or account therefore changes expected values in several
// cases at once.
class Libros : public accounting::prueba::BaseContabilidad {
protected:
    // Seeded per case, after the base has put the tables back, so that nothing of it reaches
    // the other suites of the program.
    void SetUp() override {
        BaseContabilidad::SetUp();
        // The statements run in array order, which the balance sheet layout needs: its table is
        // emptied before the two lines go in. REPLACE lets a row take the place of one already
        // stored under the same key. Most VALUES lists name no columns, so their order must be
        // that of the table; for the journal it begins with id, period, account, debit, credit.
        const char* sentencias[] = {
            "REPLACE INTO ctb_plcuentas VALUES ('12', 'CUENTAS POR COBRAR', 'T', '', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 1),"
            " ('40', 'TRIBUTOS POR PAGAR', 'T', '', '4', 'PASIVO', 'PASIVO CORRIENTE', 1),"
            " ('50', 'CAPITAL', 'T', '', '5', 'PATRIMONIO', 'PATRIMONIO', 1),"
            " ('70', 'VENTAS', 'T', '', '7', 'INGRESOS', 'INGRESOS', 1),"
            " ('101101', 'CAJA PRINCIPAL', 'D', '10', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 5),"
            " ('401111', 'IGV CUENTA PROPIA', 'D', '40', '4', 'PASIVO', 'PASIVO CORRIENTE', 5),"
            " ('501101', 'CAPITAL SOCIAL', 'D', '50', '5', 'PATRIMONIO', 'PATRIMONIO', 5),"
            " ('7011011', 'VENTA ANTIGUA', 'D', '70', '7', 'INGRESOS', 'INGRESOS', 0)",
            // A credit note of 11.80 on the invoice, due the day it is issued.
            "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo,"
            " fec_emision, numdni, razsocial, subtotal, impuesto, total, estado, fecvenc, id_docreferencia) VALUES"
            " ('0000000004', 'I', '003', '003', 'F002', '00000001', '2025-07-25', '12345678', 'PEREZ O''NEIL ANA', 10,"
            " 1.8, 11.8, 1, '2025-07-25', '0000000001')",
            "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, total, id_caja, estado,"
            " fecmovcj) VALUES ('L000000009', '0000000001', '0001', ?, 118, '001', 1, '2025-09-03')",
            "REPLACE INTO ctb_asientos VALUES"
            " ('0000000101', '202507', '101101', 276, 0, 'MV', 'L000000001', 1, '2025-07-15', '2025-08-02', 'U0001', 'A',"
            " 'C', '0000000001', 'L000000001'),"
            " ('0000000102', '202507', '121201', 0, 276, 'MV', 'L000000001', 1, '2025-07-15', '2025-08-02', 'U0001', 'A',"
            " 'C', '0000000001', 'L000000001'),"
            " ('0000000103', '202507', '501101', 0, 500, 'IM', 'XXXXXXXXXX', 1, '2025-07-20', '2025-08-02', 'U0001', 'M',"
            " 'X', 'XXXXXXXXXX', 'XXXXXXXXXX'),"
            " ('0000000104', '202507', '7011011', 0, 10, 'IM', 'XXXXXXXXXX', 1, '2025-07-20', '2025-08-02', 'U0001', 'M',"
            " 'X', 'XXXXXXXXXX', 'XXXXXXXXXX'),"
            " ('0000000105', '202401', '501101', 0, 1000, 'I', 'XXXXXXXXXX', 1, '2024-01-01', '2024-02-01', 'U0001', 'M',"
            " 'X', 'XXXXXXXXXX', 'XXXXXXXXXX'),"
            // 202509: grouping accounts 12, 40 and 70.
            " ('0000000201', '202509', '121201', 118, 0, 'RC', 'L000000009', 1, '2025-09-03', '2025-10-01', 'U0001', 'A',"
            " 'C', '0000000001', 'L000000009'),"
            " ('0000000202', '202509', '401111', 0, 18, 'RC', 'L000000009', 1, '2025-09-03', '2025-10-01', 'U0001', 'A',"
            " 'C', '0000000001', 'L000000009'),"
            " ('0000000203', '202509', '701101', 0, 100, 'RC', 'L000000009', 1, '2025-09-03', '2025-10-01', 'U0001', 'A',"
            " 'C', '0000000001', 'L000000009')",
            "INSERT INTO ctb_regcomven VALUES ('0000000001', '0000000001', 'V', '202507',"
            " 'LE101234567812025070014010000001', 1, '2025-08-05', '10:30', 'ESTACION01', 'U0001')",
            // Two lines of their own in place of the installed layout.
            "DELETE FROM ctb_bgen_detalle",
            "INSERT INTO ctb_bgen_detalle VALUES ('02', 'CUENTAS POR COBRAR COMERCIALES', 'AC', 'BG'),"
            " ('01', 'EFECTIVO Y EQUIVALENTES DE EFECTIVO', 'AC', 'BG')",
            "INSERT INTO ctb_bgen_config VALUES ('0000000001', '01', '10')",
        };
        // One scope object supplies the connection for the whole seeding and lets go of it when
        // SetUp returns, before the test body makes its own calls.
        conexion::Ambito a;
        for (const char* s : sentencias) {
            const QString sql = QString::fromUtf8(s);
            // The long gloss is the one value sent as a parameter, and the question mark in the
            // text decides whether it is sent. A new statement with a literal question mark would
            // receive the gloss too, and one with two placeholders would still get a single value.
            const std::vector<Valor> v = sql.contains(u'?') ? std::vector<Valor>{Valor(kGlosaLarga)} : std::vector<Valor>{};
            // A negative result counts as failure. ADD_FAILURE records it without leaving the
            // loop, so one run reports every statement that was refused, and the test body still
            // starts.
            if (gestor_bd::ejecutar_sentencia(a.cn(), sql, v) < 0) ADD_FAILURE() << "sembrado: " << s;
        }
    }
};

// Appends numbered names to a list taken by value: con({"id. registro"}, "Col", 42) gives "id.
// registro", "col01" to "col42", 43 names in all. Numbers are padded to two digits. The
// lower-casing applies to the generated names alone, so the names passed in must already be
// written as the comparison expects them.
QStringList con(QStringList inicio, const char* prefijo, int n) {
    for (int i = 1; i <= n; ++i) inicio << QStringLiteral("%1%2").arg(QString::fromLatin1(prefijo)).arg(i, 2, 10, QChar(u'0')).toLower();
    return inicio;
}
// Reads a cell as text without surrounding blanks, so the checks built on it say nothing about
// padding in the books.
QString texto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).texto().trimmed(); }
// Formats the amount with two decimals, so that 276 and 276.00 compare equal as text and several
// amounts can be joined into one expected string.
QString monto(const zv::Cursor& c, int f, const char* col) { return c.valor(f, QString::fromLatin1(col)).numero().texto(2); }
// Returns the row whose column holds the value, or a negative index when there is none. Cases rely
// on that negative index to prove that a line is absent, and assert that it is not negative before
// reading several cells of the row.
int fila(const zv::Cursor& c, const char* col, const char* v) { return c.localizar(QString::fromLatin1(col), Valor(QString::fromLatin1(v))); }

using Caso = accounting::prueba::CasoServicio;
using accounting::prueba::registro;

// The 22 columns in the order the procedure returns them. The first name has a blank where the
// others use underscores, and it must stay that way to match. The ledger text further down follows
// the same sequence from id_periodo on, as 21 fields.
const QStringList kDiarioTxt{"id registro", "id_periodo", "llave", "correlativo", "id_cuenta", "codlocal", "ccosto",
                             "tmoneda", "tdoc_emisor", "numdocemisor", "tipo_comprob", "serdoc", "numdoc", "feccontable",
                             "fecvencim", "fecemision", "glosa", "glosaref", "debe", "haber", "codigo", "estoperacion"};
// Shared by the sales and the purchase register. The purchase case appends coddeposito to a copy,
// so the constant itself keeps its 21 names.
const QStringList kRegistroVenta{"desc_doctributario", "serie", "correlativo", "fec_emision", "doc_cliente",
                                 "numdoc_cliente", "razsocial", "total_afecto", "inafecto", "total_exonerado",
                                 "dscto_afecto", "dscto_igv", "total_impuesto", "total", "id_documento", "id_doctrib",
                                 "coddoc_cliente", "fecvenc", "cod_sunat", "tcambio", "registrado"};

// Builds the table that the first test runs. An entry holds a name, the expected call, a number,
// the call to the service, the expected columns and, in many entries, a check of the values. The
// number is 0 beside a full CALL text; beside a bare procedure name it equals the count of fields
// in the record written. A column list may stop early: regcv_obtener_x_id names two columns but
// reads horgenera. Order matters, since later entries read rows that earlier ones insert and
// modify.
std::vector<Caso> casos() {
    // Wraps a lambda so that its result is converted to R. Queries that return a cursor and writes
    // that return something else can then share one field of Caso. The lambda is captured by copy,
    // because the wrapper outlives this function inside the returned vector.
    auto q = [](auto f) { return [f](const Contabilidad& c) -> R { return f(c); }; };
    return {
        {"libro_diario_x_periodo_txt", "CALL ctb_libro_diario_x_periodo_txt('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_diario_x_periodo_txt("202507"); }), kDiarioTxt,
         [](const zv::Cursor& c) {
             // The exact width is asserted apart from the column list, so a column added at the
             // end of the book is noticed too.
             EXPECT_EQ(c.num_columnas(), 22);
             // The row is looked up by its journal id, carried in llave, because the period also
             // holds lines that the base fixture leaves there.
             const int i = fila(c, "llave", "0000000101");
             ASSERT_GE(i, 0);
             // The book writes the period as eight digits, the six of the period followed by 00:
             // 202507 becomes 20250700.
             EXPECT_EQ(texto(c, i, "id_periodo"), "20250700");
             // Five columns are joined and compared as one text, so an empty or exchanged value
             // among them shows up at once. The last three parts are the invoice's type 01, series
             // F001 and number 00000010.
             EXPECT_EQ(texto(c, i, "tdoc_emisor") + texto(c, i, "numdocemisor") + texto(c, i, "tipo_comprob") +
                           texto(c, i, "serdoc") + texto(c, i, "numdoc"),
                       "610123456781" "01" "F001" "00000010");
             EXPECT_EQ(texto(c, fila(c, "llave", "0000000103"), "glosa"), "ASIENTO MANUAL");
             EXPECT_LT(fila(c, "llave", "0000000105"), 0);  // another period
         }},
        {"libro_diario_x_periodo_xls", "CALL ctb_libro_diario_x_periodo_xls('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_diario_x_periodo_xls("202507"); }),
         {"id_registro", "fec_asiento", "glosa", "codlibro", "correlativo", "serdoc", "id_cuenta", "desc_cuenta", "debe",
          "haber"}},
        {"libro_registro_compra_txt", "CALL ctb_libro_registro_compra_txt('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_registro_compra_txt("202507"); }), con({"id. registro"}, "Col", 42),
         [](const zv::Cursor& c) {
             // 43 columns: the record id and Col01 to Col42, the same number of names that con
             // builds for this entry.
             EXPECT_EQ(c.num_columnas(), 43);
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(texto(c, 0, "Col12") + "|" + texto(c, 0, "Col07") + "|" + monto(c, 0, "Col24"),
                       "20100000001|F010|118.00");
         }},
        {"libro_registro_compra_xls", "CALL ctb_libro_registro_compra_xls('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_registro_compra_xls("202507"); }),
         {"id. documento", "correlativo", "fecemision", "fecvecmto", "coddocsunat", "sernum", "anio", "numdua", "tdocemisor",
          "numruc", "razsocial", "bimpon", "igv", "bimpexpot", "ifvexpot", "bimpnograb", "igvnograb", "totdocngrab", "isc",
          "otrib", "totdoc", "comprb", "numdetrac", "fecdectrac", "tcambio", "fecdocmodf", "tdocmodf", "sermodf", "nummodif"}},
        {"libro_registro_venta_periodo_txt", "CALL ctb_libro_registro_venta_periodo_txt('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_registro_venta_periodo_txt("202507"); }),
         con({"id. registro"}, "Col", 35),
         [](const zv::Cursor& c) {
             // 36 columns: the record id and Col01 to Col35.
             EXPECT_EQ(c.num_columnas(), 36);
             ASSERT_EQ(c.num_filas(), 2);  // the invoice and the credit note; the cancelled ticket is not listed
             // Both documents are located by the id in Col02 and not by position, so the case does
             // not depend on the order in which the procedure lists them.
             const int f = fila(c, "Col02", "0000000001"), n = fila(c, "Col02", "0000000004");
             ASSERT_GE(f, 0);
             ASSERT_GE(n, 0);
             EXPECT_EQ(texto(c, f, "Col03"), "0000001");
             EXPECT_EQ(c.valor(f, "Col05").fecha(), QDate(2025, 8, 14));
             EXPECT_TRUE(c.valor(n, "Col05").es_nulo());  // due the day it was issued
             // The credit note is stored with a positive total of 11.80. The register has to turn
             // the sign, so that adding up the column deducts it from the period's sales.
             EXPECT_EQ(monto(c, n, "Col25"), "-11.80");
             // A credit note must name the document it corrects. It is seeded with
             // id_docreferencia 0000000001, so these columns hold that invoice's type 01, series
             // F001 and number 00000010 joined together.
             EXPECT_EQ(texto(c, n, "Col29") + texto(c, n, "Col30") + texto(c, n, "Col31"), "01F00100000010");
         }},
        {"libro_registro_venta_periodo_xls", "CALL ctb_libro_registro_venta_periodo_xls('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_registro_venta_periodo_xls("202507"); }),
         {"id. documento", "correlativo", "fecemision", "fecvcmto", "tdoc", "serie", "numero", "tdoccliente", "numcliente",
          "razsoc_cliente", "vfacexportacion", "bimpgrabada", "exonerada", "inacfecta", "isc", "igv", "otrostrib", "totdoc",
          "tcambio", "fecha", "tdocmodif", "sermodif", "nummodif"}},
        {"libro_cajabancos_txt", "CALL ctb_libro_cajabancos_txt('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_cajabancos_txt("202507"); }), con({"id. registro"}, "Col", 19),
         [](const zv::Cursor& c) {
             // 20 columns: the record id and Col01 to Col19.
             EXPECT_EQ(c.num_columnas(), 20);
             // Of the 202507 lines seeded above, 0000000101 is the one on an account that begins
             // with 10. Its counterpart on 121201 and the two manual lines must stay out of the
             // cash book.
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(texto(c, 0, "Col04") + "|" + monto(c, 0, "Col16"), "101101|276.00");
         }},
        {"libro_cajabancos_xls", "CALL ctb_libro_cajabancos_xls('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_cajabancos_xls("202507"); }),
         {"codunico", "fecasiento", "desc_operacion", "id_cuenta", "desc_cuenta", "deudor", "acreedor"}},
        {"libro_diario_simplificado_txt", "CALL ctb_libro_diario_simplificado_txt('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_diario_simplificado_txt("202507"); }), con({}, "Col", 9),
         [](const zv::Cursor& c) { EXPECT_EQ(c.num_columnas(), 9); }},
        {"base_diario_simpliciado", "CALL ctb_base_diario_simpliciado('202507')", 0,
         q([](const Contabilidad& c) { return c.base_diario_simpliciado("202507"); }),
         {"id_registro", "id_regasiento", "fec_asiento", "glosa", "ctaagrupa", "debe", "haber"},
         [](const zv::Cursor& c) { EXPECT_EQ(texto(c, fila(c, "id_registro", "0000000104"), "ctaagrupa"), "70"); }},
        {"libro_diario_simplificado_xls", "CALL ctb_base_diario_simpliciado('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_diario_simplificado_xls("202507"); }),
         {"correlativo", "documento", "fecha", "glosa", "d10", "h10", "d12", "h12", "d50", "h50", "d70", "h70"}},
        {"libro_mayor_txt", "CALL ctb_libro_mayor_txt('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_mayor_txt("202507"); }), {"id registro", "id_periodo"}},
        {"libro_mayor_xls", "CALL ctb_libro_mayor_xls('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_mayor_xls("202507"); }), {"id_cuenta", "desc_cuenta"}},

        {"obtener_datos_registro_compras", "CALL ctb_obtener_datos_registro_compras('202507')", 0,
         q([](const Contabilidad& c) { return c.obtener_datos_registro_compras("202507"); }),
         {"numruc", "razsocial", "desc_doctributario", "serie", "correlativo", "fecemision", "subtotal", "impuesto", "total",
          "id_documento", "fvncto", "cod_sunat", "afecto_igv", "tcambio", "coddeposito"}},
        {"obtener_datos_registro_venta", "CALL ctb_obtener_datos_registro_ventas('202507')", 0,
         q([](const Contabilidad& c) { return c.obtener_datos_registro_venta("202507"); }),
         {"numdocumento", "razsocial", "desc_doctributario", "serie", "correlativo", "fec_emision", "subtotal", "impuesto",
          "total", "id_documento", "fecvenc", "cod_sunat", "tipodoc_cliente", "afecto_igv", "tcambio"}},
        {"libro_registro_venta", "CALL ctb_libro_registro_ventas('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_registro_venta("202507"); }), kRegistroVenta,
         [](const zv::Cursor& c) {
             // The flag tells whether the document already has a row in ctb_regcomven. The seed
             // gives one to the invoice and none to the credit note. This entry must stay ahead of
             // regcv_insertar, which later adds a row for document 0000000004 and would turn the
             // second flag to 1.
             EXPECT_EQ(texto(c, fila(c, "id_documento", "0000000001"), "registrado"), "1");
             EXPECT_EQ(texto(c, fila(c, "id_documento", "0000000004"), "registrado"), "0");
             // The number comes from the numdni seeded on the credit note itself.
             EXPECT_EQ(texto(c, fila(c, "id_documento", "0000000004"), "numdoc_cliente"), "12345678");
         }},
        {"libro_registro_compra", "CALL ctb_libro_registro_compras('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_registro_compra("202507"); }), QStringList(kRegistroVenta) << "coddeposito"},
        {"obtener_datos_reg_comven", "CALL ctb_genera_reg_comventa('LE101234567812025070014010000001')", 0,
         q([](const Contabilidad& c) { return c.obtener_datos_reg_comven("LE101234567812025070014010000001"); }),
         {"in_txt", "id_documento", "femision", "fvenc", "coddoc_sunat", "serie", "correlativo", "coddoccliente",
          "numdoccliente", "razsocial", "afecto", "descuento", "impuesto", "dscto_igv", "exonerado", "inafecto", "total",
          "tcambio", "coddep_detraccion"},
         [](const zv::Cursor& c) {
             // One document is registered under this file name at this point. regcv_insertar
             // further down reuses the name for the credit note, so moving this entry after it
             // would put a second registration under the same file.
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(c.valor(0, "in_txt").entero(), 1);
             EXPECT_EQ(monto(c, 0, "total"), "276.00");
         }},
        {"listado_registro_comven_generados", "CALL ctb_listado_regcomven_generados()", 0,
         q([](const Contabilidad& c) { return c.listado_registro_comven_generados(); }),
         {"nomperiodo", "fecgenera", "user_genera", "nombre_file", "id_periodo", "registro"},
         [](const zv::Cursor& c) { ASSERT_GE(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "nomperiodo"), "JULIO - 2025"); }},

        {"lista_periodos_contabilizados", "CALL ctb_periodos_contabilizados()", 0,
         q([](const Contabilidad& c) { return c.lista_periodos_contabilizados(); }), {"id_periodo", "nomperiodo"},
         [](const zv::Cursor& c) { EXPECT_EQ(texto(c, 0, "id_periodo") + texto(c, 2, "id_periodo"), "202509202401"); }},
        {"datos_libro_diario", "CALL ctb_datos_libro_diario('202507')", 0,
         q([](const Contabilidad& c) { return c.datos_libro_diario("202507"); }),
         {"id_periodo", "id_registro", "fec_asiento", "id_cuenta", "desc_cuenta", "debe", "haber", "concepto_linea",
          "adicional_concepto", "sercor_documento", "glosa"},
         [](const zv::Cursor& c) { EXPECT_EQ(texto(c, fila(c, "id_registro", "0000000101"), "sercor_documento"), "F001-00000010"); }},
        {"libro_mayor", "CALL ctb_libro_mayor_al_periodo('202507')", 0,
         q([](const Contabilidad& c) { return c.libro_mayor("202507"); }),
         {"id_cuenta", "descripcion", "nivel", "tipo", "saldo_inicial", "debe_mes", "haber_mes", "saldo_final", "nomperiodo",
          "id_periodo"},
         [](const zv::Cursor& c) {
             // Account 50 is a heading and 501101 the detail account below it. Both rows are
             // needed to show that the balance reaches the heading.
             const int t = fila(c, "id_cuenta", "50"), d = fila(c, "id_cuenta", "501101");
             ASSERT_GE(t, 0);
             ASSERT_GE(d, 0);
             // Balances are debit minus credit, so a credit balance is negative, while the month's
             // movement keeps its own positive column. The 1000 credited in 202401 opens the
             // period at -1000.00; with the 500.00 credited in 202507 it closes at 0 - 1000 - 500
             // = -1500.00.
             EXPECT_EQ(monto(c, d, "saldo_inicial") + "|" + monto(c, d, "haber_mes") + "|" + monto(c, d, "saldo_final"),
                       "-1000.00|500.00|-1500.00");
             // No journal line is seeded on account 50 itself. Its balance has to be gathered from
             // 501101, which names 50 as its parent in the chart of accounts.
             EXPECT_EQ(monto(c, t, "saldo_final"), "-1500.00");
             EXPECT_EQ(c.valor(fila(c, "id_cuenta", "7011011"), "nivel").entero(), 1);  // stored as level 0
             EXPECT_LT(fila(c, "id_cuenta", "40"), 0);  // its only lines are later
         }},
        {"genera_txt_libro_mayor", "CALL ctb_genera_libro_mayor('202507')", 0,
         q([](const Contabilidad& c) { return c.genera_txt_libro_mayor("202507"); }), {"linea"},
         [](const zv::Cursor& c) {
             // Seven lines in 202507: the four seeded above, 0000000101 to 0000000104, and three
             // that come from the base fixture.
             ASSERT_EQ(c.num_filas(), 7);
             // Every field is closed by a bar, the last one included, so 21 bars mean 21 fields. A
             // bar inside a gloss would raise the count and shift the fields after it.
             for (int i = 0; i < c.num_filas(); ++i) EXPECT_EQ(texto(c, i, "linea").count(u'|'), 21);
             // The fields follow kDiarioTxt from id_periodo on: period with 00, journal id, the
             // letter M with the last nine digits of the id, and account. The next two are empty
             // but keep their bars, followed by currency and issuer type. The closing check reads
             // debit, credit, an empty field and the state.
             EXPECT_TRUE(texto(c, 0, "linea").startsWith(QStringLiteral("20250700|0000000101|M000000101|101101|||PEN|6|")));
             EXPECT_TRUE(texto(c, 0, "linea").endsWith(QStringLiteral("|276.00|0.00||1|")));
         }},
        {"ctb_libro_mayor_analisis", "CALL ctb_libro_mayor_analisis('202507','12','70')", 0,
         q([](const Contabilidad& c) { return c.ctb_libro_mayor_analisis("202507", "12", "70"); }), {"id_cuenta", "fec_asiento"},
         [](const zv::Cursor& c) {
             // The bounds work as text on account codes. 121201 sorts after "12" and is listed,
             // 101101 sorts before it and is not. 7011011 is left out although it begins with 70,
             // because the longer text sorts after the upper bound "70". The three lines on 121201
             // are 0000000102 and two from the base fixture.
             QStringList cuentas;
             for (int i = 0; i < c.num_filas(); ++i) cuentas << texto(c, i, "id_cuenta");
             EXPECT_EQ(cuentas, (QStringList{"121201", "121201", "121201", "501101"}));
         }},
        {"cajabancos_cuentas", "CALL ctb_obtener_cuentas_cjabcos()", 0,
         q([](const Contabilidad& c) { return c.cajabancos_cuentas(); }), {"id_cuenta", "cuenta"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "cuenta"), "CAJA PRINCIPAL"); }},
        {"saldo_inicial_cuenta", "CALL ctb_saldo_inicial_cuenta('501101','202507')", 0,
         q([](const Contabilidad& c) { return c.saldo_inicial_cuenta("501101", "202507"); }), {"saldo"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(monto(c, 0, "saldo"), "-1000.00"); }},
        {"saldo_inicial_cuenta (sin movimientos previos)", "CALL ctb_saldo_inicial_cuenta('121201','202401')", 0,
         q([](const Contabilidad& c) { return c.saldo_inicial_cuenta("121201", "202401"); }), {"saldo"},
         [](const zv::Cursor& c) { EXPECT_TRUE(c.vacio() || c.valor(0, "saldo").es_nulo()); }},
        {"informacion_asientos_x_cuenta_periodo", "CALL ctb_informacion_asientos_x_cuenta_periodo('121201','202507')", 0,
         q([](const Contabilidad& c) { return c.informacion_asientos_x_cuenta_periodo("121201", "202507"); }),
         {"id_cabecera", "fec_asiento", "documento_referencia", "glosa_documento", "desc_concepto", "adic_concepto", "debe",
          "haber"}},
        {"genera_libro_cjabco", "CALL ctb_genera_libro_cjabco('202507')", 0,
         q([](const Contabilidad& c) { return c.genera_libro_cjabco("202507"); }), {"linea"},
         [](const zv::Cursor& c) {
             // The same single cash line as in libro_cajabancos_txt, here packed into one text.
             // Its 19 bars equal the number of Col columns in that other form.
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(texto(c, 0, "linea").count(u'|'), 19);
         }},
        {"libro_caja_bancos", "CALL ctb_rpt_libro_cajas_bancos('101101','001')", 0,
         q([](const Contabilidad& c) { return c.libro_caja_bancos("101101", "001"); }),
         {"id_registro", "id_cuenta", "desc_cuenta", "docemitido", "numdocumento", "fecha", "id_cta_asociada",
          "desc_cta_asociada", "debe", "haber", "id_periodo"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "id_cta_asociada"), "121201"); }},

        {"generar_estado_cambio_patrimonio", "CALL ctb_generar_estado_cambio_patrimonio('2025')", 0,
         q([](const Contabilidad& c) { return c.generar_estado_cambio_patrimonio("2025"); }),
         {"id_cuenta", "cuenta", "saldo_inicial", "aumentos", "disminuciones", "saldo_final"},
         [](const zv::Cursor& c) {
             // The one equity account with movements is 501101. Here a credit balance is shown as
             // positive, unlike in the ledger: 1000.00 from before 2025, plus 500.00 credited
             // during the year, makes 1500.00.
             ASSERT_EQ(c.num_filas(), 1);
             EXPECT_EQ(monto(c, 0, "saldo_inicial") + "|" + monto(c, 0, "aumentos") + "|" + monto(c, 0, "saldo_final"),
                       "1000.00|500.00|1500.00");
         }},
        {"flujo_efectivo_anio", "CALL ctb_flujo_efectivo('2025')", 0,
         q([](const Contabilidad& c) { return c.flujo_efectivo_anio("2025"); }), {"actividad", "ingresos", "egresos", "flujo_neto"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(monto(c, 0, "flujo_neto"), "276.00"); }},
        {"resumen_asientos_rango_periodo", "CALL ctb_resumen_asientos_rango_periodo('202401','202507')", 0,
         q([](const Contabilidad& c) { return c.resumen_asientos_rango_periodo("202401", "202507"); }),
         {"id_cuenta", "total_debe", "total_haber"},
         [](const zv::Cursor& c) { EXPECT_EQ(monto(c, fila(c, "id_cuenta", "501101"), "total_haber"), "1500.00"); }},

        {"bgendetalle_insertar", "ctbbgendetalle_Insertar", 4, q([](const Contabilidad& c) {
             // Id 00 is free in the seeded layout and sorts ahead of 01 and 02. The next two
             // entries depend on this row: one modifies it, the other expects it first in the
             // listing.
             return c.bgendetalle_insertar(registro("ctb_bgen_detalle", {{"id_linea", "00"}, {"descripcion", "CAJA"},
                                                                         {"tipo", "AC"}, {"documento", "BG"}}));
         }), {}},
        {"bgendetalle_modificar", "ctbbgendetalle_Modificar", 4, q([](const Contabilidad& c) {
             // Repeats the record with one difference, the description, so the listing that
             // follows can tell whether the change was stored.
             return c.bgendetalle_modificar(registro("ctb_bgen_detalle", {{"id_linea", "00"}, {"descripcion", "CAJA Y BANCOS"},
                                                                          {"tipo", "AC"}, {"documento", "BG"}}));
         }), {}},
        {"bgendetalle_listado", "CALL ctbbgendetalle_Listado()", 0, q([](const Contabilidad& c) { return c.bgendetalle_listado(); }),
         {"id_linea", "descripcion", "tipo", "documento"},
         [](const zv::Cursor& c) {
             // Two seeded lines and the one inserted above. The seed puts 02 in before 01, so
             // reading 00, 01, 02 shows that the listing sorts by id and does not merely return
             // rows as they were entered.
             ASSERT_EQ(c.num_filas(), 3);
             EXPECT_EQ(texto(c, 0, "id_linea") + texto(c, 1, "id_linea") + texto(c, 2, "id_linea"), "000102");
             EXPECT_EQ(texto(c, 0, "descripcion"), "CAJA Y BANCOS");
         }},
        {"bgendetalle_obtener_x_id", "CALL ctbbgendetalle_ObtenerxId('01')", 0,
         q([](const Contabilidad& c) { return c.bgendetalle_obtener_x_id("01"); }), {"id_linea", "descripcion", "tipo", "documento"}},
        {"bgenconfig_insertar", "ctbbgenconfig_Insertar", 3, q([](const Contabilidad& c) {
             // Takes the id after the seeded 0000000001. The modification and the lookup that
             // follow both work on this row.
             return c.bgenconfig_insertar(registro("ctb_bgen_config", {{"id_registro", "0000000002"}, {"id_linea", "02"},
                                                                       {"id_cuenta", "12"}}));
         }), {}},
        {"bgenconfig_modificar", "ctbbgenconfig_Modificar", 3, q([](const Contabilidad& c) {
             // Moves the line from account 12 to 16; bgenconfig_obtener_x_id then expects 16,
             // which shows that the update reached the stored row.
             return c.bgenconfig_modificar(registro("ctb_bgen_config", {{"id_registro", "0000000002"}, {"id_linea", "02"},
                                                                        {"id_cuenta", "16"}}));
         }), {}},
        {"bgenconfig_listado", "CALL ctbbgenconfig_Listado()", 0, q([](const Contabilidad& c) { return c.bgenconfig_listado(); }),
         {"id_registro", "id_linea", "id_cuenta"}},
        {"bgenconfig_obtener_x_id", "CALL ctbbgenconfig_ObtenerxId('0000000002')", 0,
         q([](const Contabilidad& c) { return c.bgenconfig_obtener_x_id("0000000002"); }), {"id_registro", "id_linea", "id_cuenta"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "id_cuenta"), "16"); }},
        {"regcv_insertar", "ctbregcomven_Insertar", 10, q([](const Contabilidad& c) {
             // Registers the credit note as version 2 under the file name already used by the
             // seeded row. The ten fields are given in the order of the columns checked by
             // regcv_listado.
             return c.regcv_insertar(registro("ctb_regcomven", {{"id_registro", "0000000002"}, {"id_documento", "0000000004"},
                                                                {"registro", "V"}, {"id_periodo", "202507"},
                                                                {"nombre_file", "LE101234567812025070014010000001"},
                                                                {"version", 2}, {"fecgenera", QDate(2025, 8, 6)},
                                                                {"horgenera", "09:15"}, {"id_equipo", "ESTACION01"},
                                                                {"user_genera", "U0001"}}));
         }), {}},
        {"regcv_modificar", "ctbregcomven_Modificar", 10, q([](const Contabilidad& c) {
             // All ten fields are sent again, with horgenera as the one that differs. The lookup
             // at the end expects 09:20, so a modification that was accepted but not stored would
             // be caught.
             return c.regcv_modificar(registro("ctb_regcomven", {{"id_registro", "0000000002"}, {"id_documento", "0000000004"},
                                                                 {"registro", "V"}, {"id_periodo", "202507"},
                                                                 {"nombre_file", "LE101234567812025070014010000001"},
                                                                 {"version", 2}, {"fecgenera", QDate(2025, 8, 6)},
                                                                 {"horgenera", "09:20"}, {"id_equipo", "ESTACION01"},
                                                                 {"user_genera", "U0001"}}));
         }), {}},
        {"regcv_listado", "CALL ctbregcomven_Listado()", 0, q([](const Contabilidad& c) { return c.regcv_listado(); }),
         {"id_registro", "id_documento", "registro", "id_periodo", "nombre_file", "version", "fecgenera", "horgenera",
          "id_equipo", "user_genera"}},
        {"regcv_obtener_x_id", "CALL ctbregcomven_ObtenerxId('0000000002')", 0,
         q([](const Contabilidad& c) { return c.regcv_obtener_x_id("0000000002"); }), {"id_registro", "id_documento"},
         [](const zv::Cursor& c) { ASSERT_EQ(c.num_filas(), 1); EXPECT_EQ(texto(c, 0, "horgenera"), "09:20"); }},
    };
}

// The whole table runs within a single test and therefore on one seeding. The writes made by some
// entries stay visible to those after them, which the insert, modify and read sequences need.
TEST_F(Libros, CadaConsultaLlamaASuProcedimientoYDevuelveSusColumnasEnOrden) {
    accounting::prueba::comprobar_casos(casos(), msg());
}

// The simplified journal is turned from rows into columns in memory: an account's first two digits
// pick a debit and credit pair, so 121201 goes to d12 and h12. Period 202509 has one line for each
// of three groups, which makes a value in the wrong pair easy to see.
TEST_F(Libros, ElDiarioSimplificadoPoneCadaLineaEnElParDeSuCuentaAgrupadora) {
    const auto r = Contabilidad().libro_diario_simplificado_xls("202509");
    ASSERT_TRUE(r.has_value());
    // Asking for up to 99 names is more than the table has, so an unexpected extra column would
    // appear in the comparison. Pairs exist for the groups found in the period and run in
    // ascending order.
    EXPECT_EQ(zv::prueba::primeras_columnas(*r, 99),
              (QStringList{"correlativo", "documento", "fecha", "glosa", "d12", "h12", "d40", "h40", "d70", "h70"}));
    QStringList filas;
    // Amounts start at column 4. Column 3, the gloss, is checked by itself below: the seeded one
    // has 2 blanks, 95 A, 3 blanks and 50 B. Trimming first and then cutting at 100 leaves 95 + 3
    // + 2 characters; cutting first would lose both B.
    for (int i = 0; i < r->num_filas(); ++i) {
        QStringList v{r->valor(i, 0).texto(), r->valor(i, 1).texto(), r->valor(i, 2).fecha().toString(Qt::ISODate)};
        for (int j = 4; j < r->num_columnas(); ++j) v << r->valor(i, j).numero().texto(2);
        filas << v.join(u'|');
    }
    // Each line fills one cell and leaves zeros, not nulls, in the others. For 0000000202 the six
    // amounts are d12, h12, d40, h40, d70 and h70, so its credit of 18.00 comes fourth.
    EXPECT_EQ(filas, (QStringList{"0000000201|L000000009|2025-09-03|118.00|0.00|0.00|0.00|0.00|0.00",
                                  "0000000202|L000000009|2025-09-03|0.00|0.00|0.00|18.00|0.00|0.00",
                                  "0000000203|L000000009|2025-09-03|0.00|0.00|0.00|0.00|0.00|100.00"}));
    // The gloss trimmed, cut to 100 characters and trimmed again.
    EXPECT_EQ(r->valor(0, "Glosa").texto(), QString(95, u'A') + QStringLiteral("   BB"));
}

// An empty period must give a usable, empty result and not a failure. With no lines there are no
// account groups either, so the simplified journal keeps its four fixed columns and gains no
// pairs.
TEST_F(Libros, UnPeriodoSinLineasDaLibrosVaciosYElDiarioSimplificadoSusCuatroColumnas) {
    const Contabilidad g;
    const auto r = g.libro_diario_simplificado_xls("202512");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(zv::prueba::primeras_columnas(*r, 99), (QStringList{"correlativo", "documento", "fecha", "glosa"}));
    EXPECT_TRUE(r->vacio());
    // The six queries have all run before the first check, because the braced list is built in
    // full. A missing result would mean a failed query, so that is asserted before asking whether
    // the cursor is empty.
    for (const auto& libro : {g.libro_diario_x_periodo_txt("202512"), g.libro_registro_venta_periodo_txt("202512"),
                              g.libro_registro_compra_txt("202512"), g.libro_cajabancos_txt("202512"),
                              g.datos_libro_diario("202512"), g.genera_libro_cjabco("202512")}) {
        ASSERT_TRUE(libro.has_value());
        EXPECT_TRUE(libro->vacio());
    }
}

// A period the server refuses (too long for its parameter): the base query fails and nothing is built.
TEST_F(Libros, SinSuConsultaBaseElDiarioSimplificadoNoSeArma) {
    const auto r = Contabilidad().libro_diario_simplificado_xls("20250901");
    // A missing value, as opposed to the empty cursor of a period without lines: callers can tell
    // a failed query from a period with nothing posted.
    EXPECT_FALSE(r.has_value());
    EXPECT_FALSE(msg().textos().isEmpty());  // the gateway's message
}

}  // namespace
