// The income summary of a range offscreen, over three days with three vehicle types of which two
// share a description: the summary by type, the day-by-day breakdown with its first column kept
// in view, the total; the export read back cell by cell (headings merged and coloured, both
// blocks from row 7 with their totals rows and formulas, A1 active); a reversed range, a range
// wider than the column map and a missing template.
#include <gtest/gtest.h>

#include <QFile>

#include "parking/frm_consulta_ingresos_cochera.h"
#include "parking_prueba.h"
#include "plataforma/excel.h"

namespace {

using parking::frm_resume_cochera_ingreso_x_fecha;
using zv::Valor;

// The data is chosen so that the two views differ: two type codes share the description AUTO,
// which gives separate rows in the summary and one row in the breakdown. The export tests then
// rely on those row counts for the position of the totals.
class ResumenIngresos : public parking::prueba::BaseExportes {
protected:
    // The base has to run first, since the inserts below add to the tables it leaves ready.
    void SetUp() override {
        BaseExportes::SetUp();
        // A second type described as the first, and a van on the middle day.
        ASSERT_EQ(sentencia("INSERT INTO proc_tipovehiculos VALUES ('004', 'AUTO', 3.00, 2.00, 1)"), 1);
        // With these two lines, 8 June has one AUTO, 9 June one van, and 10 June keeps the three
        // lines already there.
        ASSERT_EQ(sentencia("INSERT INTO proc_registro_cochera VALUES"
                            " ('R000000006', '00000012', '2026-06-08', 'FFF666', 'N', '004', 'GRIS', 'LEO', 'CT', 3.00,"
                            " '40000002', '0000000000', 'D'),"
                            " ('R000000007', '00000013', '2026-06-09', 'GGG777', 'N', '002', 'AZUL', 'ANA', 'CT', 6.00,"
                            " '40000002', '0000000000', 'D')"),
                  2);
    }
    static void rango(frm_resume_cochera_ingreso_x_fecha& f, const QDate& desde, const QDate& hasta) {
        f.cntdesde->mostrar_fecha(desde);
        f.cnthasta->mostrar_fecha(hasta);
    }
    static QStringList filas(const zv::Cursor& c) {
        QStringList r;
        for (int i = 0; i < c.num_filas(); ++i) {
            QStringList l;
            for (int col = 0; col < c.num_columnas(); ++col) {
                const Valor& v = c.valor(i, col);
                // Counts are in odd columns and amounts in even ones, so the column number decides
                // the decimals: column 1 gives "1" and column 2 gives "3.00". The description in
                // column 0 is text and skips this rule.
                l << (v.es_numero() ? v.numero().texto(col % 2 == 0 ? 2 : 0) : v.texto().trimmed());
            }
            r << l.join(' ');
        }
        return r;
    }
};

TEST_F(ResumenIngresos, TresDiasDanTresFilasDeResumenYDosDeDesglose) {
    frm_resume_cochera_ingreso_x_fecha f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Resumen de Ingresos por Periodo");
    EXPECT_FALSE(f.actualizar());  // no dates: nothing
    rango(f, QDate(2026, 6, 8), QDate(2026, 6, 10));
    ASSERT_TRUE(f.actualizar());
    const zv::Cursor& r = f.grdresumen->cursor();
    // Three rows because the summary goes by type code: two of them read AUTO. The total is 3.00 +
    // 4.00 + 2.50 + 6.00 + 6.00 = 21.50.
    ASSERT_EQ(r.num_filas(), 3);
    EXPECT_EQ(r.valor(2, "descripcion").texto(), "CAMIONETA");
    EXPECT_EQ(r.valor(2, "numero").numero().texto(0), "2");
    EXPECT_EQ(f.txttotal->valor().texto(2), "21.50");
    EXPECT_FALSE(f.txttotal->isEnabled());
    // Day columns count then amount; the two AUTO types share a row.
    const zv::Cursor& d = f.grddesglose->cursor();
    // Columns are made from the range: day number d, counted from 0, has its count at 1 + 2d and
    // its amount at 2 + 2d. Three days fill 1 to 6, which leaves 7 and 8 for the totals.
    EXPECT_EQ(d.columna(1).nombre, "C20260608");
    EXPECT_EQ(d.columna(2).nombre, "M20260608");
    EXPECT_EQ(d.columna(7).nombre, "TCantidad");
    EXPECT_EQ(d.columna(8).nombre, "TMonto");
    // AUTO adds both of its codes: 3.00 on the first day and 4.00 + 2.50 on the third. A day
    // without lines gives zeros, not blanks, so the pairs stay aligned.
    EXPECT_EQ(filas(d), (QStringList{"AUTO 1 3.00 0 0.00 2 6.50 3 9.50", "CAMIONETA 0 0.00 1 6.00 1 6.00 2 12.00"}));
    int visibles = 0;
    // Nine columns: the description, three pairs and the pair of totals.
    for (int c = 0; c < d.num_columnas(); ++c) visibles += f.grddesglose->isColumnHidden(c) ? 0 : 1;
    EXPECT_EQ(visibles, 9);
    EXPECT_EQ(f.grddesglose->modelo().headerData(1, Qt::Horizontal).toString(), "CANTD. 08/06/2026");
    EXPECT_EQ(f.grddesglose->modelo().headerData(6, Qt::Horizontal).toString(), "MONTO 10/06/2026");
    EXPECT_EQ(f.grddesglose->modelo().headerData(8, Qt::Horizontal).toString(), "TOTAL MONTO");
    EXPECT_NE(f.grddesglose->vista_fija(), nullptr);

    // One day: the description, that day's pair and the totals.
    rango(f, QDate(2026, 6, 9), QDate(2026, 6, 9));
    ASSERT_TRUE(f.actualizar());
    EXPECT_EQ(filas(f.grddesglose->cursor()), QStringList{"CAMIONETA 1 6.00 1 6.00"});
}

TEST_F(ResumenIngresos, LaHojaLlevaLosDiasLosBloquesYSusTotales) {
    frm_resume_cochera_ingreso_x_fecha f;
    ASSERT_TRUE(f.init({}));
    rango(f, QDate(2026, 6, 8), QDate(2026, 6, 10));
    // The export is pressed without calling actualizar first, so it has to gather its own data
    // from the two dates.
    f.btnexcel->click();
    EXPECT_EQ(msg().textos(), QStringList{"Archivo Excel Generado"});
    ASSERT_EQ(exportados().size(), 1);
    ASSERT_EQ(abiertos.size(), 1);
    QString error;
    const auto h = excel::leer_hoja(programa.filePath("OutFile/" + exportados().first()), QString(), &error);
    ASSERT_TRUE(h) << error.toStdString();
    EXPECT_EQ(h->celda_activa, "A1");
    // Each day's heading covers its count and amount, starting at F; the fourth merge is the
    // heading of the totals.
    EXPECT_EQ(h->combinadas, (QStringList{"F5:G5", "H5:I5", "J5:K5", "L5:M5"}));
    struct Celda {
        const char* dir;
        Valor valor;
    };
    // The two blocks start together at row 7 but end apart: the summary has three rows and its
    // totals in row 10, the breakdown has two and its totals in row 9.
    const Celda celdas[] = {
        {"B3", Valor(QDate(2026, 6, 8))},  {"C3", Valor(QDate(2026, 6, 10))},
        {"F5", Valor(QDate(2026, 6, 8))},  {"H5", Valor(QDate(2026, 6, 9))},
        {"J5", Valor(QDate(2026, 6, 10))}, {"L5", Valor("TOTALES")},
        {"F6", Valor("Cantd")},            {"G6", Valor("Monto")},
        {"L6", Valor("Cantd")},            {"M6", Valor("Monto")},
        {"A7", Valor("AUTO")},             {"A9", Valor("CAMIONETA")},
        {"B9", Valor(zv::Decimal(2))},     {"C9", Valor(zv::Decimal(12))},
        {"A10", Valor("TOTALES")},         {"E7", Valor("AUTO")},
        {"E8", Valor("CAMIONETA")},        {"F7", Valor(zv::Decimal(1))},
        {"G7", Valor(zv::Decimal(3))},     {"J7", Valor(zv::Decimal(2))},
        {"M8", Valor(zv::Decimal(12))},    {"E9", Valor("TOTALES")},
    };
    for (const Celda& c : celdas) {
        SCOPED_TRACE(c.dir);
        const Valor& v = h->valor(QString::fromLatin1(c.dir));
        // Numbers are compared as decimals, so how the sheet holds them does not matter; dates and
        // texts are compared whole.
        if (c.valor.es_numero()) {
            EXPECT_EQ(v.numero(), c.valor.numero());
        } else {
            EXPECT_EQ(v, c.valor);
        }
    }
    // Gives an empty text when the cell has no formula, which lets the same helper check that one
    // is absent.
    const auto formula = [&](const char* dir) {
        int fila = 0, col = 0;
        excel::leer_direccion(QString::fromLatin1(dir), &fila, &col);
        const auto it = h->formulas.find({fila, col});
        return it == h->formulas.end() ? QString() : it->second;
    };
    EXPECT_EQ(formula("B10"), "SUM(B7:B9)");
    EXPECT_EQ(formula("C10"), "SUM(C7:C9)");
    // The totals row sums just the rows of its own block, 7 and 8, in the eight columns from F to
    // M. N9, right after them, must have no formula.
    for (const char* c : {"F", "G", "H", "I", "J", "K", "L", "M"})
        EXPECT_EQ(formula((QString::fromLatin1(c) + "9").toLatin1().constData()),
                  QStringLiteral("SUM(") + c + "7:" + c + "8)")
            << c;
    EXPECT_TRUE(formula("N9").isEmpty());
    // G5 is the covered half of the merged F5:G5 and still has to carry the style.
    for (const char* dir : {"F5", "G5", "L5", "F6", "M6"}) {
        SCOPED_TRACE(dir);
        const excel::EstiloCelda& e = h->estilo(QString::fromLatin1(dir));
        EXPECT_EQ(e.relleno, QColor(21, 96, 130));
        EXPECT_EQ(e.color, QColor(Qt::white));
        EXPECT_EQ(e.alinear, "centro");
    }
    // I9 belongs to the breakdown's totals row, so the amount format has to reach the formulas
    // too. Counts, as in F7, keep the general format.
    for (const char* dir : {"G7", "M8", "C9", "I9"}) EXPECT_EQ(h->estilo(QString::fromLatin1(dir)).numero, "#,##0.00") << dir;
    EXPECT_EQ(h->estilo("F7").numero, "General");
}

TEST_F(ResumenIngresos, RangoInvertidoDemasiadoAmplioOSinPlantillaNoHacenArchivo) {
    frm_resume_cochera_ingreso_x_fecha f;
    ASSERT_TRUE(f.init({}));
    struct Caso {
        QDate desde, hasta;
        std::function<void()> preparar;
        const char* mensaje;
    };
    // 347 days is the widest range the map takes.
    rango(f, QDate(2026, 1, 1), QDate(2026, 1, 1).addDays(346));
    f.exportar();
    EXPECT_EQ(msg().textos(), QStringList{"Archivo Excel Generado"});
    ASSERT_EQ(exportados().size(), 1);
    // The accepted export left a file and an opened document; both are cleared so that the checks
    // for none in the loop refer to the refused cases.
    ASSERT_TRUE(QFile::remove(programa.filePath("OutFile/" + exportados().first())));
    abiertos.clear();
    // The case without a template stays last, because it deletes the file and nothing puts it
    // back: the cases before it would otherwise not show their own message.
    const Caso casos[] = {
        {QDate(2026, 6, 10), QDate(2026, 6, 8), [] {}, "Error de coherencia de las fechas"},
        // 348 days address column 703, past the map's last (ZZ).
        {QDate(2026, 1, 1), QDate(2026, 1, 1).addDays(347), [] {},
         "El rango de fechas es muy amplio para la hoja de cálculo: abarque como máximo 347 días"},
        {QDate(2026, 6, 8), QDate(2026, 6, 10),
         [this] { ASSERT_TRUE(QFile::remove(programa.filePath("Plantillas/PltResCochera.xlsx"))); },
         "La plantilla no existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Runs before the export, since for the last case it takes the template away.
        c.preparar();
        rango(f, c.desde, c.hasta);
        msg().limpiar();
        f.exportar();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(exportados().isEmpty());
        EXPECT_TRUE(abiertos.isEmpty());
    }
    // The reversed range lists nothing.
    rango(f, QDate(2026, 6, 10), QDate(2026, 6, 8));
    EXPECT_FALSE(f.actualizar());
    EXPECT_EQ(f.grdresumen->cursor().num_filas(), 0);
    EXPECT_EQ(f.grddesglose->cursor().num_filas(), 0);
}

}  // namespace
