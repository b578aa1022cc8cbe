// The journal, the general ledger and the cash and bank book: browsing, files, print.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "books/frm_libros.h"
#include "libros_prueba.h"

using namespace books;
using namespace books::prueba;

namespace {

// Drives the three ledger screens against the test database the way a user would: choose a period,
// look at the grids, write the text file, print. Choosing the period fills the grids, and the two
// buttons then work on that period. Message texts, scripted answers and progress notes gather in
// state shared through the base fixture, so a test clears the messages before checking a later
// step, and scripts the print screen's answer before pressing print.
class Libros : public BaseLibros {};

}  // namespace

TEST_F(Libros, DiarioRecorrePorCuentaDiaYLinea) {
    frn_genera_libro_diario f;
    ASSERT_TRUE(f.init({}));
    // Nothing chosen: the buttons do nothing.
    f.btngenerar->click();
    EXPECT_TRUE(msg().textos().isEmpty());
    ASSERT_EQ(f.lstPeriodos->count(), 3);
    EXPECT_EQ(f.lstPeriodos->item(0)->text(), "DICIEMBRE 2021");
    elegir_lst(f.lstPeriodos, "202111");
    EXPECT_EQ(columna(f.GrdResumen->cursor(), "id_cuenta"), lista(QStringList{"1011", "1211", "7011"}));
    // Debits are summed by account over the whole month: 1211 holds the manual entry of 98765.40
    // plus 45.45 from other lines, 98810.85 in all.
    EXPECT_EQ(columna(f.GrdResumen->cursor(), "debe"), lista(QStringList{"85.00", "98810.85", "0.00"}));
    // The first account's days, newest first, and the lines of its latest day.
    EXPECT_EQ(columna(f.GrdDias->cursor(), "fecha"), lista(QStringList{"20/11/2021", "07/11/2021", "03/11/2021"}));
    // The stored day name is padded with blanks to nine characters, the length of MIÉRCOLES; the
    // label below shows one blank before the date, so it must trim the name.
    EXPECT_EQ(f.GrdDias->cursor().valor(0, "nomdia").texto(), "SABADO   ");
    EXPECT_EQ(f.Etiqueta2->text(), "1011 - CAJA PRINCIPAL SABADO 20/11/2021");
    f.GrdDias->set_fila_actual(2);
    emit f.GrdDias->clicked(f.GrdDias->modelo().index(2, 0));
    // These two lines make 80.00 of the account's 85.00 for the month; the other 5.00 falls on a
    // later day.
    EXPECT_EQ(columna(f.GrdAsientos->cursor(), "debe"), lista(QStringList{"50.00", "30.00"}));
    EXPECT_EQ(f.GrdAsientos->cursor().valor(0, "concepto").texto(), "  F001-00000011");
    EXPECT_EQ(f.Etiqueta2->text(), "1011 - CAJA PRINCIPAL MIÉRCOLES 03/11/2021");
    capturar(f, "ZV_CAPTURA_LIBRO_DIARIO");
    // Another account.
    f.GrdResumen->set_fila_actual(1);
    emit f.GrdResumen->clicked(f.GrdResumen->modelo().index(1, 0));
    EXPECT_EQ(columna(f.GrdDias->cursor(), "fecha"), lista(QStringList{"10/11/2021", "07/11/2021"}));
    // Printed whole.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor("rptLibroDiario|PDF|  1|0"));
    f.btnimprimir->click();
    const QString pdf = texto_pdf();
    EXPECT_TRUE(pdf.contains("NOVIEMBRE 2021")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("98,765.40")) << pdf.toStdString();
}

TEST_F(Libros, ArchivoDelDiario) {
    frn_genera_libro_diario f;
    ASSERT_TRUE(f.init({}));
    elegir_lst(f.lstPeriodos, "202111");
    f.btngenerar->click();
    const QString r = ruta(Libro::Diario, "202111");
    EXPECT_TRUE(r.endsWith("/OutFile/LE20456789012202111" "0005010000111.txt")) << r.toStdString();
    ASSERT_EQ(msg().textos(), QStringList{"EL LIBRO DIARIO DE: NOVIEMBRE 2021SE EXPORTO AL ARCHIVO: " + r});
    const QByteArray b = leer_ruta(r);
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b.at(0), '\r');
    EXPECT_FALSE(b.contains('\n'));
    EXPECT_TRUE(b.endsWith("|1|"));
    // A carriage return comes before each record, not after it. Without dropping the first byte,
    // split would give an empty first piece and 12 pieces instead of 11.
    const QList<QByteArray> lineas = b.mid(1).split('\r');
    ASSERT_EQ(lineas.size(), 11);
    for (const QByteArray& l : lineas) {
        // Ten pipes close ten fields, so splitting a record gives an eleventh, empty piece; fields
        // 0 to 9 are the ones to read.
        EXPECT_EQ(l.count('|'), 10) << l.toStdString();
        EXPECT_TRUE(l.startsWith("20211100|")) << l.toStdString();
    }
    // By date then line: the invoice's first cash line, the gloss after the document.
    const QList<QByteArray> c0 = lineas[0].split('|');
    EXPECT_EQ(c0[1], c0[2]);
    EXPECT_EQ(c0[3], "03/11/2021");
    EXPECT_EQ(c0[4], "1011");
    EXPECT_EQ(c0[5], "CAJA PRINCIPAL");
    EXPECT_EQ(c0[6], "F001-00000011 RECONOCIMIENTO DE INGRESOS");
    EXPECT_EQ(c0[7] + '|' + c0[8], "50.00|0.00");
    // A manual entry has no document: the field starts with the blank; amounts as written.
    EXPECT_TRUE(b.contains("|1211|FACTURAS POR COBRAR| ASIENTO MANUAL|98765.40|0.00|1|")) << b.toStdString();
    EXPECT_TRUE(b.contains("|7011|VENTA DE SERVICIOS| ASIENTO MANUAL|0.00|-0.05|1|")) << b.toStdString();
    EXPECT_TRUE(notas().contains("Generado Archivo al: 100.00%"));
    // Progress is noted line by line: the first of 11 lines is 100 / 11 = 9.09%, the last 100.00%.
    EXPECT_TRUE(notas().contains("Generado Archivo al: 9.09%"));
    // Again: refused, the file as it was.
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Este archivo ya sido generado en esta estación, para volverlo a generar debes de elimanr la "
                                          "version anterior del repositario de esta estación"});
    EXPECT_EQ(leer_ruta(r), b);
}

TEST_F(Libros, MayorSangraPorNivelYEscribeLasLineasDelServidor) {
    frm_genera_libro_mayor f;
    ASSERT_TRUE(f.init({}));
    f.btngenerar->click();
    f.btnimprimir->click();
    EXPECT_TRUE(guion->aperturas().empty());
    elegir(f.CmbPeriodo, "202111");
    const zv::Cursor& l = f.GrdLibro->cursor();
    const int titulo = l.localizar("id_cuenta", zv::Valor("10"));
    const int caja = l.localizar("id_cuenta", zv::Valor("1011"));
    ASSERT_GE(titulo, 0);
    ASSERT_GE(caja, 0);
    EXPECT_EQ(l.valor(titulo, "cuenta").texto(), "10 - EFECTIVO Y EQUIVALENTES DE EFECTIVO");
    EXPECT_EQ(l.valor(caja, "cuenta").texto(), "  1011 - CAJA PRINCIPAL");
    EXPECT_EQ(l.valor(caja, "saldo_inicial").numero().texto(2), "250.00");
    // Opening 250.00 plus debits 85.00 less credits 45.50 gives 289.50, the same closing balance
    // the cash book reaches.
    EXPECT_EQ(l.valor(caja, "saldo_final").numero().texto(2), "289.50");
    // A gloss typed with a pipe and a line end stays one field of one line.
    sentencia(QStringLiteral("INSERT INTO ctb_tipo_asientos (id_tipo_asiento, descripcion) VALUES ('RC', ?) "
                             "ON DUPLICATE KEY UPDATE descripcion = VALUES(descripcion)"),
              {zv::Valor(QStringLiteral("COBRO | CAJA\r\nNORTE"))});
    f.btngenerar->click();
    const QString r = ruta(Libro::Mayor, "202111");
    EXPECT_TRUE(r.endsWith("LE20456789012202111" "0006010000111.txt"));
    ASSERT_EQ(msg().textos(), QStringList{"EL LIBRO MAYOR DE: NOVIEMBRE 2021SE EXPORTO AL ARCHIVO: " + r});
    const QByteArray b = leer_ruta(r);
    // One carriage return per record: one let through from the gloss would make 12.
    EXPECT_EQ(b.count('\r'), 11);
    EXPECT_FALSE(b.contains('\n'));
    EXPECT_EQ(b.at(0), '\r');
    // Each forbidden character becomes one blank: the pipe between two blanks leaves three in a
    // row, and the CR LF pair leaves two.
    EXPECT_TRUE(b.contains("|COBRO   CAJA  NORTE|")) << b.toStdString();
    for (const QByteArray& x : b.mid(1).split('\r')) EXPECT_FALSE(x.startsWith(' ') || x.endsWith(' ')) << x.toStdString();
    // Printed from the grid's rows.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor("rptlibromayor|PDF|  1|0"));
    f.btnimprimir->click();
    EXPECT_TRUE(texto_pdf().contains("CAJA PRINCIPAL"));
    // Again: refused.
    msg().limpiar();
    f.btngenerar->click();
    ASSERT_EQ(msg().textos().size(), 1);
    EXPECT_TRUE(msg().textos()[0].startsWith("Este archivo ya sido generado"));
}

TEST_F(Libros, CajaYBancosPorDocumentoYDetallado) {
    frm_genera_libro_cajabancos f;
    ASSERT_TRUE(f.init({}));
    // The one class-10 account with lines comes set and locked; nothing shows before a view.
    EXPECT_FALSE(f.CmbCuenta->isEnabled());
    EXPECT_EQ(f.CmbCuenta->value(), "1011");
    elegir_lst(f.lstPeriodos, "202111");
    EXPECT_FALSE(f.CmbCuenta->isEnabled());
    EXPECT_TRUE(f.OptFiltro->isEnabled());
    EXPECT_TRUE(f.GrdResultado->cursor().vacio());
    f.OptFiltro->opcion(1)->click();
    const zv::Cursor& r = f.GrdResultado->cursor();
    // The text is document, slash, gloss. The slash stays when either side is empty, so a missing
    // gloss ends in it and a missing document starts with it.
    EXPECT_EQ(columna(r, "glosa"), lista(QStringList{"SALDO INICIAL - CIERRE DEL PERIODO ANTERIOR", "F001-00000011/RECONOCIMIENTO DE INGRESOS",
                                                "B001-00000013/", "/RECONOCIMIENTO DE INGRESOS"}));
    // A running balance: 250.00 + 80.00 = 330.00, less 45.50 = 284.50, plus 5.00 = 289.50.
    EXPECT_EQ(columna(r, "saldo"), lista(QStringList{"250.00", "330.00", "284.50", "289.50"}));
    EXPECT_EQ(columna(r, "debe"), lista(QStringList{"0.00", "80.00", "0.00", "5.00"}));
    // columna joins the rows into one string, so its first ten characters are the opening row's
    // date, the first day of the month.
    EXPECT_EQ(columna(r, "fecasiento").substr(0, 10), "01/11/2021");
    EXPECT_EQ(columna(r, "tlinea"), lista(QStringList{"S", "M", "M", "M"}));
    // The detailed view: one row per line.
    f.OptFiltro->opcion(2)->click();
    // The document's 80.00 is now its two lines: 250.00 + 50.00 = 300.00, then + 30.00 = 330.00.
    // The later balances do not change.
    EXPECT_EQ(columna(f.GrdResultado->cursor(), "saldo"), lista(QStringList{"250.00", "300.00", "330.00", "284.50", "289.50"}));
    EXPECT_EQ(f.GrdResultado->cursor().valor(1, "glosa").texto(), "F001-00000011//");
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor("RptCjaBcos|PDF|  1|0"));
    f.btnimprimir->click();
    const QString pdf = texto_pdf();
    EXPECT_TRUE(pdf.contains("DETALLADO DE MOVIMIENTOS")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("1011 - CAJA PRINCIPAL")) << pdf.toStdString();
    // The file is the period's, whatever the account and view.
    f.btngenerar->click();
    const QString ruta_nov = ruta(Libro::CajaBancos, "202111");
    EXPECT_TRUE(ruta_nov.endsWith("LE20456789012202111" "01010000001111.txt"));
    EXPECT_EQ(msg().textos().last(), "EL LIBRO CAJA Y BANCOS DE: NOVIEMBRE 2021SE EXPORTO AL ARCHIVO: " + ruta_nov);
    // Four records are the detailed view's five rows without the opening balance; the view by
    // document has only three movements.
    EXPECT_EQ(leer_ruta(ruta_nov).count('\r'), 4);
    // December has lines but none on class 10: the opening row only, no file and no message.
    msg().limpiar();
    elegir_lst(f.lstPeriodos, "202112");
    // December opens with November's closing balance.
    EXPECT_EQ(columna(f.GrdResultado->cursor(), "saldo"), lista(QStringList{"289.50"}));
    f.btngenerar->click();
    EXPECT_TRUE(msg().textos().isEmpty());
    EXPECT_FALSE(QFile::exists(ruta(Libro::CajaBancos, "202112")));
}
