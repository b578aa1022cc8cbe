// The free voucher screen offscreen: its checks in order, the tax split of the header (two
// places) and of each line (unrounded), the number column by the type's required document, the
// fund raised by the total, and the line dialog's concept lookup.
#include <gtest/gtest.h>

#include "billing/frm_comprobantes_anteriores.h"
#include "identidad_prueba.h"
#include "vales_prueba.h"

namespace {

using billing::frm_agregar_concepto_comprob;
using billing::frm_emitir_documento_tributario;
using billing::prueba::dec;

// Drives the real screen without a user: dialogs are answered by the script from PantallasVales,
// and identity lookups go to the local service held here.
class ComprobanteLibre : public billing::prueba::PantallasVales {
protected:
    // A line given through the dialog, as the cashier types it.
    void agregar(frm_emitir_documento_tributario& f, const char* concepto, const char* monto) {
        // The answer has to be in place before agregar_item() opens the dialog. The lambda copies
        // the concept and amount pointers, so it does not depend on this call's parameters.
        guion->responder(QStringLiteral("frm_agregar_concepto_comprob"), [=](ui::form_base& p) {
            auto& d = dynamic_cast<frm_agregar_concepto_comprob&>(p);
            d.txtidconcepto->setText(QString::fromLatin1(concepto));
            // Setting the text does not count as leaving the field, so the lookup that turns the
            // typed code into a concept is called explicitly, before the amount.
            d.salir_concepto();
            d.txtmonto->set_valor(dec(monto));
            d.agregar();
        });
        f.agregar_item();
    }
    // The click is emitted after the value is set, so the handlers that react to a user's choice
    // run and find the new type already in place.
    static void elegir_tipo(frm_emitir_documento_tributario& f, const char* tipo) {
        f.cntdocseremitido1->CmbDocumento->set_value(QString::fromLatin1(tipo));
        emit f.cntdocseremitido1->CmbDocumento->click();
    }
    billing::prueba::Identidad identidad;
};

TEST_F(ComprobanteLibre, EmisionPorTipoConSusMontosYSusRechazos) {
    struct Caso {
        const char* caso;
        const char* tipo;  // empty: none chosen
        std::vector<const char*> lineas;
        const char* fondo;
        const char* recibido;  // "=": the equals button
        const char* identidad;
        const char* mensaje;   // empty: issued
        const char* cabecera;  // numdni|numruc|razonsocial|subtotal|impuesto|total|recibido|vuelto|estado_sunat
        const char* detalle;   // each line: subtotal|impuesto|monto|id_perafecta|id_pergenera|id_fondo_cab
    };
    // The first six cases are refusals, each meeting one more requirement than the last. The
    // others show the split of a price that includes 18% tax: 59.00 / 1.18 = 50.00 plus 9.00. Two
    // lines of 7.00 give 5.932203 each, while the header rounds 14.00 / 1.18 to 11.86 with 2.14 of
    // tax.
    const Caso casos[] = {
        {"sin tipo", "", {"59"}, "F01", "=", "", "Seleccione el comprobante a emitir", "", ""},
        {"tipo de dos series sin elegir", "RI", {"59"}, "F01", "=", "", "Selecione Serie de Emisión", "", ""},
        {"sin líneas", "03", {}, "F01", "=", "", "Debe de Seleccionar la menos un item", "", ""},
        {"sin fondo", "03", {"59"}, "", "=", "", "Debe de selecionar un Fondo de Operaciones a Afectarse", "", ""},
        {"sin recibido", "03", {"59"}, "F01", "0", "", "Debe de ingresar el monto recibido", "", ""},
        {"recibido bajo el total", "03", {"59"}, "F01", "50", "", "Error de calculo en el vuelto", "", ""},
        {"gravado, una línea de 59.00, con DNI", "03", {"59"}, "F01", "=", "41414141", "",
         "41414141||QUISPE MAMANI, ROSA|50.00|9.00|59.00|59.00|0.00|KO", "50.000000|9.000000|59.000000|202607||F01"},
        {"gravado, dos líneas de 7.00, con RUC", "01", {"7", "7"}, "F01", "20", "20424242421", "",
         "|20424242421|COMERCIAL ANDINA SAC|11.86|2.14|14.00|20.00|6.00|KO",
         "5.932203|1.067797|7.000000|202607||F01 ; 5.932203|1.067797|7.000000|202607||F01"},
        {"sin IGV ni documento requerido", "RI", {"30", "12.50"}, "F01", "=", "41414141", "",
         "|||42.50|0.00|42.50|42.50|0.00|KO", "30.000000|0.000000|30.000000|202607||F01 ; 12.500000|0.000000|12.500000|202607||F01"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        msg().limpiar();
        impresiones.clear();
        const QString fondo_antes = fondo("F01");
        const long long antes = escritos();
        frm_emitir_documento_tributario f;
        // The service settings are replaced before init(), so the screen starts with the local
        // service.
        f.ajustes_apis = identidad.ajustes();
        ASSERT_TRUE(f.init({}));
        EXPECT_EQ(f.lblidentidad->text(), QStringLiteral("RUC"));
        EXPECT_EQ(f.cmbfondo->value(), QStringLiteral("F01"));  // cja34
        if (*k.tipo) elegir_tipo(f, k.tipo);
        // RI has two series: none is chosen for it.
        if (QByteArray(k.tipo) == "RI" && !*k.mensaje) f.cntdocseremitido1->CmbSerie->set_value(QStringLiteral("SRI"));
        f.cmbfondo->set_value(QString::fromLatin1(k.fondo));
        f.txtidentidad->setText(QString::fromLatin1(k.identidad));
        f.salir_identidad();
        for (const char* m : k.lineas) agregar(f, "9", m);
        // The equals button fills in the amount due, which is why those cases expect no change. A
        // typed 20 against a total of 14.00 gives 6.00 back.
        if (QByteArray(k.recibido) == "=")
            f.btnigual->click();
        else
            f.txtrecibido->set_valor(dec(k.recibido));
        // Messages from filling in the form are dropped here, so the comparison below sees only
        // what the issue button produced.
        msg().limpiar();
        msg().responder(zv::Respuesta::Si);  // print
        f.btnemitir->click();
        // A refusal must leave no trace: nothing written, the fund as it was and the form still
        // open for correction. The checks after this block apply to issued vouchers alone.
        if (*k.mensaje) {
            EXPECT_EQ(msg().textos(), QStringList{QString::fromUtf8(k.mensaje)});
            EXPECT_EQ(escritos(), antes);
            EXPECT_EQ(fondo("F01"), fondo_antes);
            EXPECT_FALSE(f.cerrado());
            continue;
        }
        EXPECT_EQ(msg().textos(), QStringList{QStringLiteral("Comprobante Emitido, ¿Desea imprimir?")});
        EXPECT_TRUE(f.cerrado());
        // The voucher just issued has the highest id. The same id must reach the print program,
        // whose call was recorded instead of run.
        const QString id = texto("SELECT MAX(id_documento) FROM ctb_doctrib_emite_cab");
        EXPECT_EQ(impresiones, QStringList{QStringLiteral("emision_documento_tributario(") + id + u')'});
        // CONCAT_WS skips nulls but keeps empty strings, so the doubled separators in the expected
        // text also prove that an unused document number is stored as empty text.
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', numdni, numruc, razonsocial, CAST(subtotal AS DECIMAL(12,2)),"
                        " CAST(impuesto AS DECIMAL(12,2)), CAST(total AS DECIMAL(12,2)), CAST(monto_recibido AS DECIMAL(12,2)),"
                        " CAST(vuelto_entregado AS DECIMAL(12,2)), estado_sunat) FROM ctb_doctrib_emite_cab WHERE id_documento = ?",
                        {id}),
                  QString::fromUtf8(k.cabecera));
        // The line amounts are not cast, unlike those of the header, so their six decimals are
        // compared as stored.
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', subtotal, impuesto, monto, id_perafecta, id_pergenera, id_fondo_cab)"
                        " ORDER BY id_registro SEPARATOR ' ; ') FROM ctb_doctrib_emite_det WHERE id_documento = ?",
                        {id}),
                  QString::fromUtf8(k.detalle));
        EXPECT_EQ(f.cntdocseremitido1->TxtCorrelativo->text(), texto("SELECT numero FROM ctb_doctrib_emite_cab WHERE id_documento = ?", {id}));
        // The fund rises by the total, not by the cash handed over: 20.00 received for 14.00 adds
        // 14.00.
        EXPECT_EQ(fondo("F01"), (dec(fondo_antes.toLatin1().constData()) + f.txttotal->valor()).texto(2));
    }
}

TEST_F(ComprobanteLibre, OtroTipoRehaceLosTotalesYLasLineasSinTipoVanSinIgv) {
    frm_emitir_documento_tributario f;
    ASSERT_TRUE(f.init({}));
    // With no type chosen, 118.00 carries no tax. Choosing 03 afterwards must recalculate the
    // existing line as 118 / 1.18 = 100.00 plus 18.00, without adding it again.
    agregar(f, "5", "118");
    EXPECT_EQ(f.txtsubtotal->valor().texto(2) + u'/' + f.txtimpuesto->valor().texto(2), QStringLiteral("118.00/0.00"));
    elegir_tipo(f, "03");
    EXPECT_EQ(f.txtsubtotal->valor().texto(2) + u'/' + f.txtimpuesto->valor().texto(2), QStringLiteral("100.00/18.00"));
    EXPECT_EQ(f.lblidentidad->text(), QStringLiteral("D.N.I."));
    EXPECT_EQ(f.txtidentidad->maxLength(), 8);
    // Deletion acts on the current row, so one has to be selected first. Removing the sole line
    // must bring the total back to zero.
    f.grdlineas->set_fila_actual(0);
    f.eliminar_item();
    EXPECT_EQ(f.txttotal->valor(), zv::Decimal(0));
}

TEST_F(ComprobanteLibre, ElDialogoBuscaElConceptoConCeros) {
    // Each row gives the typed code, the resulting code and description, and the messages
    // expected. 5 is padded to 0005, 0 clears the field silently, 77 does not exist, and 50 exists
    // but is not income.
    billing::prueba::probar_concepto<frm_agregar_concepto_comprob>({
        {"5", "0005", "CONSUMO ELECTRICO", {}},
        {"0", "", "", {}},
        {"77", "", "", {QStringLiteral("El Código ingresado no esta registrado")}},
        {"50", "", "", {QStringLiteral("El Concepto no es un ingreso")}},
    }, msg());
    frm_agregar_concepto_comprob d;
    ASSERT_TRUE(d.init({}));
    msg().limpiar();
    // Three attempts on one dialog: without a concept, without an amount, and complete. The first
    // two each leave a message and keep it open; the third closes it.
    d.agregar();
    d.txtidconcepto->setText(QStringLiteral("9"));
    d.salir_concepto();
    d.agregar();
    d.txtanotacion->setText(QStringLiteral("JULIO"));
    d.txtmonto->set_valor(dec("12.5"));
    d.agregar();
    EXPECT_EQ(msg().textos(), (QStringList{QStringLiteral("Selecione Concepto"), QStringLiteral("Ingrese Monto")}));
    EXPECT_EQ(d.objeto().get(QStringLiteral("Proceso")).entero(), 1);
    // The annotation is appended to the concept's name after a space, and the results are still
    // readable from the dialog's object after it has closed.
    EXPECT_EQ(d.objeto().get(QStringLiteral("Descripcion")).texto(), QStringLiteral("APORTACION DE SOCIO JULIO"));
    EXPECT_EQ(d.objeto().get(QStringLiteral("Id_Concepto")).texto(), QStringLiteral("0009"));
    EXPECT_TRUE(d.cerrado());
}

}  // namespace
