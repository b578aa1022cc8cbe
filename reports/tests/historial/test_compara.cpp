// frm_compara: income and expense by month and kind of party, into PltCiompara.xlsx read back.
#include <gtest/gtest.h>

#include "accounting/contabilidad.h"
#include "historial_prueba.h"
#include "members/generales.h"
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

// The rule on the rows the server gives (ctb_movims_caja_total, the period list): a movement
// counts only when it is dated in the range and its period has a row there. The server's period
// of a movement is its date's month, so a movement dated inside counts nowhere when that month has
// no period row (April 2025 here, taken out of the table), and the days just outside the range
// count nowhere either. Besides the seeded March and May documents: 01/03 tenant income 7 (the
// first day), 15/04 member income 400, 31/05 external income 5 (the last day), 01/06 member
// income 800 (the day after).
TEST_F(Compara, FechaYPeriodoAmbosDentroDelRango) {
    conexion::Ambito a;
    ASSERT_TRUE(a);
    const char* sentencias[] = {
        "DELETE FROM prg_periodo WHERE id_periodo = '202504'",
        "INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision,"
        " id_persona, razsocial, subtotal, impuesto, total, estado) VALUES"
        " ('DH00000021', 'I', '03', 'B001', '00000121', '2025-03-01', '40000020', 'VEGA LUNA PEDRO', 7, 0, 7, 1),"
        " ('DH00000022', 'I', '03', 'B001', '00000122', '2025-04-15', 'S0000010', 'ROJAS PAZ LUCIA', 400, 0, 400, 1),"
        " ('DH00000023', 'I', '03', 'B001', '00000123', '2025-05-31', '', 'CLIENTES VARIOS', 5, 0, 5, 1),"
        " ('DH00000024', 'I', '03', 'B001', '00000124', '2025-06-01', 'S0000010', 'ROJAS PAZ LUCIA', 800, 0, 800, 1)",
        "INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, subtotal,"
        " impuesto, total, id_caja, estado, fecmovcj) VALUES"
        " ('DL00000021', 'DH00000021', '', '0004', 'ALQUILER', 7, 0, 7, '001', 1, '2025-03-01'),"
        " ('DL00000022', 'DH00000022', '', '0009', 'APORTACION', 400, 0, 400, '001', 1, '2025-04-15'),"
        " ('DL00000023', 'DH00000023', '', '0014', 'MESAS', 5, 0, 5, '001', 1, '2025-05-31'),"
        " ('DL00000024', 'DH00000024', '', '0009', 'APORTACION', 800, 0, 800, '001', 1, '2025-06-01')",
    };
    for (const char* q : sentencias) ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(q)), 0) << q;
    const auto periodos = datos::Generales().periodos_listado();
    const auto movimientos = datos::Contabilidad().ctb_movims_caja_total();
    ASSERT_TRUE(periodos && movimientos);
    const zv::Cursor r = frm_compara::comparar(
        frm_compara::periodos_del_rango(*periodos, QStringLiteral("202503"), QStringLiteral("202505")), *movimientos,
        frm_compara::primer_dia(QStringLiteral("202503")), frm_compara::ultimo_dia(QStringLiteral("202505")), false);
    QStringList filas;
    for (int f = 0; f < r.num_filas(); ++f) {
        QStringList c{r.valor(f, QStringLiteral("id_periodo")).texto()};
        for (const char* n : {"isocio", "iinquilino", "iexterno", "itotal", "esocio", "einquilino", "eexterno", "etotal",
                              "dsocio", "dinquilino", "dexterno", "dtotal"})
            c << r.valor(f, QString::fromLatin1(n)).numero().texto(2);
        filas << c.join(u' ');
    }
    EXPECT_EQ(filas, (QStringList{
                         "202503 100.00 57.00 20.00 177.00 0.00 0.00 8.00 8.00 100.00 57.00 12.00 169.00",
                         "202505 0.00 0.00 5.00 5.00 10.00 0.00 0.00 10.00 -10.00 0.00 5.00 -5.00",
                     }));
}

}  // namespace
