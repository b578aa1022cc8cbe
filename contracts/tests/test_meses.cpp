// The month layout: the program's function and the server's registration cut one term into the
// same months, from one table of cases.
#include <gtest/gtest.h>

#include "contracts/contratos.h"
#include "contratos_prueba.h"

namespace {

using datos::MesContrato;

// A text that does not match the pattern gives an invalid QDate instead of an error, so a mistyped
// date in the table surfaces as a failed comparison.
QDate d(const char* t) { return QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd/MM/yyyy")); }

// One term with the months it must yield. Dates stay as text until d() parses them, and nombre
// only labels failures through SCOPED_TRACE.
struct Caso {
    const char* nombre;
    const char* inicio;
    const char* fin;
    std::vector<std::array<const char*, 3>> meses;  // start, end, issue
};

// Rules the rows encode: month n starts on the term's first day moved n-1 months on, counted from
// the term and not from the month before. Where that day does not exist the start is the 1st of
// the next month: 31/01/2026 gives 01/03, then 31/03 again. A month ends the day before the next
// start, even past the term's end. A start on or before the term's last day opens a month, so
// 10/06 to 10/09 gives four. Month 1 is issued on its start, later ones three days before theirs:
// 10/07 gives 07/07.
const std::vector<Caso>& casos() {
    static const std::vector<Caso> c = {
        {"dia_10", "10/06/2025", "09/09/2025",
         {{"10/06/2025", "09/07/2025", "10/06/2025"},
          {"10/07/2025", "09/08/2025", "07/07/2025"},
          {"10/08/2025", "09/09/2025", "07/08/2025"}}},
        {"fin_en_un_inicio_da_mes_entero", "10/06/2025", "10/09/2025",
         {{"10/06/2025", "09/07/2025", "10/06/2025"},
          {"10/07/2025", "09/08/2025", "07/07/2025"},
          {"10/08/2025", "09/09/2025", "07/08/2025"},
          {"10/09/2025", "09/10/2025", "07/09/2025"}}},
        {"meses_de_calendario", "01/10/2025", "31/12/2025",
         {{"01/10/2025", "31/10/2025", "01/10/2025"},
          {"01/11/2025", "30/11/2025", "29/10/2025"},
          {"01/12/2025", "31/12/2025", "28/11/2025"}}},
        {"dia_31_en_meses_cortos", "31/01/2026", "30/04/2026",
         {{"31/01/2026", "28/02/2026", "31/01/2026"},
          {"01/03/2026", "30/03/2026", "26/02/2026"},
          {"31/03/2026", "30/04/2026", "28/03/2026"}}},
        {"dia_30_y_febrero", "30/01/2025", "30/03/2025",
         {{"30/01/2025", "28/02/2025", "30/01/2025"},
          {"01/03/2025", "29/03/2025", "26/02/2025"},
          {"30/03/2025", "29/04/2025", "27/03/2025"}}},
        {"dia_29_en_bisiesto", "29/01/2024", "31/03/2024",
         {{"29/01/2024", "28/02/2024", "29/01/2024"},
          {"29/02/2024", "28/03/2024", "26/02/2024"},
          {"29/03/2024", "28/04/2024", "26/03/2024"}}},
        {"cambio_de_anio", "20/12/2024", "10/02/2025",
         {{"20/12/2024", "19/01/2025", "20/12/2024"}, {"20/01/2025", "19/02/2025", "17/01/2025"}}},
        {"un_dia", "15/01/2025", "15/01/2025", {{"15/01/2025", "14/02/2025", "15/01/2025"}}},
    };
    return c;
}

// The month number is the vector's size before the push plus one, so the rows must be listed in
// month order: the first gets 1.
std::vector<MesContrato> esperados(const Caso& c) {
    std::vector<MesContrato> r;
    for (const auto& m : c.meses) r.push_back({static_cast<int>(r.size()) + 1, d(m[0]), d(m[1]), d(m[2])});
    return r;
}

TEST(MesesContrato, CortaElPlazoSegunLaTabla) {
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(datos::meses_contrato(d(c.inicio), d(c.fin)), esperados(c));
    }
}

TEST(MesesContrato, SinFechasOFinAntesDelInicioNoHayMeses) {
    EXPECT_TRUE(datos::meses_contrato(QDate(), d("01/01/2025")).empty());
    // One day short of the start gives no months, while equal dates give one whole month, as the
    // case un_dia shows.
    EXPECT_TRUE(datos::meses_contrato(d("02/01/2025"), d("01/01/2025")).empty());
}

// The year comes from the date and the rest from characters 7 to 10 of the ten-character id:
// 0000000457 signed in 2026 gives 2026-0457.
TEST(MesesContrato, CodigoDelAnioDeFirmaYLosCaracteres7a10) {
    EXPECT_EQ(datos::codigo_contrato(d("28/12/2026"), QStringLiteral("0000000457")), QStringLiteral("2026-0457"));
}

class MesesServidor : public contracts::prueba::BaseContratos {};

// The registration lays out the same months: one contract per case, each on a stall of its own.
TEST_F(MesesServidor, LaRegistracionCortaLosMismosMeses) {
    // Counts across the cases and not per case: a stall already let would be answered with ok "0"
    // and stop the test at the second case.
    int puesto = 1;
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nombre);
        datos::contrato k;
        k.id_persona = QStringLiteral("87654321");
        k.direccion = QStringLiteral("AV. LOS PINOS 123");
        // Pads to five digits, so 1 becomes 00001.
        k.id_puesto = QStringLiteral("%1").arg(puesto++, 5, 10, QLatin1Char('0'));
        k.usolocal = QStringLiteral("ABARROTES");
        k.fecinicio = d(c.inicio);
        k.fecfin = d(c.fin);
        k.monto_mensual = zv::Decimal(350);
        k.monto_garantia = zv::Decimal(700);
        k.fec_generacion = d(c.inicio);
        k.id_user = QStringLiteral("US001");
        auto r = datos::Contratos().generar_contrato(k);
        ASSERT_TRUE(r && r->num_filas() == 1);
        ASSERT_EQ(r->valor(0, "ok").texto(), QStringLiteral("1"));
        // The columns are read by position into MesContrato in the order number, start, end,
        // issue, and the comparison goes row by row, so both the column list and the ORDER BY
        // matter.
        auto meses = filas(QStringLiteral("SELECT nummes, fec_inicio, fec_fin, fec_emitir FROM gen_contratos_detalle"
                                          " WHERE id_contrato = ? ORDER BY nummes"),
                           {r->valor(0, "idcontrato")});
        ASSERT_TRUE(meses);
        std::vector<MesContrato> leidos;
        for (int i = 0; i < meses->num_filas(); ++i)
            leidos.push_back({static_cast<int>(meses->valor(i, 0).entero()), meses->valor(i, 1).fecha(),
                              meses->valor(i, 2).fecha(), meses->valor(i, 3).fecha()});
        EXPECT_EQ(leidos, esperados(c));
    }
}

}  // namespace
