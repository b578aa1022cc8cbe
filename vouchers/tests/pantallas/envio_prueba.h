#pragma once
// The payment desk's cooperative with the local peer of the bill service and the installation's
// electronic-invoice settings in a program folder of the test's own, for the screens that send.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "efactura_prueba.h"
#include "mesa_prueba.h"
#include "par_sunat.h"
#include "zentavo/sistema.h"

namespace vouchers::prueba {

// Over the payment desk's cooperative or one built on it (Base derives from MesaPrueba).
template <class Base>
class EnvioSobre : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(programa.isValid());
        const auto& c = einvoice::prueba::certificado();
        ASSERT_TRUE(c.ok) << c.error.toStdString();
        QString error;
        auto firmante = einvoice::Firmante::cargar(c.pfx, c.clave, &error);
        ASSERT_TRUE(firmante) << error.toStdString();
        par = std::make_unique<einvoice::prueba::ParSunat>(QStringLiteral("20123456789MODDATOS"), QStringLiteral("clave:Sol1"),
                                         einvoice::prueba::leer(c.pem), firmante,
                                         einvoice::prueba::carpeta_pruebas() + QStringLiteral("/xsd"));
        // The installation's settings, as the screens read them from the program's folder.
        zv::ctx().carpeta_programa = programa.path();
        QDir(programa.path()).mkpath(QStringLiteral("Soporte"));
        QSettings ini(programa.filePath(QStringLiteral("Soporte/efactura.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("efactura/carpeta_base"), programa.path());
        ini.setValue(QStringLiteral("efactura/certificado"), c.pfx);
        ini.setValue(QStringLiteral("efactura/clave_certificado"), procedimientos::sistema().encriptar(c.clave));
        ini.setValue(QStringLiteral("http/total_ms"), 1500);
        ini.sync();
        zv::ctx().oparametros = std::make_shared<procedimientos::Parametros>();
        zv::ctx().oparametros->set(QStringLiteral("fac19"), zv::Valor(par->direccion()));
    }
    void TearDown() override {
        par.reset();
        Base::TearDown();
    }


    QTemporaryDir programa;
    std::unique_ptr<einvoice::prueba::ParSunat> par;
};

class EnvioPrueba : public EnvioSobre<MesaPrueba> {};

}  // namespace vouchers::prueba
