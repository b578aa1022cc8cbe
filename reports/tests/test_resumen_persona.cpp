// frm_rptresumenpersona: the person's lines from a year on, previewed straight away.
#include "reportes_prueba.h"
#include "reports/frm_rptresumenpersona.h"

namespace {

using reports::prueba::BaseReportes;

// Checks the person summary screen: when it refuses to open, how its year list behaves, and which
// lines reach the preview. The tests drive the screen object directly, with init first, then the
// year and balance fields, then generar, and read the result from the captured PDF.
class ResumenPersona : public BaseReportes {};

TEST_F(ResumenPersona, NoAbreSinPersonaNiLineas) {
    reports::frm_rptresumenpersona vacia;
    // Without a person the refusal is silent; a person without lines is refused with a message.
    EXPECT_FALSE(vacia.init({zv::Valor()}));
    EXPECT_TRUE(msg().textos().isEmpty());
    reports::frm_rptresumenpersona sin_lineas;
    EXPECT_FALSE(sin_lineas.init({zv::Valor(QStringLiteral("88888888"))}));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No hay Registros a mostrar")});
    // Opened by name, the same refusal reaches the caller as a screen that did not open.
    EXPECT_FALSE(ui::abrir(QStringLiteral("frm_rptresumenpersona"), {zv::Valor(QStringLiteral("88888888"))}).abierta);
}

TEST_F(ResumenPersona, UnSoloAnioQuedaFijo) {
    reports::frm_rptresumenpersona f;
    ASSERT_TRUE(f.init({zv::Valor(QStringLiteral("77777777"))}));
    // With one year there is nothing to choose, so it is selected and the list is locked.
    EXPECT_EQ(f.cmbanio->value(), QStringLiteral("2025"));
    EXPECT_FALSE(f.cmbanio->isEnabled());
    EXPECT_FALSE(f.chksaldo->isChecked());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Imprimir Historico"));
}

TEST_F(ResumenPersona, DesdeUnAnioSoloSaldoDeudorEnLaVistaPrevia) {
    reports::frm_rptresumenpersona f;
    ASSERT_TRUE(f.init({zv::Valor(QStringLiteral("66666666"))}));
    ASSERT_EQ(f.cmbanio->count(), 3);
    EXPECT_EQ(f.cmbanio->itemText(0), QStringLiteral("2026")) << "el más reciente primero";
    EXPECT_TRUE(f.cmbanio->isEnabled());
    // The chosen year is a lower limit that includes itself: 2025 keeps June 2025 and drops
    // December 2024.
    f.cmbanio->set_value(QStringLiteral("2025"));
    // Keeps the lines that still have a balance, which is why the paid line of 2025 is absent
    // below.
    f.chksaldo->set_value(1);
    f.generar();
    // Generating also closes the screen; the preview has been captured by then.
    EXPECT_TRUE(f.cerrado());
    EXPECT_TRUE(guion->aperturas().empty()) << "sin diálogo de impresión";
    ASSERT_EQ(captura->trabajos.size(), 1u);
    EXPECT_TRUE(captura->trabajos[0].vista_previa);
    const QString t = reports::prueba::texto_pdf(captura->trabajos[0].pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("JUNIO - 2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("3.00")));
    EXPECT_TRUE(t.contains(QStringLiteral("2.50")));
    EXPECT_FALSE(t.contains(QStringLiteral("DICIEMBRE - 2024"))) << "antes de 2025";
    EXPECT_FALSE(t.contains(QStringLiteral("ALQUILER DE PUESTO"))) << "la línea pagada de 2025";
}

TEST_F(ResumenPersona, SinAnioTodasLasLineasConSuPago) {
    reports::frm_rptresumenpersona f;
    ASSERT_TRUE(f.init({zv::Valor(QStringLiteral("66666666"))}));
    // Neither field is touched, so no year limit and no balance filter apply: the 2024 line
    // returns, and so does the paid line with its payment date.
    f.generar();
    ASSERT_EQ(captura->trabajos.size(), 1u);
    const QString t = reports::prueba::texto_pdf(captura->trabajos[0].pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("DICIEMBRE - 2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("20/06/2025"))) << "fecha de pago";
    EXPECT_TRUE(t.contains(QStringLiteral("R001-00000011")));
}

}  // namespace
