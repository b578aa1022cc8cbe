// The staff register and the staff attendance screens offscreen, with the workstation clock set
// by each case.
#include <gtest/gtest.h>

#include <QTest>

#include "members/frm_personal.h"
#include "members_prueba.h"
#include "ui/pantallas.h"

namespace {

using members::frm_personal_datos;
using members::frm_reg_asistencia;
using members::frm_regasistencia;
using members::frm_regasistper;
using members::frm_registro_asistencia;
using zv::Valor;

// Drives the staff editor and the attendance screens over rows seeded for each case, then reads
// gen_personal and gen_regasistencia to see what was stored. reloj fixes the workstation clock at
// a minute of 28 February 2027 and must be called before a screen takes its time from it. marcar
// runs a full mark through frm_regasistper, and dia reads the row it left. That row's key is the
// DNI followed by the date, so one person's marks of a day meet in one row.
class Personal : public members::prueba::BasePantallas {
protected:
    void SetUp() override {
        BasePantallas::SetUp();
        // Post 003 is inactive, to show that the editor leaves it out. 40512377 may mark
        // attendance and has user US009; 40512399 ends in 0 and is the one refused by the
        // attendance screen.
        for (const char* s : {"INSERT INTO gen_cargos VALUES ('002', 'CAJERO', 1), ('003', 'VIGILANTE', 0)",
                              "INSERT INTO gen_personal VALUES ('40512377', 'SALAS', 'QUISPE', 'MARTA', '002', 1,"
                              " 'US009', 1), ('40512399', 'PINTO', 'ARCE', 'JOSE', '001', 1, '', 0)"})
            ASSERT_GE(sentencia(QString::fromUtf8(s)), 0) << s;
    }
    static void reloj(int h, int m) {
        // h and m are copied into the function, because the context keeps it and calls it after
        // reloj has returned.
        zv::ctx().reloj_estacion = [h, m] { return QDateTime(QDate(2027, 2, 28), QTime(h, m)); };
    }
    // The key is 40512377 followed by 20270228, the day that reloj fixes. The column name is put
    // into the text because SQL takes no name as a parameter, so pass literals here.
    static Valor dia(const char* col) {
        return leer(QStringLiteral("SELECT %1 FROM gen_regasistencia WHERE id_registro = '4051237720270228'")
                        .arg(QString::fromLatin1(col)));
    }
    static Valor personal(const QString& dni, const char* col) {
        return leer(QStringLiteral("SELECT %1 FROM gen_personal WHERE numdni = ?").arg(QString::fromLatin1(col)), {dni});
    }
    // A mark in frm_regasistper for the DNI; returns the event shown.
    QString marcar(const QString& dni) {
        frm_regasistper f;
        EXPECT_TRUE(f.init({Valor()}));
        f.txtdni->setText(dni);
        f.salir_dni();
        // Read before registrar, as it is the event worked out on leaving the DNI: INGRESO with no
        // row for the day, SALIDA once there is one.
        const QString evento = f.txtevento->text();
        f.registrar();
        return evento;
    }
};

TEST_F(Personal, ElEditorCompruebaEnOrdenGuardaUnDniCortoYAlEditarVaciaElUsuario) {
    {
        frm_personal_datos f;
        ASSERT_TRUE(f.init({Valor()}));
        EXPECT_EQ(f.windowTitle(), "Agregar Registro de Personal");
        EXPECT_TRUE(f.chkestado->isChecked());
        EXPECT_FALSE(f.chkestado->isEnabled());
        EXPECT_EQ(f.cmbcargo->count(), 2);  // the active posts only
        f.btngrabar->click();
        EXPECT_EQ(msg().textos(), QStringList{"Debe Ingresar DNI"});
    }
    // The first click is refused for lack of a post and leaves the screen open; the second, with
    // post 002 chosen, saves and closes it. The names are typed in lower case and must be stored
    // in capitals, as rojas becomes ROJAS.
    guion->responder("frm_personal_datos", [](ui::form_base& p) {
        auto& f = static_cast<frm_personal_datos&>(p);
        f.txtnumdni->setText("4051238");
        QTest::keyClicks(f.txtapepat, "rojas");
        QTest::keyClicks(f.txtapemat, "vera");
        QTest::keyClicks(f.txtnombres, "hugo");
        f.btngrabar->click();
        f.cmbcargo->set_value("002");
        f.btngrabar->click();
    });
    msg().limpiar();
    // The seven-digit DNI is stored and answered as typed, without padding to eight.
    EXPECT_EQ(ui::abrir_pantalla("frm_personal_datos", {}).texto(), "4051238");
    EXPECT_EQ(msg().textos(), QStringList{"Seleccione Cargo Actual"});
    EXPECT_EQ(personal("4051238", "apepat").texto(), "ROJAS");
    EXPECT_EQ(personal("4051238", "estado").entero(), 1);

    guion->responder("frm_personal_datos", [](ui::form_base& p) {
        auto& f = static_cast<frm_personal_datos&>(p);
        EXPECT_EQ(f.windowTitle(), "Edición de Datos de Personal");
        EXPECT_FALSE(f.txtnumdni->isEnabled());
        EXPECT_EQ(f.cmbcargo->value(), "002");
        EXPECT_TRUE(f.chkregasistencia->isChecked());
        f.txtnombres->setText("MARTA ELENA");
        f.btngrabar->click();
    });
    EXPECT_EQ(ui::abrir_pantalla("frm_personal_datos", {Valor("40512377")}).texto(), "40512377");
    EXPECT_EQ(personal("40512377", "nombres").texto(), "MARTA ELENA");
    // The seed has US009 here; a save from the editor stores an empty user.
    EXPECT_EQ(personal("40512377", "id_usuario").texto(), "");
    EXPECT_EQ(personal("40512377", "regasistencia").entero(), 1);
}

TEST_F(Personal, IngresoSalidaYUnaTerceraMarcaDelDia) {
    reloj(7, 58);
    EXPECT_EQ(marcar("40512377"), "INGRESO");
    EXPECT_EQ(msg().textos(), QStringList{"Registro de: INGRESORegistrado"});
    EXPECT_EQ(dia("horingreso").texto(), "07:58");
    EXPECT_EQ(dia("horsalida").texto(), "");
    EXPECT_EQ(dia("id_persona").texto(), "40512377");
    EXPECT_EQ(dia("id_fecha").texto(), "20270228");

    reloj(16, 30);
    msg().limpiar();
    EXPECT_EQ(marcar("40512377"), "SALIDA");
    EXPECT_EQ(msg().textos(), QStringList{"Registro de: SALIDARegistrado"});
    EXPECT_EQ(dia("horingreso").texto(), "07:58");
    EXPECT_EQ(dia("horsalida").texto(), "16:30");

    // A third mark replaces the leaving time; the menu screen shows the day closed.
    reloj(17, 5);
    EXPECT_EQ(marcar("40512377"), "SALIDA");
    EXPECT_EQ(dia("horsalida").texto(), "17:05");
    frm_registro_asistencia r;
    ASSERT_TRUE(r.init({Valor()}));
    r.txtdni->setText("40512377");
    r.salir_dni();
    EXPECT_EQ(r.lblevento->text(), "REGISTRO EFECTUADO");
    EXPECT_FALSE(r.btnregistrar->isEnabled());
    // Three marks, one row: the first inserts it and the later two set its leaving time.
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_regasistencia").entero(), 1);
}

TEST_F(Personal, LasNegativasNoEscribenNada) {
    reloj(7, 58);
    struct Caso {
        const char* dni;
        QStringList mensajes;
    };
    // Each case pairs a DNI with what leaving the box must say; the seven-digit one draws no
    // message. No person is loaded in these cases, so the box stays open and registrar asks for
    // the person's data.
    for (const Caso& c : {Caso{"40512399", {"No configura registro de asistencia"}},
                          Caso{"40599999", {"El dni ingresaod no esta registrado"}}, Caso{"4051237", {}}}) {
        SCOPED_TRACE(c.dni);
        msg().limpiar();
        frm_regasistper f;
        ASSERT_TRUE(f.init({Valor()}));
        f.txtdni->setText(QString::fromLatin1(c.dni));
        f.salir_dni();
        EXPECT_EQ(msg().textos(), c.mensajes);
        EXPECT_TRUE(f.txtdni->isEnabled());
        f.registrar();
        EXPECT_EQ(msg().textos().last(), "Carge información del registrante");
    }
    // A typed time (F3) is checked before anything is written.
    msg().limpiar();
    frm_regasistper f;
    ASSERT_TRUE(f.init({Valor()}));
    f.txtdni->setText("40512377");
    f.salir_dni();
    f.hora_manual();
    EXPECT_EQ(f.txthora->text(), "07:58");
    // Hour 25 and minute 99 are both out of range: the box goes back to 00:00 and no row is
    // written.
    f.txthora->setText("25:99");
    f.registrar();
    EXPECT_EQ(msg().textos(), QStringList{"Hora fuera de rango (00:00 - 23:59)."});
    EXPECT_EQ(f.txthora->text(), "00:00");
    EXPECT_EQ(leer("SELECT COUNT(*) FROM gen_regasistencia").entero(), 0);

    // A second workstation's mark of the same day meets the day's key.
    ASSERT_EQ(sentencia("INSERT INTO gen_regasistencia VALUES ('4051237720270228', '40512377', '20270228',"
                        " '2027-02-28', '07:57', '')"),
              1);
    msg().limpiar();
    // A valid time is put back, so that the clash of keys is the one reason left for a refusal.
    f.txthora->setText("07:58");
    f.registrar();  // its event is still INGRESO: the insert fails with the gateway's message
    EXPECT_EQ(msg().cajas().size(), 1u);
    EXPECT_FALSE(msg().textos().first().startsWith("Registro de:"));
    // The other workstation's 07:57 stays, as the failed insert must not overwrite it.
    EXPECT_EQ(dia("horingreso").texto(), "07:57");
}

TEST_F(Personal, LaHoraDelMenuYElRangoDeLaHoraEscrita) {
    // Five past midnight makes the hour and the minute both need a leading zero.
    reloj(0, 5);
    frm_regasistencia m;
    ASSERT_TRUE(m.init({Valor()}));
    EXPECT_EQ(m.cmbhora->value(), "00");
    EXPECT_EQ(m.cmbminuto->value(), "05");
    EXPECT_FALSE(m.cmbhora->isEnabled());
    m.txtdni->setText("40512377");
    m.salir_dni();
    EXPECT_EQ(m.txtnombres->text(), "MARTA SALAS QUISPE");
    EXPECT_EQ(m.cmbevento->value(), "I");

    frm_registro_asistencia r;
    ASSERT_TRUE(r.init({Valor()}));
    EXPECT_EQ(r.txthora->text(), "00:05");
    r.correccion();
    // escrito is typed, queda is what the box must hold afterwards and avisa tells whether a
    // message is due: 24:10 lies past the last hour and becomes 00:00, while 09:07 stays.
    for (const auto& [escrito, queda, avisa] : {std::tuple{"24:10", "00:00", true}, {"09:07", "09:07", false}}) {
        msg().limpiar();
        r.txthora->setText(QString::fromLatin1(escrito));
        EXPECT_EQ(r.txthora->validar(), !avisa);
        EXPECT_EQ(r.txthora->text(), queda);
        EXPECT_EQ(msg().textos().size(), avisa ? 1 : 0);
        // The title is read just when a message is due, as front() on an empty list is undefined.
        if (avisa) {
            EXPECT_EQ(msg().cajas().front().titulo, "Error");
        }
    }
    // The login screen shows its attendance button once the screen is registered.
    EXPECT_TRUE(ui::existe_pantalla("frm_regasistper"));
}

}  // namespace
