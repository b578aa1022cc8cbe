// The loan request screen: the membership text, the members' tests as they are chosen, the cap on
// leaving the amount, the checks of "Registar" and a request registered.
#include <gtest/gtest.h>

#include "loans/frm_regprestamo.h"
#include "members/pantallas.h"
#include "prestamos_prueba.h"

namespace {

using loans::frm_regprestamo;

TEST(Permanencia, AniosYMeses) {
    const QDate hoy(2025, 5, 20);
    // The edges are what matter: 365 days before 20 May 2025 is 20 May 2024, exactly one year,
    // while 364 days is one day short and must read 11 months, never 12. For 800 days the start is
    // 12 March 2023, two years and two full months.
    const std::pair<int, const char*> casos[] = {{800, "02 AÑOS Y 02 MESES"}, {400, "01 AÑOS Y 01 MESES"},
                                                 {365, "01 AÑOS Y 00 MESES"}, {364, "00 AÑOS Y 11 MESES"},
                                                 {0, "00 AÑOS Y 00 MESES"}};
    for (const auto& [dias, texto] : casos)
        EXPECT_EQ(loans::texto_permanencia(hoy.addDays(-dias), hoy), QString::fromUtf8(texto)) << dias;
    // A date of 1 January 1900 counts as no entry date and reads the same as an invalid QDate.
    EXPECT_EQ(loans::texto_permanencia(QDate(1900, 1, 1), hoy), QStringLiteral("SIN INFORMACIÓN REGISTRADA"));
    EXPECT_EQ(loans::texto_permanencia(QDate(), hoy), QStringLiteral("SIN INFORMACIÓN REGISTRADA"));
}

// The helpers are public because the cases of RegistrarRevisaEnOrden call elegir through a
// RegPrestamo reference, which C++ forbids a derived test class for protected members.
class RegPrestamo : public loans::prueba::BasePantallas {
public:
    void SetUp() override {
        BasePantallas::SetUp();
        members::registrar_pantallas();  // the member search, answered by the test
        // Requests made in these tests carry this day, and solicitudes() counts by it.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2025, 5, 20), QTime(9, 0)); };
    }
    // Scripts the member search to return the given id, then presses the member or the guarantor
    // button. The script has to come first, since the click opens the search.
    void elegir(frm_regprestamo& s, const char* socio, bool garante = false) {
        guion->responder_con(QStringLiteral("frm_listado_buscar_persona"), zv::Valor(QString::fromLatin1(socio)));
        (garante ? s.btngarante : s.btnsocio)->click();
    }
    // Runs the action inside the open screen and closes it afterwards if the action has not;
    // checks on the database can then follow the call.
    void abrir(const std::function<void(frm_regprestamo&)>& accion) {
        guion->responder(QStringLiteral("frm_regprestamo"), [&](ui::form_base& f) {
            auto& s = static_cast<frm_regprestamo&>(f);
            accion(s);
            if (!s.cerrado()) s.pedir_cierre();
        });
        ui::abrir_pantalla(QStringLiteral("frm_regprestamo"));
    }
    // Sets the value and then sends click, so that what depends on the type is opened or closed as
    // for a user.
    static void tipo(frm_regprestamo& s, const char* t) {
        s.cmbtipo->set_value(QString::fromLatin1(t));
        emit s.cmbtipo->click();
    }
    // Counts just the requests dated on the fixed clock day; rows with another date do not disturb
    // the count.
    static long long solicitudes() {
        return leer(QStringLiteral("SELECT COUNT(*) FROM crd_prestamo WHERE fecsolicitud = '2025-05-20'")).entero();
    }
};

// Walks one open screen through several members, so each choice must replace what the one before
// it left.
TEST_F(RegPrestamo, SociosAlElegirlos) {
    abrir([&](frm_regprestamo& s) {
        EXPECT_FALSE(s.btnsocio->isEnabled()) << "no type yet";
        tipo(s, "A");
        EXPECT_TRUE(s.btnsocio->isEnabled());
        EXPECT_FALSE(s.txtmonto->isEnabled());

        elegir(s, "S0000002");
        EXPECT_TRUE(msg().textos().last().contains(QStringLiteral("El socio solicitante no esta habilitado")));
        EXPECT_TRUE(msg().textos().last().contains(QStringLiteral("Art. 04 Inciso a")));
        // The membership time is filled in even for a refused member, while the amount stays
        // closed.
        EXPECT_EQ(s.txtpermanencia->text(), QStringLiteral("00 AÑOS Y 06 MESES"));
        EXPECT_FALSE(s.txtmonto->isEnabled());

        elegir(s, "S0000003");
        EXPECT_TRUE(msg().textos().last().contains(QStringLiteral("Art. 03 del Reglamento")));
        // This member's refusal comes with a debt of 15, shown in its own box.
        EXPECT_EQ(s.txtdeudas->valor(), zv::Decimal(15));
        EXPECT_FALSE(s.txtmonto->isEnabled());

        // The refusals above must be cleared, or the check for no message would see them.
        msg().limpiar();
        elegir(s, "S0000004");
        EXPECT_TRUE(msg().textos().isEmpty()) << "no entry date is not refused";
        EXPECT_EQ(s.txtpermanencia->text(), QStringLiteral("SIN INFORMACIÓN REGISTRADA"));
        EXPECT_EQ(s.txtsocio->text(), QStringLiteral("S0000004 - VERA PAZ ROSA"));
        ASSERT_TRUE(s.txtmonto->isEnabled());
        s.txtmonto->set_valor(zv::Decimal(700));
        // The cap is applied on leaving the box, not while the value is set: 700 goes in, the
        // warning appears, and 650 remains.
        emit s.txtmonto->perdio_foco();
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral(
                                      "El Monto Solicitado, supera al monto maximo permitido, se corregira automaticamente")});
        EXPECT_EQ(s.txtmonto->valor(), zv::Decimal(650));
        EXPECT_TRUE(s.cmbperiodo->isEnabled());
        // Having an amount opens the period, but the number of payments waits until a period is
        // chosen.
        EXPECT_FALSE(s.spnpagos->isEnabled());
        s.cmbperiodo->set_value(QStringLiteral("D"));
        emit s.cmbperiodo->click();
        // A daily period allows up to 360 payments and starts at 1.
        EXPECT_EQ(s.spnpagos->maximum(), 360);
        EXPECT_EQ(s.spnpagos->value(), 1);
        s.cmbperiodo->set_value(QStringLiteral("T"));
        emit s.cmbperiodo->click();
        // This period leaves no number of payments to choose.
        EXPECT_FALSE(s.spnpagos->isEnabled());
        tipo(s, "M");
        EXPECT_FALSE(s.cmbperiodo->isEnabled());
        // Changing the type closes the period and takes the payments back to 0, so nothing of the
        // earlier type's choice stays behind.
        EXPECT_EQ(s.spnpagos->value(), 0);
    });
}

// Each case fills in enough to pass the checks before the one it expects. Other fields are left
// missing on purpose: the guarantor case also has no amount, which shows that the guarantor is
// asked for first.
TEST_F(RegPrestamo, RegistarRevisaEnOrden) {
    struct Caso {
        const char* mensaje;
        // The fixture is passed in because these lambdas capture nothing and need its elegir.
        std::function<void(RegPrestamo&, frm_regprestamo&)> llenar;
    };
    const Caso casos[] = {
        {"Seleccione tipo de Solicitud", [](RegPrestamo&, frm_regprestamo&) {}},
        {"Seleccione Socio", [](RegPrestamo&, frm_regprestamo& s) { tipo(s, "A"); }},
        {"Seleccione Garante",
         [](RegPrestamo& t, frm_regprestamo& s) {
             tipo(s, "M");
             t.elegir(s, "S0000001");
             // Ticking the box without choosing anyone is what makes a guarantor required.
             s.chkgarante->setChecked(true);
         }},
        {"Ingrese Monto de Prestamo",
         [](RegPrestamo& t, frm_regprestamo& s) {
             tipo(s, "M");
             t.elegir(s, "S0000001");
         }},
        {"Seleccione Periodos de Pago",
         [](RegPrestamo& t, frm_regprestamo& s) {
             tipo(s, "A");
             t.elegir(s, "S0000001");
             s.txtmonto->set_valor(zv::Decimal(500));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        msg().limpiar();
        abrir([&](frm_regprestamo& s) {
            c.llenar(*this, s);
            // Drops anything said while filling in, so the list compared below holds what the
            // register button said.
            msg().limpiar();
            s.btnregistrar->click();
            EXPECT_FALSE(s.cerrado());
        });
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(solicitudes(), 0);
    }
}

// The same loan is tried twice: with a guarantor who is refused, then without one.
TEST_F(RegPrestamo, GaranteRechazadoDetieneYUnaSolicitudSeRegistra) {
    abrir([&](frm_regprestamo& s) {
        tipo(s, "A");
        elegir(s, "S0000001");
        s.chkgarante->setChecked(true);
        elegir(s, "S0000003", true);
        EXPECT_TRUE(msg().textos().last().contains(QStringLiteral("El socio garante no esta habilitado")));
        // The rest of the request is complete, so the guarantor is the one thing left to stop it.
        s.txtmonto->set_valor(zv::Decimal(600));
        s.cmbperiodo->set_value(QStringLiteral("M"));
        emit s.cmbperiodo->click();
        s.spnpagos->setValue(3);
        msg().limpiar();
        s.btnregistrar->click();
        EXPECT_FALSE(s.cerrado());
        // The messages were cleared after the choice, so this refusal comes from registering: the
        // guarantor is tested again there.
        EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("Art. 03")));
    });
    EXPECT_EQ(solicitudes(), 0);
    msg().limpiar();
    abrir([&](frm_regprestamo& s) {
        tipo(s, "A");
        elegir(s, "S0000001");
        s.txtmonto->set_valor(zv::Decimal(600));
        s.cmbperiodo->set_value(QStringLiteral("M"));
        emit s.cmbperiodo->click();
        s.spnpagos->setValue(3);
        s.btnregistrar->click();
        EXPECT_TRUE(s.cerrado());
    });
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Solictud Registrada")});
    // The text joins the state to the number of instalments in state S: state R and three payments
    // give R3. Without instalments the join would return no row.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(p.estado, COUNT(q.id_registro)) FROM crd_prestamo p JOIN"
                                  " crd_prestamo_cronograma q ON q.id_solicitud = p.id_solicitud AND q.estado = 'S'"
                                  " WHERE p.fecsolicitud = '2025-05-20' GROUP BY p.estado"))
                  .texto(),
              QStringLiteral("R3"));
}

}  // namespace
