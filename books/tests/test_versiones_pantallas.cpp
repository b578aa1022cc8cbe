// The version generation and the list of generated registers, through the screens.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "books/frm_versiones.h"
#include "registros_prueba.h"

using namespace books;
using namespace books::prueba;

namespace {

// Drives two screens on one test database: one ticks a period's documents and records them as a
// version of the register, the other lists the recorded versions, prints them, writes their file
// and opens the first screen for a new version. Ticks become rows of ctb_regcomven, and those rows
// decide what can be ticked next time, so the blocks of a test depend on their order. Answers to
// questions and to opened screens are scripted before the click that needs them.
const QString kVentas = QStringLiteral("LE204567890122021110014010000001");

class VersionesPantallas : public BaseRegistros {
protected:
    // "version:id" of the register's rows, in id_registro order.
    static QStringList filas(const char* registro) {
        // Rows are picked by the register's letter, across all its file names.
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(),
                                            QStringLiteral("SELECT CONCAT(version, ':', id_documento) FROM ctb_regcomven "
                                                           "WHERE registro = ? ORDER BY id_registro"),
                                            {QString::fromLatin1(registro)});
        QStringList r;
        for (int i = 0; c && i < c->num_filas(); ++i) r << c->valor(i, 0).texto();
        return r;
    }
    // The row is looked up by id at each click, since a correction reloads the list and a row
    // number may no longer fit.
    static int fila_de(const frm_procesar_reg_comven& f, const char* id) { return f.lista().localizar("id_documento", zv::Valor(id)); }
    void doble_click(frm_procesar_reg_comven& f, const char* id) { f.doble_click(fila_de(f, id)); }
    // Gives the ids in grid order, whatever the order of ticking.
    static QStringList marcados(const frm_procesar_reg_comven& f) {
        QStringList r;
        for (int i = 0; i < f.lista().num_filas(); ++i)
            if (f.lista().valor(i, "sel").entero() == 1) r << f.lista().valor(i, "id_documento").texto();
        return r;
    }
    // Records the ticked rows, answering Yes to the question.
    void generar(frm_procesar_reg_comven& f) {
        // The answer is queued first because the click asks and records before it returns.
        msg().responder(zv::Respuesta::Si);
        f.btngenerar->click();
    }
    QStringList notas() const { return std::dynamic_pointer_cast<zv::AvisosRegistro>(zv::ctx().avisos)->avisos; }
};

}  // namespace

TEST_F(VersionesPantallas, TresGeneracionesCadaUnaConDocumentosNuevos) {
    {
        frm_procesar_reg_comven f;
        ASSERT_TRUE(f.init({"V"}));
        EXPECT_FALSE(f.cmblibro->isEnabled());
        elegir(f.cmbperiodo, "202111");
        ASSERT_EQ(f.lista().num_filas(), 3);
        // By type, then emission date: the invoice first.
        EXPECT_EQ(f.lista().valor(0, "id_documento").texto(), "0000000011");
        doble_click(f, "0000000013");
        // The invalid receipt corrected: the earlier tick comes back and the receipt is ticked too.
        corregir_con(QStringLiteral("20999888777"));
        doble_click(f, "0000000012");
        EXPECT_EQ(guion->pantallas(), QStringList{"frm_actualizar_documento"});
        // 0000000013 was ticked first but comes second: the list follows the grid.
        EXPECT_EQ(marcados(f), (QStringList{"0000000012", "0000000013"}));
        EXPECT_EQ(f.lista().valor(f.grdregistro->fila_actual(), "id_documento").texto(), "0000000012");
        ASSERT_EQ(f.grdresumen->cursor().num_filas(), 1);
        EXPECT_EQ(f.grdresumen->cursor().valor(0, "cantidad").texto(), "2");
        // The corrected receipt's 59.00 and the other's 236.00 make 295.00.
        EXPECT_EQ(f.grdresumen->cursor().valor(0, "total").numero().texto(2), "295.00");
        capturar(f, "ZV_CAPTURA_PROCESAR_REG_COMVEN");
        // The preview of the ticked rows.
        guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor("RptPrevioRCV|PDF|  1|0"));
        f.btnimprimir->click();
        const QString pdf = texto_pdf();
        EXPECT_TRUE(pdf.contains(QString::fromUtf8("LIbro de Registro de Venta [Versión Previa sin generar]"))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("NOVIEMBRE 2021")) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("CLIENTE VARIOS")) << pdf.toStdString();
        EXPECT_FALSE(pdf.contains("FERRETERIA")) << pdf.toStdString();
        msg().limpiar();
        generar(f);
        EXPECT_EQ(f.retorno, zv::Valor(1));
        EXPECT_TRUE(f.cerrado());
        EXPECT_EQ(msg().textos().last(), "Se genero correctamente el archivo de registro de libro");
        // One note per document, 1 of 2 and 2 of 2; only the last two are compared because the
        // list may hold earlier ones.
        EXPECT_EQ(notas().mid(notas().size() - 2),
                  (QStringList{"Generando el LIbro de Registro de Venta del NOVIEMBRE 2021 al 50.00%",
                               "Generando el LIbro de Registro de Venta del NOVIEMBRE 2021 al 100.00%"}));
    }
    {
        frm_procesar_reg_comven f;
        ASSERT_TRUE(f.init({"V"}));
        elegir(f.cmbperiodo, "202111");
        // A registered document: refused on double-click, passed over by the header click.
        msg().limpiar();
        doble_click(f, "0000000013");
        EXPECT_EQ(msg().textos(), QStringList{"Este documento ya ha sido registrado en una version anterior del archivo"});
        emit f.grdregistro->horizontalHeader()->sectionClicked(0);
        // The other two rows belong to version 1, which leaves the invoice alone to tick.
        EXPECT_EQ(marcados(f), QStringList{"0000000011"});
        EXPECT_EQ(f.grdregistro->fila_actual(), 0);
        generar(f);
        EXPECT_EQ(f.retorno, zv::Valor(1));
    }
    venta("0000000015", "003", "B001", "00000015", "", "41627384", "CHAVEZ VILCA GLADYS", zv::Decimal(20), zv::Decimal(0));
    {
        frm_procesar_reg_comven f;
        ASSERT_TRUE(f.init({"V"}));
        elegir(f.cmbperiodo, "202111");
        emit f.grdregistro->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(marcados(f), QStringList{"0000000015"});
        generar(f);
    }
    EXPECT_EQ(filas("V"), (QStringList{"1:0000000012", "1:0000000013", "2:0000000011", "3:0000000015"}));
    // Nothing ticked: nothing recorded, still answered 1. The question answered No records nothing.
    {
        frm_procesar_reg_comven f;
        ASSERT_TRUE(f.init({"V"}));
        elegir(f.cmbperiodo, "202111");
        // No answer is scripted for this click, so it stands for the No; the next one scripts a
        // Yes.
        f.btngenerar->click();
        EXPECT_EQ(f.retorno, zv::Valor(0));
        generar(f);
        EXPECT_EQ(f.retorno, zv::Valor(1));
    }
    EXPECT_EQ(filas("V").size(), 4);
    // The purchase register counts from 1; without a letter the user chooses it.
    frm_procesar_reg_comven c;
    ASSERT_TRUE(c.init({}));
    // The list of periods depends on the register, so it stays locked until one is chosen.
    EXPECT_FALSE(c.cmbperiodo->isEnabled());
    elegir(c.cmblibro, "C");
    EXPECT_TRUE(c.cmbperiodo->isEnabled());
    elegir(c.cmbperiodo, "202111");
    emit c.grdregistro->horizontalHeader()->sectionClicked(0);
    // 0000000023 is passed over because it has no valid number; the next test gives it one.
    EXPECT_EQ(marcados(c), (QStringList{"0000000022", "0000000021"}));
    generar(c);
    EXPECT_EQ(filas("C"), (QStringList{"1:0000000022", "1:0000000021"}));
}

TEST_F(VersionesPantallas, LasNotasDanElAvanceYUnRechazoNoDejaNada) {
    // With a number this payable is valid too, and the header click ticks all three.
    sentencia(QStringLiteral("UPDATE ctb_docxpagar SET numruc = '20111222333' WHERE id_documento = '0000000023'"));
    // Refuses one document of three, to show that the other two are not kept.
    sentencia(QStringLiteral("CREATE TRIGGER zz_rechaza_tercero BEFORE INSERT ON ctb_regcomven FOR EACH ROW "
                             "BEGIN IF NEW.id_documento = '0000000023' THEN "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Rechazado por la prueba'; END IF; END"));
    frm_procesar_reg_comven f;
    ASSERT_TRUE(f.init({"C"}));
    elegir(f.cmbperiodo, "202111");
    emit f.grdregistro->horizontalHeader()->sectionClicked(0);
    ASSERT_EQ(marcados(f).size(), 3);
    msg().limpiar();
    generar(f);
    // Dropped before the checks, because a failed ASSERT below would leave the test with the
    // trigger still in place.
    sentencia(QStringLiteral("DROP TRIGGER zz_rechaza_tercero"));
    // The progress reaches 100.00% although nothing is stored: it counts documents handled, not a
    // finished version.
    EXPECT_EQ(notas().mid(notas().size() - 3),
              (QStringList{"Generando el Libro de Registro de Compras del NOVIEMBRE 2021 al 33.33%",
                           "Generando el Libro de Registro de Compras del NOVIEMBRE 2021 al 66.67%",
                           "Generando el Libro de Registro de Compras del NOVIEMBRE 2021 al 100.00%"}));
    EXPECT_EQ(f.retorno, zv::Valor(0));
    // After a refusal the screen stays open with its answer at 0, unlike the successful run, which
    // closes with 1.
    EXPECT_FALSE(f.cerrado());
    ASSERT_EQ(msg().textos().size(), 2);
    EXPECT_TRUE(msg().textos()[1].endsWith("Rechazado por la prueba")) << msg().textos()[1].toStdString();
    EXPECT_TRUE(filas("C").isEmpty());
}

TEST_F(VersionesPantallas, ListaImprimeEscribeYPideNuevaVersion) {
    {
        // Version 1 gets 0000000011 and 0000000013; the receipt 0000000012 is invalid and is not
        // ticked.
        frm_procesar_reg_comven f;
        ASSERT_TRUE(f.init({"V"}));
        elegir(f.cmbperiodo, "202111");
        emit f.grdregistro->horizontalHeader()->sectionClicked(0);
        generar(f);
    }
    // The receipt loses its number after recording: it prints, but stays out of the file.
    sentencia(QStringLiteral("UPDATE ctb_docemitidos_cab SET numdni = '' WHERE id_documento = '0000000013'"));
    frm_lista_reg_comven_generados l;
    // No register chosen: nothing to do.
    l.btnnuevo->click();
    l.btngenerar->click();
    EXPECT_TRUE(guion->aperturas().empty());
    elegir(l.cmbregistro, "C");
    EXPECT_EQ(l.grdlista->cursor().num_filas(), 0);
    elegir(l.cmbregistro, "V");
    // One row per version, not per document: the version holds two.
    ASSERT_EQ(l.grdlista->cursor().num_filas(), 1);
    EXPECT_EQ(l.grdlista->cursor().valor(0, "nomperiodo").texto(), "NOVIEMBRE 2021");
    l.grdlista->set_fila_actual(0);
    guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor("RptLibGen|PDF|  1|0"));
    l.btnimprimir->click();
    const QString pdf = texto_pdf();
    EXPECT_TRUE(pdf.contains("SALAZAR MENDOZA RICARDO")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("FERRETERIA EL SOL SAC")) << pdf.toStdString();
    // The file holds the rows that carry a number (in_txt 1), under the version's file name.
    msg().limpiar();
    l.btngenerar->click();
    // The constant has no extension here, so .txt is added to reach the file on disk.
    const QByteArray escrito = leer(kVentas + QStringLiteral(".txt"));
    // A single record, with the carriage return after it: the text starts with the period at once.
    EXPECT_EQ(escrito.count('\r'), 1);
    EXPECT_TRUE(escrito.startsWith("20211100|0000000011|")) << escrito.toStdString();
    EXPECT_FALSE(escrito.contains("SALAZAR"));
    l.btngenerar->click();
    // Messages were not cleared between the two presses, so the first text belongs to the writing
    // and the second to the refusal.
    ASSERT_EQ(msg().textos().size(), 2);
    EXPECT_EQ(msg().textos()[1], "Este archivo ya ha sido generado, si quiere volver a generarlo debe eliminarlo del repositorio de esta pc");
    EXPECT_EQ(leer(kVentas + QStringLiteral(".txt")), escrito);
    // A new version from the list reloads its rows.
    venta("0000000015", "003", "B001", "00000015", "", "41627384", "CHAVEZ VILCA GLADYS", zv::Decimal(20), zv::Decimal(0));
    // The steps run when the list opens the screen, so they must be registered before the button
    // is pressed. The cast to a reference throws if another kind of screen arrives.
    guion->responder(QStringLiteral("frm_procesar_reg_comven"), [this](ui::form_base& b) {
        auto& f = dynamic_cast<frm_procesar_reg_comven&>(b);
        elegir(f.cmbperiodo, "202111");
        emit f.grdregistro->horizontalHeader()->sectionClicked(0);
        generar(f);
    });
    l.btnnuevo->click();
    ASSERT_EQ(guion->aperturas().back().pantalla, "frm_procesar_reg_comven");
    EXPECT_EQ(guion->aperturas().back().argumentos[0].texto(), "V");
    // The second version shows without choosing the register again.
    EXPECT_EQ(l.grdlista->cursor().num_filas(), 2);
}
