// Internal messages: the data service's procedures and their columns, composing (recipients,
// checks, what is stored), reading (first opening marks read, scrambled bodies after the right
// password) and the unread line the list refreshes.
#include <gtest/gtest.h>

#include <QTest>

#include "admin/frm_mensajes.h"
#include "admin/mensajes.h"
#include "admin_prueba.h"
#include "zentavo/seguridad.h"
#include "zentavo/sistema.h"
#include "zentavo/tareas_inicio.h"

namespace {

using zv::Valor;

// Four users cover the cases the tests tell apart: US001 is the one logged in, US002 is active
// with a staff record, US003 is inactive, and US004 is active but its id_personal matches no staff
// row.
class Mensajes : public admin::prueba::BaseAdmin {
protected:
    static void SetUpTestSuite() {
        PruebaBD::SetUpTestSuite();
        zv::prueba::instalar_contexto_prueba(nombre_bd());
        // Only US001 gets a hash, because the reading test types this password to unscramble a
        // body. The other three users keep an empty clave_usuario.
        const QString clave = seguridad::hash_clave(QStringLiteral("Secreta1"));
        // Other suites of the process seed users and staff of their own.
        sentencia("DELETE FROM seg_usuarios");
        sentencia("DELETE FROM gen_personal");
        // The second row has an empty apemat, and the tests expect its name as given name, one
        // blank, surname, with no gap where the missing part would be.
        sentencia("INSERT INTO gen_personal (numdni, apepat, apemat, nombres) VALUES"
                  " ('11112222', ' TORRES ', 'VEGA', 'JUAN '), ('33334444', 'RAMOS', '', 'LUISA'),"
                  " ('55556666', 'SOTO', 'DIAZ', 'PEDRO')");
        sentencia("INSERT INTO seg_usuarios (id_usuario, nombre_usuario, id_personal, clave_usuario, estado) VALUES"
                  " ('US001', 'JTORRES', '11112222', ?, 1), ('US002', 'LRAMOS', '33334444', '', 1),"
                  " ('US003', 'PSOTO', '55556666', '', 0), ('US004', 'SOPORTE', 'XXXXXXXX', '', 1)",
                  {Valor(clave)});
    }
    void SetUp() override {
        BaseAdmin::SetUp();
        auto u = std::make_shared<zv::Registro>();
        u->set(QStringLiteral("id_usuario"), Valor(QStringLiteral("US001")));
        u->set(QStringLiteral("nombre_usuario"), Valor(QStringLiteral("JTORRES")));
        zv::ctx().ouser = u;
        // The record in the context carries the same stray blanks as the table row. The compose
        // screen has to show the name trimmed, with single blanks between its parts.
        auto p = std::make_shared<zv::Registro>();
        p->set(QStringLiteral("nombres"), Valor(QStringLiteral("JUAN ")));
        p->set(QStringLiteral("apepat"), Valor(QStringLiteral(" TORRES ")));
        p->set(QStringLiteral("apemat"), Valor(QStringLiteral("VEGA")));
        zv::ctx().opersonal = p;
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override {
        // The script and the window callback are registered outside the test object. A callback
        // may capture a test's local by reference, as refrescos is below, so both are removed
        // before another test can trigger them.
        ui::instalar_guion_pantallas(nullptr);
        zv::inicio::registrar_ventana(nullptr, nullptr);
    }
    // A message straight into the table (as another workstation sent it).
    static void sembrar(const QString& id, const QString& de, const QString& para, const QString& cuerpo, int encriptado,
                        int leido = 0) {
        // No column list is given, so the values must follow the table's own order. An unread
        // message carries 1900-01-01 as its reading date, not a null, and a read one carries the
        // day after it was sent.
        sentencia("INSERT INTO prg_mensajes VALUES (?, ?, ?, 'AVISO', ?, '2026-07-20', ?, ?, ?)",
                  {Valor(id), Valor(de), Valor(para), Valor(cuerpo), Valor(leido),
                   Valor(leido ? QStringLiteral("2026-07-21") : QStringLiteral("1900-01-01")), Valor(encriptado)});
    }
    // Joins what the combo shows with the id stored behind it, as "text=id", so that one
    // comparison checks both.
    static QStringList entradas(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i) + QStringLiteral("=") + c->itemData(i).toString();
        return r;
    }
    std::shared_ptr<ui::GuionPantallas> guion;
};

TEST_F(Mensajes, LosProcedimientosDanSusColumnasEnOrden) {
    sembrar("M1", "US002", "US001", "HOLA", 0);
    sembrar("M2", "US004", "US001", "OTRO", 0, 1);
    const datos::Mensajes m;
    struct Caso {
        const char* nombre;
        std::optional<zv::Cursor> c;
        QStringList columnas;
        int filas;
    };
    // An empty columnas means that only the row count is checked. Where names are given, they are
    // compared by position from the first column on, and further columns would not fail the case.
    const Caso casos[] = {
        {"listado", m.mensajes_listado(),
         {"id_mensaje", "id_user_envia", "id_user_destino", "titulo", "mensaje", "fecha_envio", "leido", "fecha_lectura",
          "encriptado"},
         2},
        {"por id", m.mensajes_obtener_x_id("M1"), {}, 1},
        {"del usuario", m.lista_mensajes_x_usuario("US001"), {"de", "fecha_envio", "titulo", "estado", "id_mensaje"}, 2},
        {"de otro usuario", m.lista_mensajes_x_usuario("US002"), {}, 0},
        {"leer", m.leer_mensaje("M2"), {"de", "fecha_envio", "titulo", "mensaje", "leido", "encriptado"}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // This must stop the test, since the lines after it dereference the optional.
        ASSERT_TRUE(c.c.has_value());
        EXPECT_EQ(c.c->num_filas(), c.filas);
        for (int i = 0; i < c.columnas.size(); ++i) EXPECT_EQ(c.c->columnas()[i].nombre.toLower(), c.columnas[i]);
    }
    const auto lista = m.lista_mensajes_x_usuario("US001");
    // The row is looked up by its identifier because both messages have the same sending date, so
    // their order in the list is not relied on.
    const int i = lista->localizar(QStringLiteral("id_mensaje"), Valor(QStringLiteral("M1")));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lista->valor(i, 0).texto(), "LUISA RAMOS [LRAMOS]");
    EXPECT_EQ(lista->valor(i, 3).texto(), "NO LEIDO");
    EXPECT_EQ(m.leer_mensaje("M2")->valor(0, "de").texto(), "[SOPORTE]");  // no staff record
    // Only M1 counts, since M2 was seeded as read. US002 has sent a message but received none,
    // which gives 0 in the next line.
    EXPECT_EQ(m.mensajes_sin_leer_x_usuario("US001"), "Tiene 1 mensajes sin leer");
    EXPECT_EQ(m.mensajes_sin_leer_x_usuario("US002"), "Tiene 0 mensajes sin leer");
    EXPECT_EQ(zv::inicio::mensajes_sin_leer("US001"), "Tiene 1 mensajes sin leer");  // the registered hook
}

// Of the four users, US001 drops out as the sender and US003 as inactive, which leaves two
// entries.
TEST_F(Mensajes, ParaNoListaAlUsuarioNiALosInactivos) {
    admin::frm_enviar_correo f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Envio de Mensaje");
    EXPECT_EQ(f.txtde->text(), "JUAN TORRES VEGA [JTORRES]");
    // The title is disabled before the combo loads and is still disabled afterwards, because
    // loading the recipients does not choose one.
    EXPECT_FALSE(f.txttitulo->isEnabled());
    f.cmbpara->preparar();
    EXPECT_EQ(f.cmbpara->value(), "");  // nothing chosen until the user picks
    EXPECT_FALSE(f.txttitulo->isEnabled());
    QStringList e = entradas(f.cmbpara);
    // The order of the combo is not under test, so it is sorted here. "[" comes after the capital
    // letters, which puts the entry without a staff name last.
    e.sort();
    EXPECT_EQ(e, (QStringList{"LUISA RAMOS [LRAMOS]=US002", "[SOPORTE]=US004"}));
}

TEST_F(Mensajes, EnviarRevisaYGuardaSinBlancos) {
    struct Caso {
        const char* nombre;
        const char* para;
        const char* titulo;
        const char* cuerpo;
        bool encriptar;
        const char* aviso;
    };
    // The first two cases must be refused with nothing stored, and three blanks count as no
    // message. The third checks the trimming and the capitals, the fourth the scrambled body.
    const Caso casos[] = {
        {"sin destinatario", "", "", "", false, "Seleccione Destinatario"},
        {"sin mensaje", "US002", "reunion", "   ", false, "Ingrese mensaje a enviar"},
        {"simple", "US002", "  reunion de junta  ", "  manana a las 10  ", false, "Mensaje enviado"},
        {"encriptado", "US004", "clave", "", true, "Mensaje enviado"},
    };
    const QString largo = QString(120, u'K');  // the whole body, scrambled
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The queries below have no WHERE clause, so the table may hold no more than the row
        // written by the current case.
        sentencia("DELETE FROM prg_mensajes");
        msg().limpiar();
        admin::frm_enviar_correo f;
        ASSERT_TRUE(f.init({}));
        f.cmbpara->preparar();
        // The recipient is set before any typing: the title is disabled while none is chosen, and
        // a disabled widget takes no keystrokes.
        f.cmbpara->set_value(QString::fromLatin1(c.para));
        QTest::keyClicks(f.txttitulo, QString::fromLatin1(c.titulo));
        if (c.encriptar) {
            // The body is set directly and is already in capitals, so the unscrambled text can be
            // compared with it as it stands.
            f.txtmensaje->setText(largo);
            f.chkencriptar->set_value(1);
        } else {
            QTest::keyClicks(f.txtmensaje, QString::fromLatin1(c.cuerpo));
        }
        f.btnenviar->click();
        // The whole list is compared, so a second message after the expected one would also fail.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromLatin1(c.aviso)});
        const bool enviado = QString::fromLatin1(c.aviso) == "Mensaje enviado";
        EXPECT_EQ(leer("SELECT COUNT(*) FROM prg_mensajes").entero(), enviado ? 1 : 0);
        // The form closes only once the message is stored. After a refusal it stays open with what
        // was typed.
        EXPECT_EQ(f.cerrado(), enviado);
        if (!enviado) continue;
        // The title "  reunion de junta  " is stored as "REUNION DE JUNTA".
        EXPECT_EQ(leer("SELECT titulo FROM prg_mensajes").texto(), QString::fromLatin1(c.titulo).trimmed().toUpper());
        // One string checks six columns. For the plain case it is US001, US002, 0, 0, 2026-07-27
        // and 1900-01-01 run together: unread, not scrambled, sent today, never opened.
        EXPECT_EQ(leer("SELECT CONCAT(id_user_envia, id_user_destino, leido, encriptado, fecha_envio, fecha_lectura)"
                       " FROM prg_mensajes")
                      .texto(),
                  QStringLiteral("US001") + c.para + "0" + (c.encriptar ? "1" : "0") + "2026-07-271900-01-01");
        const QString guardado = leer("SELECT mensaje FROM prg_mensajes").texto();
        if (c.encriptar) {
            // The stored text is longer than the body, 481 characters for 120. A column that cut
            // it would fail here, and the next line proves that the body comes back whole.
            EXPECT_EQ(guardado.size(), 481);
            EXPECT_EQ(procedimientos::sistema().desencriptar(guardado), largo);
        } else {
            EXPECT_EQ(guardado, "MANANA A LAS 10");
        }
    }
}

TEST_F(Mensajes, LeerMarcaLaPrimeraVezYDescifraConLaClave) {
    const QString largo = QString(120, u'Q');
    // M1 is scrambled and M2 is plain with blanks around it. Both start unread, so the counter
    // begins at 2.
    sembrar("M1", "US002", "US001", procedimientos::sistema().encriptar(largo), 1);
    sembrar("M2", "US002", "US001", "  SIMPLE  ", 0);
    int refrescos = 0;
    zv::inicio::registrar_ventana([&refrescos] { ++refrescos; }, nullptr);
    admin::lista_mensajes lista;
    ASSERT_TRUE(lista.init({}));
    EXPECT_EQ(lista.windowTitle(), "Listado de Mensajes");
    EXPECT_EQ(lista.grdmensajes->cursor().num_filas(), 2);
    // Filling the list on opening already calls the refresh once, which is why the count after the
    // reading below is 2 and not 1.
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(zv::inicio::mensajes_sin_leer("US001"), "Tiene 2 mensajes sin leer");

    // The scrambled message: wrong, empty and right passwords.
    guion->responder("frm_leermensaje", [&](ui::form_base& b) {
        // The reply runs while abrir_mensaje has the screen open, so these checks are done before
        // that call returns.
        auto& f = dynamic_cast<admin::frm_leermensaje&>(b);
        EXPECT_EQ(f.edtmensaje->toPlainText(), leer("SELECT mensaje FROM prg_mensajes WHERE id_mensaje = 'M1'").texto());
        EXPECT_TRUE(f.txtclave->isEnabled());
        EXPECT_TRUE(f.btnclave->isEnabled());
        // First press with no password typed, which gives the first of the two messages compared
        // below.
        f.btnclave->click();
        // Differs from the right password only in the case of its first letter, so the comparison
        // must be case sensitive.
        QTest::keyClicks(f.txtclave, QStringLiteral("secreta1"));
        f.btnclave->click();
        // A rejected password is cleared. Otherwise the next keystrokes would be added to it and
        // the right password would fail too.
        EXPECT_EQ(f.txtclave->text(), "");
        EXPECT_NE(f.edtmensaje->toPlainText(), largo);
        QTest::keyClicks(f.txtclave, QStringLiteral("Secreta1"));
        f.btnclave->click();
        EXPECT_EQ(f.edtmensaje->toPlainText(), largo);
        EXPECT_FALSE(f.txtclave->isEnabled());
        EXPECT_FALSE(f.btnclave->isEnabled());
        f.cerrar();
    });
    const int fila = lista.grdmensajes->cursor().localizar(QStringLiteral("id_mensaje"), Valor(QStringLiteral("M1")));
    // abrir_mensaje works on the grid's current row, so M1 has to be selected first.
    lista.grdmensajes->set_fila_actual(fila);
    lista.abrir_mensaje();
    // Just two messages for three presses: the right password adds none.
    EXPECT_EQ(msg().textos(),
              (QStringList{"Ingrese Clave de Acceso del Usuario", "La clave de validación no es correcta"}));
    EXPECT_EQ(leer("SELECT CONCAT(leido, fecha_lectura) FROM prg_mensajes WHERE id_mensaje = 'M1'").texto(),
              "12026-07-27");
    EXPECT_EQ(refrescos, 2);  // the list filled again
    EXPECT_EQ(zv::inicio::mensajes_sin_leer("US001"), "Tiene 1 mensajes sin leer");
    // The list was filled again after the reading, so the row is searched anew instead of reusing
    // fila.
    const int i = lista.grdmensajes->cursor().localizar(QStringLiteral("id_mensaje"), Valor(QStringLiteral("M1")));
    EXPECT_EQ(lista.grdmensajes->cursor().valor(i, 3).texto(), "LEIDO");

    // A plain message: both disabled, body trimmed; a second opening keeps the reading date.
    sentencia("UPDATE prg_mensajes SET leido = 1, fecha_lectura = '2026-07-01' WHERE id_mensaje = 'M2'");
    guion->responder("frm_leermensaje", [](ui::form_base& b) {
        auto& f = dynamic_cast<admin::frm_leermensaje&>(b);
        EXPECT_EQ(f.edtmensaje->toPlainText(), "SIMPLE");
        EXPECT_FALSE(f.txtclave->isEnabled());
        EXPECT_FALSE(f.btnclave->isEnabled());
        f.cerrar();
    });
    EXPECT_EQ(ui::abrir("frm_leermensaje", {Valor(QStringLiteral("M2"))}).retorno.texto(), "V");
    // The seeded reading date is earlier than the 2026-07-27 written for M1, so a second marking
    // would show.
    EXPECT_EQ(leer("SELECT fecha_lectura FROM prg_mensajes WHERE id_mensaje = 'M2'").fecha(), QDate(2026, 7, 1));
    EXPECT_FALSE(ui::abrir("frm_leermensaje", {Valor(QString())}).abierta);
    EXPECT_FALSE(ui::abrir("frm_leermensaje", {Valor(QStringLiteral("NOEXISTE"))}).abierta);
}

TEST_F(Mensajes, UnaGrillaVaciaNoAbreNada) {
    admin::lista_mensajes lista;
    ASSERT_TRUE(lista.init({}));
    // No message was seeded in this test, so the grid has no row to open, and the script must not
    // have recorded any opening.
    lista.abrir_mensaje();
    EXPECT_TRUE(guion->aperturas().empty());
}

}  // namespace
