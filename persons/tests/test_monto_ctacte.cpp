// The amount change of a current-account movement, opened by name as its caller does: what is
// written (only the amount), what is refused, and what the caller gets back.
#include <gtest/gtest.h>

#include <QTest>

#include "persons/frm_modificar_monto_ctacte.h"
#include "persons_prueba.h"

namespace {

using persons::frm_modificar_monto_ctacte;
using zv::Valor;

// A trigger refusing every change of the movements while it lives.
struct Rechazo {
    // Makes the database itself fail the update, so the refusal travels the same path as a real
    // one. ok stays false when the connection or the trigger fails, and the test must check it
    // before relying on the refusal.
    Rechazo() {
        conexion::Ambito a;
        ok = a && gestor_bd::ejecutar_sentencia(
                      a.cn(), QStringLiteral("CREATE TRIGGER prueba_ctacte_bu BEFORE UPDATE ON ctb_ctacte_socio FOR EACH "
                                             "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fallo de prueba'")) >= 0;
    }
    // The trigger lives in the shared database, so it must be dropped here or later tests could
    // not change a movement.
    ~Rechazo() {
        conexion::Ambito a;
        if (a) gestor_bd::ejecutar_sentencia(a.cn(), QStringLiteral("DROP TRIGGER IF EXISTS prueba_ctacte_bu"));
    }
    // A copy's destructor would drop the trigger while the first object still counts on it.
    Rechazo(const Rechazo&) = delete;
    Rechazo& operator=(const Rechazo&) = delete;
    bool ok = false;
};

class MontoCtaCte : public persons::prueba::BasePersonas {
protected:
    // Every column of the seeded movement but the amount, and the amount.
    static QString otros() {
        // One joined string lets a single comparison show that no other column changed.
        return leer("SELECT CONCAT_WS('|', id_registro, id_socio, tipo, descripcion, justifica, fecregistro, iduserreg,"
                    " id_doccja) FROM ctb_ctacte_socio WHERE id_registro = '0000000001'")
            .texto();
    }
    // Read as text so that the two stored decimals are compared exactly, as in "20.00".
    static QString monto() { return leer("SELECT CAST(monto AS CHAR) FROM ctb_ctacte_socio WHERE id_registro = '0000000001'").texto(); }
    // Opens the screen by name for the seeded movement; `trabajo` works it.
    Valor abrir(const std::function<void(frm_modificar_monto_ctacte&)>& trabajo, const QString& id = "0000000001") {
        // The reply is set before the opening, because the screen runs inside abrir_pantalla. The
        // cast throws if another class is registered under this name.
        guion->responder(QStringLiteral("frm_modificar_monto_ctacte"),
                         [&trabajo](ui::form_base& f) { trabajo(dynamic_cast<frm_modificar_monto_ctacte&>(f)); });
        return ui::abrir_pantalla(QStringLiteral("frm_modificar_monto_ctacte"), {Valor(id)});
    }
};

TEST_F(MontoCtaCte, UnMontoDistintoDeCeroSeGuardaYDevuelveElId) {
    const QString antes = otros();
    ASSERT_EQ(antes, "0000000001|S0000001|A|DEPOSITO DE AHORRO|VENTANILLA|2026-07-01|US001|XXXXXXXXXX");
    struct Caso {
        const char* escrito;  // "" presses without typing
        const char* guardado;
    };
    // The cases build on each other: the second finds the 35.50 saved by the first and presses
    // without typing, so saving an unchanged amount must also succeed. A negative amount keeps its
    // sign, and the thousands comma is accepted, 1,250.75 being stored as 1250.75.
    const Caso casos[] = {{"35.50", "35.50"}, {"", "35.50"}, {"-12.00", "-12.00"}, {"1,250.75", "1250.75"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        msg().limpiar();
        const Valor r = abrir([&c](frm_modificar_monto_ctacte& f) {
            if (*c.escrito) f.txtmonto_mod->setText(QString::fromUtf8(c.escrito));
            f.btnmodificar->click();
            EXPECT_TRUE(f.cerrado());
        });
        EXPECT_EQ(r.texto(), "0000000001");
        EXPECT_EQ(msg().textos(), QStringList{"Monto modificado"});
        EXPECT_EQ(monto(), QString::fromUtf8(c.guardado));
        EXPECT_EQ(otros(), antes);
    }
}

// Another workstation changes the movement while the screen is open: a change to another column
// stays, a movement deleted is refused, never written back from the screen's copy.
TEST_F(MontoCtaCte, LoCambiadoEntretantoSeConserva) {
    const struct {
        const char* caso;
        const char* sentencia;
        const char* retorno;
        const char* mensaje;
        const char* descripcion;  // afterwards; empty: no row
    } casos[] = {
        {"otra columna", "UPDATE ctb_ctacte_socio SET descripcion = 'CORREGIDA' WHERE id_registro = '0000000001'",
         "0000000001", "Monto modificado", "CORREGIDA"},
        {"borrado", "DELETE FROM ctb_ctacte_socio WHERE id_registro = '0000000001'", "X",
         "No se ha podido ejecuta el comando\nEl movimiento indicado no se encuentra registrado", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        // Called again for each case, because the first one leaves a changed description and
        // amount behind.
        SetUp();  // the movement as seeded
        msg().limpiar();
        const Valor r = abrir([&k](frm_modificar_monto_ctacte& f) {
            // Runs after init() has loaded the movement, so the screen's copy is already out of
            // date when the button is pressed.
            conexion::Ambito a;
            ASSERT_GE(gestor_bd::ejecutar_sentencia(a.cn(), QString::fromLatin1(k.sentencia)), 0);
            f.txtmonto_mod->setText(QStringLiteral("35.50"));
            f.btnmodificar->click();
            // After the refused write the screen is still open; closing it lets abrir return, with
            // the "X" that init() set.
            if (!f.cerrado()) f.close();
        });
        EXPECT_EQ(r.texto(), k.retorno);
        // Exactly one message: when the gateway has reported the failure, the screen adds none of
        // its own.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        // For the deleted movement the query finds no row and leer gives a null value, whose text
        // must equal the empty description. A row written back from the screen's copy would show
        // up here.
        EXPECT_EQ(leer("SELECT descripcion FROM ctb_ctacte_socio WHERE id_registro = '0000000001'").texto(), k.descripcion);
        if (*k.descripcion) {
            EXPECT_EQ(monto(), "35.50");
        }
    }
}

TEST_F(MontoCtaCte, CeroSeRehusaYCerrarDevuelveX) {
    // The box opens with the stored 20.00. Zero is refused with a message and stays in the box,
    // and the table keeps its amount.
    const Valor r = abrir([this](frm_modificar_monto_ctacte& f) {
        EXPECT_EQ(f.windowTitle(), "Modificación de Monto Registrado");
        EXPECT_EQ(f.txtmonto_mod->valor(), zv::Decimal(20));
        f.txtmonto_mod->setText(QStringLiteral("0.00"));
        f.btnmodificar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Debe de Ingresar un monto"});
        EXPECT_FALSE(f.cerrado());
        EXPECT_EQ(f.txtmonto_mod->text(), "0.00");
        f.close();  // the close box
    });
    EXPECT_EQ(r.texto(), "X");
    EXPECT_EQ(monto(), "20.00");
}

TEST_F(MontoCtaCte, SinMovimientoLaPantallaNoSeAbre) {
    // An empty id is refused silently, before any lookup; an id that matches no movement gets the
    // message.
    struct Caso {
        const char* id;
        const char* mensaje;
    } casos[] = {{"", ""}, {"9999999999", "El movimiento indicado no se encuentra registrado"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        msg().limpiar();
        // Clears the openings recorded by the previous case, so that exactly one is expected
        // below.
        guion->limpiar();
        const Valor r = ui::abrir_pantalla(QStringLiteral("frm_modificar_monto_ctacte"), {Valor(c.id)});
        EXPECT_TRUE(ui::es_falso(r));
        ASSERT_EQ(guion->aperturas().size(), 1u);
        // The opening is recorded even though init() returned false, but the screen was never
        // shown.
        EXPECT_FALSE(guion->aperturas().at(0).mostrada);
        EXPECT_EQ(msg().textos(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
    }
    EXPECT_EQ(monto(), "20.00");
}

TEST_F(MontoCtaCte, UnaEscrituraRehusadaDejaLaPantallaAbiertaConElMonto) {
    // Must outlive the opening below; the trigger goes away when the test ends.
    Rechazo rechazo;
    ASSERT_TRUE(rechazo.ok);
    const Valor r = abrir([this](frm_modificar_monto_ctacte& f) {
        f.txtmonto_mod->setText(QStringLiteral("35.50"));
        f.btnmodificar->click();
        EXPECT_FALSE(f.cerrado());
        // The typed amount is kept, so the user can try again without retyping it.
        EXPECT_EQ(f.txtmonto_mod->valor(), zv::Decimal::desde_texto("35.50").value());
        EXPECT_FALSE(msg().textos().contains("Monto modificado"));
        f.close();
    });
    EXPECT_EQ(r.texto(), "X");
    EXPECT_EQ(monto(), "20.00");
}

}  // namespace
