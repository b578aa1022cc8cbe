// The type and series screens offscreen, worked as a user would, against a small set of types: an
// invoice with a series at 5, an active credit note, a received type, an inactive issued type and
// a receipt type with every later flag set; a receipt series at 40.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "prueba.h"
#include "prueba_servicios.h"
#include "ui/pantallas.h"
#include "vouchers/frm_doctributarios.h"
#include "vouchers/pantallas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"
#include "zentavo/sistema.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in QString's own
// namespace, the global one, and not in the unnamed namespace below. With it a failed comparison
// shows the text itself.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace vouchers;
using zv::Valor;

// The types and series are seeded once for the suite, while the script that answers the screens is
// made anew for each test. Tests reach a screen through abrir and check the outcome in the tables
// through leer, not through the screen that saved it.
class Tipos : public zv::prueba::PruebaBD {
protected:
    // The local guion here collects messages and serves to explain a failed insert; it is
    // unrelated to the member of the same name, which answers screens.
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        auto guion = zv::prueba::instalar_contexto_prueba(nombre_bd());
        const char* sentencias[] = {
            "INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, recepcion, afecto_igv, valor_inverso, envsunat,"
            " ingreso, egreso, credito, cod_sunat, tdoc_trib, estado, mostrar_operacion, resumen_diario, obliga_ruc,"
            " afecto_detraccion, rc_screen, rc_txt, rv_screen, rv_txt, doc_requerido) VALUES"
            " ('T01', 'FACTURA', 1, 0, 1, 0, 1, 1, 0, 1, '01', 'X', 1, 1, 0, 1, 0, 0, 0, 1, 1, 'R'),"
            " ('T02', 'NOTA DE CREDITO', 1, 0, 1, 1, 1, 0, 0, 0, '07', 'X', 1, 0, 0, 0, 0, 0, 0, 1, 1, ''),"
            " ('T03', 'FACTURA DE PROVEEDOR', 0, 1, 1, 0, 0, 0, 1, 0, '01', 'X', 1, 1, 0, 0, 1, 1, 1, 0, 0, ''),"
            " ('T04', 'BOLETA ANTIGUA', 1, 0, 1, 0, 0, 1, 0, 0, '03', 'X', 0, 1, 0, 0, 0, 0, 0, 0, 0, ''),"
            " ('T05', 'RECIBO DE CAJA', 1, 0, 0, 0, 0, 1, 0, 0, 'XX', 'X', 1, 1, 1, 1, 1, 1, 1, 1, 1, 'D')",
            "INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES ('S01', 'T01', 'F001', 5, 1)",
            "INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('R01', 'R001', 40, 'I', 1)",
        };
        conexion::Ambito a;
        ASSERT_TRUE(a);
        // A failed insert is reported without ending the loop, so one run lists the statements
        // that fail, with the messages gathered up to then.
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0)
                ADD_FAILURE() << s << "\n" << guion->textos().join(u'\n').toStdString();
    }
    // The screens have to be registered before a test opens them by name. The fresh script keeps
    // answers and recorded openings of one test out of the next.
    void SetUp() override {
        PruebaBD::SetUp();
        vouchers::registrar_pantallas();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    // The answers hold lambdas that refer to locals of the test body, which are gone by now, so
    // the script is taken out of use here.
    void TearDown() override { ui::instalar_guion_pantallas(nullptr); }

    // First column of the first row as text. No connection, a failed query and no rows give an
    // empty text alike, so a comparison with a non-empty value fails in those cases instead of
    // crashing.
    static QString leer(const QString& sql) {
        conexion::Ambito a;
        const auto c = a ? gestor_bd::consultar(a.cn(), sql) : std::nullopt;
        return c && !c->vacio() ? c->valor(0, 0).texto() : QString();
    }
    // The type's 21 columns as one text, in column order (doc_requerido last).
    static QString tipo(const char* id) {
        // CONCAT_WS skips nulls but keeps empty texts. An empty doc_requerido therefore leaves a
        // closing bar in the expected values, whereas a null column would shift those after it one
        // place to the left.
        return leer(QStringLiteral("SELECT CONCAT_WS('|', descripcion, emite, recepcion, afecto_igv, valor_inverso, envsunat,"
                                   " ingreso, egreso, credito, cod_sunat, tdoc_trib, estado, mostrar_operacion, resumen_diario,"
                                   " obliga_ruc, afecto_detraccion, rc_screen, rc_txt, rv_screen, rv_txt, doc_requerido)"
                                   " FROM ctb_doctributario WHERE id_doctrib = '%1'")
                        .arg(QString::fromLatin1(id)));
    }
    // The stored value of an identifier counter. Reading it before and after an action shows
    // whether an identifier was drawn, even when no row was saved.
    static QString contador(const char* codigo) {
        return leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = '%1'").arg(QString::fromLatin1(codigo)));
    }
    // Runs one visit to a screen: accion plays the user on the real form, and the result is what
    // the screen returned, an identifier after saving or "X" after cancelling. An empty id opens
    // an editor for a new record.
    template <class F>
    Valor abrir(const char* pantalla, const QString& id, std::function<void(F&)> accion) {
        // The answer must be in place before ui::abrir, which runs it while the screen is open.
        // The cast is to a reference, so a screen of another class throws instead of handing
        // accion a null form.
        guion->responder(QString::fromLatin1(pantalla), [accion](ui::form_base& f) { accion(dynamic_cast<F&>(f)); });
        return ui::abrir(QString::fromLatin1(pantalla), {Valor(id)}).retorno;
    }
    // Keys are sent one at a time instead of setting the text, so the field's own input handling
    // takes part. The clear comes first because typing would otherwise add to what the field
    // already holds.
    static void escribir(QLineEdit* t, const QString& texto) {
        t->clear();
        QTest::keyClicks(t, texto);
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

// Every editor's refusals: the message, the editor still open, no identifier drawn.
TEST_F(Tipos, CadaEditorRechazaLoQueFaltaSinSacarIdentificador) {
    // One refusal: the screen, the counter that must stay still, what is filled in beforehand and
    // the single message expected.
    struct Caso {
        const char* pantalla;
        const char* codigo;
        std::function<void(ui::form_base&)> llenar;  // what the user typed before "Grabar"
        const char* mensaje;
    };
    // Finds the field by object name because the form arrives as the common base class.
    const auto descripcion = [](ui::form_base& f) {
        escribir(f.findChild<QLineEdit*>(QStringLiteral("txtdescripcion")), QStringLiteral("TICKET"));
    };
    // The cases of one screen go a step further each time, which fixes the order of its checks. In
    // frm_add_serie_doc nothing filled in complains of the document; with T01 chosen the next
    // complaint is the missing series.
    const std::vector<Caso> casos = {
        {"frm_doctributarios_datos", "CTB01", [](ui::form_base&) {}, "Ingrese descripción de documento"},
        {"frm_doctrib_datos", "CTB01", [](ui::form_base&) {}, "Ingrese Descripción"},
        // The type editor accepts a type neither issued nor received; the older one does not.
        {"frm_doctrib_datos", "CTB01", descripcion, "Seleccione al menos una opcion de Emisión | Recepción"},
        {"frm_add_serie_doc", "CTB02", [](ui::form_base&) {}, "Seleccione Documento"},
        {"frm_add_serie_doc", "CTB02",
         [](ui::form_base& f) { dynamic_cast<frm_add_serie_doc&>(f).cmbdocumento->set_value(QStringLiteral("T01")); },
         "Ingrese Serie"},
        {"frm_serie_datos", "GEN05", [](ui::form_base&) {}, "Ingrese Serie para el recibo"},
        {"frm_serie_datos", "GEN05",
         [](ui::form_base& f) { escribir(dynamic_cast<frm_serie_datos&>(f).txtserie, QStringLiteral("R009")); },
         "Seleccione el Tipo de Recibo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + ": " + c.mensaje);
        // Taken before the editor opens, so that a number drawn on opening would be noticed as
        // well as one drawn by the refused save.
        const QString antes = contador(c.codigo);
        msg().limpiar();
        // The checks run inside the answer, while the editor is still open. The whole list of
        // messages is compared, so a second message after the first refusal would fail too.
        const Valor r = abrir<ui::form_base>(c.pantalla, QString(), [&](ui::form_base& f) {
            c.llenar(f);
            f.findChild<QPushButton*>(QStringLiteral("btngrabar"))->click();
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_FALSE(f.cerrado());
            // The refused editor is left by its cancel button, and that is what makes the visit
            // return the "X" checked below.
            f.findChild<QPushButton*>(QStringLiteral("btncancelar"))->click();
        });
        EXPECT_TRUE(ui::es_x(r));
        EXPECT_EQ(contador(c.codigo), antes);
    }
}

// The boxes that depend on being issued are followed through ticking, unticking and ticking again,
// and the saved row then shows which values survived.
TEST_F(Tipos, UnTipoNuevoSinCodigoQuedaXXEInactivoYSinMensaje) {
    const Valor id = abrir<frm_doctributarios_datos>("frm_doctributarios_datos", QString(), [&](frm_doctributarios_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Nuevo Registro de Documento Tributario");
        EXPECT_TRUE(f.sin_cierre());
        // Of the 21 columns tipo reads, four are not flags: descripcion, cod_sunat, tdoc_trib and
        // doc_requerido. The other 17 have a box each.
        ASSERT_EQ(f.chks.size(), 17u);
        EXPECT_EQ(f.casilla("obliga_ruc")->text(), "Este Documento  solo se emite con RUC");
        for (ui::chk* c : f.chks) {
            // These four make sense for an issued type only, so they start disabled until "emite"
            // is ticked; the other boxes start open.
            const bool de_emision = QStringList{"chkcredito", "chkenvsunat", "chkresumen_diario", "chkmostrar_operacion"}
                                        .contains(c->objectName());
            EXPECT_EQ(c->value(), 0) << c->objectName().toStdString();
            EXPECT_EQ(c->isEnabled(), !de_emision) << c->objectName().toStdString();
        }
        escribir(f.txtdescripcion, QStringLiteral("ticket de venta"));
        f.casilla("emite")->click();
        for (const char* col : {"credito", "envsunat", "resumen_diario", "mostrar_operacion"})
            EXPECT_TRUE(f.casilla(col)->isEnabled()) << col;
        f.casilla("credito")->click();
        f.casilla("envsunat")->click();
        f.casilla("resumen_diario")->click();
        // Unticking clears the four; ticking again does not bring them back.
        f.casilla("emite")->click();
        // After this second click "emite" is ticked again, so the saved row has 1 there and 0 in
        // the credit, envsunat and daily summary columns that had been ticked before.
        f.casilla("emite")->click();
        for (const char* col : {"credito", "envsunat", "resumen_diario", "mostrar_operacion"})
            EXPECT_EQ(f.casilla(col)->value(), 0) << col;
        f.casilla("ingreso")->click();
        f.casilla("rv_txt")->click();
        f.btngrabar->click();
        EXPECT_TRUE(f.cerrado());
    });
    ASSERT_FALSE(ui::es_x(id));
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    // The identifier is the counter's value padded to three digits: a counter at 7 gives "007". It
    // is read after saving, when it already holds the number just used.
    EXPECT_EQ(id.texto(), QString::number(contador("CTB01").toInt()).rightJustified(3, u'0'));
    // The lower-case entry is stored in capitals and the untouched code as "XX". The ones are
    // emite, ingreso and rv_txt; estado is 0 because its box was not ticked, which makes the new
    // type inactive.
    EXPECT_EQ(tipo(id.texto().toLatin1().constData()), "TICKET DE VENTA|1|0|0|0|0|1|0|0|XX|X|0|0|0|0|0|0|0|0|1|");
}

// T03 is received and not issued, so it shows that the locking by "emite" seen on a new record
// does not apply when a stored one is opened.
TEST_F(Tipos, EditarUnTipoHabilitaTodoYReescribeSusVeintiunColumnas) {
    const Valor r = abrir<frm_doctributarios_datos>("frm_doctributarios_datos", "T03", [&](frm_doctributarios_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Modificación de Registro");
        EXPECT_EQ(f.txtid_doctrib->text(), "T03");
        EXPECT_EQ(f.txtcod_sunat->text(), "01");
        // Not issued, yet every box is open on an edit.
        for (ui::chk* c : f.chks) EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_EQ(f.casilla("afecto_detraccion")->value(), 1);
        // A click reverses the stored value: mostrar_operacion goes from 1 to 0 and rv_screen from
        // 0 to 1.
        f.casilla("mostrar_operacion")->click();
        f.casilla("rv_screen")->click();
        f.casilla("recepcion")->click();  // neither issued nor received: this editor takes it
        f.txtcod_sunat->clear();
        f.btngrabar->click();
    });
    EXPECT_EQ(r.texto(), "T03");
    // Against the seeded row four columns differ: recepcion, cod_sunat, mostrar_operacion and
    // rv_screen. The emptied code is stored as "XX", not as an empty text.
    EXPECT_EQ(tipo("T03"), "FACTURA DE PROVEEDOR|0|0|1|0|0|0|1|0|XX|X|1|0|0|0|1|1|1|1|0|");
}

// This editor shows fewer flags than the table holds. A new record gets 0 in those it lacks, while
// an edit has to leave the stored ones untouched, since it has no box from which to rewrite them.
TEST_F(Tipos, ElEditorAntiguoCreaActivoYAlEditarConservaLasSieteQueNoMuestra) {
    const Valor id = abrir<frm_doctrib_datos>("frm_doctrib_datos", QString(), [&](frm_doctrib_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Registro Nuevo Documento");
        // On a new record the code and the active box are fixed, and credit waits for "emite".
        // Each of the clicks below opens what depends on it.
        EXPECT_EQ(f.txtcod_sunat->text(), "XX");
        EXPECT_FALSE(f.txtcod_sunat->isEnabled());
        EXPECT_EQ(f.chkestado->value(), 1);
        EXPECT_FALSE(f.chkestado->isEnabled());
        EXPECT_FALSE(f.chkcredito->isEnabled());
        escribir(f.txtdescripcion, QStringLiteral("vale de caja"));
        f.chkemite->click();
        EXPECT_TRUE(f.chkcredito->isEnabled());
        f.chkcredito->click();
        // Ticking this box unlocks the code and empties it, so "XX" is not left behind and a real
        // code has to be typed.
        f.chkenvsunat->click();
        EXPECT_TRUE(f.txtcod_sunat->isEnabled());
        EXPECT_TRUE(f.txtcod_sunat->text().isEmpty());
        escribir(f.txtcod_sunat, QStringLiteral("03"));
        f.btngrabar->click();
    });
    ASSERT_FALSE(ui::es_x(id));
    EXPECT_EQ(msg().textos(), QStringList{"Nuevo Documento Grabado"});
    EXPECT_EQ(tipo(id.texto().toLatin1().constData()), "VALE DE CAJA|1|0|0|0|1|0|0|1|03|X|1|0|0|0|0|0|0|0|0|");

    // The message of the first save is dropped, because the check after the edit compares the full
    // list.
    msg().limpiar();
    // T05 has its later flags at 1 and doc_requerido at "D". A save that wrote zeros or an empty
    // text for what the editor does not show would be visible in the final row.
    const Valor r = abrir<frm_doctrib_datos>("frm_doctrib_datos", "T05", [&](frm_doctrib_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Edición de Documento Tributario");
        // The stored code, locked until the electronic box is clicked.
        EXPECT_EQ(f.txtcod_sunat->text(), "XX");
        EXPECT_FALSE(f.txtcod_sunat->isEnabled());
        // Credit is open because T05 is stored as issued, and the active box is open because this
        // is an edit; on a new record both started locked.
        EXPECT_TRUE(f.chkcredito->isEnabled());
        EXPECT_TRUE(f.chkestado->isEnabled());
        f.chkenvsunat->click();
        f.chkenvsunat->click();  // unticked again: "XX", locked
        EXPECT_EQ(f.txtcod_sunat->text(), "XX");
        EXPECT_FALSE(f.txtcod_sunat->isEnabled());
        f.chkemite->click();  // credit cleared and locked
        EXPECT_FALSE(f.chkcredito->isEnabled());
        // With "emite" just unticked, ticking reception keeps one of the two set. Without it this
        // editor would refuse the save, as the refusals test shows.
        f.chkrecepcion->click();
        escribir(f.txtdescripcion, QStringLiteral("recibo interno"));
        f.btngrabar->click();
    });
    EXPECT_EQ(r.texto(), "T05");
    EXPECT_EQ(msg().textos(), QStringList{"Documento Actualizado"});
    // Daily summary, RUC only, detraction and the four register flags (and doc_requerido) as they were.
    EXPECT_EQ(tipo("T05"), "RECIBO INTERNO|0|1|0|0|0|1|0|0|XX|X|1|1|1|1|1|1|1|1|1|D");
}

// Follows a new series from the choice of type to its first number. T03 is left out for not being
// issued and T04 for being inactive.
TEST_F(Tipos, UnaSerieNuevaSoloDeTiposActivosQueSeEmitenEmpiezaEnCero) {
    const Valor id = abrir<frm_add_serie_doc>("frm_add_serie_doc", QString(), [&](frm_add_serie_doc& f) {
        EXPECT_EQ(f.windowTitle(), "Registro de Serie");
        QStringList tipos;
        for (int i = 0; i < f.cmbdocumento->count(); ++i) tipos << f.cmbdocumento->itemData(i).toString();
        // Sorted because the test fixes which types are offered, not the order in which the list
        // shows them.
        tipos.sort();
        // Credit notes stay; received and inactive types do not.
        EXPECT_EQ(tipos, (QStringList{"T01", "T02", "T05"}));
        EXPECT_EQ(f.txtcorrelativo->text(), "00000000");
        // Holds when the field is disabled or read-only: either way the user cannot choose the
        // starting number.
        EXPECT_FALSE(f.txtcorrelativo->isEnabled() && !f.txtcorrelativo->isReadOnly());
        EXPECT_EQ(f.chkactivo->value(), 1);
        EXPECT_FALSE(f.chkactivo->isEnabled());
        // The series opens once a document is chosen, which is why the type is set before anything
        // is typed.
        EXPECT_FALSE(f.txtserie->isEnabled());
        f.cmbdocumento->set_value(QStringLiteral("T02"));
        EXPECT_TRUE(f.txtserie->isEnabled());
        escribir(f.txtserie, QStringLiteral("fc02"));
        f.btngrabar->click();
    });
    ASSERT_FALSE(ui::es_x(id));
    EXPECT_EQ(msg().textos(), QStringList{"Registro de Serie Grabado | Modificado"});
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', id_documento, serie, correlativo, activo) FROM ctb_serie_doc WHERE id_serie = '" +
                   id.texto() + "'"),
              "T02|FC02|0|1");
    // The stored correlativo is the last number given out, not the next one. Starting at 0, the
    // first draw returns 1, written with eight digits.
    EXPECT_EQ(procedimientos::sistema().generar_correlativo_doc_emitido(id.texto()), "00000001");
}

// Numbers drawn on another workstation while an editor is open: saving never takes them back.
TEST_F(Tipos, EditarUnaSerieMientrasOtraEstacionSacaNumerosConservaElUltimo) {
    // Draws three numbers as another workstation would: en_estaciones supplies a separate
    // connection, and the scope built on it makes it the current one while the stored procedure is
    // called.
    const auto sacar_tres = [](const char* procedimiento, const char* serie) {
        zv::prueba::en_estaciones(1, [&](int, conexion::MySql& cn) {
            conexion::Ambito a(cn);
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(gestor_bd::consultar(cn, QStringLiteral("CALL %1(?)").arg(QString::fromLatin1(procedimiento)),
                                                 {Valor(serie)}));
        });
    };
    const Valor r = abrir<frm_add_serie_doc>("frm_add_serie_doc", "S01", [&](frm_add_serie_doc& f) {
        EXPECT_EQ(f.windowTitle(), "Edición de Serie");
        EXPECT_EQ(f.cmbdocumento->value(), "T01");
        EXPECT_EQ(f.txtcorrelativo->text(), "00000005");
        // The draws fall between opening and saving, with the field still showing 5. Writing that
        // field back would store 5 and let 6, 7 and 8 be given out twice; the row must end at 5 +
        // 3 = 8.
        sacar_tres("ctb_generar_correlativo_documento", "S01");
        escribir(f.txtserie, QStringLiteral("F009"));
        f.chkactivo->click();
        f.btngrabar->click();
    });
    EXPECT_EQ(r.texto(), "S01");
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', id_documento, serie, correlativo, activo) FROM ctb_serie_doc WHERE id_serie = 'S01'"),
              "T01|F009|8|0");

    msg().limpiar();
    // The same race on a receipt series: the screen shows 40, three numbers are drawn and the row
    // must end at 43, while the change of type from "I" to "E" is saved.
    const Valor s = abrir<frm_serie_datos>("frm_serie_datos", "R01", [&](frm_serie_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Edición de Registro de Serie");
        EXPECT_EQ(f.cmbtipo->value(), "I");
        EXPECT_EQ(f.txtcorrelativo->valor().texto(0), "40");
        EXPECT_FALSE(f.txtcorrelativo->isEnabled());
        sacar_tres("prg_genera_correlativo_recibo", "R01");
        f.cmbtipo->set_value(QStringLiteral("E"));
        f.btngrabar->click();
    });
    EXPECT_EQ(s.texto(), "R01");
    EXPECT_EQ(msg().textos(), QStringList{"Registro de Serie Actualizado"});
    EXPECT_EQ(leer("SELECT CONCAT_WS('|', serie, correlativo, tipo, estado) FROM gen_series_recibos WHERE id_serie = 'R01'"),
              "R001|43|E|1");
}

// Unlike a tax document series, a new receipt series lets the user enter its starting number. What
// is typed counts as already used, so 120 makes 121 the first number drawn.
TEST_F(Tipos, UnaSerieDeRecibosEmpezadaEnCientoVeinteDaPrimeroElCientoVeintiuno) {
    const Valor id = abrir<frm_serie_datos>("frm_serie_datos", QString(), [&](frm_serie_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Registro de Nueva Serie");
        EXPECT_EQ(f.chkestado->value(), 1);
        EXPECT_FALSE(f.chkestado->isEnabled());
        EXPECT_TRUE(f.txtcorrelativo->isEnabled());
        EXPECT_TRUE(f.txtcorrelativo->valor().es_cero());
        escribir(f.txtserie, QStringLiteral("r120"));
        f.cmbtipo->set_value(QStringLiteral("I"));
        escribir(f.txtcorrelativo, QStringLiteral("120"));
        f.btngrabar->click();
    });
    ASSERT_FALSE(ui::es_x(id));
    EXPECT_EQ(msg().textos(), QStringList{"Nuevo Registro de Serie Grabado"});
    EXPECT_TRUE(id.texto().startsWith(u'S')) << id.texto().toStdString();
    EXPECT_EQ(procedimientos::sistema().generar_correlativo_recibo(id.texto()), "00000121");
}

// The three lists: their columns, the editor opened with the chosen row, read again unless "X".
TEST_F(Tipos, LasListasAbrenSuEditorConLaFilaYSeLeenDeNuevoSalvoConX) {
    // The three lists share one base class, so a single script works them, and each case gives
    // only what differs.
    struct Caso {
        const char* lista;
        const char* editor;
        QStringList encabezados;
        const char* id;          // a row's identifier, as the editor receives it
        const char* actualizar;  // what a save changes in that row, so the list shows it
    };
    const Caso casos[] = {
        {"frm_doctrib_listado", "frm_doctributarios_datos", {"Id. ", "Descripción", "Activo"}, "T04",
         "UPDATE ctb_doctributario SET descripcion = 'BOLETA RETIRADA' WHERE id_doctrib = 'T04'"},
        {"frm_seriedoc_listado", "frm_add_serie_doc", {"Id. Serie", "Documento Tributario", "Serie", "Correlativo", "Activo"},
         "S01", "UPDATE ctb_serie_doc SET serie = 'F777' WHERE id_serie = 'S01'"},
        {"frm_serie_listado", "frm_serie_datos", {"Tipo de Recibo", "Serie", "Activo"}, "R01",
         "UPDATE gen_series_recibos SET serie = 'R777' WHERE id_serie = 'R01'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        // Clears the openings recorded for the previous list; otherwise the count of four at the
        // end would include them.
        guion->limpiar();
        guion->responder(QString::fromLatin1(c.lista), [&](ui::form_base& b) {
            auto& f = dynamic_cast<frm_listado_editor&>(b);
            QStringList encabezados;
            // Goes through the expected headings only, so further columns of the grid are not
            // compared.
            for (int i = 0; i < c.encabezados.size(); ++i)
                encabezados << f.grdlista1->model()->headerData(i, Qt::Horizontal).toString();
            EXPECT_EQ(encabezados, c.encabezados);
            // Looks in the first column and then in id_serie, because the receipt list begins with
            // the type and not with the identifier. It gives -1 when no row matches, and the check
            // after it stops the script there.
            const auto fila_de = [&] {
                for (int i = 0; i < f.grdlista1->cursor().num_filas(); ++i)
                    if (f.grdlista1->cursor().valor(i, 0).texto().trimmed() == QLatin1String(c.id) ||
                        f.grdlista1->cursor().valor(i, QStringLiteral("id_serie")).texto().trimmed() == QLatin1String(c.id))
                        return i;
                return -1;
            };
            // Joins every cell of the rows the grid holds in memory. A change in the table does
            // not show here until the list is read again, which is how the script tells a new
            // reading from none.
            const auto muestra = [&] {
                QStringList t;
                const zv::Cursor& cur = f.grdlista1->cursor();
                for (int i = 0; i < cur.num_filas(); ++i)
                    for (int k = 0; k < cur.num_columnas(); ++k) t << cur.valor(i, k).texto();
                return t.join(u'|');
            };
            const int fila = fila_de();
            ASSERT_GE(fila, 0);
            // An editor closed with "X": the list is not read again, even though the row changed.
            {
                // The row is changed directly in the table, since the scripted editor saves
                // nothing. The inner block ends this connection scope before the list is worked
                // again.
                conexion::Ambito a;
                ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromLatin1(c.actualizar)), 0);
            }
            // Taken after the update and yet still the old content, as the grid has not been read
            // again. It serves as the reference for both comparisons below.
            const QString antes = muestra();
            guion->responder_con(QString::fromLatin1(c.editor), Valor("X"));
            // The edit button takes the current row, so the row is set first; the identifier the
            // editor receives is checked at the end.
            f.grdlista1->set_fila_actual(fila);
            f.btneditar1->click();
            EXPECT_EQ(muestra(), antes);
            // A double-click edits that row; an identifier answered reads the list again.
            guion->responder_con(QString::fromLatin1(c.editor), Valor(QString::fromLatin1(c.id)));
            const QModelIndex celda = f.grdlista1->model()->index(fila, 1);
            // The signal is emitted directly with the cell's index, so no mouse position is
            // needed. For S01 the list passes from F001 to F777 at this point, the update made
            // earlier becoming visible.
            emit f.grdlista1->doubleClicked(celda);
            EXPECT_NE(muestra(), antes);
            // "Nuevo Registro" opens the editor with no identifier.
            guion->responder_con(QString::fromLatin1(c.editor), Valor("X"));
            f.btnnuevo1->click();
            f.cerrar();
        });
        ui::abrir(QString::fromLatin1(c.lista));
        // Noted as each closes: the three editors, then the list.
        const auto& ap = guion->aperturas();
        // Edit button, double-click, new record and the list itself make four. The count is
        // asserted before indexing, so a missing opening ends the test instead of reading past the
        // end.
        ASSERT_EQ(ap.size(), 4u);
        EXPECT_EQ(ap[0].pantalla, QString::fromLatin1(c.editor));
        EXPECT_EQ(ap[0].argumentos.at(0).texto(), QString::fromLatin1(c.id));
        EXPECT_EQ(ap[1].argumentos.at(0).texto(), QString::fromLatin1(c.id));
        EXPECT_TRUE(ap[2].argumentos.at(0).texto().isEmpty());
    }
}

}  // namespace
