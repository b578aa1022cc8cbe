// Manual journal entries and the opening balances from a workbook, offscreen against the test
// database.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "accounting/frm_asientos_manuales.h"
#include "accounting/pantallas.h"
#include "contabilidad_prueba.h"
#include "members/ctrs_personas.h"
#include "plataforma/excel.h"
#include "ui/pantallas.h"
#include "zentavo/raiz.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one, and not in the anonymous namespace below. With it a failed comparison
// shows the text in quotes instead of a list of characters.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using accounting::ctb_asiento_manual;
using accounting::frm_add_asiento_manual;
using accounting::frm_asiento_manual;
using accounting::frm_cargar_saldo_iniciales_excel;
using zv::Decimal;
using zv::Valor;

// Shorthand for exact amounts in the expectations. The text must be a valid number, because the
// parsed result is dereferenced at once.
Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Fixture that drives the real screens without a user. A test registers with guion what to do on
// each screen, opens the first one through abrir, and then checks three things: the messages
// shown, the rows in the grid and the journal lines read back from the database.
class AsientosManuales : public accounting::prueba::BaseContabilidad {
protected:
    // Seeded per case, after the base has put the tables back, so that nothing of it reaches
    // the other suites of the program.
    void SetUp() override {
        // Has to come first: accounts written before the base restores the tables would be lost.
        BaseContabilidad::SetUp();
        // A title account, a detail account under 1041, and a 12-character detail code whose
        // first 11 characters are another detail code.
        sentencia(QStringLiteral(
            "REPLACE INTO ctb_plcuentas VALUES ('12', 'CUENTAS POR COBRAR COMERCIALES', 'T', '', '1', 'ACTIVO',"
            " 'ACTIVO CORRIENTE', 1), ('104101', 'CUENTAS CORRIENTES OPERATIVAS', 'D', '1041', '1', 'ACTIVO',"
            " 'ACTIVO CORRIENTE', 5), ('701101000001', 'VENTA DE SERVICIOS - TIENDA', 'D', '701101', '7', 'INGRESOS',"
            " 'INGRESOS', 6), ('70110100000', 'CODIGO ANTIGUO', 'D', '701101', '7', 'INGRESOS', 'INGRESOS', 6)"));
        // The tests open screens by name through ui::abrir, so the names of this module must be
        // registered beforehand.
        accounting::registrar_pantallas();
        // A new script for each case, so answers left unused by one test do not reach the next and
        // the list of openings starts empty.
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // Removes the script from the shared ui state, so that suites without one of their own do not
    // open screens under this one.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // Hides the base's version with bound values, so an unqualified call in these tests takes the
    // SQL text alone.
    static long long sentencia(const QString& sql) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql) : -1;
    }
    // Same reading as the base's contador_asientos, under a shorter name.
    static long long contador() {
        return leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'CTB04'")).entero();
    }
    // Every journal line of a posting kind, one text per line in id order.
    static QStringList lineas(const QString& tipo_documento) {
        conexion::Ambito a;
        // The text order of id_registro is also its numeric order because the numbers are padded
        // to ten digits. CONCAT_WS skips NULLs together with their separator, so a column left
        // NULL would shorten the text and break the comparison instead of showing as an empty
        // field.
        auto c = gestor_bd::consultar(
            a.cn(),
            QStringLiteral("SELECT CONCAT_WS('|', id_registro, id_periodo, id_cuenta, debe, haber, estado, fec_asiento,"
                           " tipo, torigen, id_regasiento, id_cabecera, id_detalle) FROM ctb_asientos"
                           " WHERE tipo_documento = ? ORDER BY id_registro"),
            {tipo_documento});
        QStringList r;
        // A failed query leaves c empty and gives an empty list. Tests that expect no lines also
        // check the counter or the messages.
        for (int i = 0; c && i < c->num_filas(); ++i) r << c->valor(i, 0).texto();
        return r;
    }
    // Opens a screen by name and runs accion on it as its concrete type F. The answer is
    // registered first because it is carried out while ui::abrir is still running. When abrir
    // returns, accion is over and the result tells whether the screen opened and what it returned,
    // so callers may capture their locals by reference.
    template <class F>
    ui::Apertura abrir(const QString& pantalla, const ui::Argumentos& args, std::function<void(F&)> accion) {
        // A cast to a reference throws when the registered screen is not an F, so a wrong name or
        // type fails the test instead of being passed over.
        guion->responder(pantalla, [accion](ui::form_base& f) { accion(dynamic_cast<F&>(f)); });
        return ui::abrir(pantalla, args);
    }
    // Works the line dialog as a user would: code typed and left, date typed unless fixed.
    static void llenar_linea(frm_add_asiento_manual& d, const QString& cuenta, const QDate& fecha, const char* debe,
                             const char* haber) {
        // Setting the text from code does not count as leaving the box, so validar_cuenta is
        // called by hand. That call fills in the description, or empties the code when the account
        // is refused.
        d.txtid_cuenta->setText(cuenta);
        d.validar_cuenta();
        // An invalid QDate means "leave the date as it is". A disabled box means the year came as
        // an argument and the date is fixed, so a date passed in that mode has no effect, just as
        // a user could not type one.
        if (fecha.isValid() && d.cntfecha_asiento->isEnabled()) d.cntfecha_asiento->mostrar_fecha(fecha);
        d.txtdebe->set_valor(dec(debe));
        d.txthaber->set_valor(dec(haber));
    }
    // "Agregar" on the entry screen with the line dialog answered.
    void agregar(frm_asiento_manual& f, const QString& cuenta, const QDate& fecha, const char* debe, const char* haber) {
        // Registered before the click, because the click opens the line dialog and the dialog
        // needs its answer at that moment. Capturing by value gives the callback its own copies of
        // the arguments; the two amounts remain pointers, which is enough for string literals.
        guion->responder(QStringLiteral("frm_add_asiento_manual"), [=](ui::form_base& p) {
            auto& d = dynamic_cast<frm_add_asiento_manual&>(p);
            llenar_linea(d, cuenta, fecha, debe, haber);
            d.btnregistrar->click();
        });
        // Once the click returns, the dialog has closed and its row is in grdlineas, so a test can
        // check the grid straight after calling agregar.
        f.btnagregar->click();
    }
    // Turns a grid into one text per row, formatted by the type of each value: numbers with two
    // decimals, dates as dd/MM/yyyy and the rest as text. A numeric yes/no column therefore reads
    // 1.00 or 0.00, as in the preview of opening balances.
    static QStringList filas(const ui::grddatos* g) {
        QStringList r;
        const zv::Cursor& c = g->cursor();
        for (int i = 0; i < c.num_filas(); ++i) {
            QStringList v;
            for (int j = 0; j < c.num_columnas(); ++j)
                v << (c.valor(i, j).es_numero() ? c.valor(i, j).numero().texto(2)
                      : c.valor(i, j).es_fecha()  ? c.valor(i, j).fecha().toString(QStringLiteral("dd/MM/yyyy"))
                                                  : c.valor(i, j).texto());
            r << v.join(u'|');
        }
        return r;
    }
    // Keeps the openings in order as well as the answers. Position 0 is the screen the test opened
    // and position 1 the first dialog opened from it.
    std::shared_ptr<ui::GuionPantallas> guion;
};

// ---------------------------------------------------------------- line dialog

TEST_F(AsientosManuales, LaLineaRespondeSusCuatroCamposOX) {
    // An empty year leaves the date free and blank. The dialog answers with one text,
    // code|date|debit|credit, which the entry screen splits into a row; the blanks around " 121201
    // " are gone from it.
    Valor r = abrir<frm_add_asiento_manual>("frm_add_asiento_manual", {Valor(QString())}, [&](frm_add_asiento_manual& d) {
        EXPECT_EQ(d.windowTitle(), "Ingrese Detalle de Asiento");
        EXPECT_TRUE(d.cntfecha_asiento->isEnabled());
        EXPECT_FALSE(d.cntfecha_asiento->value().has_value());
        EXPECT_EQ(d.txtdebe->valor(), Decimal());
        llenar_linea(d, QStringLiteral(" 121201 "), QDate(2025, 11, 30), "250.40", "0");
        EXPECT_EQ(d.txtdescripcion->text(), "EMITIDAS EN CARTERA");
        d.btnregistrar->click();
    }).retorno;
    EXPECT_EQ(r.texto(), "121201|30/11/2025|250.40|0.00");

    // With a year as argument the date is 1 January of that year and cannot be edited, so no date
    // is typed here. The credit of -15.5 shows that negative amounts are accepted and come back
    // with two decimals.
    r = abrir<frm_add_asiento_manual>("frm_add_asiento_manual", {Valor(QStringLiteral("2024"))},
                                      [&](frm_add_asiento_manual& d) {
                                          EXPECT_FALSE(d.cntfecha_asiento->isEnabled());
                                          llenar_linea(d, QStringLiteral("701101"), QDate(), "0", "-15.5");
                                          d.btnregistrar->click();
                                      })
            .retorno;
    EXPECT_EQ(r.texto(), "701101|01/01/2024|0.00|-15.50");

    // Closed without "Registrar".
    r = abrir<frm_add_asiento_manual>("frm_add_asiento_manual", {Valor(QString())}, [&](frm_add_asiento_manual& d) {
        // Everything is filled in but not registered, so the answer is the cancel mark tested by
        // ui::es_x and not the typed values.
        llenar_linea(d, QStringLiteral("121201"), QDate(2025, 1, 2), "5", "0");
    }).retorno;
    EXPECT_TRUE(ui::es_x(r));
}

// Checks the two moments of validation: leaving the code box and pressing the register button.
TEST_F(AsientosManuales, LaLineaRechazaCuentasQueNoSonDetalleYPideCuentaYFecha) {
    struct Caso {
        QString cuenta;
        QDate fecha;
        QStringList mensajes;  // on leaving the code box, then on "Registrar"
    };
    // In the chart 12 is of type T and 1041 of type S, and only type D takes postings; 999999 does
    // not exist. These three are refused on leaving the box, which empties it, so registering then
    // asks for an account as well. An empty code says nothing on leaving, and the last case has a
    // good account and lacks only its date.
    const std::vector<Caso> casos = {
        {"12", QDate(2025, 3, 1), {"La cuenta ingresada no es cuenta detalle o de registro", "Seleccione Cuenta"}},
        {"1041", QDate(2025, 3, 1), {"La cuenta ingresada no es cuenta detalle o de registro", "Seleccione Cuenta"}},
        {"999999", QDate(2025, 3, 1), {"El código de cuenta ingresado no se encuentra registrado", "Seleccione Cuenta"}},
        {"", QDate(2025, 3, 1), {"Seleccione Cuenta"}},
        {"121201", QDate(), {"Ingrese fecha"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta.toStdString());
        msg().limpiar();
        const Valor r = abrir<frm_add_asiento_manual>("frm_add_asiento_manual", {Valor(QString())},
                                                      [&](frm_add_asiento_manual& d) {
                                                          llenar_linea(d, c.cuenta, c.fecha, "10", "0");
                                                          // Two expected messages mean the code was refused on
                                                          // leaving the box. The check comes before the click
                                                          // so that it sees what the validation left behind.
                                                          if (c.mensajes.size() > 1) {
                                                              EXPECT_TRUE(d.txtid_cuenta->text().isEmpty());
                                                              EXPECT_TRUE(d.txtdescripcion->text().isEmpty());
                                                          }
                                                          d.btnregistrar->click();
                                                          // A refused registration keeps the dialog open, so
                                                          // the user can correct it without typing the amounts
                                                          // again.
                                                          EXPECT_FALSE(d.cerrado());
                                                      })
                            .retorno;
        // Compares the whole list, so an extra or repeated message fails as well as a missing one.
        EXPECT_EQ(msg().textos(), c.mensajes);
        EXPECT_TRUE(ui::es_x(r));
    }
}

TEST_F(AsientosManuales, LaCuentaElegidaEnElBuscadorSeValidaComoLaEscrita) {
    // The search screen is answered with a fixed code, as if the user had picked that row; 104101
    // is one of the accounts added in SetUp.
    guion->responder_con(QStringLiteral("frm_plctas_seleccion"), Valor(QStringLiteral("104101")));
    const Valor r = abrir<frm_add_asiento_manual>("frm_add_asiento_manual", {Valor(QString())},
                                                  [&](frm_add_asiento_manual& d) {
                                                      // The test does not call validar_cuenta here. The
                                                      // description checked below shows that the button
                                                      // itself runs the validation on the code it
                                                      // receives.
                                                      d.btnbuscar->click();
                                                      EXPECT_EQ(d.txtid_cuenta->text(), "104101");
                                                      EXPECT_EQ(d.txtdescripcion->text(), "CUENTAS CORRIENTES OPERATIVAS");
                                                      d.cntfecha_asiento->mostrar_fecha(QDate(2025, 6, 30));
                                                      d.btnregistrar->click();
                                                  })
                        .retorno;
    // The amounts were left alone, so this also shows that a line with zero on both sides can be
    // registered.
    EXPECT_EQ(r.texto(), "104101|30/06/2025|0.00|0.00");
}

// ---------------------------------------------------------------- entry screen

TEST_F(AsientosManuales, SinModoLaPantallaNoAbre) {
    // The mode is a required argument: both a missing one and an unknown one must leave the screen
    // unopened.
    EXPECT_FALSE(ui::abrir(QStringLiteral("frm_asiento_manual"), {}).abierta);
    EXPECT_FALSE(ui::abrir(QStringLiteral("frm_asiento_manual"), {Valor(QStringLiteral("XX"))}).abierta);
}

// Mode "AM": two lines of different months, each in the period of its own date, numbered from CTB04.
TEST_F(AsientosManuales, UnAsientoManualGrabaCadaLineaEnElPeriodoDeSuFecha) {
    // Expected numbers are counted from this reading, so the test does not depend on the counter's
    // seeded value.
    const long long antes = contador();
    const auto a = abrir<frm_asiento_manual>("frm_asiento_manual", {Valor(QStringLiteral("AM"))}, [&](frm_asiento_manual& f) {
        EXPECT_EQ(f.windowTitle(), "Registro de Asiento Manual");
        EXPECT_TRUE(f.txtanio->isHidden());
        EXPECT_TRUE(f.lblanio->isHidden());
        agregar(f, QStringLiteral("121201"), QDate(2025, 11, 30), "250.40", "0");
        agregar(f, QStringLiteral("701101"), QDate(2025, 12, 1), "0", "250.40");
        // Position 1 is the first line dialog. In this mode it receives an empty year, which is
        // what leaves its date box editable.
        EXPECT_EQ(guion->aperturas().at(1).argumentos.at(0).texto(), "");
        // The row adds the account's description, which is not part of the dialog's answer, and
        // puts the date last.
        EXPECT_EQ(filas(f.grdlineas), (QStringList{"121201|EMITIDAS EN CARTERA|250.40|0.00|30/11/2025",
                                                   "701101|VENTA DE SERVICIOS|0.00|250.40|01/12/2025"}));
        f.btngrabar->click();
        EXPECT_TRUE(f.cerrado());
    });
    EXPECT_TRUE(a.abierta);
    EXPECT_EQ(msg().textos(), QStringList{"Se ha registrado el asiento"});
    // Ten digits padded with zeros: from the seeded counter of 10 the two lines are 0000000011 and
    // 0000000012.
    const QString uno = QStringLiteral("%1").arg(antes + 1, 10, 10, QChar(u'0'));
    const QString dos = QStringLiteral("%1").arg(antes + 2, 10, 10, QChar(u'0'));
    // The dates are one day apart across a month end, so 202511 and 202512 can come only from each
    // line's own date, not from one period for the whole entry. The runs of X fill the references
    // to source documents, which a manual line does not have.
    EXPECT_EQ(lineas(QStringLiteral("IM")),
              (QStringList{uno + "|202511|121201|250.40|0.00|1|2025-11-30|M|X|XXXXXXXXXX|XXXXXXXXXX|XXXXXXXXXX",
                           dos + "|202512|701101|0.00|250.40|1|2025-12-01|M|X|XXXXXXXXXX|XXXXXXXXXX|XXXXXXXXXX"}));
    EXPECT_EQ(contador(), antes + 2);
    // The registration date comes from the fixed clock of the tests, apart from the accounting
    // dates typed in the lines.
    EXPECT_EQ(leer(QStringLiteral("SELECT MIN(fec_registro) FROM ctb_asientos WHERE tipo_documento = 'IM'")).fecha(),
              zv::prueba::ahora_prueba().date());
}

// Mode "SI": the year shown, every line dated 1 January 2024; one-sided and unbalanced lines pass.
TEST_F(AsientosManuales, ElSaldoInicialFechaSusLineasEnEneroDe2024) {
    abrir<frm_asiento_manual>("frm_asiento_manual", {Valor(QStringLiteral("SI"))}, [&](frm_asiento_manual& f) {
        EXPECT_EQ(f.windowTitle(), "Registro de Saldo Iniciales");
        EXPECT_FALSE(f.txtanio->isHidden());
        EXPECT_EQ(f.txtanio->text(), "2024");
        // The date of May 2025 is passed on purpose: the box is disabled in this mode, so
        // llenar_linea skips it and the line still ends up in January 2024.
        agregar(f, QStringLiteral("104101"), QDate(2025, 5, 5), "100", "0");
        // A line with no amount on either side is kept and written too; the screen does not ask
        // for debit and credit to balance.
        agregar(f, QStringLiteral("121201"), QDate(), "0", "0");
        // The screen hands its year to the dialog, and that is what fixes the date there.
        EXPECT_EQ(guion->aperturas().at(1).argumentos.at(0).texto(), "2024");
        f.btngrabar->click();
    });
    const QStringList l = lineas(QStringLiteral("IM"));
    ASSERT_EQ(l.size(), 2);
    // Matched from the period on, which leaves the line number out; the numbering is covered by
    // the manual entry test.
    EXPECT_TRUE(l.at(0).contains(QStringLiteral("|202401|104101|100.00|0.00|1|2024-01-01|M|X|")));
    EXPECT_TRUE(l.at(1).contains(QStringLiteral("|202401|121201|0.00|0.00|1|2024-01-01|M|X|")));
}

TEST_F(AsientosManuales, EliminarPreguntaYQuitaSoloLaFilaElegida) {
    abrir<frm_asiento_manual>("frm_asiento_manual", {Valor(QStringLiteral("AM"))}, [&](frm_asiento_manual& f) {
        f.btneliminar->click();  // an empty list: asked, nothing to remove
        EXPECT_EQ(msg().textos(), QStringList{"¿Seguro de quitar este registro?"});
        agregar(f, QStringLiteral("121201"), QDate(2025, 3, 31), "10", "0");
        agregar(f, QStringLiteral("701101"), QDate(2025, 4, 2), "0", "10");
        // Selects the first row explicitly, so the removal does not depend on which row is current
        // after adding.
        f.grdlineas->set_fila_actual(0);
        // The same click is tried with both answers: No must leave the two rows, Yes must remove
        // the selected one.
        msg().responder(zv::Respuesta::No);
        f.btneliminar->click();
        EXPECT_EQ(f.grdlineas->cursor().num_filas(), 2);
        msg().responder(zv::Respuesta::Si);
        f.btneliminar->click();
        EXPECT_EQ(filas(f.grdlineas), QStringList{"701101|VENTA DE SERVICIOS|0.00|10.00|02/04/2025"});
        f.btngrabar->click();
    });
    // Goes on to the database to show that the removed row is gone from what gets written and not
    // just from the grid.
    const QStringList l = lineas(QStringLiteral("IM"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l.at(0).contains(QStringLiteral("|202504|701101|0.00|10.00|")));
}

TEST_F(AsientosManuales, GrabarUnaListaVaciaNoEscribeYCierra) {
    // An empty list still gives the success message and closes the screen. The unchanged counter
    // shows that no number was taken for it.
    const long long antes = contador();
    abrir<frm_asiento_manual>("frm_asiento_manual", {Valor(QStringLiteral("AM"))}, [&](frm_asiento_manual& f) {
        f.btngrabar->click();
        EXPECT_TRUE(f.cerrado());
    });
    EXPECT_EQ(msg().textos(), QStringList{"Se ha registrado el asiento"});
    EXPECT_TRUE(lineas(QStringLiteral("IM")).isEmpty());
    EXPECT_EQ(contador(), antes);
}

// The server refuses the fourth of five lines: nothing is written, the list stays, and once the
// cause is gone the same list writes its five lines once.
TEST_F(AsientosManuales, UnaLineaRechazadaNoDejaNingunaEscritaYLaListaSeQueda) {
    // The trigger makes the server itself fail in the middle of the list, when three lines have
    // already been accepted. It reacts to the credit of 44.44, which only the fourth line has. If
    // it cannot be created the test stops here, since the save would then succeed.
    ASSERT_GE(sentencia(QStringLiteral("CREATE TRIGGER prueba_rechaza_linea BEFORE INSERT ON ctb_asientos FOR EACH ROW"
                                       " BEGIN IF NEW.haber = 44.44 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT ="
                                       " 'Linea rechazada'; END IF; END")),
              0);
    const long long antes = contador();
    abrir<frm_asiento_manual>("frm_asiento_manual", {Valor(QStringLiteral("AM"))}, [&](frm_asiento_manual& f) {
        agregar(f, QStringLiteral("121201"), QDate(2025, 8, 1), "11.11", "0");
        agregar(f, QStringLiteral("121201"), QDate(2025, 8, 2), "22.22", "0");
        agregar(f, QStringLiteral("104101"), QDate(2025, 8, 3), "33.33", "0");
        agregar(f, QStringLiteral("701101"), QDate(2025, 8, 4), "0", "44.44");
        agregar(f, QStringLiteral("701101"), QDate(2025, 8, 5), "0", "22.22");
        // Drops the messages gathered so far, so that the checks below see just those of the
        // failed save.
        msg().limpiar();
        f.btngrabar->click();
        EXPECT_FALSE(f.cerrado());
        EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("Linea rechazada")));
        EXPECT_FALSE(msg().textos().contains(QStringLiteral("Se ha registrado el asiento")));
        EXPECT_EQ(f.grdlineas->cursor().num_filas(), 5);
        // The three lines inserted before the refusal must be gone too: the entry is written as a
        // whole or not at all.
        EXPECT_TRUE(lineas(QStringLiteral("IM")).isEmpty());
        // The numbers are undone together with the lines, so a failed save leaves no gap in the
        // sequence.
        EXPECT_EQ(contador(), antes);

        // An ASSERT inside this callback leaves only the callback, not the test, so the statements
        // after abrir still run.
        ASSERT_GE(sentencia(QStringLiteral("DROP TRIGGER prueba_rechaza_linea")), 0);
        msg().limpiar();
        // Saves again without touching the grid, which shows that the failed attempt left the list
        // fit for a second try.
        f.btngrabar->click();
        EXPECT_TRUE(f.cerrado());
        EXPECT_EQ(msg().textos(), QStringList{"Se ha registrado el asiento"});
    });
    // Runs even when the callback ended early. A trigger left behind would go on refusing any
    // journal line with a credit of 44.44.
    sentencia(QStringLiteral("DROP TRIGGER IF EXISTS prueba_rechaza_linea"));
    const QStringList l = lineas(QStringLiteral("IM"));
    ASSERT_EQ(l.size(), 5);
    // The line refused before now takes the fourth number: from a counter of 10 it is 0000000014,
    // and the fifth line brings the counter to 15.
    EXPECT_TRUE(l.at(3).startsWith(QStringLiteral("%1|202508|701101|0.00|44.44").arg(antes + 4, 10, 10, QChar(u'0'))));
    EXPECT_EQ(contador(), antes + 5);
}

TEST_F(AsientosManuales, LaPantallaBaseListaPeriodosContabilizadosYTiposDeAsiento) {
    // Of the three periods that exist now, 202508 has no journal lines and must not be listed.
    sentencia(QStringLiteral("INSERT INTO prg_periodo VALUES ('202401', 'ENERO - 2024', '2024-01-31')"));
    // One line is enough to make 202401 count as posted. Its high identifier keeps it away from
    // the numbers the counter hands out.
    sentencia(QStringLiteral("INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, tipo_documento)"
                             " VALUES ('9000000001', '202401', '121201', 1, 'I')"));
    abrir<ctb_asiento_manual>("ctb_asiento_manual", {}, [&](ctb_asiento_manual& f) {
        EXPECT_EQ(f.windowTitle(), "Formulario Base");
        // Two periods are left, the most recent first, although 202401 was inserted last.
        ASSERT_EQ(f.lstperiodos->count(), 2);
        EXPECT_EQ(f.lstperiodos->item(0)->text(), "JULIO - 2025");
        EXPECT_EQ(f.lstperiodos->item(1)->text(), "ENERO - 2024");
        f.lstperiodos->setCurrentRow(1);
        EXPECT_EQ(f.lstperiodos->value(), "202401");
        // The entry type marked inactive is listed as well, since older journal lines may still
        // refer to it.
        ASSERT_EQ(f.lsttipos->count(), 2);
        f.lsttipos->setCurrentRow(1);
        EXPECT_EQ(f.lsttipos->texto_mostrado(), "VENTAS ANTIGUAS");
        // The list shows the description while its value is the code.
        EXPECT_EQ(f.lsttipos->value(), "002");
    });
}

// ---------------------------------------------------------------- opening balances

TEST(ImporteCelda, ComoSeLeeUnImporteDelLibro) {
    struct Caso {
        Valor celda;
        const char* esperado;
    };
    // An empty cell counts as zero, and 12.345 reads as 12.35 with two decimals. In text, leading
    // blanks and thousands commas are skipped and reading stops at the first character that cannot
    // belong to a number: " 75.5 soles" gives 75.50, while "S/ 10" starts with a letter and gives
    // zero.
    const std::vector<Caso> casos = {
        {Valor(), "0.00"},
        {Valor(dec("12.345")), "12.35"},
        {Valor(dec("-20")), "-20.00"},
        {Valor(QStringLiteral("1,234.50")), "1234.50"},
        {Valor(QStringLiteral(" 75.5 soles")), "75.50"},
        {Valor(QStringLiteral("S/ 10")), "0.00"},
        {Valor(QString()), "0.00"},
        {Valor(QStringLiteral("12,000,000.00")), "12000000.00"},
    };
    // The trace shows the cell as text, so the null cell and the empty string both appear blank
    // there.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.celda.texto().toStdString());
        EXPECT_EQ(accounting::importe_celda(c.celda).texto(2), c.esperado);
    }
}

// Adds workbooks to the fixture for manual entries and reuses its accounts and screen script. Its
// lines are written with kind I, where those of the entry screen have IM, so each group of tests
// reads back only its own.
class SaldosIniciales : public AsientosManuales {
protected:
    // A workbook stored with the tests, so the reader is also tried on a file that was not
    // produced by the library's own LibroNuevo.
    static QString libreoffice() {
        return QStringLiteral(ZENTAVO_RAIZ "/accounting/tests/datos/saldos_libreoffice.xlsx");
    }
    // Rows 2 and on of sheet "Hoja1" (an "Otra" sheet first), as the test writes them; the rest of
    // the 200 rows are filler lines of 121201 that each carry 1.00.
    QString libro_200(const QString& hoja = QStringLiteral("Hoja1")) {
        excel::LibroNuevo l;
        // Placed first so that a reader which simply took the first sheet, instead of looking for
        // Hoja1 by name, would be noticed.
        l.agregar_hoja(QStringLiteral("Otra"));
        l.celda(1, 1, Valor(QStringLiteral("no se lee")));
        // Passing another name gives a well-formed workbook without the sheet the screen needs.
        l.agregar_hoja(hoja);
        l.celda(1, 1, Valor(QStringLiteral("CUENTA")));
        // Sheet rows 2 to 9, one situation each: a code with blanks around it, a title account, an
        // unknown code, a code stored as a number, a row without a code, a long code, an amount
        // stored as text, and an amount over the limit on a good account.
        const std::vector<std::vector<Valor>> filas = {
            {Valor(QStringLiteral(" 121201 ")), Valor(dec("1500")), Valor()},
            {Valor(QStringLiteral("12")), Valor(dec("100")), Valor(dec("0"))},
            {Valor(QStringLiteral("999999")), Valor(dec("50")), Valor(dec("0"))},
            {Valor(dec("104101")), Valor(dec("0")), Valor(dec("300.25"))},
            {Valor(), Valor(dec("7")), Valor()},
            {Valor(QStringLiteral("701101000001")), Valor(dec("20.5")), Valor(dec("0"))},
            {Valor(QStringLiteral("701101")), Valor(), Valor(QStringLiteral("1,234.50"))},
            {Valor(QStringLiteral("121201")), Valor(dec("12000000")), Valor(dec("0"))},
        };
        int f = 2;
        for (const auto& fila : filas) {
            // Null entries are not written at all, so the reader meets cells that are really
            // absent and not cells holding an empty value.
            for (int c = 0; c < 3; ++c)
                if (!fila[c].es_nulo()) l.celda(f, c + 1, fila[c]);
            ++f;
        }
        // Fills rows 10 to 200, which makes 191 lines.
        for (; f <= 200; ++f) {
            l.celda(f, 1, Valor(QStringLiteral("121201")));
            l.celda(f, 2, Valor(dec("1")));
        }
        // Named after the sheet, so workbooks with different sheet names do not overwrite each
        // other in the directory.
        const QString ruta = dir.filePath(hoja + QStringLiteral(".xlsx"));
        EXPECT_TRUE(l.guardar(ruta));
        return ruta;
    }
    // Opens the loading screen on a workbook, processes it and runs `accion`.
    void con_preview(const QString& ruta, const std::function<void(frm_cargar_saldo_iniciales_excel&)>& accion) {
        // The path is set directly, without the file dialog, and accion runs while the screen is
        // still open. It also runs when the workbook could not be read, so a test can check what
        // the screen looks like after the failure.
        abrir<frm_cargar_saldo_iniciales_excel>("frm_cargar_saldo_iniciales_excel", {},
                                                [&](frm_cargar_saldo_iniciales_excel& f) {
                                                    f.txtruta->setText(ruta);
                                                    f.btnprocesar->click();
                                                    accion(f);
                                                });
    }
    // Deleted with its files when the fixture is destroyed, which is after the case has finished
    // with them.
    QTemporaryDir dir;
};

// The rows both workbooks start with, as the preview shows them: code, description, debit,
// credit, valid.
const QStringList kPreviewInicio = {
    "121201|EMITIDAS EN CARTERA|1500.00|0.00|1.00",
    "12||100.00|0.00|0.00",
    "999999||50.00|0.00|0.00",
    "104101|CUENTAS CORRIENTES OPERATIVAS|0.00|300.25|1.00",
    "701101000001|VENTA DE SERVICIOS - TIENDA|20.50|0.00|1.00",
    "701101|VENTA DE SERVICIOS|0.00|1234.50|1.00",
    "121201|EMITIDAS EN CARTERA|12000000.00|0.00|0.00",
};

TEST_F(SaldosIniciales, LaVistaPreviaMarcaLasCuentasDeDetalleDentroDelLimite) {
    struct Caso {
        const char* nombre;
        bool de_libreoffice;
        int filas;  // rows kept: row 6 has no code
    };
    // Of the 199 rows under the heading in the generated workbook, the one without a code is
    // dropped, which leaves 198. The stored workbook keeps just the seven rows that both have in
    // common.
    for (const Caso& c : {Caso{"libreoffice", true, 7}, Caso{"200 filas", false, 198}}) {
        SCOPED_TRACE(c.nombre);
        con_preview(c.de_libreoffice ? libreoffice() : libro_200(), [&](frm_cargar_saldo_iniciales_excel& f) {
            EXPECT_EQ(f.windowTitle(), "Cargar Saldos Iniciales año 2024");
            const QStringList p = filas(f.grdsaldos);
            ASSERT_EQ(p.size(), c.filas);
            EXPECT_EQ(p.mid(0, 7), kPreviewInicio);
            // Covers the 191 filler rows of the generated workbook; for the stored one there is
            // nothing after the seventh row and the loop does not run.
            for (const QString& resto : p.mid(7)) EXPECT_EQ(resto, "121201|EMITIDAS EN CARTERA|1.00|0.00|1.00");
            // The fifth column is the mark that filas shows as 1.00 or 0.00. The amount of
            // 12000000.00 gets 0.00 although its account is a detail one, so the mark depends on
            // the amount too.
            EXPECT_EQ(f.grdsaldos->modelo().headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Valido");
        });
        // Rows that cannot be loaded are only marked in the grid; processing shows no message
        // about them.
        EXPECT_TRUE(msg().textos().isEmpty());
    }
}

TEST_F(SaldosIniciales, CargarEscribeLasFilasValidasYUnaSegundaCargaPreguntaAntesDeReemplazar) {
    const QString ruta = libro_200();
    const long long antes = contador();
    con_preview(ruta, [&](frm_cargar_saldo_iniciales_excel& f) {
        f.btncargar->click();
        EXPECT_TRUE(f.cerrado());
    });
    EXPECT_EQ(msg().textos(), QStringList{"Se ha registrado los saldos iniciales"});
    const QStringList primera = lineas(QStringLiteral("I"));
    // Four of the first seven preview rows are valid and the 191 filler rows follow, so 195 lines
    // are written.
    ASSERT_EQ(primera.size(), 4 + 191);
    // The part that all the loaded lines share: state, date, origin and the filled-in references.
    const QString fin = QStringLiteral("|1|2024-01-01|M|X|XXXXXXXXXX|XXXXXXXXXX|XXXXXXXXXX");
    const QStringList cuentas = {"121201|1500.00|0.00", "104101|0.00|300.25", "701101000001|20.50|0.00",
                                 "701101|0.00|1234.50", "121201|1.00|0.00"};
    // The rows left out take no number: 104101 comes fourth in the workbook's rows but gets the
    // second number, antes + 2. The fifth text is the first filler line.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(primera.at(i), QStringLiteral("%1|202401|").arg(antes + 1 + i, 10, 10, QChar(u'0')) + cuentas.at(i) + fin);
    EXPECT_EQ(contador(), antes + 195);

    // Loaded again: No writes nothing, the screen stays open.
    msg().limpiar();
    // The answer is set before the screen opens because the question appears during the click on
    // the load button. It is asked now since the first load left opening balances behind.
    msg().responder(zv::Respuesta::No);
    con_preview(ruta, [&](frm_cargar_saldo_iniciales_excel& f) {
        f.btncargar->click();
        EXPECT_FALSE(f.cerrado());
    });
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_EQ(msg().cajas().at(0).botones, zv::Botones::SiNo);
    // The lines are compared with their numbers, so deleting and writing them again with the same
    // amounts would also be noticed.
    EXPECT_EQ(lineas(QStringLiteral("I")), primera);
    EXPECT_EQ(contador(), antes + 195);

    // Yes: the earlier set is replaced by the new one.
    msg().limpiar();
    msg().responder(zv::Respuesta::Si);
    con_preview(ruta, [&](frm_cargar_saldo_iniciales_excel& f) { f.btncargar->click(); });
    // The question is in the list of messages too, so only the last one is compared.
    EXPECT_EQ(msg().textos().last(), "Se ha registrado los saldos iniciales");
    const QStringList segunda = lineas(QStringLiteral("I"));
    ASSERT_EQ(segunda.size(), primera.size());
    // The replaced lines do not give their numbers back. The first load ended at antes + 195, so
    // from a counter of 10 the new set starts at 0000000206.
    EXPECT_EQ(segunda.at(0), QStringLiteral("%1|202401|").arg(antes + 196, 10, 10, QChar(u'0')) + cuentas.at(0) + fin);
    // The debits are 1500 + 20.50 + 191 = 1711.50. Had the earlier set stayed next to the new one,
    // the sum would be 3423.00.
    EXPECT_EQ(leer(QStringLiteral("SELECT SUM(debe) FROM ctb_asientos WHERE tipo_documento = 'I'")).numero().texto(2),
              "1711.50");
}

TEST_F(SaldosIniciales, UnLibroIlegibleOSinHoja1AvisaYNoEscribe) {
    QFile basura(dir.filePath(QStringLiteral("basura.xlsx")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("no es un libro");
    // Closed before the screen opens the file, so the bytes are on disk by then.
    basura.close();
    // Two different failures with the same outcome: a good workbook that lacks the expected sheet,
    // and a file that is no workbook at all.
    for (const QString& ruta : {libro_200(QStringLiteral("Saldos")), basura.fileName()}) {
        SCOPED_TRACE(ruta.toStdString());
        msg().limpiar();
        con_preview(ruta, [&](frm_cargar_saldo_iniciales_excel& f) {
            EXPECT_EQ(f.grdsaldos->cursor().num_filas(), 0);
            // After a failed read the load button does nothing and the screen stays open, unlike a
            // workbook that was read but has no valid row.
            f.btncargar->click();
            EXPECT_FALSE(f.cerrado());
        });
        // One message in all, from processing; pressing the load button adds no other.
        ASSERT_EQ(msg().textos().size(), 1);
        // Only the fixed first line is compared, because the detail after the line break differs
        // between the two failures.
        EXPECT_TRUE(msg().textos().at(0).startsWith(QStringLiteral("No se pudo leer el archivo de saldos iniciales\n")));
        EXPECT_TRUE(lineas(QStringLiteral("I")).isEmpty());
    }
}

TEST_F(SaldosIniciales, SinFilasValidasCargarNoEscribeYCierra) {
    excel::LibroNuevo l;
    l.agregar_hoja(QStringLiteral("Hoja1"));
    l.celda(1, 1, Valor(QStringLiteral("121201")));  // a heading row is never read
    // A title account gives a row that is shown but marked invalid, so the preview has content and
    // there is still nothing to load.
    l.celda(2, 1, Valor(QStringLiteral("12")));
    l.celda(2, 2, Valor(dec("5")));
    const QString ruta = dir.filePath(QStringLiteral("titulos.xlsx"));
    ASSERT_TRUE(l.guardar(ruta));
    const long long antes = contador();
    con_preview(ruta, [&](frm_cargar_saldo_iniciales_excel& f) {
        EXPECT_EQ(filas(f.grdsaldos), QStringList{"12||5.00|0.00|0.00"});
        // Treated like saving an empty manual list: the success message appears and the screen
        // closes, with no line written and no number taken.
        f.btncargar->click();
        EXPECT_TRUE(f.cerrado());
    });
    EXPECT_EQ(msg().textos(), QStringList{"Se ha registrado los saldos iniciales"});
    EXPECT_TRUE(lineas(QStringLiteral("I")).isEmpty());
    EXPECT_EQ(contador(), antes);
}

TEST_F(SaldosIniciales, ElBotonDeArchivoVaciaLaRutaYTomaLaElegida) {
    QString pedido;
    // Replaces the system's file dialog, which could not be answered offscreen. The function reads
    // pedido by reference, so changing the variable changes what the next click receives.
    frm_cargar_saldo_iniciales_excel::set_dialogo([&](QWidget*) { return pedido; });
    abrir<frm_cargar_saldo_iniciales_excel>("frm_cargar_saldo_iniciales_excel", {},
                                            [&](frm_cargar_saldo_iniciales_excel& f) {
                                                // An earlier path, there to show that it is replaced
                                                // by a choice and does not survive a cancelled
                                                // dialog.
                                                f.txtruta->setText(QStringLiteral("/tmp/antes.xlsx"));
                                                pedido = libreoffice();
                                                f.btnarchivo->click();
                                                EXPECT_EQ(f.txtruta->text(), libreoffice());
                                                // An empty path is what a cancelled dialog returns;
                                                // the box must end up empty and not keep the last
                                                // choice.
                                                pedido.clear();
                                                f.btnarchivo->click();
                                                EXPECT_TRUE(f.txtruta->text().isEmpty());
                                                // Processing without a path is ignored quietly: no
                                                // rows and, as checked after the screen closes, no
                                                // message.
                                                f.btnprocesar->click();
                                                EXPECT_EQ(f.grdsaldos->cursor().num_filas(), 0);
                                            });
    EXPECT_TRUE(msg().textos().isEmpty());
    // The dialog function is static and outlives this test, while pedido does not. Putting one
    // without captures in its place keeps a later click from reading a variable that is gone.
    frm_cargar_saldo_iniciales_excel::set_dialogo([](QWidget*) { return QString(); });
}

}  // namespace
