// The four movement screens offscreen: the view chosen with the fund, the reload on a view
// change, the period mark, the stored files on a double click, and the workbooks read back.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableView>

#include "billing/ctrs_caja.h"
#include "cashdesk/ctrs_cajas.h"
#include "cashdesk/frm_movimientos.h"
#include "fondo_prueba.h"
#include "ui/pantallas.h"

namespace {

using namespace cashdesk;
using cashdesk::prueba::columna;

// The stored-files screen of administration, by name: it answers 1 as the real one does.
class archivos_sustituto : public ui::form_base {
public:
    explicit archivos_sustituto(QWidget* p) : ui::form_base(p) {}
    // One argument, the document's id, matching what the double click passes.
    int num_argumentos() const override { return 1; }
    bool init(const ui::Argumentos&) override {
        retorno = zv::Valor(1);
        return true;
    }
};

// Registers the substitute screen under the real name before each test, so a form that opens it by
// name gets an answer without the administration module.
class Movimientos : public cashdesk::prueba::BaseFondo {
protected:
    void SetUp() override {
        BaseFondo::SetUp();
        ui::registrar_pantalla<archivos_sustituto>(QStringLiteral("frm_archivos_x_documento"));
    }
};

TEST_F(Movimientos, ElFondoEligeDocumentoYCambiarAConceptoRecarga) {
    frm_movimientos_en_caja f;
    ASSERT_TRUE(f.init({}));
    // This screen ignores the default fund set by the fixture: it opens with neither fund nor view
    // chosen and an empty grid.
    EXPECT_EQ(f.cmbcaja->currentIndex(), -1);
    EXPECT_EQ(f.cmbmostrar->currentIndex(), -1);
    EXPECT_EQ(f.grdmovimientos->cursor().num_filas(), 0);
    // Every fund, whatever its state, with its responsible and state.
    EXPECT_GE(f.cmbcaja->findText(QStringLiteral("CAJA ANTIGUA - JUAN TORRES VEGA [INACTIVO]")), 0);
    EXPECT_GE(f.cmbcaja->findText(QStringLiteral("CAJA VACIA -  [ACTIVO]")), 0);
    // A view alone loads nothing.
    elegir(f.cmbmostrar, QStringLiteral("C"));
    EXPECT_EQ(f.grdmovimientos->cursor().num_filas(), 0);
    // The view is cleared so that the choice of the fund has to supply one. It supplies "D", by
    // document; a view already chosen is kept, as the next test shows with "C".
    f.cmbmostrar->setCurrentIndex(-1);
    avisos->avisos.clear();
    elegir(f.cmbcaja, QStringLiteral("007"));
    EXPECT_EQ(f.cmbmostrar->value(), "D");
    EXPECT_EQ(avisos->avisos, QStringList{QString::fromUtf8("Procesando Información")});
    // Six documents here against seven lines in the concept view below, because DOC0000702 has two
    // lines.
    EXPECT_EQ(f.grdmovimientos->cursor().num_filas(), 6);
    EXPECT_FALSE(f.grdmovimientos->cursor().tiene_columna("periodo"));
    // A line added on the server shows after switching the view: it is read again.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE ctb_docemitidos_det SET desc_concepto = 'APORTE DE JULIO' WHERE id_registro = 'DL00000701'")), 0);
    elegir(f.cmbmostrar, QStringLiteral("C"));
    ASSERT_EQ(f.grdmovimientos->cursor().num_filas(), 7);
    EXPECT_TRUE(columna(f.grdmovimientos->cursor(), "descripcion").contains("APORTE DE JULIO BOLETA DE VENTA: B001-00000101"));
    // The seed runs once per process, so the original text is put back for the tests that come
    // later.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE ctb_docemitidos_det SET desc_concepto = 'APORTE MENSUAL' WHERE id_registro = 'DL00000701'")), 0);
    // The grid's headings, amounts hidden columns aside.
    QStringList cab;
    for (int c = 0; c < 8; ++c) cab << f.grdmovimientos->modelo().headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cab, (QStringList{"Fecha", QString::fromUtf8("Descripción"), "Doc. Sustento", QString::fromUtf8("Razón Social | Apellidos y Nombres"),
                                "Ingreso", "Egreso", "Saldo", "F.A."}));
    EXPECT_TRUE(f.grdmovimientos->isColumnHidden(8));
}

TEST_F(Movimientos, ElPeriodoVacioSeMuestraYExportaComoXXXXXXYElLibroSeLeeCeldaACelda) {
    frm_movimientos_en_caja f;
    ASSERT_TRUE(f.init({}));
    // The view is set before the fund, which must load the lines directly and not fall back to the
    // document view.
    f.cmbmostrar->set_value(QStringLiteral("C"));
    elegir(f.cmbcaja, QStringLiteral("007"));
    const zv::Cursor& c = f.grdmovimientos->cursor();
    cashdesk::prueba::capturar(f, "ZV_CAPTURA_MOVIMIENTOS_EN_CAJA");
    // Only the 30.00 line of DOC0000702 pays an order of a period.
    EXPECT_EQ(columna(c, "periodo"), (QStringList{"XXXXXX", "JULIO - 2026", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX"}));
    EXPECT_EQ(columna(c, "filadjuntos"), (QStringList{"0", "0", "1", "0", "0", "0", "0"}));
    // Both records are emptied because the checks below compare whole lists, and loading the fund
    // has already left its own notice.
    avisos->avisos.clear();
    msg().limpiar();
    f.generar_excel();
    EXPECT_EQ(avisos->avisos, QStringList{"Generando Excel...Espere por favor"});
    EXPECT_EQ(msg().textos(), QStringList{"Archivo de Excel generado"});
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_EQ(h.valor("A2").texto(), "REPORTE DE MOVIMIENTO DE CAJA POR CONCEPTO");
    EXPECT_EQ(h.valor("B4").texto(), "CAJA FERIA - JUAN TORRES VEGA [ACTIVO]");
    // Row 9 is the grid's first row (the oldest line, carrying everything); row 13 the outflow
    // with its supporting invoice.
    struct Celda {
        const char* celda;
        const char* texto;
    };
    // Each balance is the sum of its own row and those below it. From the bottom: row 15 is -25,
    // row 14 is -25 - 15 = -40, row 13 is -40 - 40 = -80, row 12 is 0, row 11 is 100, row 10 is
    // 130 and row 9 is 130 + 20 = 150. The opening 500 isn't part of it.
    const Celda celdas[] = {
        {"A9", "2026-07-10"},     {"B9", "CUOTA EXTRAORDINARIA BOLETA DE VENTA: B001-00000102"},
        {"C9", "S0000001"},       {"D9", "12345678"},
        {"F9", "PEREZ O'NEIL ANA"}, {"G9", "20"},
        {"H9", "0"},              {"I9", "150"},
        {"J9", "BOLETA DE VENTA"}, {"K9", "B001"},
        {"L9", "00000102"},       {"P9", "XXXXXX"},
        {"P10", "JULIO - 2026"},  {"B13", "UTILES DE OFICINA COMPROBANTE DE EGRESO: E001-00000011"},
        {"H13", "40"},            {"I13", "-80"},
        {"M13", "01"},            {"N13", "F010"},
        {"O13", "000123"},        {"I15", "-25"},
    };
    for (const Celda& k : celdas) EXPECT_EQ(h.valor(QString::fromLatin1(k.celda)).texto(), QString::fromUtf8(k.texto)) << k.celda;
    // The loop compares texts, and a cell holding the text "150" would pass it. These two checks
    // require a real date and a real number in the workbook.
    EXPECT_TRUE(h.valor("A9").es_fecha());
    EXPECT_TRUE(h.valor("I9").es_numero());
    // No supporting document: M to O stay empty; nothing past the last row.
    EXPECT_TRUE(h.valor("M9").es_nulo());
    EXPECT_TRUE(h.valor("O9").es_nulo());
    EXPECT_TRUE(h.valor("A16").es_nulo());
    // The document view writes no period column.
    elegir(f.cmbmostrar, QStringLiteral("D"));
    f.generar_excel();
    // A second export now sits beside the first, so the list of files is used and its last entry
    // is read.
    const QStringList l = exportados(QStringLiteral("MvCj"));
    ASSERT_EQ(l.size(), 2);
    const auto d = excel::leer_hoja(l.last());
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->valor("A2").texto(), "REPORTE DE MOVIMIENTO DE CAJA POR DOCUMENTO");
    EXPECT_EQ(d->valor("B9").texto(), "COMPROBANTE DE EGRESO: E001-00000013");
    // In this view the newest document comes first, so the first row holds the balance of all six:
    // 100 + 50 - 40 + 80 - 25 - 15 = 150.
    EXPECT_EQ(d->valor("I9").texto(), "150");
    EXPECT_TRUE(d->valor("P9").es_nulo());
}

TEST_F(Movimientos, SinFilasNoSeEscribeYSinPlantillaSeAvisa) {
    frm_movimientos_en_caja f;
    ASSERT_TRUE(f.init({}));
    elegir(f.cmbcaja, QStringLiteral("008"));
    EXPECT_EQ(f.grdmovimientos->cursor().num_filas(), 0);
    msg().limpiar();
    // With no rows the export ends silently: neither a message nor a file.
    f.generar_excel();
    EXPECT_TRUE(msg().textos().isEmpty());
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
    quitar_plantilla("PlMovCaja.xlsx");
    // Fund 007 has rows, so the export gets as far as the template, finds it gone, says so and
    // leaves no file behind.
    elegir(f.cmbcaja, QStringLiteral("007"));
    f.generar_excel();
    EXPECT_EQ(msg().textos(), QStringList{"La plantilla no existe"});
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
}

TEST_F(Movimientos, ElDobleClicAbreLosArchivosDelDocumentoSinRecargar) {
    frm_movimientos_en_caja f;
    ASSERT_TRUE(f.init({}));
    elegir(f.cmbcaja, QStringLiteral("007"));
    const int fila = f.grdmovimientos->cursor().localizar(QStringLiteral("id_documento"), zv::Valor(QStringLiteral("DOC0000703")));
    ASSERT_GE(fila, 0);
    // Emitting the signal by hand doesn't move the current row as a real click would, so the row
    // is set first.
    f.grdmovimientos->set_fila_actual(fila);
    // Loading a fund posts the notice "Procesando Información", as the first test shows. Emptied
    // here and still empty at the end, the record shows that the rows were not read again after
    // the screen closed.
    avisos->avisos.clear();
    emit f.grdmovimientos->doubleClicked(f.grdmovimientos->modelo().index(fila, 1));
    // An ASSERT, because the lines below index the first opening and would read past the end of an
    // empty list.
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_EQ(guion->aperturas()[0].pantalla, "frm_archivos_x_documento");
    EXPECT_TRUE(guion->aperturas()[0].mostrada);
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), "DOC0000703");
    EXPECT_TRUE(avisos->avisos.isEmpty());
}

TEST_F(Movimientos, MovimientoCajaSinMovimientosExportaLaAperturaCerosYElSaldoGuardado) {
    movimiento_caja f;
    ASSERT_TRUE(f.init({}));
    // The default fund loads on opening.
    EXPECT_EQ(f.grdmovimientos->cursor().num_filas(), 7);
    EXPECT_EQ(f.txtinicial->text(), "500.00");
    // The stored balance, not the 650 that the movements add up to.
    EXPECT_EQ(f.txtactual->text(), "640.00");
    // The type and the date stay in view when the grid scrolls sideways.
    auto* fijas = f.grdmovimientos->findChild<QTableView*>(QStringLiteral("grdfijas"));
    ASSERT_NE(fijas, nullptr);
    EXPECT_EQ(fijas->model(), f.grdmovimientos->model());
    EXPECT_EQ(fijas->selectionModel(), f.grdmovimientos->selectionModel());
    EXPECT_FALSE(fijas->isColumnHidden(1));
    EXPECT_TRUE(fijas->isColumnHidden(2));
    EXPECT_EQ(fijas->width(), f.grdmovimientos->columnWidth(0) + f.grdmovimientos->columnWidth(1));
    // Runs only when a capture is asked for. The form must be shown and its events processed
    // before the scroll bar has its real maximum; scrolled fully right, the picture shows the
    // fixed columns still in place.
    if (!qEnvironmentVariableIsEmpty("ZV_CAPTURA_MOVIMIENTO_CAJA")) {
        f.show();
        QCoreApplication::processEvents();
        f.grdmovimientos->horizontalScrollBar()->setValue(f.grdmovimientos->horizontalScrollBar()->maximum());
        cashdesk::prueba::capturar(f, "ZV_CAPTURA_MOVIMIENTO_CAJA");
    }
    f.generar_excel();
    {
        const excel::Hoja h = hoja(QStringLiteral("MvCj"));
        EXPECT_EQ(h.valor("B5").texto(), "CAJA FERIA");
        EXPECT_EQ(h.valor("B8").texto(), "JUAN TORRES VEGA");
        EXPECT_EQ(h.valor("K5").texto(), "500");
        EXPECT_EQ(h.valor("K6").texto(), "230");
        EXPECT_EQ(h.valor("K7").texto(), "80");
        EXPECT_EQ(h.valor("K8").texto(), "640");
        EXPECT_EQ(h.valor("B13").texto(), "INGRESO");
        EXPECT_EQ(h.valor("D13").texto(), "");
        EXPECT_EQ(h.valor("H13").texto(), "PEREZ O'NEIL ANA");
        EXPECT_EQ(h.valor("J13").texto(), "BOLETA DE VENTA");
        EXPECT_EQ(h.valor("K13").texto(), "B001-00000101");
        EXPECT_EQ(h.valor("P13").texto(), "600");
        EXPECT_EQ(h.valor("L16").texto(), "FACTURA");
        EXPECT_EQ(h.valor("M16").texto(), "F010-000123");
        EXPECT_EQ(h.valor("O16").texto(), "40");
        EXPECT_EQ(h.valor("P19").texto(), "650");
        EXPECT_TRUE(h.valor("B20").es_nulo());
    }
    // The first export is deleted so that the next read can only find the one made for fund 008.
    QFile::remove(exportados(QStringLiteral("MvCj")).value(0));
    elegir(f.cmbfondo, QStringLiteral("008"));
    EXPECT_EQ(f.grdmovimientos->cursor().num_filas(), 0);
    msg().limpiar();
    // Unlike the other exports here, this one writes a workbook for a fund without movements: the
    // opening, zeros and the stored 260.50, which reads back as "260.5". The fund's name and its
    // responsible stay blank.
    f.generar_excel();
    EXPECT_TRUE(msg().textos().isEmpty());
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_TRUE(h.valor("B5").es_nulo());
    EXPECT_TRUE(h.valor("B8").es_nulo());
    EXPECT_EQ(h.valor("K5").texto(), "200");
    EXPECT_EQ(h.valor("K6").texto(), "0");
    EXPECT_EQ(h.valor("K7").texto(), "0");
    EXPECT_EQ(h.valor("K8").texto(), "260.5");
    EXPECT_TRUE(h.valor("B13").es_nulo());
}

TEST_F(Movimientos, MovimientosCajaAntiguaExportaSusCeldasYSinFilasNada) {
    frm_movimientos_caja f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.txtsaldo->text(), "640.00");
    ASSERT_EQ(f.grdmovimientos->cursor().num_filas(), 7);
    f.generar_excel();
    EXPECT_TRUE(msg().textos().isEmpty());
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    struct Celda {
        const char* celda;
        const char* texto;
    };
    // Newest line first: row 10 is DL00000707 with the final balance 650, row 16 is DL00000701
    // with 500 + 100 = 600. Row 15 is DL00000702, the line tied to an order, hence the period in
    // column J.
    const Celda celdas[] = {{"D4", "CAJA FERIA"}, {"L4", "2026-07-01"}, {"L5", "500"},          {"L6", "640"},
                            {"D6", "JUAN TORRES VEGA"}, {"B10", "DL00000707"}, {"C10", "2026-07-12"}, {"D10", "EGRESO"},
                            {"G10", "S0000001"},  {"I10", "APORTE MENSUAL"}, {"K10", "15"},        {"L10", "0"},
                            {"M10", "650"},       {"N10", "202607"},     {"J15", "202607"},      {"M16", "600"}};
    for (const Celda& k : celdas) EXPECT_EQ(h.valor(QString::fromLatin1(k.celda)).texto(), QString::fromUtf8(k.texto)) << k.celda;
    // Without this removal the file of 007 would still be listed, and the final check couldn't
    // show that 008 wrote none.
    QFile::remove(exportados(QStringLiteral("MvCj")).value(0));
    elegir(f.cmbfondo, QStringLiteral("008"));
    f.generar_excel();
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
}

TEST_F(Movimientos, MovimCuentasNoCargaHastaElegirYMuestraElSaldoActual) {
    frm_movim_cuentas f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Formulario Base");
    // The default fund is ignored here too; rows appear once a fund is chosen.
    EXPECT_EQ(f.grdmovimientos->cursor().num_filas(), 0);
    elegir(f.cmbfondo, QStringLiteral("007"));
    EXPECT_EQ(f.txtactual->text(), "640.00");
    // The first row is the newest and shows the computed 650, while the field above shows the
    // stored 640.
    EXPECT_EQ(columna(f.grdmovimientos->cursor(), "saldo").first(), "650.00");
}

}  // namespace
