// The two order-voucher screens and the cash dialog offscreen, as the assignment, renewal and
// settlement screens open them with an order id: the ticked lines paid and named by their voucher
// lines, the order and the fund moved by the voucher, a partial issue reloading what is left, the
// grouping by document type with one cash dialog each, and the answers "S" and "X".
#include <gtest/gtest.h>

#include "billing/frm_comprobantes_anteriores.h"
#include "billing/objeto_dialogo.h"
#include "vales_prueba.h"

namespace {

using billing::frm_generar_comprobante_pago;
using billing::frm_procesar_cobro;
using billing::frm_recibe_dinero;
using billing::prueba::dec;
using zv::Valor;

// Drives the two voucher screens and the cash dialog without a display: a test sets widget values,
// presses the buttons and then reads the tables back with SQL. Dialogs that open in the middle of
// a click are answered by handlers queued in guion beforehand under the screen's name, so the
// queueing has to come before the click. Messages gather in msg() and print calls in impresiones,
// and the tests compare both with exact lists.
class ComprobantesOrden : public billing::prueba::PantallasVales {
protected:
    // The click is emitted by hand after the value is set, so the handlers tied to it run with the
    // new type in place. The series goes in last, once those handlers have run. Left out, the
    // screen's own choice stands, which is how type 03 ends up with B001.
    static void elegir_tipo(frm_generar_comprobante_pago& f, const char* tipo, const char* serie = nullptr) {
        f.cntdocseremitido1->CmbDocumento->set_value(QString::fromLatin1(tipo));
        emit f.cntdocseremitido1->CmbDocumento->click();
        if (serie) f.cntdocseremitido1->CmbSerie->set_value(QString::fromLatin1(serie));
    }
    // Expects the lines to be ticked already: the equals button takes the received amount from the
    // current total, so ticking another line afterwards would leave the two apart.
    static void emitir(frm_generar_comprobante_pago& f) {
        f.cmbfondo->set_value(QStringLiteral("F01"));
        f.btnigual->click();
        f.btnemitir->click();
    }
    // The cash dialog confirmed with the amount received exactly.
    void recibir_exacto() {
        // One queued handler answers one opening, so a test that expects two dialogs calls this
        // twice. The cast is to a reference and throws if a different form arrives under that
        // name.
        guion->responder(QStringLiteral("frm_recibe_dinero"), [](ui::form_base& p) {
            auto& d = dynamic_cast<frm_recibe_dinero&>(p);
            d.btnigual->click();
            d.btnconfirmar->click();
        });
    }
    // Joins the voucher's lines to the order lines they pay, so a line that pays no order line
    // would not show up here. The last field is 1 when the order line points back at this voucher
    // line. CONCAT_WS drops NULLs together with their separator, so an empty field in the expected
    // text means an empty string was stored.
    static QString lineas_voucher(const QString& id) {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS('|', d.id_ordcobro_det, d.subtotal, d.impuesto, d.monto, d.id_medluz,"
                     " d.id_perafecta, d.id_pergenera, d.id_fondo_cab, CAST(l.saldo AS DECIMAL(12,2)), l.id_regmovcaja = d.id_registro)"
                     " ORDER BY d.id_registro SEPARATOR ' ; ') FROM ctb_doctrib_emite_det d"
                     " JOIN cja_recibo_det l ON l.id_registro = d.id_ordcobro_det WHERE d.id_documento = ?",
                     {id});
    }
    // The CONCAT with an empty string turns the amount into text inside the query, which keeps
    // both decimals: 60.00 and not 60.
    static QString saldo_orden(const char* id) {
        return texto("SELECT CONCAT(CAST(saldo AS DECIMAL(12,2)), '') FROM cja_recibo_cab WHERE id_registro = ?", {QString::fromLatin1(id)});
    }
};

// Order O000000001 owes 40 and 20. Ticking both makes one voucher of 60.00, brings the order to
// zero and takes the fund from 1000 to 1060.
TEST_F(ComprobantesOrden, DosLineasMarcadasSePaganEnUnComprobanteYLaPantallaRespondeS) {
    frm_generar_comprobante_pago vacio;
    // An empty order id makes init answer false, so the caller learns there is nothing to show.
    EXPECT_FALSE(vacio.init({Valor(QString())}));
    frm_generar_comprobante_pago f;
    ASSERT_TRUE(f.init({Valor(QStringLiteral("O000000001"))}));
    // "X" is already in place before the user does anything, so a screen closed without issuing
    // answers that way.
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("X"));
    EXPECT_EQ(f.txtidpersona->text() + u'|' + f.txtdni->text() + u'|' + f.txtruc->text(), QStringLiteral("S0000041|41414141|"));
    EXPECT_EQ(f.cmbfondo->value(), QString());
    f.marcar(0);
    f.marcar(1);
    EXPECT_EQ(f.txttotal->valor().texto(2), QStringLiteral("60.00"));
    elegir_tipo(f, "03");
    // The print choice is asked for inside the issue click, so its answer has to be waiting by
    // then. A 2 leads to one print call, while the next test sends 0 and gets the cancelled
    // message.
    guion->responder_con(QStringLiteral("frm_sel_impresion"), Valor(2));
    emitir(f);
    EXPECT_TRUE(msg().textos().isEmpty()) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("S"));
    // Nothing is left to pay on the order, so the screen closes by itself. With lines still open
    // it stays and reloads, as the next test shows.
    EXPECT_TRUE(f.cerrado());
    const QString id = texto("SELECT id_documento FROM ctb_doctrib_emite_cab");
    EXPECT_EQ(impresiones, QStringList{QStringLiteral("emision_documento_tributario(") + id + u')'});
    // The prices include an 18% tax: 60 / 1.18 = 50.847458, and the remaining 9.152542 is the tax.
    // The received amount equals the total, so the change is zero.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', id_doctrib, serie, numero, id_persona, numdni, numruc, subtotal, impuesto, total,"
                    " estado_sunat, monto_recibido, vuelto_entregado) FROM ctb_doctrib_emite_cab"),
              QStringLiteral("03|B001|00000011|S0000041|41414141||50.847458|9.152542|60.000000|KO|60.000000|0.000000"));
    // The tax is split line by line, and the parts add up to the header: 33.898305 + 16.949153 =
    // 50.847458. Of the two periods, 202607 is the month of issue and the second is the order
    // line's own, 202605 and 202606 here.
    EXPECT_EQ(lineas_voucher(id), QStringLiteral("L000000011|33.898305|6.101695|40.000000||202607|202605|F01|0.00|1 ; "
                                                 "L000000012|16.949153|3.050847|20.000000|M000000001|202607|202606|F01|0.00|1"));
    EXPECT_EQ(saldo_orden("O000000001"), QStringLiteral("0.00"));
    EXPECT_EQ(fondo("F01"), QStringLiteral("1060.00"));
}

// The order has three lines worth 50 in total. Paying the 10.00 line first leaves 40.00 on a
// reloaded screen, and a second voucher then settles the rest.
TEST_F(ComprobantesOrden, UnaDeTresLineasRecargaLasOtrasDosQueLuegoRespondenS) {
    frm_generar_comprobante_pago f;
    ASSERT_TRUE(f.init({Valor(QStringLiteral("O000000002"))}));
    // The first click ticks the three lines and the second unticks them. The total has to follow
    // both ways, from 50.00 back to 0.00.
    f.chktodos->click();
    EXPECT_EQ(f.txttotal->valor().texto(2), QStringLiteral("50.00"));
    f.chktodos->click();
    EXPECT_EQ(f.txttotal->valor().texto(2), QStringLiteral("0.00"));
    f.marcar(0);
    elegir_tipo(f, "RI", "SRI");
    // Cancelling the print does not undo the voucher: the order balance below has already dropped
    // to 40.00.
    guion->responder_con(QStringLiteral("frm_sel_impresion"), Valor(0));
    emitir(f);
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Impresión Cancelada")});
    EXPECT_FALSE(f.cerrado());
    // Lines remain unpaid, so the answer stays "X" although a voucher has been written. It turns
    // to "S" with the voucher that settles the last of them.
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("X"));
    EXPECT_EQ(f.lineas().num_filas(), 2);
    // The sum of the sel column is the number of ticked rows, so zero shows that the reload
    // brought the remaining lines back unticked.
    EXPECT_EQ(f.lineas().sumar(QStringLiteral("sel")), zv::Decimal(0));
    EXPECT_EQ(f.txttotal->valor().texto(2) + u'|' + f.txtrecibido->valor().texto(2) + u'|' + f.txtvuelto->valor().texto(2),
              QStringLiteral("0.00|0.00|0.00"));
    // Type and fund are blank again after the reload, so the second issue has to choose both anew.
    EXPECT_EQ(f.cntdocseremitido1->CmbDocumento->value(), QString());
    EXPECT_EQ(f.cmbfondo->value(), QString());
    EXPECT_EQ(saldo_orden("O000000002"), QStringLiteral("40.00"));
    f.chktodos->click();
    elegir_tipo(f, "RI", "SRI");
    guion->responder_con(QStringLiteral("frm_sel_impresion"), Valor(0));
    emitir(f);
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("S"));
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(saldo_orden("O000000002"), QStringLiteral("0.00"));
    // Type RI carries no tax, so subtotal and total match in both vouchers. The numbers follow one
    // another within the series, and 10 + 40 gives the 50 that the fund gained.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(numero, '=', CAST(total AS DECIMAL(12,2)), '/', CAST(subtotal AS DECIMAL(12,2)))"
                    " ORDER BY numero) FROM ctb_doctrib_emite_cab"),
              QStringLiteral("00000001=10.00/10.00,00000002=40.00/40.00"));
    EXPECT_EQ(fondo("F01"), QStringLiteral("1050.00"));
}

// The cases start from a fresh screen on the same order and spoil one input. With nothing ticked
// the amount is zero too, yet the message about the lines comes out alone, so that check runs
// ahead of the one on the amount.
TEST_F(ComprobantesOrden, LasNegativasDeLaEmisionEnSuOrden) {
    struct Caso {
        const char* caso;
        const char* tipo;
        bool marcar;
        const char* fondo;
        const char* recibido;  // "=": the equals button
        const char* mensaje;
    };
    // Row 0 of the order is worth 40.00, which makes 39 one short of the total. Fund F02 exists
    // for the screen but has no cash session opened by this user, and the person on this order has
    // no RUC for an invoice.
    const Caso casos[] = {
        {"sin tipo", "", true, "F01", "=", "Seleccione el comprobante a emitir"},
        {"nada marcado", "03", false, "F01", "=", "Debe de Seleccionar la menos un item"},
        {"sin fondo", "03", true, "", "=", "Debe de selecionar un Fondo de Operaciones a Afectarse"},
        {"sin recibido", "03", true, "F01", "0", "Debe de ingresar el monto recibido"},
        {"recibido bajo el total", "03", true, "F01", "39", "Error de calculo en el vuelto"},
        {"factura a una persona sin RUC", "01", true, "F01", "=", "El Documento no se puede generar por que no cuenta con RUC"},
        {"fondo sin caja del usuario", "03", true, "F02", "=", "El fondo de operaciones no tiene una caja aperturada por el usuario"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        frm_generar_comprobante_pago f;
        ASSERT_TRUE(f.init({Valor(QStringLiteral("O000000001"))}));
        if (k.marcar) f.marcar(0);
        // With an empty type the combo is not touched at all, so no click handler runs and the
        // screen keeps its opening state.
        if (*k.tipo) elegir_tipo(f, k.tipo);
        f.cmbfondo->set_value(QString::fromLatin1(k.fondo));
        // Wrapping the pointer in a QByteArray compares the characters. A plain == between two
        // const char* would compare addresses.
        if (QByteArray(k.recibido) == "=")
            f.btnigual->click();
        else
            f.txtrecibido->set_valor(dec(k.recibido));
        // Clears whatever the preparation may have reported, so the list checked below holds just
        // what the issue click said.
        msg().limpiar();
        f.btnemitir->click();
        // The list must have exactly one entry: a failed check ends the attempt, and later checks
        // do not add their own messages.
        EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(escritos(), 0);
        EXPECT_FALSE(f.cerrado());
    }
}

// The order's lines need two document types: 30 and 20 go to an invoice, 15 to a receipt. One
// press of the button issues both vouchers, with a cash dialog for each, and settles the 65.
TEST_F(ComprobantesOrden, ProcesarCobroEmiteUnComprobantePorTipoConSuDialogoDeEfectivo) {
    frm_procesar_cobro vacio;
    EXPECT_FALSE(vacio.init({Valor(QString())}));
    frm_procesar_cobro f;
    ASSERT_TRUE(f.init({Valor(QStringLiteral("O000000003"))}));
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("X"));
    ASSERT_EQ(f.lsttipos->count(), 2);
    EXPECT_EQ(f.lsttipos->texto_mostrado(), QStringLiteral("FACTURA"));
    // The total shown belongs to the type selected in the list, the invoice's 30 + 20, and not to
    // the whole order's 65.
    EXPECT_EQ(f.txttotal->valor().texto(2), QStringLiteral("50.00"));
    recibir_exacto();
    recibir_exacto();
    // The screen asks about printing after a voucher is issued, so the question can come twice. A
    // default answer covers both without queueing them one by one.
    msg().respuesta_por_omision = zv::Respuesta::No;
    f.btnemitir->click();
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // further macro arguments.
    EXPECT_EQ(guion->pantallas(), (QStringList{QStringLiteral("frm_recibe_dinero"), QStringLiteral("frm_recibe_dinero")}));
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("S"));
    EXPECT_TRUE(f.cerrado());
    // The tax is worked out per voucher: 50 / 1.18 = 42.372881 and 15 / 1.18 = 12.711864. The
    // person's RUC and business name go on the receipt as well as on the invoice.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', id_doctrib, serie, numero, id_persona, numdni, numruc, razonsocial,"
                    " subtotal, impuesto, total, estado_sunat) ORDER BY id_documento SEPARATOR ' ; ') FROM ctb_doctrib_emite_cab"),
              QStringLiteral("01|F001|00000021|S0000042|42424242|20424242421|SAC COMERCIAL ANDINA|42.372881|7.627119|50.000000|NO ; "
                             "03|B001|00000011|S0000042|42424242|20424242421|SAC COMERCIAL ANDINA|12.711864|2.288136|15.000000|NO"));
    // The invoice is issued first and so has the lower id.
    const QString primero = texto("SELECT MIN(id_documento) FROM ctb_doctrib_emite_cab");
    EXPECT_EQ(lineas_voucher(primero), QStringLiteral("L000000031|25.423729|4.576271|30.000000||202607|202607|F01|0.00|1 ; "
                                                      "L000000032|16.949153|3.050847|20.000000||202607|202607|F01|0.00|1"));
    EXPECT_EQ(saldo_orden("O000000003"), QStringLiteral("0.00"));
    EXPECT_EQ(fondo("F01"), QStringLiteral("1065.00"));
    EXPECT_EQ(msg().textos().first(), QStringLiteral("Se Proceso el cobro la Orden: I001 - 00000003\rSe Genero: FACTURA: F001 - "
                                                     "00000021\r¿Desea Impimir el Comprobante?"));
}

// A group that cannot be issued, or whose dialog is not confirmed, is skipped without stopping the
// run, and the screen answers "S" in either case. A caller therefore cannot read "S" from this
// screen as proof that the order was paid.
TEST_F(ComprobantesOrden, ProcesarCobroPasaPorAltoUnTipoSinSerieYUnDialogoNoConfirmado) {
    ASSERT_GE(sentencia(QStringLiteral("DELETE FROM ctb_serie_doc WHERE id_documento = '01'")), 0);
    frm_procesar_cobro f;
    ASSERT_TRUE(f.init({Valor(QStringLiteral("O000000003"))}));
    // One handler is enough: the type without a series is passed over before its cash dialog would
    // open.
    recibir_exacto();
    f.btnemitir->click();
    EXPECT_TRUE(msg().textos().contains(QStringLiteral("No existen series seteadas para este comprobante")));
    EXPECT_EQ(f.retorno.texto(), QStringLiteral("S"));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(id_doctrib) FROM ctb_doctrib_emite_cab"), QStringLiteral("03"));
    // Just the receipt's 15 was paid, so 65 - 15 = 50 is still owed.
    EXPECT_EQ(saldo_orden("O000000003"), QStringLiteral("50.00"));
    // The dialog closed without "Confirmar": no voucher, and still "S".
    frm_procesar_cobro g;
    ASSERT_TRUE(g.init({Valor(QStringLiteral("O000000001"))}));
    g.btnemitir->click();
    EXPECT_EQ(g.retorno.texto(), QStringLiteral("S"));
    EXPECT_EQ(saldo_orden("O000000001"), QStringLiteral("60.00"));
}

// The record o carries data both ways: the type and the amount go in, and on confirming the dialog
// writes the series, fund, received amount and issue date back into it. Procesado goes in as "N"
// and turns to "S" when the dialog is confirmed.
TEST_F(ComprobantesOrden, ElDialogoDeEfectivoCalculaElVueltoYExigeLoRecibido) {
    zv::Registro o;
    o.set(QStringLiteral("Procesado"), Valor(QStringLiteral("N")));
    o.set(QStringLiteral("Id_Documento"), Valor(QStringLiteral("03")));
    o.set(QStringLiteral("Monto"), Valor(dec("35")));
    // Captured by reference and filled while the dialog is open. The handler runs inside
    // abrir_con_objeto, so the list outlives it.
    QStringList vistos;
    guion->responder(QStringLiteral("frm_recibe_dinero"), [&vistos](ui::form_base& p) {
        auto& d = dynamic_cast<frm_recibe_dinero&>(p);
        vistos << d.txtdocumento->text() << d.cmbserie->texto_mostrado() << QString::number(d.cmbserie->isEnabled())
               << d.cmbfondo->value();
        // Nothing has been received yet, so this first confirmation is refused with the one
        // message checked below, and the dialog stays open for the steps that follow.
        d.btnconfirmar->click();
        d.txtrecibido->set_valor(dec("20"));
        // 20 received against 35 due gives a change of -15.00. A shortfall is shown as a negative
        // figure and not cut off at zero.
        d.calcular_vuelto();
        vistos << d.txtvuelto->valor().texto(2);
        d.btnigual->click();
        vistos << d.txtrecibido->valor().texto(2) + u'/' + d.txtvuelto->valor().texto(2);
        d.btnconfirmar->click();
    });
    ASSERT_TRUE(billing::abrir_con_objeto(QStringLiteral("frm_recibe_dinero"), o));
    EXPECT_EQ(vistos, (QStringList{"BOLETA DE VENTA", "B001", "0", "F01", "-15.00", "35.00/0.00"}));
    EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Error en el ingreso de Monto Recibido")});
    EXPECT_EQ(o.get(QStringLiteral("Procesado")).texto(), QStringLiteral("S"));
    EXPECT_EQ(o.get(QStringLiteral("Id_Serie")).texto() + u'|' + o.get(QStringLiteral("Serie")).texto() + u'|' +
                  o.get(QStringLiteral("Id_Fondo")).texto() + u'|' + o.get(QStringLiteral("Recibido")).numero().texto(2) + u'|' +
                  o.get(QStringLiteral("FEmision")).fecha().toString(Qt::ISODate),
              QStringLiteral("S03|B001|F01|35.00|2026-07-27"));
    // Without an amount or a type it does not open.
    for (const char* tipo : {"", "03"}) {
        zv::Registro r;
        r.set(QStringLiteral("Id_Documento"), Valor(QString::fromLatin1(tipo)));
        // The cases lack one thing each: the empty type comes with an amount of 10, and type 03
        // comes with an amount of 0.
        r.set(QStringLiteral("Monto"), Valor(dec(*tipo ? "0" : "10")));
        EXPECT_FALSE(billing::abrir_con_objeto(QStringLiteral("frm_recibe_dinero"), r));
    }
}

}  // namespace
