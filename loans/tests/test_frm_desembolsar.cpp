// The payout list and screen: what the screen opens with, the egress part's choices, a payout
// dated as shown, and the list's rejection.
#include <gtest/gtest.h>

#include "billing/ctrs_caja.h"
#include "loans/auxecon.h"
#include "loans/frm_desembolsar.h"
#include "prestamos_prueba.h"

namespace {

using loans::frm_desembolsar_prestamo;

// Both tests that open the payout screen share one pattern: a request is registered on the server
// first, then the screen is opened by its id, and the checks run while it is open.
class Desembolsar : public loans::prueba::BasePantallas {
protected:
    void SetUp() override {
        BasePantallas::SetUp();
        // The expected dates below count from this fixed day, 20 May 2025. It is set after the
        // base SetUp so that nothing done there can replace it.
        zv::ctx().reloj_estacion = [] { return QDateTime(QDate(2025, 5, 20), QTime(9, 0)); };
    }
    // Registers a request of 600 for S0000001 dated 2 May 2025 and returns the first cell of the
    // server's answer, the request id. A failed or empty answer gives an empty string, which a
    // caller can test before opening a screen with it.
    static QString prestamo(const QString& tipo, const QString& forma, int n) {
        const auto r = datos::AuxEcon().registrar_solicitud(
            {tipo, QDate(2025, 5, 2), QStringLiteral("S0000001"), QString(), zv::Decimal(600), forma, n, QDate(2025, 5, 2)});
        return r && !r->vacio() ? r->valor(0, 0).texto() : QString();
    }
    // The handler is scripted before the screen is opened, because the opening is what runs it.
    // The cast is unchecked, so the screen name and the type must stay paired. The result is
    // whatever the screen hands back to its opener.
    zv::Valor abrir(const QString& id, const std::function<void(frm_desembolsar_prestamo&)>& accion) {
        guion->responder(QStringLiteral("frm_desembolsar_prestamo"), [&](ui::form_base& f) {
            auto& s = static_cast<frm_desembolsar_prestamo&>(f);
            accion(s);
            // An action may already have closed the screen; one still open is asked to close.
            if (!s.cerrado()) s.pedir_cierre();
        });
        return ui::abrir_pantalla(QStringLiteral("frm_desembolsar_prestamo"), {id});
    }
    // Keeps the row order, so comparing the whole list also checks the number of instalments and
    // their sequence.
    static QStringList fechas(const zv::Cursor& c) {
        QStringList f;
        for (int i = 0; i < c.num_filas(); ++i) f << c.valor(i, "fecha_pago").fecha().toString(QStringLiteral("dd/MM/yyyy"));
        return f;
    }
};

TEST_F(Desembolsar, AbreConElCronogramaYSusFechas) {
    const QString id = prestamo(QStringLiteral("A"), QStringLiteral("M"), 3);
    ASSERT_FALSE(id.isEmpty());
    abrir(id, [](frm_desembolsar_prestamo& s) {
        EXPECT_EQ(s.txtsolicitante->text(), QStringLiteral("PEREZ O'NEIL ANA"));
        EXPECT_EQ(s.txtgarante->text(), QString());
        EXPECT_EQ(s.txtmonto->valor(), zv::Decimal(600));
        EXPECT_EQ(s.txtfecsolicitud->text(), QStringLiteral("02/05/2025"));
        EXPECT_EQ(s.txtcuotas->text(), QStringLiteral("3"));
        // The dates step by 30 days from the day after the payout, not by calendar months: 21 May
        // plus 30 is 20 June, plus 30 is 20 July, plus 30 is 19 August.
        EXPECT_EQ(fechas(s.grdcronograma->cursor()),
                  (QStringList{"20/06/2025", "20/07/2025", "19/08/2025"}));
        s.fecdesembolso->mostrar_fecha(QDate(2025, 5, 21));
        EXPECT_EQ(fechas(s.grdcronograma->cursor()).first(), QStringLiteral("21/06/2025")) << "a new date moves them";
        EXPECT_EQ(s.cmbmovimiento->texto_mostrado(), QStringLiteral("EGRESO"));
        EXPECT_FALSE(s.cmbmovimiento->isEnabled());
        EXPECT_FALSE(s.cmbcondicion->isEnabled());
        EXPECT_FALSE(s.cmbfondo->isEnabled());
        // A cash-only type: its one series chosen, the number previewed, CONTADO locked, the fund open.
        s.cmbdocumento->set_value(QStringLiteral("009"));
        // The test sends click itself after set_value, as a user's choice would. Value first, then
        // signal, so that a handler sees the new choice.
        emit s.cmbdocumento->click();
        EXPECT_EQ(s.cmbserie->value(), QStringLiteral("E01"));
        EXPECT_FALSE(s.cmbserie->isEnabled());
        EXPECT_EQ(s.txtcorrelativo->text(), QStringLiteral("00000011"));
        EXPECT_EQ(s.cmbcondicion->value(), QStringLiteral("CT0"));
        EXPECT_FALSE(s.cmbcondicion->isEnabled());
        EXPECT_TRUE(s.cmbfondo->isEnabled());
        EXPECT_EQ(s.cmbfondo->value(), QStringLiteral("F01")) << "the default fund of cja34";
        // A type on credit leaves the condition open; a credit condition closes the fund.
        s.cmbdocumento->set_value(QStringLiteral("010"));
        emit s.cmbdocumento->click();
        EXPECT_TRUE(s.cmbcondicion->isEnabled());
        s.cmbcondicion->set_value(QStringLiteral("C15"));
        emit s.cmbcondicion->click();
        // The fund must be emptied as well as locked, or a closed box could still carry the F01
        // chosen for the cash type.
        EXPECT_EQ(s.cmbfondo->value(), QString());
        EXPECT_FALSE(s.cmbfondo->isEnabled());
    });
}

// Opens one request twice: first refused with nothing chosen, then paid with a date other than
// today's.
TEST_F(Desembolsar, PagaConLasFechasMostradas) {
    const QString id = prestamo(QStringLiteral("A"), QStringLiteral("D"), 3);
    msg().limpiar();
    // Nothing chosen: our message, no question, nothing written.
    abrir(id, [](frm_desembolsar_prestamo& s) { s.btndesembolsar->click(); });
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Seleccione el tipo de documento de egreso")});
    msg().limpiar();
    msg().responder(zv::Respuesta::Si);  // confirm; then no print, no commitment
    const zv::Valor r = abrir(id, [](frm_desembolsar_prestamo& s) {
        // Moved a day past the station clock, so the stored dates show which of the two days the
        // payout used.
        s.fecdesembolso->mostrar_fecha(QDate(2025, 5, 21));
        s.cmbdocumento->set_value(QStringLiteral("009"));
        emit s.cmbdocumento->click();
        s.btndesembolsar->click();
    });
    EXPECT_EQ(r.texto(), QStringLiteral("OK"));
    EXPECT_EQ(msg().textos(),
              (QStringList{QStringLiteral("Se Procederá con el desembolso y generación de la documentación\n¿Confirma acción?"),
                           QStringLiteral("Recibo Generado, ¿Desea Imprimir el Recibo de Egreso?"),
                           QStringLiteral("Desea imprimir el Compromiso de pago")}));
    // Daily instalments follow the same count with steps of one day: payout on 21 May, start on
    // the 22nd, first due on the 23rd. Counting from the clock's 20 May would give 22/05 first.
    EXPECT_EQ(leer(QStringLiteral("SELECT GROUP_CONCAT(DATE_FORMAT(fecha_pago, '%d/%m') ORDER BY numpago) FROM"
                                  " crd_prestamo_cronograma WHERE id_solicitud = ?"),
                   {id})
                  .texto(),
              QStringLiteral("23/05,24/05,25/05"));
    // There is no WHERE, so this relies on the payout's document being the one in the tables. It
    // ties the fund and the issue date to the choices made on the screen.
    EXPECT_EQ(leer(QStringLiteral("SELECT CONCAT(d.id_caja, '|', c.fec_emision) FROM ctb_docemitidos_cab c JOIN"
                                  " ctb_docemitidos_det d ON d.id_documento = c.id_documento"))
                  .texto(),
              QStringLiteral("F01|2025-05-21"));
}

TEST_F(Desembolsar, ListaRechazaYAbreElPago) {
    const QString a = prestamo(QStringLiteral("A"), QStringLiteral("M"), 2);
    const QString b = prestamo(QStringLiteral("M"), QString(), 0);
    guion->responder(QStringLiteral("frm_solicitudes_x_procesar"), [&](ui::form_base& f) {
        auto& l = static_cast<loans::frm_solicitudes_x_procesar&>(f);
        const auto& c = l.grdsolicitudes->cursor();
        // Request a has two instalments and must still take one row. A failed ASSERT leaves this
        // lambda, not the test, so the checks after the opening would still run.
        ASSERT_EQ(c.num_filas(), 2) << "one row per request";
        // The row is found by its id, so the test does not depend on the list's order.
        l.grdsolicitudes->set_fila_actual(c.localizar(QStringLiteral("id_solicitud"), b));
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        msg().responder(zv::Respuesta::No);
        l.btnrechazar->click();
        EXPECT_EQ(l.grdsolicitudes->cursor().num_filas(), 2) << "No keeps it";
        msg().responder(zv::Respuesta::Si);
        l.btnrechazar->click();
        EXPECT_EQ(l.grdsolicitudes->cursor().num_filas(), 1);
        l.grdsolicitudes->set_fila_actual(0);
        // The payout screen is answered by script and writes nothing, so request a must still be
        // listed afterwards.
        guion->responder_con(QStringLiteral("frm_desembolsar_prestamo"), zv::Valor(QStringLiteral("X")));
        l.btndesembolsar->click();
        EXPECT_EQ(l.grdsolicitudes->cursor().num_filas(), 1);
        l.pedir_cierre();
    });
    ui::abrir_pantalla(QStringLiteral("frm_solicitudes_x_procesar"));
    // Two questions, one for No and one for Si; opening the payout adds no message.
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("¿Seguro de rechazar la solicitud?"),
                                           QStringLiteral("¿Seguro de rechazar la solicitud?")}));
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM crd_prestamo WHERE id_solicitud = ?"), {b}).texto(),
              QStringLiteral("X"));
    // Rejecting b must not touch a, which keeps the state it was registered with.
    EXPECT_EQ(leer(QStringLiteral("SELECT estado FROM crd_prestamo WHERE id_solicitud = ?"), {a}).texto(),
              QStringLiteral("R"));
    // The row count stays at 1 whether or not the button works, so the opening itself is checked
    // here.
    EXPECT_TRUE(guion->pantallas().contains(QStringLiteral("frm_desembolsar_prestamo")));
}

}  // namespace
