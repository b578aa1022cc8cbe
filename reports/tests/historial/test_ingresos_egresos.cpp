// frm_ingresos_egresos_x_periodo: the period's income and expense by concept, largest first, and
// nothing shown.
#include <gtest/gtest.h>

#include "historial_prueba.h"
#include "reports/frm_ingresos_egresos_x_periodo.h"

namespace {

using reports::frm_ingresos_egresos_x_periodo;

// Checks the grouping twice, first through the form on the seeded March 2025 movements and then by
// calling the static agrupar on lines made by hand. A click leaves its result in the ingresos()
// and egresos() cursors rather than in a message or a workbook, so those two are what the first
// test reads. The second test needs neither the fixture nor a form.
class IngresosEgresos : public reports::prueba_historial::BaseHistorial {};

TEST_F(IngresosEgresos, AgrupaPorConceptoYNoMuestraNada) {
    preparar_carpeta({});
    frm_ingresos_egresos_x_periodo f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Formulario Base"));
    EXPECT_TRUE(f.btngenerar->text().isEmpty());
    // No period chosen: no line kept.
    f.btngenerar->click();
    // With no period the cursors come back empty instead of holding the movements of all periods.
    EXPECT_EQ(f.ingresos().num_filas(), 0);
    EXPECT_EQ(f.egresos().num_filas(), 0);
    f.cmbperiodo->set_value(QStringLiteral("202503"));
    f.btngenerar->click();
    // The only trace is the passing note: no box, no file, nothing opened.
    EXPECT_TRUE(msg().textos().isEmpty());
    EXPECT_TRUE(avisos().contains(QString::fromUtf8("Obteniendo Información para el reporte")));
    EXPECT_TRUE(exportados(QString()).isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
    // March 2025: contributions 118, rent 59, tables 20 (the annulled 500 left out); expense 8.
    const zv::Cursor& i = f.ingresos();
    ASSERT_EQ(i.num_filas(), 3);
    // 0009 comes before 0004 because 118.00 is more than 59.00; in order of code they would be the
    // other way round.
    EXPECT_EQ(i.valor(0, QStringLiteral("id_concepto")).texto(), QStringLiteral("0009"));
    EXPECT_EQ(i.valor(0, QStringLiteral("total")).numero().texto(2), QStringLiteral("118.00"));
    EXPECT_EQ(i.valor(1, QStringLiteral("id_concepto")).texto(), QStringLiteral("0004"));
    EXPECT_EQ(i.valor(2, QStringLiteral("total")).numero().texto(2), QStringLiteral("20.00"));
    ASSERT_EQ(f.egresos().num_filas(), 1);
    EXPECT_EQ(f.egresos().valor(0, QStringLiteral("total")).numero().texto(2), QStringLiteral("8.00"));
}

// The largest single line loses to a larger sum: 0001 adds 10 + 10 = 20 and passes 0002 with its
// 15. Either line of 100, if let through by the period or the side filter, would raise 0002 to 115
// and put it first.
TEST(IngresosEgresosReglas, SumaPorConceptoElMayorPrimero) {
    zv::Cursor l(QString(), {{QStringLiteral("perejecuta")}, {QStringLiteral("tipo_movim")}, {QStringLiteral("id_concepto")},
                             {QStringLiteral("desc_concepto")}, {QStringLiteral("total"), zv::TipoColumna::Numero}});
    // Values go in by position and must follow the column order declared above. The description is
    // derived from the code, as in "C0001" for "0001".
    auto linea = [&](const char* per, const char* tipo, const char* c, int total) {
        l.agregar_fila({zv::Valor(QString::fromLatin1(per)), zv::Valor(QString::fromLatin1(tipo)), zv::Valor(QString::fromLatin1(c)),
                        zv::Valor(QStringLiteral("C") + QString::fromLatin1(c)), zv::Valor(zv::Decimal(total))});
    };
    linea("202503", "I", "0001", 10);
    linea("202503", "I", "0002", 15);
    linea("202503", "I", "0001", 10);
    linea("202504", "I", "0002", 100);  // another period
    linea("202503", "E", "0002", 100);  // the other side
    const zv::Cursor g = frm_ingresos_egresos_x_periodo::agrupar(l, QStringLiteral("202503"), QStringLiteral("I"));
    // Two rows from five lines: three are left after both filters, and the two of 0001 become one.
    ASSERT_EQ(g.num_filas(), 2);
    EXPECT_EQ(g.valor(0, QStringLiteral("id_concepto")).texto(), QStringLiteral("0001"));
    EXPECT_EQ(g.valor(0, QStringLiteral("total")).numero().texto(2), QStringLiteral("20.00"));
    EXPECT_EQ(g.valor(1, QStringLiteral("total")).numero().texto(2), QStringLiteral("15.00"));
}

}  // namespace
