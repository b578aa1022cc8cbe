// The posting-rule screens and the concept's own accounts offscreen, against the test database:
// rules by entry type, rules by document type (and of collection orders), the six links on the
// concept and its fifteen fixed slots.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "accounting/contabilidad.h"
#include "accounting/frm_reglas_contables.h"
#include "accounting/pantallas.h"
#include "contabilidad_prueba.h"
#include "ui/pantallas.h"

namespace {

using zv::Valor;
using namespace accounting;

// Adds to the base fixture a screen script and a current user. U0001 is the user that the saved
// rules are later expected to carry.
class Reglas : public accounting::prueba::BaseContabilidad {
protected:
    void SetUp() override {
        BaseContabilidad::SetUp();
        accounting::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        auto u = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U0001"));
        zv::ctx().ouser = u;
    }
    // The script and the user are held outside the fixture, so both are taken away here rather
    // than left for the next test.
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        zv::ctx().ouser.reset();
    }
    // Reads the stored counter behind a table's record numbers. Tests read it before acting and
    // compare the difference, so they do not depend on the value the test data starts with.
    static long long contador(const char* codigo) {
        return leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = ?"), {codigo}).entero();
    }
    // Returns the gateway's result, or -1 without a connection. Callers compare it with the count
    // they expect: 1 for a single row inserted or updated, 0 for creating a trigger.
    static long long sentencia(const QString& sql) {
        conexion::Ambito a;
        return a ? gestor_bd::ejecutar_sentencia(a.cn(), sql) : -1;
    }
    // Both arguments go into the SQL text as they stand, so they are meant for the fixed literals
    // the tests pass, not for values.
    static long long contar(const QString& tabla, const QString& donde) {
        return leer(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE ") + donde).entero();
    }
    // Registers accion as what happens on the screen, opens it, and returns its answer once it has
    // closed. F has to be the class registered under that name, since the cast to a reference
    // throws std::bad_cast otherwise. The action is copied into the handler, so it does not depend
    // on the caller's object.
    template <class F>
    Valor abrir(const QString& pantalla, const ui::Argumentos& args, std::function<void(F&)> accion) {
        guion->responder(pantalla, [accion](ui::form_base& f) { accion(dynamic_cast<F&>(f)); });
        return ui::abrir(pantalla, args).retorno;
    }
    // Sends key presses instead of setting the text, so the box handles it as typing. The old text
    // goes first because the keys would be added to it.
    static void escribir(QLineEdit* t, const QString& texto) {
        t->clear();
        QTest::keyClicks(t, texto);
    }
    // An account typed into the box and the box left.
    static bool salir_con(members::txtvalida* t, const QString& texto) {
        // Calls the check directly, so the result does not rest on focus moving between offscreen
        // widgets. It gives false when the account is refused.
        escribir(t, texto);
        return t->validar();
    }
    // Shared with the screen layer, so a handler that is running can still register the answers
    // for a screen opened from inside it.
    std::shared_ptr<ui::GuionPantallas> guion;
};

// ---------------------------------------------------------------- rules by entry type

TEST_F(Reglas, UnaReglaPorTipoDeAsientoSeGrabaDosVecesYSeEliminaUna) {
    const long long antes = contador("CTB06");
    // Calling agregar only registers what will happen on the add screen; the steps inside run
    // later, when btnagregar opens it.
    auto agregar = [&] {
        guion->responder(QStringLiteral("frm_add_config_ctb"), [&](ui::form_base& b) {
            auto& f = dynamic_cast<frm_add_config_ctb&>(b);
            escribir(f.txtdescripcion, QStringLiteral("venta de servicios"));
            EXPECT_TRUE(salir_con(f.txtid_cuenta, QStringLiteral("701101")));
            // Leaving the box with a valid account has already filled in the description from the
            // chart.
            EXPECT_EQ(f.txtdesc_cuenta->text(), "VENTA DE SERVICIOS");
            f.cmbtipo_asiento->set_value(QStringLiteral("001"));
            f.cmbcolumna->set_value(QStringLiteral("H"));
            f.cmbvalor->set_value(QStringLiteral("A"));
            // The combos hold a code and show a label: H appears as HABER and A as MONTO AFECTO.
            // The grid shows the labels, while the row in the table keeps the codes.
            EXPECT_EQ(f.cmbcolumna->currentText(), "HABER");
            EXPECT_EQ(f.cmbvalor->currentText(), "MONTO AFECTO");
            f.btngrabar->click();
            EXPECT_TRUE(f.cerrado());
        });
    };
    const Valor r = abrir<frm_ctb_configuracion_conceptos>(
        "frm_ctb_configuracion_conceptos", {Valor(QStringLiteral("0003"))}, [&](frm_ctb_configuracion_conceptos& f) {
            EXPECT_EQ(f.windowTitle(), "CONFIGURACIÓN CONTABLE: 0003 - DESCUENTO");
            EXPECT_EQ(f.grdreglas->cursor().num_filas(), 0);
            agregar();
            f.btnagregar->click();
            // Fatal because row 0 is read next. Inside a handler it leaves only the handler, so
            // the checks after abrir still run.
            ASSERT_EQ(f.grdreglas->cursor().num_filas(), 1);
            const zv::Cursor& c = f.grdreglas->cursor();
            EXPECT_EQ(c.valor(0, 0).texto(), "VENTA DE SERVICIOS");
            EXPECT_EQ(c.valor(0, 1).texto(), "701101");
            EXPECT_EQ(c.valor(0, 3).texto(), "PROVISION DE ORDENES");
            EXPECT_EQ(c.valor(0, 4).texto(), "HABER");
            EXPECT_EQ(c.valor(0, 5).texto(), "MONTO AFECTO");
            EXPECT_EQ(f.grdreglas->model()->headerData(0, Qt::Horizontal).toString(), "Descripción del Asiento");
            EXPECT_TRUE(f.grdreglas->isColumnHidden(6));
            agregar();
            f.btnagregar->click();
            EXPECT_EQ(f.grdreglas->cursor().num_filas(), 2);  // the same rule twice is accepted
            f.grdreglas->set_fila_actual(0);
            // The answer is queued before the click, because the question is asked and answered
            // while click() is still running.
            msg().responder(zv::Respuesta::Si);
            f.btneliminar->click();
            EXPECT_EQ(msg().cajas().back().texto, "Seguro de eliminar la configuracion");
            EXPECT_TRUE(msg().cajas().back().titulo.isEmpty());
            EXPECT_EQ(f.grdreglas->cursor().num_filas(), 1);
        });
    // A list in which something changed answers with the concept's code; the next test shows that
    // without changes it answers X.
    EXPECT_EQ(r.texto(), "0003");
    // The counter has moved by two although one rule remains: deleting a rule does not give its
    // number back.
    EXPECT_EQ(contador("CTB06"), antes + 2);
    EXPECT_EQ(contar("ctb_config_conceptos", "id_concepto = '0003'"), 1);
    const QString id = leer("SELECT id_registro FROM ctb_config_conceptos WHERE id_concepto = '0003'").texto();
    // Compared as numbers, so leading zeros in the stored identifier do not matter.
    EXPECT_EQ(id.toLongLong(), antes + 2);  // the second stays, the first was deleted
    // One string checks the whole row. CONCAT_WS leaves out NULL columns, so a column left NULL
    // would shorten the text and fail too. The date is a fixed day, not the day of the run.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', desc_concepto, id_cuenta, id_tipo_asiento, columna, valor_asignar, id_user,"
                   " fec_registro) FROM ctb_config_conceptos WHERE id_registro = ?",
                   {id})
                  .texto(),
              "VENTA DE SERVICIOS|701101|001|H|A|U0001|2026-07-27");
}

TEST_F(Reglas, LaListaSinCambiosDevuelveXYNoAbreUnConceptoInexistente) {
    const Valor r = abrir<frm_ctb_configuracion_conceptos>(
        "frm_ctb_configuracion_conceptos", {Valor(QStringLiteral("0001"))}, [&](frm_ctb_configuracion_conceptos& f) {
            // The test data already holds two rules for concept 0001, so a wrongly added or
            // deleted rule would show in this count.
            EXPECT_EQ(f.grdreglas->cursor().num_filas(), 2);
            // Cancelling the add screen and refusing the question change nothing.
            guion->responder(QStringLiteral("frm_add_config_ctb"), [](ui::form_base& b) {
                dynamic_cast<frm_add_config_ctb&>(b).btncancelar->click();
            });
            f.btnagregar->click();
            f.grdreglas->set_fila_actual(0);
            msg().responder(zv::Respuesta::No);
            f.btneliminar->click();
            EXPECT_EQ(f.grdreglas->cursor().num_filas(), 2);
            f.cerrar();
        });
    EXPECT_TRUE(ui::es_x(r));
    // An opening is recorded when its screen has returned, so the nested add screen comes before
    // the list that opened it.
    EXPECT_EQ(guion->aperturas().front().retorno.texto(), "X");  // the add screen's "Cancelar"

    msg().limpiar();
    // Opened directly, not through the helper, because the test needs the whole record: abierta
    // tells a screen that did not open from one that was closed.
    const ui::Apertura a = ui::abrir(QStringLiteral("frm_ctb_configuracion_conceptos"), {Valor(QStringLiteral("9999"))});
    EXPECT_FALSE(a.abierta);
    EXPECT_EQ(msg().textos(), QStringList{"El Concepto no existe"});
    // Each of these screens needs an argument and must refuse to open without it. The name is
    // added to the failure text because one check serves all seven.
    for (const char* p : {"frm_ctb_configuracion_conceptos", "frm_add_config_ctb", "frm_cnfctbconc",
                          "frm_cnfctbconc_recibo", "frm_config_concepto", "frm_vinc_concepto_contab",
                          "frm_config_ctb_conceptos"})
        EXPECT_FALSE(ui::abrir(QString::fromLatin1(p), {}).abierta) << p;
}

// Each check of "Grabar" in order; an account that is a title or not in the chart is cleared.
TEST_F(Reglas, GrabarUnaReglaSeDetieneEnElPrimerCampoQueFalla) {
    // Gives the chart an account that exists but is a title, so that its refusal can be told from
    // that of a code not in the chart.
    ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_plcuentas VALUES ('70', 'VENTAS', 'T', '', '7', 'INGRESOS',"
                                       " 'INGRESOS', 1)")),
              1);
    const long long antes = contador("CTB06");
    const Valor r = abrir<frm_add_config_ctb>("frm_add_config_ctb", {Valor(QStringLiteral("0003"))}, [&](frm_add_config_ctb& f) {
        EXPECT_EQ(f.windowTitle(), "Configuración de Concepto");
        EXPECT_EQ(f.cmbtipo_asiento->value(), "");
        f.cmbtipo_asiento->preparar();
        EXPECT_EQ(f.cmbtipo_asiento->count(), 1);  // the inactive type is not offered
        // Expects exactly one message, which shows that saving stops at the first failing field.
        // The steps below then fill one field at a time and meet the next check.
        auto grabar = [&](const char* esperado) {
            msg().limpiar();
            f.btngrabar->click();
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(esperado)});
            EXPECT_FALSE(f.cerrado());
        };
        grabar("Ingrese descripción de la configuración");
        // The apostrophe, the bar and the double quotes must reach the row intact; only the
        // letters change, to capitals.
        escribir(f.txtdescripcion, QStringLiteral("d'onofrio | \"x\""));
        grabar("Ingrese Id. Cuenta");
        msg().limpiar();
        EXPECT_FALSE(salir_con(f.txtid_cuenta, QStringLiteral("70")));
        EXPECT_EQ(msg().textos(), QStringList{"La cuenta ingresada no es cuenta detalle o de registro"});
        EXPECT_TRUE(f.txtid_cuenta->text().isEmpty());
        // The refused code was cleared from the box, so saving stops at the account again and not
        // at a later field.
        grabar("Ingrese Id. Cuenta");
        msg().limpiar();
        EXPECT_FALSE(salir_con(f.txtid_cuenta, QStringLiteral("999999")));
        EXPECT_EQ(msg().textos(), QStringList{"El código de cuenta ingresado no se encuentra registrado"});
        EXPECT_TRUE(f.txtid_cuenta->text().isEmpty());
        // A pick goes through the same check.
        guion->responder_con(QStringLiteral("frm_plctas_seleccion"), Valor(QStringLiteral("121201")));
        // The scripted picker answers 121201, and the description appears without the box being
        // left by hand.
        f.btnbuscar->click();
        EXPECT_EQ(f.txtdesc_cuenta->text(), "EMITIDAS EN CARTERA");
        grabar("Ingrese Tipo de Cuenta");
        f.cmbtipo_asiento->set_value(QStringLiteral("001"));
        grabar("Ingrese Tipo de Columna");
        f.cmbcolumna->set_value(QStringLiteral("D"));
        grabar("Ingrese valor del asiento");
        // Several saves have been refused by now and the counter has not moved, so a number is
        // taken only once the checks have passed.
        EXPECT_EQ(contador("CTB06"), antes);
        f.cmbvalor->set_value(QStringLiteral("T"));
        msg().limpiar();
        f.btngrabar->click();
        EXPECT_TRUE(f.cerrado());
    });
    // The text is compared whole, so the bar inside the description does not confuse the check:
    // nothing splits the string at its bars.
    EXPECT_EQ(r.texto(), "0003");
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', desc_concepto, id_cuenta, columna, valor_asignar) FROM ctb_config_conceptos"
                   " WHERE id_concepto = '0003'")
                  .texto(),
              "D'ONOFRIO | \"X\"|121201|D|T");
}

// ---------------------------------------------------------------- rules by document type

TEST_F(Reglas, UnaReglaDeDocumentoSeGuardaConSuTipoYNoSeVeEnLasDeOrdenes) {
    // These rules live in ctb_cnfconceptos and take their numbers from CTB10, apart from the
    // entry-type rules and their CTB06.
    const long long antes = contador("CTB10");
    const Valor r = abrir<frm_cnfctbconc>("frm_cnfctbconc", {Valor(QStringLiteral("0003"))}, [&](frm_cnfctbconc& f) {
        EXPECT_EQ(f.windowTitle(), "0003 - DESCUENTO");
        // Active types by description, with their authority code; the inactive 005 is left out.
        QStringList docs;
        for (int i = 0; i < f.lstdocumentos->count(); ++i) docs << f.lstdocumentos->item(i)->text();
        // Two types show the same bracketed code [01], so the test chooses a document by its own
        // value, such as 001, and not by that code.
        EXPECT_EQ(docs, (QStringList{"BOLETA DE VENTA [03]", "FACTURA [01]", "FACTURA RECIBIDA [01]",
                                     "NOTA DE CREDITO [07]", "RECIBO DE EGRESO [XX]"}));
        f.btnagregar->click();
        EXPECT_EQ(msg().textos(), QStringList{"debe de seleccionar un documento"});
        // No dialog was opened for the refused click. The list screen itself is not in the record
        // yet, because it is still open.
        EXPECT_TRUE(guion->aperturas().empty());
        msg().limpiar();
        f.lstdocumentos->set_value(QStringLiteral("001"));
        EXPECT_EQ(f.grdreglas->cursor().num_filas(), 0);
        // The dialog answers with four codes joined by bars: entry type, account, column and
        // value. The screen that called it takes them apart and saves the rule.
        guion->responder_con(QStringLiteral("frm_config_concepto"), Valor(QStringLiteral("001|701101|H|A")));
        f.btnagregar->click();
        // The argument tells the dialog who is calling: C from the screen by document type, R from
        // the order screen further down.
        EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "C");
        ASSERT_EQ(f.grdreglas->cursor().num_filas(), 1);
        const zv::Cursor& c = f.grdreglas->cursor();
        EXPECT_EQ(c.valor(0, 0).texto(), "701101");
        EXPECT_EQ(c.valor(0, 1).texto(), "VENTA DE SERVICIOS");
        EXPECT_EQ(c.valor(0, 2).texto(), "PROVISION DE ORDENES");
        EXPECT_EQ(c.valor(0, 3).texto(), "HABER");
        EXPECT_EQ(c.valor(0, 4).texto(), "MONTO AFECTO");
        // Another document type lists none of it.
        f.lstdocumentos->set_value(QStringLiteral("002"));
        EXPECT_EQ(f.grdreglas->cursor().num_filas(), 0);
    });
    // Unlike the list by entry type, this screen answers X even after a rule was added.
    EXPECT_TRUE(ui::es_x(r));
    EXPECT_EQ(contador("CTB10"), antes + 1);
    const QString fila = leer("SELECT CONCAT_WS('|', id_registro, id_tasiento, id_doctrib, id_cuenta, columna,"
                              " valor_asigna, id_user_config, fechaconfig, iduser_actuliza, fecactualiza, horactualiza)"
                              " FROM ctb_cnfconceptos WHERE id_concepto = '0003'")
                             .texto();
    // A pattern is used because the time of saving is not fixed: only its hour and minute shape is
    // checked. The record number is padded to ten digits, so a counter that stood at 2 gives
    // 0000000003. The bars are escaped, since a plain bar would mean a choice between patterns.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1\\|001\\|001\\|701101\\|H\\|A\\|U0001\\|2026-07-27\\|U0001\\|"
                                                  "2026-07-27\\|\\d\\d:\\d\\d$")
                                       .arg(QString::number(antes + 1).rightJustified(10, u'0')))
                    .match(fila)
                    .hasMatch())
        << fila.toStdString();

    // The order screen: only rules of "XXX", saved with "XXX" whatever was chosen.
    const Valor s = abrir<frm_cnfctbconc_recibo>("frm_cnfctbconc_recibo", {Valor(QStringLiteral("0003"))},
                                                 [&](frm_cnfctbconc_recibo& f) {
                                                     // Concept 0003 already has the rule saved above for
                                                     // document 001, and the order screen must not list
                                                     // it.
                                                     EXPECT_EQ(f.grdreglas->cursor().num_filas(), 0);
                                                     guion->responder_con(QStringLiteral("frm_config_concepto"),
                                                                          Valor(QStringLiteral("001|121201|D|T")));
                                                     f.btnagregar->click();
                                                     EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "R");
                                                     ASSERT_EQ(f.grdreglas->cursor().num_filas(), 1);
                                                     EXPECT_EQ(f.grdreglas->cursor().valor(0, 0).texto(), "121201");
                                                     EXPECT_EQ(f.grdreglas->cursor().valor(0, 4).texto(), "TOTAL ASIENTO");
                                                 });
    EXPECT_TRUE(ui::es_x(s));
    // Counts by document type as well as account, so a rule saved under an ordinary document would
    // not be found.
    EXPECT_EQ(contar("ctb_cnfconceptos", "id_concepto = '0003' AND id_doctrib = 'XXX' AND id_cuenta = '121201'"), 1);
}

// The gateway's failure as it stood when each box was shown: the list read after a refused
// delete clears ultimo_fallo(), so the refusal is checked at its box.
class FallosAlMostrar : public zv::ServicioMensajes {
public:
    // Takes over a share of the service it wraps, which goes on recording the boxes and giving the
    // queued answers.
    explicit FallosAlMostrar(std::shared_ptr<zv::ServicioMensajes> guion) : guion_(std::move(guion)) {}
    // The failure is copied before the call is passed on, so nothing done while the box is shown
    // can change it. There is one entry for each box, so entry 1 belongs to the second box.
    zv::Respuesta mostrar(const QString& texto, const QString& titulo, zv::Botones b, zv::Icono i) override {
        fallos.push_back(gestor_bd::ultimo_fallo());
        return guion_->mostrar(texto, titulo, b, i);
    }
    // Also gets an entry for boxes that are plain questions, where the failure recorded means
    // nothing for the test.
    std::vector<gestor_bd::Fallo> fallos;

private:
    std::shared_ptr<zv::ServicioMensajes> guion_;
};

// A delete the server refuses shows its message and the rule stays listed; a delete on Yes goes.
TEST_F(Reglas, EliminarUnaReglaDeDocumento) {
    // The service in the context has to be wrapped before it is replaced on the next line; the
    // queued answers are still given to the wrapped one through msg().
    auto fallos = std::make_shared<FallosAlMostrar>(zv::ctx().mensajes);
    zv::ctx().mensajes = fallos;
    abrir<frm_cnfctbconc>("frm_cnfctbconc", {Valor(QStringLiteral("0001"))}, [&](frm_cnfctbconc& f) {
        f.btneliminar->click();  // no document type: nothing asked
        EXPECT_TRUE(msg().cajas().empty());
        f.lstdocumentos->set_value(QStringLiteral("001"));
        ASSERT_EQ(f.grdreglas->cursor().num_filas(), 1);
        // A trigger makes the server itself refuse the delete. It is created after the list has
        // loaded, and the result must be 0 because no row is affected; -1 would mean no
        // connection.
        ASSERT_EQ(sentencia(QStringLiteral("CREATE TRIGGER prueba_regla_protegida BEFORE DELETE ON ctb_cnfconceptos FOR"
                                           " EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Regla protegida'")),
                  0);
        f.grdreglas->set_fila_actual(0);
        msg().responder(zv::Respuesta::Si);
        f.btneliminar->click();
        // The first box is the question and the second the refusal. The count is fatal because
        // both are read by position.
        ASSERT_EQ(msg().cajas().size(), 2u);
        EXPECT_EQ(msg().cajas().at(0).texto, "Se va eliminar el registro de configuración");
        EXPECT_EQ(msg().cajas().at(0).titulo, "Confirme Acción");
        // Only the ending is compared, since the box may put its own words before the server's
        // text.
        EXPECT_TRUE(msg().cajas().at(1).texto.endsWith("Regla protegida"));
        // The refusal is the server's SIGNAL itself, not some other failure ending in that text.
        ASSERT_EQ(fallos->fallos.size(), 2u);
        // MySQL reports an unhandled SIGNAL as error 1644 with the state the statement gave, here
        // 45000.
        EXPECT_EQ(fallos->fallos.at(1).sqlstate, "45000");
        EXPECT_EQ(fallos->fallos.at(1).codigo, 1644);
        EXPECT_EQ(fallos->fallos.at(1).texto, "Regla protegida");
        EXPECT_EQ(f.grdreglas->cursor().num_filas(), 1);
        // The trigger has to go before the second attempt, which is expected to succeed.
        ASSERT_GE(sentencia(QStringLiteral("DROP TRIGGER prueba_regla_protegida")), 0);
        msg().limpiar();
        // The list was read again after the refusal, so the row is chosen anew before deleting.
        f.grdreglas->set_fila_actual(0);
        msg().responder(zv::Respuesta::Si);
        f.btneliminar->click();
        EXPECT_EQ(f.grdreglas->cursor().num_filas(), 0);
    });
    // A fatal check inside the handler leaves it early, possibly before its own DROP. This one
    // runs in any case, so the trigger cannot block deletes in later tests; IF EXISTS covers the
    // normal path, where it is already gone.
    sentencia(QStringLiteral("DROP TRIGGER IF EXISTS prueba_regla_protegida"));
    // Record 0000000002 is the rule the screen listed under document 001. Record 0000000001
    // belongs to the same concept but to the orders, so it shows that the delete went by record
    // and not by concept.
    EXPECT_EQ(contar("ctb_cnfconceptos", "id_registro = '0000000002'"), 0);
    EXPECT_EQ(contar("ctb_cnfconceptos", "id_registro = '0000000001'"), 1);  // the order rule stays
}

// The dialog's fields one after another, its checks, and the answer it gives.
TEST_F(Reglas, ElDialogoDeReglaHabilitaSusCamposEnOrdenYResponde) {
    // Each field opens the next: the entry type enables the account, a valid account the column,
    // and the column the value. A refused account closes the column again.
    const Valor r = abrir<frm_config_concepto>("frm_config_concepto", {Valor(QStringLiteral("C"))}, [&](frm_config_concepto& f) {
        EXPECT_EQ(f.windowTitle(), "Set de Configuración Contable");
        EXPECT_FALSE(f.txtid_cuenta->isEnabled());
        EXPECT_FALSE(f.btnbuscar->isEnabled());
        EXPECT_FALSE(f.cmbcolumna->isEnabled());
        auto grabar = [&](const char* esperado) {
            msg().limpiar();
            f.btngrabar->click();
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(esperado)});
            EXPECT_FALSE(f.cerrado());
        };
        grabar("Seleccione tipo de asiento");
        f.cmbtipo_asiento->set_value(QStringLiteral("001"));
        EXPECT_TRUE(f.txtid_cuenta->isEnabled());
        grabar("Seleccione Cuenta");
        salir_con(f.txtid_cuenta, QStringLiteral("701101"));
        EXPECT_EQ(f.txtdescripcion->text(), "VENTA DE SERVICIOS");
        EXPECT_TRUE(f.cmbcolumna->isEnabled());
        EXPECT_FALSE(f.cmbvalor->isEnabled());
        grabar("Seleccione columan de asiento");
        // A wrong code after a valid one leaves the description empty.
        msg().limpiar();
        // 1041 is in the chart but takes no entries, while 55 further down is not in the chart at
        // all; each case has its own message.
        salir_con(f.txtid_cuenta, QStringLiteral("1041"));
        EXPECT_EQ(msg().textos(), QStringList{"El código de cuenta ingresada no es una cuenta de asiento"});
        EXPECT_TRUE(f.txtdescripcion->text().isEmpty());
        EXPECT_FALSE(f.cmbcolumna->isEnabled());
        grabar("Seleccione Cuenta");
        msg().limpiar();
        salir_con(f.txtid_cuenta, QStringLiteral("55"));
        EXPECT_EQ(msg().textos(), QStringList{"El código de cuenta ingresado no esta registado en la base de datos"});
        // The tree picker: the fields after the type are cleared first.
        guion->responder_con(QStringLiteral("frm_selcuentas"), Valor(QStringLiteral("121201")));
        f.btnbuscar->click();
        EXPECT_EQ(f.txtdescripcion->text(), "EMITIDAS EN CARTERA");
        f.cmbcolumna->set_value(QStringLiteral("D"));
        EXPECT_TRUE(f.cmbvalor->isEnabled());
        grabar("Seleccione Valor Asignable");
        f.cmbvalor->set_value(QStringLiteral("I"));
        EXPECT_EQ(f.cmbvalor->currentText(), "MONTO IMPUESTO");
        f.btngrabar->click();
        EXPECT_TRUE(f.cerrado());
    });
    // This is the form of answer that the list screens receive in the test above: entry type,
    // account, column and value.
    EXPECT_EQ(r.texto(), "001|121201|D|I");
    // Closing without saving gives X, which callers can tell from a rule because it has none of
    // the four parts.
    const Valor x = abrir<frm_config_concepto>("frm_config_concepto", {Valor(QStringLiteral("R"))},
                                               [](frm_config_concepto& f) { f.cerrar(); });
    EXPECT_TRUE(ui::es_x(x));
}

// ---------------------------------------------------------------- the concept's own accounts

TEST_F(Reglas, LosSeisVinculosSeGrabanJuntosSinTocarElCatalogo) {
    // Lists the concept's other columns, read before and after the save, so that a write going
    // beyond the six links would show as a difference.
    const char* catalogo = "SELECT CONCAT_WS('|', desc_larga, desc_corta, tipo_calculo, ahorro, ingreso, egreso, estado,"
                           " afecto_impuesto, afecto_recargo, exonerado, id_ctactb, tipo_asiento) FROM cja_conceptos"
                           " WHERE id_concepto = '0003'";
    const QString antes = leer(QString::fromLatin1(catalogo)).texto();
    const Valor r = abrir<frm_vinc_concepto_contab>("frm_vinc_concepto_contab", {Valor(QStringLiteral("0003"))},
                                                    [&](frm_vinc_concepto_contab& f) {
                                                        EXPECT_EQ(f.windowTitle(), "0003 - DESCUENTO");
                                                        for (auto* c : f.cuentas) EXPECT_TRUE(c->txtIdCuenta->text().isEmpty());
                                                        // Box 0 writes db_provic and box 1 hb_provic, as the
                                                        // row read below shows; the next test ties box 2 to
                                                        // db_movcja and box 5 to hb_reconoc.
                                                        EXPECT_TRUE(salir_con(f.cuentas[0]->txtIdCuenta, "121201"));
                                                        EXPECT_TRUE(salir_con(f.cuentas[1]->txtIdCuenta, "701101"));
                                                        f.btnregistrar->click();
                                                        EXPECT_TRUE(f.cerrado());
                                                    });
    EXPECT_EQ(r.texto(), "0003");
    EXPECT_EQ(msg().textos(), QStringList{"Datos Contables Actualizados"});
    // The four links left empty are stored as twelve X, not as an empty text or NULL.
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', db_provic, hb_provic, db_movcja, hb_movcja, db_reconoc, hb_reconoc) FROM"
                   " cja_conceptos WHERE id_concepto = '0003'")
                  .texto(),
              "121201|701101|XXXXXXXXXXXX|XXXXXXXXXXXX|XXXXXXXXXXXX|XXXXXXXXXXXX");
    EXPECT_EQ(leer(QString::fromLatin1(catalogo)).texto(), antes);

    // Opened again: the stored links show; emptying one and saving removes that link only.
    msg().limpiar();
    abrir<frm_vinc_concepto_contab>("frm_vinc_concepto_contab", {Valor(QStringLiteral("0003"))},
                                    [&](frm_vinc_concepto_contab& f) {
                                        EXPECT_EQ(f.cuentas[0]->txtIdCuenta->text(), "121201");
                                        EXPECT_EQ(f.cuentas[0]->TxtDescripcion->text(), "EMITIDAS EN CARTERA");
                                        // Cleared without running the box's check, so saving has
                                        // to cope with an emptied box by itself.
                                        f.cuentas[0]->txtIdCuenta->clear();
                                        f.btnregistrar->click();
                                    });
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', db_provic, hb_provic) FROM cja_conceptos WHERE id_concepto = '0003'").texto(),
              "XXXXXXXXXXXX|701101");
}

TEST_F(Reglas, UnVinculoQueNombraUnaSubcuentaEmpiezaVacioConSuMensaje) {
    // Written straight to the table because the screen would not accept 1041, a sub-account. The
    // second link is valid and shows that one bad link does not affect another.
    ASSERT_EQ(sentencia(QStringLiteral("UPDATE cja_conceptos SET db_movcja = '1041', hb_reconoc = '701101' WHERE"
                                       " id_concepto = '0002'")),
              1);
    abrir<frm_vinc_concepto_contab>("frm_vinc_concepto_contab", {Valor(QStringLiteral("0002"))},
                                    [&](frm_vinc_concepto_contab& f) {
                                        EXPECT_TRUE(f.cuentas[2]->txtIdCuenta->text().isEmpty());
                                        EXPECT_TRUE(f.cuentas[2]->TxtDescripcion->text().isEmpty());
                                        EXPECT_EQ(f.cuentas[5]->txtIdCuenta->text(), "701101");
                                        f.cerrar();
                                    });
    // Exactly one message: the valid link and the ones never filled in raise none.
    EXPECT_EQ(msg().textos(), QStringList{"La cuenta seleccionada no es una cuenta de registro"});
}

TEST_F(Reglas, LosQuinceHuecosFijosSeInsertanYLuegoSeActualizan) {
    // Adds the bank account that the later steps choose. It has to be of kind D, since the slots
    // take accounts that can be posted to.
    ASSERT_EQ(sentencia(QStringLiteral("INSERT INTO ctb_plcuentas VALUES ('104101', 'BANCO DE LA NACION', 'D', '1041',"
                                       " '1', 'ACTIVO', 'ACTIVO CORRIENTE', 4)")),
              1);
    // No row may exist yet, so that the first save has to insert one and the second has to update
    // it.
    ASSERT_EQ(contar("ctb_confg_conceptos", "id_concepto = '0003'"), 0);
    const Valor r = abrir<frm_config_ctb_conceptos>(
        "frm_config_ctb_conceptos", {Valor(QStringLiteral("0003"))}, [&](frm_config_ctb_conceptos& f) {
            EXPECT_EQ(f.windowTitle(), "Configuración de Cuentas Contables de Conceptos");
            EXPECT_EQ(f.txtconcepto->text(), "DESCUENTO");
            const zv::Cursor& c = f.filas();
            ASSERT_EQ(c.num_filas(), 15);
            EXPECT_EQ(c.valor(0, 0).texto(), "Debe Provisión Afecto");
            EXPECT_EQ(c.valor(1, 0).texto(), "Haber Provision Afecto");
            EXPECT_EQ(c.valor(2, 0).texto(), "Debe Provision Tributos");
            EXPECT_EQ(c.valor(3, 0).texto(), "Haber Provision Tributos");
            for (int i = 0; i < 15; ++i) EXPECT_TRUE(c.valor(i, 1).texto().isEmpty()) << i;
            f.btnregistrar->click();
            EXPECT_TRUE(f.cerrado());
        });
    EXPECT_EQ(r.texto(), "0003");
    EXPECT_EQ(msg().textos(), QStringList{"Configuracion Actualizada"});
    // The order of these columns fixes the positions in ceros: counting from 0, db_cta_banco is
    // number 12.
    const QString todos = "CONCAT_WS('|', db_provic_afecto, db_provic_impuesto, hb_provic_afecto, hb_provic_impuesto,"
                          " db_provic_fracc, hb_provic_fracc, hb_provic_frac_capital, db_caja_afecto, hb_caja_afecto,"
                          " db_caja_ingreso, hb_caja_ing_impuesto, hb_caja_ing_afecto, db_cta_banco, db_reconoc,"
                          " hb_reconoc)";
    auto huecos = [&] {
        return leer(QStringLiteral("SELECT ") + todos + QStringLiteral(" FROM ctb_confg_conceptos WHERE id_concepto = '0003'"))
            .texto();
    };
    // An empty slot is stored as twelve zeros, where an empty link of the other screen is twelve
    // X. The list is then changed step by step as the expected state of the row.
    QStringList ceros(15, QStringLiteral("000000000000"));
    EXPECT_EQ(huecos(), ceros.join(u'|'));

    // Second save: the row is updated; 104101 on "Debe Ingreso Cuenta Banco" writes db_cta_banco only,
    // and the rows labelled second and third write hb_provic_afecto and db_provic_impuesto.
    msg().limpiar();
    abrir<frm_config_ctb_conceptos>("frm_config_ctb_conceptos", {Valor(QStringLiteral("0003"))},
                                    [&](frm_config_ctb_conceptos& f) {
                                        const int banco = f.filas().localizar(QStringLiteral("tipo_movimiento"),
                                                                              Valor(QStringLiteral("Debe Ingreso Cuenta Banco")));
                                        // Fatal because the rest of the test relies on the bank
                                        // row being 12, both on the screen and in ceros.
                                        ASSERT_EQ(banco, 12);
                                        guion->responder_con(QStringLiteral("frm_plctas_seleccion"), Valor(QStringLiteral("104101")));
                                        // Takes the scripted pick 104101 and fills in the row's
                                        // account and description; the table does not change until
                                        // btnregistrar.
                                        f.elegir_cuenta(banco);
                                        EXPECT_EQ(f.filas().valor(banco, 2).texto(), "BANCO DE LA NACION");
                                        f.btnregistrar->click();
                                    });
    ceros[12] = QStringLiteral("104101");
    EXPECT_EQ(huecos(), ceros.join(u'|'));
    // Still one row for the concept, so the second save updated it instead of inserting another.
    EXPECT_EQ(contar("ctb_confg_conceptos", "id_concepto = '0003'"), 1);

    abrir<frm_config_ctb_conceptos>("frm_config_ctb_conceptos", {Valor(QStringLiteral("0003"))},
                                    [&](frm_config_ctb_conceptos& f) {
                                        // On reading back, a stored account shows with its
                                        // description from the chart, while the zeros of an empty
                                        // slot show as an empty cell.
                                        EXPECT_EQ(f.filas().valor(12, 1).texto(), "104101");
                                        EXPECT_EQ(f.filas().valor(12, 2).texto(), "BANCO DE LA NACION");
                                        for (int fila : {1, 2}) {
                                            // The answer is registered before each pick, because
                                            // elegir_cuenta opens the picker and uses the answer
                                            // within the same call.
                                            guion->responder_con(QStringLiteral("frm_plctas_seleccion"),
                                                                 Valor(QStringLiteral("121201")));
                                            f.elegir_cuenta(fila);
                                        }
                                        // F4 on an empty row asks nothing; on the bank row it asks and empties it.
                                        msg().limpiar();
                                        f.grdcuentas->set_fila_actual(0);
                                        QTest::keyClick(f.grdcuentas, Qt::Key_F4);
                                        EXPECT_TRUE(msg().cajas().empty());
                                        f.grdcuentas->set_fila_actual(12);
                                        // Yes is queued before the key is sent, as the question is
                                        // asked while the key press is being handled.
                                        msg().responder(zv::Respuesta::Si);
                                        QTest::keyClick(f.grdcuentas, Qt::Key_F4);
                                        ASSERT_EQ(msg().cajas().size(), 1u);
                                        // The question names the slot as well as the account, on
                                        // lines of their own, so the user can see which of the
                                        // fifteen is being emptied.
                                        EXPECT_EQ(msg().cajas().at(0).texto,
                                                  "¿Esta seguro de quitar esta cuenta?\nDebe Ingreso Cuenta Banco\n"
                                                  "104101 - BANCO DE LA NACION");
                                        // Emptied on the screen at this point; the stored slot
                                        // goes back to zeros with the save that follows.
                                        EXPECT_TRUE(f.filas().valor(12, 1).texto().isEmpty());
                                        f.btnregistrar->click();
                                    });
    ceros[12] = QStringLiteral("000000000000");
    ceros[1] = QStringLiteral("121201");  // db_provic_impuesto ("Debe Provision Tributos")
    ceros[2] = QStringLiteral("121201");  // hb_provic_afecto ("Haber Provision Afecto")
    EXPECT_EQ(huecos(), ceros.join(u'|'));
}

}  // namespace

namespace {

// Billing's concept picker, stood in: it takes the concept type.
class selector_prueba : public ui::form_base {
public:
    using ui::form_base::form_base;
    // Declares one argument, so that the screen can be opened with the concept type. The script
    // gives its answer, so it needs no controls.
    int num_argumentos() const override { return 1; }
};

// The menu row: an income concept is chosen first and its slots are opened with it.
TEST_F(Reglas, ElMenuDeHuecosFijosPideElConceptoPrimero) {
    // Both screens are answered from the script: the picker gives concept 0003 and the slots
    // screen closes with X.
    guion->responder_con(QStringLiteral("frm_selec_concepto"), Valor(QStringLiteral("0003")));
    guion->responder_con(QStringLiteral("frm_config_ctb_conceptos"), Valor(QStringLiteral("X")));
    // The command opens the picker by name, so a screen has to be registered under that name
    // before it runs.
    ui::registrar_pantalla<selector_prueba>(QStringLiteral("frm_selec_concepto"));
    EXPECT_TRUE(ui::ejecutar_comando(QStringLiteral("DO cuentas_fijas_concepto")));
    ASSERT_EQ(guion->pantallas(), (QStringList{"frm_selec_concepto", "frm_config_ctb_conceptos"}));
    EXPECT_EQ(guion->aperturas().at(0).argumentos.at(0).texto(), "I");
    // The picker's answer is what the slots screen receives, so the concept chosen is the concept
    // edited.
    EXPECT_EQ(guion->aperturas().at(1).argumentos.at(0).texto(), "0003");
    // The recorded openings are emptied so that the second run is compared by itself.
    guion->limpiar();
    // An X from the picker means nothing was chosen: the command ends there without opening the
    // slots, and still counts as carried out.
    guion->responder_con(QStringLiteral("frm_selec_concepto"), Valor(QStringLiteral("X")));
    EXPECT_TRUE(ui::ejecutar_comando(QStringLiteral("DO cuentas_fijas_concepto")));
    EXPECT_EQ(guion->pantallas(), QStringList{"frm_selec_concepto"});
}

}  // namespace

namespace {

// The links' own write: empty links stored as twelve X, an unknown concept refused by the server.
TEST_F(Reglas, LaEscrituraDeLosVinculos) {
    // Builds the record that the write takes. The vector must hold six values in the order of
    // cols, since the loop reads positions 0 to 5 without checking its size.
    auto registro = [](const char* id, std::vector<QString> seis) {
        zv::Registro r(QStringLiteral("cja_conceptos"));
        r.set(QStringLiteral("id_concepto"), QString::fromLatin1(id));
        const char* cols[] = {"db_provic", "hb_provic", "db_movcja", "hb_movcja", "db_reconoc", "hb_reconoc"};
        for (int i = 0; i < 6; ++i) r.set(QString::fromLatin1(cols[i]), seis[static_cast<size_t>(i)]);
        return r;
    };
    const datos::Contabilidad c;
    // An empty text and a single blank are both treated as no link: each is stored as twelve X.
    // The result 1 is the one concept updated.
    EXPECT_EQ(c.conceptos_vincular_contable(registro("0002", {"121201", "", " ", "701101", "", ""})), 1);
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', db_provic, hb_provic, db_movcja, hb_movcja, db_reconoc, hb_reconoc) FROM"
                   " cja_conceptos WHERE id_concepto = '0002'")
                  .texto(),
              "121201|XXXXXXXXXXXX|XXXXXXXXXXXX|701101|XXXXXXXXXXXX|XXXXXXXXXXXX");
    msg().limpiar();
    // The refusal comes back as 0 rows and not as an exception. The failure is read straight
    // afterwards, before another statement can replace it.
    EXPECT_EQ(c.conceptos_vincular_contable(registro("9999", {"121201", "", "", "", "", ""})), 0);
    EXPECT_EQ(gestor_bd::ultimo_fallo().sqlstate, "45000");
    EXPECT_EQ(gestor_bd::ultimo_fallo().texto, "El Concepto no existe");
    // The write shows the server's message itself, in one box, so a caller that also reported the
    // failure would show it twice.
    ASSERT_EQ(msg().cajas().size(), 1u);
    EXPECT_TRUE(msg().cajas().at(0).texto.endsWith("El Concepto no existe"));
}

}  // namespace
