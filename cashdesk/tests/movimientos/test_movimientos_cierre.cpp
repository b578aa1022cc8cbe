// The documents of a fund's cash sessions offscreen: the range picker's checks, the range export
// keeping the full-list balances, the detail export's grey document rows, and the file mark after
// files are attached.
#include <gtest/gtest.h>

#include "billing/caja.h"
#include "billing/ctrs_caja.h"
#include "cashdesk/frm_movimientos_cierre.h"
#include "fondo_prueba.h"
#include "plataforma/plantillas.h"
#include "ui/cntfecha.h"
#include "ui/pantallas.h"

namespace {

using namespace cashdesk;
using cashdesk::prueba::columna;

// Works on the same seeded funds but replaces the picker's answer, so the exports can be tested
// apart from the picker's own checks, which have their own test below.
class PorCierre : public cashdesk::prueba::BaseFondo {
protected:
    // The range picker answered with `respuesta` on its next opening.
    void rango(const char* respuesta) { guion->responder_con(QStringLiteral("frm_periodo"), zv::Valor(QString::fromLatin1(respuesta))); }
};

TEST_F(PorCierre, LasFilasCarganConElFondoPorDefectoEnSuOrdenYColor) {
    frm_movimientos_en_caja_x_cierre f;
    ASSERT_TRUE(f.init({}));
    const zv::Cursor& c = f.grdmovimientos->cursor();
    f.grdmovimientos->set_fila_actual(2);
    cashdesk::prueba::capturar(f, "ZV_CAPTURA_MOVIMIENTOS_X_CIERRE");
    EXPECT_EQ(columna(c, "documento").first(), "COMPROBANTE DE EGRESO: E001-00000013");
    // Newest document first, so the mark on the sixth row belongs to DOC0000701, the one with a
    // stored file. The mark isn't a count: that document has a single file and shows "2".
    EXPECT_EQ(columna(c, "archivo"), (QStringList{" ", " ", " ", " ", " ", "2"}));
    QStringList cab;
    for (int k = 0; k < 7; ++k) cab << f.grdmovimientos->modelo().headerData(k, Qt::Horizontal).toString();
    EXPECT_EQ(cab, (QStringList{"Fecha", "Documento", QString::fromUtf8("Razón Social"), "Ingreso", "Egreso", "Saldo", "File"}));
    EXPECT_TRUE(f.grdmovimientos->isColumnHidden(7));
    // The colour depends on the cursor and the row alone, so it can be checked without painting:
    // row 5 is the income DOC0000701, row 1 the outflow DOC0000705.
    EXPECT_EQ(frm_movimientos_en_caja_x_cierre::color_fila(c, 5), kAzulIngreso);
    EXPECT_EQ(frm_movimientos_en_caja_x_cierre::color_fila(c, 1), kRojoEgreso);
}

TEST_F(PorCierre, ElRangoGuardaLosSaldosDeLaListaCompleta) {
    frm_movimientos_en_caja_x_cierre f;
    ASSERT_TRUE(f.init({}));
    // The two days hold four of the six documents, which is why the progress notices below count
    // to 4.
    rango("11/07/2026|12/07/2026");
    avisos->avisos.clear();
    f.excel_periodo();
    ASSERT_EQ(guion->aperturas().size(), 1u);
    // The picker starts at the earliest movement.
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].fecha(), QDate(2026, 7, 10));
    EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
    // Looks for single notices and doesn't compare the whole list, as the export posts one for
    // other rows as well.
    EXPECT_TRUE(avisos->avisos.contains("Generanod Excel: Escribiendo 1 de 4"));
    EXPECT_TRUE(avisos->avisos.contains("Generanod Excel: Escribiendo 4 de 4"));
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_EQ(h.valor("A5").texto(), "007 - CAJA FERIA");
    EXPECT_EQ(h.valor("F5").texto(), "DESDE: 11/07/2026 HASTA: 12/07/2026");
    struct Fila {
        const char* fecha;
        const char* operacion;
        const char* documento;
        const char* numero;
        const char* ingreso;
        const char* egreso;
        const char* saldo;
    };
    // The last row's balance still carries the two documents of the 10th.
    const Fila filas[] = {{"2026-07-12", "EGRESO", "COMPROBANTE DE EGRESO", "00000013", "0", "15", "150"},
                          {"2026-07-12", "EGRESO", "COMPROBANTE DE EGRESO", "00000012", "0", "25", "165"},
                          {"2026-07-11", "INGRESO", "BOLETA DE VENTA", "00000103", "80", "0", "190"},
                          {"2026-07-11", "EGRESO", "COMPROBANTE DE EGRESO", "00000011", "0", "40", "110"}};
    for (int i = 0; i < 4; ++i) {
        // Names the row in a failure message, since the same seven checks run for each one.
        SCOPED_TRACE(i);
        const Fila& k = filas[i];
        EXPECT_EQ(h.valor(8 + i, 1).texto(), k.fecha);
        EXPECT_EQ(h.valor(8 + i, 2).texto(), k.operacion);
        EXPECT_EQ(h.valor(8 + i, 3).texto(), k.documento);
        EXPECT_EQ(h.valor(8 + i, 5).texto(), k.numero);
        EXPECT_EQ(h.valor(8 + i, 7).texto(), k.ingreso);
        EXPECT_EQ(h.valor(8 + i, 8).texto(), k.egreso);
        EXPECT_EQ(h.valor(8 + i, 9).texto(), k.saldo);
    }
    // Four rows from row 8 end at row 11, so row 12 must be empty.
    EXPECT_TRUE(h.valor(12, 1).es_nulo());
    // Every row of the other export, under its own heading.
    f.excel_todos();
    const QStringList l = exportados(QStringLiteral("MvCj"));
    ASSERT_EQ(l.size(), 2);
    const auto todos = excel::leer_hoja(l.last());
    ASSERT_TRUE(todos.has_value());
    EXPECT_EQ(todos->valor("F5").texto(), "TODOS LOS MOVIMIENTOS");
    EXPECT_EQ(todos->valor(13, 9).texto(), "100");
    EXPECT_TRUE(todos->valor(14, 1).es_nulo());
}

TEST_F(PorCierre, SinRangoOSinMovimientosNoHayArchivo) {
    frm_movimientos_en_caja_x_cierre f;
    ASSERT_TRUE(f.init({}));
    // The picker closed without a choice answers "X".
    f.excel_periodo();
    f.excel_detalle();
    EXPECT_EQ(guion->pantallas(), (QStringList{"frm_periodo", "frm_periodo"}));
    EXPECT_EQ(guion->aperturas()[0].retorno.texto(), "X");
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
    EXPECT_TRUE(msg().textos().isEmpty());
    // The template is looked for only once the range is chosen.
    quitar_plantilla("PlCaja_Concepto.xlsx");
    f.excel_detalle();
    EXPECT_TRUE(msg().textos().isEmpty());
    // The same export with the same template missing now complains, which shows that the range is
    // asked for first.
    rango("10/07/2026|27/07/2026");
    f.excel_detalle();
    EXPECT_EQ(msg().textos(), QStringList{"La plantilla no existe"});
    // A fund without movements offers no earliest date: said, and no picker.
    guion->limpiar();
    msg().limpiar();
    elegir(f.cmbfondo, QStringLiteral("008"));
    f.excel_periodo();
    EXPECT_EQ(msg().textos(), QStringList{"El fondo no tiene movimientos: no hay un periodo que elegir"});
    EXPECT_TRUE(guion->aperturas().empty());
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
}

TEST_F(PorCierre, ElDetalleEscribeCadaDocumentoEnGrisYSusLineasDebajo) {
    frm_movimientos_en_caja_x_cierre f;
    ASSERT_TRUE(f.init({}));
    // Start and end on the same day: both ends of the range are included.
    rango("10/07/2026|10/07/2026");
    f.excel_detalle();
    EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
    {
        const excel::Hoja h = hoja(QStringLiteral("MvCj"));
        EXPECT_EQ(h.valor("E5").texto(), "DESDE: 10/07/2026 HASTA: 10/07/2026");
        // Newest first: DOC0000702 with its two lines, then DOC0000701 with one.
        const QStringList a = {h.valor("A9").texto(), h.valor("A10").texto(), h.valor("A11").texto(), h.valor("A12").texto(),
                               h.valor("A13").texto()};
        EXPECT_EQ(a, (QStringList{"BOLETA DE VENTA: B001-00000102 - PEREZ O'NEIL ANA", "2026-07-10", "2026-07-10",
                                  "BOLETA DE VENTA: B001-00000101 - PEREZ O'NEIL ANA", "2026-07-10"}));
        EXPECT_EQ(h.valor("F9").texto(), "50");
        // The document row carries the balance, 100 + 50 = 150, and the lines below it carry their
        // own amounts: 30 and 20, in column D because it is an income.
        EXPECT_EQ(h.valor("H9").texto(), "150");
        EXPECT_EQ(h.valor("B10").texto(), "0001");
        EXPECT_EQ(h.valor("C11").texto(), "CUOTA EXTRAORDINARIA");
        EXPECT_EQ(h.valor("D11").texto(), "20");
        EXPECT_TRUE(h.valor("E11").es_nulo());
        EXPECT_EQ(h.valor("H12").texto(), "100");
        EXPECT_TRUE(h.valor("A14").es_nulo());
    }
    // A document without lines is its grey row alone; an outflow's lines go to column E.
    const auto origen = datos::Caja().controles_movimientos_caja_x_control(QStringLiteral("007"));
    ASSERT_TRUE(origen.has_value());
    // The rows are built from the whole list and cut to the 11th afterwards, the same order that
    // keeps the full-list balances in the range export.
    const zv::Cursor filas =
        frm_movimientos_en_caja_x_cierre::en_rango(frm_movimientos_en_caja_x_cierre::filas(*origen), QDate(2026, 7, 11), QDate(2026, 7, 11));
    ASSERT_EQ(columna(filas, "id_documento"), (QStringList{"DOC0000704", "DOC0000703"}));
    const auto ruta = plantillas::copiar(QStringLiteral("PlCaja_Concepto.xlsx"), QStringLiteral("Prueba"));
    ASSERT_TRUE(ruta.has_value());
    excel::Libro libro;
    ASSERT_TRUE(libro.abrir(*ruta));
    QStringList leidos;
    // Stands between the export and the database: it notes each id asked for, answers DOC0000704
    // with the right columns but no rows, and passes other ids to the real query. The notes later
    // show that each document is asked for once, in row order.
    const auto lineas = [&](const QString& id) -> std::optional<zv::Cursor> {
        leidos << id;
        if (id == QLatin1String("DOC0000704")) return zv::Cursor(QString(), {{"id_concepto"}, {"concepto"}, {"total"}});
        return datos::Caja().detalle_documento(id);
    };
    ASSERT_TRUE(frm_movimientos_en_caja_x_cierre::escribir_detalle(libro, filas, "007 - CAJA FERIA", "DESDE", lineas));
    // The check reads the workbook from disk, so it has to be saved first.
    ASSERT_TRUE(libro.guardar());
    EXPECT_EQ(leidos, (QStringList{"DOC0000704", "DOC0000703"}));
    const auto h = excel::leer_hoja(*ruta);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->valor("A9").texto(), "BOLETA DE VENTA: B001-00000103 - PEREZ O'NEIL ANA");
    // With no lines under DOC0000704 in row 9, the next document follows directly in row 10 and
    // its single line takes row 11. Being an outflow, the amount 40 goes to G on the document row
    // and to E on the line, and D stays empty.
    EXPECT_EQ(h->valor("A10").texto(), "COMPROBANTE DE EGRESO: E001-00000011 - LIBRERIA CENTRAL");
    EXPECT_EQ(h->valor("G10").texto(), "40");
    EXPECT_EQ(h->valor("C11").texto(), "UTILES DE OFICINA");
    EXPECT_TRUE(h->valor("D11").es_nulo());
    EXPECT_EQ(h->valor("E11").texto(), "40");
    EXPECT_TRUE(h->valor("A12").es_nulo());
}

TEST_F(PorCierre, ElSelectorDePeriodoConSusTresAvisos) {
    struct Caso {
        const char* caso;
        QDate desde, hasta;
        bool total;
        const char* mensaje;    // empty: accepted
        const char* respuesta;  // the answer on closing
    };
    // Earliest movement 10/07, today 27/07. Each refused case breaks a single rule: 9 is before
    // 10; 15 is after 14; 28 is after 27 while still before its end date 30. The end date may lie
    // after today, and equal dates pass. With the full range ticked the typed dates don't matter,
    // even reversed: the answer runs from the earliest movement to today.
    const Caso casos[] = {
        {"antes de la primera", QDate(2026, 7, 9), QDate(2026, 7, 20), false, "Fecha de Inicio menor a la permitida", "X"},
        {"desde tras hasta", QDate(2026, 7, 15), QDate(2026, 7, 14), false, "Incoherencia de Fecha", "X"},
        {"desde tras hoy", QDate(2026, 7, 28), QDate(2026, 7, 30), false, "No puede selecciona una fecha mayor a la actula", "X"},
        {"hasta tras hoy", QDate(2026, 7, 11), QDate(2026, 7, 30), false, "", "11/07/2026|30/07/2026"},
        {"el mismo día", QDate(2026, 7, 10), QDate(2026, 7, 10), false, "", "10/07/2026|10/07/2026"},
        {"rango total", QDate(2020, 1, 1), QDate(2019, 1, 1), true, "", "10/07/2026|27/07/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new picker for each case, so the starting values are checked each time and no answer
        // is left over from the case before.
        frm_periodo p;
        ASSERT_TRUE(p.init({zv::Valor(QDate(2026, 7, 10))}));
        EXPECT_EQ(p.windowTitle(), "Seleccione Periodo de Consulta");
        EXPECT_EQ(p.txtdesde->value(), QDate(2026, 7, 10));
        EXPECT_EQ(p.txthasta->value(), QDate(2026, 7, 27));
        EXPECT_TRUE(p.txtdesde->evita_achique());
        // The answer is "X" from the start and changes only on an accepted range, so a refusal or
        // a plain close leaves the caller with "X".
        EXPECT_EQ(p.retorno.texto(), "X");
        p.txtdesde->mostrar_fecha(c.desde);
        p.txthasta->mostrar_fecha(c.hasta);
        p.chkrango->setChecked(c.total);
        msg().limpiar();
        p.btnseleccionar->click();
        // An empty expected message means that no message at all may appear.
        EXPECT_EQ(msg().textos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(p.retorno.texto(), c.respuesta);
    }
    frm_periodo vacio;
    // A null earliest date is refused: without a lower limit the picker has no range to offer.
    EXPECT_FALSE(vacio.init({zv::Valor()}));
}

TEST_F(PorCierre, LosArchivosAdjuntosMarcanElDocumentoAlVolverYQuedaElegido) {
    frm_movimientos_en_caja_x_cierre f;
    ASSERT_TRUE(f.init({}));
    const int fila = f.grdmovimientos->cursor().localizar(QStringLiteral("id_documento"), zv::Valor(QStringLiteral("DOC0000704")));
    ASSERT_GE(fila, 0);
    EXPECT_EQ(f.grdmovimientos->cursor().valor(fila, "archivo").texto(), " ");
    f.grdmovimientos->set_fila_actual(fila);
    // The stored-files screen, by name: a file is stored while it is open; it answers 1.
    guion->responder(QStringLiteral("frm_archivos_x_documento"), [this](ui::form_base& s) {
        EXPECT_GE(sentencia(QStringLiteral("INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion) VALUES"
                                           " ('AR00000704', 'DOC0000704', '01', 'RECIBO')")),
                  0);
        s.retorno = zv::Valor(1);
        s.cerrar();
    });
    // This suite doesn't register the screen in its set-up, so the test does it here. The screen
    // needs no init of its own, as the script above sets its answer.
    ui::registrar_pantalla(QStringLiteral("frm_archivos_x_documento"), [](QWidget* p) -> ui::form_base* {
        struct S : ui::form_base {
            explicit S(QWidget* q) : ui::form_base(q) {}
            int num_argumentos() const override { return 1; }
        };
        return new S(p);
    });
    // The rows are read again on the return, and the document stays the chosen row.
    f.archivos_adjuntos();
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_archivos_x_documento"});
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), "DOC0000704");
    // The row is asked for again and not taken from `fila`, because the reload replaces the rows;
    // what must survive is the document, not its position.
    const int actual = f.grdmovimientos->fila_actual();
    ASSERT_GE(actual, 0);
    EXPECT_EQ(f.grdmovimientos->cursor().valor(actual, "id_documento").texto(), "DOC0000704");
    EXPECT_EQ(f.grdmovimientos->cursor().valor(actual, "archivo").texto(), "2");
    // The database is shared by the tests, and the first one of this suite expects no mark on
    // DOC0000704.
    ASSERT_GE(sentencia(QStringLiteral("DELETE FROM gen_archivos WHERE id_registro = 'AR00000704'")), 0);
}

TEST_F(PorCierre, ElDetalleDeUnDocumentoConSusLineas) {
    frm_detalle_documento d;
    // An empty id is refused before any document is shown.
    EXPECT_FALSE(d.init({zv::Valor(QString())}));
    ASSERT_TRUE(d.init({zv::Valor(QStringLiteral("DOC0000702"))}));
    EXPECT_EQ(d.windowTitle(), "BOLETA DE VENTA B001-00000102");
    // DOC0000702 is the document with two lines, so both the number of rows and their order by
    // line id are checked.
    EXPECT_EQ(columna(d.grdlineas->cursor(), "concepto"), (QStringList{"APORTE MENSUAL", "CUOTA EXTRAORDINARIA"}));
    EXPECT_EQ(d.grdlineas->modelo().headerData(0, Qt::Horizontal).toString(), "Id. Item");
}

}  // namespace
