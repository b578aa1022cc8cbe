// Changes to a registered contract: the address and use, and one unbilled month's amount.
#include <gtest/gtest.h>

#include "contracts/contratos.h"
#include "contracts/frm_cambios_contrato.h"
#include "contracts/pantallas.h"
#include "contratos_prueba.h"
#include "ui/pantallas.h"
#include "zentavo/parametros.h"

namespace {

// Each test starts with a six-month contract on stall 00006, January to June 2026 at 210. The
// registration bills month 1, so the tests that need a month still open to change use month 3.
class Cambios : public contracts::prueba::BasePantallas {
protected:
    void SetUp() override {
        BasePantallas::SetUp();
        datos::contrato k;
        k.id_persona = QStringLiteral("87654321");
        k.direccion = QStringLiteral("JR. AMAZONAS 450");
        k.id_puesto = QStringLiteral("00006");
        k.usolocal = QStringLiteral("ABARROTES");
        k.fecinicio = QDate(2026, 1, 1);
        k.fecfin = QDate(2026, 6, 30);
        k.monto_mensual = zv::Decimal(210);
        k.fec_generacion = QDate(2026, 1, 1);
        k.id_user = QStringLiteral("US001");
        // Goes through the real registration, not hand-written rows, so the months and the first
        // order exist as the program would leave them.
        auto r = datos::Contratos().generar_contrato(k);
        ASSERT_TRUE(r && r->valor(0, "ok").texto() == QStringLiteral("1"));
        id = r->valor(0, "idcontrato").texto();
        mes3 = leer(QStringLiteral("SELECT id_registro FROM gen_contratos_detalle WHERE id_contrato = ? AND nummes = 3"),
                    {id})
                   .texto();
    }
    zv::Decimal monto(const QString& mes) const {
        return leer(QStringLiteral("SELECT monto FROM gen_contratos_detalle WHERE id_registro = ?"), {mes}).numero();
    }
    // The contract's id and the row id of its third month, both read back from the database in
    // SetUp.
    QString id, mes3;
};

// The address and use are written alone: a rent another workstation changed meanwhile stands.
TEST_F(Cambios, DireccionYUsoSinPisarLoDemas) {
    guion->responder(QStringLiteral("frm_modifca_contrato"), [&](ui::form_base& f) {
        auto& s = static_cast<contracts::frm_modifca_contrato&>(f);
        // The visible code is the year and the last four digits of the ten-digit id: 0000000457
        // gives 2026-0457.
        EXPECT_EQ(s.txtcodigo->text(), QStringLiteral("2026-") + id.mid(6, 4));
        EXPECT_EQ(s.edtdireccion->value(), QStringLiteral("JR. AMAZONAS 450"));
        // Runs while the screen is already open with a rent of 210 behind it. A save that wrote
        // the whole record back would put 210 over this 230.
        sentencia(QStringLiteral("UPDATE gen_contratos_cabecera SET monto_mensual = 230 WHERE id_contrato = ?"), {id});
        // The blanks around both texts are deliberate: the values read back below must be stored
        // trimmed.
        s.edtdireccion->set_value(QStringLiteral("  AV. GRAU 12  "));
        s.txtuso->setText(QStringLiteral(" BAZAR "));
        s.btnactualizar->click();
    });
    EXPECT_EQ(ui::abrir_pantalla(QStringLiteral("frm_modifca_contrato"), {id}).entero(), 1);
    auto k = filas(QStringLiteral("SELECT direc_persona, uso_local, monto_mensual FROM gen_contratos_cabecera"
                                  " WHERE id_contrato = ?"),
                   {id});
    ASSERT_TRUE(k && k->num_filas() == 1);
    EXPECT_EQ(k->valor(0, 0).texto(), QStringLiteral("AV. GRAU 12"));
    EXPECT_EQ(k->valor(0, 1).texto(), QStringLiteral("BAZAR"));
    EXPECT_EQ(k->valor(0, 2).numero(), zv::Decimal(230));
    EXPECT_EQ(msg().textos().last(), QStringLiteral("Datos de los contratos modificados"));
    // Without a contract id the screen must refuse to open.
    EXPECT_FALSE(ui::abrir(QStringLiteral("frm_modifca_contrato"), {QString()}).abierta);
}

TEST_F(Cambios, MontoDeUnMesConSusPreguntas) {
    // `preguntas` is the number of yes/no boxes expected, `respuesta` the reply given to them,
    // `hecho` the screen's S or N result and `guardado` the amount left in the row.
    struct Caso {
        const char* nuevo;
        int preguntas;
        zv::Respuesta respuesta;
        const char* hecho;
        const char* guardado;
    };
    // Measured against the 210 in force: 0.00 asks first, and No leaves 210 stored; 250.00 is a
    // raise and asks too; 190.00 is a cut and goes through without a question, so its prepared
    // answer is not used.
    const Caso casos[] = {
        {"0.00", 1, zv::Respuesta::No, "N", "210.00"},
        {"0.00", 1, zv::Respuesta::Si, "S", "0.00"},
        {"250.00", 1, zv::Respuesta::Si, "S", "250.00"},
        {"190.00", 0, zv::Respuesta::Si, "S", "190.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nuevo);
        // The cases share one month row, and an earlier one leaves 0.00 or 250.00 in it. Going
        // back to 210 keeps each case independent of the order.
        sentencia(QStringLiteral("UPDATE gen_contratos_detalle SET monto = 210 WHERE id_registro = ?"), {mes3});
        msg().limpiar();
        msg().responder(c.respuesta);
        QString hecho;
        guion->responder(QStringLiteral("frm_cambio_monto"), [&](ui::form_base& f) {
            auto& s = static_cast<contracts::frm_cambio_monto&>(f);
            EXPECT_EQ(s.txtidconcepto->text(), QStringLiteral("0004"));
            EXPECT_EQ(s.txtconcepto->text(), QStringLiteral("ALQUILER DE PUESTO"));
            s.txtnuevomonto->set_valor(*zv::Decimal::desde_texto(QString::fromLatin1(c.nuevo)));
            s.btnactualizar->click();
            // Read inside the answer, while the screen still exists, and compared below with what
            // abrir_pantalla returns: both must tell the same result.
            hecho = s.oreg.get(QStringLiteral("Hecho")).texto();
            // The screen may have closed itself after saving, so the close is requested only if it
            // is still open, as it can be after a No.
            if (!s.cerrado()) s.pedir_cierre();
        });
        const zv::Valor r = ui::abrir_pantalla(QStringLiteral("frm_cambio_monto"), {mes3});
        EXPECT_EQ(r.texto(), QString::fromLatin1(c.hecho));
        EXPECT_EQ(hecho, QString::fromLatin1(c.hecho));
        int preguntas = 0;
        // Counts the boxes with yes/no buttons alone, so a plain notice does not pass for a
        // question.
        for (const auto& caja : msg().cajas()) preguntas += caja.botones == zv::Botones::SiNo;
        EXPECT_EQ(preguntas, c.preguntas);
        EXPECT_EQ(monto(mes3), *zv::Decimal::desde_texto(QString::fromLatin1(c.guardado)));
    }
}

// The server refuses a month billed meanwhile and an amount below zero; nothing changes.
TEST_F(Cambios, MesFacturadoYMontoNegativoSeRechazan) {
    // Month 1 is the one the registration put on the opening order.
    const QString mes1 =
        leer(QStringLiteral("SELECT id_registro FROM gen_contratos_detalle WHERE id_contrato = ? AND nummes = 1"), {id})
            .texto();
    struct Caso {
        QString mes;
        const char* monto;
        const char* mensaje;
    };
    // Each case breaks one rule: a valid amount on the billed month, then a negative amount on a
    // month that is not billed.
    const Caso casos[] = {
        {mes1, "200.00", "El mes del contrato ya está facturado en una orden de cobro"},
        {mes3, "-5.00", "El monto a cobrar no puede ser negativo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.monto);
        msg().limpiar();
        // Calls the data layer directly, without the screen, so the refusal cannot come from a
        // check in the form. A refused change returns 0.
        EXPECT_EQ(datos::Contratos().cambiar_monto_mes(c.mes, *zv::Decimal::desde_texto(QString::fromLatin1(c.monto))), 0);
        EXPECT_TRUE(msg().textos().join(u'\n').contains(QString::fromUtf8(c.mensaje)));
        EXPECT_EQ(monto(c.mes), zv::Decimal(210));
    }
}

}  // namespace
