// The configurable balance sheet (its assignments, the picker, the yearly balance and its
// workbook) and the statements the server computes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "accounting/contabilidad.h"
#include "anio_generado.h"
#include "books/frm_estados.h"
#include "estados_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"
#include "zentavo/contexto.h"
#include "zentavo/entidades.h"
#include "zentavo/parametros.h"
#include "zentavo/raiz.h"

using namespace books;
using books::prueba::asentar;
using zv::Decimal;

namespace {

// The optional is dereferenced unchecked, so the text must be a well-formed decimal literal such
// as "270" or "-0.05".
Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Goes through the data layer rather than plain SQL, so the assignment is stored as the program
// would store it. ASSERT_GT leaves just this helper when the insert fails; the caller runs on, and
// the failure is still recorded.
void asignar(const char* id, const char* linea, const char* cuenta) {
    entidades::aaaentidadesaaa r(QStringLiteral("ctb_bgen_config"));
    r.set(QStringLiteral("id_registro"), QString::fromLatin1(id));
    r.set(QStringLiteral("id_linea"), QString::fromLatin1(linea));
    r.set(QStringLiteral("id_cuenta"), QString::fromLatin1(cuenta));
    ASSERT_GT(datos::Contabilidad().bgenconfig_insertar(r), 0);
}

// The movements below are posted once for the suite and shared by its tests. The expected figures
// are sums of these entries, so a new entry in 2025 can shift the balance, the cash flow, the
// equity statement and the entry summary together.
class Configurable : public books::prueba::BaseEstados {
protected:
    // Static, so it runs once, ahead of the per-test SetUp. It needs its own test context because
    // asignar and asentar work through the program's layers; the check at the end stops the suite
    // if one of them raised a message box.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto msg = zv::prueba::instalar_contexto_prueba(nombre_bd());
        {
            conexion::Ambito a;
            // More current assets than the right side has rows, and a line of another statement.
            ASSERT_GE(gestor_bd::ejecutar_sentencia(
                          a.cn(), QStringLiteral("INSERT INTO ctb_bgen_detalle (id_linea, descripcion, tipo, documento) VALUES "
                                                 "('31', 'Otros activos 1', 'AC', 'BG'), ('32', 'Otros activos 2', 'AC', 'BG'), "
                                                 "('33', 'Otros activos 3', 'AC', 'BG'), ('34', 'Otros activos 4', 'AC', 'BG'), "
                                                 "('35', 'Otros activos 5', 'AC', 'BG'), ('36', 'Otros activos 6', 'AC', 'BG'), "
                                                 "('90', 'Ventas', 'PT', 'ER')")),
                      0);
        }
        // 12 and 121 on one line; cash; three liabilities; equity.
        asignar("B000000001", "02", "12");
        // 121 lies inside 12, which is on the same line: 1211 and 1212 must not be added a second
        // time through it.
        asignar("B000000002", "02", "121");
        asignar("B000000003", "01", "10");
        asignar("B000000004", "12", "42");
        asignar("B000000005", "13", "46");
        asignar("B000000006", "14", "45");
        asignar("B000000007", "16", "50");
        asignar("B000000008", "90", "70");
        // For 2025 the entries give: 10 = -50 + 320 = 270; 12 = 300 + 50 = 350; 42 = -100; 46 =
        // -50; 45 = -30; 50 = -320. Credits come out negative because the sign is debit minus
        // credit.
        asentar(QStringLiteral("202503"), {{"1211", "300", "0"}, {"7011", "0", "300"}});
        asentar(QStringLiteral("202504"), {{"1212", "50", "0"}, {"1011", "0", "50"}});
        asentar(QStringLiteral("202505"), {{"1011", "320", "0"}, {"5011", "0", "320"}});
        asentar(QStringLiteral("202506"), {{"6011", "100", "0"}, {"4211", "0", "100"}});
        asentar(QStringLiteral("202506"), {{"6011", "50", "0"}, {"4611", "0", "50"}});
        asentar(QStringLiteral("202507"), {{"6011", "30", "0"}, {"4511", "0", "30"}});
        // Another year, and the workstation's year (2026).
        asentar(QStringLiteral("201611"), {{"1211", "999", "0"}, {"7011", "0", "999"}});
        asentar(QStringLiteral("202601"), {{"1011", "10", "0"}, {"7011", "0", "10"}});
        // The entry summary's accounts: 19, 20 and 33 at several lengths, 34, and one idle line.
        asentar(QStringLiteral("202508"), {{"1911", "11", "0"}, {"2011", "0", "11"}});
        asentar(QStringLiteral("202508"), {{"201", "7", "0"}, {"331101", "0", "7"}, {"3411", "4", "0"}, {"3311", "0", "4"}});
        // A line with zero on both sides: it tells the "T" filter of the entry summary from "M",
        // which leaves such an account out.
        asentar(QStringLiteral("202508"), {{"2111", "0", "0"}});
        ASSERT_TRUE(msg->cajas().empty()) << msg->textos().join(u'\n').toStdString();
    }
    // The two parameters are the tax number and the name that the workbook prints in A3 and A2.
    // The launcher is replaced by a lambda that records its arguments and reports success, so no
    // spreadsheet program starts during the tests.
    void SetUp() override {
        BaseEstados::SetUp();
        zv::ctx().oparametros->set(QStringLiteral("gen01"), QStringLiteral("20456789012"));
        zv::ctx().oparametros->set(QStringLiteral("gen02"), QStringLiteral("COOPERATIVA DE SERVICIOS EL MERCADO"));
        lanzador_previo = shell::instalar_lanzador([this](const QString&, const QStringList& a) {
            abiertos << a;
            return true;
        });
    }
    // The previous launcher goes back first, because the installed lambda captures this fixture
    // and must not outlive it. The workbooks are removed before the base tears down, while the
    // context that names their folder is still in place.
    void TearDown() override {
        shell::instalar_lanzador(lanzador_previo);
        for (const QString& f : nuevos_libros()) QFile::remove(f);
        BaseEstados::TearDown();
    }
    static QDir salida() { return QDir(zv::ctx().carpeta_programa + QStringLiteral("/OutFile")); }
    // Workbooks are recognised by comparison with the list taken at the start, so files that were
    // in the folder before the test are neither counted nor deleted.
    QStringList nuevos_libros() const {
        QStringList r;
        for (const QString& f : salida().entryList({QStringLiteral("Pdr*.xlsx")}, QDir::Files))
            if (!antes.contains(f)) r << salida().filePath(f);
        return r;
    }
    // Filled when the fixture object is built, which is before SetUp; hence the path comes from
    // the ZENTAVO_RAIZ macro and not from the context. It must name the same folder as salida(),
    // since TearDown deletes the Pdr files that are absent from this list.
    QStringList antes = QDir(QStringLiteral(ZENTAVO_RAIZ "/OutFile")).entryList({QStringLiteral("Pdr*.xlsx")}, QDir::Files);
    QStringList abiertos;
    shell::Lanzador lanzador_previo;
};

Decimal monto_linea(const BalanceConfigurable& b, const char* linea) {
    const int f = b.resultado.localizar(QStringLiteral("id_linea"), QString::fromLatin1(linea));
    return f < 0 ? Decimal(-999) : b.resultado.valor(f, QStringLiteral("monto")).numero();
}

// Follows one year from the combo to the screen: amounts by line, totals by group, the grids, and
// the two grand totals.
TEST_F(Configurable, ElBalanceDelAnio) {
    frm_bgen_generar f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Generacón de Balance General"));
    EXPECT_EQ(f.txttotal_activo->text(), QStringLiteral("0.00"));
    f.CmbAnio->set_value(QStringLiteral("2025"));
    // The test raises the combo's click signal itself after setting the value, as a user's choice
    // would. The form's balance and totals are read after this point.
    emit f.CmbAnio->click();
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
    const auto& b = f.balance;
    // 12 counts once; a code of three characters matches nothing; debit minus credit throughout.
    struct Caso {
        const char* linea;
        const char* monto;
    } const casos[] = {{"01", "270"}, {"02", "350"}, {"03", "0"}, {"12", "-100"}, {"13", "-50"}, {"14", "-30"}, {"16", "-320"}, {"17", "0"}};
    for (const auto& c : casos) EXPECT_EQ(monto_linea(b, c.linea), d(c.monto)) << c.linea;
    // Only the balance sheet's lines.
    EXPECT_EQ(b.resultado.localizar(QStringLiteral("id_linea"), QStringLiteral("90")), -1);
    // 24 is the sum of the five groups: 11 current assets (six of them added by the suite), 4
    // non-current assets, 4 current liabilities, 2 non-current liabilities and 3 of equity.
    EXPECT_EQ(b.resultado.num_filas(), 24);
    // In the order of kGruposBalance: 270 + 350 = 620; nothing; -100 - 50 = -150; -30; -320.
    const char* const totales[5] = {"620", "0", "-150", "-30", "-320"};
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(b.totales[g], d(totales[g])) << kGruposBalance[g];
        // Each grid must show the rows of the group with the same index, so the order of the grids
        // and of the groups has to stay the same.
        EXPECT_EQ(f.grids[g]->cursor().num_filas(), b.grupos[g].num_filas());
    }
    EXPECT_EQ(f.totales[2]->text(), QStringLiteral("-150.00"));
    EXPECT_EQ(f.totales[3]->text(), QStringLiteral("-30.00"));
    EXPECT_EQ(f.txttotal_activo->text(), QStringLiteral("620.00"));
    // This box takes in equity too: -150 - 30 - 320 = -500. The two sides differ by 120, the
    // year's result: 300 of income in 7011 less 180 of expense in 6011. Those accounts are on no
    // line of the balance sheet.
    EXPECT_EQ(f.txttotal_pasivo->text(), QStringLiteral("-500.00"));
    EXPECT_EQ(f.grids[0]->cursor().valor(0, 0).texto(), QStringLiteral("Efectivo y equivalentes de efectivo"));
}

// Exports the 2025 balance and reads the saved file back, checking values, styles and the position
// of each block. Adding a line to a group in the suite's setup moves the cells below it.
TEST_F(Configurable, ElLibroDelBalance) {
    frm_bgen_generar f;
    f.btnexcel->click();  // no year yet
    EXPECT_TRUE(nuevos_libros().isEmpty());
    f.CmbAnio->set_value(QStringLiteral("2025"));
    emit f.CmbAnio->click();
    f.btnexcel->click();
    EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
    const QStringList libros = nuevos_libros();
    ASSERT_EQ(libros.size(), 1);
    // The launcher appends its whole argument list, so a size of 1 means a single launch with a
    // single argument.
    EXPECT_EQ(abiertos.size(), 1);
    const auto hoja = excel::leer_hoja(libros.first());
    ASSERT_TRUE(hoja.has_value());
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(h.valor("A2").texto(), QStringLiteral("COOPERATIVA DE SERVICIOS EL MERCADO"));
    EXPECT_EQ(h.valor("A3").texto(), QStringLiteral("20456789012"));
    EXPECT_EQ(h.valor("A4").texto(), QStringLiteral("BALANCE GENERALE AL 31 DE DICIEMBRE DEL 2025"));
    // Left: 11 current assets from row 8, their total, a blank row, the non-current ones.
    struct Celda {
        // The cell's address. On the left, rows 8 to 18 hold the 11 current assets, 19 their
        // total, 21 the next title, 22 to 25 its 4 lines and 26 their total. On the right, the
        // totals fall on rows 12, 17 and 23 after blocks of 4, 2 and 3 lines. The left side ends
        // lower, at 26, so the grand totals stand on 26 + 3 = 29.
        const char* dir;
        const char* valor;
        bool negrita;
        bool cursiva;
    } const celdas[] = {
        {"B7", "ACTIVO CORRIENTE", true, false},     {"B8", "Efectivo y equivalentes de efectivo", false, false},
        {"C8", "270", false, false},                 {"B19", "TOTAL ACTIVO CORRIENTE:", true, false},
        {"C19", "620", true, false},                 {"B21", "ACTIVO NO CORRIENTE", true, false},
        {"B26", "TOTAL ACTIVO NO CORRIENTE:", true, true}, {"C26", "0", true, true},
        {"E7", "PASIVO CORRIENTE", true, false},     {"F10", "-100", false, false},
        {"E12", "TOTAL PASIVO CORRIENTE:", true, false}, {"F12", "-150", true, false},
        {"E14", "PASIVO NO CORRIENTE", true, false}, {"E17", "TOTAL PASIVO NO CORRIENTE:", true, false},
        {"F17", "-30", true, false},                 {"E19", "PATRIMONIO NETO", true, false},
        {"F20", "-320", false, false},               {"E23", "TOTAL PATRIMONIO NETO:", true, false},
        // Three rows below the longer (left) side.
        {"B29", "TOTAL DE ACTIVO", true, false},     {"C29", "620", true, false},
        {"E29", "TOTAL DE PASIVO Y PATRIMONIO", true, false}, {"F29", "-500", true, false},
    };
    for (const auto& c : celdas) {
        SCOPED_TRACE(c.dir);
        const zv::Valor v = h.valor(QString::fromLatin1(c.dir));
        // The type found in the cell picks the comparison: amounts are compared as decimals and
        // titles as UTF-8 text.
        if (v.es_numero())
            EXPECT_EQ(v.numero(), d(c.valor));
        else
            EXPECT_EQ(v.texto(), QString::fromUtf8(c.valor));
        EXPECT_EQ(h.estilo(QString::fromLatin1(c.dir)).negrita, c.negrita);
        EXPECT_EQ(h.estilo(QString::fromLatin1(c.dir)).cursiva, c.cursiva);
    }
    EXPECT_TRUE(h.estilo("C21").cursiva);
    EXPECT_TRUE(h.estilo("F14").cursiva);
    EXPECT_EQ(h.estilo("B29").tamano, 10.0);
    // The grand totals close the sheet: nothing is written below row 29.
    EXPECT_EQ(h.ultima_fila(), 29);
}

// The workstation's year is 2026, so that year is still open: choosing it computes the balance,
// while the export is refused with a message and leaves no file.
TEST_F(Configurable, ElAnioEnCursoNoSeExporta) {
    frm_bgen_generar f;
    f.CmbAnio->set_value(QStringLiteral("2026"));
    emit f.CmbAnio->click();
    // Computed all the same.
    EXPECT_EQ(f.anio, QStringLiteral("2026"));
    EXPECT_FALSE(f.balance.resultado.vacio());
    f.btnexcel->click();
    // The text is compared letter by letter with what the program shows, so its spelling here must
    // follow the program's.
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("El Balanace General no se puede en un año no terminado")});
    EXPECT_TRUE(nuevos_libros().isEmpty());
}

// The argument is a list of accounts in which each one is closed by a bar. The picker leaves those
// out, and hands its choice back in the same form.
TEST_F(Configurable, ElSelectorDejaFueraLasCuentasDeLaLinea) {
    sel_config_cuenta s;
    ASSERT_TRUE(s.init({QStringLiteral("12|10|")}));
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Seleccione Cuentas "));
    const zv::Cursor& c = s.grdCuentas->cursor();
    EXPECT_EQ(c.localizar(QStringLiteral("id_cuenta"), QStringLiteral("12")), -1);
    EXPECT_EQ(c.localizar(QStringLiteral("id_cuenta"), QStringLiteral("10")), -1);
    // 14 is neither in the list nor assigned by the suite, so it has to be offered. Its text joins
    // the code, the name and, in square brackets, a heading.
    const int f = c.localizar(QStringLiteral("id_cuenta"), QStringLiteral("14"));
    ASSERT_GE(f, 0);
    EXPECT_TRUE(c.valor(f, 1).texto().startsWith(QStringLiteral("14 - ")));
    EXPECT_TRUE(c.valor(f, 1).texto().endsWith(QStringLiteral(" [ACTIVO DISPONIBLE Y EXIGIBLE]"))) << c.valor(f, 1).texto().toStdString();
    // Only title accounts.
    EXPECT_EQ(c.localizar(QStringLiteral("id_cuenta"), QStringLiteral("141")), -1);
    // marcar is a toggle: the row after 14 is marked and unmarked again, so the result holds 14
    // alone.
    s.marcar(f);
    s.marcar(f + 1);
    s.marcar(f + 1);
    s.btncargar->click();
    EXPECT_EQ(s.retorno, zv::Valor(QStringLiteral("14|")));
    // "X" stands for a line with no accounts yet: nothing is left out, and 12 is offered again. As
    // the load button is not pressed, the return value is still "X".
    sel_config_cuenta x;
    ASSERT_TRUE(x.init({QStringLiteral("X")}));
    EXPECT_GE(x.grdCuentas->cursor().localizar(QStringLiteral("id_cuenta"), QStringLiteral("12")), 0);
    EXPECT_EQ(x.retorno, zv::Valor(QStringLiteral("X")));
}

// Drives the configuration form against the real tables. The picker it opens is answered by the
// script in guion, and the outcome is read from the database as well as from the grid.
TEST_F(Configurable, AgregarYQuitarCuentas) {
    frm_configbgen f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Formulario Base"));
    f.btnagregar->click();  // no line chosen
    EXPECT_TRUE(guion->aperturas().empty());
    f.CmbLineas->set_value(QStringLiteral("02"));
    emit f.CmbLineas->click();
    EXPECT_EQ(f.CmbLineas->texto_mostrado(), QStringLiteral("CUENTAS POR COBRAR COMERCIALES"));
    ASSERT_EQ(f.GrdConfig->cursor().num_filas(), 2);
    EXPECT_EQ(f.GrdConfig->cursor().valor(0, 1).texto(), QStringLiteral("CUENTAS POR COBRAR COMERCIALES - TERCEROS"));
    EXPECT_EQ(f.GrdConfig->cursor().valor(1, 1).texto(), QString());  // 121 is no title account
    // Reads the table directly, so the checks do not depend on the grid being refreshed. The codes
    // are sorted as text, which puts 121 between 12 and 13.
    const auto asignadas = [] {
        return leer(QStringLiteral("SELECT GROUP_CONCAT(id_cuenta ORDER BY id_cuenta) FROM ctb_bgen_config WHERE id_linea = '02'")).texto();
    };
    // Closed without a choice: nothing inserted.
    guion->responder(QStringLiteral("sel_config_cuenta"), [](ui::form_base& s) { s.cerrar(); });
    f.btnagregar->click();
    ASSERT_EQ(guion->aperturas().size(), 1u);
    // The form passes the accounts already on the line, so the picker can leave them out.
    EXPECT_EQ(guion->aperturas()[0].argumentos.at(0), zv::Valor(QStringLiteral("12|121|")));
    EXPECT_EQ(asignadas(), QStringLiteral("12,121"));
    // Two accounts ticked: two rows with identifiers of CTB08.
    guion->responder_con(QStringLiteral("sel_config_cuenta"), QStringLiteral("13|14|"));
    f.btnagregar->click();
    EXPECT_EQ(asignadas(), QStringLiteral("12,121,13,14"));
    EXPECT_EQ(f.GrdConfig->cursor().num_filas(), 4);
    // Both new identifiers must be the last two drawn from the CTB08 counter: with the counter at
    // n, the rows hold n - 1 and n. A row numbered in another way would fall outside that range
    // and the count would drop below 2.
    EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ctb_bgen_config c JOIN prg_tablas t ON t.Id_Tabla = 'CTB08' "
                                  "WHERE c.id_cuenta IN ('13', '14') AND CAST(c.id_registro AS UNSIGNED) BETWEEN t.Valor_Indice - 1 AND t.Valor_Indice"))
                  .entero(),
              2);
    // "Quitar Cuenta" on the third row (13): No keeps it, Yes removes it alone.
    f.GrdConfig->set_fila_actual(2);
    msg().responder(zv::Respuesta::No);
    f.btnquitar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Seguro de quitar esta cuenta de la confiuración")});
    EXPECT_EQ(asignadas(), QStringLiteral("12,121,13,14"));
    msg().responder(zv::Respuesta::Si);
    // The same row is still current after the No, so the second click asks about 13 again.
    f.btnquitar->click();
    EXPECT_EQ(asignadas(), QStringLiteral("12,121,14"));
    EXPECT_EQ(f.GrdConfig->cursor().num_filas(), 3);
}

// ---------------------------------------------------------------- statements of the server

TEST_F(Configurable, CambiosEnElPatrimonio) {
    frm_cmabios_patrimonio f;
    // Loads the combo's items; the loop below reads them straight from the widget, so they must be
    // there before any choice is made.
    f.CmbAnios->preparar();
    QStringList anios;
    for (int i = 0; i < f.CmbAnios->count(); ++i) anios << f.CmbAnios->itemText(i);
    // Each year once (the database's other suites add years of their own).
    EXPECT_EQ(anios.count(QStringLiteral("AL AÑO: 2025")), 1);
    EXPECT_EQ(anios.count(QStringLiteral("AL AÑO: 2016")), 1);
    // The filtered list is as long as the full one, so no entry lacks the prefix, a blank one
    // included.
    EXPECT_EQ(anios.filter(QStringLiteral("AL AÑO: ")).size(), anios.size());
    // The visible text carries the prefix, while the item's data holds the bare year, which is the
    // value that set_value takes.
    EXPECT_EQ(f.CmbAnios->itemData(anios.indexOf(QStringLiteral("AL AÑO: 2025"))).toString(), QStringLiteral("2025"));
    f.btnimprimir->click();  // no year: nothing
    EXPECT_TRUE(guion->aperturas().empty());
    f.CmbAnios->set_value(QStringLiteral("2025"));
    emit f.CmbAnios->click();
    // The first column joins code and name, so the account is found by its code and separator; the
    // name may change without breaking the test.
    const int c = f.qReporte.localizar([](const zv::Cursor& q, int i) { return q.valor(i, 0).texto().startsWith(QLatin1String("5011 - ")); });
    ASSERT_GE(c, 0);
    // The suite posts 5011 once, a credit of 320 in 202505. With no earlier balance, the increase
    // and the final balance are the same figure.
    EXPECT_EQ(f.qReporte.valor(c, QStringLiteral("aumentos")).numero(), d("320"));
    EXPECT_EQ(f.qReporte.valor(c, QStringLiteral("saldo_final")).numero(), d("320"));
    // The answer's third field is the number of copies, padded with blanks, and the fourth the
    // preview flag: "  2" and "0" give two print jobs with no preview.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), QStringLiteral("rptPatrimonio|PDF|  2|0"));
    f.btnimprimir->click();
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_EQ(guion->aperturas()[0].argumentos, (ui::Argumentos{QStringLiteral("rptPatrimonio"), QStringLiteral("C")}));
    ASSERT_EQ(captura->trabajos.size(), 2u);
    EXPECT_FALSE(captura->trabajos[0].vista_previa);
    EXPECT_TRUE(books::prueba::texto_pdf(captura->trabajos[0].pdf).contains(QStringLiteral("320.00")));
    // "X" is the answer of a dialog closed without printing, so the number of jobs stays at 2.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), QStringLiteral("X"));
    f.btnimprimir->click();
    EXPECT_EQ(captura->trabajos.size(), 2u);
}

// Adds up the net column over the rows of the report, which must give the year's movement in
// account 10.
TEST_F(Configurable, FlujoDeEfectivo) {
    frm_flujo_efectivo f;
    f.CmbAnios->set_value(QStringLiteral("2025"));
    emit f.CmbAnios->click();
    ASSERT_FALSE(f.qReporte.vacio());
    EXPECT_EQ(f.GrdReporte->cursor().num_filas(), f.qReporte.num_filas());
    Decimal neto;
    for (int i = 0; i < f.qReporte.num_filas(); ++i) neto += f.qReporte.valor(i, 3).numero();
    // The two cash movements of 2025: -50 in 202504 and 320 in 202505. The entry of 202601 is
    // outside the year.
    EXPECT_EQ(neto, d("270"));
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), QStringLiteral("rptFlujoefec|PDF|  1|1"));
    f.btnimprimir->click();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    // The last field of the answer is 1 here, so the single job is a preview.
    EXPECT_TRUE(captura->trabajos[0].vista_previa);
}

// ---------------------------------------------------------------- entry summary

struct Resumen {
    // Makes the five choices of the form in one go. An empty text leaves that choice unmade, which
    // the validation test relies on.
    Resumen(const char* desde, const char* hasta, const char* cta_desde, const char* cta_hasta, const char* mostrar) {
        f.cmbDesde->set_value(QString::fromLatin1(desde));
        f.cmbHasta->set_value(QString::fromLatin1(hasta));
        f.CmbCtaDesde->set_value(QString::fromLatin1(cta_desde));
        f.CmbCtaHasta->set_value(QString::fromLatin1(cta_hasta));
        f.CmbMostrar->set_value(QString::fromLatin1(mostrar));
    }
    // Gives "-" when the form refuses to compute and an empty text when it computes but finds no
    // rows, so a case that expects "" also proves that the choices were accepted.
    QString cuentas() {
        const auto q = f.resumen();
        if (!q) return QStringLiteral("-");
        QStringList r;
        for (int i = 0; i < q->num_filas(); ++i) r << q->valor(i, QStringLiteral("id_cuenta")).texto();
        return r.join(u',');
    }
    frm_resumen_asientos_x_periodo f;
};

// The bounds are account prefixes: an end of 33 takes in 3311 and 331101 but not 3411, and 19 to
// 19 gives 1911. "T" lists the idle 2111 and "M" drops it.
TEST_F(Configurable, ResumenDeAsientosPorRangoDeCuentas) {
    // A three-digit start account, as the chart may hold one.
    {
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE ctb_plcuentas SET tipo = 'T' WHERE id_cuenta = '201'"));
    }
    struct Caso {
        const char* cta_desde;
        const char* cta_hasta;
        const char* mostrar;
        const char* cuentas;
    } const casos[] = {
        {"20", "33", "T", "201,2011,2111,3311,331101"},
        {"20", "33", "M", "201,2011,3311,331101"},
        {"201", "33", "T", ""},
        {"19", "19", "T", "1911"},
    };
    // The third case starts at a three-digit account and is expected to give an empty list, with
    // no message.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cta_desde);
        Resumen r("202508", "202508", c.cta_desde, c.cta_hasta, c.mostrar);
        EXPECT_EQ(r.cuentas(), QString::fromLatin1(c.cuentas));
        EXPECT_TRUE(msg().cajas().empty()) << msg().textos().join(u'\n').toStdString();
    }
}

// The choices are checked in order and the form stops at the first one missing: the first case
// lacks both periods, yet just the message for the start appears.
TEST_F(Configurable, ResumenDeAsientosRevisaSusElecciones) {
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* cta_desde;
        const char* cta_hasta;
        const char* mostrar;
        const char* aviso;
    } const casos[] = {
        {"", "", "20", "33", "T", "Seleccione Inicio de Periodo"},
        {"202508", "", "20", "33", "T", "Seleccione Fin del Periodo"},
        {"202508", "202508", "", "33", "T", "Seleccione Cuenta de Inicio del Reporte"},
        {"202508", "202508", "20", "", "T", "Seleccione Cuenta de Fin del Reporte"},
        {"202508", "202508", "20", "33", "", "Seleccione Filtro de Datos a Mostrar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        // Messages pile up in the recorder, so it is emptied before each case; otherwise the exact
        // comparison would meet those of earlier cases.
        msg().limpiar();
        Resumen r(c.desde, c.hasta, c.cta_desde, c.cta_hasta, c.mostrar);
        r.f.btnimprimir->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromLatin1(c.aviso)});
    }
    // A refused choice must stop before the print dialog is opened.
    EXPECT_TRUE(guion->aperturas().empty());
    Resumen r("202508", "202508", "20", "33", "M");
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), QStringLiteral("rptResAsientos|PDF|  1|0"));
    r.f.btnimprimir->click();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QString pdf = books::prueba::texto_pdf(captura->trabajos[0].pdf);
    // The report heads its accounts with the two-digit title, and shows a six-digit account in
    // full.
    EXPECT_TRUE(pdf.contains(QStringLiteral("20 - MERCADERIAS"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("331101"))) << pdf.toStdString();
}

// ---------------------------------------------------------------- over generated years

class AniosGeneradosServidor : public books::prueba::BaseEstados {
protected:
    // Two consecutive years are generated, so 2018 has earlier movements behind its opening
    // balances. The figures are not known beforehand; the test compares the statements with sums
    // taken from the entries themselves.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto msg = zv::prueba::instalar_contexto_prueba(nombre_bd());
        QString error;
        for (const char* anio : {"2017", "2018"})
            ASSERT_TRUE(books::prueba::generar_anio({QString::fromLatin1(anio), 31, 60}, &error)) << error.toStdString();
    }
    // Both texts are joined into the SQL as they come, so pass constants from the tests. IFNULL
    // turns the sum of no rows into 0, which keeps the result a number.
    static Decimal suma(const QString& expresion, const QString& donde) {
        return leer(QStringLiteral("SELECT IFNULL(SUM(") + expresion + QStringLiteral("), 0) FROM ctb_asientos WHERE ") + donde).numero();
    }
};

// Checks each statement twice: the arithmetic within its rows, and its total against ctb_asientos.
TEST_F(AniosGeneradosServidor, LosEstadosDelServidorCuadran) {
    frm_cmabios_patrimonio p;
    p.CmbAnios->set_value(QStringLiteral("2018"));
    emit p.CmbAnios->click();
    ASSERT_FALSE(p.qReporte.vacio());
    Decimal cambio;
    for (int i = 0; i < p.qReporte.num_filas(); ++i) {
        const auto v = [&](const char* c) { return p.qReporte.valor(i, QString::fromLatin1(c)).numero(); };
        EXPECT_EQ(v("saldo_inicial") + v("aumentos") - v("disminuciones"), v("saldo_final")) << i;
        cambio += v("saldo_final") - v("saldo_inicial");
    }
    // Without this, a year with no change in equity would make the next comparison 0 = 0 and prove
    // nothing.
    EXPECT_FALSE(cambio.es_cero());
    // Equity grows on the credit side, hence credit minus debit; the cash check further down uses
    // debit minus credit.
    EXPECT_EQ(cambio, suma(QStringLiteral("haber - debe"), QStringLiteral("id_cuenta LIKE '5%' AND id_periodo LIKE '2018%'")));

    frm_flujo_efectivo f;
    f.CmbAnios->set_value(QStringLiteral("2018"));
    emit f.CmbAnios->click();
    ASSERT_FALSE(f.qReporte.vacio());
    Decimal neto;
    for (int i = 0; i < f.qReporte.num_filas(); ++i) {
        const auto v = [&](int c) { return f.qReporte.valor(i, c).numero(); };
        EXPECT_EQ(v(1) - v(2), v(3)) << i;
        neto += v(3);
    }
    EXPECT_EQ(neto, suma(QStringLiteral("debe - haber"), QStringLiteral("id_cuenta LIKE '10%' AND id_periodo LIKE '2018%'")));

    Resumen r("201701", "201812", "10", "97", "T");
    const auto q = r.f.resumen();
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->sumar(QStringLiteral("total_debe")), q->sumar(QStringLiteral("total_haber")));
    // The reference sum has no account filter, so it matches only if the range from 10 to 97
    // covers every account that the generated entries use. Equal debits and credits alone would
    // not show a whole entry left out.
    EXPECT_EQ(q->sumar(QStringLiteral("total_debe")), suma(QStringLiteral("debe"), QStringLiteral("id_periodo BETWEEN '201701' AND '201812'")));
}

}  // namespace
