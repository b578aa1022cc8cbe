// The person search dialogs and the person selectors offscreen, over persons of their own seeded
// beside the shared ones: members and non-members with and without debt, a tenant, and a person
// whose identifier is a short number padded with zeros.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QTest>

#include "members/ctrs_personas.h"
#include "members/frm_buscar_persona.h"
#include "members/pantallas.h"
#include "members_prueba.h"
#include "ui/pantallas.h"

namespace {

using members::frm_listado_buscar_persona;
using zv::Valor;

// Tests the dialogs that look up a person and the composite boxes that show the one chosen,
// comparing their lists with counts read straight from gen_personas. The seeded persons and orders
// go in once, and the cases read them without changing them. Dialogs are answered through guion,
// by a handler that works the open screen or by a fixed answer, and abrir_pantalla returns the
// result. The focus cases need a shown and active window, because the boxes do their checking when
// the focus leaves them.
void sembrar_personas() {
    // Personas and SelPersona are separate suites that share SetUpTestSuite, so this function is
    // reached for both. The flag stops a second insert of the same identifiers. It is set before
    // the work, so a failed seeding is not tried again.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    conexion::Ambito a;
    ASSERT_TRUE(a);
    // The rows are chosen to tell the filters apart. Four surnames begin with ALV, two of members
    // and two of non-members, while SALAS contains AL but not ALV. S0000071 owes 50 and 44556677
    // owes 20; S0000072 has an order with balance 0 and S0000073 has none. 55667788 is a tenant
    // with a RUC, and 00000042 is neither member nor tenant.
    const char* sentencias[] = {
        "INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino) "
        "VALUES"
        " ('S0000071', '71717171', '', 'ALVAREZ', 'DIAZ', 'CARLOS', 1, 0),"
        " ('S0000072', '72727272', '', 'ALVARADO', 'RUIZ', 'MARIA', 1, 0),"
        " ('S0000073', '73737373', '', 'SALAS', 'VERA', 'LUIS', 1, 0),"
        " ('44556677', '44556677', '', 'ALVA', 'TORRES', 'PEDRO', 0, 0),"
        " ('55667788', '55667788', '10556677881', 'ALVITES', 'LUNA', 'JUANA', 0, 1),"
        " ('00000042', '00000042', '', 'CASTRO', 'LEON', 'ELENA', 0, 0)",
        "INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, "
        "id_persona,"
        " id_periodo, monto, saldo) VALUES"
        " ('R000000071', 'I', 'S01', 'R001', '00000071', '2026-06-05', 'S0000071', '202606', 50, 50),"
        " ('R000000072', 'I', 'S01', 'R001', '00000072', '2026-06-05', 'S0000072', '202606', 40, 0),"
        " ('R000000073', 'I', 'S01', 'R001', '00000073', '2026-06-05', '44556677', '202606', 20, 20)",
    };
    for (const char* s : sentencias)
        EXPECT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)), 0) << s;
}

class Personas : public members::prueba::BasePantallas {
protected:
    static void SetUpTestSuite() {
        BasePantallas::SetUpTestSuite();
        sembrar_personas();
    }

    // The identifier travels in the item's UserRole data, apart from the visible text that nombres
    // reads.
    static QStringList ids(const QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->data(Qt::UserRole).toString();
        return r;
    }
    static QStringList nombres(const QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    static void clic(QListWidget* l, int fila) {
        // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not
        // to the list. The row must be in view for the click to land on it.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(fila)).center());
    }
};

// ---------------------------------------------------------------- frm_listado_buscar_persona

TEST_F(Personas, ListadoBuscarPersonaOfreceLaClaseYLaDeudaPedidas) {
    struct Caso {
        ui::Argumentos args;
        const char* mostrar;
        QStringList estan, faltan;
        const char* todas;  // literal count every listed row must reach, or null
    };
    const Caso casos[] = {
        {{},
         "Personas con Deuda",
         {"S0000071", "44556677", "S0000001"},
         {"S0000072", "55667788", "S0000073"},
         nullptr},
        {{"S", 1},
         "Todos",
         {"S0000071", "S0000072", "S0000073", "S0000001"},
         {"44556677", "55667788", "87654321"},
         "SELECT COUNT(*) FROM gen_personas WHERE socio = 1"},
        {{"I", 3},
         "Personsas sin Deuda",
         {"55667788", "87654321", "00000042"},
         {"44556677", "S0000072", "S0000071"},
         nullptr},
        {{"T", 1}, "Todos", {"S0000071", "44556677", "55667788"}, {}, "SELECT COUNT(*) FROM gen_personas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mostrar);
        frm_listado_buscar_persona d;
        ASSERT_TRUE(d.init(c.args));
        EXPECT_EQ(d.windowTitle(), "Buscar Persona");
        EXPECT_EQ(d.cmbmostrar->texto_mostrado(), QString::fromUtf8(c.mostrar));
        EXPECT_TRUE(ui::es_x(d.retorno));
        const QStringList listados = ids(d.lstpersonas);
        for (const QString& id : c.estan) EXPECT_TRUE(listados.contains(id)) << id.toStdString();
        for (const QString& id : c.faltan) EXPECT_FALSE(listados.contains(id)) << id.toStdString();
        // The sample persons would not reveal extra or missing rows; the total does.
        if (c.todas) {
            EXPECT_EQ(listados.size(), leer(QString::fromUtf8(c.todas)).entero());
        }
    }
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(Personas, ListadoBuscarPersonaFiltraLoMostradoYSoloVaciarLoDevuelve) {
    frm_listado_buscar_persona d;
    d.init({"T", 1});
    const int todos = d.lstpersonas->count();
    QTest::keyClicks(d.txtfiltro, QStringLiteral("alv"));
    EXPECT_EQ(d.txtfiltro->text(), "ALV");
    const QStringList con_alv{"S0000072", "S0000071", "44556677", "55667788"};
    const QStringList listados = ids(d.lstpersonas);
    EXPECT_EQ(QSet<QString>(listados.begin(), listados.end()), QSet<QString>(con_alv.begin(), con_alv.end()));
    for (const QString& n : nombres(d.lstpersonas)) EXPECT_TRUE(n.contains("ALV")) << n.toStdString();

    QTest::keyClick(d.txtfiltro, Qt::Key_Backspace);  // "AL": SALAS holds it, but does not come back
    EXPECT_EQ(d.txtfiltro->text(), "AL");
    // Filtering works on the rows already shown, so shortening ALV to AL keeps the same four. The
    // full list comes back once the box is emptied.
    EXPECT_EQ(d.lstpersonas->count(), con_alv.size());
    EXPECT_FALSE(ids(d.lstpersonas).contains("S0000073"));

    d.txtfiltro->selectAll();
    QTest::keyClick(d.txtfiltro, Qt::Key_Delete);
    EXPECT_EQ(d.lstpersonas->count(), todos);

    // A choice of "Mostrar" clears the filter and lists its rows.
    QTest::keyClicks(d.txtfiltro, QStringLiteral("ALV"));
    // The value is set first and the click emitted after it, as a user's choice would do, so that
    // the dialog reads the new value. Value 3 lists persons without debt: 55667788 comes in and
    // S0000071, who owes 50, drops out.
    d.cmbmostrar->set_value("3");
    emit d.cmbmostrar->click();
    EXPECT_TRUE(d.txtfiltro->text().isEmpty());
    EXPECT_TRUE(ids(d.lstpersonas).contains("55667788"));
    EXPECT_FALSE(ids(d.lstpersonas).contains("S0000071"));
}

TEST_F(Personas, ListadoBuscarPersonaContestaLaFilaPulsadaOPideUna) {
    // A row clicked, then the close box: that row's identifier.
    guion->responder("frm_listado_buscar_persona", [](ui::form_base& f) {
        // The dialog is shown so that the row has a real position to click. A failed ASSERT in a
        // handler leaves the handler, not the test.
        auto& d = static_cast<frm_listado_buscar_persona&>(f);
        d.show();
        QTest::keyClicks(d.txtfiltro, QStringLiteral("ALVAREZ"));
        ASSERT_EQ(d.lstpersonas->count(), 1);
        clic(d.lstpersonas, 0);
        d.close();
    });
    EXPECT_EQ(ui::abrir_pantalla("frm_listado_buscar_persona", {"S", 1}).texto(), "S0000071");

    // "Seleccionar" with no row chosen asks for one and stays; with a row it answers it.
    guion->responder("frm_listado_buscar_persona", [this](ui::form_base& f) {
        auto& d = static_cast<frm_listado_buscar_persona&>(f);
        d.show();
        d.btnseleccionar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Seleccione un registro"});
        EXPECT_EQ(msg().cajas()[0].titulo, QString());
        EXPECT_FALSE(d.cerrado());
        // The text spans both surnames, which separates ALVA from ALVAREZ and ALVARADO. Opened
        // without arguments, the dialog lists debtors, and 44556677 is among them for its balance
        // of 20.
        QTest::keyClicks(d.txtfiltro, QStringLiteral("ALVA TORRES"));
        ASSERT_EQ(d.lstpersonas->count(), 1);
        clic(d.lstpersonas, 0);
        d.btnseleccionar->click();
    });
    EXPECT_EQ(ui::abrir_pantalla("frm_listado_buscar_persona").texto(), "44556677");

    // Closed without a click: "X".
    guion->responder("frm_listado_buscar_persona", [](ui::form_base& f) { f.close(); });
    EXPECT_TRUE(ui::es_x(ui::abrir_pantalla("frm_listado_buscar_persona")));
}

// ---------------------------------------------------------------- frm_buscar_persona

TEST_F(Personas, BuscarPersonaMarcaALosSociosYBuscaDentroDelNombre) {
    members::frm_buscar_persona d;
    ASSERT_TRUE(d.init({}));
    EXPECT_EQ(d.windowTitle(), "Buscar Persona Registrada");
    // Members carry the mark (SOCIO) in the visible text, and the search looks through that text.
    // That is why typing socio lists the members.
    const QStringList todos = nombres(d.lstpersonas);
    EXPECT_EQ(todos.size(), leer("SELECT COUNT(*) FROM gen_personas").entero());
    EXPECT_TRUE(todos.contains("PEREZ O'NEIL, ANA (SOCIO)"));
    EXPECT_TRUE(todos.contains("QUISPE MAMANI, ROSA"));
    EXPECT_LT(todos.indexOf("ALVAREZ DIAZ, CARLOS (SOCIO)"), todos.indexOf("CASTRO LEON, ELENA"));  // by name

    struct Caso {
        const char* tecleado;
        const char* cuenta;  // how many persons the list must show
    };
    const Caso casos[] = {
        {"socio", "SELECT COUNT(*) FROM gen_personas WHERE socio = 1"},
        {"ALVITES", "SELECT 1"},
        {"", "SELECT COUNT(*) FROM gen_personas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        d.txtbuscar->clear();
        QTest::keyClicks(d.txtbuscar, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(d.lstpersonas->count(), leer(QString::fromUtf8(c.cuenta)).entero());
        const QString buscado = QString::fromUtf8(c.tecleado).toUpper();
        for (const QString& n : nombres(d.lstpersonas)) EXPECT_TRUE(n.contains(buscado)) << n.toStdString();
    }
    // setText sends no keystrokes, so this also shows that the search follows a change of the text
    // itself.
    d.txtbuscar->setText("SOCIO");
    for (const QString& id : ids(d.lstpersonas))
        EXPECT_EQ(leer("SELECT socio FROM gen_personas WHERE id_persona = ?", {id}).entero(), 1)
            << id.toStdString();
}

// With no row chosen this dialog answers an empty text, where frm_listado_buscar_persona asks for
// a row. es_texto is checked so that a null value cannot pass for the empty text.
TEST_F(Personas, BuscarPersonaSeleccionarSinFilaContestaTextoVacio) {
    guion->responder("frm_buscar_persona", [](ui::form_base& f) {
        static_cast<members::frm_buscar_persona&>(f).btnseleccionar->click();
    });
    const Valor vacio = ui::abrir_pantalla("frm_buscar_persona");
    EXPECT_TRUE(vacio.es_texto());
    EXPECT_EQ(vacio.texto(), QString());

    guion->responder("frm_buscar_persona", [](ui::form_base& f) {
        auto& d = static_cast<members::frm_buscar_persona&>(f);
        d.show();
        d.txtbuscar->setText("CASTRO");
        d.lstpersonas->setFocus();
        d.lstpersonas->setCurrentRow(0);
        QTest::keyClick(d.lstpersonas, Qt::Key_Return);  // Enter presses "Seleccionar"
    });
    EXPECT_EQ(ui::abrir_pantalla("frm_buscar_persona").texto(), "00000042");
}

// ---------------------------------------------------------------- begins-with dialogs

TEST_F(Personas, LasBusquedasPorInicioHacenActualElPrimerNombre) {
    struct Caso {
        const char* pantalla;
        ui::Argumentos args;
        const char* titulo;
        const char* tecleado;
        const char* elegido;  // "" when no name begins with the text
    };
    const Caso casos[] = {
        {"frm_lista_socios_activos", {}, "Busqueda de Socio Activo", "ALVAR", "S0000072"},
        {"frm_lista_socios_activos", {"S"}, "Busqueda de Socio Activo", "SAL", "S0000073"},
        {"frm_lista_socios_activos", {"I"}, "Busqueda de Socio Activo", "ALV", "55667788"},
        {"frm_lista_socios_activos", {"I"}, "Busqueda de Socio Activo", "QUIS", "87654321"},
        {"frm_lista_socios_activos", {"I"}, "Busqueda de Socio Activo", "ALVAREZ", ""},
        {"frm_listapersonas_registradas", {}, "Busqueda y Selección de Persona", "ALVA ", "44556677"},
        {"frm_listapersonas_registradas", {}, "Busqueda y Selección de Persona", "CAS", "00000042"},
        {"frm_listapersonas_registradas", {}, "Busqueda y Selección de Persona", "ZZZ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.tecleado);
        guion->responder(c.pantalla, [&c](ui::form_base& f) {
            // The two screens are handled through their common base, so one handler serves both.
            auto& d = static_cast<members::frm_busqueda_inicial&>(f);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(d.grdpersonas->model()->headerData(0, Qt::Horizontal).toString(),
                      "Apellidos y Nombres");
            EXPECT_TRUE(d.grdpersonas->isColumnHidden(1));
            // A row is current from the start, yet a text such as ZZZ must answer empty, so an
            // unmatched search has to drop that first choice.
            EXPECT_EQ(d.grdpersonas->fila_actual(), 0);
            QTest::keyClicks(d.txtbuscar, QString::fromUtf8(c.tecleado));
            d.btnseleccionar->click();
        });
        EXPECT_EQ(ui::abrir_pantalla(c.pantalla, c.args).texto(), QString::fromUtf8(c.elegido));
    }
}

TEST_F(Personas, LaListaDeInquilinosSoloTraeInquilinos) {
    members::frm_lista_socios_activos d;
    d.init({"I"});
    const zv::Cursor& filas = d.grdpersonas->cursor();
    // Two empty results would also agree on the count, so the list must first prove to hold rows.
    ASSERT_GT(filas.num_filas(), 0);
    EXPECT_EQ(filas.num_filas(), leer("SELECT COUNT(*) FROM gen_personas WHERE inquilino = 1").entero());
    EXPECT_LT(filas.localizar("id_persona", Valor("S0000071")), 0);
}

// ---------------------------------------------------------------- cntpersona, cntobtpersona

TEST_F(Personas, CntPersonaMuestraLaPersonaElegidaYNadaSiNoExiste) {
    members::cntpersona c;
    c.id_persona = "S0000071";
    c.cargar_persona();
    EXPECT_EQ(c.txtIdPersona->text(), "S0000071");
    EXPECT_EQ(c.txtDni->text(), "71717171");
    EXPECT_EQ(c.txtNombres->text(), "ALVAREZ DIAZ, CARLOS");
    c.id_persona = "S9999999";
    // An unknown identifier gives no message and leaves the earlier person's name on show;
    // limipar_datos is what empties the field and the four boxes.
    c.cargar_persona();
    EXPECT_EQ(c.txtNombres->text(), "ALVAREZ DIAZ, CARLOS");
    c.limipar_datos();
    EXPECT_TRUE(c.id_persona.isEmpty());
    for (auto* t : {c.txtIdPersona, c.txtDni, c.txtRuc, c.txtNombres}) EXPECT_TRUE(t->text().isEmpty());
    EXPECT_TRUE(msg().cajas().empty());
}

// Leaving the identifier box as a user does: typed, then the focus moved on.
void salir_con(members::cntobtpersona& c, QWidget& siguiente, const QString& tecleado) {
    // The lookup runs when the focus leaves the box, so the box must hold the focus first, in an
    // active window. Tab is given as the reason, as when a user moves on.
    c.txtIdPersona->setFocus();
    c.txtIdPersona->clear();
    QTest::keyClicks(c.txtIdPersona, tecleado);
    siguiente.setFocus(Qt::TabFocusReason);
}

TEST_F(Personas, CntObtPersonaRellenaElIdentificadorYVaciaLoQueNoEncuentra) {
    // The window owns the two children created with new and destroys them at the end of the test.
    QWidget ventana;
    auto* c = new members::cntobtpersona(&ventana);
    auto* siguiente = new ui::txt(&ventana);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    // A bare number is padded with zeros to eight digits before the lookup, so 42 finds 00000042.
    salir_con(*c, *siguiente, "42");
    EXPECT_EQ(c->txtIdPersona->text(), "00000042");
    EXPECT_EQ(c->id_persona, "00000042");
    // Given names come first in this control, unlike the surname-first text of cntpersona.
    EXPECT_EQ(c->txtNombres->text(), "ELENA CASTRO LEON");
    EXPECT_TRUE(msg().cajas().empty());

    // Emptied: nothing changes.
    salir_con(*c, *siguiente, "");
    EXPECT_EQ(c->id_persona, "00000042");
    EXPECT_EQ(c->txtNombres->text(), "ELENA CASTRO LEON");
    EXPECT_TRUE(msg().cajas().empty());

    // Not registered: the message, and neither the name nor the earlier identifier stays.
    salir_con(*c, *siguiente, "S0000999");
    EXPECT_EQ(msg().textos(), QStringList{"El Id. Persona Ingresado no esta registrado"});
    EXPECT_EQ(msg().cajas()[0].titulo, QString());
    EXPECT_TRUE(c->txtNombres->text().isEmpty());
    EXPECT_TRUE(c->id_persona.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), siguiente);  // the lookup keeps no focus

    msg().limpiar();
    // ABC fails on its form and gets a different message from S0000999, which is well formed but
    // not registered.
    EXPECT_FALSE(c->cargar_datos("ABC"));
    EXPECT_EQ(msg().textos(), QStringList{"El Id.  de Persona solicitado no cumple con el formato adecuado"});
}

TEST_F(Personas, CntObtPersonaBuscaEntreLosSociosActivos) {
    members::cntobtpersona c;
    // A fixed answer stands in for the dialog, so what is tested is the use that the control makes
    // of it.
    guion->responder_con("frm_lista_socios_activos", Valor("S0000073"));
    c.btnbuscar->click();
    EXPECT_EQ(c.id_persona, "S0000073");
    EXPECT_EQ(c.txtNombres->text(), "LUIS SALAS VERA");
    ASSERT_EQ(guion->aperturas().size(), 1u);
    EXPECT_TRUE(ui::es_falso(guion->aperturas()[0].argumentos[0]));  // no kind: active members

    // X means that the dialog was closed without a choice, so the earlier person must stay.
    guion->responder_con("frm_lista_socios_activos", Valor("X"));
    c.btnbuscar->click();
    EXPECT_EQ(c.id_persona, "S0000073");
}

// ---------------------------------------------------------------- cntselpersona

class SelPersona : public Personas {
protected:
    void SetUp() override {
        Personas::SetUp();
        // The window owns both widgets. GoogleTest builds a new fixture for each test, so no text
        // or focus is carried from one case to the next.
        c = new members::cntselpersona(&ventana);
        siguiente = new ui::txt(&ventana);
        ventana.show();
        ventana.activateWindow();
        // Qt gives the focus to widgets of the active window, so the cases cannot be judged if
        // activation fails; the fatal check here keeps their bodies from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    void elegir_tipo(const char* tipo) {
        c->CmbTipo->set_value(tipo);
        emit c->CmbTipo->click();
    }
    // Types in the search box and leaves it.
    void buscar(const QString& texto) {
        c->txtBuscar->setFocus();
        c->txtBuscar->clear();
        QTest::keyClicks(c->txtBuscar, texto);
        // Moving the focus on is what starts the search.
        siguiente->setFocus(Qt::TabFocusReason);
    }
    QStringList cajas() const {
        return {c->txtIdPersona->text(), c->txtDni->text(), c->TxtRuc->text(), c->txtRazSocial->text()};
    }
    QWidget ventana;
    members::cntselpersona* c = nullptr;
    ui::txt* siguiente = nullptr;
};

TEST_F(SelPersona, BuscaPorIdentificadorDniORuc) {
    struct Caso {
        const char* tipo;
        const char* tecleado;
        QStringList cajas;
        bool nombre_abierto;
    };
    // P searches by identifier, D by DNI and R by RUC. An unregistered DNI or RUC is no error: the
    // number goes into its own box, the other boxes stay empty and the name box is opened so that
    // a new name can be typed.
    const Caso casos[] = {
        {"P", "S0000071", {"S0000071", "71717171", "", "ALVAREZ DIAZ CARLOS"}, false},
        {"D", "55667788", {"55667788", "55667788", "10556677881", "ALVITES LUNA JUANA"}, false},
        {"R", "10556677881", {"55667788", "55667788", "10556677881", "ALVITES LUNA JUANA"}, false},
        {"D", "11223344", {"", "11223344", "", ""}, true},
        {"R", "20111222333", {"", "", "20111222333", ""}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.tecleado);
        // Closed by hand before each case, because the control leaves an opened name box open;
        // otherwise the result would depend on the case before.
        c->txtRazSocial->setReadOnly(true);
        elegir_tipo(k.tipo);
        EXPECT_EQ(c->txtBuscar->maxLength(), *k.tipo == 'R' ? 11 : 8);
        buscar(QString::fromUtf8(k.tecleado));
        EXPECT_EQ(cajas(), k.cajas);
        EXPECT_EQ(!c->txtRazSocial->isReadOnly(), k.nombre_abierto);
        EXPECT_EQ(QApplication::focusWidget(), siguiente);
    }
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(SelPersona, UnNombreAbiertoSigueAbiertoAlEncontrarAUnRegistrado) {
    elegir_tipo("D");
    buscar("11223344");
    ASSERT_FALSE(c->txtRazSocial->isReadOnly());
    c->txtRazSocial->setText("COMERCIAL NUEVA");
    // Finding 71717171 replaces the typed name with the registered one but leaves the box open for
    // writing; emptying the search is what closes it.
    buscar("71717171");
    EXPECT_EQ(cajas(), (QStringList{"S0000071", "71717171", "", "ALVAREZ DIAZ CARLOS"}));
    EXPECT_FALSE(c->txtRazSocial->isReadOnly());

    // An emptied search box empties the four boxes and closes the name box.
    buscar("");
    EXPECT_EQ(cajas(), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(c->txtRazSocial->isReadOnly());
}

TEST_F(SelPersona, UnTipoNuevoVaciaLasCuatroCajasYLaBusqueda) {
    elegir_tipo("P");
    buscar("S0000071");
    ASSERT_EQ(c->txtIdPersona->text(), "S0000071");
    // The search text belongs to the former kind, so it goes together with the person found, and
    // the focus moves to the search box for a new entry.
    elegir_tipo("R");
    EXPECT_EQ(cajas(), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(c->txtBuscar->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), c->txtBuscar);
}

// Kind P differs from D and R: an unknown identifier is refused with a message, the focus stays in
// the search box and the text is kept for correction.
TEST_F(SelPersona, UnIdentificadorNoRegistradoRetieneElFoco) {
    elegir_tipo("P");
    buscar("S0000999");
    EXPECT_EQ(msg().textos(), QStringList{"EL Id de socio | persona o esta registrado"});
    EXPECT_EQ(QApplication::focusWidget(), c->txtBuscar);
    EXPECT_EQ(c->txtBuscar->text(), "S0000999");

    // Corrected, the box lets the focus go.
    msg().limpiar();
    c->txtBuscar->clear();
    QTest::keyClicks(c->txtBuscar, "S0000072");
    siguiente->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_EQ(c->txtIdPersona->text(), "S0000072");
    EXPECT_TRUE(msg().cajas().empty());
}

// A message box that takes the focus, as Qt's does: the box that refused must not check again
// when the focus leaves it for the message, nor when it comes back.
class MensajeQueTomaElFoco : public zv::MensajesGuion {
public:
    zv::Respuesta mostrar(const QString& texto, const QString& titulo, zv::Botones b, zv::Icono i) override {
        // The base class records the message before the focus is moved, so a check repeated while
        // the box is on show is still counted in cajas().
        const zv::Respuesta r = zv::MensajesGuion::mostrar(texto, titulo, b, i);
        if (cajas().size() > 5) return r;  // a loop: stop it, the test fails on the count
        // The window that was active must get the activation back afterwards, as happens when a
        // modal message closes.
        QWidget* antes = QApplication::activeWindow();
        QWidget caja;
        auto* boton = new QPushButton(QStringLiteral("Aceptar"), &caja);
        caja.show();
        caja.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&caja));
        boton->setFocus();
        // Pending events are handled while the button has the focus, so that the box that lost it
        // reacts now and not after the message has gone.
        QApplication::processEvents();
        caja.close();
        if (antes) {
            antes->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(antes));
        }
        QApplication::processEvents();
        return r;
    }
};

TEST_F(SelPersona, ElMensajeQueTomaElFocoNoRepiteLaValidacion) {
    // The test keeps its own pointer, because it reads the messages from robador, which takes over
    // the context's message handling.
    auto robador = std::make_shared<MensajeQueTomaElFoco>();
    zv::ctx().mensajes = robador;
    elegir_tipo("P");
    c->txtBuscar->setFocus();
    QTest::keyClicks(c->txtBuscar, "S0000999");

    // Another window taking the focus is no leaving: nothing is checked.
    {
        // S0000999 would be refused if the box were checked now, so an empty log proves that a
        // change of window does not start the check. The window goes away with this block.
        QWidget otra;
        otra.show();
        otra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
        QApplication::processEvents();
        EXPECT_TRUE(robador->cajas().empty());
    }
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    // The box must hold the focus again before it can really be left in the next step.
    EXPECT_EQ(QApplication::focusWidget(), c->txtBuscar);

    // Leaving it: one message, which takes the focus and gives it back, and the box keeps it.
    siguiente->setFocus(Qt::TabFocusReason);
    // Events are processed before the messages are counted, so that a delayed second check would
    // show up as a second message.
    QApplication::processEvents();
    EXPECT_EQ(robador->textos(), QStringList{"EL Id de socio | persona o esta registrado"});
    EXPECT_EQ(QApplication::focusWidget(), c->txtBuscar);
}

}  // namespace
