// The register generation screens on the test database: lists, counters, correction, files, print.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "books/frm_registros.h"
#include "registros_prueba.h"

using namespace books;
using namespace books::prueba;

namespace {

const QString kVentas = QStringLiteral("LE204567890122021110014010000001.txt");
const QString kVentasPrimera = QStringLiteral("LE204567890122021110014010000111.txt");
const QString kComprasPrimera = QStringLiteral("LE20456789012202111000801000011.txt");

class Registros : public BaseRegistros {
protected:
    // "cantidad|afecto|impuesto|total" of a row of the counters.
    static QString total(const frm_genera_registro& f, int fila) {
        const zv::Cursor& t = f.grdtotales->cursor();
        return t.valor(fila, "cantidad").texto() + u'|' + t.valor(fila, "total_afecto").numero().texto(2) + u'|' +
               t.valor(fila, "total_impuesto").numero().texto(2) + u'|' + t.valor(fila, "total").numero().texto(2);
    }
    static QStringList valores(const ui::cmb* c) {
        QStringList r;
        c->preparar();
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i) + u'=' + c->itemData(i).toString();
        return r;
    }
};

}  // namespace

TEST_F(Registros, ListasDePeriodos) {
    // Posted under CTB03 (stored with blanks around), newest first; 202112 only under another kind.
    frm_genera_registro_ventas segunda;
    EXPECT_EQ(valores(segunda.cmbperiodo), (QStringList{"NOVIEMBRE 2021=202111", "OCTUBRE 2021=202110"}));
    // Months of supporting documents: the empty date's year 1900 and unnamed months left out.
    sentencia(QStringLiteral("UPDATE ctb_docemitidos_cab SET fecemi_docsustento = '2021-09-02' WHERE id_documento = '0000000014'"));
    sentencia(QStringLiteral("UPDATE ctb_docemitidos_cab SET fecemi_docsustento = '1900-01-01' WHERE id_documento = '0000000013'"));
    sentencia(QStringLiteral("INSERT INTO prg_periodo (id_periodo, nomperiodo) VALUES ('190001', 'ENERO 1900')"));
    frm_generar_registro_compras primera;
    EXPECT_EQ(valores(primera.cmbperiodo), (QStringList{"NOVIEMBRE 2021=202111"}));
}

TEST_F(Registros, SegundaGeneracionCuentaCorrigeGeneraEImprime) {
    frm_genera_registro_ventas f;
    ASSERT_TRUE(f.init({}));
    // Printing or generating before a period is loaded.
    f.btngenerar->click();
    f.btnimprimir->click();
    EXPECT_EQ(msg().textos(), QStringList{"Selecciona Periodo"});
    msg().limpiar();
    elegir(f.cmbperiodo, "202111");
    ASSERT_EQ(f.lista().num_filas(), 3);
    // The grid's leading columns in the contract's order: "Doc." shows the kind's letters.
    EXPECT_EQ(f.grdregistro->modelo().headerData(4, Qt::Horizontal).toString(), "Doc.");
    EXPECT_EQ(f.grdregistro->modelo().texto(0, 4), "RUC");
    EXPECT_EQ(f.grdregistro->vista_fija()->isColumnHidden(2), false);
    EXPECT_EQ(f.grdregistro->vista_fija()->isColumnHidden(3), true);
    // Valid plus invalid is every document, in count and sums.
    EXPECT_EQ(total(f, 0), "3|350.00|63.00|413.00");
    EXPECT_EQ(total(f, 1), "2|300.00|54.00|354.00");
    EXPECT_EQ(total(f, 2), "1|50.00|9.00|59.00");
    // A valid row's double-click opens nothing.
    emit f.grdregistro->doubleClicked(f.grdregistro->modelo().index(0, 1));
    EXPECT_TRUE(guion->aperturas().empty());
    // The invalid receipt corrected: the period reloads and the row is valid and current.
    const int fila = f.lista().localizar("id_documento", zv::Valor("0000000012"));
    corregir_con(QStringLiteral("20999888777"));
    emit f.grdregistro->doubleClicked(f.grdregistro->modelo().index(fila, 1));
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_actualizar_documento"});
    EXPECT_EQ(guion->aperturas()[0].argumentos[1].texto(), "V");
    const int ahora = f.grdregistro->fila_actual();
    ASSERT_GE(ahora, 0);
    EXPECT_EQ(f.lista().valor(ahora, "id_documento").texto(), "0000000012");
    EXPECT_EQ(f.lista().valor(ahora, "valido").entero(), 1);
    EXPECT_EQ(total(f, 1), "3|350.00|63.00|413.00");
    EXPECT_EQ(total(f, 2), "0|0.00|0.00|0.00");
    capturar(f, "ZV_CAPTURA_GENERA_REGISTRO_VENTAS");
    // Print: the valid rows under the sales title.
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor("RptRegVentas|PDF|  1|0"));
    f.btnimprimir->click();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QString pdf = texto_pdf();
    EXPECT_TRUE(pdf.contains("REGISTRO DE VENTAS")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("SALAZAR MENDOZA RICARDO")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("413.00")) << pdf.toStdString();
    // Generate writes the three documents and closes the screen.
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_TRUE(f.cerrado());
    const QByteArray escrito = leer(kVentas);
    EXPECT_EQ(escrito.count('\r'), 3);
    EXPECT_TRUE(escrito.contains("|20999888777|CLIENTE VARIOS|")) << escrito.toStdString();
    ASSERT_EQ(msg().textos().size(), 1);
    EXPECT_TRUE(msg().textos()[0].startsWith("Se ha generado el archivo de registro de venta"));
    // Again: refused, the file as it was.
    msg().limpiar();
    frm_genera_registro_ventas otra;
    elegir(otra.cmbperiodo, "202111");
    otra.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Este archivo ya ha sido generado, si quiere volver a generarlo debe eliminarlo del repositorio de esta pc"});
    EXPECT_FALSE(otra.cerrado());
    EXPECT_EQ(leer(kVentas), escrito);
}

TEST_F(Registros, SoloDocumentosNoValidosNoEscribenNada) {
    sentencia(QStringLiteral("UPDATE ctb_docxpagar SET numruc = '', numdni = ''"));
    frm_genera_registro_compras f;
    elegir(f.cmbperiodo, "202111");
    EXPECT_EQ(total(f, 2), "3|370.00|45.00|415.00");
    f.btngenerar->click();
    EXPECT_FALSE(f.cerrado());
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    EXPECT_FALSE(QDir(salida(QString())).exists());
    // The purchase screen corrects the payable.
    corregir_con(QStringLiteral("20555666777"));
    f.corregir(f.lista().localizar("id_documento", zv::Valor("0000000023")));
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_EQ(guion->aperturas()[0].argumentos[1].texto(), "C");
    EXPECT_EQ(total(f, 1), "1|40.00|0.00|40.00");
}

TEST_F(Registros, PrimeraGeneracionPartePorTotalYMarca) {
    // One taxed 59.90 and one untaxed 59.90 payable.
    sentencia(QStringLiteral("UPDATE ctb_docemitidos_cab SET total = 59.90 WHERE id_documento = '0000000011'"));
    sentencia(QStringLiteral("UPDATE ctb_docemitidos_cab SET total = 59.90, id_doctrib = '001' WHERE id_documento = '0000000013'"));
    sentencia(QStringLiteral("UPDATE ctb_doctributario SET afecto_igv = 0 WHERE id_doctrib = '003'"));
    frm_generar_registro_ventas v;
    elegir(v.cmbperiodo, "202111");
    ASSERT_EQ(v.lista().num_filas(), 3);
    struct Caso {
        const char* id;
        const char* subtotal;
        const char* impuesto;
    };
    for (const Caso& c : {Caso{"0000000011", "50.76", "9.14"}, Caso{"0000000012", "59.00", "0.00"}, Caso{"0000000013", "50.76", "9.14"}}) {
        SCOPED_TRACE(c.id);
        const int f = v.lista().localizar("id_documento", zv::Valor(c.id));
        EXPECT_EQ(v.lista().valor(f, "subtotal").numero().texto(2), c.subtotal);
        EXPECT_EQ(v.lista().valor(f, "impuesto").numero().texto(2), c.impuesto);
    }
    sentencia(QStringLiteral("UPDATE ctb_doctributario SET afecto_igv = 0 WHERE id_doctrib = '001'"));
    elegir(v.cmbperiodo, "202111");
    const int f = v.lista().localizar("id_documento", zv::Valor("0000000011"));
    EXPECT_EQ(v.lista().valor(f, "subtotal").numero().texto(2), "59.90");
    EXPECT_EQ(v.lista().valor(f, "impuesto").numero().texto(2), "0.00");
    // Every sales document is valid: the header click ticks all, "Generar Archivo" writes them
    // with CR LF and the screen stays open.
    emit v.grdregistro->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(v.lista().sumar("sel").a_entero(), 3);
    v.btngenerar->click();
    EXPECT_FALSE(v.cerrado());
    EXPECT_EQ(leer(kVentasPrimera).count("\r\n"), 3);
}

TEST_F(Registros, PrimeraGeneracionDeComprasCorrigeYLimpiaMarcas) {
    frm_generar_registro_compras c;
    elegir(c.cmbperiodo, "202111");
    ASSERT_EQ(c.lista().num_filas(), 3);
    // By emission date: the DNI-only supplier first; only the eleven-character RUC is valid.
    EXPECT_EQ(c.lista().valor(0, "id_documento").texto(), "0000000022");
    EXPECT_EQ(c.lista().sumar("valido").a_entero(), 1);
    const int ruc = c.lista().localizar("id_documento", zv::Valor("0000000021"));
    c.marcar(ruc);
    EXPECT_EQ(c.txtsubtotal->text(), "250.00");
    EXPECT_EQ(c.txtimpuesto->text(), "45.00");
    EXPECT_EQ(c.txttotal->text(), "295.00");
    // Twice the header click: the valid row stays ticked, the invalid never is.
    emit c.grdregistro->horizontalHeader()->sectionClicked(0);
    emit c.grdregistro->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(c.lista().sumar("sel").a_entero(), 1);
    // A ten-character RUC is stored and still leaves the document invalid; the ticks and sums are cleared.
    corregir_con(QStringLiteral("2040506978"));
    c.marcar(0);
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_actualizar_documento"});
    EXPECT_EQ(c.lista().valor(c.grdregistro->fila_actual(), "numruc").texto(), "2040506978");
    EXPECT_EQ(c.lista().sumar("valido").a_entero(), 1);
    EXPECT_EQ(c.lista().sumar("sel").a_entero(), 0);
    EXPECT_EQ(c.txttotal->text(), "0.00");
    // An eleven-character one makes it valid.
    corregir_con(QStringLiteral("20405069781"));
    c.marcar(0);
    EXPECT_EQ(c.lista().sumar("valido").a_entero(), 2);
    c.marcar(0);
    c.marcar(c.lista().localizar("id_documento", zv::Valor("0000000021")));
    c.btngenerar->click();
    const QByteArray escrito = leer(kComprasPrimera);
    EXPECT_EQ(escrito.count("\r\n"), 2);
    EXPECT_LT(escrito.indexOf("20405069781"), escrito.indexOf("20555666777"));
}
