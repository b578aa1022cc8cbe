// The fund screens and the daily opening offscreen, with the workstation's clock fixed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "cajas_prueba.h"
#include "cashdesk/frm_aperturar_caja.h"
#include "cashdesk/frm_fondos.h"
#include "cashdesk/pantallas.h"
#include "members/ctrs_especificos.h"
#include "ui/cntfecha.h"
#include "ui/ctrs_genericos.h"

namespace {

using zv::Valor;

// Registers the screens and fixes the clock at 27/07/2026 08:15 before each test; tests that need
// time to pass call reloj again.
class Pantallas : public cashdesk::prueba::BaseCajas {
protected:
    void SetUp() override {
        BaseCajas::SetUp();
        cashdesk::registrar_pantallas();
        reloj(QDateTime(QDate(2026, 7, 27), QTime(8, 15)));
    }
    // The time is captured by value because the function stays in the global context after this
    // call has returned.
    static void reloj(const QDateTime& t) { zv::ctx().reloj_estacion = [t] { return t; }; }
    // Stands for the cashier picking an entry. The value is set before click is raised, so
    // whatever answers the signal already finds the new choice.
    static void elegir(ui::cmb* c, const QString& valor) {
        c->set_value(valor);
        emit c->click();
    }
};

// ---------------------------------------------------------------- frm_apertura_cajachica

TEST_F(Pantallas, AperturaDeFondoRechazaEnSuOrdenYNoEscribeNada) {
    // The table may already hold funds, so the test compares with the count taken before the
    // refusals and not with zero.
    const long long antes = contar(QStringLiteral("cja_fondoopera_cab"));
    cashdesk::frm_apertura_cajachica f;
    EXPECT_EQ(f.windowTitle(), "Apertura de Fondo de Operaciones");
    EXPECT_EQ(f.cmbtipo->texto_mostrado(), "CAJA");
    struct Paso {
        std::function<void()> preparar;
        const char* mensaje;
    };
    // The steps build on each other over the same form. The second fills in the description but
    // empties the date, and the third restores the date, which leaves the responsible person as
    // the only thing missing.
    const std::vector<Paso> pasos = {
        {[] {}, "Ingrese Descripcion para el Fondo"},
        {[&] {
             QTest::keyClicks(f.txtdescripcion, QStringLiteral("caja norte"));
             f.fecapertura->mostrar_fecha(QDate());
         },
         "Ingrese Fecha de Apertura"},
        {[&] { f.fecapertura->mostrar_fecha(QDate(2026, 7, 27)); }, "Seleccione Responsable de Fondo"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje);
        p.preparar();
        msg().limpiar();
        f.btnaperturar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(p.mensaje)});
        EXPECT_FALSE(f.cerrado());
    }
    EXPECT_EQ(contar(QStringLiteral("cja_fondoopera_cab")), antes);
}

// An amount of zero is a valid opening, not a missing field. In both cases the opening amount is
// also the current balance, 1250.40 and 1250.40 for the bank, and the type is stored as its
// letter.
TEST_F(Pantallas, UnFondoDeCeroEmpiezaEnCeroYBancoGuardaB) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* monto;
    };
    for (const Caso& c : {Caso{"CAJA NORTE", "C", "0"}, Caso{"BANCO DE CREDITO", "B", "1250.40"}}) {
        SCOPED_TRACE(c.nombre);
        cashdesk::frm_apertura_cajachica f;
        QTest::keyClicks(f.txtdescripcion, QString::fromLatin1(c.nombre).toLower());
        f.txtmonto->set_valor(dec(c.monto));
        f.cmbtipo->set_value(QString::fromLatin1(c.tipo));
        f.cmbresponsable->set_value(QStringLiteral("U0001"));
        msg().limpiar();
        f.btnaperturar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Se aperturo el fondo de operaciones satisfactoriamente"});
        EXPECT_TRUE(f.cerrado());
        conexion::Ambito a;
        const auto fila = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT monto_apertura, saldo_actual, tipo, estado, fec_apertura,"
                                                                     " user_responsable FROM cja_fondoopera_cab WHERE descripcion = ?"),
                                               {QString::fromLatin1(c.nombre)});
        // The query result may be absent as well as empty, so both are ruled out before row 0 is
        // read; exactly one row also shows that the button wrote the fund once.
        ASSERT_TRUE(fila && fila->num_filas() == 1);
        EXPECT_EQ(fila->valor(0, "monto_apertura").numero(), dec(c.monto));
        EXPECT_EQ(fila->valor(0, "saldo_actual").numero(), dec(c.monto));
        EXPECT_EQ(fila->valor(0, "tipo").texto(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(fila->valor(0, "estado").entero(), 1);
        // The test never sets the date on the form: it is the day of the fixed clock.
        EXPECT_EQ(fila->valor(0, "fec_apertura").fecha(), QDate(2026, 7, 27));
        EXPECT_EQ(fila->valor(0, "user_responsable").texto(), "U0001");
    }
}

TEST_F(Pantallas, LaListaDeFondosMuestraSieteColumnasYLaLeeAlAbrir) {
    cashdesk::frm_fondos_operacion f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Formulario Base");
    const auto& m = f.grdfondos->modelo();
    EXPECT_EQ(m.columnCount(), 7);
    EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), "Estado");
    // Nothing is pressed after init, so the grid must have been loaded by it, with one row for
    // each fund in the table.
    EXPECT_EQ(m.rowCount(), static_cast<int>(contar(QStringLiteral("cja_fondoopera_cab"))));
}

// ---------------------------------------------------------------- frm_aperturar_caja

TEST_F(Pantallas, LaAperturaTomaElUltimoCierreYCambiaConElFondoElegido) {
    // Follows the amount from choice to stored session. Until a fund is chosen the amount is zero
    // and the date blank; choosing 005 brings the 212.75 of its last closing, and choosing 004
    // must replace all of it.
    cashdesk::frm_aperturar_caja f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Aperutra Diaria de Fondo");
    EXPECT_EQ(f.txtusuario->text(), "JUAN TORRES VEGA [CAJERO]");
    EXPECT_EQ(f.txtmonto->valor(), dec("0"));
    EXPECT_TRUE(f.txtfecha->text().isEmpty());
    elegir(f.cmbfondo, QStringLiteral("005"));
    EXPECT_EQ(f.txtmonto->valor(), dec("212.75"));
    EXPECT_EQ(f.txtreferencia->text(), "Saldo de Apertura de acuerdo al cierre del: 25/07/2026");
    EXPECT_EQ(f.txtfecha->text(), "27/07/2026");
    EXPECT_EQ(f.txthora->text(), "08:15");
    // ZENTAVO_CAPTURA=<file.png>: a picture of the screen with a fund chosen (looked at under Xvfb).
    if (const QString ruta = qEnvironmentVariable("ZENTAVO_CAPTURA"); !ruta.isEmpty()) {
        f.show();
        // Lets Qt handle the pending show and paint events before the picture is taken.
        QCoreApplication::processEvents();
        f.grab().save(ruta);
    }
    // A second fund replaces amount, reference, date and time; a fund never closed: its own amount.
    reloj(QDateTime(QDate(2026, 7, 28), QTime(7, 5)));
    elegir(f.cmbfondo, QStringLiteral("004"));
    EXPECT_EQ(f.txtmonto->valor(), dec("300.00"));
    EXPECT_EQ(f.txtreferencia->text(), "Saldo de Apertura de acuerdo al cierre del: ");
    EXPECT_EQ(f.txtfecha->text(), "28/07/2026");
    EXPECT_EQ(f.txthora->text(), "07:05");
    // The stored date and time are those of the choice, not of the button.
    reloj(QDateTime(QDate(2026, 7, 28), QTime(9, 40)));
    // The password is typed with blanks around it and is still accepted, so blanks at the ends do
    // not count. That is also why a password of blanks alone is treated as missing in the next
    // test.
    QTest::keyClicks(f.txtclave, QStringLiteral("  ") + cashdesk::prueba::kClave + QStringLiteral(" "));
    msg().limpiar();
    f.btnaperturar->click();
    EXPECT_EQ(msg().textos(), QStringList{"Apertura de Caja:\nCAJA MERCADO\nProceso Efectuado"});
    EXPECT_TRUE(f.cerrado());
    conexion::Ambito a;
    const auto s = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT * FROM cja_control_caja WHERE id_fondo = '004'"));
    // A single row is required because all the checks below read row 0; it also shows that the
    // fund had no session before this one.
    ASSERT_TRUE(s && s->num_filas() == 1);
    EXPECT_EQ(s->valor(0, "fecha_apertura").fecha(), QDate(2026, 7, 28));
    EXPECT_EQ(s->valor(0, "hora_apertura").texto(), "07:05");
    EXPECT_EQ(s->valor(0, "monto_apertura").numero(), dec("300.00"));
    // An open session holds an empty date, an empty time and a zero amount for its closing,
    // together with state 1. Code that looks for open sessions should go by the state, not by a
    // null closing date.
    EXPECT_TRUE(zv::es_fecha_vacia(s->valor(0, "fecha_cierre").fecha()));
    EXPECT_EQ(s->valor(0, "hora_cierre").texto(), "");
    EXPECT_EQ(s->valor(0, "monto_cierre").numero(), dec("0"));
    EXPECT_EQ(s->valor(0, "id_usuario").texto(), "U0001");
    EXPECT_EQ(s->valor(0, "estado").entero(), 1);
    EXPECT_EQ(s->valor(0, "id_control").texto().size(), 10);
}

// The refusals come in a fixed order: fund, password present, password correct. Each step keeps
// what the earlier ones entered, so the last has to clear the blanks before typing the wrong
// password.
TEST_F(Pantallas, LaAperturaPideFondoYClaveCorrecta) {
    cashdesk::frm_aperturar_caja f;
    ASSERT_TRUE(f.init({}));
    struct Paso {
        const char* caso;
        std::function<void()> preparar;
        const char* mensaje;
    };
    const std::vector<Paso> pasos = {
        {"sin fondo", [] {}, "Seleccione fondo de operaciones"},
        {"sin clave", [&] { elegir(f.cmbfondo, QStringLiteral("005")); }, "Ingrese su clave de acceso"},
        {"clave de blancos", [&] { QTest::keyClicks(f.txtclave, QStringLiteral("   ")); }, "Ingrese su clave de acceso"},
        {"clave errada", [&] {
             f.txtclave->clear();
             QTest::keyClicks(f.txtclave, QStringLiteral("caja.2026"));
         },
         "La clave de acceso / autorización del usaurio no esc correcta"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.caso);
        p.preparar();
        msg().limpiar();
        f.btnaperturar->click();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(p.mensaje)});
        EXPECT_FALSE(f.cerrado());
    }
    // The argument carries its own WHERE after the table name, so only open sessions are counted.
    EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE estado = 1")), 0);
}

// The form keeps the 212.75 it read when the fund was chosen, while the last closing has become
// 230.10. Opening with the old figure would lose the difference of 17.35, so the choice has to be
// made again.
TEST_F(Pantallas, UnaAperturaConUnCierreQueYaNoEsElUltimoSeRechaza) {
    cashdesk::frm_aperturar_caja f;
    ASSERT_TRUE(f.init({}));
    elegir(f.cmbfondo, QStringLiteral("005"));
    ASSERT_EQ(f.txtmonto->valor(), dec("212.75"));
    // Meanwhile another cashier opened the fund and closed it with 230.10.
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_control_caja VALUES ('C000000099', '005', '2026-07-27', '2026-07-27',"
                                       " '08:00', '08:10', 212.75, 230.10, 'U0002', 0)")),
              0);
    QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
    msg().limpiar();
    f.btnaperturar->click();
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_TRUE(msg().textos().join(u'\n').contains(
        "El saldo de apertura ya no es el del último cierre del fondo; vuelva a elegir el fondo"));
    // 45000 is the SQLSTATE for conditions raised by a stored program itself, so the refusal came
    // from the database at the moment of writing and not from a check in the form.
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    EXPECT_FALSE(f.cerrado());
    // Two earlier sessions and the one inserted above; a fourth would mean that the refused
    // opening was stored.
    EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE id_fondo = '005'")), 3);
}

// A refused opening says why in the server's words: with the session counter behind the stored
// sessions the next identifier is taken, and the refusal names the counter.
TEST_F(Pantallas, UnaAperturaRechazadaMuestraElMotivoDelServidor) {
    // The stored session takes identifier 0000000010 and the counter is then set back to 9, so the
    // next number, 9 + 1 = 10, collides with it. It belongs to fund 002 while the test opens 005,
    // so the clash is in the identifier alone.
    ASSERT_GE(sentencia(QStringLiteral("INSERT INTO cja_control_caja VALUES ('0000000010', '002', '2025-12-30', '2025-12-30',"
                                       " '08:00', '17:00', 50, 75, 'U0001', 0)")),
              0);
    ASSERT_GE(sentencia(QStringLiteral("UPDATE prg_tablas SET Valor_Indice = 9 WHERE Id_Tabla = 'CJA14'")), 0);
    cashdesk::frm_aperturar_caja f;
    ASSERT_TRUE(f.init({}));
    elegir(f.cmbfondo, QStringLiteral("005"));
    QTest::keyClicks(f.txtclave, cashdesk::prueba::kClave);
    msg().limpiar();
    f.btnaperturar->click();
    EXPECT_TRUE(msg().textos().join(u'\n').contains(
        "La caja no se registró: su identificador ya existe (el contador CJA14 está detrás de las cajas registradas)"))
        << msg().textos().join(u'\n').toStdString();
    EXPECT_FALSE(f.cerrado());
    // The form staying open is not enough: no open session of the fund may remain from the refused
    // attempt.
    EXPECT_EQ(contar(QStringLiteral("cja_control_caja WHERE id_fondo = '005' AND estado = 1")), 0);
}

// Fund 002 is not opened here, and still the screen must find nothing to offer. With no fund to
// choose, init gives its message and returns false, so the caller must not show the form.
TEST_F(Pantallas, ConTodosLosFondosAbiertosNoHayPantalla) {
    abrir(QStringLiteral("C000000101"), QStringLiteral("001"));
    abrir(QStringLiteral("C000000103"), QStringLiteral("003"));
    abrir(QStringLiteral("C000000104"), QStringLiteral("004"));
    abrir(QStringLiteral("C000000105"), QStringLiteral("005"));
    msg().limpiar();
    cashdesk::frm_aperturar_caja f;
    EXPECT_FALSE(f.init({}));
    EXPECT_EQ(msg().textos(), QStringList{"No hay fondo de operaciones por aperturar"});
}

}  // namespace
