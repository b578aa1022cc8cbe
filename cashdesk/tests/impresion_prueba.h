#pragma once
// The cash desk's screens and prints under test: the screens and the report service registered,
// the print dialog answered from a script and every job captured as a PDF whose text is read back.
#include <QCoreApplication>
#include <QProcess>
#include <QWidget>
#include <QTemporaryDir>
#include <memory>

#include "cajas_prueba.h"
#include "cashdesk/pantallas.h"
#include "plataforma/reportes.h"
#include "reports/pantallas.h"
#include "ui/ctrs_genericos.h"
#include "ui/pantallas.h"

namespace cashdesk::prueba {

class BaseImpresion : public BaseCajas {
protected:
    void SetUp() override {
        BaseCajas::SetUp();
        ui::registrar_pantallas();
        reports::registrar_pantallas();
        cashdesk::registrar_pantallas();
        captura = std::make_shared<reportes::ImpresionCaptura>(carpeta.path(), QStringList{QStringLiteral("PDF")});
        previo = reportes::instalar_servicio_impresion(captura);
        guion = std::make_shared<ui::GuionPantallas>();
        guion_previo = ui::instalar_guion_pantallas(guion);
    }
    void TearDown() override {
        reportes::instalar_servicio_impresion(previo);
        ui::instalar_guion_pantallas(guion_previo);
        BaseCajas::TearDown();
    }
    // The next print dialog answers one copy of `reporte` to the printer "PDF".
    void responder_impresion(const QString& reporte) {
        guion->responder_con(QStringLiteral("frm_imprimir_reporte"), zv::Valor(reporte + QStringLiteral("|PDF|  1|0")));
    }
    // The text of the n-th job printed (pdftotext -layout), empty when there is none.
    QString trabajo(std::size_t n = 0) const {
        if (n >= captura->trabajos.size()) return QString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), captura->trabajos[n].pdf, QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static void elegir(ui::cmb* c, const QString& valor) {
        c->set_value(valor);
        emit c->click();
    }

    QTemporaryDir carpeta;
    std::shared_ptr<reportes::ImpresionCaptura> captura;
    std::shared_ptr<reportes::ServicioImpresion> previo;
    std::shared_ptr<ui::GuionPantallas> guion;
    std::shared_ptr<ui::GuionPantallas> guion_previo;
};

// With the variable set to a file name, a picture of the screen as it stands (looked at under Xvfb).
inline void capturar(QWidget& w, const char* variable) {
    const QString ruta = qEnvironmentVariable(variable);
    if (ruta.isEmpty()) return;
    w.show();
    QCoreApplication::processEvents();
    w.grab().save(ruta);
}

// Each text found, in this order.
inline void en_orden(const QString& texto, const QStringList& partes) {
    qsizetype previo = -1;
    for (const QString& p : partes) {
        const qsizetype i = texto.indexOf(p);
        ASSERT_GE(i, 0) << p.toStdString() << " no está en:\n" << texto.toStdString();
        EXPECT_GT(i, previo) << p.toStdString() << " fuera de orden en:\n" << texto.toStdString();
        previo = i;
    }
}

}  // namespace cashdesk::prueba
