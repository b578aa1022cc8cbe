// frm_generacion_recibo_mensual offscreen, with the scripted message service: the refusals of
// the single build and the silent run over all stalls, and the delete with its checks.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include "billing/frm_generacion_recibo_mensual.h"
#include "billing/ocobros.h"
#include "puesto_prueba.h"

namespace {

using billing::Generacion;
using billing::prueba::Puesto;
using zv::Valor;

// The tests drive the screen as a user would: solo narrows the active stalls, abrir loads the list
// for July 2026, elegir_puesto picks a row and a button method acts on it. Results are read from
// three places: the message texts, the list's own data and the tables.
class PantallaPuesto : public billing::prueba::BasePuesto {
protected:
    // Only these stalls stay active.
    static void solo(const QStringList& puestos) {
        // FIND_IN_SET gives a position from 1, or 0 when the id is not in the comma-joined list,
        // so the stalls not named become inactive. Call this before abrir, which loads the list.
        sentencia(QStringLiteral("UPDATE gen_puestos SET estado = IF(FIND_IN_SET(id_puesto, ?) > 0, 1, 0)"),
                  {puestos.join(u',')});
    }
    // The screen on July 2026.
    static void abrir(billing::frm_generacion_recibo_mensual& f) {
        // An ASSERT that fails here leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(f.init({}));
        f.cmbperiodo->set_value("202607");
        f.cargar_puestos();
        ASSERT_GT(f.lstpuestos->topLevelItemCount(), 0);
    }
    // A stall with its order of July 2026, built through the screen.
    void con_orden(billing::frm_generacion_recibo_mensual& f, const QString& puesto) {
        f.elegir_puesto(puesto);
        f.generar_seleccionado();
        // Success is read from the table and not from the message. The messages are then cleared
        // so that the test sees just those of its own steps.
        ASSERT_FALSE(orden_de(puesto, "202607").isEmpty()) << msg().textos().join(u'\n').toStdString();
        msg().limpiar();
    }
    // The list's picture of each stall, as "id:si" or "id:no".
    static QStringList estados(const billing::frm_generacion_recibo_mensual& f) {
        QStringList r;
        for (int i = 0; i < f.lstpuestos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = f.lstpuestos->topLevelItem(i);
            // The tree gives the ids and their order, the screen's cursor gives the generado flag;
            // id_puesto joins the two, so their row numbers need not agree.
            const int fila = f.puestos().localizar("id_puesto", Valor(it->text(0)));
            r << it->text(0) + (f.puestos().valor(fila, "generado").texto().trimmed() == QLatin1String("1") ? ":si" : ":no");
        }
        return r;
    }
};

TEST_F(PantallaPuesto, RechazosDeLaGeneracionIndividualYCorridaSilenciosa) {
    agregar_puesto({"00401", 1, "MP", 1, 0, "", 0});  // no electricity reading
    agregar_puesto({"00402", 0, "", 0, 1, "MP", 1});  // no water reading
    agregar_puesto({"00403", 1, "SM", 0, 0, "", 0});
    agregar_puesto({"00404", 0, "", 0, 1, "SM", 0});
    agregar_puesto({"00405", 1, "MP", 1, 1, "MP", 1});
    lectura("L", "L00405", "00405", "202607", "10.00");
    lectura("A", "A00405", "00405", "202607", "2.00");
    solo({"00401", "00402", "00403", "00404", "00405"});
    billing::frm_generacion_recibo_mensual f;
    abrir(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Generación de Orden de Cobro Mensual"));
    // 00403 gets its order before the count below is taken. It then serves as the stall already
    // built, both for the single build and for the run.
    con_orden(f, "00403");
    struct Caso {
        const char* caso;
        const char* puesto;
        const char* texto;
    };
    const std::vector<Caso> casos = {
        {"ya generado", "00403", "El puesto: 00403 | P-00403 ya tiene orden de cobro generado para el periodo seleccionado"},
        {"sin lectura de luz", "00401", "Este puesto requiere el registro de consumo eléctrico"},
        {"sin lectura de agua", "00402", "Este puesto requiere el registro de consumo de agua"},
    };
    const long long ordenes = contar("SELECT COUNT(*) FROM cja_recibo_cab");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        msg().limpiar();
        f.elegir_puesto(c.puesto);
        f.generar_seleccionado();
        // Comparing the whole list also catches a second message, such as a success text after the
        // refusal.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), ordenes);
    }

    // The run asks first; No builds nothing.
    msg().limpiar();
    f.generar_todos();
    // No answer has been scripted at this point, and the question then counts as No.
    EXPECT_EQ(msg().textos(), QStringList{"Seguro de generar las orden de cobro para el Periodo: JULIO - 2026"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab"), ordenes);
    // Yes: the refused stalls are passed over without a word, the others built.
    msg().limpiar();
    // The answer must be in place before the call, because the question comes up inside
    // generar_todos.
    msg().responder(zv::Respuesta::Si);
    f.generar_todos();
    EXPECT_EQ(msg().textos(), QStringList{"Seguro de generar las orden de cobro para el Periodo: JULIO - 2026"});
    EXPECT_FALSE(f.masivo);
    // 00401 and 00402 lack their readings and stay without an order, 00403 had one before the run,
    // and 00404 and 00405 are built by it.
    EXPECT_EQ(estados(f), (QStringList{"00401:no", "00402:no", "00403:si", "00404:si", "00405:si"}));
    // Reading 10.00 gives 5.64 for electricity and 2.00 x 3.50 gives 7.00 for water, the same
    // amounts the per-stall build charges.
    EXPECT_EQ(lineas_orden(orden_de("00405", "202607")), QStringLiteral("0005=5.6400@L 0006=7.0000@A"));
    EXPECT_EQ(f.cmbperiodo->value(), QStringLiteral("202607"));
}

// The single build's message, and the list chosen again on the same period and stall.
TEST_F(PantallaPuesto, GeneracionIndividual) {
    agregar_puesto({"00410", 1, "SM", 0, 0, "", 0});
    agregar_puesto({"00411", 1, "SM", 0, 0, "", 0});
    solo({"00410", "00411"});
    billing::frm_generacion_recibo_mensual f;
    abrir(f);
    f.elegir_puesto("00411");
    f.generar_seleccionado();
    EXPECT_EQ(msg().textos(), QStringList{"Orden de Cobro: ORCB - 00000041 se genero satisfactoriamente"});
    EXPECT_EQ(f.cmbperiodo->value(), QStringLiteral("202607"));
    // 00411 is the second row, so a reload that fell back to the first row would be noticed.
    EXPECT_EQ(f.puesto_elegido(), QStringLiteral("00411"));
    EXPECT_EQ(estados(f), (QStringList{"00410:no", "00411:si"}));
    EXPECT_EQ(leer("SELECT id_persona FROM ope_recmens_puesto WHERE id_puesto = '00411'").texto(), QStringLiteral("I0000001"));
}

TEST_F(PantallaPuesto, EliminarOrden) {
    const QStringList puestos = {"00420", "00421", "00422", "00423", "00424", "00425"};
    for (const QString& p : puestos) {
        const QByteArray id = p.toLatin1();
        agregar_puesto({id.constData(), 1, "SM", 0, 1, "SM", 0});
    }
    solo(puestos);
    billing::frm_generacion_recibo_mensual f;
    abrir(f);
    // Skips 00420, which has to stay without an order for the first case.
    for (const QString& p : puestos.mid(1)) con_orden(f, p);
    // These updates put the orders straight into the state to be refused: a balance below the
    // amount stands for a part payment, castigado = 1 for a surcharge.
    sentencia("UPDATE cja_recibo_cab SET saldo = saldo - 1 WHERE idpuesto = '00421'");
    sentencia("UPDATE cja_recibo_cab SET castigado = 1 WHERE idpuesto = '00422'");
    // The rows were changed behind the screen's back, so the list is loaded again before the cases
    // run.
    f.cmbperiodo->set_value("202607");
    f.cargar_puestos();
    struct Caso {
        const char* caso;
        const char* puesto;
        int cja05;
        bool responder;
        QStringList textos;
        // A complete order counts 4: one header, the two flat lines for electricity and water, and
        // one control row. A remainder of 1 to 3 would mean a partial delete.
        long long quedan;  // headers, lines and control rows of the stall left
    };
    const std::vector<Caso> casos = {
        {"sin orden", "00420", 1, false, {"No se ha generado orden de este puesto"}, 0},
        {"pagada en parte", "00421", 1, false,
         {"No es posible eliminar esta orden, por que al parecer ya se ha efectuado operaciones en ella"}, 4},
        {"con recargo", "00422", 1, false,
         {"Este Orden de Cobro cuenta con recargo por pago a destiempo, no es posible eliminarla"}, 4},
        {"sin el atributo", "00423", 0, false, {"El usuario logueado no tiene acceso a este atributo"}, 4},
        {"respuesta No", "00424", 1, false, {"Esta seguro de eliminar la orden de cobro"}, 4},
        {"sin pagar", "00425", 1, true, {"Esta seguro de eliminar la orden de cobro", "Se ha eliminado la orden de compra"}, 0},
    };
    const QString quedan = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM cja_recibo_cab WHERE idpuesto = ?) + (SELECT COUNT(*) FROM cja_recibo_det d JOIN "
        "cja_recibo_cab c ON c.id_registro = d.id_cabecera WHERE c.idpuesto = ?) + (SELECT COUNT(*) FROM ope_recmens_puesto "
        "WHERE id_puesto = ?)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The user object is shared by the cases, so cja05 is set on each pass; otherwise the 0 of
        // 00423 would carry over to 00424 and 00425.
        zv::ctx().ouser->set("cja05", Valor(c.cja05));
        msg().limpiar();
        if (c.responder) msg().responder(zv::Respuesta::Si);
        f.elegir_puesto(c.puesto);
        // Makes sure the delete acts on the intended stall, since eliminar_orden takes no argument
        // and works on the chosen row.
        ASSERT_EQ(f.puesto_elegido(), QString::fromLatin1(c.puesto));
        f.eliminar_orden();
        EXPECT_EQ(msg().textos(), c.textos);
        EXPECT_EQ(contar(quedan, {c.puesto, c.puesto, c.puesto}), c.quedan);
    }
    EXPECT_EQ(f.puesto_elegido(), QStringLiteral("00425"));
    // value(0) yields an empty string when the filter finds nothing, so a missing row fails the
    // comparison and does not read out of range.
    EXPECT_EQ(estados(f).filter("00425").value(0), QStringLiteral("00425:no"));
}

// A failure inside the delete leaves header, lines and control row as they were, and shows no
// success.
TEST_F(PantallaPuesto, FalloDentroDelBorradoNoDejaLineasSueltas) {
    agregar_puesto({"00430", 1, "SM", 0, 1, "SM", 0});
    solo({"00430"});
    billing::frm_generacion_recibo_mensual f;
    abrir(f);
    con_orden(f, "00430");
    const QString cab = orden_de("00430", "202607");
    // The trigger makes the header's delete fail on the server, wherever in the sequence it comes.
    // Whatever was deleted before it must be undone.
    ASSERT_EQ(sentencia("CREATE TRIGGER prueba_falla_borrado BEFORE DELETE ON cja_recibo_cab FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fallo de prueba'"),
              0);
    msg().responder(zv::Respuesta::Si);
    f.elegir_puesto("00430");
    f.eliminar_orden();
    // The trigger lives in the schema and would block later header deletes too. Nothing between
    // its creation and this line may leave the test early.
    sentencia("DROP TRIGGER IF EXISTS prueba_falla_borrado");
    EXPECT_FALSE(msg().textos().contains("Se ha eliminado la orden de compra"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_cab WHERE id_registro = ?", {cab}), 1);
    // Two lines, one flat charge each for electricity and water, as both are connected without a
    // working meter.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cja_recibo_det WHERE id_cabecera = ?", {cab}), 2);
    EXPECT_EQ(orden_de("00430", "202607"), cab);
}

}  // namespace
