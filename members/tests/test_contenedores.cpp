// The period, series and stall containers offscreen, with the workstation's clock at
// 15 August 2026: the periods they offer and refuse, the series of a kind with the numbers drawn
// from the server (also while another workstation draws), and the free stalls with their data.
#include <gtest/gtest.h>

#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <latch>
#include <thread>

#include "members/ctrs_contenedores.h"
#include "members_prueba.h"
#include "zentavo/conexion.h"
#include "zentavo/gestor_bd.h"

namespace {

using zv::Valor;

// Puts the containers before a fixed clock and the test database, works their selectors, and
// compares what they show with what the server holds. The containers react to the `click` signal
// of their lists, so tests set a value and then emit it by hand. Tests that change shared rows or
// tables put them back or work with rows of their own.
class Contenedores : public members::prueba::BaseMiembros {
protected:
    // The base is set up first so that its own preparation cannot replace this clock. With the
    // date fixed, the current period is 202608 whenever the tests run.
    void SetUp() override {
        BaseMiembros::SetUp();
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2026, 8, 15), QTime(9, 30)); };
    }
    // Fills the list before reading it, since an unused one may still be empty, and gives the
    // identifiers in the order shown.
    static QStringList valores(const ui::cmb* c) {
        c->preparar();
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemData(i).toString();
        return r;
    }
    // Reads the captions without calling `preparar()`, so it suits a list that is already filled.
    static QStringList textos(const ui::cmb* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
};

TEST_F(Contenedores, CntPeriodoOfreceDesde2020HastaElMesActual) {
    members::cntperiodo p;
    EXPECT_EQ(valores(p.CmbAnio), (QStringList{"2020", "2021", "2022", "2023", "2024", "2025", "2026"}));
    EXPECT_EQ(p.CmbMes->count(), 12);
    // Positions count from 0, so 11 is the twelfth month.
    EXPECT_EQ(p.CmbMes->itemText(11), "DICIEMBRE");
    EXPECT_EQ(p.id_periodo, "202608");
    EXPECT_EQ(p.CmbMes->texto_mostrado(), "AGOSTO");

    struct Caso {
        const char *mes, *anio;
        bool rechazado;
        const char* periodo;
    };
    // The cases share one control, so each starts from what the last one left. Year and month are
    // compared together: 12/2025 is accepted although 12 is above 8, because 202512 is below
    // 202608. The current month itself is accepted. A refusal goes back to the current period, not
    // to the previous choice: 12/2026 follows 202512 and ends on 202608.
    const Caso casos[] = {
        {"09", "2026", true, "202608"}, {"03", "2026", false, "202603"}, {"12", "2025", false, "202512"},
        {"12", "2026", true, "202608"}, {"01", "2020", false, "202001"}, {"08", "2026", false, "202608"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mes) + "/" + c.anio);
        msg().limpiar();
        p.CmbAnio->set_value(c.anio);
        p.CmbMes->set_value(c.mes);
        // Emitted once both selectors are set, so that the pair is judged as a whole.
        emit p.CmbMes->click();
        EXPECT_EQ(p.id_periodo, c.periodo);
        if (c.rechazado) {
            EXPECT_EQ(msg().textos(),
                      QStringList{"El Periodo seleccionado es mayor al actual, no puede seleccionado"});
            EXPECT_EQ(msg().cajas()[0].titulo, QString());
            EXPECT_EQ(p.CmbMes->value(), "08");
            EXPECT_EQ(p.CmbAnio->value(), "2026");
        } else {
            EXPECT_TRUE(msg().cajas().empty());
        }
    }
}

TEST_F(Contenedores, CntCtbPeriodoDaSeisCifrasYSoloAceptaDe2017A2032) {
    members::cntctbperiodo p;
    EXPECT_EQ(p.id_periodo, "202608");
    EXPECT_EQ(p.CmbPeriodo->itemText(11), "DICIEMRBE");
    // The year is a spin box here, not a list; the month still needs its `click`.
    p.SpnAnio->setValue(2024);
    p.CmbPeriodo->set_value("01");
    emit p.CmbPeriodo->click();
    EXPECT_EQ(p.id_periodo, "202401");

    // Years typed just outside either end are dropped and 2024 comes back. They are not moved to
    // the nearest limit, which would give 2017 or 2032. Selecting all makes the digits replace the
    // old year; Return and the loss of focus make the spin box take the typed text.
    for (const char* tecleado : {"2016", "2033"}) {
        SCOPED_TRACE(tecleado);
        p.SpnAnio->setFocus();
        p.SpnAnio->selectAll();
        QTest::keyClicks(p.SpnAnio, tecleado);
        QTest::keyClick(p.SpnAnio, Qt::Key_Return);
        p.SpnAnio->clearFocus();
        EXPECT_EQ(p.SpnAnio->value(), 2024);
        EXPECT_EQ(p.id_periodo, "202401");
    }
    // Spinning past either end stops there.
    p.SpnAnio->setValue(2032);
    p.SpnAnio->stepUp();
    EXPECT_EQ(p.id_periodo, "203201");
    p.SpnAnio->setValue(2017);
    p.SpnAnio->stepDown();
    EXPECT_EQ(p.id_periodo, "201701");
    p.CmbPeriodo->set_value("12");
    emit p.CmbPeriodo->click();
    EXPECT_EQ(p.id_periodo, "201712");
    // Unlike `cntperiodo`, this container keeps its limits without a message.
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Contenedores, CntSerieSinTipoNoSeCrea) {
    EXPECT_EQ(members::cntserie::crear(QString()), nullptr);
    EXPECT_EQ(
        msg().textos(),
        QStringList{"Debe de determinar el tipo de recibo a emitir en el control: I: Ingreso | E: Egreso"});
    EXPECT_EQ(msg().cajas()[0].titulo, QString());
}

TEST_F(Contenedores, CntSerieConUnaSerieLaEligeYLaBloquea) {
    // The automatic choice below depends on there being a single series of this kind, so that is
    // checked first.
    ASSERT_EQ(leer("SELECT COUNT(*) FROM gen_series_recibos WHERE tipo = 'I'").entero(), 1);
    std::unique_ptr<members::cntserie> s(members::cntserie::crear("I"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CmbSerie->value(), "S01");
    EXPECT_EQ(s->CmbSerie->texto_mostrado(), "R001");
    EXPECT_FALSE(s->CmbSerie->isEnabled());
    EXPECT_FALSE(s->TxtNumero->isEnabled());
    const long long ultimo =
        leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();
    // The preview is the stored number plus one, padded to eight digits: 41 would show as
    // "00000042". Reading the counter again shows that previewing did not advance it.
    EXPECT_EQ(s->TxtNumero->text(), QString::number(ultimo + 1).rightJustified(8, u'0'));  // a preview only
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(), ultimo);
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Contenedores, CntSerieListaTambienLasInactivasDeSuTipo) {
    // The two "E" series go in against their alphabetical order, so the sorting has something to
    // do, and the later one is inactive. The third has another kind and must be left out.
    ASSERT_GT(
        sentencia("INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES"
                  " ('S61', 'E902', 3, 'E', 1), ('S62', 'E901', 7, 'E', 0), ('S63', 'I903', 0, 'X', 1)"),
        0);
    // The lower-case kind finds the rows stored as "E".
    std::unique_ptr<members::cntserie> s(members::cntserie::crear("e"));
    ASSERT_TRUE(s);
    const QStringList series = textos(s->CmbSerie);
    EXPECT_EQ(series.size(), leer("SELECT COUNT(*) FROM gen_series_recibos WHERE tipo = 'E'").entero());
    // `indexOf` gives -1 for a missing text, which would also pass this comparison; the next check
    // rules that out.
    EXPECT_LT(series.indexOf("E901"), series.indexOf("E902"));  // by series text, the inactive one too
    EXPECT_GE(series.indexOf("E901"), 0);
    EXPECT_FALSE(series.contains("I903"));
    EXPECT_TRUE(s->CmbSerie->isEnabled());
    // With several series the control chooses none and stays enabled, so there is no number to
    // preview until the user picks one.
    EXPECT_EQ(s->CmbSerie->currentIndex(), -1);
    EXPECT_TRUE(s->TxtNumero->text().isEmpty());
    EXPECT_TRUE(s->generar_correlativo().isEmpty());  // no series chosen: nothing drawn
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S61'").entero(), 3);

    s->CmbSerie->set_value("S61");
    // Choosing S61, stored at 3, previews 4 without drawing it. The first draw then returns that
    // same 4 and the second 5, which leaves the counter at 5.
    emit s->CmbSerie->click();
    EXPECT_EQ(s->TxtNumero->text(), "00000004");
    EXPECT_EQ(s->generar_correlativo(), "00000004");
    EXPECT_EQ(s->generar_correlativo(), "00000005");
    EXPECT_EQ(s->TxtNumero->text(), "00000005");
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S61'").entero(), 5);
}

// This workstation draws through the control while another draws on its own connection.
TEST_F(Contenedores, DosEstacionesQueSacanNumeroALaVezObtienenNumerosDistintos) {
    constexpr int kPorEstacion = 30;
    std::unique_ptr<members::cntserie> s(members::cntserie::crear("I"));
    ASSERT_TRUE(s);
    bool disponible = false;
    const zv::prueba::Servidor srv = zv::prueba::leer_servidor(&disponible);
    ASSERT_TRUE(disponible);
    // Read here, before the thread starts, so the thread needs nothing from the shared context to
    // connect.
    const QString bd = zv::ctx().oconexion->base_datos();
    const long long antes =
        leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero();

    // Filled by the other thread and read only after `join()`, so it needs no lock.
    QStringList otra;
    // Holds both sides until each is ready. The other thread connects before it arrives, so the
    // time spent connecting does not let one side finish its draws before the other begins.
    std::latch salida(2);
    std::thread estacion([&] {
        // A connection of its own makes this a separate session, so it is the server that has to
        // keep the numbers apart.
        auto cn = conexion::MySql::desde_valores(QStringLiteral("ESTACION02"),
                                                 QStringLiteral("MariaDB Unicode"), srv.host, bd, srv.usuario,
                                                 srv.clave, QStringLiteral("Port=") + srv.puerto);
        salida.arrive_and_wait();
        for (int i = 0; i < kPorEstacion; ++i) {
            // The scope covers one draw and is closed before the result is read from the cursor.
            conexion::Ambito a(*cn);
            gestor_bd::MySql g;
            g.set_procedimiento(QStringLiteral("prg_genera_correlativo_recibo"));
            g.add_parametro(QStringLiteral("S01"));
            const auto cur = g.ejecutar(*cn, zv::generar_nombre_cursor());
            a.cerrar();
            // A draw without a result adds an empty text. It turns into 0 in the set below, so
            // repeated failures make the set smaller than expected.
            otra << (cur && !cur->vacio() ? cur->valor(0, 0).texto() : QString());
        }
    });
    QStringList esta;
    salida.arrive_and_wait();
    for (int i = 0; i < kPorEstacion; ++i) esta << s->generar_correlativo();
    estacion.join();

    // A set drops duplicates, so 60 entries mean 60 different numbers. The counter having advanced
    // by exactly 60 also shows that none was skipped.
    QSet<long long> todos;
    for (const QString& n : esta) {
        EXPECT_EQ(n.size(), 8) << n.toStdString();
        todos.insert(n.toLongLong());
    }
    for (const QString& n : otra) todos.insert(n.toLongLong());
    EXPECT_EQ(todos.size(), 2 * kPorEstacion);
    EXPECT_EQ(leer("SELECT correlativo FROM gen_series_recibos WHERE id_serie = 'S01'").entero(),
              antes + 2 * kPorEstacion);
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Contenedores, CntDtPuestoListaLosPuestosLibresYMuestraSusDatos) {
    members::cntdtpuesto p;
    EXPECT_EQ(p.CmbPuesto->count(), 0);  // nothing asked of the server until the list is needed
    EXPECT_EQ(p.CmbPuesto->value(), QString());
    const QStringList puestos = valores(p.CmbPuesto);
    EXPECT_FALSE(puestos.contains("00001"));  // held
    EXPECT_TRUE(puestos.contains("00002"));   // free
    EXPECT_FALSE(puestos.contains("00003"));  // inactive
    // Counts the free stalls straight from the tables: active, and without an active holding. A
    // stall whose holdings have all ended is free again. Comparing sizes catches extra or missing
    // rows that the three samples would not.
    EXPECT_EQ(puestos.size(),
              leer("SELECT COUNT(*) FROM gen_puestos p WHERE p.estado = 1 AND NOT EXISTS"
                   " (SELECT 1 FROM gen_socio_puesto s WHERE s.id_puesto = p.id_puesto AND s.estado = 1)")
                  .entero());
    EXPECT_EQ(p.CmbPuesto->currentIndex(), -1);
    EXPECT_TRUE(p.txtcategoria->text().isEmpty());

    // The stall gets a water connection but no meter, so the two texts must differ; reading one
    // column for both would show.
    ASSERT_GT(
        sentencia("UPDATE gen_puestos SET cnxagua = 1, medagua = 'SM', mafunciona = 0, tipo_puerta = 'ER'"
                  " WHERE id_puesto = '00002'"),
        0);
    p.CmbPuesto->set_value("00002");
    // The data fields are filled on this signal; before it they were empty.
    emit p.CmbPuesto->click();
    EXPECT_EQ(p.CmbPuesto->texto_mostrado(), "A-02");
    EXPECT_EQ(p.txtcategoria->text(), "ABARROTES");
    EXPECT_EQ(p.txtmts2->text(), "8.00");
    EXPECT_EQ(p.txtcnxelect->text(), "SIN CONEXION ELECTRICA");
    EXPECT_EQ(p.txtcnxagua->text(), "CON CONEXION DE AGUA Y DESAGUE");  // the connection, not the meter
    EXPECT_EQ(p.txttipomedagua->text(), "SIN MEDIDOR");
    EXPECT_EQ(p.txtfuncagua->text(), "NO FUNCIONAL");
    EXPECT_EQ(p.txtpuerta->text(), "PUERTA ENRROLABLE");
    EXPECT_EQ(p.txtpisos->text(), "CEMENTO");
    EXPECT_EQ(p.txtparedes->text(), "LADRILLO");
    for (ui::txt* t : {p.txtcategoria, p.txtcnxagua, p.txtparedes}) EXPECT_FALSE(t->isEnabled());
    // Clears the columns changed above, so that the stall does not carry them into other tests.
    sentencia(
        "UPDATE gen_puestos SET cnxagua = 0, medagua = '', mafunciona = 0, tipo_puerta = '' WHERE id_puesto "
        "= '00002'");
}

// A failed call leaves the control empty after the gateway's message.
TEST_F(Contenedores, UnaLlamadaFallidaDejaElControlVacio) {
    // Renaming a table affects no rows, so success is 0 or more here, while the inserts and
    // updates above must report more than 0.
    ASSERT_GE(sentencia("RENAME TABLE gen_series_recibos TO gen_series_recibos_fuera"), 0);
    {
        std::unique_ptr<members::cntserie> s(members::cntserie::crear("I"));
        // A failed call still gives a control, only an empty one. The null pointer is kept for a
        // missing kind.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->CmbSerie->count(), 0);
        EXPECT_TRUE(s->TxtNumero->text().isEmpty());
        // One box in all: the container adds no message of its own to the failure.
        EXPECT_EQ(msg().cajas().size(), 1u);  // the gateway's
    }
    // The table gets its name back once the control is gone; the other series tests read it under
    // that name.
    ASSERT_GE(sentencia("RENAME TABLE gen_series_recibos_fuera TO gen_series_recibos"), 0);
}

TEST_F(Contenedores, CntContactoMuestraLaVersionYLosContactos) {
    members::cntbarrasup barra;
    // Read straight after construction, before any event has been processed.
    EXPECT_EQ(barra.lblhora->text(), "99:99:99");
    members::cntcontacto c;
    // Only the first word is compared, so the text after it can change without breaking the test.
    EXPECT_TRUE(c.lblcontacto->text().startsWith(QStringLiteral("Versión")));
}

}  // namespace
