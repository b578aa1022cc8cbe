// The monthly reading sheets offscreen, with the workstation clock in July 2026: red rows, the check
// of a reading against the previous one, the reading date, the sheet's period apart from the
// chooser's, the previous reading of "202501" carried back, and a closed sheet taking no entry.
#include <gtest/gtest.h>

#include "metering/frm_registro_medida.h"
#include "metering/pantallas.h"
#include "metering_prueba.h"
#include "ui/pantallas.h"

namespace {

using metering::frm_registro_medida;
using zv::Decimal;
using zv::Valor;

// The text must be a valid number, as the result is dereferenced without a check.
Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Opens the sheets by their registered names, types into the grid through escribir and then reads
// the saved records from the database. In this grid column 3 is the previous reading and column 4
// the current one.
class Hojas : public metering::prueba::BaseMedidas {
protected:
    // The screens are registered only when the base is ready; its skip or failure does not stop
    // this function by itself.
    void SetUp() override {
        BaseMedidas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        metering::registrar_pantallas();
    }
    // ASSERT cannot be used in a function that returns a value, so this only notes the failure. A
    // screen of another type gives null, and each caller checks for that before using it.
    frm_registro_medida* abrir(const QString& pantalla) {
        const ui::Apertura a = ui::abrir(pantalla);
        EXPECT_TRUE(a.abierta);
        return dynamic_cast<frm_registro_medida*>(a.pantalla);
    }
    // Year and month are both set before the click signal is emitted by hand, since the signal is
    // what makes the sheet act on the pick.
    static void elegir(frm_registro_medida& f, const char* anio, const char* mes) {
        f.cntperiodo1->CmbAnio->set_value(anio);
        f.cntperiodo1->CmbMes->set_value(mes);
        emit f.cntperiodo1->CmbMes->click();
    }
    // Returns a negative number when the stall is not on the sheet. Look the row up again after
    // the sheet has been shown anew, as positions may differ.
    static int fila(const frm_registro_medida& f, const char* puesto) {
        return f.grdhoja->cursor().localizar("id_puesto", Valor(puesto));
    }
    // The column name is put into the text and must be a literal of the tests; stall and period
    // are bound.
    Valor luz(const char* columna, const QString& puesto, const QString& periodo) {
        return leer(QStringLiteral("SELECT %1 FROM gen_consumo_electrico WHERE id_puesto = ? AND id_periodo = ?")
                        .arg(QString::fromLatin1(columna)),
                    {puesto, periodo});
    }
};

TEST_F(Hojas, UnaFilaRojaNoTomaLecturaYUnaMenorQuedaEnCero) {
    auto* f = abrir("frm_registro_medida_electricidad");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Registro de Medidas de Consumo Electrico");
    EXPECT_EQ(f->fecmedida->value(), QDate(2026, 7, 27));
    EXPECT_FALSE(f->abierta());
    // No period is picked here: the chooser already stands at the month of the workstation clock,
    // which gives 202607.
    f->btnmostrar->click();
    ASSERT_EQ(f->periodo_hoja(), "202607");
    EXPECT_TRUE(f->abierta());
    const int a01 = fila(*f, "00001"), a03 = fila(*f, "00003");
    ASSERT_GE(a01, 0);
    ASSERT_GE(a03, 0);
    auto& m = f->grdhoja->modelo();
    // A red row is one whose stall has no reading in the previous month. Other rows give no colour
    // at all, so the view's default applies.
    EXPECT_EQ(m.data(m.index(a03, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m.data(m.index(a01, 0), Qt::ForegroundRole).isValid());
    // escribir returns false when the cell takes no entry. For a reading that is too low it
    // returns true, and the check afterwards puts the cell back to 0.
    EXPECT_FALSE(f->grdhoja->escribir(a03, 4, "30"));
    EXPECT_EQ(msg().textos(),
              QStringList{"No se puede registrar medida actual por que el periodo anterior no tiene medida registrada"});
    EXPECT_FALSE(f->grdhoja->escribir(a01, 3, "10"));  // the previous reading only on 202501
    msg().limpiar();
    EXPECT_TRUE(f->grdhoja->escribir(a01, 4, "140"));
    EXPECT_EQ(msg().textos(), QStringList{"No puede ingresar esta medida por que es menor a la del periodo anterior"});
    EXPECT_EQ(f->grdhoja->cursor().valor(a01, "med_actual").numero(), 0);

    // Equal to the previous one: consumption 0, priced at the value in force.
    msg().limpiar();
    // The limit itself is accepted: 150 - 150 gives a consumption of 0, and the tariff is still
    // stored with the amount of 0.
    EXPECT_TRUE(f->grdhoja->escribir(a01, 4, "150"));
    f->btngrabar->click();
    EXPECT_TRUE(msg().textos().isEmpty());
    EXPECT_EQ(luz("calc_consumo", "00001", "202607").numero(), 0);
    EXPECT_EQ(luz("monto_facturar", "00001", "202607").numero(), 0);
    EXPECT_EQ(luz("monto_tarif", "00001", "202607").numero(), d("0.664"));
    EXPECT_TRUE(f->abierta());  // shown again after its own save, ready for the next readings
    // The row now carries the ten-character identifier of the record just saved. It is looked up
    // again because the sheet was reloaded.
    EXPECT_EQ(f->grdhoja->cursor().valor(fila(*f, "00001"), "id_registro").texto().size(), 10);
    f->cerrar();
}

TEST_F(Hojas, SinFechaNadaSeEscribeYLaHojaSigueAbierta) {
    auto* f = abrir("frm_registro_medida_electricidad");
    ASSERT_NE(f, nullptr);
    f->btnmostrar->click();
    const int a01 = fila(*f, "00001");
    EXPECT_TRUE(f->grdhoja->escribir(a01, 4, "170"));
    // A null QDate empties the date field.
    f->fecmedida->mostrar_fecha(QDate());
    f->btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Debe de ingresar la fecha de medida"});
    EXPECT_TRUE(luz("id_registro", "00001", "202607").es_nulo());
    EXPECT_TRUE(f->abierta());
    // The row keeps its mark, so the reading can still be saved once a date is given.
    EXPECT_EQ(f->grdhoja->cursor().valor(a01, "procesado").entero(), 1);
    // A pick stops there too, and the sheet keeps its period.
    msg().limpiar();
    // A pick saves the sheet shown before it loads another, so the missing date stops the pick as
    // well.
    elegir(*f, "2026", "06");
    EXPECT_EQ(msg().textos(), QStringList{"Debe de ingresar la fecha de medida"});
    EXPECT_EQ(f->periodo_hoja(), "202607");
    f->cerrar();
}

TEST_F(Hojas, LoQueGuardaUnaEleccionEsDelPeriodoDeLaHoja) {
    auto* f = abrir("frm_registro_medida_electricidad");
    ASSERT_NE(f, nullptr);
    f->btnmostrar->click();
    EXPECT_TRUE(f->grdhoja->escribir(fila(*f, "00001"), 4, "160"));
    // The chooser already says June when the save runs. Saving under the chooser's period would
    // put 160 on June's record of 150; it has to go to July, with 160 - 150 = 10 as consumption.
    elegir(*f, "2026", "06");
    EXPECT_EQ(f->periodo_hoja(), "202606");
    EXPECT_EQ(luz("medida", "00001", "202607").numero(), 160);
    EXPECT_EQ(luz("calc_consumo", "00001", "202607").numero(), 10);
    EXPECT_EQ(luz("medida", "00001", "202606").numero(), 150);  // the previous record as it was
    f->cerrar();
}

TEST_F(Hojas, UnaLecturaFacturadaNoSeEscribeOtraVez) {
    // A receipt line that points to the reading through id_medluz makes it billed.
    leer("UPDATE cja_recibo_det SET id_medluz = 'L000000002' WHERE id_registro = 'D000000001'");
    auto* f = abrir("frm_registro_medida_electricidad");
    ASSERT_NE(f, nullptr);
    elegir(*f, "2026", "06");
    const int a01 = fila(*f, "00001");
    ASSERT_GE(a01, 0);
    // The cell takes the entry; it is the save that leaves the billed record alone, so the check
    // has to be made in the database.
    EXPECT_TRUE(f->grdhoja->escribir(a01, 4, "160"));
    f->btngrabar->click();
    EXPECT_EQ(luz("medida", "00001", "202606").numero(), 150);
    EXPECT_EQ(luz("monto_facturar", "00001", "202606").numero(), 25);
    f->cerrar();
}

TEST_F(Hojas, EnEneroDe2025LaAnteriorCambiadaLlegaAlRegistroAnterior) {
    // The three amounts are what December's record must hold after January's sheet is saved.
    struct Caso {
        const char* caso;
        bool facturado;
        Decimal medida_anterior, consumo_anterior, monto_anterior;
    };
    // December starts with 40 to 90 at 0.5. Unbilled, the new reading of 95 gives 95 - 40 = 55 and
    // 55 x 0.5 = 27.5; billed, it keeps 90, 50 and 25.
    const std::vector<Caso> casos = {
        {"sin facturar", false, Decimal(95), Decimal(55), d("27.5")},
        {"facturado", true, Decimal(90), Decimal(50), Decimal(25)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both months are cleared in each round, or the second case would start from the records
        // the first one saved.
        leer("DELETE FROM gen_consumo_electrico WHERE id_periodo IN ('202412', '202501')");
        leer("INSERT INTO gen_consumo_electrico (id_registro, id_puesto, id_periodo, med_anterior, medida, fec_medida,"
             " monto_tarif, calc_consumo, monto_facturar) VALUES ('L000000099', '00001', '202412', 40, 90, '2024-12-20',"
             " 0.5, 50, 25)");
        // Here the reading is billed through its own id_detrec, and an empty text there counts as
        // not billed.
        leer(c.facturado ? "UPDATE gen_consumo_electrico SET id_detrec = 'D000000001' WHERE id_registro = 'L000000099'"
                         : "UPDATE gen_consumo_electrico SET id_detrec = '' WHERE id_registro = 'L000000099'");
        auto* f = abrir("frm_registro_medida_electricidad");
        ASSERT_NE(f, nullptr);
        elegir(*f, "2025", "01");
        ASSERT_EQ(f->periodo_hoja(), "202501");
        const int a01 = fila(*f, "00001");
        ASSERT_GE(a01, 0);
        // January's previous reading comes from December's record, whose reading is 90.
        EXPECT_EQ(f->grdhoja->cursor().valor(a01, "med_anterior").numero(), 90);
        EXPECT_TRUE(f->grdhoja->escribir(a01, 3, "95"));
        EXPECT_EQ(f->grdhoja->cursor().valor(a01, "procesado").entero(), 0);  // alone it marks nothing
        // The current reading is what marks the row for saving, and the changed previous reading
        // is saved along with it: 130 - 95 = 35.
        EXPECT_TRUE(f->grdhoja->escribir(a01, 4, "130"));
        f->btngrabar->click();
        EXPECT_EQ(luz("med_anterior", "00001", "202501").numero(), 95);
        EXPECT_EQ(luz("calc_consumo", "00001", "202501").numero(), 35);
        EXPECT_EQ(luz("medida", "00001", "202412").numero(), c.medida_anterior);
        EXPECT_EQ(luz("calc_consumo", "00001", "202412").numero(), c.consumo_anterior);
        EXPECT_EQ(luz("monto_facturar", "00001", "202412").numero(), c.monto_anterior);
        f->cerrar();
    }
}

TEST_F(Hojas, LaHojaDeAguaCerradaNoTomaNadaYUnaSegundaGrabacionNoEscribe) {
    auto* f = abrir("frm_registro_medida_agua");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Registro de Medidas de Consumo Agua");
    // The water sheet has no date until it is shown, while the electricity sheet opens with one.
    EXPECT_FALSE(f->fecmedida->value().has_value());
    f->btnmostrar->click();
    EXPECT_EQ(f->fecmedida->value(), QDate(2026, 7, 19));
    const int a02 = fila(*f, "00002");
    ASSERT_GE(a02, 0);
    EXPECT_TRUE(f->grdhoja->escribir(a02, 4, "12"));
    f->btngrabar->click();
    // Saving closes the water sheet, unlike the electricity sheet, which stays open for more
    // readings.
    EXPECT_FALSE(f->abierta());
    const Valor agua = leer("SELECT medida FROM gen_consumo_agua WHERE id_puesto = '00002' AND id_periodo = '202607'");
    EXPECT_EQ(agua.numero(), 12);
    EXPECT_EQ(leer("SELECT monto_facturar FROM gen_consumo_agua WHERE id_puesto = '00002' AND id_periodo = '202607'")
                  .numero(), d("7.5"));
    EXPECT_FALSE(f->grdhoja->escribir(a02, 4, "20"));  // closed: no entry is dropped
    const long long antes = contar("gen_consumo_agua");
    // The 12 is still in the grid, so a save that ignored the closed state could add a second
    // record.
    f->btngrabar->click();
    EXPECT_EQ(contar("gen_consumo_agua"), antes);
    f->cerrar();
}

// With ZENTAVO_CAPTURA_HOJA set the electricity sheet, with its red row, is saved there as a
// picture (run under Xvfb to look at it).
TEST_F(Hojas, CapturaDeLaHojaConFilaRoja) {
    const QString ruta = qEnvironmentVariable("ZENTAVO_CAPTURA_HOJA");
    // The skip returns from the test, so without the variable no screen is opened.
    if (ruta.isEmpty()) GTEST_SKIP() << "ZENTAVO_CAPTURA_HOJA no está definida";
    auto* f = abrir("frm_registro_medida_electricidad");
    ASSERT_NE(f, nullptr);
    f->btnmostrar->click();
    // An entered reading, so the picture shows a filled row beside the red one.
    f->grdhoja->escribir(fila(*f, "00001"), 4, "171");
    f->show();
    // The picture format is taken from the file name's extension, and an unknown one makes the
    // save fail.
    EXPECT_TRUE(f->grab().save(ruta));
    f->cerrar();
}

}  // namespace
