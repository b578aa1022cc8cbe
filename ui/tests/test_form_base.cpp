// The base screen, the screen registry, the command language and the test answers.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QTest>

#include "prueba_ui.h"
#include "ui/form_base.h"
#include "ui/frm_base.h"
#include "ui/pantallas.h"

namespace {

// A screen whose start step does what the test asks: accept or refuse, set "X" or not; it
// keeps the arguments it got.
struct Comportamiento {
    bool acepta = true;
    bool pone_x = false;
    // The most arguments the screen accepts. A call that passes fewer still reaches init with this
    // many.
    int argumentos = 2;
};
// Global because the registry builds the screen from its type: a test has no instance to set up
// before init runs. SetUp puts the defaults back, so a test changes just the fields it needs.
Comportamiento comportamiento;
ui::Argumentos recibidos;
// Raised by the constructor and lowered by the destructor, so 0 after a call means the screen was
// destroyed and not merely hidden.
int pantallas_vivas = 0;

class frm_prueba : public ui::form_base {
public:
    explicit frm_prueba(QWidget* padre) : ui::form_base(padre) { ++pantallas_vivas; }
    ~frm_prueba() override { --pantallas_vivas; }
    int num_argumentos() const override { return comportamiento.argumentos; }
    // Stores the arguments and sets the return value before answering, so both can be checked even
    // when the screen refuses to open.
    bool init(const ui::Argumentos& args) override {
        recibidos = args;
        if (comportamiento.pone_x) retorno = zv::Valor("X");
        return comportamiento.acepta;
    }
};

class RegistroPantallas : public PruebaUi {
protected:
    // The base fixture is prepared first. The globals are then reset, since they would otherwise
    // carry one test's settings and arguments into the next.
    void SetUp() override {
        PruebaUi::SetUp();
        comportamiento = {};
        recibidos.clear();
        ui::registrar_pantalla<frm_prueba>(QStringLiteral("frm_prueba"));
    }
};

TEST_F(RegistroPantallas, CerradaSinEleccionDevuelveLoQueFijoSuInicio) {
    struct Caso {
        const char* como;
        bool pone_x;
        std::function<void(ui::form_base&)> cerrar;  // empty: no answer queued
    };
    const Caso casos[] = {
        {"casilla de cierre, con X", true, [](ui::form_base& p) { p.close(); }},
        {"casilla de cierre, sin X", false, [](ui::form_base& p) { p.close(); }},
        {"Escape, con X", true, [](ui::form_base& p) { QTest::keyClick(&p, Qt::Key_Escape); }},
        {"Escape, sin X", false, [](ui::form_base& p) { QTest::keyClick(&p, Qt::Key_Escape); }},
        {"sin respuesta, con X", true, {}},
        {"sin respuesta, sin X", false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        comportamiento.pone_x = c.pone_x;
        // The two rows with an empty function queue no answer, so the opening has to end by itself
        // and still give back what init left in retorno.
        if (c.cerrar) guion().responder(QStringLiteral("frm_prueba"), c.cerrar);
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_prueba"));
        if (c.pone_x) {
            EXPECT_TRUE(ui::es_x(r));
        } else {
            EXPECT_TRUE(ui::es_falso(r));
        }
        EXPECT_EQ(pantallas_vivas, 0) << "the screen and its result sets go with the close";
    }
    // A screen that finds no queued answer is not an error: none of the six rows may raise a
    // message box.
    EXPECT_TRUE(msg().cajas().empty());
}

TEST_F(RegistroPantallas, InicioQueRechazaNoMuestraNada) {
    comportamiento.acepta = false;
    bool actuo = false;
    guion().responder(QStringLiteral("frm_prueba"), [&](ui::form_base&) { actuo = true; });
    // abrir reports more than abrir_pantalla: abierta false with an empty error is a refusal by
    // init, which is how a caller tells it from a failed opening.
    const ui::Apertura a = ui::abrir(QStringLiteral("frm_prueba"));
    EXPECT_FALSE(a.abierta);
    EXPECT_TRUE(a.error.isEmpty());
    EXPECT_TRUE(ui::es_falso(a.retorno));
    EXPECT_FALSE(actuo) << "a refused screen is never handed to its answer";
    EXPECT_EQ(pantallas_vivas, 0);
    ASSERT_EQ(guion().aperturas().size(), 1u);
    // The refused opening is still recorded, but marked as not shown.
    EXPECT_FALSE(guion().aperturas()[0].mostrada);
    // The cast gives null for windows of other types, and the && then skips isVisible, so
    // unrelated top-level widgets pass.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(dynamic_cast<frm_prueba*>(w) && w->isVisible());
}

TEST_F(RegistroPantallas, ArgumentosQueFaltanLleganComoFalso) {
    guion().responder_con(QStringLiteral("frm_prueba"), zv::Valor("S0000001"));
    // One argument for a screen that takes two: init must receive two values, the text "S" and a
    // null one in the second place.
    const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_prueba"), {zv::Valor("S")});
    EXPECT_EQ(r.texto(), QStringLiteral("S0000001"));
    ASSERT_EQ(recibidos.size(), 2u);
    EXPECT_EQ(recibidos[0].texto(), QStringLiteral("S"));
    EXPECT_TRUE(recibidos[1].es_nulo());
}

TEST_F(RegistroPantallas, DemasiadosArgumentosOPantallaDesconocidaSonUnError) {
    // Lowering the limit to 1 makes the two-argument call below one too many. It and the unknown
    // name both return false and report through a message box.
    comportamiento.argumentos = 1;
    EXPECT_TRUE(ui::es_falso(ui::abrir_pantalla(QStringLiteral("frm_prueba"), {zv::Valor(1), zv::Valor(2)})));
    EXPECT_TRUE(ui::es_falso(ui::abrir_pantalla(QStringLiteral("frm_no_existe"))));
    ASSERT_EQ(msg().cajas().size(), 2u);
    EXPECT_EQ(msg().cajas()[0].texto,
              QStringLiteral("Error ejecutando comando: la pantalla frm_prueba recibe a lo más 1 argumentos"));
    EXPECT_EQ(msg().cajas()[1].texto, QStringLiteral("Error ejecutando comando: no existe la pantalla frm_no_existe"));
    for (const auto& c : msg().cajas()) {
        EXPECT_EQ(c.titulo, QStringLiteral("Error"));
        EXPECT_EQ(c.icono, zv::Icono::Error);
    }
    EXPECT_EQ(pantallas_vivas, 0);
}

TEST_F(RegistroPantallas, ElCierreReconstruyeElMenuSoloEnProduccionYConMenu) {
    struct Caso {
        bool produccion;
        bool hay_menu;
        int esperadas;
    };
    // The rebuild needs both conditions: the row with both expects one call, and each of the
    // others drops one condition and expects none.
    for (const Caso c : {Caso{true, true, 1}, Caso{false, true, 0}, Caso{true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "produccion " << c.produccion << " menu " << c.hay_menu);
        int reconstrucciones = 0;
        zv::ctx().lproduccion = c.produccion;
        // An empty function stands for having no menu. The lambda refers to a counter that lives
        // for one pass of the loop, so it is assigned anew on each pass.
        zv::ctx().reconstruir_menu = c.hay_menu ? std::function<void()>([&] { ++reconstrucciones; }) : nullptr;
        guion().responder_con(QStringLiteral("frm_prueba"), zv::Valor(7));
        EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_prueba")).entero(), 7);
        EXPECT_EQ(reconstrucciones, c.esperadas);
    }
}

TEST_F(RegistroPantallas, LaRespuestaPuedeTrabajarLaPantallaYElCierreCorreUnaVez) {
    int reconstrucciones = 0;
    // lproduccion is not set here, so the expected count of 1 relies on the context already being
    // in production when the test starts.
    zv::ctx().reconstruir_menu = [&] { ++reconstrucciones; };
    guion().responder(QStringLiteral("frm_prueba"), [](ui::form_base& p) {
        p.retorno = zv::Valor("A|B");
        // The first cerrar finishes the screen. The second one and the close() after it must do
        // nothing more, or the menu would be rebuilt again.
        p.cerrar();
        p.cerrar();
        p.close();
    });
    EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_prueba")).texto(), QStringLiteral("A|B"));
    EXPECT_EQ(reconstrucciones, 1);
    EXPECT_EQ(guion().pantallas(), QStringList{QStringLiteral("frm_prueba")});
}

TEST_F(RegistroPantallas, PantallaNoModalSeMuestraYSeVaAlCerrarse) {
    const ui::Apertura a = ui::abrir_no_modal(QStringLiteral("frm_prueba"));
    ASSERT_TRUE(a.abierta);
    // QPointer becomes null when its object is destroyed, so the deletion can be checked below
    // without touching a dead pointer.
    QPointer<ui::form_base> p = a.pantalla;
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->isModal());
    p->cerrar();
    // The deletion is deferred to an event and no event loop is running here. Without this call
    // the screen would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p);
    EXPECT_EQ(pantallas_vivas, 0);
}

TEST_F(RegistroPantallas, AjustesFijosDeTodaPantalla) {
    // Built directly, without the registry or init, so what is checked comes from construction
    // alone.
    frm_prueba p(nullptr);
    EXPECT_TRUE(p.isModal());
    EXPECT_TRUE(ui::es_falso(p.retorno));
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Formulario Base"));
    EXPECT_FALSE(p.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(p.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(RegistroPantallas, EnterPasaAlControlSiguienteSinPulsarBotones) {
    frm_prueba p(nullptr);
    // Qt's default focus order follows the order in which the children are created, so uno must
    // come before dos for Enter to move from one to the other.
    auto* uno = new QLineEdit(&p);
    auto* dos = new QLineEdit(&p);
    auto* boton = new QPushButton(QStringLiteral("Grabar"), &p);
    // Enter in a dialog normally presses the default button. Making this one the default gives the
    // count of 0 clicks its meaning.
    boton->setDefault(true);
    int pulsado = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsado; });
    auto* l = new QVBoxLayout(&p);
    l->addWidget(uno);
    l->addWidget(dos);
    l->addWidget(boton);
    p.setModal(false);
    p.show();
    // A widget has keyboard focus only in the active window, so this must come before the focus
    // checks.
    QApplication::setActiveWindow(&p);
    uno->setFocus();
    ASSERT_TRUE(uno->hasFocus());
    QTest::keyClick(uno, Qt::Key_Return);
    EXPECT_TRUE(dos->hasFocus());
    EXPECT_EQ(pulsado, 0);
    p.cerrar();
}

// A screen that asks before closing: Escape, the close box and its own "Cerrar" ask the same
// question; Cancel keeps it open, Yes and No close it.
class frm_con_pendientes : public ui::form_base {
public:
    explicit frm_con_pendientes() : ui::form_base(nullptr) {}
    bool pendientes = true;
    int preguntas = 0;

protected:
    // Returning true lets the close go on. Yes and No both do so and nothing is saved here; the
    // screen stays open just for Cancel.
    bool confirmar_cierre() override {
        if (!pendientes) return true;
        ++preguntas;
        return zv::mensajes().mostrar(QStringLiteral("¿Desea grabar?"), QString(), zv::Botones::SiNoCancelar,
                                      zv::Icono::Pregunta) != zv::Respuesta::Cancelar;
    }
};

TEST_F(RegistroPantallas, EscapeLaCasillaYCerrarPreguntanLoMismo) {
    struct Caso {
        const char* como;
        std::function<void(frm_con_pendientes&)> cerrar;
    };
    const Caso formas[] = {
        {"Escape", [](frm_con_pendientes& p) { QTest::keyClick(&p, Qt::Key_Escape); }},
        {"casilla de cierre", [](frm_con_pendientes& p) { p.close(); }},
        {"su botón Cerrar", [](frm_con_pendientes& p) { p.pedir_cierre(); }},
    };
    for (const Caso& c : formas) {
        // Three ways of closing times three answers gives nine passes, each with a new screen and
        // a cleared message log, so one question is expected every time.
        for (const zv::Respuesta r : {zv::Respuesta::Cancelar, zv::Respuesta::No, zv::Respuesta::Si}) {
            SCOPED_TRACE(testing::Message() << c.como << ", respuesta " << static_cast<int>(r));
            msg().limpiar();
            frm_con_pendientes p;
            p.setModal(false);
            p.show();
            // The answer is queued before the close is tried, because the question is asked during
            // that call.
            msg().responder(r);
            c.cerrar(p);
            EXPECT_EQ(p.preguntas, 1);
            EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("¿Desea grabar?")});
            EXPECT_EQ(p.cerrado(), r != zv::Respuesta::Cancelar);
            EXPECT_EQ(p.isVisible(), r == zv::Respuesta::Cancelar);
        }
    }
    // Nothing pending: no question; the screen's code closes without asking.
    msg().limpiar();
    frm_con_pendientes p;
    p.show();
    // pendientes still has its default of true here. The count of 0 questions therefore shows that
    // cerrar() does not ask confirmar_cierre, unlike pedir_cierre(), close() and Escape.
    p.cerrar();
    EXPECT_TRUE(p.cerrado());
    EXPECT_EQ(p.preguntas, 0);
    EXPECT_TRUE(msg().cajas().empty());
}

// --- the command language ---

TEST(Comandos, TextosBienFormados) {
    struct Caso {
        const char* texto;
        bool pantalla;
        const char* nombre;
        std::vector<zv::Valor> argumentos;
    };
    // Keywords and names may come in either case, and the name is returned in lower case:
    // FRM_Personas gives frm_personas. Blanks inside quotes are kept, a string may hold the other
    // kind of quote, and .F. and .null. both give an empty value. Without FORM the name is a
    // program.
    const Caso casos[] = {
        {"DO FORM frm_personas", true, "frm_personas", {}},
        {"  do form FRM_Personas  ", true, "frm_personas", {}},
        {"DO FORM frm_personas WITH \"S\", 2", true, "frm_personas", {zv::Valor("S"), zv::Valor(2)}},
        {"DO FORM frm_x WITH 'dice \"si\"',-1.5 , {^2024-03-05}, .F., .null.", true, "frm_x",
         {zv::Valor("dice \"si\""), zv::Valor(*zv::Decimal::desde_texto("-1.5")), zv::Valor(QDate(2024, 3, 5)),
          zv::Valor(), zv::Valor()}},
        {"DO FORM frm_imprimir_reporte WITH \"rpt_lista_medidas \", \"C\"", true, "frm_imprimir_reporte",
         {zv::Valor("rpt_lista_medidas "), zv::Valor("C")}},
        {"DO FORM frm_x WITH \"\"", true, "frm_x", {zv::Valor("")}},
        {"DO salir", false, "salir", {}},
        {"DO generar_ordenes WITH \"202403\"", false, "generar_ordenes", {zv::Valor("202403")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QString error;
        const auto r = ui::analizar_comando(QString::fromUtf8(c.texto), &error);
        // Has to stop the test on failure, since the lines below dereference the result.
        ASSERT_TRUE(r) << error.toStdString();
        EXPECT_EQ(r->es_pantalla, c.pantalla);
        EXPECT_EQ(r->nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(r->argumentos, c.argumentos);
    }
}

TEST(Comandos, TextosMalFormadosSeRechazanConSuMotivo) {
    struct Caso {
        const char* texto;
        const char* motivo;
    };
    // Positions count from 1: in "DO FORM frm_x WITH lcvariable" the 19 characters up to the blank
    // after WITH come first, so the bad argument starts at 20. Variables and macros are refused,
    // and text after a complete argument is left over, even behind a semicolon.
    const Caso casos[] = {
        {"", "comando vacío"},
        {"   ", "comando vacío"},
        {"FORM frm_x", "se esperaba DO"},
        {"DO FORM", "falta el nombre"},
        {"DO FORM 123", "falta el nombre"},
        {"DO FORM frm_x 1", "se esperaba WITH"},
        {"DO FORM frm_x WITH", "falta un argumento"},
        {"DO FORM frm_x WITH 1,", "falta un argumento"},
        {"DO FORM frm_x WITH \"abc", "texto sin cerrar"},
        {"DO FORM frm_x WITH 1 2", "texto sobrante"},
        {"DO FORM frm_x WITH 1.", "número mal escrito"},
        {"DO FORM frm_x WITH {^2024-13-01}", "fecha mal escrita"},
        {"DO FORM frm_x WITH lcvariable", "argumento no válido en la posición 20"},
        {"DO FORM frm_x WITH 1; DELETE ALL", "texto sobrante"},
        {"DO FORM frm_x WITH &macro", "argumento no válido en la posición 20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QString error;
        EXPECT_FALSE(ui::analizar_comando(QString::fromUtf8(c.texto), &error));
        // Compares the start because the message may go on after the reason, for example with the
        // command itself.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.motivo))) << error.toStdString();
    }
}

TEST_F(RegistroPantallas, EjecutarComandoAbrePantallasYProgramasOAvisaElError) {
    guion().responder_con(QStringLiteral("frm_prueba"), zv::Valor("listo"));
    EXPECT_TRUE(ui::ejecutar_comando(QStringLiteral("DO FORM frm_prueba WITH \"S\", 2")));
    ASSERT_EQ(recibidos.size(), 2u);
    EXPECT_EQ(recibidos[1].entero(), 2);

    ui::Argumentos del_programa;
    // Programs have their own registry, reached by DO without FORM. The lambda writes to a local
    // of this test, so the program must not be run after the test ends.
    ui::registrar_programa(QStringLiteral("salir"), [&](const ui::Argumentos& a) { del_programa = a; });
    EXPECT_TRUE(ui::ejecutar_comando(QStringLiteral("DO salir WITH 1")));
    EXPECT_EQ(del_programa, ui::Argumentos{zv::Valor(1)});
    // No box may exist yet, as the list compared below must hold exactly the three errors that
    // follow.
    EXPECT_TRUE(msg().cajas().empty());

    EXPECT_FALSE(ui::ejecutar_comando(QStringLiteral("DO FORM frm_nada")));
    EXPECT_FALSE(ui::ejecutar_comando(QStringLiteral("DO nada")));
    // Fails while the text is being parsed, so the screen is not opened although its name is
    // registered. The message ends with the whole command.
    EXPECT_FALSE(ui::ejecutar_comando(QStringLiteral("DO FORM frm_prueba WITH")));
    const QStringList esperados = {
        QStringLiteral("Error ejecutando comando: no existe la pantalla frm_nada"),
        QStringLiteral("Error ejecutando comando: no existe el programa nada"),
        QStringLiteral("Error ejecutando comando: falta un argumento: DO FORM frm_prueba WITH"),
    };
    EXPECT_EQ(msg().textos(), esperados);
    for (const auto& c : msg().cajas()) {
        EXPECT_EQ(c.titulo, QStringLiteral("Error"));
        EXPECT_EQ(c.icono, zv::Icono::Error);
        EXPECT_EQ(c.botones, zv::Botones::Ok);
    }
}

// --- frm_base and its audit step ---

class frm_base_prueba : public ui::frm_base {
public:
    explicit frm_base_prueba(QWidget* padre) : ui::frm_base(padre) {}
    int num_argumentos() const override { return 0; }
};

TEST_F(PruebaUi, FrmBaseAuditaSoloAltasYCambiosGuardados) {
    struct Linea {
        QString codigo, texto, id_tabla, clave;
    };
    std::vector<Linea> lineas;
    // The first function turns a table id into its table name and key field, and the second
    // receives each audit line. Both are set for the class, not for one screen.
    ui::frm_base::set_bitacora(
        {[](const QString& id) -> std::optional<std::pair<QString, QString>> {
             // T01 is the one id that resolves, which is what makes the T99 row below end without
             // a line.
             if (id == QLatin1String("T01")) return std::pair{QStringLiteral("gen_personas"), QStringLiteral("id_persona")};
             return std::nullopt;
         },
         [&](const QString& c, const QString& t, const QString& i, const QString& k) { lineas.push_back({c, t, i, k}); }});
    // The test and the context share this record, so changing its bitacora field inside the loop
    // changes what the screen sees.
    auto usuario = std::make_shared<zv::Registro>(QStringLiteral("seg_usuarios"));
    zv::ctx().ouser = usuario;

    struct Caso {
        const char* accion;
        zv::Valor retorno;
        int bitacora;
        const char* id_tabla;
        const char* codigo;  // nullptr: no line
        const char* texto;
    };
    // N writes code 0001 and E writes 0002. Each later row alters one thing from the first and
    // expects no line: a return of X, an empty return, the user's bitacora at 0, an empty table id
    // and an unknown one.
    const Caso casos[] = {
        {"N", zv::Valor("S0000001"), 1, "T01", "0001", "Se agrego registro en la tabla: gen_personas - id_persona: S0000001"},
        {"E", zv::Valor("S0000001"), 1, "T01", "0002", "Se modifico registro en la tabla: gen_personas - id_persona: S0000001"},
        {"N", zv::Valor("X"), 1, "T01", nullptr, nullptr},
        {"N", zv::Valor(), 1, "T01", nullptr, nullptr},
        {"N", zv::Valor("S0000001"), 0, "T01", nullptr, nullptr},
        {"N", zv::Valor("S0000001"), 1, "", nullptr, nullptr},
        {"N", zv::Valor("S0000001"), 1, "T99", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.accion << " " << c.retorno.texto().toStdString() << " " << c.bitacora);
        lineas.clear();
        usuario->set(QStringLiteral("bitacora"), zv::Valor(c.bitacora));
        frm_base_prueba p(nullptr);
        p.id_tabla = QString::fromLatin1(c.id_tabla);
        p.accion = QString::fromLatin1(c.accion);
        // The key is stored with a trailing blank, while the audit line is expected to carry it
        // without one.
        p.oreg.set(QStringLiteral("id_persona"), zv::Valor("S0000001 "));
        p.retorno = c.retorno;
        // The screen was never shown; closing it is enough to run the audit step.
        p.cerrar();
        if (!c.codigo) {
            EXPECT_TRUE(lineas.empty());
            continue;
        }
        ASSERT_EQ(lineas.size(), 1u);
        EXPECT_EQ(lineas[0].codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(lineas[0].texto, QString::fromLatin1(c.texto));
        EXPECT_EQ(lineas[0].id_tabla, QStringLiteral("T01"));
        EXPECT_EQ(lineas[0].clave, QStringLiteral("S0000001"));
    }
    // The second function refers to lineas, a local of this test. Clearing the hooks keeps a
    // screen closed later from writing to a vector that no longer exists.
    ui::frm_base::set_bitacora({});
}

}  // namespace
