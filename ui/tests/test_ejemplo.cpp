// The example screen, opened by name from a command as a menu row would open it.
#include <QPushButton>

#include "frm_ejemplo.h"
#include "prueba_ui.h"

namespace {

// Runs the screen from the command text to its closing: the queued answer works on the live form,
// copies a grid row into fila2 and presses its button, and the checks on the row and the recorded
// return value follow once the command has come back.
TEST_F(PruebaUi, PantallaDeEjemploAbiertaPorNombreMuestraLaGrillaComoElSistema) {
    ui::registrar_pantalla<frm_ejemplo>(QStringLiteral("frm_ejemplo"));
    QStringList fila2;
    guion().responder(QStringLiteral("frm_ejemplo"), [&](ui::form_base& p) {
        auto& e = static_cast<frm_ejemplo&>(p);
        EXPECT_EQ(e.txtid_persona->text(), QStringLiteral("S0000123"));
        const ui::ModeloCursor& m = e.grddatos1->modelo();
        // Row index 1 is the second row. Every column is copied as text, so the comparison with
        // esperada also fixes the number of columns at six.
        for (int c = 0; c < m.columnCount(); ++c) fila2 << m.data(m.index(1, c)).toString();
        EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Monto S/."));
        EXPECT_EQ(e.lbltotal->text(), QStringLiteral("Saldo total S/. 1,312.86"));
        e.findChild<QPushButton*>(QStringLiteral("btncancelar1"))->click();
    });
    EXPECT_TRUE(ui::ejecutar_comando(QStringLiteral("DO FORM frm_ejemplo WITH \"S0000123\"")));
    const QStringList esperada = {QStringLiteral("0010-00000178"), QStringLiteral("05/02/2024"),
                                  QStringLiteral("ENERGÍA ELÉCTRICA FEBRERO"), QString(),
                                  QStringLiteral("1,234.50"), QStringLiteral("1,234.50")};
    EXPECT_EQ(fila2, esperada);
    ASSERT_EQ(guion().aperturas().size(), 1u);
    EXPECT_TRUE(ui::es_x(guion().aperturas()[0].retorno));
}

}  // namespace
