// The vehicle screens, the line edit, the plate replacement and the sheet counts offscreen.
#include <gtest/gtest.h>

#include "parking/frm_registros.h"
#include "parking/frm_vehiculos.h"
#include "parking_prueba.h"

namespace {

using parking::frm_buscar_vehiculo;
using parking::frm_edt_reg_cochera;
using parking::frm_remplazaplaca;
using parking::frm_vehiculo_datos;
using zv::Respuesta;
using zv::Valor;

// These screens work on chc_vehiculos and chc_cochera_detalle. A test opens a form with init, acts
// on its widgets and compares the answer in retorno with the stored row, so a form that answers
// well but stores something else still fails.
class Registros : public parking::prueba::BaseCochera {
protected:
    static QString vehiculo(const QString& placa) {
        // Joins the stored fields with pipes in a fixed order, so one comparison covers them all:
        // type, colour, driver, payment and state.
        return leer("SELECT CONCAT_WS('|', tipo, color, chofer, fpago, estado) FROM chc_vehiculos WHERE placa = ?", {placa})
            .texto();
    }
};

TEST_F(Registros, GrabarUnVehiculoPideCadaDatoEnOrden) {
    frm_vehiculo_datos f;
    ASSERT_TRUE(f.init({Valor()}));
    EXPECT_EQ(f.windowTitle(), "Registro de Nuevo Vehiculo");
    EXPECT_TRUE(f.sin_cierre());
    struct Paso {
        std::function<void()> llenar;
        const char* mensaje;
    };
    // Each step adds a single field to those already filled, so the sequence of messages fixes the
    // order of the checks. An empty form is reported by its plate first.
    const Paso pasos[] = {
        {[] {}, "Ingrese Placa del Vehiculo"},
        {[&] { f.txtplaca->setText("123"); }, "Seleccione Vehiculo"},
        {[&] { f.cmbtipo->set_value("002"); }, "Ingrese color de vehiculo"},
        {[&] { f.txtcolor->setText("VERDE"); }, "Ingrese Chofer | Propietario vehiculo"},
        {[&] { f.txtchofer->setText("RITA SOLIS"); }, "Seleccione la Forma de Pago Predeterminado"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje);
        // Cleared before filling, so a message raised while a field is being filled would count as
        // a second one and fail the step.
        msg().limpiar();
        p.llenar();
        f.btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{p.mensaje});
        EXPECT_FALSE(f.cerrado());
    }
    // Option 2 is stored as CR; an existing vehicle stored with CT shows as option 1 in the next
    // test.
    f.optfpago->set_value(2);
    f.btngrabar->click();
    EXPECT_TRUE(f.cerrado());
    // The plate is padded with zeros to six characters, "123" becoming "000123", and that padded
    // key is what the caller gets back.
    EXPECT_EQ(f.retorno.texto(), "000123");
    EXPECT_EQ(vehiculo("000123"), "002|VERDE|RITA SOLIS|CR|1");
}

TEST_F(Registros, UnaPlacaRegistradaTecleadaConvierteElNuevoEnEdicion) {
    frm_vehiculo_datos f;
    ASSERT_TRUE(f.init({Valor()}));
    // "a1" is raised to capitals and padded to 0000A1, which exists, so leaving the field turns
    // the new record into an edit: title, action and data change, and the plate locks because it
    // is the key of the row being edited.
    f.txtplaca->setText("a1");
    f.salir_placa();
    EXPECT_EQ(f.windowTitle(), "Editar registro de vehiculo");
    EXPECT_EQ(f.accion, "E");
    EXPECT_FALSE(f.txtplaca->isEnabled());
    EXPECT_EQ(f.txtcolor->text(), "ROJO");
    EXPECT_EQ(f.optfpago->value(), 1);
    // Just the colour is touched; type, driver and payment must be written back as they were
    // loaded.
    f.txtcolor->setText("GRANATE");
    f.btngrabar->click();
    EXPECT_EQ(f.retorno.texto(), "0000A1");
    EXPECT_EQ(vehiculo("0000A1"), "001|GRANATE|ANA PAZ|CT|1");
}

TEST_F(Registros, LaBusquedaEligeAgregaYEditaSegunSuModo) {
    // Choosing mode: an added vehicle is handed back at once.
    guion->responder("frm_vehiculo_datos", [](ui::form_base& p) {
        p.retorno = Valor("0000N1");
        p.cerrar();
    });
    {
        frm_buscar_vehiculo b;
        ASSERT_TRUE(b.init({Valor()}));
        // Asks whether the button would show if its form did, so it works although the form itself
        // is not on screen.
        EXPECT_TRUE(b.btnseleccionar->isVisibleTo(&b));
        EXPECT_EQ(b.cmbtipo->value(), "001");
        EXPECT_EQ(b.grdvehiculos->cursor().num_filas(), 1);
        b.btnagregar->click();
        EXPECT_TRUE(b.cerrado());
        EXPECT_EQ(b.retorno.texto(), "0000N1");
    }
    // Upkeep mode: no choosing; after an edit the same type shows, on the edited vehicle, and
    // the answer is "X" still.
    ASSERT_GE(sentencia("INSERT INTO chc_vehiculos VALUES ('0000N2', '002', 'GRIS', 'EVA', 'CT', 1)"), 0);
    frm_buscar_vehiculo b;
    ASSERT_TRUE(b.init({Valor("M")}));
    EXPECT_FALSE(b.btnseleccionar->isVisibleTo(&b));
    // Setting the value does not filter the list; the click signal has to be emitted for the grid
    // to load the vans, now two with the one just inserted.
    b.cmbtipo->set_value("002");
    emit b.cmbtipo->click();
    ASSERT_EQ(b.grdvehiculos->cursor().num_filas(), 2);
    b.grdvehiculos->set_fila_actual(b.grdvehiculos->cursor().localizar("placa", Valor("0000N2")));
    guion->responder("frm_vehiculo_datos", [](ui::form_base& p) {
        auto& v = static_cast<frm_vehiculo_datos&>(p);
        EXPECT_EQ(v.windowTitle(), "Editar registro de vehiculo");
        v.txtcolor->setText("PLATA");
        v.btngrabar->click();
    });
    b.btneditar->click();
    EXPECT_EQ(b.cmbtipo->value(), "002");
    // The list is loaded again after the edit, so the row has to be found anew by plate for the
    // same vehicle to stay selected.
    EXPECT_EQ(b.grdvehiculos->cursor().valor(b.grdvehiculos->fila_actual(), "placa").texto(), "0000N2");
    EXPECT_EQ(b.retorno.texto(), "X");
    EXPECT_EQ(vehiculo("0000N2"), "002|PLATA|EVA|CT|1");
}

TEST_F(Registros, LaEdicionDeLineaCambiaTurnoMontoYClaveSalvoFacturadaORepetida) {
    // C3's night line of 10/06: to the day shift, the moto's day tariff proposed.
    {
        frm_edt_reg_cochera e;
        ASSERT_TRUE(e.init({Valor("C000000001")}));
        EXPECT_EQ(e.windowTitle(), "Modificación de Registro");
        EXPECT_EQ(e.txtplaca->text(), "0000C3");
        EXPECT_EQ(e.cmbtipo->value(), "003");
        EXPECT_EQ(e.txtchofer->text(), "LUZ VERA");
        // As in the search, the value alone triggers nothing; the click is what proposes the
        // tariff of the new shift, 1.50.
        e.cmbturno->set_value("D");
        emit e.cmbturno->click();
        EXPECT_EQ(e.txtmonto->valor(), zv::Decimal::desde_texto("1.50").value());
        e.optfpago->set_value(2);
        e.btnactualizar->click();
        EXPECT_EQ(e.retorno.texto(), "S");
    }
    // The key is plate, date and shift run together: 0000C3, 20260610 and D. Changing the shift
    // therefore has to rewrite the key as well, or the night place would stay taken.
    EXPECT_EQ(lineas("0000C3"), QStringList{"D 1.50 0000C320260610D 0000000000 08:00"});
    EXPECT_EQ(leer("SELECT forma_pago FROM chc_cochera_detalle WHERE id_regitro = 'C000000001'").texto(), "CR");

    // A typed amount is stored as typed; a shift the plate already holds that day is refused.
    ASSERT_GE(sentencia("INSERT INTO chc_cochera_detalle VALUES ('C000000004', '00000001', '0000C3', 2.50, 'N', 'CT',"
                        " '0000000000', 'US001', '2026-06-10', '09:00', '2026-06-10', '0000C320260610N')"),
              0);
    {
        frm_edt_reg_cochera e;
        ASSERT_TRUE(e.init({Valor("C000000004")}));
        // The shift is not touched, so no tariff is proposed over the 4 typed here.
        e.txtmonto->set_valor(zv::Decimal(4));
        e.btnactualizar->click();
        EXPECT_EQ(e.retorno.texto(), "S");
    }
    EXPECT_EQ(leer("SELECT importe FROM chc_cochera_detalle WHERE id_regitro = 'C000000004'").numero(), zv::Decimal(4));
    {
        msg().limpiar();
        frm_edt_reg_cochera e;
        ASSERT_TRUE(e.init({Valor("C000000004")}));
        // Moving this line to the day would give it the key 0000C320260610D, held by C000000001
        // since the first edit. The write fails, the answer stays "X" and the form stays open to
        // be corrected.
        e.cmbturno->set_value("D");
        emit e.cmbturno->click();
        e.btnactualizar->click();
        EXPECT_EQ(e.retorno.texto(), "X");
        EXPECT_FALSE(e.cerrado());
        EXPECT_EQ(msg().textos(), QStringList{"No se ha podido ejecuta el comando\nLa placa ya tiene registrado ese turno en ese día"});
    }

    // A billed line shows locked and writes back what it holds.
    frm_edt_reg_cochera e;
    ASSERT_TRUE(e.init({Valor("C000000003")}));
    EXPECT_FALSE(e.cmbturno->isEnabled());
    EXPECT_FALSE(e.txtmonto->isEnabled());
    EXPECT_FALSE(e.optfpago->isEnabled());
    // The button still works on a locked line and answers "S"; amount, shift, key and document
    // come out unchanged.
    e.btnactualizar->click();
    EXPECT_EQ(e.retorno.texto(), "S");
    EXPECT_EQ(lineas("0000B2"), QStringList{"N 8.00 0000B220260520N D000000099 07:05"});

    frm_edt_reg_cochera sin;
    EXPECT_FALSE(sin.init({Valor()})) << "without a line the screen does not open";
}

TEST_F(Registros, UnaEdicionAbiertaAntesDeQueUnComprobanteFactureLaLineaNoLaCambia) {
    frm_edt_reg_cochera e;
    // The line is unbilled when the form loads, so its fields are open. The lock set on loading
    // can't cover what happens next.
    ASSERT_TRUE(e.init({Valor("C000000002")}));
    ASSERT_TRUE(e.cmbturno->isEnabled());
    e.cmbturno->set_value("D");
    emit e.cmbturno->click();
    // Another workstation bills the line while the edit is open.
    ASSERT_EQ(sentencia("UPDATE chc_cochera_detalle SET id_comprobante = 'D000000300' WHERE id_regitro = 'C000000002'"), 1);
    msg().limpiar();
    // The write itself has to notice the document number set meanwhile. The line keeps its night
    // shift and its 5.00, and the answer stays "X".
    e.btnactualizar->click();
    EXPECT_EQ(e.retorno.texto(), "X");
    EXPECT_EQ(msg().textos(), QStringList{"No se ha podido ejecuta el comando\nEl item ya forma parte de un comprobante"});
    EXPECT_EQ(lineas("0000A1"), QStringList{"N 5.00 0000A120260520N D000000300 07:00"});
}

TEST_F(Registros, ElReemplazoCuentaPideConfirmacionYReemplazaTodo) {
    frm_remplazaplaca r;
    ASSERT_TRUE(r.init({}));
    EXPECT_EQ(r.windowTitle(), "Reemplazo de Placa ");
    EXPECT_FALSE(r.txtreemplazo->isEnabled());
    struct Paso {
        const char* original;
        const char* reemplazo;
        const char* mensaje;
    };
    // Three stages: nothing typed, an original without a replacement, and both typed but with no
    // line under the original. Each must give its own message and no question.
    const Paso pasos[] = {{"", "", "Debe de ingresar placa original"},
                          {"999999", "", "debe de ingresar placa de Reemplazo"},
                          {"999999", "12345", "No existen placas regsitradas"}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje);
        msg().limpiar();
        r.txtoriginal->setText(p.original);
        // Leaving each field has to be called by hand and in this order, since the replacement
        // field is locked when the form opens. Leaving it is what pads "12345" to "012345" and
        // counts its lines.
        r.salir_original();
        r.txtreemplazo->setText(p.reemplazo);
        r.salir_reemplazo();
        r.btnprocesar->click();
        EXPECT_EQ(msg().textos(), QStringList{p.mensaje});
    }
    EXPECT_EQ(r.txtreemplazo->text(), "012345");
    EXPECT_EQ(r.lblreemplazo->text(), "Existen 0 registradas");

    // B2: one billed line on the closed sheet; answering No changes nothing.
    r.txtoriginal->setText("B2");
    // "B2" becomes 0000B2 before counting, and the question later shows the padded plates, so the
    // user confirms the values that will really be used.
    r.salir_original();
    EXPECT_EQ(r.lbloriginal->text(), "Existen 1 registradas");
    msg().limpiar();
    // The answer is queued before the click, because the question is asked and answered within it.
    msg().responder(Respuesta::No);
    r.btnprocesar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Este proceso reemplazará todos los registros de la Placa: 0000B2 por la placa: "
                                          "012345, ¿Seguro de Procesar?"});
    EXPECT_EQ(lineas("0000B2").size(), 1);
    msg().limpiar();
    msg().responder(Respuesta::Si);
    r.btnprocesar->click();
    // The question is also recorded as a message, so the result is the last one.
    EXPECT_EQ(msg().textos().last(), "Se hizo el remplazo");
    EXPECT_TRUE(r.cerrado());
    // The replacement reaches billed lines too. The key is rebuilt around the new plate, 012345
    // with 20260520 and N, while amount, document and time stay.
    EXPECT_EQ(lineas("012345"), QStringList{"N 8.00 01234520260520N D000000099 07:05"});
}

TEST_F(Registros, LosTotalesDelResumenSumanSusColumnas) {
    // Two more lines on sheet 2, which make four. The 1000.00 is there to bring the thousands
    // separator into the totals.
    ASSERT_GE(sentencia("INSERT INTO chc_cochera_detalle VALUES"
                        " ('C000000005', '00000002', '0000C3', 1.50, 'D', 'CR', '0000000000', 'US001', '2026-05-20', '10:00',"
                        " '2026-05-20', '0000C320260520D'),"
                        " ('C000000006', '00000002', '0000B2', 1000.00, 'D', 'CT', 'D000000099', 'US001', '2026-05-20', '10:05',"
                        " '2026-05-20', '0000B220260520D')"),
              0);
    parking::frm_conteo_x_plantilla c;
    EXPECT_FALSE(c.init({Valor()})) << "without a sheet the screen does not open";
    ASSERT_TRUE(c.init({Valor("00000002")}));
    EXPECT_EQ(c.windowTitle(), "Resumen de Plantilla: 00000002");
    EXPECT_EQ(c.grdconteo->cursor().num_filas(), 3);
    QStringList totales;
    // The four amounts are 5.00, 8.00, 1.50 and 1000.00. They are split by payment, 1,005.00 in CT
    // and 9.50 in CR, then by billing, 6.50 without a document and 1,008.00 with one. Both pairs
    // add up to the last figure, 1,014.50, and the counts split the four lines into two and two.
    for (auto* t : c.txttotales) totales << t->text();
    EXPECT_EQ(totales, (QStringList{"4", "2", "2", "1,005.00", "9.50", "6.50", "1,008.00", "1,014.50"}));
}

}  // namespace
