// The issued-document lists: the list of one period or of all read back from its workbook, the
// order lines person by person and period by period, and the lines of a date range.
#include <QDir>
#include <QFile>

#include "plataforma/excel.h"
#include "prueba_servicios.h"
#include "reportes_prueba.h"
#include "reports/frm_detallado_x_periodo.h"
#include "reports/frm_lista_doc_emitidos.h"
#include "reports/frm_reporte_emitidos.h"
#include "vouchers/docemitir.h"
#include "zentavo/mensajes.h"

namespace {

using reports::prueba::BaseReportes;

// October 2025: DZ..01 a cash sales receipt of PEREZ ROJAS ANA on stall A-01, DZ..02 one on
// fifteen days' credit, DZ..03 cancelled by CAJERA1 on the 8th, DZ..04 an expense voucher
// authorised by the management; DZ..05 an income document of November. Each has one line.
// Order lines: ZEGARRA (tenant) owes 10.00 of two October lines and 5.00 of November's; ZUNIGA
// (member) has one October line, paid.
void sembrar_documentos() {
    // Static, so the flag outlives the call and the seeding helper can tell that the rows are
    // already in. Most of the statements are plain INSERTs with fixed identifiers, so a second run
    // would repeat them or fail on their keys.
    static bool hecho = false;
    // INSERT IGNORE is kept for periods and document types, which may already be there from
    // another seed; the DZ, UZ and 93 identifiers belong to this suite. The date 1900-01-01 fills
    // the date columns that do not apply, and the cases below expect it to come out as an empty
    // cell. Changing an amount, a date or a state here changes the rows expected further down.
    reports::prueba::sembrar_una_vez(hecho, {
        "INSERT IGNORE INTO prg_periodo VALUES ('202510', 'OCTUBRE - 2025', '2025-10-31'),"
        " ('202511', 'NOVIEMBRE - 2025', '2025-11-30')",
        "INSERT IGNORE INTO ctb_doctributario (id_doctrib, descripcion) VALUES ('Z91', 'BOLETA DE PRUEBA'),"
        " ('Z93', 'RECIBO DE EGRESO DE PRUEBA')",
        "INSERT INTO seg_usuarios (id_usuario, nombre_usuario) VALUES ('UZ901', 'CAJERA1')",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, numdni, razsocial, subtotal, impuesto, total, id_user_genera, estado, id_user_anula, fec_anula,"
        " fpago, fecvenc, id_puesto, autoriza, glosa) VALUES"
        " ('DZ00000001', 'I', 'Z91', 'B091', '00000001', '2025-10-05', 'S0000001', '11111111', 'PEREZ ROJAS ANA', 84.75,"
        " 15.25, 100, 'UZ901', 1, '', '1900-01-01', 'CT0', '2025-10-05', '00001', '', 'PAGO DE OCTUBRE'),"
        " ('DZ00000002', 'I', 'Z91', 'B091', '00000002', '2025-10-06', 'S0000002', '22222222', 'ALVAREZ QUISPE LUIS', 0, 0,"
        " 40, 'UZ901', 1, '', '1900-01-01', 'C15', '2025-10-21', '', '', ''),"
        " ('DZ00000003', 'I', 'Z91', 'B091', '00000003', '2025-10-07', 'S0000003', '33333333', 'ZAPATA LEON CARMEN', 0, 0,"
        " 25, 'UZ901', 0, 'UZ901', '2025-10-08', 'CT0', '2025-10-07', '', '', ''),"
        " ('DZ00000004', 'E', 'Z93', 'E091', '00000001', '2025-10-07', '', '', 'FERRETERIA CENTRAL', 0, 0, 60, 'UZ901', 1, '',"
        " '1900-01-01', '', '1900-01-01', '', 'GR', ''),"
        " ('DZ00000005', 'I', 'Z91', 'B091', '00000004', '2025-11-02', 'S0000001', '11111111', 'PEREZ ROJAS ANA', 0, 0, 30,"
        " 'UZ901', 1, '', '1900-01-01', 'CT0', '2025-11-02', '', '', '')",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, desc_concepto, adicional_concepto, subtotal, impuesto,"
        " exonerado, inafecto, total, estado) VALUES"
        " ('DZL0000001', 'DZ00000001', 'MANTENIMIENTO', 'OCTUBRE', 84.75, 15.25, 0, 0, 100, 1),"
        " ('DZL0000003', 'DZ00000003', 'AGUA', '', 0, 0, 0, 25, 25, 0),"
        " ('DZL0000004', 'DZ00000004', 'COMPRA DE FOCOS', 'PASADIZO B', 0, 0, 60, 0, 60, 1),"
        " ('DZL0000005', 'DZ00000005', 'MANTENIMIENTO', 'NOVIEMBRE', 0, 0, 0, 30, 30, 1)",
        "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, inquilino) VALUES"
        " ('93000001', '93000001', 'ZEGARRA', 'PINO', 'ROSA', 0, 1), ('93000002', '93000002', 'ZUNIGA', 'RIOS', 'LEO', 1, 0)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona,"
        " id_periodo, monto, saldo) VALUES"
        " ('R930000001', 'I', 'S01', 'R001', '00093001', '2025-10-01', '93000001', '202510', 30, 10),"
        " ('R930000002', 'I', 'S01', 'R001', '00093002', '2025-11-01', '93000001', '202511', 5, 5),"
        " ('R930000003', 'I', 'S01', 'R001', '00093003', '2025-10-01', '93000002', '202510', 12, 0)",
        "INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo) VALUES"
        " ('D930000001', 'R930000001', '0101', 20, 0, '202510'), ('D930000002', 'R930000001', '0102', 10, 10, '202510'),"
        " ('D930000003', 'R930000002', '0102', 5, 5, '202511'), ('D930000004', 'R930000003', '0101', 12, 0, '202510')",
    });
}

// A cell as text, numbers with two decimals.
QString texto(const excel::Hoja& h, int fila, int col) {
    // Formatting numbers here frees the comparison from how the workbook stores them: a cell
    // holding 10 and one holding 10.00 both give "10.00". An empty cell takes the other branch and
    // gives an empty text, which the expected rows of the per-person case count on.
    const zv::Valor& v = h.valor(fila, col);
    return v.es_numero() ? v.numero().texto(2) : v.texto();
}

// Fixture shared by the three exports. The database is seeded for the suite, while the template
// folder is prepared again before each case, so a case may delete templates without affecting the
// next one.
class DocumentosEmitidos : public reports::prueba::BaseExportes {
protected:
    // This static function hides the one of the base class, so the base has to be called by hand.
    // The order matters: the base setup comes first, the test context is then installed on the
    // database named by nombre_bd(), and the rows go in last.
    static void SetUpTestSuite() {
        BaseReportes::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        sembrar_documentos();
    }
    void SetUp() override {
        BaseExportes::SetUp();
        // One template for each form under test. They end up in Plantillas under the program
        // folder, the place from which the missing-template case removes them. The second list,
        // for report layouts, is empty because nothing here is printed.
        preparar_carpeta({QStringLiteral("PltDocEmitido.xlsx"), QStringLiteral("Cdro_Emitidos.xlsx"),
                          QStringLiteral("Deta_Documentos.xlsx")},
                         {});
    }
    // The sheet row (from 10) of the document with that series and number; 0 when absent.
    static int fila_documento(const excel::Hoja& h, const char* serie, const char* numero) {
        // Looks for the pair in columns 4 and 5, since the number alone is not enough: 00000001
        // exists both in series B091 and in series E091.
        for (int f = 10; f <= h.ultima_fila(); ++f)
            if (h.valor(f, 4).texto() == QLatin1String(serie) && h.valor(f, 5).texto() == QLatin1String(numero)) return f;
        // Zero cannot be mistaken for a result because the search starts at row 10, so callers use
        // the return value directly as found or not found.
        return 0;
    }
};

// Pins the names and the order of the first 27 columns of the query, before any form or workbook
// takes part. The names are compared letter by letter, "numdoc_sutento" included, so renaming a
// column in the query fails here first.
TEST_F(DocumentosEmitidos, ElListadoDaSusColumnas) {
    const auto c = datos::DocEmitir().listado_documentos_emitidos();
    ASSERT_TRUE(c);
    EXPECT_EQ(zv::prueba::primeras_columnas(*c, 27),
              (QStringList{"tipo_documento", "id_periodo", "nomperiodo", "docemitido", "serie", "correlativo", "fec_emision",
                           "id_persona", "numdni", "numruc", "razsocial", "subtotal", "impuesto", "total", "desc_estado",
                           "generado_por", "anulado_por", "fec_anula", "glosa", "forma_pago", "fecvenc",
                           "desc_tmovimiento", "desc_autoriza", "docsustento", "serdoc_sustento", "numdoc_sutento",
                           "desc_puesto"}));
    // The voucher is the only seeded document of series E091, so the series is enough to find it.
    // A negative position means that it was not found, and the assertion stops the case before
    // that position is used to read values.
    const int f = c->localizar(QStringLiteral("serie"), zv::Valor(QStringLiteral("E091")));
    ASSERT_GE(f, 0);
    // The query delivers descriptions, not the stored codes: the row was seeded with authoriser GR
    // and type E, and comes back as GERENCIA and EGRESO.
    EXPECT_EQ(c->valor(f, QStringLiteral("desc_autoriza")).texto(), QStringLiteral("GERENCIA"));
    EXPECT_EQ(c->valor(f, QStringLiteral("desc_tmovimiento")).texto(), QStringLiteral("EGRESO"));
}

// Runs the form through its button with the type set to income and every period ticked. The
// November document must therefore appear next to the October ones, and the expense voucher must
// be left out.
TEST_F(DocumentosEmitidos, TodosLosIngresosDeTodosLosPeriodos) {
    reports::frm_lista_doc_emitidos f;
    f.cmbtipo->set_value(QStringLiteral("I"));
    f.chktodos->setChecked(true);
    f.btngenerar->click();
    // The whole list of messages is compared, so an additional warning would fail the case just as
    // a missing confirmation would.
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Archivo de Excel Generado")});
    EXPECT_EQ(abiertos.size(), 1);
    const auto hoja = excel::leer_hoja(exportado(QStringLiteral("Docs")));
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(h.valor(QStringLiteral("C4")).texto(), QStringLiteral("INGRESOS"));
    EXPECT_EQ(h.valor(QStringLiteral("C6")).texto(), QStringLiteral("TODOS LOS DOCUMENTOS EMITIDOS"));
    // Checks the type on every data row and not just on the seeded ones, so an expense document
    // from any other seed would also be caught.
    for (int r = 10; r <= h.ultima_fila(); ++r) EXPECT_EQ(h.valor(r, 1).texto(), QStringLiteral("INGRESO")) << r;
    const int contado = fila_documento(h, "B091", "00000001"), credito = fila_documento(h, "B091", "00000002");
    const int anulado = fila_documento(h, "B091", "00000003"), noviembre = fila_documento(h, "B091", "00000004");
    // A document that was not found has row 0, which counts as false here. Stopping now keeps the
    // checks below from reading cells of a row that does not exist.
    ASSERT_TRUE(contado && credito && anulado && noviembre);
    EXPECT_EQ(fila_documento(h, "E091", "00000001"), 0);
    // The cash document: everything but the due date and the cancellation.
    const std::pair<int, const char*> columnas[] = {{2, "BOLETA DE PRUEBA"}, {3, "ACTIVO"},  {7, "OCTUBRE - 2025"},
                                                    {8, "S0000001"},         {11, "PEREZ ROJAS ANA"}, {15, "CONTADO"},
                                                    {17, "A-01"},            {18, "CAJERA1"}, {25, "PAGO DE OCTUBRE"}};
    for (const auto& [c, t] : columnas) EXPECT_EQ(h.valor(contado, c).texto(), QString::fromUtf8(t)) << c;
    EXPECT_EQ(h.valor(contado, 6).fecha(), QDate(2025, 10, 5));
    EXPECT_EQ(h.valor(contado, 14).numero().texto(2), QStringLiteral("100.00"));
    // The seeded row does have a due date, 2025-10-05, equal to its issue date, and a cancellation
    // date of 1900-01-01. Both must be left blank: the first because the sale is in cash, the
    // second because the document is not cancelled. Column 23, for who cancelled it, stays empty
    // too.
    for (const int c : {16, 23, 24}) EXPECT_TRUE(h.valor(contado, c).es_nulo()) << c;
    // On credit: its due date; cancelled: who and when.
    EXPECT_EQ(h.valor(credito, 15).texto(), QStringLiteral("CREDITO 15 DIAS"));
    // Issued on 6 October on code C15, so the due date falls on the 21st, 6 + 15. The date is read
    // from the seeded column; the code supplies the text of column 15.
    EXPECT_EQ(h.valor(credito, 16).fecha(), QDate(2025, 10, 21));
    EXPECT_EQ(h.valor(anulado, 3).texto(), QStringLiteral("ANULADO"));
    EXPECT_EQ(h.valor(anulado, 23).texto(), QStringLiteral("CAJERA1"));
    EXPECT_EQ(h.valor(anulado, 24).fecha(), QDate(2025, 10, 8));
}

// The same export limited to one period and with the type left at its default. It calls generar()
// directly instead of clicking, and checks that the heading carries the period's name and not its
// code.
TEST_F(DocumentosEmitidos, UnPeriodoConSuNombreYLosDocumentosEnSuOrden) {
    reports::frm_lista_doc_emitidos f;
    EXPECT_EQ(f.cmbtipo->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(f.cmbperiodo->value(), QStringLiteral("202607")) << "starts at the current period";
    f.cmbperiodo->set_value(QStringLiteral("202510"));
    f.generar();
    const auto hoja = excel::leer_hoja(exportado(QStringLiteral("Docs")));
    ASSERT_TRUE(hoja);
    EXPECT_EQ(hoja->valor(QStringLiteral("C4")).texto(), QStringLiteral("TODOS"));
    EXPECT_EQ(hoja->valor(QStringLiteral("C6")).texto(), QStringLiteral("OCTUBRE - 2025"));
    QStringList documentos;
    for (int r = 10; r <= hoja->ultima_fila(); ++r) documentos << hoja->valor(r, 4).texto() + u'-' + hoja->valor(r, 5).texto();
    // The complete list is compared, so the November document must be absent and no other seed may
    // put a document in October 2025. The cancelled B091-00000003 keeps its place among the
    // others.
    EXPECT_EQ(documentos, (QStringList{"B091-00000001", "B091-00000002", "B091-00000003", "E091-00000001"}));
    // Row 13 is the fourth data row, 10 + 3, where the list above places the expense voucher
    // E091-00000001.
    EXPECT_EQ(hoja->valor(13, 19).texto(), QStringLiteral("GERENCIA"));
}

// Ticking the box disables the period list and leaves its value empty. Unticking it does not bring
// back 202510, chosen beforehand: the list returns to its first entry, 202607.
TEST_F(DocumentosEmitidos, TodosVaciaElPeriodoYAlQuitarloVuelveElMasReciente) {
    reports::frm_lista_doc_emitidos f;
    f.cmbperiodo->set_value(QStringLiteral("202510"));
    f.chktodos->setChecked(true);
    EXPECT_FALSE(f.cmbperiodo->isEnabled());
    EXPECT_EQ(f.cmbperiodo->value(), QString());
    f.chktodos->setChecked(false);
    EXPECT_TRUE(f.cmbperiodo->isEnabled());
    EXPECT_EQ(f.cmbperiodo->currentIndex(), 0);
    EXPECT_EQ(f.cmbperiodo->value(), QStringLiteral("202607"));
}

// Each of the three forms must report the missing template and leave no file behind. The first two
// run with the values they open with; the third needs a valid range, or it would stop at its own
// date messages before reaching the template.
TEST_F(DocumentosEmitidos, SinPlantillaSeAvisaDespuesDeLeer) {
    for (const char* p : {"PltDocEmitido.xlsx", "Deta_Documentos.xlsx", "Cdro_Emitidos.xlsx"})
        QFile::remove(programa.filePath(QStringLiteral("Plantillas/") + QString::fromLatin1(p)));
    reports::frm_lista_doc_emitidos l;
    l.generar();
    reports::frm_reporte_emitidos r;
    r.generar();
    reports::frm_detallado_x_periodo d;
    // The 7th of October has two seeded lines, so this range gives the form something to write
    // when it looks for its template.
    d.txtdesde->mostrar_fecha(QDate(2025, 10, 7));
    d.txthasta->mostrar_fecha(QDate(2025, 10, 7));
    d.generar();
    // Messages pile up over the three forms, so the list must hold the same text three times, one
    // for each.
    EXPECT_EQ(msg().textos(), QStringList(3, QStringLiteral("La plantilla no existe")));
    // The form closes itself after a successful export, as the single-day case shows; after a
    // failure it has to stay open.
    EXPECT_FALSE(d.cerrado());
    EXPECT_TRUE(QDir(programa.filePath(QStringLiteral("OutFile"))).entryList(QDir::Files).isEmpty());
}

// Runs the export with and without the pending-only box. The expected rows show the layout of a
// person's block: the name, then for each period a title row followed by one row per concept with
// the amount issued and the amount owed.
TEST_F(DocumentosEmitidos, MontosEmitidosPorPersonaYPeriodo) {
    struct Caso {
        bool pendientes;
        QStringList zegarra;  // the person's rows, B:C:D
        bool con_zuniga;
    };
    // With pending only, ZEGARRA's rent of 20.00 disappears because its balance is 0, while the
    // water line of 10.00 stays. ZUNIGA's only line, 12.00, is paid, so the whole person
    // disappears. Without the box both come back, the rent showing 20.00 issued and 0.00 owed.
    const Caso casos[] = {
        {true,
         {"93000001 - ZEGARRA PINO ROSA::", "PERIODO: OCTUBRE - 2025:MONTO EMITIDO:MONTO DEUDOR", "CONSUMO DE AGUA:10.00:10.00",
          "PERIODO: NOVIEMBRE - 2025:MONTO EMITIDO:MONTO DEUDOR", "CONSUMO DE AGUA:5.00:5.00"},
         false},
        {false,
         {"93000001 - ZEGARRA PINO ROSA::", "PERIODO: OCTUBRE - 2025:MONTO EMITIDO:MONTO DEUDOR", "ALQUILER DE PUESTO:20.00:0.00",
          "CONSUMO DE AGUA:10.00:10.00", "PERIODO: NOVIEMBRE - 2025:MONTO EMITIDO:MONTO DEUDOR", "CONSUMO DE AGUA:5.00:5.00"},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pendientes);
        // Both rounds export under the same name prefix, so the first workbook is removed before
        // the second round looks for its own.
        QDir(programa.filePath(QStringLiteral("OutFile"))).removeRecursively();
        reports::frm_reporte_emitidos f;
        f.chkpendientes->setChecked(c.pendientes);
        f.btngenerar->click();
        const auto hoja = excel::leer_hoja(exportado(QStringLiteral("CdResumen")));
        ASSERT_TRUE(hoja);
        // Finds the row whose column B holds exactly that text, or 0. Data starts at row 4, so 0
        // is free to mean that the person is absent.
        const auto fila_de = [&](const QString& t) {
            for (int r = 4; r <= hoja->ultima_fila(); ++r)
                if (hoja->valor(r, 2).texto() == t) return r;
            return 0;
        };
        const int z = fila_de(QStringLiteral("93000001 - ZEGARRA PINO ROSA"));
        ASSERT_GT(z, 0);
        QStringList filas;
        // Reads as many consecutive rows as the case expects, starting at the person's name. A row
        // with only column B filled joins as "name::", which is why the first expected text ends
        // in two colons.
        for (int r = z; r < z + c.zegarra.size(); ++r)
            filas << QStringList{texto(*hoja, r, 2), texto(*hoja, r, 3), texto(*hoja, r, 4)}.join(u':');
        EXPECT_EQ(filas, c.zegarra);
        const int zuniga = fila_de(QStringLiteral("93000002 - ZUNIGA RIOS LEO"));
        EXPECT_EQ(zuniga > 0, c.con_zuniga);
        // Members come before tenants, whatever their names.
        if (c.con_zuniga) {
            EXPECT_LT(zuniga, z);
        }
        EXPECT_TRUE(hoja->valor(3, 2).es_nulo()) << "rows start at 4";
        EXPECT_FALSE(hoja->valor(4, 2).es_nulo());
    }
    // The messages are not cleared inside the loop, so two rounds must leave exactly two
    // confirmations.
    EXPECT_EQ(msg().textos(), QStringList(2, QStringLiteral("Excel Generado")));
}

// Each case breaks one rule and expects its own message, with the form still open so that the user
// can correct the date.
TEST_F(DocumentosEmitidos, DetalladoRevisaSusFechas) {
    struct Caso {
        QDate desde, hasta;
        const char* mensaje;
    };
    // An invalid QDate stands for a field left blank. In the first two cases the other date is
    // good, so the message can come only from the missing one; in the third both are present but
    // the start is one day after the end.
    const Caso casos[] = {{QDate(), QDate(2025, 10, 7), "Ingrese Fecha inicial"},
                          {QDate(2025, 10, 7), QDate(), "Ingrese fecha final"},
                          {QDate(2025, 10, 8), QDate(2025, 10, 7), "Error de coherencia de fechas"}};
    for (const Caso& c : casos) {
        // Cleared on each round because the comparison below is with a list of a single message.
        msg().limpiar();
        reports::frm_detallado_x_periodo f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Generacion de Excel"));
        if (c.desde.isValid()) f.txtdesde->mostrar_fecha(c.desde);
        if (c.hasta.isValid()) f.txthasta->mostrar_fecha(c.hasta);
        f.btngenerar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromLatin1(c.mensaje)});
        EXPECT_FALSE(f.cerrado());
    }
    // Checked once after the loop: no round may have left a workbook, whichever rule stopped it.
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
}

// The same day at both ends is a valid range and includes that day, unlike the reversed one
// refused above. A successful export also closes the form and opens the workbook.
TEST_F(DocumentosEmitidos, DetalladoDeUnSoloDiaExportaYCierra) {
    reports::frm_detallado_x_periodo f;
    f.txtdesde->mostrar_fecha(QDate(2025, 10, 7));
    f.txthasta->mostrar_fecha(QDate(2025, 10, 7));
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Archivo Generado")});
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(abiertos.size(), 1);
    const auto hoja = excel::leer_hoja(exportado(QStringLiteral("MvCj")));
    ASSERT_TRUE(hoja);
    const excel::Hoja& h = *hoja;
    EXPECT_EQ(h.valor(QStringLiteral("B2")).fecha(), QDate(2025, 10, 7));
    EXPECT_EQ(h.valor(QStringLiteral("B3")).fecha(), QDate(2025, 10, 7));
    QStringList filas;
    for (int r = 7; r <= h.ultima_fila(); ++r) {
        QStringList v;
        // Columns 9 and 10 separate income from expense and column 12 holds the total; the others
        // identify the document and its concept.
        for (const int c : {1, 2, 3, 4, 7, 9, 10, 12}) v << texto(h, r, c);
        filas << v.join(u'|');
    }
    // The cancelled receipt is still listed, with its 25.00 as income, while the voucher puts its
    // 60.00 in the expense column. The concept joins its two seeded texts with a space, giving
    // COMPRA DE FOCOS PASADIZO B, and AGUA, whose second text is empty, gets no trailing space.
    EXPECT_EQ(filas, (QStringList{"INGRESO|BOLETA DE PRUEBA|B091|00000003|AGUA|25.00|0.00|25.00",
                                  "EGRESO|RECIBO DE EGRESO DE PRUEBA|E091|00000001|COMPRA DE FOCOS PASADIZO B|0.00|60.00|60.00"}));
}

}  // namespace
