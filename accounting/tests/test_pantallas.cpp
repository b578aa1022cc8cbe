// The accounting catalogue screens and account pickers offscreen, against the test database.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "accounting/ctrs_contables.h"
#include "accounting/frm_plctas_seleccion.h"
#include "accounting/frm_tablas_contables.h"
#include "accounting/pantallas.h"
#include "contabilidad_prueba.h"
#include "ui/pantallas.h"

namespace {

using zv::Valor;

// Fixture whose tests drive real screens without a person. Each test registers on `guion` what to
// do when a screen of a given name opens, then opens it; the reply runs against the live form and
// the screen's return value comes back to the test.
class Pantallas : public accounting::prueba::BaseContabilidad {
protected:
    // The base set-up goes first. A fresh script is then installed for each test, so replies
    // registered by one test do not carry over into the next.
    void SetUp() override {
        BaseContabilidad::SetUp();
        accounting::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // Removes the script, because its replies hold references to locals of the test that has just
    // ended.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // Reads the last number used by the counter `codigo`. Tests take it before and after a save to
    // tell whether an identifier was drawn.
    static long long contador(const char* codigo) {
        return leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = ?"), {codigo}).entero();
    }
    // Gives the statement's own result, or -1 when no connection is available, so comparing it
    // with an expected row count also catches a failed connection.
    static long long sentencia(const QString& sql) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql) : -1;
    }
    // Opens a screen by name; `accion` works it as a user would.
    template <class F>
    Valor abrir(const QString& pantalla, const ui::Argumentos& args, std::function<void(F&)> accion) {
        // The reply must be registered before the screen opens. The cast is to a reference, so a
        // name that opens another class throws instead of running the action on the wrong form.
        guion->responder(pantalla, [accion](ui::form_base& f) { accion(dynamic_cast<F&>(f)); });
        return ui::abrir(pantalla, args).retorno;
    }
    // Sends key events instead of setting the text, so the field's own input filters apply as they
    // would for a user.
    static void escribir(QLineEdit* t, const QString& texto) {
        t->clear();
        QTest::keyClicks(t, texto);
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

using accounting::frm_plctas_seleccion;
using accounting::frm_selcuentas;
using accounting::frm_tablasunat_datos;
using accounting::frm_tasiento_datos;

// Faults are met one at a time, description before origin. The number is drawn only once the
// checks pass, so the counter must end where it began.
TEST_F(Pantallas, UnTipoDeAsientoSinOrigenNoSeGrabaNiGastaIdentificador) {
    const long long antes = contador("CTB07");
    const Valor r = abrir<frm_tasiento_datos>("frm_tasiento_datos", {}, [&](frm_tasiento_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Nuevo Registro");
        EXPECT_EQ(f.chkestado->value(), 1);
        EXPECT_FALSE(f.chkestado->isEnabled());
        f.btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Ingrese Descripcion"});
        // Messages accumulate, so they are cleared to let the next comparison see only the message
        // of the second attempt.
        msg().limpiar();
        escribir(f.txtdescripcion, QStringLiteral("ventas del mes"));
        f.btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Seleccione Origen"});
        EXPECT_FALSE(f.cerrado());
        EXPECT_TRUE(f.txtid_tipo_asiento->text().isEmpty());
        // The refused save left the form open; cancelling closes it and makes the call return the
        // X value checked below.
        f.btncancelar->click();
    });
    EXPECT_TRUE(ui::es_x(r));
    EXPECT_EQ(contador("CTB07"), antes);
}

// A new type drawn from CTB07, then made inactive: it leaves cmbtasiento, stays on the list screen.
TEST_F(Pantallas, UnTipoInactivoSaleDeLaListaDeSeleccionPeroNoDeSuPantalla) {
    const long long antes = contador("CTB07");
    const Valor id = abrir<frm_tasiento_datos>("frm_tasiento_datos", {}, [&](frm_tasiento_datos& f) {
        escribir(f.txtdescripcion, QStringLiteral("ventas del mes"));
        f.cmborigen->set_value(QStringLiteral("C"));
        f.btngrabar->click();
    });
    ASSERT_FALSE(ui::es_x(id));
    // The id is text, as in the seeded "001", so it is compared as a number: with the counter at
    // 6, "007" would match.
    EXPECT_EQ(id.texto().toLongLong(), antes + 1);
    EXPECT_EQ(contador("CTB07"), antes + 1);
    EXPECT_EQ(msg().textos(), QStringList{"Se registro información del tipo de asiento"});
    // One joined value checks three columns: the description typed in lower case is stored in
    // capitals, the origin is C, and the state is the 1 that the locked check box showed.
    EXPECT_EQ(leer("SELECT CONCAT(descripcion, '|', origen, '|', estado) FROM ctb_tipo_asientos WHERE id_tipo_asiento = ?",
                   {id})
                  .texto(),
              "VENTAS DEL MES|C|1");
    {
        accounting::cmbtasiento l;
        l.preparar();
        EXPECT_GE(l.findData(id.texto()), 0);
    }
    msg().limpiar();
    // Passing an id opens the same form for editing. Here the state box is enabled, unlike on a
    // new record.
    abrir<frm_tasiento_datos>("frm_tasiento_datos", {id}, [&](frm_tasiento_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Edición de Registro");
        EXPECT_EQ(f.cmborigen->value(), "C");
        EXPECT_TRUE(f.chkestado->isEnabled());
        f.chkestado->set_value(0);
        f.btngrabar->click();
    });
    // Editing keeps the existing id, so the counter stays at the single number drawn by the
    // creation.
    EXPECT_EQ(contador("CTB07"), antes + 1);
    accounting::cmbtasiento l;
    l.preparar();
    // `findData` gives -1 for an absent id. The list is a new object, so it is loaded after the
    // edit.
    EXPECT_LT(l.findData(id.texto()), 0);
    accounting::frm_tasiento_listado lista;
    lista.init({});
    const zv::Cursor& filas = lista.grdlista1->cursor();
    const int i = filas.localizar(QStringLiteral("id_tipo_asiento"), id);
    // Stops here if the row is absent, since the reads below need a valid row number.
    ASSERT_GE(i, 0);
    // Column 2 shows the origin as words, not its stored letter: C reads "DOC. EMITIDO". Column 3
    // is the state, now 0.
    EXPECT_EQ(filas.valor(i, 2).texto(), "DOC. EMITIDO");
    EXPECT_EQ(filas.valor(i, 3).entero(), 0);
    EXPECT_EQ(filas.valor(filas.localizar(QStringLiteral("id_tipo_asiento"), Valor(QStringLiteral("001"))), 2).texto(),
              "RECIBO GENERADO");
}

// In a table of width 3, "7" is stored "007"; a second "007" there is refused; another table of
// width 3 takes it.
TEST_F(Pantallas, UnCodigoSeCompletaConCerosYNoSeRepiteEnSuTabla) {
    // The third value is the code width, which the entry form later uses as its maximum length.
    // Both tables must exist for the rest to mean anything, hence the assert.
    ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_sunat_cab VALUES ('020', 'MEDIO DE PAGO', 3),"
                                       " ('021', 'TIPO DE OPERACION', 3)")),
              2);
    // Runs one complete entry with the same code and description each time, so the table is the
    // only thing that differs between calls. Returns the new id, or X if the save was refused.
    auto alta = [&](const char* tabla) {
        return abrir<frm_tablasunat_datos>("frm_tablasunat_datos", {QString::fromLatin1(tabla)},
                                           [&](frm_tablasunat_datos& f) {
                                               EXPECT_EQ(f.txtcod_sunat->maxLength(), 3);
                                               escribir(f.txtcod_sunat, QStringLiteral("7"));
                                               // Called directly so that the padding can be seen
                                               // before saving: "7" in a width of 3 becomes "007".
                                               f.completar_codigo();
                                               EXPECT_EQ(f.txtcod_sunat->text(), "007");
                                               escribir(f.txtdescripcion, QStringLiteral("deposito en cuenta"));
                                               f.btngrabar->click();
                                               // A refused save leaves the form open and it has to
                                               // be cancelled; after a good save it is already
                                               // closed.
                                               if (!f.cerrado()) f.btncancelar->click();
                                           });
    };
    const long long antes = contador("CTB05");
    const Valor id = alta("020");
    ASSERT_FALSE(ui::es_x(id));
    EXPECT_EQ(msg().textos(), QStringList{"Datos del registro grabados"});
    EXPECT_EQ(leer("SELECT cod_sunat FROM ctb_sunat_det WHERE id_registro = ?", {id}).texto(), "007");
    msg().limpiar();
    EXPECT_TRUE(ui::es_x(alta("020")));
    EXPECT_EQ(msg().textos(), QStringList{"El código de registro ingresado ya existe en la base de datos"});
    EXPECT_EQ(contador("CTB05"), antes + 1);  // the refused one drew nothing
    msg().limpiar();
    EXPECT_FALSE(ui::es_x(alta("021")));
    // One row belongs to table 020 and one to 021, which shows that a code is unique within its
    // table and not across them.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM ctb_sunat_det WHERE cod_sunat = '007'").entero(), 2);
    // The list screen shows its own table's entries, under the table's name.
    accounting::frm_tablassunat_listado lista;
    ASSERT_TRUE(lista.init({QStringLiteral("020")}));
    EXPECT_EQ(lista.windowTitle(), "MEDIO DE PAGO");
    EXPECT_EQ(lista.grdlista1->cursor().num_filas(), 1);
    accounting::frm_tablassunat_listado sin_tabla;
    // A null table id makes `init` return false, so the list does not open without a table.
    EXPECT_FALSE(sin_tabla.init({Valor()}));
}

// Adds two branches to the chart for the account pickers: 40 > 401 > 4011, with no detail account,
// and 41 > 411, where 411 is a detail (D).
class Selector : public Pantallas {
protected:
    // A static method hides the base one instead of overriding it, so the base must be called by
    // hand, and before the rows are written. REPLACE lets the rows be loaded again over existing
    // ones.
    static void SetUpTestSuite() {
        Pantallas::SetUpTestSuite();
        conexion::Ambito a;
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral(
            "REPLACE INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre) VALUES"
            " ('40', 'TRIBUTOS', 'T', ''), ('401', 'GOBIERNO CENTRAL', 'S', '40'), ('4011', 'IGV', 'S', '401'),"
            " ('41', 'REMUNERACIONES', 'T', ''), ('411', 'SUELDOS POR PAGAR', 'D', '41')"));
    }
    // Column 1 holds the bare code, while column 0 holds the indented label. Codes come back in
    // the order the grid shows them.
    static QStringList cuentas(const frm_plctas_seleccion& f) {
        QStringList r;
        for (int i = 0; i < f.grdcuentas->cursor().num_filas(); ++i) r << f.grdcuentas->cursor().valor(i, 1).texto();
        return r;
    }
};

TEST_F(Selector, ElFiltroPorCodigoBuscaEnCualquierParteYSoloSeEligeUnaCuentaDetalle) {
    const Valor r = abrir<frm_plctas_seleccion>("frm_plctas_seleccion", {}, [&](frm_plctas_seleccion& f) {
        EXPECT_EQ(f.windowTitle(), "Selección de Cuenta Registro");
        EXPECT_EQ(f.cmbcriterio->value(), "D");
        EXPECT_EQ(f.grdcuentas->cursor().num_filas(), 9);
        f.cmbcriterio->set_value(QStringLiteral("C"));
        QTest::keyClicks(f.txtfiltro, QStringLiteral("4a1"));  // letters do not enter
        EXPECT_EQ(f.txtfiltro->text(), "41");
        // The filter matches inside the code, so "41" also finds 1041. The order is that of text,
        // not of numbers, which puts 1041 first.
        EXPECT_EQ(cuentas(f), (QStringList{"1041", "41", "411"}));
        // Looked up after filtering, because row numbers refer to the filtered rows.
        const int sub = f.grdcuentas->cursor().localizar(QStringLiteral("id_cuenta"), Valor(QStringLiteral("1041")));
        f.grdcuentas->set_fila_actual(sub);
        f.btnseleccionar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Debe de seleccionar una cuenta detalle o de registro"});
        EXPECT_FALSE(f.cerrado());
        // The lines: one blank per character beyond two.
        EXPECT_EQ(f.grdcuentas->cursor().valor(sub, 0).texto(), "  1041 - CUENTAS CORRIENTES");
        // Changing the criterion empties the filter, so digits typed for a code are not searched
        // for in descriptions.
        f.cmbcriterio->set_value(QStringLiteral("D"));
        EXPECT_TRUE(f.txtfiltro->text().isEmpty());
        QTest::keyClicks(f.txtfiltro, QStringLiteral("sueldos"));
        // Asserted because the next line picks row 0, which must be account 411.
        ASSERT_EQ(cuentas(f), QStringList{"411"});
        f.grdcuentas->set_fila_actual(0);
        f.btnseleccionar->click();
    });
    EXPECT_EQ(r.texto(), "411");
}

TEST_F(Selector, CerrarUnSelectorPorLaVentanaDevuelveX) {
    EXPECT_TRUE(ui::es_x(abrir<frm_plctas_seleccion>("frm_plctas_seleccion", {}, [](frm_plctas_seleccion& f) {
        f.close();
    })));
    EXPECT_TRUE(ui::es_x(abrir<frm_selcuentas>("frm_selcuentas", {}, [](frm_selcuentas& f) { f.close(); })));
    // The plain list takes any account.
    const Valor r = abrir<frm_plctas_seleccion>("frm_seleccion_ctacontable", {}, [](frm_plctas_seleccion& f) {
        EXPECT_EQ(f.windowTitle(), "Selección de Cuenta");
        f.grdcuentas->set_fila_actual(f.grdcuentas->cursor().localizar(QStringLiteral("id_cuenta"), Valor("40")));
        f.btnseleccionar->click();
    });
    EXPECT_EQ(r.texto(), "40");
    EXPECT_TRUE(msg().cajas().empty());
}

// An account whose parent is not in the chart (121201 under 1212) stands at the top of the tree.
TEST_F(Selector, ElArbolPoneALaRaizLaCuentaSinPadreYSoloEntregaCuentasDetalle) {
    const Valor r = abrir<frm_selcuentas>("frm_selcuentas", {}, [&](frm_selcuentas& f) {
        QTreeWidget* t = f.twvcuentas;
        QStringList raices;
        // Keeps the part of the label before the first blank, so "40 - TRIBUTOS" gives "40".
        for (int i = 0; i < t->topLevelItemCount(); ++i) raices << t->topLevelItem(i)->text(0).section(u' ', 0, 0);
        EXPECT_TRUE(raices.contains("121201"));
        EXPECT_TRUE(raices.contains("40"));
        EXPECT_FALSE(raices.contains("401"));
        // The recursive flag is needed because 4011 sits two levels below the root; without it
        // only top-level items are searched.
        const auto bajo = t->findItems(QStringLiteral("4011 - IGV"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(bajo.size(), 1);
        EXPECT_EQ(bajo.at(0)->parent()->text(0), "401 - GOBIERNO CENTRAL");
        f.elegir(bajo.at(0));
        EXPECT_EQ(msg().textos(), QStringList{"EL item seleccionado no es una cuenta de registro"});
        EXPECT_FALSE(f.cerrado());
        // Not recursive on purpose here: finding 121201 this way confirms again that it stands at
        // the top level.
        const auto raiz = t->findItems(QStringLiteral("121201"), Qt::MatchStartsWith);
        ASSERT_EQ(raiz.size(), 1);
        f.elegir(raiz.at(0));
    });
    EXPECT_EQ(r.texto(), "121201");
}

}  // namespace
