// The expense payment offscreen: the split by the concept's flags with the detraction moved into
// one line (and taken off it with its line), the header's detraction, the payee lookups, the
// checks in order, and the detraction dialog's answer.
#include "egresos_prueba.h"
#include "vouchers/frm_registro_egreso.h"

namespace {

using vouchers::frm_agregar_detraccion;
using vouchers::frm_registro_egreso;
using zv::Valor;

// The helpers set a control and then call the form's handler themselves, so each test decides the
// order in which the screen reacts. They take the form as an argument and keep no state of their
// own.
class Egreso : public vouchers::prueba::EgresosPrueba {
protected:
    // Has to run before detraccion(): the detraction box starts disabled, and choosing type 015
    // enables it while 016 leaves it disabled and unticked.
    static void sustento(frm_registro_egreso& f, const char* tipo) {
        f.cmbsustento->set_value(QString::fromLatin1(tipo));
        f.elegir_sustento();
        f.txtserie_sustento->setText("F001");
        f.txtnumero_sustento->setText("00000789");
        f.cntfecsustento->mostrar_fecha(QDate(2026, 7, 20));
    }
    // Call it before adding lines when the split is wanted, since a line is split as it is added.
    // Rate 019 is 10 %, so a taxed 590.00 gives 59.00 to the detraction.
    static void detraccion(frm_registro_egreso& f) {
        f.chkdetraccion->setChecked(true);
        f.cmbdetraccion->set_value("019");
        f.txtcoddeposito->setText("DEP-001");
    }
    // The criterion picks both the box to fill and the letter of the search: 1 is the person's id,
    // 2 the DNI, and any other value falls to the RUC. The criterion handler runs before the box
    // is filled, as it would on screen.
    static void payee(frm_registro_egreso& f, int criterio, const char* valor) {
        f.optbuscar->set_value(criterio);
        f.elegir_criterio();
        ui::txt* t = criterio == 1 ? f.txtid_persona : criterio == 2 ? f.txtdni : f.txtruc;
        t->setText(QString::fromLatin1(valor));
        f.buscar(criterio == 1 ? u'P' : criterio == 2 ? u'D' : u'R');
    }
    // "descripcion afecto inafecto exonerado impuesto monto" of every line, by ";".
    static QString filas(const frm_registro_egreso& f) {
        QStringList r;
        const zv::Cursor& c = f.grdlineas->cursor();
        for (int i = 0; i < c.num_filas(); ++i) {
            // Column 6 is put in front of amount columns 1 to 5, so each row reads as its concept
            // code followed by its figures.
            QStringList v{c.valor(i, 6).texto()};
            for (int k = 1; k <= 5; ++k) v << c.valor(i, k).numero().texto(2);
            r << v.join(u' ');
        }
        return r.join(u';');
    }
    // The first four figures follow the order of the amounts in filas(), so both strings can be
    // compared by eye; the last is the voucher's total, detraction line included.
    static QString totales(const frm_registro_egreso& f) {
        QStringList t;
        for (ui::txtnumdec* c : {f.txtafecto, f.txtinafecto, f.txtexonerado, f.txtimpuesto, f.txttotal}) t << c->valor().texto(2);
        return t.join(u' ');
    }
};

TEST_F(Egreso, DetraccionMovidaAUnaLinea) {
    frm_registro_egreso f;
    ASSERT_TRUE(f.init({}));
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.cmbdocumento->value(), "014");
    EXPECT_FALSE(f.cmbdocumento->isEnabled());
    // The number shown is the series counter plus one, padded to eight digits; the counter itself
    // moves only when a voucher is saved.
    EXPECT_EQ(f.txtcorrelativo->text(), "00000001");
    EXPECT_FALSE(f.chkdetraccion->isEnabled());
    sustento(f, "015");
    ASSERT_TRUE(f.chkdetraccion->isEnabled());
    detraccion(f);
    // The answer is concept, description, detail and amount with tax. 590.00 / 1.18 gives 500.00
    // and 90.00 of tax; 10 % of 590.00 is 59.00, which leaves 531.00 on the line and goes to the
    // 0299 line.
    ASSERT_TRUE(f.agregar_respuesta("0201|COMPRA DE MATERIALES|LOTE 1|590.00"));
    EXPECT_EQ(filas(f), "0201 500.00 0.00 0.00 90.00 531.00;0299 0.00 0.00 0.00 0.00 59.00");
    EXPECT_EQ(f.grdlineas->cursor().valor(1, 0).texto(), "PAGO DE DETRACCION: 019 DEPOSITO: DEP-001");
    // A second taxed line adds to the existing detraction line instead of opening another: 236.00
    // yields 23.60, so 59.00 becomes 82.60 and the line keeps 212.40. The untaxed and exempt lines
    // that follow add nothing to it.
    ASSERT_TRUE(f.agregar_respuesta("0201|COMPRA DE MATERIALES|LOTE 2|236.00"));
    ASSERT_TRUE(f.agregar_respuesta("0202|SERVICIO DE TRANSPORTE|FLETE|100.00"));
    ASSERT_TRUE(f.agregar_respuesta("0204|PAGO DE ARBITRIOS|.|40.00"));
    EXPECT_FALSE(f.agregar_respuesta("0205|GASTO MIXTO|.|10.00"));  // taxed and exempt: no split
    EXPECT_EQ(filas(f), "0201 500.00 0.00 0.00 90.00 531.00;0299 0.00 0.00 0.00 0.00 82.60;0201 200.00 0.00 0.00 36.00 212.40;"
                        "0202 0.00 100.00 0.00 0.00 100.00;0204 0.00 0.00 40.00 0.00 40.00");
    // 531.00 + 82.60 + 212.40 + 100.00 + 40.00 is 966.00, the same as base, unaffected, exempt and
    // tax together. Moving the detraction between lines must never change this sum.
    EXPECT_EQ(totales(f), "700.00 100.00 40.00 126.00 966.00");
    // Removing the second taxed line takes its 23.60 off the detraction line.
    f.grdlineas->set_fila_actual(2);
    // The answer is queued first because eliminar_linea() asks for confirmation while it runs.
    msg().responder(zv::Respuesta::Si);
    f.eliminar_linea();
    EXPECT_EQ(msg().cajas().back().titulo, "Confirme Ación");
    EXPECT_EQ(filas(f), "0201 500.00 0.00 0.00 90.00 531.00;0299 0.00 0.00 0.00 0.00 59.00;0202 0.00 100.00 0.00 0.00 100.00;"
                        "0204 0.00 0.00 40.00 0.00 40.00");
    // The line comes back at the end, giving 0201, 0299, 0202, 0204, 0201, which is why the exempt
    // line is row 3 below.
    ASSERT_TRUE(f.agregar_respuesta("0201|COMPRA DE MATERIALES|LOTE 2|236.00"));
    f.grdlineas->set_fila_actual(3);  // the exempt line goes, the detraction stays
    msg().responder(zv::Respuesta::Si);
    f.eliminar_linea();
    EXPECT_EQ(totales(f), "700.00 100.00 0.00 126.00 926.00");
    payee(f, 2, "43333333");
    EXPECT_EQ(f.txtnombre->text(), "EVA ROJAS VEGA");
    // A payee found by DNI leaves the id box empty, and the saved header below confirms it with
    // "[]".
    EXPECT_EQ(f.txtid_persona->text(), "");
    f.registrar();
    ASSERT_TRUE(f.cerrado()) << msg().textos().join(u'\n').toStdString();
    const QString id = f.retorno.texto();
    // The detraction saved is 10 % of the taxed amounts only: 590.00 + 236.00 = 826.00 gives
    // 82.60, while the 100.00 of transport is left out. The casts fix two decimals so the text
    // compares exactly.
    EXPECT_EQ(cabecera(id, "tipo_documento, CAST(total AS DECIMAL(12,2)), CAST(subtotal AS DECIMAL(12,2)), CAST(impuesto AS DECIMAL(12,2)),"
                           " CAST(total_inafecto AS DECIMAL(12,2)), id_detraccion, porc_detraccion, CAST(monto_detraccion AS DECIMAL(12,2)),"
                           " coddeposito, CONCAT('[', id_persona, ']'), numdni, id_doc_sustento, numdoc_sutento, fecemi_docsustento, fec_registro,"
                           " correlativo"),
              "E 926.00 700.00 126.00 100.00 019 10.0000 82.60 DEP-001 [] 43333333 015 00000789 2026-07-20 1900-01-01 00000001");
    // The 0299 line is saved like any other, with the same fund and session, so the four lines add
    // up to the header's 926.00.
    EXPECT_EQ(lineas(id, "id_concepto, CAST(total AS DECIMAL(12,2)), percontab, id_caja, id_control"),
              "0201 531.00 XXXXXX 001 C000000041;0299 82.60 XXXXXX 001 C000000041;0202 100.00 XXXXXX 001 C000000041;"
              "0201 212.40 XXXXXX 001 C000000041");
}

TEST_F(Egreso, ChequeosEnOrden) {
    // Steps 1 to 3 build on each other, while 4 and 5 each add their own step on top of a voucher
    // complete up to the name. Every case therefore fails on the first check it has not satisfied.
    const struct {
        const char* nombre;
        int hasta;  // how far the voucher is filled: 0 nothing .. 6 every line removed
        const char* mensaje;
    } casos[] = {
        {"sin sustento", 0, "Seleccione Documento de Sustento"},
        {"sin criterio", 1, "Seleccione Criterio de Busqueda de Persona"},
        {"sin nombre", 2, "Ingrese Nombres / Razón Social"},
        {"sin lineas", 3, "Debe de ingresar detalle"},
        {"detraccion sin tasa", 4, "Seleccione la detracción"},
        {"lineas quitadas", 5, "Debe de ingresar detalle"},
    };
    // Counted once before all the cases, so a voucher written by any refused attempt would show at
    // the end.
    const QString antes = contar_documentos();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        msg().limpiar();
        frm_registro_egreso f;
        ASSERT_TRUE(f.init({}));
        if (k.hasta >= 1) sustento(f, "015");
        if (k.hasta >= 2) payee(f, 2, "49999999");  // nobody: the name is opened for typing
        if (k.hasta >= 3) f.txtnombre->setText("TRANSPORTES EL SOL");
        if (k.hasta == 4) {
            ASSERT_TRUE(f.agregar_respuesta("0202|SERVICIO DE TRANSPORTE|FLETE|100.00"));
            f.chkdetraccion->setChecked(true);  // ticked after the lines, no rate
        }
        if (k.hasta == 5) {
            ASSERT_TRUE(f.agregar_respuesta("0202|SERVICIO DE TRANSPORTE|FLETE|100.00"));
            f.grdlineas->set_fila_actual(0);
            msg().responder(zv::Respuesta::Si);
            f.eliminar_linea();
            // Removing the only line must bring every total back to zero, and saving then gives
            // the same message as a voucher that never had lines.
            EXPECT_EQ(totales(f), "0.00 0.00 0.00 0.00 0.00");
        }
        f.registrar();
        ASSERT_FALSE(msg().textos().isEmpty());
        // Only the last message is compared, because earlier steps such as the payee search may
        // have left their own.
        EXPECT_EQ(msg().textos().last(), QString::fromUtf8(k.mensaje));
        EXPECT_FALSE(f.cerrado());
    }
    EXPECT_EQ(contar_documentos(), antes);
}

TEST_F(Egreso, SustentoYBeneficiario) {
    frm_registro_egreso f;
    ASSERT_TRUE(f.init({}));
    sustento(f, "015");
    detraccion(f);
    // 1180.00 splits into 1000.00 and 180.00 of tax, with 118.00 moved to the detraction line and
    // 1062.00 left.
    ASSERT_TRUE(f.agregar_respuesta("0201|COMPRA DE MATERIALES|LOTE 1|1180.00"));
    // A supporting type not subject to detraction unticks it; the lines keep their split.
    f.cmbsustento->set_value("016");
    f.elegir_sustento();
    EXPECT_FALSE(f.chkdetraccion->isChecked());
    EXPECT_FALSE(f.chkdetraccion->isEnabled());
    EXPECT_EQ(f.cmbdetraccion->value(), "");
    EXPECT_EQ(filas(f), "0201 1000.00 0.00 0.00 180.00 1062.00;0299 0.00 0.00 0.00 0.00 118.00");
    // The payee: by id with the other numbers left empty; an unknown id empties the name.
    payee(f, 1, "P0000042");
    EXPECT_EQ(f.txtnombre->text(), "LUIS FLORES SOTO");
    EXPECT_EQ(f.txtdni->text(), "");
    EXPECT_EQ(f.txtruc->text(), "");
    msg().limpiar();
    payee(f, 1, "P0000099");
    EXPECT_EQ(msg().textos(), QStringList{"El codigo de persona no existe"});
    // The previous search had filled the name, so this shows that a failed one does not leave the
    // earlier payee on the voucher.
    EXPECT_EQ(f.txtnombre->text(), "");
    payee(f, 3, "20555444333");
    EXPECT_EQ(f.txtnombre->text(), "LUIS FLORES SOTO");
    EXPECT_EQ(f.txtid_persona->text(), "");
}

TEST_F(Egreso, DialogoDeDetraccion) {
    frm_agregar_detraccion d;
    // The arguments are the amount, the rate code and the deposit code. A false here means the
    // dialog does not open.
    EXPECT_FALSE(d.init({Valor(zv::Decimal(1)), Valor("999"), Valor("")}));
    ASSERT_TRUE(d.init({Valor(zv::Decimal(590)), Valor("019"), Valor("DEP-7")}));
    EXPECT_EQ(d.txtconcepto->text(), "0299 - PAGO DE DETRACCION");
    EXPECT_EQ(d.txttexto->text(), "ARRENDAMIENTOPORCENTAJE: 10.00 COD. DEPOSITO DEP-7");
    EXPECT_EQ(d.txtmonto->valor().texto(2), "59.00");
    d.agregar();
    EXPECT_TRUE(d.cerrado());
    // The answer has three parts split by "|": the text with the deposit code in front, the
    // deposit code alone, and the amount, 10 % of 590.
    EXPECT_EQ(d.retorno.texto(), "DEP-7 ARRENDAMIENTOPORCENTAJE: 10.00 COD. DEPOSITO DEP-7|DEP-7|59.00");
}

}  // namespace

namespace {

// The open fund of another cashier: the server refuses the payment and nothing is written.
TEST_F(Egreso, RechazoDelServidorNoEscribeNada) {
    frm_registro_egreso f;
    ASSERT_TRUE(f.init({}));
    sustento(f, "016");
    payee(f, 1, "P0000042");
    ASSERT_TRUE(f.agregar_respuesta("0202|SERVICIO DE TRANSPORTE|FLETE|100.00"));
    auto u = std::make_shared<zv::Registro>();
    u->set(QStringLiteral("id_usuario"), Valor("US009"));
    // The user changes only after the screen has opened and taken its line under the first
    // cashier, so the refusal comes from the server's own check on saving.
    zv::ctx().ouser = u;
    const QString antes = contar_documentos();
    f.registrar();
    EXPECT_FALSE(f.cerrado());
    ASSERT_FALSE(msg().textos().isEmpty());
    EXPECT_EQ(msg().textos().last(), "No se pudo registrar el egreso: La caja de la línea no es la abierta por el usuario en ese fondo");
    EXPECT_EQ(contar_documentos(), antes);
    // The series counter is still 0, so a refused payment uses up no number and leaves no gap in
    // the series.
    EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '141'"), "0");
}

}  // namespace
