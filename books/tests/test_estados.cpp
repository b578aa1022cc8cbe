// Profit and loss and the fixed balance sheet over entries written by the journal's write step.
#include <gtest/gtest.h>

#include <map>

#include "anio_generado.h"
#include "books/frm_estados.h"
#include "estados_prueba.h"
#include "zentavo/contexto.h"

using namespace books;
using books::prueba::asentar;
using zv::Decimal;

namespace {

// Dereferenced unchecked: the text has to be a valid decimal.
Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Row by description of a statement (the descriptions are unique within each).
Decimal monto(const zv::Cursor& q, const QString& descripcion) {
    // The match is exact, leading blanks included: "  Venta Netas" has two and " Gastos de Ventas"
    // one. An unknown description records a failure and returns zero rather than reading row -1,
    // so the test continues; a fatal assertion is not possible in a function that returns a value.
    const int f = q.localizar([&](const zv::Cursor& c, int i) { return c.valor(i, 0).texto() == descripcion; });
    EXPECT_GE(f, 0) << descripcion.toStdString();
    return f < 0 ? Decimal() : q.valor(f, QStringLiteral("monto")).numero();
}

// Each scenario has a year or a period of its own, so a test selects its data by the period alone.
// Adding entries to a period in use shifts the totals expected from it.
class Estados : public books::prueba::BaseEstados {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto msg = zv::prueba::instalar_contexto_prueba(nombre_bd());
        {
            conexion::Ambito a;
            // These two names are what the prints look for. 202303 gets none here, and the balance
            // test expects its bare code in the place of a name.
            gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO prg_periodo (id_periodo, nomperiodo) VALUES "
                                                                 "('202403', 'MARZO 2024'), ('202302', 'FEBRERO 2023')"));
        }
        // 2024: the worked example, and class 6 and 7 titles outside the twelve groups.
        asentar(QStringLiteral("202403"), {{"1011", "2500", "0"}, {"7011", "0", "2500"}});
        // With March's sale these lines make the 2024 result: cost 900, administration 120 and
        // interest 35 come off 2500.
        asentar(QStringLiteral("202403"), {{"6911", "900", "0"}, {"2011", "0", "900"}});
        asentar(QStringLiteral("202404"), {{"9411", "120", "0"}, {"4211", "0", "120"}});
        asentar(QStringLiteral("202404"), {{"6731", "35", "0"}, {"1011", "0", "35"}});
        asentar(QStringLiteral("202405"), {{"6011", "40", "0"}, {"7111", "0", "40"}});
        // 2022: nothing on the twelve groups.
        asentar(QStringLiteral("202207"), {{"6011", "15", "0"}, {"7111", "0", "15"}, {"1011", "5", "0"}, {"1211", "0", "5"}});
        // 2015, one period per subtracted group: a discount granted, a provision, an interest.
        asentar(QStringLiteral("201501"), {{"7411", "10", "0"}, {"1211", "0", "10"}});
        // The debit falls on 6861, a group that is subtracted; the other account, 4911, is in none
        // of the twelve.
        asentar(QStringLiteral("201502"), {{"6861", "25", "0"}, {"4911", "0", "25"}});
        asentar(QStringLiteral("201503"), {{"6731", "35", "0"}, {"1041", "0", "35"}});
        // An amount wider than ten characters.
        asentar(QStringLiteral("201504"), {{"1011", "12345678.90", "0"}, {"7011", "0", "12345678.90"}});
        // 2023: a bank deposit against a supplier, a contribution, an account of no line.
        asentar(QStringLiteral("202302"), {{"1041", "600", "0"}, {"4211", "0", "600"}});
        // Both accounts are on the fixed balance, one on each side, so this month balances by
        // itself.
        asentar(QStringLiteral("202303"), {{"1021", "150", "0"}, {"3011", "0", "150"}});
        // 1052 shares its first two digits with accounts that have a line, but no longer prefix of
        // the balance covers it, so the whole entry has to vanish there.
        asentar(QStringLiteral("202304"), {{"1052", "70", "0"}, {"7011", "0", "70"}});
        // The current year of the fixed clocks (2026).
        asentar(QStringLiteral("202602"), {{"1011", "80", "0"}, {"7011", "0", "80"}});
        ASSERT_TRUE(msg->cajas().empty()) << msg->textos().join(u'\n').toStdString();
    }
};

// ---------------------------------------------------------------- profit and loss

TEST_F(Estados, PerdidasYGananciasDelAnio) {
    frm_ctb_estado_per_gan f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Generación de Estado Pérdida y Ganacia por Año"));
    f.CmbAnios->set_value(QStringLiteral("2024"));
    // Setting the value is followed by an explicit click because the statement is computed in
    // answer to the click.
    emit f.CmbAnios->click();
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
    const zv::Cursor& q = f.qResultado;
    // Fatal, since the loops below read sixteen rows by position.
    ASSERT_EQ(q.num_filas(), 16);
    EXPECT_EQ(f.GrdResumen->cursor().num_filas(), 16);
    // 60 and 71 count nowhere; interest on 67 lowers the result.
    const std::pair<const char*, const char*> esperado[] = {
        {"INGRESO OPERACIONAL", "0"},         {"  Venta Netas", "2500"},           {"  Costo de Ventas", "900"},
        {"UTILIDAD BRUTA", "1600"},           {" Gastos Administrativos", "120"},  {" Gastos de Ventas", "0"},
        {" Otros Gastos Operativos", "0"},    {"RESULTADO OPERATIVO", "1480"},     {"  Ingresos Financieros", "0"},
        {"  Gastos Financieros", "35"},       {"  Otros Ingresos", "0"},           {"  Otros Gastos", "0"},
        {"TOTAL DE GASTOS FINANCIEROS", "-35"}, {"RESULTADO ANTES DE IMPUESTO", "1445"}, {"  Impuesto a las Renta", "0"},
        {"RESULTADO NETO", "1445"}};
    // The subtotals follow from the lines: 2500 - 900 = 1600 gross, 1600 - 120 = 1480 operating, 0
    // - 35 = -35 financial, and 1480 - 35 = 1445 before and after a zero tax. The expense lines
    // themselves are positive; the sign appears in the totals.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.valor(i, 0).texto(), QString::fromUtf8(esperado[i].first));
        EXPECT_EQ(q.valor(i, 1).numero(), d(esperado[i].second));
    }
    // orden and tipo as the layout reads them.
    QStringList ordenes, tipos;
    for (int i = 0; i < 16; ++i) {
        ordenes << q.valor(i, QStringLiteral("orden")).texto();
        tipos << q.valor(i, QStringLiteral("tipo")).texto();
    }
    // `orden` is no key: 12 and 13 come back in the last rows. Find a row by its description or
    // position.
    EXPECT_EQ(ordenes.join(u','), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,13,12,13"));
    EXPECT_EQ(tipos.join(u','), QStringLiteral("TT,DT,DT,RS,DT,DT,DT,DT,DT,DT,DT,DT,RS,RS,DT,RS"));

    f.btnimprimir->click();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    // Printing goes to a preview. The text of the captured PDF is searched for the year and for
    // the net result with its thousands separator.
    EXPECT_TRUE(captura->trabajos[0].vista_previa);
    EXPECT_EQ(captura->trabajos[0].reporte, QStringLiteral("rpt_ctb_ppgg"));
    const QString pdf = books::prueba::texto_pdf(captura->trabajos[0].pdf);
    EXPECT_TRUE(pdf.contains(QStringLiteral("2024"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("1,445.00"))) << pdf.toStdString();
}

TEST_F(Estados, UnAnioSinGruposDaDieciseisCeros) {
    frm_ctb_estado_per_gan f;
    f.btnimprimir->click();  // nothing computed yet: nothing printed
    EXPECT_TRUE(captura->trabajos.empty());
    // 2022 has entries, so this is not an empty year: its accounts 6011, 7111, 1011 and 1211
    // belong to none of the groups. All sixteen rows must still come out, each at zero.
    f.CmbAnios->set_value(QStringLiteral("2022"));
    emit f.CmbAnios->click();
    ASSERT_EQ(f.qResultado.num_filas(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(f.qResultado.valor(i, 1).numero(), Decimal()) << i;
}

// Only the yearly screen warns, on the workstation's year, and computes all the same.
TEST_F(Estados, ElAnioEnCursoAvisaYCalcula) {
    const QString aviso = QStringLiteral("Estas consultado el año actual, El estado de Perdidas y Ganancias no sera preciso");
    struct Caso {
        const char* anio;
        bool avisa;
    } const casos[] = {{"2026", true}, {"2024", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anio);
        // The messages are shared by both rounds, so the first year's warning would otherwise be
        // counted again for the second.
        msg().limpiar();
        frm_ctb_estado_per_gan f;
        f.CmbAnios->set_value(QString::fromLatin1(c.anio));
        emit f.CmbAnios->click();
        // The full list is compared, so the warning has to appear exactly once for 2026 and not at
        // all for 2024.
        EXPECT_EQ(msg().textos(), c.avisa ? QStringList{aviso} : QStringList{});
        EXPECT_EQ(f.qResultado.num_filas(), 16);
    }
    frm_ctb_estado_per_gan_mensual m;
    msg().limpiar();
    // A month of that same current year goes through the monthly screen without the warning, and
    // its sale of 80 is counted.
    m.CmbAnios->set_value(QStringLiteral("202602"));
    emit m.CmbAnios->click();
    EXPECT_TRUE(msg().cajas().empty());
    EXPECT_EQ(monto(m.qResultado, QStringLiteral("  Venta Netas")), d("80"));
}

// The groups the statement subtracts take their debit side: a discount granted lowers net
// sales, a provision and an interest lower the result. A wide amount stays whole.
TEST_F(Estados, LosGruposRestadosBajanElResultado) {
    // `fila` is the line the group lands on and `neto` the final result, and their signs may
    // differ. The discount is a debit on a sales group, so net sales are 0 - 10 = -10 and so is
    // the result. The provision shows as a positive 25 on its own line and lowers the result to
    // -25.
    struct Caso {
        const char* periodo;
        const char* fila;
        const char* monto;
        const char* neto;
    } const casos[] = {
        {"201501", "  Venta Netas", "-10", "-10"},
        {"201502", "  Otros Gastos", "25", "-25"},
        {"201503", "  Gastos Financieros", "35", "-35"},
        // Kept whole, not cut to ten characters.
        {"201504", "  Venta Netas", "12345678.90", "12345678.90"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.periodo);
        frm_ctb_estado_per_gan_mensual f;
        f.CmbAnios->set_value(QString::fromLatin1(c.periodo));
        emit f.CmbAnios->click();
        EXPECT_EQ(monto(f.qResultado, QString::fromLatin1(c.fila)), d(c.monto));
        // With one affected group per period, the net result is that group's effect alone.
        EXPECT_EQ(monto(f.qResultado, QStringLiteral("RESULTADO NETO")), d(c.neto));
    }
}

TEST_F(Estados, ElMensualCuentaSoloSuPeriodoYNombraElPeriodo) {
    frm_ctb_estado_per_gan_mensual f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Generación de Estado Pérdida y Ganacia por Mes"));
    // Newest first.
    f.CmbAnios->preparar();
    ASSERT_GT(f.CmbAnios->count(), 2);
    EXPECT_EQ(f.CmbAnios->itemData(0).toString(), QStringLiteral("202602"));
    f.CmbAnios->set_value(QStringLiteral("202403"));
    emit f.CmbAnios->click();
    EXPECT_EQ(monto(f.qResultado, QStringLiteral("  Venta Netas")), d("2500"));
    // March alone: 2500 - 900 = 1600. The 120 and 35 of April, which bring the year to 1445, must
    // not count.
    EXPECT_EQ(monto(f.qResultado, QStringLiteral("RESULTADO NETO")), d("1600"));
    f.btnimprimir->click();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(books::prueba::texto_pdf(captura->trabajos[0].pdf).contains(QStringLiteral("MARZO 2024")));
}

// ---------------------------------------------------------------- fixed balance sheet

struct Balance {
    // Plays the user: picks both ends of the range and generates at once. The form is a member, so
    // it is already built when this body runs, and it stays available for further checks and
    // printing.
    explicit Balance(const char* desde, const char* hasta) {
        f.CmbDesde->set_value(QString::fromLatin1(desde));
        f.CmbHasta->set_value(QString::fromLatin1(hasta));
        f.btngenerar->click();
    }
    // `orden` counts from 1 and rows from 0. Call it only after a successful generation: a refused
    // one leaves no rows to read.
    Decimal linea(int orden) const { return f.qResultado.valor(orden - 1, QStringLiteral("monto")).numero(); }
    frm_ctb_balance_general f;
};

TEST_F(Estados, BalanceFijoDeUnPeriodo) {
    struct Caso {
        const char* nombre;
        const char* desde;
        const char* hasta;
        std::map<int, const char*> lineas;  // every other line 0.00
    } const casos[] = {
        {"deposito contra proveedor", "202302", "202302", {{4, "600"}, {9, "600"}, {15, "600"}, {20, "600"}, {23, "600"}, {36, "600"}, {37, "600"}}},
        // Each account on one side: the contribution is equity, not an investment.
        {"aporte", "202303", "202303", {{3, "150"}, {9, "150"}, {15, "150"}, {28, "150"}, {34, "150"}, {36, "150"}, {37, "150"}}},
        {"cuenta de ninguna linea", "202304", "202304", {}},
        {"rango invertido", "202303", "202302", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Balance b(c.desde, c.hasta);
        EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
        ASSERT_EQ(b.f.qResultado.num_filas(), 37);
        for (int orden = 1; orden <= 37; ++orden) {
            const auto it = c.lineas.find(orden);
            // A line absent from the map must be zero, so an amount that also leaks into a second
            // line is caught.
            EXPECT_EQ(b.linea(orden), it == c.lineas.end() ? Decimal() : d(it->second)) << "linea " << orden;
        }
    }
}

TEST_F(Estados, BalanceFijoSusLineasYSuImpresion) {
    Balance b("202302", "202303");
    const zv::Cursor& q = b.f.qResultado;
    ASSERT_EQ(q.num_filas(), 37);
    // February's 600 plus March's 150, on both sides.
    EXPECT_EQ(b.linea(36), d("750"));
    EXPECT_EQ(b.linea(37), d("750"));
    EXPECT_EQ(q.valor(20, 0).texto(), QStringLiteral("  Cuentas por pagar diversas – corto plazo (46)"));
    EXPECT_EQ(q.valor(32, 0).texto(), QStringLiteral(" Resultados del ejercicio (309)"));
    QString mostrar;
    for (int i = 0; i < 37; ++i) {
        // `orden` is text with two digits, "01" to "37", so it also sorts correctly as text.
        EXPECT_EQ(q.valor(i, QStringLiteral("orden")).texto(), QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0')));
        // The start of the range shows the name stored for 202302, while the end, without a name
        // in the setup, falls back to its code.
        EXPECT_EQ(q.valor(i, QStringLiteral("desde")).texto(), QStringLiteral("FEBRERO 2023"));
        EXPECT_EQ(q.valor(i, QStringLiteral("hasta")).texto(), QStringLiteral("202303"));
        mostrar += q.valor(i, QStringLiteral("mostrar")).texto();
    }
    // Titles and sections (01, 02, 10, 16, 17, 24, 27, 34, 35) print no amount.
    EXPECT_EQ(mostrar, QStringLiteral("0011111110111110011111101101111110011"));
    EXPECT_EQ(q.valor(13, QStringLiteral("formula")).texto(), QStringLiteral("C30+C333+C334-C39"));
    b.f.btnimprimir->click();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_EQ(captura->trabajos[0].reporte, QStringLiteral("rpt_ctb_balance"));
    EXPECT_TRUE(captura->trabajos[0].vista_previa);
    const QString pdf = books::prueba::texto_pdf(captura->trabajos[0].pdf);
    EXPECT_TRUE(pdf.contains(QStringLiteral("FEBRERO 2023"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("750.00"))) << pdf.toStdString();
}

TEST_F(Estados, BalanceFijoSinPeriodos) {
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* aviso;
    } const casos[] = {{"", "202302", "Seleccione Desde"}, {"202302", "", "Seleccione Hasta"}};
    // Each round leaves one end empty. The generation stops with a single warning and an empty
    // grid, and printing afterwards does nothing; the captured jobs are checked once for both
    // rounds.
    for (const auto& c : casos) {
        msg().limpiar();
        Balance b(c.desde, c.hasta);
        EXPECT_EQ(msg().textos(), QStringList{QString::fromLatin1(c.aviso)});
        EXPECT_TRUE(b.f.GrdResultado->cursor().vacio());
        b.f.btnimprimir->click();
    }
    EXPECT_TRUE(captura->trabajos.empty());
}

// ---------------------------------------------------------------- over a generated year

class AnioGenerado : public books::prueba::BaseEstados {
protected:
    // The amounts are generated, so the tests of this class do not hard-code them: they compare
    // the forms with sums read from the journal by separate SQL.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto msg = zv::prueba::instalar_contexto_prueba(nombre_bd());
        QString error;
        ASSERT_TRUE(books::prueba::generar_anio({QStringLiteral("2019"), 75, 60}, &error)) << error.toStdString();
    }
    // Credit minus debit of the year's lines on accounts beginning with one of `prefijos`
    // (all of them when `dentro`, none of them otherwise).
    static Decimal haber_menos_debe(const QStringList& prefijos, bool dentro, const QString& desde = "201901",
                                    const QString& hasta = "201912") {
        // Builds one LIKE per prefix joined by OR, so a line matching two prefixes still counts
        // once. The values are bound in the order of the placeholders: first the two periods, then
        // the prefixes. `prefijos` must not be empty, as the parentheses would then enclose
        // nothing and the SQL would be invalid.
        QStringList cond;
        std::vector<zv::Valor> v{desde, hasta};
        for (const QString& p : prefijos) {
            cond << QStringLiteral("id_cuenta LIKE CONCAT(?, '%')");
            v.push_back(p);
        }
        const QString en = QStringLiteral("(") + cond.join(QStringLiteral(" OR ")) + u')';
        // NOT applies to the whole parenthesis, which makes the two forms exact complements. A
        // range without lines sums to NULL, turned here into zero.
        return leer(QStringLiteral("SELECT IFNULL(SUM(haber - debe), 0) FROM ctb_asientos WHERE id_periodo BETWEEN ? AND ? AND ") +
                        (dentro ? en : QStringLiteral("NOT ") + en),
                    v)
            .numero();
    }
};

TEST_F(AnioGenerado, LasPerdidasYGananciasSumanSusLineas) {
    frm_ctb_estado_per_gan f;
    f.CmbAnios->set_value(QStringLiteral("2019"));
    emit f.CmbAnios->click();
    const zv::Cursor anual = f.qResultado;
    ASSERT_EQ(anual.num_filas(), 16);
    // Each group under its rule, read straight from the journal.
    struct Grupo {
        const char* grupo;
        const char* fila;
        int signo;  // +1 credit minus debit, -1 debit minus credit
    } const grupos[] = {{"69", "  Costo de Ventas", -1},      {"94", " Gastos Administrativos", -1},
                        {"95", " Gastos de Ventas", -1},      {"97", " Otros Gastos Operativos", -1},
                        {"76", "  Ingresos Financieros", 1},  {"67", "  Gastos Financieros", -1},
                        {"75", "  Otros Ingresos", 1},        {"68", "  Otros Gastos", -1},
                        {"82", "  Impuesto a las Renta", -1}};
    for (const auto& g : grupos) {
        SCOPED_TRACE(g.grupo);
        const Decimal s = haber_menos_debe({QString::fromLatin1(g.grupo)}, true);
        // Guards the comparison below: a group without movement would match as zero against zero
        // and prove nothing.
        EXPECT_FALSE(s.es_cero());
        // The helper returns credit minus debit, so an expense group comes out negative and is
        // turned round: a cost of 900 is read as -900 and shown as 900.
        EXPECT_EQ(monto(anual, QString::fromLatin1(g.fila)), g.signo > 0 ? s : -s);
    }
    EXPECT_EQ(monto(anual, QStringLiteral("  Venta Netas")), haber_menos_debe({"70", "73", "74"}, true));
    const QStringList doce{"70", "73", "74", "69", "94", "95", "97", "76", "67", "75", "68", "82"};
    // No signs are needed over the twelve groups together, because the expenses are already
    // negative in credit minus debit. With the 2024 figures that is 2500 - 900 - 120 - 35 = 1445.
    EXPECT_EQ(monto(anual, QStringLiteral("RESULTADO NETO")), haber_menos_debe(doce, true));

    // The twelve months add up to the year, row by row.
    std::vector<Decimal> suma(16);
    // Subtotals are sums and differences of lines, so they add up over the months just as the
    // lines do, and all sixteen rows can be compared.
    for (int mes = 1; mes <= 12; ++mes) {
        frm_ctb_estado_per_gan_mensual m;
        m.CmbAnios->set_value(QStringLiteral("2019%1").arg(mes, 2, 10, QChar(u'0')));
        emit m.CmbAnios->click();
        ASSERT_EQ(m.qResultado.num_filas(), 16);
        for (int i = 0; i < 16; ++i) suma[i] += m.qResultado.valor(i, 1).numero();
    }
    for (int i = 0; i < 16; ++i) EXPECT_EQ(suma[i], anual.valor(i, 1).numero()) << i;
}

TEST_F(AnioGenerado, ElBalanceFijoCuadraConLoQueQuedaFuera) {
    Balance anual("201901", "201912");
    // The account prefixes that have a line on the fixed balance, for both sides. If a line gains
    // or loses a prefix, this list has to follow, or the comparison below stops holding.
    const QStringList prefijos{"101", "102", "104", "106", "12", "13", "14", "20", "30", "333",
                               "334", "39",  "401", "404", "41", "42", "46", "49", "45"};
    EXPECT_FALSE(anual.linea(36).es_cero());
    EXPECT_EQ(anual.linea(36) - anual.linea(37), haber_menos_debe(prefijos, false));
    // The range is the sum of its months, line by line.
    std::vector<Decimal> suma(37);
    for (int mes = 1; mes <= 12; ++mes) {
        // Held in a named variable so that the two pointers passed to Balance stay valid through
        // the call.
        const QByteArray p = QStringLiteral("2019%1").arg(mes, 2, 10, QChar(u'0')).toLatin1();
        Balance b(p.constData(), p.constData());
        for (int i = 1; i <= 37; ++i) suma[i - 1] += b.linea(i);
    }
    for (int i = 1; i <= 37; ++i) EXPECT_EQ(suma[i - 1], anual.linea(i)) << "linea " << i;
}

// Each configurable line is debit minus credit over its two-character codes' lines, whatever the
// assignments the database holds; each total is that over its group's codes.
TEST_F(AnioGenerado, ElBalanceConfigurableSumaSusCodigos) {
    {
        conexion::Ambito a;
        // IGNORE skips rows that clash with existing keys, so the database may already hold other
        // assignments. That is harmless because the expected sums read the same table. The code
        // '121' is there to be passed over: only two-character codes count, and its lines already
        // enter under '12'.
        ASSERT_GE(gestor_bd::ejecutar_sentencia(
                      a.cn(), QStringLiteral("INSERT IGNORE INTO ctb_bgen_config (id_registro, id_linea, id_cuenta) VALUES "
                                             "('G000000001', '01', '10'), ('G000000002', '02', '12'), ('G000000003', '02', '121'), "
                                             "('G000000004', '06', '30'), ('G000000005', '07', '33'), ('G000000006', '08', '39'), "
                                             "('G000000007', '10', '40'), ('G000000008', '12', '42'), ('G000000009', '12', '46'), "
                                             "('G000000010', '14', '45'), ('G000000011', '16', '50'), ('G000000012', '18', '59')")),
                  0);
    }
    frm_bgen_generar f;
    f.CmbAnio->set_value(QStringLiteral("2019"));
    emit f.CmbAnio->click();
    const auto& b = f.balance;
    // The sum is debit minus credit for every line, the reverse of haber_menos_debe, so lines with
    // a credit balance are negative. The text ends in AND so that each use can add its own
    // condition, by line or by group.
    const QString desde_lineas = QStringLiteral(
        "SELECT IFNULL(SUM(a.debe - a.haber), 0) FROM ctb_bgen_config c "
        "JOIN ctb_bgen_detalle l ON l.id_linea = c.id_linea AND l.documento = 'BG' "
        "JOIN ctb_asientos a ON CHAR_LENGTH(c.id_cuenta) = 2 AND LEFT(a.id_cuenta, 2) = c.id_cuenta "
        "WHERE a.id_periodo BETWEEN '201901' AND '201912' AND ");
    // Without it, an empty result would skip the loop and pass unchecked.
    ASSERT_FALSE(b.resultado.vacio());
    for (int i = 0; i < b.resultado.num_filas(); ++i) {
        const QString linea = b.resultado.valor(i, QStringLiteral("id_linea")).texto();
        EXPECT_EQ(b.resultado.valor(i, QStringLiteral("monto")).numero(), leer(desde_lineas + QStringLiteral("c.id_linea = ?"), {linea}).numero())
            << linea.toStdString();
    }
    // `totales` and kGruposBalance share their index: position g of one is the total of the group
    // named at g in the other.
    for (int g = 0; g < 5; ++g)
        EXPECT_EQ(b.totales[g], leer(desde_lineas + QStringLiteral("l.tipo = ?"), {QString::fromLatin1(kGruposBalance[g])}).numero())
            << kGruposBalance[g];
    // Shows that the generated year really moved the assets, so the equalities above were not all
    // between zeros.
    EXPECT_FALSE(b.total_activo().es_cero());
}

// Among the layout's own accounts the check holds exactly.
TEST_F(Estados, BalanceFijoCuadraEntreSusCuentas) {
    Balance b("202302", "202303");
    EXPECT_EQ(b.linea(36), b.linea(37));
}

}  // namespace
