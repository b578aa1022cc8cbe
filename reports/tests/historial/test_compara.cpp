// frm_compara: income and expense by month and kind of party, into PltCiompara.xlsx read back.
#include <gtest/gtest.h>

#include "historial_prueba.h"
#include "members/ctrs_contenedores.h"
#include "reports/frm_compara.h"

namespace {

using reports::frm_compara;

class Compara : public reports::prueba_historial::BaseHistorial {
protected:
    static void elegir(members::cntperiodo* c, const char* periodo) {
        const QString p = QString::fromLatin1(periodo);
        c->CmbAnio->set_value(p.left(4));
        c->CmbMes->set_value(p.mid(4));
        c->elegir();
    }
    void generar(frm_compara& f, const char* desde, const char* hasta) {
        elegir(f.cntdesde, desde);
        elegir(f.cnthasta, hasta);
        msg().limpiar();
        f.btngenerar->click();
    }
    static QString importe(const excel::Hoja& h, int fila, int col) { return h.valor(fila, col).numero().texto(2); }
};

TEST_F(Compara, AbreEnEneroDelAnioHastaElMesActual) {
    frm_compara f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Reporte Comparativo de Ingresos | Egresos"));
    EXPECT_EQ(f.cntdesde->id_periodo, QStringLiteral("202601"));
    EXPECT_EQ(f.cnthasta->id_periodo, QStringLiteral("202607"));
    EXPECT_FALSE(f.chkimpuesto->isChecked());
}

TEST_F(Compara, SinPlantillaNadaSeLee) {
    preparar_carpeta({});
    frm_compara f;
    // Even a reversed range is not looked at before the template.
    generar(f, "202505", "202503");
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
}

TEST_F(Compara, RangosRechazados) {
    preparar_carpeta({QStringLiteral("PltCiompara.xlsx")});
    frm_compara f;
    const struct {
        const char* desde;
        const char* hasta;
        const char* mensaje;
    } casos[] = {
        {"202505", "202503", "Error de selección de periodos a consultar"},
        // Thirteen rows of the period table.
        {"202501", "202601", "Este reporte solo permite un máximo de 12 meses"},
    };
    for (const auto& c : casos) {
        generar(f, c.desde, c.hasta);
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.desde << "-" << c.hasta;
    }
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(Compara, UnMesEsUnaFilaSinImpuesto) {
    preparar_carpeta({QStringLiteral("PltCiompara.xlsx")});
    frm_compara f;
    generar(f, "202503", "202503");
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_EQ(h.valor(6, 1).texto(), QStringLiteral("Periodo")) << "rows 1 to 6 are the template's";
    EXPECT_EQ(h.valor(7, 1).texto(), QStringLiteral("MARZO - 2025"));
    EXPECT_TRUE(h.valor(8, 1).es_nulo());
    // Member, tenant, external and total income; the annulled document is not there.
    const char* esperado[] = {"100.00", "50.00", "20.00", "170.00", "0.00", "0.00", "8.00", "8.00",
                              "100.00", "50.00", "12.00", "162.00"};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(importe(h, 7, 2 + c), QString::fromLatin1(esperado[c])) << "columna " << 2 + c;
}

TEST_F(Compara, UnAnioCompletoConImpuestoYMesesSinMovimientos) {
    preparar_carpeta({QStringLiteral("PltCiompara.xlsx")});
    frm_compara f;
    f.chkimpuesto->set_value(1);
    generar(f, "202501", "202512");
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_EQ(h.valor(7, 1).texto(), QStringLiteral("ENERO - 2025"));
    EXPECT_EQ(h.valor(18, 1).texto(), QStringLiteral("DICIEMBRE - 2025"));
    EXPECT_TRUE(h.valor(19, 1).es_nulo());
    EXPECT_EQ(importe(h, 8, 2), QStringLiteral("30.00"));    // February's member income
    EXPECT_EQ(importe(h, 9, 2), QStringLiteral("118.00"));   // with the tax
    EXPECT_EQ(importe(h, 9, 3), QStringLiteral("59.00"));
    EXPECT_EQ(importe(h, 9, 5), QStringLiteral("197.00"));
    EXPECT_EQ(importe(h, 9, 13), QStringLiteral("189.00"));
    EXPECT_EQ(importe(h, 11, 6), QStringLiteral("10.00"));   // May's member expense
    EXPECT_EQ(importe(h, 11, 10), QStringLiteral("-10.00"));
    for (int c = 2; c <= 13; ++c) EXPECT_EQ(importe(h, 10, c), QStringLiteral("0.00")) << "April, column " << c;
}

// The rule itself on a table of movements: only movements dated in the range AND of a period
// with a row count, each into its side and kind.
TEST(ComparaReglas, FechaYPeriodoAmbosDentroDelRango) {
    zv::Cursor periodos(QString(), {{QStringLiteral("id_periodo")}, {QStringLiteral("nomperiodo")}});
    periodos.agregar_fila({zv::Valor(QStringLiteral("202512")), zv::Valor(QStringLiteral("DICIEMBRE - 2025"))});
    periodos.agregar_fila({zv::Valor(QStringLiteral("202601")), zv::Valor(QStringLiteral("ENERO - 2026"))});
    zv::Cursor mov(QString(), {{QStringLiteral("fec_emision"), zv::TipoColumna::Fecha},
                               {QStringLiteral("tipo_movimiento")},
                               {QStringLiteral("tpersona")},
                               {QStringLiteral("idperiodo")},
                               {QStringLiteral("subtotal"), zv::TipoColumna::Numero},
                               {QStringLiteral("total"), zv::TipoColumna::Numero}});
    auto m = [&](QDate f, const char* tipo, const char* persona, const char* periodo, int monto) {
        mov.agregar_fila({zv::Valor(f), zv::Valor(QString::fromLatin1(tipo)), zv::Valor(QString::fromLatin1(persona)),
                          zv::Valor(QString::fromLatin1(periodo)), zv::Valor(zv::Decimal(monto)), zv::Valor(zv::Decimal(monto + 1))});
    };
    m(QDate(2025, 12, 1), "I", "S", "202512", 10);    // counted, on the first day
    m(QDate(2026, 1, 31), "I", "I", "202601", 20);    // counted, on the last day after a December
    m(QDate(2026, 1, 15), "I", "S", "202602", 400);   // dated inside, period outside
    m(QDate(2026, 2, 1), "I", "S", "202601", 800);    // period inside, dated outside
    m(QDate(2025, 12, 5), "E", "E", "202512", 3);     // external expense
    m(QDate(2025, 12, 6), "I", "E", "202512", 5);     // external income
    m(QDate(2025, 12, 7), "X", "S", "202512", 1000);  // another direction
    m(QDate(2025, 12, 8), "I", "Z", "202512", 1000);  // another kind of party
    const zv::Cursor r = frm_compara::comparar(periodos, mov, frm_compara::primer_dia(QStringLiteral("202512")),
                                               frm_compara::ultimo_dia(QStringLiteral("202601")), false);
    EXPECT_EQ(frm_compara::ultimo_dia(QStringLiteral("202601")), QDate(2026, 1, 31));
    EXPECT_EQ(frm_compara::ultimo_dia(QStringLiteral("202512")), QDate(2025, 12, 31));
    ASSERT_EQ(r.num_filas(), 2);
    auto v = [&](int f, const char* c) { return r.valor(f, QString::fromLatin1(c)).numero().texto(2); };
    EXPECT_EQ(v(0, "isocio"), "10.00");
    EXPECT_EQ(v(0, "iexterno"), "5.00");
    EXPECT_EQ(v(0, "eexterno"), "3.00");
    EXPECT_EQ(v(0, "dexterno"), "2.00");
    EXPECT_EQ(v(0, "itotal"), "15.00");
    EXPECT_EQ(v(0, "dtotal"), "12.00");
    EXPECT_EQ(v(1, "iinquilino"), "20.00");
    EXPECT_EQ(v(1, "isocio"), "0.00");
    EXPECT_EQ(v(1, "dtotal"), "20.00");
}

}  // namespace
