// The day sheet and its list offscreen, with the workstation's clock at 10/06/2026 09:40: the
// shift of each registration over every sheet of the date, the header stored ahead of the first
// plate, the refusals, delete and edit of lines, the closed sheet, and the list that follows the
// sheet just created.
#include <gtest/gtest.h>

#include "parking/frm_cochera.h"
#include "parking/frm_vehiculos.h"
#include "parking_prueba.h"

namespace {

using parking::frm_cochera_datos;
using parking::frm_cochera_listado;
using zv::Respuesta;
using zv::Valor;

// Plays a day at the lot through the sheet form and its list, reading the tables back after steps
// that should or should not write. A test opens a form with init(), types the number, calls
// salir_numero(), picks the attendant and then registers plates; the form accepts a plate once
// those header values are in place. Sheets opened side by side share the database, so what one
// stores decides the shift the other gives. Answers to questions and child screens are queued
// before the action that triggers them.
class Plantilla : public parking::prueba::BaseCochera {
protected:
    void SetUp() override {
        BaseCochera::SetUp();
        // Gives the shift test a plate of its own with no registrations yet, so that its first one
        // has to be the night shift.
        ASSERT_GE(sentencia("INSERT INTO chc_vehiculos VALUES ('0000X7', '001', 'BLANCO', 'RUTH LEON', 'CT', 1)"), 0);
    }
    // A new sheet with its number typed, today's date and the first attendant.
    static void nueva(frm_cochera_datos& f, const QString& numero) {
        // A null argument asks for a new sheet. A failed ASSERT here leaves this helper alone, not
        // the calling test, which would go on with a form that was not opened.
        ASSERT_TRUE(f.init({Valor()}));
        f.txtid_plantilla->setText(numero);
        // Setting the text from code does not move the focus, so the step for leaving the field is
        // called by hand. It pads the number, 7 becoming 00000007, and looks for a stored sheet
        // with it.
        f.salir_numero();
        f.cmbresponsable->set_value("40000001");
    }
    static void registrar(frm_cochera_datos& f, const QString& placa) {
        f.txtplaca->setText(placa);
        f.registrar_placa();
    }
};

TEST_F(Plantilla, ElTurnoSigueALosRegistrosDeLaFechaEnCualquierPlantilla) {
    frm_cochera_datos a;
    nueva(a, "7");
    EXPECT_EQ(a.txtid_plantilla->text(), "00000007");
    EXPECT_EQ(a.windowTitle(), "Registro de nueva plantilla");
    EXPECT_TRUE(a.txtplaca->isEnabled());
    // The plate is upper-cased and padded to six characters, so x7 is stored as 0000X7.
    registrar(a, "x7");
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join('\n').toStdString();
    EXPECT_EQ(leer("SELECT CONCAT(fecha, ' ', id_responsable, ' ', estado) FROM chc_cochera_cabecera"
                   " WHERE id_plantilla = '00000007'").texto(),
              "2026-06-10 40000001 1");
    // The search key is the plate, the date as yyyymmdd and the shift letter: 0000X7, 20260610 and
    // N. The first registration of the date takes N although the clock says 09:40.
    EXPECT_EQ(lineas("0000X7"), QStringList{"N 5.00 0000X720260610N 0000000000 09:40"});
    EXPECT_EQ(a.retorno.texto(), "00000007");
    EXPECT_FALSE(a.txtid_plantilla->isEnabled());
    EXPECT_EQ(a.grddetalle->cursor().num_filas(), 1);
    EXPECT_TRUE(a.txtplaca->text().isEmpty());

    frm_cochera_datos b;
    nueva(b, "8");
    // Sheet 8 is new, yet the plate gets D, because N is already taken for the date on sheet 7.
    registrar(b, "0000X7");
    EXPECT_EQ(lineas("0000X7"), (QStringList{"D 3.00 0000X720260610D 0000000000 09:40", "N 5.00 0000X720260610N 0000000000 09:40"}));

    // Both forms are tried, since the limit belongs to the plate and the date, not to a sheet.
    for (frm_cochera_datos* f : {&a, &b}) {
        msg().limpiar();
        registrar(*f, "X7");
        EXPECT_EQ(msg().textos(), QStringList{"La placa: 0000X7 ya se encuentra registrado para este día en ambos turnos, "
                                              "no se puede repetir el registro"});
    }
    EXPECT_EQ(lineas("0000X7").size(), 2);

    // The night line deleted, the plate takes the night shift again.
    msg().limpiar();
    a.grddetalle->set_fila_actual(0);
    msg().responder(Respuesta::Si);
    a.eliminar_registro();
    EXPECT_EQ(msg().textos(), (QStringList{"Esta seguro de eliminar o quitar el registro", "Se ha quitado el Item"}));
    EXPECT_EQ(a.grddetalle->cursor().num_filas(), 0);
    registrar(b, "X7");
    // Still the two messages from the deletion, so the new registration raised none. The freed N
    // is used again, now from sheet 8.
    EXPECT_EQ(msg().textos().size(), 2);
    EXPECT_EQ(lineas("0000X7"), (QStringList{"D 3.00 0000X720260610D 0000000000 09:40", "N 5.00 0000X720260610N 0000000000 09:40"}));
}

TEST_F(Plantilla, LasNegativasNoGuardanLinea) {
    frm_cochera_datos f;
    nueva(f, "9");
    // An unregistered plate opens the vehicle screen with the plate locked; cancelling registers nothing.
    guion->responder("frm_vehiculo_datos", [](ui::form_base& p) {
        auto& v = static_cast<parking::frm_vehiculo_datos&>(p);
        EXPECT_EQ(v.windowTitle(), "Nuevo registro de vehiculo");
        EXPECT_EQ(v.txtplaca->text(), "0000Q1");
        EXPECT_FALSE(v.txtplaca->isEnabled());
        v.btncancelar->click();
    });
    registrar(f, "q1");
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_vehiculo_datos"});
    EXPECT_TRUE(lineas("0000Q1").isEmpty());
    EXPECT_TRUE(msg().textos().isEmpty());

    // The van has no day tariff: its second registration of the date is refused.
    registrar(f, "B2");
    EXPECT_EQ(lineas("0000B2").filter("20260610"), QStringList{"N 8.00 0000B220260610N 0000000000 09:40"});
    registrar(f, "B2");
    EXPECT_EQ(msg().textos(), QStringList{"No existe tarifa configurada para este turno y tipo de vehiculo"});
    EXPECT_EQ(lineas("0000B2").filter("20260610").size(), 1);

    // A line billed after the sheet was read: neither deleted nor opened for editing.
    ASSERT_EQ(sentencia("UPDATE chc_cochera_detalle SET id_comprobante = 'D000000200' WHERE idbusca = '0000B220260610N'"), 1);
    msg().limpiar();
    f.grddetalle->set_fila_actual(0);
    msg().responder(Respuesta::Si);
    // The form read its grid before the line was billed, so the refusal that follows the
    // confirmation has to come from the stored row.
    f.eliminar_registro();
    EXPECT_EQ(msg().textos(), (QStringList{"Esta seguro de eliminar o quitar el registro",
                                           "Este item ya esta en un comprobante, no puede ser eliminado"}));
    EXPECT_EQ(lineas("0000B2").filter("D000000200").size(), 1);
}

TEST_F(Plantilla, UnaCabeceraIncompletaNoSeGuardaYUnaPlantillaGuardadaSeCarga) {
    struct Caso {
        const char* numero;
        bool responsable;
        const char* mensaje;
    };
    const Caso casos[] = {{"", true, "Reqiere ingresar un numero de plantilla"},
                          {"11", false, "Seleccione Responsable de la Cochera"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        frm_cochera_datos f;
        ASSERT_TRUE(f.init({Valor()}));
        f.txtid_plantilla->setText(c.numero);
        f.salir_numero();
        if (c.responsable) f.cmbresponsable->set_value("40000001");
        EXPECT_FALSE(f.txtplaca->isEnabled()) << "the plate waits for number, date and attendant";
        // Called directly although the field is disabled, so the check inside registrar_placa() is
        // tested as well as the lock.
        registrar(f, "A1");
        EXPECT_EQ(msg().textos(), QStringList{c.mensaje});
        // Two headers exist before the case starts; the same count shows that a refused plate
        // leaves no header behind.
        EXPECT_EQ(leer("SELECT COUNT(*) FROM chc_cochera_cabecera").numero().a_entero(), 2);
    }

    // Typing a stored sheet's number loads it for editing.
    frm_cochera_datos f;
    ASSERT_TRUE(f.init({Valor()}));
    f.txtid_plantilla->setText("1");
    f.salir_numero();
    EXPECT_EQ(f.windowTitle(), "Edición de Plantilla");
    EXPECT_EQ(f.accion, "E");
    EXPECT_EQ(f.grddetalle->cursor().num_filas(), 1);
    EXPECT_FALSE(f.cmbresponsable->isEnabled());
    EXPECT_EQ(f.retorno.texto(), "X") << "editing a stored sheet answers nothing";
}

TEST_F(Plantilla, UnaPlantillaCerradaSoloDejaEditarSusLineasSinFacturar) {
    frm_cochera_datos f;
    ASSERT_TRUE(f.init({Valor("00000002")}));
    EXPECT_EQ(f.windowTitle(), "Visualización de Plantilla Cerrada");
    EXPECT_FALSE(f.txtplaca->isEnabled());
    EXPECT_FALSE(f.btnbuscar->isEnabled());
    EXPECT_FALSE(f.btneliminar->isEnabled());
    const zv::Cursor& c = f.grddetalle->cursor();
    ASSERT_EQ(c.num_filas(), 2);
    // The rows are found by id so the test does not depend on the order in which the grid lists
    // them.
    const int facturada = c.localizar("id_regitro", Valor("C000000003"));
    const int libre = c.localizar("id_regitro", Valor("C000000002"));
    guion->responder_con("frm_edt_reg_cochera", Valor("X"));
    f.grddetalle->set_fila_actual(libre);
    f.editar_registro();
    f.grddetalle->set_fila_actual(facturada);
    f.editar_registro();
    // Two edits were asked for and one screen opened, for the unbilled line C000000002.
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), "C000000002");
    EXPECT_EQ(msg().textos(), QStringList{"EL Item ya esta en registrado en un comprobante"});
}

TEST_F(Plantilla, LaListaVuelveAlPeriodoElegidoYALaPlantillaCreada) {
    frm_cochera_listado l;
    ASSERT_TRUE(l.init({}));
    ASSERT_EQ(l.cmbperiodo->count(), 2);
    EXPECT_EQ(l.cmbperiodo->value(), "202606");  // newest first
    EXPECT_EQ(l.grdplantillas->cursor().num_filas(), 1);
    l.cmbperiodo->set_value("202605");
    // The period is chosen from code, so the click signal is emitted by hand to have the list read
    // that month.
    emit l.cmbperiodo->click();
    ASSERT_EQ(l.grdplantillas->cursor().num_filas(), 1);
    EXPECT_EQ(l.grdplantillas->cursor().valor(0, "id_plantilla").texto(), "00000002");

    // A sheet created in June while May is chosen: stored, listed once June is chosen.
    guion->responder("frm_cochera_datos", [](ui::form_base& p) {
        auto& f = static_cast<frm_cochera_datos&>(p);
        f.txtid_plantilla->setText("30");
        f.salir_numero();
        f.cmbresponsable->set_value("40000002");
        f.txtplaca->setText("A1");
        f.registrar_placa();
        f.cerrar();
    });
    l.btnnuevo->click();
    EXPECT_EQ(guion->aperturas().back().retorno.texto(), "00000030");
    EXPECT_EQ(l.cmbperiodo->value(), "202605");
    l.cmbperiodo->set_value("202606");
    emit l.cmbperiodo->click();
    // The June sheet present at the start and the new 00000030.
    EXPECT_EQ(l.grdplantillas->cursor().num_filas(), 2);

    // Editing a stored sheet answers "X": the list is not read again.
    guion->responder("frm_cochera_datos", [](ui::form_base& p) { p.cerrar(); });
    // Deleted behind the list's back: had the edit caused a new read, the count would fall from 2
    // to 1. Lines go before their header so that none is left without one.
    ASSERT_GE(sentencia("DELETE FROM chc_cochera_detalle WHERE id_plantilla = '00000030'"), 0);
    ASSERT_GE(sentencia("DELETE FROM chc_cochera_cabecera WHERE id_plantilla = '00000030'"), 0);
    l.btneditar->click();
    EXPECT_EQ(l.grdplantillas->cursor().num_filas(), 2);
}

}  // namespace
