// frm_genera_comprob_cochera offscreen: the choices and their locks, "Cargar Items" with its
// checks, the factor in two places, the credit and cash documents, the customer's number, and a
// failure part-way that leaves nothing written.
#include "cajas_prueba.h"
#include "comprobantes_prueba.h"
#include "parking/frm_genera_comprob_cochera.h"
#include "ui/modelo_cursor.h"

namespace {

using parking::frm_genera_comprob_cochera;
using zv::Valor;

// Fixture for a form that works in two stages: the choices are made first, then cargar_items
// checks and locks them and lists the lines, and only then can lines be ticked and emitir called.
// The tests follow that order and check both the widgets and the rows written. Three cash lines
// add up to 59.00; the credit line is there to be filtered out.
class GeneraComprob : public parking::prueba::BaseComprobantes {
protected:
    void SetUp() override {
        BaseComprobantes::SetUp();
        linea("C000000011", "AAA111", "001", "20.00");
        linea("C000000012", "AAA112", "001", "20.00");
        linea("C000000013", "MMM113", "003", "19.00");
        linea("C000000014", "CCC114", "002", "8.00", "CR");
    }
    static void elegir(ui::cmb* c, const char* valor) {
        c->set_value(QString::fromLatin1(valor));
        emit c->click();
    }
    // The receipt type, its series, the condition, cash lines of June; loaded when `cargar`.
    static void preparar(frm_genera_comprob_cochera& f, const char* condicion = "CT0", bool cargar = true) {
        // With `cargar` false the form stops before loading, so a test can still change the fields
        // that loading locks. The customer stays the generic one unless the test replaces it.
        ASSERT_TRUE(f.init({}));
        elegir(f.cmbdocumento, "004");
        elegir(f.cmbcondicion, condicion);
        // This is the payment form of the lines to list, separate from the condition of the
        // document: the credit test also bills cash lines.
        f.cmbtipo_items->set_value(QStringLiteral("CT"));
        f.cntdesde->mostrar_fecha(QDate(2026, 6, 1));
        f.cnthasta->mostrar_fecha(QDate(2026, 6, 30));
        if (cargar) f.cargar_items();
    }
    static void marcar(frm_genera_comprob_cochera& f, std::initializer_list<const char*> ids) {
        // Rows are found by key, so lines must be loaded before this is called. As the form
        // toggles, naming a line twice would untick it.
        for (const char* id : ids) f.marcar(f.grditems->cursor().localizar(QStringLiteral("id_regitro"), Valor(id)));
    }
    // The form leaves the new document's id in retorno; the tests take an empty text to mean that
    // nothing was issued.
    static QString emitido(const frm_genera_comprob_cochera& f) { return f.retorno.texto(); }
};

TEST_F(GeneraComprob, AbreConElClienteGenericoYLasEleccionesSeBloqueanAlCargar) {
    frm_genera_comprob_cochera f;
    ASSERT_TRUE(f.init({}));
    EXPECT_EQ(f.windowTitle(), "Emisión de Comprobante de Servicio de Cochera");
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.txtnumdoc->text(), "00000000");
    EXPECT_EQ(f.txtrazsocial->text(), "CLIENTES VARIOS");
    // Nothing can be issued until a load has succeeded; the second form below shows the button
    // enabled.
    EXPECT_FALSE(f.btnemitir->isEnabled());
    // Income types that issue and are not credit notes, taxed or not.
    QStringList tipos;
    for (int i = 0; i < f.cmbdocumento->count(); ++i) tipos << f.cmbdocumento->itemData(i).toString();
    EXPECT_EQ(tipos, (QStringList{"002", "001", "004", "005"}));
    // A type with two active series (and an inactive one) leaves the list open; one with one
    // active series chooses and locks it; an untaxed type locks the IGV box unticked.
    elegir(f.cmbdocumento, "002");
    // Only active series count here. The inactive one must not appear, or a type with a single
    // active series would no longer be locked to it.
    EXPECT_EQ(f.cmbserie->count(), 2);
    EXPECT_TRUE(f.cmbserie->isEnabled());
    EXPECT_TRUE(f.chkigv->isChecked());
    EXPECT_TRUE(f.chkigv->isEnabled());
    elegir(f.cmbdocumento, "005");
    EXPECT_FALSE(f.chkigv->isChecked());
    EXPECT_FALSE(f.chkigv->isEnabled());
    elegir(f.cmbdocumento, "004");
    EXPECT_EQ(f.cmbserie->value(), "S05");
    EXPECT_FALSE(f.cmbserie->isEnabled());
    EXPECT_EQ(f.txtnumero->text(), "00000008");
    // The number box: another number empties the name, the generic one brings it back.
    f.txtnumdoc->setText(QStringLiteral("20601234567"));
    // Called by hand, as leaving the box would do. The name must go, so that the generic name is
    // not issued with another customer's number.
    f.salir_numdoc();
    EXPECT_EQ(f.txtrazsocial->text(), "");
    // The spaces check that the number is trimmed before it is compared with the generic one.
    f.txtnumdoc->setText(QStringLiteral(" 00000000 "));
    f.salir_numdoc();
    EXPECT_EQ(f.txtrazsocial->text(), "CLIENTES VARIOS");
    // Cash fills the fund list (one open fund: chosen, locked); credit empties it.
    elegir(f.cmbcondicion, "CT0");
    EXPECT_EQ(f.cmbfondo->value(), "CT00000031|F03");
    EXPECT_FALSE(f.cmbfondo->isEnabled());
    elegir(f.cmbcondicion, "C15");
    // The list is locked under both conditions, so it is the empty value that tells credit from
    // cash.
    EXPECT_EQ(f.cmbfondo->value(), "");
    EXPECT_FALSE(f.cmbfondo->isEnabled());

    // A fresh form, because the first one has been through several types and conditions and was
    // never loaded.
    frm_genera_comprob_cochera g;
    preparar(g);
    EXPECT_EQ(g.grditems->cursor().num_filas(), 3);
    EXPECT_EQ(g.grdresumen->cursor().num_filas(), 0);
    // The series list is not among these because type 004 has a single series and had already
    // locked it.
    for (QWidget* w : std::initializer_list<QWidget*>{g.cmbdocumento, g.cntfecemision, g.cmbcondicion, g.cmbfondo, g.txtnumdoc,
                                                      g.txtrazsocial, g.cmbtipo_items, g.cntdesde, g.cnthasta, g.btncargar})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(g.btnemitir->isEnabled());
    // C000000012 is ticked last on purpose: it is the middle row, index 1, so a grid that jumped
    // to the first or last row would fail the check below.
    marcar(g, {"C000000011", "C000000013", "C000000012"});
    const zv::Cursor& r = g.grdresumen->cursor();
    ASSERT_EQ(r.num_filas(), 2);
    // The count is a plain 2 here, not padded to three digits, and 20.00 + 20.00 gives 40.00.
    EXPECT_EQ(r.valor(0, 0).texto() + u' ' + r.valor(0, 1).texto() + u' ' + r.valor(0, 2).numero().texto(2), "2 AUTO 40.00");
    EXPECT_EQ(g.grditems->fila_actual(), 1) << "a double click keeps the current row";
}

// The first seven cases also break a later condition, so the single message expected shows which
// check runs first. The last two break just their own.
TEST_F(GeneraComprob, CargarItemsCompruebaEnOrden) {
    struct Caso {
        const char* mensaje;
        std::function<void(frm_genera_comprob_cochera&)> quitar;
    };
    const Caso casos[] = {
        {"Seleccione Documento a Emitir", [](frm_genera_comprob_cochera& f) {
             f.cmbdocumento->setCurrentIndex(-1);
             f.txtnumero->clear();
         }},
        {"Debe de Seleccionar Serie del documento a emitir", [](frm_genera_comprob_cochera& f) {
             // The series check is triggered by the empty number box: the series list itself still
             // has S05 selected.
             f.txtnumero->clear();
             f.txtnumdoc->clear();
         }},
        {"Ingrese Ruc o DNI del Cliente", [](frm_genera_comprob_cochera& f) {
             // Spaces alone count as an empty number.
             f.txtnumdoc->setText(QStringLiteral("  "));
             f.txtrazsocial->clear();
         }},
        {"Ingrese Razón Social", [](frm_genera_comprob_cochera& f) {
             f.txtrazsocial->clear();
             f.cmbtipo_items->setCurrentIndex(-1);
         }},
        {"Seleccione el tipo de Items", [](frm_genera_comprob_cochera& f) {
             f.cmbtipo_items->setCurrentIndex(-1);
             f.cntdesde->set_value(std::nullopt);
         }},
        {"Ingrese Inicio de Periodo de Busqueda", [](frm_genera_comprob_cochera& f) {
             f.cntdesde->set_value(std::nullopt);
             f.cnthasta->set_value(std::nullopt);
         }},
        {"Ingrese Fin de Periodo de Busqueda", [](frm_genera_comprob_cochera& f) {
             f.cnthasta->set_value(std::nullopt);
             f.cmbcondicion->setCurrentIndex(-1);
         }},
        {"Seleccione Condición de Pago", [](frm_genera_comprob_cochera& f) { f.cmbcondicion->setCurrentIndex(-1); }},
        {"Seleccione el fondo de operaciones", [](frm_genera_comprob_cochera& f) { f.cmbfondo->setCurrentIndex(-1); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        frm_genera_comprob_cochera f;
        // Prepared without loading, since a successful load would lock the fields that the case is
        // about to spoil.
        preparar(f, "CT0", false);
        k.quitar(f);
        msg().limpiar();
        f.cargar_items();
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        // A refused load locks nothing: the user can correct the field and press the button again,
        // and issuing stays disabled.
        EXPECT_TRUE(f.btncargar->isEnabled());
        EXPECT_FALSE(f.btnemitir->isEnabled());
    }
}

// Credit with the tax added on top, for a customer with an eleven-digit number. These values are
// set before cargar_items because it locks the date, number and name boxes.
TEST_F(GeneraComprob, CreditoASieteDiasSinIgvEnLosMontos) {
    frm_genera_comprob_cochera f;
    preparar(f, "C07", false);
    f.cntfecemision->mostrar_fecha(QDate(2026, 6, 25));
    f.txtnumdoc->setText(QStringLiteral("20601234567"));
    f.txtrazsocial->setText(QStringLiteral("TRANSPORTES ANDINOS SAC"));
    f.chkigv->setChecked(false);
    f.cargar_items();
    marcar(f, {"C000000011", "C000000012", "C000000013"});
    msg().limpiar();
    f.emitir();
    EXPECT_EQ(msg().textos(), QStringList{"DOCUMENTO: RECIBO DE COCHERA: R005 - 00000008 fue emitido correctamente"});
    const QString id = emitido(f);
    ASSERT_FALSE(id.isEmpty());
    // 59.00 * 0.18 = 10.62 is added to make 69.62. All of it is pending and none paid, and seven
    // days after 25 June falls on 2 July.
    EXPECT_EQ(cabecera(id), "R005-00000008 59.00/10.62/69.62 69.62 0.00 C07 02/07/2026");
    // The eleven digits go to numruc, so id_persona and numdni stay empty. For the generic
    // customer of the cash test it is the other way round.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', id_persona, numdni, numruc, razsocial, glosa, estado_sunat, id_resumencomp)"
                    " FROM ctb_docemitidos_cab WHERE id_documento = ?", {Valor(id)}),
              "||20601234567|TRANSPORTES ANDINOS SAC|COMPROBANTE GENERADO POR REGISTRO DE INGRESO A COCHERA|000|0000000000");
    // The two blanks closing each entry are the places of the fund and the session, both empty on
    // credit. The lines add up to the header: 7.20 + 3.42 = 10.62.
    EXPECT_EQ(lineas(id), "002 AUTO|40.00/7.20/47.20  ; 001 MOTO|19.00/3.42/22.42  ");
    // DISTINCT folds equal lines together, so a single result proves that both lines carry the
    // same values.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT CONCAT(id_detorden, '|', id_concepto, '|', desc_concepto, '|', fecmovcj, '|',"
                    " percontab)) FROM ctb_docemitidos_det WHERE id_documento = ?", {Valor(id)}),
              "XXXXXXXXXX|0190|SERVICIO DE COHERA|2026-06-25|XXXXXX");
    EXPECT_EQ(marcadas(id), "C000000011,C000000012,C000000013");
}

TEST_F(GeneraComprob, ContadoConIgvYUnFactorDeDosCifras) {
    // 18.5 % gives the factor 1.19: 59.00 / 1.19 = 49.58 on the header.
    zv::ctx().oparametros->set(QStringLiteral("set05"), Valor(*zv::Decimal::desde_texto(QStringLiteral("18.5"))));
    frm_genera_comprob_cochera f;
    preparar(f);
    ASSERT_TRUE(f.chkigv->isChecked());
    marcar(f, {"C000000011", "C000000012", "C000000013"});
    // The balance is read before and after issuing, so the check does not depend on what the fund
    // held at the start.
    const auto fondo = [] { return texto("SELECT CAST(saldo_actual AS DECIMAL(12,2)) FROM cja_fondoopera_cab WHERE id_fondo = 'F03'"); };
    const QString antes = fondo();
    f.emitir();
    const QString id = emitido(f);
    ASSERT_FALSE(id.isEmpty()) << msg().textos().join(u'\n').toStdString();
    // The factor 1.185 is rounded to 1.19 before dividing. Unrounded it would give 49.79 instead
    // of 49.58, so the test tells the two apart.
    EXPECT_EQ(cabecera(id), "R005-00000008 49.58/9.42/59.00 0.00 59.00 CT0 10/06/2026");
    // The cash went into the session's fund.
    EXPECT_EQ((*zv::Decimal::desde_texto(fondo()) - *zv::Decimal::desde_texto(antes)).texto(2), "59.00");
    // The same factor applies per line: 40.00 / 1.19 = 33.61 and 19.00 / 1.19 = 15.97. Together
    // they make the header's 49.58, with no cent to adjust.
    EXPECT_EQ(lineas(id), "002 AUTO|33.61/6.39/40.00 F03 CT00000031; 001 MOTO|15.97/3.03/19.00 F03 CT00000031");
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', id_persona, numdni, numruc) FROM ctb_docemitidos_cab WHERE id_documento = ?", {Valor(id)}),
              "00000000|00000000|");
}

// A DNI has eight digits and a RUC eleven, so ten, nine and seven digits are neither.
TEST_F(GeneraComprob, ElClienteDebeSerUnDniOUnRuc) {
    for (const char* numero : {"1234567890", "123456789", "1234567"}) {
        SCOPED_TRACE(numero);
        frm_genera_comprob_cochera f;
        preparar(f, "CT0", false);
        f.txtnumdoc->setText(QString::fromLatin1(numero));
        f.txtrazsocial->setText(QStringLiteral("ALGUIEN"));
        // Loading lets these numbers through, as it only asks for one to be present; the length is
        // judged when issuing.
        f.cargar_items();
        msg().limpiar();
        f.emitir();
        // The missing tick is reported before the bad customer number, which shows the order of
        // the two checks in emitir.
        EXPECT_EQ(msg().textos(), QStringList{"Debe de seleccionar al menos un item"});
        marcar(f, {"C000000011"});
        msg().limpiar();
        f.emitir();
        EXPECT_EQ(msg().textos(), QStringList{"No se puede generar el comprobante, datos del cliente incorrectos"});
        EXPECT_EQ(documentos(), 0);
    }
}

TEST_F(GeneraComprob, UnaFallaEnLaSegundaLineaNoDejaNada) {
    // A trigger makes the database itself fail on the motorbike line. By then the car line has
    // been inserted, so there is real work to roll back.
    cashdesk::prueba::FalloForzado fallo(QStringLiteral("zz_falla_segunda_linea"),
                                      QStringLiteral("BEFORE INSERT ON ctb_docemitidos_det FOR EACH ROW BEGIN"
                                                     " IF NEW.adicional_concepto LIKE '%MOTO' THEN SIGNAL SQLSTATE '45000'"
                                                     " SET MESSAGE_TEXT = 'falla forzada'; END IF; END"));
    // Without the trigger the voucher would be issued normally, so the test stops here if it could
    // not be created.
    ASSERT_TRUE(fallo.ok());
    frm_genera_comprob_cochera f;
    preparar(f);
    marcar(f, {"C000000011", "C000000013"});
    msg().limpiar();
    f.emitir();
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(msg().textos().join(u'\n').contains("falla forzada")) << msg().textos().join(u'\n').toStdString();
    // Header, lines, series number and line marks have to be undone together. A leftover in one of
    // them would leave a gap in the numbering or a line billed to no document.
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_det"), "0");
    EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = 'S05'"), "7");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM chc_cochera_detalle WHERE id_comprobante <> '0000000000'"), "0");
}

TEST_F(GeneraComprob, UnaLineaFacturadaEntretantoNoSeFacturaDosVeces) {
    frm_genera_comprob_cochera f;
    preparar(f);
    marcar(f, {"C000000011", "C000000013"});
    // Done after loading and ticking, so the form still shows the line as free and only a check at
    // issue time can notice.
    sentencia("UPDATE chc_cochera_detalle SET id_comprobante = 'D000000099' WHERE id_regitro = 'C000000013'");
    f.emitir();
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(documentos(), 0);
    // The other document keeps its line: the mark is not overwritten.
    EXPECT_EQ(texto("SELECT id_comprobante FROM chc_cochera_detalle WHERE id_regitro = 'C000000013'"), "D000000099");
    // The free line stays unbilled too, so the voucher is refused whole rather than issued for the
    // lines that remain.
    EXPECT_EQ(texto("SELECT id_comprobante FROM chc_cochera_detalle WHERE id_regitro = 'C000000011'"), "0000000000");
}

}  // namespace
