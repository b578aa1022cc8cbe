// Workstations at once on the private server, with the texts the screens build: two part
// payments of one line (one voucher), two order-mode vouchers of one order (one), and eight
// workstations saving 1,000 expense vouchers in one series (1,000 numbers, each voucher whole).
#include <atomic>

#include "egresos_prueba.h"
#include "prueba_servicios.h"
#include "vouchers/frm_emision_documento.h"
#include "vouchers/frm_emitir_comprobate_persona.h"
#include "vouchers/frm_registro_egreso.h"

namespace {

using zv::Decimal;
using zv::Valor;

class Servidor : public vouchers::prueba::EgresosPrueba {
protected:
    // One call as DocEmitir::registrar_comprobante makes it, on a workstation's own connection.
    static int emitir_en(conexion::MySql& cn, const QString& texto, int libera) {
        conexion::Ambito a(cn);
        const auto r = gestor_bd::consultar(cn, QStringLiteral("CALL docemitir_procesar_comprobante(?, ?)"), {texto, Valor(libera)});
        return r && !r->vacio() ? static_cast<int>(r->valor(0, 0).entero()) : -1;
    }
};

TEST_F(Servidor, DosPagosACuentaDeUnaLinea) {
    vouchers::frm_emitir_comprobate_persona f;
    ASSERT_TRUE(f.init({Valor("P0000043")}));
    f.cmbdocumento->set_value("011");
    f.elegir_documento();
    const int l = f.grditems->cursor().localizar(QStringLiteral("id_registro"), Valor("D000000611"));
    guion->responder("frm_pcta_item", [](ui::form_base& p) {
        auto& d = static_cast<vouchers::frm_pcta_item&>(p);
        d.txtpago->set_valor(Decimal(30));
        d.registrar();
    });
    f.pago_a_cuenta(l);
    f.igual();
    const QString escrito = vouchers::texto_documento(f.documento()).value_or(QString());
    ASSERT_FALSE(escrito.isEmpty());
    std::atomic<int> unos{0};
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) { unos += emitir_en(cn, escrito, 1) == 1; });
    EXPECT_EQ(unos.load(), 1);
    EXPECT_EQ(orden("R000000061"), "100.00/40.00 D000000611:80.00:20.00,D000000612:20.00:20.00");
    EXPECT_EQ(cabeceras_descuadradas(), 0);
}

TEST_F(Servidor, DosComprobantesDeUnaOrden) {
    vouchers::frm_emision_documento f;
    ASSERT_TRUE(f.init({Valor("I"), Valor("R000000061")}));
    f.cmbdocumento->set_value("013");
    f.elegir_documento();
    f.cmbfpago->set_value("CT0");
    f.elegir_fpago();
    f.igual();
    const QString escrito = vouchers::texto_documento(f.documento()).value_or(QString());
    ASSERT_FALSE(escrito.isEmpty());
    std::atomic<int> unos{0};
    zv::prueba::en_estaciones(2, [&](int, conexion::MySql& cn) { unos += emitir_en(cn, escrito, 0) == 1; });
    EXPECT_EQ(unos.load(), 1);
    EXPECT_EQ(orden("R000000061"), "100.00/0.00 D000000611:80.00:0.00,D000000612:20.00:0.00");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_det WHERE id_detorden IN ('D000000611', 'D000000612')"), "2");
}

TEST_F(Servidor, OchoEstacionesMilEgresosEnUnaSerie) {
    vouchers::frm_registro_egreso f;
    ASSERT_TRUE(f.init({}));
    f.cmbsustento->set_value("015");
    f.elegir_sustento();
    f.txtserie_sustento->setText("F001");
    f.txtnumero_sustento->setText("00000789");
    f.cntfecsustento->mostrar_fecha(QDate(2026, 7, 20));
    f.chkdetraccion->setChecked(true);
    f.cmbdetraccion->set_value("019");
    f.txtcoddeposito->setText("DEP-001");
    ASSERT_TRUE(f.agregar_respuesta("0201|COMPRA DE MATERIALES|LOTE|590.00"));
    ASSERT_TRUE(f.agregar_respuesta("0202|SERVICIO DE TRANSPORTE|FLETE|100.00"));
    f.cmbfondo->preparar();
    // The text is written before the workstations start: records read their table's structure on
    // the program's one connection.
    const QString escrito = vouchers::texto_documento(f.documento()).value_or(QString());
    ASSERT_FALSE(escrito.isEmpty());
    constexpr int kPorEstacion = 125;
    std::atomic<int> emitidos{0};
    zv::prueba::en_estaciones(8, [&](int, conexion::MySql& cn) {
        for (int i = 0; i < kPorEstacion; ++i) emitidos += emitir_en(cn, escrito, 0) == 1;
    });
    EXPECT_EQ(emitidos.load(), 8 * kPorEstacion);
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT correlativo), '|', MIN(correlativo), '|', MAX(correlativo))"
                    " FROM ctb_docemitidos_cab WHERE id_serie = '141'"),
              "1000|1000|00000001|00001000");
    EXPECT_EQ(texto("SELECT correlativo FROM ctb_serie_doc WHERE id_serie = '141'"), "1000");
    // Each voucher whole: its three lines, summing to its total, with the detraction line's amount.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ctb_docemitidos_cab c WHERE c.id_serie = '141' AND (c.total <> 690 OR c.monto_detraccion <> 59"
                    " OR (SELECT COUNT(*) FROM ctb_docemitidos_det d WHERE d.id_documento = c.id_documento) <> 3"
                    " OR (SELECT SUM(d.total) FROM ctb_docemitidos_det d WHERE d.id_documento = c.id_documento) <> c.total)"),
              "0");
}

}  // namespace
