// frm_emision_comprobante_cochera offscreen: the lines of a payment form and range, the summary
// and the two IGV options, the issue checks in order, a refusal that keeps the screen as it was,
// and the number the server gave when another workstation issued on the series meanwhile.
#include "comprobantes_prueba.h"
#include "parking/frm_emision_comprobante_cochera.h"
#include "ui/modelo_cursor.h"
#include "vouchers/docemitir.h"

namespace {

using parking::frm_emision_comprobante_cochera;
using zv::Valor;

// Each test opens a form without showing it, drives its widgets and methods directly, then reads
// the grids, the amount boxes, the captured messages and the database. The first three lines are
// the working set: two cars of 20.00 and a motorbike of 19.00, 59.00 in all. The fourth differs by
// payment form and the fifth by date, so a listing filter that is too wide shows up at once.
class EmisionCochera : public parking::prueba::BaseComprobantes {
protected:
    void SetUp() override {
        BaseComprobantes::SetUp();
        linea("C000000011", "AAA111", "001", "20.00");
        linea("C000000012", "AAA112", "001", "20.00");
        linea("C000000013", "MMM113", "003", "19.00");
        linea("C000000014", "CCC114", "002", "8.00", "CR");
        // Dated in May, so the June range leaves it out. The last test bills it from another
        // workstation without touching a listed line.
        linea("C000000015", "AAA115", "001", "5.00", "CT", QDate(2026, 5, 2));
    }
    // The screen with the cash lines of June listed.
    static void cargar(frm_emision_comprobante_cochera& f, const char* forma = "CT") {
        f.cmbtipo_items->set_value(QString::fromLatin1(forma));
        // The start box gets the later day and the end box the earlier one. The opening test still
        // expects the June lines, so the listing has to work with the ends in this order.
        f.cntdesde->mostrar_fecha(QDate(2026, 6, 30));
        f.cnthasta->mostrar_fecha(QDate(2026, 6, 1));
        f.cargar_items();
    }
    // Finds the row by key, so the tests do not depend on the grid order. The lines must be listed
    // first: localizar answers -1 for a key it does not find.
    static int fila(const frm_emision_comprobante_cochera& f, const char* id) {
        return f.grditems->cursor().localizar(QStringLiteral("id_regitro"), Valor(id));
    }
    // Base, tax and total in one text, such as 50.00/9.00/59.00, so one comparison covers the
    // three boxes.
    static QString montos(const frm_emision_comprobante_cochera& f) {
        return f.txtsubtotal->valor().texto(2) + u'/' + f.txtimpuesto->valor().texto(2) + u'/' + f.txttotal->valor().texto(2);
    }
    // One entry per summary row with count, description and amount, such as "002 AUTO 40.00". An
    // empty grid gives an empty text, which the reload check relies on.
    static QString resumen(const frm_emision_comprobante_cochera& f) {
        QStringList r;
        const zv::Cursor& c = f.grdresumen->cursor();
        for (int i = 0; i < c.num_filas(); ++i)
            r << c.valor(i, 0).texto() + u' ' + c.valor(i, 1).texto() + u' ' + c.valor(i, 2).numero().texto(2);
        return r.join(QStringLiteral("; "));
    }
    // Acts as the user's choice: it sets the value and then emits click by hand, so the code the
    // form ties to that signal runs. The tests read the series and number boxes right after this.
    static void elegir(ui::cmb* c, const char* valor) {
        c->set_value(QString::fromLatin1(valor));
        emit c->click();
    }
    // Every line of the example ticked, the receipt type and its one series chosen.
    void preparar(frm_emision_comprobante_cochera& f) {
        // Ticking has to come before the type, because the type list stays disabled while the
        // total is 0.00. A failed ASSERT here leaves only this helper, and the calling test goes
        // on.
        ASSERT_TRUE(f.init({}));
        cargar(f);
        for (const char* id : {"C000000011", "C000000012", "C000000013"}) f.marcar(fila(f, id));
        elegir(f.cmbdocumento, "004");
    }
};

TEST_F(EmisionCochera, AbreConElClienteGenericoYListaLasLineasDeLaFormaYElRango) {
    frm_emision_comprobante_cochera f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Registro de Cobro y Emisión de Comprobante por Cochera");
    EXPECT_EQ(f.cntcliente->txtIdPersona->text(), "00000000");
    EXPECT_EQ(f.cntcliente->txtDni->text(), "00000000");
    EXPECT_FALSE(f.cntcliente->txtRazSocial->text().isEmpty());
    EXPECT_EQ(f.cntfecemision->value(), QDate(2026, 6, 10));
    EXPECT_EQ(f.optigv->value(), 1);
    EXPECT_EQ(f.cmbtipo_items->currentIndex(), -1);
    EXPECT_FALSE(f.cmbdocumento->isEnabled()) << "total 0.00";
    // One open session: chosen and locked. Taxed income types that issue, not credit notes.
    EXPECT_EQ(f.cmbfondo->value(), "CT00000031|F03");
    EXPECT_FALSE(f.cmbfondo->isEnabled());
    QStringList tipos;
    for (int i = 0; i < f.cmbdocumento->count(); ++i) tipos << f.cmbdocumento->itemData(i).toString();
    // The comparison includes the order, so 002 has to come before 001.
    EXPECT_EQ(tipos, (QStringList{"002", "001", "004"}));

    cargar(f);
    QStringList ids;
    for (int i = 0; i < f.grditems->cursor().num_filas(); ++i) ids << f.grditems->cursor().valor(i, QStringLiteral("id_regitro")).texto();
    // C000000014 is left out by its payment form and C000000015 by its date.
    EXPECT_EQ(ids, (QStringList{"C000000011", "C000000012", "C000000013"}));
    EXPECT_EQ(montos(f), "0.00/0.00/0.00");
    // A second load replaces the rows instead of adding to them, so only the credit line remains.
    cargar(f, "CR");
    ASSERT_EQ(f.grditems->cursor().num_filas(), 1);
    EXPECT_EQ(f.grditems->cursor().valor(0, QStringLiteral("id_regitro")).texto(), "C000000014");
}

TEST_F(EmisionCochera, ElResumenYLasDosOpcionesSiguenALasMarcas) {
    frm_emision_comprobante_cochera f;
    ASSERT_TRUE(f.init({}));
    cargar(f);
    // The ticks go car, motorbike, car: the summary must merge the two cars although another type
    // was ticked between them.
    f.marcar(fila(f, "C000000011"));
    f.marcar(fila(f, "C000000013"));
    f.marcar(fila(f, "C000000012"));
    EXPECT_EQ(resumen(f), "002 AUTO 40.00; 001 MOTO 19.00");
    // Option 1 takes the tax out of the tariffs: 59.00 / 1.18 = 50.00, and 9.00 is the rest.
    EXPECT_EQ(montos(f), "50.00/9.00/59.00");
    EXPECT_TRUE(f.cmbdocumento->isEnabled());
    f.optigv->set_value(2);
    f.calcular();
    // Option 2 adds the tax on top: 59.00 * 0.18 = 10.62, so the total rises to 69.62.
    EXPECT_EQ(montos(f), "59.00/10.62/69.62");
    EXPECT_EQ(resumen(f), "002 AUTO 40.00; 001 MOTO 19.00") << "the lines carry the tariffs as registered";
    // marcar is a toggle: this second call on the motorbike's row takes its tick away.
    f.marcar(fila(f, "C000000013"));
    EXPECT_EQ(resumen(f), "002 AUTO 40.00");
    // A reload follows the ticks the lines arrive with, none.
    f.optigv->set_value(1);
    cargar(f);
    EXPECT_EQ(resumen(f), "");
    EXPECT_EQ(montos(f), "0.00/0.00/0.00");
    f.marcar_todos();
    EXPECT_EQ(montos(f), "50.00/9.00/59.00");
}

TEST_F(EmisionCochera, UnTipoDeUnaSerieLaEligeYBloqueaYOtroDeVariasLaAbre) {
    frm_emision_comprobante_cochera f;
    preparar(f);
    EXPECT_EQ(f.cmbserie->value(), "S05");
    EXPECT_FALSE(f.cmbserie->isEnabled());
    // The box shows the next number, padded to eight digits: the series counter stands at 7, so 8
    // is proposed.
    EXPECT_EQ(f.txtnumero->text(), "00000008");
    elegir(f.cmbdocumento, "002");
    EXPECT_TRUE(f.cmbserie->isEnabled());
    // With several series none is preselected, and the number stays blank until one is chosen.
    EXPECT_EQ(f.cmbserie->currentIndex(), -1);
    EXPECT_EQ(f.cmbserie->count(), 3);
    EXPECT_EQ(f.txtnumero->text(), "");
    elegir(f.cmbserie, "S21");
    EXPECT_EQ(f.txtnumero->text(), "00000004");
}

// Apart from the last, each case also breaks the condition checked next, so getting only its own
// message proves the order and that the checks stop at the first failure.
TEST_F(EmisionCochera, LasComprobacionesEnOrdenNoEscribenNada) {
    struct Caso {
        const char* mensaje;
        std::function<void(frm_emision_comprobante_cochera&)> quitar;
    };
    const Caso casos[] = {
        {"Seleccione items a facturar", [](frm_emision_comprobante_cochera& f) {
             f.cmbfondo->setCurrentIndex(-1);
             // marcar_todos leaves every line ticked, including those already ticked, so toggling
             // each row afterwards ends with none.
             f.marcar_todos();
             for (int i = 0; i < f.grditems->cursor().num_filas(); ++i) f.marcar(i);
         }},
        {"Seleccione fondo de operaciones", [](frm_emision_comprobante_cochera& f) {
             f.cmbfondo->setCurrentIndex(-1);
             f.cmbdocumento->setCurrentIndex(-1);
         }},
        {"Seleccione documento a emitir", [](frm_emision_comprobante_cochera& f) {
             f.cmbdocumento->setCurrentIndex(-1);
             f.cmbserie->setCurrentIndex(-1);
         }},
        {"Seleccione serie del documento a emitir", [](frm_emision_comprobante_cochera& f) {
             // Type 002 has several series, so choosing it leaves the series list with nothing
             // selected.
             elegir(f.cmbdocumento, "002");
             f.cntcliente->txtRazSocial->clear();
         }},
        {"Seleccione cliente", [](frm_emision_comprobante_cochera& f) { f.cntcliente->txtRazSocial->setText(QStringLiteral("   ")); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        frm_emision_comprobante_cochera f;
        preparar(f);
        k.quitar(f);
        // Drops whatever the preparation reported, so the list compared below holds only what
        // emitir said.
        msg().limpiar();
        f.emitir();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(documentos(), 0);
    }
}

TEST_F(EmisionCochera, UnaNegativaDelServidorDejaLaPantallaComoEstaba) {
    frm_emision_comprobante_cochera f;
    preparar(f);
    // Option 2 is not the one the form opens with, so a refusal that reset the form would show
    // here and in the amounts.
    f.optigv->set_value(2);
    f.calcular();
    // Another workstation billed a ticked line after it was listed.
    sentencia("UPDATE chc_cochera_detalle SET id_comprobante = 'D000000099' WHERE id_regitro = 'C000000012'");
    msg().limpiar();
    f.emitir();
    EXPECT_EQ(msg().textos(), QStringList{"El comprobante no se pudo generar"});
    EXPECT_EQ(documentos(), 0);
    // The counter is still at 7: the refused voucher used up no number.
    EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = 'S05'"), "7");
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(f.cmbdocumento->value(), "004");
    EXPECT_EQ(f.cmbserie->value(), "S05");
    EXPECT_EQ(f.cmbfondo->value(), "CT00000031|F03");
    EXPECT_EQ(f.optigv->value(), 2);
    EXPECT_EQ(f.cntfecemision->value(), QDate(2026, 6, 10));
    EXPECT_EQ(f.cntcliente->txtDni->text(), "00000000");
    QStringList marcas;
    for (int i = 0; i < f.grditems->cursor().num_filas(); ++i) marcas << f.grditems->cursor().valor(i, QStringLiteral("sel")).texto();
    EXPECT_EQ(marcas, (QStringList{"1", "1", "1"}));
    EXPECT_EQ(montos(f), "59.00/10.62/69.62");
}

TEST_F(EmisionCochera, ElMensajeDaElNumeroQueDioElServidor) {
    frm_emision_comprobante_cochera f;
    preparar(f);
    ASSERT_EQ(f.txtnumero->text(), "00000008");
    // Another workstation issues a voucher of the same series in between.
    parking::ComprobanteCochera otro;
    otro.fondo = QStringLiteral("CT00000031|F03");
    otro.id_doctrib = QStringLiteral("004");
    otro.id_serie = QStringLiteral("S05");
    otro.fec_emision = QDate(2026, 6, 10);
    otro.razsocial = QStringLiteral("CLIENTES VARIOS");
    otro.id_usuario = QStringLiteral("US002");
    // Bills the May line, which the open form does not list, so the form's own lines stay free and
    // only the number changes.
    otro.items = {{QStringLiteral("C000000015"), QStringLiteral("001"), QStringLiteral("AUTO"), zv::Decimal(5)}};
    const auto r = datos::DocEmitir().emitir_comprobante_cocehera(*parking::texto_comprobante_cochera(otro, zv::Decimal(18)));
    // This voucher must go through and take number 8, otherwise the form would get 8 itself and
    // the test would prove nothing.
    ASSERT_TRUE(r && r->valor(0, 0).texto() == "1");
    msg().limpiar();
    f.emitir();
    // The form still proposed 8 when emitir was called; the message has to carry the 9 the server
    // assigned.
    EXPECT_EQ(msg().textos(), QStringList{"004: R005-00000009 SE HA GENERADO SATASIFACTORIAMENTE"});
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QString id = f.retorno.texto();
    EXPECT_EQ(cabecera(id), "R005-00000009 50.00/9.00/59.00 0.00 59.00 CT0 10/06/2026");
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', id_persona, numdni, razsocial) FROM ctb_docemitidos_cab WHERE id_documento = ?", {Valor(id)}),
              "00000000|00000000|" + f.cntcliente->txtRazSocial->text());
    // Exactly the three ticked lines carry this document's id.
    EXPECT_EQ(marcadas(id), "C000000011,C000000012,C000000013");
}

}  // namespace
