// The older sheet screen's add-vehicle dialog offscreen: a new line taken as "N", ticked and
// locked, cash; closed without "Registrar" it comes back as it came; the active types by
// description, a type's night tariff proposed, fields opening in order, an edit kept.
#include <gtest/gtest.h>

#include "billing/objeto_dialogo.h"
#include "parking/frm_add_vehic_plantilla.h"
#include "parking_prueba.h"

namespace {

using parking::frm_add_vehic_plantilla;
using zv::Valor;

// Drives the dialog through the screen script set up by the base fixture, then compares the whole
// record as text, so a change in any property shows up.
class AgregarVehiculo : public parking::prueba::BaseCochera {
protected:
    // Opens the dialog by name on `linea`, running `accion` on it.
    void abrir(zv::Registro& linea, std::function<void(frm_add_vehic_plantilla&)> accion) {
        // The answer has to be registered before the dialog is opened, because it is what operates
        // the dialog. The cast relies on this name creating exactly that class.
        guion->responder("frm_add_vehic_plantilla",
                         [accion](ui::form_base& p) { accion(static_cast<frm_add_vehic_plantilla&>(p)); });
        // A failed assertion here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(billing::abrir_con_objeto("frm_add_vehic_plantilla", linea));
    }
    // Numbers are written with two decimals, so a flag reads 0.00 or 1.00. Properties keep the
    // record's own order, which the expected strings therefore depend on.
    static QString propiedades(const zv::Registro& r) {
        QStringList l;
        for (const auto& [k, v] : r.propiedades()) l << k + '=' + (v.es_numero() ? v.numero().texto(2) : v.texto());
        return l.join(' ');
    }
};

TEST_F(AgregarVehiculo, UnaLineaNuevaVuelveMarcadaYAlContadoOComoVinoSinRegistrar) {
    zv::Registro linea = parking::linea_vehiculo();
    abrir(linea, [](frm_add_vehic_plantilla& d) {
        EXPECT_EQ(d.windowTitle(), "Agregar Vehiculo");
        EXPECT_EQ(d.chkseleccionado->value(), 1);
        EXPECT_FALSE(d.chkseleccionado->isEnabled());
        EXPECT_EQ(d.chkcontado->value(), 1);
        // The active types by description; the motorbike is out of use.
        ASSERT_EQ(d.cmbtipo->count(), 2);
        EXPECT_EQ(d.cmbtipo->itemText(0), "AUTO");
        EXPECT_EQ(d.cmbtipo->itemText(1), "CAMIONETA");
        // Each field opens once the one before it is filled.
        EXPECT_FALSE(d.cmbtipo->isEnabled());
        d.txtplaca->setText("xyz789");
        EXPECT_TRUE(d.cmbtipo->isEnabled());
        EXPECT_FALSE(d.txtcolor->isEnabled());
        d.cmbtipo->set_value("002");
        // Setting the combo value is followed by an explicit call to the selection step; after
        // both, the amount holds 6.00, the first of type 002's two tariffs (6.00 and 0.00), and
        // the colour field is open.
        d.elegir_tipo();
        EXPECT_EQ(d.txtmonto->valor().texto(2), "6.00");  // the night tariff
        EXPECT_TRUE(d.txtcolor->isEnabled());
        EXPECT_FALSE(d.txtpropietario->isEnabled());
        d.txtcolor->setText("GRIS");
        EXPECT_TRUE(d.txtpropietario->isEnabled());
        // Closes with plate, type and colour already filled in, to show that edits stay in the
        // dialog until they are registered.
        d.cerrar();
    });
    // The dialog showed both boxes ticked, yet the record still has 0.00 in each.
    EXPECT_EQ(propiedades(linea), "Accion=N Seleccionado=0.00 Placa= Tipo= ColVehic= Propietario= Monto=0.00 Contado=0.00 "
                                  "Id_Tipo= Id_Registro= IdComprobante=");

    // Starts again from a fresh line so that the second pass owes nothing to the first.
    linea = parking::linea_vehiculo();
    abrir(linea, [](frm_add_vehic_plantilla& d) {
        d.txtplaca->setText("xyz789");
        d.cmbtipo->set_value("002");
        d.elegir_tipo();
        d.txtcolor->setText("GRIS");
        d.txtpropietario->setText("EVA LUNA");
        // Unticks the box that starts ticked, so the 0.00 expected below comes from this change.
        d.chkcontado->set_value(0);
        d.btnregistrar->click();
    });
    // The plate typed in lower case comes back in upper case, Tipo takes the description of type
    // 002, and both ids, empty before, become ten zeros.
    EXPECT_EQ(propiedades(linea), "Accion=N Seleccionado=1.00 Placa=XYZ789 Tipo=CAMIONETA ColVehic=GRIS Propietario=EVA LUNA "
                                  "Monto=6.00 Contado=0.00 Id_Tipo=002 Id_Registro=0000000000 IdComprobante=0000000000");
    // The table still has its five seeded rows: registering changes the record passed in and
    // inserts nothing.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM proc_registro_cochera").numero().a_entero(), 5);
}

TEST_F(AgregarVehiculo, UnaEdicionMuestraLaLineaYConservaSusIds) {
    zv::Registro linea = parking::linea_vehiculo();
    // The amount 3.30 matches neither tariff of type 001 (4.00 and 2.50), so a tariff proposed
    // again on opening would be noticed. Both flags are 0, the opposite of what a new line shows.
    const std::pair<const char*, Valor> valores[] = {
        {"Accion", Valor("E")},       {"Seleccionado", Valor(0)},       {"Placa", Valor("ABC123")},
        {"Tipo", Valor("AUTO")},      {"ColVehic", Valor("ROJO")},      {"Propietario", Valor("ANA PAZ")},
        {"Monto", Valor(zv::Decimal::desde_texto("3.30").value())},     {"Contado", Valor(0)},
        {"Id_Tipo", Valor("001")},    {"Id_Registro", Valor("R000000001")}, {"IdComprobante", Valor("0000000000")}};
    for (const auto& [k, v] : valores) linea.set(k, v);
    abrir(linea, [](frm_add_vehic_plantilla& d) {
        // With Accion at E the tick can be changed, unlike on a new line, where it is locked.
        EXPECT_TRUE(d.chkseleccionado->isEnabled());
        EXPECT_EQ(d.chkseleccionado->value(), 0);
        EXPECT_EQ(d.txtplaca->text(), "ABC123");
        EXPECT_EQ(d.cmbtipo->value(), "001");
        EXPECT_EQ(d.txtpropietario->text(), "ANA PAZ");
        EXPECT_EQ(d.txtmonto->valor().texto(2), "3.30");
        EXPECT_EQ(d.chkcontado->value(), 0);
        d.chkseleccionado->set_value(1);
        d.btnregistrar->click();
    });
    // Seleccionado is the only property that differs from the values loaded above; the line keeps
    // its R000000001 instead of receiving zeros.
    EXPECT_EQ(propiedades(linea), "Accion=E Seleccionado=1.00 Placa=ABC123 Tipo=AUTO ColVehic=ROJO Propietario=ANA PAZ "
                                  "Monto=3.30 Contado=0.00 Id_Tipo=001 Id_Registro=R000000001 IdComprobante=0000000000");
}

}  // namespace
