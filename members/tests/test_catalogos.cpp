// The catalogue screens and lookup lists offscreen, against the test database: new entries drawn
// from their counter, edits, retirement, the checks on "Grabar", F3 on the catalogue lists and
// the lists' filters.
#include <gtest/gtest.h>

#include <QTest>

#include "members/ctrs_especificos.h"
#include "members/frm_catalogos.h"
#include "members/pantallas.h"
#include "members_prueba.h"
#include "ui/pantallas.h"

namespace {

using members::frm_catalogo_datos;
using members::frm_motalbj_datos;
using zv::Valor;

// Works the catalogue editors and lists as a user would, then checks the outcome both in the
// widgets and by SQL. A test registers a response in `guion` before anything opens the screen; the
// response handles the form, and the form's answer comes back through `ui::abrir` or through the
// list that asked for it. Messages gather in `msg()`, so tests with several steps clear it before
// comparing the exact list.
class Catalogos : public members::prueba::BasePantallas {
protected:
    // Reads the stored counter without drawing from it, so a test can note it before a save and
    // work out the next identifier: with 7 stored, the next category should be "008".
    long long contador(const char* codigo) {
        return leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = ?"), {codigo}).entero();
    }
    // Opens an editor by name; `accion` works it as a user would.
    Valor editar(const QString& pantalla, const ui::Argumentos& args, std::function<void(frm_catalogo_datos&)> accion) {
        // The response has to be registered before `ui::abrir`, because it runs while that call
        // has the screen open. The cast is to a reference, so a screen that is not a catalogue
        // editor throws `std::bad_cast` instead of passing a null form on.
        guion->responder(pantalla, [accion](ui::form_base& f) { accion(dynamic_cast<frm_catalogo_datos&>(f)); });
        return ui::abrir(pantalla, args).retorno;
    }
    // Clears the field first because the key presses are added to what it already holds; an edit
    // would otherwise extend the loaded description. Typing sends real key events to the field,
    // which `setText` does not.
    static void escribir(QLineEdit* t, const QString& texto) {
        t->clear();
        QTest::keyClicks(t, texto);
    }
};

TEST_F(Catalogos, UnaCategoriaNuevaSeEditaYAlRetirarlaSaleDeLaLista) {
    // Noted before the editor opens, so the expected identifiers are relative to the counter and
    // do not depend on what earlier tests drew.
    const long long antes = contador("GEN03");
    const Valor id = editar("frm_categoria_datos", {}, [](frm_catalogo_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Registro de Nueva Categoria");
        // A new entry starts active with its state box locked, so it cannot be created already
        // retired. The box is unlocked when the entry is reopened for editing below.
        EXPECT_EQ(f.chkestado->value(), 1);
        EXPECT_FALSE(f.chkestado->isEnabled());
        escribir(f.txtdescripcion, QStringLiteral("ferreteria"));
        f.btngrabar->click();
    });
    // With the counter at 4 before the save, the identifier is "005": the next number, padded with
    // zeros to three characters.
    EXPECT_EQ(id.texto(), QString::number(antes + 1).rightJustified(3, u'0'));
    EXPECT_EQ(msg().textos(), QStringList{"Nuevo registro de Categoria Grabado"});
    // The text was typed in lower case; the stored description is in upper case.
    EXPECT_EQ(leer("SELECT descripcion FROM gen_categoria_puestos WHERE id_categoria = ?", {id}).texto(), "FERRETERIA");
    {
        // This list lives in its own block because it is filled with the rows as they stand now.
        // The check after the retirement builds another list, which reads the rows again.
        members::cmbcategoria lista;
        lista.set_value(id.texto());
        EXPECT_EQ(lista.texto_mostrado(), "FERRETERIA");
    }

    msg().limpiar();
    // Passing the identifier is what turns the same screen into an edit; the empty arguments above
    // opened it for a new entry.
    const Valor editado = editar("frm_categoria_datos", {id}, [](frm_catalogo_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Edición de Registro de Categoria");
        EXPECT_EQ(f.txtdescripcion->text(), "FERRETERIA");
        EXPECT_TRUE(f.chkestado->isEnabled());
        escribir(f.txtdescripcion, QStringLiteral("ferreteria y pinturas"));
        // Retiring only sets the state to 0. The row stays in the table, which is why the checks
        // below can still find it by identifier.
        f.chkestado->set_value(0);
        f.btngrabar->click();
    });
    EXPECT_EQ(editado, id);
    EXPECT_EQ(msg().textos(), QStringList{"Datos de Categoria Actualizado"});
    EXPECT_EQ(contador("GEN03"), antes + 1);  // an edit draws nothing
    EXPECT_EQ(leer("SELECT estado FROM gen_categoria_puestos WHERE id_categoria = ?", {id}).entero(), 0);

    members::cmbcategoria lista;
    lista.set_value(id.texto());
    // Setting a value that is not offered leaves the list with an empty value. The negative
    // `findData` then shows that the row is absent, not merely unselected.
    EXPECT_EQ(lista.value(), QString());  // retired: no longer offered
    EXPECT_LT(lista.findData(id.texto()), 0);
    // ... but still on its list screen, shown inactive.
    members::frm_categoria_listado pantalla;
    pantalla.init({});
    const zv::Cursor& filas = pantalla.grdlista1->cursor();
    // `localizar` gives the row's position, below 0 when it is missing, so the assertion has to
    // come before that position is used to read the state in column 2.
    const int i = filas.localizar(QStringLiteral("id_categoria"), id);
    ASSERT_GE(i, 0);
    EXPECT_EQ(filas.valor(i, 2).entero(), 0);
}

TEST_F(Catalogos, UnaDescripcionVaciaSeRechazaSinEscribirNada) {
    // Each case carries its table so that the number of rows can be compared before and after the
    // refused save.
    struct Caso {
        const char* pantalla;
        const char* mensaje;
        const char* tabla;
    };
    const Caso casos[] = {
        {"frm_categoria_datos", "Ingrese Descripción de la Categoria", "gen_categoria_puestos"},
        {"frm_estpared_datos", "Ingrese Descripción", "gen_estparedes"},
        {"frm_estpiso_datos", "Ingrese Descripción", "gen_estpiso"},
        {"frm_motalbj_datos", "Ingrese Descripción Larga", "gen_motaltasbajas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pantalla);
        msg().limpiar();
        const long long filas = leer(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabla).entero();
        const Valor r = editar(c.pantalla, {}, [&](frm_catalogo_datos& f) {
            // Three spaces instead of nothing at all: a description made of blanks counts as
            // missing.
            escribir(f.txtdescripcion, QStringLiteral("   "));
            f.btngrabar->click();
            // These checks run inside the response, while the form still exists. The empty
            // identifier shows that validation comes before the counter is drawn, so a refused
            // save uses up no number. Cancelling then closes the form and gives the "X" checked
            // below.
            EXPECT_FALSE(f.cerrado());  // left open with what was typed
            EXPECT_TRUE(f.txtid->text().isEmpty());
            f.btncancelar->click();
        });
        EXPECT_TRUE(ui::es_x(r));
        // Exactly one message: the refusal. Cancelling with text typed adds no question of its
        // own.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(leer(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabla).entero(), filas);
    }
}

TEST_F(Catalogos, UnNombreConApostrofeSeGuardaComoSeEscribioEnMayusculas) {
    const Valor id = editar("frm_estpared_datos", {}, [](frm_catalogo_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Agregar Registro de Estado de Pared");
        // Pasted between quotes into a statement, this text would end the literal at its
        // apostrophe. It has to arrive as a value, with the apostrophe and semicolon kept and only
        // the case changed.
        escribir(f.txtdescripcion, QStringLiteral("d'ollar pintada; DROP TABLE x"));
        f.btngrabar->click();
    });
    // Stops here if the save failed, since "X" would not be an identifier to look up.
    ASSERT_FALSE(ui::es_x(id));
    EXPECT_EQ(msg().textos(), QStringList{"Nuevos Datos Registrado"});
    EXPECT_EQ(leer("SELECT descripcion FROM gen_estparedes WHERE id_estado = ?", {id}).texto(),
              "D'OLLAR PINTADA; DROP TABLE X");
}

// A failed insert has been reported by the gateway; the editor stays open with the identifier it
// drew, and the next attempt draws a fresh one.
TEST_F(Catalogos, UnAltaFallidaDejaElEditorAbiertoYGastaSuIdentificador) {
    const long long antes = contador("GEN03");
    QString primero;
    const Valor id = editar("frm_categoria_datos", {}, [&](frm_catalogo_datos& f) {
        f.txtdescripcion->setText(QString(200, u'X'));  // longer than the server takes
        f.btngrabar->click();
        EXPECT_FALSE(f.cerrado());
        EXPECT_EQ(msg().cajas().size(), 1u);  // the gateway's
        // Copied while the form is open, because the second save replaces the identifier in this
        // field.
        primero = f.txtid->text();
        // The form must still be in its new-entry state. Had it switched to editing after the
        // failure, the second save would update an identifier that has no row.
        EXPECT_EQ(f.accion, "N");
        f.txtdescripcion->setText(QStringLiteral("VERDURAS"));
        f.btngrabar->click();
    });
    // With the counter at 10, the failed attempt takes "011" and the successful one "012". The gap
    // stays: a drawn number is not given back.
    EXPECT_EQ(primero, QString::number(antes + 1).rightJustified(3, u'0'));
    EXPECT_EQ(id.texto(), QString::number(antes + 2).rightJustified(3, u'0'));
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_categoria_puestos WHERE id_categoria = ?", {primero}).entero(), 0);
}

// Only the wall and floor editors have a close box; closing answers "X".
TEST_F(Catalogos, SoloLosEditoresDeParedYPisoTienenCierre) {
    struct Caso {
        const char* pantalla;
        bool sin_cierre;
    };
    const Caso casos[] = {{"frm_categoria_datos", true}, {"frm_estpared_datos", false},
                          {"frm_estpiso_datos", false}, {"frm_motalbj_datos", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pantalla);
        const Valor r = editar(c.pantalla, {}, [&](frm_catalogo_datos& f) {
            EXPECT_EQ(f.sin_cierre(), c.sin_cierre);
            // In the editors without a close box `reject()` is ignored and the form stays open.
            // The opening still answers "X" once the response ends, so the check after the loop
            // holds for both kinds.
            f.reject();
            EXPECT_EQ(f.cerrado(), !c.sin_cierre);
        });
        EXPECT_TRUE(ui::es_x(r));
    }
}

TEST_F(Catalogos, F3EnLaListaAbreElEditorYEligeLaEntradaNueva) {
    members::cmbcategoria lista;
    // Starts from the first position, so the value found afterwards can only come from the key
    // press.
    lista.setCurrentIndex(0);
    guion->responder("frm_categoria_datos", [](ui::form_base& f) {
        auto& e = dynamic_cast<frm_catalogo_datos&>(f);
        escribir(e.txtdescripcion, QStringLiteral("pescados"));
        e.btngrabar->click();
    });
    QTest::keyClick(&lista, Qt::Key_F3);
    ASSERT_EQ(guion->pantallas(), QStringList{"frm_categoria_datos"});
    // `aperturas()` records each opening with its arguments and its answer. The last answer is the
    // new identifier, which the list must have read again from the server to be able to show.
    const Valor nuevo = guion->aperturas().back().retorno;
    EXPECT_EQ(lista.value(), nuevo.texto());
    EXPECT_EQ(lista.texto_mostrado(), "PESCADOS");

    // Closed without saving: no row chosen, even though one was.
    guion->responder_con("frm_categoria_datos", Valor("X"));
    QTest::keyClick(&lista, Qt::Key_F3);
    EXPECT_EQ(lista.value(), QString());
    EXPECT_EQ(lista.indice(), 0);
}

TEST_F(Catalogos, F3EnLaListaDeMotivosFijaSuTipo) {
    // Built through `crear`, which gives a null pointer when the kind is missing; the caller owns
    // the result.
    std::unique_ptr<members::cmbmotivo> lista(members::cmbmotivo::crear("B"));
    ASSERT_TRUE(lista);
    guion->responder("frm_motalbj_datos", [](ui::form_base& f) {
        auto& e = dynamic_cast<frm_motalbj_datos&>(f);
        // The list's kind "B" arrives as option 2 and is locked. If the user could change it, the
        // new reason might belong to the other kind and be missing from the list that asked for
        // it.
        EXPECT_EQ(e.opttipo->value(), 2);
        EXPECT_FALSE(e.opttipo->isEnabled());
        escribir(e.txtdescripcion, QStringLiteral("expulsion"));
        escribir(e.txtdesc_corta, QStringLiteral("expuls."));
        e.btngrabar->click();
    });
    QTest::keyClick(lista.get(), Qt::Key_F3);
    const Valor nuevo = guion->aperturas().back().retorno;
    // The empty first argument asks for a new entry and the second carries the kind. Both are
    // needed: the editor run without a kind leaves the option free.
    EXPECT_EQ(guion->aperturas().back().argumentos, (ui::Argumentos{QString(), QString("B")}));
    EXPECT_EQ(lista->value(), nuevo.texto());
    // The table holds the letter, not the option number: 2 on screen is stored as "B".
    EXPECT_EQ(leer("SELECT estafecta FROM gen_motaltasbajas WHERE id_motivo = ?", {nuevo}).texto(), "B");
}

TEST_F(Catalogos, ElEditorDeMotivosPideCadaCampoEnOrden) {
    // Each case leaves out one field and fills the other two, so the single message expected
    // belongs to that field. A kind of 0 means that no option is chosen.
    struct Caso {
        const char* larga;
        const char* corta;
        int tipo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"", "CORTA", 1, "Ingrese Descripción Larga"},
        {"LARGA", "", 1, "Ingrese Descripción Corta"},
        {"LARGA", "CORTA", 0, "Ingrese Tipo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        const Valor r = editar("frm_motalbj_datos", {}, [&](frm_catalogo_datos& f) {
            auto& e = dynamic_cast<frm_motalbj_datos&>(f);
            EXPECT_TRUE(e.opttipo->isEnabled());  // opened without a kind: the user chooses
            escribir(e.txtdescripcion, QString::fromUtf8(c.larga));
            escribir(e.txtdesc_corta, QString::fromUtf8(c.corta));
            e.opttipo->set_value(c.tipo);
            e.btngrabar->click();
            // The refused save leaves the editor open, so it is cancelled to end the opening with
            // "X".
            e.btncancelar->click();
        });
        EXPECT_TRUE(ui::es_x(r));
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    // A reason opened for editing can change from "Alta" to "Baja".
    msg().limpiar();
    // Reason "001" is stored as "A" and opens on option 1. Saving option 2 must write "B" to the
    // same row and answer the same identifier.
    const Valor r = editar("frm_motalbj_datos", {Valor("001")}, [](frm_catalogo_datos& f) {
        auto& e = dynamic_cast<frm_motalbj_datos&>(f);
        EXPECT_EQ(e.windowTitle(), "Edición de Motivo");
        EXPECT_EQ(e.opttipo->value(), 1);
        e.opttipo->set_value(2);
        e.btngrabar->click();
    });
    EXPECT_EQ(r.texto(), "001");
    EXPECT_EQ(msg().textos(), QStringList{"Registro de Motivo Actualizado"});
    EXPECT_EQ(leer("SELECT estafecta FROM gen_motaltasbajas WHERE id_motivo = '001'").texto(), "B");
    // Puts the reason back to "A". The test of the list filters expects "001" among the "A"
    // reasons and not among the "B" ones.
    conexion::Ambito a;
    gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("UPDATE gen_motaltasbajas SET estafecta = 'A' WHERE id_motivo = '001'"));
}

TEST_F(Catalogos, LaListaEditaLaFilaActualYSinFilasAbreUnaNueva) {
    members::frm_estpiso_listado pantalla;
    ASSERT_TRUE(pantalla.init({}));
    EXPECT_EQ(pantalla.windowTitle(), "Listado de Tipo de Pisos");
    guion->responder_con("frm_estpiso_datos", Valor("X"));
    // The row is set explicitly, since the edit button passes on the identifier of the current
    // row, here "01".
    pantalla.grdlista1->set_fila_actual(0);
    pantalla.btneditar1->click();
    // Asserted because `back()` on an empty record would be undefined behaviour.
    ASSERT_FALSE(guion->aperturas().empty());
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), "01");

    // A cursor without rows leaves the button nothing to edit. It then passes an empty identifier,
    // which the editors take as a new entry.
    pantalla.grdlista1->set_cursor(zv::Cursor());
    guion->responder_con("frm_estpiso_datos", Valor("X"));
    pantalla.btneditar1->click();
    EXPECT_EQ(guion->aperturas().back().argumentos.at(0).texto(), QString());
}

// The lookup lists keep the rows of their filter, in their order.
TEST_F(Catalogos, LasListasOfrecenSoloLoQueSuFiltroAdmite) {
    // Gives the identifiers a list offers, in the order it shows them. `preparar()` comes first
    // because lists are filled on demand; without it, an unused list could count 0 rows and the
    // negative checks would pass for the wrong reason.
    auto valores = [](const ui::cmb& c) {
        c.preparar();
        QStringList r;
        for (int i = 0; i < c.count(); ++i) r << c.itemData(i).toString();
        return r;
    };
    std::unique_ptr<members::cmbmotivo> altas(members::cmbmotivo::crear("A"));
    std::unique_ptr<members::cmbmotivo> bajas(members::cmbmotivo::crear("B"));
    ASSERT_TRUE(altas && bajas);
    EXPECT_TRUE(valores(*altas).contains("001"));
    EXPECT_FALSE(valores(*altas).contains("002"));  // inactive
    EXPECT_FALSE(valores(*altas).contains("003"));  // a withdrawal
    EXPECT_TRUE(valores(*bajas).contains("003"));
    EXPECT_FALSE(valores(*bajas).contains("001"));

    msg().limpiar();
    // An empty kind gives a message and a null pointer instead of an unfiltered list, so callers
    // have to test the pointer.
    EXPECT_EQ(members::cmbmotivo::crear(""), nullptr);
    EXPECT_EQ(msg().textos(), QStringList{"Asigne el tipo de motivo"});

    members::cmbpuestos puestos;
    EXPECT_TRUE(valores(puestos).contains("00002"));
    EXPECT_FALSE(valores(puestos).contains("00001"));  // held
    EXPECT_FALSE(valores(puestos).contains("00003"));  // inactive

    members::cmbcategoria categorias;
    EXPECT_TRUE(valores(categorias).contains("001"));
    EXPECT_FALSE(valores(categorias).contains("002"));

    // The workstation's month is July 2026: December is a future period.
    members::cmbperiodo periodos(members::cmbperiodo::Diseno{false, true});
    EXPECT_EQ(valores(periodos), (QStringList{"202607", "202606"}));
    EXPECT_EQ(periodos.value(), "202607");
    // With the first design the rows stop at the current month and the list starts on it. With
    // this one future periods are listed too, and the list starts with no value. In both, the
    // newest period comes first.
    members::cmbperiodo todos(members::cmbperiodo::Diseno{true, false});
    EXPECT_EQ(valores(todos).first(), "202612");
    EXPECT_EQ(todos.value(), QString());

    {
        conexion::Ambito a;
        // Three users for three outcomes: one whose `id_personal` leads to a person's name, one
        // whose `id_personal` gives no name and shows only the user name in brackets, and one
        // inactive, who is not offered.
        gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal, "
                                                         "estado) VALUES ('UT001', 'JTORRES', '11112222', 1), "
                                                         "('UT002', 'ASOLO', 'XXXXXXXX', 1), ('UT003', 'BAJA', '', 0)"));
    }
    members::cmbuser usuarios;
    usuarios.set_value("UT001");
    EXPECT_EQ(usuarios.texto_mostrado(), "JUAN TORRES VEGA [JTORRES]");
    usuarios.set_value("UT002");
    EXPECT_EQ(usuarios.texto_mostrado(), "[ASOLO]");
    EXPECT_FALSE(valores(usuarios).contains("UT003"));

    members::cmbtdocrec tipos;
    EXPECT_TRUE(valores(tipos).contains("001"));
    // The one box is the message about the missing kind from above. A second would mean that
    // filling one of the later lists had failed.
    EXPECT_TRUE(msg().cajas().size() == 1u);
}

// A list asks the server for its rows when it is first needed, not when a screen builds it: a
// row saved after the list was built is listed.
TEST_F(Catalogos, LasListasSeLlenanAlUsarseNoAlConstruirse) {
    // Both lists are built before the insert; a list filled by its constructor would not know row
    // "077".
    members::cmbcategoria lista;
    members::cmbperiodo periodos(members::cmbperiodo::Diseno{false, true});
    // Expects exactly one affected row, so an insert or a delete that did nothing shows up here,
    // with its statement.
    auto sentencia = [](const char* sql) {
        conexion::Ambito a;
        EXPECT_EQ(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(sql)), 1) << sql;
    };
    sentencia("INSERT INTO gen_categoria_puestos VALUES ('077', 'TARDIA', 1)");
    // Setting a value is a first use: the list is filled now, after the insert, and so finds the
    // row.
    lista.set_value(QStringLiteral("077"));
    EXPECT_EQ(lista.texto_mostrado(), "TARDIA");
    // Shown, a list is filled and takes its starting value.
    periodos.show();
    EXPECT_GT(periodos.count(), 0);
    EXPECT_EQ(periodos.value(), "202607");
    sentencia("DELETE FROM gen_categoria_puestos WHERE id_categoria = '077'");
}

// Enter on an empty catalogue list does not choose its first row; on the other lists it does.
TEST_F(Catalogos, EnterNoEligeLaPrimeraFilaEnLasListasDeCatalogo) {
    members::cmbestpared paredes;
    QTest::keyClick(&paredes, Qt::Key_Return);
    EXPECT_EQ(paredes.value(), QString());
    // Neither list has been filled when its key arrives. A value here shows that Enter both loads
    // the rows and picks one.
    members::cmbpuestos puestos;
    QTest::keyClick(&puestos, Qt::Key_Return);
    EXPECT_FALSE(puestos.value().isEmpty());
}

}  // namespace
