// The chart print: the rows it builds from the chart, and the print through the dialog's answer,
// read back from the PDF.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "accounting/contabilidad.h"
#include "accounting/pantallas.h"
#include "accounting/frm_plan_contable.h"
#include "plataforma/reportes.h"
#include "prueba.h"
#include "reports/pantallas.h"
#include "reports/reportes.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

namespace {

// Checks the chart-of-accounts print at two depths: the row cursor built from the chart listing,
// and the whole path from the screen's button through a scripted dialog to text extracted from the
// PDF. The suite seeds two accounts that both tests look for by code. Around each test the fixture
// installs a print service that captures jobs and a script that answers screens, so an answer has
// to be registered before the print is started.
class PlanCuentas : public zv::prueba::PruebaBD {
protected:
    // The base suite runs first because the context and the inserts need its database. The rows go
    // in once and are shared by the tests of the suite.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        // This local is separate from the fixture member of the same name, which SetUp fills for
        // each test.
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        conexion::Ambito a;
        // Under the installed titles: a sub-account and a detail account of ten characters.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral(
            "INSERT INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre, id_clasifica, desc_clasifica,"
            " desc_subclasifica, nivel) VALUES ('1041', 'CUENTAS CORRIENTES OPERATIVAS', 'S', '10', '1', 'ACTIVO',"
            " 'ACTIVO DISPONIBLE Y EXIGIBLE', 3), ('1041010101', 'BANCO DE LA NACION', 'D', '1041', '1', 'ACTIVO',"
            " 'ACTIVO DISPONIBLE Y EXIGIBLE', 6)"));
    }
    // Screens are registered here because the print dialog is opened by name and the script
    // answers by that same name.
    void SetUp() override {
        PruebaBD::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        captura = std::make_shared<reportes::ImpresionCaptura>(carpeta.path());
        // Installing returns the service that was in place; it is kept so that TearDown can put it
        // back.
        previo = reportes::instalar_servicio_impresion(captura);
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        ui::registrar_pantallas();
        accounting::registrar_pantallas();
        reports::registrar_pantallas();
    }
    // Undoes what outlives the fixture object: the script, the print service and the current
    // printer, which is blanked so that a choice made in one test does not reach the next.
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        reportes::instalar_servicio_impresion(previo);
        reportes::set_impresora_actual(QString());
    }
    // The print dialog answers as a user who chose the PDF printer and `copias` copies.
    void responder_dialogo(int copias, QStringList* pedidos) {
        // The lambda keeps the pointer, so the caller's list must live as long as this answer can
        // still be called.
        guion->responder(QStringLiteral("frm_imprimir_reporte"), [copias, pedidos](ui::form_base& f) {
            EXPECT_EQ(f.windowTitle().isEmpty(), false);
            // The appended text is fixed, so the length of the list tells how often the dialog was
            // opened.
            pedidos->append(QStringLiteral("rpt_plctas"));
            // The answer is one text with fields parted by bars. The copies are padded to three
            // places: 2 gives "rpt_plctas|PDF|  2|0".
            f.retorno = zv::Valor(QStringLiteral("rpt_plctas|PDF|%1|0").arg(copias, 3));
            f.cerrar();
        });
    }
    // Extracts the text through the pdftotext program, where "-" sends it to standard output. The
    // layout option keeps horizontal positions, which the column check below depends on. If the
    // program cannot start, the result is empty, so callers test for that first.
    static QString texto_pdf(const QString& ruta) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The folder is deleted with the fixture object, so a captured PDF has to be read within its
    // own test.
    QTemporaryDir carpeta;
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<reportes::ServicioImpresion> previo;
    std::shared_ptr<ui::GuionPantallas> guion;
};

TEST_F(PlanCuentas, LasFilasLlevanUnaClasePorClasificacionYElCodigoSangrado) {
    const auto plan = datos::Contabilidad().plcuentas_listado();
    ASSERT_TRUE(plan);
    const zv::Cursor c = datos::Reportes::filas_plan_cuentas(*plan);
    EXPECT_EQ(c.nombre(), "qRptPlCtas");
    // Collects the first word of each class row. Comparing the whole list proves the order as well
    // as one row per class, with no repeats.
    QStringList clases;
    for (int i = 0; i < c.num_filas(); ++i)
        if (c.valor(i, "desc_tipo").texto() == "CLASE") clases << c.valor(i, "descripcion").texto().section(u' ', 0, 0);
    EXPECT_EQ(clases, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // A negative index means not found; the check stops the test before d and d - 1 are used as
    // rows.
    const int d = c.localizar([](const zv::Cursor& k, int i) { return k.valor(i, 0).texto().contains("1041010101"); });
    ASSERT_GE(d, 0);
    // The indent is the code's length less one: ten characters give nine spaces, the four of 1041
    // give three, the two of 10 give one, and a class of one digit gives none.
    EXPECT_EQ(c.valor(d, "descripcion").texto(), QString(9, u' ') + "1041010101 - BANCO DE LA NACION");
    EXPECT_EQ(c.valor(d, "desc_tipo").texto(), "CUENTA DETALLE | REGISTRO");
    // The parent has to be the row directly above, since 1041010101 is its sole seeded child.
    EXPECT_EQ(c.valor(d - 1, "descripcion").texto(), "   1041 - CUENTAS CORRIENTES OPERATIVAS");
    EXPECT_EQ(c.valor(d - 1, "desc_tipo").texto(), "SUB. CUENTA");
    // Class 1 comes right before its first title.
    const int uno = c.localizar("descripcion", zv::Valor(QStringLiteral("1 - ACTIVO DISPONIBLE Y EXIGIBLE")));
    ASSERT_GE(uno, 0);
    EXPECT_EQ(c.valor(uno + 1, "desc_tipo").texto(), "CUENTA TITULO");
    EXPECT_TRUE(c.valor(uno + 1, "descripcion").texto().startsWith(" 10 - "));
    reportes::Reporte r;
    ASSERT_TRUE(r.cargar(QStringLiteral("rpt_plctas"))) << r.error().toStdString();
    // Ties the cursor to the report definition: renaming a column on one side alone would show up
    // here.
    EXPECT_TRUE(r.columnas_faltantes(c).isEmpty());
}

// "Imprimir Plan Contable" runs the print by name; two copies go to the chosen printer.
TEST_F(PlanCuentas, ElBotonImprimeElPlanPorElDialogo) {
    QStringList pedidos;
    responder_dialogo(2, &pedidos);
    accounting::frm_ctb_plcontable pantalla;
    ASSERT_TRUE(pantalla.init({}));
    pantalla.btnimprimir->click();
    EXPECT_EQ(pedidos, QStringList{"rpt_plctas"});
    // Two copies arrive as two separate jobs. The check is fatal because the jobs are indexed
    // next.
    ASSERT_EQ(captura->trabajos.size(), 2u);
    EXPECT_EQ(captura->trabajos.at(0).impresora, "PDF");
    EXPECT_FALSE(captura->trabajos.at(0).vista_previa);
    const QString texto = texto_pdf(captura->trabajos.at(0).pdf);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("PLAN CONTABLE"));
    // indexOf gives -1 for a missing text, so c1 >= 0 together with c4 > c1 proves that both
    // headings are there and in order.
    const qsizetype c1 = texto.indexOf("1 - ACTIVO DISPONIBLE Y EXIGIBLE"), c4 = texto.indexOf("4 - PASIVO");
    ASSERT_GE(c1, 0);
    EXPECT_GT(c4, c1);
    // The detail account stands nine columns to the right of its class's code.
    const QStringList lineas = texto.split(u'\n');
    // Starting at -1 makes a line that was not printed fail the checks below instead of yielding a
    // false distance.
    int col_clase = -1, col_cuenta = -1;
    for (const QString& l : lineas) {
        if (l.contains("1 - ACTIVO DISPONIBLE Y EXIGIBLE")) col_clase = static_cast<int>(l.indexOf("1 - ACTIVO"));
        if (l.contains("1041010101 - BANCO")) col_cuenta = static_cast<int>(l.indexOf("1041010101"));
    }
    ASSERT_GE(col_clase, 0);
    ASSERT_GE(col_cuenta, 0);
    // Nine is the indent of a ten-character code against none for the class. One column of slack
    // allows for the rounding of page positions to text columns.
    EXPECT_NEAR(col_cuenta - col_clase, 9, 1);
    EXPECT_TRUE(texto.contains("CUENTA DETALLE | REGISTRO"));
    // A closed dialog prints nothing.
    guion->responder(QStringLiteral("frm_imprimir_reporte"), [](ui::form_base& f) {
        f.retorno = zv::Valor(QStringLiteral("X"));
        f.cerrar();
    });
    // Cancelling counts as success: the call returns true while the job count stays at the two
    // from before.
    EXPECT_TRUE(datos::Reportes().plan_cuentas());
    EXPECT_EQ(captura->trabajos.size(), 2u);
}

}  // namespace
