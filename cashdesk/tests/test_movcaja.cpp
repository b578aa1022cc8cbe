// A fund's movements by document or by concept with their running balance, the selection's
// checks (the workstation's clock fixed at 27/07/2026), the preview and the workbook.
#include <gtest/gtest.h>

#include <QApplication>

#include "billing/ctrs_caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/frm_movcaja.h"
#include "cashdesk/saldo_corrido.h"
#include "exportes_prueba.h"
#include "ui/cntfecha.h"
#include "zentavo/parametros.h"

namespace {

using cashdesk::frm_movcaja;

// The parsed optional is dereferenced unchecked, so only text that parses as a decimal may be
// passed here.
zv::Decimal dec(const char* t) { return *zv::Decimal::desde_texto(QString::fromLatin1(t)); }

// Lines of the fund as the movement query gives them, deliberately out of order.
zv::Cursor movimientos() {
    // Rows are added by position, so the values given to agregar_fila below must keep this column
    // order. Amounts, the date and the state are typed, the rest is plain text.
    zv::Cursor c(QString(), {{QStringLiteral("id_documento")}, {QStringLiteral("nomdocumento")}, {QStringLiteral("serie")},
                             {QStringLiteral("correlativo")}, {QStringLiteral("tipo")},
                             {QStringLiteral("mt_documento"), zv::TipoColumna::Numero}, {QStringLiteral("mt_linea"), zv::TipoColumna::Numero},
                             {QStringLiteral("desc_concepto")}, {QStringLiteral("id_persona")}, {QStringLiteral("razon_social")},
                             {QStringLiteral("fecemision"), zv::TipoColumna::Fecha}, {QStringLiteral("estado"), zv::TipoColumna::Numero}});
    // One line of a document. The last character of doc becomes the last digit of the correlative
    // (D4 gives 00000004), and dia is a day of July 2026.
    struct L {
        const char* doc;
        const char* tipo;
        const char* total;
        const char* linea;
        const char* concepto;
        int dia;
        int estado;
    };
    const L ls[] = {{"D4", "I", "7", "7", "AGUA", 22, 1},          {"D1", "I", "30", "10", "ENERO", 20, 1},
                    {"D1", "I", "30", "10", "FEBRERO", 20, 1},      {"D1", "I", "30", "10", "MARZO", 20, 1},
                    {"D2", "E", "12.50", "12.50", "UTILES", 21, 1}, {"D3", "X", "5", "5", "OTRO", 21, 1},
                    {"D5", "I", "50", "50", "ANULADO", 21, 0}};
    // The document name ends in a blank and the series starts with one on purpose: the rows are
    // expected to read "BOLETA: B001-00000001", with neither blank left in.
    for (const L& l : ls)
        c.agregar_fila({l.doc, "BOLETA ", " B001", QStringLiteral("0000000") + QString::fromLatin1(l.doc).right(1), l.tipo, dec(l.total),
                        dec(l.linea), l.concepto, "", "ANA", QDate(2026, 7, l.dia), l.estado});
    return c;
}

// Turns a column into texts so that a whole column is compared in one expectation. Numbers take
// two decimals, and dates keep only the day.
QStringList col(const zv::Cursor& c, const char* columna) {
    QStringList r;
    for (int i = 0; i < c.num_filas(); ++i) {
        const zv::Valor& v = c.valor(i, QString::fromLatin1(columna));
        r << (v.es_numero() ? v.numero().texto(2) : v.es_fecha() ? v.fecha().toString(QStringLiteral("dd")) : v.texto());
    }
    return r;
}

// By document, from an opening of 100: +30 gives 130, -12.50 gives 117.50, D3 leaves 117.50 and +7
// gives 124.50. By concept, D1 climbs in three steps, 110, 120 and 130, and then meets the same
// balances, so both views must end on the same figure.
TEST(FilasMovCaja, PorDocumentoYPorConceptoConSaldoDesdeLaApertura) {
    // desde and hasta are days of July 2026 and count only when rango is true; the four lists run
    // in parallel, one entry for each expected row.
    struct Caso {
        const char* caso;
        int vista;
        bool rango;
        int desde, hasta;
        QStringList descripcion, ingreso, egreso, saldo;
    };
    const Caso casos[] = {
        {"por documento", 1, false, 0, 0,
         {"BOLETA: B001-00000001", "BOLETA: B001-00000002", "BOLETA: B001-00000003", "BOLETA: B001-00000004"},
         {"30.00", "0.00", "0.00", "7.00"}, {"0.00", "12.50", "0.00", "0.00"}, {"130.00", "117.50", "117.50", "124.50"}},
        {"por concepto", 2, false, 0, 0, {"ENERO", "FEBRERO", "MARZO", "UTILES", "OTRO", "AGUA"},
         {"10.00", "10.00", "10.00", "0.00", "0.00", "7.00"}, {"0.00", "0.00", "0.00", "12.50", "0.00", "0.00"},
         {"110.00", "120.00", "130.00", "117.50", "117.50", "124.50"}},
        // The range comes after the balance: the day's first row carries everything before it.
        {"un día por documento", 1, true, 21, 21, {"BOLETA: B001-00000002", "BOLETA: B001-00000003"}, {"0.00", "0.00"},
         {"12.50", "0.00"}, {"117.50", "117.50"}},
        {"un día por concepto", 2, true, 22, 22, {"AGUA"}, {"7.00"}, {"0.00"}, {"124.50"}},
        {"rango sin movimientos", 1, true, 23, 26, {}, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // filas is called without creating a form, so the rows are checked apart from the screen.
        // A day of 0 would make an invalid QDate, hence the 1 put in its place for the cases
        // without a range.
        const zv::Cursor r =
            frm_movcaja::filas(movimientos(), c.vista, dec("100"), c.rango, QDate(2026, 7, c.desde ? c.desde : 1),
                               QDate(2026, 7, c.hasta ? c.hasta : 1));
        EXPECT_EQ(col(r, "descripcion"), c.descripcion);
        EXPECT_EQ(col(r, "ingreso"), c.ingreso);
        EXPECT_EQ(col(r, "egreso"), c.egreso);
        EXPECT_EQ(col(r, "saldo"), c.saldo);
    }
}

// The balance is rounded as it is carried, not just when shown. With two decimals 10.004 becomes
// 10.00, then 10.333 becomes 10.33, and taking 0.5 leaves 9.83; carrying the full figures would
// show 10.34 in the second row. With no decimals 10 - 0.5 = 9.5 comes out as 10.
TEST(SaldoCorrido, OrdenDeCalculoRedondeoYOrdenMostrado) {
    zv::Cursor c(QString(), {{QStringLiteral("n"), zv::TipoColumna::Numero}, {QStringLiteral("ingreso"), zv::TipoColumna::Numero},
                             {QStringLiteral("egreso"), zv::TipoColumna::Numero}});
    // Rows go in as 2, 1, 3, so the expected balances come out only if the calculation follows n
    // and not the order of insertion.
    c.agregar_fila({2, dec("0.333"), dec("0")});
    c.agregar_fila({1, dec("10.004"), dec("0")});
    c.agregar_fila({3, dec("0"), dec("0.5")});
    struct Caso {
        const char* caso;
        int decimales;
        bool mostrar_desc;
        QStringList saldos;  // in display order
        const char* final_;
    };
    const Caso casos[] = {{"dos decimales", 2, false, {"10.00", "10.33", "9.83"}, "9.83"},
                          {"sin decimales, el más reciente arriba", 0, true, {"10.00", "10.00", "10.00"}, "10.00"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        // Each case starts again from c, because aplicar_saldo leaves the saldo column and the
        // display order in the cursor it receives.
        zv::Cursor f = c;
        cashdesk::SaldoCorrido s;
        s.inicio = dec("0");
        s.orden = {{QStringLiteral("n")}};
        s.movimiento = cashdesk::ingreso_menos_egreso();
        s.decimales = k.decimales;
        // mostrar changes the order of the rows after the balance is computed, never the balance
        // itself. When it is left unset the rows are expected in the order of calculation.
        if (k.mostrar_desc) s.mostrar = {{QStringLiteral("n"), true}};
        EXPECT_EQ(cashdesk::aplicar_saldo(f, s).texto(2), QString::fromLatin1(k.final_));
        QStringList saldos;
        for (int i = 0; i < f.num_filas(); ++i) saldos << f.valor(i, "saldo").numero().texto(2);
        EXPECT_EQ(saldos, k.saldos);
        if (k.mostrar_desc) {
            // The three balances of this case are all 10.00 and cannot reveal the order, so n has
            // to: the last movement must be on top.
            EXPECT_EQ(f.valor(0, "n").entero(), 3);
        }
    }
}

// Fixes the two things in the shared context that these tests depend on, the cja34 parameter and
// the workstation's clock.
class MovCaja : public cashdesk::prueba::BaseExportes {
protected:
    void SetUp() override {
        BaseExportes::SetUp();
        if (!zv::ctx().oparametros) zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>(false);
        // Written before each test, since one of the tests below overwrites it in the shared
        // context.
        zv::ctx().oparametros->set(QStringLiteral("cja34"), zv::Valor(QStringLiteral("001")));
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 7, 27), QTime(10, 0)); };
    }
    void TearDown() override {
        // The clock belongs to the global context, so it is removed here to keep the fixed date
        // from reaching tests of other fixtures.
        zv::ctx().reloj_estacion = nullptr;
        BaseExportes::TearDown();
    }
    static void fecha(ui::cntfecha* c, const QDate& d) { c->mostrar_fecha(d); }
};

// Each step mends only what the last message complained of, so the next refusal shows which check
// follows. Moving a check in the form breaks this sequence.
TEST_F(MovCaja, LasSeisComprobacionesEnOrdenYLuegoAbreElResultado) {
    zv::ctx().oparametros->set(QStringLiteral("cja34"), zv::Valor(QString()));
    cashdesk::frm_gencaja f;
    ASSERT_TRUE(f.init({}));
    EXPECT_FALSE(f.txtdesde->isEnabled());
    // The log is emptied first and compared whole, so an attempt must give exactly one message: a
    // failed check has to stop the ones after it.
    const auto intentar = [&](const char* esperado) {
        msg().limpiar();
        f.btngenerar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(esperado)});
    };
    intentar("Seleccione Caja a consultar");
    f.cmbfondo->set_value(QStringLiteral("001"));
    intentar("Seleccione criterio de mostrar");
    f.optmostrar->set_value(1);
    f.chkrango->setChecked(true);
    EXPECT_TRUE(f.txtdesde->isEnabled());
    intentar("Ingrese Valor Inicial para el Rango de Fecha");
    fecha(f.txtdesde, QDate(2026, 7, 28));
    intentar("Ingrese Valor Final para el Rango de Fecha");
    fecha(f.txthasta, QDate(2026, 7, 28));
    intentar("No puede solicitar datos posteriores a la fecha de hoy");
    // The start stays at the 28th, after today's 27th, yet the refusal changes to the filter
    // error. The check on later dates therefore looks at the end date, and a start beyond it is
    // caught by the comparison of the two.
    fecha(f.txthasta, QDate(2026, 7, 27));
    intentar("Error en el filtro de fecha");
    EXPECT_TRUE(guion->aperturas().empty());
    fecha(f.txtdesde, QDate(2026, 7, 21));
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'|').toStdString();
    ASSERT_EQ(guion->aperturas().size(), 1u);
    const auto& a = guion->aperturas()[0];
    EXPECT_EQ(a.pantalla, "frm_movcaja");
    EXPECT_TRUE(a.mostrada);
    // Fund, view, range flag, start and end, in the order in which frm_movcaja::init takes them in
    // the tests below.
    EXPECT_EQ(a.argumentos[0].texto(), "001");
    EXPECT_EQ(a.argumentos[1].entero(), 1);
    EXPECT_EQ(a.argumentos[2].entero(), 1);
    EXPECT_EQ(a.argumentos[3].fecha(), QDate(2026, 7, 21));
    EXPECT_EQ(a.argumentos[4].fecha(), QDate(2026, 7, 27));
    // Unticking empties and locks both dates.
    f.chkrango->setChecked(false);
    EXPECT_FALSE(f.txtdesde->value().has_value());
    EXPECT_FALSE(f.txthasta->isEnabled());
    // The result window was opened by the button and this test holds no pointer to it, so it is
    // looked up among the top-level widgets and closed; otherwise it would still be open after the
    // test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frm_movcaja*>(w)) m->cerrar();
}

TEST_F(MovCaja, ElResultadoSeVePreviaSinDialogoYSeExportaConFechasYNumeros) {
    frm_movcaja f;
    // View 2 is by concept; the range flag is 0, so both dates may be null.
    ASSERT_TRUE(f.init({zv::Valor(QStringLiteral("001")), zv::Valor(2), zv::Valor(0), zv::Valor(), zv::Valor()}));
    EXPECT_EQ(f.windowTitle(), "MOVIMIENTO DE CAJA POR CONCEPTO");
    EXPECT_EQ(f.txtfondo->text(), "CAJA PRINCIPAL");
    EXPECT_EQ(f.txtresponsable->text(), "JUAN TORRES VEGA");
    EXPECT_EQ(f.txtapertura->text(), "100.00");
    // Two lines of 59.00 and an outflow of 35.20; the cancelled document moves nothing.
    EXPECT_EQ(col(f.grdmovimientos->cursor(), "saldo"), (QStringList{"159.00", "218.00", "182.80"}));
    f.imprimir();
    // No scripted screen was opened, so the print went straight to the preview without asking
    // anything.
    EXPECT_TRUE(guion->pantallas().isEmpty());
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->trabajos[0].vista_previa);
    // No range was requested, yet the heading carries dates: 21/07/2026 is the day of the
    // movements, not the clock's 27/07/2026.
    cashdesk::prueba::en_orden(trabajo(), {QStringLiteral("MOVIMIENTOS EN CAJA POR CONCEPTO"),
                                           QStringLiteral("FONDO DE OPERACIONES: CAJA PRINCIPAL"),
                                           QStringLiteral("RESPONSABLE: JUAN TORRES VEGA"),
                                           QStringLiteral("DESDE 21/07/2026 AL 21/07/2026"), QStringLiteral("182.80")});
    msg().limpiar();
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"Archivo de Excel generado"});
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_EQ(h.valor("A2").texto(), "REPORTE DE MOVIMIENTO DE CAJA POR CONCEPTO");
    EXPECT_EQ(h.valor("B4").texto(), "CAJA PRINCIPAL");
    EXPECT_EQ(h.valor("B6").texto(), "JUAN TORRES VEGA");
    EXPECT_EQ(h.valor("B8").texto(), "DESDE 21/07/2026 AL 21/07/2026");
    // Cell types are checked as well as values: a date or an amount written as text would look the
    // same but could not be sorted or added up in the workbook.
    EXPECT_TRUE(h.valor(11, 1).es_fecha());
    EXPECT_EQ(h.valor(11, 1).fecha(), QDate(2026, 7, 21));
    EXPECT_EQ(h.valor(11, 2).texto(), "APORTE MENSUAL");
    EXPECT_TRUE(h.valor(11, 5).es_numero());
    EXPECT_EQ(h.valor(11, 5).numero().texto(2), "59.00");
    EXPECT_EQ(h.valor(13, 6).numero().texto(2), "35.20");
    EXPECT_EQ(h.valor(13, 7).numero().texto(2), "182.80");
    EXPECT_EQ(h.valor(13, 8).texto(), "COMPROBANTE DE EGRESO");
    // Data starts at row 11 and there are three movements, so row 14 must be empty; a value there
    // would mean an extra row or leftovers of the template.
    EXPECT_TRUE(h.valor(14, 1).es_nulo());
    // Without the template nothing is written.
    quitar_plantilla("PlMovCaja.xlsx");
    msg().limpiar();
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"La plantilla no existe"});
    // The one file is from the first export. The template has to be removed after that export, and
    // the count shows that the refused one added nothing.
    EXPECT_EQ(exportados(QStringLiteral("MvCj")).size(), 1);
}

// Each case lacks a single argument, the fund or the view, so either one missing is enough for
// init to refuse.
TEST_F(MovCaja, SinFondoOSinVistaNoAbre) {
    struct Caso {
        const char* fondo;
        int vista;
    };
    for (const Caso& c : {Caso{"", 1}, Caso{"001", 0}}) {
        frm_movcaja f;
        EXPECT_FALSE(f.init({zv::Valor(QString::fromLatin1(c.fondo)), zv::Valor(c.vista), zv::Valor(0), zv::Valor(), zv::Valor()}))
            << c.fondo << c.vista;
    }
}

}  // namespace
