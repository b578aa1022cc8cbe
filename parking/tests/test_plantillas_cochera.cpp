// The older model's sheet lists offscreen: the sheet screen opened by kind, the list read again
// and standing on a returned number (not on "X"), the per-day voucher refused for any sheet but
// a daily one, and the prints by number. The voucher screen and the print are stand-ins.
#include <gtest/gtest.h>

#include "parking/cochera.h"
#include "parking/frm_plantillas_cochera.h"
#include "parking_prueba.h"

namespace {

using parking::frm_cochera;
using parking::frm_plantillas_registradas;
using zv::Valor;

// Opens the two sheet lists, presses their buttons and checks which screen or print they ask for
// and with which number. guion records the screens opened and supplies their return values, while
// impresos collects the numbers sent to print. The sheet's kind decides the path: a daily and a
// period sheet have separate edit screens, and a sheet without kind has none. Buttons act on the
// current row, so a test sets it before the click.
class ListasPlantillas : public parking::prueba::BaseCochera {
protected:
    void SetUp() override {
        BaseCochera::SetUp();
        // Puts a recorder in place of the print. It captures this, so it is valid while the
        // fixture lives and is registered anew for each test.
        ui::registrar_programa("vehiculos_plantilla", [this](const ui::Argumentos& a) { impresos << a.at(0).texto(); });
    }
    // A sheet of one registration of the older sheet screen: no kind.
    static void sin_clase(const QString& numero) {
        // The empty tipo is what leaves the sheet without a kind. The id is fixed, so a test calls
        // this once.
        ASSERT_EQ(datos::Cochera().registro_cochera_insertar(registro(
                      "proc_registro_cochera",
                      {{"id_registro", Valor("R000000009")}, {"numplantilla", Valor(numero)}, {"fecha", Valor(QDate(2026, 6, 12))},
                       {"placa", Valor("ABC123")}, {"turno", Valor("")}, {"id_tipo", Valor("001")}, {"color", Valor("ROJO")},
                       {"chofer", Valor("ANA PAZ")}, {"fpago", Valor("CT")}, {"importe", Valor(zv::Decimal(4))},
                       {"responsable", Valor("40000002")}, {"id_comprobante", Valor("0000000000")}, {"tipo", Valor("")}})),
                  1);
    }
    QStringList impresos;
};

TEST_F(ListasPlantillas, EditarAbreLaPlantillaSegunSuClaseYLaListaSigueAlNumeroDevuelto) {
    frm_cochera f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Listado de Plantilla");
    ASSERT_EQ(f.grdplantillas->cursor().num_filas(), 2);
    EXPECT_EQ(zv::prueba::primeras_columnas(f.grdplantillas->cursor(), 5),
              (QStringList{"numplantilla", "fecha", "tipo", "registros", "responsables"}));

    struct Caso {
        int fila;
        const char* pantalla;
        const char* numero;
    };
    // Row 0 is the daily sheet and row 1 the period one; each must open its own screen with its
    // own number.
    const Caso casos[] = {{0, "frm_new_registro_cochera", "00000010"}, {1, "frm_new_registro_cochera_periodo", "00000011"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pantalla);
        guion->limpiar();
        guion->responder_con(c.pantalla, Valor("X"));
        f.grdplantillas->set_fila_actual(c.fila);
        f.btneditar->click();
        ASSERT_EQ(guion->pantallas(), QStringList{c.pantalla});
        EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), c.numero);
    }
    // "X" reads nothing again; a number does, and the list stands on it.
    sin_clase("00000012");
    // Storing a sheet from outside does not refresh the grid. The row appears once a returned
    // number makes the list read again, going from 2 to 3.
    EXPECT_EQ(f.grdplantillas->cursor().num_filas(), 2);
    guion->limpiar();
    guion->responder_con("frm_new_registro_cochera_periodo", Valor("00000011"));
    f.btnnueva_periodo->click();
    ASSERT_EQ(guion->aperturas().size(), 1u);
    // A null number asks the screen for a new sheet.
    EXPECT_TRUE(guion->aperturas()[0].argumentos[0].es_nulo());
    EXPECT_EQ(f.grdplantillas->cursor().num_filas(), 3);
    EXPECT_EQ(f.grdplantillas->cursor().valor(f.grdplantillas->fila_actual(), "numplantilla").texto(), "00000011");

    // A sheet of another kind opens nothing.
    f.grdplantillas->set_fila_actual(f.grdplantillas->cursor().localizar("numplantilla", Valor("00000012")));
    guion->limpiar();
    f.btneditar->click();
    EXPECT_TRUE(guion->pantallas().isEmpty());
}

TEST_F(ListasPlantillas, ElComprobantePorDiaSoloParaUnaPlantillaDiariaYLasImpresionesPorNumero) {
    sin_clase("00000012");
    frm_cochera f;
    ASSERT_TRUE(f.init({}));
    // One period sheet and one without kind get the same message, so the voucher depends on the
    // sheet being daily, not merely on it not being a period one.
    for (const char* n : {"00000011", "00000012"}) {
        SCOPED_TRACE(n);
        msg().limpiar();
        f.grdplantillas->set_fila_actual(f.grdplantillas->cursor().localizar("numplantilla", Valor(n)));
        f.btncomprobante->click();
        EXPECT_EQ(msg().textos(), QStringList{"Esta plantilla se procesa por pago diferedio"});
    }
    EXPECT_TRUE(guion->pantallas().isEmpty());
    f.grdplantillas->set_fila_actual(f.grdplantillas->cursor().localizar("numplantilla", Valor("00000010")));
    f.btncomprobante->click();
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_genera_comprobante_cochera"});
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), "00000010");
    EXPECT_TRUE(guion->aperturas()[0].mostrada);
    guion->responder_con("frm_conteo_plantilla", Valor());
    f.btnresumen->click();
    EXPECT_EQ(guion->aperturas().back().pantalla, "frm_conteo_plantilla");
    // The current row is still 00000010 from the voucher step, so that number is printed first.
    f.btnimprimir->click();

    frm_plantillas_registradas r;
    ASSERT_TRUE(r.init({}));
    EXPECT_EQ(r.windowTitle(), "Plantillas Cochera");
    ASSERT_EQ(r.grdplantillas->cursor().num_filas(), 3);
    r.grdplantillas->set_fila_actual(1);
    r.btnimprimir->click();
    // One print came from each list, in the order of the clicks: 00000010 from the first and
    // 00000011 from row 1 of the second.
    EXPECT_EQ(impresos, (QStringList{"00000010", "00000011"}));
}

}  // namespace
