// The older model's stays of a plate offscreen: nothing without plate or dates, the message and
// empty boxes for a plate without stays, newest first with the first stay's type and colour, and
// the print asked of reports with the trimmed plate and the dates (a stand-in here).
#include <gtest/gtest.h>

#include "parking/frm_consulta_ingresos_cochera.h"
#include "parking_prueba.h"

namespace {

using parking::frm_consulta_ingresos_cochera;
using zv::Valor;

class ConsultaIngresos : public parking::prueba::BaseCochera {
protected:
    void SetUp() override {
        BaseCochera::SetUp();
        ui::registrar_programa("ingresos_cochera_placa_periodo", [this](const ui::Argumentos& a) {
            impresos << QStringLiteral("%1 %2 %3").arg(a.at(0).texto(), a.at(1).fecha().toString("dd/MM/yyyy"),
                                                       a.at(2).fecha().toString("dd/MM/yyyy"));
        });
    }
    QStringList impresos;
};

TEST_F(ConsultaIngresos, SinEstadiasAvisaYConEllasLasMuestraDeLaMasNueva) {
    frm_consulta_ingresos_cochera f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Consulta de Ingresos a Cochera por Vehiculo");
    EXPECT_FALSE(f.txttipo->isEnabled());
    f.txtplaca->setText("abc123");
    f.cntdesde->mostrar_fecha(QDate(2026, 6, 1));
    EXPECT_FALSE(f.actualizar());  // no end date: nothing
    EXPECT_TRUE(msg().textos().isEmpty());
    f.cnthasta->mostrar_fecha(QDate(2026, 6, 30));
    ASSERT_TRUE(f.actualizar());
    const zv::Cursor& c = f.grdingresos->cursor();
    ASSERT_EQ(c.num_filas(), 3);
    EXPECT_EQ(c.num_columnas(), 7);
    EXPECT_EQ(c.valor(0, "fecha").fecha(), QDate(2026, 6, 10));
    EXPECT_EQ(c.valor(2, "fecha").fecha(), QDate(2026, 6, 1));
    EXPECT_EQ(c.valor(2, "forma_pago").texto(), "CREDITO");
    EXPECT_EQ(f.txttipo->text(), "AUTO");
    EXPECT_FALSE(f.txtcolor->text().isEmpty());

    f.txtplaca->setText("ZZZ999");
    ASSERT_TRUE(f.actualizar());
    EXPECT_EQ(msg().textos(), QStringList{"No existe datos en base a los parametros de consulta"});
    EXPECT_TRUE(f.grdingresos->cursor().vacio());
    EXPECT_TRUE(f.txttipo->text().isEmpty());
    EXPECT_TRUE(f.txtcolor->text().isEmpty());

    f.txtplaca->setText("abc123");
    f.btnimprimir->click();
    EXPECT_EQ(impresos, QStringList{"ABC123 01/06/2026 30/06/2026"});
}

}  // namespace
