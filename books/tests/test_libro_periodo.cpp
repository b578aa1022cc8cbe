// The five period books: their text files line by line and their spreadsheets read back.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <functional>

#include "books/frm_libro_periodo.h"
#include "libros_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"

using namespace books;
using namespace books::prueba;

namespace {

// Gives the tests a fixed day and a launcher that records instead of opening files. The names of
// the text files contain the day, so without the fixed clock the expected names would change
// daily.
class LibrosPeriodo : public BaseLibros {
protected:
    void SetUp() override {
        BaseLibros::SetUp();
        zv::ctx().oparametros->set(QStringLiteral("gen02"), zv::Valor("COOPERATIVA DEL MERCADO CENTRAL"));
        fijar_dia(QDate(2021, 11, 3));
        // The arguments of one launch are joined into a single text, so the size of abiertos is
        // the number of launches.
        previo_ = shell::instalar_lanzador([this](const QString&, const QStringList& a) {
            abiertos << a.join(u' ');
            return true;
        });
    }
    void TearDown() override {
        // Restored before the base tears down, since the lambda in place refers to this fixture.
        shell::instalar_lanzador(previo_);
        BaseLibros::TearDown();
    }
    // The date is captured by value, so the clock keeps answering with it after the call. A test
    // may call this again to move to another day.
    static void fijar_dia(const QDate& d) {
        zv::ctx().reloj_estacion = [d] { return QDateTime(d, QTime(9, 30)); };
    }
    // Changes the chooser without loading. The month's value has two digits, so 9 becomes "09".
    static void periodo(frm_libro_periodo& f, int anio, int mes) {
        f.cntperiodo->SpnAnio->setValue(anio);
        f.cntperiodo->CmbPeriodo->set_value(QString::number(mes).rightJustified(2, u'0'));
    }
    // The files in OutFile/ whose names start so.
    QStringList archivos(const QString& prefijo) const {
        // Sorted by name; as the date in a name runs from year to day, files of one period come
        // out in date order.
        return QDir(salida(QString())).entryList({prefijo + u'*'}, QDir::Files, QDir::Name);
    }
    QStringList abiertos;

private:
    shell::Lanzador previo_;
};

struct Miembro {
    const char* nombre;
    // Builds a new form and hands over its ownership; the caller has to hold it in a smart
    // pointer.
    std::function<frm_libro_periodo*()> crear;
    const char* prefijo;
    // Counted as bars per line. A field is closed by its bar, the last one too, so bars and fields
    // are equal in number.
    int campos;
    int lineas;  // of 202111
};

// A new period book joins the shared test by adding a row here. The line counts depend on the
// movements that the base fixture loads for November 2021.
const std::vector<Miembro> kMiembros{
    {"diario", [] { return new frm_librodiario_txt; }, "LDIARIO", 21, 11},
    {"compras", [] { return new frm_libro_regcompra; }, "XLREGCOMPRA", 42, 3},
    {"ventas", [] { return new frm_libro_regventa; }, "XLREGVENTA", 35, 3},
    {"caja y bancos", [] { return new frm_libro_cajabancos; }, "LCAJABANCOS", 19, 4},
    {"simplificado", [] { return new frm_libro_diario_simplificado; }, "DiarioSimplific", 9, 11},
};

}  // namespace

// Runs the same sequence on each book: refuse to write before loading, load, write, then take the
// file apart.
TEST_F(LibrosPeriodo, CadaLibroEscribeSusCamposConUnCRPorLinea) {
    for (const Miembro& m : kMiembros) {
        SCOPED_TRACE(m.nombre);
        msg().limpiar();
        std::unique_ptr<frm_libro_periodo> f(m.crear());
        // Nothing loaded yet.
        f->btntxt->click();
        EXPECT_EQ(msg().textos(), QStringList{"El periodo no ha sido contabilizado"});
        EXPECT_TRUE(archivos(QString::fromLatin1(m.prefijo)).isEmpty());
        msg().limpiar();
        periodo(*f, 2021, 11);
        f->btncargar->click();
        ASSERT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
        EXPECT_EQ(f->grdtxt->cursor().num_filas(), m.lineas);
        f->btntxt->click();
        // The name is prefix, period and day: 202111 followed by 20211103.
        const QString nombre = QString::fromLatin1(m.prefijo) + QStringLiteral("20211120211103.txt");
        ASSERT_EQ(msg().textos(), QStringList{"Se ha Generado el Archivo: " + salida(nombre)});
        const QByteArray b = leer(nombre);
        EXPECT_FALSE(b.contains('\n'));
        EXPECT_TRUE(b.endsWith("|\r"));
        // The last line also ends in a carriage return, so the split leaves an empty piece at the
        // end. It is removed before counting, or a file of 11 lines would give 12.
        QList<QByteArray> lineas = b.split('\r');
        EXPECT_TRUE(lineas.takeLast().isEmpty());
        ASSERT_EQ(lineas.size(), m.lineas);
        for (const QByteArray& l : lineas) EXPECT_EQ(l.count('|'), m.campos) << l.toStdString();
    }
    // The journal's values in their forms: amounts, dates, trimmed and empty texts.
    const QByteArray diario = leer(QStringLiteral("LDIARIO20211120211103.txt"));
    EXPECT_TRUE(diario.contains("|98765.40|0.00|")) << diario.toStdString();
    EXPECT_TRUE(diario.contains("|0.00|-0.05|")) << diario.toStdString();
    EXPECT_TRUE(diario.contains("|03/11/2021|")) << diario.toStdString();
    EXPECT_TRUE(diario.contains("||")) << diario.toStdString();
    // A blank beside a bar would mean that a text was written without trimming.
    EXPECT_FALSE(diario.contains("| ") || diario.contains(" |")) << diario.toStdString();
}

// A load that finds nothing must leave both grids empty and count as no load at all: the text
// button answers as it does on a new form.
TEST_F(LibrosPeriodo, UnPeriodoSinTextoNoMuestraNiEscribe) {
    // December has no class-10 line.
    frm_libro_cajabancos f;
    periodo(f, 2021, 12);
    f.btncargar->click();
    EXPECT_EQ(msg().textos(), QStringList{"El Periodo Seleccionado no se ha contabilizado o no existen movimientos para este libro"});
    EXPECT_EQ(f.grdtxt->cursor().num_filas(), 0);
    EXPECT_EQ(f.grdxls->cursor().num_filas(), 0);
    msg().limpiar();
    f.btntxt->click();
    EXPECT_EQ(msg().textos(), QStringList{"El periodo no ha sido contabilizado"});
    EXPECT_TRUE(archivos(QStringLiteral("LCAJABANCOS")).isEmpty());
    // The journal's message is its own; its amounts of December as written.
    frm_librodiario_txt d;
    periodo(d, 2021, 9);
    msg().limpiar();
    d.btncargar->click();
    EXPECT_EQ(msg().textos(), QStringList{"El Periodo Seleccionado no se ha contabilizado"});
}

// The file belongs to the period that was loaded, whatever the chooser shows later, and to the day
// on which it is written.
TEST_F(LibrosPeriodo, ElPeriodoCargadoNombraElArchivoYElMismoDiaLoReemplaza) {
    frm_librodiario_txt f;
    periodo(f, 2021, 12);
    f.btncargar->click();
    // The chooser moved after the load: the loaded period is written.
    periodo(f, 2021, 11);
    f.btntxt->click();
    // 202112 is the loaded period and 20211103 the fixed day; a name with 202111 would mean that
    // the chooser was read at writing time.
    EXPECT_EQ(archivos(QStringLiteral("LDIARIO")), QStringList{"LDIARIO20211220211103.txt"});
    const QByteArray primero = leer(QStringLiteral("LDIARIO20211220211103.txt"));
    EXPECT_TRUE(primero.contains("|7.00|0.00|")) << primero.toStdString();
    EXPECT_EQ(primero.count('\r'), 2);
    // Rewritten the same day: one file, replaced without asking; the next day a second one.
    msg().limpiar();
    f.btntxt->click();
    EXPECT_EQ(msg().textos().size(), 1);
    EXPECT_EQ(archivos(QStringLiteral("LDIARIO")), QStringList{"LDIARIO20211220211103.txt"});
    // Byte for byte the same, so the second writing replaced the content instead of adding to it.
    EXPECT_EQ(leer(QStringLiteral("LDIARIO20211220211103.txt")), primero);
    fijar_dia(QDate(2021, 11, 4));
    f.btntxt->click();
    EXPECT_EQ(archivos(QStringLiteral("LDIARIO")), (QStringList{"LDIARIO20211220211103.txt", "LDIARIO20211220211104.txt"}));
}

// Reads the exported sales book back: heading cells in B4 to B6, the template's titles in row 9
// and the data from row 10.
TEST_F(LibrosPeriodo, LaHojaLlevaCabeceraFilasDesdeLaDiezYCerosALaIzquierda) {
    frm_libro_regventa f;
    f.btnexcel->click();
    EXPECT_EQ(msg().textos(), QStringList{"El periodo no ha sido contabilizado"});
    msg().limpiar();
    periodo(f, 2021, 11);
    f.btncargar->click();
    // The page's extra "Numero Modific" column stands between "Documento Modifica" and "Serie Modifica".
    EXPECT_EQ(f.grdxls->modelo().headerData(21, Qt::Horizontal).toString(), "Numero Modific");
    EXPECT_EQ(f.grdxls->modelo().headerData(22, Qt::Horizontal).toString(), "Serie Modifica");
    f.btnexcel->click();
    EXPECT_EQ(msg().textos(), QStringList{"Excel Generado"});
    ASSERT_EQ(abiertos.size(), 1);
    const QStringList copias = archivos(QStringLiteral("Pdr"));
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(copias[0].endsWith(".xlsx"));
    const auto h = excel::leer_hoja(salida(copias[0]));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->valor("B4").texto(), "NOVIEMBRE 2021");
    EXPECT_EQ(h->valor("B5").texto(), "20456789012");
    EXPECT_EQ(h->valor("B6").texto(), "COOPERATIVA DEL MERCADO CENTRAL");
    EXPECT_TRUE(h->valor("A9").es_texto());  // the template's headings stay
    // Codes must be stored as text: as numbers, "0000000011" would come back as 11 and "01" as 1.
    EXPECT_EQ(h->valor("A10").texto(), "0000000011");
    EXPECT_EQ(h->valor("D10").texto(), "01");
    EXPECT_EQ(h->valor("F10").texto(), "00000011");
    EXPECT_EQ(h->valor("B10").fecha(), QDate(2021, 11, 12));
    EXPECT_EQ(h->valor("Q10").numero().texto(2), "118.00");
    // Three lines from row 10 end at row 12, matching the count that kMiembros gives for sales.
    EXPECT_EQ(h->ultima_fila(), 12);
}

// The columns depend on the period: four fixed ones, then a debit and a credit for each account
// group with movements. November has 10, 12 and 70, so 4 + 3 × 2 = 10 columns.
TEST_F(LibrosPeriodo, ElDiarioSimplificadoRehaceSusGrupos) {
    frm_libro_diario_simplificado f;
    // The form is not shown in this test, so isVisible would be false for any button; isVisibleTo
    // tells whether this one would appear along with its form.
    EXPECT_FALSE(f.btnexcel->isVisibleTo(&f));
    periodo(f, 2021, 11);
    f.btncargar->click();
    QStringList e;
    for (int i = 0; i < f.grdxls->modelo().columnCount(); ++i) e << f.grdxls->modelo().headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(lista(e), lista({"Correlativo", "Documento", "Fecha", "Glosa", "[10] Debe", "[10] Haber", "[12] Debe", "[12] Haber",
                               "[70] Debe", "[70] Haber"}));
    capturar(f, "ZV_CAPTURA_DIARIO_SIMPLIFICADO");
    // The same form is loaded again on purpose: December has no class-10 line, so the [10] pair
    // must go, leaving 4 + 2 × 2 = 8 columns.
    periodo(f, 2021, 12);
    f.btncargar->click();
    e.clear();
    for (int i = 0; i < f.grdxls->modelo().columnCount(); ++i) e << f.grdxls->modelo().headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(lista(e), lista({"Correlativo", "Documento", "Fecha", "Glosa", "[12] Debe", "[12] Haber", "[70] Debe", "[70] Haber"}));
}
