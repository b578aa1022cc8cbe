// The older sheet screen offscreen, on the older model's lot: a new number lists every plate ever
// registered unticked with its latest data; ticking, adding and saving writes exactly the ticked
// lines (a daily line keeps its shift, kind and attendant, a billed one stays as stored); an
// unticked saved line is deleted at once; billed lines refuse; a failed save writes no line and
// the next writes each once; the voucher asks first; the edit reaches the plate's other lines.
#include <gtest/gtest.h>

#include "billing/objeto_dialogo.h"
#include "parking/cochera.h"
#include "parking/frm_add_vehic_plantilla.h"
#include "parking/frm_registro_cochera.h"
#include "parking_prueba.h"

namespace {

using parking::frm_add_vehic_plantilla;
using parking::frm_registro_cochera;
using zv::Respuesta;
using zv::Valor;

class HojaCochera : public parking::prueba::BaseCochera {
protected:
    // The registrations of a sheet as "plate shift kind payment amount attendant date document", by plate then id.
    static QStringList registros(const QString& numero) {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(
            a.cn(),
            "SELECT CONCAT_WS(' ', placa, IF(turno = '', '-', turno), IF(tipo = '', '-', tipo), fpago, importe, responsable,"
            " fecha, id_comprobante) FROM proc_registro_cochera WHERE numplantilla = ? ORDER BY placa, id_registro",
            {Valor(numero)});
        QStringList r;
        for (int f = 0; c && f < c->num_filas(); ++f) r << c->valor(f, 0).texto();
        return r;
    }
    // The grid as "tick plate type colour owner amount cash registration".
    static QStringList grid(const frm_registro_cochera& f) {
        const zv::Cursor& c = f.grddetalle->cursor();
        QStringList r;
        for (int i = 0; i < c.num_filas(); ++i) {
            QStringList l;
            for (int col : {0, 1, 2, 3, 4}) l << c.valor(i, col).texto().trimmed();
            l << c.valor(i, 5).numero().texto(2) << c.valor(i, 6).texto() << c.valor(i, 8).texto();
            r << l.join('/');
        }
        return r;
    }
    static int fila(const frm_registro_cochera& f, const QString& placa) {
        return f.grddetalle->cursor().localizar(
            [&](const zv::Cursor& c, int i) { return c.valor(i, 1).texto().trimmed() == placa; });
    }
    static void abrir(frm_registro_cochera& f, const QString& numero) {
        ASSERT_TRUE(f.init({}));
        f.txtnumplantilla->setText(numero);
        f.salir_numero();
    }
    // The add-vehicle dialog answering with a new line.
    void nuevo_vehiculo(const QString& placa, const QString& tipo, const QString& monto, bool contado) {
        guion->responder("frm_add_vehic_plantilla", [=](ui::form_base& p) {
            auto& d = static_cast<frm_add_vehic_plantilla&>(p);
            d.txtplaca->setText(placa);
            d.cmbtipo->set_value(tipo);
            d.txtcolor->setText("BLANCO");
            d.txtpropietario->setText("EVA LUNA");
            d.txtmonto->setText(monto);
            d.chkcontado->set_value(contado ? 1 : 0);
            d.btnregistrar->click();
        });
    }
};

TEST_F(HojaCochera, UnNumeroNuevoListaCadaPlacaSinMarcarConSusUltimosDatos) {
    frm_registro_cochera f;
    abrir(f, "20");
    EXPECT_EQ(f.txtnumplantilla->text(), "00000020");
    EXPECT_FALSE(f.cntfecha1->value().has_value());
    EXPECT_TRUE(f.cntfecha1->isEnabled());
    EXPECT_TRUE(f.cmbresponsable->value().isEmpty());
    EXPECT_EQ(grid(f), (QStringList{"0/ABC123/AUTO/ROJO/ANA PAZ/2.50/1/0000000000",
                                    "0/BBB222/CAMIONETA/AZUL/JUAN RIOS/6.00/0/0000000000",
                                    "0/CCC333/MOTO/NEGRO/LUZ VERA/1.00/1/0000000000"}));
    // The search moves to the first plate beginning with what is typed.
    f.txtbuscar->setText("bb");
    f.buscar("bb");
    EXPECT_EQ(f.grddetalle->fila_actual(), 1);

    // Nothing is added, edited or written while the date or the attendant is missing.
    f.agregar_vehiculo();
    f.editar_linea();
    EXPECT_TRUE(guion->pantallas().isEmpty());
    struct Paso {
        std::function<void()> llenar;
        const char* mensaje;
    };
    const Paso pasos[] = {
        {[&] { f.txtnumplantilla->clear(); }, "Ingrese numero de plantilla"},
        {[&] { f.txtnumplantilla->setText("00000020"); }, "Ingrese fecha"},
        {[&] { f.cntfecha1->mostrar_fecha(QDate(2026, 6, 12)); }, "Seleccione responsable"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje);
        p.llenar();
        msg().limpiar();
        EXPECT_FALSE(f.grabar());
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(p.mensaje)});
    }
    // With everything but no tick: nothing written, the message still shown.
    f.cmbresponsable->set_value("40000002");
    msg().limpiar();
    EXPECT_TRUE(f.grabar());
    EXPECT_EQ(msg().textos(), QStringList{"Datos de Plantilla Grabados"});
    EXPECT_TRUE(registros("00000020").isEmpty());
    EXPECT_FALSE(f.cntfecha1->isEnabled());
}

TEST_F(HojaCochera, GrabarEscribeSoloLasMarcadasYGuardaLoQueLaHojaNoMuestra) {
    frm_registro_cochera f;
    abrir(f, "10");
    // The daily sheet's registrations come ticked with the sheet's date and attendant, locked.
    EXPECT_EQ(f.cntfecha1->value(), QDate(2026, 6, 10));
    EXPECT_EQ(f.cmbresponsable->value(), "40000001");
    EXPECT_FALSE(f.cntfecha1->isEnabled());
    EXPECT_EQ(grid(f), (QStringList{"1/ABC123/AUTO/ROJO/ANA PAZ/4.00/1/R000000001",
                                    "1/ABC123/AUTO/ROJO/ANA PAZ/2.50/1/R000000002",
                                    "1/BBB222/CAMIONETA/AZUL/JUAN RIOS/6.00/0/R000000003",
                                    "0/CCC333/MOTO/NEGRO/LUZ VERA/1.00/1/0000000000"}));
    f.marcar(fila(f, "CCC333"));
    nuevo_vehiculo("new777", "002", "7.5", false);
    f.agregar_vehiculo();
    EXPECT_EQ(grid(f).last(), "1/NEW777/CAMIONETA/BLANCO/EVA LUNA/7.50/0/0000000000");
    EXPECT_TRUE(registros("00000010").filter("NEW777").isEmpty());  // nothing written before the save

    msg().limpiar();
    ASSERT_TRUE(f.grabar());
    EXPECT_EQ(msg().textos(), QStringList{"Datos de Plantilla Grabados"});
    EXPECT_EQ(registros("00000010"), (QStringList{"ABC123 N D CT 4.00 40000001 2026-06-10 0000000000",
                                                  "ABC123 D D CT 2.50 40000001 2026-06-10 0000000000",
                                                  "BBB222 N D CR 6.00 40000001 2026-06-10 D000000099",
                                                  "CCC333 - - CT 1.00 40000001 2026-06-10 0000000000",
                                                  "NEW777 - - CR 7.50 40000001 2026-06-10 0000000000"}));
    // Built again: the new lines now carry their registrations.
    EXPECT_EQ(grid(f).filter("0000000000"), QStringList());

    // Unticking a saved line deletes it at once; ticked and saved again it is a new registration.
    const QString antes = f.grddetalle->cursor().valor(fila(f, "CCC333"), 8).texto();
    f.marcar(fila(f, "CCC333"));
    EXPECT_TRUE(registros("00000010").filter("CCC333").isEmpty());
    EXPECT_EQ(grid(f).filter("CCC333"), QStringList{"0/CCC333/MOTO/NEGRO/LUZ VERA/1.00/1/0000000000"});
    f.marcar(fila(f, "CCC333"));
    ASSERT_TRUE(f.grabar());
    EXPECT_EQ(registros("00000010").filter("CCC333").size(), 1);
    const QString despues = f.grddetalle->cursor().valor(fila(f, "CCC333"), 8).texto();
    EXPECT_NE(despues, antes);
    EXPECT_NE(despues, "0000000000");
}

TEST_F(HojaCochera, UnaLineaFacturadaNoSeDesmarcaNiSeEdita) {
    frm_registro_cochera f;
    abrir(f, "10");
    const int b = fila(f, "BBB222");
    msg().limpiar();
    f.marcar(b);
    EXPECT_EQ(msg().textos(),
              QStringList{"No es posible modificar esta linea, ya se encuentra como componente de un comprobante"});
    f.grddetalle->set_fila_actual(b);
    msg().limpiar();
    f.editar_linea();
    EXPECT_EQ(msg().textos(), QStringList{"Esta linea ya ha tiene generado comprobante, no es posible editarlo"});
    EXPECT_TRUE(guion->pantallas().isEmpty());
    EXPECT_EQ(grid(f).filter("BBB222"), QStringList{"1/BBB222/CAMIONETA/AZUL/JUAN RIOS/6.00/0/R000000003"});

    // Billed by another workstation after the sheet was built: the delete is refused by the
    // server, the sheet is built again and shows the line billed.
    ASSERT_EQ(sentencia("UPDATE proc_registro_cochera SET id_comprobante = 'D000000300' WHERE id_registro = 'R000000001'"), 1);
    msg().limpiar();
    f.marcar(fila(f, "ABC123"));
    EXPECT_EQ(msg().textos(),
              QStringList{"No es posible modificar esta linea, ya se encuentra como componente de un comprobante"});
    EXPECT_EQ(leer("SELECT COUNT(*) FROM proc_registro_cochera WHERE id_registro = 'R000000001'").numero().a_entero(), 1);
    // Saved while billed elsewhere, the line stays as the voucher left it.
    ASSERT_TRUE(f.grabar());
    EXPECT_EQ(registros("00000010").first(), "ABC123 N D CT 4.00 40000001 2026-06-10 D000000300");

    // The line update answers 0 on a billed registration and refuses one that is gone.
    const datos::Cochera cochera;
    EXPECT_EQ(cochera.actualizar_linea_hoja("R000000001", "ABC123", "001", "AZUL", "X", "CR", zv::Decimal(9)), 0);
    EXPECT_EQ(leer("SELECT color FROM proc_registro_cochera WHERE id_registro = 'R000000001'").texto(), "ROJO");
    EXPECT_FALSE(cochera.actualizar_linea_hoja("R000000999", "ABC123", "001", "AZUL", "X", "CR", zv::Decimal(9)));
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "El registro de cochera no existe");
}

TEST_F(HojaCochera, UnFalloEnLaTerceraLineaNoEscribeNingunaYLaSiguienteEscribeCadaUnaUnaVez) {
    frm_registro_cochera f;
    abrir(f, "30");
    f.cntfecha1->mostrar_fecha(QDate(2026, 6, 12));
    f.cmbresponsable->set_value("40000002");
    for (const char* p : {"ABC123", "BBB222", "CCC333"}) f.marcar(fila(f, p));
    nuevo_vehiculo("DDD444", "001", "4", true);
    f.agregar_vehiculo();
    nuevo_vehiculo("EEE555", "001", "4", true);
    f.agregar_vehiculo();
    ASSERT_GE(sentencia("CREATE TRIGGER zt_cochera_rechaza BEFORE INSERT ON proc_registro_cochera FOR EACH ROW"
                        " IF NEW.placa = 'CCC333' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rechazo de prueba';"
                        " END IF"),
              0);
    EXPECT_FALSE(f.grabar());
    EXPECT_TRUE(registros("00000030").isEmpty());
    EXPECT_EQ(grid(f).filter("/0000000000").size(), 5);  // still unsaved on screen
    ASSERT_GE(sentencia("DROP TRIGGER zt_cochera_rechaza"), 0);
    ASSERT_TRUE(f.grabar());
    EXPECT_EQ(registros("00000030"), (QStringList{"ABC123 - - CT 2.50 40000002 2026-06-12 0000000000",
                                                  "BBB222 - - CR 6.00 40000002 2026-06-12 0000000000",
                                                  "CCC333 - - CT 1.00 40000002 2026-06-12 0000000000",
                                                  "DDD444 - - CT 4.00 40000002 2026-06-12 0000000000",
                                                  "EEE555 - - CT 4.00 40000002 2026-06-12 0000000000"}));
}

// The per-day voucher screen is opened by name, not modal, on the saved sheet.
TEST_F(HojaCochera, ElComprobantePreguntaAntesYAbreLaPantallaConElNumero) {
    frm_registro_cochera f;
    abrir(f, "40");
    f.cntfecha1->mostrar_fecha(QDate(2026, 6, 12));
    f.cmbresponsable->set_value("40000001");
    f.marcar(fila(f, "ABC123"));
    msg().responder(Respuesta::No);
    f.generar_comprobante();
    EXPECT_TRUE(registros("00000040").isEmpty());
    EXPECT_TRUE(guion->pantallas().isEmpty());
    ASSERT_FALSE(msg().cajas().empty());
    EXPECT_EQ(msg().cajas().back().texto, "Confirme la generación del comprobante");
    EXPECT_EQ(msg().cajas().back().titulo, "Confirme Acción");

    msg().responder(Respuesta::Si);
    f.generar_comprobante();
    EXPECT_EQ(registros("00000040").size(), 1);
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_genera_comprobante_cochera"});
    EXPECT_EQ(guion->aperturas().front().argumentos.front().texto(), "00000040");
    EXPECT_TRUE(guion->aperturas().front().mostrada) << "the saved cash line is billable";
}

TEST_F(HojaCochera, EditarLaLineaLlevaLosDatosATodasLasLineasDeLaPlacaConSusPropiosIds) {
    frm_registro_cochera f;
    abrir(f, "10");
    f.grddetalle->set_fila_actual(fila(f, "ABC123"));
    guion->responder("frm_add_vehic_plantilla", [](ui::form_base& p) {
        auto& d = static_cast<frm_add_vehic_plantilla&>(p);
        EXPECT_EQ(d.txtplaca->text(), "ABC123");
        EXPECT_EQ(d.txtmonto->valor().texto(2), "4.00");
        d.txtcolor->setText("VERDE");
        d.txtmonto->setText("3");
        d.chkcontado->set_value(0);
        d.btnregistrar->click();
    });
    f.editar_linea();
    EXPECT_EQ(grid(f).filter("ABC123"), (QStringList{"1/ABC123/AUTO/VERDE/ANA PAZ/3.00/0/R000000001",
                                                     "1/ABC123/AUTO/VERDE/ANA PAZ/3.00/0/R000000002"}));
    // Closed without "Registrar": nothing changes.
    guion->responder("frm_add_vehic_plantilla", [](ui::form_base& p) { p.cerrar(); });
    f.grddetalle->set_fila_actual(fila(f, "CCC333"));
    const QStringList antes = grid(f);
    f.editar_linea();
    EXPECT_EQ(grid(f), antes);
    ASSERT_TRUE(f.grabar());
    EXPECT_EQ(registros("00000010").filter("ABC123"), (QStringList{"ABC123 N D CR 3.00 40000001 2026-06-10 0000000000",
                                                                   "ABC123 D D CR 3.00 40000001 2026-06-10 0000000000"}));
    EXPECT_EQ(leer("SELECT GROUP_CONCAT(color) FROM proc_registro_cochera WHERE numplantilla = '00000010'"
                   " AND placa = 'ABC123'").texto(),
              "VERDE,VERDE");
}

}  // namespace
