// The electricity and water control and the table rental register offscreen, with the scripted
// message service and the workstation clock fixed, against the test database.
#include <gtest/gtest.h>

#include "metering/frm_control_consumo.h"
#include "metering/frm_registro_alquiler_mesas.h"
#include "metering/pantallas.h"
#include "metering_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/parametros.h"

namespace {

using metering::frm_control_consumo_electrico;
using metering::frm_reg_medida_electricidad;
using metering::frm_registro_alqmesas;
using metering::frm_registro_alquiler_mesas;
using zv::Decimal;
using zv::Valor;

// The parse result is dereferenced without a test, so the text has to be a valid decimal. Starting
// from text keeps values such as 0.664 exact, where a double could not hold them.
Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

class Control : public metering::prueba::BaseMedidas {
protected:
    // Puts a fresh script in place for the test and fixes two parameters: set01 is the unit price
    // of a table rental (2), and set04 the day of the month from which the rental list opens on
    // the current month (10).
    void SetUp() override {
        BaseMedidas::SetUp();
        // A skip or fatal failure in the base SetUp leaves that function alone, so without this
        // test the lines below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        metering::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        zv::ctx().oparametros->set("set01", Valor(2));
        zv::ctx().oparametros->set("set04", Valor(10));
    }
    // The script is installed globally, so it is taken out here to keep its answers from reaching
    // a later test. GoogleTest runs this even when SetUp returned early.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // Gives null when the screen that opened is not a T, so callers assert on the pointer before
    // using it. EXPECT is used because ASSERT needs a function that returns void.
    template <class T>
    T* abrir(const QString& pantalla, const ui::Argumentos& args) {
        const ui::Apertura a = ui::abrir(pantalla, args);
        EXPECT_TRUE(a.abierta);
        return dynamic_cast<T*>(a.pantalla);
    }
    // Moves the stall grid to the given stall; the history grid then shows that stall's periods,
    // which fila_periodo() searches. A failed ASSERT leaves this helper and not the calling test.
    static void elegir_puesto(frm_control_consumo_electrico& f, const char* id) {
        const int fila = f.grdpuestos->cursor().localizar("id_puesto", Valor(id));
        ASSERT_GE(fila, 0);
        f.grdpuestos->set_fila_actual(fila);
    }
    // Looks in the history as loaded at the moment, so the stall has to be chosen first. The index
    // is looked up again after a save, because the history has been read anew by then.
    static int fila_periodo(const frm_control_consumo_electrico& f, const char* periodo) {
        return f.grdmedidas->cursor().localizar("id_periodo", Valor(periodo));
    }
    // Double-clicks a history row; `accion` works the reading dialog.
    void medida(frm_control_consumo_electrico& f, const char* periodo, std::function<void(frm_reg_medida_electricidad&)> accion) {
        // The answer has to be registered before abrir_medida(), since the dialog opens and is
        // worked inside that call. The action is captured by copy because the script keeps the
        // lambda after this helper returns. The cast to a reference throws if a different form
        // arrives.
        guion->responder("frm_reg_medida_electricidad",
                         [accion](ui::form_base& s) { accion(dynamic_cast<frm_reg_medida_electricidad&>(s)); });
        const int fila = fila_periodo(f, periodo);
        ASSERT_GE(fila, 0);
        f.abrir_medida(fila);
    }
    // Table and column are spliced into the text because a placeholder cannot stand for an
    // identifier; stall and period are bound. The result is null when there is no such reading,
    // which the tests use to prove that nothing was stored.
    Valor lectura(const char* tabla, const char* columna, const QString& puesto, const QString& periodo) {
        return leer(QStringLiteral("SELECT %1 FROM %2 WHERE id_puesto = ? AND id_periodo = ?")
                        .arg(QString::fromLatin1(columna), QString::fromLatin1(tabla)),
                    {puesto, periodo});
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

TEST_F(Control, ElServicioDaElTituloYLaListaDePuestos) {
    struct Caso {
        Valor argumento;
        const char* titulo;
        int puestos;
    };
    // The null argument must behave like "E": same title and same two stalls. Water lists three,
    // so the count shows that the service also filters the stalls and does not just change the
    // caption.
    const std::vector<Caso> casos = {
        {Valor("E"), "Registro de Consumo Electrico", 2},
        {Valor("A"), "Registro de Consumo de Agua y Desagüe", 3},
        {Valor(), "Registro de Consumo Electrico", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        auto* f = abrir<frm_control_consumo_electrico>("frm_control_consumo_electrico", {c.argumento});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f->grdpuestos->cursor().num_filas(), c.puestos);
        EXPECT_EQ(f->grdpuestos->fila_actual(), 0);
        // Row 0 is current on opening and its history is already loaded, with no click needed.
        EXPECT_FALSE(f->grdmedidas->cursor().vacio());
        f->cerrar();
    }
}

TEST_F(Control, UnaLecturaFacturadaSeAbreSoloParaVer) {
    auto* f = abrir<frm_control_consumo_electrico>("frm_control_consumo_electrico", {Valor("E")});
    ASSERT_NE(f, nullptr);
    elegir_puesto(*f, "00001");
    medida(*f, "202605", [](frm_reg_medida_electricidad& m) {
        EXPECT_EQ(m.windowTitle(), "Modificación de Registro de Medida");
        EXPECT_EQ(m.txtmedida_actual->valor(), 100);
        EXPECT_FALSE(m.fecmedida->isEnabled());
        EXPECT_FALSE(m.txtmedida_actual->isEnabled());
        EXPECT_FALSE(m.btnregistrar->isEnabled());
        // Calling the method directly passes by the disabled button, so this checks that
        // registrar() itself leaves a billed reading alone.
        m.registrar();
        EXPECT_FALSE(m.cerrado());
    });
    // "X" is what the dialog returns when it ends without saving; a save returns "S".
    EXPECT_EQ(guion->aperturas().back().retorno, Valor("X"));
    EXPECT_EQ(lectura("gen_consumo_electrico", "monto_tarif", "00001", "202605").numero(), d("0.5"));
    f->cerrar();
}

TEST_F(Control, UnaLecturaNuevaSeGuardaYLuegoSeModificaLaMisma) {
    auto* f = abrir<frm_control_consumo_electrico>("frm_control_consumo_electrico", {Valor("E")});
    ASSERT_NE(f, nullptr);
    elegir_puesto(*f, "00003");
    medida(*f, "202607", [](frm_reg_medida_electricidad& m) {
        EXPECT_EQ(m.windowTitle(), "Registro de Medida");
        EXPECT_EQ(m.txtid_puesto->text(), "00003");
        EXPECT_EQ(m.txtperiodo->text(), "JULIO - 2026");
        EXPECT_FALSE(m.txtmedida_actual->isEnabled());  // no date yet
        // The date unlocks the reading box, so it has to be given before the reading.
        m.fecmedida->mostrar_fecha(QDate(2026, 7, 26));
        EXPECT_TRUE(m.txtmedida_actual->isEnabled());
        m.txtmedida_actual->set_valor(Decimal(20));
        // Stands for the user leaving the box, which works out the consumption. The stall has no
        // earlier reading, so it is 20 - 0 = 20.
        m.salir_medida();
        EXPECT_EQ(m.txtcalculo->valor(), 20);
        m.registrar();
        EXPECT_TRUE(m.cerrado());
    });
    EXPECT_EQ(guion->aperturas().back().retorno, Valor("S"));
    const Valor id = lectura("gen_consumo_electrico", "id_registro", "00003", "202607");
    ASSERT_FALSE(id.es_nulo());
    // The tariff is stored with the reading and gives the amount: 20 x 0.664 = 13.28.
    EXPECT_EQ(lectura("gen_consumo_electrico", "monto_tarif", "00003", "202607").numero(), d("0.664"));
    EXPECT_EQ(lectura("gen_consumo_electrico", "monto_facturar", "00003", "202607").numero(), d("13.28"));
    EXPECT_EQ(lectura("gen_consumo_electrico", "fec_medida", "00003", "202607").fecha(), QDate(2026, 7, 26));

    // The history was read again: the row names the stored reading now.
    EXPECT_EQ(f->grdmedidas->cursor().valor(fila_periodo(*f, "202607"), "id_registro"), id);
    // The row now carries an identifier, so the same double click opens the stored reading for
    // change instead of a new one.
    medida(*f, "202607", [](frm_reg_medida_electricidad& m) {
        EXPECT_EQ(m.windowTitle(), "Modificación de Registro de Medida");
        EXPECT_EQ(m.txtmedida_actual->valor(), 20);
        // Here the value goes to registrar() without salir_medida(), and the stored consumption
        // must still follow it: 35 - 0 = 35.
        m.txtmedida_actual->set_valor(Decimal(35));
        m.registrar();
    });
    // The same identifier and a count of one show that the second save updated the row and did not
    // insert another.
    EXPECT_EQ(lectura("gen_consumo_electrico", "id_registro", "00003", "202607"), id);
    EXPECT_EQ(lectura("gen_consumo_electrico", "medida", "00003", "202607").numero(), 35);
    EXPECT_EQ(lectura("gen_consumo_electrico", "calc_consumo", "00003", "202607").numero(), 35);
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_consumo_electrico WHERE id_puesto = '00003'").entero(), 1);
    f->cerrar();
}

TEST_F(Control, UnaLecturaMenorQueLaAnteriorSeRechaza) {
    auto* f = abrir<frm_control_consumo_electrico>("frm_control_consumo_electrico", {Valor("A")});
    ASSERT_NE(f, nullptr);
    elegir_puesto(*f, "00002");
    medida(*f, "202607", [](frm_reg_medida_electricidad& m) {
        // The earlier reading is 9, so the 7 typed below would give a consumption of -2.
        EXPECT_EQ(m.txtmedida_anterior->valor(), 9);
        m.fecmedida->mostrar_fecha(QDate(2026, 7, 26));
        m.txtmedida_actual->set_valor(Decimal(7));
        m.registrar();
        EXPECT_FALSE(m.cerrado());
        // The refusal leaves the dialog open, so the script has to close it.
        m.cerrar();
    });
    EXPECT_EQ(msg().textos(), QStringList{"La medida ingresada no puede ser menor a la anterior"});
    EXPECT_TRUE(lectura("gen_consumo_agua", "id_registro", "00002", "202607").es_nulo());
    f->cerrar();
}

// ---------------------------------------------------------------- table rental register

TEST_F(Control, ElPrimerDiaDeListadoEsElDeSet04) {
    // The day is fitted to the month: 31 in June becomes the 30th and 0 becomes the 1st. An empty
    // period gives an invalid date, which callers have to test for.
    EXPECT_EQ(metering::primer_dia_listado("202607", 10), QDate(2026, 7, 10));
    EXPECT_EQ(metering::primer_dia_listado("202606", 31), QDate(2026, 6, 30));
    EXPECT_EQ(metering::primer_dia_listado("202602", 0), QDate(2026, 2, 1));
    EXPECT_FALSE(metering::primer_dia_listado("", 10).isValid());

    const QDateTime nueve(QDate(2026, 7, 9), QTime(9, 0)), diez(QDate(2026, 7, 10), QTime(9, 0));
    // The clock is set before the screen opens, because opening decides whether to load the list.
    // On 9 July, one day short of set04, it stays empty.
    zv::ctx().reloj_estacion = [nueve] { return nueve; };
    auto* f = abrir<frm_registro_alquiler_mesas>("frm_registro_alquiler_mesas", {});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Registro de Alquiler de Mesas en Puesto");
    EXPECT_TRUE(f->grdalquileres->cursor().vacio());
    // Setting the combo from code is followed by elegir(), which plays the user's pick.
    f->cntperiodo1->CmbMes->set_value("06");
    f->cntperiodo1->elegir();
    EXPECT_TRUE(f->grdalquileres->cursor().vacio());  // a pick reads nothing by itself
    f->btncargar->click();
    // periodo_lista() names the period that was loaded, which can differ from the one picked in
    // the combos.
    EXPECT_EQ(f->periodo_lista(), "202606");
    EXPECT_EQ(f->grdalquileres->cursor().num_filas(), 2);
    f->cerrar();

    // The screen is opened a second time because the date is weighed on opening: on the 10th
    // itself the July list loads at once.
    zv::ctx().reloj_estacion = [diez] { return diez; };
    f = abrir<frm_registro_alquiler_mesas>("frm_registro_alquiler_mesas", {});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->periodo_lista(), "202607");
    EXPECT_EQ(f->grdalquileres->cursor().num_filas(), 2);
    EXPECT_EQ(f->grdalquileres->cursor().valor(0, "desc_puesto").texto(), "A-01");
    f->cerrar();
}

TEST_F(Control, UnAlquilerSeCalculaAlSalirYGuardaElDiaYElPeriodoDeLaLista) {
    auto* f = abrir<frm_registro_alquiler_mesas>("frm_registro_alquiler_mesas", {});
    ASSERT_NE(f, nullptr);
    // June is picked but not loaded, so combos and list now disagree. The rental saved below has
    // to go to July, the period of the rows on view.
    f->cntperiodo1->CmbMes->set_value("06");
    f->cntperiodo1->elegir();
    ASSERT_EQ(f->periodo_lista(), "202607");  // not read again: the list keeps its period
    guion->responder("frm_registro_alqmesas", [](ui::form_base& s) {
        auto& m = dynamic_cast<frm_registro_alqmesas&>(s);
        EXPECT_EQ(m.windowTitle(), "Registro de Alquiler de Mesa");
        EXPECT_EQ(m.txtperiodo->text(), "JULIO - 2026");
        EXPECT_EQ(m.txtconcepto->text(), "ALQUILER DE MESAS");
        EXPECT_EQ(m.txtvalor_unitario->valor(), 2);
        EXPECT_EQ(m.txtmonto->valor(), 0);
        m.txtnum_mesas->set_valor(Decimal(2));
        m.txtdias->set_valor(Decimal(5));
        m.registrar();  // nothing until a box is left
        EXPECT_FALSE(m.cerrado());
        // Plays leaving a box: 2 tables x 5 days x unit price 2 = 20. Until then the amount is 0
        // and registrar() does not save.
        m.calcular();
        EXPECT_EQ(m.txtmonto->valor(), 20);
        m.registrar();
        EXPECT_TRUE(m.cerrado());
    });
    f->abrir_alquiler(f->grdalquileres->cursor().localizar("id_puesto", Valor("00003")));
    EXPECT_EQ(guion->aperturas().back().retorno, Valor("S"));
    // The July condition is part of the check: a rental saved under the June pick would not be
    // found here.
    const QString sql = "SELECT %1 FROM gen_consumo_alquiler_mesas WHERE id_puesto = '00003' AND id_perfactura = '202607'";
    EXPECT_EQ(leer(sql.arg("monto_calculo")).numero(), 20);
    EXPECT_EQ(leer(sql.arg("desde")).fecha(), QDate(2026, 7, 27));
    // Read again and positioned on the same stall, which now has its rental.
    const int fila = f->grdalquileres->fila_actual();
    ASSERT_GE(fila, 0);
    EXPECT_EQ(f->grdalquileres->cursor().valor(fila, "id_puesto").texto(), "00003");
    EXPECT_NE(f->grdalquileres->cursor().valor(fila, "id_registro").texto(), "0000000000");
    f->cerrar();
}

TEST_F(Control, UnAlquilerFacturadoSeAbreSoloParaVer) {
    auto* f = abrir<frm_registro_alquiler_mesas>("frm_registro_alquiler_mesas", {});
    ASSERT_NE(f, nullptr);
    f->cntperiodo1->CmbMes->set_value("05");
    f->cntperiodo1->elegir();
    // Without this click the list would keep the period it opened with, and the billed May rental
    // would not be among its rows.
    f->btncargar->click();
    guion->responder("frm_registro_alqmesas", [](ui::form_base& s) {
        auto& m = dynamic_cast<frm_registro_alqmesas&>(s);
        EXPECT_EQ(m.windowTitle(), "Modificación de Registro de Alquiler de Mesa");
        EXPECT_FALSE(m.txtnum_mesas->isEnabled());
        EXPECT_FALSE(m.txtdias->isEnabled());
        EXPECT_FALSE(m.btnregistrar->isEnabled());
    });
    // The scripted action presses nothing, so the dialog ends with "X" and the stored amount must
    // still be 20.
    f->abrir_alquiler(f->grdalquileres->cursor().localizar("id_puesto", Valor("00001")));
    EXPECT_EQ(guion->aperturas().back().retorno, Valor("X"));
    EXPECT_EQ(leer("SELECT monto_calculo FROM gen_consumo_alquiler_mesas WHERE id_registro = 'M000000001'").numero(), 20);
    f->cerrar();
}

}  // namespace
