// frm_genera_comprobante_cochera (the older model's per-day voucher) offscreen: a sheet's cash
// registrations billed to the generic customer, the header split on the total and each line on
// its own amount, a credit condition, the checks, and two workstations on one sheet.
#include "comprobantes_prueba.h"
#include "parking/frm_comprobantes_antiguos.h"

namespace {

using parking::frm_genera_comprobante_cochera;
using zv::Valor;

// Sheet 00000020 has three cash registrations, 3.75 + 3.75 + 4.00 = 11.50, and one on credit for
// 6.00 that must stay out. Sheet 00000021 has credit only, so the per-day voucher finds nothing to
// bill there.
class ComprobanteDia : public parking::prueba::BaseComprobantes {
protected:
    void SetUp() override {
        BaseComprobantes::SetUp();
        registro_antiguo("R000000011", "00000020", "001", "3.75");
        registro_antiguo("R000000012", "00000020", "001", "3.75", "CT", QDate(2026, 6, 10), "BBB222");
        registro_antiguo("R000000013", "00000020", "002", "4.00", "CT", QDate(2026, 6, 10), "CCC333");
        registro_antiguo("R000000014", "00000020", "002", "6.00", "CR", QDate(2026, 6, 10), "DDD444");
        registro_antiguo("R000000021", "00000021", "001", "4.00", "CR");
        // Stands in for the printing program and keeps the document id it is called with, so a
        // test can tell whether printing was asked for.
        ui::registrar_programa("genera_docemitido", [this](const ui::Argumentos& a) { impresos << a.at(0).texto(); });
    }
    // Sets the value and then emits the click, so that the screen reacts as it does to a user's
    // choice and updates the boxes that depend on it.
    static void elegir(ui::cmb* c, const char* valor) {
        c->set_value(QString::fromLatin1(valor));
        emit c->click();
    }
    // The document type goes before the condition because choosing a type resets the condition
    // box. Type 001 has one active series, S11, so no series is picked here.
    static void preparar(frm_genera_comprobante_cochera& f, const char* condicion = "CT0") {
        ASSERT_TRUE(f.init({Valor("00000020")}));
        elegir(f.cmbdocumento, "001");
        elegir(f.cmbcondicion, condicion);
    }
    QStringList impresos;
};

TEST_F(ComprobanteDia, AbreConLosRegistrosAlContadoDeLaPlantilla) {
    frm_genera_comprobante_cochera f;
    ASSERT_TRUE(f.init({Valor("00000020")}));
    EXPECT_EQ(f.windowTitle(), "Generación de Comprobante de Cochera por día");
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.txttotal->valor().texto(2), "11.50");
    const zv::Cursor& r = f.grditems->cursor();
    ASSERT_EQ(r.num_filas(), 2);
    // The two AUTO registrations of 3.75 are shown as one row with their count and sum.
    EXPECT_EQ(r.valor(0, 0).texto() + u' ' + r.valor(0, 1).texto() + u' ' + r.valor(0, 2).numero().texto(2), "2 AUTO 7.50");
    EXPECT_EQ(f.cntfecemision->value(), QDate(2026, 6, 10));
    // A type that gives no credit is always cash; one with a single active series takes it.
    elegir(f.cmbdocumento, "002");
    // Type 002 is seeded with credito 0, which fixes the condition to cash and fills in the open
    // session with its fund.
    EXPECT_EQ(f.cmbcondicion->value(), "CT0");
    EXPECT_FALSE(f.cmbcondicion->isEnabled());
    EXPECT_EQ(f.cmbfondo->value(), "CT00000031|F03");
    elegir(f.cmbdocumento, "004");
    EXPECT_EQ(f.cmbserie->value(), "S05");
    EXPECT_FALSE(f.cmbserie->isEnabled());
    // The series stands at 7, so the next number is 8, shown with eight digits.
    EXPECT_EQ(f.txtnumero->text(), "00000008");
    EXPECT_EQ(f.cmbcondicion->value(), "");
    EXPECT_TRUE(f.cmbcondicion->isEnabled());

    // One sheet has only credit registrations, one does not exist and one number is blank. All
    // three refuse to open, but the blank one does so without a message, which is why the expected
    // list depends on the first character of n.
    for (const char* n : {"00000021", "00000099", ""}) {
        SCOPED_TRACE(n);
        frm_genera_comprobante_cochera g;
        msg().limpiar();
        EXPECT_FALSE(g.init({Valor(n)}));
        EXPECT_EQ(msg().textos(), *n ? QStringList{"No hay items para facturar en esta plantilla"} : QStringList{});
    }
}

TEST_F(ComprobanteDia, AlContadoCadaLineaSobreSuMontoYLaCabeceraSobreElTotal) {
    frm_genera_comprobante_cochera f;
    preparar(f);
    // Answers the print question at the end of emitir(); the answer has to be queued before the
    // call.
    msg().responder(zv::Respuesta::Si);
    // The fund balance is compared before and after, so the test does not depend on its starting
    // value.
    const auto fondo = [] { return texto("SELECT CAST(saldo_actual AS DECIMAL(12,2)) FROM cja_fondoopera_cab WHERE id_fondo = 'F03'"); };
    const QString antes = fondo();
    f.emitir();
    const QString id = f.retorno.texto();
    ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
    // The header splits the total: 11.50 / 1.18 rounds to 9.75 and the tax is the remaining 1.75.
    // The series moves from 20 to 21.
    EXPECT_EQ(cabecera(id), "F011-00000021 9.75/1.75/11.50 0.00 11.50 CT0 10/06/2026");
    EXPECT_EQ((*zv::Decimal::desde_texto(fondo()) - *zv::Decimal::desde_texto(antes)).texto(2), "11.50");
    // Each line is split on its own: 7.50 / 1.18 gives 6.36 and 1.14, and 4.00 / 1.18 gives 3.39
    // and 0.61.
    EXPECT_EQ(lineas(id), "002 AUTO|6.36/1.14/7.50 F03 CT00000031; 001 CAMIONETA|3.39/0.61/4.00 F03 CT00000031");
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', id_persona, numdni, numruc, razsocial, glosa) FROM ctb_docemitidos_cab"
                    " WHERE id_documento = ?", {Valor(id)}),
              "00000000|00000000||CLIENTES VARIOS|COMPROBANTE EMITIDO DE ACUERDO A LA PLANTILLA DE REGISTRO DE CHOCHERA: 00000020");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT CONCAT(id_concepto, '|', desc_concepto, '|', fecmovcj)) FROM ctb_docemitidos_det"
                    " WHERE id_documento = ?", {Valor(id)}),
              "0190|SERVICIO DE COCHERA -|2026-06-10");
    EXPECT_EQ(marcadas_antiguas(id), "R000000011,R000000012,R000000013");
    EXPECT_EQ(msg().cajas().back().texto, "Desea imprmir el comprobante");
    EXPECT_EQ(impresos, QStringList{id});
}

// C30 moves the due date 30 days on, to 10/07/2026, and leaves the whole total as balance. No cash
// moves, so the lines carry neither fund nor session, and their cash date is 1900-01-01.
TEST_F(ComprobanteDia, ACreditoSinFondoYConSaldo) {
    frm_genera_comprobante_cochera f;
    preparar(f, "C30");
    EXPECT_EQ(f.cmbfondo->value(), "");
    EXPECT_FALSE(f.cmbfondo->isEnabled());
    f.emitir();
    const QString id = f.retorno.texto();
    ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(cabecera(id), "F011-00000021 9.75/1.75/11.50 11.50 11.50 C30 10/07/2026");
    EXPECT_EQ(lineas(id), "002 AUTO|6.36/1.14/7.50  ; 001 CAMIONETA|3.39/0.61/4.00  ");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT fecmovcj) FROM ctb_docemitidos_det WHERE id_documento = ?", {Valor(id)}),
              "1900-01-01");
    EXPECT_TRUE(impresos.isEmpty());
}

TEST_F(ComprobanteDia, LasComprobacionesEnOrden) {
    // quitar spoils a complete form so that mensaje is the one expected.
    struct Caso {
        const char* mensaje;
        std::function<void(frm_genera_comprobante_cochera&)> quitar;
    };
    // Each case but the last also clears the field that the next check looks at. Getting only the
    // first message therefore proves the order of the checks, not just that they exist.
    const Caso casos[] = {
        {"Seleccione Documento a emitir", [](frm_genera_comprobante_cochera& f) { f.cmbdocumento->setCurrentIndex(-1); f.cmbserie->setCurrentIndex(-1); }},
        {"Seleccione serie del documento a emitir", [](frm_genera_comprobante_cochera& f) { f.cmbserie->setCurrentIndex(-1); f.cmbcondicion->setCurrentIndex(-1); }},
        {"Seleccione Condición de Pago", [](frm_genera_comprobante_cochera& f) { f.cmbcondicion->setCurrentIndex(-1); f.cntfecemision->set_value(std::nullopt); }},
        {"Ingrese fecha de emisión", [](frm_genera_comprobante_cochera& f) { f.cntfecemision->set_value(std::nullopt); f.cmbfondo->setCurrentIndex(-1); }},
        {"Seleccione el fondo de operaciones", [](frm_genera_comprobante_cochera& f) { f.cmbfondo->setCurrentIndex(-1); }},
    };
    // A new screen for each case, since quitar leaves the form incomplete.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        frm_genera_comprobante_cochera f;
        preparar(f);
        k.quitar(f);
        msg().limpiar();
        f.emitir();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(documentos(), 0);
    }
}

// Both screens load the sheet before either writes, so b still shows registrations that a has
// billed by then. The second write must fail as a whole: one document, and the series at 21 and
// not 22, so the refused attempt uses up no number.
TEST_F(ComprobanteDia, DosEstacionesSobreUnaPlantillaDanUnDocumento) {
    frm_genera_comprobante_cochera a, b;
    preparar(a);
    preparar(b);
    a.emitir();
    ASSERT_FALSE(a.retorno.texto().isEmpty());
    msg().limpiar();
    b.emitir();
    EXPECT_TRUE(b.retorno.texto().isEmpty());
    EXPECT_EQ(b.result(), 0) << "a failed write leaves the screen open";
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = 'S11'"), "21");
    EXPECT_EQ(marcadas_antiguas(a.retorno.texto()), "R000000011,R000000012,R000000013");
    EXPECT_TRUE(msg().textos().join(u'\n').contains("comprobante")) << msg().textos().join(u'\n').toStdString();
}

// The count is padded to three digits elsewhere, as in 002 AUTO; this checks that a fourth digit
// is kept and not cut. The loop builds distinct ids, RM00000000 to RM00000999, and distinct
// plates, M00000 to M00999.
TEST_F(ComprobanteDia, MilVehiculosDeUnTipoSeEscribenEnteros) {
    for (int i = 0; i < 1000; ++i)
        registro_antiguo(qPrintable(QStringLiteral("RM%1").arg(i, 8, 10, QChar(u'0'))), "00000022", "001", "1.00", "CT",
                         QDate(2026, 6, 10), qPrintable(QStringLiteral("M%1").arg(i, 5, 10, QChar(u'0'))));
    frm_genera_comprobante_cochera f;
    ASSERT_TRUE(f.init({Valor("00000022")}));
    elegir(f.cmbdocumento, "001");
    elegir(f.cmbcondicion, "CT0");
    f.emitir();
    const QString id = f.retorno.texto();
    ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(texto("SELECT adicional_concepto FROM ctb_docemitidos_det WHERE id_documento = ?", {Valor(id)}), "1000 AUTO");
}

}  // namespace
