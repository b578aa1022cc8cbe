// The older daily sheet and its line dialog offscreen, with the workstation's clock at 10/06/2026:
// the number padded and a sheet loaded locked, a known plate by night then by day and never a
// third time, an unknown plate through the dialog, the dialog's checks, lines billed elsewhere
// after loading, the period line edited here, the number freed, and the export read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "parking/frm_new_registro_cochera.h"
#include "parking_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"

namespace {

using parking::frm_addvehicplant;
using parking::frm_new_registro_cochera;
using zv::Valor;

// Tests act on the form through its own widgets and handlers, then read proc_registro_cochera
// directly, so a check on lineas sees what was stored and not what the grid shows. Replies to a
// dialog have to be queued in guion before the action that opens it, and msg() keeps adding up
// texts until it is cleared.
class RegistroCochera : public parking::prueba::BaseExportes {
protected:
    // The registrations of a sheet as "plate shift payment amount attendant document kind", by id.
    static QStringList lineas(const QString& numero) {
        conexion::Ambito a;
        // Ordering by id_registro gives the lines in the order they were numbered. CONCAT_WS skips
        // null columns instead of leaving a gap, so a field stored as null would shorten the
        // string and fail the comparison. The last "D" or "P" before the date is the line's kind,
        // not its shift.
        const auto c = gestor_bd::consultar(a.cn(),
                                            "SELECT CONCAT_WS(' ', placa, turno, fpago, importe, responsable, id_comprobante, tipo,"
                                            " fecha) FROM proc_registro_cochera WHERE numplantilla = ? ORDER BY id_registro",
                                            {Valor(numero)});
        QStringList r;
        // A query that fails gives an empty list, the same as a sheet with no lines.
        for (int f = 0; c && f < c->num_filas(); ++f) r << c->valor(f, 0).texto();
        return r;
    }
    // Setting the text from code does not move the focus, so the handler for leaving the field is
    // called by hand; it is what pads the number and loads the sheet.
    static void numero(frm_new_registro_cochera& f, const QString& n) {
        f.txtnumplantilla->setText(n);
        f.salir_numero();
    }
    // The click runs the whole registration before it returns, including a dialog if one opens, so
    // the table can be read right after this call.
    static void registrar(frm_new_registro_cochera& f, const QString& placa) {
        f.txtplaca->setText(placa);
        f.btnregistrar->click();
    }
};

TEST_F(RegistroCochera, UnNumeroSeRellenaYUnaPlantillaConLineasSeCargaBloqueada) {
    frm_new_registro_cochera f;
    ASSERT_TRUE(f.init({Valor()}));
    EXPECT_EQ(f.retorno.texto(), "X");
    EXPECT_EQ(f.cntfecha1->value(), QDate(2026, 6, 10));
    EXPECT_FALSE(f.txtplaca->isEnabled());
    // Sheet 4512 has no lines yet: the number is padded to eight digits, but it stays editable and
    // the answer stays "X", because nothing has been loaded or written.
    numero(f, "4512");
    EXPECT_EQ(f.txtnumplantilla->text(), "00004512");
    EXPECT_TRUE(f.txtnumplantilla->isEnabled());
    EXPECT_EQ(f.retorno.texto(), "X");

    // Sheet 10 already has three lines. Loading it locks number, date and attendant, so the header
    // can't drift away from the lines stored under it, and the answer becomes the padded number at
    // once.
    numero(f, "10");
    EXPECT_EQ(f.txtnumplantilla->text(), "00000010");
    EXPECT_EQ(f.cntfecha1->value(), QDate(2026, 6, 10));
    EXPECT_EQ(f.cmbresponsable->value(), "40000001");
    for (QWidget* w : {static_cast<QWidget*>(f.txtnumplantilla), static_cast<QWidget*>(f.cntfecha1),
                       static_cast<QWidget*>(f.cmbresponsable)})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(f.retorno.texto(), "00000010");
    const zv::Cursor& c = f.grddetalle->cursor();
    ASSERT_EQ(c.num_filas(), 3);
    EXPECT_EQ(c.valor(2, "placa").texto(), "BBB222");
    // The grid shows the description of the type, while the table stores its code, as "002"
    // further down.
    EXPECT_EQ(c.valor(2, "tipo").texto(), "CAMIONETA");
    EXPECT_TRUE(f.grddetalle->isColumnHidden(7));

    // A number handed to init takes the same path as a typed one: "11" is padded and loaded. The
    // date is then the sheet's own, 1 June, and not the clock's 10 June.
    frm_new_registro_cochera g;
    ASSERT_TRUE(g.init({Valor("11")}));
    EXPECT_EQ(g.retorno.texto(), "00000011");
    EXPECT_EQ(g.cntfecha1->value(), QDate(2026, 6, 1));
}

TEST_F(RegistroCochera, UnaPlacaConocidaEntraDeNocheLuegoDeDiaYNoUnaTerceraVez) {
    frm_new_registro_cochera f;
    ASSERT_TRUE(f.init({Valor()}));
    numero(f, "4512");
    // With a number and an attendant set, the plate field is open; set_value is enough here, with
    // no click to emit.
    f.cmbresponsable->set_value("40000002");
    ASSERT_TRUE(f.txtplaca->isEnabled());
    registrar(f, "abc12");  // five characters: nothing
    EXPECT_TRUE(lineas("00004512").isEmpty());
    EXPECT_TRUE(guion->pantallas().isEmpty());
    // The plate goes in as lower case and is stored as ABC123. This first line also fixes the
    // sheet: the answer becomes its number, the number field locks and the plate field empties for
    // the next vehicle.
    registrar(f, "abc123");
    EXPECT_EQ(f.retorno.texto(), "00004512");
    EXPECT_FALSE(f.txtnumplantilla->isEnabled());
    EXPECT_TRUE(f.txtplaca->text().isEmpty());
    // No shift is chosen by the test. The form gives N to the first entry and D to the second,
    // each with its own tariff: 4.00, then 2.50.
    registrar(f, "ABC123");
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join('\n').toStdString();
    const QStringList dos = {"ABC123 N CT 4.00 40000002 0000000000 D 2026-06-10",
                             "ABC123 D CT 2.50 40000002 0000000000 D 2026-06-10"};
    EXPECT_EQ(lineas("00004512"), dos);
    // Both shifts are now taken, so a third entry has none left. It must be refused with a message
    // and leave the two stored lines as they were.
    registrar(f, "ABC123");
    EXPECT_EQ(msg().textos(), QStringList{"Un vehiculo solo puede registarse dos veces en una plantilla"});
    EXPECT_EQ(lineas("00004512"), dos);
    // No dialog opened in the whole test: a known plate brings its vehicle data with it.
    EXPECT_TRUE(guion->pantallas().isEmpty());
    // Read after the refused third entry, so a refusal that moved this counter on would show as
    // something other than 7.
    EXPECT_EQ(leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'PRC01'").texto(), "7");
}

TEST_F(RegistroCochera, UnaPlacaSinDatosPasaPorElDialogoConLaFechaDeLaPlantilla) {
    frm_new_registro_cochera f;
    ASSERT_TRUE(f.init({Valor("10")}));
    // The reply runs when the form opens the dialog, inside registrar. The cast holds because the
    // reply is tied to that screen's name.
    guion->responder("frm_addvehicplant", [](ui::form_base& p) {
        auto& d = static_cast<frm_addvehicplant&>(p);
        // The dialog gets the sheet's date and keeps it locked, so a line added from a daily sheet
        // can't fall on another day. The plate typed in the form comes across too.
        EXPECT_EQ(d.cntfecha1->value(), QDate(2026, 6, 10));
        EXPECT_FALSE(d.cntfecha1->isEnabled());
        EXPECT_EQ(d.txtplaca->text(), "NEW001");
        EXPECT_EQ(d.btnagregar->text(), "Agregar");
        d.cmbtipo->set_value("002");
        d.txtcolor->setText("VERDE");
        d.txtchofer->setText("RIOS | HNOS");  // a pipe of the owner's stays in its field
        d.cmbturno->set_value("D");
        d.cmbfpago->set_value("CR");
        // Setting type and shift from code does not refresh the amount, so the proposal is asked
        // for by hand.
        d.proponer_monto();
        EXPECT_EQ(d.txtmonto->valor().texto(2), "0.00");  // the van's day tariff
        // The proposed 0.00 would be refused on confirming, so an amount has to be typed for this
        // van to be accepted.
        d.txtmonto->setText("3");
        d.btnagregar->click();
    });
    registrar(f, "NEW001");
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_addvehicplant"});
    // The dialog never asks for the attendant: 40000001 comes from the loaded sheet. The shift and
    // payment are the ones chosen in the dialog, and the amount is the typed 3 with two decimals.
    EXPECT_EQ(lineas("00000010").filter("NEW001"), QStringList{"NEW001 D CR 3.00 40000001 0000000000 D 2026-06-10"});
    // There is no separator between type code and colour, hence "002VERDE". The driver's text must
    // come back with its pipe, although the dialog hands its fields over joined by pipes.
    EXPECT_EQ(leer("SELECT CONCAT(id_tipo, color, '/', chofer) FROM proc_registro_cochera WHERE placa = 'NEW001'").texto(),
              "002VERDE/RIOS | HNOS");
    EXPECT_EQ(f.grddetalle->cursor().num_filas(), 4);

    // Closed without confirming: nothing written.
    guion->responder_con("frm_addvehicplant", Valor("X"));
    registrar(f, "NEW002");
    EXPECT_EQ(lineas("00000010").size(), 4);
}

TEST_F(RegistroCochera, ElDialogoCompruebaEnOrdenYRespetaElMontoEscrito) {
    frm_addvehicplant d;
    // Opened without a date, the dialog leaves the date open and holds the plate and type locked;
    // the plate is found enabled later, once a date has been shown.
    ASSERT_TRUE(d.init({Valor(), Valor(), Valor()}));
    EXPECT_EQ(d.retorno.texto(), "X");
    EXPECT_TRUE(d.cntfecha1->isEnabled());
    EXPECT_FALSE(d.txtplaca->isEnabled());
    EXPECT_FALSE(d.cmbtipo->isEnabled());
    struct Paso {
        std::function<void()> llenar;
        const char* mensaje;
    };
    // The steps add up: a step fills one more field and keeps the earlier ones, so the message it
    // gets shows both which check fails next and that the previous ones now pass. Reordering the
    // steps, or the dialog's checks, breaks the match.
    const Paso pasos[] = {
        {[] {}, "Ingrese fecha"},
        {[&] { d.cntfecha1->mostrar_fecha(QDate(2026, 6, 9)); }, "Ingrese Placa del Vehiculo"},
        {[&] { d.txtplaca->setText("zz9"); }, "Seleccione tipo de vehiculo"},
        {[&] { d.cmbtipo->set_value("001"); }, "Ingrese color del vehiculo"},
        {[&] { d.txtcolor->setText("ROJO"); }, "Ingrese Propietario / Chofer"},
        {[&] { d.txtchofer->setText("ANA"); }, "Seleccione Turno"},
        {[&] {
             d.cmbturno->set_value("N");
             d.proponer_monto();
         },
         "Seleccione Forma de Pago"},
        {[&] {
             d.cmbfpago->set_value("CT");
             d.txtmonto->setText("0");
         },
         "No puede cobrar 0.00"},
        {[&] { d.txtmonto->setText("-1.50"); }, "No puede cobrar 0.00"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje);
        p.llenar();
        // Cleared after filling, so just what the button itself reports is compared.
        msg().limpiar();
        d.btnagregar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(p.mensaje)});
        EXPECT_FALSE(d.cerrado());
    }
    EXPECT_TRUE(d.txtplaca->isEnabled());
    // Asking for the proposal again replaces the -1.50 left by the last step with the night
    // tariff. The 3.7 typed next must survive the confirmation, which shows that confirming does
    // not propose again.
    d.cmbturno->set_value("N");
    d.proponer_monto();
    EXPECT_EQ(d.txtmonto->valor().texto(2), "4.00");
    d.txtmonto->setText("3.7");
    d.btnagregar->click();
    EXPECT_TRUE(d.cerrado());
    // The position of the fields matters to whoever splits this answer. The type travels twice, as
    // the description AUTO in third place and as the code 001 in ninth; the plate is in capitals,
    // the amount has two decimals, and the ten zeros are the document number of an unbilled line.
    EXPECT_EQ(d.retorno.texto(), "09/06/2026|ZZ9|AUTO|ROJO|ANA|N|CT|3.70|001|0000000000");
    // The hard cases for joining and splitting: a separator inside a field, a field ending in a
    // backslash right before the separator, and an empty field. Four fields must come back as the
    // same four.
    EXPECT_EQ(parking::partir_campos_linea(parking::unir_campos_linea({"A|B", "C\\", "", "D"})),
              (QStringList{"A|B", "C\\", "", "D"}));

    // A known plate of six fills the vehicle's latest data and proposes its tariff.
    frm_addvehicplant e;
    ASSERT_TRUE(e.init({Valor(QDate(2026, 6, 11)), Valor(), Valor()}));
    e.txtplaca->setText("ABC123");
    // Sheet 11 holds ABC123 on 1 June with shift N and payment CR under a higher id. The D, CT and
    // 2.50 expected here match the line of 10 June, so the latest line is not the one with the
    // highest id.
    e.salir_placa();
    EXPECT_EQ(e.cmbtipo->value(), "001");
    EXPECT_EQ(e.txtcolor->text(), "ROJO");
    EXPECT_EQ(e.cmbturno->value(), "D");
    EXPECT_EQ(e.cmbfpago->value(), "CT");
    EXPECT_EQ(e.txtmonto->valor().texto(2), "2.50");
}

TEST_F(RegistroCochera, UnaLineaFacturadaPorOtraEstacionTrasCargarNoSeEditaNiSeBorra) {
    frm_new_registro_cochera f;
    ASSERT_TRUE(f.init({Valor("10")}));
    // The update runs on another connection, as a second workstation would, once the form has
    // loaded. The grid therefore still holds the line as unbilled. The count of 1 makes sure the
    // line was really found and changed.
    zv::prueba::en_estaciones(1, [](int, conexion::MySql& cn) {
        conexion::Ambito a(cn);
        EXPECT_EQ(gestor_bd::ejecutar_sentencia(
                      cn, "UPDATE proc_registro_cochera SET id_comprobante = 'D000000300' WHERE id_registro = 'R000000001'"),
                  1);
    });
    ASSERT_EQ(f.grddetalle->cursor().valor(0, "id_registro").texto(), "R000000001");
    f.grddetalle->set_fila_actual(0);
    // Because the grid is out of date, the dialog still opens, in its editing form: "Actualizar"
    // on the button and the date locked. The refusal has to come later, when the change is
    // written.
    guion->responder("frm_addvehicplant", [](ui::form_base& p) {
        auto& d = static_cast<frm_addvehicplant&>(p);
        EXPECT_EQ(d.btnagregar->text(), "Actualizar");
        EXPECT_FALSE(d.cntfecha1->isEnabled());
        d.txtmonto->setText("9");
        d.btnagregar->click();
    });
    f.editar_linea();
    // Two parts joined by a line break: the general text for a command that failed, then the
    // reason. The refusals that follow carry the reason alone.
    EXPECT_EQ(msg().textos(),
              QStringList{"No se ha podido ejecuta el comando\nNo puede eliminar este registro, es parte de un comprobante"});
    msg().limpiar();
    f.grddetalle->set_fila_actual(0);
    f.eliminar_linea();
    EXPECT_EQ(msg().textos(), QStringList{"No puede eliminar este registro, es parte de un comprobante"});
    // The amount is still 4.00 and not the 9 typed in the dialog, and the line was not deleted.
    EXPECT_EQ(lineas("00000010").first(), "ABC123 N CT 4.00 40000001 D000000300 D 2026-06-10");
    // The grid now knows: neither is tried again.
    msg().limpiar();
    // The dialog opened by the first edit is still on record; without clearing it the check for no
    // screens below would fail. The refusal for an edit uses the same wording as the one for a
    // deletion.
    guion->limpiar();
    f.grddetalle->set_fila_actual(0);
    f.editar_linea();
    EXPECT_EQ(msg().textos(), QStringList{"No puede eliminar este registro, es parte de un comprobante"});
    EXPECT_TRUE(guion->pantallas().isEmpty());
}

TEST_F(RegistroCochera, UnaLineaDePeriodoEditadaAquiGuardaSuResponsableYSuClase) {
    frm_new_registro_cochera f;
    ASSERT_TRUE(f.init({Valor("11")}));
    // The row is looked up by id so the test does not depend on the order of the grid, and the
    // check that follows stops it from selecting a row that does not exist.
    const int fila = f.grddetalle->cursor().localizar("id_registro", Valor("R000000004"));
    ASSERT_GE(fila, 0);
    f.grddetalle->set_fila_actual(fila);
    guion->responder("frm_addvehicplant", [](ui::form_base& p) {
        auto& d = static_cast<frm_addvehicplant&>(p);
        EXPECT_EQ(d.cntfecha1->value(), QDate(2026, 6, 1));
        d.txtmonto->setText("4.5");
        d.btnagregar->click();
    });
    f.editar_linea();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join('\n').toStdString();
    // This form writes "D" and the chosen attendant on lines it adds, but an edit must keep what
    // the line had: kind P and XXXXXXXX. The amount is what changes, to 4.50.
    EXPECT_EQ(lineas("00000011").first(), "ABC123 N CR 4.50 XXXXXXXX 0000000000 P 2026-06-01");
}

TEST_F(RegistroCochera, QuitarLaUnicaLineaLiberaElNumero) {
    frm_new_registro_cochera f;
    ASSERT_TRUE(f.init({Valor()}));
    numero(f, "20");
    f.cmbresponsable->set_value("40000001");
    // No dialog is scripted, so this relies on CCC333 being a known plate.
    registrar(f, "CCC333");
    ASSERT_EQ(lineas("00000020").size(), 1);
    msg().limpiar();
    f.grddetalle->set_fila_actual(0);
    f.eliminar_linea();
    EXPECT_EQ(msg().textos(), QStringList{"Registro Eliminado"});
    EXPECT_TRUE(lineas("00000020").isEmpty());
    EXPECT_TRUE(f.grddetalle->cursor().vacio());
    // Registering the line locked these three fields. With the sheet empty again its number is
    // free, so they all open.
    EXPECT_TRUE(f.txtnumplantilla->isEnabled());
    EXPECT_TRUE(f.cntfecha1->isEnabled());
    EXPECT_TRUE(f.cmbresponsable->isEnabled());
}

TEST_F(RegistroCochera, LaExportacionLlenaLaCopiaDeLaPlantillaEnElOrdenDeLaGrilla) {
    frm_new_registro_cochera f;
    ASSERT_TRUE(f.init({Valor("10")}));
    f.btnexportar->click();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join('\n').toStdString();
    const QStringList l = exportados();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].endsWith(".xlsx"));
    EXPECT_FALSE(abiertos.isEmpty());
    QString error;
    const auto h = excel::leer_hoja(programa.filePath("OutFile/" + l[0]), QString(), &error);
    ASSERT_TRUE(h) << error.toStdString();
    // Header cells of the template: C4 takes the number, C6 a real date and C8 the attendant's
    // name instead of the code 40000001. simplified() evens out the spaces between the parts of
    // the name.
    EXPECT_EQ(h->valor("C4").texto(), "00000010");
    EXPECT_EQ(h->valor("C6").fecha(), QDate(2026, 6, 10));
    EXPECT_EQ(h->valor("C8").texto().simplified(), "HUAMAN SOTO PEDRO");
    const char* const filas[3][5] = {{"ABC123", "AUTO", "ROJO", "ANA PAZ", "4.00"},
                                     {"ABC123", "AUTO", "ROJO", "ANA PAZ", "2.50"},
                                     {"BBB222", "CAMIONETA", "AZUL", "JUAN RIOS", "6.00"}};
    // Lines start at row 11 and column A, counted from 1, so the third line's amount is in E13.
    // The amount is read as a number, which a cell holding text would not match. Inside this loop
    // f is the row, not the form.
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(h->valor(11 + f, c + 1).texto(), filas[f][c]);
        EXPECT_EQ(h->valor(11 + f, 5).numero().texto(2), filas[f][4]);
    }
    // Row 14 comes right after the third line and must be empty.
    EXPECT_TRUE(h->valor(14, 1).es_nulo());

    // Without its template the export stops with a message, and the count stays at the one file
    // from the first export.
    QFile::remove(programa.filePath("Plantillas/pltCochera.xlsx"));
    f.btnexportar->click();
    EXPECT_EQ(msg().textos(), QStringList{"La plantilla no existe"});
    EXPECT_EQ(exportados().size(), 1);
}

}  // namespace
