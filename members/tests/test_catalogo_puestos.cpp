// The stall catalogue and the stall history offscreen: browse and editing modes, the dependent
// meter rules, the nine checks, what a save writes and keeps, and the history's button.
#include <gtest/gtest.h>

#include <QSpinBox>
#include <QTest>

#include "members/frm_catalogo_puestos.h"
#include "members_prueba.h"

namespace {

using members::frm_datos_pueto;
using zv::Valor;

// Drives the stall catalogue form through its widgets and methods, then reads gen_puestos back to
// see what was stored. init() fills the grid and shows the first stall; agregar() or editar()
// opens the fields; grabar() then either saves and returns to browsing, or shows one message and
// stays in editing, while cancelar() drops the changes. The last test opens the history form on
// stalls with different pasts and checks which action its button offers.
class CatalogoPuestos : public members::prueba::BasePantallas {
protected:
    // The column name is put into the text because SQL cannot bind a name; the id is bound as a
    // value.
    static Valor columna(const QString& id, const char* col) {
        return leer(QStringLiteral("SELECT %1 FROM gen_puestos WHERE id_puesto = ?").arg(QString::fromLatin1(col)),
                    {id});
    }
    // The grid is sorted by codinterno, so a stall's row has to be looked up by its id and cannot
    // be assumed.
    static int fila_de(frm_datos_pueto& f, const char* id) {
        return f.grdpuestos->cursor().localizar(QStringLiteral("id_puesto"), Valor(id));
    }
    // Sets the value and then emits the click a user's choice would send, for the meter combos
    // whose rules act on other fields. Combos without such rules are filled with set_value()
    // alone.
    static void elegir(ui::cmb* c, const char* valor) {
        c->set_value(valor);
        emit c->click();
    }
};

TEST_F(CatalogoPuestos, ConsultaMuestraElPrimeroConTodoBloqueado) {
    frm_datos_pueto f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Catálogo de Puestos");
    const zv::Cursor& filas = f.grdpuestos->cursor();
    ASSERT_GT(filas.num_filas(), 2);
    EXPECT_EQ(f.grdpuestos->model()->headerData(0, Qt::Horizontal).toString(), "Categoria  de Puesto");
    // Compares each row with the one before it; equal codes are allowed, so only a step backwards
    // fails.
    for (int i = 1; i < filas.num_filas(); ++i)
        EXPECT_LE(filas.valor(i - 1, "codinterno").texto(), filas.valor(i, "codinterno").texto());
    EXPECT_EQ(f.txtid_puesto->text(), filas.valor(0, "id_puesto").texto());
    EXPECT_FALSE(f.txtcodinterno->isEnabled());
    EXPECT_FALSE(f.btngrabar->isEnabled());
    EXPECT_TRUE(f.btnagregar->isEnabled());

    // A held stall shows its holder.
    f.cargar_fila(fila_de(f, "00001"));
    EXPECT_EQ(f.txtcodinterno->text(), "A-01");
    EXPECT_EQ(f.txtresponsable->text(), "PEREZ O'NEIL ANA");
    EXPECT_EQ(f.txtesta_asigna->text(), "ASIGNADO");
}

TEST_F(CatalogoPuestos, UnPuestoNuevoSeGuardaActivoYSinCodigosDeMedidor) {
    frm_datos_pueto f;
    f.init({});
    f.agregar();
    // A new stall starts active and the box is locked, so it cannot be saved inactive. The grid is
    // locked too, which keeps the selection from moving to another stall during the entry, and the
    // id stays empty until the save.
    EXPECT_EQ(f.chkestado->value(), 1);
    EXPECT_FALSE(f.chkestado->isEnabled());
    EXPECT_FALSE(f.grdpuestos->isEnabled());
    EXPECT_TRUE(f.txtid_puesto->text().isEmpty());
    f.txtcodinterno->setText("N-01");
    f.cmbcategoria1->set_value("001");
    f.cmbestparedes->set_value("01");
    f.cmbtipo_puerta->set_value("MD");
    f.cmbestpiso->set_value("01");
    f.txtnummet2->set_valor(zv::Decimal(7));
    f.chkcnxelect->click();
    elegir(f.cmbmedluz, "SM");  // no meter: no code asked
    EXPECT_FALSE(f.chkmlfunciona->isEnabled());
    // 245 letters are typed and 240 arrive, in capitals: the field stops at its limit, so the save
    // has nothing to cut.
    QTest::keyClicks(f.edtdescripcion, QString(245, u'n'));
    EXPECT_EQ(f.edtdescripcion->value(), QString(240, u'N'));  // what the column holds
    f.grabar();
    EXPECT_EQ(msg().textos(), QStringList{"Datos de nuevo puesto grabado"});
    // The id is read from the form after the save, since it did not exist before.
    const QString id = f.txtid_puesto->text();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(columna(id, "estado").entero(), 1);
    EXPECT_EQ(columna(id, "medluz").texto(), "SM");
    EXPECT_EQ(columna(id, "codmedluz").texto(), "");
    // No step above sets this number, so 1 is what a new stall gets by itself.
    EXPECT_EQ(columna(id, "numambientes").entero(), 1);
    EXPECT_EQ(columna(id, "descripcion").texto(), QString(240, u'N'));
    // Back in browse mode on the saved stall.
    EXPECT_TRUE(f.grdpuestos->isEnabled());
    EXPECT_EQ(f.grdpuestos->fila_actual(), fila_de(f, id.toLatin1().constData()));
}

TEST_F(CatalogoPuestos, EditarActivaElPuestoYLaReglaBorraElCodigoDeUnMedidorQueNoFunciona) {
    // Inserted directly to get a state the form would not leave: an inactive stall with a light
    // meter that does not work but still has the code LZ-1. The 4 in numambientes is there to show
    // that an edit leaves it alone.
    ASSERT_GT(sentencia("INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, cnxelect, medluz,"
                        " mlfunciona, codmedluz, cnxagua, medagua, mafunciona, codmedagua, tipo_puerta, id_estparedes,"
                        " id_estpiso, estado, numambientes) VALUES ('00081', 'X-81', '001', 10, 1, 'MP', 0, 'LZ-1',"
                        " 1, 'ME', 0, '', 'ER', '01', '01', 0, 4)"),
              0);
    frm_datos_pueto f;
    f.init({});
    // Browsing shows the row as stored, code included; the meter rule runs only once editar() is
    // called.
    f.cargar_fila(fila_de(f, "00081"));
    EXPECT_EQ(f.chkestado->value(), 0);
    EXPECT_EQ(f.txtcodmedluz->text(), "LZ-1");
    EXPECT_EQ(f.cmbmedagua->texto_mostrado(), "MEDIDOR EXTERNO");
    f.editar();
    // Opening the edit switches the stall from 0 to 1, and unlike for a new stall the box stays
    // open to change.
    EXPECT_EQ(f.chkestado->value(), 1);
    EXPECT_TRUE(f.chkestado->isEnabled());
    EXPECT_TRUE(f.txtcodmedluz->text().isEmpty());  // "MP" not working: its code goes
    EXPECT_FALSE(f.txtcodmedluz->isEnabled());
    f.grabar();
    EXPECT_EQ(msg().textos(), QStringList{"Datos del puesto actualizado"});
    EXPECT_EQ(columna("00081", "estado").entero(), 1);
    EXPECT_EQ(columna("00081", "codmedluz").texto(), "");
    EXPECT_EQ(columna("00081", "medagua").texto(), "ME");      // kept without a row of its own
    EXPECT_EQ(columna("00081", "numambientes").entero(), 4);   // not the catalogue's to write

    // A typed code after ticking "Funcional" is kept; cancelling an edit shows the first stall.
    f.cargar_fila(fila_de(f, "00081"));
    f.editar();
    // Ticking the box makes the meter a working one, so its code field opens again.
    f.chkmlfunciona->click();
    EXPECT_TRUE(f.txtcodmedluz->isEnabled());
    f.txtcodmedluz->setText("CAMBIO");
    f.cancelar();
    EXPECT_EQ(f.grdpuestos->fila_actual(), 0);
    EXPECT_EQ(f.txtid_puesto->text(), f.grdpuestos->cursor().valor(0, "id_puesto").texto());
    // CAMBIO was typed but never saved, so the column still holds the empty code from the first
    // save.
    EXPECT_EQ(columna("00081", "codmedluz").texto(), "");
}

TEST_F(CatalogoPuestos, CadaComprobacionDaSuMensajeYNoEscribeNada) {
    struct Caso {
        const char* mensaje;
        // Spoils one thing in a form that is otherwise ready to save, so the message can only come
        // from that.
        std::function<void(frm_datos_pueto&)> romper;
    };
    const Caso casos[] = {
        {"Seleccione Código Interno de Identificación", [](frm_datos_pueto& f) { f.txtcodinterno->clear(); }},
        {"Seleccione Categoria del Puesto", [](frm_datos_pueto& f) { f.cmbcategoria1->setCurrentIndex(-1); }},
        {"Seleccione Estado de Paredes", [](frm_datos_pueto& f) { f.cmbestparedes->setCurrentIndex(-1); }},
        {"Seleccione Tipo de Puerta", [](frm_datos_pueto& f) { f.cmbtipo_puerta->setCurrentIndex(-1); }},
        {"Seleccione el tipo de piso", [](frm_datos_pueto& f) { f.cmbestpiso->setCurrentIndex(-1); }},
        {"Al menos debe de tener un puesto registrado", [](frm_datos_pueto& f) { f.spnnumpuesto->setValue(0); }},
        {"El metraje no pude ser 0.00", [](frm_datos_pueto& f) { f.txtnummet2->set_valor(zv::Decimal(0)); }},
        {"Ingrese Código de Medidor de Luz asignado",
         [](frm_datos_pueto& f) {
             // The code is asked for only when the supply is connected, the meter is "MP" and it
             // works, so all three are set and the code is left empty. The water case below does
             // the same.
             f.chkcnxelect->click();
             elegir(f.cmbmedluz, "MP");
             f.chkmlfunciona->click();
         }},
        {"Ingrese Código de Medidor de Agua",
         [](frm_datos_pueto& f) {
             f.chkcnxagua->click();
             elegir(f.cmbmedagua, "MP");
             f.chkmafunciona->click();
         }},
    };
    // Counted before the cases and again after them, so a row written by any refused save would
    // show.
    const long long puestos = leer("SELECT COUNT(*) FROM gen_puestos").entero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        frm_datos_pueto f;
        f.init({});
        f.agregar();
        f.txtcodinterno->setText("V-01");
        f.cmbcategoria1->set_value("001");
        f.cmbestparedes->set_value("01");
        f.cmbtipo_puerta->set_value("ER");
        f.cmbestpiso->set_value("01");
        f.txtnummet2->set_valor(zv::Decimal(5));
        // Must follow the valid values above, which would otherwise repair what the case breaks.
        c.romper(f);
        f.grabar();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(f.btngrabar->isEnabled());  // still editing
    }
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_puestos").entero(), puestos);
}

TEST_F(CatalogoPuestos, ElHistorialDiceSiElPuestoEsperaAsignacionOBaja) {
    // Gives 00002 a closed assignment, with estado 0 and a leaving date: the stall has a past but
    // no holder now.
    ASSERT_GT(sentencia("INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado,"
                        " fec_baja) VALUES ('0000000091', '2020-01-01', 'S', '87654321', '00002', 0, '2021-01-01')"),
              0);
    struct Caso {
        const char* puesto;
        const char* boton;
        int filas;
    };
    // The button depends on the current holder, not on there being history: 00001 is held and
    // offers the removal, while 00002 with one old row and 00003 with none both offer an
    // assignment.
    const Caso casos[] = {{"00001", "Dar de Baja", 1}, {"00002", "Asignar Puesto", 1}, {"00003", "Asignar Puesto", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.puesto);
        members::frm_historial_puesto h;
        ASSERT_TRUE(h.init({c.puesto}));
        EXPECT_EQ(h.btnaccion->text(), c.boton);
        EXPECT_EQ(h.grdhistorial->cursor().num_filas(), c.filas);
        EXPECT_TRUE(ui::es_x(h.retorno));
    }
    members::frm_historial_puesto sin;
    // Without a stall id there is no history to show, and init() answers false.
    EXPECT_FALSE(sin.init({Valor()}));
}

}  // namespace
