// The closings of a date range and the movements between two dates, each into its workbook, read
// back.
#include <gtest/gtest.h>

#include "billing/ctrs_caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/frm_cierres_x_periodo.h"
#include "cashdesk/frm_reporte_movimientos.h"
#include "exportes_prueba.h"
#include "ui/cntfecha.h"
#include "zentavo/parametros.h"

namespace {

// Sessions are written straight into the tables, with dates and amounts the test picks, and the
// forms are then driven through their widgets. Movimientos below derives from this fixture to
// reuse its setup and helpers.
class Periodos : public cashdesk::prueba::BaseExportes {
protected:
    // The base is set up first. The parameters live in the shared context, so they are created
    // only when absent, while cja34 is set again before each test and no value left by an earlier
    // one carries over.
    void SetUp() override {
        BaseExportes::SetUp();
        if (!zv::ctx().oparametros) zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>(false);
        zv::ctx().oparametros->set(QStringLiteral("cja34"), zv::Valor(QString()));
    }
    // One detail line of a document. Its date is its own and may differ from the session's, and
    // its total is text so that dec() can make an exact decimal of it.
    struct Linea {
        const char* id;
        const char* documento;
        const char* fecmov;
        const char* total;
    };
    // A session of fund 004 opened, given its lines while open, then closed.
    static void sesion(const char* id, const char* abre, const char* cierra, const char* apertura, const char* cierre,
                       std::initializer_list<Linea> lineas) {
        const QString s = QString::fromLatin1(id);
        // estado 1 marks the session open. A failed ASSERT leaves only this helper, not the test
        // that called it, so the test would go on with partial data.
        ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, hora_apertura,"
                                           " monto_apertura, id_usuario, estado) VALUES (?, '004', ?, '08:00', ?, 'U0001', 1)"),
                            {s, QString::fromLatin1(abre), dec(apertura)}),
                  0);
        // The same amount goes in as subtotal and total with zero tax. The line is tied to its
        // session by id_control and to its header by id_documento, so that header must be one of
        // those sesiones() inserts.
        for (const Linea& l : lineas) {
            ASSERT_GE(sentencia(QStringLiteral("INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto,"
                                               " subtotal, impuesto, total, id_caja, estado, fecmovcj, id_control) VALUES"
                                               " (?, ?, '0001', 'APORTE', ?, 0, ?, '004', 1, ?, ?)"),
                                {QString::fromLatin1(l.id), QString::fromLatin1(l.documento), dec(l.total), dec(l.total),
                                 QString::fromLatin1(l.fecmov), s}),
                      0);
        }
        // The closing amount is the caller's and is not computed here, so it has to agree with the
        // lines: 300 + 30 = 330 for C000000051, and 330 - 12 = 318 for C000000052.
        ASSERT_GE(sentencia(QStringLiteral("UPDATE cja_control_caja SET estado = 0, fecha_cierre = ?, hora_cierre = '17:00',"
                                           " monto_cierre = ? WHERE id_control = ?"),
                            {QString::fromLatin1(cierra), dec(cierre), s}),
                  0);
    }
    // Three documents and three sessions of one fund around the range 10 to 12 July. Each header
    // total equals the sum of its lines, as in 15 + 15 = 30 for DOC0000051, and each amount is
    // distinct enough to show which session a figure came from.
    void sesiones() {
        ASSERT_GE(sentencia(QStringLiteral(
                      "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
                      " id_persona, razsocial, subtotal, impuesto, total, estado) VALUES"
                      " ('DOC0000050', 'I', '03', 'B001', '00000050', '2026-07-09', '', 'FUERA DEL RANGO', 99, 0, 99, 1),"
                      " ('DOC0000051', 'I', '03', 'B001', '00000051', '2026-07-10', '', 'PEREZ O''NEIL ANA', 30, 0, 30, 1),"
                      " ('DOC0000052', 'E', '03', 'B001', '00000052', '2026-07-12', '', 'LIBRERIA CENTRAL', 12, 0, 12, 1)")),
                  0);
        // Opened the day before the start and closed inside the range: left out.
        sesion("C000000050", "2026-07-09", "2026-07-10", "250", "349", {{"DD00000050", "DOC0000050", "2026-07-10", "99"}});
        // The document's two lines carry two dates.
        sesion("C000000051", "2026-07-10", "2026-07-10", "300", "330",
               {{"DD00000051", "DOC0000051", "2026-07-10", "15"}, {"DD00000052", "DOC0000051", "2026-07-11", "15"}});
        // Opened on the end date: in.
        sesion("C000000052", "2026-07-12", "2026-07-12", "330", "318", {{"DD00000053", "DOC0000052", "2026-07-12", "12"}});
    }
    // The signal is emitted by hand after the value is set, so whatever listens to it finds the
    // new fund already in the combo.
    static void elegir_fondo(ui::cmb* c, const char* id) {
        c->set_value(QString::fromLatin1(id));
        emit c->click();
    }
    // Messages of earlier steps are cleared first and the whole list is compared, so the click
    // must give exactly this one message. A second message fails as much as a wrong one.
    void intentar(ui::btn* b, const char* esperado) {
        msg().limpiar();
        b->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(esperado)});
    }
};

// The form is refused once for each missing or wrong entry, and each is supplied before the next
// attempt, so the messages also fix the order of the checks: fund, start, end, then the order of
// the dates.
TEST_F(Periodos, CierreDelPeriodoConSusComprobacionesYElLibroLeido) {
    sesiones();
    cashdesk::frm_cierres_x_periodo f;
    ASSERT_TRUE(f.init({}));
    // The boxes open one after another: the start waits for a fund, and the end is still closed
    // once the fund alone is chosen.
    EXPECT_FALSE(f.txtinicio->isEnabled());
    intentar(f.btngenerar, "Seleccione el Fondo de Operaciones");
    elegir_fondo(f.cmbfondo, "004");
    EXPECT_TRUE(f.txtinicio->isEnabled());
    EXPECT_FALSE(f.txtcierre->isEnabled());
    intentar(f.btngenerar, "Ingrese Inicio de Periodo");
    // A day without an opening is refused when the box is left.
    msg().limpiar();
    // Fund 004 has seeded openings on 9, 10 and 12 July, none on the 11th. The refusal also
    // empties the box, so the rejected date cannot be used by a later click.
    f.txtinicio->mostrar_fecha(QDate(2026, 7, 11));
    EXPECT_EQ(msg().textos(), QStringList{"No existe Cierre para el mes ingresado"});
    EXPECT_FALSE(f.txtinicio->value().has_value());
    f.txtinicio->mostrar_fecha(QDate(2026, 7, 12));
    // 330.00 is the opening amount of C000000052, the session opened on 12 July.
    EXPECT_EQ(f.txtmonto_apertura->valor().texto(2), "330.00");
    intentar(f.btngenerar, "Ingrese Cierre del Periodo");
    f.txtcierre->mostrar_fecha(QDate(2026, 7, 10));
    // Two sessions close on 10 July, one with 349 and one with 330. The amount shown is that of
    // C000000051, which was also opened that day.
    EXPECT_EQ(f.txtmonto_cierre->valor().texto(2), "330.00");
    intentar(f.btngenerar, "Incoherencia en las fechas");
    // None of the refused attempts above left a workbook behind.
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
    // Another fund empties both dates and amounts.
    elegir_fondo(f.cmbfondo, "005");
    EXPECT_FALSE(f.txtinicio->value().has_value());
    EXPECT_FALSE(f.txtcierre->value().has_value());
    // The visible text is checked apart from the value, since a box without a value could still
    // show the old date.
    EXPECT_TRUE(f.txtinicio->TxtFecha->text().trimmed().isEmpty());
    EXPECT_EQ(f.txtmonto_apertura->valor().texto(2), "0.00");
    // Changing the fund emptied the dates, so both are entered again before the run that succeeds.
    elegir_fondo(f.cmbfondo, "004");
    f.txtinicio->mostrar_fecha(QDate(2026, 7, 10));
    f.txtcierre->mostrar_fecha(QDate(2026, 7, 12));
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_EQ(h.valor("B5").texto(), "CAJA MERCADO");
    EXPECT_EQ(h.valor("B6").texto(), "JUAN TORRES VEGA");
    EXPECT_EQ(h.valor("B7").texto(), "DESDE: 10/07/2026 HASTA EL 12/07/2026");
    // The four figures chain: 300 at the first opening, plus 30 of income, minus 12 of expense,
    // gives 318, the closing of the last session. Had the session of 9 July been taken in, its 99
    // would have raised the income to 129.
    EXPECT_EQ(h.valor("E5").numero().texto(2), "300.00");
    EXPECT_EQ(h.valor("E6").numero().texto(2), "30.00");
    EXPECT_EQ(h.valor("E7").numero().texto(2), "12.00");
    EXPECT_EQ(h.valor("E8").numero().texto(2), "318.00");
    // Latest movement first; the document of two dates once, at its latest.
    EXPECT_EQ(h.valor("F13").texto(), "00000052");
    EXPECT_EQ(h.valor("C13").texto(), "E");
    // DOC0000051 has lines of 10 and 11 July, so its single row bears the 11th and the full 30.00.
    // The empty A15 shows that it has no second row and that the document of 99 is absent.
    EXPECT_EQ(h.valor("A14").fecha(), QDate(2026, 7, 11));
    EXPECT_EQ(h.valor("F14").texto(), "00000051");
    EXPECT_EQ(h.valor("G14").numero().texto(2), "30.00");
    EXPECT_TRUE(h.valor("A15").es_nulo());
    // An expense's line is written in red across A to G, an income's in blue; the totals beside
    // them keep the template's colour.
    EXPECT_EQ(h.valor("C14").texto(), "I");
    // Row 13 holds the expense and row 14 the income, as the type letters in column C say.
    const std::pair<int, QColor> colores[] = {{13, QColor(255, 0, 0)}, {14, QColor(0, 0, 255)}};
    for (const auto& [fila, color] : colores) {
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(h.estilo(fila, c).color, color) << excel::direccion(fila, c).toStdString();
        // Column 8 is H, where the totals by type begin; no colour there means the row's colouring
        // stopped at G.
        EXPECT_EQ(h.estilo(fila, 8).color, std::nullopt) << fila;
    }
    // Income and expense of one type add into one total.
    EXPECT_EQ(h.valor("H13").texto(), "BOLETA DE VENTA");
    // Both documents are of type 03, so 30 + 12 = 42. The expense is added and not subtracted,
    // which would give 18, and H14 is empty because there is no second type.
    EXPECT_EQ(h.valor("I13").numero().texto(2), "42.00");
    EXPECT_TRUE(h.valor("H14").es_nulo());
}

TEST(TotalesCierrePeriodo, CadaTipoSumaTodaClaseYOtrasClasesNoSonIngresoNiEgreso) {
    zv::Cursor d(QString(), {{QStringLiteral("Tipo_Opera")}, {QStringLiteral("Total_Documento"), zv::TipoColumna::Numero},
                             {QStringLiteral("Tipo_Documento")}, {QStringLiteral("Doc_Emitido")}});
    // This row's type is named EGRESO but its class is I, so it counts as income: the class letter
    // decides, not the name.
    d.agregar_fila({"I", *zv::Decimal::desde_texto(QStringLiteral("10")), "50", "EGRESO"});
    d.agregar_fila({"N", *zv::Decimal::desde_texto(QStringLiteral("3")), "07", "NOTA"});
    d.agregar_fila({"E", *zv::Decimal::desde_texto(QStringLiteral("4")), "03", "BOLETA"});
    d.agregar_fila({"I", *zv::Decimal::desde_texto(QStringLiteral("6")), "03", "BOLETA"});
    const auto t = cashdesk::frm_cierres_x_periodo::totales(d);
    // Income is 10 + 6 = 16 and expense is 4; the 3 of class N is in neither.
    EXPECT_EQ(t.ingresos.texto(2), "16.00");
    EXPECT_EQ(t.egresos.texto(2), "4.00");
    QStringList tipos;
    for (int i = 0; i < t.por_tipo.num_filas(); ++i)
        tipos << t.por_tipo.valor(i, "Doc_Emitido").texto() + u'=' + t.por_tipo.valor(i, "Total_Documento").numero().texto(2);
    // BOLETA is 4 + 6 = 10. The order follows the type codes 03, 07 and 50, not the order of the
    // rows, which would put EGRESO first, nor the names, which would put it second.
    EXPECT_EQ(tipos, (QStringList{"BOLETA=10.00", "NOTA=3.00", "EGRESO=10.00"}));
}

class Movimientos : public Periodos {
protected:
    void movimientos() {
        // The rows go in out of date order, so the report has to sort them. Amounts are stored
        // positive with the direction in tipo_movim, and only FM00000001 refers to a receipt line.
        ASSERT_GE(sentencia(QStringLiteral(
                      "INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo,"
                      " fecmov) VALUES"
                      " ('FM00000003', '001', 'E', 2, '0001', '', '2026-07-12'),"
                      " ('FM00000001', '001', 'I', 30, '0001', 'D000000001', '2026-07-10'),"
                      " ('FM00000002', '001', 'E', 18.40, '0050', '', '2026-07-11'),"
                      " ('FM00000004', '004', 'I', 99, '0001', '', '2026-07-11')")),
                  0);
    }
};

TEST_F(Movimientos, LasLineasDelFondoElegidoConSignoTotalesYResumen) {
    movimientos();
    cashdesk::frm_reporte_movimientos f;
    ASSERT_TRUE(f.init({}));
    EXPECT_FALSE(f.txtdesde->isEnabled());
    intentar(f.btngenerar, "Ingrese Fondo de Operaciones");
    elegir_fondo(f.cmbfondo, "001");
    EXPECT_TRUE(f.txtdesde->isEnabled());
    EXPECT_FALSE(f.txthasta->isEnabled());
    intentar(f.btngenerar, "Ingrese Fecha de Inicio");
    // Unlike the closings form, this one takes a day on which nothing was opened, and the end box
    // becomes available at once.
    f.txtdesde->mostrar_fecha(QDate(2026, 7, 1));
    EXPECT_TRUE(f.txthasta->isEnabled());
    intentar(f.btngenerar, "Ingrese Fecha de Cierre");
    f.txthasta->mostrar_fecha(QDate(2026, 7, 31));
    intentar(f.btngenerar, "Consulta Generada");
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("Hist"));
    EXPECT_EQ(h.valor("B6").texto(), "CAJA PRINCIPAL");
    EXPECT_EQ(h.valor("B8").texto(), "JUAN TORRES VEGA");
    EXPECT_EQ(h.valor("B10").texto(), "DESDE: 01/07/2026 HASTA 31/07/2026");
    struct Fila {
        int dia;
        const char* concepto;
        const char* persona;
        const char* monto;
    };
    // The rows run by date, not by insertion. An E amount turns negative, so 18.40 is written as
    // -18.40, and a movement without a receipt line gets the fixed text in place of a name.
    const Fila filas[] = {{10, "APORTE MENSUAL", "PEREZ O'NEIL ANA", "30.00"},
                          {11, "UTILES DE OFICINA", "SIN REGISTRO DE PERSONA", "-18.40"},
                          {12, "APORTE MENSUAL", "SIN REGISTRO DE PERSONA", "-2.00"}};
    // The detail starts at sheet row 14, so three movements fill rows 14 to 16 and row 17 has to
    // be empty.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.valor(14 + i, 1).fecha(), QDate(2026, 7, filas[i].dia));
        EXPECT_EQ(h.valor(14 + i, 2).texto(), QString::fromLatin1(filas[i].concepto));
        EXPECT_EQ(h.valor(14 + i, 3).texto(), QString::fromLatin1(filas[i].persona));
        EXPECT_EQ(h.valor(14 + i, 4).numero().texto(2), QString::fromLatin1(filas[i].monto));
    }
    // The other fund's movement of the same dates is not written.
    EXPECT_TRUE(h.valor(17, 1).es_nulo());
    EXPECT_EQ(h.valor("H6").numero().texto(2), "30.00");
    // The outflow total is 18.40 + 2.00 = 20.40, written positive here although the detail shows
    // it with a minus sign.
    EXPECT_EQ(h.valor("H8").numero().texto(2), "20.40");
    // One summary line per concept, in first-occurrence order, then the totals.
    EXPECT_EQ(h.valor("F31").texto(), "APORTE MENSUAL");
    // Concept 0001 came in with 30 and went out with 2. Both stay on one line, income in M and
    // outflow in N, and are not netted to 28.
    EXPECT_EQ(h.valor("M31").numero().texto(2), "30.00");
    EXPECT_EQ(h.valor("N31").numero().texto(2), "2.00");
    EXPECT_EQ(h.valor("F32").texto(), "UTILES DE OFICINA");
    EXPECT_EQ(h.valor("N32").numero().texto(2), "18.40");
    // The totals sit right below the last concept, so two concepts from row 31 put them in row 33.
    EXPECT_EQ(h.valor("F33").texto(), "Totales");
    EXPECT_EQ(h.valor("M33").numero().texto(2), "30.00");
    EXPECT_EQ(h.valor("N33").numero().texto(2), "20.40");
}

// A range without movements is not refused: the workbook is still made, with the usual message.
TEST_F(Movimientos, SinMovimientosQuedanLosTotalesEnCero) {
    // The movements of July are present, so it is the January range that leaves the report empty,
    // not an empty table.
    movimientos();
    cashdesk::frm_reporte_movimientos f;
    ASSERT_TRUE(f.init({}));
    elegir_fondo(f.cmbfondo, "001");
    f.txtdesde->mostrar_fecha(QDate(2026, 1, 1));
    f.txthasta->mostrar_fecha(QDate(2026, 1, 31));
    intentar(f.btngenerar, "Consulta Generada");
    const excel::Hoja h = hoja(QStringLiteral("Hist"));
    // The name cells stay empty even though fund 001 is chosen.
    EXPECT_TRUE(h.valor("B6").es_nulo());
    EXPECT_TRUE(h.valor("B8").es_nulo());
    EXPECT_EQ(h.valor("H6").numero().texto(2), "0.00");
    EXPECT_EQ(h.valor("H8").numero().texto(2), "0.00");
    // With no concept lines before it, the totals line moves up to row 31.
    EXPECT_EQ(h.valor("F31").texto(), "Totales");
    EXPECT_EQ(h.valor("M31").numero().texto(2), "0.00");
    EXPECT_EQ(h.valor("N31").numero().texto(2), "0.00");
    EXPECT_TRUE(h.valor("A14").es_nulo());
}

}  // namespace
