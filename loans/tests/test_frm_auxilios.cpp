// The aid request screens: the member selection, the register's processing, the request by aid
// type with its bounds and question, and the older request's caps and guarantor rule.
#include <gtest/gtest.h>

#include "loans/frm_auxilios.h"
#include "prestamos_prueba.h"

namespace {

// Members with known contributions are seeded once for the suite, while the caps are set again
// before each test. Together they fix the limits behind the expected amounts and messages.
class Auxilios : public loans::prueba::BasePantallas {
public:
    // A static method hides the base's instead of overriding it, so the base seeding has to be
    // called by name, and first. The flag keeps a repeated run in the same process from inserting
    // the same members twice.
    static void SetUpTestSuite() {
        BaseDecisiones::SetUpTestSuite();
        static bool hecho = false;
        if (hecho) return;
        hecho = true;
        // The contributions are picked around the limits: 700 and 1000 fall below the cap of 1200,
        // 1250 lies above it, and 450 is less than the 500 requested in SolicitudPorTipo.
        const char* sentencias[] = {
            "INSERT INTO gen_personas (id_persona, numdni, apepat, apemat, nombres, socio, fecregistro) VALUES"
            " ('S0000011', '11000011', 'ALVA', 'SOTO', 'NORA', 1, '2020-01-01'),"
            " ('S0000012', '11000012', 'BACA', 'RUIZ', 'OMAR', 1, '2020-01-01'),"
            " ('S0000013', '11000013', 'CANO', 'VEGA', 'PIA', 1, '2020-01-01'),"
            " ('S0000014', '11000014', 'DAZA', 'LEON', 'RAUL', 1, '2020-01-01')",
            "INSERT INTO gen_liquida_socio (id_socio, monto_acumulado) VALUES"
            " ('S0000011', 700), ('S0000012', 1000), ('S0000013', 1250), ('S0000014', 450)",
        };
        for (const char* s : sentencias) {
            if (sentencia(QString::fromUtf8(s)) < 0) ADD_FAILURE() << "sembrado: " << s;
        }
    }
    void SetUp() override {
        BasePantallas::SetUp();
        // CRD01 caps economic aid at 1200, CRD07 caps social assistance at 500 and CRD08 is the
        // fixed 1500 of death aid. The expected messages quote the first two.
        for (const auto& [id, valor] : {std::pair{"CRD01", "1200.00"}, {"CRD07", "500.00"}, {"CRD08", "1500.00"}})
            ASSERT_GE(sentencia(QStringLiteral("UPDATE prg_parametros SET valor_parametro = ? WHERE id_parametro = ?"),
                                {QString::fromLatin1(valor), QString::fromLatin1(id)}),
                      0);
        // The table was changed behind the application's back, so the parameters in the context
        // must be loaded again for the screens to see these values.
        ASSERT_TRUE(zv::ctx().oparametros->cargar_parametros());
    }
    // Sets which member the selection screen returns, without running that screen. Applicant and
    // guarantor buttons both open it, so this must be called before each click that should pick
    // someone else.
    void socio(const char* id) {
        guion->responder_con(QStringLiteral("frm_sel_socio_aux"), zv::Valor(QString::fromLatin1(id)));
    }
    // `Pantalla` must be the class registered under `nombre`, since the cast isn't checked. As in
    // the decision tests, a screen still open after `accion` is closed and returns "X".
    template <class Pantalla>
    zv::Valor abrir(const char* nombre, const std::function<void(Pantalla&)>& accion) {
        guion->responder(QString::fromLatin1(nombre), [&](ui::form_base& f) {
            auto& s = static_cast<Pantalla&>(f);
            accion(s);
            if (!s.cerrado()) s.pedir_cierre();
        });
        return ui::abrir_pantalla(QString::fromLatin1(nombre));
    }
    // Joins the stored request into one text. CONCAT_WS skips NULL values, so the "||" in expected
    // rows proves that the guarantor is stored as an empty string; a NULL would leave a single
    // bar. The casts fix two decimals.
    static QString fila(const QString& id) {
        return leer(QStringLiteral("SELECT CONCAT_WS('|', tipo_solicitud, id_solicitante, id_garante,"
                                   " CAST(monto_solicitado AS DECIMAL(12,2)), CAST(fondo_solicitante AS DECIMAL(12,2)),"
                                   " CAST(fondo_garante AS DECIMAL(12,2)), estado) FROM aux_registro_auxilio"
                                   " WHERE id_solicitud = ?"),
                    {id})
            .texto();
    }
};

TEST_F(Auxilios, SeleccionDejaFueraDeudaYAsistenciaReciente) {
    solicitud_auxilio(QStringLiteral("A000000301"), QStringLiteral("S"), QStringLiteral("S0000005"), 100);
    guion->responder(QStringLiteral("frm_sel_socio_aux"), [](ui::form_base& f) {
        auto& s = static_cast<loans::frm_sel_socio_aux&>(f);
        // Without this check, an empty list would pass the loop below without testing anything.
        EXPECT_GT(s.lstsocios->count(), 0);
        for (int i = 0; i < s.lstsocios->count(); ++i) {
            EXPECT_NE(s.lstsocios->item(i)->text(), QStringLiteral("DIAZ SOTO LUIS")) << "owes 15.00";
            EXPECT_NE(s.lstsocios->item(i)->text(), QStringLiteral("CRUZ RIOS EVA")) << "social assistance waiting";
        }
        // The lower-case filter has to find ALVA. One match remains, and choosing it returns the
        // member's id, not the name shown.
        s.txtfiltro->setText(QStringLiteral("alva"));
        ASSERT_EQ(s.lstsocios->count(), 1);
        s.lstsocios->setCurrentRow(0);
        s.btnseleccionar->click();
    });
    EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_sel_socio_aux")).texto(), QStringLiteral("S0000011"));
}

TEST_F(Auxilios, RegistroProcesaSoloLasPendientes) {
    solicitud_auxilio(QStringLiteral("A000000311"), QStringLiteral("A"), QStringLiteral("S0000001"), 900);
    solicitud_auxilio(QStringLiteral("A000000312"), QStringLiteral("A"), QStringLiteral("S0000001"), 900);
    // The state is set directly in the table, so the register meets a decided request without any
    // decision screen having run.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE aux_registro_auxilio SET estado = 'D' WHERE id_solicitud = 'A000000312'")), 0);
    // The register lists the decided requests of the server's last 90 days.
    ASSERT_GE(sentencia(QStringLiteral("UPDATE aux_registro_auxilio SET fecsolictud = CURDATE()"
                                       " WHERE id_solicitud IN ('A000000311', 'A000000312')")),
              0);
    abrir<loans::frm_auxilios_economicos>("frm_auxilios_economicos", [&](loans::frm_auxilios_economicos& r) {
        const auto& c = r.grdsolicitudes->cursor();
        // localizar returns a row number, which becomes the grid's current row; the process button
        // acts on that row.
        r.grdsolicitudes->set_fila_actual(c.localizar(QStringLiteral("id_solicitud"), QStringLiteral("A000000312")));
        r.btnprocesar->click();
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("La Solicitud ya ha sido procesada")});
        EXPECT_FALSE(guion->pantallas().contains(QStringLiteral("frm_aprobar_prestamo")));
        r.grdsolicitudes->set_fila_actual(c.localizar(QStringLiteral("id_solicitud"), QStringLiteral("A000000311")));
        // Stands in for the decision screen: it changes the state in the table and returns the id,
        // as a confirmed decision does. The register can show the new state only by reading its
        // rows again.
        guion->responder(QStringLiteral("frm_aprobar_prestamo"), [&](ui::form_base& f) {
            // Decided meanwhile by the committee's screen: the register shows it afterwards.
            sentencia(QStringLiteral("UPDATE aux_registro_auxilio SET estado = 'R' WHERE id_solicitud = 'A000000311'"));
            f.retorno = QStringLiteral("A000000311");
            f.cerrar();
        });
        r.btnprocesar->click();
        // Looked up afresh, because the rows may have moved on reloading. The grid shows the state
        // as a word, RECHAZADO, and not as the stored letter R.
        const auto& d = r.grdsolicitudes->cursor();
        EXPECT_EQ(d.valor(d.localizar(QStringLiteral("id_solicitud"), QStringLiteral("A000000311")), "estado").texto(),
                  QStringLiteral("RECHAZADO"));
    });
    ASSERT_FALSE(guion->aperturas().empty());
    EXPECT_TRUE(guion->pantallas().contains(QStringLiteral("frm_aprobar_prestamo")));
}

TEST_F(Auxilios, SolicitudPorTipo) {
    // Equal bounds fix the amount.
    socio("S0000014");
    abrir<loans::frm_solictud_auxeconomico>("frm_solictud_auxeconomico", [&](loans::frm_solictud_auxeconomico& s) {
        // The type stays locked until there is an applicant, whose contributions bound the repaid
        // types.
        EXPECT_FALSE(s.cmbtipo->isEnabled());
        s.btnsolicitante->click();
        EXPECT_TRUE(s.cmbtipo->isEnabled());
        s.cmbtipo->set_value(QStringLiteral("M"));
        // The value was set from code, so the signal is emitted by hand to run what follows a
        // user's choice: here it fills in 1500 and locks the amount.
        emit s.cmbtipo->click();
        EXPECT_EQ(s.txtmonto->valor(), zv::Decimal(1500));
        EXPECT_FALSE(s.txtmonto->isEnabled());
    });
    // A repaid type is bounded by contributions of 450.00: 500.00 asks; No writes nothing.
    for (const zv::Respuesta r : {zv::Respuesta::No, zv::Respuesta::Si}) {
        msg().limpiar();
        socio("S0000014");
        // Queued before the screen opens, since the register button raises the question during its
        // click.
        msg().responder(r);
        const zv::Valor id =
            abrir<loans::frm_solictud_auxeconomico>("frm_solictud_auxeconomico", [&](loans::frm_solictud_auxeconomico& s) {
                s.btnsolicitante->click();
                s.cmbtipo->set_value(QStringLiteral("A"));
                emit s.cmbtipo->click();
                s.txtmonto->set_valor(zv::Decimal(500));
                s.btnregistrar->click();
            });
        ASSERT_FALSE(msg().textos().isEmpty());
        EXPECT_EQ(msg().textos().first(),
                  QStringLiteral("El monto ingresado excede al posible de solicitar, ¿Desea Continuar con la solicitud?"));
        if (r == zv::Respuesta::No) {
            EXPECT_EQ(id.texto(), QStringLiteral("X"));
            // After a No, the question must be the only message; a registration would add its own.
            EXPECT_EQ(msg().textos().size(), 1);
        } else {
            ASSERT_NE(id.texto(), QStringLiteral("X"));
            EXPECT_EQ(msg().textos().last(), QStringLiteral("La Solicitud: ") + id.texto() + QStringLiteral(" ha sido registrado "));
            // The row keeps the 500.00 requested next to contributions of 450.00, so the excess
            // accepted with Yes stays visible. This aid has no guarantor: the id is empty and the
            // fund 0.00.
            EXPECT_EQ(fila(id.texto()), QStringLiteral("A|S0000014||500.00|450.00|0.00|S"));
        }
    }
}

// One screen goes through types A, S, M and S again before registering once, so whatever a type
// change leaves behind would show up in the stored row.
TEST_F(Auxilios, SolicitudAntiguaTopesYGarante) {
    using P = loans::frm_registro_solicitud_aux;
    // The caps are checked when the box loses focus, so setting the amount alone would not trigger
    // them.
    auto monto = [](P& s, int m) {
        s.txtmonto->set_valor(zv::Decimal(m));
        emit s.txtmonto->perdio_foco();
    };
    const zv::Valor id = abrir<P>("frm_registro_solicitud_aux", [&](P& s) {
        s.cmbtipo->set_value(QStringLiteral("A"));
        emit s.cmbtipo->click();
        socio("S0000011");
        s.btnsolicitante->click();
        msg().limpiar();
        // Two checks run in turn: 1500 is cut to the cap of 1200, then 1200 exceeds the
        // applicant's contributions of 700, so a guarantor is required.
        monto(s, 1500);
        EXPECT_EQ(s.txtmonto->valor(), zv::Decimal(1200));
        EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("El Monto Maximo para Auxilio Economico es de S/.1200.00"),
                                               QStringLiteral("EL monto del prestamo requiere de un garante, o reducirlo a: 700.00")}));
        msg().limpiar();
        socio("S0000011");
        s.btngarante->click();
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("El solicitante y el Garante no puede ser el mismo socio")});
        socio("S0000012");
        s.btngarante->click();
        msg().limpiar();
        // The guarantor's own contributions must cover the whole amount: 1000 is less than 1200.
        // Neither the sum with the applicant's 700 nor the uncovered 500 counts, as either would
        // have passed. The next guarantor, with 1250, does cover it.
        monto(s, 1200);
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("El Garante no cubre el monto requerido")});
        EXPECT_EQ(s.txtmonto->valor(), zv::Decimal(1200)) << "the guarantor's messages leave the amount";
        socio("S0000013");
        s.btngarante->click();
        msg().limpiar();
        monto(s, 1200);
        EXPECT_TRUE(msg().textos().isEmpty());
        // Health: capped at crd07; the guarantor is dropped and stored empty.
        s.cmbtipo->set_value(QStringLiteral("S"));
        emit s.cmbtipo->click();
        EXPECT_EQ(s.txtgarante->text(), QString());
        EXPECT_FALSE(s.btngarante->isEnabled());
        EXPECT_FALSE(s.txtsolicitante->text().isEmpty()) << "the applicant stays shown";
        msg().limpiar();
        // 650 is cut to 500, and only the cap's message appears: no guarantor is asked for.
        monto(s, 650);
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("El Monto Maximo a otorgar por Asistencia Social es de: S/.500.00")});
        EXPECT_EQ(s.txtmonto->valor(), zv::Decimal(500));
        // Death aid takes crd08, locked.
        s.cmbtipo->set_value(QStringLiteral("M"));
        emit s.cmbtipo->click();
        EXPECT_EQ(s.txtmonto->valor(), zv::Decimal(1500));
        EXPECT_FALSE(s.txtmonto->isEnabled());
        // Coming back from the locked death aid must let another amount be entered; 300 lies below
        // the cap of 500, so it stays as typed.
        s.cmbtipo->set_value(QStringLiteral("S"));
        emit s.cmbtipo->click();
        monto(s, 300);
        msg().limpiar();
        s.btnregistrar->click();
    });
    ASSERT_NE(id.texto(), QStringLiteral("X"));
    // The guarantor chosen earlier under type A has left no trace: empty id and 0.00. The
    // applicant and the 700.00 of contributions survived the changes of type.
    EXPECT_EQ(fila(id.texto()), QStringLiteral("S|S0000011||300.00|700.00|0.00|S"));
}

}  // namespace
