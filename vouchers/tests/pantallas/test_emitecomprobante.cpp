// The voucher screen offscreen: the types a person may receive, the series and its preview, the
// orders ticked by stall and their lines, a part payment and its undoing, the refusals, and a
// voucher issued in one server call and read back with the orders it lowered.
#include <QDate>

#include "billing/caja.h"
#include "billing/frm_pagos_parciales.h"
#include "mesa_prueba.h"
#include "vouchers/frm_emitecomprobante.h"

namespace {

using vouchers::frm_emitecomprobante;
using zv::Decimal;
using zv::Valor;

// Only for well-formed literals: the parsed value is dereferenced unchecked.
Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

// Helpers that turn the grids and totals of the voucher screen into short texts, so one comparison
// covers tick, amount and tax together. Dialogs are answered through the scripted guion and
// message boxes through msg().
class Voucher : public vouchers::prueba::MesaPrueba {
protected:
    static QStringList tipos(const frm_emitecomprobante& f) {
        QStringList r;
        for (int i = 0; i < f.cmbdocumento->count(); ++i) r << f.cmbdocumento->itemText(i);
        return r;
    }
    static void elegir_tipo(frm_emitecomprobante& f, const char* texto) {
        // findText gives -1 for a type that is not offered, which would leave the combo with
        // nothing chosen. The handler is called by hand because it loads the series for the type.
        f.cmbdocumento->setCurrentIndex(f.cmbdocumento->findText(QString::fromLatin1(texto)));
        f.elegir_documento();
    }
    static int fila_orden(const frm_emitecomprobante& f, const char* orden) {
        const zv::Cursor& s = f.grdselector->cursor();
        // The selector mixes stall rows and order rows, so both the id and the type "O" have to
        // match.
        return s.localizar([&](const zv::Cursor& c, int i) {
            return c.valor(i, QStringLiteral("id")).texto() == QLatin1String(orden) && c.valor(i, QStringLiteral("tipo")).texto() == "O";
        });
    }
    static int fila_linea(const frm_emitecomprobante& f, const char* linea) {
        return f.grdlineas->cursor().localizar(QStringLiteral("id_registro"), Valor(linea));
    }
    // "tick total tax" of a line.
    static QString linea(const frm_emitecomprobante& f, const char* id) {
        const zv::Cursor& l = f.grdlineas->cursor();
        const int i = fila_linea(f, id);
        // A line that is not in the grid gives an empty text, which no expected value equals, so
        // the comparison fails instead of reading a wrong row.
        if (i < 0) return QString();
        return QString::number(l.valor(i, 0).entero()) + u' ' + l.valor(i, QStringLiteral("saldo")).numero().texto(2) + u' ' +
               l.valor(i, QStringLiteral("impuesto")).numero().texto(2);
    }
    static QString totales(const frm_emitecomprobante& f) {
        // The order is taxed base, untaxed, exonerated, tax, total and discounts. A lone taxed
        // 50.00 reads "50.00 0.00 0.00 9.00 59.00 0.00".
        QStringList t;
        for (ui::txtnumdec* c : {f.txtafecto, f.txtinafecto, f.txtexonerado, f.txtimpuesto, f.txttotal, f.txtdescuentos})
            t << c->valor().texto(2);
        return t.join(u' ');
    }
    // The part-payment dialog answers with a taxed amount.
    void pagar_afecto(const char* afecto) {
        // Has to be called before pago_parcial, because the answer runs when the dialog opens. The
        // lambda keeps the pointer and not a copy of the text, so a string literal is expected.
        // The cast to a reference throws if another dialog appears under that name.
        guion->responder("frm_pago_a_cuenta", [afecto](ui::form_base& p) {
            auto& d = dynamic_cast<billing::frm_pago_a_cuenta&>(p);
            d.txtafecto->set_valor(dec(afecto));
            d.actualizar();
        });
    }
};

// Covers which people can open the screen and what they are offered, then the three cases of a
// type: one series, several, and none.
TEST_F(Voucher, AperturaTiposYSeries) {
    // Only the person without items gets a message; an unknown or empty code makes init return
    // false in silence. The two who can be served differ in the electronic invoice, offered only
    // to P0000042.
    const struct {
        const char* persona;
        bool abre;
        QStringList tipos;
        const char* mensaje;
    } casos[] = {
        {"P0000041", true, {"BOLETA ELECTRONICA", "RECIBO DE CAJA", "TICKET INTERNO"}, ""},
        {"P0000042", true, {"BOLETA ELECTRONICA", "FACTURA ELECTRONICA", "RECIBO DE CAJA", "TICKET INTERNO"}, ""},
        {"P0000043", false, {}, "No existen items para poder emitir comprobante"},
        {"ZZZZZZZZ", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.persona);
        msg().limpiar();
        frm_emitecomprobante f;
        EXPECT_EQ(f.init({Valor(k.persona)}), k.abre);
        EXPECT_EQ(msg().textos(), *k.mensaje ? QStringList{k.mensaje} : QStringList{});
        if (!k.abre) continue;
        EXPECT_EQ(tipos(f), k.tipos);
        EXPECT_TRUE(f.grdlineas->cursor().vacio());
        // The one open fund is chosen and locked.
        EXPECT_EQ(f.cmbfondo->value(), "C000000041|001");
        EXPECT_FALSE(f.cmbfondo->isEnabled());
    }

    frm_emitecomprobante f;
    ASSERT_TRUE(f.init({Valor("P0000042")}));
    EXPECT_EQ(f.txtnombre->text(), "LUIS FLORES SOTO");
    // One series: chosen, locked, the next number previewed.
    elegir_tipo(f, "RECIBO DE CAJA");
    EXPECT_EQ(f.cmbserie->value(), "011");
    EXPECT_FALSE(f.cmbserie->isEnabled());
    // Only a preview of the next number; the counter is checked after issuing, in the last test.
    EXPECT_EQ(f.txtnumero->text(), "00000118");
    // Two: the cashier chooses.
    elegir_tipo(f, "BOLETA ELECTRONICA");
    EXPECT_TRUE(f.cmbserie->isEnabled());
    EXPECT_EQ(f.cmbserie->value(), "");
    EXPECT_EQ(f.txtnumero->text(), "");
    // With several series nothing is chosen beforehand, so the number stays empty until
    // elegir_serie runs.
    f.cmbserie->setCurrentIndex(1);
    f.elegir_serie();
    EXPECT_EQ(f.txtnumero->text(), "00000006");
    msg().limpiar();
    elegir_tipo(f, "TICKET INTERNO");
    EXPECT_EQ(msg().textos(), QStringList{"El documento seleccionado emitido no cuenta con habilitación de serie"});
    EXPECT_FALSE(f.cmbserie->isEnabled());
}

// Follows one screen through ticking, paying in part and unticking. Each step starts from the
// state left by the one before, so their order matters.
TEST_F(Voucher, OrdenesLineasYPagoParcial) {
    frm_emitecomprobante f;
    ASSERT_TRUE(f.init({Valor("P0000042")}));
    // The stall row first, then its orders; clicking a stall row does nothing.
    const zv::Cursor& s = f.grdselector->cursor();
    // One stall and its two orders.
    ASSERT_EQ(s.num_filas(), 3);
    EXPECT_EQ(s.valor(0, QStringLiteral("descripcion")).texto(), "B-043");
    f.marcar_orden(0);
    EXPECT_TRUE(f.grdlineas->cursor().vacio());
    f.marcar_orden(fila_orden(f, "R000000044"));
    // Lines arrive unticked, with the tax inside the amount: 200.00 / 1.18 = 169.49, which leaves
    // 30.51. That is why the totals are still zero.
    EXPECT_EQ(linea(f, "D000000441"), "0 200.00 30.51");
    EXPECT_EQ(linea(f, "D000000442"), "0 35.40 5.40");
    EXPECT_EQ(totales(f), "0.00 0.00 0.00 0.00 0.00 0.00");
    // A taxed 200.00 paid at 50.00 before tax: ticked at 59.00 with 9.00 of tax.
    pagar_afecto("50.00");
    // The amount given to the dialog is before tax: 50.00 plus 18 % is 59.00, and that replaces
    // the 200.00 on the line.
    f.pago_parcial(fila_linea(f, "D000000441"));
    EXPECT_EQ(linea(f, "D000000441"), "1 59.00 9.00");
    EXPECT_EQ(totales(f), "50.00 0.00 0.00 9.00 59.00 0.00");
    // The dialog closed without its update: the line keeps its amounts and is ticked.
    guion->responder("frm_pago_a_cuenta", [](ui::form_base& p) { p.cerrar(); });
    f.pago_parcial(fila_linea(f, "D000000442"));
    EXPECT_EQ(linea(f, "D000000442"), "1 35.40 5.40");
    // The two ticked lines added up: 50.00 + 30.00 of base, 9.00 + 5.40 of tax, 94.40 in all.
    EXPECT_EQ(totales(f), "80.00 0.00 0.00 14.40 94.40 0.00");
    // Another order ticked: every line whole and unticked again.
    f.marcar_orden(fila_orden(f, "R000000045"));
    // Ticking an order loads the lines anew, so a part payment entered earlier is lost and has to
    // be given again.
    EXPECT_EQ(linea(f, "D000000441"), "0 200.00 30.51");
    EXPECT_EQ(f.grdlineas->cursor().num_filas(), 3);
    EXPECT_EQ(totales(f), "0.00 0.00 0.00 0.00 0.00 0.00");
    f.marcar_todas();
    // Base 169.49 + 30.00, the untaxed 100.00 of the other order, and tax 30.51 + 5.40, which make
    // 335.40.
    EXPECT_EQ(totales(f), "199.49 100.00 0.00 35.91 335.40 0.00");
    // Every order unticked: nothing left.
    f.marcar_orden(fila_orden(f, "R000000044"));
    // marcar_orden works as a switch: the second call on an order takes its lines away.
    f.marcar_orden(fila_orden(f, "R000000045"));
    EXPECT_TRUE(f.grdlineas->cursor().vacio());
}

TEST_F(Voucher, RechazosNoEmiten) {
    // A discount of the taxed line, granted at the panel's server step.
    ASSERT_FALSE(datos::Caja().descuento_linea("R000000041", "D000000411", dec("7.35"), "AUTORIZADO", "US001", zv::ahora_estacion()).isEmpty());
    // The station's date, not the server's, gives the cases their today, tomorrow and yesterday.
    const QDate hoy = zv::ahora_estacion().date();
    // Each case has one reason to stop. Plain refusals are set to answer Si, so a reply of No
    // cannot be what stops them; the two questions answer No, and that alone has to hold the
    // voucher back.
    const struct {
        const char* tipo;
        QDate fecha;
        const char* glosa;
        bool solo_descuento;
        zv::Respuesta respuesta;
        QStringList mensajes;
    } casos[] = {
        {"", hoy, "X", false, zv::Respuesta::Si, {"Seleccione el comprobante a emitir"}},
        {"RECIBO DE CAJA", hoy.addDays(1), "X", false, zv::Respuesta::Si, {"No puedes emitor un documento con fecha futura"}},
        {"RECIBO DE CAJA", hoy.addDays(-1), "X", false, zv::Respuesta::No,
         {"La fecha de emisión es menor a la actual,\n¿Esta seguro de emitir con una fecha anterior a la actual"}},
        {"RECIBO DE CAJA", hoy, "", false, zv::Respuesta::No,
         {"No ha registrado anotación o glosa del documento\n¿Confirma registrar sin glosa?"}},
        {"RECIBO DE CAJA", hoy, "X", true, zv::Respuesta::Si, {"No se puede registrar el comprobante"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.mensajes.first().toStdString());
        msg().limpiar();
        // The default reply lives in the shared message object and outlasts the screen, so every
        // case sets its own.
        msg().respuesta_por_omision = k.respuesta;
        frm_emitecomprobante f;
        ASSERT_TRUE(f.init({Valor("P0000041")}));
        if (*k.tipo) elegir_tipo(f, k.tipo);
        f.cntfecemision->mostrar_fecha(k.fecha);
        f.txtglosa->setText(QString::fromLatin1(k.glosa));
        f.marcar_orden(fila_orden(f, "R000000041"));
        if (k.solo_descuento) {
            const zv::Cursor& l = f.grdlineas->cursor();
            const int d = l.localizar(QStringLiteral("id_concepto"), Valor("0140"));
            ASSERT_GE(d, 0);
            // Ticked alone, the discount leaves a negative total. It counts as -7.35 in the
            // untaxed amount and in the total, and as a positive 7.35 in the discounts field.
            f.marcar_linea(d);
            EXPECT_EQ(totales(f), "0.00 -7.35 0.00 0.00 -7.35 7.35");
            msg().limpiar();
            // A discount cannot be paid in part.
            f.pago_parcial(d);
            EXPECT_EQ(msg().textos(), QStringList{"No se puede hacer generar un pago a cuenta de un descuento"});
            msg().limpiar();
        } else {
            // All lines are ticked, so these cases are not stopped for lack of something to
            // charge.
            f.marcar_todas();
        }
        f.emitir();
        EXPECT_EQ(msg().textos(), k.mensajes);
        EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_cab"), "0");
        // After a refusal the screen stays open with its data, so the cashier can correct it.
        EXPECT_FALSE(f.cerrado());
    }
}

// Pays one line in part and the other whole, issues the voucher, and then checks header, lines,
// orders and series counter in the database.
TEST_F(Voucher, EmiteYBajaLasOrdenes) {
    frm_emitecomprobante f;
    ASSERT_TRUE(f.init({Valor("P0000042")}));
    elegir_tipo(f, "RECIBO DE CAJA");
    f.marcar_orden(fila_orden(f, "R000000044"));
    pagar_afecto("50.00");
    f.pago_parcial(fila_linea(f, "D000000441"));
    // Ticked directly, without the dialog, so it is charged at its full 35.40.
    f.marcar_linea(fila_linea(f, "D000000442"));
    // The bar is there on purpose: it is stored as a space, which leaves three spaces in a row in
    // the expected text.
    f.txtglosa->setText("PAGO JULIO | PARCIAL");
    msg().limpiar();
    // Both questions here are about extras, the attachment and the printing, so answering No does
    // not prevent the issue. With today's date and a note written, the two questions that could
    // stop it do not appear.
    msg().respuesta_por_omision = zv::Respuesta::No;
    f.emitir();
    EXPECT_EQ(msg().textos(), (QStringList{"Desea adjuntar archivo al adicionales al comprobante", "¿Desea imprimir el Comprobante?"}));
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(f.retorno.entero(), 1);
    // No WHERE is needed because one header is expected in the table. The number is the previewed
    // 118, and the amount received equals the total.
    EXPECT_EQ(texto("SELECT CONCAT(serie, '-', correlativo, ' ', id_persona, ' ', numruc, ' ', razsocial, ' ',"
                    " CAST(subtotal AS DECIMAL(12,2)), ' ', CAST(impuesto AS DECIMAL(12,2)), ' ', CAST(total AS DECIMAL(12,2)), ' ',"
                    " CAST(monto_recibido AS DECIMAL(12,2)), ' ', fec_emision, ' ', fec_registro, ' ', id_user_genera, ' ',"
                    " glosa) FROM ctb_docemitidos_cab"),
              "R011-00000118 P0000042 20555444333 LUIS FLORES SOTO 80.00 14.40 94.40 94.40 2026-07-27 2026-07-27 US001 PAGO JULIO   PARCIAL");
    // The ORDER BY inside GROUP_CONCAT fixes the order of the lines, which the server would
    // otherwise be free to change.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(id_detorden, ':', CAST(total AS DECIMAL(12,2)), ':', id_caja, ':', id_control) ORDER BY id_detorden)"
                    " FROM ctb_docemitidos_det"),
              "D000000441:59.00:001:C000000041,D000000442:35.40:001:C000000041");
    // Amount and remaining balance, for the order and then for each line: 235.40 - 94.40 = 141.00,
    // made of 200.00 - 59.00 and 35.40 - 35.40.
    EXPECT_EQ(orden("R000000044"), "235.40/141.00 D000000441:200.00:141.00,D000000442:35.40:0.00");
    // The order that was not ticked keeps its full balance.
    EXPECT_EQ(orden("R000000045"), "100.00/100.00 D000000451:100.00:100.00");
    // The counter now holds the number just used, so the next preview for this series would be
    // 119.
    EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '011'"), "118");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
}

}  // namespace
