// The date pickers. The test clock stands at Monday 2026-07-27.
#include <QKeyEvent>
#include <QSpinBox>
#include <QTest>

#include "prueba_ui.h"
#include "ui/cntfecha.h"

namespace {

using Fechas = PruebaUi;

// The list index counts from 0, so month 3 selects index 2. The click signal is emitted by hand to
// stand for the user's choice, since a value set from code is no user action.
void mostrar_mes(ui::cntfecha& f, int anio, int mes) {
    f.SpAnio->setValue(anio);
    f.CmbMes->setCurrentIndex(mes - 1);
    emit f.CmbMes->click();
}

// Buttons shown, first and last, and every caption in order.
void comprobar_calendario(const ui::calendario& c, int primero, int ultimo) {
    EXPECT_EQ(c.primer_boton(), primero);
    EXPECT_EQ(c.ultimo_boton(), ultimo);
    // The grid has 42 buttons, six weeks of seven; those outside the month must be hidden, not
    // just left without a caption.
    for (int n = 1; n <= 42; ++n) {
        const bool visible = n >= primero && n <= ultimo;
        // isHidden tells whether the button itself was hidden, so it works on a control that is
        // never shown; isVisible would be false for every button here.
        EXPECT_EQ(!c.boton(n)->isHidden(), visible) << "Btn" << n;
        if (visible) {
            // The day is the button number less primero plus one, padded to two digits: with
            // primero 7, button 7 reads 01 and button 37 reads 31.
            EXPECT_EQ(c.boton(n)->text(), QStringLiteral("%1").arg(n - primero + 1, 2, 10, QLatin1Char('0')));
        }
    }
}

TEST_F(Fechas, ElCalendarioColocaCadaMesDesdeSuDiaDeLaSemana) {
    struct Caso {
        // primero is the weekday of the 1st with Monday as 1, and ultimo is primero plus the
        // length of the month less one: February 2024 starts on a Thursday, which gives 4 and 4 +
        // 29 - 1 = 32.
        int anio, mes, primero, ultimo;
    };
    const Caso casos[] = {
        {2020, 3, 7, 37},   // starts on a Sunday, 31 days
        {2024, 2, 4, 32},   // leap February from a Thursday
        {2024, 4, 1, 30},   // starts on a Monday
        {2021, 2, 1, 28},   // 28 days from a Monday: four full rows
        {2023, 2, 3, 30},
        {2052, 12, 7, 37},
    };
    // One control goes through all the months, so buttons shown for a longer one must be hidden
    // again: March 2020 reaches button 37 and the next case stops at 32.
    ui::cntfecha f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.anio << "-" << c.mes);
        mostrar_mes(f, c.anio, c.mes);
        comprobar_calendario(*f.dias(), c.primero, c.ultimo);
    }
    // The selfecha generation must lay out March 2020 (index 2) exactly as the newer control does.
    ui::selfecha::cntfecha s;
    s.SpAnio->setValue(2020);
    s.CmbMes->setCurrentIndex(2);
    emit s.CmbMes->click();
    comprobar_calendario(*s.dias(), 7, 37);
    // The column headings are found by object name, Label1 to Label7, and run from Monday to
    // Sunday, which is the week order the button numbers rely on.
    for (int c = 1; c <= 7; ++c) {
        const auto* l = f.dias()->findChild<QLabel*>(QStringLiteral("Label%1").arg(c));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->text(), QStringList({"LUN", "MAR", "MIE", "JUE", "VIE", "SAB", "DOM"}).at(c - 1));
    }
}

// Counts by the colour of the caption. Hidden buttons are left out, so a colour on a button
// outside the month does not count.
int botones_azules(const ui::calendario& c) {
    int n = 0;
    for (int i = 1; i <= 42; ++i)
        if (!c.boton(i)->isHidden() && c.boton(i)->palette().color(QPalette::ButtonText) == ui::calendario::kAzulHoy) ++n;
    return n;
}

TEST_F(Fechas, SoloElDiaDeHoyVaEnAzul) {
    ui::cntfecha f;
    // With no date held, the calendar still opens on the month of the test clock, while value
    // stays empty.
    EXPECT_EQ(f.CmbMes->value(), QStringLiteral("07"));
    EXPECT_EQ(f.SpAnio->value(), 2026);
    EXPECT_FALSE(f.value()) << "no date until one is typed, picked or set";
    EXPECT_EQ(botones_azules(*f.dias()), 1);
    // July 2026 starts on a Wednesday: the 27th is button 29.
    EXPECT_EQ(f.dias()->boton(29)->palette().color(QPalette::ButtonText), ui::calendario::kAzulHoy);
    // One month forward is August 2026, where no button may be blue although button 29 is still
    // shown with another day; going back must paint it again.
    f.Command3->click();
    EXPECT_EQ(botones_azules(*f.dias()), 0);
    f.Command2->click();
    EXPECT_EQ(botones_azules(*f.dias()), 1);
    EXPECT_EQ(f.dias()->boton(29)->text(), QStringLiteral("27"));
}

TEST_F(Fechas, MesAnteriorYSiguienteCruzanLosAnios) {
    ui::cntfecha f;
    // mes_final is the two-digit text that the month list gives as its value, while mes is the
    // plain number used to choose the starting month.
    struct Caso {
        int anio, mes;
        bool siguiente;
        int anio_final;
        const char* mes_final;
        int primero;
    };
    const Caso casos[] = {
        {2020, 1, false, 2019, "12", 7},  // December 2019 starts on a Sunday
        {2020, 12, true, 2021, "01", 5},  // January 2021 starts on a Friday
        {2024, 3, false, 2024, "02", 4},
        {2024, 2, true, 2024, "03", 5},
        {1926, 1, false, 1926, "01", 5},  // nothing before the first year of the list
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.anio << "-" << c.mes << (c.siguiente ? " siguiente" : " anterior"));
        // Each case sets its own starting month, so the result does not depend on where the
        // previous case ended.
        mostrar_mes(f, c.anio, c.mes);
        (c.siguiente ? f.Command3 : f.Command2)->click();
        EXPECT_EQ(f.SpAnio->value(), c.anio_final);
        EXPECT_EQ(f.CmbMes->value(), QString::fromLatin1(c.mes_final));
        // The first button shows that the days were laid out again, not just the year and month
        // boxes changed. The 1926 case must leave all three as they were.
        EXPECT_EQ(f.dias()->primer_boton(), c.primero);
    }
}

TEST_F(Fechas, LaCajaDeFechaLlevaElValorYVaciarlaLoQuita) {
    ui::cntfecha f;
    // mostrar_fecha sets the value and also the text, the month list, the year and the grid: March
    // 2024 starts on a Friday, hence button 5.
    f.mostrar_fecha(QDate(2024, 3, 5));
    EXPECT_EQ(f.value(), QDate(2024, 3, 5));
    EXPECT_EQ(f.TxtFecha->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(f.CmbMes->value(), QStringLiteral("03"));
    EXPECT_EQ(f.SpAnio->value(), 2024);
    EXPECT_EQ(f.dias()->primer_boton(), 5);

    // Refused: not a date. The box goes back to the value held.
    f.TxtFecha->setText(QStringLiteral("31/02/2024"));
    // Setting the text moves no focus, so the leaving step is called directly. It is what turns
    // the text into the value, or puts the old text back.
    f.salir_fecha();
    EXPECT_EQ(f.value(), QDate(2024, 3, 5));
    EXPECT_EQ(f.TxtFecha->text(), QStringLiteral("05/03/2024"));

    // Outside the years of the year box, still a date.
    f.TxtFecha->setText(QStringLiteral("1/1/1900"));
    f.salir_fecha();
    EXPECT_EQ(f.value(), QDate(1900, 1, 1));
    f.TxtFecha->setText(QStringLiteral("15/08/2060"));
    f.salir_fecha();
    EXPECT_EQ(f.value(), QDate(2060, 8, 15));
    EXPECT_EQ(f.TxtFecha->text(), QStringLiteral("15/08/2060"));

    // Emptied: no date any more (the screen must not save the one the user removed).
    f.TxtFecha->clear();
    f.salir_fecha();
    // The empty state must show in both readings: value holds nothing and valor is null.
    EXPECT_FALSE(f.value());
    EXPECT_TRUE(f.valor().es_nulo());

    // A screen setting the value directly leaves the box alone.
    f.set_value(QDate(2025, 1, 2));
    // The box is still empty from the clear above: unlike mostrar_fecha, set_value does not write
    // the text.
    EXPECT_EQ(f.TxtFecha->text(), QString());
    EXPECT_EQ(f.valor(), zv::Valor(QDate(2025, 1, 2)));
}

TEST_F(Fechas, ElegirUnDiaLoPoneEnLaCajaYCierraSalvoEvitaAchique) {
    struct Caso {
        bool evita_achique;
        bool abierto_despues;
    };
    // The first flag goes into the design of the control, the second is whether the calendar is
    // still open after a day is picked.
    for (const Caso c : {Caso{false, false}, Caso{true, true}}) {
        SCOPED_TRACE(c.evita_achique);
        // The first field of Diseno, which loads today's date, is off here, so the value can come
        // only from the day picked.
        ui::cntfecha f(ui::cntfecha::Diseno{false, c.evita_achique}, nullptr);
        mostrar_mes(f, 2024, 2);
        f.Command1->click();
        EXPECT_TRUE(f.extendido());
        f.dias()->boton(32)->click();  // 29 February 2024
        EXPECT_EQ(f.TxtFecha->text(), QStringLiteral("29/02/2024"));
        EXPECT_EQ(f.fecha_caja(), QDate(2024, 2, 29)) << "the box holds it before the user leaves";
        EXPECT_EQ(f.extendido(), c.abierto_despues);
        // In the first case the pick closed the calendar and this press opens it again; in the
        // second it is already open and the press must not close it.
        f.Command1->click();
        EXPECT_TRUE(f.extendido()) << "the button opens a closed calendar; with evita_achique it stays open";
        f.salir_fecha();
        EXPECT_EQ(f.value(), QDate(2024, 2, 29));
    }
}

TEST_F(Fechas, BloquearElControlBloqueaYCierraElCalendario) {
    ui::cntfecha f;
    f.Command1->click();
    ASSERT_TRUE(f.extendido());
    // QWidget::setEnabled is not virtual, so a call through the base pointer cannot reach a
    // redefinition in cntfecha. The control has to react to the change of state itself.
    QWidget* como_widget = &f;
    como_widget->setEnabled(false);
    EXPECT_FALSE(f.extendido());
    EXPECT_FALSE(f.panel()->isEnabled());
    EXPECT_FALSE(f.TxtFecha->isEnabled());
    // Enabling the control again must give back the panel and the button, or it would stay locked
    // after its first lock.
    como_widget->setEnabled(true);
    EXPECT_TRUE(f.panel()->isEnabled());
    EXPECT_TRUE(f.Command1->isEnabled());
}

TEST_F(Fechas, CargarDiaDeHoyYAbrirEnElMesDeLaFecha) {
    // With the first field of Diseno on, the control starts with today's date both as its value
    // and in the box.
    ui::cntfecha f(ui::cntfecha::Diseno{true, false}, nullptr);
    EXPECT_EQ(f.value(), QDate(2026, 7, 27));
    EXPECT_EQ(f.TxtFecha->text(), QStringLiteral("27/07/2026"));
    f.TxtFecha->setText(QStringLiteral("10/01/2020"));
    f.Command1->click();  // opening runs the box's leaving step
    EXPECT_TRUE(f.extendido());
    EXPECT_EQ(f.CmbMes->value(), QStringLiteral("01"));
    EXPECT_EQ(f.SpAnio->value(), 2020);
    EXPECT_EQ(f.value(), QDate(2020, 1, 10));
    // Without evita_achique a second press closes the calendar.
    f.Command1->click();
    EXPECT_FALSE(f.extendido());
}

TEST_F(Fechas, LaGeneracionSelfechaEmpiezaHoyYNoSigueLaFechaTecleada) {
    ui::selfecha::cntfecha s;
    EXPECT_EQ(s.value(), QDate(2026, 7, 27));
    // This generation has no buttons to step by month, so the month changes only through its list
    // and year box.
    EXPECT_TRUE(s.Command2->isHidden());
    EXPECT_TRUE(s.Command3->isHidden());
    s.TxtFecha->setText(QStringLiteral("05/03/2024"));
    s.salir_fecha();
    EXPECT_EQ(s.value(), QDate(2024, 3, 5));
    EXPECT_EQ(s.CmbMes->value(), QStringLiteral("07")) << "the calendar keeps the month chosen in its list";
    // The first press opens the calendar and the second closes it, so two presses end where they
    // started.
    s.Command1->click();
    s.Command1->click();
    EXPECT_FALSE(s.extendido());
}

// Adds a source of periods to the screen fixture. The source belongs to the class and not to one
// control, so it is set before the control is built and removed after each test.
class FechasPeriodos : public PruebaUi {
protected:
    void SetUp() override {
        PruebaUi::SetUp();
        ui::ctrs_especificos::cntfecha::set_fuente([] {
            zv::Cursor c(QStringLiteral("Cur"), {{QStringLiteral("id_periodo")}, {QStringLiteral("nomperiodo")}});
            // The periods come out of order on purpose, so that the control has to sort them
            // itself.
            for (const char* p : {"202402", "202607", "202403", "202608"}) {
                c.agregar_fila({zv::Valor(p), zv::Valor(QStringLiteral("PERIODO ") + QString::fromLatin1(p))});
            }
            return std::optional<zv::Cursor>(c);
        });
    }
    void TearDown() override {
        // Without this the source would stay set for the tests that run later in the same process.
        ui::ctrs_especificos::cntfecha::set_fuente(nullptr);
        PruebaUi::TearDown();
    }
};

TEST_F(FechasPeriodos, LaGeneracionMasAntiguaTomaLosMesesDeLosPeriodos) {
    ui::ctrs_especificos::cntfecha f;
    EXPECT_FALSE(f.value());
    EXPECT_FALSE(f.cargado());
    ASSERT_EQ(f.CmbPeriodo->count(), 4);
    EXPECT_EQ(f.CmbPeriodo->itemData(0).toString(), QStringLiteral("202608")) << "newest first";
    EXPECT_EQ(f.CmbPeriodo->value(), QStringLiteral("202607")) << "starts at the current period";

    // F3 opens and closes the calendar.
    QTest::keyClick(f.TxtFecha, Qt::Key_F3);
    EXPECT_TRUE(f.cargado());
    // July 2026 starts on a Wednesday and has 31 days, so it takes buttons 3 to 33.
    comprobar_calendario(*f.dias(), 3, 33);
    EXPECT_EQ(botones_azules(*f.dias()), 0) << "no mark of today in this generation";
    QTest::keyClick(f.TxtFecha, Qt::Key_F3);
    EXPECT_FALSE(f.cargado());

    // A picked day is in the value at once.
    f.Btn43->click();
    // The value is set from code, so the click is emitted by hand to lay out February 2024.
    f.CmbPeriodo->set_value(QStringLiteral("202402"));
    emit f.CmbPeriodo->click();
    comprobar_calendario(*f.dias(), 4, 32);
    f.dias()->boton(32)->click();
    // The value is read without a call to salir_fecha: here the pick itself sets it.
    EXPECT_EQ(f.value(), QDate(2024, 2, 29));
    EXPECT_FALSE(f.cargado());

    // A typed date moves the period list; one of a period not listed leaves it without a choice.
    f.TxtFecha->setText(QStringLiteral("15/03/2024"));
    f.salir_fecha();
    EXPECT_EQ(f.CmbPeriodo->value(), QStringLiteral("202403"));
    f.TxtFecha->setText(QStringLiteral("15/05/2019"));
    f.salir_fecha();
    EXPECT_EQ(f.value(), QDate(2019, 5, 15));
    // May 2019 is not among the four periods, so the list loses its choice while the date itself
    // is still accepted.
    EXPECT_EQ(f.CmbPeriodo->value(), QString());
    f.TxtFecha->clear();
    f.salir_fecha();
    EXPECT_FALSE(f.value());
}

}  // namespace
