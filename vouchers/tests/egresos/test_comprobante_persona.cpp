// The person voucher with part payments offscreen: whole and part payments of a line, the part
// dialog's limit, the unrounded totals by the type, the checks with the received amount below the
// total refused, and the balances the one server call leaves.
#include "egresos_prueba.h"
#include "vouchers/frm_emitir_comprobate_persona.h"

namespace {

using vouchers::frm_emitir_comprobate_persona;
using vouchers::frm_pcta_item;
using zv::Decimal;
using zv::Valor;

Decimal dec(const char* t) { return *Decimal::desde_texto(QString::fromLatin1(t)); }

class Persona : public vouchers::prueba::EgresosPrueba {
protected:
    static int fila(const frm_emitir_comprobate_persona& f, const char* linea) {
        return f.grditems->cursor().localizar(QStringLiteral("id_registro"), Valor(linea));
    }
    static void documento(frm_emitir_comprobate_persona& f, const char* serie) {
        f.cmbdocumento->set_value(QString::fromLatin1(serie));
        f.elegir_documento();
    }
    // The part dialog answers `monto` for the next heading double click.
    void parte(const char* monto) {
        guion->responder("frm_pcta_item", [monto](ui::form_base& p) {
            auto& d = static_cast<frm_pcta_item&>(p);
            d.txtpago->set_valor(dec(monto));
            d.registrar();
        });
    }
    static QString totales(const frm_emitir_comprobate_persona& f) {
        return f.txtsubtotal->text() + u' ' + f.txtimpuesto->text() + u' ' + f.txttotal->text();
    }
};

TEST_F(Persona, PagoACuentaDeUnaLinea) {
    frm_emitir_comprobate_persona f;
    EXPECT_FALSE(f.init({Valor()}));
    ASSERT_TRUE(f.init({Valor("P0000043")}));
    EXPECT_EQ(f.retorno.texto(), "X");
    EXPECT_EQ(f.txtnombre->text(), "EVA ROJAS VEGA");
    const int l = fila(f, "D000000621");
    ASSERT_GE(l, 0);
    f.marcar(l);  // no document yet: the grid is locked
    EXPECT_EQ(f.txttotal->valor().texto(2), "0.00");
    documento(f, "011");
    EXPECT_EQ(f.txtserie->text(), "R011 - 00000118");
    f.grditems->set_fila_actual(l);
    parte("45.00");
    f.pago_a_cuenta(l);
    EXPECT_EQ(f.grditems->cursor().valor(l, 0).entero(), 1);
    EXPECT_EQ(totales(f), "45.00 0.00 45.00");
    // Closing the dialog leaves the row as it was.
    guion->responder("frm_pcta_item", [](ui::form_base& p) { p.cerrar(); });
    f.pago_a_cuenta(l);
    EXPECT_EQ(totales(f), "45.00 0.00 45.00");
    f.txtrecibido->set_valor(dec("40.00"));
    f.recibido();
    f.emitir();
    EXPECT_EQ(msg().textos().last(), "Error de calculo en el vuelto");
    f.txtrecibido->set_valor(dec("50.00"));
    f.recibido();
    EXPECT_EQ(f.txtvuelto->valor().texto(2), "5.00");
    f.emitir();
    ASSERT_TRUE(f.cerrado()) << msg().textos().join(u'\n').toStdString();
    const QString id = f.retorno.texto();
    EXPECT_EQ(id, ultimo());
    EXPECT_EQ(f.txtserie->text(), "R011 - 00000118");
    EXPECT_EQ(orden("R000000062"), "139.00/94.00 D000000621:80.00:35.00,D000000622:59.00:59.00");
    EXPECT_EQ(texto("SELECT CONCAT('[', id_regmovcaja, '] ', id_fondo_cab) FROM cja_recibo_det WHERE id_registro = 'D000000621'"), "[] 001");
    EXPECT_EQ(lineas(id, "id_detorden, CAST(total AS DECIMAL(12,2)), percontab, id_caja, id_control"),
              "D000000621 45.00 XXXXXX 001 C000000041");
    EXPECT_EQ(cabecera(id, "fpago, CAST(monto_recibido AS DECIMAL(12,2)), CAST(monto_vuelto AS DECIMAL(12,2)), CAST(saldo AS DECIMAL(12,2))"),
              "CT0 50.00 5.00 0.00");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
}

TEST_F(Persona, DialogoDePagoACuenta) {
    const struct {
        const char* pago;
        bool cierra;
    } casos[] = {{"80.00", false}, {"80.01", false}, {"79.99", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.pago);
        msg().limpiar();
        frm_pcta_item d;
        ASSERT_TRUE(d.init({Valor("VENTA BASES - "), Valor(dec("80.00"))}));
        EXPECT_EQ(d.retorno.numero().texto(2), "0.00");
        d.txtpago->set_valor(dec(k.pago));
        d.registrar();
        EXPECT_EQ(d.cerrado(), k.cierra);
        if (k.cierra) {
            EXPECT_EQ(d.retorno.numero().texto(2), k.pago);
        } else {
            EXPECT_EQ(msg().textos(), QStringList{"Valor no permitido, debe ser menor al saldo deudor"});
        }
    }
}

TEST_F(Persona, TotalesPorElTipo) {
    const struct {
        const char* serie;
        const char* totales;
    } casos[] = {{"131", "50.00 9.00 59.00"}, {"011", "59.00 0.00 59.00"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.serie);
        frm_emitir_comprobate_persona f;
        ASSERT_TRUE(f.init({Valor("P0000043")}));
        documento(f, k.serie);
        const int l = fila(f, "D000000622");
        f.marcar(l);
        EXPECT_EQ(f.grditems->cursor().valor(l, 6).numero().texto(2), "59.00");
        EXPECT_EQ(totales(f), QString::fromLatin1(k.totales));
        f.igual();
        EXPECT_EQ(f.txtrecibido->valor().texto(2), "59.00");
        // Another document sets the cash back to 0.00; a second double click pays nothing.
        documento(f, k.serie);
        EXPECT_EQ(f.txtrecibido->valor().texto(2), "0.00");
        f.marcar(l);
        EXPECT_EQ(f.grditems->cursor().valor(l, 6).numero().texto(2), "0.00");
        EXPECT_EQ(totales(f), "0.00 0.00 0.00");
    }
}

TEST_F(Persona, ChequeosEnOrden) {
    const struct {
        const char* serie;
        bool linea;
        const char* recibido;
        const char* mensaje;
    } casos[] = {
        {"", true, "59.00", "Seleccione Documento a Emitir"},
        {"011", false, "59.00", "Debe de seleccionar al menos un item para el documento"},
        {"011", true, "0.00", "Debe de Ingresar el monto recibido"},
        {"011", true, "58.99", "Error de calculo en el vuelto"},
    };
    const QString antes = contar_documentos();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.mensaje);
        msg().limpiar();
        frm_emitir_comprobate_persona f;
        ASSERT_TRUE(f.init({Valor("P0000043")}));
        if (*k.serie) documento(f, k.serie);
        if (k.linea) f.marcar(fila(f, "D000000622"));
        f.txtrecibido->set_valor(dec(k.recibido));
        f.emitir();
        ASSERT_FALSE(msg().textos().isEmpty());
        EXPECT_EQ(msg().textos().last(), QString::fromUtf8(k.mensaje));
        EXPECT_FALSE(f.cerrado());
    }
    EXPECT_EQ(contar_documentos(), antes);
}

}  // namespace

namespace {

// Two screens paying 30.00 of a line that owes 50.00: the second is refused by the server with
// its reason, writes nothing and stays open.
TEST_F(Persona, DosPantallasPaganDeMasUnaLinea) {
    frm_emitir_comprobate_persona a, b;
    for (frm_emitir_comprobate_persona* f : {&a, &b}) {
        ASSERT_TRUE(f->init({Valor("P0000043")}));
        documento(*f, "011");
        parte("30.00");
        f->pago_a_cuenta(fila(*f, "D000000611"));
        f->igual();
    }
    a.emitir();
    ASSERT_TRUE(a.cerrado());
    const QString antes = contar_documentos();
    msg().limpiar();
    b.emitir();
    EXPECT_FALSE(b.cerrado());
    ASSERT_FALSE(msg().textos().isEmpty());
    EXPECT_TRUE(msg().textos().last().startsWith("No se pudo registrar la cabecera del documento: Una línea de orden ya no tiene el saldo"))
        << msg().textos().last().toStdString();
    EXPECT_EQ(contar_documentos(), antes);
    EXPECT_EQ(orden("R000000061"), "100.00/40.00 D000000611:80.00:20.00,D000000612:20.00:20.00");
}

}  // namespace
