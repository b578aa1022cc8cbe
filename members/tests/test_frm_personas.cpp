// The person register offscreen: new persons of each kind with their id and state, the folio
// and the tax-portal key (which no other person lookup returns), an edit that only moves a flag, the seven checks of "Grabar", a refused
// insert, and the DNI lookup against a local peer.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTest>
#include <thread>

#include "members/frm_personas.h"
#include "members_prueba.h"
#include "zentavo/parametros.h"
#include "zentavo/sistema.h"

namespace {

using members::frm_personas_datos;
using zv::Valor;

// A local identity service answering every DNI with the same body.
class Identidad {
public:
    // The port is bound here, before the listening thread starts, so puerto_ holds its final value
    // by the time base() can be called. The wait at the end keeps a test from sending a request,
    // or the destructor from calling stop, before the server is running.
    explicit Identidad(std::string cuerpo) : cuerpo_(std::move(cuerpo)) {
        // The pattern takes whatever follows the path, so the number asked for is not checked
        // here. The handler runs on the server's thread and reads cuerpo_, which stays unchanged
        // after construction.
        srv_.Get(R"(/api/v1/dni/(.*))", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(cuerpo_, "application/json");
        });
        puerto_ = srv_.bind_to_any_port("127.0.0.1");
        hilo_ = std::thread([this] { srv_.listen_after_bind(); });
        while (!srv_.is_running()) std::this_thread::yield();
    }
    ~Identidad() {
        // stop has to come before join: the thread sits inside listen_after_bind until the server
        // stops, so joining first would wait forever, and destroying a std::thread that is still
        // joinable ends the program.
        srv_.stop();
        hilo_.join();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_); }

private:
    std::string cuerpo_;
    httplib::Server srv_;
    int puerto_ = 0;
    std::thread hilo_;
};

// A peer that takes the connection and never answers.
class Mudo {
public:
    // The socket listens but accept is not called: the kernel completes the handshake from the
    // backlog, so the client connects and then waits until its own time limit. The zeroed address
    // leaves port 0, which makes bind pick a free port; getsockname reads it back for base().
    Mudo() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 4);
        socklen_t n = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        puerto_ = ntohs(a.sin_port);
    }
    ~Mudo() { close(fd_); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_); }

private:
    int fd_ = -1;
    int puerto_ = 0;
};

class RegistroPersonas : public members::prueba::BasePantallas {
protected:
    static void SetUpTestSuite() {
        BasePantallas::SetUpTestSuite();
        // This must be in the table before SetUp loads the parameters. It is the state the first
        // test expects for a new tenant who is not a member.
        sentencia("UPDATE prg_parametros SET valor_parametro = '03' WHERE id_parametro = 'PER02'");
        // The member counter past the seeded member, as in an installation in use.
        sentencia("UPDATE prg_tablas SET Valor_Indice = 10 WHERE Id_Tabla = 'GEN01'");
    }
    void SetUp() override {
        BasePantallas::SetUp();
        procedimientos::parametros().cargar_parametros();
        // The user in the context is the one a save records: the first test reads U01 back from
        // user_registra.
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), QStringLiteral("U01"));
        zv::ctx().ouser = u;
    }
    // Sends key events instead of setting the text, so what the box does to typed characters takes
    // part in the test. The clear comes first because the keys would otherwise be added to the
    // text already there.
    static void escribir(QLineEdit* t, const QString& texto) {
        t->clear();
        QTest::keyClicks(t, texto);
    }
    // Fills every box a save needs; the DNI box is left with the focus elsewhere (no lookup).
    static void llenar(frm_personas_datos& f, const QString& dni) {
        escribir(f.txtnumdni, dni);
        // Typed in lower case on purpose of the later checks, which read GOMEZ back both from the
        // box and from the table.
        escribir(f.txtapepat, QStringLiteral("gomez"));
        escribir(f.txtapemat, QStringLiteral("rios"));
        escribir(f.txtnombres, QStringLiteral("luz"));
        // Option 2 is stored as "F" in the sexo column.
        f.optsexo->set_value(2);
        f.cntfecnac->mostrar_fecha(QDate(1980, 2, 3));
    }
    // Opens the editor by name and gives back its return value. An empty id passes no argument,
    // which means a new person; any other id is passed as the one argument and opens that person
    // for editing.
    Valor editar(const QString& id, std::function<void(frm_personas_datos&)> accion) {
        // The answer has to be registered before abrir, which runs it on the opened form. The cast
        // is to a reference, so a form of another type throws instead of handing accion a null
        // pointer.
        guion->responder(QStringLiteral("frm_personas_datos"),
                         [accion](ui::form_base& f) { accion(dynamic_cast<frm_personas_datos&>(f)); });
        return ui::abrir(QStringLiteral("frm_personas_datos"), id.isEmpty() ? ui::Argumentos{} : ui::Argumentos{Valor(id)})
            .retorno;
    }
    // The column name is put into the text because a placeholder can stand only for a value; the
    // callers pass literals. The id goes in as a parameter.
    static QString columna(const char* c, const QString& id) {
        return leer(QStringLiteral("SELECT %1 FROM gen_personas WHERE id_persona = ?").arg(QLatin1String(c)), {id})
            .texto();
    }
    static long long contador() {
        return leer(QStringLiteral("SELECT Valor_Indice FROM prg_tablas WHERE Id_Tabla = 'GEN01'")).entero();
    }
};

TEST_F(RegistroPersonas, UnaPersonaNuevaTomaSuIdYSuEstadoSegunSuTipo) {
    struct Caso {
        const char* dni;
        bool socio, inquilino, tercero;
        const char* estado;
    };
    // A member gets a new "S" id and state 00, even when also a tenant; a tenant who is not a
    // member keeps the DNI as id and gets 03; a third party alone keeps the DNI and gets an empty
    // state.
    const Caso casos[] = {
        {"40000001", false, false, true, ""},
        {"40000002", false, true, true, "03"},
        {"40000003", true, true, false, "00"},
        {"40000004", true, false, true, "00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dni);
        msg().limpiar();
        // Read before the save, because the expected id and the counter afterwards are both worked
        // out from it.
        const long long antes = contador();
        const Valor id = editar(QString(), [&c](frm_personas_datos& f) {
            EXPECT_EQ(f.windowTitle(), "Nuevo Registro de Persona");
            llenar(f, QString::fromLatin1(c.dni));
            f.chksocio->set_value(c.socio);
            f.chkinquilino->set_value(c.inquilino);
            f.chktercero->set_value(c.tercero);
            f.btngrabar->click();
        });
        // With the counter at 10, a member expects 11 padded to seven digits, S0000011, and the
        // counter left at 11. A non-member expects the DNI and an unmoved counter.
        const QString esperado =
            c.socio ? QStringLiteral("S") + QString::number(antes + 1).rightJustified(7, u'0') : QString::fromLatin1(c.dni);
        EXPECT_EQ(id.texto(), esperado);
        EXPECT_EQ(contador(), antes + (c.socio ? 1 : 0));
        EXPECT_EQ(msg().textos(), QStringList{"Registro de Persona Agregado"});
        EXPECT_EQ(columna("id_estado", esperado), QString::fromLatin1(c.estado));
        EXPECT_EQ(columna("numdni", esperado), QString::fromLatin1(c.dni));
        EXPECT_EQ(columna("apepat", esperado), "GOMEZ");
        EXPECT_EQ(columna("sexo", esperado), "F");
        EXPECT_EQ(columna("user_registra", esperado), "U01");
        // The expected day is fixed, so this holds only while the date the save uses is 27 July
        // 2026.
        EXPECT_EQ(leer("SELECT fecregistro FROM gen_personas WHERE id_persona = ?", {esperado}).fecha(), QDate(2026, 7, 27));
    }
}

TEST_F(RegistroPersonas, ElFolioSeRellenaYLaClaveSeGuardaCifradaYVuelveComoSeEscribio) {
    const Valor id = editar(QString(), [](frm_personas_datos& f) {
        llenar(f, QStringLiteral("40000011"));
        f.chktercero->set_value(1);
        escribir(f.txtfolio, QStringLiteral("7"));
        // Emitting the signal stands for leaving the box, which is what pads the folio: 7 becomes
        // 007.
        emit f.txtfolio->perdio_foco();
        EXPECT_EQ(f.txtfolio->text(), "007");
        escribir(f.txtuser_sol, QStringLiteral("usuarioSol"));
        escribir(f.txtclave_user, QStringLiteral("miClave#9"));
        EXPECT_EQ(f.txtclave_user->echoMode(), QLineEdit::Password);
        EXPECT_NE(f.txtclave_user->displayText(), "miClave#9");
        f.btngrabar->click();
    });
    ASSERT_EQ(id.texto(), "40000011");
    EXPECT_EQ(columna("folio", "40000011"), "007");
    EXPECT_EQ(columna("user_sol", "40000011"), "usuarioSol");
    const QString guardada = columna("clave_user", "40000011");
    // The stored text must differ from the typed key, must not contain its beginning, and must
    // still decrypt to exactly what was typed.
    EXPECT_NE(guardada, "miClave#9");
    EXPECT_FALSE(guardada.contains("miClave"));
    EXPECT_EQ(procedimientos::sistema().desencriptar(guardada), "miClave#9");

    msg().limpiar();
    // The second opening reads the saved person back: the DNI box is locked and the key arrives
    // already decrypted. Cancelling ends it without a save.
    editar(QStringLiteral("40000011"), [](frm_personas_datos& f) {
        EXPECT_EQ(f.windowTitle(), "Edición de Nuevo Documento");
        EXPECT_FALSE(f.txtnumdni->isEnabled());
        EXPECT_EQ(f.txtclave_user->text(), "miClave#9");
        EXPECT_EQ(f.txtuser_sol->text(), "usuarioSol");
        EXPECT_EQ(f.cntfecnac->value(), QDate(1980, 2, 3));
        f.btncancelar->click();
    });
    // An empty folio stays empty, an empty key too.
    editar(QString(), [](frm_personas_datos& f) {
        llenar(f, QStringLiteral("40000012"));
        f.chktercero->set_value(1);
        // Leaving an empty box must not pad it to 000.
        emit f.txtfolio->perdio_foco();
        f.btngrabar->click();
    });
    EXPECT_EQ(columna("folio", "40000012"), "");
    EXPECT_EQ(columna("clave_user", "40000012"), "");
}

// The lookups every screen uses (the payment screens, the multi-person orders, the searches) give
// every column of the person but the scrambled key; only the editor's read carries it.
TEST_F(RegistroPersonas, SoloElEditorLeeLaClaveSol) {
    const QString clave = procedimientos::sistema().encriptar(QStringLiteral("otraClave1"));
    ASSERT_EQ(sentencia("UPDATE gen_personas SET clave_user = ? WHERE id_persona = '87654321'", {Valor(clave)}), 1);
    // The expected columns come from the server's own schema in table order, so a column added to
    // the table is expected from the three lookups without touching this test.
    QStringList sin_clave;
    {
        conexion::Ambito a;
        const auto c = gestor_bd::consultar(a.cn(), QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                                                   "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'gen_personas' "
                                                                   "AND COLUMN_NAME <> 'clave_user' ORDER BY ORDINAL_POSITION"));
        ASSERT_TRUE(c);
        for (int f = 0; f < c->num_filas(); ++f) sin_clave << c->valor(f, 0).texto().toLower();
    }
    // A failed query gives an empty list here, so the comparison fails without reading through an
    // empty result.
    const auto columnas = [](const datos::Generales::Consulta& c) {
        QStringList r;
        for (int i = 0; c && i < c->num_columnas(); ++i) r << c->columna(i).nombre.toLower();
        return r;
    };
    const datos::Generales g;
    const struct {
        const char* lectura;
        datos::Generales::Consulta filas;
    } casos[] = {
        {"por id", g.persona_obtener_x_id(QStringLiteral("87654321"))},
        {"por dni", g.persona_obterner_x_dni(QStringLiteral("87654321"))},
        {"listado", g.persona_listado()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lectura);
        ASSERT_TRUE(c.filas && !c.filas->vacio());
        EXPECT_EQ(columnas(c.filas), sin_clave);
    }
    const auto editor = g.persona_para_editar(QStringLiteral("87654321"));
    ASSERT_TRUE(editor && !editor->vacio());
    EXPECT_EQ(editor->valor(0, QStringLiteral("clave_user")).texto(), clave);
    // The editor's read must have the key in its place in the table too: the first ten columns,
    // then clave_user as the eleventh, then the rest.
    EXPECT_EQ(columnas(editor), sin_clave.mid(0, 10) + QStringList{"clave_user"} + sin_clave.mid(10));
}

TEST_F(RegistroPersonas, AlEditarMarcarSocioSoloCambiaLaMarca) {
    const long long antes = contador();
    const Valor id = editar(QStringLiteral("87654321"), [](frm_personas_datos& f) {
        EXPECT_EQ(f.chkinquilino->value(), 1);
        f.chksocio->set_value(1);
        f.btngrabar->click();
    });
    EXPECT_EQ(id.texto(), "87654321");
    EXPECT_EQ(msg().textos(), QStringList{"Registro Actualizado"});
    // The person keeps the old id when marked as a member, so no number may be taken from the
    // counter. The state likewise stays empty, where a new member would get 00.
    EXPECT_EQ(contador(), antes);
    EXPECT_EQ(columna("socio", "87654321"), "1");
    EXPECT_EQ(columna("id_estado", "87654321"), "");
    EXPECT_EQ(leer("SELECT fecregistro FROM gen_personas WHERE id_persona = '87654321'").fecha(), QDate(2021, 1, 1));
    EXPECT_EQ(columna("apepat", "87654321"), "QUISPE");
}

TEST_F(RegistroPersonas, LasSieteComprobacionesVanEnOrdenYNoGrabanNada) {
    // completar supplies the value that mensaje asks for, so each step clears the way to the next
    // check.
    struct Paso {
        std::function<void(frm_personas_datos&)> completar;
        const char* mensaje;
    };
    const std::vector<Paso> pasos = {
        {[](frm_personas_datos& f) { escribir(f.txtnumdni, "40000021"); }, "Ingrese Documento Nacional de Identidad"},
        {[](frm_personas_datos& f) { escribir(f.txtapepat, "GOMEZ"); }, "Ingrese Apellido Paterno"},
        {[](frm_personas_datos& f) { escribir(f.txtapemat, "RIOS"); }, "Ingrese Apellido Materno"},
        {[](frm_personas_datos& f) { escribir(f.txtnombres, "LUZ"); }, "Ingrese Nombres"},
        {[](frm_personas_datos& f) { f.optsexo->set_value(1); }, "Seleccione Sexo"},
        {[](frm_personas_datos& f) { f.cntfecnac->mostrar_fecha(QDate(1970, 1, 1)); }, "Ingrese fecha de nacimiento"},
        {[](frm_personas_datos& f) { f.chktercero->set_value(1); },
         "Debe de seleccionar al menos una opción de tipo Socio | inquilino | tercero"},
    };
    const long long filas = leer("SELECT COUNT(*) FROM gen_personas").entero();
    const Valor r = editar(QString(), [&](frm_personas_datos& f) {
        // Each turn saves first and fills afterwards, so the steps must stand in the order in
        // which the form checks. Exactly one message per click shows that it stops at the first
        // missing value, and the return value X that nothing was saved.
        for (const Paso& p : pasos) {
            msg().limpiar();
            f.btngrabar->click();
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(p.mensaje)});
            EXPECT_EQ(f.retorno.texto(), "X");
            p.completar(f);
        }
        msg().limpiar();
        // By now the last step has completed the form, but it is cancelled without another save,
        // so the row count must be the one read at the start.
        f.btncancelar->click();
    });
    EXPECT_EQ(r.texto(), "X");
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_personas").entero(), filas);
}

TEST_F(RegistroPersonas, UnAltaQueElServidorRechazaDejaElEditorAbiertoConLoEscrito) {
    // A non-member whose DNI is already a person's id: the key refuses the insert.
    const Valor r = editar(QString(), [this](frm_personas_datos& f) {
        // A third party takes the DNI as id, and 87654321 is already taken, so the insert meets a
        // duplicate key.
        llenar(f, QStringLiteral("87654321"));
        f.chktercero->set_value(1);
        f.btngrabar->click();
        EXPECT_FALSE(msg().textos().contains("Registro de Persona Agregado"));
        EXPECT_EQ(f.txtnumdni->text(), "87654321");
        EXPECT_EQ(f.txtapepat->text(), "GOMEZ");
        EXPECT_EQ(f.txtnombres->text(), "LUZ");
        EXPECT_EQ(f.chktercero->value(), 1);
        EXPECT_EQ(f.retorno.texto(), "X");
        // The same DNI as a new member is a second person with an "S" id.
        msg().limpiar();
        // As a member the person takes an id from the counter instead of the DNI, so the same form
        // now saves without a clash.
        f.chksocio->set_value(1);
        f.btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Registro de Persona Agregado"});
    });
    EXPECT_TRUE(r.texto().startsWith(u'S'));
    EXPECT_EQ(columna("numdni", r.texto()), "87654321");
    EXPECT_EQ(columna("apepat", "87654321"), "QUISPE");
}

TEST_F(RegistroPersonas, LaConsultaDeDniLlenaLosNombresOLosVacia) {
    struct Caso {
        const char* cuerpo;
        const char* paterno;
        const char* materno;
        const char* nombres;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {R"({"success":true,"dni":"41234567","nombres":"Juan Carlos","apellidoPaterno":"Paz","apellidoMaterno":"Soto"})",
         "PAZ", "SOTO", "JUAN CARLOS", {}},
        {R"({"success":false,"message":"no encontrado"})", "", "", "", {"El DNI ingresado no esta registrado"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuerpo);
        // Lives for one turn of the loop, so both lookups of a case reach the same service; the
        // form, declared later, is destroyed before it.
        Identidad servicio(c.cuerpo);
        msg().limpiar();
        frm_personas_datos f;
        datos::AjustesApis a;
        a.base_identidad = servicio.base();
        a.http.total_ms = 2000;
        f.ajustes_apis = a;
        f.init({});
        // A surname typed beforehand shows that the lookup overwrites it: with PAZ when the person
        // is found, with an empty text when not.
        escribir(f.txtapepat, "TECLEADO");
        escribir(f.txtnumdni, "41234567");
        f.consultar_dni();
        EXPECT_EQ(f.txtapepat->text(), c.paterno);
        EXPECT_EQ(f.txtapemat->text(), c.materno);
        EXPECT_EQ(f.txtnombres->text(), c.nombres);
        EXPECT_EQ(msg().textos(), c.mensajes);
        // Leaving the box again repeats the lookup over the names typed in between.
        escribir(f.txtnombres, "OTRO");
        f.consultar_dni();
        EXPECT_EQ(f.txtnombres->text(), c.nombres);
    }
}

TEST_F(RegistroPersonas, SinRespuestaDeLaConsultaLosNombresQuedanComoEstaban) {
    Mudo m;
    frm_personas_datos f;
    datos::AjustesApis a;
    a.base_identidad = m.base();
    // The peer stays silent, so this limit of 300 ms is what ends the lookup.
    a.http.total_ms = 300;
    f.ajustes_apis = a;
    f.init({});
    escribir(f.txtapepat, "TECLEADO");
    escribir(f.txtnumdni, "41234567");
    f.consultar_dni();
    EXPECT_EQ(f.txtapepat->text(), "TECLEADO");
    // Silence must not be reported as an unregistered DNI, which is a message for an answer that
    // says so.
    EXPECT_FALSE(msg().textos().contains("El DNI ingresado no esta registrado"));
    // A short number is refused by the lookup itself, names kept.
    msg().limpiar();
    escribir(f.txtnumdni, "4123");
    f.consultar_dni();
    EXPECT_EQ(f.txtapepat->text(), "TECLEADO");
    EXPECT_EQ(msg().textos(), QStringList{"El ancho del dni no es correcto"});
    // In an edit nothing is looked up.
    frm_personas_datos e;
    // Uses the same silent peer, so a lookup made in an edit would have to run into the time
    // limit.
    e.ajustes_apis = a;
    ASSERT_TRUE(e.init({Valor(QStringLiteral("87654321"))}));
    msg().limpiar();
    e.consultar_dni();
    EXPECT_EQ(e.txtapepat->text(), "QUISPE");
    EXPECT_TRUE(msg().textos().isEmpty());
}

TEST_F(RegistroPersonas, ElBotonDeArchivosPideElRegistroGrabadoYLaListaSeBusca) {
    frm_personas_datos f;
    f.init({});
    f.btnarchivos->click();
    EXPECT_EQ(msg().textos(), QStringList{"Debe de estar el registro grabado"});
    // The letters are dropped as they are typed, leaving 1234.
    QTest::keyClicks(f.txtnumdni, "12ab34");
    EXPECT_EQ(f.txtnumdni->text(), "1234");

    members::frm_personas_listado l;
    l.init({});
    l.buscar(QStringLiteral("QUIS"));
    EXPECT_EQ(l.id_actual(), "87654321");
    // The style of the search box tells the outcome: empty after a match, set when no row matches.
    EXPECT_TRUE(l.txtbuscar->styleSheet().isEmpty());
    l.buscar(QStringLiteral("ZZZ"));
    EXPECT_EQ(l.id_actual(), QString());
    EXPECT_FALSE(l.txtbuscar->styleSheet().isEmpty());
    l.buscar(QString());
    // An empty search goes back to the first row.
    EXPECT_EQ(l.grdpersonas->fila_actual(), 0);
    const zv::Cursor& filas = l.grdpersonas->cursor();
    EXPECT_EQ(filas.num_filas(), leer("SELECT COUNT(*) FROM gen_personas").entero());
    const int ana = filas.localizar(QStringLiteral("id_persona"), Valor(QStringLiteral("S0000001")));
    ASSERT_GE(ana, 0);
    EXPECT_EQ(filas.valor(ana, 0).texto(), "PEREZ O'NEIL, ANA");

}

}  // namespace
