// frm_resumenpersona2: a person's charges by period in the member or tenant layout, and the
// comparison sheet Hist_Persona.xlsx read back with its looks.
#include <gtest/gtest.h>

#include "historial_prueba.h"
#include "reports/frm_resumenpersona2.h"
#include "zentavo/parametros.h"

namespace {

using reports::frm_resumenpersona2;

// Drives the form as a user would, by typing an identifier and leaving the field, then compares
// the grid's text and the cells of the exported workbook. SetUp stores the concept codes in the
// shared context before a test body builds its form. One member and one tenant serve both the grid
// and the sheet tests, so each layout is checked in both places. The sheet repeats the grid's
// columns from B on, with headings in row 8 and periods from row 9.
class ControlPagos : public reports::prueba_historial::BaseHistorial {
protected:
    // The base goes first, then a Parametros object is made only when the context has none, so an
    // existing one is kept and just these keys are overwritten. Each suffix becomes a
    // four-character code: "04" gives cja04 = "0004" and "13" gives cja13 = "0013".
    void SetUp() override {
        BaseHistorial::SetUp();
        if (!zv::ctx().oparametros) zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>(false);
        for (const char* c : {"04", "05", "06", "09", "10", "11", "12", "13", "14", "15"})
            zv::ctx().oparametros->set(QStringLiteral("cja") + QString::fromLatin1(c),
                                       zv::Valor(QStringLiteral("00") + QString::fromLatin1(c)));
    }
    // Setting the text moves no focus, so the signal that starts the load is emitted by hand.
    // Callers read the form straight afterwards, with no turn of the event loop, so the load has
    // to finish inside the signal.
    static void teclear(frm_resumenpersona2& f, const char* id) {
        f.txtid_persona->setText(QString::fromLatin1(id));
        emit f.txtid_persona->perdio_foco();
    }
    static QStringList grilla(frm_resumenpersona2& f) { return reports::prueba_historial::filas_grilla(f.grddatos); }
};

// July closes on its own columns: 5.00 + 32.00 = 37.00 owed, with nothing paid. June's columns
// give 25.00 + 35.00 = 60.00 while paid plus owed is 120.00 + 40.00 = 160.00; the other 100.00 is
// the rent.
TEST_F(ControlPagos, SocioAlquilerSoloEnCanceladoYSaldoYLecturasDeLaUltimaLinea) {
    frm_resumenpersona2 f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Resumen de "));
    teclear(f, "S0000012");
    EXPECT_EQ(f.txtnombres->text(), QStringLiteral("SOTO VERA, RAUL"));
    EXPECT_TRUE(f.chksocio->isChecked());
    EXPECT_EQ(grilla(f),
              (QStringList{QStringLiteral("Nombre Periodo|Manten.|Aportac.|As. Soc.|Cons. Elec.|Cons. Agua.|Cable|Mesas|Kw. Ini|"
                                          "Kw. Fin|MT3 Ini|MT3 Fin|Cancelado|Fec. Pago|Recibo|Saldo"),
                           // The rent adds to no column; fixed and metered electricity add up.
                           QStringLiteral("JUNIO - 2025|25.00|0.00|0.00|35.00|0.00|0.00|0.00|1100|1150|0|0|120.00|"
                                          "12/06/2025|R001-00000921|40.00"),
                           // Nothing paid: 0.00 and a blank date; the last line has no readings.
                           QStringLiteral("JULIO - 2025|0.00|0.00|5.00|32.00|0.00|0.00|0.00|0|0|0|0|0.00||"
                                          "R001-00000922|37.00")}));
}

// Alquiler takes the place of Manten., Aportac. and As. Soc., so there are fourteen columns
// instead of sixteen and the shared ones sit two places further left.
TEST_F(ControlPagos, InquilinoSinColumnasDeSocio) {
    frm_resumenpersona2 f;
    teclear(f, "40000022");
    EXPECT_FALSE(f.chksocio->isChecked());
    EXPECT_EQ(grilla(f), (QStringList{QStringLiteral("Nombre Periodo|Alquiler|Cons. Elec.|Cons. Agua.|Cable|Mesas|Kw. Ini|Kw. Fin|"
                                                     "MT3 Ini|MT3 Fin|Cancelado|Fec. Pago|Recibo|Saldo"),
                                      QStringLiteral("JUNIO - 2025|200.00|0.00|0.00|0.00|0.00|0|0|0|0|200.00|15/06/2025|"
                                                     "R001-00000923|25.00")}));
}

TEST_F(ControlPagos, SinPersona) {
    frm_resumenpersona2 f;
    f.btncargar->click();
    f.btngenerar->click();
    // An identifier of nobody leaves the name empty and loads nothing.
    teclear(f, "S9999999");
    // Messages pile up in order, one for each click. The absence of a third shows that the unknown
    // identifier is passed over silently.
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Debe de Seleccionar una Persona para hacer la consulta"),
                                           QStringLiteral("Debe de seleccionar una persona")}));
    EXPECT_EQ(grilla(f), QStringList{QStringLiteral("Periodo")});
    EXPECT_TRUE(exportados(QStringLiteral("Hist")).isEmpty());
}

TEST_F(ControlPagos, HojaDelSocioFechaComoTextoYBordes) {
    preparar_carpeta({QStringLiteral("Hist_Persona.xlsx")});
    frm_resumenpersona2 f;
    teclear(f, "S0000012");
    // Drops whatever the load may have left, so the empty list expected below speaks for the
    // export alone.
    msg().limpiar();
    f.btngenerar->click();
    EXPECT_TRUE(msg().textos().isEmpty()) << "no closing message";
    EXPECT_EQ(abiertos.size(), 1);
    const excel::Hoja h = hoja(QStringLiteral("Hist"));
    EXPECT_EQ(h.valor("C3").texto(), QStringLiteral("S0000012"));
    EXPECT_EQ(h.valor("I3").texto(), QStringLiteral("10121200001"));
    EXPECT_EQ(h.valor("C5").texto(), QStringLiteral("SOTO VERA, RAUL"));
    const QStringList titulos = {"Nombre Periodo", "Manten.", "Aportación", "Asis. Sco", "Cons. Elec.", "Cons. Agua.",
                                 "Cable", "Mesas", "Kw. Ini", "Kw. Fin", "MT3 Ini", "MT3 Fin", "Cancelado", "Fec. Pago",
                                 "Recibo", "Saldo"};
    // Sixteen titles from column 2 end at column 17 (Q), which is why R8 must be empty further
    // down. Their wording is the sheet's own: the grid says "As. Soc." where the sheet says "Asis.
    // Sco".
    for (int c = 0; c < titulos.size(); ++c) {
        EXPECT_EQ(h.valor(8, 2 + c).texto(), titulos[c]) << c;
        const excel::EstiloCelda& e = h.estilo(8, 2 + c);
        EXPECT_EQ(e.relleno, QColor(21, 96, 130)) << c;
        EXPECT_EQ(e.color, QColor(Qt::white)) << c;
        EXPECT_EQ(e.borde, QStringLiteral("thin")) << c;
    }
    EXPECT_EQ(h.valor("E9").numero().texto(2), QStringLiteral("0.00")) << "As. Soc. of June";
    EXPECT_EQ(h.valor("E10").numero().texto(2), QStringLiteral("5.00")) << "cja13 in As. Soc.";
    EXPECT_EQ(h.valor("J9").numero().texto(), QStringLiteral("1100"));
    EXPECT_EQ(h.valor("O9").texto(), QStringLiteral("12/06/2025")) << "the member's date as text";
    EXPECT_TRUE(h.valor("O10").texto().isEmpty());
    EXPECT_FALSE(h.valor("O10").es_fecha());
    EXPECT_EQ(h.valor("P9").texto(), QStringLiteral("R001-00000921"));
    EXPECT_EQ(h.valor("Q10").numero().texto(2), QStringLiteral("37.00"));
    for (int fila = 9; fila <= 10; ++fila) {
        for (int c = 2; c <= 17; ++c) EXPECT_EQ(h.estilo(fila, c).borde, QStringLiteral("thin")) << fila << "," << c;
        // Columns 10 to 13 (J to M) are the four meter readings, shown as whole numbers, unlike
        // the amounts around them.
        for (int c = 10; c <= 13; ++c) EXPECT_EQ(h.estilo(fila, c).numero, QStringLiteral("#,##0")) << fila << "," << c;
    }
    EXPECT_TRUE(h.valor("B11").es_nulo());
    EXPECT_TRUE(h.valor("R8").es_nulo());
}

// With two columns fewer, the readings move from J-M to H-K (8 to 11), the payment date from O to
// M, and the balance from Q to O, the last bordered column (15).
TEST_F(ControlPagos, HojaDelInquilinoFechaComoFecha) {
    preparar_carpeta({QStringLiteral("Hist_Persona.xlsx")});
    frm_resumenpersona2 f;
    teclear(f, "40000022");
    f.btngenerar->click();
    const excel::Hoja h = hoja(QStringLiteral("Hist"));
    EXPECT_EQ(h.valor("C8").texto(), QStringLiteral("Alquiler"));
    EXPECT_EQ(h.valor("O8").texto(), QStringLiteral("Saldo"));
    EXPECT_TRUE(h.valor("P8").es_nulo());
    EXPECT_EQ(h.valor("C9").numero().texto(2), QStringLiteral("200.00"));
    EXPECT_EQ(h.valor("M9").fecha(), QDate(2025, 6, 15)) << "the tenant's date as a date value";
    for (int c = 8; c <= 11; ++c) EXPECT_EQ(h.estilo(9, c).numero, QStringLiteral("#,##0")) << c;
    for (int c = 2; c <= 15; ++c) EXPECT_EQ(h.estilo(9, c).borde, QStringLiteral("thin")) << c;
}

}  // namespace
