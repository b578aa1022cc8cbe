// The send step after the income and expense voucher screen saves, against einvoice's local peer
// of the bill service: an income invoice on credit goes as a credit invoice and keeps its total
// as balance; an expense voucher is never sent.
#include "egresos_prueba.h"
#include "envio_prueba.h"
#include "vouchers/frm_emision_documento.h"

namespace {

using einvoice::prueba::Guion;
using vouchers::frm_emision_documento;
using zv::Valor;

class EnvioCredito : public vouchers::prueba::EnvioSobre<vouchers::prueba::EgresosPrueba> {
protected:
    void SetUp() override {
        EnvioSobre::SetUp();
        par->guion(Guion::Acepta);
    }
};

TEST_F(EnvioCredito, FacturaAlCreditoYEgresoSinEnvio) {
    frm_emision_documento f;
    ASSERT_TRUE(f.init({Valor("I"), Valor()}));
    f.cmbdocumento->set_value("012");
    f.elegir_documento();
    f.cmbfpago->set_value("C15");
    f.elegir_fpago();
    f.optbuscar->set_value(3);
    f.elegir_criterio();
    f.txtruc->setText("20555444333");
    f.buscar(u'R');
    ASSERT_TRUE(f.agregar_respuesta("0150|VENTA BASES|LOTE 3|118.00"));
    f.grabar();
    ASSERT_TRUE(f.cerrado()) << msg().textos().join(u'\n').toStdString();
    const QString id = f.retorno.texto();
    ASSERT_EQ(par->peticiones().size(), 1u);
    const QByteArray xml = par->peticiones().back().entrada;
    EXPECT_TRUE(xml.contains("<cbc:PaymentMeansID>Credito</cbc:PaymentMeansID>")) << xml.left(400).toStdString();
    EXPECT_EQ(cabecera(id, "fpago, CAST(saldo AS DECIMAL(12,2)), envio_sunat, resp_sunat, estado_sunat"), "C15 118.00 1 1 0");

    frm_emision_documento e;
    ASSERT_TRUE(e.init({Valor("E"), Valor()}));
    e.optbuscar->set_value(1);
    e.elegir_criterio();
    e.txtid_persona->setText("P0000042");
    e.buscar(u'P');
    e.cmbsustento->set_value("015");
    e.txtserie_sustento->setText("F001");
    e.txtnumero_sustento->setText("00000100");
    e.cmbautoriza->set_value("CS");
    ASSERT_TRUE(e.agregar_respuesta("0202|SERVICIO DE TRANSPORTE|FLETE|50.00"));
    e.grabar();
    ASSERT_TRUE(e.cerrado()) << msg().textos().join(u'\n').toStdString();
    EXPECT_EQ(par->peticiones().size(), 1u);
    EXPECT_EQ(cabecera(e.retorno.texto(), "envio_sunat, resp_sunat, estado_sunat"), "0 0 000");
}

}  // namespace
