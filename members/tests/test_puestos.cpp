// The stall register offscreen: the editor's rules and checks, what it stores for a new stall and
// keeps of an edited one, and the list following the saved stall under either sort.
#include <gtest/gtest.h>

#include <QSpinBox>
#include <QTest>

#include "members/frm_puestos.h"
#include "members/pantallas.h"
#include "members_prueba.h"
#include "ui/pantallas.h"

namespace {

using members::frm_puestos_dato;
using zv::Valor;

// Fixture for the stall screens. The cases register an answer under a form's name with
// guion->responder, then open the form; the answer works the live form as a user would, and the
// case afterwards checks the messages and the stored row. The answer has to be registered before
// the opening it serves.
class Puestos : public members::prueba::BasePantallas {
protected:
    // Reads one column of a stall straight from the table, so a check sees what was stored and not
    // what the form shows. The column name is pasted into the text because a placeholder cannot
    // stand for one; the identifier is bound.
    static Valor columna(const QString& id, const char* col) {
        return leer(
            QStringLiteral("SELECT %1 FROM gen_puestos WHERE id_puesto = ?").arg(QString::fromLatin1(col)),
            {id});
    }
    // Fills what every save needs; the case then changes one thing.
    static void llenar_valido(frm_puestos_dato& f, const QString& codigo) {
        // Emptied first because typed keys add to the text already there. The code is typed, not
        // set, so it goes through the field's key handling: "z-90" ends up stored as "Z-90".
        f.txtcodinterno->clear();
        QTest::keyClicks(f.txtcodinterno, codigo);
        f.cmbcategoria1->set_value("001");
        f.txtnummet2->set_valor(zv::Decimal(12));
        f.cmbestparedes->set_value("01");
        f.cmbtipo_puerta->set_value("ER");
        f.spnnumambientes->setValue(2);
    }
    // Chooses a combo value as a user does: set_value places it, then click is emitted by hand so
    // that whatever is connected to it runs. The meter rules and the list's sort are exercised
    // through this.
    static void elegir(ui::cmb* c, const char* valor) {
        c->set_value(valor);
        emit c->click();
    }
};

TEST_F(Puestos, UnPuestoNuevoSinConexionesGuardaTiposVaciosBanderasEnCeroYActivo) {
    const Valor id = [&] {
        guion->responder("frm_puestos_dato", [](ui::form_base& p) {
            auto& f = static_cast<frm_puestos_dato&>(p);
            EXPECT_EQ(f.windowTitle(), "Nuevo Registro de Puesto");
            EXPECT_TRUE(f.sin_cierre());
            EXPECT_FALSE(f.cmbmedluz->isEnabled());
            // Option 2 stands for "No Funcional" and is stored as 0, as the mlfunciona check below
            // shows.
            EXPECT_EQ(f.optmlfunciona->value(), 2);
            EXPECT_EQ(f.spnnumpuesto->value(), 1);
            llenar_valido(f, "z-90");
            // The description box takes what the column holds, so the save keeps all it shows.
            QTest::keyClicks(f.edtdescripcion, QString(245, u'd'));
            // Of the 245 keys the last five are dropped, and lower case becomes upper.
            EXPECT_EQ(f.edtdescripcion->value(), QString(240, u'D'));
            f.btngrabar->click();
        });
        return ui::abrir_pantalla("frm_puestos_dato", {});
    }();
    EXPECT_EQ(msg().textos(), QStringList{"Datos del Nuevo Puesto Grabados"});
    // Leaving without saving returns an X; the column checks need a real identifier, so the case
    // stops here without one.
    ASSERT_FALSE(ui::es_x(id));
    const QString i = id.texto();
    EXPECT_EQ(columna(i, "codinterno").texto(), "Z-90");
    EXPECT_EQ(columna(i, "medluz").texto(), "");
    EXPECT_EQ(columna(i, "medagua").texto(), "");
    EXPECT_EQ(columna(i, "mlfunciona").entero(), 0);
    EXPECT_EQ(columna(i, "mafunciona").entero(), 0);
    EXPECT_EQ(columna(i, "estado").entero(), 1);  // a new stall is offered as free
    EXPECT_EQ(columna(i, "numambientes").entero(), 2);
    EXPECT_EQ(columna(i, "alqmesa").entero(), 0);
    EXPECT_EQ(columna(i, "descripcion").texto(), QString(240, u'D'));
}

TEST_F(Puestos, LasReglasDeConexionYTipoDecidenElEstadoGuardado) {
    // One meter kind and the working state picked with it, against the stored flag and whether
    // that kind leaves the state open to choose.
    struct Caso {
        const char* tipo;
        int estado_elegido;  // 0: none chosen
        int mlfunciona;
        bool estado_abierto;
    };
    const Caso casos[] = {
        {"ME", 1, 0, false},  // "Funcional" chosen before the kind: an outside meter stores 0
        {"SM", 0, 0, false},
        {"MP", 1, 1, true},
        {"MP", 2, 0, true},
    };
    // Numbers the codes R-1 to R-4, so each case saves a stall of its own.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.estado_elegido));
        guion->responder("frm_puestos_dato", [&](ui::form_base& p) {
            auto& f = static_cast<frm_puestos_dato&>(p);
            llenar_valido(f, QStringLiteral("R-%1").arg(++n));
            f.chkcnxelect->click();  // ticked: kind and state open, nothing chosen
            EXPECT_TRUE(f.cmbmedluz->isEnabled());
            EXPECT_TRUE(f.optmlfunciona->isEnabled());
            EXPECT_EQ(f.optmlfunciona->value(), 0);
            // Only option 1 is placed before the kind; option 2 waits until the kind is known. For
            // "ME" this leaves a 1 that choosing the kind must discard, since 0 is expected in the
            // table.
            f.optmlfunciona->set_value(c.estado_elegido == 1 ? 1 : 0);
            elegir(f.cmbmedluz, c.tipo);
            EXPECT_EQ(f.optmlfunciona->isEnabled(), c.estado_abierto);
            if (c.estado_abierto) f.optmlfunciona->set_value(c.estado_elegido);
            f.btngrabar->click();
        });
        const Valor id = ui::abrir_pantalla("frm_puestos_dato", {});
        ASSERT_FALSE(ui::es_x(id));
        EXPECT_EQ(columna(id.texto(), "medluz").texto(), c.tipo);
        EXPECT_EQ(columna(id.texto(), "cnxelect").entero(), 1);
        EXPECT_EQ(columna(id.texto(), "mlfunciona").entero(), c.mlfunciona);
    }

    // Unticking again empties the kind and locks the state on "No Funcional".
    frm_puestos_dato f;
    // Driven directly, without the opener, because nothing is saved here. Empty arguments mean a
    // new stall.
    f.init({});
    f.chkcnxelect->click();
    // A kind that opens the state, so that unticking has something to empty and to lock.
    elegir(f.cmbmedluz, "MP");
    f.chkcnxelect->click();
    EXPECT_TRUE(f.cmbmedluz->value().isEmpty());
    EXPECT_FALSE(f.cmbmedluz->isEnabled());
    EXPECT_EQ(f.optmlfunciona->value(), 2);
}

TEST_F(Puestos, EditarUnPuestoInactivoConservaSuEstadoYSusCodigosDeMedidor) {
    // The row differs from a new stall where it matters: estado is 0, not 1, and both meter codes
    // are filled. One meter works and the other does not, so both flag values make the trip
    // through the form.
    ASSERT_GT(
        sentencia(
            "INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, cnxelect, medluz,"
            " mlfunciona, cnxagua, medagua, mafunciona, tipo_puerta, id_estparedes, estado, codmedluz,"
            " codmedagua, numambientes) VALUES ('00071', 'X-71', '001', 10, 1, 'MP', 1, 1, 'MP', 0, 'MD',"
            " '01', 0, 'LZ-100', 'AG-7', 3)"),
        0);
    guion->responder("frm_puestos_dato", [](ui::form_base& p) {
        auto& f = static_cast<frm_puestos_dato&>(p);
        EXPECT_EQ(f.windowTitle(), "Edición de Datos de Puestos");
        EXPECT_EQ(f.accion, "E");
        EXPECT_EQ(f.cmbmedluz->value(), "MP");
        EXPECT_EQ(f.optmlfunciona->value(), 1);
        // The stored 0 is loaded as option 2, and must go back as 0 on saving.
        EXPECT_EQ(f.optmafunciona->value(), 2);
        EXPECT_EQ(f.spnnumambientes->value(), 3);
        // The only change, 10 to 11; any other difference after the save would come from the
        // editor itself.
        f.txtnummet2->set_valor(zv::Decimal(11));
        f.btngrabar->click();
    });
    EXPECT_EQ(ui::abrir_pantalla("frm_puestos_dato", {"00071"}).texto(), "00071");
    EXPECT_EQ(msg().textos(), QStringList{"Datos del Puesto actualizados"});
    EXPECT_EQ(columna("00071", "estado").entero(), 0);
    EXPECT_EQ(columna("00071", "codmedluz").texto(), "LZ-100");
    EXPECT_EQ(columna("00071", "codmedagua").texto(), "AG-7");
    EXPECT_EQ(columna("00071", "nummet2").numero(), zv::Decimal(11));
    EXPECT_EQ(columna("00071", "mafunciona").entero(), 0);
    EXPECT_EQ(columna("00071", "mlfunciona").entero(), 1);
}

TEST_F(Puestos, CadaComprobacionDaSuMensajeYNoEscribeNada) {
    struct Caso {
        const char* mensaje;
        // Undoes one thing after llenar_valido, so just one check can fail and the order of the
        // checks does not matter.
        std::function<void(frm_puestos_dato&)> romper;
    };
    // Two spaces count as no code. The two meter cases tick a connection and leave its kind
    // unchosen.
    const Caso casos[] = {
        {"Ingrese Código Interno", [](frm_puestos_dato& f) { f.txtcodinterno->setText("  "); }},
        {"Seleccione Categoria de Puesto", [](frm_puestos_dato& f) { f.cmbcategoria1->setCurrentIndex(-1); }},
        {"Ingrese Metraje Cuadrado del Puesto",
         [](frm_puestos_dato& f) { f.txtnummet2->set_valor(zv::Decimal(0)); }},
        {"Seleccione el Tipo de Medidor de Luz", [](frm_puestos_dato& f) { f.chkcnxelect->click(); }},
        {"Seleccione el Tipo de Medidor de Agua", [](frm_puestos_dato& f) { f.chkcnxagua->click(); }},
        {"Seleccione Estado de Pared", [](frm_puestos_dato& f) { f.cmbestparedes->setCurrentIndex(-1); }},
        {"Seleccione Estado de Puerta", [](frm_puestos_dato& f) { f.cmbtipo_puerta->setCurrentIndex(-1); }},
        {"Ingrese Numero de Ambientes", [](frm_puestos_dato& f) { f.spnnumambientes->setValue(0); }},
    };
    const long long puestos = leer("SELECT COUNT(*) FROM gen_puestos").entero();
    // The identifier counter is compared too: a refused save that had already drawn a number would
    // leave the row count unchanged and still use up an identifier.
    const long long contador = leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'GEN04'").entero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        guion->responder("frm_puestos_dato", [&c](ui::form_base& p) {
            auto& f = static_cast<frm_puestos_dato&>(p);
            llenar_valido(f, "Q-1");
            c.romper(f);
            f.btngrabar->click();
            // A refused save keeps the form open, so it has to be cancelled for the opening to
            // return, which gives the X expected below.
            EXPECT_FALSE(f.cerrado());
            f.btncancelar->click();
        });
        EXPECT_TRUE(ui::es_x(ui::abrir_pantalla("frm_puestos_dato", {})));
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_puestos").entero(), puestos);
    EXPECT_EQ(leer("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'GEN04'").entero(), contador);
}

TEST_F(Puestos, ElPuestoGrabadoEsLaFilaActualEnCualquierOrden) {
    members::frm_puestos_listado l;
    ASSERT_TRUE(l.init({}));
    EXPECT_EQ(l.windowTitle(), "Listado de Puestos");
    EXPECT_FALSE(l.isModal());
    EXPECT_EQ(l.grdpuestos->model()->headerData(5, Qt::Horizontal).toString(), "Conexión Electrica");
    // Both sorts run on the same open list, so the second stall is saved with the first already
    // listed.
    for (const char* orden : {"id_puesto", "codinterno"}) {
        SCOPED_TRACE(orden);
        elegir(l.cmbordenar, orden);
        guion->responder("frm_puestos_dato", [orden](ui::form_base& p) {
            auto& f = static_cast<frm_puestos_dato&>(p);
            llenar_valido(f, QStringLiteral("0-%1").arg(QString::fromLatin1(orden)));  // sorts first by code
            f.btngrabar->click();
        });
        l.btnnuevo1->click();
        // Messages pile up over the two rounds, hence the last one.
        EXPECT_EQ(msg().textos().last(), "Datos del Nuevo Puesto Grabados");
        const zv::Cursor& filas = l.grdpuestos->cursor();
        const int f = l.grdpuestos->fila_actual();
        ASSERT_GE(f, 0);
        EXPECT_EQ(filas.valor(f, "codinterno").texto(),
                  QStringLiteral("0-%1").arg(QString::fromLatin1(orden)).toUpper());
        // Neighbours are compared as text under the active sort, with ties allowed.
        for (int i = 1; i < filas.num_filas(); ++i)
            EXPECT_LE(QString::compare(filas.valor(i - 1, orden).texto(), filas.valor(i, orden).texto()), 0);
    }
    // Editing opens the current row's stall; the editor opened it by its identifier.
    guion->limpiar();
    // Taken before the click, to compare with what the editor receives.
    const QString actual = l.grdpuestos->cursor().valor(l.grdpuestos->fila_actual(), 0).texto();
    // A fixed answer: no field is touched, as only the arguments of the opening matter here.
    guion->responder_con("frm_puestos_dato", Valor("X"));
    l.btneditar1->click();
    // The openings for the two new stalls were cleared above, so this one stands alone; the size
    // is asserted before indexing.
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_EQ(guion->aperturas()[0].argumentos[0].texto(), actual);
}

}  // namespace
