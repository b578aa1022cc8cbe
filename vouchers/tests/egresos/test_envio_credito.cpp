// The send step after the income and expense voucher screen saves, against einvoice's local peer
// of the bill service: an income invoice on credit goes as a credit invoice and keeps its total
// as balance; an expense voucher is never sent.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "efactura_prueba.h"
#include "egresos_prueba.h"
#include "par_sunat.h"
#include "vouchers/frm_emision_documento.h"
#include "zentavo/sistema.h"

namespace {

using einvoice::prueba::Guion;
using einvoice::prueba::ParSunat;
using vouchers::frm_emision_documento;
using zv::Valor;

class EnvioCredito : public vouchers::prueba::EgresosPrueba {
protected:
    void SetUp() override {
        EgresosPrueba::SetUp();
        ASSERT_TRUE(programa.isValid());
        const auto& c = einvoice::prueba::certificado();
        ASSERT_TRUE(c.ok) << c.error.toStdString();
        QString error;
        auto firmante = einvoice::Firmante::cargar(c.pfx, c.clave, &error);
        ASSERT_TRUE(firmante) << error.toStdString();
        par = std::make_unique<ParSunat>(QStringLiteral("20123456789MODDATOS"), QStringLiteral("clave:Sol1"),
                                         einvoice::prueba::leer(c.pem), firmante,
                                         einvoice::prueba::carpeta_pruebas() + QStringLiteral("/xsd"));
        zv::ctx().carpeta_programa = programa.path();
        QDir(programa.path()).mkpath(QStringLiteral("Soporte"));
        QSettings ini(programa.filePath(QStringLiteral("Soporte/efactura.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("efactura/carpeta_base"), programa.path());
        ini.setValue(QStringLiteral("efactura/certificado"), c.pfx);
        ini.setValue(QStringLiteral("efactura/clave_certificado"), procedimientos::sistema().encriptar(c.clave));
        ini.setValue(QStringLiteral("http/total_ms"), 1500);
        ini.sync();
        // The cooperative's parameters as stored (its RUC names the service's user).
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
        zv::ctx().oparametros->set(QStringLiteral("fac19"), Valor(par->direccion()));
        par->guion(Guion::Acepta);
    }
    void TearDown() override {
        par.reset();
        EgresosPrueba::TearDown();
    }

    QTemporaryDir programa;
    std::unique_ptr<ParSunat> par;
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
