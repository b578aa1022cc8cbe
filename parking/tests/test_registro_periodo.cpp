// The older period sheet offscreen: a plate any number of times with its own dates and shifts,
// "P" and "XXXXXXXX" on what it writes, "X" when nothing was loaded or written, a daily sheet's
// lines kept daily when edited here, and the export without date, attendant or line dates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "parking/frm_new_registro_cochera.h"
#include "parking/frm_new_registro_cochera_periodo.h"
#include "parking_prueba.h"
#include "plataforma/excel.h"
#include "plataforma/shell.h"

namespace {

using parking::frm_addvehicplant;
using parking::frm_new_registro_cochera_periodo;
using zv::Valor;

// The period form takes its lines through the dialog alone, so the tests queue one dialogo call
// before each press of the add button. The stored lines are then read back with date and kind, the
// two fields that set this sheet apart from the daily one.
class RegistroPeriodo : public parking::prueba::BaseExportes {
protected:
    // The next line dialog answered with a vehicle of type AUTO on that date and shift.
    void dialogo(const QDate& fecha, const QString& placa, const QString& turno, const char* monto = nullptr) {
        // Captured by copy, because the reply runs after dialogo has returned. For monto just the
        // pointer is copied, so the text it points to has to live until then, as a literal does.
        guion->responder("frm_addvehicplant", [=](ui::form_base& p) {
            auto& d = static_cast<frm_addvehicplant&>(p);
            // Date and plate are filled only where the dialog leaves them to the user; a locked
            // date or a plate already given is respected.
            if (d.cntfecha1->isEnabled()) d.cntfecha1->mostrar_fecha(fecha);
            if (d.txtplaca->text().isEmpty()) d.txtplaca->setText(placa);
            d.cmbtipo->set_value("001");
            d.txtcolor->setText("ROJO");
            d.txtchofer->setText("ANA PAZ");
            d.cmbturno->set_value(turno);
            d.cmbfpago->set_value("CR");
            // The proposal goes before the typed amount, since in the other order the tariff would
            // replace it.
            d.proponer_monto();
            if (monto) d.txtmonto->setText(monto);
            d.btnagregar->click();
        });
    }
    static QStringList lineas(const QString& numero) {
        conexion::Ambito a;
        // Descending shift puts N before D within a day, and the id settles ties, so the expected
        // lists follow this order and not the order of writing.
        const auto c = gestor_bd::consultar(a.cn(),
                                            "SELECT CONCAT_WS(' ', placa, fecha, turno, importe, responsable, tipo)"
                                            " FROM proc_registro_cochera WHERE numplantilla = ? ORDER BY fecha, turno DESC, id_registro",
                                            {Valor(numero)});
        QStringList r;
        for (int f = 0; c && f < c->num_filas(); ++f) r << c->valor(f, 0).texto();
        return r;
    }
};

TEST_F(RegistroPeriodo, UnaPlacaTresVecesEnDosFechasYAmbosTurnosDaTresLineasDePeriodo) {
    frm_new_registro_cochera_periodo f;
    ASSERT_TRUE(f.init({Valor()}));
    EXPECT_EQ(f.retorno.texto(), "X");
    f.btnagregar->click();  // no number: nothing
    EXPECT_TRUE(guion->pantallas().isEmpty());
    // A number with no lines is padded, but the answer stays "X" until the first line is stored;
    // after that it is the sheet's number.
    f.txtnumplantilla->setText("30");
    f.salir_numero();
    EXPECT_EQ(f.txtnumplantilla->text(), "00000030");
    EXPECT_EQ(f.retorno.texto(), "X");
    dialogo(QDate(2026, 6, 8), "EVA01", "N");  // shorter than six: taken
    f.btnagregar->click();
    EXPECT_EQ(f.retorno.texto(), "00000030");
    dialogo(QDate(2026, 6, 8), "EVA01", "D");
    f.btnagregar->click();
    // Third line for the same plate, which the daily form would refuse. The typed 3.10 replaces
    // the night tariff of 4.00 that the first line kept.
    dialogo(QDate(2026, 6, 9), "EVA01", "N", "3.10");
    f.btnagregar->click();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join('\n').toStdString();
    EXPECT_EQ(lineas("00000030"), (QStringList{"EVA01 2026-06-08 N 4.00 XXXXXXXX P", "EVA01 2026-06-08 D 2.50 XXXXXXXX P",
                                               "EVA01 2026-06-09 N 3.10 XXXXXXXX P"}));
    EXPECT_EQ(f.grddetalle->cursor().num_filas(), 3);
    // The date leads the grid, because here it belongs to the line and can differ from row to row.
    EXPECT_EQ(f.grddetalle->cursor().columna(0).nombre, "fecha");
}

TEST_F(RegistroPeriodo, AbiertaYCerradaSinEscribirDevuelveXYUnaDiariaCargadaAquiSigueDiaria) {
    {
        // Sheet 11 handed to init is loaded and its number locked, yet the answer stays "X". The
        // daily form answers the number in the same case, so callers can't treat the two alike.
        frm_new_registro_cochera_periodo f;
        ASSERT_TRUE(f.init({Valor("11")}));
        EXPECT_EQ(f.grddetalle->cursor().num_filas(), 2);
        EXPECT_FALSE(f.txtnumplantilla->isEnabled());
        EXPECT_EQ(f.retorno.texto(), "X");
    }
    frm_new_registro_cochera_periodo f;
    ASSERT_TRUE(f.init({Valor()}));
    // A typed number that has lines gives the number as answer straight away, unlike the same kind
    // of sheet handed to init.
    f.txtnumplantilla->setText("10");
    f.salir_numero();
    EXPECT_EQ(f.retorno.texto(), "00000010");
    ASSERT_EQ(f.grddetalle->cursor().num_filas(), 3);
    // Dated 11 June, a day after the sheet's own lines. A daily sheet can thus end up with a
    // period line, and what marks it is the line's kind and not the sheet.
    dialogo(QDate(2026, 6, 11), "XYZ789", "N");
    f.btnagregar->click();
    // A daily line edited here keeps its attendant and kind.
    f.grddetalle->set_fila_actual(f.grddetalle->cursor().localizar("id_registro", Valor("R000000002")));
    guion->responder("frm_addvehicplant", [](ui::form_base& p) {
        auto& d = static_cast<frm_addvehicplant&>(p);
        EXPECT_FALSE(d.cntfecha1->isEnabled());
        d.txtmonto->setText("2.80");
        d.btnagregar->click();
    });
    f.editar_linea();
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join('\n').toStdString();
    // Both night lines of 10 June come first, so R000000002, edited to 2.80, is third although its
    // id is second. It keeps 40000001 and D, while the line added here has XXXXXXXX and P.
    EXPECT_EQ(lineas("00000010"), (QStringList{"ABC123 2026-06-10 N 4.00 40000001 D", "BBB222 2026-06-10 N 6.00 40000001 D",
                                               "ABC123 2026-06-10 D 2.80 40000001 D", "XYZ789 2026-06-11 N 4.00 XXXXXXXX P"}));
    // A billed line is refused on both.
    f.grddetalle->set_fila_actual(f.grddetalle->cursor().localizar("id_registro", Valor("R000000003")));
    msg().limpiar();
    f.eliminar_linea();
    EXPECT_EQ(msg().textos(), QStringList{"No puede eliminar este registro, es parte de un comprobante"});
}

TEST_F(RegistroPeriodo, LaExportacionSoloLlevaElNumeroYLasLineasSinFecha) {
    frm_new_registro_cochera_periodo f;
    ASSERT_TRUE(f.init({Valor("11")}));
    f.btnexportar->click();
    const QStringList l = exportados();
    ASSERT_EQ(l.size(), 1);
    const auto h = excel::leer_hoja(programa.filePath("OutFile/" + l[0]));
    ASSERT_TRUE(h);
    // C4 takes the number as on the daily sheet. C6 and C8 stay empty, because lines with their
    // own dates give no single date or attendant for a header.
    EXPECT_EQ(h->valor("C4").texto(), "00000011");
    EXPECT_TRUE(h->valor("C6").es_nulo());
    EXPECT_TRUE(h->valor("C8").es_nulo());
    EXPECT_EQ(h->valor("A11").texto(), "ABC123");
    // The second line is in row 12, directly below the first, with its amount in E12.
    EXPECT_EQ(h->valor("B12").texto(), "MOTO");
    EXPECT_EQ(h->valor("E12").numero().texto(2), "1.00");
    // Columns F to H are checked on the first line's row: the date that leads the grid must not
    // spill over to the right of the amount.
    for (int c = 6; c <= 8; ++c) EXPECT_TRUE(h->valor(11, c).es_nulo());
}

}  // namespace
