// The decision screens: what each opens with, when its boxes may be used, the checks in order
// (each writing nothing) and a decision through the screen.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "cashdesk/ctrs_cajas.h"
#include "loans/auxecon.h"
#include "loans/frm_aprobar.h"
#include "loans/frm_crono_prestamo.h"
#include "prestamos_prueba.h"

namespace {

using loans::frm_aprobar_derecho;

// Screens are driven through `guion`: a handler is registered under a screen's name, then
// ui::abrir_pantalla opens that screen, runs the handler and returns the screen's value. A
// confirmed decision returns the request's id, while a screen closed undecided returns "X". Each
// test inserts requests under ids of its own, so one test's decisions don't change another's.
class Aprobar : public loans::prueba::BasePantallas {
protected:
    // Opens `pantalla` on the request, lets `accion` work it and closes it if still open.
    zv::Valor abrir(const char* pantalla, const QString& id, const std::function<void(frm_aprobar_derecho&)>& accion) {
        // The handler must be registered before the screen opens. It holds `accion` by reference,
        // which works because the screen runs and closes inside this call.
        guion->responder(QString::fromLatin1(pantalla), [&](ui::form_base& f) {
            // Nothing checks this cast at run time. It holds for "frm_aprobar_prestamo" and
            // "frm_aprobar_derecho", which are both handled as this class; a name backed by an
            // unrelated class would be undefined behaviour.
            auto& s = static_cast<frm_aprobar_derecho&>(f);
            accion(s);
            // An accepted decision closes the screen by itself. A refused one leaves it open, so
            // it is closed here and the caller gets "X".
            if (!s.cerrado()) s.pedir_cierre();
        });
        return ui::abrir_pantalla(QString::fromLatin1(pantalla), {id});
    }
    // Fills in an approval without confirming it. The state goes first because the other boxes
    // stay locked until approval is chosen. Callers then spoil one value or press confirm.
    static void aprobar(frm_aprobar_derecho& s, int monto, int cuotas) {
        s.optestado->opcion(1)->click();
        s.txtaprobado->set_valor(zv::Decimal(monto));
        s.spncuotas->setValue(cuotas);
        // The value joins two keys with a bar; decidir_solicitud takes the same pair as separate
        // arguments, "C000000001" and "F01".
        s.cmbfondo->set_value(QStringLiteral("C000000001|F01"));
    }
};

// Two aid types are needed: "A" for 1500 leaves the number of instalments open, while "O" for 400
// fixes it at one.
TEST_F(Aprobar, AbreConLosDatosYBloqueaHastaDecidir) {
    solicitud_auxilio(QStringLiteral("A000000201"), QStringLiteral("A"), QStringLiteral("S0000001"), 1500);
    solicitud_auxilio(QStringLiteral("A000000202"), QStringLiteral("O"), QStringLiteral("S0000001"), 400);
    abrir("frm_aprobar_prestamo", QStringLiteral("A000000201"), [](frm_aprobar_derecho& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("PROCESAR: INYECCION DE CAPITAL"));
        EXPECT_EQ(s.txtsolicitante->text(), QStringLiteral("ANA PEREZ O'NEIL"));
        EXPECT_EQ(s.txtautoriza->text(), QStringLiteral("COMITE DE CREDITOS | CONCEJO DE ADMINISTRACIÓN"));
        EXPECT_EQ(s.txtpresidente->text(), QStringLiteral("JUAN ROJAS LUNA"));
        EXPECT_EQ(s.txtsolicitado->valor(), zv::Decimal(1500));
        EXPECT_EQ(s.fecaprob->fecha_caja(), QDate(2025, 2, 10));
        // No state is chosen yet, so amount, instalments and fund must all be locked. The object
        // name in the message tells which one failed.
        for (QWidget* w : std::initializer_list<QWidget*>{s.txtaprobado, s.spncuotas, s.cmbfondo})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        s.optestado->opcion(1)->click();
        EXPECT_TRUE(s.txtaprobado->isEnabled());
        EXPECT_TRUE(s.spncuotas->isEnabled());
        EXPECT_TRUE(s.cmbfondo->isEnabled());
        EXPECT_EQ(s.cmbfondo->value(), QString()) << "two open funds: none chosen";
        // Fund and amount are filled first so that the rejection below has something to clear: 100
        // must drop to 0 and the fund to an empty value.
        s.cmbfondo->set_value(QStringLiteral("C000000001|F01"));
        s.txtaprobado->set_valor(zv::Decimal(100));
        s.optestado->opcion(2)->click();
        EXPECT_EQ(s.txtaprobado->valor(), zv::Decimal(0));
        EXPECT_EQ(s.cmbfondo->value(), QString());
        EXPECT_FALSE(s.cmbfondo->isEnabled());
        s.optestado->opcion(1)->click();
        EXPECT_TRUE(s.cmbfondo->isEnabled()) << "approving again opens the fund choice";
    });
    abrir("frm_aprobar_prestamo", QStringLiteral("A000000202"), [](frm_aprobar_derecho& s) {
        EXPECT_EQ(s.spncuotas->value(), 1) << "equal bounds fix the number";
        // Approving unlocks the instalments for the first request but not here, where only one
        // number is possible.
        s.optestado->opcion(1)->click();
        EXPECT_FALSE(s.spncuotas->isEnabled());
    });
    // An empty id yields a false value, not the "X" of a screen that opened and was closed
    // undecided.
    EXPECT_TRUE(ui::es_falso(ui::abrir_pantalla(QStringLiteral("frm_aprobar_prestamo"), {QString()})));
}

// All cases share one request, which works only because each refusal leaves it in state "S"; a
// case that wrote something would upset the ones after it.
TEST_F(Aprobar, FaltasEnOrdenSinEscribir) {
    solicitud_auxilio(QStringLiteral("A000000211"), QStringLiteral("A"), QStringLiteral("S0000001"), 900);
    struct Caso {
        const char* mensaje;
        std::function<void(frm_aprobar_derecho&)> llenar;
    };
    // The rows follow the order of the checks, and each passes those before it: a zero amount has
    // its state chosen, and a missing fund has a valid amount. The instalments are tried on both
    // sides of the valid 3, with 7 and 0.
    const Caso casos[] = {
        {"Seleccione Estado", [](frm_aprobar_derecho&) {}},
        {"Ingrese Monto Aprobado", [](frm_aprobar_derecho& s) { aprobar(s, 0, 3); }},
        {"Seleccione Fondo de Operaciones",
         [](frm_aprobar_derecho& s) {
             aprobar(s, 900, 3);
             // The helper has just chosen a fund, so it is emptied again to leave that as the one
             // fault.
             s.cmbfondo->set_value(QString());
         }},
        {"Numero de Cuotas no valido", [](frm_aprobar_derecho& s) { aprobar(s, 900, 7); }},
        {"Numero de Cuotas no valido", [](frm_aprobar_derecho& s) { aprobar(s, 900, 0); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Messages pile up in the recorder; without this, the exact comparison below would also
        // see those of earlier cases.
        msg().limpiar();
        const zv::Valor r = abrir("frm_aprobar_prestamo", QStringLiteral("A000000211"), [&](frm_aprobar_derecho& s) {
            c.llenar(s);
            s.btnconfirmar->click();
            EXPECT_FALSE(s.cerrado());
        });
        EXPECT_EQ(r.texto(), QStringLiteral("X"));
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        // Read from the table and not from the screen, to prove that the refused confirmation
        // wrote nothing.
        EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM aux_registro_auxilio WHERE id_solicitud = 'A000000211'")).texto(),
                  QStringLiteral("S"));
    }
}

TEST_F(Aprobar, DecisionDesdeLaPantalla) {
    solicitud_auxilio(QStringLiteral("A000000221"), QStringLiteral("A"), QStringLiteral("S0000001"), 1500);
    solicitud_auxilio(QStringLiteral("A000000222"), QStringLiteral("S"), QStringLiteral("S0000001"), 350);
    // The answer is queued beforehand because the question comes up in the middle of the confirm
    // click.
    msg().responder(zv::Respuesta::No);  // no print
    EXPECT_EQ(abrir("frm_aprobar_prestamo", QStringLiteral("A000000221"),
                    [](frm_aprobar_derecho& s) {
                        aprobar(s, 1500, 3);
                        s.btnconfirmar->click();
                    })
                  .texto(),
              QStringLiteral("A000000221"));
    // The list is compared in order: the print question comes before the closing message, and
    // answering No doesn't suppress the latter.
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Desea Imprimir el Documento de Egreso"),
                                           QStringLiteral("Proceso de Solicitud de Satisfactorio")}));
    // Approving 1500 in 3 instalments must store one schedule row for each.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM crd_prestamo_cronograma WHERE id_solicitud = 'A000000221'")), 3);

    // The right: a rejection writes the request only and asks nothing.
    msg().limpiar();
    EXPECT_EQ(abrir("frm_aprobar_derecho", QStringLiteral("A000000222"),
                    [](frm_aprobar_derecho& s) {
                        EXPECT_TRUE(s.spncuotas->isHidden());
                        EXPECT_EQ(s.txtpresidente->text(), QStringLiteral("EVA CRUZ RIOS"));
                        s.optestado->opcion(2)->click();
                        s.btnconfirmar->click();
                    })
                  .texto(),
              QStringLiteral("A000000222"));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Proceso de Solicitud de Satisfactorio")});
    // State and approver are checked as one text: "R" followed by "CSCS". CONCAT gives NULL when
    // either part is NULL, so a missing approver fails as well.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(estado, aprobador) FROM aux_registro_auxilio"
                                  " WHERE id_solicitud = 'A000000222'"))
                  .texto(),
              QStringLiteral("RCSCS"));

    // Decided meanwhile: the server's refusal, the screen stays open.
    msg().limpiar();
    EXPECT_EQ(abrir("frm_aprobar_derecho", QStringLiteral("A000000222"),
                    [](frm_aprobar_derecho& s) {
                        // The request was rejected just above, so a fully filled approval gets
                        // past the screen's own checks and is refused only on confirming.
                        aprobar(s, 350, 0);
                        s.btnconfirmar->click();
                        EXPECT_FALSE(s.cerrado());
                    })
                  .texto(),
              QStringLiteral("X"));
    ASSERT_FALSE(msg().textos().isEmpty());
    EXPECT_TRUE(msg().textos().join(u'\n').contains(QStringLiteral("La Solicitud ya ha sido procesada")));
}

TEST_F(Aprobar, ProcesoAntiguoDesdeSuLista) {
    solicitud_auxilio(QStringLiteral("A000000231"), QStringLiteral("A"), QStringLiteral("S0000001"), 1000);
    // Two screens are nested here: the list's handler registers the handler of the processing
    // screen, then presses the button that opens it.
    guion->responder(QStringLiteral("frm_solicitudes_auxilio_antiguas"), [&](ui::form_base& f) {
        auto& l = static_cast<loans::frm_solicitudes_auxilio_antiguas&>(f);
        const auto& c = l.grdsolicitudes->cursor();
        int fila = -1;
        for (int i = 0; i < c.num_filas(); ++i)
            if (c.valor(i, "id_solicitud").texto() == QLatin1String("A000000231")) fila = i;
        // In a handler, ASSERT leaves only the lambda, so the checks after abrir_pantalla would
        // still run. It keeps -1, the result for an id not found, from being used as a row.
        ASSERT_GE(fila, 0);
        l.grdsolicitudes->set_fila_actual(fila);
        guion->responder(QStringLiteral("frm_procesar_solicitud_auxilio"), [&](ui::form_base& g) {
            auto& s = static_cast<loans::frm_procesar_solicitud_auxilio&>(g);
            EXPECT_EQ(s.txtgarante->text(), QStringLiteral("NO REQUIERE"));
            EXPECT_EQ(s.txtevaluado->text(), QStringLiteral("CONCEJO ADMINISTRATIVO"));
            s.optestado->opcion(1)->click();
            // One more than the 1000 requested. The refusal leaves the screen open, so the same
            // handler can go on to a valid approval.
            s.txtmonto->set_valor(zv::Decimal(1001));
            s.cmbfondo->set_value(QStringLiteral("C000000001|F01"));
            s.btnprocesar->click();
            EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("No se puede aprobar un monto mayor al solicitado")});
            s.optestado->opcion(2)->click();
            s.optestado->opcion(1)->click();
            EXPECT_TRUE(s.cmbfondo->isEnabled()) << "reject then approve opens the fund choice again";
            // Amount and fund are entered again after the change of state. 1000 equals the
            // requested sum, the highest amount this check lets through.
            s.txtmonto->set_valor(zv::Decimal(1000));
            s.cmbfondo->set_value(QStringLiteral("C000000001|F01"));
            s.btnprocesar->click();
        });
        l.btnprocesar->click();
        // The cursor is fetched again after processing; -1 means that the request has left the
        // list.
        EXPECT_EQ(l.grdsolicitudes->cursor().localizar(QStringLiteral("id_solicitud"), QStringLiteral("A000000231")), -1);
        l.pedir_cierre();
    });
    ui::abrir_pantalla(QStringLiteral("frm_solicitudes_auxilio_antiguas"));
    // Each comparison yields 1 or 0, so "D|1|1" means state D with both the order and the egress
    // document filled in. A NULL in any part makes the whole text NULL and fails the test.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(estado, '|', id_orden <> '', '|', id_cabdocegreso <> '')"
                                  " FROM aux_registro_auxilio WHERE id_solicitud = 'A000000231'"))
                  .texto(),
              QStringLiteral("D|1|1"));
}

TEST_F(Aprobar, CronogramaDeLaSolicitud) {
    solicitud_auxilio(QStringLiteral("A000000241"), QStringLiteral("A"), QStringLiteral("S0000001"), 1500);
    solicitud_auxilio(QStringLiteral("A000000242"), QStringLiteral("O"), QStringLiteral("S0000001"), 400);
    // The decisions are made directly through AuxEcon, without a screen, and asserted because an
    // undecided request would make the schedule checks meaningless.
    ASSERT_TRUE(datos::AuxEcon().decidir_solicitud(
        {"C", "A000000241", "A", QDate(2025, 2, 10), zv::Decimal(1500), 3, "C000000001", "F01", "U0001", QDate(2025, 2, 10)}));
    ASSERT_TRUE(datos::AuxEcon().decidir_solicitud(
        {"C", "A000000242", "A", QDate(2025, 2, 10), zv::Decimal(400), 1, "C000000001", "F01", "U0001", QDate(2025, 2, 10)}));
    guion->responder(QStringLiteral("frm_crono_prestamo"), [](ui::form_base& f) {
        auto& s = static_cast<loans::frm_crono_prestamo&>(f);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("CRONOGRAMA DE AUX. ECONÓMICO: A000000241"));
        const auto& c = s.grdcronograma->cursor();
        ASSERT_EQ(c.num_filas(), 3);
        // Taken from the grid's model and not from its cursor, so the text is checked as
        // displayed, with two decimals. Row 1 is the second of the three instalments.
        EXPECT_EQ(s.grdcronograma->modelo().data(s.grdcronograma->modelo().index(1, 4)).toString(),
                  QStringLiteral("520.00"));
        EXPECT_EQ(c.valor(1, "desc_estado").texto(), QStringLiteral("PENDIENTE"));
    });
    ui::abrir_pantalla(QStringLiteral("frm_crono_prestamo"), {QStringLiteral("A000000241")});
    ASSERT_FALSE(guion->aperturas().empty());
    EXPECT_TRUE(guion->aperturas().back().mostrada);
    msg().limpiar();
    ui::abrir_pantalla(QStringLiteral("frm_crono_prestamo"), {QStringLiteral("A000000242")});
    // The opening is recorded even though the screen never appears: the request with the fixed
    // single instalment gets a message instead of a grid.
    EXPECT_FALSE(guion->aperturas().back().mostrada);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Este tipo de Auxlio no tiene Cronograma de Pago")});
}

}  // namespace
