// frm_analitico_movimientos and frm_ctb_proviciones, their workbooks read back.
#include <gtest/gtest.h>

#include "historial_prueba.h"
#include "reports/frm_analitico_movimientos.h"

namespace {

using reports::frm_analitico_movimientos;
using reports::frm_ctb_proviciones;

// Runs two Excel reports by filling in their fields and clicking the button, then reads the
// workbook back cell by cell. One lists the cash movements between two dates; the other lists the
// charges of one concept in one period with what was owed at that period. Both are looked up under
// the same MvCj name. Messages and passing notices are kept in separate lists, so a test can tell
// how far a click got even when no workbook was written.
class Analitico : public reports::prueba_historial::BaseHistorial {};

// The start is checked before the end, and a click stops at the first gap: with both dates missing
// the first click asks for the start alone.
TEST_F(Analitico, FaltaUnaFecha) {
    preparar_carpeta({QStringLiteral("AnalMovCaja.xlsx")});
    frm_analitico_movimientos f;
    EXPECT_TRUE(f.isModal());
    f.btngenerar->click();
    f.txtdesde->mostrar_fecha(QDate(2025, 3, 1));
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Ingrese Inicio"), QStringLiteral("Ingrese Fin")}));
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
}

TEST_F(Analitico, DiecinueveColumnasDesdeLaFila2) {
    preparar_carpeta({QStringLiteral("AnalMovCaja.xlsx")});
    frm_analitico_movimientos f;
    f.txtdesde->mostrar_fecha(QDate(2025, 3, 10));
    f.txthasta->mostrar_fecha(QDate(2025, 3, 15));
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    EXPECT_TRUE(avisos().contains(QStringLiteral("Generando Excel...Espere por favor")));
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_EQ(h.valor(1, 1).texto(), QStringLiteral("Movimiento")) << "row 1 is the template's";
    EXPECT_EQ(h.valor(2, 1).texto(), QStringLiteral("INGRESO"));
    EXPECT_EQ(h.valor(2, 4).texto(), QStringLiteral("00000102"));
    // This row is dated on the very day given in txtdesde, so the range includes its first day.
    EXPECT_EQ(h.valor(2, 6).fecha(), QDate(2025, 3, 10));
    EXPECT_EQ(h.valor(2, 7).texto(), QStringLiteral("S0000010"));
    EXPECT_EQ(h.valor(2, 13).texto(), QStringLiteral("APORTACION"));
    // No parking number: an empty text, not a missing cell.
    EXPECT_TRUE(h.valor(2, 14).es_texto());
    EXPECT_TRUE(h.valor(2, 14).texto().isEmpty());
    EXPECT_EQ(h.valor(2, 17).numero().texto(2), QStringLiteral("118.00"));
    EXPECT_EQ(h.valor(2, 19).texto(), QStringLiteral("202503"));
    EXPECT_EQ(h.valor(3, 11).texto(), QStringLiteral("VEGA LUNA PEDRO"));
    EXPECT_TRUE(h.valor(4, 1).es_nulo()) << "the annulled document of 03-12 and those outside the range";
}

// Only missing dates are refused. From the 15th to the 10th no movement matches, yet the workbook
// is still written and announced, with nothing below the template's heading row.
TEST_F(Analitico, FechasInvertidasVanAlServidorSinAviso) {
    preparar_carpeta({QStringLiteral("AnalMovCaja.xlsx")});
    frm_analitico_movimientos f;
    f.txtdesde->mostrar_fecha(QDate(2025, 3, 15));
    f.txthasta->mostrar_fecha(QDate(2025, 3, 10));
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    EXPECT_TRUE(hoja(QStringLiteral("MvCj")).valor(2, 1).es_nulo());
}

// The notice is shown before the template is looked for, so a missing template ends in a message
// with the notice already given and nothing opened.
TEST_F(Analitico, SinPlantillaDespuesDeLeer) {
    preparar_carpeta({});
    frm_analitico_movimientos f;
    f.txtdesde->mostrar_fecha(QDate(2025, 3, 1));
    f.txthasta->mostrar_fecha(QDate(2025, 3, 31));
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La plantilla no existe")});
    EXPECT_TRUE(avisos().contains(QStringLiteral("Generando Excel...Espere por favor"))) << "read first";
    EXPECT_TRUE(abiertos.isEmpty());
}

class Provisiones : public reports::prueba_historial::BaseHistorial {
protected:
    // The answer has to be queued before the click, because the click opens the picker and takes
    // the answer at once. The form then shows the chosen concept's description, not its code.
    void elegir_concepto(frm_ctb_proviciones& f, const zv::Valor& respuesta) {
        guion->responder_con(QStringLiteral("frm_seladdingreso"), respuesta);
        f.btnbuscar->click();
    }
};

// The period is checked before the concept: the first click lacks both and names only the period,
// and the second has a period but a concept that was cleared again.
TEST_F(Provisiones, SinPeriodoNiConcepto) {
    preparar_carpeta({QStringLiteral("PlPrevConcepto.xlsx")});
    frm_ctb_proviciones f;
    ASSERT_TRUE(f.init({}));
    EXPECT_FALSE(f.isModal());
    EXPECT_TRUE(f.cmbperiodo->value().isEmpty());
    f.btngenerar->click();
    f.cmbperiodo->set_value(QStringLiteral("202509"));
    // A picker closed without a choice leaves no concept, even after one was chosen.
    elegir_concepto(f, zv::Valor(QStringLiteral("0012")));
    EXPECT_EQ(f.txtconcepto->text(), QStringLiteral("MANTENIMIENTO MENSUAL POR PUESTO"));
    elegir_concepto(f, zv::Valor(QStringLiteral("X")));
    EXPECT_TRUE(f.txtconcepto->text().isEmpty());
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Seleccione el Periodo"), QStringLiteral("Seleccione Concepto")}));
    EXPECT_TRUE(exportados(QStringLiteral("MvCj")).isEmpty());
}

// The balance in column 7 depends on when the charge was paid. If that was after the chosen
// period, the whole amount counts as owed, since at 202509 a payment of 202510 had not yet
// happened. Otherwise the server's balance stands. Rows 7 and 8 both show 40.00 but reach it by
// these two different ways.
TEST_F(Provisiones, PagadoDespuesDelPeriodoCuentaComoDeuda) {
    preparar_carpeta({QStringLiteral("PlPrevConcepto.xlsx")});
    frm_ctb_proviciones f;
    ASSERT_TRUE(f.init({}));
    f.cmbperiodo->set_value(QStringLiteral("202509"));
    elegir_concepto(f, zv::Valor(QStringLiteral("0012")));
    // Clears what choosing the concept may have left, so that the list below holds only the
    // export's message.
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Excel Generado")});
    EXPECT_TRUE(avisos().contains(QStringLiteral("Generando Archivo en Excel")));
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("MvCj"));
    EXPECT_EQ(h.valor(2, 2).texto(), QStringLiteral("SEPTIEMBRE - 2025"));
    EXPECT_EQ(h.valor(4, 2).texto(), QStringLiteral("MANTENIMIENTO MENSUAL POR PUESTO"));
    // In the server's order (by name, then line): LUCIA's two stalls, then PEDRO.
    const struct {
        int fila;
        const char* persona;
        const char* puesto;
        const char* saldo;
    } filas[] = {
        {7, "S0000010", "B-11", "40.00"},   // paid in 202510: wholly owed at 202509
        {8, "S0000010", "B-12", "40.00"},   // never paid: the server's balance
        {9, "40000020", "B-12", "0.00"},    // paid in 202509: the server's balance
    };
    for (const auto& r : filas) {
        EXPECT_EQ(h.valor(r.fila, 1).texto(), QString::fromLatin1(r.persona)) << r.fila;
        EXPECT_EQ(h.valor(r.fila, 4).texto(), QString::fromLatin1(r.puesto)) << r.fila;
        EXPECT_EQ(h.valor(r.fila, 5).fecha(), QDate(2025, 9, 5)) << r.fila;
        EXPECT_EQ(h.valor(r.fila, 6).numero().texto(2), QStringLiteral("40.00")) << r.fila;
        EXPECT_EQ(h.valor(r.fila, 7).numero().texto(2), QString::fromLatin1(r.saldo)) << r.fila;
    }
    // The three charges fill rows 7 to 9, so row 10 shows that nothing else was listed.
    EXPECT_TRUE(h.valor(10, 1).es_nulo());
}

}  // namespace
