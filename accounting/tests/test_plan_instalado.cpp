// The chart a new installation brings, on a database of its own fresh from db/instalar (the other
// suites replace the installed chart with their own): every title with its sub-accounts, the
// fields the chart screens read, and a detail account added under every title on the classified
// add screen.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "accounting/frm_plan_contable.h"
#include "accounting/pantallas.h"
#include "prueba.h"
#include "ui/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace {

using accounting::frm_add_ctactble;
using zv::Valor;

// Both tests share one database, made once for the suite, while the messages and the screen script
// are new for each test. The tests may run in either order: the rules on kind and class skip rows
// of kind 'D', and the detail accounts the other test adds have digits for a code and a
// description in capitals.
class PlanInstalado : public ::testing::Test {
protected:
    // The process id in the name keeps two runs at the same time apart. A failed creation is
    // reported here and leaves creada_ false, which then stops each test in SetUp.
    static void SetUpTestSuite() {
        bd_ = QStringLiteral("zp_plan_instalado_%1").arg(QCoreApplication::applicationPid());
        QString error;
        creada_ = zv::prueba::crear_base_datos(bd_, &error);
        if (!creada_) ADD_FAILURE() << error.toStdString();
    }
    // Nothing is dropped unless the creation succeeded. The context is installed again first, so
    // the drop does not depend on what the last test left in place; without a connection the
    // database stays behind.
    static void TearDownTestSuite() {
        if (!creada_) return;
        zv::prueba::instalar_contexto_prueba(bd_);
        conexion::Ambito a;
        if (a) gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP DATABASE `") + bd_ + u'`');
    }
    // The fatal check comes first, so with no database neither the rest of the set-up nor the test
    // body runs.
    void SetUp() override {
        ASSERT_TRUE(creada_);
        msg = zv::prueba::instalar_contexto_prueba(bd_);
        accounting::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // Gives the first column of every row as text. A missing connection or a failed query returns
    // an empty list, which would satisfy a caller that expects no rows, so the failure is also
    // recorded here with its SQL.
    static QStringList columna(const QString& sql, const std::vector<Valor>& valores = {}) {
        conexion::Ambito a;
        QStringList r;
        const auto c = a ? gestor_bd::consultar(a.cn(), sql, valores) : std::nullopt;
        if (!c) {
            ADD_FAILURE() << sql.toStdString();
            return r;
        }
        for (int f = 0; f < c->num_filas(); ++f) r << c->valor(f, 0).texto();
        return r;
    }

    static inline QString bd_;
    static inline bool creada_ = false;
    std::shared_ptr<zv::MensajesGuion> msg;
    std::shared_ptr<ui::GuionPantallas> guion;
};

// What the screens need of the installed rows: each query lists the rows that break one rule.
TEST_F(PlanInstalado, CadaTituloTieneSusSubcuentasConLosCamposDeSuClase) {
    // Each query returns the codes that break its rule, so the expected result is an empty list
    // and a failure prints the offending accounts. A sub-account 101, for instance, must have
    // level 2, parent 10 and class 1.
    struct Regla {
        const char* nombre;
        const char* sql;
    } reglas[] = {  // the installed rows: the other case adds detail accounts
        {"a title without three-digit sub-accounts",
         "SELECT t.id_cuenta FROM ctb_plcuentas t WHERE t.tipo = 'T' AND NOT EXISTS (SELECT 1 FROM ctb_plcuentas s"
         " WHERE s.tipo = 'S' AND CHAR_LENGTH(s.id_cuenta) = 3 AND LEFT(s.id_cuenta, 2) = t.id_cuenta)"},
        {"a kind that does not go with the length of the code, or a level that does not",
         "SELECT id_cuenta FROM ctb_plcuentas WHERE tipo <> 'D' AND NOT ((tipo = 'T' AND CHAR_LENGTH(id_cuenta) = 2 AND nivel = 1"
         " AND id_padre = '') OR (tipo = 'S' AND CHAR_LENGTH(id_cuenta) = 3 AND nivel = 2"
         " AND id_padre = LEFT(id_cuenta, 2)))"},
        {"a sub-account whose title is missing or whose class fields are not its title's",
         "SELECT s.id_cuenta FROM ctb_plcuentas s LEFT JOIN ctb_plcuentas t ON t.id_cuenta = s.id_padre AND t.tipo = 'T'"
         " WHERE s.tipo = 'S' AND (t.id_cuenta IS NULL OR t.id_clasifica <> s.id_clasifica"
         " OR t.desc_clasifica <> s.desc_clasifica OR t.desc_subclasifica <> s.desc_subclasifica)"},
        {"a class code that is not the code's first character, or an empty class",
         "SELECT id_cuenta FROM ctb_plcuentas WHERE tipo <> 'D' AND (id_clasifica <> LEFT(id_cuenta, 1)"
         " OR desc_clasifica = '' OR desc_subclasifica = '')"},
        {"a description empty or not in capitals",
         "SELECT id_cuenta FROM ctb_plcuentas WHERE TRIM(descripcion) = ''"
         " OR CAST(descripcion AS BINARY) <> CAST(UPPER(descripcion) AS BINARY)"},
        {"a code of anything but digits",
         "SELECT id_cuenta FROM ctb_plcuentas WHERE id_cuenta NOT REGEXP '^[0-9]+$'"},
    };
    for (const Regla& r : reglas) {
        SCOPED_TRACE(r.nombre);
        // A non-fatal check, so one broken rule does not hide the ones after it.
        EXPECT_EQ(columna(QString::fromLatin1(r.sql)), QStringList());
    }
    // The national chart's 89 titles with its 351 sub-accounts under them, in the ten classes.
    EXPECT_EQ(columna(QStringLiteral("SELECT CONCAT(SUM(tipo = 'T'), '|', SUM(tipo = 'S')) FROM ctb_plcuentas")),
              QStringList{"89|351"});
    // GROUP_CONCAT joins the distinct one-character classes in order into one string, so a missing
    // or an extra class changes the text.
    EXPECT_EQ(columna(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT id_clasifica ORDER BY id_clasifica SEPARATOR '')"
                                     " FROM ctb_plcuentas")),
              QStringList{"0123456789"});
}

// Under every title the classified add screen lists its sub-accounts, and a detail account is
// saved under the first of them with the title's class fields; the compact screen's data screen
// adds one more under the same sub-account.
TEST_F(PlanInstalado, UnaCuentaDetalleSeAgregaBajoCadaTituloEnAmbasPantallas) {
    const QStringList titulos = columna(QStringLiteral("SELECT id_cuenta FROM ctb_plcuentas WHERE tipo = 'T' ORDER BY id_cuenta"));
    // Fatal, because with an empty list the loop below would make no pass and the test would
    // succeed without checking anything.
    ASSERT_EQ(titulos.size(), 89);
    for (const QString& t : titulos) {
        SCOPED_TRACE(t.toStdString());
        // The codes compared all have three digits, so the smallest text is also the smallest
        // number: of 101 and 104 it takes 101.
        const QString sub = columna(QStringLiteral("SELECT MIN(id_cuenta) FROM ctb_plcuentas WHERE tipo = 'S' AND"
                                                   " CHAR_LENGTH(id_cuenta) = 3 AND LEFT(id_cuenta, 2) = ?"),
                                    {Valor(t)})
                                .value(0);
        msg->limpiar();
        // The handler holds sub by reference, and sub lives for one pass, so it is registered
        // again for each title before the screen is opened.
        guion->responder(QStringLiteral("frm_add_ctactble"), [&](ui::form_base& b) {
            auto& f = dynamic_cast<frm_add_ctactble&>(b);
            f.cmbsubcuenta->set_value(sub);
            // The signal is emitted by hand so that whatever the form has connected to a choice in
            // the combo runs before the segment is filled in.
            emit f.cmbsubcuenta->click();
            f.opttipo->set_value(2);
            f.txtsegmento->setText(QStringLiteral("01"));
            f.txtdescripcion->setText(QStringLiteral("CUENTA DE REGISTRO"));
            f.btngrabar->click();
            // A refused save leaves the form open; cancelling it lets abrir return, and the checks
            // below then report the failure for this title.
            if (!f.cerrado()) f.btncancelar->click();
        });
        const Valor r = ui::abrir(QStringLiteral("frm_add_ctactble"), {Valor(t)}).retorno;
        EXPECT_TRUE(msg->cajas().empty()) << msg->textos().join(u'\n').toStdString();
        EXPECT_EQ(r.texto(), sub + QStringLiteral("01"));
        // For sub-account 101 the row 10101 must read "D|101|4|1": kind, parent, level, and 1 when
        // both class fields equal the title's. The level is 4 although the parent's is 2.
        EXPECT_EQ(columna(QStringLiteral("SELECT CONCAT_WS('|', a.tipo, a.id_padre, a.nivel, a.id_clasifica = t.id_clasifica"
                                         " AND a.desc_subclasifica = t.desc_subclasifica) FROM ctb_plcuentas a"
                                         " JOIN ctb_plcuentas t ON t.id_cuenta = LEFT(a.id_cuenta, 2) WHERE a.id_cuenta = ?"),
                          {Valor(sub + QStringLiteral("01"))}),
                  QStringList{QStringLiteral("D|") + sub + QStringLiteral("|4|1")});

        // Emptied so that the exact comparison of the messages below sees this screen's
        // confirmation alone.
        msg->limpiar();
        guion->responder(QStringLiteral("frn_plcta_datos"), [&](ui::form_base& b) {
            auto& f = dynamic_cast<accounting::frn_plcta_datos&>(b);
            // Segment 01 under this sub-account was taken by the first screen, so this one uses
            // 02.
            f.txtsegmento->setText(QStringLiteral("02"));
            f.txtdescripcion->setText(QStringLiteral("OTRA CUENTA DE REGISTRO"));
            f.btngrabar->click();
            if (!f.cerrado()) f.btncancelar->click();
        });
        EXPECT_EQ(ui::abrir(QStringLiteral("frn_plcta_datos"), {Valor(sub)}).retorno.texto(), sub + QStringLiteral("02"));
        EXPECT_EQ(msg->textos(), QStringList{"Datos de Cuenta Contable Grabado | Actualizado"});
        EXPECT_EQ(columna(QStringLiteral("SELECT CONCAT_WS('|', tipo, id_padre) FROM ctb_plcuentas WHERE id_cuenta = ?"),
                          {Valor(sub + QStringLiteral("02"))}),
                  QStringList{QStringLiteral("D|") + sub});
    }
}

}  // namespace
