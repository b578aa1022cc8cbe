// The all-movements panel and the fund's header and line spreadsheets, offscreen, read back.
#include <gtest/gtest.h>

#include "billing/ctrs_caja.h"
#include "cashdesk/frm_rpttodosmov.h"
#include "fondo_prueba.h"
#include "plataforma/plantillas.h"
#include "reports/pantallas.h"
#include "ui/cntfecha.h"
#include "ui/pantallas.h"

namespace {

using namespace cashdesk;

// Fills the movements panel and the two fund spreadsheets from fixture data, then reads the saved
// workbooks back cell by cell. A screen is initialised, its fields are set and its button clicked;
// the message list says whether a workbook was written, and the newest export is then opened as a
// sheet. One test skips the screen and passes a hand-built cursor through panel and
// escribir_panel, so that the block sizes can exceed those of the fixture. Messages, notices and
// opened files accumulate between clicks, so they are cleared before each new check.
class Panel : public cashdesk::prueba::BaseFondo {
protected:
    // Compares the whole message list, so a second message fails as surely as a wrong one.
    // Clearing first keeps the text of an earlier click out of the comparison.
    void generar(frm_rpttodosmov& f, const char* esperado) {
        msg().limpiar();
        f.btngenerar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(esperado)});
    }
    // Falls back to an empty sheet when nothing was exported or the workbook can't be read, so the
    // caller's cell checks fail one by one and l.last() is not called on an empty list.
    excel::Hoja ultima(const QString& prefijo) const {
        const QStringList l = exportados(prefijo);
        EXPECT_FALSE(l.isEmpty());
        const auto h = l.isEmpty() ? std::nullopt : excel::leer_hoja(l.last());
        return h ? *h : excel::Hoja();
    }
};

TEST_F(Panel, LasCincoComprobacionesEnOrdenLaPlantillaPrimero) {
    frm_rpttodosmov f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Reporte de Movimientos ");
    const QString plantilla = programa.filePath(QStringLiteral("Plantillas/pltPanel.xlsx"));
    // Every field is still blank here, so getting the template message shows that the template is
    // checked before the form. The file goes back under its own name before the next click, or the
    // later checks would not be reached.
    ASSERT_TRUE(QFile::rename(plantilla, plantilla + QStringLiteral(".aparte")));
    generar(f, "La plantilla no existe");
    ASSERT_TRUE(QFile::rename(plantilla + QStringLiteral(".aparte"), plantilla));
    generar(f, "Ingrese Inicio de Periodo");
    f.txtdesde->mostrar_fecha(QDate(2026, 7, 12));
    generar(f, "Ingrese Cierre de Periodo");
    // The end now lies before the start, yet the next click still asks for the operation: the
    // order of the dates is examined only after all three fields are filled.
    f.txthasta->mostrar_fecha(QDate(2026, 7, 10));
    generar(f, "Seleccione Operación");
    f.cmboperacion->set_value(QStringLiteral("I"));
    generar(f, "Error en las fechas del Periodo");
    // None of the five refusals may leave a workbook behind, so the single file counted at the end
    // belongs to the successful click.
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
    // A to date in the future is allowed.
    f.txtdesde->mostrar_fecha(QDate(2026, 7, 10));
    f.txthasta->mostrar_fecha(QDate(2026, 12, 31));
    generar(f, "Excel Generado");
    EXPECT_EQ(exportados(QStringLiteral("MvCj")).size(), 1);
}

TEST_F(Panel, LosTresBloquesPorTotalYLosEncabezados) {
    struct Celda {
        const char* celda;
        const char* texto;
    };
    struct Caso {
        const char* caso;
        const char* tipo;
        QDate desde, hasta;
        std::vector<Celda> celdas;
        // Cells that must be empty: the one just below the last row of each block, or the first
        // cell of a block without rows. They catch extra rows and leftovers of the template.
        std::vector<const char*> vacias;
    };
    // The figures tie together across blocks: concepts 210 + 20 give 230, the same total as the
    // single document type in K6 and the single person type in K29, and 214.75 + 15.25 in F4 and
    // F5 give F6.
    const Caso casos[] = {
        {"ingresos de tres días", "I", QDate(2026, 7, 10), QDate(2026, 7, 12),
         {{"A3", "PANEL DE INGRESOS"}, {"E3", "TOTAL DE INGRESOS"}, {"C5", "2026-07-10"}, {"D5", "2026-07-12"},
          {"F4", "214.75"}, {"F5", "15.25"}, {"F6", "230"},
          {"A11", "APORTE MENSUAL"}, {"B11", "194.75"}, {"C11", "15.25"}, {"D11", "210"},
          {"A12", "CUOTA EXTRAORDINARIA"}, {"D12", "20"},
          {"H6", "BOLETA DE VENTA"}, {"I6", "214.75"}, {"J6", "15.25"}, {"K6", "230"},
          {"H29", "SOCIOS"}, {"K29", "230"}},
         {"A13", "H7", "H30"}},
        // One day: only that day's outflow; a person without a record is an outside customer.
        {"egresos de un día", "E", QDate(2026, 7, 11), QDate(2026, 7, 11),
         {{"A3", "PANEL DE EGRESOS"}, {"E3", "TOTAL DE EGRESOS"}, {"F6", "40"}, {"A11", "UTILES DE OFICINA"},
          {"H6", "COMPROBANTE DE EGRESO"}, {"H29", "CLIENTES EXTERNOS"}, {"K29", "40"}},
         {"A12", "H7", "H30"}},
        {"sin movimientos del tipo", "E", QDate(2026, 7, 13), QDate(2026, 7, 20),
         {{"A3", "PANEL DE EGRESOS"}, {"C5", "2026-07-13"}, {"D5", "2026-07-20"}, {"F4", "0"}, {"F5", "0"}, {"F6", "0"}},
         {"A11", "H6", "H29"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        frm_rpttodosmov f;
        ASSERT_TRUE(f.init({}));
        f.cmboperacion->set_value(QString::fromLatin1(c.tipo));
        f.txtdesde->mostrar_fecha(c.desde);
        f.txthasta->mostrar_fecha(c.hasta);
        avisos->avisos.clear();
        generar(f, "Excel Generado");
        EXPECT_EQ(avisos->avisos, QStringList{"Procesando Operaciones"});
        // The workbooks of earlier cases are not removed inside the loop, so the last one listed
        // is read.
        const excel::Hoja h = ultima(QStringLiteral("MvCj"));
        for (const Celda& k : c.celdas) EXPECT_EQ(h.valor(QString::fromLatin1(k.celda)).texto(), QString::fromUtf8(k.texto)) << k.celda;
        // The text comparison above would also pass for a date stored as plain text; this requires
        // a real date cell.
        EXPECT_TRUE(h.valor("C5").es_fecha());
        for (const char* v : c.vacias) EXPECT_TRUE(h.valor(QString::fromLatin1(v)).es_nulo()) << v;
    }
}

TEST_F(Panel, VeinticincoTiposNoPisanElBloqueDePersonas) {
    // Built in memory because the overlap needs more document types than the fixture's income has.
    // Types start on row 6 and people normally on row 29, so 25 types reach row 30 and would run
    // over two rows of people.
    zv::Cursor m(QString(), {{"fec_emision", zv::TipoColumna::Fecha}, {"tipo_movimiento"}, {"id_concepto"}, {"desc_concepto"}, {"id_doctrib"},
                             {"docemitido"}, {"tpersona"}, {"subtotal", zv::TipoColumna::Numero}, {"impuesto", zv::TipoColumna::Numero},
                             {"total", zv::TipoColumna::Numero}});
    // Types T01..T25 with totals 1..25; two equal totals of concepts fall back to the identifier.
    for (int i = 1; i <= 25; ++i) {
        const QString t = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
        m.agregar_fila({QDate(2026, 7, 10), "I", i <= 2 ? QStringLiteral("C%1").arg(3 - i, 2, 10, QLatin1Char('0')) : QStringLiteral("C00"), "CONCEPTO", t,
                        QStringLiteral("TIPO ") + t, i % 2 ? "S" : "I", zv::Decimal(i), zv::Decimal(0), zv::Decimal(i)});
    }
    // Adds a second row to T01 without adding a type, raising its total from 1 to 2. Its person
    // type Z is neither S nor I, so it forms a third person row with a total of 1.
    m.agregar_fila({QDate(2026, 7, 10), "I", "C02", "CONCEPTO", "T01", "TIPO T01", "Z", zv::Decimal(0), zv::Decimal(0), zv::Decimal(1)});
    const auto p = frm_rpttodosmov::panel(m, QDate(2026, 7, 10), QDate(2026, 7, 10), QStringLiteral("I"));
    ASSERT_EQ(p.tipos.num_filas(), 25);
    // C02 (1 + 1, listed first) and C01 (2) tie at 2: by identifier.
    EXPECT_EQ(cashdesk::prueba::columna(p.conceptos, "id_concepto"), (QStringList{"C00", "C01", "C02"}));
    const auto ruta = plantillas::copiar(QStringLiteral("pltPanel.xlsx"), QStringLiteral("Prueba"));
    ASSERT_TRUE(ruta.has_value());
    excel::Libro libro;
    ASSERT_TRUE(libro.abrir(*ruta));
    ASSERT_TRUE(frm_rpttodosmov::escribir_panel(libro, p, QDate(2026, 7, 10), QDate(2026, 7, 10), QStringLiteral("I")));
    // The sheet is read back from disk, so what escribir_panel put in the open workbook must be
    // saved first.
    ASSERT_TRUE(libro.guardar());
    const auto h = excel::leer_hoja(*ruta);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->valor("H6").texto(), "TIPO T25");
    // T01 (1 + 1) and T02 tie at 2, after T03 on row 28.
    EXPECT_EQ(h->valor("H28").texto(), "TIPO T03");
    EXPECT_EQ(h->valor("H29").texto(), "TIPO T01");
    EXPECT_EQ(h->valor("H30").texto(), "TIPO T02");
    EXPECT_EQ(h->valor("K30").texto(), "2");
    // The person block starts on the row after the last type: SOCIOS (odd types), INQUILINOS, blank.
    EXPECT_EQ(h->valor("H31").texto(), "SOCIOS");
    // Odd totals 1 + 3 + ... + 25 give 169 and even ones 2 + 4 + ... + 24 give 156; with the extra
    // 1 they add up to 326, the sum of all 26 rows.
    EXPECT_EQ(h->valor("K31").texto(), "169");
    EXPECT_EQ(h->valor("H32").texto(), "INQUILINOS");
    EXPECT_EQ(h->valor("K32").texto(), "156");
    EXPECT_EQ(h->valor("K33").texto(), "1");
    EXPECT_TRUE(h->valor("H34").es_nulo());
}

class HojasFondo : public cashdesk::prueba::BaseFondo {};

TEST_F(HojasFondo, SinFondoSePideYLaDescripcionVaRecortada) {
    QList<ui::Argumentos> llamadas;
    // Stands in for the real program and records its arguments, so the test sees what the button
    // passes on without producing a spreadsheet.
    ui::registrar_programa(QStringLiteral("movim_caja_detalle"), [&](const ui::Argumentos& a) { llamadas << a; });
    zv::ctx().oparametros->set(QStringLiteral("cja34"), zv::Valor(QString()));
    frm_movcaja_detalle f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Movimientos de Caja");
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione fondo"});
    EXPECT_TRUE(llamadas.isEmpty());
    msg().limpiar();
    f.cmbfondo->set_value(QStringLiteral("007"));
    f.btngenerar->click();
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(llamadas[0][0].texto(), "007");
    EXPECT_EQ(llamadas[0][1].texto(), f.cmbfondo->texto_mostrado().trimmed());
    // The literal pins the description itself; the line above only proves that it matches the
    // trimmed text of the combo.
    EXPECT_EQ(llamadas[0][1].texto(), "CAJA FERIA");
    EXPECT_TRUE(msg().textos().isEmpty());
}

TEST_F(HojasFondo, LineasYDocumentosDesdeLaFilaSeisConElSaldoDesdeCero) {
    struct Caso {
        const char* caso;
        bool lineas;
        int filas;
        // Column 9 by line and 8 by document, because the line sheet has a concept column after
        // the date that pushes the amounts one place right.
        int columna_saldo;
        QStringList primera;  // row 6, from column 1
    };
    const Caso casos[] = {
        {"líneas", true, 7, 9, {"2026-07-10", "APORTE MENSUAL", "S0000001", "12345678", "", "PEREZ O'NEIL ANA", "100", "0", "100", "BOLETA DE VENTA",
                                "B001", "00000101", "", "", "", "202607"}},
        {"documentos", false, 6, 8, {"2026-07-10", "S0000001", "12345678", "", "PEREZ O'NEIL ANA", "100", "0", "100", "BOLETA DE VENTA", "B001",
                                     "00000101", "", "", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both cases export under the same prefix, so the first case's workbook is removed before
        // the second is written.
        for (const QString& e : exportados(QStringLiteral("Pdr"))) QFile::remove(e);
        std::unique_ptr<frm_movcaja_programa> f;
        if (c.lineas) f = std::make_unique<frm_movcaja_detalle>();
        else f = std::make_unique<frm_movcaja_cabecera>();
        ASSERT_TRUE(f->init({}));
        EXPECT_EQ(f->cmbfondo->value(), "007");
        avisos->avisos.clear();
        msg().limpiar();
        f->btngenerar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
        EXPECT_TRUE(avisos->avisos.contains("Procesando Datos Espere por favor"));
        EXPECT_EQ(abiertos.size(), 1);
        abiertos.clear();
        const excel::Hoja h = hoja(QStringLiteral("Pdr"));
        EXPECT_EQ(h.valor("B2").texto(), "CAJA FERIA");
        QStringList primera;
        for (int k = 1; k <= c.primera.size(); ++k) primera << h.valor(6, k).texto();
        EXPECT_EQ(primera, c.primera);
        // The last balance is the incomes less the outflows.
        EXPECT_EQ(h.valor(5 + c.filas, c.columna_saldo).texto(), "150");
        EXPECT_TRUE(h.valor(6 + c.filas, 1).es_nulo());
    }
}

}  // namespace
