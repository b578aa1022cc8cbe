// The reading screens offscreen, with the scripted message service, against the test database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "metering/frm_consumo.h"
#include "metering/frm_puestos_medidas.h"
#include "metering/frm_regmedidaserv.h"
#include "metering/frm_registro_medida_servicios.h"
#include "metering/pantallas.h"
#include "metering_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/mensajes.h"

namespace {

using metering::frm_registro_medida_servicios;
using metering::frm_regmedidaserv;
using zv::Decimal;
using zv::Valor;

// Expected amounts are built from text so that a value such as 0.664 reaches the comparison
// without passing through a double. The text has to be a well-formed number, since the parse
// result is dereferenced at once.
Decimal d(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Fixture shared by the tests below. It registers the metering screens, installs a script that
// answers modal screens, and offers helpers to open a screen, pick a period and read back what was
// stored.
class Pantallas : public metering::prueba::BaseMedidas {
protected:
    void SetUp() override {
        BaseMedidas::SetUp();
        metering::registrar_pantallas();
        // A new script for each test keeps answers and the record of opened screens from carrying
        // over. It is shared with the ui layer, so a test can go on adding answers after it has
        // been installed.
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // Passing null takes the script out of the ui layer, so that a later test in the same process
    // does not meet answers prepared here.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // The modeless per-stall screen, open on a stall.
    frm_registro_medida_servicios* abrir_puesto(const QString& id) {
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a pointer. The cast gives null when nothing opened or the screen
        // is of another type, so callers assert on the result before using it.
        const ui::Apertura a = ui::abrir("frm_registro_medida_servicios", {id});
        EXPECT_TRUE(a.abierta);
        return dynamic_cast<frm_registro_medida_servicios*>(a.pantalla);
    }
    // Moves the grid to a period, which is what makes the screen load that period's readings into
    // its boxes. An ASSERT failure here leaves just this helper, and the calling test carries on
    // with the row it had.
    static void elegir(frm_registro_medida_servicios& f, const QString& periodo) {
        const int fila = f.periodos().localizar("id_periodo", Valor(periodo));
        ASSERT_GE(fila, 0);
        f.grdperiodos->set_fila_actual(fila);
    }
    // Runs a modal screen by name; `accion` works it.
    template <class T>
    void modal(const QString& pantalla, const ui::Argumentos& args, std::function<void(T&)> accion) {
        // The answer has to be registered before the screen is opened, because the modal screen is
        // worked from inside that call. It also means that locals captured by reference in the
        // action are still alive when it runs. The cast is to a reference, so a screen of another
        // type throws std::bad_cast instead of handing over a null.
        guion->responder(pantalla, [accion](ui::form_base& f) { accion(dynamic_cast<T&>(f)); });
        EXPECT_TRUE(ui::abrir(pantalla, args).abierta);
    }
    // Reads one stored value for a stall and period. When there is no such row the result is a
    // null Valor, which the tests use to prove that nothing was written.
    Valor lectura(const char* tabla, const char* columna, const QString& puesto, const QString& periodo) {
        // Table and column names are put into the text because SQL placeholders can stand for
        // values but not for identifiers; the stall and period are bound as parameters.
        return leer(QStringLiteral("SELECT %1 FROM %2 WHERE id_puesto = ? AND id_periodo = ?")
                        .arg(QString::fromLatin1(columna), QString::fromLatin1(tabla)),
                    {puesto, periodo});
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// ---------------------------------------------------------------- frm_registro_medida_servicios

TEST_F(Pantallas, UnMedidorExternoDeLuzDejaSusCajasApagadasYNoSeRevisa) {
    // The water panel alone is filled in. The save must succeed without asking for an electricity
    // reading, although the same screen demands one for stall 00001.
    auto* f = abrir_puesto("00002");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Registro de Medida de Servicios");
    EXPECT_FALSE(f->isModal());
    // No period has been chosen yet: the first row of the list is July 2026, and the screen opens
    // on it.
    EXPECT_EQ(f->periodos().valor(0, "id_periodo").texto(), "202607");
    EXPECT_FALSE(f->luz.txtmedper->isEnabled());
    EXPECT_FALSE(f->luz.fecha->isEnabled());
    EXPECT_FALSE(f->luz.chkcambio->isEnabled());
    EXPECT_TRUE(f->agua.txtmedper->isEnabled());
    EXPECT_FALSE(f->spnmesas->isEnabled());
    EXPECT_EQ(f->agua.txtmedant->valor(), 9);  // the water reading of June
    f->agua.txtmedper->set_valor(Decimal(14));
    f->agua.fecha->mostrar_fecha(QDate(2026, 7, 26));
    f->btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Datos de Medición registrado | actualizado"});
    // 14 less the previous 9 gives 5 units, and 5 at 2.50 gives the 12.5 checked next.
    EXPECT_EQ(lectura("gen_consumo_agua", "calc_consumo", "00002", "202607").numero(), 5);
    EXPECT_EQ(lectura("gen_consumo_agua", "monto_facturar", "00002", "202607").numero(), d("12.5"));
    // A null id means no row exists, so the electricity part was skipped rather than stored with
    // empty or zero values.
    EXPECT_TRUE(lectura("gen_consumo_electrico", "id_registro", "00002", "202607").es_nulo());
    // Reloaded on the saved period, which now has its reading.
    EXPECT_EQ(f->periodos().valor(f->grdperiodos->fila_actual(), "id_periodo").texto(), "202607");
    EXPECT_FALSE(f->periodos().valor(f->grdperiodos->fila_actual(), "idreg_agu").texto().isEmpty());
    f->cerrar();
}

// Saves an old period without editing it. The unbilled electricity row is written again at the
// tariff now in force, while the billed water row must keep its amount and its user.
TEST_F(Pantallas, GrabarUnPeriodoRepreciaLaLuzYDejaElAguaFacturadaComoEstaba) {
    auto* f = abrir_puesto("00001");
    ASSERT_NE(f, nullptr);
    elegir(*f, "202606");
    EXPECT_EQ(f->luz.txtmedper->valor(), 150);
    EXPECT_TRUE(f->luz.txtmedper->isEnabled());
    EXPECT_FALSE(f->agua.txtrecibo->text().isEmpty());  // billed: it names an order line
    EXPECT_FALSE(f->agua.txtmedper->isEnabled());
    EXPECT_EQ(f->spnmesas->value(), 3);
    EXPECT_EQ(f->spndias->value(), 10);
    f->btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Datos de Medición registrado | actualizado"});
    // Entered at 0.50; the tariff in force since July is 0.664.
    EXPECT_EQ(lectura("gen_consumo_electrico", "monto_tarif", "00001", "202606").numero(), d("0.664"));
    // The reading of 150 less the previous 100 is 50 units, and 50 at 0.664 gives 33.2. At the
    // earlier 0.50 it would have been 25.
    EXPECT_EQ(lectura("gen_consumo_electrico", "monto_facturar", "00001", "202606").numero(), d("33.2"));
    // The user tells which rows were rewritten: electricity now carries US002, while the water row
    // checked below still carries US001.
    EXPECT_EQ(lectura("gen_consumo_electrico", "id_userreg", "00001", "202606").texto(), "US002");
    EXPECT_EQ(lectura("gen_consumo_agua", "id_detrec", "00001", "202606").texto(), "D000000002");
    EXPECT_EQ(lectura("gen_consumo_agua", "monto_facturar", "00001", "202606").numero(), d("37.5"));
    EXPECT_EQ(lectura("gen_consumo_agua", "id_userreg", "00001", "202606").texto(), "US001");
    // 3 tables for 10 days at 2 per table and day gives 60.
    EXPECT_EQ(leer("SELECT monto_calculo FROM gen_consumo_alquiler_mesas WHERE id_registro = 'M000000002'").numero(), 60);
    f->cerrar();
}

TEST_F(Pantallas, UnaMedidaMenorQueLaAnteriorSeRechazaYNadaSeEscribe) {
    auto* f = abrir_puesto("00001");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->luz.txtmedant->valor(), 150);
    // Counts are taken before the save so that a row added to any of the three tables shows up,
    // whatever its period.
    const long long luz = contar("gen_consumo_electrico"), agua = contar("gen_consumo_agua"),
                    mesas = contar("gen_consumo_alquiler_mesas");
    // 120 is below the previous 150. The water, tables and dates that follow are acceptable
    // entries, so the electricity reading is the sole reason for the refusal, and it must hold
    // back the other two parts as well.
    f->luz.txtmedper->set_valor(Decimal(120));
    f->luz.fecha->mostrar_fecha(QDate(2026, 7, 26));
    f->agua.txtmedper->set_valor(Decimal(40));
    f->agua.fecha->mostrar_fecha(QDate(2026, 7, 26));
    f->spnmesas->setValue(2);
    f->spndias->setValue(4);
    f->btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"La medida ingresada no puede ser menor a la anterior"});
    EXPECT_EQ(contar("gen_consumo_electrico"), luz);
    EXPECT_EQ(contar("gen_consumo_agua"), agua);
    EXPECT_EQ(contar("gen_consumo_alquiler_mesas"), mesas);

    // With the meter changed the new reading is the whole consumption.
    msg().limpiar();
    // Ticking the box drops the previous reading to 0 and locks it. The 120 refused a moment ago
    // is then accepted on the next click, with 120 - 0 = 120 units, and the stored row keeps both
    // the mark and the 0.
    f->luz.chkcambio->setChecked(true);
    EXPECT_EQ(f->luz.txtmedant->valor(), 0);
    EXPECT_FALSE(f->luz.txtmedant->isEnabled());
    f->btngrabar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Datos de Medición registrado | actualizado"});
    EXPECT_EQ(lectura("gen_consumo_electrico", "cambio_medidor", "00001", "202607").entero(), 1);
    EXPECT_EQ(lectura("gen_consumo_electrico", "med_anterior", "00001", "202607").numero(), 0);
    EXPECT_EQ(lectura("gen_consumo_electrico", "calc_consumo", "00001", "202607").numero(), 120);
    f->cerrar();
}

TEST_F(Pantallas, LasRevisionesDeUnaGrabacionCorrenAntesDeEscribir) {
    struct Caso {
        const char* caso;
        Decimal luz;
        bool fecha_luz, fecha_agua;
        int mesas, dias;
        const char* mensaje;
    };
    // Each case spoils one field of an otherwise good entry: electricity 170 (above the previous
    // 150), water 40, both dates, 2 tables and 4 days. The message therefore points to the check
    // that stopped the save.
    const std::vector<Caso> casos = {
        {"agua sin fecha", Decimal(170), true, false, 2, 4, "Ingrese fecha de medida"},
        {"luz en 0", Decimal(0), true, true, 2, 4, "Ingrese medida actual"},
        {"luz sin fecha", Decimal(170), false, true, 2, 4, "Ingrese Fecha de Registro de Medida"},
        {"sin mesas", Decimal(170), true, true, 0, 4, "Ingrese Numero de mesas alquiladas"},
        {"sin días", Decimal(170), true, true, 2, 0, "Ingrese Numero de días de alquiler"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Messages pile up in the service, so they are cleared before each case; otherwise the
        // exact list comparison would also see those of earlier cases.
        msg().limpiar();
        auto* f = abrir_puesto("00001");
        ASSERT_NE(f, nullptr);
        f->luz.txtmedper->set_valor(c.luz);
        // A null QDate leaves the date box without a date, which is how the undated cases are
        // made.
        f->luz.fecha->mostrar_fecha(c.fecha_luz ? QDate(2026, 7, 26) : QDate());
        f->agua.txtmedper->set_valor(Decimal(40));
        f->agua.fecha->mostrar_fecha(c.fecha_agua ? QDate(2026, 7, 26) : QDate());
        f->spnmesas->setValue(c.mesas);
        f->spndias->setValue(c.dias);
        f->btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        // All three tables are checked in every case. In "sin mesas", for example, both meter
        // readings are good and yet neither may be stored, which proves that the rental checks run
        // before the first write.
        EXPECT_TRUE(lectura("gen_consumo_electrico", "id_registro", "00001", "202607").es_nulo());
        EXPECT_TRUE(lectura("gen_consumo_agua", "id_registro", "00001", "202607").es_nulo());
        // The rental table keeps its period in id_perfactura, so lectura, which filters on
        // id_periodo, cannot be used for it.
        EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_consumo_alquiler_mesas WHERE id_puesto = '00001' AND id_perfactura = '202607'")
                      .entero(), 0);
        f->cerrar();
    }
}

// Every caption shows whole and the three panels stand in one column of one width. With
// ZENTAVO_CAPTURA set the screen is also saved there as a picture (run under Xvfb to look at it).
TEST_F(Pantallas, LaPantallaPorPuestoMuestraSusTextosEnterosYPanelesAlineados) {
    auto* f = abrir_puesto("00001");
    ASSERT_NE(f, nullptr);
    elegir(*f, "202606");
    // Qt settles the layout when the window is shown and its events are handled. Before that,
    // widths and positions do not reflect what the user sees, so the measurements below depend on
    // these two steps.
    f->show();
    QApplication::processEvents();
    for (QLabel* l : f->findChildren<QLabel*>()) {
        SCOPED_TRACE(l->text().toStdString());
        // Hidden widgets may not have been laid out, so their width says nothing about clipped
        // text.
        if (l->isVisible()) {
            EXPECT_GE(l->width(), l->sizeHint().width());
        }
    }
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
        // Buttons without text have no caption to cut off and are passed over.
        if (b->isVisible() && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
    }
    const QGroupBox* paneles[] = {f->luz.grupo, f->agua.grupo, f->grpmesas};
    for (const QGroupBox* g : paneles) {
        EXPECT_EQ(g->x(), f->luz.grupo->x());
        EXPECT_EQ(g->width(), f->luz.grupo->width());
    }
    // x() is relative to the parent widget, so these compare offsets inside each panel. They mean
    // that the boxes line up on screen because the panels were found to share one left edge just
    // above.
    EXPECT_EQ(f->luz.txtmedant->x(), f->agua.txtmedant->x());
    EXPECT_EQ(f->luz.txtmedant->x(), f->spnmesas->x());
    if (const QString ruta = qEnvironmentVariable("ZENTAVO_CAPTURA"); !ruta.isEmpty()) {
        // The picture format follows from the file name's suffix, so the path needs one that Qt
        // can write; otherwise save returns false and the test fails.
        EXPECT_TRUE(f->grab().save(ruta));
    }
    f->cerrar();
}

// The first two screens get a blank stall id and the third gets no argument at all. In both
// situations the opening is refused and reported through abierta.
TEST_F(Pantallas, SinPuestoLaPantallaNoSeAbre) {
    EXPECT_FALSE(ui::abrir("frm_registro_medida_servicios", {Valor("")}).abierta);
    EXPECT_FALSE(ui::abrir("frm_regmedidaserv", {Valor("")}).abierta);
    EXPECT_FALSE(ui::abrir("frm_alquiler_mesas", {}).abierta);
}

// ---------------------------------------------------------------- frm_regmedidaserv

TEST_F(Pantallas, RegMedidaServRechazaLuzMenorYMuestraLaAnteriorEntera) {
    modal<frm_regmedidaserv>("frm_regmedidaserv", {Valor("00001")}, [&](frm_regmedidaserv& f) {
        EXPECT_EQ(f.windowTitle(), "SERVICIOS DEL: A-01");
        const int jun = f.periodos().localizar("id_periodo", Valor("202606"));
        f.grdperiodos->set_fila_actual(jun);
        EXPECT_EQ(f.luz.txtmedant->valor(), 100);
        // Fails just for a box that is disabled without being read-only; an enabled box passes,
        // and so does a read-only one.
        EXPECT_FALSE(f.luz.txtmedant->isEnabled() && !f.luz.txtmedant->isReadOnly());
        EXPECT_FALSE(f.agua.txtmedida->isEnabled());  // billed
        // 90 is below the previous 100, so the update must be refused and the stored 150 must
        // stay.
        f.luz.txtmedida->set_valor(Decimal(90));
        f.btnactualizar->click();
    });
    EXPECT_EQ(msg().textos(), QStringList{"Consumo Eléctrico: Error de Medida actual"});
    EXPECT_EQ(lectura("gen_consumo_electrico", "medida", "00001", "202606").numero(), 150);
    // The rental row of the same period must also come through the refused update unchanged.
    EXPECT_EQ(leer("SELECT numdias FROM gen_consumo_alquiler_mesas WHERE id_registro = 'M000000002'").entero(), 10);
}

// The previous reading is 1234.7 in the list but appears without decimals in the box. What is
// stored has to come from the list, or the fraction would be lost from the consumption.
TEST_F(Pantallas, RegMedidaServGuardaLaAnteriorComoLaDaLaListaYNoTocaLuzSinMedidorQueFunciona) {
    modal<frm_regmedidaserv>("frm_regmedidaserv", {Valor("00004")}, [&](frm_regmedidaserv& f) {
        EXPECT_EQ(f.windowTitle(), "SERVICIOS DEL: A-04");
        EXPECT_EQ(f.periodos().valor(f.grdperiodos->fila_actual(), "id_periodo").texto(), "202607");
        EXPECT_FALSE(f.luz.grupo->isEnabled());
        // The box shows the integer part with a thousands separator, and its value is likewise
        // 1234, not 1234.7.
        EXPECT_EQ(f.agua.txtmedant->text(), "1,234");
        EXPECT_EQ(f.agua.txtmedant->valor(), 1234);
        f.agua.fecha->mostrar_fecha(QDate(2026, 7, 26));
        f.agua.txtmedida->set_valor(Decimal(1300));
        f.btnactualizar->click();
        // Reloaded on the saved period.
        EXPECT_NE(f.periodos().valor(f.grdperiodos->fila_actual(), "ca_idreg").texto(), "XXXXXXXXXX");
        // Water below the previous reading is refused too.
        f.agua.txtmedida->set_valor(Decimal(1200));
        f.btnactualizar->click();
    });
    // Two clicks leave one message: the successful save raises none on this screen and shows up as
    // a notice instead, which is checked at the end of the test.
    EXPECT_EQ(msg().textos(), QStringList{"Consumo Agua: Error de Medida actual"});
    EXPECT_EQ(lectura("gen_consumo_agua", "med_anterior", "00004", "202607").numero(), d("1234.7"));
    // Still 1300, so the refused 1200 did not overwrite the first save.
    EXPECT_EQ(lectura("gen_consumo_agua", "medida", "00004", "202607").numero(), 1300);
    // 1300 - 1234.7 = 65.3 units, and 65.3 at 2.50 gives 163.25. Taken from the box, the previous
    // reading would have given 66 units and 165.
    EXPECT_EQ(lectura("gen_consumo_agua", "calc_consumo", "00004", "202607").numero(), d("65.3"));
    EXPECT_EQ(lectura("gen_consumo_agua", "monto_facturar", "00004", "202607").numero(), d("163.25"));
    EXPECT_EQ(lectura("gen_consumo_agua", "cambio_medidor", "00004", "202607").entero(), 0);
    EXPECT_TRUE(lectura("gen_consumo_electrico", "id_registro", "00004", "202607").es_nulo());
    // The cast needs the recording notice service in the context; with another implementation it
    // gives null and the test stops here.
    auto* avisos = dynamic_cast<zv::AvisosRegistro*>(zv::ctx().avisos.get());
    ASSERT_NE(avisos, nullptr);
    EXPECT_TRUE(avisos->avisos.contains("Procesando información del Consumo Agua"));
    // No electricity notice means that part was not even attempted, which agrees with the disabled
    // panel and the null id above.
    EXPECT_FALSE(avisos->avisos.contains("Procesando información del Consumo Eléctrico"));
}

// ---------------------------------------------------------------- the stall lists

TEST_F(Pantallas, RegistrarMedidasIdPersonaVaciaYApagaLaBusqueda) {
    modal<metering::frm_registrar_medidas>("frm_registrar_medidas", {}, [&](metering::frm_registrar_medidas& f) {
        EXPECT_EQ(f.windowTitle(), "Registro de Medidas de Servicios");
        // Option 3 is the order in force at opening and has no search: the box is off, and going
        // back to this option later also empties it.
        EXPECT_EQ(f.optorden->value(), 3);
        EXPECT_FALSE(f.txtbuscar->isEnabled());
        EXPECT_EQ(f.grdpuestos->cursor().num_filas(), 4);
        f.optorden->opcion(1)->click();
        EXPECT_TRUE(f.txtbuscar->isEnabled());
        // Real key events are sent because the box turns typed letters into capitals and moves the
        // grid as the text changes. Typing "a-03" leaves "A-03" and puts the grid on stall 00003.
        QTest::keyClicks(f.txtbuscar, "a-03");
        EXPECT_EQ(f.txtbuscar->text(), "A-03");
        ASSERT_GE(f.grdpuestos->fila_actual(), 0);
        EXPECT_EQ(f.grdpuestos->cursor().valor(f.grdpuestos->fila_actual(), "id_puesto").texto(), "00003");
        f.txtbuscar->clear();
        QTest::keyClicks(f.txtbuscar, "z");
        // A search without a match leaves the grid with no current row, shown as a negative index,
        // rather than on the last stall found.
        EXPECT_LT(f.grdpuestos->fila_actual(), 0);
        f.optorden->opcion(3)->click();
        EXPECT_TRUE(f.txtbuscar->text().isEmpty());
        EXPECT_FALSE(f.txtbuscar->isEnabled());
        // A double click opens the stall's screen, a child of the list, so it takes input while
        // the modal list is open.
        const int fila = f.grdpuestos->cursor().localizar("id_puesto", Valor("00001"));
        // The row is handed straight to the method, so no mouse event is simulated.
        f.abrir_puesto(fila);
        frm_registro_medida_servicios* hija = nullptr;
        // A window with a parent is still a top-level widget in Qt, so the stall's screen is found
        // here. Closed screens are skipped because one may linger in this list after it has been
        // closed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<frm_registro_medida_servicios*>(w); p && !p->cerrado()) hija = p;
        ASSERT_NE(hija, nullptr);
        EXPECT_EQ(hija->parentWidget(), &f);
        EXPECT_FALSE(hija->isModal());
        EXPECT_TRUE(hija->isVisible());
        // The stall's screen is closed while its parent, the list, is still open.
        hija->cerrar();
    });
}

TEST_F(Pantallas, RegMedidaServicioListaLosHabilitadosConSusMarcas) {
    const ui::Apertura a = ui::abrir("frm_reg_medida_servicio");
    ASSERT_TRUE(a.abierta);
    auto* f = dynamic_cast<metering::frm_reg_medida_servicio*>(a.pantalla);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isModal());
    const zv::Cursor& c = f->grdpuestos->cursor();
    const int a02 = c.localizar("id_puesto", Valor("00002"));
    ASSERT_GE(a02, 0);
    // Stall 00002 is the one whose electricity boxes are off in the per-stall screen, so its
    // electricity mark is 0 and its water mark 1.
    EXPECT_EQ(c.valor(a02, "medluz"), Valor(0));
    EXPECT_EQ(c.valor(a02, "medagua"), Valor(1));
    // Option 4 orders the list by the person responsible. Row numbers found earlier may no longer
    // fit, so stall 00003 is located afresh before it is opened.
    f->optorden->opcion(4)->click();
    EXPECT_EQ(f->grdpuestos->cursor().valor(0, "responsable").texto(), "DIAZ ROJAS LUIS");
    // The screen opened from this list is modal, so its answer must be ready beforehand.
    guion->responder("frm_regmedidaserv", [](ui::form_base& s) { EXPECT_EQ(s.windowTitle(), "SERVICIOS DEL: A-03"); });
    f->abrir_puesto(f->grdpuestos->cursor().localizar("id_puesto", Valor("00003")));
    // Without this check the test would pass even if the screen had not opened, since the title
    // expectation in the answer would then simply not run.
    EXPECT_EQ(guion->pantallas().last(), "frm_regmedidaserv");
    f->cerrar();
}

// ---------------------------------------------------------------- single reading screens

TEST_F(Pantallas, ConsumoLuzPrimeraLecturaYCorreccion) {
    reloj_en(2026, 6);
    modal<metering::frm_consumo_luz>("frm_consumo_luz", {Valor("00003")}, [&](metering::frm_consumo_luz& f) {
        EXPECT_EQ(f.windowTitle(), "Registro de Medida en Consumo Electrico");
        EXPECT_EQ(f.txtperiodo_anterior->text(), "SIN MEDIDA");
        EXPECT_EQ(f.txtmedida_anterior->valor(), 0);
        EXPECT_EQ(f.txtperiodo_actual->text(), "JUNIO - 2026");
        f.txtmedida->set_valor(Decimal(0));
        f.btnregistrar->click();
        // A refused value leaves the screen open, so the same action can type a good one and click
        // again; the accepted save then closes it.
        EXPECT_FALSE(f.cerrado());
        f.txtmedida->set_valor(Decimal(250));
        f.btnregistrar->click();
        EXPECT_TRUE(f.cerrado());
    });
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // the comma between the two texts would split the macro's arguments.
    EXPECT_EQ(msg().textos(), (QStringList{"Debe de ingresar un valor de medida", "Registro Grabado"}));
    EXPECT_EQ(lectura("gen_consumo_electrico", "med_anterior", "00003", "202606").numero(), 0);
    EXPECT_EQ(lectura("gen_consumo_electrico", "calc_consumo", "00003", "202606").numero(), 250);
    // No date is typed on this screen; the one stored comes from the test clock.
    EXPECT_EQ(lectura("gen_consumo_electrico", "fec_medida", "00003", "202606").fecha(), QDate(2026, 6, 15));

    reloj_en(2026, 7);
    msg().limpiar();
    modal<metering::frm_consumo_luz>("frm_consumo_luz", {Valor("00003")}, [&](metering::frm_consumo_luz& f) {
        EXPECT_EQ(f.txtperiodo_anterior->text(), "JUNIO - 2026");
        EXPECT_EQ(f.txtmedida_anterior->valor(), 250);
        // June's 250 is now the previous reading, so 240 is refused and 300 is accepted.
        f.txtmedida->set_valor(Decimal(240));
        f.btnregistrar->click();
        f.txtmedida->set_valor(Decimal(300));
        f.btnregistrar->click();
    });
    EXPECT_EQ(msg().textos(), (QStringList{"La medida ingresada no puede ser menor a la anterior", "Registro Grabado"}));
    // The id is kept so that the correction below can be shown to update this row instead of
    // adding another.
    const Valor id = lectura("gen_consumo_electrico", "id_registro", "00003", "202607");
    ASSERT_FALSE(id.es_nulo());

    reloj_en(2026, 7);
    modal<metering::frm_consumo_luz>("frm_consumo_luz", {Valor("00003")}, [&](metering::frm_consumo_luz& f) {
        EXPECT_EQ(f.txtmedida->valor(), 300);
        f.txtmedida->set_valor(Decimal(310));
        f.btnregistrar->click();
    });
    EXPECT_EQ(lectura("gen_consumo_electrico", "id_registro", "00003", "202607"), id);
    EXPECT_EQ(lectura("gen_consumo_electrico", "medida", "00003", "202607").numero(), 310);
    // The correction is still measured against June's 250, not against the 300 it replaces: 310 -
    // 250 = 60 units, and 60 at 0.664 gives 39.84.
    EXPECT_EQ(lectura("gen_consumo_electrico", "calc_consumo", "00003", "202607").numero(), 60);
    EXPECT_EQ(lectura("gen_consumo_electrico", "monto_facturar", "00003", "202607").numero(), d("39.84"));
}

TEST_F(Pantallas, ConsumoAguaFacturadaSeAbreConCajaYBotonApagados) {
    // The clock goes back to June because that is the period in which this stall's water has been
    // billed.
    reloj_en(2026, 6);
    modal<metering::frm_consumo_agua>("frm_consumo_agua", {Valor("00001")}, [&](metering::frm_consumo_agua& f) {
        EXPECT_EQ(f.windowTitle(), "Registro de Medida en Consumo Agua");
        EXPECT_EQ(f.txtmedida->valor(), 35);
        EXPECT_FALSE(f.txtmedida->isEnabled());
        EXPECT_FALSE(f.btnregistrar->isEnabled());
    });
    // The unbilled electricity reading of the same period keeps its box and button.
    modal<metering::frm_consumo_luz>("frm_consumo_luz", {Valor("00001")}, [&](metering::frm_consumo_luz& f) {
        EXPECT_TRUE(f.txtmedida->isEnabled());
        EXPECT_TRUE(f.btnregistrar->isEnabled());
    });
}

TEST_F(Pantallas, AlquilerDeMesasGuardaYSeEditaElMismo) {
    modal<metering::frm_alquiler_mesas>("frm_alquiler_mesas", {Valor("00003")}, [&](metering::frm_alquiler_mesas& f) {
        EXPECT_EQ(f.windowTitle(), "Registro Alquiler Mesas");
        // Three clicks on one open screen show the order of the checks: with nothing entered the
        // days are asked for first, then the tables, and the third click saves.
        f.btnregistrar->click();
        f.spndias->setValue(5);
        f.btnregistrar->click();
        f.spnmesas->setValue(4);
        f.btnregistrar->click();
    });
    EXPECT_EQ(msg().textos(), (QStringList{"Ingrese Numero de Días", "Ingrese Mesas", "Registro de Alquiler de Mesas Grabado"}));
    // The %1 is filled in for each query. arg returns a new string, so the template itself stays
    // usable.
    const QString sql = "SELECT %1 FROM gen_consumo_alquiler_mesas WHERE id_puesto = '00003' AND id_perfactura = '202607'";
    // 4 tables for 5 days at 2 per table and day gives 40; with 6 days the edit below gives 48.
    EXPECT_EQ(leer(sql.arg("monto_calculo")).numero(), 40);
    const Valor id = leer(sql.arg("id_registro"));
    modal<metering::frm_alquiler_mesas>("frm_alquiler_mesas", {Valor("00003")}, [&](metering::frm_alquiler_mesas& f) {
        EXPECT_EQ(f.spndias->value(), 5);
        EXPECT_EQ(f.spnmesas->value(), 4);
        f.spndias->setValue(6);
        f.btnregistrar->click();
    });
    // One row with the same id shows that the second save edited the existing rental and did not
    // add another for the period.
    EXPECT_EQ(leer(sql.arg("COUNT(*)")).entero(), 1);
    EXPECT_EQ(leer(sql.arg("id_registro")), id);
    EXPECT_EQ(leer(sql.arg("monto_calculo")).numero(), 48);
}

}  // namespace
